// Cash and bank documents: the checks before a save (header, lines, settled totals against the database and other
// users, daily cash ceilings, cost centres), the posting of the document, and the cascade of deletes that keeps the
// links between lines, obligations, parts and settlements whole.
#include "documents/obligations/NTrezorDB.h"

#include "accounting/treasury/TrezorFrm.h"
#include "accounting/treasury/ValoriLinii.h"

#include "documents/obligations/TrezorCodes.h"
#include "documents/obligations/TrezorFiltru.h"
#include "documents/posting/cTrBase.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Fields are addressed by position here and in the helpers below, through the fTABLE_Column
// constants, so a dataset passed in must keep the column order those constants describe.
int64_t I(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}
double F(TDataSet *d, int f)
{
    return d->Fields(f)->AsFloat();
}
String S(TDataSet *d, int f)
{
    return d->Fields(f)->AsString();
}
Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}
// A null field counts as zero. The totals below need this, because a SUM over no rows comes back
// from the database as null.
TBcd B(TDataSet *d, int f)
{
    return d->Fields(f)->IsNull() ? TBcd() : d->Fields(f)->AsBCD();
}
// |x| rounded to 5 decimals, the measure the totals are compared by
double A5(double x)
{
    return QlvRound(std::fabs(x), 5);
}
// Strictly greater, with a margin of 1e-9, so two doubles that differ just by their binary
// representation count as equal: Mai(100, 100) is false and Mai(100.00001, 100) is true.
bool Mai(double a, double b)
{
    return a - b > 1e-9;
}

// Settings arrive as text. Empty or unreadable text gives 0, which the comparisons below treat as
// an option that is switched off.
int64_t Intreg(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
// Accepts a comma or a point as the decimal mark whatever the regional settings are: "5000,50" and
// "5000.50" both give 5000.5. Text that can't be read gives 0.
double Zecimal(const String &s)
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    double v = 0;
    return TryStrToFloat(StringReplace(Trim(s), ",", ".", {rfReplaceAll}), v, fs) ? v : 0;
}
// Numbers the months without a break between years, so that two dates compare by month with a
// plain < or >: December 2023 is 24288 and January 2024 is 24289.
int32_t AnLuna(TDateTime d)
{
    return int32_t(YearOf(d)) * 12 + int32_t(MonthOf(d));
}
// An empty prefix matches nothing. Otherwise a class setting left blank would make each account
// look like an expense or income account.
bool IncepeCu(const String &Text, const String &Prefix)
{
    return !Prefix.isEmpty() && Pos(Prefix, Text) == 1;
}

// Shows the message and returns; it doesn't stop anything. The caller must still abort, return
// false or clear its result.
void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
void Avertizare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// A cursor of its own over a table's rows (the shared row store, so its deletes are the table's).
std::unique_ptr<TMemTable> Cursor(TDataSet *Sursa)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*Sursa, false, true);
    // The checks and cascades must start from the full set of rows, not from what a grid filter
    // happens to show; callers then put their own filter on this cursor without disturbing the
    // source.
    c->SetFiltered(false);
    return c;
}

// Edit is called just when the record isn't already being edited or inserted. The change stays
// pending on the record, as nothing is posted here.
void Seteaza(TDataSet *d, int f, int64_t v)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->Fields(f)->SetAsLargeInt(v);
}
} // namespace

