// Serial masks against the sandbox: parse and compose of the mask text, the checks of closing the editor, the
// running number after the serials used and the firm's unique serials; the editor through the headless driver.
#include "nomenclatures/MascaSerie.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

// The mask tests put a text in a TFrmMascaSerie, let FillDS split it into rows of the editor's
// in-memory table, and read the outcome through Randuri, CompuneMasca or VerificaOK. The fixture
// supplies what the code under test reaches through globals: the main connection, the working
// month, and a message hook that records texts in shown. The numbering tests call free functions
// with small in-memory documents and with rows inserted in nserii. The last test nests one
// scripted modal window in another, so a handler has to be registered before the call that opens
// its window.
FORMS_TEST_ENVIRONMENT;

namespace
{
struct Rand
{
    std::string element, den, valori;
    int lungime; // -1: none
    std::string fill;
};

// Walks the table from the first row and leaves it at the end, so a test that needs a current row
// afterwards has to move there itself. A null length becomes -1, which keeps "no length" apart
// from a length of 0.
std::vector<Rand> Randuri(TFrmMascaSerie &f)
{
    std::vector<Rand> r;
    TMemTable *ds = f.GetDS();
    for (ds->First(); !ds->Eof(); ds->Next())
    {
        auto t = [ds](const char *n) { return ds->FieldByName(n)->AsString().toStdString(); };
        r.push_back({t("Element"), t("DenElement"), t("Valori"),
                     ds->FieldByName("Lungime")->IsNull() ? -1 : ds->FieldByName("Lungime")->AsInteger(), t("Fill")});
    }
    return r;
}

class MascaSerieTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        // The numbering functions take no connection argument, so the open connection is published
        // here before a test calls them.
        Qlv32_MainSQLConnection = conn;
        // The hook captures this fixture, which is why TearDown clears it. Messages pile up in
        // shown during a test, so a check of the exact list needs a clear first when earlier steps
        // may have shown something.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
    }
    void TearDown() override
    {
        // The global is cleared before the object it points to is destroyed, so it never holds a
        // dangling pointer.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    // Writes the constant first, then builds a new TKConst over the same connection and publishes
    // it. KConst is null while k_ is reassigned, because that step destroys the object of an
    // earlier call.
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    platform::testing::Harness h;
    // Rows are appended in the order given and the last one stays current. An empty list gives an
    // open table without rows, which is not the same input as a null dataset.
    std::unique_ptr<TMemTable> Serii(std::initializer_list<const char *> serii)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("Serie", ftString, 50);
        t->CreateDataSet();
        for (const char *s : serii)
        {
            t->Append();
            t->FieldByName("Serie")->SetAsString(s);
            t->Post();
        }
        return t;
    }
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    std::vector<String> shown;
};
} // namespace

