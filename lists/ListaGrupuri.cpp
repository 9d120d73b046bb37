// The list object's window: its assembly, the grid's group expansion and totals view, the group row filter
// and the filter captions, and the grid columns of the declared fields.
#include "lists/Lista.h"

#include "lists/ListaWnd.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>

namespace
{
// Callers pass nullptr when the language set is not loaded; a missing text object and an empty
// translation both fall back to def.
String MlTxt(TmlText *t, const char *def) { return t && !t->Text().isEmpty() ? t->Text() : String(def); }

// An empty small counts as not contained, although a plain contains finds the empty string in any
// text. Both sides are upper-cased, so case does not matter.
bool ContainsCI(const String &big, const String &small)
{
    return !small.isEmpty() && AnsiUpperCase(big).contains(AnsiUpperCase(small));
}

// NRCRT tells the kind of a row: values up to HeaderStart are group headers, values from
// FooterStart up are group footers or the general total, and the detail rows lie between the two.
int32_t NrCrt(TDataSet *d) { return int32_t(d->FieldByName("NRCRT")->AsLargeInt()); }
// GLOBALID is the order of the rows in the master query (AddMiez sorts by it), so the ids of a
// header and its footer bound the rows of that group.
int32_t GlobalID(TDataSet *d) { return int32_t(d->FieldByName("GLOBALID")->AsLargeInt()); }

// Restores the dataset's controls when the scope ends.
struct ControlsOff
{
    TDataSet *d;
    explicit ControlsOff(TDataSet *ds) : d(ds) { d->DisableControls(); }
    // Being a destructor, this also runs on an early return or an exception, so the dataset is not
    // left with its controls off.
    ~ControlsOff() { d->EnableControls(); }
};
} // namespace

// Turns the distance of a row code from HeaderStart or FooterStart into a zero-based group index,
// outermost first. Distances are 2^n - 1, so log2(groupid + 1) gives n. With three groups, 3 gives
// 3 - 2 - 1 = 0, 1 gives 1 and 0 gives 2. The general total lies at 7 and gives -1, which callers
// turn into level 0 by adding 1.
int32_t GroupIdCodeToGroupCode(int32_t GroupCount, int32_t groupid)
{
    // A negative distance has no usable logarithm here and is taken as the outermost group.
    if (groupid < 0)
        return 0;
    return GroupCount - int32_t(std::nearbyint(std::log2(float(groupid) + 1.0f))) - 1;
}

// ---------------------------------------------------------------------------------------------------------
// Window

