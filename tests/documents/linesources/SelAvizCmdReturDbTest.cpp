// A returned input line taken into a new output line by the chooser, on the sandbox: the line is marked with the
// input document and its custody and delivered from exactly the input line's stock position into the open output
// document; a firm returning at the last changed price first receives the article at its reference price.
#include "documents/linesources/SelAvizCmd.h"
#include "tests/documents/linesources/PreluareLiniiFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/testing/Harness.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <cmath>

// Runs two groups of checks on a chooser of source lines: deliveries of returned lines against a
// real stock position, and automatic unit prices on a production hand-over. In the first group
// SetUp inserts one input document with a single stock position, Deschide opens the output module
// with the chooser over it, LivrareRetur does the work, and Inchide drops the unsaved document so
// the next case starts clean. The second group needs no output document: it replaces the chooser's
// view with literal rows, calls PretAutomat with one of the price buttons, and reads the prices
// back from the view. Messages must be queued on the harness before the call that raises them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using preluare::PreluareLinii;

// The chooser over the output module's own lines, its columns bound by name.
class TChooserRetur : public TESelAvizCmd
{
public:
    using TESelAvizCmd::TESelAvizCmd;
    // The base binding is not called; the positions are looked up by name in the dataset given to
    // the constructor. They are fixed at the moment of the call, so Deschide has to call this
    // after construction and before any delivery.
    void InitContext() override
    {
        ResetBindings();
        auto idx = [this](const char *c) { return DocTbl->FieldByName(c)->Index(); };
        fDoc_Cod = idx("CODIES1");
        fDoc_TipLinie = idx("TIPLINIE");
        fDoc_CodObiect = idx("CODOBIECT");
        fDoc_Cant = idx("CANT");
        fDoc_Paritate = idx("PARITATE");
        fDoc_UM = idx("UMSEC");
        fDoc_ProcTVA = idx("PROCTVA");
        fDoc_CodLinieDocImp = idx("CODLINIEDOCIMP");
        fDoc_TipDocImp = idx("TIPDOCIMP");
        fDoc_Rotunjire = idx("ROTUNJIRE");
    }
};

// Fixture for the returns. The input side lives in database rows that the tests alter between
// cases, while the output side is an open, uncommitted document that Inchide cancels. A test that
// loops over cases must therefore pair each Deschide with an Inchide.
class SelAvizCmdReturDb : public PreluareLinii
{
protected:
    void SetUp() override
    {
        PreluareLinii::SetUp();
        // The last-price rule starts switched off, so the first test delivers straight from the
        // input position; the second test turns it on before opening the module.
        Constant(9201, "ReturLastPU", "0");
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, an, luna, operat, subunitatea) VALUES "
             "(9001, 1, 77, DATE '2024-01-05', 1, 2024, 1, 1, 2)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, tiplinie, cant, custodie) VALUES "
             "(9011, 9001, 1, '=', 5, 0)");
        Exec("INSERT INTO nir (codnir, codintr, gest) VALUES (9021, 9001, 1)");
        // Registration price 3 with a markup of 1 leaves an acquisition price of 2, and 0.57 is
        // 19% of 3. The expected values in both tests derive from these figures, so a change here
        // has to be carried into them.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codintr1, codobiect, codioart, pret, adaos, rest, furn, umsec, "
             "tva) VALUES (9031, 9021, 9011, 1, 1, 3, 1, 5, 2, 1, 0.57)");
    }

    // The output module open on a new returned line of Cant from input line 9011, with its total-delivery row
    // (mode Mg), and the chooser over it.
    void Deschide(double Cant, int Mg = 0)
    {
        // The module has to be open before its datasets are fetched, because the pointers taken on
        // the next line belong to it.
        Iesiri(20);
        TDataSet *d = IesiriDB->Iesiri1, *lt = IesiriDB->LivrTot;
        d->Append();
        d->FieldByName("TIPLINIE")->SetAsString("=");
        d->FieldByName("CODOBIECT")->SetAsInteger(1);
        d->FieldByName("CANT")->SetAsFloat(Cant);
        d->FieldByName("PARITATE")->SetAsFloat(1);
        d->FieldByName("UMSEC")->SetAsInteger(1);
        d->FieldByName("PROCTVA")->SetAsFloat(19);
        // The link pair: the input line and the type of its document. The stock position is
        // reached from this line, not from the article, so the delivery cannot pick another
        // position of the same article.
        d->FieldByName("CODLINIEDOCIMP")->SetAsInteger(9011);
        d->FieldByName("TIPDOCIMP")->SetAsInteger(1);
        d->Post();
        lt->Append();
        // The total row hangs on the key of the output line, which is read only after the line has
        // been posted.
        lt->FieldByName("CODIESINT1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
        lt->FieldByName("MG")->SetAsInteger(Mg);
        lt->Post();
        // The previous chooser is destroyed before the next one is constructed; the reset below
        // alone would build the new one while the old one still existed.
        E.reset();
        E.reset(new TChooserRetur(20, 1, EncodeDate(2024, 1, 15), d, IesiriDB->IesLink, nullptr, 0, 0, 0, false));
        E->InitContext();
        // the view's tax code column, which a custody line's VAT follows
        TQlvDBSQLTable *v = E->ViewNesosite;
        if (!v->FindField("CodTVA"))
        {
            // The view's own query is wrapped as a subquery and a constant CodTVA of 1 is added,
            // so the existing columns keep their names and positions. The view must be closed
            // while its text changes and opened again afterwards.
            const String sql = v->SQL().Text();
            v->Close();
            v->SetSQLText("SELECT X.*, 1 CodTVA FROM (" + sql + ") X");
            v->Open();
        }
        // Puts the output line back as the current row, since the delivery is then called without
        // naming a line.
        d->Locate("CODLINIEDOCIMP", Variant(int64_t(9011)), {});
    }
    void Inchide()
    {
        // Order matters: the chooser works over the module's datasets, so it goes first; then the
        // unsaved document is cancelled, and only after that are the modules closed.
        E.reset();
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }

    // Built by Deschide and released by Inchide; it holds raw pointers into the output module and
    // must not outlive it.
    std::unique_ptr<TChooserRetur> E;
};

