// The line-source engine choosing source documents and copying their lines over the sandbox: what each chosen
// document offers, the questions and messages of a run, the all-documents listing, and the copy into an output and
// an input document with the delivery records of the returned stock.
#include "tests/documents/linesources/PreluareLiniiFixture.h"

#include "documents/transfers/NTransfDB.h"

#include "tests/framework/controls/FormsTestEnv.h"

// Seeds source documents straight into the sandbox tables, lets the engine pick them into its
// working set FManLinii, and checks what reaches the destination. A test that copies opens the
// destination module first, because the engine is built on that module's line dataset. Alege then
// fills FManLinii, the test writes the quantity to take into Preluat, and ImportaLinii copies the
// rows and, where a DataModule is set, works on the delivery records too. The modules, the g_
// settings, the scripted answers in Raspuns and the texts gathered in Mesaje are shared state, so
// looped cases cancel the document and close the module before the next round.
FORMS_TEST_ENVIRONMENT;

namespace
{
using preluare::PreluareLinii;

// Offers are read back as "line:quantity", one entry per delivered position that still has
// something to give. The blocks build on each other: the second return is added to the first one,
// so their order matters.
TEST_F(PreluareLinii, WhatEachChosenDocumentOffers)
{
    // An invoice line of 10 delivered from positions 501 (5) and 502 (5).
    Iesire(10, 19, {{1001, 1, "=", 10}});
    Livrare(1, 1001, 501, 5, 19);
    Livrare(2, 1001, 502, 5, 19);
    {
        SCOPED_TRACE("4 returned: the first position offers 5, the second 1");
        // The return names position 501, yet the 6 left of the line (10 - 4) are dealt out in
        // position order: 501 gives its full 5 and 502 the remaining 1. A per-position calculation
        // would give 1 and 5 instead.
        Retur(20, 2001, 1001, 3, 501, -4);
        auto e = Engine(19, 19);
        e->DocRosu = true;
        ASSERT_TRUE(Alege(*e, 10));
        EXPECT_EQ(Oferite(*e), (std::vector<String>{"1001:5", "1001:1"}));
    }
    {
        SCOPED_TRACE("fully returned: nothing offered");
        // With -4 already returned, -6 brings the line to 10 of 10. Nothing is left to share, so
        // no row may appear, not even one with quantity zero.
        Retur(21, 2101, 1001, 4, 502, -6);
        // What was returned of the whole line, not per position.
        Constant(9102, "ReturInchisModifLivr", "1");
        Holder();
        auto e = Engine(19, 19);
        e->DocRosu = true;
        ASSERT_TRUE(Alege(*e, 10));
        EXPECT_TRUE(Oferite(*e).empty());
    }
    {
        SCOPED_TRACE("an invoice into an output to a subunit: negated");
        // The stored quantity is -2. Both the offered quantity and CantLinieDoc must come out as
        // 2: they have to turn sign together, since later proportions are taken against
        // CantLinieDoc.
        Iesire(30, 19, {{3001, 1, "=", -2}});
        auto e = Engine(19, 23);
        ASSERT_TRUE(Alege(*e, 30));
        EXPECT_EQ(Oferite(*e), (std::vector<String>{"3001:2"}));
        e->FManLinii->First();
        EXPECT_EQ(e->FManLinii->FieldByName("CantLinieDoc")->AsFloat(), 2);
    }
}

// For a delivery note the limit is what is still to be invoiced, not what was delivered. The rest
// is used up position by position, and a position reached with nothing left gives no row.
TEST_F(PreluareLinii, ADeliveryNoteLineSharesItsRestToInvoiceOverItsPositions)
{
    Iesire(14, 20, {{1401, 1, "=", 10}});
    // Only 3 of the 10 remain to invoice. Position 501 delivered 6, so it covers all 3, and 502
    // with its 4 is left out of the result.
    Exec("UPDATE iesiri1 SET restfact = 3 WHERE codies1 = 1401");
    Livrare(1, 1401, 501, 6, 20);
    Livrare(2, 1401, 502, 4, 20);
    auto e = Engine(20, 20);
    ASSERT_TRUE(Alege(*e, 14));
    EXPECT_EQ(Oferite(*e), (std::vector<String>{"1401:3"}));
    // A second document appends after the first.
    Iesire(15, 20, {{1501, 1, "=", 2}});
    Livrare(3, 1501, 501, 2, 20);
    // The same engine chooses a second document without being emptied. Rows of the first must
    // survive, which is what lets one run gather lines from several documents.
    ASSERT_TRUE(Alege(*e, 15));
    EXPECT_EQ(Oferite(*e), (std::vector<String>{"1401:3", "1501:2"}));
}

TEST_F(PreluareLinii, ARedInvoiceOfNoteInvoicesDropsWhatWasReturnedBeyondTheDelivery)
{
    Iesire(14, 20, {{1401, 1, "=", 4}});
    Livrare(1, 1401, 501, 4, 20);
    Iesire(13, 26, {{1301, 1, "=", 4}});
    Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz, cant) VALUES (1, 1301, 1401, 4)");
    // 5 returned against a delivery of 4 leaves 4 - 5 = -1. A rest below zero must drop the row;
    // offering it would turn into a quantity of the wrong sign on the red invoice.
    Retur(20, 2001, 1301, 3, 501, -5);
    auto e = Engine(26, 19);
    e->DocRosu = true;
    ASSERT_TRUE(Alege(*e, 13));
    EXPECT_TRUE(Oferite(*e).empty());
}

