#include "framework/utils/QlvMTools.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/data/QlvDBViewHooks.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

void Sel_InitPanels(TSelPanels& Panels)
{
    Panels.fill(nullptr);
}

void Sel_ShowPanels(TControl* Control, TSelPanels& Panels)
{
    if (!Control || !Control->Parent())
        return;
    if (!Panels[0])
        for (int i = 0; i < 8; ++i)
        {
            auto* p = new TPanel(nullptr);
            p->SetName(Control->Name() + "PSelector" + String::number(i));
            p->SetCaption(String());
            p->SetParent(Control->Parent());
            p->BringToFront();
            p->SetParentBackground(false);
            p->SetCtl3D(false);
            p->SetBevelInner(bvNone);
            p->SetBevelOuter(bvNone);
            p->SetBevelKind(bkNone);
            p->SetBorderStyle(bsSingle);
            p->SetBorderWidth(1);
            p->SetColor(TColor(0x0000FF));
            p->SetWidth(2 * SelectDim);
            p->SetHeight(2 * SelectDim);
            p->SetEnabled(false);
            p->SetTag(isSelectionPanel);
            Panels[size_t(i)] = p;
        }
    const int L = Control->Left() - SelectDim, T = Control->Top() - SelectDim;
    const int W = Control->Width(), H = Control->Height(), W2 = W / 2, H2 = H / 2;
    const TPoint at[8] = {{L, T},      {L + W2, T},     {L + W, T},     {L, T + H2},
                          {L + W, T + H2}, {L, T + H}, {L + W2, T + H}, {L + W, T + H}};
    for (int i = 0; i < 8; ++i)
        if (TPanel* p = Panels[size_t(i)])
        {
            p->SetBounds(at[i].X, at[i].Y, 2 * SelectDim, 2 * SelectDim);
            p->BringToFront();
            p->SetVisible(true);
        }
}

void Sel_HidePanels(TSelPanels& Panels)
{
    for (TPanel* p : Panels)
        if (p)
            p->SetVisible(false);
    Sel_FreePanels(Panels);
}

void Sel_FreePanels(TSelPanels& Panels)
{
    try
    {
        for (TPanel*& p : Panels)
            if (p)
            {
                p->SetParent(nullptr);
                delete p;
                p = nullptr;
            }
    }
    catch (const std::exception&)
    {
        qlvdata::TraceIgnoredError("Sel_FreePanels ");
    }
}

bool GET_CONFIRMATION(const String& Msg)
{
    return MultiLangMsgDlg(Msg, String(), mtConfirmation, taCenter, TMsgDlgButtons{mbYes, mbNo}, mbYes, 0) == mrYes;
}

void SHOW_ERROR_MESSAGE(const String& Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, TMsgDlgButtons{mbCancel}, mbCancel, 0);
}

void ABORT_WITH_MESSAGE(const String& Msg)
{
    ShowMessage(Msg);
    Abort();
}

void SET_STATUS_MESSAGE(const String&) {}

void CLEAR_STATUS_MESSAGE() {}

void InstallQlvMToolsHooks()
{
    qlvdata::ViewHooks().StatusMessage = [](const String& Msg) {
        if (Msg.isEmpty())
            CLEAR_STATUS_MESSAGE();
        else
            SET_STATUS_MESSAGE(Msg);
    };
}

void BEGIN_DATABASE_OPERATION()
{
    if (Screen)
        Screen->SetCursor(crSQLWait);
}

void END_DATABASE_OPERATION()
{
    if (Screen)
        Screen->SetCursor(crDefault);
}

std::optional<TPropInfo> HasProperty(TObject* Obj, const String& Prop)
{
    auto* c = dynamic_cast<TComponent*>(Obj);
    if (!c)
        return std::nullopt;
    for (TPropInfo& p : c->PropertyList())
        if (p.Name.compare(Prop, Qt::CaseInsensitive) == 0)
            return std::move(p);
    return std::nullopt;
}

bool SetProperty(TObject* Obj, const String& Prop, TObject* Value)
{
    const auto info = HasProperty(Obj, Prop);
    if (!info)
        return true;
    try
    {
        if (!info->Set)
            throw EPropertyError("Property " + Prop + " is read-only");
        info->Set(static_cast<TComponent*>(dynamic_cast<TComponent*>(Obj)), Variant(Value));
    }
    catch (const std::exception&)
    {
        return false;
    }
    return true;
}

String GetPropertyValueAsString(TObject* Obj, const String& Prop)
{
    const auto info = HasProperty(Obj, Prop);
    if (!info || !info->Get)
        throw EPropertyError("Unknown property: " + Prop);
    return info->Get(dynamic_cast<TComponent*>(Obj)).AsString();
}
