// The article card's object commands over the stored article of the articles fixture, on the sandbox,
// offscreen: storage forms and their editor, packaging prices, barcodes, the memorised characteristics, the
// compensation categories, the per-subunit defaults and stock limits, the optional items and the logistics
// export.
#include "nomenclatures/FrmArticol.h"

#include "documents/GridFormSelectie.h"
#include "integrations/KLG.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CLivrare.h"
#include "nomenclatures/CObjStocSub.h"
#include "nomenclatures/COptionale.h"
#include "tools/SelectLimbaUMSec.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/support/SearchWindow.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/controls/QlvListDlg.h"
#include "platform/vcl/Messages.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Exercises the article card and its helper editors (storage forms, stock per subunit, optional
// items) on rows written with SQL. A test inserts its rows, opens the card with Deschide, calls
// the form's handlers directly or clicks through the harness, and then checks the module's
// datasets, the messages collected and, where storage matters, the database itself. The datasets,
// the session's subunit and the message list are shared by the card and the editors, so the order
// of steps inside a test matters. Modal forms are answered by callbacks that have to be armed
// before the call that opens the form. Three fixtures build on one another: the plain one, one
// that installs the search windows, and one that adds a second article with two objects.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Locate and AppendRecord take variants; the cast to long long gives the constructor one exact
// integer type to choose, whatever type int64_t stands for on the platform.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Holds what the tests share: an article 9600 whose object 9601 has known codes and mass, the
// principal unit 9600 and a box 9611 of 6. Editors are locals of a test, so they are destroyed
// when its body ends, before TearDown frees the card they point to.
class ObiecteArticol : public ArticoleFixture
{
public:
    void SetUp() override
    {
        // The base fixture comes first, because the statements below need its connection and
        // update a row it has stored.
        ArticoleFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        // the article's principal unit and a box of 6
        Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9600, 9600, 'buc', 0, 1), "
             "(9611, 9600, 'bax', 1, 6) ON CONFLICT DO NOTHING");
        // These four values are distinct, so a test that finds them in a packaging row knows which
        // field of the object each came from. The update runs before the module loads the article,
        // therefore Deschide sees it.
        Exec("UPDATE nartobj SET codextern = '5940000000001', codintern = 'R1', codplu = 77, masa = 0.5 "
             "WHERE codobiect = 9601");
    }
    void TearDown() override
    {
        // The card is destroyed before the base fixture takes down what the card was working on;
        // the other order would leave the form with datasets that are already gone.
        card.reset();
        ArticoleFixture::TearDown();
    }
    // Opens the card with the article in edit and the cursor on object 9601. The session's subunit
    // is set before the module is obtained, so the loading and the card's construction happen
    // under it. The tests pass 1 for a session that handles the rows of subunits 2 and 3, and 2
    // for a session working in its own subunit.
    TArticoleDB *Deschide(int64_t Subunit = 2)
    {
        conn->VS.g_Subunitate = Subunit;
        TArticoleDB *m = Modul();
        card = std::make_unique<TFrmArticol>(nullptr);
        m->NArtTable->NetEdit();
        // EXPECT and not ASSERT, since a fatal assertion contains a bare return and does not
        // compile in a function that returns a value.
        EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
        return m;
    }
    // A unit row as the unit search gives it.
    std::unique_ptr<TMemTable> Unitate(int64_t c, const char *den, double paritate)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CODUM1", ftLargeint);
        t->FieldDefs().Add("DEN_UM1", ftString, 30);
        t->FieldDefs().Add("PARITATE", ftFloat);
        t->CreateDataSet();
        // The values go in by position, so their order must stay that of the field definitions
        // above: code, name, ratio.
        t->AppendRecord({Cod(c), Variant(den), Variant(paritate)});
        return t;
    }
    // Counts the messages that contain the text, so a fragment is enough. The list grows during a
    // test, hence a count of 1 after two attempts also proves that the other attempt raised no
    // such message.
    size_t Mesaje(const String &text)
    {
        return size_t(std::count_if(mesaje.begin(), mesaje.end(), [&](const String &m) { return m.contains(text); }));
    }
    // Asks the database through SQL, not the client datasets, so it sees what was really stored
    // and not an edit still pending in the module.
    int64_t Numar(const String &sql) { return Scalar(conn, sql).toLongLong(); }

    std::unique_ptr<TFrmArticol> card;
    // ExpectModal queues a callback for the next modal form. It must be called before the handler
    // that opens the form, because that handler does not return until the callback has closed it.
    Harness h;
};

// Covers the storage forms from adding units to closing the editor. The refusal on closing depends
// on the mass of the principal unit's row compared with that of the object: 0.7 against 0.5 keeps
// the editor open, 0.5 against 0.5 lets it go.
TEST_F(ObiecteArticol, TheMainStorageUnitTakesTheObjectsCodesAndItsMassMustStayTheObjects)
{
    TArticoleDB *m = Deschide();
    TELivrare e(nullptr);
    e.ArticolFrm = card.get();
    TDataSet *t = m->NArtAmb;
    // Set by hand because the handler is called without going through the add button. In this mode
    // an accepted unit becomes a new row, which is why two accepted units must leave two records.
    e.MultiSelect = true;
    auto buc = Unitate(9600, "buc", 1);
    ASSERT_TRUE(e.OnSelectUMSec(buc.get()));
    // The packaging rows are read by position: 5 is the unit, 6 the external code, 7 the PLU code,
    // 8 the internal code, 9 the mass, 17 the document types, 22 the unit's name, 23 the default
    // flag and 24 the ratio. Moving a column in the dataset breaks these checks.
    EXPECT_EQ(t->Fields(5)->AsLargeInt(), 9600);
    EXPECT_EQ(t->Fields(6)->AsString(), "5940000000001");
    EXPECT_EQ(t->Fields(7)->AsInteger(), 77);
    EXPECT_EQ(t->Fields(8)->AsString(), "R1");
    EXPECT_DOUBLE_EQ(t->Fields(9)->AsFloat(), 0.5);
    EXPECT_EQ(t->Fields(22)->AsString(), "buc");
    // another unit copies nothing of the object; the same unit twice is refused
    auto bax = Unitate(9611, "bax", 6);
    ASSERT_TRUE(e.OnSelectUMSec(bax.get()));
    EXPECT_TRUE(t->Fields(6)->IsNull());
    EXPECT_DOUBLE_EQ(t->Fields(24)->AsFloat(), 6);
    // A refusal has three visible effects, checked together: the handler returns false, one
    // message is raised, and the record count stays at 2.
    EXPECT_FALSE(e.OnSelectUMSec(bax.get()));
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta unitate de masura"), 1u);
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_TRUE(e.TestCoerentaNart());

    // the default storage unit is one row, and the object's packaging unit
    e.SetImplicit();
    ASSERT_TRUE(t->Locate("UMSEC", Cod(9600)));
    // The command has now run twice, the second time on the principal unit's row. The sum of the
    // flags over the rows must be 1, which shows that the flag is moved; a command that merely set
    // it could leave two defaults.
    e.SetImplicit();
    int implicite = 0;
    for (t->First(); !t->Eof(); t->Next())
        implicite += t->Fields(23)->AsInteger();
    EXPECT_EQ(implicite, 1);
    EXPECT_EQ(card->GetUMAmbImplicita(), 9600);
    // The choice is also written to the object itself, so the flag in the packaging rows and
    // UMAMBALARE must name the same unit.
    EXPECT_EQ(m->NArtObj->FieldByName("UMAMBALARE")->AsLargeInt(), 9600);

    // a changed mass of the main unit's row keeps the editor open
    ASSERT_TRUE(t->Locate("UMSEC", Cod(9600)));
    t->Edit();
    t->Fields(9)->SetAsFloat(0.7);
    t->Post();
    e.Show();
    // Close can be vetoed by the form. A visible editor afterwards is the proof that it was, and
    // the message count shows that the user was told once.
    e.Close();
    EXPECT_TRUE(e.Visible());
    EXPECT_EQ(Mesaje("Caracteristicile CODPLU si MASA  ## difera de cele ale articolului la unitatea de masura "
                     "principala !"),
              1u);
    // outside edit there is no check
    t->Edit();
    // With the mass back at 0.5, equal to the object's, the same Close goes through. The value
    // lifts the refusal here, as the article is still in edit at this point.
    t->Fields(9)->SetAsFloat(0.5);
    t->Post();
    e.Close();
    EXPECT_FALSE(e.Visible());
}

