/*
 * Adds up, per step name, how often a step ran and how long it took, and writes the sums as a text
 * report. The data layer calls in through two hooks that forward to the counter in
 * Glb_ProcTimeContor while one is set. A start notes the clock, the matching end adds the
 * difference, and destroying the counter saves the report.
 */
#include "framework/utils/QlvProcTime.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <cmath>

namespace
{
String Two(int64_t v)
{
    return String::number(v).rightJustified(2, u'0');
}

String SpeedFolder()
{
    return ProgramFolder() + "Speed";
}

String Doubled(String path)
{
    path.replace("\\", "\\\\");
    return path;
}
} // namespace

String ProcTimeText(TDateTime Timp)
{
    // Rounded to whole milliseconds first, so that all parts come from one integer. The double
    // remainder keeps a negative duration within a day: -1 ms reads as 23 ore 59 min 59 sec 999
    // mls, and 1.5 days reads as 12 ore.
    const int64_t ms = std::llround(double(Timp) * 86400000.0);
    const int64_t dayMs = ((ms % 86400000) + 86400000) % 86400000;
    return Two(dayMs / 3600000) + " ore " + Two(dayMs / 60000 % 60) + " min " + Two(dayMs / 1000 % 60) + " sec " +
           String::number(dayMs % 1000).rightJustified(3, u'0') + " mls";
}

TProcTimeContor::TProcTimeContor(bool Sortat) : Clock([] { return Now(); }), FSortat(Sortat) {}

TProcTimeContor::~TProcTimeContor()
{
    // Must come before ClearLists, since the report is built from the map that ClearLists empties.
    SaveAnaliza();
    ClearLists();
}

void TProcTimeContor::SetProcStartTime(const String& ProcName)
{
    auto& rec = FProcTimeElapsed[ProcName];
    if (!rec)
        rec = std::make_unique<TProcAnaliza>();
    // A new start under a known name replaces Start but keeps the calls and time summed so far.
    rec->Start = Clock();
}

void TProcTimeContor::SetProcEndTime(const String& ProcName)
{
    const auto it = FProcTimeElapsed.find(ProcName);
    // An end for a name without an entry is dropped and creates none.
    if (it == FProcTimeElapsed.end())
        return;
    ++it->second->Apeluri;
    it->second->Timp = TDateTime(double(it->second->Timp) + double(Clock()) - double(it->second->Start));
}

void TProcTimeContor::ClearLists()
{
    FProcTimeElapsed.clear();
}

const TProcAnaliza* TProcTimeContor::Find(const String& ProcName) const
{
    const auto it = FProcTimeElapsed.find(ProcName);
    return it == FProcTimeElapsed.end() ? nullptr : it->second.get();
}

std::vector<String> TProcTimeContor::ReportLines() const
{
    std::vector<String> lines;
    if (!FSortat)
    {
        lines.push_back(ComputerName + " on " + Qlv_ServerName + "." + Qlv_Skema);
        lines.push_back(Version);
        lines.push_back(String(64, u'-'));
    }
    std::vector<String> timings;
    for (const auto& [name, rec] : FProcTimeElapsed)
        timings.push_back("    " + name.leftJustified(40, u' ') + "\t\t\tTimp: " + ProcTimeText(rec->Timp) +
                          "\t Apeluri: " + String::number(rec->Apeluri));
    // The map has no fixed order, so the lines need sorting here to come out the same way each
    // time.
    if (FSortat)
        std::sort(timings.begin(), timings.end(),
                  [](const String& a, const String& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    lines.insert(lines.end(), timings.begin(), timings.end());
    return lines;
}

String TProcTimeContor::ReportFile(TDateTime When)
{
    String prog = ExtractFileName(ParamStr(0));
    const int dot = Pos(".", prog);
    if (dot > 0)
        prog = Copy(prog, 1, dot - 1);
    const int64_t ms = std::llround((double(When) - std::floor(double(When))) * 86400000.0);
    const int64_t min = ms / 60000;
    // Rounding can lift the last half millisecond of a day to 1440 minutes, which % 24 turns into
    // hour 00. The name carries no date, so reports from the same hour and minute of different
    // days share one file name.
    return SpeedFolder() + "/" + prog + "_" + Two(min / 60 % 24) + " _" + Two(min % 60) + ".txt";
}

void TProcTimeContor::SaveAnaliza()
{
    const String dir = SpeedFolder();
    if (!DirectoryExists(dir) && !ForceDirectories(dir))
    {
        if (FSortat)
            ShowMessage("NuPotCreaDirectorul " + Doubled(dir));
        else
        {
            TTextModule* ml = FindTextModule("Ml");
            String msg = ml ? ml->TextOf("mlNuPotCreaDirectorulS") : String();
            // A missing module and an empty text both fall back to the built-in wording.
            if (msg.isEmpty())
                msg = "Nu pot crea directorul # %s";
            MultiLangMsgDlg(StringReplace(msg, "%s", Doubled(dir), {}), String(), mtInformation, taCenter,
                            TMsgDlgButtons{mbOK}, mbOK, 0);
        }
        return;
    }
    TStringList list;
    for (const String& l : ReportLines())
        list.Add(l);
    list.SaveToFile(ReportFile(Now()));
}

void InstallProcTimeHooks()
{
    auto& h = qlvdata::Hooks();
    h.ProcStartTime = [](const String& Name) {
        // Tested at each call, so a counter can be set or removed after the hooks are installed.
        if (Glb_ProcTimeContor)
            Glb_ProcTimeContor->SetProcStartTime(Name);
    };
    h.ProcEndTime = [](const String& Name) {
        if (Glb_ProcTimeContor)
            Glb_ProcTimeContor->SetProcEndTime(Name);
    };
}
