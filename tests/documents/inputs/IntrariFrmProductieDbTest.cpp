// The input document window over hand-over notes of production reporting (receptions rebuilt from the consumption
// table, measurement sheets, the producing unit), its printed receptions and labels, and the prices taken from
// supplier orders, offers and the supplying subunit's output, over the sandbox, headless.
#include "documents/inputs/IntrariFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CScanAndAdd.h"
#include "documents/printlists/ListNirDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"
#include "framework/data/QlvDBTables.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/os/Process.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "PrintQueue.h"

#include <map>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <set>
#include <vector>

// The tests open the input window through a fixture, fill the module's tables by hand, call one
// handler or method of the form and compare the tables, recorded dialogs or recorded prints with
// expected values. The production fixture supplies units, a number book and constants; the listing
// fixture adds a rights table on top of it. Two subclasses of the form replace printing, choosing
// and price prompts with recorded or fixed answers. Tables are lent to the module as raw pointers,
// so they must be taken back before their owner replaces or destroys them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Shared by the tests on receptions, prices, serials, transfers and agents, and the base of the
// listing fixture. It also owns the consumption table that stands for the production report's
// output.
class IntrariFrmProductieDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    void SetUp() override
    {
        IntrariFrmFaraTestare::SetUp();
        // Subunit 1793 may already be there, so a conflict is ignored. The inserts below have no
        // such clause, so their keys must be free.
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Alta') ON CONFLICT DO NOTHING");
        // Units 17921 to 17925 belong to subunit 1792. Unit 17931 belongs to 1793, which makes it
        // the existing but foreign unit in the tests of an invalid setting.
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (17921, 'Sectia A', 1792), "
             "(17922, 'Sectia B', 1792), (17923, 'Predari', 1792), (17924, 'Rebut', 1792), (17925, 'Sectia D', 1792), "
             "(17931, 'Straina', 1793)");
        // the book of receptions (template 41): receptions get their numbers without asking
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1741, 'NIR', 'Receptii', 'NR', 1, 500, 0, 1792)");
        // Templates 41 and 100 are both linked to book 1741, so they share its one range of
        // numbers.
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1741, 1741, 41), (1742, 1741, 100)");
        // The free range repeats the book's own bounds, 1 to 500. Its key comes from the sequence
        // instead of being fixed like the other keys here.
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1741, 1, "
             "500)");
        // Each of these constants starts at "0", so a test sees only the settings it writes
        // itself. A test that changes one repeats the same code and symbol.
        for (auto [cod, simbol] : {std::pair{93001, "GestNP"}, std::pair{93002, "GenNPPeSectie"},
                                   std::pair{93003, "GestRebut"}, std::pair{93004, "GestRebutUsr"},
                                   std::pair{93005, "IOArtRebut"}, std::pair{93006, "LocatieNP"}})
            Seteaza(cod, simbol, "0");
    }
    void TearDown() override
    {
        // The module holds plain pointers to tables owned by the test. They are cleared before the
        // base tear-down, so that closing the window cannot reach a table that is gone; the guard
        // covers a test that ends without a module.
        if (IntrariDB)
            IntrariDB->TablaConsum = IntrariDB->TablaConsumSuplim = IntrariDB->TablaFisa = IntrariDB->TablaFisa1 =
                nullptr;
        IntrariFrmFaraTestare::TearDown();
    }
    // Owned by the fixture and lent to the module as TablaConsum. Assigning a new table destroys
    // the old one, so the module's pointer must be cleared before another call of Nota.
    std::unique_ptr<TMemTable> consum;

    // A produced line: its article line, stock line of that value and production link to the material line Mat.
    void Produs(int64_t Mat, double Valoare)
    {
        // Quantity 1 at price Valoare makes the line's value equal to Valoare. The new line stays
        // current, and the next statement relies on that to read its key.
        Linie("=", 1, Valoare);
        const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
        TDataSet *s = IntrariDB->NirStoc;
        // The flag is raised from Append to Post so that the form does not react to a half-filled
        // stock row. It is lowered again at once, so changes made by the code under test are
        // handled as usual.
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(Valoare);
        s->Fields(fNIRSTOC_Valoare)->SetAsFloat(Valoare);
        // Type 5 is a starting value found in no consumption row (11 to 15) and in no constant
        // (77), so a stock line that was not updated would stand out in IoArtPeValoare.
        s->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(5);
        s->Post();
        f->SkipNirStocDataChange = false;
        TDataSet *l = IntrariDB->IntrProdLink;
        l->Append();
        l->Fields(fINTRPRODLINK_CODINTR1)->SetAsLargeInt(linie);
        // This key joins the produced line to its consumption row: it equals the CodCmdProdMat
        // that Rand writes, for instance 501 for the line worth 10.
        l->Fields(fINTRPRODLINK_CODLINIECOMANDA)->SetAsLargeInt(Mat);
        l->Post();
    }
    // Adds one consumption row. The article type, unit and stock type are what the tests vary; the
    // location is 0 and CarnetNir, though defined by Nota, stays null.
    void Rand(int64_t Mat, int Tip, int64_t Gest, int64_t IoArt)
    {
        consum->Append();
        consum->FieldByName("CodCmdProdMat")->SetAsLargeInt(Mat);
        consum->FieldByName("TipArticol")->SetAsInteger(Tip);
        consum->FieldByName("CodGestNir")->SetAsLargeInt(Gest);
        consum->FieldByName("CodIOARTNir")->SetAsLargeInt(IoArt);
        consum->FieldByName("CodLocNir")->SetAsLargeInt(0);
        consum->Post();
    }
    // The hand-over note of three produced lines (units A, A, B), a row whose line is missing (unit D) and an
    // old reception of another unit.
    void Nota(int64_t TipTranzactie)
    {
        Fereastra(7);
        // Set before the receptions are rebuilt, since the tests expect 9 to follow the scrap
        // constants and 0 the hand-over ones.
        T()->Fields(fINTRARI_TipTranzactie)->SetAsLargeInt(TipTranzactie);
        T()->Fields(fINTRARI_An)->SetAsLargeInt(2024);
        T()->Fields(fINTRARI_Luna)->SetAsLargeInt(1);
        // The values 10, 20 and 30 differ so that each stock line can be recognised by its value.
        // Their sums tell where the lines went: 10 + 20 = 30 in 17921 and 30 in 17922, or 60 when
        // one unit takes all.
        Produs(501, 10);
        Produs(502, 20);
        Produs(503, 30);
        // This reception exists before the rebuild. When all lines go to 17923, the expected
        // result has no entry for 17922, so a leftover reception would fail the comparison even
        // with value 0.
        IntrariDB->NIR->Append();
        IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(17922);
        IntrariDB->NIR->Post();
        // Replaces the table of an earlier call, which is why callers clear TablaConsum first.
        consum = std::make_unique<TMemTable>(nullptr);
        for (const char *c : {"CodCmdProdMat", "CodGestNir", "CodIOARTNir", "CodLocNir", "CarnetNir"})
            consum->FieldDefs().Add(c, ftLargeint);
        consum->FieldDefs().Add("TipArticol", ftInteger);
        consum->CreateDataSet();
        Rand(501, 0, 17921, 11);
        Rand(502, 2, 17921, 12);
        Rand(503, 0, 17922, 13);
        // No produced line is linked to 599, yet the tests expect a reception of value 0 for its
        // unit 17925 whenever the rows' own units are used.
        Rand(599, 0, 17925, 14);
        // Like 599 this row has no produced line, but it has article type 1 and a foreign unit.
        // Unit 17931 appears in none of the expected results, so the row must give no reception.
        Rand(504, 1, 17931, 15);
        IntrariDB->TablaConsum = consum.get();
    }
    // Reception units and their values.
    std::map<int64_t, double> Receptii()
    {
        std::map<int64_t, double> r;
        TDataSet *n = IntrariDB->NIR;
        // Values are added up per unit, so two receptions of one unit give a single entry. A
        // reception worth 0 still creates its key, which is how the empty reception of 17925
        // becomes visible.
        for (n->First(); !n->Eof(); n->Next())
            r[n->Fields(fNIR_Gest)->AsLargeInt()] += n->Fields(fNIR_Valoare)->AsFloat();
        return r;
    }
    // Maps each stock line's value to its stock type. The value is cut to a whole number to serve
    // as key, which works because Nota uses 10, 20 and 30; two lines of equal value would
    // overwrite each other.
    std::map<int64_t, int64_t> IoArtPeValoare()
    {
        std::map<int64_t, int64_t> r;
        TDataSet *s = IntrariDB->NirStoc;
        // Without this the walk could miss stock lines hidden by the current filter, such as those
        // of another reception. The filter stays off afterwards.
        s->SetFiltered(false);
        for (s->First(); !s->Eof(); s->Next())
            r[int64_t(s->Fields(fNIRSTOC_Valoare)->AsFloat())] = s->Fields(fNIRSTOC_CodIoArt)->AsLargeInt();
        return r;
    }
};
} // namespace

