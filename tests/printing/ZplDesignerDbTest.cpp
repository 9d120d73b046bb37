// The label printer designer on the sandbox: stored layouts through the session's working tables, the label
// tables of a list's rows, the users' label formats, and printing runs delivered to a device file and to a
// serial line (a pseudo-terminal pair).
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "printing/CEplZplPrn.h"
#include "printing/CZPL2.h"
#include "printing/CZPL2Port.h"

#include "lists/Lista.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

// Drives the label designer TEZPL2 and its printing runs against a real database connection and a
// list held in memory. A test inserts layout rows, builds the list, then constructs the designer,
// and from there checks its label tables, the stored rows or the bytes a device received. The
// layout has to be in the database before the designer is constructed, because the label tables
// are read straight afterwards. Session, user and rights travel through globals that the fixture
// sets and clears. Dialogs and message boxes block the call that opens them, so their answers are
// registered before that call.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ZplDesigner : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules live on Application and outlast one test, so they are created just once
        // per process.
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        // The designer's constructor gets an owner, a list and a printer kind but no connection,
        // so the session is published through this global before any designer is built.
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        Quelvar_DeskTopApp = true;
        // Message boxes have to open for real here, because the tests read their captions and
        // click their buttons.
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        // Defaults.Ini carries the chosen format and the serial port names from one test to the
        // next. A leftover format 3, for example, would open a later test's designer on 3 instead
        // of on the layout's 7.
        QFile::remove(ProgramFolder() + "Defaults.Ini");
        QFile::remove(ProgramFolder() + "Eticheta.txt");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order and before the base class finishes, so that no global
        // still points at this test's session.
        Quelvar_DeskTopApp = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    void Sql(const String &s) { conn->ExecSQLScalar(s); }

    // A stored layout of list 12 version 3: format 100 x 50 (position 7), copies from EX
    void Layout(const String &elements)
    {
        Sql("INSERT INTO qlvadmin.lbzpl (listid, listver, format, campexemplare) VALUES (12, 3, 7, 'EX')");
        // The argument is pasted in as one or more bracketed tuples of 16 values in this column
        // order. Each tuple has to repeat the keys 12 and 3, which match the header row above and
        // the FID and FVer that Lista sets.
        Sql("INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, tipelement, unghi, tipfont, aliniere, tipean, "
            "numecamp, text, stanga, sus, latime, inaltime, inaltimebarcod, factor) VALUES " + elements);
    }
    // The list's rows: NrCrt, GlobalID (0: no such column), name, code, price, copies
    struct Row { int nr; int id; String den; String cod; double pret; double ex; };
    // Builds list 12 version 3 over a table in memory. With globalId false the column is left out
    // altogether and the id of each row is ignored.
    std::unique_ptr<TQlvLista> Lista(const std::vector<Row> &rows, bool globalId = true)
    {
        auto l = std::make_unique<TQlvLista>();
        l->FID = 12;
        l->FVer = 3;
        auto *t = new TMemTable(nullptr);
        t->FieldDefs().Add("NrCrt", ftInteger);
        if (globalId)
            t->FieldDefs().Add("GlobalID", ftInteger);
        t->FieldDefs().Add("DEN", ftString, 50);
        t->FieldDefs().Add("COD", ftString, 20);
        // Precision and scale belong to the definition, so they are set before CreateDataSet turns
        // the definitions into fields.
        TFieldDef &p = t->FieldDefs().Add("PRET", ftFMTBcd);
        p.Precision = 15;
        p.Scale = 4;
        t->FieldDefs().Add("EX", ftFloat);
        t->CreateDataSet();
        // This format is what makes a price of 12.5 appear on the label as "12,50" and 7 as
        // "7,00". It needs the field object, which exists only after CreateDataSet.
        t->FieldByName("PRET")->SetDisplayFormat("0.00");
        for (const Row &r : rows)
        {
            t->Append();
            t->FieldByName("NrCrt")->SetAsInteger(r.nr);
            if (globalId)
                t->FieldByName("GlobalID")->SetAsInteger(r.id);
            t->FieldByName("DEN")->SetAsString(r.den);
            t->FieldByName("COD")->SetAsString(r.cod);
            t->FieldByName("PRET")->SetAsFloat(r.pret);
            t->FieldByName("EX")->SetAsFloat(r.ex);
            t->Post();
        }
        // The table was created without an owner, so the list now holds the pointer to it.
        l->FDataSet = t;
        return l;
    }
    // Walks the label table itself and leaves its cursor at the end. A caller that wants to show a
    // label afterwards has to go back with First.
    static std::vector<int> Keys(TEZPL2 &f)
    {
        std::vector<int> k;
        for (f.LBLTBL->First(); !f.LBLTBL->Eof(); f.LBLTBL->Next())
            k.push_back(f.LBLTBL->FieldByName("_Index")->AsInteger());
        return k;
    }
    // The element rows of every label: "_Index", INDEXLOCAL, TEXT, NrExemplare
    static std::vector<std::tuple<int, int, String, int>> Rows(TEZPL2 &f)
    {
        std::vector<std::tuple<int, int, String, int>> r;
        // Lifts any range set on the element table, otherwise the loop would see just the rows
        // inside that range instead of the elements of every label.
        f.LBLTBL1->CancelRange();
        for (f.LBLTBL1->First(); !f.LBLTBL1->Eof(); f.LBLTBL1->Next())
            r.emplace_back(f.LBLTBL1->FieldByName("_Index")->AsInteger(),
                           f.LBLTBL1->FieldByName("INDEXLOCAL")->AsInteger(),
                           f.LBLTBL1->FieldByName("TEXT")->AsString(),
                           f.LBLTBL1->FieldByName("NrExemplare")->AsInteger());
        return r;
    }
    // The message of the next message box, answered with Yes, No or OK
    void AnswerMessage(Harness &h, String &shown, bool yes = true)
    {
        // Runs later, when the box opens, and writes through references, so the caller's string
        // and harness must still be alive then. The answer itself is captured by value. A box
        // without a visible Yes button is taken as a plain notice and closed with OK, whatever
        // answer was asked for.
        h.ExpectModal([&shown, yes, &h](TCustomForm &f) {
            auto &m = dynamic_cast<TMessageForm &>(f);
            shown = m.MsgLAbel->Caption();
            if (m.BtnDa && m.BtnDa->Visible())
                h.Click(yes ? m.BtnDa : m.BtnNu);
            else
                h.Click(m.BtnOk);
        });
    }
    TQlvSQLConnection *conn = nullptr;
    // Holds the files that play the printer device and disappears together with the fixture
    // object.
    QTemporaryDir dir;
};

