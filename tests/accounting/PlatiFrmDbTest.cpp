// The payment document window over sandbox documents, headless: what each document type shows, the allotted
// total's colour, the rate button, the paying account's currency check and balance, the guards of every choice,
// the partner balances as this document changes them, advances, the lines made from the obligations dialog and the
// summary that follows them, the amount of a payee spread over its obligations, the budget balance of
// authorisation lines and the rights of approval and of the authorisation date. Every message and dialog is
// answered in order through the driver; amounts are checked against the server's NUMERIC sums.
#include "accounting/payments/PlatiFrm.h"
#include "accounting/treasury/NPlatiDB.h"
#include "documents/obligations/CObligPIF.h"
#include "nomenclatures/NPartDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"
#include "framework/text/MlText.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "PrintQueue.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Drives the payment window in a sandbox database by calling its handlers directly, as a click or
// a key would, and reads the outcome from the tables of the shared module PlatiDB. The fixture
// seeds the data, opens one document at a time and closes it again. The lines live in Plati1, or
// Plati2 for payments to persons, the row per payee in PlatiPart and the total in the header, and
// most tests check that the three still agree after a choice. Modal windows are answered by
// expectations queued on the harness in the order the windows will open, so an expectation must be
// queued before the call that raises its window.
FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
// Takes the first column whose field name matches without regard to case and returns its visible
// flag.
bool ColoanaPlatiVizibila(TQlvDBGrid *g, const char *Camp)
{
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (SameText(g->Columns()->Items(i)->FieldName(), Camp))
            return g->Columns()->Items(i)->Visible();
    // Returning false alone would let a check for a hidden column pass on a mistyped name, so a
    // missing column also fails the test.
    ADD_FAILURE() << "no column " << Camp;
    return false;
}

