// The barcode scanning window over the sandbox: label formats and article resolution, merging, production labels,
// the take-over into a caller's lines and into the reporting tables, the terminal export; the scan-and-add dialog.
#include "documents/linesources/CScanAndAdd.h"
#include "documents/linesources/ScanareCodBare.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/documents/linesources/ScanareFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <QDir>
#include <QImage>
#include <functional>
#include <tuple>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Drives the scanning window TEScanCodBare and the small scan-and-add dialog against database rows
// seeded for each test. Fereastra opens a window in the mode chosen by its flags, Scan feeds it a
// code with a quantity, and Linii returns what the window gathered in its memory table Man. From
// there the tests follow the lines into a caller's table, the reporting tables or an export file.
// Settings come from constants written with Constanta, and message boxes are answered by a Harness
// that must be told of them before the step that shows them.
FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
// Adds to the shared fixture the articles that tell the label formats apart, plus helpers to open
// a window, scan into it and read its lines. It owns one window at a time.
class ScanareCodBareDb : public ScanareFixture
{
protected:
    void SetUp() override
    {
        ScanareFixture::SetUp();
        // The statements run in order, units before the articles that use them. Article 90 carries
        // the seven label digits padded with zeros and article 91 the complete label
        // 2123456012349, so the same scan finds one or the other depending on the scale tick.
        for (const char *s :
             {// a weighable article (unit of kind 1) coded by its label's first seven digits
              "INSERT INTO num (codum, den_um, tipum) VALUES (9, 'kg cantar', 1)",
              "INSERT INTO num1 (codum1, codum, den_um1, secundara, paritate, zecimale) VALUES (9, 9, 'kgc', 0, 1, 3)",
              "INSERT INTO nart (codarticol, den_articol, tiparticol, codum, um1) VALUES (90, 'Branza', '0', 9, 9)",
              "INSERT INTO nartobj (codobiect, codarticol, codextern, codintern, denumire) VALUES "
              "(90, 90, '2123456000000', 'BR01', 'Branza')",
              // the same digits on an article of an ordinary unit
              "INSERT INTO nart (codarticol, den_articol, tiparticol, codum, um1) VALUES (91, 'Cutie', '1', 1, 1)",
              "INSERT INTO nartobj (codobiect, codarticol, codextern, codintern, denumire) VALUES "
              "(91, 91, '2123456012349', 'CU01', 'Cutie')",
              // a box of six known only by its own code
              "UPDATE num1 SET paritate = 6 WHERE codum1 = 4",
              "INSERT INTO nartamb (codnartamb, codobiect, umsec, codextern, codintern) VALUES (1, 1, 4, 'BAX001', "
              "'BX1')"})
            Sql(s);
    }
    void TearDown() override
    {
        // The window goes first, while the fixture it works with is still set up.
        f.reset();
        ScanareFixture::TearDown();
    }


    // Opens a fresh window, dropping the previous one with its lines. Setari runs between
    // construction and Show, so the mode flags and event handlers are in place by the time the
    // window appears.
    TEScanCodBare *Fereastra(std::function<void(TEScanCodBare &)> Setari = nullptr)
    {
        // Without this separate reset the new window would be constructed while the old one still
        // exists, since reset(new ...) deletes the old object last.
        f.reset();
        f.reset(new TEScanCodBare(nullptr));
        if (Setari)
            Setari(*f);
        f->Show();
        return f.get();
    }

    // Calls the Enter handler directly instead of sending the key. The quantity has to be in its
    // field before the handler runs, because that is when the line is made.
    void Scan(const String &Cod, const String &Cant = "1")
    {
        f->ECant->SetText(Cant);
        f->ECodBare->SetText(Cod);
        f->ECodBareEnter();
    }

    struct Linie
    {
        int64_t Obiect;
        double Cant;
        String DenUM;
        double Paritate;
    };
    // Copies the lines out in table order. The loop leaves Man at its end, so with several lines a
    // test that reads a given row afterwards must move there first.
    std::vector<Linie> Linii()
    {
        std::vector<Linie> r;
        TMemTable *m = f->Man.get();
        for (m->First(); !m->Eof(); m->Next())
            r.push_back({m->FieldByName("CodObiect")->AsLargeInt(), m->FieldByName("Cant")->AsFloat(),
                         m->FieldByName("DenUM")->AsString(), m->FieldByName("Paritate")->AsFloat()});
        return r;
    }

    // An order of management unit 2 with lines 5001 and 5002 of article 1 in launch 12, a material line 7001 of
    // 5001 and a labour line 8001 ("Taiere").
    void Productie()
    {
        for (const char *s :
             {"INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc, an, luna, subunitatea, "
              "codgest, codformatie, schimb) VALUES (500, 35, 0, 0, 45, '2024-03-03', 2024, 3, 2, 2, 3, 2)",
              "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, consum, termen) VALUES "
              "(5001, 500, 1, 1, 1, 1, '2024-03-20'), (5002, 500, 2, 1, 1, 1, '2024-03-21')",
              "INSERT INTO lansare (codlansare, codcmd1, nrdoc) VALUES (1, 0, 12)",
              "INSERT INTO lansare0 (codlansare0, codcmd1, codlansare) VALUES (1, 0, 1)",
              "INSERT INTO lansare1 (codlansare1, codlansare0, codcomanda1, codcmd1) VALUES (1, 1, 5001, 5001), "
              "(2, 1, 5002, 5002)",
              "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip) VALUES (7001, 5001, 1, 0)",
              "INSERT INTO noper (codop, denumire) VALUES (1, 'Taiere')",
              "INSERT INTO cmdprodman (codcmdprodman, codcomanda1, codop) VALUES (8001, 5001, 1)"})
            Sql(s);
    }