// The rate filter has to work when decimals are written with a comma, as a rate put into a filter
// or query as text would otherwise be misread. One rate that exists and one that does not are
// tried under that setting.
TEST_F(PreluareLinii, TheVatFilterReadsTheRateWhateverTheSeparator)
{
    Iesire(10, 19, {{1001, 1, "S", 2}, {1002, 2, "S", 3}});
    // The probe runs without a rate set by this test and collects the rates the lines really
    // carry, so the test does not depend on which rates the sandbox gives to articles 1 and 2.
    auto probe = Engine(19, 19);
    ASSERT_TRUE(Alege(*probe, 10));
    std::set<double> cote;
    for (probe->FManLinii->First(); !probe->FManLinii->Eof(); probe->FManLinii->Next())
        cote.insert(probe->FManLinii->FieldByName("ProcTVA")->AsFloat());
    ASSERT_FALSE(cote.empty());
    // The set is ordered, so this is the lowest rate found. At least one line has it, which
    // guarantees a non-empty offer when it becomes the filter.
    const double cota = *cote.begin();
    FormatSettings().DecimalSeparator = ',';
    g_ProcTVADoc = cota;
    auto e = Engine(19, 19);
    ASSERT_TRUE(Alege(*e, 10));
    EXPECT_FALSE(Oferite(*e).empty());
    g_ProcTVADoc = cota + 0.5; // a rate with decimals that no line has
    auto f = Engine(19, 19);
    ASSERT_TRUE(Alege(*f, 10));
    EXPECT_TRUE(Oferite(*f).empty());
}

// The engine takes source and destination types, and the pair decides whether the currency is
// looked up. The same invoice 10 serves both halves, so the different result comes from the
// destination alone.
TEST_F(PreluareLinii, TheSourceCurrencyIsReadForSalesAndPurchases)
{
    Iesire(10, 19, {{1001, 1, "S", 2}});
    Exec("UPDATE iesiri SET moneda = 2, curs = 4.9765 WHERE codies = 10");
    auto e = Engine(19, 19);
    ASSERT_TRUE(Alege(*e, 10));
    EXPECT_TRUE(e->FCursGasit);
    EXPECT_EQ(e->FMoneda, 2);
    EXPECT_DOUBLE_EQ(e->FCurs, 4.9765);
    // A destination that is not a sale reads no output currency.
    auto t = Engine(19, 12);
    ASSERT_TRUE(Alege(*t, 10));
    // Without a lookup the rate stays at the neutral 1, so multiplying by it changes nothing, even
    // though the source document holds 4.9765.
    EXPECT_FALSE(t->FCursGasit);
    EXPECT_EQ(t->FCurs, 1);
}

// ChooseDoc reports its decision through the last argument: refused means no rows loaded and the
// caller told not to go on, accepted means the input's header is filled from the chosen row. The
// four calls share one engine and one open input, so each starts from the header the previous one
// left.
TEST_F(PreluareLinii, AnInputFromASubunitAsksBeforeTakingANumberAlreadyReceived)
{
    Intrari(6);
    Iesire(10, 23, {{1001, 1, "S", 2}});
    // A series holding a quote is a value, not SQL.
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, subunitatea, seriadoc) VALUES (900, 6, 10, 2, 'o''b')");
    auto e = Engine(23, 6);
    // One No is scripted, for the first call only. The later calls are expected to be accepted
    // without a new answer being set here.
    Raspuns = {mrNo};
    auto r = Rand({{"CodIes", Variant(int64_t(10))},
                   {"NrDoc", Variant(int64_t(10))},
                   {"SeriaDoc", Variant(String("O'B"))},
                   {"CodGest", Variant(int64_t(4))}},
                  {"SeriaDoc"});
    QChar k;
    bool can = false;
    e->ChooseDoc(k, r.get(), can);
    EXPECT_FALSE(can);
    ASSERT_EQ(Mesaje.size(), 1u);
    EXPECT_EQ(Mesaje[0], "Exista deja  un aviz de intrare cu acest numar ! Este posibil ca importul sa fie deja facut "
                         "## Continui preluarea ?");
    EXPECT_TRUE(e->FManLinii->IsEmpty());
    // Yes takes the document's number, series, date (into an empty one only) and warehouse into the input.
    TDataSet *h = IntrariDB->IntrTable;
    // The date is emptied so that the next call has a gap to fill. The row used so far carries no
    // DataDoc, which is why a second one is built with it.
    h->Fields()[7]->Clear();
    auto cuData = Rand({{"CodIes", Variant(int64_t(10))},
                        {"NrDoc", Variant(int64_t(10))},
                        {"SeriaDoc", Variant(String("O'B"))},
                        {"CodGest", Variant(int64_t(4))},
                        {"DataDoc", Variant(double(EncodeDate(2024, 1, 10)))}},
                       {"SeriaDoc"});
    r = std::move(cuData);
    e->ChooseDoc(k, r.get(), can);
    EXPECT_TRUE(can);
    EXPECT_EQ(h->Fields()[7]->AsDateTime(), EncodeDate(2024, 1, 10));
    // A date already present, 20 January, must win over the 10 January of the chosen row. Number,
    // series and warehouse have no such protection and are checked after this call.
    h->Fields()[7]->SetAsDateTime(EncodeDate(2024, 1, 20));
    e->ChooseDoc(k, r.get(), can);
    EXPECT_EQ(h->Fields()[7]->AsDateTime(), EncodeDate(2024, 1, 20));
    EXPECT_EQ(h->Fields()[6]->AsString(), "10");
    EXPECT_EQ(h->Fields()[22]->AsString(), "O'B");
    EXPECT_EQ(IntrariDB->CodGestFixata, 4);
    // Another series is another document: no question.
    Mesaje.clear();
    auto b =
        Rand({{"CodIes", Variant(int64_t(10))}, {"NrDoc", Variant(int64_t(10))}, {"SeriaDoc", Variant(String("X"))}},
             {"SeriaDoc"});
    // The flag is still true from the accepted call. Without this reset the check below would pass
    // even if ChooseDoc never set it.
    can = false;
    e->ChooseDoc(k, b.get(), can);
    EXPECT_TRUE(can);
    EXPECT_TRUE(Mesaje.empty());
}

