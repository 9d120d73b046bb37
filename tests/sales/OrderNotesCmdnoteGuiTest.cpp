// The notes an order generates, over the sandbox, offscreen: the client order's consumption note of its lines closed
// by internal consumption; the internal order's reporting tables (which material and product rows, what was
// reported on unoperated and operated notes, the accounting type of the products' input); the notes' dates; the
// closing question after a hand-over note; the production report's header and lines; the trace lines.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "production/RaportPDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <map>
#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
class OrderNotes : public OrderWindow
{
protected:
    void SetUp() override
    {
        OrderWindow::SetUp();
        // consumption notes are numbered from the session's book too
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (195124, 1951, 24)");
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, tipreteta) VALUES (97851, 1, 1), (97852, 1, 2) "
             "ON CONFLICT DO NOTHING");
    }
    // A line of a stored order (code 97800000 + n), with its closing mode, recipe and accepted quantity.
    void LinieStocata(int64_t Cmd, int n, int ModInchidere, double Rest, int64_t Reteta = 0, int Consum = 0,
                      double Acceptat = 4)
    {
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, cantcomandat, cantacceptat, "
             "restacceptat, modinchidere, codreteta, consum, paritate, tiplinie) VALUES (" +
             IntToStr(97800000 + n) + ", " + IntToStr(Cmd) + ", " + IntToStr(n) + ", 1, 4, " + QString::number(Acceptat) +
             ", " + QString::number(Rest) + ", " + IntToStr(ModInchidere) + ", " + IntToStr(Reteta) + ", " +
             IntToStr(Consum) + ", 1, '=')");
    }
    // A production row of a line (code 97810000 + n).
    void RandProductie(int n, int Linie, int Tip, int64_t Obiect, double Cant, double Rest)
    {
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES (" +
             IntToStr(97810000 + n) + ", " + IntToStr(97800000 + Linie) + ", " + IntToStr(Obiect) + ", " +
             IntToStr(Tip) + ", " + QString::number(Cant) + ", " + QString::number(Rest) + ")");
    }
    // The rows of a reporting table by material row: column -> value.
    std::map<int64_t, std::map<String, double>> Randuri(TDataSet *q, std::initializer_list<const char *> Coloane)
    {
        std::map<int64_t, std::map<String, double>> r;
        for (q->First(); !q->Eof(); q->Next())
            for (const char *c : Coloane)
                r[q->FieldByName("CODCMDPRODMAT")->AsLargeInt() - 97810000][c] = q->FieldByName(c)->AsFloat();
        return r;
    }
    std::unique_ptr<TQlvDBSQLTable> DeschideSql(const String &Sql)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(a);
        q->SetSQLText(Sql);
        q->Open();
        return q;
    }
    std::vector<String> urme;
    void Urme() { f->UrmaGenerare = [this](const String &l) { urme.push_back(l); }; }
};
} // namespace

