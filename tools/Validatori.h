#pragma once
// Validators of the lookups' picked rows: each hooks a view's choose event and checks the chosen account, bank
// account, partner, subunit, management unit, person or accounting type against the working month before it is
// accepted. A null view is allowed (the handler is then called by its owner).

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TMemTable;
class TObject;
class TQlvTreeSForm;
class TQlvDBDataViewProps;
class TQlvDBMemTable;

using TBeforeSelect = std::function<void(TDataSet *DataSet, bool &CanSelect)>;
using TDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;

// The class step of the partner and operation lookups: with the firm's "PartPeClase" ("OperatiiPeClase") the
// user picks a class before the main search and the server-side class filter narrows the main view.
class TPasClase;

// The month code of the working month: year x 12 + month.
int32_t LunaLucruCod();
// "Ian" .. "Dec" and the year of a stored month code.
void LunaDinCod(int32_t Cod, String &Luna, int32_t &An);

class TValidareCont
{
public:
    explicit TValidareCont(TDataSet *ContView);
    virtual ~TValidareCont();
    void FChooseCont(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The built-in account check; shows its refusal.
    bool ContValid(TDataSet *DataSet) const;

    TQlvDBDataViewProps *Props = nullptr;
    TBeforeSelect BeforeChooseCont, ValidareSuplimentara;
    int64_t CodCont = 0;
    String Simbol;
    bool AllowSelectSintetic = false;
};

class TValidareContS
{
public:
    explicit TValidareContS(TDataSet *ContView);
    ~TValidareContS();
    void FChooseCont(QChar &Key, TDataSet *DataSet, bool &CanChoose);

