#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBCtrl32Global.h"

#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Forms.h"

namespace
{
const QChar NoSearch(13);

// The next display-field name of a ";"-separated list; List keeps what follows (cut to 255 when asked).
String NextName(String &List, bool Cut)
{
    const int p = Pos(";", List);
    if (p == 0)
    {
        const String name = Trim(List);
        List.clear();
        return name;
    }
    const String name = Trim(Copy(List, 1, p - 1));
    List = Trim(Cut ? Copy(List, p + 1, 255) : Copy(List, p + 1, List.length()));
    return name;
}

bool ParentIsPanelOrForm(const TControl *c)
{
    return c->Parent() && (dynamic_cast<TCustomPanel *>(c->Parent()) || dynamic_cast<TCustomForm *>(c->Parent()));
}

bool DecodificareDePeServer(TQlvDBDataConnection *s)
{
    return s->Props() && s->Props()->Info() && s->Props()->Info()->DecodeFromServerObj;
}

// While a recorded wizard replays on the owner form, its accelerator panel shows that the lookup works.
void MarkAccelPanel(TQlvDBEditForm *f, bool Working)
{
    if (!f || !f->Qlv_PlayMODE || !f->IsAccelPanel())
        return;
    TControl *panel = f->GetAccelPanel();
    if (!panel)
        return;
    if (auto *data = dynamic_cast<TControl *>(panel->FindComponent("PData")))
        data->SetColor(Working ? RGB(228, 223, 201) : RGB(124, 194, 128));
    if (!Working)
        if (auto *form = dynamic_cast<TCustomForm *>(panel))
            if (auto *next = dynamic_cast<TWinControl *>(form->FindComponent("BNext")))
                form->SetActiveControl(next);
}
} // namespace

TQlvDBLookup::TQlvDBLookup(TComponent *AOwner)
    : TQlvGlassButton(AOwner), FFieldLink(std::make_unique<TFieldDataLink>()),
      FLookupLink(std::make_unique<TFieldDataLink>()), FFieldList(std::make_unique<TStringList>()),
      FFieldValues(std::make_unique<TStringList>())
{
    // made as a plain owner-drawn button: without the touch button's own settings
    SetMargin(0);
    SetSpacing(0);
    SetUsedBorderColor(clBlack);
    SkipOverButton = false;
    Prefix = "Quelvar_NButt";
    IsColorButton = true;
    FFieldLink->Control = this;
    FFieldLink->OnDataChange = [this](TObject *) { DataChange(); };
    FFieldLink->OnUpdateData = [this](TObject *) { UpdateData(); };
    FFieldLink->OnActiveChange = [this](TObject *) { FieldLinkActive(); };
    FLookupLink->Control = this;
    FLookupLink->OnActiveChange = [this](TObject *) { LookupLinkActive(); };
    FEditMode = {eoAdd, eoAddChild, eoView, eoEdit, eoDelete};
    FLookupShowOptions = {lsoShowCaption, lsoShowText, lsoUsePicture, lsoTextOnButton, lsoTextRight, lsoDark};
    if (TQlvImageSource *is = GetImageSource())
        FLookupFace = is->FacesGetImage(faceLookup);
    SetHeight(41);
}

TQlvDBLookup::~TQlvDBLookup()
{
    FFieldLink->OnDataChange = nullptr;
    FFieldLink->OnActiveChange = nullptr;
    FLookupLink->OnActiveChange = nullptr;
    FFieldLink->SetDataSource(nullptr);
    FLookupLink->SetDataSource(nullptr);
    FFieldList->Clear();
    FFieldValues->Clear();
}

String TQlvDBLookup::DataField() const { return FFieldLink->FieldName(); }
void TQlvDBLookup::SetDataField(const String &Value) { FFieldLink->SetFieldName(Value.toUpper()); }
String TQlvDBLookup::LookupField() const { return FLookupLink->FieldName(); }
void TQlvDBLookup::SetLookupField(const String &Value) { FLookupLink->SetFieldName(Value.toUpper()); }
TDataSource *TQlvDBLookup::DataSource() const { return FFieldLink->DataSource(); }
TDataSource *TQlvDBLookup::LookupSource() const { return FLookupLink->DataSource(); }

void TQlvDBLookup::SetDataSource(TDataSource *Value)
{
    FFieldLink->SetDataSource(Value);
    if (Value)
        Value->FreeNotification(this);
}

