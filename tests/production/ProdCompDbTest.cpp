// The recipe module on a session of the sandbox: defaults and numbering of new lines, renumbering, dependent rows
// of a deleted section, lot totals, unit values and the schedule of the operations.
#include "tests/production/RecipeFixture.h"

#include "framework/data/QlvDBTables.h"
#include "platform/db/MemTable.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"

#include <set>

namespace
{
// Adds nothing to the shared fixture. It gives the module tests a suite name of their own, while
// RecipeViews below extends the same base with extra rows.
class Recipes : public RecipeFixture
{
};

// Walks a clone, so the loop advances the clone's cursor instead of calling First and Next on the
// table under test. Values keep the clone's record order, so callers comparing with a vector also
// check the order. Object codes come back as double, which is exact at their size.
std::vector<double> Coloana(TQlvDBDetailTable *t, const char *c)
{
    std::vector<double> r;
    TMemTable *x = t->Clone();
    for (x->First(); !x->Eof(); x->Next())
        r.push_back(x->FieldByName(c)->AsFloat());
    return r;
}
} // namespace

// Two counters run side by side: NrOp restarts at 1 in a new section, while IndexLocal goes on
// across the recipe. The third row has NrOp 1 but IndexLocal 3.
TEST_F(Recipes, OperationsAreNumberedPerSectionAndAcrossTheRecipe)
{
    Noua();
    struct Caz
    {
        bool sectieNoua;
        int decalaj, nrOp, indexLocal;
    };
    // the first of the recipe, the next in its section, the first of a second section
    const Caz cazuri[] = {{false, 4, 1, 1}, {false, 1, 2, 2}, {true, 1, 1, 3}};
    // The cases build on each other within one recipe, so their order is part of the test. Decalaj
    // is 4 for the very first operation only; the first one of the second section gets 1.
    for (const Caz &c : cazuri)
    {
        if (c.sectieNoua)
            Sectiune();
        m->ProdMan->Append();
        EXPECT_EQ(m->ProdMan->FieldByName("Decalaj")->AsInteger(), c.decalaj);
        EXPECT_EQ(m->ProdMan->FieldByName("NrOp")->AsInteger(), c.nrOp);
        EXPECT_EQ(m->ProdMan->FieldByName("IndexLocal")->AsInteger(), c.indexLocal);
        EXPECT_EQ(m->ProdMan->FieldByName("DSV")->AsInteger(), 1);
        // The flag must be down again once Append has filled in the defaults, before the row is
        // posted.
        EXPECT_FALSE(m->SkipChange);
        // The row has to be posted before the next round, because the next expected numbers count
        // it.
        m->ProdMan->Post();
    }
}

// Only the value 1 of the constant copies the lot, here 25, into BPS. Both 0 and 2 leave a single
// piece, so the rule is not simply that any nonzero value switches it on.
TEST_F(Recipes, ANewOperationsPiecesFollowTheImplicitLotConstant)
{
    struct Caz
    {
        int64_t bpsImplicit;
        double asteptat;
    };
    for (const Caz &c : {Caz{1, 25}, Caz{0, 1}, Caz{2, 1}})
    {
        constante["BPSImplicit"] = c.bpsImplicit;
        Noua(25);
        m->ProdMan->Append();
        EXPECT_DOUBLE_EQ(m->ProdMan->FieldByName("BPS")->AsFloat(), c.asteptat) << c.bpsImplicit;
        // The pending line is dropped first, then its header, so that each constant is tried on a
        // fresh recipe with no rows from the round before.
        m->ProdMan->Cancel();
        m->ProdComp->NetCancel();
    }
}

// Numbering continues from LastIndexLocal, taken when the recipe is opened, and not from the lines
// still present. After the deletions the highest number left is 4, so counting the remaining rows
// would give 5 instead of 8.
TEST_F(Recipes, AnEditedRecipesMaterialsKeepNumberingAfterTheStoredMaximum)
{
    Reteta(542101);
    Exec("INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (5421011, 542101, 542021, 1)");
    for (int i = 1; i <= 7; ++i)
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, pret, tip, indexlocal, codprodgest) "
             "VALUES (" +
             IntToStr(542110 + i) + ", 542101, 542012, 1, 1, 3, " + IntToStr(i) + ", 5421011)");
    // The section and its seven lines are inserted before this call, since the number asserted
    // next comes from what is stored at opening.
    Editeaza(542101);
    ASSERT_EQ(m->LastIndexLocal, 7);
    // lines 5 to 7 go in the form; the next still gets 8
    for (int n = 0; n < 3; ++n)
    {
        m->ProdMat->Last();
        m->ProdMat->Delete();
    }
    m->ProdMat->Append();
    EXPECT_EQ(m->ProdMat->FieldByName("IndexLocal")->AsInteger(), 8);
    EXPECT_EQ(m->ProdMat->FieldByName("Tip")->AsInteger(), 3);
    // The recipe has one section, and the appended line is attached to it by key without the test
    // setting anything.
    EXPECT_EQ(m->ProdMat->FieldByName("CodProdGest")->AsLargeInt(), 5421011);
    m->ProdMat->Cancel();
}