// ---- receptions from the consumption table ----

TEST_F(IntrariFrmProductieDb, ReceptionsFollowTheHandOverUnitOrEachRowsOwnUnit)
{
    using M = std::map<int64_t, double>;
    // One row holds the two constants as text, whether a warning is due, and the expected value
    // per unit. With unit 17923 all lines meet there, 10 + 20 + 30 = 60; with sections set to "2"
    // the same valid unit is passed over and the rows' units count again. An invalid unit gives
    // the same receptions as no unit, plus the warning.
    struct Caz
    {
        const char *nume, *gestNP, *peSectie;
        bool mesaj;
        M receptii;
    } cazuri[] = {
        {"no hand-over unit", "0", "0", false, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"valid hand-over unit", "17923", "0", false, M{{17923, 60}}},
        {"valid unit, receptions per section", "17923", "2", false, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"unit of another subunit", "17931", "0", true, M{{17921, 30}, {17922, 30}, {17925, 0}}},
        {"unit that does not exist", "99999", "0", true, M{{17921, 30}, {17922, 30}, {17925, 0}}},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza(93001, "GestNP", c.gestNP);
        Seteaza(93002, "GenNPPeSectie", c.peSectie);
        Nota(0);
        Mesaj m;
        // The answer has to be prepared before the call, because the message appears while the
        // call is running. Cases without a warning prepare none.
        if (c.mesaj)
            ExpectMessage(m);
        f->CorelareNirCuTablaConsum();
        EXPECT_EQ(Receptii(), c.receptii) << c.nume;
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown("Constanta:# Gestiune implicita la note de predare #invalida !")) << c.nume;
        }
        // The next Nota destroys this table, so the module must let go of it before the window is
        // closed and a new one opened.
        IntrariDB->TablaConsum = nullptr;
        Inchide();
    }
}

TEST_F(IntrariFrmProductieDb, ScrapNoteGoesToTheScrapUnitWithTheScrapTypeWhenSet)
{
    // For transaction type 9 the scrap unit takes all three lines, so the rows' own units 17921
    // and 17922 must vanish from the result.
    Seteaza(93003, "GestRebut", "17924");
    Seteaza(93005, "IOArtRebut", "77");
    Nota(9);
    f->CorelareNirCuTablaConsum();
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17924, 60}}));
    // Type 77 replaces the types 11, 12 and 13 of the consumption rows on every stock line.
    EXPECT_EQ(IoArtPeValoare(), (std::map<int64_t, int64_t>{{10, 77}, {20, 77}, {30, 77}}));
    IntrariDB->TablaConsum = nullptr;
    Inchide();

    // without a scrap type the rows keep theirs; the user's scrap unit wins over the firm's
    Seteaza(93005, "IOArtRebut", "0");
    // GestRebut still holds 17924 from the first half, so the 60 landing on 17925 shows which of
    // the two constants comes first.
    Seteaza(93004, "GestRebutUsr", "17925");
    Nota(9);
    f->CorelareNirCuTablaConsum();
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17925, 60}}));
    // With the constant at "0" each stock line takes the type of its linked row: the line worth 10
    // is linked to 501, which carries 11.
    EXPECT_EQ(IoArtPeValoare(), (std::map<int64_t, int64_t>{{10, 11}, {20, 12}, {30, 13}}));
}

TEST_F(IntrariFrmProductieDb, TouchReportingIsNotToldOfAnInvalidHandOverUnit)
{
    // The same foreign unit that causes a warning in the table of cases above. No message is
    // prepared here, and the receptions still fall back to the rows' units.
    Seteaza(93001, "GestNP", "17931");
    Nota(0);
    IntrariDB->FromRaportareTouch = true;
    f->CorelareNirCuTablaConsum();
    // Lowered straight after the call, so the flag covers only the rebuild and not the checks or
    // the closing of the window.
    IntrariDB->FromRaportareTouch = false;
    EXPECT_EQ(Receptii(), (std::map<int64_t, double>{{17921, 30}, {17922, 30}, {17925, 0}}));
}