// No is the preselected button and just an explicit Yes returns true, so closing the question in
// another way leaves the data as it is.
bool TTrezorDB::Confirma(const String &Mesaj)
{
    return MultiLangMsgDlg(Mesaj, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

String TTrezorDB::FiltruObligLinie(int64_t CodTrezor1)
{
    // Code that must also reach the hidden obligations, such as LinieTrezor1Stinsa or the
    // management unit check, builds its filter from CodTrezor1 alone and doesn't call this method.
    return "(CodTrezor1 = " + IntToStr(CodTrezor1) + ") and " + NOT_CODURI_INVIZIBILE;
}

// The open form's grid filter on the current line; without the form the module filters the same way.
void TTrezorDB::FiltreazaObligLinie(int64_t CodTrezor1)
{
    if (!OBLIGPIF->Active())
        return;
    // SetFilterToOblig receives no line code, so the form is used just when Trezor1 already stands
    // on the requested line. In the other cases the filter is built from the code itself.
    if (EditForm && Trezor1->Active() && !Trezor1->IsEmpty() && I(Trezor1, fTREZOR1_CodTrezor1) == CodTrezor1)
        EditForm->SetFilterToOblig();
    else
        Filtreaza(OBLIGPIF, FiltruObligLinie(CodTrezor1));
}

TMemTable *TTrezorDB::ClonaOblig()
{
    // The clone is shared by its callers, which don't free it. Index and handler are added when
    // absent, so repeated calls do no harm, but position and filter are common to all users:
    // LinieTrezor1Stinsa therefore saves the filter before setting its own.
    TMemTable *c = OBLIGPIF->Clone();
    if (c->IndexDefs().IndexOf("CodObligPIF") < 0)
        c->IndexDefs().Add("CodObligPIF", "CodObligPIF");
    if (c->IndexName() != "CodObligPIF")
        c->SetIndexName("CodObligPIF");
    // Without this handler a row deleted through the clone would leave its General and Stingere
    // records behind and would skip the refusals made in OBLIGPIFBeforeDelete.
    if (!c->BeforeDelete)
        c->BeforeDelete = [this](TDataSet *d) { OBLIGPIFBeforeDelete(d); };
    return c;
}

// ---- save ------------------------------------------------------------------------------------------------------

void TTrezorDB::TrezorTableValidatePost(TObject *, bool &CanPost)
{
    // Rows still being edited are posted first, so that the loops and cloned cursors below check
    // the values just typed and not the previous ones.
    TryToPost(Trezor1);
    TryToPost(OBLIGPIF);
    TDataSet *t = TrezorTable;
    if (FromInterfataCashCarry)
    {
        // the cash-and-carry interface posts what it brings, whatever the engine says
        CanPost = true;
        // An exception from the posting is traced and swallowed, so CanPost stays true and the
        // release of the engine below is reached on both paths.
        try
        {
            JurnTool = new TToolsTrezor(0, this, nullptr, KConst);
            JurnTool->MakeJurnRecs(nullptr);
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("TrezorTableValidatePost cash-and-carry posting ");
        }
        delete JurnTool;
        JurnTool = nullptr;
        return;
    }
    WarnDataDocTrez = Intreg(Constanta("WarnDataDocTrez")) == 1;
    {
        // The destructor runs on each way out of this block, including the exceptions raised by
        // Abort, and reads CanPost through its reference at that moment. That is why a refusal
        // that should also stop the wizard sets CanPost to false before it aborts.
        struct TGarda
        {
            TTrezorDB *M;
            bool &CanPost;
            ~TGarda()
            {
                if (M->Accelerator)
                    M->Accelerator->StopWizard = !CanPost;
            }
        } garda{this, CanPost};
        const TAnLuna l = fg_AnLuna_Lucru(Conn());
        // The working month uses the same numbering as AnLuna. With May 2024 as the working month
        // (24293), a document dated in June 2024 (24294) is refused, while May or any earlier
        // month passes.
        const int32_t lucru = l.An * 12 + l.Luna;
        if (!TestAsDateTime(t->Fields(fTREZOR_DataDoc), TDateTime(0), "Introdu data document cumulativ !", nullptr))
            Abort();
        if (AnLuna(t->Fields(fTREZOR_DataDoc)->AsDateTime()) > lucru)
        {
            Eroare("Data documentului cumulativ nu poate apartine unei luni ulterioare");
            Abort();
        }
        if (I(t, fTREZOR_Subunitate) < 2)
            Seteaza(t, fTREZOR_Subunitate, 2);
        if (Trezor1->RecordCount() == 0)
        {
            Eroare("Nu ai introdus nici o linie pe document !");
            Abort();
        }
        // One field, CodBanca, holds the cash desk for kind 29, the person for kind 33 and the
        // bank for the other kinds; just the wording of the message differs.
        const char *cont = TipDoc() == 29   ? "Selecteaza CASA !"
                           : TipDoc() == 33 ? "Selecteaza Persoana !"
                                            : "Selecteaza  Banca !";
        if (!TestAsInteger(t->Fields(fTREZOR_CodBanca), 0, cont, nullptr))
            Abort();
        if (TipDoc() == 33 && !TestAsString(t->Fields(fTREZOR_NrCont), "...", "Selecteaza numar cont", nullptr))
            Abort();
        if (FromDocLink && I(t, fTREZOR_CodMoneda) != MonedaDocStins)
        {
            Eroare("Moneda Casei / Bancii trebuie sa coincida cu moneda documentului stins !");
            Abort();
        }
        // Rates matter just for an account with a currency code above 0. ValidCurs 0 or 1 skips
        // the check; from 2 upwards CheckCursuri runs and decides whether the missing rate is
        // merely reported or ends the save.
        if (I(t, fTREZOR_CodMoneda) > 0 && Intreg(Constanta("ValidCurs")) > 1 && !CheckCursuri())
            Abort();
        if (!ValidareStingeriDinRestNegativ())
        {
            CanPost = false;
            Abort();
        }
        // The links are removed before the coherence check and before the posting, so both work on
        // cancelled lines whose visible obligations are already gone.
        RupeLegaturiOperatAnulat();
        CanPost = ValidareCoerentaDate();
        if (CanPost)
        {
            // The posting engine is created after the checks have passed, and its own answer then
            // replaces CanPost.
            JurnTool = new TToolsTrezor(0, this, nullptr, KConst);
            try
            {
                CanPost = JurnTool->MakeJurnRecs(nullptr);
            }
            catch (...)
            {
                // The engine is freed and the pointer cleared before the exception goes on, so
                // that nobody finds a dangling JurnTool after a failed save.
                delete JurnTool;
                JurnTool = nullptr;
                throw;
            }
            delete JurnTool;
            JurnTool = nullptr;
        }
    }
    if (CanPost && KConst && KConst->K_BlocajTrezor->AsBoolean() && I(t, fTREZOR_Operat) == 1)
        Seteaza(t, fTREZOR_Blocat, 1);
    ValMaxPlatiFurn = Zecimal(Constanta("ValMaxPlatiFurn"));
    ValMaxIncasariClienti = Zecimal(Constanta("ValMaxIncasariClient"));
    ValMaxIncasariPF = Zecimal(Constanta("ValMaxIncasariPF"));
    // A ceiling of 0 switches this check off. It concerns cash documents (kind 29) that don't come
    // from a cash-register receipt, and it runs after the posting because it is needed just for a
    // document that can otherwise be saved.
    if (TipDoc() == 29 && CanPost && ValMaxPlatiFurn > 0 && FromBonCasa == 0 && PlafonPlatiDepasit(tTranzPlata))
        CanPost = false;
    // The sum is above 0 as soon as one of the two collection ceilings is set; which of them
    // applies is decided partner by partner in PlafonPlatiDepasit.
    if (TipDoc() == 29 && CanPost && ValMaxIncasariClienti + ValMaxIncasariPF > 0 && FromBonCasa == 0 &&
        PlafonPlatiDepasit(tTranzIncasare))
        CanPost = false;
    // This check reports by itself: it either returns after its warnings or aborts the save, so it
    // has no result to combine with CanPost.
    if (CanPost && FromBonCasa == 0)
        ValidareCentreCost();
}

bool TTrezorDB::CheckCursuri()
{
    // The loop moves Trezor1 itself and not a clone, so that after a message the table is left on
    // the line whose rate has to be filled in.
    for (Trezor1->First(); !Trezor1->Eof(); Trezor1->Next())
    {
        const double curs = F(Trezor1, fTREZOR1_Curs);
        // On a foreign-currency account a rate of 1 is treated like a missing one, the same as 0.
        if (std::fabs(curs) < 1e-12 || std::fabs(curs - 1) < 1e-12)
        {
            Eroare("Introdu curs");
            if (EditForm)
                EditForm->FocusCurs();
            // The search ends at the first line without a rate. ValidCurs 3 returns false and the
            // caller aborts; with 2 the message has been shown and the save goes on.
            return Intreg(Constanta("ValidCurs")) != 3;
        }
    }
    return true;
}

void TTrezorDB::RupeLegaturiOperatAnulat()
{
    // Without the form, the filter changes made in the loop fall on the module's own table, so the
    // previous filter is kept in this object for the length of the method.
    std::unique_ptr<TPastreazaFiltru> p;
    if (!EditForm)
        p = std::make_unique<TPastreazaFiltru>(OBLIGPIF);
    Trezor1->DisableControls();
    OBLIGPIF->DisableControls();
    try
    {
        // A document with Operat 0 loses the visible obligations of all its lines; one with
        // another value loses just those of its cancelled lines.
        const bool neoperat = I(TrezorTable, fTREZOR_Operat) == 0;
        for (int i = Trezor1->RecordCount(); i >= 1; --i)
        {
            Trezor1->SetRecNo(i);
            FiltreazaObligLinie(I(Trezor1, fTREZOR1_CodTrezor1));
            if (neoperat || I(Trezor1, fTREZOR1_Anulat) == 1)
                while (!OBLIGPIF->IsEmpty())
                {
                    // Each delete can take further rows of the same line with it, so the cursor
                    // goes back to the first row every time and the loop ends when the filter
                    // shows nothing more.
                    OBLIGPIF->First();
                    OBLIGPIF->Delete();
                }
        }
        Trezor1->First();
    }
    catch (...)
    {
        // The controls were disabled before the loop and have to be enabled again on the error
        // path too, for instance when a delete is refused and aborts; otherwise the grids would
        // stay frozen.
        Trezor1->EnableControls();
        OBLIGPIF->EnableControls();
        throw;
    }
    Trezor1->EnableControls();
    OBLIGPIF->EnableControls();
}

bool TTrezorDB::CecPlataFurn_Unic(int64_t CodTrezor1, const String &Doc, int64_t NrDoc, TDateTime DataDoc,
                                  int64_t CodPart)
{
    // the line's values travel as parameters: a quote typed in Doc stays a character of the value
    String s = "SELECT COUNT(*) AS Nr \r"
               "FROM \r"
               " <OWNER>.TREZOR1 T1,\r"
               " <OWNER>.TREZOR  T \r"
               "WHERE\r"
               "  CODTREZOR1 <> :CodTrezor1\r"
               "  AND T.CODTREZOR = T1.CODTREZOR\r"
               "  AND T.TIPDOC    = 31\r";
    // An empty Doc drops this condition, so number, date and partner decide alone. A stored null
    // Doc is compared as '?', hence it doesn't match an ordinary document type.
    if (!Doc.isEmpty())
        s += "  AND cOALESCE(T1.Doc, '?')     = :Doc\r";
    s += "  AND T1.NrDoc   = :NrDoc\r"
         "  AND T1.DATADOC = :DataDoc\r"
         "  AND T1.CodPart = :CodPart";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText(s);
    q.ParamByName("CodTrezor1").SetAsLargeInt(CodTrezor1);
    // The parameter exists just when its condition was added to the text above, so the two tests
    // on Doc must stay the same.
    if (!Doc.isEmpty())
        q.ParamByName("Doc").SetAsString(Doc);
    q.ParamByName("NrDoc").SetAsLargeInt(NrDoc);
    // The column is compared by equality, so a time of day in the value would make an identical
    // cheque go unnoticed.
    q.ParamByName("DataDoc").SetAsDate(DateOf(DataDoc));
    q.ParamByName("CodPart").SetAsLargeInt(CodPart);
    q.Open();
    return q.Fields(0)->AsLargeInt() == 0;
}

bool TTrezorDB::CoererentaNrCEC(TDataSet *Linie, TDataSet *Oblig, TDataSet *Sting)
{
    // Oblig must already be filtered on the line; the caller does it. For each obligation the
    // settlement it makes is looked up, and the line number of the settled cheque must equal
    // NrDoc: a line numbered 1205 that settles cheque 1204 makes the method return false.
    for (Oblig->First(); !Oblig->Eof(); Oblig->Next())
    {
        if (!Sting->Locate("CodStingatorPIF", V(I(Oblig, fOBLIGPIF_CodObligPIF))))
            continue;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // the number is the cheque line's: OBLIGPIF has a NRDOC of its own
        q.SetSQLText("SELECT T1.NRDOC FROM \r"
                     "  <OWNER>.OBLIGPIF O,\r"
                     "  <OWNER>.GENERAL G,\r"
                     "  <OWNER>.TREZOR1 T1\r"
                     "WHERE \r"
                     "  O.SEMNIFICATIE IN (500, 600) \r"
                     "  AND O.CODOBLIGPIF = " +
                     IntToStr(I(Sting, fSTINGERE_CodStinsPIF)) +
                     "\r"
                     "  AND O.CODGENERAL = G.CODGENERAL\r"
                     "  AND T1.CODTREZOR1 = G.CODDOC ");
        q.Open();
        // A settled obligation that isn't a cheque (500 or 600) yields no row here and is
        // accepted, as there is no number to compare.
        if (q.RecordCount() == 1 && q.Fields(0)->AsLargeInt() != I(Linie, fTREZOR1_NrDoc))
            return false;
    }
    return true;
}

bool TTrezorDB::ValidareCoerentaDate()
{
    bool Result = true;
    const bool CecPlataFurnUnic = Intreg(Constanta("CecPlataFurnUnic")) == 1;
    TDataSet *t = TrezorTable;
    // Just a document with Operat 1 goes through these rules; the others may be saved incomplete.
    if (I(t, fTREZOR_Operat) != 1)
        return true;
    // Lines, obligations and settlements are read through private cursors, so the filters and
    // moves below don't show in the grids. The real Trezor1 is moved on purpose, through gaseste,
    // to bring the user to the line a message is about.
    auto L = Cursor(Trezor1);
    auto O = Cursor(OBLIGPIF);
    auto St = Cursor(Stingere);
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    const int32_t lucru = l.An * 12 + l.Luna;
    const int64_t moneda = I(t, fTREZOR_CodMoneda);
    const int64_t gestServ = Intreg(Constanta("GestServValidare"));
    const String clasaChelt = Trim(Constanta("ClasaChelt")), clasaVenit = Trim(Constanta("ClasaVenit"));
    auto gaseste = [this](int64_t CodTrezor1) { Trezor1->Locate("CodTrezor1", V(CodTrezor1)); };
    auto docNr = [](TDataSet *d) { return S(d, fTREZOR1_Doc) + S(d, fTREZOR1_NrDoc); };
    // the rate an amount in the obligation's currency is turned into the account's currency with
    auto cursVirament = [moneda](double Curs, int64_t MonedaOblig)
    {
        // A rate of 0 counts as 1. With different currencies, 100 at a rate of 4.5 is compared as
        // 450; with the same currency the rate is ignored and 100 stays 100.
        const double r = std::fabs(Curs) < 1e-12 ? 1 : Curs;
        return moneda != MonedaOblig ? r : 1.0;
    };
    // Set by the inner loop over obligations, from where a plain break couldn't leave the loop
    // over lines.
    bool gata = false;
    for (L->First(); !L->Eof() && !gata; L->Next())
    {
        const int64_t cod = I(L.get(), fTREZOR1_CodTrezor1);
        const int64_t obiect = I(L.get(), fTREZOR1_ObiectTranz);
        const bool anulat = I(L.get(), fTREZOR1_Anulat) == 1;
        if (!TestAsString(L->Fields(fTREZOR1_Doc), "", "``Introdu tip document incasare/plata", nullptr))
            Abort();
        if (moneda != 0 && !TestAsFloat(L->Fields(fTREZOR1_Curs), 0, "``Introdu curs tranzactie", nullptr))
            Abort();
        // Cancelled lines are excused from the link, account and amount rules and may have a zero
        // value, but their document type, date and number are still checked.
        if (!anulat)
        {
            Filtreaza(O.get(), "(CodTrezor1 = " + IntToStr(cod) + ") and " + NOT_CODURI_INVIZIBILE);
            if (O->IsEmpty())
            {
                gaseste(cod);
                Eroare("Lipsa document de legatura");
                Result = false;
                break;
            }
            O->First();
            // The first visible obligation stands for the line: its General record must exist, and
            // its account, VAT and currency are the ones tested below.
            if (!General->FindKey({V(I(O.get(), fOBLIGPIF_CodGeneral))}))
            {
                gaseste(cod);
                Eroare("``Incoerenta tabele TREZOR1-GENERAL");
                Result = false;
                break;
            }
            // The uniqueness test queries the database, so it stands last in the condition and
            // runs just for payments on kind 31, with ObiectTranz 0, when the setting asks for it.
            if (TipDoc() == 31 && I(L.get(), fTREZOR1_TipTranz) == tTranzPlata && obiect == 0 && CecPlataFurnUnic &&
                !CecPlataFurn_Unic(cod, S(L.get(), fTREZOR1_Doc), I(L.get(), fTREZOR1_NrDoc),
                                   L->Fields(fTREZOR1_DataDoc)->AsDateTime(), I(L.get(), fTREZOR1_CodPart)))
            {
                Eroare("``Exista o plata cu acelasi numar catre acelasi furnizor \r\r" + S(L.get(), fTREZOR1_Doc) +
                       " " + S(L.get(), fTREZOR1_NrDoc));
                Result = false;
                break;
            }
            if (obiect > 3 && I(O.get(), fOBLIGPIF_ICont) == 0)
            {
                gaseste(cod);
                Eroare("Nu ai selectat contul");
                Result = false;
                break;
            }
            if (obiect == 4)
            {
                // wrong VAT is pointed out but never stops the save
                const double tva = F(O.get(), fOBLIGPIF_TVA), proc = F(O.get(), fOBLIGPIF_ProcTVA);
                if (tva < 0)
                    Eroare("``Valoare TVA  negativa !!");
                else
                {
                    // The rate is worked out again from the amounts. With Valoare 119 and TVA 19
                    // the base is 100 and the rate 19; a stored ProcTVA of 9 differs by 10 points
                    // and is reported, while a difference of up to one point is accepted as
                    // rounding.
                    const double baza = F(O.get(), fOBLIGPIF_Valoare) - tva;
                    if (std::fabs(baza) > 1e-12)
                    {
                        const double calculat = QlvRound(tva * 100 / baza, 2);
                        if (Mai(QlvRound(std::fabs(calculat - proc), 2), 1))
                            Eroare("``Valoare TVA  calculata eronat");
                    }
                    else if (std::fabs(tva) > 1e-12 && std::fabs(proc) < 1e-12)
                        Eroare("``Valoare TVA calculata eronat");
                }
            }
            const int64_t monedaOblig = I(O.get(), fOBLIGPIF_Moneda);
            // A transfer between two currencies that settles another record is left out of the sum
            // comparison below. The currency is that of the first obligation, on which the cursor
            // still stands.
            const bool viramentInValuta = obiect == 3 && !(moneda == 0 && monedaOblig == 0) && moneda != monedaOblig &&
                                          I(O.get(), fOBLIGPIF_SemnifCodStins) != 0;
            if (!viramentInValuta)
            {
                // For transfers (ObiectTranz 3) the line's value is converted with the line's rate
                // and each obligation with its own, so that both sides are in the account's
                // currency before they are compared.
                double valoare = F(L.get(), fTREZOR1_ValDoc);
                if (obiect == 3)
                    valoare *= cursVirament(F(L.get(), fTREZOR1_Curs), monedaOblig);
                // When just the VAT is paid, the line is compared with the DinCareTVA amounts of
                // its obligations and not with their full values.
                const bool doarTVA = isContPentruTVA || I(L.get(), fTREZOR1_PlataTVA) == 1;
                double suma = 0;
                for (O->First(); !O->Eof(); O->Next())
                {
                    double v = F(O.get(), doarTVA ? fOBLIGPIF_DinCareTVA : fOBLIGPIF_Valoare);
                    if (obiect == 3)
                        v *= cursVirament(F(O.get(), fOBLIGPIF_Curs), I(O.get(), fOBLIGPIF_Moneda));
                    suma += v;
                }
                // Both sides are rounded to two decimals first, so the margin of 0.001 just
                // absorbs binary noise: 100.00 against 100.01 is already refused.
                if (std::fabs(QlvRound(valoare, 2) - QlvRound(suma, 2)) > 0.001)
                {
                    gaseste(cod);
                    Eroare("Valoarea platii/incasarii difera de suma valorilor  ## din grila \"Documente de "
                           "legatura\".");
                    Result = false;
                    break;
                }
            }
        }
        const TField *data = L->Fields(fTREZOR1_DataDoc);
        // A zero date counts as missing, like a null one. This and the following date rules hold
        // for cancelled lines too.
        if (data->IsNull() || std::fabs(data->AsFloat()) < 1e-12)
        {
            gaseste(cod);
            Eroare(Format("Nu ai introdus data documentului %s", {docNr(L.get())}));
            Result = false;
            break;
        }
        const TDateTime dataLinie = data->AsDateTime();
        if (AnLuna(dataLinie) > lucru)
        {
            gaseste(cod);
            Eroare("Data documentului nu poate apartine unei luni ulterioare");
            Abort();
        }
        // An earlier month is allowed: the user is warned for each such line and the save goes on.
        if (WarnDataDocTrez && AnLuna(dataLinie) < lucru)
        {
            gaseste(cod);
            Avertizare("Data tranzactiei este anterioara lunii de lucru");
        }
        // The time of day is cut off on both sides, so a line from the same day as the cumulative
        // document passes at any hour.
        if (DateOf(dataLinie) > DateOf(t->Fields(fTREZOR_DataDoc)->AsDateTime()))
        {
            Eroare(
                Format("Data documentului %s ## este mai mare decat data documentului cumulativ  ", {docNr(L.get())}));
            Result = false;
            break;
        }
        if (!TestAsInteger(L->Fields(fTREZOR1_NrDoc), 0,
                           Format("Nu ai introdus numar document la linia %s", {IntToStr(L->RecNo())}), nullptr))
            Abort();
        if (!anulat &&
            !TestAsFloat(L->Fields(fTREZOR1_ValDoc), 0,
                         Format("Nu sunt admise tranzactii cu valoare zero ( %s )", {IntToStr(L->RecNo())}), nullptr))
            Abort();
        // Applies to cheques and bills with a settlement date filled in; a null DataDecont passes,
        // as the settlement may still be to come.
        if (TipDoc() == 31 && !L->Fields(fTREZOR1_DataDecont)->IsNull() &&
            DateOf(dataLinie) > DateOf(L->Fields(fTREZOR1_DataDecont)->AsDateTime()))
        {
            Eroare(Format("Data documentului %s  ## este mai mare decat data decontarii", {docNr(L.get())}));
            Result = false;
            break;
        }
        if (TipDoc() == 30 && obiect == 0 && Intreg(Constanta("CoerentaNrCEC")) == 1)
        {
            // The filter has to be set again here: a cancelled line skipped it above, and for the
            // others the cursor may have been moved by the sum loop.
            Filtreaza(O.get(), "(CodTrezor1 = " + IntToStr(cod) + ") and " + NOT_CODURI_INVIZIBILE);
            if (!CoererentaNrCEC(L.get(), O.get(), St.get()))
            {
                Eroare(Format("Neconcordanta Numar document / Numar CEC stins (%s%s)",
                              {S(L.get(), fTREZOR1_Doc), S(L.get(), fTREZOR1_NrDoc)}));
                Result = false;
                break;
            }
        }
        // GestServValidare decides what a missing management unit means: 2 and 4 skip the check, 1
        // refuses the save at the first case, and other values show the message for each case and
        // go on.
        if (gestServ != 2 && gestServ != 4)
        {
            // Unlike the link check above, this filter keeps the hidden obligations of the line as
            // well.
            Filtreaza(O.get(), "CODTREZOR1 = " + IntToStr(cod));
            for (O->First(); !O->Eof(); O->Next())
            {
                if (I(O.get(), fOBLIGPIF_CodGest) != 0 || obiect < 4)
                    continue;
                // Two account symbols must agree before the unit is demanded: the one found from
                // ICont has to begin with the configured expense or income class, and the
                // obligation's own SimbolCont with 6 or 7.
                const String simbol = GetSimbolCont(I(O.get(), fOBLIGPIF_ICont), KConst);
                if (!IncepeCu(simbol, clasaChelt) && !IncepeCu(simbol, clasaVenit))
                    continue;
                // an obligation settling one of a subunit takes that subunit's management unit
                if (St->Locate("CodStingatorPIF", V(I(O.get(), fOBLIGPIF_CodObligPIF))) &&
                    I(St.get(), fSTINGERE_CodSubunitStins) != 0)
                    continue;
                const String contOblig = S(O.get(), fOBLIGPIF_SimbolCont);
                if (!IncepeCu(contOblig, "6") && !IncepeCu(contOblig, "7"))
                    continue;
                Eroare(Format("Introdu gestiune la cont ( %s %s)",
                              {S(L.get(), fTREZOR1_Doc), S(L.get(), fTREZOR1_NrDoc)}));
                if (gestServ == 1)
                {
                    Result = false;
                    gata = true;
                    break;
                }
            }
            if (gata)
                break;
        }
    }
    if (Result)
    {
        // The last check looks at the obligations of the whole document, so the filter left by the
        // last line is lifted first.
        O->SetFiltered(false);
        bool stingeriTVA = false;
        if (!Valid_Neconcord_Stingeri_Oblig(O.get(), stingeriTVA))
        {
            // The way back from an obligation to its line goes through General, whose CodDoc holds
            // the line's code.
            if (General->FindKey({V(I(O.get(), fOBLIGPIF_CodGeneral))}))
                Trezor1->Locate("CodTrezor1", V(I(General, fGENERAL_CodDoc)));
            Eroare("Sunt obligatii de incasat deja stinse la care acum ## valoarea stingerilor depaseste valoarea "
                   "obligatiei !!");
            Result = false;
        }
    }
    if (!Result && !L->IsEmpty())
        Trezor1->SetRecNo(L->RecNo());
    return Result;
}

void TTrezorDB::ValidareCentreCost()
{
    // WarnCentruCost 1 reports a missing cost centre on any account and 3 also stops the save; 4
    // and 5 do the same just for accounts of class 6 or 7. WarnNodAnaliza works alike for the
    // analysis node, with 1 to report and 3 to stop.
    const int64_t wc = Intreg(Constanta("WarnCentruCost")), wn = Intreg(Constanta("WarnNodAnaliza"));
    auto O = Cursor(OBLIGPIF);
    for (O->First(); !O->Eof(); O->Next())
    {
        const int64_t s = I(O.get(), fOBLIGPIF_Semnificatie);
        // Just obligations with one of these meanings are expected to carry a cost centre and an
        // analysis node; the rest are passed over.
        if (s != 310 && s != 410 && s != 900 && s != 901 && s != 950 && s != 951)
            continue;
        const int64_t cod = I(O.get(), fOBLIGPIF_CodObligPIF);
        const String cont = S(O.get(), fOBLIGPIF_SimbolCont);
        const bool clasa67 = IncepeCu(cont, "6") || IncepeCu(cont, "7");
        if ((wc == 1 || wc == 3 || ((wc == 4 || wc == 5) && clasa67)) &&
            !TestAsInteger(O->Fields(fOBLIGPIF_CodCentru), 0, "Nu ai introdus centru de cost", nullptr))
        {
            // The real table is placed on the row, so that the user finds the obligation even when
            // the save is stopped at the next step.
            OBLIGPIF->Locate("CodObligPIF", V(cod));
            if (wc == 3 || wc == 5)
                Abort();
        }
        if ((wn == 1 || wn == 3) && I(O.get(), fOBLIGPIF_CodAnalizaNod) == 0)
        {
            Eroare(Format("Nu ai introdus nod analiza la#%s", {S(O.get(), fOBLIGPIF_DenDocLegatura)}));
            OBLIGPIF->Locate("CodObligPIF", V(cod));
            if (wn == 3)
                Abort();
        }
    }
}

// ---- settled totals --------------------------------------------------------------------------------------------

namespace
{
// What one obligation the document settles has settled: on the server, held by others, by this document.
struct TTotalOblig
{
    double Valoare = 0, TVA = 0;
    int64_t Semnificatie = 0, CodPart = 0;
    // TotalStins and TotalTVAStins come from the database and still include this document as last
    // stored. Subtracting the Initial sums and adding the DocCurent ones replaces that old share
    // with what the document holds now.
    TBcd TotalStins, TotalTVAStins, Blocat, PlatiBlocate, TVABlocat;
    TBcd StinsInitial, StinsDocCurent, TVAStinsInitial, TVAStinsDocCurent, PlatiDeblocateInitial,
        PlatiDeblocateDocCurent;
};
using TTotaluri = std::map<int64_t, TTotalOblig>;
// Amounts are rounded to 7 decimals before they are added, the same precision to which the final
// totals are rounded.
TBcd R7(const TBcd &v)
{
    return v.Rounded(7);
}
} // namespace

void TTrezorDB::FocusLinieTrezor(int64_t CodObligPIF)
{
    // The path runs from the settled obligation to its settlement, from there to the obligation
    // that makes it, and then to the line of that one. If a link isn't found, Trezor1 stays where
    // it is.
    if (!Stingere->Locate("CodStinsPIF", V(CodObligPIF)))
        return;
    TMemTable *c = ClonaOblig();
    if (c->Locate("CodObligPIF", V(I(Stingere, fSTINGERE_CodStingatorPIF))))
        Trezor1->Locate("CodTrezor1", V(I(c, fOBLIGPIF_CodTrezor1)));
}

bool TTrezorDB::ValidareStingeriDinRestNegativ()
{
    TMemTable *sting = Stingere->Clone();
    // All settlements of the document count, so any filter left on the shared clone is removed
    // first.
    sting->SetFiltered(false);
    // the obligations settled now, into TMP_MANEVRA; one made in this document exists only here
    auto umple = [this, sting]
    {
        // TMP_MANEVRA is emptied and filled with the codes of the settled obligations, which the
        // queries below join to. Codes of 0 or less are left out.
        CurataTabla("TMP_MANEVRA", Conn());
        SetCoduriFiltru(
            sting, "CodStinsPIF", tfAll, true, [](int64_t c) { return c > 0; }, Conn());
    };
    umple();
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // The left join keeps the codes that no longer have an obligation; they come back with a
        // null in the second column, and the first one found refuses the save.
        q.SetSQLText("SELECT CODUNIC, CODOBLIGPIF FROM TMP_MANEVRA M LEFT JOIN OBLIGPIF O ON M.CODUNIC = "
                     "O.CODOBLIGPIF");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (q.Fields(1)->IsNull())
            {
                FocusLinieTrezor(q.Fields(0)->AsLargeInt());
                Eroare("``Atentie, exista o stingere  la o obligatie care nu mai exista in baza de date ");
                return false;
            }
    }
    umple();
    TTotaluri tot;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // Locks of the current user are left out of BLOCAT, because this document's own
        // settlements are added from memory and would otherwise count twice. PLATIBLOCATE adds the
        // payments prepared but not yet settled.
        q.SetSQLText(
            " SELECT \r"
            "   O.CODOBLIGPIF,\r"
            "   O.VALOARE,\r"
            "   O.SEMNIFICATIE,\r"
            "   G.TVA,\r"
            "   " +
            SQL_GET("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", "O.CODOBLIGPIF") + " AS TOTALSTINS, \r   " +
            SQL_GET("PKG_TREZOR.TOTAL_STINS_TVA", "O.CODOBLIGPIF") +
            " AS TOTALTVASTINS, \r"
            "   (SELECT SUM(VALOARE) FROM <OWNER>.OBLIGPIFLOCK WHERE CODOBLIGPIF = O.CODOBLIGPIF AND USERID <> " +
            IntToStr(g_UserID(Conn())) +
            ") AS BLOCAT,\r"
            "   (SELECT SUM(P1.VALOARE) FROM <OWNER>.PLATI1 P1, <OWNER>.PLATI P WHERE CODOBLIGPIF = O.CODOBLIGPIF "
            "AND cOALESCE(STINSA, 0) = 0 AND P.CodPlata = P1.CodPlata AND cOALESCE(P.TipDoc,0) = 0 ) AS "
            "PLATIBLOCATE,\r"
            "   0.0 AS TVABLOCAT, \r"
            "   0.0 AS STINSINITIAL,\r"
            "   0.0 AS STINSDOCCURENT,\r"
            "   0.0 AS TVASTINSINITIAL,\r"
            "   0.0 AS TVASTINSDOCCURENT,\r"
            "   0.0 AS PLATI_DEBLOCATE_INITIAL,\r"
            "   0.0 AS PLATI_DEBLOCATE_DOCCURENT,\r"
            "   O.CODPART \r"
            "   FROM\r"
            "     <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G \r"
            "   WHERE\r"
            "     G.CODGENERAL = O.CODGENERAL AND EXISTS (SELECT * FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = "
            "O.CODOBLIGPIF)");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            TTotalOblig &r = tot[q.FieldByName("CODOBLIGPIF")->AsLargeInt()];
            r.Valoare = q.FieldByName("VALOARE")->AsFloat();
            r.Semnificatie = q.FieldByName("SEMNIFICATIE")->AsLargeInt();
            r.TVA = q.FieldByName("TVA")->AsFloat();
            // The column is looked up by name and then read through B, so that a null total, lock
            // or payment sum enters the formula as zero.
            r.TotalStins = B(&q, q.FieldByName("TOTALSTINS")->Index());
            r.TotalTVAStins = B(&q, q.FieldByName("TOTALTVASTINS")->Index());
            r.Blocat = B(&q, q.FieldByName("BLOCAT")->Index());
            r.PlatiBlocate = B(&q, q.FieldByName("PLATIBLOCATE")->Index());
            r.CodPart = q.FieldByName("CODPART")->AsLargeInt();
        }
    }
    // Adds the settlements of Temp (and the VAT of the obligations making them, from TempTVA); answers the first
    // settled invoice whose partner differs from the settling obligation's, 0 when none.
    auto preiaDinTemp = [&tot](TDataSet *Temp, TDataSet *TempTVA, TBcd TTotalOblig::*Dest, TBcd TTotalOblig::*DestTVA,
                               TBcd TTotalOblig::*DestDeblocate)
    {
        int64_t nepotrivit = 0;
        for (Temp->First(); !Temp->Eof(); Temp->Next())
        {
            // Just obligations settled by the document now are in the map. One that was settled
            // when the document was loaded and has since been released isn't tested, as its total
            // can't grow through this save.
            auto it = tot.find(I(Temp, fSTINGERE_CodStinsPIF));
            if (it == tot.end())
                continue;
            TTotalOblig &r = it->second;
            const TBcd v = R7(B(Temp, fSTINGERE_Valoare));
            r.*Dest = r.*Dest + v;
            // A settlement that comes from a prepared payment is also summed apart. Its amount is
            // still in PlatiBlocate, so without this correction it would count both as blocked and
            // as settled.
            if (I(Temp, fSTINGERE_CodPlata1) != 0)
                r.*DestDeblocate = r.*DestDeblocate + v;
            if (TempTVA->Locate("CodObligPIF", V(I(Temp, fSTINGERE_CodStingatorPIF))))
            {
                r.*DestTVA = r.*DestTVA + R7(B(TempTVA, fOBLIGPIF_TVA));
                // The partners have to agree just for supplier and client invoices; with other
                // meanings a different partner on the settling side is accepted.
                if ((r.Semnificatie == tsObligFurn || r.Semnificatie == tsObligClient) &&
                    r.CodPart != I(TempTVA, fOBLIGPIF_CodPart))
                {
                    nepotrivit = it->first;
                    Eroare("``Atentie, incoerenta cod partener la stingerea cu valoarea \r" +
                           S(TempTVA, fOBLIGPIF_Valoare));
                }
            }
        }
        return nepotrivit;
    };
    {
        // The rows as loaded are paired with the obligations as loaded, so the subtracted VAT is
        // the old one even if the obligation has been changed since.
        auto si = Cursor(StingereInitial);
        auto oi = Cursor(ObligPIFInitial);
        const int64_t gresit = preiaDinTemp(si.get(), oi.get(), &TTotalOblig::StinsInitial,
                                            &TTotalOblig::TVAStinsInitial, &TTotalOblig::PlatiDeblocateInitial);
        if (gresit != 0)
        {
            FocusLinieTrezor(gresit);
            return false;
        }
    }
    {
        auto oc = Cursor(OBLIGPIF);
        const int64_t gresit = preiaDinTemp(sting, oc.get(), &TTotalOblig::StinsDocCurent,
                                            &TTotalOblig::TVAStinsDocCurent, &TTotalOblig::PlatiDeblocateDocCurent);
        if (gresit != 0)
        {
            FocusLinieTrezor(gresit);
            return false;
        }
    }
    for (const auto &[cod, r] : tot)
    {
        // Example: an obligation of 1000 has 600 settled in the database, 200 of it by this
        // document, which now settles 500, while others hold 100. The result is 600 - 200 + 500 +
        // 100 = 1000 and it fits; with 501 it would be refused.
        double s = QlvRound((r.TotalStins - r.StinsInitial + r.StinsDocCurent + r.Blocat).ToDouble(), 7);
        const double tva =
            QlvRound((r.TotalTVAStins - r.TVAStinsInitial + r.TVAStinsDocCurent + r.TVABlocat).ToDouble(), 7);
        // A prepared payment of 300 that this document settles now gives 300 + 0 - 300 = 0 here,
        // and its 300 is then counted once, in StinsDocCurent.
        const double p = QlvRound((r.PlatiBlocate + r.PlatiDeblocateInitial - r.PlatiDeblocateDocCurent).ToDouble(), 7);
        s += p;
        // An excess of up to 0.1 is tolerated: on an obligation of 1000, settlements of 1000.05
        // pass and 1000.20 are refused. A total of zero or less isn't tested for excess.
        if (s > 0 && Mai(A5(s), A5(r.Valoare)) && Mai(std::fabs(A5(s) - A5(r.Valoare)), 0.1))
        {
            FocusLinieTrezor(cod);
            const String doc = GetInfoDocObligStins(cod);
            if (std::fabs(p) < 1e-12)
                Eroare(Format("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul  #%s",
                              {doc}));
            else
                Eroare("``Atentie, suma stingerilor si a platilor blocate in plati MT103 \r depaseste valoarea "
                       "obligatiei \r" +
                       doc);
            return false;
        }
        if (r.Semnificatie == tsCompensDebitLitigii)
            continue;
        // The VAT has no such tolerance: any excess that survives the rounding to 5 decimals is
        // refused.
        if (Mai(A5(tva), A5(r.TVA)))
        {
            FocusLinieTrezor(cod);
            Eroare(Format("Atentie ! Valoarea TVA-ului stins depaseste valoare TVA-ului initial de pe documentul  # %s",
                          {GetInfoDocObligStins(cod)}));
            return false;
        }
        // Applies when the obligation is settled in full. If 119 with a VAT of 19 is completely
        // settled but just 10 of VAT is, the save is refused; a partial settlement may leave VAT
        // open, and a difference of up to 0.01 is accepted.
        if (std::fabs(A5(s) - A5(r.Valoare)) < 1e-9 && Mai(std::fabs(A5(tva) - A5(r.TVA)), 0.01))
        {
            FocusLinieTrezor(cod);
            Eroare(
                Format("Atentie ! Obligatia de plata/incasare a fost stinsa integral insa TVA-ul a ramas nestins  #%s",
                       {GetInfoDocObligStins(cod)}));
            return false;
        }
    }
    return true;
}