void TQlvLista::CreateForm(bool aIsDocument)
{
    // The steps build on each other: the form comes first because the grid is constructed on it,
    // the title is settled before the docking branch copies it, and the form is shown or docked
    // last, when grid, handlers and commands are in place.
    IsOnDash = false;
    FForm = new TListaForm(FMDIFrame);
    if (!Quelvar_DeskTopApp)
        FForm->SetName("F" + Internal_FTmpTable);
    FForm->IsDocument = aIsDocument;
    if (aIsDocument)
    {
        FForm->BorderNone = true;
        static const int ids[] = {84, 85, 86, 100, 101, 102, 107, 108, 109, 110, 111, 140, 141, 142, 169, 170,
                                  244, 245, 246};
        // The row constants below are read just for the ids in this table. For another id, or when
        // no constants object is found, K_FSerRand and K_FExpSerRand keep the values they had.
        IDSerCuRanduri = std::find(std::begin(ids), std::end(ids), FID) != std::end(ids);
        if (IDSerCuRanduri)
        {
            // The list's own constants win over the shared KConst. If FKConst is set but is not a
            // TKConst, the cast gives null and KConst is not tried.
            TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
            if (k)
            {
                K_FSerRand = int32_t(k->AsInteger("FSerRand"));
                K_FExpSerRand = int32_t(k->AsInteger("FExpSerRand"));
            }
        }
    }
    FForm->Lista = this;
    // A child of a main window: among its children, placed where it places them.
    if (!QuietMode && !SetParamJob && FMDIFrame && !aIsDocument)
        if (auto *mw = dynamic_cast<TQlvMainWnd *>(FMDIFrame))
        {
            FForm->Host = TListaHost::Of(mw);
            FForm->Host->Children.push_back(FForm);
            mw->AddChild(FForm);
            // Taken after AddChild, since that call may have moved the form; the bounds have to
            // describe where the main window put it.
            FForm->Bounds = {FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height()};
            FForm->RegisteredWithMain = true;
        }

    // The display name already holds this text, so it is emptied to keep it from appearing twice
    // in the title.
    if (ContainsCI(FDisplayName, Prenume))
        Prenume.clear();
    // Copied before the prefix is put on below, so param stays the short form of the selection. If
    // the selection already contains the subunit name, just its first 10 characters are kept.
    String param = CeAmSelectat;
    if (ContainsCI(CeAmSelectat, DenSubunitateCurentaLista))
        param = Copy(param, 1, 10);
    // The subunit name goes in front of the selection unless that is switched off, the name is
    // already there, the selection is marked "CUMULAT F", or it holds the first 10 characters of
    // the name followed by "..".
    if (!FaraDenSubunitate && !ContainsCI(CeAmSelectat, DenSubunitateCurentaLista) &&
        !ContainsCI(CeAmSelectat, "CUMULAT F") && !ContainsCI(CeAmSelectat, Copy(DenSubunitateCurentaLista, 1, 10) + ".."))
        CeAmSelectat = DenSubunitateCurentaLista + " " + CeAmSelectat;

    if (IsLoadedFromDisk)
    {
        // A list loaded from disk shows the title saved with it; the parts joined in the other
        // branch describe a list that has just been built.
        FForm->Titlu = dskTitlu;
        AddToHintLista(dskTitlu);
        BagaBWaitHint("");
    }
    else
    {
        FForm->Titlu = FDisplayName + " " + Prenume + " " + CeAmSelectat;
        AddToHintLista(FDisplayName);
        AddToHintLista(Prenume);
        AddToHintLista(CeAmSelectat);
        FForm->StartTime = double(Time());
        FForm->DoCaption("");
    }
    TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
    // The value 2 of this constant asks for the short text, so the parameter gets param instead of
    // the full, prefixed selection.
    const bool cut = k && k->AsInteger("CeAmSelectat") == 2;
    AddParam(MlTxt(Ml1 ? Ml1->mlCeAmSelectat : nullptr, "Ce am selectat"), cut ? param : CeAmSelectat);

    FGrid = new TQlvLGrid(FForm);
    FGrid->SetModified(false);
    FGrid->SetColor(TColor(0xD6D6D6));
    FGrid->SetName("Grila");
    if (aIsDocument)
    {
        // Grid and list each hold this flag, so both are switched off together for a document.
        FGrid->SetLargeTableMode(false);
        FLargeTableMode = false;
    }
    else
        FGrid->SetLargeTableMode(FLargeTableMode);
    FGrid->SetVisible(true);
    FInspectorForm = FForm->xInspectorForm;
    if (FInspectorForm)
    {
        FInspectorForm->FLista = this;
        FInspectorForm->SetModified(false);
        FGrid->SetInspector(FInspectorForm);
        // GridColEnter does nothing but refresh the inspector, so it is connected only when there
        // is one.
        FGrid->OnColEnter = [this](TObject *) { GridColEnter(); };
    }
    FGrid->OnColumnMoved = [this](TObject *, int a, int b) { GridColumnMoved(a, b); };
    FGrid->OnColWidthsChanged = [this] { GridColWidthsChanged(); };
    FGrid->OnDataDblClick = [this](TObject *, int x, int y) { GridDataDblClick(x, y); };
    FForm->GrilaLista = FGrid;
    FForm->SyncControls();
    BindConfigCommands();
    BindRefacereCommands();

    // These commands save, restructure, filter or rebuild the list, and are switched off for one
    // that was loaded from disk.
    if (IsLoadedFromDisk)
        for (auto *c : {&FForm->Salvareversiunenoua1, &FForm->Structuralista, &FForm->Filtrare1, &FForm->Refacerelista})
            c->Enabled = false;
    if (aIsDocument)
        FForm->PSystem.Visible = false;
    NoGrid = false;
    FIsDocument = aIsDocument ? 1 : 0;
    FForm->AlphaBlend = true;
    FForm->SetAlphaBlend(true);

    if (!QuietMode && Quelvar_DeskTopApp)
    {
        // A list for a dashboard is wrapped in a TDockForm, and its own form is not shown by this
        // branch. The dynamic_cast also makes the branch fail when DashFrame is null or another
        // kind of window; the list then opens as an ordinary one unless SetParamJob is set.
        if ((DashRunning || ForDocking) && dynamic_cast<TQlvDock *>(DashFrame))
        {
            auto *dash = static_cast<TQlvDock *>(DashFrame);
            IsOnDash = true;
            auto *dock = new TDockForm(dash);
            // Without a given name, or when docking on request, the name is "L" and the current
            // time down to the millisecond, which is 17 digits, so docks created one after the
            // other get different names.
            dock->SetName(ForDocking || NumeDock.isEmpty() ? "L" + FormatDateTime("DDMMYYYYhhnnsszzz", Now()) : NumeDock);
            dock->Color = dash->PDock.Color;
            FForm->PTools.Visible = FForm->PWork.Visible = false;
            FForm->TitluLista.Visible = true;
            FForm->TitluLista.Caption = FForm->Titlu;
            dash->Nesturi.push_back(FForm->Titlu);
            FForm->SaveName = "Lista_" + IntToStr(FID);
            dock->BazaParent = FForm;
            dock->Lista = this;
            dock->CodJob1 = CodJob1ToDock;
            dock->AlphaBlend = true;
            dock->Shown = true;
            CodDash = dash->CodDash;
            // The dock is filed under its job code as text; a later dock with the same code takes
            // over the entry.
            dash->DockMemo[IntToStr(CodJob1ToDock)] = dock;
            if (ForDocking)
            {
                dock->Docked = true;
                dock->AlphaBlend = false;
            }
        }
        else if (!SetParamJob)
            FForm->Show();
    }
}

void TQlvLista::GridColumnMoved(int, int)
{
    SetModified(true);
}

