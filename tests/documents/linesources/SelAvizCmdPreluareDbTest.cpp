// The chooser taking quantities and writing the new lines, on the sandbox: the grid's take-over commands, the checks
// on close with their messages, repeatable generation with its links, the prices taken over and the grid colours.
#include "tests/documents/linesources/SelAvizCmdPreluareFixture.h"
#include "documents/linesources/SelAvizCmd.h"
#include "sales/offers/CEchivArtCmd.h"
#include "documents/linesources/Infocomenzi.h"
#include "documents/outputs/StornoCantIntr.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/rtl/Classes.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvButtons.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsPrelCant.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <vector>

// Drives the source-line chooser TESelAvizCmd against a test database and in-memory document
// tables, then reads back the lines, links, messages and colours it left. The usual path is to
// open the chooser for a document kind, change cells of a source row, set the quantity taken, call
// GenereazaInregistrari and compare the document table with the link table. Where a dialog is run,
// its handler is queued with ExpectModal before the call that shows it, because that call returns
// after the handler has closed the form. A second fixture, SelAvizCmdSurseDb, adds its own
// documents and checks which source rows the views of several kinds list. Constants, tables and
// sandbox rows outlive a single case, so looped cases clear or reset what they changed.
FORMS_TEST_ENVIRONMENT;

namespace
{

// ---- generation and links

TEST_F(SelAvizCmdPreluareDb, GenerationIsRepeatableAndWritesTheOrderedLink)
{
    MotorLinii();
    Deschide();
    // Stands in for the caller's deletion handler. Setting the row back to 0 at the end of this
    // test must remove both the line and its link, and WithoutADeletionHandlerOnlyOneSideGoes
    // shows that the link stays when this call is left out.
    Stergere();
    Rand(111, {{"Paritate", 4}});
    Preia(111, 2);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 1);
    ASSERT_EQ(DocLink->RecordCount(), 1);
    DocTbl->First();
    // written at parity 1, then the parity: the line engine ends at quantity / parity and price x parity
    EXPECT_DOUBLE_EQ(D(dParitate), 4);
    // 2 taken / parity 4 = 0.5, and the source price 10 x 4 = 40 on the next line, so quantity x
    // price is 20 before and after the parity is applied.
    EXPECT_DOUBLE_EQ(D(dCant), 0.5);
    EXPECT_DOUBLE_EQ(D(dPret), 40);
    EXPECT_EQ(DocTbl->Fields(dDenObiect)->AsString().isEmpty(), false);
    DocLink->First();
    // The link joins two keys: lParinte holds the key of the new document line and lStins the key
    // of the source line it takes from. Later updates and deletions depend on this pair.
    EXPECT_DOUBLE_EQ(L(lParinte), D(dCod));
    EXPECT_DOUBLE_EQ(L(lStins), 111);
    // The link keeps the 2 taken from the source row, not the 0.5 stored on the line, so the two
    // tables hold the same quantity in different units.
    EXPECT_DOUBLE_EQ(L(lCant), 2);
    // The source figures are turned into the source line's own unit: 10 / 4 = 2.5 for the price
    // and 5 x 4 = 20 for the quantity on the next line. Their product is 50 either way.
    EXPECT_DOUBLE_EQ(L(lPretAviz), 10.0 / 4) << "the source price in the source line's own unit";
    EXPECT_DOUBLE_EQ(L(lCantAviz), 5.0 * 4);
    EXPECT_DOUBLE_EQ(L(lPret), 10);
    EXPECT_DOUBLE_EQ(L(lTipLink), 19);
    EXPECT_DOUBLE_EQ(L(lLinieCmd), 111);
    EXPECT_EQ(DocLink->Fields(lData)->AsDateTime(), EncodeDate(2024, 3, 2));
    EXPECT_EQ(DocLink->Fields(lDataCmd)->AsDateTime(), EncodeDate(2024, 3, 2));
    EXPECT_EQ(DocLink->Fields(lTermen)->AsDateTime(), EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(L(lSubunit), 2);
    EXPECT_DOUBLE_EQ(L(lMoneda), 0);
    EXPECT_DOUBLE_EQ(L(lCurs), 1);
    EXPECT_FALSE(DocLink->Fields(lTVA)->IsNull());

    // a second run adds nothing and ends where the first did
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 1);
    EXPECT_EQ(DocLink->RecordCount(), 1);
    DocTbl->First();
    // A run that applied the parity again to the stored line would end at 0.5 / 4 = 0.125 and 40 x
    // 4 = 160. Unchanged values show that an update starts from the source row and not from what
    // the line already holds.
    EXPECT_DOUBLE_EQ(D(dCant), 0.5);
    EXPECT_DOUBLE_EQ(D(dPret), 40);

    // an update writes what a new line ends with
    Preia(111, 3);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 1);
    DocTbl->First();
    DocLink->First();
    // 3 / 4 = 0.75, while the price stays 40 because it depends on the parity and not on the
    // quantity taken.
    EXPECT_DOUBLE_EQ(D(dCant), 0.75);
    EXPECT_DOUBLE_EQ(D(dPret), 40);
    EXPECT_DOUBLE_EQ(L(lCant), 3);

    // back to 0: the line and its link go
    Preia(111, 0);
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 0);
    EXPECT_EQ(DocLink->RecordCount(), 0);
    // Generation may filter the link table while it works, but it must hand it back unfiltered.
    // Otherwise the caller would go on seeing a part of its own links.
    EXPECT_FALSE(DocLink->Filtered());
}

// With UMSECSURSA filled in, the roles of line and link are the other way round from the test
// above: the line keeps the quantity taken and the parity as they are, and the link carries the
// converted quantity.
TEST_F(SelAvizCmdPreluareDb, SourceInTheLineUnitKeepsItsParityAndLinksInTheSourceUnit)
{
    // The second argument adds a column to the source rows, here UMSECSURSA with the value 1.
    // Other tests use the same argument for columns such as DURATA or SIMBCONTIMB, which Rand can
    // then overwrite row by row.
    Deschide(19, "1 UMSECSURSA");
    Rand(111, {{"Paritate", 12}});
    Preia(111, 2);
    E->GenereazaInregistrari();
    DocTbl->First();
    DocLink->First();
    EXPECT_DOUBLE_EQ(D(dCant), 2);
    EXPECT_DOUBLE_EQ(D(dParitate), 12);
    // 2 taken x parity 12 = 24 in the source's unit. The update below gives 3 x 12 = 36, so the
    // link is computed again from the new quantity and not increased by it.
    EXPECT_DOUBLE_EQ(L(lCant), 24);
    Preia(111, 3);
    E->GenereazaInregistrari();
    DocTbl->First();
    DocLink->First();
    EXPECT_DOUBLE_EQ(D(dCant), 3);
    EXPECT_DOUBLE_EQ(L(lCant), 36);
}

// One source line can feed several document lines. Setting its row back to 0 has to find them
// through all the links that name it, not stop at the first one.
TEST_F(SelAvizCmdPreluareDb, ARowSetBackToZeroLosesEveryLinkedLine)
{
    Deschide();
    Preia(111, 2);
    Preia(112, 1);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 2);
    // a second line fed by the same source line (as an equivalent's line would be)
    DocTbl->Append();
    DocTbl->Fields(dCodObiect)->SetAsFloat(9);
    DocTbl->Post();
    DocLink->Append();
    // Reads the key of the line posted just above, which is still the current row of DocTbl. No
    // move of the cursor may come between that Post and this statement.
    DocLink->Fields(lParinte)->SetAsFloat(D(dCod));
    DocLink->Fields(lStins)->SetAsFloat(111);
    DocLink->Post();
    Stergere();
    Preia(111, 0);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 1);
    DocTbl->First();
    EXPECT_DOUBLE_EQ(D(dCodObiect), 2) << "only the other row's line stays";
    ASSERT_EQ(DocLink->RecordCount(), 1);
    DocLink->First();
    EXPECT_DOUBLE_EQ(L(lStins), 112);
}

// The chooser deletes the document line itself but leaves the link to its caller's handler. A
// caller that wires none keeps an orphan link, and this test pins that division of work.
TEST_F(SelAvizCmdPreluareDb, WithoutADeletionHandlerOnlyOneSideGoes)
{
    Deschide();
    Preia(111, 2);
    E->GenereazaInregistrari();
    Preia(111, 0);
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 0);
    EXPECT_EQ(DocLink->RecordCount(), 1) << "the link stays without the caller's handler";
}

TEST_F(SelAvizCmdPreluareDb, PriceAdjustmentTermAndOrderOfTaking)
{
    // an adjustment of -100 gives price 0, on a new line and on an update
    Deschide();
    // The price is divided by 1 + AdDim / 100, as the 4 / 1.25 = 3.2 below shows for 25. With -100
    // the divisor is 0, so the case needs its own result, a price of 0, instead of a division by
    // zero.
    Rand(111, {{"AdDim", -100}});
    Preia(111, 2);
    E->GenereazaInregistrari();
    DocTbl->First();
    EXPECT_DOUBLE_EQ(D(dPret), 0);
    Rand(112, {{"AdDim", 25}});
    Preia(112, 1);
    // This run also goes over row 111 again, whose line already exists, so the adjustment of -100
    // passes through the update path as well.
    E->GenereazaInregistrari();
    ASSERT_TRUE(DocTbl->Locate("CodObiect", Variant(2.0), {}));
    EXPECT_DOUBLE_EQ(D(dPret), 4 / 1.25);

    // kind 53: TermenCalcCmdInt 2 gives DataRef + whole(Durata x Preluat / 3600) + 1 days
    DocTbl->EmptyDataSet();
    DocLink->EmptyDataSet();
    Constanta("TermenCalcCmdInt", "2");
    Constanta("PretCmdInt", "0");
    // The added DURATA column is 7200 for all rows, which is 2 days for one piece once it is
    // divided by 3600.
    Deschide(53, "7200 DURATA");
    Preia(111, 3);
    Rand(112, {{"Termen", Variant()}});
    Preia(112, 1);
    E->GenereazaInregistrari();
    ASSERT_TRUE(DocTbl->Locate("CodObiect", Variant(1.0), {}));
    // 7200 x 3 / 3600 = 6, plus 1 makes 7 days after 15 March. Row 112 takes 1 piece and gets 2 +
    // 1 = 3 days, although its own term was cleared above.
    EXPECT_EQ(DocTbl->Fields(dTermen)->AsDateTime(), EncodeDate(2024, 3, 15) + 7);
    ASSERT_TRUE(DocTbl->Locate("CodObiect", Variant(2.0), {}));
    EXPECT_EQ(DocTbl->Fields(dTermen)->AsDateTime(), EncodeDate(2024, 3, 15) + 3) << "counted from the day, not the source's term";

    // a source term of 0 (none) leaves the term empty
    DocTbl->EmptyDataSet();
    DocLink->EmptyDataSet();
    Constanta("TermenCalcCmdInt", "4");
    Deschide(53);
    // A null term reads as 0, and in VCL date values 0 stands for 30 December 1899. The line must
    // receive null and not that date.
    Rand(111, {{"Termen", Variant()}});
    Preia(111, 1);
    E->GenereazaInregistrari();
    DocTbl->First();
    EXPECT_TRUE(DocTbl->Fields(dTermen)->IsNull());
    // the same for days taken from it
    DocTbl->EmptyDataSet();
    DocLink->EmptyDataSet();
    Deschide(19);
    // Two days are taken off the source's term. 8 March expected for article 3 is 10 March less 2,
    // while the row without a term has nothing to subtract from and must stay empty.
    E->FZileDifTermen = 2;
    Rand(111, {{"Termen", Variant()}});
    Preia(111, 1);
    Preia(113, 1);
    E->GenereazaInregistrari();
    ASSERT_TRUE(DocTbl->Locate("CodObiect", Variant(1.0), {}));
    EXPECT_TRUE(DocTbl->Fields(dTermen)->IsNull());
    ASSERT_TRUE(DocTbl->Locate("CodObiect", Variant(3.0), {}));
    EXPECT_EQ(DocTbl->Fields(dTermen)->AsDateTime(), EncodeDate(2024, 3, 8));

    // kinds 1-5 with CmdFurnOrder 2 follow the order of taking
    DocTbl->EmptyDataSet();
    DocLink->EmptyDataSet();
    Constanta("CmdFurnOrder", "2");
    Deschide(1);
    // The order numbers run against the line keys: 113 is first and 111 second. Lines written in
    // the order of their source keys would give {1, 3} instead of the expected {3, 1}.
    Rand(113, {{"OrdinePreluare", 1}});
    Rand(111, {{"OrdinePreluare", 2}});
    Preia(113, 1);
    Preia(111, 1);
    E->GenereazaInregistrari();
    std::vector<double> ordine;
    for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
        ordine.push_back(D(dCodObiect));
    EXPECT_EQ(ordine, (std::vector<double>{3, 1}));
}

// The same source row plays two programme lines in turn. UsePF decides whether a link is
// recognised by source line and programme together or by the source line alone.
TEST_F(SelAvizCmdPreluareDb, ProgrammeLinesOfOneSourceLineAreToldApart)
{
    Deschide(19, "0 CODPROGRAMF1");
    E->UsePF = true;
    Rand(111, {{"CodProgramF1", 5}});
    Preia(111, 2);
    E->GenereazaInregistrari();
    // Only the programme changes from 5 to 6 before the next run. The link {5, 2} no longer
    // matches the row, so a second line and link {6, 3} are added and the first pair is left as it
    // was.
    Rand(111, {{"CodProgramF1", 6}});
    Preia(111, 3);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 2) << "the second programme line gets its own line";
    std::vector<std::pair<double, double>> l;
    for (DocLink->First(); !DocLink->Eof(); DocLink->Next())
        l.push_back({L(lProgram), L(lCant)});
    EXPECT_EQ(l, (std::vector<std::pair<double, double>>{{5, 2}, {6, 3}}));
    // without it the first link whose line carries the article wins
    E->UsePF = false;
    Preia(111, 4);
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 2);
    DocLink->First();
    EXPECT_DOUBLE_EQ(L(lCant), 4);
}

