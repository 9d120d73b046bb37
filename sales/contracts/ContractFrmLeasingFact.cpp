// The supplier invoices of a leasing contract: each schedule row's instalment invoice (capital, interest, the
// exchange difference between the day's rate and the contract's, insurance), the booking invoice of the first
// accounting row (the contract's lines, their goods received into the warehouses) and the storno invoice of the
// last one (the lines taken back in the part the storno row takes). A saved invoice is tied to its row at once,
// whatever becomes of the contract's own edit.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

using intrarifrm::Buton;

namespace
{
// Folds a date into one running month number, year * 12 + month, so that months compare as plain
// integers across a year end: 15 January 2024 gives 24289 and any day of December 2023 gives
// 24288. AnLucruBun and DataBun build the working and current months with the same formula, so the
// two forms must stay alike.
int32_t LunaAbs(TDateTime d)
{
    int y = 0, m = 0, z = 0;
    DecodeDate(d, y, m, z);
    return y * 12 + m;
}

// Editing and inserting both count. The click handlers leave without a message in either state, so
// no invoice is built on header values that are not posted yet.
bool InEditare(TDataSet *t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

// The working month's VAT code of an article (0 when it has no monthly record) and its percentage.
int64_t CodTvaLuna(int64_t Articol, int32_t An, int32_t Luna)
{
    // SetRecordNart1 positions the shared monthly article table, and GetNArt1 is read only after
    // it succeeds. The 0 returned otherwise makes the callers skip the percentage lookup and write
    // 0 percent.
    if (!KConst || Articol == 0 || !KConst->SetRecordNart1(Articol, An, Luna))
        return 0;
    TMemTable *a = KConst->GetNArt1();
    return a->FindField("CODTVA") ? a->FieldByName("CODTVA")->AsLargeInt() : 0;
}

// Runs one query per call, and the line writers call it for each service line.
String SimbolCont(int64_t Cont)
{
    return Qlv32_MainSQLConnection->ExecSQLScalar("SELECT simbol FROM ncont WHERE codcont = " + IntToStr(Cont))
        .AsString();
}

// What one instalment invoice's lines share: the rates, the currency, the partner-side account (looked up once)
// and the running counters and totals.
struct TRataFact
{
    // Both rates start at 1, so a contract without a currency multiplies by a neutral day's rate.
    // Neither is left at 0, because a zero read later is turned back into 1.
    double CursContr = 1, CursZi = 1;
    int64_t Moneda = 0, ContPartener = 0;
    // Cheie counts down (-1, -2, ...) to give each unsaved line a key of its own that cannot meet
    // a positive one, while Nr counts up from 1 as the visible line index.
    int64_t Cheie = 0, Nr = 0;
    // The lines add to these as they are posted, and the header takes the sums once all lines are
    // written.
    double Valoare = 0, Tva = 0;
    // the line being written
    int64_t Obiect = 0, Articol = 0, UM = 0, Cont = 0, Gest = 0;
    // Filled by the obiect step and read by the linie step of GenereazaDateFactRata, so the pair
    // has to run in that order for each line.
    String Den, DenUM;
};
} // namespace

void TFrmContract::CreeazaLeasingFact()
{
    // The three buttons are made in code on the leasing panel. Their handlers capture this form,
    // so they must not be called after it is gone.
    BFactRataLeas = Buton(this, PLeasing, "BFactRataLeas", "Facturare rata", 724, 4, 100);
    BContabilizare = Buton(this, PLeasing, "BContabilizare", "Contabilizare contract", 724, 34, 150);
    BStorno = Buton(this, PLeasing, "BStorno", "Inchidere contract - Storno", 724, 62, 180);
    BFactRataLeas->OnClick = [this](TObject *s) { BFactRataLeasClick(s); };
    BContabilizare->OnClick = [this](TObject *s) { BContabilizareClick(s); };
    BStorno->OnClick = [this](TObject *s) { BStornoClick(s); };
    GLeasing->OnDblClick = [this](TObject *s) { GLeasingDblClick(s); };
    // A replaceable lookup from a CODNPARCAUT key to its registration number; the instalment lines
    // test that it is set before they call it.
    NrInregAuto = [](int64_t CodAuto)
    {
        return Qlv32_MainSQLConnection
            ->ExecSQLScalar("SELECT nrinreg FROM nparcaut WHERE codnparcaut = " + IntToStr(CodAuto))
            .AsString();
    };
}

// ---- the shared checks

bool TFrmContract::AnLucruBun()
{
    int32_t an = 0, luna = 0, anC = 0, lunaC = 0;
    LunaLucru(an, luna);
    LunaCurenta(anC, lunaC);
    // The working month may equal the current one or lie after it. Working month 3/2024 (24291)
    // against current month 2/2024 (24290) passes, the reverse does not.
    return an * 12 + luna >= anC * 12 + lunaC;
}

bool TFrmContract::DataBun(TDateTime D)
{
    // An empty date has the value 0 and is refused before it is decoded. The negated comparison
    // also refuses a value that is not a number.
    if (!(D.Value() > 0))
        return false;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // Year and month must both match the working month; the day plays no part.
    return LunaAbs(D) == an * 12 + luna;
}

// Looks through the accounting rows for one with TIPLINIE 2 dated on the given day or later. A
// closed dataset counts as having none, and rows without a date are passed over.
bool TFrmContract::AmRegUlterioare(TDateTime D)
{
    TDataSet *c0 = Modul()->Contract0;
    if (!c0->Active())
        return false;
    // Whole days are compared, on both sides, so a row stamped 10:00 on the same day as D still
    // counts as later or equal.
    const double zi = std::floor(D.Value());
    // Bound controls are switched off for the scan so that they do not follow the cursor row by
    // row; they must be switched on again on the way out, which is why the loop ends with break
    // and not return.
    c0->DisableControls();
    bool are = false;
    for (c0->First(); !c0->Eof(); c0->Next())
        if (c0->FieldByName("TIPLINIE")->AsLargeInt() == 2 && !c0->FieldByName("DATA")->IsNull() &&
            std::floor(c0->FieldByName("DATA")->AsDateTime().Value()) >= zi)
        {
            are = true;
            break;
        }
    c0->EnableControls();
    return are;
}

// The gate before a new invoice. The tests run from cheap to costly and stop at the first failure,
// so the user gets one message at most; the scan of the accounting rows comes last.
bool TFrmContract::ContractOK(TDateTime aData)
{
    // The contract must be operated and active, neither cancelled nor blocked. This refusal gives
    // no message, unlike the three that follow.
    if (!(HI(hc::Operat) == 1 && HI(hc::Anulat) == 0 && HI(hc::Blocat) == 0 && HI(hc::Activ) == 1))
        return false;
    if (!AnLucruBun())
    {
        Mesaj("Poti genera doar daca Luna de Lucru##este mai mare sau egala cu Luna Curenta", 1, false);
        return false;
    }
    if (!DataBun(aData))
    {
        Mesaj("Poti genera doar daca##data e in luna de lucru", 1, false);
        return false;
    }
    if (AmRegUlterioare(aData))
    {
        Mesaj("Poti genera doar daca nu sunt regularizari ulterioare!", 1, false);
        return false;
    }
    return true;
}

// ---- the instalment invoice

void TFrmContract::GLeasingDblClick(TObject *)
{
    // Double-clicking a schedule row is the same as pressing the button: it opens the row's
    // invoice when there is one and otherwise tries to create it.
    BFactRataLeasClick(BFactRataLeas);
}

// Decides between opening and creating the invoice of the current schedule row. The contract must
// be booked first; then a living invoice is opened, while a missing one has to pass ContractOK and
// the closing test before ReceptioneazaLFX runs.
void TFrmContract::BFactRataLeasClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet(), *c0 = m->Contract0, *g = m->Contract2;
    if (!h || InEditare(h))
        return;
    // booked: the first accounting row invoiced, by a document that still exists
    bool contabilizat = c0->Active() && !c0->IsEmpty();
    if (contabilizat)
    {
        c0->First();
        const int64_t cod = c0->FieldByName("CODDOC")->AsLargeInt();
        // A row marked FACTURAT with no document code still counts as booked. A code above 0 whose
        // document has been deleted does not, even though the mark is still there.
        contabilizat = c0->FieldByName("FACTURAT")->AsLargeInt() == 1 && !(cod > 0 && !ExistaFactIntr(cod));
    }
    if (!contabilizat)
    {
        Mesaj("Contract necontabilizat.", 1, false);
        return;
    }
    if (!g->Active() || g->IsEmpty())
        return;
    const int64_t tipDoc = g->Fields(sc::TipDoc)->AsLargeInt(), codDoc = g->Fields(sc::CodDoc)->AsLargeInt(),
                  facturat = g->Fields(sc::Facturat)->AsLargeInt();
    // marked invoiced by hand
    if (facturat == 1 && codDoc == 0)
        return;
    // A deleted invoice only brings a message. The row is then handled as not invoiced, so the
    // same instalment can be invoiced again.
    bool exista = codDoc > 0 && ExistaFactIntr(codDoc);
    if (codDoc > 0 && !exista)
        Mesaj("Factura ratei curente a fost stearsa.", 0, false);
    const TDateTime data = g->Fields(sc::Data)->AsDateTime();
    // Asked only when an invoice has to be created, so an existing one can be opened whatever the
    // working month or later regularisations.
    if (!exista && !ContractOK(data))
        return;
    // The closing row is looked for in the last place of the accounting rows. TIPLINIE 3 there
    // stops new instalments but not the opening of an old one.
    c0->Last();
    if (!exista && c0->FieldByName("TIPLINIE")->AsLargeInt() == 3)
    {
        Mesaj("Nu mai poti factura rate.##Contractul este inchis", 1, false);
        return;
    }
    if (facturat == 1 && exista)
    {
        if (DeschideDoc)
            DeschideDoc(codDoc, int32_t(tipDoc));
        return;
    }
    // A row whose invoice exists but which lacks the FACTURAT mark also gets here, without having
    // gone through ContractOK, so state and months are tested at this point. ReceptioneazaLFX then
    // returns at once for it, because the document exists.
    if (!(HI(hc::Operat) == 1 && HI(hc::Anulat) == 0 && HI(hc::Blocat) == 0 && HI(hc::Activ) == 1))
        return;
    if (!AnLucruBun())
        Mesaj("Poti genera doar daca Luna de Lucru##este mai mare sau egala cu Luna Curenta", 1, false);
    else if (!DataBun(data))
        Mesaj("Poti genera doar daca##data ratei e in luna de lucru", 1, false);
    else
        ReceptioneazaLFX();
}

