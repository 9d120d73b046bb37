// The sales window's periphery over the sandbox: optionals multiplied by the base quantity, the quantities the
// order chooser could not take and the orders paid on the spot, tax lines of delivery notes scaled to the invoiced
// quantity, the warranty flag of an invoiced delivery note, template distribution, cost centres by agent, the
// restitution state stored on its own, campaigns and complaints, and the node kinds of the analysis lookup.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/linesources/SelAvizCmd.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
// Drives the sales window's commands from start to end, with the dialogs and searches they would
// open answered by the test. Each test writes its nomenclature rows, opens a window of a document
// type, fills the header and lines with the window's reactions held back, queues the answers and
// then calls the command. Results are read from the shared IesiriDB tables, or through a second
// session where it matters that the data was committed. Answers must be in place before the
// command runs, because it asks for them during the call.
class IesiriServFactDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriServFactDb() : IesiriFrmDbBase(77800) {}
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // The header field set without the window's reactions.
    void Antet(const char *Camp, const Variant &V)
    {
        f->SkipDataCh = true;
        // A field can be set only while the record is being edited or inserted, so a header at
        // rest is put in edit first. One already in either state is left in it, which keeps a new
        // document new.
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->FieldByName(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    void Rand(const char *Tip, int64_t Obiect, double Cant, const std::function<void(TDataSet *)> &Altele = {})
    {
        // The earlier value is put back at the end, not simply cleared, so the helper can also be
        // used while a caller holds the flag up.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        // The extra fields are set before the post, so they are stored together with the rest of
        // the line.
        if (Altele)
            Altele(L());
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // The search of the next command answers with this one row (fields by name, numbers or texts).
    void Alege(std::vector<std::pair<const char *, Variant>> Rand)
    {
        // The table is a member because the search hands out a bare pointer to it, which is used
        // after this helper returns. The answer serves any number of searches until the next call
        // replaces it and frees the previous table.
        ales = std::make_unique<TMemTable>(nullptr);
        // Texts become string fields and everything else a float field, which is why the callers
        // pass codes as 5.0 or 77840.0.
        for (const auto &[n, v] : Rand)
            ales->FieldDefs().Add(n, v.VarType() == varUString ? ftString : ftFloat, 100);
        ales->CreateDataSet();
        ales->Append();
        for (const auto &[n, v] : Rand)
            ales->FieldByName(n)->SetValue(v);
        ales->Post();
        f->AlegeDinCautare = [this](TQlvDBDataConnection *) { return static_cast<TDataSet *>(ales.get()); };
    }
    // The next number question is answered with that text.
    void Numar(const String &Text)
    {
        // Queues the answer to a single question. A command that asks for a quantity and then a
        // price needs two calls, in that order, before it is started.
        h.ExpectModal(
            [this, Text](TCustomForm &d)
            {
                h.SetText(h.Find<TEdit>(&d, "MsgEdit"), Text);
                h.Click(h.Find<TButton>(&d, "BtnOK"));
            });
    }
    // The lines as "object:quantity:price" in order.
    String Linii() const
    {
        String r;
        // Walks the live line table and leaves it at its end, so a test that needs a current line
        // must move to it again afterwards. The decimal comma is replaced to keep the expected
        // texts independent of the regional settings.
        for (L()->First(); !L()->Eof(); L()->Next())
            r += L()->Fields(fIESIRI1_Codobiect)->AsString() + ":" +
                 FormatFloat("0.####", L()->Fields(fIESIRI1_Cant)->AsFloat()).replace(',', '.') + ":" +
                 FormatFloat("0.##", L()->Fields(fIESIRI1_Pu)->AsFloat()).replace(',', '.') + ";";
        return r;
    }
    // a second session of the firm (the fixture owns it)
    TQlvSQLConnection *AltaSesiune() { return Sesiune(); }
    String ValIn(TQlvSQLConnection *b, const String &Sql)
    {
        // Reads through the given session, so changes another session has not committed are not
        // seen. No row gives an empty text, which differs from a stored 0.
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(b);
        q->SetSQLText(Sql);
        q->Open();
        return q->IsEmpty() ? String() : q->Fields(0)->AsString();
    }
    std::unique_ptr<TMemTable> ales;
};

TEST_F(IesiriServFactDb, OptionalsTakeTheBaseQuantityTimesTheirOwnAndSkipUntickedZeroAndOtherLocationKinds)
{
    // base article 5; optional 3 (2 a unit, price forced), 1 (0 a unit), 5 of another location kind
    Exec("DELETE FROM nartopt WHERE codobiect = 5");
    // article 3 a service, on its service account
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (77890, '704', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (77890, 77890, 2020, 1)");
    Exec("UPDATE nart SET tiparticol = '1', contserviciu = 77890 WHERE codarticol = 3");
    // The rows differ in the one thing each tests: 77801 has a quantity of 2 and a forced price,
    // 77802 a quantity of 0, and 77803 a location kind of 9.
    Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant, forcelei, codtiplocatie) VALUES "
         "(77801, 5, 3, 1, 2, 1, NULL), (77802, 5, 1, 1, 0, 0, NULL), (77803, 5, 5, 1, 1, 0, 9)");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codlocatie)->SetAsLargeInt(7002); });
    String oferite;
    // Takes the place of the optionals' editor and notes what it was offered. Returning true
    // accepts the list as it stands.
    f->RuleazaOptionale = [&oferite](TDataSet *o, const String &)
    {
        for (o->First(); !o->Eof(); o->Next())
            oferite += o->FieldByName("CODOBIECTOPT")->AsString() + ",";
        return true;
    };
    Alege({{"CodObiect", Variant(5.0)}, {"Denumire", Variant(String("Masina"))}});
    Numar("3");
    f->OptionaleClick(nullptr);
    // Optional 5 is dropped before the editor because of its location kind. Optional 1 is offered,
    // and its zero quantity keeps it out only when the lines are made.
    EXPECT_EQ(oferite, "3,1,");
    // the base line of 3 units, then the optional's 3 x 2
    ASSERT_EQ(L()->RecordCount(), 2) << Linii().toStdString();
    L()->First();
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 5);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 3);
    L()->Next();
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 3);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 6);
    EXPECT_EQ(L()->FieldByName("Taxa")->AsInteger(), 2) << "a forced-price optional";
    EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "S");
    EXPECT_EQ(L()->FieldByName("SimbolContServ")->AsString(), "704");
    // The code must be back to 0 once the command ends, and again after a cancelled editor further
    // down.
    EXPECT_EQ(f->CodOptionale, 0);

    // for the current line: only the optionals, an unticked one left out, the base line as it was
    L()->First();
    // Unticks the first optional offered, article 3. The one left has a quantity of 0, so the
    // command adds nothing and the two lines stay.
    f->RuleazaOptionale = [](TDataSet *o, const String &)
    {
        o->First();
        o->Edit();
        o->FieldByName("SELECTAT")->SetAsInteger(0);
        o->Post();
        return true;
    };
    Numar("3");
    f->Optionalepentruliniacurenta1Click(nullptr);
    EXPECT_EQ(L()->RecordCount(), 2) << Linii().toStdString();
    // a cancelled editor adds nothing
    L()->First();
    f->RuleazaOptionale = [](TDataSet *, const String &) { return false; };
    Numar("1");
    f->Optionalepentruliniacurenta1Click(nullptr);
    EXPECT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(f->CodOptionale, 0);
}

