// The article card's templates, object names, excise codes and small editors over the articles fixture, on the
// sandbox, offscreen: a template taken into a new article (codes, equivalences), the equivalence group that
// replaces the former one, translations, retail posts and their promotion percentages, dimension values by level,
// parcel templates between objects and the recipe price.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CColetObj.h"
#include "nomenclatures/CDimens.h"
#include "nomenclatures/CDiscPromoRetail.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The cast hands Variant one fixed integer type, long long, whatever type int64_t stands for on
// the platform.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Shared ground for the card tests: one card over one module, a harness that answers dialogs, and
// the log of messages the card emits. A test normally writes its rows with Exec, calls Deschide,
// then drives the card's handlers directly and reads the result back through Toate. Dialog answers
// must be queued before the call that opens the dialog.
class SatelitiArticol : public ArticoleFixture
{
public:
    void SetUp() override
    {
        ArticoleFixture::SetUp();
        MsgDlgUnattended = false;
        // The listener holds this, so it must be removed in TearDown before the fixture object
        // goes away.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        // Templates are saved below this folder. One left from an earlier run would change how
        // many there are to choose from, and the restore without a chooser counts on finding a
        // single one.
        RemoveFolderTree(ProgramFolder() + "BackUps");
    }
    void TearDown() override
    {
        // A test may end with the article still in edit or append, so the pending change is
        // dropped while the card still exists. The null check covers a test that has released the
        // module itself.
        if (ArticoleDB && ArticoleDB->NArtTable->NetState() != dsNetBrowse)
            ArticoleDB->NArtTable->NetCancel();
        // The card works on the module's datasets, so it goes before the base class tears down
        // what lies under it.
        card.reset();
        MsgHolderLineListener = nullptr;
        ArticoleFixture::TearDown();
    }
    // Builds the card over the module, puts the article in edit unless told otherwise, and stops
    // on object 9601, which the fixture must hold. Later steps rely on that current row: the
    // equivalence, translation and parcel tests all act on 9601 until they move elsewhere.
    TArticoleDB *Deschide(bool Editare = true)
    {
        TArticoleDB *m = Modul();
        card = std::make_unique<TFrmArticol>(nullptr);
        if (Editare)
            m->NArtTable->NetEdit();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
        return m;
    }
    // Every row of a cached detail, whatever object its filter keeps.
    static std::unique_ptr<TMemTable> Toate(TDataSet *d)
    {
        // The filter is lifted on a clone with its own cursor, so counting or walking the rows
        // moves neither the current record nor the filter that the card is working with.
        auto k = std::make_unique<TMemTable>(nullptr);
        k->CloneCursor(*d, true);
        k->SetFiltered(false);
        return k;
    }
    // The next input dialog: the text typed (none: cancelled).
    void ExpectInput(const String &Text, bool Ok = true)
    {
        // Text and Ok are captured by value since the handler runs later, when the dialog opens,
        // after this function has returned.
        h.ExpectModal([this, Text, Ok](TCustomForm &f) {
            if (!Ok)
            {
                h.Click(h.Find<TButton>(&f, "BtnRenunt"));
                return;
            }
            // An empty text with Ok set leaves the value proposed by the dialog as it is and
            // confirms it.
            if (!Text.isEmpty())
                h.SetText(h.Find<TEdit>(&f, "MsgEdit"), Text);
            h.Click(h.Find<TButton>(&f, "BtnOK"));
        });
    }
    // The next list chooser: the row that reads Text is chosen.
    void ExpectAlege(const String &Text)
    {
        h.ExpectModal([this, Text](TCustomForm &m) {
            auto *f = dynamic_cast<TQlvListDialogFrm *>(&m);
            ASSERT_NE(f, nullptr);
            // Pending messages are handled first, so the grid is read only after the dialog has
            // finished what it queued while opening.
            h.ProcessMessages();
            for (int r = 0; r < f->Grid->RowCount(); ++r)
                for (int c = 0; c < f->Grid->ColCount(); ++c)
                    if (f->Grid->Cells(c, r) == Text)
                    {
                        // The row is made current before the double click is simulated, since the
                        // handler gets no sender and no position to tell it which row was meant.
                        f->Grid->SetRow(r);
                        f->GridDblClick(nullptr);
                        return;
                    }
            ADD_FAILURE() << "no row " << Text.toStdString();
            // Without this the dialog would stay open after a miss; cancelling lets the test go on
            // and report the failure.
            f->SetModalResult(mrCancel);
        });
    }
    // A firm constant written or changed; the constants are read again by the next module or here.
    void SeteazaConstanta(int Cod, const String &Simbol, const String &Valoare)
    {
        // The first call for a code creates the constant through the fixture, later ones only
        // change its value. In the template test the pass with "0" inserts and the pass with "1"
        // updates.
        if (Scalar(conn, "SELECT count(*) FROM const1 WHERE codconst1 = " + IntToStr(Cod)).toInt() == 0)
            Constanta(Cod, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna = " + IntToStr(Cod));
    }
    // Counts the messages containing the text since the log was last emptied. A test that repeats
    // a scenario must clear mesaje between passes, or else expect the accumulated number.
    size_t Mesaje(const String &text)
    {
        return size_t(std::count_if(mesaje.begin(), mesaje.end(), [&](const String &m) { return m.contains(text); }));
    }

    // Null until Deschide is called; a second call replaces the card.
    std::unique_ptr<TFrmArticol> card;
    Harness h;
};

// ---- templates ----

TEST_F(SatelitiArticol, ATemplateGivesANewArticleItsObjectsWithoutCodesOrEquivalences)
{
    // The source object gets codes, an equivalence and a packaging row, so that an empty code or a
    // missing equivalence after the restore shows that it was left out and not that it was never
    // there.
    Exec("UPDATE nartobj SET codextern = 'EX1', codintern = 'IN1' WHERE codobiect = 9601");
    Exec("INSERT INTO grechiv (codgrechiv, denumire, cod, ind) VALUES (9650, 'Cutii', 'C', 3)");
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic, ind) VALUES (9650, 9601, 1, 1, 3)");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, codextern, codintern, cant) VALUES (9601, 9601, 9600, 'AMB1', 'AMB2', 10)");
    // The same template is taken under both values of the constant: with "0" the four codes must
    // come out empty, with "1" they must be EX1, IN1, AMB1 and AMB2.
    for (const char *coduri : {"0", "1"})
    {
        SCOPED_TRACE(coduri);
        // Set before the module is opened, because a module that is already open would keep the
        // value it has read.
        SeteazaConstanta(96002, "SablArtCoduri", coduri);
        TArticoleDB *m = Deschide(false);
        // saved from the browsed article under the proposed name
        ExpectAlege("ARTICOLE");
        card->SalvareDateClick();
        EXPECT_EQ(Mesaje("Salvare OK."), 1u);
        m->NArtTable->NetAppend();
        // one template: taken without a chooser
        card->RestaurareClick();
        EXPECT_EQ(Mesaje("Restaurare OK."), 1u);
        EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Cutie");
        // The stored article has a positive key; zero or less shows that the new article did not
        // take over the key from the template.
        EXPECT_LE(m->NArtTable->Fields(0)->AsLargeInt(), 0);
        auto o = Toate(m->NArtObj);
        // Toate lifts the filter, so two rows here also means that the objects of the browsed
        // article are not mixed in with the new ones.
        ASSERT_EQ(o->RecordCount(), 2);
        for (o->First(); !o->Eof(); o->Next())
        {
            EXPECT_LT(o->FieldByName("CodObiect")->AsLargeInt(), 0) << "a new object";
            EXPECT_FALSE(o->FieldByName("DataAdaugare")->IsNull());
        }
        ASSERT_TRUE(o->Locate("Denumire", Variant(String("Cutie rosie"))));
        EXPECT_EQ(o->FieldByName("CodExtern")->AsString(), coduri[0] == '1' ? "EX1" : "");
        EXPECT_EQ(o->FieldByName("CodIntern")->AsString(), coduri[0] == '1' ? "IN1" : "");
        auto amb = Toate(m->NArtAmb);
        ASSERT_EQ(amb->RecordCount(), 1);
        EXPECT_EQ(amb->FieldByName("CodExtern")->AsString(), coduri[0] == '1' ? "AMB1" : "");
        EXPECT_EQ(amb->FieldByName("CodIntern")->AsString(), coduri[0] == '1' ? "AMB2" : "");
        EXPECT_EQ(Toate(m->NECHIV)->RecordCount(), 0) << "equivalences never come from a template";
        m->NArtTable->NetCancel();
        card.reset();
        // One release need not be enough, so it is repeated until the global pointer is null. Only
        // then does the next pass build a new module that reads the changed constant.
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        // The next pass saves its own template and must again find exactly one, with the message
        // counts starting from zero.
        RemoveFolderTree(ProgramFolder() + "BackUps");
        mesaje.clear();
    }
}

