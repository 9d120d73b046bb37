// Procedure timing: the counts and sums of named steps and the report written when the counter goes.
#include "framework/utils/QlvProcTime.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"

#include <QDir>

FORMS_TEST_ENVIRONMENT;

namespace
{
constexpr double Ms = 1.0 / 86400000.0;

// A counter whose clock the test moves by hand, in milliseconds.
struct Timed
{
    Timed() : c(std::make_unique<TProcTimeContor>())
    {
        c->Clock = [this] { return TDateTime(1000.0 + now * Ms); };
    }
    std::unique_ptr<TProcTimeContor> c;
    int now = 0;
};

std::vector<String> TimingLines(const TProcTimeContor& c)
{
    std::vector<String> out;
    for (const String& l : c.ReportLines())
        if (l.startsWith("    "))
            out.push_back(l);
    return out;
}

TEST(ProcTime, CallsAndTimesAddUpPerName)
{
    Timed t;
    // start, end, start, end: two calls, both durations
    t.c->SetProcStartTime("Pas");
    t.now = 150;
    t.c->SetProcEndTime("Pas");
    t.now = 1000;
    t.c->SetProcStartTime("Pas");
    t.now = 1250;
    t.c->SetProcEndTime("Pas");
    ASSERT_NE(t.c->Find("Pas"), nullptr);
    EXPECT_EQ(t.c->Find("Pas")->Apeluri, 2);
    EXPECT_EQ(ProcTimeText(t.c->Find("Pas")->Timp), "00 ore 00 min 00 sec 400 mls");
    // two starts, one end: one call, timed from the second start
    t.c->SetProcStartTime("Dublu");
    t.now = 5000;
    t.c->SetProcStartTime("Dublu");
    t.now = 5070;
    t.c->SetProcEndTime("Dublu");
    EXPECT_EQ(t.c->Find("Dublu")->Apeluri, 1);
    EXPECT_EQ(ProcTimeText(t.c->Find("Dublu")->Timp), "00 ore 00 min 00 sec 070 mls");
    // an end that never started leaves nothing; a start without an end counts no call
    t.c->SetProcEndTime("Fantoma");
    t.c->SetProcStartTime("Neterminat");
    EXPECT_EQ(t.c->Find("Fantoma"), nullptr);
    EXPECT_EQ(t.c->Find("Neterminat")->Apeluri, 0);
    // names are case-sensitive
    EXPECT_EQ(t.c->Find("pas"), nullptr);
}

TEST(ProcTime, ReportLinesPadTheNameToFortyColumnsAndLongNamesRunIntoTheTabs)
{
    ComputerName = "STATIE";
    Qlv_ServerName = "srv";
    Qlv_Skema = "FIRMA1";
    Timed t;
    t.c->Version = "Versiunea 5";
    const String longName(45, u'x');
    for (const String& n : {String("Scurt"), longName})
    {
        t.c->SetProcStartTime(n);
        t.now += 3723004; // 1 h 2 min 3 s 4 ms
        t.c->SetProcEndTime(n);
    }
    const std::vector<String> lines = t.c->ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "STATIE on srv.FIRMA1");
    EXPECT_EQ(lines[1], "Versiunea 5");
    EXPECT_EQ(lines[2], String(64, u'-'));
    std::vector<String> timings = TimingLines(*t.c);
    std::sort(timings.begin(), timings.end());
    EXPECT_EQ(timings[0], "    Scurt" + String(35, u' ') + "\t\t\tTimp: 01 ore 02 min 03 sec 004 mls\t Apeluri: 1");
    EXPECT_EQ(timings[1], "    " + longName + "\t\t\tTimp: 01 ore 02 min 03 sec 004 mls\t Apeluri: 1");
}

TEST(ProcTime, TheSortedCounterHasNoHeaderAndSortsWithoutCase)
{
    TProcTimeContor c(true);
    for (const char* n : {"beta", "Alfa", "gama"})
    {
        c.SetProcStartTime(n);
        c.SetProcEndTime(n);
    }
    const std::vector<String> lines = c.ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].startsWith("    Alfa"));
    EXPECT_TRUE(lines[1].startsWith("    beta"));
    EXPECT_TRUE(lines[2].startsWith("    gama"));
    c.ClearLists();
}

TEST(ProcTime, FreeingWritesTheReportUnderSpeedAndASecondOneInTheMinuteReplacesIt)
{
    QDir(ProgramFolder() + "Speed").removeRecursively();
    const String prog = ExtractFileName(ParamStr(0)).section(u'.', 0, 0);
    // the name: program up to its first full stop, "_hh _mm.txt"
    EXPECT_EQ(ExtractFileName(TProcTimeContor::ReportFile(EncodeDateTime(2026, 3, 4, 9, 5, 59, 0))),
              prog + "_09 _05.txt");
    {
        auto* c = new TProcTimeContor;
        c->Version = "primul";
        c->SetProcStartTime("X");
        c->SetProcEndTime("X");
        delete c;
    }
    {
        TProcTimeContor empty; // an empty run still writes its three header lines
        empty.Version = "al doilea";
    }
    const QStringList files = QDir(ProgramFolder() + "Speed").entryList(QDir::Files);
    // both within one minute in all but a rare run across the minute's end
    ASSERT_GE(files.size(), 1);
    TStringList last;
    last.LoadFromFile(ProgramFolder() + "Speed/" + files.last());
    if (files.size() == 1)
    {
        ASSERT_EQ(last.Count(), 3);
        EXPECT_EQ(last.Strings(1), "al doilea");
    }
    EXPECT_TRUE(files.first().startsWith(prog + "_"));
    EXPECT_TRUE(ReadFileBytes(ProgramFolder() + "Speed/" + files.first()).contains("\r\n"));
}

TEST(ProcTime, TheDataLayerHooksNoteStepsOnlyWhileACounterIsSet)
{
    InstallProcTimeHooks();
    ASSERT_EQ(Glb_ProcTimeContor, nullptr);
    qlvdata::ProcStart("Pas"); // no counter: nothing, no crash
    qlvdata::ProcEnd("Pas");
    TProcTimeContor c;
    Glb_ProcTimeContor = &c;
    qlvdata::ProcStart("Pas");
    qlvdata::ProcEnd("Pas");
    Glb_ProcTimeContor = nullptr;
    qlvdata::ProcStart("Pas");
    qlvdata::ProcEnd("Pas");
    ASSERT_NE(c.Find("Pas"), nullptr);
    EXPECT_EQ(c.Find("Pas")->Apeluri, 1);
    c.ClearLists();
}
} // namespace
