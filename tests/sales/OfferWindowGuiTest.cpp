// The offer window offscreen over the sandbox: its layout by offer kind, constants and rights, an offer typed,
// saved through the navigator, read back by SQL on a new connection and reopened in a new window, the discount
// prompt of a save, the supplier's variable-offer notice, the lines taken over from an older offer, and the
// header's partner, class, currency and validity reactions.
#include "tests/sales/OfferWindowFixture.h"

#include "platform/rtl/FormatSettings.h"

using offertests::OfferWindow;

// Every expectation is derived from the client flag, so each supplier expectation is the mirror of
// the client one. A column or button added for one kind needs its opposite to hold in the other
// kind.
TEST_F(OfferWindow, LayoutFollowsTheOfferKind)
{
    // Approvals stay on for both kinds in the loop, so a difference in the approvals button or the
    // final checkbox comes from the kind alone. The end of the test turns them off and expects the
    // supplier window to lose the button and get its checkbox back.
    K("AprobariOferte", "1");
    struct Caz
    {
        int32_t tip;
        const char *caption, *bpart, *denArtCli;
        bool client;
    };
    for (const Caz &c : {Caz{tipofe::Client, "Oferta catre clienti", "Client", "Denumire la client", true},
                         Caz{tipofe::Furnizor, "Oferta de la furnizori", "Furnizor", "Denumire la furnizor", false}})
    {
        Fereastra(c.tip);
        EXPECT_EQ(f->Caption(), c.caption) << c.tip;
        EXPECT_EQ(f->BPart->Caption(), c.bpart) << c.tip;
        EXPECT_EQ(f->Col("DenArtCli")->Title()->Caption(), c.denArtCli) << c.tip;
        for (const char *col : {"PretAchiz", "Marja", "ValMarja", "ValAchiz", "ProcDiscount"})
            EXPECT_EQ(Vizibil(col), c.client) << c.tip << " " << col;
        EXPECT_EQ(Vizibil("DataCertifI"), !c.client) << c.tip;
        for (TControl *b : std::initializer_list<TControl *>{f->BProforma, f->BAuto, f->BDiscPart, f->BDiscMaj,
                                                             f->chkClaseP})
            EXPECT_EQ(b->Visible(), c.client) << c.tip << " " << b->Name().toStdString();
        EXPECT_EQ(f->Baprobari->Visible(), !c.client) << c.tip << ": approvals of supplier offers only";
        EXPECT_EQ(f->ckFinaliz->Enabled(), c.client) << c.tip << ": the approvals decide FINALIZATA";
        EXPECT_EQ(f->ImportOferteFurn->Visible(), c.client) << c.tip;
        EXPECT_EQ(f->Importarticoledepeoferteclienti1->Visible(), !c.client) << c.tip;
        EXPECT_EQ(f->Actualizarecomenzicupreturidinoferta1->Visible(), !c.client) << c.tip;
        EXPECT_EQ(f->DocArtObj->FacturezTaxeAsociate, c.client) << c.tip;
        // An ASSERT, because the next two lines index entries 0 and 1 and must not run on a
        // shorter list. Entry 0 is the header's data set and entry 1 the lines'.
        ASSERT_EQ(f->DSDesignList.size(), 2u) << c.tip;
        EXPECT_EQ(f->DSDesignList[0]->DataSet(), c.client ? m->OfertaExt : m->OFERTAFEXT) << c.tip;
        EXPECT_EQ(f->DSDesignList[1]->DataSet(), c.client ? m->Oferta1Ext : m->OFERTAF1EXT) << c.tip;
        EXPECT_EQ(f->DocArtObj->TipDoc(), c.tip);
    }
    K("AprobariOferte", "0");
    Fereastra(tipofe::Furnizor);
    EXPECT_FALSE(f->Baprobari->Visible());
    EXPECT_TRUE(f->ckFinaliz->Enabled());
}

// Holding BLIND is what shows the purchase values. Without it a client offer masks them in the
// window while its engine still calculates with prices, but a supplier offer passes the
// restriction on to the engine and to the stock information.
TEST_F(OfferWindow, WithoutTheBlindRightPurchaseColumnsAreHiddenValuedOrTheEngineWorksBlind)
{
    for (bool areDrept : {true, false})
    {
        Drepturi(areDrept ? std::set<String>{"BLIND"} : std::set<String>{});
        Fereastra(tipofe::Client);
        // Hidden and visible are separate states of a column: without the right the column keeps
        // its place in the grid and only its values are masked, so both are checked.
        EXPECT_EQ(f->Col("PretAchiz")->Hidden(), !areDrept);
        EXPECT_TRUE(Vizibil("PretAchiz")) << "shown, its values hidden";
        EXPECT_FALSE(f->DocArtObj->Blind) << "a client offer's engine sees prices";
        // Both sides are booleans, so this also fails when the caption stays masked for a user who
        // has the right.
        EXPECT_EQ(f->PValAchiz->Caption() == "***", !areDrept);
        Fereastra(tipofe::Furnizor);
        EXPECT_EQ(f->DocArtObj->Blind, !areDrept);
        EXPECT_EQ(f->BlindInfoStoc, !areDrept);
    }
}

TEST_F(OfferWindow, DimensionsGoWithoutRelatedUnits)
{
    // The window is opened again for each value, as the three dimension columns and their label
    // are laid out for the constant in force: 3 shows them, 1 hides them.
    for (const char *tip : {"3", "1"})
    {
        K("VanzUMAltUMSec", tip);
        Fereastra(tipofe::Client);
        const bool rel = String(tip) == "3";
        for (const char *c : {"D1", "D2", "D3"})
            EXPECT_EQ(Vizibil(c), rel) << tip << c;
        EXPECT_EQ(f->LDimensiuni->Visible(), rel) << tip;
    }
}

