// The cash, bank and person document window over sandbox documents: its modes and hidden columns, the meanings
// and descriptions of its lines, the VAT of advances, the day totals, and the deletes it guards; messages and
// questions are answered through the modal hook, the bank and person windows compared with their pictures.
#include "tests/accounting/TrezorFrmFixture.h"

#include "platform/testing/Harness.h"

// Drives the treasury window TFrmTrezor and its data module TrezorDB over a real connection and
// checks the fields, grid columns, stored rows and messages that result. A typical case opens a
// document, adds a line with Linie and its obligation rows with Oblig, applies one window method
// or field change, then reads the rows back as one joined string. Settlement links sit in
// TrezorDB->Stingere and tie a settled obligation to the one that settles it; rows inserted by SQL
// under fixed keys play the other documents. The window pointer f, TrezorDB, the message list and
// the laForma hook are shared by the passes of a loop, so a pass has to close its document and
// drop its hook before the next begins.
FORMS_TEST_ENVIRONMENT;

namespace
{
// One expected look of the window for a document type and currency. Selector is the Name of the
// lookup that must be visible among BCasa, BBanka and BPers, the other two being hidden. Ascunse
// is compared as text, so its column names must stand in the order in which the grid's hidden
// columns are collected.
struct CazMod
{
    // The document type that decides the window's mode: 29 is cash, 30 a bank account, 31 bank
    // transactions in course and 33 the justification of a person's advance.
    int32_t Tip;
    const char *Simbol;
    const char *Titlu;
    const char *Selector;
    const char *Ascunse;
    // Refers to the rate column of the obligations grid; the rate column of the line grid is
    // covered by Ascunse. The two agree in these rows: where "Curs" is listed as hidden, this is
    // false.
    bool CursVizibil;
    bool PrintLinie;
    bool SoldZi;
};
} // namespace

// Opens the window once per row and reads its visible state directly. Type 30 appears twice
// because currency matters: in lei the rate column is hidden in both grids, while in euro it is
// shown and the rest of the look stays the same.
TEST_F(TrezorFrm, EachDocumentTypeShowsItsTitleSelectorAndColumns)
{
    const CazMod cazuri[] = {
        {29, "RON", "Tranzactii Casa", "BCasa", "Comision,TipDecont,DataDecont", true, false, true},
        {30, "RON", "Tranzactii Banca curente", "BBanka", "Curs,TipDecont,DataDecont", false, false, true},
        {30, "EUR", "Tranzactii Banca curente", "BBanka", "TipDecont,DataDecont", true, false, true},
        {31, "RON", "Banca - Tranzactii in curs", "BBanka", "Curs,Comision", false, false, true},
        {33, "RON", "Justificare avans decont", "BPers", "Comision,TipDecont,DataDecont", true, true, false},
    };
    for (const CazMod &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Tip) + " " + c.Simbol);
        // The account has to suit the currency: 7101 is the lei account and 7102 the euro one. A
        // euro document over 7101 would mix the two and the rate columns could not be judged.
        Document(c.Tip, c.Simbol, String(c.Simbol) == "RON" ? 7101 : 7102);
        Arata();
        EXPECT_EQ(f->Caption(), String(c.Titlu));
        for (TQlvDBLookup *s : {f->BCasa, f->BBanka, f->BPers})
        {
            EXPECT_EQ(s->Visible(), s->Name() == String(c.Selector)) << s->Name().toStdString();
        }
        EXPECT_TRUE(f->BAgent->Visible());
        // The receipt-book column is cut out, together with its comma, before the comparison, so
        // these rows hold whether that column is hidden or not. The rest must match name by name.
        EXPECT_EQ(Ascunse(f->GridTrezor1).remove("CarnetDoc,"), String(c.Ascunse));
        EXPECT_EQ(Col(f->GridOblig, "Curs")->Visible(), c.CursVizibil);
        EXPECT_EQ(f->BPrintLinie->Visible(), c.PrintLinie);
        EXPECT_EQ(f->BSoldZi->Visible(), c.SoldZi);
        EXPECT_EQ(f->BSertar->Visible(), c.Tip == 29 || c.Tip == 30);
        EXPECT_EQ(f->ImportMT9401->Visible(), c.Tip == 30);
        EXPECT_EQ(f->IncasareViramente1->Visible(), c.Tip == 29);
        if (c.Tip == 29)
        {
            EXPECT_EQ(f->BCasa->Caption(), "Casa");
        }
        // CommaText puts quotes around entries that contain a blank, hence the escaped quotes. The
        // entries count from 1 in TipDecont, and a fresh line of this type already carries 1, the
        // first entry, without anything being chosen.
        if (c.Tip == 31)
        {
            EXPECT_EQ(Col(f->GridTrezor1, "TipDecont")->PickList()->CommaText(),
                      "Cecuri,\"Efecte acceptate\",\"Efecte remise\"");
            EXPECT_FALSE(f->bTaxDecl->Visible());
            Linie(1, 0, 10);
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_TipDecont)->AsInteger(), 1);
        }
        EXPECT_EQ(Mesaje(), "");
        Inchide();
    }
}

// Compares whole-window pictures for the bank and the person type. The second line has a fee of
// 1.5, so the fee and both directions of the totals take part in the result.
TEST_F(TrezorFrm, BankAndPersonWindowsMatchTheirPictures)
{
    for (int32_t tip : {30, 33})
    {
        SCOPED_TRACE(tip);
        Document(tip);
        Linie(0, 0, 1000);
        Linie(1, 2, 250.5, 1.5);
        Arata();
        // The order matters: LoadValori takes the values of the lines, SetValoriDoc turns them
        // into the header totals and AfiseazaTotaluri runs on those. ProcessMessages then lets the
        // pending work of the window finish before it is grabbed.
        f->ValLinii->LoadValori();
        f->ValLinii->SetValoriDoc();
        f->AfiseazaTotaluri();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/TrezorFrm" + IntToStr(tip) + ".png", &why))
            << why.toStdString();
        Inchide();
    }
}

// Without the Blind right, the amounts are hidden for a payment (TipTranz 0) to a supplier (Obiect
// 0) and stay visible for the two other line kinds tried. The last row repeats the supplier
// payment with the right present, which shows that the right and not the line is what reveals the
// amounts.
TEST_F(TrezorFrm, WithoutBlindOnlySupplierPaymentsHideTheirAmounts)
{
    struct Caz
    {
        bool Blind;
        int32_t TipTranz, Obiect;
        bool Ascuns;
    };
    const Caz cazuri[] = {{false, 0, 0, true}, {false, 1, 0, false}, {false, 0, 1, false}, {true, 0, 0, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Blind) + " " + std::to_string(c.TipTranz) + "/" + std::to_string(c.Obiect));
        Drepturi(c.Blind);
        Document(30);
        Linie(c.TipTranz, c.Obiect, 500);
        Arata();
        // The amount columns of both grids must hide together. If one of them stayed visible, the
        // hidden value could be read from the other grid.
        for (auto [g, camp] : {std::pair{f->GridTrezor1, "VALDOC"}, std::pair{f->GridOblig, "VALOAREAFISATA"},
                               std::pair{f->GridOblig, "TVAAFISAT"}})
        {
            EXPECT_EQ(Col(g, camp)->Hidden(), c.Ascuns) << camp;
        }
        // Hidden is a separate state from Visible. In a lei bank document the rate column is not
        // visible, yet it must not be marked Hidden, because the right concerns amounts and not
        // rates.
        EXPECT_FALSE(Col(f->GridTrezor1, "Curs")->Hidden());
        // The payments total is masked by the right alone, whatever the current line is; in the
        // collection row the columns stay visible and the total is still masked. The collections
        // total is not masked in any of the rows.
        EXPECT_EQ(f->LPlati->Caption().contains("***"), !c.Blind);
        EXPECT_FALSE(f->LIncasari->Caption().contains("***"));
        Inchide();
    }
}

// Semnificatie maps the line's kind and counterpart to the meaning code stored on its obligations.
// Kind 0 is a payment, 1 a collection and 2 a split-VAT payment, which uses the payment codes: 2
// with 0 gives 300, the same as 0 with 0. Pairs without a meaning give 0 rather than an error.
TEST(TrezorMeanings, EveryKindAndCounterpartHasItsMeaning)
{
    struct Caz
    {
        int32_t Tip, Obiect, Semn;
    };
    // From counterpart 2 to 5 the collection code is the payment code plus one: 1100 and 1101, 800
    // and 801, 900 and 901, 950 and 951. Returns cross over instead: a payment with counterpart 1
    // gives 420 and a collection with it gives 320. Counterpart 6, interest, exists for
    // collections alone, so 1 with 6 gives 1000 and 0 with 6 gives 0.
    const Caz cazuri[] = {
        {0, 0, 300}, {0, 1, 420}, {0, 2, 1100}, {0, 3, 800}, {0, 4, 900}, {0, 5, 950}, {0, 6, 0}, {0, -1, 0},
        {1, 0, 400}, {1, 1, 320}, {1, 2, 1101}, {1, 3, 801}, {1, 4, 901}, {1, 5, 951}, {1, 6, 1000}, {1, 7, 0},
        {2, 0, 300}, {2, 5, 950}, {3, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(TFrmTrezor::Semnificatie(c.Tip, c.Obiect), c.Semn) << c.Tip << "/" << c.Obiect;
    }
    // TipOblig tells which obligations a line may settle. Kind 2 goes with the payments here too.
    // For counterpart 1, a return, the answer is the advance of the opposite partner: a client's
    // advance for a payment and a supplier's for a collection.
    EXPECT_EQ(TFrmTrezor::TipOblig(0, 0), toblFurn);
    EXPECT_EQ(TFrmTrezor::TipOblig(2, 1), toblAvansClient);
    EXPECT_EQ(TFrmTrezor::TipOblig(0, 3), toblPlataVirament);
    EXPECT_EQ(TFrmTrezor::TipOblig(1, 0), toblClient);
    EXPECT_EQ(TFrmTrezor::TipOblig(1, 1), toblAvansFurn);
    EXPECT_EQ(TFrmTrezor::TipOblig(1, 3), toblIncasareVirament);
    EXPECT_TRUE(TFrmTrezor::StingereVirament(800));
    EXPECT_TRUE(TFrmTrezor::StingereVirament(801));
    EXPECT_FALSE(TFrmTrezor::StingereVirament(300));
}

// The row chosen in the counterpart list is not the stored counterpart number for each document
// type, so RandLaObiect and ObiectLaRand must be exact inverses. For types 29, 30 and 31 the rows
// tried equal the number. Type 33 skips counterpart 3, so row 3 is counterpart 4 and row 4 is
// counterpart 5.
TEST(TrezorMeanings, TheListRowsOfEachTypeGiveTheirCounterparts)
{
    struct Caz
    {
        int32_t TipDoc, TipTranz, Rand;
        const char *Text;
        int32_t Obiect;
    };
    const Caz cazuri[] = {
        {29, 0, 3, "Viramente interne (plati)", 3},
        {30, 1, 6, "Dobanda", 6},
        {31, 0, 1, "Retur", 1},
        {33, 0, 3, "*Direct pe cheltuieli(TVA)", 4},
        {33, 0, 4, "Datorii, taxe, impozite", 5},
        {33, 2, 2, "Angajat", 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.TipDoc) + " row " + std::to_string(c.Rand));
        const std::vector<String> l = TFrmTrezor::ListaContrapartide(c.TipDoc, c.TipTranz);
        // Must stop the test here, since the next statement indexes the list with this row and a
        // short list would be read past its end.
        ASSERT_LT(c.Rand, int(l.size()));
        EXPECT_EQ(l[size_t(c.Rand)], String(c.Text));
        EXPECT_EQ(TFrmTrezor::RandLaObiect(c.TipDoc, c.Rand), c.Obiect);
        EXPECT_EQ(TFrmTrezor::ObiectLaRand(c.TipDoc, c.Obiect), c.Rand);
    }
    // Chains both steps as a choice in the list does: row 4 of type 33 becomes counterpart 5,
    // whose meaning is 951 for a collection and 950 for a payment. Passing the row straight to
    // Semnificatie would give 901 or 900.
    EXPECT_EQ(TFrmTrezor::Semnificatie(1, TFrmTrezor::RandLaObiect(33, 4)), 951);
    EXPECT_EQ(TFrmTrezor::Semnificatie(0, TFrmTrezor::RandLaObiect(33, 4)), 950);
    // A bank collection has one row more than a cash collection, the interest at row 6. A kind
    // that does not exist gives an empty list, and a row of -1, nothing chosen, passes through
    // RandLaObiect unchanged.
    EXPECT_EQ(TFrmTrezor::ListaContrapartide(29, 1).size(), 6u);
    EXPECT_EQ(TFrmTrezor::ListaContrapartide(30, 1).size(), 7u);
    EXPECT_TRUE(TFrmTrezor::ListaContrapartide(30, 5).empty());
    EXPECT_EQ(TFrmTrezor::RandLaObiect(33, -1), -1);
}

// Shows which choices DoSolveSemnificTranz turns down before a counterpart is picked. A negative
// line value is refused for counterparts 0 to 3 and accepted for 4 and 5, the lines that go
// straight to an account.
TEST_F(TrezorFrm, ACounterpartChoiceIsRefusedOnNegativeValuesWithoutAccountOrInterestDescription)
{
    struct Caz
    {
        const char *Caz;
        int32_t Opt;
        double ValDoc;
        int64_t Cont;
        bool Trece;
        const char *Mesaj;
    };
    const char *negativ = "Nu poti selecta acest tip de tranzactie cand ai sume negative !";
    // Trece is the returned value, not a finished choice. Even where it is true the line keeps
    // counterpart -1 at the end, because no partner or account is picked in this test. The last
    // row has no option selected: it returns false and stays silent.
    const Caz cazuri[] = {
        {"supplier, negative", 0, -5, 7101, false, negativ},
        {"return, negative", 1, -5, 7101, false, negativ},
        {"employee, negative", 2, -5, 7101, false, negativ},
        {"transfer, negative", 3, -5, 7101, false, negativ},
        {"direct account, negative", 4, -5, 7101, true, ""},
        {"debts, negative", 5, -5, 7101, true, ""},
        {"supplier, positive", 0, 5, 7101, true, ""},
        {"transfer without account", 3, 5, 0, false, "Selecteaza mai intai Casa / Banca"},
        {"interest without description", 6, 5, 7101, false, "Banca nu are descriere pe luna curenta!!"},
        {"not chosen", -1, 5, 7101, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        // The account is written into the header before the choice is made. A value of 0 means no
        // account yet, which is what the transfer row needs to get its message.
        TrezorDB->TrezorTable->Fields(fTREZOR_CodBanca)->SetAsLargeInt(c.Cont);
        Linie(1, -1, c.ValDoc);
        EXPECT_EQ(f->DoSolveSemnificTranz(c.Opt), c.Trece);
        EXPECT_EQ(Mesaje(), String(c.Mesaj));
        // The call may or may not leave the line in edit state. The pending change is posted first
        // so that the stored counterpart is read, and so that the document can be closed without
        // an open edit.
        if (TrezorDB->Trezor1->State() != dsBrowse)
            TrezorDB->Trezor1->Post();
        EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_ObiectTranz)->AsInteger(), -1);
        Inchide();
    }
}

// AplicaContrapartida compares the new counterpart and partner with those on the line. The same
// pair keeps the obligation rows; a change of the partner alone or of the counterpart alone
// deletes them, since they belong to the earlier choice. The line has to be posted after each
// call.
TEST_F(TrezorFrm, AnotherCounterpartClearsTheLinesObligationsTheSameKeepsThem)
{
    Document(30);
    const int64_t l = Linie(0, 0, 100);
    TrezorDB->Trezor1->Edit();
    // The partner is set beforehand, so the first call below repeats the line's own pair (0, 11)
    // and counts as no change.
    TrezorDB->Trezor1->Fields(fTREZOR1_CodPart)->SetAsLargeInt(11);
    TrezorDB->Trezor1->Post();
    Oblig(l, 300, 100);
    f->AplicaContrapartida(0, 11, true);
    TrezorDB->Trezor1->Post();
    EXPECT_EQ(TrezorDB->OBLIGPIF->RecordCount(), 1);
    f->AplicaContrapartida(0, 12, true);
    TrezorDB->Trezor1->Post();
    EXPECT_EQ(TrezorDB->OBLIGPIF->RecordCount(), 0);
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodPart)->AsInteger(), 12);
    // A new row is needed because the change of partner removed the first. Partner 12 stays in the
    // next call, so what deletes the row this time is the counterpart going from 0 to 1.
    Oblig(l, 300, 100);
    f->AplicaContrapartida(1, 12, true);
    TrezorDB->Trezor1->Post();
    EXPECT_EQ(TrezorDB->OBLIGPIF->RecordCount(), 0);
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_ObiectTranz)->AsInteger(), 1);
}