// While InUpdate is set the widths are being changed by the program, so the list is not marked as
// modified and the row line counts are not worked out again. The grid's own row heights are
// recomputed in both cases.
void TQlvLista::GridColWidthsChanged()
{
    if (!InUpdate)
    {
        SetModified(true);
        CalcRowHeights();
    }
    if (FGrid)
        FGrid->ComputeRowHeights();
    if (FForm && FForm->DownPanel.Visible && FInspectorForm)
        FInspectorForm->Engage();
}

void TQlvLista::GridCellClick()
{
    if (FForm && FForm->DownPanel.Visible && FInspectorForm)
        FInspectorForm->Engage();
}

void TQlvLista::GridColEnter()
{
    if (FForm && FForm->DownPanel.Visible && FInspectorForm)
        FInspectorForm->Engage();
}

// ---------------------------------------------------------------------------------------------------------
// Group expansion

void TQlvLista::ValueCellAction(int X, int Y, bool &Handed)
{
    // Handed reports whether the cell gave a number. GridDataDblClick opens or closes the group of
    // a footer row just when it stays false.
    Handed = false;
    const String text = FGrid->GetRealText(X, Y);
    // The clipboard gets the text as shown, before the tests below, so cells that are no number
    // are copied too.
    if (Clipboard())
        Clipboard()->SetAsText(text);
    if (X <= 0 || text.isEmpty())
        return;
    const TFormatSettings &fs = FormatSettings();
    String t = text;
    // Thousand separators have to go before comma and dot are both mapped to the decimal
    // separator. With "." for thousands and "," for decimals, "1.234,50" becomes "1234,50" and
    // reads as 1234.5; the other order would leave two decimal separators and the conversion would
    // fail.
    t.remove(fs.ThousandSeparator);
    t.replace(',', fs.DecimalSeparator);
    t.replace('.', fs.DecimalSeparator);
    double v = 0;
    if (!TryStrToFloat(t, v, fs))
        return;
    if (auto *mw = dynamic_cast<TQlvMainWnd *>(FMDIFrame))
        mw->AddOperand(v);
    Handed = true;
}

// Chooses the action by row kind. A header row opens or closes its group without copying anything.
// Any other row first has its cell copied and offered as an operand, and a footer row goes on to
// its group only if the cell held no number.
void TQlvLista::GridDataDblClick(int X, int Y)
{
    if (!Liste || !FDataSet || !FGrid)
        return;
    bool handed = false;
    // Rows of a saved list cannot be fetched again from the master query, so the click stops at
    // copying the value.
    if (IsLoadedFromDisk)
    {
        ValueCellAction(X, Y, handed);
        return;
    }
    if (MyAction)
        LastMenuAction = MyAction->Tag();
    if (NrCrt(FDataSet) <= HeaderStart)
    {
        ClickHeader();
        return;
    }
    ValueCellAction(X, Y, handed);
    if (!handed && NrCrt(FDataSet) >= FooterStart)
        ClickFooter(nullptr, -1, FGrid->ClickXCoord, FGrid->ClickYCoord);
}

// Groups stay as they are for special lists, without an inspector, and while the inspector is on
// screen.
static bool GroupsBlocked(const TQlvLista *L)
{
    return L->Speciala || !L->FInspectorForm || L->FInspectorForm->Visible;
}

// Finds the footer that belongs to the clicked header and leaves the work to ClickFooter. The
// header's id goes along as forceId, so the cursor comes back to the header and not to the footer.
void TQlvLista::ClickHeader()
{
    if (GroupsBlocked(this) || !FDataSet)
        return;
    const int32_t G = FGrid->FGroupCount();
    int32_t forceId = 0;
    {
        ControlsOff off(FDataSet);
        const int32_t code = NrCrt(FDataSet);
        const int32_t L = GroupIdCodeToGroupCode(G, HeaderStart - code) + 1;
        FGrid->SetLastVisibleHF(L + 1);
        forceId = GlobalID(FDataSet);
        // on to the footer of the header's own level (or an outer one); the innermost level's footer is at
        // FooterStart itself, which the thresholds of level G + 1 do not step over
        const int32_t ownFooter = HeaderStart + FooterStart - code;
        while (!FDataSet->Eof() && NrCrt(FDataSet) < ownFooter)
            FDataSet->Next();
    }
    if (!FDataSet->Eof() && NrCrt(FDataSet) >= FooterStart)
        ClickFooter(nullptr, forceId, -1, -1);
}

void TQlvLista::ClickFooter(TObject *aButt, int32_t ForceIDStart, int X, int Y)
{
    ClickFooterImpl(aButt, ForceIDStart, X, Y, false);
}

// Moves on to the nearest footer, staying put if the current row is one, and opens that group with
// all its rows in one step instead of level by level.
void TQlvLista::DoExpandBtn(TObject *AButt)
{
    if (GroupsBlocked(this) || !FDataSet)
        return;
    {
        ControlsOff off(FDataSet);
        while (!FDataSet->Eof() && NrCrt(FDataSet) < FooterStart)
            FDataSet->Next();
    }
    if (!FDataSet->Eof() && NrCrt(FDataSet) >= FooterStart)
        ClickFooterImpl(AButt, -1, -1, -1, true);
}

