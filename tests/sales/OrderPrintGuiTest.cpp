// The order window's printouts over the sandbox, shown offscreen: the list of each order kind, the watermark, the
// several versions of "MultiPrintCom", the first printout's marks and the question before a second one, the labels,
// the 2D records of a production line; and the calculation grid of the quantities to launch, filled from stock,
// dispositions and internal orders of the session's subunit.
#include "tests/sales/OrderWindowFixture.h"

#include "crm/DocReteta.h"
#include "documents/linesources/ListComand.h"
#include "framework/grids/QlvChoose.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Process.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Printers.h"
#include "PrintQueue.h"

#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

// GoogleTest finds this overload through argument lookup on QString and uses it in failure
// messages. Without it a QString would be printed as a container of characters, which makes a
// failed comparison of captions hard to read.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// What a printout was made of.
struct Tiparire
{
    // id, wallPaper and quiet are read from the base TListDoc, so they are filled for every
    // recorded list. eticheta and scurta keep these defaults when the list is not a TListComand.
    int32_t id = 0;
    String fel, wallPaper;
    bool quiet = false, eticheta = false;
    int scurta = 0;
};

// The tests press the window's own buttons and menu items, and the list that would go to the
// printer ends in a recorder put on f->TiparesteLista. The stored order is then checked through
// ListatStocat and the header through f->H. A test that needs real output calls Stocata directly,
// so that the recorder is not installed.
class OrderPrint : public OrderWindow
{
protected:
    void TearDown() override
    {
        // The recorder captures this fixture, so it is taken off before the base class does its
        // own teardown. The check lets teardown pass when a test ended before it had a window.
        if (f)
        {
            // nothing of a test's answers must outlive its window
            f->TiparesteLista = nullptr;
        }
        OrderWindow::TearDown();
    }
    // A stored order of a kind in the window; its printouts recorded and answered with Reusit.
    TFrmComenzi *Comanda(int32_t Tip, const String &Coloane, bool Reusit = true)
    {
        // Coloane is the SET text of the order, and the same text decides the module's disposition
        // flag. The match is literal, spaces included: "displivrare=1" would store the column but
        // leave the flag false. Kinds other than 18 never get the flag here.
        Stocata(Tip, Coloane,
                [&](TComandDB *m) { m->isDispozitieLivrare = Tip == 18 && Coloane.contains("displivrare = 1"); });
        // Several tests call this in a loop, so the record starts empty for each order and a count
        // of one means one printout of this order.
        tiparite.clear();
        f->TiparesteLista = Inregistreaza(Reusit);
        return f.get();
    }
    std::function<bool(TListDoc &)> Inregistreaza(bool Reusit)
    {
        return [this, Reusit](TListDoc &l)
        {
            Tiparire t;
            t.id = l.Id;
            t.wallPaper = l.WallPaper;
            t.quiet = l.QuietMode;
            if (auto *c = dynamic_cast<TListComand *>(&l))
            {
                t.eticheta = c->FormatEticheta;
                t.scurta = c->ShortVersion;
            }
            // The first cast that matches gives the name, so a class derived from another one
            // listed here has to be tested before its base. "comanda" is the fallback for any
            // other list, which includes the labels of a disposition: those are told apart by
            // eticheta and not by fel.
            t.fel = dynamic_cast<TListAmbalaje *>(&l)         ? "ambalaje"
                    : dynamic_cast<TListComEticheteMat *>(&l) ? "materiale"
                    : dynamic_cast<TListComEticheteMan *>(&l) ? "manopera"
                    : dynamic_cast<TListComEtichete *>(&l)    ? "produse"
                                                              : "comanda";
            tiparite.push_back(t);
            return Reusit;
        };
    }
    // Reads the mark from the database and not from the window, with NULL taken as 0. The tests
    // compare it with f->H("Listat") to see that the stored value and the header on screen agree.
    int64_t ListatStocat()
    {
        return Val("SELECT COALESCE(listat, 0) FROM comanda WHERE codcomanda = " + IntToStr(codComanda)).toLongLong();
    }
    // Runs a command that asks the reprint question (answered Da) or, Asteapta false, that shows nothing modal
    // (a question would be answered No without a window, so nothing would print).
    void Intrebare(bool Asteapta, bool Da, const std::function<void()> &Comanda)
    {
        // Da has no effect in this branch. The flag is raised just around the command, so that
        // dialogs expected later in the same test are shown again.
        if (!Asteapta)
        {
            MsgDlgUnattended = true;
            Comanda();
            MsgDlgUnattended = false;
            return;
        }
        String text;
        // The answer is registered before the command runs, because a modal question keeps the
        // command from returning until someone closes it. The caption is copied while the form
        // exists and compared after the command has ended.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                // A cast to a reference throws std::bad_cast when it fails, so a modal form of
                // another type cannot pass for the question.
                auto &d = dynamic_cast<TMessageForm &>(form);
                text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
        Comanda();
        EXPECT_EQ(h.PendingExpectations(), 0) << "the question came";
        EXPECT_EQ(text, Shown("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?"));
    }
    // The printouts since the last clearing, in the order they were made, failed ones included.
    std::vector<Tiparire> tiparite;
};

