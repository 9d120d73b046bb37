// Rebuilding a shown list after its configuration changed, filters typed in the grid, and the list window's
// close, inspector and column events answered by the list object.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWait.h"
#include "framework/utils/grafic.h"
#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace
{
void Beep(TListaForm *F)
{
    ++F->Beeps;
    MessageBeep(MB_BEEP_DEFAULT);
}

// For type X, FID 12 and FVer 3 this gives "<UNICX12.3UNIC>", so the mark put before a question
// differs by kind of question, list and version.
String Marcaj(const char *Tip, const TQlvLista &L)
{
    return "<UNIC" + String(Tip) + IntToStr(L.FID) + "." + IntToStr(L.FVer) + "UNIC>";
}

// The global KConst is used only when FKConst is null; an object of another type gives 0, as does
// a missing KConst.
int ConstFirma(TObject *FKConst, const String &Simbol)
{
    TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
    return k ? int(k->AsInteger(Simbol)) : 0;
}
} // namespace

void TQlvLista::BindRefacereCommands()
{
    if (!FForm)
        return;
    // The handlers hold a bare pointer to this list, so they must not be called once it is
    // destroyed. Commands share a handler, which tells them apart by the address or Tag it
    // receives.
    FForm->Refacerelista.OnClick = FForm->BRefacere.OnClick = [this](TListaCommand *c) { RefacereListaClick(c); };
    FForm->BFiltru.OnClick = FForm->Filtrare1.OnClick = [this](TListaCommand *) { BFiltruButtonClick(); };
    FForm->BInspector.OnClick = FForm->FormatColoane.OnClick = FForm->Inchideconfigurarile1.OnClick =
        [this](TListaCommand *c) { TabSelect(c); };
    FForm->OnCloseList = [this] { BCloseClick(nullptr); };
    FForm->OnClose = [this](TObject *, TCloseAction &Action)
    {
        // A refused close, such as Cancel at the save question, keeps the window open.
        if (!OnClose())
            Action = caNone;
    };
    FForm->OnSaveConfig = [this] { SaveConfig(String()); };
    if (FGrid)
    {
        FGrid->OnDoFiltrare = [this](bool &SQLFiltering) { GridDoFiltrare(SQLFiltering); };
        FGrid->OnCreateFiltered = [this](const String &W) { GridCreateFiltered(W); };
    }
}

// ---------------------------------------------------------------------------------------------------------
// Rebuilding

void TQlvLista::RefacereListaClick(TListaCommand *Sender)
{
    // Until EOFTbl is set the command just beeps, so the table isn't changed under a read that is
    // still going on.
    if (FForm && !FForm->EOFTbl)
    {
        Beep(FForm);
        return;
    }
    if (IsLoadedFromDisk)
        return;
    // Only the BRefacere button asks first. GridDoFiltrare calls with a null Sender because it has
    // already put its own question.
    if (FForm && Sender == &FForm->BRefacere &&
        ListaIntrebare(Marcaj("X", *this) + Sender->Hint + "##" + "Continui?", "Atentie", false) != mrYes)
        return;
    // without the change right the pages were never open: a temporary grid filter still rebuilds
    if (FForm && lstModific && !TabSelect(&FForm->Inchideconfigurarile1))
        return;
    RefacereLista(true);
    if (FForm && FForm->Visible() && FForm->CanFocus())
        FForm->SetFocus();
}