// Fixture for one open payment document. Tests change the header and the lines through the data
// module, and reopen with Deschide whenever something read at opening has to change, such as the
// document type, the platform mode or the user's rights.
class PlatiFrm : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The working context matches the seeded rows: subunit 2 and June 2024. The balances and
        // the budget columns looked up later depend on this year and month.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        // The server session is told the same user and subunit as the client variables above; the
        // two pairs have to stay equal.
        Exec("SELECT pkg_globals_setuserid(1)");
        Exec("SELECT pkg_globals_setsubunitate(2)");
        // The eight constants get the codes 97401 to 97408 and start at "0". A test that needs
        // another value changes it through Constanta.
        int cod = 97401;
        for (const char *s : {"DoarPlatiMT103", "WarnAvansFurn", "BancaCursTrezor", "DenNodCompleta",
                              "ProiectAnaliza", "AllPlatiMT100", "ValidareMajorari", "PlatiOrdFurn"})
            ConstantaNoua(cod++, s, "0");
        Seed();
        Constante();
        k->QuietMode = true;
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        // The flag is global to the process, so its old value is kept for TearDown, as is the
        // program folder below.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        fostFolder = ProgramFolder();
        // The program folder becomes this test's own temporary directory, which QTemporaryDir
        // removes together with the fixture. Its path has no trailing slash, so one is added.
        platform::SetProgramFolder(dir.path() + "/");
    }
    void TearDown() override
    {
        // The document is closed first because the module's table and the browse list still use
        // the connection of the base fixture.
        Inchide();
        MsgDlgUnattended = oldUnattended;
        platform::SetProgramFolder(fostFolder);
        LunaLucru::TearDown();
    }

    // Supplier 2 owes NIR 41 (1000), NIR 42 (300.10) and NIR 43 (200.20, of which 38 VAT paid apart) in June 2024; it keeps one default lei
    // account; the paying accounts 9811 (lei, balance 5000) and 9812 (EUR, 1000 in currency); number books of
    // both document types.
    void Seed()
    {
        // The statements run in list order, so the bank comes before its accounts, and the
        // documents and their general rows before the obligations that carry their codes. The
        // obligations total 1000 + 300.10 + 200.20 = 1500.30, or 1462.30 without the 38 of VAT,
        // which is where the balance test starts. The doclink rows tie book 9741 to window type 55
        // and book 9742 to type 105.
        for (const char *s : {
                 "INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)",
                 "INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING",
                 "INSERT INTO nbank (codbank, denumire, codswift, codbnr) VALUES (9801, 'Banca Test', 'BTRLRO22', 'BTRL')",
                 "INSERT INTO nbankcont (codbankcont, codbank, nrcont, codmoneda) VALUES "
                 "(9811, 9801, 'RO49BTRL0000000000000001', 0), (9812, 9801, 'RO49BTRL0000000000000002', 2)",
                 "INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES "
                 "(9811, 2024, 6, 5000, 0), (9812, 2024, 6, 4900, 1000)",
                 "INSERT INTO npartb (codpartb, codpart, contbanca, codbank, codmoneda, implicit, tipcomision) VALUES "
                 "(9821, 2, 'RO12 BTRL 0000 0000 0000 0001', 9801, 0, 1, 3)",
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
                 "luna, operat, ordonantat) VALUES (9001, 1, 41, '2024-06-01', 2, 0, 'NIR', 2, 2024, 6, 1, 0),"
                 "(9002, 1, 42, '2024-06-02', 2, 0, 'NIR', 2, 2024, 6, 1, 0),"
                 "(9003, 1, 43, '2024-06-03', 2, 0, 'NIR', 2, 2024, 6, 1, 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
                 "(9101, 1, 9001, 0, 1, 100), (9102, 1, 9002, 0, 1, 100), (9103, 1, 9003, 0, 1, 100)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, coddoc, codpart, semnificatie, icont, valoare, "
                 "dincaretva, rest, resttva, termen, majorari, contbanktranzactie) VALUES "
                 "(9201, 9101, 9001, 2, 100, 2, 1000, 0, 1000, 0, '2024-06-30', 0, 0),"
                 "(9202, 9102, 9002, 2, 100, 2, 300.10, 0, 300.10, 0, '2024-06-30', 0, 0),"
                 "(9203, 9103, 9003, 2, 100, 2, 200.20, 38, 200.20, 38, '2024-06-30', 0, 0)",
                 "INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (9741, 'OP', 'Ordine de plata', 'OP', 1, 100, 0, 2), "
                 "(9742, 'ORD', 'Ordonantari', 'ORD', 1, 100, 0, 2)",
                 "INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9741, 9741, 55), (9742, 9742, 105)",
                 "INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9741, "
                 "1, 100), (nextval('seq_docfree'), 9742, 1, 100)",
             })
            Exec(s);
    }
    void Constanta(const char *Simbol, const char *Valoare)
    {
        // The value is set straight on the object k hands out and no statement is issued here. The
        // advance test uses this to change WarnAvansFurn for each case before it opens the window.
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // The window over a new document of the type (in insert, dated 12.06.2024 unless told) or over stored Cod.
    void Deschide(int32_t Tip, int64_t Cod = 0, bool Datat = true)
    {
        // Closing first lets a test open one document after another, with a new module, list and
        // window each time.
        Inchide();
        TQlvDBModule::AllocModule(PlatiDB, &TPlatiDB::Make, conn);
        // The type and the platform mode are set on the module before the window is built, because
        // the window arranges its panels and columns from them as it opens.
        PlatiDB->SetTag(Tip);
        PlatiDB->ExportBRDKyriba = Kyriba;
        // The list plays the part of the browse view behind the master table. Moving it to Cod
        // makes that document the current one, which NetEdit then opens for editing.
        list = std::make_unique<BrowseList>(conn, "SELECT codplata FROM plati ORDER BY codplata", "PKG_PLATI");
        if (Cod)
        {
            EXPECT_TRUE(list->Go(Cod));
        }
        TQlvDBMasterTable *t = PlatiDB->PlatiTable;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        t->Open();
        // Either way the document ends up being edited, so handlers that write to the header can
        // work at once.
        if (Cod)
            t->NetEdit();
        else
        {
            t->NetAppend();
            if (Datat)
                t->Fields(fPLATI_Data)->SetAsDateTime(EncodeDate(2024, 6, 12));
            else
                t->Fields(fPLATI_Data)->Clear();
        }
        // The window comes last, once the module's table is open and in its edit state. It has no
        // owner, so Inchide has to delete it.
        f = new TEPlati(nullptr);
        f->Show();
        // Lets the events queued by Show run before the test looks at the window.
        h.ProcessMessages();
    }
    void Inchide()
    {
        // The window goes first, then the obligations dialog, then the module whose tables both of
        // them show. With nothing open this does no harm: deleting a null pointer has no effect
        // and the module part is skipped.
        delete f;
        f = nullptr;
        delete EObligPIF;
        EObligPIF = nullptr;
        if (PlatiDB)
        {
            TQlvDBMasterTable *t = PlatiDB->PlatiTable;
            // A document still in edit or insert is cancelled, so changes a test did not post
            // never reach the server.
            if (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert)
                t->NetCancel();
            // The table holds a plain pointer to the list, so it is detached before the list is
            // destroyed at the end.
            t->SetCurrentView(nullptr);
        }
        // Released until the global pointer turns null, so that no further hold on the module can
        // carry its state over to the next document.
        while (PlatiDB)
            TQlvDBModule::ReleaseModule(PlatiDB);
        list.reset();
    }
    // The header dataset; after Deschide it stands on the open document and accepts changes.
    TDataSet *Antet() { return PlatiDB->PlatiTable; }
    void Cont(int64_t CodBankCont, int64_t Moneda)
    {
        // Writes the two header fields directly, without the checks and the balance lookup of
        // PreiaContBanca. Tests use it to set a starting point, not to exercise a change of
        // account.
        Antet()->Fields(fPLATI_CodBankCont)->SetAsLargeInt(CodBankCont);
        Antet()->Fields(fPLATI_CodMoneda)->SetAsLargeInt(Moneda);
    }
    // Gives the text a message box is expected to show. The source text passes through the same
    // preparation functions, which part the key from the visible text, so expectations can be
    // written in the source form with its # marks.
    static String Shown(const String &Msg)
    {
        String key, shown;
        MsgClearUNIC(MsgPrepareText(Msg), key, shown);
        return shown;
    }
    // The next message: its text kept, answered OK.
    void Mesaj()
    {
        h.ExpectModal(
            [this](TCustomForm &m)
            {
                // If some other window opens instead, its class name is recorded in place of a
                // text, and the comparison in the test then names the intruder.
                auto *x = dynamic_cast<TMessageForm *>(&m);
                mesaje.push_back(x ? x->MsgLAbel->Caption() : m.ClassName());
                m.SetModalResult(mrOk);
            });
    }
    // The next amount asked: typed, or the dialog cancelled for an empty text.
    void Suma(const String &Text)
    {
        // The lambda runs only when the window opens, after this method has returned, so the text
        // is captured by value.
        h.ExpectModal(
            [this, Text](TCustomForm &m)
            {
                if (Text.isEmpty())
                {
                    h.Click(h.Find<TButton>(&m, "BtnRenunt"));
                    return;
                }
                h.SetText(h.Find<TEdit>(&m, "MsgEdit"), Text);
                h.Click(h.Find<TButton>(&m, "BtnOK"));
            });
    }
    // The obligations dialog: Ia acts on it, then OK.
    void Dialog(std::function<void(TEObligPIF &)> Ia)
    {
        h.ExpectModal(
            [Ia](TCustomForm &m)
            {
                // The cast to a reference throws when a different window opens, so a wrong order
                // of expectations does not pass unnoticed.
                auto &d = dynamic_cast<TEObligPIF &>(m);
                Ia(d);
                m.SetModalResult(mrOk);
            });
    }
    static double Camp(TEObligPIF &d, int64_t Oblig, const char *Nume)
    {
        // Returns -1 when the obligation is not listed, which tells a missing row apart from one
        // whose amount is 0.
        return d.ViewObligPIF->Locate("CodObligPIF", Oblig, {}) ? d.ViewObligPIF->FieldByName(Nume)->AsFloat() : -1;
    }
    static void Ia(TEObligPIF &d, int64_t Oblig, double V)
    {
        // ASSERT_TRUE leaves only this function, which is why the helper returns void; the calling
        // test still runs on.
        ASSERT_TRUE(d.ViewObligPIF->Locate("CodObligPIF", Oblig, {})) << Oblig;
        // The record handler is called by hand so that the dialog has surely taken notice of the
        // move to this row before its amount changes.
        d.DSObligPIFRecordChanged(d.DSObligPIF);
        d.ViewObligPIF->Edit();
        d.ViewObligPIF->FieldByName("Preluat")->SetAsFloat(V);
        d.ViewObligPIF->Post();
    }
    // The lines as "obligation:split:amount", in order of obligation.
    String Linii()
    {
        // A clone has its own position and filter over the same rows. The window may be filtering
        // Plati1, for instance by "Avans < 2", and the test may be standing on a chosen line;
        // neither is disturbed.
        TMemTable *c = PlatiDB->Plati1->Clone();
        c->SetFiltered(false);
        std::vector<String> v;
        // The decimal comma that the locale may produce becomes a point, so the expected strings
        // hold under any regional setting.
        for (c->First(); !c->Eof(); c->Next())
            v.push_back(c->Fields(fPLATI1_CodObligPIF)->AsString() + ":" + c->Fields(fPLATI1_SplitTVA)->AsString() +
                        ":" + FormatFloat("0.00", c->Fields(fPLATI1_Valoare)->AsFloat()).replace(',', '.'));
        // Sorted as text, so the order of insertion does not matter: "9203:0:100.00" comes before
        // "9203:1:38.00", and an advance, which has obligation 0, comes first.
        std::sort(v.begin(), v.end());
        String r;
        for (const String &s : v)
            r += (r.isEmpty() ? "" : ",") + s;
        return r;
    }
    // A stored supplier payment order from account 9811 paying Valoare of obligation 9201.
    int64_t OrdinSalvat(double Valoare, int Stinsa = 0)
    {
        // The codes 9901 and 9911 are fixed, so only one such order can exist at a time; the
        // picture test deletes it between its rounds. Type 0 in the table goes with window type
        // 55, type 1 with 105. The amount gets a decimal point for SQL.
        Exec("INSERT INTO plati (codplata, tipdoc, codbankcont, data, an, luna, subunitatea, valoare, codmoneda) "
             "VALUES (9901, 0, 9811, '2024-06-10', 2024, 6, 2, " +
             FormatFloat("0.00", Valoare).replace(',', '.') + ", 0)");
        Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codpart, avans, stinsa, contdest, "
             "subunitatea) VALUES (9911, 9901, 9201, " +
             FormatFloat("0.00", Valoare).replace(',', '.') + ", 2, 0, " + IntToStr(int64_t(Stinsa)) +
             ", 'RO12BTRL0000000000000001', 2)");
        return 9901;
    }

    // Serves as the program folder while the test runs.
    QTemporaryDir dir;
    String fostFolder;
    // Kyriba is copied to the module by Deschide, so changing it affects the next document opened,
    // not the one on screen.
    bool oldUnattended = false, Kyriba = false;
    std::unique_ptr<BrowseList> list;
    TEPlati *f = nullptr;
    // Texts of the messages answered through Mesaj, oldest first. Tests that loop over cases clear
    // it before each one.
    std::vector<String> mesaje;
    Harness h;
};
} // namespace

TEST_F(PlatiFrm, EachDocumentTypeShowsItsOwnPanelsAndColumns)
{
    // Captures by reference, so after every Deschide the lambda looks at the new window's grid and
    // not at the deleted one.
    auto coloana = [&](const char *c) { return ColoanaPlatiVizibila(f->GridPlati, c); };
    Deschide(55);
    EXPECT_TRUE(f->BExport->Visible());
    EXPECT_TRUE(f->PJos->Visible());
    EXPECT_TRUE(f->LJos->Caption().contains("Tranzactii Curente Banca"));
    EXPECT_FALSE(coloana("SoldBuget"));
    EXPECT_FALSE(f->PCurs->Visible());
    EXPECT_FALSE(f->TabInterne->TabVisible());
    EXPECT_FALSE(f->PAnaliza->Visible());
    EXPECT_TRUE(coloana("ContDest"));
    Deschide(105);
    EXPECT_FALSE(f->BExport->Visible());
    EXPECT_TRUE(f->PAnaliza->Visible());
    EXPECT_TRUE(f->TabInterne->TabVisible());
    for (const char *c : {"ContDest", "CodSwift", "codbnr", "CodStatisticBNR", "TipComision", "AdresaFurn"})
    {
        SCOPED_TRACE(c);
        EXPECT_FALSE(coloana(c));
    }
    EXPECT_TRUE(coloana("SoldBuget"));
    // The mode must be set before the document is opened again; the same type 55 then shows
    // another caption and has the employees page enabled.
    Kyriba = true;
    Deschide(55);
    EXPECT_EQ(f->Caption(), "Export plati furnizori catre platforma Kyriba");
    EXPECT_TRUE(f->tabPers->Enabled());
}