// Covers the set of document types a storage form is proposed on, kept as one 64-bit mask in field
// 17, then the look of the editor and its read-only state. The dialog is opened twice: once to
// tick, once to prove that the stored mask comes back as the same ticks.
TEST_F(ObiecteArticol, TheStorageFormsEditorAsShownAndTheDocumentsItIsProposedOn)
{
    TArticoleDB *m = Deschide();
    Exec("UPDATE nartobj SET denumire = 'Cutie rosie' WHERE codobiect = 9601");
    TELivrare e(nullptr);
    e.ArticolFrm = card.get();
    e.MultiSelect = true;
    for (auto &u : {Unitate(9600, "buc", 1), Unitate(9611, "bax", 6)})
        ASSERT_TRUE(e.OnSelectUMSec(u.get()));
    // "Comenzi clienti" and "Oferta client" (types 18 and 50)
    std::vector<String> bifate;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *l = h.Find<TCheckListBox>(&f, "ListaOptiuni");
            // Each entry is set explicitly to true or false, so ticks the list may have opened
            // with cannot slip into the mask.
            for (int i = 0; i < l->Items()->Count(); ++i)
                l->SetChecked(i, l->Items()->Strings(i) == "Comenzi clienti" || l->Items()->Strings(i) == "Oferta client");
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    e.SetImplicitTipDoc();
    // Type n is bit n, so 18 and 50 give 262144 + 1125899906842624 = 1125899907104768. The cast to
    // int64_t comes before the shift, because bit 50 does not fit in a 32-bit int.
    const int64_t asteptat = (int64_t(1) << 18) + (int64_t(1) << 50);
    EXPECT_EQ(m->NArtAmb->Fields(17)->AsLargeInt(), asteptat);
    // The second opening changes nothing: it only collects the ticked entries and confirms. The
    // mask has to survive this, so reading the bits and writing them again must be exact
    // opposites.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *l = h.Find<TCheckListBox>(&f, "ListaOptiuni");
            for (int i = 0; i < l->Items()->Count(); ++i)
                if (l->Checked(i))
                    bifate.push_back(l->Items()->Strings(i));
            h.Click(h.Find<TControl>(&f, "btOK"));
        });
    e.SetImplicitTipDoc();
    EXPECT_EQ(bifate, (std::vector<String>{"Comenzi clienti", "Oferta client"}));
    EXPECT_EQ(m->NArtAmb->Fields(17)->AsLargeInt(), asteptat);
    // The same round trip without the dialog: splitting the mask into types and joining them again
    // has to give the starting number.
    EXPECT_EQ(BitiDinTipDoc(TipDocDinBiti(asteptat)), asteptat);

    e.SetCaption("Cutie rosie");
    e.Show();
    h.ProcessMessages();
    String why;
    // The picture is compared with a stored one, so it depends on the two rows, the document types
    // and the caption set above. The pending messages are processed first, to let the form finish
    // painting before it is grabbed.
    EXPECT_TRUE(h.MatchGolden(h.Grab(&e), String(TESTS_FIXTURES) + "/ELivrare.png", &why)) << why.toStdString();
    // with the article only browsed: read-only
    e.Hide();
    m->NArtTable->NetCancel();
    // The editor was hidden before the article left edit and is shown again here, so that the
    // checks see the state it takes on when shown over a browsed article.
    e.Show();
    EXPECT_FALSE(e.bAdd->Enabled());
    EXPECT_FALSE(e.bDel->Enabled());
    EXPECT_TRUE(e.grdLivr->ReadOnly());
    e.Hide();
}

// Follows a packaging price from the choice of the unit to the price per principal unit. The setup
// must run before Deschide, because the choice is matched with a packaging row of the object that
// is already loaded.
TEST_F(ObiecteArticol, APackagingUnitIsPricedOnceAndItsUnitPriceFollowsTheRatio)
{
    // The quantity 6 and the ratio 4 differ on purpose for the check below: 10 / 4 gives 2.5,
    // while a division by the quantity would give about 1.67.
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, cant, denumsec, paritate) VALUES (9601, 9601, 9611, 6, "
         "'bax', 4)");
    TArticoleDB *m = Deschide();
    ASSERT_FALSE(m->PRETM->IsEmpty());
    auto bax = Unitate(9611, "bax", 4);
    ASSERT_TRUE(card->SelectieValidaAmb(bax.get()));
    TDataSet *pa = m->PRETMAMB;
    // The new row is tied to two parents: the packaging row by CODAMB and the current price row by
    // CODPRETM. That is why the test first makes sure that there is a price row.
    EXPECT_EQ(pa->FieldByName("CODAMB")->AsLargeInt(), 9601);
    EXPECT_EQ(pa->FieldByName("CODPRETM")->AsLargeInt(), 9601);
    EXPECT_FALSE(card->SelectieValidaAmb(bax.get()));
    EXPECT_EQ(Mesaje("Ai mai selectat acest mod de ambalare"), 1u);
    EXPECT_EQ(pa->RecordCount(), 1);
    pa->Edit();
    pa->FieldByName("LEI")->SetAsFloat(10);
    pa->Post();
    EXPECT_DOUBLE_EQ(pa->FieldByName("LEIUMP")->AsFloat(), 2.5);
    // a currency price of a price row without currency converts nothing
    pa->Edit();
    pa->FieldByName("VALUTA")->SetAsFloat(3);
    pa->Post();
    // Without a currency on the parent price row there is no rate to apply, so entering 3 in
    // VALUTA must leave LEI at the 10 typed earlier.
    EXPECT_DOUBLE_EQ(pa->FieldByName("LEI")->AsFloat(), 10);
    // the object's mass reaches only the principal unit's packaging row
    m->NArtObj->Edit();
    m->NArtObj->FieldByName("MASA")->SetAsFloat(2);
    m->NArtObj->Post();
    // The one packaging row here is for unit 9611, not for the principal unit 9600, so the mass of
    // 2 must not be copied and the field stays null.
    EXPECT_TRUE(m->NArtAmb->Fields(9)->IsNull());
}

// Covers the generated code, the check digit and the cleaning of scanned labels. The control
// passed to the handlers decides which field is written, so both code fields are looked at after
// the first call.
TEST_F(ObiecteArticol, BarcodesGoToTheFocusedCodeAndScannedLabelsAreCleaned)
{
    Constanta(96010, "ValInceputEAN13", "1");
    Constanta(96011, "TipCodEAN13", "1");
    Constanta(96012, "ScanUdiDiPi", "1");
    TArticoleDB *m = Deschide();
    auto *intern = dynamic_cast<TWinControl *>(card->FindComponent("ECodIntern"));
    auto *ext = dynamic_cast<TWinControl *>(card->FindComponent("ECodExtern"));
    ASSERT_TRUE(intern && ext);
    TDataSet *o = m->NArtObj;
    // The internal code's control is passed, so the 13-character code must land in CODINTERN and
    // leave the external code as the setup wrote it.
    card->EAN131Click(false, intern);
    EXPECT_EQ(o->FieldByName("CODINTERN")->AsString().size(), 13);
    EXPECT_EQ(o->FieldByName("CODEXTERN")->AsString(), "5940000000001");

    // the check digit of a typed root
    card->Show();
    o->Edit();
    o->FieldByName("CODEXTERN")->SetAsString("400638133393");
    // The field was changed from code, so the messages are processed to let the control handed to
    // the handler catch up with the new text.
    h.ProcessMessages();
    card->EAN132Click(bctEAN13, ext);
    // For the root 400638133393 the digits in odd places add up to 20 and those in even places to
    // 23; 20 + 3 * 23 = 89, and 1 is missing to 90. The check digit is therefore 1 and the code
    // becomes 4006381333931.
    EXPECT_EQ(o->FieldByName("CODEXTERN")->AsString(), "4006381333931");
    o->FieldByName("CODEXTERN")->SetAsString("40063813339");
    h.ProcessMessages();
    {
        // With these switches the message opens as a real form, which the armed callback needs in
        // order to read its text and press OK. They are globals, so the old values are put back at
        // once for the checks and tests that follow.
        const bool desktop = Quelvar_DeskTopApp, nesupravegheat = MsgDlgUnattended;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        String text;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                text = f.MsgLAbel->Caption();
                h.Click(f.BtnOk);
            });
        card->EAN132Click(bctEAN13, ext);
        Quelvar_DeskTopApp = desktop;
        MsgDlgUnattended = nesupravegheat;
        EXPECT_TRUE(text.contains("Sirul trebuie sa aiba 12 caractere")) << text.toStdString();
    }
    // Eleven characters are one too few for a root, so the text typed must be left exactly as it
    // was, without a check digit.
    EXPECT_EQ(o->FieldByName("CODEXTERN")->AsString(), "40063813339");
    card->Hide();

    // a medical-device label: the product code between "+" and "/"
    struct Caz
    {
        const char *scanat, *ramas;
    };
    // The first label starts with "+" and is cut at the "/", leaving ABC1. The second has both
    // signs, but not as an opening "+" followed by "/", and the third has neither, so both stay
    // whole. The cleaning happens when the field is set, before the record is posted.
    for (const Caz &c : {Caz{"+ABC1/$$3240101", "ABC1"}, Caz{"ABC/1+2", "ABC/1+2"}, Caz{"5940000000002", "5940000000002"}})
    {
        o->FieldByName("CODEXTERN")->SetAsString(c.scanat);
        EXPECT_EQ(o->FieldByName("CODEXTERN")->AsString(), c.ramas) << c.scanat;
    }
    o->Post();
}

