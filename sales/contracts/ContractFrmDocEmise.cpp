// The customer documents a contract issues: an invoice or delivery note of the contract's rows of one invoicing
// kind, filled for the generator from the contract at the contract price and the day's rate, and each saved one
// recorded in the contract's register of issued documents at once, whatever becomes of the contract's edit.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/generator/CampuriLucru.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace
{
// A name the dataset lacks is skipped silently. It is used for columns addressed by name, while
// the others go by their fixed fIESIRI positions.
void PuneDocEmis(TDataSet *t, const char *Camp, const Variant &v)
{
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}

// The cast settles on one integer type for Variant, whatever int64_t is on the platform.
Variant VDocEmis(int64_t x)
{
    return Variant(static_cast<long long>(x));
}
} // namespace

// Binds the document buttons and the two registers' grids. The click handlers look up DoDocEmiseF
// and DoDocEmiseC at the moment of the click, so HookuriDocEmise may run before or after this;
// while a hook is unset, its buttons do nothing.
void TFrmContract::LegaButoaneDoc()
{
    struct TButonDoc
    {
        const char *Nume, *Caption;
        bool Furnizor;
        int32_t TipFact, TipDoc;
    };
    // The last two numbers of a row are passed to the hook as TipFact and TipDoc. TipFact selects
    // the contract rows: 0 for the contract's purpose, otherwise the row kind plus 15. TipDoc 8
    // and 18 are the two orders.
    static const TButonDoc butoane[] = {
        {"BFactAF", "Factura#avans", true, 16, 1},          {"BFactGF", "Aviz#garantii", true, 19, 2},
        {"BFactMPF", "Factura#materiale", true, 18, 1},     {"BFactF", "Factura#contract", true, 0, 1},
        {"BNaturaF", "Fact.plata#in natura", true, 20, 1},  {"BFactFAEF", "Fact.la aviz#contract", true, 0, 9},
        {"BNaturaFAEF", "Aviz plata#in natura", true, 20, 2}, {"BAEF", "Aviz#contract", true, 0, 2},
        {"BComAchiz", "Comanda#achizitie", true, 0, 8},     {"BFactGC", "Aviz#garantii", false, 19, 20},
        {"BFactAC", "Factura#avans", false, 16, 19},        {"BFactMPC", "Factura#materiale", false, 18, 19},
        {"BFactC", "Factura#contract", false, 0, 19},       {"BNaturaC", "Fact.plata#in natura", false, 20, 19},
        {"BFactFAEC", "Fact.la aviz#contract", false, 0, 26}, {"BNaturaFAEC", "Aviz plata#in natura", false, 20, 20},
        {"BAEC", "Aviz#contract", false, 0, 20},            {"BComMPC", "Comanda#materiale", false, 18, 18},
        {"BComLivr", "Comanda#livrare", false, 0, 18},
    };
    for (const TButonDoc &b : butoane)
    {
        const auto it = BtnDoc.find(b.Nume);
        // A button that is missing from the map, or is null, is skipped and the rest are still
        // bound.
        if (it == BtnDoc.end() || !it->second)
            continue;
        it->second->SetCaption(b.Caption);
        // The handler keeps its own copy of the row, since it runs long after this loop has ended.
        const TButonDoc d = b;
        it->second->OnClick = [this, d](TObject *)
        {
            if (d.Furnizor)
            {
                if (DoDocEmiseF)
                    DoDocEmiseF(d.TipFact, d.TipDoc);
            }
            else if (DoDocEmiseC)
                DoDocEmiseC(d.TipFact, d.TipDoc);
        };
    }
    // Both grids share one handler. The lambda passes the grid it was bound to, because the
    // handler tells the two registers apart by comparing that pointer with GFactFurn.
    for (TQlvDBGrid *g : {GFactFurn, GFactCli})
    {
        g->OnDblClick = [this, g](TObject *) { GFactFurnDataDblClick(g); };
        // The codes are the TipFact values of the table above, plus 17, which no button there
        // issues.
        if (TQlvDBColumn *c = Col(g, "TipFact"))
            c->ValueTexts = {{"0", "Scop contract"},       {"16", "Avans facturat"},     {"17", "Dobanda avans"},
                             {"18", "Asig.baza materiala"}, {"19", "Garantie materiala"}, {"20", "Plata in natura"}};
    }
}

// Anything other than the supplier grid is taken to mean the customers' register.
void TFrmContract::GFactFurnDataDblClick(TObject *Sender)
{
    auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
    TDataSet *d = g == GFactFurn ? Modul()->DocF : Modul()->DocC;
    if (!d || !d->Active() || d->IsEmpty())
        return;
    const int64_t cod = d->FieldByName("CODDOC")->AsLargeInt();
    // The type travels with the code because a register mixes orders with other documents, whose
    // codes come from different tables.
    if (cod >= 1 && DeschideDoc)
        DeschideDoc(cod, int32_t(d->FieldByName("TIPDOC")->AsLargeInt()));
}