    std::unique_ptr<TEScanCodBare> f;
};
} // namespace

// ---- label formats

TEST_F(ScanareCodBareDb, LabelFormatsResolveToTheirArticleUnitAndQuantity)
{
    const String udi = "+H123PRODX1/$$3250101A";
    const String cheieUdi = PrelucrareCodHIBC(udi);
    // If the code came back unchanged, the UDI case below would succeed as an ordinary lookup and
    // prove nothing about the rewriting.
    ASSERT_NE(cheieUdi, udi);
    // The second article's code is the 14 digits that follow the 01 identifier in the GS1 case, so
    // that label is found only once the expiry and lot parts behind it are left out.
    Sql("INSERT INTO nartobj (codobiect, codarticol, codextern, codintern, denumire) VALUES (92, 1, '" + cheieUdi +
        "', 'UDI1', 'Proteza'), (93, 1, '05940000000035', 'GS1', 'Seringa')");
    struct Caz
    {
        // Obiect 0 stands for a code that finds no article; quantity, unit and parity are then not
        // compared.
        const char *Nume;
        bool Cantar, Udi, Intern;
        String Cod;
        int64_t Obiect;
        double Cant;
        const char *DenUM;
        double Paritate;
    };
    // A ticked scale label splits as 2123456, 01234 and 9: the first part finds article 90, the
    // second is the weight 1.234, and the last digit takes no part in it. BAX001 belongs to a
    // packaging of article 1, so it yields that article with the box unit and parity 6.
    const Caz cazuri[] = {
        {"scale label ticked", true, false, false, "2123456012349", 90, 1.234, "kgc", 1},
        {"scale label unticked is an ordinary code", false, false, false, "2123456012349", 91, 1, "buc", 1},
        {"scale label weight not a number", true, false, false, "21234560A2349", 0, 0, "", 0},
        {"UDI rewritten", false, true, false, udi, 92, 1, "buc", 1},
        {"GS1 rewritten", false, true, false, "0105940000000035172512311012345", 93, 1, "buc", 1},
        {"alternative unit code", false, false, false, "BAX001", 1, 1, "bax 6 buc", 6},
        {"internal code upper-cased", false, false, true, "p001", 1, 1, "buc", 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case writes the constant and then opens a new window, so neither the setting nor a
        // line of the case before carries over.
        Constanta("ScanUdiDiPi", c.Udi ? "1" : "0");
        Fereastra();
        f->CCantaribil->SetChecked(c.Cantar);
        // Entry 1 searches the internal codes and entry 0 the external ones.
        f->CampCautare->SetItemIndex(c.Intern ? 1 : 0);
        Harness h;
        String text;
        // Just this case ends in a warning, so it alone prepares the Harness for a message, and
        // does so before the scan.
        if (c.Obiect == 0 && c.Cant == 0 && String(c.Nume).contains("not a number"))
        {
            // not 13 digits: an ordinary code, unknown
            Mesaj(h, text);
        }
        Scan(c.Cod);
        const auto l = Linii();
        // Holds for the unknown code too, which still leaves one line, with article 0.
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].Obiect, c.Obiect);
        if (c.Obiect)
        {
            EXPECT_DOUBLE_EQ(l[0].Cant, c.Cant);
            EXPECT_EQ(l[0].DenUM, c.DenUM);
            EXPECT_DOUBLE_EQ(l[0].Paritate, c.Paritate);
        }
    }
}

TEST_F(ScanareCodBareDb, ScaleLabelWithNonNumericWeightAddsZero)
{
    EXPECT_DOUBLE_EQ(TEScanCodBare::ExtractCant("2123456012349"), 1.234);
    EXPECT_DOUBLE_EQ(TEScanCodBare::ExtractCant("21234560A2349"), 0);
    // With the scale flag the code becomes the article's key: the first seven digits, then six
    // zeros. Without it, only the surrounding blanks go.
    EXPECT_EQ(TEScanCodBare::CodDeBare("2123456012349", true), "2123456000000");
    EXPECT_EQ(TEScanCodBare::CodDeBare(" 2123456012349 ", false), "2123456012349");
    // the label of a weighable article whose weight digits do not read: 13 digits would pass, so it takes the
    // numeric test's refusal to keep it an ordinary code; a weight of "0000" adds 0
    Fereastra();
    f->CCantaribil->SetChecked(true);
    // The weight digits are 00000. The line still appears, with 0 and not the 1 that Scan typed in
    // the quantity field, because a scale label brings its own quantity.
    Scan("2123456000009");
    const auto l = Linii();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Obiect, 90);
    EXPECT_DOUBLE_EQ(l[0].Cant, 0);
}

TEST_F(ScanareCodBareDb, UnknownCodeAddsAnUndefinedLineAndWarns)
{
    Fereastra();
    Harness h;
    String text;
    Mesaj(h, text);
    // The apostrophe would end a string literal if the code were pasted unescaped into a query,
    // and the code must also reach the line unaltered, as checked below.
    Scan("NUEXISTA'1", "3");
    EXPECT_EQ(Pos("Atentie !!", text), 1) << text.toStdString();
    EXPECT_GT(Pos("Cod bare inexistent in baza de date", text), 0) << text.toStdString();
    f->Man->First();
    EXPECT_EQ(f->Man->FieldByName("CodObiect")->AsInteger(), 0);
    EXPECT_EQ(f->Man->FieldByName("Denumire")->AsString(), "... nedefinit ...");
    EXPECT_EQ(f->Man->FieldByName("CodBare")->AsString(), "NUEXISTA'1");
    // The typed quantity stays on the undefined line, so nothing counted is lost when the code is
    // unknown.
    EXPECT_DOUBLE_EQ(f->Man->FieldByName("Cant")->AsFloat(), 3);
    // the connection still works after a code with a quote
    EXPECT_EQ(Num("SELECT 1"), 1);
}

