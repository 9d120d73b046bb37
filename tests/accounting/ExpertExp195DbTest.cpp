// The expertise window's account button of a line's side, its panels' minimum heights and its button cells, and
// the node dialog's template and invoice buttons, over the sandbox, shown headless.
#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NExpertDB.h"
#include "accounting/expertise/NSablonDescriptDB.h"
#include "accounting/expertise/SelDescript.h"
#include "accounting/expertise/SelNodAnaliza.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"
#include "tests/support/SearchWindow.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <vector>

namespace
{
// SetUp prepares expertise 30 with one debit and one credit line for the same journal record.
// Fereastra allocates the module, loads the expertise, puts it in edit and shows the window over
// it, so a test calls it before it uses ExpertDB. The tests then drive the grids by column name
// through Coloana and read a line back with Linia. TearDown destroys the window first, then the
// module it shows, and last the browse list the module was attached to.
class ExpertExp195 : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_UserID = 1;
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        QlvSearchFormsInstall();
        // The accounts are chosen by code and shown by symbol: 10 is 6022, 20 is 401 and 30 is
        // 4426.
        ContNou(10, "6022");
        ContNou(20, "401");
        ContNou(30, "4426");
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
        Exec("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, codcentru, codanalizanod, "
             "subunitatea, valoare, valoarev, an, luna) VALUES (1, 500, 35, 1, 10, 20, 0, 0, 0, 2, 100, 0, 2024, 6)");
        Exec("INSERT INTO elemente (codelement, den_element, tip) VALUES (100, 'Materiale', 0)");
        Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid) VALUES "
             "(30, 35, 500, 7, 2024, 6, 2, 1)");
        // the record's debit and credit lines
        Exec("INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, "
             "indexjurn, contd, contc, gestjurn, subunitjurn, codcentru, analizanodjurn, codanaliza, codelement, "
             "valoare, buton, simbolcont) VALUES (1, 30, 1, 1, 0, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '=', "
             "'6022'), (2, 30, 2, 2, 1, 500, 35, 1, 10, 20, 0, 2, 0, 0, 7, 100, 100, '=', '401')");
    }
    void TearDown() override
    {
        frm.reset();
        if (ExpertDB)
            ExpertDB->Expert->SetCurrentView(nullptr);
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
        list.reset();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    TFrmExpert *Fereastra()
    {
        TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codexpert FROM expert ORDER BY 1", "PKG_EXPERT");
        // A gtest assertion that returns cannot stand in a function with a result, so a failure
        // here is recorded and the window is opened all the same.
        EXPECT_TRUE(list->Go(30));
        ExpertDB->Expert->SetConnection(conn);
        ExpertDB->Expert->SetCurrentView(list.get());
        ExpertDB->Expert->Open();
        // The expertise is already in edit when the window is built, as the account choice changes
        // its lines.
        ExpertDB->Expert->NetEdit();
        frm = std::make_unique<TFrmExpert>(nullptr);
        frm->SetClientSize(900, 620);
        frm->Show();
        // The fixture keeps ownership; the pointer is valid until TearDown.
        return frm.get();
    }
    // Names are compared without regard to case because the columns mix "TipCont" with "BUTON". A
    // missing column gives -1, which the callers must not use as an index.
    static int Coloana(TQlvDBGrid *g, const char *Camp)
    {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (UpperCase(g->Columns()->Items(i)->FieldName()) == UpperCase(Camp))
                return i;
        return -1;
    }
    // The line's side, account symbol and the two accounts.
    String Linia(int64_t Cod)
    {
        TDataSet *l = ExpertDB->EXPERT1;
        l->SetFiltered(false);
        if (!l->Locate("CodExpert1", Variant(static_cast<long long>(Cod))))
            return "?";
        return l->FieldByName("TipCont")->AsString() + " " + l->FieldByName("SimbolCont")->AsString() + " " +
               l->FieldByName("CONTD")->AsString() + "=" + l->FieldByName("CONTC")->AsString();
    }

    platform::testing::Harness h;
    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmExpert> frm;
    bool unattended_ = true;
};

