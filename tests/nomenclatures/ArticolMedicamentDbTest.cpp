// The article card on the sandbox, offscreen: medicine data taken from the imported lists and from the official
// nomenclature files the test writes, the article sent to a stand-in of the traceability service, the serial
// masks edit form, and the dialog that copies the current object's characteristics to other objects.
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/ExportObjCaractFrm.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/FrmMascaSerii.h"
#include "nomenclatures/MascaSerie.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NMedicamentInfoFrm.h"
#include "tools/Trace2Intf.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/HttpServer.h"
#include "platform/rtl/Dbf.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// Drives the article card and two related forms the way a user would, then reads the results back
// from the module's in-memory tables, from SQL, or from what a local HTTP server received. Each
// fixture adds its rows and firm constants to the sandbox before the card is opened, because the
// module and the card start from that data. A form that will open modally needs its answer queued
// before the click that opens it, and PendingExpectations at zero shows the answer was used.
// Messages land in a shared list, so a test clears it before the step whose messages it counts.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::HttpServerRequest;
using platform::HttpServerResponse;
using platform::testing::Harness;

// The explicit long long picks one Variant constructor whatever type int64_t stands for on the
// platform, so codes passed to Locate keep the same integer kind.
Variant Cod(int64_t c)
{
    return Variant(static_cast<long long>(c));
}

// Gives object 9601 the code W100 and a zero price row in category 9650. Category 9651 exists
// without any price row added here, which is the state the refusal "Adaugati Pret zero 2 in grila"
// depends on. The remaining settings are left to each test through Seteaza.
class CardMedicament : public ArticoleFixture
{
public:
    void SetUp() override
    {
        ArticoleFixture::SetUp();
        Exec(
            "INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9650, 'Pret zero', 1), (9651, 'Pret zero 2', 1)");
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) "
             "VALUES (9603, 9601, 9650, 0, 0, 2, 0, 2)");
        Exec("UPDATE nartobj SET codcnas = 'W100' WHERE codobiect = 9601");
    }
    void TearDown() override
    {
        // The card goes before the base teardown because it works over the module and connection
        // that the base fixture provides.
        card.reset();
        ArticoleFixture::TearDown();
    }
    // A firm constant set (or changed) and the constants read again.
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        // coduri remembers which constant code a symbol received. The first symbol a test sets
        // gets 96500, the second 96501, and setting a symbol again updates its existing row
        // instead of inserting a duplicate. The size is read before the map grows, which is why
        // numbering starts exactly at 96500.
        auto it = coduri.find(Simbol);
        if (it == coduri.end())
        {
            const int c = 96500 + int(coduri.size());
            coduri[Simbol] = c;
            Constanta(c, Simbol, Valoare);
        }
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna = " + IntToStr(it->second));
        // Before the module exists, writing the row is enough. Once it is open, the constants
        // already in memory would keep the old value, so a new TKConst is built with Qlv_TestViews
        // switched on for the construction alone and KConst is pointed at it. The pointer must be
        // reassigned each time, since assigning k destroys the object KConst referred to.
        if (ArticoleDB)
        {
            const bool old = Qlv_TestViews;
            Qlv_TestViews = true;
            k = std::make_unique<TKConst>(nullptr, conn);
            Qlv_TestViews = old;
            KConst = k.get();
        }
    }
    // The card over the article in edit, on object 9601.
    TArticoleDB *Deschide()
    {
        // The subunit is set before the module is opened, and it matches the subunitatea value 2
        // of the price rows inserted by the fixtures. The card comes after the module, and the
        // article must be in edit because the import command does nothing outside it.
        conn->VS.g_Subunitate = 2;
        TArticoleDB *m = Modul();
        card = std::make_unique<TFrmArticol>(nullptr);
        m->NArtTable->NetEdit();
        EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
        return m;
    }
    // Matches on a fragment, so a test can ignore the variable parts of a message. Comparing the
    // count with 1 also catches a message shown twice.
    size_t Mesaje(const String &text)
    {
        return size_t(std::count_if(mesaje.begin(), mesaje.end(), [&](const String &m) { return m.contains(text); }));
    }
    // The price of the current object in a category; -1 without one.
    double Lei(int64_t CodCatPret)
    {
        // A clone with its filter off is walked, so the module's own cursor stays on the object
        // under test. The result is -1 rather than 0 when no row matches, because 0 is a real
        // price here: the row for category 9650 starts with it.
        TMemTable c(nullptr);
        c.CloneCursor(*ArticoleDB->PRETM, true);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CODCATPRET")->AsLargeInt() == CodCatPret &&
                c.FieldByName("CODOBIECT")->AsLargeInt() == ArticoleDB->ObiectCurent)
                return c.FieldByName("LEI")->AsFloat();
        return -1;
    }
    // Answers the information form: the take-over box as given, then OK or Abandon.
    void RaspundeInfo(bool Preluare, bool Ok, std::map<String, String> *Vazut = nullptr)
    {
        // Only queues the answer; the form opens later, when the command runs. Vazut is captured
        // as a pointer, so the map it refers to must still exist at that moment. A form of another
        // type makes the reference cast throw instead of being answered by mistake.
        h.ExpectModal(
            [=, this](TCustomForm &f)
            {
                auto &info = dynamic_cast<TMedicamentInfoFrm &>(f);
                if (Vazut)
                {
                    // Copies the eleven label and value rows keyed by label, so tests look values
                    // up by caption text and not by row number. The form's title is kept under the
                    // extra key "caption".
                    for (int i = 0; i < 11; ++i)
                        (*Vazut)[info.Grid->Cells(0, i)] = info.Grid->Cells(1, i);
                    (*Vazut)["caption"] = info.Caption();
                }
                info.ChkPreluare->SetChecked(Preluare);
                h.Click(Ok ? static_cast<TControl *>(info.BOk) : info.BAbandon);
            });
    }

    // gtest builds a new fixture object for each test, so the card, the symbol map and the queued
    // modal answers never carry over from one test to the next.
    std::unique_ptr<TFrmArticol> card;
    std::map<String, int> coduri;
    Harness h;
};

