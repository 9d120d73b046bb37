// The contract window's invoicing of billing periods: the current schedule row (or its invoice), several open
// periods on one invoice, the invoice's header, lines and totals given to the generator, and the periods marked
// invoiced once the invoice is saved.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/contracts/SelContrTermene.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
TQlvSQLConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

// Writes by column name and skips the value when the dataset has no such column, so optional
// columns of the invoice tables can be filled without a check at the call. A misspelt name is
// therefore skipped silently too; columns that must exist are written through Fields with their
// index constants instead.
void Pune(TDataSet *t, const char *Camp, const Variant &v)
{
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}

Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// A null date becomes day 0, which lies before any real contract date, so later comparisons treat
// it as the earliest date. The callers can decode or compare the result without testing for null
// first.
TDateTime DataDin(TField *f)
{
    return f->IsNull() ? TDateTime(0) : f->AsDateTime();
}

// Year, month and day as plain integers, so months can be compared as An * 12 + Luna and shifted
// by simple arithmetic before being encoded again.
struct TLunaAn
{
    int An = 0, Luna = 0, Zi = 0;
};

TLunaAn Desface(TDateTime d)
{
    TLunaAn r;
    DecodeDate(d, r.An, r.Luna, r.Zi);
    return r;
}
} // namespace

// The working values of one invoice.
struct TFrmContract::TRulare
{
    // These defaults leave the ceiling question in CompleteazaLiniifactura switched off, because
    // it is asked when both values are 2.
    int64_t FactAbIgnorPlafon = 1, ContrAbTipPlafon = 2;
    int64_t Moneda = 0;
    // The two rates exclude each other: an invoice in foreign currency has its rate in Curs and
    // FactorLei 1, while one converted to lei has Curs 1 and the rate in FactorLei, which
    // multiplies the line prices.
    double Curs = 1, FactorLei = 1;
    bool InLei = false;
    String TextRata, TextCurs;
    // The Cheie counters are decremented before use, giving -1, -2 and so on as temporary keys
    // that tie the unsaved rows together. NrLinie counts upwards and gives the visible line
    // number. They must live as long as the whole invoice, or keys would repeat.
    int64_t CheieLinie = 0, NrLinie = 0, CheieLivrTot = 0, CheieLivr1 = 0, CheieLivrVal = 0;
    // Running sums over the lines: value and VAT before the percentage ProcDisc, and separately
    // the amounts that percentage adds. ValoareProc and TvaProc are negative when the percentage
    // is negative.
    double Valoare = 0, Tva = 0, ValoareProc = 0, TvaProc = 0;
};