// Checks the composed text of a line character by character, blanks included. The carriage return
// separates the kind of counterpart from its name, and AplicaContContabil later replaces what
// follows it, so it must be there even where the first part ends with a blank.
TEST(TrezorMeanings, TheLineDescriptionNamesTheCounterpartOnTwoLines)
{
    TMemTable v;
    for (const char *c : {"Den_Part", "Nume", "Prenume", "SimbolBanca", "NrCont", "Den_Cont"})
        v.FieldDefs().Add(c, ftString, 40);
    // The column definitions must be complete before CreateDataSet, and AppendRecord fills the
    // columns in the order in which they were added.
    v.CreateDataSet();
    v.AppendRecord({String("Alfa SRL"), String("Pop"), String("Ion"), String("BT"), String("RO01"), String("Chirii")});
    struct Caz
    {
        int32_t Tip, Obiect;
        bool Agent, CodPart;
        const char *Text;
    };
    // The agent is named for counterpart 4 when CodPart is set, and for a client when Agent is
    // set; without the flag the brackets vanish too. An employee's name has one blank in a payment
    // and two in a collection. For interest the second line comes from the last argument,
    // "Dobanzi", and not from the view.
    const Caz cazuri[] = {
        {0, 0, false, false, "Furnizor :\rAlfa SRL"},
        {2, 1, false, false, "Retur :\rAlfa SRL"},
        {0, 2, false, false, "Personal angajat :\rPop Ion"},
        {1, 2, false, false, "Personal angajat :\rPop  Ion"},
        {0, 3, false, false, "Viramente interne :\rBT - RO01"},
        {0, 4, false, true, "Servicii, articole fara NIR...(Agent X)\rChirii"},
        {0, 4, false, false, "Servicii, articole fara NIR...\rChirii"},
        {0, 5, false, false, "Datorii, taxe, impozite \rChirii"},
        {1, 0, true, false, "Client: (Agent:Agent X)\rAlfa SRL"},
        {1, 0, false, false, "Client: \rAlfa SRL"},
        {1, 4, false, true, "Direct pe venituri...(Agent X)\rChirii"},
        {1, 5, false, false, "Imprumuturi, subventii\rChirii"},
        {1, 6, false, false, "Dobanda la depozit:\rDobanzi"},
    };
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(TFrmTrezor::TextDenTranz(c.Tip, c.Obiect, &v, "Agent X", c.Agent, c.CodPart, "Dobanzi"),
                  String(c.Text))
            << c.Tip << "/" << c.Obiect;
    }
}

// OnTipDecontChanged fills the account index and symbol of an in-course row. The line is a
// collection in each row of the table, so the side can only come from the meaning and the
// counterpart.
TEST_F(TrezorFrm, AChequeInCourseTakesTheAccountOfItsSide)
{
    struct Caz
    {
        int32_t Semn, Obiect, TipDecont, ICont;
        const char *Simbol;
    };
    // With a cheque, 500 and counterpart 0 take the payments account, counterpart 1 switches to
    // the collections account, and 600 reverses both. The account index equals TipDecont for 1, 2
    // and 3; the unknown kind 4 gives index 0 and an empty symbol instead of leaving an older
    // account on the row.
    const Caz cazuri[] = {
        {500, 0, 1, 1, "PCEC"}, {500, 1, 1, 1, "ICEC"}, {600, 0, 1, 1, "ICEC"}, {600, 1, 1, 1, "PCEC"},
        {500, 0, 2, 2, "PEF"},  {600, 0, 3, 3, "IREM"}, {600, 0, 4, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Semn) + " " + std::to_string(c.Obiect) + " " + std::to_string(c.TipDecont));
        Document(31);
        // Six different symbols are put in, so a mix-up between two accounts shows in the result.
        // They belong to the module and have to be set after Document has opened it.
        TrezorDB->SimbolPlatiCEC = "PCEC";
        TrezorDB->SimbolIncasariCEC = "ICEC";
        TrezorDB->SimbolEfectePlata = "PEF";
        TrezorDB->SimbolEfecteIncasat = "IEF";
        TrezorDB->SimbolEfecteRemisePlata = "PREM";
        TrezorDB->SimbolEfecteRemiseIncasat = "IREM";
        const int64_t l = Linie(1, c.Obiect, 100);
        TrezorDB->Trezor1->Edit();
        TrezorDB->Trezor1->Fields(fTREZOR1_TipDecont)->SetAsLargeInt(c.TipDecont);
        TrezorDB->Trezor1->Post();
        Oblig(l, c.Semn, 100);
        // the grid hides rows in course: a cursor of its own over them
        TMemTable *r = TrezorDB->OBLIGPIF->Clone();
        // The clone has a cursor and a filter of its own, so switching the filter off here does
        // not change what the window's grid shows.
        r->SetFiltered(false);
        ASSERT_TRUE(r->Locate("CodTrezor1", l, {}));
        f->OnTipDecontChanged(c.Semn, r);
        // The handler writes into the row it was given and may leave it in edit state; it is
        // posted before its fields are read.
        if (r->State() != dsBrowse)
            r->Post();
        EXPECT_EQ(r->Fields(fOBLIGPIF_ICont)->AsInteger(), c.ICont);
        EXPECT_EQ(r->Fields(fOBLIGPIF_SimbolCont)->AsString(), String(c.Simbol));
        Inchide();
    }
}

// CalculeazaTVA takes the VAT out of a gross amount: 119 at 19 percent contains 119 * 19 / 119 =
// 19, and 109 at 9 percent contains 9. Which switch applies depends on the document type, on lei
// or currency and on the direction of the advance; without the right switch the VAT is 0.
TEST_F(TrezorFrm, AdvancesAndDirectLinesGetTheirVAT)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        const char *Simbol;
        std::vector<std::pair<const char *, const char *>> Constante;
        int32_t Obiect, Semn;
        double Valoare;
        double ProcTVA; // below 0: not set
        double TVA;
    };
    // The rows come in pairs that differ in one thing. For instance, a euro collection gets no VAT
    // from TVAIncasariAvans but gets 19 from TVAIncasariAvansVal, and a type 31 document ignores
    // the bank switch and follows TVAIncasariAvansCEC. Direct lines need no switch.
    const Caz cazuri[] = {
        {"advance collection with TVAIncasariAvans", 30, "RON", {{"TVAIncasariAvans", "1"}}, 0, 410, 119, -1, 19},
        {"advance collection without", 30, "RON", {}, 0, 410, 119, -1, 0},
        {"advance collection in currency, lei switch", 30, "EUR", {{"TVAIncasariAvans", "1"}}, 0, 410, 119, -1, 0},
        {"advance collection in currency", 30, "EUR", {{"TVAIncasariAvansVal", "1"}}, 0, 410, 119, -1, 19},
        {"cheque advance uses its own switch", 31, "RON", {{"TVAIncasariAvans", "1"}}, 0, 410, 119, -1, 0},
        {"cheque advance", 31, "RON", {{"TVAIncasariAvansCEC", "1"}}, 0, 410, 119, -1, 19},
        {"supplier advance in lei", 30, "RON", {{"TVAPlatiAvans", "1"}}, 0, 310, 119, -1, 19},
        {"supplier advance in currency", 30, "EUR", {{"TVAPlatiAvans", "1"}}, 0, 310, 119, -1, 0},
        {"payment, not an advance", 30, "RON", {{"TVAPlatiAvans", "1"}}, 0, 300, 119, -1, 0},
        {"direct expense at its own rate", 30, "RON", {}, 4, 900, 109, 9, 9},
        {"direct expense at the default rate", 30, "RON", {}, 4, 900, 119, -1, 19},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Replaces the constants of the previous pass. The second row expects 0 with an empty list
        // right after the first row switched the VAT on, so a switch that stayed behind would make
        // it fail.
        Constante(c.Constante);
        Document(c.Tip, c.Simbol, String(c.Simbol) == "RON" ? 7101 : 7102);
        TrezorDB->ProcTVAImplicit = 19;
        const int64_t l = Linie(0, c.Obiect, c.Valoare);
        Oblig(l, c.Semn, c.Valoare);
        // A rate below 0 means that the row is left without one, so that the default applies. A
        // rate of 0 would be a real rate and would be written.
        if (c.ProcTVA >= 0)
        {
            TrezorDB->OBLIGPIF->Edit();
            TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_ProcTVA)->SetAsFloat(c.ProcTVA);
            TrezorDB->OBLIGPIF->Post();
        }
        f->CalculeazaTVA();
        if (TrezorDB->OBLIGPIF->State() != dsBrowse)
            TrezorDB->OBLIGPIF->Post();
        EXPECT_DOUBLE_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_TVA)->AsFloat(), c.TVA);
        // On a direct line the rate used must also end up on the row: the own 9 stays, and where
        // none was given the default 19 is written. For advances the rate on the row is not
        // checked.
        if (c.Obiect == 4)
        {
            EXPECT_DOUBLE_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_ProcTVA)->AsFloat(), c.ProcTVA >= 0 ? c.ProcTVA : 19);
        }
        Inchide();
    }
}

// PropagaValCampInGeneral writes one value into one field of the general records that have the
// given key. Two obligations of the same line have separate general records, which makes it
// visible if the value spills over to the neighbour.
TEST_F(TrezorFrm, ARowsRateGoesIntoEachOfItsGeneralRecords)
{
    Document(30);
    const int64_t l = Linie(0, 0, 100);
    const int64_t o = Oblig(l, 300, 100);
    // Oblig leaves the general record it has just made as the current one. The key has to be read
    // before the second Oblig moves the cursor on.
    const int64_t g = TrezorDB->General->Fields(fGENERAL_CodGeneral)->AsLargeInt();
    Oblig(l, 310, 5);
    const int64_t alta = TrezorDB->General->Fields(fGENERAL_CodGeneral)->AsLargeInt();
    ASSERT_NE(g, alta);
    f->PropagaValCampInGeneral(g, 4.97, fGENERAL_Curs);
    // The filter must be off again after the call. With it still on, the Locate for the other
    // record below could not find its row, and other code would see a shortened table.
    EXPECT_FALSE(TrezorDB->General->Filtered());
    ASSERT_TRUE(TrezorDB->General->Locate("CodGeneral", g, {}));
    EXPECT_DOUBLE_EQ(TrezorDB->General->Fields(fGENERAL_Curs)->AsFloat(), 4.97);
    ASSERT_TRUE(TrezorDB->General->Locate("CodGeneral", alta, {}));
    EXPECT_NE(TrezorDB->General->Fields(fGENERAL_Curs)->AsFloat(), 4.97);
    (void)o;
}

// Plati receives payments, split-VAT payments and the fees of both directions; Incasari receives
// collections. The balance is the initial one plus collections minus payments, as in 1000 + 100 -
// 2 = 1098. A cancelled line, and a document that is not operated, add nothing.
TEST_F(TrezorFrm, TheDayTotalsCountWhatEachLineCountsWith)
{
    struct Caz
    {
        const char *Caz;
        int32_t Operat, Credit;
        // In a credit account the signs of the balance turn round while the two totals stay as
        // they are: 1000 - 100 + 30 = 930.
        std::vector<std::tuple<int32_t, double, double, int32_t>> Linii; // kind, value, fee, cancelled
        double Plati, Incasari, Sold;
    };
    // the stored balance 1000 with nothing loaded
    const Caz cazuri[] = {
        {"collection with fee", 1, 0, {{1, 100, 2, 0}}, 2, 100, 1098},
        {"split-VAT payment", 1, 0, {{2, 50, 0, 0}}, 50, 0, 950},
        {"cancelled line", 1, 0, {{1, 100, 0, 1}, {0, 30, 0, 0}}, 30, 0, 970},
        {"not operated", 0, 0, {{1, 100, 2, 0}, {0, 30, 0, 0}}, 0, 0, 1000},
        {"credit account", 1, 1, {{1, 100, 0, 0}, {0, 30, 0, 0}}, 30, 100, 930},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        TrezorDB->TrezorTable->Fields(fTREZOR_Operat)->SetAsLargeInt(c.Operat);
        TrezorDB->TrezorTable->Fields(fTREZOR_Credit)->SetAsLargeInt(c.Credit);
        // Set by hand because LoadValori is not called: no line counts as part of the stored
        // balance, so the whole effect of the lines is added to 1000.
        f->ValLinii->SoldInitialTotal = 1000;
        for (const auto &[tip, val, comis, anulat] : c.Linii)
        {
            Linie(tip, 0, val, comis, anulat);
            // With -1 for both amounts the line's own value and fee are used. SetValoareLinie
            // records one line; the header is not touched until SetValoriDoc runs.
            f->ValLinii->SetValoareLinie(TrezorDB->Trezor1, -1, -1);
        }
        f->ValLinii->SetValoriDoc();
        EXPECT_DOUBLE_EQ(H(fTREZOR_Plati), c.Plati);
        EXPECT_DOUBLE_EQ(H(fTREZOR_Incasari), c.Incasari);
        EXPECT_DOUBLE_EQ(H(fTREZOR_SoldCurent), c.Sold);
        Inchide();
    }
}

// LoadValori finds what the stored balance already contains from this document, so that later
// totals replace that part instead of adding it a second time. SetValoriDoc then works out
// SoldInitialTotal - SoldInitialDoc + collections - payments.
TEST_F(TrezorFrm, LoadedLinesMakeTheInitialBalanceAndADeletedLineCountsZero)
{
    Document(30);
    Linie(1, 0, 100);
    Linie(0, 0, 40);
    Linie(2, 0, 10, 0, 1);
    // The balance includes the lines as they are loaded. They make 100 - 40 - 10 = 50, the
    // cancelled split-VAT line counted too, which leaves 500 from other documents.
    f->ValLinii->SoldInitialTotal = 550;
    f->ValLinii->LoadValori();
    // every line in full, the cancelled one too
    EXPECT_DOUBLE_EQ(f->ValLinii->SoldInitialDoc, 50);
    f->ValLinii->SetValoriDoc();
    // The cancelled line now counts zero, so the lines are worth 100 - 40 = 60 and the balance is
    // 550 - 50 + 60 = 560.
    EXPECT_DOUBLE_EQ(H(fTREZOR_SoldCurent), 560);
    // the module's delete goes through the window's totals
    TrezorDB->Trezor1->First();
    // No call to the totals follows the delete, so the header has to be rewritten by the delete
    // itself. With the collection gone the balance is 550 - 50 - 40 = 460.
    TrezorDB->Trezor1->Delete();
    EXPECT_DOUBLE_EQ(H(fTREZOR_Incasari), 0);
    EXPECT_DOUBLE_EQ(H(fTREZOR_Plati), 40);
    EXPECT_DOUBLE_EQ(H(fTREZOR_SoldCurent), 460);
    // The deleted line keeps its entry in the list, now worth nothing. The count therefore stays
    // at 3 and does not tell how many lines the document has.
    EXPECT_EQ(f->ValLinii->Linii->Count(), 3);
}

// In browse state SetValoareLinie still records the value while SetValoriDoc leaves the header as
// stored. The recorded value is not lost: the first SetValoriDoc after NetEdit writes it.
TEST_F(TrezorFrm, InBrowseStateTheTotalsAreNotWritten)
{
    // The stored header says 7 while its only line is worth 100. That difference shows whether the
    // header was written: an early write would replace the 7.
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, an, luna, operat, blocat, subunitatea, "
               "incasari, plati, soldcurent) VALUES (8701, 30, 7101, DATE '2024-03-14', 2024, 3, 1, 0, 2, 7, 0, 7)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, valdoc, comision, anulat, "
               "obiecttranz) VALUES (8702, 8701, 1, 1, 100, 0, 0, 0)");
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
    TrezorDB->SetTag(30);
    // The browse list belongs to the fixture's unique_ptr, and the table receives a bare pointer
    // to it. The list must therefore live as long as the table has it as its current view.
    list = std::make_unique<BrowseList>(a, "SELECT codtrezor FROM trezor WHERE codtrezor = 8701", "PKG_TREZOR");
    TQlvDBMasterTable *t = TrezorDB->TrezorTable;
    t->SetConnection(a);
    t->SetCurrentView(list.get());
    t->Open();
    ASSERT_EQ(t->NetState(), dsNetBrowse);
    ASSERT_EQ(TrezorDB->Trezor1->RecordCount(), 1);
    // The window is made after the module is allocated, its table opened and the stored line
    // loaded, as it works on that shared module.
    f = new TFrmTrezor(nullptr);
    f->ValLinii->SoldInitialTotal = H(fTREZOR_SoldCurent);
    f->ValLinii->LoadValori();
    f->ValLinii->SetValoareLinie(TrezorDB->Trezor1, 300, 0);
    f->ValLinii->SetValoriDoc();
    EXPECT_DOUBLE_EQ(H(fTREZOR_Incasari), 7);
    EXPECT_EQ(f->ValLinii->Linii->Count(), 1);
    // the next change in edit writes totals that include it
    t->NetEdit();
    f->ValLinii->SetValoriDoc();
    EXPECT_DOUBLE_EQ(H(fTREZOR_Incasari), 300);
    // The stored 7 already contained the line at 100; taking that out and putting in the new value
    // gives 7 - 100 + 300 = 207.
    EXPECT_DOUBLE_EQ(H(fTREZOR_SoldCurent), 7 - 100 + 300);
}

