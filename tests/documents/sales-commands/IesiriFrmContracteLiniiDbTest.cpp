// The sales window over the sandbox: a line the contract chooser writes (the expiry warning by the firm's days, the
// contract line, the contract's fixed amount as a value discount line), the block after a printout reaching the
// saved document, and the grid of the off-invoice discounts promised to the partner on the payment tab.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Menus.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvSearchForm.h"
#include "session/cContCon.h"
#include "framework/controls/QlvListDlg.h"
#include "platform/vcl/Grids.h"
#include "tests/support/SearchWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// Google Test cases that open the document window or its data module, call one handler directly,
// and read the outcome from data sets, server tables and controls. The window f, the header table
// T(), the helper h and the session a come from the fixture base, while the lines live in the
// global IesiriDB. Settings go in before the window opens, and expected messages and dialogs are
// registered before the call that raises them, with PendingExpectations afterwards showing that
// they came. The saving case goes further: it posts the document, releases the module and reads
// the rows back through a second connection.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// The helpers stand in for the contract chooser: Sursa supplies the record it would read from and
// LinieDeschisa the line it would have started, so the hook can be called with no chooser window.
class IesiriContractLiniiDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriContractLiniiDb() : IesiriFrmDbBase(94890) {}
    // Partner 7001 is the one the discount cases seed their npartdisc rows for; a different
    // partner here would leave those criteria unmatched.
    TFrmIesiri *Factura(int32_t Tip = 19, int64_t TipFactura = 0)
    {
        return Fereastra(Tip,
                         [TipFactura](TIesiriDB *m)
                         {
                             m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                             m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsLargeInt(TipFactura);
                         });
    }
    // The chooser's current contract line: its end, its code, the contract's number and its fixed amount.
    static std::unique_ptr<TMemTable> Sursa(TDateTime Stop, int64_t CodContract1, double SumaFixa)
    {
        // The table lives only in memory. The caller owns it and lends the hook a raw pointer for
        // the length of the call.
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("DATASTOP", ftDate, 0);
        t->FieldDefs().Add("CodContract1", ftFloat, 0);
        t->FieldDefs().Add("NRDOC", ftString, 20);
        t->FieldDefs().Add("SumaFixa", ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        // Values are set by position, so the order must stay that of the FieldDefs above: end
        // date, contract line code, number, fixed amount.
        t->Fields(0)->SetAsDateTime(Stop);
        t->Fields(1)->SetAsFloat(double(CodContract1));
        t->Fields(2)->SetAsString("17");
        t->Fields(3)->SetAsFloat(SumaFixa);
        t->Post();
        return t;
    }
    static void Posteaza(TDataSet *d)
    {
        // The hook may leave the line open or already posted; posting only in an edit or insert
        // state lets callers use this in either case.
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();
    }
    // A line as the chooser leaves it for the hook: appended and not yet posted.
    static void LinieDeschisa()
    {
        // The record stays in insert state on return, so the caller has to post it, usually
        // through Posteaza once the hook has run.
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(2);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(50);
    }
};

TEST_F(IesiriContractLiniiDb, ContractLineTakenOverWarnsOfItsEndAndCarriesItsContract)
{
    struct Caz
    {
        const char *zile;
        int stop; // days after the document's date
        bool avertizare;
    };
    // The warning comes when the days left are strictly fewer than the warning days: 5 < 10 warns
    // and 10 < 10 does not. With zero warning days, -1 < 0 still warns, but a contract ending on
    // the document's own day, 0 < 0, stays quiet.
    const Caz cazuri[] = {
        {"10", 5, true},   // ends within the warning days
        {"10", 10, false}, // exactly the warning days: not greater
        {"10", 40, false},
        {"0", -1, true},   // already ended, even without warning days
        {"0", 0, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.zile) + " / " + std::to_string(c.stop));
        Seteaza("ZileExpContrC", c.zile);
        Factura();
        // Raised to 1 first, so that the 0 checked after the call can only come from the hook
        // clearing it.
        T()->FieldByName("ScadenteSetateManual")->SetAsInteger(1);
        LinieDeschisa();
        // A TDateTime counts in days, so adding the offset moves the calendar date: 5 gives 20
        // January 2024 and -1 gives 14 January.
        const TDateTime stop(EncodeDate(2024, 1, 15).Value() + c.stop);
        auto s = Sursa(stop, 4711, 0);
        Mesaj m;
        // A message is expected only in the warning cases. One that was expected but never shown
        // would remain pending and fail the count after the call.
        if (c.avertizare)
            ExpectMessage(m);
        f->AfterLinieContractImportata(s.get());
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.avertizare)
            EXPECT_EQ(Shown(m.text),
                      Shown("Contractul expira la data de " + FormatDateTime("dd.mm.yyyy", stop)));
        EXPECT_EQ(T()->FieldByName("ScadenteSetateManual")->AsInteger(), 0);
        EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Codcontract1)->AsLargeInt(), 4711);
        // The source holds the contract number as the text "17", while the line is checked for the
        // integer 17.
        EXPECT_EQ(IesiriDB->Iesiri1->FieldByName("Contract")->AsLargeInt(), 17);
        // without a fixed amount no discount line is added
        Posteaza(IesiriDB->Iesiri1);
        // The count must be 1 in every round, so the loop relies on Factura starting each document
        // without the previous round's line.
        EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    }
}