// Memorises object 9602, then imports a single characteristic into 9601. The selection in the memo
// list decides what is copied, so the name and the external code of the target must come through
// unchanged.
TEST_F(ObiecteArticol, ImportingOnlyThePricesReplacesEveryPriceRowOfTheObject)
{
    // object 9601 carries two price rows, object 9602 one
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
         "(9603, 9601, 9600, 0, 0, 3, 15, 2), (9604, 9602, 9600, 0, 0, 3, 33, 2)");
    TArticoleDB *m = Deschide();
    TDataSet *o = m->NArtObj;
    ASSERT_TRUE(o->Locate("CodObiect", Cod(9602)));
    card->BMemoClick();
    EXPECT_TRUE(card->LSursa->Caption().startsWith("Sursa: ")) << card->LSursa->Caption().toStdString();
    const int n = card->MemoList->Items()->Count();
    ASSERT_GT(n, 7);
    // The price entry is expected seventh from the end, which is why the list must hold more than
    // 7 entries. A characteristic added after it shifts the position and has to be reflected here.
    EXPECT_EQ(card->MemoList->Items()->Strings(n - 7), "CATEGPRET=     [Lista]");
    for (int i = 0; i < n; ++i)
        card->MemoList->SetSelected(i, card->MemoList->Items()->Strings(i) == "CATEGPRET=     [Lista]");

    ASSERT_TRUE(o->Locate("CodObiect", Cod(9601)));
    const String den = o->FieldByName("DENUMIRE")->AsString();
    // the cursor below the first of the object's price rows
    m->PRETM->Last();
    card->QlvDBButton4Click();
    std::vector<double> lei;
    for (m->PRETM->First(); !m->PRETM->Eof(); m->PRETM->Next())
    {
        EXPECT_EQ(m->PRETM->FieldByName("CODOBIECT")->AsLargeInt(), 9601);
        lei.push_back(m->PRETM->FieldByName("LEI")->AsFloat());
    }
    std::sort(lei.begin(), lei.end());
    // The 15 that belonged to object 9601 must be gone and the 33 inserted for 9602 must have
    // arrived under 9601's code. Sorting makes the check independent of the order of the rows.
    EXPECT_EQ(lei, (std::vector<double>{20, 33}));
    EXPECT_EQ(o->FieldByName("CODOBIECT")->AsLargeInt(), 9601);
    EXPECT_EQ(o->FieldByName("DENUMIRE")->AsString(), den);
    EXPECT_EQ(o->FieldByName("CODEXTERN")->AsString(), "5940000000001");

    // without a memo: a warning only
    card->MemoList->Items()->Clear();
    card->QlvDBButton4Click();
    EXPECT_EQ(Mesaje("Nu am ce importa!"), 1u);
    EXPECT_EQ(titluri.back(), "Atentie");
}

// The pressed buttons and the text in field 10 are two views of the same set. The test goes from
// buttons to text, from text to buttons, and then clears both through the flag in field 9.
TEST_F(ObiecteArticol, CompensationCategoriesAreStoredAsTextAndShownPressed)
{
    TArticoleDB *m = Deschide();
    TDataSet *l = m->NArtObj1;
    ASSERT_FALSE(l->IsEmpty());
    l->Edit();
    l->Fields(9)->SetAsInteger(1);
    l->Post();
    for (int i : {0, 3})
    {
        card->CompensBtns[size_t(i)]->SetDown(true);
        // Setting Down from code does not run the click handler, so it is called separately, after
        // the button already has its new state.
        card->SpeedButton5Click(i);
    }
    // Buttons 0 and 3 were pressed, and each code is closed by a semicolon, the last one too:
    // "A;C2;".
    EXPECT_EQ(l->Fields(10)->AsString(), "A;C2;");
    EXPECT_EQ(card->CompensBtns[0]->Font()->Color(), clRed);
    card->ReflectaTipCompens("b;C1;");
    std::vector<bool> jos;
    for (TSpeedButton *b : card->CompensBtns)
        jos.push_back(b->Down());
    // Buttons 0 and 3 were down before the call and must come up, since the text replaces the
    // earlier state. The lower-case "b" still finds button 1, and C1 is button 2.
    EXPECT_EQ(jos, (std::vector<bool>{false, true, true, false, false}));
    // clearing the flag releases every button and empties the text
    l->Edit();
    l->Fields(9)->SetAsInteger(0);
    l->Post();
    EXPECT_EQ(l->Fields(10)->AsString(), "");
    EXPECT_TRUE(std::none_of(card->CompensBtns.begin(), card->CompensBtns.end(), [](TSpeedButton *b) { return b->Down(); }));
    EXPECT_FALSE(card->PCompens->Enabled());
}

// Three things are checked: the rows are brought in line with the subunits in use, a new warehouse
// clears the locations that depended on the old one, and the columns are locked on the rows of
// other subunits.
TEST_F(ObiecteArticol, EverySubunitGetsItsDefaultsRowsAndAWarehouseChangeClearsOnlyItsSubunit)
{
    // rows of subunit 1 and of a subunit that is gone, and the location defaults of subunits 2 and 3
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, gestimplicita, locatieimplicita) "
         "VALUES (1, 9600, 1, 0, 0), (2, 9600, 77, 0, 0), (3, 9600, 3, 5, 8)");
    Exec("INSERT INTO nartobjimp (codobiect, codsubunit, locatieimplicita) VALUES (9601, 2, 4), (9601, 3, 6), "
         "(9601, 1, 1)");
    TArticoleDB *m = Deschide(1);
    // Of the stored rows for subunits 1, 77 and 3 just the last remains, and one for subunit 2 is
    // added. The object defaults follow the same rule for both objects, so 9602 gets two rows
    // although it had none.
    card->ToateSubunit();
    // Reads through a cloned cursor with the filter off, so rows of objects other than the current
    // one are seen and the module's own cursor stays where it is. The article's defaults carry no
    // object code, so for them the first half of the pair is 0.
    auto perechi = [](TDataSet *d, bool obiect)
    {
        TMemTable k(nullptr);
        k.CloneCursor(*d, true);
        k.SetFiltered(false);
        std::vector<std::pair<int64_t, int64_t>> r;
        for (k.First(); !k.Eof(); k.Next())
            r.emplace_back(obiect ? k.FieldByName("CODOBIECT")->AsLargeInt() : 0, k.FieldByName("CODSUBUNIT")->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    };
    using P = std::vector<std::pair<int64_t, int64_t>>;
    EXPECT_EQ(perechi(m->NArtImplicite, false), (P{{0, 2}, {0, 3}}));
    EXPECT_EQ(perechi(m->NArtObjImp, true), (P{{9601, 2}, {9601, 3}, {9602, 2}, {9602, 3}}));

    // a new default warehouse in subunit 3: its location and the object defaults of subunit 3 only
    TDataSet *d = m->NArtImplicite;
    ASSERT_TRUE(d->Locate("CODSUBUNIT", Cod(3)));
    d->Edit();
    // The effect comes with the change of the field, before any Post: the location 8 of the row
    // becomes 0 at once. For object 9601 the location 6 of subunit 3 is cleared as well, while the
    // 4 of subunit 2 stays.
    d->FieldByName("GESTIMPLICITA")->SetAsInteger(9);
    EXPECT_EQ(d->FieldByName("LOCATIEIMPLICITA")->AsInteger(), 0);
    TMemTable k(nullptr);
    k.CloneCursor(*m->NArtObjImp, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODOBIECT")->AsLargeInt() == 9601)
        {
            EXPECT_EQ(k.FieldByName("LOCATIEIMPLICITA")->AsInteger(), k.FieldByName("CODSUBUNIT")->AsInteger() == 3 ? 0 : 4)
                << k.FieldByName("CODSUBUNIT")->AsInteger();
        }
    // a session in subunit 2 reads another subunit's row only
    conn->VS.g_Subunitate = 2;
    card->DSArtImplicitRecordChanged();
    EXPECT_TRUE(static_cast<TQlvDBGrid *>(card->gImplicite)->Columns()->Items(1)->ReadOnly());
    ASSERT_TRUE(d->Locate("CODSUBUNIT", Cod(2)));
    card->DSArtImplicitRecordChanged();
    EXPECT_FALSE(static_cast<TQlvDBGrid *>(card->gImplicite)->Columns()->Items(1)->ReadOnly());
}

// In this table a row without a warehouse holds the total of a subunit, and the rows with one hold
// its parts. The test checks the set of totals first, then adds a part and lets the editor
// recompute the totals.
TEST_F(ObiecteArticol, TheStockEditorAddsTheSubunitsRowsAndSumsTheirWarehouses)
{
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, codgest) VALUES "
         "(1, 9601, 77, 1, NULL), (2, 9601, 2, 0, NULL), (3, 9601, 2, 5, 101), (4, 9601, 2, 7, 102), "
         "(5, 9601, 3, 4, NULL)");
    TArticoleDB *m = Deschide(1);
    card->CheckSubunitati();
    TDataSet *t = m->NARTOBJSUBUNIT;
    std::vector<int64_t> sub;
    for (t->First(); !t->Eof(); t->Next())
        sub.push_back(t->FieldByName("SUBUNITATE")->AsLargeInt());
    std::sort(sub.begin(), sub.end());
    // The row of subunit 77 is dropped, and the parts for warehouses 101 and 102 do not show up in
    // the walk, so subunit 2 appears once and not three times.
    EXPECT_EQ(sub, (std::vector<int64_t>{2, 3}));

    TEStocSubunit e(nullptr);
    // The editor is built directly and not by the card's button, so its grid has to be connected
    // to the card's data source here. The subunit on the current row is the one the chosen
    // warehouse is added to.
    e.Grid->SetDataSource(card->DSNArtObjSubunit);
    // the same warehouse twice for one subunit is refused
    ASSERT_TRUE(t->Locate("SUBUNITATE", Cod(2)));
    EXPECT_FALSE(e.OnChooseGest(101));
    EXPECT_EQ(Mesaje("Ai mai introdus stocuri pentru aceasta gestiune !"), 1u);
    EXPECT_FALSE(e.OnChooseGest(0));
    EXPECT_TRUE(e.OnChooseGest(103));
    ASSERT_TRUE(e.ActualizareClick());
    // Subunit 2 held 0 and now gets 5 + 7 = 12; the row just added for 103 contributes nothing.
    // Subunit 3 has no warehouse rows, so its own 4 must be kept and not overwritten with an empty
    // sum.
    for (t->First(); !t->Eof(); t->Next())
        EXPECT_DOUBLE_EQ(t->FieldByName("STOCMIN")->AsFloat(), t->FieldByName("SUBUNITATE")->AsInteger() == 2 ? 12 : 4);
}