// A composite row is broken down into one document line per material. The link is written once for
// the whole row, and later changes of quantity scale the existing material lines.
TEST_F(SelAvizCmdPreluareDb, CompositeRowWritesItsMaterialsAndRescalesThem)
{
    // The recipe makes 2 of article 1 from 1 of article 5 and 3 of article 4. Taking 4 therefore
    // uses it twice and gives 2 of article 5 and 6 of article 4.
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (61, 1, 2)");
    conn->ExecSQL("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (1, 61, 5, 1), (2, 61, 4, 3)");
    conn->ExecSQL("INSERT INTO livr (codlivr) VALUES (1)");
    conn->ExecSQL("INSERT INTO livr1 (codlivr1, codlivr, codprodcomp) VALUES (71, 1, 61)");
    Deschide(mArticoleCompuse, String(), 0, 0, true);
    E->CodDocMaster = 44;
    Stergere();
    TQlvDBSQLTable *v = E->ViewNesosite;
    // The source row is written by hand instead of coming from the server view, with the columns
    // this kind needs: the delivery line, the article, the document's prefix and number, and the
    // quantity taken.
    v->Append();
    v->FieldByName("CodLinieStinsa")->SetAsInteger(71);
    v->FieldByName("CodObiect")->SetAsInteger(1);
    v->FieldByName("PrefixDoc")->SetAsString("LV");
    v->FieldByName("NrDoc")->SetAsInteger(9);
    v->FieldByName("Preluat")->SetAsFloat(4);
    v->Post();
    // Collects article and quantity of all document lines and sorts them, so the comparisons do
    // not depend on the order in which the materials were written. On the way it checks that each
    // line carries 71 in dLivr1.
    auto materiale = [this]
    {
        std::vector<std::pair<double, double>> m;
        for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
        {
            EXPECT_DOUBLE_EQ(D(dLivr1), 71);
            m.push_back({D(dCodObiect), D(dCant)});
        }
        std::sort(m.begin(), m.end());
        return m;
    };
    E->GenereazaInregistrari();
    EXPECT_EQ(materiale(), (std::vector<std::pair<double, double>>{{4, 6}, {5, 2}}));
    ASSERT_EQ(DocLink->RecordCount(), 1);
    DocLink->First();
    // One link covers several material lines, so it can name no single parent and lParinte stays
    // null. The tie to the materials is the 71 held in their dLivr1 column.
    EXPECT_TRUE(DocLink->Fields(lParinte)->IsNull());
    EXPECT_DOUBLE_EQ(L(lCant), 4);
    DocTbl->First();
    EXPECT_EQ(DocTbl->Fields(dDenObiect)->AsString().isEmpty(), false);
    // 4 -> 6: the link and every material line x 1.5
    v->Edit();
    v->FieldByName("Preluat")->SetAsFloat(6);
    v->Post();
    E->GenereazaInregistrari();
    EXPECT_EQ(materiale(), (std::vector<std::pair<double, double>>{{4, 9}, {5, 3}}));
    DocLink->First();
    EXPECT_DOUBLE_EQ(L(lCant), 6);
    // back to 0: the materials and the link go
    v->Edit();
    v->FieldByName("Preluat")->SetAsFloat(0);
    v->Post();
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 0);
    EXPECT_EQ(DocLink->RecordCount(), 0);
}

// Improvements attach source documents to a line that already exists. The kind of the source
// decides which link column takes its key: 36 goes to CodMifix and 14 to CodIes1.
TEST_F(SelAvizCmdPreluareDb, ImprovementLinksThroughTheColumnOfTheSourceType)
{
    Deschide(mImbMifix);
    // A document line must exist and be current before generation, because improvements add no
    // line of their own. Its key is kept to check the parent of the links.
    DocTbl->Append();
    DocTbl->Post();
    const double linie = D(dCod);
    Rand(111, {{"TipDoc", 36}});
    Rand(112, {{"TipDoc", 14}});
    Rand(113, {{"TipDoc", 14}});
    Preia(111, 100);
    Preia(112, 50);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocLink->RecordCount(), 2);
    EXPECT_EQ(DocTbl->RecordCount(), 1) << "improvements add no line";
    ASSERT_TRUE(DocLink->Locate("CodMifix", Variant(111.0), {}));
    EXPECT_DOUBLE_EQ(L(lParinte), linie);
    EXPECT_DOUBLE_EQ(L(lCant), 100);
    // The two source columns exclude each other. A link that filled both would name two different
    // source lines for one quantity.
    EXPECT_TRUE(DocLink->Fields(lIes1)->IsNull());
    ASSERT_TRUE(DocLink->Locate("CodIes1", Variant(112.0), {}));
    EXPECT_DOUBLE_EQ(L(lCant), 50);
    // One row is lowered from 100 to 80 and the other set back to 0, so a single run has to update
    // the link found through one column and delete the link found through the other.
    Preia(111, 80);
    Preia(112, 0);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocLink->RecordCount(), 1);
    DocLink->First();
    EXPECT_DOUBLE_EQ(L(lMifix), 111);
    EXPECT_DOUBLE_EQ(L(lCant), 80);
}

// ---- prices

TEST_F(SelAvizCmdPreluareDb, PriceTakenOverByRateVATAndKind)
{
    // One pricing case: document kind and currency, source currency, the rate rows present and the
    // expected price. The source price is 10 in all of them, so a result can be followed straight
    // from the factors.
    struct Caz
    {
        const char *Nume;
        int32_t Tip, MonedaDoc, MonedaSursa;
        const char *Coloana; // a column of the row set to 7 (the bank) or 1 (retail price)
        // RandCurs adds a rate row for bank 3 and RandBanca one for bank 7. With both present, the
        // row's CodBanca decides which of them is used.
        bool RandCurs, RandBanca;
        double Asteptat;
        // The default lets the cases that do not depend on this constant leave it out. The loop
        // writes the constant for all cases, so a value from an earlier case is overwritten.
        const char *PrelPretNP = "0";
    };
    // 10 x 4.9 = 49, and the 2 % surcharge brings it to 49.98. The rounding argument 3 is the same
    // value that the loop writes into RotValuta and Rotunjire of the row.
    const double eur = RoundPret(10 * 4.9 * 1.02, 3);
    // The first case converts, and those after it mostly change one condition that stops or alters
    // this. The bank 7 case gives 10 x 5.1 x 1.02 = 52.02. Kind 3 adds VAT, 10 x 1.19 = 11.9. A
    // retail price is divided by 1.19 and rounded before VAT is put back and rounded again, so the
    // expected value repeats both roundings in that order.
    const Caz cazuri[] = {
        {"EUR at 4.9 with 2% surcharge", 19, 0, 1, nullptr, true, false, eur},
        {"no rate row", 19, 0, 1, nullptr, false, false, 10},
        {"the source bank's row wins", 19, 0, 1, "CodBanca", true, true, RoundPret(10 * 5.1 * 1.02, 3)},
        {"a foreign-currency document", 19, 1, 1, nullptr, true, false, 10},
        {"a national-currency source", 19, 0, 0, nullptr, true, false, 10},
        {"customs import", 5, 0, 1, nullptr, true, false, 10},
        {"input notes", 9, 0, 1, nullptr, true, false, 10},
        {"output notes", 26, 0, 1, nullptr, true, false, 10},
        {"hand-over note in lei, PrelPretNP 2: converted", 7, 0, 1, nullptr, true, false, eur, "2"},
        {"hand-over note in lei, PrelPretNP 1: the source's currency price", 7, 0, 1, nullptr, true, false, 10, "1"},
        {"another kind converts whatever PrelPretNP", 19, 0, 1, nullptr, true, false, eur, "1"},
        {"type 3 adds VAT", 3, 0, 0, nullptr, false, false, 10 * 1.19},
        {"retail price loses its VAT first", 3, 0, 0, "PretCuAmanunt", false, false,
         RoundPret(RoundPret(10 / 1.19, 3) * 1.19, 3)},
        {"retail price, another document", 19, 0, 0, "PretCuAmanunt", false, false, RoundPret(10 / 1.19, 3)},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Constanta("PrelPretNP", c.PrelPretNP);
        DocTbl->EmptyDataSet();
        Deschide(c.Tip, String(), c.MonedaDoc);
        // Puts the columns that influence the price back to neutral values, so that the special
        // column of a case is the only thing added to the row afterwards.
        Rand(111, {{"MonedaAviz", c.MonedaSursa}, {"RotValuta", 3}, {"CodBanca", 0}, {"PretCuAmanunt", 0},
                   {"Rotunjire", 3}});
        if (c.Coloana)
            Rand(111, {{c.Coloana, String(c.Coloana) == "CodBanca" ? 7 : 1}});
        TMemTable *r = E->ManCursuri.get();
        r->EmptyDataSet();
        // Adds one rate row for currency 1 with a surcharge of 2 %. The bank and the rate are the
        // parts that differ between the two calls.
        auto curs = [r](int Banca, double Curs)
        {
            r->Append();
            r->FieldByName("CodBanca")->SetAsInteger(Banca);
            r->FieldByName("CodMoneda")->SetAsInteger(1);
            r->FieldByName("Moneda")->SetAsString("EUR");
            r->FieldByName("Curs")->SetAsFloat(Curs);
            r->FieldByName("MajCurs")->SetAsFloat(2);
            r->Post();
        };
        if (c.RandCurs)
            curs(3, 4.9);
        if (c.RandBanca)
            curs(7, 5.1);
        // The new document line is left in insert state while its price is worked out, as when a
        // line is being written, and it carries the VAT of 19. Cancel at the end throws it away,
        // so no line reaches the next case.
        DocTbl->Append();
        DocTbl->FieldByName("ProcTVA")->SetAsFloat(19);
        // Pricing can store the rate it used here, as the test with 4.9731 below shows. Zeroing it
        // first means that a passing case found its rate in ManCursuri.
        E->CursFacturare = 0;
        EXPECT_NEAR(E->GetPretPreluat(), c.Asteptat, 1e-9);
        DocTbl->Cancel();
    }
}

// Kind 18 with DIPrelMonCmd set copies the source price as it is. The row is prepared so that each
// of the usual steps would show in the result.
TEST_F(SelAvizCmdPreluareDb, DispositionTakesTheSourcePriceUnchangedWhenAsked)
{
    Constanta("DIPrelMonCmd", "1");
    Deschide(18);
    // A foreign currency with a rate of 4.9 would turn 10 into 49, and the retail flag would
    // divide it by 1.19. Getting exactly 10 proves that neither step ran.
    Rand(111, {{"MonedaAviz", 1}, {"PretCuAmanunt", 1}});
    TMemTable *r = E->ManCursuri.get();
    r->Append();
    r->FieldByName("CodMoneda")->SetAsInteger(1);
    r->FieldByName("Curs")->SetAsFloat(4.9);
    r->Post();
    DocTbl->Append();
    DocTbl->FieldByName("ProcTVA")->SetAsFloat(19);
    EXPECT_DOUBLE_EQ(E->GetPretPreluat(), 10);
    DocTbl->Cancel();
}

// The client rounds prices itself, and its result has to match what the database gets for the same
// product to the last decimal, or the two would disagree on stored amounts.
TEST_F(SelAvizCmdPreluareDb, ALineGeneratedInLeiEqualsTheServersRoundedProduct)
{
    Deschide();
    // 3.337 x 4.9731 = 16.5952347, which becomes 16.59523 at 5 decimals. The factors are chosen so
    // that the product has more decimals than are kept and rounding really takes place.
    Rand(111, {{"MonedaAviz", 1}, {"RotValuta", 2}, {"Pret", 3.337}});
    TMemTable *r = E->ManCursuri.get();
    r->Append();
    r->FieldByName("CodMoneda")->SetAsInteger(1);
    r->FieldByName("Curs")->SetAsFloat(4.9731);
    r->FieldByName("MajCurs")->SetAsFloat(0);
    r->Post();
    Preia(111, 1);
    E->GenereazaInregistrari();
    DocTbl->First();
    // code 2: 5 decimals
    const String s = Scalar(conn, "SELECT ROUND(3.337 * 4.9731, 5)::text");
    // The server's text uses a decimal point whatever the user's regional settings are, so it is
    // parsed with invariant settings.
    EXPECT_DOUBLE_EQ(D(dPret), StrToFloat(s, InvariantFormatSettings()));
    // Besides the price, generation leaves the rate and the currency it converted with on the
    // chooser, where the caller can read them.
    EXPECT_DOUBLE_EQ(E->CursFacturare, 4.9731);
    EXPECT_EQ(E->MonedaFacturare, 1);
}

TEST_F(SelAvizCmdPreluareDb, ProductionRowPriceFromTheValueOfItsProduct)
{
    conn->ExecSQL("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, tip, cant, pret) VALUES (1, 111, 1, 4, 30), "
                  "(2, 111, 2, 1, 20), (3, 111, 0, 1, 999)");
    Deschide();
    Rand(111, {{"Rest", 3}, {"Preluat", 2}});
    E->GetPretProdus();
    // The expected 20 fits (4 x 30 - 1 x 20) / (3 + 2): the value of the tip 1 row less that of
    // the tip 2 row, spread over what is left plus what is taken.
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Pret")->AsFloat(), 20.00);
    // With both quantities at 0 there is nothing to divide the value by, and the price has to come
    // out as 0.
    Rand(111, {{"Rest", 0}, {"Preluat", 0}});
    E->GetPretProdus();
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("Pret")->AsFloat(), 0);
}

// ---- selection

TEST_F(SelAvizCmdPreluareDb, OneSourceDocumentIntoAnEmptyDocumentTakesEveryRest)
{
    Harness h;
    // The last argument limits the chooser to one source document, order 11. Together with a
    // document that has no lines, this is the condition for taking everything in advance.
    Deschide(19, String(), 0, 11);
    E->SkipGenerareLaIesire = true;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // The cast is to a reference, so it throws std::bad_cast if another form opens. The
            // wrong dialog therefore cannot slip through as a pass.
            auto &e = dynamic_cast<TESelAvizCmd &>(f);
            TQlvDBSQLTable *v = e.ViewNesosite;
            for (v->First(); !v->Eof(); v->Next())
                EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), v->FieldByName("RestInitial")->AsFloat());
            h.Click(e.BCancel);
        });
    // Cancelling must report false and leave ArticoleGenerate unset, even though quantities were
    // already filled in before the dialog appeared.
    EXPECT_FALSE(E->DoSelectAvizCmd());
    EXPECT_FALSE(E->ArticoleGenerate);
    // with lines already in the document nothing is taken before the dialog
    DocTbl->Append();
    DocTbl->Post();
    // The chooser is opened again after the line was added, and still for order 11 alone, so the
    // existing line is the one condition that differs from the first half.
    Deschide(19, String(), 0, 11);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(f);
            for (e.ViewNesosite->First(); !e.ViewNesosite->Eof(); e.ViewNesosite->Next())
                EXPECT_DOUBLE_EQ(e.ViewNesosite->FieldByName("Preluat")->AsFloat(), 0);
            h.Click(e.BCancel);
        });
    E->DoSelectAvizCmd();
    // The checks live inside the modal handlers. A dialog that never opened would skip them
    // without a failure, and the count of handlers still waiting is what reveals it.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SelAvizCmdPreluareDb, ConfirmedDialogGeneratesAndEnterAsksTheQuantity)
{
    Harness h;
    Deschide();
    Stergere();
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(f);
            ASSERT_TRUE(e.ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(112)), {}));
            // Queued inside the outer handler, just before the key press that opens the question.
            // The chooser is already on screen at this point, so the next modal form is the
            // quantity prompt.
            h.ExpectModal(
                [&](TCustomForm &q)
                {
                    EXPECT_GT(Pos("Introdu", q.Caption()), 0);
                    h.SetText(h.Find<TEdit>(&q, "MsgEdit"), "3");
                    h.Click(h.Find<TButton>(&q, "BtnOK"));
                });
            uint16_t key = VK_RETURN;
            e.AvizeGridKeyDown(key);
            EXPECT_DOUBLE_EQ(e.ViewNesosite->FieldByName("Preluat")->AsFloat(), 3);
            // 3 taken leaves 5, so the row began with a rest of 8. Writing the quantity has to
            // lower the rest in the same step, without any call from the test.
            EXPECT_DOUBLE_EQ(e.ViewNesosite->FieldByName("Rest")->AsFloat(), 5);
            // F6 shows the info panel and remembers it
            key = VK_F6;
            e.AvizeGridKeyDown(key);
            EXPECT_TRUE(e.RE->Visible());
            // The state of the panel is saved per user as DA or NU, so the two key presses have to
            // change both the visible panel and the stored value.
            EXPECT_EQ(ReadDefaultValue(g_sUser(), "InfoStoc_Cmd", "Defaults.Ini"), "DA");
            e.AvizeGridKeyDown(key);
            EXPECT_FALSE(e.RE->Visible());
            EXPECT_EQ(ReadDefaultValue(g_sUser(), "InfoStoc_Cmd", "Defaults.Ini"), "NU");
            // BClose is the confirming way out: DoSelectAvizCmd then returns true and generates.
            // The tests that must leave the document alone use BCancel.
            h.Click(e.BClose);
        });
    EXPECT_TRUE(E->DoSelectAvizCmd());
    EXPECT_TRUE(E->ArticoleGenerate);
    // Only row 112 was given a quantity, so a single line appears. Rows left at 0 produce nothing.
    ASSERT_EQ(DocTbl->RecordCount(), 1);
    DocTbl->First();
    EXPECT_DOUBLE_EQ(D(dCant), 3);
}

