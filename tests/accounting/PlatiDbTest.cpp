// Supplier payment orders and payment authorisations over the sandbox: the lists and pickers by month, date and
// treasury document, the checks before an order is saved, the summary an employee line leaves, the defaults of a
// new authorisation and the numbers an order keeps while it is edited; messages kept through the modal hook.
#include "accounting/treasury/NPlatiDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Turns a message as written in the code into the caption the hook records, so the two can be
// compared.
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// Cases work on the global module PlatiDB. Ordin allocates it with a new order in insert, and
// Elibereaza drops it so that a loop can start the next round afresh. TearDown clears up whatever
// a case leaves open, including one that stopped at a failed assertion.
class Plati : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        fostFolder_ = ProgramFolder();
        // The slash is added because QTemporaryDir gives its path without one.
        platform::SetProgramFolder(folder_.path() + "/");
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                auto *m = dynamic_cast<TMessageForm *>(f);
                // A window that is not a message is recorded by its class name and also closed
                // with mrOk, so an unexpected one shows up in Mesaje.
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                f->SetModalResult(mrOk);
            });
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_Subunitate = 2;
        a->VS.g_FirmaCurenta = 1;
        a->VS.g_sUser = "admin";
        a->VS.g_UserID = 1;
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        Qlv32_MainSQLConnection = a;
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        KConst = k.get();
        // Each case starts with AllPlatiMT100 at "0"; one that needs another value calls Constante
        // again.
        Constante("0");
    }
    void TearDown() override
    {
        if (PlatiDB)
        {
            // An order still in edit or insert is cancelled first, while its view and its
            // connection still exist.
            if (PlatiDB->PlatiTable->NetState() == dsNetEdit || PlatiDB->PlatiTable->NetState() == dsNetInsert)
                PlatiDB->PlatiTable->NetCancel();
            PlatiDB->PlatiTable->SetCurrentView(nullptr);
        }
        // The release is repeated until the global is null, so the next case allocates a new
        // module instead of getting this one.
        while (PlatiDB)
            TQlvDBModule::ReleaseModule(PlatiDB);
        // The list goes only after the table has let go of it as its current view.
        list.reset();
        platform::SetModalHook(nullptr);
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        platform::SetProgramFolder(fostFolder_);
        DataFixture::TearDown();
    }
    void Constante(const char *AllPlati)
    {
        // The old rows are deleted first, so the same two codes can be written again within one
        // case.
        a->ExecSQL("DELETE FROM constval WHERE codconstluna BETWEEN 9600 AND 9609");
        a->ExecSQL("DELETE FROM constluna WHERE codconstluna BETWEEN 9600 AND 9609");
        a->ExecSQL("DELETE FROM const1 WHERE codconst1 BETWEEN 9600 AND 9609");
        ScrieConstanta(a, 9601, "AllPlatiMT100", AllPlati);
        // The 7 comes back as the analysis code of new documents, which the cases on saving and on
        // a new authorisation check.
        ScrieConstanta(a, 9602, "ProiectAnaliza", "7");
    }
    // A new order of the document type, in insert.
    void Ordin(int32_t Tip)
    {
        TQlvDBModule::AllocModule(PlatiDB, &TPlatiDB::Make, a);
        // The tag selects the kind of document and is set before the table opens: 55 gives an
        // order saved with tipdoc 0, 105 an authorisation with tipdoc 1.
        PlatiDB->SetTag(Tip);
        // No order has code -1 here, so the list is empty and the appended record is the only one.
        list = std::make_unique<BrowseList>(a, "SELECT codplata FROM plati WHERE codplata = -1", "PKG_PLATI");
        TQlvDBMasterTable *t = PlatiDB->PlatiTable;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        t->NetAppend();
    }
    void Elibereaza()
    {
        // The order matters: the insert is cancelled while the view is attached, the view is
        // detached before the list dies, and the messages are cleared last so that the next round
        // sees only its own.
        PlatiDB->PlatiTable->NetCancel();
        PlatiDB->PlatiTable->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(PlatiDB);
        list.reset();
        mesaje.clear();
    }
    std::vector<int64_t> Coduri(const String &Sql, int Camp = 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        q.SetSQLText(Sql);
        q.Open();
        std::vector<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.Fields(Camp)->AsLargeInt());
        // Sorting makes the comparison independent of the row order the query returns.
        std::sort(r.begin(), r.end());
        return r;
    }
    String Mesaje() const
    {
        String r;
        for (const String &m : mesaje)
            r += (r.isEmpty() ? "" : " | ") + m;
        return r;
    }

    QTemporaryDir folder_;
    String fostFolder_;
    bool oldUnattended = false;
    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
};
} // namespace

