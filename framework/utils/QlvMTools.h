#pragma once
// Marker squares around a control the run-time designer has selected, the small message and cursor routines of
// the search forms, and published properties by name.

#include "platform/rtl/Classes.h"

#include <array>
#include <optional>

class TControl;
class TPanel;

// Half the side of a marker square.
constexpr int32_t SelectDim = 4;
// The tag of every marker square: the designer passes over such controls.
constexpr int32_t isSelectionPanel = 99999999;

using TSelPanels = std::array<TPanel*, 8>;

void Sel_InitPanels(TSelPanels& Panels);
// Nothing without a parent; creates the squares once, then places and shows them.
void Sel_ShowPanels(TControl* Control, TSelPanels& Panels);
void Sel_HidePanels(TSelPanels& Panels);
// Detaches and frees the squares in order; an error stops the walk and leaves the rest.
void Sel_FreePanels(TSelPanels& Panels);

// A confirmation (Yes and No, default Yes); true for Yes.
bool GET_CONFIRMATION(const String& Msg);
// An error with a single Cancel button.
void SHOW_ERROR_MESSAGE(const String& Msg);
// The text in a plain message box, then a silent abort.
[[noreturn]] void ABORT_WITH_MESSAGE(const String& Msg);
void SET_STATUS_MESSAGE(const String& Msg);
void CLEAR_STATUS_MESSAGE();
// Start-up registration: the data views' status messages go to SET_STATUS_MESSAGE / CLEAR_STATUS_MESSAGE.
void InstallQlvMToolsHooks();
// The SQL-wait cursor on, and the default cursor back; they do not nest.
void BEGIN_DATABASE_OPERATION();
void END_DATABASE_OPERATION();

class EPropertyError : public Exception
{
public:
    using Exception::Exception;
};

// The published property Prop of Obj (names without regard to case), or none.
std::optional<TPropInfo> HasProperty(TObject* Obj, const String& Prop);
// Sets an object-valued property; false only when setting raised (swallowed); true without such a property.
bool SetProperty(TObject* Obj, const String& Prop, TObject* Value);
// The property's value as text; EPropertyError without such a property.
String GetPropertyValueAsString(TObject* Obj, const String& Prop);
