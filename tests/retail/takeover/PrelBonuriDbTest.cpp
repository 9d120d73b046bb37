// The receipts takeover over the sandbox, opened from a cash-register summary's menu: the day's receipts of the
// subunit listed with the ones already taken hidden, mixed register models refused when cards were used, and the
// chosen receipts' lines grouped into the summary; the saved summary marks its receipts, read back on a new
// connection, and its lines add up to the receipts' lines.
#include "retail/takeover/CPrelBonuri.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

namespace
{
using doctests::Shown;

class PrelBonuriDb : public iesiritests::IesiriFrmDbBase
{
protected:
    PrelBonuriDb() : IesiriFrmDbBase(97950) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        for (const char *sql : {
                 "INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (9701, 'Casa A', 1793, "
                 "4), (9702, 'Casa B', 1793, 10), (9703, 'Casa alta', 1, 4) ON CONFLICT DO NOTHING",
                 "INSERT INTO ioart (codioart, den_ioart) VALUES (97801, 'Marfa'), (97802, 'Incasare factura') ON "
                 "CONFLICT DO NOTHING",
                 "INSERT INTO comanda (codcomanda, tipdoc) VALUES (97900, 18)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (97901, 97900)",
                 // the day's receipts: two to take, one taken already, one on another day, one invoiced, one of
                 // another subunit's register
                 "INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, listat, preluat, facturare) VALUES "
                 "(97101, 1, '2024-01-15', 9701, 1, 0, 0), (97102, 2, '2024-01-15', 9702, 1, 0, 0), "
                 "(97103, 3, '2024-01-15', 9701, 1, 1, 0), (97104, 4, '2024-01-16', 9701, 1, 0, 0), "
                 "(97105, 5, '2024-01-15', 9701, 1, 0, 1), (97106, 6, '2024-01-15', 9703, 1, 0, 0)",
                 // bread (9 %): 2 at 9 and 1 at 10 of a list price of 10 group; a zero group; a return; a rate
                 // of 19 % the month knows; one of 24 % it does not; a line without net value; a collection
                 "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, tiplinie, pretart, pret, cant, tva, "
                 "codgest, codioart, codcomanda1) VALUES "
                 "(971011, 97101, 1, '=', 10, 9, 2, 1.49, 1, 97801, 97901), "
                 "(971012, 97101, 1, '=', 10, 10, 1, 0.83, 1, 97801, 97901), "
                 "(971013, 97101, 1, '=', 7, 7, 1, 0.58, 1, 97801, 0), "
                 "(971014, 97101, 1, '=', 7, 7, -1, -0.58, 1, 97801, 0), "
                 "(971015, 97101, 1, '=', -10, -10, 1, -0.83, 1, 97801, 0), "
                 "(971016, 97101, 1, '=', 11.9, 11.9, 1, 1.90, 1, 97801, 0), "
                 "(971017, 97101, 1, '=', 12.4, 12.4, 1, 2.40, 1, 97801, 0), "
                 "(971018, 97101, 1, '=', 5, 5, 1, 5, 1, 97801, 0), "
                 "(971019, 97101, 1, '=', 20, 20, 1, 1.65, 1, 97802, 97999), "
                 "(971021, 97102, 3, 'S', 5, 5, 4, 3.19, 2, 97801, 0), "
                 "(971022, 97102, 3, 'S', 5, 5, 2, 1.60, 2, 97801, 0), "
                 "(971031, 97103, 1, '=', 10, 10, 1, 0.83, 1, 97801, 0)",
                 "INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (971101, 97101, 0, 60.3), "
                 "(971201, 97102, 0, 20), (971202, 97102, 2, 10)",
             })
            Exec(sql);
        Seteaza("ContIncasareFactura", "97802");
    }
    // The window of the summary's menu item, answered by Raspuns.
    void Deschide(const std::function<void(TEPrelBonuri &)> &Raspuns)
    {
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto *d = dynamic_cast<TEPrelBonuri *>(&form);
                ASSERT_NE(d, nullptr) << form.ClassName().toStdString();
                Raspuns(*d);
                if (d->ModalResult() == mrNone)
                    d->SetModalResult(mrCancel);
            });
        TMenuItem *i = f->Meniu("Importvanzariprinemularetastatura1");
        ASSERT_NE(i, nullptr);
        i->OnClick(i);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    static void Lista(TEPrelBonuri &d, int Casa = 0, TDateTime Data = EncodeDate(2024, 1, 15))
    {
        TMemTable *m = d.Master;
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("DataDoc")->SetAsDateTime(Data);
        if (Casa)
        {
            // the register chosen lists at once
            m->FieldByName("ToateCasele")->SetAsInteger(0);
            if (m->State() == dsBrowse)
                m->Edit();
            m->FieldByName("CodCasaMarcat")->SetAsInteger(Casa);
            return;
        }
        d.BStartClick();
    }
    // The receipt numbers the list shows.
    static std::vector<int64_t> Numere(TEPrelBonuri &d)
    {
        std::vector<int64_t> r;
        for (d.Bonuri->First(); !d.Bonuri->Eof(); d.Bonuri->Next())
            r.push_back(d.Bonuri->FieldByName("NrBon")->AsLargeInt());
        return r;
    }
    // The next message box: its text kept, answered with Result.
    void Raspunde(TModalResult Result)
    {
        h.ExpectModal(
            [this, Result](TCustomForm &form)
            {
                mesaje.push_back(dynamic_cast<TMessageForm &>(form).MsgLAbel->Caption());
                form.SetModalResult(Result);
            });
    }
    // The summary's lines: object, type and list price → quantity and VAT rate, plus the collection mark and link.
    struct TLinie
    {
        double Cant, Proc, ValDisc;
        String Utilaj, NrDocLink;
    };
    std::multimap<String, TLinie> Linii() const
    {
        std::multimap<String, TLinie> r;
        TDataSet *l = IesiriDB->Iesiri1;
        for (l->First(); !l->Eof(); l->Next())
            r.emplace(l->FieldByName("CodObiect")->AsString() + l->FieldByName("TipLinie")->AsString() + "@" +
                          IntToStr(int64_t(std::llround(l->FieldByName("PU")->AsFloat() * 100))),
                      TLinie{l->FieldByName("Cant")->AsFloat(), l->FieldByName("ProcTVA")->AsFloat(),
                             l->FieldByName("ValDiscPret")->AsFloat(), l->FieldByName("Utilaj")->AsString(),
                             l->FieldByName("NrDocLink")->AsString()});
        return r;
    }
    std::vector<String> mesaje;
};

