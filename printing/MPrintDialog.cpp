/*
 * Builds the print dialog in code and runs the ways to output a list: with the dialog, at once,
 * through the preview, as labels or as an export. InitPrinting lays out the pages in FDocPrint and
 * copies the page count and printer name into the controls; RunPrint later reads the page range
 * and copies back from those controls. When OnPrint is set it takes over the page work, while the
 * other static hooks open the label, mail, SMS and preview windows. SetLista comes before the
 * entry methods, since Execute, ExecuteForPrinting and ExportLista give up without a list.
 * FDocPrint can be replaced while the dialog is open, so no pointer to it should be kept.
 */
#include "printing/MPrintDialog.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/Permissions.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "printing/CEtichete.h"
#include "printing/CZPL2.h"
#include "printing/DialogParts.h"
#include "printing/QlvPrintPrv.h"
#include "printing/eMailFrm.h"
#include "session/cContCon.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

TMPrintDialog* MPrintDialog = nullptr;
// When set, it gets the print run instead of FDocPrint, and both the layout and the CanPrint tests
// are skipped. The bool is true when Execute showed the dialog and false from ExecuteForPrinting.
std::function<bool(TMPrintDialog&, bool)> TMPrintDialog::OnPrint;
// Counts constructions; the destructor does not lower it, so it is not the number of living
// dialogs.
int TMPrintDialog::Created = 0;
std::function<bool(TMPrintDialog&, TQlvLista*)> TMPrintDialog::ShowEEtichete =
    [](TMPrintDialog& Dialog, TQlvLista* Lista) { return TEEtichete::ExecuteForLabelPrinting(Lista, &Dialog); };
std::function<void(TMPrintDialog&, TQlvLista*, TTipImprimanta)> TMPrintDialog::ShowEZPL2 =
    [](TMPrintDialog&, TQlvLista* Lista, TTipImprimanta Tip) {
        EZPL2 = new TEZPL2(Application, Lista, Tip);
        std::unique_ptr<TEZPL2> owner(EZPL2);
        // Locals are destroyed in reverse order, so the global is nulled before owner deletes the
        // form, also when ShowModal throws.
        struct Clear { ~Clear() { EZPL2 = nullptr; } } clear;
        EZPL2->ShowModal();
    };
std::function<void(TMPrintDialog&, int32_t, int32_t, int32_t)> TMPrintDialog::ShowFrmMail =
    [](TMPrintDialog& Dialog, int32_t IdLista, int32_t CodDoc, int32_t TipDoc) {
        // The list's own connection comes first; the dialog's serves when there is no list or the
        // list has none.
        TQlvSQLConnection* c = Dialog.Lista() && Dialog.Lista()->FConnection ? Dialog.Lista()->FConnection
                                                                              : Dialog.FConnection;
        std::unique_ptr<TFrmMail> f(TFrmMail::MyCreate(nullptr, c));
        f->IdLista = IdLista;
        f->CodDoc = CodDoc;
        f->TipDoc = TipDoc;
        f->ShowModal();
    };
// Has no default, so BSmsClick does nothing until a function is assigned.
std::function<void(TMPrintDialog&, int32_t, int32_t)> TMPrintDialog::ShowFrmSMS;
std::function<bool(TMPrintDialog&, TDocPrint&)> TMPrintDialog::RunPreviewForm =
    [](TMPrintDialog& Dialog, TDocPrint& DocPrint) {
        // The preview gets the page setup as a callback to the dialog's own handler, so a change
        // made there also refreshes the dialog's controls.
        return ShowPrintPreview(DocPrint, &Dialog, [&Dialog] { Dialog.BPrintSetupClick(nullptr); });
    };

namespace {

// resets a list flag on every way out
struct FlagGuard
{
    bool& Flag;
    FlagGuard(bool& f, bool v) : Flag(f) { Flag = v; }
    // The flag ends as false, not as its earlier value, so an inner guard on the same flag also
    // ends the effect of an outer one.
    ~FlagGuard() { Flag = false; }
};

}