TEST_F(OfferWindow, AnOfferTypedAndSavedIsStoredInTheBaseUnitAndReopens)
{
    Fereastra(tipofe::Client);
    Antet();
    // Two units of 98905, each worth 5 base units, at 12.5 per unit. Storage must hold 2 x 5 = 10
    // as the minimum quantity and 12.5 / 5 = 2.5 as the price; the second line has no such unit
    // and is stored as typed.
    Linie(2, 12.5, 98905, 5);
    Linie(3, 7);
    // When the save fails, the last message shown by the window becomes the failure text. The
    // check for an empty list comes first because back() on an empty container is undefined.
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    const String cod = Citeste("SELECT max(codoferta) FROM oferta WHERE nrdoc = '77'");
    EXPECT_EQ(Citeste("SELECT partener || ' ' || to_char(datastart, 'dd.mm') || '-' || to_char(dataend, 'dd.mm') || "
                      "' ' || tipdoc FROM oferta WHERE codoferta = " + cod),
              "98100 01.03-31.03 50");
    EXPECT_EQ(Citeste("SELECT string_agg(cantmin::float8 || '@' || pret::float8, ',' ORDER BY pret) FROM oferta1 "
                      "WHERE codoferta = " + cod),
              "10@2.5,3@7");

    // Reopening by the stored code runs the conversion backwards: 10 / 5 gives 2 units again and
    // 2.5 x 5 gives 12.5. The line is located by its unit, so its position does not matter.
    Stocata(tipofe::Client, StrToInt(cod));
    EXPECT_EQ(f->Caption(), "Oferta catre clienti");
    ASSERT_TRUE(L()->Locate("UMSec", Variant(int64_t(98905))));
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 2);
    EXPECT_EQ(L()->FieldByName("Pret")->AsFloat(), 12.5);
    EXPECT_EQ(L()->RecordCount(), 2);
}

TEST_F(OfferWindow, TheDiscountPromptOfASave)
{
    // Each case gives the constant's value, the partner, the answers queued for the prompt, and
    // the questions and discount clicks expected after two saves in a row. A Yes is remembered for
    // the second save, so there is one question and one click; a No is not, so the second save
    // asks again.
    struct Caz
    {
        const char *ce, *mod;
        int64_t part;
        std::deque<bool> raspuns;
        size_t intrebari;
        int aplicate;
    };
    const Caz cazuri[] = {
        {"3 applies without asking", "3", 98100, {}, 0, 1},
        {"4, a partner with criteria, Yes", "4", 98101, {true}, 1, 1},
        {"4, a partner with criteria, No: asked again", "4", 98101, {false, false}, 2, 0},
        {"4, a partner without criteria", "4", 98100, {}, 0, 0},
        {"1 asks", "1", 98100, {true}, 1, 1},
        {"2 asks nothing", "2", 98100, {}, 0, 0},
    };
    Exec("INSERT INTO npart (codpart, den_part) VALUES (98101, 'Client cu criterii')");
    // This row is what gives partner 98101 discount criteria. Partner 98100 has none, which is why
    // value 4 neither asks nor applies for it.
    Exec("INSERT INTO npartdisc (codpartdisc, codpart) VALUES (1, 98101)");
    for (const Caz &c : cazuri)
    {
        K("AtentionareDiscOfert", c.mod);
        Fereastra(tipofe::Client);
        Pune("Partener", Variant(c.part));
        intrebari.clear();
        raspunsuri = c.raspuns;
        int aplicate = 0;
        // The button's handler is replaced by a counter, so a click made by the save is seen
        // without running the real discount. The counter is captured by reference, so the handler
        // may be fired only while this pass of the loop lasts.
        f->BDiscMaj->OnClick = [&aplicate](TObject *) { ++aplicate; };
        // Two posts without an after-operation call between them stand for a save that is
        // repeated. The discount must not be applied a second time on top of the first.
        f->NavToolBeforeOperation(nullptr, nopPost);
        f->NavToolBeforeOperation(nullptr, nopPost);
        EXPECT_EQ(intrebari.size(), c.intrebari) << c.ce;
        EXPECT_EQ(aplicate, c.aplicate) << c.ce << ": once until the next operation";
        if (c.intrebari && String(c.mod) == "4")
            EXPECT_EQ(intrebari.front(), "``Clientul are asignate criterii de discount.\r\rAplici aceste criterii ?");
    }
    Fereastra(tipofe::Client);
    // The constant is set after the window is opened and must still take effect. With the 2 left
    // by the last case in force, nothing would be applied and the count of 2 below would fail.
    K("AtentionareDiscOfert", "3");
    int aplicate = 0;
    f->BDiscMaj->OnClick = [&aplicate](TObject *) { ++aplicate; };
    f->NavToolBeforeOperation(nullptr, nopPost);
    // Reporting a finished operation clears the memory of the discount already applied, so the
    // next post applies it once more: one click before this call and one after it make 2.
    f->NavToolAfterOperation(nullptr, nopEdit);
    f->NavToolBeforeOperation(nullptr, nopPost);
    EXPECT_EQ(aplicate, 2) << "applied again after another operation";
    // The constant is still 3, the value that applies without asking, so a count of 0 here can
    // come only from the offer kind.
    Fereastra(tipofe::Furnizor);
    aplicate = 0;
    f->BDiscMaj->OnClick = [&aplicate](TObject *) { ++aplicate; };
    f->NavToolBeforeOperation(nullptr, nopPost);
    EXPECT_EQ(aplicate, 0) << "supplier offers are not asked";
}

// The notice needs two things together: the constant at 2 and the supplier's own flag at 1. The
// loop varies the constant with the flag set, and the last part clears the flag with the constant
// back at 2.
TEST_F(OfferWindow, ASavedSupplierOfferTellsOfAVariableOfferSupplier)
{
    Exec("UPDATE npart SET preofefurnvar = 1 WHERE codpart = 98200");
    for (const char *v : {"2", "1", "0"})
    {
        K("OfFurnVariabila", v);
        Fereastra(tipofe::Furnizor);
        Antet(98200);
        Linie(1, 4);
        // Messages raised while the header and the line were typed are dropped, so what is
        // examined afterwards comes from the save.
        mesaje.clear();
        ASSERT_TRUE(Salveaza()) << v;
        // The notice is looked for as the last message, so it must be raised after any other
        // message of the same save. The empty check guards back().
        const bool anunt = !mesaje.empty() && mesaje.back() == "Atentie! Furnizorul are acceptata oferta variabila. "
                                                                "#Trebuie actualizate comenzile furnizor aferente!";
        EXPECT_EQ(anunt, String(v) == "2") << v;
        // Each pass types the same header, so the stored offers are removed before the next one is
        // saved.
        Exec("DELETE FROM oferta");
    }
    K("OfFurnVariabila", "2");
    Exec("UPDATE npart SET preofefurnvar = 0 WHERE codpart = 98200");
    Fereastra(tipofe::Furnizor);
    Antet(98200);
    Linie(1, 4);
    mesaje.clear();
    ASSERT_TRUE(Salveaza());
    EXPECT_TRUE(mesaje.empty()) << "a supplier without variable offers";
}

