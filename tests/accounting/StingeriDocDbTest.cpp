// The documents that settle a document over sandbox documents: the payment order the bank already settled listed
// twice but counted once, compensations, cheque drawers and settling documents with their totals; the refusals and
// the working month around opening a listed document; the opener's and the window's messages for an empty list.
#include "accounting/payments/StingeriDoc.h"

#include "tests/accounting/PlatDocFixture.h"

#include "accounting/payments/CompensFrm.h"
#include "accounting/treasury/NCompensDB.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/obligations/NTrezorDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"
#include "tools/QlvTools.h"

#include <QImage>

#include <algorithm>

// Checks the list of what settled a document, from rows written by SQL for one invoice of 500. The
// fixture inserts the invoice with its obligation, and small helpers add settlements of different
// kinds, so that a test takes just the ones it needs. Fereastra builds the window and loads its
// list, Randuri turns the list into comparable text, and Rand selects the row that the edit button
// then tries to open. Windows shown on the way are answered through the laForma hook, and message
// texts collect in mesaje.
FORMS_TEST_ENVIRONMENT;

namespace
{
// The rows form a chain: general points at a document by tipdoc and coddoc, obligpif hangs on
// general, and stingere joins the settled obligation (codstinspif) to the settling one
// (codstingatorpif). The helpers use fixed codes that do not overlap, so they can be combined in
// one test.
class StingeriDoc : public PlatDoc
{
public:
    void SetUp() override
    {
        PlatDoc::SetUp();
        Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
             "(7102, 'RO49BANK', 1, 0, 2)");
        // supplier invoice 9501 of 500 with its obligation 9503
        Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, subunitatea, partener, an, "
             "luna) VALUES (9501, 1, 'NIR', 41, '2024-03-01', 500, 2, 2, 2024, 3)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(9502, 1, 9501, 0, 1, 100)");
        // The obligation starts with rest equal to its value, and the helpers leave it so when
        // they add settlements. The totals checked later therefore have to come from the
        // settlement rows and not from rest.
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
             "(9503, 9502, 2, 100, 500, 500)");
    }
    // The payment order line of 300 the bank settled, and the bank's line that settled it.
    void PlataMT103()
    {
        // Order 7 puts 300 on obligation 9503 through plati1, and the bank's line of the same
        // number puts the same 300 on it through stingere. The list shows both, but the invoice is
        // settled by 300 here, not by 600.
        Exec("INSERT INTO plati (codplata, tipdoc, codbankcont, nrdoc, data, subunitatea, an, luna) VALUES "
             "(9510, 0, 7102, 7, '2024-03-15', 2, 2024, 3)");
        Exec("INSERT INTO plati1 (codplati1, codobligpif, codplata, valoare, stinsa) VALUES (9511, 9503, 9510, 300, 1)");
        Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, subunitatea, an, luna) VALUES "
             "(9520, 30, 7102, '2024-03-16', 2, 2024, 3)");
        Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc, an, luna, tiptranz, valdoc, codpart) "
             "VALUES (9521, 9520, 'OP', 7, '2024-03-16', 2024, 3, 0, 300, 2)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(9522, 30, 9521, 0, 1, 300)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest, codtrezor1) "
             "VALUES (9523, 9522, 2, 300, 300, 0, 9521)");
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9524, 9503, 9523, 300)");
    }
    // A compensation of February settling 100.
    void Compensare()
    {
        // The document lies in the month before the invoice's. The test of the working month
        // relies on this, because opening the row then has to leave the month the session works
        // in.
        Exec("INSERT INTO compens (codcompens, nrdoc, datadoc, subunitatea, an, luna, partd, partc) VALUES "
             "(9530, 3, '2024-02-10', 2, 2024, 2, 2, 2)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(9531, 28, 9530, 0, 1, 1350)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
             "(9532, 9531, 2, 1350, 100, 0)");
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9533, 9503, 9532, 100)");
    }
    // A cheque of 50 placed in the drawer.
    void Sertar()
    {
        Exec("INSERT INTO nsertar (codsertar, nrdoc, datadoc, subunitate, moneda) VALUES (9540, 12, '2024-03-20', 2, 0)");
        // The amount is tied straight to the obligation, with no general, obligpif or stingere row
        // for the cheque. A total read from stingere alone would miss these 50.
        Exec("INSERT INTO nsertar1 (codnsertar1, codobligpif, codsertar, valoare) VALUES (9541, 9503, 9540, 50)");
    }
    // A return receipt (type 2) and a sales document (type 19) settling 10 and 5.
    void IntrareSiIesire()
    {
        Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, subunitatea, partener, an, "
             "luna) VALUES (9550, 2, 'NRT', 8, '2024-03-05', -10, 2, 2, 2024, 3)");
        Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, subunitatea, partener, an, luna) "
             "VALUES (9560, 19, 'FCT', '9', '2024-03-06', 5, 2, 2, 2024, 3)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
             "(9551, 2, 9550, 0, 1, 100), (9561, 19, 9560, 0, 1, 200)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
             "(9552, 9551, 2, 100, -10, 0), (9562, 9561, 2, 200, 5, 0)");
        // The return receipt has -10 on the document and on its obligation, but its link holds 10.
        // The list is expected to show 10.00, which is the amount of the link.
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
             "(9553, 9503, 9552, 10), (9563, 9503, 9562, 5)");
    }
    // Loads the list without showing the window. The kind and code are set before
    // DoSelecteazaFromDoc, which selects by them. TipDocEditat is the kind of document the opener
    // is working on and matters later, when a row is opened.
    std::unique_ptr<TEStingeriDoc> Fereastra(int32_t TipDoc, int64_t CodDoc, int32_t TipDocEditat = 0)
    {
        auto f = std::make_unique<TEStingeriDoc>(nullptr);
        f->sTipDoc = IntToStr(TipDoc);
        f->sCodDoc = IntToStr(CodDoc);
        f->TipDocEditat = TipDocEditat;
        f->DoSelecteazaFromDoc();
        return f;
    }
    // Each row as "TIPDOCUMENT|DOC|NRDOC|DATADOC|VALSTINSA|MT103|TipTranz|DEN_SUBUNIT", sorted.
    static std::string Randuri(TDataSet *l)
    {
        std::vector<std::string> r;
        for (l->First(); !l->Eof(); l->Next())
        {
            String s;
            for (const char *c : {"TIPDOCUMENT", "DOC", "NRDOC", "DATADOC", "VALSTINSA", "MT103", "TipTranz",
                                  "DEN_SUBUNIT"})
            {
                TField *f = l->FieldByName(c);
                // A NULL becomes a dash, so that it cannot pass for an empty text. The date and
                // the two amounts get a fixed form, so 300 reads 300.00 and the comparison does
                // not depend on regional settings.
                String v = f->IsNull() ? String("-") : f->AsString();
                if (String(c) == "DATADOC" && !f->IsNull())
                    v = FormatDateTime("yyyy-mm-dd", f->AsDateTime());
                if ((String(c) == "VALSTINSA" || String(c) == "MT103") && !f->IsNull())
                    v = String::number(f->AsFloat(), 'f', 2);
                s += (s.isEmpty() ? "" : "|") + v;
            }
            r.push_back(s.toStdString());
        }
        l->First();
        // Sorting takes the query's row order out of the comparison, so a failure means a missing,
        // extra or changed row.
        std::sort(r.begin(), r.end());
        std::string t;
        for (const std::string &x : r)
            t += (t.empty() ? "" : "\n") + x;
        return t;
    }
    // Moves the list onto the row of that kind.
    static void Rand(TEStingeriDoc &f, const char *TipDocument)
    {
        // ASSERT_TRUE needs a function that returns void. On a miss it leaves just this helper,
        // not the calling test, so the row's name is put in the failure message.
        ASSERT_TRUE(f.Lista->Locate("TIPDOCUMENT", String(TipDocument), {})) << TipDocument;
    }
};
} // namespace