// ---- daily cash ceilings ---------------------------------------------------------------------------------------

bool TTrezorDB::PlafonPlatiDepasit(int32_t Tip)
{
    const String D = " TO_DATE('" + FormatDateTime("dd.mm.yyyy", TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime()) +
                     "', 'DD.MM.YYYY') ";
    std::map<int64_t, TBcd> emulare;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // Amounts of the day from EMULARE2 with TIPPLATA 0, summed for each partner; they are
        // added to the partner's total before the comparison with the ceiling.
        q.SetSQLText("SELECT \r  E.CODPART,\r  SUM(E2.VALOARE) AS VALOARE\rFROM\r  <OWNER>.EMULARE2 E2,\r"
                     "  <OWNER>.EMULARE E\rWHERE\r  E.CODEMULARE = E2.CODEMULARE\r  AND E.CODPART <> 0\r"
                     "  AND E2.TIPPLATA = 0\r  AND E.DATABON = " +
                     D + "\rGROUP BY E.CODPART");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            emulare[q.Fields(0)->AsLargeInt()] = B(&q, 1);
    }
    // the day's lines by (line, partner), in the order of that key
    std::map<std::pair<int64_t, int64_t>, TBcd> man;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        // Takes the day's stored lines from all documents of kind 29, not just this one, since the
        // ceiling holds for a partner and a day. Cancelled lines and the desk named by
        // CasaImplicitaCard are excluded.
        q.SetSQLText("SELECT \r  T1.CODTREZOR1,\r  T1.VALDOC,\r  T1.CODPART\rFROM\r  <OWNER>.TREZOR1 T1,\r"
                     "  <OWNER>.TREZOR T\rWHERE\r  T.TIPDOC = 29\r  AND T.CODTREZOR = T1.CODTREZOR\r"
                     "  AND T1.TIPTRANZ = " +
                     IntToStr(Tip) +
                     "\r  AND T1.OBIECTTRANZ = 0\r  AND cOALESCE(T1.ANULAT, 0)= 0\r  AND T.CODBANCA <> " +
                     IntToStr(Intreg(Constanta("CasaImplicitaCard"))) + "\r  AND T.DATADOC = " + D);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            TBcd &v = man[{q.Fields(0)->AsLargeInt(), q.Fields(2)->AsLargeInt()}];
            v = v + B(&q, 1);
        }
    }
    // the document as loaded out, as it is now in
    auto preiaValoriDin = [&man, Tip](TDataSet *Linii, bool Adauga)
    {
        for (Linii->First(); !Linii->Eof(); Linii->Next())
        {
            // The same direction and object as in the query above, so that lines which couldn't
            // have been read there aren't subtracted or added here.
            if (I(Linii, fTREZOR1_TipTranz) != Tip || I(Linii, fTREZOR1_ObiectTranz) != 0)
                continue;
            // The key holds the partner as well: when the partner of a line has been changed, the
            // old amount is taken from the old partner and the new one goes to the new partner. A
            // line not yet stored starts from zero.
            TBcd &v = man[{I(Linii, fTREZOR1_CodTrezor1), I(Linii, fTREZOR1_CodPart)}];
            v = Adauga ? v + B(Linii, fTREZOR1_ValDoc) : v - B(Linii, fTREZOR1_ValDoc);
        }
    };
    // For a line stored and loaded with 3000 and now changed to 3500, the total goes 3000 - 3000 +
    // 3500 = 3500. If no loaded copy is open, there is nothing to take out.
    if (Trezor1Initial->Active())
    {
        auto c = Cursor(Trezor1Initial);
        preiaValoriDin(c.get(), false);
    }
    {
        auto c = Cursor(Trezor1);
        preiaValoriDin(c.get(), true);
    }
    std::vector<std::pair<int64_t, TBcd>> lista;
    for (const auto &[cheie, v] : man)
    {
        // Partners are gathered in the order in which they first appear, and that order decides
        // which one is named when several exceed the ceiling.
        auto it = lista.begin();
        while (it != lista.end() && it->first != cheie.second)
            ++it;
        if (it == lista.end())
            lista.emplace_back(cheie.second, v);
        else
            it->second = it->second + v;
    }
    for (const auto &[part, total] : lista)
    {
        double plafon = ValMaxPlatiFurn;
        // Collections have two ceilings: a partner whose PERSOANAFIZICA reads 1 gets the one for
        // natural persons, any other the one for clients.
        if (Tip == tTranzIncasare)
            plafon = Trim(GetDenumire(part, "CODPART", "PERSOANAFIZICA", "NPART", Conn())) == "1"
                         ? ValMaxIncasariPF
                         : ValMaxIncasariClienti;
        auto e = emulare.find(part);
        const TBcd cuVanzari = total + (e == emulare.end() ? TBcd() : e->second);
        // A total exactly equal to the ceiling still passes; the first partner above it ends the
        // check with a single warning.
        if (cuVanzari > TBcd::FromDouble(plafon))
        {
            const String den = GetDenumire(part, "CODPART", "DEN_PART", "NPART", Conn());
            if (Tip == tTranzPlata)
                Avertizare(Format("Depasire plafon plati la furnizorul %s", {den}));
            else
                Avertizare("``Depasire plafon incasari clienti \r\r" + den);
            return true;
        }
    }
    return false;
}