TEST_F(OfferWindow, AnOfferFromAnOpportunityTakesTheOlderOffersLinesOnceAndLeavesThatOffer)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, subunitatea, datastart, dataend, anulat, operat, partener) "
         "VALUES (98950, 50, '5', 2, DATE '2024-02-01', DATE '2024-02-28', 0, 1, 98100)");
    // The rows are made awkward on purpose: they are inserted against their local order, their
    // indexes 7 and 2 leave gaps, and one is stored in base units with unit 98905 while the other
    // has no unit. The copy has to sort, renumber and convert them.
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, umsec, cantmin, pret, indexlocal) VALUES "
         "(989502, 98950, 98011, 98905, 10, 2, 7), (989501, 98950, 98011, NULL, 4, 3, 2)");
    // The source offer is handed over through the callback of the opening call, because the locked
    // header buttons are checked right after it, before any activation.
    Fereastra(tipofe::Client, [](TOfertaDB *x) {
        x->FromOportunitate = true;
        x->OldCodOferta = 98950;
    });
    EXPECT_FALSE(f->BPart->Enabled());
    EXPECT_FALSE(f->BContact->Enabled());
    EXPECT_FALSE(f->BMoneda->Enabled());
    // The comparison is with the whole set, so the navigator must offer editing and nothing else:
    // no insert, delete or browsing for an offer that comes from an opportunity.
    EXPECT_TRUE(f->Nav->NavigateOptions() == TQlvDBNavigateOptions({noEdit}));
    // A window is activated each time it regains focus. The second call stands for that, and
    // copying at every activation would leave 4 lines instead of 2.
    f->QlvDBEditFormActivate(f.get());
    f->QlvDBEditFormActivate(f.get());
    ASSERT_EQ(L()->RecordCount(), 2) << "taken over once";
    // With this index First and Next follow the local numbering. Old index 2 becomes 1 and old
    // index 7 becomes 2, so the line with quantity 4 comes first.
    L()->SetIndexName("IndexLocal");
    L()->First();
    EXPECT_EQ(L()->FieldByName("IndexLocal")->AsInteger(), 1);
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 4) << "the old order";
    // A key of zero or below marks a line not stored yet. Had the copy kept 989501, saving could
    // change the older offer's row instead of adding a new one, which the query after the save
    // also checks.
    EXPECT_LE(L()->FieldByName("CodOferta1")->AsLargeInt(), 0) << "a key of its own";
    L()->Next();
    EXPECT_EQ(L()->FieldByName("IndexLocal")->AsInteger(), 2);
    // Stored as 10 base units at 2 each; in the unit of 5 that is 10 / 5 = 2 units at 2 x 5 = 10.
    EXPECT_EQ(L()->FieldByName("CantMin")->AsFloat(), 2) << "in the line's unit";
    EXPECT_EQ(L()->FieldByName("Pret")->AsFloat(), 10);
    Antet();
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_EQ(Citeste("SELECT string_agg(codoferta1 || ':' || cantmin::float8, ',' ORDER BY codoferta1) FROM oferta1 "
                      "WHERE codoferta = 98950"),
              "989501:4,989502:10")
        << "the older offer keeps its lines";
    // The count is taken through the header's number, so it shows that the copied lines hang on
    // the new offer and that both were stored.
    EXPECT_EQ(Citeste("SELECT count(*) FROM oferta1 o JOIN oferta h ON h.codoferta = o.codoferta WHERE h.nrdoc = '77'"),
              "2");
}

TEST_F(OfferWindow, ChangingThePartnerOfAnOfferWithLinesAsksAndNoRestoresIt)
{
    Fereastra(tipofe::Client);
    Antet();
    // Brings the window's remembered partner level with the header just typed; later changes are
    // compared with that remembered value.
    f->AfterMasterTableRecordChanged();
    // without lines nothing is asked
    f->BPart->SetKeyValue(98200);
    // Setting the lookup's key and calling its return handler by hand plays a user's choice. An
    // accepted choice moves OldPart along, and that is the value a refusal goes back to.
    f->BPartComeback(f->BPart);
    EXPECT_TRUE(intrebari.empty());
    EXPECT_EQ(f->OldPart, 98200);
    Linie(1, 1);
    raspunsuri = {false};
    f->BPart->SetKeyValue(98100);
    // A refusal ends in EAbort, which stops whatever would follow the choice. By then the header
    // must hold 98200 again, although the lookup was set to 98100.
    EXPECT_THROW(f->BPartComeback(f->BPart), EAbort);
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(intrebari[0], "La schimbarea partenerului se vor reincarca detaliile articolelor deja introduse! Continuati?");
    EXPECT_EQ(H()->FieldByName("Partener")->AsLargeInt(), 98200);
}