TEST_F(IesiriServFactDb, TheChoosersUntakenQuantitiesBecomeLinesAndMixedOnTheSpotOrdersOnlyWarn)
{
    Seteaza("ScadentePlataLoc", "1");
    // One order paid on the spot and one not, each with a line, so that taking both over gives a
    // mixed document.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, platapeloc) VALUES (77811, 18, 1), (77812, 18, 0)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (7781101, 77811), (7781201, 77812)");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
    Antet("ScadentaV", Variant(static_cast<long long>(30)));
    // The list below receives the addresses of these two locals, so they have to live as long as
    // the selection runs. The hook empties the list before it ends, and no later step finds them
    // there.
    TCantNepreluata patru(4), doi(2);
    bool rulat = false;
    f->RuleazaSelectie = [&](TESelAvizCmd *s)
    {
        rulat = true;
        s->ListNepreluate->AddObject("3", &patru);
        s->ListNepreluate->AddObject("x", &doi);
        for (int64_t linie : {7781101, 7781201})
        {
            IesiriDB->IesLink->Append();
            IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(linie);
            IesiriDB->IesLink->Post();
        }
        // the window's own step after the take-over, as the chooser raises it
        ASSERT_TRUE(s->AfterPreluareDone);
        s->AfterPreluareDone(s);
        EXPECT_TRUE(f->flgFromImport) << "the lines added keep the take-over's own flag";
        s->ListNepreluate->Clear();
    };
    Mesaj m;
    ExpectMessage(m);
    f->SelecteazaAvizeComenzi();
    ASSERT_TRUE(rulat);
    EXPECT_EQ(m.text.toStdString(), "Atentie, ai preluat comenzi cu flagul \"Plata pe loc\" diferit") << "shown without its marks";
    // the code that is no number adds nothing
    EXPECT_EQ(Linii(), "3:4:0;");
    // With mixed orders the command only warns, and the 30 set above is kept.
    EXPECT_EQ(T()->FieldByName("ScadentaV")->AsInteger(), 30);

    // all paid on the spot: due at once
    Exec("UPDATE comanda SET platapeloc = 1 WHERE codcomanda = 77812");
    // This selection adds no links of its own. The two order lines linked by the first run are
    // still on the document, and since both orders are now paid on the spot the due term drops to
    // 0.
    f->RuleazaSelectie = [](TESelAvizCmd *s) { s->AfterPreluareDone(s); };
    f->SelecteazaAvizeComenzi();
    EXPECT_EQ(T()->FieldByName("ScadentaV")->AsInteger(), 0);
}