// The line is worth 2 x 50 = 100 and the contract's fixed amount is 25, which has to arrive as a
// second line and leave the first one in place.
TEST_F(IesiriContractLiniiDb, ContractFixedAmountBecomesAValueDiscountLine)
{
    // With zero warning days and an end on 31 December 2024 no expiry message is due, so none is
    // registered here.
    Seteaza("ZileExpContrC", "0");
    Factura();
    LinieDeschisa();
    auto s = Sursa(EncodeDate(2024, 12, 31), 4712, 25);
    f->AfterLinieContractImportata(s.get());
    TDataSet *l = IesiriDB->Iesiri1;
    // the contract line is back under the cursor, with its contract, for the chooser to go on from
    EXPECT_EQ(l->Fields(fIESIRI1_Tiplinie)->AsString(), "=");
    EXPECT_EQ(l->Fields(fIESIRI1_Codcontract1)->AsLargeInt(), 4712);
    // The checks above read the line as the hook left it; it is posted before the walk so that the
    // scan and the count deal with a finished record.
    Posteaza(l);
    int g = 0;
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fIESIRI1_Tiplinie)->AsString() == "G")
        {
            ++g;
            EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Valoare)->AsFloat(), 25);
        }
    // One "G" line out of two records leaves exactly one other line, so neither a doubled discount
    // nor a lost contract line can pass.
    EXPECT_EQ(g, 1);
    EXPECT_EQ(l->RecordCount(), 2);
}

TEST_F(IesiriContractLiniiDb, PrintoutBlocksTheSavedDocument)
{
    struct Caz
    {
        const char *constanta;
        int32_t tip;
        bool blocat;
    };
    // The setting decides together with the document type: "1" blocks type 19 and "2" does not,
    // while "4" leaves type 19 open and blocks type 20.
    const Caz cazuri[] = {{"1", 19, true}, {"2", 19, false}, {"4", 19, false}, {"4", 20, true}};
    int64_t cod = 94890001;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.constanta) + " / " + std::to_string(c.tip));
        Seteaza("IesListatBlocat", c.constanta);
        // Each case gets its own code, 94890002 to 94890005, so the rows inserted by earlier
        // rounds neither collide with nor answer for the current one.
        ++cod;
        Factura(c.tip);
        // the document as saved: on the server and in the session's working header
        Exec("INSERT INTO iesiri (codies, tipdoc, datadoc, blocat, listat, an, luna) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(int64_t(c.tip)) + ", DATE '2024-01-15', 0, 0, 2024, 1)");
        // The header must carry the same code as the two inserted rows, since the results are
        // looked up by that code in both tables.
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(cod);
        Exec("INSERT INTO tmp_iesiri (codies, tipdoc, blocat, listat) VALUES (" + IntToStr(cod) + ", " +
             IntToStr(int64_t(c.tip)) + ", 0, 0)");
        // Enabled beforehand, so that a disabled button afterwards is the handler's doing; in the
        // cases that do not block it has to stay enabled.
        f->Nav->BtnEdit()->SetEnabled(true);
        f->TipListatINI = 0;
        f->AfterDoListare();
        const String sel = " FROM iesiri WHERE codies = " + IntToStr(cod);
        // The printed mark is set in every case, whether or not the setting also blocks the
        // document.
        EXPECT_EQ(Val("SELECT listat" + sel), "1");
        EXPECT_EQ(Val("SELECT blocat" + sel), c.blocat ? "1" : "0");
        // The block has to reach the server row, the working header, the check box and the Edit
        // button together; a mismatch would let the window show a state the saved document does
        // not have.
        EXPECT_EQ(Val("SELECT blocat FROM tmp_iesiri WHERE codies = " + IntToStr(cod)), c.blocat ? "1" : "0");
        EXPECT_EQ(f->ChkBlocat->Checked(), c.blocat);
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), !c.blocat);
    }
}