TEST_F(SatelitiArticol, ImportIntoASavedArticleIsRefused)
{
    // Here the article already exists and is merely being edited. The restore must refuse it and
    // leave its two objects as they were.
    TArticoleDB *m = Deschide(true);
    card->RestaurareClick();
    EXPECT_EQ(Mesaje("Importul functioneaza doar la adaugarea articolelor noi."), 1u);
    EXPECT_EQ(Toate(m->NArtObj)->RecordCount(), 2);
    // and the menu offers saving only while the card is not editing
    card->PopupQuelvarPopup();
    EXPECT_TRUE(card->Restaurare->Enabled());
    EXPECT_FALSE(card->SalvareDate->Enabled());
}

// ---- object names and object fields ----

TEST_F(SatelitiArticol, SwappedAttributeOrdersRenameEveryObject)
{
    // Object 9601 is Rosu and XL, object 9602 is Verde and M, with the colour first and the size
    // second at the start.
    Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9691, 'Culoare'), (9692, 'Marime')");
    Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare) VALUES (96911, 9691, 'Rosu'), (96912, 9691, 'Verde'), "
         "(96924, 9692, 'XL'), (96922, 9692, 'M')");
    Exec("INSERT INTO nartatr (codnartatr, codarticol, codatribut, activ, indexlocal) VALUES "
         "(9691, 9600, 9691, 1, 1), (9692, 9600, 9692, 1, 2)");
    Exec("UPDATE nartobj SET areatribute = 1");
    Exec("INSERT INTO natrobj (codnatrobj, codobiect, codartatr, codvalatr, indexlocal) VALUES "
         "(9601, 9601, 9691, 96911, 1), (9602, 9601, 9692, 96924, 2), "
         "(9603, 9602, 9691, 96912, 1), (9604, 9602, 9692, 96922, 2)");
    TArticoleDB *m = Deschide(true);
    TDataSet *a = m->NArtAtr;
    // Only the order of the article's attributes changes: 9691 goes from 1 to 2 and 9692 from 2 to
    // 1. Between the two posts both stand at 2, so the names are checked only after the title
    // button has been pressed.
    for (auto [cod, ordine] : {std::pair{9691, 2}, std::pair{9692, 1}})
    {
        ASSERT_TRUE(a->Locate("CodNArtAtr", Cod(cod)));
        a->Edit();
        a->FieldByName("IndexLocal")->SetAsInteger(ordine);
        a->Post();
    }
    card->grdAtrObjColumns0TitleButtonClick();
    // Both objects are read, not just the current one, since the rename must reach every object of
    // the article.
    auto o = Toate(m->NArtObj);
    std::map<int64_t, String> nume;
    for (o->First(); !o->Eof(); o->Next())
    {
        nume[o->FieldByName("CodObiect")->AsLargeInt()] = o->FieldByName("Denumire")->AsString();
        EXPECT_EQ(o->FieldByName("DenObiect")->AsString(), o->FieldByName("Denumire")->AsString());
    }
    // The size now comes first: XL then Rosu, where the former order would have given "Rosu XL".
    EXPECT_EQ(nume[9601], "XL Rosu");
    EXPECT_EQ(nume[9602], "M Verde");
}