// Lines that came from the same cheque drawer entry are deleted as a group. With the entry still
// in nsertar the user is asked first, and a No keeps the three lines. With the entry gone there is
// nothing to ask about and the group goes at once.
TEST_F(TrezorFrm, DrawerLinesGoTogetherAfterTheQuestionOrWithoutItWhenTheEntryIsGone)
{
    struct Caz
    {
        bool Intrare;
        TModalResult Raspuns;
        int Raman;
        const char *Mesaj;
    };
    const Caz cazuri[] = {
        {true, mrYes, 1, "Aceasta tranzactie provinde de pe sertarul de CEC-uri 55/"},
        {true, mrNo, 3, "Aceasta tranzactie provinde de pe sertarul de CEC-uri 55/"},
        {false, mrOk, 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Intrare ? "with drawer entry" : "entry gone");
        // The entry of the previous pass must go first: the second pass would otherwise insert the
        // same key again, and the third would still find an entry.
        a->ExecSQL("DELETE FROM nsertar WHERE codsertar = 8801");
        if (c.Intrare)
            a->ExecSQL("INSERT INTO nsertar (codsertar, nrdoc, datadoc) VALUES (8801, 55, DATE '2024-03-10')");
        Document(30);
        for (int i = 0; i < 3; ++i)
        {
            Linie(1, 0, 10 + i);
            TrezorDB->Trezor1->Edit();
            // Two of the three lines share drawer entry 8801 and the last has none, so a group
            // delete must leave exactly one line. The check below confirms that the one left is
            // the line without an entry.
            TrezorDB->Trezor1->Fields(fTREZOR1_CodSertar)->SetAsLargeInt(i < 2 ? 8801 : 0);
            TrezorDB->Trezor1->Post();
        }
        TrezorDB->Trezor1->First();
        // The answer is queued before the click, because the question is answered inside
        // BDelTrezClick.
        raspunsuri = {c.Raspuns};
        f->BDelTrezClick(f);
        EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), c.Raman);
        if (*c.Mesaj)
        {
            EXPECT_TRUE(Mesaje().startsWith(c.Mesaj)) << Mesaje().toStdString();
        }
        else
        {
            EXPECT_EQ(Mesaje(), "");
        }
        if (c.Raman == 1)
        {
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodSertar)->AsInteger(), 0);
        }
        Inchide();
    }
}

namespace
{
// The current line's first obligation stored as 8903 and, when Stinsa, settled by another document.
void Stocheaza(TQlvSQLConnection *a, bool Stinsa)
{
    // Works on the row on which OBLIGPIF currently stands, so the caller must have it positioned.
    // Giving that row the key 8903, which exists in the database too, lets a check for settlements
    // in the stored tables find the link of the row on screen.
    TrezorDB->OBLIGPIF->Edit();
    TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(8903);
    TrezorDB->OBLIGPIF->Post();
    // The helper runs several times in a test with the same keys. The link is removed each time,
    // since it makes the difference between settled and open; the other rows may stay from an
    // earlier call, which ON CONFLICT DO NOTHING allows.
    a->ExecSQL("DELETE FROM stingere WHERE codstingere = 8901");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal) VALUES (8905, NULL, 1) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (8906, 30, 8905) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, semnificatie, tva) VALUES "
               "(8903, 8906, 8905, 100, 310, 0), (8904, 8906, 8905, 50, 200, 30) ON CONFLICT DO NOTHING");
    if (Stinsa)
        a->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
                   "(8901, 8903, 8904, 50)");
}
} // namespace

// Runs the same delete twice, with and without a link from another document. The settled row shows
// a message, raises EAbort and stays; the open one is deleted without a message.
TEST_F(TrezorFrm, AnObligationSettledElsewhereIsNotDeleted)
{
    for (bool stinsa : {true, false})
    {
        SCOPED_TRACE(stinsa ? "settled" : "open");
        Document(30);
        const int64_t l = Linie(1, 0, 100);
        Oblig(l, 400, 100);
        Stocheaza(a, stinsa);
        TrezorDB->Trezor1->First();
        // Brings the obligations table back to the rows of the current line. The row's key has
        // just been changed, and the delete acts on the row that is current there.
        f->SetFilterToOblig();
        if (stinsa)
        {
            EXPECT_THROW(f->bDelObligClick(f), EAbort);
            EXPECT_EQ(Mesaje(), Shown("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o "
                                      "poti sterge sau anula !"));
        }
        else
        {
            f->bDelObligClick(f);
            EXPECT_EQ(Mesaje(), "");
        }
        EXPECT_EQ(TrezorDB->OBLIGPIF->RecordCount(), stinsa ? 1 : 0);
        Inchide();
    }
}

namespace
{
// The line's obligation rows as "meaning:value:rest:text", in key order (newest first), the advance marked.
String Randuri(int64_t Linie)
{
    // Reads through an unfiltered clone, so in-course rows appear in the text and the window's
    // cursor does not move. A null field leaves its place empty between the colons: a row without
    // rest and text reads "310:100::".
    TMemTable *c = TrezorDB->OBLIGPIF->Clone();
    c->SetFiltered(false);
    String r;
    for (c->First(); !c->Eof(); c->Next())
        if (c->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt() == Linie)
            r += (r.isEmpty() ? "" : ",") + c->Fields(fOBLIGPIF_Semnificatie)->AsString() + ":" +
                 c->Fields(fOBLIGPIF_Valoare)->AsString() + ":" + c->Fields(fOBLIGPIF_Rest)->AsString() + ":" +
                 c->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
    return r;
}
// Every row of a table as its columns joined with ":", rows with ",", in key order.
String Coloane(TQlvDBDetailTable *T, std::initializer_list<int> Campuri)
{
    // Goes through a clone like Randuri, but clears the index, so rows come in key order with the
    // oldest first. The first column asked for must not be null: a colon is added once the row's
    // text is no longer empty, so an empty start would swallow one.
    TMemTable *c = T->Clone();
    c->SetFiltered(false);
    c->SetIndexName(String());
    String r;
    for (c->First(); !c->Eof(); c->Next())
    {
        String rand;
        for (int f : Campuri)
            rand += (rand.isEmpty() ? "" : ":") + c->Fields(f)->AsString();
        r += (r.isEmpty() ? "" : ",") + rand;
    }
    return r;
}
// The settling side is left out of the text, for example "9201:600,9202:300", because its keys are
// made while the test runs and differ from run to run.
String Legaturi() { return Coloane(TrezorDB->Stingere, {fSTINGERE_CodStinsPIF, fSTINGERE_Valoare}); }
} // namespace

// When there is nothing to settle, AduObligatiiPlataIncasare gives the line one obligation of its
// own for its full value. Employee and transfer lines get the meaning of their kind; a partner
// line gets an advance, 310, 410 or 330. Running it again must neither add a row nor change one.
TEST_F(TrezorFrm, ALinesOwnObligationFollowsItsCounterpart)
{
    struct Caz
    {
        const char *Caz;
        int32_t Tip, TipTranz, Obiect;
        std::vector<std::pair<const char *, const char *>> Constante;
        const char *Randuri;
    };
    // The cheque row yields two obligations, the advance 310 and the in-course 500, both over 250.
    // With PlatiOrdFurn on, a supplier payment gets no row at all.
    const Caz cazuri[] = {
        {"employee payment", 30, 0, 2, {}, "1100:250:250:Angajat"},
        {"employee collection", 29, 1, 2, {}, "1101:250:250:Angajat"},
        {"transfer with nothing to take", 30, 0, 3, {}, "800:250:250:Viramente interne"},
        {"supplier payment with nothing open", 30, 0, 0, {}, "310:250:250:Plata in avans"},
        {"client collection with nothing open", 30, 1, 0, {}, "410:250:250:Incasare in avans"},
        {"return to a client with nothing open", 30, 0, 1, {}, "330:250:250:Plata in avans"},
        {"supplier payment following authorisations", 30, 0, 0, {{"PlatiOrdFurn", "1"}}, ""},
        {"cheque to a supplier", 31, 0, 0, {}, "500:250:250:,310:250:250:Plata in avans"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Constante(c.Constante);
        Document(c.Tip);
        // supplier and client 2 have no open obligation
        const int64_t l = Linie(c.TipTranz, c.Obiect, 250);
        // For a transfer the counterpart is another account, 7102, while in the remaining rows it
        // is partner 2. The same number has to go to the line and to the call.
        Partener(c.Obiect == 3 ? 7102 : 2);
        f->AduObligatiiPlataIncasare(c.Obiect == 3 ? 7102 : 2, nullptr);
        EXPECT_EQ(Randuri(l), String(c.Randuri));
        // a second run keeps the rows as they are
        f->AduObligatiiPlataIncasare(c.Obiect == 3 ? 7102 : 2, nullptr);
        EXPECT_EQ(Randuri(l), String(c.Randuri));
        EXPECT_EQ(Mesaje(), "");
        Inchide();
    }
}

// Takes amounts in the obligation picker and follows them into three places: a 300 row per
// invoice, a link per invoice, and an advance for what the line has left. With 600 and 300 taken
// from 1000 the advance is 100; with 600 alone it is 400.
TEST_F(TrezorFrm, ASupplierPaymentSettlesTheInvoicesTakenAndKeepsTheRestAsAnAdvance)
{
    // An open invoice needs a record in three tables: the document in intrari, its general record
    // pointing to it through coddoc, and the obligation pointing to the general record. The text
    // shown for the row, NIR41 and its date, comes from the first.
    for (const char *s :
         {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
          "operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0), "
          "(9002, 1, 42, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
          "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
          "(9101, 1, 9001, 0, 1, 100), (9102, 1, 9002, 0, 1, 100)",
          "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
          "resttva, termen, majorari, contbanktranzactie) VALUES (9201, 9101, 2, 100, 2, 600, 0, 600, 0, NULL, 0, 0), "
          "(9202, 9102, 2, 100, 2, 300, 0, 300, 0, NULL, 0, 0)"})
        a->ExecSQL(s);
    struct Caz
    {
        const char *Caz;
        std::vector<std::pair<int64_t, double>> Ia;
        const char *Randuri;
        const char *Legaturi;
    };
    const Caz cazuri[] = {
        {"both invoices whole",
         {{9201, 600}, {9202, 300}},
         "310:100:100:Plata in avans,300:300:0:NIR42(01.03.2024),300:600:0:NIR41(01.03.2024)",
         "9201:600,9202:300"},
        {"the first invoice only", {{9201, 600}}, "310:400:400:Plata in avans,300:600:0:NIR41(01.03.2024)",
         "9201:600"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        const int64_t l = Linie(0, 0, 1000);
        Partener(2);
        bool vazut = false;
        // The hook stands in for the user in the modal picker. A window of another class is
        // cancelled, so an unexpected question cannot hang the test or be taken for the picker.
        laForma = [&](TCustomForm *w) -> TModalResult
        {
            auto *p = dynamic_cast<TEObligPIF *>(w);
            if (!p)
                return mrCancel;
            vazut = true;
            TQlvDBSQLTable *v = p->ViewObligPIF;
            for (const auto &[oblig, val] : c.Ia)
            {
                if (!v->Locate("CodObligPIF", oblig))
                {
                    // ADD_FAILURE records the error and goes on. A fatal assertion cannot be used
                    // here, because it returns without a value and this lambda must return a modal
                    // result.
                    ADD_FAILURE() << oblig;
                    continue;
                }
                // Called for the row just found and before its amount is typed, so the picker's
                // handler has run for that same row when the edit is posted.
                p->DSObligPIFRecordChanged(p->DSObligPIF);
                v->Edit();
                v->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(val));
                v->Post();
            }
            // 1 is the value of mrOk, which closes the picker as accepted.
            return TModalResult(1);
        };
        f->AduObligatiiPlataIncasare(2, nullptr);
        // The hook holds references to variables of this pass. It must be cleared before they go
        // out of scope, or a window opened later would reach through dead references.
        laForma = nullptr;
        EXPECT_TRUE(vazut);
        EXPECT_EQ(Randuri(l), String(c.Randuri));
        EXPECT_EQ(Legaturi(), String(c.Legaturi));
        Inchide();
    }
}

// RezolvaAvans keeps the line's one advance equal to the remainder. A remainder that rounds to
// nothing removes it, unless another document has already settled it; then a message appears and
// the row stays whole.
TEST_F(TrezorFrm, ARemainderBelowACentDeletesAnOpenAdvanceButNotASettledOne)
{
    for (bool compensat : {false, true})
    {
        SCOPED_TRACE(compensat ? "settled" : "open");
        Document(30);
        const int64_t l = Linie(0, 0, 100);
        TrezorDB->Trezor1->Edit();
        TrezorDB->Trezor1->Fields(fTREZOR1_CodPart)->SetAsLargeInt(2);
        TrezorDB->Trezor1->Post();
        f->RezolvaAvans(100, toblFurn);
        ASSERT_EQ(Randuri(l), "310:100:100:Plata in avans");
        // The line remembers its advance by key in CodAvans. That is how a later call finds the
        // row to change or delete.
        const int64_t avans = TrezorDB->Trezor1->Fields(fTREZOR1_CodAvans)->AsLargeInt();
        a->ExecSQL("DELETE FROM stingere WHERE codstingere = 8911");
        if (compensat)
        {
            // the advance as stored, settled by another document
            TMemTable *c = TrezorDB->OBLIGPIF->Clone();
            c->SetFiltered(false);
            ASSERT_TRUE(c->Locate("CodObligPIF", avans, {}));
            a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal) VALUES (8915, NULL, 1) "
                       "ON CONFLICT DO NOTHING");
            a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (8916, 30, 8915) "
                       "ON CONFLICT DO NOTHING");
            a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, semnificatie) VALUES "
                       "(8913, 8916, 8915, 100, 310), (8914, 8916, 8915, 50, 100) ON CONFLICT DO NOTHING");
            a->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
                       "(8911, 8913, 8914, 50)");
            // The row on screen takes the stored key 8913, and the line's CodAvans follows just
            // below. Both must change together, or the line would point to an advance that no
            // longer exists.
            c->Edit();
            c->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(8913);
            c->Post();
            TrezorDB->Trezor1->Edit();
            TrezorDB->Trezor1->Fields(fTREZOR1_CodAvans)->SetAsLargeInt(8913);
            TrezorDB->Trezor1->Post();
        }
        // 0.004 is positive yet below a cent, the kind of remainder that floating-point
        // subtraction leaves. It has to count as nothing left, not as an advance.
        f->RezolvaAvans(0.004, toblFurn);
        EXPECT_EQ(Randuri(l), compensat ? "310:100:100:Plata in avans" : "");
        EXPECT_EQ(Mesaje(), compensat ? Shown("``Avansul a fost deja compensat. Nu-l poti sterge.") : String());
        // a new remainder changes the advance in place
        if (!compensat)
        {
            // The first call makes a new advance, as the earlier one is gone, and the second finds
            // it through the line. One row of 30 is expected and not rows of 40 and 30.
            f->RezolvaAvans(40, toblFurn);
            f->RezolvaAvans(30, toblFurn);
            EXPECT_EQ(Randuri(l), "310:30:30:Plata in avans");
        }
        Inchide();
    }
}