// Numbers in the form run across sections, so the second section's line starts with 4. Renumbering
// closes the gaps of the current section to 1, 2, 3 and must leave that 4 as it is.
TEST_F(Recipes, RenumberingTouchesOnlyTheCurrentSection)
{
    Noua();
    Material(Mat1, 1, 1);
    Material(Mat1, 1, 1);
    Material(Mat1, 1, 1);
    Sectiune();
    Material(Mat2, 1, 1);
    // the first section's lines numbered 2, 5, 9; the second's line keeps its 4
    std::vector<Variant> chei;
    // The keys are gathered before any edit, so each line can be found again by CodMat whatever
    // its number has become.
    TMemTable *k = m->ProdMat->Clone();
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CodObiect")->AsLargeInt() == Mat1)
            chei.push_back(k->FieldByName("CodMat")->AsVariant());
    // An assertion that stops the test, because the loop below indexes the vector up to 2.
    ASSERT_EQ(chei.size(), 3u);
    const int numere[] = {2, 5, 9};
    // Going from the last line to the first keeps the numbers distinct at every step: 3 becomes 9,
    // then 2 becomes 5, then 1 becomes 2. Going forwards, the first line would take 2 while the
    // second still had it.
    for (int i = 2; i >= 0; --i)
    {
        ASSERT_TRUE(m->ProdMat->Locate("CodMat", chei[size_t(i)]));
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("IndexLocal")->SetAsInteger(numere[i]);
        m->ProdMat->Post();
    }
    // RefacereIdxMat works on the section the cursor is on, and Sectiune left a second one behind,
    // so the cursor is moved back first.
    m->ProdGest->First();
    m->RefacereIdxMat();
    // A multiset compares the lines without regard to row order, yet would still show a number
    // given twice to the same object.
    std::multiset<std::pair<int64_t, int>> linii;
    TMemTable *c = m->ProdMat->Clone();
    for (c->First(); !c->Eof(); c->Next())
        linii.insert({c->FieldByName("CodObiect")->AsLargeInt(), c->FieldByName("IndexLocal")->AsInteger()});
    EXPECT_EQ(linii, (std::multiset<std::pair<int64_t, int>>{{Mat1, 1}, {Mat1, 2}, {Mat1, 3}, {Mat2, 4}}));
    EXPECT_FALSE(c->Filtered());
}

// For type 1 the total is materials plus labour less residues: 5 + 3 - 4 = 4. It is already a
// value of the whole lot and is not multiplied by the 2 pieces. Type 2 gives another total from
// the same inputs.
TEST_F(Recipes, TheProductTotalOfTheLotDependsOnTheRecipeType)
{
    Noua(2);
    struct Caz
    {
        int tip;
        double total;
    };
    // Type 1 comes last on purpose: the header keeps that type, the labour of 3 and the residues
    // of 4 for the checks after the loop.
    for (const Caz &c : {Caz{2, 24}, Caz{1, 4}})
    {
        m->ProdComp->FieldByName("TipReteta")->SetAsInteger(c.tip);
        m->ProdComp->FieldByName("Pret")->SetAsFloat(10);
        m->ProdComp->FieldByName("TotalMat")->SetAsFloat(5);
        m->ProdComp->FieldByName("TotalMan")->SetAsFloat(3);
        m->ProdComp->FieldByName("TotalRez")->SetAsFloat(4);
        m->SetTotalProd();
        EXPECT_DOUBLE_EQ(H("TotalProd"), c.total) << c.tip;
    }
    // the material total is the sum of quantity by price, and the product total follows it
    Material(Mat1, 2, 1.5);
    // With this line the sum is 2 x 1.5 + 3 x 0.25 = 3.75, which replaces the 5 written by hand in
    // the loop.
    Material(Mat2, 3, 0.25);
    // One call updates both totals. The product total becomes 2.75 without a separate call of
    // SetTotalProd.
    m->SetTotalMat();
    EXPECT_DOUBLE_EQ(H("TotalMat"), 3.75);
    EXPECT_DOUBLE_EQ(H("TotalProd"), 3.75 + 3 - 4);
}

