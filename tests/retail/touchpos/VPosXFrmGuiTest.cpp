// The touch sale screen headless over the sandbox: its caption and report buttons by register model, its payment
// buttons, the card terminal's port, editing a printed or invoiced receipt, closing a receipt with lines, and the
// sale page drawn for two models.
#include "tests/retail/touchpos/VPosFixture.h"

#include "retail/touchpos/VPosXFrm.h"

#include "retail/emulation/EStocEmulare.h"

#include "documents/DeschideDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvDataPanel.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace
{
// Drives the touch sale screen without a visible display against a sandbox database and checks
// what it shows, what it stores in the receipt's datasets and which locks it leaves there. The
// fixture opens one screen at a time over a freshly appended receipt, and the tests then touch
// buttons, scan codes or edit the line dataset directly, because posting a line is what triggers
// the repricing and stock checks. The screen reaches its data through the global VPosDB, so the
// module has to exist before the screen is built, and a test with two sessions must switch that
// global along with the session. Message answers and modal handlers are queued before the call
// that needs them.
class Ecran : public VPosFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the connection used for the insert below comes from
        // it.
        VPosFixture::SetUp();
        // The screen looks for its marker files in the program folder, so pointing it at a
        // temporary directory lets a test place one there without touching a real installation.
        platform::SetProgramFolder(dir.path() + "/");
        // In these rows the register's code equals its kind, which lets Deschide use the kind
        // directly as the register code.
        a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (13, 'Casa 13', 2, 13), "
                   "(20, 'Casa 20', 2, 20), (12, 'Casa 12', 2, 12)");
    }
    void TearDown() override
    {
        // The screen is destroyed while the module and the connection it works on still exist; the
        // base teardown comes last for that reason.
        ecran.reset();
        platform::SetProgramFolder(String());
        VPosFixture::TearDown();
    }
    // The screen over a new receipt of a module of the register kind (its register chosen in the options).
    TVPosXFrm *Deschide(int Tip, bool Facturare = false)
    {
        // The former screen goes before the module is asked for again, so it is not left working
        // over a module set up for another register.
        ecran.reset();
        // Kind 4 is the exception to code equals kind: Deschide(4) selects register 3, while
        // Deschide(20) selects register 20.
        KOptiuni->CodCasaMarcat = Tip == 4 ? 3 : Tip;
        TVPosDB *m = ModulVPos(a, Tip);
        // The invoicing flag and the new receipt are set before the screen is constructed, so the
        // screen finds both already in place. The receipt stays unsaved, which is why callers
        // finish with NetCancel.
        m->IsInterfataFacturare = Facturare;
        m->Emulare->NetAppend();
        ecran = std::make_unique<TVPosXFrm>(nullptr);
        return ecran.get();
    }
    // Returns the visible card buttons of slots 1 to 4 as "mode caption", in slot order. Slot 0 is
    // cash and is left out. Visibility is read from the form, so the callers show the screen
    // first.
    std::vector<std::string> Carduri(TVPosXFrm *f)
    {
        std::vector<std::string> r;
        for (int i = 1; i < 5; ++i)
            if (f->BCard[i]->Visible())
                r.push_back(std::to_string(f->BCard[i]->CodUnic) + " " + f->BCard[i]->Caption().toStdString());
        return r;
    }
    QTemporaryDir dir;
    std::unique_ptr<TVPosXFrm> ecran;
};

