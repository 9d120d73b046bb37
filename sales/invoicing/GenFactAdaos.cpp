// The batch generator's line prices kept in step while a line is edited: the discount value, the markup applied to
// the base price, the margin over the purchase price with its minimum, the price of a margin and the price in the
// secondary unit; and the destination subunit's price category.
#include "sales/invoicing/GenFact.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "crm/NMesajeDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/NArticolDBViews.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "tools/Validatori.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDBTables.h"
#include "pricing/DiscPromoCadou.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Returns 0 alike for a null dataset, a missing field and a null value, so the price formulas can
// run on a half-filled line. Callers therefore can't tell an empty field from a real zero and
// treat 0 as "not set".
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void Editeaza(TDataSet *d)
{
    // An edit or insert already under way is left as it is; only a dataset at rest is switched to
    // edit mode.
    if (d->State() == dsBrowse)
        d->Edit();
}

// A flag of the window set for the duration of a write, cleared on every way out.
struct Steag
{
    bool &f;
    explicit Steag(bool &F) : f(F) { f = true; }
    // The flag goes to false rather than back to its earlier value, so two guards on the same flag
    // must not be nested: the inner one would clear it while the outer write is still running. The
    // destructor also runs when Abort throws.
    ~Steag() { f = false; }
};
} // namespace

// Factor by which a margin price is raised for non-exigible VAT: 1.19 when AreTVANeex is 1 and
// ProcTVA is 19, otherwise exactly 1. CalculAdaos divides by it and CalculPret multiplies by it,
// so both must keep using the same factor to stay inverse to each other.
double TEGenFact::TVAUnitar()
{
    TDataSet *l = ManevraFact.get();
    return l->FieldByName("AreTVANeex")->AsInteger() == 1 ? 1 + Real(l, "ProcTVA") / 100 : 1;
}

void TEGenFact::MesajAdaosMinim(double Lipsa)
{
    const double minim = Real(ManevraFact.get(), "AdaosExceptie");
    qlvdata::ShowMessage(Format("Depasire adaos minim  : %s  (min= %s ) Pierdere %s",
                                {FormatFloat("0.00", Lipsa), ManevraFact->FieldByName("AdaosExceptie")->AsString(),
                                 FormatFloat("0.00", minim - Lipsa)}),
                         String(), qlvdata::TMsgDlgKind::Error);
}

// Derives ProcAdaos from a price. With PretAchiz 100, ProcTVA 19 and AreTVANeex 1, a price of
// 130.90 is 110 net, hence a margin of 10. The write to ProcAdaos comes back through
// DSManFactDataChange, where flgFromCalculAdaos keeps it from recomputing the price it came from.
void TEGenFact::CalculAdaos(double Pret)
{
    TDataSet *l = ManevraFact.get();
    Editeaza(l);
    Steag s(flgFromCalculAdaos);
    const double achiz = Real(l, "PretAchiz");
    // Without a purchase price the percentage would divide by zero, so ProcAdaos keeps its value.
    if (achiz == 0)
        return;
    // the margin of the price net of the non-exigible VAT that the price of a margin adds
    double adaos = QlvRound((Pret / TVAUnitar() - achiz) * 100 / achiz, 2);
    const double minim = Real(l, "AdaosExceptie");
    // The minimum is checked only in modes 1 and 3, and an AdaosExceptie of 0 means the line has
    // no minimum.
    if ((AdaosGenerator == 1 || AdaosGenerator == 3) && minim != 0 && minim > adaos)
    {
        const double lipsa = minim - adaos;
        adaos = minim;
        // Lifts the block that flgFromCalculAdaos puts on the PROCADAOS branch, so that the raised
        // margin is turned back into a price. With a minimum of 15 and a computed margin of 10,
        // mode 3 writes 15 and the price follows it.
        flgDepasirePret = true;
        MesajAdaosMinim(lipsa);
        // Mode 1 refuses the price instead of raising it: Abort leaves before ProcAdaos is
        // written. The flag is cleared by hand first, because no guard object resets it.
        if (AdaosGenerator == 1)
        {
            flgDepasirePret = false;
            Abort();
        }
    }
    l->FieldByName("ProcAdaos")->SetAsFloat(adaos);
    flgDepasirePret = false;
}

