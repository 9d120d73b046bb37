// The documents that settle a document.
#include "accounting/payments/StingeriDoc.h"

#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/payments/CompensFrm.h"
#include "accounting/treasury/NCompensDB.h"
#include "accounting/treasury/NPlatiDB.h"
#include "accounting/treasury/SertarDB.h"
#include "accounting/treasury/SertarFrm.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte3.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

// Shows which documents settle a chosen one, with totals, and opens any listed document its type
// rules allow. BDocClick borrows a shared module for the search, and AcceptaDoc keeps the choice
// as text in sTipDoc and sCodDoc. DoSelecteazaFromDoc runs the query of SqlStingeriDoc into Lista
// and lets SetValTot fill the totals; the refresh button repeats this with the same two codes. A
// double click or the edit button may switch the session's working month, open the document
// through DeschideInModul and then put the month back.
TEStingeriDoc *EStingeriDoc = nullptr;

namespace
{
// The literal serves when the text object is null. Callers test Ml or Ml3 before reaching into it,
// so messages still appear when those tables are not loaded.
String Txt(TmlText *t, const char *Implicit) { return t ? t->Text() : String(Implicit); }

void Informatie(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

bool Intre(int32_t Tip, std::initializer_list<int32_t> Tipuri)
{
    return std::find(Tipuri.begin(), Tipuri.end(), Tip) != Tipuri.end();
}

// a code that goes into SQL is a number, whatever the text holds
String Numar(const String &s) { return IntToStr(StrToInt64Def(Trim(s), 0)); }

// One use of the module's shared instance for the opening of one document, given back whatever happens.
template <class M>
void DeschideInModul(M *&Modul, TQlvDBModuleClass Clasa, TQlvDBDataViewInfo *M::*View, TQlvDBEditFormClass Forma,
                     int32_t Tip, int64_t Cod, TComponent *Aliniere, const std::function<void(M *)> &Inainte)
{
    // The guard below is built only after this call, so a failed allocation releases nothing.
    TQlvDBModule::AllocModule(Modul, Clasa, Qlv32_MainSQLConnection);
    // Its destructor runs on a normal return and on an exception alike. It refers to the shared
    // pointer itself, so it tests the value the pointer has on leaving.
    struct Elibereaza
    {
        M *&m;
        ~Elibereaza()
        {
            if (m)
                TQlvDBModule::ReleaseModule(m);
        }
    } elibereaza{Modul};
    TQlvDBDataViewInfo *v = Modul->*View;
    // An empty class leaves the view with the editor it already has.
    if (Forma)
        v->SetEditClass(Forma);
    // Runs before the list is opened and before the editor appears, so what it sets on the module
    // is in place for both.
    if (Inainte)
        Inainte(Modul);
    // the list of the type, read afresh, is the one the record is found in
    if (TDataSet *lista = v->GetView(Tip))
    {
        // A shared module may already have this list open; closing it first forces a new read.
        if (lista->Active())
            lista->Close();
        lista->Open();
    }
    // The module is given back only after this call returns.
    v->EditOneRecord(Tip, Aliniere, 0, Cod, true, false, nullptr);
}
} // namespace

// Joins three sources: payment lines, drawer lines and the STINGERE links. Their columns must keep
// the same number, order and types, so a new column has to go into all three. A payment line gets
// type 105 when P.TIPDOC is 1 and 55 otherwise, the codes DeschideDocument recognises, and fills
// MT103 only when STINSA is 1.
String SqlStingeriDoc(const String &sTipDoc, const String &sCodDoc)
{
    // Both codes become plain numbers before they are joined into the text: " 12 " gives 12, and
    // text that is no number gives 0.
    const String t = Numar(sTipDoc), c = Numar(sCodDoc);
    // These pieces are written after a value. They give the bare NULLs and literals a type, so
    // that the branches of the union agree.
    const String cd = SQL_Cast_AsDate(), cv = SQL_Cast_AsVarchar();
    // document numbers are text in one table and numbers in the others: the list shows them as text
    const String plati =
        "SELECT O.CODOBLIGPIF, P1.VALOARE AS VALSTINSA, 0 AS CODGENERAL, CASE WHEN P.TIPDOC = 1 THEN 105 ELSE 55 END "
        "AS TIPDOC, P1.CODPLATA AS CODDOC, COALESCE(BK.CODMONEDA, 0) AS MONEDA, 1 AS CURS, 0.0 AS TVA, "
        "O.SEMNIFICATIE, 0 AS ICONTAVANS, 0.0 AS PROCTVAAVANS, 0 AS FARAREG, 0 AS EXCLUSPLATA, NULL" +
        cd + " AS DATATVA, (Case when P.TipDoc = 1 then 'ORD' else 'MT103' end)" + cv + " AS DOC, P.NRDOC" + cv +
        " AS NRDOC, P.DATA AS DATADOC, (Case when P.TipDoc = 1 then 'Ordonantari' else 'PLATI MT103' end)" + cv +
        " AS TIPDOCUMENT, 0 AS CODPARINTE, SUB.DEN_SUBUNIT, EXTRACT(YEAR FROM P.DATA) AS AN, EXTRACT(MONTH FROM P.DATA) AS LUNA, CASE WHEN P1.STINSA = 1 THEN P1.VALOARE END MT103, NULL" + cv +
        " AS TipTranz FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.PLATI1 P1, <OWNER>.PLATI P, "
        "<OWNER>.NBANKCONT BK, <OWNER>.NSUBUNIT SUB WHERE O.CODOBLIGPIF = P1.CODOBLIGPIF AND O.CODGENERAL = "
        "G.CODGENERAL AND G.TIPDOC = " +
        t + " AND G.CODDOC = " + c +
        " AND P.CODPLATA = P1.CODPLATA AND SUB.CODSUBUNIT = P.SUBUNITATEA AND BK.CODBANKCONT = P.CODBANKCONT";
    // The year and month come from the document's date, as in the payments branch. MT103 is NULL,
    // so SetValTot counts the whole value of these lines.
    const String sertar =
        "SELECT O.CODOBLIGPIF, S1.VALOARE AS VALSTINSA, 0 AS CODGENERAL, 69 AS TIPDOC, S1.CODSERTAR AS CODDOC, "
        "COALESCE(S.MONEDA, 0) AS MONEDA, 1 AS CURS, 0.0 AS TVA, O.SEMNIFICATIE, 0 AS ICONTAVANS, 0.0 AS "
        "PROCTVAAVANS, 0 AS FARAREG, 0 AS EXCLUSPLATA, NULL" +
        cd + " AS DATATVA, 'SER'" + cv + " AS DOC, S.NRDOC" + cv + " AS NRDOC, S.DATADOC, 'SERTAR CEC'" + cv +
        " AS TIPDOCUMENT, 0 AS CODPARINTE, SUB.DEN_SUBUNIT, EXTRACT(YEAR FROM S.DATADOC) AS AN, EXTRACT(MONTH FROM "
        "S.DATADOC) AS LUNA, NULL" +
        SQL_Cast_AsNumeric() + " AS MT103, NULL" + cv +
        " AS TipTranz FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.NSERTAR1 S1, <OWNER>.NSERTAR S, "
        "<OWNER>.NSUBUNIT SUB WHERE O.CODOBLIGPIF = S1.CODOBLIGPIF AND O.CODGENERAL = G.CODGENERAL AND G.TIPDOC = " +
        t + " AND G.CODDOC = " + c + " AND S.CODSERTAR = S1.CODSERTAR AND SUB.CODSUBUNIT = S.SUBUNITATE";
    // Each group serves both as the join condition and as the CASE test, so a GENERAL row meets
    // only the table of its own kind. The groups share no type, so the order of the WHEN branches
    // does not matter. DeschideDocument repeats these numbers, and a type added here has to be
    // considered there too.
    const String trez = "G.TIPDOC IN (29, 30, 31, 33)", comp = "G.TIPDOC = 28",
                 ies = "G.TIPDOC IN (16, 19, 20, 21, 22, 26)", intr = "G.TIPDOC IN (1, 2, 3, 4, 5, 7)";
    // Goes from the settling obligation O to its document, while the final subquery picks the
    // settled obligations of the document asked about. The VAT part is added to the value: 100
    // with 19 gives 119, and 100 with NULL stays 100. For cash and bank rows CODDOC is the line
    // and CODPARINTE the document that holds it; the other groups have 0 as parent.
    const String stingeri =
        "SELECT O.CODOBLIGPIF, S.VALOARE + COALESCE(S.DINCARETVA, 0) AS VALSTINSA, G.CODGENERAL, G.TIPDOC, "
        "G.CODDOC, G.MONEDA, G.CURS, G.TVA, G.SEMNIFICATIE, G.ICONTAVANS, G.PROCTVAAVANS, G.FARAREG, "
        "G.EXCLUSPLATA, G.DATATVA, (CASE WHEN " +
        trez + " THEN T1.DOC WHEN " + comp + " THEN 'PV' WHEN " + ies + " THEN I.PREFIXDOC WHEN " + intr +
        " THEN N.PREFIXDOC END)" + cv + " AS DOC, (CASE WHEN " + trez + " THEN T1.NRDOC" + cv + " WHEN " + comp +
        " THEN C.NRDOC" + cv + " WHEN " + ies + " THEN I.NRDOC" + cv + " WHEN " + intr + " THEN N.NRDOC" + cv +
        " END) AS NRDOC, CASE WHEN " + trez + " THEN T1.DATADOC WHEN " + comp + " THEN C.DATADOC WHEN " + ies +
        " THEN I.DATADOC WHEN " + intr + " THEN N.DATADOC END AS DATADOC, (CASE WHEN " + trez +
        " THEN 'CASA/BANCA' WHEN " + comp + " THEN 'COMPENSARE' WHEN " + ies + " THEN 'IESIRE' WHEN " + intr +
        " THEN 'INTRARE' END)" + cv + " AS TIPDOCUMENT, CASE WHEN " + trez + " THEN T1.CODTREZOR WHEN " + comp +
        " OR " + ies + " OR " + intr + " THEN 0 END AS CODPARINTE, SUB.DEN_SUBUNIT, CASE WHEN " + trez +
        " THEN T1.AN WHEN " + comp + " THEN C.AN WHEN " + ies + " THEN I.AN WHEN " + intr +
        " THEN N.AN END AS AN, CASE WHEN " + trez + " THEN T1.LUNA WHEN " + comp + " THEN C.LUNA WHEN " + ies +
        " THEN I.LUNA WHEN " + intr + " THEN N.LUNA END AS LUNA, NULL" + SQL_Cast_AsNumeric() +
        " AS MT103, (CASE WHEN " + trez +
        " THEN (CASE WHEN T1.PLATATVA = 1 THEN 'Plata TVA' WHEN COALESCE(T1.TIPTRANZ, 0) = 0 THEN 'Plata' WHEN "
        "T1.TIPTRANZ = 1 THEN 'Incasare' WHEN T1.TIPTRANZ = 2 THEN 'Plata TVA' END) END)" +
        cv +
        " AS TipTranz FROM <OWNER>.STINGERE S JOIN <OWNER>.OBLIGPIF O ON S.CODSTINGATORPIF = O.CODOBLIGPIF JOIN "
        "<OWNER>.GENERAL G ON O.CODGENERAL = G.CODGENERAL LEFT JOIN <OWNER>.TREZOR1 T1 ON " +
        trez + " AND T1.CODTREZOR1 = G.CODDOC LEFT JOIN <OWNER>.TREZOR T ON T.CODTREZOR = T1.CODTREZOR LEFT JOIN "
               "<OWNER>.COMPENS C ON " +
        comp + " AND C.CODCOMPENS = G.CODDOC LEFT JOIN <OWNER>.IESIRI I ON " + ies +
        " AND I.CODIES = G.CODDOC LEFT JOIN <OWNER>.INTRARI N ON " + intr +
        " AND N.CODINTR = G.CODDOC LEFT JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = CASE WHEN " + trez +
        " THEN T.SUBUNITATEA WHEN " + comp + " THEN C.SUBUNITATEA WHEN " + ies + " THEN I.SUBUNITATEA WHEN " + intr +
        " THEN N.SUBUNITATEA END WHERE S.CODSTINSPIF IN (SELECT OD.CODOBLIGPIF FROM <OWNER>.OBLIGPIF OD, "
        "<OWNER>.GENERAL GD WHERE OD.CODGENERAL = GD.CODGENERAL AND GD.TIPDOC = " +
        t + " AND GD.CODDOC = " + c + ")";
    // UNION ALL keeps equal rows. A plain UNION would fold two identical settlements into one and
    // make the total too small.
    return plati + " UNION ALL " + sertar + " UNION ALL " + stingeri;
}

// Builds all the controls in code, with the form as their owner. The list starts closed and
// without SQL; DoSelecteazaFromDoc gives it both.
TEStingeriDoc::TEStingeriDoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EStingeriDoc");
    SetCaption("Solduri parteneri : Documente care sting soldurile documentului...");
    SetBounds(60, 60, 860, 460);
    auto *sus = new TPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(64);
    sus->SetCaption(String());
    RTipDoc = new TRadioGroup(this);
    RTipDoc->SetName("RTipDoc");
    RTipDoc->SetParent(sus);
    RTipDoc->SetCaption("Tipul documentului care creaza sold");
    RTipDoc->SetBounds(4, 2, 560, 58);
    RTipDoc->SetColumns(5);
    // The position of each entry is its meaning: BDocClick and GetCodDoc switch on the index 0 to
    // 4, so reordering or inserting entries requires changing both.
    for (const char *s : {" Intrari", " Iesiri", " Tranzactii Casa/Banca", " Compensari", " Note contabile"})
        RTipDoc->Items()->Add(s);
    RTipDoc->SetItemIndex(0);
    BDoc = new TQlvGlassButton(this);
    BDoc->SetName("BDoc");
    BDoc->SetParent(sus);
    BDoc->SetCaption("&Documentul  care creaza sold");
    BDoc->SetBounds(572, 14, 276, 40);
    BDoc->OnClick = [this](TObject *) { BDocClick(); };
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(44);
    jos->SetCaption(String());
    LValDoc = new TLabel(this);
    LValDoc->SetName("LValDoc");
    LValDoc->SetParent(jos);
    LValDoc->SetCaption("Total document:");
    LValDoc->SetBounds(8, 14, 100, 16);
    PValDoc = new TPanel(this);
    PValDoc->SetName("PValDoc");
    PValDoc->SetParent(jos);
    PValDoc->SetBounds(110, 8, 130, 28);
    PValDoc->SetCaption(String());
    LValStinsa = new TLabel(this);
    LValStinsa->SetName("LValStinsa");
    LValStinsa->SetParent(jos);
    LValStinsa->SetCaption("Total valoare stinsa:");
    LValStinsa->SetBounds(260, 14, 120, 16);
    PValStinsa = new TPanel(this);
    PValStinsa->SetName("PValStinsa");
    PValStinsa->SetParent(jos);
    PValStinsa->SetBounds(384, 8, 130, 28);
    PValStinsa->SetCaption(String());
    BIesire = new TQlvGlassButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(jos);
    BIesire->SetCaption("I&esire");
    BIesire->SetBounds(740, 6, 110, 32);
    // The button has no click handler; the modal result is what ends the dialog.
    BIesire->SetModalResult(mrCancel);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(22);
    GFilter->SetScrollBars(ssNone);
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    // One fixed column plus one for each of the nine grid columns below; the two counts have to
    // change together.
    GFilter->SetColCount(10);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    GLista = new TQlvDBGrid(this);
    GLista->SetName("GLista");
    GLista->SetParent(this);
    GLista->SetAlign(alClient);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    static const TCol coloane[] = {
        {"TipDocument", "Tip Document", 100}, {"Doc", "Doc", 50},           {"NrDoc", "Numar", 70},
        {"DataDoc", "Data document", 84},     {"Selectie", "", 20},         {"ValStinsa", "Valoare stinsa", 90},
        {"Den_Subunit", "Subunitatea", 120},  {"mt103", "MT103 stinsa", 90}, {"TipTranz", "Tip tranz.", 80},
    };
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(GLista->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        // NrDoc is the one column left editable; the other eight are read only.
        col->SetReadOnly(String(c.Camp) != "NrDoc");
    }
    GLista->SetFilterGrid(GFilter);
    GLista->SetHasRefreshButton(true);
    // The edit button and the double click share one method, so both follow the same month switch
    // and the same refusals.
    GLista->OnEditButtonClick = [this](TObject *) { GListaEditButtonClick(); };
    GLista->OnDblClick = [this](TObject *) { GListaEditButtonClick(); };
    GLista->OnRefreshButtonClick = [this](TObject *) { GListaRefreshButtonClick(); };
    // on creation: the list on the session's main connection
    Lista = new TQlvDBSQLTable(nullptr);
    Lista->SetConnection(Qlv32_MainSQLConnection);
    // The data source belongs to the form but Lista has no owner, so the destructor has to free
    // the list itself.
    DsStingeri = new TDataSource(this);
    DsStingeri->SetName("DsStingeri");
    DsStingeri->SetDataSet(Lista);
    GLista->SetDataSource(DsStingeri);
}