TEST_F(MascaSerieTest, ParseAndComposeRoundTrip)
{
    struct Caz
    {
        const char *masca;
        Rand rand;
        const char *compus; // null: the mask itself
    };
    // The bracket of SER is stored in a short form: CopyEnd becomes "(N", DelEnd2 becomes "N)2",
    // and CopyPos3 becomes "3". A DelEnd without a count becomes "N)?" and is written back as
    // DelEnd?, so that mask does not return unchanged.
    const Caz cazuri[] = {
        {"SER(4,0)[CopyEnd]", {"SER", "Serie material consumat", "(N", 4, "0"}, nullptr},
        {"SER(4,0)[DelEnd2]", {"SER", "Serie material consumat", "N)2", 4, "0"}, nullptr},
        {"SER(4,0)[DelEnd]", {"SER", "Serie material consumat", "N)?", 4, "0"}, "SER(4,0)[DelEnd?]"},
        {"SER(4,0)[CopyPos3]", {"SER", "Serie material consumat", "3", 4, "0"}, nullptr},
        {"K(3,0)[Culoare=R,G,B]", {"K", "Culoare", "R,G,B", 3, "0"}, nullptr},
        {"P(2,0)[X=LT]", {"P", "Prefix", "LT", 2, "0"}, "P(2,0)[Prefix=LT]"},
        {"INC(5)", {"INC", "Incremetare ultima serie", "", 5, ""}, "INC(5,)"},
        {"AA(x,0)", {"AA", "An NIR", "", -1, "0"}, "AA(,0)"},
        {"Q(2,*)", {"Q", "", "", 2, "*"}, nullptr},
        {"(?)", {"", "", "", -1, ""}, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        TFrmMascaSerie f;
        f.Masca = c.masca;
        f.FillDS();
        const auto r = Randuri(f);
        // This has to be an ASSERT, since the lines below index r[0].
        ASSERT_EQ(r.size(), 1u) << c.masca;
        EXPECT_EQ(r[0].element, c.rand.element) << c.masca;
        EXPECT_EQ(r[0].den, c.rand.den) << c.masca;
        EXPECT_EQ(r[0].valori, c.rand.valori) << c.masca;
        EXPECT_EQ(r[0].lungime, c.rand.lungime) << c.masca;
        EXPECT_EQ(r[0].fill, c.rand.fill) << c.masca;
        // Composing normalises the text. INC(5) has no fill and gets its comma, "INC(5,)"; the x
        // in AA(x,0) is no number, so the length is null and prints as nothing; P gets its list
        // name Prefix in place of X, while K keeps the name typed, Culoare.
        f.CompuneMasca();
        EXPECT_EQ(f.Masca, String(c.compus ? c.compus : c.masca)) << c.masca;
    }
}

TEST_F(MascaSerieTest, WholeMaskSpacesAndKinds)
{
    TFrmMascaSerie f;
    f.Masca = "P(2,0)[Prefix=LT] + AA(2,0)+LL(2,0)+INC(4,0)";
    f.FillDS();
    const auto r = Randuri(f);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3].element, "INC");
    f.CompuneMasca();
    // The blanks around the first "+" are gone after composing; the four elements keep their
    // order.
    EXPECT_EQ(f.Masca, "P(2,0)[Prefix=LT]+AA(2,0)+LL(2,0)+INC(4,0)");

    // the names come from the kind's own table; the view-name kind has no INC
    TFrmMascaSerie v;
    // Tip has to be set before FillDS, because the names are looked up during the parse. AA reads
    // "An interval" here and "An NIR" under the default kind. An element the kind does not know
    // still gets its row, with an empty name.
    v.Tip = 1;
    v.Masca = "AA(4,0)+INC(4,0)";
    v.FillDS();
    const auto rv = Randuri(v);
    EXPECT_EQ(rv[0].den, "An interval");
    EXPECT_EQ(rv[1].den, "");

    TFrmMascaSerie gol;
    gol.FillDS();
    gol.CompuneMasca();
    EXPECT_EQ(gol.Masca, "");
    EXPECT_EQ(gol.GetDS()->RecordCount(), 0);
}

TEST_F(MascaSerieTest, ClosingWithOkRefusesIncompleteElements)
{
    // Each mask is paired with the one message expected. In the last pair both elements are
    // incomplete, P without its prefix and INC without its fill, yet a single message comes out,
    // because the check stops at the first refusal.
    const std::pair<const char *, const char *> cazuri[] = {
        {"INC(5)", "Introdu caracter umplere"},
        {"INC(,0)", "Introdu lungime element"},
        {"K(3,0)", "Introdu denumire element"},
        {"K(3,0)[Culoare=]", "Introdu valori"},
        {"P(2,0)", "Introdu prefix"},
        {"SER(4,0)", "Introdu valori = N sau index inceput copiere."},
        // the last row is checked first
        {"P(2,0)+INC(5)", "Introdu caracter umplere"},
    };
    for (const auto &[masca, mesaj] : cazuri)
    {
        shown.clear();
        TFrmMascaSerie f;
        f.Masca = masca;
        f.FillDS();
        // VerificaOK both shows the refusal and returns its text; an empty result means the mask
        // is accepted.
        EXPECT_EQ(f.VerificaOK(), String(mesaj)) << masca;
        EXPECT_EQ(shown, std::vector<String>{mesaj}) << masca;
    }

    TFrmMascaSerie lunga;
    lunga.Masca = "P(2,0)[Prefix=" + String(300, 'A') + "]";
    lunga.FillDS();
    // the bracket is read up to 100 characters, so build the long mask from many rows
    String m;
    // Forty elements of 8 characters and 39 plus signs make 359 characters, above the limit of
    // 300. Each element is complete, so the length is what refuses the mask.
    for (int i = 0; i < 40; ++i)
        m += (i ? "+" : "") + String("INC(4,0)");
    lunga.Masca = m;
    lunga.FillDS();
    EXPECT_EQ(lunga.VerificaOK(), "Masca prea lunga. Lungime maxima = 300");

    // a row without a symbol is dropped; a bad copy index only warns
    shown.clear();
    TFrmMascaSerie f;
    f.Masca = "(?)+SER(4,0)[CopyPosX]+INC(4,0)";
    f.FillDS();
    EXPECT_EQ(f.VerificaOK(), "");
    EXPECT_EQ(shown, std::vector<String>{"Index inceput copiere eronat"});
    // Three elements were parsed and two rows are left. Masca still holds the text it was given,
    // "(?)" included, so the dropped row shows in the table and not in the text.
    EXPECT_EQ(f.GetDS()->RecordCount(), 2);
    EXPECT_EQ(f.Masca, "(?)+SER(4,0)[CopyPosX]+INC(4,0)");
}

