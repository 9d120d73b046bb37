#pragma once
// Function-log hooks called on entry, on steps and on exit of framework routines. They log nothing: the calls
// stay in place for a debugging build and cost nothing here.

#include "platform/rtl/Strings.h"

#include <initializer_list>

class TObject;
class Exception;

class TQlvDebugger
{
public:
    static void Attach(TObject *, TObject *) {}
    static void Detach(TObject *) {}
    static void SetLogFileName(const String &) {}
    static void SetLogToFile(bool) {}
    static TQlvDebugger *GetDebugger() { return nullptr; }
    static void LogFunctionStart(TObject *, const char *, std::initializer_list<const char *> = {}) {}
    static void LogFunctionStart(TObject *, const String &, std::initializer_list<String> = {}) {}
    static void LogFunctionStep(TObject *, const char *) {}
    static void LogFunctionStep(TObject *, const String &) {}
    static void LogFunctionEnd(TObject *) {}
    static void MyEx(TObject *, const Exception &) {}
    static void GetEx() {}
    static void LogString(const String &) {}
};