// The invoicing's dialogs and session reads, the real ones.
void TFrmContract::HookuriFactura()
{
    // In the yes/no form the answer is true for Yes alone, and No is the default button, so
    // closing or dismissing the question counts as a refusal. The plain form returns true whatever
    // happens, so its result carries no information.
    Mesaj = [](const String &m, int32_t tip, bool daNu)
    {
        const TMsgDlgType t = tip == 1 ? mtError : tip == 3 ? mtConfirmation : mtWarning;
        if (daNu)
            return MultiLangMsgDlg(m, String(), t, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
        MultiLangMsgDlg(m, String(), t, taCenter, {mbOK}, mbOK, 0);
        return true;
    };
    DeschideDoc = [](int64_t cod, int32_t tip) { DeschideEditForm(nullptr, cod, tip); };
    // Without the constants object the answer is 0, and the callers here read 0 as "not set" and
    // fall back to their own default.
    Constanta = [](const String &s) -> int64_t { return KConst ? KConst->AsInteger(s) : 0; };
    ConstantaText = [](const String &s)
    { return KConst ? Trim(KConst->GetConstObj(s, true)->AsString()) : String(); };
    // With no working month available both values are 0, so the comparisons in BFactAClick run
    // against month number 0.
    LunaLucru = [](int32_t &An, int32_t &Luna)
    {
        An = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    };
    Curs = [](int32_t m, int32_t b, const String &d) { return GetCursMoneda(m, b, d); };
    SubunitateDoc = [](int64_t s) { return GetSubunitateDoc(s, false); };
    AlegeTermene = [](TDataSet *Termene)
    {
        TSelContrTermeneFrm p(Termene);
        return p.ShowModal() == mrOk;
    };
}

int64_t TFrmContract::GetScadentaV(int64_t CodPart)
{
    // The leading :: selects the global function of the same name; without it the method would
    // call itself without end.
    return ::GetScadentaV(CodPart);
}

// The remark of a subscription invoice by "FactAbObsNrContr"; the held remark for other values.
String TFrmContract::ObsContract(int64_t Format) const
{
    // The caller appends the period text to what is returned here. Value 4 makes the remark start
    // empty, while an unset constant (0) falls to the default branch and keeps the text already
    // held in FObsFact.
    TDataSet *h = Modul()->Contract;
    const String contr = "*Contr " + h->Fields(hc::NrDoc)->AsString() + "/" + DateToStr(DataDin(h->Fields(hc::DataDoc)));
    switch (Format)
    {
    case 1:
        return contr + " " + h->Fields(27)->AsString();
    case 2:
        return h->Fields(27)->AsString();
    case 3:
        return contr;
    case 4:
        return String();
    default:
        return FObsFact;
    }
}

// ---- the commands

void TFrmContract::BFactAClick(TObject *)
{
    // Decides whether the current schedule row may be billed now, works out the invoice date and
    // remark, and hands over to DoGenereazaFactura. FDataFact, FCateContr and FObsFact must be set
    // before that call, because the generator's callback reads them from the form.
    TContractDB *m = Modul();
    TQlvDBMasterTable *h = m->Contract;
    // The invoice copies its data from the header record, so nothing is generated while that
    // record is being edited: unsaved values could otherwise reach the invoice.
    if (h->State() == dsEdit || h->State() == dsInsert || h->NetState() == dsNetEdit ||
        h->NetState() == dsNetInsert)
        return;
    TDataSet *r = m->Contract2;
    if (!r->Active() || r->IsEmpty() || r->Fields(sc::Suspendat)->AsInteger() == 1)
        return;
    // A period that already has its document is opened, not billed again; this check comes before
    // the month and status checks, so old invoices stay reachable from inactive contracts.
    if (r->Fields(sc::Facturat)->AsInteger() == 1)
    {
        DeschideDoc(r->Fields(sc::CodDoc)->AsLargeInt(), r->Fields(sc::TipDoc)->AsInteger());
        return;
    }
    const int32_t tip = m->TipDocument();
    const bool comercial = tip == tipcontr::Client || tip == tipcontr::Furnizor;
    // The contract must be posted, active, and neither cancelled nor blocked. Client and supplier
    // contracts are let through regardless of these flags.
    const bool activ = h->Fields(hc::Operat)->AsInteger() == 1 && h->Fields(hc::Anulat)->AsInteger() == 0 &&
                       h->Fields(hc::Blocat)->AsInteger() == 0 && h->Fields(hc::Activ)->AsInteger() == 1;
    if (!activ && !comercial)
        return;
    const TLunaAn d = Desface(DataDin(r->Fields(sc::Data)));
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // Year and month become one running number so that neighbouring months differ by 1 across the
    // year end: December 2023 gives 24288 and January 2024 gives 24289.
    const int32_t lucru = an * 12 + luna;
    if (comercial)
    {
        // For these contracts a period later than the working month is refused, while an earlier
        // one or the same month is accepted. They skip the date and remark built below.
        if (d.An * 12 + d.Luna > lucru)
        {
            Mesaj("Nu pot genera in aceasta luna !", 1, false);
            return;
        }
        DoGenereazaFactura();
        return;
    }
    int y = d.An, mo = d.Luna;
    const int avans = int(std::trunc(h->Fields(hc::Avans)->AsFloat()));
    // The invoice may move into the working month in two cases: Avans 1 allows a later period and
    // Avans 2 an earlier one. With March as working month, an April row is billed in March under
    // Avans 1, and a February row under Avans 2. In other cases the month stays that of the row
    // and must match the working month.
    if ((y * 12 + mo > lucru && avans == 1) || (y * 12 + mo < lucru && avans == 2))
    {
        y = an;
        mo = luna;
    }
    if (y * 12 + mo != lucru)
    {
        Mesaj("Factura dorita nu se poate genera in luna curenta...", 1, false);
        return;
    }
    // One period means one pass over the contract lines in CompleteazaLiniifactura; with 0 the
    // invoice would get no lines.
    FCateContr = 1;
    int zi = h->Fields(hc::ZiFact)->AsInteger() > 0 ? h->Fields(hc::ZiFact)->AsInteger() : d.Zi;
    // The billing day is cut to the length of the month, so day 31 becomes 30 in April. Without
    // this the date could not be encoded for the shorter months.
    zi = std::min(zi, LastDayOfMonth(uint16_t(mo), uint16_t(y)));
    TDateTime data;
    if (zi < 1 || !TryEncodeDate(uint16_t(y), uint16_t(mo), uint16_t(zi), data))
    {
        Mesaj("Introdu zi scadenta...", 0, false);
        return;
    }
    FDataFact = data;
    if (tip == tipcontr::Abonament)
        FObsFact = ObsContract(Constanta("FactAbObsNrContr"));
    FObsFact += " *" + ObsLuna(DataDin(h->Fields(hc::DataStart)), DataDin(r->Fields(sc::DataStop)));
    DoGenereazaFactura();
}

void TFrmContract::bFacturareMultiplaClick(TObject *)
{
    // Offers the open periods in a temporary list, lets the user pick, and bills the picked ones
    // on one invoice. The selection in dsDefact stays in use after the dialog: UpdateFacturat
    // reads the Sel marks again to know which periods to mark.
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2;
    TMemTable *d = dsDefact.get();
    while (!d->IsEmpty())
    {
        d->First();
        d->Delete();
    }
    // The flag must be up while the invoice is generated, since SetCoeficientZILE and
    // UpdateFacturat use it to work with the chosen periods and not just the current row.
    flgFacturareMultipla = true;
    r->DisableControls();
    // Its destructor undoes the multiple mode on each way out, including the early returns and
    // exceptions. Otherwise the next single invoice would run as a multiple one and the grid would
    // keep its controls disabled.
    struct TFinal
    {
        TFrmContract *f;
        TDataSet *r;
        ~TFinal()
        {
            r->EnableControls();
            f->FObsLunaAn.reset();
            f->flgFacturareMultipla = false;
        }
    } final{this, r};
    for (r->First(); !r->Eof(); r->Next())
        if (r->Fields(sc::Facturat)->AsInteger() == 0 && r->Fields(sc::Suspendat)->AsInteger() == 0)
        {
            d->Append();
            d->FieldByName("CodContract2")->SetAsFloat(r->Fields(sc::CodContract2)->AsFloat());
            // The period is represented by its end date, stored as text in the session's date
            // format; the loop after the dialog reads it back with StrToDate, so both sides must
            // use the same format.
            d->FieldByName("Data")->SetAsString(DateToStr(DataDin(r->Fields(sc::DataStop))));
            d->FieldByName("Suma")->SetAsString(FormatFloat("#,##0.00", r->Fields(sc::Suma)->AsFloat()));
            d->FieldByName("Sel")->SetAsBoolean(false);
            d->Post();
        }
    if (d->IsEmpty())
        return;
    // The count restarts from zero because the loop after the dialog increments it for each picked
    // row; it later sets the number of passes over the contract lines.
    FCateContr = 0;
    if (m->TipDocument() == tipcontr::Abonament)
        FObsFact = ObsContract(Constanta("FactAbObsNrContr"));
    // Holds one month label per picked period in the order of the picks, so pass n of the line
    // loop finds its period at index n - 1. SetCoeficientZILE relies on this order.
    FObsLunaAn = std::make_unique<TStringList>();
    if (!AlegeTermene || !AlegeTermene(d))
        return;
    for (d->First(); !d->Eof(); d->Next())
    {
        if (!d->FieldByName("Sel")->AsBoolean())
            continue;
        ++FCateContr;
        const TDateTime data = StrToDate(d->FieldByName("Data")->AsString());
        const TLunaAn l = Desface(data);
        FObsFact += " *" + ObsLuna(DataDin(h->Fields(hc::DataStart)), data);
        // The object slot carries the period's key cast to a pointer, not an object. It must be
        // cast back to a number and never dereferenced or freed; SetCoeficientZILE does so to find
        // the period.
        FObsLunaAn->AddObject("*" + ctTabLuni[l.Luna] + " " + IntToStr(l.An),
                              reinterpret_cast<TObject *>(static_cast<intptr_t>(
                                  d->FieldByName("CodContract2")->AsLargeInt())));
    }
    if (FCateContr <= 0)
        return;
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // The day is the contract's billing day, or the day of its start date when none is set. The
    // invoice falls in the working month whatever months the picked periods belong to, with the
    // day cut to that month's length.
    const int zi = h->Fields(hc::ZiFact)->AsInteger() != 0 ? h->Fields(hc::ZiFact)->AsInteger()
                                                            : Desface(DataDin(h->Fields(hc::DataStart))).Zi;
    FDataFact = EncodeDate(uint16_t(an), uint16_t(luna),
                           uint16_t(std::min(zi, LastDayOfMonth(uint16_t(luna), uint16_t(an)))));
    DoGenereazaFactura();
}

// Chooses between the two kinds of document and runs the generator. The generator gets its data
// through OnGenerareDocument, so the callback must be assigned before the generator starts. If
// AdaugaNota or AdaugaFactura is set, it runs the generator in place of DoAdaugaDoc.
void TFrmContract::DoGenereazaFactura()
{
    // the texts of the invoice name the partner and the currency as their lookups show them
    for (auto [b, t] : {std::pair{BPart, &DenPartener}, std::pair{BMoneda, &SimbolMoneda}})
        if (b && b->KeyValue() != 0 && !b->Text().isEmpty() && b->Text() != "?")
            *t = b->Text();
    TContractDB *m = Modul();
    const int32_t tip = m->TipDocument();
    if ((tip == tipcontr::Client || tip == tipcontr::Furnizor) && !m->IsRAC)
    {
        // a commercial contract's period is credited, not invoiced
        TAddNewDoc g(tip == tipcontr::Client ? tipnc::Client : tipnc::Furnizor, 0, false);
        // The credit note's data module is given the period's key before the generator starts.
        // This branch returns without UpdateFacturat, so the marking of invoiced periods below
        // does not apply to it.
        NoteCreditDB->CodContract2 = m->Contract2->Fields(sc::CodContract2)->AsLargeInt();
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateNota(s); };
        if (AdaugaNota)
            AdaugaNota(g);
        else
            g.DoAdaugaDoc();
        return;
    }
    TAddNewDoc g(19, 0, false);
    g.OnGenerareDocument = [this](TObject *s) { GenerareDateFactura(s); };
    const int64_t cod = AdaugaFactura ? AdaugaFactura(g) : g.DoAdaugaDoc();
    // A code of 0 or less means no invoice came out, so the periods stay open and can be billed
    // later.
    if (cod <= 0)
        return;
    UpdateFacturat(cod);
}