// DoRezolvaDirectPeCont distributes what the line still has undistributed on an account. With the
// third argument true it moves the existing rows to the given account instead of adding one.
TEST_F(TrezorFrm, ADirectLineTakesWhatIsLeftOrRepointsItsRows)
{
    Document(30);
    const int64_t l = Linie(0, 4, 150);
    TrezorDB->Trezor1->Edit();
    TrezorDB->Trezor1->Fields(fTREZOR1_CodPart)->SetAsLargeInt(2);
    TrezorDB->Trezor1->Post();
    // The first call makes a single row for the full 150. The partner set on the line above must
    // not be copied to it, which is checked next.
    f->DoRezolvaDirectPeCont(6280, "628", false, nullptr);
    EXPECT_EQ(Randuri(l), "900:150:150:Pe cheltuieli");
    TrezorDB->OBLIGPIF->First();
    // no partner on a direct-on-account row
    EXPECT_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_CodPart)->AsLargeInt(), 0);
    // fully distributed: nothing more
    f->DoRezolvaDirectPeCont(6280, "628", false, nullptr);
    EXPECT_EQ(Randuri(l), "900:150:150:Pe cheltuieli");
    // forced: every row on the new account
    f->DoRezolvaDirectPeCont(6230, "623", true, nullptr);
    TrezorDB->OBLIGPIF->First();
    EXPECT_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_SimbolCont)->AsString(), "623");
    EXPECT_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 6230);
    // a higher line value adds a row for the difference
    TrezorDB->Trezor1->Edit();
    // The rows cover 150 of the new 200, so the next call adds a row of 50 and leaves the first as
    // it was. The new row comes first in the text, as Randuri lists the newest first.
    TrezorDB->Trezor1->Fields(fTREZOR1_ValDoc)->SetAsFloat(200);
    TrezorDB->Trezor1->Post();
    f->DoRezolvaDirectPeCont(6230, "623", false, nullptr);
    EXPECT_EQ(Randuri(l), "900:50:50:Pe cheltuieli,900:150:150:Pe cheltuieli");
}

// The text must use a decimal point even though the session writes numbers with a comma. At most
// four decimals are kept and rounded, 0.12345 giving 0.1235, and trailing zeros are dropped.
// PrelSeriaDoc shortens the two leading blanks to one, keeps the trailing one, and turns a text of
// blanks into an empty one.
TEST(TrezorValori, APaymentOrderValueIsWrittenWithAPointAndNoNeedlessDecimals)
{
    EXPECT_EQ(TFrmTrezor::ValoareText(100.5), "100.5");
    EXPECT_EQ(TFrmTrezor::ValoareText(100), "100");
    EXPECT_EQ(TFrmTrezor::ValoareText(0.12345), "0.1235");
    EXPECT_EQ(TFrmTrezor::PrelSeriaDoc("  AB "), " AB ");
    EXPECT_EQ(TFrmTrezor::PrelSeriaDoc("   "), "");
}

namespace
{
// What the picker offered for an obligation: "rest/taken/settling row set", and whether others settle it.
struct Oferta
{
    // Reads like "600/300/own": 600 can be taken, 300 is taken already, and the row has a settling
    // obligation. "none" means that the line at hand has no link to the invoice yet.
    String Rand;
    bool ExistaDejaStingeri = false;
};
} // namespace

// The picker must treat the line's own link differently from those of others. On a second run the
// amount this line took is offered again as available and shown as taken, while a different line
// sees the invoice reduced by it.
TEST_F(TrezorFrm, ASecondRunShowsTheLinesLinksAsTakenAndChangesOrFreesThem)
{
    for (const char *s :
         {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
          "operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
          "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (9101, 1, 9001, 0, 1, "
          "100)",
          "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
          "resttva, termen, majorari, contbanktranzactie) VALUES (9201, 9101, 2, 100, 2, 600, 0, 600, 0, NULL, 0, 0)"})
        a->ExecSQL(s);
    Document(30);
    auto linie = [&](double Val)
    {
        const int64_t l = Linie(0, 0, Val);
        Partener(2);
        return l;
    };
    // each run: what the picker offered for invoice 9201, then the amount typed (below 0: left as offered)
    Oferta vazut;
    // Installs the hook, runs the picker once and removes the hook. Ia is captured by value; the
    // rest by reference, which holds because the hook does not outlive the call.
    auto ruleaza = [&](double Ia)
    {
        laForma = [&, Ia](TCustomForm *w) -> TModalResult
        {
            auto *p = dynamic_cast<TEObligPIF *>(w);
            if (!p)
                return mrCancel;
            TQlvDBSQLTable *v = p->ViewObligPIF;
            if (!v->Locate("CodObligPIF", int64_t(9201)))
                return mrCancel;
            // The offer is read before anything is typed, since posting an amount would change the
            // very columns that are noted here.
            vazut.Rand = FormatFloat("0.#####", v->FieldByName("REST")->AsFloat()) + "/" +
                         FormatFloat("0.##", v->FieldByName("PRELUAT")->AsFloat()) + "/" +
                         (v->FieldByName("CODSTINGATOR")->AsLargeInt() != 0 ? "own" : "none");
            vazut.ExistaDejaStingeri = p->ExistaDejaStingeri;
            if (Ia >= 0)
            {
                p->DSObligPIFRecordChanged(p->DSObligPIF);
                v->Edit();
                v->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(Ia));
                v->Post();
            }
            return TModalResult(1);
        };
        f->AduObligatiiPlataIncasare(2, nullptr);
        laForma = nullptr;
    };
    const int64_t l1 = linie(300);
    // The first run takes 300 for a line of 300, so no advance is left. This link is what the
    // later runs start from.
    ruleaza(300);
    EXPECT_EQ(Randuri(l1), "300:300:0:NIR41(01.03.2024)");
    EXPECT_EQ(Legaturi(), "9201:300");
    // the line's own link shows as taken; 250 changes the row and the link in place, the rest becomes an advance
    ruleaza(250);
    EXPECT_EQ(vazut.Rand, "600/300/own");
    EXPECT_EQ(Randuri(l1), "310:50:50:Plata in avans,300:250:0:NIR41(01.03.2024)");
    EXPECT_EQ(Legaturi(), "9201:250");
    // a second line sees what the first left, to 5 decimals, and that settlements exist
    const int64_t l2 = linie(100.123456);
    ruleaza(-1);
    EXPECT_EQ(vazut.Rand, "350/0/none");
    EXPECT_TRUE(vazut.ExistaDejaStingeri);
    (void)l2;
    // back on the first line: 0 frees the row and its link
    TrezorDB->Trezor1->Locate("CodTrezor1", l1, {});
    ruleaza(0);
    EXPECT_EQ(Randuri(l1), "310:300:300:Plata in avans");
    EXPECT_EQ(Legaturi(), "");
    EXPECT_EQ(Mesaje(), "");
}

// Uses cent amounts that add up badly in binary and compares them inside the database after the
// save. Invoice 9201 is paid by two lines, 333.33 + 266.77 = 600.10, and 9202 by one with 100.01.
TEST_F(TrezorFrm, AfterTheSaveTheStoredTotalsAndSettlementsEqualTheLinesToTheCent)
{
    FacturiDeSalvat();
    Document(30);
    f->ValLinii->SoldInitialTotal = 0;
    // two payments over the invoices and a collection with a fee
    const std::vector<std::vector<std::pair<int64_t, double>>> ia = {{{9201, 333.33}, {9202, 100.01}}, {{9201, 266.77}}};
    for (const auto &linie : ia)
    {
        double total = 0;
        for (const auto &x : linie)
            total += x.second;
        Linie(0, 0, total);
        // The distance from the first element gives the position of the entry, so the lines are
        // numbered 1 and 2 and the collection further down can take 3.
        Numar(int64_t(&linie - &ia[0]) + 1);
        Partener(2);
        IaDinPicker(linie);
        // Each line is recorded once its value is final; SetValoriDoc, called a single time after
        // the third line, adds up what was recorded.
        f->ValLinii->SetValoareLinie(TrezorDB->Trezor1, -1, -1);
    }
    // The direct line needs an account that exists in the chart and has a monthly record valid for
    // the document's period, so both rows are inserted.
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (91621, '1621', 0) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (91621, 91621, 2024, 1) "
               "ON CONFLICT DO NOTHING");
    Linie(1, 5, 45.55, 1.15);
    Numar(3);
    f->DoRezolvaDirectPeCont(91621, "1621", false, nullptr);
    f->ValLinii->SetValoareLinie(TrezorDB->Trezor1, -1, -1);
    f->ValLinii->SetValoriDoc();
    // Empties the list so that a failure below prints just the messages of the save.
    mesaje.clear();
    try
    {
        // A save that is refused raises EAbort. It is caught so that the message explaining the
        // refusal reaches the test output instead of a bare exception.
        TrezorDB->TrezorTable->NetPost();
    }
    catch (const EAbort &)
    {
        FAIL() << "the save stopped: " << Mesaje().toStdString();
    }
    ASSERT_EQ(TrezorDB->TrezorTable->NetState(), dsNetBrowse) << Mesaje().toStdString();
    const String cod = Scalar(a, "SELECT max(codtrezor) FROM trezor");
    // The stored totals are compared with sums taken from the stored lines, without rounding, so a
    // difference smaller than a cent also counts. Payments are 433.34 + 266.77 and the fee 1.15,
    // together 701.26.
    EXPECT_EQ(Scalar(a, "SELECT (t.plati = (SELECT sum(CASE WHEN l.tiptranz <> 1 THEN l.valdoc ELSE 0 END) + "
                        "sum(COALESCE(l.comision, 0)) FROM trezor1 l WHERE l.codtrezor = t.codtrezor))::text || '/' || "
                        "(t.incasari = (SELECT sum(CASE WHEN l.tiptranz = 1 THEN l.valdoc ELSE 0 END) FROM trezor1 l "
                        "WHERE l.codtrezor = t.codtrezor))::text || '/' || t.plati::numeric(17,2) || '/' || "
                        "t.incasari::numeric(17,2) FROM trezor t WHERE t.codtrezor = " +
                            cod),
              "true/true/701.26/45.55");
    EXPECT_EQ(Scalar(a, "SELECT string_agg(s.codstinspif || ':' || s.total, ',' ORDER BY s.codstinspif) FROM "
                        "(SELECT codstinspif, sum(valoare)::numeric(17,2) AS total FROM stingere GROUP BY codstinspif) s"),
              "9201:600.10,9202:100.01");
}

// CheckReactivareObligatii undoes what the cheque had paid. The invoice gets a link of -1000,
// which cancels the stored link of 1000 and leaves it open again; the advance is closed with a
// link of 200. Each gets a row tied to the return line, 700 with -1000 and 701 with 200.
TEST_F(TrezorFrm, AReturnedChequeReopensTheInvoiceAndTheAdvanceItHadSettled)
{
    // an earlier cheque line 9801 of document 31: in course 1200, paying invoice 9201 with 1000 and an advance of 200
    for (const char *s :
         {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
          "operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
          "INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea, operat) VALUES (9800, 31, 2024, 3, 2, 1)",
          "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc) VALUES "
          "(9801, 9800, 1, 0, 0, 1200)",
          "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva) VALUES "
          "(9101, 1, 9001, 0, 4.9, 100, 0), (9811, 31, 9801, 0, 1, 500, 0), (9812, 31, 9801, 0, 1, 300, 0), "
          "(9813, 31, 9801, 0, 1, 310, 31.93)",
          "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, codtrezor1) VALUES "
          "(9201, 9101, 2, 100, 2, 1000, 0, NULL), (9821, 9811, 2, 500, 1, 1200, 1200, 9801), "
          "(9822, 9812, 2, 300, 2, 1000, 0, 9801), (9823, 9813, 2, 310, 4, 200, 200, 9801)",
          "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9831, 9201, 9822, 1000)"})
        a->ExecSQL(s);
    Document(31);
    // A collection with counterpart 1 is the return side for a supplier's cheque, and its
    // obligation carries the meaning 600, opposite to the 500 of the cheque itself.
    const int64_t l = Linie(1, 1, 1200);
    Partener(2);
    // the return line settles the cheque's in-course obligation
    Oblig(l, 600, 1200);
    // the grid hides rows in course: the row is read through a cursor of its own
    TMemTable *rand = TrezorDB->OBLIGPIF->Clone();
    rand->SetFiltered(false);
    ASSERT_TRUE(rand->Locate("CodTrezor1", l, {}));
    const int64_t retur = rand->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    ASSERT_NE(retur, 0);
    TDataSet *st = TrezorDB->Stingere;
    // Links the return to the cheque's in-course row 9821. The method is given just the key of the
    // return row and the meaning 500, so this link has to exist before the call.
    st->Append();
    st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(9821);
    st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(retur);
    st->Fields(fSTINGERE_Valoare)->SetAsFloat(1200);
    st->Post();
    // The second pass must find the same rows and links as the first. Without that, a repeated
    // call would reopen the invoice twice.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        f->CheckReactivareObligatii(retur, 500);
        TMemTable *c = TrezorDB->OBLIGPIF->Clone();
        c->SetFiltered(false);
        String r;
        for (c->First(); !c->Eof(); c->Next())
            if (c->Fields(fOBLIGPIF_CodObligAsociat)->AsLargeInt() == retur)
                r += (r.isEmpty() ? "" : "; ") + c->Fields(fOBLIGPIF_Semnificatie)->AsString() + ":" +
                     c->Fields(fOBLIGPIF_Valoare)->AsString() + ":" +
                     c->Fields(fOBLIGPIF_TVA)->AsString();
        // the advance's VAT share in the session's number format
        EXPECT_EQ(r.toStdString(), "701:200:31,93; 700:-1000:");
        EXPECT_EQ(Legaturi().toStdString(), "9821:1200,9201:-1000,9823:200");
    }
}

namespace
{
// The links as "settled:value:VAT", the obligation rows as "meaning:value:shown", in key order.
String LegaturiTVA()
{
    return Coloane(TrezorDB->Stingere, {fSTINGERE_CodStinsPIF, fSTINGERE_Valoare, fSTINGERE_DinCareTVA});
}
String RanduriAfisate()
{
    return Coloane(TrezorDB->OBLIGPIF, {fOBLIGPIF_Semnificatie, fOBLIGPIF_Valoare, fOBLIGPIF_ValoareAfisata});
}
void Leaga(int64_t Stins, int64_t Stingator, double Valoare, double TVA)
{
    // The first key is the obligation being settled and the second the one that settles it.
    // Reversed, the link would reduce the payment and not the invoice.
    TDataSet *st = TrezorDB->Stingere;
    st->Append();
    st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(Stins);
    st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(Stingator);
    st->Fields(fSTINGERE_Valoare)->SetAsFloat(Valoare);
    st->Fields(fSTINGERE_DinCareTVA)->SetAsFloat(TVA);
    st->Post();
}
void Afisat(double Valoare, double TVAAfisat = 0)
{
    // Writes to the current obligation row, so it has to follow the Oblig call it belongs to. The
    // VAT goes into both the working and the shown field, which for a split-VAT row carries the
    // entire amount.
    TDataSet *o = TrezorDB->OBLIGPIF;
    o->Edit();
    o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
    o->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(TVAAfisat);
    o->Fields(fOBLIGPIF_TVAAfisat)->SetAsFloat(TVAAfisat);
    o->Post();
}
void Anulat(int64_t Linie, int64_t Valoare)
{
    // Moves the current line to the given key before editing. Everything that cancelling does to
    // links and rows is set off by this field change and its post, not by a call to the window.
    TDataSet *l = TrezorDB->Trezor1;
    l->Locate("CodTrezor1", Linie, {});
    l->Edit();
    l->Fields(fTREZOR1_Anulat)->SetAsLargeInt(Valoare);
    l->Post();
}
} // namespace

