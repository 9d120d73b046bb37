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
class TQlvDBDataViewProps;
class TQlvDBMemTable;

using TBeforeSelect = std::function<void(TDataSet *DataSet, bool &CanSelect)>;
using TDataSetNotifyEvent = std::function<void(TDataSet *DataSet)>;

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
    TQlvDBDataViewProps *GestProps = nullptr;
    TBeforeSelect BeforeGestSelected;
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