TEST_F(IntrariFrmProductieDb, MeasurementSheetsAreCopiedToTheLinesOfTheirOrder)
{
    Fereastra(7);
    // The two lines differ only in their order, 801 and 802, which is the key the sheets have to
    // follow.
    Linie("=", 1, 5, [](TDataSet *l) { l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(801); });
    Linie("=", 1, 5, [](TDataSet *l) { l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(802); });
    consum = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodComanda1", "CodIntr1"})
        consum->FieldDefs().Add(c, ftLargeint);
    consum->CreateDataSet();
    // These rows bridge two sets of keys. Line order 801 matches CodComanda1, whose CodIntr1 9001
    // leads to sheet 61, which leads to its measurements. Order 802 leads to 9002, for which no
    // sheet exists.
    for (auto [cmd, intr] : {std::pair{801, 9001}, std::pair{802, 9002}})
    {
        consum->Append();
        consum->FieldByName("CodComanda1")->SetAsLargeInt(cmd);
        consum->FieldByName("CodIntr1")->SetAsLargeInt(intr);
        consum->Post();
    }
    // Both tables live on the stack of this test, so the module's pointers to them are cleared
    // right after the call.
    TMemTable fise(nullptr), fise1(nullptr);
    for (const char *c : {"CodIntr1", "CodFisaMas", "NRDOC", "CODOBIECT"})
        fise.FieldDefs().Add(c, ftLargeint);
    fise.FieldDefs().Add("DATADOC", ftDateTime);
    fise.FieldDefs().Add("OBS", ftString, 50);
    fise.CreateDataSet();
    fise.Append();
    fise.FieldByName("CodIntr1")->SetAsLargeInt(9001);
    fise.FieldByName("CodFisaMas")->SetAsLargeInt(61);
    fise.FieldByName("NRDOC")->SetAsLargeInt(14);
    fise.FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 1, 12));
    fise.FieldByName("OBS")->SetAsString("lot 3");
    fise.Post();
    for (const char *c : {"CodFisaMas", "CODPRODMAS"})
        fise1.FieldDefs().Add(c, ftLargeint);
    fise1.FieldDefs().Add("VALOARE", ftFloat);
    fise1.CreateDataSet();
    // Two measurements belong to sheet 61. The 99 belongs to sheet 62, which is missing from the
    // sheet table, so it must not be copied.
    for (auto [fisa, val] : {std::pair{61, 12.5}, std::pair{61, 13.0}, std::pair{62, 99.0}})
    {
        fise1.Append();
        fise1.FieldByName("CodFisaMas")->SetAsLargeInt(fisa);
        fise1.FieldByName("CODPRODMAS")->SetAsLargeInt(4);
        fise1.FieldByName("VALOARE")->SetAsFloat(val);
        fise1.Post();
    }
    IntrariDB->TablaConsum = consum.get();
    IntrariDB->TablaFisa = &fise;
    IntrariDB->TablaFisa1 = &fise1;
    f->CompletareFiseMasuratori();
    IntrariDB->TablaFisa = IntrariDB->TablaFisa1 = nullptr;

    TDataSet *fm = IntrariDB->FisaMas, *fm1 = IntrariDB->FisaMas1;
    // Stops the test here if the count is wrong, since the checks below read the current sheet.
    ASSERT_EQ(fm->RecordCount(), 1);
    EXPECT_EQ(fm->Fields(fFISAMAS_OBS)->AsString(), "lot 3");
    // With the filter off, measurements attached to some other sheet would also be seen and fail
    // the check in the loop.
    fm1->SetFiltered(false);
    // A multiset ignores the order of copying but still counts repeated values.
    std::multiset<double> valori;
    for (fm1->First(); !fm1->Eof(); fm1->Next())
    {
        // Compared with the key the copied sheet really has, not with the source key 61.
        EXPECT_EQ(fm1->Fields(fFISAMAS1_CODFISAMAS)->AsLargeInt(), fm->Fields(fFISAMAS_CODFISAMAS)->AsLargeInt());
        valori.insert(fm1->Fields(fFISAMAS1_VALOARE)->AsFloat());
    }
    EXPECT_EQ(valori, (std::multiset<double>{12.5, 13}));
    L()->First();
    // The line shows number and date of its sheet, "14/" and the date. The date text is taken from
    // the dataset itself, so the check does not depend on the date format.
    EXPECT_EQ(L()->Fields(fINTRARI1_FisaMasuratori)->AsString(),
              "14/" + fm->Fields(fFISAMAS_DATADOC)->AsString());
    L()->Next();
    // The line of order 802 has no sheet and must stay blank.
    EXPECT_TRUE(L()->Fields(fINTRARI1_FisaMasuratori)->AsString().isEmpty());
}

TEST_F(IntrariFrmProductieDb, ChangingTheProducingUnitBreaksTheLinksOfAHandOverNoteOnly)
{
    // The links should break only when both conditions hold: document type 7 and a unit that
    // differs from the 17921 set at the start.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t noua;
        bool rupte;
    } cazuri[] = {
        {"other unit on a hand-over note", 7, 17922, true},
        {"same unit on a hand-over note", 7, 17921, false},
        {"other unit on an inter-subunit input", 6, 17922, false},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip);
        T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(17921);
        T()->Fields(fINTRARI_TipTranzactie)->SetAsLargeInt(9); // no source selection afterwards
        Produs(501, 10);
        L()->Edit();
        // The order text shown on the line has to disappear together with the link, and stay when
        // the link stays.
        L()->Fields(fINTRARI1_CmdInt)->SetAsString("Ci 12");
        L()->Post();
        // The order matters: the click runs while the old unit is still in the field, then the
        // field changes as a selection would change it, and the return handler reacts. Without the
        // first step the handler would have no old unit to compare with.
        f->BGestProdClick(nullptr);
        T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(c.noua);
        f->BGestProdComeback(nullptr);
        // An active filter could make the table look empty while links of other lines remain.
        IntrariDB->IntrProdLink->SetFiltered(false);
        EXPECT_EQ(IntrariDB->IntrProdLink->IsEmpty(), c.rupte) << c.nume;
        EXPECT_EQ(L()->Fields(fINTRARI1_CmdInt)->AsString().isEmpty(), c.rupte) << c.nume;
        Inchide();
    }

    // the producing unit is chosen only once the document has a date
    Fereastra(7);
    // With an empty date the click shows its message and then raises EAbort, so the selection is
    // never reached.
    T()->Fields(fINTRARI_DataDoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BGestProdClick(nullptr), EAbort);
    EXPECT_EQ(Shown(m.text), Shown("Introdu data document !!"));
}

// ---- printouts ----

namespace
{
// The window whose prints and list dialogs are recorded; each dialog answers by its items.
class TFrmIntrariListare : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Holds copies of what one print request carried, because the list object is only at hand
    // during the call. For lists other than receptions nir stays 0 and the flags stay false.
    struct Tiparit
    {
        String fel;
        int64_t nir = 0;
        bool verso = false, zpl = false, epl = false, format = false;
        String fundal;
    };
    std::vector<Tiparit> Tiparite;
    // The result that Tipareste reports. Setting it to false plays a print that did not happen,
    // although the request is still recorded.
    bool Reuseste = true;
    // What a chooser offered when it opened. A selectat of -1 means that no row was preselected.
    struct Dialog
    {
        String titlu;
        std::vector<String> randuri;
        int selectat = -1, vizibile = 0;
    };
    std::vector<Dialog> Dialoguri;
    // Gets the recorded dialog and returns the index of the chosen row. The default -1 cancels, so
    // a test that expects prints through a chooser must set its own answer.
    std::function<int(const Dialog &)> Raspuns = [](const Dialog &) { return -1; };
    // Records the request instead of printing it; the callback passed in is not called. The cast
    // to the reception list decides whether reception fields can be read.
    bool Tipareste(TListDoc &L, const std::function<bool()> &) override
    {
        Tiparit t;
        t.fundal = L.WallPaper;
        if (auto *n = dynamic_cast<TListNirDoc *>(&L))
        {
            t.fel = "receptie";
            t.nir = n->CodNir;
            t.verso = n->Verso;
            t.zpl = n->ZPL2;
            t.epl = n->EPL2;
            t.format = n->FormatEticheta;
        }
        else if (dynamic_cast<TListIntrDoc *>(&L))
            t.fel = "predare";
        else
            t.fel = "alta";
        // Recorded before the result is returned, so failed prints count in Tiparite too.
        Tiparite.push_back(t);
        return Reuseste;
    }
    // Copies the caption, the row texts, the preselected row and the number of visible rows, then
    // answers through Raspuns without opening the dialog.
    int Alege(TQlvListDlg &D, TControl *) override
    {
        Dialog d{D.Caption(), {}, D.SelectedIndex(), D.VisibleItems()};
        for (int i = 0; i < D.Count(); ++i)
            d.randuri.push_back(D.GetItem(i)->Display);
        Dialoguri.push_back(d);
        return Raspuns(d);
    }
};

