// The day's weighings taken into documents over the sandbox: the chooser reserves what it offers for its user, a
// second session then finds none, leaving releases them, an OK is refused when the user no longer holds any or when
// a consumption note's weighings lack their internal order, and three weighings taken into an input document that
// is saved are read back in a new session: the lines hold the exact net weights and the weighings are no longer
// offered.
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "retail/weighing/SelArtCantar.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

class SelArtCantarDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    void SetUp() override
    {
        IntrariFrmFaraTestare::SetUp();
        // three weighings of supplier 1 on 12.01.2024 and the ones no input of that day and supplier may take
        Exec("INSERT INTO cantar (codcantar, codobiect, total_kg, tara_kg, net_kg, an, luna, subunitatea, datacreare, "
             "anulat, destinatie, furnizor, gestiune, retur, coddoc1, tipdoc) VALUES "
             "(9101, 2, 12.623, 2.5, 10.123, 2024, 1, 1792, '2024-01-12 08:00', 0, 1, 1, 0, 0, NULL, NULL), "
             "(9102, 2, 21.456, 1, 20.456, 2024, 1, 1792, '2024-01-12 09:00', 0, 1, 1, 0, 0, NULL, NULL), "
             "(9103, 2, 5.501, 0.5, 5.001, 2024, 1, 1792, '2024-01-12 10:00', 0, 1, 1, 0, 0, NULL, NULL), "
             "(9104, 2, 7, 0, 7, 2024, 1, 1792, '2024-01-12 08:30', 0, 1, 2, 0, 0, NULL, NULL), "
             "(9105, 2, 7, 0, 7, 2024, 1, 1792, '2024-01-12 08:40', 1, 1, 1, 0, 0, NULL, NULL), "
             "(9106, 2, 7, 0, 7, 2024, 1, 1792, '2024-01-13 08:00', 0, 1, 1, 0, 0, NULL, NULL), "
             "(9107, 2, 7, 0, 7, 2024, 1, 1792, '2024-01-12 08:50', 0, 1, 1, 0, 0, 5, 1), "
             "(9108, 2, 7, 0, 7, 2024, 1, 1792, '2024-01-12 08:55', 0, 3, 0, 1, 0, NULL, NULL)");
        // a service article: its lines need no reception
        Exec("UPDATE nart SET tiparticol = '1', contserviciu = (SELECT min(codcont) FROM ncont) WHERE codarticol IN "
             "(SELECT codarticol FROM nartobj WHERE codobiect = 2)");
    }
    void TearDown() override
    {
        for (TQlvSQLConnection *c : alte)
            c->Close();
        IntrariFrmFaraTestare::TearDown();
    }
    // An input of supplier 1 on 12.01.2024 in its window
    TFrmIntrari *Intrare()
    {
        auto *w = Fereastra(1);
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(9100);
        T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
        T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
        h.ProcessMessages();
        return w;
    }
    // The chooser, when it shows, answered by Body (which must close it)
    void LaAlegere(std::function<void(TESelArtCantar &)> Body)
    {
        h.ExpectModal([Body](TCustomForm &f) { Body(dynamic_cast<TESelArtCantar &>(f)); });
    }
    // The weighings CANTAR holds for a user, "code:user" in code order
    String Blocate()
    {
        return Val("SELECT string_agg(codcantar || ':' || COALESCE(useridblocaj, 0), ',' ORDER BY codcantar) FROM "
                   "cantar WHERE codcantar BETWEEN 9101 AND 9108 AND COALESCE(useridblocaj, 0) <> 0");
    }
    TQlvSQLConnection *Sesiune(const char *User)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", User);
        c->Open();
        // the user's id as the login gives it
        if (String(User) != "admin")
            c->ExecSQL("SELECT pkg_globals_setuserid(2)");
        alte.push_back(c);
        return c;
    }
    std::vector<TQlvSQLConnection *> alte;
};

