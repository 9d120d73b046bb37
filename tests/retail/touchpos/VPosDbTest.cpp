// The touch point of sale's receipt module over the sandbox: the payment rows and the slots of the models'
// payment records, the payment check, each refusal of a save, the line limit, two sessions on one register, and a
// receipt printed through a simulated register, saved, linked to its sale and read back in a new session.
#include "tests/retail/touchpos/VPosFixture.h"
#include "tests/retail/emulation/FakeEltrade.h"

#include "retail/fiscal/EmulDRV.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"

#include <functional>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Fixture for the receipt module itself. It gives register 3 its VAT rates and offers an earlier
// receipt that overdraws the stock and a text form of the payment rows, which the tests compare as
// one string.
class VPos : public VPosFixture
{
public:
    void SetUp() override
    {
        VPosFixture::SetUp();
        a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (3, 19, '1'), (3, 9, "
                   "'2')");
    }
    // An earlier receipt not taken over sells 5 of the 3 left in the position the receipt sells from.
    void StocNegativ()
    {
        // The fixed code 97900 is what the save test deletes by after each case, so the two must
        // stay the same.
        a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat) VALUES (97900, 90, "
                   "current_date, 3, 0)");
        a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
                   "farastoc) VALUES (9790001, 97900, 91011, 1, 901, 6.5, 5, 0)");
    }
    // Writes each payment row as mode, name and account, for example "2 Card 13;", in the order of
    // the table.
    static String Randuri(TVPosDB *m)
    {
        String r;
        TMemTable c(nullptr);
        // The loop moves a cloned cursor, so the current row of the module's own Emulare2 stays
        // where it was.
        c.CloneCursor(*m->Emulare2);
        for (c.First(); !c.Eof(); c.Next())
            r += IntToStr(int64_t(c.Fields(fEMULARE2_TipPlata)->AsInteger())) + " " +
                 c.Fields(fEMULARE2_Denumire)->AsString() + " " +
                 IntToStr(c.Fields(fEMULARE2_CodBankCont)->AsLargeInt()) + ";";
        return r;
    }
};

TEST_F(VPos, PaymentRowsFollowTheModelsNamesAndTheRetailInvoicingTakesItsAccounts)
{
    TVPosDB *m = BonNou(4);
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 0;1 CEC 0;2 Card 0;3 Tichete 0;");
    m->Emulare->NetCancel();

    // a mode the model marks invisible is dropped, rows beyond a shorter list go
    a->ExecSQL("INSERT INTO tipuriplati (tipcasa, tipplata, denplata, invizibil) VALUES (4, 1, 'CEC', 1)");
    // The hidden row stays in the database for the rest of the test, which is why mode 1 is also
    // absent from the later lists of model 4.
    m = BonNou(4);
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 0;2 Card 0;3 Tichete 0;");
    // The hidden row belongs to type 4, so on type 5 mode 1 comes back, while mode 3 goes because
    // the new list ends at mode 2.
    m->SetTag(5);
    m->ResetListaModuriPlata(5);
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 0;1 CEC 0;2 CreditCard 0;") << "5 has three modes";
    m->Emulare->NetCancel();

    Seteaza("CasaImplicita", "11");
    // This account belongs to mode 1, which is hidden on model 4 here, so 12 appears in none of
    // the expected strings.
    Seteaza("BancaImplicita", "12");
    Seteaza("CasaImplicitaCard", "13a");
    m = ModulVPos(a, 4);
    // The flag is set before NetAppend, because the payment rows with their accounts are expected
    // as soon as the receipt is appended.
    m->IsInterfataFacturareRetail = true;
    m->Emulare->NetAppend();
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 11;2 Card 0;3 Tichete 0;") << "a card account that is no number: 0";
    Seteaza("CasaImplicitaCard", "13");
    // The same module appends a second receipt and shows 13, so the accounts are taken anew for a
    // new receipt and not kept from the first.
    m->Emulare->NetCancel();
    m->Emulare->NetAppend();
    EXPECT_EQ(Randuri(m).toStdString(), "0 Cash 11;2 Card 13;3 Tichete 0;");
    m->Emulare->NetCancel();
}