// Creates the invoice for the current schedule row and ties it back. The existence test is
// repeated here so that no path can produce a second invoice for an instalment that has one.
void TFrmContract::ReceptioneazaLFX()
{
    TDataSet *g = Modul()->Contract2;
    CodFactura = g->Fields(sc::CodDoc)->AsLargeInt();
    if (CodFactura > 0 && ExistaFactIntr(CodFactura))
        return;
    TAddNewDoc gen(1, 0, false);
    // Semn is a member shared with the booking and storno path, where it may have been left at -1.
    // It must be set before the generator runs, because every line's quantity comes from it.
    Semn = 1;
    // The generator calls back with itself as sender, and GenereazaDateFactRata fills the new
    // document through it. The handler must be in place before the document is added.
    gen.OnGenerareDocument = [this](TObject *s) { GenereazaDateFactRata(s); };
    // An AdaugaFactura hook, when set, takes the place of the generator's own call. A result of 0
    // or less leaves the schedule row untouched.
    const int64_t cod = AdaugaFactura ? AdaugaFactura(gen) : gen.DoAdaugaDoc();
    if (cod > 0)
        AdaugaFacturaEmisa(cod);
}

// Writes the mark and the invoice's data into the stored row and its working copy in one
// autonomous block, which commits apart from the session's open transaction. Such a block sees
// only committed data, so the invoice must be committed first; a subquery that finds no row would
// set all the listed columns to NULL, the mark included.
void TFrmContract::AdaugaFacturaEmisa(int64_t vCodDoc)
{
    if (vCodDoc == 0)
        return;
    TDataSet *g = Modul()->Contract2;
    const String rand = IntToStr(g->Fields(sc::CodContract2)->AsLargeInt()), cod = IntToStr(vCodDoc);
    // the stored row also keeps the mark and the invoice's number, value and date: a contract reopened without
    // having been saved must not show an invoiced instalment as open (a regularisation would refuse it)
    Qlv32_MainSQLConnection->ExecuteDirect(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n"
        "  UPDATE <OWNER>.CONTRACT2 SET (FACTURAT, CODDOC, TIPDOC, NRDOC, VALDOC, DATADOC) = (SELECT 1, CODINTR, "
        "TIPDOC, NRDOC, VALDOC, DATADOC FROM <OWNER>.INTRARI WHERE CODINTR = " + cod + ") WHERE CODCONTRACT2 = " +
        rand + ";\r\n"
        "  UPDATE TMP_CONTRACT2 SET (FACTURAT, CODDOC, TIPDOC, NRDOC, VALDOC, DATADOC) = (SELECT 1, CODINTR, TIPDOC, "
        "NRDOC, VALDOC, DATADOC FROM <OWNER>.INTRARI WHERE CODINTR = " + cod + ") WHERE CODCONTRACT2 = " + rand +
        ";\r\n  COMMIT;\r\nEND;");
    // The update went past the dataset, so the grid shows the mark and the invoice's data only
    // after reading them again.
    g->Refresh();
}

