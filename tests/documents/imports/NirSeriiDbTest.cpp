// The serial and lot window of receipts headless over small serial and stock-line tables on the sandbox: the rests
// a line may still take, the quantity check of closing, the unit and date rules of a serial line, serials composed
// from masks, increments and EAN codes, the per-package split, the main unit's kind, and the window's look.
#include "documents/imports/CNirSerii.h"

#include "tests/documents/stockpicking/StocFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/QlvMessage.h"
#include "nomenclatures/MascaSerie.h"
#include "framework/controls/QlvListDlg.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace
{
using platform::testing::Harness;

// The tests work on two in-memory tables, ser with the serial lines and stoc with the stock lines,
// joined by CodNirStoc, and on doc, a header of one row. The window edits ser directly, so a test
// fills ser with Linie, opens a window with Fereastra, calls its handlers and reads ser back. A
// question the window asks must be announced with Mesaj before the call that raises it.
class NirSeriiTest : public StocFixture
{
protected:
    void SetUp() override
    {
        // The base is set up before anything here and torn down only after the window is gone, so
        // the window lives entirely inside it.
        StocFixture::SetUp();
        // the window keeps its barcode defaults in a file beside the program: each test its own folder
        platform::SetProgramFolder(programDir.path() + "/");
        // The switches start at 0, so a test sees only the rules it turns on itself, as the
        // production date test does with DataProd.
        for (const char *c : {"DataProd", "PropagaAll", "ValIniSerieUnica", "SemnifSerie"})
            Constanta(c, "0");
        Constanta("MascaSerieAutomataMP", "");
        // Columns follow the serial line: quantities in three units with their rests, dates,
        // package data and the serial. The tests here reach them by name, so a new column can be
        // added without touching them.
        TFieldDefs &d = ser.FieldDefs();
        d.Add("CodNirSer", ftLargeint);
        d.Add("CodNirStoc", ftLargeint);
        d.Add("CodSerie", ftLargeint);
        d.Add("CantNir", ftFloat);
        d.Add("Rest", ftFloat);
        d.Add("Obs", ftString, 200);
        d.Add("CantUM1", ftFloat);
        d.Add("RestUM1", ftFloat);
        d.Add("CantUM2", ftFloat);
        d.Add("RestUM2", ftFloat);
        d.Add("CodCertif", ftLargeint);
        d.Add("DataProd", ftDateTime);
        d.Add("Stare", ftInteger);
        d.Add("TG", ftDateTime);
        d.Add("Divizor", ftFloat);
        d.Add("Bucati", ftFloat);
        d.Add("DataProd1", ftDateTime);
        // TG1 follows TG: the expiry date test checks that it takes the date written there and
        // empties together with it.
        d.Add("TG1", ftDateTime);
        d.Add("Serie", ftString, 50);
        d.Add("Paritate", ftFloat);
        d.Add("NrCertif", ftString, 50);
        ser.CreateDataSet();
        // Only the tests that open a window over a TQlvDBDataSource fill this table, namely the
        // pictures and the propagation. The others describe their single stock line in info.
        TFieldDefs &s = stoc.FieldDefs();
        s.Add("CodNirStoc", ftLargeint);
        s.Add("CodObiect", ftLargeint);
        s.Add("TipSerie", ftInteger);
        s.Add("CantNir", ftFloat);
        s.Add("CantUM1", ftFloat);
        s.Add("CantUM2", ftFloat);
        s.Add("UMSec", ftLargeint);
        s.Add("DenObiect", ftString, 100);
        s.Add("DenUM", ftString, 30);
        s.Add("MGParinte", ftInteger);
        stoc.CreateDataSet();
        // The header has a single field, so it is written by position below. The production date
        // test hands it to the window as MasterDoc.
        doc.FieldDefs().Add("TipDoc", ftInteger);
        doc.CreateDataSet();
        doc.Append();
        doc.Fields(0)->SetAsInteger(1);
        doc.Post();
    }
    void TearDown() override
    {
        // The window keeps pointers to info and ser and works on the base's connection, so it has
        // to go before the base is torn down.
        e.reset();
        StocFixture::TearDown();
        // The folder setting outlives the fixture, while programDir is deleted with it; left as it
        // is, later code would look for a folder that is gone.
        platform::SetProgramFolder(String());
    }

    // A window without a stock-line source over the serial lines of stock line 501.
    TENirSerii &Fereastra(int Tip, double Cant, double Um1 = 0, double Um2 = 0)
    {
        // Everything in info is wiped here, so a value a test wants in it, such as CoefUM, has to
        // be set after this call. The window was given the address of info and sees such late
        // changes.
        info = TInfoNirStoc();
        info.CodObiect = 1;
        info.CodNIRStoc = 501;
        info.TipSerie = Tip;
        info.CantNir = Cant;
        info.CantUM1 = Um1;
        info.CantUM2 = Um2;
        info.UMSec = 1;
        info.DenObiect = "Motor";
        // Two steps on purpose: a lone reset with new would build the new window while the old one
        // is still attached to ser, and both would react to the same table.
        e.reset();
        e.reset(new TENirSerii(nullptr, nullptr, &info, &ser, false));
        e->DenObiect = "Motor";
        // With no stock-line source the totals are set by hand. These are the numbers the closing
        // check compares with the sums of the serial lines.
        e->TotalUM = Cant;
        e->TotalUM1 = Um1;
        e->TotalUM2 = Um2;
        return *e;
    }
    // Appends one posted serial line and leaves the cursor on it. Zero quantities in the first and
    // second unit are not written at all, so those fields stay null unless a rule of an open
    // window fills them.
    void Linie(const String &Serie, double Cant, double Um1 = 0, double Um2 = 0, int64_t Stoc = 501)
    {
        ser.Append();
        ser.FieldByName("CodNirStoc")->SetAsLargeInt(Stoc);
        ser.FieldByName("CantNir")->SetAsFloat(Cant);
        if (Um1 != 0)
            ser.FieldByName("CantUM1")->SetAsFloat(Um1);
        if (Um2 != 0)
            ser.FieldByName("CantUM2")->SetAsFloat(Um2);
        // The serial is written after the quantities because, with a window open, writing it runs
        // the window's rule that fills in a rest. By then the quantities are already in place.
        ser.FieldByName("Serie")->SetAsString(Serie);
        ser.Post();
    }
    // Reads the serials in table order. It sees only the rows the current filter lets through and
    // leaves the cursor past the last line, so callers move it again before they read a field.
    std::vector<String> Serii()
    {
        std::vector<String> r;
        for (ser.First(); !ser.Eof(); ser.Next())
            r.push_back(ser.FieldByName("Serie")->AsString());
        return r;
    }
    // Registers the answer to the next modal window and stores its text in mesaje. It must run
    // before the action, because the action blocks inside the modal window until the callback sets
    // a result.
    void Mesaj(TModalResult r = mrOk)
    {
        h.ExpectModal(
            [this, r](TCustomForm &q)
            {
                // The cast is to a reference, so a modal window of another kind raises
                // std::bad_cast and is not taken for a message.
                mesaje.push_back(dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption());
                q.SetModalResult(r);
            });
    }

    Harness h;
    TMemTable ser, stoc, doc;
    TInfoNirStoc info;
    // Declared after the tables and info it points at, so it is destroyed before them even when
    // TearDown does not get as far as its reset.
    std::unique_ptr<TENirSerii> e;
    QTemporaryDir programDir;
    std::vector<String> mesaje;
};

TEST_F(NirSeriiTest, RestsOfPerPieceAndLotLines)
{
    struct Caz
    {
        const char *Nume;
        int Tip;
        double Cant, Um2;
        std::vector<double> Linii;
        int Pozitie; // 1-based serial line under the cursor before Down
        int LiniiDupa;
        double CantNoua, Um2Noua;
    } cazuri[] = {
        {"per piece full", 1, 3, 6, {1, 1, 1}, 3, 3, 0, 0},
        {"per piece one missing", 1, 3, 6, {1, 1}, 2, 3, 1, 2},
        {"lot described", 2, 10, 0, {4, 6}, 2, 2, 0, 0},
        {"lot with a rest", 2, 10, 0, {4, 5}, 2, 3, 1, 0},
        {"lot, Down on the first line only moves", 2, 10, 0, {4, 5}, 1, 2, 0, 0},
        {"empty lot", 2, 10, 0, {}, 0, 1, 10, 0},
    };
    for (const Caz &c : cazuri)
    {
        ser.EmptyDataSet();
        for (double l : c.Linii)
            Linie("S", l);
        TENirSerii &f = Fereastra(c.Tip, c.Cant, 0, c.Um2);
        // Position 0 marks the empty table, where there is no line to go to.
        if (c.Pozitie > 0)
            ser.SetRecNo(c.Pozitie);
        uint16_t k = VK_DOWN;
        f.LNirSerKeyDown(k);
        // The new line can still be in insert state. Posting it makes it count in RecordCount and
        // lets Last reach it.
        if (ser.State() == dsInsert)
            ser.Post();
        EXPECT_EQ(ser.RecordCount(), c.LiniiDupa) << c.Nume;
        if (c.LiniiDupa > int(c.Linii.size()))
        {
            ser.Last();
            EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), c.CantNoua) << c.Nume;
            EXPECT_DOUBLE_EQ(ser.FieldByName("CantUM2")->AsFloat(), c.Um2Noua) << c.Nume;
        }
        else if (c.Pozitie == 1)
        {
            EXPECT_EQ(ser.RecNo(), 2) << c.Nume;
        }
    }
}