TEStingeriDoc::~TEStingeriDoc()
{
    // The data source outlives this body, as the form frees it later. It must let go of the list
    // first, or it would point to a deleted dataset.
    if (DsStingeri)
        DsStingeri->SetDataSet(nullptr);
    delete Lista;
    Lista = nullptr;
}

void TEStingeriDoc::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The form's name, set in the constructor, is part of what identifies the grid's configuration
    // here.
    GLista->InitConfig(Name(), "?", "Stingeri");
}

void TEStingeriDoc::Resize()
{
    TQlvDBEditForm::Resize();
    // A resize can come while there is no open list; the columns are stretched only when there is
    // one.
    if (GLista && Lista && Lista->Active())
        GLista->ExpandToGridWidth();
}

// Reads the settlements of the document in sTipDoc and sCodDoc, which must be set before. On
// failure the exception goes on to the caller and the totals are not touched.
void TEStingeriDoc::DoSelecteazaFromDoc()
{
    // The earlier cursor is kept and put back on both paths, so an error does not leave the
    // hourglass on the screen.
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    try
    {
        Lista->Close();
        Lista->SetSQLText(SqlStingeriDoc(sTipDoc, sCodDoc));
        Lista->Open();
    }
    catch (...)
    {
        Screen->SetCursor(cursor);
        throw;
    }
    Screen->SetCursor(cursor);
    // The formats are applied after each opening, when the query's fields exist. A field that is
    // not found is skipped.
    for (const char *f : {"VALSTINSA", "MT103"})
        if (TField *c = Lista->FindField(f))
            c->SetDisplayFormat("#,##0.00");
    SetValTot();
}

