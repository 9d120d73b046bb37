// The special order kinds and the orders made from orders, over the sandbox, offscreen: a delivery disposition
// frozen by verification and billing, a car-service order between client and management unit, a custody kind
// change refused on an order with an invoice, an order received from a subunit frozen for the supplier, a
// contract-only location, the logistics export through a test exporter; the delivery disposition generated from a
// client order's reservations, read back in another session against the server's own sums; the dating of generated
// documents; the client order's reservations moved onto a disposition line; lines taken from client orders, offers
// and contracts.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/linesources/SelArtContract.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/Permissions.h"
#include "framework/utils/QlvMessage.h"
#include "integrations/KLG.h"
#include "sales/offers/SelArtOferta.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Drives an order window against a seeded database and checks what its commands leave in the
// window's datasets and on the server. The helpers build on each other: Stoc writes the stock
// lines, ComandaCuRezervari stores a client order with its lines, Rezervare ties the two by their
// codes, and Genereaza clicks the command and hands back the new document's code. Choosers, the
// clock and the opening of documents are replaced through hooks on the window, which a test must
// install before the command that uses them. Expected dialogs are likewise announced before the
// call that raises them.
class OrderGenerate : public OrderWindow
{
protected:
    // Wraps steps whose messages the test doesn't check; a message that matters is announced with
    // ExpectMessage instead. The flag is set back to false, not to its former value, so calls are
    // not to be nested: the inner one would end the outer one's unattended state.
    template <class F> void Tacut(F Pas)
    {
        MsgDlgUnattended = true;
        Pas();
        MsgDlgUnattended = false;
    }
    // The stock lines reservations stand on: one receipt of management unit 1, accounting type 1.
    void Stoc(std::initializer_list<int64_t> Linii)
    {
        // The receipt may already exist, hence the conflict clause. The stock lines below have
        // none, so each test passes codes of its own. Their rest of 100 is far above the
        // reservations made here, the largest being 6, so stock never limits a result.
        Exec("INSERT INTO nir (codnir, gest, datadoc) VALUES (990, 1, DATE '2024-01-02') ON CONFLICT DO NOTHING");
        for (int64_t s : Linii)
            Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest) VALUES (" + IntToStr(s) +
                 ", 990, 1, 1, 1, 100)");
    }
    // Ties a client order line to a stock line. Several reservations may share one order line,
    // which is how a line delivered from more than one batch is set up.
    void Rezervare(int64_t Cod, int64_t Linie, int64_t Stoc, double Rest)
    {
        // FloatToStr may write the decimal separator as a comma, which SQL would read as one more
        // value in the list; the replacement keeps it a single number.
        Exec("INSERT INTO rezervats (codrezervare, codcomanda1, codnirstoc, rest) VALUES (" + IntToStr(Cod) + ", " +
             IntToStr(Linie) + ", " + IntToStr(Stoc) + ", " + FloatToStr(Rest).replace(",", ".") + ")");
    }
    // A stored client order of partner 7001 (currency Moneda) with its lines: code, type, price, rest, reserved.
    struct LinieCmd
    {
        int64_t cod;
        const char *tip;
        // The rest is written as the ordered, the accepted and the remaining quantity alike, so a
        // line with rest 0 was also ordered with 0. The reserved quantity is a column of its own
        // and isn't derived from the reservation rows; a test that needs both to agree must give
        // both.
        double pu, rest, rezervat;
    };
    void ComandaCuRezervari(const std::vector<LinieCmd> &Linii, int64_t Moneda = 0)
    {
        // The lines are inserted inside the callback because they need codComanda, the code of the
        // header that Stocata stores. The remark and the partner are there to be found again on
        // the generated disposition.
        Stocata(18, "partener = 7001, operat = 1, moneda = " + IntToStr(Moneda) + ", obs = 'de livrat'",
                [&](TComandDB *)
                {
                    int i = 0;
                    // The fixed addim 5 and procdisc -10 give each line the coefficient 1.05 x
                    // 0.90 = 0.945 that the disposition test looks for. Lines are numbered from 1
                    // in the order given.
                    for (const LinieCmd &l : Linii)
                        Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, "
                                     "tiplinie, pu, cantcomandat, cantacceptat, restacceptat, rezervat70, paritate, "
                                     "addim, procdisc) VALUES (%1, %2, %3, 1, 1, '%4', %5, %6, %6, %6, %7, 1, 5, -10)")
                                 .arg(l.cod)
                                 .arg(codComanda)
                                 .arg(++i)
                                 .arg(l.tip)
                                 .arg(l.pu, 0, 'f', 4)
                                 .arg(l.rest, 0, 'f', 3)
                                 .arg(l.rezervat, 0, 'f', 3));
                });
    }
    // The disposition generated from the window's order (0: none); Azi is the day it is made.
    int64_t Genereaza(TDateTime Azi = EncodeDate(2024, 1, 20))
    {
        // Stays 0 unless the window asks to open a document, so 0 means that nothing was
        // generated. The opening hook refers to this local, so it serves this one click; each call
        // installs a new one.
        int64_t deschis = 0;
        f->DeschideDispozitie = [&](int64_t c) { deschis = c; };
        // The day is captured by value, so the window's clock keeps working after this helper has
        // returned.
        f->Azi = [Azi] { return Azi; };
        f->GenDispLivrClick(nullptr);
        return deschis;
    }
};

// The interface the export is made through: what it was asked, and whether it was freed.
struct Exportator : TKLG
{
    // Kept outside the exporter, because the exporter is destroyed by the time the test looks at
    // the requests and at the count of destructions.
    struct Jurnal
    {
        // One entry per request: the export kind, the order's code, the document type.
        std::vector<std::tuple<int, int64_t, int>> cereri;
        int eliberate = 0;
        // When set, the export throws after the request has been recorded, so a failing call still
        // leaves its trace.
        bool esueaza = false;
    };
    Exportator(TKLGMediu m, Jurnal &j) : TKLG(m), J(j) {}
    // Counting here shows that the object really was destroyed, whichever way the export ended.
    ~Exportator() override { ++J.eliberate; }
    void CreateXMLFile(TKLGTipExport Tip, int64_t Cod, int TipDoc) override
    {
        J.cereri.emplace_back(int(Tip), Cod, TipDoc);
        if (J.esueaza)
            throw Exception("transfer refuzat");
    }
    // A reference, so the journal must outlive each exporter made on it.
    Jurnal &J;
};
} // namespace

// ---- special kinds

