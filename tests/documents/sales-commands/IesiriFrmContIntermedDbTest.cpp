// The sales window's goods sold from an intermediate accounting type, over the sandbox: which delivery lines are
// produced to order or moved into their intermediate type, the production section and transfer destination
// refused, and the order package's session switches after the order step.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/generator/DocGenerator.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <map>
#include <tuple>
#include <vector>

namespace
{
using doctests::Shown;

// Builds sales lines, delivery groups and delivery lines directly in the window's datasets, lets
// the window collect or process them, and checks the result both there and in the sandbox's tables
// by SQL. Livrare writes the three linked rows, so the window has to be opened with Fereastra
// first. Some tests press the window's buttons. Others call single steps and then supply by hand
// the working copy and number table that the steps read from the form. Those form pointers refer
// to tables owned by the test and are cleared before the tables go away.
class IesiriContIntermedDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriContIntermedDb() : IesiriFrmDbBase(94940) {}
    // L gives the sales lines, G the delivery groups and P the delivery lines. Each call goes
    // through IesiriDB again, so no dataset pointer is carried over when a test opens a second
    // window.
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static TQlvDBDetailTable *G() { return IesiriDB->LivrTot; }
    static TQlvDBDetailTable *P() { return IesiriDB->Livr1; }

public:
    // What one delivery line carries; each case of a table changes one of these.
    struct TLinie
    {
        // The defaults describe a line that is collected both for production and for transfer: it
        // has a delivered total, a recipe, an intermediate type 7 that differs from its own type
        // 1, and no stock position. Changing a default shifts the starting point of every case in
        // the table below.
        double CantGrup = 2;
        int64_t Reteta = 5, Intermed = 7, TipPropriu = 1, Stoc = 0, Mg = 0;
        int StareSosire = 0;
        double Paritate = 2;
        int64_t Gest = 1;
    };

protected:
    // A sales line, its delivery group and its delivery line; the delivery line's key.
    static int64_t Livrare(const TLinie &x)
    {
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(3);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(10);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(x.Paritate);
        L()->Fields(fIESIRI1_Staresosire)->SetAsInteger(x.StareSosire);
        L()->Post();
        // The key is read after the post because the group and the delivery line both need it as
        // their link to this sales line.
        const int64_t ies1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        // A group for this sales line may already exist once the line is posted. It is then
        // edited, so that the sales line does not end up with two groups.
        if (G()->Locate("CodIesInt1", Variant(static_cast<long long>(ies1)), {}))
            G()->Edit();
        else
        {
            G()->Append();
            G()->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(ies1);
        }
        // The group's total is kept apart from the delivery line's own quantity. With CantGrup 0
        // the delivery line still carries 1.25, so the "delivery total 0" case tests the total
        // alone.
        G()->Fields(fLIVRTOT_Cant)->SetAsFloat(x.CantGrup);
        G()->Fields(fLIVRTOT_Paritate)->SetAsFloat(x.Paritate);
        G()->Fields(fLIVRTOT_Gest)->SetAsLargeInt(x.Gest);
        G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(x.TipPropriu);
        G()->FieldByName("MG")->SetAsLargeInt(x.Mg);
        G()->Post();
        const int64_t tot = G()->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
        P()->Append();
        P()->Fields(fLIVR1_CodIes1)->SetAsLargeInt(ies1);
        P()->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(tot);
        P()->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(x.Stoc);
        // With the default parity 2 this is 2.5 in stock units. That differs from the group's 2
        // and the sales line's 3, so a result taken from the wrong quantity shows up.
        P()->Fields(fLIVR1_Cant)->SetAsFloat(1.25);
        P()->Fields(fLIVR1_Paritate)->SetAsFloat(x.Paritate);
        P()->Fields(fLIVR1_CodProdComp)->SetAsLargeInt(x.Reteta);
        P()->Fields(fLIVR1_ContIntermed)->SetAsLargeInt(x.Intermed);
        P()->Fields(fLIVR1_CodIOArt)->SetAsLargeInt(x.TipPropriu);
        P()->Fields(fLIVR1_Gest)->SetAsLargeInt(x.Gest);
        P()->Fields(fLIVR1_CodObiect)->SetAsLargeInt(1);
        P()->Post();
        return P()->Fields(fLIVR1_CodLivr1)->AsLargeInt();
    }
    // The message boxes answered with OK, their texts kept.
    void Mesaje(std::vector<String> &Texte, int Cate)
    {
        // One expectation is queued for each box. The callers then check that none is pending, so
        // a box that does not appear fails the test. Texte is held by reference and has to outlive
        // the calls that open the boxes.
        for (int i = 0; i < Cate; ++i)
            h.ExpectModal(
                [this, &Texte](TCustomForm &form)
                {
                    // The cast is to a reference, so a dialog of another kind throws std::bad_cast
                    // here instead of being answered as if it were a message.
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    Texte.push_back(f.MsgLAbel->Caption());
                    // A box whose OK button is absent or hidden is answered with BtnDa instead, so
                    // the same helper serves both button layouts.
                    h.Click(f.BtnOk && f.BtnOk->Visible() ? f.BtnOk : f.BtnDa);
                });
    }
};