TEST_F(VPos, EachModeGoesToItsSlotOfTheModelsRecord)
{
    // Apart from mode 0, each amount equals its mode number, so the string of sums shows which
    // mode landed in which slot. On model 4 the 9 of mode 0 appears nowhere, as cash has no slot
    // there. On model 5 mode 1 lands in the second slot and the first stays 0.00.
    struct Caz
    {
        int model;
        std::vector<std::pair<int, double>> plati;
        const char *sume;
    } cazuri[] = {
        {4, {{0, 9}, {1, 1}, {2, 2}, {3, 3}}, "1.00;2.00;3.00;"},
        {5, {{1, 1}, {2, 2}}, "0.00;1.00;2.00;"},
        {13, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, "1.00;2.00;3.00;4.00;5.00;6.00;"},
        {16, {{1, 1}, {2, 2}}, "1.00;2.00;"},
        {24, {{1, 1}, {8, 8}}, "1.00;0.00;0.00;0.00;0.00;0.00;0.00;8.00;"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.model);
        TVPosDB *m = BonNou(c.model);
        m->ResetListaModuriPlata(c.model);
        for (const auto &p : c.plati)
            Plata(m, p.first, p.second);
        TModPlataCasa r = ModPlataCasaTouch(c.model);
        // The record is passed on and its slots are read below, so the case has to stop here when
        // there is none.
        ASSERT_TRUE(r.Record);
        m->GetModuriPlata(r.Record);
        String sume;
        // Sume holds pointers to the amounts, so the loop sees what GetModuriPlata has just
        // written through the record.
        for (double *s : r.Sume)
            sume += String(QString::number(*s, 'f', 2)) + ";";
        EXPECT_EQ(sume.toStdString(), c.sume);
        m->Emulare->NetCancel();
    }
    // a mode beyond the record's slots is left out
    TVPosDB *m = BonNou(24);
    m->ResetListaModuriPlata(24);
    Plata(m, 8, 8);
    // The receipt belongs to model 24 and has 8 in mode 8, while the record of model 4 has three
    // slots, so nothing may be written to it.
    TModPlataCasa r = ModPlataCasaTouch(4);
    m->GetModuriPlata(r.Record);
    EXPECT_EQ(*r.Sume[0] + *r.Sume[1] + *r.Sume[2], 0) << "a record of another model is not written";
    m->Emulare->NetCancel();
    for (int model : {0, 3, 7, 8, 10, 12, 17})
        EXPECT_FALSE(ModPlataCasaTouch(model).Record) << model << " is not printed here";
}

TEST_F(VPos, TheCardModeIsOneOnTheElectronicJournalModelsAndTwoElsewhere)
{
    // Each pair is a model and the mode its card payments use. Model 0 has no payment record, yet
    // it still answers 2.
    for (const auto &c : std::vector<std::pair<int, int>>{{20, 1}, {21, 1}, {25, 1}, {4, 2}, {24, 2}, {0, 2}})
    {
        TVPosDB *m = ModulVPos(a, c.first);
        EXPECT_EQ(m->CodPlataCard(), c.second) << c.first;
    }
}

TEST_F(VPos, AModelThatIsNotPrintedAsksWhetherToSaveAndEuroTakesItsDriverKind)
{
    // Model 3 has no payment record, so the question comes at once. Model 5 has one, so its writer
    // is tried first and reports its own failure before the question.
    for (int model : {3, 5})
    {
        SCOPED_TRACE(model);
        TVPosDB *m = BonNou(model);
        // The register object lives on the stack of this loop, so m->Casa is set back to null
        // before the object goes out of scope.
        TEmulare casa(TTipCasaEmul(model), teLocala);
        m->Casa = &casa;
        if (model == 5)
            Raspunde(); // the writer's own word on its missing driver
        // Answers are used in the order they are queued, so this one must come after the writer's.
        // With mrNo the receipt is not saved and DoListare returns false.
        Raspunde(mrNo);
        EXPECT_FALSE(m->DoListare());
        m->Casa = nullptr;
        // The count is asserted first because mesaje.back() needs at least one message.
        ASSERT_EQ(mesaje.size(), model == 5 ? 2u : 1u);
        EXPECT_EQ(mesaje.back().toStdString().rfind("Nu pot lista la casa de marcat... Salvezi totusi bonul ?\r( ",
                                                    0),
                  0u)
            << mesaje.back().toStdString();
        EXPECT_EQ(casa.TipDriverEURO == 2, model == 5);
        EXPECT_EQ(m->Emulare->Fields(fEMULARE_Listat)->AsInteger(), 0);
        mesaje.clear();
        m->Emulare->NetCancel();
    }
}