TEST_F(ExpertExp195, TheSideButtonChoosesTheAccountOfTheLinesSide)
{
    TFrmExpert *f = Fereastra();
    TDataSet *l = ExpertDB->EXPERT1;
    // Ales is the account picked in the search, with 0 for none, and Pozitionat the one the search
    // must stand on when it opens.
    struct Caz
    {
        const char *Ce;
        int64_t Linie, Ales, Pozitionat;
        const char *Asteptat;
    };
    const Caz cazuri[] = {
        {"a debit line takes the account on its debit", 1, 30, 10, "0 4426 30=20"},
        {"a credit line on its credit", 2, 10, 20, "1 6022 10=10"},
        {"the search closed without a choice changes nothing", 1, 0, 30, "0 4426 30=20"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        l->SetFiltered(false);
        ASSERT_TRUE(l->Locate("CodExpert1", Variant(static_cast<long long>(c.Linie))));
        // The button acts for the selected column, so the side column has to be selected before
        // the click is simulated.
        f->gExpert->SetSelectedIndex(Coloana(f->gExpert, "TipCont"));
        // No account has the code -1, so this value would remain if the search never opened.
        int64_t pozitionat = -1;
        testsupport::LaCautare(h,
                               [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                               {
                                   // The row is read before the choice, which would move the
                                   // cursor.
                                   pozitionat = v->FieldByName("CODCONT")->AsLargeInt();
                                   if (c.Ales)
                                       testsupport::Alege(h, sf, "CODCONT", c.Ales);
                               });
        f->gExpertEditButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(pozitionat, c.Pozitionat) << "the search opens on the line's account of its side";
        EXPECT_EQ(Linia(c.Linie), String(c.Asteptat));
    }
}

TEST_F(ExpertExp195, ThePanelsKeepTheirMinimumHeights)
{
    TFrmExpert *f = Fereastra();
    // One pixel under the limit is raised to it and one pixel over is kept: for PJurn 80 becomes
    // 81, while 82 stays 82. This tells a minimum from a fixed height.
    for (auto [p, min] : std::vector<std::pair<TPanel *, int>>{{f->PJurn, 81}, {f->PDocGrid, 48}, {f->PGridSec, 20}})
    {
        SCOPED_TRACE(p->Name().toStdString());
        p->SetHeight(min - 1);
        EXPECT_EQ(p->Height(), min);
        p->SetHeight(min + 1);
        EXPECT_EQ(p->Height(), min + 1);
    }
}

TEST_F(ExpertExp195, TheButtonCellsCarryTheirFaces)
{
    TFrmExpert *f = Fereastra();
    // Buton says whether the column has an ellipsis button and Fata which picture it carries; -1
    // stands for no picture.
    struct Caz
    {
        TQlvDBGrid *Grila;
        const char *Camp;
        bool Buton;
        int Fata;
    };
    // Having a button and having a picture are separate things: TipCont and BUTON are buttons
    // without a face, while the two value columns have neither.
    const Caz cazuri[] = {
        {f->GJurn, "SIMBCONTDEBIT", true, faceCompuse}, {f->GJurn, "SIMBCONTCREDIT", true, faceCompuse},
        {f->GJurn, "VALOARE", false, -1},               {f->gExpert, "SimbolCont", true, faceAdaugare},
        {f->gExpert, "TipCont", true, -1},              {f->gExpert, "BUTON", true, -1},
        {f->gExpert, "DenElement", true, faceCompuse},  {f->gExpert, "DENANALIZANOD", true, faceCompuse},
        {f->gExpert, "Valoare", false, -1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Camp);
        const int i = Coloana(c.Grila, c.Camp);
        ASSERT_GE(i, 0);
        EXPECT_EQ(c.Grila->Columns()->Items(i)->ButtonStyle() == TColumnButtonStyle::cbsEllipsis, c.Buton);
        EXPECT_EQ(f->FataButon(c.Grila, c.Camp), c.Fata);
    }
    // the face is painted in the cell's bottom right corner
    TBitmap *fata = GetImageSource() ? GetImageSource()->FacesGetImage(faceCompuse) : nullptr;
    // The checks above need no pictures and have already run; only the comparison of pixels is
    // skipped.
    if (!fata || fata->Width() == 0)
        GTEST_SKIP() << "no face pictures here";
    // The journal grid has to be on the active page before its image is taken.
    f->Tab->SetActivePage(f->Analiza);
    const QImage img = h.Grab(f->GJurn);
    const int w = fata->Width(), ht = fata->Height();
    // The picture's top left pixel gives the transparent colour; pixels of that colour are not
    // painted and are left out of the count.
    const TColor transparent = fata->Canvas()->Pixels(0, 0);
    // Column 0 is the debit account, which has the face, and column 2 the value, which serves as
    // the counter-check.
    for (int col : {0, 2})
    {
        // The data column is converted to the grid's raw numbering, and the title offset, used as
        // the row, gives the first row under the titles.
        const TRect r = f->GJurn->CellRect(f->GJurn->DataToRawColumn(col), f->GJurn->TitleOffset());
        int egale = 0, opace = 0;
        for (int y = 0; y < ht; ++y)
            for (int x = 0; x < w; ++x)
            {
                const TColor p = fata->Canvas()->Pixels(x, y);
                if (p == transparent)
                    continue;
                ++opace;
                // The face ends 2 pixels short of the right and bottom edges. With a right edge of
                // 100 and a face 16 wide, its pixels run from 82 to 97.
                egale += h.Pixel(img, r.Right - w - 2 + x, r.Bottom - ht - 2 + y) == p;
            }
        // With no opaque pixel the comparisons below would say nothing about the painting.
        ASSERT_GT(opace, 0);
        // More than half of the opaque pixels must match, so 51 of 100 pass and 50 do not. This
        // leaves room for single differing pixels, yet a plain cell stays well below.
        if (col == 0)
            EXPECT_GT(egale * 2, opace) << "the debit cell carries the face";
        else
            EXPECT_LT(egale * 2, opace) << "the value cell does not";
    }
}

// The dialogs are opened by their own calls, which return only when the dialog closes, so each
// test queues a handler that works the dialog from inside and copies what it sees into local
// variables. A search opened from the dialog is queued inside that handler, just before the click
// that opens it. The tree from SetUp links a node to a descriptor value, and the value to an
// associated code; the shares are placed along these links. The checks after the call compare the
// rows shown with the result handed back.
class SelNodExp195 : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        QlvSearchFormsInstall();
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
        Exec("INSERT INTO descriptori (coddescriptor, den_descriptor, tip) VALUES (1, 'Subunitati', 70), "
             "(2, 'Gestiuni', 86)");
        // The last column is the associated code by which invoices and fixed asset templates refer
        // to a value: unit 5 is value 21, G5, which sits on node 73.
        Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES "
             "(11, 1, 'S2', 2), (12, 1, 'S3', 3), (21, 2, 'G5', 5), (22, 2, 'G6', 6), (23, 2, 'G7', 7)");
        Exec("INSERT INTO elemente (codelement, den_element) VALUES (100, 'E')");
        // root 70; S2 71 and S3 72; G5 73 and G6 74 under S2, G7 75 under S3; the element follows the units
        Exec("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, coddescriptor1) VALUES (70, 7, 0, 0), "
             "(71, 7, 70, 11), (72, 7, 70, 12), (73, 7, 71, 21), (74, 7, 71, 22), (75, 7, 72, 23)");
        // Level 2 is the level of the units, so the element's shares belong on nodes 73, 74 and
        // 75.
        Exec("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES (1, 7, 100, 2)");
        // templates of the units and of the subunits
        Exec("INSERT INTO sablondescript (codsablon, denumire, coddescriptor) VALUES (1, 'Unitati', 2), "
             "(2, 'Subunitati', 1)");
        // Template 1 splits 60 to 40 between G5 and G7, units under different subunits. Template 2
        // belongs to the subunits' descriptor and must not be offered for a unit.
        Exec("INSERT INTO sablondescript1 (codsablondescript1, codsablon, coddescriptor1, procent) VALUES "
             "(1, 1, 21, 60), (2, 1, 23, 40), (3, 2, 11, 100)");
    }
    void TearDown() override
    {
        while (DBSablonDescript)
            TQlvDBModule::ReleaseModule(DBSablonDescript);
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    // The rows the dialog offers, as "node:value:percentage".
    static std::vector<String> Randuri(TESelNodAnaliza &f)
    {
        // A row reads like "73:150:60", that is node 73 with a value of 150, which is 60 percent.
        // The format drops needless decimals.
        std::vector<String> r;
        for (f.Procente->First(); !f.Procente->Eof(); f.Procente->Next())
            r.push_back(f.Procente->FieldByName("CodAnalizaNod")->AsString() + ":" +
                        FormatFloat("0.##", f.Procente->FieldByName("Valoare")->AsFloat()) + ":" +
                        FormatFloat("0.##", f.Procente->FieldByName("Procent")->AsFloat()));
        return r;
    }

    TValoriColl coduri;
    std::vector<String> mesaje;
    platform::testing::Harness h;
    bool unattended_ = true;
};