TEST_F(SelAvizCmdPreluareDb, LocationFilterShowsTheRowsOfTheChosenLocation)
{
    Harness h;
    Deschide();
    E->SkipGenerareLaIesire = true;
    // Puts row 111 alone at location 3. The filter should then show 1 of the 3 rows, and all 3
    // again when it is turned off.
    Rand(111, {{"CodLocatie", 3}});
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(f);
            e.FiltruSediu->Edit();
            e.FiltruSediu->FieldByName("CodLocatie")->SetAsInteger(3);
            e.FiltruSediu->Post();
            e.RLocatii->SetItemIndex(1);
            // The click handler is called explicitly after the index is set, so the result does
            // not depend on whether setting the index fires it.
            e.RLocatii->OnClick(e.RLocatii);
            EXPECT_EQ(e.ViewNesosite->RecordCount(), 1);
            EXPECT_EQ(e.ViewNesosite->FieldByName("CodLinieStinsa")->AsInteger(), 111);
            e.RLocatii->SetItemIndex(0);
            e.RLocatii->OnClick(e.RLocatii);
            EXPECT_EQ(e.ViewNesosite->RecordCount(), 3);
            h.Click(e.BCancel);
        });
    E->DoSelectAvizCmd();
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SelAvizCmdPreluareDb, StornoSpreadsTheTakenQuantityOverTheInputLines)
{
    Deschide();
    // The chooser receives a table of reversal links, which pair an order line with input lines
    // and quantities. The test builds it with the three columns used here, so the spreading can be
    // checked without the window that normally fills it.
    E->FManStornoCmdF = std::make_unique<TMemTable>();
    TMemTable *s = E->FManStornoCmdF.get();
    s->FieldDefs().Add("CodLinieComanda", ftLargeint);
    s->FieldDefs().Add("CodIntr1", ftLargeint);
    s->FieldDefs().Add("Cant", ftFloat);
    s->CreateDataSet();
    for (auto [i, c] : {std::pair{1, 5.0}, {2, 4.0}})
    {
        s->Append();
        s->FieldByName("CodLinieComanda")->SetAsInteger(111);
        s->FieldByName("CodIntr1")->SetAsInteger(i);
        s->FieldByName("Cant")->SetAsFloat(c);
        s->Post();
    }
    E->PrelObj = std::make_unique<TPrelCantObj>(false, E->AvizeGrid);
    E->InitPrelObjContext();
    E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {});
    Rand(111, {{"Rest", 9}, {"RestInitial", 9}, {"Preluat", 7}});
    // Field 10 is PRELUAT, the quantity taken, by the fixed column order listed in kRand further
    // down. The change handler is called by hand because no dialog is shown here.
    E->DSAvizeDataChange(nullptr, E->ViewNesosite->Fields(10));
    std::vector<double> cant;
    for (s->First(); !s->Eof(); s->Next())
        cant.push_back(s->FieldByName("Cant")->AsFloat());
    // 7 are handed out in order: the first input line keeps its 5, and the second is cut from 4 to
    // the remaining 2.
    EXPECT_EQ(cant, (std::vector<double>{5, 2}));
    Rand(111, {{"Preluat", 0}});
    E->DSAvizeDataChange(nullptr, E->ViewNesosite->Fields(10));
    // With nothing taken the links are removed altogether and not kept with a quantity of 0.
    EXPECT_TRUE(s->IsEmpty());
}

TEST_F(SelAvizCmdPreluareDb, ASpecificUnitQuantityConvertsToTheMainUnitWithoutComingBack)
{
    Harness h;
    k->ResetNUM1();
    Deschide();
    E->SkipGenerareLaIesire = true;
    // one dimension, multiplied: 5 x 2.4127 in kg (3 decimals)
    Rand(112, {{"RelatieUM1", 1}, {"D1", 2.4127}, {"CODUM1", 2}, {"UM1", 2}, {"Rest", 20}, {"RestInitial", 20},
               {"CantUMS", 10}, {"RestInitialUMS", 10}});
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(f);
            TQlvDBSQLTable *v = e.ViewNesosite;
            ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(112)), {}));
            v->Edit();
            // The quantity is written in the second unit, as if typed in the grid. Posting it sets
            // off the change handling that fills in the main unit.
            v->FieldByName("PreluatUMS")->SetAsFloat(5);
            v->Post();
            // 5 x 2.4127 = 12.0635, rounded to 12.064. Turning that back gives 12.064 / 2.4127,
            // slightly more than 5, so a return conversion would replace the number the user
            // typed.
            EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), 12.064);
            EXPECT_DOUBLE_EQ(v->FieldByName("PreluatUMS")->AsFloat(), 5) << "not converted back";
            EXPECT_NEAR(v->FieldByName("Rest")->AsFloat(), 20 - 12.064, 1e-9);
            h.Click(e.BCancel);
        });
    E->DoSelectAvizCmd();
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SelAvizCmdPreluareDb, CompositeTakeAllAsksTheLineCountAndCancelTakesEveryLine)
{
    Harness h;
    // Turns on the question about how many lines to take. The test cancels it and expects all
    // lines to be taken, so Cancel here means no limit and not that the command is dropped.
    Constanta("CereNrPrelBC", "1");
    Deschide(mArticoleCompuse, String(), 0, 0, true);
    TQlvDBSQLTable *v = E->ViewNesosite;
    // Three rows with rests of 1, 2 and 3. The different values make sure that each row receives
    // its own rest and not that of a neighbour.
    for (int i = 1; i <= 3; ++i)
    {
        v->Append();
        v->FieldByName("CodLinieStinsa")->SetAsInteger(70 + i);
        v->FieldByName("Rest")->SetAsFloat(i);
        v->FieldByName("RestInitial")->SetAsFloat(i);
        v->FieldByName("Preluat")->SetAsFloat(0);
        v->Post();
    }
    E->InitPrelObjContext();
    String titlu;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            titlu = f.Caption();
            h.Click(h.Find<TButton>(&f, "BtnRenunt"));
        });
    E->BselecttClick();
    EXPECT_EQ(titlu, "Linii preluate");
    for (v->First(); !v->Eof(); v->Next())
        EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), v->FieldByName("RestInitial")->AsFloat());
    // The grid must be visible after the command, also on the path where the question was
    // cancelled.
    EXPECT_TRUE(E->AvizeGrid->Visible());
    // Undoing the selection puts the quantities back to 0. No modal handler is queued for it,
    // because this direction asks nothing.
    E->BUnSelecttClick();
    for (v->First(); !v->Eof(); v->Next())
        EXPECT_DOUBLE_EQ(v->FieldByName("Preluat")->AsFloat(), 0);
}

// ---- checks on close

TEST_F(SelAvizCmdPreluareDb, ChecksOnCloseRefuseWithTheirMessages)
{
    Harness h;
    // One closing check: how to open the chooser, how to prepare its rows and which refusal to
    // expect. Pregatire runs after opening because it changes rows that exist only from then on.
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        const char *Extra;
        std::function<void(SelAvizCmdPreluareDb &, TESelAvizCmd &)> Pregatire;
        const char *Mesaj; // null: the close is allowed without a message
    };
    // Writes PRELUAT straight into the rows through Rand. Cases whose check looks at the remaining
    // quantity set REST themselves, so the pair of values is exactly what the case states.
    auto preia = [](SelAvizCmdPreluareDb &t, std::initializer_list<std::pair<int64_t, double>> l)
    {
        for (auto [linie, c] : l)
            t.Rand(linie, {{"Preluat", c}});
    };
    const Caz cazuri[] = {
        {"two currencies", 19, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             // Both rows have quantities taken and their prices are in currencies 1 and 2. The
             // next case keeps the same rows with a single currency and must close without a
             // message.
             t.Rand(111, {{"MonedaAviz", 1}});
             t.Rand(112, {{"MonedaAviz", 2}});
             preia(t, {{111, 1}, {112, 1}});
         },
         "Nu sunt admise preluari cu preturi exprimate in monede diferite"},
        {"one currency", 19, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             t.Rand(111, {{"MonedaAviz", 1}});
             t.Rand(112, {{"MonedaAviz", 1}});
             preia(t, {{111, 1}, {112, 1}});
         },
         nullptr},
        {"a non-billable article", 19, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             // Changes a constant and a row of nartobj that later cases also read. The end of the
             // loop sets both back, so a new case of this sort needs its own reset there.
             t.Constanta("FacturabileOnly", "1");
             t.conn->ExecSQL("UPDATE nartobj SET nefacturabil = 1 WHERE codobiect = 2");
             preia(t, {{112, 1}});
         },
         "Nu poti prelua pe comenzi articole nefacturabile"},
        {"a disposition taken in part", 19, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             t.Constanta("DispLivrIntegral", "1");
             preia(t, {{112, 1}});
             // 1 is taken and 7 are left, which makes the taking partial. The rest is written
             // after preia so that this value is the one the check finds.
             t.Rand(112, {{"Rest", 7}});
         },
         "Preluarile de pe dispozitiile de livrare trebuie sa se faca integral"},
        {"improvement accounts '', A, A", mImbMifix, "'A' SIMBCONTIMB",
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             // A row without an account is not treated as different from the rows with account A,
             // so all three can be taken together. The following case has A against B and is
             // refused.
             t.Rand(111, {{"SimbContImb", ""}});
             preia(t, {{111, 1}, {112, 1}, {113, 1}});
         },
         nullptr},
        {"improvement accounts A, B", mImbMifix, "'A' SIMBCONTIMB",
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             t.Rand(113, {{"SimbContImb", "B"}});
             preia(t, {{111, 1}, {113, 1}});
         },
         "Nu ai voie sa preiei pozitii cu conturi diferite !"},
        {"a repair note taken in part", 7, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &e)
         {
             e.NotaReparatii = true;
             preia(t, {{111, 1}});
             // 4 remain on a row that was taken from, which is what makes the hand-over of the
             // repair note incomplete.
             t.Rand(111, {{"Rest", 4}});
         },
         "Predarea se face integral la notele de reparatii !"},
        {"a customs import taking part of a note", 5, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &e)
         {
             e.DVIFaraNir = true;
             preia(t, {{111, 5}});
             t.Rand(111, {{"Rest", 0}});
         },
         "Trebuie sa preiei integral toate articolele de pe aviz"},
        {"a customs import taking the whole note", 5, nullptr,
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &e)
         {
             e.DVIFaraNir = true;
             // Here each of the three rows has a quantity and no rest, so the note is complete and
             // the close is allowed.
             for (int64_t l : {111, 112, 113})
                 t.Rand(l, {{"Preluat", 1}, {"Rest", 0}});
         },
         nullptr},
        {"two order currencies on notes", 26, "0 MONEDACMD",
         [&](SelAvizCmdPreluareDb &t, TESelAvizCmd &)
         {
             // The currency compared here is that of the orders behind the notes, MonedaCmd. The
             // currency of the note lines is left alone, so the first check on two currencies does
             // not answer in its place.
             t.Rand(111, {{"MonedaCmd", 1}, {"CodComanda1", 111}});
             t.Rand(112, {{"MonedaCmd", 2}, {"CodComanda1", 112}});
             preia(t, {{111, 1}, {112, 1}});
         },
         "Nu poti factura avize provenite din comenzi in monede diferite"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Deschide(c.Tip, c.Extra ? String(c.Extra) : String());
        c.Pregatire(*this, *E);
        String text;
        // A message is expected only where the case names one. A handler queued for an allowed
        // close would stay unused and show up in the pending count below.
        if (c.Mesaj)
            Mesaj(h, text);
        // The checks concern a confirmed close, so the result is set to mrOk first and the close
        // query is then called directly, without showing the form.
        E->SetModalResult(mrOk);
        bool poate = false;
        E->QlvDBEditFormCloseQuery(poate);
        EXPECT_EQ(poate, c.Mesaj == nullptr);
        if (c.Mesaj)
        {
            EXPECT_GT(Pos(c.Mesaj, text), 0) << text.toStdString();
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        // The checks may narrow the source rows while they look for taken ones. The filter must be
        // gone afterwards, also after a refusal, since the user then goes on working in the same
        // grid.
        EXPECT_FALSE(E->ViewNesosite->Filtered());
        // Undoes what single cases changed in the sandbox. Without it the non-billable article or
        // the whole-disposition rule would refuse the cases that follow.
        conn->ExecSQL("UPDATE nartobj SET nefacturabil = 0");
        Constanta("FacturabileOnly", "0");
        Constanta("DispLivrIntegral", "0");
    }
}