TEST_F(OrderPrint, ListIdByOrderKind)
{
    struct Caz
    {
        int32_t tip;
        const char *coloane;
        // An index into the list offered by AlegeListaProductie. With -1 an order of kind 53
        // prints nothing, while the other kinds print with -1 as well, since their list does not
        // come from this choice.
        int alegere; // the production pick list's answer
        int32_t id;  // 0: nothing printed
        const char *fel;
        int scurta;
    };
    // For kind 53 the choices 1 and 2 both give list 146 and differ just in the short version
    // flag, so the id alone would not tell them apart. Choice 5 needs tiptranzactie = 1 in its
    // row, because without it the list offered ends at index 4.
    const Caz cazuri[] = {
        {8, "operat = 1", -1, 105, "comanda", 0},  {66, "operat = 1", -1, 105, "comanda", 0},
        {18, "operat = 1", -1, 122, "comanda", 0}, {18, "operat = 1, displivrare = 1", -1, 267, "comanda", 0},
        {43, "operat = 1", -1, 104, "comanda", 0}, {44, "operat = 1", -1, 123, "comanda", 0},
        {60, "operat = 1", -1, 123, "comanda", 0}, {57, "operat = 1", -1, 191, "ambalaje", 0},
        {65, "operat = 1", -1, 122, "comanda", 0}, {92, "operat = 1", -1, 384, "comanda", 0},
        {53, "operat = 1", 0, 289, "comanda", 0},  {53, "operat = 1", 1, 146, "comanda", 0},
        {53, "operat = 1", 2, 146, "comanda", 1},  {53, "operat = 1", 3, 383, "comanda", 0},
        {53, "operat = 1", 4, 463, "comanda", 0},  {53, "operat = 1, tiptranzactie = 1", 5, 314, "comanda", 0},
        {53, "operat = 1", -1, 0, "", 0},          {88, "operat = 1", -1, 0, "", 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " " + c.coloane + " " + std::to_string(c.alegere));
        Comanda(c.tip, c.coloane);
        std::vector<String> oferite;
        // Keeps the captions offered, in their order, and answers with the row's index. The
        // handler is set after Comanda, on the window that will be clicked.
        f->AlegeListaProductie = [&](const std::vector<std::pair<String, int64_t>> &l)
        {
            for (const auto &x : l)
                oferite.push_back(x.first);
            return c.alegere;
        };
        f->BPrintClick(f->BPrint);
        if (c.id == 0)
        {
            EXPECT_TRUE(tiparite.empty());
            continue;
        }
        ASSERT_EQ(tiparite.size(), 1u);
        EXPECT_EQ(tiparite[0].id, c.id);
        EXPECT_EQ(tiparite[0].fel, c.fel);
        EXPECT_EQ(tiparite[0].scurta, c.scurta);
        if (c.tip == 53)
        {
            std::vector<String> asteptat = {"Comanda", "Materiale", "Materiale - v.scurta", "Manopera",
                                            "Materiale si manopera"};
            // Choice 5 stands here for tiptranzactie = 1, as it is the one row with that column. A
            // new row with tiptranzactie = 1 and another choice would need this condition changed.
            if (c.alegere == 5)
                asteptat.push_back("Mentenanta");
            EXPECT_EQ(oferite, asteptat);
        }
    }
}

