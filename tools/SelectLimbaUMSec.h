#pragma once
// Two small choosers that open a nomenclature's search window next to a control and hand the pick to the
// owner: a language, and a secondary unit of measure of a main unit. The current codes survive between
// searches, so a window reopens on the last pick.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TControl;

class TQlvDBDataViewProps;

using TChooserNotify = std::function<void(TDataSet *)>;

class TSelectLimba : public TObject
{
public:
    // Over the languages module's small view (the module is held while the chooser lives).
    TSelectLimba();
    ~TSelectLimba() override;
    TSelectLimba(const TSelectLimba &) = delete;
    TSelectLimba &operator=(const TSelectLimba &) = delete;

    QChar FKey;
    TDataSet *FViewLimba = nullptr;
    TQlvDBDataViewProps *FLimbaProps = nullptr;
    TControl *FControl = nullptr;
    TChooserNotify FOnSelection;
    String FDenLimba;
    int64_t FCodLimba = 0, FCurrentLimba = 0;

    // Another languages view to search (a view dataset of a languages lookup): its choose and before-search events.
    void SetViewLimba(TDataSet *View);
    void Execute(QChar Key, TControl *Control, TChooserNotify OnSelect);
    void ViewLimbaBeforeSearch(TDataSet *DataSet);
    void ChooseLimba(TDataSet *DataSet, bool &Final);
    void OnNewLimba(TDataSet *DataSet);

private:
    TDataSet *FViewModul = nullptr;
};

class TSelectUMSec : public TObject
{
public:
    // Over the units module's secondary units of the current main unit (the module is held while the chooser lives).
    TSelectUMSec();
    ~TSelectUMSec() override;
    TSelectUMSec(const TSelectUMSec &) = delete;
    TSelectUMSec &operator=(const TSelectUMSec &) = delete;

    QChar FKey;
    TDataSet *FViewUMSec = nullptr;
    TQlvDBDataViewProps *FUMSecProps = nullptr;
    TControl *FControl = nullptr;
    TChooserNotify FOnSelection;
    String FDenUMPrincipala;
    int64_t FUMPrincipala = 0, FUMSec = 0, FCurrentUMSec = 0;
    String FDenUMSec;
    double FParitate = 0;
    int32_t FZecimale = 0;

    // Another secondary units view to search: its choose and before-search events.
    void SetViewUMSec(TDataSet *View);
    void Execute(QChar Key, TControl *Control, int64_t UMPrincipala, TChooserNotify OnSelect);
    void ViewUMSecBeforeSearch(TDataSet *DataSet);
    void ChooseUMSec(TDataSet *DataSet, bool &Final);
    void OnNewUMSec(TDataSet *DataSet);

private:
    TDataSet *FViewModul = nullptr;
};

// The main unit of the server session, whose secondary units the units view lists.
void SetUMPrincipala(int64_t CodUM);
// The name of a unit of measure (NUM), empty when none.
String GetDenUMPrincipala(int64_t CodUM);
