/*
 * Lets the user pick printer, paper, bin, orientation and margins, and writes the choice into the
 * caller's settings, setting Modified when a value differs. ExecutePrinterSetup hands the settings
 * over in PSettings, which has to be set before Execute or HiddenExecute. Both go through Prepare
 * and SelectPaperAndBin to load the controls; Execute then shows the dialog, while HiddenExecute
 * writes back without it. The code vectors run parallel to the paper and bin boxes, so a box index
 * leads to a device code, and CanProceed tells that a named printer was found.
 */
#include "printing/QlvPrintSet.h"

#include "framework/controls/QlvImageSource.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "printing/DialogParts.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <utility>

namespace {

// Sizes are in millimetres, and 1 x 1 stands for a paper without a fixed size. A row's position in
// the table is its paper code, so rows must not be moved or removed: A4 is code 9 and the tenth
// row.
struct PaperRow
{
    const char* Name;
    int Width, Height;
};

// device-mode paper codes 0 to 42
constexpr PaperRow kPapers[] = {
    {"User-Defined", 1, 1},
    {"Letter, 8 1/2 x 11 in", 216, 279},
    {"Letter Small, 8 1/2 x 11 in", 216, 279},
    {"Tabloid, 11 x 17 in", 279, 432},
    {"Ledger, 17 x 11 in", 432, 279},
    {"Legal, 8 1/2 x 14 in", 216, 356},
    {"Statement, 5 1/2 x 8 1/2 in", 140, 216},
    {"Executive, 7 1/2 x 10 1/2 in", 190, 267},
    {"A3, 297 x 420 mm", 297, 420},
    {"A4, 210 x 297 mm", 210, 297},
    {"A4 Small, 210 x 297 mm", 210, 297},
    {"A5, 148 x 210 mm", 148, 210},
    {"B4, 250 x 354 mm", 250, 354},
    {"B5, 182 x 257 mm", 182, 257},
    {"Folio, 8 1/2 x 13 in", 216, 330},
    {"Quarto, 215 x 275 mm", 215, 275},
    {"10 x 14 in", 254, 356},
    {"11 x 17 in", 279, 432},
    {"Note, 8 1/2 x 11 in", 216, 279},
    {"Envelope #9, 3 7/8 x 8 7/8 in", 98, 225},
    {"Envelope #10, 4 1/8 x 9 1/2 in", 105, 241},
    {"Envelope #11, 4 1/2 x 10 3/8 in", 114, 264},
    {"Envelope #12, 4 1/2 x 11 in", 114, 279},
    {"Envelope #14, 5 x 11 1/2 in", 127, 292},
    {"C size sheet", 1, 1},
    {"D size sheet", 1, 1},
    {"E size sheet", 1, 1},
    {"Envelope DL, 110 x 220 mm", 110, 220},
    {"Envelope C5, 162 x 229 mm", 162, 229},
    {"Envelope C3, 324 x 458 mm", 324, 458},
    {"Envelope C4, 229 x 324 mm", 229, 324},
    {"Envelope C6, 114 x 162 mm", 114, 162},
    {"Envelope C65, 114 x 229 mm", 114, 229},
    {"Envelope B4, 250 x 353 mm", 250, 353},
    {"Envelope B5, 176 x 250 mm", 176, 250},
    {"Envelope B6, 176 x 125 mm", 176, 125},
    {"Envelope, 110 x 230 mm", 110, 230},
    {"Envelope Monarch, 3 7/8 x 7 1/2 in", 98, 190},
    {"Envelope, 3 5/8 x 6 1/2 in", 92, 165},
    {"U.S. Standard Fanfold, 14 7/8 x 11 in", 378, 279},
    {"German Standard Fanfold, 8 1/2 x 12 in", 216, 305},
    {"German Legal Fanfold, 8 1/2 x 13 in", 216, 330},
    {"German Legal Fanfold, 8 1/2 x 13 in", 216, 330},
};
constexpr int kPaperRows = int(sizeof(kPapers) / sizeof(kPapers[0]));

// The first match wins if a code occurs twice. The -1 for a missing code can go straight to
// SetItemIndex, where it means no selection.
int IndexOfCode(const std::vector<int>& codes, int code)
{
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            return int(i);
    return -1;
}

void Atentie(const String& Msg, TMsgDlgType Kind)
{
    MultiLangMsgDlg(Msg, Kind == mtError ? "Eroare" : "Atentie", Kind, taCenter, {mbOK}, mbOK, 0);
}

}