// Adds a rights table of its own and the print constants, and opens windows that record their
// prints. Tests needing the real print dialog can still open the plain window.
class IntrariFrmListareDb : public IntrariFrmProductieDb
{
protected:
    // a user who sees values: a list without saved versions prints its standard form
    void SetUp() override
    {
        IntrariFrmProductieDb::SetUp();
        drepturi = std::make_unique<TMemTable>();
        drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi->FieldDefs().Add("ACCES", ftInteger);
        drepturi->CreateDataSet();
        drepturi->AppendRecord({String("BLIND"), 1});
        drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
        // The rights table is a global pointer, so the former one is kept and put back in
        // TearDown.
        vechi = DrepturiAccess;
        DrepturiAccess = drepturi.get();
        // Called after each swap of the rights table, here and in TearDown, so that the choice
        // between standard and blind lists is made anew from the table now in force.
        ResetStandardOrBlind();
        for (auto [cod, simbol] : {std::pair{93010, "ListNIR"}, std::pair{93011, "PrintNeoperat"},
                                   std::pair{93012, "NirListatIntrBlocat"}, std::pair{93013, "ArtFaraCertif"}})
            Seteaza(cod, simbol, "0");
    }
    void TearDown() override
    {
        // The base closes the window first, while the test's rights table is still in place. Only
        // then is the global restored, before the fixture destroys its own table.
        IntrariFrmProductieDb::TearDown();
        DrepturiAccess = vechi;
        ResetStandardOrBlind();
    }
    std::unique_ptr<TMemTable> drepturi;
    TMemTable *vechi = nullptr;
    // Opens a document of the given type with that many receptions, dated 12 January 2024, on
    // units 17921, 17922 and so on. The fixture creates units up to 17925, so more than five
    // receptions would leave the known units.
    TFrmIntrariListare *Document(int32_t Tip, int Receptii)
    {
        auto *w = Fereastra<TFrmIntrariListare>(Tip);
        for (int i = 0; i < Receptii; ++i)
        {
            IntrariDB->NIR->Append();
            IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(17921 + i);
            IntrariDB->NIR->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
            IntrariDB->NIR->Post();
            // Read after Post, while the new reception is still current. The keys are kept in the
            // order of creation.
            nir.push_back(IntrariDB->NIR->Fields(fNIR_CodNir)->AsLargeInt());
        }
        return w;
    }
    // Document only adds to this list, so a test that opens a second window and uses the keys by
    // position has to clear it first.
    std::vector<int64_t> nir;
};
} // namespace

TEST_F(IntrariFrmListareDb, ReceptionListFollowsTheDocumentTypeAndTheSide)
{
    // Lists the expected list number for each document type and side; type 7, for example, prints
    // list 169 on the front and 245 on the back.
    struct Caz
    {
        int32_t tip;
        bool verso;
        int32_t lista;
    } cazuri[] = {{1, false, 100}, {6, false, 170}, {7, false, 169}, {1, true, 244}, {6, true, 246}, {7, true, 245}};
    for (const Caz &c : cazuri)
    {
        // Otherwise nir[0] would still be the reception of the previous case's window.
        nir.clear();
        auto *w = Document(c.tip, 1);
        w->BPrintClick(c.verso ? w->BVerso : w->BPrint);
        // a single reception is printed without the chooser
        EXPECT_TRUE(w->Dialoguri.empty()) << c.tip << c.verso;
        ASSERT_EQ(w->Tiparite.size(), 1u) << c.tip << c.verso;
        // The list number sits in the low 16 bits of the button's Tag, so the upper bits are
        // masked off.
        EXPECT_EQ((c.verso ? w->BVerso : w->BPrint)->Tag() & 0xFFFF, c.lista) << c.tip << c.verso;
        EXPECT_EQ(w->Tiparite[0].nir, nir[0]);
        EXPECT_EQ(w->Tiparite[0].verso, c.verso);
        Inchide();
    }
}

TEST_F(IntrariFrmListareDb, TheChooserPrintsAllOneOrNoneOfTheReceptions)
{
    auto *w = Document(1, 2);
    IntrariDB->NIR->First();
    // The expected row text is the reception's number, a slash and the date that Document gave it.
    const String r1 = IntrariDB->NIR->Fields(fNIR_NrNir)->AsString() + "/12.01.2024";
    // Answer 0 is the row for all receptions, so reception k stands at row k: answer 2 prints
    // nir[1], the second one. Answer -1 cancels.
    struct Caz
    {
        const char *nume;
        int raspuns;
        std::vector<int64_t> tiparite;
    } cazuri[] = {{"cancelled", -1, {}}, {"all", 0, {nir[0], nir[1]}}, {"the second", 2, {nir[1]}}};
    for (const Caz &c : cazuri)
    {
        // One window serves all cases, so what the previous case recorded is dropped first.
        w->Tiparite.clear();
        w->Dialoguri.clear();
        w->Raspuns = [&](const TFrmIntrariListare::Dialog &) { return c.raspuns; };
        w->BPrintClick(w->BPrint);
        ASSERT_EQ(w->Dialoguri.size(), 1u) << c.nume;
        EXPECT_EQ(w->Dialoguri[0].titlu, "Receptii de listat");
        ASSERT_EQ(w->Dialoguri[0].randuri.size(), 3u);
        EXPECT_EQ(w->Dialoguri[0].randuri[0], "Toate");
        EXPECT_EQ(w->Dialoguri[0].randuri[1], r1);
        EXPECT_EQ(w->Dialoguri[0].selectat, 0) << "all is offered first";
        EXPECT_EQ(w->Dialoguri[0].vizibile, 4);
        std::vector<int64_t> tiparite;
        for (const auto &t : w->Tiparite)
            tiparite.push_back(t.nir);
        EXPECT_EQ(tiparite, c.tiparite) << c.nume;
    }
    // the firm prints every reception without asking
    w->Raspuns = [](const TFrmIntrariListare::Dialog &) { return -1; };
    // The answer left in place is a cancel, so the two prints below can only come from skipping
    // the chooser. The constant is changed while the window is open and has to count at the next
    // click.
    Seteaza(93010, "ListNIR", "1");
    w->Tiparite.clear();
    w->Dialoguri.clear();
    w->BPrintClick(w->BPrint);
    EXPECT_TRUE(w->Dialoguri.empty());
    EXPECT_EQ(w->Tiparite.size(), 2u);
}