// Six cases share one input line and vary one circumstance at a time. The first is the plain
// delivery; the others change the quantity, custody, warehouse, total-row mode or stock unit.
TEST_F(SelAvizCmdReturDb, AReturnedLineIsDeliveredFromItsOwnStockPosition)
{
    struct Caz
    {
        const char *Nume;
        double Cant;
        int Custodie, Gest, Mg, UmStoc;
        bool Livrat;
    };
    // Stock unit 4 has a parity of 6; warehouse 2 belongs to another subunit; mode 5 keeps value-only rows.
    const std::vector<Caz> cazuri = {
        {"the whole rest", 5, 0, 1, 0, 1, true},
        {"above the rest", 5.001, 0, 1, 0, 1, false},
        {"custody", 5, 1, 1, 0, 1, true},
        {"another subunit's warehouse", 5, 0, 2, 0, 1, false},
        {"value-only total row", 5, 0, 1, 5, 1, true},
        {"stock unit with a parity", 5, 0, 1, 0, 4, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // All three columns are rewritten for each case, because the rows persist between
        // iterations and a value left by the previous case would otherwise leak into the next.
        Exec(QString("UPDATE intrari1 SET custodie = %1 WHERE codintr1 = 9011").arg(c.Custodie));
        Exec(QString("UPDATE nir SET gest = %1 WHERE codnir = 9021").arg(c.Gest));
        Exec(QString("UPDATE nirstoc SET umsec = %1 WHERE codnirstoc = 9031").arg(c.UmStoc));
        Deschide(c.Cant, c.Mg);
        TDataSet *d = IesiriDB->Iesiri1, *lt = IesiriDB->LivrTot, *l1 = IesiriDB->Livr1;
        if (c.Mg == 5)
            for (int i = 0; i < 2; ++i)
            {
                // Two rows of quantity 1 are attached to the total row before the delivery. The
                // later count of one delivery row shows that they were removed and not merely
                // added to.
                l1->Append();
                l1->FieldByName("CODLIVRTOT")->SetAsVariant(lt->FieldByName("CODLIVRTOT")->AsVariant());
                l1->FieldByName("CANT")->SetAsFloat(1);
                l1->Post();
            }
        E->LivrareRetur();
        // The mark is composed from the input document's number, 77, and its date, written as day,
        // month and year. It is expected in the undelivered cases too, so marking does not depend
        // on the stock being found.
        EXPECT_EQ(d->FieldByName("INFODOCRETUR")->AsString(), "AE77/05.01.2024");
        EXPECT_EQ(d->FieldByName("CUSTODIEINTRARE")->AsInteger(), c.Custodie);
        // A custody line loses its VAT: the 19 set by Deschide becomes 0. Other lines keep their
        // 19.
        EXPECT_DOUBLE_EQ(d->FieldByName("PROCTVA")->AsFloat(), c.Custodie == 1 ? 0 : 19);
        lt->First();
        // The total row is priced per stock unit: with parity 6 the registration price is 3 x 6 =
        // 18 and the acquisition price 2 x 6 = 12. The delivery row further down keeps 3 and 2
        // whatever the parity.
        const double par = c.UmStoc == 4 ? 6 : 1;
        // This branch also covers the quantity of 5.001. There the total row still receives
        // warehouse, article and prices, but it stays unresolved and gets no delivery row.
        if (c.Gest == 1)
        {
            EXPECT_EQ(lt->FieldByName("GEST")->AsInteger(), 1);
            EXPECT_EQ(lt->FieldByName("CODIOART")->AsInteger(), 1);
            EXPECT_EQ(lt->FieldByName("MG")->AsInteger(), 0);
            EXPECT_DOUBLE_EQ(lt->FieldByName("PARITATE")->AsFloat(), par);
            EXPECT_DOUBLE_EQ(lt->FieldByName("PRETINREG")->AsFloat(), 3 * par);
            EXPECT_DOUBLE_EQ(lt->FieldByName("PRETACHIZ")->AsFloat(), 2 * par);
        }
        else
        {
            // With a warehouse of another subunit the position is not used at all, so the total
            // row's warehouse stays 0.
            EXPECT_EQ(lt->FieldByName("GEST")->AsInteger(), 0);
        }
        EXPECT_EQ(lt->FieldByName("STOCREZOLVAT")->AsInteger(), c.Livrat ? 1 : 0);
        // Fatal on purpose: the checks below read the first delivery row and would mean nothing
        // without one.
        ASSERT_EQ(l1->RecordCount(), c.Livrat ? 1 : 0) << "the value-only rows are gone";
        if (c.Livrat)
        {
            l1->First();
            EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsInteger(), 9031);
            EXPECT_EQ(l1->FieldByName("CODIES1")->AsLargeInt(), d->Fields()[0]->AsLargeInt());
            EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), c.Cant);
            EXPECT_EQ(l1->FieldByName("UMSEC")->AsInteger(), c.UmStoc);
            EXPECT_EQ(l1->FieldByName("FURN")->AsInteger(), 2);
            EXPECT_DOUBLE_EQ(l1->FieldByName("PRETINREG")->AsFloat(), 3);
            EXPECT_DOUBLE_EQ(l1->FieldByName("PRETACHIZ")->AsFloat(), 2);
            EXPECT_DOUBLE_EQ(l1->FieldByName("ADAOS")->AsFloat(), 1);
            EXPECT_DOUBLE_EQ(l1->FieldByName("TVANEEX")->AsFloat(), 0.57);
            // the VAT percentage of the article of the input line's object in the input document's month
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(a);
            // The expected percentage is asked from the database function, not written as a
            // literal, so the check follows the sandbox's tax data. It applies to the custody case
            // as well: the output line's VAT is 0 there, but the delivery row keeps the article's
            // percentage.
            q.SetSQLText("SELECT quelvar_result FROM pkg_selectarticole_getprocenttva(NULL, 1, 2024, 1)");
            q.Open();
            EXPECT_DOUBLE_EQ(l1->FieldByName("PROCTVA")->AsFloat(), q.Fields(0)->AsFloat());
        }
        Inchide();
    }
}

