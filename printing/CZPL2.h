#pragma once
// The label designer for label printers that speak ZPL II or EPL2: one label of a list at a time at 8 pixels
// per millimetre (one pixel is one printer dot), its elements laid out as the printer prints them, the
// list's stored layout, the two command streams written to "Eticheta.txt" and their delivery to the printer.
//
// Sources: CZPL2.cpp (the window), CZPL2Stream.cpp (the streams), EticheteEPL_ZPL.cpp (elements and their
// layout), CZPL2Layout.cpp (stored layouts, label tables, user formats), CZPL2Listare.cpp (printing runs).

#include "framework/controls/QlvDBEditForm.h"
#include "printing/EticheteEPL_ZPL.h"

#include "platform/os/AsBarcode.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform { class TComPort; }
class TQlvLista;
class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBSQLTable;
class TQlvPaintedPanel;
class TPanel;
class TEdit;
class TComboBox;
class TButton;
class TImage;
class TPaintBox;
class TScrollBox;
class TPopupMenu;
class TMenuItem;
class TLabel;
class TAsBarcode;
class TStringList;

// A label format, millimetres
struct TFormatEticheta
{
    double Latime = 0;
    double Inaltime = 0;
};

// The built-in formats, in the order of the format combo
extern const std::vector<TFormatEticheta> FormateStandard;

// The print settings the streams use (from the settings dialog while it is open); margins in whole mm
struct TSetariListareEticheta
{
    int Randuri = 1;    // labels per row, 1 to 10
    int Directie = 0;   // 0 "de jos in sus", 1 "de sus in jos"
    int TipGap = 0;     // EPL2: 0 "cu separatori", 1 "linie continua"
    int Exemplare = 1;  // copies
    int MS = 1, MD = 1, Dist = 1;
};

// ---- unit globals ----
extern String ManDrive;            // the program's folder with a trailing separator
extern const double DPI_Impr;      // 203.2 dots per inch
extern double MargineStanga;       // mm, 1.0 at start
extern double MargineDreapta;      // mm, 1.0 at start
extern double DistantaEtichete;    // mm, 3.0 at start
extern int FHeightFactor;          // EPL2 vertical multiplier of a text of factor 0
extern double ConstantaLuMurphi;   // 203.2 / (2 x screen pixels per inch)

class TEZPL2 : public TQlvDBEditForm
{
public:
    TEZPL2(TComponent *AOwner, TQlvLista *Lista, TTipImprimanta TipImprimanta);
    ~TEZPL2() override;
    String ClassName() const override { return "TEZPL2"; }

    // ---- controls (names are the form's) ----
    TScrollBox *ScrollBox1 = nullptr;
    TQlvPaintedPanel *Eticheta = nullptr;
    TQlvPaintedPanel *Sablon = nullptr;
    TPaintBox *SCH = nullptr, *SCV = nullptr;
    TImage *BarImg = nullptr, *BarImg2 = nullptr, *ManImg = nullptr, *ManImg2 = nullptr;
    TAsBarcode *Barcode1 = nullptr;
    TButton *SCodBar = nullptr, *SText = nullptr, *SRot = nullptr, *SEdit = nullptr, *sImage = nullptr;
    TComboBox *CDimEticheta = nullptr;
    TButton *bAddArt = nullptr;
    TPanel *PNewFormat = nullptr;
    TEdit *ENewLatime = nullptr, *ENewInaltime = nullptr;
    TButton *oOk = nullptr, *oCancel = nullptr;
    TComboBox *NrExemplare = nullptr;
    TPanel *PNumarExemplare = nullptr;
    TEdit *ENrExemplare = nullptr;
    TComboBox *Cdensitate = nullptr;
    TButton *BPrint = nullptr, *BPrintAll = nullptr;
    TEdit *EDelay = nullptr;
    TButton *FirstButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr, *LastButton = nullptr;
    TPanel *PPageNr = nullptr;
    TEdit *ECautatext = nullptr;
    TButton *BSearch = nullptr, *BSearchNext = nullptr;
    TButton *bSave = nullptr, *CloseButton = nullptr;
    TPopupMenu *PopupMenu1 = nullptr, *PRot = nullptr;
    TMenuItem *Editeazaelementcurent1 = nullptr, *Stergeelementulcurent1 = nullptr,
              *Stergetoateelementele1 = nullptr, *Grade0 = nullptr, *Grade90 = nullptr, *Grade180 = nullptr,
              *Grade270 = nullptr;
    TDataSource *DsLBL = nullptr;