TEST_F(Plati, SupplierOrdersOfEveryMonthOnlyWithAllPlatiMT100)
{
    // Each row differs from 9501 in one respect: 9502 is from February, 9503 is an authorisation,
    // and 9504 belongs to subunit 3. With the constant at "1" only 9502 joins the list, so the
    // subunit still limits it.
    a->ExecSQL("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea) VALUES "
               "(9501, 0, '2024-03-02', 2024, 3, 2), (9502, 0, '2024-02-02', 2024, 2, 2), "
               "(9503, 1, '2024-03-02', 2024, 3, 2), (9504, 0, '2024-03-02', 2024, 3, 3)");
    for (const auto &[toate, asteptat] :
         {std::pair{"0", std::vector<int64_t>{9501}}, std::pair{"1", std::vector<int64_t>{9501, 9502}}})
    {
        SCOPED_TRACE(toate);
        Constante(toate);
        Ordin(55);
        EXPECT_EQ(Coduri(PlatiDB->SqlViewMare()), asteptat);
        // The list of authorisations is the same under both values of the constant.
        EXPECT_EQ(Coduri(PlatiDB->SqlViewMareOrd()), std::vector<int64_t>{9503});
        Elibereaza();
    }
}

TEST_F(Plati, TheAuthorisationPickersOfferOpenLinesUpToTheDateAndThoseOfTheDocument)
{
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (96281, '6281', 0) ON CONFLICT DO NOTHING");
    a->ExecSQL("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea) VALUES "
               "(9511, 1, '2024-03-05', 2024, 3, 2), (9512, 1, '2024-03-20', 2024, 3, 2)");
    a->ExecSQL("INSERT INTO plati1 (codplati1, codplata, codobligpif, codcont, codpers, valoare, stinsa) VALUES "
               "(9611, 9511, 2, 96281, NULL, 10, 0), (9612, 9511, 2, 96281, NULL, 20, 1), "
               "(9613, 9512, 2, 96281, NULL, 30, 0), (9614, 9511, 1, NULL, 1, 40, 0), "
               "(9615, 9511, 1, NULL, 1, 50, 0)");
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, an, luna, subunitatea) VALUES (9711, 30, 2024, 3, 2)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, codplata1) VALUES (9712, 9711, 1, 9612)");
    Ordin(105);
    // The reference date and the treasury document are set before the picker's SQL is asked for,
    // since the text depends on them.
    PlatiDB->DataRef = EncodeDate(2024, 3, 10);
    PlatiDB->CodTrezor = 9711;
    const String mic = PlatiDB->SqlViewMicOrd();
    // open and dated up to the reference, or used by the document; not a later one, not a settled one elsewhere
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(a);
    q.SetSQLText("SELECT CODPLATA1 FROM (" + mic + ") X ORDER BY 1");
    q.Open();
    std::vector<int64_t> linii;
    for (q.First(); !q.Eof(); q.Next())
        linii.push_back(q.Fields(0)->AsLargeInt());
    // 9613 drops out because 20 March is after the reference date of 10 March; 9612 stays although
    // settled.
    EXPECT_EQ(linii, (std::vector<int64_t>{9611, 9612}));
    // Codes in this filter are left out of the picker: both person lines are open and dated 5
    // March, yet only 9614 remains.
    PlatiDB->FiltruCodPlata1 = "0,9615";
    q.Close();
    q.SetSQLText("SELECT CODPLATA1 FROM (" + PlatiDB->SqlViewMicOrdPers() + ") X ORDER BY 1");
    q.Open();
    linii.clear();
    for (q.First(); !q.Eof(); q.Next())
        linii.push_back(q.Fields(0)->AsLargeInt());
    EXPECT_EQ(linii, std::vector<int64_t>{9614});
}

