#pragma once
// Process-wide switches and service hooks that the data layer reads. The variables are defined here, below the
// controls and utilities, so the headers of those units re-export them and every caller sees the same ones; the
// hooks are installed by the units that own the services (message dialog, trace window, INI helpers), and the
// data layer works headless while they are not.

#include "platform/rtl/Strings.h"

#include <functional>

class TComponent;
class TConnection;

// The database is PostgreSQL (false: Oracle).
extern bool Quelvar_POSTGRES;
// The process runs as the desktop client.
extern bool Quelvar_DeskTopApp;
// Name of the database parameters file ("DBParams.ini" until the program sets it).
extern String DBParamsFile;
// SQL tracing is on.
extern bool MsgHolderSQL;
// Debug mode: list runs write their debug information.
extern bool DebugMODE;
// Configuration mode: list jobs run on the main connection.
extern bool ConfigMODE;
// The program runs as a server without user interface: forms bind no lookups.
extern bool g_ServerMode;

namespace qlvdata
{

// The kinds of the suite's message dialog.
enum class TMsgDlgKind
{
    Warning,
    Error,
    Information,
    Confirmation
};

struct TDataHooks
{
    // ReadValueWithDefault(Section, Key, Default, FileName); when unset the data layer reads the INI file itself.
    // Installed by framework/controls/QlvCtrl32Global.
    std::function<String(const String &, const String &, const String &, const String &)> ReadValueWithDefault;
    // MsgHolderTrace(S, SS)
    // Installed by framework/utils/QlvHolder.
    std::function<void(const String &, const String &)> MsgHolderTrace;
    // MsgHolderTraceSQL(S)
    // Installed by framework/utils/QlvHolder.
    std::function<void(const String &)> MsgHolderTraceSQL;
    // MsgHolderElapsedTimeSQL(S)
    // Installed by framework/utils/QlvHolder.
    std::function<void(const String &)> MsgHolderElapsedTimeSQL;
    // Glb_ProcTimeContor->SetProcStartTime / SetProcEndTime; they note nothing while no counter is set.
    // Installed by framework/utils/QlvProcTime.
    std::function<void(const String &)> ProcStartTime;
    // Installed by framework/utils/QlvProcTime.
    std::function<void(const String &)> ProcEndTime;
    // MultiLangMsgDlg(Msg, Caption, kind, centred, OK button only, OK default, no help context); returns the
    // modal result. Unset: the message goes to stderr.
    // Installed by framework/utils/QlvMultiLangDlg.
    std::function<int(const String &, const String &, TMsgDlgKind)> ShowMessage;
    // The application object: components created with it as owner are created without owner.
    // Installed by framework/utils/QlvMultiLangDlg.
    std::function<TComponent *()> Application;
};

// The installed hooks; change them only on the user-interface thread.
TDataHooks &Hooks();

// Helpers that call a hook when it is set.
String ReadValueWithDefault(const String &Section, const String &Key, const String &Default, const String &FileName);
void TraceMsg(const String &S, const String &SS);
// Inside a catch: the error on its way out goes to the trace with the detail Where, for a step whose failure
// must not stop its caller but must not go unseen either.
void TraceIgnoredError(const String &Where);
void TraceSQL(const String &S);
void TraceElapsedSQL(const String &S);
void ProcStart(const String &Name);
void ProcEnd(const String &Name);
bool TimingOn();
int ShowMessage(const String &Msg, const String &Caption, TMsgDlgKind Kind);
// AOwner, or none when AOwner is the application object.
TComponent *OwnerOrNone(TComponent *AOwner);

} // namespace qlvdata
