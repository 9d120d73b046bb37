// The input document window's header lookups over the sandbox, headless: the partner, agent, currency and
// number-book lookups bound to their nomenclatures and showing the chosen name, the agent's activity check, the
// producing section's crews, and the delivery country of an imported fuel statement line.
#include "documents/inputs/IntrariFrm.h"

#include "tests/documents/inputs/IntrariFrmTestBase.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "integrations/nmvs/VerifNMVSFrm.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "retail/bcs/InterfataBCS.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <set>
#include <tuple>
#include <vector>

// Each test seeds rows by SQL, opens the input window for a document kind with `Fereastra`, and
// then writes header fields, clicks controls or calls the window's handlers and the module
// directly. The outcome is read back from the controls' texts, from the header table `T()`, from
// the lines `L()` and from the captured messages. The expectation of a message or a modal form is
// registered before the step that raises it, because that step does not return until it has been
// answered. `Inchide` closes one window before the same test opens another. Hooks that a test
// replaces are shared with the program, so they are reset at its end.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Adds two readers to the shared fixture: one tells which view description stands behind a
// connection, the other collects the keys a view lists.
class IntrariFrmAntetDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    // Returns null for a null connection, for one without a data set and for a data set that has
    // no view properties, so a lookup that was never bound fails the comparison instead of
    // crashing the test.
    static TQlvDBDataViewInfo *Vedere(TQlvDBDataConnection *c)
    {
        TQlvDBDataViewProps *p = c && c->DataSet() ? GetDataViewProps(c->DataSet()) : nullptr;
        return p ? p->Info() : nullptr;
    }
    // Reads the first column, so the key must come first in the view. The data set must be open
    // already and is left at its end. Row order and repeated keys are lost in the set.
    std::set<int64_t> Coduri(TDataSet *v)
    {
        std::set<int64_t> r;
        for (v->First(); !v->Eof(); v->Next())
            r.insert(v->Fields(0)->AsLargeInt());
        return r;
    }
};
} // namespace

// ---- the header's lookups ----

TEST_F(IntrariFrmAntetDb, PartnerCurrencyAndAgentLookupsShowTheNamesOfTheHeadersCodes)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (1311, 'EUR', 'Euro i131')");
    Exec("INSERT INTO npers (codpers, nume, prenume, activ, agent) VALUES (1311, 'Vasile', 'Dan', 1, 1)");
    auto *w = Fereastra(1);
    struct Legatura
    {
        const char *Nume;
        TQlvDBLookup *Buton;
        TQlvDBDataConnection *Sursa;
        TQlvDBDataViewInfo *Vedere;
    };
    // Pointers are compared, not names: the button must use this very connection, and the
    // connection must carry this very view description. Another connection over the same table
    // would fail.
    for (const Legatura &c : {Legatura{"partner", w->BPart, w->DCPart, DBPart->ViewMic},
                              Legatura{"currency", w->BMoneda, w->DCMonede, DBMonede->ViewMic},
                              Legatura{"agent", w->BAgent, w->DCPers, DBPers->ViewMic_Agenti}})
    {
        EXPECT_EQ(c.Buton->LookupSource(), c.Sursa) << c.Nume;
        EXPECT_EQ(Vedere(c.Sursa), c.Vedere) << c.Nume;
    }
    EXPECT_EQ(DBPers->Agent, 1) << "an invoice names an agent";
    // the partners' list is read when it is first searched; from then on the header's partner shows by name
    w->DCPart->DataSet()->Open();
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(2);
    T()->Fields(fINTRARI_Moneda)->SetAsLargeInt(1311);
    T()->Fields(fINTRARI_Agent)->SetAsLargeInt(1311);
    // Pumping the queue before the texts are read lets in any refresh that the window posts
    // instead of doing at once.
    h.ProcessMessages();
    EXPECT_EQ(w->BPart->Text(), "FURNIZOR BETA SA");
    EXPECT_EQ(w->BMoneda->Text(), "Euro i131");
    // The shown name is made of two seeded columns, nume 'Vasile' and prenume 'Dan', joined by a
    // semicolon.
    EXPECT_EQ(w->BAgent->Text(), "Vasile;Dan");
    // the payment page's currency labels and the shared context take the shown names, not the captions
    EXPECT_EQ(w->LLei1->Caption(), "Euro i131");
    EXPECT_EQ(w->LLei2->Caption(), "Euro i131");
    // Called after the names are on screen, since it copies the partner's shown text into the
    // global `Qlv_Beneficiar`. Called earlier, it would find the text the button had before the
    // partner was set.
    w->SetCommonInfo();
    EXPECT_EQ(Qlv_Beneficiar, "FURNIZOR BETA SA");
}

