// The save rules of a promotion (header, its own lines, the other promotions in force by subunit and partner)
// and the question before deleting one that other subunits use.
#include "pricing/NPromoDB.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"

#include <functional>
#include <memory>
#include <vector>

// Builds unsaved promotions through the module's own tables, calls its validation handler directly
// and compares the text of the dialog it opens with the expected one. In the fixture, Noua starts
// the header, Linie and Rand add detail rows, Valideaza runs the rules, and NetCancel drops the
// promotion before the next case. Competing promotions are written by SQL with codes above 97800,
// so they stay in the tables while the unsaved ones come and go. The tests share the connection,
// the current subunit in conn->VS and the global PromoDB and g_AnLuna, which SetUp fills and
// TearDown clears.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
const TQlvDBModuleClass PromoClass = &TPromoDB::Make;

class PromoReguli : public ModuleFixture
{
public:
    // Prepares what the module reads from outside itself: working month January 2025, subunit 1
    // and a number book for each document type. The month matters to the cases, because the
    // promotions made by Noua run from 10 to 20 January 2025.
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Messages have to open as real dialogs here, since Valideaza reads their label and clicks
        // their button. TearDown turns the unattended mode back on.
        MsgDlgUnattended = false;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetLucru({2025, 1});
        conn->VS.g_Subunitate = 1;
        TQlvDBModule::AllocModule(PromoDB, PromoClass, conn);
        // the firm numbers its sales and purchase promotions from books of their own
        for (int tip : {56, 75})
        {
            // One argument replaces every %1, so type 56 gives book 97556 with symbol P56, and
            // type 75 gives book 97575 with symbol P75. The link and the free range below repeat
            // the same code and must stay in step with it.
            conn->ExecSQL(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                                  "subunitatea) VALUES (975%1, 'P%1', 'Promotii %1', 'PR', 1, 999, 0, 1)")
                              .arg(tip));
            conn->ExecSQL(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (975%1, 975%1, %1)")
                              .arg(tip));
            // The free range covers the whole book, 1 to 999, so the number 7 that Noua sets lies
            // inside it.
            conn->ExecSQL(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES "
                                  "(nextval('seq_docfree'), 975%1, 1, 999)")
                              .arg(tip));
        }
        // The tag is the document type: 56 has a book above and is also the tipdoc of the
        // promotions that Alta stores.
        PromoDB->SetTag(56);
        list = std::make_unique<BrowseList>(conn, "SELECT codpromo FROM promo ORDER BY 1", "PKG_PROMO");
        P()->SetConnection(conn);
        P()->SetCurrentView(list.get());
        P()->Open();
    }
    void TearDown() override
    {
        // Removed after each test, even a failed one, because a marker left on disk would switch
        // rules off for the tests that follow.
        DeleteFile(ProgramFolder() + "BRELMONT.dat");
        // The list belongs to the fixture and the table only points to it, so the table lets go of
        // it before the module is released.
        P()->SetCurrentView(nullptr);
        // Releases until the global pointer is empty, so that no reference keeps the module and
        // its open tables alive into the next test.
        while (PromoDB)
            TQlvDBModule::ReleaseModule(PromoDB);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *P() { return PromoDB->Promo; }
    // Leaves the header in append state with values that pass the header rules; a case then spoils
    // the one field it is about. The period 10-20 January overlaps that of Alta, which starts on
    // the 15th, so a conflict is possible unless the case moves the dates.
    void Noua(int demana = 0, int tippromo = 2)
    {
        P()->NetAppend();
        P()->FieldByName("DENUMIRE")->SetAsString("Iarna");
        P()->FieldByName("NRDOC")->SetAsInteger(7);
        P()->FieldByName("DEMANA")->SetAsInteger(demana);
        P()->FieldByName("TIPPROMOTIE")->SetAsInteger(tippromo);
        P()->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2025, 1, 10));
        P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 20));
    }
    // The cases fill this by position, so the order of the fields must not change: {1, 10, 1, "",
    // 0, 5} is article 1, quantity 10, parity 1, no group, limit type 0 and maximum 5. Fields left
    // out keep their defaults.
    struct Lin
    {
        int obiect = 1;
        double cant = 1, paritate = 1;
        const char *grupa = "";
        int tiplimita = 0;
        double cantMax = 0;
        int clasa = 0;
    };
    // The article name follows the code and the unit name follows the parity, because both come
    // back in the messages: article 1 with parity 10 is reported as "Paine 500g" and "bax". Any
    // code other than 1 is named "Lapte 1L".
    void Linie(const Lin &l)
    {
        auto *t = PromoDB->Promo1;
        t->Append();
        t->FieldByName("CODOBIECT")->SetAsInteger(l.obiect);
        t->FieldByName("CODCLASEA")->SetAsInteger(l.clasa);
        t->FieldByName("DENOBIECT")->SetAsString(l.obiect == 1 ? "Paine 500g" : "Lapte 1L");
        t->FieldByName("DENUM")->SetAsString(l.paritate == 1 ? "buc" : "bax");
        t->FieldByName("CANT")->SetAsFloat(l.cant);
        t->FieldByName("PARITATE")->SetAsFloat(l.paritate);
        t->FieldByName("GRUPAPRET")->SetAsString(l.grupa);
        t->FieldByName("TIPLIMITA")->SetAsInteger(l.tiplimita);
        t->FieldByName("CANT_MAX")->SetAsFloat(l.cantMax);
        t->Post();
    }
    // Posts one row of whole-number fields into a detail table, such as the subunits or partners
    // of the promotion being entered.
    void Rand(TDataSet *t, std::initializer_list<std::pair<const char *, int64_t>> v)
    {
        t->Append();
        for (const auto &[c, x] : v)
            t->FieldByName(c)->SetAsLargeInt(x);
        t->Post();
    }
    // The message the rules show (answered OK) when one is awaited; empty when they pass. A message that is not
    // awaited fails the test.
    String Valideaza(bool mesaj)
    {
        String text;
        // The answer is registered before the validation runs, because the dialog opens inside
        // that call and blocks it until the button is clicked.
        if (mesaj)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    text = m.MsgLAbel->Caption();
                    h.Click(m.BtnOk);
                });
        // Starts false, so the check at the end proves that the handler itself allowed the save.
        bool can = false;
        try
        {
            PromoDB->PromoValidatePost(nullptr, can);
        }
        catch (const EAbort &)
        {
            // A rule stops the save by raising EAbort after its message. Without an awaited
            // message the abort is a failure, while an awaited message that never came leaves the
            // text empty for the caller to compare.
            EXPECT_TRUE(mesaj);
            return text;
        }
        EXPECT_TRUE(can);
        return text;
    }
    // The expected text decides whether a dialog is awaited: an empty one means that the rules
    // must pass silently.
    String Valideaza(const char *mesaj) { return Valideaza(*mesaj != 0); }
    // A stored promotion in force: header, one line, its subunits and partners.
    void Alta(int64_t cod, std::function<void(String &)> extra = nullptr, int demana = 0, int obiect = 1,
              double cant = 1, int64_t subunitatea = 1)
    {
        // The document number is the last three digits of the code, so 97811 shows up as 811 in
        // the conflict message. The period runs from 15 January to 15 February.
        conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, nrdoc, datastart, dataend, operat, anulat, demana, "
                      "tippromotie, subunitatea) VALUES (" + IntToStr(cod) + ", 'Alta', 56, " + IntToStr(cod % 1000) +
                      ", DATE '2025-01-15', DATE '2025-02-15', 1, 0, " + IntToStr(int64_t(demana)) + ", 2, " +
                      IntToStr(subunitatea) + ")");
        // The line reuses the promotion's code as its own key, which is enough because each stored
        // promotion has a single line.
        conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, tiplimita, codclasea) VALUES (" +
                      IntToStr(cod) + ", " + IntToStr(cod) + ", " + IntToStr(int64_t(obiect)) + ", " +
                      FloatToStr(cant) + ", 0, 0)");
        if (extra)
        {
            // The callback only writes the statement; it is run here, once the header and the line
            // exist.
            String sql;
            extra(sql);
            conn->ExecSQL(sql);
        }
    }

    // The other promotions of a case before the next one.
    void Sterge(const char *detaliu)
    {
        // Detail rows go before their header. The limit of 97800 keeps the delete to the
        // promotions these tests insert.
        for (const String &t : {String(detaliu), String("promo1"), String("promo")})
            conn->ExecSQL("DELETE FROM " + t + " WHERE codpromo > 97800");
    }

    Harness h;
    std::unique_ptr<BrowseList> list;
    bool oldDesk_ = false;
};