// Runs after the invoice is saved, because it reads the number, date and value back from the
// database. It then links the covered periods to the invoice, flags the contract and calls the
// advance income routine of the package.
void TFrmContract::UpdateFacturat(int64_t CodFactura)
{
    TContractDB *m = Modul();
    TQlvSQLConnection *c = Principala();
    std::vector<int64_t> perioade;
    if (flgFacturareMultipla)
    {
        for (dsDefact->First(); !dsDefact->Eof(); dsDefact->Next())
            if (dsDefact->FieldByName("Sel")->AsBoolean())
                perioade.push_back(dsDefact->FieldByName("CodContract2")->AsLargeInt());
    }
    else
        perioade.push_back(m->Contract2->Fields(sc::CodContract2)->AsLargeInt());
    // The key is taken before the header refresh below, which could move the schedule to another
    // row; the package call at the end needs this value.
    const int64_t curent = m->Contract2->Fields(sc::CodContract2)->AsLargeInt();
    String lista;
    for (int64_t p : perioade)
        lista += (lista.isEmpty() ? String() : String(", ")) + IntToStr(p);
    // An empty list would produce IN (), which is not valid SQL.
    if (lista.isEmpty())
        return;
    const String factura = IntToStr(CodFactura);
    // the invoice's number is text; the schedule keeps it as a number where it is one
    String nr = "NULL", data = "NULL", val = "NULL";
    {
        auto q = qlvtools::OpenSql("SELECT NRDOC, DATADOC, VALDOC FROM <OWNER>.IESIRI WHERE CODIES = " + factura, c);
        if (!q->Eof())
        {
            const int64_t n = StrToInt64Def(Trim(q->Fields(0)->AsString()), 0);
            // Text that does not parse as a number is stored as 0. NULL is left for the case where
            // the invoice row was not found.
            nr = IntToStr(n);
            // The date is written with an explicit mask, so the statement does not depend on the
            // date format of the database session.
            if (!q->Fields(1)->IsNull())
                data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", q->Fields(1)->AsDateTime()) + "', 'DD.MM.YYYY')";
            // The value travels as whole hundredths divided in SQL, which avoids a decimal
            // separator that depends on local settings: 1234.56 becomes 123456/100.0.
            val = IntToStr(int64_t(std::llround(q->Fields(2)->AsFloat() * 100))) + "/100.0";
        }
    }
    c->ExecuteDirect("UPDATE <OWNER>.CONTRACT2 SET CODDOC = " + factura + ", TIPDOC = 19, FACTURAT = 1, NRDOC = " + nr +
                     ", DATADOC = " + data + ", VALDOC = " + val + " WHERE CODCONTRACT2 IN (" + lista + ")");
    c->ExecuteDirect("UPDATE <OWNER>.CONTRACT SET FACTURAT = 1 WHERE CODCONTRACT = " +
                     IntToStr(m->Contract->Fields(hc::CodContract)->AsLargeInt()));
    // The marks are committed on their own, so an error in the refresh or in the package call
    // below no longer undoes the link between periods and invoice.
    c->ExecuteDirect("COMMIT");
    if (m->Contract->NetState() == dsNetBrowse)
        m->Contract->NetRefresh();
    c->ExecuteDirect("BEGIN <PERFORM> PKG_CONTRACT.MAKEVENITINAVANS(" + IntToStr(curent) + ");END;");
    c->ExecuteDirect("COMMIT");
}

// ---- the invoice data

double TFrmContract::GetCantF(int64_t CodContract1)
{
    // a quantity that cannot be read stops the invoice: a line left out would be billed as covered
    auto q = qlvtools::OpenSql("SELECT " +
                                   SQL_GET("PKG_CONTRACT.getCantContor",
                                           IntToStr(CodContract1) + ", To_Date('" +
                                               FormatDateTime("dd.mm.yyyy", FDataFact) + "','dd.mm.yyyy')") +
                                   SQL_FromDual(),
                               Principala());
    // The quantity is asked as of FDataFact, so the date must be set before the generator starts.
    // No row counts as 0, and CompleteazaLiniifactura then leaves the line out.
    return q->Eof() ? 0 : q->Fields(0)->AsFloat();
}