TEST_F(Ecran, TheCaptionAndTheReportButtonsFollowTheRegisterModel)
{
    // One row per register kind: the expected caption, then whether the X report, the Z report,
    // the cash in and out pair and the unlock button are visible. The trailing space in the first
    // caption is part of the expected text.
    struct Caz
    {
        int tip;
        const char *titlu;
        bool x, z, numerar, deblocare;
    } cazuri[] = {
        {4, "Vanzare POS - DATECS ", false, false, true, false},
        {20, "Vanzare POS - DATECS cu jurnal electronic", true, true, true, true},
        {12, "Vanzare POS", false, false, false, false},
        {13, "Vanzare POS", true, false, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        TVPosXFrm *f = Deschide(c.tip);
        f->Show();
        EXPECT_EQ(f->Caption().toStdString(), c.titlu);
        EXPECT_EQ(f->BRaportX->Visible(), c.x);
        EXPECT_EQ(f->BRaportZ->Visible(), c.z);
        EXPECT_EQ(f->BIntroducere->Visible(), c.numerar);
        EXPECT_EQ(f->BExtragere->Visible(), c.numerar);
        EXPECT_EQ(f->BDeblocare->Visible(), c.deblocare);
        // The name is the same for the four kinds, so it does not depend on the register model.
        EXPECT_EQ(f->SaveName.toStdString(), "Retail_991");
        VPosDB->Emulare->NetCancel();
    }
    // Kind 20 showed the whole set of buttons above, so the hidden X report here comes from the
    // invoicing flag and not from the model.
    TVPosXFrm *f = Deschide(20, true);
    f->Show();
    EXPECT_EQ(f->Caption().toStdString(), "Iesiri : Facturi fiscale");
    EXPECT_FALSE(f->BRaportX->Visible());
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, SevenModesShowFourCardButtons)
{
    TVPosXFrm *f = Deschide(13, true);
    f->Show();
    EXPECT_EQ(Carduri(f), (std::vector<std::string>{"1 Cec", "2 CreditCard", "3 TicheteMasa", "4 BonValoric"}))
        << "the invoicing interfaces show the first four modes";
    // One more than the four buttons, since slot 0 belongs to cash.
    EXPECT_EQ(f->CateCard, 5);
    VPosDB->Emulare->NetCancel();

    f = Deschide(13);
    // Removes the payment rows of modes 1 and 3 before the screen is shown. Of the modes left, the
    // first four are 2, 4, 5 and 6, so a slot number and a mode number no longer coincide.
    for (int mod : {1, 3})
    {
        TDataSet *p = VPosDB->Emulare2;
        for (p->First(); !p->Eof(); p->Next())
            if (p->Fields(fEMULARE2_TipPlata)->AsInteger() == mod)
            {
                p->Delete();
                // The loop stops right after the delete, because the cursor has already moved and
                // a further Next could skip a row.
                break;
            }
    }
    Plata(VPosDB, 2, 12.5);
    f->Show();
    EXPECT_EQ(Carduri(f), (std::vector<std::string>{"2 CreditCard", "4 BonValoric", "5 DebitCard", "6 TicheteCadou"}))
        << "elsewhere the first four modes that have payment rows";
    // Mode 2 now sits in slot 1, so the 12.5 paid by card has to appear there, written with a
    // decimal comma and two decimals.
    EXPECT_EQ(f->ECard[1]->Caption().toStdString(), "12,50");
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, TheTerminalsPortZeroIsPortOne)
{
    EXPECT_EQ(Deschide(4)->PosPort, 1);
    VPosDB->Emulare->NetCancel();
    // The port is changed between two openings because Deschide builds a new screen, and the new
    // one has to pick up the changed setting.
    Seteaza("PortPosEmul", "3");
    EXPECT_EQ(Deschide(4)->PosPort, 3);
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, APrintedOrInvoicedReceiptIsNotEditedWithoutLeave)
{
    TVPosXFrm *f = Deschide(4, true);
    // A new receipt, neither invoiced nor printed, can be edited. This is the baseline for the
    // refusals that follow.
    EXPECT_TRUE(f->PotEditaDatele(true));
    // A nonzero CodIes marks the receipt as invoiced; the value 55 itself has no importance.
    VPosDB->Emulare->Fields(fEMULARE_CodIes)->SetAsLargeInt(55);
    Raspunde();
    EXPECT_FALSE(f->PotEditaDatele(true));
    EXPECT_EQ(Mesaje(), "Factura a fost deja emisa. Nu poti modifica");
    mesaje.clear();
    // The invoice mark is removed before the printed mark is set, so the next refusal can come
    // from Listat alone and the message tells the two reasons apart.
    VPosDB->Emulare->Fields(fEMULARE_CodIes)->SetAsLargeInt(0);
    VPosDB->Emulare->Fields(fEMULARE_Listat)->SetAsInteger(1);
    Raspunde();
    EXPECT_FALSE(f->PotEditaDatele(true)) << "nobody privileged to approve it";
    EXPECT_EQ(Mesaje(), "Bonul a fost deja listat. Nu-l poti modifica");
    // With false the method gives the same refusal without a message, so no answer is queued for
    // it.
    EXPECT_FALSE(f->PotEditaDatele(false)) << "silently";
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, ClosingANewReceiptCancelsItAndReleasesItsNumberAndLocks)
{
    TVPosXFrm *f = Deschide(4);
    // The number is read now because the receipt is cancelled during closing, and it is needed
    // afterwards to look for its lock row.
    const int64_t nr = VPosDB->Emulare->Fields(fEMULARE_NrBon)->AsLargeInt();
    Linie(VPosDB, 7.5, 7.5, 1);
    // A stock lock is taken by hand, so that the count of stoclockemul at the end has a row whose
    // release it can prove.
    LockStocCantEmul(-1, 91011, 1, 901, 6.5, 1);
    // The close query itself cancels the unsaved receipt, as the browse state on the next line
    // shows. The form's close handler is then called separately, and the lock tables are checked
    // after both steps.
    EXPECT_TRUE(f->LocalCloseQuery()) << "without privileged persons it closes";
    EXPECT_EQ(VPosDB->Emulare->State(), dsBrowse);
    f->QlvDBEditFormClose();
    // The counts are read through a different connection, so they show what other sessions see
    // after the release.
    TQlvSQLConnection *n = Alta();
    EXPECT_EQ(Val("SELECT count(*) FROM nrbonlock WHERE nrbon = " + IntToStr(nr), n).toStdString(), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM stoclockemul", n).toStdString(), "0");
}

TEST_F(Ecran, TheSalePageOfTwoModels)
{
    for (int tip : {4, 13})
    {
        SCOPED_TRACE(tip);
        TVPosXFrm *f = Deschide(tip);
        // A list price of 10 sold at 9, three pieces: the line is worth 27, and the cash payment
        // below covers exactly that amount.
        Linie(VPosDB, 10, 9, 3);
        Plata(VPosDB, 0, 27);
        f->Show();
        // Loads the payment captions again from the rows, so the 27 stored above is on the picture
        // before it is grabbed.
        f->InitECard();
        String why;
        // The picture is compared with a stored one chosen by kind, vpos_4.png or vpos_13.png.
        // When they differ, why carries the explanation into the failure text.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/vpos_" + IntToStr(int64_t(tip)) + ".png",
                                  &why))
            << why.toStdString();
        VPosDB->Emulare->NetCancel();
    }
}
} // namespace