TEST_F(MascaSerieTest, ChoosingAnElementTakesTheSlot)
{
    TFrmMascaSerie f;
    f.Masca = "P(2,0)[Prefix=LT]";
    f.FillDS();
    // The choice replaces the symbol and name of the current row and keeps its length, fill and
    // value. That is why LT, typed as a prefix, is still there behind the INC element.
    f.AlegeElement(13);
    f.CompuneMasca();
    EXPECT_EQ(f.Masca, "INC(2,0)[Incremetare ultima serie=LT]");
}

TEST_F(MascaSerieTest, NextNumberAfterTheSerialsUsed)
{
    // Serials count when they start with the root LT2403: they give 7 and 12, so the next number
    // is 13. The 99 belongs to another root and the blank serial is skipped.
    auto doc = Serii({"LT24030007", "XX24030099", "", "LT24030012"});
    doc->First();
    // The second row is made current so that the RecNo check can tell whether the scan puts the
    // cursor back.
    doc->Next();
    EXPECT_EQ(GetMascaNextSerie(doc.get(), "LT2403", 4, "0"), 13);
    EXPECT_EQ(doc->RecNo(), 2) << "the caller's row stays";

    auto fara = Serii({"LT24030007", "LT2403"});
    // A serial equal to the bare root makes the result 0, even with number 7 in the same document.
    // An empty or null document gives 1 instead.
    EXPECT_EQ(GetMascaNextSerie(fara.get(), "LT2403", 4, "0"), 0);

    auto nimic = Serii({});
    EXPECT_EQ(GetMascaNextSerie(nimic.get(), "LT2403", 4, "0"), 1);
    EXPECT_EQ(GetMascaNextSerie(nullptr, "LT2403", 4, "0"), 1);

    // The highest number under the root wins, not the row with the highest code: 41 beats the 9 of
    // row 3, and the 90 belongs to root LT2402.
    conn->ExecSQL("INSERT INTO nserii (codserie, serie) VALUES (1, 'LT24030041'), (2, 'LT24020090'), "
                  "(3, 'LT24030009')");
    EXPECT_EQ(GetMascaNextSerie(nimic.get(), "LT2403", 4, "0"), 42) << "after the last stored serial";

    // The number is read from the len characters after the root. LT2403000712 yields 0007, so 7,
    // and the trailing 12 is ignored. Nothing after the root, zeros or letters give 0, and an
    // empty root reads from the first character.
    const struct
    {
        const char *serie, *root;
        int len;
        int64_t nr;
    } gnr[] = {{"LT24030007", "LT2403", 4, 7}, {"LT2403000712", "LT2403", 4, 7}, {"LT2403", "LT2403", 4, 0},
               {"LT24030000", "LT2403", 4, 0}, {"LT2403AB12", "LT2403", 4, 0},   {"12", "", 4, 12}};
    for (const auto &c : gnr)
        EXPECT_EQ(MascaNumarSerie(c.serie, c.root, c.len, "0"), c.nr) << c.serie;
}

TEST_F(MascaSerieTest, UniqueSerialsFromTheFirmSequence)
{
    Constanta(98951, "ValIniSerieUnica", "1000");
    // The sequence is put below the initial value of 1000, so the next unique serial has to jump
    // from 57 to 1000 and then count on normally.
    conn->ExecSQL("SELECT pkg_serii_set_seq_serie_unica(57)");
    EXPECT_EQ(GetNextSeqVal("SEQ_SERIE_UNICA"), 57);
    EXPECT_EQ(GetMascaNextSerieUnica(4, "0"), 1000) << "the sequence restarts at the initial value first";
    EXPECT_EQ(GetMascaNextSerieUnica(4, "0"), 1001);

    // more digits than the width would repeat numbers already given
    conn->ExecSQL("SELECT pkg_serii_set_seq_serie_unica(10001)");
    EXPECT_THROW(GetMascaNextSerieUnica(4, "0"), Exception);
    // The refused call had already consumed 10001, so the wider request gets 10002. Sequence
    // values are not given back after an error.
    EXPECT_EQ(GetMascaNextSerieUnica(6, "0"), 10002);

}

