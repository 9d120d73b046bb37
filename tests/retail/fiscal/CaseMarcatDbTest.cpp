// The cash-register nomenclature's module over the sandbox: its views' texts run on the server, the save checks
// in order, the payment rows laid out per model, the payment names read by another session, the lock of two
// sessions, and a receipt stored through the emulation's module and printed from another session.
#include "tests/retail/fiscal/CaseMarcatFixture.h"
#include "tests/retail/emulation/StocheazaBon.h"

#include "retail/cardterminals/CposBancar.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/EmulareRemote.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/SerialDevice.h"
#include "platform/testing/TcpServer.h"
#include "platform/vcl/backend/Backend.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <thread>

// Runs the register module and the emulation module against a test database, mostly by changing
// rows or settings in the fixture's session a and comparing what comes out with SQL run on the
// server. Tests of stored data open a second session b with Sesiune, so what they read there has
// really been committed. The shared state is global: Qlv32_MainSQLConnection, EmulareDB and the
// payment name lists, so a test that points the main connection at b puts it back to a. The
// receipt tests share one path: fill EMULARE and EMULARE1, store, release the module, switch
// session, rebuild the receipt from its rows, then parse what was sent.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The helpers flatten a view or a dataset into one string or a list of lines, so a wrong order,
// count or text shows up in a single comparison.
class CaseMarcat : public CaseMarcatFixture
{
protected:
    // The view's text as its event writes it, line by line.
    std::vector<String> Linii(TQlvDBDataViewInfo *v)
    {
        // The event handler is called directly, so the text is rebuilt from the settings of the
        // moment without opening the view.
        v->OnCustomizeSqlText(v);
        std::vector<String> r;
        for (int i = 0; i < v->SQL()->Count(); ++i)
            r.push_back(v->SQL()->Strings(i));
        return r;
    }
    // The rows the view's text gives on the server: code=display text, by code.
    String Randuri(TQlvDBDataViewInfo *v)
    {
        v->OnCustomizeSqlText(v);
        // The text still holds the placeholders. The filter is dropped and the owner prefix
        // removed ignoring case, because the views write it as <OWNER>, so plain table names reach
        // the server.
        const String sql = StringReplace(StringReplace(v->SQL()->Text(), "<where_filter>", "", {rfReplaceAll}),
                                         "<owner>.", "", {rfReplaceAll, rfIgnoreCase});
        // string_agg over no rows gives NULL, hence the COALESCE to an empty string. A NULL in one
        // of the joined columns would make that row's piece NULL and drop it from the result, so a
        // register listed with nothing after the slash has an empty port text, not a NULL one.
        return Val("SELECT COALESCE(string_agg(codcasemarcat || '=' || displaycasamarcat || '/' || displayport, ';' "
                   "ORDER BY codcasemarcat), '') FROM (" +
                   sql + ") x");
    }
    // Payment rows of the edited register: mode:name, in mode order.
    String Plati()
    {
        String r;
        TDataSet *p = m->TipuriPlati;
        // The rows come in the dataset's own order and nothing is sorted here. The walk leaves the
        // dataset at its end, so callers use Locate before they edit a row. A hidden mode gets a
        // star, as in 2:Card*.
        for (p->First(); !p->Eof(); p->Next())
            r += (r.isEmpty() ? "" : ",") + p->FieldByName("TIPPLATA")->AsString() + ":" +
                 p->FieldByName("DENPLATA")->AsString() + (p->FieldByName("INVIZIBIL")->AsInteger() == 1 ? "*" : "");
        return r;
    }
    // A new register of the model, described, with a number and unit 1.
    void Noua(int tip)
    {
        // The register stays in its append state. A test that saves it adds a CaseMarcat1 row
        // first, and one that does not ends with NetCancel.
        m->CaseMarcat->NetAppend();
        m->CaseMarcat->FieldByName("DENUMIRE")->SetAsString("Casa noua");
        m->CaseMarcat->FieldByName("NUMAR")->SetAsInteger(9);
        m->CaseMarcat->FieldByName("TIP")->SetAsInteger(tip);
        m->ResetListaModuriPlata(tip);
    }
};

TEST_F(CaseMarcat, ViewTextsFilterBySubunitModelAndTheOneRegister)
{
    // One combination of settings and the text it must give. Model 0 means no model filter,
    // subunit 1 switches from an equality to the list in TMP_SUBUNITDEDICATE, and doar is the code
    // written to the one-register constant, with 0 for no restriction.
    struct Caz
    {
        const char *view;
        int tip, subunitate, doar;
        std::vector<const char *> coada; // the last lines
        const char *lipsa;               // a text the view must not have
    };
    // The two views differ on purpose. ViewMare filters strictly and ignores the one register,
    // while ViewMic adds OR CODCASEMARCAT = 0 to its filters so that row 0 passes them. With model
    // 5, ViewMare ends in TIP = 5 where ViewMic has COALESCE(TIP, 0) = 5 OR CODCASEMARCAT = 0.
    const Caz cazuri[] = {
        {"ViewMare",
         5,
         3,
         0,
         {" AND CM.SUBUNITATEA = 3", " AND TIP = 5", ") CM_V ", " <where_filter>"},
         "COALESCE(TIP"},
        {"ViewMare", 0, 3, 0, {"WHERE 1 = 1", " AND CM.SUBUNITATEA = 3", ") CM_V ", " <where_filter>"}, "TIP ="},
        {"ViewMare",
         0,
         1,
         7,
         {" AND CM.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)", ") CM_V ", " <where_filter>"},
         "CODCASEMARCAT = 7"},
        {"ViewMic",
         0,
         3,
         7,
         {" AND (CODCASEMARCAT = 7 OR CODCASEMARCAT = 0)", " AND (CM.CODCASEMARCAT = 0 OR CM.SUBUNITATEA = 3)",
          ") a_PG ", " <where_filter>"},
         "CM_V"},
        {"ViewMic",
         5,
         1,
         0,
         {" AND (CM.CODCASEMARCAT = 0 OR CM.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE))",
          " AND (COALESCE(TIP, 0) = 5 OR CODCASEMARCAT = 0 )", ") a_PG ", " <where_filter>"},
         "OR CODCASEMARCAT = 7"},
    };
    for (const Caz &c : cazuri)
    {
        // The model, the subunit and the constant all shape the text, so the three are set before
        // it is built. The constant is written to its table first and Constante is called on the
        // same session after that.
        m->TipCasa = uint8_t(c.tip);
        a->VS.g_Subunitate = c.subunitate;
        a->ExecSQL("UPDATE constval SET valoare = '" + IntToStr(int64_t(c.doar)) + "' WHERE codconstluna = 37407");
        Constante(a);
        const std::vector<String> l = Linii((String(c.view) == "ViewMare" ? m->ViewMare : m->ViewMic));
        ASSERT_GE(l.size(), c.coada.size());
        for (size_t i = 0; i < c.coada.size(); ++i)
            EXPECT_EQ(l[l.size() - c.coada.size() + i], c.coada[i]) << c.view << " " << c.tip << " line " << i;
        // The forbidden text is searched in the whole statement, not just in the tail compared
        // above.
        String tot;
        for (const String &s : l)
            tot += s + "\n";
        EXPECT_FALSE(tot.contains(c.lipsa)) << c.view << " " << c.tip << ": " << tot.toStdString();
        // The single-row variant must keep the same filters' closing line, which is the last but
        // one of the expected tail, and replace the filter placeholder with the key condition.
        const String pk = (String(c.view) == "ViewMare" ? m->ViewMare : m->ViewMic)->SQLFilteredByPK()->Text();
        EXPECT_TRUE(TrimRight(pk).endsWith(" where CODCASEMARCAT =<pk_code>")) << pk.toStdString();
        EXPECT_TRUE(pk.contains(c.coada[c.coada.size() - 2])) << pk.toStdString();
        EXPECT_FALSE(pk.contains("<where_filter>"));
    }
}