TEST_F(IntrariFrmListareDb, ADocumentWithoutReceptionsPrintsNothing)
{
    // Both settings are tried because they take different ways, through the chooser or straight to
    // all receptions, and each must cope with an empty table.
    for (const char *listNir : {"0", "1"})
    {
        Seteaza(93010, "ListNIR", listNir);
        auto *w = Document(1, 0);
        w->BPrintClick(w->BPrint);
        EXPECT_TRUE(w->Dialoguri.empty()) << listNir;
        EXPECT_TRUE(w->Tiparite.empty()) << listNir;
        Inchide();
    }
}

TEST_F(IntrariFrmListareDb, WatermarkOfAnAnnulledOrUnoperatedDocument)
{
    // The firm's constant matters only for a document that is not operated. The annulled case
    // keeps it at "0" to show that the mark for annulled documents does not depend on it.
    struct Caz
    {
        const char *nume;
        int anulat, operat;
        const char *printNeoperat, *fundal;
    } cazuri[] = {
        {"operated", 0, 1, "1", ""},
        {"annulled", 1, 1, "0", "Anulat"},
        {"unoperated, firm prints it", 0, 0, "1", "Neoperat"},
        {"unoperated, firm does not", 0, 0, "0", ""},
    };
    for (const Caz &c : cazuri)
    {
        Seteaza(93011, "PrintNeoperat", c.printNeoperat);
        nir.clear();
        auto *w = Document(1, 1);
        T()->Fields(fINTRARI_Anulat)->SetAsInteger(c.anulat);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(c.operat);
        w->BPrintClick(w->BPrint);
        ASSERT_EQ(w->Tiparite.size(), 1u) << c.nume;
        EXPECT_EQ(w->Tiparite[0].fundal, c.fundal) << c.nume;
        Inchide();
    }
}

TEST_F(IntrariFrmListareDb, LabelKindIsAskedAndRememberedUnlessPreset)
{
    auto *w = Document(1, 2);
    // The section name contains the user's code, so each user has a remembered label kind of his
    // own.
    const String sectiune = "ETICHETA_RECEPTII_" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID);
    // EPL2, then all receptions
    w->Raspuns = [](const TFrmIntrariListare::Dialog &d) { return d.titlu == "Listare etichete" ? 1 : 0; };
    w->BPrintClick(w->BEtichete);
    ASSERT_EQ(w->Dialoguri.size(), 2u);
    EXPECT_EQ(w->Dialoguri[0].randuri, (std::vector<String>{"Listare la imprimante ZPL2", "Listare la imprimante EPL2",
                                                            "Listare in format eticheta"}));
    ASSERT_EQ(w->Tiparite.size(), 2u);
    for (const auto &t : w->Tiparite)
    {
        EXPECT_TRUE(t.epl && !t.zpl && !t.format);
    }
    // The kind is stored by its name and not by its row number, next to the list number and
    // version.
    EXPECT_EQ(ReadDefaultValue(sectiune, "TipEticheta", "Defaults.Ini"), "EPL2");
    EXPECT_EQ(ReadDefaultValue(sectiune, "ListID", "Defaults.Ini"), "100");
    EXPECT_EQ(ReadDefaultValue(sectiune, "ListVer", "Defaults.Ini"), "0");

    // a preset kind asks nothing and prints every reception's front side
    w->Tiparite.clear();
    w->Dialoguri.clear();
    // The preset 1 yields ZPL2 labels, although EPL2 was remembered just before, so the preset
    // comes before the stored choice.
    w->TipListEt = 1;
    w->BPrintClick(w->BEtichete);
    // Put back to 0, the value under which the window asked for the kind above.
    w->TipListEt = 0;
    EXPECT_TRUE(w->Dialoguri.empty());
    ASSERT_EQ(w->Tiparite.size(), 2u);
    for (const auto &t : w->Tiparite)
    {
        EXPECT_TRUE(t.zpl && !t.epl && !t.format && !t.verso);
    }
}

TEST_F(IntrariFrmListareDb, CustodyButtonPrintsTheHandOverOnAHandOverNoteAndEveryReceptionElsewhere)
{
    auto *w = Document(7, 2);
    w->BPrintClick(w->BPrintCustodie);
    // Two receptions but one print: on a type 7 document the hand-over note itself is printed, as
    // list 371.
    ASSERT_EQ(w->Tiparite.size(), 1u);
    EXPECT_EQ(w->Tiparite[0].fel, "predare");
    EXPECT_EQ(w->BPrintCustodie->Tag() & 0xFFFF, 371);
    Inchide();

    nir.clear();
    w = Document(1, 2);
    w->BPrintClick(w->BPrintCustodie);
    // ListNIR is "0" here, which makes the ordinary print button ask. This button still prints
    // both receptions without a chooser.
    EXPECT_TRUE(w->Dialoguri.empty());
    ASSERT_EQ(w->Tiparite.size(), 2u);
    EXPECT_EQ(w->Tiparite[0].fel, "receptie");
}

TEST_F(IntrariFrmListareDb, APrintedReceptionBlocksTheDocumentWhenTheFirmSaysSo)
{
    Seteaza(93012, "NirListatIntrBlocat", "1");
    auto *w = Document(1, 1);
    // The request is made and recorded but reports failure, so the blocking has to depend on the
    // result and not on the click.
    w->Reuseste = false;
    w->BPrintClick(w->BPrint);
    EXPECT_FALSE(w->ChkBlocat->Checked()) << "nothing printed";
    w->Reuseste = true;
    w->BPrintClick(w->BPrint);
    EXPECT_TRUE(w->ChkBlocat->Checked());
}

TEST_F(IntrariFrmListareDb, CertificatesOfSerialArticlesWithoutCertificateNeedAYes)
{
    // Turns the article behind object 1 into one kept by serials, which the question about missing
    // certificates applies to.
    Exec("UPDATE nart SET tipserie = 1, musaicalitate = 1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE "
         "codobiect = 1)");
    Seteaza(93013, "ArtFaraCertif", "1");
    auto *w = Document(1, 0);
    Exec("INSERT INTO tmp_iesiri1 (codies1, codobiect) VALUES (-71, 1)");
    // The delivery row points to output line -71 and has no certificate. This null is what brings
    // up the question.
    Exec("INSERT INTO tmp_livr1 (codlivr1, codies1, codcertif) VALUES (-81, -71, NULL)");
    // No is tried first and must print nothing; Yes then prints once from the same data.
    for (bool da : {false, true})
    {
        w->Tiparite.clear();
        Mesaj m;
        Raspunde(m, da);
        w->BPrintCertifClick(w->BPrintCertif);
        EXPECT_EQ(Shown(m.text), Shown("Exista articole cu serii dar fara certificat asociat # Continuam listarea ?"));
        EXPECT_EQ(w->Tiparite.size(), da ? 1u : 0u) << da;
    }
    // with a certificate nothing is asked
    Exec("UPDATE tmp_livr1 SET codcertif = 5");
    // Any certificate code ends the question. No answer is prepared this time.
    w->Tiparite.clear();
    w->BPrintCertifClick(w->BPrintCertif);
    EXPECT_EQ(w->Tiparite.size(), 1u);
    EXPECT_EQ(w->BPrintCertif->Tag() & 0xFFFF, 324);
}