TEST_F(OrderNotes, AClientOrdersInternalConsumptionLinesBecomeTheNotesLinesWhateverTheirRest)
{
    Stocata(18, "nrdoc = 4711, operat = 1");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 1, 3, 2.5);
    LinieStocata(cmd, 2, 0, 6);
    LinieStocata(cmd, 3, 3, 0);
    m->ComandTable->NetRefresh();
    ASSERT_EQ(m->Comand1->RecordCount(), 3);
    bool cuFlag = false;
    std::vector<std::vector<String>> linii;
    String tipDoc, tranzactie, operat, data;
    f->Azi = [] { return EncodeDate(2024, 1, 20); };
    f->AdaugaNota = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = dynamic_cast<TIesiriDB *>(g.XDB);
        EXPECT_NE(ies, nullptr);
        cuFlag = ies->BonConsFromCmdClient;
        TQlvDBMasterTable *t = ies->IesTable;
        t->SetConnection(a);
        t->Open();
        t->NetAppend();
        tipDoc = t->FieldByName("TipDoc")->AsString();
        tranzactie = t->FieldByName("TipTranzactie")->AsString();
        operat = t->FieldByName("Operat")->AsString();
        data = DateToStr(t->FieldByName("DataDoc")->AsDateTime());
        for (ies->Iesiri1->First(); !ies->Iesiri1->Eof(); ies->Iesiri1->Next())
        {
            TDataSet *l = ies->Iesiri1;
            linii.push_back({l->FieldByName("CodIes1")->AsString(), l->FieldByName("Cant")->AsString(),
                             l->FieldByName("NrDocLink")->AsString(), l->FieldByName("TipDocImp")->AsString(),
                             l->FieldByName("CodLinieDocImp")->AsString(), l->FieldByName("CoefDiscMaj")->AsString()});
        }
        t->NetCancel();
        return -1;
    };
    f->DoConsumDinComandaClient();
    EXPECT_TRUE(cuFlag);
    EXPECT_EQ(tipDoc, "24");
    EXPECT_EQ(tranzactie, "1");
    EXPECT_EQ(operat, "1");
    EXPECT_EQ(data, DateToStr(EncodeDate(2024, 1, 20)));
    const std::vector<std::vector<String>> asteptat = {{"-1", FloatToStr(2.5), "Cc4711", "18", "97800001", "1"},
                                                      {"-2", "0", "Cc4711", "18", "97800003", "1"}};
    EXPECT_EQ(linii, asteptat);
    EXPECT_FALSE(IesiriDB && IesiriDB->BonConsFromCmdClient);

    // no internal-consumption rest: the error, no generator
    Stocata(18, "nrdoc = 4712, operat = 1");
    LinieStocata(codComanda, 4, 3, 0);
    LinieStocata(codComanda, 5, 0, 3);
    m->ComandTable->NetRefresh();
    int generari = 0;
    f->AdaugaNota = [&](TAddNewDoc &) -> int64_t { return ++generari; };
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->DoConsumDinComandaClient();
    EXPECT_EQ(mesaj.text, Shown("Comanda nu are resturi cu modalitate de inchidere  = \"Consum intern\"``"));
    EXPECT_EQ(generari, 0);
}

// The rows each reporting table takes: materials of kind 1 or of kind 0 under a recipe of type 2; products of kind 2
// or of kind 0 under a recipe of type 1; only this order's lines.
TEST_F(OrderNotes, TheReportingTablesTakeTheirRowsByKindAndRecipeType)
{
    Stocata(53, "operat = 1, codgest = 3");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 11, 0, 4, 97851, 1); // recipe type 1
    LinieStocata(cmd, 12, 0, 4, 97852, 1); // recipe type 2
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea) VALUES (" + IntToStr(cmd + 500) +
         ", 53, DATE '2024-01-15', 2024, 1, 1793)");
    LinieStocata(cmd + 500, 13, 0, 4, 97852, 1); // another order's line
    RandProductie(1, 11, 0, 2, 8, 8); // kind 0, recipe 1: a product
    RandProductie(2, 11, 1, 4, 2, 2); // kind 1: a material
    RandProductie(3, 11, 2, 5, 4, 4); // kind 2: a product
    RandProductie(4, 12, 0, 2, 6, 6); // kind 0, recipe 2: a material
    RandProductie(5, 13, 1, 4, 1, 1); // another order's
    auto consum = Randuri(DeschideSql(TFrmComenzi::SqlRaportare(false, cmd, 1793)).get(), {"TOTAL", "UNITAR"});
    EXPECT_EQ(consum.size(), 2u);
    EXPECT_TRUE(consum.count(2) && consum.count(4));
    EXPECT_DOUBLE_EQ(consum[4]["UNITAR"], 1.5);
    auto produse = Randuri(DeschideSql(TFrmComenzi::SqlRaportare(true, cmd, 1793)).get(), {"TOTAL"});
    EXPECT_EQ(produse.size(), 2u);
    EXPECT_TRUE(produse.count(1) && produse.count(3));
    // a line accepted with nothing gives no share per unit instead of failing the generation
    Exec("UPDATE comanda1 SET cantacceptat = 0 WHERE codcomanda1 = 97800012");
    auto zero = Randuri(DeschideSql(TFrmComenzi::SqlRaportare(false, cmd, 1793)).get(), {"UNITAR"});
    EXPECT_DOUBLE_EQ(zero[4]["UNITAR"], 0);
}