// Opens or closes the group that ends at the current footer row. It walks back to the group's
// start to see whether rows are showing; if so, they are deleted from the dataset, otherwise they
// are fetched by AddMiez. With Expand the fetch takes all rows of the group at once.
void TQlvLista::ClickFooterImpl(TObject *aButt, int32_t ForceIDStart, int X, int Y, bool Expand)
{
    if (GroupsBlocked(this) || !FDataSet)
        return;
    FGrid->MessageNullGroup.clear();
    FGrid->MessageNullGroupDone = false;
    const int32_t G = FGrid->FGroupCount();
    const int32_t Cod = NrCrt(FDataSet);
    const int32_t level = GroupIdCodeToGroupCode(G, Cod - FooterStart) + 1;
    // Level 0 is the general total. With two groups its code is FooterStart + 3, so the index is 2
    // - 2 - 1 = -1 and the level 0. It has no header to walk back to, so it rebuilds the list
    // instead.
    if (level == 0)
    {
        ClickTotalGeneral(aButt, Expand ? -1 : X, Expand ? -1 : Y);
        return;
    }
    const int32_t H = HeaderStart + FooterStart - Cod;
    const int32_t IDStop = GlobalID(FDataSet);
    FDataSet->DisableControls();
    // The destructor closes the operation on every way out from here. It puts the cursor on the
    // wanted row before the controls are switched on again, and then shows the message gathered
    // about null groups, once.
    struct Last
    {
        TQlvLista *L;
        int32_t force, stop;
        bool expand;
        ~Last()
        {
            // ClickHeader passes its row id in force, so the cursor returns to the header;
            // otherwise, and with Expand, it lands on the footer.
            const int32_t target = !expand && force > 0 ? force : stop;
            L->FDataSet->Locate("GLOBALID", Variant(int64_t(target)));
            L->FDataSet->EnableControls();
            if (!L->FGrid->MessageNullGroup.isEmpty() && !L->FGrid->MessageNullGroupDone)
            {
                L->FGrid->MessageNullGroupDone = true;
                L->ListMultiLangMsgDlg(L->FGrid->MessageNullGroup, MlTxt(Ml ? Ml->mlEroare : nullptr, "Eroare"),
                                       mtWarning);
            }
        }
    } last {this, ForceIDStart, IDStop, Expand};

    bool PrimaLinie = false;
    // Prior does not move on the first record, so finding the same row again means that the footer
    // is the first row and nothing stands before its group. Otherwise Next goes back to the
    // footer.
    FDataSet->Prior();
    if (Expand ? NrCrt(FDataSet) == Cod && GlobalID(FDataSet) == IDStop : GlobalID(FDataSet) == IDStop)
        PrimaLinie = true;
    else
        FDataSet->Next();

    bool opened = false;
    while (true)
    {
        // Codes strictly between H and Cod belong to inner groups or detail rows, so meeting one
        // means the group is open. The walk ends at the start of the data, at the group's own or
        // an outer header, or at the footer of the preceding group of the same level.
        const int32_t c = NrCrt(FDataSet);
        if (c > H && c < Cod)
            opened = true;
        if (FDataSet->Bof() || c <= H || (c == Cod && GlobalID(FDataSet) != IDStop))
            break;
        FDataSet->Prior();
        if (FDataSet->Bof() && NrCrt(FDataSet) > H && NrCrt(FDataSet) < Cod)
            opened = true;
    }
    const int32_t IDStart = GlobalID(FDataSet);
    if (FForm)
        FForm->GlobalId = IDStart;
    FGrid->GlobalID = IDStart;

    if (opened)
    {
        while (!FDataSet->Eof() && GlobalID(FDataSet) != IDStop)
        {
            const int32_t c = NrCrt(FDataSet);
            // Delete leaves the cursor on the following row, so Next is called only for rows that
            // are kept.
            if (c > H && c < Cod)
                FDataSet->Delete();
            else
                FDataSet->Next();
        }
        return;
    }
    // The starting row itself stays; rows are removed from the one after it up to the footer,
    // which clears the range before new rows come in.
    FDataSet->Locate("GLOBALID", Variant(int64_t(IDStart)));
    FDataSet->Next();
    while (!FDataSet->Eof() && GlobalID(FDataSet) < IDStop)
        FDataSet->Delete();
    if (Expand)
    {
        AddMiez(PrimaLinie, true, IDStart, IDStop);
        return;
    }
    // deepen until a level shows rows; the detail rows come once the thresholds let every row through (past
    // the group count + 1), and a level whose thresholds equal the last one's would fetch the same rows
    for (int32_t n = 1; level + n <= G + 2; ++n)
    {
        const int32_t lastHeader = FGrid->LastVisibleHeaderStart;
        FGrid->SetLastVisibleHF(level + n);
        if (n > 1 && FGrid->LastVisibleHeaderStart == lastHeader)
            continue;
        // Stops at the first level that brought rows. It also stops once the thresholds no longer
        // hold anything back, because a deeper level could not add more.
        if (IDStart > IDStop || AddMiez(PrimaLinie, false, IDStart, IDStop) ||
            FGrid->LastVisibleHeaderStart > HeaderStart)
            break;
    }
}

