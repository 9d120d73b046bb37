// The sales window's extra billed services over the sandbox: the units a service is charged by (distance, mass,
// volume, rounded half to even, at least one), the tier that holds them, the start amount with its share of the
// document's value, the fixed voucher, and the service line the charge becomes; the header's analysis project;
// billing the taxes of the goods.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "sales/invoicing/ServFact.h"
#include "sales/invoicing/ServFactDB.h"

#include <memory>
#include <vector>

namespace
{
class IesiriS152Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriS152Db() : IesiriFrmDbBase(79600) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // article 3 the billed service, on its service account
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (79601, '704', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (79601, 79601, 2020, 1)");
        Exec("UPDATE nart SET tiparticol = '1', contserviciu = 79601 WHERE codarticol = 3");
    }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    void Antet(const char *Camp, const Variant &V)
    {
        f->SkipDataCh = true;
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->FieldByName(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    void Rand(int64_t Obiect, double Cant, double PU, double ProcTVA, const char *Tip = "=")
    {
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Proctva)->SetAsFloat(ProcTVA);
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // A service definition of article 3 with its tiers ("pana la", value of a unit).
    void Serviciu(int64_t Cod, int Mod, double StartKm, double StartCant, double ProcKm, double ProcCant,
                  std::vector<std::pair<double, double>> Trepte)
    {
        Exec(QString("INSERT INTO servfact (codservfact, denumire, modcalcul, codobiect, sumapornirekm, "
                     "sumapornirecant, procpornirekm, procpornirecant) VALUES (%1, 'Transport %1', %2, 3, %3, %4, "
                     "%5, %6)")
                 .arg(Cod)
                 .arg(Mod)
                 .arg(StartKm)
                 .arg(StartCant)
                 .arg(ProcKm)
                 .arg(ProcCant));
        int i = 0;
        for (const auto &[panala, valoare] : Trepte)
            Exec(QString("INSERT INTO servfact1 (codservfact1, codservfact, panala, valoare) VALUES (%1, %2, %3, %4)")
                     .arg(Cod * 10 + ++i)
                     .arg(Cod)
                     .arg(panala)
                     .arg(valoare));
    }
    // The window of an invoice to the client's location that far away, with the goods of article 1 (of that mass
    // and volume a unit).
    void Factura(double Km, double Masa, double Volum)
    {
        Exec(QString("UPDATE nagenda SET km = %1 WHERE codagenda = 7002").arg(Km));
        Exec(QString("UPDATE nartobj SET masa = %1, volum = %2 WHERE codobiect = 1").arg(Masa).arg(Volum));
        KConst->ResetArticole();
        Fereastra(19);
        Antet("Partener", Variant(7001LL));
        Antet("CodLocatie", Variant(7002LL));
    }
    // The services' search answers with this definition.
    void Alege(int64_t Cod, int Mod)
    {
        ales = std::make_unique<TMemTable>(nullptr);
        ales->FieldDefs().Add("CODSERVFACT", ftFloat, 0);
        ales->FieldDefs().Add("DENUMIRE", ftString, 100);
        ales->FieldDefs().Add("MODCALCUL", ftFloat, 0);
        ales->CreateDataSet();
        ales->Append();
        ales->FieldByName("CODSERVFACT")->SetAsFloat(double(Cod));
        ales->FieldByName("DENUMIRE")->SetAsString("Transport");
        ales->FieldByName("MODCALCUL")->SetAsFloat(Mod);
        ales->Post();
        f->AlegeDinCautare = [this](TQlvDBDataConnection *) { return static_cast<TDataSet *>(ales.get()); };
    }
    // The service lines as "quantity x price" (with the tax when not 0).
    String LiniiServiciu() const
    {
        String r;
        for (L()->First(); !L()->Eof(); L()->Next())
            if (L()->Fields(fIESIRI1_Codobiect)->AsLargeInt() == 3)
                r += FormatFloat("0.####", L()->Fields(fIESIRI1_Cant)->AsFloat()).replace(',', '.') + "x" +
                     FormatFloat("0.####", L()->Fields(fIESIRI1_Pu)->AsFloat()).replace(',', '.') +
                     (L()->FieldByName("Taxa")->AsInteger() ? " taxa " + L()->FieldByName("Taxa")->AsString()
                                                             : String()) +
                     ";";
        return r;
    }
    std::unique_ptr<TMemTable> ales;
};

TEST_F(IesiriS152Db, AServiceChargesTheTierHoldingTheDocumentsUnitsOverItsStartAmount)
{
    // goods: 2 units of 100 at 19% VAT (238 with VAT), each unit 5 kg and 250000 cm3 (0.25 m3)
    struct Caz
    {
        const char *caz;
        int mod;
        double km, masa, startKm, startCant, procKm, procCant;
        std::vector<std::pair<double, double>> trepte;
        const char *linii;
        double unitati;
    } cazuri[] = {
        // 37.4 km: 37 units, the 50 tier, 20 + 2 x 37
        {"distance", 0, 37.4, 5, 20, 0, 0, 0, {{10, 2.5}, {50, 2}}, "1x94;", 37},
        {"distance of 2.5 goes down to 2", 0, 2.5, 5, 0, 0, 0, 0, {{100, 1}}, "1x2;", 2},
        {"distance of 3.5 goes up to 4", 0, 3.5, 5, 0, 0, 0, 0, {{100, 1}}, "1x4;", 4},
        // the percent of the value with VAT joins the start
        {"distance with a share of the value", 0, 10, 5, 20, 0, 10, 0, {{100, 1}}, "1x53.8;", 10},
        // 10 km x 10 kg = 100 units; both starts and both percents
        {"distance and mass", 3, 10, 5, 1, 2, 5, 5, {{1000, 0.5}}, "1x76.8;", 100},
        {"goods without mass count one unit", 3, 10, 0, 0, 0, 0, 0, {{100, 1}}, "1x1;", 1},
        {"mass times distance under a half counts one unit", 3, 0.04, 5, 0, 0, 0, 0, {{100, 1}}, "1x1;", 1},
        // 10 kg, the quantity start only
        {"mass", 4, 99, 5, 50, 3, 0, 0, {{100, 1}}, "1x13;", 10},
        // 0.5 m3 rounds to 0 and counts one unit
        {"volume", 2, 99, 5, 0, 0, 0, 0, {{100, 7}}, "1x7;", 1},
        {"units above every tier", 0, 120, 5, 20, 0, 0, 0, {{10, 2.5}, {50, 2}}, "", 120},
        {"a zero value", 0, 5, 5, 0, 0, 0, 0, {{10, 0}}, "", 5},
    };
    int64_t cod = 79610;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Serviciu(++cod, c.mod, c.startKm, c.startCant, c.procKm, c.procCant, c.trepte);
        Factura(c.km, c.masa, 250000);
        Rand(1, 2, 100, 19);
        TServFact s(c.mod, cod, 7002, L(), 19);
        EXPECT_NEAR(s.ValoareCuTVA, 238, 1e-9);
        EXPECT_EQ(s.Unitati, c.unitati);
        Alege(cod, c.mod);
        f->Serviciisuplimentarefacturate1Click(nullptr);
        EXPECT_EQ(LiniiServiciu(), c.linii);
    }
}

TEST_F(IesiriS152Db, AVoucherNeedsNoTierAndBecomesOneServiceLineOfItsFixedSum)
{
    Serviciu(79601, 5, 35, 99, 50, 50, {});
    Factura(37.4, 5, 0);
    Rand(1, 2, 100, 19);
    Alege(79601, 5);
    f->Serviciisuplimentarefacturate1Click(nullptr);
    ASSERT_EQ(LiniiServiciu(), "1x35 taxa 2;");
    // the line as a service of its article, on its account, the definition's code kept
    ASSERT_TRUE(L()->Locate("CodObiect", Variant(3LL), {}));
    EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "S");
    EXPECT_EQ(L()->Fields(fIESIRI1_Paritate)->AsFloat(), 1);
    EXPECT_FALSE(L()->Fields(fIESIRI1_Denobiect)->AsString().isEmpty());
    EXPECT_EQ(L()->Fields(fIESIRI1_Contserviciu)->AsLargeInt(), 79601);
    EXPECT_EQ(L()->Fields(fIESIRI1_Simbolcontserv)->AsString(), "(704)");
    if (TField *s = L()->FindField("CodSerie"))
        EXPECT_EQ(s->AsLargeInt(), 79601);
    // the goods stay as they were
    ASSERT_TRUE(L()->Locate("CodObiect", Variant(1LL), {}));
    EXPECT_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 2);
}