// What was taken on consumption notes: unoperated notes in REALIZAT, operated ones in CONSUMAT, cancelled in neither.
TEST_F(OrderNotes, ReportedQuantitiesMoveFromRealizedToConsumedOnceTheNoteIsOperated)
{
    Stocata(53, "operat = 1");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 21, 0, 4, 0, 1);
    RandProductie(21, 21, 1, 4, 8, 8);
    auto randul = [&]
    {
        return Randuri(DeschideSql(TFrmComenzi::SqlRaportare(false, cmd, 1793)).get(),
                       {"REALIZAT", "CONSUMAT"})[21];
    };
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat) VALUES (97830001, 24, 0, 0), (97830002, 24, 1, 1)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (97831001, 97830001, 4, 3), "
         "(97831002, 97830002, 4, 5)");
    Exec("INSERT INTO iesprodlink (codiesprodlink, codies1, codcmdprodmat, cant) VALUES "
         "(97832001, 97831001, 97810021, 3), (97832002, 97831002, 97810021, 5)");
    auto r = randul();
    EXPECT_DOUBLE_EQ(r["REALIZAT"], 3);
    EXPECT_DOUBLE_EQ(r["CONSUMAT"], 0) << "a cancelled note counts nowhere";
    Exec("UPDATE iesiri SET operat = 1 WHERE codies = 97830001");
    r = randul();
    EXPECT_DOUBLE_EQ(r["REALIZAT"], 0);
    EXPECT_DOUBLE_EQ(r["CONSUMAT"], 3);
}

// The products' accounting type: the monthly constant when set, else the article's default type unless that type
// belongs to another document template than hand-over notes.
TEST_F(OrderNotes, TheProductsInputAccountingTypeFollowsTheMonthlyConstantOrTheArticlesDefault)
{
    Stocata(53, "operat = 1");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 31, 0, 4, 0, 1);
    RandProductie(31, 31, 2, 5, 4, 4);
    Exec("DELETE FROM nartimplicite WHERE codarticol = 5 AND codsubunit = 1793");
    Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit, locatieimplicita) "
         "VALUES (97840001, 5, 1793, 97841, 12)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (97841, 'Produse finite') ON CONFLICT DO NOTHING");
    auto tip = [&]
    {
        return Randuri(DeschideSql(TFrmComenzi::SqlRaportare(true, cmd, 1793)).get(), {"CODIOARTNIR", "CODLOCNIR"})[31];
    };
    EXPECT_DOUBLE_EQ(tip()["CODIOARTNIR"], 97841) << "no template link";
    EXPECT_DOUBLE_EQ(tip()["CODLOCNIR"], 12);
    Exec("INSERT INTO ioartlink (codioartlink, codioart, codmacheta) VALUES (97842001, 97841, 19)");
    EXPECT_DOUBLE_EQ(tip()["CODIOARTNIR"], 0) << "a type of invoices";
    Exec("INSERT INTO ioartlink (codioartlink, codioart, codmacheta) VALUES (97842002, 97841, 7)");
    EXPECT_DOUBLE_EQ(tip()["CODIOARTNIR"], 97841) << "also a type of hand-over notes";
    Seteaza("CODIOARTINTRARINP", "0");
    EXPECT_DOUBLE_EQ(tip()["CODIOARTNIR"], 97841) << "the constant at 0";
    Seteaza("CODIOARTINTRARINP", "371");
    EXPECT_DOUBLE_EQ(tip()["CODIOARTNIR"], 371);
}