// The partner's seat and fiscal code and the producing section ("Produs de") show the names of the header's codes.
TEST_F(IntrariFrmAntetDb, SeatFiscalCodeAndProducingSectionShowTheNamesOfTheHeadersCodes)
{
    // The seat and the fiscal code both belong to partner 2. They have the same number, 91321, but
    // in separate tables, and the header refers to them through two separate fields, CodLocatie
    // and CodFiscal.
    Exec("INSERT INTO nagenda (codagenda, tip, sediusocial, codpart, obs) VALUES (91321, 0, 1, 2, 'Depozit Beta i131')");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal, cod_codfiscal) "
         "VALUES (91321, 2, 'RO91321', 1, 91321)");
    // a production management unit of the documents' subunit
    Exec("INSERT INTO ngest (codgest, den_gest, tip, codsubunit) VALUES (91322, 'Sectia i131', 2, 1792)");
    auto *w = Fereastra(1);
    for (const auto &[nume, buton, sursa, vedere] :
         {std::tuple{"seat", w->BSediu, w->DsLocatii, DBPart->ViewMicLocatiiPart},
          std::tuple{"fiscal code", w->BCodFiscal, w->DSCodFiscal, DBPart->ViewMicCodFisc}})
    {
        EXPECT_EQ(buton->LookupSource(), sursa) << nume;
        EXPECT_EQ(Vedere(sursa), vedere) << nume;
    }
    // the chosen partner's seats and fiscal codes are listed
    SetPartenerCurent_CF(2);
    // The current partner is set for both lists before they are closed and opened again, because
    // an open list keeps the rows it has already read and would not follow the change by itself.
    SetPartenerCurent_Locatii(2);
    for (TQlvDBDataConnection *c : {w->DsLocatii, w->DSCodFiscal})
    {
        c->DataSet()->Close();
        c->DataSet()->Open();
    }
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(2);
    T()->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(91321);
    T()->Fields(fINTRARI_CodFiscal)->SetAsLargeInt(91321);
    h.ProcessMessages();
    EXPECT_EQ(w->BSediu->Text(), "Depozit Beta i131");
    EXPECT_EQ(w->BCodFiscal->Text(), "RO91321");
    // The invoice window is closed here because the same variable goes on to hold a window of
    // another kind, whose header is the one `T()` must reach from then on.
    Inchide();

    // a hand-over note's producing section, among the production management units
    w = Fereastra(7);
    // The lookup gives its source as a more general type, so the cast is needed to reach the data
    // set. A source of another class yields null and stops the test at the assertion.
    auto *gest = dynamic_cast<TQlvDBDataConnection *>(w->BGestProd->LookupSource());
    ASSERT_NE(gest, nullptr);
    EXPECT_EQ(Vedere(gest), DBGest->ViewMicProductie);
    gest->DataSet()->Open();
    T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(91322);
    h.ProcessMessages();
    EXPECT_EQ(w->BGestProd->Text(), "Sectia i131");
}