TEST_F(IesiriS152Db, TheEngineCallsItsEventsAroundTheLinesAndNoneWhenNothingIsCharged)
{
    Serviciu(79602, 0, 20, 0, 0, 0, {{50, 2}});
    Factura(37.4, 5, 0);
    Rand(1, 1, 10, 0);
    String urme;
    {
        TServFact s(0, 79602, 7002, L(), 19);
        s.FBeforeImportStart = [&urme](TServFact *) { urme += "inceput;"; };
        s.FAfterArtSelected = [&urme](TDataSet *l) { urme += "articol " + l->FieldByName("CodObiect")->AsString() + ";"; };
        s.FAfterLinieImportata = [&urme](TDataSet *l)
        { urme += "linie " + FormatFloat("0.##", l->FieldByName("PU")->AsFloat()).replace(',', '.') + ";"; };
        s.FAfterImportDone = [&urme](TServFact *) { urme += "sfarsit;"; };
        s.Execute();
    }
    EXPECT_EQ(urme, "inceput;articol 3;linie 94;sfarsit;");
    // far beyond the only tier: no row, no event
    urme.clear();
    Factura(80, 5, 0);
    Rand(1, 1, 10, 0);
    TServFact s(0, 79602, 7002, L(), 19);
    s.FBeforeImportStart = [&urme](TServFact *) { urme += "inceput;"; };
    s.FAfterImportDone = [&urme](TServFact *) { urme += "sfarsit;"; };
    s.Execute();
    EXPECT_EQ(urme, "");
    EXPECT_EQ(LiniiServiciu(), "");
}
} // namespace

