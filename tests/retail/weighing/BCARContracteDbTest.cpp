// The ticket window's contract commands over the sandbox: the purchase price by the firm's formula (written with
// blanks or in other letter cases, the drying and conditioning fees by their thresholds, the frame contract without
// a contract line), the contract line let go, and the release of the user's reservations.
#include "tests/retail/weighing/BCARFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

class BCARContracteDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9501, 'Agricola') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO contract (codcontract, tipdoc, partener, moneda, tipdobanda, datastart, datastop, anulat) "
             "VALUES (9600, 10, 9501, 0, 0, DATE '2024-01-01', DATE '2024-12-31', 0)");
        // These values carry the price cases: price 2, drying fee 0.1 above humidity 14,
        // conditioning fee 0.05 with threshold 0, which makes the standard's own foreign-body
        // index the limit.
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret, taxauscare, luscare, taxaconditionare, "
             "lconditionare) VALUES (77, 9600, 2, 2, 0.1, 14, 0.05, 0)");
        f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
        B()->NetAppend();
        B()->FieldByName("CodPartener")->SetAsLargeInt(9501);
        B()->FieldByName("CodObiect")->SetAsLargeInt(2);
        B()->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
        // Useful 900 kg over net 1000 kg gives the factor 0.9, so the full formula turns the price
        // 2 into 1.8.
        B()->FieldByName("UtilKg")->SetAsFloat(900);
        B()->FieldByName("NetKg")->SetAsFloat(1000);
        B()->FieldByName("CodContract1")->SetAsLargeInt(77);
        // The index rows have to exist before Indice can fill them, since it edits rows and adds
        // none.
        f->ResetIndici();
        Indice("STAS", "IUmiditate", 14);
        Indice("STAS", "IStraine", 2);
        // Humidity starts one point over the standard's 14 and foreign bodies exactly at its 2, so
        // by default the drying fee applies and the conditioning fee does not.
        Indice("ANALIZA", "IUmiditate", 15);
        Indice("ANALIZA", "IStraine", 2);
    }
    // Scans the window's index set for the first row whose TipI equals Rand, then edits and posts
    // one field there. The cursor stays on that row. If no row matches, nothing changes and no
    // failure is reported.
    void Indice(const char *Rand, const char *Camp, double Valoare)
    {
        TDataSet *t = f->setIndici.get();
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("TipI")->AsString() == Rand)
            {
                t->Edit();
                t->FieldByName(Camp)->SetAsFloat(Valoare);
                t->Post();
                return;
            }
    }
    // Compares the price as text, so the expected values are written with a decimal comma, as in
    // "1,8".
    String Pret() { return FloatToStr(B()->FieldByName("PretAchiz")->AsFloat()); }
};

