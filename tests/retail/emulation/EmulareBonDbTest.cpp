// A receipt's validation and save over the sandbox: each check refusing a receipt that differs from a valid one
// in one condition, the client's daily cash ceiling, and a receipt printed through a fake driver folder, stored,
// linked to its sale and read back in a new session.
#include "tests/retail/emulation/EmulareFixture.h"
#include "tests/retail/emulation/FakeEltrade.h"

#include "retail/cardterminals/CposBancar.h"
#include "retail/emulation/CListEmu.h"
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

#include <functional>

namespace
{
// Builds one valid receipt, changes a single condition and posts it, to see which check answers.
// BonValid leaves the header unposted so that a test can still alter it; Posteaza then queues the
// answers to the expected dialogs, posts, and reports whether the receipt was stored. Captions and
// the closing dialog's amounts are kept on the fixture for the assertions. Unless a test asks for
// another result, the closing dialog is answered with mrAbort, so even a valid receipt is sent
// back and nothing is stored. The storing tests read the result back through a second connection.
class Bon : public EmulareFixture
{
public:
    void SetUp() override
    {
        EmulareFixture::SetUp();
        a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (3, 19, '1'), (3, 9, "
                   "'2')");
    }
    // A receipt of register 3 in the working month: 2 x sugar at 7.50, paid 15.00 in cash.
    TEmulareDB *BonValid(int Tag = 4)
    {
        // The header is never posted here: it stays open with 15.00, equal to the line's 2 x 7.50
        // and to the cash row, so a case that changes one of them knows what the others hold.
        TEmulareDB *m = Modul(a, Tag);
        m->Emulare->NetAppend();
        m->Emulare->Fields(fEMULARE_DataBon)->SetAsDateTime(EncodeDate(2024, 1, 15));
        m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(15);
        Linie(m, 7.5, 7.5, 2);
        Plata(m, 0, 15);
        return m;
    }
    static void Linie(TEmulareDB *m, double PretArt, double Pret, double Cant)
    {
        // The line's amounts follow from its arguments: 2 at 7.50 give a value of 15.00, and the
        // VAT contained in it is 15.00 x 19 / 119 = 2.39. PretArt is the shelf price and Pret the
        // price charged, kept apart so that a case can make them differ.
        TDataSet *l = m->Emulare1;
        l->Append();
        l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(91011);
        l->Fields(fEMULARE1_DenObiect)->SetAsString("Zahar 1kg");
        l->Fields(fEMULARE1_DenUM)->SetAsString("buc");
        l->Fields(fEMULARE1_UmSec)->SetAsInteger(1);
        l->Fields(fEMULARE1_PretArt)->SetAsFloat(PretArt);
        l->Fields(fEMULARE1_Pret)->SetAsFloat(Pret);
        l->Fields(fEMULARE1_Cant)->SetAsFloat(Cant);
        l->Fields(fEMULARE1_Discount)->SetAsFloat(0);
        l->Fields(fEMULARE1_Valoare)->SetAsFloat(QlvRound(Pret * Cant, 2));
        l->Fields(fEMULARE1_ProcTVA)->SetAsFloat(19);
        l->Fields(fEMULARE1_TVA)->SetAsFloat(QlvRound(Pret * Cant * 19 / 119, 2));
        l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(1);
        l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(901);
        l->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(6.5);
        l->Fields(fEMULARE1_TipLinie)->SetAsString("=");
        l->Fields(fEMULARE1_FaraStoc)->SetAsInteger(0);
        l->Fields(fEMULARE1_DiscManual)->SetAsInteger(0);
        l->Fields(fEMULARE1_Paritate)->SetAsFloat(1);
        l->Post();
    }
    static void Camp(TDataSet *d, int Camp, const Variant &v)
    {
        // Linie leaves its row posted, so it has to be reopened before a field can be set. The
        // change falls on the current row, which is the line added last.
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->Fields(Camp)->SetValue(v);
        d->Post();
    }
    // The header's value and a cash row of its own amount.
    static void Valoare(TEmulareDB *m, double v)
    {
        // Only the header changes here; the callers set the payment rows themselves with Plata.
        m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(v);
    }
    // An earlier receipt not taken over sells 5 of the 3 left in the position the receipt sells from.
    void StocNegativ()
    {
        // Together with the 2 of the tested receipt the position would be 4 short: 3 - 5 - 2. The
        // fixed key 97900 lets the case loop delete these rows afterwards.
        a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, preluat) VALUES (97900, 90, "
                   "current_date, 3, 0)");
        a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, pretnirstoc, cant, "
                   "farastoc) VALUES (9790001, 97900, 91011, 1, 901, 6.5, 5, 0)");
    }
    // Posts the receipt: each message box shown is kept and answered OK, the closing dialog gets the result;
    // Dupa messages follow the closing dialog. True when the receipt was stored.
    bool Posteaza(TEmulareDB *m, int Mesaje, bool Inchidere, TModalResult Rezultat = mrAbort, int Dupa = 0)
    {
        // Answers are queued before the post, because NetPost does not return while a dialog
        // waits. The queue follows the order of appearance: messages, closing dialog, later
        // messages.
        auto mesaj = [this]
        {
            h.ExpectModal(
                [this](TCustomForm &form)
                {
                    // The cast to a reference throws when another kind of form turns up, so an
                    // unexpected dialog is not silently answered as a message.
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    mesaje.push_back(f.MsgLAbel->Caption());
                    form.SetModalResult(mrOk);
                });
        };
        for (int i = 0; i < Mesaje; ++i)
            mesaj();
        if (Inchidere)
            h.ExpectModal(
                [this, Rezultat](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TEListEmu &>(form);
                    // The amounts are copied while the dialog is open, for checks made after the
                    // post has returned.
                    inchidere = {f.Valoare, f.Numerar};
                    form.SetModalResult(Rezultat);
                });
        for (int i = 0; i < Dupa; ++i)
            mesaj();
        try
        {
            // EAbort is the normal way a receipt is turned down, by a check or by the closing
            // dialog. Other exceptions pass through and fail the test.
            m->Emulare->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    std::string Mesaje() const
    {
        // Joining the captions in order lets one comparison check their number, text and sequence.
        std::string r;
        for (const String &m : mesaje)
            r += (r.empty() ? "" : " | ") + m.toStdString();
        return r;
    }
    // The value -1 marks that no closing dialog has filled in its amounts yet.
    std::pair<double, double> inchidere{-1, -1};
};

struct Caz
{
    const char *nume;
    // Constants set for this case and put back to 0 after it. For ValidStocLaSalvB and
    // EmulWarnAdaosnegativ, 1 shows the message and lets the receipt go on, while 3 shows the same
    // message and refuses it; ValidStocLaSalvBUT at 3 prevails over ValidStocLaSalvB at 1.
    std::vector<std::pair<const char *, const char *>> constante;
    // Applied to a fresh valid receipt before the post; null leaves the receipt as it was built.
    std::function<void(Bon *, TEmulareDB *)> schimba;
    std::vector<const char *> mesaje; // the messages shown, in order
    bool inchidere;                   // the closing dialog is reached
};

TEST_F(Bon, EachCheckRefusesTheReceiptThatBreaksItAndOnlyThatOne)
{
    // The line's unit is 1, so without decimals a quantity of 1.5 can break the rule. The case
    // without LockZecimaleIes shows that the unit alone does not refuse it.
    a->ExecSQL("UPDATE num SET zecimale = 0 WHERE codum = 1");
    // The unchanged receipt comes first and reaches the closing dialog, so a later refusal comes
    // from the case's own change. Many cases stand in pairs on either side of a limit: a price
    // raised from 7.50 to 7.60 passes and 7.61 is refused, unless FortezPretRaft is set.
    const std::vector<Caz> cazuri = {
        {"valid", {}, nullptr, {}, true},
        {"no register", {}, [](Bon *, TEmulareDB *m) { m->Emulare->Fields(fEMULARE_CodCasaMarcat)->Clear(); },
         {"Nu ai selectat casa la care listezi"}, false},
        {"agent", {{"EmulCodAgent", "1"}}, nullptr, {"Introdu agentul"}, false},
        {"agent given", {{"EmulCodAgent", "1"}},
         [](Bon *, TEmulareDB *m) { m->Emulare->Fields(fEMULARE_CodAgent)->SetAsLargeInt(1); }, {}, true},
        {"operator", {{"CereOperatorEmul", "1"}},
         [](Bon *, TEmulareDB *m) { m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(0); },
         {"Selecteaza operatorul"}, false},
        {"operator given", {{"CereOperatorEmul", "1"}}, nullptr, {}, true},
        {"previous month", {},
         [](Bon *, TEmulareDB *m) { m->Emulare->Fields(fEMULARE_DataBon)->SetAsDateTime(EncodeDate(2023, 12, 31)); },
         {"Data bonului nu corespunde lunii de lucru"}, false},
        {"no number", {}, [](Bon *, TEmulareDB *m) { m->Emulare->Fields(fEMULARE_NrBon)->SetAsLargeInt(0); },
         {"Numar de bon inexistent"}, false},
        {"modes 50.00 + 49.99 on 99.99", {},
         [](Bon *, TEmulareDB *m)
         {
             // The new cash amount takes the place of the 15.00 from the base receipt, so the
             // modes add up to exactly 99.99.
             Valoare(m, 99.99);
             Plata(m, 0, 50);
             Plata(m, 2, 49.99);
         },
         {}, true},
        {"modes 50.00 + 49.98 on 99.99", {},
         [](Bon *, TEmulareDB *m)
         {
             // The modes must equal the value to the cent: 99.98 is one cent short and is refused
             // with the same message as an excess.
             Valoare(m, 99.99);
             Plata(m, 0, 50);
             Plata(m, 2, 49.98);
         },
         {"Suma modurilor de plata depasteste valoarea bonului"}, false},
        // in doubles the rest is -0.005000000000002558: it rounds to 0.01, not to the cent
        {"modes 50.00 + 49.995 on 99.99", {},
         [](Bon *, TEmulareDB *m)
         {
             Valoare(m, 99.99);
             Plata(m, 0, 50);
             Plata(m, 2, 49.995);
         },
         {"Suma modurilor de plata depasteste valoarea bonului"}, false},
        {"100.02 on 100.00", {},
         [](Bon *, TEmulareDB *m)
         {
             // Two cents too much in cash trips both checks. The cash message does not end the
             // validation, since the one about the sum of the modes still follows.
             Valoare(m, 100);
             Plata(m, 0, 100.02);
         },
         {"Plata pe Cash nu poat depasi valoarea bonului", "Suma modurilor de plata depasteste valoarea bonului"},
         false},
        {"100.01 on 100.00", {},
         [](Bon *, TEmulareDB *m)
         {
             // One cent too much is within the tolerance of the cash check, so only the check on
             // the sum of the modes speaks.
             Valoare(m, 100);
             Plata(m, 0, 100.01);
         },
         {"Suma modurilor de plata depasteste valoarea bonului"}, false},
        {"a negative mode", {},
         [](Bon *, TEmulareDB *m) { Plata(m, 1, -1); },
         {"Nu sunt admise moduri de plata cu valori negative !"}, false},
        {"no line", {},
         [](Bon *, TEmulareDB *m)
         {
             m->Emulare1->Delete();
         },
         {"Nu ai selectat nici un articol pe bon"}, false},
        {"quantity 0", {}, [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Cant, Variant(0.0)); },
         {"Introdu Cantitate"}, false},
        {"1.5 on a unit without decimals", {{"LockZecimaleIes", "1"}},
         [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Cant, Variant(1.5)); },
         {"La unitatea de masura buc nu sunt admise cantitati fractionare"}, false},
        {"1.5 without the lock", {}, [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Cant, Variant(1.5)); },
         {}, true},
        {"shelf price 0", {},
         [](Bon *, TEmulareDB *m)
         {
             // Both prices go to 0, so that the price charged does not also stand above the shelf
             // price, which has a refusal of its own.
             Camp(m->Emulare1, fEMULARE1_PretArt, Variant(0.0));
             Camp(m->Emulare1, fEMULARE1_Pret, Variant(0.0));
         },
         {"Articol cu pret la raft = 0"}, false},
        {"discount 101", {}, [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Discount, Variant(101.0)); },
         {"Procent discount eronat. \rZahar 1kg"}, false},
        {"manual discount over the ceiling", {{"ProcDiscMaxBon", "10"}},
         [](Bon *, TEmulareDB *m)
         {
             // A reduction is a negative percentage, so -15 is measured by its size against the
             // ceiling of 10. The ceiling binds only when DiscManual is set: the next case has the
             // same -15 without it and passes.
             Camp(m->Emulare1, fEMULARE1_Discount, Variant(-15.0));
             Camp(m->Emulare1, fEMULARE1_DiscManual, Variant(1));
         },
         {"Depasire procent maxim discount permis pe bon  \rZahar 1kg"}, false},
        {"the same discount not typed", {{"ProcDiscMaxBon", "10"}},
         [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Discount, Variant(-15.0)); }, {}, true},
        {"price raised by 0.11", {}, [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Pret, Variant(7.61)); },
         {"Nu sunt permise majorari de pret"}, false},
        {"price raised by 0.10", {}, [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Pret, Variant(7.6)); },
         {}, true},
        {"price raised, shelf price forced", {{"FortezPretRaft", "1"}},
         [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_Pret, Variant(7.61)); }, {}, true},
        {"stock warned", {{"ValidStocLaSalvB", "1"}}, [](Bon *b, TEmulareDB *) { b->StocNegativ(); },
         {"Depasire de stoc la articolul \rZahar 1kg"}, true},
        {"stock refused", {{"ValidStocLaSalvB", "3"}}, [](Bon *b, TEmulareDB *) { b->StocNegativ(); },
         {"Depasire de stoc la articolul \rZahar 1kg"}, false},
        {"stock of the user refused", {{"ValidStocLaSalvBUT", "3"}, {"ValidStocLaSalvB", "1"}},
         [](Bon *b, TEmulareDB *) { b->StocNegativ(); }, {"Depasire de stoc la articolul \rZahar 1kg"}, false},
        {"below purchase price warned", {{"EmulWarnAdaosnegativ", "1"}},
         [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_TVA, Variant(2.4)); },
         {"Vanzare sub pretul de achizitie la articolul Zahar 1kg"}, true},
        {"below purchase price refused", {{"EmulWarnAdaosnegativ", "3"}},
         [](Bon *, TEmulareDB *m) { Camp(m->Emulare1, fEMULARE1_TVA, Variant(2.4)); },
         {"Vanzare sub pretul de achizitie la articolul Zahar 1kg"}, false},
        {"settlement 60 against its line 50", {},
         [](Bon *, TEmulareDB *m)
         {
             // Line and settlement are joined by the key -5. The line is worth 50 and the
             // settlement 60, and it is this difference that is refused.
             Camp(m->Emulare1, fEMULARE1_CodEmulStingere, Variant(int64_t(-5)));
             Camp(m->Emulare1, fEMULARE1_Valoare, Variant(50.0));
             TDataSet *s = m->EmulStingeri;
             s->Append();
             s->Fields(fEMULSTINGERI_CodEmulstingere)->SetAsLargeInt(-5);
             s->Fields(fEMULSTINGERI_Valoare)->SetAsFloat(60);
             s->Post();
         },
         {"Neconcordanta intre stingeri facturi si linii bon"}, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Set before BonValid makes the module, so that values read at that moment are already
        // those of the case.
        for (const auto &k : c.constante)
            Seteaza(k.first, k.second);
        TEmulareDB *m = BonValid();
        if (c.schimba)
            c.schimba(this, m);
        mesaje.clear();
        // False is expected even for the cases that pass every check, because the closing dialog
        // is answered with mrAbort. What tells them apart is whether that dialog was due.
        EXPECT_FALSE(Posteaza(m, int(c.mesaje.size()), c.inchidere)) << "the closing dialog sends it back";
        std::string asteptat;
        for (const char *t : c.mesaje)
            asteptat += (asteptat.empty() ? "" : " | ") + std::string(t);
        EXPECT_EQ(Mesaje(), asteptat);
        // Nothing may be left in the queue: a message or closing dialog that was expected but
        // never appeared shows up here.
        EXPECT_EQ(h.PendingExpectations(), 0);
        while (h.PendingExpectations() > 0)
            Posteaza(m, 0, false); // answers what is left, so that the next case starts clean
        EXPECT_TRUE(m->Casa == nullptr) << "the writer is freed on every exit";
        m->Emulare->NetCancel();
        // Only the stock cases insert these rows; for the others the deletes find nothing. Left in
        // place they would lower the stock seen by the next case.
        a->ExecSQL("DELETE FROM emulare1 WHERE codemulare = 97900");
        a->ExecSQL("DELETE FROM emulare WHERE codemulare = 97900");
        for (const auto &k : c.constante)
            Seteaza(k.first, "0");
    }
    // Counted from another connection, so it shows what was really committed: none of the cases
    // left a receipt behind.
    EXPECT_EQ(Val("SELECT count(*) FROM emulare", Alta()).toStdString(), "0");
}