// Deleting a section has to reach two levels down: to its materials, results and operations, and
// through the operations to their tools. Each section gets rows with different values, so the
// survivors show which side was deleted.
TEST_F(Recipes, ADeletedSectionTakesOnlyItsOwnLines)
{
    Noua();
    Material(Mat1, 1, 1);
    Operatie(5);
    // A tool belongs to the operation that is current when it is appended, so this must directly
    // follow its operation and come before the next one.
    m->ProdSDV->Append();
    m->ProdSDV->FieldByName("Denumire")->SetAsString("Sablon A");
    m->ProdSDV->Post();
    Sectiune();
    Material(Mat2, 1, 1);
    m->ProdRez->Append();
    m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat1);
    m->ProdRez->Post();
    Operatie(7);
    m->ProdSDV->Append();
    m->ProdSDV->FieldByName("Denumire")->SetAsString("Sablon B");
    m->ProdSDV->Post();
    EXPECT_EQ(m->ProdSDV->FieldByName("IndexLocal")->AsInteger(), 1) << "tools are numbered per operation";
    // the second section goes with its material, result, operation and that operation's tool
    m->ProdGest->Last();
    // Sections are deleted through the cursor, which Last has just placed on the second one. On
    // the first, the wrong half of the rows would go.
    m->ProdGest->Delete();
    EXPECT_EQ(Coloana(m->ProdMat, "CodObiect"), std::vector<double>{double(Mat1)});
    EXPECT_TRUE(Coloana(m->ProdRez, "CodObiect").empty());
    // The times 5 and 7 serve as labels here: 5 is the operation of the first section.
    EXPECT_EQ(Coloana(m->ProdMan, "TU"), std::vector<double>{5});
    ASSERT_EQ(m->ProdSDV->RecordCount(), 1);
    m->ProdSDV->First();
    EXPECT_EQ(m->ProdSDV->FieldByName("Denumire")->AsString(), "Sablon A");
    EXPECT_EQ(m->ProdGest->RecordCount(), 1);
}

// DocStatus answers null while the header is closed and an object again after reopening, so
// callers have to ask for it anew and be ready for null.
TEST_F(Recipes, TheStateBarObjectLivesExactlyWhileTheHeaderIsOpen)
{
    Deschide();
    EXPECT_NE(m->DocStatus(), nullptr);
    m->ProdComp->Close();
    EXPECT_EQ(m->DocStatus(), nullptr);
    m->ProdComp->Open();
    EXPECT_NE(m->DocStatus(), nullptr);
}

// Which field values a material depends on its kind. Kind 3 uses quantity by price, 2 x 5 = 10,
// and ignores ValMat even at 100. Kind 1 with a ValMat of zero falls back to Valoare, 2 x 4 = 8.
TEST_F(Recipes, MaterialAndLabourValuesOfTheLot)
{
    Noua();
    Material(Mat1, 2, 5, 3);
    EXPECT_DOUBLE_EQ(m->AduValoareMateriale(), 10) << "a material line is valued at its price";
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("ValMat")->SetAsFloat(100);
    m->ProdMat->Post();
    EXPECT_DOUBLE_EQ(m->AduValoareMateriale(), 10) << "whatever its unit value";
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("Tip")->SetAsInteger(1);
    m->ProdMat->FieldByName("ValMat")->SetAsFloat(0);
    m->ProdMat->FieldByName("Valoare")->SetAsFloat(4);
    m->ProdMat->Post();
    EXPECT_DOUBLE_EQ(m->AduValoareMateriale(), 8) << "a made component without unit value: its value";

    m->ProdMat->Edit();
    m->ProdMat->FieldByName("ValMan")->SetAsFloat(0);
    m->ProdMat->Post();
    struct Caz
    {
        double bps, curs, valoare;
    };
    // 30 per hour for 6 minutes is 3 for BPS pieces; a lot below one piece counts as one piece
    for (const Caz &c : {Caz{4, 1, 0.75}, Caz{4, 2, 1.5}, Caz{0, 1, 3}, Caz{0.5, 1, 3}, Caz{2.9, 1, 1.5}})
    {
        // The rate multiplies the labour value: with 4 pieces, 3 / 4 = 0.75 at rate 1 and 1.5 at
        // rate 2.
        curs = c.curs;
        // Earlier operations are removed each round, since AduValoareManopera values the recipe's
        // operations together and the expected figure is for a single one.
        m->ProdMan->First();
        while (!m->ProdMan->IsEmpty())
            m->ProdMan->Delete();
        Operatie(6, 0, 30, c.bps);
        const double v = m->AduValoareManopera();
        // Checked apart from the value because a BPS of 0 used directly as divisor would give
        // infinity in floating point.
        EXPECT_TRUE(std::isfinite(v)) << c.bps;
        EXPECT_DOUBLE_EQ(v, c.valoare) << c.bps << " " << c.curs;
    }
}

// The divisor is the whole part of BPS, but never below 1: 4.7 gives 4, and 0.999 gives 1 instead
// of 0. The labour values and durations in the neighbouring tests rest on this.
TEST_F(Recipes, TheWholePiecesOfAnOperationDivideItsTimeAtLeastOnce)
{
    struct Caz
    {
        double bps;
        int64_t divizor;
    };
    for (const Caz &c : {Caz{0, 1}, Caz{0.5, 1}, Caz{0.999, 1}, Caz{1, 1}, Caz{4.7, 4}, Caz{25, 25}})
        EXPECT_EQ(TProdCompDB::DivizorBPS(c.bps), c.divizor) << c.bps;
}

