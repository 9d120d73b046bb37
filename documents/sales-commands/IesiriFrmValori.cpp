// The sales window's value and VAT tools: the document's values recomputed and written back where they differ,
// net prices of a VAT-on-margin document from its final prices, one VAT percent forced on the lines, VAT amounts
// and prices rounded to two decimals, VAT taken out of the prices, and the VAT of a cash-register VAT row.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/linesources/RecalculValDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Menus.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"

#include <cmath>
#include <memory>

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Lines of type G or T are left out when a VAT percentage is forced or VAT amounts are rounded.
// The price commands do not make this test.
bool GsauT(TDataSet *l)
{
    const String t = l->Fields(fIESIRI1_Tiplinie)->AsString();
    return t == "G" || t == "T";
}

// Tolerance for floating-point noise: 10.1 and 10.1000000001 count as equal, 10.10 and 10.11 do
// not. This keeps unchanged records from being opened and written.
bool Difera(double a, double b)
{
    return std::fabs(a - b) > 1e-9;
}

// The controls of a table off while a command walks it, on again on every exit.
struct TFaraControale
{
    TDataSet *D;
    explicit TFaraControale(TDataSet *d) : D(d) { D->DisableControls(); }
    ~TFaraControale() { D->EnableControls(); }
    // A copy would enable the controls a second time for a single disable, so copying is ruled
    // out.
    TFaraControale(const TFaraControale &) = delete;
    TFaraControale &operator=(const TFaraControale &) = delete;
};
} // namespace

void TFrmIesiri::CreeazaComenziValoriTVA()
{
    MeniuComanda(PopupLink, "Recalculvaloridocument1", "Recalcul valori document", 0,
                 [this](TObject *s) { Recalculvaloridocument1Click(s); });
    MeniuComanda(PopUpAdd, "RecalculpretvanzaresiTVAaplicatlamarja",
                 "Recalcul pret vanzare si TVA aplicat la marja (pornind de la un pret final fix)", 69,
                 [this](TObject *s) { RecalculpretvanzaresiTVAaplicatlamarjaClick(s); });
    MeniuComanda(PopUpAdd, "FortareTVA3", "Fortare TVA", 0, [this](TObject *s) { FortareTVA1Click(s); });
    MeniuComanda(PopupAddBO, "FortareTVA3_BO", "Fortare TVA", 0, [this](TObject *s) { FortareTVA1Click(s); });
    // The handler is attached only to menu items that exist and have none yet, so one set
    // elsewhere is kept. FortareTVA1Click picks the percentage by the item itself, so the captions
    // and tags set below do not affect it.
    for (const char *n : {"FortareTVA1", "FortareTVA1_BO", "FortareTVA2", "FortareTVA2_BO", "FortareTVAz1"})
        if (TMenuItem *i = Meniu(n); i && !i->OnClick)
            i->OnClick = [this](TObject *s) { FortareTVA1Click(s); };
    if (TMenuItem *i = Meniu("FortareTVA1"))
        i->SetCaption("Fortare TVA x"), i->SetTag(52);
    if (TMenuItem *i = Meniu("FortareTVA1_BO"))
        i->SetCaption("Fortare TVA x"), i->SetTag(48);
    if (TMenuItem *i = Meniu("FortareTVA2"))
        i->SetCaption("Fortare TVA y"), i->SetTag(62);
    if (TMenuItem *i = Meniu("FortareTVA2_BO"))
        i->SetCaption("Fortare TVA y");
    if (TMenuItem *i = Meniu("FortareTVAz1"))
        i->SetCaption("Fortare TVA z"), i->SetTag(63);
    MeniuComanda(PopupGrila, "RotunjireTVAladouazecimale1", "Rotunjire TVA la doua zecimale", 0,
                 [this](TObject *s) { RotunjireTVAladouazecimale1Click(s); });
    MeniuComanda(PopUpAdd, "Rotunjirepreturiladouazecimale1", "Rotunjire preturi la doua zecimale", 58,
                 [this](TObject *s) { Rotunjirepreturiladouazecimale1Click(s); });
    MeniuComanda(PopUpAdd, "ExtragereTVAdinpretarticole1", "Extragere TVA din pret articole", 0,
                 [this](TObject *s) { ExtragereTVAdinpretarticole1Click(s); });
    // This source exists only in some windows; where it does, editing a row's value fills in its
    // VAT.
    if (DsTVAMonetar)
        DsTVAMonetar->OnDataChange = [this](TObject *s, TField *f) { DsTVAMonetarDataChange(s, f); };
}

// ---- the full recalculation ----

