#include "lists/ListaWnd.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

#include <random>

TListaForm::TListaForm(TComponent *AOwner) : TComponent(AOwner), xInspectorForm(new TInspectorHolder)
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
    LInreg.Caption = "0 linii";
    PList.Visible = false;
    PRezultat.Visible = false;
    RefreshWork();
}

TListaForm::~TListaForm()
{
    delete xInspectorForm;
}

String TListaForm::LineCountText(int64_t Rows)
{
    return FormatFloat("#,##0.#", double(Rows)) + " lini" + (Rows == 1 ? "e" : "i");
}

void TListaForm::BagaLInreg()
{
    try
    {
        if (TablaLista && TablaLista->Active())
            LInreg.Caption = LineCountText(TablaLista->RecordCount());
    }
    catch (...)
    {
        // the count keeps its last text
    }
}

void TListaForm::RefreshWork()
{
    LWork.Caption = FInfo;
    LRefacere.Visible = LRefacere.Blinking = FRefacere;
    if (FRefacere)
        LRefacere.Caption = "~@20Refacere lista";
    if (Lista && Lista->lstSave)
    {
        LSave.Visible = LSave.Blinking = FModified;
        if (FModified)
            LSave.Caption = "~@9Salvare configurari";
    }
    else
        LSave.Visible = LSave.Blinking = false;
    BagaLInreg();
}

void TListaForm::SetInfo(const String &Val)
{
    Info += Val + "\n";
    FInfo.clear();
    if (!Quelvar_DeskTopApp)
        return;
    static const String empty = "Lista nu contine nimic!";
    String text = Val;
    if (text == empty)
        ListaGoala = true;
    else if (ListaGoala)
    {
        FInfo = empty;
        if (text.startsWith("Ok."))
            text = text.mid(3);
    }
    FInfo += text;
    RefreshWork();
    // The full filter as the hint of a line too long to read.
    LWork.Hint = FInfo.size() > 120 && Lista ? TQlvLista::NoFormattedFiltr(FInfo) : String();
}

void TListaForm::SetModified(bool Value)
{
    FModified = Value;
    if (GrilaLista)
        GrilaLista->SetModified(Value);
    RefreshWork();
}

void TListaForm::SetRefacere(bool Value)
{
    FRefacere = Value;
    RefreshWork();
}

void TListaForm::DoCaption(const String &Suffix)
{
    const String start = FormatDateTime("hh:nn", TDateTime(StartTime));
    CaptionText = Titlu + " (start " + start + " " + (Suffix.isEmpty() ? String(")") : Suffix);
}

void TListaForm::Show()
{
    Shown = true;
    QlvTitleFormShow();
}

void TListaForm::QlvTitleFormShow()
{
    const bool configurable = Lista && Lista->NotBlind;
    PopTools.Visible = configurable;
    Structuralista.Visible = configurable;
    Pivotare1.Visible = BPivot.Visible = configurable && !Quelvar_POSTGRES;

    if (Lista && ListReloadTop >= 1 && ListReloadSamePos && ListReloadAction == PackListTag(Lista->FID, Lista->FVer))
    {
        Bounds.Top = ListReloadTop;
        Bounds.Left = ListReloadLeft;
    }
    ListReloadSamePos = false;
    ListReloadTop = ListReloadLeft = 0;

    PTools.Visible = false;
    BMenu.Tag = 0;
    Contor = 0;
    if (Host)
    {
        const int bottom = Host->ChildrenRect.Top + Host->ChildrenRect.Height - 5;
        if (!IsDocument && Bounds.Top + Bounds.Height > bottom)
            Bounds.Height = std::max(0, bottom - Bounds.Top);
        Host->Current = this;
        Host->ButtonsEnabled = true;
    }
    TitluLista.Visible = IsDocument;
    if (IsDocument)
    {
        Restartlista1.Visible = false;
        TitluLista.Caption = "  " + CaptionText;
        if (Host)
            Bounds = Host->ClientRect;
    }
    DownPanel.Visible = false;
    FMaxWidth = Bounds.Width;
    FMaxHeight = Bounds.Height;
    FTop = Bounds.Top;
    FLeft = Bounds.Left;
    PSystem.Visible = !IsDocument;
    PList.Enabled = EOFTbl;
    if (IsDocument)
        PList.Visible = true;
    EnableBotoane(true);
    PRezultat.Visible = Qlv_Testare;
    BSuplim.Visible = BSQL.Visible = configurable && Lista->lstSave;
}