TEST_F(OrderGenerate, ADispositionIsVerifiedThenMadeBillableAndFreezesStepByStep)
{
    // The two marks and the rights withdrawn, then the expected state of the verification control,
    // the billing control, the lines and the header.
    struct Caz
    {
        const char *nume;
        int verificat, facturabil;
        std::set<String> faraDrepturi;
        bool verif, fact, linii, antet;
    };
    // The rows follow four rules. Verification can be changed while the order isn't billable and
    // the right is held; billing needs the verified mark and its own right; lines are open until
    // verified; the header is open until billable. For marks 1 and 0 with all rights this gives
    // true, true, false, true.
    const Caz cazuri[] = {
        {"free", 0, 0, {}, true, false, true, true},
        {"verified: lines frozen, billing offered", 1, 0, {}, true, true, false, true},
        {"billable: header frozen, verification locked", 1, 1, {}, false, true, false, false},
        {"verified without the billing right", 1, 0, {"FACTCMDCLI"}, true, false, false, true},
        {"free without the verification right", 0, 0, {"VERIFCMDCLI"}, false, false, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Set anew for each case, before its window is made, so that a right withdrawn by one row
        // doesn't carry over into the next.
        Drepturi(c.faraDrepturi);
        // A disposition is recognised by two things set separately here: the mode flag on the data
        // module and the DispLivrare mark in the header.
        Fereastra(
            18, [](TComandDB *x) { x->isDispozitieLivrare = true; },
            [&](TDataSet *t)
            {
                t->FieldByName("DispLivrare")->SetAsInteger(1);
                t->FieldByName("Verificat")->SetAsInteger(c.verificat);
                t->FieldByName("Facturabil")->SetAsInteger(c.facturabil);
            });
        f->ConfigDL();
        EXPECT_EQ(f->Verif->Enabled(), c.verif);
        EXPECT_EQ(f->Facturabil->Enabled(), c.fact);
        EXPECT_EQ(f->bAddArt->Enabled(), c.linii);
        EXPECT_EQ(f->BDelArt->Enabled(), c.linii);
        EXPECT_EQ(f->PAltele->Enabled(), c.antet);
        EXPECT_EQ(f->BPart->Enabled(), c.antet);
    }
    // another kind keeps its lines free whatever its marks say
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Verificat")->SetAsInteger(1); });
    // Neither the mode flag nor the DispLivrare mark is set this time, so the verified mark alone
    // must not close the lines.
    f->ConfigDL();
    EXPECT_TRUE(f->bAddArt->Enabled());
}

// Kind 3 is the client order and 4 the internal one. Switching must show the matching panel, empty
// the value that belongs to the other side and keep the no-invoice mark in step, all from the
// change of one field.
TEST_F(OrderGenerate, ACarServiceOrderSwitchesBetweenItsClientAndAManagementUnitByItsKind)
{
    Fereastra(92, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    TDataSet *v = m->NParcCom;
    ASSERT_TRUE(v->Active());
    // Writes the kind without posting: the window has to react to the field change itself, not to
    // a saved row. The first call may find the dataset empty, so it appends; later ones edit.
    auto tip = [&](int k)
    {
        if (v->IsEmpty())
            v->Append();
        else
            v->Edit();
        v->FieldByName("TipComSA")->SetAsInteger(k);
    };
    // Puts the window in the client state, so that the first step is a real change from 3 to 4.
    f->OldTipComSA = 3;
    tip(4);
    EXPECT_EQ(f->OldTipComSA, 4);
    EXPECT_FALSE(f->PPart->Visible());
    EXPECT_TRUE(f->PGest->Visible());
    EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 0) << "Interne empties the partner";
    EXPECT_EQ(H()->FieldByName("FaraFactura")->AsInteger(), 1);
    // Gives the header a management unit, so that its emptying on the way back to the client kind
    // can be seen.
    Pune("CodGest", Variant(1));
    tip(3);
    EXPECT_TRUE(f->PPart->Visible());
    EXPECT_EQ(H()->FieldByName("CodGest")->AsLargeInt(), 0) << "Client empties the management unit";
    EXPECT_EQ(H()->FieldByName("FaraFactura")->AsInteger(), 0);
    // The preceding client kind left the mark at 0, so kind 1 has to set it; kind 2 then has to
    // leave it at 1.
    for (int k : {1, 2})
    {
        tip(k);
        EXPECT_EQ(H()->FieldByName("FaraFactura")->AsInteger(), 1) << k;
    }
}

TEST_F(OrderGenerate, AStoredCustodyOrderInvolvedInTransactionsKeepsItsKind)
{
    // The kind stored on the order, the server check that finds a linked document, and whether the
    // change must be refused.
    struct Caz
    {
        const char *nume;
        int vechi;
        const char *urma;
        bool refuzat;
    };
    // Which check counts depends on the old kind: 1 is held by an invoice and 2 by a transfer. The
    // third row proves the split, since an invoice on a kind 2 order doesn't stop the change.
    const Caz cazuri[] = {
        {"client kind with an invoice", 1, "PKG_COMANDA_AM_FACTURA_CLIENT_LA_COMANDA", true},
        {"management-unit kind with a transfer", 2, "PKG_COMANDA_AM_TRANSFER_LA_COMANDA_GEST", true},
        {"management-unit kind with only an invoice", 2, "PKG_COMANDA_AM_FACTURA_CLIENT_LA_COMANDA", false},
        {"nothing linked", 1, "", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // A fresh order per case keeps one row's linked document away from the next. It has a
        // partner so that the accepted change can be seen to empty it.
        Stocata(57, "tipcustodie = " + IntToStr(c.vechi) + ", partener = 7001");
        const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
        // A docurmasi row names a check and the order it answers for. The empty name stands for an
        // order with nothing linked, so no row is written.
        if (*c.urma)
            Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('" + String(c.urma) + "', " + cod + ")");
        // The window compares with the remembered kind, so it is set to the stored one before the
        // field is changed.
        f->OldTipCust = c.vechi;
        H()->Edit();
        Mesaj mesaj;
        // Announced only for the refused cases; an accepted change is meant to pass without a
        // message.
        if (c.refuzat)
            ExpectMessage(mesaj);
        bool abandonat = false;
        try
        {
            // The refusal shows up as an EAbort thrown out of this assignment, so the change is
            // stopped before it takes effect and not undone at posting.
            H()->FieldByName("TipCustodie")->SetAsInteger(3);
        }
        catch (const EAbort &)
        {
            abandonat = true;
        }
        EXPECT_EQ(abandonat, c.refuzat);
        // After a refusal nothing may have moved: the field, the partner and the remembered kind
        // all keep their values, so a second attempt would be judged against the same old kind.
        if (c.refuzat)
        {
            EXPECT_EQ(mesaj.text, Shown("Document implicat in tranzactii"));
            EXPECT_EQ(H()->FieldByName("TipCustodie")->AsInteger(), c.vechi);
            EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 7001);
            EXPECT_EQ(f->OldTipCust, c.vechi);
        }
        else
        {
            // An accepted change to kind 3 moves the remembered kind along, empties the partner
            // and brings up the subunit panel.
            EXPECT_EQ(f->OldTipCust, 3);
            EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 0);
            EXPECT_TRUE(f->PSubunit->Visible());
        }
        // Drops the pending edit, so the next case doesn't start with an unposted header.
        H()->Cancel();
    }
}

TEST_F(OrderGenerate, AnOrderFromAnotherSubunitIsFrozenForTheSupplierUnlessTheFirmAllowsIt)
{
    // The source subunit of the order, the firm's setting and whether the window must be frozen.
    struct Caz
    {
        const char *nume;
        int64_t sursa;
        const char *modif;
        bool inghetat;
    };
    // Freezing needs both a source of 1793 and the setting at 0. The other two rows each change
    // one of these and must leave the order open.
    const Caz cazuri[] = {
        {"received from another subunit", 1793, "0", true},
        {"the firm lets the supplier change it", 1793, "1", false},
        {"an order this subunit sends", 5, "0", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("CmdDeLaSubModif", c.modif);
        Fereastra(44, {}, [&](TDataSet *t) { t->FieldByName("SubunitSursa")->SetAsLargeInt(c.sursa); });
        // Enabled by hand first, so a disabled button afterwards can only come from the call
        // below.
        f->bAddArt->SetEnabled(true);
        f->ConfigComenziDELASubunitati();
        EXPECT_EQ(f->bAddArt->Enabled(), !c.inghetat);
        EXPECT_EQ(f->PanelNrDoc->Enabled(), !c.inghetat);
        EXPECT_EQ(f->Col("CantComandat")->ReadOnly(), c.inghetat);
    }
}

// The same window goes from contract-only to free choice, which shows that the check also restores
// what it hid and locked, not just that it can hide.
TEST_F(OrderGenerate, AContractOnlyLocationHidesTheFreeChoiceOfArticles)
{
    Fereastra(18);
    f->SediuCuContract = 1;
    f->CheckFaraAlegere();
    EXPECT_FALSE(f->bAddArt->Visible());
    EXPECT_TRUE(f->Col("DenObiect")->ReadOnly());
    f->SediuCuContract = 0;
    f->CheckFaraAlegere();
    EXPECT_TRUE(f->bAddArt->Visible());
    EXPECT_FALSE(f->Col("DenObiect")->ReadOnly());
}

TEST_F(OrderGenerate, TheLogisticsExportWritesTheFileOfTheKindAndFreesTheExporterAlsoOnFailure)
{
    Exportator::Jurnal j;
    // The factory is shared by the whole program and this replacement refers to a local journal,
    // so it has to be taken out again before the test ends.
    TKLG::Fabrica() = [&](TKLGMediu m) { return std::unique_ptr<TKLG>(new Exportator(m, j)); };
    struct Caz
    {
        int32_t tip;
        int asteptat; // -1: nothing
    };
    // Type 8 goes out as inbound, 18 and 44 as outbound, and 57 makes no request at all.
    for (const Caz &c : {Caz{8, int(TKLGInbound)}, Caz{18, int(TKLGOutbound)}, Caz{44, int(TKLGOutbound)}, Caz{57, -1}})
    {
        SCOPED_TRACE(c.tip);
        Stocata(c.tip);
        // The journal serves the whole loop, so both the requests and the count start from zero
        // for each type.
        j.cereri.clear();
        j.eliberate = 0;
        f->DoExportVUZ();
        if (c.asteptat < 0)
        {
            EXPECT_TRUE(j.cereri.empty());
            continue;
        }
        // Stops the test here if the number of requests is wrong, since the lines below index the
        // first one.
        ASSERT_EQ(j.cereri.size(), 1u);
        EXPECT_EQ(std::get<0>(j.cereri[0]), c.asteptat);
        EXPECT_EQ(std::get<1>(j.cereri[0]), H()->FieldByName("CodComanda")->AsLargeInt());
        EXPECT_EQ(std::get<2>(j.cereri[0]), c.tip);
        EXPECT_EQ(j.eliberate, 1);
    }
    // The exporter now throws. The exception must reach the caller, and the object must still be
    // destroyed exactly once.
    j.esueaza = true;
    j.eliberate = 0;
    Stocata(18);
    EXPECT_THROW(f->DoExportVUZ(), Exception);
    EXPECT_EQ(j.eliberate, 1) << "freed although the export failed";
    // Removes the lambda while the journal it refers to is still alive.
    TKLG::Fabrica() = nullptr;
}

// ---- delivery dispositions

TEST_F(OrderGenerate, ADispositionHoldsWhatIsReservedLinkedToItsLinesAndDeliveringFromTheReservedPositions)
{
    Stoc({9901, 9902, 9903});
    // Two of the four lines qualify. The third has a reservation but no rest, and the fourth is of
    // type S, so neither may appear. The first two have rests of 10 and 5 with 4 reserved on each,
    // which tells the reserved quantity apart from the rest.
    ComandaCuRezervari(
        {{7700001, "=", 10.5, 10, 4}, {7700002, "=", 3.3333, 5, 4}, {7700003, "=", 7, 0, 2}, {7700004, "S", 9, 3, 3}});
    Rezervare(99001, 7700001, 9901, 4);
    Rezervare(99002, 7700002, 9902, 3);
    Rezervare(99003, 7700002, 9903, 1);
    Rezervare(99004, 7700002, 9901, 0);
    // Ends the transaction that holds the seeded rows. The checks below read through a second
    // connection, which sees committed data only, so they also prove that the click committed the
    // disposition.
    Exec("COMMIT");
    // With the book hidden the document takes number 1, and both the book and the from-book mark
    // are 0.
    f->BCarnetDoc->SetVisible(false);
    const int64_t dl = Genereaza();
    ASSERT_GT(dl, 0);
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    const String cod = IntToStr(dl);
    // Reads the header as one string. concat_ws leaves out nulls, so a field that was never filled
    // would shorten the string and fail the comparison too.
    EXPECT_EQ(Scalar(alta, "SELECT concat_ws('|', tipdoc, displivrare, nrdoc, carnetdoc, dincarnet, partener, "
                           "to_char(datadoc, 'DD.MM.YYYY'), obs, an, luna, operat) FROM comanda WHERE codcomanda = " +
                               cod),
              "18|1|1|0|0|7001|20.01.2024|de livrat|2024|1|1")
        << "no visible book: number 1 without a book";
    // Quantities are 4 and 4, the reserved amounts, not the rests of 10 and 5, and the lines are
    // renumbered from 1 without gaps.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', indexlocal, cantacceptat::float8, cantcomandat::float8), "
                           "',' ORDER BY indexlocal) FROM comanda1 WHERE codcomanda = " +
                               cod),
              "1:4:4,2:4:4")
        << "the reserved quantity, only stock lines with a rest";
    // the value against the server's own sum of what it stored, at the column's scale
    EXPECT_EQ(Scalar(alta, "SELECT valoare::text FROM comanda WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT round(sum(cantacceptat * pu), 2)::text FROM comanda1 WHERE codcomanda = " + cod));
    // 4 x 10.5 = 42 and 4 x 3.3333 = 13.3332, together 55.3332, stored as 55.33. The fixed figure
    // guards against both sides of the comparison above being wrong in the same way.
    EXPECT_EQ(Scalar(alta, "SELECT valoare::text FROM comanda WHERE codcomanda = " + cod), "55.33");
    // Each new line keeps the code of the client order line it came from together with the
    // quantity taken, 4 each.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', c.indexlocal, l.codliniecomanda, l.cant::float8), ',' "
                           "ORDER BY c.indexlocal) FROM cmdlivrlink l JOIN comanda1 c ON c.codcomanda1 = l.codcomanda1 "
                           "WHERE c.codcomanda = " +
                               cod),
              "1:7700001:4,2:7700002:4");
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', c.indexlocal, d.codnirstoc, d.cant::float8), ',' ORDER BY "
                           "c.indexlocal, d.codnirstoc) FROM livr1 d JOIN comanda1 c ON c.codcomanda1 = d.codies1 "
                           "WHERE c.codcomanda = " +
                               cod),
              "1:9901:4,2:9902:3,2:9903:1")
        << "one delivery row per reservation";
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(concat_ws(':', c.indexlocal, t.cant::float8, t.stocrezolvat), ',' ORDER BY "
                     "c.indexlocal) FROM livrtot t JOIN comanda1 c ON c.codcomanda1 = t.codiesint1 WHERE "
                     "c.codcomanda = " +
                         cod),
        "1:4:1,2:4:1")
        << "each line's positions under one resolved reservation line";
    // The client line's markup of 5 and discount of -10 travel along: 1.05 x 0.90 = 0.945.
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(round(coefdiscmaj, 4)::text, ',') FROM comanda1 WHERE codcomanda = " + cod),
        "0.9450,0.9450");
    alta->Close();
}