TEST_F(OrderPrint, WatermarkOfCancelledUnvalidatedAndUnapprovedOrders)
{
    // neoperat and neaprobat are the values given to the settings PrintNeoperat and
    // PrintNeaprobat, and aprobari switches approvals on in the window. An empty wp means printed
    // without a watermark, which is not the same as nullptr, where no list may reach the printer.
    struct Caz
    {
        int32_t tip;
        const char *coloane;
        bool aprobari;
        int neoperat, neaprobat;
        const char *wp; // nullptr: not printed
    };
    // "Anulat" wins over the other two: the first row is cancelled, not operated and not approved,
    // and shows just "Anulat". For kind 18 with operat = 1 and facturabil = 0, approvals on and
    // PrintNeaprobat 1 give "Neaprobat", PrintNeaprobat 0 stops the printout, and approvals off
    // give a plain page. Kind 43 prints plainly even with approvals on.
    const Caz cazuri[] = {
        {18, "anulat = 1, operat = 0, facturabil = 0", true, 1, 1, "Anulat"},
        {18, "anulat = 1, operat = 1, facturabil = 0", true, 0, 0, "Anulat"},
        {18, "operat = 0", false, 1, 0, "Neoperat"},
        {18, "operat = 0", false, 0, 0, ""},
        {18, "operat = 1, facturabil = 1", true, 1, 1, ""},
        {18, "operat = 1, facturabil = 0", true, 0, 1, "Neaprobat"},
        {18, "operat = 1, facturabil = 0", true, 0, 0, nullptr},
        {18, "operat = 1, facturabil = 0", false, 0, 0, ""},
        {8, "operat = 1, facturabil = 0", true, 0, 1, "Neaprobat"},
        {8, "operat = 1, facturabil = 0", true, 0, 0, nullptr},
        {44, "operat = 1, facturabil = 0", true, 0, 0, nullptr},
        {43, "operat = 1, facturabil = 0", true, 0, 0, ""},
        // production and packaging orders know only "Anulat" and "Neoperat"
        {53, "operat = 1, facturabil = 0", true, 0, 0, ""},
        {53, "operat = 0", true, 1, 0, "Neoperat"},
        {57, "anulat = 1, operat = 1", true, 0, 0, "Anulat"},
        {57, "operat = 1, facturabil = 0", true, 0, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " " + c.coloane);
        Seteaza("PrintNeoperat", IntToStr(c.neoperat));
        Seteaza("PrintNeaprobat", IntToStr(c.neaprobat));
        Comanda(c.tip, c.coloane);
        // The three flags are set together, so a row does not depend on which of them its order
        // kind consults. They belong to the window and so have to be set again after each Comanda.
        f->AprobariCmdFurn = f->AprobariCmdCl = f->AprobariCmdSub = c.aprobari;
        // Index 0 is the plain "Comanda" list of a production order, so the rows of kind 53 get
        // past the choice and reach the watermark.
        f->AlegeListaProductie = [](const std::vector<std::pair<String, int64_t>> &) { return 0; };
        f->BPrintClick(f->BPrint);
        if (!c.wp)
        {
            EXPECT_TRUE(tiparite.empty());
            continue;
        }
        ASSERT_EQ(tiparite.size(), 1u);
        // QString treats a null and an empty string as equal, so a list whose WallPaper was never
        // set also satisfies the rows with "".
        EXPECT_EQ(tiparite[0].wallPaper, String(c.wp));
    }
}

TEST_F(OrderPrint, SeveralVersionsByMultiPrintCom)
{
    struct Caz
    {
        int multi;
        int32_t tip;
        const char *coloane;
        bool multiple;
    };
    // The rows fix which kinds each setting covers: 4 takes both 18 and 8, 3 takes 18 with or
    // without displivrare, 1 takes 8, and 0 leaves 18 with a single printout. Kind 43 is printed
    // once even with 4.
    const Caz cazuri[] = {
        {4, 18, "operat = 1", true},
        {4, 18, "operat = 1, displivrare = 1", true},
        {4, 8, "operat = 1", true},
        {3, 18, "operat = 1", true},
        {3, 18, "operat = 1, displivrare = 1", true},
        {3, 8, "operat = 1", false},
        {1, 8, "operat = 1", true},
        {1, 18, "operat = 1", false},
        {0, 18, "operat = 1", false},
        {4, 43, "operat = 1", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.tip) + " " + c.coloane);
        Seteaza("MultiPrintCom", IntToStr(c.multi));
        Comanda(c.tip, c.coloane);
        int cerute = 0;
        f->CereVersiuniLista = [&](int64_t Id, std::vector<intptr_t> &v, bool &automat)
        {
            ++cerute;
            // The same version is asked for twice, so one press of the button must give two
            // printouts. automat then makes them quiet, while a row without several versions never
            // calls this handler and its single list is not quiet.
            v = {intptr_t(PackListTag(Id, 0)), intptr_t(PackListTag(Id, 0))};
            automat = true;
            return true;
        };
        f->BPrintClick(f->BPrint);
        EXPECT_EQ(cerute, c.multiple ? 1 : 0);
        ASSERT_EQ(tiparite.size(), c.multiple ? 2u : 1u);
        EXPECT_EQ(tiparite[0].quiet, c.multiple) << "the automatic choice prints quietly";
    }
}

// The first half asks for two versions of an order that may not be printed unapproved, and neither
// comes out. The second half lets an approved order through to a recorder that answers false, so
// the printout is tried once and the mark has to stay 0 in both the database and the header.
TEST_F(OrderPrint, AnUnapprovedOrderEndsTheSeriesAndAFailedPrintMarksNothing)
{
    Seteaza("MultiPrintCom", "4");
    Seteaza("PrintNeaprobat", "0");
    Comanda(18, "operat = 1, facturabil = 0");
    f->AprobariCmdCl = true;
    f->CereVersiuniLista = [](int64_t Id, std::vector<intptr_t> &v, bool &)
    {
        v = {intptr_t(PackListTag(Id, 0)), intptr_t(PackListTag(Id, 0))};
        return true;
    };
    f->BPrintClick(f->BPrint);
    EXPECT_TRUE(tiparite.empty());
    // Back to a single printout: the next order has facturabil = 1, so nothing but the recorder's
    // false answer can keep it from being marked.
    Seteaza("MultiPrintCom", "0");
    Comanda(18, "operat = 1, facturabil = 1", false);
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(tiparite.size(), 1u);
    EXPECT_EQ(ListatStocat(), 0);
    EXPECT_EQ(f->H("Listat")->AsInteger(), 0);
    EXPECT_TRUE(f->Nav->Enabled()) << "the navigator is given back";
}