// With PretRefAutReteta at 1 the price is recalculated, at 3 it is kept, and at 2 the answer
// decides. TipPret chooses what goes in: 1 takes materials and labour, 5 + 3 = 8, while 2 takes
// the materials alone, 5.
TEST_F(Recipes, TheReferencePriceFollowsTheConstantAndTheAnswer)
{
    struct Caz
    {
        int64_t pretRef;
        int32_t raspuns;
        int tipPret;
        double pret;
    };
    // materials 2 x 5 for a lot of 2, labour 30 per hour for 6 minutes per piece
    const Caz cazuri[] = {{1, 0, 1, 5 + 3}, {2, mrNo, 1, 7}, {2, mrYes, 1, 8}, {3, 0, 1, 7}, {1, 0, 2, 5}};
    for (const Caz &c : cazuri)
    {
        constante["PretRefAutReteta"] = c.pretRef;
        raspunsuri.assign({c.raspuns});
        Noua(2);
        // The starting price of 7 equals none of the calculated results, so a kept price can be
        // told from a recalculated one.
        m->ProdComp->FieldByName("Pret")->SetAsFloat(7);
        m->ProdComp->FieldByName("TipPret")->SetAsInteger(c.tipPret);
        Material(Mat1, 2, 5);
        Operatie(6, 0, 30, 1);
        m->ActualizareValoriRef();
        EXPECT_DOUBLE_EQ(H("Pret"), c.pret) << c.pretRef << " " << c.raspuns << " " << c.tipPret;
        // The unit values are written in every case, even where the price itself is left at 7. The
        // materials are per piece: 2 x 5 over a lot of 2.
        EXPECT_DOUBLE_EQ(H("ValMat"), 5);
        EXPECT_DOUBLE_EQ(H("ValMan"), 3);
        m->ProdComp->NetCancel();
    }
}

// The unit values divide by the lot, so a zero lot must stop the calculation before anything
// reaches the header. The constant is 1, the setting under which the price would otherwise be
// replaced without a question.
TEST_F(Recipes, ALotOfZeroIsRefusedAndWritesNothing)
{
    constante["PretRefAutReteta"] = 1;
    Noua(1);
    Material(Mat1, 2, 5);
    m->ProdComp->FieldByName("Cant")->SetAsFloat(0);
    m->ProdComp->FieldByName("Pret")->SetAsFloat(7);
    m->ActualizareValoriRef();
    // Must stop the test when no message was shown, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Lot optim zero ! ## Calcul de pret imposibil !");
    EXPECT_DOUBLE_EQ(H("Pret"), 7);
    // Both null and zero are accepted, as either means that no calculated value was stored.
    EXPECT_TRUE(m->ProdComp->FieldByName("ValMat")->IsNull() || H("ValMat") == 0);
}

// The two settings of RegieAntecalcul share the material part, 2 pieces x ValRegie 1 = 2, and
// differ in the rest. At 2 the header's 2.5 is added and the section's coefficient plays no part.
TEST_F(Recipes, OverheadFromTheHeadersCoefficientLeavesNoLabourPart)
{
    constante["TipCoefIndirecte"] = 3;
    constante["RegieAntecalcul"] = 2;
    Noua(1);
    PrimaSectiune();
    m->ProdGest->Edit();
    m->ProdGest->FieldByName("CoefMan")->SetAsFloat(0.5);
    m->ProdGest->Post();
    m->ProdComp->FieldByName("CoefIndirecte")->SetAsFloat(2.5);
    Material(Mat1, 2, 5, 1);
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("ValRegie")->SetAsFloat(1);
    m->ProdMat->Post();
    Operatie(6, 0, 30, 1);
    // Starts at -1 so that the zero expected below proves the output argument was written.
    double man = -1;
    EXPECT_DOUBLE_EQ(m->AduValoareRegie(man), 2 + 2.5);
    EXPECT_DOUBLE_EQ(man, 0);
    // from the sections instead: the labour part is the operation's cost by the section's coefficient
    constante["RegieAntecalcul"] = 0;
    // Labour costs 30 x 6 / 60 = 3, and the section's 0.5 makes that 1.5, for 3.5 in all. The part
    // returned in man is included in the result, not added on top of it.
    EXPECT_DOUBLE_EQ(m->AduValoareRegie(man), 2 + 3 * 0.5);
    EXPECT_DOUBLE_EQ(man, 1.5);
}

