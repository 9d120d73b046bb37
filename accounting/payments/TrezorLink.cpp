// Paying, collecting or compensating a document from its own window.
#include "accounting/payments/TrezorLink.h"

#include "accounting/payments/CompensFrm.h"
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/obligations/NTrezorDB.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte3.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <memory>

namespace
{
// The built-in text is used when the text object is null. The text sets Ml, Ml1 and Ml3 may
// themselves be null, so callers test the set first and pass nullptr on.
String Txt(TmlText *t, const char *Implicit) { return t ? t->Text() : String(Implicit); }

void Informatie(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The rights code of the document type, from its template.
String CodDrept(int32_t TipDoc)
{
    // The range test keeps the index inside QlvMachete; type 0, a negative type or one from
    // NrMachete up gives "?" as its rights code.
    return TipDoc > 0 && TipDoc < NrMachete ? QlvMachete[TipDoc].Acces : String("?");
}

// The payment kinds a settling document may take, as a condition for the query in GetObligDeStins.
// A null TIPPLATA counts as 0, and 0, 1 and 7 pass for every type. A row of kind 2, for example,
// is found for type 29 but not for 28 or 31; if all rows drop out this way, GenereazaTranzactie
// stops without a document.
const char *FiltruTipPlata(int32_t TipDoc)
{
    switch (TipDoc)
    {
    case 28:
        return " AND COALESCE(TIPPLATA, 0) IN (0, 1, 5, 6, 7) ";
    case 31:
        return " AND COALESCE(TIPPLATA, 0) IN (0, 1, 3, 4, 5, 7) ";
    default:
        return " AND COALESCE(TIPPLATA, 0) IN (0, 1, 2, 7) ";
    }
}

const String CR = "\r";

int64_t I(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }

// Amounts are brought back to two decimals after each addition or subtraction, so binary fractions
// do not pile up and a fully used amount comes out as exactly 0.
double Cent(double v) { return QlvRound(v, 2); }

// The link's own module has no owner: beside a module of the session's (owned by the application under the same
// name) it would be refused; the link's last release frees it.
template <class M>
TQlvDBModule *FaraProprietar(TComponent *, TConnection *UseSQLConnection)
{
    return M::Make(nullptr, UseSQLConnection);
}
} // namespace

// Puts the link's own modules in the place of the global TrezorDB and CompensDB for as long as the
// link lives, so the forms and helpers that use the globals work on the link's data. Type 28 works
// on the compensation module, any other type on the treasury module. Each link puts back the
// pointers it found, so nested links must end in the reverse order of their creation.
TTrezorLink::TTrezorLink(int32_t aTipDoc, TTipTrezorTranz aTipTranz, double ValTransa, bool InterfataCashCarry)
    : FTipDoc(aTipDoc), FTipTranz(aTipTranz), FValTransa(ValTransa)
{
    // Saved before anything can throw, because the catch block below restores the globals from
    // these two.
    OldTrezorDB = TrezorDB;
    OldCompensDB = CompensDB;
    try
    {
        if (FTipDoc == 28)
        {
            TQlvDBModule::AllocModule(XCompensDB, &FaraProprietar<TCompensDB>, Qlv32_MainSQLConnection);
            TrezorDB = XTrezorDB;
            CompensDB = XCompensDB;
            XCompensDB->FromDocLink = true;
            FViewInfo = XCompensDB->ViewMare;
            FView = FViewInfo->GetView(28);
            FViewInfo->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCompens(o); });
            // The generated rows come in through this event: once the table reports the new
            // header, FLocalAfterNetAppend fills in the document. GenereazaTranzactie itself only
            // asks the view for a new record.
            XCompensDB->CompensTable->AfterNetAppend = [this](TObject *s) { FLocalAfterNetAppend(s); };
        }
        else
        {
            SetTipDocCasaBanca(FTipDoc, 0);
            TQlvDBModule::AllocModule(XTrezorDB, &FaraProprietar<TTrezorDB>, Qlv32_MainSQLConnection);
            TrezorDB = XTrezorDB;
            CompensDB = XCompensDB;
            XTrezorDB->FromDocLink = true;
            XTrezorDB->FromInterfataCashCarry = InterfataCashCarry;
            FViewInfo = FTipDoc == 33 ? XTrezorDB->ViewJustificareAvans : XTrezorDB->ViewMare;
            FView = FViewInfo->GetView(FTipDoc);
            FViewInfo->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTrezor(o); });
            if (FView && !FView->Active())
                FView->Open();
            XTrezorDB->TrezorTable->AfterNetAppend = [this](TObject *s) { FLocalAfterNetAppend(s); };
        }
    }
    catch (...)
    {
        // A constructor that throws never gets its destructor run, so the release and the
        // restoring of the globals are repeated here before the exception goes on.
        if (XCompensDB)
            TQlvDBModule::ReleaseModule(XCompensDB);
        if (XTrezorDB)
            TQlvDBModule::ReleaseModule(XTrezorDB);
        TrezorDB = OldTrezorDB;
        CompensDB = OldCompensDB;
        throw;
    }
}