// Returning at the last changed price: a reference price equal to the position's price writes no reception; another
// one receives the article at it and delivers from the new position, every price column with one meaning.
TEST_F(SelAvizCmdReturDb, AtTheLastChangedPriceAnotherReferencePriceReceivesTheArticleAgain)
{
    SetConstant(9201, "ReturLastPU", "1");
    // The serial number exists for the whole test; only the stock record that ties it to position
    // 9031 comes and goes with the cases.
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (9, 'S9', 1)");
    struct Caz
    {
        const char *Nume;
        double PretReferinta;
        bool Serie, Receptie;
    };
    const std::vector<Caz> cazuri = {
        {"reference price equal to the position's", 3, false, false},
        {"another reference price", 7, false, true},
        {"another reference price, serial stock", 7, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Cleared first, so the serial row of one case cannot turn a later case into serial stock
        // and the insert below cannot meet its own key again.
        Exec("DELETE FROM nirser WHERE codnirstoc = 9031");
        if (c.Serie)
            Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir, rest) VALUES (9041, 9031, 9, 5, 5)");
        Exec("DELETE FROM nartobj1 WHERE codobiect = 1");
        // The reference price is valid from January 2023, ahead of the return's date of January
        // 2024. At 3 it equals the position's price; at 7 it differs and calls for a reception.
        Exec(QString("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES "
                     "(9101, 1, 2023, 1, %1)")
                 .arg(c.PretReferinta));
        Holder();
        Deschide(5);
        E->LivrareRetur();
        TDataSet *lt = IesiriDB->LivrTot, *l1 = IesiriDB->Livr1, *ns = IesiriDB->NIRSTOC, *ser = IesiriDB->NIRSER;
        // One reception per case is enough to expect, because Inchide has cancelled the document
        // of the case before.
        EXPECT_EQ(IesiriDB->NIR->RecordCount(), c.Receptie ? 1 : 0);
        ASSERT_EQ(ns->RecordCount(), c.Receptie ? 1 : 0);
        EXPECT_EQ(ser->RecordCount(), c.Receptie && c.Serie ? 1 : 0);
        ASSERT_EQ(l1->RecordCount(), 1);
        l1->First();
        lt->First();
        // Received again at 7, the article carries no markup, so registration and acquisition
        // price are both 7. Without a reception the original figures stand: 3, markup 1,
        // acquisition 2.
        const double pret = c.Receptie ? 7 : 3, adaos = c.Receptie ? 0 : 1;
        if (c.Receptie)
        {
            ns->First();
            // The delivery must point at the position just received in this document. Pointing at
            // 9031 would take the goods out at the old price.
            EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsLargeInt(), ns->FieldByName("CODNIRSTOC")->AsLargeInt());
            EXPECT_EQ(IesiriDB->NIR->FieldByName("GEST")->AsInteger(), 1);
            EXPECT_DOUBLE_EQ(ns->FieldByName("PRET")->AsFloat(), 7);
            if (c.Serie)
            {
                ser->First();
                EXPECT_EQ(l1->FieldByName("CODNIRSER")->AsLargeInt(), ser->FieldByName("CODNIRSER")->AsLargeInt());
                // The new reception carries the serial number over from the input stock, and the
                // delivery row refers to this new serial row, not to 9041.
                EXPECT_EQ(ser->FieldByName("SERIE")->AsString(), "S9");
            }
        }
        else
        {
            EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsInteger(), 9031);
        }
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETINREG")->AsFloat(), pret);
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETACHIZ")->AsFloat(), pret - adaos);
        EXPECT_DOUBLE_EQ(l1->FieldByName("ADAOS")->AsFloat(), adaos);
        EXPECT_DOUBLE_EQ(lt->FieldByName("PRETINREG")->AsFloat(), pret);
        EXPECT_DOUBLE_EQ(lt->FieldByName("PRETACHIZ")->AsFloat(), pret - adaos);
        Inchide();
    }
}
// ---- automatic unit prices of a production hand-over