// Each case varies the day, the order's date or the switch (working month January 2024, or April 2024).
TEST_F(OrderNotes, GeneratedNotesAreDatedInTheWorkingMonth)
{
    Fereastra(53);
    struct Caz
    {
        const char *nume;
        TDateTime azi, dataCmd;
        bool ziComanda, nuInainte;
        TAnLuna luna;
        TDateTime asteptat;
    };
    const TAnLuna ian{2024, 1}, apr{2024, 4};
    const std::vector<Caz> cazuri = {
        {"today in the month", EncodeDate(2024, 1, 20), EncodeDate(2024, 1, 15), false, false, ian,
         EncodeDate(2024, 1, 20)},
        {"today in the month, the order's day", EncodeDate(2024, 1, 20), EncodeDate(2024, 1, 15), true, false, ian,
         EncodeDate(2024, 1, 15)},
        {"the order after today (hand-over)", EncodeDate(2024, 1, 10), EncodeDate(2024, 1, 15), false, true, ian,
         EncodeDate(2024, 1, 15)},
        {"the order after today (consumption)", EncodeDate(2024, 1, 10), EncodeDate(2024, 1, 15), false, false, ian,
         EncodeDate(2024, 1, 10)},
        {"today outside: the order's date", EncodeDate(2024, 3, 10), EncodeDate(2024, 1, 15), false, false, ian,
         EncodeDate(2024, 1, 15)},
        {"neither: the order's day", EncodeDate(2024, 6, 10), EncodeDate(2024, 3, 15), false, false, apr,
         EncodeDate(2024, 4, 15)},
        {"the 31st in a 30-day month", EncodeDate(2024, 6, 10), EncodeDate(2024, 3, 31), false, false, apr,
         EncodeDate(2024, 4, 30)},
        {"the 31st, the order's day switch", EncodeDate(2024, 4, 10), EncodeDate(2024, 3, 31), true, false, apr,
         EncodeDate(2024, 4, 30)},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru(c.luna);
        Pune("DataDoc", Variant(c.dataCmd));
        f->Azi = [&c] { return c.azi; };
        EXPECT_EQ(DateToStr(f->DataNotaGenerata(c.ziComanda, c.nuInainte)), DateToStr(c.asteptat));
    }
    g_AnLuna->SetLucru(ian);
}

TEST_F(OrderNotes, ProductionGenerationsTraceTheirStartAndEndAlsoWhenTheyStop)
{
    Stocata(53, "operat = 1");
    Urme();
    int generari = 0;
    f->AdaugaNota = [&](TAddNewDoc &) -> int64_t
    {
        ++generari;
        return -1;
    };
    // a working month before the firm's current month: nothing made, both lines written
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 2});
    for (auto comanda : {&TFrmComenzi::GenerareBonconsum1Click, &TFrmComenzi::GenerareNotadepredare1Click,
                         &TFrmComenzi::Generareraportproductie1Click})
    {
        urme.clear();
        (f.get()->*comanda)(nullptr);
        ASSERT_EQ(urme.size(), 2u);
        EXPECT_TRUE(urme[0].endsWith(" Start GENERARE "));
        EXPECT_TRUE(urme[1].startsWith("crono=") && urme[1].endsWith(" End GENERARE "));
    }
    EXPECT_EQ(generari, 0);
    // an order dated before the current month: the report stops with its error
    g_AnLuna->SetLucru({2024, 2});
    urme.clear();
    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->Generareraportproductie1Click(nullptr);
    EXPECT_EQ(mesaj.text, Shown("Data pe luna inchisa ! ## Generare oprita !"));
    EXPECT_EQ(urme.size(), 2u);
    EXPECT_EQ(generari, 0);
    g_AnLuna->SetLucru({2024, 1});
    g_AnLuna->SetCurent({2024, 1});
    // not an internal order: nothing, not even the trace
    Stocata(18, "operat = 1");
    Urme();
    urme.clear();
    f->GenerareBonconsum1Click(nullptr);
    EXPECT_TRUE(urme.empty());
}