TEST_F(Bon, TheReceiptCeilingIsReadWhenTheModuleIsMade)
{
    // The ceiling has to be in place before BonValid makes the module; set later, this module
    // would not see it.
    Seteaza("ValMaxBonEmul", "100");
    TEmulareDB *m = BonValid();
    Valoare(m, 100.01);
    Plata(m, 0, 100.01);
    // One cent over the ceiling gives one message, and the closing dialog is never reached.
    EXPECT_FALSE(Posteaza(m, 1, false));
    EXPECT_EQ(Mesaje(), "Depasire plafon la vanzarea pe casa de marcat !");
    mesaje.clear();
    // The same module and receipt are used again at exactly 100.00, so the amount is the only
    // thing that changed.
    Valoare(m, 100);
    Plata(m, 0, 100);
    EXPECT_FALSE(Posteaza(m, 0, true)) << "at the ceiling it is not over it";
    m->Emulare->NetCancel();
}

TEST_F(Bon, ANaturalPersonsCashOfTheDayCountsItsEarlierCollectionsButNotThoseOnTheCardAccount)
{
    // Two ceilings apply by kind of client: 100 for a natural person, 1000 for a firm. Account 77
    // is named as the card account, so the collection booked on it does not count as cash.
    Seteaza("ValMaxIncasariPF", "100");
    Seteaza("ValMaxIncasariClient", "1000");
    Seteaza("CasaImplicitaCard", "77");
    a->ExecSQL("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (9901, 'Ion Pop', 1), (9902, 'SC Alfa "
               "SRL', 0)");
    // two earlier cash collections of the day, 40 and 50; of 500 each: one on the card account, one cancelled, one
    // of the day before, one on another kind of document, one a payment, one of another object
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc) VALUES (9951, 29, 1, DATE '2024-01-15'), "
               "(9952, 29, 1, DATE '2024-01-15'), (9953, 29, 77, DATE '2024-01-15'), (9954, 29, 1, DATE "
               "'2024-01-15'), (9955, 29, 1, DATE '2024-01-14'), (9956, 30, 1, DATE '2024-01-15')");
    // The 50 has no value in anulat, so an unset flag counts as not cancelled. The firm's 950 sits
    // in the same document as that 50, which shows that the sum is taken by the client on the row
    // and not by document.
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, tiptranz, codpart, obiecttranz, anulat, valdoc) VALUES "
               "(99511, 9951, 1, 9901, 0, 0, 40), (99521, 9952, 1, 9901, 0, NULL, 50), (99531, 9953, 1, 9901, 0, 0, "
               "500), (99541, 9954, 1, 9901, 0, 1, 500), (99551, 9955, 1, 9901, 0, 0, 500), (99522, 9952, 1, 9902, "
               "0, 0, 950), (99561, 9956, 1, 9901, 0, 0, 500), (99512, 9951, 2, 9901, 0, 0, 500), (99513, 9951, 1, "
               "9901, 1, 0, 500)");
    struct Caz
    {
        const char *nume;
        // The client on the receipt header; 0 stands for none, and then even 2000 in cash meets no
        // ceiling.
        int64_t client;
        double numerar;
        bool refuzat;
        const char *plafonPF = "100";
        bool filtrat = false; // the payment rows filtered down to the card's
    } cazuri[] = {
        {"40 + 50 + 10 = 100, at the ceiling", 9901, 10, false},
        {"101 over the natural person's ceiling", 9901, 11, true},
        {"a firm: 950 + 49 under its own ceiling", 9902, 49, false},
        {"a firm over its ceiling", 9902, 51, true},
        {"no client, no ceiling", 0, 2000, false},
        {"a ceiling of 0 is none", 9901, 11, false, "0"},
        {"a filter on the payment rows hides no cash", 9901, 11, true, "100", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("ValMaxIncasariPF", c.plafonPF);
        // The receipt is dated 15 January 2024, the same day as the collections that count, so its
        // cash is added to theirs: 40 + 50 + 10 = 100 passes and 11 makes 101.
        TEmulareDB *m = BonValid();
        m->Emulare->Fields(fEMULARE_CodPart)->SetAsLargeInt(c.client);
        Valoare(m, c.numerar);
        Plata(m, 0, c.numerar);
        if (c.filtrat)
        {
            // The filter hides the cash row from whoever walks the visible rows. The refusal still
            // expected shows that the check must find the cash without relying on that view.
            m->Emulare2->SetFilter("TIPPLATA = 2");
            m->Emulare2->SetFiltered(true);
        }
        mesaje.clear();
        // A refusal shows one message and stops before the closing dialog; otherwise there is no
        // message and the dialog appears.
        EXPECT_FALSE(Posteaza(m, c.refuzat ? 1 : 0, !c.refuzat));
        EXPECT_EQ(Mesaje(), c.refuzat ? "Depasire plafon incasari clienti" : "");
        m->Emulare->NetCancel();
    }
}