TEST_F(SatelitiArticol, ObjectFieldsDriveFormatsAndDependentCodes)
{
    TArticoleDB *m = Deschide(true);
    TDataSet *o = m->NArtObj;
    o->Edit();
    o->FieldByName("Rotunjire")->SetAsInteger(3);
    o->Post();
    // The rounding is edited on the object, but its effect shows in the display format of the
    // monthly price, a field of another dataset.
    EXPECT_EQ(m->NArtObj1->FieldByName("PRETMAXIMAL")->DisplayFormat(), "##0.####");
    o->Edit();
    o->FieldByName("Rotunjire")->SetAsInteger(9);
    o->Post();
    // A rounding of 9 gets no format of its own, and the one set for 3 must not linger.
    EXPECT_EQ(m->NArtObj1->FieldByName("PRETMAXIMAL")->DisplayFormat(), "");
    // the excise flag off empties its two codes
    o->Edit();
    o->FieldByName("ExportEMCS")->SetAsInteger(1);
    o->FieldByName("CodNC")->SetAsString("22030001");
    o->FieldByName("CodAccizabil")->SetAsString("B000");
    o->Post();
    o->Edit();
    // No Post follows here: changing the flag to 0 must by itself empty both codes and post the
    // row, which the state check below confirms.
    o->FieldByName("ExportEMCS")->SetAsInteger(0);
    EXPECT_NE(o->State(), dsEdit) << "posted";
    EXPECT_TRUE(o->FieldByName("CodNC")->IsNull());
    EXPECT_TRUE(o->FieldByName("CodAccizabil")->IsNull());
}