// A source with nothing to give must end the run before the line form opens, with one message
// whose wording depends on whether goods are being returned. The second half checks the remark
// helper on a small in-memory table.
TEST_F(PreluareLinii, ARunWithNothingLeftSaysSoAndTheTransferRemarkIsJoined)
{
    // The document exists and can be chosen, but its only line has quantity 0. The choice
    // therefore succeeds and it is the empty working set that stops Execute.
    Iesire(10, 19, {{1001, 1, "=", 0}});
    for (bool rosu : {false, true})
    {
        Mesaje.clear();
        auto e = Engine(19, 19);
        e->DocRosu = rosu;
        bool aratat = false;
        e->AlegeDocument = [&] { return Alege(*e, 10); };
        e->ArataFormaLinii = [&] { return aratat = true; };
        EXPECT_FALSE(e->Execute(false));
        EXPECT_FALSE(aratat);
        ASSERT_EQ(Mesaje.size(), 1u);
        EXPECT_EQ(Mesaje[0], rosu ? "Nu exista linii de returnat de pe acest document"
                                  : "Nu exista linii de preluat de pe acest document");
    }
    TMemTable obs(nullptr);
    obs.FieldDefs().Add("Obs", ftString, 40);
    obs.CreateDataSet();
    obs.Append();
    obs.FieldByName("Obs")->SetAsString("A");
    obs.Post();
    // The helper is handed a field of an already posted row here, and of a row opened for editing
    // in the second call. The semicolon goes only between two texts: "A" and "B" give "A;B", while
    // an empty remark and "B" give just "B".
    TImportLiniiDoc::AdaugaObs(obs.FieldByName("Obs"), "B");
    EXPECT_EQ(obs.FieldByName("Obs")->AsString(), "A;B");
    obs.Edit();
    obs.FieldByName("Obs")->SetAsString("");
    TImportLiniiDoc::AdaugaObs(obs.FieldByName("Obs"), "B");
    EXPECT_EQ(obs.FieldByName("Obs")->AsString(), "B");
}

// Listing mode, Execute(true), gathers lines from all documents of a partner without a choice
// being made. The six documents each differ in one respect, such as type, cancellation, partner or
// month, so a wrong entry in the result points to the condition that failed.
TEST_F(PreluareLinii, TheAllDocumentsListingOfAPartner)
{
    Iesire(10, 19, {{1001, 1, "S", 2}});
    Iesire(11, 20, {{1101, 1, "S", 3}});
    Iesire(12, 26, {{1201, 1, "S", 4}});
    Iesire(13, 19, {{1301, 1, "S", 5}}, 1, 1);    // cancelled
    Iesire(14, 19, {{1401, 1, "S", 6}}, 9);       // another partner
    Iesire(15, 19, {{1501, 1, "S", 7}}, 1, 0, 0); // December
    // Moves document 15 into December 2023, so it appears when any month is allowed (-1) and
    // disappears when no earlier month is (0).
    Exec("UPDATE iesiri SET an = 2023, luna = 12 WHERE codies = 15");
    Exec("UPDATE iesiri1 SET indexlocal = CASE codies1 WHEN 1201 THEN 1 WHEN 1001 THEN 2 WHEN 1101 THEN 3 ELSE 4 "
         "END");
    struct Caz
    {
        const char *Nume;
        bool Avize;
        int32_t Luni;
        std::vector<String> Linii;
    };
    const std::vector<Caz> cazuri = {
        {"invoices and note invoices, any month", false, -1, {"1201:4", "1001:2", "1501:7"}},
        {"with delivery notes", true, -1, {"1201:4", "1001:2", "1101:3", "1501:7"}},
        {"this month only", true, 0, {"1201:4", "1001:2", "1101:3"}},
    };
    for (const Caz &c : cazuri)
    {
        // Set again before each engine is built, so that a case does not depend on what the run
        // before it left in this global.
        g_TipDocImportat = 19;
        auto e = Engine(19, 19);
        e->CodPart = 1;
        e->InclusivAvize = c.Avize;
        e->LuniAnterioare = c.Luni;
        bool aratat = false;
        e->ArataFormaLinii = [&] { return aratat = true; };
        EXPECT_TRUE(e->Execute(true)) << c.Nume;
        EXPECT_TRUE(aratat) << c.Nume;
        EXPECT_EQ(Oferite(*e), c.Linii) << c.Nume;
    }
    // Inactive articles leave a red listing when the firm asks.
    Exec("UPDATE nartobj SET inactiv = 1 WHERE codobiect = 1");
    Constant(9101, "ReturFaraInactive", "1");
    Holder();
    g_TipDocImportat = 19;
    auto r = Engine(19, 19);
    r->CodPart = 1;
    r->DocRosu = true;
    bool aratat = false;
    r->ArataFormaLinii = [&] { return aratat = true; };
    r->Execute(true);
    EXPECT_TRUE(aratat) << "an empty listing still opens the form";
    EXPECT_TRUE(Oferite(*r).empty());
}

// ---- the copy ----