// Fills the generated instalment invoice in three stages: the header from the contract and the
// schedule row, up to four kinds of line through obiect and linie, and at the end the header's
// totals from the posted lines. It does nothing if the sender is not a generator holding a
// supplier invoice.
void TFrmContract::GenereazaDateFactRata(TObject *Sender)
{
    auto *gen = dynamic_cast<TAddNewDoc *>(Sender);
    auto *intr = gen ? dynamic_cast<TIntrariDB *>(gen->XDB) : nullptr;
    if (!intr)
        return;
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *g = m->Contract2, *c0 = m->Contract0, *c1 = m->Contract1;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    TRataFact r;
    // CompleteazaMasterFactura
    r.Moneda = h->Fields(hc::Moneda)->AsLargeInt();
    if (c0->Active() && !c0->IsEmpty())
        c0->First();
    // The first delivery row supplies the warehouse and the CodAuto value for all the lines of
    // this invoice, so the cursor has to stand there before they are built.
    if (c1->Active() && !c1->IsEmpty())
        c1->First();
    r.CursContr = h->Fields(hc::Curs)->AsFloat();
    // A contract without a rate is converted at 1; a 0 would wipe out the capital line and turn
    // its whole value into exchange difference.
    if (r.CursContr == 0)
        r.CursContr = 1;
    if (r.Moneda != 0)
    {
        // The contract's own bank decides whose rate is used, with the BancaCursPUV constant as
        // fallback. The rate for the row's date is raised by the contract's percentage and rounded
        // to 4 decimals: 4.9750 with 2 percent gives 5.0745.
        int64_t banca = h->Fields(hc::CodBanca)->AsLargeInt();
        if (banca == 0)
            banca = Constanta("BancaCursPUV");
        r.CursZi = QlvRound(Curs(int32_t(r.Moneda), int32_t(banca), g->Fields(sc::Data)->AsString()) *
                                (h->Fields(hc::ProcMajCurs)->AsFloat() + 100) / 100,
                            4);
        if (r.CursZi == 0)
            r.CursZi = 1;
    }
    // The instalment number is the row's position without the advance row and the grace months.
    // Row 5 of a contract with an advance and 2 grace months is instalment 5 - 1 - 2 = 2. It
    // relies on the schedule being in its natural order.
    const int64_t nrRata =
        g->RecNo() - (h->Fields(hc::Avans)->AsFloat() != 0 ? 1 : 0) - h->Fields(hc::LuniGratie)->AsLargeInt();
    String ceFacturez = "ArtRataLA", text = Format("Rata %s", {IntToStr(nrRata)});
    // DataStop is read here as a number that marks special rows: 9999 for the residual value, 1
    // for the advance. Empty or anything else is an ordinary instalment. The marker picks both the
    // constant naming the article and the text.
    const double marcaj = g->Fields(sc::DataStop)->IsNull() ? 0 : g->Fields(sc::DataStop)->AsFloat();
    if (marcaj == 9999)
    {
        ceFacturez = "ArtRezidLA";
        text = "Val.reziduala";
    }
    else if (marcaj == 1)
    {
        ceFacturez = "ArtAvansLA";
        text = "Avans";
    }
    // Shows the day's rate first and the contract's second, the two figures whose gap explains the
    // exchange difference line.
    if (r.Moneda != 0)
        text += Format("(Curs:%s/%s)", {FormatFloat("#,##0.####", r.CursZi), FormatFloat("#,##0.####", r.CursContr)});
    const String obs =
        Format("*C.%s/%s", {h->Fields(hc::NrDoc)->AsString(), h->Fields(hc::DataDoc)->AsString()}) + "/" + text;
    TDataSet *t = intr->IntrTable;
    const int64_t part = h->Fields(hc::Partener)->AsLargeInt();
    t->Fields(fINTRARI_TipDoc)->SetAsLargeInt(1);
    t->Fields(fINTRARI_Anulat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Blocat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Operat)->SetAsLargeInt(1);
    t->Fields(fINTRARI_PrefixDoc)->SetAsString(QlvMachete[1].Prefix);
    t->Fields(fINTRARI_DataDoc)->SetAsDateTime(g->Fields(sc::Data)->AsDateTime());
    t->Fields(fINTRARI_Partener)->SetAsLargeInt(part);
    t->Fields(fINTRARI_CarnetDoc)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Majorari)->SetAsFloat(h->Fields(hc::ProcMaj)->AsFloat());
    t->Fields(fINTRARI_An)->SetAsLargeInt(an);
    t->Fields(fINTRARI_Luna)->SetAsLargeInt(luna);
    t->Fields(fINTRARI_Obs)->SetAsString(obs);
    t->Fields(fINTRARI_CodFiscal)->SetValue(h->Fields(hc::CodFiscal)->Value());
    t->Fields(fINTRARI_CodLocatie)->SetValue(h->Fields(hc::CodLocatie)->Value());
    // Instalment invoices carry 3 here, while the booking and storno invoices carry 2.
    t->Fields(fINTRARI_TipFactura)->SetAsLargeInt(3);
    t->Fields(fINTRARI_Subunitate)->SetAsLargeInt(SubunitateDoc(h->Fields(hc::Subunitatea)->AsLargeInt()));
    // No currency and a rate of 1, because the line amounts are converted before they are written.
    // Setting the contract's currency here would convert them twice.
    t->Fields(fINTRARI_Moneda)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Curs)->SetAsFloat(1);
    t->Fields(fINTRARI_UserID)->SetAsLargeInt(QLVDB_UserCode);
    t->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(GetScadentaC(part));
    ScrieCaractPartener(intr->IoPartDoc, part, an, luna);

    // CompleteazaLiniifactura
    TDataSet *l = intr->Intrari1;
    if (!l->Active())
        l->Open();
    const double dobanda = g->Fields(sc::Dobanda)->AsFloat(), suma = g->Fields(sc::Suma)->AsFloat(),
                 asigurare = g->Fields(sc::Asigurare)->AsFloat();
    // GetDateObiect: the service article of a constant; the capital on the partner's leasing account, the rest
    // on the article's service account
    auto obiect = [&](const String &Simbol, bool ContArticol) -> int64_t
    {
        // Loads the shared line fields in r for the article behind a constant. It returns 0 when
        // the constant is unset, the object is unknown or its article is not of type "1"; callers
        // then write no line, since r is only partly filled.
        r.UM = r.Cont = 0;
        r.Gest = c1->Active() && !c1->IsEmpty() ? c1->Fields(lc::GestAct)->AsLargeInt() : 0;
        r.Obiect = Constanta(Simbol);
        r.Articol = 0;
        if (!KConst || r.Obiect == 0 || !KConst->SetRecordNartObj(r.Obiect))
            return 0;
        r.Articol = KConst->GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
        if (!KConst->SetRecordNart(r.Articol) || KConst->GetNArt()->FieldByName("TIPARTICOL")->AsString() != "1")
            return 0;
        TMemTable *a = KConst->GetNArt();
        r.Den = GetDenObiectEXT(r.Obiect);
        if (ContArticol)
            r.Cont = a->FindField("CONTSERVICIU") ? a->FieldByName("CONTSERVICIU")->AsLargeInt() : 0;
        else
        {
            // Looked up while still 0, so a found account is reused. When any step of the search
            // fails it stays 0 and the capital line is written with account 0.
            if (r.ContPartener == 0)
            {
                // GetCodIOPart: the partner's accounting description of the month, then its supplier leasing
                // account (the one the posting of a booking invoice credits)
                TMemTable car(nullptr);
                int64_t codIoPart = 0;
                if (GetRecordPartCaractLuna(int32_t(part), an, luna, car) && car.Active() && !car.IsEmpty() &&
                    car.FindField("CODIOPART"))
                    codIoPart = car.FieldByName("CODIOPART")->AsLargeInt();
                TDataSet *io = KConst->GetNIOPartLuna();
                if (codIoPart != 0 && io && io->FindField("CONTFURNLEAS") &&
                    io->Locate("CODIOPART", Variant(static_cast<long long>(codIoPart))))
                    r.ContPartener = io->FieldByName("CONTFURNLEAS")->AsLargeInt();
            }
            r.Cont = r.ContPartener;
        }
        const int64_t um = a->FindField("UM") ? a->FieldByName("UM")->AsLargeInt() : 0;
        r.UM = um != 0 ? GetCodUMSec(um) : 0;
        r.DenUM = r.UM != 0 ? Qlv32_MainSQLConnection
                                  ->ExecSQLScalar("SELECT den_um1 FROM num1 WHERE codum1 = " + IntToStr(r.UM))
                                  .AsString()
                            : String();
        return r.Obiect;
    };
    // PuneLinie
    const int64_t autoLinie = c1->Active() && !c1->IsEmpty() ? c1->Fields(43)->AsLargeInt() : 0;
    // Writes one line from what obiect last left in r. Lei is the converted amount that is
    // invoiced; Valuta is the currency amount and only goes into the note.
    auto linie = [&](double Lei, double Valuta, const String &Text)
    {
        l->Append();
        l->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(--r.Cheie);
        l->Fields(fINTRARI1_IndexLocal)->SetAsLargeInt(++r.Nr);
        const int64_t codTva = CodTvaLuna(r.Articol, an, luna);
        l->Fields(fINTRARI1_TipLinie)->SetAsString("S");
        l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(r.UM);
        l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(r.Obiect);
        l->Fields(fINTRARI1_DenObiect)->SetAsString(r.Den);
        l->Fields(fINTRARI1_DenUM)->SetAsString(r.DenUM);
        // The quantity is just the sign and the whole amount sits in the price, so a negative
        // exchange difference appears as quantity 1 at a negative price.
        l->Fields(fINTRARI1_Cant)->SetAsFloat(Semn);
        l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        const double pu = QlvRound(Lei, 6);
        l->Fields(fINTRARI1_PU)->SetAsFloat(pu);
        l->Fields(fINTRARI1_PretOrig)->SetAsFloat(pu);
        l->Fields(fINTRARI1_TG)->SetAsDateTime(TDateTime(0));
        l->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(codTva);
        const double proc = codTva ? GetProcTVALuna(codTva, an, luna, Qlv32_MainSQLConnection) : 0;
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(proc);
        // The value keeps up to 6 decimals and only the VAT is cut to 2: 497.512345 at 20 percent
        // gives 99.502469, stored as 99.50.
        const double valoare = Semn * pu;
        l->Fields(fINTRARI1_Valoare)->SetAsFloat(valoare);
        // to the cent the line's VAT is stored with, so that the invoice's total is its stored lines'
        l->Fields(fINTRARI1_TVA)->SetAsFloat(QlvRound(valoare * proc / 100, 2));
        l->Fields(fINTRARI1_CoefDiscMaj)->SetAsFloat(1);
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(r.Cont);
        l->Fields(fINTRARI1_EsteImbMF)->SetAsLargeInt(EsteImbunatatireMF(r.Cont) ? 1 : 0);
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString("(" + SimbolCont(r.Cont) + ")");
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(r.Gest);
        l->Fields(fINTRARI1_Obs)->SetAsString(Text);
        if (autoLinie != 0)
        {
            l->Fields(fINTRARI1_CodAuto)->SetAsLargeInt(autoLinie);
            if (NrInregAuto)
                l->Fields(fINTRARI1_InfoMF)->SetAsString(NrInregAuto(autoLinie));
        }
        // Replaces the plain note with one that adds the currency amount and the currency label
        // shown on the form. The exchange difference passes 0 for Valuta and so keeps its plain
        // text.
        if (r.Moneda > 0 && Valuta != 0)
            l->Fields(fINTRARI1_Obs)->SetAsString(Text + " " + FormatFloat("#,##0.####", Valuta) + " " +
                                                  LMonedaL->Caption());
        l->Post();
        // The totals are read back from the posted line, not from the local variables, so they
        // follow what the dataset holds.
        r.Tva += l->Fields(fINTRARI1_TVA)->AsFloat();
        r.Valoare += l->Fields(fINTRARI1_Valoare)->AsFloat();
    };
    // the capital
    if (obiect(ceFacturez, false) != 0)
    {
        // The capital is invoiced at the contract's rate, the rate change being a line of its own
        // further down: 1000 at 4.90 gives 4900. A zero amount writes no line and is not an error.
        if (suma * r.CursContr != 0)
            linie(suma * r.CursContr, suma, "rata");
    }
    else
        Mesaj("Articol pentru facturare rata incorect !##Verifica constantele din sectiune \"Rate\".##Rata nu va "
              "figura pe factura generata..",
              0, false);
    // the interest, at the day's rate
    if (obiect("ArtDobandaLA", true) != 0)
    {
        // The test uses the contract's rate and the amount the day's rate. As neither can be 0
        // here, the test comes down to whether there is any interest.
        if (dobanda * r.CursContr != 0)
            linie(dobanda * r.CursZi, dobanda, "dobanda");
    }
    else
        Mesaj("Articol pentru facturare dobanda incorect !##Verifica constantele din sectiune \"Rate\".##Dobanda nu "
              "va figura pe factura generata...",
              0, false);
    // the capital's exchange difference
    if (obiect("ArtDifCursLA", true) != 0)
    {
        // With 1000 of capital, 4.90 in the contract and 5.00 on the day, the difference is 100,
        // which brings the 4900 capital line to the 5000 owed at the day's rate. Equal rates write
        // no line.
        const double d = (r.CursZi - r.CursContr) * suma;
        if (d != 0)
        {
            // A loss of rate may have an article of its own. If that constant gives nothing, the
            // general article is loaded again, because the failed attempt has already overwritten
            // r.
            if (d < 0 && obiect("ArtDifCursLANeg", true) == 0)
                obiect("ArtDifCursLA", true);
            linie(d, 0, "dif.curs");
        }
    }
    else
        Mesaj("Articol pentru facturare diferente de curs incorect !##Verifica constantele din sectiune "
              "\"Rate\".##Diferentele de curs nu vor figura pe factura generata...",
              0, false);
    // Unlike the other amounts, the insurance article is looked up only when there is something to
    // insure, so contracts without it get no message about the constant. It is converted at the
    // day's rate, like the interest.
    if (asigurare != 0)
    {
        if (obiect("ArtAsigLA", true) != 0)
            linie(asigurare * r.CursZi, asigurare, "asigurare");
        else
            Mesaj("Articol pentru facturare CASCO incorect !##Verifica constantele din sectiune \"Rate\".##Asigurarea "
                  "nu va figura pe factura generata...",
                  0, false);
    }
    intr->FromContract = true;
    t->DisableControls();
    // Written once, after the last line: VAT on its own, then net value plus VAT as the document's
    // value.
    t->Fields(fINTRARI_TVADoc)->SetAsFloat(r.Tva);
    t->Fields(fINTRARI_ValDoc)->SetAsFloat(r.Valoare + r.Tva);
    t->EnableControls();
}