TEST_F(PrelBonuriDb, TheDaysReceiptsOfTheSubunitAreListedTheTakenOnesHiddenAndARemovedOneComesBack)
{
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            EXPECT_FALSE(d.BCasa->Visible());
            Lista(d);
            // another day, an invoiced receipt and another subunit's register are never listed; the taken one
            // is listed and hidden by the filter row
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{1, 2}));
            d.Grid->ClearFilterCells(0);
            d.Grid->DoFiltrate();
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{1, 2, 3}));
            EXPECT_EQ(d.Bonuri->FieldByName("sPreluat")->AsString(), "Da");
            // the minus button leaves a receipt out of this takeover only
            d.Bonuri->First();
            d.BDelLivrTotClick();
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{2, 3}));
            Lista(d);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{1, 2}));
            // one register: the choice shows and the list follows it at once
            auto pune = [&](const char *Camp, int V)
            {
                if (d.Master->State() == dsBrowse)
                    d.Master->Edit();
                d.Master->FieldByName(Camp)->SetAsInteger(V);
            };
            pune("ToateCasele", 0);
            EXPECT_TRUE(d.BCasa->Visible());
            EXPECT_FALSE(d.Bonuri->Active()) << "the list is emptied";
            pune("CodCasaMarcat", 9702);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{2}));
            pune("ToateCasele", 1);
            EXPECT_EQ(d.Master->FieldByName("CodCasaMarcat")->AsInteger(), 0);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{1, 2}));
        });
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 0);
}

TEST_F(PrelBonuriDb, AForcedRegisterLocksTheChoiceAndAnEmptyListingIsTakenWithoutLines)
{
    Seteaza("DoarCasaMarcat", "9702");
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            EXPECT_FALSE(d.CToateCasele->Enabled());
            EXPECT_FALSE(d.BCasa->Enabled());
            EXPECT_EQ(d.DenCM, "Casa B");
            Lista(d);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{2}));
            // a day without receipts: confirmed, nothing is taken and the window closes
            d.Master->Edit();
            d.Master->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 20));
            d.BStartClick();
            EXPECT_TRUE(d.Bonuri->Active());
            EXPECT_TRUE(d.Bonuri->IsEmpty());
            h.Click(d.BPreluare);
            EXPECT_EQ(d.ModalResult(), mrOk);
        });
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 0);
    EXPECT_EQ(IesiriDB->IesTable->FieldByName("NumarBonuri")->AsInteger(), 0);
}