TEST_F(OrderGenerate, WithoutRestsToDeliverNothingIsGenerated)
{
    // One line has a rest but nothing reserved, the other a reservation but no rest. A line needs
    // both, so there is nothing to generate and the window says so.
    ComandaCuRezervari({{7700011, "=", 10, 10, 0}, {7700012, "=", 10, 0, 3}});
    Mesaj mesaj;
    ExpectMessage(mesaj);
    EXPECT_EQ(Genereaza(), 0);
    EXPECT_EQ(mesaj.text, Shown("Nu exista resturi de generat DL !"));
    // rests and reservations on service lines only: no disposition and no message
    ComandaCuRezervari({{7700013, "S", 10, 5, 5}});
    // No message is announced for this second click. The count that follows covers both orders, so
    // it also shows that no header was left behind by either attempt.
    EXPECT_EQ(Genereaza(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM comanda WHERE displivrare = 1"), "0");
}

TEST_F(OrderGenerate, AForeignCurrencyTakesTheBanksRateOfTheDispositionDate)
{
    Seteaza("BancaCursPUV", "3");
    // rates of currency 2 at bank 3: the 18th and the 19th of January
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // Days are stored as a number counted from 30 December 1899, the zero day of TDateTime, and
    // subtracting two dates in SQL gives that number. The rate of the 25th lies after the
    // disposition's date and is there to be passed over.
    Exec(
        "INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 3, DATE '2024-01-18' - DATE '1899-12-30', "
        "4.9), (2, 3, DATE '2024-01-19' - DATE '1899-12-30', 4.97), (2, 3, DATE '2024-01-25' - DATE '1899-12-30', "
        "5.1)");
    Stoc({9911});
    // The order is in currency 2, so a rate has to be found for its disposition.
    ComandaCuRezervari({{7700021, "=", 2, 6, 6}}, 2);
    Rezervare(99021, 7700021, 9911, 6);
    f->BCarnetDoc->SetVisible(false);
    const int64_t valuta = Genereaza(EncodeDate(2024, 1, 20));
    ASSERT_GT(valuta, 0);
    // No rate exists for the 20th itself, so the latest one before it applies: 4.97 of the 19th,
    // not 4.9 of the 18th or 5.1 of the 25th. Multiplying by 100 compares whole numbers, free of
    // how decimals are written.
    EXPECT_EQ(Val("SELECT (curs * 100)::bigint FROM comanda WHERE codcomanda = " + IntToStr(valuta)), "497");
    // The same stock line serves again, its rest of 100 being enough for both reservations of 6.
    // Currency 0 needs no rate, so the column may be null or 0 and both count.
    ComandaCuRezervari({{7700022, "=", 2, 6, 6}}, 0);
    Rezervare(99022, 7700022, 9911, 6);
    f->BCarnetDoc->SetVisible(false);
    const int64_t lei = Genereaza(EncodeDate(2024, 1, 20));
    ASSERT_GT(lei, 0);
    EXPECT_EQ(Val("SELECT (COALESCE(curs, 0) * 100)::bigint FROM comanda WHERE codcomanda = " + IntToStr(lei)), "0");
}

TEST_F(OrderGenerate, AVisibleBookNumbersTheDispositionAndTwoDispositionsGetTwoNumbers)
{
    Stoc({9931});
    ComandaCuRezervari({{7700031, "=", 2, 6, 6}});
    Rezervare(99031, 7700031, 9931, 6);
    f->BCarnetDoc->SetVisible(true);
    const int64_t prima = Genereaza();
    ASSERT_GT(prima, 0);
    // Generated from the same order without a new reservation: making the first disposition
    // doesn't stop a second one, which must still get a number of its own.
    const int64_t aDoua = Genereaza();
    ASSERT_GT(aDoua, 0);
    // No order is given to string_agg because both rows read the same, so the result doesn't
    // depend on which comes first.
    EXPECT_EQ(Val("SELECT string_agg(concat_ws(':', carnetdoc, seriadoc, dincarnet), ',') FROM comanda WHERE "
                  "codcomanda IN (" +
                  IntToStr(prima) + ", " + IntToStr(aDoua) + ")"),
              "1951:CM:1,1951:CM:1");
    EXPECT_NE(Val("SELECT nrdoc FROM comanda WHERE codcomanda = " + IntToStr(prima)),
              Val("SELECT nrdoc FROM comanda WHERE codcomanda = " + IntToStr(aDoua)));
}

TEST_F(OrderGenerate, AGeneratedDocumentIsDatedInTheWorkingMonth)
{
    Fereastra(18);
    // The working year and month, today's date, the order's date and the date expected for the
    // document.
    struct Caz
    {
        const char *nume;
        int32_t an, luna;
        TDateTime azi, comanda, asteptat;
    };
    // The steps are tried in turn: today if it lies in the working month, else the order's date if
    // that does, else today's day number placed in the working month. For 31 May with April as the
    // working month, day 31 doesn't exist and 30 April is used.
    const Caz cazuri[] = {
        {"today in the working month", 2024, 1, EncodeDate(2024, 1, 20), EncodeDate(2023, 12, 3),
         EncodeDate(2024, 1, 20)},
        {"the order's date in the working month", 2024, 1, EncodeDate(2024, 3, 9), EncodeDate(2024, 1, 5),
         EncodeDate(2024, 1, 5)},
        {"today's day of the working month", 2024, 1, EncodeDate(2024, 3, 9), EncodeDate(2023, 12, 3),
         EncodeDate(2024, 1, 9)},
        {"the 31st in a 30-day month: its last day", 2024, 4, EncodeDate(2024, 5, 31), EncodeDate(2024, 1, 3),
         EncodeDate(2024, 4, 30)},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The flag is raised just around the change of working month and lowered at once, so it
        // affects nothing else in the loop.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({c.an, c.luna});
        g_AnLuna->SkipPropagarePeServer = false;
        f->Azi = [&c] { return c.azi; };
        // Comparing as plain numbers also catches a time of day left in the result, since
        // TDateTime keeps it in the fraction.
        EXPECT_EQ(double(f->DataDocGenerat(c.comanda)), double(c.asteptat));
    }
}

// ---- lines taken from client orders

TEST_F(OrderGenerate, AClientOrdersReservationsMoveOntoTheDispositionLineOnlyWhereItStillNeeds)
{
    Stoc({9941, 9942});
    // The source order is written straight to the tables, because the window is needed for the
    // disposition that takes from it.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea) VALUES (770040, 18, DATE "
         "'2024-01-10', 2024, 1, 1793)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat) VALUES (7700041, "
         "770040, 1, 10, 10)");
    // Batch 9941 holds 3 and 9942 holds 6, so a need of 9 takes both whole and a smaller need has
    // to stop part of the way.
    Rezervare(99041, 7700041, 9941, 3);
    Rezervare(99042, 7700041, 9942, 6);
    // The quantity the disposition line needs, whether it already holds batch 9941 with 3, and the
    // positions expected afterwards as batch:quantity.
    struct Caz
    {
        const char *nume;
        double acceptat;
        bool areDeja;
        const char *asteptat;
    };
    // With a need of 5, the first batch gives 3 and the second the remaining 2 of its 6. With a
    // need of 3 already covered by the held batch, nothing is added. In the second row the held 3
    // count towards the 9, so just the 6 are taken.
    const Caz cazuri[] = {
        {"both batches", 9, false, "9941:3,9942:6"},
        {"the one already held is skipped", 9, true, "9941:3,9942:6"},
        {"a larger reservation split to the need", 5, false, "9941:3,9942:2"},
        {"already covered: nothing taken", 3, true, "9941:3"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(
            18, [](TComandDB *x) { x->isDispozitieLivrare = true; },
            [](TDataSet *t) { t->FieldByName("DispLivrare")->SetAsInteger(1); });
        Linie(
            [&](TDataSet *d)
            {
                // A negative key marks a line not saved yet; the positions refer to it through
                // CodIes1.
                d->FieldByName("CodComanda1")->SetAsLargeInt(-5);
                d->FieldByName("CantAcceptat")->SetAsFloat(c.acceptat);
            });
        // The reservations are taken for the current line, so the cursor has to stand on it.
        L()->Locate("CodComanda1", Variant(-5LL), {});
        // Positions need a parent row in Livr; one is added when the window hasn't made it.
        if (m->Livr->IsEmpty())
        {
            m->Livr->Append();
            m->Livr->FieldByName("CodLivr")->SetAsLargeInt(-1);
            m->Livr->Post();
        }
        // Puts the position that the line already holds in place before the call, with the same
        // batch as the first reservation.
        if (c.areDeja)
        {
            m->Livr1->Append();
            m->Livr1->FieldByName("CodLivr1")->SetAsLargeInt(-1);
            m->Livr1->FieldByName("CodIes1")->SetAsLargeInt(-5);
            m->Livr1->FieldByName("CodNirStoc")->SetAsLargeInt(9941);
            m->Livr1->FieldByName("Cant")->SetAsFloat(3);
            m->Livr1->Post();
        }
        f->PreiaRezervariComandaClient(7700041);
        TDataSet *p = m->Livr1;
        // A filter left on the dataset would hide positions from the check, so it is switched off
        // and the line's own rows are picked by key.
        p->SetFiltered(false);
        // Sums per batch, so a batch taken twice would show as 9941:6. The map sorts by batch,
        // which keeps the string independent of the order of the rows.
        std::map<int64_t, double> poz;
        for (p->First(); !p->Eof(); p->Next())
            if (p->FieldByName("CodIes1")->AsLargeInt() == -5)
                poz[p->FieldByName("CodNirStoc")->AsLargeInt()] += p->FieldByName("Cant")->AsFloat();
        String r;
        for (const auto &[s, q] : poz)
            r += String(r.isEmpty() ? "" : ",") + IntToStr(s) + ":" + FloatToStr(q);
        EXPECT_EQ(r, c.asteptat);
    }
}

TEST_F(OrderGenerate, ALineTakenOntoADispositionTakesTheSourcesRateOnlyWhereTheHeaderHasNone)
{
    // The header's rate, the currency of the source document and the rate the header must end
    // with.
    struct Caz
    {
        const char *nume;
        double curs;
        int64_t monedaSursa;
        double asteptat;
    };
    // The header is in currency 2 and the source's rate is 4.8. A rate of 1 counts as not set and
    // is replaced, 1.5 is kept, and a source in currency 3 must not lend its rate even though the
    // header has none.
    const Caz cazuri[] = {
        {"rate 1 takes the source's", 1, 2, 4.8},
        {"rate 1.5 stays", 1.5, 2, 1.5},
        {"another currency's rate is not taken", 1, 3, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(
            18, [](TComandDB *x) { x->isDispozitieLivrare = true; },
            [&](TDataSet *t)
            {
                t->FieldByName("DispLivrare")->SetAsInteger(1);
                t->FieldByName("Moneda")->SetAsInteger(2);
                t->FieldByName("Curs")->SetAsFloat(c.curs);
            });
        Linie();
        // A small table stands in for the import source, with the fields that the step after an
        // imported line reads from it.
        TMemTable s(nullptr);
        s.FieldDefs().Add("MonedaAviz", ftInteger, 0);
        s.FieldDefs().Add("CursAviz", ftFloat, 0);
        s.FieldDefs().Add("CodLinieStinsa", ftInteger, 0);
        s.CreateDataSet();
        s.Append();
        s.FieldByName("MonedaAviz")->SetAsLargeInt(c.monedaSursa);
        s.FieldByName("CursAviz")->SetAsFloat(4.8);
        s.FieldByName("CodLinieStinsa")->SetAsInteger(0);
        s.Post();
        // The window keeps a bare pointer to this local table, so it is set just for the call and
        // cleared before the table goes out of scope.
        f->SursaImport = &s;
        f->AfterLinieComandaImportata(L());
        f->SursaImport = nullptr;
        EXPECT_DOUBLE_EQ(H()->FieldByName("Curs")->AsFloat(), c.asteptat);
        EXPECT_DOUBLE_EQ(L()->FieldByName("NecesarIni")->AsFloat(), 2) << "the rest is the line's need";
        EXPECT_DOUBLE_EQ(L()->FieldByName("RezCmdIni")->AsFloat(), 0);
    }
}

TEST_F(OrderGenerate, AnInternalOrderLineWithoutASingleRootRecipeIsPricedUpByTheFirmsPercent)
{
    // The firm's percent is a setting: 10 turns a price of 50 into 50 x 1.10 = 55.
    Seteaza("ProcPretCmdInt", "10");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea) VALUES (770050, 18, DATE "
         "'2024-01-10', 2024, 1, 1793)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (7700051, 770050, 1, 2)");
    Fereastra(53);
    Linie(
        [](TDataSet *d)
        {
            d->FieldByName("CodComanda1")->SetAsLargeInt(-7);
            d->FieldByName("PU")->SetAsFloat(50);
        });
    // Ties the unsaved line -7 to the client order line it was made for, so the step under test
    // can find its way from one to the other.
    m->CmdLink->Append();
    m->CmdLink->FieldByName("CodCmdLink")->SetAsLargeInt(-7);
    m->CmdLink->FieldByName("CodComanda1")->SetAsLargeInt(-7);
    m->CmdLink->FieldByName("CodLinieComanda")->SetAsLargeInt(7700051);
    m->CmdLink->Post();
    // The import step works on the current row, so the new line is located first.
    L()->Locate("CodComanda1", Variant(-7LL), {});
    f->AfterLineImp(L());
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 55) << "no project: 50 raised by 10 %";
}

TEST_F(OrderGenerate, TakingClientOrdersOntoAClientOrderAsksForAPartnerAndRunsWithoutTheDispositionMode)
{
    Fereastra(18);
    int intrebat = 0;
    // Returning 0 means that no partner was picked, and the command must then end without running
    // the chooser.
    f->AlegePartenerImport = [&]() -> int64_t
    {
        ++intrebat;
        return 0;
    };
    int rulat = 0;
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &) { ++rulat; };
    f->ImportCmdCli(true);
    EXPECT_EQ(intrebat, 1);
    EXPECT_EQ(rulat, 0) << "no partner picked: nothing runs";
    f->AlegePartenerImport = [] { return int64_t(7001); };
    // Starts as true, so a false read later can only have come from the chooser's own state.
    bool dl = true;
    int64_t part = 0;
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &s)
    {
        ++rulat;
        dl = s.isDispozitieLivrare;
        part = s.FPartGestSubunit;
        // The import flag is checked from inside the chooser, where it must be up, and again after
        // the command, where it must be down.
        EXPECT_TRUE(f->flgFromImport);
    };
    f->ImportCmdCli(true);
    EXPECT_EQ(rulat, 1);
    EXPECT_FALSE(dl);
    EXPECT_EQ(part, 7001);
    EXPECT_FALSE(f->flgFromImport);
}