TEST_F(SelArtCantarDb, ThreeWeighingsTakenIntoAnInputAreSavedWithTheirExactNetWeights)
{
    Holder();
    PlanConturi();
    ContabilPartener(1);
    auto *w = Intrare();
    ContPartenerDocument(IntrariDB->IoPartDoc, 1);
    std::vector<String> oferite;
    LaAlegere(
        [&](TESelArtCantar &s)
        {
            for (s.Cantariri->First(); !s.Cantariri->Eof(); s.Cantariri->Next())
                oferite.push_back(s.Cantariri->FieldByName("codcantar")->AsString());
            const String eu = Val("SELECT qlv_userid()");
            EXPECT_EQ(Blocate(), "9101:" + eu + ",9102:" + eu + ",9103:" + eu)
                << "the offered weighings are the user's while it is open";
            h.Click(s.bOk);
        });
    w->SelecteazaArtCantar();
    EXPECT_EQ(oferite, (std::vector<String>{"9101", "9102", "9103"}));
    ASSERT_EQ(L()->RecordCount(), 3);
    // the partner's fiscal code, as its lookup fills it
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_FALSE(cod.isEmpty());

    TQlvSQLConnection *alta = Sesiune("admin");
    EXPECT_EQ(
        Scalar(alta, "SELECT sum(cant)::numeric(15,3)::text FROM intrari1 WHERE codintr = " + cod),
        Scalar(alta, "SELECT sum(net_kg)::numeric(15,3)::text FROM cantar WHERE codcantar IN (9101, 9102, 9103)"));
    EXPECT_EQ(Scalar(alta, "SELECT sum(cant)::numeric(15,3)::text FROM intrari1 WHERE codintr = " + cod), "35.580");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM cantar c JOIN intrari1 l ON l.codintr1 = c.coddoc1 AND "
                           "l.codintr = " +
                               cod + " WHERE c.tipdoc = 1 AND COALESCE(c.useridblocaj, 0) = 0"),
              "3")
        << "each weighing names its saved line and is no longer reserved";
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(preluat::text, ',') FROM intrari1 WHERE codintr = " + cod), "1,1,1");
    // and the chooser offers them no more
    Scalar(alta, "SELECT pkg_cantar_cantariri_pe_lot('12.01.2024', 1, 1, 1, 1792, 0)");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM tmp_cantariri_pe_lot"), "0");
}

TEST_F(SelArtCantarDb, AnotherSessionsReservationLeavesNothingAndLeavingReleases)
{
    TQlvSQLConnection *b = Sesiune("ana");
    Scalar(b, "SELECT pkg_cantar_cantariri_pe_lot('12.01.2024', 1, 1, 1, 1792, 0)");
    ASSERT_EQ(Scalar(b, "SELECT count(*) FROM tmp_cantariri_pe_lot"), "3");
    const String ana = Scalar(b, "SELECT qlv_userid()");
    EXPECT_EQ(Blocate(), "9101:" + ana + ",9102:" + ana + ",9103:" + ana);

    auto *w = Intrare();
    Mesaj m;
    ExpectMessage(m);
    w->SelecteazaArtCantar();
    EXPECT_EQ(Shown(m.text), "Nu mai sunt cantariri la data 12.01.2024.");
    EXPECT_EQ(L()->RecordCount(), 0);

    // the other session leaves its chooser: the weighings are offered here, and leaving here frees them again
    Scalar(b, "SELECT pkg_cantar_unlock_all_user_records()");
    int randuri = 0;
    LaAlegere(
        [&](TESelArtCantar &s)
        {
            randuri = s.Cantariri->RecordCount();
            h.Click(s.BClose);
        });
    w->SelecteazaArtCantar();
    EXPECT_EQ(randuri, 3);
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(Blocate(), "") << "cancel releases the user's reservations";
}

TEST_F(SelArtCantarDb, OkIsRefusedWhenTheUserNoLongerHoldsTheWeighings)
{
    auto *w = Intrare();
    Mesaj m;
    LaAlegere(
        [&](TESelArtCantar &s)
        {
            // meanwhile another user took them over
            Exec("UPDATE cantar SET useridblocaj = 999 WHERE codcantar IN (9101, 9102, 9103)");
            h.Click(s.bOk);
        });
    ExpectMessage(m);
    bool inca = false;
    LaAlegere(
        [&](TESelArtCantar &s)
        {
            inca = true;
            h.Click(s.BClose);
        });
    w->SelecteazaArtCantar();
    EXPECT_EQ(Shown(m.text), "Aceste cantariri au fost deja blocate de un alt utilizator");
    EXPECT_TRUE(inca) << "the chooser stays open";
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(Blocate(), "9101:999,9102:999,9103:999") << "another user's reservations are not released here";
}