// Code 9 gives 210 x 297. An unknown code such as -1 gives 1 x 1 and not zero, so AspectPaint can
// divide by the result.
TPoint GetPaperSize(int PaperType)
{
    if (PaperType >= 0 && PaperType < kPaperRows)
        return {kPapers[PaperType].Width, kPapers[PaperType].Height};
    return {1, 1};
}

String PaperNameOfCode(int PaperType)
{
    if (PaperType >= 0 && PaperType < kPaperRows)
        return String::fromLatin1(kPapers[PaperType].Name);
    // The empty name tells GetPaperName to fall back on the paper's measures.
    return String();
}

bool ExecutePrinterSetup(TPrintSetupSettings& Settings, bool& PrinterChanged)
{
    std::unique_ptr<TPrinterSetupDlg> d(NewForm<TPrinterSetupDlg>(Application));
    d->PSettings = &Settings;
    const bool ok = d->Execute();
    // Copied after a cancel too, where it is true if the user had picked another printer before
    // giving up.
    PrinterChanged = d->PrinterChanged;
    return ok;
}

TPrinterSetupDlg::TPrinterSetupDlg(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("PrinterSetupDlg");
    SetCaption("Alege imprimanta si formatul paginii");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(430, 310);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    PlaceLabel(this, this, "LImprimanta", "Imprimanta:", 10, 38);
    Imprimanta = PlaceControl<TComboBox>(this, this, "Imprimanta", 90, 34, 330, 21);
    Imprimanta->OnChange = [this](TObject* s) { ImprimantaChange(s); };
    PlaceLabel(this, this, "LDimensiune", "Dimensiune:", 10, 66);
    Hartie = PlaceControl<TComboBox>(this, this, "Hartie", 90, 62, 330, 21);
    Hartie->OnChange = [this](TObject* s) { PageChange(s); };
    PlaceLabel(this, this, "LSursa", "Sursa:", 10, 94);
    Sursa = PlaceControl<TComboBox>(this, this, "Sursa", 90, 90, 330, 21);
    // No free typing, so a selected entry has a place in the list and can be matched with its
    // code.
    for (TComboBox* c : {Imprimanta, Hartie, Sursa})
        c->SetStyle(csDropDownList);

    Orientare = PlaceControl<TRadioGroup>(this, this, "Orientare", 10, 122, 150, 62);
    Orientare->SetCaption(" Orientare ");
    // The order matters: index 0 is portrait and 1 is landscape wherever this group is read or
    // set.
    Orientare->Items()->Add("Portret");
    Orientare->Items()->Add("Landscape");
    Orientare->SetItemIndex(0);
    Orientare->OnClick = [this](TObject* s) { PageChange(s); };

    LMargini = PlaceControl<TGroupBox>(this, this, "LMargini", 10, 190, 150, 110);
    LMargini->SetCaption("Margini");
    // Pairs each caption with the member that receives its edit box. The rows start at y 16 and
    // step by 22: 16, 38, 60 and 82.
    const struct { const char* name; TSpinEdit** edit; } margini[] = {
        {"Sus", &Sus}, {"Stanga", &Stanga}, {"Dreapta", &Dreapta}, {"Jos", &Jos}};
    int y = 16;
    for (const auto& m : margini) {
        PlaceLabel(this, LMargini, String("L") + m.name, m.name, 10, y + 4);
        // no limits: the margins are the settings' own
        *m.edit = PlaceSpin(this, LMargini, m.name, 0, 0, 0, 70, y, 50);
        (*m.edit)->OnChange = [this](TObject* s) { MarginChange(s); };
        y += 22;
    }

    Aspect = PlaceControl<TPaintBox>(this, this, "Aspect", 170, 122, 160, 178);
    Aspect->OnPaint = [this](TObject* s) { AspectPaint(s); };

    BOK = PlaceButton(this, this, "BOK", "O&K", mrOk, 340, 240, 80, 25);
    BRenunt = PlaceButton(this, this, "BRenunt", "&Renunt", mrCancel, 340, 274, 80, 25);
    PSettings = nullptr;
}