// Cancelling sets the amounts to 0 and must lose nothing, since restoring has to bring back
// exactly the same texts. Three line kinds are used because each holds its amount elsewhere: in
// the value, in the VAT of a split payment, or in a transfer row.
TEST_F(TrezorFrm, ACancelledLineSettlesNothingAndItsRestoreBringsBackEveryAmount)
{
    Document(30);
    // two invoices paid with an advance left; a split-VAT payment; a transfer collection closing another's transfer
    const int64_t plata = Linie(0, 0, 1000);
    const int64_t r1 = Oblig(plata, 300, 600);
    Afisat(600);
    Leaga(9201, r1, 600, 0);
    const int64_t r2 = Oblig(plata, 300, 300);
    Afisat(300);
    Leaga(9202, r2, 300, 0);
    Oblig(plata, 310, 100);
    Afisat(100);
    const int64_t split = Linie(2, 0, 50);
    // A split-VAT payment has value 0 and its 50 sits in the VAT. Its link is likewise 0 with 50
    // of VAT, so the VAT must be cleared and restored on its own.
    const int64_t r3 = Oblig(split, 300, 0);
    Afisat(0, 50);
    Leaga(9203, r3, 0, 50);
    const int64_t virament = Linie(1, 3, 800);
    const int64_t r4 = Oblig(virament, 801, 800);
    Afisat(800);
    Leaga(9301, r4, 800, 0);
    // Takes both texts as they are before any cancelling. The restored state is compared with
    // these and not with rebuilt values.
    const String randuri = RanduriAfisate(), legaturi = LegaturiTVA();
    ASSERT_EQ(legaturi, "9201:600:0,9202:300:0,9203:0:50,9301:800:0");
    for (int64_t l : {plata, split, virament})
        Anulat(l, 1);
    EXPECT_EQ(LegaturiTVA(), "9201:0:0,9202:0:0,9203:0:0,9301:0:0");
    // the rows to be settled keep their amount shown
    EXPECT_EQ(RanduriAfisate(), "300:600:600,300:300:300,310:0:100,300:0:0,801:0:800");
    for (int64_t l : {plata, split, virament})
        Anulat(l, 0);
    EXPECT_EQ(LegaturiTVA(), legaturi);
    EXPECT_EQ(RanduriAfisate(), randuri);

    // switching the document off and on does the same to every line
    TrezorDB->TrezorTable->Fields(fTREZOR_Operat)->SetAsLargeInt(0);
    EXPECT_EQ(LegaturiTVA(), "9201:0:0,9202:0:0,9203:0:0,9301:0:0");
    TrezorDB->TrezorTable->Fields(fTREZOR_Operat)->SetAsLargeInt(1);
    EXPECT_EQ(LegaturiTVA(), legaturi);
    EXPECT_EQ(RanduriAfisate(), randuri);
}


// Presses the cell buttons as a user would, first on a free line and then on one settled by
// another document. The kind button refuses a settled line with EAbort, while the cancel button
// refuses it with a message and returns normally.
TEST_F(TrezorFrm, TheLineButtonsChangeAFreeLineAndRefuseASettledOne)
{
    auto buton = [this](const char *Camp)
    {
        // The handler acts on the selected column, so the column has to be made current before it
        // is called.
        GridTrezor1Coloana(Camp);
        f->GridTrezor1EditButtonClick(f->GridTrezor1);
    };
    for (bool stinsa : {false, true})
    {
        SCOPED_TRACE(stinsa ? "settled" : "free");
        Document(30);
        Arata();
        const int64_t l = Linie(0, 0, 100);
        Oblig(l, 310, 100);
        Stocheaza(a, stinsa);
        TrezorDB->Trezor1->First();
        mesaje.clear();
        if (stinsa)
        {
            EXPECT_THROW(buton("TipTranz"), EAbort);
            EXPECT_EQ(Mesaje(), Shown("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti "
                                      "sterge sau anula !"));
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_TipTranz)->AsLargeInt(), 0);
            EXPECT_EQ(Randuri(l), "310:100::");
            mesaje.clear();
            buton("Anulat");
            // The warning comes before the check for settlements, so a settled line shows both
            // messages, in this order, and its cancel mark still stays at 0.
            EXPECT_EQ(Mesaje(), Shown("Daca anulati documentul, acesta##nu va mai putea fi modificat sau sters!##") +
                                    " | " +
                                    Shown("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o "
                                          "poti anula !"));
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_Anulat)->AsLargeInt(), 0);
        }
        else
        {
            String pasi;
            // Each press moves the kind on by one: 0 becomes 1, then 2, then 0 again, read as
            // "120". The obligation does not survive the change of kind, which is why no row is
            // left afterwards.
            for (int i = 0; i < 3; ++i)
            {
                buton("TipTranz");
                pasi += TrezorDB->Trezor1->Fields(fTREZOR1_TipTranz)->AsString();
            }
            EXPECT_EQ(pasi, "120");
            EXPECT_EQ(Randuri(l), "");
            EXPECT_EQ(Mesaje(), "");
            buton("Anulat");
            EXPECT_EQ(Mesaje(), Shown("Daca anulati documentul, acesta##nu va mai putea fi modificat sau sters!##"));
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_Anulat)->AsLargeInt(), 1);
            // a cancelled line keeps only its cancel mark editable, and its obligations read-only
            String editabile;
            // Starts at 1, so the first column takes no part in the check. For the others the
            // names are joined, and a second editable column would show up in the text.
            for (int i = 1; i < f->GridTrezor1->Columns()->Count(); ++i)
            {
                TColumn *c = f->GridTrezor1->Columns()->Items(i);
                if (!c->ReadOnly())
                    editabile += c->FieldName();
            }
            EXPECT_EQ(editabile.toStdString(), "Anulat");
            EXPECT_TRUE(f->GridOblig->ReadOnly());
            mesaje.clear();
            // Taking the cancel mark off again asks nothing; the warning belongs to cancelling
            // alone.
            buton("Anulat");
            EXPECT_EQ(Mesaje(), "");
            EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_Anulat)->AsLargeInt(), 0);
        }
        Inchide();
    }
}

// Two banks quote different rates, 4.9 at bank 1 and 5.1 at bank 5, so the rate found on the line
// tells which bank was used. Bank 5 is named as the treasury's by BancaCursTrezor.
TEST_F(TrezorFrm, TheRateButtonTakesTheRateOfItsBank)
{
    a->ExecSQL("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
    // The day is stored as a number counted from day zero of TDateTime, so the SQL subtracts that
    // date to get the same number.
    a->ExecSQL("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
               "(2, 1, DATE '2024-03-01' - DATE '1899-12-30', 4.9), (2, 5, DATE '2024-03-01' - DATE '1899-12-30', 5.1)");
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        const char *Simbol;
        int32_t Obiect;
        const char *BancaCursTranzBanca;
        double Curs;
        const char *Mesaj;
    };
    // BancaCursTranzBanca 2 moves a bank line to the treasury's rate, but a transfer keeps the
    // rate of its account's bank. Cash in currency uses the treasury's bank even with the switch
    // at 0. Without a counterpart, and in lei, the rate stays 1.
    const Caz cazuri[] = {
        {"no counterpart yet", 30, "EUR", -1, "0", 1, "Introdu \"Beneficiar/Platitor\""},
        {"the account's bank", 30, "EUR", 0, "0", 4.9, ""},
        {"the treasury's bank", 30, "EUR", 0, "2", 5.1, ""},
        {"a transfer keeps the account's bank", 30, "EUR", 3, "2", 4.9, ""},
        {"cash in currency at the treasury's bank", 29, "EUR", 0, "0", 5.1, ""},
        {"cash in lei", 29, "RON", 0, "2", 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Constante({{"BancaCursTrezor", "5"}, {"BancaCursTranzBanca", c.BancaCursTranzBanca}});
        Document(c.Tip, c.Simbol, String(c.Simbol) == "RON" ? 7101 : 7102);
        Arata();
        Linie(0, c.Obiect, 100);
        mesaje.clear();
        GridTrezor1Coloana("Curs");
        f->GridTrezor1EditButtonClick(f->GridTrezor1);
        if (TrezorDB->Trezor1->State() != dsBrowse)
            TrezorDB->Trezor1->Post();
        EXPECT_DOUBLE_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_Curs)->AsFloat(), c.Curs);
        EXPECT_EQ(Mesaje(), c.Mesaj[0] ? Shown(c.Mesaj) : String());
        Inchide();
    }
}

// The lei value is added to the line's note and replaced when it changes: 100 * 4.9 gives 490,00
// and 200 * 4.9 gives 980,00 in the same place. The user's own word in front must survive both
// posts.
TEST_F(TrezorFrm, ALineInCurrencyNotesItsValueInLeiOnceAndForbiddenNegativesTurnPositive)
{
    Document(30, "EUR", 7102);
    const int64_t l = Linie(0, 0, 100);
    TDataSet *t = TrezorDB->Trezor1;
    t->Edit();
    t->Fields(fTREZOR1_Obs)->SetAsString("plata");
    t->Fields(fTREZOR1_Curs)->SetAsFloat(4.9);
    t->Post();
    EXPECT_EQ(t->Fields(fTREZOR1_Obs)->AsString(), "plata 490,00");
    t->Edit();
    t->Fields(fTREZOR1_ValDoc)->SetAsFloat(200);
    t->Post();
    EXPECT_EQ(t->Fields(fTREZOR1_Obs)->AsString(), "plata 980,00");
    EXPECT_EQ(t->Fields(fTREZOR1_CodTrezor1)->AsLargeInt(), l);
    // the kind's description and split-VAT mark
    const std::pair<int, const char *> tipuri[] = {{1, "Alege platitorul : \r???"}, {2, "Alege \r???"},
                                                   {0, "Alege incasatorul : \r???"}};
    for (const auto &[tip, den] : tipuri)
    {
        t->Edit();
        t->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(tip);
        t->Post();
        EXPECT_EQ(t->Fields(fTREZOR1_DenTranz)->AsString(), String(den));
        EXPECT_EQ(t->Fields(fTREZOR1_PlataTVA)->AsString(), tip == 2 ? "1" : "");
    }
    Inchide();
    struct Caz
    {
        const char *Caz;
        int32_t Obiect;
        double Valoare;
        bool Mesaj;
    };
    // A negative value turns positive with a message for a supplier or an employee. Lines that go
    // to an account keep the minus, as does a line without a counterpart, since the rule cannot be
    // decided for it yet.
    const Caz cazuri[] = {
        {"supplier", 0, 100, true},
        {"employee", 2, 100, true},
        {"direct on an account", 4, -100, false},
        {"debts and taxes", 5, -100, false},
        {"no counterpart yet", -1, -100, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        Linie(0, c.Obiect, -100);
        EXPECT_DOUBLE_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_ValDoc)->AsFloat(), c.Valoare);
        EXPECT_EQ(Mesaje(), c.Mesaj ? Shown("Nu sunt admise sume negative !!") : String());
        Inchide();
    }
}

// The argument is a set of bits, and each bit given adds one name followed by the line mark. Two
// bits give two names and six bits give six; with no bit set the heading stands alone.
TEST(TrezorMeanings, ThePaymentModesNameEachAcceptedMode)
{
    EXPECT_EQ(TFrmTrezor::TextModuriPlata(0x1 | 0x80), "Moduri de plata acceptate : ##Numerar##CEC/BO girat##");
    EXPECT_EQ(TFrmTrezor::TextModuriPlata(0x2 | 0x4 | 0x8 | 0x10 | 0x100 | 0x200),
              "Moduri de plata acceptate : ##Ordin de plata##CEC##Bilet la ordin##Compensare##BO avalizat##Avans##");
    EXPECT_EQ(TFrmTrezor::TextModuriPlata(0), "Moduri de plata acceptate : ##");
}

// Covers three rules of an obligation row: the sign of its value, the lower limit of its VAT, and
// the lock on the account of a settled row.
TEST_F(TrezorFrm, AnObligationsValueVATAndAccountFollowTheirRules)
{
    struct Caz
    {
        const char *Caz;
        int32_t Obiect, Semn;
        double Valoare;
        bool Mesaj;
    };
    // Meaning 300 may not be negative and is turned to 100 with a message. Meanings 900 and 700
    // keep -100: a direct line may be negative, and a returned cheque needs the minus to reopen
    // what it had paid.
    const Caz cazuri[] = {
        {"supplier payment", 0, 300, 100, true},
        {"direct on an account", 4, 900, -100, false},
        {"returned cheque", 0, 700, -100, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        const int64_t l = Linie(0, c.Obiect, 100);
        Oblig(l, c.Semn, 5);
        // returned cheques are hidden from the grid; the module's view holds them all
        TrezorDB->OBLIGPIF->SetFiltered(false);
        ASSERT_TRUE(TrezorDB->OBLIGPIF->Locate("Semnificatie", c.Semn, {}));
        mesaje.clear();
        TrezorDB->OBLIGPIF->Edit();
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_Valoare)->SetAsFloat(-100);
        TrezorDB->OBLIGPIF->Post();
        EXPECT_DOUBLE_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_Valoare)->AsFloat(), c.Valoare);
        EXPECT_EQ(Mesaje(), c.Mesaj ? Shown("Nu sunt admise sume negative !!") : String());
        Inchide();
    }

    // the VAT of an advance never falls below what was settled of it once it is saved
    for (bool salvat : {false, true})
    {
        SCOPED_TRACE(salvat ? "saved advance" : "new advance");
        Document(30);
        const int64_t l = Linie(0, 0, 100);
        Oblig(l, 310, 100);
        // The VAT of 40 is posted before the row may be given its stored key, so Stocheaza changes
        // a finished row and not one still being edited.
        TrezorDB->OBLIGPIF->Edit();
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_TVA)->SetAsFloat(40);
        TrezorDB->OBLIGPIF->Post();
        if (salvat)
            Stocheaza(a, true);
        // the row made current again keeps its VAT as the one to go back to
        TrezorDB->OBLIGPIF->First();
        ASSERT_DOUBLE_EQ(TrezorDB->OldTVA, 40);
        mesaje.clear();
        TrezorDB->OBLIGPIF->Edit();
        // Lowering 40 to 20 is accepted on a new advance. On the saved and settled one a message
        // appears and OldTVA, the value noted when the row became current, is put back.
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_TVA)->SetAsFloat(20);
        TrezorDB->OBLIGPIF->Post();
        EXPECT_DOUBLE_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_TVA)->AsFloat(), salvat ? 40 : 20);
        EXPECT_EQ(Mesaje(),
                  salvat ? Shown("Valoare TVA-ului nu poate fi mai mica decat suma TVA-urilor stinse") : String());
        if (!salvat)
        {
            // the non-deductible choice cycles through its five values
            Arata();
            String pasi;
            // Six presses for five values: the choice runs 1, 2, 3, 4, 0 and begins again with 1,
            // so the step back to the start is covered as well.
            for (int i = 0; i < 6; ++i)
            {
                ObligColoana("TVANeded");
                f->GridObligEditButtonClick(f->GridOblig);
                pasi += TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_TVANeded)->AsString();
            }
            EXPECT_EQ(pasi, "123401");
        }
        else
        {
            Arata();
            TrezorDB->OBLIGPIF->First();
            mesaje.clear();
            ObligColoana("SimbolCont");
            f->GridObligEditButtonClick(f->GridOblig);
            EXPECT_EQ(Mesaje(), Shown("``Obligatie deja stinsa. Nu poti modifica contul. "));
        }
        Inchide();
    }
}

// AplicaContContabil puts the account's name after the carriage return of the description. A
// description on one line has no such place and is left alone, while the obligation row receives
// the account symbol in both cases.
TEST_F(TrezorFrm, ANewAccountNamesItselfOnATwoLineDescriptionAndAPaidOrderLineIsRefused)
{
    Document(30);
    const int64_t l = Linie(0, 4, 100);
    Oblig(l, 900, 100);
    const std::pair<const char *, const char *> cazuri[] = {{"Servicii\rVechi", "Servicii\rChirii"},
                                                           {"Servicii", "Servicii"}};
    for (const auto &[inainte, dupa] : cazuri)
    {
        TDataSet *t = TrezorDB->Trezor1;
        t->Edit();
        t->Fields(fTREZOR1_DenTranz)->SetAsString(inainte);
        t->Post();
        f->AplicaContContabil(91621, "612", "Chirii");
        EXPECT_EQ(t->Fields(fTREZOR1_DenTranz)->AsString(), String(dupa));
        EXPECT_EQ(TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_SimbolCont)->AsString(), "612");
    }
    // another line of the document already pays order line 55
    TrezorDB->Trezor1->Edit();
    TrezorDB->Trezor1->Fields(fTREZOR1_CodPLATA1)->SetAsLargeInt(55);
    TrezorDB->Trezor1->Post();
    Linie(0, 4, 50);
    TMemTable ales;
    ales.FieldDefs().Add("CodPlata1", ftInteger);
    ales.CreateDataSet();
    // AppendRecord leaves the new record current, so each pass checks the code just added. The
    // flag begins as true because CheckCodPlata reports a refusal by turning it false.
    for (int cod : {56, 55})
    {
        SCOPED_TRACE(cod);
        ales.AppendRecord({cod});
        bool poate = true;
        mesaje.clear();
        f->CheckCodPlata(&ales, poate);
        EXPECT_EQ(poate, cod != 55);
        EXPECT_EQ(Mesaje(), cod == 55 ? Shown("Aceasta linie a fost deja platita pe acest document.``") : String());
    }
}