TEST_F(BCARContracteDb, ThePriceFormulaTakesTheContractAndItsFeesByTheirThresholds)
{
    struct Caz
    {
        const char *Nume, *Formula;
        // Runs after the loop has restored the defaults, so a case states only what differs from
        // them.
        std::function<void()> Pregateste;
        const char *Pret;
    };
    auto nimic = [] {};
    const Caz cazuri[] = {
        {"as written", "PretContract*CantUtila/CantNeta", nimic, "1,8"},
        {"blanks and letter cases", " pretcontract * CANTUTILA / cantNeta ", nimic, "1,8"},
        {"drying above its threshold", "PretContract-TaxaUscare", nimic, "1,9"},
        {"drying at its threshold", "PretContract-TaxaUscare", [this] { Indice("ANALIZA", "IUmiditate", 14); }, "2"},
        {"no drying threshold: any humidity", "PretContract-TaxaUscare",
         [this]
         {
             // With threshold 0 even humidity 0.5, far below the standard's 14, is charged: 2 -
             // 0.1 = 1.9. Under the threshold 14 the same humidity would leave 2.
             Exec("UPDATE contract1 SET luscare = 0 WHERE codcontract1 = 77");
             Indice("ANALIZA", "IUmiditate", 0.5);
         },
         "1,9"},
        {"no conditioning threshold: foreign bodies at the standard", "PretContract-TaxaConditionare", nimic, "2"},
        {"no conditioning threshold: foreign bodies above the standard", "PretContract-TaxaConditionare",
         [this] { Indice("ANALIZA", "IStraine", 2.5); }, "1,95"},
        {"a conditioning threshold", "PretContract-TaxaConditionare",
         [this]
         {
             // The contract's threshold 3 replaces the standard as the limit: 2.5 exceeds the
             // standard's 2 but not 3, so no fee is taken and the price stays 2.
             Exec("UPDATE contract1 SET lconditionare = 3 WHERE codcontract1 = 77");
             Indice("ANALIZA", "IStraine", 2.5);
         },
         "2"},
        {"the excesses", "DepasUmid*10+DepasStraine", [this] { Indice("ANALIZA", "IStraine", 2.5); }, "10,5"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Earlier cases change the thresholds in the database and the indices in the window; both
        // are put back here, before Pregateste, or a case would inherit the previous one's values.
        Exec("UPDATE contract1 SET luscare = 14, lconditionare = 0 WHERE codcontract1 = 77");
        Indice("ANALIZA", "IUmiditate", 15);
        Indice("ANALIZA", "IStraine", 2);
        // Zeroing the price keeps a click that does nothing from passing on the previous result;
        // the first two cases both expect 1.8.
        B()->FieldByName("PretAchiz")->SetAsFloat(0);
        Seteaza(95420, "CalcPretBCAR", c.Formula);
        c.Pregateste();
        f->bPAClick(f->bPA);
        EXPECT_EQ(Pret(), c.Pret);
        EXPECT_EQ(B()->FieldByName("Curs")->AsFloat(), 1) << "a contract in the national currency";
    }
}

TEST_F(BCARContracteDb, WithoutAContractLineTheFrameContractPricesAndWithoutOneThePriceStays)
{
    Seteaza(95420, "CalcPretBCAR", "PretContract");
    // Contract 9600 still covers this article and date, but it belongs to partner 9501, so it does
    // not count as a frame contract and the first click finds none.
    B()->FieldByName("CodContract1")->SetAsLargeInt(0);
    B()->FieldByName("PretAchiz")->SetAsFloat(3.5);
    Mesaj m;
    ExpectMessage(m);
    f->bPAClick(f->bPA);
    EXPECT_EQ(Shown(m.text), "Contract neselectat !\rContract cadru valid inexistent !");
    EXPECT_EQ(Pret(), "3,5");
    // a frame contract (no partner) of the article at the ticket's date
    Exec("INSERT INTO contract (codcontract, tipdoc, partener, datastart, datastop, anulat) VALUES "
         "(9601, 10, NULL, DATE '2024-03-01', DATE '2024-03-31', 0), (9602, 10, NULL, DATE '2024-04-01', "
         "DATE '2024-04-30', 0)");
    // Both lines are for article 2 and differ by period: the ticket of 15 March must take 1.25
    // from the March contract, not 9 from the April one.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret) VALUES (78, 9601, 2, 1.25), "
         "(79, 9602, 2, 9)");
    f->bPAClick(f->bPA);
    EXPECT_EQ(Pret(), "1,25");
    // no formula: said, the price stays; a formula the server cannot evaluate: the price stays
    Seteaza(95420, "CalcPretBCAR", "");
    Mesaj n;
    ExpectMessage(n);
    f->bPAClick(f->bPA);
    EXPECT_EQ(Shown(n.text), "Formula nespecificata in constanta !");
    // The trailing operator makes the expression incomplete. The price must remain 1.25, neither
    // cleared nor replaced by a partial result.
    Seteaza(95420, "CalcPretBCAR", "PretContract+");
    f->bPAClick(f->bPA);
    EXPECT_EQ(Pret(), "1,25");
}

TEST_F(BCARContracteDb, BreakingTheLinkClearsTheContractAndItsCurrency)
{
    B()->FieldByName("InfoContract1")->SetAsString("7 / 01.03.2024");
    // A foreign currency and a rate other than 1 are set first, so that the return to 0 and 1 can
    // be seen.
    B()->FieldByName("Moneda")->SetAsInteger(2);
    B()->FieldByName("Curs")->SetAsFloat(4.97);
    f->BDelContractClick();
    EXPECT_EQ(I("CodContract1"), 0);
    EXPECT_EQ(B()->FieldByName("InfoContract1")->AsString(), "?");
    EXPECT_EQ(I("Moneda"), 0);
    EXPECT_EQ(B()->FieldByName("Curs")->AsFloat(), 1);
}