// Inverse of CalculAdaos: PretAchiz 100 with a margin of 10 and a VAT factor of 1.19 gives 130.90.
// While Pret is written, flgFromCalculPret stops the PRET branch from computing the margin again,
// which would send the two fields round in a circle.
void TEGenFact::CalculPret(double Adaos)
{
    TDataSet *l = ManevraFact.get();
    Editeaza(l);
    Steag s(flgFromCalculPret);
    l->FieldByName("Pret")->SetAsFloat(QlvRound(Real(l, "PretAchiz") * (Adaos / 100 + 1) * TVAUnitar(), 2));
}

// Spreads the line's value over the quantity in the secondary unit: Cant 10 at Pret 5 with CantUM1
// 2 gives PretUM1 25. A CantUM1 of zero or null leaves PretUM1 untouched, since there is nothing
// to divide by.
void TEGenFact::CheckPretUMS()
{
    TDataSet *l = ManevraFact.get();
    const double cantUM1 = Real(l, "CantUM1");
    if (cantUM1 != 0)
        l->FieldByName("PretUM1")->SetAsFloat(QlvRound(Real(l, "Cant") * Real(l, "Pret") / cantUM1, 2));
}

// Reacts to a changed field by recomputing those that depend on it. The writes made here raise
// further changes that re-enter this method, so the three "from" and "in process" flags decide
// which branch may answer which write. A new dependency between fields has to fit into that scheme
// or it will loop.
void TEGenFact::DSManFactDataChange(TField *Field)
{
    if (!Field)
        return;
    TDataSet *l = ManevraFact.get();
    const String camp = Field->FieldName().toUpper();
    // The value takes the sign of Discount: -10 percent on 20 pieces at 5 gives -10. It isn't
    // rounded here.
    const auto valDiscount = [&]
    { l->FieldByName("ValDiscount")->SetAsFloat(Real(l, "Discount") / 100 * Real(l, "Pret") * Real(l, "Cant")); };
    if (camp == "INDEXLOCAL")
        return;
    if (camp == "CANT" || camp == "DISCOUNT")
        valDiscount();
    else if (camp == "ADDIM")
    {
        // Marks the coming price as derived from PretOrig. Without it the PRET branch would store
        // the marked-up price as the new base, and the markup would be applied again on top of it.
        Steag s(DiscInProcess);
        l->FieldByName("Pret")->SetAsFloat(
            RoundPret(GetUnitar(Real(l, "AdDim")) * Real(l, "PretOrig"), l->FieldByName("Rotunjire")->AsInteger()));
        valDiscount();
    }
    else if (camp == "PRET")
    {
        // A price that CalculPret has just derived from the margin must not be turned back into a
        // margin.
        if (!flgFromCalculPret)
            CalculAdaos(Real(l, "Pret"));
        if (!DiscInProcess)
        {
            // PretOrig has to be stored before AdDim is written, because the ADDIM branch
            // multiplies this base. Writing AdDim with its own value is done only to run that
            // branch, which replaces Pret with the marked-up price.
            l->FieldByName("PretOrig")->SetAsFloat(Real(l, "Pret"));
            // a typed price becomes the base and the line keeps its markup
            if (Real(l, "AdDim") != 0)
                l->FieldByName("AdDim")->SetAsFloat(Real(l, "AdDim"));
        }
        // Both steps come last so that they read the final Pret, after the margin minimum or the
        // markup may have changed it.
        CheckPretUMS();
        valDiscount();
    }
    else if (camp == "PROCADAOS")
    {
        const double minim = Real(l, "AdaosExceptie"), adaos = Real(l, "ProcAdaos");
        // In mode 1 a typed margin below the minimum is reported and raised: 12 against a minimum
        // of 15 becomes 15. The comparison is strict, so the change raised by this correction
        // doesn't trigger it again.
        if (AdaosGenerator == 1 && minim != 0 && adaos < minim)
        {
            MesajAdaosMinim(minim - adaos);
            l->FieldByName("ProcAdaos")->SetAsFloat(minim);
        }
        // A margin computed from a price is rounded to two decimals and would distort that price
        // if converted back: purchase 30000 and price 40000 give 33.33, which returns 39999. The
        // price is recomputed only for a margin set directly or one raised to the minimum.
        // ProcAdaos is read again to pick up a correction made just above.
        if (!flgFromCalculAdaos || flgDepasirePret)
            CalculPret(Real(l, "ProcAdaos"));
    }
}