// ---- lines taken from offers and contracts

TEST_F(OrderGenerate, TheOffersRemarksReplaceTheHeadersAndADifferentAgentIsTakenOnlyWhenConfirmed)
{
    // Taking over the offers' remarks depends on this setting.
    Seteaza("ObsOferteCmd", "1");
    // The same rule is checked for two document types, each in a window of its own.
    for (int32_t tip : {18, 8})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip, {},
                  [](TDataSet *t)
                  {
                      t->FieldByName("Partener")->SetAsLargeInt(7001);
                      t->FieldByName("OBS")->SetAsString("vechi");
                      t->FieldByName("Agent")->SetAsLargeInt(11);
                  });
        // Plays the part of the chooser: it just fills the lists of remarks and agents that the
        // window reads afterwards, so no offers need to be stored.
        f->RuleazaSelArtOferta = [](TESelArtOferta &s)
        {
            for (const char *o : {"A", "B", "C"})
                s.ListaObs->Add(o);
            s.ListaAgenti->Add("22");
        };
        Mesaj m1;
        // The answer is registered before the command, because the modal question blocks the call
        // until a button is pressed. The first answer is No.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                m1.text = d.MsgLAbel->Caption();
                h.Click(d.BtnNu);
            });
        f->SelecteazaArtOferte();
        // The old remark is gone, not added to, and each offer's remark is followed by a
        // semicolon.
        EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "A;B;C;");
        EXPECT_EQ(m1.text,
                  Shown("Agentul de pe oferta difera de agentul deja introdus !  ## Preiau agentul de pe oferta ?"));
        EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 11) << "No keeps the header's agent";
        // The agent is still 11 after the No, so the second run has to ask again; this time the
        // answer is Yes and 22 replaces it.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                h.Click(d.BtnDa);
            });
        f->SelecteazaArtOferte();
        EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 22);
        EXPECT_FALSE(f->flgFromImport);
    }
}