TEST_F(CaseMarcat, ViewRowsShowThePortAndTheRegisterText)
{
    // Row 0 belongs to subunit 0, row 7 has no port and row 8 has port 12. They cover the three
    // port cases: 0 and NULL both give an empty text, 12 gives COM12.
    a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip, numar, port) VALUES "
               "(0, 'Fara casa', 0, 0, 0, 0), (7, 'Casa 7', 3, 5, 7, NULL), (8, 'Casa 8', 3, 4, 8, 12)");
    a->VS.g_Subunitate = 3;
    // Row 0 is missing here because its subunit is 0 and the browse view wants exactly 3.
    EXPECT_EQ(Randuri(m->ViewMare),
              "7=Casa 7 ( Nr.logic : 7 - Port :  )/;8=Casa 8 ( Nr.logic : 8 - Port : COM12 )/COM12");
    // Register 8 is of model 4, so it drops out of both views, while row 0 passes in ViewMic
    // although its model is 0.
    m->TipCasa = 5;
    EXPECT_EQ(Randuri(m->ViewMare), "7=Casa 7 ( Nr.logic : 7 - Port :  )/");
    EXPECT_EQ(Randuri(m->ViewMic), "0=Fara casa ( Nr.logic : 0 - Port :  )/;7=Casa 7 ( Nr.logic : 7 - Port :  )/")
        << "the row of key 0 is always offered";
    // The model filter is switched off again so that the constant alone narrows the list from here
    // on.
    m->TipCasa = 0;
    a->ExecSQL("UPDATE constval SET valoare = '8' WHERE codconstluna = 37407");
    Constante(a);
    EXPECT_EQ(Randuri(m->ViewMic),
              "0=Fara casa ( Nr.logic : 0 - Port :  )/;8=Casa 8 ( Nr.logic : 8 - Port : COM12 )/COM12");
    EXPECT_EQ(Randuri(m->ViewMare),
              "7=Casa 7 ( Nr.logic : 7 - Port :  )/;8=Casa 8 ( Nr.logic : 8 - Port : COM12 )/COM12")
        << "the browse view ignores the one register";
    // Subunit 1 reads the allowed subunits from the table. It is emptied first so that 3 is its
    // single entry, and the result must equal the one obtained with the subunit set to 3 directly.
    a->VS.g_Subunitate = 1;
    a->ExecSQL("DELETE FROM tmp_subunitdedicate");
    a->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_EQ(Randuri(m->ViewMare),
              "7=Casa 7 ( Nr.logic : 7 - Port :  )/;8=Casa 8 ( Nr.logic : 8 - Port : COM12 )/COM12");
}

