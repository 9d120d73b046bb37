#pragma once
// Picks an article class from the classes lookup and hands it to a callback; classes with subclasses are refused
// unless allowed.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TControl;
class TDataSet;
class TQlvDBDataViewProps;

class TSelectClaseArt
{
public:
    TSelectClaseArt();
    ~TSelectClaseArt();
    TSelectClaseArt(const TSelectClaseArt &) = delete;
    TSelectClaseArt &operator=(const TSelectClaseArt &) = delete;

    // Opens the class search beside the control, positioned on the class chosen last.
    void Execute(QChar Key, TControl *Control, std::function<void(TDataSet *)> OnSelect);
    // The view's own choice is always declined: the class goes to OnSelection.
    void ChooseClasaArt(TDataSet *DataSet, bool &CanChoose);
    TDataSet *View() const { return FView; }

    TControl *AlignControl = nullptr;
    std::function<void(TDataSet *)> OnSelection;
    int32_t CurrentClasa = 0;
    bool AllowSelectSintetic = false;

private:
    QChar FKey = u'\r';
    TDataSet *FView = nullptr;
    TQlvDBDataViewProps *FProps = nullptr;
};
