/*
 * Runs the window of one list: it builds the window's panels, buttons and popup menu, loads rows
 * in packets on a timer, and steps the window between minimised, normal and maximised sizes. The
 * code changes plain state records (panels, commands, Bounds, CaptionText, TimerEnabled), and
 * SyncControls copies them to the real controls, so a change shows only after a sync. Loading goes
 * from StartFetch through aTimerTimer to FinishFetch and ShowResult; until EOFTbl is true, the
 * grid panel stays disabled and search and pivot are refused. TListaHost belongs to a main window
 * and keeps the list windows open in it, the current one and the area they may use.
 */
#include "lists/ListaWnd.h"
#include "lists/ListaGraf.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvPersistent.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/SmarComp.h"
#include "framework/utils/grafic.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <random>

// The texts must be set before BuildControls runs: it copies each command's Caption into its
// button or menu item once, and SyncControls later refreshes only visibility, enabled state and
// hint for commands. RefreshWork comes last because it ends in a sync and needs the controls to
// exist.
TListaForm::TListaForm(TComponent *AOwner) : TQlvTitleForm(AOwner), xInspectorForm(new TInspectorHolder)
{
    Salvareconfigurari1.Caption = "Salvare configurari";
    Salvareversiunenoua1.Caption = "Salvare versiune noua";
    Refacerelista.Caption = "Refacere lista dupa configurari";
    FormatColoane.Caption = "Format lista";
    Inchideconfigurarile1.Caption = "Inchide configurarile";
    Inchideconfigurarile1.Tag = 100;
    Structuralista.Caption = "Coloane vizibile/Grupare";
    Structuralista.Tag = 5;
    Filtrare1.Caption = "Filtrare";
    PopTools.Caption = "Configurari coloane";
    Pivotare1.Caption = "Pivotare";
    Restartlista1.Caption = "Restart lista";
    BMenu.Caption = "Configurare";
    BMenu.Hint = "Acces la configurari lista";
    VizualizareGRAFIC1.Caption = "Vezi GRAFIC";
    Inchidelista1.Caption = "Inchide lista";
    Expandtoatalista1.Caption = "Expand/colaps toata lista";
    DeschideDoc.Caption = "Deschide documentul  <Ctrl Click>";
    DoNavigator.Caption = "Navigator documente  <Shift Click>";
    Logdocumente.Caption = "Log documente";
    Cautainlista1.Caption = "Cauta in lista";
    Repetaultimacautare1.Caption = "Repeta ultima cautare";
    Listaredetalii.Caption = "Listare detalii linie";
    ListaSerii.Caption = "Lista serii";
    ListaSerii.Tag = 179;
    // SetActive skips commands tagged 999, so the clock button keeps its enabled state while the
    // window is inactive.
    BWait.Tag = 999;
    Depozitarelista1.Caption = "Depozitare lista";
    Depozitarelista1.Visible = false; // its storage commands show it
    BInspector.Hint = "Format lista";
    BStruct.Hint = "Coloane vizibile#Grupare";
    BPivot.Hint = "Pivotare";
    BFiltru.Hint = "Filtrare";
    BSQL.Hint = "Parametri suplimentari";
    BSuplim.Hint = "Coloane suplimentare";
    BCalc.Hint = "Coloane calculate";
    BCalc.Tag = 1;
    BEtaj.Hint = "Coloane etajate";
    BEtaj.Tag = 2;
    BColorate.Hint = "Colorare conditionata";
    BColorate.Tag = 3;
    BRefacere.Hint = "Refacere lista dupa configurari";
    BSave.Hint = "Salvare configurari";
    BCollapseExpand.Hint = "Expandare/Colaps#pentru toata  lista";
    // Tag 1 makes BCollapseExpandClick go to the last row before it expands or collapses; the two
    // other commands wired to the same handler are not given this tag.
    BCollapseExpand.Tag = 1;
    QlvTouchButton2.Hint = "Expandare/Colaps#grup curent";
    BSearch.Hint = "Cauta in lista";
    BSearchN.Hint = "Repeta ultima cautare";
    BHome.Hint = "Home";
    BEnd.Hint = "End";
    LInreg.Caption = "0 linii";
    PList.Visible = false;
    PRezultat.Visible = false;
    DownPanel.Visible = false;
    PTools.Visible = false;
    TitluLista.Visible = false;
    GFilter.Visible = false;
    PGrid.Color = 14079702;

    Pivotare1.OnClick = BPivot.OnClick = [this](TListaCommand *) { BPivotClick(); };
    Restartlista1.OnClick = [this](TListaCommand *) { Restartlista1Click(); };
    BMenu.OnClick = [this](TListaCommand *) { BMenuClick(); };
    BMin.OnClick = [this](TListaCommand *) { BMinClick(); };
    BMax.OnClick = [this](TListaCommand *) { BMaxClick(); };
    // While ConfigMODE is set, both the close button and the menu's close item do nothing.
    BClose.OnClick = Inchidelista1.OnClick = [this](TListaCommand *) {
        if (!ConfigMODE)
            BCloseClick();
    };
    BSearch.OnClick = Cautainlista1.OnClick = [this](TListaCommand *) { BSearchClick(); };
    BSearchN.OnClick = Repetaultimacautare1.OnClick = [this](TListaCommand *) { BSearchNClick(); };
    BCollapseExpand.OnClick = QlvTouchButton2.OnClick = Expandtoatalista1.OnClick =
        [this](TListaCommand *c) { BCollapseExpandClick(c); };
    BHome.OnClick = [this](TListaCommand *) { BHomeClick(); };
    BEnd.OnClick = [this](TListaCommand *) { BEndClick(); };
    LSave.Hint = "Salvare configurari";
    BBlock.Hint = "Format lista";
    BList2D.Hint = "Printare in format eticheta";
    BPrint.Hint = "PRINTARE#lista";
    BPreview.Hint = "Vizualizare#PRINTARE";
    BSaveLista.Hint = "EXPORT LISTA";
    Previewprintare1.Caption = "Preview printare";
    Printare1.Caption = "Printare";
    Listareinformateticheta1.Caption = "Printare in format eticheta";
    Exportlista1.Caption = "Export lista";
    ExportCDSpentruCOMPARARE1.Caption = "Export FDS pentru COMPARARE";
    DEBUGAfiseazaDS1.Caption = "[DEBUG] Afiseaza DS";
    DEBUGGrupuri1.Caption = "[DEBUG] Groups";
    DEBUGLists1.Caption = "[DEBUG] Lists";
    DEBUGGrupuri1.Visible = DEBUGLists1.Visible = false;
    // The menu's output items act as the view bar's buttons, whoever wires those.
    Previewprintare1.OnClick = [this](TListaCommand *) { BPreview.Click(); };
    Printare1.OnClick = [this](TListaCommand *) { BPrint.Click(); };
    Listareinformateticheta1.OnClick = [this](TListaCommand *) { BList2D.Click(); };
    Exportlista1.OnClick = [this](TListaCommand *) { BSaveLista.Click(); };
    VizualizareGRAFIC1.OnClick = [this](TListaCommand *) { BGrafic.Click(); };
    BGrafic.OnClick = [this](TListaCommand *) { BGraficClick(); };
    BWait.OnClick = [this](TListaCommand *) { BWaitClick(); };
    BSave.OnClick = [this](TListaCommand *) { BSaveClick(); };
    Coloanesuplimentare1.Caption = "Coloane suplimentare";
    Coloanecalculate1.Caption = "Coloane calculate";
    Coloanecalculate1.Tag = 1;
    Coloaneetajate1.Caption = "Coloane etajate";
    Coloaneetajate1.Tag = 2;
    Colorareconditionata1.Caption = "Colorare conditionata";
    Colorareconditionata1.Tag = 3;
    Coloanesuplimentare1.OnClick = [this](TListaCommand *) { BSuplim.Click(); };
    Coloanecalculate1.OnClick = [this](TListaCommand *) { BCalc.Click(); };
    Coloaneetajate1.OnClick = [this](TListaCommand *) { BEtaj.Click(); };
    Colorareconditionata1.OnClick = [this](TListaCommand *) { BColorate.Click(); };
    DEBUGAfiseazaDS1.OnClick = [this](TListaCommand *) { DEBUGAfiseazaDS1Click(); };
    DEBUGGrupuri1.OnClick = [this](TListaCommand *) { DEBUGGrupuri1Click(); };
    DEBUGLists1.OnClick = [this](TListaCommand *) { DEBUGLists1Click(); };

    SetAlphaBlendValue(230);
    SetBorderWidth(BorderWidth);
    HelpContext = 10006;
    if (DesignObj[1])
    {
        ListColor = DesignObj[1]->EndVTitleColor;
        SetColor(ListColor);
    }
    BuildControls();
    RefreshWork();
}

