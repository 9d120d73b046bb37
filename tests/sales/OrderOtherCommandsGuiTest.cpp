// The order window's other commands over the sandbox, offscreen: the caller of an incoming call found through a
// local telephony service and put on the order, the token kept out of the all-constants list; marketing refused on
// other kinds; an invoiced car-service order keeping its vehicle; fixed assets refused on a new line without budget;
// the crash copy of a new order; the vehicle lookup only for the firm's own delegate.
#include "tests/sales/OrderWindowFixture.h"

#include "assets/MifixDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "sales/orders/CmdToWord.h"
#include "sales/orders/MailuriDoc.h"
#include "sales/orders/NComandDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/HttpServer.h"
#include "platform/rtl/SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Drives the order window's less used commands through the real form and a sandbox database, then
// checks messages, header fields and stored rows. Fereastra opens a new order of the given kind
// and Stocata a stored one whose code is left in codComanda; f, m, H() and L() then reach the
// form, its data module, the header and the lines. Choices a user would make are replaced by
// callbacks such as AlegeApel and CautaInConexiune, which must be set before the command runs. The
// telephony tests seed the token, start the service, open the window and point IT_URL at it, in
// that order.
class OrderOther : public OrderWindow
{
protected:
    // A step that shows one message box: its text returned.
    template <class F> String Mesajul(F Pas)
    {
        // The expectation is registered before the step because the box opens while Pas runs; its
        // text is left in m, which has to outlive the step.
        Mesaj m;
        ExpectMessage(m);
        Pas();
        return m.text;
    }
    // The seeded token with a value (stored as Base64, as the constants editor keeps a hidden text).
    void Token(const QByteArray &Valoare)
    {
        // The visible valafis holds a mask, while the value itself goes to constval, tied to this
        // row by codconstluna 79101.
        Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES (79101, "
             "79101, 2020, 1, 0, '*****')");
        // Base64 contains no apostrophe, so the encoded value can stand directly between the
        // quotes of the SQL text.
        Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('" + String::fromLatin1(Valoare.toBase64()) +
             "', 79101)");
    }
};

// A small telephony service for the loopback server. It remembers the last request and answers
// with the calls in apeluri, with 403 when the token or request is wrong, or with the status
// forced through stare.
struct Serviciu
{
    String token, cerere;
    int stare = 200;
    QJsonArray apeluri;
    platform::HttpServerResponse operator()(const platform::HttpServerRequest &r)
    {
        // A body that is not JSON gives an empty object, so token and cerere become empty and the
        // request ends in 403.
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.Body)).object();
        token = o["token"].toString();
        cerere = o["request"].toString();
        platform::HttpServerResponse a;
        a.StatusCode = stare;
        // A forced status wins over the token check and sends no body, but the token and request
        // are already recorded by then.
        if (stare != 200)
            return a;
        if (token != "cheie-secreta" || cerere != "activeCalls")
        {
            a.StatusCode = 403;
            return a;
        }
        // One call is sent as {"activeCalls":[{"number":"0740333"}]}; with no calls the list is
        // empty and the answer is still 200.
        a.Body = QJsonDocument(QJsonObject{{"activeCalls", apeluri}}).toJson().toStdString();
        return a;
    }
};

