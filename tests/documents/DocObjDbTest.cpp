// The document utilities over the sandbox: expertise lookup, display name, the secondary-unit checks of a receipt
// line, the creator check, the serials of a delivery line, the archive button and its window of attached files, and
// the stepping wizard driving a card's navigator; windows and questions answered through the headless driver.
#include "documents/QlvDBDocObj.h"

#include "crm/NDocumenteDB.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DocsModule.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/FrameworkHooks.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"

#include <QTemporaryDir>

#include <vector>

// Most checks here call a document function against rows inserted through Exec, then compare its
// result with what reached the user. Short texts land in the vector shown through a replaced hook,
// while windows and message boxes must be queued as expectations before the call that opens them,
// because that call blocks until the window closes. Zero pending expectations at the end of a
// check prove that each queued window really appeared. User code, rights, constants and module
// pointers are global, so the fixtures set them up and put them back around each test.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

class DocObjDb : public DocTests
{
protected:
    // The base fixture goes first because everything after it builds on what it prepares. The main
    // form is created here, outside any module, since the archive, the serial list and the labels
    // use it as their owner or parent.
    void SetUp() override
    {
        DocTests::SetUp();
        InstallFrameworkHooks();
        // Replaces the message output for the whole test: texts are collected in order and 1 is
        // returned as the answer, so these messages never need a queued window. Message boxes are
        // a separate route, handled through ExpectMessage.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    // Undoes SetUp before the base fixture closes. The application must forget the main form
    // before it is deleted, and the ShowMessage hook must be emptied because its lambda holds a
    // pointer to this fixture.
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        Application->OnMessage = nullptr;
        delete main;
        // Modules are shared and released one use at a time; the loop runs until the global
        // pointer is null, so a test that stopped halfway does not leave its module to the next
        // one.
        while (DBDocumente)
            TQlvDBModule::ReleaseModule(DBDocumente);
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DocTests::TearDown();
    }
    // A memory table of these columns and one row of these values.
    static std::unique_ptr<TMemTable> Rand(std::initializer_list<std::pair<const char *, TFieldType>> Campuri,
                                           std::initializer_list<Variant> Valori)
    {
        auto t = std::make_unique<TMemTable>();
        // Only string columns get a size, 100 characters; the other types are declared with 0.
        for (auto &c : Campuri)
            t->FieldDefs().Add(c.first, c.second, c.second == ftString ? 100 : 0);
        t->CreateDataSet();
        t->Append();
        int i = 0;
        // Values are matched to columns by position, not by name, so both lists must keep the same
        // order and the second must not be longer than the first.
        for (const Variant &v : Valori)
            t->Fields(i++)->SetValue(v);
        t->Post();
        return t;
    }

    // Removes the constant of this code.
    void Sterge(int Cod)
    {
        // The rows go from all three tables because the callers create the same code again on
        // every pass of their loops.
        Exec(QString("DELETE FROM constval WHERE codconstluna = %1").arg(Cod));
        Exec(QString("DELETE FROM constluna WHERE codconstluna = %1").arg(Cod));
        Exec(QString("DELETE FROM const1 WHERE codconst1 = %1").arg(Cod));
    }

    TForm *main = nullptr;
    std::vector<String> shown;
};

// A lookup gives a code only when exactly one row matches, and otherwise -1, with the number of
// matches telling "none" from "several". An analysis of 0 or -1 does not narrow the search:
// document 500 of type 1 then matches 91 and 92, giving -1 and 2, while analysis 8 leaves only 92.
TEST_F(DocObjDb, TheExpertiseOfADocumentIsFoundOnlyWhenItIsTheOnlyOne)
{
    Exec("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (91, 1, 500, 7), (92, 1, 500, 8), "
         "(93, 1, 501, 7), (94, 2, 500, 7)");
    struct Caz
    {
        int64_t analiza, cod, tip;
        int64_t rezultat;
        int32_t cate;
    };
    for (const Caz &c : {Caz{0, 500, 1, -1, 2}, Caz{8, 500, 1, 92, 1}, Caz{0, 501, 1, 93, 1}, Caz{0, 502, 1, -1, 0},
                         Caz{9, 500, 1, -1, 0}, Caz{-1, 500, 2, 94, 1}})
    {
        // Packs the three keys into one number for the failure text: analysis 8, document 500,
        // type 1 reads 8005001.
        SCOPED_TRACE(c.analiza * 1000000 + c.cod * 10 + c.tip);
        // Starts at a value no count can have, so a lookup that finds nothing must still write its
        // 0.
        int32_t cate = -5;
        EXPECT_EQ(GetCodExpertiza(c.analiza, c.cod, c.tip, cate), c.rezultat);
        EXPECT_EQ(cate, c.cate);
        // The lookup also leaves its keys and outcome in globals; they must follow every call,
        // including those that find nothing, or a reader would see the previous document's answer.
        EXPECT_EQ(EXPERTIZE_LastCodDoc, c.cod);
        EXPECT_EQ(EXPERTIZE_LastTipDoc, c.tip);
        EXPECT_EQ(EXPERTIZE_NrDocumente, c.cate);
        EXPECT_EQ(EXPERTIZE_Codanaliza, c.rezultat);
    }
}