TEST_F(SatelitiArticol, AMonthlyValueCopiedToEveryObject)
{
    TArticoleDB *m = Deschide(true);
    TDataSet *l = m->NArtObj1;
    // The price is written into an existing monthly row of object 9601; without one there would be
    // nothing to copy.
    ASSERT_FALSE(l->IsEmpty());
    l->Edit();
    l->FieldByName("PRETMAXIMAL")->SetAsFloat(12.5);
    l->Post();
    // PropagaInfoluna takes only the object, so the field to copy must be named here before the
    // call.
    card->FieldInfoLuna = "PRETMAXIMAL";
    card->PropagaInfoluna(9601);
    // Moving to the other object makes NArtObj1 show that object's monthly row, where the copied
    // 12.5 is expected.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    EXPECT_DOUBLE_EQ(m->NArtObj1->FieldByName("PRETMAXIMAL")->AsFloat(), 12.5);
}

// ---- equivalence group ----

class EchivArticol : public SatelitiArticol
{
public:
    // Adds two groups to the database and an in-memory row for the second, in the shape the card's
    // equivalence handlers receive. The groups have different ind values, 1 and 7, so a test can
    // tell whose value reached the equivalence.
    void SetUp() override
    {
        SatelitiArticol::SetUp();
        Exec("INSERT INTO grechiv (codgrechiv, denumire, cod, ind) VALUES (9650, 'Vechi', 'V', 1), (9651, 'Nou', 'N', 7)");
        grupa.FieldDefs().Add("CODGRECHIV", ftLargeint);
        grupa.FieldDefs().Add("DENUMIRE", ftString, 100);
        grupa.FieldDefs().Add("IND", ftLargeint);
        grupa.CreateDataSet();
        grupa.AppendRecord({Cod(9651), Variant(String("Nou")), Cod(7)});
    }
    // Gives the group and parity of each equivalence of one object, read without the filter so
    // that a leftover row of the former group would show. It uses the global module, so Deschide
    // must come first.
    std::vector<std::pair<int64_t, double>> Randuri(int64_t Obiect)
    {
        std::vector<std::pair<int64_t, double>> r;
        auto k = Toate(ArticoleDB->NECHIV);
        for (k->First(); !k->Eof(); k->Next())
            if (k->FieldByName("CodObiect")->AsLargeInt() == Obiect)
                r.emplace_back(k->FieldByName("CodGrupa")->AsLargeInt(), k->FieldByName("Paritate")->AsFloat());
        return r;
    }
    TMemTable grupa;
};