TEST_F(IesiriServFactDb, ATaxLineFollowsItsArticlesInvoicedQuantityAndOneTakenAloneKeepsItsOwn)
{
    // delivery note 77820: article 10 units followed by its tax line of 10; note 77821: a tax line of 5 alone
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (77820, 20), (77821, 20)");
    // On note 77820 the tax row comes right after its article, both at 10, so the tax belongs to
    // that article. On note 77821 the tax row has no article before it.
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, taxa) VALUES (7782001, 77820, 1, 10, 0), "
         "(7782002, 77820, 3, 10, 1), (7782101, 77821, 3, 5, 1)");
    Fereastra(26);
    Rand("=", 1, 3);
    // Read straight after the line is added, while it is still the current one. The links below
    // need these keys.
    const int64_t art = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Rand("S", 3, 10, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    const int64_t taxa = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    Rand("S", 3, 5, [](TDataSet *l) { l->FieldByName("Taxa")->SetAsInteger(1); });
    const int64_t singura = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Each link joins a line of this invoice to the delivery note line it came from, with the
    // quantity taken: 3 of the article's 10, but the whole 10 of its tax.
    for (auto [aici, sursa, cant] : {std::tuple{art, 7782001, 3.0}, {taxa, 7782002, 10.0}, {singura, 7782101, 5.0}})
    {
        IesiriDB->IesLink->Append();
        IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(aici);
        IesiriDB->IesLink->FieldByName("CodLinieAviz")->SetAsLargeInt(sursa);
        IesiriDB->IesLink->FieldByName("Cant")->SetAsFloat(cant);
        IesiriDB->IesLink->Post();
    }
    // The tax is scaled by the article's invoiced share: 10 x 3 / 10 = 3, on the line and on its
    // link alike. The lone tax line has no article to follow and stays at 5.
    f->PondereazaTaxe();
    EXPECT_EQ(Linii(), "1:3:0;3:3:0;3:5:0;");
    ASSERT_TRUE(IesiriDB->IesLink->Locate("CodLinieAviz", Variant(7782002LL), {}));
    EXPECT_DOUBLE_EQ(IesiriDB->IesLink->FieldByName("Cant")->AsFloat(), 3);
    ASSERT_TRUE(IesiriDB->IesLink->Locate("CodLinieAviz", Variant(7782101LL), {}));
    EXPECT_DOUBLE_EQ(IesiriDB->IesLink->FieldByName("Cant")->AsFloat(), 5);
}