// The name is built as prefix, series joined to number, then the date as day.month.year after a
// slash. For an unknown document the fallback shows the type first and the code second.
TEST_F(DocObjDb, TheDisplayNameOfADocumentComesFromTheServer)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, seriadoc, nrdoc, datadoc) VALUES "
         "(6901, 3, 'NIR', 'A', 12, DATE '2024-01-10')");
    EXPECT_EQ(GetDenDoc(6901, 3, 0), "NIR A12/10.01.2024");
    EXPECT_EQ(GetDenDoc(6999, 3, 0), "Document 3 6999") << "the server names what it does not find";
}

// Runs a table of one-row receipt lines through TestCantUM1_2. A unit is asked for when its code
// is set, its relation lies in 1 to 12, its quantity is exactly 0 and its test is not skipped. The
// dimension test follows only if the first unit test passed, and depends on the VanzUMAltUMSec
// constant.
TEST_F(DocObjDb, ReceiptLineUnitsAreAskedOnlyForRelationsOneToTwelve)
{
    struct Caz
    {
        const char *nume;
        int um1, rel1, um2, rel2;
        double cant1, cant2, d1;
        // The flag relationate is not a column of the line: it becomes the constant's value, "3"
        // when true and "0" when false.
        bool skip1, skip2, relationate;
        bool trece;
        // Texts expected through the ShowMessage hook, in order; the dimension message is not
        // among them because it arrives as a box.
        std::vector<const char *> mesaje;
        int dimensiuni; // messages of the dimension test (a message box)
    };
    const char *const specifica = "Surub:##Introdu cantitate receptionata in UM specifica#";
    const char *const alternativa = "Surub:##Introdu cantitate receptionata in UM alternativa#";
    // Two rows show the order of the tests. In "first failure stops at once" the first quantity is
    // 0, so only the specific-unit text appears, although the second unit and the dimensions are
    // missing too. In "second failure and dimensions both shown" the first quantity is 3, so the
    // run goes on, reports the alternative unit and still reaches the dimension box.
    const Caz cazuri[] = {
        {"relation 13 does not ask", 1, 13, 0, 0, 0, 0, 0, false, false, false, true, {}, 0},
        {"relation 0 does not ask", 1, 0, 0, 0, 0, 0, 0, false, false, false, true, {}, 0},
        {"no specific unit does not ask", 0, 5, 0, 0, 0, 0, 0, false, false, false, true, {}, 0},
        {"relation 12 asks", 1, 12, 0, 0, 0, 0, 0, false, false, false, false, {specifica}, 0},
        {"a quantity given passes", 1, 1, 0, 0, 3, 0, 0, false, false, false, true, {}, 0},
        {"skipped first test", 1, 1, 0, 0, 0, 0, 0, true, false, false, true, {}, 0},
        {"alternative unit asks", 0, 0, 2, 4, 0, 0, 0, false, false, false, false, {alternativa}, 0},
        {"alternative skipped", 0, 0, 2, 4, 0, 0, 0, false, true, false, true, {}, 0},
        {"first failure stops at once", 1, 1, 2, 4, 0, 0, 0, false, false, true, false, {specifica}, 0},
        {"related units need dimensions", 1, 1, 0, 0, 3, 0, 0, false, false, true, false, {}, 1},
        {"dimensions given pass", 1, 1, 0, 0, 3, 0, 2, false, false, true, true, {}, 0},
        {"second failure and dimensions both shown", 1, 1, 2, 4, 3, 0, 0, false, false, true, false, {alternativa}, 1},
        // each bound and sign of the two quantity tests, one condition apart from a case above
        {"relation 1 asks", 1, 1, 0, 0, 0, 0, 0, false, false, false, false, {specifica}, 0},
        {"a negative quantity passes", 1, 1, 0, 0, -3, 0, 0, false, false, false, true, {}, 0},
        {"alternative relation 1 asks", 0, 0, 2, 1, 0, 0, 0, false, false, false, false, {alternativa}, 0},
        {"alternative relation 12 asks", 0, 0, 2, 12, 0, 0, 0, false, false, false, false, {alternativa}, 0},
        {"alternative relation 13 does not ask", 0, 0, 2, 13, 0, 0, 0, false, false, false, true, {}, 0},
        {"alternative relation 0 does not ask", 0, 0, 2, 0, 0, 0, 0, false, false, false, true, {}, 0},
        {"no alternative unit does not ask", 0, 0, 0, 4, 0, 0, 0, false, false, false, true, {}, 0},
        {"an alternative quantity given passes", 0, 0, 2, 4, 0, 3, 0, false, false, false, true, {}, 0},
        {"a negative alternative quantity passes", 0, 0, 2, 4, 0, -3, 0, false, false, false, true, {}, 0},
        {"skipping the first test leaves the second", 1, 1, 2, 4, 0, 0, 0, true, false, false, false, {alternativa}, 0},
        // the dimension test: each of its conditions alone
        {"related units without a relation need no dimensions", 1, 0, 0, 0, 3, 0, 0, false, false, true, true, {}, 0},
        {"related units without a specific unit need no dimensions", 0, 1, 0, 0, 3, 0, 0, false, false, true, true, {},
         0},
        {"a negative dimension counts as given", 1, 1, 0, 0, 3, 0, -2, false, false, true, true, {}, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The constant is replaced before Holder() on every pass, so that a case runs with its own
        // setting and not with that of the case before.
        Sterge(6950);
        Constant(6950, "VanzUMAltUMSec", c.relationate ? "3" : "0");
        Holder();
        auto nir = Rand({{"UM1", ftInteger},
                         {"RelatieUM1", ftInteger},
                         {"UM2", ftInteger},
                         {"RelatieUM2", ftInteger},
                         {"CantUM1", ftFloat},
                         {"CantUM2", ftFloat},
                         {"D1", ftFloat},
                         {"D2", ftFloat},
                         {"D3", ftFloat},
                         {"DenObiect", ftString}},
                        {c.um1, c.rel1, c.um2, c.rel2, c.cant1, c.cant2, c.d1, 0.0, 0.0, "Surub"});
        shown.clear();
        Mesaj m;
        // The box is queued only for cases that should open it; queuing it for the others would
        // leave an expectation pending and fail the last check of the pass.
        if (c.dimensiuni)
            ExpectMessage(m);
        bool trece = false;
        // A refusal may come back as false or as an EAbort exception. Both mean that the line does
        // not pass, so they are folded into one result.
        try
        {
            trece = TestCantUM1_2(nir.get(), c.skip1, c.skip2);
        }
        catch (const EAbort &)
        {
            trece = false;
        }
        EXPECT_EQ(trece, c.trece);
        // Must be fatal: the loop below indexes the expected texts by the number of shown ones and
        // would run past their end if the sizes differed.
        ASSERT_EQ(shown.size(), c.mesaje.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], c.mesaje[i]);
        if (c.dimensiuni)
        {
            EXPECT_EQ(m.text, Shown("Articol cu relatie UM principala-specifica. ##Completeaza dimensiunile la "
                                    "receptie. ##Surub"));
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    // the unit settings may come from another row than the line's
    Sterge(6950);
    Constant(6950, "VanzUMAltUMSec", "0");
    Holder();
    // The line holds only quantities and dimensions, the second row only units, relations and the
    // name. Unit 1 with relation 2 and a quantity of 0 must therefore combine both rows to raise
    // the question, and the name in the text can only come from the second row.
    auto linie = Rand({{"CantUM1", ftFloat}, {"CantUM2", ftFloat}, {"D1", ftFloat}, {"D2", ftFloat}, {"D3", ftFloat}},
                      {0.0, 0.0, 0.0, 0.0, 0.0});
    auto obiect = Rand({{"UM1", ftInteger},
                        {"RelatieUM1", ftInteger},
                        {"UM2", ftInteger},
                        {"RelatieUM2", ftInteger},
                        {"DenObiect", ftString}},
                       {1, 2, 0, 0, "Surub"});
    shown.clear();
    EXPECT_THROW(TestCantUM1_2(linie.get(), false, false, obiect.get()), EAbort);
    EXPECT_EQ(shown, std::vector<String>{specifica});
}

// The only row belongs to user 2. With DocUserCurent at 1, types 1 and 31 are refused and 32 is
// the first one let through; with the constant at 0 even type 1 passes and the table is not
// opened.
TEST_F(DocObjDb, WithDocUserCurentOnlyDocumentsBelowType32AreKeptToTheirCreator)
{
    Exec("CREATE TEMP TABLE tmp_creator (coddoc numeric, userid numeric)");
    Exec("INSERT INTO tmp_creator VALUES (1, 2)");
    TQlvDBMasterTable t(nullptr);
    t.SetConnection(a);
    t.SetTableName("TMP_CREATOR");
    struct Caz
    {
        const char *constanta;
        int32_t tip;
        bool ok;
    };
    for (const Caz &c : {Caz{"0", 1, true}, Caz{"1", 1, false}, Caz{"1", 31, false}, Caz{"1", 32, true}, Caz{"1", 34, true},
                         Caz{"1", 36, true}, Caz{"1", 500, true}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + " DocUserCurent " + c.constanta);
        Sterge(6960);
        Constant(6960, "DocUserCurent", c.constanta);
        Holder();
        // Closed before each call so that Active() afterwards tells whether this call opened the
        // table. With the constant at 1 it ends up open even for types 32 and above, where the
        // owner does not matter.
        t.Close();
        EXPECT_EQ(CreatorOk(&t, c.tip), c.ok);
        EXPECT_EQ(t.Active(), String(c.constanta) == "1") << "a closed table is opened only to be read";
    }
    // the creator himself is allowed; an empty table or one without USERID too
    Exec("UPDATE tmp_creator SET userid = 1");
    // Closing makes the next check open the table again and read the changed owner instead of the
    // row loaded earlier.
    t.Close();
    EXPECT_TRUE(CreatorOk(&t, 1));
    Exec("DELETE FROM tmp_creator");
    t.Close();
    EXPECT_TRUE(CreatorOk(&t, 1));
    Exec("CREATE TEMP TABLE tmp_fara_user (coddoc numeric)");
    Exec("INSERT INTO tmp_fara_user VALUES (1)");
    TQlvDBMasterTable fara(nullptr);
    fara.SetConnection(a);
    fara.SetTableName("TMP_FARA_USER");
    EXPECT_TRUE(CreatorOk(&fara, 1));
    // Proves that there was a row to judge, so the permission came from the missing USERID column
    // and not from an empty table.
    EXPECT_FALSE(fara.IsEmpty());
}

// Quantities are summed per serial for the rows of one total line, and the list shows one item per
// serial with the last one selected. The expected visible height is one more than the number of
// serials, up to 12: 1 gives 2, 11 gives 12, and 20 still gives 12.
TEST_F(DocObjDb, TheSerialsOfADeliveryLineAreListedWithTheirQuantities)
{
    struct Caz
    {
        int serii;
        int vizibile;
    };
    for (const Caz &c : {Caz{1, 2}, Caz{11, 12}, Caz{20, 12}})
    {
        SCOPED_TRACE(c.serii);
        Exec("DELETE FROM nirser WHERE codnirser >= 7000");
        Exec("DELETE FROM nserii WHERE codserie >= 7000");
        auto tot = Rand({{"CodLivrTot", ftLargeint}, {"DenUM", ftString}}, {Variant(qlonglong(51)), "buc"});
        auto livr = std::make_unique<TMemTable>();
        livr->FieldDefs().Add("CodLivr1", ftLargeint, 0);
        livr->FieldDefs().Add("CodLivrTot", ftLargeint, 0);
        livr->FieldDefs().Add("CodNirSer", ftLargeint, 0);
        livr->FieldDefs().Add("Cant", ftFloat, 0);
        livr->CreateDataSet();
        // Appends one delivery row: its code, its total line, its serial and its quantity, set by
        // position in the order the columns were added.
        auto rand = [&](int cod, int tot, int ser, double cant)
        {
            livr->Append();
            livr->Fields(0)->SetAsLargeInt(cod);
            livr->Fields(1)->SetAsLargeInt(tot);
            livr->Fields(2)->SetAsLargeInt(ser);
            livr->Fields(3)->SetAsFloat(cant);
            livr->Post();
        };
        for (int i = 0; i < c.serii; ++i)
        {
            Exec(QString("INSERT INTO nserii (codserie, serie) VALUES (%1, 'S%2')").arg(7000 + i).arg(100 + i));
            Exec(QString("INSERT INTO nirser (codnirser, codnirstoc, codserie) VALUES (%1, 1, %1)").arg(7000 + i));
            rand(i * 2 + 1, 51, 7000 + i, 2);
        }
        rand(999, 51, 7000, 1.5); // a second batch row of the first serial
        rand(998, 52, 7001, 100); // another total line's row
        livr->SetFilter("CodLivrTot = 52");
        livr->SetFiltered(true);
        int numar = 0, vizibile = 0, selectat = -1;
        String primul, ultimul;
        // The list exists only while it is shown, so its figures are copied to locals here and
        // compared after the call returns. Escape closes it; without that the call would not come
        // back.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                numar = f.Dlg->Count();
                vizibile = f.Dlg->VisibleItems();
                selectat = f.Dlg->SelectedIndex();
                primul = f.Dlg->GetItem(0)->Display;
                ultimul = f.Dlg->GetItem(numar - 1)->Display;
                EXPECT_EQ(f.Dlg->Caption(), "Desfasurarea pe serii");
                h.Key(f.Grid, VK_ESCAPE);
            });
        AfiseazaSerii(tot.get(), livr.get(), main);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(numar, c.serii);
        EXPECT_EQ(vizibile, c.vizibile);
        EXPECT_EQ(selectat, c.serii - 1);
        EXPECT_EQ(primul, "S100 ... 3,5 buc");
        // With a single serial the last item is also the first, whose quantity is 3,5 and not 2,
        // so this check needs at least two.
        if (c.serii > 1)
        {
            EXPECT_EQ(ultimul, QString("S%1 ... 2 buc").arg(100 + c.serii - 1));
        }
        EXPECT_FALSE(livr->Filtered()) << "the rows are left unfiltered";
        EXPECT_EQ(livr->Filter(), "");
        // All rows must still be there: one per serial plus the two extra ones, so 13 for 11
        // serials.
        EXPECT_EQ(livr->RecordCount(), c.serii + 2);
    }
    // rows without serials show nothing
    Exec("DELETE FROM nirser WHERE codnirser >= 7000");
    // The delivery row still names serial 7000, but its nirser row is gone. No window is queued,
    // so the call must return without opening one.
    auto tot = Rand({{"CodLivrTot", ftLargeint}, {"DenUM", ftString}}, {Variant(qlonglong(51)), "buc"});
    auto livr = Rand({{"CodLivrTot", ftLargeint}, {"CodNirSer", ftLargeint}, {"Cant", ftFloat}},
                     {Variant(qlonglong(51)), Variant(qlonglong(7000)), 1.0});
    AfiseazaSerii(tot.get(), livr.get(), main);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- the archive ----

class ArhivaDb : public DocObjDb
{
protected:
    // Gives partner 6901 one stored file, so counts start from 1, and puts a second file on disk
    // ready to be attached. The memory row partener stands for the card's current record, and the
    // label receives the count.
    void SetUp() override
    {
        DocObjDb::SetUp();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (6901, 'Beta Impex SRL')");
        Exec("INSERT INTO documente (tipdoc, coddoc, numefisier, continut) VALUES "
             "(500, 6901, 'contract.pdf', 'PDF1'::bytea)");
        partener =
            Rand({{"CODPART", ftLargeint}, {"DEN_PART", ftString}}, {Variant(qlonglong(6901)), "Beta Impex SRL"});
        eticheta = new TLabel(main);
        eticheta->SetParent(main);
        fisier = dir.path() + "/oferta.txt";
        WriteFileBytes(fisier, QByteArray("oferta de pret"));
    }
    void LogOn(int64_t User)
    {
        // The user code is set first, then the rights already loaded are closed and those of the
        // new user read; otherwise the checks would go on with the previous user's rights. In
        // these tests user 1 may open the archive and user 2 may not.
        QLVDB_UserCode = User;
        CloseDrepturiUser();
        GetDrepturiUser(User);
    }
    // The window of attached files: Answer runs while it is shown, then it is closed.
    void Fereastra(const std::function<void(TFrmDocumente &)> &Answer, bool *vazut)
    {
        // The window opens after this method has returned, so Answer and the pointer vazut are
        // captured by value; a reference to the parameter would dangle by then. The variable
        // behind vazut must outlive the window.
        h.ExpectModal(
            [&, Answer, vazut](TCustomForm &m)
            {
                *vazut = true;
                auto *f = dynamic_cast<TFrmDocumente *>(&m);
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                Answer(*f);
                m.SetModalResult(mrOk);
            });
    }
    // Walks the whole table and leaves the cursor at its end, so callers must move it again before
    // they use the current file.
    static std::vector<String> Fisiere(TFrmDocumente &f)
    {
        std::vector<String> r;
        for (f.Fisiere->First(); !f.Fisiere->Eof(); f.Fisiere->Next())
            r.push_back(f.Fisiere->FieldByName("NUMEFISIER")->AsString());
        return r;
    }

    std::unique_ptr<TMemTable> partener;
    TLabel *eticheta = nullptr;
    QTemporaryDir dir;
    String fisier;
};

// The refusal comes before anything is touched: one message, no module allocated, and the label
// not even recounted.
TEST_F(ArhivaDb, WithoutTheArchiveRightNothingOpens)
{
    LogOn(2);
    // A text that no count can produce, so an unchanged caption proves that the label was not
    // written.
    eticheta->SetCaption("?");
    ArhivaClick(main, eticheta, partener.get(), 500);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("Acces interzis", Qt::CaseInsensitive)) << shown[0].toStdString();
    EXPECT_EQ(eticheta->Caption(), "?");
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(DBDocumente, nullptr);
}