TTrezorLink::~TTrezorLink()
{
    delete FObligDeStins;
    FObligDeStins = nullptr;
    // the last use frees the module; the session's own modules come back whatever happened meanwhile
    if (FTipDoc == 28)
    {
        if (XCompensDB)
            TQlvDBModule::ReleaseModule(XCompensDB);
    }
    else if (XTrezorDB)
        TQlvDBModule::ReleaseModule(XTrezorDB);
    TrezorDB = OldTrezorDB;
    CompensDB = OldCompensDB;
}

// Reads the constant as it stands for the working month. Callers trim the text and convert it with
// a default of 0, so an empty or non-numeric constant acts as switched off.
String TTrezorLink::Constanta(const String &Simbol) const
{
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    return GetValConstanta(Simbol, l.An, l.Luna, Qlv32_MainSQLConnection);
}

// Checks the right, the cheque account and the rows left to settle, then adds one record through
// the view. Each failed check shows a message and returns before CodTrezor is written. The fields
// describing the document to settle must be filled beforehand, since both the query and the
// generators read them.
void TTrezorLink::GenereazaTranzactie()
{
    const String drept = CodDrept(FTipDoc);
    if (!AccesGranted(drept))
    {
        MessageAccesDenied(drept);
        return;
    }
    // Type 31 also needs an account for the amount still under way. It is looked up before
    // anything is created, and LinieSemn writes it later into the closing obligation.
    if (FTipDoc == 31)
    {
        if (FTipTranz == tTranzPlata)
        {
            FContPlatiCEC = int32_t(GetCodConstanta("CPlatiCEC"));
            if (FContPlatiCEC == 0)
            {
                Eroare(Txt(Ml ? Ml->mlNuAiDefinitInConstanteGenerelecontCecuriDePlata : nullptr,
                           "Nu ai definit in constante generele##Cont cecuri de plata"));
                return;
            }
        }
        else
        {
            FContIncasariCEC = int32_t(GetCodConstanta("CIncasariCEC"));
            if (FContIncasariCEC == 0)
            {
                Eroare(Txt(Ml ? Ml->mlNuAiDefinitInConstanteGenerelecontCecuriDeIncasat : nullptr,
                           "Nu ai definit in constante generele##Cont cecuri de incasat"));
                return;
            }
        }
    }
    GetObligDeStins();
    bool deStins = false;
    // At least one row must have a rest above 0.1 in size, of either sign. A document left with a
    // single rest of 0.05 gets no new document, though such a row is still settled when it stands
    // beside a larger one.
    for (FObligDeStins->First(); !FObligDeStins->Eof(); FObligDeStins->Next())
        if (std::fabs(FObligDeStins->Fields(4)->AsFloat()) > 0.1)
            deStins = true;
    if (!deStins)
    {
        if (RestPlataDocStins == 0)
            Informatie(Txt(Ml ? Ml->mlDocumentIntegralStins : nullptr, "Document integral stins."));
        else if (FTipTranz == tTranzIncasare)
            Informatie(Txt(Ml3 ? Ml3->mlTipulDePlataDePeDocumentNuCoincideCuFormaDePlataSelectata : nullptr,
                           "Tipul de plata de pe document nu coincide cu forma de plata selectata"));
        else
            Informatie("Nu poti efectua aceasta plata. Cauze posibile :" + CR + CR +
                       "1. Documentul este blocat in plati MT103" + CR + CR +
                       "2. Tipul de plata de pe document nu coincide cu forma de plata selectata");
        return;
    }
    if (TrezorDB && FNrDocStins > 0)
    {
        // The form mode is passed on raised by one, because 0 in FromBonCasa is the resting state
        // that the lambda below restores. Mode 0 gives 1 and mode 1 gives 2; a card payment gives
        // 1 whatever the mode.
        TrezorDB->FromBonCasa = ShowEditForm + 1;
        if (TrezorDB->PlataCuCardul)
            TrezorDB->FromBonCasa = 1;
    }
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Runs on success and on failure alike. The setting was made on the main connection, which
    // other work shares, and FromBonCasa would otherwise still mark the next document as coming
    // from here.
    auto inapoi = [this, c]
    {
        c->ExecuteDirect("BEGIN <PERFORM> PKG_TREZOR.SET_SKIPANALIZASOLD(0); END;");
        if (TrezorDB)
            TrezorDB->FromBonCasa = 0;
    };
    try
    {
        c->ExecuteDirect("BEGIN <PERFORM> PKG_TREZOR.SET_SKIPANALIZASOLD(1); END;");
        int64_t cod = FViewInfo->AddOneRecord(FTipDoc, nullptr, false, nullptr);
        // a list that does not show the new document leaves the table's code column at 0: the save knows the code
        TQlvDBMasterTable *t = FTipDoc == 28 ? XCompensDB->CompensTable : XTrezorDB->TrezorTable;
        if (cod <= 0 && t->LastRecId() > 0)
            cod = t->LastRecId();
        // CodTrezor ends as 0 when no record was saved, so callers can tell a cancelled document
        // from a created one.
        CodTrezor = cod > 0 ? cod : 0;
    }
    catch (...)
    {
        inapoi();
        throw;
    }
    inapoi();
}