// Runs the whole path of a user's choice: the click opens the search, Enter on the row of partner
// 2 closes it, and the header receives the partner together with that partner's currency. The test
// itself writes nothing to the header, so both values must come from the choice.
TEST_F(IntrariFrmAntetDb, PartnerPickedInItsSearchComesToTheHeaderWithItsNameAndItsCurrency)
{
    // The search forms have to be installed before the click, since the handler below expects a
    // real search form with a grid behind it.
    QlvSearchFormsInstall();
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (1315, 'USD', 'Dolar i131')");
    Exec("UPDATE npart SET codmoneda = 1315 WHERE codpart = 2");
    auto *w = Fereastra(1);
    int cautari = 0;
    Mesaj m1, m2;
    // The handler is registered first because `Click` runs the form modally and returns once the
    // form has closed. It works on the open form, moving the grid's data set to partner 2 before
    // it sends the key.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            ++cautari;
            h.ProcessMessages();
            auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
            auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
            TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
            ASSERT_NE(v, nullptr);
            ASSERT_TRUE(v->Locate("CodPart", Variant(2), {}));
            // the seed's partner has no records of the working month: the two notices are answered
            ExpectMessage(m1);
            // Both notices are awaited before Enter is sent, because they appear while the key is
            // still being handled.
            ExpectMessage(m2);
            h.Key(g, VK_RETURN);
            // If Enter did not close the search, the form is cancelled so that `Click` can return.
            // The missing choice then shows up in the header checks below instead of leaving the
            // test waiting.
            if (form.ModalResult() == mrNone)
                form.SetModalResult(mrCancel);
        });
    w->BPart->Click();
    // Zero pending expectations means that the form and both notices really appeared; the counter
    // adds that the search ran once.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(cautari, 1);
    EXPECT_EQ(T()->Fields(fINTRARI_Partener)->AsLargeInt(), 2);
    EXPECT_EQ(T()->Fields(fINTRARI_Moneda)->AsLargeInt(), 1315) << "the partner's currency";
    EXPECT_EQ(w->BPart->Text(), "FURNIZOR BETA SA");
    EXPECT_EQ(w->BMoneda->Text(), "Dolar i131");
}

// On a production note the personnel lookup is bound to the full view `ViewMic`, not to the
// agents' view used by an invoice, so people seeded with agent = 0 can be found. The refusal of an
// inactive person is tested by calling the view's `OnChoose` directly on a located row.
TEST_F(IntrariFrmAntetDb, AgentLookupListsThePersonnelOnAProductionNoteAndRefusesAnInactivePerson)
{
    // the row of code 0 stands for "nobody" and is taken whatever its flag
    Exec("INSERT INTO npers (codpers, nume, prenume, activ, agent) VALUES (1312, 'Activ', 'A', 1, 0), "
         "(1313, 'Plecat', 'P', 0, 0), (1314, 'Nou', 'N', NULL, 0), (0, '-', '-', 0, 0) ON CONFLICT DO NOTHING");
    auto *w = Fereastra(7);
    ASSERT_EQ(Vedere(w->DCPers), DBPers->ViewMic);
    TDataSet *v = w->DCPers->DataSet();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    ASSERT_TRUE(bool(p->OnChoose));
    struct Caz
    {
        int64_t Pers;
        bool Acceptat;
    };
    // Activ = 1 is accepted and 0 is refused, while a null flag counts as active, as person 1314
    // shows. Code 0 passes in spite of its flag 0.
    for (const Caz &c : {Caz{1312, true}, Caz{1313, false}, Caz{1314, true}, Caz{0, true}})
    {
        SCOPED_TRACE(c.Pers);
        ASSERT_TRUE(v->Locate("CodPers", Variant(qlonglong(c.Pers)), {}));
        Mesaj m;
        if (!c.Acceptat)
            ExpectMessage(m);
        // Character 13 is the carriage return, so the handler sees a choice made with Enter.
        QChar k(13);
        // The flag starts at the opposite of the expected answer, so the handler has to write it.
        // For person 1313 it starts true and must come back false; a handler that left it
        // untouched would fail in all four cases.
        bool ok = !c.Acceptat;
        p->OnChoose(k, v, ok);
        EXPECT_EQ(ok, c.Acceptat);
        if (!c.Acceptat)
            EXPECT_EQ(Shown(m.text), "Aceasta persoana figureaza ca inactiva");
    }
}