// A serial typed on a line without quantity brings the quantity along. A lot takes the whole rest,
// 10 of 10, while a per-piece article takes 1 although 3 are open, since one serial stands for one
// piece.
TEST_F(NirSeriiTest, TypingASerialFillsTheRest)
{
    for (auto [tip, cant, asteptat] : {std::tuple{2, 10.0, 10.0}, {1, 3.0, 1.0}})
    {
        ser.EmptyDataSet();
        TENirSerii &f = Fereastra(tip, cant);
        (void)f;
        ser.Append();
        ser.FieldByName("CodNirStoc")->SetAsLargeInt(501);
        ser.FieldByName("Serie")->SetAsString("L1");
        // Writing the serial may already have posted the line, so it is posted here only if it is
        // still being edited.
        if (ser.State() != dsBrowse)
            ser.Post();
        ser.First();
        EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), asteptat) << tip;
        EXPECT_EQ(ser.FieldByName("CodSerie")->AsLargeInt(), -1) << "a typed serial is not the nomenclature's";
    }
}

// The check on closing compares the sums of the serial lines with the totals and allows for
// rounding: a difference of 0.000001 passes, one of 0.00002 is reported. A missing first-unit
// total silently takes the sum, 2 + 3 = 5. When both exist and differ, the user decides: Yes
// replaces 4 with 5, No keeps 4.
TEST_F(NirSeriiTest, ClosingCheckReportsAndCorrectsTotals)
{
    struct Caz
    {
        const char *Nume;
        double Q, Q1;
        std::vector<std::pair<double, double>> Linii; // CantNir, CantUM1
        int Raspuns;                                  // -1 no message
        double Q1Dupa;
        const char *Inceput; // a part of the message
    } cazuri[] = {
        {"short by 0.00002", 10, 0, {{9.99998, 0}}, mrOk, 0, "Total UM NIR: 10"},
        {"a millionth passes", 10, 0, {{9.999999, 0}}, -1, 0, nullptr},
        {"empty first unit takes the sum", 10, 0, {{4, 2}, {6, 3}}, -1, 5, nullptr},
        {"first unit kept on No", 10, 4, {{10, 5}}, mrNo, 4, "Total UMSpec NIR: 4"},
        {"first unit written on Yes", 10, 4, {{10, 5}}, mrYes, 5, "Actualizez NIR ?"},
    };
    for (const Caz &c : cazuri)
    {
        ser.EmptyDataSet();
        for (auto [q, q1] : c.Linii)
            Linie("S", q, q1);
        // The second-unit total is 7 in each case although the lines carry no second unit, so the
        // last assertion can tell that a No leaves it alone.
        TENirSerii &f = Fereastra(2, c.Q, c.Q1, 7);
        mesaje.clear();
        // An answer is registered only for the cases that should ask. The pending count below then
        // proves that the question really came.
        if (c.Raspuns >= 0)
            Mesaj(TModalResult(c.Raspuns));
        EXPECT_TRUE(f.CloseQuery()) << c.Nume << ": the check never keeps the window open";
        EXPECT_EQ(h.PendingExpectations(), 0) << c.Nume;
        if (c.Inceput)
        {
            ASSERT_EQ(mesaje.size(), 1u) << c.Nume;
            // Pos counts from 1 and gives 0 when nothing is found, so 1 means that the message
            // begins with this text, and above 0 that it contains the other parts.
            EXPECT_EQ(Pos("Neconcordanta intre cantitate de pe Nir si descrierea pe serii", mesaje[0]), 1) << c.Nume;
            EXPECT_GT(Pos("(Motor)", mesaje[0]), 0) << c.Nume;
            EXPECT_GT(Pos(String(c.Inceput), mesaje[0]), 0) << c.Nume << ": " << mesaje[0].toStdString();
        }
        EXPECT_DOUBLE_EQ(f.TotalUM1, c.Q1Dupa) << c.Nume;
        if (c.Raspuns == mrNo)
        {
            EXPECT_DOUBLE_EQ(f.TotalUM2, 7) << "No leaves the second unit too";
        }
    }
    // without a check
    ser.EmptyDataSet();
    // Only 3 of 10 are described, which the check would report. FaraValidareCant skips it, so the
    // window closes without a question.
    Linie("S", 3);
    TENirSerii &f = Fereastra(2, 10);
    f.FaraValidareCant = true;
    EXPECT_TRUE(f.CloseQuery());
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The button fills the whole quantity of a per-piece line, here 5 pieces, with consecutive
// serials. With a root the numbers are appended to it, A1 to A5. With a first serial that serial
// comes first and its leading zeros are kept as written, not padded to a width: 0099 is followed
// by 00100. Each wrong input gives one message and no line at all.
TEST_F(NirSeriiTest, IncrementsFromAFirstSerialOrARoot)
{
    struct Caz
    {
        const char *Nume;
        int Mod; // 0 first serial, 1 root
        const char *Prima, *Increment;
        // Empty for the wrong inputs: the check must come before the first line is appended, so
        // ser stays empty.
        std::vector<String> Serii;
        const char *Eroare;
    } cazuri[] = {
        {"root", 1, "A", "1", {"A1", "A2", "A3", "A4", "A5"}, nullptr},
        {"first serial keeps its zeros", 0, "0099", "1", {"0099", "00100", "00101", "00102", "00103"}, nullptr},
        {"no increment", 0, "1", "", {}, "Introdu un increment !"},
        {"increment not numeric", 0, "1", "x", {}, "Introdu un increment numeric !"},
        {"first serial not numeric", 0, "A1", "1", {},
         "Pentru a putea incrementa, prima serie din grup trebuie sa fie numerica !"},
    };
    for (const Caz &c : cazuri)
    {
        ser.EmptyDataSet();
        TENirSerii &f = Fereastra(1, 5);
        // The mode decides whether EPrima is read as a root or as the first serial, which is why A
        // is accepted in one and A1 refused in the other.
        f.RG1->SetItemIndex(c.Mod);
        f.EPrima->SetText(c.Prima);
        f.EIncrement->SetText(c.Increment);
        mesaje.clear();
        if (c.Eroare)
            Mesaj();
        f.BtnG2Click();
        EXPECT_EQ(Serii(), c.Serii) << c.Nume;
        if (c.Eroare)
        {
            ASSERT_EQ(mesaje.size(), 1u) << c.Nume;
            EXPECT_EQ(mesaje[0], c.Eroare) << c.Nume;
        }
    }
    // The serial is the largest signed 64-bit integer, so adding 1 must raise an exception and not
    // wrap round to a negative number.
    EXPECT_THROW(UrmatoareaSerie("9223372036854775807", true, true, "", 1), EIntOverflow);
}

// A mask is a list of parts joined by plus signs. The receipt date, 15 March 2024, gives LL as 03
// and ZZ as 15, and a part that is plain text, such as the dash, is copied. INC continues the
// numbers already used: after 03007 and 03012 comes 013, not 003 for a third line.
TEST_F(NirSeriiTest, MaskCompositionFromTheReceiptAndTheDocument)
{
    ser.EmptyDataSet();
    Linie("03007", 1);
    Linie("03012", 1);
    TMemTable nir;
    // The receipt is passed as an argument, so the date comes from this small table and not from
    // the window's own data.
    nir.FieldDefs().Add("CodNir", ftLargeint);
    nir.FieldDefs().Add("DataNir", ftDateTime);
    nir.CreateDataSet();
    nir.Append();
    nir.Fields(0)->SetAsLargeInt(1);
    nir.Fields(1)->SetAsDateTime(EncodeDate(2024, 3, 15));
    nir.Post();
    TENirSerii &f = Fereastra(2, 10);
    EXPECT_EQ(f.CompuneSerie(nullptr, &nir, nullptr, 2, "LL(2,0)+INC(3,0)"), "03013");
    EXPECT_EQ(f.CompuneSerie(nullptr, &nir, nullptr, 2, "LL(2,0)+-+ZZ(2,0)"), "03-15");
    // The cursor is put on 03012, whose Divizor was never filled, so the UM part finds no package
    // size. The result is an empty text and a beep, not a serial with a hole in it.
    ser.Last();
    // The beeps are compared with the count taken just before the call, so earlier ones do not
    // matter.
    const int bipuri = platform::BeepCount();
    EXPECT_EQ(f.CompuneSerie(nullptr, &nir, nullptr, 2, "LL(2,0)+UM(3,0)"), "") << "Divizor 0 empties the serial";
    EXPECT_EQ(platform::BeepCount(), bipuri + 1);
}

// A generated code is the prefix, a running number and a check digit, 13 digits in all. For prefix
// 5941234 and number 00001 the weighted sum is 15 + 3 x 14 = 57, so the digit is 3 and the code
// 5941234000013.
TEST_F(NirSeriiTest, EanCodesCarryTheCheckDigitAndSkipUsedOnes)
{
    {
        TENirSerii &f = Fereastra(2, 10);
        // One letter in the prefix is enough to refuse it, and ser must stay empty.
        f.EPrefixCodBare->SetText("59A");
        Mesaj();
        f.GenerareEAN();
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0], "Prefixul introdus trebuie sa fie numeric !");
        EXPECT_TRUE(ser.IsEmpty());
    }
    struct Caz
    {
        // Inainte is the number of lines before the call, Pozitie the line under the cursor with 0
        // for none, and Dupa the number of lines expected afterwards. Per piece, 3 pieces with one
        // line get two more. A lot with two lines gets none.
        const char *Nume;
        int Tip;
        double Cant;
        int Inainte, Pozitie, Dupa;
    } cazuri[] = {
        {"lot without serials", 2, 10, 0, 0, 1},
        {"per piece 3 with one line", 1, 3, 1, 1, 3},
        {"lot, cursor not on the last line", 2, 10, 2, 1, 2},
    };
    for (const Caz &c : cazuri)
    {
        ser.EmptyDataSet();
        // The existing lines already carry the first code the generator would reach, so the
        // per-piece case can pass only if that code is skipped.
        for (int i = 0; i < c.Inainte; ++i)
            Linie("5941234000013", 1);
        TENirSerii &f = Fereastra(c.Tip, c.Cant);
        f.EPrefixCodBare->SetText("5941234");
        if (c.Pozitie > 0)
            ser.SetRecNo(c.Pozitie);
        f.GenerareEAN();
        EXPECT_EQ(ser.RecordCount(), c.Dupa) << c.Nume;
        for (const String &s : Serii())
        {
            EXPECT_EQ(Length(s), 13) << c.Nume;
        }
        if (c.Tip == 2 && c.Inainte == 0)
        {
            ser.First();
            EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), 10) << "the whole quantity";
            EXPECT_EQ(ser.FieldByName("Serie")->AsString(), "5941234000013")
                << "the first free code after the prefix, with its GS1 check digit";
        }
        if (c.Tip == 1)
        {
            const std::vector<String> s = Serii();
            // A set drops duplicates, so equal sizes mean that the codes differ from one another
            // and from the one that was there before.
            EXPECT_EQ(std::set<String>(s.begin(), s.end()).size(), s.size()) << "a used code is skipped";
        }
    }
}