// Loads the open obligations of the document to settle, by due date, which is the order LinieSemn
// spreads a value in. The rest is what can still be paid: the stored rest less DINCARETVA and less
// the PLATI1 amounts not yet settled. With 1000 stored, 100 in DINCARETVA and 300 in PLATI1, the
// row shows 600.
void TTrezorLink::GetObligDeStins()
{
    delete FObligDeStins;
    FObligDeStins = nullptr;
    const String rest = "O.REST - COALESCE(O.DINCARETVA, 0) - COALESCE((SELECT SUM(VALOARE) FROM <OWNER>.PLATI1 P1 "
                        "WHERE P1.CODOBLIGPIF = O.CODOBLIGPIF AND COALESCE(P1.STINSA, 0) = 0), 0)";
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(Qlv32_MainSQLConnection);
    TStringList *s = &q->SQL();
    s->Clear();
    s->Add("SELECT ");
    // The column order is a contract: other methods read by position 0 for the obligation's key, 3
    // for the value, 4 for the rest, 5 for the partner and 6 for ICONT. New columns belong at the
    // end.
    s->Add("  CODOBLIGPIF, CODGENERAL, TERMEN, VALOARE, ");
    s->Add("  " + rest + " AS REST,");
    s->Add("  CODPART, ICONT, TIPPLATA, MAJORARI, SEMNIFICATIE, TIP,");
    s->Add("  CONTBANKTRANZACTIE, CODOBLIGASOCIAT, VALOAREAFISATA, GRATIE, CODGEST, CODNPARCAUT, CODTRANSA, "
           "RESTTRANSA, COEFPROVIZION, CODCENTRU, CODANALIZANOD");
    s->Add("FROM ");
    s->Add("  <OWNER>.OBLIGPIF O ");
    s->Add("WHERE ");
    // The whole expression is repeated because a WHERE clause cannot use the alias from the select
    // list; a plain REST here would mean the stored column, before the deductions.
    s->Add(" (" + rest + " <> 0) ");
    s->Add(String(FiltruTipPlata(FTipDoc)) + " AND CODGENERAL IN  ");
    s->Add("( SELECT CODGENERAL FROM <OWNER>.GENERAL WHERE CODDOC = " + IntToStr(FCodDocStins) +
           " AND TIPDOC = " + IntToStr(FTipDocStins) +
           "  AND SEMNIFICATIE  NOT IN (140, 240, 110, 120, 210, 220,  111, 121, 211, 221 ))");
    s->Add(" ORDER BY TERMEN");
    q->Open();
    // The member takes the query over only once it is open, so a failed Open frees the query and
    // leaves FObligDeStins null.
    FObligDeStins = q.release();
}