TEST_F(ScanareCodBareDb, EnterTypedInTheCodeFieldScans)
{
    Fereastra();
    Harness h;
    h.SetText(f->ECodBare, "5940000000011");
    // The one scan here that goes through the keyboard, which shows that the field's Enter key
    // reaches the handler that Scan calls directly.
    h.Key(f->ECodBare, 13);
    ASSERT_EQ(Linii().size(), 1u);
    EXPECT_EQ(Linii()[0].Obiect, 1);
    // After a scan the code field is emptied and the quantity is back at 1, ready for the next
    // label.
    EXPECT_EQ(f->ECodBare->Text(), "");
    EXPECT_EQ(f->ECant->Text(), "1");
}

// ---- merging

TEST_F(ScanareCodBareDb, SameArticleMergesUnlessLinesAreSeparate)
{
    // With 0 the two scans join into one line of 2 + 3 = 5. With 1 they stay apart, and the sum is
    // compared because the order of the two lines does not matter.
    for (const char *sep : {"0", "1"})
    {
        SCOPED_TRACE(sep);
        Constanta("ArtPeLiniiSeparate", sep);
        Fereastra();
        Scan("5940000000011", "2");
        Scan("5940000000011", "3");
        const auto l = Linii();
        if (String(sep) == "0")
        {
            ASSERT_EQ(l.size(), 1u);
            EXPECT_DOUBLE_EQ(l[0].Cant, 5);
        }
        else
        {
            ASSERT_EQ(l.size(), 2u);
            EXPECT_DOUBLE_EQ(l[0].Cant + l[1].Cant, 5);
        }
    }
}

TEST_F(ScanareCodBareDb, InventorySeparatesBySeriesAndExpiry)
{
    Fereastra([](TEScanCodBare &e) { e.FromInventar = true; });
    Harness h;
    // Scans 2 pieces of article 1 under the given series. DoSelectArticol is called directly, and
    // the quantity question must be expected anew for each scan.
    auto scanSerie = [&](const String &Serie)
    {
        f->ECant->SetText("2");
        f->ECodBare->SetText("5940000000011");
        f->edSerie->SetVisible(true);
        f->edSerie->SetText(Serie);
        // the quantity question of the inventory keeps the typed quantity when cancelled
        h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrCancel); });
        f->DoSelectArticol(true, false);
    };
    scanSerie("A1");
    scanSerie("A1");
    scanSerie("B2");
    const auto l = Linii();
    // The two scans of A1 join to 4, while B2 gets its own line although the article is the same.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0].Cant, 4);
    EXPECT_DOUBLE_EQ(l[1].Cant, 2);
}