// ---- the imported lists ----

TEST_F(CardMedicament, WhatIsMissingStopsTheImportWithItsMessage)
{
    // Each row breaks one precondition: a zero price category that is not chosen properly, an
    // official files directory that does not exist, a category the object has no price in, and
    // finally valid settings with no imported list. No modal answer is queued, as the command must
    // stop before any form opens.
    struct Caz
    {
        const char *NomOficiale, *Dir, *CPretZero, *Mesaj;
    } cazuri[] = {
        {"0", "", "50", "Nu aveti selectata categoria de pret in zero"},
        {"1", "/nu/exista", "9650", "Directorul implicit import nomenclatoare inexistent"},
        {"0", "", "9651", "Adaugati Pret zero 2 in grila de categorii de preturi"},
        {"0", "", "9650", "Nu exista nici o lista MEDEX importata !"},
    };
    // The constants are created before the card opens, so the loop below only changes their
    // values. RegimFarmacie has to be in place by then too, since the visibility of the command is
    // checked right after opening.
    Seteaza("NomOficiale", "0");
    Seteaza("DirImpCNAS", "");
    Seteaza("CPretZero", "0");
    Seteaza("RegimFarmacie", "1");
    Deschide();
    EXPECT_TRUE(card->WButton->Visible()) << "the pharmacy regime shows the command";
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Mesaj);
        Seteaza("NomOficiale", c.NomOficiale);
        Seteaza("DirImpCNAS", c.Dir);
        Seteaza("CPretZero", c.CPretZero);
        mesaje.clear();
        card->WButtonClick();
        EXPECT_EQ(Mesaje(c.Mesaj), 1u);
        // The total is checked besides the match, so a refusal followed by a second message from a
        // later check would fail here.
        EXPECT_EQ(mesaje.size(), 1u);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
    // outside edit nothing is asked
    ArticoleDB->NArtTable->NetCancel();
    mesaje.clear();
    card->WButtonClick();
    EXPECT_TRUE(mesaje.empty());
}