TEST_F(OrderGenerate, AContractLinesTakenQuantityFollowsTheEditedLineNotItsWholeQuantity)
{
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect) VALUES (66001, 660, 1) ON CONFLICT DO NOTHING");
    Stocata(18, "partener = 7001",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat, cantacceptat, "
                             "restacceptat, codcontract1, paritate) VALUES (7700061, %1, 1, 10, 10, 10, 66001, 1)")
                         .arg(codComanda));
            });
    // The navigator needs a data source before it can carry out an operation, so the main one is
    // attached if none is set.
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    // Editing starts through the navigator, as it does for a user, and not by a direct Edit on the
    // header.
    Tacut([&] { f->Nav->DoOperation(nopEdit); });
    ASSERT_EQ(H()->State(), dsEdit);
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(7700061LL), {}));
    L()->Edit();
    L()->FieldByName("CantAcceptat")->SetAsFloat(12);
    L()->Post();
    // Builds the chooser's rows: n rows of the same contract line, each with 10 taken.
    auto rand = [](int n)
    {
        auto d = std::make_unique<TMemTable>(nullptr);
        d->FieldDefs().Add("CodContract1", ftInteger, 0);
        d->FieldDefs().Add("Preluat", ftFloat, 0);
        d->CreateDataSet();
        for (int i = 0; i < n; ++i)
        {
            d->Append();
            d->FieldByName("CodContract1")->SetAsInteger(66001);
            d->FieldByName("Preluat")->SetAsFloat(10);
            d->Post();
        }
        return d;
    };
    auto unu = rand(1);
    f->AjustarePreluatContract(unu.get());
    // The edit raised the line from 10 to 12, so the taken quantity moves by the difference, 10 +
    // 2, and isn't replaced or doubled.
    EXPECT_DOUBLE_EQ(unu->FieldByName("Preluat")->AsFloat(), 12) << "10 taken, raised by 2";
    // With two rows for one contract line it can't be told which of them the difference belongs
    // to, so both keep 10.
    auto doi = rand(2);
    f->AjustarePreluatContract(doi.get());
    for (doi->First(); !doi->Eof(); doi->Next())
        EXPECT_DOUBLE_EQ(doi->FieldByName("Preluat")->AsFloat(), 10) << "two rows: left alone";
}

TEST_F(OrderGenerate, APaymentOnTheSpotOrderUnderFrameContractsAsksContractsOfEveryPartner)
{
    // The mark for payment on the spot, the setting for frame contracts only, and the partner the
    // chooser must receive.
    struct Caz
    {
        const char *nume;
        int plataPeLoc;
        const char *cadru;
        int64_t asteptat;
    };
    // Partner 0 asks for contracts of all partners and needs both conditions; with either one
    // missing the order's own partner 7001 is passed.
    const Caz cazuri[] = {
        {"payment on the spot under frame contracts", 1, "1", 0},
        {"no payment on the spot", 0, "1", 7001},
        {"not frame contracts only", 1, "0", 7001},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("DoarContrCadru", c.cadru);
        Fereastra(18, {},
                  [&](TDataSet *t)
                  {
                      t->FieldByName("Partener")->SetAsLargeInt(7001);
                      t->FieldByName("PLATAPELOC")->SetAsInteger(c.plataPeLoc);
                  });
        f->BPart->SetKeyValue(7001);
        // Starts at -1, because 0 is one of the expected answers and must not be confused with a
        // chooser that never ran.
        int64_t part = -1;
        f->RuleazaSelArtContract = [&](TESelArtContract &s)
        {
            // Reads the partner the window passed in, then sets the penalty and grace values,
            // which must reach the header once the chooser has returned.
            part = s.FPart;
            s.Majorari = 0.05;
            s.Gratie = 3;
        };
        f->ImportContracteClick(nullptr);
        EXPECT_EQ(part, c.asteptat);
        EXPECT_DOUBLE_EQ(H()->FieldByName("Majorari")->AsFloat(), 0.05);
        EXPECT_EQ(H()->FieldByName("Gratie")->AsInteger(), 3);
    }
}

TEST_F(OrderGenerate, TheOfferChooserListsTheValidOffersAndAppendsTheQuantitiesTaken)
{
    Seteaza("ObsOferteCmd", "1");
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    f->BPart->SetKeyValue(7001);
    int64_t oferte = 0;
    // Only the display is replaced here: DoSelectArtOfe runs for real, loads the offers, calls
    // ArataDialog for the answer and writes the lines.
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            oferte = x.Oferte->RecordCount();
            for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
            {
                x.Oferte->Edit();
                x.Oferte->FieldByName("CANT")->SetAsFloat(x.Oferte->FieldByName("CodSursa")->AsLargeInt() == 55012 ? 0
                                                                                                                   : 3);
                x.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
    };
    // No offer is stored yet, so the first run must end with the message, which names the order's
    // date of 15 January 2024.
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->SelecteazaArtOferte();
    EXPECT_EQ(mesaj.text,
              Shown(Format("Nu sunt oferte valabile la data %s ...", {DateToStr(EncodeDate(2024, 1, 15))})));
    EXPECT_EQ(L()->RecordCount(), 0);

    // offers for every subunit; one not posted
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES "
         "(5501, 50, 7001, DATE '2024-01-01', DATE '2024-02-01', 'A', 22, 0, 0, 1, 1), "
         "(5502, 50, 7001, DATE '2024-01-10', NULL, 'B', 0, 0, 0, 1, 1), "
         "(5503, 50, 7001, DATE '2023-01-01', DATE '2023-12-31', 'expirata', 0, 0, 0, 1, 1), "
         "(5504, 50, 7002, DATE '2024-01-01', NULL, 'alt partener', 0, 0, 0, 1, 1), "
         "(5505, 51, 7001, DATE '2024-01-01', NULL, 'de la furnizor', 0, 0, 0, 1, 1), "
         "(5506, 50, 7001, DATE '2024-01-01', NULL, 'neoperata', 0, 0, 0, 1, 0)");
    // The three lines of offers 5501 and 5502 are the valid ones. The other offers each fail one
    // condition: expired in 2023, another partner, type 51 instead of 50, not posted. An offer
    // with no end date counts as still open.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount) VALUES (55011, 5501, 1, 12.5, 0), "
         "(55012, 5501, 2, 9, 0), (55021, 5502, 2, 7.25, 0), (55031, 5503, 1, 1, 0), (55041, 5504, 1, 1, 0), "
         "(55051, 5505, 1, 1, 0), (55061, 5506, 1, 1, 0)");
    Tacut([&] { f->SelecteazaArtOferte(); });
    EXPECT_EQ(oferte, 3) << "valid at the order's date, for its partner";
    // Reading through a clone leaves the window's own cursor where it was.
    TMemTable c(nullptr);
    c.CloneCursor(*L(), true);
    String r;
    for (c.First(); !c.Eof(); c.Next())
        r += String(r.isEmpty() ? "" : ",") + IntToStr(c.FieldByName("CodObiect")->AsLargeInt()) + ":" +
             FloatToStr(c.FieldByName("CantComandat")->AsFloat()) + ":" +
             IntToStr(c.FieldByName("CodOferta1")->AsLargeInt());
    EXPECT_EQ(r, "1:3:55011,2:3:55021") << "a line per offer line taken";
    EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "A;B;");
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 22);
}