// Each of the four calls takes a different path: a stored phone with blanks, a stored phone that
// is longer than the number, a contact person's phone, and no match at all. The call chosen
// afterwards must fill the partner, contact, location and fiscal code together.
TEST_F(OrderOther, CallersAreFoundOnTheirDigitsAndFilledOnlyFromAPhoneThatBeginsWithTheNumber)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (99201, 'Alfa SRL'), (99202, 'Beta SRL'), (99203, 'Gama SRL')");
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, obs, telefon) VALUES (99301, 1, 99201, 'Sediu', '0740 111 "
         "222'), (99302, 1, 99202, 'Sediu', '0740333444')");
    // Partner 99203 has no phone of its own in nagenda, so 0755000111 can lead to it only through
    // this contact person.
    Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, functie, telefon) VALUES (99801, 99203, 'Pop', "
         "'Dan', 'Sofer', '0755000111')");
    Exec("INSERT INTO nagenda (codagenda, tip, sediusocial, codpart, obs) VALUES (99303, 0, 1, 99203, 'Gama sediu')");
    Exec(
        "INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal, cod_codfiscal) VALUES (99851, 99203, "
        "'RO99', 1, 99851)");
    Token("cheie-secreta");
    // Held by a shared pointer so that the server's handler and the test see the same object:
    // calls and status set here reach the service, and what it recorded can be read back.
    auto s = std::make_shared<Serviciu>();
    for (const char *n : {"0740111222", "0740333", "0755000111", "0799999999"})
        s->apeluri.append(QJsonObject{{"number", n}});
    platform::LoopbackHttpServer http([s](const platform::HttpServerRequest &r) { return (*s)(r); });
    Fereastra(18);
    // The address is known only once the server is running, so the constant cannot be seeded along
    // with the token.
    Seteaza("IT_URL", http.BaseUrl() + "/calls");
    std::map<String, std::tuple<int64_t, int64_t, String>> gasite;
    String ales = "0755000111";
    // Takes the place of the choice list. The cursor's position is the answer, so Locate comes
    // last, after the loop has run to the end of the table; ales is captured by reference and can
    // be changed later.
    f->AlegeApel = [&](TMemTable *t)
    {
        for (t->First(); !t->Eof(); t->Next())
            gasite[t->FieldByName("Number")->AsString()] = {t->FieldByName("CodPart")->AsLargeInt(),
                                                            t->FieldByName("CodPersc")->AsLargeInt(),
                                                            t->FieldByName("CineSuna")->AsString()};
        return t->Locate("Number", Variant(ales), {});
    };
    f->PreluareApelTelefonic(nullptr);
    EXPECT_EQ(s->cerere, "activeCalls");
    EXPECT_EQ(s->token, "cheie-secreta") << "the token decoded";
    // Must stop the test on a wrong count: operator[] on a map adds a missing key with zeros, and
    // the checks for partner 0 below would then pass for a call that was never offered.
    ASSERT_EQ(gasite.size(), 4u);
    EXPECT_EQ(std::get<0>(gasite["0740111222"]), 0) << "matched on its digits, but the stored phone has blanks";
    EXPECT_EQ(std::get<0>(gasite["0740333"]), 99202) << "the stored phone begins with the number";
    EXPECT_EQ(std::get<2>(gasite["0740333"]), "Beta SRL");
    EXPECT_EQ(std::get<1>(gasite["0755000111"]), 99801);
    EXPECT_EQ(std::get<2>(gasite["0755000111"]), "Pop Dan - Sofer");
    EXPECT_EQ(std::get<0>(gasite["0799999999"]), 0);
    EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 99203) << "the contact person's partner";
    EXPECT_EQ(H()->FieldByName("CodPersC")->AsLargeInt(), 99801);
    EXPECT_EQ(H()->FieldByName("CodLocatie")->AsLargeInt(), 99303) << "the partner's default location";
    EXPECT_EQ(H()->FieldByName("CodFiscal")->AsLargeInt(), 99851) << "its main fiscal code";

    // an unknown caller is refused with its message and offered again
    ales = "0799999999";
    int oferit = 0;
    f->AlegeApel = [&](TMemTable *t)
    {
        // Declining the second offer ends the exchange. Choosing the unknown number again would
        // bring a second refusal, while Mesajul expects one box.
        if (++oferit > 1)
            return false;
        return t->Locate("Number", Variant(ales), {});
    };
    const String text = Mesajul([&] { f->PreluareApelTelefonic(nullptr); });
    EXPECT_EQ(text, Shown("Numar de telefon inexistent in baza de date.##Nu pot identifica clientul "));
    EXPECT_EQ(oferit, 2);
    EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 99203) << "the order keeps its partner";

    // a service that answers with an error offers nothing; the menu item records itself as the last one used
    s->stare = 500;
    // The counting callback above is still installed, so a count that stays at 0 proves the list
    // was not offered after the 500.
    oferit = 0;
    TMenuItem *item = f->Meniu("Preluare apeluri telefonice centrala InsideTelecom");
    ASSERT_NE(item, nullptr);
    // Clicked through the item, not by calling the handler with nullptr as before, because the
    // last command is compared with this very item.
    item->Click();
    EXPECT_EQ(oferit, 0);
    EXPECT_EQ(f->UltimaComandaRulata, item);
}