TEST_F(PlatiFrm, TheEmployeesTabOpensOnlyInThePlatformMode)
{
    Deschide(55);
    EXPECT_FALSE(f->tabPers->Enabled());
    // by keyboard or by a program, the page change goes back
    bool voie = true;
    // What the changing handler leaves in voie is not checked. The outcome that counts is that
    // PCChange puts the supplier page back.
    f->PCChanging(f->PC, voie);
    f->PC->SetActivePage(f->tabPers);
    f->PCChange(f->PC);
    EXPECT_EQ(f->PC->ActivePage(), f->TabPart);
    f->PC->SetActivePage(f->TabDoc);
    f->PCChange(f->PC);
    // Supplier lines carry Avans 0 or 1 and lines to persons 2, so this filter keeps the latter
    // off the lines page.
    EXPECT_EQ(PlatiDB->Plati1->Filter(), "Avans < 2");
}

TEST_F(PlatiFrm, TheSubunitFilterIsReadFromTheDefaultsFileOnlyAsZeroOrOne)
{
    // The last two cases show that a number out of range and a text that is no number both fall
    // back to 0 instead of reaching ItemIndex.
    const std::pair<const char *, int> cazuri[] = {{"1", 1}, {"0", 0}, {"2", 0}, {"x", 0}};
    for (const auto &[valoare, item] : cazuri)
    {
        SCOPED_TRACE(valoare);
        // Written before Deschide, since the choice is expected to be in place as soon as the
        // window is open.
        WriteDefaultValue("PLATIPART", "FILTRU_SUBUNIT", valoare, "Defaults.Ini");
        Deschide(55);
        EXPECT_EQ(f->RSubunit->ItemIndex(), item);
    }
}

TEST_F(PlatiFrm, TheAllottedTotalTurnsRedOnlyWhenTheSelectionExceedsIt)
{
    // One cent over the allotted 100 turns the field red, while an exact match does not. An
    // allotted amount of 0 sets no limit, so a total of 500 stays grey.
    struct Caz
    {
        double Alocat, Total;
        TColor Culoare;
    } const cazuri[] = {{100, 100.01, RGB(0xFF, 0, 0)}, {100, 100, RGB(0xB6, 0xB6, 0xB6)},
                        {0, 500, RGB(0xB6, 0xB6, 0xB6)}};
    Deschide(55);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Alocat);
        Antet()->Fields(fPLATI_ValoareDeRepartizat)->SetAsFloat(c.Alocat);
        Antet()->Fields(fPLATI_Valoare)->SetAsFloat(c.Total);
        // The check is called by hand after the two header amounts are set, so one open window
        // serves the three cases.
        f->CheckSumeAlocate();
        EXPECT_EQ(f->RTotalAlocat->Color(), c.Culoare);
    }
}

TEST_F(PlatiFrm, TheRateButtonNeedsADateAndTheRateBank)
{
    // Opened without a date, which the first click depends on.
    Deschide(105, 0, false);
    Antet()->Fields(fPLATI_CodMoneda)->SetAsLargeInt(2);
    Antet()->Fields(fPLATI_Curs)->SetAsFloat(4.9);
    f->BBancaClick(f->BBanca);
    EXPECT_EQ(Antet()->Fields(fPLATI_Curs)->AsFloat(), 4.9) << "no date, nothing happens";
    Antet()->Fields(fPLATI_Data)->SetAsDateTime(EncodeDate(2024, 6, 12));
    f->BBancaClick(f->BBanca);
    // With a date the handler does look for a rate. Finding none, it writes 0 and does not leave
    // the earlier 4.9 standing.
    EXPECT_EQ(Antet()->Fields(fPLATI_Curs)->AsFloat(), 0) << "no rate bank";
    // an authorisation in lei being edited counts at 1
    Antet()->Fields(fPLATI_CodMoneda)->SetAsLargeInt(0);
    // Lei has currency code 0. InitCurs turns the 0 left by the previous step into 1 and hides the
    // rate panel.
    f->InitCurs();
    EXPECT_EQ(Antet()->Fields(fPLATI_Curs)->AsFloat(), 1);
    EXPECT_FALSE(f->PCurs->Visible());
}

TEST_F(PlatiFrm, AnotherPayingAccountKeepsOrDropsTheLinesByCurrencyAndSettlement)
{
    // Moneda picks the account offered: 0 stands for 9811 in lei, 2 for 9812 in euro. Stinsa marks
    // the line as already settled, and LiniiRamase applies to the summary as well, because the
    // case has a single payee.
    struct Caz
    {
        const char *Caz;
        int64_t Moneda;
        bool CuLinii;
        int Stinsa;
        bool Acceptat;
        int LiniiRamase;
    } const cazuri[] = {
        {"same currency", 0, true, 0, true, 1},
        {"other currency, no lines", 2, false, 0, true, 0},
        {"other currency, unsettled line", 2, true, 0, true, 0},
        {"other currency, settled line", 2, true, 1, false, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide(55);
        // Every case starts from the lei account, so only a case with currency 2 is a change of
        // currency.
        Cont(9811, 0);
        Antet()->Fields(fPLATI_NrCont)->SetAsString("RO49BTRL0000000000000001");
        if (c.CuLinii)
        {
            TDataSet *l = PlatiDB->Plati1;
            l->Append();
            l->Fields(fPLATI1_CodObligPIF)->SetAsLargeInt(9201);
            l->Fields(fPLATI1_CodPart)->SetAsLargeInt(2);
            l->Fields(fPLATI1_Avans)->SetAsLargeInt(0);
            l->Fields(fPLATI1_Valoare)->SetAsFloat(100);
            l->Fields(fPLATI1_Stinsa)->SetAsLargeInt(c.Stinsa);
            l->Post();
            // The line was posted straight into Plati1, so the summary and the header total are
            // built from it here. Without this the checks on PlatiPart and on the total would have
            // nothing to show being cleared.
            f->RefaPlatiPart();
            f->CalculeazaTotal();
        }
        // A message is expected only on refusal. In the two accepted changes to euro the unsettled
        // lines go without a question.
        if (!c.Acceptat)
            Mesaj();
        mesaje.clear();
        const bool acceptat =
            f->PreiaContBanca(9801, c.Moneda ? 9812 : 9811, "RO49BTRL0000000000000002", int32_t(c.Moneda), "EUR");
        EXPECT_EQ(acceptat, c.Acceptat);
        EXPECT_EQ(PlatiDB->Plati1->RecordCount(), c.LiniiRamase);
        EXPECT_EQ(PlatiDB->PlatiPart->RecordCount(), c.LiniiRamase);
        if (c.Acceptat)
        {
            EXPECT_EQ(Antet()->Fields(fPLATI_CodBankCont)->AsLargeInt(), c.Moneda ? 9812 : 9811);
            // the balance of the working month, in the account's currency
            EXPECT_EQ(Antet()->Fields(fPLATI_SoldCont)->AsFloat(), c.Moneda ? 1000 : 5000);
            // When the lines are dropped the header total must follow them down to 0.
            if (c.LiniiRamase == 0)
            {
                EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 0);
            }
        }
        else
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], Shown("Documentul curent contine plati deja efectuate.#Nu poti schimba contul intr-un "
                                       "altul cu o moneda diferita"));
            // A refusal leaves the header on the old account as well as keeping the line.
            EXPECT_EQ(Antet()->Fields(fPLATI_CodBankCont)->AsLargeInt(), 9811);
        }
    }
}