TEST_F(IntrariFrmListareDb, MeasurementSheetsPrintOneOrAllAfterTheirChooser)
{
    auto *w = Document(7, 0);
    // A line is added first, so that the sheets below have a line to belong to.
    Linie("=", 1, 5);
    for (int nr : {14, 15})
    {
        IntrariDB->FisaMas->Append();
        IntrariDB->FisaMas->Fields(fFISAMAS_NRDOC)->SetAsLargeInt(nr);
        IntrariDB->FisaMas->Fields(fFISAMAS_DATADOC)->SetAsDateTime(EncodeDate(2024, 1, 12));
        IntrariDB->FisaMas->Post();
    }
    // Answer 0 prints both sheets, 2 prints only the sheet in the third row, and -1 prints none.
    for (int raspuns : {0, 2, -1})
    {
        w->Tiparite.clear();
        w->Dialoguri.clear();
        w->Raspuns = [raspuns](const TFrmIntrariListare::Dialog &) { return raspuns; };
        w->BPrintFiseClick(w->BPrintFise);
        ASSERT_EQ(w->Dialoguri.size(), 1u);
        EXPECT_EQ(w->Dialoguri[0].titlu, "Fise de listat");
        EXPECT_EQ(w->Dialoguri[0].randuri, (std::vector<String>{"Toate", "14/12.01.2024", "15/12.01.2024"}));
        // This chooser differs from the one for receptions, which opens with its first row
        // selected.
        EXPECT_EQ(w->Dialoguri[0].selectat, -1) << "nothing preselected";
        EXPECT_EQ(w->Tiparite.size(), raspuns == 0 ? 2u : raspuns < 0 ? 0u : 1u) << raspuns;
    }
}

// ---- prices from supplier orders, offers and the supplying subunit's output ----

namespace
{
// The window whose billing-rate prompt and offer prices are the test's.
class TFrmIntrariPreturi : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Counts the prompts, so a test can tell that the rate was asked once or not at all.
    int Cereri = 0;
    double Curs = 0;
    std::map<int64_t, double> Oferte; // by article
    // Writes the rate into the document header, where the price calculation can find it, and
    // returns true as if the user had accepted.
    bool CereCursFacturare() override
    {
        ++Cereri;
        Modul()->IntrTable->Fields(fINTRARI_CursDoc)->SetAsFloat(Curs);
        return true;
    }
    // Looks up the article of the current line, so the caller must stand on the right line. A
    // result of 0 means that there is no offer.
    double PretDinOferta() override
    {
        auto o = Oferte.find(Modul()->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt());
        return o == Oferte.end() ? 0 : o->second;
    }
};
} // namespace

TEST_F(IntrariFrmProductieDb, CurrencyOrderPricesTakeTheBillingRateOthersFallBackToOffers)
{
    // delivery-note lines 7001 (order in currency) and 7002 (order in lei)
    Exec("INSERT INTO comanda (codcomanda, tipdoc, moneda) VALUES (7101, 20, 2), (7102, 20, 0)");
    // The order in lei has price 8, which must not turn up in the result: that line is expected to
    // take its price from the offer.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu) VALUES (7111, 7101, 1, 10), "
         "(7112, 7102, 2, 8)");
    // Ties each delivery-note line to its order line. This is the path from an input line to the
    // currency of its order: 7001 to 7111 to order 7101 with currency 2.
    Exec("INSERT INTO intrlink (codintrlink, codintr1, codliniecomanda) VALUES (7121, 7001, 7111), "
         "(7122, 7002, 7112)");
    auto *w = Fereastra<TFrmIntrariPreturi>(9);
    w->Curs = 4.9;
    w->Oferte = {{2, 3}};
    // Adds a line with price 1 and, unless Aviz is 0, links it to a delivery-note line. The
    // starting price 1 shows later whether a line was left alone.
    const auto linie = [&](int64_t Obiect, double Paritate, int64_t Aviz)
    {
        Linie("=", 1, 1,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(Obiect);
                  l->Fields(fINTRARI1_Paritate)->SetAsFloat(Paritate);
              });
        if (Aviz == 0)
            return;
        TDataSet *k = IntrariDB->IntrLink;
        k->Append();
        k->Fields(fINTRLINK_CodIntr1)->SetValue(L()->Fields(fINTRARI1_CodIntr1)->Value());
        k->Fields(fINTRLINK_CodLinieAviz)->SetAsLargeInt(Aviz);
        k->Post();
    };
    linie(1, 1, 7001); // currency order: 10 x 4.9
    linie(2, 2, 7002); // order in lei: the offer, 3 x parity 2
    linie(3, 1, 0);    // no order, no offer: unchanged
    w->LPUAvizColumns4TitleButtonClick(nullptr);
    // The rate belongs to the whole document, so one prompt is expected.
    EXPECT_EQ(w->Cereri, 1);
    std::map<int64_t, double> pu;
    for (L()->First(); !L()->Eof(); L()->Next())
        pu[L()->Fields(fINTRARI1_CodObiect)->AsLargeInt()] = L()->Fields(fINTRARI1_PU)->AsFloat();
    // Order price 10 times the rate 4.9 gives 49.
    EXPECT_NEAR(pu[1], 49, 1e-9);
    // Offer price 3 times the line's parity 2 gives 6.
    EXPECT_NEAR(pu[2], 6, 1e-9);
    EXPECT_NEAR(pu[3], 1, 1e-9);

    // without currency orders the rate is not asked
    Exec("UPDATE comanda SET moneda = 0");
    // With every order in lei no line needs a rate, so the counter must stay at 0.
    w->Cereri = 0;
    w->LPUAvizColumns4TitleButtonClick(nullptr);
    EXPECT_EQ(w->Cereri, 0);
}