// Fills the two totals from different sources: the document's value from its own table, the
// settled value by adding up the rows already in Lista.
void TEStingeriDoc::SetValTot()
{
    const String t = Numar(sTipDoc), c = Numar(sCodDoc);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // A branch gives a row only when both code and type match, so the document's own table
    // supplies the value. For cash and bank the code is that of the line, as GetCodDoc returns it,
    // but the type is read from the parent TREZOR.
    q.SetSQLText("SELECT VALDOC FROM <OWNER>.INTRARI WHERE CODINTR = " + c + " AND TIPDOC = " + t +
                 " UNION SELECT VALDOC FROM <OWNER>.IESIRI WHERE CODIES = " + c + " AND TIPDOC = " + t +
                 " UNION SELECT T1.VALDOC FROM <OWNER>.TREZOR1 T1, <OWNER>.TREZOR T WHERE T1.CODTREZOR1 = " + c +
                 " AND T.CODTREZOR = T1.CODTREZOR AND T.TIPDOC = " + t);
    q.Open();
    // When no branch matches, the total is shown as zero.
    const double total = q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
    PValDoc->SetCaption(FormatFloat("#,##0.00", total));
    if (!Lista->Active() || Lista->IsEmpty())
        return;
    // a payment-order line the bank settled is listed twice: its own value counts once
    double stins = 0;
    TField *v = Lista->FieldByName("VALSTINSA"), *mt = Lista->FieldByName("MT103");
    // Keeps the grid from following the cursor through the rows. The controls come back only after
    // the return to the first row, so the user sees the list from its start.
    Lista->DisableControls();
    // A settled order of 500 has VALSTINSA 500 and MT103 500 and adds 0, while its STINGERE row
    // adds the 500. An order not yet settled has a NULL MT103 and adds its full 500.
    for (Lista->First(); !Lista->Eof(); Lista->Next())
        stins += (v->IsNull() ? 0 : v->AsFloat()) - (mt->IsNull() ? 0 : mt->AsFloat());
    Lista->First();
    Lista->EnableControls();
    PValStinsa->SetCaption(FormatFloat("#,##0.00", stins));
}