TEST_F(SelAvizCmdPreluareDb, HandOverNotCoveredByConsumptionOnlyWarns)
{
    Harness h;
    Constanta("ConsConfPredari", "1");
    Deschide(7);
    Rand(111, {{"Preluat", 1}, {"CodComanda1", 111}});
    String text;
    Mesaj(h, text);
    E->SetModalResult(mrOk);
    bool poate = false;
    E->QlvDBEditFormCloseQuery(poate);
    // Unlike the refusals in the test above, this message appears and the close still goes
    // through.
    EXPECT_TRUE(poate);
    EXPECT_GT(Pos("Consumurile nu acopera predarile !", text), 0) << text.toStdString();
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SelAvizCmdPreluareDb, TwoAgentsNeedYesAndTwoThousandRowsBuildNoList)
{
    Harness h;
    Deschide();
    // Two taken rows with different agents are enough to ask the question. The same rows serve
    // both answers.
    for (auto [linie, agent] : {std::pair{int64_t(111), 5}, {int64_t(112), 6}})
        Rand(linie, {{"Agent", agent}, {"Preluat", 1}});
    for (bool da : {false, true})
    {
        SCOPED_TRACE(da);
        String text;
        Mesaj(h, text, da);
        E->SetModalResult(mrOk);
        bool poate = false;
        E->QlvDBEditFormCloseQuery(poate);
        // The answer itself decides: No keeps the window open and Yes lets it close.
        EXPECT_EQ(poate, da);
        EXPECT_GT(Pos("agenti diferiti", text), 0);
        // The count is 2 after the second run as well, so the list is built afresh on each close
        // and not added to.
        EXPECT_EQ(E->ListaAgenti->Count(), 2);
    }
    // beyond 2000 taken rows no list is made and nothing is asked
    TQlvDBSQLTable *v = E->ViewNesosite;
    v->Locate("CodLinieStinsa", Variant(int64_t(113)), {});
    // 1999 more rows join the 2 already taken, which makes 2001, one past the limit of 2000.
    // Nearly all have different agents, so the question would certainly be asked if the list were
    // built.
    for (int i = 0; i < 1999; ++i)
    {
        v->Append();
        v->FieldByName("CodLinieStinsa")->SetAsInteger(1000 + i);
        v->FieldByName("Agent")->SetAsInteger(i);
        v->FieldByName("Preluat")->SetAsFloat(1);
        v->Post();
    }
    E->SetModalResult(mrOk);
    bool poate = false;
    E->QlvDBEditFormCloseQuery(poate);
    EXPECT_TRUE(poate);
    EXPECT_EQ(E->ListaAgenti->Count(), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SelAvizCmdPreluareDb, ResultListsOfTheTakenRows)
{
    // A case sets some constants and names the three lists expected from the same two taken rows:
    // source documents, remarks and internal orders.
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        std::vector<std::pair<const char *, const char *>> Constante;
        std::vector<String> Avize, Obs, CmdInt;
    };
    // Both taken rows come from order 11, so its key and its remark appear once. For kind 26 the
    // two constants decide whether the number, or the number with the remark, is listed. For kind
    // 7 the value 3 adds one internal order entry per article, while 2 gives none.
    const std::vector<Caz> cazuri = {
        {"invoice: notes once, remarks trimmed once", 19, {}, {"11"}, {"urgent"}, {}},
        {"notes invoice: number and remarks", 26, {{"NrAvizInObsFact", "1"}, {"ObsAvizInObsFact", "1"}}, {"11"},
         {"AE 101 - urgent"}, {}},
        {"notes invoice: the number alone", 26, {{"NrAvizInObsFact", "1"}}, {"11"}, {"AE 101"}, {}},
        {"hand-over: internal orders with the article", 7, {{"ObsBCNPDinCmdInt", "3"}}, {}, {"urgent"},
         {"CMD101(Paine 500g)", "CMD101(Lapte 1L)"}},
        {"hand-over: no internal-order list", 7, {{"ObsBCNPDinCmdInt", "2"}}, {}, {"urgent"}, {}},
    };
    // The remark is stored with blanks on both sides, so finding exactly 'urgent' in the lists
    // shows that it is trimmed on the way.
    conn->ExecSQL("UPDATE comanda SET obs = '  urgent ' WHERE codcomanda = 11");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        for (auto [n, v] : c.Constante)
            Constanta(n, v);
        Deschide(c.Tip);
        Preia(111, 1);
        Preia(112, 1);
        E->GetListe(true, true);
        // Copies a string list into a vector, so that a failed comparison covers content, order
        // and length at once.
        auto lista = [](TStringList *l)
        {
            std::vector<String> r;
            for (int i = 0; i < l->Count(); ++i)
                r.push_back(l->Strings(i));
            return r;
        };
        EXPECT_EQ(lista(E->ListaAvize.get()), c.Avize);
        EXPECT_EQ(lista(E->ListaObs.get()), c.Obs);
        EXPECT_EQ(lista(E->ListaCmdInt.get()), c.CmdInt);
        // Sets the constants of the case back to 0, because the next case names only those it
        // needs.
        for (auto [n, v] : c.Constante)
            Constanta(n, "0");
    }
}

TEST_F(SelAvizCmdPreluareDb, AnEmptyListOfNotesSaysSoAndGivesFalse)
{
    Harness h;
    // No source row is offered here, so DoSelectAvizCmd has to stop with the message and return
    // false without showing the chooser. The text names the currency of the document.
    Deschide(9, String(), 0, 0, true);
    String text;
    Mesaj(h, text);
    EXPECT_FALSE(E->DoSelectAvizCmd());
    EXPECT_GT(Pos("Nu sunt avize in moneda RON", text), 0) << text.toStdString();
}

// ---- colours

TEST_F(SelAvizCmdPreluareDb, GridColoursByLevelStockDeliveryAndDeliveryType)
{
    Deschide(7);
    // The dialog is not shown in this test, so the test itself binds the grid to its data and
    // turns on the column for delivery from stock.
    E->AvizeGrid->SetDataSource(E->DSAvize);
    ASSERT_TRUE(E->Coloana("PRELDINSTOC"));
    E->Coloana("PRELDINSTOC")->SetVisible(true);
    E->Coloana("PRELDINSTOC")->SetCanSelect(true);
    // A small off-screen bitmap provides the canvas. Just the brush and font left by the drawing
    // handler are read, no pixels, so its size does not matter.
    TBitmap bmp;
    bmp.SetWidth(10);
    bmp.SetHeight(10);
    TCanvas *c = bmp.Canvas();
    // Puts brush and font back to neutral before calling the drawing handler for one column. A
    // colour left by the previous call could otherwise pass for the result of this one.
    auto pinteaza = [&](const char *Camp)
    {
        c->Brush()->SetColor(clWhite);
        c->Font()->SetColor(clWindowText);
        c->Font()->SetStyle({});
        bool p = false;
        E->AvizeGridDrawACell(nullptr, c, TRect(0, 0, 10, 10), 0, E->Coloana(Camp), 0, p);
    };
    Rand(111, {{"Nivel", 7}, {"PrelDinStoc", 1}});
    pinteaza("DenObiect");
    EXPECT_EQ(c->Brush()->Color(), RGB(131, 210, 117)) << "a level above 3 is painted as 3";
    Rand(111, {{"Nivel", 1}});
    // Rest is among the columns coloured by level, while Pret, painted next with the same row,
    // keeps the white it started with.
    pinteaza("Rest");
    EXPECT_EQ(c->Brush()->Color(), RGB(165, 167, 160));
    pinteaza("Pret");
    EXPECT_EQ(c->Brush()->Color(), clWhite) << "other columns keep the grid's brush";
    pinteaza("PrelDinStoc");
    // A row marked 1 for delivery from stock is written in bold red in that column. The value 2,
    // checked at the end of the test, gives green.
    EXPECT_EQ(c->Font()->Color(), RGB(255, 0, 0));
    EXPECT_TRUE(c->Font()->Style().Contains(fsBold));
    // kind 19: the delivery type paints every column, the stock-delivery font still follows its rule
    E->FTipDoc = 19;
    Rand(111, {{"PrelDinStoc", 2}, {"TipLivrare", 3}});
    for (const char *camp : {"DenObiect", "Pret", "PrelDinStoc"})
    {
        SCOPED_TRACE(camp);
        pinteaza(camp);
        EXPECT_EQ(c->Brush()->Color(), RGB(253, 164, 111));
    }
    // The last column painted in the loop is PrelDinStoc, so the font on the canvas is that
    // column's.
    EXPECT_EQ(c->Font()->Color(), RGB(0, 128, 0));
}
} // namespace

// Compares whole pictures of the grid with stored ones. It covers what the previous test cannot
// see, such as how colours, columns and text come out together.
TEST_F(SelAvizCmdPreluareDb, GridPicturesOfAHandOverAndAnInvoice)
{
    Harness h;
    struct Caz
    {
        int32_t Tip;
        const char *Poza;
        std::function<void(SelAvizCmdPreluareDb &)> Randuri;
    };
    // For kind 7 the rows differ in level and for kind 19 in delivery type, since these are what
    // colour the grid in the two kinds. The level 7 exercises the upper limit.
    const Caz cazuri[] = {
        {7, "SelAvizCmdCulori7.png",
         [](SelAvizCmdPreluareDb &t)
         {
             t.Rand(111, {{"Nivel", 0}});
             t.Rand(112, {{"Nivel", 2}, {"PrelDinStoc", 1}});
             t.Rand(113, {{"Nivel", 7}});
         }},
        {19, "SelAvizCmdCulori19.png",
         [](SelAvizCmdPreluareDb &t)
         {
             t.Rand(111, {{"TipLivrare", 3}});
             t.Rand(112, {{"TipLivrare", 2}});
             t.Rand(113, {{"TipLivrare", 4}});
         }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        Deschide(c.Tip);
        E->SkipGenerareLaIesire = true;
        c.Randuri(*this);
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &e = dynamic_cast<TESelAvizCmd &>(f);
                // The column for delivery from stock is shown before the picture is taken, so the
                // picture includes its font colours.
                e.AvizeGrid->ShowHideColoana("PrelDinStoc", true);
                String why;
                // MatchGolden fills why with the reason for a mismatch. Closing the dialog comes
                // after this check, and EXPECT lets the handler reach it even when the pictures
                // differ.
                EXPECT_TRUE(h.MatchGolden(h.Grab(e.AvizeGrid), String(TESTS_FIXTURES) + "/" + c.Poza, &why))
                    << why.toStdString();
                h.Click(e.BCancel);
            });
        E->DoSelectAvizCmd();
    }
}

// ---- source views of supplier orders, delivery notes and pending invoices
namespace
{
// The first 78 columns that the checked source views must have, in this order. The order is a
// contract, because the chooser's columns are also reached by number: 4 is the source line, 10 the
// quantity taken and 32 the article's name. A column added to a view belongs after these.
const char *const kRand[78] = {
    "PREFIXDOC", "NRDOC", "NIVEL", "DATADOC", "CODLINIESTINSA", "PRET", "CODOBIECT", "CANT", "REST",
    "RESTINITIAL", "PRELUAT", "UMSEC", "DENUM", "PROCTVA", "TIPLINIE", "TERMEN", "CONTSERVICIU", "MONEDAAVIZ",
    "CURSAVIZ", "TVAAVIZ", "CODTVA", "CODACCIZE", "CODTAXA1", "CODTAXA2", "GESTIMPLICITA", "ADDIM", "PROCDISC",
    "CODLOCATIE", "PARITATE", "AGENT", "DENAGENT", "SIMBOL", "DENOBIECT", "ECHIVALENTA", "CANTECHIVALATA", "MIFIX",
    "ARETG", "CERTIFICAT", "OBSDOC", "OBSARTICOL", "ZILEPLATA", "DENUMPRINCIPALA", "GARANTIE", "CODDOC",
    "PRELDINSTOC", "ZILEART", "INDEXLOCAL", "CODINTERN", "CODCOMANDA1", "D1", "D2", "D3", "ROTVALUTA", "CODEXTCLI",
    "REZIDUU", "RELATIEUM1", "MAT_D1", "MAT_D2", "MAT_D3", "TIPTVA", "TIPPLATA", "CADOU", "PRETPROMO", "CADOULINK",
    "BENEFICIAR", "DENLAPARTENER", "UMCORELAT", "PUCORELAT", "CANTCORELAT", "ORDINEPRELUARE", "PRODUS", "CODEXTERN",
    "CUSTODIE", "CODPROIECT", "CODPRODCOMP", "NRI", "CODSUBUNIT", "DEN_SUBUNIT"};

// Adds supplier orders, output notes, input notes and a pending invoice to the sandbox and opens
// choosers of its own on them. The tests compare the keys of the rows listed, so a wrong join or
// condition shows as an extra or missing key. The chooser is kept in V and has to go before the
// data it works on.
class SelAvizCmdSurseDb : public SelAvizCmdPreluareDb
{
public:
    void SetUp() override
    {
        SelAvizCmdPreluareDb::SetUp();
        // The working month is a global that the views by month depend on, set here to March 2024.
        // The fixture owns the object and deletes it in TearDown.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        for (const char *s : {
                 "INSERT INTO num1 (codum1, codum, den_um1, raport, paritate) VALUES (5, 1, 'cutie 5', 5, 1)",
                 "INSERT INTO nartcli (codnartcli, codobiect, codpart, denumire) VALUES (1, 1, 2, 'Paine la "
                 "furnizor')",
                 // supplier orders of partner 2: approved, needing no approval, needing an approval not given
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, "
                 "luna, subunitatea, moneda, facturabil, nrmaxaprobari, inchisa) VALUES (21, 8, 0, 1, 'CF', 1, "
                 "'2024-03-02', 2, 2024, 3, 2, 0, 1, 0, 0), (22, 8, 0, 1, 'CF', 2, '2024-03-02', 2, 2024, 3, 2, 0, 0, "
                 "0, 0), (23, 8, 0, 1, 'CF', 3, '2024-03-02', 2, 2024, 3, 2, 0, 0, 2, 0)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                 "restacceptat, acceptum1) VALUES (211, 21, 1, 1, 5, 3, 10, 10, 4), (221, 22, 1, 2, 1, 4, 1, 1, 0), "
                 "(231, 23, 1, 4, 1, 5, 1, 1, 0)",
                 // output notes of client 1 in March, April and May, of client 3 in March, one in euro
                 "INSERT INTO iesiri (codies, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
                 "subunitatea) VALUES (41, 20, 0, 1, 'AE', 41, '2024-04-02', 1, 2024, 4, 2), (42, 20, 0, 1, 'AE', 42, "
                 "'2024-05-02', 1, 2024, 5, 2), (43, 20, 0, 1, 'AE', 43, '2024-03-02', 3, 2024, 3, 2), (44, 20, 0, 1, "
                 "'AE', 44, '2024-03-02', 1, 2024, 3, 2), (45, 20, 0, 1, 'AE', 45, '2024-03-02', 1, 2024, 3, 2)",
                 "INSERT INTO iesiri1 (codies1, codies, codobiect, umsec, pu, cant, restfact, tiplinie) VALUES (411, "
                 "41, 1, 1, 10, 3, 3, '='), (412, 41, 1, 1, 10, 3, 3, 'T'), (421, 42, 1, 1, 10, 3, 3, '='), (431, 43, "
                 "1, 1, 10, 3, 3, '='), (441, 44, 1, 1, 10, 3, 3, '='), (451, 45, 1, 1, 10, 3, 3, '='), (452, 45, 2, "
                 "1, 10, 3, 3, 'G')",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs) VALUES (1, 20, 44, 1, 4.9)",
                 // a pending invoice of supplier 2 with a goods, a service and a value line; an input note
                 "INSERT INTO intrari (codintr, tipdoc, tipfactura, anulat, operat, prefixdoc, nrdoc, datadoc, "
                 "partener, an, luna, subunitatea) VALUES (61, 9, 9, 0, 1, 'FA', 61, '2024-03-02', 2, 2024, 3, 2), "
                 "(71, 2, 0, 0, 1, 'AV', 71, '2024-03-02', 2, 2024, 3, 2)",
                 "INSERT INTO intrari1 (codintr1, codintr, codobiect, umsec, pu, cant, restasteptare, restfact, "
                 "tiplinie) VALUES (611, 61, 1, 1, 2, 4, 4, 0, '='), (612, 61, 3, 1, 2, 1, 1, 0, 'S'), (613, 61, 3, "
                 "1, 2, 1, 1, 0, 'V'), (711, 71, 1, 5, 2, 10, 0, 10, '=')",
             })
            conn->ExecSQL(s);
    }

    // Opens a chooser of the given kind and partner, with DocLink unless another link table is
    // passed. The reference returned is valid until the next call.
    TESelAvizCmd &Sursa(int32_t Tip, int32_t Part, bool Generator = false, TDataSet *Link = nullptr)
    {
        // Destroys the old chooser before the new one is built. With the second reset alone, the
        // new object would be constructed while the old one still existed.
        V.reset();
        V.reset(new TESelAvizCmd(Tip, Part, EncodeDate(2024, 3, 15), DocTbl.get(), Link ? Link : DocLink.get(),
                                 nullptr, 0, 0, 0, Generator));
        return *V;
    }

    // Returns the source line keys in ascending order, so the expectations do not depend on how a
    // view sorts. It leaves the cursor at the end, so a test that reads a row afterwards has to
    // locate it first.
    static std::vector<int64_t> Linii(TDataSet *v)
    {
        std::vector<int64_t> r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName("CodLinieStinsa")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<int64_t> Linii() { return Linii(V->ViewNesosite); }

    // Checks the fixed columns by position. The count is asserted first, because the loop would
    // otherwise reach for fields that do not exist.
    static void Pozitii(TDataSet *v)
    {
        ASSERT_GE(v->FieldCount(), 78);
        for (int i = 0; i < 78; ++i)
        {
            const String n = UpperCase(v->Fields(i)->FieldName());
            if (i == 7)
            {
                // Position 7 is the one place where two names are accepted: the order views call
                // the quantity CANTACCEPTAT and others CANT.
                EXPECT_TRUE(n == "CANT" || n == "CANTACCEPTAT") << n.toStdString();
            }
            else
            {
                EXPECT_EQ(n, kRand[i]) << i;
            }
        }
    }

    void TearDown() override
    {
        // The chooser goes first, while the working month, the connection and the document tables
        // it was given still exist. The base class clears its own part last.
        V.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        SelAvizCmdPreluareDb::TearDown();
    }

    std::unique_ptr<TESelAvizCmd> V;
};

