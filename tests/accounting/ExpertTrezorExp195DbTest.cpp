// The expertise of a bank payment over the sandbox, headless: the journal of the invoices its obligations settle,
// taken through the treasury window's grids lent to the expertise window, each row's share signed by the side of
// the account and scaled to the row's amount.
#include "tests/accounting/TrezorFrmFixture.h"

#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NExpertDB.h"

#include "platform/rtl/Format.h"

#include <cmath>

namespace
{
class ExpertTrezor : public TrezorFrm
{
public:
    void SetUp() override
    {
        TrezorFrm::SetUp();
        for (const auto &[cod, simbol] : std::vector<std::pair<int, const char *>>{
                 {7901, "3711"}, {7902, "4011"}, {7903, "44261"}, {7904, "51211"}, {7905, "6071"}})
        {
            a->ExecSQL(Format("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%d, '%s', 0)", {cod, String(simbol)}));
            a->ExecSQL(Format("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%d, %d, 2024, 1)",
                              {cod, cod}));
        }
        a->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7')");
        FacturiDeSalvat();
        // the first invoice's journal: its goods and VAT on the supplier, a return, and a record off the account
        Jurnal(9301, 9001, 1, 1, 7901, 7902, "500");
        Jurnal(9302, 9001, 1, 2, 7903, 7902, "100.10");
        Jurnal(9303, 9001, 1, 3, 7902, 7901, "50");
        Jurnal(9304, 9001, 1, 4, 7905, 7901, "20");
    }
    void TearDown() override
    {
        exp.reset();
        if (ExpertDB)
        {
            if (ExpertDB->Expert->NetState() == dsNetEdit)
                ExpertDB->Expert->NetCancel();
            ExpertDB->Expert->SetCurrentView(nullptr);
        }
        while (ExpertDB)
            TQlvDBModule::ReleaseModule(ExpertDB);
        lista.reset();
        Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
        Expert_DocGrid_Master_Parent = Expert_DocGrid_Slave_Parent = nullptr;
        TrezorFrm::TearDown();
    }
    void Jurnal(int64_t Cod, int64_t CodDoc, int Tip, int64_t Index, int64_t ContD, int64_t ContC, const char *Valoare)
    {
        a->ExecSQL(Format("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, codcentru, "
                          "codanalizanod, subunitatea, valoare, valoarev, an, luna) VALUES (%d, %d, %d, %d, %d, %d, 0, "
                          "0, 0, 2, %s, 0, 2024, 3)",
                          {Cod, CodDoc, Tip, Index, ContD, ContC, String(Valoare)}));
    }
    void Leaga(int64_t Stins, int64_t Stingator, double Valoare)
    {
        TDataSet *st = TrezorDB->Stingere;
        st->Append();
        st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(Stins);
        st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(Stingator);
        st->Fields(fSTINGERE_Valoare)->SetAsFloat(Valoare);
        st->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(0);
        st->Post();
    }
    // The settling row's account, share and the unit and centre it carries.
    void Rand(int64_t Oblig, const char *Simbol, double Afisat, int64_t Gest = 0, int64_t Centru = 0)
    {
        TDataSet *o = TrezorDB->OBLIGPIF;
        ASSERT_TRUE(o->Locate("CodObligPIF", Oblig, {}));
        o->Edit();
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString(Simbol);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Afisat);
        o->Fields(fOBLIGPIF_CodGest)->SetAsLargeInt(Gest);
        o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(Centru);
        o->Post();
    }
    // A payment line of 300 settling the first invoice; the expertise of the payment's journal record in its
    // window, with the treasury window's grids lent to it unless Granzi is false.
    void Plata(bool Granzi = true)
    {
        Document(30);
        Arata();
        plata = Linie(0, 0, 300);
        oblig = Oblig(plata, 300, 300);
        Leaga(9201, oblig, 300);
        Rand(oblig, "4011", 300);
        Jurnal(9401, 9990, 30, plata, 7902, 7904, "300");
        a->ExecSQL("INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid) VALUES "
                   "(40, 30, 9990, 7, 2024, 3, 2, 1)");
        if (Granzi)
        {
            Expert_DocGrid_Master = f->GridTrezor1;
            Expert_DocGrid_Master_Parent = f->GridTrezor1->Parent();
            Expert_DocGrid_Slave = f->GridOblig;
            Expert_DocGrid_Slave_Parent = f->GridOblig->Parent();
        }
        TQlvDBModule::AllocModule(ExpertDB, &TExpertDB::Make, a);
        lista = std::make_unique<BrowseList>(a, "SELECT codexpert FROM expert ORDER BY 1", "PKG_EXPERT");
        ASSERT_TRUE(lista->Go(40));
        ExpertDB->Expert->SetConnection(a);
        ExpertDB->Expert->SetCurrentView(lista.get());
        ExpertDB->Expert->Open();
        ExpertDB->Expert->NetEdit();
        exp = std::make_unique<TFrmExpert>(nullptr);
        exp->Show();
        ASSERT_EQ(exp->ViewJurnal->RecordCount(), 1);
    }
    // The settled records as "debit account:value" at 2 decimals, in their order.
    static String Text(const std::vector<TJurnRec> &r)
    {
        String s;
        for (const TJurnRec &x : r)
            s += (s.isEmpty() ? "" : " ") + IntToStr(x.ContD) + ":" + String::number(x.Valoare, 'f', 2);
        return s;
    }
    static double Suma(const std::vector<TJurnRec> &r)
    {
        double s = 0;
        for (const TJurnRec &x : r)
            s += x.Valoare;
        return s;
    }