// Opens the window twice over the same partner: the first time attaches a file and saves it to
// disk as a copy, taking the label from 1 to 2; the second deletes the original file and brings it
// back to 1.
TEST_F(ArhivaDb, AFileAttachedInTheWindowRaisesTheCount)
{
    LogOn(1);
    bool vazut = false;
    Fereastra(
        [&](TFrmDocumente &f)
        {
            EXPECT_EQ(Fisiere(f), std::vector<String>{"contract.pdf"});
            // The file dialog opens inside the click, so its answer has to be queued before it.
            // Returning true accepts the chosen name.
            h.ExpectCommonDialog(
                [&](TCommonDialog &d)
                {
                    static_cast<TOpenDialog &>(d).SetFileName(fisier);
                    return true;
                });
            h.Click(f.BAdauga);
            // Must be checked before the names are listed, because the listing moves the cursor.
            EXPECT_EQ(f.Fisiere->FieldByName("NUMEFISIER")->AsString(), "oferta.txt") << "the new file is current";
            EXPECT_EQ(Fisiere(f), (std::vector<String>{"contract.pdf", "oferta.txt"}));
            f.Fisiere->Last();
            // saved as a copy elsewhere, byte for byte
            const String copie = dir.path() + "/copie.txt";
            h.ExpectCommonDialog(
                [&](TCommonDialog &d)
                {
                    static_cast<TOpenDialog &>(d).SetFileName(copie);
                    return true;
                });
            h.Click(f.BSalveaza);
            EXPECT_EQ(ReadFileBytes(copie), QByteArray("oferta de pret"));
        },
        &vazut);
    ArhivaClick(main, eticheta, partener.get(), 500);
    EXPECT_TRUE(vazut) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(eticheta->Caption(), "2");
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(DBDocumente, nullptr) << "the module is released";
    // another session sees it: the file was committed
    EXPECT_EQ(Val("SELECT userid FROM documente WHERE numefisier = 'oferta.txt' AND coddoc = 6901 AND tipdoc = 500"),
              "1");

    // deleting the first asks and lowers the count
    Fereastra(
        [&](TFrmDocumente &f)
        {
            f.Fisiere->First();
            // Answering no must keep both files. The cursor goes back to the first row before the
            // second try, since counting the files moved it and the deletion acts on the current
            // row.
            h.ExpectModal([&](TCustomForm &m) { h.Click(dynamic_cast<TMessageForm &>(m).BtnNu); });
            h.Click(f.BSterge);
            EXPECT_EQ(Fisiere(f).size(), 2u);
            f.Fisiere->First();
            h.ExpectModal([&](TCustomForm &m) { h.Click(dynamic_cast<TMessageForm &>(m).BtnDa); });
            h.Click(f.BSterge);
            EXPECT_EQ(Fisiere(f), std::vector<String>{"oferta.txt"});
        },
        &vazut);
    ArhivaClick(main, eticheta, partener.get(), 500);
    EXPECT_EQ(eticheta->Caption(), "1");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// Each pair lacks something needed to open a window: the type has no list, or the document code is
// 0. Nothing is shown and no module stays allocated, although user 1 has the right.
TEST_F(ArhivaDb, TypesWithoutAListAndEmptyCodesOpenNothing)
{
    LogOn(1);
    for (auto [cod, tip] : {std::pair<int64_t, int32_t>{6901, 36}, {6901, 0}, {0, 500}, {6901, 99999}})
    {
        SCOPED_TRACE(std::to_string(cod) + "/" + std::to_string(tip));
        DeschideDocumente(main, cod, tip);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(DBDocumente, nullptr);
    }
    // The count needs neither the window nor the module: it is written straight to the label, here
    // 1 for the file stored in SetUp.
    DoCaptionArhiva(eticheta, 500, 6901);
    EXPECT_EQ(eticheta->Caption(), "1");
    DoCaptionArhiva(nullptr, 500, 6901); // no label: nothing
}

TEST_F(ArhivaDb, AFailureToOpenTheWindowIsReportedAndReleasesTheModule)
{
    LogOn(1);
    // Renaming the view makes the opening fail after the rights check has passed, which is the
    // path where a module could stay allocated.
    Superuser("ALTER VIEW demo.v_doc_npart RENAME TO v_doc_npart_x");
    Mesaj m;
    ExpectMessage(m);
    eticheta->SetCaption("?");
    ArhivaClick(main, eticheta, partener.get(), 500);
    EXPECT_EQ(m.text, "Nu pot afisa forma !");
    EXPECT_EQ(DBDocumente, nullptr);
    EXPECT_EQ(eticheta->Caption(), "1") << "the count is still written";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// User 1 is logged on; invoice 6971 belongs to user 2 and 6972 to user 1. Only the second opens,
// while partner 6901 opens because type 500 is not kept to its creator. Unlike the missing archive
// right, this refusal is silent.
TEST_F(ArhivaDb, WithDocUserCurentTheFilesOfAnotherUsersInvoiceDoNotOpen)
{
    LogOn(1);
    Constant(6970, "DocUserCurent", "1");
    Holder();
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, userid) VALUES (6971, 1, 1, 2), (6972, 1, 2, 1)");
    struct Caz
    {
        int64_t cod;
        int32_t tip;
        bool deschis;
    };
    for (const Caz &c : {Caz{6971, 1, false}, Caz{6972, 1, true}, Caz{6901, 500, true}})
    {
        SCOPED_TRACE(c.cod);
        bool vazut = false;
        // A window is queued only where one should open. The empty answer leaves Fereastra to note
        // that it was seen and to close it.
        if (c.deschis)
            Fereastra([](TFrmDocumente &) {}, &vazut);
        DeschideDocumente(main, c.cod, c.tip);
        EXPECT_EQ(vazut, c.deschis);
        EXPECT_TRUE(shown.empty()) << "a refusal shows nothing";
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(DBDocumente, nullptr);
    }
}

// ---- the stepping wizard ----

TDocsModule *DocsModule = nullptr;

// A bare card with nothing but a navigator on its main source, enough for the wizard to press
// Edit, Save and Next. The form owns the navigator and frees it.
class TFrmWizDoc : public TQlvDBEditForm
{
public:
    explicit TFrmWizDoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
    {
        SetName("FrmWizDoc");
        SetBounds(40, 30, 460, 240);
        Nav = new TQlvDBDefNavigatorToolbar(this);
        Nav->SetParent(this);
        Nav->SetDataSource(MainSource());
        Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    }
    TQlvDBDefNavigatorToolbar *Nav;
};

class WizardDb : public DocObjDb
{
protected:
    // Prepares three documents, of which 2 has operat 0, and a module whose records open in
    // TFrmWizDoc. The column is added before the temporary copy is rebuilt, because a copy made
    // earlier would lack it.
    void SetUp() override
    {
        DocObjDb::SetUp();
        // document 2 is not operated; 3 is the last
        Superuser("ALTER TABLE demo.docgen ADD COLUMN operat numeric DEFAULT 1");
        // the session's working copy takes the new column
        Exec("DROP TABLE IF EXISTS pg_temp.tmp_docgen");
        Exec("CALL create_qlv_temp('tmp_docgen')");
        Exec("INSERT INTO docgen (coddoc, nrdoc) VALUES (3, 'D003')");
        Exec("UPDATE docgen SET operat = CASE coddoc WHEN 2 THEN 0 ELSE 1 END");
        a->Commit();
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        QlvDBNavigatorToolBarInstall();
        TQlvDBModule::AllocModule(DocsModule, &TDocsModule::Make, a);
        view.reset(DocsModule->View->GetView(1));
        // Card() casts the window it gets to this class, so the edit class must be registered
        // before a record is opened.
        DocsModule->View->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmWizDoc(o); });
    }
    void TearDown() override
    {
        // The view was obtained from the module, so it goes before the module does; the base
        // fixture comes last.
        view.reset();
        while (DocsModule)
            TQlvDBModule::ReleaseModule(DocsModule);
        DocObjDb::TearDown();
    }
    // Opens document 1 in its card with a wizard; Run drives it, then the card is closed.
    void Card(const std::function<void(TFrmWizDoc &, TAcceleratorObj &)> &Run)
    {
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                vazut = true;
                auto &f = dynamic_cast<TFrmWizDoc &>(m);
                // the card moves along the list, as one opened from a browse window does
                f.SetSkipNavigate(false);
                f.Nav->View();
                h.ProcessMessages();
                // The wizard lives only inside this handler. Its message hook is taken off again
                // before the handler ends, since a later message would otherwise reach a destroyed
                // object.
                TAcceleratorObj acc(&f, f.Nav);
                // Notes which document is about to be saved; the tests compare this list to see
                // where the wizard really saved.
                acc.FBeforeSaveDoc = [this](TObject *) { salvate.push_back(Cod()); };
                Application->OnMessage = acc.MessageHook();
                Run(f, acc);
                Application->OnMessage = nullptr;
                // A run may stop with the document still in edit; the change is dropped so that
                // the card closes without a pending edit.
                if (DocsModule->Table->NetState() == dsNetEdit)
                    DocsModule->Table->NetCancel();
                m.SetModalResult(mrOk);
            });
        DocsModule->View->EditOneRecord(1, nullptr, 0, 1, false, false, nullptr);
        EXPECT_TRUE(vazut);
    }
    // Answers the question of how many documents with N (0: cancels it).
    void Cate(int N)
    {
        // Only queues the answer, so it has to be called before StartWizard, which asks the
        // question.
        h.ExpectModal(
            [this, N](TCustomForm &f)
            {
                if (N == 0)
                {
                    h.Click(h.Find<TButton>(&f, "BtnRenunt"));
                    return;
                }
                h.SetText(h.Find<TEdit>(&f, "MsgEdit"), QString::number(N));
                h.Click(h.Find<TButton>(&f, "BtnOK"));
            });
    }
    static int64_t Cod() { return DocsModule->Table->FieldByName("CODDOC")->AsLargeInt(); }

    std::unique_ptr<TDataSet> view;
    std::vector<int64_t> salvate;
};