TListaForm::~TListaForm()
{
    // The timer stops first, so that no tick runs on a window that is already being taken apart.
    if (aTimer)
        aTimer->SetEnabled(false);
    // a window freed without closing leaves its main window's children all the same
    if (Host)
    {
        // The entry in the host's list is a plain pointer. Left behind, it would be followed later
        // by MinimizedPlace or by the host's destructor after this window is gone.
        auto &v = Host->Children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (Host->Current == this)
            Host->Current = nullptr;
        // A main window that is itself being destroyed is not called any more; only the host's own
        // records are put right.
        if (Host->Main && !Host->Main->ComponentState().Contains(csDestroying))
        {
            if (Host->Main->CurrentChild() == this)
                Host->Main->SetCurrentChild(nullptr);
            Host->Main->RemoveChild(this);
        }
    }
    delete xInspectorForm;
    // the working table goes with the window; a server that cannot drop it now drops it with the session
    if (Lista)
    {
        // An exception leaving a destructor ends the program, so a failed drop has to stop inside
        // this block.
        try
        {
            Lista->DropTmptable();
        }
        catch (const std::exception &)
        {
            // the session's end drops it
        }
    }
}

void TListaForm::BuildControls()
{
    // Creates a panel and ties it to its state record. The size is a height for top and bottom
    // panels and a width for left and right ones; with alClient it is ignored, which is why 0 is
    // passed.
    auto panel = [this](TWinControl *parent, TListaPanel &p, TAlign align, int size) {
        auto *c = new TPanel(this);
        c->SetParent(parent);
        c->SetBevelOuter(bvNone);
        c->SetAlign(align);
        if (align == alTop || align == alBottom)
            c->SetHeight(size);
        else if (align == alLeft || align == alRight)
            c->SetWidth(size);
        p.Control = c;
        return c;
    };
    TPanel *baza = panel(this, PBaza, alClient, 0);
    TPanel *work = panel(baza, PWork, alBottom, WorkLineHeight);
    TPanel *tools = panel(baza, PTools, alBottom, 35);
    panel(baza, DownPanel, alBottom, 81);
    TPanel *rez = panel(baza, PRezultat, alBottom, 24);
    panel(baza, TitluLista, alTop, 21);
    TPanel *list = panel(baza, PList, alClient, 0);
    TPanel *left = panel(list, PLeft, alLeft, 11);
    TPanel *grid = panel(list, PGrid, alClient, 0);
    panel(grid, GFilter, alTop, 19);
    panel(tools, PUpDown, alRight, 60);
    // The filter row: one row of cells, one per shown column, bold.
    GFilterGrid = new TQlvStringGrid(this);
    GFilterGrid->SetParent(static_cast<TWinControl *>(GFilter.Control));
    GFilterGrid->SetAlign(alClient);
    GFilterGrid->SetRowCount(1);
    GFilterGrid->SetFixedRows(0);
    GFilterGrid->SetFixedCols(0);
    GFilterGrid->SetDefaultRowHeight(17);
    GFilterGrid->Font()->SetStyle(TFontStyles{fsBold});
    GFilterGrid->SetName("GFilter");
    Editor = new TEdit(this);
    Editor->SetName("Editor");
    // The edit box is a sibling of the filter row inside the grid panel and starts hidden.
    Editor->SetParent(grid);
    Editor->SetVisible(false);
    // a window dragged above its parent comes back to the top
    GFilterGrid->OnClick = [this](TObject *) {
        if (Parent() && (Top() < 0 || Bounds.Top < 0))
        {
            Bounds.Top = 0;
            SetTop(0);
        }
    };

    auto button = [this](TWinControl *parent, TListaCommand &cmd, int width) {
        auto *b = new TButton(this);
        b->SetParent(parent);
        b->SetAlign(alLeft);
        b->SetWidth(width);
        // A command without a caption shows the first 12 characters of its hint: "Coloane
        // vizibile#Grupare" gives "Coloane vizi". The full hint still reaches the button through
        // SyncControls.
        b->SetCaption(cmd.Caption.isEmpty() ? LeftStr(cmd.Hint, 12) : cmd.Caption);
        b->OnClick = [&cmd](TObject *) { cmd.Click(); };
        cmd.Control = b;
    };
    button(work, BMenu, 80);
    for (TListaCommand *c : {&BInspector, &BStruct, &BPivot, &BFiltru, &BSQL, &BSuplim, &BCalc, &BEtaj, &BColorate,
                             &BRefacere, &BSave, &BCollapseExpand, &QlvTouchButton2, &BSearch, &BSearchN, &BList2D,
                             &BPrint, &BPreview, &BSaveLista, &BGrafic})
        button(tools, *c, 40);
    // The narrow strip: three small buttons one under the other.
    for (TListaCommand *c : {&BBlock, &BHome, &BEnd})
    {
        button(left, *c, 11);
        c->Control->SetAlign(alTop);
        c->Control->SetHeight(20);
        // The strip's buttons are only 11 pixels wide, so the text that the helper took from the
        // hint is removed again.
        static_cast<TButton *>(c->Control)->SetCaption(String());
    }
    // The clock sits in the bottom panel, at its right.
    button(static_cast<TWinControl *>(DownPanel.Control), BWait, 24);
    BWait.Control->SetAlign(alRight);
    BWait.Control->SetTag(999);
    auto label = [this](TWinControl *parent, TListaPanel &p, TAlign align) {
        auto *l = new TLabel(this);
        l->SetParent(parent);
        l->SetAlign(align);
        p.Control = l;
    };
    label(work, LSave, alLeft);
    label(work, LRefacere, alLeft);
    label(work, LInreg, alRight);
    label(work, LWork, alClient);
    // The label acts as a second save button, but only with the right to save; BSaveClick then
    // checks the rights again and asks for confirmation.
    LSave.Control->OnClick = [this](TObject *) {
        if (Lista && Lista->lstSave)
            BSave.Click();
    };
    LRefacere.Control->OnClick = [this](TObject *) { BRefacere.Click(); };

    // The array holds the addresses of the three member pointers, so the loop below fills the
    // members themselves. DoRezultate later pairs box i with the dataset field "Rezultat" plus i.
    TEdit **boxes[] = {&Rezultat1, &Rezultat2, &Rezultat3};
    const TColor colours[] = {clWindow, TColor(8421631), TColor(13876862)};
    for (int i = 0; i < 3; ++i)
    {
        auto *e = new TEdit(this);
        e->SetParent(rez);
        e->SetAlign(alLeft);
        e->SetWidth(150);
        e->SetReadOnly(true);
        e->SetColor(colours[i]);
        e->SetName("Rezultat" + IntToStr(i + 1));
        *boxes[i] = e;
    }

    // The popup menu, in its order; "-" is a separator.
    menu = new TPopupMenu(this);
    // A null command adds a separator. Otherwise the item is stored in the command, which is how
    // SyncControls can later hide or disable it.
    auto item = [this](TListaCommand *cmd) {
        auto *m = new TMenuItem(this);
        menu->Items()->Add(m);
        if (!cmd)
        {
            m->SetCaption("-");
            return;
        }
        m->SetCaption(cmd->Caption);
        m->OnClick = [cmd](TObject *) { cmd->Click(); };
        cmd->Item = m;
    };
    // The separators are cast to TListaCommand * because a braced list in a range-for must deduce
    // one element type; a bare nullptr among the pointers would not compile.
    for (TListaCommand *c : {&VizualizareGRAFIC1, (TListaCommand *)nullptr, &Inchideconfigurarile1, &Inchidelista1,
                             &Restartlista1, (TListaCommand *)nullptr, &PopTools, &FormatColoane, &Structuralista,
                             &Expandtoatalista1, &Filtrare1, &Pivotare1, &Refacerelista, (TListaCommand *)nullptr,
                             &Salvareconfigurari1, &Salvareversiunenoua1, (TListaCommand *)nullptr, &DeschideDoc,
                             &DoNavigator, &Logdocumente, (TListaCommand *)nullptr, &Cautainlista1,
                             &Repetaultimacautare1, (TListaCommand *)nullptr, &Listaredetalii, &ListaSerii,
                             (TListaCommand *)nullptr, &Previewprintare1, &Printare1, &Listareinformateticheta1,
                             (TListaCommand *)nullptr, &Exportlista1, &Depozitarelista1, &ExportCDSpentruCOMPARARE1,
                             (TListaCommand *)nullptr, &DEBUGAfiseazaDS1, &DEBUGGrupuri1, &DEBUGLists1})
        item(c);
    // These four become a submenu of PopTools, so the loop above must already have given PopTools
    // its menu item.
    for (TListaCommand *c : {&Coloanesuplimentare1, &Coloanecalculate1, &Coloaneetajate1, &Colorareconditionata1})
    {
        auto *m = new TMenuItem(this);
        PopTools.Item->Add(m);
        m->SetCaption(c->Caption);
        m->OnClick = [c](TObject *) { c->Click(); };
        c->Item = m;
    }
    menu->OnPopup = [this](TObject *) { menuPopup(); };
    SetPopupMenu(menu);

    aTimer = new TTimer(this);
    aTimer->SetEnabled(false);
    // aTimerTimer works on every second tick, so with 10 ms a packet is asked for about every 20
    // ms at best.
    aTimer->SetInterval(10);
    aTimer->OnTimer = [this](TObject *) { aTimerTimer(); };
}