// Does nothing until a document has been chosen, as both codes are still empty.
void TEStingeriDoc::GListaRefreshButtonClick()
{
    if (!sTipDoc.isEmpty() && !sCodDoc.isEmpty())
        DoSelecteazaFromDoc();
}

// Sets the working month of the whole session, not just of this form. GListaEditButtonClick uses
// it both to enter the row's month and to go back, so the warning about a locked month can appear
// either way.
void TEStingeriDoc::SchimbaLuna(int32_t An, int32_t Luna)
{
    TAnLuna l;
    l.An = An;
    l.Luna = Luna;
    g_AnLuna->SetLucru(l);
    // The lock covers its own month and those before it: a working month equal to Blocaj already
    // brings the warning. It only informs; the month stays set.
    if (g_AnLuna->Blocaj.Cod() >= l.Cod())
        MultiLangMsgDlg(Txt(Ml ? Ml->ml2010LunaBlocataPentruOperare : nullptr, "  Luna blocata pentru operare!"),
                        Txt(Ml ? Ml->mlAtentie : nullptr, "Atentie"), mtWarning, taCenter, {mbOK}, mbOK, 0);
    // The values are reset after the new month is in place.
    if (KConst)
        KConst->ResetValues();
}

void TEStingeriDoc::GListaEditButtonClick()
{
    if (!Lista->Active() || Lista->IsEmpty())
        return;
    bool schimbat = false;
    TAnLuna vechi;
    // When switching is turned off, or there is no month object, the document opens under the
    // current working month.
    if (!SkipSchimbareLuna && g_AnLuna)
    {
        vechi = g_AnLuna->Lucru();
        const int32_t an = int32_t(Lista->FieldByName("AN")->AsLargeInt());
        const int32_t luna = int32_t(Lista->FieldByName("LUNA")->AsLargeInt());
        // Numbers the months without gaps, in the form that Cod() is compared with: December 2023
        // is 2023 * 12 + 12 = 24288 and January 2024 is 24289.
        const int32_t rand = an * 12 + luna;
        // The switch is made only for a different month between Initial and Maxim, both included.
        // A row outside that range opens under the current month.
        if (rand != vechi.Cod() && rand >= g_AnLuna->Initial().Cod() && rand <= g_AnLuna->Maxim().Cod())
        {
            SchimbaLuna(an, luna);
            schimbat = true;
        }
    }
    try
    {
        DeschideDocument();
    }
    catch (...)
    {
        // The old month is put back before the error goes on, since the setting is shared by the
        // session.
        if (schimbat)
            SchimbaLuna(vechi.An, vechi.Luna);
        throw;
    }
    if (schimbat)
        SchimbaLuna(vechi.An, vechi.Luna);
}