TEST_F(PrelBonuriDb, MixedRegisterModelsWithACardPaymentAreRefusedAndNothingIsRecordedForMarking)
{
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            Lista(d);
            Raspunde(mrOk);
            d.SetModalResult(mrOk);
            EXPECT_FALSE(d.CloseQuery());
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], Shown("Atentie ! ## Nu este permisa selectarea bonurilor de la case de tipuri diferite # "
                                       "atunci cand exista incasari pe moduri diferite de CASH."));
            d.SetModalResult(mrCancel);
        });
    EXPECT_TRUE(!IesiriDB->BonuriImportate || IesiriDB->BonuriImportate->Count() == 0);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 0);
}

TEST_F(PrelBonuriDb, ConfirmedReceiptsBecomeOneSummaryLinePerGroupOfLikeLines)
{
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            Lista(d, 9701);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{1}));
            h.Click(d.BPreluare);
        });
    EXPECT_EQ(IesiriDB->IesTable->FieldByName("TipCasaMarcat")->AsInteger(), 4);
    EXPECT_EQ(IesiriDB->IesTable->FieldByName("DataDoc")->AsDateTime(), EncodeDate(2024, 1, 15));
    const auto l = Linii();
    ASSERT_EQ(l.size(), 6u);
    auto una = [&](const char *Cheie) -> const TLinie &
    {
        EXPECT_EQ(l.count(Cheie), 1u) << Cheie;
        return l.find(Cheie)->second;
    };
    // 2 at 9 and 1 at 10 of the list price 10: 3 at 10 with the discount, linked to their order line; the return
    // at -10 enters as -1 at 10
    ASSERT_EQ(l.count("1=@1000"), 2u);
    auto r = l.equal_range("1=@1000");
    const TLinie &vanzare = r.first->second.Cant > 0 ? r.first->second : std::next(r.first)->second;
    const TLinie &retur = r.first->second.Cant > 0 ? std::next(r.first)->second : r.first->second;
    EXPECT_EQ(vanzare.Cant, 3);
    EXPECT_EQ(vanzare.ValDisc, -2);
    EXPECT_EQ(vanzare.Proc, 9);
    EXPECT_EQ(vanzare.NrDocLink, "Cc");
    EXPECT_EQ(retur.Cant, -1);
    EXPECT_EQ(retur.NrDocLink, "");
    // the group of 1 and -1 at 7 adds no line
    EXPECT_EQ(l.count("1=@700"), 0u);
    // the rate the VAT implies when the month knows it, else the article's; no net value: the article's
    EXPECT_EQ(una("1=@1190").Proc, 19);
    EXPECT_EQ(una("1=@1240").Proc, 9);
    EXPECT_EQ(una("1=@500").Proc, 9);
    // the invoice-collection type is marked; an order line gone since gives no link
    EXPECT_EQ(una("1=@2000").Utilaj, "*");
    EXPECT_EQ(una("1=@2000").NrDocLink, "");
    EXPECT_EQ(IesiriDB->IesLink->RecordCount(), 1);
    ASSERT_TRUE(IesiriDB->BonuriImportate);
    EXPECT_EQ(IesiriDB->BonuriImportate->Count(), 1);
}