TEST_F(StingeriDoc, EachSettlingDocumentIsListedAndTheBanksSettlementOfAnOrderCountsOnce)
{
    PlataMT103();
    Compensare();
    Sertar();
    auto f = Fereastra(1, 9501);
    // The VALSTINSA amounts add up to 300 + 100 + 300 + 50 = 750, while the settled total below
    // must be 450. The MT103 column marks the 300 that the bank's row already brings.
    EXPECT_EQ(Randuri(f->Lista), "CASA/BANCA|OP|7|2024-03-16|300.00|-|Plata|Magazin\n"
                                 "COMPENSARE|PV|3|2024-02-10|100.00|-|-|Magazin\n"
                                 "PLATI MT103|MT103|7|2024-03-15|300.00|300.00|-|Magazin\n"
                                 "SERTAR CEC|SER|12|2024-03-20|50.00|-|-|Magazin");
    EXPECT_EQ(f->PValDoc->Caption(), FormatFloat("#,##0.00", 500));
    // what settled, summed apart: the bank, the compensation and the drawer
    const String stins = S("SELECT to_char((SELECT sum(valoare) FROM stingere WHERE codstinspif = 9503) + (SELECT "
                           "sum(valoare) FROM nsertar1 WHERE codobligpif = 9503), 'FM999990.00')");
    EXPECT_EQ(stins, "450.00");
    EXPECT_EQ(f->PValStinsa->Caption(), FormatFloat("#,##0.00", 450));
    // the line's own meaning and the codes each row opens by
    Rand(*f, "CASA/BANCA");
    EXPECT_EQ(f->Lista->FieldByName("CODPARINTE")->AsLargeInt(), 9520);
    EXPECT_EQ(f->Lista->FieldByName("TIPDOC")->AsLargeInt(), 30);
    Rand(*f, "PLATI MT103");
    EXPECT_EQ(f->Lista->FieldByName("TIPDOC")->AsLargeInt(), 55);
    EXPECT_EQ(f->Lista->FieldByName("CODDOC")->AsLargeInt(), 9510);
    Rand(*f, "SERTAR CEC");
    EXPECT_EQ(f->Lista->FieldByName("TIPDOC")->AsLargeInt(), 69);
    f->Show();
    h.ProcessMessages();
    // The checks above moved the list, so it returns to its first row before the picture is taken.
    // The grid's current row would otherwise depend on the last Rand call.
    f->Lista->First();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/StingeriDoc.png", &why))
        << why.toStdString();
}