void TTrezorLink::FLocalAfterNetAppend(TObject *)
{
    if (FTipDoc == 28)
        GenCompensDoc();
    else
        GenTrezorDoc();
}

// Gives an empty symbol when the partner has no accounting characteristics in the working month;
// ObligatieDinRand then leaves the account symbol as it is.
String TTrezorLink::SimbolContOblig(int32_t Semnificatie, int32_t ICont) const
{
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    int64_t versiune = 0, config = 0;
    if (!PartAreCaractContabInLuna(int32_t(FCodPart), l.An, l.Luna, versiune, config))
        return String();
    return GetSimbolCont(GetContFromICont(Semnificatie, ICont, config));
}

// Fills the fields that treasury and compensation obligations have in common. Oblig must already
// be in append state, and FObligDeStins must stand on the row being settled, because the account,
// centre and analysis node come from it. The new obligation's rest is 0, as its full value goes
// into the settlement written right after it.
void TTrezorLink::ObligatieDinRand(TDataSet *Oblig, int32_t Semnificatie, double Valoare) const
{
    TDataSet *o = FObligDeStins;
    Oblig->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
    Oblig->Fields(fOBLIGPIF_Rest)->SetAsFloat(0);
    Oblig->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(FCodPart);
    Oblig->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(FNumeDocStins);
    Oblig->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(Semnificatie);
    const int32_t icont = int32_t(o->Fields(6)->AsLargeInt());
    Oblig->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(icont);
    const String simbol = SimbolContOblig(Semnificatie, icont);
    if (!simbol.isEmpty())
        Oblig->Fields(fOBLIGPIF_SimbolCont)->SetAsString(simbol);
    Oblig->Fields(fOBLIGPIF_CodCentru)->SetValue(o->FieldByName("CodCentru")->Value());
    Oblig->Fields(fOBLIGPIF_CodAnalizaNod)->SetValue(o->FieldByName("CodAnalizaNod")->Value());
}

// Ties the current row of FObligDeStins to the obligation that settles it, so the caller needs
// that obligation's key before calling. Valoare comes in without sign and Rest supplies it: for a
// rest of -80, a value of 80 is stored as -80, and -80 less -80 leaves 0.
void TTrezorLink::Stinge(TDataSet *Stingere, int64_t CodStingator, double Valoare, double Rest) const
{
    Stingere->Append();
    Stingere->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(I(FObligDeStins, 0));
    Stingere->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodStingator);
    // the settlement keeps the sign of the rest it settles: the stored rest is the value less its settlements
    Stingere->Fields(fSTINGERE_Valoare)->SetAsFloat(Rest < 0 ? -Valoare : Valoare);
    Stingere->Fields(fSTINGERE_ProcStopaj)->SetAsFloat(FProcStopaj);
    Stingere->Post();
}

void TTrezorLink::GenTrezorDoc()
{
    TTrezorDB *m = XTrezorDB;
    TDataSet *h = m->TrezorTable;
    if (FDataDoc != 0)
        h->Fields(fTREZOR_DataDoc)->SetAsDateTime(FDataDoc);
    if (FTipDoc == 29)
    {
        if (FDataDoc != 0 && StrToIntDef(Trim(Constanta("DataDocTrezDinFact")), 0) == 1)
        {
            const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
            if (YearOf(FDataDoc) == l.An && MonthOf(FDataDoc) == l.Luna)
                h->Fields(fTREZOR_DataDoc)->SetAsDateTime(Date());
        }
        h->Fields(fTREZOR_CodBank)->SetAsLargeInt(1);
        SetCodBancaOnServer(1);
    }
    // Positive and negative rests go on separate lines. Without a transaction value, rests of 100,
    // 50 and -20 give one line of 150 and a second, return line of 20.
    LinieSemn(true);
    LinieSemn(false);
}

