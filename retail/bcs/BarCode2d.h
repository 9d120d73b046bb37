#pragma once
// A document's exchange lines printed as pages of QR codes, and read back from a scanner typing them.

#include "framework/controls/QlvForms.h"

#include <memory>

class TEdit;
class TComboBox;
class TRadioGroup;
class TSpinEdit;
class TMemo;
class TPanel;
class TLabel;
class TQlvGlassButton;
class TQlvTouchButton;
class TLBlRpt;
class TMemTable;
class TStringList;

// The pages of a list: each fits one QR code; holds the code's picture size. Never shown.
class TEDocToBarCode : public TQlvTitleForm
{
public:
    explicit TEDocToBarCode(TComponent *AOwner);
    ~TEDocToBarCode() override;
    String ClassName() const override { return "TEDocToBarCode"; }

    int LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    int Coloane = 1;
    int MaxLength = 200;
    int PaperSize = 0;
    bool Landscape = false;
    String Titlu;
    // the pages: the label ("1.", "2." ...) with its lines as the entry's object (owned)
    TStringList *DocList = nullptr;
    // the QR picture's size in pixels
    static constexpr int LatimeCod = 246, InaltimeCod = 211;

    // False when a line is longer than MaxLength: no page is kept for printing.
    bool PrepareText(TStringList *TextIn);
    void ViewBarCodeList();
    // The text one page's code holds: its lines joined by carriage returns.
    static String TextCod(TStringList *Pagina);

private:
    void Goleste();
};

// The printed list: a title, then each page's code with its label, in columns.
class TListBarCod2D
{
public:
    TListBarCod2D();
    ~TListBarCod2D();
    std::unique_ptr<TLBlRpt> BarCodeRep;
};

// The print settings of the list, kept per user.
class TEBarCode2dCFG : public TQlvTitleForm
{
public:
    explicit TEBarCode2dCFG(TComponent *AOwner);
    String ClassName() const override { return "TEBarCode2dCFG"; }

    // the exchange lines to print (the caller's)
    TStringList *Text = nullptr;
    int ID = 0;
    TEdit *ETitlu = nullptr, *ETM = nullptr, *ELM = nullptr, *ERM = nullptr, *EBM = nullptr;
    TComboBox *Formate = nullptr;
    TRadioGroup *Orientare = nullptr;
    TSpinEdit *SNrMaxCar = nullptr, *SColoane = nullptr;
    TQlvGlassButton *BPrintAll = nullptr, *btIesire = nullptr;

    void BPrintAllClick(TObject *Sender);

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
};

// The window a 2D scanner types the scanned lines into.
class TEScanare2D : public TQlvTitleForm
{
public:
    explicit TEScanare2D(TComponent *AOwner);
    String ClassName() const override { return "TEScanare2D"; }

    bool FInScanare = false;
    TPanel *PTop = nullptr, *Panel1 = nullptr;
    TMemo *TextScanat = nullptr;
    TQlvTouchButton *BScanare = nullptr;
    TQlvGlassButton *Bsalvare = nullptr, *BRenunt = nullptr;

    void SetInScanare(bool Value);

protected:
    void DoShow() override;
};