// Hand-over rows of production orders: order line 501 has materials worth 1000, 505 worth 100; material lines 7002,
// 7003, 7006, 7010, 7011 are products, 7001 a material.
class SelAvizCmdPretNP : public PreluareLinii
{
protected:
    void SetUp() override
    {
        PreluareLinii::SetUp();
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, pret) VALUES "
             "(7001, 501, 2, 1, 10, 100), (7002, 501, 1, 0, 4, 0), (7003, 502, 1, 0, 3, 0), (7006, 501, 1, 0, 3, 0), "
             "(7009, 505, 2, 1, 1, 100), (7010, 505, 1, 0, 3, 0), (7011, 505, 1, 0, 2, 0), (7012, 505, 1, 2, 2, 0)");
        oldUnattended = MsgDlgUnattended;
        // The flag is global, so its old value is kept and put back in TearDown. These tests
        // answer the message boxes themselves and need them to open.
        MsgDlgUnattended = false;
        DocTbl = std::make_unique<TMemTable>();
        DocTbl->FieldDefs().Add("Cod", ftFloat);
        DocTbl->CreateDataSet();
        DocLink = std::make_unique<TMemTable>();
        DocLink->FieldDefs().Add("Cod", ftFloat);
        DocLink->CreateDataSet();
    }
    void TearDown() override
    {
        // The chooser refers to the two memory tables by raw pointer, so it is released while they
        // still exist.
        E.reset();
        MsgDlgUnattended = oldUnattended;
        PreluareLinii::TearDown();
    }
    // The chooser of a hand-over over the given rows (CodLinieStinsa, CodComanda1, Reziduu, Preluat, Rest, PRET,
    // PUCORELAT, CodUM1, RelatieUM1, Mat_D1).
    void Deschide(const String &Randuri)
    {
        E.reset();
        E.reset(new TESelAvizCmd(19, 1, EncodeDate(2024, 1, 15), DocTbl.get(), DocLink.get(), nullptr, 0, 0, 0,
                                 false));
        TQlvDBSQLTable *v = E->ViewNesosite;
        v->Close();
        // The view is fed from literal rows, which lets a test state taken quantity, rest and
        // price directly. The order by line number fixes the sequence in which the pricing meets
        // the rows.
        v->SetSQLText("SELECT CodLinieStinsa, CodComanda1, Reziduu, Preluat, Rest, PRET, PUCORELAT, CodUM1, "
                      "RelatieUM1, Mat_D1, 0.0 Mat_D2, 0.0 Mat_D3, 1 CodObiect FROM (VALUES " +
                      Randuri +
                      ") AS t(CodLinieStinsa, CodComanda1, Reziduu, Preluat, Rest, PRET, PUCORELAT, CodUM1, "
                      "RelatieUM1, Mat_D1) ORDER BY CodLinieStinsa");
        v->Open();
        // Set by hand after construction, and on each newly built chooser, because the pricing is
        // called directly here without the form being shown.
        E->FTipDoc = 7;
    }
    // Moves the view's cursor to the line. A missing line is reported but does not stop the test,
    // and the price returned is then that of whichever row is current.
    double Pret(int64_t Linie)
    {
        TDataSet *v = E->ViewNesosite;
        EXPECT_TRUE(v->Locate("CodLinieStinsa", Variant(Linie), {}));
        return v->FieldByName("PRET")->AsFloat();
    }
    void Mesaj(platform::testing::Harness &h, std::vector<String> &Texte)
    {
        // Answers exactly one message box, so it is called once per expected message and before
        // the action. The text list is captured by reference and must live until the box has been
        // answered.
        h.ExpectModal(
            [&Texte, &h](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                Texte.push_back(m.CurrentMess);
                h.Click(m.BtnOk);
            });
    }

    std::unique_ptr<TMemTable> DocTbl, DocLink;
    // Declared after the tables it points to, so that it is also destroyed before them.
    std::unique_ptr<TESelAvizCmd> E;
    bool oldUnattended = false;
};