TEST_F(IesiriServFactDb, TheWarrantyOfAnInvoicedDeliveryNoteMayOnlyBeUnchecked)
{
    // delivery note 77830 has an invoice
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_IESIRI_AMFACTURALAAVIZ', 77830)");
    const String refuz = "Exista factura la acest aviz.\rNu poti modifica flagul \"Garantie\"";
    struct
    {
        const char *caz;
        int tip;
        bool bifat;
        const char *mesaj;
        bool permis;
        int consumator;
    } cazuri[] = {
        {"checking on an invoiced note", 20, true, "refuz", false, -1},
        {"unchecking on an invoiced note", 20, false, "", true, 0},
        {"checking on an invoice", 19, true, "", true, 2},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Fereastra(c.tip);
        Antet("CodIes", Variant(77830LL));
        Antet("TipConsumator", Variant(7LL));
        Mesaj m;
        if (*c.mesaj)
            ExpectMessage(m);
        // Starts as the opposite of what is expected, so the check passes only if the handler
        // really writes its answer.
        bool permis = !c.permis;
        f->GarantieChanging(nullptr, 0, int(c.bifat ? cbChecked : cbUnchecked), permis);
        EXPECT_EQ(permis, c.permis);
        if (*c.mesaj)
        {
            EXPECT_EQ(m.text, refuz);
        }
        EXPECT_EQ(T()->FieldByName("TipConsumator")->AsInteger(), c.consumator < 0 ? 7 : c.consumator);
    }
    // a header not being edited refuses without asking
    Fereastra(19);
    // Cancelling takes the header out of edit. No message is expected here, and permis starts as
    // true so that the refusal has to be written by the handler.
    T()->Cancel();
    bool permis = true;
    f->GarantieChanging(nullptr, 0, int(cbChecked), permis);
    EXPECT_FALSE(permis);
}

TEST_F(IesiriServFactDb, ATemplateSplitsTheQuantityOrThePriceByItsRowsWithoutEvening)
{
    Exec("INSERT INTO nparcaut (codnparcaut, nrinmatriculare) VALUES (77841, 'B-01-XYZ') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codobiect) VALUES (77840, 19, 3), (77850, 19, 3)");
    // The first template splits 50, 30 and 20 percent. Its second row names vehicle 77849, which
    // is not added above, and its third row names none. The other template has three rows of
    // 33.33, which add up to 99.99.
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, indexlocal, procent, codcentru, codauto) VALUES "
         "(7784001, 77840, 1, 50, 1, 77841), (7784002, 77840, 2, 30, 2, 77849), (7784003, 77840, 3, 20, 3, 0), "
         "(7785001, 77850, 1, 33.33, 0, 0), (7785002, 77850, 2, 33.33, 0, 0), (7785003, 77850, 3, 33.33, 0, 0)");
    struct
    {
        const char *caz;
        double sablon, tip;
        const char *cant, *pret, *linii;
    } cazuri[] = {
        {"quantity split", 77840, 0, "10", "200", "3:5:200;3:3:200;3:2:200;"},
        {"price split", 77840, 1, "10", "200", "3:10:100;3:10:60;3:10:40;"},
        {"whole to every row", 77840, 2, "10", "200", "3:10:200;3:10:200;3:10:200;"},
        {"thirds are not evened", 77850, 0, "1", "3", "3:0.3333:3;3:0.3333:3;3:0.3333:3;"},
        {"no value", 77840, 0, "10", "0", ""},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Fereastra(19);
        Alege({{"CodSplitChelt", Variant(c.sablon)}, {"CodObiect", Variant(3.0)},
               {"DEN_OBIECT", Variant(String("Transport"))}, {"TipSplit", Variant(c.tip)}});
        // The quantity is asked before the price, so the answers are queued in that order.
        Numar(c.cant);
        Numar(c.pret);
        f->Distribuiredupasablon1Click(nullptr);
        EXPECT_EQ(Linii(), c.linii);
    }
    // the vehicle's registration, "?" for an unknown vehicle and none
    String info;
    for (L()->First(); !L()->Eof(); L()->Next())
        info += L()->FieldByName("InfoMF")->AsString() + ";";
    // The last case left no lines, so the text is still empty and can collect the lines of the run
    // below.
    EXPECT_EQ(info, "");
    Fereastra(19);
    Alege({{"CodSplitChelt", Variant(77840.0)}, {"CodObiect", Variant(3.0)},
           {"DEN_OBIECT", Variant(String("Transport"))}, {"TipSplit", Variant(0.0)}});
    Numar("10");
    Numar("1");
    f->Distribuiredupasablon1Click(nullptr);
    for (L()->First(); !L()->Eof(); L()->Next())
        info += L()->FieldByName("InfoMF")->AsString() + "/" + L()->Fields(fIESIRI1_Codcentru)->AsString() + ";";
    EXPECT_EQ(info, "B-01-XYZ/1;?/2;?/3;");
}