TEST_F(VPos, PaymentsCoverTheReceiptToTheCentAndNoneIsNegative)
{
    // raportat tells whether the check has already shown its own message; a plain shortfall
    // returns false without one. 50 + 49.98 is two cents short of 100 and fails, while 50 + 49.996
    // = 99.996 rounds to 100.00 and passes. 101 - 1 also makes 100, but the negative mode refuses
    // it.
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<int, double>> plati;
        bool valid, raportat;
        double numerar;
        const char *mesaj;
    } cazuri[] = {
        {"99.98 on 100.00", {{0, 50}, {2, 49.98}}, false, false, 50, ""},
        {"99.996 on 100.00", {{0, 50}, {2, 49.996}}, true, false, 50, ""},
        {"100.00", {{0, 100}}, true, false, 100, ""},
        {"a negative mode", {{0, 101}, {1, -1}}, false, true, 101,
         "Nu sunt admise moduri de plata cu valori negative !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TVPosDB *m = BonNou(4);
        m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(100);
        for (const auto &p : c.plati)
            Plata(m, p.first, p.second);
        if (*c.mesaj)
            Raspunde();
        bool told = false;
        // No case expects -1, so a check that returned without setting the cash would be noticed.
        // The cash is expected on refusals too.
        double cash = -1;
        EXPECT_EQ(m->ModPlataValid(told, cash), c.valid);
        EXPECT_EQ(told, c.raportat);
        EXPECT_EQ(cash, c.numerar);
        EXPECT_EQ(Mesaje(), c.mesaj);
        mesaje.clear();
        m->Emulare->NetCancel();
    }

    // the retail invoicing: a mode with an amount needs its account, mode 3 none
    TVPosDB *m = ModulVPos(a, 4);
    // None of the account constants is set in this test, so modes 0, 1 and 2 are each refused with
    // the name of the constant they need.
    m->IsInterfataFacturareRetail = true;
    m->Emulare->NetAppend();
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(10);
    for (const auto &c : std::vector<std::pair<int, const char *>>{
             {0, "Nu ai setat valoarea constantei CasaImplicita"},
             {1, "Nu ai setat valoarea constantei BancaImplicita"},
             {2, "Nu ai setat valoarea constantei CasaCardImplicita"},
             {3, ""}})
    {
        SCOPED_TRACE(c.first);
        // One receipt serves all four rounds, so the other modes are zeroed and the full 10 sits
        // on the mode being tried.
        for (int t = 0; t < 4; ++t)
            Plata(m, t, t == c.first ? 10 : 0);
        if (*c.second)
            Raspunde();
        bool told = false;
        double cash = 0;
        EXPECT_EQ(m->ModPlataValid(told, cash), c.first == 3);
        EXPECT_EQ(Mesaje(), c.second);
        mesaje.clear();
    }
    m->Emulare->NetCancel();
}

// One way of breaking a valid receipt. The constants are set before the receipt is made, schimba
// then alters it, or is null to leave it as it is, and mesaje lists the expected messages in the
// order they appear.
struct CazSalvare
{
    const char *nume;
    std::vector<std::pair<const char *, const char *>> constante;
    std::function<void(VPos *, TVPosDB *)> schimba;
    std::vector<const char *> mesaje;
    bool inchidere; // the closing window is reached
};

