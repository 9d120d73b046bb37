// The sales window's generators over the sandbox: the invoice of a delivery note opened in its own window with
// the note's data and date rule, nothing in a past working month, the custody-return consumption note's line
// source, and the hand-over note's filter row.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "nomenclatures/NProiectSecDB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <map>
#include <vector>

namespace
{
class IesiriGenerareDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriGenerareDb() : IesiriFrmDbBase(94860) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        lucru = g_AnLuna->Lucru();

        skip = g_AnLuna->SkipPropagarePeServer;
        g_AnLuna->SkipPropagarePeServer = true;
        // today, and the working month with it, on the manual clock: the cases hold on any day the run falls
        platform::SetClockOverride(true, EncodeDate(2024, 3, 28));
        int an = 0, luna = 0, zi = 0;
        DecodeDate(Date(), an, luna, zi);
        g_AnLuna->SetLucru({an, luna});

    }
    void TearDown() override
    {
        if (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        g_AnLuna->SetLucru(lucru);
        g_AnLuna->SkipPropagarePeServer = skip;
        platform::SetClockOverride(false);
        IesiriFrmDbBase::TearDown();
    }
    // A delivery note of a partner, with transport data, code 9486001.
    void Aviz()
    {
        Fereastra(20,
                  [](TIesiriDB *m)
                  {
                      TDataSet *h = m->IesTable;
                      h->Fields(fIESIRI_Codies)->SetAsLargeInt(9486001);
                      h->Fields(fIESIRI_Partener)->SetAsLargeInt(1);
                      h->Fields(fIESIRI_Mijltransp)->SetAsString("Auto");
                      h->Fields(fIESIRI_Nrtransp)->SetAsString("B 12 XYZ");
                      h->Fields(fIESIRI_Prefixdoc)->SetAsString("AV");
                      h->Fields(fIESIRI_Curs)->SetAsFloat(4.97);
                  });
    }
    TAnLuna lucru;
    bool skip = false;
};

TEST_F(IesiriGenerareDb, DeliveryNoteInvoiceOpensWithTheNotesDataAndDateRule)
{
    const TDateTime azi = Date(), aviz = EncodeDate(2024, 1, 15);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(azi, an, luna, zi);
    const TDateTime inLuna = EncodeDate(an, luna, 1), inAfara = EncodeDate(2024, 1, 20);
    struct Caz
    {
        const char *nume, *memo;
        TDateTime last, asteptat;
    };
    const Caz cazuri[] = {
        {"note's date kept", "0", 0, aviz},
        {"last date of the month", "1", inLuna, inLuna},
        {"last date outside the month", "1", inAfara, aviz},
        {"no last date: today", "1", 0, azi},
        {"today", "3", inAfara, azi},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("MemoZiIesiri", c.memo);
        Aviz();
        TIesiriDB *aviz20 = IesiriDB;
        aviz20->LastDate = c.last;
        bool deschis = false;
        // the invoice made from orders looks for its sources at its first activation
        String sursa;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                sursa = form.ClassName();
                if (auto *m = dynamic_cast<TMessageForm *>(&form))
                    sursa = m->MsgLAbel->Caption();
                form.SetModalResult(mrCancel);
            });
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                deschis = true;
                ASSERT_NE(IesiriDB, aviz20);
                TDataSet *n = IesiriDB->IesTable;
                EXPECT_EQ(IesiriDB->TipDocument(), 26);
                EXPECT_TRUE(IesiriDB->FromComanda);
                EXPECT_EQ(IesiriDB->DoarDePeComanda, 9486001);
                EXPECT_EQ(n->Fields(fIESIRI_Tipdoc)->AsInteger(), 26);
                EXPECT_EQ(n->Fields(fIESIRI_Prefixdoc)->AsString(), QlvMachete[26].Prefix);
                EXPECT_EQ(n->Fields(fIESIRI_Partener)->AsLargeInt(), 1);
                EXPECT_EQ(n->Fields(fIESIRI_Nrtransp)->AsString(), "B 12 XYZ");
                EXPECT_DOUBLE_EQ(n->Fields(fIESIRI_Curs)->AsFloat(), 4.97);
                EXPECT_EQ(double(n->Fields(fIESIRI_Datadoc)->AsDateTime()), double(c.asteptat));
                form.SetModalResult(mrCancel);
            });
        f->GenFactAvizClick(nullptr);
        EXPECT_TRUE(deschis);
        // the fixture's note is in another currency than the chooser's: its refusal answers the first activation
        EXPECT_EQ(LeftStr(sursa, 13), String("Nu sunt avize"));
        // the note's module is current again, of its kind, and the hand-over is over
        EXPECT_EQ(IesiriDB, aviz20);
        EXPECT_EQ(IesiriDB->TipDocument(), 20);
        EXPECT_EQ(f->CodIesCurent, 0);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
}

