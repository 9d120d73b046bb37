#pragma once
// The label form of a computed list: the template of the list version (page settings and elements), one
// label record per detail row of the list with its copies, printing through the label report, and the
// label designer (elements placed on the label surface, rulers, zoom, navigation and search).
//
// Unattended (the tray agent): create over the list, set Mute, DoOnShowForm, click BPrintAll, free.

#include "framework/controls/QlvDBEditForm.h"
#include "printing/QlvGraphicComp.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class TQlvLista;
class TDataSet;
class TField;
class TMemTable;
class TQlvDBSQLTable;
class TPanel;
class TEdit;
class TCheckBox;
class TComboBox;
class TListBox;
class TRadioGroup;
class TPageControl;
class TTabSheet;
class TScrollBox;
class TPaintBox;
class TLabel;
class TButton;
class TStrings;

enum TTipElement
{
    teNone,
    teArticol,
    teGestiune,
    teText,
    teBarCode,
    teTextOverFlow,
    teImage
};
enum TRotAngle
{
    trZero,
    trPiPeDoi,
    trTreiPiPeDoi,
    trPi
};

inline constexpr int BarTypEAN13 = 14, BarTypQR = 23, BarTypCode39 = 3;

class TEEtichete;

class TElementEticheta : public TGrComp
{
public:
    explicit TElementEticheta(TComponent *AOwner);
    ~TElementEticheta() override;

    TTipElement TipElement() const { return FTipElement; }
    void SetTipElement(TTipElement Value);
    double ScaraElement() const { return FScaraElement; }
    void SetScaraElement(double Value);

    String FieldName;
    TPanel *FHint = nullptr;
    TRotAngle FAngle = trZero;
    int FBarTyp = BarTypCode39;
    int FBarWidth = 2;
    int FBarHeight = 50;
    int Nivel = 0;
    bool CalculCheckDigit = false;

private:
    TTipElement FTipElement = teNone;
    double FScaraElement = 1.0;
    TEEtichete *FDesigner = nullptr;
};

// A choice among items (text shown, value carried); true when confirmed, with the chosen indexes in order
struct TLabelChoice
{
    String Caption;
    std::vector<std::pair<String, String>> Items;
    bool Multiple = false;
    bool Sorted = false;
};

class TEEtichete : public TQlvDBEditForm
{
public:
    TEEtichete(TComponent *AOwner, TQlvLista *Lista);
    ~TEEtichete() override;

    // ---- the window's controls (names are the form's) ----
    TPanel *PNavigator = nullptr, *PPageNr = nullptr, *PConfig = nullptr, *Eticheta = nullptr;
    TButton *FirstButton = nullptr, *PrevButton = nullptr, *NextButton = nullptr, *LastButton = nullptr;
    TEdit *ECautatext = nullptr;
    TButton *BSearch = nullptr, *BSearchNext = nullptr, *BClose = nullptr;
    TComboBox *CScara = nullptr;
    TButton *SCodBar = nullptr, *SText = nullptr, *RImage = nullptr;
    TListBox *ListBox1 = nullptr;
    TScrollBox *ScrollBox1 = nullptr;
    TPaintBox *SCH = nullptr, *SCV = nullptr;
    TButton *BViewAll = nullptr, *BViewCur = nullptr, *BPrintAll = nullptr, *BPrintCur = nullptr, *btSave = nullptr;
    TPageControl *PC = nullptr;
    TTabSheet *TabElement = nullptr, *TabEticheta = nullptr, *TabPagina = nullptr;
    TEdit *Elatime = nullptr, *EInaltime = nullptr, *ENrExemplare = nullptr, *LNrLbl = nullptr;
    TCheckBox *CChenar = nullptr;
    TComboBox *NrExemplare = nullptr;
    TPanel *PNumarExemplare = nullptr;
    TComboBox *Formate = nullptr;
    TRadioGroup *Orientare = nullptr;
    TPanel *PPaperdim = nullptr;
    TEdit *EPagWidth = nullptr, *EPAgHeight = nullptr, *ELM = nullptr, *ERM = nullptr, *ETM = nullptr,
          *EBM = nullptr, *EBlankuri = nullptr;
    // element editors
    TPanel *Ptext = nullptr, *PEditText = nullptr, *PNumeColoana = nullptr, *PCodBare = nullptr,
           *PEditTExt2 = nullptr, *PcampCodBare = nullptr, *PImagine = nullptr;
    TLabel *LTipElement = nullptr, *LTipElement2 = nullptr, *LtipElement3 = nullptr, *LColImg = nullptr;
    TEdit *EText = nullptr, *ETxt_X = nullptr, *ETxt_Y = nullptr, *ETExt2 = nullptr, *EBC_X = nullptr,
          *EBC_Y = nullptr, *EIMG_x = nullptr, *EIMG_Y = nullptr;
    TListBox *LcampText = nullptr, *LCampCodBare = nullptr;
    TCheckBox *CWordWrap = nullptr, *CCheckDigit = nullptr;
    TRadioGroup *AliniereText = nullptr;
    TButton *BFont = nullptr, *bAddArt = nullptr, *BDelArt = nullptr, *BNewImage = nullptr;
    TEdit *TNivel = nullptr, *BNivel = nullptr, *INivel = nullptr, *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    TComboBox *CTypCod = nullptr;

    // ---- state ----
    TQlvLista *ListaActiva = nullptr;
    double MM = 0;
    String FNumeCampExemplare = "1";
    TDataSet *ListTable = nullptr;
    std::unique_ptr<TQlvDBSQLTable> LSablon, LSablon1;
    std::unique_ptr<TMemTable> LabelTBL, LabelTBL1;
    int CampuriAdaugate = 0;
    // field names of the copies choices, by entry
    std::vector<String> ExemplareFields;
    bool Mute = false;
    bool IsListat = false;

