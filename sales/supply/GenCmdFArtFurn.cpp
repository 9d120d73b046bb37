// A supplier line kept consistent with its need line while it is edited: price limits and the price carried to the
// need line, the need line's final quantity and supplier, the second-unit quantities, the delivery window; the "-"
// of the supplier grid; and the allotments of a supplier line's quantity to the need of the order rows.
#include "sales/supply/GenCmdF.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Messages.h"
#include "platform/rtl/Exceptions.h"

using gencmdf::Cod;
using gencmdf::Editeaza;
using gencmdf::Nr;

namespace
{
// Raises a flag for the length of a scope, also when an exception leaves it. The destructor writes
// false and not the earlier value, so a guard nested on the same flag ends the outer one too.
struct Steag
{
    bool &b;
    explicit Steag(bool &x) : b(x) { b = true; }
    ~Steag() { b = false; }
};

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

// Camp names the price to carry and CampUM1 its twin per second unit, so one routine serves both
// kinds of price. Both skip flags stay up until the two lines are posted.
void TGenComFurn::PretPeLinieNecesar(const char *Camp, const char *CampUM1)
{
    TDataSet *f = TFurn.get();
    TDataSet *a = TArt.get();
    Steag p(ksSkipPRETChange), r(ksSkipRecordChange);
    const bool principala = esteUMPrincipala(Cod(a, "UM"));
    Editeaza(a);
    // The need line can carry a price only while there is one supplier line; with several no
    // single price holds, so Pret is emptied.
    if (FurnRecordCount() == 1)
    {
        if (principala)
            a->FieldByName("PretUMP")->SetAsFloat(Nr(f, Camp));
        a->FieldByName("Pret")->SetAsFloat(Nr(f, Camp));
    }
    else
    {
        if (principala)
            a->FieldByName("PretUMP")->SetAsFloat(0);
        a->FieldByName("Pret")->Clear();
    }
    // Keeps the line's value equal in both units: Cant 10 at 3 with CantUM1 4 gives 30 / 4 = 7.5.
    // A CantUM1 of 0 would divide by nought, so the old twin price then stays.
    if (Nr(f, "CantUM1") != 0)
    {
        Editeaza(f);
        f->FieldByName(CampUM1)->SetAsFloat(QlvRound(Nr(f, "Cant") * Nr(f, Camp) / Nr(f, "CantUM1"), 7));
    }
    Posteaza(f);
    Posteaza(a);
}

void TGenComFurn::DSFurnDataChange(TField *Field)
{
    TDataSet *f = TFurn.get();
    // a line being filled by code (the grid appends none) is complete only when it is posted
    if (!Field || ksSkipDataChange || f->State() == dsInsert)
        return;
    TDataSet *a = TArt.get();
    const String camp = Field->FieldName().toUpper();
    // An Exception in a branch skips the rest of that branch and ends in the trace below; the
    // guards still drop their flags on the way out.
    try
    {
        if (camp == "PRET")
        {
            Posteaza(f);
            // A PretL of 0 or less sets no limit. With PretL 10 a typed 12 is cut to 10 and
            // posted.
            if (Nr(f, "PretL") > 0 && Nr(f, "Pret") > Nr(f, "PretL"))
            {
                f->Edit();
                f->FieldByName("Pret")->SetAsFloat(Nr(f, "PretL"));
                f->Post();
                return;
            }
            if (esteUMPrincipala(Cod(a, "UM")))
            {
                Steag d(ksSkipDataChange);
                f->Edit();
                f->FieldByName("PretUMP")->SetAsFloat(Nr(f, "Pret"));
                f->Post();
            }
            if (PretSperatChecked && !ksSkipPRETChange)
                PretPeLinieNecesar("Pret", "PretUM1");
        }
        else if (camp == "CANT" || camp == "D1" || camp == "D2" || camp == "D3")
        {
            Steag d(ksSkipDataChange), r(ksSkipRecordChange);
            Posteaza(f);
            if (camp == "CANT")
            {
                SetRestArt();
                a->Post();
                // Going over the need is reported, not undone: at Necesar 10 a CantFinal of 12
                // shows the message and stays as posted.
                if (GenCmdFCantLimitat && Nr(a, "CantFinal") > Nr(a, "Necesar"))
                    ArataMesaj("Necesar depasit !``", mtError);
            }
            if (UMSpecObj)
            {
                f->Edit();
                UMSpecObj->CalcPreluatUM1(Cod(f, "UMSec"), Cod(f, "UM1"));
                Posteaza(f);
            }
        }
        else if (camp == "CANTUM1")
        {
            Steag d(ksSkipDataChange), r(ksSkipRecordChange);
            Posteaza(f);
            // The typed figure is the second-unit quantity, so the order is the reverse of the
            // CANT branch: the conversion is run and posted first, and SetRestArt comes after it.
            if (UMSpecObj)
            {
                f->Edit();
                UMSpecObj->CalcPreluatUM(Cod(f, "UMSec"), Cod(f, "UM1"));
                Posteaza(f);
            }
            SetRestArt();
            a->Post();
        }
        else if (camp == "TERMEN")
            CheckTermen();
        else if (camp == "DFURN")
        {
            Posteaza(f);
            Steag r(ksSkipRecordChange);
            Editeaza(a);
            const bool una = FurnRecordCount() == 1;
            a->FieldByName("Furn")->SetAsLargeInt(una ? Cod(f, "Furn") : 0);
            a->FieldByName("DFurn")->SetAsString(una ? f->FieldByName("DFurn")->AsString() : String());
            a->Post();
        }
        else if (camp == "PRETSPERAT")
        {
            if (Nr(f, "PretSperatL") > 0 && Nr(f, "PretSperat") > Nr(f, "PretSperatL"))
            {
                f->Edit();
                f->FieldByName("PretSperat")->SetAsFloat(Nr(f, "PretSperatL"));
                f->Post();
                return;
            }
            if (!PretSperatChecked && !ksSkipPRETChange)
            {
                Posteaza(f);
                PretPeLinieNecesar("PretSperat", "PretSperatUM1");
            }
        }
        else if (camp == "TIPPRET")
        {
            PretSperatChecked = Field->AsInteger() == 1;
            if (!ksSkipPRETChange)
            {
                TField *x = f->FieldByName(PretSperatChecked ? "PretSperat" : "Pret");
                Editeaza(f);
                x->SetAsFloat(x->AsFloat());
            }
        }
    }
    catch (const Exception &)
    {
        // an edit the tables refuse leaves the lines as they were; the user goes on editing
        qlvdata::TraceIgnoredError("GenCmdF: a supplier line's field " + camp);
    }
}

void TGenComFurn::CheckTermen()
{
    // The product is 0 when either end of the window is unset, and then no date is checked.
    if (double(TermenI) * double(TermenF) == 0)
        return;
    TDataSet *f = TFurn.get();
    if (f->FieldByName("Termen")->AsDateTime() > TermenF)
    {
        ArataMesaj("Termen invalid !``", mtError);
        Editeaza(f);
        f->FieldByName("Termen")->SetAsDateTime(TermenF);
        f->Post();
    }
    // The field is read again after the first test. In a window from day 10 to day 20, day 25 has
    // become 20 and passes here, while day 5 becomes 10.
    if (f->FieldByName("Termen")->AsDateTime() < TermenI)
    {
        ArataMesaj("Termen invalid !``", mtError);
        Editeaza(f);
        f->FieldByName("Termen")->SetAsDateTime(TermenI);
        f->Post();
    }
}

void TGenComFurn::minusClick()
{
    TDataSet *f = TFurn.get();
    if (!f->Active() || f->IsEmpty())
        return;
    // The clone is dropped and the scroll handler unhooked first, so neither follows the table
    // through the index change and the delete; both come back afterwards.
    TFurnClone.reset();
    f->AfterScroll = nullptr;
    f->SetIndexName("Unic");
    f->Delete();
    TFurnClone = std::make_unique<TMemTable>(nullptr);
    TFurnClone->SetName("TFurnClone");
    TFurnClone->CloneCursor(*f, false, true);
    TFurnClone->SetCachedUpdates(true);
    SetRestArt();
    Posteaza(TArt.get());
    f->AfterScroll = [this](TDataSet *) { TFurnAfterScroll(); };
}

void TGenComFurn::FurnGridKeyDown(uint16_t &Key)
{
    if (Key != VK_DOWN)
        return;
    TDataSet *f = TFurn.get();
    if (f && f->Active())
    {
        f->Next();
        if (f->Eof())
            f->Last();
    }
    // Clearing the key keeps the grid from acting on it too, where moving down past the last row
    // could append an empty line.
    Key = 0;
}

void TGenComFurn::TFurnBeforeDelete()
{
    TDataSet *f = TFurn.get();
    const int64_t codTArt = Cod(f, "CodTArt"), indexL = Cod(f, "IndexL");
    // The give-back must run before the allotments are deleted below, because MutaNecesar lowers
    // those same rows, found by this IndexL.
    AddNecesar(int32_t(indexL), Nr(f, "Cant"));
    TDataSet *o = TOferta.get();
    o->First();
    while (!o->IsEmpty())
        o->Delete();
    TDataSet *t1 = TFurn1.get();
    const std::vector<Variant> cheie{Variant(qlonglong(codTArt)), Variant(qlonglong(indexL))};
    t1->SetRange(cheie, cheie);
    // Takes the range off even when a delete throws; otherwise TFurn1 would go on showing the rows
    // of this one supplier line.
    struct R
    {
        TDataSet *t;
        ~R() { t->CancelRange(); }
    } r{t1};
    t1->First();
    while (!t1->IsEmpty())
        t1->Delete();
}

double TGenComFurn::GetCantPeTFurn(int32_t CodTArt)
{
    Posteaza(TFurn.get());
    return GetCantTFurn(CodTArt);
}

// With Scade the walk starts at the first order row, takes need away and allots it to the supplier
// line; without it the walk goes from the last row back and returns need. Q comes back as the part
// not placed, which the callers hand to a second pass.
void TGenComFurn::MutaNecesar(int32_t CodTFurn, double &Q, bool Scade, bool Generale)
{
    TDataSet *c = TCom.get();
    TDataSet *a = TArt.get();
    TDataSet *t1 = TFurn1.get();
    const int64_t codU = Cod(a, "CodU");
    // Adds Cant to the allotment keyed by need line, supplier line and order, making the row if
    // there is none. A negative Cant with no row is dropped, so no allotment begins below 0.
    const auto alocare = [&](int64_t CodCom, double Cant)
    {
        const bool are = t1->Locate("CodTArt;CodTFurn;CodCom",
                                    Variant(VarArrayOf({Variant(qlonglong(codU)), Variant(qlonglong(CodTFurn)),
                                                        Variant(qlonglong(CodCom))})));
        if (!are)
        {
            if (Cant < 0)
                return;
            t1->Append();
            t1->FieldByName("CodTArt")->SetAsLargeInt(codU);
            t1->FieldByName("CodTFurn")->SetAsLargeInt(CodTFurn);
            t1->FieldByName("CodCom")->SetAsLargeInt(CodCom);
            t1->FieldByName("Cant")->SetAsFloat(0);
        }
        else
            t1->Edit();
        t1->FieldByName("Cant")->SetAsFloat(t1->FieldByName("Cant")->AsFloat() + Cant);
        t1->Post();
    };
    if (Scade)
        c->First();
    else
        c->Last();
    while (!(Scade ? c->Eof() : c->Bof()) && Q != 0)
    {
        // The rows with CodCom -1 form one group and all others the second; a pass handles just
        // the group Generale asks for.
        if ((Cod(c, "CodCom") == -1) == Generale)
        {
            const double n = Nr(c, "Necesar");
            double nou = n;
            if (Scade)
            {
                // Example: Q 12 over rows needing 5 and 10. The first gives its 5 and Q falls to
                // 7; the second covers that, keeps 3, and Q ends at 0.
                if (n >= Q)
                {
                    nou = n - Q;
                    alocare(Cod(c, "CodCom"), Q);
                    Q = 0;
                }
                else
                {
                    Q -= n;
                    alocare(Cod(c, "CodCom"), n);
                    nou = 0;
                }
            }
            else
            {
                const double acc = Nr(c, "Acceptat"), din = Nr(c, "DinStoc");
                if (acc - din >= Q + n)
                {
                    nou = n + Q;
                    alocare(Cod(c, "CodCom"), -Q);
                    Q = 0;
                }
                else
                {
                    Q -= acc - n;
                    alocare(Cod(c, "CodCom"), -(acc - n));
                    nou = acc;
                }
            }
            c->Edit();
            c->FieldByName("Necesar")->SetAsFloat(nou);
            c->Post();
            {
                // The former value is put back, not false, because a caller may already hold this
                // flag.
                const bool r = ksSkipRecordChange;
                ksSkipRecordChange = true;
                Editeaza(a);
                // The need line's total moves by the same difference as the row, which keeps the
                // two in step.
                a->FieldByName("Necesar")->SetAsFloat(Nr(a, "Necesar") + nou - n);
                a->Post();
                ksSkipRecordChange = r;
            }
        }
        if (Q == 0)
            break;
        if (Scade)
            c->Next();
        else
            c->Prior();
    }
}

// Order rows are served before the -1 rows. Cant is a local copy that MutaNecesar reduces, so the
// second pass gets only the remainder; what is left after it has no allotment.
void TGenComFurn::ScadeNecesar(int32_t CodTFurn, double Cant)
{
    const bool d = ksSkipDataChange;
    ksSkipDataChange = true;
    struct R
    {
        bool &b;
        bool v;
        ~R() { b = v; }
    } r{ksSkipDataChange, d};
    MutaNecesar(CodTFurn, Cant, true, false);
    if (Cant > 0)
        MutaNecesar(CodTFurn, Cant, true, true);
}

// Works in the mirror order of ScadeNecesar: the -1 rows get need back first, then the order rows.
void TGenComFurn::AddNecesar(int32_t CodTFurn, double Cant)
{
    const bool d = ksSkipDataChange;
    ksSkipDataChange = true;
    struct R
    {
        bool &b;
        bool v;
        ~R() { b = v; }
    } r{ksSkipDataChange, d};
    MutaNecesar(CodTFurn, Cant, false, true);
    if (Cant >= 0)
        MutaNecesar(CodTFurn, Cant, false, false);
}
