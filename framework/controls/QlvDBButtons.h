#pragma once
// Buttons that follow the edit state of a data source: usable only while the record is edited or inserted,
// or, with InvertDSState, only while it is browsed.

#include "framework/controls/QlvButtons.h"

#include <memory>

class TDataSource;
class TQlvDBButtonStateDataLink;

// What the four buttons share: the state link and the accelerator panel's highlight around a click.
class TQlvDBButtonState
{
public:
    explicit TQlvDBButtonState(TObject *Control);
    ~TQlvDBButtonState();
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    bool InvertDSState() const { return FInvertDSState; }
    void SetInvertDSState(bool Value);
    // Runs Inherited with the owner edit form's replay highlight; MoveFocus: the plain button keeps its colour
    // and the focus afterwards.
    static void Click(TControl *Button, const std::function<void()> &Inherited, bool Recolour);

private:
    std::unique_ptr<TQlvDBButtonStateDataLink> FDataLink;
    bool FInvertDSState = false;
};

#define QLV_DB_BUTTON_MEMBERS                                                                                          \
    TDataSource *DataSource() const { return FState.DataSource(); }                                                  \
    void SetDataSource(TDataSource *Value) { FState.SetDataSource(Value); }                                          \
    bool InvertDSState() const { return FState.InvertDSState(); }                                                    \
    void SetInvertDSState(bool Value) { FState.SetInvertDSState(Value); }                                            \
                                                                                                                     \
private:                                                                                                             \
    TQlvDBButtonState FState{this};                                                                                  \
                                                                                                                     \
public:

class TQlvDBNiceButton : public TQlvNiceButton
{
public:
    explicit TQlvDBNiceButton(TComponent *AOwner) : TQlvNiceButton(AOwner) {}
    void Click() override;
    QLV_DB_BUTTON_MEMBERS
};

class TQlvDBTouchButton : public TQlvTouchButton
{
public:
    explicit TQlvDBTouchButton(TComponent *AOwner);
    void Click() override;
    QLV_DB_BUTTON_MEMBERS
};

class TQlvDBGlassButton : public TQlvGlassButton
{
public:
    explicit TQlvDBGlassButton(TComponent *AOwner);
    void Click() override;
    QLV_DB_BUTTON_MEMBERS
};

class TQlvDBButton : public TQlvButton
{
public:
    explicit TQlvDBButton(TComponent *AOwner) : TQlvButton(AOwner) {}
    void Click() override;
    QLV_DB_BUTTON_MEMBERS
};

#undef QLV_DB_BUTTON_MEMBERS

// The class tests of the data-aware buttons.
void QlvDBButtonsInstall();
