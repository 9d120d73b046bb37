// The chart window's commands: the tool strip of the bottom toolbar, the chart's pop-up menu, the chart kinds,
// the legend's clicks and the levels reordered by dragging them in the group list.
#include "framework/utils/grafic.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvButtons.h"

#include "platform/vcl/Chart.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

// Creates the strip and the menu, then hooks the handlers of the chart and the group list. PBtn,
// Chart1 and Grupuri must exist before this runs, because the first is used as a parent and the
// other two are dereferenced.
void Tgraf::CreateCommandControls()
{
    PComenzi = new TPanel(this);
    PComenzi->SetName("PComenzi");
    PComenzi->SetParent(PBtn);
    PComenzi->SetAlign(alTop);
    PComenzi->SetHeight(40);
    PComenzi->SetBevelOuter(bvNone);
    // The running left edge is captured by reference, so the order of the button calls below is
    // the order on the strip. "Lista" has 5 characters and gets 5 * 6 + 10 = 40 pixels, which puts
    // the next button at 4 + 40 + 2 = 46. "Pie" would get 28 and is raised to the minimum of 30.
    int left = 4;
    auto button = [&](const char* name, const String& caption, const String& hint, std::function<void()> click) {
        auto* b = new TQlvGlassButton(this);
        b->SetName(QString::fromLatin1(name));
        b->SetParent(PComenzi);
        const int w = std::max(30, int(caption.length()) * 6 + 10);
        b->SetBounds(left, 6, w, 28);
        left += w + 2;
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->OnClick = [click](TObject*) { click(); };
        return b;
    };
    BLista = button("BLista", "Lista", "Spre lista", [this] { BListaClick(); });
    // A failed redraw is traced here and does not leave the click handler.
    BGrafic = button("BGrafic", "Refa", "Refacere grafic", [this] {
        try {
            BGraficClick();
        } catch (...) {
            qlvdata::TraceIgnoredError("Graf BGraficClick ");
        }
    });
    BStruct = button("BStruct", "Grupuri", "Grupuri afisare", [this] { BStructClick(); });
    BFiltru = button("BFiltru", "Filtru", "Filtrare", [this] { BFiltruClick(); });
    // The down state is flipped first and then passed on, so the button itself holds whether the
    // grid is shown.
    BGrid = button("BGrid", "Date", "Date", [this] {
        BGrid->SetForcedDown(!BGrid->ForcedDown());
        BGridClick(BGrid->ForcedDown());
    });
    BOptiuni = button("BOptiuni", "Optiuni", "Optiuni grafic", [this] {
        BOptiuni->SetForcedDown(!BOptiuni->ForcedDown());
        SetCompPanelOpen(BOptiuni->ForcedDown());
    });
    BBars = button("BBars", "Bare", "Grafic de bare", [this] { SetKindClick(0); });
    BLinii = button("BLinii", "Linii", "Grafic Linii", [this] { SetKindClick(1); });
    BArea = button("BArea", "Arie", "Area Grafic", [this] { SetKindClick(2); });
    BHBars = button("BHBars", "Oriz.", "Grafic de bare", [this] { SetKindClick(3); });
    BPie = button("BPie", "Pie", "Grafic Pie", [this] { SetKindClick(4); });
    BPoints = button("BPoints", "Puncte", "Grafic puncte", [this] { SetKindClick(5); });
    BHelp = button("BHelp", "Etich.", "Afiseaza etichete", [this] { BHelpClick(); });
    BEdit = button("BEdit", "Editare", "Editare avansata", [this] { BEditClick(); });
    BSaveTheme = button("BSaveTheme", "Tema+", "Salveaza tema", [this] { BSaveThemeClick(); });
    BLoadTheme = button("BLoadTheme", "Tema", "Incarca tema", [this] { BLoadThemeClick(); });
    BSave = button("BSave", "Salvare", "Salvare configurari", [this] { BSaveClick(); });
    BPrint = button("BPrint", "Print", "Printare grafic", [this] { BPrintClick(); });
    BExportLista = button("BExportLista", "Export", "Export grafic", [this] { BExportListaClick(); });

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    PopupMenu1->SetAutoPopup(false);   // the chart's own release handler decides
    auto item = [&](const String& caption, std::function<void()> click) {
        auto* m = new TMenuItem(this);
        m->SetCaption(caption);
        // Separators pass nullptr, which makes an empty function. Wrapping it would throw on the
        // call, so OnClick stays unset for them.
        if (click)
            m->OnClick = [click](TObject*) { click(); };
        PopupMenu1->Items()->Add(m);
        return m;
    };
    item("Vezi LISTA", [this] { BListaClick(); });
    item("Grupare si sortare", [this] { BStructClick(); });
    item("Filtrare", [this] { BFiltruClick(); });
    item("-", nullptr);
    // The position in this array is the chart kind handed to SetKindClick, with the same numbers
    // as the strip's buttons: 0 for vertical bars up to 5 for points. Reordering the captions
    // alone would make the items draw the wrong kind.
    const char* const kinds[] = {"Bare verticale", "Linii", "Arie", "Bare orizontale", "Placinta", "Puncte"};
    for (int k = 0; k < 6; ++k)
        item(QString::fromLatin1(kinds[k]), [this, k] { SetKindClick(uint8_t(k)); });
    item("-", nullptr);
    MAfisare3D = item("Afisare 3D", [this] { Afisare3DClick(); });
    item("Afiseaza etichetele", [this] { BHelpClick(); });
    item("Roteste seriile", [this] { RotesteSeriileClick(); });
    item("-", nullptr);
    item("Salvare configurari", [this] { BSaveClick(); });
    item("Printare", [this] { BPrintClick(); });
    item("Export", [this] { BExportListaClick(); });

    Chart1->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int X, int Y) { Chart1MouseUp(b, X, Y); };
    Chart1->OnClickLegend = [this](TChart*, TMouseButton, TShiftState, int X, int Y) { Chart1ClickLegend(X, Y); };
    Chart1->OnClickAxis = [](TChart*, TMouseButton, TShiftState, int, int) { MessageBeep(0); };
    Chart1->OnClickBackground = [](TChart*, TMouseButton, TShiftState, int, int) { MessageBeep(0); };

    // Once a drag has moved an item, a click must not count as choosing a level, so it is dropped
    // while FromMove is set.
    Grupuri->OnClick = [this](TObject*) {
        if (!FromMove)
            GrupuriClick(Grupuri->ItemIndex());
    };
    Grupuri->OnDblClick = [this](TObject*) { GrupuriDblClick(); };
    Grupuri->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int X, int Y) {
        if (b == mbLeft)
            GrupuriMouseDown(X, Y);
    };
    Grupuri->OnMouseMove = [this](TObject*, TShiftState s, int X, int Y) { GrupuriMouseMove(s, X, Y); };
    Grupuri->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft)
            GrupuriMouseUp();
    };
}