TEST_F(PlatiFrm, ADateAndForAnOrderAnAccountComeBeforeAnyChoice)
{
    // An empty Mesaj means that the choice is allowed. The third case shows that an authorisation
    // can go on without a paying account, while an order cannot.
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        bool Data;
        int64_t Cont;
        const char *Mesaj;
    } const cazuri[] = {
        {"order without date", 55, false, 9811, "Introdu data efectuarii platilor"},
        {"order without account", 55, true, 0, "Selecteaza contul bancar"},
        {"authorisation without account", 105, true, 0, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide(c.Tip, 0, c.Data);
        Cont(c.Cont, 0);
        mesaje.clear();
        if (*c.Mesaj)
            Mesaj();
        // The first character of the expected text decides: an empty text must give true, any
        // other a refusal.
        EXPECT_EQ(f->PotSelectaObligatii(), *c.Mesaj == 0);
        if (*c.Mesaj)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], Shown(c.Mesaj));
            // every chooser stops at the same guard
            Mesaj();
            // Each chooser raises the message anew, so each call has its own expectation queued
            // just before it.
            f->SelectDocPLata(false);
            Mesaj();
            f->BPLusMareClick(f->BPLusMare);
            EXPECT_EQ(PlatiDB->Plati1->RecordCount(), 0);
            // The global pointer is still null, so the guard stopped the choice before the
            // obligations dialog was even created.
            EXPECT_EQ(EObligPIF, nullptr);
        }
    }
}

TEST_F(PlatiFrm, TheDialogShowsWhatRemainsAsIfThisOrderDidNotExistAndItsLinesFollowTheTakenAmounts)
{
    // The stored order already pays 400 of the 1000 owed on obligation 9201.
    const int64_t cod = OrdinSalvat(400);
    Deschide(55, cod);
    ASSERT_EQ(Linii(), "9201:0:400.00");
    Dialog(
        [&](TEObligPIF &d)
        {
            // The 400 of this very order is not held against it: the full 1000 is on offer and 400
            // shows as taken, so the amount can be raised to 600.
            EXPECT_EQ(Camp(d, 9201, "Rest"), 1000);
            EXPECT_EQ(Camp(d, 9201, "Preluat"), 400);
            Ia(d, 9201, 600);
            Ia(d, 9202, 300.10);
        });
    f->SelectDocPLata(false);
    // The existing line is changed from 400 to 600 and not doubled, and the newly taken obligation
    // gets a line of its own.
    EXPECT_EQ(Linii(), "9201:0:600.00,9202:0:300.10");
    // one summary row per supplier, its lines' sum, marked as matching
    ASSERT_EQ(PlatiDB->PlatiPart->RecordCount(), 1);
    // 600 + 300.10 = 900.10, for two obligations of the same supplier.
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), 900.10);
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Doclegatura)->AsString(), "X");
    // the supplier's account, without its blanks, and the bank's codes reach the line
    ASSERT_TRUE(PlatiDB->Plati1->Locate("CodObligPIF", int64_t(9202), {}));
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_ContDest)->AsString(), "RO12BTRL0000000000000001");
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_CodSwift)->AsString(), "BTRLRO22");
    // Commission type 3 of the seeded supplier account reads SHA on the line; the title button
    // test gets OUR from type 1.
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_TipComision)->AsString(), "SHA");
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_Doc)->AsString(), "NIR");
    // the VAT share of an obligation paid apart is a line of its own beside the ordinary one
    Dialog([&](TEObligPIF &d) { Ia(d, 9203, 100); });
    // The argument chooses the part being paid: false works on the ordinary amounts, true on the
    // VAT share. The third field of the key in Linii, 0 or 1, keeps the two lines of obligation
    // 9203 apart.
    f->SelectDocPLata(false);
    Dialog([&](TEObligPIF &d) { Ia(d, 9203, 38); });
    f->SelectDocPLata(true);
    EXPECT_EQ(Linii(), "9201:0:600.00,9202:0:300.10,9203:0:100.00,9203:1:38.00");
    // taken to 0, the ordinary line goes and the VAT line stays
    Dialog([&](TEObligPIF &d) { Ia(d, 9203, 0); });
    f->SelectDocPLata(false);
    EXPECT_EQ(Linii(), "9201:0:600.00,9202:0:300.10,9203:1:38.00");
    // The total follows the lines that are left: 600 + 300.10 + 38 = 938.10.
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 938.10);
}

TEST_F(PlatiFrm, ASettledLineKeepsItsAmountWhateverTheDialogTakes)
{
    const int64_t cod = OrdinSalvat(400, 1);
    Deschide(55, cod);
    // One round tries to raise the amount and the other to remove the line; both must end with the
    // stored 400.
    for (double v : {600.0, 0.0})
    {
        SCOPED_TRACE(v);
        mesaje.clear();
        Dialog([&](TEObligPIF &d) { Ia(d, 9201, v); });
        // Queued after the dialog because the refusal comes once the dialog has been accepted.
        Mesaj();
        f->SelectDocPLata(false);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0], Shown("Nu poti sterge sau modifica valoarea unei plati deja efectuate"));
        EXPECT_EQ(Linii(), "9201:0:400.00");
    }
    // the line's own delete is refused the same way
    Mesaj();
    // The order has a single line, so the delete button acts on the settled one.
    f->QlvDBButton1Click(f->QlvDBButton1);
    EXPECT_EQ(Linii(), "9201:0:400.00");
}

TEST_F(PlatiFrm, ThePayeesAmountIsSpreadOverItsObligationsAndTheHeaderIsTheirExactSum)
{
    Deschide(55);
    Cont(9811, 0);
    // the supplier chosen from the balances with 1100.15 typed to pay
    TDataSet *s = PlatiDB->PlatiPart;
    // The summary row is written by hand with an amount but no details behind it. CheckCoerenta
    // compares the two, 1100.15 against 0, and marks the row with a question mark.
    s->Append();
    s->Fields(fPLATIPART_CodPart)->SetAsLargeInt(2);
    s->Fields(fPLATIPART_Den_Part)->SetAsString("FURNIZOR BETA SA");
    s->Fields(fPLATIPART_Avans)->SetAsLargeInt(0);
    s->Fields(fPLATIPART_SumaDetalii)->SetAsFloat(0);
    s->Fields(fPLATIPART_Suma)->SetAsFloat(1100.15);
    s->Post();
    f->CheckCoerenta(s);
    EXPECT_EQ(s->Fields(fPLATIPART_Doclegatura)->AsString(), "?");
    String rest;
    Dialog(
        [&](TEObligPIF &d)
        {
            // all taken, oldest first, up to the payee's amount; nothing left to spread
            d.BselecttClick();
            // The spread takes 1000 from obligation 9201 and the remaining 100.15 from the 300.10
            // of 9202, so 9203 is never reached and the rest shown is 0.
            rest = d.LblDePreluat->Caption();
        });
    f->GridPlatiXEditButtonClick(f->GridPlatiX);
    EXPECT_EQ(rest, MlFormat("Rest %s", {FormatFloat("#,##0.#####", 0.0)}));
    EXPECT_EQ(Linii(), "9201:0:1000.00,9202:0:100.15");
    EXPECT_EQ(s->Fields(fPLATIPART_Suma)->AsFloat(), 1100.15);
    EXPECT_EQ(s->Fields(fPLATIPART_Doclegatura)->AsString(), "X");
    // Both outputs start at values the X mark must not give, so the checks prove that the function
    // sets them.
    TColor text = 0;
    bool bold = true;
    TEPlati::CuloareDocLegatura("X", text, bold);
    EXPECT_EQ(text, RGB(0, 0x80, 0));
    EXPECT_FALSE(bold);
    // a typed amount no longer matches its lines
    s->Edit();
    s->Fields(fPLATIPART_Suma)->SetAsFloat(1200);
    s->Post();
    // No handler is called by hand this time: posting the changed amount, 1200 against lines of
    // 1100.15, is enough to change the mark.
    EXPECT_EQ(s->Fields(fPLATIPART_Doclegatura)->AsString(), "?");
    TEPlati::CuloareDocLegatura("?", text, bold);
    EXPECT_EQ(text, RGB(0xFF, 0, 0));
    EXPECT_TRUE(bold);
    // saved, the header holds the lines' NUMERIC sum to the cent
    Dialog([&](TEObligPIF &d) { Ia(d, 9203, 162.20); });
    f->SelectDocPLata(false);
    EXPECT_EQ(Linii(), "9201:0:1000.00,9202:0:100.15,9203:0:162.20");
    PlatiDB->PlatiTable->NetPost();
    // A post that was refused would leave the document in edit, so the state is checked before the
    // stored rows are compared.
    ASSERT_EQ(PlatiDB->PlatiTable->NetState(), dsNetBrowse);
    // The comparison is made by the server on NUMERIC values, so no floating point rounding can
    // hide a difference of a cent: 1000 + 100.15 + 162.20 = 1262.35.
    EXPECT_EQ(Scalar(conn, "SELECT (p.valoare = s.suma)::text || ':' || s.suma FROM plati p, LATERAL (SELECT "
                           "sum(valoare) AS suma FROM plati1 WHERE codplata = p.codplata) s"),
              "true:1262.35");
}