// Chooses the record's code, the shared module and the editor from the type of the current row.
// Refusals return before a module is allocated, so there is nothing to give back.
void TEStingeriDoc::DeschideDocument()
{
    const int32_t tip = int32_t(Lista->FieldByName("TIPDOC")->AsLargeInt());
    // For these types CODDOC is the code of the document itself. For the rest it is a cash or bank
    // line, and the document to open is in CODPARINTE.
    const bool dupaCodDoc = Intre(tip, {28, 55, 69, 105, 16, 19, 20, 21, 22, 26, 1, 2, 3, 4, 5, 7});
    const int64_t cod = Lista->FieldByName(dupaCodDoc ? "CODDOC" : "CODPARINTE")->AsLargeInt();
    const int64_t oblig = Lista->FieldByName("CODOBLIGPIF")->AsLargeInt();
    SetRecIdDocListare(cod);
    // Finds the form by its class name at run time. An unknown name gives an empty class, and
    // DeschideInModul then keeps the view's own editor.
    auto forma = [](const char *Clasa) -> TQlvDBEditFormClass
    {
        auto f = FindEditFormClass(Clasa);
        return f ? TQlvDBEditFormClass(f) : TQlvDBEditFormClass();
    };
    if (Intre(tip, {1, 2, 3, 4, 5, 7}))
    {
        if (Intre(TipDocEditat, {1, 2, 3, 4, 5, 9}) && Intre(tip, {1, 2, 3, 4, 5, 9}))
        {
            Informatie(Txt(Ml3 ? Ml3->mlDePeUnDocumentDeIntrareNuSePoateDeschideUnulSimilar : nullptr,
                           "De pe un document de intrare nu se poate deschide unul similar"));
            return;
        }
        // The module type is written out because it cannot be deduced from a lambda given for a
        // std::function, as the later calls do. The empty braces mean that nothing has to be set
        // before opening.
        DeschideInModul<TIntrariDB>(IntrariDB, &TIntrariDB::Make, &TIntrariDB::V_LISTA_INTRARI, forma("TFrmIntrari"),
                                    tip, cod, this, {});
    }
    else if (Intre(tip, {16, 19, 20, 21, 22, 26}))
    {
        // The row is already known to be an output here, so only the type of the document being
        // edited is left to test.
        if (Intre(TipDocEditat, {16, 19, 20, 21, 22, 26}))
        {
            Informatie(Txt(Ml3 ? Ml3->mlDePeUnDocumentDeIesireNuSePoateDeschideUnulSimilar : nullptr,
                           "De pe un document de iesire nu se poate deschide unul similar"));
            return;
        }
        DeschideInModul<TIesiriDB>(IesiriDB, &TIesiriDB::Make, &TIesiriDB::V_LISTA_IESIRI, forma("TFrmIesiri"), tip,
                                   cod, this, {});
    }
    else if (tip == 28)
        DeschideInModul<TCompensDB>(
            CompensDB, &TCompensDB::Make, &TCompensDB::V_LISTA_Compens,
            [](TComponent *o) -> TComponent * { return new TFrmCompens(o); }, tip, cod, this,
            [oblig](TCompensDB *m)
            {
                // Tells the module which obligation the user came from, before its list is opened.
                m->CodObligAnalizat = oblig;
                m->V_LISTA_Compens->SetEditMode({eoView, eoEdit});
            });
    else if (tip == 69)
        DeschideInModul<TDBSertar>(
            DBSertar, &TDBSertar::Make, &TDBSertar::V_LISTA_SERTAR,
            [](TComponent *o) -> TComponent * { return new TfrmSertar(o); }, tip, cod, this,
            [oblig](TDBSertar *m) { m->CodObligAnalizat = oblig; });
    else if (tip == 55 || tip == 105)
        DeschideInModul<TPlatiDB>(PlatiDB, &TPlatiDB::Make, &TPlatiDB::V_LISTA_PLATI, forma("TEPlati"), tip, cod, this,
                                  [oblig](TPlatiDB *m) { m->CodObligAnalizat = oblig; });
    else
    {
        // This last branch takes every type not named above, not only the four tested here.
        if (Intre(TipDocEditat, {29, 30, 31, 33}) && Intre(tip, {29, 30, 31, 33}))
        {
            Informatie(Txt(Ml3 ? Ml3->mlDePeUnDocumentCasabancaNuPotiDeschideUnAltDocumentSimilar : nullptr,
                           "De pe un document CASA/BANCA nu poti deschide un alt document similar"));
            return;
        }
        // The treasury module is shared and may already have an edit form in use, so a second one
        // is refused before the module is touched.
        if (TrezorDB && TrezorDB->EditForm)
        {
            Informatie("Exista un document de trezorerie deja deschis." + String("\r\r") + "Nu poti deschide un altul.");
            return;
        }
        // Two codes are needed here: cod opens the parent document, and this one tells the module
        // which of its lines was meant.
        const int64_t linie = Lista->FieldByName("CODDOC")->AsLargeInt();
        DeschideInModul<TTrezorDB>(
            TrezorDB, &TTrezorDB::Make, &TTrezorDB::V_LISTA_TREZOR,
            [](TComponent *o) -> TComponent * { return new TFrmTrezor(o); }, tip, cod, this,
            [linie, oblig](TTrezorDB *m)
            {
                // The line's code is narrowed to 32 bits, so it has to fit in that range.
                m->CodTrezor1Cautat = int32_t(linie);
                m->CodObligAnalizat = oblig;
                m->V_LISTA_TREZOR->SetEditMode({eoView, eoEdit});
            });
    }
}