TEST_F(PrelBonuriDb, TheSavedSummaryMarksItsReceiptsReadBackOnANewConnectionAndItsLinesAddUpToThem)
{
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            Lista(d, 9702);
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{2}));
            h.Click(d.BPreluare);
        });
    // the service's two lines of a list price of 5 are one line, in its management unit
    TDataSet *l = IesiriDB->Iesiri1;
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->FieldByName("Cant")->AsFloat(), 6);
    EXPECT_EQ(l->FieldByName("GestAct")->AsInteger(), 2);
    EXPECT_EQ(IesiriDB->IesTable->FieldByName("TipCasaMarcat")->AsInteger(), 10);
    // the user picks the cash desk of the payment modes the register's model gave the summary: its only row, cash,
    // takes the whole value (the card payment has no row on this model)
    TDataSet *p = IesiriDB->ModPlata;
    ASSERT_EQ(p->RecordCount(), 1);
    p->First();
    p->Edit();
    p->FieldByName("CODBANKCONT")->SetAsInteger(1);
    EXPECT_DOUBLE_EQ(p->FieldByName("SUMA")->AsFloat(), 30);
    p->Post();
    // saved unposted: the postings of the cash desk are not what this takeover is about
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    TQlvSQLConnection *b = Sesiune();
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codemulare || ':' || COALESCE(preluat, 0) || ':' || COALESCE(codmonetar, "
                        "0), ',' ORDER BY codemulare) FROM emulare WHERE codemulare IN (97101, 97102, 97103)"),
              "97101:0:0,97102:1:" + IntToStr(cod) + ",97103:1:0");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM iesiri1 WHERE codies = " + IntToStr(cod)), "1");
    EXPECT_EQ(Scalar(b, "SELECT round(sum(cant * pu + COALESCE(valdiscpret, 0)), 2) FROM iesiri1 WHERE codies = " +
                            IntToStr(cod)),
              Scalar(b, "SELECT round(sum(pret * cant), 2) FROM emulare1 WHERE codemulare = 97102"));
    EXPECT_EQ(Scalar(b, "SELECT round(sum(pret * cant), 2)::text FROM emulare1 WHERE codemulare = 97102").toStdString(),
              "30.00");
}

// A receipt whose line carries a discount: the header's discount lowers the summary's value and its cash row, and the
// split per VAT rate the save writes into the header agrees, so the summary saves with the receipts' value.
TEST_F(PrelBonuriDb, ADiscountedReceiptIsSavedWithTheReceiptsValueItsCashRowAndItsDiscount)
{
    for (const char *sql : {
             // the lines' discount on the receipt's header, negative
             "INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, listat, preluat, facturare, valoare, "
             "valoarediscount, tvadiscount) VALUES (97107, 7, '2024-01-18', 9702, 1, 0, 0, 14, -1, -0.16)",
             "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, tiplinie, pretart, pret, cant, tva, codgest, "
             "codioart, codcomanda1) VALUES (971071, 97107, 3, 'S', 5, 4.5, 2, 1.44, 2, 97801, 0), "
             "(971072, 97107, 3, 'S', 5, 5, 1, 0.80, 2, 97801, 0)",
             "INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (971071, 97107, 0, 14)",
         })
        Exec(sql);
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            Lista(d, 9702, EncodeDate(2024, 1, 18));
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{7}));
            h.Click(d.BPreluare);
        });
    TDataSet *p = IesiriDB->ModPlata;
    ASSERT_EQ(p->RecordCount(), 1);
    p->First();
    p->Edit();
    p->FieldByName("CODBANKCONT")->SetAsInteger(1);
    EXPECT_DOUBLE_EQ(p->FieldByName("SUMA")->AsFloat(), 14);
    p->Post();
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    // the posting engine still warns twice that no line takes the discount: it finds the split per rate empty
    Raspunde(mrOk);
    Raspunde(mrOk);
    T()->NetPost();
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_TRUE(mesaje[0].startsWith("Nici o linie de pe monetar")) << mesaje[0].toStdString();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    TQlvSQLConnection *b = Sesiune();
    const String c = IntToStr(cod);
    const String receipts = Scalar(b, "SELECT round(sum(pret * cant), 2)::text FROM emulare1 WHERE codemulare = 97107");
    EXPECT_EQ(receipts.toStdString(), "14.00");
    EXPECT_EQ(Scalar(b, "SELECT round(valdoc, 2)::text FROM iesiri WHERE codies = " + c), receipts);
    EXPECT_EQ(Scalar(b, "SELECT round(sum(cant * pu + COALESCE(valdiscpret, 0)), 2)::text FROM iesiri1 WHERE codies = " +
                            c),
              receipts);
    // the discount: the receipts' own, on the header
    const String disc = Scalar(b, "SELECT round(sum((pret - pretart) * cant), 2)::text FROM emulare1 WHERE codemulare = 97107");
    EXPECT_EQ(disc.toStdString(), "-1.00");
    EXPECT_EQ(Scalar(b, "SELECT round(valmonetar, 2)::text FROM iesiri WHERE codies = " + c), disc);
}