TEST_F(OfferWindow, ThePartnersCurrencyLocationAndAgent)
{
    // Builds the one-row record that the partner lookup would hand over. Fields are set by
    // position, so the order of the definitions matters: 0 is the partner, 2 the currency and 3
    // the discount, while 1 stays empty. The caller owns the table and must keep it while the
    // window reads it.
    auto partener = [](int64_t cod, int64_t moneda)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodPart", ftLargeint, 0);
        t->FieldDefs().Add("Cod_CodFiscal", ftLargeint, 0);
        t->FieldDefs().Add("CodMoneda", ftLargeint, 0);
        t->FieldDefs().Add("Discount", ftFloat, 0);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsLargeInt(cod);
        t->Fields(2)->SetAsLargeInt(moneda);
        t->Fields(3)->SetAsFloat(2.5);
        t->Post();
        return t;
    };
    struct Caz
    {
        const char *ce;
        int32_t tip;
        const char *monedaOfe;
        int64_t asteptat;
    };
    // The partner's currency is 2 in all three cases. A client offer prefers the constant's 3,
    // takes 0 as no constant and falls back to 2, and a supplier offer ignores the constant even
    // when it is set.
    for (const Caz &c : {Caz{"client offer, MonedaOFE wins", tipofe::Client, "3", 3},
                         Caz{"client offer, no MonedaOFE", tipofe::Client, "0", 2},
                         Caz{"supplier offer, the partner's", tipofe::Furnizor, "3", 2}})
    {
        K("MonedaOFE", c.monedaOfe);
        Fereastra(c.tip);
        // Test mode keeps the location step out of the currency cases; the location cases further
        // down set it for themselves.
        testare = true;
        auto p = partener(98200, 2);
        f->BPart->SetKeyValue(98200);
        f->DoAfterPartSelectat(p.get());
        EXPECT_EQ(H()->FieldByName("Moneda")->AsLargeInt(), c.asteptat) << c.ce;
    }

    // the locations: one fills itself with its agent, several open the lookup, test mode neither
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (9771, 'Agent', 'Unu'), (9772, 'Agent', 'Doi')");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, sediusocial, codagent, obs) VALUES "
         "(98301, 98200, 0, 1, 9771, 'Sediu 1')");
    struct Loc
    {
        const char *ce;
        bool testare, doua;
        int64_t locatie, agent;
        size_t deschise;
    };
    // The case with two locations must stay last: the second location it inserts remains in the
    // table, and a one-location case run after it would find two.
    for (const Loc &c : {Loc{"one location", false, false, 98301, 9771, 0},
                         Loc{"one location in test mode", true, false, 0, 0, 0},
                         Loc{"two locations", false, true, 0, 0, 1}})
    {
        if (c.doua)
            Exec("INSERT INTO nagenda (codagenda, codpart, tip, sediusocial, codagent, obs) VALUES "
                 "(98302, 98200, 0, 1, 9772, 'Sediu 2')");
        K("MonedaOFE", "0");
        Fereastra(tipofe::Client);
        testare = c.testare;
        deschise.clear();
        // A currency of 0 on the partner, with the constant at 0 too, keeps currency out of the
        // way, so these cases depend on the locations alone.
        auto p = partener(98200, 0);
        f->BPart->SetKeyValue(98200);
        f->DoAfterPartSelectat(p.get());
        EXPECT_EQ(H()->FieldByName("CodLocatie")->AsLargeInt(), c.locatie) << c.ce;
        EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), c.agent) << c.ce;
        EXPECT_EQ(deschise.size(), c.deschise) << c.ce;
    }

    // a location's agent other than the offer's
    auto sediu = [] {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CodAgent", ftLargeint, 0);
        t->CreateDataSet();
        t->Append();
        t->Fields(0)->SetAsLargeInt(9772);
        t->Post();
        return t;
    };
    struct Agent
    {
        const char *ce;
        bool drept, raspuns;
        int64_t asteptat;
        size_t intrebari;
    };
    // The offer starts with agent 9771 and the location brings 9772. Without the right the new
    // agent replaces the old one with no question; with it the user decides, and No keeps 9771.
    for (const Agent &c : {Agent{"without AGENTIESIRI taken silently", false, false, 9772, 0},
                           Agent{"with it asked, Yes", true, true, 9772, 1},
                           Agent{"with it asked, No", true, false, 9771, 1}})
    {
        Drepturi(c.drept ? std::set<String>{"AGENTIESIRI"} : std::set<String>{});
        Fereastra(tipofe::Client);
        testare = true;
        Pune("Agent", Variant(int64_t(9771)));
        intrebari.clear();
        // An answer is queued even for the case that must not ask. A question asked there would
        // show in the count compared below.
        raspunsuri = {c.raspuns};
        auto s = sediu();
        f->AfterLocatieChoosen(s.get());
        EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), c.asteptat) << c.ce;
        EXPECT_EQ(intrebari.size(), c.intrebari) << c.ce;
    }
}

TEST_F(OfferWindow, AClassClearsThePartnerAndItsDetails)
{
    Fereastra(tipofe::Client);
    Antet(98200);
    Pune("CodLocatie", Variant(int64_t(98301)));
    Pune("CodFiscal", Variant(int64_t(5)));
    Pune("CodPersC", Variant(int64_t(6)));
    f->AfterMasterTableRecordChanged();
    // Makes sure a partner was really remembered first; without this, the zero expected after the
    // class is chosen would prove nothing.
    ASSERT_EQ(f->OldPart, 98200);
    Pune("TipBeneficiar", Variant(int64_t(1)));
    Pune("CodClaseP", Variant(int64_t(981)));
    // The class is written to the header and also set in the lookup, since the return handler is
    // called directly and no user has picked anything. The handler then has to clear the partner
    // with everything that hangs on it, and swap the two panels.
    f->BClasaPart->SetKeyValue(981);
    f->BClasaPartComeback(f->BClasaPart);
    for (const char *c : {"Partener", "CodLocatie", "CodFiscal", "CodPersC"})
        EXPECT_EQ(H()->FieldByName(c)->AsLargeInt(), 0) << c;
    EXPECT_EQ(f->OldClasaP, 981);
    EXPECT_EQ(f->OldPart, 0);
    EXPECT_TRUE(f->PClasaPart->Visible());
    EXPECT_FALSE(f->PPartener->Visible());
}