// Installs the callbacks that the buttons and the generating methods use. Those that capture this
// form must not be called after it is destroyed.
void TFrmContract::HookuriDocEmise()
{
    DoDocEmiseC = [this](int32_t TipFact, int32_t TipDoc) { return EmiteDocClient(TipFact, TipDoc); };
    // The session object is looked up at each call, so null comes back while there is none.
    TaxeLuna = []() -> TDataSet * { return KConst ? KConst->GetNTaxeLuna() : nullptr; };
    // the user confirms the working subunit; a refusal keeps the one the session has
    AlegeSubunitateDoc = [](int64_t &Subunitate)
    {
        SetSubunit(true, nullptr, nullptr, false);
        Subunitate = GetSubunitateDoc(-1, false);
        // Only a positive subunit counts as a choice; on false the generating methods stop without
        // filling the document.
        return Subunitate > 0;
    };
    DoDocEmiseF = [this](int32_t TipFact, int32_t TipDoc) { return EmiteDocFurnizor(TipFact, TipDoc); };
}

// Creates the generator, lets it call back into this form for the data, and registers the document
// if a code comes back. The result is 0 when the contract's state forbids the document, otherwise
// whatever the generator returned.
int64_t TFrmContract::EmiteDocClient(int32_t aTipFact, int32_t aTipDoc)
{
    // The callbacks get only the generator as argument and read the kind and type from these
    // members, so both must be set before it starts.
    FTipFact = aTipFact;
    FTipDoc = aTipDoc;
    const int64_t activ = HI(hc::Activ);
    // State 1 allows every type, state 2 only the order (18), and any other state nothing.
    if (!(activ == 1 || (activ == 2 && aTipDoc == 18)))
        return 0;
    TAddNewDoc g(aTipDoc, 0, false);
    if (aTipDoc == 18)
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateCmd(s); };
    else
        g.OnGenerareDocument = [this](TObject *s) { GenerareDateFC(s); };
    // When AdaugaFactura is set it takes over the run of the prepared generator; otherwise the
    // generator runs itself.
    const int64_t cod = AdaugaFactura ? AdaugaFactura(g) : g.DoAdaugaDoc();
    // The flag makes the register read an order from the orders table rather than from IESIRI.
    if (cod > 0)
        UpdateDocEmiseC(cod, aTipDoc == 18);
    return cod;
}

// Fills the generator's document in a fixed order: date, subunit, header, lines. The header step
// has to come before the lines because it sets FCursFactura, by which the line prices are
// multiplied.
void TFrmContract::GenerareDateFC(TObject *Sender)
{
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    auto *ies = g ? dynamic_cast<TIesiriDB *>(g->XDB) : nullptr;
    if (!ies)
        return;
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    // the document's date: the invoicing day (or the start's) in the working month, cut to the month's end
    int an = 0, luna = 0, ziStart = 0;
    {
        int32_t a = 0, l = 0;
        LunaLucru(a, l);
        an = a;
        luna = l;
        int y = 0, mo = 0;
        DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), y, mo, ziStart);
    }
    int zi = int(h->Fields(hc::ZiFact)->AsLargeInt());
    if (zi == 0)
        zi = ziStart;
    if (an <= 0 || luna <= 0)
        return;
    // Day 31 in a 30-day month becomes 30, and a negative day becomes 1. The month was checked
    // just above because its length is needed here.
    zi = std::min(std::max(zi, 1), DaysInAMonth(an, luna));
    FDataFact = EncodeDate(uint16_t(an), uint16_t(luna), uint16_t(zi));
    if (m->Arenda())
    {
        // the lease row paid in kind, in force in the working month (else the user is told why)
        TDataSet *r = m->Contract1;
        // The row tested is the one the contract's dataset currently stands on. The open and empty
        // tests come first so that no field is read without a row, and IntervalValid comes last so
        // that it runs only for a row that is otherwise complete.
        if (!r->Active() || r->IsEmpty() || r->Fields(lc::CodObiectSec)->AsLargeInt() == 0 ||
            r->Fields(lc::Cant)->AsFloat() == 0 || r->Fields(lc::LimitaCadouSec)->AsFloat() == 0 ||
            !::IntervalValid(r))
            return;
        FSubunitate = h->Fields(hc::Subunitatea)->AsLargeInt();
    }
    else
    {
        int64_t subunitate = 0;
        // Stopping here leaves the document without header data and without lines.
        if (AlegeSubunitateDoc && !AlegeSubunitateDoc(subunitate))
            return;
        FSubunitate = subunitate;
    }
    CompleteazaAntetDocEmis(ies, an, luna);
    // Type 26 gets its header only; no contract rows are turned into lines for it.
    if (FTipDoc == 26)
        return;
    CompleteazaLiniiDocEmis(ies);
    // LivrTot gets a row only for a goods line. If there was none, for example on a document of
    // services alone, the delivery rows in Livr are removed one at a time until the table is
    // empty.
    if (!ies->LivrTot->Active() || ies->LivrTot->IsEmpty())
        while (ies->Livr->Active() && !ies->Livr->IsEmpty())
        {
            ies->Livr->First();
            ies->Livr->Delete();
        }
    if (m->ContractL->Active())
        m->ContractL->First();
}