    // ---- fields ----
    TQlvLista *ListaActiva = nullptr;
    double FScara = 1.0;
    int FCurrentFormat = 0;
    double MM = 8;
    double MM_Impr = 8;
    String FNumeCampExemplare = "1";
    TTipImprimanta FTipImprimanta = tiUnknown;
    std::vector<TFormatEticheta> FormatEtichete;
    int glb_Delay = 1000;
    bool isDatecs = false;
    platform::TComPort *ComPort = nullptr;
    bool NeedSaveSablon = false;
    bool InListare = false;
    bool FromListe = false;
    TDataSet *ListTable = nullptr;
    std::unique_ptr<TQlvDBSQLTable> LBSablon, LBSablon1;
    TElementEtichetaZPL *ElementCurent = nullptr;
    std::unique_ptr<TMemTable> LBLTBL, LBLTBL1;

    double Scara() const { return FScara; }
    void SetScara(double Value);
    int CurrentFormat() const { return FCurrentFormat; }
    void SetCurrentFormat(int Value);
    int ListId() const;
    int ListVer() const;

    // ---- streams (CZPL2Stream.cpp) ----
    // Writes ManDrive + "Eticheta.txt" for the label shown; settings from the settings dialog while open
    void CopieElementeZPLInFisier(bool ListareToate);
    // False for an empty label: the message is shown and no file is written
    bool CopieElementeEPLInFisier(bool ListareToate);
    // The same with the settings given
    void CopieElementeZPLInFisier(bool ListareToate, const TSetariListareEticheta &Setari);
    bool CopieElementeEPLInFisier(bool ListareToate, const TSetariListareEticheta &Setari);
    // The stream of elements on a label of Format, CR LF after every line, in the ANSI code page.
    // EPL2 gives an empty text for a label without elements.
    static String ZPLStream(const std::vector<TElementEtichetaZPL *> &Elemente, const TFormatEticheta &Format,
                            const TSetariListareEticheta &Setari, int Exemplare);
    static String EPLStream(const std::vector<TElementEtichetaZPL *> &Elemente, const TFormatEticheta &Format,
                            const TSetariListareEticheta &Setari, int Exemplare);
    // The visible elements of the label surface, in creation order
    std::vector<TElementEtichetaZPL *> Elemente() const;
    // The copies of the current label from the element table ("NrExemplare"), -1 when there is none
    int NrExemplareEticheta() const;
    // The element's x and y in dots, for the designer's language
    int LeftMargin(const TElementEtichetaZPL *aElem) const;
    static int LeftMargin(TTipImprimanta Tip, const TElementEtichetaZPL *aElem);
    static int TopMargin(const TElementEtichetaZPL *aElem);
    static String Rotire(const TElementEtichetaZPL *aElem);
    static int Rotation(const TElementEtichetaZPL *aElem);
    static String InfoFont(const TElementEtichetaZPL *aElem);
    // ZPL II: dots; EPL2: millimetres
    double LatimeEticheta(int EticheteRand) const;
    static double LatimeEticheta(TTipImprimanta Tip, const TFormatEticheta &Format, int EticheteRand);
    int GapLength(const TSetariListareEticheta &Setari) const;
    static String WideBarWidth() { return "1,"; }

    // ---- element layout (EticheteEPL_ZPL.cpp) ----
    // Lays aElem out; continuation lines of a text too long for the label come back in TextOverFlow
    void SetElementProps(TElementEtichetaZPL *aElem, std::unique_ptr<TStringList> &TextOverFlow);
    int FontHeight(int TipFont, int Factor) const;
    int DotsPerChar(const TElementEtichetaZPL *aElem) const;
    int GapsPerChar(const TElementEtichetaZPL *aElem) const;
    int LengthOfText(const String &Text, int TipFont, int Factor) const;
    static int FontHeight(TTipImprimanta Tip, int TipFont, int Factor);
    static int LengthOfText(TTipImprimanta Tip, const String &Text, int TipFont, int Factor);
    void CreazaElemTextOverFlow(int StartTop, const TStringList &TextOverFlow, TElementEtichetaZPL *ElementVevoza);
    void RotesteVertical(TElementEtichetaZPL *aElem, TRotAngle UnghiRotire);
    void RotesteOrizontal(TElementEtichetaZPL *aElem, TRotAngle UnghiRotire);
    void RotesteElement(TImage *SImage, TImage *DImage, TRotAngle Angle, TTipElement TipElement);
    void GetNewDimAfterRotOriz(const TElementEtichetaZPL *aElem, TRotAngle UnghiRotire, int &NewWidth,
                               int &NewHeight) const;
    void ClearImg(TImage *Img);