// ---- layouts and label tables ----

TEST_F(ZplDesigner, TheStoredLayoutFillsTheLabelTablesFromTheListRows)
{
    // The stored indexes 1, 2, 4, 6, 7 and 8 have gaps, while the label table is expected to
    // number the elements 1 to 6. The last rows carry a column the list lacks, an unknown kind and
    // alignments out of range, to bring out the fallbacks.
    Layout("(12, 3, 1, 3, 0, 2, 0, 1, 'DEN', 'den', 10, 10, 200, 20, 0, 1),"
           "(12, 3, 2, 4, 0, 2, 0, 4, 'COD', '0', 10, 40, 200, 60, 50, 1),"
           "(12, 3, 4, 4, 0, 2, 0, 7, 'COD', '0', 10, 110, 200, 60, 50, 1),"
           "(12, 3, 6, 3, 0, 1, 1, 1, '<&_da>', '', 10, 180, 200, 20, 0, 1),"
           "(12, 3, 7, 3, 0, 1, 9, 1, 'LIPSA', 'pastrat', 10, 210, 200, 20, 0, 1),"
           "(12, 3, 8, 9, 0, 1, -1, 1, 'PRET', '', 10, 240, 200, 20, 0, 1)");
    // NrCrt decides which rows become labels: 0 and 999999 do not, 999998 still does. The copies
    // cover rounding and the lower limit: 2.6 gives 3, while 0 and -3 both give 1.
    auto l = Lista({{1, 101, "Paine", "ABC-1", 12.5, 2.6},
                    {0, 102, "total", "", 0, 1},
                    {2, 103, "Lapte", "X2", 3.1, 0},
                    {999999, 104, "subsol", "", 0, 1},
                    {999998, 105, "Unt", "Y3", 7, -3}});
    TEZPL2 f(Application, l.get(), tiZPL2);
    EXPECT_EQ(f.CurrentFormat(), 7);
    EXPECT_EQ(f.FNumeCampExemplare, "EX");
    EXPECT_EQ(Keys(f), (std::vector<int>{101, 103, 105})) << "rows 0 and 999999 give no label";
    const String azi = DateToStr(Date());
    using R = std::tuple<int, int, String, int>;
    // A text whose column exists takes the row's value, "<&_da>" becomes today's date, and the
    // element of the missing column LIPSA keeps its stored text "pastrat".
    const std::vector<R> want{
        R{101, 1, "Paine", 3}, R{101, 2, "ABC-1", 3}, R{101, 3, "ABC-1", 3}, R{101, 4, azi, 3}, R{101, 5, "pastrat", 3},
        R{101, 6, "12,50", 3},
        R{103, 1, "Lapte", 1}, R{103, 2, "X2", 1}, R{103, 3, "X2", 1}, R{103, 4, azi, 1}, R{103, 5, "pastrat", 1},
        R{103, 6, "3,10", 1},
        R{105, 1, "Unt", 1}, R{105, 2, "Y3", 1}, R{105, 3, "Y3", 1}, R{105, 4, azi, 1}, R{105, 5, "pastrat", 1},
        R{105, 6, "7,00", 1}};
    EXPECT_EQ(Rows(f), want);

    // the first label shown: kinds, barcode codes and alignments read back with their fallbacks
    f.LBLTBL->First();
    f.AfiseazaEticheta();
    const std::vector<TElementEtichetaZPL *> e = f.Elemente();
    // An assertion rather than an expectation, since the lines below index up to e[5].
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0]->TipElement(), teText);
    EXPECT_EQ(e[0]->Text(), "Paine");
    EXPECT_EQ(e[1]->TipElement(), teBarCode);
    EXPECT_EQ(e[1]->FBarTyp, bcCode39) << "code 4";
    EXPECT_EQ(e[2]->FBarTyp, bcCodeEAN8) << "code 7";
    EXPECT_EQ(e[3]->elAlign(), elAlCenter);
    EXPECT_EQ(e[4]->elAlign(), elAlLeft) << "alignment 9";
    EXPECT_EQ(e[5]->TipElement(), teText) << "kind 9";
    EXPECT_EQ(e[5]->elAlign(), elAlLeft) << "alignment -1";
}