namespace
{
TEST_F(Ecran, TheDocumentLayerOpensATouchReceiptInTheTouchScreenWhenTheFirmAsks)
{
    TVPosDB *m = ModulVPos(a, 4);
    m->Emulare->NetAppend();
    Linie(m, 7.5, 7.5, 1);
    Plata(m, 0, 7.5);
    Stocheaza(m);
    // The receipt just stored has the highest code, so the maximum finds it without the module
    // having to return it.
    const int64_t cod = Val("SELECT max(codemulare) FROM emulare").toLongLong();
    InregistreazaVPos();
    Seteaza("EmulTouchScreen", "1");
    String clasa, titlu;
    int64_t tag = -1;
    // The handler is registered before the document is opened, because the modal window runs
    // inside that call. It copies what it needs into locals, since the form should not be relied
    // on after the call returns, and cancels to let the call finish.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            clasa = f.ClassName();
            titlu = f.Caption();
            // A missing module gives -1, so the check below fails with a readable value instead of
            // a null access.
            tag = VPosDB ? VPosDB->Tag() : -1;
            f.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, cod, 64, false, false, false, 0, nullptr, 4, false);
    EXPECT_EQ(clasa.toStdString(), "TVPosXFrm");
    EXPECT_EQ(titlu.toStdString(), "Vanzare POS - DATECS ");
    EXPECT_EQ(tag, 4) << "the register kind travels as the view's ident";

    // With the setting off the same call returns false and must open no modal window. The last
    // check confirms that the one handler queued earlier was consumed.
    Seteaza("EmulTouchScreen", "0");
    EXPECT_FALSE(DeschideEditForm(nullptr, cod, 64, false, false, false, 0, nullptr, 4, false))
        << "the keyboard emulation's row is not the touch screen's";
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
TEST_F(Ecran, TheKeypadTypesIntoTheQuantityOrTheChosenCardSlot)
{
    TVPosXFrm *f = Deschide(4);
    f->Show();
    EXPECT_EQ(f->ECant->Caption().toStdString(), "1,00");
    // The caption goes from "1,00" to "2", then "2," and "2,6": the first key clears the old text,
    // the later ones append, and the dot key writes a decimal comma.
    for (TQlvGlassButton *b : {f->BCifra[2], f->BDot, f->BCifra[6]})
        f->B0Click(b);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "2,6") << "the first touch replaces the text";
    f->B0Click(f->BBkSpace);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "2,");

    // card slot 2 (card) with 15.50 stored: typed over, then brought back
    Plata(VPosDB, 2, 15.5);
    // The payment was written straight to the dataset, so the captions must be loaded again before
    // the slot shows 15,50.
    f->InitECard();
    f->SetCurrentCard(2);
    // All payment modes have rows here, so slot 2 is also mode 2. The checks below on the stored
    // row depend on that.
    ASSERT_EQ(f->BCard[2]->CodUnic, 2);
    f->B0Click(f->BCifra[9]);
    EXPECT_EQ(f->ECard[2]->Caption().toStdString(), "9");
    // Escape brings back the stored 15.50, not the text before the last key, and also leaves the
    // slot. That is why the slot is chosen again before the next typing.
    f->B0Click(f->BEsc);
    EXPECT_EQ(f->ECard[2]->Caption().toStdString(), "15,50");
    EXPECT_EQ(f->CurrentCard(), -1);
    // typed and stored
    f->SetCurrentCard(2);
    f->B0Click(f->BCifra[7]);
    f->B0Click(f->BOk);
    EXPECT_EQ(f->ECard[2]->Caption().toStdString(), "7,00");
    // The row is read without searching for it, so the OK key must also leave Emulare2 positioned
    // on the payment it stored.
    EXPECT_EQ(VPosDB->Emulare2->Fields(fEMULARE2_Valoare)->AsFloat(), 7);

    // the cash slot takes no keys
    f->SetCurrentCard(0);
    const String numerar = f->ECard[0]->Caption();
    f->B0Click(f->BCifra[5]);
    EXPECT_EQ(f->ECard[0]->Caption(), numerar);
    EXPECT_EQ(f->CurrentCard(), 0);
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, AQuantityIsRoundedWithoutDecimalsAndRefusedAboveAMillion)
{
    // The setting is in place before the screen is opened, so the keypad and the quantity button
    // both work without decimals.
    Seteaza("FaraZecimale", "1");
    TVPosXFrm *f = Deschide(4);
    f->Show();
    f->B0Click(f->BCifra[2]);
    f->B0Click(f->BDot);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "2") << "the comma types nothing";
    // BCantClick takes the quantity as text through a pointer, which skips the keypad. The keypad
    // could not produce this value, as the comma is ignored, so the rounding from 2,6 to 3 is
    // reached this way.
    const String q = "2,6";
    f->BCantClick(&q);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "3");
    // The limit itself is accepted. Half a unit above it is refused with a message, and the
    // quantity falls back to one instead of keeping the previous value.
    const String milion = "1000000";
    f->BCantClick(&milion);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "1000000");
    Raspunde();
    const String peste = "1000000,5";
    f->BCantClick(&peste);
    EXPECT_EQ(Mesaje(), " Cantitatea este prea mare !");
    EXPECT_EQ(f->ECant->Caption().toStdString(), "1,00") << "back to one";
    const String negativ = "-2";
    f->BCantClick(&negativ);
    EXPECT_EQ(f->ECant->Caption().toStdString(), "-2") << "a register that takes storno";
    VPosDB->Emulare->NetCancel();
    Seteaza("FaraZecimale", "0");
}
} // namespace