// The consumption note of an internal order: the filter row, the module's flags while the generator runs and after,
// the note's header and its reporting table.
TEST_F(OrderNotes, TheInternalOrdersConsumptionNoteIsFilledFromItsReportingTable)
{
    Seteaza("NRI_CI_BC", "1");
    Stocata(53, "operat = 1, codgest = 3, nri = 'N-7'");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 41, 0, 4, 97852, 1);
    RandProductie(41, 41, 0, 2, 6, 6);
    Urme();
    bool raportare = false;
    int64_t doarDe = 0;
    String filtru, obs, nri, gest, tranzactie;
    int randuri = -1;
    f->AdaugaNota = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = dynamic_cast<TIesiriDB *>(g.XDB);
        raportare = ies->FromRaportare;
        filtru = Val("SELECT string_agg(filtru || '/' || valoare || '/' || valoare1, ',') FROM pg_temp.tmp_manevra_liste");
        TQlvDBMasterTable *t = ies->IesTable;
        t->SetConnection(a);
        t->Open();
        t->NetAppend();
        obs = t->FieldByName("Obs")->AsString();
        nri = t->FieldByName("NRI")->AsString();
        gest = t->FieldByName("CodGestProd")->AsString();
        tranzactie = t->FieldByName("TipTranzactie")->AsString();
        doarDe = ies->DoarDePeComanda;
        randuri = ies->TablaConsum ? ies->TablaConsum->RecordCount() : -1;
        t->NetCancel();
        return 5;
    };
    f->GenerareBonconsum1Click(nullptr);
    EXPECT_TRUE(raportare);
    EXPECT_EQ(filtru, "CODCOMANDA/" + IntToStr(cmd) + "/GENNP");
    EXPECT_EQ(obs, "raportare automata");
    EXPECT_EQ(nri, "N-7");
    EXPECT_EQ(gest, "3");
    EXPECT_EQ(tranzactie, "2");
    EXPECT_EQ(doarDe, cmd);
    EXPECT_EQ(randuri, 1);
    EXPECT_EQ(urme.size(), 2u);
    // the table stays with the window until the next generation; the module's flags went with the generator
    ASSERT_NE(f->ManevraConsClone, nullptr);
    EXPECT_EQ(f->ManevraConsClone->RecordCount(), 1);
    EXPECT_FALSE(IesiriDB && (IesiriDB->FromRaportare || IesiriDB->TablaConsum));
}