TEST_F(StingeriDoc, TheListShowsTheTaxLinesOfTheBankAndACompensationsTotalIsZero)
{
    PlataMT103();
    Compensare();
    IntrareSiIesire();
    Exec("UPDATE trezor1 SET platatva = 1 WHERE codtrezor1 = 9521");
    auto f = Fereastra(1, 9501);
    EXPECT_EQ(Randuri(f->Lista), "CASA/BANCA|OP|7|2024-03-16|300.00|-|Plata TVA|Magazin\n"
                                 "COMPENSARE|PV|3|2024-02-10|100.00|-|-|Magazin\n"
                                 "IESIRE|FCT|9|2024-03-06|5.00|-|-|Magazin\n"
                                 "INTRARE|NRT|8|2024-03-05|10.00|-|-|Magazin\n"
                                 "PLATI MT103|MT103|7|2024-03-15|300.00|300.00|-|Magazin");
    // The total is 300 + 100 + 10 + 5, with the payment order's second 300 left out again.
    EXPECT_EQ(f->PValStinsa->Caption(), FormatFloat("#,##0.00", 415));
    f.reset();
    // the compensation's own settlements: a compensation has no total of its own
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
         "(9534, 9531, 2, 1300, 20, 0)");
    // Bank obligation 9523 now settles two obligations: 300 of the invoice and 20 of the
    // compensation. The second list must show 20.00 for it, the amount of this link and not the
    // 300 of the obligation.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9535, 9534, 9523, 20)");
    auto c = Fereastra(28, 9530);
    EXPECT_EQ(Randuri(c->Lista), "CASA/BANCA|OP|7|2024-03-16|20.00|-|Plata TVA|Magazin");
    EXPECT_EQ(c->PValDoc->Caption(), FormatFloat("#,##0.00", 0));
    EXPECT_EQ(c->PValStinsa->Caption(), FormatFloat("#,##0.00", 20));
    c.reset();
    // a document code that is not a number lists nothing and reaches no SQL
    auto g = Fereastra(1, 0);
    g->sCodDoc = "9501 OR 1=1";
    g->DoSelecteazaFromDoc();
    EXPECT_TRUE(g->Lista->IsEmpty());
    EXPECT_EQ(g->PValDoc->Caption(), FormatFloat("#,##0.00", 0));
}