// Writes one treasury line for the rests of one sign. Each row settled gets a general record, an
// obligation and a settlement, in that order, since each needs the key of the one before. The
// line's total is written back at the end, and type 31 adds one more obligation that stays open.
// With no rest of the wanted sign, nothing is added.
void TTrezorLink::LinieSemn(bool Plus)
{
    TTrezorDB *m = XTrezorDB;
    TDataSet *h = m->TrezorTable;
    TQlvDBSQLTable *o = FObligDeStins;
    o->SetFiltered(false);
    o->SetFilter(Plus ? " REST > 0 " : " REST < 0");
    o->SetFiltered(true);
    // Lifts the filter on every way out, including the early returns and exceptions; otherwise
    // later readers of FObligDeStins would see only the rows of one sign.
    struct Filtru
    {
        TQlvDBSQLTable *o;
        ~Filtru()
        {
            o->SetFiltered(false);
            o->SetFilter(String());
        }
    } filtru{o};
    o->First();
    if (o->Eof())
        return;
    const bool plata = FTipTranz == tTranzPlata;
    const int64_t moneda = I(h, fTREZOR_CodMoneda);
    TDataSet *l = m->Trezor1;
    l->Append();
    // keys are read on the new row: a filtered table may stand elsewhere after the post
    const int64_t linie = I(l, fTREZOR1_CodTrezor1);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Plus ? 0 : 1);
    int32_t tipTranz = 0;
    String eticheta;
    if (plata)
    {
        // The kind follows the direction of the money: 0 for paying a supplier and for a return on
        // a collection, 1 for collecting from a client and for a return on a payment.
        tipTranz = Plus ? 0 : 1;
        eticheta = Plus ? Txt(Ml1 ? Ml1->mlFurnizor : nullptr, "Furnizor") : String("Retur");
    }
    else
    {
        tipTranz = Plus ? 1 : 0;
        eticheta = Plus ? Txt(Ml1 ? Ml1->mlClient : nullptr, "Client") : String("Retur");
    }
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(tipTranz);
    // after the kind: a new kind proposes its own paper
    if (FTipDoc == 29 || FTipDoc == 33)
        l->Fields(fTREZOR1_Doc)->SetAsString("C");
    l->Fields(fTREZOR1_DenTranz)->SetAsString(eticheta + CR + GetDenPart(FCodPart));
    l->Fields(fTREZOR1_DataDoc)->SetAsDateTime(h->Fields(fTREZOR_DataDoc)->AsDateTime());
    l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(FCodPart);
    if (m->MonedaDocStins != 0)
        l->Fields(fTREZOR1_Curs)->SetAsFloat(Curs);
    // Only type 29 takes over the number of the settled document, and only when that number is
    // positive and the CarneteChit constant is not 1.
    if (FTipDoc == 29 && FNrDocStins > 0 && StrToIntDef(Trim(Constanta("CarneteChit")), 0) != 1)
        l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(FNrDocStins);
    l->Post();

    // a transaction value spreads over the rows by due date, each up to its rest; the last takes what remains
    const bool cuValoare = StrToIntDef(Trim(Constanta("RotIncasCashCarry")), 0) != 1 && FValTransa > 0;
    // The rows are counted ahead because the spreading below has to know which one is last.
    int randuri = 0;
    for (o->First(); !o->Eof(); o->Next())
        if (std::fabs(o->Fields(4)->AsFloat()) > 0)
            ++randuri;
    double ramas = Cent(std::fabs(FValTransa));
    const int32_t semn = plata ? (Plus ? tsPlataFurn : tsReturFurnizor) : (Plus ? tsIncasareClient : tsReturClient);
    double total = 0;
    int rand = 0;
    for (o->First(); !o->Eof(); o->Next())
    {
        const double rest = o->Fields(4)->AsFloat();
        if (std::fabs(rest) <= 0)
            continue;
        ++rand;
        double val = std::fabs(rest);
        if (cuValoare)
        {
            // With 100 to spread over rests of 30, 50 and 40, the rows get 30, 50 and 20. With
            // only 30, the first row takes it all and the other two come to 0 and are skipped, so
            // no empty obligations are written.
            val = rand == randuri || randuri == 1 ? ramas : std::min(val, ramas);
            ramas = Cent(ramas - val);
            if (val <= 0)
                continue;
        }
        TDataSet *g = m->General;
        g->Append();
        const int64_t general = I(g, fGENERAL_CodGeneral);
        g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(FTipDoc);
        g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(linie);
        g->Fields(fGENERAL_Moneda)->SetAsLargeInt(moneda);
        if (moneda != 0)
            g->Fields(fGENERAL_Curs)->SetAsFloat(Curs);
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(semn);
        g->Post();
        TDataSet *ob = m->OBLIGPIF;
        ob->Append();
        const int64_t oblig = I(ob, fOBLIGPIF_CodObligPIF);
        ob->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(general);
        ObligatieDinRand(ob, semn, val);
        ob->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(val);
        ob->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(linie);
        if (moneda != 0)
            ob->Fields(fOBLIGPIF_Curs)->SetAsFloat(Curs);
        ob->Fields(fOBLIGPIF_SemnifCodStins)->SetAsLargeInt(plata ? tsObligFurn : tsObligClient);
        ob->Post();
        Stinge(m->Stingere, oblig, val, rest);
        total = Cent(total + val);
    }
    // The total is known only after the loop, so the line is found again by its key and edited;
    // the cursor need not still stand on it.
    if (l->Locate("CodTrezor1", linie, {}))
    {
        l->Edit();
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(total);
        l->Post();
    }
    if (FTipDoc != 31)
        return;
    // the cheque or bill stays open until the bank clears it
    const int32_t inCurs = plata == Plus ? tsPlataInCurs : tsIncasareInCurs;
    TDataSet *g = m->General;
    g->Append();
    const int64_t general = I(g, fGENERAL_CodGeneral);
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(31);
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(linie);
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(moneda);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(inCurs);
    g->Post();
    TDataSet *ob = m->OBLIGPIF;
    ob->Append();
    ob->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(general);
    ob->Fields(fOBLIGPIF_Valoare)->SetAsFloat(total);
    // The rest equals the full total here, unlike the obligations written in the loop, whose rest
    // is 0 because they are already used up by their settlements.
    ob->Fields(fOBLIGPIF_Rest)->SetAsFloat(total);
    ob->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(total);
    ob->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(FCodPart);
    ob->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(linie);
    ob->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(I(h, fTREZOR_CodBanca));
    if (plata)
    {
        ob->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(tsPlataInCurs);
        ob->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(FContPlatiCEC);
    }
    else
    {
        ob->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(inCurs);
        ob->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(FContIncasariCEC);
    }
    ob->Post();
}