// The book is given as a pointer to a member of the module, so one loop can compare different
// books. A null pointer stands for a kind whose lookup must stay without a data set.
TEST_F(IntrariFrmAntetDb, NumberBookLookupListsTheKindsOwnBookOrTheSelfInvoicingBookAndNoneOtherwise)
{
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        TCarnetDoc *TIntrariDB::*Carnet; // null: the lookup has no books
    };
    for (const Caz &c : {Caz{"hand-over note: its own book", 7, &TIntrariDB::CarnetNP},
                         Caz{"invoice: the self-invoicing book", 1, &TIntrariDB::CarnetAutofacturare},
                         Caz{"fiscal receipt: none", 3, nullptr}})
    {
        SCOPED_TRACE(c.Nume);
        auto *w = Fereastra(c.Tip);
        EXPECT_EQ(w->BCarnetDoc->LookupSource(), w->DCCarnetDoc);
        if (!c.Carnet)
            EXPECT_EQ(w->DCCarnetDoc->DataSet(), nullptr);
        else
        {
            // The member is read after the window has opened, because the module remakes its books
            // when the header table reopens, and a book object fetched earlier could be a stale
            // one.
            TCarnetDoc *carnet = IntrariDB->*c.Carnet;
            ASSERT_NE(carnet, nullptr);
            EXPECT_EQ(w->DCCarnetDoc->DataSet(), carnet->ViewCarnet());
        }
        if (c.Tip == 7)
            EXPECT_EQ(w->BCarnetDoc->Text(), "Predari") << "the new note's book shows by name";
        Inchide();
    }
    // the module makes its books again when its header table reopens: the lookup follows before it searches
    auto *w = Fereastra(7);
    // The new note is cancelled before its table is closed and opened again. From then on
    // `CarnetNP` has to be read afresh, and the connection must be brought to the new view by
    // `DCCarnetDocConnect`, which the last check confirms.
    T()->NetCancel();
    T()->Close();
    T()->Open();
    TDataSet *nou = IntrariDB->CarnetNP->ViewCarnet();
    ASSERT_NE(nou, nullptr);
    w->DCCarnetDocConnect();
    EXPECT_EQ(w->DCCarnetDoc->DataSet(), nou);
}

// ---- the producing section's crews ----

TEST_F(IntrariFrmAntetDb, CrewsLookupWantsTheProducingSectionAndListsOnlyItsCrewsAndTheCommonOnes)
{
    // One crew belongs to section 2, one to section 3 and one has no section at all. With section
    // 2 chosen, the list must hold 1311 and the common crew 1313, and leave out 1312.
    Exec("INSERT INTO formatii (codformatie, codgest, den_formatie) VALUES (1311, 2, 'Echipa depozit'), "
         "(1312, 3, 'Echipa rezerva'), (1313, NULL, 'Echipa comuna')");
    auto *w = Fereastra(7);
    ASSERT_NE(w->BFormatii, nullptr);
    EXPECT_TRUE(w->BFormatii->Visible());
    EXPECT_TRUE(w->LFormatia->Visible());
    EXPECT_EQ(w->BFormatii->LookupSource(), w->DCFormatii);
    EXPECT_EQ(w->BFormatii->DataField(), "CODFORMATIE");
    // the crews' row and the person who hands over share the header column without covering each other
    const TRect f = w->BFormatii->BoundsRect(), a = w->BAgent->BoundsRect();
    // Bounds are measured from the parent's corner, so comparing the bottom of one control with
    // the top of another says something only if both have the same parent.
    EXPECT_EQ(w->BFormatii->Parent(), w->BAgent->Parent());
    EXPECT_LE(f.Bottom, a.Top);
    const TRect p = w->PGestProd->BoundsRect();
    EXPECT_LE(p.Bottom, f.Top) << "nor does the producing section's panel";

    Mesaj m;
    ExpectMessage(m);
    // Without a producing section the click shows its message and then raises `EAbort`, the VCL's
    // silent exception, so the list is not opened for an unknown section.
    EXPECT_THROW(w->BFormatiiClick(w->BFormatii), EAbort);
    EXPECT_EQ(Shown(m.text), "Selecteaza sectia producatoare !!");

    T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(2);
    // The section is written to the header first, since the click reads it from there, passes it
    // on to `FormatiiDB` as `FCodGest` and leaves the crews' list open.
    w->BFormatiiClick(w->BFormatii);
    ASSERT_NE(FormatiiDB, nullptr);
    EXPECT_EQ(FormatiiDB->FCodGest, 2);
    TDataSet *v = w->DCFormatii->DataSet();
    ASSERT_TRUE(v && v->Active());
    EXPECT_EQ(Coduri(v), (std::set<int64_t>{1311, 1313}));
    Inchide();

    // an invoice shows no crews
    auto *fact = Fereastra(1);
    EXPECT_FALSE(fact->BFormatii->Visible());
    EXPECT_FALSE(fact->LFormatia->Visible());
}