// Returns the code under which the settlements are looked up, as text. The field depends on the
// chosen kind, so the dataset must come from the same entry of RTipDoc.
String TEStingeriDoc::GetCodDoc(TDataSet *DataSet) const
{
    switch (RTipDoc->ItemIndex())
    {
    // For inputs a CodDVI that is present, not null and not 0 takes precedence over CodDoc: with
    // CodDVI 7 and CodDoc 3 the result is 7, with CodDVI 0 it is 3.
    case 0:
        if (TField *dvi = DataSet->FindField("CodDVI"); dvi && !dvi->IsNull() && dvi->AsLargeInt() != 0)
            return dvi->AsString();
        return DataSet->FieldByName("CodDoc")->AsString();
    // Cash and bank documents are settled line by line, so the line's code is used, the one the
    // queries compare with CODDOC and CODTREZOR1.
    case 2:
        return DataSet->FieldByName("CodTrezor1")->AsString();
    case 4:
        return DataSet->FieldByName("CodNC1")->AsString();
    // Outputs and compensations come here.
    default:
        return DataSet->FieldByName("CodDoc")->AsString();
    }
}

// Runs the search on FView, which BDocClick sets just before and clears afterwards.
void TEStingeriDoc::ChooseDoc()
{
    TQlvDBDataViewProps *p = GetDataViewProps(FView);
    if (!p)
        return;
    QChar key(13);
    // Only a result of 1 counts as a choice. Anything else, or an empty view, leaves the list and
    // the codes as they were.
    if (p->ShowSearch(key, BDoc, 0, 0, 0) != 1 || !FView->Active() || FView->IsEmpty())
        return;
    AcceptaDoc(FView);
}