namespace
{
// A new line of sugar from management unit 1 (3 at 6.50 and 2 more at 6.50 added: 5 units), not yet quantified.
void LinieNoua(TVPosDB *m)
{
    TDataSet *l = m->Emulare1;
    // The new line is left in insert state. DoPreiaCantitate is expected to find it that way, to
    // fill in the quantity and either post the line or drop it.
    l->Append();
    l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(91011);
    l->Fields(fEMULARE1_DenObiect)->SetAsString("Zahar 1kg");
    // Article, management unit, CodIoArt and stock price together identify one stock position. The
    // local stock is searched by the same four values, so a change to one of them here would point
    // the line at other stock.
    l->Fields(fEMULARE1_CodGest)->SetAsLargeInt(1);
    l->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(901);
    l->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(6.5);
    l->Fields(fEMULARE1_PretArt)->SetAsFloat(7.5);
    l->Fields(fEMULARE1_Pret)->SetAsFloat(7.5);
    l->Fields(fEMULARE1_TipLinie)->SetAsString("=");
    // A parity of 1 makes quantity and stock units the same number; the test with packages
    // overrides it.
    l->Fields(fEMULARE1_Paritate)->SetAsFloat(1);
}

TEST_F(Ecran, ALineKeepsOnlyTheStockAnotherSessionLeftFree)
{
    // A second row for the same position raises the stock from 3 to 5 units, so two sessions can
    // share it.
    a->ExecSQL("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, pret, rest) VALUES (92015, "
               "9201, 1, 91011, 901, 6.5, 2)");
    // A takes 4 of the 5 units
    TVPosXFrm *fa = Deschide(4);
    TVPosDB *ma = VPosDB;
    LinieNoua(ma);
    EXPECT_TRUE(fa->DoPreiaCantitate(4, true));
    // Takes A's screen out of the fixture and keeps it alive, so its lock on 4 units stays while B
    // works. Deschide is not used for B, because it would destroy the fixture's screen and work on
    // session a.
    std::unique_ptr<TVPosXFrm> tineA(ecran.release());

    TQlvSQLConnection *b = Sesiune("admin", 1);
    // The current session is switched before B's module is made, so the free stock computed below
    // is seen from B's side.
    As(b);
    TVPosDB *mb = ModulVPos(b, 4);
    mb->Emulare->NetAppend();
    // This local owner destroys B's window at the end of the test.
    TComponent proprietar(nullptr);
    auto *fb = new TVPosXFrm(&proprietar); // a second window beside A's
    // 5 units in stock less the 4 held by A leave 1.
    EXPECT_EQ(GetStocRealEmulCumulat(false, 91011, 1, 901, 0), 1);
    LinieNoua(mb);
    Raspunde();
    // B asks for 3 and only 1 is free. The call still succeeds, but the line is cut down to 1
    // after the message.
    EXPECT_TRUE(fb->DoPreiaCantitate(3, true));
    EXPECT_EQ(Mesaje(), "Cantitatea preluata este mai mare decat stocul real la aceasta (1,00) \r Voi prelua in limita "
                        "stocului disponibil");
    mesaje.clear();
    EXPECT_EQ(mb->Emulare1->Fields(fEMULARE1_Cant)->AsFloat(), 1);
    // The table also holds A's 4 units, so the sum is limited to the rows of B's own database
    // process.
    EXPECT_EQ(Val("SELECT sum(cant)::text FROM stoclockemul WHERE pid = pg_backend_pid()", b).toStdString(), "1.000")
        << "B's line holds what it kept";

    // nothing left: the next line goes
    LinieNoua(mb);
    Raspunde();
    // B's first line already holds the last unit, so nothing can be kept for this one. The call
    // returns false and the unposted line disappears, leaving one record.
    EXPECT_FALSE(fb->DoPreiaCantitate(2, true));
    EXPECT_EQ(Mesaje(), "Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este disponibil");
    mesaje.clear();
    EXPECT_EQ(mb->Emulare1->RecordCount(), 1);

    // A cancels and closes: its units are free again
    As(a);
    // Session and global module are switched back together before A's receipt is cancelled;
    // otherwise A's screen would close over B's module.
    VPosDB = ma;
    ma->Emulare->NetCancel();
    tineA->QlvDBEditFormClose();
    As(b);
    // With A gone, only B's unit is held: 5 less 1 gives 4.
    EXPECT_EQ(GetStocRealEmulCumulat(false, 91011, 1, 901, 0), 4);
    VPosDB = mb;
    mb->Emulare->NetCancel();
}

// A line's quantity changed beyond the free stock is confirmed: refused, the line keeps the quantity, the lock and the
// local stock it had; accepted or within the stock, the lock and the local stock follow the new quantity.
TEST_F(Ecran, AChangedQuantityGivenUpKeepsWhatTheLineHeld)
{
    TVPosXFrm *f = Deschide(4);
    TDataSet *l = VPosDB->Emulare1;
    // Opening the view also fills the local stock, which the checks below compare before and after
    // each change.
    f->StocView->Open();
    ASSERT_TRUE(f->StocLocal->Active());
    LinieNoua(VPosDB);
    // Takes 2 of the 3 units in stock, so the line holds 2 and 1 remains free.
    ASSERT_TRUE(f->DoPreiaCantitate(2, true));
    auto stocLocal = [f]
    {
        // The search runs on a clone, so the screen's own cursor in the local stock does not move
        // while the test reads it.
        TMemTable *c = f->StocLocal->Clone();
        EXPECT_TRUE(c->FindKey({Variant(91011LL), Variant(1LL), Variant(901LL), Variant(6.5)}));
        return c->FieldByName("Stoc")->AsFloat();
    };
    const double inainte = stocLocal();
    // Changes the quantity through edit and post, as the post is where the stock is checked. An
    // answer is queued only when a question is expected; nullopt stands for a change that must
    // pass without one.
    auto schimba = [&](double Cant, std::optional<TModalResult> Raspuns)
    {
        if (Raspuns)
            Raspunde(*Raspuns);
        l->Edit();
        l->Fields(fEMULARE1_Cant)->SetAsFloat(Cant);
        l->Post();
    };
    TQlvSQLConnection *n = Alta();
    auto blocat = [&] { return Val("SELECT sum(cant)::text FROM stoclockemul", n).toStdString(); };

    // The line may grow up to what is free plus what it already holds, 3 units in all. Asking for
    // 4 raises the question, and the refusal must undo the quantity, the database lock and the
    // local stock together.
    schimba(4, mrNo); // 1 free + 2 held < 4
    EXPECT_EQ(Mesaje(), "Cantitatea preluata depaseste stocul real\rModifici totusi cantitatea ?");
    mesaje.clear();
    EXPECT_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 2);
    EXPECT_EQ(blocat(), "2.000");
    EXPECT_EQ(stocLocal(), inainte);