// One row of the case table: schimba alters a default line, and the two flags say whether the
// production pass and the transfer pass should collect it.
struct TCaz
{
    const char *nume;
    std::function<void(IesiriContIntermedDb::TLinie &)> schimba;
    bool productie, transfer;
};

// All eight lines sit in the same window and are collected twice. Production should take two of
// them (the plain line and stock method 5), and transfer three (the plain line, the one on a stock
// position and the one without a recipe).
TEST_F(IesiriContIntermedDb, WhichDeliveryLinesAreProducedOrMoved)
{
    using T = TLinie;
    const TCaz cazuri[] = {
        {"recipe, intermediate type, no position", [](T &) {}, true, true},
        {"already on a stock position", [](T &x) { x.Stoc = 99; }, false, true},
        {"own type is the intermediate one", [](T &x) { x.TipPropriu = 7; }, false, false},
        {"no recipe", [](T &x) { x.Reteta = 0; }, false, true},
        {"delivery total 0", [](T &x) { x.CantGrup = 0; }, false, false},
        {"goods not yet arrived", [](T &x) { x.StareSosire = 3; }, false, false},
        {"stock method 5", [](T &x) { x.Mg = 5; }, true, false},
        {"no type on the line nor on the header", [](T &x) { x.Intermed = 0; }, false, false},
    };
    Fereastra(19);
    // Maps each delivery line's key to its case, which is how a collected row is traced back. The
    // pointers lead into cazuri, so that array must stay in place until the checks are done.
    std::map<int64_t, const TCaz *> dupaLinie;
    for (const TCaz &c : cazuri)
    {
        // A fresh line for each case keeps one case's change from leaking into the next.
        T x;
        c.schimba(x);
        dupaLinie[Livrare(x)] = &c;
    }
    for (bool productie : {true, false})
    {
        TMemTable copie(nullptr);
        // The table is handed over without any field definitions; the collecting method gives it
        // its structure as well as its rows. A new table is used for each pass, so production rows
        // cannot be mistaken for transfer rows.
        f->CulegeLiniiContIntermed(&copie, productie);
        std::map<int64_t, double> luate;
        for (copie.First(); !copie.Eof(); copie.Next())
            luate[copie.FieldByName("CODLIVR1")->AsLargeInt()] = copie.FieldByName("PMP")->AsFloat();
        for (const auto &[livr1, c] : dupaLinie)
        {
            const bool asteptat = productie ? c->productie : c->transfer;
            EXPECT_EQ(luate.count(livr1) == 1, asteptat) << c->nume << (productie ? " (production)" : " (transfer)");
        }
        if (productie)
        {
            // the quantity to produce is in stock units: 1.25 x parity 2
            ASSERT_TRUE(copie.Locate("CONTINTERMED", Variant(7LL)));
            // Two produced rows have type 7, and Locate may stop on either. Both come from 1.25 at
            // parity 2, so the expected value is the same whichever is found.
            EXPECT_DOUBLE_EQ(copie.FieldByName("CANT")->AsFloat(), 2.5);
            EXPECT_DOUBLE_EQ(copie.FieldByName("PMP")->AsFloat(), 2.5);
        }
    }
}