TEST_F(PrelBonuriDb, ASecondTakeoverAsksToClearNoAddsTheLinesAgainYesReplacesThem)
{
    Fereastra(16);
    auto preia = [&](TModalResult Curatare)
    {
        Deschide(
            [&](TEPrelBonuri &d)
            {
                Lista(d, 9702);
                if (Curatare != mrNone)
                    Raspunde(Curatare);
                h.Click(d.BPreluare);
            });
    };
    preia(mrNone);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    preia(mrNo);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Exista deja pe acest monetar informatii provenite de pe bonuri.\r\rLe sterg inainte "
                               "de a face o noua preluare ?"));
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 2);
    preia(mrYes);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
}

TEST_F(PrelBonuriDb, RestaurantReceiptsAreListedByTheClosingTimeOfTheirOrderAndTheSummaryTakesTheIntervalsDay)
{
    for (const char *sql : {
             "INSERT INTO restcmd (codrestcmd, inchidere) VALUES (97961, '2024-01-15 12:30'), (97962, "
             "'2024-01-15 22:10')",
             "INSERT INTO restnp (codrestnp, codrestcmd) VALUES (97971, 97961), (97972, 97962)",
             // a receipt of each order, and one of no order
             "INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, listat, preluat, facturare, codrestnp) "
             "VALUES (97301, 31, '2024-01-15', 9701, 1, 0, 0, 97971), (97302, 32, '2024-01-15', 9701, 1, 0, 0, 97972), "
             "(97303, 33, '2024-01-15', 9701, 1, 0, 0, NULL)",
             "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, tiplinie, pretart, pret, cant, tva, codgest, "
             "codioart) VALUES (973011, 97301, 3, 'S', 5, 5, 1, 0.80, 2, 97801)",
         })
        Exec(sql);
    Seteaza("BonDinRestaurant", "1");
    Fereastra(16);
    Deschide(
        [&](TEPrelBonuri &d)
        {
            EXPECT_TRUE(d.DinComenzirestaurant);
            EXPECT_TRUE(d.PCmdRest->Visible());
            EXPECT_EQ(d.GetCaption(), "Bonuri emulare tastatura provenite din comenzi in restaurant");
            d.XDStart->SetDateTime(EncodeDate(2024, 1, 15));
            d.XTStart->SetDateTime(EncodeTime(12, 0, 0, 0));
            d.XDEnd->SetDateTime(EncodeDate(2024, 1, 15));
            d.XTEnd->SetDateTime(EncodeTime(18, 0, 0, 0));
            // no day is needed for an interval
            d.BStartClick();
            EXPECT_EQ(Numere(d), (std::vector<int64_t>{31}));
            h.Click(d.BPreluare);
        });
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    EXPECT_EQ(IesiriDB->IesTable->FieldByName("DataDoc")->AsDateTime(), EncodeDate(2024, 1, 15));
}