void TQlvLista::RefacereLista(bool ForConfigChanged)
{
    // a list never bound to a server has nothing to compute again
    if (!Conn())
        return;
    ForceCloseLista = false;
    // After a pivot the working table is the "PIV" one. Going back to its source comes first, or
    // the pivot would be made from pivoted rows under a name ending in "PIVPIV".
    if (!FTmpTableOld.isEmpty())
        SetTMPTable(FTmpTableOld);
    // On a dashboard the form itself may be hidden while its base panel shows, and that counts as
    // visible too.
    const bool vizibila = FForm && (FForm->Visible() || (IsOnDash && FForm->PBaza.Visible));
    if (FGrid)
    {
        if (vizibila)
            FGrid->SetEnabled(false);
        FGrid->SetVisible(false);
        // The grid lets go of the data set before InitDB2 works on it, and gets the current
        // FDataSet only after success.
        FGrid->SetDataSet(nullptr);
    }
    if (FForm)
    {
        FForm->ListaGoala = false;
        FForm->TablaLista = nullptr;
    }
    GetFiltrareBuffer = GetFiltrare(true);
    if (FInspectorForm)
        FInspectorForm->MakeHeaderMenu();
    // Runs on both ways out, so a failed rebuild doesn't leave the grid hidden or disabled. When
    // InitDB2 returns false, the grid comes back without a data set.
    auto arata = [&]
    {
        if (!FGrid)
            return;
        FGrid->SetVisible(true);
        if (vizibila)
            FGrid->SetEnabled(true);
    };
    try
    {
        // The order matters where a step uses the one before: the data set is in place before the
        // fields are set up, and the grid's columns are made last, after fields, filter and
        // headers.
        if (InitDB2(ForConfigChanged))
        {
            if (FGrid)
                FGrid->SetDataSet(FDataSet);
            Bloc->InitFields();
            CalcRowHeights();
            CompleteazaCampuri();
            BuildFilter();
            ParseHeaders();
            if (FGrid)
                FGrid->InitColumns3(false);
            if (FInspectorForm)
                FInspectorForm->SetupGroups();
            if (FForm)
            {
                FForm->TablaLista = FDataSet;
                FForm->GrilaLista = FGrid;
                FForm->PrepareGFilter();
                FForm->SetRefacere(false);
                BagaLWorkCaption(FForm->Filtru);
            }
        }
    }
    catch (...)
    {
        arata();
        throw;
    }
    arata();
}

// Takes the same data steps as a configuration rebuild, without hiding, disabling or refreshing
// the window. It doesn't go back to FTmpTableOld by itself.
void TQlvLista::RefacereListaWebServer()
{
    if (FGrid)
        FGrid->SetDataSet(nullptr);
    if (FForm)
        FForm->TablaLista = nullptr;
    if (!InitDB2(true))
        return;
    if (FGrid)
        FGrid->SetDataSet(FDataSet);
    Bloc->InitFields();
    CalcRowHeights();
    CompleteazaCampuri();
    BuildFilter();
    ParseHeaders();
    if (FGrid)
        FGrid->InitColumns3(false);
}

void TQlvLista::BFiltruButtonClick()
{
    if (!FForm)
        return;
    if (!FForm->EOFTbl)
    {
        Beep(FForm);
        return;
    }
    if (InUpdate || !FGrid)
        return;
    FForm->EnableBotoane(false);
    try
    {
        // Only the answer 4 starts a rebuild. A form without a dialog function counts as
        // cancelled, and the buttons are enabled again even if the rebuild fails.
        const int r = FForm->RunFilterDialog ? FForm->RunFilterDialog(FForm) : int(mrCancel);
        if (r == 4)
            RefacereLista(true);
    }
    catch (...)
    {
        FForm->EnableBotoane(true);
        throw;
    }
    FForm->EnableBotoane(true);
}

// ---------------------------------------------------------------------------------------------------------
// Filters typed in the grid