TEST_F(OfferWindow, ValidityDaysAndTheCurrencyGuard)
{
    K("OfeCZileValabilitate", "30");
    Fereastra(tipofe::Client);
    Pune("DataStart", Variant(EncodeDate(2024, 3, 1)));
    // The start counts as the first day, so 30 days from 1 March end on 1 + 29 = 30 March. The end
    // is filled this way only while it is empty; the next change of the start leaves it alone.
    EXPECT_EQ(H()->FieldByName("DataEnd")->AsDateTime(), EncodeDate(2024, 3, 30)) << "29 days on";
    Pune("DataStart", Variant(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(H()->FieldByName("DataEnd")->AsDateTime(), EncodeDate(2024, 3, 30)) << "a filled end is kept";
    // The keypad is answered by the fixture. Cancelling it does not leave the old end in place but
    // sets it equal to the start, 5 March.
    tastaturaOk = false;
    f->BEndClick();
    EXPECT_EQ(H()->FieldByName("DataEnd")->AsDateTime(), EncodeDate(2024, 3, 5)) << "cancelled: one day";
    tastaturaOk = true;
    // Ten days counted from 5 March, the start included, give 5 + 9 = 14 March. Text that is not a
    // number then leaves that date as it is.
    tastat = "10";
    f->BEndClick();
    EXPECT_EQ(H()->FieldByName("DataEnd")->AsDateTime(), EncodeDate(2024, 3, 14));
    tastat = "zece";
    f->BEndClick();
    EXPECT_EQ(H()->FieldByName("DataEnd")->AsDateTime(), EncodeDate(2024, 3, 14)) << "not a number: ignored";

    Pune("OFERTAT", Variant(int64_t(1)));
    EXPECT_EQ(H()->FieldByName("DataStart")->AsDateTime(), EncodeDate(2024, 3, 5)) << "a start already set stays";

    EXPECT_TRUE(f->BMonedaClick()) << "no guard by default";
    // The guard is switched on while the window is open, and the very next click must respect it.
    // The return value tells whether the currency lookup may open.
    K("AccesModifMonOfCli", "1");
    aprobaMoneda = false;
    EXPECT_FALSE(f->BMonedaClick()) << "no approver: the lookup stays shut";
    aprobaMoneda = true;
    EXPECT_TRUE(f->BMonedaClick());
    // The constant is still 1 and nobody approves, so the click can pass only because this is a
    // supplier offer.
    Fereastra(tipofe::Furnizor);
    aprobaMoneda = false;
    EXPECT_TRUE(f->BMonedaClick()) << "supplier offers are not guarded";
}

TEST_F(OfferWindow, TheOfferCodeMenuNeedsEditAndFillsTheArticlesLines)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, subunitatea, datastart, dataend, anulat, operat, partener) "
         "VALUES (98950, 50, '5', 2, DATE '2024-02-01', DATE '2024-02-28', 0, 1, 98100)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret, codextofe) VALUES "
         "(989501, 98950, 98011, 4, 3, 'C0')");
    Stocata(tipofe::Client, 98950);
    f->CodExOfeTitleButtonClick();
    // Lets queued events run before checking, so that work the click may have put off would show
    // up here.
    h.ProcessMessages();
    EXPECT_EQ(f->FCodObiectCurent, 0) << "browsed: the stop hint only";
    EXPECT_EQ(L()->FieldByName("CodExtOfe")->AsString(), "C0");

    // Ties article 98011 to the equivalence group whose code is GR-7. The conflict clause lets the
    // test run where these rows already exist.
    Exec("INSERT INTO grechiv (codgrechiv, cod) VALUES (98701, 'GR-7') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nechiv (codgrupa, codobiect) VALUES (98701, 98011) ON CONFLICT DO NOTHING");
    Fereastra(tipofe::Client);
    Antet();
    // Two lines of the same article, because the chosen code has to reach every line of that
    // article and not just the current one.
    Linie(1, 1);
    Linie(5, 1);
    f->SchimbaCaractClient();
    // The current article is set directly, standing in for the title click, which leaves it at 0
    // when the offer is being browsed.
    f->FCodObiectCurent = 98011;
    f->RefaCodOferta("CodGrEchiv");
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_EQ(L()->FieldByName("CodExtOfe")->AsString(), "GR-7");
    // The filter on the article records must be gone afterwards, or later lookups for other
    // articles would find nothing.
    EXPECT_FALSE(f->dsArtCli->Filtered());
}