TPrinterSetupDlg::~TPrinterSetupDlg() = default;

int TPrinterSetupDlg::PaperCodeAt(int Index) const
{
    // Returns -1 when nothing is selected or the index lies outside the codes.
    return Index >= 0 && Index < int(FPaperCodes.size()) ? FPaperCodes[std::size_t(Index)] : -1;
}

int TPrinterSetupDlg::BinCodeAt(int Index) const
{
    return Index >= 0 && Index < int(FBinCodes.size()) ? FBinCodes[std::size_t(Index)] : -1;
}

int TPrinterSetupDlg::SelectedPaperCode() const { return PaperCodeAt(Hartie->ItemIndex()); }

void TPrinterSetupDlg::ChangePrinters()
{
    PrinterChanged = true;
    Imprimanta->Items()->Clear();
    // Entries follow the printer list's own order, so a position in the box is also the index for
    // SetPrinterIndex.
    for (const String& n : Printer()->Printers())
        Imprimanta->Items()->Add(n);
    SetImprimanta(Printer()->PrinterIndex());
}

void TPrinterSetupDlg::SetImprimanta(int Index)
{
    TPrinter* p = Printer();
    Imprimanta->SetItemIndex(Index);
    // fails when nothing is installed
    p->SetPrinterIndex(Index);
    Device = p->PrinterName();
    // a queue has no separate driver and port here
    Driver = String();
    Port = Device;
    // Without a printer name the device mode and CanProceed keep their earlier values.
    if (!Device.isEmpty()) {
        // Device mode counts 1 as portrait and 2 as landscape.
        FDevMode.Orientation = p->Orientation() == poLandscape ? 2 : 1;
        FDevMode.PaperSize = p->PaperSize();
        FDevMode.DefaultSource = p->PaperTray();
        CanProceed = true;
    }
    if (!CanProceed)
        return;
    APrintDevice = Device;
    Orientare->SetItemIndex(FDevMode.Orientation == 1 ? 0 : 1);
    GetPaperBins();
    // one device mode serves every printer here: a bin or paper the new printer lacks is its first one
    if (IndexOfCode(FBinCodes, FDevMode.DefaultSource) < 0 && !FBinCodes.empty())
        FDevMode.DefaultSource = FBinCodes.front();
    Sursa->SetItemIndex(IndexOfCode(FBinCodes, FDevMode.DefaultSource));
    // The chosen paper is remembered by code before GetPapernames clears the list. Code 9 may
    // stand at index 3 for the old printer and at 0 for the new one; if it is missing there, the
    // box ends up with no selection, although the device mode has moved to the first paper.
    const int keep = Hartie->ItemIndex() >= 0 ? SelectedPaperCode() : -1;
    GetPapernames();
    if (IndexOfCode(FPaperCodes, FDevMode.PaperSize) < 0 && !FPaperCodes.empty())
        FDevMode.PaperSize = FPaperCodes.front();
    Hartie->SetItemIndex(IndexOfCode(FPaperCodes, keep));
    Aspect->Invalidate();
}

void TPrinterSetupDlg::GetPaperBins()
{
    const std::vector<TPaperBin> bins = Printer()->Bins();
    // A printer that reports no bins leaves the previous list and codes in place.
    if (bins.empty())
        return;
    Sursa->Items()->Clear();
    FBinCodes.clear();
    for (const TPaperBin& b : bins) {
        String name = b.Name;
        // A driver may pad the name with zero characters. Pos counts from 1, so for "Tray 1"
        // followed by zeros it returns 7 and the name is cut to 6 characters.
        const int zero = Pos(String(QChar(0)), name);
        if (zero > 0)
            SetLength(name, zero - 1);
        Sursa->Items()->Add(name);
        // Added in step with the box entry, which keeps both at the same index.
        FBinCodes.push_back(b.Code);
    }
}