TEST_F(VPos, EachCheckOfTheSaveRefusesTheReceiptThatBreaksItAndKeepsItsNumber)
{
    // Changes one field of a line and posts it, opening the row for editing first if needed. The
    // header's fields are set directly instead, because the header stays in insert state until the
    // save.
    auto camp = [](TDataSet *d, int f, const Variant &v)
    {
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->Fields(f)->SetValue(v);
        d->Post();
    };
    // The same overdrawn stock gives three outcomes. A user's setting of 2 leaves the firm's 3 in
    // force, which refuses the save; a user's 1 overrides it, so the message appears but the
    // closing window is still reached; with neither set nothing is said.
    auto stocNegativ = [](VPos *t, TVPosDB *) { t->StocNegativ(); };
    const std::vector<CazSalvare> cazuri = {
        {"valid", {}, nullptr, {}, true},
        {"no register", {}, [](VPos *, TVPosDB *m) { m->Emulare->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(0); },
         {"Nu ai selectat casa la care listezi"}, false},
        {"no operator", {{"CereOperatorPos", "1"}},
         [](VPos *, TVPosDB *m) { m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(0); },
         {"Selecteaza operatorul"}, false},
        {"an operator", {{"CereOperatorPos", "1"}},
         [](VPos *, TVPosDB *m) { m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(1); }, {}, true},
        {"no number", {}, [](VPos *, TVPosDB *m) { m->Emulare->Fields(fEMULARE_NrBon)->SetAsLargeInt(0); },
         {"Numar de bon inexistent"}, false},
        {"no date", {}, [](VPos *, TVPosDB *m) { m->Emulare->Fields(fEMULARE_DataBon)->Clear(); },
         {"Selectati data bonului"}, false},
        {"negative value", {},
         [](VPos *, TVPosDB *m)
         {
             m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(-1);
             Plata(m, 0, 0);
         },
         {"Bonul are valoarea negativa !!"}, false},
        {"payments short", {}, [](VPos *, TVPosDB *m) { Plata(m, 0, 14.98); },
         {"Suma modurilor de plata depasteste valoarea bonului"}, false},
        {"cash over the ceiling", {{"ValMaxBonEmul", "14.99"}}, nullptr,
         {"Depasire plafon la vanzarea pe casa de marcat !"}, false},
        {"no line", {}, [](VPos *, TVPosDB *m) { m->Emulare1->Delete(); },
         {"Nu ai selectat nici un articol pe bon"}, false},
        {"quantity 0", {}, [camp](VPos *, TVPosDB *m) { camp(m->Emulare1, fEMULARE1_Cant, Variant(0.0)); },
         {"Introdu Cantitate"}, false},
        {"shelf price 0", {},
         [camp](VPos *, TVPosDB *m)
         {
             // Both prices are zeroed, so that the selling price does not stand above the shelf
             // price, which is refused for a reason of its own.
             camp(m->Emulare1, fEMULARE1_PretArt, Variant(0.0));
             camp(m->Emulare1, fEMULARE1_Pret, Variant(0.0));
         },
         {"Articol cu pret la raft = 0\rZahar 1kg"}, false},
        {"price raised by a cent", {}, [camp](VPos *, TVPosDB *m) { camp(m->Emulare1, fEMULARE1_Pret, Variant(7.51)); },
         {"Nu sunt permise majorari de pret"}, false},
        {"price raised, shelf price forced", {{"FortezPretRaft", "1"}},
         [camp](VPos *, TVPosDB *m) { camp(m->Emulare1, fEMULARE1_Pret, Variant(7.51)); }, {}, true},
        {"stock 3 of the firm with the user's 2", {{"ValidStocLaSalvBUT", "2"}, {"ValidStocLaSalvB", "3"}},
         stocNegativ, {"Depasire de stoc la articolul \rZahar 1kg"}, false},
        {"stock 1 of the user over the firm's 3", {{"ValidStocLaSalvBUT", "1"}, {"ValidStocLaSalvB", "3"}},
         stocNegativ, {"Depasire de stoc la articolul \rZahar 1kg"}, true},
        {"no stock check", {}, stocNegativ, {}, true},
        {"a negative line, nobody privileged", {},
         [](VPos *, TVPosDB *m) { Linie(m, 7.5, 7.5, -1); }, {}, true},
    };
    for (const CazSalvare &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        for (const auto &k : c.constante)
            Seteaza(k.first, k.second);
        TVPosDB *m = BonValid();
        // The number is read before schimba runs, as one case sets it to 0.
        const int64_t nr = m->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt();
        if (c.schimba)
            c.schimba(this, m);
        mesaje.clear();
        // Even the valid cases expect false, so the message list and the closing window, not the
        // result, tell them from the refused ones.
        EXPECT_FALSE(Posteaza(m, int(c.mesaje.size()), c.inchidere)) << "the closing window sends it back";
        // The expected messages are joined with " | " to match the text returned by Mesaje().
        std::string asteptat;
        for (const char *t : c.mesaje)
            asteptat += (asteptat.empty() ? "" : " | ") + std::string(t);
        EXPECT_EQ(Mesaje(), asteptat);
        EXPECT_EQ(h.PendingExpectations(), 0);
        // The expectations above do not stop the test, so leftover answers are used up here. The
        // limit of 3 rounds keeps a stubborn leftover from looping forever.
        for (int i = 0; i < 3 && h.PendingExpectations() > 0; ++i)
            Posteaza(m, 0, false); // answers what is left, so that the next case starts clean
        EXPECT_TRUE(m->Casa == nullptr);
        EXPECT_EQ(m->Emulare->State(), dsInsert) << "the receipt stays to be corrected";
        // That case has overwritten the receipt's number with 0, so it is left out of the check on
        // the held number.
        if (c.nume != std::string("no number"))
        {
            // The lock is counted over another connection, so it has to be visible to the other
            // sessions and not just to the one holding the receipt.
            EXPECT_EQ(Val("SELECT count(*) FROM nrbonlock WHERE codcasamarcat = 3 AND nrbon = " + IntToStr(nr),
                          Alta())
                          .toStdString(),
                      "1")
                << "its number stays held";
        }
        m->Emulare->NetCancel();
        // The lines are deleted before their header. In cases that did not call StocNegativ both
        // statements match nothing.
        a->ExecSQL("DELETE FROM emulare1 WHERE codemulare = 97900");
        a->ExecSQL("DELETE FROM emulare WHERE codemulare = 97900");
        // "0" switches these settings off again, the cash ceiling included; otherwise a ceiling of
        // 14.99 would go on refusing the later receipts.
        for (const auto &k : c.constante)
            Seteaza(k.first, "0");
    }
    // Seen from another session, no case has stored a receipt, and the earlier receipt of the
    // stock cases is gone as well.
    EXPECT_EQ(Val("SELECT count(*) FROM emulare", Alta()).toStdString(), "0");
}