    schimba(3, std::nullopt); // all that is free: no question
    EXPECT_EQ(Mesaje(), "");
    EXPECT_EQ(blocat(), "3.000");
    EXPECT_EQ(stocLocal(), 0);

    // Once accepted, the whole quantity is locked, 6 units, although the position has only 3.
    schimba(6, mrYes);
    mesaje.clear();
    EXPECT_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 6);
    EXPECT_EQ(blocat(), "6.000");

    // the price entry given up posts the line as it stands
    l->Edit();
    f->CancelModiField(5);
    EXPECT_EQ(l->State(), dsBrowse);
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, ARefusedQuantityOfPackagesGoesBackToThePackagesItHad)
{
    TVPosXFrm *f = Deschide(4);
    TDataSet *l = VPosDB->Emulare1;
    LinieNoua(VPosDB);
    // The parity is changed while the line is still being inserted, so the one package taken next
    // already counts as 2 units of stock.
    l->Fields(fEMULARE1_Paritate)->SetAsFloat(2);
    ASSERT_TRUE(f->DoPreiaCantitate(1, true));
    Raspunde(mrNo);
    l->Edit();
    l->Fields(fEMULARE1_Cant)->SetAsFloat(2); // 1 free + 2 held < 4 units
    l->Post();
    mesaje.clear();
    EXPECT_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 1) << "packages, not units";
    // The lock counts units while the line counts packages: one package at parity 2 keeps 2.000
    // locked. Restoring the line from the lock without dividing by the parity would give 2
    // packages.
    EXPECT_EQ(Val("SELECT sum(cant)::text FROM stoclockemul", Alta()).toStdString(), "2.000");
    VPosDB->Emulare->NetCancel();
}

TEST_F(Ecran, BelowStockAllowedTheQuantityStays)
{
    // The marker is an empty file whose presence is enough. It has to exist before the screen is
    // opened, since the flag is already set right after opening.
    QFile marcaj(dir.filePath("VanzareStocNegativ.dat"));
    ASSERT_TRUE(marcaj.open(QIODevice::WriteOnly));
    marcaj.close();
    TVPosXFrm *f = Deschide(4);
    EXPECT_TRUE(f->AllowVanzareStocNegativ);
    LinieNoua(VPosDB);
    // 6 units are asked from a position of 3. Without the marker the quantity would be cut to the
    // free stock.
    EXPECT_TRUE(f->DoPreiaCantitate(6, true));
    EXPECT_EQ(VPosDB->Emulare1->Fields(fEMULARE1_Cant)->AsFloat(), 6);
    VPosDB->Emulare->NetCancel();
}
} // namespace