// Relation 1 starts an operation when the previous one ends, and relation 2 starts it together
// with the previous one. So the second runs from 10 to 15 and the third from 10 to 18, and the
// latest end, 18, is the duration.
TEST_F(Recipes, TheScheduleStartsOperationsByTheirRelations)
{
    constante["AfisareDurata"] = 1;
    Noua();
    Operatie(10);
    Operatie(5, 1);
    Operatie(8, 2);
    m->RecalculGant();
    EXPECT_EQ(Coloana(m->ProdMan, "Incepere"), (std::vector<double>{0, 10, 10}));
    EXPECT_DOUBLE_EQ(H("Durata"), 18);
    EXPECT_DOUBLE_EQ(H("durataafis"), 18);
    EXPECT_FALSE(m->SkipChange);

    // one ending with the previous ones and longer than all of them moves them later and starts at 0
    Operatie(30, 3);
    // Ending at 18 with a length of 30 would mean starting at -12. All starts are therefore moved
    // by 12, which turns 0, 10, 10 into 12, 22, 22 and keeps the earliest start at 0.
    m->RecalculGant();
    EXPECT_EQ(Coloana(m->ProdMan, "Incepere"), (std::vector<double>{12, 22, 22, 0}));
    EXPECT_DOUBLE_EQ(H("Durata"), 30);
}

// Only the displayed field is converted, 90 / 60 = 1.5. Durata stays in minutes, so calculations
// on it do not depend on AfisareDurata.
TEST_F(Recipes, TheDurationShowsInHoursWhenAsked)
{
    constante["AfisareDurata"] = 2;
    Noua();
    Operatie(90);
    m->RecalculGant();
    EXPECT_DOUBLE_EQ(H("Durata"), 90);
    EXPECT_DOUBLE_EQ(H("durataafis"), 1.5);
}

// Half a piece counts as one whole piece in the divisor, so the duration is 6 minutes. Dividing by
// 0.5 would give 12, and cutting it to 0 would give no finite result.
TEST_F(Recipes, AnOperationOfLessThanOnePieceHasAFiniteDuration)
{
    Noua();
    Operatie(6, 0, 30, 0.5);
    m->RecalculGant();
    EXPECT_DOUBLE_EQ(H("Durata"), 6);
}

// CheckUpdateDecalaje gives relation 4 to the first operation of each section and leaves the
// others alone, so the second operation of the first section keeps its 1.
TEST_F(Recipes, TheFirstOperationsOfEverySectionStartTheRecipe)
{
    Noua();
    Operatie(5);
    Operatie(5);
    Sectiune();
    Operatie(5);
    // the second section's first operation was added after others: relation 1
    m->CheckUpdateDecalaje();
    // Both first operations yield the same pair, 1 and 4. A plain set would merge them and hide
    // one that was not updated.
    std::multiset<std::pair<int, int>> r;
    TMemTable *c = m->ProdMan->Clone();
    for (c->First(); !c->Eof(); c->Next())
        r.insert({c->FieldByName("NrOp")->AsInteger(), c->FieldByName("Decalaj")->AsInteger()});
    EXPECT_EQ(r, (std::multiset<std::pair<int, int>>{{1, 4}, {1, 4}, {2, 1}}));
}

namespace
{
// Runs the module's view SQL directly against the sandbox and compares the result as one string.
// The recipes of the product differ from the usable one, 542151, by a single flag each, so a code
// that appears or disappears points to one condition.
class RecipeViews : public RecipeFixture
{
protected:
    void SetUp() override
    {
        RecipeFixture::SetUp();
        // a generic object of the product's article (no attributes) with a generic recipe, the product a variant
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542014, 542001, 'Scaun generic')");
        Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (542191, 542011)");
        Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (542192, 542012), (542193, 542013)");
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, tipreteta, operat, anulat, inactiv, "
             "invizibila, ascuns, generic) VALUES "
             "(542151, 542011, 'bun', DATE '2024-03-01', 1, 1, 1, 0, 0, 0, 0, 0), "
             "(542152, 542011, 'inactiv', DATE '2024-03-01', 1, 1, 1, 0, 1, 0, 0, 0), "
             "(542153, 542011, 'informativ', DATE '2024-03-01', 1, 1, 1, 0, 0, 1, 0, 0), "
             "(542154, 542011, 'ascuns', DATE '2024-03-01', 1, 1, 1, 0, 0, 0, 1, 0), "
             "(542155, 542011, 'anulat', DATE '2024-03-01', 1, 1, 1, 1, 0, 0, 0, 0), "
             "(542156, 542012, 'alt produs', DATE '2024-03-01', 1, 1, 1, 0, 0, 0, 0, 0), "
             "(542157, 542014, 'generica', DATE '2024-03-01', 1, 1, 1, 0, 0, 0, 0, 1), "
             "(542158, 542014, 'negenerica', DATE '2024-03-01', 1, 1, 1, 0, 0, 0, 0, 0)");
    }
    // The codes a view lists among the test's recipes and code 0, in order.
    std::string Coduri(const char *View)
    {
        // The text is customised by hand before it is read, since the module's current filters
        // enter the SQL in that handler. The placeholders are then removed to leave a statement
        // the server can run. The code range keeps other recipes of the sandbox out, and COALESCE
        // turns an empty list into an empty string instead of null.
        TQlvDBDataViewInfo *v = m->View(View);
        v->OnCustomizeSqlText(v);
        String sql = StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll});
        sql = StringReplace(sql, "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        return Scalar(conn, "SELECT COALESCE(string_agg(codprodcomp::text, ',' ORDER BY codprodcomp), '') FROM (" +
                                sql + ") x WHERE codprodcomp = 0 OR codprodcomp BETWEEN 542151 AND 542199")
            .toStdString();
    }
    // A view's rows as the SQL aggregate Expr of each, in the given order, its placeholders dropped.
    std::string Lista(const char *View, const String &Expr, const String &Ordine)
    {
        // Prepared like in Coduri but without a code range, so it suits views whose rows are
        // already fixed by the session state or the rows of the test.
        TQlvDBDataViewInfo *v = m->View(View);
        v->OnCustomizeSqlText(v);
        String sql = StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll});
        sql = StringReplace(sql, "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        return Scalar(conn, "SELECT COALESCE(string_agg(" + Expr + ", ',' ORDER BY " + Ordine + "), '') FROM (" + sql +
                                ") x")
            .toStdString();
    }
};
} // namespace