// Copies the state records to the controls, in that direction only. Call it after changing a
// record; a value set directly on a control that has a record is overwritten by the next sync.
void TListaForm::SyncControls()
{
    // Setting visibility or bounds can raise events whose handlers sync again; such a nested call
    // returns at once instead of recursing.
    if (FSyncing)
        return;
    FSyncing = true;
    for (TListaPanel *p : {&PGrid, &DownPanel, &PWork, &PTools, &PBaza, &TitluLista, &PList, &PRezultat, &GFilter,
                           &LWork, &LSave, &LRefacere, &LInreg, &PUpDown, &PLeft})
        if (p->Control)
        {
            p->Control->SetVisible(p->Visible);
            p->Control->SetEnabled(p->Enabled);
            p->Control->SetHint(p->Hint);
            // Only TitluLista, LWork, LSave, LRefacere and LInreg pass this test and get their
            // Caption copied. The others are containers, whose text would otherwise be painted on
            // the panel.
            if (p != &PGrid && p != &PBaza && p != &PList && p != &PTools && p != &PWork && p != &PUpDown &&
                p != &GFilter && p != &DownPanel && p != &PRezultat && p != &PLeft)
                p->Control->SetCaption(p->Caption);
            // Colour 0 means "not set" and leaves the control's colour alone, so black cannot be
            // asked for through a record.
            if (p->Color)
                p->Control->SetColor(TColor(p->Color));
        }
    for (TListaCommand *c :
         {&Salvareconfigurari1, &Salvareversiunenoua1, &Refacerelista, &BRefacere, &BFiltru, &BSuplim, &BSQL,
          &BInspector, &FormatColoane, &Inchideconfigurarile1, &Structuralista, &Filtrare1, &PopTools, &Pivotare1,
          &BPivot, &BMenu, &Restartlista1, &BStruct, &BCalc, &BEtaj, &BColorate, &BMin, &BMax, &BClose,
          &VizualizareGRAFIC1, &Inchidelista1, &Expandtoatalista1, &DeschideDoc, &DoNavigator, &Logdocumente,
          &Cautainlista1, &Repetaultimacautare1, &Listaredetalii, &ListaSerii, &Depozitarelista1, &BCollapseExpand,
          &QlvTouchButton2, &BSearch, &BSearchN, &BHome, &BEnd, &BSave, &BWait, &BBlock, &BList2D, &BPrint, &BPreview,
          &BSaveLista, &BGrafic, &Previewprintare1, &Printare1, &Listareinformateticheta1, &Exportlista1,
          &ExportCDSpentruCOMPARARE1, &DEBUGAfiseazaDS1, &DEBUGGrupuri1, &DEBUGLists1, &Coloanesuplimentare1,
          &Coloanecalculate1, &Coloaneetajate1, &Colorareconditionata1})
    {
        // A command may have a button, a menu item, both or neither: BPivot has only a button and
        // Pivotare1 only a menu item. That is why their Visible flags have to be set in pairs.
        if (c->Control)
        {
            c->Control->SetVisible(c->Visible);
            c->Control->SetEnabled(c->Enabled);
            c->Control->SetHint(c->Hint);
        }
        if (c->Item)
        {
            c->Item->SetVisible(c->Visible);
            c->Item->SetEnabled(c->Enabled);
        }
    }
    // the engine's grid comes without a parent; one placed elsewhere stays there
    if (GrilaLista && PGrid.Control && !GrilaLista->Parent())
    {
        GrilaLista->SetParent(static_cast<TWinControl *>(PGrid.Control));
        GrilaLista->SetAlign(alClient);
        GrilaLista->SetPopupMenu(menu);
    }
    // TimerEnabled is only the wish; the real timer starts or stops at this point, so StartFetch
    // and FinishFetch depend on a sync after they change it.
    if (aTimer && aTimer->Enabled() != TimerEnabled)
        aTimer->SetEnabled(TimerEnabled);
    // DoCaption only prepares CaptionText, and the window takes it over here. An empty text leaves
    // the present caption.
    if (!CaptionText.isEmpty() && Caption() != CaptionText)
        SetCaption(CaptionText);
    // A zero width or height means that Bounds has not been filled yet, and the window keeps its
    // own size. The comparison avoids a needless resize on each sync, which runs often while rows
    // load.
    if (Bounds.Width > 0 && Bounds.Height > 0 &&
        (Left() != Bounds.Left || Top() != Bounds.Top || Width() != Bounds.Width || Height() != Bounds.Height))
        SetBounds(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    FSyncing = false;
}

void TListaForm::DoShow()
{
    TQlvTitleForm::DoShow();
    // A double-click on the title steps the size up.
    if (TitleBar() && !TitleBar()->OnDblClick)
    {
        TitleBar()->OnDblClick = [this](TObject *) { BMaxClick(); };
        // the theme's title font; the filter row writes in the title's colour
        if (DesignObj[1])
        {
            TitleBar()->FontName = DesignObj[1]->VTitleFontName;
            TitleBar()->FontSize = DesignObj[1]->VTitleFontSIZE;
            TitleBar()->FontColor = TColor(DesignObj[1]->VTitleFontColor);
            TitleBar()->FontStyle = DesignObj[1]->VTitleFontBold == 1 ? TFontStyles{fsBold} : TFontStyles{};
            if (GFilterGrid)
                GFilterGrid->Font()->SetColor(TitleBar()->FontColor);
        }
    }
    // The remembered size must be read before QlvTitleFormShow, which cuts it to the room
    // available and then keeps the result as the size to restore. Documents fill the host's area
    // and have no remembered size.
    if (!IsDocument)
        ReadRemembered();
    QlvTitleFormShow();
}

void TListaForm::DoClose(TCloseAction &Action)
{
    // The base class runs first because it settles Action; nothing of the list may be taken down
    // before it is known that the window really closes.
    TQlvTitleForm::DoClose(Action);
    // the list's question was cancelled: the window stays as it is
    if (Action == caNone)
        return;
    PBaza.Visible = false;
    TimerEnabled = false;
    if (Liste && Lista)
        Liste->CloseListaLater(Lista);
    if (!IsDocument)
        WriteRemembered();
    if (Host && !IsDocument)
    {
        // The window leaves the host's list before the next current one is chosen; otherwise
        // back() could return the window that is closing. With windows A, B and C open and C
        // closing, B becomes current.
        auto &v = Host->Children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (Host->Current == this)
        {
            Host->Current = v.empty() ? nullptr : v.back();
            if (Host->Current)
                Host->Current->BringToFront();
        }
        // With no list window left, the main window's buttons are turned off by the Apply call
        // below.
        if (v.empty())
            Host->ButtonsEnabled = false;
        try
        {
            if (Host->Main)
                Host->Main->RemoveChild(this);
            Host->Apply();
        }
        catch (...)
        {
            // a main window that cannot take the change leaves its buttons off
            Host->ButtonsEnabled = false;
        }
    }
    SyncControls();
}

void TListaForm::Paint()
{
    PaintColors();
    TQlvTitleForm::Paint();
}

void TListaForm::PaintColors()
{
    // The highlight is derived from the window's present colour at every paint, so a colour change
    // needs no other call. The filter and strip controls are set directly instead of through a
    // full sync, which would touch every control during painting.
    GFilter.Color = uint32_t(GetHighLightColor(Color(), 15));
    if (GrilaLista)
        GrilaLista->OrigBColor = TColor(GFilter.Color);
    if (GFilter.Control)
        GFilter.Control->SetColor(TColor(GFilter.Color));
    if (BBlock.Control)
        BBlock.Control->SetColor(TColor(GFilter.Color));
}

void TListaForm::ReadRemembered()
{
    if (!Lista)
        return;
    // The name holds the list's id and version, so each version of a list keeps its own size: id
    // 12, version 3 gives "Lista_12V3" with the key "List@Lista_12V3". WriteRemembered relies on
    // this name and writes nothing while it is empty.
    SaveName = "Lista_" + IntToStr(Lista->FID) + "V" + IntToStr(Lista->FVer);
    const String key = "List@" + SaveName;
    try
    {
        TQlvXMLControlReader reader;
        reader.SetFileName(QlvAppDataPath() + SaveName);
        String colour = IntToStr(int64_t(DesignObj[1] ? DesignObj[1]->StartVTitleColor : Color()));
        String w, h;
        reader.ReadProperty(key, "Color", colour);
        reader.ReadProperty(key, "Width", w);
        reader.ReadProperty(key, "Height", h);
        // A colour that is not a number falls back to the window's present one. ListColor is kept
        // as well, because RestoreListView paints the window with it after the chart.
        ListColor = TColor(StrToInt64Def(colour, int64_t(Color())));
        SetColor(ListColor);
        // A missing size leaves Bounds untouched; a text that is not a number counts as 100 before
        // RememberedSize adjusts it.
        if (!w.trimmed().isEmpty())
            Bounds.Width = RememberedSize(int(StrToIntDef(w, 100)));
        if (!h.trimmed().isEmpty())
            Bounds.Height = RememberedSize(int(StrToIntDef(h, 100)));
    }
    catch (...)
    {
        // a size that cannot be read leaves the window as it is
    }
}

void TListaForm::WriteRemembered()
{
    if (SaveName.isEmpty())
        return;
    const String key = "List@" + SaveName;
    try
    {
        TQlvXMLControlWriter writer;
        writer.SetFileName(QlvAppDataPath() + SaveName);
        // While the window is minimised, Bounds is only the small strip above the status bar, so
        // the size saved by BMinClick is written instead. In the other states the present Bounds
        // are written, a maximised size included.
        const bool minimized = MinMax == -1;
        writer.WriteProperty(key, "Width", IntToStr(minimized ? FMaxWidth : Bounds.Width));
        writer.WriteProperty(key, "Height", IntToStr(minimized ? FMaxHeight : Bounds.Height));
        writer.WriteProperty(key, "Color", IntToStr(int64_t(Color())));
        writer.Flush();
    }
    catch (...)
    {
        // the size is written again at the next close
    }
}

// Adds a line to the recorded script, and does nothing unless recording has started and its memo
// exists. Callers therefore need no test of their own.
void TListaForm::Record(const String &Line)
{
    if (Qlv_WizzStarted && Qlv_Memo)
        Qlv_Memo->Lines()->Add(Line);
}

// Guard for commands that need the whole list, since rows arrive in packets. It returns true once
// the last packet is in; before that it counts the refusal in Beeps, sounds a beep and returns
// false.
bool TListaForm::AllRowsOrBeep()
{
    if (EOFTbl)
        return true;
    ++Beeps;
    MessageBeep(MB_BEEP_DEFAULT);
    return false;
}

// Works out the states that depend on the present row or list just before the menu appears;
// without the sync the items would show their old state. When HasRowDetails is not set, the
// details item is disabled.
void TListaForm::menuPopup()
{
    Depozitarelista1.Enabled = !(Lista && Lista->Speciala);
    Listaredetalii.Enabled = HasRowDetails && HasRowDetails();
    SyncControls();
}

void TListaForm::BSearchClick()
{
    if (!AllRowsOrBeep())
        return;
    EnableBotoane(false);
    try
    {
        if (GrilaLista)
            GrilaLista->FindText();
    }
    catch (...)
    {
        // The buttons must come back on the failing path too, or a search that throws would leave
        // the window unusable. The exception then goes on to the caller.
        EnableBotoane(true);
        throw;
    }
    EnableBotoane(true);
}

void TListaForm::BSearchNClick()
{
    if (AllRowsOrBeep() && GrilaLista)
        GrilaLista->FindNext();
}

void TListaForm::BCollapseExpandClick(TListaCommand *Sender)
{
    // Does nothing for a list without groups, since there is nothing to expand, or for one loaded
    // from disk.
    if (!Liste || !Lista || !GrilaLista || GrilaLista->FGroupCount() == 0 || Lista->IsLoadedFromDisk || !TablaLista)
        return;
    // The Control test lets only a command with a real button through, so the menu's expand item
    // does not move the cursor.
    if (Sender && Sender->Control && Sender->Tag == 1)
        TablaLista->Last();
    Lista->DoExpandBtn(nullptr);
}

void TListaForm::BHomeClick()
{
    if (TablaLista && TablaLista->Active())
        TablaLista->First();
}

void TListaForm::BEndClick()
{
    if (TablaLista && TablaLista->Active())
        TablaLista->Last();
}

// The checks run in order: all rows loaded, the list free and not from disk, the right to modify,
// no balance columns. Only then come the question about unsaved settings and the dialog.
void TListaForm::BPivotClick()
{
    if (!AllRowsOrBeep())
        return;
    if (!Lista || Lista->IsLoadedFromDisk || Lista->InUpdate || !GrilaLista)
        return;
    if (!Lista->lstModific)
    {
        MessageAccesDenied(String());
        return;
    }
    if (Lista->ListaCuSold)
    {
        MessageDlg("Lista cu coloane de tip sold nu poate fi pivotata", mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    // Changes can be noted in three places, the window, the grid and the inspector, and one of
    // them is enough to ask.
    const bool modified = FModified || GrilaLista->Modified || (xInspectorForm && xInspectorForm->Modified);
    if (modified)
    {
        if (Lista->lstSave)
        {
            const int r = MessageDlg("Salvez configurarile?", mtConfirmation,
                                     mbYesNoCancel, 0);
            // Cancel gives up the pivot. Yes saves first, while No goes on to the dialog with the
            // changes unsaved.
            if (r == mrCancel)
                return;
            if (r == mrYes && OnSaveConfig)
                OnSaveConfig();
        }
        else
            MessageAccesDenied(String());
    }
    // The result stays 0 when there is no dialog or when it throws, so the list is then neither
    // closed nor reloaded.
    int result = 0;
    GrilaLista->SetEnabled(false);
    EnableBotoane(false);
    try
    {
        if (RunPivotDialog)
            result = RunPivotDialog(this);
    }
    catch (...)
    {
        // a failed dialog leaves the list as it was
    }
    EnableBotoane(true);
    GrilaLista->SetEnabled(true);
    SyncControls();
    // Results 3 and 4 both close the list. With 4, and only if the list has an action, its packed
    // id and version are first left in ListReloadAction.
    if (result == 3 || result == 4)
    {
        if (result == 4 && Lista->MyAction)
            ListReloadAction = int32_t(PackListTag(Lista->FID, Lista->FVer));
        if (OnCloseList)
            OnCloseList();
    }
}

void TListaForm::BCloseClick()
{
    if (Lista)
    {
        // The flag is set before the progress test, so it stays set even when a running operation
        // makes this click return without closing the window.
        Lista->ForceCloseLista = true;
        if (Lista->FSPInProgress)
            return;
    }
    if (OnCloseList)
        OnCloseList();
}

// Builds the count with the singular or plural ending: 1 gives "1 linie", 0 gives "0 linii", and
// 1234 gives "1,234 linii" where the comma is the thousands separator.
String TListaForm::LineCountText(int64_t Rows)
{
    return FormatFloat("#,##0.#", double(Rows)) + " lini" + (Rows == 1 ? "e" : "i");
}

void TListaForm::BagaLInreg()
{
    try
    {
        if (TablaLista && TablaLista->Active())
        {
            LInreg.Caption = LineCountText(TablaLista->RecordCount());
            // The recorded script gets a check that compares the label with the text just shown,
            // so a replay can confirm the number of rows.
            if (LInreg.Control)
                Record("  Compara(" + GetCreangaTestComplete(LInreg.Control) + ".Caption, '" + LInreg.Caption + "');");
        }
    }
    catch (...)
    {
        // the count keeps its last text
    }
}

// Works out the status line from FInfo, FRefacere and FModified. The setters below change one of
// these and then call this, which also refreshes the row count and syncs.
void TListaForm::RefreshWork()
{
    LWork.Caption = FInfo;
    LRefacere.Visible = LRefacere.Blinking = FRefacere;
    if (FRefacere)
        LRefacere.Caption = "~@20Refacere lista";
    // The save reminder needs both a change and the right to save; without the right it stays
    // hidden even though FModified is true.
    if (Lista && Lista->lstSave)
    {
        LSave.Visible = LSave.Blinking = FModified;
        if (FModified)
            LSave.Caption = "~@9Salvare configurari";
    }
    else
        LSave.Visible = LSave.Blinking = false;
    BagaLInreg();
    SyncControls();
}

// Adds each message to Info and shows only the last one in the status line. Outside the desktop
// application the text is just added to Info and FInfo is left empty.
void TListaForm::SetInfo(const String &Val)
{
    Info += Val + "\n";
    FInfo.clear();
    if (!Quelvar_DeskTopApp)
        return;
    static const String empty = "Lista nu contine nimic!";
    String text = Val;
    // Once the "nothing in the list" message has come, ListaGoala stays set and later messages are
    // put after that text. Their "Ok." mark is cut off first, so an empty list does not go on to
    // DoRezultate.
    if (text == empty)
        ListaGoala = true;
    else if (ListaGoala)
    {
        FInfo = empty;
        if (text.startsWith("Ok."))
            text = Copy(text, 4);
    }
    if (text.startsWith("Ok."))
        DoRezultate();
    FInfo += text;
    RefreshWork();
    // The full filter as the hint of a line too long to read.
    LWork.Hint = FInfo.size() > 120 && Lista ? TQlvLista::NoFormattedFiltr(FInfo) : String();
}

void TListaForm::SetModified(bool Value)
{
    FModified = Value;
    // The grid keeps its own flag, which BPivotClick also tests; both have to change together, or
    // a cleared change would still bring up the save question.
    if (GrilaLista)
        GrilaLista->SetModified(Value);
    RefreshWork();
}

void TListaForm::SetRefacere(bool Value)
{
    FRefacere = Value;
    RefreshWork();
}

// Builds the title from the start time and a suffix that must bring its own closing bracket. For a
// title "Stoc" started at 10:15, an empty suffix gives "Stoc (start 10:15 )" and FinishFetch makes
// it "Stoc (start 10:15 - finish: 10:16 )". It also sets MsgHolderStart, from which the elapsed
// time is measured.
void TListaForm::DoCaption(const String &Suffix)
{
    MsgHolderStart = StartTime;
    MsgHolderTrace(FormatDateTime("hh nn:ss:zzz", TDateTime(StartTime)) + " Start GENERARE ");
    const String start = FormatDateTime("hh:nn", TDateTime(StartTime));
    CaptionText = Titlu + " (start " + start + " " + (Suffix.isEmpty() ? String(")") : Suffix);
}

void TListaForm::Show()
{
    Shown = true;
    TQlvTitleForm::Show();
}

void TListaForm::DoRezultate()
{
    TDataSet *ds = Lista ? static_cast<TDataSet *>(Lista->FDataSet) : TablaLista;
    // Runs only in test mode and on an open dataset, because it moves the cursor.
    if (!ds || !ds->Active() || !Qlv_Testare)
        return;
    Record("  WaitFinishList;");
    // The results are read from the last row, and the cursor is left there.
    ds->Last();
    TEdit *boxes[] = {Rezultat1, Rezultat2, Rezultat3};
    for (int i = 0; i < 3; ++i)
    {
        if (!boxes[i])
            continue;
        boxes[i]->SetText(String());
        // A dataset without the field leaves its box empty and records no check for it.
        if (TField *f = ds->FindField("Rezultat" + IntToStr(i + 1)))
        {
            boxes[i]->SetText(f->DisplayText());
            Record("  Compara(" + GetCreangaTestComplete(boxes[i]) + ".Text, '" + boxes[i]->Text() + "');");
        }
    }
}

void TListaForm::QlvTitleFormShow()
{
    const bool configurable = Lista && Lista->NotBlind;
    PopTools.Visible = configurable;
    Structuralista.Visible = configurable;
    Pivotare1.Visible = BPivot.Visible = configurable && !Quelvar_POSTGRES;

    // A saved position is used only when its tag matches this list's id and version, so another
    // list opened in between does not land there.
    if (Lista && ListReloadTop >= 1 && ListReloadSamePos != 0 &&
        ListReloadSamePos == PackListTag(Lista->FID, Lista->FVer))
    {
        Bounds.Top = ListReloadTop;
        Bounds.Left = ListReloadLeft;
    }
    // The saved place is cleared whether or not it was used, so it serves one show at most.
    ListReloadSamePos = 0;
    ListReloadTop = ListReloadLeft = 0;

    PTools.Visible = false;
    BMenu.Tag = 0;
    Contor = 0;
    if (Host)
    {
        Host->Refresh();
        // Keeps the window's lower edge at least 5 pixels above the end of the children area. With
        // the area at top 100 and height 600 the limit is 695; a window at 200 with height 550
        // would end at 750, so its height becomes 495.
        const int bottom = Host->ChildrenRect.Top + Host->ChildrenRect.Height - 5;
        if (!IsDocument && Host->ChildrenRect.Height > 0 && Bounds.Top + Bounds.Height > bottom)
            Bounds.Height = std::max(0, bottom - Bounds.Top);
        Host->Current = this;
        Host->ButtonsEnabled = true;
        Host->Apply();
    }
    TitluLista.Visible = IsDocument;
    // A document window fills the host's client area and has no title bar, close handler or
    // restart item.
    if (IsDocument)
    {
        Restartlista1.Visible = false;
        SetVisibleTitleBar(false);
        BClose.OnClick = nullptr;
        TitluLista.Caption = "  " + CaptionText;
        if (Host)
            Bounds = Host->ClientRect;
    }
    DownPanel.Visible = false;
    // not past the lists main window's width
    if (Liste && Liste->FWidth > 0 && Bounds.Width > 0 && Bounds.Left + Bounds.Width > Liste->FWidth)
        Bounds.Width = std::max(100, Liste->FWidth - Bounds.Left);
    // This is the place that BMaxClick and BMinClick return to, so it is taken only after all the
    // clipping above.
    FMaxWidth = Bounds.Width;
    FMaxHeight = Bounds.Height;
    FTop = Bounds.Top;
    FLeft = Bounds.Left;
    PSystem.Visible = !IsDocument;
    PList.Enabled = EOFTbl;
    if (IsDocument)
    {
        CreateSmartComp();
        PList.Visible = true;
    }
    EnableBotoane(true);
    PRezultat.Visible = Qlv_Testare;
    // configurable is false without a list, so Lista is not read through a null pointer.
    BSuplim.Visible = BSQL.Visible = configurable && Lista->lstSave;
    PaintColors();
    SyncControls();
}

void TListaForm::BMenuClick()
{
    // The tag goes 0, 1, 0 and so on, with 1 meaning that the tools bar is open. QlvTitleFormShow
    // sets it back to 0 together with hiding the bar.
    BMenu.Tag = (BMenu.Tag + 1) % 2;
    if (xInspectorForm)
        xInspectorForm->Visible = false;
    DownPanel.Visible = false;
    PTools.Visible = BMenu.Tag == 1;
    // the user's display options remember whether the bar was left open (bit set: hidden)
    if (KOptiuni)
    {
        if (PTools.Visible)
            KOptiuni->SpeedOn &= ~ConfigBarHiddenBit;
        else
            KOptiuni->SpeedOn |= ConfigBarHiddenBit;
    }
    SyncControls();
}

// Turns the configuration commands on or off together; callers use it in pairs around a search or
// a dialog.
void TListaForm::EnableBotoane(bool Value)
{
    TQlvTitleForm::EnableBotoane(Value);
    for (TListaCommand *c : {&BInspector, &BStruct, &BPivot, &BFiltru, &BSQL, &BSuplim, &BCalc, &BEtaj, &BColorate,
                             &BRefacere, &BMenu})
        c->Enabled = Value;
    GFilter.Enabled = PUpDown.Enabled = LLastVisible.Enabled = Value;
    // A list loaded from disk overrides Value: its filter row and the commands that would rebuild
    // the list stay off even when everything else is enabled.
    if (Lista && Lista->IsLoadedFromDisk)
    {
        GFilter.Enabled = PUpDown.Enabled = LLastVisible.Enabled = false;
        for (TListaCommand *c : {&BStruct, &BRefacere, &BFiltru, &BSuplim, &BSQL, &BCalc, &BEtaj, &BColorate})
            c->Enabled = false;
    }
    // In a child window this also switches the active state. The commands above have their new
    // value before SetActive runs, so on enabling it finds them already on and keeps them so.
    if (IsChildWindow())
    {
        BMin.Visible = BMax.Visible = BClose.Visible = Value;
        SetActive(Value);
    }
    SyncControls();
}

void TListaForm::Restartlista1Click()
{
    if ((Lista && Lista->FSPInProgress) || ConfigMODE)
        return;
    if (Lista && Lista->MyAction)
    {
        // Leaves the packed id and version of the list and the window's place in globals before
        // closing, because the window itself will be gone when the list opens again.
        // QlvTitleFormShow reads the place back.
        ListReloadAction = int32_t(PackListTag(Lista->FID, Lista->FVer));
        ListReloadTop = Bounds.Top;
        ListReloadLeft = Bounds.Left;
    }
    if (OnCloseList)
        OnCloseList();
}

// Steps the size up. MinMax is -1 for minimised, 0 for normal, 1 for filling the children area and
// 2 for the whole client area, where it stops. A minimised window goes straight back to its saved
// place.
void TListaForm::BMaxClick()
{
    // The destructor of this local object syncs on every way out, so each early return still
    // applies the new Bounds.
    struct Sync { TListaForm *f; ~Sync() { f->SyncControls(); } } sync{this};
    if (MinMax == -1)
    {
        Bounds = {FLeft, FTop, FMaxWidth, FMaxHeight};
        FMinimized = false;
        MinMax = 0;
        return;
    }
    if (!Host || MinMax >= 2)
        return;
    Host->Refresh();
    // The area is chosen by the step being left: from 0 the children area, from 1 the whole client
    // area.
    const TListaRect &area = MinMax == 0 ? Host->ChildrenRect : Host->ClientRect;
    Bounds = area;
    Bounds.Width = area.Width - 5;
    ++MinMax;
}

// Steps the size down, one step for each click: 2 to 1, 1 to 0, 0 to -1; at -1 nothing happens.
void TListaForm::BMinClick()
{
    struct Sync { TListaForm *f; ~Sync() { f->SyncControls(); } } sync{this};
    switch (MinMax)
    {
    case -1:
        return;
    case 1:
        // The place restored is the one saved at the last show or at the last minimise.
        Bounds = {FLeft, FTop, FMaxWidth, FMaxHeight};
        MinMax = 0;
        return;
    case 2:
        if (Host)
        {
            Host->Refresh();
            Bounds = Host->ChildrenRect;
        }
        MinMax = 1;
        return;
    default:
        // The normal place must be saved before Bounds is replaced by the strip; BMaxClick and
        // WriteRemembered both read it from these fields.
        FMaxWidth = Bounds.Width;
        FMaxHeight = Bounds.Height;
        FTop = Bounds.Top;
        FLeft = Bounds.Left;
        MinMax = -1;
        FMinimized = true;
        Bounds = MinimizedPlace();
    }
}

// Finds the first free place for a minimised window, counting columns from the left and rows
// upwards from the status bar. Row 1, column 2 lies one MinimizedWidth from the left with its
// lower edge on the status bar.
TListaRect TListaForm::MinimizedPlace() const
{
    const int h = TitleBarHeight + 2 * BorderWidth + WorkLineHeight;
    if (Host)
        Host->Refresh();
    const int statusTop = Host ? Host->StatusBarTop : 0;
    auto place = [&](int r, int c) { return TListaRect{(c - 1) * MinimizedWidth, statusTop - r * h, MinimizedWidth, h}; };
    // A place counts as taken only when another minimised window has exactly that corner. This
    // window is left out, since BMinClick has already marked it as minimised.
    auto taken = [&](const TListaRect &p) {
        if (!Host)
            return false;
        for (const TListaForm *f : Host->Children)
            if (f != this && f->FMinimized && f->Bounds.Left == p.Left && f->Bounds.Top == p.Top)
                return true;
        return false;
    };
    // Rows fill first: the seventh window starts the next row.
    for (int r = 1; r <= MinimizedRows; ++r)
        for (int c = 1; c <= MinimizedCols; ++c)
            if (!taken(place(r, c)))
                return place(r, c);
    // Every place taken: the last one, shared.
    return place(MinimizedRows, MinimizedCols);
}

void TListaForm::PrepareGFilter()
{
    if (!GrilaLista)
        return;
    if (GrilaLista->Columns()->Count() > 0)
        GrilaLista->SetSelectedIndex(0);
    GFilter.Visible = true;
    GFilter.Enabled = true;
    GrilaLista->HasFilterRow = true;
    // One empty cell for each shown column, so that the filter row starts without conditions.
    GrilaLista->FilterCells.assign(size_t(GrilaLista->ShownCount()), String());
    if (GFilterGrid)
    {
        // The filter grid must be attached and given the list's number of fixed columns before
        // InitFilter, so that its cells line up with the columns above which they stand.
        GrilaLista->SetFilterGrid(GFilterGrid);
        GFilterGrid->SetFixedCols(GrilaLista->FixedCols());
        GrilaLista->InitFilter();
        GFilterGrid->SetEnabled(true);
    }
    SyncControls();
}

// One step of the loading: the first working pass attaches the engine's grid, then each pass
// fetches a packet, until an empty packet ends the generation.
void TListaForm::aTimerTimer()
{
    // A fetch or a message box may let further timer messages through while this step is still
    // running; the flag makes those ticks return. It is cleared on both ways out, otherwise the
    // loading would stop for good.
    if (SkipTimer)
        return;
    ++Contor;
    if (Contor % 2 != 0)
        return;
    SkipTimer = true;
    try
    {
        if (EOFTbl)
            ShowResult();
        else
        {
            // Runs once, as soon as the engine has a grid with a dataset. Until then the ticks
            // pass without fetching and EOFTbl stays false.
            if (!TablaLista && Lista && Lista->FGrid && Lista->FGrid->DataSet())
            {
                GrilaLista = Lista->FGrid;
                TablaLista = GrilaLista->DataSet();
                GrilaLista->EditForm = this;
                PrepareGFilter();
            }
            if (TablaLista)
            {
                int n = 0;
                try
                {
                    // With no FetchNextPacket set the count is 0, which ends the loading on this
                    // pass.
                    n = FetchNextPacket ? FetchNextPacket() : 0;
                }
                catch (...)
                {
                    n = 0; // a failed packet ends the generation with the rows so far
                }
                Inregistrari += n;
                LInreg.Caption = IntToStr(Inregistrari);
                EOFTbl = n == 0;
                if (EOFTbl)
                    FinishFetch();
            }
        }
        SyncControls();
        if (GrilaLista && !GrilaLista->MessageNullGroup.isEmpty() && !GrilaLista->MessageNullGroupDone)
        {
            // The flag is set before the message is shown, so a sync or tick during the dialog
            // cannot bring it up twice.
            GrilaLista->MessageNullGroupDone = true;
            if (OnNullGroupMessage)
                OnNullGroupMessage(GrilaLista->MessageNullGroup);
            else if (Lista)
                Lista->ListMultiLangMsgDlg(GrilaLista->MessageNullGroup, "Eroare", mtWarning);
        }
    }
    catch (...)
    {
        SkipTimer = false;
        throw;
    }
    SkipTimer = false;
}

// Ends the loading. The timer is stopped, row heights are computed now that all rows are in, the
// cursor is placed, and the filter text and the grid are shown.
void TListaForm::FinishFetch()
{
    StopTime = double(Time());
    // DoCaption comes before the trace because it sets MsgHolderStart, from which the elapsed time
    // is taken, and CaptionText, which the trace also writes.
    DoCaption("- finish: " + FormatDateTime("hh:nn", TDateTime(StopTime)) + " )");
    MsgHolderTrace("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(StopTime - MsgHolderStart)) + " End GENERARE ",
                   CaptionText);
    TimerEnabled = false;
    if (GrilaLista)
        GrilaLista->SetLargeTableMode(false);
    if (Lista && Lista->FGrid)
        Lista->CalcRowHeights();
    if (GrilaLista)
        GrilaLista->ComputeRowHeights();
    if (TablaLista && TablaLista->Active())
    {
        // Looks from the first row on for the one whose globalid equals GlobalId, passing over
        // nulls. Without the field or a match, the cursor goes to the first row.
        bool found = false;
        if (TField *g = TablaLista->FindField("globalid"))
            for (TablaLista->First(); !TablaLista->Eof(); TablaLista->Next())
                if (!g->IsNull() && g->AsInteger() == GlobalId)
                {
                    found = true;
                    break;
                }
        if (!found)
            TablaLista->First();
        TablaLista->Next();
        TablaLista->Prior();
    }
    // The "Ok." prefix tells SetInfo that the list is finished, which starts DoRezultate unless
    // the list is empty.
    SetInfo("Ok." + Filtru);
    ShowResult();
}

void TListaForm::ShowResult()
{
    BagaLInreg();
    PList.Enabled = true;
    // the layout is redone once the rows are all in
    Realign();
    // a list that asks for its chart opens it instead of the grid
    if (Lista && Lista->IsGrafic && BGrafic.OnClick)
        BGrafic.Click();
    else
        PList.Visible = true;
}

void TListaForm::SetActive(bool Value)
{
    static const TColor Inactive = RGB(191, 205, 219), ActiveTitle = RGB(0, 84, 227);
    // A repeated call with the same value must stop here: a second deactivation would store the
    // already disabled states as the ones to restore.
    if (Value == Active)
        return;
    Active = Value;
    PSystem.Color = PSystemTitle.Color = uint32_t(Value ? ActiveTitle : Inactive);
    for (TListaCommand *c : {&BRefacere, &BFiltru, &BSuplim, &BSQL, &BInspector, &BPivot, &BMenu, &BStruct, &BCalc,
                             &BEtaj, &BColorate, &BMin, &BMax, &BClose, &BCollapseExpand, &BSearch, &BSearchN, &BHome,
                             &BEnd, &BSave, &BWait})
    {
        if (c->Tag == 999)
            continue;
        if (!Value)
        {
            // The state of each command is kept before it is disabled, so that activation does not
            // enable one that was off for its own reason.
            FEnabledBeforeInactive[c] = c->Enabled;
            c->Enabled = false;
        }
        else if (auto it = FEnabledBeforeInactive.find(c); it != FEnabledBeforeInactive.end())
            c->Enabled = c->Enabled || it->second; // one enabled meanwhile stays so
    }
    if (Value)
        FEnabledBeforeInactive.clear();
    SyncControls();
    if (PSystem.Control)
        PSystem.Control->Invalidate();
}

void TListaForm::BGraficClick()
{
    // The chart is drawn from the list's groups, so a list without groups, or one loaded from
    // disk, keeps its grid.
    if (!Lista || !Lista->FGrid || Lista->FGrid->FGroups.empty() || Lista->IsLoadedFromDisk)
        return;
    ListColor = Color();
    PList.Visible = false;
    PWork.Visible = false;
    SyncControls();
    // The chart form is created at the first opening and kept in the list, and its saved settings
    // are read only then. The values are taken again at each opening, before the groups are worked
    // out.
    if (!Lista->FGrafic)
    {
        Lista->FGrafic = NewForm<Tgraf>(nullptr, Lista->GrafLista());
        CitesteSetariGrafic(Lista->Conn(), Lista->FID, Lista->FVer, g_UserID(Lista->Conn()), Lista->FGrafic);
    }
    Tgraf *g = Lista->FGrafic;
    g->PreiaValori();
    g->GrupuriDblClick();
    if (auto *baza = dynamic_cast<TWinControl *>(PBaza.Control); baza && g->PanelGrafic)
    {
        // Only the chart's panel is moved into this window; it takes the room left by the hidden
        // grid and status line.
        g->PanelGrafic->SetParent(baza);
        g->PanelGrafic->SetAlign(alClient);
        g->PanelGrafic->BringToFront();
    }
    SetActive(true);
}

// Undoes BGraficClick: the colour saved there comes back and the two hidden panels are shown
// again.
void TListaForm::RestoreListView()
{
    SetColor(ListColor);
    PList.Visible = true;
    PWork.Visible = true;
    SyncControls();
    if (!IsDocument)
        SetActive(true);
}

// Must run before the timer can load anything: it clears EOFTbl, which also blocks search and
// pivot, and disables the grid. A list loaded from disk gets no timer.
void TListaForm::StartFetch()
{
    EOFTbl = false;
    PList.Enabled = false;
    TimerEnabled = !(Lista && Lista->IsLoadedFromDisk);
    SyncControls();
}

void TListaForm::BlockControls()
{
    PBaza.Visible = false;
    SyncControls();
}

// Marks this window as current for its main window without raising it or changing its active look;
// ActivationStep does the full job.
void TListaForm::MakeCurrentChild()
{
    if (Host && !IsDocument)
    {
        Host->Current = this;
        Host->Apply();
    }
}

// Shared by the form's activation and by the focus entering a child window, as both mean that the
// user now works in this list.
void TListaForm::ActivationStep()
{
    // A window above its parent's upper edge has its title out of reach, so it is brought down to
    // 0 in both the record and the control.
    if (Parent() && (Top() < 0 || Bounds.Top < 0))
    {
        Bounds.Top = 0;
        SetTop(0);
    }
    if (TitleBar())
        TitleBar()->SetCaption(Caption());
    Activated = false;
    if (Liste && Liste->Visible)
        BringToFront();
    if (Host && !IsDocument)
    {
        Host->Current = this;
        Host->ButtonsEnabled = true;
        Host->Apply();
    }
    if (IsChildWindow())
        SetActive(true);
}

void TListaForm::DeactivationStep()
{
    if (IsChildWindow())
        SetActive(false);
}

void TListaForm::Activate()
{
    TQlvTitleForm::Activate();
    ActivationStep();
    // Once per activation the layout is redone, so that bars hidden meanwhile take their places.
    if (!Activated)
    {
        Activated = true;
        Realign();
    }
}

void TListaForm::Deactivate()
{
    TQlvTitleForm::Deactivate();
    DeactivationStep();
}

void TListaForm::WndProc(TMessage &Message)
{
    switch (Message.Msg)
    {
    // The base class handles the focus change first, and the window's own state follows it.
    case CM_ENTER:
        TQlvTitleForm::WndProc(Message);
        ActivationStep();
        return;
    case CM_EXIT:
        TQlvTitleForm::WndProc(Message);
        DeactivationStep();
        return;
    // Windows sends this to the parent when a child control is clicked, so a click on the grid or
    // a button also makes the list current. MouseDown covers clicks on the form's own surface.
    case WM_PARENTNOTIFY:
        if (Message.WParam == WM_LBUTTONDOWN || Message.WParam == WM_RBUTTONDOWN)
            MakeCurrentChild();
        break;
    default:
        break;
    }
    TQlvTitleForm::WndProc(Message);
}

void TListaForm::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft || Button == mbRight)
        MakeCurrentChild();
    TQlvTitleForm::MouseDown(Button, Shift, X, Y);
}

// The clock has two uses: with the lists window hidden it passes a module switch to the
// application's main form, and with it visible it focuses this window and steps its size up.
void TListaForm::BWaitClick()
{
    try
    {
        if (Liste && !Liste->Visible)
        {
            // the desktop's main window switches module
            if (auto *mw = dynamic_cast<TQlvMainWnd *>(Application ? Application->MainForm() : nullptr))
                if (mw->OnClickCombo)
                    mw->OnClickCombo(mw, ctModul);
        }
        else if (Liste && Liste->Visible && Visible())
        {
            if (CanFocus())
                SetFocus();
            BMaxClick();
        }
    }
    catch (...)
    {
        // the clock never fails the window
    }
}

// Runs the menu command for a Ctrl key and returns true only if one was clicked. Shift must match
// exactly: Ctrl+P prints, Ctrl+Shift+P opens the preview, and Ctrl+Shift+G matches nothing.
// Combinations with Alt are left alone.
bool TListaForm::RunShortCut(std::uint16_t Key, TShiftState Shift)
{
    struct Entry
    {
        char16_t Key;
        bool Shift;
        TListaCommand TListaForm::*Command;
    };
    static const Entry table[] = {
        {u'G', false, &TListaForm::VizualizareGRAFIC1}, {u'Q', false, &TListaForm::Inchideconfigurarile1},
        {u'W', false, &TListaForm::Inchidelista1},      {u'T', false, &TListaForm::Restartlista1},
        {u'E', false, &TListaForm::Expandtoatalista1},  {u'F', false, &TListaForm::Filtrare1},
        {u'R', false, &TListaForm::Refacerelista},      {u'S', false, &TListaForm::Salvareconfigurari1},
        {u'D', false, &TListaForm::DeschideDoc},        {u'N', false, &TListaForm::DoNavigator},
        {u'L', false, &TListaForm::Logdocumente},       {u'P', true, &TListaForm::Previewprintare1},
        {u'P', false, &TListaForm::Printare1},
    };
    if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt))
        return false;
    const bool shift = Shift.Contains(ssShift);
    for (const Entry &e : table)
        if (Key == e.Key && shift == e.Shift)
        {
            TListaCommand &c = this->*e.Command;
            // A hidden or disabled command does not use up the key, which then goes on to the base
            // class.
            if (!c.Visible || !c.Enabled)
                return false;
            c.Click();
            return true;
        }
    return false;
}