TEST_F(ScanareCodBareDb, StockPickRefusalsAndProductionRests)
{
    // The lot has 3 left while its stock position has 5. A request for 4 is therefore refused
    // because of the lot, not the position.
    Sql("INSERT INTO nserii (codserie, serie, codobiect) VALUES (1, 'LOT1', 1)");
    Sql("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest) VALUES (901, 1, 1, 5, 5)");
    Sql("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (901, 901, 1, 5, 3)");
    Fereastra(
        [](TEScanCodBare &e)
        {
            e.ScanPrelDinStoc = true;
            // The caller can turn down an article through ok, and it shows its own message. Here
            // only article 1 belongs to the document.
            e.OnArticolScanat = [](TDataSet *q, bool &ok)
            {
                ok = q->FieldByName("CODOBIECT")->AsLargeInt() == 1;
                if (!ok)
                    MultiLangMsgDlg("Documentul nu contine acest articol !", String(), mtError, taCenter, {mbOK}, mbOK,
                                    0);
            };
        });
    Harness h;
    String text;
    struct Caz
    {
        const char *Nume, *Cod, *Serie, *Cant, *Mesaj;
    };
    // The second case types lot1 for the stored LOT1 and is refused for quantity, not for an
    // unknown lot, so letter case does not matter. LOT9 has no row at all.
    const Caz cazuri[] = {
        {"article not in the document", "5940000000028", "", "1", "Documentul nu contine acest articol !"},
        {"lot below the quantity", "5940000000011", "lot1", "4",
         "Stocul existent pentru lotul scanat nu acopera cantitatea de livrat "},
        {"lot without stock", "5940000000011", "LOT9", "1", "Nu exista in stoc lotul scanat"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        f->ECodBare->SetText(c.Cod);
        f->ECant->SetText(c.Cant);
        f->edSerie->SetText(c.Serie);
        Mesaj(h, text);
        f->DoSelectArticol(false, false);
        // Both sides are trimmed because one of the expected messages ends in a blank.
        EXPECT_EQ(Trim(text), Trim(c.Mesaj)) << text.toStdString();
        // A refusal must leave the found flag off and add no line, for otherwise the caller would
        // take goods that are not there.
        EXPECT_FALSE(f->ArtScanatGasit);
        EXPECT_TRUE(Linii().empty());
    }
    f->ECodBare->SetText("5940000000011");
    // Exactly the lot's remainder of 3 is still accepted; the limit is inclusive.
    f->ECant->SetText("3");
    f->edSerie->SetText("lot1");
    f->DoSelectArticol(true, false);
    EXPECT_TRUE(f->ArtScanatGasit);
    ASSERT_EQ(Linii().size(), 1u);
}

TEST_F(ScanareCodBareDb, ProductionCapsAtTheRestsAndZeroesThem)
{
    Fereastra([](TEScanCodBare &e) { e.ScanPrelDinStoc = true; e.Productie = true; });
    // Two remainders of the same article, 2 and 3, to be used up by one scan.
    for (auto [index, rest] : {std::pair{1, 2.0}, {2, 3.0}})
    {
        f->ManRest->Append();
        f->ManRest->FieldByName("CodObiect")->SetAsInteger(1);
        f->ManRest->FieldByName("IndexLocal")->SetAsInteger(index);
        f->ManRest->FieldByName("Rest")->SetAsFloat(rest);
        f->ManRest->Post();
    }
    f->ECodBare->SetText("5940000000011");
    f->ECant->SetText("9");
    f->DoSelectArticol(false, false);
    ASSERT_EQ(Linii().size(), 1u);
    // The 9 asked for is cut to 2 + 3 = 5 and gives a single line, though it draws on two rows.
    EXPECT_DOUBLE_EQ(Linii()[0].Cant, 5);
    double suma = 0;
    // The remainders are read through ManRestClone, which shows the rows appended to ManRest, and
    // both must have been used up.
    for (f->ManRestClone->First(); !f->ManRestClone->Eof(); f->ManRestClone->Next())
        suma += f->ManRestClone->FieldByName("Rest")->AsFloat();
    EXPECT_DOUBLE_EQ(suma, 0);
    Harness h;
    String text;
    Mesaj(h, text);
    // With nothing left, even 1 piece is refused and the existing line keeps its 5.
    f->ECant->SetText("1");
    f->DoSelectArticol(false, false);
    EXPECT_EQ(text, "Nu mai sunt resturi de stins !");
    EXPECT_DOUBLE_EQ(Linii()[0].Cant, 5);
}

TEST_F(ScanareCodBareDb, ExpiryDateThatDoesNotParseIsRefused)
{
    Fereastra([](TEScanCodBare &e) { e.FromInventar = true; });
    f->ECodBare->SetText("5940000000011");
    f->edTG->SetVisible(true);
    // Well formed, but February has no 31st day, so only a real calendar check can turn it down.
    f->edTG->SetText("31.02.2024");
    Harness h;
    String text;
    Mesaj(h, text);
    f->edTGEnter();
    EXPECT_EQ(text, "TG invalid !");
    EXPECT_TRUE(Linii().empty());
    // The refused text stays in the field, where the user can correct it.
    EXPECT_EQ(f->edTG->Text(), "31.02.2024");
}

TEST_F(ScanareCodBareDb, ParcelsModeAsksTheQuantityWithinTheRestAndDeletingGivesItBack)
{
    Fereastra([](TEScanCodBare &e) { e.Coletarie = true; e.NrPachet = 4; });
    f->ManRest->Append();
    f->ManRest->FieldByName("CodObiect")->SetAsInteger(1);
    f->ManRest->FieldByName("CodLivr1")->SetAsInteger(55);
    f->ManRest->FieldByName("Rest")->SetAsFloat(5);
    f->ManRest->Post();
    Harness h;
    // Cancelling the quantity question must leave no line behind.
    h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrCancel); });
    Scan("5940000000011");
    EXPECT_TRUE(Linii().empty());
    h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrOk); }); // the proposed rest
    Scan("5940000000011");
    ASSERT_EQ(Linii().size(), 1u);
    // The question proposes the whole remainder, so plain OK takes 5, not the 1 in the quantity
    // field.
    EXPECT_DOUBLE_EQ(Linii()[0].Cant, 5);
    // The line records the parcel number given to the window and the delivery line of the
    // remainder it was packed from.
    EXPECT_EQ(f->Man->FieldByName("Pachet")->AsInteger(), 4);
    EXPECT_EQ(f->Man->FieldByName("CodLivr1")->AsInteger(), 55);
    f->ManRestClone->First();
    EXPECT_DOUBLE_EQ(f->ManRestClone->FieldByName("Rest")->AsFloat(), 0);
    Scan("5940000000011"); // nothing left to pack: no question
    EXPECT_DOUBLE_EQ(Linii()[0].Cant, 5);
    // Deleting the line puts its 5 back on the remainder, so the goods can be packed again.
    // Without that they would count as packed while in no parcel.
    f->BDelArtClick();
    EXPECT_TRUE(Linii().empty());
    f->ManRestClone->First();
    EXPECT_DOUBLE_EQ(f->ManRestClone->FieldByName("Rest")->AsFloat(), 5);
}

// ---- production labels