TEST_F(VPos, AReceiptTakesNoMoreLinesThanTheLimitOutsideTheInvoicingInterfaces)
{
    // The limit is 3, so the fourth line is the first that can be refused. With
    // IsInterfataFacturare set the same line is accepted.
    Seteaza("LiniiEmulare", "3");
    for (bool facturare : {false, true})
    {
        SCOPED_TRACE(facturare);
        TVPosDB *m = ModulVPos(a, 4);
        m->IsInterfataFacturare = facturare;
        m->Emulare->NetAppend();
        for (int i = 0; i < 3; ++i)
            Linie(m, 7.5, 7.5, 1);
        if (!facturare)
            Raspunde();
        bool refuzat = false;
        try
        {
            Linie(m, 7.5, 7.5, 1);
        }
        catch (const EAbort &)
        {
            refuzat = true;
            // The refusal leaves the new line pending, so it is cancelled before the rows are
            // counted and walked.
            m->Emulare1->Cancel();
        }
        EXPECT_EQ(refuzat, !facturare);
        EXPECT_EQ(m->Emulare1->RecordCount(), facturare ? 4 : 3);
        EXPECT_EQ(Mesaje(), facturare ? "" : "Depasire numar maxim de linii admise pe bon");
        mesaje.clear();
        // The local index must run 1, 2, 3 without gaps, up to 4 when invoicing, so a refused line
        // uses up no index.
        int index = 0;
        for (m->Emulare1->First(); !m->Emulare1->Eof(); m->Emulare1->Next())
            EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_IndexLocal)->AsInteger(), ++index);
        m->Emulare->NetCancel();
    }
}

TEST_F(VPos, TwoSessionsOnOneRegisterNeverShareANumber)
{
    TQlvSQLConnection *b = Sesiune("admin", 1);
    TVPosDB *ma = BonNou(4, a);
    const int64_t na = ma->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt();
    // As is called whenever the work passes to the other connection, before that session's module
    // is used.
    As(b);
    TVPosDB *mb = BonNou(4, b);
    const int64_t nb = mb->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt();
    EXPECT_GT(na, 0);
    // Both receipts are still unsaved here, so a number has to be reserved when the receipt is
    // appended and not when it is saved.
    EXPECT_NE(na, nb);

    // A saves: its number is taken for good
    As(a);
    ma->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(7.5);
    Linie(ma, 7.5, 7.5, 1);
    Stocheaza(ma);
    As(b);
    mb->Emulare->NetCancel();
    mb->Emulare->NetAppend();
    const int64_t nb2 = mb->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt();
    EXPECT_NE(nb2, na);

    // B cancels: its number is free for A's next receipt
    mb->Emulare->NetCancel();
    As(a);
    ma->Emulare->NetAppend();
    // Equality with nb2 shows that the cancelled number is handed out again at once, to a session
    // other than the one that held it.
    EXPECT_EQ(ma->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt(), nb2);
    ma->Emulare->NetCancel();
}