TEST_F(IesiriContractLiniiDb, OffInvoiceGridFollowsTheDocument)
{
    struct Caz
    {
        int32_t tip;
        int64_t tipFactura;
        bool vizibil;
    };
    // Types 19 and 26 show the grid when the invoice kind is 0. Kind 5 hides it even on type 19,
    // and types 20 and 21 hide it even with kind 0.
    for (const Caz &c : {Caz{19, 0, true}, Caz{26, 0, true}, Caz{19, 5, false}, Caz{20, 0, false}, Caz{21, 0, false}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + " / " + std::to_string(c.tipFactura));
        Factura(c.tip, c.tipFactura);
        f->ArataGridDisc();
        // A fatal check, because the next line dereferences the grid.
        ASSERT_NE(f->gridDisc, nullptr);
        EXPECT_EQ(f->gridDisc->Visible(), c.vizibil);
        EXPECT_EQ(f->BGridDisc->Visible(), c.vizibil);
    }
}

TEST_F(IesiriContractLiniiDb, OffInvoiceDiscountsPromisedToThePartnerFillTheGrid)
{
    // a credit-note criterion on every article and a bill-back one on the bread only, for subunit 1793
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, offinvoice, peclase) VALUES (94891, 'Rapel anual', 2, "
         "3), (94892, 'Bill back paine', 3, 0)");
    // The criteria reach the partner here, and the rows below hang on the same keys: criterion,
    // its dated subunit row, the discount, then the interval with the percentage. A key changed in
    // one insert must be changed in all.
    Exec("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc) VALUES (94891, 7001, 94891), (94892, 7001, "
         "94892)");
    Exec("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES (94891, 94891, DATE "
         "'2024-01-01', 1793), (94892, 94892, DATE '2024-01-01', 1793)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) VALUES (94891, "
         "94891, 1793, 94891, 0), (94892, 94892, 1793, 94892, 0)");
    // Both intervals start at 0, so the line's quantity of 2 and value of 100 lie above the lower
    // limit. The percentages are stored negative and are expected back with that sign.
    Exec("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, procent) VALUES (94891, 94891, 0, -2), "
         "(94892, 94892, 0, -1.5)");
    // Only the bill-back discount gets an article row, which is why only that one is later checked
    // for an article name.
    Exec("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (94892, 94892, 1)");
    Factura();
    T()->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
    Linie(IesiriDB, "=", 2, 50);
    f->BGridDiscClick(f->BGridDisc);
    TDataSet *d = IesiriDB->IesDisc;
    ASSERT_EQ(d->RecordCount(), 2);
    // Keyed by criterion, so the checks do not depend on row order. A missing criterion would read
    // as a default 0 and fail against -2 or -1.5.
    std::map<int64_t, std::tuple<double, String>> r;
    for (d->First(); !d->Eof(); d->Next())
        r[d->FieldByName("CODCATEGDISC")->AsLargeInt()] = {d->FieldByName("procent")->AsFloat(),
                                                            d->FieldByName("DenObiect")->AsString()};
    EXPECT_DOUBLE_EQ(std::get<0>(r[94891]), -2);
    EXPECT_DOUBLE_EQ(std::get<0>(r[94892]), -1.5);
    EXPECT_FALSE(std::get<1>(r[94892]).isEmpty());
    // credit note and bill-back totals on the header
    EXPECT_DOUBLE_EQ(T()->Fields(111)->AsFloat(), -2);
    // The totals are read by position, 111 for the credit note and 110 for the bill-back, so a
    // header field inserted ahead of them would shift both checks. With one criterion of each
    // kind, each total equals its single percentage.
    EXPECT_DOUBLE_EQ(T()->Fields(110)->AsFloat(), -1.5);
    // the grid shows the criterion's name through its lookup
    f->ArataGridDisc();
    ASSERT_TRUE(f->gridDisc->Visible());
    EXPECT_EQ(f->gridDisc->DataSource()->DataSet(), d);
    auto *col = dynamic_cast<TQlvDBColumn *>(f->gridDisc->Columns()->Items(0));
    ASSERT_NE(col, nullptr);
    d->First();
    // Either row may come first, so the expected name is picked from the current row's own code.
    EXPECT_EQ(col->GetLookupText(d->FieldByName("CODCATEGDISC")->AsLargeInt()),
              d->FieldByName("CODCATEGDISC")->AsLargeInt() == 94891 ? "Rapel anual" : "Bill back paine");
}