TEST_F(OrderGenerate, ANumberAnotherSessionHoldsIsNotGivenToTheDisposition)
{
    Stoc({9951});
    ComandaCuRezervari({{7700051, "=", 2, 6, 6}});
    Rezervare(99051, 7700051, 9951, 6);
    // Commits the seeded rows before the second session starts to work on the book.
    Exec("COMMIT");
    // another session takes the book's first free number for a document of its own
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The answer 1 means that this session got the number. It stays held while the connection is
    // open, so the connection is closed only after the disposition has been checked.
    ASSERT_EQ(Scalar(b, "SELECT quelvar_result FROM pkg_carnetedoc_canlocknumardoc(0, 1951, '1')"), "1");
    f->BCarnetDoc->SetVisible(true);
    const int64_t dl = Genereaza();
    ASSERT_GT(dl, 0);
    // Number 1 is held elsewhere although no document uses it yet, so the disposition must move on
    // to 2.
    EXPECT_EQ(Val("SELECT nrdoc FROM comanda WHERE codcomanda = " + IntToStr(dl)), "2");
    b->Close();
}

TEST_F(OrderGenerate, TakingFromOffersOrContractsNeedsTheOrdersDateAndPartner)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool data, partener, contracte;
        const char *mesaj; // empty: the chooser runs; "-": nothing at all
    };
    // Type 92 may take from offers but not from contracts, and type 53 does nothing for offers,
    // not even a message. Where the type does allow it, a missing partner and a missing date each
    // have a message of their own.
    const Caz cazuri[] = {
        {"offers without a partner", 18, true, false, false, "Nu ai selectat partenerul ..."},
        {"offers without a date", 18, false, true, false, "Introdu data document !!"},
        {"offers on a car-service order", 92, true, true, false, ""},
        {"offers on an internal order", 53, true, true, false, "-"},
        {"contracts without a partner", 8, true, false, true, "Nu ai selectat partenerul ..."},
        {"contracts on a car-service order", 92, true, true, true, "-"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, {},
                  [&](TDataSet *t)
                  {
                      if (c.partener)
                          t->FieldByName("Partener")->SetAsLargeInt(7001);
                      // Cleared explicitly, since an order without a date is a case that has to be
                      // made here.
                      if (!c.data)
                          t->FieldByName("DataDoc")->Clear();
                  });
        int rulat = 0;
        // Both choosers count into the same variable, so running the wrong one is noticed as well.
        f->RuleazaSelArtOferta = [&](TESelArtOferta &) { ++rulat; };
        f->RuleazaSelArtContract = [&](TESelArtContract &) { ++rulat; };
        Mesaj mesaj;
        // Three outcomes are told apart: a text means a refusal with that message, an empty string
        // means the chooser runs, and a dash means that the command ends silently.
        const bool refuz = *c.mesaj && String(c.mesaj) != "-";
        if (refuz)
            ExpectMessage(mesaj);
        if (c.contracte)
            f->ImportContracteClick(nullptr);
        else
            f->ImportOferteClick(nullptr);
        EXPECT_EQ(rulat, *c.mesaj ? 0 : 1);
        if (refuz)
            EXPECT_EQ(mesaj.text, Shown(c.mesaj));
    }
}

TEST_F(OrderGenerate, AClientLinesExtensionIsCopiedByNameAndAFieldThatCannotTakeItsValueIsSkipped)
{
    // The extension table has no fixed set of columns, so the test adds its own; altering it needs
    // the superuser.
    Superuser("ALTER TABLE demo.comandc1 ADD COLUMN culoare varchar(20), ADD COLUMN lungime varchar(20), "
              "ADD COLUMN eticheta varchar(20)");
    Exec("INSERT INTO comandc1 (codcomandc1, codcomanda1, culoare, lungime, eticheta) VALUES (1, 7700071, 'rosu', "
         "'doi metri', 'E7')");
    Fereastra(53);
    // The target differs from the source on purpose: Lungime is a number here but text on the
    // server, and Altceva has no source column at all. The names differ in letter case as well and
    // must still match.
    TMemTable ext(nullptr);
    ext.FieldDefs().Add("CodComandI1", ftInteger, 0);
    ext.FieldDefs().Add("CodComanda1", ftInteger, 0);
    ext.FieldDefs().Add("Culoare", ftString, 20);
    ext.FieldDefs().Add("Lungime", ftFloat, 0);
    ext.FieldDefs().Add("Eticheta", ftString, 20);
    ext.FieldDefs().Add("Altceva", ftString, 20);
    ext.CreateDataSet();
    f->CopiazaExtensieLinieClient(&ext, -3, 7700071);
    ASSERT_EQ(ext.RecordCount(), 1);
    EXPECT_EQ(ext.FieldByName("CodComandI1")->AsInteger(), -1) << "a row made here";
    EXPECT_EQ(ext.FieldByName("CodComanda1")->AsInteger(), -3);
    EXPECT_EQ(ext.FieldByName("Culoare")->AsString(), "rosu");
    // 'doi metri' can't become a number. The field stays null and the copying goes on, which the
    // next field proves.
    EXPECT_TRUE(ext.FieldByName("Lungime")->IsNull()) << "a text a number field refuses is skipped";
    EXPECT_EQ(ext.FieldByName("Eticheta")->AsString(), "E7") << "the fields after it still copied";
    EXPECT_TRUE(ext.FieldByName("Altceva")->IsNull());
    // The new row has been posted, not left in insert state.
    EXPECT_EQ(ext.State(), dsBrowse);
}

TEST_F(OrderGenerate, TakingDispositionsOntoAnOrderNeedsItsDate)
{
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("DataDoc")->Clear(); });
    int intrebat = 0;
    // Answers that nobody was picked, so the command stops right after asking and the count alone
    // shows how far it got.
    f->AlegePartenerImport = [&]() -> int64_t
    {
        ++intrebat;
        return 0;
    };
    Mesaj mesaj;
    ExpectMessage(mesaj);
    // The date is checked first: without it the message appears and the partner isn't asked for.
    f->BLansareDLClick(nullptr);
    EXPECT_EQ(mesaj.text, Shown("Introdu data document !!"));
    EXPECT_EQ(intrebat, 0);
    // With the date in place the same click gets as far as the partner question.
    Pune("DataDoc", Variant(EncodeDate(2024, 1, 15)));
    f->BLansareDLClick(nullptr);
    EXPECT_EQ(intrebat, 1);
}

TEST_F(OrderGenerate, AnInternalOrderLineOfAParcelIsLinkedToTheParcelsClientOrderLine)
{
    Fereastra(53);
    Linie(
        [](TDataSet *d)
        {
            // The ordered quantity of 1 differs from the accepted 4, so it can be seen which of
            // them ends up on the line and on the link.
            d->FieldByName("CodComanda1")->SetAsLargeInt(-8);
            d->FieldByName("CantComandat")->SetAsFloat(1);
            d->FieldByName("CantAcceptat")->SetAsFloat(4);
        });
    // Places the line in parcel 321, the key by which its client order line is looked up.
    TDataSet *p = m->Detaliu("PacheteDLLink");
    p->Append();
    p->FieldByName("CodPacheteDLLink")->SetAsLargeInt(-1);
    p->FieldByName("CodComanda1")->SetAsLargeInt(-8);
    p->FieldByName("CodPachet")->SetAsLargeInt(321);
    p->Post();
    TDataSet *livr = m->Detaliu("CmdLivrLink");
    livr->Append();
    livr->FieldByName("CodCmdLivrLink")->SetAsLargeInt(-1);
    livr->FieldByName("CodComanda1")->SetAsLargeInt(-8);
    livr->FieldByName("CodLinieComanda")->SetAsLargeInt(1);
    livr->FieldByName("Cant")->SetAsFloat(1);
    livr->Post();
    int64_t intrebat = 0;
    // Stands in for the lookup: it records the parcel asked about and returns the client line with
    // the parts of its document number.
    f->GetLinieCmdCli = [&](int64_t Pachet, int64_t &Linie, String &Prefix, String &Numar)
    {
        intrebat = Pachet;
        Linie = 7700081;
        Prefix = "CC";
        Numar = "12";
        return true;
    };
    L()->Locate("CodComanda1", Variant(-8LL), {});
    f->AfterLineImp(L());
    EXPECT_EQ(intrebat, 321);
    // The ordered quantity follows the accepted 4, and prefix and number are joined into CC12.
    EXPECT_DOUBLE_EQ(L()->FieldByName("CantComandat")->AsFloat(), 4);
    EXPECT_EQ(L()->FieldByName("NrDocLink")->AsString(), "CC12");
    int randuri = 0;
    // Counts the line's links as well as checking them, because a correct new link next to the old
    // one would still be wrong.
    for (livr->First(); !livr->Eof(); livr->Next())
        if (livr->FieldByName("CodComanda1")->AsLargeInt() == -8)
        {
            ++randuri;
            EXPECT_EQ(livr->FieldByName("CodLinieComanda")->AsLargeInt(), 7700081);
            EXPECT_DOUBLE_EQ(livr->FieldByName("Cant")->AsFloat(), 4);
        }
    EXPECT_EQ(randuri, 1) << "the line's former link replaced";
}