TMPrintDialog::TMPrintDialog(TComponent* aOwner, TQlvSQLConnection* aConnection, TKConst* aKConst)
    : TQlvDBEditForm(aOwner), FConnection(aConnection), FKConst(aKConst)
{
    ++Created;
    AlreadyDoneInitPrinting = false;
    SetName("MPrintDialog");
    SetCaption("Tiparire document");
    SetBorderStyle(bsSingle);
    SetBorderWidth(10);
    SetClientSize(463, 349);
    SetColor(clGray);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);
    Font()->SetStyle({fsBold});
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);

    PlaceLabel(this, this, "LTiparesc", "Tiparesc la imprimanta:", 0, 30);
    LPrinter = PlaceLabel(this, this, "LPrinter", "(nedefinita)", 165, 30);
    LMod = PlaceLabel(this, this, "LMod", "(nedefinit)", 0, 48);

    PlaceLabel(this, this, "LExemplare", "&Nr. de exemplare:", 0, 78);
    Exemplare = PlaceSpin(this, this, "Exemplare", 1, 100, 1, 150, 74, 60);
    Exemplare->OnChange = [this](TObject* s) { ExemplareChange(s); };
    PlaceLabel(this, this, "LStartPage", "Pagini de l&a:", 0, 108);
    StartPage = PlaceSpin(this, this, "StartPage", 1, 1000, 1, 150, 104, 60);
    StartPage->OnChange = [this](TObject* s) { StartPageChange(s); };
    PlaceLabel(this, this, "LEndPage", "pana &la:", 230, 108);
    EndPage = PlaceSpin(this, this, "EndPage", 1, 1000, 1, 290, 104, 60);
    EndPage->OnChange = [this](TObject* s) { EndPageChange(s); };

    EvenPages = PlaceControl<TCheckBox>(this, this, "EvenPages", 0, 136, 240, 17);
    EvenPages->SetCaption("Tiparesc paginile cu numere par&e");
    EvenPages->SetChecked(true);
    OddPages = PlaceControl<TCheckBox>(this, this, "OddPages", 250, 136, 100, 17);
    OddPages->SetCaption("&impare");
    OddPages->SetChecked(true);

    PRedGreen = PlaceControl<TPanel>(this, this, "PRedGreen", 0, 162, 160, 28);
    PRedGreen->SetCaption(String());
    PRedGreen->SetHint("Exemplarul 1 = NEGRU#    Exemplarul 2 = ROSU   #Exemplarul 3 = VERDE");
    PRedGreen->SetShowHint(true);
    PRedGreen->SetVisible(false);
    const TColor chips[] = {clBlack, clRed, clGreen};
    // The chips start at 4, 30 and 56 and are 22 wide, so the last one ends at 78, before the
    // check box at 86.
    for (int i = 0; i < 3; ++i) {
        auto* chip = PlaceControl<TPanel>(this, PRedGreen, "PCopie" + IntToStr(i + 1), 4 + i * 26, 4, 22, 20);
        chip->SetCaption(IntToStr(i + 1));
        chip->SetParentBackground(false);
        chip->SetColor(chips[i]);
        chip->Font()->SetColor(clWhite);
    }
    RedGreen = PlaceControl<TCheckBox>(this, PRedGreen, "RedGreen", 86, 6, 60, 17);
    RedGreen->SetCaption("?");
    RedGreen->OnClick = [this](TObject* s) { RedGreenChanging(s); };

    PKeypadMode = PlaceControl<TPanel>(this, this, "PKeypadMode", 0, 200, 443, 129);
    PKeypadMode->SetCaption(String());
    BSetup = PlaceButton(this, PKeypadMode, "BSetup", "&Driver", mrNone, 8, 8, 100, 28);
    BSetup->OnClick = [this](TObject* s) { BSetupClick(s); };
    BPrintSetup = PlaceButton(this, PKeypadMode, "BPrintSetup", "Pa&ginare", mrNone, 116, 8, 100, 28);
    BPrintSetup->OnClick = [this](TObject* s) { BPrintSetupClick(s); };
    BPreview = PlaceButton(this, PKeypadMode, "BPreview", "&Vizualizare", mrNone, 224, 8, 100, 28);
    BPreview->OnClick = [this](TObject* s) { BPreviewClick(s); };
    BCfgDoc = PlaceButton(this, PKeypadMode, "BCfgDoc", "&Configurare", mrNone, 332, 8, 100, 28);
    BCfgDoc->OnClick = [this](TObject* s) { BCfgDocClick(s); };
    // closes the dialog, but Escape stays Renunt's
    bExport = PlaceButton(this, PKeypadMode, "bExport", "E&xport", mrNone, 8, 46, 100, 28);
    // Because the result is not mrOk, Execute does not print after an export.
    bExport->SetModalResult(mrCancel);
    bExport->SetHint("Export lista#format Quelvar");
    bExport->OnClick = [this](TObject* s) { bExportClick(s); };
    BSms = PlaceButton(this, PKeypadMode, "BSms", "&SMS", mrNone, 116, 46, 100, 28);
    BSms->OnClick = [this](TObject* s) { BSmsClick(s); };
    bMail = PlaceButton(this, PKeypadMode, "bMail", "E&Mail", mrNone, 224, 46, 100, 28);
    bMail->OnClick = [this](TObject* s) { bMailClick(s); };
    OKButton = PlaceButton(this, PKeypadMode, "OKButton", "O&K", mrOk, 224, 92, 100, 28);
    OKButton->SetDefault(true);
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
    RenuntButton = PlaceButton(this, PKeypadMode, "RenuntButton", "&Renunt", mrCancel, 332, 92, 100, 28);

    // Covers the same rectangle as PKeypadMode; DoShow makes exactly one of the two visible. Its
    // buttons share the handlers of OK, preview and configuration, so a change to those handlers
    // affects both modes.
    PTouchMode = PlaceControl<TPanel>(this, this, "PTouchMode", 0, 200, 443, 129);
    PTouchMode->SetCaption(String());
    PTouchMode->SetVisible(false);
    TRenunt = PlaceButton(this, PTouchMode, "TRenunt", "&Renunt", mrCancel, 4, 8, 104, 112);
    TListare = PlaceButton(this, PTouchMode, "TListare", "Listare\nla\nimprimanta", mrOk, 114, 8, 104, 112);
    TListare->OnClick = [this](TObject* s) { OKButtonClick(s); };
    TPrevizualizare = PlaceButton(this, PTouchMode, "TPrevizualizare", "Previzualizare", mrNone, 224, 8, 104, 112);
    TPrevizualizare->OnClick = [this](TObject* s) { BPreviewClick(s); };
    TAfisare = PlaceButton(this, PTouchMode, "TAfisare", "Afisare\nlista", mrNone, 334, 8, 104, 112);
    TAfisare->OnClick = [this](TObject* s) { BCfgDocClick(s); };

    // Has to exist before SetWallPaper below, which writes into it.
    FDocPrint = std::make_unique<TDocPrint>(FConnection, FKConst);
    InPagesChange = false;
    SetWallPaper(String());
}