// The totals: four receipts of 17.01 on register 9704 (model 4: cash, cheque, card, vouchers): a sale paid partly by card and with a discount,
// a receipt that only collects an invoice, and two receipts invoiced apart on one invoice.
class PrelBonuriTotaluriDb : public PrelBonuriDb
{
protected:
    void SetUp() override
    {
        PrelBonuriDb::SetUp();
        for (const char *sql : {
                 "INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (9704, 'Casa T', 1793, "
                 "4) ON CONFLICT DO NOTHING",
                 "INSERT INTO carduri (codcard, denumire, simbol) VALUES (97601, 'Card Visa', 'V')",
                 // the invoice collected at the register, and its client obligation
                 "INSERT INTO iesiri (codies, nrdoc, datadoc, partener, codfiscal, valdoc, rivuvi, tipfactura) VALUES "
                 "(97501, 'F-12', '2024-01-10', 7001, 7005, 50, 0, 0), (97502, 'F-13', '2024-01-17', 7001, 7005, 23.8, "
                 "1, 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (97511, 19, 97501)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, valoare, codpart, icont) VALUES (97521, 97511, 50, "
                 "7001, 1)",
                 "INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, listat, preluat, facturare, "
                 "valoarediscount, tvadiscount, codies) VALUES "
                 "(97201, 21, '2024-01-17', 9704, 1, 0, 0, 1, 0.16, 0), (97202, 22, '2024-01-17', 9704, 1, 0, 0, 0, 0, "
                 "0), (97203, 23, '2024-01-17', 9704, 1, 0, 0, 0, 0, 97502), (97204, 24, '2024-01-17', 9704, 1, 0, 0, "
                 "0, 0, 97502)",
                 "INSERT INTO emulstingeri (codemulstingere, codemulare, codobligpif, valoare) VALUES (97231, 97202, "
                 "97521, 30)",
                 "INSERT INTO emulare1 (codemulare1, codemulare, codobiect, tiplinie, pretart, pret, cant, tva, "
                 "codgest, codioart, codemulstingere) VALUES "
                 "(972011, 97201, 3, 'S', 11.9, 10.9, 1, 1.74, 2, 97801, 0), "
                 "(972021, 97202, 3, 'S', 30, 30, 1, 0, 2, 97802, 97231), "
                 "(972031, 97203, 3, 'S', 11.9, 11.9, 1, 1.90, 2, 97801, 0), "
                 "(972041, 97204, 3, 'S', 11.9, 11.9, 1, 1.90, 2, 97801, 0)",
                 "INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare, codcard) VALUES "
                 "(972101, 97201, 0, 3.9, 0), (972102, 97201, 2, 6, 97601), (972103, 97201, 5, 1, 0), "
                 "(972201, 97202, 0, 30, 0), "
                 "(972301, 97203, 0, 11.9, 0), (972401, 97204, 0, 11.9, 0)",
             })
            Exec(sql);
    }
    void Preia(TModalResult Curatare = mrNone)
    {
        Deschide(
            [&](TEPrelBonuri &d)
            {
                TMemTable *m = d.Master;
                if (m->State() == dsBrowse)
                    m->Edit();
                m->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 17));
                d.BStartClick();
                EXPECT_EQ(Numere(d), (std::vector<int64_t>{21, 22, 23, 24}));
                if (Curatare != mrNone)
                    Raspunde(Curatare);
                h.Click(d.BPreluare);
            });
    }
    static String Randuri(TDataSet *d, std::initializer_list<const char *> Campuri)
    {
        String r;
        for (d->First(); !d->Eof(); d->Next())
        {
            String rand;
            for (const char *c : Campuri)
                rand += (rand.isEmpty() ? "" : ":") + d->FieldByName(c)->AsString();
            r += (r.isEmpty() ? "" : ",") + rand;
        }
        return r;
    }
};