TEST_F(PreluareLinii, TheCopyIntoARedInvoiceWithItsDeliveryRecords)
{
    // The invoice book and the client the saved invoice needs.
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(1919, 'FF', 'Carnet FF', 'FF', 1, 50, 0, 2)");
    // The same book is linked to document types 19 and 40, each link with its own key: 191919 and
    // 191940.
    for (int mch : {19, 40})
        Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, 1919, %2)")
                 .arg(191900 + mch)
                 .arg(mch));
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1919, 1, 50)");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7001, 'Client SRL') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nagenda (codagenda, codpart) VALUES (7002, 7001) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal, cod_codfiscal) VALUES (7005, 7001, "
         "'RO123', 1, 7005)");
    Iesiri(19);
    Iesire(10, 19, {{1001, 1, "=", 10}});
    // VAT of 19 for the full quantity of 10 gives the figure checked later: returning 4 takes 19 x
    // -4 / 10 = -7.6.
    Exec("UPDATE iesiri1 SET tva = 19 WHERE codies1 = 1001");
    Livrare(1, 1001, 501, 6, 19);
    Livrare(2, 1001, 502, 4, 19);
    // the positions received what the invoice delivered from them: the save's stock check finds no shortage
    Exec("UPDATE nirstoc SET cantnir = 10, rest = 10 WHERE codnirstoc IN (501, 502)");
    Exec("UPDATE nir SET operat = 1 WHERE codnir = 601");
    // the subunit keeps no accounts: the save's posting writes nothing
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (97002, 2, 2000, 1, 1)");
    if (KConst)
        KConst->ResetNSubunitCaractLuna();
    auto e = Engine(19, 19, IesiriDB->Iesiri1);
    e->DocRosu = true;
    e->DataModule = IesiriDB;
    TotalLivrare(*e, IesiriDB->LivrTot);
    ASSERT_TRUE(Alege(*e, 10));
    TDataSet *m = e->FManLinii;
    // One working row per delivered position, 501 with 6 and 502 with 4. That split is what lets
    // the return name the exact position the goods go back to.
    ASSERT_EQ(m->RecordCount(), 2);
    // 4 taken of the first position, nothing of the second.
    m->First();
    m->Edit();
    m->FieldByName("Preluat")->SetAsFloat(4);
    m->FieldByName("Rest")->SetAsFloat(10);
    m->Post();
    e->ImportaLinii(false);
    // Only the row with a quantity in Preluat counts as taken. The second, left untouched, must
    // create neither a document line nor a delivery record.
    EXPECT_EQ(e->Preluate, 1);
    TDataSet *d = IesiriDB->Iesiri1;
    ASSERT_EQ(d->RecordCount(), 1);
    d->First();
    EXPECT_DOUBLE_EQ(d->Fields()[e->fDoc_Cant]->AsFloat(), -4);
    EXPECT_DOUBLE_EQ(d->FieldByName("TVA")->AsFloat(), -7.6);
    // The new line remembers the source line it came from. Together with CodLinieGenerata, written
    // back into the working row and checked below, the link can be followed both ways.
    EXPECT_EQ(d->FieldByName("CodLinieDocImp")->AsLargeInt(), 1001);
    TDataSet *l1 = IesiriDB->Livr1;
    ASSERT_EQ(l1->RecordCount(), 1);
    l1->First();
    EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsLargeInt(), 501);
    EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), -4);
    // The recorded price 3 and the purchase price 2 come from the stock position. The recorded one
    // is used again after saving, when the value is worked out as -4 x 3.
    EXPECT_DOUBLE_EQ(l1->FieldByName("PRETINREG")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(l1->FieldByName("PRETACHIZ")->AsFloat(), 2);
    EXPECT_EQ(l1->FieldByName("CODIES1")->AsLargeInt(), d->Fields()[0]->AsLargeInt());
    IesiriDB->LivrTot->First();
    EXPECT_EQ(IesiriDB->LivrTot->FieldByName("STOCREZOLVAT")->AsInteger(), 1);
    EXPECT_EQ(IesiriDB->LivrTot->FieldByName("GEST")->AsLargeInt(), 1);
    m->First();
    EXPECT_EQ(m->FieldByName("CodLinieGenerata")->AsLargeInt(), d->Fields()[0]->AsLargeInt());

    // Saved, the delivery holds what an independent exact sum of quantity x recorded price gives, at the scale of
    // a value column.
    TDataSet *h = IesiriDB->IesTable;
    // The copy fills lines and deliveries, not this header data. Partner, address and fiscal code
    // point to the rows inserted at the start, and the VAT total repeats the line's -7.6.
    h->Fields()[fIESIRI_Partener]->SetAsInteger(7001);
    h->Fields()[fIESIRI_Codlocatie]->SetAsInteger(7002);
    h->Fields()[fIESIRI_Codfiscal]->SetAsInteger(7005);
    h->Fields()[fIESIRI_Datadoc]->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Fields()[fIESIRI_Valdoc]->SetAsFloat(-20);
    h->Fields()[fIESIRI_Tvadoc]->SetAsFloat(-7.6);
    IesiriDB->Livr->First();
    IesiriDB->Livr->Edit();
    IesiriDB->Livr->Fields()[fLIVR_DataLivr]->SetAsDateTime(EncodeDate(2024, 1, 15));
    IesiriDB->Livr->Post();
    // Worked out from the dataset before saving, -4 x 3 = -12, so it can be set against a sum the
    // server computes by itself from the stored rows.
    const double client = l1->FieldByName("CANT")->AsFloat() * l1->FieldByName("PRETINREG")->AsFloat();
    try
    {
        IesiriDB->IesTable->NetPost();
    }
    catch (...)
    {
        // The exception alone may not tell why the save was refused. The texts gathered from the
        // module are reported as failures first, and then the exception goes on so the test still
        // stops.
        for (const String &x : MesajeModul)
            ADD_FAILURE() << x.toStdString();
        throw;
    }
    const int64_t cod = h->Fields()[fIESIRI_Codies]->AsLargeInt();
    ASSERT_GT(cod, 0);
    // The price is read from the stock position and not from the delivery record, which makes the
    // check independent of what the copy wrote there. Casting to numeric(15,2) and comparing as
    // text avoids rounding in floating point.
    const String suma = Val(QString("SELECT SUM(l.cant * ns.pret)::numeric(15,2)::text FROM livr1 l JOIN iesiri1 i1 "
                                    "ON i1.codies1 = l.codies1 JOIN nirstoc ns ON ns.codnirstoc = l.codnirstoc WHERE "
                                    "i1.codies = %1")
                                .arg(cod));
    EXPECT_EQ(suma, "-12.00");
    EXPECT_EQ(suma, Val(QString("SELECT ROUND(%1::numeric, 2)::text").arg(client, 0, 'f', 6)));
    EXPECT_EQ(Val(QString("SELECT SUM(cant)::numeric(15,3)::text FROM iesiri1 WHERE codies = %1").arg(cod)), "-4.000");
}