// After a saved hand-over note: the open internal orders it hands over are closed on Yes, none on No; production
// rows of kind 0 on lines consumed by kind 2 ask nothing.
TEST_F(OrderNotes, ASavedHandOverNoteClosesTheOrdersItHandsOverOnlyOnYes)
{
    Seteaza("InchidCmdIntDinNP", "1");
    Stocata(53, "operat = 1");
    const int64_t a1 = codComanda;
    LinieStocata(a1, 51, 0, 4, 0, 1);
    RandProductie(51, 51, 2, 5, 4, 4);
    Stocata(53, "operat = 1");
    const int64_t a2 = codComanda;
    LinieStocata(a2, 52, 0, 4, 0, 1);
    RandProductie(52, 52, 0, 5, 4, 4);
    Stocata(53, "operat = 1");
    const int64_t a3 = codComanda;
    LinieStocata(a3, 53, 0, 4, 0, 2);
    RandProductie(53, 53, 0, 5, 4, 4);
    Exec("INSERT INTO intrari (codintr, tipdoc, operat) VALUES (97850001, 7, 1), (97850002, 7, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (97851001, 97850001, 5, 1), "
         "(97851002, 97850001, 5, 1), (97851003, 97850002, 5, 1)");
    Exec("INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda) VALUES (97852001, 97851001, 97810051), "
         "(97852002, 97851002, 97810052), (97852003, 97851003, 97810053)");
    EXPECT_EQ(f->ComenziPredate(97850001), (std::vector<int64_t>{a1, a2}));
    EXPECT_TRUE(f->ComenziPredate(97850002).empty()) << "kind 0 consumed by kind 2";
    auto inchise = [&] {
        return Val("SELECT string_agg(COALESCE(inchisa, 0)::text, ',' ORDER BY codcomanda) FROM comanda WHERE "
                   "codcomanda IN (" + IntToStr(a1) + ", " + IntToStr(a2) + ", " + IntToStr(a3) + ")");
    };
    for (bool da : {false, true})
    {
        SCOPED_TRACE(da);
        f->AdaugaNota = [](TAddNewDoc &) -> int64_t { return 97850001; };
        String intrebare;
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &mf = dynamic_cast<TMessageForm &>(form);
                intrebare = mf.MsgLAbel->Caption();
                form.SetModalResult(da ? mrYes : mrNo);
            });
        f->GenerareNotadepredare1Click(nullptr);
        EXPECT_EQ(intrebare, Shown("Predare comenzi interne ! ## Inchid comenzile implicate ?"));
        EXPECT_EQ(inchise(), da ? "1,1,0" : "0,0,0");
    }
    // nothing saved: no question
    f->AdaugaNota = [](TAddNewDoc &) -> int64_t { return -1; };
    f->GenerareNotadepredare1Click(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// The production report: one line per order line, whatever its closing mode or quantity; the header from the
// order's date and section.
TEST_F(OrderNotes, TheProductionReportGetsOneLinePerOrderLine)
{
    Stocata(53, "operat = 1, codgest = 3, prefixdoc = 'CI', nrdoc = 77");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 61, 0, 4, 97851);
    LinieStocata(cmd, 62, 2, 0);
    LinieStocata(cmd, 63, 3, 1);
    m->ComandTable->NetRefresh();
    std::vector<String> linii;
    String sectie, an, luna, peFormatie;
    bool dinComanda = false;
    f->AdaugaNota = [&](TAddNewDoc &g) -> int64_t
    {
        auto *r = dynamic_cast<TDBRaportP *>(g.XDB);
        dinComanda = r->FromComanda;
        r->RaportP->SetConnection(a);
        r->RaportP->Open();
        r->RaportP->NetAppend();
        sectie = r->RaportP->FieldByName("SECTIE")->AsString();
        an = r->RaportP->FieldByName("AN")->AsString();
        luna = r->RaportP->FieldByName("LUNA")->AsString();
        peFormatie = r->RaportP->FieldByName("PE_FORMATIE")->AsString();
        for (r->RaportP0->First(); !r->RaportP0->Eof(); r->RaportP0->Next())
            linii.push_back(r->RaportP0->FieldByName("CODCOMANDA1")->AsString() + " " +
                            r->RaportP0->FieldByName("COMANDA")->AsString() + " " +
                            r->RaportP0->FieldByName("CODRETETA")->AsString());
        // saved as the report's window saves it
        r->RaportP->NetPost();
        return r->RaportP->FieldByName("CODRAPORTP")->AsLargeInt();
    };
    f->Generareraportproductie1Click(nullptr);
    EXPECT_TRUE(dinComanda);
    EXPECT_EQ(sectie, "3");
    EXPECT_EQ(an, "2024");
    EXPECT_EQ(luna, "1");
    EXPECT_EQ(peFormatie, "1");
    const String ref = "CI77/" + DateToStr(EncodeDate(2024, 1, 15));
    EXPECT_EQ(linii, (std::vector<String>{"97800061 " + ref + " 97851", "97800062 " + ref + " 0",
                                          "97800063 " + ref + " 0"}));
    EXPECT_FALSE(DBRaportP && DBRaportP->FromComanda);
    // read back by the server: the header and one stored line per order line
    EXPECT_EQ(Val("SELECT string_agg(r.sectie || '/' || r.an || '/' || r.luna || '/' || r.pe_formatie || '/' || "
                  "r0.codcomanda1 || '/' || COALESCE(r0.codreteta, 0) || '/' || r0.comanda, ',' ORDER BY "
                  "r0.codcomanda1) FROM raportp r JOIN raportp0 r0 ON r0.codraportp = r.codraportp WHERE "
                  "r0.codcomanda1 BETWEEN 97800061 AND 97800063"),
              "3/2024/1/1/97800061/97851/" + ref + ",3/2024/1/1/97800062/0/" + ref + ",3/2024/1/1/97800063/0/" + ref);
}