void TListaForm::BMenuClick()
{
    BMenu.Tag = (BMenu.Tag + 1) % 2;
    if (xInspectorForm)
        xInspectorForm->Visible = false;
    DownPanel.Visible = false;
    PTools.Visible = BMenu.Tag == 1;
}

void TListaForm::EnableBotoane(bool Value)
{
    for (TListaCommand *c : {&BInspector, &BStruct, &BPivot, &BFiltru, &BSQL, &BSuplim, &BCalc, &BEtaj, &BColorate,
                             &BRefacere, &BMenu})
        c->Enabled = Value;
    GFilter.Enabled = PUpDown.Enabled = LLastVisible.Enabled = Value;
    if (Lista && Lista->IsLoadedFromDisk)
    {
        GFilter.Enabled = PUpDown.Enabled = LLastVisible.Enabled = false;
        for (TListaCommand *c : {&BStruct, &BRefacere, &BFiltru, &BSuplim, &BSQL, &BCalc, &BEtaj, &BColorate})
            c->Enabled = false;
    }
    if (!IsDocument)
        BMin.Visible = BMax.Visible = BClose.Visible = Value;
}

void TListaForm::Restartlista1Click()
{
    if ((Lista && Lista->FSPInProgress) || ConfigMODE)
        return;
    if (Lista && Lista->MyAction)
    {
        ListReloadAction = int32_t(PackListTag(Lista->FID, Lista->FVer));
        ListReloadTop = Bounds.Top;
        ListReloadLeft = Bounds.Left;
    }
    if (OnCloseList)
        OnCloseList();
}

void TListaForm::BMaxClick()
{
    if (MinMax == -1)
    {
        Bounds = {FLeft, FTop, FMaxWidth, FMaxHeight};
        FMinimized = false;
        MinMax = 0;
        return;
    }
    if (!Host || MinMax >= 2)
        return;
    const TListaRect &area = MinMax == 0 ? Host->ChildrenRect : Host->ClientRect;
    Bounds = area;
    Bounds.Width = area.Width - 5;
    ++MinMax;
}

void TListaForm::BMinClick()
{
    switch (MinMax)
    {
    case -1:
        return;
    case 1:
        Bounds = {FLeft, FTop, FMaxWidth, FMaxHeight};
        MinMax = 0;
        return;
    case 2:
        if (Host)
            Bounds = Host->ChildrenRect;
        MinMax = 1;
        return;
    default:
        FMaxWidth = Bounds.Width;
        FMaxHeight = Bounds.Height;
        FTop = Bounds.Top;
        FLeft = Bounds.Left;
        MinMax = -1;
        FMinimized = true;
        Bounds = MinimizedPlace();
    }
}

TListaRect TListaForm::MinimizedPlace() const
{
    const int h = TitleBarHeight + 2 * BorderWidth + WorkLineHeight;
    const int statusTop = Host ? Host->StatusBarTop : 0;
    auto place = [&](int r, int c) { return TListaRect{(c - 1) * MinimizedWidth, statusTop - r * h, MinimizedWidth, h}; };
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
    GFilter.Visible = true;
    GFilter.Enabled = true;
    GrilaLista->HasFilterRow = true;
    GrilaLista->FilterCells.assign(GrilaLista->FVisibleCols.size(), String());
}

void TListaForm::aTimerTimer()
{
    if (SkipTimer)
        return;
    ++Contor;
    if (Contor % 2 != 0)
        return;
    SkipTimer = true;
    try
    {
        if (EOFTbl)
        {
            BagaLInreg();
            PList.Enabled = true;
            PList.Visible = true;
        }
        else
        {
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
        if (GrilaLista && !GrilaLista->MessageNullGroup.isEmpty() && !GrilaLista->MessageNullGroupDone)
        {
            GrilaLista->MessageNullGroupDone = true;
            if (OnNullGroupMessage)
                OnNullGroupMessage(GrilaLista->MessageNullGroup);
        }
    }
    catch (...)
    {
        SkipTimer = false;
        throw;
    }
    SkipTimer = false;
}

void TListaForm::FinishFetch()
{
    StopTime = double(Time());
    DoCaption("- finish: " + FormatDateTime("hh:nn", TDateTime(StopTime)) + " )");
    TimerEnabled = false;
    if (GrilaLista)
        GrilaLista->SetLargeTableMode(false);
    if (Lista && Lista->FGrid)
        Lista->CalcRowHeights();
    if (GrilaLista)
        GrilaLista->ComputeRowHeights();
    if (TablaLista && TablaLista->Active())
    {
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
    SetInfo("Ok." + Filtru);
    BagaLInreg();
    PList.Enabled = true;
    PList.Visible = true;
}