// Both results are zero when the subunit isn't found or has no price category. The left join still
// returns a row for a subunit without a category, and COALESCE turns its nulls into 0.
void TEGenFact::GetInfoCatPret(int64_t CodSubunit, int64_t &CodCatPret, int64_t &TipPret)
{
    CodCatPret = 0;
    TipPret = 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(S.CODCATPRET, 0), COALESCE(C.TIP, 0) FROM <OWNER>.NSUBUNIT S LEFT JOIN "
                 "<OWNER>.NCATPRET C ON C.CODCATPRET = S.CODCATPRET WHERE S.CODSUBUNIT = " +
                 IntToStr(CodSubunit));
    q.Open();
    if (q.IsEmpty())
        return;
    CodCatPret = q.Fields(0)->AsLargeInt();
    TipPret = q.Fields(1)->AsLargeInt();
}

void TEGenFact::BSubunitComeback()
{
    TDataSet *m = ManevraMaster.get();
    Editeaza(m);
    const int64_t sub = m->FieldByName("Partener")->AsLargeInt();
    // The subunit given by GetSubunitateDoc isn't accepted as destination, so the choice is reset
    // to 0.
    if (sub == GetSubunitateDoc(0, true))
    {
        m->FieldByName("Partener")->SetAsInteger(0);
        return;
    }
    int64_t cat = 0, tip = 0;
    GetInfoCatPret(sub, cat, tip);
    m->FieldByName("CodCatPret")->SetAsLargeInt(cat);
    m->FieldByName("TipPret")->SetAsLargeInt(tip);
}

void TEGenFact::DCCatPretConnect()
{
    // An attached dataset means the setup has been done, so repeated calls change nothing.
    if (DCCatPret->DataSet())
        return;
    TQlvDBModule::AllocModule(NCategPretDB, &TNCategPretDB::Make, Qlv32_MainSQLConnection);
    NCategPretDB->ViewMicCatPret->SetEditClass(FindEditFormClass("TFrmCategPret"));
    DCCatPret->SetDataSet(NCategPretDB->ViewMicCatPret->GetView(0));
    // on the window's own view properties: the shared module outlives the window
    if (TQlvDBDataViewProps *p = DCCatPret->Props())
        p->AfterChoose = [this](TObject *s) { AfterCatPretChoosen(s); };
}

void TEGenFact::AfterCatPretChoosen(TObject *)
{
    TDataSet *m = ManevraMaster.get();
    Editeaza(m);
    m->FieldByName("TipPret")->SetAsLargeInt(int64_t(Real(DCCatPret->DataSet(), "Tip")));
}

// Copies the partner's price category to the document header. A null partner, a missing field or a
// null value gives 0, which clears what an earlier partner left there. The type is called
// TipCatPret on the partner and TipPret on the header.
void TEGenFact::BPartValidate(TDataSet *Partener, bool &)
{
    TDataSet *m = ManevraMaster.get();
    Editeaza(m);
    const auto cod = [Partener](const char *Camp)
    {
        TField *f = Partener ? Partener->FindField(Camp) : nullptr;
        return f && !f->IsNull() ? f->AsLargeInt() : int64_t(0);
    };
    m->FieldByName("CodCatPret")->SetAsLargeInt(cod("CodCatPret"));
    m->FieldByName("TipPret")->SetAsLargeInt(cod("TipCatPret"));
}

void TEGenFact::DCSubunitConnect()
{
    // The subunit list is connected only for document type 23, and only once.
    if (TipDoc != 23 || DCSubunit->DataSet())
        return;
    TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, Qlv32_MainSQLConnection);
    DBSubunit->ViewMic->SetEditClass(FindEditFormClass("TFrmSubunit"));
    TDataSet *v = DBSubunit->ViewMic->GetView(0);
    DCSubunit->SetDataSet(v);
    // The validator works on the same view as the control, so it is created after the view has
    // been obtained.
    ValidareSubunit = std::make_unique<TValidareSubunit>(v);
}