TEST_F(ScanareCodBareDb, ProductionLabelsByFormat)
{
    Productie();
    struct Caz
    {
        // A null Mesaj marks a label that must be accepted without a message.
        const char *Nume, *Tip, *Cod, *Mesaj;
        size_t Linii;
    };
    // The constant picks how a label is read: 1 expects article code, launch and page, 2 a
    // material line and page, 3 an operation id. Empty pieces between separators are skipped, so
    // the second label reads like the first. A malformed label and a well-formed one that finds
    // nothing give different messages.
    const Caz cazuri[] = {
        {"external code, launch, page", "1", "5940000000011_12_3", nullptr, 2}, // two order lines of launch 12
        {"doubled separators", "1", "__5940000000011__12_3_", nullptr, 2},
        {"fourth piece", "1", "5940000000011_12_3_4", "Cod eronat !", 0},
        {"page not a number", "1", "5940000000011_12_X", "Cod eronat !", 0},
        {"unknown launch", "1", "5940000000011_13_3", "Cod inexistent !", 0},
        {"material line and page", "2", "7001_5", nullptr, 1},
        {"material page not a number", "2", "7001_A", "Cod eronat !", 0},
        {"unknown material line", "2", "7999_5", "Cod inexistent !", 0},
        {"operation id", "3", "8001", nullptr, 1},
        {"operation id not a number", "3", "80A1", "Cod invalid !", 0},
        {"unknown operation", "3", "8999", "Cod inexistent !", 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Constanta("TipScanareGenNP", c.Tip);
        Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
        Harness h;
        String text;
        if (c.Mesaj)
            Mesaj(h, text);
        Scan(c.Cod, "2");
        if (c.Mesaj)
        {
            EXPECT_EQ(text, c.Mesaj);
        }
        // A refused production label adds nothing, unlike an unknown code in the document mode,
        // which leaves an undefined line.
        EXPECT_EQ(Linii().size(), c.Linii);
    }
}

TEST_F(ScanareCodBareDb, SamePageTwiceIsADuplicateAndQuantitiesRoundOrConvert)
{
    Productie();
    // Two decimals for the unit turn the scanned 1.456 into the 1.46 checked below.
    Sql("UPDATE num1 SET zecimale = 2 WHERE codum1 = 1");
    Constanta("TipScanareGenNP", "2");
    Constanta("UMScanareGenNP", "1");
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("7001_5", "1.456");
    {
        Harness h;
        String text;
        Mesaj(h, text);
        // The same material line and page counts as the same label, whatever the quantity, so it
        // is refused and not added up.
        Scan("7001_5", "1");
        EXPECT_EQ(text, "Scanare duplicat !");
    }
    // Another page of the same material line is a new label and gets a line of its own.
    Scan("7001_6", "2");
    auto l = Linii();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0].Cant, 1.46);
    // Linii left the table at its end, and the order data is checked on the first line.
    f->Man->First();
    EXPECT_EQ(f->Man->FieldByName("NrCmd")->AsInteger(), 45);
    EXPECT_EQ(f->Man->FieldByName("NrLans")->AsInteger(), 12);
    EXPECT_EQ(f->Man->FieldByName("Termen")->AsString(), "20.03.2024");
    EXPECT_EQ(f->Man->FieldByName("CodCmdProdMat")->AsInteger(), 7001);
}

// ---- take-over

TEST_F(ScanareCodBareDb, TakeOverFillsTheCallersLinesInEventOrder)
{
    // With this type the article comes over as an "S" line, while article 1 gives "=", so the test
    // sees both kinds.
    Sql("UPDATE nart SET tiparticol = '1' WHERE codarticol = 2");
    auto doc = std::make_unique<TMemTable>();
    // The order of these columns fixes the fld_ positions 0 to 6 set below. Paritate is given no
    // position, yet it must be filled as well.
    for (auto [n, t] : {std::pair{"TipLinie", ftString}, {"CodObiect", ftInteger}, {"DenObiect", ftString},
                        {"ProcTVA", ftFloat}, {"UmSec", ftInteger}, {"DenUM", ftString}, {"Cant", ftFloat},
                        {"Paritate", ftFloat}})
        doc->FieldDefs().Add(n, t, t == ftString ? 100 : 0);
    doc->CreateDataSet();
    std::vector<String> ev;
    Fereastra(
        [&](TEScanCodBare &e)
        {
            e.FDocTbl = doc.get();
            e.fld_TipLinie = 0, e.fld_CodObiect = 1, e.fld_DenObiect = 2, e.fld_ProcTVA = 3, e.fld_UmSec = 4,
            e.fld_DenUM = 5, e.fld_Cant = 6;
            e.BeforeImportStart = [&](TObject *) { ev.push_back("start"); };
            // At this point the article is on the row but the quantity is not, which is why the
            // log shows "cant" with nothing after it.
            e.AfterArtSelected = [&](TDataSet *d)
            {
                ev.push_back("art" + d->Fields(1)->AsString() + " cant" + d->Fields(6)->AsString());
                d->Post(); // the caller may post; the quantity still arrives
            };
            e.AfterLinieImportata = [&](TDataSet *d) { ev.push_back("linie" + d->Fields(6)->AsString()); };
            e.AfterImportDone = [&](TObject *) { ev.push_back("gata"); };
        });
    Scan("5940000000011", "2");
    // Same article as the scan before, but in the box unit, so the two stay separate lines and
    // reach the document with parities 1 and 6.
    Scan("BAX001", "1");
    Scan("5940000000028", "4");
    f->BPrelClick();
    EXPECT_EQ(f->ModalResult(), mrOk);
    // Start and end fire once around the whole import. For each line the article event comes first
    // and the line event follows once the quantity is in, so a handler that needs the quantity
    // belongs in AfterLinieImportata.
    EXPECT_EQ(ev, (std::vector<String>{"start", "art1 cant", "linie2", "art1 cant", "linie1", "art2 cant", "linie4",
                                       "gata"}));
    ASSERT_EQ(doc->RecordCount(), 3);
    doc->First();
    EXPECT_EQ(doc->Fields(0)->AsString(), "=");
    EXPECT_DOUBLE_EQ(doc->FieldByName("Paritate")->AsFloat(), 1);
    doc->Next();
    // The quantity stays 1 in the box unit; the 6 pieces are carried by the parity and not
    // multiplied in.
    EXPECT_EQ(doc->Fields(5)->AsString(), "bax 6 buc");
    EXPECT_DOUBLE_EQ(doc->FieldByName("Paritate")->AsFloat(), 6);
    doc->Next();
    EXPECT_EQ(doc->Fields(0)->AsString(), "S");
}