// The rules in their order: each case a new promotion, the message the save stops with ("" = saved).
TEST_F(PromoReguli, SaveRulesInTheirOrder)
{
    // The preparation leaves an unsaved promotion behind, and the loop below validates and cancels
    // it.
    struct Caz
    {
        const char *nume;
        std::function<void(PromoReguli &)> pregatire;
        const char *mesaj;
    };
    // Quantities are compared after conversion: 10 x 1 and 1 x 10 are both 10 units, so the second
    // line is a duplicate unless the price group or the limit type differs. With kind 3 the class
    // takes the place of article and group, so bread in group A and milk in group B clash through
    // class 5. The messages name the later line.
    const std::vector<Caz> cazuri = {
        {"cancelled, no lines", [](PromoReguli &t) { t.Noua(); P()->FieldByName("ANULAT")->SetAsInteger(1);
                                                      // Neither a number nor lines are present, yet the
                                                      // save passes, because a cancelled promotion is not
                                                      // held to these rules.
                                                      P()->FieldByName("NRDOC")->Clear(); }, ""},
        {"no number", [](PromoReguli &t) { t.Noua(); P()->FieldByName("NRDOC")->SetAsInteger(0); t.Linie({}); },
         "Introdu numar document."},
        {"no end", [](PromoReguli &t) { t.Noua(); P()->FieldByName("DATAEND")->Clear(); t.Linie({}); },
         "A doua data a perioadei nu este valida!"},
        {"no start", [](PromoReguli &t) { t.Noua(); P()->FieldByName("DATASTART")->Clear(); t.Linie({}); },
         "Prima data a perioadei nu este valida!"},
        {"end before start", [](PromoReguli &t)
         { t.Noua(); P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 9)); t.Linie({}); },
         "Perioada de valabilitate invalida !"},
        {"equal dates", [](PromoReguli &t)
         { t.Noua(); P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 10)); t.Linie({}); }, ""},
        {"no lines", [](PromoReguli &t) { t.Noua(); }, "Nu ai introdus linii pe document!"},
        {"10 units and a box of 10", [](PromoReguli &t) { t.Noua(); t.Linie({1, 10}); t.Linie({1, 1, 10}); },
         "Ai introdus articole deja existente in aceasta promotie : Paine 500g (1 - bax)"},
        {"same group twice", [](PromoReguli &t) { t.Noua(); t.Linie({1, 10, 1, "A"}); t.Linie({1, 1, 10, "A"}); },
         "Ai introdus articole deja existente in aceasta promotie : Paine 500g - A (1 - bax)"},
        {"groups A and B", [](PromoReguli &t) { t.Noua(); t.Linie({1, 10, 1, "A"}); t.Linie({1, 1, 10, "B"}); }, ""},
        {"classes ignore the groups", [](PromoReguli &t)
         { t.Noua(3); t.Linie({1, 10, 1, "A", 0, 0, 5}); t.Linie({2, 10, 1, "B", 0, 0, 5}); },
         "Ai introdus articole deja existente in aceasta promotie : Lapte 1L (10 - buc)"},
        {"stock limit 0 and 3", [](PromoReguli &t) { t.Noua(); t.Linie({1, 10}); t.Linie({1, 10, 1, "", 3}); }, ""},
        {"minimum above maximum", [](PromoReguli &t) { t.Noua(); t.Linie({1, 10, 1, "", 0, 5}); },
         "Cantitatea maxima trebuie sa fie egala sau mai mare decat cantitatea minima."},
        // in subunit 2 from here on: a promotion of other subunits only is refused, one of its own passes
        {"only another subunit", [this](PromoReguli &t)
         {
             // Stays in force for the next case too, and is put back to 1 after the loop.
             conn->VS.g_Subunitate = 2;
             t.Noua();
             t.Linie({});
             // the row the new promotion took for its own subunit moved to another one
             PromoDB->PromoSub->First();
             PromoDB->PromoSub->Edit();
             PromoDB->PromoSub->FieldByName("SUBUNITATEA")->SetAsInteger(97);
             PromoDB->PromoSub->Post();
         },
         "Promotia trebuie sa fie valida si pe subunitatea curenta!!!"},
        {"its own subunit among others", [](PromoReguli &t)
         {
             t.Noua();
             t.Linie({});
             // The row taken for subunit 2 remains and 97 is added beside it, so the current
             // subunit is still covered.
             PromoDB->PromoSub->Append();
             PromoDB->PromoSub->FieldByName("SUBUNITATEA")->SetAsInteger(97);
             PromoDB->PromoSub->Post();
         },
         ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        c.pregatire(*this);
        EXPECT_EQ(Valideaza(c.mesaj), c.mesaj);
        // Drops the header together with its rows, so a case cannot meet lines left by the one
        // before.
        P()->NetCancel();
    }
    conn->VS.g_Subunitate = 1;
}