TEST_F(VPos, ASavedReceiptIsReadInANewSessionWithExactTotalsAndItsSale)
{
    FakeEltrade drv;
    // The working directory is remembered here and put back after the save, so the rest of the run
    // does not depend on where printing left it.
    const String cwd = GetCurrentDir();
    Seteaza("DirExportPos", drv.dir.path());
    // The setting has to be in place before the module is made, which is expected to have it
    // already on its first check.
    Seteaza("ListareAutomata", "1");
    a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (7, 'Casa 7', 2, 19)");
    // Register 7 is new in this test, so it needs VAT rates of its own; those the fixture adds
    // belong to register 3.
    a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (7, 19, '1'), (7, 9, '2')");
    a->ExecSQL("INSERT INTO vanzari (codvanzare) VALUES (9961)");
    // New receipts take their register from this option, so it is set before NetAppend and
    // confirmed by the assertion after it.
    KOptiuni->CodCasaMarcat = 7;
    TVPosDB *m = ModulVPos(a, emEltrade);
    EXPECT_TRUE(m->ListareAutomata);
    m->IsInterfataFacturare = false;
    m->Emulare->NetAppend();
    ASSERT_EQ(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->AsInteger(), 7);
    m->CodVanzare = 9961;
    // Shelf price 10 sold at 9, three pieces: 27 of value and 3 of discount. With the 5.5 of the
    // next line the receipt comes to 32.5, which the two payments cover as 20 + 12.5.
    Linie(m, 10, 9, 3);
    Linie(m, 5.5, 5.5, 1, 91021, "S", 9);
    m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(32.5);
    Plata(m, 0, 20);
    // The card mode differs between models, so it is asked of the module instead of being written
    // as 2.
    Plata(m, m->CodPlataCard(), 12.5);
    // No message and no closing window are expected here, as ListareAutomata is on, and the save
    // has to return true.
    ASSERT_TRUE(Posteaza(m, 0, false)) << Mesaje();
    SetCurrentDir(cwd);
    EXPECT_FALSE(drv.cerere.isEmpty()) << "printed on the register";

    TQlvSQLConnection *n = Alta();
    // The receipt's key is not known to the test, so it is looked up by register 7, which has no
    // other receipt.
    const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 7", n);
    EXPECT_EQ(Val("SELECT valoare::numeric(15,2) || ' ' || valoarediscount::numeric(15,2) || ' ' || listat FROM "
                  "emulare WHERE codemulare = " + cod,
                  n)
                  .toStdString(),
              "32.50 3.00 1");
    // the header's VAT and discount VAT against NUMERIC sums over the stored lines
    EXPECT_EQ(Val("SELECT (round(e.tvatotal::numeric, 2) = (SELECT round(sum(tva::numeric), 2) FROM emulare1 WHERE "
                  "codemulare = e.codemulare))::text || ' ' || (round(e.tvadiscount::numeric, 2) = (SELECT "
                  "round(sum(GREATEST(round(pretart::numeric * cant::numeric, 2) - valoare::numeric, 0) * "
                  "proctva::numeric / (100 + proctva::numeric)), 2) FROM emulare1 WHERE codemulare = "
                  "e.codemulare))::text FROM emulare e WHERE codemulare = " + cod,
                  n)
                  .toStdString(),
              "true true");
    EXPECT_EQ(Val("SELECT (sum(valoare) = (SELECT valoare FROM emulare WHERE codemulare = " + cod +
                      "))::text FROM emulare2 WHERE codemulare = " + cod,
                  n)
                  .toStdString(),
              "true");
    // COALESCE is needed because joining a NULL would turn the whole text into NULL. The dash
    // shows that an ordinary receipt fills codemulare and leaves codemularefact empty.
    EXPECT_EQ(Val("SELECT codemulare || ' ' || COALESCE(codemularefact::text, '-') || ' ' || valdoc || ' ' || "
                  "valdiscount FROM vanzari WHERE codvanzare = 9961",
                  n)
                  .toStdString(),
              (cod + " - 32.50 3.00").toStdString());

    // the keyboard emulation's browse view of a new session lists it
    As(n);
    Constante(n);
    TEmulareDB *e = Modul(n, emEltrade);
    // The module has to adapt the view's SQL before its text is read below, and <WHERE_filter>
    // must be replaced, since the text cannot run with the placeholder in it.
    e->ViewMareCustomizeSqlText(e->ViewMare);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(n);
    q.SetSQLText(StringReplace(e->ViewMare->SQL()->Text(), "<WHERE_filter>", " WHERE CODEMULARE = " + cod,
                               {rfReplaceAll}));
    q.Open();
    // The fields are read from the first row, so an empty result has to stop the test here.
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("VALOARE")->AsFloat(), 32.5);
    EXPECT_EQ(q.FieldByName("DISPLAYLISTAT")->AsString().toStdString(), "X");
}

