// The orders a contract issues: a client order (delivery or materials) of a customer contract and a supplier order
// of a supplier contract, each with one line per open contract row for the quantity not yet ordered, at the
// contract price. The orders module's tables are written by column name (its layout is its own), but for the line's
// VAT, which the module itself keeps at position 79.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
// A column name the orders table does not have is passed over silently, so the same list of names
// works with whatever layout the orders module uses.
void PuneCmd(TDataSet *t, const char *Camp, const Variant &v)
{
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}

// The cast gives Variant one definite integer type, whichever type int64_t stands for on the
// platform.
Variant VCmd(int64_t x)
{
    return Variant(static_cast<long long>(x));
}
} // namespace

// Runs as the generator's callback set in EmiteDocClient, which stores FTipFact and FTipDoc
// beforehand. The steps depend on each other: the date fixes the rate, the rate fixes the prices,
// the lines give the sums, and only then can the header's total be written.
void TFrmContract::GenerareDateCmd(TObject *Sender)
{
    // dynamic_cast of a null pointer gives null, so a foreign sender and a generator holding
    // another kind of module both stop here, before anything is written.
    auto *g = dynamic_cast<TAddNewDoc *>(Sender);
    auto *cmd = g ? dynamic_cast<TComandDB *>(g->XDB) : nullptr;
    if (!cmd)
        return;
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    const bool furnizor = FTipDoc == 8;
    // the document date: the invoicing day (or the start's) in the working month, a day past its end the last one
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    if (an <= 0 || luna <= 0)
        return;
    int y = 0, mo = 0, ziStart = 0;
    DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), y, mo, ziStart);
    int zi = int(h->Fields(hc::ZiFact)->AsLargeInt());
    // A ZiFact of 0 means that the day of the contract's start is used.
    if (zi == 0)
        zi = ziStart;
    // ZiFact 31 in a 30-day month gives 30. A negative day also ends up on the last day of the
    // month.
    if (zi <= 0 || zi > DaysInAMonth(an, luna))
        zi = DaysInAMonth(an, luna);
    FDataFact = EncodeDate(uint16_t(an), uint16_t(luna), uint16_t(zi));
    // the rate and currency, and the rate the contract's prices are turned into the document's by
    const int64_t moneda = h->Fields(hc::Moneda)->AsLargeInt();
    const int64_t factLei = h->Fields(hc::FactLei)->AsLargeInt();
    // The rate stays 1 for a contract whose currency code is 0.
    double curs = 1;
    if (moneda != 0)
    {
        curs = Curs(int32_t(moneda), int32_t(Constanta("BancaCursPUV")), DateToStr(FDataFact));
        // With FactLei 2 the higher of the two rates counts: a day's rate of 4.9 against a
        // contract rate of 5 gives 5, while with FactLei 1 it stays 4.9.
        if (factLei == 2 && h->Fields(hc::Curs)->AsFloat() > curs)
            curs = h->Fields(hc::Curs)->AsFloat();
        // A rate of 0 would turn the converted prices into 0, and the loop below would then skip
        // their rows.
        if (curs == 0)
            curs = 1;
    }
    // cursDoc goes into the header's CURS, while multiplicator is applied to the contract price.
    // For a client contract price of 100 at rate 5, FactLei above 0 gives currency 0, CURS 1 and a
    // price of 500; otherwise the price stays 100 in the contract's currency with CURS 5.
    double cursDoc = 1, multiplicator = 1;
    int64_t monedaDoc = moneda;
    if (furnizor)
    {
        cursDoc = factLei == 1 ? 1 : curs;
        TDataSet *c0 = m->Contract0;
        // A supplier order takes its multiplier from the current row of Contract0. With no row, or
        // with a CURS of 0, the multiplier becomes 1 and the price is left unchanged.
        multiplicator = c0->Active() && !c0->IsEmpty() ? c0->FieldByName("CURS")->AsFloat() : 0;
        if (multiplicator == 0)
            multiplicator = 1;
    }
    else if (factLei > 0)
    {
        monedaDoc = 0;
        multiplicator = curs;
    }
    else
        cursDoc = curs;
    // the subunit: a land lease's own, else the one the user confirms
    if (furnizor && m->Arenda())
        FSubunitate = h->Fields(hc::Subunitatea)->AsLargeInt();
    else
    {
        int64_t subunitate = 0;
        // A refusal leaves here with the order's header still untouched.
        if (AlegeSubunitateDoc && !AlegeSubunitateDoc(subunitate))
            return;
        FSubunitate = subunitate;
    }

    // the order's header
    TDataSet *t = cmd->ComandTable;
    TDataSet *r2 = m->Contract2;
    // The delivery seat of the current Contract2 row takes precedence; 0 means there is none, and
    // the header then gets the contract's own location.
    const int64_t sediu = r2->Active() && !r2->IsEmpty() ? r2->Fields(sc::SediuLivrare)->AsLargeInt() : 0;
    String obs = FObsFact + " " + h->Fields(27)->AsString();
    if (!furnizor && ConstantaLunara && ConstantaLunara("PrelObsContract", 0) == 1)
        obs += "*Contr." + h->Fields(hc::NrDoc)->AsString() + "/" + h->Fields(hc::DataDoc)->AsString() + ";";
    PuneCmd(t, "SUBUNITATEA", VCmd(FSubunitate));
    PuneCmd(t, "TIPDOC", VCmd(FTipDoc));
    PuneCmd(t, "AN", VCmd(an));
    PuneCmd(t, "LUNA", VCmd(luna));
    PuneCmd(t, "ANULAT", VCmd(0));
    PuneCmd(t, "BLOCAT", VCmd(0));
    PuneCmd(t, "OPERAT", VCmd(1));
    t->FieldByName("DATADOC")->SetAsDateTime(FDataFact);
    PuneCmd(t, "PARTENER", h->Fields(hc::Partener)->Value());
    PuneCmd(t, "CODLOCATIE", sediu != 0 ? VCmd(sediu) : h->Fields(hc::CodLocatie)->Value());
    PuneCmd(t, "CODFISCAL", h->Fields(hc::CodFiscal)->Value());
    PuneCmd(t, "CODCONTRACT", h->Fields(hc::CodContract)->Value());
    PuneCmd(t, "PREFIXDOC", Variant(QlvMachete[FTipDoc].Prefix));
    PuneCmd(t, "CURS", Variant(cursDoc));
    PuneCmd(t, "MONEDA", VCmd(monedaDoc));
    PuneCmd(t, "REPARATIE", VCmd(0));
    PuneCmd(t, "AGENT", h->Fields(33)->Value());
    PuneCmd(t, "OBS", Variant(obs));
    // The payment term in days is looked up by partner, and for client orders only.
    if (!furnizor)
        PuneCmd(t, "SCADENTAV", VCmd(GetScadentaV(h->Fields(hc::Partener)->AsLargeInt())));

    // a line per open contract row of the kind ordered, for what is not yet ordered
    TDataSet *l = cmd->Comand1;
    if (!l->Active())
        l->Open();
    TMemTable *c = m->Contract1->Clone();
    const bool filtrat = c->Filtered();
    const String filtru = c->Filter();
    // The filter is lifted so that rows it hides are ordered too. Its text and state were read
    // just before, because the destructor of TRefacere needs them to put it back.
    c->SetFiltered(false);
    c->DisableControls();
    // cheie counts down and nr counts up: the first line gets key -1 and index 1, the second -2
    // and 2.
    int64_t cheie = 0, nr = 0;
    double valori = 0, tva = 0, discounturi = 0, tvaDiscounturi = 0;
    // The materials order comes with FTipFact 18 and takes rows of kind 3; the delivery order
    // (FTipFact 0) and supplier orders take rows of kind 0.
    const int32_t tipObiect = !furnizor && FTipFact != 0 ? 3 : 0;
    // The destructor restores the filter and the controls however the function is left, an
    // exception included. filtru is held by reference, which works because the local it refers to
    // is declared earlier and so is destroyed later.
    struct TRefacere
    {
        TMemTable *c;
        const String &filtru;
        bool filtrat;
        ~TRefacere()
        {
            c->SetFilter(filtru);
            c->SetFiltered(filtrat);
            c->EnableControls();
        }
    } refacere{c, filtru, filtrat};
    for (c->First(); !c->Eof(); c->Next())
    {
        if (c->Fields(lc::TipObiect)->AsLargeInt() != tipObiect || c->Fields(41)->AsLargeInt() == 1)
            continue;
        const int64_t obiect = c->Fields(lc::CodObiect)->AsLargeInt();
        // Rounding falls back to 1 when the object is not found or has no RotValuta column.
        int rot = 1;
        if (KConst && KConst->SetRecordNartObj(obiect))
            if (TField *f = KConst->GetNArtObj()->FindField("RotValuta"))
                rot = f->AsInteger();
        // Only the supplier price adds field 28, and it does so before the multiplication. With
        // price 10, field 28 at 2 and multiplier 5, the supplier price is 60 and the client price
        // 50. Rounding is done once, on the product.
        const double pret = furnizor ? RoundPret((c->Fields(lc::Pret)->AsFloat() + c->Fields(28)->AsFloat()) *
                                                     multiplicator,
                                                 rot)
                                     : RoundPret(c->Fields(lc::Pret)->AsFloat() * multiplicator, rot);
        // A row without a price or a contract quantity is dropped before Append, so the keys and
        // index numbers of the lines have no gaps.
        if (pret * c->Fields(lc::Cant)->AsFloat() == 0)
            continue;
        // The result serves as both the ordered and the accepted quantity, and the line's value is
        // computed from it rather than from the contract quantity.
        const double deschis = GetComandatContr1(c->Fields(lc::CodContract1)->AsLargeInt(),
                                                 c->Fields(lc::DenObiect)->AsString(), c->Fields(lc::DenUM)->AsString());
        const double disc = c->Fields(lc::ProcDisc)->AsFloat(), adDim = c->Fields(lc::AdDim)->AsFloat();
        l->Append();
        PuneCmd(l, "CODCOMANDA1", VCmd(--cheie));
        PuneCmd(l, "CODCOMANDA", VCmd(0));
        PuneCmd(l, "INDEXLOCAL", VCmd(++nr));
        PuneCmd(l, "CODOBIECT", VCmd(obiect));
        PuneCmd(l, "TIPLINIE", c->Fields(lc::TipLinie)->Value());
        PuneCmd(l, "DEN_ARTICOL", c->Fields(lc::DenObiect)->Value());
        PuneCmd(l, "CODUM", c->Fields(lc::UMSec)->Value());
        PuneCmd(l, "UMSEC", c->Fields(lc::UMSec)->Value());
        PuneCmd(l, "DENUM", c->Fields(lc::DenUM)->Value());
        PuneCmd(l, "PU", Variant(pret));
        PuneCmd(l, "PRETORIG", Variant(pret));
        PuneCmd(l, "CANTCOMANDAT", Variant(deschis));
        PuneCmd(l, "CANTACCEPTAT", Variant(deschis));
        // The value is left unrounded and only the VAT is rounded, to 6 decimals: 3 pieces at 10
        // give 30, and 19% of that gives 5.7.
        const double valoare = deschis * pret;
        const double tvaLinie = QlvRound(valoare * c->Fields(lc::ProcTVA)->AsFloat() / 100, 6);
        PuneCmd(l, "VALOARE", Variant(valoare));
        PuneCmd(l, "PROCTVA", c->Fields(lc::ProcTVA)->Value());
        // the line's VAT where the orders module sums it
        l->Fields(79)->SetAsFloat(tvaLinie);
        PuneCmd(l, "PARITATE", c->Fields(lc::Paritate)->Value());
        PuneCmd(l, "PROCDISC", Variant(disc));
        PuneCmd(l, "CODCENTRU", c->Fields(36)->Value());
        PuneCmd(l, "CODCONTRACT1", c->Fields(lc::CodContract1)->Value());
        PuneCmd(l, "OBS", c->Fields(lc::Obs)->Value());
        // The percentages are added to 100, so a discount is a negative number: -10 gives 0.9, and
        // on a supplier order with AdDim 5 the factor is 0.9 * 1.05 = 0.945. PU itself stays
        // without the discount.
        PuneCmd(l, "COEFDISCMAJ", Variant(furnizor ? (100 + disc) / 100 * (100 + adDim) / 100 : (100 + disc) / 100));
        if (furnizor)
            PuneCmd(l, "ADDIM", Variant(adDim));
        else if (!c->Fields(lc::DataLivr)->IsNull())
            l->FieldByName("DATALIVRARE")->SetAsDateTime(c->Fields(lc::DataLivr)->AsDateTime());
        // A date whose value is 0 counts as no date, just like a null.
        if (!c->Fields(lc::TermenFix)->IsNull() && c->Fields(lc::TermenFix)->AsDateTime().Value() != 0)
            l->FieldByName("TERMEN")->SetAsDateTime(c->Fields(lc::TermenFix)->AsDateTime());
        // the days to the delivery date where there is one, else the contract's payment days
        if (c->Fields(lc::ZileC)->AsLargeInt() != 0)
            PuneCmd(l, "SCADENTA", c->Fields(lc::ZileC)->Value());
        // This comes after the ZileC step so that it overwrites its result. Subtracting the two
        // date values gives days, and rounding absorbs a time of day: a delivery ten days after
        // the order gives 10.
        if (!c->Fields(lc::DataLivr)->IsNull() && c->Fields(lc::DataLivr)->AsDateTime().Value() != 0)
            PuneCmd(l, "SCADENTA",
                    VCmd(int64_t(std::round(c->Fields(lc::DataLivr)->AsDateTime().Value() - FDataFact.Value()))));
        if (c->Fields(lc::TipLinie)->AsString() == "S" && KConst &&
            KConst->SetRecordNart(c->Fields(lc::CodArticol)->AsLargeInt()))
            PuneCmd(l, "GESTLIVRARE", c->Fields(lc::GestAct)->Value());
        l->Post();
        valori += valoare;
        tva += tvaLinie;
        // A supplier order leaves both discount sums at 0, so its header total is value plus VAT;
        // its discount is carried only in the lines' PROCDISC and COEFDISCMAJ.
        if (!furnizor)
        {
            discounturi += valoare * disc / 100;
            tvaDiscounturi += tvaLinie * disc / 100;
        }
    }
    t->DisableControls();
    // The discount sums carry the sign of the percentage, so they are added. A client line of 100
    // with 19% VAT and a discount of -10 gives 100 - 10 + 19 - 1.9 = 107.1.
    t->FieldByName("VALOARE")->SetAsFloat(valori + discounturi + tva + tvaDiscounturi);
    t->EnableControls();
}