// Returns 0 for the unfolded list, 1 for the centralised one and -1 when the dialog is closed
// without a choice. Sorting is off so the two entries keep this order.
int TQlvLista::AskDisplayKind(TObject *aButt, int X, int Y)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.SetCaption("Choose:");
    const std::pair<String, std::pair<int, TColor>> items[] = {
        {MlTxt(Ml2 ? Ml2->mlAfisareListaDesfasurata : nullptr, "Afisare lista desfasurata."), {0, clRed}},
        {MlTxt(Ml2 ? Ml2->mlAfisareListaCentralizata : nullptr, "Afisare lista centralizata."), {1, clBlack}}};
    for (const auto &[text, vc] : items)
    {
        auto *it = new TQlvDBListDlgItem;
        it->Display = text;
        it->Cod = vc.first;
        it->FntColor = vc.second;
        it->BkColor = vc.first == 0 ? TColor(0xE6F0FF) : TColor(0xF0F0F0);
        it->FntStyle = {fsBold};
        dlg.Add(it);
    }
    dlg.SetVisibleItems(2);
    (void)aButt;
    (void)X;
    (void)Y;
    const int r = dlg.Execute(nullptr);
    return r < 0 ? -1 : int(static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod);
}

// Rebuilds the whole list in the chosen mode. Cancelling the choice leaves everything untouched,
// because nothing is changed before the answer is known.
void TQlvLista::ClickTotalGeneral(TObject *aButt, int X, int Y)
{
    if (!FDataSet || !FGrid)
        return;
    FGrid->MessageNullGroup.clear();
    const int k = AskDisplayKind(aButt, X, Y);
    if (k < 0)
        return;
    Centralizat = k == 1;
    FGrid->Centralizat = Centralizat;
    MiezColl->Clear();
    FGrid->SetVisible(false);
    GetFiltrareBuffer = GetFiltrare(false);
    if (FInspectorForm)
        FInspectorForm->MakeHeaderMenu();
    // The form lets go of the table before InitDB2 rebuilds the data and gets it back only on
    // success, so it does not hold a dataset that has been replaced.
    if (FForm)
        FForm->TablaLista = nullptr;
    if (InitDB2(true))
    {
        Bloc->InitFields();
        CalcRowHeights();
        CompleteazaCampuri();
        BuildFilter();
        FGrid->SetDataSet(FDataSet);
        FGrid->InitColumns3(true);
        if (FInspectorForm)
            FInspectorForm->SetupGroups();
        if (FForm)
        {
            FForm->TablaLista = FDataSet;
            FForm->GrilaLista = FGrid;
            FForm->PrepareGFilter();
            BagaLWorkCaption(FForm->Filtru);
        }
        FGrid->EditForm = FForm;
    }
    // Placed after the if, so the grid comes back also when InitDB2 fails.
    FGrid->SetVisible(true);
    if (!FGrid->MessageNullGroup.isEmpty() && !FGrid->MessageNullGroupDone)
    {
        FGrid->MessageNullGroupDone = true;
        ListMultiLangMsgDlg(FGrid->MessageNullGroup, MlTxt(Ml ? Ml->mlEroare : nullptr, "Eroare"), mtWarning);
    }
}

// Fetches the rows between two ids from the master query, puts them before the footer EndGRUP, and
// tells whether the dataset grew. ViewAll ignores the level thresholds; without it ClickFooterImpl
// calls again with a deeper level until the result is true.
bool TQlvLista::AddMiez(bool PrimaLinie, bool ViewAll, int32_t BeginGRUP, int32_t EndGRUP)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // The footer is the first row here, so a copy of it is put in front while rows are being
    // inserted. Two rows then share one id, and one of them is deleted at the end.
    if (PrimaLinie && FDataSet->Locate("GLOBALID", Variant(int64_t(BeginGRUP))))
    {
        std::vector<Variant> vals;
        for (int i = 0; i < FDataSet->FieldCount() && i < 1001; ++i)
            vals.push_back(FDataSet->Fields(i)->Value());
        FDataSet->Insert();
        for (size_t i = 0; i < vals.size(); ++i)
            FDataSet->Fields(int(i))->SetValue(vals[i]);
        FDataSet->Post();
    }
    // Equal ids mean that no row precedes the footer, so the range starts at the beginning. Both
    // limits are left out: 12 and 40 fetch 13 to 39, while 40 and 40 fetch 2 to 39.
    if (BeginGRUP == EndGRUP)
        BeginGRUP = 1;
    String sql = FMasterCommandText + " WHERE (GLOBALID BETWEEN " + IntToStr(BeginGRUP + 1) + " AND " +
                 IntToStr(EndGRUP - 1) + ")\n";
    // Lets through the outer headers and footers down to the current level. Once
    // LastVisibleHeaderStart passes HeaderStart, the condition is dropped and detail rows come
    // too.
    if (!ViewAll && !(FGrid->LastVisibleHeaderStart > HeaderStart))
        sql += " AND((NRCRT<=" + IntToStr(FGrid->LastVisibleHeaderStart) + ")OR(NRCRT>=" +
               IntToStr(FGrid->LastVisibleFooterStart) + "))";
    sql += " Order By GlobalID";
    q.SetSQLText(sql);
    q.Open();
    // Counted after the copy above was added and compared before one of the pair is removed, so
    // the copy does not count as a change.
    const int before = FDataSet->RecordCount();
    // each row goes just before the footer, so they end in GLOBALID order
    for (q.First(); !q.Eof(); q.Next())
    {
        // Insert leaves the cursor on the new row, so the footer has to be found again each time.
        FDataSet->Locate("GLOBALID", Variant(int64_t(EndGRUP)));
        FDataSet->Insert();
        // Values are copied by position, so the dataset's fields must stand in the order of the
        // query's columns.
        for (int i = 0; i < q.FieldCount() && i < FDataSet->FieldCount(); ++i)
            FDataSet->Fields(i)->SetValue(q.Fields(i)->Value());
        if (!FSafeMODE && Bloc->Etaje->Count() > 0)
            Bloc->CalculeazaEtaje();
        if (FDataSet->State() == dsInsert)
            FDataSet->Post();
    }
    const bool changed = FDataSet->RecordCount() != before;
    q.Close();
    if (PrimaLinie && FDataSet->Locate("GLOBALID", Variant(int64_t(EndGRUP))))
        FDataSet->Delete();
    return changed;
}