TEST_F(CardMedicament, ThreeListsOfferTheNewestAndTheChosenOneIsImported)
{
    // The three lists differ in date and in prices (10.5 and 7.25, 11 and 8, 12 and 9), so a price
    // read afterwards tells which list was imported.
    Exec("INSERT INTO medex1 (codmedex1, codmedex, codcim, denumire, prezentare, cant, pretam, pretrid, validdela, "
         "dci, conc, formafarm, producator, grupa) VALUES "
         "(1, 1, 'W100', 'Algocalmin', 'cutie x 20', '20', 10.5, 7.25, DATE '2023-01-01', 'Metamizol', '500mg', "
         "'compr.', 'Zentiva', 'G01'), "
         "(2, 2, 'W100', 'Algocalmin', 'cutie x 20', '20', 11, 8, DATE '2023-07-01', 'Metamizol', '500mg', 'compr.', "
         "'Zentiva', 'G01'), "
         "(3, 3, 'W100', 'Algocalmin', 'cutie x 20', '20', 12, 9, DATE '2024-01-01', 'Metamizol', '500mg', 'compr.', "
         "'Zentiva', 'G01')");
    // The oldest list has two compensation categories, inserted as C1 then A, while the expected
    // text is "A;C1;", so the order must come from the import and not from the insertion. The
    // newest has only B.
    Exec("INSERT INTO medex1comp (codmedex1comp, codcim, validdela, categorie) VALUES "
         "(1, 'W100', DATE '2023-01-01', 'C1'), (2, 'W100', DATE '2023-01-01', 'A'), (3, 'W100', DATE '2024-01-01', "
         "'B')");
    Seteaza("NomOficiale", "0");
    Seteaza("CPretZero", "9650");
    TArticoleDB *m = Deschide();
    std::vector<String> liste;
    int preselectat = -1;
    // Two modal forms follow one click, so two answers are queued in the order the forms appear:
    // first the choice of list, then the information form.
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            auto *l = dynamic_cast<TQlvListDialogFrm *>(&d);
            ASSERT_NE(l, nullptr);
            h.ProcessMessages();
            ASSERT_NE(l->Dlg, nullptr);
            for (int i = 0; i < l->Dlg->Count(); ++i)
            {
                liste.push_back(l->Dlg->GetItem(i)->Display);
                EXPECT_TRUE(l->Dlg->GetItem(i)->FntStyle.Contains(fsBold));
            }
            EXPECT_EQ(l->Dlg->VisibleItems(), 4);
            // The preselected row has to be read before SetRow moves it. Row 2 is the third date,
            // while row 0 is then chosen so that the import cannot pass by simply taking the
            // default.
            preselectat = l->Grid->Row();
            l->Grid->SetRow(0); // the oldest
            h.Key(l->Grid, VK_RETURN);
        });
    std::map<String, String> vazut;
    RaspundeInfo(false, true, &vazut);
    card->WButtonClick();
    EXPECT_EQ(liste, (std::vector<String>{"2023-01-01", "2023-07-01", "2024-01-01"}));
    EXPECT_EQ(preselectat, 2) << "the newest list";
    EXPECT_EQ(vazut["Pret Maximal"], "10,5");
    EXPECT_EQ(vazut["Pret in 0"], "7,25");
    EXPECT_EQ(vazut["Tip Compensare"], "A;C1;");
    EXPECT_EQ(vazut["Caracteristica (DCI)"], "Metamizol");
    // The object is located again so that the assertions read 9601 wherever the import left the
    // cursor.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    EXPECT_EQ(m->NArtObj->FieldByName("CODINTERN")->AsString(), "G01");
    // The key is fetched by the substance's name and compared with CODCARACT, which proves that
    // the object points at the new characteristic row and not just that such a row was added.
    const String caract = Scalar(conn, "SELECT codcarsupart FROM ncarsupart WHERE den_carsupart = 'Metamizol'");
    ASSERT_FALSE(caract.isEmpty()) << "the active substance became a characteristic";
    EXPECT_EQ(m->NArtObj->FieldByName("CODCARACT")->AsString(), caract);
    TDataSet *l = m->NArtObj1;
    auto descrieri = [&]
    {
        // Counts through an unfiltered clone, because the module's table may show only part of the
        // rows and its current row is read by the checks that follow.
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        c.SetFiltered(false);
        int n = 0;
        for (c.First(); !c.Eof(); c.Next())
            n += c.FieldByName("CODOBIECT")->AsLargeInt() == 9601;
        return n;
    };
    EXPECT_EQ(descrieri(), 2) << "a new monthly description from the working month";
    EXPECT_EQ(l->FieldByName("LUNASTART")->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(l->FieldByName("PRETMAXIMAL")->AsFloat(), 10.5);
    // Index 9 holds the compensated flag and index 10 the category text. These checks go by
    // position, so inserting or reordering columns in this dataset breaks them even if the import
    // is unchanged.
    EXPECT_EQ(l->Fields(9)->AsInteger(), 1) << "compensated";
    EXPECT_EQ(l->Fields(10)->AsString(), "A;C1;");
    EXPECT_EQ(l->Fields(8)->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(Lei(9650), 7.25);
    EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Cutie") << "not ticked: the name stays";

    // closed without a choice: the newest; ticked: the name from the list
    card->AlegeListaMedex = [](const std::vector<String> &, int) { return -1; };
    RaspundeInfo(true, true);
    card->WButtonClick();
    // 9 is the newest list's zero price; falling back to the first list would give 7.25. With -1
    // from the AlegeListaMedex hook no list dialog opens, so only the information form was queued.
    EXPECT_DOUBLE_EQ(Lei(9650), 9);
    EXPECT_EQ(l->Fields(10)->AsString(), "B;");
    EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Algocalmin 500mg cutie x 20");
    // The second import meets a substance that is already stored, and the count of 1 shows that it
    // is reused and not inserted again.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM ncarsupart WHERE den_carsupart = 'Metamizol'"), "1");
    EXPECT_EQ(descrieri(), 2) << "the working month's description is changed in place";

    // abandoned: nothing changes, even with the box ticked; the lists alone name only their source
    Seteaza("NomOficiale", "2");
    vazut.clear();
    RaspundeInfo(true, false, &vazut);
    card->AlegeListaMedex = [](const std::vector<String> &, int) { return 0; };
    card->WButtonClick();
    EXPECT_EQ(vazut["caption"], "Informatii medicament extrase din Medex");
    // The hook picked the oldest list, whose price is 7.25, so finding 9 proves the abandoned
    // import wrote nothing. Had the newest list been picked, a wrongly applied import would give
    // the same number.
    EXPECT_DOUBLE_EQ(Lei(9650), 9);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- the official files ----

class FisiereMedicament : public CardMedicament
{
public:
    // An ASSERT inside a helper leaves only the helper, not the test that called it. A failed
    // write is therefore reported here with the writer's error while the rest of the setup carries
    // on.
    void Scrie(const char *Nume, const platform::DbfTable &t)
    {
        String err;
        ASSERT_TRUE(platform::WriteDbfFile(dir.filePath(Nume), t, &err)) << err.toStdString();
    }
    void SetUp() override
    {
        CardMedicament::SetUp();
        // W100 is placed in the price catalogue only, while W'1 and W200 appear in both files.
        // That split gives one code without compensation data and one with it. The columns are
        // written under the names and in the order the rows below follow, since each row is a
        // plain list of values.
        platform::DbfTable canamed;
        canamed.Fields = {{"COD_CIM", 'C', 12, 0},  {"DCI", 'C', 60, 0},      {"GRUPA", 'C', 10, 0},
                          {"PRET_AM", 'N', 12, 2},  {"PRET_RID", 'N', 12, 2}, {"DEN_PRODUS", 'C', 60, 0},
                          {"FORMA", 'C', 30, 0},    {"CONCENTR", 'C', 20, 0}, {"AMB", 'C', 20, 0},
                          {"FIRMA_APP", 'C', 40, 0}};
        canamed.Rows = {{"W100", "Paracetamolum", "N02", "15.40", "0", "Panadol", "compr.", "500mg", "12", "GSK"},
                        {"W'1", "Ibuprofenum", "M01", "9", "3", "Nurofen", "caps.", "200mg", "10", "RB"},
                        {"W200", "Aspirinum", "", "5", "1", "Aspirin", "compr.", "100mg", "20", "Bayer"}};
        Scrie("canamed.dbf", canamed);
        platform::DbfTable medex;
        medex.Fields = {{"COD_COMERC", 'C', 12, 0}, {"LISTE_NEW", 'C', 30, 0}};
        medex.Rows = {{"W200", "A;B;"}, {"W'1", "C2;"}};
        Scrie("medex.dbf", medex);
        // With NomOficiale at 1 the data comes from the files in DirImpCNAS, here the temporary
        // directory. Both files are written before any test opens the card.
        Seteaza("NomOficiale", "1");
        Seteaza("DirImpCNAS", dir.path());
        Seteaza("CPretZero", "9650");
    }
    // The directory and its files are removed when the fixture object is destroyed, after TearDown
    // has released the card.
    QTemporaryDir dir;
};

TEST_F(FisiereMedicament, ACodeOnlyInThePriceCatalogueIsTakenUncompensated)
{
    TArticoleDB *m = Deschide();
    std::map<String, String> vazut;
    RaspundeInfo(true, true, &vazut);
    card->WButtonClick();
    EXPECT_EQ(Mesaje("Codul : W100 nu exista in #Nomenclatorul MEDEX.DBF"), 1u);
    EXPECT_EQ(vazut["Denumire"], "Panadol");
    // The file holds "15.40" with a point; the form shows a decimal comma and drops the trailing
    // zero.
    EXPECT_EQ(vazut["Pret Maximal"], "15,4");
    EXPECT_EQ(vazut["Pret in 0"], "0");
    EXPECT_EQ(vazut["Tip Compensare"], "");
    TDataSet *l = m->NArtObj1;
    EXPECT_EQ(l->Fields(9)->AsInteger(), 0) << "not compensated";
    EXPECT_EQ(l->Fields(10)->AsString(), "");
    EXPECT_DOUBLE_EQ(l->FieldByName("PRETMAXIMAL")->AsFloat(), 15.4);
    EXPECT_EQ(m->NArtObj->FieldByName("CODINTERN")->AsString(), "N02");
    // The name is composed from four catalogue columns in this order: product, concentration,
    // form, then " x " and the pack size, so Panadol, 500mg, compr. and 12 give this text.
    EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Panadol 500mg compr. x 12");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(FisiereMedicament, TheTypedCodeIsComparedAsItStands)
{
    Deschide();
    auto *ecnas = dynamic_cast<TQlvDBActiveEdit *>(card->FindComponent("ECNAS"));
    ASSERT_NE(ecnas, nullptr);
    // a quote is part of the code: it finds its own row, and a code that would widen a filter finds none
    struct Caz
    {
        const char *Cod;
        bool Gasit;
        const char *Denumire;
    } cazuri[] = {{"W'1", true, "Nurofen"}, {"W' OR '1'='1", false, ""}, {"X9", false, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Cod);
        // The code is put both in the object's row and in the edit control, so the command meets
        // the same text whichever of the two it reads.
        ArticoleDB->NArtObj->Edit();
        ArticoleDB->NArtObj->FieldByName("CODCNAS")->SetAsString(c.Cod);
        ArticoleDB->NArtObj->Post();
        ecnas->SetText(c.Cod);
        mesaje.clear();
        std::map<String, String> vazut;
        // The form opens only for a code that is found. Queuing an answer for the others would
        // leave it pending and fail the check at the end of the pass. For those, vazut stays empty
        // and its lookup yields the empty text the table expects.
        if (c.Gasit)
            RaspundeInfo(false, false, &vazut);
        card->WButtonClick();
        EXPECT_EQ(vazut["Denumire"], c.Denumire);
        if (c.Gasit)
            EXPECT_EQ(vazut["Tip Compensare"], "C2;");
        else
            EXPECT_EQ(Mesaje("nu exista in # Nomenclatorul CANAMED.DBF"), 1u);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    // a missing file is told by name
    QFile::remove(dir.filePath("medex.dbf"));
    mesaje.clear();
    card->WButtonClick();
    EXPECT_EQ(Mesaje("Nomenclator de medicamente inexistent"), 1u);
}

TEST(MedicamentInfo, PricesAsTheProgramWritesNumbersAndCancelKeepsTheChoice)
{
    // Runs without the card or a database, as the form takes its values from public fields set
    // before ShowModal.
    Harness h;
    TMedicamentInfoFrm f(nullptr);
    f._PretMaximal = 12.5;
    f._PretZero = 0;
    f._Preluare = false;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_EQ(f.Grid->Cells(0, 8), "Pret Maximal");
            EXPECT_EQ(f.Grid->Cells(1, 8), "12,5");
            EXPECT_EQ(f.Grid->Cells(1, 10), "0");
            // The box is ticked and the form then abandoned, so _Preluare staying false shows that
            // the choice is not carried over on Cancel. Starting from true would prove nothing.
            f.ChkPreluare->SetChecked(true);
            h.Click(f.BAbandon);
        });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_FALSE(f._Preluare);
}

// ---- the traceability service ----

struct Trace2Stub
{
    // Serialises the handler, which writes all the recorded fields. Tests read those fields
    // without the lock, so they must do it only after the click that sends the request has
    // returned.
    std::mutex m;
    String functie, articol, id, desc;
    int inserari = 0;
    bool picat = false;
    HttpServerResponse operator()(const HttpServerRequest &r)
    {
        std::lock_guard<std::mutex> g(m);
        // Checked first, so an outage also refuses the session call and leaves the fields from the
        // last successful request unchanged.
        if (picat)
            return {503, "Service Unavailable", {}, "jos"};
        const QUrlQuery q(QUrl(r.Target).query());
        const String f = q.queryItemValue("function");
        // The session call is answered before anything is recorded. functie therefore names the
        // last article call, and an empty functie means that no article request arrived, not that
        // the server was never contacted.
        if (f == "trace2.startSession")
            return {200, "OK", {}, R"([{"answer":"OK","content":{"skey":"S"}}])"};
        functie = f;
        articol = q.queryItemValue("articleNR");
        id = q.queryItemValue("articleID");
        // Full decoding turns the escaped spaces of a name such as "Cutie de carton" back into
        // plain text, so the test can compare it directly.
        desc = q.queryItemValue("desc", QUrl::FullyDecoded);
        if (f == "trace2.fnArticle.insert")
            ++inserari;
        // The answer carries the same id, 7001, for inserts and updates and for any object. That
        // is why the second object also ends up with 7001.
        return {200, "OK", {}, R"([{"answer":"OK","content":{"artikel":"9600","artikelID":"7001"}}])"};
    }
};

class CardTrace2 : public CardMedicament
{
public:
    void SetUp() override
    {
        CardMedicament::SetUp();
        // The service address is a global, so the old value is kept and put back in TearDown;
        // otherwise later tests would send to a server that no longer exists.
        vechi = Trace2ServiceUrl;
        Trace2ServiceUrl = server.BaseUrl();
        Exec("UPDATE nart SET den_articol = 'Cutie de carton' WHERE codarticol = 9600");
    }
    void TearDown() override
    {
        Trace2ServiceUrl = vechi;
        CardMedicament::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Declared before the server because members are initialised in declaration order and the
    // server's handler copies this pointer. The handler's own copy keeps the stub alive for as
    // long as the handler exists.
    std::shared_ptr<Trace2Stub> stub = std::make_shared<Trace2Stub>();
    platform::LoopbackHttpServer server{[s = stub](const HttpServerRequest &r) { return (*s)(r); }};
    String vechi;
};

TEST_F(CardTrace2, TheFirstSendInsertsAndKeepsTheIdLaterSendsUpdateUnderIt)
{
    Seteaza("Trace2", "1");
    Deschide();
    // without credentials nothing is sent
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(Mesaje("Verifica in constante datele de autentificare pentru sistemul TRACE2"), 1u);
    EXPECT_EQ(stub->functie, "");
    Seteaza("Trace2_User", "u");
    Seteaza("Trace2_Password", "p");
    card->ActualizeazaComandaTrace2();
    EXPECT_TRUE(card->ExportcatresistemulTRACE21->Visible());
    EXPECT_TRUE(card->ExportcatresistemulTRACE21->Enabled());

    // the object's extension row exists with an empty id: an insert, and that row takes the id
    Exec("INSERT INTO nartobjext (codnartobjext, codobiect) VALUES (96001, 9601)");
    mesaje.clear();
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(stub->functie, "trace2.fnArticle.insert");
    EXPECT_EQ(stub->articol, "9600");
    EXPECT_EQ(stub->desc, "Cutie de carton");
    EXPECT_EQ(Mesaje("Transmiterea datelor s-a facut cu succes"), 1u);
    // Checked before the id, since a second row for the same object would make the single value
    // read next ambiguous.
    EXPECT_EQ(Val("SELECT count(*) FROM nartobjext WHERE codobiect = 9601"), "1");
    EXPECT_EQ(Val("SELECT idtrace2 FROM nartobjext WHERE codobiect = 9601"), "7001");

    // the second send updates under the stored id
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(stub->functie, "trace2.fnArticle.update");
    EXPECT_EQ(stub->id, "7001");
    EXPECT_EQ(stub->inserari, 1);
    EXPECT_EQ(Val("SELECT count(*) FROM nartobjext"), "1");

    // the other object has no row yet: inserted again, one new row from the sequence
    ASSERT_TRUE(ArticoleDB->NArtObj->Locate("CodObiect", Cod(9602)));
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(stub->inserari, 2);
    EXPECT_EQ(Val("SELECT count(*) FROM nartobjext WHERE codobiect = 9602 AND idtrace2 = 7001 AND "
                  "codnartobjext IS NOT NULL"),
              "1");

    // the service down: the connect message, nothing stored
    stub->picat = true;
    // The row from the successful send is removed first, so a count of 0 after the failed send can
    // only mean that the failure stored nothing.
    Exec("DELETE FROM nartobjext WHERE codobiect = 9602");
    mesaje.clear();
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(Mesaje("Nu ma pot conecta la serverul TRACE2."), 1u);
    EXPECT_EQ(Val("SELECT count(*) FROM nartobjext WHERE codobiect = 9602"), "0");
}

TEST_F(CardTrace2, WithoutTheIdColumnNothingIsSent)
{
    Seteaza("Trace2_User", "u");
    Seteaza("Trace2_Password", "p");
    Deschide();
    // Credentials are set beforehand so that their own refusal cannot hide this one. The column is
    // dropped after the card opens, so its absence must be noticed when the command runs.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.nartobjext DROP COLUMN idtrace2");
    card->ExportcatresistemulTRACE21Click();
    EXPECT_EQ(Mesaje("o coloana numerica cu numele \"IDTrace2\""), 1u);
    EXPECT_EQ(stub->functie, "");
    // the command is hidden unless the firm uses the service
    card->ActualizeazaComandaTrace2();
    EXPECT_FALSE(card->ExportcatresistemulTRACE21->Visible());
    EXPECT_FALSE(card->WButton->Visible()) << "outside the pharmacy regime";
}

// ---- the serial masks edit form ----

class FormMasca : public ArticoleFixture
{
public:
    void SetUp() override
    {
        ArticoleFixture::SetUp();
        // The table needs its connection and its view before Open, and NetAppend must follow so
        // that the form has a row in edit to compose the mask into. The form is created last, once
        // that row exists.
        TQlvDBModule::AllocModule(MascaSeriiDB, &TMascaSeriiDB::Make, conn);
        lista = std::make_unique<BrowseList>(conn, "SELECT codmasca FROM mascaserart ORDER BY 1", "PKG_MASCASERART");
        TQlvDBMasterTable *t = MascaSeriiDB->MascaSerArt;
        t->SetConnection(conn);
        t->SetCurrentView(lista.get());
        t->Open();
        t->NetAppend();
        f = std::make_unique<TFrmMascaSerii>(nullptr);
        f->MainSource()->SetDataSet(t);
        f->Show();
    }
    void TearDown() override
    {
        // The form is destroyed while its dataset still lives. The table then lets go of the view
        // before lista is freed, so it never holds a pointer to a destroyed list.
        f.reset();
        if (MascaSeriiDB)
            MascaSeriiDB->MascaSerArt->SetCurrentView(nullptr);
        // Modules are shared by count, so one release need not free this one; the loop goes on
        // until the global pointer is cleared.
        while (MascaSeriiDB)
            TQlvDBModule::ReleaseModule(MascaSeriiDB);
        lista.reset();
        ArticoleFixture::TearDown();
    }
    // One row of the element grid. A Lungime of 0 means the length field is left unset, not that
    // it is set to zero.
    struct Element
    {
        String Simbol, Den, Valori;
        int Lungime;
        String Fill;
    };
    void Elemente(const std::vector<Element> &El)
    {
        // The data source is detached while the rows are replaced, which keeps the form from
        // reacting to half-filled elements. Ind is counted from 1 and gives the elements their
        // order in the mask. After reattaching, CompuneMasca must be called by hand, because the
        // changes were not seen.
        TMemTable *d = f->Elemente();
        // filled as a whole, composed once at the end
        f->DSElemente->SetDataSet(nullptr);
        d->EmptyDataSet();
        int i = 0;
        for (const Element &e : El)
        {
            d->Append();
            d->FieldByName("Ind")->SetAsFloat(++i);
            d->FieldByName("Element")->SetAsString(e.Simbol);
            d->FieldByName("DenElement")->SetAsString(e.Den);
            d->FieldByName("Valori")->SetAsString(e.Valori);
            if (e.Lungime > 0)
                d->FieldByName("Lungime")->SetAsInteger(e.Lungime);
            d->FieldByName("Fill")->SetAsString(e.Fill);
            d->Post();
        }
        f->DSElemente->SetDataSet(d);
        f->CompuneMasca();
    }
    String Masca() { return MascaSeriiDB->MascaSerArt->FieldByName("MASCA")->AsString(); }
    size_t Mesaje(const String &text)
    {
        return size_t(std::count_if(mesaje.begin(), mesaje.end(), [&](const String &m) { return m.contains(text); }));
    }
    std::unique_ptr<BrowseList> lista;
    std::unique_ptr<TFrmMascaSerii> f;
};

TEST_F(FormMasca, EveryChangeComposesTheMaskOfTheEditedRowAndClosingChecksIt)
{
    struct Caz
    {
        std::vector<Element> El;
        const char *Masca, *Refuz;
    };
    // An element is written as symbol(length,fill) plus an optional bracket, joined by "+". For
    // SER the bracket depends on Valori: "N" copies the end, "N)3" gives DelEnd3, and "2" gives
    // CopyPos2. In the refused rows the mask is still composed, with a gap where a value is
    // missing, as in "AA(,0)".
    const Caz cazuri[] = {
        {{{"P", "Prefix", "AB", 2, "0"}, {"INC", "Incremetare ultima serie", "", 5, "0"}},
         "P(2,0)[Prefix=AB]+INC(5,0)",
         ""},
        {{{"SER", "Serie material consumat", "N", 4, "0"}}, "SER(4,0)[CopyEnd]", ""},
        {{{"SER", "Serie material consumat", "N)3", 4, "0"}}, "SER(4,0)[DelEnd3]", ""},
        {{{"SER", "Serie material consumat", "n)x", 4, "0"}}, "SER(4,0)[CopyEnd]", "Index inceput copiere eronat"},
        {{{"SER", "Serie material consumat", "2", 4, "0"}}, "SER(4,0)[CopyPos2]", ""},
        {{{"P", "Prefix", "", 2, "0"}}, "P(2,0)", "Introdu prefix"},
        {{{"K", "", "1;2", 2, "0"}}, "K(2,0)[=1;2]", "Introdu denumire element"},
        {{{"AA", "An NIR", "", 0, "0"}}, "AA(,0)", "Introdu lungime element"},
        {{{"AA", "An NIR", "", 2, ""}}, "AA(2,)", "Introdu caracter umplere"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Masca);
        Elemente(c.El);
        EXPECT_EQ(Masca(), c.Masca);
        mesaje.clear();
        // An empty result means accepted. A refusal is both returned and shown, so the text is
        // compared with the return value and then looked for once among the messages.
        EXPECT_EQ(f->VerificaOK(), c.Refuz);
        if (*c.Refuz)
        {
            EXPECT_EQ(Mesaje(c.Refuz), 1u);
        }
    }
    // an element without a symbol is dropped on closing
    Elemente({{"P", "Prefix", "AB", 2, "0"}, {"", "", "", 0, ""}});
    // An element without a symbol first appears as "(?)". The mask has to be read before
    // VerificaOK, because that call deletes the empty row and composes the mask again.
    EXPECT_EQ(Masca(), "P(2,0)[Prefix=AB]+(?)");
    EXPECT_EQ(f->VerificaOK(), "");
    EXPECT_EQ(Masca(), "P(2,0)[Prefix=AB]");
    EXPECT_EQ(f->Elemente()->RecordCount(), 1);
}

TEST_F(FormMasca, AMaskOfThreeHundredCharactersIsTheLongestSaved)
{
    // three prefixes: 3 x 15 characters, two "+" and the values
    for (int ultim : {53, 54})
    {
        Elemente({{"P", "Prefix", String(100, 'A'), 2, "0"},
                  {"P", "Prefix", String(100, 'B'), 2, "0"},
                  {"P", "Prefix", String(ultim, 'C'), 2, "0"}});
        // "P(2,0)[Prefix=" is 14 characters and "]" one more, so three elements take 45, the two
        // plus signs 2 and the first two values 200, together 247. Adding 53 gives 300, which is
        // accepted, and 54 gives 301, which is refused.
        ASSERT_EQ(Masca().size(), 247 + ultim);
        mesaje.clear();
        titluri.clear();
        EXPECT_EQ(f->VerificaOK().isEmpty(), ultim == 53) << ultim;
        if (ultim == 54)
        {
            EXPECT_EQ(Mesaje("Masca prea lunga. Lungime maxima = 300"), 1u);
            EXPECT_EQ(titluri, (std::vector<String>{"Atentie!"}));
        }
    }
    // the form stays open on a refusal
    f->SetModalResult(mrOk);
    // The mask left by the last pass has 301 characters, so asking to close with mrOk runs into
    // the same refusal.
    EXPECT_FALSE(f->CloseQuery());
}

// ---- copying object characteristics ----

// Attributes: colour (Rosu R group M +10%, Verde V no group) and size (XL group L +20%). Objects: 9601 the generic
// (A100, mass 5, no internal code), 9602 Rosu XL (internal code X2, mass 7), 9603 Verde (mass 0, one price).
class ExportCaract : public CardMedicament
{
public:
    void SetUp() override
    {
        CardMedicament::SetUp();
        Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9691, 'Culoare'), (9692, 'Marime')");
        Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare, codextern, grupa) VALUES "
             "(96911, 9691, 'Rosu', 'R', 'M'), (96912, 9691, 'Verde', 'V', NULL), (96924, 9692, 'XL', 'XL', 'L')");
        Exec("INSERT INTO natrib2 (codnatrib2, codvalatr, codobiect, procmaj) VALUES (1, 96911, 9600, 10), "
             "(2, 96924, 9600, 20)");
        Exec("INSERT INTO nartatr (codnartatr, codarticol, codatribut, activ, indexlocal) VALUES "
             "(9691, 9600, 9691, 1, 1), (9692, 9600, 9692, 1, 2)");
        // areatribute 0 marks the generic object, 1 those described by attribute values. The empty
        // codintern and the mass of 5 on the source let the copy tests tell overwriting apart from
        // filling in.
        Exec("UPDATE nartobj SET areatribute = 0, codextern = 'A100', codintern = NULL, masa = 5 "
             "WHERE codobiect = 9601");
        Exec("UPDATE nartobj SET areatribute = 1, denobiect = 'Rosu XL', codintern = 'X2', masa = 7 "
             "WHERE codobiect = 9602");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect, areatribute, masa) VALUES "
             "(9603, 9600, 'Cutie Verde', 'Verde', 1, 0)");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (9603, 9603, 2024, 1)");
        Exec("INSERT INTO natrobj (codnatrobj, codobiect, codartatr, codvalatr, indexlocal) VALUES "
             "(9601, 9602, 9691, 96911, 1), (9602, 9602, 9692, 96924, 2), (9603, 9603, 9691, 96912, 1)");
        // With the next insert, the generic object has a price of 10 in group L and 50 in group M.
        // Since OrdineGrupePret ranks L as 2 and M as 1, the result shows which group a
        // calculation started from.
        Exec("UPDATE pretm SET grupa = 'L' WHERE codpretm = 9601");
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal, grupa) "
             "VALUES (9604, 9601, 9651, 0, 0, 2, 50, 3, 'M'), (9605, 9603, 9600, 0, 1, 2, 30, 1, NULL)");
        Seteaza("OrdineGrupePret", "M=1;L=2");
        Seteaza("CodExternAtrib", "1");
    }
    // The dialog over the generic object, shown.
    std::unique_ptr<TFrmExportCaractObj> Dialog()
    {
        // The source object and the permission to calculate prices are set before Show, as the
        // captions, the field list and the price panel are checked as soon as the dialog appears.
        auto d = std::make_unique<TFrmExportCaractObj>(card.get());
        d->CodObiectRef = 9601;
        d->AllowCalculPret = true;
        d->Show();
        h.ProcessMessages();
        return d;
    }
    void Bifeaza(TFrmExportCaractObj &d, const std::vector<String> &Linii)
    {
        // Sets the state of every line, so fields not named are unticked. Names are passed with
        // their "=" so that a field is not matched by a longer one that starts the same way.
        for (int i = 0; i < d.memoList->Items()->Count(); ++i)
        {
            const String l = d.memoList->Items()->Strings(i);
            d.memoList->SetChecked(
                i, std::any_of(Linii.begin(), Linii.end(), [&](const String &x) { return l.startsWith(x); }));
        }
    }
    void Selecteaza(TFrmExportCaractObj &d, const std::vector<int64_t> &Obiecte)
    {
        // Toggles and does not set: calling it again with the same object clears the selection,
        // which the picture test uses to return to an empty one.
        for (int64_t o : Obiecte)
        {
            ASSERT_TRUE(d.tabObj->Locate("CODOBIECT", Cod(o)));
            d.ComutaSelectat();
        }
    }
    TMemTable *Obiect(int64_t c, std::unique_ptr<TMemTable> &k)
    {
        // The clone belongs to the caller's k and the returned pointer is valid only while k holds
        // it. A second call with the same k replaces the clone, so values of the first object must
        // be read before the next one is asked for.
        k = std::make_unique<TMemTable>(nullptr);
        k->CloneCursor(*ArticoleDB->NArtObj, true);
        k->SetFiltered(false);
        EXPECT_TRUE(k->Locate("CODOBIECT", Cod(c)));
        return k.get();
    }
    std::vector<std::pair<double, String>> Preturi(int64_t Obiect)
    {
        std::vector<std::pair<double, String>> r;
        TMemTable c(nullptr);
        c.CloneCursor(*ArticoleDB->PRETM, true);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CODOBIECT")->AsLargeInt() == Obiect)
                r.emplace_back(c.FieldByName("LEI")->AsFloat(), c.FieldByName("GRUPA")->AsString());
        return r;
    }
};