TEST_F(IesiriContIntermedDb, ALineWithoutTypeTakesTheHeaders)
{
    // The header carries 8 while the line carries 0, so an 8 in the collected row can come from
    // the header alone. With neither set, as in the last case of the table above, the line is not
    // collected.
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codioartintermed)->SetAsInteger(8); });
    TLinie x;
    x.Intermed = 0;
    const int64_t livr1 = Livrare(x);
    TMemTable copie(nullptr);
    f->CulegeLiniiContIntermed(&copie, true);
    ASSERT_EQ(copie.RecordCount(), 1);
    EXPECT_EQ(copie.FieldByName("CODLIVR1")->AsLargeInt(), livr1);
    EXPECT_EQ(copie.FieldByName("CONTINTERMED")->AsLargeInt(), 8);
}

TEST_F(IesiriContIntermedDb, ASectionWithoutLinesSaysSoAndMakesNoOrder)
{
    Carnet(1953, "CI", {53});
    // the production section is another warehouse of the subunit than the line's
    Seteaza("GestNP", "3");
    Fereastra(19);
    g_SubunitateDoc = 2;
    Livrare(TLinie{});
    // The count is taken before the click and compared afterwards, so orders already in the
    // sandbox do not affect the result.
    const String inainte = Val("SELECT count(*) FROM comanda WHERE tipdoc = 53");
    std::vector<String> texte;
    Mesaje(texte, 1);
    f->ProdContIntermedClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // This is an ASSERT because the next check reads texte[0], which does not exist if no box was
    // shown.
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(Shown(texte[0]),
              Shown("Nu exista date pt. productie ##(Gestiunea de pe linie trebuie sa coincida cu Sectia productiei)"));
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE tipdoc = 53"), inainte);
    // the run's objects are gone
    EXPECT_EQ(f->ManLivrNP1, nullptr);
    EXPECT_EQ(f->CarnetCmd, nullptr);
}

TEST_F(IesiriContIntermedDb, OrderSwitchesComeBackWhenTheOrderStepFails)
{
    Fereastra(19);
    Livrare(TLinie{});
    TMemTable copie(nullptr);
    f->CulegeLiniiContIntermed(&copie, true);
    // The form is given what the order step needs directly, without the button's own preparation:
    // the lines to produce and the production section. The pointer refers to a local table.
    f->ManLivrNP1 = &copie;
    f->CodGestProd = 1;
    // a number table without the order's fields: the order header step fails after the commit switch went off
    auto *carnete = new TMemTable(nullptr);
    carnete->FieldDefs().Add("Alt", ftInteger);
    carnete->CreateDataSet();
    f->TmpCarneteCI = carnete;
    EXPECT_ANY_THROW(f->GenereazaProductie());
    // Both pointers are cleared before their tables go, since copie ends with the test and carnete
    // is deleted just below.
    f->ManLivrNP1 = nullptr;
    f->TmpCarneteCI = nullptr;
    delete carnete;
    // The second argument makes PostgreSQL return null instead of raising an error for a setting
    // that was never made, so a missing switch appears as a failed comparison and not as an SQL
    // error.
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.DO_COMMIT', true)"), "true");
    EXPECT_EQ(Val("SELECT current_setting('PKG_COMANDA.PRELREZAUT', true)"), "false");
}