// Run in subunit 2, the check drops the stock row of subunit 3, keeps the one with subunit 0 and
// adds the missing one for 2. The second half opens the editor over a browsed article.
TEST_F(ObiecteArticol, ASessionInItsSubunitKeepsOnlyItsOwnStockRowAndABrowsedArticleOnlyShowsThem)
{
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, codgest) VALUES "
         "(1, 9601, 3, 1, NULL), (2, 9601, 0, 2, NULL)");
    TArticoleDB *m = Deschide(2);
    card->CheckSubunitati();
    std::vector<int64_t> sub;
    TDataSet *t = m->NARTOBJSUBUNIT;
    for (t->First(); !t->Eof(); t->Next())
        sub.push_back(t->FieldByName("SUBUNITATE")->AsLargeInt());
    std::sort(sub.begin(), sub.end());
    EXPECT_EQ(sub, (std::vector<int64_t>{0, 2}));
    // browsed: the editor adds nothing and changes nothing
    m->NArtTable->NetCancel();
    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TEStocSubunit &>(f);
            // Records that the callback ran. Without it the expectations inside could be skipped
            // unnoticed if the button opened no form.
            vazut = true;
            EXPECT_TRUE(e.Grid->ReadOnly());
            EXPECT_TRUE(e.GestGrid->ReadOnly());
            EXPECT_FALSE(e.bAdd->Enabled());
            EXPECT_FALSE(e.bActualizare->Enabled());
            e.SetModalResult(mrCancel);
        });
    card->BStocSubunitClick();
    EXPECT_TRUE(vazut);
}

// Covers the supplier rows of an object: the single default offer, the units correlated with the
// article's specific unit, the barcode menu and the refusal to generate codes outside edit.
TEST_F(ObiecteArticol, PartnerRowsKeepOneDefaultOfferTheCorrelatedUnitsAndTheAlternativeCodesMenuIsEmpty)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9691, 'Furnizor A'), (9692, 'Furnizor B') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, implicit) VALUES (9691, 9601, 9691, 1), "
         "(9692, 9601, 9692, 0)");
    TArticoleDB *m = Deschide();
    TDataSet *c = m->NARTCLI;
    ASSERT_TRUE(c->Locate("CODPART", Cod(9692)));
    // The cursor is on the second partner, so its flag goes from 0 to 1 and that of the first has
    // to go from 1 to 0 in the same step, leaving one default for the object.
    card->GNArtCliEditButtonClick("IMPLICIT");
    std::vector<std::pair<int64_t, int>> implicit;
    for (c->First(); !c->Eof(); c->Next())
        implicit.emplace_back(c->FieldByName("CODPART")->AsLargeInt(), c->FieldByName("IMPLICIT")->AsInteger());
    std::sort(implicit.begin(), implicit.end());
    EXPECT_EQ(implicit, (std::vector<std::pair<int64_t, int>>{{9691, 0}, {9692, 1}}));

    // a specific unit correlated with the secondary units: the principal unit's own and the one named like it
    Exec("INSERT INTO num (codum, den_um) VALUES (9601, 'kg') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9620, 9601, 'kg', 0, 1), "
         "(9621, 9600, 'KG', 1, 1) ON CONFLICT DO NOTHING");
    m->NArtTable->FieldByName("UM1")->SetAsLargeInt(9601);
    m->NArtTable->FieldByName("RELATIEUM1")->SetAsInteger(13);
    m->NArtTable->FieldByName("RELATIEUM2")->SetAsInteger(0);
    // The units are matched by name, without regard to case: the specific unit is "kg" and the
    // secondary one "KG". The principal unit's own row comes first in the list, and the box 9611
    // is left out because its name matches nothing.
    const auto corelate = card->UMSecCorelate();
    ASSERT_EQ(corelate.size(), 2u);
    EXPECT_EQ(corelate[0].first, 9600);
    EXPECT_EQ(corelate[1], std::make_pair(int64_t(9621), String("KG")));
    // Starts at a value that is neither a list position nor the usual -1 for no selection, so a
    // picker that was not called at all shows up in the check.
    int preselectat = -2;
    // Stands in for the list dialog. It is handed the entries and the position to start on, and
    // returns the position chosen: it must be given 0, for the row's unit 9600, and its answer 1
    // means 9621.
    card->AlegeUMCorelat = [&](const std::vector<std::pair<int64_t, String>> &, int p)
    {
        preselectat = p;
        return 1;
    };
    ASSERT_TRUE(c->Locate("CODPART", Cod(9691)));
    c->Edit();
    c->FieldByName("UMSEC")->SetAsLargeInt(9600);
    card->SelecteazaUMSecCorelat();
    EXPECT_EQ(preselectat, 0);
    EXPECT_EQ(c->FieldByName("UMSEC")->AsLargeInt(), 9621);
    EXPECT_EQ(c->FieldByName("DENUMCOREL")->AsString(), "KG");
    c->Post();

    // the menu from an alternative-codes grid without "InclusivCodAlt"
    card->Show();
    card->tabArt->SetActivePage(card->pAlteCaract);
    card->tabInfo->SetActivePage(card->PDiverse);
    h.ProcessMessages();
    // The menu decides by the grid that has the focus. A control can take the focus only when it
    // is visible, hence the card is shown and both tab pages are activated first.
    card->GCE->SetFocus();
    h.ProcessMessages();
    card->PopUpCodBarePopup();
    EXPECT_FALSE(card->Generezcodbare1->Visible());
    EXPECT_FALSE(card->generarecifradecontrol1->Visible());
    card->Hide();
    // nothing is generated for a browsed article
    m->NArtTable->NetCancel();
    const String intern = m->NArtObj->FieldByName("CODINTERN")->AsString();
    // Called with the same kind of code as in edit, but over a browsed article; the internal code
    // is read before and after, because the refusal has no other effect that is checked here.
    card->GenereazaCodBare(1, "CodIntern", bctEAN13, false, nullptr);
    EXPECT_EQ(m->NArtObj->FieldByName("CODINTERN")->AsString(), intern);
}