// Works out the interval billed in this pass and lets CoeficientZILE turn it, with the line's own
// dates and price type, into the price factor Coef and the count Zile. In multiple mode it moves
// the cursor of Contract2 to the period of the pass, and the cursor stays there afterwards.
void TFrmContract::SetCoeficientZILE(TRulare &, TDataSet *Linie, int32_t Trecere, double &Coef, int32_t &Zile)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2;
    Coef = 1;
    Zile = 0;
    // Trecere starts at 1 and the list at 0. The key stored in the object slot is cast back to
    // find the schedule row; a single invoice skips this and uses the current row.
    if (flgFacturareMultipla && FObsLunaAn && Trecere - 1 < FObsLunaAn->Count())
        r->Locate("CodContract2",
                  Variant(static_cast<long long>(reinterpret_cast<intptr_t>(FObsLunaAn->Objects(Trecere - 1)))));
    const TDateTime data = DataDin(r->Fields(sc::Data));
    TLunaAn l = Desface(data);
    // A row without an end date is taken to end on the last day of the month of its Data field.
    const TDateTime sfarsit =
        !r->Fields(sc::DataStop)->IsNull()
            ? r->Fields(sc::DataStop)->AsDateTime()
            : EncodeDate(uint16_t(l.An), uint16_t(l.Luna), uint16_t(LastDayOfMonth(uint16_t(l.Luna), uint16_t(l.An))));
    // With any nonzero Avans the start is counted back from the month in which the period ends,
    // not from the month of Data.
    if (int(std::trunc(h->Fields(hc::Avans)->AsFloat())) != 0)
        l = Desface(sfarsit);
    const int perFact = h->Fields(hc::PerFact)->AsInteger();
    // Goes back so that the interval covers PerFact months including the last. PerFact 3 with June
    // gives 6 + 1 - 3 = 4, April to June. With February, 2 is below 3, so the year drops by one
    // and the month becomes 14, and 14 + 1 - 3 = 12 gives December of the year before. One
    // borrowed year is enough for PerFact up to 12.
    if (perFact > 1)
    {
        if (l.Luna < perFact)
        {
            --l.An;
            l.Luna += 12;
        }
        l.Luna = l.Luna + 1 - perFact;
    }
    TDateTime start = EncodeDate(uint16_t(l.An), uint16_t(l.Luna), 1);
    const TDateTime hStart = DataDin(h->Fields(hc::DataStart));
    // A contract that begins inside the interval is billed from its own start date. For a start on
    // 10 June the interval runs from the 10th, not the 1st; floor drops the time of day so that
    // just the dates are compared.
    if (std::floor(hStart.Value()) > std::floor(start.Value()))
        start = hStart;
    CoeficientZILE(start, sfarsit, DataDin(Linie->Fields(lc::DataStart)), DataDin(Linie->Fields(lc::DataStop)),
                   Linie->Fields(lc::TipPret)->AsInteger(), Coef, Zile);
}

// Fills the invoice header, opens its delivery and writes the partner's data. It has to run before
// CompleteazaLiniifactura, which takes the conversion factor and texts from R and the delivery
// place from the header, and which needs IoPartDoc filled to recognise advance accounts.
void TFrmContract::CompleteazaMasterFactura(TIesiriDB *Ies, TRulare &R)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *r = m->Contract2, *t = Ies->IesTable;
    R.InLei = false;
    R.FactorLei = 1;
    R.Curs = 1;
    R.Moneda = h->Fields(hc::Moneda)->AsLargeInt();
    int64_t banca = h->Fields(hc::CodBanca)->AsLargeInt();
    R.TextRata = "Rata: " + FormatFloat("#,##0.00", r->Fields(sc::Suma)->AsFloat()) + SimbolMoneda + ";";
    R.TextCurs = String();
    const int64_t factLei = h->Fields(hc::FactLei)->AsLargeInt();
    if (R.Moneda != 0)
    {
        if (banca == 0)
            banca = Constanta("BancaCursPUV");
        double curs = Curs(int32_t(R.Moneda), int32_t(banca), FormatDateTime("dd.mm.yyyy", FDataFact));
        // The percentage is added on top of the bank's rate: 5.00 with 2 percent becomes 5.10.
        if (h->Fields(hc::ProcMajCurs)->AsFloat() != 0)
            curs *= h->Fields(hc::ProcMajCurs)->AsFloat() / 100 + 1;
        // With FactLei 2 the contract's own rate is a lower limit, applied after the increase: a
        // contract rate of 5.20 replaces 5.10, while 5.00 would not.
        if (factLei == 2 && h->Fields(hc::Curs)->AsFloat() > curs)
            curs = h->Fields(hc::Curs)->AsFloat();
        // A rate of 0 would make each converted price 0, and lines with a zero price are left out,
        // so 1 is used.
        if (curs == 0)
            curs = 1;
        R.Curs = curs;
        // The invoice is converted to lei: its currency becomes 0, its own rate 1, and the rate
        // moves to FactorLei. A price of 100 at a rate of 5 appears as 500 with Curs 1.
        if (factLei > 0)
        {
            R.Moneda = 0;
            R.FactorLei = curs;
            R.Curs = 1;
            R.InLei = true;
            R.TextCurs = "Curs: " + FormatFloat("#,##0.0000", R.FactorLei) + ";";
        }
    }
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    t->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(SubunitateDoc(h->Fields(hc::Subunitatea)->AsLargeInt()));
    t->Fields(fIESIRI_Tipdoc)->SetAsLargeInt(19);
    t->Fields(fIESIRI_An)->SetAsLargeInt(an);
    t->Fields(fIESIRI_Luna)->SetAsLargeInt(luna);
    t->Fields(fIESIRI_Anulat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Blocat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Operat)->SetAsLargeInt(1);
    t->Fields(fIESIRI_Datadoc)->SetAsDateTime(FDataFact);
    t->Fields(fIESIRI_Partener)->SetAsLargeInt(h->Fields(hc::Partener)->AsLargeInt());
    const int64_t sediu = r->Fields(sc::SediuLivrare)->AsLargeInt();
    // The period's delivery place takes precedence over the contract's. The choice also filters
    // the lines later, since those meant for another place are not put on this invoice.
    t->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(sediu != 0 ? sediu : h->Fields(hc::CodLocatie)->AsLargeInt());
    t->Fields(fIESIRI_Codfiscal)->SetValue(h->Fields(hc::CodFiscal)->Value());
    Pune(t, "CodPersC", h->Fields(hc::CodPersC)->Value());
    t->Fields(fIESIRI_Prefixdoc)->SetAsString(QlvMachete[19].Prefix);
    t->Fields(fIESIRI_Curs)->SetAsFloat(R.Curs);
    t->Fields(fIESIRI_Moneda)->SetAsLargeInt(R.Moneda);
    // The contract's currency is kept here even when the invoice itself was switched to lei;
    // CursTransf below then records the rate used.
    Pune(t, "MonedaTransf", h->Fields(hc::Moneda)->Value());
    Pune(t, "Bugetare", V(0));
    Pune(t, "TipFactura", V(1));
    Pune(t, "TipConsumator", V(1));
    Pune(t, "TipTVA", V(1));
    Pune(t, "DiscVol", V(0));
    Pune(t, "TipTranzactie", V(1));
    Pune(t, "Agent", h->Fields(33)->Value());
    t->Fields(fIESIRI_Obs)->SetAsString(FObsFact);
    if (R.Moneda == 0)
        Pune(t, "CursTransf", Variant(R.FactorLei));
    Pune(t, "ScadentaV", V(GetScadentaV(h->Fields(hc::Partener)->AsLargeInt())));
    if (IsTVAIncasare())
    {
        t->Fields(fIESIRI_Tvaincasare)->SetAsLargeInt(1);
        t->Fields(fIESIRI_Datatvaincasare)->SetAsDateTime(FDataFact);
    }
    Pune(t, "CodAnaliza", h->Fields(65)->Value());
    Ies->FromContract = true;
    Ies->ProcMajorari = h->Fields(hc::ProcMaj)->AsFloat();

    TDataSet *l = Ies->Livr;
    if (!l->Active())
        l->Open();
    l->Append();
    // -1 is the temporary key of the single delivery, and LivrareStoc writes the same -1 into its
    // rows to attach them. GenerareDateFactura removes this row if no stock line needed it.
    l->Fields(0)->SetAsLargeInt(-1);
    l->Fields(1)->SetAsLargeInt(0);
    l->Fields(8)->SetAsLargeInt(19);
    const TDateTime stop = DataDin(r->Fields(sc::DataStop));
    // The delivery is dated at the end of the period or on the invoice date, whichever is later.
    l->Fields(6)->SetAsDateTime(std::floor(stop.Value()) > std::floor(FDataFact.Value()) ? stop : FDataFact);
    l->Fields(9)->SetAsLargeInt(0);
    l->Fields(10)->SetAsLargeInt(0);
    l->Fields(11)->SetAsLargeInt(1);
    l->Post();

    ScrieCaractPartener(Ies->IoPartDoc, h->Fields(hc::Partener)->AsLargeInt(), an, luna);
}