TEST_F(MascaSerieTest, SerialOfAnObjectAndMaskOfItsArticle)
{
    // Two objects share one serial text, so the lookup has to match the object as well. The quote
    // in the serial shows that the text is escaped on its way into the query.
    conn->ExecSQL("INSERT INTO nserii (codserie, codobiect, serie) VALUES (11, 5, 'A''1'), (12, 6, 'A''1')");
    EXPECT_EQ(CodSerieOfObject(5, "A'1"), 11);
    EXPECT_EQ(CodSerieOfObject(6, "A'1"), 12);
    EXPECT_EQ(CodSerieOfObject(5, "nu"), 0);
    EXPECT_EQ(CodSerieOfObject(5, ""), 0);
    // A code without an object gives an empty mask and no error.
    EXPECT_EQ(GetMascaByObj(-12345), "");
}

// The editor shows the mask over its elements; "+" appends the element picked from the list, "-" drops it, and
// OK waits for a complete mask.
TEST_F(MascaSerieTest, EditorAddsElementsAndWaitsForACompleteMask)
{
    // Set inside the handler and checked at the end; without it the test could pass although the
    // editor never opened.
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmMascaSerie *>(&m);
            ASSERT_NE(f, nullptr);
            TMemTable *ds = f->GetDS();
            EXPECT_EQ(ds->RecordCount(), 2);
            // On opening, the box shows the mask as it was passed in. The composed form, with
            // Prefix for X, appears after the first change.
            EXPECT_EQ(Trim(f->mMasca->Text()), "P(2,0)[X=LT]+INC(5)");
            // "+" after the last row: the tenth element of the list is "Zi NIR"
            h.ExpectModal(
                [&](TCustomForm &l)
                {
                    auto *d = dynamic_cast<TQlvListDialogFrm *>(&l);
                    ASSERT_NE(d, nullptr);
                    EXPECT_EQ(d->Grid->RowCount(), NrSloturiMasca);
                    d->Grid->SetRow(9);
                    h.Key(d->Grid, VK_RETURN);
                    // If Return did not close the list, it is cancelled here so that the modal
                    // loop ends and the checks below can fail normally.
                    if (d->ModalResult() == mrNone)
                        d->SetModalResult(mrCancel);
                });
            f->AdaugaElement();
            EXPECT_EQ(ds->RecordCount(), 3);
            EXPECT_EQ(ds->FieldByName("Element")->AsString(), "ZZ");
            // The new element starts with a fill of 0 and no length, hence "ZZ(,0)".
            EXPECT_EQ(f->Masca, "P(2,0)[Prefix=LT]+INC(5,)+ZZ(,0)");
            EXPECT_TRUE(f->gMasca->Columns()->Items(3)->ReadOnly()) << "no values for a day";
            f->StergeElement();
            EXPECT_EQ(ds->RecordCount(), 2);
            // The read-only state of the values column follows the current row, so moving to the
            // prefix makes it editable again.
            ds->First();
            EXPECT_FALSE(f->gMasca->Columns()->Items(3)->ReadOnly()) << "the prefix has its value";
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmMascaSerie.png", &why))
                << why.toStdString();
            shown.clear();
            f->SetModalResult(mrOk);
            // CloseQuery is called directly to see the refusal while the handler still runs. The
            // mrOk set above stays in place, so the fill has to be posted before the handler
            // returns for the editor to hand back its mask.
            EXPECT_FALSE(f->CloseQuery());
            EXPECT_EQ(shown, std::vector<String>{"Introdu caracter umplere"});
            ds->Last();
            ds->Edit();
            ds->FieldByName("Fill")->SetAsString("0");
            ds->Post();
        });
    EXPECT_EQ(GetMascaSerie("P(2,0)[X=LT]+INC(5)", 0), "P(2,0)[Prefix=LT]+INC(5,0)");
    EXPECT_TRUE(seen);
}