void TQlvDBLookup::SetLookupSource(TDataSource *Value)
{
    FLookupLink->SetDataSource(Value);
    if (Value)
        Value->FreeNotification(this);
}

void TQlvDBLookup::SetLookupDisplay(const String &Value)
{
    FLookupDisplay = Trim(Value.toUpper());
    UpdateText();
}

void TQlvDBLookup::SetLookupShowOptions(TQlvDBLookupShowOptions Value)
{
    if (Value == FLookupShowOptions)
        return;
    FLookupShowOptions = Value;
    Invalidate();
}

void TQlvDBLookup::SetTextToRightWidth(int Value)
{
    FTextToRightWidth = Value;
    Invalidate();
}

void TQlvDBLookup::SetKeyValue(int64_t Value)
{
    if (FFieldLink->Editing())
        FFieldLink->Modify();
    FKeyValue = Value;
    UpdateText();
}

TQlvDBDataConnection *TQlvDBLookup::Get_Source() const { return dynamic_cast<TQlvDBDataConnection *>(LookupSource()); }

void TQlvDBLookup::Loaded()
{
    TQlvGlassButton::Loaded();
    SetLookupField(LookupField());
    // a record that arrived while the form was loading was not taken then
    if (FFieldLink->Active())
        DataChange();
    SetLookupDisplay(FLookupDisplay);
    TakeColors();
}

void TQlvDBLookup::TakeColors()
{
    BackColor = ParentIsPanelOrForm(this) ? Parent()->Color() : TButton::Color();
    ForcedColor = GetDarker(BackColor, 20);
    FaceStatus = 0;
}

void TQlvDBLookup::WndProc(TMessage &Message)
{
    TQlvGlassButton::WndProc(Message);
    if (Message.Msg == CM_PARENTCOLORCHANGED)
        TakeColors();
}

void TQlvDBLookup::Notification(TComponent *AComponent, TOperation Operation)
{
    TQlvGlassButton::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (FFieldLink && AComponent == FFieldLink->DataSource())
        FFieldLink->SetDataSource(nullptr);
    else if (FLookupLink && AComponent == FLookupLink->DataSource())
        FLookupLink->SetDataSource(nullptr);
}

void TQlvDBLookup::DataChange()
{
    if (ComponentState().Contains(csLoading))
        return;
    TField *f = FFieldLink->Field();
    // the field's value shown: the record did not change through the lookup, so its save writes nothing back
    FKeyValue = f && !f->IsNull() ? f->AsLargeInt() : 0;
    UpdateText();
}

void TQlvDBLookup::UpdateData()
{
    TField *f = FFieldLink->Field();
    if (!f)
        return;
    f->SetAsLargeInt(FKeyValue);
    if (FEventProxy)
        FEventProxy->FieldChanged(this, f);
}

void TQlvDBLookup::FieldLinkActive()
{
    FEnabled = FLookupLink->Active();
    if (FFieldLink->Active())
        DataChange();
}

void TQlvDBLookup::LookupLinkActive()
{
    if (FAlreadyInLookupLinkActive)
        return;
    FAlreadyInLookupLinkActive = true;
    try
    {
        FEnabled = FLookupLink->Active();
        UpdateText();
    }
    catch (...)
    {
        FAlreadyInLookupLinkActive = false;
        throw;
    }
    FAlreadyInLookupLinkActive = false;
}

String TQlvDBLookup::DisplayText(TDataSet *View) const
{
    String list = FLookupDisplay, text;
    while (!list.isEmpty())
    {
        const String name = NextName(list, true);
        if (name.isEmpty())
            continue;
        const String value = View->FieldByName(name)->AsString();
        if (text.isEmpty())
            text = value;
        else
            text += (FSeparator == "#" ? String(QChar(13)) : FSeparator) + value;
    }
    return text;
}

void TQlvDBLookup::UpdateText()
{
    TQlvDBDataConnection *s = Get_Source();
    if (!s || FIsSearchPos)
        return;
    String text = "?";
    TQlvDBDataViewInfo *info = s->Props() ? s->Props()->Info() : nullptr;
    auto decode = [&] {
        return GetTextFromServer(info->InfoDecodeTable, LookupField(), FLookupDisplay, FKeyValue, FSeparator, false);
    };
    if (FLookupLink->Active())
    {
        if (DecodificareDePeServer(s))
        {
            if (!info->InfoDecodeTable.isEmpty())
                text = decode();
        }
        else if (s->Props() && s->Props()->SetToPos(FInitialSearch, FKeyValue))
            text = DisplayText(s->DataSet());
        else if (FKeyValue != 0)
            text = "Cod inexistent: " + String::number(FKeyValue);
    }
    else if (info && !info->InfoDecodeTable.isEmpty())
        text = decode();
    FText = text;
    if (OnTextChange)
        OnTextChange(this);
    Invalidate();
}