// The delivery total of the stock line just posted on the invoice (Line: the contract row it came from). It asks
// the invoice line's quantity of the stock, not the contract row's: a period invoices a part of the contract's
// quantity. A value-tracked article is delivered at once from its value stock; any other is left to the invoice's
// own delivery page (the automatic take-over or the stock picker) to be resolved against positions.
void TFrmContract::LivrareStoc(TIesiriDB *Ies, TRulare &R, TDataSet *Linie)
{
    // The caller must have posted the invoice line and left the cursor on it, because its key,
    // quantity and parity are read from the current row. The rows form a chain by temporary keys:
    // the total points to the line, Livr1 to the total and LivrVal to Livr1.
    TDataSet *l1 = Ies->Iesiri1, *t = Ies->LivrTot;
    if (!t->Active())
        t->Open();
    const int64_t cheieLinie = l1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    const int64_t obiect = Linie->Fields(lc::CodObiect)->AsLargeInt();
    t->Append();
    const int64_t cheie = --R.CheieLivrTot;
    t->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(cheie);
    t->Fields(fLIVRTOT_CodLivr)->SetAsLargeInt(-1);
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(cheieLinie);
    t->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(obiect);
    t->Fields(fLIVRTOT_UmSec)->SetValue(Linie->Fields(lc::UMSec)->Value());
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(l1->Fields(fIESIRI1_Cant)->AsFloat());
    t->Fields(fLIVRTOT_DenUM)->SetAsString(Linie->Fields(lc::DenUM)->AsString());
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(l1->Fields(fIESIRI1_Paritate)->AsFloat());
    t->Fields(fLIVRTOT_DenObiect)->SetAsString(Linie->Fields(lc::DenObiect)->AsString());
    if (KConst && KConst->SetRecordNart(Linie->Fields(lc::CodArticol)->AsLargeInt()))
    {
        TMemTable *art = KConst->GetNArt();
        auto camp = [art](const char *n) { return art->FindField(n) ? art->FieldByName(n)->Value() : Variant(); };
        const int64_t gest = art->FindField("GestImplicita") ? art->FieldByName("GestImplicita")->AsLargeInt() : 0;
        // The article's default store is written when Gest_Dedicata accepts it. For other stores,
        // or none, the store and account stay empty in the total.
        if (gest != 0 && Gest_Dedicata(gest))
        {
            const int64_t ioArt = art->FindField("ContImplicit") ? art->FieldByName("ContImplicit")->AsLargeInt() : 0;
            t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
            t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioArt);
            t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(0);
            t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(0);
            t->Fields(fLIVRTOT_UM1)->SetValue(camp("UM1"));
            t->Fields(fLIVRTOT_UM2)->SetValue(camp("UM2"));
            t->Fields(fLIVRTOT_RelatieUM1)->SetValue(camp("RelatieUM1"));
            t->Fields(fLIVRTOT_TipSerie)->SetValue(camp("TipSerie"));
            t->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(ioArt));
        }
    }
    int64_t areTvaNeex = 0;
    if (TDataSet *io = KConst ? KConst->GetNIOArtLuna() : nullptr)
    {
        const int64_t ioArt = t->Fields(fLIVRTOT_CodIoArt)->AsLargeInt();
        TField *cod = io->FindField("CODIOART");
        // Locate is skipped when the table already stands on the wanted account. If the account is
        // not found, MG is not filled in and the row takes the path left to the delivery page.
        if (cod && (cod->AsLargeInt() == ioArt || io->Locate("CODIOART", Variant(static_cast<long long>(ioArt)), {})))
        {
            if (TField *mg = io->FindField("MG"))
                t->Fields(fLIVRTOT_MG)->SetValue(mg->Value());
            if (TField *f = io->FindField("ARETVANEEX"))
                areTvaNeex = f->AsLargeInt();
        }
    }
    if (t->Fields(fLIVRTOT_MG)->AsInteger() == 5)
    {
        // Marks the total as resolved, since its Livr1 and LivrVal rows are written right here.
        t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
        TDataSet *d = Ies->Livr1;
        if (!d->Active())
            d->Open();
        d->Append();
        const int64_t cheie1 = --R.CheieLivr1;
        d->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(cheie1);
        d->Fields(fLIVR1_CodLivr)->SetAsLargeInt(-1);
        d->Fields(fLIVR1_CodIes1)->SetAsLargeInt(cheieLinie);
        d->Fields(fLIVR1_UmSec)->SetValue(l1->Fields(fIESIRI1_Umsec)->Value());
        d->Fields(fLIVR1_Cant)->SetValue(t->Fields(fLIVRTOT_Cant)->Value());
        d->Fields(fLIVR1_Paritate)->SetAsLargeInt(int64_t(l1->Fields(fIESIRI1_Paritate)->AsFloat()));
        d->Fields(fLIVR1_CodIOArt)->SetValue(t->Fields(fLIVRTOT_CodIoArt)->Value());
        d->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(cheie);
        d->Fields(fLIVR1_CodObiect)->SetAsLargeInt(obiect);
        d->Fields(fLIVR1_PretAchiz)->SetValue(t->Fields(fLIVRTOT_PretAchiz)->Value());
        d->Fields(fLIVR1_PretInreg)->SetValue(t->Fields(fLIVRTOT_PretInreg)->Value());
        d->Fields(fLIVR1_Adaos)
            ->SetAsFloat(t->Fields(fLIVRTOT_PretInreg)->AsFloat() - t->Fields(fLIVRTOT_PretAchiz)->AsFloat());
        d->Fields(fLIVR1_ProcTVA)->SetValue(t->Fields(fLIVRTOT_ProcTVA)->Value());
        d->Fields(fLIVR1_Gest)->SetValue(t->Fields(fLIVRTOT_Gest)->Value());
        // the unrealised VAT of a value-tracked article is the invoice line's VAT rate
        if (areTvaNeex == 1)
            d->Fields(fLIVR1_TVANeex)->SetAsFloat(l1->Fields(fIESIRI1_Proctva)->AsFloat() / 100);
        d->Post();
        TDataSet *v = Ies->LivrVal;
        if (!v->Active())
            v->Open();
        v->Append();
        v->Fields(fLIVRVAL_CodLivrVal)->SetAsLargeInt(--R.CheieLivrVal);
        v->Fields(fLIVRVAL_CodLivr1)->SetAsLargeInt(cheie1);
        v->Fields(fLIVRVAL_CodObiect)->SetAsLargeInt(obiect);
        v->Fields(fLIVRVAL_CodIoArt)->SetValue(t->Fields(fLIVRTOT_CodIoArt)->Value());
        v->Fields(fLIVRVAL_PretInreg)->SetValue(t->Fields(fLIVRTOT_PretInreg)->Value());
        v->Fields(fLIVRVAL_PretAchiz)->SetValue(t->Fields(fLIVRTOT_PretAchiz)->Value());
        v->Fields(fLIVRVAL_Gest)->SetValue(t->Fields(fLIVRTOT_Gest)->Value());
        v->Fields(fLIVRVAL_TVANeex)->SetValue(d->Fields(fLIVR1_TVANeex)->Value());
        v->Post();
    }
    // The total is posted last: it stays open while the detail rows copy their quantity, prices
    // and store from it.
    t->Post();
}