TEST_F(IesiriServFactDb, TheAgentRuleWithoutAnAgentClearsTheCostCentresOfGoodsAndServicesOnly)
{
    Seteaza("TipButonCC", "5");
    Fereastra(19);
    auto centru = [](TDataSet *l) { l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(4); };
    // Three lines with the same centre and different line types. The goods and the service go to
    // 0, while the G line keeps its 4.
    Rand("=", 1, 1, centru);
    Rand("S", 3, 1, centru);
    Rand("G", 1, 1, centru);
    f->LArtDocColumns17TitleButtonClick(nullptr);
    String r;
    for (L()->First(); !L()->Eof(); L()->Next())
        r += L()->Fields(fIESIRI1_Codcentru)->AsString() + ";";
    EXPECT_EQ(r, "0;0;4;");
}

TEST_F(IesiriServFactDb, TheRestitutionStateIsStoredAtOnceAndKeptWhenTheDocumentIsCancelled)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, starerestituire) VALUES (77860, 20, 0)");
    Fereastra(20);
    Antet("CodIes", Variant(77860LL));
    // A separate session sees the new state only if the command has committed it, which a query in
    // the window's own session could not tell.
    TQlvSQLConnection *b = AltaSesiune();
    f->FakeStareRestituire->SetItemIndex(2);
    f->FakeStareRestituireClick(nullptr);
    // another session sees it before the window does anything more
    EXPECT_EQ(ValIn(b, "SELECT starerestituire FROM iesiri WHERE codies = 77860"), "2");
    Inchide();
    // Closing the window and rolling back must not bring the old state back, since the change no
    // longer belongs to an open transaction.
    a->Rollback();
    EXPECT_EQ(ValIn(b, "SELECT starerestituire FROM iesiri WHERE codies = 77860"), "2");
    EXPECT_EQ(Val("SELECT starerestituire FROM iesiri WHERE codies = 77860"), "2");
}

TEST_F(IesiriServFactDb, ACampaignTakesTheDocumentAsACostOrARevenueByItsKindAndMovesItOnlyWhenAsked)
{
    Exec("INSERT INTO campanii (codcampanie, denumire) VALUES (77871, 'Vara'), (77872, 'Iarna')");
    TQlvSQLConnection *b = AltaSesiune();
    // Gives the campaign and the kind as one text, such as 77871/1, read through the second
    // session so that only a committed entry counts.
    auto inCampanie = [&](int64_t Doc)
    {
        return ValIn(b, "SELECT codcampanie || '/' || tip FROM campaniidoc WHERE coddoc = " + IntToStr(Doc));
    };
    Fereastra(24);
    Antet("CodIes", Variant(77870LL));
    Alege({{"CodCampanie", Variant(77871.0)}});
    f->AddToMarketingClick(nullptr);
    EXPECT_EQ(inCampanie(77870), "77871/1") << "a consumption note is a cost";
    Fereastra(19);
    Antet("CodIes", Variant(77875LL));
    Alege({{"CodCampanie", Variant(77871.0)}});
    f->AddToMarketingClick(nullptr);
    EXPECT_EQ(inCampanie(77875), "77871/2") << "an invoice is a revenue";
    // already in a campaign: No keeps it there, Yes moves it
    Alege({{"CodCampanie", Variant(77872.0)}});
    // The document already has a campaign, so the command asks before moving it. The click on No
    // is queued first because the question is answered inside the call.
    h.ExpectModal([this](TCustomForm &d) { h.Click(dynamic_cast<TMessageForm &>(d).BtnNu); });
    f->AddToMarketingClick(nullptr);
    EXPECT_EQ(inCampanie(77875), "77871/2");
    h.ExpectModal([this](TCustomForm &d) { h.Click(dynamic_cast<TMessageForm &>(d).BtnDa); });
    // The search still answers with campaign 77872, so only the reply differs from the run before.
    // The kind stays 2 after the move.
    f->AddToMarketingClick(nullptr);
    EXPECT_EQ(inCampanie(77875), "77872/2");
}