// Flags alone exclude 542152 to 542155. Narrowing to the product then drops 542156, another
// product's recipe, and keeps 542157 because it is a generic recipe of the generic object. 542158
// belongs to the same object but is not generic, so only ViewMicNefiltrat shows it.
TEST_F(RecipeViews, TheLookupListsUsableVisibleRecipesAndTheNarrowedOneAddsTheGenericObjects)
{
    m->Filtrat = false;
    EXPECT_EQ(Coduri("ViewMic"), "0,542151,542156,542157,542158");
    m->Filtrat = true;
    m->FCodObiect = Produs;
    EXPECT_EQ(Coduri("ViewMic"), "0,542151,542157");
    EXPECT_EQ(m->FCodObiectGeneric, 542014);
    EXPECT_EQ(Coduri("ViewMicNefiltrat"), "0,542151,542157,542158");
    // Lets the hidden recipe 542154 in and nothing else; the inactive, informative and cancelled
    // ones stay out.
    m->SiAscunse = true;
    EXPECT_EQ(Coduri("ViewMicNefiltrat"), "0,542151,542154,542157,542158");
    EXPECT_EQ(Coduri("ViewMicInvizibile"), "542153");
}

TEST_F(RecipeViews, TheFirmConstantsAddTheirRulesOnlyWhenTheyApply)
{
    // Taken before any constant is set, as the reference for the case in which a constant is
    // present but must not change the text.
    const std::string inainte = m->SqlView("ViewMic").toStdString();
    constante["RetInactive"] = 2;
    for (const char *v : {"ViewMare", "ViewMic", "ViewMicAll", "ViewMicNefiltrat", "ViewMicInvizibile"})
        EXPECT_TRUE(m->SqlView(v).endsWith(" and COALESCE(P.Inactiv,0) = 0 ")) << v;
    // Removed before the next constant is tried, otherwise its clause would remain and the
    // comparison with the reference text would fail.
    constante.erase("RetInactive");
    constante["OpRetSubunit"] = 1;
    conn->VS.g_Subunitate = 1;
    EXPECT_EQ(m->SqlView("ViewMic").toStdString(), inainte) << "subunit 1 adds nothing";
    conn->VS.g_Subunitate = 2;
    EXPECT_NE(m->SqlView("ViewMic").indexOf("g.codsubunit = 2"), -1);
    EXPECT_EQ(Coduri("ViewMic"), "0") << "no recipe has a section in subunit 2: only the new one is offered";
}

TEST_F(RecipeViews, TheNormsStartWithTheUndefinedOneAndTheEquivalentsCarryTheNeed)
{
    Exec("INSERT INTO prodnorme (codnorma, codprodcomp, indexlocal, norma, implicit, activ) VALUES "
         "(542161, 542151, 1, 'N1', 1, 1), (542162, 542151, 2, 'N2', 0, 0)");
    // The code is built into the SQL when SqlNorme is called, so it is set first. Norm 542162 is
    // stored as not active and does not appear.
    m->CodProdComp = 542151;
    const String norme = StringReplace(m->SqlNorme(), "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codnorma || ':' || norma, ',' ORDER BY indexlocal) FROM (" + norme +
                               ") x"),
              "0:...nedefinita...,542161:N1");
    // A code without a recipe still yields one row, the undefined norm, so the list is never
    // empty.
    m->CodProdComp = 542199;
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM (" +
                               StringReplace(m->SqlNorme(), "<owner>.", "", {rfReplaceAll, rfIgnoreCase}) + ") x"),
              "1");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (542171, 542151, 542012, 1)");
    Exec("INSERT INTO prodmatechiv (codprodmatechiv, codmat, codobiect, paritate) VALUES (542181, 542171, 542013, 4)");
    m->CodMat = 542171;
    struct Caz
    {
        const char *necesar, *asteptat;
    };
    // The need is multiplied by the parity: 2.5 x 4 = 10.0 for the equivalent, while the material
    // itself keeps 2.5. An empty need counts as 0 and still gives valid SQL.
    for (const Caz &c : {Caz{"", "542012:0,542013:0"}, Caz{"2.5", "542012:2.5,542013:10.0"}})
    {
        m->sNecesar = c.necesar;
        const String e = StringReplace(m->SqlEchivalenteR(), "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(codobiect || ':' || necesar, ',' ORDER BY codobiect) FROM (" + e +
                                   ") x"),
                  c.asteptat)
            << c.necesar;
    }
}