TEST_F(OfferWindow, ASavedOfferPricesASalesDocumentInANewSession)
{
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (0, 'Lei', 'RON') ON CONFLICT DO NOTHING");
    Fereastra(tipofe::Client);
    Antet();
    // Three breaks of one article: from 0 at 9, from 2 x 5 = 10 at 40 / 5 = 8, and from 100 at 6.
    // The middle one is typed in the larger unit, so the price found later also proves the stored
    // conversion.
    Linie(0, 9);
    Linie(2, 40, 98905, 5);
    Linie(100, 6);
    ASSERT_TRUE(Salveaza());
    Inchide();

    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    // The pricing code works through the global main connection, so the new one is put in its
    // place and the old one restored before the checks. The new session therefore sees only what
    // the save committed.
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    Qlv32_MainSQLConnection = b;
    TMemTable doc(nullptr);
    for (const char *c : {"CodObiect", "Cant", "PU", "Paritate", "Zile", "AdDim", "ProcDisc"})
        doc.FieldDefs().Add(c, ftFloat, 0);
    doc.FieldDefs().Add("Tiplinie", ftString, 1);
    doc.CreateDataSet();
    // Neither line reaches the break of 10 alone, and each would cost 9. Their total of 12 does
    // reach it, so both must be priced at 8.
    for (double cant : {4.0, 8.0})
    {
        doc.Append();
        doc.FieldByName("CodObiect")->SetAsFloat(98011);
        doc.FieldByName("Cant")->SetAsFloat(cant);
        doc.FieldByName("Paritate")->SetAsFloat(1);
        doc.FieldByName("Tiplinie")->SetAsString("=");
        doc.Post();
    }
    // the document's subunit is the offer's
    const auto subunitate = g_SubunitateDoc;
    g_SubunitateDoc = StrToInt(Citeste("SELECT subunitatea FROM oferta WHERE nrdoc = '77'"));
    TActualizareFromOferta a(19, &doc);
    a.CodPart = 98100;
    // The date must lie within the validity that the typed header gave the offer, 1 to 31 March,
    // or no offer would be found.
    a.DataDoc = EncodeDate(2024, 3, 15);
    a.Execute();
    g_SubunitateDoc = subunitate;
    Qlv32_MainSQLConnection = vechi;
    for (doc.First(); !doc.Eof(); doc.Next())
        EXPECT_DOUBLE_EQ(doc.FieldByName("PU")->AsFloat(), 8) << "the break of 10 (2 sets of 5) for 4 + 8, per base unit";
    b->Close();
}
// Document lines priced from the offers valid for the partner, by kind (an input reads supplier offers, an order and
// a sales document client offers, each kind its own columns): the break the article's total reaches (a total line
// counting, not rewritten), the location rule, a euro offer at the rate with a lei one beside it, the delivery date
// from the offer's days, the discount only where the kind carries it.
TEST_F(OfferWindow, DocumentLinesTakeTheOfferBreakTheirArticlesTotalReachesByKind)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // The rate's day is stored as a number of days since 30 December 1899, the zero day of
    // TDateTime. The document is dated 15 March, so the rate of 1 March has to be found as the
    // latest one before it.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(2, 3, DATE '2024-03-01' - DATE '1899-12-30', 4.97)");
    K("MonedaFactInValuta", "2");
    K("BancaCursPUV", "3");
    // the same offers on both sides: a supplier's (51) and a client's (50), partner 7141
    for (int tip : {50, 51})
    {
        // Codes are built from the document type: client offers start with 500 and supplier ones
        // with 510. The offer line written back, such as 50012, thus also shows which side was
        // read.
        const String t = IntToStr(tip), b = IntToStr(tip * 10);
        // Location 0 on an offer means it holds for any location. The document is for location 4,
        // so offers A, C and D apply and B, made for 77, does not.
        Exec("INSERT INTO oferta (codoferta, tipdoc, ofertat, operat, anulat, partener, codlocatie, subunitatea, "
             "datastart, dataend, moneda, nrdoc) VALUES "
             "(" + b + "1, " + t + ", 1, 1, 0, 7141, 0, 2, '2024-01-01', '2024-12-31', 0, 'A'), "
             "(" + b + "2, " + t + ", 1, 1, 0, 7141, 77, 2, '2024-01-01', '2024-12-31', 0, 'B'), "
             "(" + b + "3, " + t + ", 1, 1, 0, 7141, 4, 2, '2024-01-01', '2024-12-31', 0, 'C'), "
             "(" + b + "4, " + t + ", 1, 1, 0, 7141, 0, 2, '2024-01-01', '2024-12-31', 2, 'D')");
        // article 1 in breaks 0, 10 and 100; 2 for another location; 3 for the document's; 4 in euro
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin, zilec, "
             "zilel) VALUES "
             "(" + b + "11, " + b + "1, 1, 10, -1, 1, 0, 11, 2), (" + b + "12, " + b + "1, 1, 8, -3, 2, 10, 30, 5), "
             "(" + b + "13, " + b + "1, 1, 5, -9, 9, 100, 60, 9), (" + b + "21, " + b + "2, 2, 30, 0, 0, 0, 0, 0), "
             "(" + b + "31, " + b + "3, 3, 40, 0, 0, 0, 0, 0), (" + b + "41, " + b + "4, 4, 10, 0, 0, 0, 0, 0)");
    }
    // The column names differ by kind, and a null Zile means the document has no payment days. The
    // three flags tell whether the kind takes over the discount, moves the delivery date and
    // records the offer line used.
    struct Fel
    {
        int32_t Tip;
        const char *Cant, *Zile, *TipLinie;
        bool Discount, Termen, Oferta;
    };
    struct Rand
    {
        int64_t Obiect;
        const char *Tip;
        double Cant, Paritate;
    };
    // Article 1 adds up to 4 + 5 + 1 = 10, exactly the second break, so the limit itself counts as
    // reached. Without the T line the total would be 9 and the price 10. That line still keeps its
    // own price.
    const Rand linii[] = {{1, "=", 4, 1}, {1, "S", 5, 1}, {1, "T", 1, 1}, {2, "=", 1, 1}, {3, "=", 1, 1},
                           {4, "=", 1, 2}};
    // With currency offers switched off, the euro offer is passed over and its line keeps the
    // price it came with.
    for (bool inValuta : {true, false})
        for (const Fel &k : {Fel{2, "Cant", nullptr, "TipLinie", false, false, false},
                             Fel{18, "CantComandat", "Scadenta", "TipLinie", true, true, true},
                             Fel{20, "Cant", "Zile", "Tiplinie", true, false, false}})
        {
            SCOPED_TRACE(std::to_string(k.Tip) + (inValuta ? " offers in a currency" : " lei offers only"));
            K("OfertaInValuta", inValuta ? "1" : "0");
            TMemTable doc(nullptr);
            for (const char *c : {"CodObiect", k.Cant, "PU", "Paritate", "AdDim", "ProcDisc"})
                doc.FieldDefs().Add(c, ftFloat, 0);
            if (k.Zile)
                doc.FieldDefs().Add(k.Zile, ftFloat, 0);
            doc.FieldDefs().Add("Termen", ftDateTime, 0);
            doc.FieldDefs().Add("CodOferta1", ftFloat, 0);
            doc.FieldDefs().Add(k.TipLinie, ftString, 1);
            doc.CreateDataSet();
            for (const Rand &x : linii)
            {
                doc.Append();
                doc.FieldByName("CodObiect")->SetAsFloat(double(x.Obiect));
                doc.FieldByName(k.Cant)->SetAsFloat(x.Cant);
                doc.FieldByName("Paritate")->SetAsFloat(x.Paritate);
                // Price 1, discount 0 and delivery on 1 April are recognisable starting values: a
                // line that comes out with them was not touched.
                doc.FieldByName("PU")->SetAsFloat(1);
                doc.FieldByName("ProcDisc")->SetAsFloat(0);
                doc.FieldByName("Termen")->SetAsDateTime(EncodeDate(2024, 4, 1));
                doc.FieldByName(k.TipLinie)->SetAsString(x.Tip);
                doc.Post();
            }
            // the offers' subunit is the document's
            const auto subunitate = g_SubunitateDoc;
            // The offers were inserted for subunit 2. The global is set just for this run and put
            // back at once, so it does not leak into other tests.
            g_SubunitateDoc = 2;
            TActualizareFromOferta a(k.Tip, &doc);
            a.CodPart = 7141;
            a.CodLocatie = 4;
            a.DataDoc = EncodeDate(2024, 3, 15);
            a.Execute();
            g_SubunitateDoc = subunitate;
            const String b = IntToStr(k.Tip == 2 ? 510 : 500);
            std::string r;
            for (doc.First(); !doc.Eof(); doc.Next())
            {
                // Invariant settings force a decimal point, so the text does not depend on the
                // machine's locale.
                r += FormatFloat("0.##", doc.FieldByName("PU")->AsFloat(), TFormatSettings::Invariant()).toStdString() +
                     "/" + std::to_string(int(doc.FieldByName("AdDim")->AsFloat())) + "/" +
                     std::to_string(int(doc.FieldByName("ProcDisc")->AsFloat()));
                if (k.Zile)
                    r += "/" + std::to_string(int(doc.FieldByName(k.Zile)->AsFloat()));
                r += "/" + FormatDateTime("dd.mm", doc.FieldByName("Termen")->AsDateTime()).toStdString();
                r += "/" + std::to_string(doc.FieldByName("CodOferta1")->AsLargeInt()) + " ";
            }
            // price / markup / discount [/ payment days] / delivery date / offer line, line by line
            const std::string br = k.Discount ? "8/2/-3" : "8/2/0";
            const std::string zile = k.Zile ? "/30" : "", zile0 = k.Zile ? "/0" : "";
            // Delivery is the document's date plus the offer line's 5 days: 15 + 5 = 20 March.
            // Article 3 has 0 days and keeps 1 April even where the kind moves the date.
            const std::string termen = k.Termen ? "20.03" : "01.04";
            const std::string l12 = k.Oferta ? (b + "12").toStdString() : "0";
            const std::string l31 = k.Oferta ? (b + "31").toStdString() : "0";
            const std::string l41 = k.Oferta ? (b + "41").toStdString() : "0";
            // 10 euro at 4.97 is 49.7, and the line's Paritate of 2 doubles it to 99.4.
            const std::string euro = inValuta ? "99.4/0/0" + zile0 + "/01.04/" + l41 + " " : "1/0/0" + zile0 + "/01.04/0 ";
            EXPECT_EQ(r, br + zile + "/" + termen + "/" + l12 + " " + br + zile + "/" + termen + "/" + l12 + " " +
                             "1/0/0" + zile0 + "/01.04/0 " + "1/0/0" + zile0 + "/01.04/0 " + "40/0/0" + zile0 +
                             "/01.04/" + l31 + " " + euro);
        }
}