TEST_F(ScanareCodBareDb, OnlyUndefinedLinesAskAndYesAddsNothing)
{
    auto doc = std::make_unique<TMemTable>();
    doc->FieldDefs().Add("CodObiect", ftInteger, 0);
    doc->CreateDataSet();
    std::vector<String> ev;
    Fereastra(
        [&](TEScanCodBare &e)
        {
            e.FDocTbl = doc.get();
            e.AfterImportDone = [&](TObject *) { ev.push_back("gata"); };
        });
    Harness h;
    String text;
    // The scan itself already warns about the unknown code; the question of the take-over is a
    // separate message, prepared inside the loop.
    Mesaj(h, text);
    Scan("NIMIC");
    for (bool da : {false, true})
    {
        Mesaj(h, text, da);
        // The same window serves both answers, so its result is cleared and the check below sees
        // what this click did.
        f->SetModalResult(mrNone);
        f->BPrelClick();
        EXPECT_EQ(Pos("Atentie, exista articole care nu au fost identificate in urma scanarii.", text), 1);
        EXPECT_GT(Pos("Continui preluarea pe document ?", text), 0);
        // No keeps the window open, so the user can go on correcting. Yes closes it with OK
        // although there is nothing to bring over.
        EXPECT_EQ(f->ModalResult(), da ? mrOk : mrNone);
    }
    EXPECT_EQ(doc->RecordCount(), 0);
    // The closing event came once, from the Yes round; a declined take-over must not announce an
    // import.
    EXPECT_EQ(ev, (std::vector<String>{"gata"}));
}

TEST_F(ScanareCodBareDb, ReportingSumsPagesOfOneOrderLineIntoOneRow)
{
    Productie();
    Constanta("TipScanareGenNP", "2");
    Constanta("UMScanareGenNP", "1");
    Sql("UPDATE num1 SET zecimale = 2 WHERE codum1 = 1");
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("7001_1", "1.5");
    Scan("7001_2", "2.25");
    // Called directly, since in the reporting mode the window hides BPrel and shows BOk.
    f->BPrelClick();
    EXPECT_EQ(Num("SELECT count(*) FROM tmp_programf1"), 1);
    EXPECT_EQ(Num("SELECT cantprogramat FROM tmp_programf1 WHERE codcomanda1 = 5001"), 3.75);
    EXPECT_EQ(conn->ExecSQLScalar("SELECT to_char(termen, 'DD.MM.YYYY') FROM tmp_programf1").AsString(),
              "20.03.2024");
}

TEST_F(ScanareCodBareDb, ReportingByOperationsCallsThePackagePerOperation)
{
    Productie();
    // A second operation, on the other order line, so that the sums per operation can be told
    // apart.
    Sql("INSERT INTO cmdprodman (codcmdprodman, codcomanda1, codop) VALUES (8002, 5002, 1)");
    Constanta("TipScanareGenNP", "3");
    Constanta("RapOrdMan", "1");
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("8001", "1.5");
    // An operation label has no page, so scanning it again is not a duplicate: the quantities add
    // up to 2.5.
    Scan("8001", "1");
    Scan("8002", "0.333333");
    f->BPrelClick();
    EXPECT_EQ(Num("SELECT cantrealizata FROM cmdprodman WHERE codcmdprodman = 8001"), 2.5);
    // The scanned 0.333333 is stored with five decimals.
    EXPECT_EQ(Num("SELECT cant FROM tmp_programfman WHERE codcmdprodman = 8002"), 0.33333);
    EXPECT_EQ(Num("SELECT count(*) FROM tmp_programfman"), 2);
}

// ---- terminal export

TEST_F(ScanareCodBareDb, ExportWritesTheLabelKeyAndFieldPositions)
{
    Productie();
    // The folder and the files written to it are removed when this object goes out of scope.
    QTemporaryDir exp;
    Constanta("TipScanareGenNP", "1");
    Constanta("DirExportGenNP", exp.path());
    Constanta("InterfataBCS", "1");
    Sql("UPDATE num1 SET zecimale = 2 WHERE codum1 = 1");
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("5940000000011_12_3", "1.5");
    // One label gives two lines, because both order lines of launch 12 are for this article. The
    // file then has a row for each.
    ASSERT_EQ(Linii().size(), 2u);
    Harness h;
    String text;
    Mesaj(h, text);
    f->SalvareSABLONClick();
    EXPECT_EQ(text, "Gata !");
    // A finished export empties the window, so the same lines are not written twice.
    EXPECT_TRUE(Linii().empty());
    // The test makes only the outer folder; the subfolder, whose name also appears in the file
    // name, comes from the export.
    const QStringList fisiere = QDir(exp.path() + "/Depozit central").entryList(QDir::Files);
    ASSERT_EQ(fisiere.size(), 1);
    EXPECT_TRUE(fisiere[0].startsWith("admin_Depozit central_"));
    TStringList l;
    l.LoadFromFile(exp.path() + "/Depozit central/" + fisiere[0]);
    ASSERT_EQ(l.Count(), 2);
    const QStringList c = l.Strings(0).split(",");
    // Positions carry the meaning, so a row has all 45 fields and leaves unused ones empty, such
    // as field 6 below.
    ASSERT_EQ(c.size(), 45);
    EXPECT_EQ(c[0], "5940000000011_12_3");
    EXPECT_EQ(c[1], "0");
    // The quantity is written with a decimal point. A decimal comma would split it in two and
    // shift the fields behind it.
    EXPECT_EQ(c[2], "1.5");
    EXPECT_EQ(c[3], "0");
    EXPECT_EQ(c[4], "Paine 500g");
    EXPECT_EQ(c[5], "buc");
    EXPECT_EQ(c[25], "5001");
    EXPECT_EQ(c[26], "3");
    EXPECT_EQ(c[27], "2");
    EXPECT_EQ(c[28], "20.03.2024");
    EXPECT_EQ(c[34], "0");
    EXPECT_EQ(c[6], "");
}