// The command runs with tracing on, and the trace is searched for the token both in clear and as
// stored. The service has no calls to give, so no choice has to be answered.
TEST_F(OrderOther, TheTokenIsAHiddenTextTheAllConstantsListDoesNotShowNorTheTrace)
{
    Token("cheie-secreta");
    auto s = std::make_shared<Serviciu>();
    platform::LoopbackHttpServer http([s](const platform::HttpServerRequest &r) { return (*s)(r); });
    Fereastra(18);
    Seteaza("IT_URL", http.BaseUrl());
    ShowMsgHolder();
    ASSERT_TRUE(MsgHolder);
    // The trace switch is global, so its former value is kept and put back once the text has been
    // copied.
    const bool oldTrace = MsgHolderTraceM;
    MsgHolderTraceM = true;
    f->PreluareApelTelefonic(nullptr);
    const String trace = MsgHolder->KMemo->Text();
    MsgHolderTraceM = oldTrace;
    EXPECT_EQ(s->token, "cheie-secreta");
    EXPECT_TRUE(trace.contains("IT_URL =")) << "the address is traced as any constant";
    EXPECT_FALSE(trace.contains("cheie-secreta")) << trace.toStdString();
    EXPECT_FALSE(trace.contains(String::fromLatin1(QByteArray("cheie-secreta").toBase64()))) << trace.toStdString();
    EXPECT_EQ(Val("SELECT tipvaloare FROM const1 WHERE simbol = 'IT_Token'"), "73");
    // The constant stays listed, with a null in place of its value; a count of 1 rules out both a
    // missing row and a shown value.
    EXPECT_EQ(Val("SELECT count(*) FROM v_const_gramada WHERE simbol = 'IT_Token' AND valoare IS NULL"), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM v_const_gramada v JOIN const1 k ON k.codconst1 = v.codconst1 WHERE "
                  "k.tipvaloare = 73 AND v.valoare IS NOT NULL"),
              "0")
        << "no hidden text's value, the editor's own included";
    // A counter-check: without it, a view that returned null for all constants would pass the
    // queries above.
    EXPECT_EQ(Val("SELECT valoare FROM v_const_gramada WHERE simbol = 'OptiuneEditor'"), "0") << "others show";
}

TEST_F(OrderOther, MarketingTakesOnlyClientOrdersIntoTheChosenCampaignsRevenues)
{
    Fereastra(8);
    const String text = Mesajul([&] { f->AddToMarketingClick(nullptr); });
    EXPECT_EQ(text, Shown("Acest tip de comanda nu poate fi adaugata la veniturile unei campanii marketing!"));

    Exec("INSERT INTO campanii (codcampanie, denumire, datainit) VALUES (991, 'Primavara', DATE '2024-01-01')");
    Stocata(18, "partener = 7001, moneda = 0");
    int cautat = 0;
    // Stands for the campaign lookup: it returns the dataset placed on the chosen row, or nullptr
    // when nothing is chosen. The anchor is bToate even though the command comes from the menu.
    f->CautaInConexiune = [&](TQlvDBDataConnection *s, TControl *Ancora, int64_t) -> TDataSet *
    {
        ++cautat;
        EXPECT_EQ(Ancora, f->bToate);
        TDataSet *v = s->DataSet();
        return v->Locate("CodCampanie", Variant(int64_t(991)), {}) ? v : nullptr;
    };
    f->Meniu("Adauga la venituri campanie marketing")->Click();
    EXPECT_EQ(cautat, 1);
    // Campaign, order, kind and partner must all match in one row, and a count of 1 also excludes
    // a duplicate.
    EXPECT_EQ(Val("SELECT count(*) FROM campaniidoc WHERE codcampanie = 991 AND coddoc = " + IntToStr(codComanda) +
                  " AND tipdoc = 18 AND codpart = 7001"),
              "1");
}