TEST_F(Bon, ACardPaymentIsTakenOnTheTerminalForItsAmountBeforePrinting)
{
    // the first and the last of the terminals of the range
    for (auto [terminal, acceptat] : {std::pair{"3", false}, std::pair{"3", true}, std::pair{"7", true}})
    {
        SCOPED_TRACE(terminal);
        Seteaza("ComunicPosEMUL", terminal);
        TEmulareDB *m = BonValid();
        // Cash 5 and card 10 make up the 15.00 of the receipt, so the amount sent to the terminal
        // can be told apart from the total.
        Plata(m, 0, 5);
        Plata(m, 2, 10); // the card type of the model
        double suma = 0;
        // Queued before Posteaza adds its own expectation, because the terminal's dialog comes
        // first and the closing dialog only after an accepted payment.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &p = dynamic_cast<TPosBancar &>(form);
                // While the dialog is open the global points to it; after the post it must be null
                // again, whether the payment was accepted or not.
                EXPECT_EQ(PosBancar, &p);
                suma = p.Suma();
                p.TranzactieAcceptataManual = acceptat;
                form.SetModalResult(acceptat ? mrOk : mrCancel);
            });
        mesaje.clear();
        EXPECT_FALSE(Posteaza(m, 0, acceptat)) << "refused without a message of its own, or sent back at closing";
        // Only the card row goes to the terminal, not the full 15.00.
        EXPECT_DOUBLE_EQ(suma, 10);
        EXPECT_EQ(PosBancar, nullptr);
        EXPECT_EQ(Mesaje(), "");
        m->Emulare->NetCancel();
    }
    Seteaza("ComunicPosEMUL", "0");
}

