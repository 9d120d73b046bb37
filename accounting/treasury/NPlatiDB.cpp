// Supplier payment orders and payment authorisations.
#include "accounting/treasury/NPlatiDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

// Backs the entry of supplier payment orders and payment authorisations: it sets up the working
// tables, gives a new record its defaults, checks the lines before a save and writes the SQL of
// the pickers. The constructor hangs this logic on table and view events, so control normally
// arrives from there and not from direct calls. The module's Tag chooses the document kind and has
// to be set before PlatiTable opens, because the numbering and status helpers are built at that
// moment. Picker texts are composed anew when a view asks for them, from the working month, the
// subunit and the public fields. PlatiDB points to the module made last.
TPlatiDB *PlatiDB = nullptr;

namespace
{
// Blank or non-numeric text becomes 0, which the callers here read as "not set": no project, no
// account, option off.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
void Eroare(const String &Mesaj) { MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0); }
// Puts a half-finished edit or insert into the table, so that the checks after it read what the
// user last typed.
void EsteEditat(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

TPlatiDB::TPlatiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("PlatiDB");
    PlatiTable = new TQlvDBMasterTable(this);
    PlatiTable->SetName("PlatiTable");
    PlatiTable->SetTableName("TMP_PLATI");
    PlatiTable->UpdateOptions().KeyFields = "CODPLATA";
    PlatiTable->SetCachedUpdates(true);
    PlatiTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    PlatiTable->SetClearTempsName("EMPTY_TEMPTABLES");
    // Makes a detail table owned by this module and tied to PlatiTable. An empty key leaves
    // KeyFields unset, as for the two initial copies and BUGETANALIZA.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        if (*key)
            t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(PlatiTable);
        return t;
    };
    Plati1 = detaliu("Plati1", "TMP_PLATI1", "CODPLATA1");
    Plati1->SetAutoNumbering(true);
    Plati1_Initial = detaliu("Plati1_Initial", "TMP_PLATI1_INITIAL", "");
    // The summary rows have no code of their own, so the row key is the combination of payee
    // fields and amounts.
    PlatiPart = detaliu("PlatiPart", "TMP_PLATIPART", "CODPART;SUMA;DOCLEGATURA;SUMADETALII;AVANS;CODPERS;CODCONT;CODFISCAL");
    PlatiPart_Initial = detaliu("PlatiPart_Initial", "TMP_PLATIPART_INITIAL", "");
    // the employees' lines are their own working table (TMP_PLATI1 would take them over the payment lines)
    Plati2 = detaliu("Plati2", "TMP_PLATI2", "CODPLATA2");
    BUGETANALIZA = detaliu("BUGETANALIZA", "TMP_BUGETANALIZA", "");

    // A name the dataset does not have is skipped, so one list can serve tables whose columns
    // differ.
    auto format = [](TDataSet *d, std::initializer_list<const char *> Campuri, const char *fmt)
    {
        for (const char *c : Campuri)
            if (TField *f = d->FindField(c))
                f->SetDisplayFormat(fmt);
    };
    // Runs after each open, hence the test that the definition is not there yet. With curent set,
    // the index also becomes the active order.
    auto index = [](TDataSet *d, const char *name, const char *fields, bool curent)
    {
        if (d->IndexDefs().IndexOf(name) < 0)
            d->IndexDefs().Add(name, fields);
        if (curent)
            d->SetIndexName(name);
    };
    // Opening starts with no active index; the AfterOpen handlers select one again once its
    // definition is sure to exist.
    auto faraIndex = [](TDataSet *d) { d->SetIndexName(String()); };
    // The helpers are rebuilt at each open because they work on the open table. TipDoc() is read
    // here and not in the constructor, when Tag may still be unset.
    PlatiTable->AfterOpen = [this, format](TDataSet *d)
    {
        if (TField *f = d->FindField("Data"))
            f->SetEditMask("99.99.9999");
        format(d, {"Valoare", "ValoareLei", "ValoareValuta", "SoldCont", "ValoareDeRepartizat"}, "#,##0.00");
        delete CarnetDoc;
        CarnetDoc = new TCarnetDoc(TipDoc(), PlatiTable, fPLATI_CarnetDoc, fPLATI_NrDoc, -1, -1, false, false, false);
        delete DocStatus;
        DocStatus = new TQlvDocStatus;
        DocStatus->InitDoc(TipDoc(), PlatiTable, Plati1);
    };
    // The pointer is cleared as well as deleted, because the cancel and new-record handlers test
    // it before use.
    PlatiTable->AfterClose = [this](TDataSet *)
    {
        delete CarnetDoc;
        CarnetDoc = nullptr;
    };
    // Tells the server which number the document had before the edit: 0 and 0 for a new one, the
    // stored number and carnet for an existing one, and 0 and 0 again after a cancel.
    PlatiTable->BeforeNetAppend = [this](TObject *) { SetNrDocInitial(0, 0); };
    PlatiTable->BeforeNetEdit = [this](TObject *)
    { SetNrDocInitial(PlatiTable->Fields(fPLATI_NrDoc)->AsFloat(), PlatiTable->Fields(fPLATI_CarnetDoc)->AsLargeInt()); };
    PlatiTable->BeforeNetCancel = [this](TObject *)
    {
        if (CarnetDoc)
            CarnetDoc->OnCancelDocument();
        SetNrDocInitial(0, 0);
    };
    PlatiTable->OnNewRecord = [this](TDataSet *d) { PlatiTableNewRecord(d); };
    PlatiTable->OnValidatePost = [this](TObject *s, bool &CanPost) { PlatiTableValidatePost(s, CanPost); };
    Plati1->BeforeOpen = faraIndex;
    Plati1->AfterOpen = [format, index](TDataSet *d)
    {
        format(d, {"Valoare", "ValoareLei", "ValoareValuta", "ValDoc", "SoldBuget"}, "#,##0.00");
        index(d, "DenPart", "DenPart", true);
    };
    Plati1->BeforeDelete = [this](TDataSet *d) { Plati1BeforeDelete(d); };
    // One counter gives temporary keys to new lines of both Plati1 and Plati2, and it runs on for
    // the life of the program. The first new line gets -1, the next one, in either table, gets -2,
    // so unsaved lines do not share a key.
    static int64_t cheieTemporara = 0;
    Plati1->OnNewRecord = [](TDataSet *d) { d->Fields(fPLATI1_CodPlata1)->SetAsLargeInt(--cheieTemporara); };
    Plati2->OnNewRecord = [](TDataSet *d) { d->Fields(0)->SetAsLargeInt(--cheieTemporara); };
    PlatiPart->BeforeOpen = faraIndex;
    PlatiPart->AfterOpen = [this, format, index](TDataSet *d)
    {
        index(d, "CodPart", "CodPart", false);
        index(d, "Den_Part", "Den_Part", true);
        format(d, {"SUMA"}, "#,##0.00");
        // The clone is ordered by CodPart, while the table itself stays in Den_Part order for
        // display.
        TMemTable *c = PlatiPart->Clone();
        if (c->IndexDefs().IndexOf("CodPart") < 0)
            c->IndexDefs().Add("CodPart", "CodPart");
        c->SetIndexName("CodPart");
    };
    Plati2->BeforeOpen = faraIndex;
    Plati2->AfterOpen = [format, index](TDataSet *d)
    {
        format(d, {"Valoare"}, "#,##0.00");
        index(d, "NumePrenume", "Nume;Prenume", true);
    };
    Plati2->BeforeDelete = [this](TDataSet *d) { Plati2BeforeDelete(d); };

    // Settings common to the views of this module; drept becomes the permission name, one for
    // payment orders and another for authorisations.
    auto view = [this](const char *name, const char *caption, const char *drept)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_PLATI";
        v->PermissionName = drept;
        v->ViewMode = vmQuery;
        v->SetTable(PlatiTable);
        return v;
    };
    ViewMare = view("ViewMare", "Plati furnizori", "EXPORTMT103");
    ViewMareOrd = view("ViewMareOrd", "Ordonantari", "ORDONANTARE");
    ViewMicOrd = view("ViewMicOrd", "Ordonantari", "ORDONANTARE");
    ViewMicOrdPers = view("ViewMicOrdPers", "Ordonantari", "ORDONANTARE");
    // The four texts are composed when the event fires, since the working month, the subunit,
    // DataRef, CodTrezor and FiltruCodPlata1 may have changed since the last use.
    ViewMare->OnCustomizeSqlText = [this](TObject *) { ViewMare->SQL()->SetText(SqlViewMare()); };
    ViewMareOrd->OnCustomizeSqlText = [this](TObject *) { ViewMareOrd->SQL()->SetText(SqlViewMareOrd()); };
    ViewMicOrd->OnCustomizeSqlText = [this](TObject *) { ViewMicOrd->SQL()->SetText(SqlViewMicOrd()); };
    ViewMicOrdPers->OnCustomizeSqlText = [this](TObject *) { ViewMicOrdPers->SQL()->SetText(SqlViewMicOrdPers()); };
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareOrd, ViewMicOrd, ViewMicOrdPers})
    {
        v->SQLFiltered = true;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    }
    // Its text is fixed, so it has no customise handler and stays out of the loop above.
    V_LISTA_PLATI = view("V_LISTA_PLATI", "", "EXPORTMT103");
    V_LISTA_PLATI->Detailed = true;
    V_LISTA_PLATI->SQL()->SetText("select * from <owner>.v_lista_plati");
    V_LISTA_PLATI->GetViewClosed = true;
    V_LISTA_PLATI->InfoDecodeTable = "PLATI";
    V_LISTA_PLATI->DecodeFromServerObj = true;
}