// A logistics operator that records what it was asked to send.
struct KLGDublura : TKLG
{
    using TKLG::TKLG;
    // Static, because the export creates its operator through the factory and the test has no hold
    // on that object; the record has to outlive it. It is also shared by the whole process, so a
    // test must clear it before use.
    static inline std::vector<std::pair<TKLGMediu, int64_t>> trimise;
    // Replaces the step that would write and send the document, so nothing leaves the machine. The
    // environment comes from the object itself, which ties each record to the value the factory
    // was given.
    void CreateXMLFile(TKLGTipExport, int64_t Cod, int TipDoc) override
    {
        EXPECT_EQ(TipDoc, 501);
        trimise.emplace_back(Mediu(), Cod);
    }
};

// Follows the optional items of object 9601 to other objects by two routes: the column title,
// which works in the module's datasets while the article is in edit, and the export, which writes
// to the database once the article is browsed.
TEST_F(ObiecteArticol, OptionalItemsRefuseTheObjectItselfCopyToEveryObjectAndExport)
{
    Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9610, 'Capac', 9600, '0')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES (9611, 9610, 'Capac', 'Capac'), "
         "(9612, 9610, 'Surub', 'Surub')");
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (9611, 9611, 2024, 1), "
         "(9612, 9612, 2024, 1)");
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (1, 9601, 9611, 1, 2), "
         "(2, 9601, 9612, 0, 1)");
    TArticoleDB *m = Deschide();
    {
        TEOptionale e(nullptr);
        // The show handler is called directly, so the buttons take their state without a visible
        // window. In edit, items can be imported but not exported, because the export works from
        // the saved ones.
        e.QlvTitleFormShow();
        EXPECT_TRUE(e.bImport->Enabled());
        EXPECT_FALSE(e.bExport->Enabled());
        TMemTable ales(nullptr);
        ales.FieldDefs().Add("CODOBIECT", ftLargeint);
        ales.FieldDefs().Add("DENUMIRE", ftString, 100);
        ales.CreateDataSet();
        ales.AppendRecord({Cod(9601), Variant("Cutie rosie")});
        // Both ways of choosing, adding an item and replacing the one on the row, must refuse the
        // object being edited, otherwise an article could list itself as its own option.
        EXPECT_FALSE(e.OnSelectArt(&ales));
        EXPECT_EQ(Mesaje("Nu poti selecta obiectul curent !"), 1u);
        EXPECT_FALSE(e.OnSelectArtOpt(&ales));
    }

    // the title button copies the saved items of the current object into every other object, with their count
    card->gCaract1Columns2TitleButtonClick();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    // Object 9602 had no items and now has both, with the owner's code rewritten to 9602.
    // OPTIONALE repeats the number of items on the object and has to follow the copy.
    EXPECT_EQ(m->NArtOpt->RecordCount(), 2);
    EXPECT_EQ(m->NArtObj->FieldByName("OPTIONALE")->AsInteger(), 2);
    for (m->NArtOpt->First(); !m->NArtOpt->Eof(); m->NArtOpt->Next())
        EXPECT_EQ(m->NArtOpt->FieldByName("CODOBIECT")->AsLargeInt(), 9602);

    // export of the saved items to the articles chosen, then "Gata!"
    m->NArtTable->NetCancel();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    TEOptionale x(nullptr);
    x.QlvTitleFormShow();
    EXPECT_TRUE(x.bExport->Enabled());
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TGridFormSelectieFrm &>(f);
            EXPECT_TRUE(s.Adauga(9611, "Capac"));
            // The same article a second time is refused with a message, so the export gets two
            // targets and not three.
            EXPECT_FALSE(s.Adauga(9611, "Capac"));
            EXPECT_TRUE(s.Adauga(9602, "Cutie verde"));
            h.Click(s.btnOk);
        });
    x.ExportClick();
    EXPECT_EQ(Mesaje("Articol duplicat !"), 1u);
    EXPECT_EQ(Mesaje("Gata!"), 1u);
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9602"), 2);
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9611 AND codobiectopt = 9612"), 1);
    // Object 9611 is itself one of the items exported. It receives 9612 but not itself, so it ends
    // with one item where 9602 ends with two.
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9611 AND codobiectopt = 9611"), 0);
    EXPECT_EQ(Numar("SELECT optionale FROM nartobj WHERE codobiect = 9602"), 2);
}

// Object 9602 carries the export mark while the cursor stays on 9601, so a single record for 9602
// shows that the mark decides and not the current row.
TEST_F(ObiecteArticol, TheLogisticsExportGoesToTheTestEnvironmentForEachMarkedObject)
{
    Constanta(96020, "TipMediuVUZ", "1");
    Exec("UPDATE nartobj SET exportvuz = 1 WHERE codobiect = 9602");
    Deschide();
    KLGDublura::trimise.clear();
    // The factory is swapped for the length of the export, so the card builds the recording
    // operator. It is a process-wide function object; setting it back to null keeps the double
    // away from later tests.
    TKLG::Fabrica() = [](TKLGMediu md) { return std::make_unique<KLGDublura>(md); };
    card->DoExportVUZ();
    TKLG::Fabrica() = nullptr;
    ASSERT_EQ(KLGDublura::trimise.size(), 1u);
    EXPECT_EQ(KLGDublura::trimise[0].first, tmTest);
    EXPECT_EQ(KLGDublura::trimise[0].second, 9602);
}

// ---- the searches the handlers open, answered through the search windows ----

class CautariArticol : public ObiecteArticol
{
public:
    void SetUp() override
    {
        // the search windows; the fixture's message hook comes after them
        InstallFrameworkHooks();
        // If the two calls changed places, the framework's hooks would replace the fixture's
        // message hook, and the counts made by Mesaje would find nothing.
        ObiecteArticol::SetUp();
    }
    // Arms the answer to one search window and must precede the action that opens it. The callback
    // gets the window and its view; one that chooses nothing leaves the search without a result,
    // which the tests use for cancelling.
    void LaCautare(std::function<void(TQlvDBSearchBaseForm &, TDataSet *)> Raspuns)
    {
        testsupport::LaCautare(h, std::move(Raspuns));
    }
    // Tells whether the choice was taken and closed the window. False covers both a refused row
    // and a search that accepts the row but stays open for more, so the tests check the rows or
    // the messages as well.
    bool Alege(TQlvDBSearchBaseForm &sf, const char *Camp, int64_t Valoare)
    {
        return testsupport::Alege(h, sf, Camp, Valoare);
    }
    // Walks the view to its end and leaves the cursor there. A callback that also wants the row
    // the search started on must read it before calling this. The result is sorted, so the order
    // of the view does not matter.
    static std::vector<int64_t> Coduri(TDataSet *v, const char *Camp)
    {
        std::vector<int64_t> r;
        for (v->First(); !v->Eof(); v->Next())
            r.push_back(v->FieldByName(Camp)->AsLargeInt());
        std::sort(r.begin(), r.end());
        return r;
    }
};

// Opens the unit search by its two entrances: the add button, where a choice makes a new row, and
// the button in the row, where it changes the existing one. The record count stays at 1
// throughout, which tells the two apart.
TEST_F(CautariArticol, TheUnitSearchOfTheStorageFormsAddsOnceAndPositionsOnTheRowsUnit)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9612, 9600, 'palet', 1, 60) "
         "ON CONFLICT DO NOTHING");
    TArticoleDB *m = Deschide();
    TELivrare e(nullptr);
    e.ArticolFrm = card.get();
    // The search lists the units of the principal unit set here. The editor is built directly, so
    // the test has to set it before the search is opened.
    SetUMPrincipala(9600);
    e.Show();
    h.ProcessMessages();
    std::vector<int64_t> oferite;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            oferite = Coduri(v, "CODUM1");
            EXPECT_TRUE(Alege(sf, "CODUM1", 9611));
        });
    h.Click(e.bAdd);
    EXPECT_EQ(oferite, (std::vector<int64_t>{9600, 9611, 9612}));
    ASSERT_EQ(m->NArtAmb->RecordCount(), 1);
    EXPECT_EQ(m->NArtAmb->Fields(5)->AsLargeInt(), 9611);
    EXPECT_DOUBLE_EQ(m->NArtAmb->Fields(24)->AsFloat(), 6);
    // the same unit again: refused, the search stays open
    LaCautare([&](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_FALSE(Alege(sf, "CODUM1", 9611)); });
    h.Click(e.bAdd);
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta unitate de masura"), 1u);
    EXPECT_EQ(m->NArtAmb->RecordCount(), 1);
    // the row's own button: the search starts on the row's unit and a choice changes the row
    int64_t pe = 0;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            // The view's current record is read before a choice moves it; it has to be the row's
            // unit 9611 and not simply the first in the list.
            pe = v->FieldByName("CODUM1")->AsLargeInt();
            EXPECT_TRUE(Alege(sf, "CODUM1", 9612));
        });
    e.EditButon("DENUMSEC");
    EXPECT_EQ(pe, 9611);
    ASSERT_EQ(m->NArtAmb->RecordCount(), 1);
    EXPECT_EQ(m->NArtAmb->Fields(5)->AsLargeInt(), 9612);
    EXPECT_EQ(m->NArtAmb->Fields(22)->AsString(), "palet");
    e.Hide();
}