String TPrinterSetupDlg::GetPaperName(int I) const
{
    // Three sources in order: the driver's name, the table's name for the code, and last the
    // measures. Those come in tenths of a millimetre, so 2100 x 2970 reads "210 x 297 mm".
    const String& driver = FDriverNames[std::size_t(I)];
    if (!driver.isEmpty() && driver[0] != QChar(0))
        return driver;
    const String table = PaperNameOfCode(FPaperCodes[std::size_t(I)]);
    if (!table.isEmpty())
        return table;
    const TPoint sz = FDriverSizes[std::size_t(I)];
    return IntToStr(sz.X / 10) + " x " + IntToStr(sz.Y / 10) + " mm";
}

void TPrinterSetupDlg::GetPapernames()
{
    const std::vector<TPaperInfo> papers = Printer()->Papers();
    const int n = int(papers.size());
    MsgHolderTrace("numPaperformats: " + IntToStr(n));
    if (n == 0)
        return;
    Hartie->Items()->Clear();
    FPaperCodes.clear();
    FDriverNames.clear();
    FDriverSizes.clear();
    // The vectors are filled completely before names are built, because GetPaperName looks up the
    // same index in all three.
    for (const TPaperInfo& p : papers) {
        FPaperCodes.push_back(p.Code);
        FDriverNames.push_back(p.Name);
        FDriverSizes.push_back({p.Width, p.Height});
    }
    for (int i = 0; i < n; ++i) {
        const String name = GetPaperName(i);
        MsgHolderTrace(IntToStr(i + 1) + "=" + IntToStr(FPaperCodes[std::size_t(i)]) + ":" + name + "/" +
                       FDriverNames[std::size_t(i)]);
        Hartie->Items()->Add(name);
    }
}

// Loads the settings into the controls and returns the printer index in use, which Restore needs
// if the choice is dropped.
int TPrinterSetupDlg::Prepare(const String& NoPrinterMessage)
{
    TPrintSetupSettings& s = *PSettings;
    if (Printer()->Printers().empty()) {
        Atentie(NoPrinterMessage, mtError);
        // the selection fails as it would on the empty list, and the dialog does not open
        Printer()->SetPrinterIndex(-1);
    }
    // Cleared first, so that afterwards it reports just the changes made by this run.
    s.Modified = false;
    APrintDevice = s.PrinterName;
    if (s.TextMode <= 0) {
        LMargini->SetCaption("Margini (mm)");
        for (TSpinEdit* e : {Sus, Jos, Stanga, Dreapta})
            e->SetValue(0);
        // Skipped in text mode, where the printer list is not read here and APrintDevice stays the
        // name from the settings.
        ChangePrinters();
    }
    Stanga->SetValue(s.LeftMargin);
    Dreapta->SetValue(s.RightMargin);
    Sus->SetValue(s.TopMargin);
    Jos->SetValue(s.BottomMargin);
    const int oldIndex = Printer()->PrinterIndex();
    // Comes after ChangePrinters, which sets the group from the printer; the stored orientation
    // has to win.
    Orientare->SetItemIndex(s.Landscape ? 1 : 0);
    return oldIndex;
}

void TPrinterSetupDlg::SelectPaperAndBin(bool Warn)
{
    const TPrintSetupSettings& s = *PSettings;
    int i = IndexOfCode(FPaperCodes, s.PaperSize);
    // A stored code the printer does not offer falls back to the first entry: code 8 with a list
    // of 9 and 11 selects index 0, code 9. An empty list gives no selection.
    if (i < 0) {
        if (Warn)
            Atentie("Verifica FORMAt HARTIE !", mtWarning);
        i = Hartie->Items()->Count() > 0 ? 0 : -1;
    }
    Hartie->SetItemIndex(i);
    i = IndexOfCode(FBinCodes, s.PaperTray);
    if (i < 0) {
        if (Warn)
            Atentie("Verifica  SURSA HARTIE !#", mtWarning);
        i = Sursa->Items()->Count() > 0 ? 0 : -1;
    }
    Sursa->SetItemIndex(i);
}

