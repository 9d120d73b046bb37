// The closing and change-due dialogs of a receipt headless over the sandbox: the rows of the closing dialog,
// storing unprinted forbidden by the firm, a second print behind a privileged person's password, and the change
// from banknotes, coins and typed amounts.
#include "tests/retail/emulation/EmulareFixture.h"

#include "retail/emulation/CListEmu.h"
#include "retail/emulation/CListEmuX.h"
#include "retail/emulation/CRestPlata.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "nomenclatures/FrmPassPers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Messages.h"

#include <QImage>


namespace
{
// Dialogs are built without an owner, get their inputs as plain fields and only then are shown,
// since what is asserted afterwards, captions, enabled buttons and row heights, follows from those
// fields. Clicks, typed text and grabbed pictures go through the fixture's harness. A dialog
// opened from another one is announced with ExpectModal before the action that opens it. The
// closing dialog also depends on the database: Seteaza changes a firm constant and rereads them
// all, so it has to come before the dialog that obeys it.
class Inchidere : public EmulareFixture
{
protected:
    void SetUp() override
    {
        EmulareFixture::SetUp();
        // The expected texts such as 37,40, and the typed point that becomes a comma, hold only
        // with this separator.
        FormatSettings().DecimalSeparator = u',';
    }
    TImage *Poza(TERestPlata *f, const char *Nume) { return h.Find<TImage>(f, Nume); }
    std::string Rest(TERestPlata *f) { return f->FRestPlata->Caption().toStdString(); }
    String Fixture(const char *Nume) { return String(TESTS_FIXTURES) + "/" + Nume; }
};

TEST_F(Inchidere, TheChangeIsBuiltFromBanknotesCoinsAndTypedAmounts)
{
    auto f = std::make_unique<TERestPlata>(nullptr);
    f->Numerar = 37.4;
    f->Show();
    EXPECT_EQ(f->LNumerar->Caption().toStdString(), "37,40");
    EXPECT_TRUE(f->PPoze->Visible());
    // With nothing typed yet the change is 0, not -37,40: an empty edit does not count as a
    // payment of zero.
    EXPECT_EQ(Rest(f.get()), "0");
    // Each click adds the picture's value to the edit: 50 + 0,10 + 0,10 gives 50,2, and 50,20 -
    // 37,40 leaves 12,80 to hand back.
    h.Click(Poza(f.get(), "I50"));
    h.Click(Poza(f.get(), "M10"));
    h.Click(Poza(f.get(), "M10"));
    EXPECT_EQ(f->AE->Text().toStdString(), "50,2");
    EXPECT_DOUBLE_EQ(f->SumaPlatita(), 50.2);
    EXPECT_EQ(Rest(f.get()), "12,80");
    // The colour tells change to give from money still missing; the negative case below expects
    // the other one.
    EXPECT_EQ(f->FRestPlata->Color(), TColor(8311704));
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), Fixture("rest_plata.png"), &why)) << why.toStdString();

    h.Click(f->BClear);
    EXPECT_EQ(f->AE->Text().toStdString(), "");
    // After the clear the sum starts from nothing: 10 + 5 = 15, and 15 - 37,40 = -22,40, the
    // amount the customer still owes.
    h.Click(Poza(f.get(), "I10"));
    h.Click(Poza(f.get(), "I5"));
    EXPECT_EQ(Rest(f.get()), "-22,40");
    EXPECT_EQ(f->FRestPlata->Color(), TColor(8421631));

    // a typed point is the program's separator; letters are dropped
    h.Click(f->BClear);
    // Typing goes through the edit's key handling, which drops the x and turns the point into a
    // comma; 12,50 - 37,40 = -24,90.
    h.Type(f->AE, "1x2.5");
    EXPECT_EQ(f->AE->Text().toStdString(), "12,5");
    EXPECT_DOUBLE_EQ(f->SumaPlatita(), 12.5);
    EXPECT_EQ(Rest(f.get()), "-24,90");

    // a text that is not a number: a beep, and the edit starts again from 0
    f->AE->SetText("1,2,3");
    const int beeps = platform::BeepCount();
    // SetText let the second comma in. The click cannot add to such a text, so its 1 is lost too
    // and the edit shows 0, not 1.
    h.Click(Poza(f.get(), "I1"));
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    EXPECT_EQ(f->AE->Text().toStdString(), "0");
}

TEST_F(Inchidere, AnAmountDueInACurrencyIsShownInItWithoutPictures)
{
    auto f = std::make_unique<TERestPlata>(nullptr);
    f->Numerar = 99;
    f->InValuta = true;
    f->Curs = 4.95;
    f->sMoneda = "EUR";
    f->Show();
    // 99 lei at a rate of 4,95 are 20,00 EUR.
    EXPECT_EQ(f->LNumerar->Caption().toStdString(), "20,00");
    EXPECT_EQ(f->PNumerar->Caption().toStdString(), "Cash EUR");
    EXPECT_FALSE(f->PPoze->Visible());
    f->Hide();

    // without a rate the amount stays in lei
    auto g = std::make_unique<TERestPlata>(nullptr);
    g->Numerar = 99;
    g->InValuta = true;
    g->Show();
    // Curs was not set here, so the dialog itself switches InValuta off, and with it the lei
    // amount and the pictures come back.
    EXPECT_FALSE(g->InValuta);
    EXPECT_EQ(g->LNumerar->Caption().toStdString(), "99,00");
    EXPECT_TRUE(g->PPoze->Visible());
}

