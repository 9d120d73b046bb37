// Discounts, promotional prices, gift articles and taxes of all an order's lines at once: the automatic discounts of
// the discount engine, the partner's discount into a percentage column, a value discount spread as one percent over
// every line, the promotions that grant a price or a gift, and the billed tax lines.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscPromoCadou.h"
#include "pricing/DiscUnit.h"
#include "pricing/NTaxeDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <memory>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Informare;
using comandfrm::Real;

using comandfrm::Poz;
using comandfrm::TFaraGrila;

// Connects the discount, promotion and tax commands to their handlers, which rework the lines from
// Linii() and read or write header fields through Antet(). A pass of promotional prices sets
// PromotiiAplicate, and when DiscDupaPromo is on the automatic discounts refuse to start until
// that has happened. The partner's discount and the value discount skip the engine and write a
// percentage straight into the lines, posting each one. Gifts run with flgFromImport raised and
// call back into the form for line selection, deletion and price. PromotiiInainteDeSalvare calls
// the same click handlers, prices first and gifts second.
void TFrmComenzi::LeagaDiscounturi()
{
    BDiscount->OnClick = [this](TObject *s) { BDiscountClick(s); };
    BDiscPart->OnClick = [this](TObject *s) { BDiscPartClick(s); };
    BValDisc->OnClick = [this](TObject *s) { BvalDiscClick(s); };
    BPretPromo->OnClick = [this](TObject *s) { BPretPromoClick(s); };
    BCadou->OnClick = [this](TObject *s) { BCadouClick(s); };
    if (TMenuItem *i = Meniu("Facturare taxe"))
        i->OnClick = [this](TObject *s) { BTaxeClick(s); };
    ValoareDiscountValoric = [](double Maxim, double &Valoare)
    { return InputFloatValue("Valoare totala discount", "Introdu valoare discount", Valoare, 0, Maxim); };
}

// ---- automatic discounts

void TFrmComenzi::BDiscountClick(TObject *)
{
    TComandDB *m = Modul();
    // 1
    if (DiscDupaPromo && !PromotiiAplicate)
    {
        Informare("Trebuie sa aplici mai intai promotiile");
        return;
    }
    // 2
    if (m->DoarInchidere() || !DiscObj)
        return;
    // 3
    TDataSet *l = Linii();
    // A cloned cursor reads posted records, so the line still being edited must be posted before
    // the totals below are taken from the clones.
    intrarifrm::Post(l);
    auto GetMaxZilePlata = [l]
    {
        int64_t z = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        // The maximum starts at 0, so lines without a term, or with a negative one, count as 0
        // days. The clone does the walking, which leaves the current row of the lines alone.
        for (c.First(); !c.Eof(); c.Next())
            z = std::max(z, Cod(&c, "Scadenta"));
        return int32_t(z);
    };
    auto ValoareFaraTVA = [l]
    {
        double v = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        // VAT is taken out line by line, since rates may differ: 119 at 19 percent gives 119 /
        // 1.19 = 100, and a rate of 0 divides by 1.
        for (c.First(); !c.Eof(); c.Next())
            v += Real(&c, "Valoare") / (Real(&c, "ProcTVA") / 100 + 1);
        return v;
    };
    DiscObj->DePeComanda = true;
    // The key held by the partner control wins over the header field, which is used only when the
    // control has none.
    DiscObj->FCodPart = BPart->KeyValue() ? BPart->KeyValue() : HI("Partener");
    // With PretAmanunt set the engine gets the net sum of the lines; otherwise it gets the header
    // value unchanged.
    DiscObj->FValoareFacturata = HI("PretAmanunt") == 1 ? ValoareFaraTVA() : Real(Antet(), "Valoare");
    DiscObj->FDistantaClient = GetDistantaSediu(HI("CodLocatie"));
    DiscObj->FCodLocatie = HI("CodLocatie");
    DiscObj->FDataReferintaDoc = H("DataDoc")->AsDateTime();
    // Payment on the spot sends 0 days. Any other order sends its longest line term, and when that
    // is 0 it becomes 9999, so an order without terms is not taken for one paid on the spot.
    int32_t zile = HI("PLATAPELOC") == 1 ? 0 : GetMaxZilePlata();
    if (HI("PLATAPELOC") != 1 && zile == 0)
        zile = 9999;
    DiscObj->FZilePlata = zile;
    DiscObj->DelegatPropriu = HI("FARATRANSPORT") == 1;
    // 4
    const int64_t tip = Constanta("TipDiscAutomat");
    // Values 0, 1 and 3 of the constant put the result in the discount column; any other value
    // puts it in AdDim.
    DiscObj->ColoanaDisc = tip != 0 && tip != 1 && tip != 3 ? colAdDim : colDiscount;
    // 5
    TFaraGrila fara(LArtDoc);
    DiscObj->CalculDiscounturiAutomate(discColoana, false);
}