TEST_F(IesiriContIntermedDb, NothingToMoveAndADestinationOfAnotherSubunitAreRefused)
{
    Carnet(1912, "NT", {12});
    Carnet(1941, "NR", {41});
    // One window serves both refusals. It has no lines at the first click, and gets its line only
    // after the subunit and the destination have been changed.
    Fereastra(19);
    {
        std::vector<String> texte;
        Mesaje(texte, 1);
        f->TransferContIntermedClick(f.get());
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(Shown(texte[0]), Shown("Nu exista articole cu schimbare de tip contabil"));
    }
    // the central depot belongs to the other subunit
    g_SubunitateDoc = 2;
    // The destination is changed while the window is already open, after the first click has run
    // under the earlier setting.
    Seteaza("GestAutoNT", "2");
    Livrare(TLinie{});
    const String inainte = Val("SELECT count(*) FROM transf");
    std::vector<String> texte;
    Mesaje(texte, 1);
    f->TransferContIntermedClick(f.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(Shown(texte[0]),
              Shown("Nu poti transfera intr-o gestiune destinatie care nu apartine subunitatii curente.##Vezi "
                    "constanta \"Gestiune implicita sursa la transfer cont intermediar\""));
    EXPECT_EQ(Val("SELECT count(*) FROM transf"), inainte);
}

// A sale delivering 2 of article 1 from a stored position of warehouse 1 that the transfer moves into type 7.
class IesiriTransferIntermedDb : public IesiriContIntermedDb
{
protected:
    // Stores the receipt and the sale's delivery that the transfer works on. The delivery line
    // already names position 94951, which Pozitie adds later with the rest each test wants.
    void SetUp() override
    {
        IesiriContIntermedDb::SetUp();
        Carnet(1912, "NT", {12});
        Carnet(1941, "NR", {41});
        Seteaza("AutoNTContInt", "0");
        // No destination warehouse is named here, and the receipt is expected in the line's own
        // warehouse 1. The refusal test above sets 2 instead.
        Seteaza("GestAutoNT", "0");
        Exec("INSERT INTO nir (codnir, gest, datanir, operat) VALUES (94950, 1, '2024-01-02', 1)");
        Exec("INSERT INTO livr (codlivr, tiplivr, datalivr, operat) VALUES (94959, 19, '2024-01-15', 1)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, cant, codnirstoc) VALUES (94960, 94959, 2, 94951)");
    }
    void Pozitie(double Rest)
    {
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz) "
             "VALUES (94951, 94950, 1, 1, 5, " + String::number(Rest) + ", 4, 0, '2024-01-02')");
    }
    // The window's delivery line for the stored one.
    void Vanzare()
    {
        Fereastra(19);
        TLinie x;
        x.Stoc = 94951;
        // Parity 1 makes the window's quantity of 2 equal to the 2 stock units stored for the same
        // delivery line.
        x.Paritate = 1;
        Livrare(x);
        P()->Edit();
        P()->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(94960);
        P()->Fields(fLIVR1_Cant)->SetAsFloat(2);
        P()->Fields(fLIVR1_PretAchiz)->SetAsFloat(4);
        P()->Fields(fLIVR1_PretInreg)->SetAsFloat(4);
        P()->Post();
        // Raised by hand so that both outcomes can be seen: a posted transfer lowers the flag, and
        // a refused one leaves it up.
        IesiriDB->ExistaIntermed = true;
    }
};

TEST_F(IesiriTransferIntermedDb, TheSaleDeliversFromTheReceivedStock)
{
    // 5 were received and the sale holds 2, which leaves 3. The transfer gets back the sale's 2
    // and moves them on, so the rest goes 3 + 2 - 2 = 3.
    Pozitie(3);
    Vanzare();
    const String inainte = Val("SELECT COALESCE(max(codtransf), 0) FROM transf");
    f->TransferContIntermedClick(nullptr);
    const String tr = Val("SELECT max(codtransf) FROM transf WHERE tipdoc = 12");
    // The later queries are built from this key, so the test stops here if no newer transfer
    // exists.
    ASSERT_NE(tr, inainte) << "a transfer is posted";
    // one receipt in the line's own warehouse, its position in the intermediate type
    EXPECT_EQ(Val("SELECT count(*) || ':' || min(gest) FROM nir WHERE codtransf = " + tr), "1:1");
    const String nou = Val("SELECT ns.codnirstoc FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir WHERE "
                           "n.codtransf = " + tr);
    // The received position shows type 7 and a rest of 0, because the sale takes the whole
    // quantity that was moved.
    EXPECT_EQ(Val("SELECT codioart || ':' || rest::float8 FROM nirstoc WHERE codnirstoc = " + nou), "7:0");
    // the sale now takes its quantity from there, the warehouse its stock came from kept
    EXPECT_EQ(Val("SELECT codnirstoc || ':' || cant::float8 || ':' || codgestorig FROM livr1 WHERE codlivr1 = 94960"),
              nou + ":2:1");
    // the old position gave what the sale held to the transfer: its rest is where it was
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 94951"), "3");
    // the transfer's value is the sum of its lines at two decimals
    EXPECT_EQ(Val("SELECT (t.valdoc = (SELECT round(sum(cant * pret), 2) FROM transf1 WHERE codtransf = t.codtransf))::text "
                  "FROM transf t WHERE codtransf = " + tr),
              "true");
    EXPECT_FALSE(IesiriDB->ExistaIntermed);
}