TEST_F(PromoReguli, TheMarkerFileSkipsTheComparisonWithOtherPromotions)
{
    // Stored for the same article over an overlapping period, so there is another promotion to
    // compare with.
    Alta(97801);
    Noua();
    // A minimum of 10 above a maximum of 5 is refused in the table of rules above; here it has to
    // pass while the marker exists.
    Linie({1, 10, 1, "", 0, 5});
    {
        // An empty file is enough, as only its presence in the program folder counts. It is closed
        // before the validation looks for it.
        FILE *f = fopen((ProgramFolder() + "BRELMONT.dat").toLocal8Bit().constData(), "w");
        ASSERT_TRUE(f);
        fclose(f);
    }
    EXPECT_EQ(Valideaza(false), "");
    // saved as it is, the server copy included
    P()->NetPost();
    // Finds the saved promotion as the one with the highest code, which therefore has to be above
    // 97801. The stored one has no maximum, so reading 5 also proves that the right row was found.
    EXPECT_EQ(conn->ExecSQLScalar("SELECT cant_max FROM promo1 WHERE codpromo = (SELECT MAX(codpromo) FROM promo)")
                  .AsFloat(),
              5);
}

TEST_F(PromoReguli, OtherPromotionsByPeriodKindAndSubunit)
{
    const String mesaj = "Ai introdus articole deja existente in alte promotii : Paine 500g Promo";
    // another promotion for every subunit overlaps this one on 15-20 January
    Alta(97811);
    Noua();
    Linie({1, 1});
    EXPECT_EQ(Valideaza(true), mesaj + "811/15.01.2025 -> 15.02.2025 (1)");
    P()->NetCancel();

    // another quantity, another article or a period that ends before this one starts: no conflict
    Noua();
    // Ends one day before the stored promotion starts on the 15th, so even the line with the same
    // article and quantity passes.
    P()->FieldByName("DATAEND")->SetAsDateTime(EncodeDate(2025, 1, 14));
    Linie({1, 1});
    Linie({1, 2});
    Linie({2, 1});
    EXPECT_EQ(Valideaza(false), "");
    P()->NetCancel();

    // a package for the same article conflicts with its conditions, without quantity
    Alta(97812, nullptr, 1, 2, 5);
    Noua();
    // Quantity 1 against the stored 5 would differ as plain lines, but the stored promotion has
    // kind 1, so the article alone makes the conflict.
    Linie({2, 1});
    EXPECT_EQ(Valideaza(true), "Ai introdus articole in conditii deja existente in alte promotii : Lapte 1L Promo"
                           "812/15.01.2025 -> 15.02.2025 (1)");
    P()->NetCancel();
}