// Returns true when the chosen document has settlements. Otherwise it informs the user and leaves
// the button's caption alone.
bool TEStingeriDoc::AcceptaDoc(TDataSet *Ales)
{
    // The codes must be stored before the query, which reads them. They stay set when the list
    // comes back empty, so a refresh asks about this same document.
    sCodDoc = GetCodDoc(Ales);
    sTipDoc = Ales->FieldByName("TipDoc")->AsString();
    DoSelecteazaFromDoc();
    if (Lista->IsEmpty())
    {
        Informatie(Txt(Ml ? Ml->mlNuExistaStingeriDinSoldurileAcestuiDocument : nullptr,
                       "Nu exista stingeri din soldurile acestui document  !"));
        return false;
    }
    BDoc->SetCaption(Ales->FieldByName("PrefixDoc")->AsString() + " " + Ales->FieldByName("NrDoc")->AsString() +
                     "\\" + Ales->FieldByName("DataDoc")->AsString());
    return true;
}

void TEStingeriDoc::BDocClick()
{
    // one use of the kind's module for the search, given back after the choice
    auto alege = [this](auto *&Modul, TQlvDBModuleClass Clasa, auto View, TQlvDBEditFormClass Forma)
    {
        TQlvDBModule::AllocModule(Modul, Clasa, Qlv32_MainSQLConnection);
        struct Elibereaza
        {
            // Modul is a reference parameter, so decltype makes m a reference too, and the release
            // works on the shared pointer itself.
            decltype(Modul) m;
            TDataSet *&v;
            ~Elibereaza()
            {
                // FView points to a dataset of the module, so it is cleared before the module is
                // given back.
                v = nullptr;
                if (m)
                    TQlvDBModule::ReleaseModule(m);
            }
        } elibereaza{Modul, FView};
        TQlvDBDataViewInfo *info = Modul->*View;
        // The guard already exists, so this early return releases the module as well.
        if (!info)
            return;
        info->SetEditClass(Forma);
        FView = info->GetView(0);
        // The whole choice happens while the module is held. AcceptaDoc copies the codes and the
        // caption out as text, so nothing of FView is needed later.
        if (FView)
            ChooseDoc();
    };
    // Each branch pairs a module with its view and editor. Inputs and outputs find the form by
    // class name, while the other three create it directly.
    switch (RTipDoc->ItemIndex())
    {
    case 0:
        alege(IntrariDB, &TIntrariDB::Make, &TIntrariDB::V_OBLIGATII_STINSE, FindEditFormClass("TFrmIntrari"));
        break;
    case 1:
        // the outputs keep no list of settled documents of their own: their general list serves
        alege(IesiriDB, &TIesiriDB::Make, &TIesiriDB::V_LISTA_IESIRI, FindEditFormClass("TFrmIesiri"));
        break;
    case 2:
        alege(TrezorDB, &TTrezorDB::Make, &TTrezorDB::V_OBLIGATII_STINSE,
              [](TComponent *o) -> TComponent * { return new TFrmTrezor(o); });
        break;
    case 3:
        alege(CompensDB, &TCompensDB::Make, &TCompensDB::V_OBLIGATII_STINSE,
              [](TComponent *o) -> TComponent * { return new TFrmCompens(o); });
        break;
    case 4:
        alege(DBNc, &TDBNc::Make, &TDBNc::V_OBLIGATII_STINSE,
              [](TComponent *o) -> TComponent * { return new TFrmNc(o); });
        break;
    // With no entry selected there is no kind to search, so the click does nothing.
    default:
        break;
    }
}