TEST_F(IesiriContractLiniiDb, OffInvoiceFillOnlyInEditMode)
{
    // The criterion is seeded as in the filling case, so the empty result below is not for want of
    // a discount promised to the partner.
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, offinvoice, peclase) VALUES (94893, 'Rapel', 2, 3)");
    Exec("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc) VALUES (94893, 7001, 94893)");
    Exec("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES (94893, 94893, DATE "
         "'2024-01-01', 1793)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) VALUES (94893, "
         "94893, 1793, 94893, 0)");
    Exec("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, procent) VALUES (94893, 94893, 0, -4)");
    Factura();
    T()->NetCancel();
    // Without this precondition the case would prove nothing, as the click would find the header
    // still being edited.
    ASSERT_EQ(T()->State(), dsBrowse);
    f->BGridDiscClick(f->BGridDisc);
    // neither rows nor the header's totals are written
    EXPECT_EQ(IesiriDB->IesDisc->RecordCount(), 0);
    // The click must not put the header back into edit mode either.
    EXPECT_EQ(T()->State(), dsBrowse);
}

// Prices of every line from the offers (title button of the price column of the delivery-note lines grid): the
// offer's price per base unit by the line's parity; discount and value lines keep theirs.
TEST_F(IesiriContractLiniiDb, OfferPricesByTheLinesParity)
{
    // Currency 0 may already exist, so it is added only when absent; the offer below refers to it.
    Exec("INSERT INTO nmonede (codmoneda, simbol) SELECT 0, 'LEI' WHERE NOT EXISTS (SELECT 1 FROM nmonede WHERE "
         "codmoneda = 0)");
    // The offer runs through all of 2024, and its number G1 is what the dialog's text is searched
    // for at the end.
    Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, moneda, datastart, dataend, operat, anulat, partener, "
         "codlocatie, codclasep, nrdoc) VALUES (94895, 50, 1, 0, '2024-01-01', '2024-12-31', 1, 0, 0, 0, 0, 'G1')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, cantmin, procdiscount, procadaos) VALUES "
         "(94895, 94895, 1, 7, 0, 0, 0)");
    Factura();
    TDataSet *l = IesiriDB->Iesiri1;
    // Appends and posts one line and returns its key, which later finds the line again wherever
    // the cursor has moved.
    auto rand = [l](const char *Tip, double Paritate, double PU)
    {
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(2);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(Paritate);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    };
    // Both lines start at 99, a price the offer cannot give for parity 10 or 1, so an untouched
    // line would show.
    const int64_t cutie = rand("=", 10, 99), bucata = rand("=", 1, 99);
    // discount and value lines written as they stand, without the lines' reactions
    f->SkipDtCh = true;
    const int64_t g = rand("G", 1, 5), t = rand("T", 1, 6);
    // The flag belongs to the window and outlasts the two lines, so it is lowered before the price
    // button is tried.
    f->SkipDtCh = false;
    // each line reaching an offer is offered its list beside the delivery-note number; the offer is taken
    std::vector<String> oferite;
    // Two dialogs are expected for four lines: one for each "=" line and none for the "G" and "T"
    // lines.
    for (int i = 0; i < 2; ++i)
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto *d = dynamic_cast<TQlvListDialogFrm *>(&form);
                ASSERT_NE(d, nullptr);
                h.ProcessMessages();
                oferite.push_back(d->Grid->Cells(1, 0));
                // Accepting the dialog with the first entry selected takes the offer; its text was
                // recorded just before, while the grid was still there to read.
                d->Selection = 0;
                d->SetModalResult(mrOk);
            });
    TQlvDBColumn *pret = f->Coloana(f->LPUAviz, "PU");
    // Both the column and its handler are checked before the call, because the next line
    // dereferences one and invokes the other.
    ASSERT_TRUE(pret && pret->OnTitleButtonClick) << "the price column's title button is bound";
    pret->OnTitleButtonClick(pret);
    EXPECT_EQ(h.PendingExpectations(), 0);
    auto pu = [l](int64_t Cod)
    {
        // Not a fatal check, since those cannot be used in a lambda that returns a value. If the
        // key is not found, the failure is reported and the price returned is that of whatever
        // line is current.
        EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(Cod)), {}));
        return l->Fields(fIESIRI1_Pu)->AsFloat();
    };
    // The offer's 7 is per base unit, so parity 10 gives 7 x 10 = 70 and parity 1 gives 7.
    EXPECT_DOUBLE_EQ(pu(cutie), 70);
    EXPECT_DOUBLE_EQ(pu(bucata), 7);
    EXPECT_DOUBLE_EQ(pu(g), 5);
    EXPECT_DOUBLE_EQ(pu(t), 6);
    ASSERT_EQ(oferite.size(), 2u);
    // Pos counts from 1 and returns 0 when the text is absent, hence the comparison with zero.
    EXPECT_GT(Pos("Of.STANDARD G1", oferite[0]), 0) << oferite[0].toStdString();
}