// Changing the header's account touches the lines in different ways. With the same currency the
// lines stay, open transfers take the new account and closed transfers of another account lose
// their row. With another currency the lines are removed. A settled row stops the change, and the
// header then keeps its old account.
TEST_F(TrezorFrm, AnotherAccountKeepsOrEmptiesTheLinesAndItsTransfersFollowOrRefuseIt)
{
    a->ExecSQL("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
               "(7103, 'RO51BANK', 1, 0, 2)");
    // Two possible choices: another lei account, and a euro account whose last value is its rate,
    // 4.97. The documents in this test begin in lei, so the second one means a change of currency.
    TFrmTrezor::TContAles lei{true, 7103, "RO51BANK", 0, "RON", 0, 0}, euro{true, 7102, "RO50EUR", 2, "EUR", 0, 4.97};
    struct Caz
    {
        const char *Caz;
        int32_t Semn;
        int64_t ContBank; // the transfer row's account: 0 a transfer of another account this document closes
        bool Stinsa;
        bool Euro;
        const char *Mesaj;
        const char *Cont;  // the header's account afterwards
        const char *Randuri; // "meaning:ContBankTranzactie" of every row left
        int Linii;
    };
    const Caz cazuri[] = {
        {"an open transfer follows the account", 800, 7101, false, false, "", "7103:RO51BANK:RON", "800:7103", 1},
        {"a closed transfer of another account goes", 801, 0, false, false, "", "7103:RO51BANK:RON", "", 1},
        {"a settled transfer keeps the account", 800, 7101, true, false,
         "Sunt viramente deja stinse pe acest document##Nu poti schimba casa/banca !", "7101:RO49BANK:RON",
         "800:7101", 1},
        {"another currency empties the document", 800, 7101, false, true, "", "7102:RO50EUR:EUR", "", 0},
        {"another currency over a line settled elsewhere", 310, 0, true, true,
         "Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge sau anula !",
         "7101:RO49BANK:RON", "310:0", 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(30);
        Arata();
        // Builds the line that suits the meaning: 801 belongs to a collection, 800 and 801 to
        // counterpart 3, a transfer, and 310 to counterpart 0, a supplier.
        const int64_t l = Linie(c.Semn == 801 ? 1 : 0, c.Semn == 310 ? 0 : 3, 100);
        const int64_t r = Oblig(l, c.Semn, 100);
        TrezorDB->OBLIGPIF->Edit();
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(c.ContBank);
        TrezorDB->OBLIGPIF->Post();
        // Only a closing transfer needs a link of its own to the transfer 9301. The check at the
        // end makes sure that this link disappears together with its row.
        if (c.ContBank == 0 && c.Semn == 801)
            Leaga(9301, r, 100, 0);
        if (c.Stinsa)
            Stocheaza(a, true);
        mesaje.clear();
        ASSERT_TRUE(f->PoateAlegeCont());
        f->AplicaContBanca(c.Euro ? euro : lei);
        // This h is the header's dataset and hides the fixture's member of the same name until the
        // end of the pass.
        TDataSet *h = TrezorDB->TrezorTable;
        EXPECT_EQ(h->Fields(fTREZOR_CodBanca)->AsString() + ":" + h->Fields(fTREZOR_NrCont)->AsString() + ":" +
                      h->Fields(fTREZOR_SimbolMoneda)->AsString(),
                  String(c.Cont));
        EXPECT_EQ(Mesaje(), c.Mesaj[0] ? Shown(c.Mesaj) : String());
        TMemTable *o = TrezorDB->OBLIGPIF->Clone();
        o->SetFiltered(false);
        String rand;
        for (o->First(); !o->Eof(); o->Next())
            rand += (rand.isEmpty() ? "" : ",") + o->Fields(fOBLIGPIF_Semnificatie)->AsString() + ":" +
                    o->Fields(fOBLIGPIF_ContBankTranzactie)->AsString();
        EXPECT_EQ(rand, String(c.Randuri));
        EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), c.Linii);
        if (c.Semn == 801)
        {
            EXPECT_EQ(LegaturiTVA(), "");
        }
        if (c.Euro && c.Linii == 0)
        {
            // a currency bank document shows its rate columns
            EXPECT_TRUE(Col(f->GridTrezor1, "Curs")->Visible());
        }
        Inchide();
    }
}

// The choice of an account is refused up front when the header has no date, with a message and a
// false result, so the search is not opened at all.
TEST_F(TrezorFrm, AnAccountIsChosenOnlyWithADateAndWhileEditing)
{
    Document(30);
    TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->Clear();
    EXPECT_FALSE(f->PoateAlegeCont());
    EXPECT_EQ(Mesaje(), Shown("Introdu data document !!"));
    Inchide();
}

// The balance is the month's opening plus the operated documents of that month up to the header's
// day. On the 14th that is 1000 + 300 - 50 + 1200 = 2450. The document of the 20th is too late,
// and the one of the month before is already part of the opening.
TEST_F(TrezorFrm, TheDayBalanceIsTheMonthsOpeningAndTheDocumentsUpToTheDay)
{
    a->ExecSQL("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (7101, 2024, 3, 1000, 0)");
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, incasari, plati, operat, an, luna, "
               "subunitatea) VALUES (9950, 30, 7101, '2024-03-10', 300, 50, 1, 2024, 3, 2), "
               "(9951, 30, 7101, '2024-03-14', 1200, 0, 1, 2024, 3, 2), "
               "(9952, 30, 7101, '2024-03-20', 999, 0, 1, 2024, 3, 2), "
               "(9953, 30, 7101, '2024-02-28', 999, 0, 1, 2024, 2, 2)");
    Document(30);
    Arata();
    EXPECT_EQ(f->SoldContLaData(), "  Sold zi 2.450,00");
    TDataSet *h = TrezorDB->TrezorTable;
    // Setting the date alone refreshes the caption. On the 12th the document of 1200 no longer
    // counts, which leaves 1000 + 250 = 1250.
    h->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 12));
    EXPECT_EQ(f->BSoldZi->Caption(), "  Sold zi 1.250,00");
    h->Fields(fTREZOR_DataDoc)->Clear();
    // Without a date, and likewise without an account, there is no balance to give. The result is
    // an empty text and not a zero, which could be mistaken for a real balance.
    EXPECT_EQ(f->SoldContLaData(), "");
    h->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 12));
    h->Fields(fTREZOR_CodBanca)->SetAsLargeInt(0);
    EXPECT_EQ(f->SoldContLaData(), "");
    Inchide();
}

// While a document is unsaved, other sessions learn through obligpiflock what it is about to
// settle. Changing a link's value writes the settled key, the settling key and the amount there,
// and moving to another document removes the entries.
TEST_F(TrezorFrm, AnUnsavedSettlementIsLockedAndANavigatorStepReleasesTheSessionsLocks)
{
    a->ExecSQL("DELETE FROM obligpiflock");
    Document(30);
    Arata();
    const int64_t l = Linie(0, 0, 600);
    const int64_t r = Oblig(l, 300, 600);
    // The link is appended with 0 and then edited to 600, so the lock is seen to follow the change
    // of value, as it happens when an amount is typed.
    Leaga(9201, r, 0, 0);
    TDataSet *st = TrezorDB->Stingere;
    st->Edit();
    st->Fields(fSTINGERE_Valoare)->SetAsFloat(600);
    st->Post();
    EXPECT_EQ(Scalar(a, "SELECT string_agg(codobligpif || ':' || codstingatorpif || ':' || valoare, ',') FROM "
                        "obligpiflock"),
              "9201:" + IntToStr(r) + ":600.00");
    f->NavigatorAfterOperation(nullptr, nopNext);
    EXPECT_EQ(Scalar(a, "SELECT count(*) FROM obligpiflock"), "0");
    Inchide();
}

// A stored document marked as blocked is closed to an ordinary user, open to a master user and
// open when it is reached from a cash-register receipt. The cost centre stays editable even when
// blocked.
TEST_F(TrezorFrm, ABlockedDocumentIsLockedForOthersOnly)
{
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, "
               "codmoneda, simbolmoneda, nrcont) VALUES (9960, 30, 7101, '2024-03-14', 1, 1, 2024, 3, 2, 0, 'RON', "
               "'RO49BANK')");
    struct Caz
    {
        const char *Caz;
        bool Master;
        int32_t FromBonCasa;
        bool Blocat;
    };
    const Caz cazuri[] = {
        {"another user", false, 0, true},
        {"a master user", true, 0, false},
        {"from a cash-register receipt", false, 1, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // g_IsMaster is global, so it is set for each pass and put back to false after the loop;
        // otherwise the part that follows and later tests would run as master.
        g_IsMaster = c.Master;
        Deschide(9960, c.FromBonCasa);
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        ASSERT_EQ(t->Fields(fTREZOR_CodTrezor)->AsLargeInt(), 9960);
        Arata();
        f->CheckOperareBlocata();
        EXPECT_EQ(f->OperareBlocata, c.Blocat);
        String editabile;
        for (int i = 0; i < f->GridOblig->Columns()->Count(); ++i)
            if (!f->GridOblig->Columns()->Items(i)->ReadOnly())
                editabile += (editabile.isEmpty() ? "" : ",") + f->GridOblig->Columns()->Items(i)->FieldName();
        // In the locked state the whole list of editable columns must be "CodCentru". In the open
        // state it is enough that the list differs from that.
        if (c.Blocat)
        {
            EXPECT_EQ(editabile.toStdString(), "CodCentru");
        }
        else
        {
            EXPECT_NE(editabile.toStdString(), "CodCentru");
        }
        EXPECT_EQ(f->GridTrezor1->ReadOnly(), c.Blocat);
        EXPECT_EQ(f->ChkOperat->Enabled(), !c.Blocat);
        // Taken down by hand in this order: first the window, which works on the module, then the
        // table's view, then the module. f is set to null so that nothing deletes the window a
        // second time.
        delete f;
        f = nullptr;
        t->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(TrezorDB);
    }
    g_IsMaster = false;
    // a blocked document being inserted is not locked
    Document(30);
    // The block mark applies to stored documents. One that is still being inserted stays open even
    // with the mark set, or it could not be completed.
    TrezorDB->TrezorTable->Fields(fTREZOR_Blocat)->SetAsLargeInt(1);
    f->CheckOperareBlocata();
    EXPECT_FALSE(f->OperareBlocata);
    Inchide();
}

// Saves the lines to a copy, deletes one and brings both back. The first restore, before there is
// a copy, must report that none was found and leave the two lines alone.
TEST_F(TrezorFrm, ACrashCopyBringsBackTheLinesAndItsLastLineNumber)
{
    Document(30);
    Arata();
    Linie(0, 0, 100);
    Linie(1, 0, 250);
    // nothing kept yet for this document
    f->RestaurareClick(f);
    EXPECT_EQ(Mesaje(), Shown("Nu gasesc nici o salvare a acestui document !"));
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 2);
    mesaje.clear();
    f->SalvareDateClick(f);
    EXPECT_EQ(Mesaje(), Shown("Salvare OK."));
    TrezorDB->Trezor1->Last();
    TrezorDB->Trezor1->Delete();
    // The last line number is set to 0 by hand, so the 2 found afterwards can only come from the
    // restored lines. New lines are numbered from it, and a stale value would give a number twice.
    TrezorDB->LastTrez1IndexLocal = 0;
    mesaje.clear();
    f->RestaurareClick(f);
    EXPECT_EQ(Mesaje().toStdString(), Shown("Restaurare OK.").toStdString());
    EXPECT_EQ(TrezorDB->Trezor1->RecordCount(), 2);
    EXPECT_EQ(TrezorDB->LastTrez1IndexLocal, 2);
    // while editing a template is imported, not saved
    f->MenuTrezor->OnPopup(f->MenuTrezor);
    EXPECT_TRUE(f->RestauraredinSABLON1->Enabled());
    EXPECT_FALSE(f->SalvareSABLON1->Enabled());
    Inchide();
}

// The extra data of a direct row depend on constants. With BUTONCCTREZORERIE at 2 the centre 77 of
// the account's monthly record is copied; with PlatiOrdFurn at 1 the node 33 comes from the chosen
// authorisation.
TEST_F(TrezorFrm, ADirectRowTakesTheAccountsCostCentreAndTheChosenAnalysisNode)
{
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (91621, '1621', 0) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, codcentru) VALUES (91621, 91621, 2024, 1, "
               "77) ON CONFLICT DO NOTHING");
    struct Caz
    {
        const char *Caz;
        const char *Buton;
        const char *Ordonantari;
        int64_t Centru, Nod;
    };
    const Caz cazuri[] = {
        {"the account's centre", "2", "0", 77, 0},
        {"no centre without the switch", "0", "0", 0, 0},
        {"the chosen authorisation's node", "0", "1", 0, 33},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Constante({{"BUTONCCTREZORERIE", c.Buton}, {"PlatiOrdFurn", c.Ordonantari}});
        // The monthly tables are kept in memory once they are read. They are dropped here so that
        // the inserted record of the account, with its centre, is seen.
        k->ResetLunaTables();
        Document(30);
        Linie(0, 4, 100);
        TMemTable ales;
        ales.FieldDefs().Add("CodAnalizaNod", ftInteger);
        ales.FieldDefs().Add("Valoare", ftFloat);
        ales.CreateDataSet();
        // The same chosen record is passed in each row of the table. Its node is used in the last
        // one alone, so a node that appeared without the switch would be noticed.
        ales.AppendRecord({33, 100.0});
        f->DoRezolvaDirectPeCont(91621, "1621", false, &ales);
        TDataSet *o = TrezorDB->OBLIGPIF;
        ASSERT_FALSE(o->IsEmpty());
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodCentru)->AsLargeInt(), c.Centru);
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodAnalizaNod)->AsLargeInt(), c.Nod);
        Inchide();
    }
}

// Day zero of TDateTime reaches the lines and the header as a real date. A bank document turns
// both into null when it is shown, while a cash document keeps them, so the conversion depends on
// the type.
TEST_F(TrezorFrm, ABankDocumentShowsTheOtherServersEmptyDateAsNoDate)
{
    for (int32_t tip : {30, 29})
    {
        SCOPED_TRACE(tip);
        Document(tip);
        Linie(0, 0, 100);
        TDataSet *l = TrezorDB->Trezor1;
        l->Edit();
        l->Fields(fTREZOR1_DataDoc)->SetAsDateTime(EncodeDate(1899, 12, 30));
        l->Post();
        TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(1899, 12, 30));
        Arata();
        EXPECT_EQ(TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->IsNull(), tip == 30);
        EXPECT_EQ(l->Fields(fTREZOR1_DataDoc)->IsNull(), tip == 30);
        Inchide();
    }
}

// Goes the whole way from the counterpart choice to the obligation: search window, partner on the
// line, description, advance. The partner has the split-VAT flag set, which adds the message
// checked at the end.
TEST_F(TrezorFrm, AChosenSupplierNamesTheLineAndBringsInItsOpenObligations)
{
    a->ExecSQL("UPDATE npart SET splittva = 1 WHERE codpart = 2");
    Document(30);
    Arata();
    // the framework's search windows, and the partners' search needs its view's right
    QlvSearchFormsInstall();
    // The connection comes before the rights, because the right added below is named by the view
    // of DBPart.
    f->DCPartConnect();
    Drepturi(true);
    rights->AppendRecord({DBPart->ViewMic->PermissionName, 63});
    const bool sincron = Qlv32_DataSincron;
    // A global setting is switched for this test; its former value is kept and put back once the
    // choice has been made.
    Qlv32_DataSincron = true;
    const int64_t l = Linie(0, -1, 250);
    String vazut;
    // Notes the class of each window shown and answers the partner search by moving it to partner
    // 2 before accepting. If the search has no data, or lacks that partner, it is cancelled and
    // the checks below fail.
    laForma = [&](TCustomForm *w) -> TModalResult
    {
        vazut += w->ClassName() + ";";
        if (dynamic_cast<TEObligPIF *>(w))
            return mrCancel;
        TDataSet *v = f->DCPart ? f->DCPart->DataSet() : nullptr;
        if (!v || !v->Locate("CodPart", 2, {}))
            return mrCancel;
        return mrOk;
    };
    EXPECT_TRUE(f->DoSolveSemnificTranz(0));
    laForma = nullptr;
    Qlv32_DataSincron = sincron;
    TDataSet *t = TrezorDB->Trezor1;
    // the partners' search, and no picker: the supplier has nothing open
    EXPECT_EQ(vazut.toStdString(), "TQlvSForm;");
    EXPECT_EQ(t->Fields(fTREZOR1_ObiectTranz)->AsLargeInt(), 0);
    EXPECT_EQ(t->Fields(fTREZOR1_CodPart)->AsLargeInt(), 2);
    // Position 1 means that the description begins with this text. The name after it is the
    // partner's and is not fixed here.
    EXPECT_EQ(Pos("Furnizor :\r", t->Fields(fTREZOR1_DenTranz)->AsString()), 1);
    EXPECT_EQ(Randuri(l), "310:250:250:Plata in avans");
    EXPECT_EQ(Mesaje(), Shown("``Furnizorul are setat flagul \"Split TVA\". Verifica si platile de TVA."));
    Inchide();
}