TEST_F(SelNodExp195, ATemplateOfTheSelectedNodesDescriptorPlacesItsShares)
{
    TESelNodAnaliza d(7, 100, 0);
    // The amount to share: 60 percent of 250 is 150 and 40 percent is 100.
    d.Valoare = 250;
    std::vector<TNodProcent> r;
    std::vector<int64_t> oferite;
    std::vector<String> randuri;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelNodAnaliza &>(w);
            EXPECT_EQ(f.BSablon->Caption(), "&Alege sablon de repartizare pe noduri");
            // Node 74 is G6, a unit, so its descriptor is 2 and decides which templates the search
            // offers. G6 itself has no share in template 1.
            f.SelecteazaNod(74);
            // Queued before the click, because the click opens the search and returns only after
            // it has closed.
            testsupport::LaCautare(h,
                                   [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                                   {
                                       // The offered codes are collected first, then the choice
                                       // puts the cursor on its own row.
                                       for (v->First(); !v->Eof(); v->Next())
                                           oferite.push_back(v->FieldByName("CODSABLON")->AsLargeInt());
                                       testsupport::Alege(h, sf, "CODSABLON", 1);
                                   });
            h.Click(f.BSablon);
            EXPECT_EQ(f.CodSablon, 1);
            randuri = Randuri(f);
            // Nothing is left to share: 250 - 150 - 100 = 0.
            EXPECT_EQ(f.LRest->Caption(), "0");
            h.Click(f.BClose);
        });
    // The call blocks until the handler has pressed BClose; 1 is the accepted result, and only
    // then are the nodes in r compared.
    ASSERT_EQ(d.DoSelectNodAnaliza(false, &coduri, 0, 0, 0, r), 1);
    EXPECT_EQ(oferite, (std::vector<int64_t>{1})) << "only the templates of the units' descriptor";
    // G5 under S2 and G7 under S3, though the node chosen was G6
    EXPECT_EQ(randuri, (std::vector<String>{"73:150:60", "75:100:40"}));
    // The two shares come back in the order of the rows, so they can be read by index; the size is
    // asserted first to keep that access in range.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Nod, 73);
    EXPECT_DOUBLE_EQ(r[0].Valoare, 150);
    EXPECT_EQ(r[1].Nod, 75);
    EXPECT_DOUBLE_EQ(r[1].Valoare, 100);
}