TEST_F(RecipeViews, AnObjectsEquivalenceGroupWithItsParity)
{
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (542195, 542012, 2.5, 1)");
    double paritate = 0;
    bool generic = false;
    EXPECT_EQ(NProdCompDB::GetGrupaEchiv(542012, paritate, generic), 542195);
    EXPECT_DOUBLE_EQ(paritate, 2.5);
    EXPECT_TRUE(generic);
    // An object without a group answers 0 and resets both outputs to parity 1 and not generic. The
    // same variables are reused so that values left from the first call would show.
    EXPECT_EQ(NProdCompDB::GetGrupaEchiv(542013, paritate, generic), 0);
    EXPECT_DOUBLE_EQ(paritate, 1);
    EXPECT_FALSE(generic);
}

// Group equivalents are converted by the ratio of parities, 2 / 0.5 = 4. Equivalents of the recipe
// line multiply its quantity by their own parity, 3 x 2 = 6. The combined view marks the first
// kind with 1 and the second with 2.
TEST_F(RecipeViews, TheEquivalentsOfTheSessionsObjectAndMaterialLine)
{
    // the board's group: the screw at 2 for its 0.5, a third object of another group
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (542196, 542012, 0.5), (542196, 542013, 2), "
         "(542197, 542014, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (542172, 542151, 542012, 3)");
    Exec("INSERT INTO prodmatechiv (codprodmatechiv, codmat, codobiect, paritate, ordine) VALUES (542182, 542172, "
         "542014, 2, 1)");
    // The object and the line are held in the database session, so they must be set on the same
    // connection that later reads the views.
    Exec("SELECT pkg_selectarticole_set_obiect_echivalat(542012)");
    Exec("SELECT pkg_prodcomp_set_mat_echivalat(542172)");
    const auto lista = [this](const char *view, const String &expr)
    {
        // These texts are used without calling the customising handler, as their filter comes from
        // the session. The cast to float8 in the expressions drops trailing decimals, so the need
        // compares as 4.
        TQlvDBDataViewInfo *v = m->View(view);
        const String sql = StringReplace(v->SQL()->Text(), "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        return Scalar(conn, "SELECT string_agg(" + expr + ", ',' ORDER BY 1) FROM (" + sql + ") x").toStdString();
    };
    EXPECT_EQ(lista("ViewObiecteEchivalente", "codobiect || ':' || necesar::float8"), "542013:4");
    EXPECT_EQ(lista("ViewObiecteEchivalenteC", "codobiect || ':' || tip || ':' || necesar::float8"),
              "542013:1:4,542014:2:6");
    // Here the material itself comes first, with order 0 and its own quantity of 3, unlike in the
    // two views above.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codobiect || ':' || ordine || ':' || necesar::float8, ',' ORDER BY "
                           "ordine) FROM v_obiecteechivalente_reteta"),
              "542012:0:3,542014:1:6");
    EXPECT_NE(m->View("ViewObiecteEchivalenteC")->SQLFilteredByPK()->Text().indexOf("WHERE CODARTICOL=<pk_code>"), -1);
}

TEST_F(RecipeViews, TheRecipesViewListsUsableRecipesOfTheObjectAndTheEmptyOne)
{
    EXPECT_EQ(Coduri("ViewMicRetete"), "0,542151,542156,542157,542158");
    // Until an object is set the view lists the usable recipes of all objects. Code 0 stays in the
    // list either way.
    m->FCodObiect = 542012;
    EXPECT_EQ(Coduri("ViewMicRetete"), "0,542156");
}

TEST_F(RecipeViews, ThePrintViewShowsTheListedRecipe)
{
    // The false makes the setting last for the session and not just for the transaction, so the
    // separate query below still sees it.
    Exec("SELECT set_config('PKG_GLOBALS.RECID_DOC_LISTARE', '542157', false)");
    EXPECT_EQ(Lista("V_LISTA_PRODCOMP", "codprodcomp || ':' || denumire || ':' || tipstringreteta || ':' || obs",
                    "codprodcomp"),
              "542157:Scaun generic:Agregare:generica");
}