// Assigns just on a difference, so equal values leave Modified as it was. Field and value must
// share one type, hence the int32_t casts in the calls.
template <class T>
static void Take(TPrintSetupSettings& s, T& field, const T& value)
{
    if (field != value) {
        field = value;
        s.Modified = true;
    }
}

// Orientation, paper and bin are left out because the callers differ: Execute takes them from the
// controls and also sets the printer, HiddenExecute takes paper and bin from the device mode.
void TPrinterSetupDlg::WriteBackCommon()
{
    TPrintSetupSettings& s = *PSettings;
    Take(s, s.PrinterName, APrintDevice);
    Take(s, s.LeftMargin, int32_t(Stanga->Value()));
    Take(s, s.RightMargin, int32_t(Dreapta->Value()));
    Take(s, s.TopMargin, int32_t(Sus->Value()));
    Take(s, s.BottomMargin, int32_t(Jos->Value()));
}

void TPrinterSetupDlg::Restore(int OldIndex)
{
    // The index can be -1 when no printer was selected, and the list may have become shorter.
    if (OldIndex >= 0 && OldIndex < int(Printer()->Printers().size()))
        Printer()->SetPrinterIndex(OldIndex);
}

bool TPrinterSetupDlg::Execute()
{
    TPrintSetupSettings& s = *PSettings;
    const int oldIndex = Prepare("Lista de imprimante WINDOWS e GOALA!#Nu gasesc configurari de imprimanta.");
    SelectPaperAndBin(true);
    // Reset after Prepare, since filling the printer list sets the flag as well; from here on it
    // reflects the user.
    PrinterChanged = false;
    // OK without a usable printer is treated like a cancel.
    if (ShowModal() == mrOk && CanProceed) {
        TPrinter* p = Printer();
        WriteBackCommon();
        const bool landscape = Orientare->ItemIndex() == 1;
        if (landscape != s.Landscape) {
            s.Landscape = landscape;
            s.Modified = true;
            FDevMode.Orientation = landscape ? 2 : 1;
            p->SetOrientation(landscape ? poLandscape : poPortrait);
        }
        // the rest is already written when paper or bin cannot be stored
        try {
            // Happens when the user switched to a printer that lacks the paper chosen before. The
            // first entry is taken after a message.
            if (Hartie->ItemIndex() < 0) {
                Atentie("Nu pot salva FORMAt HARTIE !#", mtError);
                Hartie->SetItemIndex(0);
            }
            const int paper = SelectedPaperCode();
            if (paper != s.PaperSize) {
                // The printer is set before the settings: if it throws, PaperSize keeps its old
                // code and the bin step below is skipped.
                p->SetPaperSize(paper);
                FDevMode.PaperSize = paper;
                s.PaperSize = paper;
                s.Modified = true;
            }
            if (Sursa->ItemIndex() < 0) {
                Atentie("Nu pot salva SURSA HARTIE !#", mtError);
                Sursa->SetItemIndex(0);
            }
            const int bin = BinCodeAt(Sursa->ItemIndex());
            if (bin != s.PaperTray) {
                p->SetPaperTray(bin);
                FDevMode.DefaultSource = bin;
                s.PaperTray = bin;
                s.Modified = true;
            }
        } catch (const std::exception&) {
            // The failure is traced and Execute still returns true, keeping what was stored up to
            // that point.
            qlvdata::TraceIgnoredError("PrinterSetup");
        }
        // Finds the chosen printer again by name; if the name is not found, the current selection
        // stays.
        const int chosen = p->IndexOfPrinter(Device);
        if (chosen >= 0)
            p->SetPrinterIndex(chosen);
        // After OK the flag means that some setting changed, not just the printer. Picking another
        // printer and then the first one again leaves it false if the rest is equal.
        PrinterChanged = s.Modified;
        return true;
    }
    // Picking an entry in the box has already switched the shared printer, so a cancel must switch
    // it back.
    Restore(oldIndex);
    return false;
}