// Turns each open row into a general record, an obligation and a settlement of the compensation.
// Rows are taken at their full rest; the transaction value plays no part here.
void TTrezorLink::GenCompensDoc()
{
    TCompensDB *m = XCompensDB;
    TDataSet *h = m->CompensTable;
    if (FDataDoc != 0)
    {
        const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
        // The settled document's date is taken only when it falls in the working month; otherwise
        // the header keeps the date it already has.
        if (YearOf(FDataDoc) == l.An && MonthOf(FDataDoc) == l.Luna)
            h->Fields(fCOMPENS_DataDoc)->SetAsDateTime(FDataDoc);
    }
    const bool plata = FTipTranz == tTranzPlata;
    TQlvDBSQLTable *o = FObligDeStins;
    for (o->First(); !o->Eof(); o->Next())
    {
        const double rest = o->Fields(4)->AsFloat();
        const double valoare = o->Fields(3)->AsFloat();
        // With DoarNegative set, only rows with a negative rest are compensated; otherwise every
        // row whose rest is not 0.
        if (DoarNegative ? !(rest < 0) : rest == 0)
            continue;
        // A payment of a row worth 500 goes on the debit side and a collection of the same row on
        // the credit side; a value of -500 swaps the two.
        const bool debitDupaValoare = (plata && valoare >= 0) || (!plata && valoare < 0);
        const int32_t semn = debitDupaValoare ? tsCompensDebit : tsCompensCredit;
        TDataSet *g = m->General;
        g->Append();
        const int64_t general = I(g, fGENERAL_CodGeneral);
        g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(28);
        g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(I(h, fCOMPENS_CodCompens));
        g->Fields(fGENERAL_Moneda)->SetAsLargeInt(Moneda);
        g->Fields(fGENERAL_Curs)->SetAsFloat(Curs);
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(semn);
        g->Post();
        // Only an empty side of the header is filled, so the first row taken sets the partner and
        // later rows leave it alone.
        for (int f : {fCOMPENS_PartD, fCOMPENS_PartC})
            if (I(h, f) == 0)
                h->Fields(f)->SetAsLargeInt(o->Fields(5)->AsLargeInt());
        TDataSet *ob = debitDupaValoare ? m->OBLIGPIF_DEBIT : m->OBLIGPIF_CREDIT;
        const double val = std::fabs(rest);
        ob->Append();
        int64_t oblig = I(ob, fOBLIGPIF_CodObligPIF);
        ob->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(general);
        ob->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(Moneda);
        ob->Fields(fOBLIGPIF_Curs)->SetAsFloat(Curs);
        ob->Fields(fOBLIGPIF_CursDocStins)->SetAsFloat(Curs);
        ObligatieDinRand(ob, semn, val);
        ob->Post();
        // the compensation's obligations take their key on the post
        if (oblig == 0)
            oblig = I(ob, fOBLIGPIF_CodObligPIF);
        const bool debitDupaRest = (plata && rest >= 0) || (!plata && rest < 0);
        Stinge(debitDupaRest ? m->Stingere_Debit : m->Stingere_Credit, oblig, val, rest);
    }
}