TPlatiDB::~TPlatiDB()
{
    delete CarnetDoc;
    delete DocStatus;
    // Another module may have been made since; the global is cleared only when it still points to
    // this one.
    if (PlatiDB == this)
        PlatiDB = nullptr;
}

TQlvDBModule *TPlatiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    PlatiDB = new TPlatiDB(AOwner, UseSQLConnection);
    return PlatiDB;
}

int32_t TPlatiDB::TipDoc() const { return int32_t(Tag()); }

TQlvSQLConnection *TPlatiDB::Conn() const { return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())); }

// The value is the one in force in the working month, not at today's date.
String TPlatiDB::Constanta(const String &Simbol) const
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    return GetValConstanta(Simbol, l.An, l.Luna, Conn());
}

// Begins with AND, so it must follow another condition, and it expects PLATI under the alias P.
// Subunit 0 or 1 sees the subunits listed in TMP_SUBUNITDEDICATE; 2 or above sees just its own.
String TPlatiDB::ConditieSubunitate() const
{
    if (g_Subunitate(Conn()) < 2)
        return " AND P.SUBUNITATEA IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
    return " AND P.SUBUNITATEA = " + IntToStr(g_Subunitate(Conn()));
}

namespace
{
// Months become one running number that compares across years: March 2024 is 2024 * 12 + 3 =
// 24291. The SQL side uses the same formula on P.AN and P.LUNA.
String LunaLucru(TQlvSQLConnection *c)
{
    const TAnLuna l = fg_AnLuna_Lucru(c);
    return IntToStr(int64_t(l.An) * 12 + l.Luna);
}
} // namespace