TEST_F(VPos, ASaleWithOnlyItsInvoicingReceiptCarriesThatReceiptsTotals)
{
    a->ExecSQL("INSERT INTO vanzari (codvanzare) VALUES (9962)");
    TVPosDB *m = ModulVPos(a, 4);
    m->IsInterfataFacturare = true;
    m->CodVanzare = 9962;
    m->Emulare->NetAppend();
    Linie(m, 10, 9, 3);
    Plata(m, 0, 27);
    Stocheaza(m);
    TQlvSQLConnection *n = Alta();
    // Now the links are the other way round: codemulare is NULL and codemularefact points to the
    // receipt. The totals still reach the sale: 3 x 9 = 27.00 with VAT 27 x 19 / 119 = 4.31, and
    // discount 3.00 with VAT 3 x 19 / 119 = 0.48.
    EXPECT_EQ(Val("SELECT COALESCE(codemulare::text, '-') || ' ' || (codemularefact = (SELECT max(codemulare) FROM "
                  "emulare))::text || ' ' || valdoc || ' ' || tvadoc || ' ' || valdiscount || ' ' || tvadiscount "
                  "FROM vanzari WHERE codvanzare = 9962",
                  n)
                  .toStdString(),
              "- true 27.00 4.31 3.00 0.48");
    EXPECT_EQ(Val("SELECT facturare FROM emulare", n).toStdString(), "1");
}

TEST_F(VPos, TheBrowseViewKeepsTheInterfacesApartAndNamesTheRetailCustomer)
{
    a->ExecSQL("INSERT INTO npartretail (codpartretail, denumire) VALUES (71, 'Ion Retail')");
    // The two receipts differ in facturare, so each interface must list exactly one of them. The
    // first also has a retail customer, a codies for the invoicing remark, and a value of 10.004
    // that the view must show as 10.
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, valoare, facturare, codpartretail, "
               "codies) VALUES (97901, 1, current_date, 3, 10.004, 0, 71, 555), (97902, 2, current_date, 3, 5, 1, 0, "
               "0)");
    for (bool facturare : {false, true})
    {
        SCOPED_TRACE(facturare);
        TVPosDB *m = ModulVPos(a, 4);
        m->IsInterfataFacturare = facturare;
        m->ViewMareCustomizeSqlText(m->ViewMare);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        // The placeholder is removed without adding a condition, so the split between the
        // interfaces can come just from the SQL the module has adapted.
        q.SetSQLText(StringReplace(m->ViewMare->SQL()->Text(), "<WHERE_filter>", String(), {rfReplaceAll}));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("CODEMULARE")->AsInteger(), facturare ? 97902 : 97901);
        if (!facturare)
        {
            EXPECT_EQ(q.FieldByName("CLIENT")->AsString().toStdString(), "Ion Retail");
            EXPECT_EQ(q.FieldByName("INFOFACT")->AsString().toStdString(), " Facturat pe BAZA ");
            EXPECT_EQ(q.FieldByName("VALOARE")->AsFloat(), 10);
        }
    }
}
} // namespace