TEST_F(OrderOther, AnInvoicedCarServiceOrderRefusesAnotherVehicleNotTheSameOne)
{
    // The rows need codComanda, which is known inside the callback, and they must exist before the
    // window reads its vehicle; NParcCom holding 5 below confirms it.
    Stocata(
        92, String(),
        [&](TComandDB *)
        {
            Exec("INSERT INTO nparcsa (codnparcsa, codcomanda, codnparcaut, tipcomsa) VALUES (99901, " +
                 IntToStr(codComanda) + ", 5, 1)");
            // This row makes the check named in tip answer 1 for this order, so it counts as
            // invoiced without a real invoice.
            Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_COMANDA_AM_FACTURA_CLIENT_LA_COMANDA', " +
                 IntToStr(codComanda) + ", 1)");
        });
    TDataSet *v = m->NParcCom;
    ASSERT_TRUE(v->Active());
    ASSERT_EQ(v->FieldByName("CodNParcAut")->AsLargeInt(), 5);
    m->ComandTable->NetEdit();
    // The former vehicle is set by hand because the lookup is not opened here; the comeback
    // handler compares the current vehicle with it.
    f->OldNParcAut = 5;
    f->bServAutoComeback(f->bServAuto);
    EXPECT_EQ(f->OldNParcAut, 5) << "the same vehicle again is no change";
    v->Edit();
    v->FieldByName("CodNParcAut")->SetAsLargeInt(6);
    // The refusal shows its box and then raises EAbort. The exception is caught inside the step so
    // that Mesajul can still return the text.
    const String text = Mesajul([&] { EXPECT_THROW(f->bServAutoComeback(f->bServAuto), EAbort); });
    EXPECT_EQ(text, Shown("Document implicat in tranzactii nu poti schimba masina"));
    EXPECT_EQ(v->FieldByName("CodNParcAut")->AsLargeInt(), 5);
}

TEST_F(OrderOther, AnAssetsRemainingBudgetLeavesOutTheOrdersOwnLinesAndCountsItsUnsavedOnes)
{
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip, codobiect, restimbmf) VALUES (77, 'INV77', 1, 1, 100)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna) VALUES (99001, 8, DATE '2024-01-10', 2024, 1), "
         "(99002, 8, DATE '2024-01-11', 2024, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codmifix, esteimbmf, cantacceptat, pu) VALUES "
         "(990011, 99001, 3, 77, 1, 2, 30), (990021, 99002, 3, 77, 1, 1, 20), (990022, 99002, 3, 77, 0, 1, 500)");
    // Unsaved lines reach the query through this table: the asset's code in valoare and the amount
    // in valoare1, both as text.
    Exec("INSERT INTO tmp_manevra_liste (filtru, valoare, valoare1) VALUES ('CODMIFIX', '77', '15')");
    TMifixDB mf(nullptr, a);
    // Names the order whose saved lines are left out, so it is set before SqlImbMF1 builds the
    // text.
    mf.CodComanda = 99002;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(a);
    q.SetSQLText(mf.SqlImbMF1());
    q.Open();
    ASSERT_TRUE(q.Locate("CodMifix", Variant(int64_t(77)), {}));
    EXPECT_DOUBLE_EQ(q.FieldByName("RESTBUGET")->AsFloat(), 25) << "100 less 60 on another order less 15 unsaved";
    EXPECT_TRUE(q.Locate("CodMifix", Variant(int64_t(0)), {})) << "the zero record: no asset";
    mf.FaraZeroRecord = true;
    q.Close();
    // The text is built anew because FaraZeroRecord takes effect when the SQL is composed, not on
    // a query that already has its text.
    q.SetSQLText(mf.SqlImbMF1());
    q.Open();
    EXPECT_FALSE(q.Locate("CodMifix", Variant(int64_t(0)), {}));
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(GetInfoMF(77), "INV77-Paine 500g");
    EXPECT_EQ(GetInfoMF(0), "");
}

TEST_F(OrderOther, AnAssetWithoutBudgetIsRefusedOnANewLineNotOnTheSavedLineThatHasIt)
{
    // Builds a one-row assets table with the code and the remaining budget. The temporary lives
    // until the end of the full expression, so get() stays valid for the whole handler call.
    auto activ = [](int64_t cod, double rest)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodMifix", ftLargeint, 0);
        t->FieldDefs().Add("RestBuget", ftFloat, 0);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsLargeInt(cod);
        t->Fields(1)->SetAsFloat(rest);
        t->Post();
        return t;
    };
    Stocata(8, String(),
            [&](TComandDB *)
            {
                Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, codmifix, tiplinie) VALUES "
                     "(9900771, " +
                     IntToStr(codComanda) + ", 1, 3, 77, 'S')");
            });
    ASSERT_FALSE(L()->IsEmpty());
    // Passed in as true; the handler clears it to refuse, so it is set again before a case that
    // follows a refusal.
    bool poate = true;
    f->OnMFSelectat(activ(77, 0).get(), poate);
    EXPECT_TRUE(poate) << "the saved line keeps its asset";
    poate = true;
    const String text = Mesajul([&] { f->OnMFSelectat(activ(78, 0).get(), poate); });
    EXPECT_EQ(text, Shown("Buget epuizat !"));
    EXPECT_FALSE(poate);
    poate = true;
    // Any remainder above zero is enough here; the line's own value is not weighed against it.
    f->OnMFSelectat(activ(78, 0.01).get(), poate);
    EXPECT_TRUE(poate);
    f->OnMFSelectat(activ(0, 0).get(), poate);
    EXPECT_TRUE(poate) << "no asset needs no budget";

    Fereastra(8);
    Linie();
    poate = true;
    // The same asset with the same empty budget was accepted on the saved line above; here no
    // saved line holds it, so it is refused.
    Mesajul([&] { f->OnMFSelectat(activ(77, 0).get(), poate); });
    EXPECT_FALSE(poate) << "a new line";
}