void TListaForm::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (RunShortCut(Key, Shift))
    {
        // A key set to 0 counts as handled, so no other control acts on it.
        Key = 0;
        return;
    }
    TQlvTitleForm::KeyDown(Key, Shift);
}

// Builds the query for one list version. DebugSql("LISTGROUPS", 12, 3, "FIELDNR") gives "SELECT *
// FROM QLVADMIN.LISTGROUPS WHERE LISTID = 12 AND LISTVER = 3 ORDER BY FIELDNR"; an empty Order
// leaves the last part out. Table and Order must be plain SQL names, as they go into the text
// unquoted.
String TListaForm::DebugSql(const String &Table, int64_t ID, int64_t Ver, const String &Order)
{
    return "SELECT * FROM QLVADMIN." + Table + " WHERE LISTID = " + IntToStr(ID) + " AND LISTVER = " + IntToStr(Ver) +
           (Order.isEmpty() ? String() : " ORDER BY " + Order);
}

namespace
{
// The table viewer over one dataset, shown modally.
void ViewTable(TDataSet *Table)
{
    std::unique_ptr<TFormViewTables> f(new TFormViewTables(nullptr));
    if (f->InitATable(Table))
        f->ShowModal();
}

void ViewQuery(const String &Sql)
{
    // The query can live on the stack because ViewTable returns only after the modal viewer is
    // closed.
    TQlvDBSQLTable q(nullptr);
    q.SetName("QDebug");
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    ViewTable(&q);
}
} // namespace