// Each row prints once without a question. A kind that is marked then gets the question twice,
// answered No and then Yes, so the count goes 1, 1, 2. A kind that is not marked prints again at
// once, so its count goes 1, 2.
TEST_F(OrderPrint, FirstPrintoutMarkedOnlyOnFollowedKindsAndTheSecondAsksFirst)
{
    // Needed for the disposition row: with this setting on, its first printout turns facturabil
    // and verificat from 0 to 1.
    Seteaza("DispListatFacturabil", "1");
    struct Caz
    {
        int32_t tip;
        const char *coloane;
        bool marcat;
    };
    const Caz cazuri[] = {{18, "operat = 1, facturabil = 1", true},
                          {18, "operat = 1, displivrare = 1, facturabil = 0, verificat = 0", true},
                          {43, "operat = 1", true},
                          {53, "operat = 1", true},
                          {57, "operat = 1", true},
                          {8, "operat = 1", false},
                          {44, "operat = 1, facturabil = 1", false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " " + c.coloane);
        Comanda(c.tip, c.coloane);
        f->AlegeListaProductie = [](const std::vector<std::pair<String, int64_t>> &) { return 0; };
        const bool dl = String(c.coloane).contains("displivrare = 1");
        Intrebare(false, false, [&] { f->BPrintClick(f->BPrint); });
        ASSERT_EQ(tiparite.size(), 1u);
        EXPECT_EQ(ListatStocat(), c.marcat ? 1 : 0);
        EXPECT_EQ(f->H("Listat")->AsInteger(), c.marcat ? 1 : 0) << "the header is read again";
        if (dl)
        {
            EXPECT_EQ(
                Val("SELECT facturabil || '/' || verificat FROM comanda WHERE codcomanda = " + IntToStr(codComanda)),
                "1/1");
            EXPECT_EQ(f->H("Facturabil")->AsInteger(), 1);
            EXPECT_EQ(f->H("Verificat")->AsInteger(), 1);
            // the second printout leaves the disposition as it finds it
            Exec("UPDATE comanda SET facturabil = 0 WHERE codcomanda = " + IntToStr(codComanda));
        }
        if (!c.marcat)
        {
            // an order never marked is never asked about
            Intrebare(false, false, [&] { f->BPrintClick(f->BPrint); });
            EXPECT_EQ(tiparite.size(), 2u);
            continue;
        }
        Intrebare(true, false, [&] { f->BPrintClick(f->BPrint); });
        EXPECT_EQ(tiparite.size(), 1u) << "No prints nothing";
        Intrebare(true, true, [&] { f->BPrintClick(f->BPrint); });
        EXPECT_EQ(tiparite.size(), 2u);
        // The mark is a bit already set by the first printout, so printing again leaves 1 and does
        // not count up to 2.
        EXPECT_EQ(ListatStocat(), 1);
        if (dl)
            EXPECT_EQ(Val("SELECT facturabil FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "0");
    }
}

TEST_F(OrderPrint, APrintedClientOrderIsLockedWhenTheFirmSaysSo)
{
    Seteaza("ComListatBlocat", "1");
    Comanda(18, "operat = 1, facturabil = 1");
    // The recorder answers true by default, so this counts as a successful printout. The lock is
    // checked both in the stored order and in the window's check box, which must follow without
    // reopening the order.
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(Val("SELECT COALESCE(blocat, 0) FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "1");
    EXPECT_TRUE(f->ChkBlocat->Checked());
}

// Each kind of label has a bit of its own in listat, apart from the 1 of the order's printout. The
// products row goes from 0 to 4 with the first labels and stays 4 with the second. The steps per
// row are configure, print, configure, print, hence the counts 1 to 4.
TEST_F(OrderPrint, LabelsMarkTheirBitOnceAndConfiguringMarksNothing)
{
    struct Caz
    {
        int32_t tip;
        const char *coloane;
        const char *meniu;
        int32_t id;
        const char *fel;
        int bit;
        // False for the labels of a disposition: they set bit 32 like the others set theirs, but a
        // second run prints without asking.
        bool intreaba; // the second printout asks
    };
    const Caz cazuri[] = {
        {53, "operat = 1", "Listare etichete - produse", 213, "produse", 4, true},
        {53, "operat = 1", "Listare etichete - materiale", 367, "materiale", 8, true},
        {53, "operat = 1", "Listare etichete - manopera", 382, "manopera", 16, true},
        {18, "operat = 1, displivrare = 1", "Listare etichete", 267, "comanda", 32, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.meniu);
        Comanda(c.tip, c.coloane);
        // configuring first: no question, no mark
        String config = c.meniu;
        // Derives the matching configuration item from the printing one: "Listare etichete -
        // produse" becomes "Configurare lista - produse", and plain "Listare etichete" becomes
        // "Configurare lista".
        config.replace("Listare etichete", "Configurare lista");
        // Configuring hands its list to the same TiparesteLista, so it is counted among the
        // printouts. What sets it apart is eticheta, false here and true for the labels
        // themselves, and that listat stays 0.
        f->Meniu(config)->Click();
        ASSERT_EQ(tiparite.size(), 1u);
        EXPECT_EQ(tiparite[0].id, c.id);
        EXPECT_EQ(tiparite[0].fel, c.fel);
        EXPECT_FALSE(tiparite[0].eticheta);
        EXPECT_EQ(ListatStocat(), 0);
        Intrebare(false, false, [&] { f->Meniu(c.meniu)->Click(); });
        ASSERT_EQ(tiparite.size(), 2u);
        EXPECT_TRUE(tiparite[1].eticheta);
        EXPECT_EQ(ListatStocat(), c.bit);
        EXPECT_EQ(f->H("Listat")->AsInteger(), c.bit);
        f->Meniu(config)->Click();
        EXPECT_EQ(tiparite.size(), 3u) << "configuring never asks";
        Intrebare(c.intreaba, true, [&] { f->Meniu(c.meniu)->Click(); });
        EXPECT_EQ(tiparite.size(), 4u);
        EXPECT_EQ(ListatStocat(), c.bit);
    }
}

TEST_F(OrderPrint, AutoPrintOfADispositionPrintsItsLabels)
{
    // the window's first activation prints: its seams are set before it shows
    const int64_t cod = ++codComanda;
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, operat, displivrare) VALUES (" +
         IntToStr(cod) + ", 18, DATE '2024-01-15', 2024, 1, 1793, 1, 1)");
    // The list was read before this order was inserted. It is reloaded so that Go can find the
    // row, and the order has to be current before ComandTable is opened.
    list->Reload();
    TQlvDBModule::AllocModule(ComandDB, ordertests::ComandClass, a);
    m = ComandDB;
    m->SetTag(18);
    m->ComandTable->SetConnection(a);
    m->ComandTable->SetCurrentView(list.get());
    m->isDispozitieLivrare = true;
    // Set on the module before the window exists, since the window acts on it when first shown.
    m->AutoPrint = true;
    ASSERT_TRUE(list->Go(cod));
    m->ComandTable->Open();
    f = std::make_unique<TFrmComenzi>(nullptr);
    tiparite.clear();
    // Between construction and Show is the one place for the recorder: earlier there is no window,
    // and later the automatic printout would already have gone past it.
    f->TiparesteLista = Inregistreaza(true);
    f->Show();
    h.ProcessMessages();
    ASSERT_EQ(tiparite.size(), 1u);
    EXPECT_EQ(tiparite[0].id, 267);
    EXPECT_TRUE(tiparite[0].eticheta);
    // Just the label bit is set, without the 1 of the ordinary printout, although the list has the
    // same id 267 as the disposition itself.
    EXPECT_EQ(ListatStocat(), 32);
}

TEST_F(OrderPrint, TheRecordOfAProductionLineIn2D)
{
    Exec("UPDATE nartobj SET codextern = 'EXT-7' WHERE codobiect = 1");
    // The client order with number 55 and its line with the remark "rosu" are what the production
    // line must lead back to. The production order's own number does not appear in the result.
    Exec(
        "INSERT INTO comanda (codcomanda, tipdoc, datadoc, nrdoc, subunitatea) VALUES (7861001, 18, DATE '2024-01-10', "
        "55, 1793)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, obs) VALUES (7861002, 7861001, 1, 'rosu')");
    Comanda(53, "operat = 1");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (7861003, " + IntToStr(codComanda) +
         ", 1), (7861004, " + IntToStr(codComanda) + ", 1), (7861005, " + IntToStr(codComanda) + ", 1)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (7861006, 7861003, 7861002), "
         "(7861007, 7861005, 7869999)");
    EXPECT_EQ(f->Inregistrare2D(7861003), "EXT-7_55_rosu");
    EXPECT_EQ(f->Inregistrare2D(7861004), "") << "a line without a link";
    EXPECT_EQ(f->Inregistrare2D(7861005), "") << "a link to a client line that is gone";
}

TEST_F(OrderPrint, ACancelledClientOrderPrintedQuietlyOnTheMachinesPrinter)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    Seteaza("MultiPrintCom", "4");
    // Stocata is called directly and not through Comanda, so TiparesteLista is not replaced and
    // the list is really rendered. The order line is inserted from the callback, where codComanda
    // already holds the new order's number.
    Stocata(18, "operat = 1, anulat = 1, partener = 7001",
            [this](TComandDB *)
            {
                Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, tiplinie, pu, "
                     "cantcomandat, cantacceptat, restacceptat) VALUES (7861101, " +
                     IntToStr(codComanda) + ", 1, 1, '=', 10, 2, 2, 2)");
            });
    f->CereVersiuniLista = [](int64_t Id, std::vector<intptr_t> &v, bool &automat)
    {
        // A single version, chosen automatically, so that exactly one job is expected in the
        // queue.
        v = {intptr_t(PackListTag(Id, 0))};
        automat = true;
        return true;
    };
    // the print dialog asks the user's printing rights: every right granted
    QLVDB_UserCode = 0;
    f->BPrintClick(f->BPrint);
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    // The text is taken back out of the printed PDF, so the watermark is checked as it appears on
    // the page and not just as a property of the list.
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    EXPECT_TRUE(text.contains("Comanda client")) << text.toStdString();
    EXPECT_TRUE(text.contains("Anulat")) << "the watermark of a cancelled order";
    EXPECT_EQ(ListatStocat(), 1);
}

TEST_F(OrderPrint, TheRecipesInstructionsAfterTheProductionPrintoutAndOnRequest)
{
    struct Aratat
    {
        String fisier, fel, nume;
        QByteArray continut;
        bool faraAfisare;
    };
    std::vector<Aratat> aratate;
    // The hook is global and its lambda holds a reference to the local aratate, so it has to be
    // cleared before the test returns.
    DocRetetaHooks().Arata = [&](const String &Fisier, const String &Fel, const String &Nume, const QByteArray &C,
                                 bool Fara) {
        aratate.push_back({Fisier, Fel, Nume, C, Fara});
    };
    Exec("UPDATE nartobj SET denumire = 'Masa' WHERE codobiect = 1");
    // Recipe 71 has two instruction files and 72 has one, while 73 has just a document of another
    // tipdocument. One file has its content stored in doc; the others have NULL there and are
    // known by their name alone.
    Exec("INSERT INTO documente (coddocument, tipdoc, coddoc, filename, doc, tipdocument) VALUES "
         "(7861201, 504, 71, 'C:\\Instr\\masa.pdf', 'pdf', 3), (7861202, 504, 71, 'alta.html', NULL, 3), "
         "(7861203, 504, 72, '/srv/instr/scaun.html', NULL, 3), (7861204, 504, 73, 'poza.png', NULL, 1)");
    Stocata(53, "operat = 1",
            [this](TComandDB *)
            {
                const String c = IntToStr(codComanda);
                Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, codreteta) VALUES "
                     "(7861211, " +
                     c + ", 1, 1, 72), (7861212, " + c + ", 2, 1, 0), (7861213, " + c + ", 3, 1, 71), (7861214, " + c +
                     ", 4, 1, 73)");
            });
    tiparite.clear();
    f->TiparesteLista = Inregistreaza(true);
    f->AlegeListaProductie = [](const std::vector<std::pair<String, int64_t>> &) { return 0; };
    Seteaza("ListAutInstr", "0");
    f->BPrintClick(f->BPrint);
    EXPECT_TRUE(aratate.empty());
    Seteaza("ListAutInstr", "1");
    // The printout made with the setting off has already marked the order, so this one brings the
    // reprint question and needs a Yes to go on to the instructions.
    Intrebare(true, true, [&] { f->BPrintClick(f->BPrint); });
    ASSERT_EQ(aratate.size(), 2u) << "one file per line with a recipe that has instructions";
    EXPECT_EQ(aratate[0].fisier, "/srv/instr/scaun.html");
    EXPECT_EQ(aratate[0].fel, "HTML");
    EXPECT_TRUE(aratate[0].continut.isEmpty());
    EXPECT_EQ(aratate[1].fisier, "C:\\Instr\\masa.pdf");
    EXPECT_EQ(aratate[1].fel, "PDF");
    EXPECT_EQ(aratate[1].continut, QByteArray("pdf"));
    EXPECT_EQ(aratate[1].nume, "Masa");
    EXPECT_TRUE(aratate[0].faraAfisare && aratate[1].faraAfisare) << "taken without the choice";
    aratate.clear();
    int randuri = 0;
    // On request the files go through a choice window first. It offers two rows, and confirming it
    // without touching the selection shows both, this time with faraAfisare false.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &c = dynamic_cast<TChooseFrm &>(form);
            randuri = c.Count();
            h.Click(c.BOK);
        });
    f->BInstructiuniClick(f->BInstructiuni);
    EXPECT_EQ(randuri, 2);
    ASSERT_EQ(aratate.size(), 2u);
    EXPECT_FALSE(aratate[0].faraAfisare);
    DocRetetaHooks().Arata = nullptr;
}