namespace
{
TEST_F(IesiriS152Db, TheHeadersAnalysisLookupShowsTheDocumentsProjectFromTheProjectsList)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza, inactiv) VALUES (79650, 'Proiect depozit', 0), "
         "(79651, 'Proiect vechi', 1)");
    Fereastra(19);
    ASSERT_NE(f->BAnaliza, nullptr);
    EXPECT_EQ(f->BAnaliza->Parent(), f->PAnaliza);
    EXPECT_EQ(f->BAnaliza->DataField(), "CODANALIZA");
    EXPECT_EQ(f->BAnaliza->LookupSource(), f->DCAnaliza);
    Antet("CODANALIZA", Variant(79650LL));
    f->BAnaliza->UpdateText();
    h.ProcessMessages();
    EXPECT_EQ(f->BAnaliza->Text(), "Proiect depozit");
    // the active projects are offered
    TDataSet *v = f->DCAnaliza->DataSet();
    ASSERT_NE(v, nullptr);
    if (!v->Active())
        v->Open();
    EXPECT_TRUE(v->Locate("CODANALIZA", Variant(79650LL), {}));
    EXPECT_FALSE(v->Locate("CODANALIZA", Variant(79651LL), {}));
}
} // namespace

namespace
{
// Article 1 carries a tax of 10% of its price billed as service 3.
class IesiriS152TaxeDb : public IesiriS152Db
{
protected:
    void SetUp() override
    {
        IesiriS152Db::SetUp();
        Exec("INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (79660, 'Timbru', 0, 0)");
        Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, facturabil, jachiz, jvanz, codservfact, "
             "bazamax, anstart, lunastart) VALUES (79660, 79660, 10, 2, 1, 0, 1, 3, 0, 2024, 1)");
        Exec("UPDATE nart1 SET codtaxa1 = 79660 WHERE codarticol = 1");
        KConst->ResetNTaxeLuna();
        KConst->ResetArticole();
    }
    // The lines as "object:quantity:tax" in order.
    String Linii() const
    {
        String r;
        L()->SetIndexFieldNames("IndexLocal");
        for (L()->First(); !L()->Eof(); L()->Next())
            r += L()->Fields(fIESIRI1_Codobiect)->AsString() + ":" +
                 FormatFloat("0.####", L()->Fields(fIESIRI1_Cant)->AsFloat()).replace(',', '.') + ":" +
                 IntToStr(L()->FieldByName("Taxa")->AsInteger()) + ";";
        return r;
    }
};