namespace
{
TEST_F(Ecran, ADiscountRepricesTheLineAndATypedPriceDropsIt)
{
    TVPosXFrm *f = Deschide(4);
    TDataSet *l = VPosDB->Emulare1;
    Linie(VPosDB, 10, 10, 3);
    // Discounts are typed the way the grid does it, through edit and post, so the line's own
    // recalculation runs.
    auto discount = [&](double v)
    {
        l->Edit();
        l->Fields(fEMULARE1_Discount)->SetAsFloat(v);
        l->Post();
    };
    // Both signs must end as -10. The second pass starts from a line already sold at 9 and must
    // still give 9, not 8.10, so the discount is taken from the list price and does not pile up.
    for (double v : {10.0, -10.0})
    {
        SCOPED_TRACE(v);
        discount(v);
        EXPECT_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), -10) << "stored negative";
        EXPECT_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 9) << "30.00 less 3.00, over 3";
        EXPECT_EQ(l->Fields(fEMULARE1_DiscManual)->AsInteger(), 1);
    }
    l->Edit();
    // The line's value is set by hand to 3 pieces at 9, and the receipt's total discount is then
    // 30 less 27, which is 3.
    l->Fields(fEMULARE1_Valoare)->SetAsFloat(27);
    l->Post();
    f->DoCalculDiscTotal();
    EXPECT_EQ(VPosDB->Emulare->Fields(fEMULARE_ValoareDiscount)->AsFloat(), 3);

    l->Edit();
    // The typed price has three decimals to show that it is also rounded to two, from 8.456 to
    // 8.46.
    l->Fields(fEMULARE1_Pret)->SetAsFloat(8.456);
    l->Post();
    EXPECT_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), 0) << "a typed price resets the discount";
    EXPECT_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 8.46);

    // no quantity: the price factor alone
    l->Edit();
    // The usual way divides the reduced value by the quantity, which is impossible at zero. The
    // price then comes from the list price alone: 10 less 5 percent is 9.5.
    l->Fields(fEMULARE1_Cant)->SetAsFloat(0);
    l->Fields(fEMULARE1_Discount)->SetAsFloat(5);
    l->Post();
    EXPECT_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 9.5);
    // A zero discount also clears the manual mark, so the line no longer counts as discounted by
    // hand.
    discount(0);
    EXPECT_EQ(l->Fields(fEMULARE1_DiscManual)->AsInteger(), 0);
    VPosDB->Emulare->NetCancel();
}
} // namespace

namespace
{
TEST_F(Ecran, ACodeFindsItsArticleAndMakesALine)
{
    a->ExecSQL("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (9501, 91011, 'ALT-Z')");
    TVPosXFrm *f = Deschide(4);
    f->Show();
    TDataSet *l = VPosDB->Emulare1;
    EXPECT_TRUE(f->GetCitireFromScanner("5941000000017"));
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91011);
    EXPECT_EQ(l->Fields(fEMULARE1_TipLinie)->AsString().toStdString(), "=");
    EXPECT_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 1);
    EXPECT_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 7.5);

    // a scale label: its key and its weight
    EXPECT_TRUE(f->GetCitireFromScanner("2012345012345"));
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91041);
    EXPECT_EQ(l->Fields(fEMULARE1_Cant)->AsFloat(), 1.234);

    // a discount code on the current line
    EXPECT_FALSE(f->GetCitireFromScanner("disc5"));
    EXPECT_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), -5);

    // an unknown code
    Raspunde();
    EXPECT_FALSE(f->GetCitireFromScanner("NU-EXISTA"));
    EXPECT_EQ(Mesaje(), "Cod de bare inexistent in baza de date !");
    mesaje.clear();
    EXPECT_FALSE(f->GetCitireFromScanner(""));
    EXPECT_EQ(h.PendingExpectations(), 0);
    VPosDB->Emulare->NetCancel();

    // alternate codes and names, when the firm searches them; a name with a quote is only a name
    Seteaza("CautareCodAlt", "1");
    Seteaza("CodBareDen", "1");
    f = Deschide(4);
    f->Show();
    l = VPosDB->Emulare1;
    EXPECT_TRUE(f->GetCitireFromScanner("ALT-Z"));
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91011);
    EXPECT_TRUE(f->GetCitireFromScanner("ulei"));
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91041);
    Raspunde();
    // The quote must reach the database as part of the text; unescaped, it would break the search
    // statement instead of ending in the ordinary unknown code message.
    EXPECT_FALSE(f->GetCitireFromScanner("O'Hara"));
    EXPECT_EQ(Mesaje(), "Cod de bare inexistent in baza de date !");
    EXPECT_EQ(l->RecordCount(), 2);

    // a name on two stock positions: the chooser offers both, the chosen one becomes the line
    int64_t gest = 0;
    // The handler takes the last of the two positions and remembers its management unit. The line
    // is then compared with that unit, so the test does not depend on the order in which the
    // chooser lists them.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &p = dynamic_cast<TEStocEmulare &>(form);
            EXPECT_TRUE(p.SingleSelection);
            EXPECT_FALSE(p.GrilaButoane);
            ASSERT_EQ(p.DataSet()->RecordCount(), 2);
            p.DataSet()->Last();
            gest = p.DataSet()->FieldByName("CodGest")->AsLargeInt();
            p.DoSelectArt();
        });
    EXPECT_TRUE(f->GetCitireFromScanner("zahar"));
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(l->RecordCount(), 3);
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91011);
    EXPECT_EQ(l->Fields(fEMULARE1_CodGest)->AsLargeInt(), gest);
    EXPECT_FALSE(f->StocView->Active()) << "read again at its next use, with the lock the line took";
    // the chooser left without a choice adds nothing; the article still counts as found
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrCancel); });
    EXPECT_TRUE(f->GetCitireFromScanner("zahar"));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(l->RecordCount(), 3);
    VPosDB->Emulare->NetCancel();

    // the firm that picks through class buttons gets them in the chooser too
    Seteaza("EmulBtnSelArtClase", "1");
    f = Deschide(4);
    f->Show();
    h.ExpectModal(
        [](TCustomForm &form)
        {
            EXPECT_TRUE(dynamic_cast<TEStocEmulare &>(form).GrilaButoane);
            form.SetModalResult(mrCancel);
        });
    EXPECT_TRUE(f->GetCitireFromScanner("zahar"));
    EXPECT_EQ(h.PendingExpectations(), 0);
    VPosDB->Emulare->NetCancel();
}
} // namespace