    // ---- layouts, label tables, user formats (CZPL2Layout.cpp) ----
    void IncarcaSablon();
    void SalveazaCaSablon();
    void AplicaSablon();
    int GetNumarExemplare();
    void MakeManevreTbl();
    void AfiseazaEticheta();
    TElementEtichetaZPL *MakeElementFromSablon(TDataSet *LBZpl1, TWinControl *aParent);
    static TTipElement TipFromTable(TDataSet *T);
    static String TextFromTable(TDataSet *T);
    static platform::BarcodeType IntegerToEAN(int Value);
    static int EANToInteger(platform::BarcodeType Value);
    static int TipFontFromTable(TDataSet *T);
    static int InaltimeBarCodeFromTable(TDataSet *T);
    static TElAlign AliniereFromTable(TDataSet *T);
    void IncarcaFormateUser();
    void IncarcaFormatUser(double Latime, double Inaltime);
    void oOkClick(TObject *Sender);

    // ---- printing runs (CZPL2Listare.cpp) ----
    void BPrintClick(TObject *Sender);
    void BPrintAllClick(TObject *Sender);
    void ListeazaInterval(int DeLa, int PanaLa, const String &Port);
    void InitComPort(const String &Port);
    void ListeazaLaCom();
    void CloseComPort();
    // The settings dialog's choices while it is open (defaults otherwise)
    TSetariListareEticheta SetariListare() const;

    // ---- the window (CZPL2.cpp) ----
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormClose();
    void SetDimEticheta();
    void Deseneaza();
    void ScaleazaElemente();
    void EtichetaResize(TObject *Sender);
    void SCHPaint(TObject *Sender);
    void SCVPaint(TObject *Sender);
    // The millimetres a ruler of that length covers (marks 0..result)
    int RulerMillimetres(int Length) const;
    void CDimEtichetaChange(TObject *Sender);
    void bAddArtClick(TObject *Sender);
    void oCancelClick(TObject *Sender);
    void PreiaCampuriExemplare();
    void NrExemplareClick(TObject *Sender);
    void NrExemplareChange(TObject *Sender);
    void NrExemplareKeyPress(TObject *Sender, char16_t &Key);
    void STextClick(TObject *Sender);
    TElementEtichetaZPL *MakeElementFromField(TTipElement TipElement, int FieldIndex);
    TElementEtichetaZPL *MakeElementFromParam(TTipElement TipElement, const String &Param);
    int GetTipFont(int ComboIndex) const;
    void SCodBarClick(TObject *Sender);
    void sImageClick(TObject *Sender);
    TElementEtichetaZPL *MakeElement(bool AliniereTop, TTipElement TipElement, const String &TextElement,
                                     int TipFont, int Inaltime, TElAlign aAlign, const String &FieldName,
                                     int Factor);
    int GetNextTop(int H) const;
    void Editeazaelementcurent1Click(TObject *Sender);
    void Stergeelementulcurent1Click(TObject *Sender);
    void Stergetoateelementele1Click(TObject *Sender);
    void RotireClick(TRotAngle Angle);
    void SRotClick(TObject *Sender);
    void MyMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void MyMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnElementFocusat(TObject *Sender);
    void FirstButtonClick(TObject *Sender);
    void PrevButtonClick(TObject *Sender);
    void NextButtonClick(TObject *Sender);
    void LastButtonClick(TObject *Sender);
    void DsLBLRecordChanged();
    void BSearchClick(TObject *Sender);
    void BSearchNextClick(TObject *Sender);
    void ECautatextChange(TObject *Sender);
    void ECautatextKeyPress(TObject *Sender, char16_t &Key);
    void bSaveClick(TObject *Sender);
    void CdensitateKeyPress(TObject *Sender, char16_t &Key);
    // The label number shown, from 1, and the count
    int NumarEticheta() const;
    int NumarEtichete() const;
    bool AreDreptConfigurare() const;

    // The pick lists of the window (the list dialog by default); tests may answer them: index or -1
    static std::function<int(TEZPL2 &Form, const String &Caption, const std::vector<String> &Items)> OnPick;
    // The file of a new image (the open-file dialog by default)
    static std::function<bool(String &FileName)> OnChooseImage;

private:
    void BuildForm();
    int Pick(const String &Caption, const std::vector<String> &Items, TControl *At);
    void NavigateTo(int Which);
    void CautaDeLa(bool DeLaInceput);
    void StergeElemente(TWinControl *Surface);
    void ElementDestroyed(TElementEtichetaZPL *e);
    bool FClosing = false;
    int FPixelsPerInch = 96;
};

// The designer while it is shown
extern TEZPL2 *EZPL2;