TEST_F(CaseMarcat, SaveChecksInOrder)
{
    // The expected messages pass through Afisat, so they have the form in which mesaje holds them.
    const String descriere = Afisat("Introduceti descrierea casei de marcat");
    const String numar = Afisat("Definiti un numar logic corespondent casei de marcat");
    const String gestiune = Afisat("Specificati cel putin o Gestiune care sa deserveasca Casa de Marcat");
    const String tva = Afisat("``Nu poti asigna acelasi cod de TVA la doua cote diferite");
    // den, nr and gest say which of the description, number and unit are filled in. cod1 and cod2
    // go to the first two VAT rate rows, and asteptate lists the messages in the order they must
    // appear.
    struct Caz
    {
        const char *nume;
        int tip;
        bool den, nr, gest;
        const char *cod1, *cod2;
        std::vector<String> asteptate;
        bool gestInEdit = false, codInEdit = false; // the last row still being typed when saving
    };
    // The first cases show which checks end the save. A missing description or number gives one
    // message even though the unit is missing and the code repeats too. A missing unit does not
    // stop the checks, so the repeated code is reported after it. Two empty codes do not count as
    // repeated. Model 0 needs neither number nor unit, and model 10 needs a unit but no number.
    const Caz cazuri[] = {
        {"no description", 4, false, false, false, "1", "1", {descriere}},
        {"no number", 4, true, false, false, "1", "1", {numar}},
        {"no unit, a repeated code", 4, true, true, false, "1", "1", {gestiune, tva}},
        {"a repeated code", 4, true, true, true, "1", "1", {tva}},
        {"no unit", 4, true, true, false, "1", "2", {gestiune}},
        {"two empty codes", 4, true, true, true, "", "", {}},
        {"model 0 without number or unit", 0, true, false, false, "1", "", {}},
        {"model 10 without number", 10, true, false, true, "", "", {}},
        {"model 10 without unit", 10, true, false, false, "", "", {gestiune}},
        {"a repeated code still typed", 4, true, true, true, "1", "1", {tva}, false, true},
        {"a unit still typed", 4, true, true, true, "1", "2", {}, true, false},
    };
    Deschide();
    for (const Caz &c : cazuri)
    {
        // Cleared per case, because the whole list is compared with the expected one below.
        mesaje.clear();
        m->CaseMarcat->NetAppend();
        TDataSet *t = m->CaseMarcat;
        if (c.den)
            t->FieldByName("DENUMIRE")->SetAsString(c.nume);
        if (c.nr)
            t->FieldByName("NUMAR")->SetAsInteger(3);
        t->FieldByName("TIP")->SetAsInteger(c.tip);
        // The row is appended and filled but not posted, as when the user saves with the cursor
        // still in the grid. The save must count it as a unit.
        if (c.gest && c.gestInEdit)
        {
            m->CaseMarcat1->Append();
            m->CaseMarcat1->FieldByName("CODGESTIUNE")->SetValue(Variant(1));
        }
        else if (c.gest)
            Rand(m->CaseMarcat1, "CODGESTIUNE", Variant(1));
        // The rows are already there after the append. The codes below are written into existing
        // rows, so a different count would put them on the wrong rates.
        ASSERT_EQ(m->CaseMarcat2->RecordCount(), 4) << "one row per rate of the firm";
        m->CaseMarcat2->First();
        Rand(m->CaseMarcat2, "PARAMCASA", Variant(String(c.cod1)), false);
        m->CaseMarcat2->Next();
        // The second code stays in edit without a Post. With the first row already holding 1, the
        // repeated code must still be found.
        if (c.codInEdit)
        {
            m->CaseMarcat2->Edit();
            m->CaseMarcat2->FieldByName("PARAMCASA")->SetValue(Variant(String(c.cod2)));
        }
        else
            Rand(m->CaseMarcat2, "PARAMCASA", Variant(String(c.cod2)), false);
        // The dialogs are announced before the save that raises them. The pending count checked
        // afterwards must be 0, so a message that was expected but not shown fails the case.
        Mesaje(int(c.asteptate.size()));
        const bool salvat = Salveaza();
        EXPECT_EQ(salvat, c.asteptate.empty()) << c.nume;
        EXPECT_EQ(mesaje, c.asteptate) << c.nume;
        ASSERT_EQ(h.PendingExpectations(), 0) << c.nume;
        // A refused save leaves the new register in its append state. It is cancelled so that the
        // next case starts from a fresh append.
        if (!salvat)
            m->CaseMarcat->NetCancel();
    }
    // Exactly the four cases without messages reached the table. Codes from 1000 up select the
    // registers saved here, leaving out lower ones such as 102 and 103. A NULL number is turned
    // into a dash, since otherwise the whole piece would be NULL and the register would vanish
    // from the list.
    EXPECT_EQ(Val("SELECT string_agg(denumire || ':' || tip || ':' || COALESCE(numar::text, '-'), ',' ORDER BY "
                  "codcasemarcat) FROM ncasemarcat WHERE codcasemarcat >= 1000"),
              "two empty codes:4:3,model 0 without number or unit:0:-,model 10 without number:10:-,a unit still typed:4:3");
    // The code 1 went to the first rate, 19. The empty code typed on the 9 row shows as a dash, so
    // it was stored as NULL and not as an empty string.
    EXPECT_EQ(Val("SELECT string_agg(procent_tva || '=' || COALESCE(paramcasa, '-'), ',' ORDER BY codcasemarcat2) "
                  "FROM ncasemarcat2 WHERE codcasemarcat = (SELECT codcasemarcat FROM ncasemarcat WHERE "
                  "denumire = 'model 0 without number or unit')"),
              "19.00=1,9.00=-,5.00=-,0.00=-")
        << "the codes edited on the rates' rows of a new register";
}

TEST_F(CaseMarcat, PaymentRowsFollowTheModel)
{
    // The stored names are inserted before the module is opened. The one for mode 4 of model 0
    // reappears as 4:Tichete in the last layout of this test.
    a->ExecSQL("INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES (0, 4, 'Tichete'), (10, 2, 'Card')");
    Deschide();
    Noua(TTipCasa::Datecs);
    EXPECT_EQ(Plati(), "1:CEC,2:Card,3:Tichete");
    // The hidden mark is put on mode 2, which exists in each of the layouts that follow, so it can
    // be traced through them.
    m->TipuriPlati->Locate("TIPPLATA", Variant(2));
    Rand(m->TipuriPlati, "INVIZIBIL", Variant(1), false);
    // Rows are matched by mode number, not by name: mode 2 turns from Card into CreditCard and
    // keeps its star, while modes 4 to 6 are added.
    m->ResetListaModuriPlata(TTipCasa::XKube);
    EXPECT_EQ(Plati(), "1:Cec,2:CreditCard*,3:TicheteMasa,4:BonValoric,5:DebitCard,6:TicheteCadou")
        << "a row that stays keeps its hidden mark";
    // Going back to the shorter list must remove modes 4 to 6 and bring the old names back, with
    // the mark still on mode 2.
    m->ResetListaModuriPlata(TTipCasa::Datecs);
    EXPECT_EQ(Plati(), "1:CEC,2:Card*,3:Tichete");
    m->ResetListaModuriPlata(TTipCasa::PosuriAnzi);
    EXPECT_EQ(Plati(), "1:Numerar,2:Card*") << "the names stored for the model, in mode order";
    m->ResetListaModuriPlata(TTipCasa::Nedefinita);
    EXPECT_EQ(Plati(), "1:CEC,2:Card*,3:Bon Valoric,4:Tichete");
    // a mode appended twice is laid out once
    m->TipuriPlati->Append();
    // A second row for mode 2 is posted by hand. The next layout must leave a single Card and four
    // rows in all.
    m->TipuriPlati->FieldByName("TIPPLATA")->SetAsInteger(2);
    m->TipuriPlati->FieldByName("DENPLATA")->SetAsString("dublura");
    m->TipuriPlati->Post();
    m->ResetListaModuriPlata(TTipCasa::Nedefinita);
    EXPECT_EQ(Plati().count(":Card"), 1) << Plati().toStdString();
    EXPECT_EQ(m->TipuriPlati->RecordCount(), 4);
    // The register was used just to lay out rows and is dropped without a save.
    m->CaseMarcat->NetCancel();
}