TEST_F(IesiriTransferIntermedDb, ARefusedTransferLeavesTheSaleAsItWas)
{
    // an oversold position: the transfer's stock check refuses it
    Pozitie(-5);
    Vanzare();
    const String inainte = Val("SELECT count(*) FROM transf");
    std::vector<String> texte;
    Mesaje(texte, 1);
    f->TransferContIntermedClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(Shown(texte[0]), Shown("Eroare la salvare transfer"));
    EXPECT_EQ(Val("SELECT count(*) FROM transf"), inainte);
    // Quantity, position and rest are compared with the values stored before the click, which
    // would also catch a move that was only partly undone.
    EXPECT_EQ(Val("SELECT cant::float8 || ':' || codnirstoc FROM livr1 WHERE codlivr1 = 94960"), "2:94951");
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 94951"), "-5");
    EXPECT_TRUE(IesiriDB->ExistaIntermed);
}

// A stored sale of kind Tip (2 of article 1 at 10, 1 of article 2 at 5), its two delivery lines, and a hand-over
// note receiving 2 of article 1 in type 7 at 6.5 for an order line linked to a client-order line.
class IesiriProdIntermedDb : public IesiriContIntermedDb
{
protected:
    void Date(int Tip)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, operat, valdoc) VALUES (94970, " + String::number(Tip) + ", 1, 25)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (94971, 94970, 1, 2, 10), "
             "(94972, 94970, 1, 3, 5)");
        Exec("INSERT INTO livr (codlivr, codies) VALUES (94973, 94970)");
        // The first delivery line starts at 1 although its sale line has 2, so the later check for
        // 2 proves that the quantity was written along with the position.
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, cant) VALUES (94974, 94973, 94971, 1), "
             "(94975, 94973, 94972, 3)");
        Exec("INSERT INTO livrval (codlivr1) VALUES (94974), (94975)");
        Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (94980, 7)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, codcmdint1, indexlocal) VALUES "
             "(94981, 94980, 1, 94990, 1)");
        Exec("INSERT INTO nir (codnir, codintr, gest, datanir, operat) VALUES (94982, 94980, 1, '2024-01-15', 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codintr1, codobiect, codioart, cantnir, rest, pret) VALUES "
             "(94983, 94982, 94981, 1, 7, 2, 2, 6.5)");
        Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (94989, 53)");
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codmifix) VALUES (94990, 94989, 7)");
        Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (94991, 94990, 94995, 2)");
        Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, rest) VALUES (94996, 94983, 94995, 2), "
             "(94997, 94983, 94998, 1)");
    }
    // The window over the stored sale with the working copy of its two lines to produce (2 and 3 in stock units).
    void Productie(int Tip, TMemTable &Copie)
    {
        Fereastra(Tip);
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(94970);
        // The copy takes its structure from the window's delivery lines, so the window must be
        // open first. The rows are then filled in by hand, without the collecting step.
        Copie.CopyFieldDefs(*P());
        Copie.CreateDataSet();
        for (auto [livr1, ies1, cant] : {std::tuple{94974LL, 94971LL, 2.0}, std::tuple{94975LL, 94972LL, 3.0}})
        {
            Copie.Append();
            Copie.FieldByName("CODLIVR1")->SetAsLargeInt(livr1);
            Copie.FieldByName("CODIES1")->SetAsLargeInt(ies1);
            Copie.FieldByName("CODOBIECT")->SetAsLargeInt(1);
            Copie.FieldByName("GEST")->SetAsLargeInt(1);
            Copie.FieldByName("CANT")->SetAsFloat(cant);
            Copie.FieldByName("PMP")->SetAsFloat(cant);
            Copie.Post();
        }
        // The form keeps a pointer to the caller's table, so the caller has to clear it before
        // that table is destroyed.
        f->ManLivrNP1 = &Copie;
    }
};

