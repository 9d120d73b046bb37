// The order window over the sandbox, offscreen: the partner's balance by the order's kind, the header's value and
// discount after each discount command against the server's NUMERIC sum of the lines, a line's contract line from
// its cell button, the resolved mark of the reservation lines, the automatic reservation before a save, and stock
// another session holds kept out of the automatic take-over until it lets go.
#include "tests/sales/OrderWindowFixture.h"

#include "accounting/treasury/CSitDatorii.h"
#include "assets/MifixDB.h"
#include "documents/inputs/IntrariCols.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <map>

// Drives the order window through its own button handlers and commands, then compares what the
// grid, the header and the database hold afterwards. The fixture's window is `f`, its data module
// `m`, with `H()` as the header and `L()` as the article lines. Tests put rows in the database and
// constants in place, open a window of a given order type, add lines in memory and run one command
// after another. Where the window would open a search, a chooser, an export or a mail, a callback
// assigned on `f` answers instead and records what it was given. Those callbacks capture locals by
// reference, so a test can change the answer between two commands.
FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace, where QString lives. It makes a failed comparison of the totals pairs print readable
// text.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// Adds to the order window fixture the line builders, stock rows and read-back helpers shared by
// the tests below. The helpers that read totals and reservations return plain values, so a whole
// state can be compared in one expectation.
class OrderFinish : public OrderWindow
{
protected:
    // Adds a line whose ordered and accepted quantities are equal and whose original price equals
    // its price, at parity 1. ProcDisc is not written here, so a discount found on the line later
    // comes from a command and not from this helper.
    void LiniePret(const char *Tip, double Pu, double Cant, double ProcTVA = 19)
    {
        Linie(
            [&](TDataSet *d)
            {
                // The type mark decides how commands treat the line: "=" is used for goods and "S"
                // for services in the cases below.
                d->FieldByName("TipLinie")->SetAsString(Tip);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("ProcTVA")->SetAsFloat(ProcTVA);
                d->FieldByName("CoefDiscMaj")->SetAsFloat(1);
                d->FieldByName("CantComandat")->SetAsFloat(Cant);
                d->FieldByName("CantAcceptat")->SetAsFloat(Cant);
                d->FieldByName("PretOrig")->SetAsFloat(Pu);
                d->FieldByName("PU")->SetAsFloat(Pu);
            });
    }
    // The server's sums of the lines in memory, at the header columns' scales (value at 4, discount at 2): the
    // value with each line's discount, and the discounts.
    std::pair<String, String> SumaServer()
    {
        // Builds one VALUES row per line and lets the server do the arithmetic in NUMERIC, so the
        // expected totals carry no binary rounding. ProcDisc is negative for a reduction: 12.345 x
        // 3 at -7.5 gives a value of 34.257375 and a discount of -2.777625. Rounding comes after
        // the sum, not line by line.
        String valori;
        // The walk goes over a clone, so the line the window stands on is not moved between two
        // commands.
        TMemTable *c = m->Comand1->Clone();
        for (c->First(); !c->Eof(); c->Next())
        {
            // Fifteen significant digits bring a double such as 12.345 back to the decimal that
            // was typed. More digits would send its binary tail to the server and could tip a
            // rounding.
            auto n = [&](const char *k) { return QString::number(c->FieldByName(k)->AsFloat(), 'g', 15); };
            valori += String(valori.isEmpty() ? "" : ",") + "(" + n("CantAcceptat") + "::numeric," + n("PU") +
                      "::numeric," + n("ProcDisc") + "::numeric)";
        }
        // VALUES without a row is not valid SQL, so an order without lines answers here, written
        // at the same scales as the rounded sums.
        if (valori.isEmpty())
            return {"0.0000", "0.00"};
        const String din = " FROM (VALUES " + valori + ") v(acc, pu, disc)";
        return {Val("SELECT round(sum(acc * pu * (1 + disc / 100)), 4)::text" + din),
                Val("SELECT round(sum(acc * pu * disc / 100), 2)::text" + din)};
    }
    // The header's value and discount as text with 4 and 2 decimals, the same form SumaServer()
    // returns, so the two pairs compare exactly and no tolerance is needed.
    std::pair<String, String> Antet()
    {
        return {QString::number(H()->FieldByName("Valoare")->AsFloat(), 'f', 4),
                QString::number(H()->FieldByName("ValDiscount")->AsFloat(), 'f', 2)};
    }
    // Stock of article 1 in a unit of subunit 1793: two receipts, the older one of 3.25 and the newer one of 4.
    void Stoc()
    {
        // The order of the statements follows the references: account, accounting type, unit,
        // receipts, then their stock positions. Together the positions 97211 and 97212 offer 7.25
        // in unit 7201, and the tests choose their quantities around the 3.25 of the older one.
        // The last statement overwrites an existing default for article 1, because a different
        // unit there would lead the reservation away from this stock.
        for (const char *s : {
                 "INSERT INTO ncont (codcont, simbol) VALUES (9371, '371') ON CONFLICT DO NOTHING",
                 "INSERT INTO ioart (codioart, den_ioart) VALUES (11, 'Marfuri') ON CONFLICT DO NOTHING",
                 "INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont, difpret, "
                 "aretvaneex) VALUES (9011, 11, 0, 999999, 2020, 1, 0, 9371, 0, 0) ON CONFLICT DO NOTHING",
                 "INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7201, 'Depozit rezervari', 1793) "
                 "ON CONFLICT DO NOTHING",
                 "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (97201, 7201, 1, 0, "
                 "'2024-01-02', 1), (97202, 7201, 1, 0, '2024-01-05', 1)",
                 "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tva, tipserie, "
                 "rest, restum1, restum2, cantnir, tipdocachiz) VALUES (97211, 97201, 1, 11, 1, 10, 2, 0.19, 0, "
                 "3.25, 0, 0, 3.25, 1), (97212, 97202, 1, 11, 1, 11, 2, 0.19, 0, 4, 0, 0, 4, 1)",
                 // the article's default unit and accounting type in the subunit
                 "INSERT INTO nartobjimp (codobiect, codsubunit, gestimplicita, contimplicit) VALUES (1, 1793, 7201, "
                 "11) ON CONFLICT (codobiect, codsubunit) DO UPDATE SET gestimplicita = 7201, contimplicit = 11",
             })
            Exec(s);
    }
    // A new operated client order with one article line needing and reserving N from unit 7201.
    void ComandaRezervata(double N)
    {
        // The order goes through three steps: a line with its need, the reserved quantity on that
        // line, then the unit and accounting type on the reservation line. The quantity of the
        // reservation line is not written here; it comes from posting Rezervat, so that post has
        // to precede the edit of LivrTot.
        Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Operat")->SetAsInteger(1); });
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("TipLinie")->SetAsString("=");
                d->FieldByName("CuLansare")->SetAsInteger(0);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("CantAcceptat")->SetAsFloat(N);
                d->FieldByName("RestAcceptat")->SetAsFloat(N);
                d->FieldByName("NecesarIni")->SetAsFloat(N);
                d->Fields(TFrmComenzi::fCOMANDA1_Necesar)->SetAsFloat(N);
            });
        L()->Edit();
        L()->Fields(TFrmComenzi::fCOMANDA1_Rezervat)->SetAsFloat(N);
        L()->Post();
        TDataSet *lt = m->LivrTot;
        lt->First();
        lt->Edit();
        // Unit 7201 and accounting type 11 are those of both stock positions from Stoc(), so call
        // Stoc() first if the reservation is meant to find anything.
        lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(7201);
        lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(11);
        lt->Post();
    }
    // The stock positions the order's reservation lines hold: position -> quantity.
    std::map<int64_t, double> Pozitii()
    {
        // Adds up the quantities per position, since several reservation lines may draw on the
        // same one; a position met for the first time starts from 0. The walk moves Livr1 itself
        // and leaves it at its end.
        std::map<int64_t, double> r;
        for (m->Livr1->First(); !m->Livr1->Eof(); m->Livr1->Next())
            r[m->Livr1->FieldByName("CodNirStoc")->AsLargeInt()] += m->Livr1->FieldByName("Cant")->AsFloat();
        return r;
    }
    // The stock positions this session holds on the server, as "position:quantity,...".
    String Blocari()
    {
        // Reads the locks from the server and not from the window's tables, so it shows what other
        // sessions would see. User 1 is this session; a second session has to take another user id
        // to stay out of the result. The cast fixes three decimals, which is why 4 reads as
        // "4.000".
        return Val("SELECT string_agg(codnirstoc || ':' || cant::numeric(15,3), ',' ORDER BY codnirstoc) FROM "
                   "stoclock WHERE userid = 1 AND codnirstoc IN (97211, 97212)");
    }
    // The reservation lines: (quantity, resolved) each.
    std::vector<std::pair<double, int>> Rezervari()
    {
        // Reads LivrTot through a cloned cursor, so the current reservation line, on which the
        // window's commands may depend, stays where it was. The pairs come in the table's order,
        // and the tests compare that order too.
        std::vector<std::pair<double, int>> r;
        TMemTable c(nullptr);
        c.CloneCursor(*m->LivrTot, true);
        for (c.First(); !c.Eof(); c.Next())
            r.push_back({c.Fields(fLIVRTOT_Cant)->AsFloat(), int(c.Fields(fLIVRTOT_StocRezolvat)->AsLargeInt())});
        return r;
    }
};
} // namespace

