#include "framework/data/QlvDataEnv.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"

#include <cstdio>

bool Quelvar_POSTGRES = false;
bool g_ServerMode = false;
bool Quelvar_DeskTopApp = false;
String DBParamsFile = "DBParams.ini";
bool MsgHolderSQL = false;
bool DebugMODE = false;
bool ConfigMODE = false;

namespace qlvdata
{

TDataHooks &Hooks()
{
    static TDataHooks hooks;
    return hooks;
}

String ReadValueWithDefault(const String &Section, const String &Key, const String &Default, const String &FileName)
{
    if (Hooks().ReadValueWithDefault)
        return Hooks().ReadValueWithDefault(Section, Key, Default, FileName);
    // A name without folder lies in the program folder.
    const String path = Pos("/", FileName) == 0 && Pos("\\", FileName) == 0 ? ProgramFolder() + FileName : FileName;
    if (!FileExists(path))
        return Default;
    try
    {
        TMemIniFile ini(path);
        return ini.ReadString(Section, Key, Default);
    }
    catch (Exception &)
    {
        return Default;
    }
}

void TraceMsg(const String &S, const String &SS)
{
    if (Hooks().MsgHolderTrace)
        Hooks().MsgHolderTrace(S, SS);
}

void TraceIgnoredError(const String &Where)
{
    try
    {
        throw;
    }
    catch (const std::exception &e)
    {
        TraceMsg(String::fromUtf8(e.what()), Where);
    }
    catch (...)
    {
        TraceMsg("unknown error", Where);
    }
}

void TraceSQL(const String &S)
{
    if (Hooks().MsgHolderTraceSQL)
        Hooks().MsgHolderTraceSQL(S);
}

void TraceElapsedSQL(const String &S)
{
    if (Hooks().MsgHolderElapsedTimeSQL)
        Hooks().MsgHolderElapsedTimeSQL(S);
}

bool TimingOn() { return bool(Hooks().ProcStartTime); }

void ProcStart(const String &Name)
{
    if (Hooks().ProcStartTime)
        Hooks().ProcStartTime(Name);
}

void ProcEnd(const String &Name)
{
    if (Hooks().ProcEndTime)
        Hooks().ProcEndTime(Name);
}

int ShowMessage(const String &Msg, const String &Caption, TMsgDlgKind Kind)
{
    if (Hooks().ShowMessage)
        return Hooks().ShowMessage(Msg, Caption, Kind);
    // Headless: the message must still be seen somewhere.
    std::fprintf(stderr, "%s: %s\n", Caption.toUtf8().constData(), Msg.toUtf8().constData());
    return 1;
}


TComponent *OwnerOrNone(TComponent *AOwner)
{
    if (AOwner && Hooks().Application && Hooks().Application() == AOwner)
        return nullptr;
    return AOwner;
}

} // namespace qlvdata
