#pragma once
// The printer setup of one list or document: printer, paper, bin, orientation and margins, edited in the
// caller's print settings; the process's printer (its "device mode") takes the choice on OK.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Types.h"

#include <memory>
#include <vector>

class TComboBox;
class TRadioGroup;
class TGroupBox;
class TSpinEdit;
class TLabel;
class TPaintBox;
class TButton;
class TBitmap;

// The print settings of a list or document (lists/Lista.h)
struct TPrintSetupSettings;

// Width and height in millimetres of a device-mode paper code; (1, 1) when unknown
TPoint GetPaperSize(int PaperType);
// The name of a paper code from the standard table; empty for a code outside it
String PaperNameOfCode(int PaperType);
// The setup dialog on Settings, created and freed here; true when confirmed, PrinterChanged when it changed
// something
bool ExecutePrinterSetup(TPrintSetupSettings& Settings, bool& PrinterChanged);

class TPrinterSetupDlg : public TQlvTitleForm
{
public:
    explicit TPrinterSetupDlg(TComponent* AOwner);
    ~TPrinterSetupDlg() override;
    String ClassName() const override { return "TPrinterSetupDlg"; }

    TRadioGroup* Orientare = nullptr;
    TComboBox* Imprimanta = nullptr;
    TComboBox* Hartie = nullptr;
    TComboBox* Sursa = nullptr;
    TSpinEdit* Sus = nullptr;
    TSpinEdit* Stanga = nullptr;
    TSpinEdit* Dreapta = nullptr;
    TSpinEdit* Jos = nullptr;
    TGroupBox* LMargini = nullptr;
    TPaintBox* Aspect = nullptr;
    TButton* BOK = nullptr;
    TButton* BRenunt = nullptr;

    bool CanProceed = false;
    double Scale = 0;
    String Device, Driver, Port;
    String APrintDevice;
    TPrintSetupSettings* PSettings = nullptr;
    bool PrinterChanged = false;

    // Shows the dialog on PSettings; true when confirmed with a printer to print on
    bool Execute();
    // The same synchronisation with the current printer, nothing shown
    bool HiddenExecute();
    void SetImprimanta(int Index);
    void ChangePrinters();

    // Paper and bin codes of the combos' items, in item order
    int PaperCodeAt(int Index) const;
    int BinCodeAt(int Index) const;
    int SelectedPaperCode() const;

    void ImprimantaChange(TObject* Sender);
    void MarginChange(TObject* Sender);
    void PageChange(TObject* Sender);
    void AspectPaint(TObject* Sender);

protected:
    void DoShow() override;

private:
    struct DevMode
    {
        int Orientation = 1; // 1 portrait, 2 landscape
        int PaperSize = 0;
        int DefaultSource = 0;
    };
    void GetPaperBins();
    void GetPapernames();
    String GetPaperName(int I) const;
    // steps shared by Execute and HiddenExecute up to the orientation; the printer index to restore
    int Prepare(const String& NoPrinterMessage);
    void SelectPaperAndBin(bool Warn);
    void WriteBackCommon();
    void Restore(int OldIndex);
    DevMode FDevMode;
    std::vector<int> FPaperCodes, FBinCodes;
    // the driver's papers as read: names (possibly empty) and sizes in tenths of a millimetre
    std::vector<String> FDriverNames;
    std::vector<TPoint> FDriverSizes;
    // the theme's lines glyph, its transparent colour made white, as the brush of the printable area
    std::unique_ptr<TBitmap> FLinii;
};