// ---- the partner's balance

TEST_F(OrderFinish, TheBalanceButtonShowsTheSupplierOrClientDebtsOfThePartnerAtTheOrdersDateAndCurrency)
{
    // a supplier receipt of 1190 and a client invoice of 1000, both unpaid
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
         "operat) VALUES (97101, 1, 97101, '2024-01-05', 7001, 0, 'NIR', 1793, 2024, 1, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, prefixdoc, subunitatea, an, luna, "
         "operat) VALUES (97102, 1, 97102, '2024-01-06', 7001, 0, 'FCT', 1793, 2024, 1, 1)");
    // Both documents are posted in currency 0 at rate 1, the currency later put on the order, so
    // no conversion enters the balance. The open remainders below equal the full values, which
    // makes the expected balance 1000 - 1190 = -190.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) VALUES "
         "(98101, 1, 97101, 0, 1, 0, 100, 0), (98102, 1, 97102, 0, 1, 0, 200, 0)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
         "resttva, termen) VALUES (98101, 98101, 7001, 100, 2, 1190, 0, 1190, 0, '2024-02-05'), "
         "(98102, 98102, 7001, 200, 3, 1000, 0, 1000, 0, '2024-02-06')");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        TTipDatorie datorie;
        int32_t limita;
    };
    // The credit rule is set for both cases, yet the supplier order expects 0: the constant must
    // reach the dialog only from a client order.
    Seteaza("LimitaCredCMD2", "2");
    for (const Caz &c : {Caz{"a supplier order: the supplier's debts", 8, tdFurn, 0},
                         Caz{"a client order: the client's debts with the order's credit rule", 18, tdClient, 2}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Pune("Partener", Variant(int64_t(7001)));
        Pune("Moneda", Variant(int64_t(0)));
        bool aratat = false;
        // The starting values differ from what the dialog should report wherever that is possible:
        // -1 is no expected limit and 0 is not the partner. `aratat` covers the rest, since
        // tdClient is also the right answer of the second case.
        TTipDatorie datorie = tdClient;
        int64_t part = 0;
        TDateTime data;
        double sold = 0;
        int32_t limita = -1;
        // The callback runs while the dialog is open, and the values are copied out there because
        // the form need not outlive its modal call. The cast to a reference throws if a form of
        // another class appears. Setting the modal result ends the dialog.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TESitutiiDatorii &>(form);
                aratat = true;
                datorie = d.TipDatorie;
                part = d.CodPart;
                data = d.DataReferinta;
                sold = d.SoldPart;
                limita = d.LimitaCredCMD;
                form.SetModalResult(mrOk);
            });
        f->BSoldClick(nullptr);
        ASSERT_TRUE(aratat);
        EXPECT_EQ(datorie, c.datorie);
        EXPECT_EQ(part, 7001);
        // The test never sets a date, so this is the date of the order as the fixture opens it.
        // The receipts and terms were chosen around it.
        EXPECT_EQ(double(data), double(EncodeDate(2024, 1, 15)));
        EXPECT_DOUBLE_EQ(sold, -190) << "the client's 1000 less the firm's 1190";
        EXPECT_EQ(limita, c.limita);
    }
    // without a partner nothing is shown
    Fereastra(18);
    Mesaj fara;
    ExpectMessage(fara);
    f->BSoldClick(nullptr);
    EXPECT_EQ(fara.text, Shown("Nu ai selectat partenerul ..."));
}