TEST_F(ZplDesigner, TheWindowOpensOnTheFormatTheUserLastChoseNotTheLayoutsOrAnotherUsers)
{
    Layout("(12, 3, 1, 3, 0, 2, 0, 1, 'DEN', 'den', 10, 10, 200, 20, 0, 1)");
    auto l = Lista({{1, 101, "Paine", "ABC-1", 12.5, 1}});
    struct Case
    {
        const char *stored; // the user's choice in Defaults.Ini ("" none)
        int user;
        int shown;
    } cases[] = {{"", 1, 7}, {"3", 1, 3}, {"3", 2, 7}, {"999", 1, 7}, {"x", 1, 7}};
    // The fixture's user is 1 and the layout's format is 7. So "3" counts for user 1 but not when
    // stored for user 2, and neither 999 nor "x" names a format, which leads back to 7.
    for (const Case &c : cases)
    {
        // Without this the "3" written for user 1 would still be there when the case of user 2
        // runs, and that case would open on 3.
        QFile::remove(ProgramFolder() + "Defaults.Ini");
        if (*c.stored)
            WriteDefaultValue("ZPL2_" + IntToStr(c.user), "Format", c.stored, "Defaults.Ini");
        TEZPL2 f(Application, l.get(), tiZPL2);
        EXPECT_EQ(f.CurrentFormat(), c.shown) << c.stored << " of user " << c.user;
        EXPECT_EQ(f.CDimEticheta->ItemIndex(), c.shown);
    }
}

