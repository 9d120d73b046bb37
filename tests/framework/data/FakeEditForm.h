#pragma once
// An edit form as the forms library plugs it in, reduced to what a view asks of it: showing it counts and runs
// OnShow.
#include "framework/data/QlvDBViewHooks.h"
#include "platform/rtl/Classes.h"

#include <functional>

class TDataSet;

class FakeEditForm : public TComponent, public IQlvDBEditForm
{
public:
    using TComponent::TComponent;
    void SetSkipNavigate(bool) override {}
    void SetEventStub(TComponent *) override {}
    void SetMainDataSet(TDataSet *d) override { ds = d; }
    TDataSet *MainDataSet() const override { return ds; }
    void SetSearchForm(TComponent *) override {}
    void SetLogTableName(const String &) override {}
    void ActivateFirstControl() override {}
    void PlaceOver(TComponent *) override {}
    void ShowNonModal() override { ShowModal(); }
    int ShowModal() override
    {
        ++Shown;
        if (OnShow)
            OnShow();
        return 1;
    }
    void Hide() override {}
    void SetMultiFormItem(TMultiFormsItem *) override {}
    void SetColor(uint32_t) override {}
    String Caption() const override { return "Doc"; }
    void SetTitleCaption(const String &) override {}
    void MultiFormCaption() override {}
    void SetFocus() override {}
    TDataSet *ds = nullptr;
    // what every form of the class does when shown, and how many times one was
    static inline std::function<void()> OnShow;
    static inline int Shown = 0;
};