// ---- the quantities to launch

class LaunchQuantities : public OrderWindow
{
protected:
    // Article stock is counted by management unit, so the tests need three of them: 78601 and
    // 78603 belong to subunit 1793 and differ by tip, while 78609 belongs to subunit 5 and its
    // stock must not be counted.
    void SetUp() override
    {
        OrderWindow::SetUp();
        // a warehouse and a section of the session's subunit, a warehouse of another subunit
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit, tip) VALUES (78601, 'Depozit', 1793, 0), "
             "(78603, 'Sectie', 1793, 3), (78609, 'Alt depozit', 5, 0)");
    }
    // a stock line of an article in a management unit (its receipt operated or not)
    int64_t Stoc(int64_t Gest, int64_t Art, double Rest, int Operat = 1)
    {
        // One counter gives the keys of both the receipt and its stock line. The stock line's key
        // is returned because reservations refer to that.
        const int64_t nir = ++cod, stoc = ++cod;
        Exec("INSERT INTO nir (codnir, gest, operat) VALUES (" + IntToStr(nir) + ", " + IntToStr(Gest) + ", " +
             IntToStr(Operat) + ")");
        // FloatToStr may write a decimal comma, which SQL would read as a separator between two
        // values, so it is turned into a point.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest) VALUES (" + IntToStr(stoc) + ", " +
             IntToStr(nir) + ", " + IntToStr(Gest) + ", " + IntToStr(Art) + ", " + FloatToStr(Rest).replace(",", ".") +
             ")");
        return stoc;
    }
    // a new order with lines of these articles, certainties and estimates
    void Comanda(std::initializer_list<std::tuple<int64_t, double, double>> Linii)
    {
        Fereastra(18);
        for (const auto &[art, cert, est] : Linii)
            Linie(
                [&](TDataSet *d)
                {
                    d->FieldByName("CodObiect")->SetAsLargeInt(art);
                    d->FieldByName("CantCert")->SetAsFloat(cert);
                    d->FieldByName("CANTESTIMAT")->SetAsFloat(est);
                });
    }
    // Rand counts from 1. Reading a value moves the table to that line and leaves it there.
    double Col(int Rand, const char *Camp)
    {
        L()->SetRecNo(Rand);
        return L()->FieldByName(Camp)->AsFloat();
    }
    int64_t cod = 7862000;
};