TEST_F(SelAvizCmdSurseDb, SupplierOrdersInTheLineUnitWithTheirFixedColumns)
{
    Sursa(1, 2);
    Pozitii(V->ViewNesosite);
    // All three orders of partner 2 are listed while the constants for approval are off, including
    // the one that still waits for its approval.
    EXPECT_EQ(Linii(), (std::vector<int64_t>{211, 221, 231}));
    TDataSet *v = V->ViewNesosite;
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(211)), {}));
    // The order line has 10 at a price of 3 in unit 5, which holds 5 base units. It is shown as 10
    // / 5 = 2 at 3 x 5 = 15, so its value stays 30.
    EXPECT_DOUBLE_EQ(v->FieldByName("CantAcceptat")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(v->FieldByName("Rest")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(v->FieldByName("Pret")->AsFloat(), 15);
    EXPECT_DOUBLE_EQ(v->FieldByName("Paritate")->AsFloat(), 5);
    EXPECT_EQ(v->FieldByName("DenUMPrincipala")->AsString(), "cutie 5");
    EXPECT_EQ(v->FieldByName("UMSecSursa")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(v->FieldByName("CantUMS")->AsFloat(), 4);
    EXPECT_EQ(v->FieldByName("DenLaPartener")->AsString(), "Paine la furnizor");
    // the storno view does not convert
    Sursa(66, 2);
    Pozitii(V->ViewNesosite);
    ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(211)), {}));
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("Rest")->AsFloat(), 10);
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("Pret")->AsFloat(), 3);
}

TEST_F(SelAvizCmdSurseDb, ReceivedSecondUnitQuantityAndLoadingDispositions)
{
    conn->ExecSQL("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (811, 71, 1, 10)");
    conn->ExecSQL("INSERT INTO intrlink (codintrlink, codintr1, codliniecomanda, cant) VALUES (1, 811, 211, 10)");
    conn->ExecSQL("INSERT INTO nirstoc (codnirstoc, codintr1, codobiect, cantum1) VALUES (81, 811, 1, 4)");
    Sursa(1, 2);
    ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(211)), {}));
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("CantUMS")->AsFloat(), 0) << "all 4 in the second unit arrived";
    // an order that is itself a disposition is not offered to a loading disposition
    conn->ExecSQL("UPDATE comanda SET displivrare = 1 WHERE codcomanda = 21");
    // The chooser is built here directly because Sursa has no parameter for the last argument, the
    // one that makes it a loading disposition.
    V.reset();
    V.reset(new TESelAvizCmd(8, 2, EncodeDate(2024, 3, 15), DocTbl.get(), DocLink.get(), nullptr, 0, 0, 0, false,
                             nullptr, true));
    ASSERT_TRUE(V->FDispozitieIncarcare);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{221, 231}));
    // Opened as an ordinary supplier order, the same data lists 211 again, so the exclusion
    // belongs to the loading disposition alone.
    Sursa(1, 2);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{211, 221, 231}));
}

TEST_F(SelAvizCmdSurseDb, AnInvoicedNoteLineIsListedOnlyWhileTheDocumentIsLinkedToIt)
{
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies, codobiect, umsec, pu, cant, restfact, tiplinie) VALUES "
                  "(453, 45, 1, 1, 10, 3, 0, '=')");
    Sursa(26, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{451}));
    // This table holds the links the document was loaded with. A line found there must stay
    // visible even with a rest of 0, or the user could not change what the document already took
    // from it.
    conn->ExecSQL("INSERT INTO tmp_ieslink_initial (codlinieaviz) VALUES (453)");
    Sursa(26, 1);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{451, 453}));
    ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(453)), {}));
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("Rest")->AsFloat(), 0);
}

TEST_F(SelAvizCmdSurseDb, PendingInvoicesGenerateWithoutTheDialogOrSayThereAreNone)
{
    Harness h;
    // Kind 2 uses a link table with columns of its own, so a separate one is made and passed in
    // place of DocLink.
    auto link = Tabel("IntrAsteptLink", {"CodIntr1", "CodLinieFactura", "Cant"});
    // without the input documents' module the lines are generated at once
    Sursa(2, 2, false, link.get());
    EXPECT_TRUE(V->DoSelectAvizCmd());
    EXPECT_EQ(h.PendingExpectations(), 0) << "no dialog";
    // a supplier without pending invoices
    Sursa(2, 3, false, link.get());
    String text;
    Mesaj(h, text);
    EXPECT_FALSE(V->DoSelectAvizCmd());
    EXPECT_GT(Pos("Nu sunt facturi in asteptare in moneda RON", text), 0) << text.toStdString();
    // The link table is local to this test while V belongs to the fixture. The chooser holds a
    // pointer to that table, so it must be destroyed before the table goes out of scope.
    V.reset();
}

TEST_F(SelAvizCmdSurseDb, SupplierOrdersByPartnerNameAndApproval)
{
    struct Caz
    {
        const char *Constanta;
        std::vector<int64_t> Linii;
    };
    // Article 1 alone has a name at partner 2, so DenLaClient_F leaves 211. AprobariCmdFurn drops
    // 231, which needs 2 approvals and has none. FacturabilCF leaves 211, the one order with the
    // billable flag set.
    for (const Caz &c : {Caz{nullptr, {211, 221, 231}}, Caz{"DenLaClient_F", {211}},
                         Caz{"AprobariCmdFurn", {211, 221}}, Caz{"FacturabilCF", {211}}})
    {
        SCOPED_TRACE(c.Constanta ? c.Constanta : "none");
        if (c.Constanta)
            Constanta(c.Constanta, "1");
        Sursa(1, 2);
        EXPECT_EQ(Linii(), c.Linii);
        if (c.Constanta && String(c.Constanta) == "DenLaClient_F")
        {
            ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(211)), {}));
            EXPECT_EQ(V->ViewNesosite->FieldByName("DenObiect")->AsString(), "Paine la furnizor");
        }
        // Each constant is tried alone, so it is switched off again before the next case.
        if (c.Constanta)
            Constanta(c.Constanta, "0");
    }
}

TEST_F(SelAvizCmdSurseDb, OutputNotesByMonthOffsetCurrencyLineKindAndPartner)
{
    Sursa(26, 1);
    Pozitii(V->ViewNesosite);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{451})) << "April is after the working month; 441 is in euro";
    // working month 24291 (March 2024) plus one: April's notes, not May's
    Constanta("DefazajAvizOut", "1");
    Sursa(26, 1);
    // The offset of one month lets in 411 from the April note but not 412 of the same note, whose
    // kind is T. The May note stays out.
    EXPECT_EQ(Linii(), (std::vector<int64_t>{411, 451}));
    Constanta("DefazajAvizOut", "0");
    // the generator without a partner: every partner, named in Beneficiar
    Sursa(26, 0, true);
    Pozitii(V->ViewNesosite);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{431, 451}));
    ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(431)), {}));
    EXPECT_EQ(V->ViewNesosite->FieldByName("Beneficiar")->AsString(), "ION POPESCU");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM man_iesiri"), "3") << "the session's copy of every partner's notes";
}

TEST_F(SelAvizCmdSurseDb, InputNotesAndPendingInvoices)
{
    Sursa(9, 2);
    Pozitii(V->ViewNesosite);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{711}));
    ASSERT_TRUE(V->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(711)), {}));
    // 10 left in a unit of 5 are shown as 10 / 5 = 2, and the stored price 2 becomes 2 x 5 = 10.
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("Rest")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(V->ViewNesosite->FieldByName("Pret")->AsFloat(), 10);
    // the customs-import form: the partner and the subunit those the server session was given
    conn->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    q.SetSQLText("SELECT * FROM " + V->V_AVIZE_INTRARE() + " X WHERE MONEDAAVIZ = 0");
    q.Open();
    Pozitii(&q);
    EXPECT_EQ(Linii(&q), (std::vector<int64_t>{711}));
    // The query must be closed and opened again for the partner set next to take effect. Partner 3
    // has no input notes, so the list then comes out empty.
    q.Close();
    conn->ExecSQL("SELECT pkg_intrari_setparteneraviz(3)");
    q.Open();
    EXPECT_EQ(Linii(&q), std::vector<int64_t>{});
    q.Close();
    // pending invoices: service and value lines are never listed
    auto link = Tabel("IntrAsteptLink", {"CodIntr1", "CodLinieFactura", "Cant"});
    Sursa(2, 2, false, link.get());
    ASSERT_TRUE(V->FactInAsteptare);
    EXPECT_EQ(Linii(), (std::vector<int64_t>{611}));
    V.reset();
}
} // namespace

// ---- equivalent articles and links already taken

namespace
{
// One equivalent of source line Linie in the chooser's memory table.
void Echivalenta(TESelAvizCmd &E, int64_t Linie, int64_t Index, int64_t Obiect, double Cant, double Paritate = 1)
{
    TMemTable *e = E.Echivalente.get();
    // field by field as the equivalents dialog's grid writes them: the row back in edit after a reaction posts it
    auto pune = [e](const char *Camp, const Variant &v)
    {
        if (e->State() != dsEdit && e->State() != dsInsert)
            e->Edit();
        e->FieldByName(Camp)->SetValue(v);
    };
    e->Append();
    pune("CodLinieStinsa", Variant(Linie));
    pune("IndexLocal", Variant(Index));
    pune("CodObiectEchiv", Variant(Obiect));
    pune("DenObiectEchiv", Variant("Echivalent " + IntToStr(Obiect)));
    pune("Paritate", Variant(Paritate));
    pune("CantEchivalata", Variant(Cant));
    // The row keeps two quantities: CantEchivalata in the unit of the ordered article and Cant in
    // that of the equivalent. With 3 and a parity of 2 the equivalent's quantity is 6.
    pune("Cant", Variant(Cant * Paritate));
    pune("TipLinie", Variant(String("=")));
    pune("UMSec", Variant(int64_t(1)));
    e->Post();
}

// A link of the document's lines: Parinte's line took Cant of source line Stins.
void Link(TMemTable *l, double Parinte, double Stins, double Cant)
{
    l->Append();
    l->Fields(lParinte)->SetAsFloat(Parinte);
    l->Fields(lStins)->SetAsFloat(Stins);
    l->Fields(lCant)->SetAsFloat(Cant);
    l->Post();
}
} // namespace

TEST_F(SelAvizCmdPreluareDb, LinksOfTheDocumentGoBackToTheRestsAndShowAsTaken)
{
    // the document as loaded: its line -1 took 5 of line 111 and its line -2 (an equivalent of article 1) 2 of 112
    auto initial = Tabel("IesLinkInit", {"CodParinte", "CodStins", "Cant"});
    // Both tables get the same links: one stands for the state when the document was loaded, the
    // other for its current state. The test gives back from the first and shows as taken from the
    // second.
    for (auto *l : {initial.get(), DocLink.get()})
    {
        Link(l, -1, 111, 5);
        Link(l, -2, 112, 2);
    }
    // Only line -2 is added to the document, with article 7 standing in for article 2 at parity 3.
    // Line -1 has a link but no document line, which is the case where no equivalent can be built.
    DocTbl->Append();
    DocTbl->Fields(dCod)->SetAsFloat(-2);
    DocTbl->Fields(dCodObiect)->SetAsFloat(7);
    DocTbl->Fields(dDenObiect)->SetAsString("Inlocuitor");
    DocTbl->Fields(dOrig)->SetAsFloat(2);
    DocTbl->Fields(dParOrig)->SetAsFloat(3);
    DocTbl->Fields(dTipLinie)->SetAsString("=");
    DocTbl->Fields(dUM)->SetAsFloat(4);
    DocTbl->Post();
    Deschide();
    TQlvDBSQLTable *v = E->ViewNesosite;
    // the view leaves out what the document took; the server's rests give the figures back
    auto rest = [this](int64_t l) { return StrToFloat(Scalar(conn, "SELECT restacceptat FROM comanda1 WHERE codcomanda1 = " + IntToStr(l))); };
    // The second argument is a sign: -1 adds the linked quantities back to the rests, and 1 writes
    // them as taken. Giving back comes first, so that the taking starts from the full rest.
    E->PerformLink(initial.get(), -1);
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    EXPECT_DOUBLE_EQ(v->FieldByName("REST")->AsFloat(), rest(111) + 5);
    EXPECT_DOUBLE_EQ(v->FieldByName("RESTINITIAL")->AsFloat(), rest(111) + 5);
    EXPECT_DOUBLE_EQ(v->Fields(10)->AsFloat(), 0);
    EXPECT_TRUE(E->Echivalente->IsEmpty()) << "giving back builds no equivalents";
    E->PerformLink(DocLink.get(), 1);
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    EXPECT_DOUBLE_EQ(v->Fields(10)->AsFloat(), 5);
    EXPECT_EQ(v->FieldByName("ECHIVALENTA")->AsInteger(), 0) << "line -1 is not in the document: no equivalent";
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(112)), {}));
    EXPECT_DOUBLE_EQ(v->Fields(10)->AsFloat(), 2);
    EXPECT_EQ(v->FieldByName("ECHIVALENTA")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(v->FieldByName("CANTECHIVALATA")->AsFloat(), 2);
    ASSERT_EQ(E->Echivalente->RecordCount(), 1);
    TMemTable *e = E->Echivalente.get();
    e->First();
    EXPECT_EQ(e->FieldByName("CodLinieStinsa")->AsLargeInt(), 112);
    EXPECT_EQ(e->FieldByName("IndexLocal")->AsLargeInt(), 1);
    EXPECT_EQ(e->FieldByName("CodObiectEchiv")->AsLargeInt(), 7);
    EXPECT_EQ(e->FieldByName("DenObiectEchiv")->AsString(), "Inlocuitor");
    EXPECT_DOUBLE_EQ(e->FieldByName("Paritate")->AsFloat(), 3);
    // 2 taken of the ordered article x parity 3 = 6 of the replacement. The parity comes from the
    // column dParOrig of the document line.
    EXPECT_DOUBLE_EQ(e->FieldByName("Cant")->AsFloat(), 6);
    EXPECT_EQ(e->FieldByName("UMSec")->AsLargeInt(), 4);
    // Both link tables were walked with their own cursors and perhaps filters, and both must come
    // back unfiltered to the caller.
    EXPECT_FALSE(DocLink->Filtered());
    EXPECT_FALSE(initial->Filtered());
}