// ---- deletes ---------------------------------------------------------------------------------------------------

bool TTrezorDB::LinieTrezor1Stinsa(int64_t CodTrezor1)
{
    TMemTable *c = ClonaOblig();
    // The clone is shared, so its filter is put back when the method ends. The filter set here has
    // no condition on hidden rows, so a settlement of a hidden cheque obligation also blocks the
    // line.
    TPastreazaFiltru p(c);
    Filtreaza(c, "CodTrezor1 = " + IntToStr(CodTrezor1));
    for (c->First(); !c->Eof(); c->Next())
        if (Obligatie_Stinsa(I(c, fOBLIGPIF_CodObligPIF), Conn()) > 0)
            return true;
    return false;
}

bool TTrezorDB::CECCuAvansCompensat(int64_t CodObligCEC)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // Goes from the cheque's obligation (500 or 600) to its line and from there to the advance
    // records (310 or 410) made by that same line of kind 31. The answer is true when one of these
    // advances has nothing left, that is, REST is 0.
    q.SetSQLText("SELECT \r   O.CODOBLIGPIF \rFROM \r  <OWNER>.OBLIGPIF O, \r  <OWNER>.GENERAL G, \r"
                 "  <OWNER>.GENERAL G_AVANS,\r  <OWNER>.OBLIGPIF O_AVANS \rWHERE \r    O.SEMNIFICATIE IN (500, 600) \r"
                 "    AND O.CODOBLIGPIF = " +
                 IntToStr(CodObligCEC) +
                 "\r"
                 "    AND G.CODGENERAL = O.CODGENERAL \r"
                 "    AND G_AVANS.TIPDOC = 31 \r"
                 "    AND G_AVANS.CODDOC = G.CODDOC \r"
                 "    AND G_AVANS.SEMNIFICATIE IN (310, 410) \r"
                 "    AND O_AVANS.CODGENERAL = G_AVANS.CODGENERAL \r"
                 "    AND O_AVANS.REST = 0");
    q.Open();
    return !q.IsEmpty();
}