TEST_F(ScanareCodBareDb, ExportFileNameHasNoLeadingZeros)
{
    // A static function, so no window is needed. Month, day, hour and minute are written without
    // padding: 5 March 2024, 07:04 ends in 2024_3_5_7_4.
    EXPECT_EQ(TEScanCodBare::NumeFisierExport("ana", "Depozit", EncodeDate(2024, 3, 5) + EncodeTime(7, 4, 0, 0)),
              "ana_Depozit_2024_3_5_7_4");
}

TEST_F(ScanareCodBareDb, ExportOfLabourLinesIsAnEmptyFile)
{
    Productie();
    QTemporaryDir exp;
    Constanta("TipScanareGenNP", "3");
    Constanta("DirExportGenNP", exp.path());
    Constanta("InterfataBCS", "1");
    Sql("INSERT INTO noper (codop, denumire) VALUES (2, 'Vopsire')");
    // An operation of its own for this test, scanned by its id as label type 3 asks.
    Sql("INSERT INTO cmdprodman (codcmdprodman, codcomanda1, codop) VALUES (9999, 5001, 2)");
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("9999", "1");
    Harness h;
    String text;
    Mesaj(h, text);
    f->SalvareSABLONClick();
    const QStringList fisiere = QDir(exp.path() + "/Depozit central").entryList(QDir::Files);
    ASSERT_EQ(fisiere.size(), 1);
    TStringList l;
    l.LoadFromFile(exp.path() + "/Depozit central/" + fisiere[0]);
    // The file is made and the export reports as usual, but labour lines write no row into it.
    EXPECT_EQ(l.Count(), 0);
}

TEST_F(ScanareCodBareDb, ExportSwitchedOffOrMissingFolderKeepsTheLines)
{
    Productie();
    QTemporaryDir exp;
    Constanta("TipScanareGenNP", "2");
    Constanta("DirExportGenNP", exp.path());
    Fereastra([](TEScanCodBare &e) { e.FromRaportare = true; e.CodGest = 2; });
    Scan("7001_1", "1");
    {
        // Changed while the window is open and already holds a line. The click must then answer
        // with something other than the success message and leave the line in place.
        Constanta("InterfataBCS", "0");
        Harness h;
        String text;
        Mesaj(h, text);
        f->SalvareSABLONClick();
        EXPECT_NE(text, "Gata !");
        EXPECT_EQ(Linii().size(), 1u);
    }
    // No message is prepared for the next click, because with the folder missing none is expected;
    // the line must survive here too.
    Constanta("DirExportGenNP", exp.path() + "/lipsa");
    f->SalvareSABLONClick(); // a missing folder: nothing happens
    EXPECT_EQ(Linii().size(), 1u);
}

// ---- scan-and-add

TEST_F(ScanareCodBareDb, ScanAndAddHandsEveryCodeAndReEnablesAfterAFailure)
{
    std::vector<String> coduri;
    Harness h;
    // Must be set before DoScanAndAdd, which does not return until the dialog is closed; the
    // lambda plays the user inside it.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TEScanAndAdd &>(form);
            EXPECT_EQ(EScanAndAdd, &d);
            EXPECT_EQ(d.Caption(), "Serii");
            h.SetText(d.ECodBare, "S1");
            h.Key(d.ECodBare, 13);
            h.SetText(d.ECodBare, "RAU");
            // Called directly so that the handler's exception reaches the test.
            EXPECT_THROW(d.ECodBareEnter(), Exception);
            // The field is enabled and emptied on the way out even when the handler throws.
            // Otherwise one refused code would end the scanning.
            EXPECT_TRUE(d.ECodBare->Enabled());
            EXPECT_EQ(d.ECodBare->Text(), "");
            h.Click(d.BClose);
        });
    DoScanAndAdd("Serii",
                 [&](TObject *)
                 {
                     // The field is disabled while the caller's handler runs, yet its text is
                     // still there to be read.
                     EXPECT_FALSE(EScanAndAdd->ECodBare->Enabled());
                     // a second Enter while the handler runs is ignored
                     EScanAndAdd->ECodBareEnter();
                     coduri.push_back(EScanAndAdd->ECodBare->Text());
                     if (EScanAndAdd->ECodBare->Text() == "RAU")
                         throw Exception("refuzat");
                 });
    // The global pointer is set just while the dialog lives, so callers may use it inside the
    // handler but not after the call.
    EXPECT_EQ(EScanAndAdd, nullptr);
    // Each code arrived once, which also shows that the nested Enter did not call the handler
    // again.
    EXPECT_EQ(coduri, (std::vector<String>{"S1", "RAU"}));
}

// ---- the window's controls per mode