TEST_F(SelAvizCmdPreluareDb, LinksOfASourceCountedInItsOwnUnitAreDividedByTheParity)
{
    Link(DocLink.get(), -1, 111, 8);
    Deschide(19, "1 UMSECSURSA");
    Rand(111, {{"Paritate", 4}});
    const double rest = E->ViewNesosite->FieldByName("REST")->AsFloat();
    E->PerformLink(DocLink.get(), -1);
    // The link holds 8 in the source's unit, and 8 / 4 = 2 in the unit of the row. The same 2 then
    // appears as the quantity taken.
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("REST")->AsFloat(), rest + 2);
    E->PerformLink(DocLink.get(), 1);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->Fields(10)->AsFloat(), 2);
}

// A source row with equivalents spreads over several lines: one per equivalent, and one for the
// ordered article if something is left for it. Each line has its own link to the same source line.
TEST_F(SelAvizCmdPreluareDb, EquivalentsGetLinesOfTheirOwnAndADroppedOneLosesOnlyItsLine)
{
    Deschide();
    Stergere();
    Preia(111, 5);
    Echivalenta(*E, 111, 1, 2, 3, 2);
    Echivalenta(*E, 111, 2, 3, 2);
    // Generation needs the flag and the total on the source row as well as the equivalents
    // themselves. Here 3 + 2 = 5 covers the whole quantity taken.
    Rand(111, {{"ECHIVALENTA", 1}, {"CANTECHIVALATA", 5}});
    E->GenereazaInregistrari();
    // all 5 went to equivalents: no line of the ordered article
    ASSERT_EQ(DocTbl->RecordCount(), 2);
    ASSERT_EQ(DocLink->RecordCount(), 2);
    // This finder and the next one stop on the matching row and leave the table there. The checks
    // after a successful call read that row, so no other move may come between.
    auto linie = [this](double Obiect)
    {
        for (DocTbl->First(); !DocTbl->Eof(); DocTbl->Next())
            if (D(dCodObiect) == Obiect)
                return true;
        return false;
    };
    auto link = [this](double Parinte)
    {
        for (DocLink->First(); !DocLink->Eof(); DocLink->Next())
            if (L(lParinte) == Parinte)
                return true;
        return false;
    };
    ASSERT_TRUE(linie(2));
    EXPECT_DOUBLE_EQ(D(dOrig), 1);
    EXPECT_DOUBLE_EQ(D(dParOrig), 2);
    EXPECT_DOUBLE_EQ(D(dParitate), 1);
    // The equivalent's line holds 3 x 2 = 6 in its own unit, while its link keeps the 3 that count
    // against the ordered article.
    EXPECT_DOUBLE_EQ(D(dCant), 6);
    EXPECT_DOUBLE_EQ(D(dPret), 10);
    ASSERT_TRUE(link(D(dCod)));
    EXPECT_DOUBLE_EQ(L(lStins), 111);
    EXPECT_DOUBLE_EQ(L(lCant), 3);
    ASSERT_TRUE(linie(3));
    ASSERT_TRUE(link(D(dCod)));
    EXPECT_DOUBLE_EQ(L(lCant), 2);

    // the second equivalent dropped, its 2 back on the ordered article; the first one now takes 4
    E->Echivalente->Last();
    // Removes the equivalent of article 3 from the table alone. The next generation has to notice
    // that its document line no longer has a counterpart and delete it.
    E->Echivalente->Delete();
    E->Echivalente->First();
    E->Echivalente->Edit();
    E->Echivalente->FieldByName("CantEchivalata")->SetAsFloat(4);
    E->Echivalente->FieldByName("Cant")->SetAsFloat(8);
    E->Echivalente->Post();
    // 6 taken less 4 through the remaining equivalent leaves 2 for the ordered article, which gets
    // a line now. The equivalent's line moves to 4 x 2 = 8.
    Preia(111, 6);
    Rand(111, {{"CANTECHIVALATA", 4}});
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 2);
    EXPECT_FALSE(linie(3));
    ASSERT_TRUE(linie(1));
    EXPECT_DOUBLE_EQ(D(dCant), 2);
    ASSERT_TRUE(linie(2));
    EXPECT_DOUBLE_EQ(D(dCant), 8);
    ASSERT_TRUE(link(D(dCod)));
    EXPECT_DOUBLE_EQ(L(lCant), 4);
    EXPECT_FALSE(DocLink->Filtered());
    EXPECT_FALSE(E->Echivalente->Filtered());

    // a caller without the replaced-article column never gets equivalent lines
    Preia(111, 0);
    E->GenereazaInregistrari();
    EXPECT_EQ(DocTbl->RecordCount(), 0);
    // A column index of -1 means the caller's table has no such column. The equivalents still
    // count in the total: 5 taken less 4 leaves a single line of 1.
    E->fDoc_CodObiectOrig = -1;
    Preia(111, 5);
    E->GenereazaInregistrari();
    ASSERT_EQ(DocTbl->RecordCount(), 1);
    DocTbl->First();
    EXPECT_DOUBLE_EQ(D(dCodObiect), 1);
    EXPECT_DOUBLE_EQ(D(dCant), 1) << "the ordered article keeps what the equivalents do not cover";
}

TEST_F(SelAvizCmdPreluareDb, EquivalentsDialogNeedsATakenRow)
{
    Harness h;
    Deschide(19, "1 MATECHIV");
    String text;
    Mesaj(h, text);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    E->PreiaEchivalenta();
    // Nothing is taken on the row yet, so there is no quantity to share out among equivalents. The
    // dialog stays closed and the row keeps its flag at 0.
    EXPECT_EQ(text, "Pentru a preciza articolul echivalent trebuie sa preiei mai intai cantitatea ...");
    EXPECT_EQ(E->ViewNesosite->FieldByName("ECHIVALENTA")->AsInteger(), 0);

    // a taken row: what the dialog leaves in the table is the row's total
    Preia(111, 5);
    double deEchivalat = 0;
    String titlu;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<TEEchivArtCmd &>(f);
            deEchivalat = d.CantDeEchivalat;
            titlu = d.Caption();
            // The handler plays the user and fills the equivalents table while the dialog is open.
            // 1.5 + 2 = 3.5 is less than the 5 taken, which is allowed, the rest staying with the
            // ordered article.
            Echivalenta(*E, 111, 1, 2, 1.5);
            Echivalenta(*E, 111, 2, 3, 2);
            d.SetModalResult(mrOk);
        });
    E->PreiaEchivalenta();
    EXPECT_DOUBLE_EQ(deEchivalat, 5);
    EXPECT_EQ(Pos("Articole echivalente pentru : ", titlu), 1);
    EXPECT_EQ(E->ViewNesosite->FieldByName("ECHIVALENTA")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("CANTECHIVALATA")->AsFloat(), 3.5);
    EXPECT_FALSE(E->Echivalente->Filtered());
}

// Copying goes to rows below the current one that hold the same article, have a quantity taken and
// have no equivalents yet. The four added lines cover one that qualifies and three that fail one
// condition each.
TEST_F(SelAvizCmdPreluareDb, CopyingEquivalentsDownwardsScalesByTheTakenQuantity)
{
    // more lines of article 1 below line 111, and one of article 2
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                  "restacceptat, termen) VALUES (114, 11, 4, 1, 1, 10, 20, 20, '2024-03-10'), (115, 11, 5, 1, 1, "
                  "10, 20, 20, '2024-03-10'), (116, 11, 6, 1, 1, 10, 20, 20, '2024-03-10'), (117, 11, 7, 2, 3, 4, "
                  "20, 20, '2024-03-10')");
    Harness h;
    Deschide();
    Preia(111, 2);
    Preia(114, 4);  // twice the current row
    Preia(116, 3);  // already has its own
    Preia(117, 2);  // another article
    Echivalenta(*E, 111, 1, 5, 1);
    Echivalenta(*E, 111, 2, 6, 0.5, 2);
    // 1 + 0.5 = 1.5 of the 2 taken on the current row are replaced. The copied quantities are
    // expected in the same proportion to what the target row takes.
    Rand(111, {{"ECHIVALENTA", 1}, {"CANTECHIVALATA", 1.5}});
    Echivalenta(*E, 116, 1, 9, 3);
    Rand(116, {{"ECHIVALENTA", 1}, {"CANTECHIVALATA", 3}});
    String text;
    // the answer No changes nothing
    Mesaj(h, text, false);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    E->EchivalentaTitleButtonClick();
    EXPECT_EQ(text, "Preiei echivalenta curenta si la articolele de mai jos ?");
    EXPECT_EQ(E->Echivalente->RecordCount(), 3);
    Mesaj(h, text);
    E->EchivalentaTitleButtonClick();
    EXPECT_EQ(E->ViewNesosite->Fields(4)->AsLargeInt(), 111) << "back on the current row";
    ASSERT_EQ(E->Echivalente->RecordCount(), 5);
    TMemTable *e = E->Echivalente.get();
    std::vector<std::tuple<int64_t, int64_t, double, double>> gasite;
    for (e->First(); !e->Eof(); e->Next())
        if (e->FieldByName("CodLinieStinsa")->AsLargeInt() == 114)
            gasite.emplace_back(e->FieldByName("IndexLocal")->AsLargeInt(),
                                e->FieldByName("CodObiectEchiv")->AsLargeInt(),
                                e->FieldByName("CantEchivalata")->AsFloat(), e->FieldByName("Cant")->AsFloat());
    ASSERT_EQ(gasite.size(), 2u);
    EXPECT_EQ(gasite[0], std::make_tuple(int64_t(1), int64_t(5), 2.0, 2.0));
    EXPECT_EQ(gasite[1], std::make_tuple(int64_t(2), int64_t(6), 1.0, 2.0));
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(114)), {}));
    EXPECT_EQ(E->ViewNesosite->FieldByName("ECHIVALENTA")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("CANTECHIVALATA")->AsFloat(), 3);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(116)), {}));
    EXPECT_DOUBLE_EQ(E->ViewNesosite->FieldByName("CANTECHIVALATA")->AsFloat(), 3) << "its own kept";

    // a row without equivalents refuses
    Mesaj(h, text);
    String eroare;
    Mesaj(h, eroare);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(117)), {}));
    E->EchivalentaTitleButtonClick();
    EXPECT_EQ(eroare, "Nu ai definit echivalente pentru pozitia curenta !");
}

TEST_F(SelAvizCmdPreluareDb, AutomaticDeliveryFromStockCallsOncePerRowOrEquivalentAndAlwaysEnds)
{
    Deschide();
    // Row 111 has two equivalents, row 112 has none, and row 113 is marked 2 instead of 1. This
    // covers delivery by equivalent, by row and a row to be passed over.
    Rand(111, {{"PRELDINSTOC", 1}, {"ECHIVALENTA", 1}});
    Echivalenta(*E, 111, 1, 5, 1);
    Echivalenta(*E, 111, 2, 6, 1);
    Rand(112, {{"PRELDINSTOC", 1}});
    Rand(113, {{"PRELDINSTOC", 2}});
    std::vector<std::pair<int64_t, bool>> apeluri;
    std::vector<String> evenimente;
    // The events record whether PrelAutomataDinStoc has the right value when they are raised: true
    // at the start and already false at the end. A wrong value would appear as a question mark.
    E->OnStartPreluareAutomata = [&](TObject *) { evenimente.push_back(E->PrelAutomataDinStoc ? "start" : "?"); };
    E->OnEndPreluareAutomata = [&](TObject *) { evenimente.push_back(E->PrelAutomataDinStoc ? "?" : "end"); };
    E->OnSelectDinStoc = [&](TObject *)
    { apeluri.emplace_back(E->ViewNesosite->Fields(4)->AsLargeInt(), E->GenerareDinEchivalente); };
    E->RModLivrare->SetItemIndex(1);
    E->LivrareAutomataDinStoc();
    // Row 111 is called twice, once per equivalent and with GenerareDinEchivalente set, and row
    // 112 once without it. Row 113 brings no call.
    EXPECT_EQ(apeluri, (std::vector<std::pair<int64_t, bool>>{{111, true}, {111, true}, {112, false}}));
    EXPECT_EQ(evenimente, (std::vector<String>{"start", "end"}));
    EXPECT_FALSE(E->GenerareDinEchivalente);
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"), "1,2");

    // an error in the document's delivery still ends the run
    evenimente.clear();
    E->OnSelectDinStoc = [](TObject *) { throw Exception("stoc insuficient"); };
    // The exception has to reach the caller, but the end event, the flag and the filter on the
    // equivalents must be restored on the way. Without that, the chooser would behave as if the
    // run were still going on.
    EXPECT_THROW(E->LivrareAutomataDinStoc(), Exception);
    EXPECT_EQ(evenimente, (std::vector<String>{"start", "end"}));
    EXPECT_FALSE(E->PrelAutomataDinStoc);
    EXPECT_FALSE(E->Echivalente->Filtered());

    // the edit button of a marked delivery cell asks once, for the equivalents of the row
    apeluri.clear();
    E->OnSelectDinStoc = [&](TObject *)
    { apeluri.emplace_back(E->ViewNesosite->Fields(4)->AsLargeInt(), E->GenerareDinEchivalente); };
    E->AvizeGrid->SetDataSource(E->DSAvize);
    ASSERT_TRUE(E->Coloana("PRELDINSTOC"));
    E->Coloana("PRELDINSTOC")->SetVisible(true);
    E->Coloana("PRELDINSTOC")->SetCanSelect(true);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    // The edit button acts on the selected column, so the delivery column has to be selected
    // first.
    E->AvizeGrid->SetSelectedField(E->ViewNesosite->FieldByName("PRELDINSTOC"));
    E->AvizeGridEditButtonClick();
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(113)), {}));
    E->AvizeGridEditButtonClick();
    // Row 111 gives one call although it has two equivalents, unlike the automatic run. Row 113,
    // marked 2, gives none.
    EXPECT_EQ(apeluri, (std::vector<std::pair<int64_t, bool>>{{111, true}}));
    EXPECT_FALSE(E->GenerareDinEchivalente);

    E->RModLivrareClick();
    // The chosen delivery mode, item 1, is written to the settings file, where a later chooser can
    // pick it up.
    EXPECT_EQ(ReadDefaultValue("GENERATOARE", "MODLIVRAUTOMATA", "Defaults.Ini"), "1");
}