TEST_F(IesiriS152TaxeDb, BillingTaxesAddsTheTaxLinesOfTheGoodsOnceAndLeavesTheGridAsItWas)
{
    Fereastra(19);
    Antet("Partener", Variant(7001LL));
    Antet("CodLocatie", Variant(7002LL));
    Rand(1, 2, 50, 9);
    Rand(2, 1, 7, 9);
    bool ascuns = false, recalcul = false;
    auto vechi = L()->AfterPost;
    L()->AfterPost = [&, vechi](TDataSet *d)
    {
        ascuns = ascuns || !f->LArtDoc->Visible();
        recalcul = recalcul || f->flgRecalculTaxe;
        if (vechi)
            vechi(d);
    };
    for (int rulare = 1; rulare <= 2; ++rulare)
    {
        SCOPED_TRACE(rulare);
        f->Taxesiaccizefacturabile1Click(nullptr);
        // the goods of article 1 followed by their tax (10 %), billed as the service; article 2 has none
        EXPECT_EQ(Linii(), "1:2:0;3:0.1:1;2:1:0;");
    }
    // the lines were written with the grid hidden and the taxes' guard set
    EXPECT_TRUE(ascuns);
    EXPECT_TRUE(recalcul);
    EXPECT_TRUE(f->LArtDoc->Visible());
    EXPECT_FALSE(f->flgRecalculTaxe);
}

TEST_F(IesiriS152TaxeDb, BillingTaxesOnAHeaderNotBeingEditedDoesNothing)
{
    Fereastra(19);
    Rand(1, 2, 50, 9);
    T()->Cancel();
    ASSERT_EQ(T()->State(), dsBrowse);
    const String inainte = Linii();
    f->Taxesiaccizefacturabile1Click(nullptr);
    EXPECT_EQ(Linii(), inainte);
    EXPECT_EQ(inainte, "1:2:0;");
}
} // namespace

#include "retail/bcs/BarCode2d.h"
#include "retail/bcs/InterfataBCS.h"

#include <QDir>
#include <QFile>

namespace
{
TEST_F(IesiriS152Db, TheTwoDimensionalListingPrintsTheLinesRecordsWithoutAFileOrMovingTheLines)
{
    struct
    {
        const char *caz;
        int tip;
        std::vector<const char *> inceput;
    } cazuri[] = {
        // an invoice's goods go by their delivered positions (none here), its services by the line
        {"invoice", 19, {",0,1,20,Transport,"}},
        {"invoice for delivery notes", 26, {"5940000000011,0,2,50,Paine 500g,", ",0,1,20,Transport,"}},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Fereastra(c.tip);
        Antet("NrDoc", Variant(String("2417")));
        Rand(1, 2, 50, 9);
        Rand(3, 1, 20, 19, "S");
        // a discount line is no record
        Rand(1, -1, 5, 9, "G");
        L()->First();
        const int64_t curenta = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
        QStringList tiparite;
        // the print settings window is given the records
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                auto &s = dynamic_cast<TEBarCode2dCFG &>(w);
                for (int i = 0; s.Text && i < s.Text->Count(); ++i)
                    tiparite << s.Text->Strings(i);
                s.SetModalResult(mrCancel);
            });
        f->BList2DClick(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(size_t(tiparite.size()), c.inceput.size()) << tiparite.join("|").toStdString();
        for (size_t i = 0; i < c.inceput.size(); ++i)
            EXPECT_TRUE(tiparite[int(i)].startsWith(c.inceput[i])) << tiparite[int(i)].toStdString();
        // the window's lines stay where they were; no exchange file is written
        EXPECT_EQ(L()->Fields(fIESIRI1_Codies1)->AsLargeInt(), curenta);
        EXPECT_FALSE(QFile::exists(QDir::current().filePath("F_2417.TXT")));
        EXPECT_FALSE(QFile::exists(QDir::current().filePath("FAE_2417.TXT")));
    }
}
} // namespace