// Turns the contract lines into invoice lines, once per billed period, and puts the accumulated
// totals on the header. Three periods and four contract lines can give up to twelve lines, less
// those skipped for place or zero value.
void TFrmContract::CompleteazaLiniifactura(TIesiriDB *Ies, TRulare &R)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *t = Ies->IesTable, *l1 = Ies->Iesiri1;
    if (!l1->Active())
        l1->Open();
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    TMemTable *c = m->Contract1->Clone();
    const bool filtrat = c->Filtered();
    const String filtru = c->Filter();
    // The lines are walked without a filter so that none is missed; the guard below puts the
    // filter back as it was found, also when an exception leaves the method.
    c->SetFiltered(false);
    struct TRefiltru
    {
        TMemTable *c;
        bool f;
        String t;
        ~TRefiltru()
        {
            c->SetFilter(t);
            c->SetFiltered(f);
        }
    } refiltru{c, filtrat, filtru};
    const int64_t sediuFactura = t->Fields(fIESIRI_Codlocatie)->AsLargeInt();
    for (int32_t trecere = 1; trecere <= FCateContr; ++trecere)
        for (c->First(); !c->Eof(); c->Next())
        {
            int rotunjire = 1;
            const int64_t obiect = c->Fields(lc::CodObiect)->AsLargeInt();
            TMemTable *o = KConst && KConst->SetRecordNartObj(obiect) ? KConst->GetNArtObj() : nullptr;
            if (o)
            {
                if (TField *f = o->FindField("RotValuta"))
                    rotunjire = f->AsInteger();
            }
            double coef = 1;
            int32_t zile = 0;
            // Must come before the prices, which are multiplied by coef. The days are kept for the
            // line's remark.
            SetCoeficientZILE(R, c, trecere, coef, zile);
            const int64_t utilaj = c->Fields(44)->AsLargeInt();
            int64_t tipUtilaj = 0;
            if (utilaj != 0)
                tipUtilaj = SQLNumar(Principala(), "SELECT TIP FROM <OWNER>.UTILAJE WHERE CODUTILAJ = " +
                                                       IntToStr(utilaj));
            // The price is scaled to the billed part of the period and converted before rounding:
            // 100 with a factor of 0.5 and a rate of 5 gives 250. Rounding follows the article's
            // RotValuta, or 1 if there is none.
            const double pretOrig = RoundPret(coef * c->Fields(lc::Pret)->AsFloat() * R.FactorLei, rotunjire);
            const double pu = RoundPret(coef * c->Fields(lc::PU)->AsFloat() * R.FactorLei, rotunjire);
            // A parity of 0 counts as 1, which avoids a division by zero. Otherwise the quantity
            // is converted to the line's unit: 24 with parity 12 is billed as 2.
            const double paritate = c->Fields(lc::Paritate)->AsFloat() != 0 ? c->Fields(lc::Paritate)->AsFloat() : 1;
            double cant = GetCantF(c->Fields(lc::CodContract1)->AsLargeInt()) / paritate;
            // The conditions are tested in order, so the question appears just when both constants
            // are 2 and the line has a quantity and a ceiling. Answering No sets the quantity to
            // 0, and the next check drops the line.
            if (R.FactAbIgnorPlafon == 2 && R.ContrAbTipPlafon == 2 && cant > 0 &&
                c->Fields(lc::PlafonCantF)->AsFloat() > 0 &&
                !Mesaj(DenPartener + " a depasit plafonul. Facturati " + FloatToStr(cant) +
                           c->Fields(lc::DenUM)->AsString() + " de " + c->Fields(lc::DenObiect)->AsString() + " ?",
                       3, true))
                cant = 0;
            int64_t sediu = c->Fields(lc::SediuLivrare)->AsLargeInt();
            if (sediu == 0)
                sediu = h->Fields(hc::CodLocatie)->AsLargeInt();
            // Skips lines for another delivery place and those worth nothing. This happens before
            // Append, so neither a key nor a line number is used up.
            if (sediu != sediuFactura || pretOrig * cant == 0)
                continue;
            String notaSediu;
            if (c->Fields(lc::SediuLivrare)->AsLargeInt() > 0)
            {
                auto q = qlvtools::OpenSql("SELECT OBS FROM <OWNER>.NAGENDA WHERE CODAGENDA = " +
                                               IntToStr(c->Fields(lc::SediuLivrare)->AsLargeInt()),
                                           Principala());
                notaSediu = (q->Eof() ? String() : q->Fields(0)->AsString()) + ";";
            }
            l1->Append();
            l1->Fields(fIESIRI1_Codies1)->SetAsLargeInt(--R.CheieLinie);
            l1->Fields(fIESIRI1_Codies)->SetAsLargeInt(0);
            l1->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(++R.NrLinie);
            l1->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(obiect);
            const String tipLinie = c->Fields(lc::TipLinie)->AsString();
            l1->Fields(fIESIRI1_Tiplinie)->SetAsString(tipLinie);
            l1->Fields(fIESIRI1_Denobiect)->SetAsString(c->Fields(lc::DenObiect)->AsString());
            l1->Fields(fIESIRI1_Umsec)->SetValue(c->Fields(lc::UMSec)->Value());
            l1->Fields(fIESIRI1_Denum)->SetAsString(c->Fields(lc::DenUM)->AsString());
            l1->Fields(fIESIRI1_Pu)->SetAsFloat(pu);
            l1->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(R.FactorLei);
            l1->Fields(fIESIRI1_Pretorig)->SetAsFloat(pretOrig);
            Pune(l1, "Rotunjire", V(rotunjire));
            l1->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
            // The value uses the rounded unit price and is not rounded again here: 2 at 250 gives
            // 500, and 20 percent VAT gives 100.
            const double valoare = cant * pu;
            const double procTva = c->Fields(lc::ProcTVA)->AsFloat();
            const double tva = valoare * procTva / 100;
            l1->Fields(fIESIRI1_Valoare)->SetAsFloat(valoare);
            l1->Fields(fIESIRI1_Proctva)->SetAsFloat(procTva);
            l1->Fields(fIESIRI1_Tva)->SetAsFloat(tva);
            l1->Fields(fIESIRI1_Paritate)->SetAsFloat(paritate);
            const double adDim = c->Fields(lc::AdDim)->AsFloat(), procDisc = c->Fields(lc::ProcDisc)->AsFloat();
            l1->Fields(fIESIRI1_Addim)->SetAsFloat(adDim);
            l1->Fields(fIESIRI1_Procdisc)->SetAsFloat(procDisc);
            Pune(l1, "Zile", c->Fields(lc::ZileC)->Value());
            l1->Fields(fIESIRI1_Codcentru)->SetValue(c->Fields(lc::CodCentru)->Value());
            l1->Fields(fIESIRI1_Codcontract1)->SetValue(c->Fields(lc::CodContract1)->Value());
            l1->Fields(fIESIRI1_Codanalizanod)->SetValue(c->Fields(46)->Value());
            if (tipUtilaj == 4)
            {
                l1->Fields(fIESIRI1_Codutilaj)->SetAsLargeInt(utilaj);
                const int64_t obUtilaj =
                    SQLNumar(Principala(), "SELECT CODOBIECT FROM <OWNER>.UTILAJE WHERE CODUTILAJ = " + IntToStr(utilaj));
                if (KConst && KConst->SetRecordNartObj(obUtilaj))
                    if (TField *f = KConst->GetNArtObj()->FindField("Denumire"))
                        Pune(l1, "Utilaj", Variant(f->AsString()));
            }
            // The remark is built from the back, each step putting its text in front. With all
            // options on, the order is price, days or months, place note, month label, rate and
            // exchange rate, then the line's own remark.
            String text = c->Fields(lc::Obs)->AsString();
            if (bFactAbObsRataCurs)
                text = R.TextRata + R.TextCurs + text;
            if (bFactAbObsDetalii)
            {
                if (FCateContr > 1)
                {
                    if (!c->Fields(lc::Obs)->AsString().isEmpty())
                        text = ": " + text;
                    if (FObsLunaAn && trecere - 1 < FObsLunaAn->Count())
                        text = FObsLunaAn->Strings(trecere - 1) + text;
                }
                // The remark shows the contract price in the contract's currency, before the
                // period factor and the conversion, so it can differ from the price on the line.
                const String p = FormatFloat("#,##0.######", RoundPret(c->Fields(lc::Pret)->AsFloat(), rotunjire)) +
                                 " " + SimbolMoneda;
                String pret, zileText;
                switch (c->Fields(lc::TipPret)->AsInteger())
                {
                case 1:
                    pret = "Pret/luna = " + p + "; ";
                    zileText = "Zile = " + IntToStr(zile) + "; ";
                    break;
                case 2:
                    pret = "Pret/zi = " + p + "; ";
                    zileText = "Zile = " + IntToStr(zile) + "; ";
                    break;
                case 5:
                    pret = "Pret/luna = " + p + "; ";
                    // For this price type the factor itself is the number of months: a factor of 3
                    // is shown as "Luni = 3".
                    zileText = "Luni = " + IntToStr(int64_t(std::llround(coef))) + "; ";
                    break;
                default:
                    break;
                }
                text = pret + zileText + notaSediu + text;
            }
            l1->Fields(fIESIRI1_Obs)->SetAsString(text);
            // Both percentages become one multiplier: a ProcDisc of -10 with an AdDim of 0 gives
            // 0.9.
            l1->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat((procDisc + 100) / 100 * (adDim + 100) / 100);
            // the article's payment term has no column of its own on the line: the line's payment days are the
            // contract's (Zile), and its delivery term is a date
            l1->Fields(fIESIRI1_Codauto)->SetValue(c->Fields(43)->Value());
            if (tipLinie == "S" && KConst && KConst->SetRecordNart(c->Fields(lc::CodArticol)->AsLargeInt()))
            {
                TMemTable *art = KConst->GetNArt();
                const int64_t cont = art->FindField("CONTSERVICIU") ? art->FieldByName("CONTSERVICIU")->AsLargeInt() : 0;
                l1->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
                int32_t iAvans = 0, iPart = 0;
                // A service booked on an advance account becomes a line of type "V" linked to
                // "Avans". The local tipLinie keeps the contract's type, so the stock test at the
                // end of the loop is not affected.
                if (cont != 0 && EsteContAvansFactura(Ies->IoPartDoc, cont, iAvans, iPart))
                {
                    l1->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
                    Pune(l1, "NrDocLink", Variant(String("Avans")));
                }
                auto q = qlvtools::OpenSql("SELECT SIMBOL FROM <OWNER>.NCONT WHERE CODCONT = " + IntToStr(cont),
                                           Principala());
                l1->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + (q->Eof() ? String() : q->Fields(0)->AsString()) +
                                                                 ")");
                l1->Fields(fIESIRI1_Gestact)->SetValue(c->Fields(lc::GestAct)->Value());
            }
            // Has to come before Post, as it writes into the invoice line still being edited.
            CoduriLunaArticol(l1, c->Fields(lc::CodArticol)->AsLargeInt(), an, luna);
            l1->Post();
            R.ValoareProc += valoare * procDisc / 100;
            R.TvaProc += tva * procDisc / 100;
            R.Tva += tva;
            R.Valoare += valoare;
            // Called after Post, because LivrareStoc reads the posted line as the current row.
            if (tipLinie == "=")
                LivrareStoc(Ies, R, c);
        }
    t->DisableControls();
    // The percentage amounts are added with their sign. A value of 500 with VAT 100 and ProcDisc
    // -10 gives a VAT of 90, a document value of 500 - 50 + 100 - 10 = 540, and -50 and -10 in the
    // two separate columns.
    t->Fields(fIESIRI_Tvadoc)->SetAsFloat(R.Tva + R.TvaProc);
    t->Fields(fIESIRI_Valdoc)->SetAsFloat(R.Valoare + R.ValoareProc + R.Tva + R.TvaProc);
    t->Fields(fIESIRI_Valmonetar)->SetAsFloat(R.ValoareProc);
    if (R.ValoareProc != 0)
        t->Fields(fIESIRI_Contdisc)->SetAsLargeInt(Constanta("CDiscountFact"));
    t->Fields(fIESIRI_Tvamonetar)->SetAsFloat(R.TvaProc);
    t->EnableControls();
}