TEST_F(OfferWindow, PicturesOfAClientOfferASupplierOfferWithApprovalsAndAnOfferFromAnOpportunity)
{
    Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, subunitatea, datastart, dataend, anulat, operat, partener) "
         "VALUES (98950, 50, '5', 2, DATE '2024-02-01', DATE '2024-02-28', 0, 1, 98100)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret, indexlocal) VALUES "
         "(989501, 98950, 98011, 4, 3, 1)");
    K("AprobariOferte", "1");
    struct Caz
    {
        int32_t tip;
        bool oportunitate;
        const char *fisier;
    };
    for (const Caz &c : {Caz{tipofe::Client, false, "offer_client.png"},
                         Caz{tipofe::Furnizor, false, "offer_supplier_approvals.png"},
                         Caz{tipofe::Client, true, "offer_from_opportunity.png"}})
    {
        Fereastra(c.tip, [&c](TOfertaDB *x) {
            // a fixed day, so that the new offer's dates draw the same
            x->DataCurenta = [] { return EncodeDate(2024, 3, 15); };
            x->FromOportunitate = c.oportunitate;
            x->OldCodOferta = c.oportunitate ? 98950 : 0;
        });
        // Activation is what brings in the older offer's lines, so the window opened from an
        // opportunity gets no typed header or line afterwards.
        f->QlvDBEditFormActivate(f.get());
        if (!c.oportunitate)
        {
            Antet(c.tip == tipofe::Client ? 98100 : 98200);
            Linie(10, 2.5);
        }
        h.ProcessMessages();
        String why;
        // An EXPECT, so one differing picture does not stop the others from being compared; the
        // reason filled in by the comparison goes into the message.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + c.fisier, &why))
            << c.fisier << ": " << why.toStdString();
    }
}

TEST_F(OfferWindow, ThePartnersArticleNamesFollowTheBeneficiary)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98012, 98001, 'Profil 60')");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern, denumire, codlaclient) VALUES "
         "(98801, 98011, 98100, 'PC-1', 'Profil la client', 'X1')");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codclasep, codextern, denumire) VALUES "
         "(98802, 98011, 981, 'CL-1', 'Profil la clasa')");
    Fereastra(tipofe::Client);
    Antet();
    // Article 98011 appears twice around 98012, which has no record with the partner. All three
    // lines start with an old name, so both a missed line and a name wrongly kept would show in
    // the joined text.
    for (int64_t obiect : {98011, 98012, 98011})
    {
        L()->Append();
        L()->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        L()->FieldByName("DenArtCli")->SetAsString("vechi");
        L()->Post();
    }
    auto nume = [this]
    {
        String r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r += L()->FieldByName("DenArtCli")->AsString() + "/" + L()->FieldByName("CodExtCli")->AsString() + ";";
        return r;
    };
    f->SchimbaCaractClient();
    EXPECT_EQ(nume(), "Profil la client/PC-1;/;Profil la client/PC-1;") << "an article without a record loses its names";
    ASSERT_TRUE(f->dsArtCli->Locate("CodObiect", Variant(int64_t(98011))));
    // The article is held once, with the number of offer lines that use it: two here.
    EXPECT_EQ(f->dsArtCli->FieldByName("Count")->AsInteger(), 2);
    Pune("TipBeneficiar", Variant(int64_t(1)));
    Pune("CodClaseP", Variant(int64_t(981)));
    // With the beneficiary switched to class 981, the names must come from the class's own record,
    // and the article without one stays empty.
    f->SchimbaCaractClient();
    EXPECT_EQ(nume(), "Profil la clasa/CL-1;/;Profil la clasa/CL-1;");
}