TEST_F(EchivArticol, AnotherGroupReplacesTheFormerOneAndACancelledParityIsOne)
{
    // The object starts in group 9650 with parity 3 and is not generic, so the change is allowed
    // once the question has been put.
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic, ind) VALUES (9650, 9601, 3, 0, 1)");
    Deschide(true);
    // The choice takes two steps: OnChooseEchiv decides whether the group may change, then
    // AfterChooseEchiv asks for the parity and writes the row.
    EXPECT_TRUE(card->OnChooseEchiv(&grupa));
    EXPECT_EQ(Mesaje("Sigur renuntati la acea echivelenta"), 1u);
    ExpectInput(String(), false);
    card->AfterChooseEchiv(&grupa);
    const auto r = Randuri(9601);
    ASSERT_EQ(r.size(), 1u) << "one group per object";
    EXPECT_EQ(r[0].first, 9651);
    // Cancelling the parity dialog does not cancel the choice: the parity becomes 1, and neither
    // the former 3 nor zero.
    EXPECT_DOUBLE_EQ(r[0].second, 1);
    // The value 7 comes from the chosen group; the replaced row had 1.
    EXPECT_EQ(Toate(ArticoleDB->NECHIV)->FieldByName("Ind")->AsLargeInt(), 7);
}

TEST_F(EchivArticol, WithoutGroupNoQuestionAndTheTypedParity)
{
    Deschide(true);
    EXPECT_TRUE(card->OnChooseEchiv(&grupa));
    EXPECT_EQ(Mesaje("Sigur renuntati"), 0u);
    // The parity is typed with a decimal comma and must be read as 2.5.
    ExpectInput("2,5");
    card->AfterChooseEchiv(&grupa);
    const auto r = Randuri(9601);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].second, 2.5);
}

TEST_F(EchivArticol, TheGenericObjectKeepsItsGroup)
{
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic, ind) VALUES (9650, 9601, 1, 1, 1)");
    Deschide(true);
    // The generic flag on the existing row makes the first step return false, so AfterChooseEchiv
    // is not called and the row stays.
    EXPECT_FALSE(card->OnChooseEchiv(&grupa));
    EXPECT_EQ(Mesaje("Nu poti schimba grupa pentru un articol generic !"), 1u);
    EXPECT_EQ(Randuri(9601).size(), 1u);
}

// ---- translations ----

TEST_F(SatelitiArticol, ASecondTranslationInOneLanguageIsRefused)
{
    TArticoleDB *m = Deschide(true);
    TMemTable limba(nullptr);
    limba.FieldDefs().Add("CODLIMBA", ftLargeint);
    limba.FieldDefs().Add("DENLIMBA", ftString, 50);
    limba.CreateDataSet();
    limba.AppendRecord({Cod(2), Variant(String("Engleza"))});
    // The same language is offered twice for object 9601: the first call adds a translation, the
    // second only gives the message.
    card->OnSelectLimba(&limba);
    card->OnSelectLimba(&limba);
    EXPECT_EQ(Mesaje("Limba selectata exista deja in lista de traduceri!"), 1u);
    auto t = Toate(m->LangTrad);
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->FieldByName("CodObiect")->AsLargeInt(), 9601);
    // the other object may have its own
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    card->OnSelectLimba(&limba);
    // Language 2 is accepted again for object 9602, so the duplicate check works per object. The
    // unfiltered count goes from 1 to 2, then back to 1 after the delete.
    EXPECT_EQ(Toate(m->LangTrad)->RecordCount(), 2);
    card->BDelLimbaClick();
    EXPECT_EQ(Toate(m->LangTrad)->RecordCount(), 1);
}

// ---- retail promotion ----

