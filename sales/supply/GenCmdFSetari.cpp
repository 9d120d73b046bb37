// The settings record's change handler: the layout of the first tab for the working method, the supplier source,
// the cumulating subunit, the stock filters, the need document's numbering and the suppliers due on the reference
// date of the per-day forecast method.
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <initializer_list>
#include <set>

namespace
{
bool In(int64_t v, std::initializer_list<int64_t> s)
{
    for (int64_t x : s)
        if (x == v)
            return true;
    return false;
}
} // namespace

// VCL data sources pass a null Field when the whole record changes, and that case is ignored. So
// is every change made while SkipChanges is set: the branches below, and SchimbareTip, raise that
// flag before writing to TManevra themselves, because the write would otherwise re-enter this
// handler. The field name is upper-cased once, so the names compared here must be in capitals.
void TGenComFurn::DSManevraDataChange(TField *Field)
{
    if (!Field || SkipChanges)
        return;
    const String nume = Field->FieldName().toUpper();
    if (nume == "TIPNECESAR")
    {
        // the two stock-effect combos show the item counted from 1
        const int i = int(HM("TipNecesar")) - 1;
        // A TipNecesar of 1 selects item 0; a value of 0 gives -1, which leaves the combos with
        // nothing selected.
        CTipAfectareStoc->SetItemIndex(i);
        cTipAfectareStoc1->SetItemIndex(i);
    }
    if (nume == "SURSA")
    {
        const int64_t sursa = HM("Sursa");
        if (sursa == 0 && TArt->Active())
        {
            // The guard is declared before the flags are set, so an exception in the loop still
            // switches the controls back on and drops FromScroll.
            struct Refa
            {
                TGenComFurn *w;
                ~Refa()
                {
                    w->FromScroll = false;
                    w->TArt->EnableControls();
                    w->TFurn->EnableControls();
                }
            } refa{this};
            FromScroll = true;
            TArt->DisableControls();
            TFurn->DisableControls();
            // Each need line loses its supplier code and name together with its supplier lines,
            // which are found through the need line's CodU. The loop moves TArt's current record,
            // hence FromScroll and the disabled controls around it.
            for (TArt->First(); !TArt->Eof(); TArt->Next())
            {
                TArt->Edit();
                TArt->FieldByName("Furn")->SetAsInteger(0);
                TArt->FieldByName("DFurn")->SetAsString(String());
                TArt->Post();
                CurataTFurnPeArticol(int32_t(TArt->FieldByName("CodU")->AsInteger()));
            }
        }
        // This runs even when TArt is closed: the supplier name can be typed in the grid for
        // sources 0 and 4 only.
        if (TColumn *c = ArtGridSec->GetColumnByFieldName("DFurn"))
            c->SetReadOnly(!(sursa == 0 || sursa == 4));
    }
    if (nume == "SUBUNITATEA")
    {
        // The choice is open only while Subunitatea is 0. For another subunit a value left in
        // TipGenSubunit is reset to 0, so that the disabled group and the record agree.
        MTipGenSubunit->SetEnabled(HM("Subunitatea") == 0);
        if (!MTipGenSubunit->Enabled() && HM("TipGenSubunit") != 0)
        {
            // the group's first item, written to the record it shows
            const bool s = SkipChanges;
            // The earlier value is put back rather than false, so a caller that already holds
            // SkipChanges keeps it.
            SkipChanges = true;
            struct R
            {
                bool &f;
                bool v;
                ~R() { f = v; }
            } r{SkipChanges, s};
            gencmdf::Editeaza(TManevra.get());
            TManevra->FieldByName("TipGenSubunit")->SetAsInteger(0);
            TManevra->Post();
            // Post ends the edit, so the record is opened again for the change still in progress.
            TManevra->Edit();
        }
    }
    if (nume == "TIPLISTAFURN" && TArt->Active())
        TArt->First();
    if (nume == "TIP")
        SchimbareTip();
    if (nume == "CODGEST")
        PropagaGestPeCom(HM("CodGest"), GetDenGest(HM("CodGest")));
    if (nume == "CODIOART")
        PropagaIOArtPeCom(HM("CodIOArt"), GetDenIoArt(HM("CodIOArt")));
    if (nume == "CARNETNECESAR" && CarnetNecesar)
    {
        // With the flag held, a number written to TManevra during this call does not reach the
        // NRNECESAR branch below as if the user had typed it.
        const bool s = SkipChanges;
        SkipChanges = true;
        struct R
        {
            bool &f;
            bool v;
            ~R() { f = v; }
        } r{SkipChanges, s};
        CarnetNecesar->SetNrDoc();
    }
    if (nume == "NRNECESAR" && HM("Tip") == 2 && CarnetNecesar)
        CarnetNecesar->TryChangeNrDoc();
    // SchimbareTip picks between the two need panels only when TIP changes, so a switch of the
    // supplement alone has to swap them here.
    if (nume == "SUPLIMENT" && HM("Tip") == 2)
    {
        RefreshLstDetalieri();
        ResetDateNecesar();
        const bool supl = HM("Supliment") == 1;
        PNecesar->SetVisible(!supl);
        PNecesarSupl->SetVisible(supl);
        (supl ? gNecesarSupl : GNecesar)->ExpandToGridWidth();
    }
    // A new reference date invalidates what was gathered for the old one: the due suppliers are
    // read again from the DataRef now in the record, the forecast rows and the working tables are
    // emptied, and both gathering buttons become usable again. ksSkipRecordChange is held
    // throughout and dropped by the guard even on an exception.
    if (nume == "DATAREF" && HM("Tip") == 6)
    {
        struct R
        {
            TGenComFurn *w;
            ~R() { w->ksSkipRecordChange = false; }
        } r{this};
        ksSkipRecordChange = true;
        InitPartAproviz();
        ClearArtCaz7();
        EmptyTables(true, false);
        Activ->SetChecked(true);
        Active1->SetChecked(true);
        BPreluare->SetEnabled(true);
        BCentraliz->SetEnabled(true);
    }
}

