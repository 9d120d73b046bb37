// Opening whatever the user asks to see: web addresses in the browser, pictures in the viewer, documents with
// the program the desktop (or the user, once) chose for their type, and the suite's auxiliary programs.
// Programs are started directly with their arguments; no command interpreter sees any of the names.
#include "framework/utils/QlvCtrl32Tools.h"

#include "framework/text/TexteCtrl32.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/utils/PozaFrm.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/os/Desktop.h"
#include "platform/os/Process.h"
#include "platform/rtl/Files.h"

namespace {
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}

void ShowError(const String& text)
{
    MultiLangMsgDlg(text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

String GetExtensie(const String& FileName)
{
    String e = ExtractFileExt(FileName);
    if (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return UpperCase(e);
}

bool IsExecutableFile(const String& path) { return platform::IsExecutableFile(path); }

String WithProgramFolder(const String& FileName)
{
    return ExtractFilePath(FileName).isEmpty() ? ProgramFolder() + FileName : FileName;
}

// The suite's programs are its "EXE" and "BAT" files; here also shell scripts and executables without an
// extension
bool IsProgram(const String& FileName, const String& Ext)
{
    if (Ext == "EXE" || Ext == "BAT" || Ext == "SH")
        return true;
    return Ext.isEmpty() && IsExecutableFile(WithProgramFolder(FileName));
}

String SingleBackslashes(const String& s) { return StringReplace(s, "\\\\", "\\", {rfReplaceAll}); }

// The program the desktop gives the type, and the arguments its desktop entry puts before the file
String GetDefaultEXT(const String& Ext, std::vector<String>& lead)
{
    lead.clear();
    const String mime = platform::MimeTypeForExtension(Ext);
    if (mime.isEmpty())
        return String();
    return platform::DesktopEntryProgram(platform::DefaultDesktopEntry(mime), &lead);
}

String ChooseExe()
{
    String name = "/usr/bin/";
    if (!Open_FileName("Programe (*)|*", name))
        return String();
    return name;
}

void OpenWidth(const String& FileName, const String& Ext, TField* aField, const String& Param)
{
    std::vector<String> lead;
    String program = GetDefaultEXT(Ext, lead);
    if (!IsExecutableFile(program)) {
        lead.clear();
        program = ReadDefaultValue("OPEN_WIDTH", Ext, "Defaults.Ini");
    }
    bool chosen = false;
    if (!IsExecutableFile(program)) {
        program = ChooseExe();
        chosen = true;
    }
    if (program.isEmpty()) {
        ShowError(MlFormat(CtrlText("mlNuStiuSaDeschidFisiereCuExtensieS", "Nu stiu sa deschid fisiere cu extensie %s"), {Ext}));
        return;
    }
    if (!FileExists(program)) {
        ShowError(MlFormat(CtrlText("mlNuGasescS", "Nu gasesc %s"), {SingleBackslashes(program)}));
        return;
    }
    String document = FileName;
    if (aField && !aField->IsNull()) {
        const String dir = ProgramFolder() + "Documente/";
        if (!ForceDirectories(dir))
            throw EInOutError("Nu pot crea directorul " + dir);
        document = dir + ExtractFileName(FileName);
        try {
            WriteFileBytes(document, aField->AsBytes());
        } catch (const EStreamError& e) {
            throw EInOutError(e.Message());
        }
    }
    if (CanOpenOutPut(document, 1)) {
        std::vector<String> args = lead;
        for (const String& a : platform::SplitCommandLine(Param))
            args.push_back(a);
        // a name that begins with "-" must not read as an option of the program
        args.push_back(document.startsWith(QLatin1Char('-')) ? ExpandFileName(document) : document);
        try {
            platform::Process::StartDetached(program, args);
        } catch (const std::exception& e) {
            MsgHolderTrace("ExecuteCommand: ", String::fromUtf8(e.what()));
        }
    } else {
        ShowError(MlFormat(CtrlText("mlNuGasescS", "Nu gasesc %s"), {SingleBackslashes(document)}));
    }
    if (chosen)
        WriteDefaultValue("OPEN_WIDTH", Ext, program, "Defaults.Ini");
}

void RunProgram(const String& FileName, const String& Param)
{
    const String path = WithProgramFolder(FileName);
    const int64_t pid = processExists(ExtractFileName(path));
    if (pid >= 0) {
        platform::BringProcessToFront(pid);
        return;
    }
    try {
        platform::Process::StartDetached(path, platform::SplitCommandLine(Param));
    } catch (const std::exception& e) {
        MsgHolderTrace("ExecuteCommand: ", String::fromUtf8(e.what()));
    }
}
}

int64_t processExists(const String& ExeFileName)
{
    const String name = UpperCase(ExeFileName);
    int64_t found = -1;
    for (const platform::ProcessEntry& p : platform::ListProcesses()) {
        if (p.ExePath.isEmpty())
            continue;
        if (UpperCase(ExtractFileName(p.ExePath)) == name || UpperCase(p.ExePath) == name)
            found = p.Pid;
    }
    return found;
}

String GetDefaultBrowser() { return platform::DefaultBrowser(); }

void OpenInDefaultBrowser(const String& url)
{
    if (url.isEmpty() || url.startsWith(QLatin1Char('-')))
        return;
    platform::OpenInDefaultBrowser(url);
}

void ExecuteCommand(TForm*, const String& Title, const String& FileName, TField* aField, const String& Param, int)
{
    if (FileName.isEmpty())
        return;
    const String S = UpperCase(FileName);
    const String Ext = GetExtensie(FileName);
    if (Ext == "HTML" || S.contains("HTTP") || S.contains("WWW.")) {
        // the page's path reaches the browser whole, blanks and all (the command line quoted it)
        OpenInDefaultBrowser(FileName);
    } else if (Ext == "BMP" || Ext == "JPG" || Ext == "PNG" || Ext == "JPEG") {
        ShowPoza(S, Ext, Title, aField);
    } else if (!IsProgram(FileName, Ext)) {
        OpenWidth(FileName, Ext, aField, Param);
    } else {
        RunProgram(FileName, Param);
    }
}