TEST_F(SatelitiArticol, RetailPostsAreAddedOnceAndPercentagesOutside0To100Refused)
{
    Exec("INSERT INTO postretail (cod, id, denumire) VALUES (9671, 9671, 'Magazin 1'), (9672, 9672, 'Magazin 2')");
    TArticoleDB *m = Deschide(true);
    // The second opening finds the rows made by the first and must not add them again.
    for (int deschidere = 0; deschidere < 2; ++deschidere)
    {
        h.ExpectModal([&](TCustomForm &f) {
            auto &e = dynamic_cast<TEDiscPromoRetail &>(f);
            EXPECT_FALSE(e.Grid->ReadOnly());
            uint16_t enter = VK_RETURN;
            // The handler sets no modal result: the Enter key is what closes the editor.
            e.KeyDown(enter, {});
        });
        card->BDiscPromoRetailClick();
    }
    auto d = Toate(m->DiscPromoRetail);
    // Compared with the table itself and not with 2, so any other posts it holds are counted too.
    EXPECT_EQ(d->RecordCount(), Scalar(conn, "SELECT count(*) FROM postretail").toInt()) << "one row per post, however often the editor opens";
    ASSERT_TRUE(d->Locate("CodPostRetail", Cod(9672)));
    EXPECT_EQ(d->FieldByName("Denumire")->AsString(), "Magazin 2");

    // Both limits belong to the valid range: 0 and 100 pass, while -0.01 and 100.01 fall just
    // outside and are refused.
    struct Caz
    {
        double procent;
        bool valid;
    } cazuri[] = {{0, true}, {100, true}, {-0.01, false}, {100.01, false}};
    TDataSet *p = m->DiscPromoRetail;
    for (const Caz &c : cazuri)
    {
        mesaje.clear();
        p->Last();
        p->Edit();
        p->FieldByName("DiscPromo")->SetAsFloat(c.procent);
        // The form is never shown. Its close query is called directly and judges the percentage
        // just put into the module's dataset.
        TEDiscPromoRetail e(nullptr);
        EXPECT_EQ(e.FormCloseQuery(), c.valid) << c.procent;
        EXPECT_EQ(Mesaje("Procent discount eronat"), c.valid ? 0u : 1u) << c.procent;
    }
}

// ---- dimensions and parcels ----