TEST_F(PlatiFrm, NoObligationInTheAccountsCurrencyIsSaid)
{
    Deschide(55);
    // The seeded obligations are in lei, so none matches the euro account, and the message is
    // raised in place of the dialog.
    Cont(9812, 2);
    Mesaj();
    f->SelectDocPLata(false);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Nu exista obligatii de plata catre furnizori in moneda contului selectat"));
    EXPECT_EQ(PlatiDB->Plati1->RecordCount(), 0);
}

TEST_F(PlatiFrm, TheBalancesGiveBackWhatTheOrderHadAndTakeOffWhatItHasNow)
{
    const int64_t cod = OrdinSalvat(400);
    Deschide(55, cod);
    f->DCPart->EnsureConnected();
    TDataSet *v = f->DCPart->DataSet();
    // These values shape the balance query: lei as the currency, subunit 0, and the reference date
    // given as an SQL expression. The dataset is closed and opened again so that it runs with
    // them.
    DBPart->MonedaSoldPart = 0;
    DBPart->SubunitateSoldPart = 0;
    DBPart->DatareferintaSoldPart = "to_date('12.06.2024', 'dd.mm.YYYY')";
    v->Close();
    v->Open();
    ASSERT_TRUE(v->Locate("CodPart", int64_t(2), {}));
    // 1462.30 owed outside the VAT paid apart, 400 of it paid by this order as stored
    EXPECT_EQ(v->FieldByName("Sold")->AsFloat(), 1062.30);
    PlatiDB->PlatiPart->Edit();
    // The summary now holds 250 while the stored order still holds 400.
    PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->SetAsFloat(250);
    PlatiDB->PlatiPart->Post();
    // The stored 400 is given back and the present 250 taken off: 1062.30 + 400 - 250 = 1212.30.
    f->BeforeShowSold(v);
    ASSERT_TRUE(v->Locate("CodPart", int64_t(2), {}));
    EXPECT_EQ(v->FieldByName("Sold")->AsFloat(), 1212.30);
    EXPECT_EQ(v->FieldByName("SoldIni")->AsFloat(), 1212.30);
    // chosen twice, one summary row: the second choice edits it
    for (const char *typed : {"300", "350"})
    {
        SCOPED_TRACE(typed);
        // The amount panel is answered by typing into its main field and pressing Enter.
        h.ExpectModal(
            [&, typed](TCustomForm &m)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(m);
                h.SetText(p.MainFieldEdit, typed);
                h.Key(p.MainFieldEdit, VK_RETURN);
            });
        // Character 13 is Enter, the key with which a row is chosen in the list.
        QChar key(13);
        bool alege = true;
        // Located again in each round, because the choice made before may have moved the list.
        ASSERT_TRUE(v->Locate("CodPart", int64_t(2), {}));
        f->OnChooseSoldPart(key, v, alege);
        EXPECT_FALSE(alege) << "the balances stay open";
        EXPECT_EQ(PlatiDB->PlatiPart->RecordCount(), 1);
        EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), StrToFloat(typed));
        // Both amounts come off the same 1212.30, giving 912.30 and then 862.30; the second choice
        // replaces the first and does not add to it.
        EXPECT_EQ(v->FieldByName("Sold")->AsFloat(), 1212.30 - StrToFloat(typed));
    }
}

TEST_F(PlatiFrm, TheAdvanceWarningNeedsTheConstantAndMoreThanOneOpen)
{
    // With the constant off even 50 gives no warning. With it on, an open advance of exactly 1 is
    // still let through and 1.5 is not.
    struct Caz
    {
        const char *Constanta;
        double Rest;
        bool Avertizare;
    } const cazuri[] = {{"0", 50, false}, {"1", 1, false}, {"1", 1.5, true}};
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (9109, 30, 0, 0, 1, 310)");
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Rest);
        // The advance is deleted and inserted again for every case, so that only its open amount
        // differs.
        Exec("DELETE FROM obligpif WHERE codobligpif = 9209");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
             "(9209, 9109, 2, 310, 2, 10, " + FormatFloat("0.0", c.Rest).replace(',', '.') + ")");
        Constanta("WarnAvansFurn", c.Constanta);
        Deschide(55);
        Cont(9811, 0);
        f->DCPart->EnsureConnected();
        TDataSet *v = f->DCPart->DataSet();
        DBPart->MonedaSoldPart = 0;
        DBPart->DatareferintaSoldPart = "to_date('12.06.2024', 'dd.mm.YYYY')";
        v->Close();
        v->Open();
        ASSERT_TRUE(v->Locate("CodPart", int64_t(2), {}));
        // Enter accepts the amount the panel offers. The warning, where one is due, is queued
        // after the panel because it follows it.
        h.ExpectModal([&](TCustomForm &m) { h.Key(dynamic_cast<TQlvDataPanelFrm &>(m).MainFieldEdit, VK_RETURN); });
        mesaje.clear();
        if (c.Avertizare)
            Mesaj();
        QChar key(13);
        bool alege = true;
        f->OnChooseSoldPart(key, v, alege);
        EXPECT_EQ(mesaje.size(), c.Avertizare ? 1u : 0u);
        if (c.Avertizare)
        {
            EXPECT_EQ(mesaje[0], Shown("Exista avansuri platite catre acest furnizor"));
        }
    }
}

TEST_F(PlatiFrm, AnAdvanceNeedsAPositiveAmountAndRemovingThePayeeKeepsItsSettledLines)
{
    Deschide(55);
    Cont(9811, 0);
    f->DcPartAvans->EnsureConnected();
    TDataSet *v = f->DcPartAvans->DataSet();
    // The dataset may already be open once its connector is connected, so it is opened only when
    // it is not.
    if (!v->Active())
        v->Open();
    ASSERT_TRUE(v->Locate("CodPart", int64_t(2), {}));
    QChar key(13);
    bool alege = true;
    // The empty text cancels the amount dialog and "0" confirms it with no amount; neither may
    // leave a line or a summary row behind.
    for (const char *typed : {"", "0"})
    {
        SCOPED_TRACE(typed);
        Suma(typed);
        f->OnChoosePartAvans(key, v, alege);
        EXPECT_EQ(PlatiDB->Plati1->RecordCount(), 0);
        EXPECT_EQ(PlatiDB->PlatiPart->RecordCount(), 0);
    }
    // Typed with a decimal comma, as a user of this locale would, and read as 250.50.
    Suma("250,5");
    f->OnChoosePartAvans(key, v, alege);
    EXPECT_FALSE(alege);
    // An advance pays no obligation, so its key starts with 0.
    EXPECT_EQ(Linii(), "0:0:250.50");
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_Avans)->AsLargeInt(), 1);
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_ContDest)->AsString(), "RO12BTRL0000000000000001");
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), 250.50);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 250.50);
    // a second advance of 100 settled by the treasury meanwhile: removing the payee keeps only it
    Suma("100");
    f->OnChoosePartAvans(key, v, alege);
    // Both advances have obligation 0 and the same supplier, so the second one can be found only
    // by its amount.
    ASSERT_TRUE(PlatiDB->Plati1->Locate("Valoare", 100.0, {}));
    PlatiDB->Plati1->Edit();
    PlatiDB->Plati1->Fields(fPLATI1_Stinsa)->SetAsLargeInt(1);
    PlatiDB->Plati1->Post();
    // Removing the payee meets the settled line and says so; the unsettled 250.50 is deleted all
    // the same.
    Mesaj();
    f->BMinusMareClick(f->BMinusMare);
    EXPECT_EQ(Linii(), "0:0:100.00");
    ASSERT_EQ(PlatiDB->PlatiPart->RecordCount(), 1);
    // The payee's row stays because a line is left under it, and its amount falls from 350.50 to
    // 100.
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), 100);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 100);
}