TEST_F(IntrariFrmProductieDb, SubunitOutputPricesMatchLinesByArticleAndExactQuantity)
{
    // output 555 of subunit 1793; another number and another subunit pick article 4
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, subunitatea) VALUES (7201, 23, 555, 1793), "
         "(7202, 23, 556, 1793), (7203, 23, 555, 1792)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (7211, 7201, 1, 2), (7212, 7201, 2, 4), "
         "(7213, 7201, 3, 1), (7214, 7202, 4, 5), (7215, 7203, 4, 5)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (7221, 7201), (7222, 7202), (7223, 7203)");
    // The purchase price is what remains without the markup: 12 - 2 = 10.
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, pret, adaos) VALUES (7231, 1, 12, 2)");
    // Picked quantities are compared with the input lines. Article 1 has 2 against 2 and matches;
    // article 2 has 3.5 against 3 and does not. Article 3 is picked without a stock line.
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (7241, 7221, 7211, 7231, 2), "
         "(7242, 7221, 7212, 7231, 3.5), (7243, 7221, 7213, NULL, 1), (7244, 7222, 7214, NULL, 5), "
         "(7245, 7223, 7215, NULL, 5)");
    // The 7 is used for article 3, which has no stock price. The 99 and 98 belong to the two
    // outputs that must not be read.
    Exec("INSERT INTO livrval (codlivrval, codlivr1, pretachiz) VALUES (7251, 7243, 7), (7252, 7244, 99), "
         "(7253, 7245, 98)");
    Fereastra(6);
    T()->Fields(fINTRARI_NrDoc)->SetAsLargeInt(555);
    T()->Fields(fINTRARI_CodSubunit)->SetAsLargeInt(1793);
    // The line of article 4 has quantity 5, exactly as picked in outputs 7202 and 7203. Only the
    // number 556 of the one and the subunit 1792 of the other keep their prices out.
    for (auto [obiect, cant] : {std::pair{1, 2.0}, std::pair{2, 3.0}, std::pair{3, 1.0}, std::pair{4, 5.0}})
        Linie("=", cant, 1, [obiect](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(obiect); });
    f->Actualizarepreturidindocumentuldeiesirecatresubuniiate1Click(nullptr);
    // Holds the price and the original price of each article; on a match both are expected to
    // change.
    std::map<int64_t, std::pair<double, double>> pret;
    for (L()->First(); !L()->Eof(); L()->Next())
        pret[L()->Fields(fINTRARI1_CodObiect)->AsLargeInt()] = {L()->Fields(fINTRARI1_PU)->AsFloat(),
                                                                L()->Fields(fINTRARI1_PretOrig)->AsFloat()};
    EXPECT_NEAR(pret[1].first, 10, 1e-9) << "purchase price of the picked stock";
    EXPECT_NEAR(pret[1].second, 10, 1e-9);
    EXPECT_NEAR(pret[2].first, 1, 1e-9) << "picked 3.5, line 3: unchanged";
    EXPECT_NEAR(pret[3].first, 7, 1e-9) << "no stock line: the delivery value's purchase price";
    EXPECT_NEAR(pret[4].first, 1, 1e-9) << "other outputs give nothing";
}

TEST_F(IntrariFrmProductieDb, PriceModificationOfTheReceptionsUnitsClearsTheMonthsPriceFlag)
{
    Fereastra(1);
    // Unit 17921 has two receptions, so the units collected for the modification come from a list
    // with a repeat.
    for (int64_t g : {17921, 17922, 17921})
    {
        IntrariDB->NIR->Append();
        IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(g);
        IntrariDB->NIR->Post();
    }
    Exec("INSERT INTO luna_records_flags (userid, pretm_flg) VALUES (1, 1)");
    // the modification's question answered No: nothing is changed, the flag is cleared all the same
    Mesaj m;
    Raspunde(m, false);
    f->DoModiPret(1);
    // The query folds repeated rows itself, so this checks which units were collected and not how
    // many rows each one has.
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT codunic::text, ',' ORDER BY codunic::text) FROM tmp_manevra"),
              "17921,17922");
    EXPECT_EQ(Val("SELECT count(*) FROM luna_records_flags WHERE pretm_flg <> 0"), "0");
}

TEST_F(IntrariFrmListareDb, AnAnnulledReceptionPrintsThroughThePrintDialogOnTheMachinesPrinter)
{
    // The plain window is opened here and not the recording one, so the print runs through the
    // real dialog and printer code.
    Fereastra(1);
    IntrariDB->NIR->Append();
    IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(17921);
    IntrariDB->NIR->Post();
    T()->Fields(fINTRARI_Anulat)->SetAsInteger(1);
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    String fundal;
    // The dialog is modal and runs inside the click, so the answer is prepared beforehand. The
    // wallpaper is read while the dialog still exists, and mrOk lets the print go on.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TMPrintDialog &>(m);
            fundal = d.DocPrint()->WallPaper;
            m.SetModalResult(mrOk);
        });
    f->BPrintClick(f->BPrint);
    // No expectation left means that the dialog really opened.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(fundal, "Anulat");
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    // The mark must reach the printed page and not just the list object that the dialog showed.
    EXPECT_TRUE(text.contains("Anulat")) << text.toStdString();
}

// ---- serials composed from masks ----

TEST_F(IntrariFrmProductieDb, ProductionReportSerialsAreComposedFromTheDefaultMask)
{
    Seteaza(93020, "MascaSerieAutomata", "LL(2,0) + - + AA(2,0)");
    // The article gets no mask of its own, so its serial has to be built from the firm's constant.
    Exec("UPDATE nart SET codmasca = NULL, aretg = 1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE "
         "codobiect = 1)");
    // Ten days of validity are added to the production date to give the expiry date: 12 January +
    // 10 days = 22 January.
    Exec("UPDATE nartobj SET zilevalabil = 10 WHERE codobiect = 1");
    Fereastra(7);
    f->DataProd = 3;
    IntrariDB->NIR->Append();
    IntrariDB->NIR->Fields(fNIR_Gest)->SetAsLargeInt(17921);
    // The reception is dated in March while the document is of 12 January, so the expected values
    // show which date each part follows.
    IntrariDB->NIR->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 3, 15));
    IntrariDB->NIR->Post();
    TDataSet *s = IntrariDB->NirStoc;
    // Of the two lines only the one with serial type 2 and quantity 5 may get a serial; the line
    // with type 0 must be skipped.
    for (auto [tip, cant] : {std::pair{2, 5.0}, std::pair{0, 3.0}})
    {
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetValue(IntrariDB->NIR->Fields(fNIR_CodNir)->Value());
        s->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(cant);
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(tip);
        s->Post();
        f->SkipNirStocDataChange = false;
    }
    f->CheckAutoSerializare();
    TDataSet *ser = IntrariDB->NirSer;
    ser->SetFiltered(false);
    ASSERT_EQ(ser->RecordCount(), 1) << "only the serial-managed line";
    ser->First();
    // The two parts of the mask give 03 and 24 with the dash between them, which agrees with the
    // reception's month and year and not with the January production date.
    EXPECT_EQ(ser->Fields(fNIRSER_Serie)->AsString(), "03-24");
    // One serial row takes the whole quantity of its stock line.
    EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), 5);
    EXPECT_EQ(ser->Fields(fNIRSER_DataProd)->AsDateTime(), EncodeDate(2024, 1, 12));
    EXPECT_EQ(ser->Fields(fNIRSER_TG)->AsDateTime(), EncodeDate(2024, 1, 22));
}

// ---- the article grid's menu and the agents ----