// The generator calls this to fill a new invoice. If the sender or its data module is of another
// type, nothing is written. The working values are local, so keys and sums start afresh with each
// invoice.
void TFrmContract::GenerareDateFactura(TObject *Sender)
{
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    auto *ies = g ? dynamic_cast<TIesiriDB *>(g->XDB) : nullptr;
    if (!ies)
        return;
    TRulare r;
    // the constants are read as the working month has them; unset they keep their defaults
    const int64_t ignor = Constanta("FactAbIgnorPlafon"), tipPlafon = Constanta("ContrAbTipPlafon");
    r.FactAbIgnorPlafon = ignor != 0 ? ignor : 1;
    r.ContrAbTipPlafon = tipPlafon != 0 ? tipPlafon : 2;
    CompleteazaMasterFactura(ies, r);
    CompleteazaLiniifactura(ies, r);
    // Without stock totals the delivery opened with the header has nothing to deliver, so it is
    // removed.
    if (ies->LivrTot->Active() && ies->LivrTot->IsEmpty())
        while (!ies->Livr->IsEmpty())
        {
            ies->Livr->First();
            ies->Livr->Delete();
        }
    else if (!ies->LivrTot->Active())
        while (ies->Livr->Active() && !ies->Livr->IsEmpty())
        {
            ies->Livr->First();
            ies->Livr->Delete();
        }
}