TEST_F(PlatiFrm, AnAuthorisationsLinesShowTheNodesBudgetLessWhatTheyTakeInLei)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (9851, 'Proiect')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod) VALUES (9861, 9851, 'Nod')");
    // month 6: budget 10000 less 1000 and 500 consumed; another authorisation of June took 200 at rate 2
    Exec("INSERT INTO bugetanaliza (codbugetanaliza, codanaliza, codanalizanod, codcentru, an, b6, b3) VALUES "
         "(9871, 9851, 9861, 1, 2024, 10000, 7), (9872, 9851, 9861, 4, 2024, 1000, 1), "
         "(9873, 9851, 9861, 5, 2024, 500, 1)");
    Exec("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea, curs, codmoneda) VALUES "
         "(9902, 1, '2024-06-05', 2024, 6, 2, 2, 2)");
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codcont, avans, codanalizanodx) VALUES "
         "(9921, 9902, 2, 200, 1, 3, 9861)");
    Deschide(105);
    Antet()->Fields(fPLATI_CodMoneda)->SetAsLargeInt(2);
    Antet()->Fields(fPLATI_Curs)->SetAsFloat(4.9);
    // The other authorisation weighs 200 x 2 = 400 in lei, so 8100 is left. This document has no
    // lines yet.
    EXPECT_EQ(f->GetSoldBuget(9861), 10000 - 1000 - 500 - 400);
    // With no node there is no budget to look up, and the answer is 0.
    EXPECT_EQ(f->GetSoldBuget(0), 0);
    TDataSet *l = PlatiDB->Plati1;
    // Together the two lines take 150 euro, which at the header's rate of 4.9 is 735 lei.
    for (double v : {100.0, 50.0})
    {
        l->Append();
        l->Fields(fPLATI1_CodObligPIF)->SetAsLargeInt(2);
        l->Fields(fPLATI1_Avans)->SetAsLargeInt(3);
        l->Fields(fPLATI1_CodCont)->SetAsLargeInt(1);
        l->Fields(fPLATI1_CodAnalizaNodX)->SetAsLargeInt(9861);
        l->Fields(fPLATI1_Valoare)->SetAsFloat(v);
        l->Post();
    }
    // the amount typed on a line recomputes every line of its node
    l->First();
    // The first line is given the same 100 it already had; posting it is what sets off the
    // recomputation.
    l->Edit();
    l->Fields(fPLATI1_Valoare)->SetAsFloat(100);
    l->Post();
    TMemTable *c = PlatiDB->Plati1->Clone();
    // Both lines must show 8100 - 735 = 7365. The balance belongs to the node, so the line that
    // was not touched has to change too.
    for (c->First(); !c->Eof(); c->Next())
        EXPECT_EQ(c->Fields(fPLATI1_SoldBuget)->AsFloat(), 8100 - 735);
    // a supplier order keeps no budget
    Deschide(55);
    EXPECT_EQ(f->GetSoldBuget(9861), 0);
}

TEST_F(PlatiFrm, AnObligationLineTakesTheMonthsColumnOfItsNodesBudgetRows)
{
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (9852, 'Proiect')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod) VALUES (9862, 9852, 'Nod')");
    // The obligation itself carries the node, and the line made from it must take that node over,
    // as the last check shows.
    Exec("UPDATE obligpif SET codanalizanod = 9862 WHERE codobligpif = 9201");
    // June: the budget row 800 less the consuming rows 100 and 50; a row of another centre and other months ignored
    Exec("INSERT INTO bugetanaliza (codbugetanaliza, codanaliza, codanalizanod, codcentru, an, b6, b5) VALUES "
         "(9874, 9852, 9862, 1, 2024, 800, 1), (9875, 9852, 9862, 4, 2024, 100, 1), "
         "(9876, 9852, 9862, 5, 2024, 50, 1), (9877, 9852, 9862, 2, 2024, 999, 1)");
    Exec("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea, codanaliza, codmoneda) VALUES "
         "(9903, 1, '2024-06-12', 2024, 6, 2, 9852, 0)");
    Deschide(105, 9903);
    Dialog([&](TEObligPIF &d) { Ia(d, 9201, 20); });
    f->SelectDocPLata(false);
    ASSERT_TRUE(PlatiDB->Plati1->Locate("CodObligPIF", int64_t(9201), {}));
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_Valoare)->AsFloat(), 20);
    // 800 - 100 - 50 = 650. Unlike the lines typed in the previous test, this one shows the budget
    // without its own 20 taken off.
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_SoldBuget)->AsFloat(), 650);
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_CodAnalizaNodX)->AsLargeInt(), 9862);
}

TEST_F(PlatiFrm, ApprovalAndTheAuthorisationDateNeedTheirRights)
{
    // User 1 holds the rights and user 2 does not; both open the two document types.
    struct Caz
    {
        int64_t User;
        bool Drept;
    } const cazuri[] = {{1, true}, {2, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.User);
        // The old rights are closed and the new user's loaded before the window opens, as the
        // enabled state of its controls is checked right after opening.
        CloseDrepturiUser();
        QLVDB_UserCode = c.User;
        GetDrepturiUser(c.User);
        Deschide(105);
        EXPECT_EQ(f->CBugetare->Enabled(), c.Drept);
        EXPECT_EQ(f->RData->Enabled(), c.Drept);
        Deschide(55);
        EXPECT_EQ(f->CBugetare->Enabled(), c.Drept);
        // The date right applies to authorisations only; on a supplier order the date stays open
        // to both users.
        EXPECT_TRUE(f->RData->Enabled());
    }
    // The rights and the user code are global, so they are reset here to keep user 2 out of the
    // tests that follow.
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
}

namespace
{
// What the print dialog was shown with: the list, its working table's rows and its parameters; and what it printed
// on the machine's printer.
struct Tiparire
{
    // One entry for each print dialog answered, so its size also shows whether a dialog opened at
    // all.
    std::vector<String> Liste;
    String Randuri;
    // The test has to set Conn and Sql before the dialog opens. Without Sql the rows are not read.
    TQlvSQLConnection *Conn = nullptr;
    const char *Sql = nullptr;
    std::unique_ptr<TMemTable> Drepturi = std::make_unique<TMemTable>();
    // Members are initialised before the constructor body runs, so this keeps the old table before
    // the body replaces the global pointer.
    TMemTable *FosteDrepturi = DrepturiAccess;
    Tiparire()
    {
        // the lists' own rights
        Drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        Drepturi->FieldDefs().Add("ACCES", ftInteger);
        Drepturi->CreateDataSet();
        for (const char *l : {"LISTE_356", "LISTE_424", "LISTE_466"})
            Drepturi->AppendRecord({String(l), 63});
        // The index is on the code of the list, the key by which a right is looked up.
        Drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = Drepturi.get();
    }
    // The next print dialog: what it shows is kept, then it prints.
    void Asteapta(Harness &h)
    {
        h.ExpectModal(
            [this](TCustomForm &m)
            {
                TQlvLista *l = dynamic_cast<TMPrintDialog &>(m).Lista();
                // the working table the list was given, less the session suffix the list adds
                Liste.push_back(l ? UpperCase(l->Internal_FTmpTable).section('_', 0, 2) : String("?"));
                // The rows are read while the dialog is still open. A table in pg_temp can be seen
                // only by the session that made it, so Conn must be the connection the list worked
                // on.
                if (l && Sql)
                    Randuri = Conn->ExecSQLScalar(QString(Sql).arg(l->Internal_FTmpTable)).AsString();
                m.SetModalResult(mrOk);
            });
    }
    // The text of the one job printed since the last call
    String Tiparit()
    {
        // A missing job is reported by the check below, and the empty text returned then avoids
        // calling back() on an empty vector.
        const std::vector<std::string> jobs = Coada.Jobs(1);
        EXPECT_EQ(jobs.size(), 1u);
        return jobs.empty() ? String() : String::fromStdString(testsupport::PdfText(jobs.back()));
    }
    testsupport::PrintQueue Coada;
    // The body of a destructor runs before the members are destroyed, so the global pointer is put
    // back before the table it pointed to goes away.
    ~Tiparire() { DrepturiAccess = FosteDrepturi; }
};
} // namespace