// ---- the header's totals after the discount commands

TEST_F(OrderFinish, AfterEachDiscountCommandTheHeadersValueAndDiscountEqualTheServersSumOfTheLines)
{
    // Clears the partner's rows in npart1, so the -7.5 set on npart is the discount the command
    // works with.
    Exec("DELETE FROM npart1 WHERE codpart = 7001");
    Exec("UPDATE npart SET discount = -7.5, coldiscount = 2 WHERE codpart = 7001");
    Fereastra(18);
    Pune("Partener", Variant(int64_t(7001)));
    // Prices with three and four decimals and a fractional quantity make rounding matter: the
    // lines come to 37.035, 149.985 and 2.3331, together 189.3531 before any discount. A total
    // built from lines rounded to 2 decimals would miss it.
    LiniePret("=", 12.345, 3);
    LiniePret("S", 99.99, 1.5);
    LiniePret("=", 0.3333, 7);
    EXPECT_EQ(Antet(), SumaServer()) << "the lines as typed";

    f->BDiscPartClick(nullptr);
    EXPECT_EQ(Antet(), SumaServer()) << "the partner's discount";
    // Equal totals alone would also hold if the command did nothing, so the discount must have
    // moved away from zero.
    EXPECT_NE(Antet().second, "0.00");

    // a value discount of 50: every line's discount back to 0, then one percent over every line
    f->DistribuieDiscountValoric(50);
    EXPECT_EQ(Antet(), SumaServer()) << "the value discount";

    Seteaza("PretCadouZero", "3");
    // GetPretArtCadou works on the current line, so the cursor is placed first. It may leave that
    // line in edit, and the post below puts the new price among the rows both totals are taken
    // from.
    L()->First();
    f->GetPretArtCadou();
    if (L()->State() == dsEdit)
        L()->Post();
    EXPECT_EQ(Antet(), SumaServer()) << "a gift priced a cent";

    // a line deleted through the window takes its share off
    L()->Last();
    f->BDelArtClick(nullptr);
    EXPECT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(Antet(), SumaServer()) << "a line deleted";
}

// ---- a line's contract line

TEST_F(OrderFinish, TheContractCellOffersThePartnersContractLinesOfTheArticleAndTakesTheChoice)
{
    // Contract 97301 is valid from 1 January and 97302 only from 1 February, while the order is
    // dated 15 January. Of the three contract lines, 97312 falls out by its article and 97313 by
    // its contract's start, which leaves 97311.
    Exec("INSERT INTO contract (codcontract, tipdoc, partener, activ, subunitatea, moneda, nrdoc, datadoc, datastart, "
         "datastop) VALUES (97301, 27, 7001, 1, 1793, 0, 12, DATE '2024-01-02', DATE '2024-01-01', "
         "DATE '2024-12-31'), (97302, 27, 7001, 1, 1793, 0, 13, DATE '2024-01-02', DATE '2024-02-01', "
         "DATE '2024-12-31')");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect) VALUES (97311, 97301, 1), (97312, 97301, 2), "
         "(97313, 97302, 1)");
    Fereastra(18);
    Pune("Partener", Variant(int64_t(7001)));
    LiniePret("=", 10, 1);
    std::set<int64_t> oferite;
    int64_t initial = -1, alege = 97311;
    // Stands in for the search window. It notes the key the search would open on and every code
    // offered, then returns the dataset placed on the chosen row, from which the window reads the
    // choice. A null return means the search was cancelled.
    f->CautaInConexiune = [&](TQlvDBDataConnection *Sursa, TControl *, int64_t Initial) -> TDataSet *
    {
        initial = Initial;
        TDataSet *v = Sursa->DataSet();
        oferite.clear();
        for (v->First(); !v->Eof(); v->Next())
            oferite.insert(v->FieldByName("CODCONTRACT1")->AsLargeInt());
        if (alege == 0)
            return nullptr;
        v->Locate("CODCONTRACT1", Variant(static_cast<long long>(alege)), {});
        return v;
    };
    f->ButonColoana("CONTRACT", f->LArtDoc);
    // The offered rows include one with code 0 beside the real contract line, and 0 is also what
    // the search opens on while the line has no contract.
    EXPECT_EQ(oferite, (std::set<int64_t>{0, 97311})) << "the line's article, valid at the order's date";
    EXPECT_EQ(initial, 0);
    EXPECT_EQ(L()->FieldByName("CodContract1")->AsLargeInt(), 97311);
    EXPECT_NE(L()->State(), dsEdit) << "posted";

    // a cancelled search keeps the line's contract and opens on it
    alege = 0;
    f->ButonColoana("CONTRACT", f->LArtDoc);
    EXPECT_EQ(initial, 97311);
    EXPECT_EQ(L()->FieldByName("CodContract1")->AsLargeInt(), 97311);

    // without a partner no search opens
    Fereastra(18);
    LiniePret("=", 10, 1);
    initial = -1;
    f->ButonColoana("CONTRACT", f->LArtDoc);
    EXPECT_EQ(initial, -1);
}