// Adds one row holding the partner's code and, by matching column names, the partner's
// characteristics for the given month. If that month has no record, the row is still posted with
// the code alone.
void TFrmContract::ScrieCaractPartener(TDataSet *IoPartDoc, int64_t CodPart, int32_t An, int32_t Luna)
{
    TDataSet *p = IoPartDoc;
    if (!p->Active())
        p->Open();
    p->Append();
    p->Fields(0)->SetAsLargeInt(CodPart);
    TMemTable rec(nullptr);
    // The copy starts at column 1 so that the partner's code set above is not overwritten.
    if (GetRecordPartCaractLuna(int32_t(CodPart), An, Luna, rec) && rec.Active() && !rec.IsEmpty())
        for (int i = 1; i < p->FieldCount(); ++i)
            if (TField *f = rec.FindField(p->Fields(i)->FieldName()))
                p->Fields(i)->SetValue(f->Value());
    p->Post();
}

// The VAT, excise and tax codes of the article's month: without them the document's posting finds no VAT account
// for the line.
void TFrmContract::CoduriLunaArticol(TDataSet *Linie, int64_t Articol, int32_t An, int32_t Luna)
{
    // With no record of the article for that month the line keeps its codes as they are. Otherwise
    // a code is copied when the month's table has that column.
    if (!KConst || !KConst->SetRecordNart1(Articol, An, Luna))
        return;
    TMemTable *luni = KConst->GetNArt1();
    for (const auto &[camp, coloana] :
         {std::pair{int(fIESIRI1_Codtva), "CODTVA"}, std::pair{int(fIESIRI1_Codaccize), "CODACCIZE"},
          std::pair{int(fIESIRI1_Codtaxa1), "CODTAXA1"}, std::pair{int(fIESIRI1_Codtaxa2), "CODTAXA2"}})
        if (TField *f = luni->FindField(coloana))
            Linie->Fields(camp)->SetValue(f->Value());
}