// Collects an outgoing document through a link that lives only for this call. The link is built
// first, so the flags set on TrezorDB further down land on the module it has put in place. The
// result is the new document's code, or 0 when none was saved.
int64_t GenDocIncasare(int32_t aShowEditForm, int32_t aTipTrezor, int64_t aCodIes, double aValTransa,
                       bool InterfataCashCarry)
{
    TTrezorLink link(aTipTrezor, tTranzIncasare, aValTransa, InterfataCashCarry);
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(Qlv32_MainSQLConnection);
    // Net and VAT are rounded apart and then added, which can differ from rounding the total:
    // 10.008 with 1.604 VAT gives 8.40 + 1.60 = 10.00, not 10.01.
    q->SetSQLText("SELECT CODIES, PARTENER, COALESCE(MONEDA, 0) AS MONEDA, NRDOC, TIPDOC, DATADOC, PREFIXDOC, CURS, "
                  "ROUND(COALESCE(VALDOC, 0) - COALESCE(TVADOC, 0), 2) + ROUND(COALESCE(TVADOC, 0), 2) AS VALOARE "
                  "FROM <OWNER>.IESIRI WHERE CODIES = " +
                  IntToStr(aCodIes));
    q->Open();
    int64_t moneda = 0;
    if (!q->IsEmpty())
    {
        const double valDoc = q->FieldByName("VALOARE")->AsFloat();
        // A value of 0 stands for the whole document. This choice feeds only RestPlataDocStins;
        // the link already received aValTransa itself, where 0 means each row is settled in full.
        const double val = aValTransa != 0 ? aValTransa : valDoc;
        moneda = q->FieldByName("MONEDA")->AsLargeInt();
        const TDateTime data = q->FieldByName("DATADOC")->AsDateTime();
        const double curs = q->FieldByName("CURS")->AsFloat();
        link.FCodDocStins = q->FieldByName("CODIES")->AsLargeInt();
        link.FTipDocStins = int32_t(q->FieldByName("TIPDOC")->AsLargeInt());
        link.FNrDocStins = q->FieldByName("NRDOC")->AsLargeInt();
        link.FDataDoc = data;
        // This text becomes the linked document's name on each generated obligation: prefix and
        // number, date, currency symbol and, for a currency code other than 0, the rate.
        String nume = q->FieldByName("PREFIXDOC")->AsString() + q->FieldByName("NRDOC")->AsString() + "/" +
                      FormatDateTime("DD.MM.YYYY", data) + "/" + GetSimbolMoneda(moneda);
        if (moneda != 0)
            nume += "/" + FormatFloat("0.##", curs);
        link.FNumeDocStins = nume;
        link.FCodPart = q->FieldByName("PARTENER")->AsLargeInt();
        link.Curs = curs;
        link.Moneda = int32_t(moneda);
        link.RestPlataDocStins = val;
    }
    link.ShowEditForm = aShowEditForm;
    if (TrezorDB)
    {
        // Both must be set before GenereazaTranzactie: the card flag decides FromBonCasa there,
        // and the currency decides whether the treasury line gets a rate.
        TrezorDB->PlataCuCardul = aShowEditForm == 2;
        TrezorDB->MonedaDocStins = int32_t(moneda);
    }
    link.GenereazaTranzactie();
    return link.CodTrezor;
}