// ---- the booking and storno invoices

void TFrmContract::BContabilizareClick(TObject *)
{
    TDataSet *h = Antet(), *c0 = Modul()->Contract0;
    if (!h || InEditare(h) || !c0->Active() || c0->IsEmpty())
        return;
    c0->First();
    // An accounting row already marked is never invoiced again by this button; its document is
    // opened instead. A mark without a document code ends here with nothing to show.
    if (c0->FieldByName("FACTURAT")->AsLargeInt() == 1)
    {
        const int64_t cod = c0->FieldByName("CODDOC")->AsLargeInt();
        if (cod >= 1 && DeschideDoc)
            DeschideDoc(cod, int32_t(c0->FieldByName("TIPDOC")->AsLargeInt()));
        return;
    }
    if (ContractOK(c0->FieldByName("DATA")->AsDateTime()))
        ReceptioneazaContrLFX(1);
}

// Works like the booking button but on the last accounting row, and passes -1 so that the
// quantities are taken back.
void TFrmContract::BStornoClick(TObject *)
{
    TDataSet *h = Antet(), *c0 = Modul()->Contract0;
    // The first row belongs to the booking, so a storno needs at least one more.
    if (!h || InEditare(h) || !c0->Active() || c0->RecordCount() < 2)
        return;
    c0->Last();
    if (c0->FieldByName("FACTURAT")->AsLargeInt() == 1)
    {
        const int64_t cod = c0->FieldByName("CODDOC")->AsLargeInt();
        if (cod >= 1 && DeschideDoc)
            DeschideDoc(cod, int32_t(c0->FieldByName("TIPDOC")->AsLargeInt()));
        return;
    }
    if (ContractOK(c0->FieldByName("DATA")->AsDateTime()))
        ReceptioneazaContrLFX(-1);
}