// Each object gets a packaging unit of its own, so a search that ignored the current object would
// offer 9612 for 9601 or the other way round.
TEST_F(CautariArticol, ThePackagingPriceSearchOffersOnlyTheCurrentObjectsPackagingUnits)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9612, 9600, 'palet', 1, 60) "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, cant, denumsec, paritate) VALUES "
         "(9601, 9601, 9611, 6, 'bax', 6), (9602, 9602, 9612, 60, 'palet', 60)");
    TArticoleDB *m = Deschide();
    std::vector<int64_t> oferite;
    // Starts at true, the value the test does not want, so a callback that did not run fails the
    // check.
    bool inchis = true;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            oferite = Coduri(v, "CODUM1");
            // each choice adds a row and the search stays for the next; the same unit twice is refused
            inchis = Alege(sf, "CODUM1", 9611) || Alege(sf, "CODUM1", 9611);
        });
    card->bAddArtAmbClick();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9611}));
    EXPECT_FALSE(inchis);
    EXPECT_EQ(m->PRETMAMB->RecordCount(), 1);
    EXPECT_EQ(Mesaje("Ai mai selectat acest mod de ambalare"), 1u);
    EXPECT_EQ(m->PRETMAMB->FieldByName("DENUMSEC")->AsString(), "bax");

    // the other object: its own packaging unit only
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    LaCautare([&](TQlvDBSearchBaseForm &, TDataSet *v) { oferite = Coduri(v, "CODUM1"); });
    card->bAddArtAmbClick();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9612}));
}

// Goes through the lookups of a supplier row in turn: brand, partner class and preferred unit. The
// classes form a small tree in which 9671 is the parent of 9672, and 9673 has no children.
TEST_F(CautariArticol, ThePartnerRowsSearchesBrandsClassesAndUnits)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9612, 9600, 'palet', 1, 60) "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, cant, denumsec, paritate) VALUES "
         "(9601, 9601, 9611, 6, 'bax', 6)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9691, 'Furnizor A') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, implicit) VALUES (9691, 9601, 9691, 1)");
    Exec("INSERT INTO ngameart (codgama, denumire) VALUES (9681, 'Marca A'), (9682, 'Marca B')");
    Exec("INSERT INTO nclasep (codclasep, den_clasep, simbol, codparinte) VALUES (9671, 'Mari', 'M', 0), "
         "(9672, 'Mari unu', 'M.1', 9671), (9673, 'Altele', 'A', 0)");
    TArticoleDB *m = Deschide();
    TDataSet *c = m->NARTCLI;
    ASSERT_FALSE(c->IsEmpty());

    // the brand: the name comes with the code
    LaCautare([&](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_TRUE(Alege(sf, "CODGAMA", 9682)); });
    card->GNArtCliEditButtonClick("DENGAMA");
    EXPECT_EQ(c->FieldByName("CODGAMA")->AsLargeInt(), 9682);
    EXPECT_EQ(c->FieldByName("DENGAMA")->AsString(), "Marca B");

    // the partner class: one with subclasses is refused and the search stays; a leaf is taken
    bool inchis = true;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            // The parent is refused while the window remains open, so the same callback can go on
            // and choose the leaf 9673, which closes it.
            EXPECT_FALSE(Alege(sf, "CODCLASEP", 9671));
            inchis = Alege(sf, "CODCLASEP", 9673);
        });
    card->GNArtCliEditButtonClick("SIMBOLCLASAP");
    EXPECT_TRUE(inchis);
    EXPECT_EQ(Mesaje("Nu poti selecta o clasa care are subclase !"), 1u);
    EXPECT_EQ(c->FieldByName("CODCLASEP")->AsLargeInt(), 9673);
    EXPECT_EQ(c->FieldByName("SIMBOLCLASAP")->AsString(), "A");
    // the same class again for the object: refused
    LaCautare([&](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_FALSE(Alege(sf, "CODCLASEP", 9673)); });
    card->GNArtCliEditButtonClick("SIMBOLCLASAP");
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta clasa !"), 1u);

    // the preferred unit: the principal unit's own units and the object's packaging units, not the others
    TQlvDBColumn *um = nullptr;
    // The column is found by its field name, with upper case on both sides, so the test does not
    // depend on the order of the grid's columns or on the spelling used in the form.
    for (int i = 0; i < card->GNArtCli->Columns()->Count(); ++i)
        if (card->GNArtCli->Columns()->Items(i)->FieldName().toUpper() == "UMSEC")
            um = card->GNArtCli->Columns()->Items(i);
    ASSERT_NE(um, nullptr);
    std::vector<int64_t> oferite;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            oferite = Coduri(v, "CODUM1");
            EXPECT_TRUE(Alege(sf, "CODUM1", 9611));
        });
    um->Edit();
    // The pallet 9612 belongs to the same principal unit but has no packaging row for this object
    // and is a secondary unit, so it is left out. The box is offered because of the packaging row
    // inserted above.
    EXPECT_EQ(oferite, (std::vector<int64_t>{9600, 9611}));
    // left out of the list, not out of the units
    EXPECT_EQ(Numar("SELECT count(*) FROM num1 WHERE codum1 = 9612"), 1);
    EXPECT_EQ(c->FieldByName("UMSEC")->AsLargeInt(), 9611);
    if (c->State() == dsEdit)
        c->Post();
}

// Uses the real list dialog with keys, where the earlier test put a function in its place. The
// stored row already has unit 9600, so the list must open on position 0 and one step down reaches
// 9621.
TEST_F(CautariArticol, TheCorrelatedUnitsArePickedFromAListStartingOnTheRowsUnit)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (9601, 'kg') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara, raport) VALUES (9620, 9601, 'kg', 0, 1), "
         "(9621, 9600, 'KG', 1, 1) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9691, 'Furnizor A') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, implicit, umsec) VALUES (9691, 9601, 9691, 1, 9600)");
    TArticoleDB *m = Deschide();
    m->NArtTable->FieldByName("UM1")->SetAsLargeInt(9601);
    m->NArtTable->FieldByName("RELATIEUM1")->SetAsInteger(13);
    m->NArtTable->FieldByName("RELATIEUM2")->SetAsInteger(0);
    std::vector<String> intrari;
    int rand = -1, vizibile = 0;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &l = dynamic_cast<TQlvListDialogFrm &>(f);
            h.ProcessMessages();
            for (int i = 0; i < l.Dlg->Count(); ++i)
                intrari.push_back(l.Dlg->GetItem(i)->Display);
            rand = l.Grid->Row();
            vizibile = l.Dlg->VisibleItems();
            h.Key(l.Grid, VK_DOWN);
            h.Key(l.Grid, VK_RETURN);
        });
    card->GNArtCliEditButtonClick("DENUMCOREL");
    EXPECT_EQ(intrari, (std::vector<String>{"buc", "KG"}));
    EXPECT_EQ(rand, 0);
    // The list has two entries and still reports 4 visible ones, so this is the height of the
    // window and not the number of units.
    EXPECT_EQ(vizibile, 4);
    TDataSet *c = m->NARTCLI;
    EXPECT_EQ(c->FieldByName("UMSEC")->AsLargeInt(), 9621);
    EXPECT_EQ(c->FieldByName("DENUMCOREL")->AsString(), "KG");
    // cancelled: nothing changes
    h.ExpectModal([&](TCustomForm &f) { h.Key(dynamic_cast<TQlvListDialogFrm &>(f).Grid, VK_ESCAPE); });
    card->GNArtCliEditButtonClick("DENUMCOREL");
    EXPECT_EQ(c->FieldByName("UMSEC")->AsLargeInt(), 9621);
    c->Post();
}