// A Sapel register's own payment name, saved in one session, is what another session's lists give for the model.
TEST_F(CaseMarcat, SavedPaymentNamesAreTheSessionsLists)
{
    Deschide();
    // The model is set before the append, so the module works on Sapel registers from the start.
    m->TipCasa = TTipCasa::Sapel;
    Noua(TTipCasa::Sapel);
    // A unit is needed here because this register is really saved.
    Rand(m->CaseMarcat1, "CODGESTIUNE", Variant(1));
    m->TipuriPlati->Locate("TIPPLATA", Variant(4));
    Rand(m->TipuriPlati, "DENPLATA", Variant(String("Voucher")), false);
    ASSERT_TRUE(Salveaza());
    // The position in a model's list is the mode number, so Strings(4) is the name given to mode 4
    // just above.
    EXPECT_EQ(static_cast<TStringList *>(ModuriPlataCase->Objects(TTipCasa::Sapel))->Strings(4), "Voucher")
        << "the save of a Sapel register reloads the session's lists";

    // The lists live in this process and already hold the new name. They are freed and rebuilt so
    // that Voucher can come back only from the database, read through session b.
    ElibereazaModuriPlataCase();
    SetModuriPlataCase();
    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    SetModuriPlataDefinitedeUser(b);
    const auto *l = static_cast<TStringList *>(ModuriPlataCase->Objects(TTipCasa::Sapel));
    // Position 0 is cash and 1 to 13 are the other modes, which agrees with the 13 stored rows
    // counted below.
    ASSERT_EQ(l->Count(), 14);
    EXPECT_EQ(l->Strings(4), "Voucher");
    // The neighbouring mode keeps its default name, so the saved name went to its own position
    // alone.
    EXPECT_EQ(l->Strings(5), "Mod plata 02");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM tipuriplati WHERE tipcasa = 1"), "13")
        << "one row per non-cash mode of the model";
    Qlv32_MainSQLConnection = a;
}

TEST_F(CaseMarcat, WhileOneSessionEditsARegisterAnothersEditIsRefused)
{
    Deschide();
    ASSERT_TRUE(lista->Go(102));
    // Session a now holds register 102 in edit until the end of the test.
    m->CaseMarcat->NetEdit();

    // The second user gets a module, a connection and a browse list of its own. The main
    // connection is switched before the module is built, and the dataset gets its connection and
    // list before it is opened.
    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TCaseMarcatDB>(nullptr, b);
    BrowseList listB(b, "SELECT codcasemarcat FROM ncasemarcat ORDER BY codcasemarcat", "PKG_NOMCASEMARCAT");
    mb->CaseMarcat->SetConnection(b);
    mb->CaseMarcat->SetCurrentView(&listB);
    mb->CaseMarcat->Open();
    ASSERT_TRUE(listB.Go(102));
    // The refusal comes as an exception, and the dataset must not be left in edit after it.
    EXPECT_ANY_THROW(mb->CaseMarcat->NetEdit());
    EXPECT_NE(mb->CaseMarcat->State(), dsEdit);
    // another register is free
    ASSERT_TRUE(listB.Go(103));
    // The row is read again after moving to 103, before the edit. This edit must succeed, which
    // shows that the lock covers one register and not the whole table.
    mb->CaseMarcat->NetRefresh();
    EXPECT_NO_THROW(mb->CaseMarcat->NetEdit());
    // The order matters here: the edit is cancelled, then the list is detached because listB is a
    // local destroyed before mb would be, then the module goes while b is still the main
    // connection. Session a gives up its own edit last.
    mb->CaseMarcat->NetCancel();
    mb->CaseMarcat->SetCurrentView(nullptr);
    mb.reset();
    Qlv32_MainSQLConnection = a;
    m->CaseMarcat->NetCancel();
}

TEST_F(CaseMarcat, ADeletedRegisterTakesItsUnitsAndCodesButNotItsModelsPaymentNames)
{
    // Register 102 gets a unit row so that the cascade has something to remove, and model 4 gets a
    // payment name that must survive.
    a->ExecSQL("INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune) VALUES (87431, 102, 1)");
    a->ExecSQL("INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES (4, 1, 'CEC')");
    Deschide();
    ASSERT_TRUE(lista->Go(102));
    m->CaseMarcat->NetRefresh();
    // The flag is raised just for the delete and lowered right after it, so later dialogs are not
    // affected.
    MsgDlgUnattended = true;
    m->CaseMarcat->NetDelete();
    MsgDlgUnattended = false;
    TQlvSQLConnection *b = Sesiune("ana", 2);
    // The counts are read from the other session, so they show committed data. Payment names are
    // keyed by model and not by register, hence 0/0/0/1: register, units and codes gone, name
    // kept.
    EXPECT_EQ(Scalar(b, "SELECT (SELECT count(*) FROM ncasemarcat WHERE codcasemarcat = 102) || '/' || (SELECT "
                        "count(*) FROM ncasemarcat1 WHERE codcasemarcat = 102) || '/' || (SELECT count(*) FROM "
                        "ncasemarcat2 WHERE codcasemarcat = 102) || '/' || (SELECT count(*) FROM tipuriplati WHERE "
                        "tipcasa = 4)"),
              "0/0/0/1");
}