TEST_F(SatelitiArticol, DimensionValuesByLevelAndReadOnlyWhileBrowsed)
{
    // One row belongs to the article as a whole (object 0, D1 = 10) and one to each object (20 and
    // 30). The 30 of object 9602 must not appear while 9601 is current.
    Exec("INSERT INTO nartdim (codnartdim, codarticol, tip, d1, codobiect) VALUES (9681, 9600, 0, 10, 0), "
         "(9682, 9600, 1, 20, 9601), (9683, 9600, 1, 30, 9602)");
    TArticoleDB *m = Deschide(true);
    for (auto [obiect, asteptat] : {std::pair{false, 10.0}, std::pair{true, 20.0}})
    {
        // Structured bindings cannot be captured by plain name before C++20, hence the copies
        // under the same names.
        h.ExpectModal([&, asteptat = asteptat, obiect = obiect](TCustomForm &f) {
            auto &e = dynamic_cast<TEDimens &>(f);
            TDataSet *d = e.DSDim->DataSet();
            EXPECT_EQ(d->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(d->FieldByName("D1")->AsFloat(), asteptat);
            EXPECT_TRUE(e.PTitlu->Caption().startsWith(obiect ? "La nivel de Obiect: " : "La nivel de articol: "));
            EXPECT_TRUE(e.bDel->Enabled());
            // the kind toggles from its cell
            const int tip = d->FieldByName("tip")->AsInteger();
            // The article's row goes from 0 to 1 and the object's row from 1 to 0, so both
            // directions are covered.
            e.GridEditButtonClick("tip");
            EXPECT_EQ(d->FieldByName("tip")->AsInteger(), tip == 0 ? 1 : 0);
            e.SetModalResult(mrOk);
        });
        card->BCombinatiiDuriClick(obiect);
    }
    // The editor shows one row at a time, but the other levels must still be in the dataset after
    // both visits.
    EXPECT_EQ(Toate(m->NARTDIM)->RecordCount(), 3);
    m->NArtTable->NetCancel();
    h.ExpectModal([&](TCustomForm &f) {
        auto &e = dynamic_cast<TEDimens &>(f);
        EXPECT_FALSE(e.bDel->Enabled());
        EXPECT_TRUE(e.Grid->ReadOnly());
        const int n = e.DSDim->DataSet()->RecordCount();
        // The handler is called directly although its button is disabled, so the refusal must come
        // from the handler as well.
        e.bDelClick();
        EXPECT_EQ(e.DSDim->DataSet()->RecordCount(), n);
        e.SetModalResult(mrOk);
    });
    card->BCombinatiiDuriClick(false);
}

TEST_F(SatelitiArticol, AParcelTemplateFromOneObjectBecomesNewParcelsOfAnother)
{
    TArticoleDB *m = Deschide(true);
    TDataSet *c = m->NartObjColet;
    h.ExpectModal([&](TCustomForm &f) {
        auto &e = dynamic_cast<TEColet &>(f);
        for (const char *continut : {"Cutie 1", "Cutie 2", "Cutie 3"})
        {
            // The add button leaves a new row open for input, so the fields can be set without a
            // further Append or Edit.
            e.bAddClick();
            c->FieldByName("Continut")->SetAsString(continut);
            // The pending row is not yet counted, so the three parcels get keys 900, 901 and 902.
            // Known positive keys make the keys of the imported copies predictable.
            c->FieldByName("CodNArtObjColet")->SetAsLargeInt(c->RecordCount() + 900);
            c->Post();
        }
        // the second goes, the others are numbered again
        ASSERT_TRUE(c->Locate("Continut", Variant(String("Cutie 2"))));
        e.bDelClick();
        std::vector<int> ordine;
        // With the second parcel gone, orders 1 and 3 must have closed up to 1 and 2.
        for (c->First(); !c->Eof(); c->Next())
            ordine.push_back(c->FieldByName("IndexLocal")->AsInteger());
        EXPECT_EQ(ordine, (std::vector<int>{1, 2}));
        // Queued from inside the parcel editor's own handler, because the chooser opens on top of
        // that editor.
        ExpectAlege("Colet_Cutie rosie");
        e.SalvareSablonClick();
        EXPECT_EQ(Mesaje("Salvare OK."), 1u);
        EXPECT_EQ(c->RecordCount(), 2) << "the table keeps its filter on the object";
        e.SetModalResult(mrOk);
    });
    card->BColetClick();
    // Templates are kept apart by firm and user, in a folder bearing the template's name with a
    // file named after the dataset.
    EXPECT_TRUE(FileExists(ProgramFolder() + "BackUps/ArticoleDB/Firma_" + String::number(g_FirmaCurenta()) +
                           "/TipDoc_0/User_" + String::number(g_UserID()) + "/Colet_Cutie rosie/NartObjColet.fds"));

    // The import works on the current object, so the other one is selected before the editor is
    // opened again.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    h.ExpectModal([&](TCustomForm &f) {
        auto &e = dynamic_cast<TEColet &>(f);
        e.ImportSablonClick();
        EXPECT_EQ(Mesaje("Restaurare OK."), 1u);
        e.SetModalResult(mrOk);
    });
    card->BColetClick();
    auto k = Toate(c);
    std::vector<int64_t> ids;
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CodObiect")->AsLargeInt() == 9602)
            ids.push_back(k->FieldByName("CodNArtObjColet")->AsLargeInt());
    std::sort(ids.begin(), ids.end());
    // Parcels 900 and 902 survived the delete. Their copies carry the same numbers negated, which
    // marks them as new rows and keeps them from clashing with the originals; sorted, that gives
    // -902 and -900.
    EXPECT_EQ(ids, (std::vector<int64_t>{-902, -900}));
    // Two parcels of object 9601 plus the two copies of 9602.
    EXPECT_EQ(k->RecordCount(), 4) << "the first object keeps its own";

    // browsed: nothing added or removed
    m->NArtTable->NetCancel();
    h.ExpectModal([&](TCustomForm &f) {
        auto &e = dynamic_cast<TEColet &>(f);
        EXPECT_FALSE(e.bAdd->Enabled());
        EXPECT_FALSE(e.bDel->Enabled());
        EXPECT_TRUE(e.Grid->ReadOnly());
        e.SetModalResult(mrOk);
    });
    card->BColetClick();
}