// An order may be tied to one collection of a document. The second attempt with 77 gives a message
// and leaves the line without an order, while the free order 78 is accepted on that same line.
TEST_F(TrezorFrm, AnOrderGoesToOneLineOnlyAndDownDoesNotAppendAfterAnEmptyLine)
{
    Document(30);
    Linie(1, 0, 100);
    f->LeagaComanda(77, "CMD5/01.03.2024");
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_RivuVid)->AsString(), "CMD5/01.03.2024");
    Linie(1, 0, 50);
    f->LeagaComanda(77, "CMD5/01.03.2024");
    EXPECT_EQ(Mesaje(), Shown("Comanda a mai fost asignata altei incasari"));
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodComanda)->AsLargeInt(), 0);
    mesaje.clear();
    f->LeagaComanda(78, "CMD6/02.03.2024");
    EXPECT_EQ(Mesaje(), "");
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodComanda)->AsLargeInt(), 78);
    // a collection from a client turned payment loses its order
    TrezorDB->Trezor1->Edit();
    // Counterpart 1 is no longer a client's collection, so the order number and its text must both
    // go. If they stayed, the order would count as taken by a line that cannot use it.
    TrezorDB->Trezor1->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(1);
    TrezorDB->Trezor1->Post();
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_CodComanda)->AsLargeInt(), 0);
    EXPECT_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_RivuVid)->AsString(), "");

    struct Caz
    {
        const char *Caz;
        double ValDoc;
        int32_t Obiect, Anulat;
        std::uint16_t Key;
    };
    // 40 is the code of the Down key. The handler sets it to 0 to swallow it on a line with no
    // value, no counterpart and no cancel mark, which stops the grid from appending one empty line
    // after another. In the other rows the key passes.
    const Caz cazuri[] = {
        {"an empty line", 0, -1, 0, 0},
        {"a line with a value", 5, -1, 0, 40},
        {"a line with a counterpart", 0, 0, 0, 40},
        {"a cancelled empty line", 0, -1, 1, 40},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Linie(0, c.Obiect, c.ValDoc, 0, c.Anulat);
        std::uint16_t key = 40;
        f->GridTrezor1KeyDown(f->GridTrezor1, key, {});
        EXPECT_EQ(key, c.Key);
    }
    Inchide();
}

// The journal window opens with the Blind right and not without it. The tool behind it exists
// while the window is on screen and must be gone once the click has been handled.
TEST_F(TrezorFrm, TheJournalIsShownOnlyWithTheBlindRight)
{
    for (bool blind : {false, true})
    {
        SCOPED_TRACE(blind);
        Drepturi(blind);
        Document(30);
        Arata();
        String vazut;
        bool unealta = false;
        laForma = [&](TCustomForm *w) -> TModalResult
        {
            vazut += w->ClassName() + ";";
            // Has to be read inside the hook, while the window is open; after the click JurnTool
            // is null in both passes.
            unealta = TrezorDB->JurnTool != nullptr;
            return mrCancel;
        };
        f->BJurnalClick(f);
        h.ProcessMessages();
        laForma = nullptr;
        EXPECT_EQ(!vazut.isEmpty(), blind) << vazut.toStdString();
        EXPECT_EQ(unealta, blind);
        EXPECT_EQ(TrezorDB->JurnTool, nullptr);
        Inchide();
    }
}

// Three documents in turn: a euro payment whose rate may not change, a cheque whose value may not
// change, and an unsettled cheque whose date and kind must reach its in-course obligation.
TEST_F(TrezorFrm, ASettledLineKeepsItsRateAndItsChequeValueAndAChequesDatesFollowTheLine)
{
    // a settled line's rate goes back after the warning
    Document(30, "EUR", 7102);
    const int64_t l = Linie(0, 0, 100);
    Oblig(l, 310, 100);
    Stocheaza(a, true);
    TrezorDB->Trezor1->First();
    TDataSet *t = TrezorDB->Trezor1;
    mesaje.clear();
    t->Edit();
    t->Fields(fTREZOR1_Curs)->SetAsFloat(4.9);
    t->Post();
    // The rate is refused in a softer way than the value: the post goes through, a message appears
    // and the rate returns to 1.
    EXPECT_DOUBLE_EQ(t->Fields(fTREZOR1_Curs)->AsFloat(), 1);
    EXPECT_EQ(Mesaje(), Shown("Tranzactia contine obligatii ce au fost deja stinse.##Nu-i poti modifica cursul"));
    Inchide();

    // on a cheque document its value stays
    Document(31);
    Linie(0, 0, 100);
    Oblig(TrezorDB->Trezor1->Fields(fTREZOR1_CodTrezor1)->AsLargeInt(), 310, 100);
    Stocheaza(a, true);
    TrezorDB->Trezor1->First();
    mesaje.clear();
    TrezorDB->Trezor1->Edit();
    // Here the refusal comes from the assignment itself. It raises EAbort before any post, and the
    // field still holds 100.
    EXPECT_THROW(TrezorDB->Trezor1->Fields(fTREZOR1_ValDoc)->SetAsFloat(300), EAbort);
    EXPECT_DOUBLE_EQ(TrezorDB->Trezor1->Fields(fTREZOR1_ValDoc)->AsFloat(), 100);
    EXPECT_EQ(Mesaje(), Shown("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu-i poti "
                              "modifica valoarea !"));
    Inchide();

    // the settlement date and kind of a cheque move its obligation in course
    Document(31);
    const int64_t c = Linie(0, 0, 100);
    Oblig(c, 500, 100);
    // The symbols must be known before the edit, because the change of TipDecont reads them to
    // fill the row. Kind 2 takes SimbolEfectePlata, so 4031 is expected and not 403.
    TrezorDB->SimbolPlatiCEC = "403";
    TrezorDB->SimbolEfectePlata = "4031";
    t = TrezorDB->Trezor1;
    t->Edit();
    t->Fields(fTREZOR1_DataDecont)->SetAsDateTime(EncodeDate(2024, 4, 2));
    t->Fields(fTREZOR1_TipDecont)->SetAsLargeInt(2);
    t->Post();
    TMemTable *o = TrezorDB->OBLIGPIF->Clone();
    o->SetFiltered(false);
    ASSERT_TRUE(o->Locate("Semnificatie", 500, {}));
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", o->Fields(fOBLIGPIF_Termen)->AsDateTime()), "02.04.2024");
    EXPECT_EQ(o->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 2);
    EXPECT_EQ(o->Fields(fOBLIGPIF_SimbolCont)->AsString(), "4031");
    Inchide();
}

// With PlatiOrdFurn on, the account and person searches run over the views of open authorisations;
// with it off, over the plain nomenclatures. The plain account search, asked for with true,
// ignores the switch.
TEST_F(TrezorFrm, FollowingAuthorisationsTheAccountAndPersonSearchesOfferOnlyThem)
{
    for (const char *ord : {"0", "1"})
    {
        SCOPED_TRACE(ord);
        Constante({{"PlatiOrdFurn", ord}});
        Document(30);
        TDataSet *conturi = f->DcNContConnect(false)->DataSet();
        TDataSet *persoane = f->DcPersConnect()->DataSet();
        // The plain connection must not exist yet at this point. If it does, the null makes the
        // later assertion fail instead of testing a connection left from an earlier call.
        TDataSet *simplu = f->DCNCont1 ? nullptr : f->DcNContConnect(true)->DataSet();
        const bool ordonantari = String(ord) == "1";
        EXPECT_EQ(GetDataViewProps(conturi)->Info(), ordonantari ? PlatiDB->ViewMicOrd : DBNCont->ViewMic);
        EXPECT_EQ(GetDataViewProps(persoane)->Info(), ordonantari ? PlatiDB->ViewMicOrdPers : DBPers->ViewMic);
        ASSERT_NE(simplu, nullptr);
        EXPECT_EQ(GetDataViewProps(simplu)->Info(), DBNCont->ViewMic);
        Inchide();
    }
}

// Cancelling sets the links to 0 and does not delete them, so restoring can fill them again. The
// save must then store 333.33 and 100.01, the amounts from before, and not zeros.
TEST_F(TrezorFrm, ALineCancelledAndRestoredBeforeTheSaveSettlesWhatItSettledBefore)
{
    FacturiDeSalvat();
    Document(30);
    f->ValLinii->SoldInitialTotal = 0;
    const int64_t l = Linie(0, 0, 433.34);
    Numar(1);
    Partener(2);
    IaDinPicker({{9201, 333.33}, {9202, 100.01}});
    Anulat(l, 1);
    EXPECT_EQ(Legaturi(), "9201:0,9202:0");
    Anulat(l, 0);
    mesaje.clear();
    try
    {
        TrezorDB->TrezorTable->NetPost();
    }
    catch (const EAbort &)
    {
        FAIL() << "the save stopped: " << Mesaje().toStdString();
    }
    ASSERT_EQ(TrezorDB->TrezorTable->NetState(), dsNetBrowse) << Mesaje().toStdString();
    EXPECT_EQ(Scalar(a, "SELECT string_agg(s.codstinspif || ':' || s.total, ',' ORDER BY s.codstinspif) FROM "
                        "(SELECT codstinspif, sum(valoare)::numeric(17,2) AS total FROM stingere GROUP BY codstinspif) s"),
              "9201:333.33,9202:100.01");
}

// Completes the plain window pictures with one that also has filled obligation rows. The cancelled
// line is added first so that the payment added after it is the current one, and its three rows
// are those in the grid.
TEST_F(TrezorFrm, ABankDocumentWithItsObligationsMatchesItsPicture)
{
    Document(30);
    Linie(1, 0, 40, 0, 1);
    const int64_t l = Linie(0, 0, 1000);
    for (const auto &[semn, val] : std::vector<std::pair<int32_t, double>>{{300, 600}, {300, 300}, {310, 100}})
    {
        Oblig(l, semn, val);
        Afisat(val);
        TrezorDB->OBLIGPIF->Edit();
        // Text and account are written by hand because these rows were not made by the picker,
        // which would have filled them.
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_DenDocLegatura)->SetAsString(semn == 310 ? "Plata in avans" : "NIR41");
        TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_SimbolCont)->SetAsString(semn == 310 ? "409" : "401");
        TrezorDB->OBLIGPIF->Post();
    }
    Arata();
    f->ValLinii->LoadValori();
    f->ValLinii->SetValoriDoc();
    f->AfiseazaTotaluri();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/TrezorFrm30Oblig.png", &why)) << why.toStdString();
    Inchide();
}

// DoInitBancaInCurs looks up six in-course accounts from the general constants and names each one
// that is missing. It then shows how the monthly record of a bank account can replace some of
// them.
TEST_F(TrezorFrm, AChequeDocumentNamesEachMissingInCourseAccount)
{
    // the monthly chart is read once: the accounts are there before the first look
    for (int i = 0; i < 6; ++i)
    {
        a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (" + IntToStr(99401 + i) + ", '511" +
                   IntToStr(i + 1) + "', 0) ON CONFLICT DO NOTHING");
        a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (" + IntToStr(99401 + i) + ", " +
                   IntToStr(99401 + i) + ", 2024, 1) ON CONFLICT DO NOTHING");
    }
    k->ResetLunaTables();
    Constante({{"CPlatiCEC", "0"}, {"CEfectePlata", "0"}, {"CEfecteRemisePlata", "0"}, {"CIncasariCEC", "0"},
               {"CEfecteIncasat", "0"}, {"CEfecteRemiseIncasat", "0"}});
    Document(31);
    mesaje.clear();
    f->DoInitBancaInCurs();
    String asteptat;
    // The messages must come in this order, collections before payments within each pair, since
    // the expected text joins them with the separator that Mesaje uses.
    for (const char *c : {"Cont cecuri de incasat", "Cont cecuri de plata", "Cont efecte de incasat",
                          "Cont efecte de plata", "Cont efecte remise (incasari)", "Cont efecte remise (plati)"})
        asteptat += (asteptat.isEmpty() ? "" : " | ") + Shown("Nu ai definit in constante generale  ## " + String(c));
    EXPECT_EQ(Mesaje().toStdString(), asteptat.toStdString());
    Inchide();

    Constante({{"CPlatiCEC", "99401"}, {"CEfectePlata", "99402"}, {"CEfecteRemisePlata", "99403"},
               {"CIncasariCEC", "99404"}, {"CEfecteIncasat", "99405"}, {"CEfecteRemiseIncasat", "99406"}});
    Document(31);
    mesaje.clear();
    f->DoInitBancaInCurs();
    EXPECT_EQ(Mesaje(), "");
    EXPECT_EQ((TrezorDB->SimbolPlatiCEC + "," + TrezorDB->SimbolEfecteRemiseIncasat).toStdString(), "5111,5116");
    Inchide();

    // "TipTranzInCurs" 2: the accounts the account's monthly record fills replace the firm's, the others stay
    a->ExecSQL("INSERT INTO iobank1 (codiobank1, codiobank, pcec, pefecte, pefecterem, icec, iefecte, iefecterem, "
               "anstart, lunastart) VALUES (9501, 95, 99406, 0, 0, 99405, 0, 0, 2024, 1)");
    a->ExecSQL("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
               "(9502, 7101, 95, 2024, 1)");
    // The bank's record fills two of the six accounts. With the switch at 2, cheque payments go
    // from 5111 to 5116 and cheque collections from 5114 to 5115; the fields at 0 leave the firm's
    // accounts in place. With the switch at 0 the record is ignored.
    for (const char *tip : {"2", "0"})
    {
        SCOPED_TRACE(tip);
        Constante({{"CPlatiCEC", "99401"},
                   {"CEfectePlata", "99402"},
                   {"CEfecteRemisePlata", "99403"},
                   {"CIncasariCEC", "99404"},
                   {"CEfecteIncasat", "99405"},
                   {"CEfecteRemiseIncasat", "99406"},
                   {"TipTranzInCurs", tip}});
        Document(31);
        f->DoInitBancaInCurs();
        EXPECT_EQ((TrezorDB->SimbolPlatiCEC + "," + TrezorDB->SimbolEfectePlata + "," + TrezorDB->SimbolIncasariCEC +
                   "," + TrezorDB->SimbolEfecteRemiseIncasat)
                      .toStdString(),
                  String(tip) == "2" ? "5116,5112,5115,5116" : "5111,5112,5114,5116");
        Inchide();
    }
}

// In a type 33 document CodBanca holds the person. Its change follows the person's monthly record
// to iopers1 and the advance account there, 95421, whose symbol 5421 becomes the document's
// account.
TEST_F(TrezorFrm, APersonsMonthlyRecordGivesTheAdvanceAccountAndLeiComeFirst)
{
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (95421, '5421', 0) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (95421, 95421, 2024, 1) "
               "ON CONFLICT DO NOTHING");
    k->ResetLunaTables();
    a->ExecSQL("INSERT INTO iopers1 (codiopers1, codiopers, contavansdecont, anstart, lunastart) VALUES "
               "(9601, 96, 95421, 2024, 1)");
    a->ExecSQL("INSERT INTO npers (codpers, nume, prenume) VALUES (9602, 'Pop', 'Ana'), (9603, 'Ion', 'Dan') "
               "ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (9604, 9602, 2024, 1, "
               "96)");
    struct Caz
    {
        const char *Caz;
        int64_t Pers;
        const char *NrCont;
        int64_t IContPers;
    };
    const Caz cazuri[] = {{"a person with a monthly record", 9602, "5421", 2},
                          {"a person without one keeps the account", 9603, "542", 7}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Document(33, "EUR", 0);
        TDataSet *h = TrezorDB->TrezorTable;
        // The index 7 and the currency 2 are set before the person is chosen, because the choice
        // reacts at once. A person without a record keeps the 7, while the currency goes to lei,
        // 0, for both.
        h->Fields(fTREZOR_IContPers)->SetAsLargeInt(7);
        h->Fields(fTREZOR_MonedaPers)->SetAsLargeInt(2);
        h->Fields(fTREZOR_CodBanca)->SetAsLargeInt(c.Pers);
        EXPECT_EQ(h->Fields(fTREZOR_NrCont)->AsString(), String(c.NrCont));
        EXPECT_EQ(h->Fields(fTREZOR_IContPers)->AsLargeInt(), c.IContPers);
        EXPECT_EQ(h->Fields(fTREZOR_MonedaPers)->AsLargeInt(), 0);
        // the account currency follows the person's
        EXPECT_EQ(h->Fields(fTREZOR_CodMoneda)->AsLargeInt(), 0);
        Inchide();
    }
}