// The stock editor's search depends on the subunit of the selected row: warehouses 9801 and 9802
// for subunit 2, 9803 for subunit 3. The session is opened on 1, so a filter by the session's own
// subunit would give another list.
TEST_F(CautariArticol, TheManagementUnitSearchListsTheUnitsOfTheSelectedSubunit)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9801, 'Magazin doi', 2), (9802, 'Depozit doi', 2), "
         "(9803, 'Magazin trei', 3)");
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, codgest) VALUES "
         "(1, 9601, 2, 0, NULL), (2, 9601, 3, 0, NULL), (3, 9601, 3, 4, 9803)");
    TArticoleDB *m = Deschide(1);
    TDataSet *t = m->NARTOBJSUBUNIT;
    TEStocSubunit e(nullptr);
    e.Grid->SetDataSource(card->DSNArtObjSubunit);
    ASSERT_TRUE(t->Locate("SUBUNITATE", Cod(2)));
    // the view is filtered on the server: the user's filter lets this test's units through
    auto toate = [](TQlvDBSearchBaseForm &sf) { sf.View()->SetSQLFilterText("CODGEST > 9800"); };
    std::vector<int64_t> oferite;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            toate(sf);
            oferite = Coduri(v, "CODGEST");
            EXPECT_TRUE(Alege(sf, "CODGEST", 9802));
        });
    e.bAddClick();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9801, 9802}));
    // The clone shows the warehouse rows of the selected subunit. The row for 9803 exists from the
    // start but belongs to subunit 3, hence one record after the first addition.
    TMemTable *gest = m->NARTOBJSUBUNIT->Clone();
    ASSERT_EQ(gest->RecordCount(), 1);
    EXPECT_EQ(gest->FieldByName("CODGEST")->AsLargeInt(), 9802);
    EXPECT_EQ(gest->FieldByName("SUBUNITATE")->AsLargeInt(), 2);
    EXPECT_EQ(gest->FieldByName("CODOBIECT")->AsLargeInt(), 9601);
    EXPECT_EQ(e.GestGrid->Columns()->Items(0)->GetLookupText(9802), "Depozit doi");
    // the same unit for this subunit again: refused, the search stays open
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            toate(sf);
            EXPECT_FALSE(Alege(sf, "CODGEST", 9802));
        });
    e.bAddClick();
    EXPECT_EQ(Mesaje("Ai mai introdus stocuri pentru aceasta gestiune !"), 1u);
    EXPECT_EQ(m->NARTOBJSUBUNIT->Clone()->RecordCount(), 1);
    // another subunit: its own units
    ASSERT_TRUE(t->Locate("SUBUNITATE", Cod(3)));
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            toate(sf);
            oferite = Coduri(v, "CODGEST");
        });
    e.bAddClick();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9803}));
}

// Four locations are inserted and two may be offered: 9812 is in another warehouse and 9813 is
// inactive. The same list must appear for the article's default and for the object's default.
TEST_F(CautariArticol, TheDefaultLocationSearchListsTheLocationsOfTheRowsWarehouse)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9801, 'Magazin doi', 2), (9802, 'Depozit doi', 2)");
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest, tiplocatie, nrcelule) VALUES (9810, 'Raft 1', 9801, 0, 0), "
         "(9811, 'Raft 2', 9801, 0, 0), (9812, 'Alt raft', 9802, 0, 0), (9813, 'Raft vechi', 9801, 0, 0)");
    Exec("UPDATE nlocatii SET inactiv = 1 WHERE codlocatie = 9813");
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, gestimplicita, locatieimplicita) "
         "VALUES (1, 9600, 2, 9801, 9810)");
    Exec("INSERT INTO nartobjimp (codobiect, codsubunit, locatieimplicita) VALUES (9601, 2, 0)");
    TArticoleDB *m = Deschide();
    // Returns a typed null when nothing is found, since both returns of the lambda must deduce the
    // same type. The test on the grid covers the case where the cast of the control fails.
    auto coloana = [](TQlvDBGrid *g)
    {
        for (int i = 0; g && i < g->Columns()->Count(); ++i)
            if (g->Columns()->Items(i)->FieldName().compare("LocatieImplicita", Qt::CaseInsensitive) == 0)
                return g->Columns()->Items(i);
        return static_cast<TQlvDBColumn *>(nullptr);
    };
    TQlvDBColumn *art = coloana(dynamic_cast<TQlvDBGrid *>(card->gImplicite)), *obj = coloana(card->gObjImp);
    ASSERT_TRUE(art && obj);
    ASSERT_TRUE(m->NArtImplicite->Locate("CODSUBUNIT", Cod(2)));
    std::vector<int64_t> oferite;
    int64_t pe = 0;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            // Read before Coduri, which leaves the cursor at the end of the view. The search must
            // start on 9810, the location the row already has.
            pe = v->FieldByName("CODLOCATIE")->AsLargeInt();
            oferite = Coduri(v, "CODLOCATIE");
            EXPECT_TRUE(Alege(sf, "CODLOCATIE", 9811));
        });
    art->Edit();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9810, 9811}));
    EXPECT_EQ(pe, 9810);
    EXPECT_EQ(m->NArtImplicite->FieldByName("LOCATIEIMPLICITA")->AsLargeInt(), 9811);
    m->NArtImplicite->Post();
    // the object's default takes its locations from the same row's warehouse
    ASSERT_TRUE(m->NArtObjImp->Locate("CODSUBUNIT", Cod(2)));
    // The object's row names a subunit but no warehouse. The warehouse is that of the article's
    // default for the same subunit, here 9801, so the offered locations are the same two.
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            oferite = Coduri(v, "CODLOCATIE");
            EXPECT_TRUE(Alege(sf, "CODLOCATIE", 9810));
        });
    obj->Edit();
    EXPECT_EQ(oferite, (std::vector<int64_t>{9810, 9811}));
    EXPECT_EQ(m->NArtObjImp->FieldByName("LOCATIEIMPLICITA")->AsLargeInt(), 9810);
    m->NArtObjImp->Post();
}

// Adds article 9610 with objects 9611 and 9612, which serve as optional items and as targets of
// the export. The monthly rows go in along with them, after the base setup has made the connection
// available.
class CautariOptionale : public CautariArticol
{
public:
    void SetUp() override
    {
        CautariArticol::SetUp();
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9610, 'Capac', 9600, '0')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9610, 9610, 1, 2024, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES (9611, 9610, 'Capac', 'Capac'), "
             "(9612, 9610, 'Surub', 'Surub')");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (9611, 9611, 2024, 1), "
             "(9612, 9612, 2024, 1)");
    }
    // What the user types into a search filtered on the server: this test's objects.
    static void Obiectele(TQlvDBSearchBaseForm &sf)
    {
        // The filter goes to the server as typed text, so the four objects are found whatever else
        // the database holds. The callbacks apply it before they choose.
        sf.View()->SetSQLFilterText("CODOBIECT IN (9601, 9602, 9611, 9612)");
    }
};

// Builds up the list of object 9601 through three searches: one that adds, one that replaces and
// one that imports from another object. The record count goes 1, 1, 2 and stays at 2 after a
// cancelled import.
TEST_F(CautariOptionale, TheOptionalItemsSearchesAddChangeAndImportItems)
{
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (1, 9602, 9612, 1, 3)");
    TArticoleDB *m = Deschide();
    TDataSet *o = m->NArtOpt;
    TEOptionale e(nullptr);
    e.LGrid->SetDataSource(e.DSOpt);
    e.QlvTitleFormShow();
    // "+": several articles in one search; the article itself is refused
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            Obiectele(sf);
            Alege(sf, "CODOBIECT", 9611);
            // Choosing the edited object adds no row, and the item accepted just before it must
            // remain, so one record is left when the search ends.
            Alege(sf, "CODOBIECT", 9601);
        });
    e.bAddArtClick();
    EXPECT_EQ(Mesaje("Nu poti selecta obiectul curent !"), 1u);
    ASSERT_EQ(o->RecordCount(), 1);
    EXPECT_EQ(o->FieldByName("CODOBIECTOPT")->AsLargeInt(), 9611);
    EXPECT_EQ(o->FieldByName("DENOBIECTOPT")->AsString(), "Capac");

    // the row's own button: the search starts on the row's article and the choice replaces it
    int64_t pe = 0;
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            Obiectele(sf);
            // The item the search starts from is read from the editor and not from the view, whose
            // contents have just been changed by the filter.
            pe = e.CurrentOpt;
            EXPECT_TRUE(Alege(sf, "CODOBIECT", 9612));
            (void)v;
        });
    e.LGridEditButtonClick("DENOBIECTOPT");
    EXPECT_EQ(pe, 9611);
    ASSERT_EQ(o->RecordCount(), 1);
    EXPECT_EQ(o->FieldByName("CODOBIECTOPT")->AsLargeInt(), 9612);
    EXPECT_EQ(o->FieldByName("DENOBIECTOPT")->AsString(), "Surub");

    // "Import" without a source asks for the article whose items to copy; they are added to the list
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            Obiectele(sf);
            EXPECT_TRUE(Alege(sf, "CODOBIECT", 9602));
        });
    e.OptionaleClick();
    EXPECT_EQ(e.CodOptionale, 0);
    // The item imported from 9602 is again 9612, which the list already holds. It is added as a
    // second row and not merged: the quantities end as 1 for the row chosen by hand and 3 for the
    // imported one.
    ASSERT_EQ(o->RecordCount(), 2);
    std::vector<double> cant;
    for (o->First(); !o->Eof(); o->Next())
        cant.push_back(o->FieldByName("CANT")->AsFloat());
    std::sort(cant.begin(), cant.end());
    EXPECT_EQ(cant, (std::vector<double>{1, 3}));
    // cancelled: nothing added
    LaCautare([&](TQlvDBSearchBaseForm &, TDataSet *) {});
    e.OptionaleClick();
    EXPECT_EQ(o->RecordCount(), 2);
}