// Common path of booking (1) and storno (-1). It runs the generator and then ties the saved
// document to the accounting row.
void TFrmContract::ReceptioneazaContrLFX(int32_t aSemn)
{
    TDataSet *c0 = Modul()->Contract0;
    if (!c0->Active() || c0->IsEmpty())
        return;
    // Only a document that still exists blocks a new one. A code left behind by a deleted invoice
    // lets the row be invoiced again.
    const int64_t existent = c0->FieldByName("CODDOC")->AsLargeInt();
    if (existent > 0 && ExistaFactIntr(existent))
        return;
    TAddNewDoc gen(1, 0, false);
    // The callback receives nothing but the generator, so the sign travels in this member and must
    // be set before the document is added.
    Semn = aSemn;
    gen.OnGenerareDocument = [this](TObject *s) { GenereazaDateFactContr(s); };
    const int64_t cod = AdaugaFactura ? AdaugaFactura(gen) : gen.DoAdaugaDoc();
    if (cod > 0)
        AdaugaFacturaContr(cod, 1);
}

// The counterpart of AdaugaFacturaEmisa for accounting rows, with the same autonomous commit and
// the same need for a committed invoice. The document type comes from the caller here and no
// invoice value is copied.
void TFrmContract::AdaugaFacturaContr(int64_t vCodDoc, int64_t vTipDoc)
{
    if (vCodDoc == 0)
        return;
    auto *c0 = Modul()->Contract0;
    // the row must be in the working table for the update to find it
    c0->NetUpdateRecord();
    // Read after the record has been written to the working table, so that the key names the row
    // the update will look for.
    const String rand = IntToStr(c0->FieldByName("CODCONTRACT0")->AsLargeInt()), cod = IntToStr(vCodDoc),
                 tip = IntToStr(vTipDoc);
    Qlv32_MainSQLConnection->ExecuteDirect(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n"
        "  UPDATE <OWNER>.CONTRACT0 SET (FACTURAT, CODDOC, TIPDOC, NRDOC, DATADOC) = (SELECT 1, " + cod + ", " + tip +
        ", NRDOC, DATADOC FROM <OWNER>.INTRARI WHERE CODINTR = " + cod + ") WHERE CODCONTRACT0 = " + rand + ";\r\n"
        "  UPDATE TMP_CONTRACT0 SET (FACTURAT, CODDOC, TIPDOC, NRDOC, DATADOC) = (SELECT 1, " + cod + ", " + tip +
        ", NRDOC, DATADOC FROM <OWNER>.INTRARI WHERE CODINTR = " + cod + ") WHERE CODCONTRACT0 = " + rand +
        ";\r\n  COMMIT;\r\nEND;");
    c0->Refresh();
}