TEST_F(ZplDesigner, ListsWithoutGlobalIdNumberTheirLabels)
{
    Layout("(12, 3, 1, 3, 0, 2, 0, 1, 'DEN', '', 10, 10, 200, 20, 0, 1)");
    // The labels are numbered by their position, 1, 2, 3, and not by NrCrt, which is 1, 5, 7 here
    // to tell the two apart.
    auto l = Lista({{1, 0, "A", "", 0, 1}, {5, 0, "B", "", 0, 1}, {7, 0, "C", "", 0, 1}}, false);
    TEZPL2 f(Application, l.get(), tiZPL2);
    EXPECT_EQ(Keys(f), (std::vector<int>{1, 2, 3}));
}

TEST_F(ZplDesigner, SavingStoresTheLabelAsShownWithRotatedElementsUnrotated)
{
    Layout("(12, 3, 1, 3, 0, 2, 0, 1, 'DEN', '', 10, 10, 200, 20, 0, 1),"
           "(12, 3, 2, 4, 0, 3, 0, 4, 'COD', '0', 10, 40, 200, 60, 50, 1)");
    // User formats share this table with the layouts and differ by the key -1, -1. The row is
    // planted to show that saving list 12 leaves them in place.
    Sql("INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, latime, inaltime) VALUES (-1, -1, 900, 77, 33)");
    auto l = Lista({{1, 101, "Paine", "ABC1", 1, 1}});
    TEZPL2 f(Application, l.get(), tiZPL2);
    f.LBLTBL->First();
    f.AfiseazaEticheta();
    std::vector<TElementEtichetaZPL *> e = f.Elemente();
    ASSERT_EQ(e.size(), 2u);
    // The size before the turn is what the save has to store. On the surface width and height are
    // swapped once the element is rotated.
    const int w = e[0]->Width(), h = e[0]->Height();
    f.RotesteVertical(e[0], trPiPeDoi);
    ASSERT_EQ(e[0]->Width(), h) << "the element lies on its side";
    // Raised by hand so that the check after the save proves that saving lowers it.
    f.NeedSaveSablon = true;
    f.SalveazaCaSablon();
    EXPECT_FALSE(f.NeedSaveSablon);
    auto q = [&](const String &sql) { return Scalar(conn, sql); };
    EXPECT_EQ(q("SELECT format || '|' || campexemplare FROM qlvadmin.lbzpl WHERE listid = 12 AND listver = 3"), "7|EX");
    // A quarter turn is stored as angle 1, next to the width and height measured before the
    // rotation.
    EXPECT_EQ(q("SELECT unghi || '|' || latime || '|' || inaltime || '|' || tipelement FROM qlvadmin.lbzpl1 "
                "WHERE listid = 12 AND listver = 3 AND numecamp = 'DEN'"),
              QString("1|%1|%2|3").arg(w).arg(h));
    EXPECT_EQ(q("SELECT tipean || '|' || tipfont || '|' || inaltimebarcod FROM qlvadmin.lbzpl1 "
                "WHERE listid = 12 AND listver = 3 AND numecamp = 'COD'"),
              "4|3|50")
        << "Code 39 is stored as 4, the bar width in TIPFONT";
    // Two rows and not four: saving replaces the stored elements instead of adding to them.
    EXPECT_EQ(q("SELECT count(*) FROM qlvadmin.lbzpl1 WHERE listid = 12 AND listver = 3"), "2");
    EXPECT_EQ(q("SELECT count(*) FROM qlvadmin.lbzpl1 WHERE listid = -1 AND listver = -1 AND indexlocal = 900"), "1")
        << "the users' formats are no layout";

    // loaded back, the element comes out rotated again from its unrotated size
    f.IncarcaSablon();
    f.AplicaSablon();
    f.LBLTBL->First();
    f.AfiseazaEticheta();
    // The elements are fetched again because the pointers taken before the reload may no longer be
    // the ones on the surface.
    e = f.Elemente();
    ASSERT_GE(e.size(), 1u);
    EXPECT_EQ(e[0]->FAngle, trPiPeDoi);
    EXPECT_EQ(e[0]->Width(), h);
    EXPECT_EQ(e[0]->Height(), w);
}

