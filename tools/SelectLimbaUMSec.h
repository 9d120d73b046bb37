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
    QChar FKey;
    TDataSet *FViewLimba = nullptr;
    TQlvDBDataViewProps *FLimbaProps = nullptr;
    TControl *FControl = nullptr;
    TChooserNotify FOnSelection;
    String FDenLimba;
    int64_t FCodLimba = 0, FCurrentLimba = 0;

    // The languages view (a view dataset of the languages module): its choose and before-search events.
    void SetViewLimba(TDataSet *View);
    void Execute(QChar Key, TControl *Control, TChooserNotify OnSelect);
    void ViewLimbaBeforeSearch(TDataSet *DataSet);
    void ChooseLimba(TDataSet *DataSet, bool &Final);
    void OnNewLimba(TDataSet *DataSet);
};

class TSelectUMSec : public TObject
{
public:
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

    // The secondary units view of the units module: its choose and before-search events.
    void SetViewUMSec(TDataSet *View);
    void Execute(QChar Key, TControl *Control, int64_t UMPrincipala, TChooserNotify OnSelect);
    void ViewUMSecBeforeSearch(TDataSet *DataSet);
    void ChooseUMSec(TDataSet *DataSet, bool &Final);
    void OnNewUMSec(TDataSet *DataSet);
};

// The main unit of the server session, whose secondary units the units view lists.
void SetUMPrincipala(int64_t CodUM);
// The name of a unit of measure (NUM), empty when none.
String GetDenUMPrincipala(int64_t CodUM);