// A consumption note (type 24 of the outputs' header) with "CereNrCmdLaBC" on wants an internal order on every
// weighing of its producing unit; without the constant the same weighings are taken.
TEST_F(SelArtCantarDb, AConsumptionNoteWantsEveryWeighingsInternalOrder)
{
    auto antet = std::make_unique<TMemTable>(nullptr);
    antet->SetName("IesTable");
    antet->FieldDefs().Add("TipDoc", ftInteger, 0);
    antet->FieldDefs().Add("CodGestProd", ftInteger, 0);
    antet->FieldDefs().Add("Subunitatea", ftInteger, 0);
    antet->FieldDefs().Add("DataDoc", ftDateTime, 0);
    antet->CreateDataSet();
    antet->Open();
    antet->Append();
    antet->FieldByName("TipDoc")->SetAsInteger(24);
    antet->FieldByName("CodGestProd")->SetAsInteger(1);
    antet->FieldByName("Subunitatea")->SetAsInteger(1792);
    antet->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 12));
    antet->Post();
    Exec("UPDATE cantar SET destinatie = 5 WHERE codcantar = 9108");
    auto linii = std::make_unique<TMemTable>(nullptr);
    linii->FieldDefs().Add("CodIes1", ftInteger, 0);
    linii->CreateDataSet();
    linii->Open();
    for (const char *cere : {"1", "0"})
    {
        SCOPED_TRACE(cere);
        Seteaza(88218, "CereNrCmdLaBC", cere);
        TESelArtCantar s("Sectia", antet.get(), linii.get(), nullptr, 1, nullptr);
        EXPECT_EQ(s.FDestinatie, 5);
        Mesaj m;
        bool refuzat = false;
        LaAlegere([&](TESelArtCantar &f) { h.Click(f.bOk); });
        if (String(cere) == "1")
        {
            ExpectMessage(m);
            LaAlegere(
                [&](TESelArtCantar &f)
                {
                    refuzat = true;
                    h.Click(f.BClose);
                });
        }
        s.DoSelectArtCantar();
        EXPECT_EQ(s.ArticoleCantar, String(cere) == "0");
        EXPECT_EQ(refuzat, String(cere) == "1");
        if (refuzat)
        {
            EXPECT_EQ(Shown(m.text), "Sunt linii de cantariri cu comanda interna neselectata !");
        }
        Exec("UPDATE cantar SET useridblocaj = NULL WHERE codcantar = 9108");
    }
    // with the internal order of its material chosen for all weighings, the note takes them
    Seteaza(88218, "CereNrCmdLaBC", "1");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (9400, 53, 77, DATE '2024-01-12')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum) VALUES (9401, 9400, 1, 2)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip) VALUES (9402, 9401, 2, 0)");
    TESelArtCantar s("Sectia", antet.get(), linii.get(), nullptr, 1, nullptr);
    s.AlegeComandaInterna = [](int64_t &Cod, int32_t &Nr)
    {
        Cod = 9400;
        Nr = 77;
        return true;
    };
    String legatura;
    LaAlegere(
        [&](TESelArtCantar &f)
        {
            f.PreiaCodComanda();
            legatura = f.Cantariri->FieldByName("codcmd1")->AsString() + ":" +
                       f.Cantariri->FieldByName("codcmdprodmat")->AsString() + ":" +
                       f.Cantariri->FieldByName("codcomanda")->AsString() + ":" +
                       f.Cantariri->FieldByName("comanda")->AsString();
            h.Click(f.bOk);
        });
    s.DoSelectArtCantar();
    EXPECT_EQ(legatura, "9401:9402:9400:77/12.01.2024");
    EXPECT_EQ(s.CmdInt, 77);
    EXPECT_TRUE(s.ArticoleCantar);
}
// A weighing taken into a consumption note's lines, which are the output lines' working table: each value lands in its
// own column, read back by name (the taken mark in Preluat, not in the column that stands at its old position).
TEST_F(SelArtCantarDb, AWeighingTakenIntoAnOutputLineFillsItsColumnsByName)
{
    auto antet = std::make_unique<TMemTable>(nullptr);
    antet->SetName("IesTable");
    antet->FieldDefs().Add("TipDoc", ftInteger, 0);
    antet->FieldDefs().Add("CodGestProd", ftInteger, 0);
    antet->FieldDefs().Add("Subunitatea", ftInteger, 0);
    antet->FieldDefs().Add("DataDoc", ftDateTime, 0);
    antet->CreateDataSet();
    antet->Open();
    antet->Append();
    antet->FieldByName("TipDoc")->SetAsInteger(24);
    antet->FieldByName("CodGestProd")->SetAsInteger(1);
    antet->FieldByName("Subunitatea")->SetAsInteger(1792);
    antet->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 12));
    antet->Post();
    Exec("UPDATE cantar SET destinatie = 5 WHERE codcantar = 9108");
    Seteaza(88218, "CereNrCmdLaBC", "0");
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    linii.SetCachedUpdates(true);
    linii.SetSQLText("SELECT * FROM tmp_iesiri1 WHERE 1 = 0");
    linii.Open();
    TESelArtCantar s("Sectia", antet.get(), &linii, nullptr, 1, nullptr);
    LaAlegere([&](TESelArtCantar &f) { h.Click(f.bOk); });
    s.DoSelectArtCantar();
    ASSERT_EQ(linii.RecordCount(), 1);
    linii.First();
    EXPECT_EQ(linii.FieldByName("CodObiect")->AsLargeInt(), 2);
    EXPECT_DOUBLE_EQ(linii.FieldByName("Cant")->AsFloat(), 7);
    EXPECT_EQ(linii.FieldByName("Preluat")->AsInteger(), 1);
    EXPECT_EQ(linii.FieldByName("DenObiect")->AsString(),
              Val("SELECT denumire FROM nartobj WHERE codobiect = 2"));
    EXPECT_DOUBLE_EQ(linii.FieldByName("CoefUM_Cantar")->AsFloat(), 1);
    for (const char *altul : {"Adaosmin", "Aretg", "Riscfiscal", "D3", "Sel", "Codcentralizare"})
        EXPECT_TRUE(linii.FieldByName(altul)->IsNull()) << altul << " holds what belongs elsewhere";
    Exec("UPDATE cantar SET useridblocaj = NULL, coddoc1 = NULL, tipdoc = NULL WHERE codcantar = 9108");
}
// A document cancelled after its lines took weighings gives them back: free and offered again.
TEST_F(SelArtCantarDb, ACancelledDocumentGivesItsWeighingsBack)
{
    auto *w = Intrare();
    LaAlegere([&](TESelArtCantar &s) { h.Click(s.bOk); });
    w->SelecteazaArtCantar();
    ASSERT_EQ(L()->RecordCount(), 3);
    EXPECT_EQ(Val("SELECT count(*) FROM cantar WHERE codcantar IN (9101, 9102, 9103) AND coddoc1 < 0 AND tipdoc = 1"),
              "3")
        << "the unsaved lines hold them";
    T()->NetCancel();
    EXPECT_EQ(Blocate(), "");
    EXPECT_EQ(Val("SELECT count(*) FROM cantar WHERE codcantar IN (9101, 9102, 9103) AND COALESCE(coddoc1, 0) = 0 "
                  "AND COALESCE(tipdoc, 0) = 0"),
              "3");
}
// The production hand-over's reporting mode stages the order quantities of the weighings whose order has a due date
// instead of adding lines; without a due date nothing is staged.
TEST_F(SelArtCantarDb, ReportingStagesOnlyOrdersWithADueDate)
{
    Exec("INSERT INTO cantar (codcantar, codobiect, total_kg, tara_kg, net_kg, an, luna, subunitatea, datacreare, "
         "anulat, destinatie, gestiune) VALUES (9109, 2, 9.5, 0, 9.5, 2024, 1, 1792, '2024-01-12 11:00', 0, 3, 0)");
    Exec(
        "INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, schimb) VALUES (9410, 53, 78, DATE '2024-01-12', 2)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, consum, termen) VALUES (9411, 9410, 1, 2, NULL)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip) VALUES (9412, 9411, 2, 0)");
    auto linii = std::make_unique<TMemTable>(nullptr);
    linii->FieldDefs().Add("DataRap", ftDateTime, 0);
    linii->CreateDataSet();
    linii->Open();
    linii->Append();
    linii->FieldByName("DataRap")->SetAsDateTime(EncodeDate(2024, 1, 12));
    linii->Post();
    for (const char *termen : {"NULL", "DATE '2024-01-20'"})
    {
        SCOPED_TRACE(termen);
        Exec(String("UPDATE comanda1 SET termen = ") + termen + " WHERE codcomanda1 = 9411");
        TESelArtCantar s("Predare", nullptr, linii.get(), nullptr, 5, nullptr);
        EXPECT_EQ(s.FTipDoc, 7);
        s.FromRaportare = true;
        s.AlegeComandaInterna = [](int64_t &Cod, int32_t &Nr)
        {
            Cod = 9410;
            Nr = 78;
            return true;
        };
        LaAlegere(
            [&](TESelArtCantar &f)
            {
                f.PreiaCodComanda();
                h.Click(f.bOk);
            });
        s.DoSelectArtCantar();
        const bool cuTermen = String(termen) != "NULL";
        EXPECT_EQ(s.Preluate, cuTermen);
        EXPECT_EQ(Val("SELECT string_agg(concat_ws(':', codcomanda1, codobiect, codgest, schimb, cant::float8), "
                      "',') FROM tmp_gennp_cmd1"),
                  cuTermen ? String("9411:2:5:2:9.5") : String());
        Exec("UPDATE cantar SET useridblocaj = NULL WHERE codcantar = 9109");
    }
}
} // namespace
