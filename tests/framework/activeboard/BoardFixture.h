#pragma once
// A lists window (kind mListe, named as the lists module names it) with list actions found by tag, and a
// board on it.

#include "framework/activeboard/QlvGraphTools.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "tests/framework/utils/MainWndFixture.h"

#include "platform/vcl/ActnMenus.h"

#include <map>

class TListeWnd : public TDataWnd
{
public:
    explicit TListeWnd(TComponent *o) : TDataWnd(o, mListe)
    {
        SetName("QlvListe");
        NullAction = new TAction(this);
        NullAction->SetName("NullAction");
        LAccUsers = new TLabel(this);
        LAccUsers->SetName("LAccUsers");
        LAccUsers->SetParent(this);
    }
    // A list action; running it records the tag it ran under
    TAction *AddList(int Tag, const String &Caption)
    {
        auto *a = new TAction(this);
        a->SetName("AList" + IntToStr(Tag));
        a->SetCaption(Caption);
        a->SetTag(Tag);
        a->OnExecute = [this, a](TObject *) { Ran.push_back(int(a->Tag())); };
        Lists[Tag] = a;
        return a;
    }
    TAction *GetActionByTag(int Tag) override
    {
        const auto it = Lists.find(Tag);
        return it == Lists.end() ? NullAction : it->second;
    }
    TAction *GetActionByName(const String &Name) override
    {
        for (auto &[t, a] : Lists)
            if (a->Name() == Name)
                return a;
        return nullptr;
    }
    String GetListNameByTag(int Tag) override
    {
        const auto it = Lists.find(Tag);
        return it == Lists.end() ? String("?") : "Lista " + it->second->Caption();
    }
    std::map<int, TAction *> Lists;
    std::vector<int> Ran;
    TLabel *LAccUsers;
};