TEST_F(OrderOther, TheCrashCopyIsOnlyForNewOrdersAndARestoreContinuesTheNumbering)
{
    Stocata(18);
    EXPECT_EQ(Mesajul([&] { f->Meniu("Salvare de avarie")->Click(); }),
              Shown("Optiune valabila numai pe documente noi"));
    EXPECT_EQ(Mesajul([&] { f->Meniu("Restaurare stare avarie")->Click(); }),
              Shown("Optiune valabila numai pe documente noi"));

    Fereastra(18);
    // The indexes leave a gap so that the largest one, 7, cannot be confused with the number of
    // lines, 2.
    for (int i : {3, 7})
        Linie([&](TDataSet *l) { l->FieldByName("IndexLocal")->SetAsInteger(i); });
    // the backup tells what it wrote and read
    Mesajul([&] { f->SalvareDateClick(nullptr); });
    while (!L()->IsEmpty())
        L()->Delete();
    // Cleared so that the 7 checked below can come only from the restore. New lines continue from
    // this value, and one left at 0 would repeat indexes already in use.
    m->LastCmd1IndexLocal = 0;
    Mesajul([&] { f->RestaurareClick(nullptr); });
    EXPECT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(m->LastCmd1IndexLocal, 7);
}

TEST_F(OrderOther, TheVehicleLookupOpensOnlyForTheFirmsOwnDelegate)
{
    // The owner decides: codpart 0 marks the firm's own delegate, 7001 a client's.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat) VALUES (99951, 0, 'Sofer firma'), (99952, 7001, "
         "'Sofer client')");
    Fereastra(18);
    struct Caz
    {
        int64_t delegat;
        bool deschide;
    };
    for (const Caz c : {Caz{0, false}, Caz{99951, true}, Caz{99952, false}})
    {
        Pune("Delegat", c.delegat ? Variant(c.delegat) : Variant());
        // Starts as the opposite of the expected answer, so a handler that left it untouched would
        // fail.
        bool d = !c.deschide;
        f->BAutoExpedClick(f->BAutoExped, d);
        EXPECT_EQ(d, c.deschide) << c.delegat;
    }
}
} // namespace