TEST_F(OfferWindow, TheDebtsButtonAndThePrintOfAnUnapprovedOffer)
{
    std::vector<int64_t> apelat;
    Fereastra(tipofe::Client);
    // Replaces the debts window by a recorder of the partner and currency it is given. An empty
    // list afterwards means it was not called.
    f->SituatieDatorii = [&](int64_t part, int32_t moneda, TDateTime, int32_t) { apelat = {part, moneda}; };
    Antet();
    Pune("DATACERERE", Variant(EncodeDate(2024, 3, 1)));
    Pune("Moneda", Variant(int64_t(2)));
    f->SkipMasterChange = true;
    // A number of 0 counts as no number, so the button must do nothing until a real one is typed.
    Pune("NrDoc", Variant(String("0")));
    f->bSoldClick();
    EXPECT_TRUE(apelat.empty()) << "an offer without number";
    Pune("NrDoc", Variant(String("5")));
    f->SkipMasterChange = false;
    f->bSoldClick();
    EXPECT_EQ(apelat, (std::vector<int64_t>{98100, 2}));

    K("AprobariOferte", "1");
    for (const char *print : {"0", "1"})
    {
        K("PrintNeaprobat", print);
        Fereastra(tipofe::Furnizor);
        // Operated but not yet offered is the unapproved state. The layout is then refreshed by
        // hand, and the print button follows the constant: shown for 1, gone for 0.
        Pune("Operat", Variant(int64_t(1)));
        Pune("OFERTAT", Variant(int64_t(0)));
        f->ShowHideBeneficiar();
        EXPECT_EQ(f->BPrint->Visible(), String(print) == "1") << print;
    }
}

#include "lists/ListaExport.h"
#include "retail/bcs/InterfataBCS.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

namespace
{
// An offers spreadsheet waiting in the offers' folder is taken from the add menu: the article found by the
// supplier's own code keeps that code on its line, and the grid stays hidden while the lines come in.
TEST_F(OfferWindow, ASupplierSpreadsheetTakenFromTheMenuKeepsThePartnersCodesOnItsLines)
{
    QTemporaryDir program;
    const String vechi = ProgramFolder();
    platform::SetProgramFolder(program.path() + "/");
    // The destructor puts the program folder back even when an ASSERT leaves the test early. It is
    // declared after the temporary folder and so runs before that folder is deleted.
    struct Inapoi
    {
        String d;
        ~Inapoi() { platform::SetProgramFolder(d); }
    } inapoi{vechi};
    {
        TStringList ini;
        ini.Add("[InfoGeneral]");
        ini.Add("NumarFormate=1");
        ini.Add("[Format_1]");
        ini.Add("Col_IDArt=0");
        ini.Add("Col_Pret=1");
        ini.Add("Col_CantMin=2");
        // Says how the first column is to be matched: against the partner's own codes and not the
        // program's. The other keys map columns 0, 1 and 2 to the article, the price and the
        // minimum quantity.
        ini.Add("KeyIDArt=CodLaPartener");
        ini.SaveToFile(program.path() + "/ImportOferteXLS.ini");
    }
    auto w = ListaExport::NewXlsxWriter(program.path() + "/oferta.xlsx");
    w->AddSheet("Foaie");
    w->WriteString(0, 0, 0, -1, "CLI-1");
    w->WriteString(0, 1, 0, -1, "9");
    w->WriteString(0, 2, 0, -1, "3");
    w->Save();
    // Links CLI-1 to article 1 for partner 98100, the partner the header below gets. Under another
    // partner the code would lead nowhere.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern) VALUES (99901, 1, 98100, 'CLI-1')");
    K("InterfataBCS", "1");
    K("DirImpOferte", program.path());
    Fereastra(tipofe::Furnizor);
    Antet();
    ASSERT_TRUE(f->ImportOferteInFormatXLS1->Visible());
    // Opening the menu is what lists the spreadsheets found in the folder, so the handler is
    // called by hand before the entry is searched by its caption.
    f->PopUpAdd->OnPopup(f->PopUpAdd);
    TMenuItem *fis = nullptr;
    for (int i = 0; i < f->ImportOferteInFormatXLS1->Count(); ++i)
        if (f->ImportOferteInFormatXLS1->Items(i)->Caption() == "oferta.xlsx")
            fis = f->ImportOferteInFormatXLS1->Items(i);
    ASSERT_NE(fis, nullptr);
    // Starts as true, so the check below also fails if the import never calls the handler.
    bool gridVizibil = true;
    auto dupa = f->BCS->FAfterLinieImportata;
    // The original handler is wrapped and still called, because the line's normal handling must go
    // on. The grid's state is read before that call, while the import is under way.
    f->BCS->FAfterLinieImportata = [&](TDataSet *d)
    {
        gridVizibil = f->LArtDoc->Visible();
        dupa(d);
    };
    fis->OnClick(fis);
    EXPECT_FALSE(gridVizibil) << "hidden while the lines come in";
    EXPECT_TRUE(f->LArtDoc->Visible());
    ASSERT_EQ(L()->RecordCount(), 1);
    L()->First();
    EXPECT_EQ(L()->FieldByName("CodObiect")->AsLargeInt(), 1);
    EXPECT_EQ(L()->FieldByName("CodExtCli")->AsString(), "CLI-1");
    EXPECT_DOUBLE_EQ(L()->FieldByName("CantMin")->AsFloat(), 3);
    // The import has to work for the partner in the offer's header, as the same code may belong to
    // other articles with other partners.
    EXPECT_EQ(f->BCS->CodPart, 98100);
}
} // namespace