TEST_F(PlatiFrm, AnOrderPrintsTheDocumentOrOnePayeesPaymentsAsTheUserPicks)
{
    const int64_t cod = OrdinSalvat(400);
    // With the stored 400 the order now has two supplier lines and one line of 50 to a person, so
    // the two printouts must differ in their rows.
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codpart, avans, contdest, nrdoc, doc) VALUES "
         "(9912, 9901, 9202, 300.10, 2, 0, 'RO12BTRL0000000000000001', '42', 'NIR')");
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codpers, avans) VALUES "
         "(9913, 9901, 1, 50, 1, 2)");
    Deschide(55, cod);
    Tiparire t;
    t.Conn = conn;
    // trim_scale drops trailing zeros, so 300.10 appears as 300.1. The %1 is filled with the
    // working table's full name, session suffix included.
    t.Sql = "SELECT string_agg(denfurn || ':' || trim_scale(valoare), ',' ORDER BY valoare) FROM pg_temp.%1";
    // Answers the list of printouts by moving to a row and double-clicking it. Row 0 prints the
    // whole document, row 1 the payments of one payee.
    auto alege = [&](int Rand)
    {
        h.ExpectModal(
            [Rand](TCustomForm &m)
            {
                auto &l = dynamic_cast<TQlvListDialogFrm &>(m);
                l.Grid->SetRow(Rand);
                l.GridDblClick(l.Grid);
            });
    };
    // The list of printouts opens first and the print dialog after it, so the two expectations are
    // queued in that order.
    alege(0);
    t.Asteapta(h);
    f->BPrintClick(f->BPrint);
    ASSERT_EQ(t.Liste.size(), 1u);
    EXPECT_EQ(UpperCase(t.Liste[0]).toStdString(), "TMP_LST_DP");
    EXPECT_EQ(t.Randuri.toStdString(), "POPESCU MARIA:50,FURNIZOR BETA SA:300.1,FURNIZOR BETA SA:400");
    const String ordin = t.Tiparit();
    EXPECT_TRUE(ordin.contains("Ordin de plata")) << ordin.toStdString();
    // Text taken from a PDF has column gaps of varying width, so the pattern accepts any number of
    // spaces between the values.
    EXPECT_TRUE(ordin.contains(QRegularExpression("FURNIZOR BETA SA +NIR +42 +300"))) << ordin.toStdString();
    EXPECT_TRUE(ordin.contains(QRegularExpression("POPESCU MARIA +50"))) << ordin.toStdString();
    // the payments of the summary's current payee
    ASSERT_TRUE(PlatiDB->PlatiPart->Locate("CodPart", int64_t(2), {}));
    alege(1);
    t.Asteapta(h);
    f->BPrintClick(f->BPrint);
    ASSERT_EQ(t.Liste.size(), 2u);
    EXPECT_EQ(UpperCase(t.Liste[1]).toStdString(), "TMP_LST_DPP");
    EXPECT_EQ(t.Randuri.toStdString(), "FURNIZOR BETA SA:300.1,FURNIZOR BETA SA:400");
    const String furnizor = t.Tiparit();
    EXPECT_TRUE(furnizor.contains("Plati catre furnizor")) << furnizor.toStdString();
    EXPECT_TRUE(furnizor.contains(QRegularExpression("FURNIZOR BETA SA +NIR +42 +02.06.2024 +300")))
        << furnizor.toStdString();
    EXPECT_FALSE(furnizor.contains("POPESCU MARIA")) << furnizor.toStdString();
    // cancelled, nothing printed
    h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
    f->BPrintClick(f->BPrint);
    // The count is still two, so cancelling the list opened no print dialog either.
    EXPECT_EQ(t.Liste.size(), 2u);
    EXPECT_TRUE(t.Coada.Jobs(0).empty());
}

TEST_F(PlatiFrm, AnAuthorisationPrintsItsDocumentWithoutAsking)
{
    Exec("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea, codmoneda, curs) VALUES "
         "(9904, 1, '2024-06-12', 2024, 6, 2, 0, 1)");
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codcont, avans) VALUES "
         "(9914, 9904, 2, 75.25, 1, 3)");
    // The extension row for this authorisation is stored beforehand, so the editor opened later
    // has a record to show.
    Exec("INSERT INTO platiext (codplataext, codplata) VALUES (9915, 9904)");
    Deschide(105, 9904);
    Tiparire t;
    t.Conn = conn;
    t.Sql = "SELECT string_agg(trim_scale(valoare) || ':' || trim_scale(curs), ',') FROM pg_temp.%1";
    // Only the print dialog is expected; a list of printouts, such as the order shows, would meet
    // the wrong answer here.
    t.Asteapta(h);
    f->BPrintClick(f->BPrint);
    ASSERT_EQ(t.Liste.size(), 1u);
    EXPECT_EQ(UpperCase(t.Liste[0]).toStdString(), "TMP_LST_DP");
    EXPECT_EQ(t.Randuri.toStdString(), "75.25:1");
    const String ordin = t.Tiparit();
    EXPECT_TRUE(ordin.contains("Ordin de plata")) << ordin.toStdString();
    // Either decimal sign is accepted, and the word boundaries keep the pattern from matching
    // inside a longer number such as 175.25.
    EXPECT_TRUE(ordin.contains(QRegularExpression("\\b75[.,]25\\b"))) << ordin.toStdString();
    // with the demo firm's field the extension editor opens over the authorisation
    String editor;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            editor = m.ClassName();
            m.SetModalResult(mrCancel);
        });
    f->BExtOrdClick(f->BExtOrd);
    // An expectation left pending would mean that no window had opened.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(editor.isEmpty());
    // without its configured fields (the table holds its key and link only) the extension editor is refused
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.platiext DROP COLUMN IF EXISTS detalii");
    Mesaj();
    f->BExtOrdClick(f->BExtOrd);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Nu ai definit fisierele cu structuri variabile pentru ordonantari"));
}

TEST_F(PlatiFrm, ALinesColourTellsItSettledOrAnalysedAndItsObligationLeadsToItsDocument)
{
    const int64_t cod = OrdinSalvat(400);
    Deschide(55, cod);
    TDataSet *l = PlatiDB->Plati1;
    TColor fond = 0, text = 0;
    // False means that the function has no colours of its own to give, so fond and text are not to
    // be used.
    EXPECT_FALSE(f->CuloareLinie(l, fond, text)) << "an ordinary line keeps the grid's colours";
    l->Edit();
    l->Fields(fPLATI1_Stinsa)->SetAsLargeInt(1);
    l->Post();
    ASSERT_TRUE(f->CuloareLinie(l, fond, text));
    EXPECT_EQ(fond, RGB(0xDD, 0xD8, 0xB7));
    // The line is still settled, yet the colour of the analysed obligation wins, so the order in
    // which the two states are tested matters.
    PlatiDB->CodObligAnalizat = 9201;
    ASSERT_TRUE(f->CuloareLinie(l, fond, text));
    EXPECT_EQ(fond, RGB(0xF9, 0x44, 0x44));
    EXPECT_EQ(text, clWhite);
    int32_t tip = 0;
    int64_t doc = 0;
    // The path leads from obligation 9201 through its general row 9101 to document type 1 and
    // document 9001.
    ASSERT_TRUE(TEPlati::DocumentObligatie(9201, tip, doc));
    EXPECT_EQ(tip, 1);
    EXPECT_EQ(doc, 9001);
    EXPECT_FALSE(TEPlati::DocumentObligatie(0, tip, doc)) << "an advance pays no obligation";
    // no typing into who bears the charges
    f->PC->SetActivePage(f->TabDoc);
    f->PCChange(f->PC);
    f->GridPlati->SetSelectedField(l->FieldByName("TipComision"));
    char16_t k = u'O';
    f->GridPlatiKeyPress(f->GridPlati, k);
    // A key handler swallows a character by setting it to 0. The supplier's address, tried next,
    // lets the same letter through.
    EXPECT_EQ(k, 0);
    f->GridPlati->SetSelectedField(l->FieldByName("AdresaFurn"));
    k = u'O';
    f->GridPlatiKeyPress(f->GridPlati, k);
    EXPECT_EQ(k, u'O');
}