TEST_F(IesiriServFactDb, AComplaintResolvedTwiceAddsItsLinesTwiceAndTheHeaderKeepsTheLastOne)
{
    Exec("INSERT INTO reclamatii (codreclamatie, codpart) VALUES (77880, 7001), (77881, 7001)");
    Exec("INSERT INTO reclamatii1 (codreclamatie1, codreclamatie, codobiect, cant) VALUES (7788001, 77880, 1, 2), "
         "(7788002, 77880, 3, 1), (7788101, 77881, 3, 7)");
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsLargeInt(7001); });
    Alege({{"CodReclamatie", Variant(77880.0)}});
    // One prepared answer serves both runs. The second run does not look for lines already taken
    // over, so the complaint's two lines appear twice in the expected text.
    f->Rezolvarereclamatie1Click(nullptr);
    f->Rezolvarereclamatie1Click(nullptr);
    Alege({{"CodReclamatie", Variant(77881.0)}});
    f->Rezolvarereclamatie1Click(nullptr);
    EXPECT_EQ(Linii(), "1:2:0;3:1:0;1:2:0;3:1:0;3:7:0;");
    EXPECT_EQ(T()->FieldByName("CodReclamatie")->AsLargeInt(), 77881);
}

// The node lookup lists the nodes of kinds 0 and 2 on a sale and of kinds 0 and 1 on a stock or consumption note,
// read from the server in each window.
TEST_F(IesiriServFactDb, AnalysisNodesOfSalesOrOfConsumptionAndTheChosenNodeGoesToTheLine)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (77890, 'Proiect')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod, tip) VALUES (7789001, 77890, 'N0', 0), "
         "(7789002, 77890, 'N1', 1), (7789003, 77890, 'N2', 2), (7789004, 77890, 'N87', 87)");
    Seteaza("ProiectAnaliza", "77890");
    const std::set<int64_t> vanzare{7789001, 7789003}, consum{7789001, 7789002};
    // Two document types for each set of kinds. The node of kind 87 is in neither set, so it must
    // stay hidden in all four windows.
    for (auto [tip, noduri] : {std::pair{19, vanzare}, {26, vanzare}, {24, consum}, {14, consum}})
    {
        Fereastra(tip);
        f->DCAnalizaNodConnect(f->DCAnalizaNod);
        TDataSet *v = f->DCAnalizaNod->DataSet();
        ASSERT_TRUE(v);
        // Closed and opened again so that the nodes are read under the kinds of this window and
        // not left over from an earlier one. The row with code 0 is no node and is passed over.
        v->Close();
        v->Open();
        std::set<int64_t> vazute;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CODANALIZANOD")->AsLargeInt() != 0)
                vazute.insert(v->FieldByName("CODANALIZANOD")->AsLargeInt());
        EXPECT_EQ(vazute, noduri) << tip;
    }
    // the chosen node goes to the lines through the module's rule
    TQlvDBDataViewProps *p = f->DCAnalizaNod->Props();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->AfterChoose);
}

// The module is shared: once the sale is closed another caller of its node view, which names no kinds, lists
// every kind again.
TEST_F(IesiriServFactDb, AfterASalesWindowAnotherCallerOfTheNodeViewSeesEveryKind)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (77891, 'Proiect')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod, tip) VALUES (7789101, 77891, 'N0', 0), "
         "(7789102, 77891, 'N1', 1), (7789103, 77891, 'N2', 2), (7789104, 77891, 'N87', 87)");
    Seteaza("ProiectAnaliza", "77891");
    auto noduri = [](TDataSet *v)
    {
        v->Close();
        v->Open();
        std::set<int64_t> vazute;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CODANALIZANOD")->AsLargeInt() != 0)
                vazute.insert(v->FieldByName("CODANALIZANOD")->AsLargeInt());
        return vazute;
    };
    // another caller holds the shared module before, during and after the sales windows
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    // Kept to check later that the module the windows worked with is still the same instance.
    // Otherwise the empty kinds found at the end could belong to a newly made one.
    TAnalizaDB *altul = AnalizaDB;
    Fereastra(19);
    f->DCAnalizaNodConnect(f->DCAnalizaNod);
    ASSERT_TRUE(f->DCAnalizaNod->DataSet());
    EXPECT_EQ(noduri(f->DCAnalizaNod->DataSet()), (std::set<int64_t>{7789101, 7789103}));
    // a window of another kind names its own kinds
    Fereastra(24);
    f->DCAnalizaNodConnect(f->DCAnalizaNod);
    EXPECT_EQ(noduri(f->DCAnalizaNod->DataSet()), (std::set<int64_t>{7789101, 7789102}));
    Inchide();
    ASSERT_EQ(AnalizaDB, altul);
    // The kinds live in the shared module, so closing the window has to clear them. Left set, they
    // would go on hiding nodes from the other callers.
    EXPECT_EQ(AnalizaDB->Tip, "");
    EXPECT_EQ(noduri(AnalizaDB->ViewAnalizaNod->GetView(77)),
              (std::set<int64_t>{7789101, 7789102, 7789103, 7789104}));
    // Gives back the hold taken by this test, after its last use of the module.
    TQlvDBModule::ReleaseModule(AnalizaDB);
}