// Brings the settings in line with the current printer without opening the window. It returns
// false, with the settings' values unwritten, when no named printer was found.
bool TPrinterSetupDlg::HiddenExecute()
{
    TPrintSetupSettings& s = *PSettings;
    const int oldIndex =
        Prepare("Nu poti lista la imprimanta aleasa pentru acest document !#Nu exista driver sau este o versiune incorecta");
    SelectPaperAndBin(false);
    PrinterChanged = false;
    if (CanProceed) {
        WriteBackCommon();
        Take(s, s.Landscape, Orientare->ItemIndex() == 1);
        // Paper and bin come from the device mode that SetImprimanta read, not from the entries
        // selected in the boxes above.
        Take(s, s.PaperSize, int32_t(FDevMode.PaperSize));
        Take(s, s.PaperTray, int32_t(FDevMode.DefaultSource));
        return true;
    }
    Restore(oldIndex);
    return false;
}

void TPrinterSetupDlg::ImprimantaChange(TObject*)
{
    // Set even if the same entry is picked again; Execute replaces it on OK.
    PrinterChanged = true;
    SetImprimanta(Imprimanta->ItemIndex());
}

void TPrinterSetupDlg::MarginChange(TObject*) { Aspect->Invalidate(); }

void TPrinterSetupDlg::PageChange(TObject*)
{
    if (CanProceed)
        Aspect->Invalidate();
}

void TPrinterSetupDlg::AspectPaint(TObject*)
{
    // With no paper selected there is no size to draw, and the box is left unpainted.
    if (Hartie->ItemIndex() < 0)
        return;
    TPoint sz = GetPaperSize(SelectedPaperCode());
    double w = sz.X, h = sz.Y;
    if (Orientare->ItemIndex() == 1)
        std::swap(w, h);
    const int bw = Aspect->Width(), bh = Aspect->Height();
    // Fits the longer side with 15 pixels to spare. A4 portrait in the 160 x 178 box gives 163 /
    // 297, about 0.549, so the sheet is 115 x 163 pixels at 22, 7, and a margin of 20 mm becomes
    // 11 pixels.
    Scale = h < w ? (bw - 15) / w : (bh - 15) / h;
    const int pw = int(Round(w * Scale)), ph = int(Round(h * Scale));
    const int ox = (bw - pw) / 2, oy = (bh - ph) / 2;
    const int ml = int(Round(Stanga->Value() * Scale)), mr = int(Round(Dreapta->Value() * Scale));
    const int mt = int(Round(Sus->Value() * Scale)), mb = int(Round(Jos->Value() * Scale));
    TCanvas* c = Aspect->Canvas();
    // A brush bitmap takes precedence over the colour, so one left over would hide the shadow
    // colour used for the sheet.
    c->Brush()->SetBitmap(nullptr);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnShadow);
    c->FillRect(TRect{ox, oy, ox + pw, oy + ph});
    if (!FLinii)
        if (TBitmap* glyph = GetImageSource() ? GetImageSource()->GlifeGetImage(glLinii) : nullptr) {
            // Made once and kept for later paints. It is a copy, so RepColor leaves the image
            // source's own glyph unchanged. If no glyph is available, the page area is filled
            // white and the next paint tries again.
            FLinii = std::make_unique<TBitmap>(*glyph);
            RepColor(FLinii.get(), glyph->TransparentColor(), clWhite);
        }
    if (FLinii)
        c->Brush()->SetBitmap(FLinii.get());
    else
        c->Brush()->SetColor(clWhite);
    // Covers the sheet inside its margins, so the shadow colour stays visible as the margin strip.
    c->FillRect(TRect{ox + ml, oy + mt, ox + pw - mr, oy + ph - mb});
    c->Brush()->SetBitmap(nullptr);
}

void TPrinterSetupDlg::DoShow()
{
    TQlvTitleForm::DoShow();
    // OK starts with the focus, so Enter accepts the values as loaded.
    SetActiveControl(BOK);
}