void TQlvDBLookup::GetLookupRecord(TDataSet *View)
{
    FFieldList->Clear();
    FFieldValues->Clear();
    String list = FLookupDisplay;
    while (!list.isEmpty())
    {
        const String name = NextName(list, false);
        if (name.isEmpty())
            continue;
        FFieldList->Add(name);
        FFieldValues->Add(View->FieldByName(name)->AsString());
    }
}

bool TQlvDBLookup::DisplayModified(TDataSet *View) const
{
    for (int i = 0; i < FFieldList->Count(); ++i)
        if (View->FieldByName(FFieldList->Strings(i))->AsString() != FFieldValues->Strings(i))
            return true;
    return false;
}

void TQlvDBLookup::Click()
{
    TQlvGlassButton::Click();
    if (Qlv_DesignStarted)
        return;
    FOldCode = FKeyValue;
    TQlvDBDataConnection *source = Get_Source();
    if (!source)
        return;
    source->EnsureConnected();
    auto *form = dynamic_cast<TQlvDBEditForm *>(Owner());
    const bool document =
        form && form->MultiFormItem && !form->FormState().Contains(fsModal);
    MarkAccelPanel(form, true);
    try
    {
        TQlvDBDataViewProps *props = source->Props();
        TQlvDBDataViewInfo *info = props ? props->Info() : nullptr;
        if (document && info && info->SQLConnection() != Qlv32_MainSQLConnection)
        {
            if (source->DataSet() && source->DataSet()->Active())
                source->DataSet()->Close();
            info->SetSQLConnection(Qlv32_MainSQLConnection);
        }
        if (info && info->GetViewClosed && !FLookupLink->Active() && source->DataSet())
            source->DataSet()->Open();
        if (source->State() != dsInactive && (!FFieldLink->Active() || TryEdit(FFieldLink.get())))
        {
            TQlvDBDataConnection *used = source;
            FIsSearchPos = true;
            try
            {
                if (OnPrepareView)
                    OnPrepareView(this, FInitialSearch, used);
                else if (props)
                    props->CreateSearch();
            }
            catch (...)
            {
                FIsSearchPos = false;
                throw;
            }
            FIsSearchPos = false;
            TQlvDBDataViewProps *view = used ? used->Props() : nullptr;
            if (view && view->View())
            {
                const TQlvDBEditMode saved = view->EditMode();
                view->SetEditMode(FEditMode);
                try
                {
                    GetLookupRecord(source->DataSet());
                    const int result = view->ShowSearch(FInitialSearch, this, -1, FKeyValue, -1);
                    if (result == mrOk)
                    {
                        TDataSet *ds = view->View();
                        const int64_t code = ds->Fields(0)->AsLargeInt();
                        TField *own = FFieldLink->Field();
                        if (code != FKeyValue || DisplayModified(source->DataSet()) || (own && own->IsNull()))
                        {
                            bool canPost = true;
                            if (OnValidate)
                                OnValidate(this, canPost);
                            if (canPost)
                            {
                                TField *lf = LookupField().isEmpty() ? nullptr : ds->FindField(LookupField());
                                SetKeyValue(lf ? lf->AsLargeInt() : code);
                                AddWizChoose(view->SearchForm());
                                if (OnChange)
                                    OnChange(this);
                            }
                        }
                        try
                        {
                            if (FFieldLink->Modified() && FFieldLink->DataSet())
                                FFieldLink->DataSet()->UpdateRecord();
                        }
                        catch (...)
                        {
                            if (CanFocus())
                                SetFocus();
                            throw;
                        }
                    }
                    if (OnComeback)
                        OnComeback(this);
                }
                catch (...)
                {
                    view->SetEditMode(saved);
                    throw;
                }
                view->SetEditMode(saved);
            }
        }
    }
    catch (...)
    {
        MarkAccelPanel(form, false);
        throw;
    }
    MarkAccelPanel(form, false);
}