#include "tests/support/SearchWindow.h"

#include "framework/grids/QlvSearchForm.h"

namespace
{
TEST_F(IesiriS152Db, TheInternalOrderSearchOffersNoOrderWhichClearsTheLinesNotLinkedElsewhere)
{
    QlvSearchFormsInstall();
    Fereastra(19);
    Rand(1, 1, 4, 9);
    Rand(2, 1, 7, 9);
    TDataSet *l = L();
    std::vector<int64_t> linii;
    for (l->First(); !l->Eof(); l->Next())
    {
        linii.push_back(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        l->Edit();
        l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(77);
        l->FieldByName("CmdInt")->SetAsString("12");
        l->Post();
    }
    ASSERT_EQ(linii.size(), 2u);
    // the second line came from an order
    TDataSet *link = IesiriDB->IesLink;
    link->Append();
    link->FieldByName("CodIesLink")->SetAsLargeInt(-1);
    link->FieldByName("CodIes1")->SetAsLargeInt(linii[1]);
    link->Post();
    int randuri = -1;
    testsupport::LaCautare(h,
                           [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                           {
                               // the lines are searched on the server: by the order's text
                               auto *s = dynamic_cast<TQlvSForm *>(&sf);
                               ASSERT_NE(s, nullptr);
                               s->GFilter->SetCells(v->FieldByName("COMANDA")->Index() + 1, 0, "nedefinit");
                               s->ApplyFilterRow();
                               randuri = v->RecordCount();
                               EXPECT_TRUE(testsupport::Alege(h, sf, "CODCOMANDA1", 0));
                           });
    f->LArtDocColumns26TitleButtonClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // nothing unfinished in the firm: only the row of no order
    EXPECT_EQ(randuri, 1);
    auto cmd = [&](int64_t Cod)
    {
        EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(Cod)), {}));
        return l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt();
    };
    EXPECT_EQ(cmd(linii[0]), 0);
    EXPECT_TRUE(l->FieldByName("CmdInt")->AsString().isEmpty());
    EXPECT_EQ(cmd(linii[1]), 77);
    // the search given up: nothing changes
    testsupport::LaCautare(h, [](TQlvDBSearchBaseForm &, TDataSet *) {});
    f->LArtDocColumns26TitleButtonClick(nullptr);
    EXPECT_EQ(cmd(linii[1]), 77);
}
} // namespace

#include "platform/vcl/ExtCtrls.h"

namespace
{
TEST_F(IesiriS152Db, TheQuantityPanelsUnitNameChangesTheLinesUnit)
{
    QlvSearchFormsInstall();
    Fereastra(19);
    Rand(1, 2, 50, 9);
    L()->Edit();
    L()->Fields(fIESIRI1_Umsec)->SetAsLargeInt(1);
    L()->Fields(fIESIRI1_Denum)->SetAsString("buc");
    L()->Post();
    TPanel eticheta(nullptr);
    eticheta.SetCaption("buc");
    int randuri = -1;
    testsupport::LaCautare(h,
                           [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
                           {
                               randuri = v->RecordCount();
                               EXPECT_TRUE(testsupport::Alege(h, sf, "CODUM1", 4));
                           });
    f->ModiUM(&eticheta);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // the units of the article's unit: its own and the box of 6
    EXPECT_EQ(randuri, 2);
    EXPECT_EQ(L()->Fields(fIESIRI1_Umsec)->AsLargeInt(), 4);
    EXPECT_EQ(L()->Fields(fIESIRI1_Paritate)->AsFloat(), 6);
    EXPECT_EQ(eticheta.Caption(), "bax 6 buc");
}
} // namespace