TEST_F(IesiriProdIntermedDb, TheSaleIsRelinkedToTheHandOverStock)
{
    for (int tip : {14, 19})
    {
        SCOPED_TRACE(tip);
        // The keys are fixed, so each pass clears them before Date inserts them again. This
        // removes the first kind's rows before the second kind runs. Details are deleted before
        // their own headers.
        Exec("DELETE FROM rezervats WHERE codrezervare IN (94996, 94997)");
        Exec("DELETE FROM cmdlink WHERE codcmdlink = 94991");
        Exec("DELETE FROM comanda1 WHERE codcomanda1 = 94990");
        Exec("DELETE FROM comanda WHERE codcomanda = 94989");
        Exec("DELETE FROM nirstoc WHERE codnirstoc = 94983");
        Exec("DELETE FROM nir WHERE codnir = 94982");
        Exec("DELETE FROM intrari1 WHERE codintr1 = 94981");
        Exec("DELETE FROM intrari WHERE codintr = 94980");
        Exec("DELETE FROM livrval WHERE codlivr1 IN (94974, 94975)");
        Exec("DELETE FROM livr1 WHERE codlivr1 IN (94974, 94975)");
        Exec("DELETE FROM livr WHERE codlivr = 94973");
        Exec("DELETE FROM iesiri1 WHERE codies = 94970");
        Exec("DELETE FROM iesiri WHERE codies = 94970");
        Date(tip);
        TMemTable copie(nullptr);
        Productie(tip, copie);
        f->UpdateLivr1Prod(94980);
        f->ManLivrNP1 = nullptr;
        // the line of the received quantity takes the received position, which the sale holds whole
        EXPECT_EQ(Val("SELECT codnirstoc || ':' || cant::float8 FROM livr1 WHERE codlivr1 = 94974"), "94983:2");
        // The note received 2 and the relinked delivery line takes 2, so nothing is left on the
        // position.
        EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 94983"), "0");
        EXPECT_EQ(Val("SELECT string_agg(codlivr1::text, ',') FROM livrval WHERE codlivr1 IN (94974, 94975)"),
                  "94975");
        // only the client-order line's reservation of that position goes
        EXPECT_EQ(Val("SELECT string_agg(codrezervare::text, ',') FROM rezervats WHERE codnirstoc = 94983"), "94997");
        EXPECT_EQ(Val("SELECT coalesce(codmifix, 0) FROM comanda1 WHERE codcomanda1 = 94990"), "0");
        // a line whose quantity matched nothing keeps its delivery
        EXPECT_EQ(Val("SELECT coalesce(codnirstoc, 0) || ':' || cant::float8 FROM livr1 WHERE codlivr1 = 94975"),
                  "0:3");
        // a stock decrease sells at the received price, its value the sum of its lines; other kinds keep theirs
        EXPECT_EQ(Val(String("SELECT (pu = ") + (tip == 14 ? "6.5" : "10") + ")::text FROM iesiri1 WHERE codies1 = 94971"),
                  "true");
        // For kind 14, with the line quantities unchanged, the sum is 2 x 6.5 + 3 x 5 = 28, which
        // differs from the stored 25. A value left as it was would therefore be noticed.
        EXPECT_EQ(Val("SELECT (valdoc = " + String(tip == 14 ? "(SELECT sum(cant * pu) FROM iesiri1 WHERE codies = 94970)" : "25") +
                      ")::text FROM iesiri WHERE codies = 94970"),
                  "true");
    }
}