TEST_F(SelAvizCmdPreluareDb, ProductionLevelsReverseAndReportsFillTheTakenQuantities)
{
    auto t = Tabel("Sursa", {"CodCmdCli1", "Nivel", "CodDoc", "UMSecSursa", "Paritate", "Preluat", "Rest",
                             "DivCantUM1", "RelatieUM1", "UM1", "CodUM1", "DenUM", "CantAcceptat", "PreluatUMs",
                             "CantUMs", "ECHIVALENTA", "CANTECHIVALATA", "PRET"});
    // Adds a source row with a rest of 10 and a parity of 5. The parity is deliberately not 1, so
    // that its reset is visible.
    auto rand = [&](double Cmd, double Nivel, double Doc, double Div)
    {
        t->Append();
        for (auto [c, v] : {std::pair{"CodCmdCli1", Cmd}, {"Nivel", Nivel}, {"CodDoc", Doc}, {"Paritate", 5},
                            {"Rest", 10}, {"DivCantUM1", Div}, {"UM1", 1}, {"CantAcceptat", 10}})
            t->FieldByName(c)->SetAsFloat(v);
        t->Post();
    };
    struct TCaz
    {
        int32_t Tip;
        std::vector<double> Niveluri;
    };
    // Levels are turned round within each order. For kind 7 the result is highest - level + 1, so
    // 1, 2, 3 become 3, 2, 1, and the single level of order 2 stays 1. For kind 24 it is highest -
    // level, which ends at 0.
    for (const TCaz &c : {TCaz{7, {3, 2, 1, 1}}, TCaz{24, {2, 1, 0, 0}}})
    {
        t->EmptyDataSet();
        rand(1, 1, 0, 0);
        rand(1, 2, 0, 0);
        rand(1, 3, 0, 0);
        rand(2, 1, 0, 0);
        SolveParitateAndPrioritateNivelProductie(t.get(), nullptr, nullptr, nullptr, nullptr, true, true, c.Tip);
        std::vector<double> n;
        for (t->First(); !t->Eof(); t->Next())
        {
            n.push_back(t->FieldByName("Nivel")->AsFloat());
            EXPECT_DOUBLE_EQ(t->FieldByName("Paritate")->AsFloat(), 1) << "a row in the article's unit";
        }
        EXPECT_EQ(n, c.Niveluri) << c.Tip;
    }

    // a reported 7.4 of an article counted in pieces of 2 takes 6, the rest drops 7.4; the equivalents come along
    t->EmptyDataSet();
    rand(1, 1, 500, 2);
    rand(1, 2, 501, 0);
    auto raport = Tabel("Raport", {"CodCmdProdMat", "Raportat", "Rebut", "Paritate", "UMSec", "Den_UM1",
                                   "TotalUM1", "Pret"});
    // The report is matched to the rows through CodCmdProdMat, which holds the CodDoc values 500
    // and 501. One report line has a price of 0 and the other 12.5, to test both ways of treating
    // the row's price.
    for (auto [doc, q, pret] : {std::tuple{500.0, 7.4, 0.0}, {501.0, 3.0, 12.5}})
    {
        raport->Append();
        raport->FieldByName("CodCmdProdMat")->SetAsFloat(doc);
        raport->FieldByName("Raportat")->SetAsFloat(q);
        raport->FieldByName("Paritate")->SetAsFloat(1);
        raport->FieldByName("Pret")->SetAsFloat(pret);
        raport->Post();
    }
    auto alimEchiv = Tabel("AlimEchiv", {"CodLinieStinsa", "CantEchivalata", "CodObiectEchiv", "DenObiectEchiv",
                                         "Paritate", "UMSec", "DenUM"});
    // Two equivalents belong to the row with document 501, the value their CodLinieStinsa carries
    // here. Together they replace 1 + 0.5 = 1.5 of the 3 reported.
    for (double q : {1.0, 0.5})
    {
        alimEchiv->Append();
        alimEchiv->FieldByName("CodLinieStinsa")->SetAsFloat(501);
        alimEchiv->FieldByName("CantEchivalata")->SetAsFloat(q);
        alimEchiv->FieldByName("CodObiectEchiv")->SetAsFloat(77);
        alimEchiv->FieldByName("Paritate")->SetAsFloat(2);
        alimEchiv->Post();
    }
    // The chooser is opened for its empty equivalents table, which the call below fills. The
    // source rows come from the table built in this test.
    Deschide();
    TMemTable *echiv = E->Echivalente.get();
    SolveParitateAndPrioritateNivelProductie(t.get(), raport.get(), nullptr, echiv, alimEchiv.get(), false, true, 7);
    t->First();
    // 7.4 / 2 = 3.7, of which 3 whole pieces count, so 3 x 2 = 6 are taken. The rest still drops
    // by the full 7.4.
    EXPECT_DOUBLE_EQ(t->FieldByName("Preluat")->AsFloat(), 6);
    EXPECT_NEAR(t->FieldByName("Rest")->AsFloat(), 10 - 7.4, 1e-12);
    EXPECT_EQ(t->FieldByName("ECHIVALENTA")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(t->FieldByName("PRET")->AsFloat(), 0) << "a report price of 0 keeps the row's";
    t->Next();
    EXPECT_DOUBLE_EQ(t->FieldByName("Preluat")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(t->FieldByName("PRET")->AsFloat(), 12.5);
    EXPECT_EQ(t->FieldByName("ECHIVALENTA")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(t->FieldByName("CANTECHIVALATA")->AsFloat(), 1.5);
    ASSERT_EQ(echiv->RecordCount(), 2);
    echiv->Last();
    // The second equivalent continues the numbering of the first for the same row. Its quantity is
    // 0.5 x parity 2 = 1.
    EXPECT_EQ(echiv->FieldByName("IndexLocal")->AsLargeInt(), 2);
    EXPECT_DOUBLE_EQ(echiv->FieldByName("Cant")->AsFloat(), 1);
    EXPECT_FALSE(alimEchiv->Filtered());
}

// ---- grid commands: reversal from a receipt, minus key, self-test of the views

TEST_F(SelAvizCmdPreluareDb, ReversalFromAReceiptSpreadsOverTheOrderLinesOfTheArticle)
{
    for (const char *s :
         {"INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
          "restacceptat, termen) VALUES (118, 11, 8, 3, 1, 50, 6, 6, '2024-03-10')",
          "INSERT INTO intrari (codintr, tipdoc, operat, subunitatea, partener, prefixdoc, nrdoc, datadoc) VALUES "
          "(900, 1, 1, 2, 1, 'NIR', 77, '2024-03-05'), (910, 1, 1, 2, 1, 'NIR', 78, '2024-03-06')",
          "INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (901, 900, 3, 10), (902, 900, 2, 4), "
          "(911, 910, 2, 4)",
          // an earlier document reversed line 902 and 911 in full
          "INSERT INTO stornocmdf (codstornocmdf, codcomanda1, codintr1, cant) VALUES (1, 112, 902, 4), "
          "(2, 112, 911, 4)"})
        conn->ExecSQL(s);
    Harness h;
    Deschide();
    E->FManStornoCmdF = std::make_unique<TMemTable>();
    TMemTable *s = E->FManStornoCmdF.get();
    s->FieldDefs().Add("CodLinieComanda", ftLargeint);
    s->FieldDefs().Add("CodIntr1", ftLargeint);
    s->FieldDefs().Add("Cant", ftFloat);
    s->CreateDataSet();
    E->PrelObj = std::make_unique<TPrelCantObj>(false, E->AvizeGrid);
    E->InitPrelObjContext();
    // The change handler is connected by hand because the dialog is not shown. Quantities written
    // by the command then go through the same spreading as in the dialog.
    E->DSAvize->SetOnDataChange([this](TObject *o, TField *f) { E->DSAvizeDataChange(o, f); });
    Rand(113, {{"Rest", 6}, {"RestInitial", 6}});
    Preia(111, 2);

    // refusals: no date, no document, a document with nothing left
    String text;
    const TDateTime data = E->DataRef;
    // The refusals are checked one after another, each with the earlier condition already met: the
    // date, then the document, then something left on it. The date is put back before the second
    // one.
    E->DataRef = TDateTime(0);
    Mesaj(h, text);
    E->BintrariClick();
    EXPECT_EQ(text, "Nu ai setat data comenzii de stornare");
    E->DataRef = data;
    Mesaj(h, text);
    E->BintrariClick();
    EXPECT_EQ(text, "Nu ai setat documentul de intrare");
    E->BDoc->SetKeyValue(910);
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(113)), {}));
    const String den = E->ViewNesosite->Fields(32)->AsString();
    Mesaj(h, text);
    E->BintrariClick();
    EXPECT_EQ(Pos("Nu sunt intrari la articolul", text), 1);
    EXPECT_GT(Pos(den, text), 0);

    E->BDoc->SetKeyValue(900);
    std::vector<int64_t> listate;
    auto raspuns = [&](TCustomForm &f)
    {
        auto &w = dynamic_cast<TEStornoFromIntr &>(f);
        EXPECT_EQ(w.Caption(), "Intrari la articolul : " + den);
        listate.clear();
        TDataSet *d = w.Ds->DataSet();
        for (d->First(); !d->Eof(); d->Next())
            listate.push_back(d->FieldByName("CODINTR1")->AsLargeInt());
        w.SetModalResult(mrOk);
    };
    // The command is run twice with the same receipt. The second run must end with the same two
    // links, so it replaces those of the first run and does not add to them.
    for (int rulare = 0; rulare < 2; ++rulare)
    {
        h.ExpectModal(raspuns);
        ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(113)), {}));
        E->BintrariClick();
        EXPECT_EQ(listate, std::vector<int64_t>{901}) << "a line reversed in full elsewhere is not listed";
        std::vector<std::tuple<int64_t, int64_t, double>> linkuri;
        for (s->First(); !s->Eof(); s->Next())
            linkuri.emplace_back(s->FieldByName("CodLinieComanda")->AsLargeInt(),
                                 s->FieldByName("CodIntr1")->AsLargeInt(), s->FieldByName("Cant")->AsFloat());
        EXPECT_EQ(linkuri, (std::vector<std::tuple<int64_t, int64_t, double>>{{113, 901, 6}, {118, 901, 4}}))
            << "run " << rulare;
        ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
        EXPECT_DOUBLE_EQ(E->ViewNesosite->Fields(10)->AsFloat(), 0) << "earlier taken quantities are cleared";
        EXPECT_FALSE(E->FromIntrari);
    }
    // the document that made a reversal still sees its line
    conn->ExecSQL("INSERT INTO tmp_stornocmdf_ini (codstornocmdf, codintr1) VALUES (3, 911)");
    E->BDoc->SetKeyValue(910);
    // The shared handler sets mrOk and the second statement overwrites it with mrCancel, so the
    // list is still collected but the window ends as cancelled.
    h.ExpectModal([&](TCustomForm &f) { raspuns(f); f.SetModalResult(mrCancel); });
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(113)), {}));
    E->BintrariClick();
    EXPECT_EQ(listate, std::vector<int64_t>{911});
    EXPECT_EQ(s->RecordCount(), 2) << "a cancelled window changes nothing";
}

TEST_F(SelAvizCmdPreluareDb, MinusKeyOnlyWhereNegativesAreAllowedAndNothingWasLeft)
{
    Deschide();
    struct TCaz
    {
        bool Permis;
        double RestInitial;
        bool Trece;
    };
    // A minus passes only when negatives are allowed and the initial rest is below one whole unit,
    // as with 0.5. A rest of 1 stops it, and so does the missing permission.
    for (const TCaz &c : {TCaz{true, 0.5, true}, TCaz{false, 0.5, false}, TCaz{true, 1, false}})
    {
        E->AllowNegative = c.Permis;
        Rand(111, {{"RestInitial", c.RestInitial}});
        char16_t k = u'-';
        E->AvizeGridKeyPress(k);
        // The handler refuses a key by changing the variable it is given, so an unchanged value
        // means that the key was let through. The digit after it must pass in all three cases.
        EXPECT_EQ(k == u'-', c.Trece) << c.Permis << " " << c.RestInitial;
        char16_t cifra = u'5';
        E->AvizeGridKeyPress(cifra);
        EXPECT_EQ(cifra, u'5');
    }
}

TEST_F(SelAvizCmdPreluareDb, SelfTestOpensEveryViewAndKeepsOnlyTheFailuresOfTheLastRun)
{
    // Path and computer name are globals that form the name of the result file. They are kept here
    // and put back at the end, so that other tests find them unchanged.
    const String vecheCale = Qlv_PGActionsPath, vecheCalc = ComputerName;
    Qlv_PGActionsPath = dir.path() + "/teste";
    ComputerName = "STATIE1";
    Deschide();
    const String fisier = E->FisierTestViews();
    EXPECT_EQ(fisier, dir.path() + "/teste/STATIE1_SELAVIZ.txt");
    // the errors' list without a file runs nothing and leaves no file
    EXPECT_TRUE(E->NumereTestViews(1).empty());
    // The argument is a choice from a list: 0 stands for all 23 views, 1 for those named in the
    // file, and a higher number for a single view, its own number less one. So 2 gives view 1 and
    // 24 gives view 23.
    EXPECT_EQ(E->NumereTestViews(2), std::vector<int>{1});
    EXPECT_EQ(E->NumereTestViews(24), std::vector<int>{23});
    ASSERT_EQ(E->NumereTestViews(0).size(), 23u);
    // a file left by an earlier run names the views to run again
    ForceDirectories(dir.path() + "/teste");
    {
        TStringList l;
        // Numbers are stored with two digits, one per line, and must be read back as 6 and 19.
        l.Add("06");
        l.Add("19");
        l.SaveToFile(fisier);
    }
    EXPECT_EQ(E->NumereTestViews(1), (std::vector<int>{6, 19}));
    const std::vector<int> erori = E->TestViews(E->NumereTestViews(0));
    EXPECT_TRUE(erori.empty()) << erori.size() << " views fail, the first " << (erori.empty() ? 0 : erori[0]);
    // The file from the earlier run named two views. As all views open now, the run has to remove
    // it, or the next look at the failures would show outdated ones.
    EXPECT_FALSE(FileExists(fisier)) << "a run without failures leaves no file";
    // The self-test may raise this global while it opens the views. It must be down again
    // afterwards, since it would affect queries outside the test.
    EXPECT_FALSE(Qlv_ForceIntegerConstToTrue);
    Qlv_PGActionsPath = vecheCale;
    ComputerName = vecheCalc;
}