// ---- the fuel supplier's statement ----

TEST_F(IntrariFrmAntetDb, FuelStatementLineFromAbroadKeepsItsPriceWithoutVatAndAHomeLineLosesItsVat)
{
    // The folder keeps its trailing delimiter, so file names can simply be appended to it, here
    // and in the import folder setting.
    const String dir = IncludeTrailingPathDelimiter(ProgramFolder()) + "intr_i131_omv/";
    ForceDirectories(dir);
    Exec("UPDATE nartobj SET codextern = 'X1311' WHERE codobiect = 2");
    Seteaza(92141, "BCSArtKey", "1");
    Seteaza(92142, "InterfataBCS", "1");
    Seteaza(92143, "DirImportFactInt", dir);
    // the book of receptions (template 41): the statement's stock line opens its receipt note
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (1741, 'R', 'Receptii', 'R', 1, 50, 0, 1792)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1741, 1741, 41)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1741, 1, 50)");
    struct Caz
    {
        const char *Tara;
        double PU, TVA;
    };
    // The statement's price is 121 in all three cases. For delivery in DE it stays 121 and the VAT
    // percent becomes 0. For RO, and for an empty country, which counts as home, VAT is taken out:
    // 121 / 1.21 = 100. A TVA of -1 means that the percent is not checked.
    for (const Caz &c : {Caz{"DE", 121, 0}, Caz{"RO", 100, -1}, Caz{"", 100, -1}})
    {
        SCOPED_TRACE(c.Tara);
        // a statement line of the fuel card: the article's external code as the product, quantity 1, price 121,
        // the delivery country
        QStringList antet{"Numar de Inmatriculare", "Produs_INV", "Tara_De_Livrare", "Pret_Unitar_SC", "Cantitate"};
        QStringList rand{"", "X1311", c.Tara, "121", "1"};
        // Fillers C5 to C35 bring both rows to 36 columns. Heading and value are added together,
        // so a value always stands under its own heading.
        for (int i = 5; i < 36; ++i)
        {
            antet << QString("C%1").arg(i);
            rand << "x";
        }
        TStringList fisier;
        fisier.Add(antet.join(";"));
        fisier.Add(rand.join(";"));
        fisier.SaveToFile(dir + "OMV_1.CSV");
        auto *w = Fereastra(1);
        ASSERT_NE(w->BCS_OMV, nullptr);
        // the article's VAT percent reaches the line with the article (21 here, whatever the seed gives)
        w->BCS_OMV->FAfterArtSelected = [w, articol = w->BCS_OMV->FAfterArtSelected](TDataSet *d)
        {
            // The handler that was in place before is called first, because it completes the line
            // from the article. The percent is written after it, so that it is not overwritten.
            articol(d);
            // The earlier value of `SkipDtCh` is kept and put back, not simply cleared, so the
            // import that called this handler finds the flag as it left it.
            const bool skip = w->SkipDtCh;
            w->SkipDtCh = true;
            d->Edit();
            d->Fields(fINTRARI1_ProcTVA)->SetAsFloat(21);
            d->Fields(fINTRARI1_TVA)->SetAsFloat(21);
            d->Post();
            w->SkipDtCh = skip;
        };
        // The file is named without its folder, which the program knows from the
        // `DirImportFactInt` setting.
        w->BCS_OMV->DoImportBCS("OMV_1.CSV");
        ASSERT_EQ(L()->RecordCount(), 1);
        L()->First();
        EXPECT_EQ(w->TaraBCS_OMV, c.Tara);
        // A tolerance is used because 121 / 1.21 is not exact in binary floating point.
        EXPECT_NEAR(L()->Fields(fINTRARI1_PU)->AsFloat(), c.PU, 1e-6);
        if (c.TVA == 0)
            EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 0);
        Inchide();
    }
    DeleteFile(dir + "OMV_1.CSV");
    DeleteFile(dir + "OMV_1.TXT");
}