// Writes the document's header and leaves the currency and the two rates in members, from which
// the line step takes FCursFactura. FDataFact, FTipDoc and FTipFact must already be set.
void TFrmContract::CompleteazaAntetDocEmis(TIesiriDB *Ies, int32_t An, int32_t Luna)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *t = Ies->IesTable;
    // the currency: the contract's, or lei at the day's rate (the contract's when higher and so agreed)
    FMonedaDoc = h->Fields(hc::Moneda)->AsLargeInt();
    // These members outlive one document, so without the reset a contract in lei would inherit the
    // rate of the document issued before it.
    FCursDoc = 1;
    FCursFactura = 1;
    if (FMonedaDoc != 0)
    {
        double curs = Curs(int32_t(FMonedaDoc), int32_t(Constanta("BancaCursPUV")), DateToStr(FDataFact));
        const int64_t factLei = h->Fields(hc::FactLei)->AsLargeInt();
        // The contract's rate wins only with FactLei 2 and only when it is higher: 5 against a
        // day's rate of 4.9 gives 5.
        if (factLei == 2 && h->Fields(hc::Curs)->AsFloat() > curs)
            curs = h->Fields(hc::Curs)->AsFloat();
        // A rate of 0 would make every converted price 0, and its line would be skipped.
        if (curs == 0)
            curs = 1;
        // With a price of 100 at rate 5, a document in lei gets currency 0, header rate 1 and a
        // line price of 500. Otherwise the line price stays 100 and the header carries rate 5.
        if (factLei > 0)
        {
            FMonedaDoc = 0;
            FCursFactura = curs;
            FCursDoc = 1;
        }
        else
            FCursDoc = curs;
    }
    t->DisableControls();
    // The destructor switches the controls back on at every exit, an exception included.
    struct TReactiveaza
    {
        TDataSet *t;
        ~TReactiveaza() { t->EnableControls(); }
    } reactiveaza{t};
    t->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(SubunitateDoc(h->Fields(hc::Subunitatea)->AsLargeInt()));
    t->Fields(fIESIRI_Tipdoc)->SetAsLargeInt(FTipDoc);
    t->Fields(fIESIRI_An)->SetAsLargeInt(An);
    t->Fields(fIESIRI_Luna)->SetAsLargeInt(Luna);
    t->Fields(fIESIRI_Anulat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Blocat)->SetAsLargeInt(0);
    t->Fields(fIESIRI_Operat)->SetAsLargeInt(1);
    t->Fields(fIESIRI_Datadoc)->SetAsDateTime(FDataFact);
    t->Fields(fIESIRI_Partener)->SetAsLargeInt(h->Fields(hc::Partener)->AsLargeInt());
    TDataSet *r2 = m->Contract2;
    // A seat of 0 means that none is named, and the contract's own location is used instead.
    const int64_t sediu = r2->Active() && !r2->IsEmpty() ? r2->Fields(sc::SediuLivrare)->AsLargeInt() : 0;
    t->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(sediu != 0 ? sediu : h->Fields(hc::CodLocatie)->AsLargeInt());
    t->Fields(fIESIRI_Codfiscal)->SetValue(h->Fields(hc::CodFiscal)->Value());
    PuneDocEmis(t, "CodPersC", h->Fields(hc::CodPersC)->Value());
    t->Fields(fIESIRI_Prefixdoc)->SetAsString(QlvMachete[FTipDoc].Prefix);
    t->Fields(fIESIRI_Curs)->SetAsFloat(FCursDoc);
    t->Fields(fIESIRI_Moneda)->SetAsLargeInt(FMonedaDoc);
    // This keeps the contract's own currency even when Moneda has been turned to 0 for a document
    // in lei.
    PuneDocEmis(t, "MonedaTransf", h->Fields(hc::Moneda)->Value());
    PuneDocEmis(t, "Bugetare", VDocEmis(0));
    t->Fields(fIESIRI_Tipfactura)->SetAsLargeInt(FTipFact);
    t->Fields(fIESIRI_Codcontract)->SetAsLargeInt(h->Fields(hc::CodContract)->AsLargeInt());
    PuneDocEmis(t, "TipConsumator", VDocEmis(1));
    PuneDocEmis(t, "TipTVA", VDocEmis(1));
    PuneDocEmis(t, "DiscVol", VDocEmis(0));
    PuneDocEmis(t, "TipTranzactie", VDocEmis(1));
    PuneDocEmis(t, "Agent", h->Fields(33)->Value());
    t->Fields(fIESIRI_Obs)->SetAsString(Trim(FObsFact + " " + h->Fields(27)->AsString()));
    // Currency 0 covers both a contract in lei, where this rate is 1, and a converted one, where
    // it is the rate the prices were multiplied by.
    if (FMonedaDoc == 0)
        PuneDocEmis(t, "CursTransf", Variant(FCursFactura));
    PuneDocEmis(t, "ZileScadenta", VDocEmis(GetScadentaV(h->Fields(hc::Partener)->AsLargeInt())));
    if (IsTVAIncasare())
    {
        t->Fields(fIESIRI_Tvaincasare)->SetAsLargeInt(1);
        t->Fields(fIESIRI_Datatvaincasare)->SetAsDateTime(FDataFact);
    }
    Ies->FromContract = true;
    Ies->ProcMajorari = h->Fields(hc::ProcMaj)->AsFloat();

    // At this point it is not yet known whether any line moves stock; GenerareDateFC empties Livr
    // after the lines if none does.
    docgen::camp::LivrareNoua(Ies->Livr, FTipDoc, FDataFact);

    ScrieCaractPartener(Ies->IoPartDoc, h->Fields(hc::Partener)->AsLargeInt(), An, Luna);
}