// A new wizard has a count of 5 and three actions, of types 1 to 3, all active: edit, save and
// move on. The invoice variant has two. NewAction keeps at most 50 characters of its text, so 60
// are cut to 50.
TEST_F(WizardDb, TheObjectStartsWithTheBuiltInCycle)
{
    Card(
        [&](TFrmWizDoc &f, TAcceleratorObj &acc)
        {
            EXPECT_EQ(acc.CateDeFacut, 5);
            EXPECT_EQ(acc.User, 1);
            ASSERT_EQ(acc.ActionColl.size(), 3u);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_EQ(acc.ActionColl[size_t(i)]->Tip, i + 1);
                EXPECT_TRUE(acc.ActionColl[size_t(i)]->Lansat);
            }
            EXPECT_EQ(acc.NewAction(4, false, 1.5, 2, String(60, 'x'))->SVal.size(), 50);
            TAccelXMLObj xml(&f, f.Nav, f.Nav->BtnEdit());
            ASSERT_EQ(xml.ActionColl.size(), 2u);
            EXPECT_EQ(xml.ActionColl[1]->Tip, 2);
        });
}

// Cancelling leaves no trace: the default count stays 5, nothing is saved, and document 1 remains
// current in browse state.
TEST_F(WizardDb, ACancelledQuestionStartsNothing)
{
    Card(
        [&](TFrmWizDoc &, TAcceleratorObj &acc)
        {
            Cate(0);
            acc.StartWizard();
            h.ProcessMessages();
            EXPECT_FALSE(acc.WizRunning);
            EXPECT_EQ(acc.CateDeFacut, 5);
            EXPECT_TRUE(salvate.empty());
            EXPECT_EQ(Cod(), 1);
            EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
        });
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(WizardDb, EachCycleEditsSavesAndMovesOnUntilTheCountOrTheLastDocument)
{
    // With a count of 1, document 1 is saved and the card moves to 2. With 2, the second cycle
    // skips the edit on document 2 and moves to 3. With 5, the third cycle saves 3 and the run
    // ends there, because no document follows, with 3 cycles done.
    struct Caz
    {
        int cate;
        std::vector<int64_t> salvate;
        int64_t ultimul;
        int facute;
    };
    // document 2 is not operated: no edit nor save, but the cycle counts; after 3 Next is closed
    for (const Caz &c : {Caz{1, {1}, 2, 1}, Caz{2, {1}, 3, 2}, Caz{5, {1, 3}, 3, 3}})
    {
        SCOPED_TRACE(c.cate);
        salvate.clear();
        Card(
            [&](TFrmWizDoc &, TAcceleratorObj &acc)
            {
                Cate(c.cate);
                acc.StartWizard();
                // StartWizard only begins the run; the steps are driven by messages through the
                // hook, so the flag is still true here and falls only once the messages are
                // processed.
                EXPECT_TRUE(acc.WizRunning);
                h.ProcessMessages();
                EXPECT_FALSE(acc.WizRunning);
                EXPECT_EQ(acc.IndexFacute, c.facute);
                EXPECT_EQ(Cod(), c.ultimul);
                EXPECT_EQ(DocsModule->Table->NetState(), dsNetBrowse);
            });
        EXPECT_EQ(salvate, c.salvate);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(WizardDb, StopWizardEndsTheRunAfterTheCurrentCycle)
{
    Card(
        [&](TFrmWizDoc &, TAcceleratorObj &acc)
        {
            // Replaces the handler set by Card(), so that the stop request arrives in the middle
            // of a cycle, just before the save. The save and the move to document 2 still take
            // place, and no second cycle begins.
            acc.FBeforeSaveDoc = [&](TObject *)
            {
                salvate.push_back(Cod());
                acc.StopWizard = true;
            };
            Cate(5);
            acc.StartWizard();
            h.ProcessMessages();
            EXPECT_FALSE(acc.WizRunning);
            EXPECT_EQ(acc.IndexFacute, 1);
            EXPECT_EQ(Cod(), 2) << "the cycle's next step still ran";
        });
    EXPECT_EQ(salvate, std::vector<int64_t>{1});
}

TEST_F(WizardDb, ADocumentLeftInEditStopsTheRunAfterItsCycle)
{
    Card(
        [&](TFrmWizDoc &, TAcceleratorObj &acc)
        {
            // the save step finds the Save button disabled: the document stays in edit, the next step stops
            acc.ActionColl[1]->Lansat = false;
            Cate(5);
            acc.StartWizard();
            h.ProcessMessages();
            EXPECT_FALSE(acc.WizRunning);
            // The cycle is counted although nothing was saved and the card did not move; the edit
            // state checked below is what ends the run.
            EXPECT_EQ(acc.IndexFacute, 1);
            EXPECT_EQ(Cod(), 1);
            EXPECT_EQ(DocsModule->Table->NetState(), dsNetEdit);
        });
    EXPECT_TRUE(salvate.empty());
}

// The variant sets its count to 1000 itself instead of asking, so no answer is queued. It ends at
// the last document after 3 cycles, having pressed the button on 1 and 3 only.
TEST_F(WizardDb, TheElectronicInvoiceVariantPressesItsButtonWithoutAsking)
{
    Card(
        [&](TFrmWizDoc &f, TAcceleratorObj &)
        {
            auto *bxml = new TButton(&f);
            bxml->SetParent(&f);
            std::vector<int64_t> apasate;
            bxml->OnClick = [&](TObject *) { apasate.push_back(Cod()); };
            TAccelXMLObj xml(&f, f.Nav, bxml);
            // Takes the place of the hook that Card() installed for its own wizard, so that the
            // messages drive this one; Card() empties the hook afterwards.
            Application->OnMessage = xml.MessageHook();
            xml.StartWizard();
            EXPECT_EQ(xml.CateDeFacut, 1000);
            h.ProcessMessages();
            EXPECT_FALSE(xml.WizRunning);
            EXPECT_EQ(apasate, (std::vector<int64_t>{1, 3})) << "not on the document that is not operated";
            EXPECT_EQ(xml.IndexFacute, 3);
        });
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- the partner module stops a running wizard on a refused save ----

TEST_F(DocObjDb, ARefusedPartnerSaveStopsARunningWizard)
{
    Holder();
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, a);
    BrowseList list(a, "SELECT codpart FROM npart ORDER BY codpart", "PKG_NOMPART");
    DBPart->NPartTable->SetConnection(a);
    DBPart->NPartTable->SetCurrentView(&list);
    // Built without a form or a toolbar: this test uses only its two flags, and WizRunning is set
    // by hand, so no steps are ever run.
    TAcceleratorObj acc(nullptr, nullptr);
    DBPart->Accelerator = &acc;
    acc.WizRunning = true;
    TQlvDBMasterTable *t = DBPart->NPartTable;
    t->Open();
    t->NetAppend();
    t->FieldByName("DEN_PART")->SetAsString("");
    bool canPost = true;
    // The validation is called directly instead of through a post. It has to do three things with
    // the empty name: throw, set canPost to false and ask the running wizard to stop.
    EXPECT_ANY_THROW(t->OnValidatePost(t, canPost));
    EXPECT_FALSE(canPost);
    EXPECT_TRUE(acc.StopWizard);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Introdu denumire partener !");
    // The refused row is dropped first, then the module is detached from the view and the wizard.
    // Both are locals of this test, and the module must not keep pointers to them while it is
    // released.
    t->NetCancel();
    t->SetCurrentView(nullptr);
    DBPart->Accelerator = nullptr;
    while (DBPart)
        TQlvDBModule::ReleaseModule(DBPart);
}

TEST_F(DocObjDb, ThePartnerCardOwnsItsWizardAndGivesBackTheMessageHook)
{
    Holder();
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, a);
    for (bool import : {false, true})
    {
        SCOPED_TRACE(import);
        // Set before the card is built, because the visibility of its wizard button is checked
        // right after construction. The wizard itself and the message hook are there in both
        // cases.
        AccesImportDate = import;
        auto *f = new TFrmPart(nullptr);
        ASSERT_NE(DBPart->Accelerator, nullptr);
        EXPECT_EQ(DBPart->Accelerator->Forma, f);
        EXPECT_EQ(DBPart->Accelerator->NavToolbar, f->QlvDBDefNavigatorToolbar1);
        EXPECT_TRUE(bool(Application->OnMessage));
        EXPECT_EQ(f->BWiz->Visible(), import);
        delete f;
        // a later save of the module must not reach the card's freed wizard
        EXPECT_EQ(DBPart->Accelerator, nullptr);
        EXPECT_FALSE(bool(Application->OnMessage));
    }
    // This flag is global, so it is put back for the tests that follow.
    AccesImportDate = false;
    while (DBPart)
        TQlvDBModule::ReleaseModule(DBPart);
}
} // namespace