// ---- the save's header check ----

TEST_F(IntrariFrmAntetDb, SaveWithoutPartnerAsksThroughThePartnerLookupAndTakesTheChoice)
{
    auto *w = Fereastra(1);
    std::vector<std::pair<TObject *, String>> cereri;
    // The hook takes the place of the lookup that would ask the user for a partner. It records
    // every request and answers the partner's alone, by writing the code into the header as a
    // choice would.
    QlvDBTablesHooks().AskForData = [&cereri](TObject *Control, const String &Text)
    {
        cereri.push_back({Control, Text});
        // the user picks a partner in the lookup that opened
        if (Control == IntrariDB->IntrEditForm->BPart)
            T()->Fields(fINTRARI_Partener)->SetAsLargeInt(2);
    };
    Mesaj m;
    ExpectMessage(m);
    // Starts true, so the false expected below must have been written by `CheckMaster` before it
    // raised `EAbort`.
    bool ok = true;
    EXPECT_THROW(IntrariDB->CheckMaster(ok), EAbort);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(cereri.empty());
    // The partner must be the first thing asked for; later requests, if there are any, are left
    // open.
    EXPECT_EQ(cereri[0].first, w->BPart);
    EXPECT_EQ(Shown(cereri[0].second), "Selecteaza partenerul !");
    EXPECT_EQ(T()->Fields(fINTRARI_Partener)->AsLargeInt(), 2);
    // the chosen partner lets the check reach its seat, which is missing
    EXPECT_EQ(Shown(m.text), "Selecteaza sediul partenerului !");
    // The hook outlives the test while its lambda refers to the local `cereri`, so it is replaced
    // with one that does nothing before that vector is destroyed.
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
}

// ---- medicine packs ----

TEST_F(IntrariFrmAntetDb, MedicineVerificationOpensForTheDocumentAndItsKindOnInvoicesAndDeliveryNotes)
{
    std::vector<String> verificate;
    // The recorder replaces the form that would open and notes each call as code/kind, which lets
    // one text comparison check both arguments.
    FormaVerifNMVS = [&verificate](int64_t Cod, int32_t Tip)
    { verificate.push_back(IntToStr(Cod) + "/" + IntToStr(Tip)); };
    for (const int32_t tip : {1, 2, 3})
    {
        SCOPED_TRACE(tip);
        auto *w = Fereastra(tip);
        ASSERT_NE(w->bNMVS, nullptr);
        EXPECT_EQ(w->bNMVS->Parent(), w->PNMVS);
        // The panel is hidden on kind 3 but the button still has its handler. It is called there
        // as well, and must pass the document's code with kind 3.
        EXPECT_EQ(w->PNMVS->Visible(), tip != 3);
        ASSERT_TRUE(bool(w->bNMVS->OnClick));
        w->bNMVS->OnClick(w->bNMVS);
        ASSERT_EQ(verificate.size(), 1u);
        EXPECT_EQ(verificate[0], IntToStr(T()->Fields(fINTRARI_CodIntr)->AsLargeInt()) + "/" + IntToStr(tip));
        // Emptied for the next kind, so that a size of one and index 0 refer to the window of that
        // round.
        verificate.clear();
        Inchide();
    }
    // The recorder holds a reference to a local vector, so it must not stay in the global after
    // the test.
    FormaVerifNMVS = nullptr;
}