// A lei client order takes a euro offer's line at the bank's rate with the partner's transfer percentage, rounded by
// the article's currency rounding; a line below its minimum is not written, yet its offer is listed; the order saved
// is read back in another session.
TEST_F(OrderGenerate, ALeiOrderTakesAForeignOffersLineAtTheRateAndTheSavedOrderHoldsIt)
{
    // The rate is taken from the bank named in this setting, the same bank 3 that the rate below
    // is stored under.
    Seteaza("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-15' - DATE '1899-12-30', 5)");
    Exec("UPDATE nartobj SET rotvaluta = 5 WHERE codobiect = 1");
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5601, 50, 1, DATE '2024-01-01', NULL, 'E', 0, 0, 2, 1, 1), "
         "(5602, 50, 1, DATE '2024-01-01', NULL, 'M', 0, 0, 0, 1, 1)");
    // The euro line has no minimum and the lei line a minimum of 10. The dialog takes 4 of each,
    // so just the euro line is written.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin) VALUES "
         "(56011, 5601, 1, 2.123, 0, 0), (56021, 5602, 2, 7, 0, 10)");
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  // These header fields are set by their position, so the pairs depend on the
                  // order of the header's fields and have to follow it if that order changes.
                  for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                        std::pair{11, 2024}, std::pair{12, 1}})
                      t->Fields(pos)->SetAsLargeInt(v);
                  t->FieldByName("Operat")->SetAsInteger(1);
              });
    f->BPart->SetKeyValue(1);
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
            {
                x.Oferte->Edit();
                x.Oferte->FieldByName("CANT")->SetAsFloat(4);
                x.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
        // One rate for two offers: the lei offer needs none. A failed ASSERT leaves only this
        // lambda, and the test goes on after the chooser.
        ASSERT_EQ(s.ManCursuri->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(s.ManCursuri->FieldByName("Curs")->AsFloat(), 5);
        EXPECT_EQ(s.ListaOferte->CommaText(), "5601,5602") << "the offer under its minimum is listed too";
    };
    Tacut([&] { f->SelecteazaArtOferte(); });
    ASSERT_EQ(L()->RecordCount(), 1) << "4 is below the lei offer's minimum of 10";
    L()->First();
    // 2.123 x 5 = 10.615, rounded to 2 decimals
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 10.62);
    // Collects what the data module says while saving and passes it on to the former handler, so
    // its answers stay as they were. Each message collected is then reported as a failure with its
    // text.
    std::vector<String> mesaje;
    auto mesajVechi = m->Mesaj;
    m->Mesaj = [&](const String &s, int32_t t)
    {
        mesaje.push_back(s);
        return mesajVechi(s, t);
    };
    Tacut([&] { EXPECT_NO_THROW(m->ComandTable->NetPost()); });
    for (const String &s : mesaje)
        ADD_FAILURE() << s.toStdString();
    // The order just saved has the highest code, which is how it is found again.
    const String cmd = Val("SELECT max(codcomanda) FROM comanda");
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // Read by another session, the line holds the article, the quantity 4, the converted price and
    // the offer line it came from.
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(codobiect || ':' || cantacceptat::float8 || ':' || pu::float8 || ':' || "
                           "codoferta1, ',') FROM comanda1 WHERE codcomanda = " +
                               cmd),
              "1:4:10.62:56011");
    alta->Close();
}

// Lines of two offers of the partner, one in euro, into a lei client order, saved and read back in another session:
// each line names its offer line, its price before markup is the offer's price for the line's unit (the euro one at
// the dialog's rate, rounded), the offer's percents and term in days; the order's value is the server's sum of its
// lines after their discounts.
TEST_F(OrderGenerate, TwoOffersOneInEuroMakeALeiOrderWhoseSavedLinesAndValueHoldThem)
{
    Seteaza("BancaCursPUV", "3");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-01-15' - DATE '1899-12-30', 5)");
    Exec("UPDATE nartobj SET rotvaluta = 5 WHERE codobiect = 1");
    // A unit worth two of the base unit, attached to the first unit in the table. The euro offer
    // line is priced in it, so the conversion has to take the parity into account.
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) SELECT 5699, codum, 'pac2', 2 FROM num ORDER BY codum "
         "LIMIT 1");
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5611, 50, 1, DATE '2024-01-01', NULL, 'E', 0, 0, 2, 1, 1), "
         "(5612, 50, 1, DATE '2024-01-01', NULL, 'L', 0, 0, 0, 1, 1)");
    // The lines differ in each thing that is carried over: unit, markup, discount and term. The
    // second has no unit, so its price of 7 passes unchanged.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, umsec, pret, procadaos, procdiscount, cantmin, "
         "zilel) VALUES (56111, 5611, 1, 5699, 2.123, 10, -5, 0, 7), (56121, 5612, 2, NULL, 7, 0, -10, 0, 3)");
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                        std::pair{11, 2024}, std::pair{12, 1}})
                      t->Fields(pos)->SetAsLargeInt(v);
                  t->FieldByName("Operat")->SetAsInteger(1);
              });
    f->BPart->SetKeyValue(1);
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            for (auto [linie, cant] : {std::pair{56111, 4.0}, std::pair{56121, 2.0}})
            {
                // Each line gets a quantity of its own, so the row is found by the offer line's
                // code and not by its place in the list.
                EXPECT_TRUE(x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(linie)), {}));
                x.Oferte->Edit();
                x.Oferte->FieldByName("CANT")->SetAsFloat(cant);
                x.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
    };
    Tacut([&] { f->SelecteazaArtOferte(); });
    ASSERT_EQ(L()->RecordCount(), 2);
    // The header's value, also set by position, is taken from the module's running total before
    // saving; it is compared below with the sum the server makes from the stored lines.
    H()->Edit();
    H()->Fields(10)->SetAsFloat(m->ValDoc);
    Tacut([&] { EXPECT_NO_THROW(m->ComandTable->NetPost()); });
    const String cmd = Val("SELECT max(codcomanda) FROM comanda");
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // 2.123 x 2 (the unit's parity) x 5 = 21.23; the order's own markup of 10% lifts it to 23.35
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(concat_ws(':', codoferta1, cantacceptat::float8, pretorig::float8, "
                           "pu::float8, addim::float8, procdisc::float8, to_char(termen, 'DD.MM.YYYY')), ',' ORDER BY "
                           "codoferta1) FROM comanda1 WHERE codcomanda = " +
                               cmd)
                  .toStdString(),
              "56111:4:21.23:23.35:10:-5:22.01.2024,56121:2:7:7:0:-10:18.01.2024");
    // Compared as whole hundredths, so the two values can't differ just in how their decimals are
    // written.
    const String centi =
        Scalar(alta, "SELECT (round(sum(pu * cantacceptat * (100 + procdisc) / 100), 2) * 100)::bigint "
                     "FROM comanda1 WHERE codcomanda = " +
                         cmd);
    EXPECT_EQ(Scalar(alta, "SELECT (round(valoare, 2) * 100)::bigint FROM comanda WHERE codcomanda = " + cmd), centi);
    // 23.35 x 4 x 0.95 = 88.73 and 7 x 2 x 0.90 = 12.60, together 101.33.
    EXPECT_EQ(centi, "10133");
    alta->Close();
}

// A euro order refuses a lei offer's line that would be written and keeps the chooser open; a lei line below its
// minimum (not written) does not count.
TEST_F(OrderGenerate, AForeignCurrencyOrderRefusesMixingCurrenciesAndStaysOpen)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5701, 50, 7001, DATE '2024-01-01', NULL, 'E', 0, 0, 2, 1, 1), "
         "(5702, 50, 7001, DATE '2024-01-01', NULL, 'L', 0, 0, 0, 1, 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin) VALUES "
         "(57011, 5701, 1, 3, 0, 0), (57021, 5702, 2, 7, 0, 5)");
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  t->FieldByName("Partener")->SetAsLargeInt(7001);
                  t->FieldByName("Moneda")->SetAsLargeInt(2);
              });
    f->BPart->SetKeyValue(7001);
    // The lei quantity given at the first opening, how often the dialog must open, the lines left
    // at the end and the reason.
    struct Caz
    {
        double lei;
        int deschideri;
        int64_t linii;
        const char *ce;
    };
    for (const Caz &c : {Caz{5, 2, 1, "the lei line at its minimum: refused, the second answer takes only euro"},
                         Caz{-1, 2, 1, "a negative lei line on a client order is written, so refused"},
                         Caz{4, 1, 1, "below its minimum: not written, no refusal"}})
    {
        // One window serves all the cases, so the lines of the case before are removed first.
        while (!L()->IsEmpty())
            L()->Delete();
        int deschideri = 0;
        f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
        {
            s.ArataDialog = [&](TESelArtOferta &x)
            {
                ++deschideri;
                for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
                {
                    const bool lei = x.Oferte->FieldByName("Moneda")->AsLargeInt() == 0;
                    x.Oferte->Edit();
                    // The euro line is taken with 2 each time. The lei line gets the case's
                    // quantity at the first opening and 0 after that, so a refused answer is
                    // followed by one that passes.
                    x.Oferte->FieldByName("CANT")->SetAsFloat(lei ? (deschideri == 1 ? c.lei : 0) : 2);
                    x.Oferte->Post();
                }
                return true;
            };
            s.DoSelectArtOfe();
        };
        Mesaj mesaj;
        // A second opening means that the first answer was refused, and the refusal comes with a
        // message.
        if (c.deschideri == 2)
            ExpectMessage(mesaj);
        f->SelecteazaArtOferte();
        EXPECT_EQ(deschideri, c.deschideri) << c.ce;
        if (c.deschideri == 2)
            EXPECT_EQ(mesaj.text, Shown("Nu se pot amesteca linii cu monede diferite")) << c.ce;
        ASSERT_EQ(L()->RecordCount(), c.linii) << c.ce;
        // Whichever way it went, the one line left is the euro one.
        EXPECT_EQ(L()->FieldByName("CodOferta1")->AsLargeInt(), 57011) << c.ce;
    }
}