void TQlvDBLookup::GetKeyValueRecord()
{
    TQlvDBDataConnection *s = Get_Source();
    if (!s || !s->Props())
        return;
    TQlvDBDataViewProps *props = s->Props();
    if (props->Info() && props->Info()->GetViewClosed && !FLookupLink->Active())
    {
        if (s->DataSet())
            s->DataSet()->Open();
        if (s->State() == dsInactive)
            return;
    }
    props->CreateSearch();
    TDataSet *ds = s->DataSet();
    if (FKeyValue > 0 && !LookupField().isEmpty() && ds)
    {
        if (!ds->IsEmpty() && ds->Locate(LookupField(), Variant(static_cast<long long>(FKeyValue)), {}))
        {
            props->SetToPos(FInitialSearch, FKeyValue);
            return;
        }
        props->SetSQLFilterText(LookupField() + "=" + String::number(FKeyValue));
    }
    props->SetToPos(FInitialSearch, FKeyValue);
}

void TQlvDBLookup::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    QChar ch;
    const bool plain = Shift.Empty() || Shift == TShiftState{ssShift};
    if (Key >= 96 && Key <= 105 && plain)
        ch = QChar(u'0' + (Key - 96));
    else if (Key == 13)
        ch = NoSearch;
    else if (((Key >= 48 && Key <= 57) || (Key >= 65 && Key <= 90)) && plain)
        ch = QChar(Key);
    if (!ch.isNull())
    {
        Key = 0;
        FInitialSearch = ch;
        Click();
    }
    else
        FInitialSearch = NoSearch;
    TQlvGlassButton::KeyDown(Key, Shift);
}

void TQlvDBLookup::KeyPress(char16_t &Key)
{
    if (Key == 27 && FFieldLink->Active())
    {
        FFieldLink->Reset();
        Key = 0;
    }
    TQlvGlassButton::KeyPress(Key);
}

void TQlvDBLookup::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && IsColorButton)
    {
        const TColor c = QlvChooseColorCtrl(Color());
        if (c != Color())
            SetColor(c);
    }
    TQlvGlassButton::MouseUp(Button, Shift, X, Y);
    if (SkipColors && Button == mbRight && FLookupShowOptions.Contains(lsoShowText) && FKeyValue > 0 &&
        (LookupSource() || DataField().toUpper().contains("CODOBIECT")))
        TryToShowRecord();
}

void TQlvDBLookup::TryToShowRecord()
{
    if (Tag() == 999)
        return;
    TDataSet *own = FFieldLink->DataSet();
    TQlvDBModule *ownModule = own ? dynamic_cast<TQlvDBModule *>(own->Owner()) : nullptr;
    if (!ownModule)
        return;
    if (UpperCase(DataField()).contains("CODOBIECT"))
    {
        // an object's code opens the article it belongs to
        if (Qlv_ArtModule)
            Qlv_ArtModule->ShowRecord(FKeyValue, "CodObiect");
        return;
    }
    TQlvDBDataConnection *s = Get_Source();
    if (!s || !s->Module())
        return;
    if (s->Module() == ownModule)
    {
        TDataSet *master = ownModule->MasterTable();
        if (master && master->State() != dsBrowse)
            return;
    }
    s->Module()->ShowRecord(FKeyValue, LookupField());
}

bool TQlvDBLookup::OverButton(TPoint ScreenPoint)
{
    const TPoint p = ScreenToClient(ScreenPoint);
    const int r = FLookupFace ? FLookupFace->Width() / 3 : 0;
    const int c = FLookupFace ? FLookupFace->Height() / 2 : 0;
    const int w = Width();
    auto inside = [&](int cx) { return (p.X - cx) * (p.X - cx) + (p.Y - c) * (p.Y - c) <= r * r; };
    if (p.X >= 0 && p.X < r)
        return inside(r);
    if (p.X > w - r && p.X < w)
        return inside(w - r);
    return true;
}