bool TTrezorDB::RestFactInitialaNegativa(int64_t CodTrezor1)
{
    auto O = Cursor(OBLIGPIF);
    auto St = Cursor(Stingere);
    Filtreaza(O.get(), "CodTrezor1 = " + IntToStr(CodTrezor1) + " AND (SEMNIFICATIE = 750 OR SEMNIFICATIE = 700)");
    for (O->First(); !O->Eof(); O->Next())
    {
        // Each obligation of meaning 700 or 750 leads, through the settlement it makes, to the
        // invoice whose total is tested below.
        Filtreaza(St.get(), "CODSTINGATORPIF = " + IntToStr(I(O.get(), fOBLIGPIF_CodObligPIF)));
        // a return that settles nothing leaves no invoice to look at
        if (St->IsEmpty())
            continue;
        St->First();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText("SELECT VALOARE, " + SQL_GET("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", "O.CODOBLIGPIF") +
                     " As Stingere FROM <OWNER>.OBLIGPIF O WHERE O.CODOBLIGPIF = " +
                     IntToStr(I(St.get(), fSTINGERE_CodStinsPIF)));
        q.Open();
        if (q.IsEmpty())
            continue;
        // Computes the settled total as it would be without this settlement. For an invoice of
        // 1000 settled with 1000, where the settlement is -300, the deletion would leave 1300
        // settled, more than the invoice, so it is refused.
        if (B(&q, 1) - B(St.get(), fSTINGERE_Valoare) > B(&q, 0))
        {
            Eroare("Stergerea acestui retur la CEC ar creea resturi negative la facturile stinse de CEC");
            return true;
        }
    }
    return false;
}