// A line of 3 packages of 12 becomes three lines of one package each. The line that was split
// keeps its code, and the added ones keep the package size but get codes of their own.
TEST_F(NirSeriiTest, PackageSplitAppendsLinesWithNewCodes)
{
    ser.EmptyDataSet();
    info.CoefUM = 0;
    TENirSerii &f = Fereastra(2, 36);
    // The line is added after the window opened, so the window's rules already apply to the
    // package fields written next.
    Linie("5941234000017", 36);
    ser.Edit();
    ser.FieldByName("Bucati")->SetAsFloat(3);
    ser.FieldByName("Divizor")->SetAsFloat(12);
    ser.Post();
    // The new lines need new codes, and those are built from this prefix, so it has to be filled
    // in before the split.
    f.EPrefixCodBare->SetText("5941234");
    f.LNirSerBUCATI_Click();
    ASSERT_EQ(ser.RecordCount(), 3);
    ser.First();
    EXPECT_DOUBLE_EQ(ser.FieldByName("Bucati")->AsFloat(), 1);
    EXPECT_EQ(ser.FieldByName("Serie")->AsString(), "5941234000017");
    // The loop starts with Next because the first line has just been checked and is the one that
    // keeps its code.
    for (ser.Next(); !ser.Eof(); ser.Next())
    {
        EXPECT_DOUBLE_EQ(ser.FieldByName("Divizor")->AsFloat(), 12);
        EXPECT_NE(ser.FieldByName("Serie")->AsString(), "5941234000017");
        // As with a typed serial, -1 says that the code does not come from the nomenclature.
        EXPECT_EQ(ser.FieldByName("CodSerie")->AsLargeInt(), -1);
    }
}