namespace
{
// Running keys and sums shared by all the lines of one document. Cheie and CheieLivr count down
// from -1, Nr counts up from 1, and the discount sums keep the sign of the percentage.
struct TTotaluriDocEmis
{
    int64_t Cheie = 0, Nr = 0, CheieLivr = 0;
    double Valori = 0, Tva = 0, Discount = 0, TvaDiscount = 0;
};
} // namespace

// Turns contract rows into document lines. A lease goes through bagaArenda, any other contract
// through the loop further down, and both end in linie, which writes the line, adds to the sums
// and creates the stock row. The header's totals come last, from those sums.
void TFrmContract::CompleteazaLiniiDocEmis(TIesiriDB *Ies)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract, *t = Ies->IesTable, *l1 = Ies->Iesiri1, *lt = Ies->LivrTot;
    if (!l1->Active())
        l1->Open();
    // the landowner receives the product quantity increased by the taxes withheld on payment in kind
    ISPlataInNatura = false;
    // The withheld taxes count only for payment in kind (20); for every other kind cuTaxe returns
    // the quantity as it is.
    IsStopaj = h->Fields(hc::Stopaj)->AsLargeInt() != 0 && FTipFact == 20;
    IsCASS = h->Fields(hc::Cass)->AsLargeInt() != 0 && FTipFact == 20;
    // The numbers 1 and 2 match the indexes at which cuTaxe reads the percentages from TxProc.
    GetDateImpozit(IsStopaj, 1, h->Fields(hc::Stopaj)->AsLargeInt());
    GetDateImpozit(IsCASS, 2, h->Fields(hc::Cass)->AsLargeInt());
    // Each tax is taken from the original quantity, not on top of the other: 1000 with two taxes
    // of 10% gives 1200, not 1210.
    auto cuTaxe = [this](double q)
    {
        if (!IsStopaj && !IsCASS)
            return q;
        double r = q;
        if (IsStopaj)
            r += QlvRound(q * TxProc[1] / 100, 5);
        if (IsCASS)
            r += QlvRound(q * TxProc[2] / 100, 5);
        return QlvRound(r, 5);
    };
    TTotaluriDocEmis tot;
    // Read once for the whole document; each line uses this month to find its article's monthly
    // codes.
    LunaLucru(FAnLucruDoc, FLunaLucruDoc);
    // one document line of an article at a base price and quantity (its type and unit given by the row)
    auto linie = [&](TDataSet *c, int64_t obiect, const String &den, double pretOrig, double pu, double cant,
                     String tipLinie, const Variant &umSec, const String &denUm, int64_t codArticol, int64_t termen,
                     const String &utilaj)
    {
        // The row c supplies VAT, discount, parity and contract links, while the object, prices,
        // quantity and unit come as arguments, because a lease line is written for the product and
        // not for the leased object.
        l1->Append();
        l1->Fields(fIESIRI1_Codies1)->SetAsLargeInt(--tot.Cheie);
        l1->Fields(fIESIRI1_Codies)->SetAsLargeInt(0);
        l1->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(++tot.Nr);
        l1->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(obiect);
        l1->Fields(fIESIRI1_Tiplinie)->SetAsString(tipLinie);
        l1->Fields(fIESIRI1_Denobiect)->SetAsString(den);
        l1->Fields(fIESIRI1_Umsec)->SetValue(umSec);
        l1->Fields(fIESIRI1_Denum)->SetAsString(denUm);
        l1->Fields(fIESIRI1_Pretorig)->SetAsFloat(pretOrig);
        l1->Fields(fIESIRI1_Pu)->SetAsFloat(pu);
        l1->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(FCursFactura);
        l1->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        // The value stays unrounded and the VAT is rounded to 6 decimals: 10 pieces at 2.5 give
        // 25, and 19% of that gives 4.75.
        const double valoare = cant * pu, procTva = c->Fields(lc::ProcTVA)->AsFloat();
        l1->Fields(fIESIRI1_Valoare)->SetAsFloat(valoare);
        l1->Fields(fIESIRI1_Proctva)->SetAsFloat(procTva);
        l1->Fields(fIESIRI1_Tva)->SetAsFloat(QlvRound(valoare * procTva / 100, 6));
        // A parity of 0 is replaced by 1, and the same value goes into the stock row below.
        const double paritate = c->Fields(lc::Paritate)->AsFloat() != 0 ? c->Fields(lc::Paritate)->AsFloat() : 1;
        l1->Fields(fIESIRI1_Paritate)->SetAsFloat(paritate);
        const double adDim = c->Fields(lc::AdDim)->AsFloat(), procDisc = c->Fields(lc::ProcDisc)->AsFloat();
        l1->Fields(fIESIRI1_Addim)->SetAsFloat(adDim);
        l1->Fields(fIESIRI1_Procdisc)->SetAsFloat(procDisc);
        PuneDocEmis(l1, "Zile", c->Fields(lc::ZileC)->Value());
        l1->Fields(fIESIRI1_Codcentru)->SetValue(c->Fields(lc::CodCentru)->Value());
        l1->Fields(fIESIRI1_Codcontract1)->SetValue(c->Fields(lc::CodContract1)->Value());
        l1->Fields(fIESIRI1_Obs)->SetAsString(c->Fields(lc::Obs)->AsString());
        // With a discount of -10 and AdDim 5 the factor is 0.9 * 1.05 = 0.945. The unit price
        // already contains AdDim but not the discount.
        l1->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat((100 + procDisc) / 100 * (100 + adDim) / 100);
        // the article's payment term and the equipment's text, kept with the line under their names
        PuneDocEmis(l1, "TermenPlata", VDocEmis(termen));
        if (!utilaj.isEmpty())
            PuneDocEmis(l1, "Utilaj", Variant(utilaj));
        if (tipLinie == "S" && KConst && KConst->SetRecordNart(codArticol))
        {
            TMemTable *art = KConst->GetNArt();
            // A nomenclature without this column gives account 0, and the test for an advance
            // account is then skipped.
            const int64_t cont = art->FindField("CONTSERVICIU") ? art->FieldByName("CONTSERVICIU")->AsLargeInt() : 0;
            l1->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
            int32_t iAvans = 0, iPart = 0;
            // An advance account changes the type already written from S to V, which is why the
            // stock test further down reads the type from the line and not from the argument.
            if (cont != 0 && EsteContAvansFactura(Ies->IoPartDoc, cont, iAvans, iPart))
                l1->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
            const String simbol =
                Qlv32_MainSQLConnection->ExecSQLScalar("SELECT simbol FROM ncont WHERE codcont = " + IntToStr(cont))
                    .AsString();
            l1->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + simbol + ")");
            l1->Fields(fIESIRI1_Gestact)->SetValue(c->Fields(lc::GestAct)->Value());
        }
        // the article's record of the working month: its VAT, excise and tax codes
        if (codArticol != 0)
            CoduriLunaArticol(l1, codArticol, FAnLucruDoc, FLunaLucruDoc);
        l1->Post();
        tot.Valori += valoare;
        // The VAT is read back from the line instead of being computed again, so the sum agrees
        // with what the line holds after the monthly codes were applied.
        tot.Tva += l1->Fields(fIESIRI1_Tva)->AsFloat();
        tot.Discount += valoare * procDisc / 100;
        tot.TvaDiscount += l1->Fields(fIESIRI1_Tva)->AsFloat() * procDisc / 100;
        // the stock row of a goods line
        if (l1->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            return;
        // Only lines whose stored type is "=" reach this point; services and advances leave no
        // stock row.
        if (!lt->Active())
            lt->Open();
        lt->Append();
        lt->Fields(0)->SetAsLargeInt(--tot.CheieLivr);
        lt->Fields(1)->SetAsLargeInt(-1);
        // The line's temporary key ties the stock row to it; the stock row's own key comes from a
        // separate countdown.
        lt->Fields(2)->SetAsLargeInt(l1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        lt->Fields(3)->SetAsLargeInt(obiect);
        lt->Fields(4)->SetValue(l1->Fields(fIESIRI1_Umsec)->Value());
        lt->Fields(5)->SetAsFloat(cant);
        lt->Fields(10)->SetAsString(l1->Fields(fIESIRI1_Denum)->AsString());
        lt->Fields(11)->SetAsFloat(paritate);
        lt->Fields(12)->SetAsString(l1->Fields(fIESIRI1_Denobiect)->AsString());
        // the article's own warehouse, when the user may work in it, with its accounting type and units
        if (KConst && KConst->SetRecordNart(codArticol))
        {
            // The article is looked up again because this step also runs for goods lines, for
            // which the service branch above made no lookup.
            TMemTable *art = KConst->GetNArt();
            // A column the nomenclature lacks yields an empty value instead of being read.
            auto camp = [art](const char *n) { return art->FindField(n) ? art->FieldByName(n)->Value() : Variant(); };
            const int64_t gest = art->FindField("GestImplicita") ? art->FieldByName("GestImplicita")->AsLargeInt() : 0;
            // Warehouse, accounting type and units are filled together or not at all; without a
            // permitted default warehouse the stock row keeps only the article, unit and quantity.
            if (gest != 0 && Gest_Dedicata(gest))
            {
                const int64_t ioArt =
                    art->FindField("ContImplicit") ? art->FieldByName("ContImplicit")->AsLargeInt() : 0;
                lt->Fields(6)->SetAsLargeInt(gest);
                lt->Fields(7)->SetAsLargeInt(ioArt);
                lt->Fields(24)->SetValue(camp("UM1"));
                lt->Fields(25)->SetValue(camp("UM2"));
                lt->Fields(34)->SetValue(camp("RelatieUM1"));
                lt->Fields(22)->SetValue(camp("TipSerie"));
                lt->Fields(13)->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(ioArt));
            }
        }
        lt->Post();
    };
    // Gives the object's rounding setting, or 1 when the object or the column is not found. The
    // lookup moves the nomenclature's current record.
    auto rotunjire = [](int64_t obiect)
    {
        int r = 1;
        if (KConst && KConst->SetRecordNartObj(obiect))
            if (TField *f = KConst->GetNArtObj()->FindField("RotValuta"))
                r = f->AsInteger();
        return r;
    };
    // A payment term of 0 stands for an unknown object or a missing column.
    auto termenPlata = [](int64_t obiect) -> int64_t
    {
        if (KConst && KConst->SetRecordNartObj(obiect))
            if (TField *f = KConst->GetNArtObj()->FindField("TermenPlata"))
                return f->AsLargeInt();
        return 0;
    };
    // BagaArenda: the rent of one lease row spread over the product quantity it is paid in
    auto bagaArenda = [&](TDataSet *c)
    {
        const int64_t sec = c->Fields(lc::CodObiectSec)->AsLargeInt();
        const int rot = rotunjire(sec);
        const double natura = c->Fields(lc::LimitaCadouSec)->AsFloat();
        // The test prevents a division by zero; a base of 0 then makes the row drop out below.
        const double baza =
            natura != 0 ? RoundPret(c->Fields(lc::Pret)->AsFloat() * c->Fields(lc::Cant)->AsFloat() * FCursFactura / natura,
                                    rot)
                        : 0;
        const double pu = RoundPret(baza * (100 + c->Fields(lc::AdDim)->AsFloat()) / 100, rot);
        const double cant = cuTaxe(natura);
        if (baza * cant == 0)
            return;
        // These values stay if the product is not found: a goods line with no unit and no article.
        String tipLinie = "=";
        Variant um;
        String denUm;
        int64_t articol = 0;
        if (KConst && KConst->SetRecordNartObj(sec))
        {
            TMemTable *o = KConst->GetNArtObj();
            articol = o->FindField("CODARTICOL") ? o->FieldByName("CODARTICOL")->AsLargeInt() : 0;
            int64_t umObiect = o->FindField("UM") ? o->FieldByName("UM")->AsLargeInt() : 0;
            if (KConst->SetRecordNart(articol))
            {
                TMemTable *a = KConst->GetNArt();
                tipLinie = a->FindField("TIPARTICOL") && a->FieldByName("TIPARTICOL")->AsString() == "1" ? "S" : "=";
                // The product's own unit wins, then the article's UM, then its CODUM; the loop
                // stops replacing the value once it is not 0.
                for (const char *c : {"UM", "CODUM"})
                    if (umObiect == 0 && a->FindField(c))
                        umObiect = a->FieldByName(c)->AsLargeInt();
            }
            // the product's base unit, not the lease row's (hectares)
            if (umObiect != 0)
            {
                um = Variant(static_cast<long long>(GetCodUMSec(umObiect)));
                denUm = Qlv32_MainSQLConnection
                            ->ExecSQLScalar("SELECT den_um FROM num WHERE codum = " + IntToStr(umObiect))
                            .AsString();
            }
        }
        // pu already includes the row's AdDim, and the quantity already includes the withheld
        // taxes.
        linie(c, sec, c->Fields(lc::DenObiectSec)->AsString(), baza, pu, cant, tipLinie, um, denUm, articol,
              termenPlata(sec), String());
    };
    if (m->Arenda())
    {
        TDataSet *curent = m->Contract1;
        // Without the selector, or at 0 or below, only the current lease row is billed. Mode 1
        // gathers the rows with the same object and the same product as the current one, and a
        // higher mode does not compare them.
        const int mod = DocCentralizat ? DocCentralizat->ItemIndex() : 0;
        if (mod <= 0)
            bagaArenda(curent);
        else
        {
            // The current row's pair is stored before the walk, so the comparison does not depend
            // on where a cursor stands meanwhile.
            codObiectArenda = curent->Fields(lc::CodObiect)->AsLargeInt();
            codObiectSecArenda = curent->Fields(lc::CodObiectSec)->AsLargeInt();
            TMemTable *c = m->Contract1->Clone();
            const bool filtrat = c->Filtered();
            const String filtru = c->Filter();
            c->SetFiltered(false);
            for (c->First(); !c->Eof(); c->Next())
            {
                if (mod == 1 && (c->Fields(lc::CodObiect)->AsLargeInt() != codObiectArenda ||
                                 c->Fields(lc::CodObiectSec)->AsLargeInt() != codObiectSecArenda))
                    continue;
                // A non-zero value in field 73 or 74 keeps a row out of both grouped modes; a
                // single current row is not tested for it.
                if (c->Fields(73)->AsLargeInt() != 0 || c->Fields(74)->AsLargeInt() != 0)
                    continue;
                bagaArenda(c);
            }
            c->SetFilter(filtru);
            c->SetFiltered(filtrat);
        }
    }
    else
    {
        TMemTable *c = m->Contract1->Clone();
        const bool filtrat = c->Filtered();
        const String filtru = c->Filter();
        // With the filter off, rows it hides are invoiced too if they pass the tests in the loop.
        c->SetFiltered(false);
        c->DisableControls();
        // Holds its own copy of the filter text and puts filter and controls back at every exit,
        // including an exception inside a line.
        struct TRefiltru
        {
            TMemTable *c;
            bool f;
            String t;
            ~TRefiltru()
            {
                c->SetFilter(t);
                c->SetFiltered(f);
                c->EnableControls();
            }
        } refiltru{c, filtrat, filtru};
        for (c->First(); !c->Eof(); c->Next())
        {
            const int64_t tipObiect = c->Fields(lc::TipObiect)->AsLargeInt();
            // Kind 0 goes with TipFact 0, and the other kinds with their number plus 15: rows of
            // kind 3 are taken for 18, rows of kind 5 for 20.
            if (!((tipObiect == 0 && FTipFact == 0) || FTipFact == tipObiect + 15))
                continue;
            if (c->Fields(41)->AsLargeInt() == 1 || !::IntervalValid(c))
                continue;
            const int64_t obiect = c->Fields(lc::CodObiect)->AsLargeInt();
            const int rot = rotunjire(obiect);
            // The converted price is rounded first and the surcharge is applied to the rounded
            // figure: 10 at rate 5 gives 50, and AdDim 10 then gives 55.
            const double pretOrig = RoundPret(c->Fields(lc::Pret)->AsFloat() * FCursFactura, rot);
            const double pu = RoundPret(pretOrig * (100 + c->Fields(lc::AdDim)->AsFloat()) / 100, rot);
            const double cant = cuTaxe(c->Fields(lc::Cant)->AsFloat());
            // A row without a price or a quantity makes no line, so it uses up no key or index
            // number.
            if (pretOrig * cant == 0)
                continue;
            // the equipment's text goes with the line only where the row names an equipment
            const String utilaj = c->Fields(lc::CodUtilaj)->AsLargeInt() > 0 ? c->Fields(lc::Utilaj)->AsString()
                                                                               : String();
            linie(c, obiect, c->Fields(lc::DenObiect)->AsString(), pretOrig, pu, cant,
                  c->Fields(lc::TipLinie)->AsString(), c->Fields(lc::UMSec)->Value(), c->Fields(lc::DenUM)->AsString(),
                  c->Fields(lc::CodArticol)->AsLargeInt(), termenPlata(obiect), utilaj);
        }
    }
    t->DisableControls();
    // A line of 100 with 19% VAT and a discount of -10 gives VAT 19 - 1.9 = 17.1 and a total of
    // 100 - 10 + 19 - 1.9 = 107.1. The discount and its VAT are also stored on their own, as
    // negative numbers.
    t->Fields(fIESIRI_Tvadoc)->SetAsFloat(tot.Tva + tot.TvaDiscount);
    t->Fields(fIESIRI_Valdoc)->SetAsFloat(tot.Valori + tot.Discount + tot.Tva + tot.TvaDiscount);
    t->Fields(fIESIRI_Valmonetar)->SetAsFloat(tot.Discount);
    // The discount account is written only when there is a discount to book.
    if (tot.Discount != 0)
        t->Fields(fIESIRI_Contdisc)->SetAsLargeInt(Constanta("CDiscountFact"));
    t->Fields(fIESIRI_Tvamonetar)->SetAsFloat(tot.TvaDiscount);
    t->EnableControls();
}