// Ends in WHERE, so the caller must add a condition that does not start with AND. The DISTINCT
// pairs give one row per order and currency: an order with lines in two currencies appears twice,
// and one without lines appears once with no symbol. Tip is written into the text as the TIPDOC
// column.
String TPlatiDB::SelectOrdine(int32_t Tip) const
{
    const String cr = "\r";
    return "SELECT P.CODPLATA, NRDOC, DATA, VALOARE, (B.SIMBOL || '/' || BK.NRCONT)" +
           String(Quelvar_POSTGRES ? "::varchar" : "") + " NRCONT, M.SIMBOL, " + IntToStr(Tip) + " TIPDOC " + cr +
           "FROM" + cr + " <OWNER>.PLATI P" + cr +
           " LEFT OUTER JOIN <OWNER>.NBANKCONT BK ON BK.CODBANKCONT   = P.CODBANKCONT " + cr +
           " LEFT OUTER JOIN (SELECT DISTINCT CODPLATA, CODMONEDA FROM <OWNER>.PLATI1 P1 ) PX ON P.CODPLATA = "
           "PX.CODPLATA " +
           cr + " LEFT OUTER JOIN <OWNER>.NMONEDE M ON PX.CODMONEDA = M.CODMONEDA " + cr +
           " LEFT OUTER JOIN <OWNER>.NBANK B ON BK.CODBANK   = B.CODBANK " + cr + "WHERE " + cr;
}