    std::unique_ptr<BrowseList> lista;
    std::unique_ptr<TFrmExpert> exp;
    // the treasury fixture's message text, unused here
    String (*shown_)(const String &) = Shown;
    int64_t plata = 0, oblig = 0;
};

TEST_F(ExpertTrezor, ThePaymentsDebitTakesTheSettledInvoicesRecordsScaledToItsShare)
{
    Plata();
    std::vector<TJurnRec> r = exp->GetJurnalStins(0, 7902, plata, "4011");
    // on the supplier's debit: its credit records count, its debit one (the return) against, 6071=3711 not at all;
    // 500 + 100.10 - 50 = 550.10 scaled to 300
    EXPECT_EQ(Text(r), String("7901:272.68 7903:54.59 7901:-27.27"));
    EXPECT_NEAR(Suma(r), 300, 1e-9);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].CodSubunitate, 2);
    EXPECT_EQ(r[0].Cod, 0) << "no element yet";
    // the automatic values of the record's debit carry them; its credit side (the bank) has none
    exp->InitValoriDefault(0);
    EXPECT_EQ(exp->ValoriColl.Jurn.size(), 3u);
    exp->InitValoriDefault(1);
    EXPECT_TRUE(exp->ValoriColl.Jurn.empty());
    // the lent grids stay on the payment line
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodTrezor1)->AsLargeInt(), plata);
}

TEST_F(ExpertTrezor, ARowThatDoesNotMatchTheRecordAddsNothing)
{
    struct Caz
    {
        const char *Ce;
        const char *Simbol;
        int64_t Gest, Centru;
        bool Adauga;
    };
    const Caz cazuri[] = {
        {"the row as the record", "4011", 0, 0, true},
        {"another account", "401", 0, 0, false},
        {"another management unit", "4011", 5, 0, false},
        {"another cost centre", "4011", 0, 3, false},
    };
    Plata();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        Rand(oblig, c.Simbol, 300, c.Gest, c.Centru);
        EXPECT_EQ(exp->GetJurnalStins(0, 7902, plata, "4011").empty(), !c.Adauga);
    }
}

TEST_F(ExpertTrezor, AnInvoiceWithoutJournalAndAWindowWithoutGridsGiveNothing)
{
    Plata();
    // the second invoice has no journal records
    TrezorDB->Stingere->First();
    TrezorDB->Stingere->Edit();
    TrezorDB->Stingere->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(9202);
    TrezorDB->Stingere->Post();
    EXPECT_TRUE(exp->GetJurnalStins(0, 7902, plata, "4011").empty());
    exp->InitValoriDefault(0);
    EXPECT_TRUE(exp->ValoriColl.Jurn.empty());
    exp.reset();
    ExpertDB->Expert->NetCancel();
    ExpertDB->Expert->SetCurrentView(nullptr);
    while (ExpertDB)
        TQlvDBModule::ReleaseModule(ExpertDB);
    // the document layer forgets the lent grids once the expertise closed
    Expert_DocGrid_Master = Expert_DocGrid_Slave = nullptr;
    Expert_DocGrid_Master_Parent = Expert_DocGrid_Slave_Parent = nullptr;
    Inchide();
    a->ExecSQL("DELETE FROM expert");
    a->ExecSQL("DELETE FROM jurnal WHERE coddoc = 9990");
    Plata(false);
    EXPECT_TRUE(exp->GetJurnalStins(0, 7902, plata, "4011").empty()) << "opened from the list, without grids";
}
} // namespace