TEST_F(StingeriDoc, ADocumentOfTheOpenersKindOrASecondTreasuryWindowIsRefused)
{
    PlataMT103();
    IntrareSiIesire();
    struct Caz
    {
        const char *Caz;
        int32_t TipDocEditat;
        const char *Rand;
        const char *Mesaj;
    };
    // Kinds 29 and 33 share the refusal for treasury rows and kinds 1 and 9 the one for receipts,
    // so the check goes by groups of kinds and not by equal numbers.
    const Caz cazuri[] = {
        {"a cash line from a cash document", 29, "CASA/BANCA",
         "De pe un document CASA/BANCA nu poti deschide un alt document similar"},
        {"a bank line from an advance settlement", 33, "CASA/BANCA",
         "De pe un document CASA/BANCA nu poti deschide un alt document similar"},
        {"a receipt from a receipt", 1, "INTRARE", "De pe un document de intrare nu se poate deschide unul similar"},
        {"a receipt from a customs receipt", 9, "INTRARE",
         "De pe un document de intrare nu se poate deschide unul similar"},
        {"a sales document from a sales document", 19, "IESIRE",
         "De pe un document de iesire nu se poate deschide unul similar"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        mesaje.clear();
        int forme = 0;
        // The count proves that the refusal came before a window was shown. If one does appear,
        // mrCancel closes it and the test can go on to report it.
        laForma = [&](TCustomForm *) -> TModalResult
        {
            ++forme;
            return mrCancel;
        };
        auto f = Fereastra(1, 9501, c.TipDocEditat);
        Rand(*f, c.Rand);
        f->GListaEditButtonClick();
        EXPECT_EQ(Mesaje().toStdString(), Shown(c.Mesaj).toStdString());
        EXPECT_EQ(forme, 0);
    }
    // a treasury window already open in the session
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
    TrezorDB->SetTag(30);
    {
        std::unique_ptr<TFrmTrezor> deschis(new TFrmTrezor(nullptr));
        ASSERT_EQ(TrezorDB->EditForm, deschis.get());
        mesaje.clear();
        // Kind 1 does not clash with a treasury row, so the message can come only from the window
        // already open. The inner block destroys both windows before the module is released.
        auto f = Fereastra(1, 9501, 1);
        Rand(*f, "CASA/BANCA");
        f->GListaEditButtonClick();
        EXPECT_EQ(Mesaje().toStdString(),
                  Shown("Exista un document de trezorerie deja deschis.\r\rNu poti deschide un altul.").toStdString());
    }
    TQlvDBModule::ReleaseModule(TrezorDB);
    EXPECT_EQ(TrezorDB, nullptr);
}

TEST_F(StingeriDoc, ARowOfAnotherMonthIsOpenedInItsMonthAndTheWorkingMonthComesBack)
{
    Compensare();
    Constante({{"MonedaSitV", "0"}, {"BancaSitV", "0"}, {"SitValuta", "0"}});
    g_AnLuna->Blocaj = {2024, 2};
    auto f = Fereastra(1, 9501);
    Rand(*f, "COMPENSARE");
    TAnLuna vazuta;
    int forme = 0;
    // The month has to be read while the compensation's window is open, because it is back to the
    // old one when the click returns. CodObligAnalizat must by then name the obligation behind the
    // chosen row.
    laForma = [&](TCustomForm *w) -> TModalResult
    {
        if (dynamic_cast<TFrmCompens *>(w))
        {
            ++forme;
            vazuta = g_AnLuna->Lucru();
            EXPECT_EQ(CompensDB->CodObligAnalizat, 9532);
        }
        return mrCancel;
    };
    f->GListaEditButtonClick();
    // The code of a month is year times 12 plus month, so February 2024 gives 24290 and March
    // 24291.
    EXPECT_EQ(vazuta.Cod(), 2024 * 12 + 2) << "forms: " << forme << " " << Mesaje().toStdString();
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 3);
    EXPECT_EQ(Mesaje().toStdString(), Shown("  Luna blocata pentru operare!").toStdString())
        << "only the blocked month warns";
    EXPECT_EQ(CompensDB, nullptr) << "the module is given back";
    // the opening fails: the month comes back all the same
    mesaje.clear();
    // Allocating the module beforehand lets the test reach its list and plant a handler that
    // throws in the middle of the opening. The test then has to release the module itself.
    TQlvDBModule::AllocModule(CompensDB, &TCompensDB::Make, a);
    CompensDB->V_LISTA_Compens->OnCustomizeSqlText = [](TObject *) { throw Exception("the list failed"); };
    EXPECT_THROW(f->GListaEditButtonClick(), Exception);
    EXPECT_EQ(g_AnLuna->Lucru().Cod(), 2024 * 12 + 3);
    CompensDB->V_LISTA_Compens->OnCustomizeSqlText = nullptr;
    TQlvDBModule::ReleaseModule(CompensDB);
    EXPECT_EQ(CompensDB, nullptr);
    // the opener's window never changes the month; a month outside the firm's keeps it too
    f->SkipSchimbareLuna = true;
    f->GListaEditButtonClick();
    EXPECT_EQ(vazuta.Cod(), 2024 * 12 + 3);
    f->SkipSchimbareLuna = false;
    // With March as the initial month the compensation's February lies before it, so its window
    // opens without a change of month.
    g_AnLuna->SetInitial({2024, 3});
    f->GListaEditButtonClick();
    EXPECT_EQ(vazuta.Cod(), 2024 * 12 + 3);
}