// ---- recipe price ----

TEST_F(SatelitiArticol, RecipePriceByTheIndirectCoefficientKind)
{
    TArticoleDB *m = Deschide(true);
    TMemTable r(nullptr);
    r.FieldDefs().Add("PRET", ftFloat);
    r.FieldDefs().Add("COEFINDIRECTE", ftFloat);
    r.CreateDataSet();
    // With price 100 and coefficient 0.15, kind 1 adds a share of the price (100 + 100 * 0.15 =
    // 115), kind 3 adds the coefficient as an amount (100.15) and kind 0 ignores it.
    r.AppendRecord({Variant(100.0), Variant(0.15)});
    struct Caz
    {
        const char *tip;
        double lei;
    } cazuri[] = {{"1", 115}, {"3", 100.15}, {"0", 100}};
    for (const Caz &c : cazuri)
    {
        SeteazaConstanta(96003, "TipCoefIndirecte", c.tip);
        // The changed constant is seen only by a newly built object. Assigning to k destroys the
        // one it held, so KConst must be pointed at the new one before the card reads it.
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        card->AplicaPretReteta(&r);
        // Compared within a tolerance, as 0.15 has no exact binary form.
        EXPECT_NEAR(m->PRETM->FieldByName("Lei")->AsFloat(), c.lei, 1e-9) << c.tip;
    }
}
} // namespace

namespace
{
TEST_F(SatelitiArticol, TheClassNameGoesBeforeTheArticleNameOnceAndOnlyWhenTheClassSaysSo)
{
    TArticoleDB *m = Deschide(true);
    // The prefix is added to a plain name, not repeated where the name already begins with it, and
    // not added when the class has PREFIX 0.
    struct Caz
    {
        int prefix;
        const char *vechi, *asteptat;
    } cazuri[] = {{1, "Cutie", "Ambalaje Cutie"}, {1, "Ambalaje Cutie", "Ambalaje Cutie"}, {0, "Cutie", "Cutie"}};
    for (const Caz &c : cazuri)
    {
        // The article must be in edit for this assignment, which is why the card is opened for
        // editing.
        m->NArtTable->FieldByName("DEN_ARTICOL")->SetAsString(c.vechi);
        TMemTable clasa(nullptr);
        clasa.FieldDefs().Add("PREFIX", ftInteger);
        clasa.FieldDefs().Add("DEN_CLASEA", ftString, 100);
        clasa.FieldDefs().Add("NRANALITICE", ftInteger);
        clasa.CreateDataSet();
        clasa.AppendRecord({Variant(c.prefix), Variant(String("Ambalaje")), Variant(0)});
        card->BClasaComeback(&clasa);
        EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), c.asteptat) << c.vechi << " " << c.prefix;
        // A class with NRANALITICE 0 can be selected; the same row is then changed to 2 and must
        // be refused by the other lookup's validation.
        EXPECT_TRUE(card->QlvDBLookup12Validate(&clasa));
        clasa.Edit();
        clasa.FieldByName("NRANALITICE")->SetAsInteger(2);
        clasa.Post();
        EXPECT_FALSE(card->QlvDBLookup2Validate(&clasa)) << "a class with subclasses";
    }
    // The log is not cleared between cases, so the three refusals add up, one per case; the
    // accepted validations add none.
    EXPECT_EQ(Mesaje("Nu poti selecta o clasa care are subclase !"), 3u);
}
} // namespace