namespace
{
// The "+" button: in an invoicing interface the stock window, whatever the firm's class buttons; the window lists
// what the view brings for its filter, an empty filter nothing unless the user may list the whole stock.
TEST_F(Ecran, ThePlusButtonPicksInTheStockWindowInAnInvoicingInterfaceEvenWithClassButtons)
{
    Seteaza("EmulBtnSelArtClase", "1");
    TVPosXFrm *f = Deschide(4, true);
    f->Show();
    TDataSet *l = VPosDB->Emulare1;
    // Without this permission an empty filter lists nothing. The handler turns it on halfway, so
    // the same window is checked both ways.
    f->AllowFiltruVid = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &p = dynamic_cast<TEStocEmulare &>(form);
            // The window lists the local copy of the stock but keeps the real view beside it, and
            // the row counts compared below come from these two datasets.
            EXPECT_EQ(p.DataSet(), f->StocLocal);
            EXPECT_EQ(p.StocReal, f->StocView);
            p.GridStocEmulDoToate();
            EXPECT_TRUE(f->StocLocal->Active());
            EXPECT_EQ(f->StocLocal->RecordCount(), 0) << "an empty filter brings nothing";
            f->AllowFiltruVid = true;
            p.GridStocEmulDoToate();
            EXPECT_EQ(f->StocLocal->RecordCount(), f->StocView->RecordCount());
            // The list has to be positioned on the wanted article first, because DoSelectArt takes
            // the current row.
            ASSERT_TRUE(f->StocLocal->Locate("CodObiect", Variant(91041LL), {}));
            p.DoSelectArt();
            form.SetModalResult(mrOk);
        });
    h.Click(f->bAddArt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91041);
    EXPECT_FALSE(f->StocView->Active()) << "closed before the window: read again at its next use";
    // The next key on the keypad will therefore replace the quantity text instead of adding to it.
    EXPECT_TRUE(f->FirstTouch);

    // the view open before and left with the same rows stays open
    f->StocView->Open();
    const int randuri = f->StocView->RecordCount();
    // An empty view would make the check that it stays open prove little, so the test stops here
    // if there are no rows.
    ASSERT_GT(randuri, 0);
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrCancel); });
    h.Click(f->bAddArt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(f->StocView->Active());
    EXPECT_EQ(l->RecordCount(), 1);
    VPosDB->Emulare->NetCancel();

    // outside the invoicing interfaces the class buttons take the place of the stock window
    f = Deschide(4);
    f->Show();
    // No modal handler is queued for this click, as the class buttons on the screen do the
    // picking. The click alone adds no line.
    h.Click(f->bAddArt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(VPosDB->Emulare1->RecordCount(), 0);
    VPosDB->Emulare->NetCancel();
}
} // namespace

namespace
{
std::string Obiecte(TDataSet *l)
{
    // Lists the article codes of the lines in order, separated by spaces. It leaves the cursor
    // past the last line, so the tests go back to the first one before the next click.
    std::string r;
    for (l->First(); !l->Eof(); l->Next())
        r += (r.empty() ? "" : " ") + l->Fields(fEMULARE1_CodObiect)->AsString().toStdString();
    return r;
}

// "-": the current line with the billable-tax lines that follow it, and only those; without leave nothing; in
// storno it ends storno; on a register that reverses lines it switches to storno.
TEST_F(Ecran, TheMinusButtonDeletesTheLineAndTheTaxLinesThatFollowIt)
{
    // sugar (article 9101) carries a tax billed through the service object 91021 on sales
    for (const char *sql :
         {"UPDATE nart1 SET codtaxa1 = 8701 WHERE codarticol = 9101",
          "INSERT INTO nart1 (codnart1, codarticol, codtaxa1, anstart, lunastart) SELECT 9101, 9101, 8701, 2000, 1 "
          "WHERE NOT EXISTS (SELECT 1 FROM nart1 WHERE codarticol = 9101)",
          "INSERT INTO ntaxe (codtaxa, den_taxa, tippart, centralizat) VALUES (8701, 'SGR', 1, 0)",
          "INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, facturabil, codservfact, jvanz, anstart, lunastart) "
          "VALUES (8701, 8701, 0.5, 1, 91021, 1, 2000, 1)",
          "INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (11, 'Casa 11', 2, 11)"})
        a->ExecSQL(sql);
    TVPosXFrm *f = Deschide(4);
    f->Show();
    TDataSet *l = VPosDB->Emulare1;
    // The sequence has two tax lines after the sugar, then another article, then one more tax
    // line, so it shows both where the deletion has to stop and that a later tax line is not swept
    // along.
    for (int64_t o : {91011, 91021, 91021, 91041, 91021})
        Linie(VPosDB, 10, 10, 1, o);
    ASSERT_EQ(Obiecte(l), "91011 91021 91021 91041 91021");

    // nobody privileged: no leave, the line stays
    l->First();
    h.Click(f->BDel);
    EXPECT_EQ(Obiecte(l), "91011 91021 91021 91041 91021");

    // Gives the leave directly on the screen, so the click needs no approval from a privileged
    // person.
    f->AllowStergereRetail = true;
    l->First();
    // Sugar goes with the two tax lines behind it. Article 91041 ends the run, so the tax line
    // after it remains.
    h.Click(f->BDel);
    EXPECT_EQ(Obiecte(l), "91041 91021");
    l->First();
    h.Click(f->BDel);
    EXPECT_EQ(Obiecte(l), "91021") << "the tax line after an article without taxes stays";

    // in storno the button only ends it
    f->SetStornare(true);
    h.Click(f->BDel);
    EXPECT_FALSE(f->Stornare);
    EXPECT_EQ(l->RecordCount(), 1);
    VPosDB->Emulare->NetCancel();

    // a register that reverses lines itself: storno instead of deleting
    f = Deschide(11);
    f->Show();
    // The leave is granted here too, so the line survives because of the register's kind and not
    // for lack of permission.
    f->AllowStergereRetail = true;
    Linie(VPosDB, 10, 10, 1);
    h.Click(f->BDel);
    EXPECT_TRUE(f->Stornare);
    EXPECT_EQ(VPosDB->Emulare1->RecordCount(), 1);
    VPosDB->Emulare->NetCancel();
}
} // namespace