// Each refused order line differs from the first by one condition.
TEST_F(RecipeViews, TheOrderedRecipesAreTheOpenInternalOrdersOfTheCurrentUnitWithRestOrLinks)
{
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (542022, 'Alta sectie') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (542021, 'Sectie') ON CONFLICT DO NOTHING");
    struct Caz
    {
        int64_t cmd;
        int tip, operat, anulat, inchisa;
        int64_t gest;
        double rest;
        bool legat;
    };
    const Caz cazuri[] = {
        {542301, 53, 1, 0, 0, 542021, 2, false}, // listed: a rest left
        {542302, 53, 1, 0, 0, 542021, 0, true},  // listed: linked to the output
        {542303, 53, 1, 0, 0, 542021, 0, false}, // no rest, no link
        {542304, 52, 1, 0, 0, 542021, 2, false}, // not an internal order
        {542305, 53, 0, 0, 0, 542021, 2, false}, // not operated
        {542306, 53, 1, 1, 0, 542021, 2, false}, // cancelled
        {542307, 53, 1, 0, 1, 542021, 2, false}, // closed
        {542308, 53, 1, 0, 0, 542022, 2, false}, // another unit
    };
    // One number serves as order, order line and material key, so the codes in the result lead
    // straight back to the cases. Only 542302 gets a consum of 2, which the view shows as
    // Dezagregare.
    for (const Caz &c : cazuri)
    {
        const String k = IntToStr(c.cmd);
        Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat, inchisa, codgest, prefixdoc, nrdoc, datadoc, an, "
             "luna) VALUES (" + k + ", " + IntToStr(c.tip) + ", " + IntToStr(c.operat) + ", " + IntToStr(c.anulat) +
             ", " + IntToStr(c.inchisa) + ", " + IntToStr(c.gest) + ", 'CI', " + k + ", DATE '2024-03-05', 2024, 3)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum, cantacceptat) VALUES (" + k + ", " + k +
             ", 542011, " + (c.cmd == 542302 ? "2" : "1") + ", 4)");
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (" + k + ", " + k +
             ", 542012, " + FloatToStr(c.rest) + ")");
        if (c.legat)
            Exec("INSERT INTO tmp_iesprodlink_initial (codiesprodlink, codliniecomanda) VALUES (1, " + k + ")");
    }
    // The current unit is session state, and it is what separates 542308 from the listed 542301.
    Exec("SELECT pkg_nomgest_set_gest_curenta_locatii(542021, 0)");
    EXPECT_EQ(Lista("ViewMicArtRest", "codcomanda1 || ':' || denumire || ':' || prefixdoc || nrdoc || ':' || "
                                      "tipstringreteta",
                    "codcomanda1"),
              "542301:Scaun:CI542301:Agregare,542302:Scaun:CI542302:Dezagregare");
    // internal production: dated up to the document, products left to receive or linked to the input
    Exec("UPDATE comanda SET datadoc = DATE '2024-03-09' WHERE codcomanda = 542302");
    Exec("INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda, cant) VALUES (542311, NULL, 542303, 4), "
         "(542312, NULL, 542301, 3)");
    Exec("INSERT INTO tmp_intrprodlink_initial (codliniecomanda) VALUES (542303)");
    // The document is dated 8 March 2024, one day before the new date of 542302, which drops out
    // although it was listed above.
    Exec("SELECT pkg_iesiri_setdatadoc(8, 3, 2024)");
    EXPECT_EQ(Lista("ViewMicArtIntrRest", "codcomanda1::text", "codcomanda1"), "542301,542303")
        << "542301 has 1 of 4 to receive, 542303 is received but linked, 542302 is dated after the document";
}

// Of the four rows, 542184 belongs to another material line and 542183 names the material's own
// object, so neither is listed. The other two come by ordine, the reverse of the order in which
// they were inserted.
TEST_F(RecipeViews, TheEquivalentsOfTheSessionsMaterialByPriority)
{
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (542171, 542151, 542012, 1), "
         "(542172, 542151, 542013, 1)");
    Exec("INSERT INTO prodmatechiv (codprodmatechiv, codmat, codobiect, paritate, ordine) VALUES "
         "(542181, 542171, 542013, 4, 2), (542182, 542171, 542014, 1.5, 1), (542183, 542171, 542012, 1, 3), "
         "(542184, 542172, 542011, 1, 1)");
    Exec("SELECT pkg_prodcomp_set_mat_echivalat(542171)");
    EXPECT_EQ(Lista("ViewMicEchiv", "ordine || ':' || codobiect || ':' || denobiect || ':' || paritate", "ordine"),
              "1:542014:Scaun generic:1.5,2:542013:Surub:4");
}