    TQlvDBDataViewProps *Props = nullptr;
    TBeforeSelect BeforeChooseCont;
    int64_t CodContS = 0;
    String Simbol;
    bool AllowSelectSintetic = false;
};

class TValidareContBancar
{
public:
    explicit TValidareContBancar(TDataSet *BankContView);
    ~TValidareContBancar();
    void FChooseBankCont(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *Props = nullptr;
};

// Partners: the blocked, strategic, expiry and dedicated-class checks refuse; the monthly detail,
// characterisation and GDPR findings are told and accept.
class TValidarePartener
{
public:
    explicit TValidarePartener(TDataSet *PartView);
    ~TValidarePartener();
    void FChoosePart(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    bool PartValid(TDataSet *DataSet);

    TQlvDBDataViewProps *PartProps = nullptr;
    bool CanChooseBlocked = true;
    TDataSetNotifyEvent AfterPartSelected;
    TBeforeSelect ValidareSuplimentara;
    std::unique_ptr<TMemTable> DecrContPart;
    bool ValidareExpirare = false;
    double DataDoc = 0;

    // The class step (none without a view).
    void ViewPartBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void FChooseClasaPart(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ViewAfterFilterApplied(TDataSet *DataSet);
    TPasClase *Clase() const { return FClase.get(); }

private:
    std::unique_ptr<TPasClase> FClase;
};

// Operations: every operation is valid; the form's own check may refuse and the after-selection action follows.
class TValidareOperatie
{
public:
    explicit TValidareOperatie(TDataSet *OpView);
    ~TValidareOperatie();
    void FChooseOp(QChar &Key, TDataSet *DataSet, bool &CanChoose);

    TQlvDBDataViewProps *OpProps = nullptr;
    bool CanChooseBlocked = true;
    TDataSetNotifyEvent AfterOpSelected;
    TBeforeSelect ValidareSuplimentara;
    double DataDoc = 0;

    void ViewOpBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void FChooseClasaOp(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ViewAfterFilterApplied(TDataSet *DataSet);
    TPasClase *Clase() const { return FClase.get(); }

private:
    std::unique_ptr<TPasClase> FClase;
};

class TValidareSubunit
{
public:
    explicit TValidareSubunit(TDataSet *SubunitView);
    ~TValidareSubunit();
    void FChooseSubunit(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *SubunitProps = nullptr;
    TBeforeSelect ValidareSuplimentara;
};

class TValidareGestiune
{
public:
    explicit TValidareGestiune(TDataSet *GestView);
    ~TValidareGestiune();
    void FChooseGestiune(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // Before the unit search: the class step of GetClasaGest, then a view on code 0 goes to the firm's main unit.
    void ViewGestBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    TQlvDBDataViewProps *GestProps = nullptr;
    TBeforeSelect BeforeGestSelected;

private:
    std::function<void(TObject *, TDataSet *)> FOldBeforeShowSearch;
};

class TValidarePers
{
public:
    explicit TValidarePers(TDataSet *PersView);
    ~TValidarePers();
    void FChoosePers(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *PersProps = nullptr;
    int64_t CodIoPers1 = -1, CodIoPers = -1;
    bool BlocareInactivi = false;
};

// ---- monthly records of the accounting types as choose handlers ----
class TIoBankLuna
{
public:
    explicit TIoBankLuna(TDataSet *aIoBankView);
    ~TIoBankLuna();
    bool GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna);
    void FChooseIoBank(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *IoBankProps = nullptr;
};

class TIoPartLuna
{
public:
    explicit TIoPartLuna(TDataSet *aIoPartView);
    ~TIoPartLuna();
    bool GetRecordIoPart(int64_t CodIoPart, int32_t An, int32_t Luna);
    void FChooseIoPart(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *IoPartProps = nullptr;
};

class TIoPersLuna
{
public:
    explicit TIoPersLuna(TDataSet *aIoPersView);
    ~TIoPersLuna();
    bool GetRecordIoPers(int64_t CodIoPers, int32_t An, int32_t Luna);
    void FChooseIoPers(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TQlvDBDataViewProps *IoPersProps = nullptr;
    int32_t AnReferinta = 0, LunaReferinta = 0;
};

class TIoArtLuna
{
public:
    explicit TIoArtLuna(TDataSet *aIoArtView);
    ~TIoArtLuna();
    bool GetRecordIoArt(int64_t CodIoart, int32_t An, int32_t Luna);
    bool CheckMachetaIsValida(int32_t &CodIoart);
    void FChooseIoArt(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    TMemTable *DataSetLuna() const;

    TQlvDBDataViewProps *IoArtProps = nullptr;
    std::function<void(TIoArtLuna *Sender, bool &CanPost)> ValidareSuplimentara;
    std::function<void(TIoArtLuna *Sender)> AfterChooseIoArt;
    int32_t TipDoc = 0;

private:
    std::unique_ptr<TQlvDBMemTable> FDataSetLuna;
};

// The article accounting-type records of the working month, indexed on "CodIoArt" so callers find a type by code.
class TQlvDBSQLTable;
class TIoArt1LunaView
{
public:
    TIoArt1LunaView();
    ~TIoArt1LunaView();
    TQlvDBSQLTable *View() const { return FView.get(); }

private:
    std::unique_ptr<TQlvDBSQLTable> FView;
};

// The VAT of an article in a month: its percent, or its VAT record kept open in DataSetLuna.
class TQlvDBStoredProc;
class TComponent;
class TTVaLuna
{
public:
    explicit TTVaLuna(TComponent *aOwner = nullptr);
    ~TTVaLuna();
    // False when the article has no VAT in the month (the percent is then negative).
    bool GetProcTVA_Articol(int64_t Art, int32_t An, int32_t Luna, double &Proc);
    bool GetRecordTVA_Articol(int64_t Art, int32_t An, int32_t Luna);
    TQlvDBStoredProc *DataSetLuna() const { return FRecord.get(); }

private:
    std::unique_ptr<TQlvDBStoredProc> FProcent, FRecord;
};

class TPasClase
{
public:
    struct TDef
    {
        bool Parteneri;
        const char *PeClase, *Tabela, *Cheie, *Parinte, *Text, *Titlu, *Caption, *CampDen, *CampCod;
    };
    TPasClase(TQlvDBDataViewProps *Main, const TDef &Def);
    ~TPasClase();
    TPasClase(const TPasClase &) = delete;
    TPasClase &operator=(const TPasClase &) = delete;

    // Opens the class chooser when the lookup works by classes, beside the main search's control.
    void BeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    // A class other than the current one becomes the server's filter and the main view is reopened under its name.
    void ChooseClasa(TDataSet *DataSet, bool &CanChoose);
    // Back on the code the main search was opened with.
    void AfterFilterApplied(TDataSet *DataSet);

    bool PeClase = false;
    int64_t Clasa = 0;
    TQlvTreeSForm *Tree() const { return FTree.get(); }
    TDataSet *ViewClase() const { return FViewClase; }

private:
    void SetClasaOnServer(int64_t Cod) const;
    TQlvDBDataViewProps *FMain = nullptr;
    TDef FDef;
    std::function<void(TObject *, TDataSet *)> FOldBeforeShowSearch;
    std::unique_ptr<TQlvTreeSForm> FTree;
    TDataSet *FViewClase = nullptr;
    TQlvDBDataViewProps *FClaseProps = nullptr;
    bool FModul = false;
};

// Management unit, then location (asked only when the unit has two or more), then accounting type, each search
// positioned on Tabla's column; an accounting type with linked equivalents is taken only when the template
// allows it. Nothing chosen for the unit: CodGest and CodIoart 0, the location left as it was.
class TQlvDBDataConnection;
class TControl;
// With the firm's "ImplicitPeClaseG" 1 and the unit module loaded: the user picks a unit class (opened on the
// current one); a pick becomes the module's class, retitles aDataSet's view and reopens it. False when the step
// does not apply or nothing was picked.
bool GetClasaGest(TControl *aControl, TDataSet *aDataSet);
void AduGestLocIOArt(int64_t &CodGest, int64_t &CodLocatie, int64_t &CodIoart, String &Gest, String &Locatie,
                     String &DenIoArt, TDataSet *Tabla, const String &GestCol, const String &LocCol,
                     const String &IOArtCol, TQlvDBDataConnection *DCGest, TQlvDBDataConnection *DCLocatii,
                     TQlvDBDataConnection *DCIOArt, TControl *Control, TIoArtLuna *ValidareIoArt);