TEST_F(ZplDesigner, UserFormatsAreCheckedAndAddedForEverybodyAtOnce)
{
    // The counts and positions below depend on exactly which user formats exist, so those already
    // stored go first.
    Sql("DELETE FROM qlvadmin.lbzpl1 WHERE listid = -1 AND listver = -1");
    // Format 5 has no width and is not offered. The other two appear by index, so 123 x 7 (index
    // 2) comes before 60 x 40 (index 4), although it was inserted last.
    Sql("INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, latime, inaltime) VALUES "
        "(-1, -1, 4, 60, 40), (-1, -1, 5, 0, 40), (-1, -1, 2, 123, 7)");
    auto l = Lista({{1, 101, "Paine", "1", 1, 1}});
    TEZPL2 f(Application, l.get(), tiZPL2);
    const int n = f.CDimEticheta->Items()->Count();
    ASSERT_EQ(n, 19) << "17 built-in and the two user formats with both sizes";
    // The width is right-aligned in five characters, the height is not padded.
    EXPECT_EQ(f.CDimEticheta->Items()->Strings(17), "  123 x 7 mm");
    EXPECT_EQ(f.CDimEticheta->Items()->Strings(18), "   60 x 40 mm");
    EXPECT_EQ(f.FormatEtichete.size(), 19u);

    Harness h;
    struct Case { const char *w; const char *hh; const char *message; };
    for (const Case c : {Case{"abc", "50", "Latime eronata"}, Case{"0", "50", "Latime eronata"},
                         Case{"80", "", "Inaltime eronata"}, Case{"58", "38", "Exista deja definit un format similar"},
                         Case{"60", "40", "Exista deja definit un format similar"},
                         // each refusal alone: a negative size, every wrong height, a size written with spaces
                         Case{"-80", "50", "Latime eronata"}, Case{"80", "-50", "Inaltime eronata"},
                         Case{"80", "0", "Inaltime eronata"}, Case{"80", "abc", "Inaltime eronata"},
                         Case{" 60 ", "40 ", "Exista deja definit un format similar"}})
    {
        // The panel is opened afresh for each case, so that finding it visible after the click
        // means that the refusal kept it open.
        f.PNewFormat->SetVisible(true);
        f.ENewLatime->SetText(c.w);
        f.ENewInaltime->SetText(c.hh);
        String shown;
        AnswerMessage(h, shown);
        f.oOkClick(f.oOk);
        EXPECT_EQ(shown, c.message) << c.w << " x " << c.hh;
        EXPECT_TRUE(f.PNewFormat->Visible());
    }
    EXPECT_EQ(f.CDimEticheta->Items()->Count(), n);

    // inside the session's open transaction, which is then undone: the format stays for everybody
    conn->StartTransaction();
    // A marker inside the open transaction. The rollback has to remove it while the new format,
    // added in between, survives.
    Sql("INSERT INTO qlvadmin.lbzpl (listid, listver, format) VALUES (99, 1, 0)");
    // the width of the 60 x 40 format with another height is a new format
    f.ENewLatime->SetText("60");
    f.ENewInaltime->SetText("50");
    f.oOkClick(f.oOk);
    conn->Rollback();
    EXPECT_FALSE(f.PNewFormat->Visible());
    ASSERT_EQ(f.CDimEticheta->Items()->Count(), n + 1);
    EXPECT_EQ(f.CDimEticheta->Items()->Strings(n), "   60 x 50 mm");
    // A second session sees committed data only, which proves that the format was stored outside
    // the transaction rolled back above. It gets index 6, one past the highest index, 5, although
    // format 5 itself is not offered.
    TQlvSQLConnection *other = NewConnection();
    other->Open();
    EXPECT_EQ(Scalar(other, "SELECT indexlocal || '|' || latime || '|' || inaltime FROM qlvadmin.lbzpl1 "
                            "WHERE listid = -1 AND listver = -1 AND inaltime = 50"),
              "6|60|50");
    EXPECT_EQ(Scalar(other, "SELECT count(*) FROM qlvadmin.lbzpl WHERE listid = 99"), "0") << "the session's work undone";
}