TEST_F(PromoReguli, APromotionOfSubunitFourMeetsThoseOfOneAndFour)
{
    struct Caz
    {
        // The subunit written in the stored header; the rows below are added to it as further
        // subunits.
        int64_t subHeader;
        std::vector<int64_t> randuri;
        bool conflict;
    };
    // Subunit 4 meets a promotion that names 1 or 4, in the header or in a row: header 2 with rows
    // 3 and 4 conflicts through the 4, while header 2 with row 3 alone does not.
    const std::vector<Caz> cazuri = {
        {1, {}, true}, {4, {}, true}, {2, {}, false}, {2, {1}, true}, {2, {3, 4}, true}, {2, {3}, false}};
    int64_t cod = 97820;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(cod);
        Sterge("promosub");
        // The code grows before use, so each case stores a new promotion, the first being 97821.
        Alta(++cod, nullptr, 0, 1, 1, c.subHeader);
        // The row key is built from both codes, so 97824 with subunit 1 becomes 978241 and rows of
        // one promotion cannot collide.
        for (int64_t s : c.randuri)
            conn->ExecSQL("INSERT INTO promosub (codpromosub, codpromo, subunitatea) VALUES (" +
                          IntToStr(cod * 10 + s) + ", " + IntToStr(cod) + ", " + IntToStr(s) + ")");
        Noua();
        // Work goes on in subunit 1, and the cases without conflict show that a promotion naming
        // only subunit 4 is accepted there.
        Rand(PromoDB->PromoSub, {{"SUBUNITATEA", 4}});
        Linie({1, 1});
        EXPECT_EQ(!Valideaza(c.conflict).isEmpty(), c.conflict);
        P()->NetCancel();
        // without subunit rows it meets every subunit
        Noua();
        // Runs against the same stored promotion, so even header 2 with row 3, which subunit 4 did
        // not meet, is a conflict now.
        Linie({1, 1});
        EXPECT_FALSE(Valideaza(true).isEmpty());
        P()->NetCancel();
    }
}