// A value is looked up on one row and then copied down by the column's title. Two rows are stored,
// so the copy has a row to change besides the one edited.
TEST_F(CautariOptionale, TheLocationTypeIsLookedUpAndTheTitlesCopyDownOnlyInEdit)
{
    Exec("INSERT INTO ntipsedii (codtipsediu, denumire) VALUES (9661, 'Magazin'), (9662, 'Depozit')");
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (1, 9601, 9611, 0, 1), "
         "(2, 9601, 9612, 0, 1)");
    TArticoleDB *m = Deschide();
    TDataSet *o = m->NArtOpt;
    TEOptionale e(nullptr);
    e.LGrid->SetDataSource(e.DSOpt);
    e.QlvTitleFormShow();
    auto coloana = [&](const char *n)
    {
        for (int i = 0; i < e.LGrid->Columns()->Count(); ++i)
            if (e.LGrid->Columns()->Items(i)->FieldName() == n)
                return e.LGrid->Columns()->Items(i);
        return static_cast<TQlvDBColumn *>(nullptr);
    };
    TQlvDBColumn *tip = coloana("CODTIPLOCATIE"), *lei = coloana("FORCELEI");
    ASSERT_TRUE(tip && lei);
    auto activ = [](TQlvDBColumn *c) { return static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps().Active(); };
    EXPECT_TRUE(activ(tip) && activ(lei));
    ASSERT_TRUE(o->Locate("CODOBIECTOPT", Cod(9611)));
    LaCautare([&](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_TRUE(Alege(sf, "CODTIPSEDIU", 9662)); });
    tip->Edit();
    EXPECT_EQ(o->FieldByName("CODTIPLOCATIE")->AsLargeInt(), 9662);
    EXPECT_EQ(tip->GetLookupText(9662), "Depozit");
    // the title copies the row's type to every row, after the question
    {
        const bool desktop = Quelvar_DeskTopApp, nesupravegheat = MsgDlgUnattended;
        // The question has to open as a real form for the callback to press its yes button. As
        // before, both globals get their old values back right after the call.
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnDa); });
        tip->AutoCompleteColls(nullptr);
        Quelvar_DeskTopApp = desktop;
        MsgDlgUnattended = nesupravegheat;
    }
    for (o->First(); !o->Eof(); o->Next())
        EXPECT_EQ(o->FieldByName("CODTIPLOCATIE")->AsLargeInt(), 9662) << o->FieldByName("CODOBIECTOPT")->AsLargeInt();
    // browsed: read-only, the titles do nothing
    m->NArtTable->NetCancel();
    // The show handler is called again so that the editor takes over the browsed state: the grid
    // becomes read-only and the title buttons lose their action.
    e.QlvTitleFormShow();
    EXPECT_TRUE(e.LGrid->ReadOnly());
    EXPECT_FALSE(activ(tip) || activ(lei));
}

// Drives the selector of the export as a user would: an empty confirmation, a search with a
// duplicate, a removal, a refused question and the final OK. The database is then asked what was
// written for each target.
TEST_F(CautariOptionale, TheExportCollectsArticlesThroughTheSelectorAndHandsThemToTheServer)
{
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (1, 9601, 9612, 1, 2)");
    TArticoleDB *m = Deschide();
    m->NArtTable->NetCancel();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    TEOptionale e(nullptr);
    e.LGrid->SetDataSource(e.DSOpt);
    e.QlvTitleFormShow();
    ASSERT_TRUE(e.bExport->Enabled());
    std::vector<bool> deschis;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TGridFormSelectieFrm &>(f);
            h.ProcessMessages();
            EXPECT_EQ(s.grdSelectie->Columns()->Items(0)->Title()->Caption(), "Articol");
            // OK on an empty list keeps the form (the modal loop asks CloseQuery once the answer returns)
            auto ok = [&]
            {
                h.Click(s.btnOk);
                deschis.push_back(!s.CloseQuery());
                s.SetModalResult(mrNone);
            };
            ok();
            LaCautare(
                [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                {
                    Obiectele(sf);
                    // Four choices with 9611 twice leave three rows and one message about the
                    // duplicate.
                    for (int64_t c : {9611, 9611, 9602, 9612})
                        Alege(sf, "CODOBIECT", c);
                });
            h.Click(s.btnAdd);
            EXPECT_EQ(s.Temp->RecordCount(), 3);
            // the last one taken out again
            ASSERT_TRUE(s.Temp->Locate("CodObiect", Cod(9612)));
            h.Click(s.btnDel);
            // a "No" to the question keeps the form
            auto da = qlvdata::Hooks().ShowMessage;
            // The fixture's message hook is replaced by one that answers No, so the form must
            // refuse to close even with a filled list. The saved hook is put back before the last
            // OK, which needs its usual answer.
            qlvdata::Hooks().ShowMessage = [](const String &, const String &, qlvdata::TMsgDlgKind) { return mrNo; };
            ok();
            qlvdata::Hooks().ShowMessage = da;
            h.Click(s.btnOk);
        });
    e.ExportClick();
    EXPECT_EQ(deschis, (std::vector<bool>{true, true}));
    EXPECT_EQ(Mesaje("Articol duplicat !"), 1u);
    EXPECT_EQ(Mesaje("Gata!"), 1u);
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9611 AND codobiectopt = 9612"), 1);
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9602 AND codobiectopt = 9612"), 1);
    // Object 9612 was taken out of the list before the export, so it must receive nothing, while
    // 9611 and 9602 each get the one saved item.
    EXPECT_EQ(Numar("SELECT count(*) FROM nartopt WHERE codobiect = 9612"), 0);
}

// Reaches the editor by the button in the card's grid, so the card has to do what other tests do
// by hand: set the principal unit, fill in the caption and refresh the number of items.
TEST_F(CautariOptionale, TheOptionalItemsButtonOfTheOverviewCountsTheItemsOfAnEditedArticle)
{
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant) VALUES (1, 9601, 9612, 1, 2)");
    TArticoleDB *m = Deschide();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    // The server variable is cleared to 0 first; the 9600 found at the end can then come from the
    // button's handler and not from an earlier step.
    Exec("SELECT qlv_set_global('UMPRINCIPALA', '0')");
    String titlu;
    bool global = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TEOptionale &>(f);
            // While the form is open the global pointer must refer to this very instance, and
            // after the handler returns it must be null, so that no code reaches a destroyed form
            // through it.
            global = EOptionale == &e;
            titlu = e.LArticol->Caption();
            EXPECT_TRUE(e.bAddArt->Enabled());
            LaCautare(
                [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                {
                    Obiectele(sf);
                    Alege(sf, "CODOBIECT", 9611);
                });
            e.bAddArtClick();
            e.SetModalResult(mrOk);
        });
    card->gCaract1EditButtonClick("OPTIONALE");
    EXPECT_TRUE(global);
    EXPECT_EQ(EOptionale, nullptr);
    EXPECT_EQ(titlu, "Cutie rosie");
    EXPECT_EQ(Scalar(conn, "SELECT qlv_get_global('UMPRINCIPALA')").toInt(), 9600);
    EXPECT_EQ(m->NArtOpt->RecordCount(), 2);
    // One stored item plus the one added in the dialog make 2, and the count on the object has to
    // be brought up to date when the editor closes.
    EXPECT_EQ(m->NArtObj->FieldByName("OPTIONALE")->AsInteger(), 2);
}
} // namespace