// An order line's whole worth is divided by the product's own quantity: 1000 / 4 = 250 for 7002
// and 1000 / 3 for 7006. Rows start at 9, a price no calculation here yields, so an untouched row
// can be recognised.
TEST_F(SelAvizCmdPretNP, IntegralHandOverPricesEachWholeProductAndReportsAPartlyTakenOne)
{
    platform::testing::Harness h;
    Deschide("(7001, 501, 0, 3.0, 0.0, 9.0, 1.5, 1, 0, 0.0), (7002, 501, 0, 4.0, 0.0, 9.0, 2.5, 1, 0, 0.0), "
             "(7003, 502, 0, 2.0, 1.0, 9.0, 3.5, 1, 0, 0.0), (7006, 501, 0, 3.0, 0.0, 9.0, 4.5, 1, 0, 0.0), "
             "(7007, 501, 0, 3.0, 0.0, 9.0, 5.5, 1, 0, 0.0), (7008, 501, 1, 3.0, 0.0, 9.0, 6.5, 1, 0, 0.0)");
    std::vector<String> texte;
    Mesaj(h, texte);
    E->PretAutomat(E->BPret);
    EXPECT_EQ(texte, std::vector<String>{"Comanda trebuie predata integral."}) << "once, for the partly taken row";
    EXPECT_DOUBLE_EQ(Pret(7002), 250);
    EXPECT_NEAR(Pret(7006), 1000.0 / 3, 1e-9) << "unrounded";
    // The distance to 333.33 is about 0.0033, well above the limit, which proves the price was not
    // cut to two decimals.
    EXPECT_GT(std::abs(Pret(7006) - 333.33), 1e-4);
    EXPECT_DOUBLE_EQ(Pret(7003), 9) << "partly taken";
    EXPECT_DOUBLE_EQ(Pret(7001), 9) << "a material";
    EXPECT_DOUBLE_EQ(Pret(7007), 9) << "no such line";

    // the internal order's price goes into every row
    E->PretAutomat(E->BPrelCantar);
    // A material, a partly taken product and a residue: this button copies the price from
    // PUCORELAT without the conditions of the previous one, so 7003 goes from 9 to 3.5.
    for (auto [linie, pu] : {std::pair{7001, 1.5}, {7003, 3.5}, {7008, 6.5}})
    {
        EXPECT_DOUBLE_EQ(Pret(linie), pu);
    }
}