void TListaForm::DEBUGAfiseazaDS1Click()
{
    TDataSet *ds = Lista && Lista->FDataSet ? static_cast<TDataSet *>(Lista->FDataSet) : TablaLista;
    if (!ds)
        return;
    ViewTable(ds);
    // The viewer works on the same dataset as the grid, so the row heights are computed again and
    // the grid repainted afterwards.
    if (GrilaLista)
    {
        GrilaLista->ComputeRowHeights();
        GrilaLista->Invalidate();
    }
}

void TListaForm::DEBUGGrupuri1Click()
{
    if (Lista)
        ViewQuery(DebugSql("LISTGROUPS", Lista->FID, Lista->FVer, "FIELDNR"));
}

void TListaForm::DEBUGLists1Click()
{
    if (Lista)
        ViewQuery(DebugSql("LISTS", Lista->FID, Lista->FVer, String()));
}

void TListaForm::CreateSmartComp()
{
    // Created once; a later show of the same document window finds it and returns. Only its panel
    // is placed in this window, at the top and hidden at first.
    if (SmartComp)
        return;
    SmartComp = NewForm<TFrmSmartComp>(this);
    if (TWinControl *p = SmartComp->CompPanel())
    {
        p->SetParent(static_cast<TWinControl *>(PBaza.Control));
        p->SetAlign(alTop);
        SmartComp->SetCompPanelHidden(true);
    }
}