void TFrmIesiri::Recalculvaloridocument1Click(TObject *)
{
    DoRecalculValoriDocument();
}

// The calculator is built on the header and lines, and after ProcessDoc its results are read from
// FMaster and FDetail. Only the fields that differ are written back, so a document whose values
// already agree gets no field changes.
void TFrmIesiri::DoRecalculValoriDocument()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    // A line still being edited is posted first, so that the calculation includes it.
    Post(l);
    auto r = std::make_unique<TRecalculValDocIes>(h, l, TipDoc());
    // Runs when the method ends, also after an exception. Being declared before the controls guard
    // of the lines, it acts after their controls are back on, and before the calculator is
    // destroyed.
    struct TReciteste
    {
        TFrmIesiri *F;
        ~TReciteste()
        {
            if (F->DocArtObj)
                F->DocArtObj->MasterRecordChange();
        }
    } reciteste{this};
    r->ProcessDoc();
    {
        // The inner block ends the header's guard before the walk over the lines starts.
        TFaraControale fc(h);
        for (const char *camp : {"ValDoc", "TVADoc", "ValDiscount", "TVADiscount"})
        {
            TField *nou = r->FMaster->FindField(camp), *vechi = h->FindField(camp);
            if (nou && vechi && Difera(vechi->AsFloat(), nou->AsFloat()))
            {
                Edit(h);
                vechi->SetAsFloat(nou->AsFloat());
            }
        }
    }
    TFaraControale fc(l);
    TDataSet *d = r->FDetail;
    for (l->First(); !l->Eof(); l->Next())
    {
        // A line the calculator has no row for keeps its values.
        if (!d->Locate("CodIes1", Variant(static_cast<long long>(l->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}))
            continue;
        // The field is matched by name, since the calculator's table need not have the columns in
        // the same positions. ScrieriRecalcul counts the values really written: a line where value
        // and VAT differ but the coefficient does not adds 2.
        auto CheckField = [&](int Camp)
        {
            TField *nou = d->FindField(l->Fields(Camp)->FieldName());
            if (!nou || !Difera(l->Fields(Camp)->AsFloat(), nou->AsFloat()))
                return;
            Edit(l);
            l->Fields(Camp)->SetAsFloat(nou->AsFloat());
            ++ScrieriRecalcul;
        };
        for (int c : {fIESIRI1_Valoare, fIESIRI1_Tva, fIESIRI1_Coefdiscmaj})
            CheckField(c);
        Post(l);
    }
}

// ---- VAT percents ----

void TFrmIesiri::RecalculpretvanzaresiTVAaplicatlamarjaClick(TObject *)
{
    // The constant is just the starting value of the dialog, which accepts 0 to 100; cancelling
    // leaves the document untouched.
    double proc = ConstantaFloat("ProcTVAMax");
    if (!InputFloatValue("% TVA document ", "% TVA document ", proc, 0, 100))
        return;
    // Has to come before the price loop, which reads the percentage back from the lines. G and T
    // lines are skipped here, so the loop below uses the percentage they already had.
    ForteazaTVA(proc, true);
    TDataSet *h = Antet(), *l = Linii();
    double curs = h->Fields(fIESIRI_Curs)->AsFloat();
    // A missing exchange rate counts as 1, which avoids a division by zero when the purchase price
    // is converted.
    if (curs == 0)
        curs = 1;
    for (l->First(); !l->Eof(); l->Next())
    {
        const double p = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
        // It takes no argument and so depends on the current line; it must be called inside the
        // walk.
        const double c = PretAchizDinLivrare();
        Edit(l);
        // Pu holds the fixed final price and becomes the net price n for which n + (n - c) * p
        // gives that final price back. With final price 150, purchase price 50 and 25%, n = (150 +
        // 50 * 0.25) / 1.25 = 130, and the VAT on the margin is 80 * 0.25 = 20. Dividing c by curs
        // brings it to the document's currency. A second run would treat 130 as the final price.
        l->Fields(fIESIRI1_Pu)->SetAsFloat((l->Fields(fIESIRI1_Pu)->AsFloat() + c / curs * p) / (1 + p));
        Post(l);
    }
}