// A receipt of the XKube demo register stored through the emulation's module, then printed by another session the
// way the receipt callers do: the register's settings, the lines, the payments of its EMULARE2 rows.
TEST_F(CaseMarcat, AStoredReceiptIsPrintedFromAnotherSession)
{
    // The module is held in the global EmulareDB. It is released further down, before the other
    // session takes over.
    TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
    TEmulareDB *e = EmulareDB;
    BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
    e->Emulare->SetConnection(a);
    e->Emulare->SetCurrentView(&bonuri);
    e->Emulare->Open();
    e->Emulare->NetAppend();
    e->Emulare->FieldByName("CODCASAMARCAT")->SetAsInteger(103);
    e->Emulare->FieldByName("TIPCASAMARCAT")->SetAsInteger(TTipCasa::XKube);
    // The header value equals the payments inserted later, 10.20 + 20.15 + 7.10 = 37.45. The lines
    // come to 12.45 + 24.99 = 37.44, so a total recomputed from them would not match the one
    // checked at the end.
    e->Emulare->FieldByName("VALOARE")->SetAsFloat(37.45);
    struct Linie
    {
        int obiect;
        double cant, pret, tva;
    };
    for (const Linie &l : {Linie{1, 3, 4.15, 19}, Linie{2, 1.5, 16.66, 9}})
    {
        e->Emulare1->Append();
        e->Emulare1->FieldByName("CODOBIECT")->SetAsInteger(l.obiect);
        e->Emulare1->FieldByName("CANT")->SetAsFloat(l.cant);
        e->Emulare1->FieldByName("PRET")->SetAsFloat(l.pret);
        e->Emulare1->FieldByName("PRETART")->SetAsFloat(l.pret);
        e->Emulare1->FieldByName("PROCTVABON")->SetAsFloat(l.tva);
        e->Emulare1->Post();
    }
    MsgDlgUnattended = true;
    StocheazaBon(e);
    MsgDlgUnattended = false;
    // The key of the receipt just stored is taken as the highest one for register 103.
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 103");
    // The payments are inserted directly: mode 0 is cash, 2 and 3 are not. They are needed by the
    // printing part and by the independent sum at the end.
    a->ExecSQL("INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (98701, " + cod +
               ", 0, 10.20), (98702, " + cod + ", 2, 20.15), (98703, " + cod + ", 3, 7.10)");
    // The browse list is a local, so it is detached before the module is released and nothing
    // keeps a pointer to it.
    e->Emulare->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(EmulareDB);

    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    Constante(b);
    const bool manual = platform::TimerService::Manual();
    platform::TimerService::SetManual(false); // the fake driver's timer runs on the real clock
    QTemporaryDir dir;
    QByteArray cerere;
    TTimer driver(nullptr);
    driver.SetInterval(20);
    // Plays the driver's side of the file exchange. On each tick it looks for the request file,
    // keeps its bytes, deletes it and then writes the answer file, so the request is gone before
    // an answer exists. A failed assertion in here leaves only the handler, though the test is
    // still marked as failed.
    driver.OnTimer = [&](TObject *)
    {
        const String f = dir.filePath("ONLINE_2.TXT");
        if (!FileExists(f))
            return;
        QFile in(f);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        cerere = in.readAll();
        in.close();
        DeleteFile(f);
        QFile out(dir.filePath("ERROR_2.TXT"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 OK\r\nBon 1\r\n");
    };
    driver.SetEnabled(true);

    int64_t subunitate = 0;
    const int tip = TEmulareDB::GetTipCasaDeMarcat(
        Scalar(b, "SELECT codcasamarcat FROM emulare WHERE codemulare = " + cod).toLongLong(), subunitate);
    ASSERT_EQ(tip, TTipCasa::XKube);
    TEmulare bon(TTipCasaEmul(tip), teLocala);
    ASSERT_TRUE(bon.CitesteParametriCasa(103));
    // Set after the register's settings are read, so the temporary folder watched by the timer is
    // the one in force.
    bon.KonstDirDriver = dir.path();
    bon.ValoareBon = b->ExecSQLScalar("SELECT valoare FROM emulare WHERE codemulare = " + cod).AsFloat();
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(b);
    // Ordered by the line's own index, because the sale records are compared in sequence below.
    linii.SetSQLText("SELECT o.denumire, l.cant, l.pret, l.pretart, l.proctvabon FROM emulare1 l JOIN nartobj o ON "
                     "o.codobiect = l.codobiect WHERE l.codemulare = " +
                     cod + " ORDER BY l.indexlocal");
    linii.Open();
    for (; !linii.Eof(); linii.Next())
    {
        auto *r = new TInfoArt;
        r->Cant = linii.FieldByName("cant")->AsFloat();
        r->Pret = linii.FieldByName("pret")->AsFloat();
        r->PretArt = linii.FieldByName("pretart")->AsFloat();
        int dep = 0;
        // The department is looked up from the VAT rate: 19 gives 1 and 9 gives 2, as the expected
        // sale records show.
        ASSERT_TRUE(bon.GetDepArticol(linii.FieldByName("proctvabon")->AsFloat(), dep));
        r->ProcTVA_DEP = dep;
        bon.TotalizeazaArticol(linii.FieldByName("denumire")->AsString(), r);
    }
    ASSERT_EQ(bon.ListaArticole->Count(), 2);
    TModPlataXkube plata;
    TQlvDBSQLTable plati(nullptr);
    plati.SetConnection(b);
    plati.SetSQLText("SELECT tipplata, valoare FROM emulare2 WHERE codemulare = " + cod + " ORDER BY tipplata");
    plati.Open();
    for (; !plati.Eof(); plati.Next())
    {
        const double v = plati.FieldByName("valoare")->AsFloat();
        // Cash has no field and falls to the default branch. What the fields leave uncovered is
        // printed as cash: 37.45 less 27.25 is 10.20.
        switch (plati.FieldByName("tipplata")->AsInteger())
        {
        case 1:
            plata.Cec += v;
            break;
        case 2:
            plata.CreditCard += v;
            break;
        case 3:
            plata.TicheteMasa += v;
            break;
        default:
            break;
        }
    }
    bon.ModPlata = &plata;
    String mesaj;
    // The result is kept in a variable so that the timer is stopped and the timer mode restored
    // before the assertion, which may end the test.
    const bool listat = bon.DoListBon(mesaj, nullptr);
    // The payments object is a local declared after the receipt and is destroyed first, so the
    // pointer is cleared as soon as printing is done.
    bon.ModPlata = nullptr;
    driver.SetEnabled(false);
    platform::TimerService::SetManual(manual);
    ASSERT_TRUE(listat) << mesaj.toStdString();

    int64_t toate = 0, necash = 0;
    std::vector<String> vanzari;
    for (const String &r : String::fromLatin1(cerere).split("\r\n", Qt::SkipEmptyParts))
    {
        // Records starting with 5 are payments, with the amount in bani in field 1 and the mode in
        // field 2, where 1 is cash. Records starting with 1 are sales, with department, price in
        // bani and quantity in thousandths: 1.5 at 16.66 on department 2 reads 2@1666x1500.
        const QStringList c = r.split(';');
        if (c[0] == "5")
        {
            toate += c[1].toLongLong();
            if (c[2] != "1")
                necash += c[1].toLongLong();
        }
        else if (c[0] == "1")
            vanzari.push_back(c[4] + "@" + c[5] + "x" + c[6]);
    }
    EXPECT_EQ(vanzari, (std::vector<String>{"1@415x3000", "2@1666x1500"}));
    // The payments must add up to 3745 and the non-cash ones to 2725. The multiplication by 100 is
    // done on the server, so the expected values do not pass through a double.
    EXPECT_EQ(toate, Scalar(b, "SELECT (valoare * 100)::bigint FROM emulare WHERE codemulare = " + cod).toLongLong());
    EXPECT_EQ(necash, Scalar(b, "SELECT (sum(valoare) * 100)::bigint FROM emulare2 WHERE tipplata > 0 AND "
                                "codemulare = " +
                                    cod)
                          .toLongLong());
    Qlv32_MainSQLConnection = a;
}
// A receipt stored through the emulation's module, read by another session and sent to the print server: the
// register's number and port from its stored row, the total from EMULARE, the lines' net value equal to an
// independent sum over EMULARE1.
TEST_F(CaseMarcat, AStoredReceiptIsSentToThePrintServerFromAnotherSession)
{
    // The number and port are changed in the stored row, so the 7 and Com4 found in the packet
    // must have been read from it.
    a->ExecSQL("UPDATE ncasemarcat SET numar = 7, port = 4 WHERE codcasemarcat = 103");
    TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
    TEmulareDB *e = EmulareDB;
    BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
    e->Emulare->SetConnection(a);
    e->Emulare->SetCurrentView(&bonuri);
    e->Emulare->Open();
    e->Emulare->NetAppend();
    e->Emulare->FieldByName("CODCASAMARCAT")->SetAsInteger(103);
    e->Emulare->FieldByName("TIPCASAMARCAT")->SetAsInteger(TTipCasa::XKube);
    // The header total is set apart from the lines, whose net value is 35.57, so the total and the
    // net sum in the packet are two separate checks.
    e->Emulare->FieldByName("VALOARE")->SetAsFloat(34.77);
    struct Linie
    {
        int obiect;
        double cant, pretart, discount, tva;
    };
    for (const Linie &l : {Linie{1, 3, 4.15, 0, 19}, Linie{2, 1.5, 16.66, 7.5, 9}})
    {
        e->Emulare1->Append();
        e->Emulare1->FieldByName("CODOBIECT")->SetAsInteger(l.obiect);
        e->Emulare1->FieldByName("CANT")->SetAsFloat(l.cant);
        e->Emulare1->FieldByName("PRETART")->SetAsFloat(l.pretart);
        // PRET is the price after discount: 16.66 less 7.5 percent is 15.4105. PRETART keeps the
        // full price, from which the net value is recomputed at the end.
        e->Emulare1->FieldByName("PRET")->SetAsFloat(l.pretart * (1 - l.discount / 100));
        e->Emulare1->FieldByName("DISCOUNT")->SetAsFloat(l.discount);
        e->Emulare1->FieldByName("PROCTVABON")->SetAsFloat(l.tva);
        e->Emulare1->Post();
    }
    MsgDlgUnattended = true;
    StocheazaBon(e);
    MsgDlgUnattended = false;
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 103");
    e->Emulare->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(EmulareDB);

    using S = platform::testing::TcpStep;
    // The server is created before the constants are written, because its address and port are
    // known only then. It accepts one exchange: it waits for a line and answers LISTAREOK.
    platform::testing::ScriptedTcpServer server({{S::AwaitLine(), S::Send("LISTAREOK\r\n")}});
    a->ExecSQL("UPDATE constval SET valoare = '1' WHERE codconstluna = 37409");
    a->ExecSQL("UPDATE constval SET valoare = '" + server.Address() + "' WHERE codconstluna = 37410");
    a->ExecSQL("UPDATE constval SET valoare = '" + IntToStr(int64_t(server.Port())) + "' WHERE codconstluna = 37411");
    // The second session is opened after the constants are updated, and the next check confirms
    // that it sees remote printing switched on.
    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    Constante(b);
    // what the sales screens copy in
    ASSERT_EQ(KConst->GetConstObj("RemoteEmulare", true)->AsInteger(), 1);
    int64_t subunitate = 0;
    const int tip = TEmulareDB::GetTipCasaDeMarcat(103, subunitate);
    TEmulare bon(TTipCasaEmul(tip), teRemote);
    bon.IPServerEmulare = KConst->GetConstObj("IPServerEmulare", true)->AsString();
    bon.PortServerEmulare = int(KConst->GetConstObj("PortServerEmulare", true)->AsInteger());
    // A timeout of 0 or below is raised to 1.
    bon.TimeOutServerEmulare = std::max(1, int(KConst->GetConstObj("TimeOutServerEmulare", true)->AsInteger()));
    ASSERT_TRUE(bon.CitesteParametriCasa(103));
    bon.ValoareBon = b->ExecSQLScalar("SELECT valoare FROM emulare WHERE codemulare = " + cod).AsFloat();
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(b);
    linii.SetSQLText("SELECT o.denumire, l.cant, l.pret, l.pretart, l.discount, l.proctvabon FROM emulare1 l JOIN "
                     "nartobj o ON o.codobiect = l.codobiect WHERE l.codemulare = " +
                     cod + " ORDER BY l.indexlocal");
    linii.Open();
    for (; !linii.Eof(); linii.Next())
    {
        auto *r = new TInfoArt;
        r->Cant = linii.FieldByName("cant")->AsFloat();
        r->Pret = linii.FieldByName("pret")->AsFloat();
        r->PretArt = linii.FieldByName("pretart")->AsFloat();
        r->Discount = linii.FieldByName("discount")->AsFloat();
        int dep = 0;
        ASSERT_TRUE(bon.GetDepArticol(linii.FieldByName("proctvabon")->AsFloat(), dep));
        r->ProcTVA_DEP = dep;
        bon.TotalizeazaArticol(linii.FieldByName("denumire")->AsString(), r);
    }
    String mesaj;
    ASSERT_TRUE(bon.DoListBon(mesaj, nullptr));
    // The packet is checked with explicit connections from here on, so the main one can be
    // restored already.
    Qlv32_MainSQLConnection = a;

    std::map<String, String> chei;
    double net = 0;
    // The server receives on its own pace, so the end mark is polled every 5 milliseconds. After 5
    // seconds the loop gives up and the checks below fail instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Received().find("[ENDPACHET]") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (const String &r : String::fromUtf8(server.Received()).split("\r\n", Qt::SkipEmptyParts))
    {
        // Pos counts from 1 and gives 0 when nothing is found, so section lines without an equals
        // sign are skipped. For NRCASA=7 it gives 7: the key is the first 6 characters and the
        // value starts at 8.
        const int eq = Pos("=", r);
        if (eq == 0)
            continue;
        const String cheie = Copy(r, 1, eq - 1), valoare = Copy(r, eq + 1, r.length());
        chei[cheie] = valoare;
        // Item lines are recognised by their prefix. The _UM keys share it but do not carry the
        // amounts, so they are left out.
        if (Pos("ITEM_", cheie) == 1 && Pos("_UM", cheie) == 0)
        {
            TStringList c;
            emuldrv::SpargeLinie(valoare, u';', &c);
            auto numar = [&](int i) { return StrToFloat(c.Strings(i), FormatSettings()); };
            // The discount is an optional last field, read only when the line has more than five.
            const double disc = c.Count() > 5 ? numar(5) : 0;
            // Each line is rounded to the cent before it is added, as the SQL below does: 3 x 4.15
            // = 12.45, and 1.5 x 16.66 less 7.5 percent = 23.11575, rounded to 23.12, together
            // 35.57.
            net += Round(numar(1) * numar(3) * (1 - disc / 100) * 100) / 100.0;
        }
    }
    EXPECT_EQ(chei["NRCASA"], Val("SELECT numar FROM ncasemarcat WHERE codcasemarcat = 103"));
    EXPECT_EQ(chei["PORTSERIAL"], "Com" + Val("SELECT port FROM ncasemarcat WHERE codcasemarcat = 103"));
    // The user is the number given to Sesiune when b was opened.
    EXPECT_EQ(chei["USERID"], "2");
    EXPECT_EQ(chei["ARTICOLE"], "2");
    EXPECT_EQ(chei["TOTALBON"],
              FormatFloat("0.00", b->ExecSQLScalar("SELECT valoare FROM emulare WHERE codemulare = " + cod).AsFloat()));
    // The sum is rounded once more to whole bani, which removes the small errors of adding doubles
    // before it is compared with the server's integer, 3557.
    EXPECT_EQ(Round(net * 100), Scalar(b, "SELECT (sum(round(pretart * cant * (1 - coalesce(discount, 0) / 100), 2)) "
                                          "* 100)::bigint FROM emulare1 WHERE codemulare = " +
                                              cod)
                                    .toLongLong());
}
// The card part of a stored receipt, read by another session in the sales screens' calling order, reaches the card
// window and the terminal's request as stored: 1024.35 (102434.99... as a double times 100) is charged as 102435
// bani, the window showing it with the program's separators.
TEST_F(CaseMarcat, TheCardPartOfAStoredReceiptIsChargedAsStored)
{
    TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
    TEmulareDB *e = EmulareDB;
    BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
    e->Emulare->SetConnection(a);
    e->Emulare->SetCurrentView(&bonuri);
    e->Emulare->Open();
    e->Emulare->NetAppend();
    e->Emulare->FieldByName("CODCASAMARCAT")->SetAsInteger(103);
    e->Emulare->FieldByName("TIPCASAMARCAT")->SetAsInteger(TTipCasa::XKube);
    // The total is the 10 in cash plus the 1024.35 on card inserted below, so charging the whole
    // receipt instead of its card part would show.
    e->Emulare->FieldByName("VALOARE")->SetAsFloat(1034.35);
    e->Emulare1->Append();
    e->Emulare1->FieldByName("CODOBIECT")->SetAsInteger(1);
    e->Emulare1->FieldByName("CANT")->SetAsFloat(1);
    e->Emulare1->FieldByName("PRET")->SetAsFloat(1034.35);
    e->Emulare1->FieldByName("PRETART")->SetAsFloat(1034.35);
    e->Emulare1->FieldByName("PROCTVABON")->SetAsFloat(19);
    e->Emulare1->Post();
    MsgDlgUnattended = true;
    StocheazaBon(e);
    MsgDlgUnattended = false;
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 103");
    a->ExecSQL("INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (98711, " + cod +
               ", 0, 10), (98712, " + cod + ", 2, 1024.35)");
    e->Emulare->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(EmulareDB);
    a->ExecSQL("UPDATE constval SET valoare = '1' WHERE codconstluna = 37413");
    a->ExecSQL("UPDATE constval SET valoare = '2' WHERE codconstluna = 37414");

    platform::testing::SerialDevice terminal;
    QTemporaryDir dosar;
    const String folder = ProgramFolder();
    // The program folder is moved to a temporary one before the defaults file is written, so COM2
    // is mapped to the fake terminal without touching the real settings. The old folder is put
    // back after the window closes.
    platform::SetProgramFolder(dosar.path() + "/");
    WriteDefaultValue(kSectiunePorturiSeriale, "COM2", terminal.Path(), "Defaults.Ini");

    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    Constante(b);
    const double card =
        b->ExecSQLScalar("SELECT valoare FROM emulare2 WHERE tipplata = 2 AND codemulare = " + cod).AsFloat();
    auto f = std::make_unique<TPosBancar>(nullptr, int(KConst->GetConstObj("ComunicPosEMUL", true)->AsInteger()));
    f->SetSuma(card);
    // A port below 1 is raised to 1. COM2 is the port mapped to the fake terminal above.
    f->PosPort = std::max(1, int(KConst->GetConstObj("PortPosEmul", true)->AsInteger()));
    f->SetIPPosViva(KConst->GetConstObj("IPVivaEmul", true)->AsString());
    f->SessionID = StrToIntDef(GetLastSequenceValue("SEQ_EMULARE_CODEMULARE"), 1);
    // The text is read before the window is shown, because the form is destroyed before the
    // checks.
    const String afisat = f->ESuma->Text();
    // The handler is registered before ShowModal, which does not return until the window closes.
    // Inside it the warning is announced first, then the test clock moves 2 seconds ahead, during
    // which the silent terminal is given up on.
    h.ExpectModal(
        [&](TCustomForm &)
        {
            Mesaje(1); // the silent terminal's warning
            h.Advance(2000);
        });
    f->ShowModal();
    f.reset();
    platform::SetProgramFolder(folder);
    Qlv32_MainSQLConnection = a;

    EXPECT_EQ(afisat, "1.024,35");
    const std::string cerere = terminal.Received(60, 2000);
    ASSERT_GT(cerere.size(), 20u);
    // The amount is the text between the first two field separator characters of the request. It
    // must read 102435, where cutting the double product to an integer would give 102434.
    const std::size_t fs1 = cerere.find('\x1C');
    const std::size_t fs2 = cerere.find('\x1C', fs1 + 1);
    ASSERT_NE(fs2, std::string::npos);
    EXPECT_EQ(String::fromStdString(cerere.substr(fs1 + 1, fs2 - fs1 - 1)),
              Val("SELECT (valoare * 100)::bigint FROM emulare2 WHERE tipplata = 2 AND codemulare = " + cod));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Afisat("Eroare de comunicatie seriala.  \r\rNu primesc nici un mesaj de la POS "));
}
// A stored receipt printed from another session through the SuccesM and Optima 1020 drivers' folders: the
// payment records add up to EMULARE.VALOARE and the non-cash ones to an independent sum over EMULARE2, to the
// cent; the return line is marked as the firm's setting of that session says.
TEST_F(CaseMarcat, AStoredReceiptThroughTheSuccesMAndOptima1020Drivers)
{
    TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
    TEmulareDB *e = EmulareDB;
    BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
    e->Emulare->SetConnection(a);
    e->Emulare->SetCurrentView(&bonuri);
    e->Emulare->Open();
    e->Emulare->NetAppend();
    e->Emulare->FieldByName("CODCASAMARCAT")->SetAsInteger(103);
    e->Emulare->FieldByName("TIPCASAMARCAT")->SetAsInteger(TTipCasa::XKube);
    // Equal to the payments added below: 1.90 + 7.10 + 20.15. The third line is a return, 2 pieces
    // of article 1 at 4.15.
    e->Emulare->FieldByName("VALOARE")->SetAsFloat(29.15);
    struct Linie
    {
        int obiect;
        double cant, pret;
    };
    for (const Linie &l : {Linie{1, 3, 4.15}, Linie{2, 1.5, 16.66}, Linie{1, -2, 4.15}})
    {
        e->Emulare1->Append();
        e->Emulare1->FieldByName("CODOBIECT")->SetAsInteger(l.obiect);
        e->Emulare1->FieldByName("CANT")->SetAsFloat(l.cant);
        e->Emulare1->FieldByName("PRET")->SetAsFloat(l.pret);
        e->Emulare1->FieldByName("PRETART")->SetAsFloat(l.pret);
        e->Emulare1->FieldByName("PROCTVABON")->SetAsFloat(19);
        e->Emulare1->Post();
    }
    MsgDlgUnattended = true;
    StocheazaBon(e);
    MsgDlgUnattended = false;
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 103");
    a->ExecSQL("INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (98721, " + cod +
               ", 0, 1.90), (98722, " + cod + ", 1, 7.10), (98723, " + cod + ", 2, 20.15)");
    e->Emulare->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(EmulareDB);
    a->ExecSQL("UPDATE constval SET valoare = '2' WHERE codconstluna = 37418");

    TQlvSQLConnection *b = Sesiune("ana", 2);
    Qlv32_MainSQLConnection = b;
    Constante(b);
    const bool manual = platform::TimerService::Manual();
    platform::TimerService::SetManual(false); // the fake driver's timer runs on the real clock
    QTemporaryDir dir;
    QByteArray cerere;
    TTimer driver(nullptr);
    driver.SetInterval(20);
    // The same fake driver serves both models in turn, so it stays enabled until the loop is over.
    driver.OnTimer = [&](TObject *)
    {
        const String f = dir.filePath("ONLINE_2.TXT");
        if (!FileExists(f))
            return;
        QFile in(f);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        cerere = in.readAll();
        in.close();
        DeleteFile(f);
        QFile out(dir.filePath("ERROR_2.TXT"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0 OK\r\n");
    };
    driver.SetEnabled(true);
    for (const TTipCasaEmul tip : {emSuccesM, emOptima1020})
    {
        // Emptied for each model, so the second one cannot pass on the request left by the first.
        cerere.clear();
        // The model comes from the loop and not from the stored register, whose settings are not
        // read here. That is why the department is fixed at 1 for all lines.
        TEmulare bon(tip, teLocala);
        bon.KonstDirDriver = dir.path();
        bon.ValoareBon = b->ExecSQLScalar("SELECT valoare FROM emulare WHERE codemulare = " + cod).AsFloat();
        TQlvDBSQLTable linii(nullptr);
        linii.SetConnection(b);
        linii.SetSQLText("SELECT o.denumire, l.cant, l.pret, l.pretart FROM emulare1 l JOIN nartobj o ON "
                         "o.codobiect = l.codobiect WHERE l.codemulare = " +
                         cod + " ORDER BY l.indexlocal");
        linii.Open();
        int art = 0;
        for (; !linii.Eof(); linii.Next())
        {
            auto *r = new TInfoArt;
            r->Art = ++art;
            r->Cant = linii.FieldByName("cant")->AsFloat();
            r->Pret = linii.FieldByName("pret")->AsFloat();
            r->PretArt = linii.FieldByName("pretart")->AsFloat();
            r->ProcTVA_DEP = 1;
            bon.TotalizeazaArticol(linii.FieldByName("denumire")->AsString(), r);
        }
        // A mode without rows gives 0 and not NULL, so the amount can be assigned as it is.
        auto suma = [&](int tipplata)
        {
            return b
                ->ExecSQLScalar("SELECT coalesce(sum(valoare), 0) FROM emulare2 WHERE tipplata = " +
                                IntToStr(tipplata) + " AND codemulare = " + cod)
                .AsFloat();
        };
        // The two drivers keep their payments in different types, so the same modes 1 and 2 go to
        // Cec and Card for one, Mod1 and Mod2 for the other. Cash is left out of both.
        if (tip == emSuccesM)
        {
            auto *p = new TModPlataSuccesM;
            p->Cec = suma(1);
            p->Card = suma(2);
            bon.ModPlata = p;
        }
        else
        {
            auto *p = new TModPlataOptima1020;
            p->Mod1 = suma(1);
            p->Mod2 = suma(2);
            bon.ModPlata = p;
        }
        String mesaj;
        ASSERT_TRUE(bon.DoListBon(mesaj, nullptr)) << mesaj.toStdString();
        int64_t toate = 0, necash = 0;
        bool retur = false;
        for (const String &r : String::fromLatin1(cerere).split("\r\n", Qt::SkipEmptyParts))
        {
            const QStringList c = r.split(';');
            if (c[0] == "5")
            {
                toate += c[1].toLongLong();
                if (c[2] != "1")
                    necash += c[1].toLongLong();
            }
            // A position of 1 means that the record begins with this text. The 830 in it is the
            // value of the return, 2 x 4.15 in bani.
            retur = retur || Pos("7;1;1;1;;830;1", r) == 1;
        }
        // For both models the payments must come to 2915 and the non-cash ones to 2725, which
        // leaves 190 as cash.
        EXPECT_EQ(toate, Scalar(b, "SELECT (valoare * 100)::bigint FROM emulare WHERE codemulare = " + cod).toLongLong())
            << int(tip);
        EXPECT_EQ(necash, Scalar(b, "SELECT (sum(valoare) * 100)::bigint FROM emulare2 WHERE tipplata > 0 AND "
                                    "codemulare = " +
                                        cod)
                              .toLongLong())
            << int(tip);
        // The return record has this form for SuccesM, so it is not asked of the other driver.
        if (tip == emSuccesM)
            EXPECT_TRUE(retur) << cerere.toStdString();
    }
    // The timer is stopped before the clock mode and the main connection are restored for the
    // tests that follow.
    driver.SetEnabled(false);
    platform::TimerService::SetManual(manual);
    Qlv32_MainSQLConnection = a;
}
} // namespace
