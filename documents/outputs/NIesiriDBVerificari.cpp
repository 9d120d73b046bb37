// The checks of an output document that weigh it against the rest of the database: lines deleted with what hangs
// on them, settlements of sources not exceeded, stock never overdrawn, the document's own stock positions, links,
// obligations and payment modes, orders and contracts, prices and markups. Each answers; the save decides.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"

#include "accounting/treasury/CSitDatorii.h"
#include "documents/JurnDocs.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/Infocomenzi.h"
#include "documents/linesources/NProdNetDB.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsBlocajPozitii.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

using iesiri::Kc;
using iesiri::KcF;

namespace
{
// Rounds to seven decimals, so that noise from adding and multiplying doubles does not decide a
// comparison: 0.1 * 3 is held as 0.30000000000000004 and comes back as 0.3. The stock and
// settlement checks round first and, where they allow a tolerance, apply it afterwards.
double R7(double v)
{
    return QlvRound(v, 7);
}

// Reads a zero parity or exchange rate as 1, so that multiplying by the result leaves a quantity
// as it is and dividing by it cannot divide by zero. Five units at parity 0 weigh 5, at parity 12
// they weigh 60.
double Unu(double v)
{
    return v == 0 ? 1.0 : v;
}

// A read-only query over the module's connection, opened.
std::unique_ptr<TQlvDBSQLTable> Deschide(TQlvSQLConnection *c, const String &Sql)
{
    // The caller owns the returned query and has to keep the pointer in a variable while it walks
    // the rows, since the result set goes away with it.
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(c);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// Answers the first column of the first row. An empty result also gives 0, so a caller cannot tell
// "no such row" from a stored zero. Codes read this way pass through a double and are cast back to
// int64_t by the caller, which is exact up to 2 to the power 53.
double Numar(TQlvSQLConnection *c, const String &Sql)
{
    auto q = Deschide(c, Sql);
    return q->Eof() ? 0 : q->Fields(0)->AsFloat();
}

// A column that the table does not have reads as 0, and the callers take 0 to mean "no link". This
// lets one check run over tables whose columns differ, without testing for the field first.
int64_t CodDin(TDataSet *d, const char *Nume)
{
    TField *f = d->FindField(Nume);
    return f ? f->AsLargeInt() : 0;
}

// Both a missing column and a null value give Implicit, which is 0 unless the caller passes
// something else.
double ValDin(TDataSet *d, const char *Nume, double Implicit = 0)
{
    TField *f = d->FindField(Nume);
    return f && !f->IsNull() ? f->AsFloat() : Implicit;
}

// The distinct codes of a column into TMP_MANEVRA; Pastreaza keeps the rows already there.
void Filtru(TDataSet *d, const char *Nume, TQlvSQLConnection *c, bool Pastreaza = false,
            const TConditieCod &Cond = {})
{
    // TMP_MANEVRA is one working table shared by nearly all the checks here. The query that reads
    // it has to be opened before the next Filtru or CurataTabla replaces its codes.
    if (!d->FindField(Nume))
    {
        // Without the column there are no codes to add, yet the table still has to be emptied.
        // Otherwise the query that follows would run on the codes left by the previous check.
        if (!Pastreaza)
            CurataTabla("TMP_MANEVRA", c);
        return;
    }
    SetCoduriFiltru(d, Nume, tfAll, Pastreaza, Cond, c);
}

// Walks every row of a table from the first, keeping the caller's current row.
template <class F> void Pentru(TDataSet *d, F f)
{
    // The walk moves the table's own cursor and leaves it at Eof. Since f is called with the
    // cursor on the row, it must not move this same table, or rows would be skipped or visited
    // twice.
    for (d->First(); !d->Eof(); d->Next())
        f();
}

// Deletes the rows of a link table that belong to a line, with the table's own filter held aside.
void StergeDinLink(TDataSet *t, int64_t CodIes1, const std::function<void()> &Inainte = {})
{
    const bool filtrat = t->Filtered();
    const String filtru = t->Filter();
    // The filter is switched off so that rows it hides are reached too. With it on, link rows of
    // the deleted line could stay behind in the table.
    t->SetFiltered(false);
    try
    {
        // There is no Next in the loop header because a Delete already brings the following row
        // under the cursor. Advancing after a deletion as well would jump over one row.
        for (t->First(); !t->Eof();)
        {
            if (CodDin(t, "CODIES1") != CodIes1)
            {
                t->Next();
                continue;
            }
            // The callback runs before the Delete because it reads fields of the row that is about
            // to go.
            if (Inainte)
                Inainte();
            t->Delete();
        }
    }
    catch (...)
    {
        // The filter is put back on the failing path as well, before the exception travels on, so
        // the table is not left showing rows its user had filtered out.
        t->SetFilter(filtru);
        t->SetFiltered(filtrat);
        throw;
    }
    t->SetFilter(filtru);
    t->SetFiltered(filtrat);
}

// Answers the code of the person who approved, or 0. Zero stands both for ExistaPrivilegiati
// answering false, in which case no dialog opens, and for a dialog closed with anything but mrOk.
// Callers take a value above 0 as consent.
int64_t AprobareDialog(const String &Camp, const String &OldV, const String &NewV, const String &Actiune)
{
    TFrmPassPers f(nullptr);
    if (!f.ExistaPrivilegiati("IESIRI", Camp, OldV, NewV, Actiune, true))
        return 0;
    return f.ShowModal() == mrOk ? f.CodPers : 0;
}

// Day-first text without the time of day, in the form the queries expect in TO_DATE with the mask
// 'DD.MM.YYYY'. Changing the pattern here means changing the mask in each of those queries.
String Zi(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// The document types to which the minimum markup of the whole document applies in
// CheckAdaosMinDoc.
bool In4(int32_t Tip)
{
    return Tip == 19 || Tip == 20 || Tip == 21 || Tip == 26;
}
} // namespace

// AprobareCamp, when assigned, answers in place of the dialog and under the same convention: a
// person's code above 0 approves, 0 refuses. With no function assigned the modal dialog decides.
int64_t TIesiriDB::Aprobare(const String &Camp, const String &OldV, const String &NewV, const String &Actiune)
{
    return AprobareCamp ? AprobareCamp(Camp, OldV, NewV, Actiune) : AprobareDialog(Camp, OldV, NewV, Actiune);
}

// ---------------------------------------------------------------------------------------------------------------
// Deleting lines

bool TIesiriDB::StergereValidaIesiri1(TDataSet *DataSet)
{
    // Nothing is deleted in this method. The refusals come first, then the one question the user
    // may answer, and last the report on postings. A false answer makes Iesiri1BeforeDelete abort
    // the deletion.
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int32_t tip = TipDocument();
    const int64_t linie = DataSet->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // A line with a positive code is looked up as one already saved. Lines added in this session
    // carry no positive code, so no stored invoice can point at them and the lookup is skipped.
    if (tip == 20 && linie > 0 && LinieAvizIesireStinsa(linie))
    {
        Mesaj("Sunt facturi la acest aviz care sting aceasta linie !##Nu o poti sterge !", mtError, {mbOK}, mbOK);
        return false;
    }
    if (tip == 24 && Kc("MatCumulatBC") == 1)
    {
        Mesaj("Stergerea nu este permisa cand valoarea constantei \"MatCumulatBC\" este \"DA\" ", mtConfirmation,
              {mbOK}, mbOK);
        return false;
    }
    // a line of a fixed-asset improvement already settled by price changes
    if (TField *imb = DataSet->FindField("IMBMIFIX"); imb && imb->AsInteger() == 1 && linie > 0 &&
        Numar(c, "SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODIES1 = " + IntToStr(linie)) > 0)
    {
        Mesaj("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti sterge",
              mtConfirmation, {mbOK}, mbOK);
        return false;
    }
    // A line recorded in CHELTAVANS may go only if the user agrees, because the record goes with
    // it. Any answer other than Yes, closing the message included, keeps the line.
    if (Numar(c, " SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODIES1 = " + IntToStr(linie)) >= 1 &&
        Mesaj("``Acest articol figureaza in evidenta veniturilor in avans. \r\rStergerea va avea ca efect si "
              "stergerea din aceasta evidenta.\r\rContinui stergerea ?",
              mtConfirmation, mbYesNo, mbYes) != mrYes)
        return false;
    if (tip == 26)
    {
        // the change of the delivery note's postings is only reported here
        const double par = Unu(DataSet->Fields(fIESIRI1_Paritate)->AsFloat());
        // Parity brings the line price down to the base unit, in which the link keeps its own
        // price. For a link of 10 units at 2.5 and a line price of 6 at parity 2, the effect is 10
        // * (6 / 2 - 2.5) = 5.
        for (IesLink->First(); !IesLink->Eof(); IesLink->Next())
        {
            // Links of other lines are passed over, and so are links marked NEOPERAT.
            if (CodDin(IesLink, "CODIES1") != linie || CodDin(IesLink, "NEOPERAT") != 0)
                continue;
            const double efect = QlvRound(ValDin(IesLink, "CANT") * (DataSet->Fields(fIESIRI1_Pu)->AsFloat() / par -
                                                                      ValDin(IesLink, "PRET")),
                                          7);
            // A difference of up to 0.001 in either direction counts as rounding and is not
            // reported.
            if (std::fabs(efect) > 0.001)
                CheckAfectareJurnal_AE(26, IesLink, DataSet->Fields(fIESIRI1_Denobiect)->AsString());
        }
    }
    return true;
}

// Clears everything in memory that depends on a line before the line itself goes. Links go first,
// then the storno ties, and for type 16 also the obligation with its settlements and the running
// totals of the header. An Abort at either refusal cancels the deletion of the line.
void TIesiriDB::Iesiri1BeforeDelete(TDataSet *DataSet)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int32_t tip = TipDocument();
    // Abort raises a silent exception, so none of the clean-up below runs when the line has to
    // stay.
    if (!StergereValidaIesiri1(DataSet))
        Abort();
    const int64_t linie = DataSet->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // The extension rows belong to the line and are removed while it still exists.
    if (Iesiri1EXT && Iesiri1EXT->Active())
        DeleteExtensieDetail(Iesiri1EXT);
    // A type 19 line that settles a credit note cannot be deleted. The lookup is made for positive
    // codes only, since NOTECREDITFACT refers to saved lines.
    if (tip == 19 && linie > 0 &&
        Numar(c, " SELECT COUNT(*) FROM <OWNER>.NOTECREDITFACT WHERE CODDOC1 = " + IntToStr(linie) +
                     " AND TIPDOC = 19") > 0)
    {
        Mesaj("Linia stinge o nota de credit !", mtConfirmation, {mbOK}, mbOK);
        Abort();
    }
    // Lines of type 24 are tied to the document through IesProdLink alone. The other types can
    // have rows in up to four link tables, and each of these has to be cleared or its rows would
    // point at a line that is gone.
    if (tip == 24)
        StergeDinIesProdLink(linie);
    else
    {
        // Code that sets SkipDeleteIesLink keeps the IesLink rows while the line is deleted. The
        // other three link tables are cleared regardless.
        if (!SkipDeleteIesLink)
            StergeDinIesLink(linie);
        StergeDinIesValLink(linie);
        StergeDinPacheteLink(linie);
        StergeDinPacheteObjLink(linie);
    }
    const String kind = DataSet->Fields(fIESIRI1_Tiplinie)->AsString();
    const int64_t storno = DataSet->Fields(fIESIRI1_Codobligstorno)->AsLargeInt();
    // Lines of kind V and R can carry the obligation they reverse. The open form unties it, with
    // the first argument telling the two kinds apart; when no form is open the step is skipped.
    if ((kind == "V" || kind == "R") && storno != 0 && IesiriEditForm)
        IesiriEditForm->RupeLegaturiStorno(kind == "R", storno);
    // What follows concerns the obligation and the sale totals held by type 16 documents; the
    // other types are finished here.
    if (tip != 16)
        return;
    const int64_t oblig = CodDin(DataSet, "CODOBLIGPIF");
    // delMonFromOblig tells that the deletion began on the obligation side, and then the
    // obligation is left to that side. In the opposite direction delMonFromIesiri1 is raised for
    // exactly as long as the rows are being removed, so the two deletions can recognise each other
    // and not call one another in a circle.
    if (!delMonFromOblig && oblig != 0 && ObligPIF->Locate("CODOBLIGPIF", Variant(static_cast<long long>(oblig)), {}))
    {
        delMonFromIesiri1 = true;
        try
        {
            // A settlement names two obligations, the one that settles and the one settled. Rows
            // that mention this obligation on either side are removed before it is, so that no
            // settlement refers to a missing obligation.
            for (Stingere->First(); !Stingere->Eof();)
                if (CodDin(Stingere, "CODSTINGATORPIF") == oblig || CodDin(Stingere, "CODSTINSPIF") == oblig)
                    Stingere->Delete();
                else
                    Stingere->Next();
            // The obligation is located again because the deletions above may have moved the
            // cursor of ObligPIF. The Delete must hit this row and no other.
            if (ObligPIF->Locate("CODOBLIGPIF", Variant(static_cast<long long>(oblig)), {}))
                ObligPIF->Delete();
        }
        catch (...)
        {
            // The flag has to come down on the failing path too, or later deletions of obligations
            // would still look as if they came from a line.
            delMonFromIesiri1 = false;
            throw;
        }
        delMonFromIesiri1 = false;
    }
    // the running totals of the sale lose the line
    TDataSet *h = IesTable;
    const double suma = ValDin(DataSet, "SUMA"), valoare = DataSet->Fields(fIESIRI1_Valoare)->AsFloat();
    // Fields can be assigned only while the header is being edited or inserted, and a header
    // already in one of these states keeps its pending changes.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fIESIRI_Valmonetar)->SetAsFloat(h->Fields(fIESIRI_Valmonetar)->AsFloat() - suma);
    // The VAT taken off is the share that matches the amount collected. For a line worth 200 with
    // VAT 38 of which 100 was collected, 100 * 38 / 200 = 19 leaves the total. A line worth 0 is
    // skipped, which also avoids the division.
    if (valoare != 0)
        h->Fields(fIESIRI_Tvamonetar)->SetAsFloat(h->Fields(fIESIRI_Tvamonetar)->AsFloat() -
                                                  suma * DataSet->Fields(fIESIRI1_Tva)->AsFloat() / valoare);
}

// Besides removing the links it keeps the header true to them. Once a link to an order line is
// dropped, the mark that the order's terms were imported is cleared.
void TIesiriDB::StergeDinIesLink(int64_t CodIes1)
{
    TDataSet *h = IesTable;
    StergeDinLink(IesLink, CodIes1,
                  [this, h]
                  {
                      // The header is touched only when the link really names an order line and
                      // the mark is set, so deleting other links does not put the header into edit
                      // mode.
                      if (CodDin(IesLink, "CODLINIECOMANDA") != 0 &&
                          h->Fields(fIESIRI_Termeneimportate)->AsInteger() != 0)
                      {
                          if (h->State() != dsEdit && h->State() != dsInsert)
                              h->Edit();
                          h->Fields(fIESIRI_Termeneimportate)->SetAsInteger(0);
                      }
                  });
}

void TIesiriDB::StergeDinIesProdLink(int64_t CodIes1)
{
    StergeDinLink(IesProdLink, CodIes1);
}

void TIesiriDB::StergeDinIesValLink(int64_t CodIes1)
{
    StergeDinLink(IESVALLINK, CodIes1);
}

void TIesiriDB::StergeDinPacheteLink(int64_t CodIes1)
{
    StergeDinLink(PacheteLink, CodIes1);
}

void TIesiriDB::StergeDinPacheteObjLink(int64_t CodIes1)
{
    StergeDinLink(PacheteObjLink, CodIes1);
}

// ---------------------------------------------------------------------------------------------------------------
// Client credit

bool ValidareCreditClient(bool DinGenerator, TDataSet *aIesTable, int64_t &CodPersDeblocare, double Curs,
                          double ValIni, double ValDoc, double ValTVA, bool NumaiAtentionare,
                          bool SchimbatDateAnaliza, int32_t LimitaCredCMD, double ValCmdPeDoc,
                          double ValAvizeFacturate,
                          const std::function<int64_t(const String &, const String &, const String &, const String &)>
                              &Aprobare,
                          const std::function<void(const String &)> &Atentionare)
{
    // Cleared at the start, so an approver from an earlier call is not taken for the approver of
    // this document.
    CodPersDeblocare = 0;
    // Warnings go to the callback when the caller gives one. Otherwise they open a modal message,
    // which holds the caller until it is closed.
    auto atentie = [&](const String &m)
    {
        if (Atentionare)
            Atentionare(m);
        else
            MultiLangMsgDlg(m, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    };
    // Asks for consent to go over one limit. In warning-only mode it refuses without asking
    // anyone. CodPersDeblocare ends up with the last person who approved, even when several limits
    // were exceeded.
    auto aprobare = [&](const String &f1, const String &f2, const String &actiune)
    {
        if (NumaiAtentionare)
            return false;
        const int64_t p = Aprobare ? Aprobare("PART", f1, f2, actiune) : AprobareDialog("PART", f1, f2, actiune);
        if (p > 0)
            CodPersDeblocare = p;
        return p > 0;
    };
    // A document with a negative value is not checked, nor is one marked as custody. For these no
    // balance is read and no warning is shown.
    if (ValDoc < 0)
        return true;
    if (TField *cust = aIesTable->FindField("Custodie"); cust && cust->AsInteger() == 1)
        return true;
    const int64_t part = aIesTable->FieldByName("Partener")->AsLargeInt();
    const int64_t locatie = aIesTable->FieldByName("CodLocatie")->AsLargeInt();
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBSQLTable nagenda1(nullptr), npart1(nullptr);
    // The order matters: the record of the client's location for the working month is read first,
    // because GetCreditClient receives it and the per-location limits below are taken from the
    // same record.
    GetRecordNAgenda1(locatie, lucru.An, lucru.Luna, &nagenda1);
    const double limita = GetCreditClient(part, locatie, &nagenda1, &npart1);
    const int64_t blocajTermen = Kc("BlocajTermenPlata");
    // With no credit limit and a term constant other than 1 or 3 the method ends here, so the
    // checks further down on the value and the number of invoices are not made for such a client
    // either.
    if (limita == 0 && blocajTermen != 1 && blocajTermen != 3)
        return true;
    // Limits set on the client's location. If no record was found both stay 0, and for the number
    // of invoices 0 means that the general constant applies.
    const int32_t zileDepasire = nagenda1.Active() && !nagenda1.Eof() ? int32_t(ValDin(&nagenda1, "ZILEDEPASIRE")) : 0;
    const int32_t nrFactSold = nagenda1.Active() && !nagenda1.Eof() ? int32_t(ValDin(&nagenda1, "NRFACTSOLD")) : 0;
    // The initial and the current value are turned into the currency of the limit, shown to the
    // user as lei. A missing rate counts as 1.
    Curs = Unu(Curs);
    ValIni *= Curs;
    ValDoc *= Curs;
    // When set, the balance is asked for the client's location only. With 0 passed as location it
    // is asked for the client as a whole.
    const bool soldPeSediu = Kc("SoldPeSediu") == 1;
    double sold = 0, soldComercial = 0;
    int32_t depasite = 0, neincasate = 0, zile = zileDepasire;
    bool gratieDepasita = false;
    // When called by the generator, the currency is passed as 0 instead of the document's own. The
    // call fills the balance, the counts of overdue and uncollected invoices and the grace mark,
    // on which the rest of the method depends.
    GetDatoriiPartener(tdClient, part, DinGenerator ? 0 : int32_t(aIesTable->FieldByName("Moneda")->AsInteger()),
                       aIesTable->FieldByName("DataDoc")->AsDateTime(), sold, soldComercial, depasite, neincasate,
                       zile, false, soldPeSediu ? locatie : 0, Kc("ExcludObligFurnizor") == 1, LimitaCredCMD,
                       gratieDepasita, 0, false);
    bool rezultat = true;
    if (limita > 0)
    {
        // The value the document had when loaded is replaced by its present one, so that editing
        // does not count it twice. With a balance of 900, 300 loaded and 500 now, the result is
        // 1100; against a limit of 1000 the excess is 100.
        sold = sold - ValIni + ValDoc + ValCmdPeDoc + ValAvizeFacturate;
        if (sold > limita)
        {
            atentie("Depasire de credit !! ## Limita de creditare: " + FormatFloat("#,##0.00", limita) +
                    " lei.## -Depasire limita cu:  " + FormatFloat("#,##0.00", sold - limita) + " lei.##");
            auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
            q->SetConnection(Qlv32_MainSQLConnection);
            q->SetSQLText("SELECT COALESCE(TIPBLOCAJ, 0) FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(part));
            q->Open();
            // The client's own kind of blocking comes first, and 0 or no row falls back on the
            // general constant. Only the value 1 asks for approval; with any other value the
            // warning shown above is all that happens.
            int64_t blocaj = q->Eof() ? 0 : q->Fields(0)->AsInteger();
            if (blocaj == 0)
                blocaj = Kc("BlocajCreditLimit");
            if (blocaj == 1)
                rezultat = aprobare("C:" + FloatToStr(limita), "S:" + FloatToStr(sold), "BlocajCreditLimit");
        }
    }
    // An exceeded grace period takes precedence over the ordinary overdue warning, so the user
    // sees one of the two. The approval given or refused here replaces the earlier result.
    if (gratieDepasita)
    {
        atentie("Exista facturi cu zile de gratie acordate depasite");
        rezultat = aprobare(String(), String(), "Exista facturi cu zile de gratie acordate depasite");
    }
    else if (depasite > 0)
    {
        atentie("Exista facturi cu termen depasit.");
        // If nothing was refused so far and the constant is not 1, the warning is enough.
        // Otherwise approval is asked, and the answer replaces the result so far, including a
        // refusal over the credit limit.
        if (!(rezultat && blocajTermen != 1))
            rezultat = aprobare(String(), String(), "Exista facturi cu termen depasit.");
    }
    // The generator needs the balance and term checks alone; the limits on a single invoice and on
    // the number of invoices are left out for it.
    if (DinGenerator)
        return rezultat;
    // The maximum value of an invoice is one general constant, unless balances are kept by
    // location. In that case the type of the location picks one of two constants, from type 2
    // upwards the direct one. Zero means no maximum.
    int64_t maxim = Kc("VALMAXFACT");
    if (soldPeSediu)
        maxim = GetTipSediuVanzare(locatie) >= 2 ? Kc("VALMAXFACTDIRECT") : Kc("VALMAXFACTINDIRECT");
    const double net = ValDoc - ValTVA;
    if (maxim > 0 && net != 0 && QlvRound(net - double(maxim), 2) > 0.01)
    {
        const String t = "Depasire valoare maxima factura cu " + FormatFloat("#,##0.00", net - double(maxim)) + " lei";
        atentie(t);
        rezultat = aprobare("Max" + IntToStr(maxim), "Doc:" + FloatToStr(net), t);
    }
    // The document adds one to the uncollected invoices when it is not among those counted: a new
    // row, a row still marked as inserted since the last load, or one whose analysis date was
    // changed.
    const bool numarat = aIesTable->State() == dsInsert || SchimbatDateAnaliza ||
                         (dynamic_cast<TQlvDBTable *>(aIesTable) &&
                          dynamic_cast<TQlvDBTable *>(aIesTable)->NetState() == dsNetInsert);
    if (numarat)
        ++neincasate;
    // The location's own limit wins over the constant from 1 upwards. With 3 uncollected invoices,
    // a limit of 3 and a new document, the count becomes 4 and is refused; the message subtracts
    // the new one again and speaks of 3.
    const int64_t maxFact = nrFactSold >= 1 ? nrFactSold : Kc("NRMAXFACT");
    if (maxFact > 0 && maxFact < neincasate)
    {
        const String t = "Exista " + IntToStr(neincasate - (numarat ? 1 : 0)) +
                         " facturi neincasate in sold.##Maxim acceptat: " + IntToStr(maxFact) + " facturi.#";
        atentie(t);
        rezultat = aprobare(String(), String(), t);
    }
    const int64_t warnMin = Kc("WarnValMinFact");
    const double minim = KcF("ValMinFact");
    // Value 2 of the constant only warns about a document below the minimum, while 3 also turns
    // the result into a refusal. Approval is then asked for any refusal standing at this point, so
    // with value 2 it is asked only when an earlier check had refused.
    if ((warnMin == 2 || warnMin == 3) && minim > 0 && net > 0 && QlvRound(minim - net, 2) > 0.01)
    {
        const String t = "Valoarea documentului este mai mica decat valoarea minima admisa";
        atentie(t);
        if (warnMin == 3)
            rezultat = false;
        if (!rezultat)
            rezultat = aprobare("Min:" + FloatToStr(minim), "Doc:" + FloatToStr(net), t);
    }
    return rezultat;
}

// ---------------------------------------------------------------------------------------------------------------
// Correlated quantity and price

double GetPretOferta(int64_t CodObiect, int64_t UMSec, int64_t Moneda, int64_t Part, int64_t Subunitate,
                     TDateTime DataRef)
{
    // Looks for a valid offer for the article in exactly this unit, currency and subunit on the
    // given day. It answers the price, or 0 when there is none, which DoCorelatie reads as a sign
    // to use the price list.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The offer price is multiplied by the parity of the unit, which makes it a price for the
    // whole unit: 2 per base unit becomes 24 for a box of 12. Cancelled and blocked offers are
    // left out, and both ends of the validity period are included.
    q.SetSQLText("SELECT O.PARTENER, O1.PRET * COALESCE(U.PARITATE, 1) FROM <OWNER>.OFERTA1 O1 JOIN <OWNER>.OFERTA O "
                 "ON O.CODOFERTA = O1.CODOFERTA JOIN <OWNER>.NARTOBJ A ON A.CODOBIECT = O1.CODOBIECT JOIN "
                 "<OWNER>.NUM1 U ON U.CODUM1 = O1.UMSEC WHERE O1.CODOBIECT = :OBJ AND O1.UMSEC = :UM AND "
                 "COALESCE(O.MONEDA, 0) = :MON AND O.OPERAT = 1 AND COALESCE(O.ANULAT, 0) <> 1 AND "
                 "COALESCE(O.BLOCAT, 0) <> 1 AND O.DATASTART <= TO_DATE(:ZI, 'DD.MM.YYYY') AND O.DATAEND >= "
                 "TO_DATE(:ZI, 'DD.MM.YYYY') AND O.TIPDOC = 50 AND O.SUBUNITATEA = :SUB AND (O.PARTENER = :PART OR "
                 "COALESCE(O.PARTENER, 0) = 0)");
    q.ParamByName("OBJ").SetAsLargeInt(CodObiect);
    q.ParamByName("UM").SetAsLargeInt(UMSec);
    q.ParamByName("MON").SetAsLargeInt(Moneda);
    q.ParamByName("ZI").SetAsString(Zi(DataRef));
    q.ParamByName("SUB").SetAsLargeInt(Subunitate);
    q.ParamByName("PART").SetAsLargeInt(Part);
    q.Open();
    double pret = 0;
    // An offer made to the partner beats a general one. The loop stops at the first row with a
    // partner code, and a price from a row without one is kept only until such a row turns up.
    for (; !q.Eof(); q.Next())
    {
        pret = q.Fields(1)->AsFloat();
        if (q.Fields(0)->AsLargeInt() != 0)
            return pret;
    }
    return pret;
}

namespace
{
double GetCantUMCorelat(TDataSet *Linie, TDataSet *LivrTot, TDataSet *Livr1, int64_t CodUM, const String &DenUMCorel)
{
    // Pending edits are posted first, because the walk below would otherwise move off rows whose
    // changes are not yet written.
    for (TDataSet *d : {LivrTot, Livr1})
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();
    const int64_t linie = CodDin(Linie, "CodIes1");
    // The codes of the delivery headers of this line are collected first, since the rows in Livr1
    // refer to these headers and not to the line.
    std::vector<int64_t> totaluri;
    Pentru(LivrTot,
           [&]
           {
               if (CodDin(LivrTot, "CodIesInt1") == linie)
                   totaluri.push_back(CodDin(LivrTot, "CodLivrTot"));
           });
    if (totaluri.empty())
        return 0;
    (void)CodUM;
    TQlvDBSQLTable a(nullptr);
    a.SetConnection(Qlv32_MainSQLConnection);
    a.SetSQLText("SELECT A.CODUM, COALESCE(A.UM1, 0), COALESCE(A.UM2, 0), COALESCE(A.RELATIEUM1, 0), "
                 "COALESCE(A.RELATIEUM2, 0) FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                 "O.CODARTICOL WHERE O.CODOBIECT = " +
                 IntToStr(CodDin(Linie, "CodObiect")));
    a.Open();
    if (a.Eof())
        return 0;
    // Units are compared by the upper-case name of their default secondary unit and not by code,
    // since the line holds the correlated unit as a name.
    auto numeImplicit = [](int64_t um)
    {
        int64_t um1 = 0;
        String den;
        GetInfoUMImplicita(um, um1, den);
        return UpperCase(den);
    };
    const String tinta = UpperCase(DenUMCorel);
    const char *coloana = nullptr;
    // Chooses the column that already holds the quantity in the wanted unit. The article's main
    // unit is tried first, then its two additional units, and these count only when their relation
    // is 13. If none matches, the answer is 0.
    if (numeImplicit(a.Fields(0)->AsLargeInt()) == tinta)
        coloana = "Cant";
    else if (a.Fields(3)->AsInteger() == 13 && a.Fields(1)->AsLargeInt() > 0 &&
             numeImplicit(a.Fields(1)->AsLargeInt()) == tinta)
        coloana = "CantUM1";
    else if (a.Fields(4)->AsInteger() == 13 && a.Fields(2)->AsLargeInt() > 0 &&
             numeImplicit(a.Fields(2)->AsLargeInt()) == tinta)
        coloana = "CantUM2";
    if (!coloana)
        return 0;
    double suma = 0;
    for (int64_t tot : totaluri)
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        {
            if (CodDin(Livr1, "CodLivrTot") != tot)
                continue;
            const double v = ValDin(Livr1, coloana);
            // One delivery row without a quantity in this unit makes the whole answer 0 and not a
            // partial sum. Rows of 3 and 0 give 0, so an incomplete quantity is never written on
            // the line.
            if (v == 0)
                return 0;
            suma += v;
        }
    return suma;
}
} // namespace

namespace
{
// The selling price of the line's article in the correlated unit from the price list, for the invoice template.
double PretVanzareCorelat(int32_t aTag, TDataSet *Antet, TDataSet *Linie, int64_t UMCorelat)
{
    TPretVanzare pv;
    pv.Paritate = 1;
    pv.CodObiect = CodDin(Linie, "CodObiect");
    // The line keeps the VAT rate as a percentage, while the price object takes it as a fraction:
    // 19 becomes 0.19.
    pv.ProcTVA = ValDin(Linie, "ProcTVA") / 100;
    TField *cat = Linie->FindField("CodCatPret");
    // The two kinds of line table name the price category column differently. If neither name is
    // found, the category starts from 0 and is chosen below, but it is not written back.
    if (!cat)
        cat = Linie->FindField("CatPret");
    pv.CatPret = cat ? cat->AsLargeInt() : 0;
    pv.SetUmSec(UMCorelat);
    pv.Moneda = CodDin(Antet, "Moneda");
    pv.CodPart = CodDin(Antet, "Partener");
    pv.CodSubunit = 0;
    // With no category on the line one is looked up, for tag 23 by the subunit's own rule. When
    // the lookup reports that the choice is manual, the user picks from a dialog.
    if (pv.CatPret == 0)
    {
        bool manual = false;
        int64_t aleasa = aTag == 23 ? pv.GetCatPretVanzareSubunit(manual) : pv.GetCatPretVanzare(manual);
        if (manual)
        {
            TField *den = Linie->FindField("DenObiect");
            aleasa = pv.SelecteazaCatPret(nullptr, den ? den->AsString() : String());
        }
        // The chosen category is stored on the line, so the next calculation finds it and does not
        // ask again. The line must be in edit mode here, which DoCorelatie sees to before calling.
        if (cat && aleasa != cat->AsLargeInt())
            cat->SetAsLargeInt(aleasa);
        pv.CatPret = aleasa;
    }
    return pv.GetPretVanzare(19);
}
} // namespace

// Brings the correlated unit, quantity and price of a line into step with its ordinary ones, in
// one of three ways. With correlated units switched off the fields are cleared, with a different
// correlated unit they are calculated, and with the same unit or none they mirror the ordinary
// fields. eCant and ePret choose which of the two values is treated.
void DoCorelatie(bool &aSkipDtCh, int32_t aTag, TDataSet *aMasterTable, TDataSet *aDocTable, TDataSet *aLivrTot,
                 TDataSet *aLivr1, bool eCant, bool ePret)
{
    TDataSet *d = aDocTable;
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    const int64_t umCorelat = CodDin(d, "UMCorelat"), umSec = CodDin(d, "UMSec");
    if (!UMCorelate(KConst))
    {
        const bool vechi = aSkipDtCh;
        // aSkipDtCh is raised while the fields are cleared and then set back to its former value,
        // not to false, so a caller that had raised it itself finds it unchanged.
        aSkipDtCh = true;
        d->FieldByName("UMCorelat")->Clear();
        d->FieldByName("DenUMCorelat")->Clear();
        if (eCant)
            d->FieldByName("CantCorelat")->Clear();
        if (ePret)
            d->FieldByName("PUCorelat")->Clear();
        aSkipDtCh = vechi;
    }
    else if (umCorelat != 0 && umCorelat != umSec)
    {
        if (eCant)
        {
            const double q =
                GetCantUMCorelat(d, aLivrTot, aLivr1, umCorelat, d->FieldByName("DenUMCorelat")->AsString());
            // Written only when it differs, which avoids setting off field-change handlers for an
            // unchanged quantity.
            if (ValDin(d, "CantCorelat") != q)
                d->FieldByName("CantCorelat")->SetAsFloat(q);
        }
        if (ePret)
        {
            // the offer of the partner first; without one the selling price of the invoice template
            double pret = GetPretOferta(CodDin(d, "CodObiect"), umCorelat, CodDin(aMasterTable, "Moneda"),
                                        CodDin(aMasterTable, "Partener"), CodDin(aMasterTable, "Subunitatea"),
                                        aMasterTable->FieldByName("DataDoc")->AsDateTime());
            if (pret == 0)
                pret = PretVanzareCorelat(aTag, aMasterTable, d, umCorelat);
            d->FieldByName("PUCorelat")->SetAsFloat(pret);
        }
    }
    else
    {
        // With the same unit, or none chosen, the unit and its name are copied from the line
        // before the quantity and price, and again only where they differ.
        if (umCorelat != umSec)
            d->FieldByName("UMCorelat")->SetAsLargeInt(umSec);
        if (d->FieldByName("DenUMCorelat")->AsString() != d->FieldByName("DenUM")->AsString())
            d->FieldByName("DenUMCorelat")->SetAsString(d->FieldByName("DenUM")->AsString());
        if (eCant && ValDin(d, "CantCorelat") != ValDin(d, "Cant"))
            d->FieldByName("CantCorelat")->SetAsFloat(ValDin(d, "Cant"));
        if (ePret && ValDin(d, "PUCorelat") != ValDin(d, "PU"))
        {
            // Decides which of two differing prices wins. If the quantities agree and a correlated
            // price exists, that one is copied to the line: PU 10 and PUCorelat 12 both become 12.
            // If PUCorelat is 0, or the quantities differ, the line price is copied the other way.
            if (ValDin(d, "CantCorelat") == ValDin(d, "Cant") && ValDin(d, "PUCorelat") != 0)
                d->FieldByName("PU")->SetAsFloat(ValDin(d, "PUCorelat"));
            else
                d->FieldByName("PUCorelat")->SetAsFloat(ValDin(d, "PU"));
        }
    }
    // The line leaves this function posted, also when the caller had already put it into edit
    // mode.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// ---------------------------------------------------------------------------------------------------------------
// Settlement excess

namespace
{
// True for a document that is entered and not cancelled. The settlement checks pass anything else
// without a query, since a draft or a cancelled document settles nothing.
bool OperatViu(TDataSet *h)
{
    return h->Fields(fIESIRI_Operat)->AsInteger() == 1 && h->Fields(fIESIRI_Anulat)->AsInteger() != 1;
}
} // namespace

bool TIesiriDB::ValidareStinseMaiMult()
{
    if (!OperatViu(IesTable))
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const String cod = IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    // Two sources are added up for each line of this document: what live documents settle through
    // IESLINK and, for a type 20 document, what live storno lines take back. Storno quantities are
    // negative, so the minus sign turns a storno of -3 into 3 settled.
    auto q = Deschide(c, "SELECT CODIES1, SUM(STINS) FROM (SELECT L.CODLINIEAVIZ AS CODIES1, L.CANT AS STINS FROM "
                         "<OWNER>.IESLINK L JOIN <OWNER>.IESIRI1 F1 ON F1.CODIES1 = L.CODIES1 JOIN <OWNER>.IESIRI F ON "
                         "F.CODIES = F1.CODIES WHERE F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0 AND L.CODLINIEAVIZ IN "
                         "(SELECT CODIES1 FROM <OWNER>.IESIRI1 WHERE CODIES = " +
                             cod +
                             ") UNION ALL SELECT S1.CODIES1STORNO, -S1.CANT FROM <OWNER>.IESIRI1 S1 JOIN <OWNER>.IESIRI "
                             "S ON S.CODIES = S1.CODIES WHERE S.OPERAT = 1 AND COALESCE(S.ANULAT, 0) = 0 AND "
                             "S1.CODIES1STORNO IN (SELECT A1.CODIES1 FROM <OWNER>.IESIRI1 A1 JOIN <OWNER>.IESIRI A ON "
                             "A.CODIES = A1.CODIES WHERE A.CODIES = " +
                             cod + " AND A.TIPDOC = 20)) X GROUP BY CODIES1");
    std::map<int64_t, double> stins;
    for (; !q->Eof(); q->Next())
        stins[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        auto it = stins.find(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        if (it == stins.end())
            continue;
        // The line is brought to the base unit before it is compared. Two boxes of 12 make 24, so
        // a line already settled for 30 is refused while one settled for 24 passes.
        const double cant = Iesiri1->Fields(fIESIRI1_Cant)->AsFloat() * Unu(Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat());
        // Absolute values are compared so that lines with negative quantities follow the same
        // rule.
        if (std::fabs(it->second) - std::fabs(cant) > 0.000001)
        {
            Arata("Exista facturi la acest aviz care sting mai mult  ## decat cantitatile pe care le-ai operat pe "
                  "documentul curent !");
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareStornateMaiMult()
{
    if (!OperatViu(IesTable))
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(Iesiri1, "CODIES1STORNO", c, false, [](int64_t v) { return v != 0; });
    // Reads what is still open on each original line that this document reverses. The two zero
    // columns are not read below; their counterparts in the map are summed from the tables in
    // memory.
    auto q = Deschide(c, "SELECT I1.CODIES1, COALESCE(I1.RESTFACT, 0) AS RESTFACT, 0 AS STORNOINI, 0 AS STORNO, "
                         "O.DENUMIRE FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT "
                         "WHERE I1.CODIES1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    struct R
    {
        double rest = 0, ini = 0, acum = 0;
        String den;
    };
    std::map<int64_t, R> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), 0, 0, q->Fields(4)->AsString()};
    auto aduna = [&](TDataSet *t, double R::*camp)
    {
        Pentru(t,
               [&]
               {
                   auto it = r.find(t->Fields(fIESIRI1_Codies1storno)->AsLargeInt());
                   // Lines that reverse nothing, or whose original line is not in the result,
                   // match no entry and add nothing.
                   if (it != r.end())
                       it->second.*camp += t->Fields(fIESIRI1_Cant)->AsFloat();
               });
    };
    aduna(Iesiri1_Initial, &R::ini);
    aduna(Iesiri1, &R::acum);
    for (const auto &[cod, x] : r)
    {
        // The saved remainder already contains this document as it was loaded, so that part is
        // taken out before the present quantities are added. With 2 left, -3 loaded and -6 now, 2
        // + 3 - 6 = -1 and the storno is refused.
        const double v = x.rest - x.ini + x.acum;
        if (v < 0 && std::fabs(v) > 0.000001)
        {
            Arata("Exista pe acest aviz linii care storneaza mai mult decat cantitatile de pe avizul initial##" + x.den);
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareNesositeNegative()
{
    if (!OperatViu(IesTable))
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(IesLink, "CODLINIEAVIZ", c, false, [](int64_t v) { return v != 0; });
    const String user = IntToStr(c->VS.g_UserID), cod = IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    // For each type 20 line named in the links it reads three figures: its quantity, what other
    // users hold locked on it, and what other live type 26 documents settle. This user's locks and
    // this document are excluded, because the rows in memory stand for them.
    auto q = Deschide(c, "SELECT A1.CODIES1, A1.CANT, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.AVIZCANTLOCK K "
                         "WHERE K.CODLINIEAVIZ = A1.CODIES1 AND K.TIPAVIZ = 20 AND K.USERID <> " +
                             user +
                             ") AS BLOCAT, (SELECT COALESCE(SUM(L.CANT), 0) FROM <OWNER>.IESLINK L JOIN <OWNER>.IESIRI1 "
                             "F1 ON F1.CODIES1 = L.CODIES1 JOIN <OWNER>.IESIRI F ON F.CODIES = F1.CODIES WHERE "
                             "L.CODLINIEAVIZ = A1.CODIES1 AND F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0 AND F.TIPDOC = "
                             "26 AND F.CODIES <> " +
                             cod +
                             ") AS STINS FROM <OWNER>.IESIRI1 A1 JOIN <OWNER>.IESIRI A ON A.CODIES = A1.CODIES WHERE "
                             "A.TIPDOC = 20 AND A1.CODIES1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    std::map<int64_t, std::array<double, 3>> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat(), q->Fields(3)->AsFloat()};
    for (IesLink->First(); !IesLink->Eof(); IesLink->Next())
    {
        const int64_t aviz = CodDin(IesLink, "CODLINIEAVIZ");
        if (aviz == 0)
            continue;
        auto it = r.find(aviz);
        // A linked line missing from the result no longer exists as a type 20 line, so there is
        // nothing left to settle and the save is refused.
        if (it == r.end())
        {
            Arata("Aceasta factura la aviz stinge o linie ## care intre timp a fost stearsa din baza de date !!");
            return false;
        }
        const double cAviz = std::fabs(it->second[0]);
        // Example: on a delivery note line of 10, others settled 6 and hold 2 locked; a link of 3
        // gives 11 and is refused, a link of 2 gives 10 and passes. Differences of up to 0.01 are
        // tolerated.
        const double v = std::fabs(it->second[2] + it->second[1] + ValDin(IesLink, "CANT"));
        if (v > cAviz && std::fabs(v - cAviz) > 0.01)
        {
            Arata("Aceasta factura la aviz stinge o cantitate mai mare ## decat cea care a fost operata pe aviz !!");
            return false;
        }
    }
    return true;
}

namespace
{
// The article codes of the transport taxes, as an SQL list; "-1" when none.
String ArtTaxTransp()
{
    // Without the constants object the list counts as empty. The result has to hold at least one
    // value in either case, because an empty IN () is not valid SQL.
    const String k = KConst ? Trim(KConst->GetConstObj("ArtTaxTransp", true)->AsString()) : String();
    if (k.isEmpty())
        return "-1";
    // only whole numbers reach the SQL
    String r, rest = k + ",";
    // The comma added at the end lets the last code be cut off like the others. From "12, x,7" the
    // pieces are 12, x and 7; the x does not parse, turns into -1 and is dropped, and the result
    // is "12,7".
    for (int p = Pos(",", rest); p > 0; p = Pos(",", rest))
    {
        const int64_t v = StrToInt64Def(Trim(Copy(rest, 1, p - 1)), -1);
        if (v >= 0)
            r += (r.isEmpty() ? "" : ",") + IntToStr(v);
        rest = Copy(rest, p + 1, rest.length());
    }
    return r.isEmpty() ? String("-1") : r;
}
} // namespace

bool TIesiriDB::ValidareStingeriCmd()
{
    // Type 26 documents are passed here, and so are those not entered or cancelled.
    if (!OperatViu(IesTable) || TipDocument() == 26)
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(IesLink, "CODLINIECOMANDA", c, false, [](int64_t v) { return v != 0; });
    const String cod = IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    // For each order line it reads the accepted quantity and value, and the quantity and value
    // already settled by other live documents. This document is left out because its links in
    // memory are added below.
    auto q = Deschide(c, "SELECT C1.CODCOMANDA1, CASE WHEN C1.CODOBIECT IN (" + ArtTaxTransp() +
                             ") THEN 1 ELSE 0 END, COALESCE(C1.CANTACCEPTAT, 0), COALESCE(C1.CANTACCEPTAT, 0) * "
                             "COALESCE(C1.PU, 0), (SELECT COALESCE(SUM(L.CANT), 0) FROM <OWNER>.IESLINK L JOIN "
                             "<OWNER>.IESIRI1 F1 ON F1.CODIES1 = L.CODIES1 JOIN <OWNER>.IESIRI F ON F.CODIES = F1.CODIES "
                             "WHERE L.CODLINIECOMANDA = C1.CODCOMANDA1 AND F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0 "
                             "AND F.CODIES <> " +
                             cod +
                             "), (SELECT COALESCE(SUM(L.CANT * F1.PU), 0) FROM <OWNER>.IESLINK L JOIN <OWNER>.IESIRI1 "
                             "F1 ON F1.CODIES1 = L.CODIES1 JOIN <OWNER>.IESIRI F ON F.CODIES = F1.CODIES WHERE "
                             "L.CODLINIECOMANDA = C1.CODCOMANDA1 AND F.OPERAT = 1 AND COALESCE(F.ANULAT, 0) = 0 AND "
                             "F.CODIES <> " +
                             cod +
                             ") FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE "
                             "C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    struct R
    {
        bool transp;
        double cant, val, stins, valStinsa;
    };
    std::map<int64_t, R> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsInteger() == 1, q->Fields(2)->AsFloat(), q->Fields(3)->AsFloat(),
                                         q->Fields(4)->AsFloat(), q->Fields(5)->AsFloat()};
    const String mesaj = "Acest document stinge o cantitate mai mare# decat cea care a fost operata pe comanda!``";
    for (IesLink->First(); !IesLink->Eof(); IesLink->Next())
    {
        const int64_t cmd = CodDin(IesLink, "CODLINIECOMANDA");
        if (cmd == 0)
            continue;
        auto it = r.find(cmd);
        if (it == r.end())
        {
            Arata("Acest document stinge o linie #care intre timp a fost stearsa din baza de date!``");
            return false;
        }
        const R &x = it->second;
        // Transport taxes on a document made from parcels are weighed by value and not by
        // quantity. With 80 already settled from a value of 100, a link of 1 at price 30 gives 110
        // and is refused.
        if (x.transp && FromColete)
        {
            double pu = 0;
            if (Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(CodDin(IesLink, "CODIES1"))), {}))
                pu = Iesiri1->Fields(fIESIRI1_Pu)->AsFloat();
            const double v = std::fabs(x.valStinsa + ValDin(IesLink, "CANT") * pu);
            if (v > std::fabs(x.val) && std::fabs(v - std::fabs(x.val)) > 0.01)
            {
                Arata(mesaj);
                return false;
            }
            // The quantity rule below is not applied to a line that was judged by its value.
            continue;
        }
        // Example: with 10 accepted and 7 settled elsewhere, a link of 4 gives 11 and is refused.
        // An excess of up to 0.01 passes as rounding.
        const double v = std::fabs(x.stins + ValDin(IesLink, "CANT"));
        if (v > std::fabs(x.cant) && std::fabs(v - std::fabs(x.cant)) > 0.01)
        {
            Arata(mesaj);
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareImbMFStinseMaiMult()
{
    if (!OperatViu(IesTable))
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The price changes that settle improvements of fixed assets are TRANSF documents. Only those
    // entered and not cancelled are summed for the lines of this document.
    auto q = Deschide(c, "SELECT IL.CODIES1, SUM(IL.CANT) AS STINS FROM <OWNER>.IMBMIFIXLINK IL JOIN <OWNER>.IESIRI1 I1 "
                         "ON I1.CODIES1 = IL.CODIES1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES JOIN "
                         "<OWNER>.TRANSF1 T1 ON T1.CODTRANSF1 = IL.CODTRANSF1 JOIN <OWNER>.TRANSF T ON T.CODTRANSF = "
                         "T1.CODTRANSF WHERE I.CODIES = " +
                             IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()) +
                             " AND T.OPERAT = 1 AND COALESCE(T.ANULAT, 0) = 0 GROUP BY IL.CODIES1");
    std::map<int64_t, double> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        auto it = r.find(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        // The amounts in IMBMIFIXLINK are values, so they are compared with quantity times price.
        // A line of 2 at 50 is worth 100, and price changes of 120 recorded on it refuse the save.
        if (it != r.end() &&
            std::fabs(it->second) -
                    std::fabs(Iesiri1->Fields(fIESIRI1_Cant)->AsFloat() * Iesiri1->Fields(fIESIRI1_Pu)->AsFloat()) >
                0.000001)
        {
            Arata("Exista modificari de pret care sting valori de imbunatatiri Mijloace fixe mai mari decat cele de pe "
                  "documentul curent");
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareIesValStinsMaiMult()
{
    if (!OperatViu(IesTable))
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // A clone is walked so that the cursor of Livr1, and whatever follows it, stays where it is.
    TDataSet *livr1 = Livr1->Clone();
    Filtru(livr1, "CODLIVR1", c);
    auto q = Deschide(c, "SELECT IL.CODLIVR1, SUM(IL.CANT) AS STINS FROM <OWNER>.IESVALLINK IL WHERE IL.CODLIVR1 IN "
                         "(SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY IL.CODLIVR1");
    std::map<int64_t, double> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
    for (livr1->First(); !livr1->Eof(); livr1->Next())
    {
        auto it = r.find(livr1->Fields(fLIVR1_CodLivr1)->AsLargeInt());
        // The delivered quantity is compared in the base unit. A row of 3 at parity 10 covers 30,
        // so links adding up to 31 are refused.
        if (it != r.end() && std::fabs(it->second) - std::fabs(livr1->Fields(fLIVR1_Cant)->AsFloat() *
                                                               Unu(livr1->Fields(fLIVR1_Paritate)->AsFloat())) >
                                 0.000001)
        {
            Arata("Articole valorice fara descarcare : #Exista documente care descarca mai mult decat cantitatile pe "
                  "care le-ai operat pe documentul curent");
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Stock

namespace
{
// Fills TMP_MANEVRA with the stock positions of the document: its delivery rows and those as loaded.
void PozitiiDocument(TDataSet *Livr1, TDataSet *Livr1Initial, TQlvSQLConnection *c)
{
    // The first call empties TMP_MANEVRA and the second adds to it, so the order cannot be
    // swapped. The rows as loaded are needed because a position removed from the document since
    // then still has to be recalculated.
    Filtru(Livr1, "CODNIRSTOC", c);
    Filtru(Livr1Initial, "CODNIRSTOC", c, true);
}
} // namespace

// Every stock position the save reads (delivered from, given back, its own receptions) stays as read until the
// document is written: a second save of them waits for this one and then sees its deliveries.
void TIesiriDB::BlocheazaPozitiiStoc()
{
    // The set holds each position once, in ascending order, although the three tables can name the
    // same position many times.
    std::set<int64_t> p;
    PozitiiStocDin(p, Livr1->Clone());
    PozitiiStocDin(p, Livr1Initial);
    PozitiiStocDin(p, NIRSTOC->Clone());
    BlocheazaPozitiiSalvare(IesTable, IesTable->Connection(), p);
}

bool TIesiriDB::ValidareLivrariDinStocNegativ()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *h = IesTable;
    const int32_t tip = TipDocument();
    // Documents of type 15 give quantities back to stock, so their rows weigh with the opposite
    // sign in the balance below.
    const double semn = tip == 15 ? -1 : 1;
    const int64_t kEmul = Kc("StocNegativEmul");
    const bool emul = kEmul == 2 || kEmul == 3;
    // The positions are locked before their balances are read. Read first and locked later, the
    // figures could already be changed by another save.
    BlocheazaPozitiiStoc();
    TDataSet *livr1 = Livr1->Clone();
    PozitiiDocument(livr1, Livr1Initial, c);
    const String user = IntToStr(c->VS.g_UserID);
    struct Sold
    {
        int64_t obiect = 0, ioart = 0, gest = 0, serie = 0;
        double cantNir = 0, livrat = 0, livratSer = 0, blocat = 0, ini = 0, acum = 0;
        // Delivered quantity as it will be after the save: the saved total, less this document as
        // loaded, plus the document as it is now, plus what others hold locked. From 8 delivered,
        // 3 loaded, 5 now and 1 locked the result is 11, too much for a reception of 10. A
        // position with a serial uses the deliveries of that serial.
        double X(double s) const { return R7((serie != 0 ? livratSer : livrat) - s * ini + s * acum + blocat); }
    };
    // by position and serial
    std::map<std::pair<int64_t, int64_t>, Sold> solduri;
    // One row comes back for each position, or for each of its serials when it has any. A
    // reception that is not entered counts as quantity 0, so nothing can be delivered from it.
    // Later increases of a position are subtracted from its deliveries, which has the same effect
    // as a larger reception.
    auto q = Deschide(
        c, "SELECT S.CODNIRSTOC, COALESCE(SR.CODNIRSER, 0), S.CODOBIECT, CASE WHEN COALESCE(N.OPERAT, 0) = 0 THEN 0 "
           "WHEN COALESCE(S.TIPSERIE, 0) > 0 THEN COALESCE(SR.CANTNIR, 0) ELSE COALESCE(S.CANTNIR, 0) END, S.CODIOART, "
           "N.GEST, " +
               SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "S.CODNIRSTOC") + " - " +
               SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "S.CODNIRSTOC") + ", CASE WHEN SR.CODNIRSER IS NULL THEN 0 ELSE " +
               SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "SR.CODNIRSER") + " - " +
               SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "SR.CODNIRSER") +
               " END, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = S.CODNIRSTOC AND "
               "COALESCE(K.CODNIRSER, 0) = COALESCE(SR.CODNIRSER, 0) AND " +
               SQL_STOCLOCK_STRAIN("K", user) +
               ") FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR LEFT JOIN <OWNER>.NIRSER SR ON "
               "SR.CODNIRSTOC = S.CODNIRSTOC WHERE S.CODNIRSTOC IN (SELECT CODUNIC FROM TMP_MANEVRA) ORDER BY "
               "S.CODNIRSTOC, 2");
    for (; !q->Eof(); q->Next())
    {
        Sold s;
        s.serie = q->Fields(1)->AsLargeInt();
        s.obiect = q->Fields(2)->AsLargeInt();
        s.cantNir = q->Fields(3)->AsFloat();
        s.ioart = q->Fields(4)->AsLargeInt();
        s.gest = q->Fields(5)->AsLargeInt();
        s.livrat = q->Fields(6)->AsFloat();
        s.livratSer = q->Fields(7)->AsFloat();
        s.blocat = q->Fields(8)->AsFloat();
        solduri[{q->Fields(0)->AsLargeInt(), s.serie}] = s;
    }
    auto preia = [&](TDataSet *t, bool curent)
    {
        for (t->First(); !t->Eof(); t->Next())
        {
            const int64_t poz = t->Fields(fLIVR1_CodNirStoc)->AsLargeInt();
            const int64_t ser = CodDin(t, "CODNIRSER");
            auto it = solduri.find({poz, ser});
            // A position that is not in the result stops the save with Abort if a current row
            // delivers from it. Rows as loaded, and rows without a positive position code, are
            // skipped: the former no longer matter and the latter are not in the database yet.
            if (it == solduri.end())
            {
                if (curent && poz > 0)
                {
                    Arata("S-au facut livrari din pozitii de stoc care nu mai exista in baza de date ## " +
                          GetDenObiectEXT(CodDin(t, "CODOBIECT")));
                    Abort();
                }
                continue;
            }
            const double v = R7(t->Fields(fLIVR1_Cant)->AsFloat() * Unu(t->Fields(fLIVR1_Paritate)->AsFloat()));
            (curent ? it->second.acum : it->second.ini) += v;
        }
    };
    preia(Livr1Initial, false);
    preia(livr1, true);
    for (const auto &[cheie, s] : solduri)
    {
        const double x = s.X(semn);
        // Up to 0.0001 over the received quantity is accepted as rounding left over from parities.
        if (x > R7(s.cantNir) && std::fabs(x - R7(s.cantNir)) > 0.0001)
        {
            String serie;
            if (s.serie != 0)
            {
                auto n = Deschide(c, "SELECT S.SERIE FROM <OWNER>.NSERII S JOIN <OWNER>.NIRSER R ON R.CODSERIE = "
                                     "S.CODSERIE WHERE R.CODNIRSER = " +
                                         IntToStr(s.serie));
                serie = " Seria " + (n->Eof() ? String() : n->Fields(0)->AsString());
            }
            Arata("Atentie, Stoc negativ la articolul## " + GetDenObiectEXT(s.obiect) + " " + serie +
                  "## Receptia este mai mica decat suma livrarilor.");
            // inventory documents are only warned about
            return h->Fields(fIESIRI_Tipfactura)->AsInteger() == 13;
        }
    }
    // From here on the sales of the cash-register emulation are weighed too. This is done only
    // when StocNegativEmul is 2 or 3, and not for type 16 documents.
    if (tip == 16 || !emul || solduri.empty())
        return true;

    // the sales of the cash-register emulation not yet taken into documents
    CurataTabla("TMP_MANEVRA", c);
    std::set<int64_t> obiecte;
    for (const auto &[k, s] : solduri)
        obiecte.insert(s.obiect);
    String lista;
    for (int64_t o : obiecte)
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(o);
    // Now TMP_MANEVRA holds article codes and no longer stock positions; the query below depends
    // on that. The codes come from a set, so each article is inserted once, and all go in with a
    // single statement.
    c->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) SELECT unnest('{" + lista + "}'::numeric[])");
    const String zi = "TO_DATE('" + Zi(h->Fields(fIESIRI_Datadoc)->AsDateTime()) + "', 'DD.MM.YYYY')";
    struct Grup
    {
        double cantNir = 0, livrat = 0, emul = 0;
    };
    // The key is article, management unit, type, in this order. Groups are created only by the
    // query below, so articles without pending register sales play no part in the comparison.
    std::map<std::array<int64_t, 3>, Grup> grupuri;
    auto g = Deschide(c, "SELECT CODOBIECT, CODGEST, CODIOART, SUM(CANT) FROM (SELECT E1.CODOBIECT, E1.CODGEST, "
                         "E1.CODIOART, E1.CANT FROM <OWNER>.EMULARE1 E1 JOIN <OWNER>.EMULARE E ON E.CODEMULARE = "
                         "E1.CODEMULARE WHERE COALESCE(E.PRELUAT, 0) = 0 AND COALESCE(E.FACTURARE, 0) = 0 AND "
                         "E.DATABON <= " +
                             zi +
                             " UNION ALL SELECT K.CODOBIECT, K.CODGEST, K.CODIOART, K.CANT FROM <OWNER>.STOCLOCKEMUL K "
                             "JOIN <OWNER>.EMULARE1 E1 ON K.CODEMULARE1 = E1.CODEMULARE JOIN <OWNER>.EMULARE E ON "
                             "E.CODEMULARE = E1.CODEMULARE WHERE COALESCE(E.FACTURARE, 0) = 0 AND E.DATABON <= " +
                             zi + ") X WHERE CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY CODOBIECT, "
                                  "CODGEST, CODIOART");
    for (; !g->Eof(); g->Next())
        grupuri[{g->Fields(0)->AsLargeInt(), g->Fields(1)->AsLargeInt(), g->Fields(2)->AsLargeInt()}].emul =
            g->Fields(3)->AsFloat();
    // Adds the document's own positions to their group, with the received quantity on one side and
    // the delivered quantity after the save on the other.
    for (const auto &[k, s] : solduri)
        if (auto it = grupuri.find({s.obiect, s.gest, s.ioart}); it != grupuri.end())
        {
            it->second.cantNir += s.cantNir;
            it->second.livrat += s.X(semn);
        }
    // the other positions of the same articles, types and management units
    Filtru(livr1, "CODNIRSTOC", c);
    Filtru(Livr1Initial, "CODNIRSTOC", c, true);
    // TMP_MANEVRA holds position codes again at this point, which this query needs in order to
    // leave out the positions counted above. Without that exclusion their stock would be added
    // twice.
    auto alte = Deschide(c, "SELECT S.CODOBIECT, S.CODIOART, N.GEST, COALESCE(S.REST, 0) FROM <OWNER>.NIRSTOC S JOIN "
                            "<OWNER>.NIR N ON N.CODNIR = S.CODNIR WHERE COALESCE(S.REST, 0) <> 0 AND S.CODNIRSTOC NOT IN "
                            "(SELECT CODUNIC FROM TMP_MANEVRA) AND EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC P JOIN "
                            "<OWNER>.NIR PN ON PN.CODNIR = P.CODNIR WHERE P.CODNIRSTOC IN (SELECT CODUNIC FROM "
                            "TMP_MANEVRA) AND P.CODOBIECT = S.CODOBIECT AND P.CODIOART = S.CODIOART AND PN.GEST = "
                            "N.GEST)");
    // The columns arrive as article, type, management unit, while the key wants the unit second,
    // hence the indexes 0, 2, 1.
    for (; !alte->Eof(); alte->Next())
        if (auto it = grupuri.find({alte->Fields(0)->AsLargeInt(), alte->Fields(2)->AsLargeInt(),
                                    alte->Fields(1)->AsLargeInt()});
            it != grupuri.end())
            it->second.cantNir += alte->Fields(3)->AsFloat();
    for (const auto &[k, gr] : grupuri)
    {
        if (gr.livrat == 0)
            continue;
        // Example: with 20 received, 15 delivered and 7 sold at the register but not yet taken
        // over, 22 exceeds 20 and the user is told. Groups from which nothing is delivered were
        // skipped above.
        if (R7(gr.livrat + gr.emul) > R7(gr.cantNir) && std::fabs(R7(gr.livrat + gr.emul) - R7(gr.cantNir)) > 0.0001)
        {
            const String t = "``Vanzarile nedescarcate de la casa de marcat depasesc stocul existent\r\r" +
                             GetDenObiectEXT(k[0]);
            // Value 3 of the constant refuses the save, while value 2 leaves the decision to the
            // user. The first group over its stock ends the check either way.
            if (kEmul == 3)
            {
                Arata(t);
                return false;
            }
            return Intreaba(t + "\r\rContinui salvarea ?");
        }
    }
    return true;
}

bool TIesiriDB::ValidareStocnegativLaData()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *h = IesTable;
    TDataSet *livr1 = Livr1->Clone();
    PozitiiDocument(livr1, Livr1Initial, c);
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // The server procedure works out the stock as it stood on the document date and leaves it in
    // TMP_NIRSTOC_LA_DATA, which the next query reads on the same connection. It therefore has to
    // run before that query is opened.
    c->ExecuteDirect("BEGIN <PERFORM>PKG_INTRARI.MAKE_NIRSTOC_LA_DATA('" + Zi(data) + "'); END;");
    struct R
    {
        double cant = 0, ini = 0, acum = 0;
        String den;
    };
    std::map<int64_t, R> r;
    auto q = Deschide(c, "SELECT T.CODNIRSTOC, T.CANTNIR, O.DENUMIRE FROM TMP_NIRSTOC_LA_DATA T JOIN <OWNER>.NIRSTOC S "
                         "ON S.CODNIRSTOC = T.CODNIRSTOC JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = S.CODOBIECT");
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsFloat(), 0, 0, q->Fields(2)->AsString()};
    auto preia = [&](TDataSet *t, double R::*camp)
    {
        Pentru(t,
               [&]
               {
                   auto it = r.find(t->Fields(fLIVR1_CodNirStoc)->AsLargeInt());
                   if (it != r.end())
                       it->second.*camp +=
                           R7(t->Fields(fLIVR1_Cant)->AsFloat() * Unu(t->Fields(fLIVR1_Paritate)->AsFloat()));
               });
    };
    // a document moved before its loaded date no longer counts its own earlier deliveries back
    if (DateOf(data) >= DateOf(DataInitiala))
        preia(Livr1Initial, &R::ini);
    preia(livr1, &R::acum);
    for (const auto &[cod, x] : r)
    {
        // Only the change against the loaded document has to be covered by the stock of that day.
        // With 5 in stock, 4 loaded and 10 now, the change is 6 and the save is refused; with 9
        // now it is 5 and passes.
        const double v = R7(R7(x.acum - x.ini)) - R7(x.cant);
        if (v > 0 && std::fabs(v) > 0.0001)
        {
            Arata("Atentie livrare din stoc ulterior la \r\r" + x.den);
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareStocNegativ()
{
    // The lock comes before the totals of other documents are read, so these cannot change between
    // the check and the save.
    BlocheazaPozitiiStoc();
    const double semn = TipDocument() == 15 ? -1 : 1;
    const int64_t cod = IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
    TDataSet *nirstoc = NIRSTOC->Clone(), *livr1 = Livr1->Clone(), *nirser = NIRSER->Clone();
    for (nirstoc->First(); !nirstoc->Eof(); nirstoc->Next())
    {
        const int64_t poz = nirstoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        const int64_t obiect = nirstoc->Fields(fNIRSTOC_CodObiect)->AsLargeInt();
        // Other documents can have delivered only from a position that is already saved, so new
        // ones with a negative code skip the balance and go straight to the serial check.
        if (poz > 0)
        {
            double peDoc = 0;
            Pentru(livr1,
                   [&]
                   {
                       if (livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt() == poz)
                           peDoc += livr1->Fields(fLIVR1_Cant)->AsFloat() * Unu(livr1->Fields(fLIVR1_Paritate)->AsFloat());
                   });
            // What remains of a reception made by this document: the received quantity in the base
            // unit, less deliveries, plus increases, less what this document itself delivers from
            // it. With 10 received, 6 delivered elsewhere and 5 here, -1 remains and the save is
            // refused. For type 15 the last part is added instead.
            const double rest = nirstoc->Fields(fNIRSTOC_CantNir)->AsFloat() *
                                    Unu(nirstoc->Fields(fNIRSTOC_Paritate)->AsFloat()) -
                                GetTotalLivrariDinNirIesInRosu(poz, cod) + GetTotalMaririLaNirIesInRosu(poz, cod) -
                                semn * peDoc;
            if (rest < 0 && std::fabs(rest) > 0.000001)
            {
                Arata("Atentie, Stoc negativ la articolul  ##" + GetDenObiectEXT(obiect) +
                      "  ## Receptia este mai mica decat suma livrarilor.");
                return false;
            }
        }
        // An article tracked by serial must have at least one serial row for its position, also
        // when the position is new. The quantities of the serials are matched in CheckNirStoc.
        if (nirstoc->Fields(fNIRSTOC_TipSerie)->AsInteger() > 0)
        {
            bool are = false;
            Pentru(nirser, [&] { are = are || nirser->Fields(fNIRSER_CodNirStoc)->AsLargeInt() == poz; });
            if (!are)
            {
                Arata("Nu ai selectat seria la articolul  ##" + GetDenObiectEXT(obiect));
                return false;
            }
        }
    }
    return true;
}

// Removes new stock positions that no delivery row uses any more, together with the reception and
// the input records that existed only for them. Saved positions are left alone. The clones serve
// for searching, so the main cursor of NIRSTOC moves only through this loop.
void TIesiriDB::CheckIncoerenteIesiriInRosu()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *livr1 = Livr1->Clone(), *nirstoc = NIRSTOC->Clone();
    auto folosita = [&](int64_t poz)
    {
        for (livr1->First(); !livr1->Eof(); livr1->Next())
            if (livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt() == poz)
                return true;
        return false;
    };
    // a reception or input line another position of the document still refers to stays
    auto altaPozitie = [&](int32_t Camp, int64_t Cod)
    {
        for (nirstoc->First(); !nirstoc->Eof(); nirstoc->Next())
            if (nirstoc->Fields(Camp)->AsLargeInt() == Cod)
                return true;
        return false;
    };
    for (NIRSTOC->First(); !NIRSTOC->Eof();)
    {
        const int64_t poz = NIRSTOC->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        // Only codes below 0, those of positions not yet saved, can be removed, and only when no
        // delivery row points at them.
        if (poz >= 0 || folosita(poz))
        {
            NIRSTOC->Next();
            continue;
        }
        // Both codes are read before the Delete, after which the cursor stands on another row.
        const int64_t nir = NIRSTOC->Fields(fNIRSTOC_CodNir)->AsLargeInt();
        const int64_t intr1 = NIRSTOC->Fields(fNIRSTOC_CodIntr1)->AsLargeInt();
        NIRSTOC->Delete();
        int64_t intr = 0;
        // The position has to be gone by now, or altaPozitie would find the very row being removed
        // and the reception would stay. The code of the input document is likewise taken from the
        // reception before it is deleted.
        if (!altaPozitie(fNIRSTOC_CodNir, nir) && NIR->Locate("CODNIR", Variant(static_cast<long long>(nir)), {}))
        {
            intr = NIR->Fields(fNIR_CodIntr)->AsLargeInt();
            NIR->Delete();
        }
        // the input line and input document of the reception live in the session's input working tables
        if (intr1 != 0 && !altaPozitie(fNIRSTOC_CodIntr1, intr1))
            c->ExecuteDirect("DELETE FROM TMP_INTRARI1 WHERE CODINTR1 = " + IntToStr(intr1));
        if (intr != 0)
            c->ExecuteDirect("DELETE FROM TMP_INTRARI WHERE CODINTR = " + IntToStr(intr));
        // The search of the clone and the deletions make the old place unreliable, so the walk
        // starts over. It still ends, because each restart follows the removal of one row.
        NIRSTOC->First();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The document's own stock positions

void TIesiriDB::CheckNirStoc()
{
    // Verifies the stock positions that this document creates: their storage location, their
    // serials, the effect of changed prices and a zero purchase price. It has no return value. A
    // problem that has to stop the save ends in Abort, the others are only shown.
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int64_t kLoc = Kc("MesajLocatii");
    const int32_t tip = TipDocument();
    const int64_t cod = IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
    // Serials already met in this document, kept across all positions, so that a repetition is
    // found before anything reaches the database.
    std::set<String> serii;
    // Open edits are posted before cloning, so that the clones are read with the latest changes of
    // the user.
    if (NIRSTOC->State() == dsEdit || NIRSTOC->State() == dsInsert)
        NIRSTOC->Post();
    if (NIRSER->State() == dsEdit || NIRSER->State() == dsInsert)
        NIRSER->Post();
    TDataSet *nirstoc = NIRSTOC->Clone(), *nirser = NIRSER->Clone(), *nir = NIR->Clone();
    for (nirstoc->First(); !nirstoc->Eof(); nirstoc->Next())
    {
        const int64_t poz = nirstoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        const int64_t obiect = nirstoc->Fields(fNIRSTOC_CodObiect)->AsLargeInt();
        // the storage location of the reception's management unit
        int64_t gest = -1;
        // If the reception is not found, gest stays -1. The query below is then made for that code
        // and normally returns no row, so no location is demanded.
        for (nir->First(); !nir->Eof(); nir->Next())
            if (nir->Fields(fNIR_CodNir)->AsLargeInt() == nirstoc->Fields(fNIRSTOC_CodNir)->AsLargeInt())
            {
                gest = nir->Fields(fNIR_Gest)->AsLargeInt();
                break;
            }
        auto l = Deschide(c, "SELECT L.CODLOCATIE, G.DEN_GEST FROM <OWNER>.NLOCATII L JOIN <OWNER>.NGEST G ON "
                             "L.CODGEST = G.CODGEST WHERE G.CODGEST = " +
                                 IntToStr(gest));
        if (!l->Eof() && nirstoc->Fields(fNIRSTOC_CodLocatie)->AsLargeInt() == 0)
        {
            // MesajLocatii sets how strict the rule is: 3 says nothing, 2 shows the message and
            // stops the save, and other values only show it. The rule concerns management units
            // that have locations when the position names none.
            if (kLoc != 3)
                Arata("Gestiunea " + l->Fields(1)->AsString() +
                      " contine locatii. Selectati una din locatiile acestei gestiuni");
            if (kLoc == 2)
                Abort();
        }
        if (nirstoc->Fields(fNIRSTOC_TipSerie)->AsInteger() > 0)
        {
            double q = 0, q1 = 0, q2 = 0;
            for (nirser->First(); !nirser->Eof(); nirser->Next())
            {
                if (nirser->Fields(fNIRSER_CodNirStoc)->AsLargeInt() != poz)
                    continue;
                const String serie = nirser->Fields(fNIRSER_Serie)->AsString();
                // A serial made of blanks counts as missing and stops the save.
                if (Trim(serie).isEmpty())
                {
                    Arata("Nu ai introdus serie la  ##" + GetDenObiectEXT(obiect));
                    Abort();
                }
                q += nirser->Fields(fNIRSER_CantNir)->AsFloat();
                q1 += nirser->Fields(fNIRSER_CantUM1)->AsFloat();
                q2 += nirser->Fields(fNIRSER_CantUM2)->AsFloat();
                // Uniqueness is checked only when ValidareSerieUnica is set, and not for type 23
                // documents.
                if (tip != 23 && ValidareSerieUnica)
                {
                    // The key joins article and serial, because the same serial text may belong to
                    // two different articles.
                    const String cheie = IntToStr(obiect) + "|" + serie;
                    bool folosita = serii.count(cheie) > 0;
                    if (!folosita)
                    {
                        // Searches the receptions that other output documents created, leaving out
                        // cancelled ones and those of this document. The serial is typed by the
                        // user, so it goes in as a parameter and not as part of the SQL text.
                        TQlvDBSQLTable e(nullptr);
                        e.SetConnection(c);
                        e.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NIRSER R JOIN <OWNER>.NIRSTOC S ON S.CODNIRSTOC = "
                                     "R.CODNIRSTOC JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR JOIN <OWNER>.NSERII X ON "
                                     "X.CODSERIE = R.CODSERIE WHERE S.CODOBIECT = :OBJ AND COALESCE(N.ANULAT, 0) = 0 "
                                     "AND N.CODIES IS NOT NULL AND N.CODIES <> :COD AND X.SERIE = :SERIE");
                        e.ParamByName("OBJ").SetAsLargeInt(obiect);
                        e.ParamByName("COD").SetAsLargeInt(cod);
                        e.ParamByName("SERIE").SetAsString(serie);
                        e.Open();
                        folosita = e.Fields(0)->AsInteger() > 0;
                    }
                    if (folosita)
                    {
                        Arata("Seria " + serie + " a mai fost introdusa in stoc pentru articolul " +
                                  GetDenObiectEXT(obiect),
                              mtInformation);
                        Abort();
                    }
                    serii.insert(cheie);
                }
            }
            const String den = nirstoc->Fields(fNIRSTOC_Denobiect)->AsString();
            // The serials must add up to the position in the base unit. A position of 2 at parity
            // 12 needs serial quantities of 24 in all. Both sides are rounded to six decimals, so
            // sums of fractions do not fail by noise.
            if (QlvRound(nirstoc->Fields(fNIRSTOC_CantNir)->AsFloat() * Unu(nirstoc->Fields(fNIRSTOC_Paritate)->AsFloat()),
                         6) != QlvRound(q, 6))
            {
                Arata("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(" + GetDenObiectEXT(obiect) +
                      ") ");
                Abort();
            }
            // The additional units are compared as they stand, without parity, and only if the
            // position has such a unit. The same holds for UM2 below.
            if (nirstoc->Fields(fNIRSTOC_UM1)->AsLargeInt() != 0 &&
                QlvRound(nirstoc->Fields(fNIRSTOC_CantUM1)->AsFloat(), 6) != QlvRound(q1, 6))
            {
                Arata("Neconcordanta intre cantitate in UM1 de pe Nir si descrierea pe serii  ##( " + den + " )");
                Abort();
            }
            if (nirstoc->Fields(fNIRSTOC_UM2)->AsLargeInt() != 0 &&
                QlvRound(nirstoc->Fields(fNIRSTOC_CantUM2)->AsFloat(), 6) != QlvRound(q2, 6))
            {
                Arata("Neconcordanta intre cantitate in UM2 de pe Nir si descrierea pe serii  ##( " + den + " )");
                Abort();
            }
        }
        // a changed price of a position already delivered from asks, or refuses, by itself
        TStringList *pmp = PMPObj.release(), *pmpIni = PMPObjInitial.release();
        try
        {
            CheckAfectareJurnal_NS(WizRunning, pmp, pmpIni, nirstoc, fNIRSTOC_Pret, fNIRSTOC_PretInitial,
                                              fNIRSTOC_Adaos, fNIRSTOC_AdaosInitial, fNIRSTOC_CodIoArt,
                                              fNIRSTOC_CodIoArtInitial, tip, cod);
        }
        catch (...)
        {
            PMPObj.reset(pmp);
            PMPObjInitial.reset(pmpIni);
            throw;
        }
        PMPObj.reset(pmp);
        PMPObjInitial.reset(pmpIni);
        // PretAchizZero at 1 warns about a purchase price of zero, at 3 it warns and stops the
        // save. With other values a zero price passes without a message.
        const int64_t zero = Kc("PretAchizZero");
        if ((zero == 1 || zero == 3) && nirstoc->Fields(fNIRSTOC_Pret)->AsFloat() == 0)
        {
            Arata("Pret de achizitie zero la " + GetDenObiectEXT(obiect), mtWarning);
            if (zero == 3)
                Abort();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Links, obligations, payment modes, rate

bool TIesiriDB::CheckIesLink()
{
    TDataSet *h = IesTable;
    // A live type 26 document has to settle at least one delivery note line. Other documents may
    // have no links at all, and then there are no dates to compare.
    if (TipDocument() == 26 && OperatViu(h) && IesLink->IsEmpty())
    {
        Arata("Trebuie sa selectezi macar o linie de pe un aviz !");
        return false;
    }
    if (IesLink->IsEmpty())
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // the dates of the linked delivery notes and orders as saved
    std::map<int64_t, TDateTime> avize, comenzi;
    Filtru(IesLink, "CODLINIEAVIZ", c, false, [](int64_t v) { return v != 0; });
    for (auto q = Deschide(c, "SELECT A1.CODIES1, A.DATADOC FROM <OWNER>.IESIRI1 A1 JOIN <OWNER>.IESIRI A ON A.CODIES "
                              "= A1.CODIES WHERE A1.CODIES1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
         !q->Eof(); q->Next())
        avize[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsDateTime();
    // The dates of the delivery notes are already in their map here, so TMP_MANEVRA can be filled
    // with order lines. If both filters ran before the first query, it would look for the wrong
    // codes.
    Filtru(IesLink, "CODLINIECOMANDA", c, false, [](int64_t v) { return v != 0; });
    for (auto q = Deschide(c, "SELECT C1.CODCOMANDA1, C.DATADOC FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON "
                              "C.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
         !q->Eof(); q->Next())
        comenzi[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsDateTime();
    const TDateTime data = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    // A constant other than 0 allows the document to be dated before the delivery notes it
    // settles. It has no effect on the orders.
    const bool defazaj = Kc("DefazajAvizOut") != 0;
    for (IesLink->First(); !IesLink->Eof(); IesLink->Next())
    {
        bool gresit = false;
        if (auto a = avize.find(CodDin(IesLink, "CODLINIEAVIZ")); a != avize.end())
            gresit = a->second > data && !defazaj;
        // the orders it settles bind the date whatever the delivery notes allow
        if (auto o = comenzi.find(CodDin(IesLink, "CODLINIECOMANDA")); !gresit && o != comenzi.end())
            gresit = DateOf(o->second) > DateOf(data);
        if (gresit)
        {
            Arata("Data facturii nu poate fi mai mica decat data comenzilor stinse !");
            return false;
        }
    }
    return true;
}

bool TIesiriDB::CheckDepasirIncasari_ValDoc()
{
    double suma = 0;
    Pentru(ObligPIF, [&] { suma += ValDin(ObligPIF, "VALOARE"); });
    // The invoices collected may add up to less than the document, but not to more. The 0.001
    // absorbs rounding in the sum.
    if (suma - IesTable->Fields(fIESIRI_Valdoc)->AsFloat() > 0.001)
    {
        Arata("Valoare incasarilor de facturi nu poate fi mai mare decat valoarea monetarului");
        return false;
    }
    return true;
}

// Checks that the payment modes cover the document exactly. Rows left empty are dropped along the
// way, so a successful check can still change the table.
bool TIesiriDB::ModuriPlataValide()
{
    if (ModPlata->State() == dsEdit || ModPlata->State() == dsInsert)
        ModPlata->Post();
    const double val = IesTable->Fields(fIESIRI_Valdoc)->AsFloat();
    auto semn = [](double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    // The amount is kept in VALOARE or, where the table has no such column, in SUMA.
    const char *campValoare = ModPlata->FindField("VALOARE") ? "VALOARE" : "SUMA";
    double suma = 0;
    for (ModPlata->First(); !ModPlata->Eof();)
    {
        const double v = ValDin(ModPlata, campValoare);
        const String nume = ModPlata->FindField("DENMODPLATA") ? ModPlata->FieldByName("DENMODPLATA")->AsString()
                                                                : String();
        // A row without an amount is deleted if it has no name either, and is kept if it has one.
        // The Next is left out after the Delete because the following row is already current.
        if (v == 0)
        {
            if (Trim(nume).isEmpty())
                ModPlata->Delete();
            else
                ModPlata->Next();
            continue;
        }
        if (CodDin(ModPlata, "CODBANKCONT") == 0)
        {
            Arata("Nu ai ales CASA la mod plata " + nume);
            return false;
        }
        // Each amount must have the sign of the document, so negative amounts are accepted on a
        // negative document. If the document value is 0, any amount other than 0 is refused.
        if (semn(v) != semn(val))
        {
            Arata("Nu sunt admise valori negative la moduri plata !", mtWarning);
            return false;
        }
        suma += v;
        ModPlata->Next();
    }
    // Compared at two decimals: 33.33 + 33.33 + 33.34 matches 100 even if the sum of the doubles
    // is slightly off.
    if (QlvRound(suma, 2) == QlvRound(val, 2))
        return true;
    Arata("Suma modurilor de plata difera de valoarea documentului !");
    return false;
}

// Here true means that a mismatch was found and already reported, the reverse of the Validare
// methods. It looks at the custody positions the document delivers from and requires their
// supplier to be the partner on the document.
bool TIesiriDB::IncoerentaFurnCustodie()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(Livr1->Clone(), "CODNIRSTOC", c);
    auto q = Deschide(c, "SELECT DISTINCT S.FURN FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR JOIN "
                         "TMP_IOART_LUNA I ON I.CODIOART = S.CODIOART WHERE S.CODNIRSTOC IN (SELECT CODUNIC FROM "
                         "TMP_MANEVRA) AND N.TIPNIR = 2 AND COALESCE(I.CUSTODIE, 0) = 1");
    for (; !q->Eof(); q->Next())
        if (q->Fields(0)->AsLargeInt() != IesTable->Fields(fIESIRI_Partener)->AsLargeInt())
        {
            Mesaj("La iesiri pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz", mtError,
                  {mbOK}, mbOK);
            return true;
        }
    return false;
}

// Goes through the obligations as loaded, not the current ones, because settlements by other
// documents can refer only to obligations that were saved. The first one with a settlement ends
// the search.
bool TIesiriDB::DocumentDejaStins()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    for (OBLIGPIFINITIAL->First(); !OBLIGPIFINITIAL->Eof(); OBLIGPIFINITIAL->Next())
        if (Obligatie_Stinsa(CodDin(OBLIGPIFINITIAL, "CODOBLIGPIF"), c) > 0)
            return true;
    return false;
}

void TIesiriDB::CheckFlagMifix()
{
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        if (Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            continue;
        // The mark comes from the first entry kept for the line in MifixPeLinie. A line without
        // entries, or with text that is no number, gets 0.
        auto it = MifixPeLinie.find(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        int64_t flag = 0;
        if (it != MifixPeLinie.end() && !it->second.empty())
            flag = StrToInt64Def(it->second.front(), 0);
        // A line is opened for editing only if its mark really changes, so the others are not
        // turned into modified rows.
        if (Iesiri1->Fields(fIESIRI1_Mifix)->AsLargeInt() != flag)
        {
            Iesiri1->Edit();
            Iesiri1->Fields(fIESIRI1_Mifix)->SetAsLargeInt(flag);
            Iesiri1->Post();
        }
    }
}

bool TIesiriDB::AvertizareBlocat()
{
    // While WizRunning is set the answer is yes without a question, so an unattended run does not
    // stop at a dialog.
    if (WizRunning)
        return true;
    return Intreaba("Atentie, un document blocat nu va mai putea fi ulterior modificat sau sters . ##Continui "
                    "salvarea ?");
}

bool TIesiriDB::CheckModificareCurs()
{
    TDataSet *h = IesTable;
    // The rule concerns an existing document that was changed and already has an invoice. New
    // documents, and those not yet invoiced, may take any rate or currency.
    if (IesTable->NetState() != dsNetEdit ||
        !AmFacturaLaAvizIesire(h->Fields(fIESIRI_Codies)->AsLargeInt(),
                               dynamic_cast<TQlvSQLConnection *>(SQLConnection())))
        return true;
    // Curs_In and Moneda_In are compared without a tolerance, so any change of the rate is
    // refused.
    if (h->Fields(fIESIRI_Curs)->AsFloat() != Curs_In || h->Fields(fIESIRI_Moneda)->AsInteger() != Moneda_In)
    {
        Arata("Avizul a fost deja facturat. Nu-i poti modifica cursul sau moneda");
        return false;
    }
    return true;
}

bool TIesiriDB::ValidareStingeriDinRestNegativ()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(Stingere->Clone(), "CODSTINSPIF", c);
    const String user = IntToStr(c->VS.g_UserID);
    struct R
    {
        // For both value and VAT three figures are kept: the saved total, the part of this
        // document as loaded and its part now. The amount locked by other users exists for the
        // value only.
        double valoare = 0, tva = 0, totalStins = 0, totalTva = 0, blocat = 0, stinsIni = 0, stinsAcum = 0,
               tvaIni = 0, tvaAcum = 0;
        int64_t semnificatie = 0;
    };
    std::map<int64_t, R> r;
    auto q = Deschide(c, "SELECT O.CODOBLIGPIF, O.VALOARE, O.SEMNIFICATIE, COALESCE(G.TVA, 0), " +
                             SQL_GET("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", "O.CODOBLIGPIF") + ", " +
                             SQL_GET("PKG_TREZOR.TOTAL_STINS_TVA", "O.CODOBLIGPIF") +
                             ", (SELECT COALESCE(SUM(K.VALOARE), 0) FROM <OWNER>.OBLIGPIFLOCK K WHERE K.CODOBLIGPIF = "
                             "O.CODOBLIGPIF AND K.USERID <> " +
                             user +
                             ") FROM <OWNER>.OBLIGPIF O LEFT JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL WHERE "
                             "O.CODOBLIGPIF IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    for (; !q->Eof(); q->Next())
    {
        R x;
        x.valoare = q->Fields(1)->AsFloat();
        x.semnificatie = q->Fields(2)->AsLargeInt();
        x.tva = q->Fields(3)->AsFloat();
        x.totalStins = q->Fields(4)->AsFloat();
        x.totalTva = q->Fields(5)->AsFloat();
        x.blocat = q->Fields(6)->AsFloat();
        r[q->Fields(0)->AsLargeInt()] = x;
    }
    // Adds up what the document settles on each obligation. The VAT is not on the settlement row
    // itself but on the settling obligation, which is looked up in the table given as o. The
    // loaded settlements therefore need the loaded obligations, and the current ones the current
    // obligations.
    auto preia = [&](TDataSet *s, TDataSet *o, double R::*stins, double R::*tva)
    {
        for (s->First(); !s->Eof(); s->Next())
        {
            auto it = r.find(CodDin(s, "CODSTINSPIF"));
            if (it == r.end())
                continue;
            it->second.*stins += R7(ValDin(s, "VALOARE"));
            if (o->Locate("CODOBLIGPIF", Variant(static_cast<long long>(CodDin(s, "CODSTINGATORPIF"))), {}))
                it->second.*tva += R7(ValDin(o, "TVA"));
        }
    };
    preia(StingereInitial, OBLIGPIFINITIAL, &R::stinsIni, &R::tvaIni);
    preia(Stingere->Clone(), ObligPIF->Clone(), &R::stinsAcum, &R::tvaAcum);
    for (const auto &[cod, x] : r)
    {
        // The loaded part is replaced by the present one. With 70 settled in all, of which 20 came
        // from this document, and 60 now, the result is 110; on an obligation of 100 the save is
        // refused.
        const double stins = R7(x.totalStins - x.stinsIni + x.stinsAcum + x.blocat);
        const double tva = R7(x.totalTva - x.tvaIni + x.tvaAcum);
        if (stins > 0 && stins > std::fabs(x.valoare))
        {
            Arata("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul  #" +
                  GetInfoDocObligStins(cod));
            return false;
        }
        // Obligations of this meaning are held to the value rule above but not to the two VAT
        // rules below.
        if (x.semnificatie == 1303)
            continue;
        if (std::fabs(tva) > std::fabs(x.tva))
        {
            Arata("Atentie ! Valoarea TVA-ului stins depaseste valoare TVA-ului initial de pe documentul  # " +
                  GetInfoDocObligStins(cod));
            return false;
        }
        // An obligation settled in full must have its VAT settled in full as well. For a value of
        // 119 with VAT 19, settling 119 with only 10 of VAT is refused, since no value would be
        // left to carry the other 9.
        if (std::fabs(stins) == std::fabs(x.valoare) && std::fabs(tva) < std::fabs(x.tva))
        {
            Arata("Atentie ! Obligatia de plata/incasare a fost stinsa integral insa TVA-ul a ramas nestins  #" +
                  GetInfoDocObligStins(cod));
            return false;
        }
    }
    return true;
}

// True means that the sign was changed on an obligation already settled in part, and the caller
// has to refuse the save. Changing the amount while keeping the sign is not objected to here.
bool TIesiriDB::SchimbareSemnObligatiiStinse()
{
    for (OBLIGPIFINITIAL->First(); !OBLIGPIFINITIAL->Eof(); OBLIGPIFINITIAL->Next())
    {
        const double v = ValDin(OBLIGPIFINITIAL, "VALOARE");
        // A remainder equal to the full value means that nothing was settled yet, so the sign may
        // still change.
        if (ValDin(OBLIGPIFINITIAL, "REST") == v)
            continue;
        if (ObligPIF->Locate("CODOBLIGPIF", Variant(static_cast<long long>(CodDin(OBLIGPIFINITIAL, "CODOBLIGPIF"))),
                             {}) &&
            ValDin(ObligPIF, "VALOARE") * v < 0)
        {
            Arata("La obligatiile de plata/incasare deja stinse nu poti schimba semnul");
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Orders, promises, cash register

bool TIesiriDB::ValidarePromise()
{
    // Warns when the document takes goods promised to other orders. For each article it compares
    // the quantity beyond the document's own orders, the open promises and the stock left after
    // the save. It always answers true, so the warning does not prevent saving.
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    struct R
    {
        String den;
        double cant = 0, rest = 0, promise = 0, stoc = 0;
    };
    std::map<int64_t, R> r;
    std::vector<int64_t> ordine;
    // Creates the entry of an article at first use and remembers the order of appearance, so the
    // questions follow the lines of the document and not the codes.
    auto rand = [&](int64_t o) -> R &
    {
        if (!r.count(o))
            ordine.push_back(o);
        return r[o];
    };
    TDataSet *linii = Iesiri1->Clone();
    for (linii->First(); !linii->Eof(); linii->Next())
    {
        if (linii->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            continue;
        R &x = rand(linii->Fields(fIESIRI1_Codobiect)->AsLargeInt());
        if (x.den.isEmpty())
            x.den = linii->Fields(fIESIRI1_Denobiect)->AsString();
        const double cant = linii->Fields(fIESIRI1_Cant)->AsFloat();
        x.cant += cant;
        // The stock starts below zero by what the document delivers. Adding the loaded quantities
        // and the saved remainder later gives the stock as it will be after the save.
        x.stoc -= cant;
        if (IesLink->Locate("CODIES1", Variant(static_cast<long long>(linii->Fields(fIESIRI1_Codies1)->AsLargeInt())),
                            {}))
            x.rest += Numar(c, "SELECT COALESCE(RESTACCEPTAT, 0) FROM <OWNER>.COMANDA1 WHERE CODCOMANDA1 = " +
                                   IntToStr(CodDin(IesLink, "CODLINIECOMANDA")));
    }
    if (r.empty())
        return true;
    for (Iesiri1_Initial->First(); !Iesiri1_Initial->Eof(); Iesiri1_Initial->Next())
    {
        auto it = r.find(Iesiri1_Initial->Fields(fIESIRI1_Codobiect)->AsLargeInt());
        if (it == r.end())
            continue;
        const double cant = Iesiri1_Initial->Fields(fIESIRI1_Cant)->AsFloat();
        it->second.stoc += cant;
        // The saved remainder of an order line is already reduced by this document as loaded. The
        // loaded quantity is therefore added back when that line was tied to an order.
        if (IesLinkInitial->Locate(
                "CODIES1", Variant(static_cast<long long>(Iesiri1_Initial->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}) &&
            CodDin(IesLinkInitial, "CODLINIECOMANDA") != 0)
            it->second.rest += cant;
    }
    // The order lines go into a second working table, because the promise query needs them
    // together with the article codes in TMP_MANEVRA.
    CurataTabla("TMP_MANEVRA_LINIICOMENZI", c);
    String comenzi, obiecte;
    Pentru(IesLink,
           [&]
           {
               if (CodDin(IesLink, "CODLINIECOMANDA") != 0)
                   comenzi += (comenzi.isEmpty() ? "" : ",") + IntToStr(CodDin(IesLink, "CODLINIECOMANDA"));
           });
    if (!comenzi.isEmpty())
        c->ExecuteDirect("INSERT INTO TMP_MANEVRA_LINIICOMENZI (CODCOMANDA1) SELECT unnest('{" + comenzi +
                         "}'::numeric[])");
    Filtru(linii, "CODOBIECT", c);
    const int64_t sub = c->VS.g_Subunitate;
    // Promises are the accepted remainders on open type 18 orders, without the order lines this
    // document settles itself. From subunit 2 upwards only orders of the same subunit count.
    auto p = Deschide(c, "SELECT C1.CODOBIECT, SUM(COALESCE(C1.RESTACCEPTAT, 0)) FROM <OWNER>.COMANDA1 C1 JOIN "
                         "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE C.TIPDOC = 18 AND COALESCE(C.INCHISA, "
                         "0) = 0 AND C.OPERAT = 1" +
                             (sub >= 2 ? String(" AND C.SUBUNITATEA = " + IntToStr(sub)) : String()) +
                             " AND C1.CODCOMANDA1 NOT IN (SELECT CODCOMANDA1 FROM TMP_MANEVRA_LINIICOMENZI) AND "
                             "C1.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY C1.CODOBIECT");
    for (; !p->Eof(); p->Next())
        if (auto it = r.find(p->Fields(0)->AsLargeInt()); it != r.end())
            it->second.promise += p->Fields(1)->AsFloat();
    auto s = Deschide(c, "SELECT S.CODOBIECT, SUM(COALESCE(S.REST, 0)) FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON "
                         "N.CODNIR = S.CODNIR JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST WHERE N.OPERAT = 1 AND "
                         "G.CODSUBUNIT = " +
                             IntToStr(sub) +
                             " AND S.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY S.CODOBIECT");
    for (; !s->Eof(); s->Next())
        if (auto it = r.find(s->Fields(0)->AsLargeInt()); it != r.end())
            it->second.stoc += s->Fields(1)->AsFloat();
    for (int64_t o : ordine)
    {
        const R &x = r[o];
        // Example: the document delivers 10, of which 4 are covered by its order, others are
        // promised 8 and 5 stay in stock. As 6 units go beyond the order and 8 exceeds 5, the user
        // is offered the details.
        if (x.cant - x.rest > 0 && x.promise > 0 && x.promise > x.stoc &&
            Mesaj("Ai depasit cantitatea promisa pentru alte comenzi la articolul ##" + x.den +
                      "\r\rAfisez detalii privind aceste cantitati ?",
                  mtWarning, mbYesNo, mbYes) == mrYes)
            DoShowInfoComenzi(o, Date(), false, tPromise);
    }
    return true;
}

bool TIesiriDB::GestLivrDepeComanda()
{
    TDataSet *tot = LivrTot->Clone();
    for (tot->First(); !tot->Eof(); tot->Next())
    {
        const int64_t linie = tot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
        // The rule concerns lines that are tied through IesLink and still exist; the other
        // deliveries may come from any management unit. Both lookups also place the cursors that
        // the following lines read.
        if (!IesLink->Locate("CODIES1", Variant(static_cast<long long>(linie)), {}) ||
            !Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(linie)), {}))
            continue;
        const int64_t fixata = CodDin(Iesiri1, "CODGESTCMD");
        // An order that fixes no management unit leaves 0 on the line and allows any.
        if (fixata != 0 && fixata != tot->Fields(fLIVRTOT_Gest)->AsLargeInt())
        {
            Arata("Gestiunea de livrare difera de cea fixata pe comanda ## " +
                  Iesiri1->Fields(fIESIRI1_Denobiect)->AsString() + " ## " + GetDenGest(fixata));
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareComenziStinseMaiMult()
{
    TDataSet *h = IesTable;
    if (h->Fields(fIESIRI_Operat)->AsInteger() == 0 || h->Fields(fIESIRI_Anulat)->AsInteger() == 1)
        return true;
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    Filtru(IesLink, "CODLINIECOMANDA", c, false, [](int64_t v) { return v != 0; });
    struct R
    {
        bool transp;
        double acceptat, stins;
    };
    std::map<int64_t, R> r;
    // Reads the accepted quantity of each linked order line and what all live documents settle on
    // it, this document's saved state included. That share is exchanged for the present one below.
    auto q = Deschide(c, "SELECT C1.CODCOMANDA1, CASE WHEN I1.CODOBIECT IN (" + ArtTaxTransp() +
                             ") THEN 1 ELSE 0 END, COALESCE(C1.CANTACCEPTAT, 0), SUM(L.CANT) FROM <OWNER>.IESLINK L JOIN "
                             "<OWNER>.IESIRI1 I1 ON I1.CODIES1 = L.CODIES1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES "
                             "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L.CODLINIECOMANDA WHERE I.OPERAT = 1 AND "
                             "COALESCE(I.ANULAT, 0) = 0 AND L.CODLINIECOMANDA IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                             "GROUP BY C1.CODCOMANDA1, C1.CANTACCEPTAT, I1.CODOBIECT");
    for (; !q->Eof(); q->Next())
        if (!r.count(q->Fields(0)->AsLargeInt()))
            r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsInteger() == 1, q->Fields(2)->AsFloat(),
                                             q->Fields(3)->AsFloat()};
    auto preia = [&](TDataSet *t, double semn)
    {
        Pentru(t,
               [&]
               {
                   if (auto it = r.find(CodDin(t, "CODLINIECOMANDA")); it != r.end())
                       it->second.stins += semn * ValDin(t, "CANT");
               });
    };
    // Example: 9 settled in the database, of which 4 from this document as loaded, and 6 now give
    // 9 - 4 + 6 = 11. Against 10 accepted the save is refused.
    preia(IesLinkInitial, -1);
    preia(IesLink, 1);
    for (const auto &[cod, x] : r)
    {
        // Transport taxes on parcel documents are left out here; ValidareStingeriCmd weighs them
        // by value.
        if (x.transp && FromColete)
            continue;
        // The tiny addition to the tolerance keeps a difference of exactly 0.001 acceptable,
        // although the subtraction of doubles may make it slightly larger.
        if (x.stins > x.acceptat && x.stins - x.acceptat > 0.001 + 1e-9)
        {
            Arata("Stingere comenzi : documentul stinge cantitati mai mari decat cele comandate !");
            return false;
        }
    }
    return true;
}

bool TIesiriDB::ValidareAgentBonPeFactura()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const bool nou = IesTable->NetState() == dsNetInsert;
    // A new document made from a register receipt is not yet recorded on that receipt, so the
    // receipt is found by its own code. In the other cases it is found by the code of the
    // document.
    const String unde = FromEmulare && CodEmulare >= 1 && nou
                            ? "CODEMULARE = " + IntToStr(CodEmulare)
                            : "CODIES = " + IntToStr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    const double agent = Numar(c, "SELECT COALESCE(CODAGENT, 0) FROM <OWNER>.EMULARE WHERE " + unde);
    // A receipt without an agent, or no receipt at all, gives 0 and leaves the agent free.
    if (agent >= 1 && int64_t(agent) != IesTable->Fields(fIESIRI_Agent)->AsLargeInt())
    {
        Arata("Nu poti modifica agentul provenit de pe bonul de la casa de marcat !");
        return false;
    }
    return true;
}

bool TIesiriDB::AllItemsDecl394()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    CurataTabla("TMP_MANEVRA", c);
    int n = 0;
    String coduri;
    for (Iesiri1->Last(); !Iesiri1->Bof(); Iesiri1->Prior())
    {
        const String k = Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString();
        if (k == "=" || k == "S" || k == "V")
        {
            coduri += (coduri.isEmpty() ? "" : ",") + IntToStr(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt());
            // Repeated articles are counted again and inserted again, so both sides of the final
            // comparison include them. Article 5 on two lines and article 7 on one give n = 3 and
            // three rows. Removing duplicates on one side only would break the equality.
            ++n;
        }
    }
    if (n == 0)
        return true;
    c->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) SELECT unnest('{" + coduri + "}'::numeric[])");
    // The answer is true only when each inserted row finds its article and that article has a code
    // in CODD394 that is not blank.
    return Numar(c, "SELECT COUNT(*) FROM TMP_MANEVRA M JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = M.CODUNIC WHERE "
                    "TRIM(COALESCE(O.CODD394, '')) <> ''") == n;
}

void TIesiriDB::VerificaModificariConsum()
{
    // Marks the production materials affected by the document for the working month: all those
    // linked now, and those that were linked when it was loaded but no longer are. Without the
    // second pass the material of a removed link would keep its old figures.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    std::set<std::pair<int64_t, int64_t>> curente;
    Pentru(IesProdLink,
           [&]
           {
               curente.insert({CodDin(IesProdLink, "CODIES1"), CodDin(IesProdLink, "CODCMDPRODMAT")});
               ::SetDirtyProdNet1(CodDin(IesProdLink, "CODCMDPRODMAT"), lucru.An, lucru.Luna);
           });
    Pentru(IesProdLinkInitial,
           [&]
           {
               if (!curente.count({CodDin(IesProdLinkInitial, "CODIES1"), CodDin(IesProdLinkInitial, "CODCMDPRODMAT")}))
                   ::SetDirtyProdNet1(CodDin(IesProdLinkInitial, "CODCMDPRODMAT"), lucru.An, lucru.Luna);
           });
}

// ---------------------------------------------------------------------------------------------------------------
// Quantities, cost centres, contracts

bool TIesiriDB::CheckCantFractionar()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    struct G
    {
        int64_t obiect, um;
        double cant, paritate;
    };
    std::vector<G> grupuri;
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        if (Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            continue;
        const int64_t o = Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt(), u = Iesiri1->Fields(fIESIRI1_Umsec)->AsLargeInt();
        // Lines with the same article and unit are added together, because the total has to divide
        // into whole storage units and not each line by itself. The parity is taken from the first
        // line of the group.
        auto it = std::find_if(grupuri.begin(), grupuri.end(), [&](const G &g) { return g.obiect == o && g.um == u; });
        if (it == grupuri.end())
            grupuri.push_back({o, u, Iesiri1->Fields(fIESIRI1_Cant)->AsFloat(),
                               Unu(Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat())});
        else
            it->cant += Iesiri1->Fields(fIESIRI1_Cant)->AsFloat();
    }
    for (const G &g : grupuri)
    {
        auto q = Deschide(c, "SELECT U.DEN_UM1, COALESCE(U.PARITATE, 0), O.DENUMIRE, L.DEN_UM1, A.UMSEC FROM "
                             "<OWNER>.NARTAMB A JOIN <OWNER>.NUM1 U ON U.CODUM1 = A.UMSEC JOIN <OWNER>.NARTOBJ O ON "
                             "O.CODOBIECT = A.CODOBIECT LEFT JOIN <OWNER>.NUM1 L ON L.CODUM1 = " +
                                 IntToStr(g.um) + " WHERE A.CODOBIECT = " + IntToStr(g.obiect));
        bool bun = true;
        for (; !q->Eof(); q->Next())
        {
            // The unit of the line itself needs no conversion, and a unit without a parity cannot
            // be divided by.
            if (q->Fields(4)->AsLargeInt() == g.um || q->Fields(1)->AsFloat() == 0)
                continue;
            // The quantity is converted to the storage unit through the base unit. For 30 pieces
            // and a box of 12 the result is 2.5 and the user is warned; 24 pieces give 2 and pass.
            const double v = QlvRound(g.cant * g.paritate / q->Fields(1)->AsFloat(), 2);
            if (v - std::trunc(v) > 0.01)
            {
                Arata("Atentie, cantitatea facturata nu se imparte exact la UM de depozitare ## " +
                          q->Fields(2)->AsString() + " ##" + FormatFloat("0.####", g.cant) + " " +
                          q->Fields(3)->AsString() + " = " + FormatFloat("0.####", v) + " " + q->Fields(0)->AsString(),
                      mtWarning);
                bun = false;
            }
        }
        // All storage units of a group are reported before the check stops; the groups after it
        // are not examined.
        if (!bun)
            return false;
    }
    return true;
}

void TIesiriDB::CheckCC()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *livr1 = Livr1->Clone();
    for (livr1->First(); !livr1->Eof(); livr1->Next())
    {
        if (!Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(livr1->Fields(fLIVR1_CodIes1)->AsLargeInt())), {}))
            continue;
        // A stock position comes from an input line or from a transfer line, and the cost centre
        // is taken from the first of the two that has one, otherwise it is 0.
        const double centru = Numar(c, "SELECT COALESCE(I1.CODCENTRU, T1.CODCENTRU, 0) FROM <OWNER>.NIRSTOC S LEFT JOIN "
                                       "<OWNER>.INTRARI1 I1 ON I1.CODINTR1 = S.CODINTR1 LEFT JOIN <OWNER>.TRANSF1 T1 ON "
                                       "T1.CODTRANSF1 = S.CODTRANSF1 WHERE S.CODNIRSTOC = " +
                                           IntToStr(livr1->Fields(fLIVR1_CodNirStoc)->AsLargeInt()));
        if (int64_t(centru) != Iesiri1->Fields(fIESIRI1_Codcentru)->AsLargeInt())
        {
            // One message is enough for the whole document, and it does not stop the save.
            Arata("Exista centre de cost pe document ##care difera de##centrul de cost din livrare !", mtWarning);
            return;
        }
    }
}

bool TIesiriDB::CheckDepasireCantContract(bool Optim)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int64_t contract = IesTable->Fields(fIESIRI_Codcontract)->AsLargeInt();
    if (contract != 0)
    {
        std::map<int64_t, int64_t> linii;
        auto q = Deschide(c, "SELECT CODOBIECT, CODCONTRACT1 FROM <OWNER>.CONTRACT1 WHERE CODCONTRACT = " +
                                 IntToStr(contract) + " ORDER BY CODOBIECT, CODCONTRACT1");
        // emplace keeps the first entry for an article. With the rows sorted, an article that
        // occurs on several contract lines gets the one with the smallest code.
        for (; !q->Eof(); q->Next())
            linii.emplace(q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt());
        for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
        {
            const String k = Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString();
            auto it = linii.find(Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt());
            // Only lines of kind "=" and "S" without a contract line receive one. A choice made
            // earlier is not overwritten.
            if ((k == "=" || k == "S") && Iesiri1->Fields(fIESIRI1_Codcontract1)->AsLargeInt() == 0 && it != linii.end())
            {
                Iesiri1->Edit();
                Iesiri1->Fields(fIESIRI1_Codcontract1)->SetAsLargeInt(it->second);
                Iesiri1->Post();
            }
        }
    }
    // The clone and the filter come after the codes have been filled in, so the lines just tied to
    // the contract are counted too.
    TDataSet *linii = Iesiri1->Clone();
    Filtru(linii, "CODCONTRACT1", c, false, [](int64_t v) { return v > 0; });
    struct R
    {
        String den;
        double limita, preluat;
    };
    std::map<int64_t, R> r;
    // The limit is the optimal or the contracted quantity, depending on Optim. Against it stand
    // the open remainders of orders on the same contract line plus the quantities of live
    // documents of types 19, 20 and 21.
    auto q = Deschide(c, String("SELECT C1.CODCONTRACT1, O.DENUMIRE, COALESCE(C1.") + (Optim ? "CANTOPTIM" : "CANT") +
                             ", 0), (SELECT COALESCE(SUM(K.RESTACCEPTAT), 0) FROM <OWNER>.COMANDA1 K WHERE "
                             "K.CODCONTRACT1 = C1.CODCONTRACT1 AND K.RESTACCEPTAT > 0) + (SELECT COALESCE(SUM(I1.CANT), "
                             "0) FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES WHERE "
                             "I1.CODCONTRACT1 = C1.CODCONTRACT1 AND I.OPERAT = 1 AND COALESCE(I.ANULAT, 0) = 0 AND "
                             "I.TIPDOC IN (19, 20, 21)) FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT "
                             "= C1.CODOBIECT WHERE C1.CODCONTRACT1 IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = {q->Fields(1)->AsString(), q->Fields(2)->AsFloat(), q->Fields(3)->AsFloat()};
    if (r.empty())
        return true;
    auto preia = [&](TDataSet *t, double semn, bool curent)
    {
        for (t->First(); !t->Eof(); t->Next())
        {
            auto it = r.find(t->Fields(fIESIRI1_Codcontract1)->AsLargeInt());
            if (it == r.end())
                continue;
            double q = t->Fields(fIESIRI1_Cant)->AsFloat() * Unu(t->Fields(fIESIRI1_Paritate)->AsFloat());
            const int64_t linie = t->Fields(fIESIRI1_Codies1)->AsLargeInt();
            // what the order already counts is not counted twice
            if (curent && linie < 0 && IesLink->Locate("CODIES1", Variant(static_cast<long long>(linie)), {}))
            {
                const double rest = Numar(c, "SELECT COALESCE(RESTACCEPTAT, 0) FROM <OWNER>.COMANDA1 WHERE "
                                             "CODCOMANDA1 = " +
                                                 IntToStr(CodDin(IesLink, "CODLINIECOMANDA")));
                // Only the part beyond the open remainder of the order is new to the contract. For
                // a line of 10 on an order with 6 open, 4 are added; if the order still has 10 or
                // more open, nothing is.
                q = rest < q ? q - rest : 0;
            }
            it->second.preluat += semn * q;
        }
    };
    // The loaded quantities come off before the present ones are added, since the saved total
    // already includes them.
    preia(Iesiri1_Initial, -1, false);
    preia(linii, 1, true);
    const int64_t k = Optim ? Kc("ValidCantOptimCtrC") : Kc("ValidCantCtrC");
    for (const auto &[cod, x] : r)
        if (x.preluat - x.limita > 0.001)
        {
            Arata("``Depasire cantitate contractata la articolul \r\r" + x.den, mtWarning);
            // Value 2 of the constant refuses in both modes, and value 5 refuses in the optimal
            // mode. With other values each exceeded line is shown and the save goes on.
            if (k == 2 || (Optim && k == 5))
                return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Prices and markups

bool TIesiriDB::CheckPreturiZero()
{
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        const String k = Iesiri1->Fields(fIESIRI1_Tiplinie)->AsString();
        // Only lines of kind "=" and "S" need a price. The first one at zero ends the check, and
        // the constant PretZeroIes decides whether the save may go on, which it does at value 1.
        if ((k == "=" || k == "S") && Iesiri1->Fields(fIESIRI1_Pu)->AsFloat() == 0)
        {
            Arata("Pret zero !", mtWarning);
            return Kc("PretZeroIes") == 1;
        }
    }
    return true;
}

bool TIesiriDB::CheckAdaosMinDoc()
{
    TDataSet *h = IesTable;
    const int64_t mesaj = Kc("MesajAdaosDoc");
    const double minim = KcF("AdaosMinDoc");
    // The check applies to live sales with a positive value and needs both totals. The purchase
    // total must not be 0, as it is the divisor below.
    if (!In4(TipDocument()) || h->Fields(fIESIRI_Operat)->AsInteger() != 1 || h->Fields(fIESIRI_Valdoc)->AsFloat() <= 0 ||
        (mesaj != 1 && mesaj != 2) || minim == 0 || ValoareVanzare == 0 || ValoareAchizitie == 0)
        return true;
    // Markup as a percentage of the purchase value: a sale of 115 for goods bought at 100 gives
    // 15, which is below a minimum of 20. The user is then warned, and the save is refused when
    // MesajAdaosDoc is 2.
    const double adaos = (ValoareVanzare / ValoareAchizitie - 1) * 100;
    if (minim > adaos && minim - adaos > 0.01)
    {
        Arata("`` Adaosul la nivel de document este mai mic de " + FormatFloat("0.##", minim) + " %", mtWarning);
        return mesaj != 2;
    }
    return true;
}

void TIesiriDB::CheckNir()
{
    TDataSet *nir = NIR->Clone();
    const TDateTime data = DateOf(IesTable->Fields(fIESIRI_Datadoc)->AsDateTime());
    for (nir->First(); !nir->Eof(); nir->Next())
    {
        TField *d = nir->Fields(fNIR_DataNir);
        // Receptions without a date are passed over. The comparison is by day, so one from later
        // on the same day raises no message. Each later reception gets its own message and none of
        // them stops the save.
        if (!d->IsNull() && DateOf(d->AsDateTime()) > data)
            Arata("``La pozitiile noi create in stoc data de achizitie nu poate fi mai mare decat data "
                  "documentului.\r\rVezi NIR cu data de achizitie " +
                  DateToStr(d->AsDateTime()));
    }
}

bool TIesiriDB::CheckIncoTerms()
{
    TField *f = IesTable->Fields(fIESIRI_Incoterms);
    // A field left blank and the text "0" both count as not filled in. The message is shown either
    // way, but the save is refused only when WarnIncoTerms is 3.
    if (!Trim(f->AsString()).isEmpty() && f->AsString() != "0")
        return true;
    Arata("IncoTerms necompletat !", mtWarning);
    return Kc("WarnIncoTerms") != 3;
}

bool TIesiriDB::CheckAgPreturi()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *h = IesTable;
    {
        // the person whose logon name is the session's user id (a text column, as the user's prices read it)
        TQlvDBSQLTable a(nullptr);
        a.SetConnection(c);
        a.SetSQLText("SELECT COALESCE(AGENT, 0) FROM <OWNER>.NPERS WHERE LOGONNAME = :U");
        a.ParamByName("U").SetAsString(IntToStr(c->VS.g_UserID));
        a.Open();
        // Only users marked as agents need approval for low prices; for anyone else, and for a
        // user without a record, the check ends here.
        if (a.Eof() || a.Fields(0)->AsInteger() != 1)
            return true;
    }
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsInteger();
    const double curs = Unu(h->Fields(fIESIRI_Curs)->AsFloat());
    const int64_t sub = h->Fields(fIESIRI_Subunitatea)->AsLargeInt();
    String lista;
    for (Iesiri1->First(); !Iesiri1->Eof(); Iesiri1->Next())
    {
        const int64_t obiect = Iesiri1->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        int64_t mUser = 0, mImpl = 0;
        const double pUser = GetPretMByUser(obiect, sub, c->VS.g_UserID, mUser);
        GetPretImplicitLei(obiect, sub, mImpl);
        const double pu = Iesiri1->Fields(fIESIRI1_Pu)->AsFloat();
        // Prices in one currency are compared directly. If the document has a currency and both
        // list prices are in currency 0, the price is converted first: 4 at a rate of 5 makes 20,
        // which is below a list price of 22. Other combinations of currencies are not judged.
        const bool sub1 = moneda == mUser && moneda == mImpl && pu < pUser;
        const bool sub2 = moneda > 0 && mUser == 0 && mImpl == 0 && pu * curs < pUser;
        if (sub1 || sub2)
            lista += Iesiri1->Fields(fIESIRI1_Denobiect)->AsString() + " - " + FormatFloat("0.#####", QlvRound(pu, 5)) +
                     "\r";
    }
    if (lista.isEmpty())
        return true;
    Arata("Urmatoarele articole au nevoie de aprobarea preturilor \r" + lista, mtWarning);
    // One approval covers all the articles in the list, and the list is handed over so that the
    // approver can see them.
    return Aprobare("PRET", String(), String(), lista) > 0;
}

bool TIesiriDB::CheckAdaosNegativAviz()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // Cleared on each run, so that an approval given for an earlier save does not carry over to
    // this one.
    PrivilegiatChecked = false;
    TDataSet *leg = IesLink->Clone();
    Filtru(leg, "CODLINIEAVIZ", c, false, [](int64_t v) { return v != 0; });
    std::map<int64_t, double> achiz;
    // The average purchase price of each delivery note line, without the markup and weighted by
    // the delivered quantities. For 3 units at 10 with markup 2 and 1 unit at 12 with markup 2, it
    // is (24 + 10) / 4 = 8.5.
    auto q = Deschide(c, "SELECT I1.CODIES1, SUM((S.PRET - COALESCE(S.ADAOS, 0)) * L1.CANT) / I1.CANT FROM "
                         "<OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES JOIN <OWNER>.LIVR1 L1 ON "
                         "L1.CODIES1 = I1.CODIES1 JOIN <OWNER>.LIVR L ON L.CODLIVR = L1.CODLIVR JOIN <OWNER>.NIRSTOC S "
                         "ON S.CODNIRSTOC = L1.CODNIRSTOC WHERE L.TIPLIVR = 20 AND COALESCE(I1.CANT, 0) <> 0 AND "
                         "I1.CODIES1 IN (SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY I1.CODIES1, I1.CANT");
    for (; !q->Eof(); q->Next())
        achiz[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
    const double curs = Unu(IesTable->Fields(fIESIRI_Curs)->AsFloat());
    const int64_t mesaj = Kc("MesajAdaos");
    for (leg->First(); !leg->Eof(); leg->Next())
    {
        auto it = achiz.find(CodDin(leg, "CODLINIEAVIZ"));
        if (it == achiz.end() || !Iesiri1->Locate("CODIES1", Variant(static_cast<long long>(CodDin(leg, "CODIES1"))), {}))
            continue;
        // The invoice price is brought to the base unit and converted with the document's rate,
        // and both prices are then compared at two decimals.
        const double vanzare = Iesiri1->Fields(fIESIRI1_Pu)->AsFloat() /
                               Unu(Iesiri1->Fields(fIESIRI1_Paritate)->AsFloat()) * curs;
        if (QlvRound(it->second, 2) <= QlvRound(vanzare, 2))
            continue;
        const String den = Iesiri1->Fields(fIESIRI1_Denobiect)->AsString();
        Arata("``Atentie, vanzare sub pretul de achizitie la articolul \r\r" + den + "\r\rPret achizitie : " +
                  FormatFloat("0.00", it->second),
              mtWarning);
        // Unless MesajAdaos is 2, the first article sold below its purchase price is only shown
        // and the save goes on, without looking at the remaining lines.
        if (mesaj != 2)
            return true;
        // One approval covers the rest of the document. Later articles are still shown, but nobody
        // is asked again.
        if (!PrivilegiatChecked)
        {
            if (Aprobare("PU", FloatToStr(it->second), FloatToStr(vanzare), "Sub PU achizitie " + den) <= 0)
                return false;
            PrivilegiatChecked = true;
        }
    }
    return true;
}

bool TIesiriDB::CheckBCAR()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TDataSet *h = IesTable;
    const String tip = IntToStr(TipDocument());
    // If no line of the document is recorded in BCAR for this type, there is nothing that a change
    // could affect.
    if (Numar(c, "SELECT COUNT(*) FROM <OWNER>.BCAR B JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES1 = B.CODDOC1 WHERE "
                 "I1.CODIES = " +
                     IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()) + " AND B.TIPDOC = " + tip) == 0)
        return true;
    // For type 24 the counterpart kept in BCAR is the production unit of the document, for the
    // other types it is the partner.
    const int64_t parte = TipDocument() == 24 ? h->Fields(fIESIRI_Codgestprod)->AsLargeInt()
                                              : h->Fields(fIESIRI_Partener)->AsLargeInt();
    bool schimbat = false;
    // The first line whose stored delegate or partner differs from the header is enough. Lines
    // without a BCAR record are skipped.
    for (Iesiri1->First(); !Iesiri1->Eof() && !schimbat; Iesiri1->Next())
    {
        auto b = Deschide(c, "SELECT COALESCE(CODDELEGAT, 0), COALESCE(CODPARTENER, 0) FROM <OWNER>.BCAR WHERE "
                             "CODDOC1 = " +
                                 IntToStr(Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt()) + " AND TIPDOC = " + tip);
        if (!b->Eof())
            schimbat = b->Fields(0)->AsLargeInt() != h->Fields(fIESIRI_Delegat)->AsLargeInt() ||
                       b->Fields(1)->AsLargeInt() != parte;
    }
    if (!schimbat)
        return true;
    return Mesaj("Documentul provine dintr-un BCA#Modificarea delegatului sau a partenerului#va actualiza si "
                 "documentul de provenienta cu noile valoari##Continui ?``",
                 mtWarning, mbYesNo, mbYes) == mrYes;
}