void TEGenFact::BPromoPretClick()
{
    TDataSet *m = ManevraMaster.get();
    // The analysis reads both the partner and the date from the header, so Abort ends the command
    // while either is unset.
    if (!TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza clientul!!", nullptr))
        Abort();
    if (!TestAsDateTime(m->FieldByName("DataDoc"), TDateTime(0), "Introdu data facturarii", nullptr))
        Abort();
    AnalizaPretPromo();
}

void TEGenFact::AnalizaPretPromo()
{
    TDataSet *m = ManevraMaster.get(), *l = ManevraFact.get();
    auto p = std::make_unique<TPretPromo>(l);
    // Clears PreturiPromo on every exit, exceptions included. The guard is declared after the
    // owning pointer and so is destroyed before it, which means PreturiPromo is already null when
    // the object is freed.
    struct Garda
    {
        TPretPromo *&loc;
        ~Garda() { loc = nullptr; }
    } garda{PreturiPromo};
    PreturiPromo = p.get();
    p->DataReferintaDoc = m->FieldByName("DataDoc")->AsDateTime();
    p->CodPart = m->FieldByName("Partener")->AsLargeInt();
    p->CodLocatie = m->FieldByName("CodLocatie")->AsLargeInt();
    p->MonedaDoc = int32_t(m->FieldByName("CodMoneda")->AsLargeInt());
    p->PretCuAmanuntul = m->FieldByName("PretCuAmanunt")->AsInteger() == 1;
    p->ExcludCriteriulZilePlata = true;
    p->ResetDiscount = KConst && KConst->GetConstObj("ResetDiscount", true)->AsInteger() == 1;
    // The engine addresses columns by position, so the indexes are looked up by name on each run
    // instead of being fixed in code.
    const auto poz = [l](const char *Camp) { return int32_t(l->FieldByName(Camp)->Index()); };
    p->fld_CodObiect = poz("CodObiect");
    p->fld_TipLinie = poz("TipLinie");
    p->fld_Paritate = poz("Paritate");
    p->fld_Cant = poz("Cant");
    p->fld_PU = poz("Pret");
    p->fld_PretOrig = poz("PretOrig");
    p->fld_PretPromo = poz("PretPromo");
    p->fld_CodPromo1 = poz("CodPromo1");
    p->CheckPreturiPromo();
}

// ---------------------------------------------------------------------------------------------------------------
// totals and the extra discount

double TEGenFact::GetTotal(double &FaraTVA)
{
    TDataSet *l = ManevraFact.get();
    // A line still being edited is posted first, so that its values are saved before the cursor
    // moves.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    double total = 0;
    FaraTVA = 0;
    // stock decreases, deliveries to subunits and consumption notes carry no VAT
    const bool faraTva = TipDoc == 14 || TipDoc == 23 || TipDoc == 24;
    for (l->First(); !l->Eof(); l->Next())
    {
        const double net = Real(l, "Cant") * Real(l, "Pret");
        const double brut = faraTva ? net : net * (1 + Real(l, "ProcTVA") / 100);
        const double factor = 1 + Real(l, "Discount") / 100;
        FaraTVA += net * factor;
        total += brut * factor;
    }
    return total;
}

void TEGenFact::BTotalClick()
{
    double faraTVA = 0;
    const double total = GetTotal(faraTVA);
    BTotal->SetCaption("Total =" + FormatFloat("#,##0.00", total) + " ... Fara TVA = " +
                       FormatFloat("#,##0.00", faraTVA));
}

void TEGenFact::BSuplimDiscClick()
{
    double v = 0;
    // The CereProcent hook, when set, replaces the input dialog. A refused input or a zero percent
    // leaves the lines unchanged.
    const bool dat = CereProcent ? CereProcent(v)
                                 : InputFloatValue("Suplimentare discount", "Introdu procent", v, 0, 100);
    if (!dat || v == 0)
        return;
    TDataSet *l = ManevraFact.get();
    for (l->First(); !l->Eof(); l->Next())
    {
        l->Edit();
        // The extra percentage is added to the existing one, not compounded, and the result is
        // negative whatever the signs of the two: -5 with 10 more gives -15.
        l->FieldByName("Discount")->SetAsFloat(-(std::fabs(Real(l, "Discount")) + std::fabs(v)));
        l->Post();
    }
}

void TEGenFact::PunePeZeroDiscounturi()
{
    TDataSet *l = ManevraFact.get();
    for (l->Last(); !l->Bof(); l->Prior())
    {
        TField *liki = l->FieldByName("LikiStoc");
        // Lines flagged LikiStoc keep their discount; a null flag counts as not set.
        if (!liki->IsNull() && liki->AsBoolean())
            continue;
        l->Edit();
        l->FieldByName("Discount")->SetAsFloat(0);
        l->Post();
    }
}

void TEGenFact::BDiscountClick()
{
    TDataSet *m = ManevraMaster.get();
    if (!TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza clientul!!", nullptr))
        Abort();
    if (!TestAsDateTime(m->FieldByName("DataDoc"), TDateTime(0), "Introdu data facturarii", nullptr))
        Abort();
    // Old discounts are cleared before the engine runs, so those lines start from zero rather than
    // from the result of an earlier run.
    PunePeZeroDiscounturi();
    TDataSet *l = ManevraFact.get();
    // Passes the field changes reported by the engine to DSManFactDataChange, so the dependent
    // values can follow the discounts it writes.
    TDiscountIesObj o(DSManFact, [this](TObject *, TField *f) { DSManFactDataChange(f); });
    const auto poz = [l](const char *Camp) { return int32_t(l->FieldByName(Camp)->Index()); };
    // the engine's columns of the lines
    o.fld_CodLinie = poz("IndexLocal");
    o.fld_Obiect = poz("CodObiect");
    o.fld_Cont = poz("CodObiect");
    o.fld_DenDiscount = poz("DenObiect");
    o.fld_PU = poz("Pret");
    o.fld_Cant = poz("Cant");
    o.fld_ProcTVA = poz("ProcTVA");
    o.fld_ProcDisc = poz("Discount");
    o.fld_Paritate = poz("Paritate");
    o.fld_LikiStoc = poz("LikiStoc");
    o.FCodPart = m->FieldByName("Partener")->AsLargeInt();
    o.FDataReferintaDoc = m->FieldByName("DataDoc")->AsDateTime();
    o.DelegatPropriu = EsteDelegatPropriu(m->FieldByName("Delegat")->AsLargeInt());
    o.FCodLocatie = m->FieldByName("CodLocatie")->AsLargeInt();
    o.SkipTestAnalizaLinii = true;
    o.FilterManDataSets();
    o.CalculDiscounturiAutomate(discColoana, false);
}

// ---------------------------------------------------------------------------------------------------------------
// a service line

void TEGenFact::DCServiciiConnect()
{
    if (DCServicii->DataSet())
        return;
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    ArticoleDB->ViewMicServicii->SetEditClass(FindEditFormClass("TFrmArticol"));
    // Registers the window as the latest user of the shared services view. The dataset check above
    // keeps it from being registered twice, and RedaServicii takes it out again.
    CuServicii().push_back(this);
    AlegeServiciiAici();
    DCServicii->SetDataSet(ArticoleDB->ViewMicServicii->GetView(0));
}

// Windows using the shared services view, in the order they connected; the last one holds its
// OnChoose handler. The pointers are not owned, so each window must leave the list before it is
// destroyed.
std::vector<TEGenFact *> &TEGenFact::CuServicii()
{
    static std::vector<TEGenFact *> ferestre;
    return ferestre;
}

void TEGenFact::AlegeServiciiAici()
{
    ArticoleDB->ViewMicServicii->OnChoose = [this](QChar &k, TDataSet *d, bool &poate)
    { OnServiciuSelectat(k, d, poate, true); };
}

// Must run before the window goes away, because the handler captures its pointer. If A connected
// before B, closing A leaves B's handler in place, while closing B hands the choice back to A.
void TEGenFact::RedaServicii()
{
    auto &l = CuServicii();
    const bool aveaAlegerea = !l.empty() && l.back() == this;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (!aveaAlegerea || !ArticoleDB)
        return;
    // the view is shared: the choice goes back to the window that took it before, or to none
    if (l.empty())
        ArticoleDB->ViewMicServicii->OnChoose = nullptr;
    else
        l.back()->AlegeServiciiAici();
}

// Appends an invoice line filled from the chosen service. With DinCautare true it also asks for
// quantity and price and applies the taxes; Mutadiscountliniepeserviciu1Click passes false because
// it sets both values itself.
void TEGenFact::OnServiciuSelectat(QChar &, TDataSet *DataSet, bool &CanChoose, bool DinCautare)
{
    CanChoose = true;
    TDataSet *l = ManevraFact.get(), *s = DataSet;
    l->Append();
    const int64_t obiect = s->FieldByName("CodObiect")->AsLargeInt();
    l->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    if (KConst && KConst->SetRecordNartObj(obiect))
        if (TField *r = KConst->GetNArtObj()->FindField("RotValuta"))
            l->FieldByName("Rotunjire")->SetAsInteger(r->AsInteger());
    const String den = s->FieldByName("DenObiect")->AsString();
    const auto sir = [s](const char *c)
    {
        TField *f = s->FindField(c);
        return f ? f->AsString() : String();
    };
    l->FieldByName("DenObiect")
        ->SetAsString(TipPrefixDenObiect == 2   ? sir("CodExtern") + ";" + den
                      : TipPrefixDenObiect == 3 ? sir("CodIntern") + ";" + den
                                                : den);
    // A column missing from the source is skipped, as the row may come from the search view or
    // from a separate query.
    const auto copiaza = [s, l](const char *Din, const char *In)
    {
        TField *f = s->FindField(Din);
        if (f)
            l->FieldByName(In)->SetValue(f->Value());
    };
    copiaza("TipArticol", "TipArticol");
    {
        int64_t um = 0;
        String denUm;
        GetInfoUMImplicita(s->FindField("UM") ? s->FieldByName("UM")->AsLargeInt() : 0, um, denUm);
        l->FieldByName("UMSec")->SetAsLargeInt(um);
        l->FieldByName("DenUM")->SetAsString(denUm);
    }
    copiaza("CodTVA", "CodTVA");
    copiaza("ProcTVA", "ProcTVA");
    l->FieldByName("Paritate")->SetAsFloat(1);
    copiaza("ContServiciu", "ContServ");
    for (const char *c : {"CodAccize", "CodTaxa1", "CodTaxa2"})
        copiaza(c, c);
    copiaza("PUMaxLuna", "PMaximal");
    if (DiscPart != 0)
        l->Fields(ColDiscPart)->SetAsFloat(DiscPart);
    l->FieldByName("Zile")->SetAsInteger(AnalizaTermenPlata(
        KConstZilePlata, int32_t(HI("ScadentaV")),
        s->FindField("TermenPlata") ? int32_t(s->FieldByName("TermenPlata")->AsInteger()) : 0, TipTermenPlata));
    if (DinCautare)
    {
        if (QlvDataPanelFrm)
            QlvDataPanelFrm->ClearInfo();
        if (CereCantitatePret)
            CereCantitatePret();
        else
        {
            TQlvDataPanelFrm::Execute(this, DSManFact, "Cant", "Cantitate|" + l->FieldByName("DenUM")->AsString(),
                                      nullptr, 100, 100, "GenFacturi", nullptr, false, false, false, String(), nullptr,
                                      false);
            TQlvDataPanelFrm::Execute(this, DSManFact, "Pret", "Pret|", nullptr, 100, 100, "GenFacturi", nullptr,
                                      false, false, false, String(), nullptr, false);
        }
        // The quantity and price prompts may have posted the line, so it is reopened before
        // CheckTaxeAccize works on it.
        if (l->State() == dsBrowse)
            l->Edit();
        CheckTaxeAccize();
    }
    // The line may or may not still be open at this point, and Post is valid only in edit or
    // insert mode.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
}

// ---------------------------------------------------------------------------------------------------------------
// side commands

bool TEGenFact::ConditieClasa(int64_t CodClasa)
{
    const String lista = KConst ? Trim(KConst->GetConstObj("ClaseArtDiscGenFact", true)->AsString()) : String();
    if (lista.isEmpty())
        return true;
    for (const String &c : platform::SplitString(lista, ","))
        if (Trim(c) == IntToStr(CodClasa))
            return true;
    return false;
}

// Collects the discount values of the lines in the accepted classes and puts their sum on one
// service line. Discounts of -10 and -5 become a line with quantity 1 and price -15, which leaves
// the value before VAT unchanged.
void TEGenFact::Mutadiscountliniepeserviciu1Click()
{
    TDataSet *l = ManevraFact.get();
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    double total = 0;
    TMemTable c(nullptr);
    // The lines are walked and changed through a second cursor over the same data, so the position
    // of the main one isn't disturbed.
    c.CloneCursor(*ManevraFact);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (!ConditieClasa(GetClasaOfObj(int32_t(c.FieldByName("CodObiect")->AsLargeInt()))))
            continue;
        total += Real(&c, "ValDiscount");
        c.Edit();
        c.FieldByName("Discount")->SetAsFloat(0);
        // Zeroed explicitly together with Discount, so that the line doesn't keep a value already
        // moved to the service line.
        c.FieldByName("ValDiscount")->SetAsFloat(0);
        c.Post();
    }
    if (total == 0)
        return;
    const int64_t serviciu = KConst ? KConst->GetConstObj("ArtDiscGenFact", true)->AsInteger() : 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM " + V_SERVICII() + " x WHERE x.CODOBIECT = " + IntToStr(serviciu));
    q.Open();
    if (q.IsEmpty())
        return;
    QChar k(13);
    bool poate = false;
    OnServiciuSelectat(k, &q, poate, false);
    // OnServiciuSelectat has posted the new line and left the cursor on it, so it is reopened to
    // receive the quantity and price.
    l->Edit();
    l->FieldByName("Cant")->SetAsFloat(1);
    l->FieldByName("Pret")->SetAsFloat(total);
    l->Post();
}

// Builds one text from the article's packagings, such as "* BOX= 12 PCS ," for a box of twelve
// pieces. The separator also follows the last entry, and an article without packagings gives an
// empty string.
String TEGenFact::GetModuriAmbalare(int64_t CodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT  UM1.DEN_UM1, UM1.PARITATE, UM.DEN_UM FROM <OWNER>.NARTAMB AMB,  <OWNER>.NUM1 UM1, "
                 "<OWNER>.NUM UM WHERE UM1.CODUM1 = AMB.UMSEC AND UM.CODUM = UM1.CODUM AND CODOBIECT = " +
                 IntToStr(CodObiect));
    q.Open();
    String s;
    for (q.First(); !q.Eof(); q.Next())
        s += "* " + q.Fields(0)->AsString() + "= " + FormatFloat("0.###", q.Fields(1)->AsFloat()) + " " +
             q.Fields(2)->AsString() + " ,";
    return s;
}

void TEGenFact::Mesagerie1Click() { TrimiteMesaj(String(), false); }

void TEGenFact::Mesajeoffline1Click() { TrimiteMesaj(String(), true); }

void TEGenFact::btnPacheteClick()
{
    // The order of the tests matters: the dataset must exist and be open before it is asked
    // whether it is empty.
    if (!FactEmise || !FactEmise->Active() || FactEmise->IsEmpty())
    {
        qlvdata::ShowMessage("Nu aveti generate documente !", String(), qlvdata::TMsgDlgKind::Information);
        return;
    }
    TrimiteMesaj("A fost pregatit un nou colet !", false);
}

void TEGenFact::TrimiteMesaj(const String &Text, bool OffLine)
{
    // The MesajNou hook, when set, takes over both kinds of message. Without it an offline message
    // goes through AddMesajOracle on the auxiliary connection, and the other kind opens the modal
    // message window.
    if (MesajNou)
        MesajNou(Text, OffLine);
    else if (OffLine)
        AddMesajOracle(Qlv32_AuxSQLConnection, false, Text, String());
    else
        MessageFrm.MesajModal(Text);
}