bool TTrezorDB::LiniaStingeCECCuAvansCompensat(int64_t CodTrezor1)
{
    auto O = Cursor(OBLIGPIF);
    auto St = Cursor(Stingere);
    Filtreaza(O.get(), "CODTREZOR1 = " + IntToStr(CodTrezor1));
    // The chain goes from the line's obligations, hidden ones included, to the cheque each of them
    // settles; one cheque whose advance is used up is enough to answer true.
    for (O->First(); !O->Eof(); O->Next())
        if (St->Locate("CodStingatorPIF", V(I(O.get(), fOBLIGPIF_CodObligPIF))) &&
            CECCuAvansCompensat(I(St.get(), fSTINGERE_CodStinsPIF)))
            return true;
    return false;
}

void TTrezorDB::Trezor1BeforeDelete(TDataSet *DataSet)
{
    // All refusals come before the first change. Once the extension row and the obligations start
    // to go, the line must be deletable, otherwise it would remain without its links.
    const int64_t cod = I(DataSet, fTREZOR1_CodTrezor1);
    const int64_t obiect = I(DataSet, fTREZOR1_ObiectTranz);
    if (LinieTrezor1Stinsa(cod))
    {
        Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !");
        Abort();
    }
    // RestFactInitialaNegativa shows its own message, so just the abort is left to do here.
    if (TipDoc() == 31 && obiect == 1 && RestFactInitialaNegativa(cod))
        Abort();
    if (TipDoc() == 30 && obiect == 0 && LiniaStingeCECCuAvansCompensat(cod))
    {
        Eroare("Inregistrare creaza avansuri care deja au fost stinse##Nu poti sterge");
        Abort();
    }
    DeleteExtensieDetail(Trezor1);
    {
        // without an edit form the module's own filter goes when the line's obligations are gone
        std::unique_ptr<TPastreazaFiltru> p;
        if (!EditForm)
            p = std::make_unique<TPastreazaFiltru>(OBLIGPIF);
        FiltreazaObligLinie(cod);
        while (OBLIGPIF->Active() && !OBLIGPIF->IsEmpty())
        {
            // The delete goes through OBLIGPIF, so each obligation passes the checks and the
            // cascade of OBLIGPIFBeforeDelete. That may remove neighbouring rows, hence the return
            // to the first row each time.
            OBLIGPIF->First();
            OBLIGPIF->Delete();
        }
    }
    // the deleted line goes on counting 0 in the header totals
    if (EditForm && EditForm->ValLinii)
    {
        EditForm->ValLinii->SetValoareLinie(DataSet, 0, 0);
        EditForm->ValLinii->SetValoriDoc();
    }
    // The number is read while the line still exists and released in both books; a book that
    // wasn't created for this kind of document is skipped.
    const double nr = F(DataSet, fTREZOR1_NrDoc);
    const int64_t carnet = I(DataSet, fTREZOR1_CarnetDoc);
    for (TCarnetDoc *c : {CarnetChitante, CarnetPlati})
        if (c)
            c->UnLockNumarDoc(nr, carnet);
}