// ---- printing runs ----

// A pseudo-terminal stands in for the serial cable; the setting names its terminal as COM4
struct Serial
{
    platform::testing::SerialDevice device;
    bool Start(const QTemporaryDir &)
    {
        // Ties the port name to the terminal's path. It has to be written before the run that
        // looks the name up.
        WriteDefaultValue(kSectiunePorturiSeriale, "COM4", device.Path(), "Defaults.Ini");
        return true;
    }
    // what the printer received until the line stayed quiet for half a second
    std::string Read()
    {
        std::string got;
        // Each part that arrives starts a new wait of up to 500 ms, and the first empty one ends
        // the loop. A read therefore lasts at least that long after the last byte.
        for (std::string part = device.Received(1, 500); !part.empty(); part = device.Received(1, 500))
            got += part;
        return got;
    }
};

// Adds ten labels, "Eticheta 1;" to "Eticheta 10;", and a designer ready to print them. The layout
// and the list are made first because the designer is built from them.
class ZplRun : public ZplDesigner
{
protected:
    void SetUp() override
    {
        ZplDesigner::SetUp();
        Layout("(12, 3, 1, 3, 0, 2, 0, 1, 'DEN', '', 10, 10, 300, 20, 0, 1)");
        std::vector<Row> rows;
        for (int i = 1; i <= 10; ++i)
            rows.push_back({i, 100 + i, "Eticheta " + QString::number(i) + ";", "", 0, 1});
        l = Lista(rows);
        f = std::make_unique<TEZPL2>(Application, l.get(), tiZPL2);
        // No pause between labels, so the runs take no longer than the sending.
        f->EDelay->SetText("0");
    }
    void TearDown() override
    {
        // The designer goes while the session and the rights it works with still exist.
        f.reset();
        ZplDesigner::TearDown();
    }
    // The labels whose names reached the printer, in order
    static std::vector<int> Printed(const std::string &bytes)
    {
        // The semicolon is part of the pattern, so a name cut off in the middle of its number does
        // not count as printed. Latin-1 turns each byte into one character, whatever the printer
        // data contains.
        std::vector<int> out;
        const QString s = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        static const QRegularExpression re("Eticheta (\\d+);");
        for (auto it = re.globalMatch(s); it.hasNext();)
            out.push_back(it.next().captured(1).toInt());
        return out;
    }
    // The range dialog answered with a range and a port; a click on the range button posted for the run when a
    // question is to answer
    void RunRange(Harness &h, int from, int to, const String &port, String *asked = nullptr, bool yes = false)
    {
        const bool clickDuringRun = asked != nullptr;
        // Runs inside the BPrintAllClick call at the end, once the dialog is open. The range and
        // port are captured by value.
        h.ExpectModal([=, this, &h](TCustomForm &d) {
            auto &s = dynamic_cast<TEEpl2Prn &>(d);
            EXPECT_EQ(s.sPanaLA->Value(), 10);
            EXPECT_EQ(s.sPanaLA->MaxValue(), 10);
            s.SDeLa->SetValue(from);
            // The dialog offers 10 as the highest last label. The limit is raised before the value
            // is set, so that a range such as 3 to 99 can be entered.
            s.sPanaLA->SetMaxValue(std::max(to, 10));
            s.sPanaLA->SetValue(to);
            h.SetText(s.LPT, port);
            h.Click(s.BOk);
            // heard at the start of the run's first label
            if (clickDuringRun)
                PostMessage(f->BPrintAll->Handle(), BM_CLICK, 0, 0);
        });
        // Registered after the range dialog because the stop question opens second.
        if (asked)
            AnswerMessage(h, *asked, yes);
        f->BPrintAllClick(f->BPrintAll);
    }
    std::unique_ptr<TQlvLista> l;
    std::unique_ptr<TEZPL2> f;
};