// ---- the partner's discount

void TFrmComenzi::BDiscPartClick(TObject *)
{
    TDataSet *l = Linii();
    const int64_t part = HI("Partener");
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Year and month are compared as one number, year * 12 + month, so December 2023 (24288) comes
    // directly before January 2024 (24289). A partner without COLDISCOUNT gets column 2.
    auto q = qlvtools::OpenSql(
        "SELECT (SELECT N1.DISCOUNT FROM <OWNER>.NPART1 N1 WHERE N1.CODPART = P.CODPART AND N1.ANSTART * 12 + "
        "N1.LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NPART1 X WHERE X.CODPART = P.CODPART) "
        "AND N1.ANSTART * 12 + N1.LUNASTART <= " +
            IntToStr(int64_t(lucru.An) * 12 + lucru.Luna) +
            " LIMIT 1) AS DISCLUNA, P.DISCOUNT, COALESCE(P.COLDISCOUNT, 2) AS COLDISCOUNT FROM <OWNER>.NPART P WHERE "
            "P.CODPART = " +
            IntToStr(part),
        Qlv32_MainSQLConnection);
    if (q->Eof())
        return;
    const double luna = q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
    // A monthly discount that is missing or 0 gives way to the one on the partner's own record.
    const double disc = luna != 0 ? luna : q->Fields(1)->AsFloat();
    const int64_t col = q->Fields(2)->AsLargeInt();
    // The header keeps the discount and its column even when the lines are left untouched, because
    // the column is unknown or there are no lines.
    comandfrm::Pune(Antet(), "DiscountPart", Variant(disc));
    comandfrm::Pune(Antet(), "ColDiscPart", Variant(static_cast<long long>(col)));
    const char *camp = col == 1 ? "AdDim" : col == 2 ? "ProcDisc" : nullptr;
    if (!camp || l->IsEmpty())
        return;
    // The walk goes from the last line up, and the RecNo test ends it on the first line without
    // another Prior.
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tip = l->FieldByName("TipLinie")->AsString();
        double promo = 0;
        // Only lines of type "=" or "S" get the percentage, and articles under promotion keep what
        // they have.
        if ((tip == "=" || tip == "S") && !ArticolPromotional(Cod(l, "CodObiect"), promo))
        {
            comandfrm::Pune(l, camp, Variant(disc));
            intrarifrm::Post(l);
        }
        if (l->RecNo() <= 1)
            break;
    }
}

// ---- a value discount

void TFrmComenzi::BvalDiscClick(TObject *)
{
    // The ceiling adds back the discount already recorded, whatever its sign: a value of 900 with
    // ValDiscount -100 allows up to 1000.
    const double maxim = Real(Antet(), "Valoare") + std::fabs(Real(Antet(), "ValDiscount"));
    if (maxim == 0)
    {
        Informare("Nu poti da discount valoric  la o comanda cu valoare zero");
        return;
    }
    double valoare = 0;
    // Nothing is spread when the question is cancelled or no callback is set.
    if (ValoareDiscountValoric && ValoareDiscountValoric(maxim, valoare))
        DistribuieDiscountValoric(valoare);
}

// Turns an amount into one percentage and writes it on every line, in two passes: the first clears
// ProcDisc everywhere, the second sets the new percentage. Any ProcDisc a line had before is lost.
void TFrmComenzi::DistribuieDiscountValoric(double val)
{
    TDataSet *l = Linii();
    if (l->IsEmpty())
        return;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        comandfrm::Pune(l, "ProcDisc", Variant(0.0));
        intrarifrm::Post(l);
        if (l->RecNo() <= 1)
            break;
    }
    // Read only after the clearing pass, so that the base is the order value with the lines at 0
    // percent, not one already reduced by the old percentage.
    const double total = Real(Antet(), "Valoare");
    const double proc = total == 0 ? 0 : val / total;
    for (l->First(); !l->Eof(); l->Next())
    {
        // Discounts are stored as negative percentages, whatever the sign of the amount: 50 out of
        // 1000 gives 0.05, so each line gets -5. A total of 0 gives 0 percent instead of a
        // division by zero.
        comandfrm::Pune(l, "ProcDisc", Variant(-std::fabs(proc) * 100));
        intrarifrm::Post(l);
    }
}