TEST_F(PrelBonuriTotaluriDb, TheReceiptsGiveTheSummaryItsCardDiscountCollectionVatAndPerRateTotals)
{
    Fereastra(16);
    Preia();
    TIesiriDB *m = IesiriDB;
    TDataSet *h = m->IesTable;
    auto centi = [](double v) { return int64_t(std::llround(v * 100)); };
    auto sql = [this](const String &q) { return StrToInt64Def(Val(q), -1); };
    // the card payment on its payment type and on its card type; a payment type the model has no row for is dropped
    EXPECT_EQ(h->FieldByName("TipCasaMarcat")->AsInteger(), 4);
    ASSERT_TRUE(m->ModPlata->Locate("TipPlata", Variant(2LL)));
    EXPECT_EQ(centi(m->ModPlata->FieldByName("Suma")->AsFloat()), 600);
    EXPECT_FALSE(m->ModPlata->Locate("TipPlata", Variant(5LL)));
    EXPECT_EQ(Randuri(m->MODPLATA2, {"CodCard", "Denumire", "Simbol"}), "97601:Card Visa:V");
    EXPECT_EQ(centi(m->MODPLATA2->FieldByName("Valoare")->AsFloat()), 600);
    // the header's discount less the receipts' own, its VAT from the lines; the counters
    EXPECT_DOUBLE_EQ(h->Fields(fIESIRI_Valmonetar)->AsFloat(), -1);
    EXPECT_DOUBLE_EQ(h->Fields(fIESIRI_Tvamonetar)->AsFloat(), -0.1596639);
    EXPECT_EQ(h->FieldByName("NumarBonuri")->AsInteger(), 4);
    EXPECT_EQ(h->FieldByName("NrRivuVI")->AsInteger(), 2) << "the two receipts of the invoice apart";
    EXPECT_EQ(h->FieldByName("NrIncasUlt")->AsInteger(), 1) << "the receipt that only collects";
    EXPECT_EQ(h->FieldByName("NrIncasIm")->AsInteger(), 0);
    // the collection: an obligation of meaning 400 that settles the invoice's, linked from its line
    ASSERT_EQ(m->General->RecordCount(), 1);
    EXPECT_EQ(Randuri(m->General, {"TipDoc", "Semnificatie"}), "16:400");
    ASSERT_EQ(m->ObligPIF->RecordCount(), 1);
    EXPECT_EQ(Randuri(m->ObligPIF, {"CodPart", "Semnificatie", "DenDocLegatura"}), "7001:400:Client SRL: FF-12/10.01.2024");
    EXPECT_EQ(m->ObligPIF->FieldByName("CodGeneral")->AsLargeInt(), m->General->FieldByName("CodGeneral")->AsLargeInt());
    EXPECT_EQ(centi(m->ObligPIF->FieldByName("Valoare")->AsFloat()),
              sql("SELECT (sum(valoare) * 100)::bigint FROM emulstingeri WHERE codemulare = 97202"));
    const int64_t oblig = m->ObligPIF->FieldByName("CodObligPIF")->AsLargeInt();
    ASSERT_EQ(m->Stingere->RecordCount(), 1);
    EXPECT_EQ(m->Stingere->FieldByName("CodStinsPIF")->AsLargeInt(), 97521);
    EXPECT_EQ(m->Stingere->FieldByName("CodStingatorPIF")->AsLargeInt(), oblig);
    EXPECT_EQ(centi(m->Stingere->FieldByName("Valoare")->AsFloat()), 3000);
    ASSERT_TRUE(m->Iesiri1->Locate("CodEmulStingere", Variant(97231LL)));
    EXPECT_EQ(m->Iesiri1->FieldByName("CodObligMonetar")->AsLargeInt(), oblig);
    // the receipts invoiced apart: their VAT per rate, and the invoice once
    ASSERT_EQ(m->TVAMonetar->RecordCount(), 1);
    EXPECT_EQ(m->TVAMonetar->FieldByName("Procent")->AsInteger(), 19);
    EXPECT_EQ(m->TVAMonetar->FieldByName("Bonuri")->AsInteger(), 2);
    EXPECT_EQ(centi(m->TVAMonetar->FieldByName("Valoare")->AsFloat()),
              sql("SELECT (sum(pret * cant) * 100)::bigint FROM emulare1 WHERE codemulare IN (97203, 97204)"));
    EXPECT_EQ(centi(m->TVAMonetar->FieldByName("TVA")->AsFloat()),
              sql("SELECT (sum(tva) * 100)::bigint FROM emulare1 WHERE codemulare IN (97203, 97204)"));
    EXPECT_EQ(Randuri(m->MonetarLink, {"CodFactura", "NrFactura", "Obs"}), "97502:F-13:RivuVI");
    // the line discount at the rate its VAT implies; every other rate of the month at 0
    for (m->DiscMonetar->First(); !m->DiscMonetar->Eof(); m->DiscMonetar->Next())
    {
        const int p = m->DiscMonetar->FieldByName("ProcTVA")->AsInteger();
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(m->DiscMonetar->FieldByName("Discount")->AsFloat(), p == 19 ? -1 : 0);
        EXPECT_DOUBLE_EQ(m->DiscMonetar->FieldByName("TVADiscount")->AsFloat(), p == 19 ? -0.1596639 : 0);
    }
    EXPECT_EQ(m->DiscMonetar->RecordCount(), 4);

    // taken again without clearing: the card totals add up, the invoice stays listed once
    Preia(mrNo);
    ASSERT_TRUE(m->ModPlata->Locate("TipPlata", Variant(2LL)));
    EXPECT_EQ(centi(m->ModPlata->FieldByName("Suma")->AsFloat()), 1200);
    EXPECT_EQ(centi(m->MODPLATA2->FieldByName("Valoare")->AsFloat()), 1200);
    EXPECT_EQ(m->MODPLATA2->RecordCount(), 1);
    EXPECT_EQ(h->FieldByName("NumarBonuri")->AsInteger(), 8);
    EXPECT_EQ(m->MonetarLink->RecordCount(), 1);
    EXPECT_EQ(m->TVAMonetar->FieldByName("Bonuri")->AsInteger(), 4);
}
} // namespace