// Records a customer document, found in IESIRI by CODIES, or an order when Cmd is true.
void TFrmContract::UpdateDocEmiseC(int64_t vCodDoc, bool Cmd)
{
    ScrieRegistruDocEmise(vCodDoc, Cmd, Modul()->DocC, "tmp_contractdc", "IESIRI", "CODIES");
}

// Does the same on the supplier side, where documents are found in INTRARI by CODINTR.
void TFrmContract::UpdateDocEmiseF(int64_t vCodDoc, bool Cmd)
{
    ScrieRegistruDocEmise(vCodDoc, Cmd, Modul()->DocF, "tmp_contractdf", "INTRARI", "CODINTR");
}

// Copies the saved document's header into the register with one INSERT from a SELECT. An
// autonomous transaction sees only committed data, so the document must be committed before this
// is called; its COMMIT does not touch the caller's open transaction.
void TFrmContract::ScrieRegistruDocEmise(int64_t vCodDoc, bool Cmd, TDataSet *Registru, const String &Tabela,
                                        const String &Sursa, const String &Cheie)
{
    if (vCodDoc == 0)
        return;
    // The dataset must be open because the next number is taken from its row count.
    if (!Registru->Active())
        Registru->Open();
    // With three rows in the register the new one gets number 4.
    const String unic = IntToStr(int64_t(Registru->RecordCount()) + 1), cod = IntToStr(vCodDoc);
    // The two SELECT lists below must keep this order, since the values are matched by position.
    const String coloane = "(codunic, coddoc, tipfact, codpart, tipdoc, nrdoc, datadoc, obs, valdoc, tvadoc)";
    // an empty series must not blank the whole number on a server where a null joins to null
    const String NrDocText = "COALESCE(PREFIXDOC, '') || ' ' || COALESCE(SeriaDoc, '') || "
                             "COALESCE(CAST(NrDoc AS VARCHAR(30)), '')";
    // An order has no invoice kind and no separate VAT here, so both are written as 0; Sursa and
    // Cheie are then not used.
    const String sel =
        Cmd ? "SELECT " + unic + ", CODComanda, 0, Partener, TipDoc, " + NrDocText + ", DataDoc, "
                                 "Obs, Valoare, 0 FROM <OWNER>.Comanda WHERE CODComanda = " +
                  cod
            : "SELECT " + unic + ", " + Cheie + ", TipFactura, Partener, TipDoc, " + NrDocText +
                  ", DataDoc, Obs, ValDoc, TVADoc FROM <OWNER>." +
                  Sursa + " WHERE " + Cheie + " = " + cod;
    // the register row stays in the session's working table whatever becomes of the contract's edit
    Qlv32_MainSQLConnection->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n  INSERT INTO " +
                                           Tabela + " " + coloane + "\r\n  " + sel + ";\r\n  COMMIT;\r\nEND;");
    // The row was inserted by SQL, past the dataset, so it must be read again for the grid and for
    // the next row count to include it.
    Registru->Refresh();
}