TEST_F(IesiriServFactDb, BilledServicesNeedThePartnerItsLocationAndLinesBeforeTheSearch)
{
    struct
    {
        const char *caz;
        bool partener, sediu, linie;
        const char *mesaj;
    } cazuri[] = {
        {"no partner", false, true, true, "Nu ai selectat partenerul ..."},
        {"no location", true, false, true, "Nu ai selectat sediul clientului"},
        {"no lines", true, true, false, "Nu ai nici un articol pe document !!"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Fereastra(19);
        if (c.partener)
            Antet("Partener", Variant(7001LL));
        if (c.sediu)
            Antet("CodLocatie", Variant(7002LL));
        if (c.linie)
            Rand("=", 1, 1);
        bool cautat = false;
        // Notes whether the search was reached. Returning no data set stands for a search in which
        // nothing was chosen.
        f->AlegeDinCautare = [&cautat](TQlvDBDataConnection *) -> TDataSet *
        {
            cautat = true;
            return nullptr;
        };
        Mesaj m;
        ExpectMessage(m);
        f->Serviciisuplimentarefacturate1Click(nullptr);
        EXPECT_EQ(m.text, c.mesaj);
        EXPECT_FALSE(cautat);
    }
    // all given: the services' search opens
    Antet("Partener", Variant(7001LL));
    // The window is still that of the last case, whose only lack was a line. With the line added
    // below, the command must reach the search of DCServFact.
    Antet("CodLocatie", Variant(7002LL));
    Rand("=", 1, 1);
    bool cautat = false;
    f->AlegeDinCautare = [&cautat](TQlvDBDataConnection *c) -> TDataSet *
    {
        cautat = c && c->Name() == "DCServFact";
        return nullptr;
    };
    f->Serviciisuplimentarefacturate1Click(nullptr);
    EXPECT_TRUE(cautat);
}

TEST_F(IesiriServFactDb, TheReservationsWindowGetsEachDeliveredArticleOnce)
{
    Fereastra(19);
    for (int64_t o : {1, 3, 1})
    {
        // The new line stays current, so the delivery row below can take its key. Article 1 comes
        // twice, on two different lines.
        Rand("=", o, 1);
        IesiriDB->LivrTot->Append();
        IesiriDB->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        IesiriDB->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(o);
        IesiriDB->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(1);
        IesiriDB->LivrTot->Post();
    }
    String articole;
    // The table is read inside the hook, at the moment the reservations window would open, so it
    // shows what that window would be given.
    f->RuleazaRezervari = [&] { articole = Val("SELECT string_agg(DISTINCT codunic::text, ',') FROM tmp_manevra"); };
    f->Gestionarerezervaristocuri1Click(nullptr);
    EXPECT_EQ(articole, "1,3");
}

TEST_F(IesiriServFactDb, TheCostCentreSearchOfInvoicesAndNotesOffersTheServiceAccountsCentresOnly)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (77891, '628', 0)");
    Exec("UPDATE nart SET contserviciu = 77891 WHERE codarticol = 3");
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, a);
    for (auto [tip, cont] : {std::pair{19, 77891}, {20, 77891}, {24, 0}})
    {
        Fereastra(tip);
        Rand("S", 3, 1);
        // A value that none of the cases expects, so the handler must replace it each time: with
        // the service's account 77891 on types 19 and 20, and with 0 on type 24.
        CentreCostDB->CodCont = 5;
        f->BeforeShowCC(nullptr, nullptr);
        EXPECT_EQ(CentreCostDB->CodCont, cont) << tip;
    }
    TQlvDBModule::ReleaseModule(CentreCostDB);
}
} // namespace