// ---- e-Transport ----

TEST_F(IntrariFrmAntetDb, TransportPanelShowsOnKindsUnderTheDeclarationAndDrawsTheUploadState)
{
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        const char *Comutator;
        bool Vizibil;
    };
    for (const Caz &c : {Caz{"invoice, declarations on", 1, "1", true}, Caz{"invoice, declarations off", 1, "0", false},
                         Caz{"fiscal receipt: never declared", 3, "1", false}})
    {
        SCOPED_TRACE(c.Nume);
        Seteaza(92151, "UseETransport", c.Comutator);
        auto *w = Fereastra(c.Tip);
        EXPECT_EQ(w->PETransp->Visible(), c.Vizibil);
        EXPECT_EQ(w->PET->Visible(), c.Vizibil);
        Inchide();
    }
    Seteaza(92151, "UseETransport", "1");
    auto *w = Fereastra(1);
    ASSERT_EQ(w->BETransp->Parent(), w->PETransp);
    ASSERT_EQ(w->BStatusET->Parent(), w->PETransp);
    struct Stare
    {
        const char *Uit, *Incarcare, *Titlu;
    };
    // The UIT decides first: once it is there the caption is "Ok!", whatever the upload
    // identifier. With the identifier alone the upload is still awaited, and with neither the
    // caption offers to send.
    for (const Stare &s : {Stare{"", "", "Send?"}, Stare{"", "ID-1", "Wait!"}, Stare{"UIT-1", "ID-1", "Ok!"}})
    {
        SCOPED_TRACE(s.Titlu);
        T()->Fields(fINTRARI_UIT)->SetAsString(s.Uit);
        T()->Fields(fINTRARI_ET_IDINCARCARE)->SetAsString(s.Incarcare);
        w->InitETransp();
        EXPECT_EQ(w->BStatusET->Caption(), s.Titlu);
    }
    // each command redraws the panel from the declaration's state it leaves
    w->vETransp = TVarEDecl{};
    // The header still holds "UIT-1" from the last state of the loop, so "Send?" shows that the
    // command goes by the emptied `vETransp` and not by the old field value. The next command
    // repeats this with "UIT-2".
    w->BStatusETClick(w->BStatusET);
    EXPECT_EQ(w->BStatusET->Caption(), "Send?");
    w->vETransp.UIT = "UIT-2";
    w->BETranspClick(w->BETransp);
    EXPECT_EQ(w->BStatusET->Caption(), "Ok!");
}

// ---- dismantling ----

namespace
{
// The window whose search answers with the row of a given key of the searched view.
class TFrmIntrariAlege : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Key of the row the next search should choose; the test sets it before each click.
    int64_t Raspuns = 0;
    // The codes at which the window asked its searches to start, in order of the calls.
    std::vector<int64_t> Pozitii;
    // Stands in for the search dialog. As after a real choice, the view's cursor is left on the
    // chosen row, and true is returned only if that row was found; a missing data set gives false.
    bool AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *, int64_t Cod) override
    {
        Pozitii.push_back(Cod);
        TDataSet *v = Dc->DataSet();
        // the search window lists every row of the view before the user filters it
        if (TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr)
        {
            // Filtering is switched off before the view is closed and opened, because the query
            // has to run again for the full list to be read.
            p->SetSQLFilteringEnabled(false);
            v->Close();
            v->Open();
        }
        return v && v->Locate("CODLIVR1", Variant(qlonglong(Raspuns)), {});
    }
};
} // namespace