TEST_F(StingeriDoc, TheOpenerShowsTheListOrSaysThereIsNone)
{
    PlataMT103();
    // The start values are the opposite of what is expected, and -1 cannot be a row count. A hook
    // that never met the window would therefore fail the checks.
    int randuri = -1, tip = -1;
    String doc;
    bool activ = true, sari = false;
    laForma = [&](TCustomForm *w) -> TModalResult
    {
        auto *e = dynamic_cast<TEStingeriDoc *>(w);
        if (!e)
            return mrCancel;
        EXPECT_EQ(EStingeriDoc, e);
        randuri = e->Lista->RecordCount();
        doc = e->BDoc->Caption();
        tip = e->RTipDoc->ItemIndex();
        activ = e->RTipDoc->Enabled() || e->BDoc->Enabled();
        sari = e->SkipSchimbareLuna;
        return mrOk;
    };
    DocumenteCeStingDocCurent(1, 9501, 41, EncodeDate(2024, 3, 1));
    EXPECT_EQ(randuri, 2);
    EXPECT_EQ(doc, "41\\" + DateToStr(EncodeDate(2024, 3, 1)));
    EXPECT_EQ(tip, 0);
    EXPECT_FALSE(activ);
    EXPECT_TRUE(sari);
    EXPECT_EQ(EStingeriDoc, nullptr);
    randuri = -1;
    // In stingere the line's obligation 9523 stands on the settling side and not on the settled
    // one, so its list is empty.
    DocumenteCeStingDocCurent(30, 9521, 7, EncodeDate(2024, 3, 16));
    EXPECT_EQ(randuri, -1) << "nothing settles the bank's line";
    EXPECT_EQ(Mesaje().toStdString(), Shown("Nu exista documente care sting aceasta obligatie").toStdString());
    EXPECT_EQ(EStingeriDoc, nullptr);
}

TEST_F(StingeriDoc, TheWindowsOwnChoiceOfADocumentWithoutSettlementsIsRefused)
{
    Exec("INSERT INTO compens (codcompens, nrdoc, datadoc, subunitatea, an, luna, partd, partc) VALUES "
         "(9570, 4, '2024-03-12', 2, 2024, 3, 2, 2)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
         "(9571, 28, 9570, 0, 1, 1351)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
         "(9572, 9571, 2, 1351, 100, 40)");
    // the compensations' list of the search, as the user chose in it
    TQlvDBSQLTable ales(nullptr);
    ales.SetConnection(a);
    ales.SetSQLText("SELECT c.codcompens AS coddoc, 28 AS tipdoc, 'PV'::varchar AS prefixdoc, c.nrdoc, c.datadoc "
                    "FROM compens c WHERE c.codcompens = 9570");
    ales.Open();
    auto f = std::make_unique<TEStingeriDoc>(nullptr);
    f->RTipDoc->SetItemIndex(3);
    const String inainte = f->BDoc->Caption();
    // The code and kind are taken over before the settlements are looked for, so both fields hold
    // the refused document afterwards. The button's caption is what has to stay.
    EXPECT_FALSE(f->AcceptaDoc(&ales));
    EXPECT_EQ(f->sCodDoc, "9570");
    EXPECT_EQ(f->sTipDoc, "28");
    EXPECT_EQ(Mesaje().toStdString(), Shown("Nu exista stingeri din soldurile acestui document  !").toStdString());
    EXPECT_EQ(f->BDoc->Caption(), inainte) << "a refused choice is not shown";
    // with a settlement the choice is taken and named on the button
    mesaje.clear();
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9573, 9572, 9503, 60)");
    EXPECT_TRUE(f->AcceptaDoc(&ales));
    EXPECT_EQ(Mesaje().toStdString(), "");
    EXPECT_EQ(f->Lista->RecordCount(), 1);
    EXPECT_EQ(f->BDoc->Caption(), "PV 4\\" + DateToStr(EncodeDate(2024, 3, 12)));
}