TEST_F(ZplRun, TheCurrentLabelReachesADeviceFileExactlyAsWritten)
{
    const String device = dir.filePath("lp0");
    // The empty file has to exist beforehand, as a device would. Its path is then typed in as the
    // port.
    QFile(device).open(QIODevice::WriteOnly);
    // The fourth record is the label "Eticheta 4;", the one expected on the device.
    f->LBLTBL->SetRecNo(4);
    Harness h;
    h.ExpectModal([&](TCustomForm &d) {
        auto &s = dynamic_cast<TEEpl2Prn &>(d);
        // The global points at the settings dialog while it is open and is null again after
        // printing.
        EXPECT_EQ(EEpl2Prn, &s);
        EXPECT_EQ(s.Sexemplare->Value(), 1) << "the label's copies";
        h.SetText(s.LPT, device);
        h.Click(s.BOk);
    });
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(EEpl2Prn, nullptr);
    QFile written(ManDrive + "Eticheta.txt"), sent(device);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    const QByteArray bytes = sent.readAll();
    EXPECT_EQ(bytes, written.readAll());
    EXPECT_EQ(Printed(bytes.toStdString()), std::vector<int>{4});
    EXPECT_TRUE(bytes.startsWith("^XA")) << bytes.toStdString();
}

TEST_F(ZplRun, ARangePastTheLastLabelPrintsToTheLastOverTheSerialLine)
{
    Serial line;
    ASSERT_TRUE(line.Start(dir));
    Harness h;
    // The port is registered as "COM4" and typed in lower case, so this also shows that the name
    // is matched regardless of case.
    RunRange(h, 3, 99, "com4");
    EXPECT_EQ(Printed(line.Read()), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(f->InListare);
    EXPECT_EQ(f->BPrintAll->Caption(), "Listez &Toate etichetele");
    EXPECT_EQ(f->ComPort, nullptr);
}

TEST_F(ZplRun, TheStopQuestionStopsOnYesAndGoesOnOnNo)
{
    Serial line;
    ASSERT_TRUE(line.Start(dir));
    Harness h;
    String asked;
    RunRange(h, 2, 5, "COM4", &asked, false);
    EXPECT_EQ(asked, "Doresti sa opresti listarea ?");
    EXPECT_EQ(Printed(line.Read()), (std::vector<int>{2, 3, 4, 5})) << "No lets the run go on";

    // Emptied so that the second check cannot pass on the text left by the first run.
    asked.clear();
    RunRange(h, 6, 9, "COM4", &asked, true);
    EXPECT_EQ(asked, "Doresti sa opresti listarea ?");
    EXPECT_EQ(Printed(line.Read()), std::vector<int>{6}) << "Yes stops after the label being sent";
    EXPECT_FALSE(f->InListare);
}

TEST_F(ZplRun, AMissingFirstLabelIsReportedAndNothingIsSent)
{
    const String device = dir.filePath("lp0");
    QFile(device).open(QIODevice::WriteOnly);
    Harness h;
    String shown;
    // ListeazaInterval is called directly, without the button handler and its dialog, so the flag
    // of a running print is raised and lowered here by hand.
    f->InListare = true;
    AnswerMessage(h, shown);
    f->ListeazaInterval(11, 20, device);
    f->InListare = false;
    EXPECT_EQ(shown, "Nu exista eticheta cu numarul de ordine 11");
    EXPECT_EQ(QFile(device).size(), 0);
}

TEST_F(ZplRun, AFailedDeliveryStopsTheRunAndCleansUp)
{
    Harness h;
    // a serial port whose device is missing, then a device that goes away: the run reports and stops
    WriteDefaultValue(kSectiunePorturiSeriale, "COM7", dir.filePath("no-such-tty"), "Defaults.Ini");
    for (const String &port : {String("COM7"), dir.filePath("lipsa/lp0"), String("LPT1 & echo x")})
    {
        h.ExpectModal([&](TCustomForm &d) {
            auto &s = dynamic_cast<TEEpl2Prn &>(d);
            h.SetText(s.LPT, port);
            h.Click(s.BOk);
        });
        // The error leaves the click handler, yet the running flag, the button's caption and the
        // port must be back to their idle state, or the next pass of the loop could not start a
        // run.
        EXPECT_THROW(f->BPrintAllClick(f->BPrintAll), platform::ERawPrintError) << port.toStdString();
        EXPECT_FALSE(f->InListare);
        EXPECT_EQ(f->BPrintAll->Caption(), "Listez &Toate etichetele");
        EXPECT_EQ(f->ComPort, nullptr);
    }
}

TEST_F(ZplDesigner, EmptyEplLabelsSendNothing)
{
    // No layout is stored for the list, so both labels come out without elements.
    auto l = Lista({{1, 101, "A", "", 0, 1}, {2, 102, "B", "", 0, 1}});
    TEZPL2 f(Application, l.get(), tiEPL2);
    f.EDelay->SetText("0");
    const String device = dir.filePath("lp0");
    QFile(device).open(QIODevice::WriteOnly);
    Harness h;
    String first, second;
    h.ExpectModal([&](TCustomForm &d) {
        auto &s = dynamic_cast<TEEpl2Prn &>(d);
        EXPECT_TRUE(s.PTipGap->Visible());
        h.SetText(s.LPT, device);
        h.Click(s.BOk);
    });
    // One message per label: an empty label is reported and skipped, and the run goes on to the
    // next.
    AnswerMessage(h, first);
    AnswerMessage(h, second);
    f.BPrintAllClick(f.BPrintAll);
    EXPECT_TRUE(first.startsWith("Eticheta nu contine nici un element")) << first.toStdString();
    EXPECT_EQ(second, first);
    EXPECT_EQ(QFile(device).size(), 0);

    String shown;
    AnswerMessage(h, shown);
    f.BPrintClick(f.BPrint);
    EXPECT_TRUE(shown.startsWith("Eticheta nu contine nici un element")) << "asked before the settings dialog";
}

TEST_F(ZplRun, ADelayThatIsNoNumberWaitsOneSecondPerLabel)
{
    const String device = dir.filePath("lp0");
    QFile(device).open(QIODevice::WriteOnly);
    f->EDelay->SetText("abc");
    Harness h;
    QElapsedTimer t;
    t.start();
    RunRange(h, 1, 2, device);
    // Two labels at one second each give at least 2000 ms, so the wait also follows the last
    // label. There is no upper bound, as a slow machine may take longer.
    EXPECT_GE(t.elapsed(), 2000);
}

} // namespace