TEST_F(ExportCaract, TheDialogAsShownAndItsRefusalWithoutDestination)
{
    Deschide();
    auto d = Dialog();
    EXPECT_EQ(d->Caption(), "Export caracteristici obiect sursa: Cutie rosie");
    EXPECT_EQ(d->LSursa->Caption(), "Sursa = Cutie rosie");
    // Of the article's three objects the source itself is not offered, which leaves 9602 and 9603.
    EXPECT_EQ(d->LNumar->Caption(), "Numar total obiecte : 2");
    EXPECT_TRUE(d->PPret->Visible());
    std::vector<String> linii;
    for (int i = 0; i < d->memoList->Items()->Count(); ++i)
    {
        linii.push_back(d->memoList->Items()->Strings(i));
        EXPECT_FALSE(d->memoList->Checked(i));
    }
    for (const char *n : {"CODOBIECT=", "CODARTICOL=", "DENUMIRE=", "DENOBIECT=", "AREATRIBUTE="})
        EXPECT_TRUE(std::none_of(linii.begin(), linii.end(), [&](const String &l) { return l.startsWith(n); })) << n;
    EXPECT_TRUE(std::count(linii.begin(), linii.end(), "CODEXTERN= A100"));
    EXPECT_EQ(linii.back(), "NARTOPT=[Lista]");
    // Counts back from the end, so CATEGPRET must head the last seven lines, which close with
    // NARTOPT. Adding a list entry after it shifts this index.
    EXPECT_EQ(linii[linii.size() - 7], "CATEGPRET=     [Lista]");
    // the tick-all button ticks, then unticks
    d->bBifaClick();
    EXPECT_TRUE(d->memoList->Checked(0));
    d->bBifaClick();
    EXPECT_FALSE(d->memoList->Checked(0));
    // one destination ticked for the picture, then unticked again
    Selecteaza(*d, {9602});
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(d.get()), String(TESTS_FIXTURES) + "/FrmExportCaractObj.png", &why))
        << why.toStdString();
    Selecteaza(*d, {9602});

    mesaje.clear();
    h.Click(d->BExport);
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu ati selectat nici un obiect destinatie !"}));
    // the title button selects every object, the second click none
    d->SelecteazaToate();
    int selectate = 0;
    for (d->tabObj->First(); !d->tabObj->Eof(); d->tabObj->Next())
        selectate += d->tabObj->FieldByName("SELECTAT")->AsInteger();
    EXPECT_EQ(selectate, 2);
}