TEST_F(SelNodExp195, TheInvoiceButtonPlacesTheElementsRecords)
{
    // Mifix selects which of the two sources is filled, Buton is the caption expected for it and
    // Randuri the rows the button must produce.
    struct Caz
    {
        const char *Ce;
        bool Mifix;
        const char *Buton;
        std::vector<String> Randuri;
    };
    // invoice records: the element's on G5 by its unit, on G7 by its node, twice on G5; another element's skipped
    TJurnRec g5{}, g7{}, g5b{}, alt{};
    // Code 100 is the element the dialog is opened for; 101 is another one, and its 99 must appear
    // nowhere.
    g5.Cod = g7.Cod = g5b.Cod = 100;
    alt.Cod = 101;
    g5.Gest = 5;
    g5.Valoare = 30;
    // This record names its node directly, with no unit, unlike the other two of the element.
    g7.CodAnalizaNod = 75;
    g7.Valoare = 50;
    g5b.Gest = 5;
    g5b.Valoare = 20;
    alt.Gest = 6;
    alt.Valoare = 99;
    // a fixed asset's template: its percentages of the value on the units of their associated codes
    TJurnRec m6{}, m7{};
    // Associated code 6 leads to value G6 and so to node 74, and code 7 to G7 and node 75.
    m6.CodD = 6;
    m6.Valoare = 25;
    m7.CodD = 7;
    m7.Valoare = 75;
    // For the invoices, 30 + 20 make 50 on node 73, and 75 has 50; each is half of the 100 found,
    // so half of the dialog's value. For the fixed asset, 25 and 75 are percentages already, and
    // equal the amounts because the dialog's value is 100.
    const Caz cazuri[] = {
        {"invoices", false, "&Conform facturilor", {"73:50:50", "75:50:50"}},
        {"a fixed asset's template", true, "Sablon &Mifix", {"74:25:25", "75:75:75"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        // The collection is shared by the cases, so what the previous one filled has to go, or
        // both sources would be present at once.
        coduri.Clear();
        if (c.Mifix)
            coduri.Mifix = {m6, m7};
        else
            coduri.Jurn = {g5, g7, alt, g5b};
        // A new dialog for each case, so no rows remain from the one before.
        TESelNodAnaliza d(7, 100, 0);
        d.Valoare = 100;
        std::vector<TNodProcent> r;
        std::vector<String> randuri;
        bool vizibil = false;
        String titlu;
        // not automatic: the dialog opens and the button applies them
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                auto &f = dynamic_cast<TESelNodAnaliza &>(w);
                vizibil = f.BDinFacturi->Visible();
                titlu = f.BDinFacturi->Caption();
                // The rows are read only after the click, as it is the button that places them.
                h.Click(f.BDinFacturi);
                randuri = Randuri(f);
                h.Click(f.BClose);
            });
        ASSERT_EQ(d.DoSelectNodAnaliza(false, &coduri, 0, 0, 0, r), 1);
        EXPECT_TRUE(vizibil);
        EXPECT_EQ(titlu, String(c.Buton));
        EXPECT_EQ(randuri, c.Randuri);
        double suma = 0;
        // Whatever the source, the nodes returned must add up to the value to be shared.
        for (const TNodProcent &x : r)
            suma += x.Valoare;
        EXPECT_DOUBLE_EQ(suma, 100);
    }
    // without invoices or a template the button is not offered
    coduri.Clear();
    TESelNodAnaliza d(7, 100, 0);
    std::vector<TNodProcent> r;
    // It starts as true, so the false expected below must have been read from the button.
    bool vizibil = true;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            vizibil = dynamic_cast<TESelNodAnaliza &>(w).BDinFacturi->Visible();
            // The dialog is only looked at here, so it is left by cancelling, and the result of
            // the call is not used.
            w.SetModalResult(mrCancel);
        });
    d.DoSelectNodAnaliza(false, &coduri, 0, 0, 0, r);
    EXPECT_FALSE(vizibil);
}
TEST_F(SelNodExp195, TheDescriptorDialogsTemplateReplacesTheChosenLines)
{
    // a third template of the units, with a value the dialog does not offer
    Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES (31, 1, 'S9', 9)");
    // The new template also belongs to descriptor 2, so the search has to offer it beside template
    // 1, while template 2 stays out.
    Exec("INSERT INTO sablondescript (codsablon, denumire, coddescriptor) VALUES (3, 'Unitati bis', 2)");
    // The foreign value 31, with its 5 percent, is placed between the two valid lines, so the test
    // sees that it is passed over and that the line after it is still taken.
    Exec("INSERT INTO sablondescript1 (codsablondescript1, codsablon, coddescriptor1, procent) VALUES "
         "(4, 3, 22, 30), (5, 3, 31, 5), (6, 3, 23, 70)");
    // The second argument is the descriptor whose values the dialog lists, here the units.
    TESelDescript d(100, 2, 0);
    d.Valoare = 200;
    std::vector<int64_t> oferite;
    std::vector<String> linii, selectate;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelDescript &>(w);
            // a line chosen by hand goes when the template comes
            ASSERT_TRUE(f.Descript1->Locate("CodDescriptor1", Variant(21LL)));
            // This marks G5 by hand. The template has no line for G5, so the mark can only vanish
            // if the template replaces the selection rather than adding to it.
            f.ComutaSelectia();
            testsupport::LaCautare(h,
                                   [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                                   {
                                       for (v->First(); !v->Eof(); v->Next())
                                           oferite.push_back(v->FieldByName("CODSABLON")->AsLargeInt());
                                       testsupport::Alege(h, sf, "CODSABLON", 3);
                                   });
            h.Click(f.BSablon);
            EXPECT_EQ(f.CodSablon, 3);
            // The rows are copied out while the dialog is still open, since the test ends it by
            // cancelling and takes no result from the call.
            for (f.Procente->First(); !f.Procente->Eof(); f.Procente->Next())
                linii.push_back(f.Procente->FieldByName("CodDescriptor1")->AsString() + ":" +
                                FormatFloat("0.##", f.Procente->FieldByName("Valoare")->AsFloat()) + ":" +
                                FormatFloat("0.##", f.Procente->FieldByName("Procent")->AsFloat()));
            // The marks in the list of values are checked apart from the rows with shares, as both
            // must follow the template.
            for (f.Descript1->First(); !f.Descript1->Eof(); f.Descript1->Next())
                if (f.Descript1->FieldByName("Sel")->AsInteger() == 1)
                    selectate.push_back(f.Descript1->FieldByName("CodDescriptor1")->AsString());
            f.SetModalResult(mrCancel);
        });
    d.DoSelectDescript1(false, 0, nullptr, 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(oferite, (std::vector<int64_t>{1, 3})) << "the templates of the dialog's descriptor";
    // in the template's order; its value of another descriptor is left out
    EXPECT_EQ(linii, (std::vector<String>{"22:60:30", "23:140:70"}));
    EXPECT_EQ(selectate, (std::vector<String>{"22", "23"}));
}
} // namespace