// ---- promised and awaited order quantities of an article

TEST_F(SelAvizCmdPreluareDb, PromisedAndAwaitedQuantitiesByDateSubunitAndSign)
{
    // The internal order 21 is for article 9 but uses article 1 as a material, with a rest of -2.
    // The supplier order 31 awaits 3 of article 1 for 12 March.
    for (const char *s :
         {"INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
          "subunitatea, inchisa, codgest) VALUES (21, 53, 0, 1, 'CI', 201, '2024-03-03', 0, 2024, 3, 2, 0, 0), "
          "(31, 8, 0, 1, 'CF', 301, '2024-03-04', 1, 2024, 3, 2, 0, 0)",
          "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, cantacceptat, restacceptat, "
          "termen, consum) VALUES (211, 21, 1, 9, 1, 4, 4, '2024-03-08', 1), (311, 31, 1, 1, 1, 7, 3, '2024-03-12', 0)",
          "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest, cant) VALUES "
          "(2111, 211, 1, 1, -2, 6)"})
        conn->ExecSQL(s);
    struct TCaz
    {
        const char *Nume;
        TInfoComenzi Tip;
        TDateTime Data;
        int64_t Subunit;
        const char *Promise;
        std::vector<std::pair<int64_t, double>> Randuri; // document, open quantity
    };
    const TDateTime zero(0);
    // The cases look at article 1. Client order 11 has 5 open, due on 10 March, so asking for 9
    // March finds nothing. The awaited 3 are due on 12 March and disappear for 11 March. A date of
    // 0 sets no limit.
    const std::vector<TCaz> cazuri = {
        {"promised, no date", tPromise, zero, 2, "0", {{11, 5}}},
        {"promised, due after the date", tPromise, EncodeDate(2024, 3, 9), 2, "0", {}},
        {"negative material rest with the constant", tPromise, zero, 2, "1", {{11, 5}, {21, -2}}},
        {"another session subunit", tPromise, zero, 3, "0", {}},
        {"subunit 1: no filter", tPromise, zero, 1, "0", {{11, 5}}},
        {"awaited", tNesosite, zero, 2, "0", {{31, 3}}},
        {"awaited, due after the date", tNesosite, EncodeDate(2024, 3, 11), 2, "0", {}},
    };
    for (const TCaz &c : cazuri)
    {
        Constanta("InfoStocPromise", c.Promise);
        // The subunit is read from the session, so it is set before the window is created. The end
        // of the test returns it to 2.
        conn->VS.g_Subunitate = c.Subunit;
        // The window is created but not shown, and its rows can be read straight after
        // construction.
        TEInfoComenzi w(nullptr, 1, c.Data, false, c.Tip);
        std::vector<std::pair<int64_t, double>> r;
        for (w.View->First(); !w.View->Eof(); w.View->Next())
            r.emplace_back(w.View->FieldByName("CODDOC")->AsLargeInt(), w.View->FieldByName("RESTACCEPTAT")->AsFloat());
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.Randuri) << c.Nume;
        EXPECT_EQ(w.Caption(), c.Tip == tPromise ? "Detalii cantitati promise" : "Detalii cantitati nesosite");
    }
    conn->VS.g_Subunitate = 2;
}

namespace
{
// The receipt chosen in the input documents' search is named on the document button and its lines are opened.
TEST_F(SelAvizCmdPreluareDb, ChoosingTheReceiptNamesItAndOpensItsLines)
{
    // The receipt's single line is already reversed in full by another document, so opening its
    // lines must end in a message. The test uses that message as proof that they were asked for.
    for (const char *s :
         {"INSERT INTO intrari (codintr, tipdoc, operat, subunitatea, partener, prefixdoc, nrdoc, datadoc) VALUES "
          "(910, 1, 1, 2, 1, 'NIR', 78, '2024-03-06')",
          "INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (911, 910, 2, 4)",
          "INSERT INTO stornocmdf (codstornocmdf, codcomanda1, codintr1, cant) VALUES (2, 112, 911, 4)"})
        conn->ExecSQL(s);
    Harness h;
    Deschide();
    // Stands in for the result of the search window, with the chosen receipt as its one record.
    // The fields are the key and the three parts of the caption.
    auto ales = std::make_unique<TMemTable>();
    ales->FieldDefs().Add("CodIntr", ftLargeint);
    ales->FieldDefs().Add("PrefixDoc", ftString, 10);
    ales->FieldDefs().Add("NrDoc", ftLargeint);
    ales->FieldDefs().Add("DataDoc", ftString, 10);
    ales->CreateDataSet();
    ales->AppendRecord({Variant(int64_t(910)), Variant(String("NIR")), Variant(int64_t(78)),
                        Variant(String("06.03.2024"))});
    ASSERT_TRUE(E->ViewNesosite->Locate("CodLinieStinsa", Variant(int64_t(113)), {}));
    const String den = E->ViewNesosite->Fields(32)->AsString();
    String text;
    // Queued before the choice is made, because choosing the receipt opens its lines at once and
    // the message comes from inside that call.
    Mesaj(h, text);
    QChar k(13);
    bool alege = false;
    E->ChooseDocIntrare(k, ales.get(), alege);
    EXPECT_TRUE(alege);
    EXPECT_EQ(E->BDoc->KeyValue(), 910);
    // The caption is put together as prefix, number, backslash and date, all taken from the record
    // that was passed in.
    EXPECT_EQ(E->BDoc->Text(), "NIR 78\\06.03.2024");
    // the receipt's only line is reversed already: its lines were asked for
    EXPECT_EQ(Pos("Nu sunt intrari la articolul", text), 1);
    EXPECT_GT(Pos(den, text), 0);
}
} // namespace

namespace
{
// The search button hands the typing to the filter row; a double click applies the row, leaving it names the result.
TEST_F(SelAvizCmdPreluareDb, SearchButtonOpensTheFilterRowWhichFiltersTheSourceRows)
{
    Deschide();
    TQlvDBGrid *g = E->AvizeGrid;
    TQlvStringGrid *f = E->GFilter;
    // as the window's showing leaves them
    E->sToate = "Toate inregistrarile.";
    g->SetDataSource(E->DSAvize);
    g->InitFilter();
    // This and the next lines set the opposite of what the button should leave: a search text, a
    // disabled filter row, column 0 and a foreign caption. Each check below then sees a change
    // made by the button.
    g->SetSearchText("x");
    f->SetEnabled(false);
    f->SetCol(0);
    E->LAll->SetCaption("altceva");
    E->BSearchClick();
    EXPECT_EQ(g->SearchText(), String());
    EXPECT_EQ(E->LAll->Caption(), "Toate inregistrarile.");
    EXPECT_EQ(f->Color(), TColor(14611192));
    EXPECT_TRUE(f->Enabled());
    EXPECT_EQ(f->Col(), 1);

    const int coloana = g->GetColumnByFieldName("NrDoc")->Index();
    // The cells of the filter row need not have the same index as the grid's columns, so the cell
    // for NrDoc is looked up through FilterCellColumn. The loop starts at 1 because the button
    // also puts the cursor on column 1.
    int celula = -1;
    for (int c = 1; c < f->ColCount(); ++c)
        if (g->FilterCellColumn(c) == coloana)
            celula = c;
    ASSERT_GT(celula, 0);
    const int toate = E->ViewNesosite->RecordCount();
    ASSERT_GT(toate, 0);
    f->SetCells(celula, 0, "999");
    E->GFilterDblClick();
    EXPECT_EQ(E->ViewNesosite->RecordCount(), 0) << "no order numbered 999";
    // Leaving the filter row is what updates the caption. The handler is called by hand, as the
    // form has no real focus to lose.
    f->OnExit(f);
    EXPECT_EQ(E->LAll->Caption(), g->FilterCaption.isEmpty() ? String("Toate inregistrarile.") : g->FilterCaption);
    EXPECT_NE(E->LAll->Caption(), "Toate inregistrarile.") << "a filter is named";
    // the search button empties the cells; the emptied row applied shows every row again
    E->BSearchClick();
    EXPECT_EQ(f->Cells(celula, 0), String());
    E->GFilterDblClick();
    EXPECT_EQ(E->ViewNesosite->RecordCount(), toate);
    f->OnExit(f);
    EXPECT_EQ(E->LAll->Caption(), g->FilterCaption.isEmpty() ? String("Toate inregistrarile.") : g->FilterCaption);
}
// -- race: an order line taken over into the tables of the kinds that fill output documents from delivery notes (26),
// consumption notes (24) and parcels (86, into an output document or into an order): each value lands in the
// column of its own name in the caller's working tables, the link ties the new line to the source line.
TEST_F(SelAvizCmdPreluareDb, KindsOfOutputsAndParcelsWriteATakenLineIntoTheirTablesOwnColumns)
{
    // a memory copy of a working table's columns, in their order
    auto tabel = [this](const char *Nume, const char *Tabela)
    {
        // A query that can return no rows still delivers the column definitions of the real table.
        // The memory copy follows the columns of the sandbox and not a list kept in the test.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(String("SELECT * FROM ") + Tabela + " WHERE 1 = 0");
        q.Open();
        auto t = std::make_unique<TMemTable>();
        t->SetName(Nume);
        t->CopyFieldDefs(q);
        t->CreateDataSet();
        return t;
    };
    // Describes one kind by the names of its tables and columns, because the same value lands
    // under different names. A null linieComanda means that the link of this kind does not record
    // the order line.
    struct
    {
        const char *caz;
        int32_t tip;
        const char *linii, *legaturi, *numeLegaturi, *cheie, *cant, *denumire, *parinte, *stins, *linieComanda;
        bool adaos; // the kind takes the order line's surcharge and discount over
    } cazuri[] = {
        {"26, invoice of delivery notes", 26, "tmp_iesiri1", "tmp_ieslink", "IesLink", "CODIES1", "CANT", "DENOBIECT",
         "CODIES1", "CODLINIEAVIZ", nullptr, true},
        {"24, consumption note", 24, "tmp_iesiri1", "tmp_iesprodlink", "IesProdLink", "CODIES1", "CANT", "DENOBIECT",
         "CODIES1", "CODCMDPRODMAT", "CODLINIECOMANDA", false},
        {"86, parcels into an output document", 86, "tmp_iesiri1", "tmp_pachetelink", "PacheteLink", "CODIES1", "CANT",
         "DENOBIECT", "CODIES1", "CODPACHET", nullptr, true},
        {"86, parcels into an order", 86, "tmp_comanda1", "tmp_pachetedllink", "PacheteDLLink", "CODCOMANDA1",
         "CANTACCEPTAT", "DEN_ARTICOL", "CODCOMANDA1", "CODPACHET", nullptr, true},
    };
    // the output links keep the original order line only when the firm says so
    Constanta("RezervCmdOrig", "0");
    for (const auto &k : cazuri)
    {
        SCOPED_TRACE(k.caz);
        auto linii = tabel("Linii", k.linii), legaturi = tabel(k.numeLegaturi, k.legaturi);
        // Counts the keys given out in this case. It is captured by reference in the handler below
        // and lives as long as the tables of the same loop pass.
        int chei = 0;
        const String cheie = k.cheie;
        // New lines get the keys -1, -2 and so on, as the caller of the chooser would supply them.
        // Without a key, the check that the link names its line would compare nothing useful.
        linii->OnNewRecord = [&chei, cheie](TDataSet *d) { d->FieldByName(cheie)->SetAsFloat(-(++chei)); };
        // the client orders' source rows, the kind's own bindings
        std::unique_ptr<TESelAvizCmd> s(
            new TESelAvizCmd(19, 1, EncodeDate(2024, 3, 15), linii.get(), legaturi.get(), nullptr, 0, 0, 0, false));
        // The chooser is opened as kind 19 to obtain the client order rows, then switched to the
        // kind under test. InitContext must follow, because the column bindings of the document
        // and link tables depend on the kind.
        s->FTipDoc = k.tip;
        s->InitContext();
        TQlvDBSQLTable *v = s->ViewNesosite;
        ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(111), {}));
        v->Edit();
        v->FieldByName("AdDim")->SetAsFloat(25);
        v->FieldByName("ProcDisc")->SetAsFloat(5);
        // Column 10 is PRELUAT, the quantity taken. It is set by number, like the chooser's other
        // uses of the fixed columns.
        v->Fields(10)->SetAsFloat(2);
        v->Post();
        s->GenereazaInregistrari();
        ASSERT_EQ(linii->RecordCount(), 1);
        ASSERT_EQ(legaturi->RecordCount(), 1);
        linii->First();
        legaturi->First();
        auto l = [&](const char *c) { return linii->FieldByName(c)->AsFloat(); };
        auto g = [&](const char *c) { return legaturi->FieldByName(c)->AsFloat(); };
        EXPECT_EQ(l("CODOBIECT"), 1) << "the order line's article";
        EXPECT_EQ(l(k.cant), 2) << "the quantity taken";
        // With the surcharge of 25 taken over, the price is 10 / 1.25 = 8, so that 8 plus 25 % is
        // again 10. Kind 24 takes no surcharge and keeps 10.
        EXPECT_NEAR(l("PU"), k.adaos ? 10 / 1.25 : 10, 1e-6) << "the order's price, without its surcharge";
        EXPECT_EQ(l("ADDIM"), k.adaos ? 25 : 0);
        EXPECT_EQ(l("PROCDISC"), k.adaos ? 5 : 0);
        EXPECT_FALSE(linii->FieldByName(k.denumire)->AsString().isEmpty()) << "the article's name";
        EXPECT_EQ(l("PARITATE"), 1);
        EXPECT_EQ(g(k.parinte), l(k.cheie)) << "the link names the new line";
        EXPECT_EQ(g(k.stins), 111) << "and the source line it takes from";
        EXPECT_EQ(g("CANT"), 2);
        if (k.linieComanda)
            EXPECT_EQ(g(k.linieComanda), 111) << "the order line";
        // nothing else of the line or the link was written by another column's value
        for (TDataSet *t : {static_cast<TDataSet *>(linii.get()), static_cast<TDataSet *>(legaturi.get())})
            for (int i = 0; i < t->FieldCount(); ++i)
            {
                const String n = UpperCase(t->Fields(i)->FieldName());
                // These columns have no source in this scenario. A value in one of them means that
                // something was written through the index of another column. CODLINIECOMANDA is
                // checked only for the kinds that do not fill it.
                if (n == "CODPACHETEDLLINK" || n == "CODIESLINK" || n == "CODIESPRODLINK" || n == "PRETPROMO" ||
                    n == "SEL" || n == "CODIOARTCUST" || n == "RESTLANSAT" || n == "CODCENTRALIZARE" ||
                    (n == "CODLINIECOMANDA" && !k.linieComanda))
                    EXPECT_TRUE(t->Fields(i)->IsNull()) << n.toStdString();
            }
    }
}
} // namespace