TEST_F(LaunchQuantities, AcceptedIsOrderedLessWhatIsCoveredAndNeverNegative)
{
    Comanda({{1, 10, 5}, {2, 3, 0}});
    for (int r : {1, 2})
    {
        L()->SetRecNo(r);
        L()->Edit();
        L()->FieldByName("STOCDEPOZIT")->SetAsFloat(4);
        L()->FieldByName("STOCSECTIE")->SetAsFloat(3);
        L()->Post();
    }
    f->GComandatClick(nullptr);
    EXPECT_EQ(Col(1, "CantComandat"), 15);
    EXPECT_EQ(Col(1, "CantAcceptat"), 8);
    EXPECT_EQ(Col(2, "CantComandat"), 3);
    EXPECT_EQ(Col(2, "CantAcceptat"), 0) << "stock above the order";
}

TEST_F(LaunchQuantities, FreeStockOfTheSessionsSubunitOnTheFirstLineOfItsArticle)
{
    const int64_t s1 = Stoc(78601, 1, 5);
    Stoc(78601, 1, 2, 0); // a receipt not operated
    Stoc(78609, 1, 100);  // another subunit
    Stoc(78603, 1, 3);    // the section
    Stoc(78601, 3, 50);   // an article the order does not have
    const int64_t s2 = Stoc(78601, 2, 6);
    // reserved for client lines: 1 of the first stock line; 2 and 1 of the second, counted once each
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, rest) VALUES (7862901, " + IntToStr(s1) +
         ", 11, 1), (7862902, " + IntToStr(s2) + ", 12, 2), (7862903, " + IntToStr(s2) + ", 13, 1), (7862904, " +
         IntToStr(s1) + ", 0, 4)");
    Comanda({{1, 10, 0}, {1, 10, 0}, {2, 20, 0}});
    f->GDepozitClick(nullptr);
    EXPECT_EQ(Col(1, "STOCDEPOZIT"), 4);
    EXPECT_EQ(Col(1, "CantAcceptat"), 6);
    EXPECT_EQ(Col(2, "STOCDEPOZIT"), 0) << "only the first line of an article";
    EXPECT_EQ(Col(2, "CantAcceptat"), 2) << "the second line keeps its values";
    EXPECT_EQ(Col(3, "STOCDEPOZIT"), (6 - 2) + (6 - 1));
    EXPECT_EQ(Col(3, "CantAcceptat"), 11);
    // Section stock is taken off on top of the warehouse stock already in the line: 10 - 4 - 3 =
    // 3.
    f->GSectieClick(nullptr);
    EXPECT_EQ(Col(1, "STOCSECTIE"), 3);
    EXPECT_EQ(Col(1, "CantAcceptat"), 3);
    // Three lines but two distinct articles, so the temporary table holds an article once even
    // when the order repeats it.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_manevra"), "2") << "the order's articles";
    // the stock goes: the lines keep what they had
    Exec("UPDATE nirstoc SET rest = 0 WHERE codobiect = 1");
    f->GDepozitClick(nullptr);
    EXPECT_EQ(Col(1, "STOCDEPOZIT"), 4);
}