TEST_F(PromoReguli, APartnerAtOneLocationMeetsAllLocationsAndThatOne)
{
    struct Caz
    {
        int64_t locatie;
        bool conflict;
    };
    int64_t cod = 97840;
    for (const Caz &c : std::vector<Caz>{{0, true}, {2, true}, {3, false}})
    {
        SCOPED_TRACE(c.locatie);
        Sterge("promopart");
        // The code is raised before Alta starts and the lambda captures it by reference, so the
        // partner row gets the new promotion's code.
        Alta(++cod,
             [&](String &sql)
             {
                 sql = "INSERT INTO promopart (codpromopart, codpromo, partener, codlocatie) VALUES (" + IntToStr(cod) +
                       ", " + IntToStr(cod) + ", 1, " + IntToStr(c.locatie) + ")";
             });
        Noua();
        // Partner 1 at location 2 meets a stored row for location 0, which stands for all
        // locations, and one for 2, but not one for 3.
        Rand(PromoDB->PromoPart, {{"PARTENER", 1}, {"CODLOCATIE", 2}});
        Linie({1, 1});
        EXPECT_EQ(!Valideaza(c.conflict).isEmpty(), c.conflict);
        P()->NetCancel();
    }
    // another partner: no conflict; a promotion for everyone: conflict
    Noua();
    Rand(PromoDB->PromoPart, {{"PARTENER", 2}, {"CODLOCATIE", 0}});
    Linie({1, 1});
    EXPECT_EQ(Valideaza(false), "");
    P()->NetCancel();
    // Without its partner row the stored promotion is open to everyone, so the same entry for
    // partner 2 that has just passed must now be stopped.
    conn->ExecSQL("DELETE FROM promopart WHERE codpromo > 97800");
    Noua();
    Rand(PromoDB->PromoPart, {{"PARTENER", 2}, {"CODLOCATIE", 0}});
    Linie({1, 1});
    EXPECT_FALSE(Valideaza(true).isEmpty());
    P()->NetCancel();
}

TEST_F(PromoReguli, DeletingAPromotionOfOtherSubunitsAsksFirst)
{
    // The headers carry no subunit, so only the promosub rows tell where each promotion is valid:
    // 97861 in 2, 97862 in 2 and 3.
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, tipdoc, subunitatea) VALUES (97861, 'Doar 2', 56, NULL), "
                  "(97862, 'Doi si trei', 56, NULL)");
    conn->ExecSQL("INSERT INTO promosub (codpromosub, codpromo, subunitatea) VALUES (978611, 97861, 2), "
                  "(978621, 97862, 2), (978622, 97862, 3)");
    // The promotions were inserted behind the list's back, and Go can find them only after a
    // reload.
    list->Reload();
    // Calls only the handler that runs before a delete, so nothing is removed and 97862 can be
    // tried twice. An abort from the handler means that the delete was refused.
    auto sterge = [&](int64_t cod)
    {
        EXPECT_TRUE(list->Go(cod));
        try
        {
            PromoDB->PromoBeforeNetDelete(P());
        }
        catch (const EAbort &)
        {
            return false;
        }
        return true;
    };
    conn->VS.g_Subunitate = 2;
    // No dialog is awaited: the promotion is valid only in the current subunit, so there is
    // nothing to ask.
    EXPECT_TRUE(sterge(97861));
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            intrebare = m.MsgLAbel->Caption();
            h.Click(m.BtnNu);
        });
    // Answering No ends in an abort, which the helper turns into false.
    EXPECT_FALSE(sterge(97862));
    EXPECT_EQ(intrebare, "Promotia este valida si pe alte subunitati, continui stergerea?");
    conn->VS.g_Subunitate = 1;
    // From subunit 1 the same promotion raises no question, although it is valid in two others.
    EXPECT_TRUE(sterge(97862));
}
} // namespace