// An order from cash-register processing hands its products over in the cash management unit with the intermediate
// accounting type, whatever the query found.
TEST_F(OrderNotes, AnOrderFromCashProcessingHandsOverInTheCashUnit)
{
    Stocata(53, "operat = 1, codgest = 3", [](TComandDB *c)
            {
                c->FromMonetare = true;
                c->GestMonetar = 41;
                c->ContIntermediar = 371;
            });
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 81, 0, 4, 97851, 1);
    RandProductie(81, 81, 2, 5, 4, 4);
    RandProductie(82, 81, 0, 2, 4, 4);
    f->AdaugaNota = [&](TAddNewDoc &g) -> int64_t
    {
        auto *intr = dynamic_cast<TIntrariDB *>(g.XDB);
        TQlvDBMasterTable *t = intr->IntrTable;
        t->SetConnection(a);
        t->Open();
        t->NetAppend();
        t->NetCancel();
        return -1;
    };
    // the session's book has no hand-over notes: told at the new record
    Mesaj carnet;
    ExpectMessage(carnet);
    f->GenereazaNP();
    ASSERT_NE(f->ManevraConsClone, nullptr);
    auto r = Randuri(f->ManevraConsClone.get(), {"CodGestNir", "CODIOARTNIR"});
    ASSERT_EQ(r.size(), 2u);
    for (auto &[rand, v] : r)
    {
        EXPECT_DOUBLE_EQ(v["CodGestNir"], 41) << rand;
        EXPECT_DOUBLE_EQ(v["CODIOARTNIR"], 371) << rand;
    }
}

// The hand-over note opens in the input window in reporting mode over the order's product rows, its header filled;
// closed unsaved, the module's flags go and nothing is asked.
TEST_F(OrderNotes, TheHandOverNoteOpensInTheInputWindowOverTheOrdersProductRows)
{
    QLVDB_UserCode = 0;
    Seteaza("InchidCmdIntDinNP", "1");
    Stocata(53, "operat = 1, codgest = 3, codformatie = 8, schimb = 2");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 71, 0, 4, 97851, 1);
    RandProductie(71, 71, 2, 5, 4, 4);
    RandProductie(72, 71, 1, 4, 4, 4);
    m->ComandTable->NetRefresh();
    Urme();
    f->Azi = [] { return EncodeDate(2024, 1, 20); };
    bool vazut = false;
    std::vector<String> mesaje;
    for (int i = 0; i < 3; ++i)
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                if (auto *mf = dynamic_cast<TMessageForm *>(&form))
                {
                    // the session's book has no hand-over notes, the firm no hand-over unit: told on the way
                    mesaje.push_back(mf->MsgLAbel->Caption());
                    form.SetModalResult(mrOk);
                    return;
                }
                vazut = true;
                auto *fi = dynamic_cast<TFrmIntrari *>(&form);
                EXPECT_NE(fi, nullptr) << form.ClassName().toStdString();
                EXPECT_TRUE(fi && fi->Activated);
                ASSERT_NE(IntrariDB, nullptr);
                EXPECT_TRUE(IntrariDB->FromRaportare);
                EXPECT_FALSE(IntrariDB->SkipVerifUnicNrDoc);
                EXPECT_EQ(IntrariDB->DoarDePeComanda, cmd);
                ASSERT_NE(IntrariDB->TablaConsum, nullptr);
                EXPECT_EQ(IntrariDB->TablaConsum, f->ManevraConsClone.get());
                EXPECT_EQ(IntrariDB->TablaConsum->RecordCount(), 1);
                EXPECT_EQ(IntrariDB->TablaConsum->FieldByName("CODOBIECT")->AsLargeInt(), 5);
                TDataSet *n = IntrariDB->IntrTable;
                EXPECT_EQ(n->FieldByName("TipDoc")->AsInteger(), 7);
                EXPECT_EQ(n->FieldByName("Obs")->AsString(), "raportare automata");
                EXPECT_EQ(n->FieldByName("CodGestProd")->AsLargeInt(), 3);
                EXPECT_EQ(n->FieldByName("CodFormatie")->AsLargeInt(), 8);
                EXPECT_EQ(n->FieldByName("Schimb")->AsLargeInt(), 2);
                EXPECT_EQ(DateToStr(n->FieldByName("DataDoc")->AsDateTime()), DateToStr(EncodeDate(2024, 1, 20)));
                form.SetModalResult(mrCancel);
            });
    f->GenerareNotadepredare1Click(nullptr);
    EXPECT_TRUE(vazut);
    for (const String &x : mesaje)
        EXPECT_TRUE(x.startsWith("Nu ai nici un carnet de documente disponibil.")) << x.toStdString();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(IntrariDB && (IntrariDB->FromRaportare || IntrariDB->TablaConsum));
    EXPECT_EQ(urme.size(), 2u);
}