// The quantity follows the packages as Bucati x Divizor / CoefUM, here 3 x 4 / 2 = 6. With CoefUM
// 0 there is nothing to divide by, so changing Bucati to 5 leaves 6 in place.
TEST_F(NirSeriiTest, PackagesGiveTheQuantityAndSerialsTheProductionDate)
{
    TENirSerii &f = Fereastra(2, 10);
    // Set after the window was opened, because Fereastra starts from an empty info.
    info.CoefUM = 2;
    Linie("X", 1);
    ser.Edit();
    ser.FieldByName("Bucati")->SetAsFloat(3);
    ser.FieldByName("Divizor")->SetAsFloat(4);
    ser.Post();
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), 6);
    info.CoefUM = 0;
    ser.Edit();
    ser.FieldByName("Bucati")->SetAsFloat(5);
    ser.Post();
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), 6) << "CoefUM 0 leaves the quantity";

    Constanta("DataProd", "1");
    f.MasterDoc = &doc;
    doc.Edit();
    ser.Edit();
    // A certificate is put on the line first, so that the typed serial has something to clear.
    ser.FieldByName("CodCertif")->SetAsLargeInt(4);
    ser.FieldByName("Serie")->SetAsString("2024032A");
    if (ser.State() != dsBrowse)
        ser.Post();
    // The serial starts with the year and the day of the year: 2024 and 032 give the 32nd day,
    // which is 1 February.
    EXPECT_EQ(ser.FieldByName("DataProd")->AsDateTime(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(ser.FieldByName("CodCertif")->AsLargeInt(), 0) << "a typed serial clears the certificate";
    ser.Edit();
    // A serial with a year and no day gives no date. The date of the previous serial has to be
    // cleared, not left behind.
    ser.FieldByName("Serie")->SetAsString("2024");
    if (ser.State() != dsBrowse)
        ser.Post();
    EXPECT_TRUE(ser.FieldByName("DataProd")->IsNull());
    doc.Cancel();
}

// The kind of the main unit is found from UMSec through num1 to num. Unit 97021 belongs to a unit
// of kind 2 with coefficient 1000 and is shown as a cubic unit. A kind that is not known gives two
// question marks and the coefficient 0 of its row. A unit that is not in the tables gives
// coefficient 1 and no name.
TEST_F(NirSeriiTest, MainUnitKindNamesTheDivisorColumn)
{
    Exec("INSERT INTO num (codum, den_um, tipum, coef) VALUES (9702, 'volum', 2, 1000), (9709, 'altele', 9, 0)");
    Exec("INSERT INTO num1 (codum1, codum, den_um1) VALUES (97021, 9702, 'cm3'), (97091, 9709, 'x')");
    struct Caz
    {
        int64_t UM;
        double Coef;
        String Den;
    } cazuri[] = {{97021, 1000, QString::fromUtf8("cm\u00b3")}, {97091, 0, "??"}, {99999, 1, ""}};
    for (const Caz &c : cazuri)
    {
        TInfoNirStoc i;
        i.UMSec = c.UM;
        GetCoefUMPrinc(i);
        EXPECT_DOUBLE_EQ(i.CoefUM, c.Coef) << c.UM;
        EXPECT_EQ(i.DenCoefUM, c.Den) << c.UM;
    }
    TENirSerii &f = Fereastra(2, 10);
    (void)f;
    // The window is built again after the change, and its package column must still have a title,
    // a single question mark.
    info.DenCoefUM = "";
    e.reset();
    e.reset(new TENirSerii(nullptr, nullptr, &info, &ser, false));
    EXPECT_EQ(e->LNirSer->GetColumnByFieldName("Divizor")->Title()->Caption(), "?");
}

// Two stock lines are prepared, a lot with serials L1 and L2 and a line without serial type. The
// editable window is shown over the source, then a read-only one over info alone, and each is
// compared with its stored picture.
TEST_F(NirSeriiTest, PicturesOfTheWindow)
{
    stoc.Append();
    stoc.FieldByName("CodNirStoc")->SetAsLargeInt(501);
    stoc.FieldByName("CodObiect")->SetAsLargeInt(1);
    stoc.FieldByName("TipSerie")->SetAsInteger(2);
    stoc.FieldByName("CantNir")->SetAsFloat(10);
    stoc.FieldByName("UMSec")->SetAsLargeInt(1);
    stoc.FieldByName("DenObiect")->SetAsString("Motor");
    stoc.FieldByName("DenUM")->SetAsString("buc");
    stoc.Post();
    stoc.Append();
    stoc.FieldByName("CodNirStoc")->SetAsLargeInt(502);
    stoc.FieldByName("CodObiect")->SetAsLargeInt(1);
    stoc.FieldByName("TipSerie")->SetAsInteger(0);
    stoc.FieldByName("CantNir")->SetAsFloat(2);
    stoc.FieldByName("DenObiect")->SetAsString("Surub");
    stoc.Post();
    Linie("L1", 4);
    Linie("L2", 6);
    // This serial belongs to the other stock line. It must not show in the window, which is why
    // two lines are counted below and not three.
    Linie("Z9", 1, 0, 0, 502);
    TQlvDBDataSource ds(nullptr);
    ds.SetDataSet(&stoc);
    {
        // The defaults are written before the window opens, and the inner block closes the file so
        // that its content is on disk by then. The prefix in it appears in the picture area for
        // codes, so the pictures depend on it.
        QFile ini(programDir.path() + "/Defaults.Ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[GENERARE_SERII]\nAFECTARE_EAN=0\nPREFIXCODBARE=5941234\n");
    }
    // Left blank because with a source the window fills it from the current stock line.
    info = TInfoNirStoc();
    {
        // The window lives in its own block, so it is gone before the read-only one is opened on
        // the same table.
        TENirSerii f(nullptr, &ds, &info, &ser, false);
        EXPECT_EQ(f.Caption(), "Receptie articole pe serii");
        EXPECT_EQ(f.LProdus->Caption(), "Serii pentru:Motor");
        EXPECT_EQ(ser.RecordCount(), 2) << "only the serials of the current stock line";
        EXPECT_FALSE(f.BPrint->Enabled());
        EXPECT_TRUE(f.PSerii->Visible());
        EXPECT_FALSE(f.PFaraSerie->Visible());
        f.Show();
        EXPECT_TRUE(f.PSerii->Visible());
        EXPECT_TRUE(f.PanelGrid->Visible());
        // The pending paint and layout messages have to run first, or the picture would be taken
        // of a half-drawn window.
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/NirSeriiEditabil.png", &why))
            << why.toStdString();
        // Moving the stock source is enough to switch panels; the window is neither reopened nor
        // told.
        stoc.Next();
        EXPECT_TRUE(f.PFaraSerie->Visible()) << "an article without serial type shows the no-serial panel";
        EXPECT_EQ(f.PFaraSerie->Caption(), "...Articol fara serie...");
        f.Hide();
    }
    // The first window had narrowed ser to one stock line, so the filter is switched off before
    // the next window is opened.
    ser.SetFiltered(false);
    info.TipSerie = 2;
    info.DenObiect = "10 buc Motor";
    // The last argument opens the window for reading only: printing and labels are on, deleting
    // and the barcode panel are off.
    TENirSerii &r = *new TENirSerii(nullptr, nullptr, &info, &ser, true);
    e.reset(&r);
    EXPECT_TRUE(r.BPrint->Enabled());
    EXPECT_TRUE(r.BEtichete->Enabled());
    EXPECT_FALSE(r.BDelete->Enabled());
    EXPECT_FALSE(r.PGenBare->Enabled());
    r.Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&r), String(TESTS_FIXTURES) + "/NirSeriiCitire.png", &why)) << why.toStdString();
    r.Hide();
}
// A per-piece serial names a single piece, so it may stand on one line only. The cursor is on S2,
// and choosing S1, which is on the other line, is refused with a message and leaves the line
// unchanged. S3 is free and is taken.
TEST_F(NirSeriiTest, LookupRefusesAPerPieceSerialChosenTwice)
{
    TENirSerii &f = Fereastra(1, 3);
    Linie("S1", 1);
    Linie("S2", 1);
    Mesaj();
    EXPECT_FALSE(f.AlegeSerie(7, "S1"));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Ai mai selectat aceasta serie !");
    EXPECT_EQ(ser.FieldByName("Serie")->AsString(), "S2") << "the line keeps its serial";
    EXPECT_TRUE(f.AlegeSerie(7, "S3"));
    EXPECT_EQ(ser.FieldByName("Serie")->AsString(), "S3");
    EXPECT_EQ(ser.FieldByName("CodSerie")->AsLargeInt(), -1) << "setting the text makes it a document serial";

    // the line's object is made current on the server before the search opens; a closed search changes nothing
    QlvSearchFormsInstall();
    info.CodObiect = 1;
    String curent;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            EXPECT_NE(dynamic_cast<TQlvSForm *>(&m), nullptr) << m.ClassName().toStdString();
            // Read while the search window is open, since the setting has to be in place by then.
            // The second argument of current_setting gives null and no error when the setting does
            // not exist.
            curent = Scalar(conn, "SELECT current_setting('PKG_SERII.OBIECTCURENT', true)");
            m.SetModalResult(mrCancel);
        });
    f.SerieEditButtonClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(curent, "1");
    EXPECT_EQ(ser.FieldByName("Serie")->AsString(), "S3");
}