// ---- promotional prices and gifts

bool TFrmComenzi::PromotiiPosibile()
{
    if (Linii()->IsEmpty())
    {
        Eroare("Nu ai nici un articol pe document !!");
        return false;
    }
    // The partner is tested only once the date has passed, so the user deals with one problem at a
    // time.
    return TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData) &&
           TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart);
}

void TFrmComenzi::TestAcordarePretPromo(TDataSet *DataSet, bool &CanSelect)
{
    // A line is refused only when PretPromoFaraCmd is on and its NrDocLink contains "Cc". A
    // dataset without that field refuses nothing.
    CanSelect = !(PretPromoFaraCmd && DataSet->FindField("NrDocLink") &&
                  Pos("Cc", DataSet->FieldByName("NrDocLink")->AsString()) > 0);
}

void TFrmComenzi::BPretPromoClick(TObject *)
{
    if (!PromotiiPosibile())
        return;
    TDataSet *l = Linii();
    // The destructor raises PromotiiAplicate on every way out from here, exceptions included, and
    // that unlocks BDiscountClick even when no line received a price.
    struct Aplicate
    {
        bool &F;
        ~Aplicate() { F = true; }
    } aplicate{PromotiiAplicate};
    auto p = std::make_unique<TPretPromo>(l);
    p->CondSuplimPretPromo = [this](TDataSet *d, bool &c) { TestAcordarePretPromo(d, c); };
    TDateTime data = H("DataDoc")->AsDateTime();
    l->First();
    // Prices are looked up at the document date, or at the delivery term when the partner is
    // priced by delivery. The term comes from the first line alone, hence the First() above.
    if (TField *t = l->FindField("Termen"); t && !t->IsNull() && t->AsFloat() != 0 && PretLaDataLivrarii(HI("Partener")))
        data = t->AsDateTime();
    p->DataReferintaDoc = data;
    p->CodPart = HI("Partener");
    p->CodLocatie = HI("CodLocatie");
    p->MonedaDoc = int32_t(HI("Moneda"));
    p->TipDoc = TipDoc();
    p->ExcludCriteriulZilePlata = true;
    p->ResetDiscount = Constanta("ResetDiscount") == 1;
    p->PretCuAmanuntul = HI("PretAmanunt") == 1;
    // These positions must come from the same line table the object was built on.
    p->fld_CodObiect = Poz(l, "CodObiect");
    p->fld_TipLinie = Poz(l, "TipLinie");
    p->fld_Paritate = Poz(l, "Paritate");
    p->fld_Cant = Poz(l, "CantAcceptat");
    p->fld_PU = Poz(l, "PU");
    p->fld_PretOrig = Poz(l, "PretOrig");
    p->fld_PretPromo = Poz(l, "PretPromo");
    p->fld_CodPromo1 = Poz(l, "CodPromo1");
    p->CheckPreturiPromo();
    // Reached only if the check ends without an exception, unlike the PromotiiAplicate flag.
    comandfrm::Pune(Antet(), "PretPromoAplicat", Variant(1));
}