TMPrintDialog::~TMPrintDialog()
{
    delete FPreviewForm;
    FPreviewForm = nullptr;
}

// Besides the configuration button and the red and green panel, this decides whether CheckDocument
// runs (only for lists that are not documents) and whether Execute may ask to save. A true result
// also means that FLista and FForm are set.
bool TMPrintDialog::IsDocumentWindow() const { return FLista && FLista->FForm && FLista->FForm->IsDocument; }

void TMPrintDialog::SetLista(TQlvLista* Value)
{
    FLista = Value;
    BCfgDoc->SetVisible(IsDocumentWindow());
    if (Value && TitleBar())
        TitleBar()->SetCaption(Value->FDisplayName);
    FDocPrint->SetLista(Value);
    // Overwrites the background given earlier through SetWallPaper, so a caller that wants its own
    // must call SetWallPaper after SetLista.
    if (Value)
        FDocPrint->WallPaper = Value->WallPaper;
}

void TMPrintDialog::SetWallPaper(const String& Value)
{
    FWallPaper = Value;
    FDocPrint->WallPaper = Value;
}

void TMPrintDialog::InitPrinting()
{
    // the page work stands aside while the print run is watched
    if (!OnPrint)
        FDocPrint->InitPrinting(true);
    // Also needed when OnPrint is set, because RunPrint and the dialog still rely on the controls
    // being filled.
    UpdateControls();
}