// Follows one dismantled stock line through its whole course: chosen in the search, linked to the
// note, closed so that its rest reaches the header, and unlinked again. The rows below tie a
// receipt to a consumption note, because the view gathers its columns from both.
TEST_F(IntrariFrmAntetDb, DismantledStockLineIsTakenFromTheLinesStillToCloseAndRemovedThroughItsEmptyRow)
{
    // a received stock line consumed on a consumption note of section 2, worth 100, of which 30 already closed
    // by another note
    Exec("INSERT INTO intrari (codintr, tipdoc, partener, an, luna, subunitatea, prefixdoc, seriadoc, nrdoc, datadoc) "
         "VALUES (91311, 1, 2, 2024, 1, 1792, 'F', '', 5, '2024-01-05')");
    Exec("INSERT INTO nir (codnir, codintr) VALUES (91311, 91311)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect) VALUES (91311, 91311, 1)");
    Exec("INSERT INTO iesiri (codies, codgestprod, prefixdoc, seriadoc, nrdoc, datadoc) "
         "VALUES (91311, 2, 'BC', '', 7, '2024-01-10')");
    Exec("INSERT INTO iesiri1 (codies1, codies) VALUES (91311, 91311)");
    Exec("INSERT INTO livr (codlivr, codies) VALUES (91311, 91311)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1) VALUES (91311, 91311, 91311)");
    Exec("INSERT INTO dezasamblari (coddezasamblare, codlivr1, codnirstoc, valoare, inchisa) "
         "VALUES (91311, 91311, 91311, 100, 0)");
    // These 30 were closed by document 5, not by the note under test, so they reduce what is left
    // of the line: 100 - 30 = 70.
    Exec("INSERT INTO dezasamblari1 (coddezasamblari1, codlivr1, valoare, codintrlink) VALUES (91311, 91311, 30, 5)");
    auto *w = Fereastra<TFrmIntrariAlege>(7);
    ASSERT_NE(w->BDezasamblare, nullptr);
    EXPECT_EQ(w->BDezasamblare->Parent(), w->PDezasamblare);
    TDataSet *d = IntrariDB->Dezasamblari;

    w->Raspuns = 91311;
    w->BDezasamblareClick(w->BDezasamblare);
    ASSERT_TRUE(d->Active());
    ASSERT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->FieldByName("CODLIVR1")->AsLargeInt(), 91311);
    EXPECT_EQ(d->FieldByName("CODNIRSTOC")->AsLargeInt(), 91311);
    EXPECT_EQ(d->FieldByName("DEN_OBIECT")->AsString(), "Paine 500g");
    EXPECT_EQ(d->FieldByName("DEN_PART")->AsString(), "Depozit central") << "the consuming section";
    EXPECT_NE(Pos("7", d->FieldByName("DOCINTR")->AsString()), 0)
        << d->FieldByName("DOCINTR")->AsString().toStdString();
    // The date is that of the consumption note, 10 January, not that of the receipt, 5 January;
    // the number 7 found above belongs to the consumption note too.
    EXPECT_EQ(d->FieldByName("DATADOCINTR")->AsDateTime(), EncodeDate(2024, 1, 10));
    EXPECT_DOUBLE_EQ(d->FieldByName("VALOARE")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(d->FieldByName("REST")->AsFloat(), 70);
    EXPECT_EQ(d->FieldByName("INCHISA")->AsInteger(), 0);
    EXPECT_EQ(ProiectSecDB->GetIntVar(19), T()->Fields(fINTRARI_CodIntr)->AsLargeInt())
        << "the view leaves out the note's own closing";

    // closed, the dismantling's rest becomes the note's supplement
    d->Edit();
    d->FieldByName("INCHISA")->SetAsInteger(1);
    // Posting the row is what carries its rest of 70 into the header's `ValSuplim`.
    d->Post();
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_ValSuplim)->AsFloat(), 70);

    // the empty row unlinks it, reopened first so that the supplement is taken back; the search started on the
    // linked line
    w->Raspuns = -1;
    // Key -1 belongs to the empty row. Choosing it must take the 70 back out of the header before
    // the link is deleted, so the supplement returns to 0 and the row count falls from 1 to 0.
    w->BDezasamblareClick(w->BDezasamblare);
    EXPECT_EQ(w->Pozitii.back(), 91311);
    EXPECT_EQ(d->RecordCount(), 0);
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_ValSuplim)->AsFloat(), 0);
}