// ---------------------------------------------------------------------------------------------------------
// Group row filter and filter captions

void TQlvLista::CheckGroupText(int k, const String &W, const String &D, const String &Text)
{
    // Both the text and the group names are upper-cased, so references are found whatever their
    // case.
    const String T = AnsiUpperCase(Text);
    const auto &gr = FGrid->FGroups;
    const int G = int(gr.size());
    String summary;
    // One line per group, each with the names from the outermost group down to it, and the tested
    // group marked differently. For groups A, B, C and k = 1 this gives "@11A@11", "@20A + B@20"
    // and "@11A + B + C@11".
    for (int j = 0; j < G; ++j)
    {
        String names;
        for (int i = 0; i <= j; ++i)
            names += (i ? " + " : "") + gr[size_t(i)].FDisplay;
        const String m = j == k ? "@20" : "@11";
        summary += m + names + m + "\r";
    }
    // Just the groups inside group k are looked for: their values change within group k, so its
    // header or footer has no single value to show.
    for (int m = k + 1; m < G; ++m)
    {
        const String N = AnsiUpperCase(gr[size_t(m)].FDisplay);
        String ref = "<&_" + N + ">";
        int p = Pos(ref, T);
        if (p == 0)
        {
            ref = "=\"" + N + "\"/>";
            p = Pos(ref, T);
        }
        if (p == 0)
            continue;
        String upto;
        for (int i = 0; i <= k + 1 && i < G; ++i)
            upto += (i ? " + " : "") + gr[size_t(i)].FDisplay;
        const String shown = Copy(LeftStr(T, p + Length(ref)), 1, 80) + "...";
        // The six arguments fill the placeholders in order, so a translation must keep the same
        // number and sequence.
        const String msg = MlFormat(
            MlTxt(Ml ? Ml->mlGrupariInListaslaGrupul20S11SAfiseazaValoriDinGrupUlterior15S11musaiTrebuieSaRepariSS
                     : nullptr,
                  "Grupari in lista##%s#La grupul  %s , %s # afiseaza valori din grup ulterior:# %s #Musai trebuie "
                  "sa repari %s :#  %s #"),
            {summary, D, W, "@20" + upto, W, shown});
        ListMultiLangMsgDlg(msg, MlFormat(MlTxt(Ml ? Ml->mlSInvalid : nullptr, "%s invalid"), {W}), mtWarning);
    }
}

// Hides the header, footer and total rows that the layout does not use, by excluding their NRCRT
// codes. The rows stay in the dataset; the texts of headers and footers that are used are checked
// on the way.
void TQlvLista::BuildFilter()
{
    String F;
    auto add = [&F](const String &clause) { F = F.isEmpty() ? "(" + clause + ")" : F + " and (" + clause + ")"; };
    bool hasTotals = false;
    const int32_t G = FGrid ? FGrid->FGroupCount() : 0;
    if (FGrid)
        for (const auto &c : FGrid->FVisibleCols)
            hasTotals = hasTotals || c->FHasTotal;
    int64_t totalCode = 0;
    // One step beyond the outermost footer: with three groups, 8 + FooterStart - 1 = FooterStart +
    // 7.
    if (G > 0)
        totalCode = int64_t(std::trunc(std::pow(2.0f, float(G)))) + FooterStart - 1;
    if (!hasTotals)
        add("NrCrt <> " + IntToStr(totalCode));
    for (int i = 0; i < G; ++i)
    {
        const auto &g = FGrid->FGroups[size_t(i)];
        // The inverse of GroupIdCodeToGroupCode. With three groups c is 3, 1 and 0, so the
        // innermost header is at HeaderStart, the outermost at HeaderStart - 3, and the footers
        // mirror them above FooterStart.
        const int64_t c = int64_t(std::trunc(std::pow(2.0, G - i - 1) - 1));
        if (g.FHasHeader)
            CheckGroupText(i, "antetul", g.FDisplay, g.FHeader);
        else
            add("NrCrt <> " + IntToStr(HeaderStart - c));
        if (g.FHasFooter)
            CheckGroupText(i, "finalul de grup", g.FDisplay, g.FFooter);
        else
            add("NrCrt <> " + IntToStr(FooterStart + c));
    }
    if (FGrid && !FGrid->FTotalGeneral.FHasFooter)
        F += (F.isEmpty() ? String() : String(" and ")) + "(NrCrt <> " + IntToStr(totalCode) + ")";
    if (FDataSet)
    {
        FDataSet->SetFilter(F);
        if (!F.isEmpty())
            FDataSet->SetFiltered(true);
    }
}