TEST_F(Plati, AnOrderIsCheckedSummaryFirstThenEachLineByItsKind)
{
    // Tip is written to the Avans field and decides what the line must carry: 0 and 1 a supplier's
    // bank account, 2 a person, 3 an account code.
    struct Linie
    {
        int32_t Tip;
        const char *Cont, *Adresa;
        int64_t Pers, CodCont;
    };
    struct Caz
    {
        const char *Caz;
        int32_t Moneda;
        bool DoarMT103;
        std::vector<std::pair<double, double>> Sumar; // SUMA, SUMADETALII
        std::vector<Linie> Linii;
        // An empty text means that the order must pass.
        const char *Mesaj;
    };
    const Caz cazuri[] = {
        {"lei order with account, no address", 0, false, {}, {{0, "RO01", "", 0, 0}}, ""},
        {"currency order without address", 2, false, {}, {{0, "RO01", "", 0, 0}}, "Nu ai introdus adresa furnizor"},
        {"supplier without account", 0, false, {}, {{1, " ", "", 0, 0}}, "Nu ai introdus cont bancar furnizor"},
        {"only MT103 payments", 2, true, {}, {{0, "", "", 0, 0}}, ""},
        {"person line without person", 0, false, {}, {{2, "", "", 0, 0}}, "Selecteaza Persoana !"},
        {"account line without account", 0, false, {}, {{3, "", "", 0, 0}}, "Introdu cont"},
        {"summary of zero before any line", 2, false, {{0, 0}}, {{0, "", "", 0, 0}},
         "Nu este admisa suma de plata zero"},
        {"summary other than its documents", 0, false, {{100, 90}}, {{0, "RO01", "", 0, 0}},
         "Suma de plata difera de suma documentelor selectate"},
        {"no line", 0, false, {}, {}, "Nu ai selectat nici o plata !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Ordin(55);
        // the firm keeps no book for orders: the new order says so, then the checks speak
        mesaje.clear();
        PlatiDB->DoarPlatiMT103 = c.DoarMT103;
        PlatiDB->PlatiTable->Fields(fPLATI_CodMoneda)->SetAsLargeInt(c.Moneda);
        for (const auto &[suma, detalii] : c.Sumar)
        {
            PlatiDB->PlatiPart->Append();
            PlatiDB->PlatiPart->FieldByName("CODPART")->SetAsLargeInt(2);
            PlatiDB->PlatiPart->FieldByName("SUMA")->SetAsFloat(suma);
            PlatiDB->PlatiPart->FieldByName("SUMADETALII")->SetAsFloat(detalii);
            PlatiDB->PlatiPart->Post();
        }
        for (const Linie &l : c.Linii)
        {
            TDataSet *p = PlatiDB->Plati1;
            p->Append();
            p->Fields(fPLATI1_Avans)->SetAsLargeInt(l.Tip);
            p->Fields(fPLATI1_ContDest)->SetAsString(l.Cont);
            p->Fields(fPLATI1_AdresaFurn)->SetAsString(l.Adresa);
            p->Fields(fPLATI1_CodPers)->SetAsLargeInt(l.Pers);
            p->Fields(fPLATI1_CodCont)->SetAsLargeInt(l.CodCont);
            p->Fields(fPLATI1_Valoare)->SetAsFloat(100);
            p->Post();
        }
        bool CanPost = true;
        // The check is called directly instead of through NetPost, so an accepted order is not
        // saved either and Elibereaza can cancel it.
        PlatiDB->PlatiTableValidatePost(PlatiDB->PlatiTable, CanPost);
        EXPECT_EQ(CanPost, *c.Mesaj == 0);
        // The whole joined text is compared, so a second message after the expected one would fail
        // the case too.
        EXPECT_EQ(Mesaje().toStdString(), (*c.Mesaj ? Shown(c.Mesaj) : String()).toStdString());
        Elibereaza();
    }
}

TEST_F(Plati, AnOrderSavesAndReadsBackWithItsLines)
{
    Ordin(55);
    TQlvDBMasterTable *t = PlatiDB->PlatiTable;
    t->Fields(fPLATI_Data)->SetAsDateTime(EncodeDate(2024, 3, 12));
    t->Fields(fPLATI_Valoare)->SetAsFloat(150);
    TDataSet *p = PlatiDB->Plati1;
    p->Append();
    p->Fields(fPLATI1_Avans)->SetAsLargeInt(0);
    p->Fields(fPLATI1_ContDest)->SetAsString("RO01");
    p->Fields(fPLATI1_CodPart)->SetAsLargeInt(2);
    p->Fields(fPLATI1_Valoare)->SetAsFloat(150);
    p->Post();
    t->NetPost();
    // If the save is refused the table does not return to browse; the case stops here and prints
    // the messages that explain why.
    ASSERT_EQ(t->NetState(), dsNetBrowse) << Mesaje().toStdString();
    // The case sets neither year, month, type nor analysis code, so 2024/3, 0 and 7 come from the
    // module's own defaults. The query has no filter, so it also relies on the sandbox holding no
    // other order lines.
    EXPECT_EQ(Scalar(a, "SELECT string_agg(p.tipdoc || ':' || p.an || '/' || p.luna || ':' || p.codanaliza || ':' || "
                        "p1.valoare || ':' || p1.contdest, ',') FROM plati p JOIN plati1 p1 ON p1.codplata = "
                        "p.codplata"),
              "0:2024/3:7:150.00:RO01");
}

TEST_F(Plati, DeletingAnEmployeeLineLowersOrRemovesItsSummary)
{
    // The summary starts at 1000. Deleting a line of 300 leaves 700, and deleting one of 1000
    // leaves nothing, so the summary row itself must go.
    for (const auto &[valoare, ramas] : {std::pair{300.0, String("700")}, std::pair{1000.0, String("")}})
    {
        SCOPED_TRACE(valoare);
        Ordin(55);
        PlatiDB->PlatiPart->Append();
        PlatiDB->PlatiPart->FieldByName("CODPERS")->SetAsLargeInt(5);
        PlatiDB->PlatiPart->FieldByName("SUMA")->SetAsFloat(1000);
        PlatiDB->PlatiPart->Post();
        TDataSet *e = PlatiDB->Plati2;
        e->Append();
        // The line and the summary are tied by the same person, code 5.
        e->FieldByName("CodPers")->SetAsLargeInt(5);
        e->FieldByName("Valoare")->SetAsFloat(valoare);
        e->Post();
        e->Delete();
        // The clone is read without a filter, so a summary row that is merely hidden would still
        // be found and fail the second round.
        TMemTable *c = PlatiDB->PlatiPart->Clone();
        c->SetFiltered(false);
        EXPECT_EQ(c->IsEmpty() ? String() : c->FieldByName("SUMA")->AsString(), ramas);
        Elibereaza();
    }
}

TEST_F(Plati, ANewAuthorisationIsDatedTodayOnlyInsideTheWorkingMonth)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    // The round outside the month must come first, because it relies on g_AnLuna still standing at
    // March 2024 from SetUp.
    for (bool inLuna : {false, true})
    {
        SCOPED_TRACE(inLuna);
        // Both copies of the working month move to today's, the month object here and the
        // connection's values below.
        if (inLuna)
            g_AnLuna->SetLucru({an, luna});
        a->VS.AnLucru = inLuna ? an : 2024;
        a->VS.LunaLucru = inLuna ? luna : 3;
        Ordin(105);
        TQlvDBMasterTable *t = PlatiDB->PlatiTable;
        EXPECT_EQ(t->Fields(fPLATI_TipDoc)->AsLargeInt(), 1);
        // Outside the working month the date is left null, not set to some day of that month.
        EXPECT_EQ(t->Fields(fPLATI_Data)->IsNull(), !inLuna);
        EXPECT_EQ(t->Fields(fPLATI_CodAnaliza)->AsLargeInt(), 7);
        Elibereaza();
    }
}