void TFrmIesiri::FortareTVA1Click(TObject *Sender)
{
    // One handler serves all the forcing items and tells them apart by comparing with the items
    // found by name; a sender that is no menu item, or an unknown one, changes nothing.
    auto *i = dynamic_cast<TMenuItem *>(Sender);
    if (!i)
        return;
    double proc = 0;
    if (i == Meniu("FortareTVA1") || i == Meniu("FortareTVA1_BO"))
        proc = ConstantaFloat("ProcTVAReg");
    else if (i == Meniu("FortareTVA2") || i == Meniu("FortareTVA2_BO"))
        proc = ConstantaFloat("ProcTVAReg2");
    else if (i == Meniu("FortareTVAz1"))
        proc = ConstantaFloat("ProcTVAMin");
    else if (i == Meniu("FortareTVA3") || i == Meniu("FortareTVA3_BO"))
    {
        // Just the value the dialog opens with; the user's answer replaces it.
        proc = 19;
        UltimaComanda(Sender);
        if (!InputFloatValue("% TVA document ", "% TVA document ", proc, 0, 100))
            return;
        ForteazaTVA(proc, true);
        return;
    }
    else
        return;
    UltimaComanda(Sender);
    ForteazaTVA(proc, true);
}

// With MemoProc the percentage is stored on the lines; without it Proc is not used here and the
// rate has to reach the line engine another way, as BTvaServComeback does through ProcTVAOSS. The
// walk moves the current row and ends on the last line.
void TFrmIesiri::ForteazaTVA(double Proc, bool MemoProc)
{
    TDataSet *l = Linii();
    for (l->First(); !l->Eof(); l->Next())
    {
        if (GsauT(l))
            continue;
        Edit(l);
        if (MemoProc)
            l->Fields(fIESIRI1_Proctva)->SetAsFloat(Proc);
        // the quantity written onto itself makes the line engine recompute VAT and value
        l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat());
        Post(l);
    }
}

// ---- rounding ----

void TFrmIesiri::RotunjireTVAladouazecimale1Click(TObject *)
{
    // Works only while the header is being edited; otherwise the lines are left alone.
    if (!AntetInEditare())
        return;
    TDataSet *l = Linii();
    for (l->First(); !l->Eof(); l->Next())
    {
        if (GsauT(l))
            continue;
        Edit(l);
        // 12.3456 becomes 12.35. The VAT amount alone is written here, not the price or the
        // quantity.
        l->Fields(fIESIRI1_Tva)->SetAsFloat(QlvRound(l->Fields(fIESIRI1_Tva)->AsFloat(), 2));
        Post(l);
    }
}

void TFrmIesiri::Rotunjirepreturiladouazecimale1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    // Tests the document's net state, so a document merely being viewed is not changed.
    if (Modul()->IesTable->NetState() == dsNetBrowse)
        return;
    TDataSet *l = Linii();
    for (l->First(); !l->Eof(); l->Next())
    {
        Edit(l);
        // Lines of every type are rounded, G and T included, so 7.128 becomes 7.13.
        l->Fields(fIESIRI1_Pu)->SetAsFloat(QlvRound(l->Fields(fIESIRI1_Pu)->AsFloat(), 2));
        Post(l);
    }
}

void TFrmIesiri::ExtragereTVAdinpretarticole1Click(TObject *)
{
    TDataSet *l = Linii();
    for (l->First(); !l->Eof(); l->Next())
    {
        const double p = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
        // A line at 0% has no VAT to take out, so it is not opened for editing.
        if (p == 0)
            continue;
        Edit(l);
        // The price is taken as including VAT: 119 at 19% becomes 119 / 1.19 = 100, then is
        // rounded by the line's own Rotunjire. Nothing marks the line as done, so running the
        // command again takes VAT out of the reduced price too.
        l->Fields(fIESIRI1_Pu)->SetAsFloat(
            RoundPret(l->Fields(fIESIRI1_Pu)->AsFloat() / (1 + p), int(iesirifrm::Intreg(l, "Rotunjire"))));
        Post(l);
    }
}

void TFrmIesiri::DsTVAMonetarDataChange(TObject *, TField *Field)
{
    // Field is null when the event concerns the whole record, and such events are ignored. The
    // name test also ends the chain, as writing TVA below raises the event again for a field other
    // than Valoare.
    if (!Field || !SameText(Field->FieldName(), "Valoare"))
        return;
    TDataSet *d = Field->DataSet();
    TField *proc = d->FindField("Procent");
    // The percentage may be stored under either name; without both, the VAT is left as it is.
    if (!proc)
        proc = d->FindField("ProcTVA");
    if (!proc)
        return;
    const double p = proc->AsFloat() / 100;
    // The value includes VAT, so the tax is the part p / (1 + p) of it: 119 at 19% gives 119 *
    // 0.19 / 1.19 = 19.
    d->FieldByName("TVA")->SetAsFloat(Field->AsFloat() * p / (1 + p));
}