namespace
{
// The first line uses 2 x 1.5 at a rate of 4.5, that is 13.5, so the second line is offered 100 -
// 13.5 = 86.5. Neither line is saved, so the amount must travel through tmp_manevra_liste.
TEST_F(OrderOther, AnAssetChosenOnAServiceLineFillsItAndUnsavedLinesCountAgainstTheBudget)
{
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip, codobiect, restimbmf) VALUES (77, 'INV77', 1, 1, 100), "
         "(78, 'INV78', 1, 2, 100)");
    Fereastra(8);
    Pune("Curs", Variant(4.5));
    Pune("Moneda", Variant(int64_t(2)));
    auto serviciu = [&](double cant, double pu, int64_t mf)
    {
        Linie(
            [&](TDataSet *l)
            {
                l->FieldByName("CodObiect")->SetAsInteger(3);
                l->FieldByName("TipLinie")->SetAsString("S");
                l->FieldByName("ContServ")->SetAsInteger(1);
                l->FieldByName("ESTEIMBMF")->SetAsInteger(1);
                l->FieldByName("CantAcceptat")->SetAsFloat(cant);
                l->FieldByName("PU")->SetAsFloat(pu);
                if (mf)
                    l->FieldByName("CodMifix")->SetAsLargeInt(mf);
            });
    };
    serviciu(2, 1.5, 77);
    // Added last, this is the current line: it has no asset yet and is the one SelectMF fills.
    serviciu(1, 10, 0);
    ASSERT_LT(L()->FieldByName("CodComanda1")->AsLargeInt(), 0) << "a new line";
    double rest = -1;
    f->CautaInConexiune = [&](TQlvDBDataConnection *s, TControl *, int64_t) -> TDataSet *
    {
        TDataSet *v = s->DataSet();
        // Reopened so that the remaining budget is read after the unsaved amounts have been
        // written.
        v->Close();
        v->Open();
        if (!v->Locate("CodMifix", Variant(int64_t(77)), {}))
            return nullptr;
        rest = v->FieldByName("RestBuget")->AsFloat();
        return v;
    };
    EXPECT_TRUE(f->SelectMF(f->LArtDoc));
    EXPECT_DOUBLE_EQ(rest, 100 - 2 * 1.5 * 4.5) << "the other unsaved line's value at the order's rate";
    EXPECT_EQ(L()->FieldByName("CodMifix")->AsLargeInt(), 77);
    EXPECT_EQ(L()->FieldByName("INFOMF")->AsString(), "INV77-Paine 500g");
    EXPECT_EQ(Val("SELECT valoare1 FROM tmp_manevra_liste WHERE filtru = 'CODMIFIX'"), "13.500000")
        << "written with a dot";
    // Returning nullptr is a cancelled choice: SelectMF answers false and the asset already on the
    // line stays.
    f->CautaInConexiune = [](TQlvDBDataConnection *, TControl *, int64_t) -> TDataSet * { return nullptr; };
    EXPECT_FALSE(f->SelectMF(f->LArtDoc)) << "cancelled";
    EXPECT_EQ(L()->FieldByName("CodMifix")->AsLargeInt(), 77);
}

TEST_F(OrderOther, BilledServicesNeedAPartnerALocationAndLines)
{
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, obs) VALUES (99311, 0, 7001, 'Sediu')");
    struct Caz
    {
        const char *nume;
        int64_t part, sediu;
        bool linie;
        const char *mesaj;
    };
    // Each case lacks exactly one of the three conditions, so its message can come from that check
    // alone.
    const Caz cazuri[] = {
        {"no partner", 0, 99311, true, "Nu ai selectat partenerul ..."},
        {"no location", 7001, 0, true, "Nu ai selectat sediul clientului"},
        {"no lines", 7001, 99311, false, "Nu ai nici un articol pe document !!"},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(18);
        if (c.linie)
            Linie();
        Pune("Partener", c.part ? Variant(c.part) : Variant());
        Pune("CodLocatie", c.sediu ? Variant(c.sediu) : Variant());
        int cautat = 0;
        // Counts the lookups: a refusal must come before the list of services is opened.
        f->CautaInConexiune = [&](TQlvDBDataConnection *, TControl *, int64_t) -> TDataSet *
        {
            ++cautat;
            return nullptr;
        };
        EXPECT_EQ(Mesajul([&] { f->Serviciisuplimnentarefacturate1Click(nullptr); }), Shown(c.mesaj)) << c.nume;
        EXPECT_EQ(cautat, 0) << c.nume;
    }
}

TEST_F(OrderOther, TheMailAndWordButtonsOpenTheirWindowsForTheOrder)
{
    Stocata(92);
    int64_t cod = 0;
    int32_t tip = 0;
    // Registered before the click, because the window is modal and the click does not return until
    // it closes. The codes are copied out while the form still exists.
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *x = dynamic_cast<TMailuriDocFrm *>(&w);
            ASSERT_NE(x, nullptr) << w.ClassName().toStdString();
            EXPECT_EQ(MailuriDocFrm, x);
            cod = x->FCodDoc;
            tip = x->FTipDoc;
            h.Click(x->BClose);
        });
    f->bMailClick(f->bMail);
    EXPECT_EQ(cod, codComanda);
    EXPECT_EQ(tip, 92);
    // The global pointer is set while the window is open and must be null again after it closes.
    EXPECT_EQ(MailuriDocFrm, nullptr);

    Stocata(8);
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *x = dynamic_cast<TECmdToWord *>(&w);
            ASSERT_NE(x, nullptr) << w.ClassName().toStdString();
            cod = x->FCodComanda;
            h.Click(x->BClose);
        });
    f->BToWordClick(f->BToWord);
    EXPECT_EQ(cod, codComanda);
    EXPECT_EQ(ECmdToWord, nullptr);
    // A window that never opened would leave its expectation waiting, and this check would show
    // it.
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