void TTrezorDB::StergeFiltrate(TDataSet *Clona, const String &Filtru, bool CuGeneral)
{
    // The filter that was on the cursor is put back when the method ends, also when a delete is
    // refused by an exception.
    TPastreazaFiltru p(Clona);
    Filtreaza(Clona, Filtru);
    while (!Clona->IsEmpty())
    {
        Clona->First();
        // The General record is found through the obligation's CodGeneral, so it has to be deleted
        // while that row is still there.
        if (CuGeneral && General->FindKey({V(I(Clona, fOBLIGPIF_CodGeneral))}))
            General->Delete();
        Clona->Delete();
    }
}

void TTrezorDB::StergeInregistrariAsociate(int64_t CodObligPIF)
{
    // Deletes by a cursor of its own, with the same handler as the table, so each associated
    // obligation passes the same refusals and takes its own associated records along. The caller's
    // row and filter aren't moved.
    auto c = Cursor(OBLIGPIF);
    c->BeforeDelete = [this](TDataSet *d) { OBLIGPIFBeforeDelete(d); };
    Filtreaza(c.get(), "CodObligAsociat = " + IntToStr(CodObligPIF));
    while (!c->IsEmpty())
    {
        c->First();
        // General and Stingere are located with codes read from the obligation, so both are
        // removed before the row itself.
        if (General->FindKey({V(I(c.get(), fOBLIGPIF_CodGeneral))}))
            General->Delete();
        if (Stingere->FindKey({V(I(c.get(), fOBLIGPIF_CodObligPIF))}))
            Stingere->Delete();
        c->Delete();
    }
}