void TQlvDBLookup::DrawItem(const TDrawItemStruct &d)
{
    const int w = Width(), h = Height();
    const bool full = FLookupShowOptions.Contains(lsoTextOnButton) && FLookupShowOptions.Contains(lsoShowCaption) &&
                      FLookupShowOptions.Contains(lsoShowText);
    const bool down = FMouseDown || (d.itemState & ODS_SELECTED);
    ChangeBulina(down || FHot || ComponentState().Contains(csDesigning) ? 1 : 0);
    const String caption = Caption();
    TCanvas *c = d.canvas;
    int sw = w, sh = h;
    if (!full)
    {
        if (FLookupShowOptions.Contains(lsoTextRight))
        {
            if (FLookupShowOptions.Contains(lsoShowCaption) && FLookupShowOptions.Contains(lsoShowText))
            {
                sw = w - FTextToRightWidth;
                c->SetFont(*Font());
                c->Font()->SetStyle({});
                sw = std::max(sw, c->TextWidth(CaptionNoShortcut()) + 18);
            }
        }
        else if (!FLookupShowOptions.Contains(lsoTextOnButton))
            sh = h - 16;
    }
    // the glass face without the base caption
    SetCaptionVisible(false);
    const TQlvButtonKind kind = TQlvNiceButton::Kind();
    FKind = mkCustom;
    TQlvGlassButton::DrawItem(d);
    FKind = kind;
    SetCaptionVisible(true);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsClear);
    c->SetFont(*Font());
    if (FDisabledTextColor == -1)
        FDisabledTextColor = GetDarker(TButton::Color(), 3);
    const int shift = down ? 1 : 0;
    if (!caption.isEmpty() && FLookupShowOptions.Contains(lsoShowCaption))
    {
        TRect r = full ? Bounds(9 + shift, h / 2 - 16 + shift, w - 9, 14)
                       : FLookupShowOptions.Contains(lsoTextOnButton) ? Bounds(9 + shift, h / 2 - 7 + shift, sw - 9, 14)
                                                                       : Bounds(9 + shift, sh / 2 - 7 + shift, sw - 9, 14);
        if (Enabled())
        {
            c->Font()->SetStyle({});
            c->Font()->SetColor(clWhite);
            PaintLabelText(c, caption, r, DT_SINGLELINE | DT_LEFT, clWhite, false);
            c->Font()->SetStyle({fsBold});
        }
        else
            DrawDisabledText(c, r, caption, DT_SINGLELINE | DT_NOPREFIX, FDisabledTextColor);
    }
    if (!FText.isEmpty() && FLookupShowOptions.Contains(lsoShowText))
    {
        TRect r;
        if (full)
        {
            r = Bounds(9 + shift, h / 2 + 2 + shift, w - 9, 15);
        }
        else if (FLookupShowOptions.Contains(lsoTextRight))
            r = Bounds(sw, sh / 2 - 6, FTextToRightWidth - 5, 15);
        else if (FLookupShowOptions.Contains(lsoShowCaption))
            r = Bounds(9, sh + 4, w - 9, 14);
        else
            r = Bounds(9, h / 2 - 6, sw - 9, 15);
        if (Enabled())
            c->DrawText(FText, r, DT_SINGLELINE | DT_NOPREFIX);
        else
            DrawDisabledText(c, r, FText, DT_SINGLELINE | DT_NOPREFIX, FDisabledTextColor);
    }
}

void TQlvDBLookup::DefineProperties(std::vector<TPropInfo> &list) const
{
    TQlvGlassButton::DefineProperties(list);
    auto self = [](const TComponent *c) { return static_cast<const TQlvDBLookup *>(c); };
    auto me = [](TComponent *c) { return static_cast<TQlvDBLookup *>(c); };
    list.push_back({"KeyValue", [self](const TComponent *c) { return Variant(static_cast<long long>(self(c)->FKeyValue)); },
                    [me](TComponent *c, const Variant &v) { me(c)->SetKeyValue(v.AsInt64()); }});
    list.push_back({"DataField", [self](const TComponent *c) { return Variant(self(c)->DataField()); },
                    [me](TComponent *c, const Variant &v) { me(c)->SetDataField(v.AsString()); }});
    list.push_back({"LookupField", [self](const TComponent *c) { return Variant(self(c)->LookupField()); },
                    [me](TComponent *c, const Variant &v) { me(c)->SetLookupField(v.AsString()); }});
    list.push_back({"LookupDisplay", [self](const TComponent *c) { return Variant(self(c)->FLookupDisplay); },
                    [me](TComponent *c, const Variant &v) { me(c)->SetLookupDisplay(v.AsString()); }});
    list.push_back({"Text", [self](const TComponent *c) { return Variant(self(c)->FText); },
                    [me](TComponent *c, const Variant &v) { me(c)->FText = v.AsString(); }});
}

void QlvDBLookupInstall()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QlvRegisterClassTest("TQlvDBLookup",
                         [](const TComponent *c) { return dynamic_cast<const TQlvDBLookup *>(c) != nullptr; });
}