// "Informatii articole": the articles' information search opens filtered to the current line's article, and its
// information panel offers the user's dedicated warehouses.
TEST_F(IesiriContractLiniiDb, ArticleInformationOfTheCurrentLineWithTheDedicatedWarehouses)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (94896, 'Depozit dedicat') ON CONFLICT DO NOTHING");
    Exec("CALL create_qlv_temp('tmp_gestdedicate')");
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (94896)");
    // Called once the temporary table holds its row and before the window opens, so the order of
    // these steps should be kept.
    KConst->ResetGestiuniDedicate();
    Factura();
    Linie(IesiriDB, "=", 2, 50);
    std::vector<int64_t> articole;
    std::vector<String> gestiuni;
    // The callback is only registered here and runs during the click below, so the two vectors it
    // fills by reference are empty until then.
    testsupport::LaCautare(h,
                           [&](TQlvDBSearchBaseForm &sf, TDataSet *d)
                           {
                               for (d->First(); !d->Eof(); d->Next())
                                   articole.push_back(d->FieldByName("CodObiect")->AsLargeInt());
                               if (auto *s = dynamic_cast<TQlvSForm *>(&sf))
                               {
                                   // The information panel is opened before its warehouse list is
                                   // read. If the window were of another type, the list would stay
                                   // empty and the size check below would fail.
                                   s->ShowInfo(true);
                                   for (int i = 0; i < s->CmbDoarGestiunea->Items()->Count(); ++i)
                                       gestiuni.push_back(s->CmbDoarGestiunea->Items()->Strings(i));
                               }
                           });
    f->Informatiiarticole1Click(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // Exactly one article shows that the search was filtered by the line, not merely that it
    // contains the article.
    EXPECT_EQ(articole, std::vector<int64_t>{1});
    ASSERT_EQ(gestiuni.size(), 1u);
    EXPECT_EQ(gestiuni[0], "Depozit dedicat");
}