void TTrezorDB::OBLIGPIFBeforeDelete(TDataSet *DataSet)
{
    // Handles deletes from OBLIGPIF and from its cursors alike. Refusals and questions come first,
    // then the related obligations, and the General and Stingere records last, so that a refusal
    // for this row comes before any cascade.
    const int64_t cod = I(DataSet, fOBLIGPIF_CodObligPIF);
    const int64_t semn = I(DataSet, fOBLIGPIF_Semnificatie);
    // Called at the end of the conditions below, so the database is queried just for the meanings
    // that can have deferred expenses or income.
    auto cheltAvans = [this, cod]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText(" SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODOBLIGPIF = " + IntToStr(cod));
        q.Open();
        return q.Fields(0)->AsLargeInt() > 0;
    };
    if ((semn == tsDirectPeCheltuieli || semn == tsDatoriiTaxeImpozite) && cheltAvans() &&
        !Confirma("Aceasta plata figureaza in evidenta cheltuielilor in avans#Stergerea acestei plati va avea ca "
                  "efect si stergerea acestor cheltuieli.#Continui stergerea ?"))
        Abort();
    if ((semn == tsDirectPeVenituri || semn == tsImprumuturiSubventii) && cheltAvans() &&
        !Confirma("``Aceasta incasare figureaza in evidenta veniturilor in avans. \r\rStergerea va avea ca efect si "
                  "stergerea din aceasta evidenta.\r\rContinui stergerea ?"))
        Abort();
    if (Obligatie_Stinsa(cod, Conn()) > 0)
    {
        Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !");
        Abort();
    }
    // The cascade over the whole line starts just from a delete on the table itself. Rows deleted
    // through the cursors come back into this method with another dataset and skip it, which keeps
    // the cascade from starting again for each of them.
    if (DataSet == OBLIGPIF)
    {
        const String linie = IntToStr(I(DataSet, fOBLIGPIF_CodTrezor1));
        // the cursor deletes through a cursor of its own: the table's clone may be in use by whoever deletes
        auto c = Cursor(OBLIGPIF);
        c->BeforeDelete = [this](TDataSet *d) { OBLIGPIFBeforeDelete(d); };
        // RecordCount follows the table's current filter. When the last obligation shown for the
        // line goes, the cheque obligations (500 and 600) and their General records go with it.
        if (TipDoc() == 31 && OBLIGPIF->RecordCount() == 1)
            StergeFiltrate(c.get(), "CodTrezor1 = " + linie + " and ((Semnificatie = 500)or(Semnificatie = 600))",
                           true);
        if (TipDoc() == 33 && OBLIGPIF->RecordCount() >= 1)
            // the row being deleted is deleted by its table, not a second time here
            StergeFiltrate(c.get(),
                           "CodTrezor1 = " + linie +
                               " and ((Semnificatie = 1200)or(Semnificatie = 1201)) and "
                               "(CodObligPIF <> " +
                               IntToStr(cod) + ")",
                           false);
    }
    const int64_t stins = I(DataSet, fOBLIGPIF_SemnifCodStins);
    // A settled payment or collection in progress has companion obligations that point to it
    // through CodObligAsociat; they would be left pointing to nothing.
    if (stins == tsPlataInCurs || stins == tsIncasareInCurs)
        StergeInregistrariAsociate(cod);
    if (General->FindKey({V(I(DataSet, fOBLIGPIF_CodGeneral))}))
        General->Delete();
    // Stingere is searched by the code of the obligation being deleted, so the settlement it makes
    // doesn't outlive it.
    if (Stingere->FindKey({V(cod)}))
        Stingere->Delete();
}

void TTrezorDB::StingereBeforeDelete(TDataSet *DataSet)
{
    // Both codes are read before the row disappears; they tell which settlement's hold on the
    // obligation is to be released.
    UnLockValStinsaOblig(I(DataSet, fSTINGERE_CodStinsPIF), I(DataSet, fSTINGERE_CodStingatorPIF));
}

bool TTrezorDB::CkeckDocStingeCECCuAvansCompensat()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // The same rule as for a single line in LiniaStingeCECCuAvansCompensat, but read from the
    // database, because the document's lines aren't loaded when it is deleted from the list.
    q.SetSQLText(
        "SELECT \r   S.CODSTINSPIF \rFROM\r  <OWNER>.TREZOR1 T1,\r  <OWNER>.GENERAL G,\r  <OWNER>.OBLIGPIF O,\r"
        "  <OWNER>.STINGERE S\rWHERE\r  T1.CODTREZOR = " +
        IntToStr(CodDocument()) +
        "\r"
        "  AND T1.OBIECTTRANZ = 0 \r"
        "  AND G.TIPDOC = 30\r"
        "  AND G.CODDOC = T1.CODTREZOR1\r"
        "  AND O.CODGENERAL = G.CODGENERAL\r"
        "  AND S.CODSTINGATORPIF = O.CODOBLIGPIF");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (CECCuAvansCompensat(q.Fields(0)->AsLargeInt()))
            return true;
    return false;
}

// The document being deleted: the browse list's current one (the header is not loaded for a delete).
int64_t TTrezorDB::CodDocument()
{
    const int64_t cod = TrezorTable->MasterRecord();
    // Falls back on the loaded header when the list gives no code above 0.
    return cod > 0 ? cod : I(TrezorTable, fTREZOR_CodTrezor);
}

void TTrezorDB::TrezorTableBeforeNetDelete(TObject *)
{
    // The kind is taken from the current row of the browse list when that view has a TIPDOC
    // column, and from the module otherwise. CanDeleteDoc receives this value.
    int32_t tip = TipDoc();
    if (TDataSet *v = TrezorTable->CurrentViewDataset())
        if (v->Active() && !v->IsEmpty())
            if (TField *f = v->FindField("TIPDOC"))
                tip = f->AsInteger();
    if (!CanDeleteDoc(tip, TrezorTable, nullptr, false))
        Abort();
    if (TipDoc() == 30 && CkeckDocStingeCECCuAvansCompensat())
    {
        Eroare("Documentul creaza avansuri care deja au fost stinse ##Nu poti sterge");
        Abort();
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // CODDOC refers to a line just together with the kind of document, hence the condition on
    // TIPDOC beside the one on the code. The count tells whether any obligation of the document
    // appears in CHELTAVANS, and one question then covers the whole document.
    q.SetSQLText("SELECT COUNT(*)\rFROM\r  <OWNER>.CHELTAVANS AV,\r  <OWNER>.OBLIGPIF    O,\r"
                 "  <OWNER>.GENERAL     G,\r  <OWNER>.TREZOR1    T1,\r  <OWNER>.TREZOR      T\rWHERE\r"
                 "  AV.CODOBLIGPIF    = O.CODOBLIGPIF\r  AND G.CODGENERAL  = O.CODGENERAL\r"
                 "  AND G.TIPDOC      = T.TIPDOC\r  AND T1.CODTREZOR1 = G.CODDOC\r"
                 "  AND T.CODTREZOR   = T1.CODTREZOR\r  AND T.CODTREZOR   = " +
                 IntToStr(CodDocument()));
    q.Open();
    if (q.Fields(0)->AsLargeInt() > 0 &&
        !Confirma("Exista cheltuieli in avans provenite de pe acest document.#Stergerea documentului va avea ca efect "
                  "si stergerea acestor cheltuieli.# Continui stergerea ?"))
        Abort();
}
