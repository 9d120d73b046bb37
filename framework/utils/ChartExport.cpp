/*
 * Builds the export window and writes the chart in ExportPanel to a file, either one the user
 * names or a fixed one in the temporary folder. Saving goes through SaveTo, which picks the
 * format, while copying is tied to PNG and mailing to PDF whatever the list shows. Without a chart
 * the actions do nothing. The controls belong to the form; the chart does not and is left alone
 * when the form is destroyed.
 */
#include "framework/utils/ChartExport.h"

#include "framework/utils/WinOpenDlg.h"

#include "platform/os/Process.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
TButton* TitleButton(TForm* f, TPanel* p, const char* name, const String& caption)
{
    auto* b = new TButton(f);
    b->SetName(name);
    b->SetParent(p);
    b->SetAlign(alRight);
    b->SetWidth(90);
    b->SetCaption(caption);
    return b;
}
}

TFrmChartExport::TFrmChartExport(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetCaption("Export");
    SetClientWidth(985);
    SetClientHeight(530);
    SetColor(TColor(0xB1C7B4));
    PTitlu = new TPanel(this);
    PTitlu->SetName("PTitlu");
    PTitlu->SetParent(this);
    PTitlu->SetAlign(alTop);
    PTitlu->SetHeight(42);
    PTitlu->SetColor(TColor(0xB1C7B4));
    BClose = TitleButton(this, PTitlu, "BClose", "Inchide");
    BSend = TitleButton(this, PTitlu, "BSend", "eMail");
    BSave = TitleButton(this, PTitlu, "BSave", "Export");
    BCopy = TitleButton(this, PTitlu, "BCopy", "Copiere");
    BPreview = TitleButton(this, PTitlu, "BPreview", "Vizualizare");
    PAll = new TPanel(this);
    PAll->SetName("PAll");
    PAll->SetParent(this);
    PAll->SetAlign(alClient);
    PAll->SetColor(TColor(0xB1C7B4));
    LBFormat = new TListBox(this);
    LBFormat->SetName("LBFormat");
    LBFormat->SetParent(PAll);
    LBFormat->SetAlign(alLeft);
    LBFormat->SetWidth(150);
    // SaveTo compares these texts literally, and one it does not know would be written as PNG.
    LBFormat->Items()->Add("PNG");
    LBFormat->Items()->Add("SVG");
    LBFormat->Items()->Add("PDF");
    LBFormat->SetItemIndex(0);
    BClose->OnClick = [this](TObject*) { Close(); };
    BSave->OnClick = [this](TObject*) { BSaveClick(); };
    BSend->OnClick = [this](TObject*) { BSendClick(); };
    BCopy->OnClick = [this](TObject*) { BCopyClick(); };
    // This only asks the chart to redraw itself; no window is opened.
    BPreview->OnClick = [this](TObject*) {
        if (ExportPanel)
            ExportPanel->Invalidate();
    };
}

TFrmChartExport::~TFrmChartExport() = default;

bool TFrmChartExport::SaveTo(const String& fileName)
{
    if (!ExportPanel)
        return false;
    String ext = ExtractFileExt(fileName).toUpper();
    if (ext.startsWith(u'.'))
        ext = Copy(ext, 2);
    // A known extension wins over the list: "a.svg" is written as SVG even with PDF selected. Any
    // other extension, or none, leaves the choice to the list, and PNG is used when nothing is
    // selected there. The file name itself is not changed.
    if (ext != "PNG" && ext != "SVG" && ext != "PDF")
        ext = LBFormat->ItemIndex() >= 0 ? LBFormat->Items()->Strings(LBFormat->ItemIndex()) : String("PNG");
    if (ext == "SVG")
        ExportPanel->SaveToSvg(fileName);
    else if (ext == "PDF")
        ExportPanel->SaveToPdf(fileName);
    else
        ExportPanel->SaveToPng(fileName);
    return true;
}

void TFrmChartExport::BSaveClick()
{
    String name;
    // The chart is tested first, so no file dialog opens when there is nothing to save.
    if (ExportPanel && Save_FileName("Imagini (*.png;*.svg;*.pdf)|*.png;*.svg;*.pdf", name))
        SaveTo(name);
}

void TFrmChartExport::BCopyClick()
{
    // the clipboard of the layer takes text only: the picture goes to a file whose name is copied
    if (!ExportPanel)
        return;
    // The name is fixed, so each copy replaces the previous picture, and a path pasted earlier
    // then leads to the new one.
    const String f = GetTempDir() + "grafic.png";
    ExportPanel->SaveToPng(f);
    Clipboard()->SetAsText(f);
}

void TFrmChartExport::BSendClick()
{
    if (!ExportPanel)
        return;
    const String f = GetTempDir() + "grafic.pdf";
    // The PDF is written before the mail program starts and is not deleted here, since that
    // program runs on its own and may read it later.
    ExportPanel->SaveToPdf(f);
    // a mail program that cannot start is told to the user: the picture was not sent
    platform::Process::StartDetached("xdg-email", {"--attach", f});
}