// Fills the booking or storno invoice from the current accounting row and the contract's delivery
// rows. One pass over those rows looks up each article, writes its line, passes booked goods on to
// CompleteazaNir and adds the line to the header's totals.
void TFrmContract::GenereazaDateFactContr(TObject *Sender)
{
    auto *gen = dynamic_cast<TAddNewDoc *>(Sender);
    auto *intr = gen ? dynamic_cast<TIntrariDB *>(gen->XDB) : nullptr;
    if (!intr)
        return;
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *c0 = m->Contract0;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // ContabilizeazaMasterFactura, on the current accounting row (the first for a booking, the last for a storno)
    const int64_t moneda = h->Fields(hc::Moneda)->AsLargeInt();
    // The rate and the date come from the accounting row, not from the contract's header, so a
    // storno is valued at its own row's rate.
    const double curs = c0->FieldByName("CURS")->AsFloat();
    const TDateTime data = c0->FieldByName("DATA")->AsDateTime();
    String s;
    if (moneda != 0)
        s = Format("(Curs: %s)", {FormatFloat("#,##0.####", curs)});
    // Wraps the rate text, if any: a storno at 4.95 reads "Storno (Curs: 4.95)".
    if (Semn == -1)
        s = Format("Storno %s", {s});
    const String obs = Format("*C.%s/%s", {h->Fields(hc::NrDoc)->AsString(), h->Fields(hc::DataDoc)->AsString()}) +
                       "/" + s;
    TDataSet *t = intr->IntrTable;
    const int64_t part = h->Fields(hc::Partener)->AsLargeInt();
    t->Fields(fINTRARI_TipDoc)->SetAsLargeInt(1);
    t->Fields(fINTRARI_Anulat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Blocat)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Operat)->SetAsLargeInt(1);
    t->Fields(fINTRARI_PrefixDoc)->SetAsString(QlvMachete[1].Prefix);
    t->Fields(fINTRARI_DataDoc)->SetAsDateTime(data);
    t->Fields(fINTRARI_Partener)->SetAsLargeInt(part);
    t->Fields(fINTRARI_CarnetDoc)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Majorari)->SetAsFloat(h->Fields(hc::ProcMaj)->AsFloat());
    t->Fields(fINTRARI_An)->SetAsLargeInt(an);
    t->Fields(fINTRARI_Luna)->SetAsLargeInt(luna);
    t->Fields(fINTRARI_Obs)->SetAsString(obs);
    t->Fields(fINTRARI_CodFiscal)->SetValue(h->Fields(hc::CodFiscal)->Value());
    t->Fields(fINTRARI_CodLocatie)->SetValue(h->Fields(hc::CodLocatie)->Value());
    t->Fields(fINTRARI_TipFactura)->SetAsLargeInt(2);
    t->Fields(fINTRARI_Subunitate)->SetAsLargeInt(SubunitateDoc(h->Fields(hc::Subunitatea)->AsLargeInt()));
    t->Fields(fINTRARI_Moneda)->SetAsLargeInt(0);
    t->Fields(fINTRARI_Curs)->SetAsFloat(1);
    t->Fields(fINTRARI_UserID)->SetAsLargeInt(QLVDB_UserCode);
    t->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(GetScadentaC(part));
    ScrieCaractPartener(intr->IoPartDoc, part, an, luna);

    // the storno factor: the part of the booked value the storno row takes back
    double k = 1;
    if (Semn == -1)
    {
        // The factor needs the sums of the first and last rows, so the cursor is moved and then
        // put back: AdaugaFacturaContr later ties the invoice to the row that is current.
        const TBookmark b = c0->GetBookmark();
        c0->First();
        const double f = c0->FieldByName("SUMA")->AsFloat();
        c0->Last();
        const double u = c0->FieldByName("SUMA")->AsFloat();
        // The two sums are expected to have opposite signs: 1000 booked and -400 on the storno row
        // give 0.4, and -1000 gives 1. A booked sum of 0 leaves the factor at 1 and avoids the
        // division.
        if (f != 0)
            k = -u / f;
        c0->GotoBookmark(b);
    }
    // every delivery row of the contract, whatever line is current
    TDataSet *c1 = m->Contract1, *l = intr->Intrari1;
    if (!l->Active())
        l->Open();
    const bool filtrat = c1->Filtered();
    c1->SetFiltered(false);
    // These counters are members, so without the reset a second invoice from the same form would
    // go on from the previous one's keys and line numbers.
    FCheieLinieF = FNrLinieF = FCheieNir = FCheieNirStoc = 0;
    FDataNir = data;
    for (c1->First(); !c1->Eof(); c1->Next())
    {
        // GetDateObiect
        FCtx = TContextLinie();
        // Each row starts from an empty context, so a failed lookup cannot inherit the previous
        // row's article or account. The columns at 50 here and 43 below are taken by position and
        // depend on the field order of Contract1.
        FCtx.TipContabil = c1->Fields(50)->AsLargeInt();
        FCtx.Cant = c1->Fields(lc::Cant)->AsFloat();
        FCtx.Paritate = c1->Fields(lc::Paritate)->AsFloat();
        // The storno factor goes into the price and the sign into the quantity. For 2 pieces at
        // 500, rate 4.90 and factor 0.4, the price is 980 and the storno line is -2 * 980 = -1960.
        FCtx.Pret = QlvRound(curs * c1->Fields(lc::Pret)->AsFloat() * k, 6);
        FCtx.Obiect = c1->Fields(lc::CodObiect)->AsLargeInt();
        FCtx.Gest = c1->Fields(lc::GestAct)->AsLargeInt();
        if (KConst && KConst->SetRecordNartObj(FCtx.Obiect))
            FCtx.Articol = KConst->GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
        if (KConst && FCtx.Articol && KConst->SetRecordNart(FCtx.Articol))
        {
            TMemTable *a = KConst->GetNArt();
            // A service account is taken only from articles of type "1"; for others it keeps the
            // context's default.
            if (a->FieldByName("TIPARTICOL")->AsString() == "1" && a->FindField("CONTSERVICIU"))
                FCtx.ContServ = a->FieldByName("CONTSERVICIU")->AsLargeInt();
            if (a->FindField("TIPSERIE"))
                FCtx.TipSerie = a->FieldByName("TIPSERIE")->AsLargeInt();
        }
        if (KConst && KConst->SetRecordNartObj(FCtx.Obiect))
        {
            TMemTable *o = KConst->GetNArtObj();
            // A column missing from the object table reads as 0, the same as an empty one, so the
            // defaults below treat both alike.
            auto nr = [o](const char *c) { return o->FindField(c) ? o->FieldByName(c)->AsLargeInt() : int64_t(0); };
            if (KConst->SetRecordNart(nr("CODARTICOL")) &&
                KConst->GetNArt()->FieldByName("TIPARTICOL")->AsString() == "1")
                FCtx.TipLinie = "S";
            FCtx.Den = o->FindField("DENUMIRE") ? o->FieldByName("DENUMIRE")->AsString() : String();
            FCtx.Articol = nr("CODARTICOL");
            // What the contract row states wins, and the object's defaults only fill zeros. The
            // default location comes together with the default warehouse and is not taken when the
            // row names its own.
            if (FCtx.TipContabil == 0)
                FCtx.TipContabil = nr("CONTIMPLICIT");
            if (FCtx.Gest == 0)
            {
                FCtx.Gest = nr("GESTIMPLICITA");
                FCtx.Locatie = nr("LOCATIEIMPLICITA");
            }
            FCtx.UM = c1->Fields(lc::UMSec)->AsLargeInt();
            FCtx.DenUM = c1->Fields(lc::DenUM)->AsString();
        }
        // ContabilizeazaLiniifactura
        l->Append();
        // Same scheme as on the instalment invoice: falling negative keys for unsaved lines,
        // rising numbers for display.
        l->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(--FCheieLinieF);
        l->Fields(fINTRARI1_IndexLocal)->SetAsLargeInt(++FNrLinieF);
        const int64_t codTva = CodTvaLuna(FCtx.Articol, an, luna);
        l->Fields(fINTRARI1_TipLinie)->SetAsString(FCtx.TipLinie);
        l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(FCtx.UM);
        l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(FCtx.Obiect);
        l->Fields(fINTRARI1_DenObiect)->SetAsString(FCtx.Den);
        l->Fields(fINTRARI1_DenUM)->SetAsString(FCtx.DenUM);
        const double cant = Semn * FCtx.Cant;
        l->Fields(fINTRARI1_Cant)->SetAsFloat(cant);
        l->Fields(fINTRARI1_Paritate)->SetAsFloat(FCtx.Paritate);
        l->Fields(fINTRARI1_PU)->SetAsFloat(FCtx.Pret);
        l->Fields(fINTRARI1_PretOrig)->SetAsFloat(FCtx.Pret);
        l->Fields(fINTRARI1_TG)->SetAsDateTime(TDateTime(0));
        l->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(codTva);
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(codTva ? GetProcTVALuna(codTva, an, luna, Qlv32_MainSQLConnection)
                                                        : 0);
        l->Fields(fINTRARI1_Valoare)->SetAsFloat(cant * FCtx.Pret);
        // The VAT code and percentage are recorded but the amount is written as 0, so each line
        // adds only its net value to the document.
        l->Fields(fINTRARI1_TVA)->SetAsFloat(0);
        l->Fields(fINTRARI1_CoefDiscMaj)->SetAsFloat(1);
        l->Fields(fINTRARI1_CodContract1)->SetAsLargeInt(c1->Fields(lc::CodContract1)->AsLargeInt());
        l->Fields(fINTRARI1_CodAuto)->SetAsLargeInt(c1->Fields(43)->AsLargeInt());
        // Service lines carry their account and warehouse on the line itself. The others are
        // goods, whose warehouse stays in the context for the receipt.
        if (FCtx.TipLinie == "S")
        {
            l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(FCtx.ContServ);
            l->Fields(fINTRARI1_EsteImbMF)->SetAsLargeInt(EsteImbunatatireMF(FCtx.ContServ) ? 1 : 0);
            l->Fields(fINTRARI1_SimbolContServ)->SetAsString("(" + SimbolCont(FCtx.ContServ) + ")");
            l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(FCtx.Gest);
            l->Post();
        }
        else
        {
            // The line is posted before CompleteazaNir is called with the same quantity and price.
            // A storno stops after the post.
            l->Post();
            // only the booking receives the goods
            if (Semn == 1)
                CompleteazaNir(intr, cant, FCtx.Pret);
        }
        intr->FromContract = true;
        t->DisableControls();
        // Adds to what the header already holds, once per row, unlike the instalment invoice,
        // which sets its totals once. It must follow the line's Post in both branches.
        t->Fields(fINTRARI_TVADoc)->SetAsFloat(t->Fields(fINTRARI_TVADoc)->AsFloat() +
                                               l->Fields(fINTRARI1_TVA)->AsFloat());
        t->Fields(fINTRARI_ValDoc)->SetAsFloat(t->Fields(fINTRARI_ValDoc)->AsFloat() +
                                               l->Fields(fINTRARI1_Valoare)->AsFloat() +
                                               l->Fields(fINTRARI1_TVA)->AsFloat());
        t->EnableControls();
    }
    // Puts the filter back as it was found, so the form goes on showing the same delivery rows as
    // before.
    c1->SetFiltered(filtrat);
}