// Outside an edit the ticket's reservation and a generated line's temporary link go; inside, nothing happens
TEST_F(BCARContracteDb, ReleasingTheReservationsOnlyOutsideAnEdit)
{
    DeSalvat();
    B()->NetPost();
    const String bon = IntToStr(I("CodBCAR"));
    ASSERT_NE(bon, "0");
    // Written straight to the stored row, this gives the ticket both things the command releases:
    // a reservation by the current user and the temporary link, coddoc1 = -1 with its tipdoc.
    Exec("UPDATE bcar SET useridblocaj = qlv_userid(), coddoc1 = -1, tipdoc = 1 WHERE codbcar = " + bon);
    B()->NetEdit();
    f->Elibereazainregistrariblocate1Click();
    EXPECT_EQ(Val("SELECT useridblocaj IS NOT NULL FROM bcar WHERE codbcar = " + bon), "True")
        << "nothing while the ticket is edited";
    // Leaving the edit is what lets the same command act the second time; the row itself has not
    // changed in between.
    B()->NetCancel();
    Mesaj m;
    ExpectMessage(m);
    f->Elibereazainregistrariblocate1Click();
    EXPECT_EQ(Shown(m.text), "Gata !");
    // concat_ws skips NULLs, so an empty result means that all three columns were cleared to NULL;
    // a column set to 0 would show up as "0".
    EXPECT_EQ(Val("SELECT concat_ws(':', coddoc1, tipdoc, useridblocaj) FROM bcar WHERE codbcar = " + bon), "");
}
} // namespace

namespace
{
// The contract line chosen for the ticket: of its partner, else of no partner; none valid said; the line's contract
// written on the input already generated from the ticket, unless another session edits that input.
TEST_F(BCARContracteDb, TheContractLineIsChosenByPartnerArticleAndDate)
{
    // The number and start date set here are what the ticket's caption is built from: "7 /
    // 01.03.2024".
    Exec("UPDATE contract SET nrdoc = 7, operat = 1, activ = 3, datastart = DATE '2024-03-01' WHERE codcontract = 9600");
    // a browsed ticket only hints
    B()->NetCancel();
    f->bContractClick();
    // This new ticket has a partner and a date but no article yet, which is the first condition
    // the command refuses on.
    B()->NetAppend();
    B()->FieldByName("CodPartener")->SetAsLargeInt(9501);
    B()->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
    Mesaj m;
    ExpectMessage(m);
    f->bContractClick();
    EXPECT_EQ(Shown(m.text), "Nu am informatii despre articolul cantarit!");

    // The only contract line is for article 2, so article 3 finds nothing and the ticket must stay
    // without a contract.
    B()->FieldByName("CodObiect")->SetAsLargeInt(3);
    Mesaj n;
    ExpectMessage(n);
    f->bContractClick();
    EXPECT_EQ(Shown(n.text), "Nu exista contracte valabile la data 15.03.2024 !");
    EXPECT_EQ(I("CodContract1"), 0);

    // the partner's own line
    B()->FieldByName("CodObiect")->SetAsLargeInt(2);
    f->bContractClick();
    EXPECT_EQ(I("CodContract1"), 77);
    EXPECT_EQ(I("CodContract"), 9600);
    EXPECT_EQ(B()->FieldByName("InfoContract1")->AsString(), "7 / 01.03.2024");

    // none of the partner: the single line of no partner is taken
    Exec("UPDATE contract SET partener = NULL WHERE codcontract = 9600");
    // The link is cleared again, because 77 left over from the previous click would hide a search
    // that found nothing.
    B()->FieldByName("CodContract1")->SetAsLargeInt(0);
    f->bContractClick();
    EXPECT_EQ(I("CodContract1"), 77);
}

TEST_F(BCARContracteDb, TheContractGoesOnTheGeneratedInputUnlessAnotherSessionEditsIt)
{
    Exec("UPDATE contract SET nrdoc = 7, operat = 1, activ = 3, datastart = DATE '2024-03-01' WHERE codcontract = 9600");
    Exec("INSERT INTO intrari (codintr, tipdoc, partener) VALUES (9700, 1, 9501)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (9701, 9700, 2)");
    Seteaza(95421, "BCARPUContrIntr", "2");
    Seteaza(95422, "BCARPUContrIes", "2");
    B()->FieldByName("CodContract1")->SetAsLargeInt(0);
    B()->FieldByName("CodDoc1")->SetAsLargeInt(9701);
    f->bContractClick();
    EXPECT_EQ(Val("SELECT l.codcontract1 || '/' || d.codcontract FROM intrari1 l JOIN intrari d ON d.codintr = "
                  "l.codintr WHERE l.codintr1 = 9701"),
              "77/9600");

    // Only the line's link is emptied; the final check reads it to prove that the second click
    // wrote nothing there.
    Exec("UPDATE intrari1 SET codcontract1 = NULL WHERE codintr1 = 9701");
    TQlvSQLConnection *alta = NewConnection("DEMO", "ana");
    alta->Open();
    // The lock is taken on the document, 9700, by another user's session, and it must also stop
    // the update of that document's line.
    alta->ExecSQL("SELECT lockdoceditat('INTRARI', 'CODINTR', 9700, 2)");
    B()->FieldByName("CodContract1")->SetAsLargeInt(0);
    Mesaj m;
    ExpectMessage(m);
    f->bContractClick();
    EXPECT_EQ(Shown(m.text), "Document de insotire in editare\rNu am putut actualiza contractul !");
    EXPECT_EQ(I("CodContract1"), 77) << "the ticket keeps the new contract";
    EXPECT_EQ(Val("SELECT COALESCE(codcontract1, 0) FROM intrari1 WHERE codintr1 = 9701"), "0");
    alta->Close();
}
} // namespace