void TMPrintDialog::UpdateControls()
{
    const bool can = OnPrint || FDocPrint->CanPrint();
    BPreview->SetEnabled(can);
    BSetup->SetEnabled(can);
    // The device in use comes before the printer name from the settings; with both empty the
    // caption says that none is defined.
    const String name = !FDocPrint->Device.isEmpty() ? FDocPrint->Device : FDocPrint->Settings.PrinterName;
    LPrinter->SetCaption(name.isEmpty() ? String("(nedefinita)") : name);
    LMod->SetCaption(String());
    // At least 1, so that an empty layout still leaves a valid range: 0 pages give a limit of 1,
    // 12 pages give a limit of 12 and an end page of 12.
    const int pages = std::max(1, int(FDocPrint->Pages.size()));
    // Keeps StartPageChange and EndPageChange quiet while the limits are set one after the other.
    InPagesChange = true;
    EndPage->SetMaxValue(pages);
    EndPage->SetValue(pages);
    StartPage->SetMaxValue(pages);
    InPagesChange = false;
    // Without this flag, loading the copies from the list would count as a user's change and mark
    // the grid as modified.
    FromInit = true;
    Exemplare->SetValue(FLista ? FLista->Copies : 1);
    FromInit = false;
}

void TMPrintDialog::Prepare(bool Cursor)
{
    const bool desk = Cursor && Quelvar_DeskTopApp;
    const TCursor old = Screen ? Screen->Cursor() : crDefault;
    if (desk && Screen)
        Screen->SetCursor(crHourGlass);
    // Runs on every way out, also when the layout throws. The cursor goes back only if it was
    // changed, but waiting messages are handled either way.
    struct Restore
    {
        bool On;
        TCursor Old;
        ~Restore()
        {
            if (On && Screen)
                Screen->SetCursor(Old);
            if (Application)
                Application->ProcessMessages();
        }
    } restore{desk, old};
    InitPrinting();
    // CheckDocument needs a finished layout, so it comes after InitPrinting.
    if (!OnPrint && FDocPrint->CanPrint() && !IsDocumentWindow())
        FDocPrint->CheckDocument();
}

// Takes its values from the controls even when the dialog was never shown, so UpdateControls must
// have run before. The result is that of the hook or of PrintDocument.
bool TMPrintDialog::RunPrint(bool Shown)
{
    if (OnPrint)
        return OnPrint(*this, Shown);
    return FDocPrint->PrintDocument(StartPage->Value(), EndPage->Value(), Exemplare->Value(), OddPages->Checked(),
                                    EvenPages->Checked(), FastPrinter);
}