// ---- reservation lines

TEST_F(OrderFinish, AReservationLineShowsWhetherItIsResolvedOnStockPositions)
{
    // The need of 2 fits into the 7.25 in stock, so one run of the automatic take-over can resolve
    // the line completely and the cell goes from its unresolved text to the check mark.
    Stoc();
    ComandaRezervata(2);
    TQlvDBColumn *c = f->LLivrTot->GetColumnByFieldName("StocRezolvat");
    ASSERT_NE(c, nullptr);
    f->LLivrTot->SetSelectedField(m->LivrTot->Fields(fLIVRTOT_StocRezolvat));
    EXPECT_EQ(f->LLivrTot->CellText(c), "..?");
    f->BPrelAutClick(nullptr);
    ASSERT_EQ(m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    EXPECT_EQ(f->LLivrTot->CellText(c), String(QChar(0x2714)));
}

TEST_F(OrderFinish, BeforeASaveTheAutomaticReservationTakesEveryLinesNeedFromStock)
{
    Stoc();
    Seteaza("AutoRezCmdCli", "1");
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Operat")->SetAsInteger(1); });
    // RezervaAutomat is a replaceable callable. An empty one would fail at the call below with an
    // error that says little, so its presence is asserted first.
    ASSERT_TRUE(bool(f->RezervaAutomat)) << "the window's own by default";
    Linie(
        [&](TDataSet *d)
        {
            d->FieldByName("TipLinie")->SetAsString("=");
            d->FieldByName("CuLansare")->SetAsInteger(0);
            d->FieldByName("Paritate")->SetAsFloat(1);
            d->FieldByName("CantAcceptat")->SetAsFloat(5);
            d->FieldByName("RestAcceptat")->SetAsFloat(5);
            d->FieldByName("NecesarIni")->SetAsFloat(5);
            d->Fields(TFrmComenzi::fCOMANDA1_Necesar)->SetAsFloat(5);
            // Unlike ComandaRezervata(), this line gets neither a reserved quantity nor a
            // reservation line, only its need and the unit. Everything checked afterwards is
            // therefore the work of the automatic reservation.
            d->FieldByName("GestAct")->SetAsLargeInt(7201);
        });
    f->RezervaAutomat();
    EXPECT_DOUBLE_EQ(L()->Fields(TFrmComenzi::fCOMANDA1_Rezervat)->AsFloat(), 5) << "the whole need selected";
    // The older receipt is used up first: 3.25 from 97211, then 5 - 3.25 = 1.75 from 97212.
    EXPECT_EQ(Pozitii(), (std::map<int64_t, double>{{97211, 3.25}, {97212, 1.75}}));
}

TEST_F(OrderFinish, StockAnotherSessionHoldsIsNotTakenOverUntilItLetsGo)
{
    Stoc();
    // session B holds the older receipt whole
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The second connection takes user id 2 before it locks anything, because Blocari() counts the
    // locks of user 1 and locks count as foreign by their user.
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT pkg_globals_lock_stoc_cant_ext(97211, 0, 3.25)");
    // With 3.25 held elsewhere only 4 are free, so a need of 5.5 cannot be met. The reservation
    // line is then split into a resolved 4 and an unresolved 5.5 - 4 = 1.5.
    ComandaRezervata(5.5);
    f->BPrelAutClick(nullptr);
    EXPECT_EQ(Blocari(), "97212:4.000") << "only what B does not hold";
    EXPECT_EQ(Rezervari(), (std::vector<std::pair<double, int>>{{4, 1}, {1.5, 0}})) << "the rest left unresolved";
    // B lets go: the rest is taken from the older receipt
    b->ExecSQL("SELECT pkg_globals_release_all_stoclock()");
    b->Close();
    // The second run has to keep the 4 already held and look only for the missing 1.5, which the
    // freed 3.25 now covers. The lines stay two and in the same order; only the mark of the second
    // changes.
    f->BPrelAutClick(nullptr);
    EXPECT_EQ(Blocari(), "97211:1.500,97212:4.000");
    EXPECT_EQ(Rezervari(), (std::vector<std::pair<double, int>>{{4, 1}, {1.5, 1}}));
}

// ---- approvals

TEST_F(OrderFinish, AnApprovedSupplierOrderAboveTheValueLimitIsRefusedAndKeepsItsInvoiceableMark)
{
    Seteaza("AprobariCmdFurn", "1");
    Seteaza("MaxAprobServ", "1");
    Seteaza("LimitaCmdFAprobate", "100");
    // `valoare` is the header's value set against the limit of 100, and `facturabil` the mark
    // expected after the command. The pair 100 and 100.01 pins the comparison: the limit itself
    // still passes.
    struct Caz
    {
        const char *nume;
        double valoare;
        bool refuzat;
        int facturabil;
    };
    for (const Caz &c : {Caz{"at the limit: approved, invoiceable", 100, false, 1},
                         Caz{"a cent above: refused, the mark as it was", 100.01, true, 0}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(8);
        Linie([](TDataSet *d) { d->FieldByName("TipLinie")->SetAsString("S"); });
        TDataSet *a = m->CMDAprobari;
        // One approval row at level 1 with state 1 makes the order approved, so the value is all
        // that differs between the two cases.
        a->Append();
        a->FieldByName("NIVEL")->SetAsInteger(1);
        a->FieldByName("STARE")->SetAsInteger(1);
        a->Post();
        Pune("Moneda", Variant(int64_t(0)));
        // The value is written after the line was added, because the header's totals follow the
        // lines and a later change of a line could replace the amount under test.
        Pune("Valoare", Variant(c.valoare));
        // Starts the mark at 0, so a 1 afterwards can only come from the command, and a 0 in the
        // refused case shows that the refusal left it alone.
        H()->Fields(42)->SetAsInteger(0);
        Mesaj mesaj;
        if (c.refuzat)
            ExpectMessage(mesaj);
        else
            // the approvals dialog shows the level as it stands and is closed
            h.ExpectModalResult("TEAprobariCmd", mrCancel);
        bool refuzat = false;
        try
        {
            // A refusal shows its message and then leaves through EAbort. Only that exception is
            // caught, so the checks below still run; an error of another class fails the test.
            f->BaprobariClick(nullptr);
        }
        catch (const EAbort &)
        {
            refuzat = true;
        }
        EXPECT_EQ(refuzat, c.refuzat);
        if (c.refuzat)
            EXPECT_EQ(mesaj.text, Shown("Valoarea comenzii depaseste limita data de constanta \r\r\"Comenzi furnizori: "
                                        "limita valoare comanda aprobata\"``"));
        // the invoiceable mark sits at its fixed position of the header
        EXPECT_EQ(H()->Fields(42)->AsInteger(), c.facturabil);
    }
}

// ---- fixed-asset lines of supplier orders

TEST_F(OrderFinish, ASupplierOrdersFixedAssetLineTakesItsAssetThenItsImprovementAndGoesWithoutOne)
{
    Seteaza("MifixExtins", "1");
    Exec("UPDATE nart SET tiparticol = 2 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 2)");
    // The article's type was changed directly in the database, so the articles KConst keeps have
    // to be dropped before a window reads them. Without this the line could still be taken for
    // ordinary goods.
    KConst->ResetArticole();
    // the asset the search offers
    TMemTable activ(nullptr);
    activ.FieldDefs().Add("CodMifix", ftInteger, 0);
    activ.FieldDefs().Add("NrInventar", ftString, 20);
    activ.FieldDefs().Add("Denumire", ftString, 40);
    activ.FieldDefs().Add("Gest", ftInteger, 0);
    activ.CreateDataSet();
    activ.Append();
    activ.FieldByName("CodMifix")->SetAsInteger(97401);
    activ.FieldByName("NrInventar")->SetAsString("INV7");
    activ.FieldByName("Denumire")->SetAsString("Strung");
    activ.FieldByName("Gest")->SetAsInteger(7201);
    activ.Post();
    struct Caz
    {
        const char *nume;
        bool ales;
    };
    for (const Caz &c : {Caz{"an asset chosen", true}, Caz{"the asset search cancelled", false}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(8);
        Pune("Partener", Variant(int64_t(7001)));
        std::vector<bool> alegeri;
        // Stands in for the article chooser, which is asked twice when an asset is chosen: first
        // for the article, then for the improvements only. Each call is recorded before the early
        // return, so the list shows both the number and the order of the calls. The second call
        // writes nothing, which keeps the chosen article on the line.
        f->AlegeArticole = [&](TControl *, bool Multiplu)
        {
            EXPECT_FALSE(Multiplu) << "one article at a time";
            const bool imbunatatiri = f->DocArtObj->FSelArt->DoarImbMF();
            alegeri.push_back(imbunatatiri);
            if (imbunatatiri)
                return;
            // the chooser writes the fixed-asset article onto the appended line
            L()->FieldByName("CodObiect")->SetAsInteger(2);
            L()->FieldByName("UMSec")->SetAsInteger(1);
            L()->FieldByName("CantComandat")->SetAsFloat(1);
            L()->FieldByName("CantAcceptat")->SetAsFloat(1);
            L()->Post();
            // The window continues from here as after a real choice: this call leads to the asset
            // search, so the line has to be complete and posted before it.
            f->AfterArticolSelectat(nullptr);
        };
        int64_t restrictie = -1, articolLinie = -1;
        f->CautaInConexiune = [&](TQlvDBDataConnection *, TControl *, int64_t) -> TDataSet *
        {
            // The restriction and the line's article are read inside the search because they hold
            // only while it runs; the checks after the command expect the restriction back at 0.
            restrictie = MifixDB->CodObiect;
            articolLinie = L()->FieldByName("CodObiect")->AsLargeInt();
            return c.ales ? &activ : nullptr;
        };
        f->bAddArtClick(f->bAddArt);
        EXPECT_EQ(restrictie, 2) << "the asset search knows the line's article";
        EXPECT_EQ(articolLinie, 0) << "the line waits for its asset without an article";
        EXPECT_EQ(MifixDB->CodObiect, 0) << "the restriction is lifted";
        EXPECT_FALSE(f->MifixWay);
        EXPECT_FALSE(f->DocArtObj->FSelArt->DoarImbMF());
        if (!c.ales)
        {
            EXPECT_EQ(L()->RecordCount(), 0) << "the appended line went";
            EXPECT_EQ(alegeri, (std::vector<bool>{false}));
            continue;
        }
        ASSERT_EQ(L()->RecordCount(), 1);
        EXPECT_EQ(L()->FieldByName("CodMifix")->AsLargeInt(), 97401);
        // The text joins the asset's inventory number and name with a dash, "INV7" and "Strung",
        // and the line's unit comes from the asset's own Gest.
        EXPECT_EQ(L()->FieldByName("INFOMF")->AsString(), "INV7-Strung");
        EXPECT_EQ(L()->FieldByName("GestAct")->AsLargeInt(), 7201);
        EXPECT_EQ(alegeri, (std::vector<bool>{false, true})) << "then the chooser of its improvements";

        // the article cell of a line with its asset only changes the improvement
        alegeri.clear();
        // Back to -1, a value the search callback would overwrite with the module's restriction,
        // so finding it unchanged proves that no search was called.
        restrictie = -1;
        f->ButonColoana("DenObiect", f->LArtDoc);
        EXPECT_EQ(alegeri, (std::vector<bool>{true}));
        EXPECT_EQ(restrictie, -1) << "no asset search";
    }
}

// ---- the client invoice

TEST_F(OrderFinish, TheOutputsModuleKnowsItIsGeneratingFromAnOrderOnlyWhileTheInvoiceIsMade)
{
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, a);
    // The module is allocated by this test and not by the fixture, so a local object releases it
    // in its destructor. That also covers leaving the test early through an exception or a failed
    // assertion.
    struct Eliberare
    {
        ~Eliberare() { TQlvDBModule::ReleaseModule(IesiriDB); }
    } eliberare;
    for (bool esec : {false, true})
    {
        SCOPED_TRACE(esec ? "a failing generation" : "a generation");
        Fereastra(18);
        Linie(
            [](TDataSet *d)
            {
                d->FieldByName("ModInchidere")->SetAsInteger(0);
                d->FieldByName("RestAcceptat")->SetAsFloat(2);
            });
        bool generare = false, dinComanda = false;
        // The two marks are sampled inside the callback, the moment the invoice would be made.
        // Both locals start false, so finding them true also proves that the callback ran.
        f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
        {
            generare = IesiriDB->inGenerareDocumente;
            dinComanda = IesiriDB->FromComanda;
            if (esec)
                throw Exception("fara factura");
            return 0;
        };
        // In the failing case the exception must reach the caller and the marks must still be
        // cleared. A mark left set would make later outputs look as if they came from an order.
        if (esec)
            EXPECT_THROW(f->DoGenereazaFactura(19), Exception);
        else
            f->DoGenereazaFactura(19);
        EXPECT_TRUE(generare);
        EXPECT_TRUE(dinComanda);
        EXPECT_FALSE(IesiriDB->inGenerareDocumente);
        EXPECT_FALSE(IesiriDB->FromComanda);
    }
}

// ---- the automatic export mailed

TEST_F(OrderFinish, AnExportedOrderIsMailedToItsLocationAndPartnerWithTheExportedFile)
{
    const String fisier = IncludeTrailingPathDelimiter(ProgramFolder()) + "CC_ordfin.xls";
    Exec("UPDATE npart SET verproforma = 1 WHERE codpart = 7001");
    // Two contacts of the same partner: 97501 is the location named on the order, 97502 is not, so
    // finding both addresses shows that the location and the partner are each looked up.
    Exec("INSERT INTO nagenda (codagenda, codpart, email) VALUES (97501, 7001, 'comenzi@client.ro'), "
         "(97502, 7001, 'facturi@client.ro')");
    // `listat` starts at 0, which gives the 1 read after the mailing its meaning.
    Stocata(18, "partener = 7001, codlocatie = 97501, listat = 0");
    // Writes a real one-byte file and returns its path, since the command may look at the file
    // before mailing it. The local QFile closes when the callback returns.
    f->ExportaLista = [&](bool &Structura)
    {
        Structura = true;
        QFile out(fisier);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
        return fisier;
    };
    int trimise = 0;
    String adrese, atasat;
    f->TrimiteMail = [&](const String &Adr, const String &, const String &, const String &Fisier)
    {
        ++trimise;
        adrese = Adr;
        atasat = Fisier;
    };
    f->Listeaza(4);
    EXPECT_EQ(trimise, 1);
    // Checks each address together with its closing semicolon but not their order, so the list may
    // be built in either sequence.
    EXPECT_TRUE(adrese.contains("comenzi@client.ro;")) << adrese.toStdString();
    EXPECT_TRUE(adrese.contains("facturi@client.ro;")) << adrese.toStdString();
    EXPECT_EQ(atasat, fisier);
    EXPECT_EQ(Qlv_CodDoc, H()->FieldByName("CodComanda")->AsLargeInt());
    EXPECT_EQ(Qlv_TipDoc, 18);
    EXPECT_EQ(Val("SELECT COALESCE(listat, 0) FROM comanda WHERE codcomanda = " +
                  IntToStr(H()->FieldByName("CodComanda")->AsLargeInt())),
              "1");
    // showing the path or opening the file mails nothing
    f->DeschideFisier = [](const String &) {};
    f->Listeaza(2);
    EXPECT_EQ(trimise, 1);
    QFile::remove(fisier);
}

// ---- the cost centre of a service line

TEST_F(OrderFinish, AServiceLinesCostCentreGoesWhenItsAccountsDefaultCentresDoNotNameIt)
{
    Exec("UPDATE nart SET contserviciu = 96101 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
    KConst->ResetArticole();
    // The default split of account 96101 names centre 41 and no other, so a service line with
    // centre 9 is outside it and one with 41 is inside.
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (97601, 2, 96101)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(97611, 97601, 0, 0, 0, 41)");
    // The defaults were inserted behind KConst's back, so the ones it holds are dropped before the
    // first window opens.
    KConst->ResetCentreDef();
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *linie;
        int64_t centru, ramas;
    };
    // The cases vary one condition at a time. Centre 9 is cleared on service lines of order types
    // 18 and 8, but stays on a goods line and on a service line of type 44; centre 41 stays
    // because the account names it.
    for (const Caz &c : {Caz{"a centre the account does not name", 18, "S", 9, 0},
                         Caz{"the account's own centre", 18, "S", 41, 41},
                         Caz{"a goods line", 18, "=", 9, 9},
                         Caz{"a supplier order", 8, "S", 9, 0},
                         Caz{"an order between subunits", 44, "S", 9, 9}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Linie(
            [&](TDataSet *d)
            {
                // The line begins with article 2 so that the later change to article 1 is a real
                // change of value, and that change is what sets off the check of the centre.
                d->FieldByName("CodObiect")->SetAsInteger(2);
                d->FieldByName("TipLinie")->SetAsString(c.linie);
                d->FieldByName("CodCentru")->SetAsLargeInt(c.centru);
            });
        // the line's article becomes the service of account 96101
        L()->Edit();
        L()->FieldByName("CodObiect")->SetAsInteger(1);
        if (L()->State() == dsEdit)
            L()->Post();
        EXPECT_EQ(L()->FieldByName("CodCentru")->AsLargeInt(), c.ramas);
    }
}

// ---- an order opened by a task for its invoice

TEST_F(OrderFinish, AnOrderOpenedByATaskForItsInvoiceGeneratesItAndClosesWhateverHappens)
{
    for (bool esec : {false, true})
    {
        SCOPED_TRACE(esec ? "the generation fails" : "the invoice is made");
        // made, not shown: the first activation runs the command
        Fereastra(
            18,
            [](TComandDB *x)
            {
                x->FromTask = true;
                x->GenFactFromTask = true;
            },
            [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); }, false);
        Linie(
            [](TDataSet *d)
            {
                d->FieldByName("ModInchidere")->SetAsInteger(0);
                d->FieldByName("RestAcceptat")->SetAsFloat(2);
            });
        int facturi = 0;
        f->AdaugaFactura = [&](TAddNewDoc &) -> int64_t
        {
            ++facturi;
            if (esec)
                throw Exception("fara factura");
            return 97701;
        };
        TWinControl *apasat = nullptr;
        // Records the button the window asks to press and does not press it, so the window stays
        // open and `f` and `m` can still be read afterwards.
        f->PosteazaClick = [&apasat](TWinControl *b) { apasat = b; };
        if (esec)
            EXPECT_THROW(f->QlvDBEditFormActivate(f.get()), Exception);
        else
            f->QlvDBEditFormActivate(f.get());
        EXPECT_EQ(facturi, 1);
        // Checked in both cases: a failed generation passes its exception on, yet the exit must
        // already have been requested, or the task would be left with an open window.
        EXPECT_EQ(apasat, static_cast<TWinControl *>(f->Nav->BtnIesire())) << "the window closes";
        if (!esec)
            EXPECT_EQ(m->CodIesGen, 97701) << "the task reads the invoice's code";
    }
}

TEST_F(OrderFinish, AnOrderSavedAfterItsDiscountsStoresTheValueAndDiscountOfItsStoredLines)
{
    Exec("UPDATE npart SET discount = -7.5, coldiscount = 2 WHERE codpart = 1");
    Fereastra(18, {}, [](TDataSet *h)
              {
                  // what the save asks of a header: a number, a partner with its location and fiscal code, a date
                  // in the working month
                  h->FieldByName("NrDoc")->SetAsInteger(1);
                  h->FieldByName("Partener")->SetAsInteger(1);
                  h->FieldByName("CodLocatie")->SetAsInteger(3);
                  h->FieldByName("CodFiscal")->SetAsInteger(1);
                  h->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
                  h->FieldByName("Curs")->SetAsFloat(1);
              });
    // The save goes through the navigator, which works on its data source, so one is given to it
    // if the window has not set it yet.
    if (!f->Nav->DataSource())
        f->Nav->SetDataSource(f->MainSource());
    LiniePret("=", 12.345, 3);
    LiniePret("S", 99.99, 1.5);
    f->BDiscPartClick(nullptr);
    // The value discount replaces the partner's percentages: 20 over 37.035 + 149.985 = 187.02 is
    // about 10.69 percent a line. Such an uneven percentage is where a stored total and the sum of
    // the stored lines could drift apart.
    f->DistribuieDiscountValoric(20);
    // Switched on for the save alone and off right after it, so that later tests still meet their
    // messages in the normal way.
    MsgDlgUnattended = true;
    f->Nav->DoOperation(nopPost);
    MsgDlgUnattended = false;
    // An assertion and not an expectation: if the save was refused, the header is still in edit
    // and the stored rows read below would mean nothing.
    ASSERT_EQ(H()->State(), dsBrowse);
    const String cod = IntToStr(H()->FieldByName("CodComanda")->AsLargeInt());
    // A separate connection sees only committed rows, so the comparison proves what was stored and
    // not what the window's own transaction holds.
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT valoare::text FROM comanda WHERE codcomanda = " + cod),
              Scalar(alta, "SELECT round(sum(cantacceptat * pu * (1 + procdisc / 100)), 2)::text FROM comanda1 "
                           "WHERE codcomanda = " + cod));
    const String disc = Scalar(alta, "SELECT round(valdiscount, 2)::text FROM comanda WHERE codcomanda = " + cod);
    // Both guards are needed: with a zero or an empty discount on either side the comparison below
    // could hold without any discount having been saved.
    EXPECT_NE(disc, "0.00");
    EXPECT_NE(disc, "");
    EXPECT_EQ(disc,
              Scalar(alta, "SELECT round(sum(cantacceptat * pu * procdisc / 100), 2)::text FROM comanda1 "
                           "WHERE codcomanda = " + cod));
    alta->Close();
}

// ---- the header's totals after the promotions

// A promotional price of 8.1234 for article 1 up to 2 a document (the line going over it split), and a gift of 2
// of article 1 for every 5 bought; both for everybody, valid over 2024.
TEST_F(OrderFinish, AfterThePromotionsTheHeadersValueAndDiscountEqualTheServersSumOfTheLines)
{
    Exec("DELETE FROM npart1 WHERE codpart = 7001");
    Exec("UPDATE npart SET discount = -7.5, coldiscount = 2 WHERE codpart = 7001");
    Exec("UPDATE promo SET operat = 0"); // the seed's own promotions out of the way
    Exec("INSERT INTO promo (codpromo, denumire, datastart, dataend, operat, anulat, tippromotie, demana, "
         "tipconditie, praguri, tipservire, moneda) VALUES (97501, 'Pret', DATE '2024-01-01', DATE '2024-12-31', 1, "
         "0, 1, 0, 1, 0, 0, 0), (97502, 'Cadou', DATE '2024-01-01', DATE '2024-12-31', 1, 0, 6, 0, 1, 0, 0, 0)");
    // The price promotion allows at most 2 of the article, and the gift asks for 5. The quantities
    // typed below are picked to cross the first limit at once and the second only after an edit.
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, cant_max, pret, tiplimita, zile_exp) VALUES "
         "(97511, 97501, 1, 1, 2, 8.1234, 0, 0), (97512, 97502, 1, 5, 0, 0, 0, 0)");
    Exec("INSERT INTO promo1cadou (codcadou, codpromo, codpromo1, codobiect, cant, umsec) VALUES (97521, 97502, "
         "97512, 1, 2, (SELECT min(codum1) FROM num1))");
    Seteaza("PretCadouZero", "3");
    Fereastra(18);
    Pune("Partener", Variant(int64_t(7001)));
    LiniePret("=", 12.345, 3);
    LiniePret("S", 99.99, 1.5);
    // a value discount of 10% on every line first (the partner's discount leaves promotional articles alone)
    f->DistribuieDiscountValoric(18.702);
    EXPECT_NE(Antet().second, "0.00") << "a discount on every line before the promotions";
    ASSERT_EQ(Antet(), SumaServer()) << "before";

    f->PromotiiAplicate = false;
    f->BPretPromoClick(nullptr);
    std::vector<std::pair<double, double>> linii;
    for (L()->First(); !L()->Eof(); L()->Next())
        linii.push_back({L()->FieldByName("CantAcceptat")->AsFloat(), L()->FieldByName("PU")->AsFloat()});
    // the 2 the promotion allows at its price, the 1 over it split off at the price before the promotion
    EXPECT_EQ(linii, (std::vector<std::pair<double, double>>{{2, 8.1234}, {1.5, 99.99}, {1, 12.345}}));
    EXPECT_EQ(Antet(), SumaServer()) << "the promotional prices";

    // 4.5 of article 1 earn no gift yet
    f->BCadouClick(nullptr);
    EXPECT_EQ(L()->RecordCount(), 3);
    EXPECT_EQ(Antet(), SumaServer()) << "the gifts";

    // before a save: the promotional prices again, then the gifts without asking: 9.5 earn 2, priced a cent
    Seteaza("AtentiePretPromo", "3");
    Seteaza("CadouAutomatCMD", "1");
    L()->First();
    L()->Edit();
    // Raises the first line from 2 to 7, so article 1 totals 7 + 1.5 + 1 = 9.5 over all its lines.
    // That reaches the threshold of 5 once and not twice, so the gift is 2 and not 4.
    L()->FieldByName("CantAcceptat")->SetAsFloat(7);
    L()->Post();
    f->PromotiiInainteDeSalvare();
    std::vector<std::pair<double, double>> cadouri;
    for (L()->First(); !L()->Eof(); L()->Next())
        if (L()->FieldByName("Cadou")->AsInteger() != 0)
            cadouri.push_back({L()->FieldByName("CantAcceptat")->AsFloat(), L()->FieldByName("PU")->AsFloat()});
    // Exactly one gift line is expected, so a second run of the gifts during the same preparation
    // would show up here as an extra pair.
    EXPECT_EQ(cadouri, (std::vector<std::pair<double, double>>{{2, 0.01}}));
    EXPECT_EQ(Antet(), SumaServer()) << "the promotions before a save";
}