TEST_F(IesiriGenerareDb, CustodyReturnConsumptionTakesOnlyTheReturnedQuantities)
{
    Exec("DELETE FROM livr1 WHERE codlivr1 BETWEEN 9486100 AND 9486199");
    Exec("DELETE FROM livr WHERE codlivr = 9486060");
    Exec("DELETE FROM iesiri1 WHERE codies IN (9486010, 9486011)");
    Exec("DELETE FROM iesiri WHERE codies IN (9486010, 9486011)");
    Exec("DELETE FROM nirstoc WHERE codnirstoc = 9486050");
    Exec("DELETE FROM nir WHERE codnir = 9486050");
    Stoc(9486050, 100);
    Exec("INSERT INTO iesiri (codies, tipdoc, custodie, operat) VALUES (9486010, 20, 0, 1), (9486011, 20, 1, 1)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (9486060, 9486010)");
    // codies1, document, article, quantity, delivery kind
    const char *linii[][5] = {
        {"9486020", "9486010", "1", "-2", "2"}, // returned from custody
        {"9486021", "9486010", "2", "-3", "0"}, // a return of another kind
        {"9486022", "9486010", "4", "5", "2"},  // delivered, not returned
        {"9486023", "9486011", "2", "-4", "0"}, // returned on a custody document
    };
    int n = 0;
    for (const auto &l : linii)
    {
        Exec(String("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, tiplivrare) VALUES (") + l[0] + ", " + l[1] +
             ", " + l[2] + ", " + l[3] + ", " + l[4] + ")");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (" + IntToStr(9486100 + n++) + ", 9486060, " +
             l[0] + ", 9486050, " + l[3] + ")");
    }
    TQlvDBModule::AllocModule(ProiectSecDB, TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDB->SetBoolVar(37, true);
    struct Caz
    {
        int64_t codIes;
        std::map<int64_t, double> total;
    };
    for (const Caz &c : {Caz{9486010, {{1, 2}}}, Caz{9486011, {{2, 4}}}})
    {
        SCOPED_TRACE(c.codIes);
        Fereastra(24);
        f->CodIesCurent = c.codIes;
        f->GenerareDateConsum(nullptr);
        ASSERT_NE(IesiriDB->TablaConsum, nullptr);
        std::map<int64_t, double> total;
        TDataSet *q = IesiriDB->TablaConsum;
        for (q->First(); !q->Eof(); q->Next())
        {
            EXPECT_LT(q->FieldByName("CODIES1")->AsLargeInt(), 0);
            total[q->FieldByName("CODOBIECT")->AsLargeInt()] = q->FieldByName("TOTAL")->AsFloat();
        }
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), "retur cutsodie");
        EXPECT_EQ(T()->Fields(fIESIRI_Prefixdoc)->AsString(), "BC");
        EXPECT_EQ(T()->Fields(fIESIRI_Tipdoc)->AsInteger(), 24);
    }
    // production without material rows leaves the note as the generator made it
    ProiectSecDB->SetBoolVar(37, false);
    Fereastra(24);
    f->CodCmdInt = 9486999;
    IesiriDB->TablaConsum = nullptr;
    f->GenerareDateConsum(nullptr);
    EXPECT_EQ(IesiriDB->TablaConsum, nullptr);
    EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), "");
}

TEST_F(IesiriGenerareDb, HandOverNoteWritesItsFilterRowAndResetsTheInputModule)
{
    Aviz();
    f->CodCmdInt = 9486500;
    // the hand-over note's window (after its own warning), closed without saving
    std::vector<String> ferestre;
    for (int i = 0; i < 2; ++i)
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                ferestre.push_back(form.ClassName() + ":" + form.Caption());
                form.SetModalResult(mrCancel);
            });
    EXPECT_LE(f->GenNP(), 0);
    ASSERT_FALSE(ferestre.empty());
    EXPECT_EQ(Copy(ferestre.back(), 1, 12), "TFrmIntrari:");
    EXPECT_EQ(Val("SELECT string_agg(filtru || '/' || valoare || '/' || coalesce(filtru1, '') || '/' || valoare1, ',') "
                  "FROM pg_temp.tmp_manevra_liste"),
              "CODCOMANDA/9486500//GENNP");
    if (IntrariDB)
    {
        EXPECT_FALSE(IntrariDB->FromRaportare);
        EXPECT_EQ(IntrariDB->TablaConsum, nullptr);
    }
}
} // namespace