TListaHost::~TListaHost()
{
    // The windows may outlive the host, and their destructors and close code test Host for null;
    // without this they would follow a freed pointer.
    for (TListaForm *f : Children)
        f->Host = nullptr;
}

// Returns the one host of a main window, creating it at the first call. It is found again among
// the main window's components, so no separate table is needed. A null main window gives null,
// which the list windows test for.
TListaHost *TListaHost::Of(TQlvMainWnd *Main)
{
    if (!Main)
        return nullptr;
    for (int i = 0; i < Main->ComponentCount(); ++i)
        if (auto *h = dynamic_cast<TListaHost *>(Main->Components(i)))
            return h;
    auto *h = new TListaHost(Main);
    h->Main = Main;
    h->Refresh();
    return h;
}

void TListaHost::Refresh()
{
    if (!Main)
        return;
    // The main window gives edges, while TListaRect holds left, top, width and height. The values
    // are a snapshot, so callers refresh before they use the areas.
    const TRect r = Main->GetChildrenRect();
    ChildrenRect = {r.Left, r.Top, r.Width(), r.Height()};
    ClientRect = {0, 0, Main->ClientWidth(), Main->ClientHeight()};
    // Without a status bar, the bottom of the client area takes its place for the minimised
    // windows.
    StatusBarTop = Main->PStatusBar ? Main->PStatusBar->Top() : Main->ClientHeight();
}

// Sends Current and ButtonsEnabled to the main window; changing these fields has no effect there
// until this is called.
void TListaHost::Apply()
{
    if (!Main)
        return;
    Main->SetCurrentChild(Current);
    Main->EnableButtons(ButtonsEnabled);
}

void TListaForm::BSaveClick()
{
    // Saving needs both the right to modify and the right to save.
    if (!Lista || !Lista->lstModific || !Lista->lstSave)
    {
        MessageAccesDenied(String());
        return;
    }
    const String question = BSave.Hint + "##" + "Continui?";
    // "No" is the default button, so pressing Enter by mistake saves nothing. The saving itself is
    // done by the menu command's handler.
    if (MultiLangMsgDlg(question, "Atentie!", mtConfirmation, taCenter, mbYesNo, mbNo, 0) == mrYes)
        Salvareconfigurari1.Click();
}

void TListaForm::BPgDownClick()
{
    if (GrilaLista)
        GrilaLista->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
}

void TListaForm::BPgUpClick()
{
    if (GrilaLista)
        GrilaLista->Perform(WM_VSCROLL, SB_PAGEUP, 0);
}