TEST_F(ScanareCodBareDb, ButtonsAndColumnsFollowTheMode)
{
    struct Caz
    {
        const char *Nume;
        std::function<void(TEScanCodBare &)> Setari;
        bool Prel, Ok, Plus, Minus, Maketa, Rest, Pachet, Serie, NrCmd, Cant;
    };
    // The flags follow the order of the members above. Reporting swaps the take-over button for
    // OK, production hides adding and deleting on top of the stock pick, and the article list has
    // no quantity column, since only the articles matter there.
    const Caz cazuri[] = {
        {"document lines", nullptr, true, false, true, true, false, false, false, true, false, true},
        {"reporting", [](TEScanCodBare &e) { e.FromRaportare = true; }, false, true, false, false, true, false,
         false, true, true, true},
        {"parcels", [](TEScanCodBare &e) { e.Coletarie = true; }, true, false, false, true, false, true, true, false,
         false, true},
        {"stock pick", [](TEScanCodBare &e) { e.ScanPrelDinStoc = true; }, true, false, true, true, false, true,
         false, true, false, true},
        {"stock pick over production rests",
         [](TEScanCodBare &e)
         {
             e.ScanPrelDinStoc = true;
             e.Productie = true;
         },
         true, false, false, false, false, true, false, true, false, true},
        {"article list", [](TEScanCodBare &e) { e.FromNomArt = true; }, true, false, true, true, false, false, false,
         false, false, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Fereastra(c.Setari);
        EXPECT_EQ(f->BPrel->Visible(), c.Prel);
        EXPECT_EQ(f->BOk->Visible(), c.Ok);
        EXPECT_EQ(f->bAddArt->Visible(), c.Plus);
        EXPECT_EQ(f->BDelArt->Visible(), c.Minus);
        EXPECT_EQ(f->BMaketa->Visible(), c.Maketa);
        EXPECT_EQ(f->PRestDeScanat->Visible(), c.Rest);
        EXPECT_EQ(f->Grid->GetColumnByFieldName("Pachet")->Visible(), c.Pachet);
        EXPECT_EQ(f->Grid->GetColumnByFieldName("Serie")->Visible(), c.Serie);
        EXPECT_EQ(f->Grid->GetColumnByFieldName("NrCmd")->Visible(), c.NrCmd);
        EXPECT_EQ(f->Grid->GetColumnByFieldName("Cant")->Visible(), c.Cant);
        // True only if no column of the grid can be edited; one editable column is enough to make
        // it false.
        const bool toateReadOnly = [&]
        {
            for (int i = 0; i < f->Grid->Columns()->Count(); ++i)
                if (!f->Grid->Columns()->Items(i)->ReadOnly())
                    return false;
            return true;
        }();
        EXPECT_EQ(toateReadOnly, c.Pachet) << "only parcels mode makes every cell read-only";
    }
}

TEST_F(ScanareCodBareDb, TheNameOfAnUndefinedLineCanBeTypedOverAndScrapToggles)
{
    Harness h;
    Fereastra();
    h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrOk); }); // "Atentie !!"
    Scan("NU-EXISTA");
    Scan("5940000000011");
    TMemTable *m = f->Man.get();
    ASSERT_EQ(m->RecordCount(), 2);
    // The column object is fetched once and asked again after the cursor moves: its read-only
    // state follows the current line, not the column alone.
    TQlvDBColumn *den = f->Grid->GetColumnByFieldName("Denumire");
    m->First();
    EXPECT_EQ(m->FieldByName("CodObiect")->AsInteger(), 0);
    EXPECT_FALSE(den->ReadOnly()) << "undefined code";
    m->Next();
    EXPECT_TRUE(den->ReadOnly()) << "found article";
    // The grid's button acts on the selected field, so Rebut must be selected before the click
    // handler is called. Two clicks take it from 0 to 1 and back.
    f->Grid->SetSelectedField(m->FieldByName("Rebut"));
    f->GridEditButtonClick(f->Grid);
    EXPECT_EQ(m->FieldByName("Rebut")->AsInteger(), 1);
    f->GridEditButtonClick(f->Grid);
    EXPECT_EQ(m->FieldByName("Rebut")->AsInteger(), 0);
}

TEST_F(ScanareCodBareDb, QuantityKeysPassOnlyNumbers)
{
    struct Caz
    {
        // Out is the character left for the field to insert, and 0 means the key is swallowed.
        // Enter says whether the Enter key is accepted.
        char16_t In, Out;
        bool Enter;
    };
    const char16_t sep = FormatSettings().DecimalSeparator.unicode();
    // A typed point becomes the decimal separator in force, so the numeric keypad works under a
    // comma locale. The minus sign is swallowed like a letter, and Enter passes only when allowed.
    const Caz cazuri[] = {{u'7', u'7', true}, {u'.', sep, true}, {u'a', 0, true}, {u'-', 0, true},
                          {u'\b', u'\b', true}, {u'\r', u'\r', true}, {u'\r', 0, false}};
    for (const Caz &c : cazuri)
    {
        char16_t k = c.In;
        const bool enter = TEScanCodBare::TastaCantitate(k, c.Enter);
        EXPECT_EQ(int(k), int(c.Out)) << int(c.In);
        // The result is true just for an accepted Enter; ordinary characters are passed or blocked
        // through k alone.
        EXPECT_EQ(enter, c.Enter && c.In == u'\r');
    }
}

TEST_F(ScanareCodBareDb, StockPickWindowShowsRestsWithNegativesOnRed)
{
    Fereastra(
        [](TEScanCodBare &e)
        {
            e.ScanPrelDinStoc = true;
            // The filter is switched off so that both remainders show in the grid, whatever it
            // would have selected.
            e.ManRest->SetFiltered(false);
            for (auto [o, den, rest] : {std::tuple{1, "Surub", 4.0}, {2, "Piulita", -2.0}})
            {
                e.ManRest->Append();
                e.ManRest->FieldByName("CodObiect")->SetAsInteger(o);
                e.ManRest->FieldByName("Denumire")->SetAsString(den);
                e.ManRest->FieldByName("DenUM")->SetAsString("buc");
                e.ManRest->FieldByName("Rest")->SetAsFloat(rest);
                e.ManRest->Post();
            }
        });
    Scan("5940000000011");
    Harness h;
    // Fixes which control has the focus before the picture is taken, because focus changes how
    // controls are drawn and the image is compared with a stored one.
    f->GRest->SetFocus();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/scanare_preluare_stoc.png", &why))
        << why.toStdString();
}