// Returns the translated filter and also sets the window's filter caption and the filter
// parameter. When no filter applies, both are set to empty text, which clears what an earlier call
// left there.
String TQlvLista::GetFiltrare(bool Cut_FilterWarn)
{
    String r, S, SS;
    if (!Quelvar_DeskTopApp)
        Cut_FilterWarn = true;
    if (FilterActive && !(WhereClause + GridClause).isEmpty() && !FaraJurnal)
    {
        // For a modified list with FilterWarn set, the filter is left out unless the caller passes
        // Cut_FilterWarn; outside the desktop application that flag is forced on.
        const bool applies = !lstModific || Cut_FilterWarn || !FilterWarn;
        if (applies)
        {
            r = TraduFiltru(WhereClause + GridClause);
            SS = NoFormattedFiltr(FilterCaption);
            S = "@20 FILTRU: @9" + SS;
        }
    }
    if (FForm)
        FForm->Filtru = S;
    AddParam(MlTxt(Ml1 ? Ml1->mlFiltru : nullptr, "FILTRU"), SS);
    return r;
}

String TQlvLista::NoFormattedFiltr(const String &In)
{
    String S = In;
    // The order matters: longer codes are replaced before the shorter ones inside them. " $5@9
    // A$5" followed by a carriage return becomes "(A)"; removing the carriage return first would
    // lose the closing bracket.
    for (auto [a, b] : {std::pair<const char *, const char *>("~", ""), {"@11", ""}, {"$5\r", ")"}, {"\r", ""},
                        {" $5@9 ", "("}, {" $5$5", ""}, {" $1", ""}, {" $4", "NU "}, {" $5", ""}})
        S = StringReplace(S, a, b, {rfReplaceAll});
    return S;
}

// ---------------------------------------------------------------------------------------------------------
// Columns and row heights

void TQlvLista::InitFormatting()
{
    if (!FGrid)
        return;
    const String noCfg = MlTxt(
        Ml ? Ml->mlNuGasescConfigurariPentruAceastaListaconfigureazoManualSauImportaConfigurarile : nullptr,
        "Nu gasesc configurari pentru aceasta lista.##Configureaz-o manual sau importa configurarile.#");
    // Matches each declared field with a grid column, creates the missing ones, and then copies
    // the field's properties to the column, so a saved layout follows the present field
    // declarations.
    for (int i = 0; i < FFields->Count(); ++i)
    {
        const auto *F = static_cast<TQlvListField *>(FFields->Objects(i));
        TQlvListColumn *C = FGrid->ColumnByFieldName(F->Name);
        if (F->ColumnType.Contains(ctBlind) && C)
            C->SetHidden(true);
        TQlvListColumn *col = nullptr;
        if (!C && (F->ColumnType.Contains(ctStandard) || F->ColumnType.Contains(ctHidden)))
        {
            auto nc = std::make_unique<TQlvListColumn>();
            // The plain pointer is taken before the column is moved into a list. It stays valid,
            // because the move hands over ownership and not the object.
            col = nc.get();
            if (F->ColumnType.Contains(ctHidden))
                FGrid->FVoodooCols.push_back(std::move(nc));
            else if (!FGrid->FVisibleCols.empty())
                FGrid->FNeafisateCols.push_back(std::move(nc));
            else
            {
                String capt;
                ListMultiLangMsgDlg(noCfg, capt, mtInformation);
                FGrid->FVisibleCols.push_back(std::move(nc));
                FGrid->SetNewFixedRows(1);
            }
            col->GetTitle(0)->FCaption = F->DisplayName;
        }
        else if (C)
        {
            col = C;
            if (F->ColumnType.Contains(ctHidden))
            {
                // A hidden field whose column stands elsewhere gets a second column among the
                // hidden ones, with the same caption. If the column is already there it is reused,
                // so running this again adds no duplicates.
                bool inHidden = false;
                for (const auto &v : FGrid->FVoodooCols)
                    inHidden = inHidden || v.get() == C;
                if (!inHidden)
                {
                    FGrid->FVoodooCols.push_back(std::make_unique<TQlvListColumn>());
                    col = FGrid->FVoodooCols.back().get();
                    col->GetTitle(0)->FCaption = C->GetTitle(0)->FCaption;
                }
            }
        }
        if (!col)
            continue;
        col->SetType(F->ColumnType);
        col->SetFieldName(UpperCase(F->Name));
        col->FDisplayName = F->DisplayName;
        col->FNumericField = F->NumericField;
        col->FDateField = F->DateField;
        switch (F->FieldType)
        {
        case ftString: col->SetTipCol(0); break;
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftBCD: case ftFMTBcd: col->SetTipCol(1); break;
        case ftDate: case ftDateTime: case ftTimeStamp: col->SetTipCol(2); break;
        case ftBlob: col->SetTipCol(4); break;
        case ftWideMemo: col->SetTipCol(5); break;
        default: break;
        }
    }
    if (FGrid->FVisibleCols.empty())
    {
        String capt;
        ListMultiLangMsgDlg(noCfg, capt, mtInformation);
        auto &n = FGrid->FNeafisateCols;
        for (size_t i = 0; i < n.size(); ++i)
            if (UpperCase(n[i]->FieldName()) == "NRCRT")
            {
                // The column is moved out before its slot is erased and then added at the end. The
                // break is needed because the vector has changed under the loop.
                auto c = std::move(n[i]);
                n.erase(n.begin() + long(i));
                n.push_back(std::move(c));
                break;
            }
    }
}

