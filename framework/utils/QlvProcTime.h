#pragma once
// Procedure timing: named steps add up their calls and elapsed time while a counter is set in
// Glb_ProcTimeContor; freeing the counter writes the report into the "Speed" folder of the program.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <unordered_map>

class TProcAnaliza
{
public:
    int32_t Apeluri = 0;
    TDateTime Start = 0;
    TDateTime Timp = 0; // a duration, as a fraction of a day
};

class TProcTimeContor
{
public:
    // Sortat: the declaration generator's report: no header lines, the lines sorted without regard to case,
    // and a plain message box when the folder cannot be made.
    explicit TProcTimeContor(bool Sortat = false);
    // Writes the report.
    ~TProcTimeContor();
    TProcTimeContor(const TProcTimeContor&) = delete;
    TProcTimeContor& operator=(const TProcTimeContor&) = delete;

    void SetProcStartTime(const String& ProcName);
    void SetProcEndTime(const String& ProcName);
    void ClearLists();
    void SaveAnaliza();
    // The report's lines (without writing them).
    std::vector<String> ReportLines() const;
    // "Speed\" + program name up to its first full stop + "_hh _mm.txt" for the moment given.
    static String ReportFile(TDateTime When);
    const TProcAnaliza* Find(const String& ProcName) const;

    String Version;
    // The clock of starts and ends (the local date and time unless a test sets it).
    std::function<TDateTime()> Clock;

private:
    bool FSortat;
    std::unordered_map<String, std::unique_ptr<TProcAnaliza>> FProcTimeElapsed;
};

// "hh ore mm min ss sec zzz mls" of a duration; whole days are not shown.
String ProcTimeText(TDateTime Timp);
// Sets the data layer's timing hooks; they note steps only while Glb_ProcTimeContor is set.
void InstallProcTimeHooks();