namespace
{
// The ticket linked to a generated document, read back in a new session: the first line, the caption with its
// missing parts left out, the document's partner and delegate; a transfer's link too; type 7 keeps the partner.
TEST_F(BCARContracteDb, AGeneratedDocumentIsLinkedToTheTicket)
{
    DeSalvat();
    B()->NetPost();
    const int64_t bon = I("CodBCAR");
    ASSERT_GT(bon, 0);
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9502, 'Client') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, seriadoc, nrdoc, datadoc, partener, delegat) VALUES "
         "(9800, 19, NULL, 'AB', '12', DATE '2024-03-15', 9502, 77)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect) VALUES (9802, 9800, 2), (9801, 9800, 2)");
    Exec("INSERT INTO transf (codtransf, tipdoc, prefixdoc, nrdoc, datadoc, codgestcmd, delegat) VALUES "
         "(9810, 12, 'T', 5, DATE '2024-03-16', 4, 78)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect) VALUES (9811, 9810, 2)");
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc, codgestprod, partener, delegat) VALUES "
         "(9820, 7, 'P', 9, DATE '2024-03-17', 3, 9501, 79)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect) VALUES (9821, 9820, 2)");
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // Reads through the second connection, which sees only committed data, so a change left
    // pending in the ticket's own session would not show.
    auto citit = [&]
    {
        return Scalar(alta, "SELECT concat_ws(':', tipdoc, coddoc1, document, codpartener, coddelegat) FROM bcar "
                            "WHERE codbcar = " +
                                IntToStr(bon));
    };
    EXPECT_EQ(TFrmBCAR::InfoDocument(19, 9800), "AB12/15.03.2024") << "no prefix: the rest stays";
    EXPECT_EQ(TFrmBCAR::InfoDocument(19, 0), "?");
    EXPECT_EQ(TFrmBCAR::InfoDocument(19, 9899), "?");
    f->ActBCAR(19, 9800, "CODDOC1", "DOCUMENT");
    EXPECT_EQ(citit(), "19:9801:AB12/15.03.2024:9502:77") << "the first line, the document's partner and delegate";
    EXPECT_EQ(I("CodDoc1"), 9801) << "the window shows the link";
    f->ActBCAR(12, 9810, "CODDOC1", "DOCUMENT");
    EXPECT_EQ(citit(), "12:9811:T5/16.03.2024:4:78") << "a transfer: its receiving unit";
    // The input names partner 9501 and delegate 79, yet 4 and 78 from the preceding transfer
    // remain. The calls build on one another, so their order matters.
    f->ActBCAR(7, 9820, "CODDOC1", "DOCUMENT");
    EXPECT_EQ(citit(), "7:9821:P9/17.03.2024:4:78") << "type 7 keeps the partner and delegate";
    // The reversal link has its own column, and with an empty caption field the document text from
    // the previous call, P9, is left alone.
    f->ActBCAR(19, 9800, "CODDOC1STORNO", String());
    EXPECT_EQ(Scalar(alta, "SELECT coddoc1storno || ':' || document FROM bcar WHERE codbcar = " + IntToStr(bon)),
              "9801:P9/17.03.2024");
    alta->Close();
}
} // namespace

namespace
{
// On save the formula prices a supplier ticket by "BCARPUContrIntr": 3 with the contract's price, 0 not at all
TEST_F(BCARContracteDb, TheSavePricesASupplierTicketByTheFirmsChoice)
{
    Seteaza(95420, "CalcPretBCAR", "PretContract*CantUtila/CantNeta");
    for (const auto &[valoare, pret] : {std::pair{"3", "1,8"}, std::pair{"0", "3,5"}})
    {
        SCOPED_TRACE(valoare);
        Seteaza(95421, "BCARPUContrIntr", valoare);
        // Each pass starts from 3.5: the first ends at 1.8, and without this reset the second
        // could not show that "0" leaves the price untouched.
        B()->FieldByName("PretAchiz")->SetAsFloat(3.5);
        f->PretContractLaSalvare();
        EXPECT_EQ(Pret(), pret);
    }
}
} // namespace