// A uniform height, when set, wins over the data. Otherwise RowHeight is read just for rows with a
// code above 0 and below FooterStart, and a stored 0 counts as one line.
int TQlvLista::SpecialRowHeight() const
{
    if (UniformRowH != 0)
        return UniformRowH;
    if (!FDataSet || !FDataSet->Active())
        return 1;
    const int64_t nr = FDataSet->FieldByName("NRCRT")->AsLargeInt();
    if (nr > 0 && nr < FooterStart)
    {
        const int h = int(FDataSet->FieldByName("RowHeight")->AsLargeInt());
        return h == 0 ? 1 : h;
    }
    return 1;
}

void TQlvLista::CalcRowHeights()
{
    if (!FSafeMODE && Bloc->Etaje->Count() > 0)
    {
        Bloc->MaxRanduri = 1;
        if (FDataSet && FDataSet->Active())
        {
            // The scan moves the cursor, so its place is restored on the normal path and on an
            // exception, in both cases before ControlsOff switches the controls on again.
            const auto mark = FDataSet->GetBookmark();
            ControlsOff off(FDataSet);
            try
            {
                for (; !FDataSet->Eof(); FDataSet->Next())
                    Bloc->CalculeazaEtaje();
            }
            catch (...)
            {
                FDataSet->GotoBookmark(mark);
                throw;
            }
            FDataSet->GotoBookmark(mark);
        }
        if (FGrid)
            FGrid->MaxRowHeight = Bloc->MaxRanduriFaraImg;
    }
    else if (FGrid && FGrid->MaxRowHeight > 1)
        FGrid->MaxRowHeight = 1;
}

// Appends a placeholder row, with "?" in text fields and 0 in numeric ones; fields of other types
// are not filled.
void TQlvLista::BagaLiniaFantoma()
{
    if (FDataSet->State() != dsEdit && FDataSet->State() != dsInsert)
        FDataSet->Edit();
    FDataSet->Append();
    for (int i = 0; i < FDataSet->FieldCount(); ++i)
    {
        TField *f = FDataSet->Fields(i);
        switch (f->DataType())
        {
        case ftString: case ftWideString: f->SetAsString("?"); break;
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftBCD: case ftFMTBcd: f->SetAsString("0"); break;
        default: break;
        }
    }
    if (TField *c = FDataSet->FindField("Color"))
        c->SetAsLargeInt(0xFFFFFF);
    FDataSet->Post();
}

// Returns false on every path; its effect is the reminder, shown for the listed forms while the
// flag check on their AppName file succeeds.
bool TQlvLista::IsNoAppName()
{
    static const int64_t forms[] = {101, 122, 128, 141, 189, 199};
    if (std::find(std::begin(forms), std::end(forms), FID) != std::end(forms) &&
        GetFlagOk("AppName" + IntToStr(FID) + ".dat", false))
    {
        String capt;
        ListMultiLangMsgDlg("In conformitate cu \"Ordinul Ministrului Finantelor Publice#nr. 2634 din 05.11.2015\" "
                            "este obligatorie precizarea#programului informatic si a versiunii utilizate la listare.##"
                            "Acest mesaj apare pana cand veti sterge fisierul AppName" +
                                IntToStr(FID) + ".dat#" + "aflat in acelasi director cu executabilul de Quelvar",
                            capt, mtInformation);
    }
    return false;
}

// Turns a comma-separated list of field keys into display names. ",A,B" loses its leading comma
// and becomes the two names, each followed by a comma, and then "...". A key without a field stays
// in upper case, and an empty list or a lone comma gives an empty text.
String TQlvLista::MakeDisplayName(const String &In) const
{
    String Cols = In;
    if (Cols.isEmpty())
        return String();
    if (Cols.startsWith(','))
        Cols = Copy(Cols, 2);
    if (Cols.isEmpty())
        return String();
    if (!Cols.endsWith(','))
        Cols += ",";
    String r;
    for (const String &n : Cols.split(',', Qt::SkipEmptyParts))
    {
        const String N = UpperCase(n);
        const TQlvListField *f = FieldByKey(N);
        r += (f ? f->DisplayName : N) + ",";
    }
    return r + "...";
}