// The off-invoice discounts are saved with the invoice and read back equal in a new session.
TEST_F(IesiriContractLiniiDb, OffInvoiceDiscountsAreSavedWithTheInvoice)
{
    ContabilitateFactura();
    Modul(19);
    FacturaContabila(IesiriDB);
    TDataSet *d = IesiriDB->IesDisc;
    // One table serves both the writing and the reading back, so a field added to it should be
    // handled in both loops.
    const struct
    {
        int64_t discount, fel;
        double procent;
        int64_t obiect, criteriu;
        const char *den;
    } randuri[] = {{94897, 2, -2.5, 0, 94897, ""}, {94898, 3, -1.25, 1, 94898, "Paine"}};
    for (const auto &r : randuri)
    {
        d->Append();
        d->FieldByName("CODDISCOUNT")->SetAsLargeInt(r.discount);
        d->FieldByName("OFFINVOICE")->SetAsLargeInt(r.fel);
        d->FieldByName("PROCENT")->SetAsFloat(r.procent);
        d->FieldByName("CODOBIECT")->SetAsLargeInt(r.obiect);
        d->FieldByName("CODCATEGDISC")->SetAsLargeInt(r.criteriu);
        d->FieldByName("DENOBIECT")->SetAsString(r.den);
        d->Post();
    }
    T()->NetPost();
    // The code is read after the save and must be positive, because each later query and the
    // reopening depend on it.
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    // Sorting inside string_agg fixes the order of the joined text, and the float8 cast makes the
    // percentage print plainly, as in 94897:2:-2.5:0.
    EXPECT_EQ(Val("SELECT string_agg(coddiscount || ':' || offinvoice || ':' || procent::float8 || ':' || codobiect, ',' "
                  "ORDER BY coddiscount) FROM iesdisc WHERE codies = " +
                  IntToStr(cod)),
              "94897:2:-2.5:0,94898:3:-1.25:1");
    T()->Close();
    // Releasing the module drops the first session's data sets, so the rows read later have to
    // come from the server.
    TQlvDBModule::ReleaseModule(IesiriDB);
    // the rows carry percentages only, no values: the save's totals of them are 0 and the invoice posts as one
    // without them
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=19 4111/707=100 607/371=60");
    JurnalEchilibrat(19, cod);

    TQlvSQLConnection *b = Sesiune();
    // Puts the main connection back when the test ends, including when a failed ASSERT returns
    // early; otherwise later tests would go on using the second session.
    struct Revine
    {
        TQlvSQLConnection *A;
        ~Revine() { Qlv32_MainSQLConnection = A; }
    } revine{a};
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(cod, 19));
    // The data set has to be fetched again, as the earlier pointer belonged to the released
    // module.
    d = IesiriDB->IesDisc;
    ASSERT_EQ(d->RecordCount(), 2);
    for (const auto &r : randuri)
    {
        // Fatal, because the checks after a failed search would read some other row.
        ASSERT_TRUE(d->Locate("CODDISCOUNT", Variant(static_cast<long long>(r.discount)), {}));
        EXPECT_EQ(d->FieldByName("OFFINVOICE")->AsLargeInt(), r.fel);
        EXPECT_DOUBLE_EQ(d->FieldByName("PROCENT")->AsFloat(), r.procent);
        EXPECT_EQ(d->FieldByName("CODOBIECT")->AsLargeInt(), r.obiect);
        EXPECT_EQ(d->FieldByName("CODCATEGDISC")->AsLargeInt(), r.criteriu);
        EXPECT_EQ(d->FieldByName("DENOBIECT")->AsString(), String(r.den));
    }
}

// The add menu's plain "Fortare TVA" item, in its place in the menu, asks the document's VAT percent.
TEST_F(IesiriContractLiniiDb, PlainVatForcingItemAsksThePercent)
{
    Factura();
    std::vector<TMenuItem *> gasite;
    // Held in a std::function so that it can call itself. It compares whole captions at every
    // depth, so items that merely contain the text are not collected, and one found twice would
    // fail the count.
    std::function<void(TMenuItem *)> cauta = [&](TMenuItem *m)
    {
        for (int i = 0; i < m->Count(); ++i)
        {
            if (m->Items(i)->Caption() == "Fortare TVA")
                gasite.push_back(m->Items(i));
            cauta(m->Items(i));
        }
    };
    cauta(f->PopUpAdd->Items());
    ASSERT_EQ(gasite.size(), 1u);
    bool intrebat = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            intrebat = true;
            // The dialog is cancelled, so the case proves only that the item asks and leaves the
            // percentage unentered.
            form.SetModalResult(mrCancel);
        });
    gasite[0]->Click();
    EXPECT_TRUE(intrebat);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