TEST_F(PlatiFrm, DeletingTheLastLineOfASupplierRemovesItsRowAndTheTitleButtonsRefreshTheBankData)
{
    const int64_t cod = OrdinSalvat(400);
    // The second line has a made-up account so that the refresh can be seen to replace a value
    // that was already there.
    Exec("INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codpart, avans, contdest) VALUES "
         "(9912, 9901, 9202, 300.10, 2, 0, 'VECHI')");
    Deschide(55, cod);
    // a new default account of the supplier and its address: the title buttons bring them to every line
    Exec("UPDATE npartb SET implicit = 0 WHERE codpart = 2");
    // The new account becomes the default one after the old has lost that mark, and its commission
    // type 1 is the one that reads OUR.
    Exec("INSERT INTO npartb (codpartb, codpart, contbanca, codbank, codmoneda, implicit, tipcomision) VALUES "
         "(9822, 2, 'RO99 BTRL 0000 0000 0000 0009', 9801, 0, 1, 1)");
    // One click on the column title works on both lines, not just the current one.
    f->GridPlatiColumns7TitleButtonClick(f->GridPlati);
    TMemTable *c = PlatiDB->Plati1->Clone();
    for (c->First(); !c->Eof(); c->Next())
    {
        EXPECT_EQ(c->Fields(fPLATI1_ContDest)->AsString(), "RO99BTRL0000000000000009");
        EXPECT_EQ(c->Fields(fPLATI1_TipComision)->AsString(), "OUR");
    }
    ASSERT_EQ(PlatiDB->PlatiPart->RecordCount(), 1);
    // The delete button removes the current line, so the cursor is first placed on the 300.10 one.
    ASSERT_TRUE(PlatiDB->Plati1->Locate("CodObligPIF", int64_t(9202), {}));
    f->QlvDBButton1Click(f->QlvDBButton1);
    EXPECT_EQ(Linii(), "9201:0:400.00");
    // The payee still has a line, so its row stays, with its amount lowered from 700.10 to 400.
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), 400);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 400);
    f->QlvDBButton1Click(f->QlvDBButton1);
    EXPECT_EQ(Linii(), "");
    // With the last line gone the payee's row goes too; a row of 0 is not left behind.
    EXPECT_EQ(PlatiDB->PlatiPart->RecordCount(), 0);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 0);
}

TEST_F(PlatiFrm, BothDocumentTypesMatchTheirPictures)
{
    for (int32_t tip : {55, 105})
    {
        SCOPED_TRACE(tip);
        const int64_t cod = OrdinSalvat(400);
        // The same stored order serves both types by changing its tipdoc, 0 for window type 55 and
        // 1 for 105. A fixed number keeps the picture the same on every run.
        Exec("UPDATE plati SET tipdoc = " + IntToStr(int64_t(tip == 55 ? 0 : 1)) + ", nrdoc = 7 WHERE codplata = 9901");
        Deschide(tip, cod);
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/EPlati" + IntToStr(int64_t(tip)) + ".png", &why))
            << why.toStdString();
        // The document is open for editing, so it is closed before its rows are deleted. They must
        // go before the next round, which stores the same codes again.
        Inchide();
        Exec("DELETE FROM plati1 WHERE codplata = 9901");
        Exec("DELETE FROM plati WHERE codplata = 9901");
    }
}

TEST_F(PlatiFrm, PaymentsToEmployeesAndSettlementAdvancesAreKeyedByThePerson)
{
    // The person's account and bank come from this row; the checks on Plati2 expect them on the
    // payment.
    Exec("UPDATE npers SET iban = 'RO55BTRL0000000000000055', codbank = 9801 WHERE codpers = 1");
    Kyriba = true;
    Deschide(55);
    Cont(9811, 0);
    f->DCPers->EnsureConnected();
    TDataSet *v = f->DCPers->DataSet();
    if (!v->Active())
        v->Open();
    ASSERT_TRUE(v->Locate("CodPers", int64_t(1), {}));
    QChar key(13);
    bool alege = true;
    Suma("120");
    f->OnChoosePlataPers(key, v, alege);
    EXPECT_FALSE(alege);
    // In the platform mode a payment to a person goes into Plati2 and not among the supplier lines
    // of Plati1.
    TDataSet *p2 = PlatiDB->Plati2;
    ASSERT_EQ(p2->RecordCount(), 1);
    EXPECT_EQ(p2->Fields(fPLATI2_ContDest)->AsString(), "RO55BTRL0000000000000055");
    EXPECT_EQ(p2->Fields(fPLATI2_CodSwift)->AsString(), "BTRLRO22");
    EXPECT_EQ(p2->Fields(fPLATI2_Valoare)->AsFloat(), 120);
    TDataSet *s = PlatiDB->PlatiPart;
    ASSERT_EQ(s->RecordCount(), 1);
    EXPECT_EQ(s->Fields(fPLATIPART_CodPers)->AsLargeInt(), 1);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 120);
    // a person's amount is the sum of its payments: not typed
    f->PlatiPartAfterScroll(s);
    EXPECT_TRUE(ColoanaPlati(f->GridPlatiX, "Suma")->ReadOnly());
    // No message is queued, because none of this person's payments is settled and the removal goes
    // through without one.
    f->BMinusMareClick(f->BMinusMare);
    EXPECT_EQ(p2->RecordCount(), 0);
    EXPECT_EQ(s->RecordCount(), 0);
    EXPECT_EQ(Antet()->Fields(fPLATI_Valoare)->AsFloat(), 0);
    // an authorisation's advance for settlement to the same person
    Kyriba = false;
    Deschide(105);
    f->DCPers->EnsureConnected();
    // The dataset is fetched again, since the earlier window and the module behind it were deleted
    // by Deschide.
    v = f->DCPers->DataSet();
    if (!v->Active())
        v->Open();
    ASSERT_TRUE(v->Locate("CodPers", int64_t(1), {}));
    Suma("80");
    f->OnChooseAvansDecont(key, v, alege);
    // The first field is the person's code 1 and not an obligation: with Avans 2 that column holds
    // the person.
    EXPECT_EQ(Linii(), "1:0:80.00");
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_Avans)->AsLargeInt(), 2);
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_CodPers)->AsLargeInt(), 1);
    EXPECT_EQ(PlatiDB->Plati1->Fields(fPLATI1_DenPart)->AsString(), "POPESCU MARIA");
    ASSERT_EQ(PlatiDB->PlatiPart->RecordCount(), 1);
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_CodPers)->AsLargeInt(), 1);
    EXPECT_EQ(PlatiDB->PlatiPart->Fields(fPLATIPART_Suma)->AsFloat(), 80);
}

TEST_F(PlatiFrm, AnAccountChosenFromTheBankBalancesIsTakenOnlyWhileTheDocumentIsEdited)
{
    Deschide(55);
    f->DCBankSOld->EnsureConnected();
    TDataSet *v = f->DCBankSOld->DataSet();
    v->Close();
    v->Open();
    ASSERT_TRUE(v->Locate("CodBankCont", int64_t(9812), {}));
    QChar key(13);
    // Starts as false so that the check proves the handler set it.
    bool inchide = false;
    f->OnChooseContSoldBanci(key, v, inchide);
    EXPECT_TRUE(inchide) << "the list closes on every choice";
    EXPECT_EQ(Antet()->Fields(fPLATI_CodBankCont)->AsLargeInt(), 9812);
    EXPECT_EQ(Antet()->Fields(fPLATI_CodBank)->AsLargeInt(), 9801);
    EXPECT_EQ(Antet()->Fields(fPLATI_CodMoneda)->AsLargeInt(), 2);
    EXPECT_EQ(Antet()->Fields(fPLATI_SimbolMoneda)->AsString(), "EUR");
    EXPECT_EQ(Antet()->Fields(fPLATI_NrCont)->AsString(), "RO49BTRL0000000000000002");
    // 4900 is the lei balance seeded for account 9812 in June.
    EXPECT_EQ(Antet()->Fields(fPLATI_SoldCont)->AsFloat(), 4900);
    // saved, then browsed: a choice changes nothing
    Cont(9811, 0);
    TDataSet *l = PlatiDB->Plati1;
    l->Append();
    l->Fields(fPLATI1_CodObligPIF)->SetAsLargeInt(9201);
    l->Fields(fPLATI1_CodPart)->SetAsLargeInt(2);
    l->Fields(fPLATI1_Avans)->SetAsLargeInt(0);
    l->Fields(fPLATI1_ContDest)->SetAsString("RO12BTRL0000000000000001");
    l->Fields(fPLATI1_Valoare)->SetAsFloat(10);
    l->Post();
    // As the line was posted directly, the summary and the total are brought up to date before the
    // document is saved.
    f->RefaPlatiPart();
    f->CalculeazaTotal();
    PlatiDB->PlatiTable->NetPost();
    ASSERT_EQ(PlatiDB->PlatiTable->NetState(), dsNetBrowse);
    ASSERT_TRUE(v->Locate("CodBankCont", int64_t(9812), {}));
    f->OnChooseContSoldBanci(key, v, inchide);
    // The same choice that changed the header during editing now leaves it on 9811, because the
    // document is only being browsed.
    EXPECT_EQ(Antet()->Fields(fPLATI_CodBankCont)->AsLargeInt(), 9811);
}