// An automatic discount of 12.5% on every article for the partner's category, into the discount column: the
// discounts the command puts on the lines reach the header as the server sums them.
TEST_F(OrderFinish, AfterTheAutomaticDiscountsTheHeadersValueAndDiscountEqualTheServersSumOfTheLines)
{
    Exec("UPDATE promo SET operat = 0");
    // The rows form a chain: the criterion 97531, its dated entry, the discount for subunit 1793,
    // an interval from 0 without an upper limit, and last the partner's link to the criterion. If
    // one of them is missing or names another code, the command finds no discount for the lines.
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase, tipinterval, cumulat) VALUES (97531, "
         "'Criteriu', 3, 0, 0)");
    Exec("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES (97532, 97531, "
         "DATE '2024-01-01', 1793)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) VALUES (97533, "
         "97531, 1793, 97532, 0)");
    Exec("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) VALUES (97534, 97533, 0, "
         "NULL, -12.5)");
    Exec("DELETE FROM npartdisc WHERE codpart = 7001");
    Exec("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES (97535, 7001, 97531, 1)");
    Exec("INSERT INTO ncont (codcont, simbol) VALUES (9709, '709') ON CONFLICT DO NOTHING");
    Seteaza("CDiscountFact", "9709");
    Seteaza("CMajorareFact", "9709");
    Seteaza("TipDiscAutomat", "1");
    Fereastra(18);
    Pune("Partener", Variant(int64_t(7001)));
    LiniePret("=", 12.345, 3);
    LiniePret("=", 0.3333, 7);
    ASSERT_EQ(Antet(), SumaServer()) << "before";
    f->DiscDupaPromo = false;
    f->BDiscountClick(nullptr);
    std::vector<double> disc;
    for (L()->First(); !L()->Eof(); L()->Next())
        disc.push_back(L()->FieldByName("ProcDisc")->AsFloat());
    // The lines are worth 37.035 + 2.3331 = 39.3681 before the discount. At -12.5 on both, the
    // header has to hold a value of 34.4471 and a discount of -4.92, which the comparison below
    // checks against the server.
    EXPECT_EQ(disc, (std::vector<double>{-12.5, -12.5}));
    EXPECT_EQ(Antet(), SumaServer()) << "the automatic discounts";
}