// The kind is stored before the redraw so that the redraw can use it. If drawing fails, the new
// kind stays set and the option groups are still shown.
void Tgraf::SetKindClick(uint8_t kind)
{
    fTipGraf = kind;
    try {
        BGraficClick();
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf BGraficClick ");
    }
    ShowOptionGroups(true);
}

void Tgraf::BHelpClick()
{
    AreEticheta = !AreEticheta;
    // Slots count from 1. The marks are switched on the existing series, so the level is not
    // queried again.
    for (int n = 1; n <= NrSerii; ++n)
        if (TChartSeries* s = Serii[std::size_t(n)].series)
            s->Marks()->Visible = AreEticheta;
    Chart1->Invalidate();
}

void Tgraf::RotesteSeriileClick()
{
    try {
        // With no series clicked yet the chart's first one is taken, and an empty chart leaves
        // nothing to move.
        TChartSeries* s = LastSeries;
        if (!s && Chart1->SeriesCount() > 0)
            s = Chart1->Series(0);
        if (s)
            MoveSeriesDown(s);
    } catch (...) {
        qlvdata::TraceIgnoredError("Graf MoveSeriesDown ");
    }
}

void Tgraf::Chart1ClickLegend(int X, int Y)
{
    MessageBeep(0);
    // one pie lists its slices: the legend belongs to its only series
    const bool onePie = Chart1->SeriesCount() == 1 && Chart1->Series(0)->Kind() == ckPie;
    const int item = Chart1->LegendItemAt(X, Y);
    // For a single pie, a click on slice 3 gives place 0, its only series. A miss stays negative
    // and is rejected below. With several series the item number is used directly as the series
    // index.
    const int place = onePie && item >= 0 ? 0 : item;
    if (place < 0 || place >= Chart1->SeriesCount())
        return;
    TChartSeries* s = Chart1->Series(place);
    // The slot is found by comparing series pointers, since the place in the chart need not equal
    // the slot number. Slot n belongs to item n - 1 of Coloane.
    for (int n = 1; n <= NrSerii; ++n) {
        TSerie& slot = Serii[std::size_t(n)];
        if (slot.series != s)
            continue;
        SerieCurenta = slot.name;
        // The series' present state is copied to the slot and the check box; nothing is toggled
        // here.
        slot.active = s->Active();
        if (n - 1 < Coloane->Items()->Count())
            Coloane->SetChecked(n - 1, s->Active());
        break;
    }
    // the map shows the series chosen
    for (int n = 1; n <= NrSerii; ++n)
        if (TChartSeries* m = MSerii[std::size_t(n)].series)
            m->SetActive(MSerii[std::size_t(n)].name == SerieCurenta);
}

// A press below the last item gives -1, which makes the following moves do nothing.
void Tgraf::GrupuriMouseDown(int X, int Y) { FDragFrom = Grupuri->ItemAtPos(TPoint(X, Y), true); }

void Tgraf::GrupuriMouseMove(TShiftState shift, int X, int Y)
{
    if (!shift.Contains(ssLeft) || FDragFrom < 0)
        return;
    const int to = Grupuri->ItemAtPos(TPoint(X, Y), true);
    if (to < 0 || to == FDragFrom || std::size_t(FDragFrom) >= GrupuriFields.size())
        return;
    FromMove = true;
    Grupuri->Items()->Move(FDragFrom, to);
    // The name is copied before the erase, and the same move is repeated on GrupuriFields to keep
    // it in step with the visible items. Dragging A from 0 to 2 in A B C D leaves B C D after the
    // erase and B C A D after the insert.
    const String field = GrupuriFields[std::size_t(FDragFrom)];
    GrupuriFields.erase(GrupuriFields.begin() + FDragFrom);
    GrupuriFields.insert(GrupuriFields.begin() + to, field);
    // The dragged item now sits at the new place, so the next mouse move has to start from there.
    FDragFrom = to;
    Grupuri->SetItemIndex(to);
}

void Tgraf::GrupuriMouseUp()
{
    FDragFrom = -1;
    // Without a move this was a plain click, which the list's OnClick handles.
    if (!FromMove)
        return;
    // the levels in their new order, from the first
    struct Clear
    {
        bool& b;
        // The flag is cleared when the method ends, even if the redraw throws. Left set, it would
        // make the list ignore later clicks.
        ~Clear() { b = false; }
    } clear {FromMove};
    GrupuriDblClick();
}