namespace
{
// The article's retail package: its unit and units on the line, sold at the package's price or, without one, at the
// unit's price times its units; the next article starts without it. A service without a shelf price asks it.
TEST_F(Ecran, ALineTakesTheRetailPackageAndAServiceWithoutPriceAsksIt)
{
    // Sets up a package of 6 units for the sugar without a price of its own, removes the service's
    // price and raises the stock to 100, so that several packages of 6 can be sold without meeting
    // the stock limit.
    for (const char *sql :
         {"INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9601, 1, 'bax', 6)",
          "INSERT INTO nartamb (codnartamb, codobiect, umsec, implicittipdoc, codamb) VALUES (9601, 91011, 9601, "
          "65536, 9601)",
          "UPDATE pretm SET lei = 0, pret = 0 WHERE codobiect = 91021",
          "UPDATE nirstoc SET rest = 100 WHERE codobiect = 91011"})
        a->ExecSQL(sql);
    TVPosXFrm *f = Deschide(4);
    f->Show();
    TDataSet *l = VPosDB->Emulare1;
    // Writes the line as unit, parity, list price and sale price, so one comparison covers the
    // four fields the package changes.
    auto linie = [l]
    {
        return l->Fields(fEMULARE1_DenUM)->AsString().toStdString() + " x" +
               l->Fields(fEMULARE1_Paritate)->AsString().toStdString() + " " +
               l->Fields(fEMULARE1_PretArt)->AsString().toStdString() + "/" +
               l->Fields(fEMULARE1_Pret)->AsString().toStdString();
    };
    EXPECT_TRUE(f->GetCitireFromScanner("5941000000017"));
    EXPECT_EQ(linie(), "bax x6 45/45") << "no package price: 7.50 x 6";
    // The package choice is reset after the line is made; left in place, it would be applied to
    // the next article scanned.
    EXPECT_EQ(f->glb_CodUMAmb, 0);
    // The package price is added while the screen stays open, and the next scan must already use
    // 40 instead of 45, so prices have to be read again at each scan.
    a->ExecSQL("INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, codpretm, codamb, lei) VALUES "
               "(9601, 91011, 1, 93011, 9601, 40)");
    EXPECT_TRUE(f->GetCitireFromScanner("5941000000017"));
    EXPECT_EQ(linie(), "bax x6 40/40");
    EXPECT_TRUE(f->GetCitireFromScanner("2012345012345"));
    EXPECT_EQ(l->Fields(fEMULARE1_Paritate)->AsFloat(), 1) << "an article without a package";

    // the service without a price, scanned: no stock check; the panel over the line's price, the typed price its
    // reference too
    h.ExpectModal(
        [](TCustomForm &form)
        {
            auto &p = dynamic_cast<TQlvDataPanelFrm &>(form);
            TDataSet *d = p.MainFieldEdit->DataSource()->DataSet();
            // The line may already be in insert or edit state when the panel opens over it, and
            // Edit is called only when it is in neither.
            if (d->State() != dsEdit && d->State() != dsInsert)
                d->Edit();
            d->FieldByName("Pret")->SetAsFloat(12.5);
            p.SetModalResult(mrOk);
        });
    EXPECT_TRUE(f->GetCitireFromScanner("5941000000024"));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(l->Fields(fEMULARE1_CodObiect)->AsInteger(), 91021);
    EXPECT_EQ(l->Fields(fEMULARE1_Pret)->AsFloat(), 12.5);
    // The typed price becomes the list price as well. If only the sale price changed, the line
    // would show a difference from its reference and no longer a zero discount.
    EXPECT_EQ(l->Fields(fEMULARE1_PretArt)->AsFloat(), 12.5);
    EXPECT_EQ(l->Fields(fEMULARE1_Discount)->AsFloat(), 0);
    VPosDB->Emulare->NetCancel();
}
} // namespace