TEST_F(Inchidere, TheClosingDialogsRowsShareItsSpaceAndTheFirmMayForbidStoringUnprinted)
{
    for (bool factura : {false, true})
    {
        TEListEmu f(nullptr);
        f.Valoare = 1234.5;
        f.CuFacturare = factura;
        f.Show();
        // The height left after the fixed panel p11 and both borders is split evenly, into four
        // rows with invoicing and three without, where p2 is hidden. The division is an integer
        // one, as the expected heights are whole pixels.
        const int rand = (f.PDate->Height() - f.p11->Height() - 2 * f.PDate->BorderWidth()) / (factura ? 4 : 3);
        EXPECT_EQ(f.p1->Height(), rand) << factura;
        EXPECT_EQ(f.p4->Height(), rand) << factura;
        EXPECT_EQ(f.p2->Visible(), factura);
        EXPECT_EQ(f.LNumerar->Caption().toStdString(), "1.234,50");
        EXPECT_FALSE(f.LDejaListat->Visible());
        EXPECT_TRUE(f.BNo->Enabled());
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&f), Fixture(factura ? "inchidere_factura.png" : "inchidere.png"), &why))
            << why.toStdString();
    }
    // With the constant at 2 the button BNo is disabled, while the dialogs above, shown before the
    // change, had it enabled.
    Seteaza("AllowSalvareFaraList", "2");
    TEListEmu f(nullptr);
    f.DejaListat = true;
    f.Show();
    EXPECT_FALSE(f.BNo->Enabled());
    EXPECT_TRUE(f.LDejaListat->Visible());

    // This dialog is shown while the constant is still 2, so its B4 is expected disabled as well.
    TEListEmuX x(nullptr);
    x.Valoare = 10;
    x.Show();
    EXPECT_FALSE(x.B4->Enabled());
    EXPECT_FALSE(x.B2->Visible());
    EXPECT_EQ(x.P1->Caption().toStdString(), "Total 10,00 lei");
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(&x), Fixture("inchidere_tactil.png"), &why)) << why.toStdString();
}

TEST_F(Inchidere, APrintedReceiptIsPrintedAgainOnlyWithAPasswordWhenApproversExist)
{
    struct Caz
    {
        const char *relistare;
        bool deja, aprobatori;
        TModalResult rezultat;
        int parola; // 0 not asked, 1 refused, 2 an approver's
        bool inchis;
    } cazuri[] = {
        {"1", true, true, mrOk, 1, false}, {"1", true, true, mrOk, 2, true},
        {"1", true, false, mrOk, 0, true},  // nobody to approve: it closes at once
        {"0", true, true, mrOk, 0, true},   // the firm allows a second print
        {"1", false, true, mrOk, 0, true},  // the first print
        {"1", true, true, mrRetry, 0, true}, // only printing asks
    };
    // A password is asked only when all four conditions meet: the constant is 1, the receipt was
    // already printed, an approver exists and the result is mrOk. The rows after the first two
    // each break one of them and must close without a question.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.relistare) + (c.deja ? " deja" : "") + (c.aprobatori ? " aprobatori" : "") +
                     " " + std::to_string(c.parola) + " " + std::to_string(c.rezultat));
        // Without a WHERE the update sets or clears the mark for every person, so no case inherits
        // approvers from the one before.
        a->ExecSQL(String("UPDATE npers SET accmas = ") + (c.aprobatori ? "'x'" : "NULL"));
        Seteaza("AllowRelistareBon", c.relistare);
        TEListEmu f(nullptr);
        f.DejaListat = c.deja;
        f.Show();
        // The password dialog is announced only for the cases that expect it; the check for zero
        // pending expectations then proves that it really came up.
        if (c.parola)
            h.ExpectModal(
                [&](TCustomForm &p)
                {
                    dynamic_cast<TFrmPassPers &>(p).CodPers = c.parola == 2 ? 1 : 0;
                    p.SetModalResult(c.parola == 2 ? mrOk : mrCancel);
                });
        f.SetModalResult(c.rezultat);
        // CloseQuery is called directly on the set result, so the decision is tested without a
        // modal loop around the closing dialog.
        EXPECT_EQ(f.CloseQuery(), c.inchis);
        EXPECT_EQ(h.PendingExpectations(), 0);
        f.SetModalResult(mrNone);
    }
}

TEST_F(Inchidere, RestOpensTheChangeDialogOnTheReceiptsCash)
{
    TEListEmu f(nullptr);
    f.Numerar = 37.4;
    double numerar = 0;
    // The click on BCalculRest returns only after the change dialog is closed, so its handler must
    // be in place beforehand and copies the amount out while the dialog exists.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &r = dynamic_cast<TERestPlata &>(form);
            // The global ERestPlata points to the dialog while it is open and is null again once
            // the click has returned.
            EXPECT_EQ(ERestPlata, &r);
            numerar = r.Numerar;
            // The handler sets no modal result: Return in the amount edit has to close the dialog
            // by itself.
            h.Key(r.AE, VK_RETURN);
        });
    f.Show();
    h.Click(f.BCalculRest);
    EXPECT_DOUBLE_EQ(numerar, 37.4);
    EXPECT_EQ(ERestPlata, nullptr);
}
} // namespace