// A client order refuses taking an article that cannot be invoiced and keeps the chooser open; the second answer,
// without it, is written.
TEST_F(OrderGenerate, AnArticleThatCannotBeInvoicedIsRefusedAndTheChooserStaysOpen)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5801, 50, 7001, DATE '2024-01-01', NULL, 'N', 0, 0, 0, 1, 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin) VALUES "
         "(58011, 5801, 1, 3, 0, 0), (58012, 5801, 2, 4, 0, 0)");
    // Article 2 is the one that can't be invoiced; article 1, in the same offer, stays available.
    Exec("UPDATE nartobj SET nefacturabil = 1 WHERE codobiect = 2");
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    f->BPart->SetKeyValue(7001);
    int deschideri = 0;
    String den;
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            ++deschideri;
            for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
            {
                const bool nefact = x.Oferte->FieldByName("CodObiect")->AsLargeInt() == 2;
                // The name is read from the dialog's own row because the message must quote it;
                // the check that it isn't empty keeps that comparison meaningful.
                if (nefact)
                    den = x.Oferte->FieldByName("DenObiect")->AsString();
                x.Oferte->Edit();
                // Both articles are taken at the first opening. At the second the refused one is
                // set to 0 and the other keeps 2.
                x.Oferte->FieldByName("CANT")->SetAsFloat(nefact && deschideri > 1 ? 0 : 2);
                x.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
    };
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->SelecteazaArtOferte();
    EXPECT_EQ(deschideri, 2);
    EXPECT_FALSE(den.isEmpty());
    EXPECT_EQ(mesaj.text, Shown(Format("Nu poti prelua articole nefacturabile ## %s", {den})));
    // The refused first answer must leave nothing behind: one line in all, not the two or three
    // that a partial write would give.
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->FieldByName("CodOferta1")->AsLargeInt(), 58011);
}

// "OfertaOrdPrel" 2 writes the lines in the order they were first taken; a line set back to 0 and taken again comes
// after; any other value keeps the offers' order.
TEST_F(OrderGenerate, TheLinesFollowTheOrderTheyWereFirstTakenIn)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5901, 50, 7001, DATE '2024-01-01', NULL, 'O', 0, 0, 0, 1, 1)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin) VALUES "
         "(59011, 5901, 1, 3, 0, 0), (59012, 5901, 2, 4, 0, 0)");
    // The setting, the steps made in the dialog as pairs of offer line and quantity, and the order
    // of the lines expected.
    struct Caz
    {
        const char *ordine;
        std::vector<std::pair<int64_t, double>> pasi;
        const char *linii;
    };
    // In the second row 59012 is taken, set to 0 and taken again, which puts it behind 59011. In
    // the third its quantity goes from 3 to 5 without passing 0, so it keeps first place. The last
    // row makes the first row's steps under setting 1 and gets the offer's own order.
    for (const Caz &c : {Caz{"2", {{59012, 3}, {59011, 3}}, "59012 59011"},
                         Caz{"2", {{59012, 3}, {59011, 3}, {59012, 0}, {59012, 3}}, "59011 59012"},
                         Caz{"2", {{59012, 3}, {59011, 3}, {59012, 5}}, "59012 59011"},
                         Caz{"1", {{59012, 3}, {59011, 3}}, "59011 59012"}})
    {
        Seteaza("OfertaOrdPrel", c.ordine);
        Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
        f->BPart->SetKeyValue(7001);
        f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
        {
            s.ArataDialog = [&](TESelArtOferta &x)
            {
                for (const auto &[linie, cant] : c.pasi)
                {
                    // A line may come up more than once in the steps, so each one is located by
                    // its code and posted by itself, as a user would do it.
                    EXPECT_TRUE(x.Oferte->Locate("CodSursa", Variant(static_cast<long long>(linie)), {}));
                    x.Oferte->Edit();
                    x.Oferte->FieldByName("CANT")->SetAsFloat(cant);
                    x.Oferte->Post();
                }
                return true;
            };
            s.DoSelectArtOfe();
        };
        f->SelecteazaArtOferte();
        TMemTable t(nullptr);
        t.CloneCursor(*L(), true);
        String r;
        for (t.First(); !t.Eof(); t.Next())
            r += String(r.isEmpty() ? "" : " ") + IntToStr(t.FieldByName("CodOferta1")->AsLargeInt());
        EXPECT_EQ(r.toStdString(), c.linii) << c.ordine << " " << c.pasi.size();
    }
}

// Two lines of one offer taken into a client order: the offer is listed once, its remark reaches the header once, and
// each line keeps its own remark and project.
TEST_F(OrderGenerate, TwoLinesOfOneOfferListItOnceAndItsRemarkOnce)
{
    Seteaza("ObsOferteCmd", "1");
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, obs, agent, anulat, moneda, "
         "toatesubunit, operat) VALUES (5621, 50, 1, DATE '2024-01-01', NULL, 'R', 0, 0, 0, 1, 1)");
    // Both lines belong to one offer but have remarks of their own, and just the first names a
    // project.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin, obs, codproiect) VALUES "
         "(56211, 5621, 1, 3, 0, 0, 'prima', 77), (56212, 5621, 2, 4, 0, 0, 'a doua', NULL)");
    Fereastra(18, {},
              [](TDataSet *t)
              {
                  for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                        std::pair{11, 2024}, std::pair{12, 1}})
                      t->Fields(pos)->SetAsLargeInt(v);
              });
    f->BPart->SetKeyValue(1);
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &x)
        {
            for (x.Oferte->First(); !x.Oferte->Eof(); x.Oferte->Next())
            {
                x.Oferte->Edit();
                x.Oferte->FieldByName("CANT")->SetAsFloat(1);
                x.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
        // Two lines were taken from the offer, yet its code is listed once.
        EXPECT_EQ(s.ListaOferte->CommaText(), "5621");
    };
    Tacut([&] { f->SelecteazaArtOferte(); });
    ASSERT_EQ(L()->RecordCount(), 2);
    // The offer's remark appears once, not as R;R;, and the lines' own remarks don't get into the
    // header.
    EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "R;");
    std::string r;
    for (L()->First(); !L()->Eof(); L()->Next())
        r += std::to_string(L()->FieldByName("CodObiect")->AsLargeInt()) + ":" +
             L()->FieldByName("Obs")->AsString().toStdString() + ":" +
             std::to_string(L()->FieldByName("CodProiect")->AsLargeInt()) + " ";
    // The missing project reads as 0, and each line has kept the remark of its own offer line.
    EXPECT_EQ(r, "1:prima:77 2:a doua:0 ");
}

// On a client order a line taken below its offer line's minimum is written only when it is a return (negative).
TEST_F(OrderGenerate, BelowItsMinimumOnlyAReturnLineIsWrittenIntoAClientOrder)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, datastart, dataend, anulat, moneda, toatesubunit, operat) "
         "VALUES (5631, 50, 1, DATE '2024-01-01', NULL, 0, 0, 1, 1)");
    // The minimum is 5, so both quantities tried, -2 and 2, lie below it and differ only in sign.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, cantmin) VALUES "
         "(56311, 5631, 1, 3, 0, 5)");
    for (double cant : {-2.0, 2.0})
    {
        SCOPED_TRACE(cant);
        Fereastra(18, {},
                  [](TDataSet *t)
                  {
                      for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                            std::pair{11, 2024}, std::pair{12, 1}})
                          t->Fields(pos)->SetAsLargeInt(v);
                  });
        f->BPart->SetKeyValue(1);
        f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
        {
            s.ArataDialog = [&](TESelArtOferta &x)
            {
                x.Oferte->First();
                x.Oferte->Edit();
                x.Oferte->FieldByName("CANT")->SetAsFloat(cant);
                x.Oferte->Post();
                return true;
            };
            s.DoSelectArtOfe();
        };
        Tacut([&] { f->SelecteazaArtOferte(); });
        // The return is written and the ordinary quantity is dropped without a line.
        ASSERT_EQ(L()->RecordCount(), cant < 0 ? 1 : 0);
        // The return keeps its sign and size: it isn't raised to the minimum or made positive.
        if (cant < 0)
            EXPECT_DOUBLE_EQ(L()->FieldByName("CantComandat")->AsFloat(), -2);
    }
}