void TGenComFurn::SeteazaSaptamana()
{
    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0;
    // The year's last week is set as the limit before the proposed week is written; without a
    // working year the previous limit stays.
    if (an > 0)
        Setimana->SetMaxValue(WeeksInAYear(an));
    // NoChanging covers the assignment, and SetimanaChange is then called directly, so its work is
    // done once, with the flag down, even if the proposed week equals the one already shown.
    NoChanging = true;
    Setimana->SetValue(SaptamanaPropusa(dataRef));
    NoChanging = false;
    SetimanaChange();
}

// Lays the tab out again for the method in Tip, 0 to 6. The order matters: visibility common to
// all methods comes first, then one gathering panel is chosen, then the switch adds what is
// particular to the method, and last come the positions computed from what the switch left.
// Changing method empties the working tables, so it is not a display change alone.
void TGenComFurn::SchimbareTip()
{
    const int64_t tip = HM("Tip");
    PLuniLabel2->SetVisible(false);
    EmptyTables(true, false);

    bRezolvareStoc->SetEnabled(In(tip, {0, 1}));
    pComenzi->SetEnabled(tip == 0);
    PSelCmd->SetVisible(tip == 0);
    PInterval->SetVisible(In(tip, {2, 3}));
    chkCumulat->SetVisible(In(tip, {1, 3}));
    chkDefalcat->SetVisible(tip == 3);
    PrelArtStocOptim->SetVisible(tip == 0);
    PDocVanz->SetVisible(In(tip, {3, 4, 5}));
    PIesiri->SetVisible(In(tip, {4, 5}));
    chkToateVanz->SetVisible(In(tip, {4, 5}));
    PLuni->SetVisible(In(tip, {4, 5}));
    LTipAfectareStoc->SetVisible(In(tip, {1, 2}));
    CTipAfectareStoc->SetVisible(In(tip, {0, 1, 2}));
    bSaveNec->SetVisible(tip == 2);
    chkTransf->SetVisible(tip == 4);
    bPart->SetVisible(In(tip, {0, 1}) && !IsGenCmdInt);
    chkFaraRez->SetVisible(tip == 0);
    PTerCmdCli->SetVisible(tip == 0);
    chkPerCom->SetVisible(tip == 4);
    chkArtFaraVanz->SetVisible(tip == 4);
    PPeZile->SetVisible(tip == 4);
    PAfectare->SetVisible(tip == 4);

    if (PSelCmd->Visible() && g_Subunitate() == 1)
    {
        ac2->SetChecked(false);
        ac2->SetEnabled(false);
    }
    // Quantity and accepted quantity can be typed in the first grid only for method 6.
    for (const char *c : {"Cant", "AcceptUM1"})
        if (TColumn *col = Gen1Grid->GetColumnByFieldName(c))
            col->SetReadOnly(tip != 6);
    // These are the default positions; method 4 moves both buttons down in the switch, so they
    // must be restored here when leaving it.
    BCentraliz->SetTop(15);
    BPreluare->SetTop(63);
    // Where the supplier choice is hidden, a supplier left in the record would go on acting
    // unseen, so it is cleared. SkipChanges keeps this write from re-entering the change handler.
    if (!bPart->Visible() && HM("Furnizor") != 0)
    {
        const bool s = SkipChanges;
        SkipChanges = true;
        struct R
        {
            bool &f;
            bool v;
            ~R() { f = v; }
        } r{SkipChanges, s};
        if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
            TManevra->Edit();
        TManevra->FieldByName("Furnizor")->SetAsInteger(0);
        TManevra->Post();
    }
    if (PTerCmdCli->Visible())
        chkCentr->SetVisible(IsGenCmdInt);
    // The document columns are hidden for every method first; only method 0 with AsigMat equal to
    // 1 shows them again below.
    for (TQlvDBGrid *g : {ArtGrid, ArtGridSec})
        for (const char *c : {"PrefixDoc", "NrDoc", "IndexLocal", "DataDoc"})
            g->AscundeColoana(c);

    // the method's gathering panel, no other
    TPanel *propriu = nullptr;
    switch (tip)
    {
    case 0:
        propriu = PViewNesosite;
        break;
    case 1:
    case 3:
        propriu = PStocMed;
        break;
    case 2:
        propriu = HM("Supliment") == 1 ? PNecesarSupl : PNecesar;
        break;
    case 4:
        propriu = PNecVanz;
        break;
    case 5:
        propriu = PNecVanzPrev;
        break;
    case 6:
        propriu = PNecVanzPrevZ;
        break;
    default:
        break;
    }
    // The loop also hides the panels that accompany methods 2 and 6, so these must be shown after
    // it, in the switch.
    for (TPanel *p : {PViewNesosite, PStocMed, PNecesar, PNecesarSupl, PNecVanz, PNecVanzPrev, PNecVanzPrevZ, PPart,
                      PDetalieri, PDocNecesar, PNecGen})
        p->SetVisible(p == propriu);
    // The numbering object lives only as long as method 2; the change handler tests the pointer
    // before using it.
    if (tip != 2)
        CarnetNecesar.reset();

    // Month and year editors have a read-only flag of their own, which is set together with the
    // enabled state; other controls just get enabled or disabled.
    const auto lunaAnBlocat = [](TControl *c, bool v)
    {
        if (auto *e = dynamic_cast<TQlvDBActiveEdit *>(c))
            e->MonthYearReadOnly = v;
        c->SetEnabled(!v);
    };
    switch (tip)
    {
    case 0:
        GCmd->ExpandToGridWidth();
        // Here ac3 is the only box left ticked, and none of the five can be changed by the user.
        if (AsigMat == 1)
        {
            for (TCheckBox *c : {ac1, ac2, ac4, ac5})
            {
                c->SetChecked(false);
                c->SetEnabled(false);
            }
            ac3->SetChecked(true);
            ac3->SetEnabled(false);
            for (TQlvDBGrid *g : {ArtGrid, ArtGridSec})
            {
                for (const char *c : {"PrefixDoc", "NrDoc", "IndexLocal", "DataDoc"})
                    g->ArataColoana(c);
                g->InitConfig(Name(), "1", "?");
            }
        }
        break;
    case 1:
        // Methods 1 and 3 share this grid, so each must set the ZILE column, the caption and the
        // dataset itself, undoing what the other left.
        GStocMed->AscundeColoana("ZILE");
        if (TColumn *c = GStocMed->GetColumnByFieldName("StocMed"))
            c->Title()->SetCaption("Stoc optim");
        GStocMed->ExpandToGridWidth();
        DSStocMed->SetDataSet(tStocMed);
        break;
    case 2:
    {
        ResetDateNecesar();
        PDetalieri->SetVisible(true);
        PDocNecesar->SetVisible(true);
        PNecGen->SetVisible(true);
        SeteazaSaptamana();
        lunaAnBlocat(RDataStart, true);
        lunaAnBlocat(RDataStop, true);
        // the accepted quantities of a need document are the right holder's, in the base as in the supplement
        const bool drept = AccesGranted("GENCFNECESAR");
        for (TQlvDBGrid *g : {GNecesar, gNecesarSupl})
            for (const char *c : {"Acceptat", "AcceptatUM1"})
                if (TColumn *col = g->GetColumnByFieldName(c))
                    col->SetReadOnly(!drept);
        GNecesar->ExpandToGridWidth();
        break;
    }
    case 3:
        SeteazaSaptamana();
        // Method 2 locks both interval ends because the week determines them; here they are
        // released again.
        lunaAnBlocat(RDataStart, false);
        lunaAnBlocat(RDataStop, false);
        GStocMed->ArataColoana("ZILE");
        GStocMed->ExpandToGridWidth();
        DSStocMed->SetDataSet(tStocMedC);
        if (TColumn *c = GStocMed->GetColumnByFieldName("StocMed"))
            c->Title()->SetCaption("Stoc mediu");
        break;
    case 4:
        chkLastAchiz->SetVisible(true);
        chkPerVanz->SetVisible(true);
        PLuniLabel1->SetVisible(true);
        PLuniLabel2->SetVisible(false);
        PLuniLabel1->SetLeft(32);
        PLuniLabel1->SetWidth(105);
        PLuniLabel1->SetCaption("Perioada comenzi");
        PLuniLabel2->SetWidth(105);
        gNecVanz->ExpandToGridWidth();
        BCentraliz->SetTop(63);
        BPreluare->SetTop(113);
        // The two order period dates follow the chkPerCom box.
        txtDataCIni->SetEnabled(chkPerCom->Checked());
        txtDataCScad->SetEnabled(chkPerCom->Checked());
        break;
    case 5:
        chkLastAchiz->SetVisible(true);
        PLuniLabel1->SetVisible(true);
        PLuniLabel2->SetVisible(true);
        chkPerVanz->SetVisible(false);
        PLuniLabel1->SetLeft(15);
        PLuniLabel1->SetWidth(128);
        PLuniLabel1->SetCaption("Perioada actuala");
        PLuniLabel2->SetLeft(15);
        PLuniLabel2->SetCaption("Perioada precedenta");
        PLuniLabel2->SetWidth(128);
        gNecVanzPrev->ExpandToGridWidth();
        break;
    case 6:
        PPart->SetVisible(true);
        for (TControl *c : std::initializer_list<TControl *>{chkLastAchiz, chkPerVanz, PLuniLabel1, PLuniLabel2})
            c->SetVisible(false);
        gNecVanzPrevZ->ExpandToGridWidth();
        break;
    default:
        break;
    }
    // A ticked box disables the matching list along with its add and remove buttons.
    if (In(tip, {3, 4, 5}))
    {
        for (TControl *c : std::initializer_list<TControl *>{lstSelGest, bAddGest, bDelGest})
            c->SetEnabled(!chkGest->Checked());
        for (TControl *c : std::initializer_list<TControl *>{lstSelIOART, bAddIOArt, bDelIOArt})
            c->SetEnabled(!chkIOArt->Checked());
    }
    // Computed from the button's final position, so it must follow the switch: method 4 gives 63 +
    // 12 = 75, method 5 gives 15 + 12 = 27.
    if (In(tip, {4, 5}))
        Active1->SetTop(BCentraliz->Top() + 12);
    Active1->BringToFront();
    Activ->SetTop(tip == 4 ? 123 : 75);
    // Without the chkArtFaraVanz row, shown for method 4 alone, the panel is 22 pixels shorter
    // than its full height.
    PLuni->SetHeight(chkArtFaraVanz->Visible() ? pluniHeight : pluniHeight - 22);
}

// Reloads the suppliers whose supply day is the weekday of DataRef, for the current subunit. The
// query is closed before its text changes, and no matching supplier simply leaves it empty.
void TGenComFurn::InitPartAproviz()
{
    tPart->Close();
    const TDateTime d = TManevra->FieldByName("DataRef")->AsDateTime();
    tPart->SetSQLText("select codpart from npartsubunit where subunitatea = " + IntToStr(g_Subunitate()) +
                      " and ziaproviz = " + IntToStr(DayOfTheWeek(d)));
    tPart->Open();
    DSPart->SetDataSet(tPart);
}

void TGenComFurn::ClearArtCaz7()
{
    if (!tNecVanzPrevZ || !tNecVanzPrevZ->Active() || tNecVanzPrevZ->IsEmpty())
        return;
    // With the filter off, the loop also reaches rows it was hiding. The filter is not switched on
    // again here.
    tNecVanzPrevZ->SetFiltered(false);
    while (!tNecVanzPrevZ->IsEmpty())
    {
        tNecVanzPrevZ->Last();
        tNecVanzPrevZ->Delete();
    }
}