TEST_F(ExportCaract, TheCardOpensItOverTheCurrentObject)
{
    TArticoleDB *m = Deschide();
    // Runs once on the generic object and once on one with attributes, so both states of the price
    // panel are seen through the card's own button.
    for (int64_t o : {9601, 9602})
    {
        ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(o)));
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &d = dynamic_cast<TFrmExportCaractObj &>(f);
                EXPECT_EQ(d.CodObiectRef, o);
                EXPECT_EQ(d.AllowCalculPret, o == 9601) << "only the generic object calculates prices";
                EXPECT_EQ(d.PPret->Visible(), o == 9601);
                h.Click(d.BExit);
            });
        h.Click(card->bConfigObj);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(ExportCaract, TheMasksLookupOpensItsRowsInTheMasksForm)
{
    Deschide();
    ASSERT_EQ(card->bMasca->LookupSource(), card->DCMasca);
    // Connecting the lookup creates the masks module, so the global pointer is tested only after
    // this call.
    static_cast<TCardLookup<TMascaSeriiDB> *>(card->DCMasca)->Conecteaza();
    ASSERT_NE(MascaSeriiDB, nullptr);
    // The edit class is called with no owner, so the unique_ptr is what frees the form. It is
    // reset before the card, while the module behind it is still in use.
    std::unique_ptr<TComponent> f(MascaSeriiDB->ViewMic->EditClass()(nullptr));
    EXPECT_NE(dynamic_cast<TFrmMascaSerii *>(f.get()), nullptr);
    f.reset();
    card.reset();
    EXPECT_EQ(MascaSeriiDB, nullptr) << "the card gave its use back";
}