// Choosing the same document twice leaves two working rows for one source line. By default they
// end in one destination line of 2 + 3 = 5; with FaraCumulare they stay as 2 and 3.
TEST_F(PreluareLinii, TakingTheSameLineTwiceAddsUpUnlessAskedForSeparateLines)
{
    for (bool separat : {false, true})
    {
        SCOPED_TRACE(separat ? "separate lines" : "added up");
        Iesiri(19);
        // Inserted in the first round only. The document stays in the database when the module is
        // closed, so the second round reuses it.
        if (!separat)
            Iesire(10, 19, {{1001, 1, "S", 10}});
        auto e = Engine(19, 19, IesiriDB->Iesiri1);
        e->FaraCumulare = separat;
        int noi = 0;
        // Counts how often the engine announces a new line. An added-up quantity must not announce
        // one again, as the form's handler would then recompute a line that already exists.
        e->FAfterArtSelected = [&](TDataSet *) { ++noi; };
        ASSERT_TRUE(Alege(*e, 10));
        ASSERT_TRUE(Alege(*e, 10));
        TDataSet *m = e->FManLinii;
        ASSERT_EQ(m->RecordCount(), 2);
        for (m->First(); !m->Eof(); m->Next())
        {
            m->Edit();
            m->FieldByName("Preluat")->SetAsFloat(m->RecNo() == 1 ? 2 : 3);
            m->Post();
        }
        e->ImportaLinii(false);
        TDataSet *d = IesiriDB->Iesiri1;
        std::vector<double> cant;
        for (d->First(); !d->Eof(); d->Next())
            cant.push_back(d->Fields()[e->fDoc_Cant]->AsFloat());
        EXPECT_EQ(cant, separat ? (std::vector<double>{2, 3}) : (std::vector<double>{5}));
        EXPECT_EQ(noi, separat ? 2 : 1);
        // Counts working rows taken, not lines created, so it is 2 in both modes even when only
        // one line results.
        EXPECT_EQ(e->Preluate, 2);
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
}

// Both rows are marked as already taken elsewhere, but only the second has a quantity. The
// quantity test must come before the question, otherwise the user would be asked about a row that
// adds nothing.
TEST_F(PreluareLinii, RowsNotTakenOrRefusedAddNothing)
{
    Iesiri(19);
    Iesire(10, 19, {{1001, 1, "S", 10}, {1002, 2, "S", 5}});
    auto e = Engine(19, 19, IesiriDB->Iesiri1);
    ASSERT_TRUE(Alege(*e, 10));
    TDataSet *m = e->FManLinii;
    m->First();
    m->Edit();
    m->FieldByName("Preluat")->SetAsFloat(0);
    m->FieldByName("Importate")->SetAsInteger(1);
    m->Post();
    m->Next();
    m->Edit();
    m->FieldByName("Preluat")->SetAsFloat(5);
    m->FieldByName("Importate")->SetAsInteger(1);
    m->Post();
    Raspuns = {mrNo};
    e->ImportaLinii(false);
    EXPECT_EQ(e->Preluate, 0);
    EXPECT_TRUE(IesiriDB->Iesiri1->IsEmpty());
    ASSERT_EQ(Mesaje.size(), 1u) << "a row with nothing taken asks nothing";
    EXPECT_TRUE(Mesaje[0].startsWith("Articolul "));
    EXPECT_TRUE(Mesaje[0].contains("figureaza ca fiind deja preluat pe alte documente. ##Vrei totusi sa-l preiei ?"));
}

// Working rows are written by hand, without choosing a document, so quantity, VAT and parity can
// be combined freely. The returned VAT is the source VAT times returned over source quantity, with
// the sign turned.
TEST_F(PreluareLinii, TheReturnedVatFollowsTheQuantityInTheSourceUnit)
{
    struct Caz
    {
        const char *Nume;
        double CantLinie, TvaLinie, Preluat, Paritate, Tva;
    };
    // The destination quantity is already in the source line's unit: the parity must not scale the VAT again.
    const std::vector<Caz> cazuri = {
        {"parity 1", 10, 19, 4, 1, -7.6},
        {"parity 2", 10, 19, 4, 2, -7.6},
        {"no source quantity keeps the copied VAT", 0, 19, 4, 1, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Iesiri(19);
        auto e = Engine(19, 19, IesiriDB->Iesiri1);
        e->DocRosu = true;
        TDataSet *m = e->FManLinii;
        m->Append();
        m->FieldByName("CodObiect")->SetAsInteger(1);
        m->FieldByName("TipLinie")->SetAsString("S");
        m->FieldByName("CantLinieDoc")->SetAsFloat(c.CantLinie);
        m->FieldByName("TVALinieDoc")->SetAsFloat(c.TvaLinie);
        m->FieldByName("Preluat")->SetAsFloat(c.Preluat);
        m->FieldByName("Paritate")->SetAsFloat(c.Paritate);
        m->Post();
        e->ImportaLinii(false);
        TDataSet *d = IesiriDB->Iesiri1;
        d->First();
        EXPECT_DOUBLE_EQ(d->FieldByName("TVA")->AsFloat(), c.Tva);
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
}

// The delivery record takes the returned quantity divided by parity, with a minus: 6 at parity 2
// is written as -3. A position in a warehouse of another subunit still goes through the copy but
// gets no delivery row.
TEST_F(PreluareLinii, DeliveryRowsOfAReturnedOutputLine)
{
    struct Caz
    {
        const char *Nume;
        int64_t Gest;
        double Preluat, Paritate, Rezervat, CantUM2, Cant;
        bool Rand;
        double Kant, KRez, KUm2;
    };
    // The reserved part is limited to the quantity returned and is always written negative here:
    // -2 of 3 stays -2, while 5 of 3 is cut to -3. In the second-unit case the expected -4 agrees
    // with 10 x 2 / (3 + 2), not with 10 x 2 / 3, so Cant cannot be read as the whole quantity.
    const std::vector<Caz> cazuri = {
        {"6 at parity 2", 1, 6, 2, 0, 0, 0, true, -3, 0, 0},
        {"reserved -2 of 3", 1, 3, 1, -2, 0, 0, true, -3, -2, 0},
        {"reserved 5 of 3", 1, 3, 1, 5, 0, 0, true, -3, -3, 0},
        {"second unit in proportion, negative", 1, 2, 1, 0, 10, 3, true, -2, 0, -4},
        {"a warehouse of another subunit", 2, 3, 1, 0, 0, 0, false, 0, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Iesiri(19);
        auto e = Engine(19, 19, IesiriDB->Iesiri1);
        e->DocRosu = true;
        e->DataModule = IesiriDB;
        TotalLivrare(*e, IesiriDB->LivrTot);
        // Rest is 100, far above every quantity taken, so the stock left plays no part in these
        // cases.
        RandStoc(*e, {{"CodCMD1AE", Variant(int64_t(1001))},
                      {"CodGest", Variant(c.Gest)},
                      {"Rest", Variant(100.0)},
                      {"Preluat", Variant(c.Preluat)},
                      {"Cant", Variant(c.Cant)},
                      {"Paritate", Variant(c.Paritate)},
                      {"CantRezervat", Variant(c.Rezervat)},
                      {"CantUM2", Variant(c.CantUM2)}});
        e->ImportaLinii(false);
        TDataSet *l1 = IesiriDB->Livr1;
        ASSERT_EQ(l1->RecordCount(), c.Rand ? 1 : 0);
        if (c.Rand)
        {
            l1->First();
            EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), c.Kant);
            EXPECT_DOUBLE_EQ(l1->FieldByName("CANTREZERVAT")->AsFloat(), c.KRez);
            EXPECT_DOUBLE_EQ(l1->FieldByName("CANTUM2")->AsFloat(), c.KUm2);
        }
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
}

// A red transfer line taken from an earlier transfer delivers from the same position: the delivery total takes the
// unit, the accounting type and the values by its own parity; the delivery row the destination quantity and the
// total's values; in return mode the module remembers the unit the goods go back to.
TEST_F(PreluareLinii, DeliveryRowsOfARedTransferLine)
{
    for (bool retur : {false, true})
    {
        SCOPED_TRACE(retur ? "return" : "red transfer");
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
        TransfDB->SetTag(12);
        // The one-record view for type 12 is opened before the transfer table, and only if it is
        // not open yet, since the module is allocated again in each round.
        TDataSet *lista = TransfDB->V_TRANSF_EDIT_ONE_RECORD->GetView(12);
        if (!lista->Active())
            lista->Open();
        TransfDB->TransfTable->Open();
        // Keeps the cancel at the end of the round from stopping for a confirmation.
        TransfDB->TransfTable->SkipCancelMess = true;
        TransfDB->TransfTable->NetAppend();
        TransfDB->Livr->Append();
        TransfDB->Livr->Post();
        TransfDB->ReturTransfer = retur;
        // Starts from 0 so that the final check can tell the two modes apart: only the return may
        // replace it with GestAct, 7.
        TransfDB->GestiuneStorno = 0;
        auto e = Engine(12, 12, TransfDB->Transf1);
        e->DocRosu = true;
        e->DataModule = TransfDB;
        // Plays the part of the document's form: for each new line it adds a delivery total tied
        // to the line by CODIESINT1. Its parity 2 differs on purpose from the source row's parity
        // 1, which shows whose parity scales the values.
        e->FAfterArtSelected = [](TDataSet *d)
        {
            TDataSet *lt = TransfDB->LivrTot;
            lt->Append();
            lt->FieldByName("CODIESINT1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
            lt->FieldByName("CODOBIECT")->SetAsVariant(d->FieldByName("CodObiect")->AsVariant());
            lt->FieldByName("PARITATE")->SetAsFloat(2);
            lt->Post();
        };
        RandStoc(*e, {{"Cant", Variant(4)}, {"Preluat", Variant(4)}, {"Rest", Variant(9)}, {"Paritate", Variant(1)},
                      {"GestAct", Variant(7)}});
        e->ImportaLinii(false);
        TDataSet *lt = TransfDB->LivrTot, *l1 = TransfDB->Livr1;
        ASSERT_EQ(lt->RecordCount(), 1);
        lt->First();
        EXPECT_EQ(lt->FieldByName("GEST")->AsInteger(), 1);
        EXPECT_EQ(lt->FieldByName("CODIOART")->AsInteger(), 1);
        EXPECT_EQ(lt->FieldByName("STOCREZOLVAT")->AsInteger(), 1);
        // 3 and 3 - 1 by the total's parity 2
        EXPECT_DOUBLE_EQ(lt->FieldByName("PRETINREG")->AsFloat(), 6);
        EXPECT_DOUBLE_EQ(lt->FieldByName("PRETACHIZ")->AsFloat(), 4);
        // Any filter on the delivery rows is lifted before counting, so a surplus row belonging to
        // another line could not stay hidden.
        l1->SetFiltered(false);
        ASSERT_EQ(l1->RecordCount(), 1);
        l1->First();
        EXPECT_EQ(l1->FieldByName("CODIES1")->AsLargeInt(), TransfDB->Transf1->Fields()[0]->AsLargeInt());
        EXPECT_EQ(l1->FieldByName("CODNIRSTOC")->AsInteger(), 501);
        EXPECT_EQ(l1->FieldByName("CODLIVRTOT")->AsLargeInt(), lt->FieldByName("CODLIVRTOT")->AsLargeInt());
        // Compared with the transfer line itself: the quantity is taken over as it stands,
        // although the prices next to it are scaled by the total's parity.
        EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), TransfDB->Transf1->Fields()[fTRANSF1_Cant]->AsFloat());
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETINREG")->AsFloat(), 6);
        EXPECT_DOUBLE_EQ(l1->FieldByName("PRETACHIZ")->AsFloat(), 4);
        EXPECT_EQ(TransfDB->GestiuneStorno, retur ? 7 : 0);
        TransfDB->TransfTable->NetCancel();
        TransfDB->TransfTable->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// Unlike returned outputs, the delivery quantity here is positive, Preluat / Paritate. A position
// may be returned up to its remaining stock; asking for 5 when 4 are left writes no delivery row.
TEST_F(PreluareLinii, DeliveryRowsOfAReturnedInputLine)
{
    struct Caz
    {
        const char *Nume;
        double Preluat, Rest, Paritate, CantUM1;
        bool Rand;
        double Kant;
        bool Atentionare;
    };
    // 4 at parity 2 gives 2, and parity 0 is read as 1 so that the division cannot give infinity.
    // Secondary units are copied only when the whole position goes back: 4 of 4 keeps its 3, while
    // 2 of 4 leaves the field empty and raises the flag for filling it in by hand.
    const std::vector<Caz> cazuri = {
        {"whole position", 4, 4, 2, 0, true, 2, false},
        {"parity 0 counts as 1", 4, 4, 0, 0, true, 4, false},
        {"more than the stock left", 5, 4, 1, 0, false, 0, false},
        {"whole position with secondary units", 4, 4, 1, 3, true, 4, false},
        {"part of a position with secondary units", 2, 4, 1, 3, true, 2, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Intrari(1);
        auto e = Engine(1, 1, IntrariDB->Intrari1);
        e->DocRosu = true;
        e->DataModule = IntrariDB;
        TotalLivrare(*e, IntrariDB->LivrTot);
        RandStoc(*e, {{"Rest", Variant(c.Rest)},
                      {"Preluat", Variant(c.Preluat)},
                      {"Paritate", Variant(c.Paritate)},
                      {"CantUM1", Variant(c.CantUM1)}});
        e->ImportaLinii(false);
        TDataSet *l1 = IntrariDB->Livr1;
        ASSERT_EQ(l1->RecordCount(), c.Rand ? 1 : 0);
        if (c.Rand)
        {
            l1->First();
            EXPECT_DOUBLE_EQ(l1->FieldByName("CANT")->AsFloat(), c.Kant);
            EXPECT_TRUE(std::isfinite(l1->FieldByName("CANT")->AsFloat()));
            EXPECT_EQ(l1->FieldByName("CODINTR1")->AsLargeInt(), IntrariDB->Intrari1->Fields()[0]->AsLargeInt());
            if (c.CantUM1 != 0 && !c.Atentionare)
            {
                EXPECT_DOUBLE_EQ(l1->FieldByName("CANTUM1")->AsFloat(), c.CantUM1);
            }
            else
            {
                // Null, not zero, is expected both when the position has no secondary units and
                // when only a part of it is returned.
                EXPECT_TRUE(l1->FieldByName("CANTUM1")->IsNull());
            }
        }
        EXPECT_EQ(e->AtentionarePrelManualUM12, c.Atentionare);
        IntrariDB->IntrTable->NetCancel();
        InchideModule();
    }
}

} // namespace

namespace
{
// The new-line handler runs in the middle of the copy, so the values it computes can meet those of
// the source. The first part covers VAT, the second a discount when the same line is taken again.
TEST_F(PreluareLinii, WhatTheCopyKeepsOfTheDestinationLine)
{
    struct Caz
    {
        const char *Nume;
        int32_t Sursa;
        double TvaLinie, ProcDisc;
        double Tva, Disc;
    };
    // The document's form computes VAT 5 and a discount of 7 on each new line before the copy goes on.
    const std::vector<Caz> cazuri = {
        {"an input note without VAT clears it", 2, 0, 3, 0, 7},
        {"an input note with VAT keeps the computed one", 2, 19, 3, 5, 7},
        {"an invoice keeps the computed VAT", 19, 0, 3, 5, 7},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Iesiri(19);
        auto e = Engine(c.Sursa, 19, IesiriDB->Iesiri1);
        e->FAfterArtSelected = [](TDataSet *d)
        {
            d->FieldByName("TVA")->SetAsFloat(5);
            d->FieldByName("ProcDisc")->SetAsFloat(7);
        };
        TDataSet *m = e->FManLinii;
        m->Append();
        m->FieldByName("CodObiect")->SetAsInteger(1);
        m->FieldByName("TipLinie")->SetAsString("S");
        m->FieldByName("TVALinieDoc")->SetAsFloat(c.TvaLinie);
        m->FieldByName("ProcDisc")->SetAsFloat(c.ProcDisc);
        m->FieldByName("Preluat")->SetAsFloat(2);
        m->Post();
        e->ImportaLinii(false);
        TDataSet *d = IesiriDB->Iesiri1;
        d->First();
        EXPECT_DOUBLE_EQ(d->FieldByName("TVA")->AsFloat(), c.Tva);
        IesiriDB->IesTable->NetCancel();
        InchideModule();
    }
    // A discount already on the line is not overwritten by the source's when the line is taken again.
    Iesiri(19);
    Iesire(10, 19, {{1001, 1, "S", 10}});
    Exec("UPDATE iesiri1 SET procdisc = 3 WHERE codies1 = 1001");
    auto e = Engine(19, 19, IesiriDB->Iesiri1);
    ASSERT_TRUE(Alege(*e, 10));
    e->FManLinii->Edit();
    e->FManLinii->FieldByName("Preluat")->SetAsFloat(1);
    e->FManLinii->Post();
    e->ImportaLinii(false);
    TDataSet *d = IesiriDB->Iesiri1;
    d->First();
    // No handler is set on this engine, so nothing has filled in a discount and the source's 3 is
    // taken.
    EXPECT_DOUBLE_EQ(d->FieldByName("ProcDisc")->AsFloat(), 3);
    d->Edit();
    d->FieldByName("ProcDisc")->SetAsFloat(7);
    d->Post();
    // The working row still has Preluat 1, so the second copy adds to the existing line: quantity
    // 1 + 1 = 2 on a single line. The discount of 7 typed in between must stay.
    e->ImportaLinii(false);
    d->First();
    EXPECT_EQ(d->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(d->FieldByName("ProcDisc")->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(d->FieldByName("Cant")->AsFloat(), 2);
}

// A new line's delivery total starts with type 5 and two delivery rows, while the source row
// brings type 1. On that change the copy must remove the rows recorded under the old type and
// reset MG to 0, keeping the total itself.
TEST_F(PreluareLinii, StockManagedByValueLosesItsDeliveryRowsWhenTheTypeChanges)
{
    Iesiri(19);
    auto e = Engine(19, 19, IesiriDB->Iesiri1);
    e->DocRosu = true;
    e->DataModule = IesiriDB;
    TDataSet *lt = IesiriDB->LivrTot, *l1 = IesiriDB->Livr1;
    e->FAfterArtSelected = [lt, l1](TDataSet *d)
    {
        lt->Append();
        lt->FieldByName("CODIESINT1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
        lt->FieldByName("MG")->SetAsInteger(5);
        lt->Post();
        for (int i = 0; i < 2; ++i)
        {
            l1->Append();
            // The rows hang on the total through its key, so the total has to be posted before
            // they are added.
            l1->FieldByName("CODLIVRTOT")->SetAsVariant(lt->FieldByName("CODLIVRTOT")->AsVariant());
            l1->FieldByName("CANT")->SetAsFloat(1);
            l1->Post();
        }
    };
    TDataSet *m = e->FManLinii;
    m->Append();
    m->FieldByName("CodObiect")->SetAsInteger(1);
    m->FieldByName("TipLinie")->SetAsString("=");
    m->FieldByName("CodIoArt")->SetAsInteger(1); // managed by quantity
    m->FieldByName("CodGest")->SetAsInteger(1);
    m->FieldByName("Preluat")->SetAsFloat(2);
    m->Post(); // no stock position: no new delivery row
    e->ImportaLinii(false);
    EXPECT_EQ(l1->RecordCount(), 0);
    lt->First();
    EXPECT_EQ(lt->FieldByName("MG")->AsInteger(), 0);
}

// The question comes from Execute when the input already has lines. No is not a failure: Execute
// still returns true, and the document simply keeps its single line.
TEST_F(PreluareLinii, AnInputFromASubunitAsksBeforeAddingToLinesAlreadyThere)
{
    Intrari(6);
    Iesire(10, 23, {{1001, 1, "S", 2}});
    IntrariDB->Intrari1->Append();
    IntrariDB->Intrari1->Post();
    // No must come first, as both rounds use the same open input: it leaves 1 line, and Yes then
    // brings it to 2. In the opposite order the counts would not hold.
    for (int raspuns : {int(mrNo), int(mrYes)})
    {
        Mesaje.clear();
        Raspuns = {raspuns};
        auto e = Engine(23, 6, IntrariDB->Intrari1, false);
        e->AlegeDocument = [&] { return Alege(*e, 10); };
        EXPECT_TRUE(e->Execute(false));
        ASSERT_FALSE(Mesaje.empty());
        // Only the last message is compared, so other messages may come before it in the run.
        EXPECT_EQ(Mesaje.back(), "Sunt deja articole pe document.##Sigur preiei linii de pe avizul de iesire ?");
        EXPECT_EQ(IntrariDB->Intrari1->RecordCount(), raspuns == mrYes ? 2 : 1);
    }
}
} // namespace

namespace
{
// The rate for a return is looked up by the source line's month, but never earlier than the first
// month of records, here October 2023. GetProcTVAObiectRetur returns whether a rate applies and
// puts it in its second argument.
TEST_F(PreluareLinii, AReturnTakesTheVatOfItsSourceMonthOrOfTheFirstMonthOfRecords)
{
    // Propagation to the server is switched off just around this change, so that setting the first
    // month stays local to the test.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetInitial({2023, 10});
    g_AnLuna->SkipPropagarePeServer = false;
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9001, 1, 3, 2023, 1)");
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (9001, 3, 24, 2023, 1), "
         "(9002, 3, 19, 2023, 10), (9003, 2, 9, 2024, 1)");
    Iesire(10, 19, {{1001, 1, "S", 2}}, 1, 0, 5);
    Exec("UPDATE iesiri SET an = 2023 WHERE codies = 10");
    Iesire(11, 19, {{1101, 1, "S", 2}});
    struct Caz
    {
        const char *Nume;
        int32_t Sursa, Dest;
        int64_t Linie;
        bool Gasit;
        double Proc;
    };
    for (const Caz &c :
         {Caz{"before the first month: that month's rate", 19, 19, 1001, true, 19},
          Caz{"in the working month: its own rate", 19, 19, 1101, true, 9}, Caz{"not a sale", 19, 6, 1101, false, 0}})
    {
        auto e = Engine(c.Sursa, c.Dest);
        // Starts at 0 so that the last case also shows that an answer of "not found" leaves the
        // argument unchanged.
        double p = 0;
        EXPECT_EQ(e->GetProcTVAObiectRetur(c.Linie, p), c.Gasit) << c.Nume;
        EXPECT_EQ(p, c.Proc) << c.Nume;
    }
}
} // namespace