String TPlatiDB::SqlViewMare() const
{
    String c = " COALESCE(TipDoc,0) = 0";
    // Only the value 1 lifts the month limit; a missing or unreadable constant counts as 0 and
    // keeps it.
    if (Intreg(Constanta("AllPlatiMT100")) != 1)
        c += " AND P.AN * 12 + P.LUNA = " + LunaLucru(Conn());
    return SelectOrdine(55) + c + ConditieSubunitate();
}

String TPlatiDB::ConditieOrdonantari() const
{
    return " COALESCE(TipDoc,0) = 1 AND P.AN * 12 + P.LUNA = " + LunaLucru(Conn()) + ConditieSubunitate();
}

String TPlatiDB::SqlViewMareOrd() const { return SelectOrdine(105) + ConditieOrdonantari(); }

// Offers unsettled lines dated up to DataRef, plus the lines that treasury document CodTrezor
// already uses, so that reopening that document still finds them although they are settled. The
// outer brackets keep the OR from escaping the conditions joined by AND.
String TPlatiDB::CoadaOrdonantari() const
{
    return "((P.Data <= TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataRef) +
           "', 'dd.mm.yyyy') AND COALESCE(P1.Stinsa,0) = 0) or CodPlata1 in (Select Distinct(CodPlata1) from "
           "<OWNER>.Trezor1 where CodTrezor =" +
           IntToStr(CodTrezor) + " )) AND" + ConditieOrdonantari();
}

String TPlatiDB::SqlViewMicOrd() const
{
    String s = "SELECT  C.*, P1.CODPLATA1, P1.CodCont, P.NRDOC, P.DATA, P1.VALOARE, P1.CodAnalizaNodX CodAnalizaNod, "
               "N.SIMBOLNOD, N.DENNOD FROM <OWNER>.PLATI1 P1 JOIN <OWNER>.PLATI P ON P.CODPLATA = P1.CODPLATA "
               "JOIN <OWNER>.V_NCONT_EXT C ON C.CODCONT = P1.CODCONT LEFT JOIN <OWNER>.ANALIZANOD N ON "
               "N.CODANALIZANOD = P1.CODANALIZANODX WHERE (P1.CodObligPIF = 2) AND " +
               CoadaOrdonantari();
    // the accounts of the special kind 14 are offered without an authorisation line
    if (KConst)
        if (TDataSet *t = KConst->GetNEste())
        {
            // The dataset belongs to KConst, so it is filtered for this loop and the filter is
            // switched off afterwards.
            t->SetFiltered(false);
            t->SetFilter("TIP=14");
            t->SetFiltered(true);
            for (t->First(); !t->Eof(); t->Next())
            {
                const int64_t cod = Intreg(t->Fields(0)->AsString());
                // The added branch must match the first SELECT column by column: after C.* come 0
                // for the payment line, the account, and six nulls for document, date, value and
                // analysis node.
                if (cod > 0)
                    s += "\rUnion all\rSELECT  C.*, 0, C.CodCont, Null, Null, Null, null, null, null from "
                         "<OWNER>.V_NCONT_EXT C where C.CodCont = " +
                         IntToStr(cod);
            }
            t->SetFiltered(false);
        }
    return s;
}