TEST_F(Bon, StoredUnprintedItKeepsItsTotalsItsLinesCopyAndIsReadBackInANewSession)
{
    TEmulareDB *m = BonValid();
    // 1.5 at 3.20 is 4.80; ten percent off leaves 4.32, a discount of 0.48. With the first line's
    // 15.00 the receipt comes to 19.32, paid 10.00 in cash and 9.32 by card.
    Linie(m, 3.2, 3.2, 1.5);
    Camp(m->Emulare1, fEMULARE1_Discount, Variant(-10.0));
    Camp(m->Emulare1, fEMULARE1_Valoare, Variant(4.32));
    Valoare(m, 19.32);
    Plata(m, 0, 10);
    Plata(m, 2, 9.32);
    m->Emulare->Fields(fEMULARE_CodPers)->SetAsLargeInt(1);
    // mrRetry from the closing dialog stores the receipt without printing it, which is why the
    // listat read back below is 0.
    ASSERT_TRUE(Posteaza(m, 0, true, mrRetry)) << Mesaje();
    EXPECT_DOUBLE_EQ(inchidere.first, 19.32);
    EXPECT_DOUBLE_EQ(inchidere.second, 10) << "the cash row's amount for the change";
    EXPECT_TRUE(m->BonSalvat);
    EXPECT_DOUBLE_EQ(m->ValoareBon, 19.32);
    EXPECT_EQ(m->LastOperator, 1);
    EXPECT_EQ(ReadDefaultValue(g_sUser(), "EMULARE_OPERATOR", "Defaults.Ini").toStdString(), "1");
    // The saved operator becomes the default of new receipts for this user, so it is cleared
    // before other tests can pick it up.
    WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", "", "Defaults.Ini");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_emulare1_backup").toStdString(), "2") << "the lines as they were posted";

    // A second connection sees committed rows only, so the reads below prove the save and not the
    // state of the first session.
    TQlvSQLConnection *n = Alta();
    const String cod = Val("SELECT max(codemulare) FROM emulare", n);
    EXPECT_EQ(Val("SELECT listat::text FROM emulare WHERE codemulare = " + cod, n).toStdString(), "0");
    // the terminals' session number follows the receipts' own numbering
    EXPECT_EQ(GetLastSequenceValue("SEQ_EMULARE_CODEMULARE").toStdString(), cod.toStdString());
    // the header's totals are the lines' sums: the discount against the shelf price, its VAT at the line's rate
    EXPECT_EQ(Val("SELECT (e.valoare = s.v AND e.tvatotal = s.t AND e.valoarediscount = s.d AND e.tvadiscount = "
                  "round(s.td, 2))::text FROM emulare e, (SELECT sum(valoare) v, sum(tva) t, sum(greatest(round(pretart "
                  "* cant, 2) - valoare, 0)) d, sum(greatest(round(pretart * cant, 2) - valoare, 0) * proctva / (100 + "
                  "proctva)) td FROM emulare1 WHERE codemulare = " +
                      cod + ") s WHERE e.codemulare = " + cod,
                  n)
                  .toStdString(),
              "true");
    EXPECT_EQ(Val("SELECT valoarediscount::text FROM emulare WHERE codemulare = " + cod, n).toStdString(), "0.48");
    EXPECT_EQ(Val("SELECT (sum(p.valoare) = max(e.valoare))::text FROM emulare2 p JOIN emulare e ON e.codemulare = "
                  "p.codemulare WHERE p.codemulare = " +
                      cod,
                  n)
                  .toStdString(),
              "true");
}