TEST_F(NirSeriiTest, ExpiryDateReachesTheInvoiceLineOfTheOwner)
{
    struct Caz
    {
        const char *Owner;
        bool Ajunge;
    } cazuri[] = {{"IntrariDB", true}, {"DVIDB", true}, {"AltDB", false}};
    for (const Caz &c : cazuri)
    {
        // The module is only a named component that owns the three tables. It frees them when it
        // goes, so they are not deleted here.
        TComponent modul(nullptr);
        modul.SetName(c.Owner);
        auto tabel = [&modul](const char *Nume, std::initializer_list<const char *> Coloane)
        {
            auto *t = new TMemTable(&modul);
            t->SetName(Nume);
            for (const char *col : Coloane)
                t->FieldDefs().Add(col, String(col) == "TG" ? ftDateTime : ftLargeint);
            t->CreateDataSet();
            return t;
        };
        TMemTable *ns = tabel("NirStoc", {"CodNirStoc", "CodIntr1", "CodDVI1"});
        TMemTable *i1 = tabel("Intrari1", {"CodIntr1", "TG"});
        TMemTable *k = tabel("KStoc", {"CodDVI1", "CodIntr1"});
        ns->AppendRecord({Variant(int64_t(501)), Variant(int64_t(String(c.Owner) == "DVIDB" ? 0 : 71)),
                          Variant(int64_t(81))});
        // The invoice line starts with a null date, so a date found there later can only have come
        // from the serial line.
        i1->AppendRecord({Variant(int64_t(71)), Variant()});
        k->AppendRecord({Variant(int64_t(81)), Variant(int64_t(71))});
        ser.EmptyDataSet();
        TENirSerii &f = Fereastra(2, 10);
        f.KStoc = k;
        Linie("L", 10);
        ser.Edit();
        ser.FieldByName("TG")->SetAsDateTime(EncodeDate(2025, 6, 30));
        ser.Post();
        EXPECT_EQ(ser.FieldByName("TG1")->AsDateTime(), EncodeDate(2025, 6, 30)) << c.Owner;
        i1->First();
        EXPECT_EQ(i1->FieldByName("TG")->IsNull(), !c.Ajunge) << c.Owner;
        ser.Edit();
        // Clearing is not passed on in the same way: TG1 empties, but the invoice line keeps the
        // date it received.
        ser.FieldByName("TG")->Clear();
        ser.Post();
        EXPECT_TRUE(ser.FieldByName("TG1")->IsNull()) << c.Owner;
        if (c.Ajunge)
        {
            EXPECT_EQ(i1->FieldByName("TG")->AsDateTime(), EncodeDate(2025, 6, 30)) << "an empty date leaves it";
        }
        // The window holds a pointer to KStoc, which modul deletes at the end of this turn, so the
        // window has to go first.
        e.reset();
    }
}