String TPlatiDB::SqlViewMicOrdPers() const
{
    // The list goes into the text as it stands, so it must hold numbers separated by commas. With
    // an empty list the whole condition is left out, because "not in ()" is not valid SQL.
    const String excl =
        FiltruCodPlata1.isEmpty() ? String() : " P1.CodPlata1 not in (" + FiltruCodPlata1 + ") and ";
    // Inside the Per subquery p is NPERS; outside it P is PLATI, which the shared tail of
    // conditions relies on.
    return "SELECT  Per.*, P1.CODPLATA1, P1.CodCont, P.NRDOC, P.DATA, P1.VALOARE, P1.CodAnalizaNodX CodAnalizaNod, "
           "N.SIMBOLNOD, N.DENNOD FROM <OWNER>.PLATI1 P1 JOIN <OWNER>.PLATI P ON P.CODPLATA = P1.CODPLATA "
           "JOIN (SELECT p.CODPERS, p.NUME, p.PRENUME, p.CNP, (p.NUME || ' ' || p.PRENUME)" +
           String(Quelvar_POSTGRES ? "::varchar" : "") +
           " NumePrenume, p.Marca, p.AccMas, coalesce(p.ACTIV,1) Activ, p.OrePeZi FROM <OWNER>.NPERS p) Per ON "
           "Per.CodPers = P1.CodPers LEFT JOIN <OWNER>.ANALIZANOD N ON N.CODANALIZANOD = P1.CODANALIZANODX WHERE " +
           excl + " (P1.CodObligPIF = 1) AND " + CoadaOrdonantari();
}

// The number comes from a floating-point field, so it is rounded and not cut: 11.9999999 is sent
// as 12.
void TPlatiDB::SetNrDocInitial(double NrDoc, int64_t Carnet)
{
    TQlvSQLBulk(Conn()).CallProc("PKG_PLATI.SETNRDOC_I", {int64_t(std::llround(NrDoc)), Carnet});
}

void TPlatiDB::PlatiTableNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    DataSet->Fields(fPLATI_Subunitatea)->SetAsLargeInt(GetSubunitateDoc(-1, false));
    DataSet->Fields(fPLATI_An)->SetAsLargeInt(l.An);
    DataSet->Fields(fPLATI_Luna)->SetAsLargeInt(l.Luna);
    DataSet->Fields(fPLATI_Exportat)->SetAsLargeInt(0);
    DataSet->Fields(fPLATI_Aprobat)->SetAsLargeInt(0);
    DataSet->Fields(fPLATI_ValoareDeRepartizat)->SetAsFloat(0);
    DataSet->Fields(fPLATI_CodMoneda)->SetAsLargeInt(0);
    DataSet->Fields(fPLATI_CodBankCont)->SetAsLargeInt(0);
    DataSet->Fields(fPLATI_CodAnaliza)->SetAsLargeInt(Intreg(Constanta("ProiectAnaliza")));
    if (TipDoc() == 55)
        DataSet->Fields(fPLATI_TipDoc)->SetAsLargeInt(0);
    else
    {
        DataSet->Fields(fPLATI_TipDoc)->SetAsLargeInt(1);
        int an = 0, luna = 0, zi = 0;
        DecodeDate(Date(), an, luna, zi);
        // An authorisation is dated today only when today lies in the working month; otherwise the
        // date stays empty for the user to fill in.
        if (an == l.An && luna == l.Luna)
            DataSet->Fields(fPLATI_Data)->SetAsDateTime(Date());
    }
    if (CarnetDoc)
    {
        // The carnet helper needs the subunit before it chooses a carnet and a number, so this
        // follows the defaults above.
        CarnetDoc->SubunitateDocument = int32_t(DataSet->Fields(fPLATI_Subunitatea)->AsLargeInt());
        CarnetDoc->SetCarnetDoc();
        CarnetDoc->SetNrDoc();
    }
}