TEST_F(Bon, APrintedReceiptIsStoredMarkedLinkedToItsSaleAndItsPaymentsReachTheWriter)
{
    FakeEltrade drv;
    QByteArray &cerere = drv.cerere;
    // Noted before the first post and restored after each one, so that a directory changed during
    // printing does not carry into the next round.
    const String cwd = GetCurrentDir();
    Seteaza("DirExportPos", drv.dir.path());
    Seteaza("ListBon", "1");
    a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (7, 'Casa 7', 2, 19)");
    a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (7, 19, '1')");
    // The first sale has no invoice receipt; the second already points to 9963. The two rounds
    // thus cover totals taken from one receipt and from two.
    a->ExecSQL("INSERT INTO vanzari (codvanzare, codemularefact) VALUES (9961, NULL), (9962, 9963)");
    a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, valoare, tvatotal, valoarediscount, "
               "tvadiscount) VALUES (9963, 90, DATE '2024-01-15', 7, 100, 15.97, 2, 0.32)");
    for (int64_t vanzare : {9961, 9962})
    {
        SCOPED_TRACE(vanzare);
        // The fake driver is shared by both rounds, so the earlier request is emptied first;
        // otherwise its lines would satisfy the next search and double the amounts.
        cerere.clear();
        // A new receipt takes its register from this option, so it is set before BonValid appends
        // one.
        KOptiuni->CodCasaMarcat = 7;
        TEmulareDB *m = BonValid(emEltrade);
        ASSERT_EQ(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->AsInteger(), 7);
        m->CodVanzare = vanzare;
        // The three modes, 5 + 2.50 + 7.50, add up to the 15.00 of the receipt.
        Plata(m, 0, 5);
        Plata(m, 1, 2.5);
        Plata(m, 2, 7.5);
        // With ListBon set the receipt goes straight to the printer and no closing dialog is
        // expected.
        ASSERT_TRUE(Posteaza(m, 0, false)) << Mesaje();
        SetCurrentDir(cwd);
        // The request carries integers: 7.50 is sent as 750 and the quantity 2 as 2000.
        EXPECT_NE(cerere.indexOf("Zahar 1kg^750^2000^1^"), -1) << cerere.toStdString();

        TQlvSQLConnection *n = Alta();
        // The invoice receipt 9963 is on register 7 too and could have the highest number, so it
        // is left out by key.
        const String cod = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = 7 AND codemulare <> 9963", n);
        EXPECT_EQ(Val("SELECT listat || ' ' || (datalistare IS NOT NULL) FROM emulare WHERE codemulare = " + cod, n)
                      .toStdString(),
                  "1 true");
        // the amounts the writer got, each as the register reads it, against the stored payment rows
        double trimis = 0;
        // A payment line has its amount from the fourth character on; lines of at most three
        // characters carry none and are skipped. The stored rows are summed for tipplata above 0,
        // so the total compared is 2.50 + 7.50 = 10.00, without the cash.
        for (const QByteArray &r : cerere.split('\n'))
            if (r.startsWith("#E") && r.trimmed().size() > 3)
                trimis += r.trimmed().mid(3).toDouble();
        EXPECT_EQ(Val("SELECT sum(valoare)::text FROM emulare2 WHERE tipplata > 0 AND codemulare = " + cod, n)
                      .toStdString(),
                  QString::number(trimis, 'f', 2).toStdString());
        EXPECT_EQ(Val("SELECT codemulare FROM vanzari WHERE codvanzare = " + IntToStr(vanzare), n).toStdString(),
                  cod.toStdString());
        // the sale's totals: this receipt's, and those of its invoice receipt when it has one
        EXPECT_EQ(Val("SELECT (v.valdoc = e.valoare + COALESCE(f.valoare, 0) AND v.tvadoc = e.tvatotal + "
                      "COALESCE(f.tvatotal, 0) AND v.valdiscount = e.valoarediscount + COALESCE(f.valoarediscount, 0) "
                      "AND v.tvadiscount = e.tvadiscount + COALESCE(f.tvadiscount, 0))::text FROM vanzari v JOIN emulare e ON "
                      "e.codemulare = v.codemulare LEFT JOIN emulare f ON f.codemulare = v.codemularefact WHERE "
                      "v.codvanzare = " +
                          IntToStr(vanzare),
                      n)
                      .toStdString(),
                  "true");
    }
    // The new receipt's 15.00 plus the 100.00 of the invoice receipt 9963.
    EXPECT_EQ(Val("SELECT valdoc::text FROM vanzari WHERE codvanzare = 9962", Alta()).toStdString(), "115.00");
    Seteaza("ListBon", "0");
}

TEST_F(Bon, AfterTheSaveArticlesBelowTheirMinimumStockAreWarned)
{
    Seteaza("WarnStocMinEmul", "1");
    a->ExecSQL("UPDATE nir SET operat = 1");
    // 3 + 4 in subunit 2's units (9 in unit 2 of another subunit), less the 2 of this receipt
    a->ExecSQL("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest, stocmin) VALUES "
               "(9971, 91011, 2, NULL, 6), (9972, 91011, 2, 1, 100)");
    TEmulareDB *m = BonValid();
    // The warning is queued after the closing dialog, since it appears only once the receipt has
    // been saved, and it does not undo the save.
    ASSERT_TRUE(Posteaza(m, 0, true, mrRetry, 1)) << Mesaje();
    // The stock is 3 + 4 - 2 = 5, below the minimum of 6. That 6 comes from the row without a
    // codgest; the minimum of 100 set for codgest 1 does not appear in the message.
    EXPECT_EQ(Mesaje(), "Stocul curent este mai mic decat stocul minim \rZahar 1kg (Cod extern 5941000000017, Cod "
                        "intern Z001)\rStoc curent 5,00 \rStoc minim 6,00");
}
} // namespace