TEST_F(LaunchQuantities, StillToLaunchAndStillToHandOver)
{
    // Creates an operated, open order of subunit 1793 and then applies Coloane over those values,
    // so a caller names just what differs. Linie is the value of restlansat, left out of the
    // insert when empty. The key returned is that of the line and not of the order.
    auto comanda = [&](int32_t Tip, const String &Coloane, int64_t Art, const String &Linie)
    {
        const int64_t c = ++cod, l = ++cod;
        Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, subunitatea, operat, inchisa, displivrare) VALUES (" +
             IntToStr(c) + ", " + IntToStr(Tip) + ", DATE '2024-01-10', 1793, 1, 0, 0)");
        if (!Coloane.isEmpty())
            Exec("UPDATE comanda SET " + Coloane + " WHERE codcomanda = " + IntToStr(c));
        Exec(String("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect") +
             (Linie.isEmpty() ? "" : ", restlansat") + ") VALUES (" + IntToStr(l) + ", " + IntToStr(c) + ", " +
             IntToStr(Art) + (Linie.isEmpty() ? "" : ", " + Linie) + ")");
        return l;
    };
    // This is the order that counts, with 4 left to launch. The four after it carry 10 and miss
    // one condition each: closed, not operated, another subunit, another value of displivrare. A
    // filter that fails would show up as an extra 10.
    comanda(18, "displivrare = 2", 1, "4");
    comanda(18, "displivrare = 2, inchisa = 1", 1, "10");
    comanda(18, "displivrare = 2, operat = 0", 1, "10");
    comanda(18, "displivrare = 2, subunitatea = 5", 1, "10");
    comanda(18, "displivrare = 1", 1, "10");
    // Each internal order gets a component of kind 0 with the given rest and one of kind 1 with
    // 30, so counting the wrong kind would be plain in the sum.
    auto productie = [&](int64_t Art, double Rest, const String &Coloane = String())
    {
        const int64_t l = comanda(53, Coloane, Art, String());
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, rest) VALUES (" + IntToStr(++cod) +
             ", " + IntToStr(l) + ", " + IntToStr(Art) + ", 0, " + FloatToStr(Rest) + "), (" + IntToStr(++cod) + ", " +
             IntToStr(l) + ", " + IntToStr(Art) + ", 1, 30)");
        return l;
    };
    productie(1, 2);
    const int64_t pentruFurnizor = productie(1, 7), pentruClient = productie(1, 9), pentruDP = productie(1, 1);
    productie(1, 20, "inchisa = 1");
    // Makes a source order of the given kind and links the production line to it. The source line
    // has no restlansat, so even one with displivrare 2 adds nothing to RESTDPS.
    auto leaga = [&](int64_t Linie, int32_t Tip, int32_t Disp)
    {
        const int64_t sursa = comanda(Tip, "displivrare = " + IntToStr(Disp), 1, String());
        Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda) VALUES (" + IntToStr(++cod) + ", " +
             IntToStr(Linie) + ", " + IntToStr(sursa) + ")");
    };
    leaga(pentruFurnizor, 8, 0);
    leaga(pentruClient, 18, 0);
    leaga(pentruDP, 18, 2);
    Comanda({{1, 20, 0}});
    f->GRestDPSClick(nullptr);
    EXPECT_EQ(Col(1, "RESTDPS"), 4);
    EXPECT_EQ(Col(1, "CantAcceptat"), 16);
    f->GRestCMDClick(nullptr);
    // The unlinked order gives 2 and the one linked to a displivrare 2 order gives 1. The 7 tied
    // to an order of kind 8, the 9 tied to a plain client order and the 20 of a closed order are
    // left out. Accepted is then 20 - 4 - 3 = 13.
    EXPECT_EQ(Col(1, "RESTCMD"), 3) << "components of kind 0 of running internal orders not serving other orders";
    EXPECT_EQ(Col(1, "CantAcceptat"), 13);
}