// Pending line edits are posted first, so the checks see them. CanPost is only ever lowered here,
// and the first failing check stops the rest, so the user gets one message at a time.
void TPlatiDB::PlatiTableValidatePost(TObject *, bool &CanPost)
{
    for (TDataSet *d : std::initializer_list<TDataSet *>{Plati1, PlatiPart, Plati2})
        if (d->Active())
            EsteEditat(d);
    // An order without supplier or employee lines is refused; an authorisation is not held to this
    // rule.
    if (PlatiTable->Fields(fPLATI_TipDoc)->AsLargeInt() == 0 && Plati1->IsEmpty() && Plati2->IsEmpty())
    {
        MultiLangMsgDlg("Nu ai selectat nici o plata !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        CanPost = false;
        return;
    }
    if (!PlatiPartValide() || !PlatiValide())
        CanPost = false;
}

// Walks the table itself, so on failure the cursor stays on the offending row. A closed table
// passes.
bool TPlatiDB::PlatiPartValide()
{
    if (!PlatiPart->Active())
        return true;
    for (PlatiPart->First(); !PlatiPart->Eof(); PlatiPart->Next())
    {
        const double suma = PlatiPart->FieldByName("SUMA")->AsFloat();
        if (suma == 0)
        {
            Eroare("Nu este admisa suma de plata zero");
            return false;
        }
        if (suma != PlatiPart->FieldByName("SUMADETALII")->AsFloat())
        {
            Eroare("Suma de plata difera de suma documentelor selectate");
            return false;
        }
    }
    return true;
}

// Reads through an unfiltered clone: lines hidden by a filter are checked too, and the cursor of
// Plati1 does not move.
bool TPlatiDB::PlatiValide()
{
    TMemTable *c = Plati1->Clone();
    c->SetFiltered(false);
    const bool comanda = PlatiTable->Fields(fPLATI_TipDoc)->AsLargeInt() == 0;
    const bool valuta = PlatiTable->Fields(fPLATI_CodMoneda)->AsLargeInt() != 0;
    for (c->First(); !c->Eof(); c->Next())
    {
        // The Avans value decides what a line must carry: a bank account for 0 and 1, a person for
        // 2, an account for 3. Other values pass unchecked.
        switch (c->Fields(fPLATI1_Avans)->AsLargeInt())
        {
        case 0:
        case 1:
            // Authorisations and MT103-only orders skip the bank details. The supplier's address
            // is asked for only when the order has a currency code other than 0.
            if (comanda && !DoarPlatiMT103)
            {
                if (Trim(c->Fields(fPLATI1_ContDest)->AsString()).isEmpty())
                {
                    Eroare("Nu ai introdus cont bancar furnizor");
                    return false;
                }
                if (valuta && Trim(c->Fields(fPLATI1_AdresaFurn)->AsString()).isEmpty())
                {
                    Eroare("Nu ai introdus adresa furnizor");
                    return false;
                }
            }
            break;
        case 2:
            if (c->Fields(fPLATI1_CodPers)->AsLargeInt() == 0)
            {
                Eroare("Selecteaza Persoana !");
                return false;
            }
            break;
        case 3:
            if (c->Fields(fPLATI1_CodCont)->AsLargeInt() == 0)
            {
                Eroare("Introdu cont");
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Sets the amount to 0 and posts it before the row goes, so the last stored state of a deleted
// line carries no value.
void TPlatiDB::Plati1BeforeDelete(TDataSet *DataSet)
{
    if (DataSet->State() != dsEdit)
        DataSet->Edit();
    DataSet->Fields(fPLATI1_Valoare)->SetAsFloat(0);
    DataSet->Post();
}

// Takes the deleted line's value out of that person's summary row. With SUMA 500 and a line of 200
// the row stays with 300; with SUMA 200 it is removed, because PlatiPartValide would refuse a zero
// amount.
void TPlatiDB::Plati2BeforeDelete(TDataSet *DataSet)
{
    TMemTable *c = PlatiPart->Clone();
    c->SetFiltered(false);
    const int64_t pers = DataSet->FieldByName("CodPers")->AsLargeInt();
    const double val = DataSet->FieldByName("Valoare")->AsFloat();
    if (!c->Locate("CodPers", pers, {}))
        return;
    const double suma = c->FieldByName("SUMA")->AsFloat();
    if (suma > val)
    {
        c->Edit();
        c->FieldByName("SUMA")->SetAsFloat(suma - val);
        c->Post();
    }
    else
        c->Delete();
}
