// The order rules of a route's check list, the map page's endpoint and the worker that runs its messages.
#include "nomenclatures/NTraseuDB.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
// "S+ A+ B+ c- d-": entry texts with their check state; values 0 for S, then 1, 2, ...
TTraseuItems L(const char *spec)
{
    TTraseuItems r;
    for (const QString &p : QString(spec).split(' ', Qt::SkipEmptyParts))
        r.push_back({p.left(p.size() - 1), p.left(p.size() - 1) == "S" ? 0 : int64_t(p.at(0).toLower().unicode() - 'a' + 1),
                     p.endsWith('+')});
    return r;
}
String S(const TTraseuItems &l)
{
    QStringList out;
    for (const auto &e : l)
        out << e.Text + (e.Checked ? "+" : "-");
    return out.join(' ');
}
} // namespace

TEST(TraseuList, ClickCheckKeepsCheckedEntriesFirst)
{
    struct Case
    {
        const char *before; // state after the click, before the move
        int i;
        const char *after;
    } cases[] = {
        {"S+ A+ B- C- D+", 4, "S+ A+ D+ B- C-"}, // checked: behind the last checked entry above it
        {"S+ A- B+ C+ D-", 1, "S+ B+ C+ D- A-"}, // unchecked: just behind the first unchecked entry below it
        {"S+ A- B- C- D-", 1, "S+ B- A- C- D-"},
        {"S+ A+ B- C-", 1, "S+ A+ B- C-"},       // checked right below the start: stays
        {"S+ A- B- C+", 1, "S+ B- C+ A-"},       // the last entry is checked: to the end
        {"S+ A+ B-", 2, "S+ A+ B-"},       // the last entry stays
        {"S- A+ B-", 0, "S+ A+ B-"},       // the start cannot be unchecked
    };
    for (const Case &c : cases)
    {
        TTraseuItems l = L(c.before);
        TraseuClickCheck(l, c.i);
        EXPECT_EQ(S(l), c.after) << c.before << " @" << c.i;
    }
}

TEST(TraseuList, DragDropRulesAndDoubleClicks)
{
    EXPECT_FALSE(TraseuCanDrag(0));
    EXPECT_FALSE(TraseuCanDrop(0));
    struct Case
    {
        const char *before;
        int from, to;
        const char *after;
    } drops[] = {
        {"S+ A+ B+ C- D-", 3, 1, "S+ C+ A+ B+ D-"}, // between two checked entries: checked
        {"S+ A+ B- C-", 1, 3, "S+ B- C- A-"},       // below an unchecked entry: unchecked
        {"S+ A+ B- C-", 3, 2, "S+ A+ C- B-"},       // checked above, unchecked below: keeps its state
        {"S+ A+ B-", 1, 0, "S+ A+ B-"},             // nothing lands on the start
        {"S+ A+ B-", 0, 2, "S+ A+ B-"},             // nor is the start dragged
    };
    for (const auto &c : drops)
    {
        TTraseuItems l = L(c.before);
        TraseuDrop(l, c.from, c.to);
        EXPECT_EQ(S(l), c.after) << c.before << " " << c.from << "->" << c.to;
    }

    TTraseuItems l = L("S+ A+ B- C- D-");
    TraseuDblClick(l, 3, 3); // C, not on the route: behind the nearest stop above it
    EXPECT_EQ(S(l), "S+ A+ C+ B- D-");
    TraseuDblClick(l, 2, 3); // already on the route: stays where it is
    EXPECT_EQ(S(l), "S+ A+ C+ B- D-");
    TraseuDblClick(l, 1, 1); // the last checked... still no move
    EXPECT_EQ(S(l), "S+ A+ C+ B- D-");
    EXPECT_EQ(TraseuWay(l), "\"START\",\"1\",\"3\"");
    TraseuDblClick(l, 0, 0); // the start marker empties the route
    EXPECT_EQ(S(l), "S+ A- C- B- D-");
    EXPECT_EQ(TraseuWay(l), "\"START\"");

    EXPECT_EQ(CodMarker("START"), 0);
    EXPECT_EQ(CodMarker("42"), 42);
    EXPECT_THROW(CodMarker("4x"), EConvertError);
}

TEST(TraseuList, EndpointTakesOnlyThePagesOwnMessages)
{
    std::mutex m;
    std::vector<std::pair<String, String>> got;
    TMapMessageServer server([&](const String &op, const String &id) {
        std::lock_guard<std::mutex> g(m);
        got.emplace_back(op, id);
    }, 0);
    server.Start();
    const String url = "http://127.0.0.1:" + QString::number(server.Port()) + "/";
    platform::HttpClient http;
    http.ContentType = "application/x-www-form-urlencoded";
    EXPECT_EQ(http.Post(url, ("Op=click&id=start&token=" + server.Token()).toStdString()).StatusCode, 200);
    EXPECT_EQ(http.Get(url + "?OP=DEL&Id=12&TOKEN=" + server.Token()).StatusCode, 200);
    // another page or program on the machine: no token, a wrong one, or no operation
    EXPECT_EQ(http.Post(url, "Op=DBLCLICK&id=START").StatusCode, 403);
    EXPECT_EQ(http.Post(url, "Op=DBLCLICK&id=START&token=x").StatusCode, 403);
    EXPECT_EQ(http.Post(url, ("id=1&token=" + server.Token()).toStdString()).StatusCode, 200);
    std::lock_guard<std::mutex> g(m);
    EXPECT_EQ(got, (std::vector<std::pair<String, String>>{{"CLICK", "START"}, {"DEL", "12"}}));
}

TEST(TraseuList, WorkerRunsMessagesOnTheMainThreadAndKeepsTheirErrors)
{
    std::vector<String> ran;
    bool onMain = true;
    TExecutionThread w([&](const String &op, const String &id) {
        onMain = onMain && TThread::IsMainThread();
        ran.push_back(op + " " + id);
        (void)CodMarker(id);
    });
    w.Start();
    w.Post("CLICK", "7");
    for (int i = 0; i < 200 && ran.size() < 1; ++i)
        CheckSynchronize(10);
    w.Post("CLICK", "X");
    for (int i = 0; i < 200 && ran.size() < 2; ++i)
        CheckSynchronize(10);
    EXPECT_EQ(ran, (std::vector<String>{"CLICK 7", "CLICK X"}));
    EXPECT_TRUE(onMain);
    for (int i = 0; i < 50 && w.ErrorMessage().isEmpty(); ++i)
        CheckSynchronize(10);
    EXPECT_TRUE(w.ErrorMessage().contains("X")) << w.ErrorMessage().toStdString();
}

TEST(TraseuList, RenumberLeavesNoGaps)
{
    TMemTable t;
    t.FieldDefs().Add("CodAgenda", ftInteger);
    t.FieldDefs().Add("PozTraseu", ftInteger);
    t.CreateDataSet();
    const int rows[][2] = {{0, 0}, {11, 1}, {13, 3}, {14, 4}, {15, -1}};
    for (const auto &r : rows)
    {
        t.Append();
        t.FieldByName("CodAgenda")->SetAsInteger(r[0]);
        if (r[1] >= 0)
            t.FieldByName("PozTraseu")->SetAsInteger(r[1]);
        t.Post();
    }
    DoRenumber(&t);
    std::vector<String> got;
    for (t.First(); !t.Eof(); t.Next())
        got.push_back(t.FieldByName("CodAgenda")->AsString() + ":" + t.FieldByName("PozTraseu")->AsString());
    EXPECT_EQ(got, (std::vector<String>{"0:0", "11:1", "13:2", "14:3", "15:"}));
}