TEST_F(IntrariFrmProductieDb, TheGridMenuNamesTheUnitAndAccountOfAServiceLineOnly)
{
    Fereastra(1);
    struct Caz
    {
        const char *tip, *gestiune, *cont, *art;
    } cazuri[] = {{"=", "Gestiune: -", "Cont: -", "Articol asociat: -"},
                  {"S", "Gestiune: Sectia A", "Cont: 628", "Articol asociat: ..?.."}};
    // Both lines receive the same unit and account, so the dashes for the "=" line come from its
    // type and not from empty fields.
    for (const Caz &c : cazuri)
    {
        Linie(c.tip, 1, 1,
              [](TDataSet *l)
              {
                  l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(17921);
                  l->Fields(fINTRARI1_SimbolContServ)->SetAsString("628");
              });
        // The menu texts are built for the current line, which is the one just added.
        f->PopupGrilaPopup(nullptr);
        EXPECT_EQ(f->xGestiune->Caption(), c.gestiune) << c.tip;
        EXPECT_EQ(f->xCont->Caption(), c.cont) << c.tip;
        EXPECT_EQ(f->xArt->Caption(), c.art) << c.tip;
    }
}

TEST_F(IntrariFrmProductieDb, AnInactivePersonIsRefusedAsAgent)
{
    Fereastra(1);
    TMemTable p(nullptr);
    p.FieldDefs().Add("CodPers", ftLargeint);
    p.FieldDefs().Add("Activ", ftInteger);
    p.CreateDataSet();
    // A person is refused only with a real code and an explicit 0. A null flag counts as active,
    // and code 0 passes even when marked inactive.
    struct Caz
    {
        int64_t cod;
        int activ; // -1: null
        bool primit;
    } cazuri[] = {{5, 1, true}, {5, -1, true}, {0, 0, true}, {5, 0, false}};
    for (const Caz &c : cazuri)
    {
        p.Append();
        p.Fields(0)->SetAsLargeInt(c.cod);
        // For -1 the field is not written, so the row is posted with a null.
        if (c.activ >= 0)
            p.Fields(1)->SetAsInteger(c.activ);
        p.Post();
        Mesaj m;
        if (!c.primit)
            ExpectMessage(m);
        EXPECT_EQ(f->OnChooseAgent(&p), c.primit) << c.cod << " " << c.activ;
        if (!c.primit)
        {
            EXPECT_EQ(Shown(m.text), Shown("Aceasta persoana figureaza ca inactiva"));
        }
    }
}

// ---- the reception's stock into a generated document ----

TEST_F(IntrariFrmProductieDb, StockLeftOnTheReceptionsFillsATransferOrAPriceModification)
{
    Fereastra(1);
    // The line has quantity 7 while its stock lines have 5, so the generated quantity shows which
    // of the two was taken.
    Linie("=", 7, 3,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(4);
              l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
          });
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *s = IntrariDB->NirStoc;
    // Both stock lines were received with 5. One still has all of it and the other nothing, so
    // just the first can be passed on.
    for (double rest : {5.0, 0.0})
    {
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        s->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(5);
        s->Fields(fNIRSTOC_Rest)->SetAsFloat(rest);
        s->Post();
        f->SkipNirStocDataChange = false;
    }
    // Finds the key of the stock line with a rest, to be compared with the key written on the
    // generated line.
    int64_t cuRest = 0;
    for (s->First(); !s->Eof(); s->Next())
        if (s->Fields(fNIRSTOC_Rest)->AsFloat() > 0)
            cuRest = s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
    // while the document is edited nothing is generated
    f->PrelModifPretClick(f->PrelStocTransfer);
    // No modal window may have opened, since the document is still being edited.
    EXPECT_EQ(h.ModalHistory().size(), 0u);

    // Builds a table of 50 columns so that the field numbers of the transfer tables can be used
    // directly; a number of 50 or more would not fit. Columns are numbers by default, those in
    // Texte are text, and Data is the date column, with -1 for none.
    const auto coloane = [](TMemTable &t, std::initializer_list<int> Texte, int Data)
    {
        for (int i = 0; i < 50; ++i)
        {
            TFieldType tip = ftFloat;
            for (int x : Texte)
                if (x == i)
                    tip = ftString;
            t.FieldDefs().Add("C" + IntToStr(i), i == Data ? ftDateTime : tip, tip == ftString ? 200 : 0);
        }
        t.CreateDataSet();
    };
    for (int32_t tip : {12, 13})
    {
        TMemTable antet, linii;
        coloane(antet, {fTRANSF_PrefixDoc}, fTRANSF_DataDoc);
        coloane(linii, {fTRANSF1_TipLinie, fTRANSF1_DenObiect, fTRANSF1_DenUM, fTRANSF1_NrCmdInt}, -1);
        // The header record is opened by the caller; GenerareDateTransf fills the current record.
        antet.Append();
        f->GenerareDateTransf(tip, &antet, &linii);
        EXPECT_EQ(antet.Fields(fTRANSF_TipDoc)->AsInteger(), tip);
        EXPECT_EQ(double(antet.Fields(fTRANSF_DataDoc)->AsDateTime()), double(EncodeDate(2024, 1, 12)));
        ASSERT_EQ(linii.RecordCount(), 1) << "the stock line without a rest gives none";
        linii.First();
        // The quantity is the rest of 5 on the stock line, not the 7 of the input line.
        EXPECT_EQ(linii.Fields(fTRANSF1_Cant)->AsFloat(), 5);
        EXPECT_EQ(linii.Fields(fTRANSF1_Pret)->AsFloat(), 0);
        // The tax rate and its code come from the input line, since the stock lines were given
        // none.
        EXPECT_EQ(linii.Fields(fTRANSF1_ProcTVA)->AsFloat(), 19);
        EXPECT_EQ(linii.Fields(fTRANSF1_CodTVA)->AsLargeInt(), 4);
        // The key of the stock line travels as text in this column, which ties the generated line
        // to its exact stock.
        EXPECT_EQ(linii.Fields(fTRANSF1_NrCmdInt)->AsString(), IntToStr(cuRest));
    }
}

TEST_F(IntrariFrmProductieDb, ScanningSerialsWantsTheFirmsSerialMeaningThenAddsEachScannedCode)
{
    // Gives object 3 the outer code that begins the scanned text below.
    Exec("UPDATE nartobj SET codextern = '12345' WHERE codobiect = 3");
    // With the constant at "0" the handler stops at a message, and no dialog is prepared for this
    // call.
    Seteaza(93021, "SemnifSerie", "0");
    Fereastra(1);
    Mesaj m;
    ExpectMessage(m);
    f->Scanareserieformatata1Click(nullptr);
    EXPECT_EQ(Shown(m.text), Shown("Nu ai setat constanta##\"Semnificatie serie articol receptionat\""));

    Seteaza(93021, "SemnifSerie", "2");
    String titlu;
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            auto &s = dynamic_cast<TEScanAndAdd &>(d);
            titlu = s.Caption();
            // The text begins with the outer code 12345, which leads to object 3, and ends with
            // 02.500, which is read as quantity 2.5.
            s.ECodBare->SetText("1234531122402.500");
            // Handles the scanned code while the dialog stays open. Closing with mrCancel
            // afterwards must not take back the line already added.
            s.ECodBareEnter();
            d.SetModalResult(mrCancel);
        });
    f->Scanareserieformatata1Click(nullptr);
    EXPECT_EQ(titlu, "Scanare serii articole");
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiect)->AsLargeInt(), 3);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 2.5);
}