void TQlvLista::GridDoFiltrare(bool &SQLFiltering)
{
    // Modes 0 to 3 follow the order of the four options: search the present rows, replace the list
    // filter, add to it, or supplement it for now. Mode 4 means ask the user.
    int mod = ConstFirma(FKConst, "TipFiltrare");
    const String optiuni = lstModific ? "Cautare pe datele existente#Inlocuire filtru lista cu filtru grila#Inlocuire "
                                        "filtru lista cu suma filtrelor#Suplimentare temporara filtru lista"
                                      : "Cautare pe datele existente#Suplimentare temporara filtru lista";
    // without the right to configure the list its filter is never replaced, only added to for now
    auto permis = [this](int m) { return !lstModific && (m == 1 || m == 2) ? 3 : m; };
    mod = permis(mod);
    int amintit = permis(KOptiuni ? KOptiuni->TipFiltruLista : 0);
    if (mod == 4)
    {
        // Without the change right the dialog has two options, so mode 3 is offered as choice 1
        // and choice 1 is turned back into 3 below.
        int ales = lstModific ? std::clamp(amintit, 0, 3) : (amintit == 3 ? 1 : 0);
        // Cancelling empties the typed cells and leaves the clauses, the remembered mode and
        // SQLFiltering as they were.
        if (!InputRadioValue("Alege mod filtrare lista:", optiuni, ales, ales))
        {
            if (FGrid)
            {
                FGrid->ClearFilterCells(0);
                std::fill(FGrid->FilterCells.begin(), FGrid->FilterCells.end(), String());
            }
            return;
        }
        mod = lstModific ? ales : (ales == 1 ? 3 : 0);
    }
    if (KOptiuni)
        KOptiuni->TipFiltruLista = mod;
    TipFiltrare = mod;

    // The former values are kept to tell below whether anything changed; mode 2 also builds on the
    // old list filter.
    const String vechiWhere = WhereClause, vechiGrid = GridClause;
    const bool vechiActiv = FilterActive;
    GridClause = FGrid ? FGrid->ComposeFilter() : String();
    switch (mod)
    {
    // A search in the present rows needs no new query, so it leaves before the rebuild question
    // and keeps WhereClause as it was.
    case 0:
        SQLFiltering = false;
        GridClause.clear();
        return;
    case 1:
        WhereClause = GridClause;
        SQLFiltering = true;
        GridClause.clear();
        break;
    case 2:
        // The two texts are joined without a separator, so what ComposeFilter gives must be able
        // to follow the old clause directly. The cells are emptied because their condition is now
        // in WhereClause and the next filtering would add it a second time.
        WhereClause = vechiWhere + GridClause;
        SQLFiltering = true;
        GridClause.clear();
        if (FGrid)
        {
            FGrid->ClearFilterCells(0);
            std::fill(FGrid->FilterCells.begin(), FGrid->FilterCells.end(), String());
        }
        break;
    // Mode 3 leaves WhereClause alone and keeps the typed condition apart in GridClause, so the
    // list's own filter isn't altered.
    default:
        SQLFiltering = true;
        break;
    }
    FilterActive = !WhereClause.isEmpty() || !GridClause.isEmpty();
    if (FilterActive)
        FilterWarn = true;
    bool refacere = false;
    if (FForm)
    {
        // A rebuild still pending from an earlier change counts too, even if this filter altered
        // nothing.
        refacere = FForm->FRefacere || WhereClause != vechiWhere || GridClause != vechiGrid ||
                   FilterActive != vechiActiv;
        FForm->SetRefacere(refacere);
        FForm->SetModified(FForm->FModified || refacere);
    }
    GetFiltrareBuffer = GetFiltrare(true);
    if (FForm)
        BagaLWorkCaption("Ok." + FForm->Filtru);
    // refacere can be true only when there is a form, so FForm may be used here without a test.
    if (refacere && ListaIntrebare(Marcaj("F", *this) + FForm->BRefacere.Hint + "##" + "Continui?", "Atentie",
                                   false) == mrYes)
        RefacereListaClick(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Closing the window

bool TQlvLista::PregatesteInchiderea()
{
    // Set before the save question, so that SaveConfig already finds the new value. The chart is
    // gone even if the user then cancels the close.
    OpenWithGraphVisible = false;
    if (FGrafic)
    {
        // a chart placed into the list window goes back to its own, and the list opens with it next time
        if (FGrafic->PanelGrafic && FGrafic->PanelGrafic->Parent() != FGrafic)
        {
            FGrafic->PanelGrafic->SetParent(FGrafic);
            OpenWithGraphVisible = true;
        }
        Tgraf *g = FGrafic;
        // The member is cleared before the delete, so code reached from the chart's destruction
        // finds no chart instead of a dying one.
        FGrafic = nullptr;
        delete g;
    }
    if (!FForm)
        return true;
    const bool modificata = FForm->FModified || (FGrid && FGrid->Modified) || (FInspectorForm && FInspectorForm->Modified);
    int raspuns = mrNo;
    if (lstSave && modificata)
    {
        // A document, or a close started by Liste, offers no Cancel, and any answer but yes is
        // taken as no; the close can't be held up there.
        const bool faraCancel = FForm->IsDocument || (Liste && Liste->FromCloseQlvListe);
        raspuns = ListaIntrebare("Salvez configurarile?", String(), !faraCancel);
        if (faraCancel && raspuns != mrYes)
            raspuns = mrNo;
    }
    if (raspuns == mrCancel)
        return false;
    if (raspuns == mrYes)
        SaveConfig(String());
    // The wait control is moved back to the list panel when both exist. A document keeps its panel
    // visible.
    if (!FForm->IsDocument)
    {
        FForm->PBaza.Visible = false;
        if (FForm->BWait.Control && FForm->PList.Control)
            FForm->BWait.Control->SetParent(static_cast<TWinControl *>(FForm->PList.Control));
        HideWaitHolder();
    }
    return true;
}

void TQlvLista::BCloseClick(TListaCommand *)
{
    if (FInchidere || !PregatesteInchiderea())
        return;
    // Closing the window calls OnClose, which would prepare the close and ask a second time; the
    // flag stops that. It is cleared on failure as well, or a later close would skip the question.
    FInchidere = true;
    try
    {
        if (FMDIFrame)
            FMDIFrame->Close();
        else if (FForm)
            FForm->Close();
    }
    catch (...)
    {
        FInchidere = false;
        throw;
    }
    FInchidere = false;
}

bool TQlvLista::OnClose()
{
    // closed by the command above: its question was asked there
    return FInchidere || PregatesteInchiderea();
}

// ---------------------------------------------------------------------------------------------------------
// The inspector

void TQlvLista::ShowHideInspector(bool IsShow)
{
    if (!FForm)
        return;
    try
    {
        TInspectorHolder *insp = FInspectorForm;
        // The edit to return to is noted before hiding, from the page and its inner tab: page 3
        // with a nonzero AntetTab gives "HeaderPaginaH", with zero "HeaderDocH". Page 4 does the
        // same for the footer.
        if (!IsShow && insp && insp->Afisat)
        {
            if (insp->PageIndex == 3)
                insp->FocusedEdit = insp->AntetTab != 0 ? "HeaderPaginaH" : "HeaderDocH";
            else if (insp->PageIndex == 4)
                insp->FocusedEdit = insp->FooterTab != 0 ? "FooterPaginaH" : "FooterDocH";
        }
        FForm->Splitter.Visible = FForm->DownPanel.Visible = IsShow;
        if (insp)
        {
            insp->Afisat = IsShow;
            insp->Visible = IsShow;
        }
        if (FGrid)
            FGrid->ResizeEnabled(FForm->BBlock.Control, IsShow);
        if (IsShow)
        {
            if (FGrid)
                FGrid->EditareCapTabel = false;
            TListaRect &b = FForm->Bounds;
            // The panel's height, or 81 without a control, plus 250 is the least height of the
            // window, so the list keeps some room above the inspector.
            const int panou = FForm->DownPanel.Control ? FForm->DownPanel.Control->Height() : 81;
            b.Height = std::max(b.Height, panou + 250);
            b.Width = std::max(b.Width, 1000);
            // The lower limit is the host's, else the screen's; without either it is set so that
            // nothing moves. With a limit of 768, a window at 500 of height 400 would end at 900,
            // past 758, and is moved up to 358.
            const int jos = FForm->Host ? FForm->Host->ClientRect.Top + FForm->Host->ClientRect.Height
                                        : (Screen ? Screen->Height() : b.Top + b.Height + 10);
            if (b.Top + b.Height > jos - 10)
                b.Top = std::max(0, jos - 10 - b.Height);
            const int dreapta = Screen ? Screen->Width() : b.Left + b.Width + 10;
            if (b.Left + b.Width > dreapta)
                b.Left = std::max(0, dreapta - 10 - b.Width);
        }
        FForm->SyncControls();
    }
    catch (const std::exception &)
    {
        // the inspector's placing never stops the command that asked for it
    }
}

// True means the command was carried out, and RefacereListaClick goes on only then. Without the
// change right, without a form, or before EOFTbl is set, the result is false.
bool TQlvLista::TabSelect(TListaCommand *Sender)
{
    if (!lstModific)
    {
        MessageAccesDenied(String());
        return false;
    }
    if (!FForm)
        return false;
    if (!FForm->EOFTbl)
    {
        Beep(FForm);
        return false;
    }
    // BInspector switches the panel on or off, Tag 100 closes it, and any other Tag opens it at
    // the page of that number. A null Sender leaves the panel as it is.
    if (Sender == &FForm->BInspector)
        ShowHideInspector(!FForm->DownPanel.Visible);
    else if (Sender && Sender->Tag == 100)
        ShowHideInspector(false);
    else if (Sender)
    {
        ShowHideInspector(true);
        if (FInspectorForm)
        {
            FInspectorForm->PageIndex = int(Sender->Tag);
            FInspectorForm->InspectorTabsChange();
        }
    }
    if (FForm->DownPanel.Visible && FInspectorForm)
        FInspectorForm->Engage();
    return true;
}