// Printing starts only after the dialog has closed with OK. The result tells about the printing
// alone; the answer to the save question does not change it.
bool TMPrintDialog::Execute(bool IsPreview)
{
    if (!FLista)
        return false;
    if (!FLista->lstPrint) {
        MessageAccesDenied("?");
        return false;
    }
    // On for a print, off for a preview, and in both cases off once the method returns.
    FlagGuard exporta(FLista->SeExporta, !IsPreview);
    Prepare(true);
    // Repeats only when the question below ends with something other than yes or no; the dialog
    // then opens again, and another OK prints again.
    for (;;) {
        // Cleared on each pass, so that a value from an earlier run does not reach PrintDocument.
        FastPrinter.clear();
        FastPrinting = false;
        bool result = false;
        if (ShowModal() == mrOk && (OnPrint || FDocPrint->CanPrint()))
            result = RunPrint(true);
        // The question comes only with the right to save, a modified grid and a document window;
        // the last also guarantees the FForm whose caption is used below.
        if (!(FLista->lstSave && FLista->FGrid && FLista->FGrid->Modified && IsDocumentWindow()))
            return result;
        // Outside the desktop program no question is shown, and this preset drops the modified
        // mark without saving.
        int answer = mrNo;
        if (Quelvar_DeskTopApp)
            answer = MultiLangMsgDlg("Proprietatile documentului au fost modificate.##Salvez modificarile ?",
                                     FLista->FForm->Caption(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0);
        if (answer == mrNo) {
            FLista->FGrid->Modified = false;
            return result;
        }
        if (answer == mrYes) {
            FLista->SaveConfig(String());
            return result;
        }
    }
}

// Lays out the pages and fills the controls for a caller that needs just that; the result is false
// because nothing is printed.
bool TMPrintDialog::ExecuteWithoutPrinting()
{
    Prepare(true);
    return false;
}

// Here OK saves the list's configuration instead of printing, and true means that it was saved.
// Without a list, without the print right or with nothing printable, the result is false.
bool TMPrintDialog::ExecuteForConfig()
{
    if (!FLista)
        return false;
    if (!FLista->lstPrint) {
        MessageAccesDenied("?");
        return false;
    }
    Prepare(true);
    bMail->SetVisible(false);
    bExport->SetVisible(false);
    if (ShowModal() == mrOk && (OnPrint || FDocPrint->CanPrint())) {
        FLista->SaveConfig(String());
        return true;
    }
    return false;
}

bool TMPrintDialog::RunPreview()
{
    if (!RunPreviewForm)
        return false;
    return RunPreviewForm(*this, *FDocPrint);
}

bool TMPrintDialog::ExecutePreview()
{
    Prepare(true);
    FastPrinter.clear();
    FastPrinting = false;
    // the dialog stays behind the preview, shown but invisible
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
    // Showing the form runs DoShow, which loads the red and green setting into FDocPrint, so this
    // has to come before the preview.
    Show();
    const bool ok = RunPreview();
    Hide();
    // Undoes the full transparency, so that a later ShowModal of the same dialog can be seen.
    SetAlphaBlend(false);
    return ok;
}

bool TMPrintDialog::ExecuteForPrinting()
{
    if (!FLista)
        return false;
    FlagGuard exporta(FLista->SeExporta, true);
    Prepare(true);
    // A layout that cannot print ends here, before RunPrint; its message, if there is one, is
    // shown only outside the desktop program.
    if (!OnPrint && !FDocPrint->CanPrint()) {
        if (!Quelvar_DeskTopApp && !FDocPrint->ErrorMessage.isEmpty())
            FLista->ListMultiLangMsgDlg(FDocPrint->ErrorMessage, "Eroare", mtError);
        return false;
    }
    const bool ok = RunPrint(false);
    // the desktop program has shown it already
    if (!ok && !Quelvar_DeskTopApp && !FDocPrint->ErrorMessage.isEmpty())
        FLista->ListMultiLangMsgDlg(FDocPrint->ErrorMessage, "Eroare", mtError);
    return ok;
}

// Does the layout and check of Prepare, but without the hourglass and without handling waiting
// messages. With no label hook the result is false.
bool TMPrintDialog::ExecuteForLabelPrinting()
{
    InitPrinting();
    if (!OnPrint && FDocPrint->CanPrint() && !IsDocumentWindow())
        FDocPrint->CheckDocument();
    return ShowEEtichete ? ShowEEtichete(*this, FLista) : false;
}

// Shared by the EPL2 and ZPL2 entries, which differ only in the printer type handed to the label
// window. They return true whatever happens in that window.
void TMPrintDialog::DoPrintEtichete(TTipImprimanta TipImprimanta)
{
    InitPrinting();
    if (!OnPrint && FDocPrint->CanPrint() && !IsDocumentWindow())
        FDocPrint->CheckDocument();
    if (ShowEZPL2)
        ShowEZPL2(*this, FLista, TipImprimanta);
}

bool TMPrintDialog::ExecuteForPrintingEPL2()
{
    DoPrintEtichete(tiEPL2);
    return true;
}

bool TMPrintDialog::ExecuteForPrintingZPL2()
{
    DoPrintEtichete(tiZPL2);
    return true;
}

// Builds a new FDocPrint and lays it out again after the list may have changed. The list,
// background, red and green choice and list name are carried over by hand, so a further setting
// that must survive the swap has to be added here.
void TMPrintDialog::ReplaceDocPrint(bool WithConnection)
{
    auto fresh = WithConnection ? std::make_unique<TDocPrint>(FConnection, FKConst) : std::make_unique<TDocPrint>();
    fresh->SetLista(FLista);
    fresh->WallPaper = FDocPrint->WallPaper;
    fresh->RedGreenChecked = FDocPrint->RedGreenChecked;
    fresh->NumeLista = FDocPrint->NumeLista;
    // The old object is destroyed at this point; pointers and references to it end here.
    FDocPrint = std::move(fresh);
    // The headers are parsed before InitPrinting, so that the layout works from the fresh ones.
    if (FLista)
        FLista->ParseHeaders();
    InitPrinting();
}

// Gives "?" when there is no list, otherwise what SaveLista returns.
String TMPrintDialog::ExportLista(const String& aName)
{
    String result = "?";
    if (!FLista)
        return result;
    // Set before the replacement, so that both the new layout and the saving run with the flag on.
    FlagGuard exporta(FLista->SeExporta, true);
    ReplaceDocPrint(true);
    result = FLista->SaveLista(aName, "?");
    return result;
}

void TMPrintDialog::BSetupClick(TObject*)
{
    // Keeps the dialog from taking input while the printer's setup is open; Enable gives it back
    // also when OEMSetup throws.
    SetEnabled(false);
    struct Enable
    {
        TMPrintDialog* f;
        ~Enable() { f->SetEnabled(true); }
    } enable{this};
    FDocPrint->OEMSetup(Exemplare->Value());
}

void TMPrintDialog::BPrintSetupClick(TObject*)
{
    FDocPrint->PrintSetup();
    // The new paper or margins can change the page count, so the limits are read again; this also
    // puts the end page back to the last page.
    UpdateControls();
    if (!IsDocumentWindow() && FDocPrint->CanPrint())
        FDocPrint->CheckDocument();
}

void TMPrintDialog::BPreviewClick(TObject*)
{
    // A preview that returns true closes the dialog as OK does, and Execute then goes on to print.
    if (RunPreview())
        SetModalResult(mrOk);
}

void TMPrintDialog::BCfgDocClick(TObject*)
{
    if (!FLista)
        return;
    if (FLista->FDataSet && FLista->FDataSet->IsEmpty())
        FLista->BagaLiniaFantoma();
    FLista->Copies = Exemplare->Value();
    if (auto* frame = dynamic_cast<TCustomForm*>(FLista->FMDIFrame)) {
        frame->ShowModal();
        // Setting the modal result only asks the dialog to close; the rest of this handler still
        // runs.
        if (IsDocumentWindow())
            if (auto* doc = dynamic_cast<TQlvListeDoc*>(frame); doc && doc->FromColSuplim)
                SetModalResult(mrCancel);
    }
    if (FLista->FGrid)
        FLista->FGrid->Invalidate();
    if (FLista->FInspectorForm)
        FLista->FInspectorForm->SetupGroups();
    if (FLista->FForm && FLista->FForm->Visible()) {
        try {
            FLista->FForm->SetFocus();
        } catch (const std::exception&) {
            // a list window that cannot take the focus stays as it is
        }
    }
    // Both are read before ReplaceDocPrint, because its UpdateControls loads the copies field
    // again from the list; afterwards they are written to the list and the new FDocPrint.
    const int copies = Exemplare->Value();
    const bool redGreen = RedGreen->Checked();
    ReplaceDocPrint(false);
    FLista->Copies = copies;
    FDocPrint->RedGreenChecked = redGreen;
}

// Prints nothing itself: the button's mrOk closes the dialog, and the method that opened it goes
// on from there.
void TMPrintDialog::OKButtonClick(TObject*) { mp("incepe printare"); }

void TMPrintDialog::ExemplareChange(TObject*)
{
    if (FromInit || !FLista)
        return;
    // A new number of copies counts as a change to the document, so Execute will offer to save it.
    if (FLista->FGrid)
        FLista->FGrid->Modified = true;
    FLista->Copies = Exemplare->Value();
}

void TMPrintDialog::RedGreenChanging(TObject*) { FDocPrint->RedGreenChecked = RedGreen->Checked(); }

// Keeps the range in order by moving the other end: with pages 1 to 5 of 12 chosen, a start of 7
// moves the end to 7.
void TMPrintDialog::StartPageChange(TObject*)
{
    if (InPagesChange)
        return;
    // Moving EndPage fires its own OnChange; the flag makes that handler return at once.
    InPagesChange = true;
    const int first = StartPage->Value();
    if (first > EndPage->Value()) {
        EndPage->SetValue(first);
        EndPage->SetMinValue(first);
    }
    InPagesChange = false;
}

// The mirror of StartPageChange: with 7 to 12 chosen, an end of 3 moves the start to 3.
void TMPrintDialog::EndPageChange(TObject*)
{
    if (InPagesChange)
        return;
    InPagesChange = true;
    const int last = EndPage->Value();
    if (last < StartPage->Value()) {
        StartPage->SetValue(last);
        StartPage->SetMaxValue(last);
    }
    InPagesChange = false;
}

void TMPrintDialog::bExportClick(TObject*) { ExportLista("?"); }

void TMPrintDialog::bMailClick(TObject*)
{
    if (!FLista)
        return;
    // Each number gets 16 bits of the combined id, so a value outside 0 to 65535 would spill into
    // the other and is refused.
    if (FLista->FID >= 65536 || FLista->FVer >= 65536 || FLista->FID < 0 || FLista->FVer < 0)
        throw ERangeError("Range check error");
    // FVer goes into the upper half and FID into the lower: FVer 2 and FID 5 give 2 * 65536 + 5 =
    // 131077.
    const int32_t id = int32_t((FLista->FVer << 16) | FLista->FID);
    // The global points to this dialog only while the mail window is open; Clear nulls it also
    // after an exception.
    MPrintDialog = this;
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    if (ShowFrmMail)
        ShowFrmMail(*this, id, CodDocSursa, TipDocSursa);
}

void TMPrintDialog::BSmsClick(TObject*)
{
    if (ShowFrmSMS)
        ShowFrmSMS(*this, CodDocSursa, TipDocSursa);
}

void TMPrintDialog::DoShow()
{
    TQlvDBEditForm::DoShow();
    PRedGreen->SetVisible(IsDocumentWindow());
    // The constants given to the constructor come before the global ones; with neither, red and
    // green is off. The value is read at every showing, so an earlier tick does not carry over.
    TKConst* k = FKConst ? FKConst : KConst;
    const bool redGreen = k && k->K_RedGreenCopies && k->K_RedGreenCopies->AsBoolean();
    RedGreen->SetChecked(redGreen);
    // Written directly as well, so that FDocPrint agrees with the check box whether or not
    // SetChecked fires OnClick.
    FDocPrint->RedGreenChecked = redGreen;
    SetActiveControl(OKButton);
    PTouchMode->SetVisible(TouchScreenMode);
    PKeypadMode->SetVisible(!TouchScreenMode);
    // Comes after the panels are switched, because OKButton now sits on the hidden panel and
    // cannot keep the focus.
    if (TouchScreenMode)
        SetActiveControl(TListare);
    BringToFront();
}