TEST_F(SelAvizCmdPretNP, DisaggregationSpreadsTheValueLessResiduesBySpecificQuantities)
{
    // residue 2 at 10 off a value of 100: 80 over 3 x 2 + 2 x 1.5 = 9 specific units
    platform::testing::Harness h0;
    Deschide("(7010, 505, 0, 3.0, 0.0, 0.0, 0.0, 1, 4, 2.0), (7011, 505, 0, 2.0, 0.0, 0.0, 0.0, 1, 4, 1.5), "
             "(7012, 505, 1, 2.0, 0.0, 10.0, 0.0, 1, 4, 1.0)");
    E->PretAutomat(E->BPretDezagreg);
    // 80 / 9 = 8.889 per specific unit, times 2 gives 17.78 and times 1.5 gives 13.33, rounded to
    // two decimals here. The parts still add up: 3 x 17.78 + 2 x 13.33 + 2 x 10 = 100.
    EXPECT_DOUBLE_EQ(Pret(7010), 17.78);
    EXPECT_DOUBLE_EQ(Pret(7011), 13.33);
    EXPECT_DOUBLE_EQ(Pret(7012), 10) << "a residue keeps its price";

    struct Caz
    {
        const char *Nume, *Randuri, *Mesaj;
    };
    // the texts as the message box shows them ("#" breaks the line)
    const std::vector<Caz> cazuri = {
        {"another specific unit",
         "(7010, 505, 0, 3.0, 0.0, 5.0, 0.0, 1, 4, 2.0), (7011, 505, 0, 2.0, 0.0, 5.0, 0.0, 2, 4, 1.5)",
         "Toate articolele trebuie sa aiba\raceeasi unitate specifica."},
        {"another order line",
         "(7010, 505, 0, 3.0, 0.0, 5.0, 0.0, 1, 4, 2.0), (7011, 501, 0, 2.0, 0.0, 5.0, 0.0, 1, 4, 1.5)",
         "Selecteaza o singura comanda interna"},
        {"taken in part",
         "(7010, 505, 0, 3.0, 0.0, 5.0, 0.0, 1, 4, 2.0), (7011, 505, 0, 2.0, 1.0, 5.0, 0.0, 1, 4, 1.5)",
         "Comanda trebuie predata integral."},
        {"no specific quantity",
         "(7010, 505, 0, 3.0, 0.0, 5.0, 0.0, 1, 0, 2.0), (7011, 505, 0, 2.0, 0.0, 5.0, 0.0, 1, 0, 1.5)",
         "Total predat in unitate specifica e ZERO!"},
    };
    // Each case breaks one condition, in turn the specific unit, the order line, the rest and the
    // unit ratio, and must stop with its own message. Both rows start at 5, so a price written
    // before the refusal would show.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        platform::testing::Harness h;
        Deschide(c.Randuri);
        std::vector<String> texte;
        Mesaj(h, texte);
        E->PretAutomat(E->BPretDezagreg);
        // Fatal, since the next line reads the first text and would run past an empty list.
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0].toStdString(), std::string(c.Mesaj));
        EXPECT_DOUBLE_EQ(Pret(7010), 5) << "no price changed";
        EXPECT_DOUBLE_EQ(Pret(7011), 5);
    }
}
} // namespace