void TFrmComenzi::BCadouClick(TObject *)
{
    if (!PromotiiPosibile())
        return;
    TComandDB *m = Modul();
    TDataSet *l = Linii(), *l1 = m->Livr1;
    auto c = std::make_unique<TArticoleCadou>(l, l1, TipDoc());
    c->DataReferintaDoc = H("DataDoc")->AsDateTime();
    c->CodPart = HI("Partener");
    c->CodLocatie = HI("CodLocatie");
    c->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // The flag is raised and lowered by the process itself; the Final guard below lowers it again
    // if the process is cut short by an exception.
    c->FBeforeStartProcess = [this] { flgFromImport = true; };
    c->FAfterProcessEnded = [this] { flgFromImport = false; };
    c->FOnLineDeleted = [this] { OnLineCadouDeleted(); };
    c->FPretCadouZero = int32_t(Constanta("PretCadouZero"));
    // Only settings 2 and 3 price the gift through the form: 3 gives the fixed 0.01 and 2 looks up
    // the selling price.
    if (c->FPretCadouZero == 2 || c->FPretCadouZero == 3)
        c->FOnGetPretArtCadou = [this] { GetPretArtCadou(); };
    c->fld_CodObiect = Poz(l, "CodObiect");
    c->fld_TipLinie = Poz(l, "TipLinie");
    c->fld_ProcTVA = Poz(l, "ProcTVA");
    c->fld_UmSec = Poz(l, "UMSec");
    c->fld_DenUM = Poz(l, "DenUM");
    c->fld_Paritate = Poz(l, "Paritate");
    c->fld_Cant = Poz(l, "CantAcceptat");
    c->fld_PU = Poz(l, "PU");
    c->fld_PretOrig = Poz(l, "PretOrig");
    c->fld_Cadou = Poz(l, "Cadou");
    c->fld_CodCadou = Poz(l, "CodCadou");
    c->fld_CodLinie = Poz(l, "CodComanda1");
    c->fld_DenObiect = Poz(l, "Den_Articol");
    c->fld_CadouLink = Poz(l, "CadouLink");
    // The fldLivr1_ positions belong to the delivery table l1, not to the lines.
    c->fldLivr1_CodIes1 = Poz(l1, "CodIes1");
    c->fldLivr1_TG = Poz(l1, "TG");
    c->fldLivr1_Cant = Poz(l1, "Cant");
    c->fldLivr1_Paritate = Poz(l1, "Paritate");
    c->fldLivr1_Serie = Poz(l1, "Serie");
    struct Final
    {
        bool &F;
        ~Final() { F = false; }
    } final{flgFromImport};
    c->CheckPromotiiCadou();
}

void TFrmComenzi::OnLineCadouDeleted()
{
    TDataSet *l = Linii();
    // The stock details are cleared first because they are found by the CodComanda1 of the current
    // line, which is gone after the delete.
    if (RezervareStoc && RezervareStoc->KNIRLIVR && RezervareStoc->TNIRLIVR)
        RezervareStoc->CurataDetaliiKNIRLIVR(Cod(l, "CodComanda1"), false);
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
}

void TFrmComenzi::GetPretArtCadou()
{
    TDataSet *l = Linii();
    if (Constanta("PretCadouZero") == 3)
    {
        comandfrm::Pune(l, "PretOrig", Variant(0.01));
        comandfrm::Pune(l, "PU", Variant(0.01));
        intrarifrm::Post(l);
        return;
    }
    if (!PretObj)
        return;
    PretObj->Moneda = HI("Moneda");
    PretObj->CodObiect = Cod(l, "CodObiect");
    bool manual = false;
    PretObj->CatPret = PretObj->GetCatPretVanzare(manual);
    // A manual price category, or none, leaves the gift's price as it is.
    if (manual || PretObj->CatPret == 0)
        return;
    comandfrm::Pune(l, "PU", Variant(PretObj->GetPretVanzare(TipDoc())));
    intrarifrm::Post(l);
}

// ---- before a save

void TFrmComenzi::PromotiiInainteDeSalvare()
{
    // Only documents of type 18 that are not production dispositions go through the promotions
    // before a save.
    if (TipDoc() != 18 || Modul()->DispozitieProductie())
        return;
    if (Constanta("AtentiePretPromo") == 3)
    {
        TFaraGrila fara(LArtDoc);
        BPretPromoClick(BPretPromo);
    }
    // Value 1 starts the gift analysis without a question, value 3 asks first with No as the
    // default answer, and other values skip it.
    const int64_t cadou = Constanta("CadouAutomatCMD");
    if ((cadou == 1 || cadou == 3) &&
        (cadou != 3 || MultiLangMsgDlg("``Lansez analiza articole cadou ?", String(), mtConfirmation, taCenter,
                                       {mbYes, mbNo}, mbNo, 0) == mrYes))
        BCadouClick(BCadou);
}

// ---- taxes

void TFrmComenzi::BTaxeClick(TObject *Sender)
{
    // The menu item is remembered before the edit test, so it is kept even when the document is
    // not being edited.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        UltimaComandaRulata = i;
    if (!InEditare())
        return;
    AdaugaTaxeAccize(BCodFiscal->Text(), 2, Real(Antet(), "Curs"), Linii(), DocArtObj, 0);
    // Prices are recalculated after the tax lines are in, and only with retail prices ticked and
    // at least one line present.
    if (PretCuAmanuntul && PretCuAmanuntul->Checked() && !Linii()->IsEmpty())
        RecalculeazaPret(2);
}
