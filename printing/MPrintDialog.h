#pragma once
// The print dialog of lists and documents ("Tiparire document"): copies, page range and parities, the
// document copies in black, red and green, the printer's driver and page setup, the preview, the list's
// configuration, export, e-mail and SMS; and the variants that print, preview or print labels without it.

#include "framework/controls/QlvDBEditForm.h"
#include "printing/EticheteEPL_ZPL.h"
#include "printing/QlvPrintDlg.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TQlvLista;
class TQlvSQLConnection;
class TKConst;
class TLabel;
class TSpinEdit;
class TCheckBox;
class TPanel;
class TButton;

class TMPrintDialog : public TQlvDBEditForm
{
public:
    TMPrintDialog(TComponent* aOwner, TQlvSQLConnection* aConnection = nullptr, TKConst* aKConst = nullptr);
    ~TMPrintDialog() override;
    String ClassName() const override { return "TMPrintDialog"; }

    TLabel* LPrinter = nullptr;
    TLabel* LMod = nullptr;
    TSpinEdit* Exemplare = nullptr;
    TSpinEdit* StartPage = nullptr;
    TSpinEdit* EndPage = nullptr;
    TCheckBox* EvenPages = nullptr;
    TCheckBox* OddPages = nullptr;
    TPanel* PRedGreen = nullptr;
    TCheckBox* RedGreen = nullptr;
    TPanel* PKeypadMode = nullptr;
    TButton* BSetup = nullptr;
    TButton* BPrintSetup = nullptr;
    TButton* BPreview = nullptr;
    TButton* BCfgDoc = nullptr;
    TButton* bExport = nullptr;
    TButton* BSms = nullptr;
    TButton* bMail = nullptr;
    TButton* OKButton = nullptr;
    TButton* RenuntButton = nullptr;
    TPanel* PTouchMode = nullptr;
    TButton* TRenunt = nullptr;
    TButton* TListare = nullptr;
    TButton* TPrevizualizare = nullptr;
    TButton* TAfisare = nullptr;

    String FWallPaper;
    TQlvLista* FLista = nullptr;
    bool FIsDocument = false;
    TForm* FPreviewForm = nullptr;
    bool InPagesChange = false;
    String FastPrinter;
    bool FromInit = false;
    bool FastPrinting = false;
    bool AlreadyDoneInitPrinting = false;
    int32_t CodDocSursa = 0;
    int32_t TipDocSursa = 0;
    TQlvSQLConnection* FConnection = nullptr;
    TKConst* FKConst = nullptr;

    // The page printer; the configuration and export commands replace it
    TDocPrint* DocPrint() const { return FDocPrint.get(); }
    TQlvLista* Lista() const { return FLista; }
    void SetLista(TQlvLista* Value);
    const String& WallPaper() const { return FWallPaper; }
    void SetWallPaper(const String& Value);

    void InitPrinting();
    void UpdateControls();

    // Shows the dialog and prints what the user chose; true when printed
    bool Execute(bool IsPreview);
    // Lays the pages out only; always false
    bool ExecuteWithoutPrinting();
    // Shows the dialog to configure the list; true when confirmed (the configuration is then saved)
    bool ExecuteForConfig();
    // The preview without the dialog; true when the preview closed with OK
    bool ExecutePreview();
    // Prints all pages at once; false when the run failed (its error is reported, or kept in the list's
    // messages outside the desktop program)
    bool ExecuteForPrinting();
    // Labels of the list's rows on printers of the system; true when labels were printed
    bool ExecuteForLabelPrinting();
    bool ExecuteForPrintingEPL2();
    bool ExecuteForPrintingZPL2();
    void DoPrintEtichete(TTipImprimanta TipImprimanta);
    // Exports the list; the name of the file written
    String ExportLista(const String& aName);

    void BSetupClick(TObject* Sender);
    void BPrintSetupClick(TObject* Sender);
    void BPreviewClick(TObject* Sender);
    void BCfgDocClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void ExemplareChange(TObject* Sender);
    void RedGreenChanging(TObject* Sender);
    void StartPageChange(TObject* Sender);
    void EndPageChange(TObject* Sender);
    void bExportClick(TObject* Sender);
    void bMailClick(TObject* Sender);
    void BSmsClick(TObject* Sender);

    // Where the dialog's print run goes instead of the page printer (tests watch it); Shown: from the dialog
    static std::function<bool(TMPrintDialog&, bool Shown)> OnPrint;
    static int Created;

    // Forms of other units the dialog opens. Each is set by the unit that owns the form; unset, the command
    // does nothing (a label command then prints nothing).
    // The label designer over the list, shown modally; true when labels were printed
    static std::function<bool(TMPrintDialog& Dialog, TQlvLista* Lista)> ShowEEtichete;
    // The label designer of a label printer's language over the list, shown modally
    static std::function<void(TMPrintDialog& Dialog, TQlvLista* Lista, TTipImprimanta Tip)> ShowEZPL2;
    // The e-mail form on the list's connection; IdLista = version << 16 | id
    static std::function<void(TMPrintDialog& Dialog, int32_t IdLista, int32_t CodDoc, int32_t TipDoc)> ShowFrmMail;
    // The SMS form from the list
    static std::function<void(TMPrintDialog& Dialog, int32_t CodDoc, int32_t TipDoc)> ShowFrmSMS;
    // The preview form given the dialog and its page printer, run modally; true when closed with OK
    static std::function<bool(TMPrintDialog& Dialog, TDocPrint& DocPrint)> RunPreviewForm;

protected:
    void DoShow() override;

private:
    // the preparation of every variant that lays pages out
    void Prepare(bool Cursor);
    bool IsDocumentWindow() const;
    bool RunPrint(bool Shown);
    bool RunPreview();
    void ReplaceDocPrint(bool WithConnection);
    std::unique_ptr<TDocPrint> FDocPrint;
};

extern TMPrintDialog* MPrintDialog;