    double Scara() const { return FScara; }
    void SetScara(double Value);
    int Latime() const { return FLatime; }
    void SetLatime(int Value);
    int Inaltime() const { return fInaltime; }
    void SetInaLtime(int Value);
    int FormatPagina() const { return FFormatPagina; }
    void SetFormatPagina(int Value);
    int Modificari() const;
    void SetModificari(int Value);
    TElementEticheta *ElementCurent() const { return FElementCurent; }
    void SetElementCurent(TElementEticheta *Value);
    int ListId() const;
    int ListVer() const;

    // ---- label records ----
    void DoOnShowForm();
    void AplicaSablon();
    int GetNumarExemplare();
    void PreiaCampuriExemplare();
    String ConcatTextFromFieldNames(const String &aFieldNameList, TDataSet *aDataSet);
    String DecodeParametruLista(const String &aParamLista);
    static bool ParametruLista(const String &Name) { return Name.startsWith(QLatin1String("<&_")); }
    void DeseneazaCodeDeBare(TElementEticheta *aElement);
    // The barcode picture of text with the element settings; W x H as the label records store it
    std::unique_ptr<TBitmap> BarcodePicture(const String &Text, int BarTyp, int BarWidth, int BarHeight);
    int MMToPixels(int mm) const;
    double PixelsToMM(int px) const;
    static String FormatValoare(double v);

    // ---- printing ----
    void BViewAllClick(TObject *Sender);
    void DoPreviewAndPrint(bool DoarCurenta, bool PrintPreview);
    // Where a print run sends its pages when set (tests: a PDF file); empty prints on the printer
    static String OutputFileOverride;
    // The print dialog's entry: the form shown modally over the list; true when labels were printed
    static bool ExecuteForLabelPrinting(TQlvLista *Lista, TComponent *Owner = nullptr);

    // ---- templates ----
    void IncarcaSablon();
    void SeteazaPaginaDinSablon();
    // False when the save stopped (custom page without size, or the working tables refused the rows)
    bool SalveazaCaSablon();
    void btSaveClick(TObject *Sender);
    void CheckSalvareSablon();
    void IncarcaAltaversiuneClick(TObject *Sender);
    void IncarcaDinAltaVersiune(int VerSursa);
    void SalvareArhiva(TObject *Sender);
    void IncarcaArhiva(TObject *Sender);
    // The text properties blob of an element, and its reading back into font, alignment and wrapping
    static QByteArray TextPropsData(const TFont *Font, TAlignment Align, bool WordWrap);
    static bool ReadTextProps(const QByteArray &Data, TFont *Font, TAlignment &Align, bool &WordWrap);

    // ---- designer ----
    void STextClick(TObject *Sender);
    void SCodBarClick(TObject *Sender);
    void RImageClick(TObject *Sender);
    void AfiseazaEditorElementCurent();
    void OnElementFocusat(TObject *Sender);
    void AfiseazaEticheta();
    TElementEticheta *MakeElementFromSablon();
    void MakeTextFromListaCampuri(TStrings *Lista);
    void MakeBarCodeFromListaCampuri(TStrings *Lista);
    void AdaugaColoana(const String &FieldName, bool BarCode);
    void CCheckDigitClick(TObject *Sender);
    void bAddArtClick(TObject *Sender);
    void BDelArtClick(TObject *Sender);
    void StergeElementCurent();
    void StergeToateElementele();
    void Deseneaza();
    void SetDimEticheta();
    void ScaleazaElemente();
    void SCVPaint(TObject *Sender);
    void SCHPaint(TObject *Sender);
    // The millimetres a ruler of that length covers at the current zoom (ticks 0..result)
    int RulerMillimetres(int Length) const;
    void FirstButtonClick(TObject *Sender);
    void PrevButtonClick(TObject *Sender);
    void NextButtonClick(TObject *Sender);
    void LastButtonClick(TObject *Sender);
    void BSearchClick(TObject *Sender);
    void applyAccessOnControls();
    void ReadChild() override;
    void WriteChild() override;
    void ETxtExit(TObject *Sender);
    // Numeric edits take digits and backspace only
    static void NumericKeyPress(TObject *Sender, char16_t &Key);

    // The choice dialogs of the designer (the list dialog by default); tests may answer them
    static std::function<bool(TEEtichete &Form, const TLabelChoice &Choice, std::vector<int> &Chosen)> OnChoose;
    // The label element editors of the print dialog's family, when installed: a picture file for a new image
    static std::function<bool(String &FileName)> OnChoosePicture;

private:
    void MakeManevreTbl();
    void QlvTitleFormCreate();
    void BuildForm();
    bool Choose(const TLabelChoice &Choice, std::vector<int> &Chosen);
    TElementEticheta *NewElement(TTipElement Kind);
    void GoToCurrentListRow();
    std::vector<std::pair<String, String>> ListColumns(bool BlobOnly = false) const;
    String UserSection() const;
    String DefaultKey(const char *Prefix) const;
    void NavigateTo(int Which);
    void LabelRecordChanged();
    void ClearElements();
    void ElementMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ElementMouseMove(TObject *Sender, TShiftState Shift, int X, int Y);
    void ElementMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void UpdatePositionEdits();

    double FScara = 1.0;
    int FLatime = 50;
    int fInaltime = 50;
    int FFormatPagina = 1;
    TElementEticheta *FElementCurent = nullptr;
    bool FInAfiseaza = false;
    bool FClosed = false;
    int FPixelsPerInch = 96;
    friend class TElementEticheta;
};

extern TEEtichete *EEtichete;