TEST_F(ExportCaract, OverwriteCopiesEmptyValuesFillOnlyKeepsFilledOnes)
{
    Deschide();
    {
        auto d = Dialog();
        Selecteaza(*d, {9602, 9603});
        Bifeaza(*d, {"CODINTERN=", "MASA="});
        // Index 1 fills only the empty fields and index 0, used in the second half, overwrites.
        // This pass comes first because it needs the destination's original X2 and 7.
        d->grpSelectie->SetItemIndex(1);
        d->BExportClick();
        std::unique_ptr<TMemTable> k;
        EXPECT_EQ(Obiect(9602, k)->FieldByName("CODINTERN")->AsString(), "X2") << "filled: kept";
        EXPECT_DOUBLE_EQ(k->FieldByName("MASA")->AsFloat(), 7);
        EXPECT_DOUBLE_EQ(Obiect(9603, k)->FieldByName("MASA")->AsFloat(), 5) << "0 counts as empty";
        // The first dialog ends with this scope, so the second one starts with no selected objects
        // and no ticked fields.
        EXPECT_EQ(Mesaje("Aceasta operatiune va modifica caracteristicile obiectelor selectate"), 1u);
    }
    auto d = Dialog();
    Selecteaza(*d, {9602});
    Bifeaza(*d, {"CODINTERN=", "MASA="});
    d->grpSelectie->SetItemIndex(0);
    d->BExportClick();
    std::unique_ptr<TMemTable> k;
    EXPECT_EQ(Obiect(9602, k)->FieldByName("CODINTERN")->AsString(), "") << "the empty source value overwrites";
    EXPECT_DOUBLE_EQ(k->FieldByName("MASA")->AsFloat(), 5);
    EXPECT_EQ(ArticoleDB->ObiectCurent, 9601) << "back on the source";
}