// "OpenNPInCmdInt": an internal order with products left to hand over opens on its hand-over note.
TEST_F(OrderNotes, AnInternalOrderWithARestToHandOverOpensOnItsHandOverNoteWhenTheFirmSaysSo)
{
    for (const char *deschide : {"0", "1"})
    {
        SCOPED_TRACE(deschide);
        Seteaza("OpenNPInCmdInt", deschide);
        Stocata(53, "operat = 1");
        LinieStocata(codComanda, String(deschide) == "1" ? 92 : 91, 0, 4, 97851, 1);
        RandProductie(String(deschide) == "1" ? 92 : 91, String(deschide) == "1" ? 92 : 91, 2, 5, 4, 3);
        // a second window over the order, its generator answered before it is shown
        f.reset();
        f = std::make_unique<TFrmComenzi>(nullptr);
        int generari = 0;
        f->AdaugaNota = [&](TAddNewDoc &g) -> int64_t
        {
            EXPECT_NE(dynamic_cast<TIntrariDB *>(g.XDB), nullptr);
            ++generari;
            return -1;
        };
        Urme();
        urme.clear();
        f->Show();
        h.ProcessMessages();
        EXPECT_EQ(generari, String(deschide) == "1" ? 1 : 0);
        EXPECT_EQ(urme.size(), String(deschide) == "1" ? 2u : 0u);
    }
}

// The internal order's consumption note opens in the sales window in reporting mode over the order's material rows;
// closed unsaved, the module's flags go.
TEST_F(OrderNotes, TheConsumptionNoteOpensInTheSalesWindowOverTheOrdersMaterialRows)
{
    QLVDB_UserCode = 0;
    Stocata(53, "operat = 1, codgest = 3");
    const int64_t cmd = codComanda;
    LinieStocata(cmd, 101, 0, 4, 97852, 1);
    RandProductie(101, 101, 1, 4, 8, 8);
    RandProductie(102, 101, 2, 5, 4, 4);
    m->ComandTable->NetRefresh();
    Urme();
    bool vazut = false;
    h.ExpectModal(
            [&](TCustomForm &form)
            {
                vazut = true;
                EXPECT_EQ(form.ClassName(), "TFrmIesiri");
                ASSERT_NE(IesiriDB, nullptr);
                EXPECT_TRUE(IesiriDB->FromRaportare);
                EXPECT_FALSE(IesiriDB->BonConsFromCmdClient);
                EXPECT_EQ(IesiriDB->DoarDePeComanda, cmd);
                ASSERT_NE(IesiriDB->TablaConsum, nullptr);
                EXPECT_EQ(IesiriDB->TablaConsum->RecordCount(), 1);
                EXPECT_EQ(IesiriDB->TablaConsum->FieldByName("CODOBIECT")->AsLargeInt(), 4);
                EXPECT_EQ(IesiriDB->IesTable->FieldByName("TipTranzactie")->AsInteger(), 2);
                form.SetModalResult(mrCancel);
            });
    f->GenerareBonconsum1Click(nullptr);
    EXPECT_TRUE(vazut);
    EXPECT_FALSE(IesiriDB && (IesiriDB->FromRaportare || IesiriDB->TablaConsum));
    EXPECT_EQ(urme.size(), 2u);
}