TEST_F(LaunchQuantities, TheGridShowsInItsDialogAndHidesAgain)
{
    Comanda({{1, 1, 0}});
    String titlu;
    // Takes the place of the dialog, so the grid can be examined at the moment it would be on
    // screen. It has to be visible inside this call and hidden once BCalculClick has returned.
    QlvDBTablesHooks().AskForData = [&](TObject *c, const String &t)
    {
        titlu = t;
        EXPECT_EQ(c, f->GCalcul);
        EXPECT_TRUE(f->GCalcul->Visible());
    };
    f->BCalculClick(nullptr);
    EXPECT_EQ(titlu, "Stabilire necesar de produs");
    EXPECT_FALSE(f->GCalcul->Visible());
    std::vector<String> titluri;
    // Columns are looked up by field name, so the captions are checked whatever the order of the
    // columns in the grid.
    for (const char *c :
         {"CantCert", "CANTESTIMAT", "CantComandat", "STOCDEPOZIT", "STOCSECTIE", "RESTDPS", "RESTCMD", "CantAcceptat"})
        titluri.push_back(f->GCalcul->GetColumnByFieldName(c)->Title()->Caption());
    EXPECT_EQ(titluri, (std::vector<String>{"Certitudini", "Estimari", "Comandat", "In depozit", "In sectie",
                                            "De lansat", "De predat", "Acceptat"}));
}
} // namespace