TEST_F(ExportCaract, CalculatedPricesAndComposedCodesFromTheGenericObject)
{
    Deschide();
    auto d = Dialog();
    Selecteaza(*d, {9602, 9603});
    Bifeaza(*d, {"CATEGPRET=", "CODEXTERN="});
    d->CTipCategPret->SetItemIndex(1);
    d->BExportClick();
    // markups 10 and 20 on the price of group L, ranked above M
    const auto p = Preturi(9602);
    // Starting from 10 in group L, markups of 10 and 20 percent compound: 10 x 1.1 x 1.2 = 13.2.
    // Adding the percentages would give 13, and starting from group M would give 66. A single row
    // shows that the M price produces no second result.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].first, 13.2, 1e-9);
    EXPECT_EQ(p[0].second, "L");
    // This object had a price of 30 before the export, so an empty list also shows that its old
    // row was removed.
    EXPECT_TRUE(Preturi(9603).empty()) << "values without a group leave no prices";
    std::unique_ptr<TMemTable> k;
    // In mode 1 the code is the generic one followed by the attribute values separated by spaces.
    // Mode 2, tried below, joins their external codes without spaces: A100, R and XL give A100RXL.
    EXPECT_EQ(Obiect(9602, k)->FieldByName("CODEXTERN")->AsString(), "A100 Rosu XL");
    EXPECT_EQ(Obiect(9603, k)->FieldByName("CODEXTERN")->AsString(), "A100 Verde");
    Seteaza("CodExternAtrib", "2");
    EXPECT_EQ(d->MakeCodExtern(9602), "A100RXL");

    // copied, not calculated: the generic's rows as they are
    d.reset();
    auto c = Dialog();
    Selecteaza(*c, {9603});
    Bifeaza(*c, {"CATEGPRET="});
    c->BExportClick();
    // Sorted so that the comparison does not depend on row order. The three rows are the generic's
    // own: 0 without a group from the shared setup, 10 in L and 50 in M.
    auto q = Preturi(9603);
    std::sort(q.begin(), q.end());
    EXPECT_EQ(q, (std::vector<std::pair<double, String>>{{0, ""}, {10, "L"}, {50, "M"}}));
}
} // namespace