// Beginning to edit a stored document has to announce what it settles. Both links get an entry in
// obligpiflock with the amount 0.00, since their 600 and 300 are already part of the stored state
// and nothing new is being taken.
TEST_F(TrezorFrm, EditingAStoredDocumentRegistersEachOfItsLinksAgainAtZero)
{
    a->ExecSQL("DELETE FROM obligpiflock");
    for (const char *s :
         {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, luna, "
          "operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
          "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
          "(9101, 1, 9001, 0, 1, 100)",
          "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
          "(9201, 9101, 2, 100, 2, 600, 0), (9202, 9101, 2, 100, 2, 300, 0)",
          "INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, codmoneda, "
          "simbolmoneda, nrcont) VALUES (9970, 30, 7101, '2024-03-14', 1, 0, 2024, 3, 2, 0, 'RON', 'RO49BANK')",
          "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, codpart, anulat) "
          "VALUES (9971, 9970, 1, 0, 0, 900, 2, 0)",
          "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
          "(9972, 30, 9971, 0, 1, 300), (9973, 30, 9971, 0, 1, 300)",
          "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, semnificatie, valoare, rest) VALUES "
          "(9974, 9972, 9971, 2, 300, 600, 0), (9975, 9973, 9971, 2, 300, 300, 0)",
          "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
          "(9976, 9201, 9974, 600), (9977, 9202, 9975, 300)"})
        a->ExecSQL(s);
    Deschide(9970);
    TQlvDBMasterTable *t = TrezorDB->TrezorTable;
    Arata();
    t->NetEdit();
    ASSERT_EQ(t->NetState(), dsNetEdit);
    // The registration hangs on the navigator's handler. NetEdit alone is not what is tested, so
    // the handler is called with the same operation the navigator would pass.
    f->NavigatorAfterOperation(nullptr, nopEdit);
    EXPECT_EQ(Scalar(a, "SELECT string_agg(codobligpif || ':' || codstingatorpif || ':' || valoare, ',' ORDER BY "
                        "codobligpif) FROM obligpiflock"),
              "9201:9974:0.00,9202:9975:0.00");
}

// A save reloads the lines and leaves the cursor on the first. The window notes the current line
// before the post and finds it again by its key afterwards, so both navigator handlers are needed,
// in this order.
TEST_F(TrezorFrm, AfterASaveTheLineThatWasCurrentIsCurrentAgain)
{
    a->ExecSQL("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
               "(9902, 2, 2024, 1, 1)");
    PlatiStocate();
    Deschide(9980);
    TQlvDBMasterTable *t = TrezorDB->TrezorTable;
    Arata();
    t->NetEdit();
    TDataSet *l = TrezorDB->Trezor1;
    ASSERT_EQ(l->RecordCount(), 2);
    // The last of two lines is chosen because the first would be current after a reload anyway and
    // would prove nothing.
    l->Last();
    const int64_t curenta = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
    f->NavigatorBeforeOperation(nullptr, nopPost);
    mesaje.clear();
    try
    {
        t->NetPost();
    }
    catch (const EAbort &)
    {
        FAIL() << "the save stopped: " << Mesaje().toStdString();
    }
    ASSERT_EQ(t->NetState(), dsNetBrowse) << Mesaje().toStdString();
    // as a reload of the lines leaves them: on the first
    l->First();
    f->NavigatorAfterOperation(nullptr, nopPost);
    EXPECT_EQ(l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt(), curenta);
}

// Each lookup column needs three settings that fit together: where the values come from, the key
// stored in the row and the field shown. The warehouse source serves both grids, so its column is
// checked in each.
TEST_F(TrezorFrm, TheObligationCellsLookUpTheirNomenclaturesAndAnEmptyGridSelectsNoCell)
{
    Document(30);
    struct Caz
    {
        TQlvDBGrid *Grid;
        const char *Camp, *Cheie, *Afisare;
        TQlvDBDataConnection *Sursa;
    };
    const Caz cazuri[] = {{f->GridOblig, "CodGest", "CODGEST", "DEN_GEST", f->DCAllGest},
                          {f->GridOblig, "CodCentru", "CODCENTRU", "SIMBOL", f->DCCentreCost},
                          {f->GridOblig, "CodAnalizaNod", "CODANALIZANOD", "DENUMIRE", f->DCAnalizaNod},
                          {f->GridOblig, "CodNParcAut", "CODNPARCAUT", "NRINREG", f->DCParcAuto},
                          {f->GridTrezor1, "CODGEST", "CODGEST", "DEN_GEST", f->DCAllGest}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Camp);
        TQlvDBColumn *col = Col(c.Grid, c.Camp);
        ASSERT_NE(col, nullptr);
        ASSERT_NE(c.Sursa, nullptr);
        EXPECT_EQ(col->LookupSource(), c.Sursa);
        EXPECT_EQ(col->LookupField(), String(c.Cheie));
        EXPECT_EQ(col->LookupDisplay(), String(c.Afisare));
    }
    bool poate = true;
    const int64_t l = Linie(0, 4, 100);
    // The flag goes in as true and has to come back false, because the line has no obligation to
    // edit yet. Once a row exists, the same cell can be selected.
    f->GridObligSelectCell(f->GridOblig, 1, 1, poate);
    EXPECT_FALSE(poate);
    Oblig(l, 900, 100);
    poate = true;
    f->GridObligSelectCell(f->GridOblig, 1, 1, poate);
    EXPECT_TRUE(poate);
}

// BeforeShowCC limits the cost centres to those of the row's account when the row is direct,
// meaning 900 or 950. For the advance 310 the account is cleared to 0, so the list is not limited
// by a symbol that happens to be on the row.
TEST_F(TrezorFrm, CostCentresFollowTheRowsAccountOnlyForDirectRows)
{
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (91621, '1621', 0) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (91621, 91621, 2024, 1) "
               "ON CONFLICT DO NOTHING");
    Document(30);
    TQlvDBDataConnection *cc = f->DCCentreCost;
    ASSERT_TRUE(cc->EnsureConnected());
    ASSERT_NE(CentreCostDB, nullptr);
    const int64_t l = Linie(0, 4, 100);
    for (const auto &[semn, cont] : std::vector<std::pair<int32_t, int64_t>>{{900, 91621}, {950, 91621}, {310, 0}})
    {
        SCOPED_TRACE(semn);
        Oblig(l, semn, 100);
        TDataSet *o = TrezorDB->OBLIGPIF;
        o->Edit();
        o->Fields(fOBLIGPIF_SimbolCont)->SetAsString("1621");
        o->Post();
        // Begins from 5, a value that is neither expected result, so both the setting to 91621 and
        // the clearing to 0 must really take place.
        CentreCostDB->CodCont = 5;
        f->BeforeShowCC(nullptr, cc->DataSet());
        EXPECT_EQ(CentreCostDB->CodCont, cont);
        EXPECT_TRUE(cc->DataSet()->Active());
    }
    // CentreCostDB is shared beyond this test, so the limit left by the last pass is taken off.
    CentreCostDB->CodCont = 0;
}

// One bank is given an account and the other none, which makes the account the only reason for a
// difference. Bank 1 must be missing from the list although accounts can refer to it.
TEST_F(TrezorFrm, TheBankListHoldsOnlyBanksWithAccountsAndNeverTheCashBank)
{
    a->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (7201, 'BKA', 'Cu cont'), "
               "(7202, 'BKB', 'Fara cont') ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
               "(7203, 'RO52BANK', 7201, 0, 2)");
    Document(30);
    f->DCBankContConnect();
    TDataSet *b = f->DCBank->DataSet();
    ASSERT_NE(b, nullptr);
    if (!b->Active())
        b->Open();
    // The codes are gathered in a set and tested for presence, so further banks in the database do
    // not disturb the result.
    std::set<int64_t> banci;
    for (b->First(); !b->Eof(); b->Next())
        banci.insert(b->FieldByName("CODBANK")->AsLargeInt());
    EXPECT_TRUE(banci.count(7201));
    EXPECT_FALSE(banci.count(7202));
    EXPECT_FALSE(banci.count(1));
}

// JurnalDocStins rewrites the given query to show the journal of the document settled by the
// current obligation. It goes from the link to the obligation 9201 and on to its document, number
// 9001 of type 1. With no link the query keeps its empty condition.
TEST_F(TrezorFrm, TheExpertJournalShowsTheSettledInvoicesJournal)
{
    FacturiDeSalvat();
    Document(30);
    const int64_t plata = Linie(0, 0, 600);
    const int64_t r = Oblig(plata, 300, 600);
    TQlvDBSQLTable jurnal(nullptr);
    jurnal.SetConnection(a);
    jurnal.SetSQLText("select * FROM <OWNER>.JURNAL WHERE 1=0");
    TQlvDBSQLTable *j = &jurnal;
    // nothing settled yet: the query stays as it was
    f->JurnalDocStins(j);
    EXPECT_GT(Pos("WHERE 1=0", jurnal.SQLText()), 0);
    Leaga(9201, r, 600, 0);
    // The obligation whose link has just been added must be current, since the method takes no key
    // and works from the row at the cursor.
    TrezorDB->OBLIGPIF->Locate("CodObligPIF", r, {});
    f->JurnalDocStins(j);
    EXPECT_GT(Pos("JURNAL WHERE CodDoc=9001 AND TipDoc=1", jurnal.SQLText()), 0);
    EXPECT_TRUE(jurnal.Active());
}

// The number comes from a receipt book and is held in doclock until the document is saved, so
// another user cannot get the same one. Changing the line to a payment must return it and clear
// the book and the number on the line.
TEST_F(TrezorFrm, ACollectionTakesTheNextReceiptNumberAndGivesItBackAsAPayment)
{
    // Puts the global sub-unit back when the test ends. Being a destructor, it also runs when an
    // ASSERT leaves the test early, which a plain assignment on the last line would not do.
    struct Revine
    {
        int64_t v;
        ~Revine() { g_SubunitateDoc = v; }
    } revine{g_SubunitateDoc};
    g_SubunitateDoc = 2;
    a->ExecSQL("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (29, 'Chitanta') ON CONFLICT DO NOTHING");
    // The book runs from 11 to 20, is tied to document type 29 by doclink and has its free range
    // in docfree. The first number given out is therefore 11.
    a->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
               "VALUES (7301, 'CH', 'Chitante', 'CH', 11, 20, 0, 2)");
    a->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7301, 7301, 29)");
    a->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7301, "
               "11, 20)");
    Constante({{"CarneteChit", "1"}, {"CarnetePlati", "1"}});
    k->ResetLunaTables();
    Document(29);
    ASSERT_NE(TrezorDB->CarnetChitante, nullptr);
    ASSERT_NE(TrezorDB->CarnetPlati, nullptr);
    TDataSet *l = TrezorDB->Trezor1;
    auto tinute = [this]
    { return Scalar(a, "SELECT COALESCE(string_agg(nrdoc::text, ',' ORDER BY nrdoc), '') FROM doclock"); };
    // a client collection takes the book's first free number and holds it
    l->Append();
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(1);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(1);
    // The number is taken at the post, when both the kind and the counterpart are known; neither
    // of the two assignments above is enough alone.
    l->Post();
    EXPECT_EQ(l->Fields(fTREZOR1_CarnetDoc)->AsLargeInt(), 7301) << Mesaje().toStdString();
    EXPECT_EQ(l->Fields(fTREZOR1_NrDoc)->AsFloat(), 11);
    EXPECT_EQ(tinute(), String("11"));
    // The book column looks into a different source for collections and for payments, and the
    // scroll handler switches it. It is called by hand here because the cursor does not move.
    f->Trezor1AfterScroll(l);
    EXPECT_EQ(Col(f->GridTrezor1, "CarnetDoc")->LookupSource(), f->DcCarneteChitante);
    // turned into a payment it gives the number back
    l->Edit();
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(0);
    l->Post();
    EXPECT_EQ(l->Fields(fTREZOR1_CarnetDoc)->AsLargeInt(), 0);
    EXPECT_TRUE(l->Fields(fTREZOR1_NrDoc)->IsNull());
    EXPECT_EQ(tinute(), String());
    f->Trezor1AfterScroll(l);
    EXPECT_NE(f->DsCarnetePlati, nullptr);
    EXPECT_EQ(Col(f->GridTrezor1, "CarnetDoc")->LookupSource(), f->DsCarnetePlati);
    // a transfer collection needs no receipt without the switch
    l->Append();
    l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(1);
    l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(3);
    l->Post();
    EXPECT_EQ(l->Fields(fTREZOR1_CarnetDoc)->AsLargeInt(), 0);
    EXPECT_EQ(tinute(), String());
}

// A template keeps the lines of a document for use in another. It is saved while browsing and
// imported into a document being inserted; in a stored one being edited the import leaves the
// lines as they are.
TEST_F(TrezorFrm, ATemplateIsSavedWhileBrowsingAndImportedOnlyIntoANewDocument)
{
    PlatiStocate();
    // the template's name is typed into the question, every other message is kept
    platform::SetModalHook(
        [this](TCustomForm *w)
        {
            auto *m = dynamic_cast<TMessageForm *>(w);
            if (auto *lista = dynamic_cast<TQlvListDialogFrm *>(w))
            {
                // a new template when saving, the one saved when importing
                lista->Selection = -1;
                // Looks for the entry that makes a new template first and falls back to the saved
                // one, named Model. While saving the first is found; while importing it is not
                // offered and the second pass picks the template. With neither in the list the
                // selection stays at -1.
                for (const char *dorit : {"...sablon nou", "Model"})
                    for (int i = 0; lista->Selection < 0 && i < lista->Dlg->Count(); ++i)
                        if (lista->Dlg->GetItem(i)->Display == String(dorit))
                            lista->Selection = i;
            }
            else if (TEdit *e = m ? nullptr : h.Find<TEdit>(w, "MsgEdit"))
                e->SetText("Model");
            else
                mesaje.push_back(m ? m->MsgLAbel->Caption() : w->ClassName());
            w->SetModalResult(mrOk);
        });
    // Writes the sign of the key before each value. A minus is a key not yet stored, so
    // "+100,+200" are the lines of the saved document and "-100,-200" the ones an import has just
    // made.
    auto linii = [this]
    {
        String r;
        TDataSet *l = TrezorDB->Trezor1;
        for (l->First(); !l->Eof(); l->Next())
            r += (r.isEmpty() ? "" : ",") + String(l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt() < 0 ? "-" : "+") +
                 l->Fields(fTREZOR1_ValDoc)->AsString();
        return r;
    };
    Deschide(9980);
    Arata();
    TrezorDB->TrezorTable->NetEdit();
    f->SalvareSABLON1Click(f);
    EXPECT_EQ(Mesaje(), String()); // not while editing
    // The first attempt is made while editing and must be silent and save nothing, so the edit is
    // dropped and the same click repeated in browse state.
    TrezorDB->TrezorTable->NetCancel();
    f->SalvareSABLON1Click(f);
    EXPECT_EQ(Mesaje(), Shown("Salvare OK."));
    // a stored document being edited takes no template
    TrezorDB->TrezorTable->NetEdit();
    mesaje.clear();
    f->RestauraredinSABLON1Click(f);
    EXPECT_EQ(linii(), String("+100,+200"));
    Inchide();

    Document(30);
    Arata();
    f->RestauraredinSABLON1Click(f);
    EXPECT_EQ(linii(), String("-100,-200")) << Mesaje().toStdString();
    // Lines alone come from a template. Obligations would tie the new document to invoices that
    // another one has settled, so none may be there, not even among the rows the grid hides.
    TMemTable *o = TrezorDB->OBLIGPIF->Clone();
    o->SetFiltered(false);
    EXPECT_TRUE(o->IsEmpty());
    Inchide();

    // the template's header file gone
    QDirIterator it(folder_.path(), {"TrezorTable.*"}, QDir::Files, QDirIterator::Subdirectories);
    int sterse = 0;
    while (it.hasNext())
        sterse += QFile::remove(it.next()) ? 1 : 0;
    // Exactly one file must have been removed. With none removed the import would succeed, and
    // with several the search would have reached beyond this template.
    ASSERT_EQ(sterse, 1);
    Document(30);
    Arata();
    f->RestauraredinSABLON1Click(f);
    EXPECT_EQ(Mesaje(), Shown("Nu gasesc sablonul !"));
    EXPECT_EQ(linii(), String());
}