TEST_F(Plati, TheOrdersNumberIsHeldWhileItIsEditedAndGivenBackOnCancel)
{
    a->ExecSQL("INSERT INTO plati (codplata, tipdoc, data, an, luna, subunitatea, nrdoc, carnetdoc) VALUES "
               "(9521, 0, '2024-03-02', 2024, 3, 2, 44, 3)");
    TQlvDBModule::AllocModule(PlatiDB, &TPlatiDB::Make, a);
    PlatiDB->SetTag(55);
    // Ordin would start a new order, so the module is set up by hand here, with a list holding the
    // saved order 9521.
    list = std::make_unique<BrowseList>(a, "SELECT codplata FROM plati WHERE codplata = 9521", "PKG_PLATI");
    TQlvDBMasterTable *t = PlatiDB->PlatiTable;
    t->SetConnection(a);
    t->SetCurrentView(list.get());
    t->Open();
    // The held numbers are read as session settings, so the query must run on the connection that
    // edits the order. The true argument makes PostgreSQL return null for an unknown setting
    // instead of raising an error.
    auto inceput = [&] {
        return Scalar(a, "SELECT current_setting('PKG_PLATI.NRDOC_I', true) || '/' || "
                         "current_setting('PKG_PLATI.CARNET_I', true)");
    };
    t->NetEdit();
    // Opening the edit stores the number 44 and the book 3 the order had at the start.
    EXPECT_EQ(inceput(), "44/3");
    t->NetCancel();
    // Cancelling sets both back to 0, so the next edit does not find the numbers of this one.
    EXPECT_EQ(inceput(), "0/0");
}