TEST_F(IesiriContIntermedDb, TheInternalOrderCarriesTheProductsAtTheReferencePrice)
{
    Carnet(1953, "CI", {53});
    Seteaza("PretCmdInt", "0");
    Exec("UPDATE nartobj1 SET pretreferinta = 12.5 WHERE codobiect = 1 AND anstart = 2024 AND lunastart = 1");
    Fereastra(19);
    TLinie x;
    x.Reteta = 0;
    Livrare(x);
    TLinie y;
    y.Intermed = 0;
    Livrare(y);
    // the header's type: the second line's order line carries none of its own
    T()->Fields(fIESIRI_Codioartintermed)->SetAsInteger(8);
    TMemTable copie(nullptr);
    // The transfer pass is used because it accepts a line without a recipe. The production pass
    // would leave out the first line.
    f->CulegeLiniiContIntermed(&copie, false);
    ASSERT_EQ(copie.RecordCount(), 2);
    for (copie.First(); !copie.Eof(); copie.Next())
    {
        copie.Edit();
        // Different quantities make the two order lines differ in value. At the reference price
        // they are 12.5 x 2.5 = 31.25 and 12.5 x 3 = 37.5.
        copie.FieldByName("CANT")->SetAsFloat(copie.RecNo() == 1 ? 2.5 : 3);
        copie.Post();
    }
    f->ManLivrNP1 = &copie;
    f->CodGestProd = 1;
    f->TmpCarneteCI = nullptr;
    f->CarnetCmd = nullptr;
    auto *carnete = new TMemTable(nullptr);
    for (const char *c : {"CarnetCmd", "NrCmd"})
        carnete->FieldDefs().Add(c, ftFloat);
    carnete->FieldDefs().Add("SeriaCmd", ftString, 30);
    carnete->CreateDataSet();
    // The single row is posted without values, so the order header step finds the fields it needs
    // but no book, number or series in them.
    carnete->Append();
    carnete->Post();
    f->TmpCarneteCI = carnete;
    {
        // The generator lives in its own block, so it is destroyed before the switches are
        // restored and the number table is deleted.
        std::unique_ptr<TGenerareComenzi> g = f->InitializeazaComanda();
        // The line keys count down as -1, -2, so each line has its own. The step receives no line
        // data, just the key, and works from the record that copie currently stands on.
        int64_t cheie = 0;
        for (copie.First(); !copie.Eof(); copie.Next())
            f->BagaLinieComanda(*g, --cheie);
        f->FinalizeazaComanda(*g);
    }
    // The test calls the order steps one by one, so it also has to put back the session switches
    // that the header step changed.
    f->RestaureazaComutatoareComanda();
    f->ManLivrNP1 = nullptr;
    f->TmpCarneteCI = nullptr;
    delete carnete;
    const String cmd = IntToStr(f->CodCmdInt);
    // The remaining checks look the order up by this key, so they are worth running only if an
    // order was made.
    ASSERT_GT(f->CodCmdInt, 0);
    EXPECT_EQ(Val("SELECT tipdoc || ':' || trim(prefixdoc) || ':' || codgest FROM comanda WHERE codcomanda = " + cmd),
              "53:CIC:1");
    // one line a product, at the reference price, the line's own intermediate type kept (0: the header's)
    EXPECT_EQ(Val("SELECT string_agg((pu = 12.5)::text || '/' || coalesce(codmifix, 0), ',' ORDER BY codcomanda1 "
                  "DESC) FROM comanda1 WHERE codcomanda = " + cmd),
              "true/7,true/0");
    EXPECT_EQ(Val("SELECT (c.valoare = (SELECT sum(pu * cantacceptat) FROM comanda1 WHERE codcomanda = c.codcomanda))"
                  "::text FROM comanda c WHERE codcomanda = " + cmd),
              "true");
}
} // namespace