// Generating a code also reserves it on the server. A second connection gets 0 for the code just
// taken and 1 for the next one, 5941234000020, so two users cannot receive the same code.
TEST_F(NirSeriiTest, TwoSessionsNeverGetTheSameCode)
{
    TENirSerii &f = Fereastra(2, 10);
    f.EPrefixCodBare->SetText("5941234");
    f.GenerareEAN();
    ASSERT_EQ(ser.RecordCount(), 1);
    const String primul = ser.FieldByName("Serie")->AsString();
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // If the reservation ever made the other session wait, the statement would fail after five
    // seconds and the test would not hang.
    alta->ExecSQL("SET statement_timeout = '5s'");
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(alta);
    q->SetSQLText("SELECT quelvar_result FROM pkg_generare_coduri_can_lock_serie(0, '" + primul + "', 2)");
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 0) << "the code is reserved by the first session";
    q->Close();
    q->SetSQLText("SELECT quelvar_result FROM pkg_generare_coduri_can_lock_serie(0, '5941234000020', 2)");
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
    // The query uses the second connection, so it is freed before that connection is closed.
    q.reset();
    alta->Close();
}
// The two units are tied by D1 = 2: a main quantity of 10 gives 10 / 2 = 5 in the first unit, and
// 4 in the first unit gives 4 x 2 = 8 back. Each rule writes the field the other one listens to,
// so one of them must not set off the other.
TEST_F(NirSeriiTest, UnitConversionRunsOnceEachWay)
{
    TENirSerii &f = Fereastra(2, 10);
    (void)f;
    // These values go into info after the window is open, and the window reads them when a
    // quantity changes.
    info.UMSec1 = 1;
    info.RelatieUM1 = 1;
    info.Paritate = 1;
    info.D1 = 2;
    Linie("L", 0);
    int scrieri = 0;
    TFieldNotifyEvent vechi = ser.FieldByName("CantUM1")->OnChange;
    // The window's own handler is set aside and a counter put in its place, so the number of
    // writes can be seen. It has to be put back before the reverse direction is tried, because the
    // reverse rule hangs on it.
    ser.FieldByName("CantUM1")->OnChange = [&](TField *) { ++scrieri; };
    ser.Edit();
    ser.FieldByName("CantNir")->SetAsFloat(10);
    ser.Post();
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantUM1")->AsFloat(), 5);
    EXPECT_EQ(scrieri, 1) << "the written first unit does not start the reverse rule";
    ser.FieldByName("CantUM1")->OnChange = vechi;
    ser.Edit();
    ser.FieldByName("CantUM1")->SetAsFloat(4);
    ser.Post();
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantNir")->AsFloat(), 8);
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantUM1")->AsFloat(), 4) << "the reverse write does not start the first rule";

    info.RelatieUM1 = 0; // no special relation: both typed independently
    ser.Edit();
    ser.FieldByName("CantNir")->SetAsFloat(3);
    ser.Post();
    EXPECT_DOUBLE_EQ(ser.FieldByName("CantUM1")->AsFloat(), 4);
}
// The label kind chosen in "Listare etichete" picks the print route of list 280; no choice prints it plainly.
TEST_F(NirSeriiTest, LabelPrintingFollowsTheChosenKind)
{
    String ruta;
    int64_t lista = 0;
    // The three print hooks are static, and the callbacks refer to local variables of this test.
    // That is why they are cleared at the end, before those variables are gone.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &d, bool shown)
    {
        ruta = shown ? "dialog" : "quiet";
        lista = d.Lista() ? d.Lista()->FID : 0;
        return true;
    };
    TMPrintDialog::ShowEEtichete = [&](TMPrintDialog &d, TQlvLista *)
    {
        ruta = "designer";
        lista = d.Lista() ? d.Lista()->FID : 0;
        return true;
    };
    TMPrintDialog::ShowEZPL2 = [&](TMPrintDialog &d, TQlvLista *, TTipImprimanta)
    {
        ruta = "zpl2";
        lista = d.Lista() ? d.Lista()->FID : 0;
    };
    Linie("L1", 10);
    info = TInfoNirStoc();
    info.TipSerie = 2;
    e.reset(new TENirSerii(nullptr, nullptr, &info, &ser, true));
    struct Caz
    {
        int Alegere; // -1 none
        const char *Ruta;
    } cazuri[] = {{-1, "dialog"}, {0, "zpl2"}, {1, "designer"}};
    for (const Caz &c : cazuri)
    {
        // Both are reset for each case, so a route left over from the case before cannot pass for
        // this one.
        ruta.clear();
        lista = 0;
        String titlu;
        h.ExpectModal(
            [&](TCustomForm &l)
            {
                auto *d = dynamic_cast<TQlvListDialogFrm *>(&l);
                // A failed ASSERT leaves only this callback, not the whole test, so the cases
                // after it still run.
                ASSERT_NE(d, nullptr) << l.ClassName().toStdString();
                titlu = d->Caption();
                if (c.Alegere >= 0)
                {
                    d->Grid->SetRow(c.Alegere);
                    h.Key(d->Grid, VK_RETURN);
                }
                // With no choice, or when Enter did not close the list, the dialog is cancelled
                // here. Without a result its modal loop would not end.
                if (d->ModalResult() == mrNone)
                    d->SetModalResult(mrCancel);
            });
        // Only the plain route opens a second modal window, so its answer is registered for that
        // case alone, after the one for the list.
        if (c.Alegere < 0)
            h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
        e->Listare(true);
        EXPECT_EQ(titlu, "Listare etichete") << c.Ruta;
        EXPECT_EQ(ruta, c.Ruta);
        EXPECT_EQ(lista, 280) << c.Ruta;
    }
    TMPrintDialog::OnPrint = nullptr;
    TMPrintDialog::ShowEEtichete = nullptr;
    TMPrintDialog::ShowEZPL2 = nullptr;
}
TEST_F(NirSeriiTest, PropagationGivesTheCurrentSerialToEveryLotLine)
{
    auto linieStoc = [this](int64_t Cod, int Tip, double Cant)
    {
        stoc.Append();
        stoc.FieldByName("CodNirStoc")->SetAsLargeInt(Cod);
        stoc.FieldByName("CodObiect")->SetAsLargeInt(1);
        stoc.FieldByName("TipSerie")->SetAsInteger(Tip);
        stoc.FieldByName("CantNir")->SetAsFloat(Cant);
        stoc.FieldByName("DenObiect")->SetAsString("Art " + IntToStr(Cod));
        stoc.Post();
    };
    linieStoc(601, 2, 10);
    linieStoc(602, 2, 4);
    linieStoc(603, 1, 2);
    Linie("LOT7", 10, 0, 0, 601);
    Linie("VECHI", 1, 0, 0, 602);
    Linie("VECHI", 3, 0, 0, 602);
    Linie("P1", 1, 0, 0, 603);
    TQlvDBDataSource ds(nullptr);
    ds.SetDataSet(&stoc);
    info = TInfoNirStoc();
    e.reset(new TENirSerii(nullptr, &ds, &info, &ser, false));
    EXPECT_EQ(info.CodNIRStoc, 601) << "the window starts on the first stock line";
    e->BSerieClick();
    // The window shows only the serials of one stock line. The filter is removed so that the
    // result can be read for all three.
    ser.SetFiltered(false);
    std::map<int64_t, std::vector<String>> serii;
    for (ser.First(); !ser.Eof(); ser.Next())
        serii[ser.FieldByName("CodNirStoc")->AsLargeInt()].push_back(ser.FieldByName("Serie")->AsString());
    EXPECT_EQ(serii[601], (std::vector<String>{"LOT7"}));
    EXPECT_EQ(serii[602], (std::vector<String>{"LOT7", "LOT7"})) << "every serial line of a lot line";
    EXPECT_EQ(serii[603], (std::vector<String>{"P1"})) << "a per-piece line keeps its serials";
    e.reset(); // gives the source its handler back while the source lives
}
} // namespace
