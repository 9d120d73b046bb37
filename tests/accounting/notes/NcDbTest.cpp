// The accounting note module and its window over the sandbox: the save rules (a table of cases, each refusing on
// one condition), the refusals on deleting lines, obligations and notes, the obligations the window writes for the
// partner sides and keeps in step, the arrangement of the grid, the symbol resolvers and the browse texts.
#include "accounting/notes/ListNC.h"
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"
#include "accounting/notes/TaxDecl.h"
#include "crm/MarketingDB.h"
#include "documents/QlvDBDocObj.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/os/Zip.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// The accounts the tests name by code. The lines of a note hold the code, while the window shows
// the symbol and the imported files name it, so 96022 and "6022" are the same account. 94111 + 1
// gives 94112, the analytic account 4111.01, which the symbol resolver has to prefer over 4111
// when the suffix ".01" is set.
const std::pair<int64_t, const char *> Conturi[] = {{94111, "4111"}, {94010, "401"},  {96022, "6022"},
                                                    {95311, "5311"}, {94111 + 1, "4111.01"}, {97040, "704"}};

// The fixture works on the global DBNc and keeps beside it the browse list the module stands on,
// the window over it and the messages shown since they were last cleared. Modul builds all of
// these anew, and NotaNoua and Incarca go through it, so a table or line pointer taken before such
// a call must not be used after it.
class NcDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The session is on firm 1, subunit 2 and working month June 2024. The tests rely on this:
        // their notes are dated 15.06.2024, the salary files are accepted for 2024/6 only, and a
        // management unit of another subunit is refused.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        int cod = 98201;
        // The codes run on from 98201 in the order of the list, so CarnetNC gets 98204. The test
        // of the two sessions updates that row by its code, so a name added before it would shift
        // the code and switch another constant.
        for (const char *s : {"DoClasa9Prod", "SplitJurnal", "SitValuta", "CarnetNC"})
            ConstantaNoua(cod++, s, "0");
        ConstantaNoua(cod++, "ClasaChelt", "6");
        ConstantaNoua(cod++, "ClasaVenit", "7");
        for (const auto &[c, s] : Conturi)
            ContNou(c, s);
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva, faraconta) "
             "VALUES (902, 2, 20, 2024, 1, 0, 0)");
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1), "
             "(902, 2, 5, 2024, 1)");
        TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}});
        // The constants are loaded after their rows have been written. A test that changes a
        // constant later has to call Constante() again, and the tests that do so also set
        // QuietMode again.
        Constante();
        k->QuietMode = true;
        // The listener collects the texts that Arata searches. It captures this, so TearDown has
        // to take it off before the fixture is destroyed; otherwise the next message would be
        // written into a dead object.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        // Questions are answered without a window, by their default. Tests that need a real answer
        // go through Raspunde, which switches this off for one question, and switch it on again
        // afterwards.
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        // The window and the module go while the listener, the rights table and the connection
        // still exist; the base fixture is taken down last because the steps before it still use
        // what it set up.
        frm.reset();
        Elibereaza();
        MsgHolderLineListener = nullptr;
        CloseDrepturiUser();
        LunaLucru::TearDown();
    }
    // The module on the browse list, standing on note Cod (the first without one), its header open.
    TQlvDBMasterTable *Modul(int32_t Tag = 35, int64_t Cod = 0)
    {
        // A test may call this several times, directly or through NotaNoua and Incarca. Releasing
        // the earlier window, module and list first means that each call starts with a fresh
        // module and not with the edit state of the one before.
        Elibereaza();
        TQlvDBModule::AllocModule(DBNc, &TDBNc::Make, conn);
        // The tag is set before the table opens because it decides the kind of document: 35 is an
        // ordinary note, 0 a template and -35 an IFRS adjustment.
        DBNc->SetTag(Tag);
        list = std::make_unique<BrowseList>(conn, "SELECT codnc FROM nc ORDER BY codnc", "PKG_NC");
        if (Cod)
        {
            // A code that is not in the list fails the test here, at the cause, instead of letting
            // it go on with the note the list happens to stand on.
            EXPECT_TRUE(list->Go(Cod));
        }
        TQlvDBMasterTable *t = DBNc->NcTable;
        t->SetConnection(conn);
        // The table takes its note from the current row of the browse list, so the list has to be
        // positioned and attached before Open. The window comes last, when the module it shows is
        // already open.
        t->SetCurrentView(list.get());
        t->Open();
        frm = std::make_unique<TFrmNc>(nullptr);
        return t;
    }
    // The order matters: the window goes before the module it shows, and the table lets go of the
    // browse list before the list is destroyed. The call does no harm when nothing is open, so
    // SetUp, tests and TearDown can all reach it.
    void Elibereaza()
    {
        frm.reset();
        if (DBNc)
            DBNc->NcTable->SetCurrentView(nullptr);
        // One release may not be enough when the module is held more than once, so the loop runs
        // until the global pointer is null.
        while (DBNc)
            TQlvDBModule::ReleaseModule(DBNc);
        list.reset();
    }
    // A new valid note: number 1, 15.06.2024, in edit.
    TQlvDBMasterTable *NotaNoua(int32_t Tag = 35)
    {
        TQlvDBMasterTable *t = Modul(Tag);
        t->NetAppend();
        // A template is left without number and date on purpose, since it has to be savable that
        // way. The other kinds get both, because the save refuses a note without them.
        if (Tag != 0)
        {
            t->Fields(fNC_NrDoc)->SetAsInteger(1);
            t->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 15));
        }
        return t;
    }
    // Appends a line; f fills it.
    void Linie(const std::function<void(TDataSet *)> &f)
    {
        TDataSet *l = DBNc->Nc1;
        l->Append();
        f(l);
        // The filler may have posted the line itself, for instance through a window command, so
        // the line is posted only while it is still being edited or inserted.
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
    }
    void LinieCont(int64_t D, int64_t C, double V)
    {
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(fNC1_ContD)->SetAsLargeInt(D);
                l->Fields(fNC1_ContC)->SetAsLargeInt(C);
                l->Fields(fNC1_Valoare)->SetAsFloat(V);
            });
    }
    // The save; false when it was refused (aborted).
    bool Salveaza()
    {
        // The messages are emptied first, so a later Arata looks only at what this save said. Only
        // EAbort counts as a refusal; another exception, such as a database error, passes through
        // and fails the test.
        mesaje.clear();
        try
        {
            DBNc->NcTable->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    // The same measure as Salveaza for any other action: true when it ran to its end, false when
    // it was given up with EAbort. The messages are emptied first here too.
    bool Ruleaza(const std::function<void()> &f)
    {
        mesaje.clear();
        try
        {
            f();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    // A message was shown whose text holds text; "#" marks line breaks there, so only what comes before the
    // first one is compared.
    bool Arata(const String &text) const
    {
        // Pos counts from 1 and gives 0 when nothing is found, so p - 1 leaves out the "#" itself.
        // "Date pentru firma:#-ALTA-#Continui?#" is therefore compared as "Date pentru firma:",
        // and what follows it is not checked.
        const int p = Pos("#", text);
        const String inceput = p > 0 ? Copy(text, 1, p - 1) : text;
        for (const String &m : mesaje)
            if (m.contains(inceput))
                return true;
        return false;
    }
    // The user's rights: with or without the payroll right.
    void Drepturi(bool Salarii, std::initializer_list<const char *> Alte = {})
    {
        // The rights table is a global, so the former one is closed before a new one takes its
        // place. TearDown closes the last one, which keeps the rights of one test out of the next.
        CloseDrepturiUser();
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 30);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        // Every function listed here gets a row, and Alte adds more, such as those the lookups
        // need. "SAL" is left out when Salarii is false; having no row is how the tests express a
        // right that is not granted.
        std::vector<const char *> functii{"NC", "SABLONNC", "AJUSTARIIFRS", "DOCSTINGATOARE", "SAL"};
        functii.insert(functii.end(), Alte.begin(), Alte.end());
        for (const char *f : functii)
            if (Salarii || String(f) != "SAL")
            {
                DrepturiAccess->Append();
                DrepturiAccess->Fields(0)->SetAsString(f);
                DrepturiAccess->Fields(1)->SetAsInteger(255);
                DrepturiAccess->Post();
            }
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The window's grid column over the field.
    TColumn *Coloana(const char *Camp) const
    {
        // Field names are compared without regard to case, so "PartD" finds the column whatever
        // its spelling. An unknown name gives nullptr, and the callers use the answer directly, so
        // the name has to be one of the window's columns.
        for (int i = 0; i < frm->Grid->Columns()->Count(); ++i)
            if (UpperCase(frm->Grid->Columns()->Items(i)->FieldName()) == UpperCase(String(Camp)))
                return frm->Grid->Columns()->Items(i);
        return nullptr;
    }
    // A saved note loaded for editing.
    TQlvDBMasterTable *Incarca(int64_t Cod, int32_t Tag = 35)
    {
        // The module is rebuilt on the note, so the test sees what was stored and not what the
        // former edit left in memory. The note is then in edit, and stays so until it is saved,
        // cancelled or released.
        TQlvDBMasterTable *t = Modul(Tag, Cod);
        t->NetEdit();
        return t;
    }
    // The note saved last (the notes a test writes by hand have codes from 9000).
    int64_t UltimaNota() { return StrToInt64(Val("SELECT max(codnc) FROM nc WHERE codnc < 9000")); }
    // A saved note of one line of 100 whose debit partner side has an obligation; answers the note and the line.
    std::pair<int64_t, int64_t> NotaCuObligatie(int32_t ICont = 2)
    {
        // The line is posted without a debit account. The click on PartD then ticks the partner
        // side, which writes the obligation and its general record, and puts the line in edit, so
        // it is posted a second time. With the default index 2 the obligation of a line of 100 is
        // -100.
        NotaNoua();
        DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(fNC1_ContC)->SetAsLargeInt(97040);
                l->Fields(fNC1_Valoare)->SetAsFloat(100);
                // The account index is set before the partner side is ticked because the sign of
                // the obligation is taken from it: on the debit side index 2 gives -100 and index
                // 3 gives 100.
                l->Fields(fNC1_IContD)->SetAsInteger(ICont);
            });
        frm->GridEditButtonClick(fNC1_PartD);
        DBNc->Nc1->Post();
        EXPECT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
        const int64_t nota = UltimaNota();
        return {nota, StrToInt64(Val("SELECT codnc1 FROM nc1 WHERE codnc = " + IntToStr(nota)))};
    }
    void Stinge(int64_t CodNC1)
    {
        // One settlement of 10 is written for every obligation of the line, which is a part of the
        // usual 100 and already enough for the refusals. The key is 99000 plus the obligation's
        // code, so several obligations or several calls for different lines do not collide.
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 99000 + codobligpif, "
             "codobligpif, 0, 10 FROM obligpif WHERE codtrezor1 = " +
             IntToStr(CodNC1));
    }

    // The module's table points to this list while it is open, so the list has to outlive that
    // link; Elibereaza detaches it before resetting the pointer.
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmNc> frm;
    std::vector<String> mesaje;
};

TEST_F(NcDb, EachSaveRuleRefusesOnItsOwnCondition)
{
    struct Caz
    {
        const char *Nume;
        std::function<void(TDataSet *)> Schimba; // on the header of a valid note of one account line
        std::function<void(TDataSet *)> Linie;   // on its line
        const char *Mesaj;                       // nullptr: saved
        bool SAFT = false;                       // a tax-declaration row of the note exists
        bool Avertizare = false;                 // and the warning is expected
    };
    auto nimic = [](TDataSet *) {};
    // The flags at the end also fix the order of the checks. With tax-declaration rows present,
    // number, date, rate and the missing VAT base refuse before the warning appears, while the
    // refusal for the debit side comes after it. Moving a check across the warning changes the
    // expected pair, for example true, false to true, true.
    const Caz cazuri[] = {
        {"a valid note", nimic, nimic, nullptr},
        {"number 0", [](TDataSet *t) { t->Fields(fNC_NrDoc)->SetAsInteger(0); }, nimic, "Introdu numar document.",
         true, false},
        {"no date", [](TDataSet *t) { t->Fields(fNC_DataDoc)->Clear(); }, nimic, "Introdu data document !!", true,
         false},
        {"foreign currency, rate 0",
         [](TDataSet *t)
         {
             // Currency 1 with rate 0 has to be refused, since the value in lei is the value times
             // the rate. The next case differs only in its rate of 4.9 and is saved.
             t->Fields(fNC_Moneda)->SetAsInteger(1);
             t->Fields(fNC_Curs)->SetAsFloat(0);
         },
         nimic, "Introdu Curs valuta", true, false},
        {"foreign currency with a rate", [](TDataSet *t)
         {
             t->Fields(fNC_Moneda)->SetAsInteger(1);
             t->Fields(fNC_Curs)->SetAsFloat(4.9);
         },
         nimic, nullptr},
        {"debit partner without index, its account filled", nimic,
         [](TDataSet *l) { l->Fields(fNC1_PartD)->SetAsInteger(1); }, "Introdu Cont Debit", true, true},
        {"plain debit side without account", nimic, [](TDataSet *l) { l->Fields(fNC1_ContD)->SetAsInteger(0); },
         "Introdu Cont Debit"},
        {"debit person with index passes", nimic,
         [](TDataSet *l)
         {
             // A person side is identified by its flag together with an account index, here 2. The
             // partner cases beside it have the flag but no index and are refused, even though an
             // account is still filled in.
             l->Fields(fNC1_PersD)->SetAsInteger(1);
             l->Fields(fNC1_IContD)->SetAsInteger(2);
         },
         nullptr},
        {"credit partner without index", nimic, [](TDataSet *l) { l->Fields(fNC1_PartC)->SetAsInteger(1); },
         "Introdu Cont Credit"},
        {"plain credit side without account", nimic, [](TDataSet *l) { l->Fields(fNC1_ContC)->SetAsInteger(0); },
         "Introdu Cont Credit"},
        {"purchase journal with only VAT lines of kind 3",
         [](TDataSet *t) { t->Fields(fNC_JurnalTVA)->SetAsInteger(2); },
         [](TDataSet *l) { l->Fields(fNC1_TipLinieTVA)->SetAsInteger(3); }, "Alege macar o linie baza TVA ...", true,
         false},
        {"sales journal with a line of kind 5", [](TDataSet *t) { t->Fields(fNC_JurnalTVA)->SetAsInteger(3); },
         [](TDataSet *l) { l->Fields(fNC1_TipLinieTVA)->SetAsInteger(5); }, "Alege macar o linie baza TVA ..."},
        {"purchase journal with a VAT-base line of kind 4", [](TDataSet *t) { t->Fields(fNC_JurnalTVA)->SetAsInteger(2); },
         [](TDataSet *l) { l->Fields(fNC1_TipLinieTVA)->SetAsInteger(4); }, nullptr},
        {"a valid note with tax-declaration rows saves with the warning", nimic, nimic, nullptr, true, true},
    };
    int64_t saft = 0;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        TQlvDBMasterTable *t = NotaNoua();
        c.Schimba(t);
        Linie(
            [&](TDataSet *l)
            {
                // The valid line is written first and the case's change goes over it before the
                // post, so a case can spoil a single field and leave the others right.
                l->Fields(fNC1_ContD)->SetAsLargeInt(96022);
                l->Fields(fNC1_ContC)->SetAsLargeInt(95311);
                l->Fields(fNC1_Valoare)->SetAsFloat(10);
                c.Linie(l);
            });
        // the note's id before it is saved: the warning looks for rows of it
        Exec("DELETE FROM taxdecl");
        // The row is tied to the key the note already has while it is being inserted. The table
        // was emptied just before, so a row of an earlier case cannot raise the warning here.
        if (c.SAFT)
            Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc) VALUES (" + IntToStr(++saft) + ", 35, " +
                 IntToStr(t->Fields(fNC_CodNC)->AsLargeInt()) + ")");
        const int64_t inainte = StrToInt64(Val("SELECT count(*) FROM nc"));
        const bool salvat = Salveaza();
        EXPECT_EQ(salvat, c.Mesaj == nullptr);
        // A refusal must leave nothing behind: the number of stored notes grows by one on a save
        // and stays the same otherwise.
        EXPECT_EQ(StrToInt64(Val("SELECT count(*) FROM nc")), inainte + (salvat ? 1 : 0));
        if (c.Mesaj)
        {
            EXPECT_TRUE(Arata(c.Mesaj)) << (mesaje.empty() ? "no message" : mesaje[0].toStdString());
        }
        EXPECT_EQ(Arata("Verifica inregistrarile SAF-T!"), c.Avertizare);
    }
}

// The two halves show the difference between the kinds. A template keeps subunit 0 and has no
// journal rows, while an ordinary note entered with subunit 0 or 1 is stored with 2 and gets a
// journal row of 10.00 for its line.
TEST_F(NcDb, ATemplateSavesWithoutNumberDateOrLinesAndSubunitsBelowTwoBecomeTwo)
{
    TQlvDBMasterTable *t = NotaNoua(0);
    EXPECT_EQ(t->Fields(fNC_Sablon)->AsInteger(), 1);
    EXPECT_EQ(t->Fields(fNC_Subunitatea)->AsInteger(), 0);
    ASSERT_TRUE(Salveaza());
    const String sablon = IntToStr(UltimaNota());
    // The four parts are the template flag, the number with null shown as 0, the date with null
    // shown as "-", and the subunit. "1/0/-/0" is therefore a template with no number, no date and
    // an untouched subunit 0.
    EXPECT_EQ(Val("SELECT sablon || '/' || COALESCE(nrdoc, 0) || '/' || COALESCE(datadoc::text, '-') || '/' || "
                  "subunitatea FROM nc WHERE codnc = " + sablon),
              "1/0/-/0");
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE tipdoc = 35 AND coddoc = " + sablon), "0");
    for (int sub : {0, 1})
    {
        SCOPED_TRACE(sub);
        t = NotaNoua();
        t->Fields(fNC_Subunitatea)->SetAsInteger(sub);
        LinieCont(96022, 95311, 10);
        ASSERT_TRUE(Salveaza());
        EXPECT_EQ(Val("SELECT subunitatea FROM nc WHERE codnc = " + IntToStr(UltimaNota())), "2");
    }
    // the saved note's journal is stored with it
    EXPECT_EQ(Val("SELECT string_agg(valoare::text, ',') FROM jurnal WHERE tipdoc = 35 AND coddoc = " +
                  IntToStr(UltimaNota())),
              "10.00");
}

TEST_F(NcDb, ASettledObligationMayNotChangeSign)
{
    const auto [nota, linie] = NotaCuObligatie();
    Stinge(linie);
    TQlvDBMasterTable *t = Incarca(nota);
    (void)t;
    TDataSet *o = DBNc->ObligPIF;
    // The obligations are normally filtered to the current line. Taking the filter off shows those
    // of the whole note, so the counts in these tests cover all lines.
    o->SetFiltered(false);
    ASSERT_EQ(o->RecordCount(), 1);
    o->First();
    // The obligation stands on the debit side with index 2, so a line of 100 gives -100. Writing
    // +100 over it turns a debt into a claim that the existing settlement of 10 no longer fits,
    // which is why the save refuses it.
    EXPECT_EQ(o->Fields(fOBLIGPIF_Valoare)->AsFloat(), -100);
    o->Edit();
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(100);
    o->Post();
    EXPECT_FALSE(Salveaza());
    EXPECT_TRUE(Arata("Nu este permisa schimbarea de semn la obligatii deja stinse."));
    // the same sign with a larger value is no sign change
    o->Edit();
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(-120);
    o->Post();
    EXPECT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
}

TEST_F(NcDb, SettledImprovementsAboveTheConvertedLineAreRefusedBeyondAMillionth)
{
    struct Caz
    {
        const char *Nume;
        int64_t Moneda;
        double Curs;
        // The quantity is kept as text so that it reaches the SQL exactly as written. The cases
        // differ in the sixth decimal, which formatting a floating-point number could round away.
        const char *Cant;
        int Operat, Anulat;
        bool Salvat;
    };
    // The limit is the line's value times the note's rate plus a millionth. For 100 without a
    // rate, 100.000001 passes and 100.000002 does not; at 4.9 the limit is 490, so 490 passes and
    // 490.000002 does not. A rate of 0 has to count as 1, or the limit would be 0 and 50 would be
    // refused. Quantities count only when their transfer is operated and not cancelled, so 500
    // passes in the last two cases.
    const Caz cazuri[] = {
        {"a millionth above the line passes", 0, 0, "100.000001", 1, 0, true},
        {"two millionths above are refused", 0, 0, "100.000002", 1, 0, false},
        {"a rate of 0 counts 1", 0, 0, "50", 1, 0, true},
        {"the line at its rate", 1, 4.9, "490.000002", 1, 0, false},
        {"the line at its rate, within", 1, 4.9, "490", 1, 0, true},
        {"an unoperated transfer settles nothing", 0, 0, "500", 0, 0, true},
        {"a cancelled transfer settles nothing", 0, 0, "500", 1, 1, true},
    };
    int n = 0;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        TQlvDBMasterTable *t = NotaNoua();
        t->Fields(fNC_Moneda)->SetAsLargeInt(c.Moneda);
        t->Fields(fNC_Curs)->SetAsFloat(c.Curs);
        LinieCont(96022, 95311, 100);
        ASSERT_TRUE(Salveaza());
        const int64_t nota = UltimaNota();
        const String linie = Val("SELECT codnc1 FROM nc1 WHERE codnc = " + IntToStr(nota));
        ++n;
        Exec(Format("INSERT INTO transf (codtransf, operat, anulat) VALUES (%d, %d, %d)", {9100 + n, c.Operat, c.Anulat}));
        Exec(Format("INSERT INTO transf1 (codtransf1, codtransf) VALUES (%d, %d)", {9200 + n, 9100 + n}));
        Exec(Format("INSERT INTO imbmifixlink (codimbmifixlink, codnc1, codtransf1, cant) VALUES (%d, %s, %d, %s)",
                    {9300 + n, linie, 9200 + n, String(c.Cant)}));
        // The links were written after the first save, so the note is loaded again and saved a
        // second time; it is this save that compares the sums.
        Incarca(nota);
        // On a failure this prints the rate, line value, linked quantity and operated flag as the
        // database holds them, followed by the rate in the open note, so that a wrong stored
        // number can be told from a wrong comparison.
        SCOPED_TRACE(Val("SELECT string_agg(n.curs || ':' || n1.valoare || ':' || il.cant || ':' || t.operat, ',') FROM imbmifixlink il JOIN nc1 n1 ON n1.codnc1 = il.codnc1 JOIN nc n ON n.codnc = n1.codnc JOIN transf1 t1 ON t1.codtransf1 = il.codtransf1 JOIN transf t ON t.codtransf = t1.codtransf WHERE n.codnc = " + IntToStr(nota)).toStdString() + " " + DBNc->NcTable->Fields(fNC_Curs)->AsString().toStdString());
        EXPECT_EQ(Salveaza(), c.Salvat);
        EXPECT_EQ(Arata("Exista modificari de pret care sting valori de imbunatatiri Mijloace fixe mai mari decat "
                        "cele de pe documentul curent"),
                  !c.Salvat);
    }
}

TEST_F(NcDb, ALineWithPrepaidRecordsIsKeptWhenTheQuestionIsNotAnsweredYes)
{
    NotaNoua();
    LinieCont(96022, 95311, 100);
    ASSERT_TRUE(Salveaza());
    const int64_t nota = UltimaNota();
    const String linie = Val("SELECT codnc1 FROM nc1 WHERE codnc = " + IntToStr(nota));
    Exec("INSERT INTO cheltavans (codcheltavans, codnc1) VALUES (1, " + linie + ")");
    Incarca(nota);
    // The question about the prepaid record is answered by its default, which is not Yes. The
    // deletion then ends in an EAbort, which Ruleaza reports as false, and both the line and the
    // note's total of 100 remain.
    EXPECT_FALSE(Ruleaza([&] { frm->BDelArtClick(); }));
    EXPECT_TRUE(Arata("Aceasta nota contabila figureaza in evidenta cheltuielilor sau veniturilor in avans."));
    EXPECT_TRUE(Arata("Continui stergerea ?"));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
    EXPECT_EQ(DBNc->NcTable->Fields(fNC_Valoare)->AsFloat(), 100) << "the note's total keeps the line it kept";
}

TEST_F(NcDb, ALineOfASettledImprovementIsKept)
{
    NotaNoua();
    Linie(
        [](TDataSet *l)
        {
            l->Fields(fNC1_ContD)->SetAsLargeInt(96022);
            l->Fields(fNC1_ContC)->SetAsLargeInt(95311);
            l->Fields(fNC1_Valoare)->SetAsFloat(100);
            l->Fields(fNC1_CodMifix)->SetAsInteger(5);
        });
    ASSERT_TRUE(Salveaza());
    const int64_t nota = UltimaNota();
    // The link names no transfer, and that is enough to keep the line: deleting asks only whether
    // a link exists. The save rule is milder, as it adds up the quantities of operated transfers.
    Exec("INSERT INTO imbmifixlink (codimbmifixlink, codnc1) SELECT 9400, codnc1 FROM nc1 WHERE codnc = " +
         IntToStr(nota));
    Incarca(nota);
    EXPECT_FALSE(Ruleaza([&] { frm->BDelArtClick(); }));
    EXPECT_TRUE(Arata("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti "
                      "sterge") ||
                Arata("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa."));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
    // the whole note with improvement links is refused too
    EXPECT_FALSE(Ruleaza([&] { DBNc->NcTable->NetCancel(); DBNc->NcTable->NetDelete(); }));
    EXPECT_TRUE(Arata("Acest document contine linii de imbunatatiri mijloace fixe deja stinse."));
    EXPECT_EQ(Val("SELECT count(*) FROM nc WHERE codnc = " + IntToStr(nota)), "1");
}

// The danger here is a half-done deletion: the unsettled credit obligation could be removed before
// the settled debit one refuses. Both obligations, both general records and the line have to be
// there afterwards, in memory and after another save.
TEST_F(NcDb, ALineWithOneSettledObligationKeepsEveryObligationAndItsGeneralRecords)
{
    const auto [nota, linie] = NotaCuObligatie();
    // a second obligation on the credit side; the first (debit) one gets settled
    Incarca(nota);
    DBNc->Nc1->First();
    DBNc->Nc1->Edit();
    DBNc->Nc1->Fields(fNC1_IContC)->SetAsInteger(3);
    frm->GridEditButtonClick(fNC1_PartC);
    DBNc->Nc1->Post();
    ASSERT_TRUE(Salveaza());
    // Only the obligation with meaning 1200, the debit side, is settled. The one with meaning 1201
    // on the credit side stays free, so the line has one obligation of each sort.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 99500, codobligpif, 0, 10 "
         "FROM obligpif WHERE codtrezor1 = " + IntToStr(linie) + " AND semnificatie = 1200");
    Incarca(nota);
    EXPECT_FALSE(Ruleaza([&] { frm->BDelArtClick(); }));
    EXPECT_TRUE(Arata("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge !"));
    DBNc->ObligPIF->SetFiltered(false);
    EXPECT_EQ(DBNc->ObligPIF->RecordCount(), 2);
    EXPECT_EQ(DBNc->General->RecordCount(), 2);
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
    // Saving after the refusal shows that nothing was marked for deletion: had one of the
    // obligations been dropped in memory, the count in the database would fall to 1.
    ASSERT_TRUE(Salveaza());
    EXPECT_EQ(Val("SELECT count(*) FROM obligpif WHERE codtrezor1 = " + IntToStr(linie)), "2");
    // and a settled obligation row on its own
    Incarca(nota);
    DBNc->ObligPIF->SetFiltered(false);
    ASSERT_TRUE(DBNc->ObligPIF->Locate("Semnificatie", Variant(1200)));
    EXPECT_FALSE(Ruleaza([&] { DBNc->ObligPIF->Delete(); }));
    EXPECT_TRUE(Arata("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge !"));
    // an unsettled one goes with its general record
    ASSERT_TRUE(DBNc->ObligPIF->Locate("Semnificatie", Variant(1201)));
    // Each obligation has its own general record, and deleting the obligation takes that record
    // with it, so General goes from 2 to 1. Left behind, it would be a record without an
    // obligation.
    EXPECT_TRUE(Ruleaza([&] { DBNc->ObligPIF->Delete(); }));
    EXPECT_EQ(DBNc->General->RecordCount(), 1);
}

TEST_F(NcDb, ANoteWithSettledObligationsOrInTheChequeDrawerIsNotDeleted)
{
    // Two different links lead to the same refusal: a settlement of the obligation, or its entry
    // in nsertar1. Each round makes a new note with just one of them, so neither can hide the
    // absence of the other check.
    for (bool sertar : {false, true})
    {
        SCOPED_TRACE(sertar);
        const auto [nota, linie] = NotaCuObligatie();
        if (sertar)
            Exec("INSERT INTO nsertar1 (codnsertar1, codobligpif) SELECT 9500, codobligpif FROM obligpif WHERE "
                 "codtrezor1 = " + IntToStr(linie));
        else
            Stinge(linie);
        // The note is only browsed, not loaded for editing, because NetDelete starts from a saved
        // note at rest.
        Modul(35, nota);
        EXPECT_FALSE(Ruleaza([&] { DBNc->NcTable->NetDelete(); }));
        EXPECT_TRUE(Arata("Document contine obligatii de plata/incasare care au fost stinse prin alte tranzactii. ## "
                          "Nu pot sterge !!"));
        EXPECT_EQ(Val("SELECT count(*) FROM nc WHERE codnc = " + IntToStr(nota)), "1");
        Exec("DELETE FROM stingere");
        Exec("DELETE FROM nsertar1");
    }
    // without either the note goes with its lines, obligations, general records and journal
    const auto [nota, linie] = NotaCuObligatie();
    Modul(35, nota);
    EXPECT_TRUE(Ruleaza([&] { DBNc->NcTable->NetDelete(); })) << (mesaje.empty() ? "" : mesaje[0].toStdString());
    // The four counts are added up, and since none can be negative, a sum of 0 means each is 0.
    // Note the keys: general records carry the code of the line, journal rows the code of the
    // note.
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM nc WHERE codnc = " + IntToStr(nota) +
                  ") + (SELECT count(*) FROM obligpif WHERE codtrezor1 = " + IntToStr(linie) +
                  ") + (SELECT count(*) FROM general WHERE tipdoc = 35 AND coddoc = " + IntToStr(linie) +
                  ") + (SELECT count(*) FROM jurnal WHERE tipdoc = 35 AND coddoc = " + IntToStr(nota) + ")"),
              "0");
}

TEST_F(NcDb, AnObligationsSignFollowsItsSideAndAccountIndex)
{
    struct Caz
    {
        int Camp, ICont;
        double Valoare;
    };
    // Indexes 0, 1 and 60 keep the line's sign on both sides. Index 2 turns it on the debit side
    // only and index 3 on the credit side only, so a line of 100 gives -100 / 100 for 2 and 100 /
    // -100 for 3. On the debit side 59 behaves like 2, and 34 like 3.
    const Caz cazuri[] = {{fNC1_PartD, 2, -100}, {fNC1_PartC, 2, 100},  {fNC1_PartD, 3, 100}, {fNC1_PartC, 3, -100},
                          {fNC1_PartD, 0, 100},  {fNC1_PartC, 0, 100},  {fNC1_PartD, 1, 100}, {fNC1_PartC, 1, 100},
                          {fNC1_PartD, 60, 100}, {fNC1_PartC, 60, 100}, {fNC1_PartD, 59, -100}, {fNC1_PartD, 34, 100}};
    NotaNoua();
    DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.Camp) + "/" + std::to_string(c.ICont));
        // each line starts empty
        DBNc->ImportDate = true;
        // Without this flag a new line repeats the partner and person sides of the line before it,
        // and the click on the side would then untick it. The flag is on only while the line is
        // filled.
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(fNC1_Valoare)->SetAsFloat(100);
                l->Fields(c.Camp == fNC1_PartD ? fNC1_IContD : fNC1_IContC)->SetAsInteger(c.ICont);
            });
        DBNc->ImportDate = false;
        frm->GridEditButtonClick(c.Camp);
        DBNc->Nc1->Post();
        TDataSet *o = DBNc->ObligPIF;
        // The count is 1 although every earlier case left its own obligation, because the set is
        // still filtered to the current line. Taking the filter off here would make the check fail
        // from the second case on.
        ASSERT_EQ(o->RecordCount(), 1);
        EXPECT_EQ(o->Fields(fOBLIGPIF_Valoare)->AsFloat(), c.Valoare);
        EXPECT_EQ(o->Fields(fOBLIGPIF_Semnificatie)->AsInteger(), c.Camp == fNC1_PartD ? 1200 : 1201);
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodPart)->AsInteger(), 2);
        // The obligation is tied to its line by the line's code, and it took partner 2 from the
        // header, since the line names no partner of its own.
        EXPECT_EQ(o->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt(), DBNc->Nc1->Fields(fNC1_CodNC1)->AsLargeInt());
    }
}

TEST_F(NcDb, IFRSNotesUseTheirOwnMeaningsAndTemplatesWriteNone)
{
    // The second number is the expected meaning of a debit obligation: 1250 for an IFRS
    // adjustment, where an ordinary note has 1200. -1 stands for a template, for which neither an
    // obligation nor a general record may be written.
    for (const auto &[tag, sem] : {std::pair{-35, 1250}, std::pair{0, -1}})
    {
        SCOPED_TRACE(tag);
        NotaNoua(tag);
        DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
        Linie([](TDataSet *l) { l->Fields(fNC1_Valoare)->SetAsFloat(100); });
        frm->GridEditButtonClick(fNC1_PartD);
        DBNc->ObligPIF->SetFiltered(false);
        if (sem < 0)
        {
            EXPECT_EQ(DBNc->ObligPIF->RecordCount(), 0);
            EXPECT_EQ(DBNc->General->RecordCount(), 0);
        }
        else
        {
            ASSERT_EQ(DBNc->ObligPIF->RecordCount(), 1);
            EXPECT_EQ(DBNc->ObligPIF->Fields(fOBLIGPIF_Semnificatie)->AsInteger(), sem);
        }
    }
}

TEST_F(NcDb, DueDatesFollowTheNotesDateWhereTheLineHasNone)
{
    TQlvDBMasterTable *t = NotaNoua();
    t->Fields(fNC_Part)->SetAsInteger(2);
    Linie([](TDataSet *l) { l->Fields(fNC1_Valoare)->SetAsFloat(100); });
    frm->GridEditButtonClick(fNC1_PartD);
    DBNc->Nc1->Post();
    // a second line, repeating the partner side, with its own due date
    Linie(
        [](TDataSet *l)
        {
            l->Fields(fNC1_Valoare)->SetAsFloat(10);
            l->Fields(fNC1_Termen)->SetAsDateTime(EncodeDate(2024, 7, 1));
        });
    TDataSet *o = DBNc->ObligPIF;
    o->SetFiltered(false);
    // Lists the due dates of all obligations in their stored order, so one text shows both lines
    // at once and which of them moved.
    auto termene = [&]
    {
        String s;
        for (o->First(); !o->Eof(); o->Next())
            s += FormatDateTime("dd.mm", o->Fields(fOBLIGPIF_Termen)->AsDateTime()) + ";";
        return s;
    };
    EXPECT_EQ(termene(), "15.06;01.07;");
    // Only the line without its own date follows the note: "15.06;01.07;" becomes "20.06;01.07;".
    // The note's date is also written into the Termen field of that first line, while a date the
    // user gave is not overwritten.
    t->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 20));
    o->SetFiltered(false);
    EXPECT_EQ(termene(), "20.06;01.07;");
    DBNc->Nc1->First();
    EXPECT_EQ(FormatDateTime("dd.mm", DBNc->Nc1->Fields(fNC1_Termen)->AsDateTime()), "20.06");
}

TEST_F(NcDb, ANewPartnerOfTheNoteReachesOnlyObligationsOfLinesWithoutTheirOwn)
{
    TQlvDBMasterTable *t = NotaNoua();
    t->Fields(fNC_Part)->SetAsInteger(2);
    Linie([](TDataSet *l) { l->Fields(fNC1_Valoare)->SetAsFloat(100); });
    frm->GridEditButtonClick(fNC1_PartD);
    DBNc->Nc1->Post();
    // the second line repeats the partner side and names its own partner
    Linie(
        [](TDataSet *l)
        {
            l->Fields(fNC1_Valoare)->SetAsFloat(10);
            l->Fields(fNC1_CodPart)->SetAsInteger(2);
        });
    // The second line names partner 2 itself, the same as the note had, so equal values do not
    // count as inherited. When the note changes from 2 to 1, only the obligation of the first line
    // follows, which gives "1;2;".
    t->Fields(fNC_Part)->SetAsInteger(1);
    TDataSet *o = DBNc->ObligPIF;
    o->SetFiltered(false);
    String s;
    for (o->First(); !o->Eof(); o->Next())
        s += IntToStr(o->Fields(fOBLIGPIF_CodPart)->AsLargeInt()) + ";";
    EXPECT_EQ(s, "1;2;");
}

TEST_F(NcDb, UntickingAPartlySettledSideIsRefusedAndTheFlagStays)
{
    const auto [nota, linie] = NotaCuObligatie();
    Stinge(linie);
    Incarca(nota);
    DBNc->Nc1->First();
    // The side is ticked already, so the same click that would tick it now tries to take it back,
    // and that would delete a settled obligation. The refusal has to come before the flag changes,
    // or the line would have an obligation without a side.
    EXPECT_FALSE(Ruleaza([&] { frm->GridEditButtonClick(fNC1_PartD); }));
    EXPECT_TRUE(Arata("Sunt tranzactii care sting nota contabila la care vrei sa renunti  !## Nu poti renunta la ea !"));
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_PartD)->AsInteger(), 1);
    DBNc->ObligPIF->SetFiltered(false);
    EXPECT_EQ(DBNc->ObligPIF->RecordCount(), 1);
}

TEST_F(NcDb, TheLineAndTheHeaderKeepTheirObligationsTotalsAndCurrencyInStep)
{
    TQlvDBMasterTable *t = NotaNoua();
    t->Fields(fNC_Part)->SetAsInteger(2);
    // a person line first: ticking the partner side clears the person side and the account
    Linie(
        [](TDataSet *l)
        {
            l->Fields(fNC1_ContD)->SetAsLargeInt(96022);
            l->Fields(fNC1_ContC)->SetAsLargeInt(97040);
            l->Fields(fNC1_PersD)->SetAsInteger(1);
            l->Fields(fNC1_IContD)->SetAsInteger(3);
            l->Fields(fNC1_Valoare)->SetAsFloat(100);
        });
    // A side belongs to a partner, to a person or to a plain account, one at a time. Ticking the
    // partner therefore clears the person flag and account 6022 but keeps index 3, which gives the
    // obligation its value of +100.
    DBNc->Nc1->Edit();
    frm->GridEditButtonClick(fNC1_PartD);
    DBNc->Nc1->Post();
    TDataSet *l = DBNc->Nc1, *o = DBNc->ObligPIF;
    EXPECT_EQ(l->Fields(fNC1_PersD)->AsInteger(), 0);
    EXPECT_EQ(l->Fields(fNC1_PartD)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_ContD)->AsInteger(), 0);
    o->SetFiltered(false);
    ASSERT_EQ(o->RecordCount(), 1);
    EXPECT_EQ(o->Fields(fOBLIGPIF_Valoare)->AsFloat(), 100);
    EXPECT_EQ(t->Fields(fNC_Valoare)->AsFloat(), 100);
    // 100 -> 150
    l->Edit();
    // One change of the line's value has to reach two places when the line is posted: the total in
    // the header and the obligation, both going from 100 to 150.
    l->Fields(fNC1_Valoare)->SetAsFloat(150);
    l->Post();
    EXPECT_EQ(t->Fields(fNC_Valoare)->AsFloat(), 150);
    o->SetFiltered(false);
    EXPECT_EQ(o->Fields(fOBLIGPIF_Valoare)->AsFloat(), 150);
    // a new line repeats the sides of the last one and writes its debit obligation
    Linie([](TDataSet *x) { x->Fields(fNC1_Valoare)->SetAsFloat(5); });
    EXPECT_EQ(l->Fields(fNC1_PartD)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_IContD)->AsInteger(), 3);
    o->SetFiltered(false);
    EXPECT_EQ(o->RecordCount(), 2);
    // currency and rate reach every general record; currency 0 empties the rate
    t->Fields(fNC_Moneda)->SetAsInteger(1);
    t->Fields(fNC_Curs)->SetAsFloat(4.9);
    // 155 times 4.9 gives 759.5 in lei. The same rate is copied into the general records of both
    // obligations, whichever line is current.
    EXPECT_NEAR(t->Fields(fNC_ValoareLei)->AsFloat(), 155 * 4.9, 1e-9);
    TDataSet *g = DBNc->General;
    ASSERT_EQ(g->RecordCount(), 2);
    for (g->First(); !g->Eof(); g->Next())
    {
        EXPECT_EQ(g->Fields(fNCGEN_Moneda)->AsInteger(), 1);
        EXPECT_EQ(g->Fields(fNCGEN_Curs)->AsFloat(), 4.9);
    }
    EXPECT_FALSE(frm->RCurs->ReadOnly());
    // Currency 0 needs no rate, so the rate becomes null rather than 0, its box turns read-only
    // and the value in lei equals the plain value.
    t->Fields(fNC_Moneda)->SetAsInteger(0);
    EXPECT_TRUE(t->Fields(fNC_Curs)->IsNull());
    EXPECT_TRUE(frm->RCurs->ReadOnly());
    EXPECT_EQ(t->Fields(fNC_ValoareLei)->AsFloat(), t->Fields(fNC_Valoare)->AsFloat());
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
    // The join checks the stored links as well as the values: each obligation finds its general
    // record, and that record carries the code of the same line the obligation belongs to.
    EXPECT_EQ(Val("SELECT string_agg(o.valoare::text, ',' ORDER BY o.valoare) FROM obligpif o JOIN general g ON "
                  "g.codgeneral = o.codgeneral WHERE g.tipdoc = 35 AND g.coddoc = o.codtrezor1"),
              "5.00,150.00");
}

TEST_F(NcDb, ANewLineStartsEmptyWhileATemplateIsImported)
{
    TQlvDBMasterTable *t = NotaNoua();
    t->Fields(fNC_Part)->SetAsInteger(2);
    Linie(
        [](TDataSet *l)
        {
            l->Fields(fNC1_Valoare)->SetAsFloat(100);
            l->Fields(fNC1_IContD)->SetAsInteger(2);
        });
    frm->GridEditButtonClick(fNC1_PartD);
    DBNc->Nc1->Post();
    // Lines poured from a template bring their own sides, so the repeating of the previous line is
    // switched off meanwhile. The line of 5 then has neither partner nor index, and the note keeps
    // its single obligation.
    DBNc->ImportDinSablon = true;
    Linie([](TDataSet *x) { x->Fields(fNC1_Valoare)->SetAsFloat(5); });
    DBNc->ImportDinSablon = false;
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_PartD)->AsInteger(), 0);
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_IContD)->AsInteger(), 0);
    DBNc->ObligPIF->SetFiltered(false);
    EXPECT_EQ(DBNc->ObligPIF->RecordCount(), 1);
}

TEST_F(NcDb, PartnerColumnsAreReadOnlyWithoutAnyPartnerAndIFRSHidesPersonsAndVATPanels)
{
    NotaNoua();
    LinieCont(96022, 95311, 10);
    // The columns are arranged for the note as it is at the time of the call, so it is repeated
    // after each change. Neither the note nor the line has a partner yet, and no person either, so
    // none of the side columns can be ticked.
    frm->AranjeazaPersPart();
    for (const char *c : {"PartD", "PartC", "FARAREG", "PersD", "PersC"})
    {
        SCOPED_TRACE(c);
        EXPECT_TRUE(Coloana(c)->ReadOnly());
    }
    DBNc->Nc1->Edit();
    // A partner on the line alone is enough to free the partner columns. The person columns stay
    // closed because the line still names no person.
    DBNc->Nc1->Fields(fNC1_CodPart)->SetAsInteger(1);
    DBNc->Nc1->Post();
    frm->AranjeazaPersPart();
    EXPECT_FALSE(Coloana("PartD")->ReadOnly());
    EXPECT_TRUE(Coloana("PersD")->ReadOnly());

    NotaNoua(-35);
    frm->Show();
    EXPECT_EQ(frm->Caption(), "Ajustari IFRS");
    EXPECT_FALSE(frm->cmbBJurnal->Visible());
    EXPECT_FALSE(frm->PTipTVAi->Visible());
    EXPECT_FALSE(Coloana("PersD")->Visible());
    EXPECT_FALSE(Coloana("Agent")->Visible());
    frm->Close();
}

TEST_F(NcDb, TheResolversCompareTrimmedTextsAndTheSuffixFirst)
{
    NotaNoua();
    // The management unit's suffix is tried first: " 4111 " is trimmed, becomes "4111.01" and
    // finds 94112. The string passed in is rewritten to the symbol that was found. For ".02" there
    // is no such account, so the plain 4111 answers and the string stays "4111".
    frm->AnaliticGest = ".01";
    String s = " 4111 ";
    EXPECT_EQ(frm->GetCodContBySimbol(s), 94112);
    EXPECT_EQ(s, "4111.01");
    frm->AnaliticGest = ".02";
    s = "4111";
    EXPECT_EQ(frm->GetCodContBySimbol(s), 94111);
    EXPECT_EQ(s, "4111");
    s = "9999";
    mesaje.clear();
    EXPECT_EQ(frm->GetCodContBySimbol(s), 0);
    EXPECT_TRUE(Arata("Cont necunoscut (9999)"));
    // The stored code has spaces around it and the searched one has none, so both sides of the
    // comparison have to be trimmed for a match.
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (9001, 2, ' RO123 ')");
    // The prefix tells the side: [C] sets tip to 1 and [D] sets it to 0. Without a prefix the
    // answer is 0 and tip keeps its value, which is why it is set to -1 before each call.
    int32_t tip = -1;
    EXPECT_EQ(frm->GetCodPartByRO("[C]RO123", tip), 2);
    EXPECT_EQ(tip, 1);
    tip = -1;
    EXPECT_EQ(frm->GetCodPartByRO("[D]RO123", tip), 2);
    EXPECT_EQ(tip, 0);
    tip = -1;
    EXPECT_EQ(frm->GetCodPartByRO("RO123", tip), 0);
    EXPECT_EQ(tip, -1);
    // a quote in the text stays text
    EXPECT_EQ(frm->GetCodPartByRO("[C]' OR 1=1 --", tip), 0);
    Exec("UPDATE ngest SET simbol = 'G1', analiticcont = '01' WHERE codgest = 1");
    Exec("UPDATE ngest SET simbol = 'G2' WHERE codgest = 2");
    // Three answers have to be told apart: the code of a unit found, -1 for a unit of another
    // subunit, and 0 for an unknown symbol. The call also sets the suffix for the account
    // resolver, where '01' becomes ".01", and empties it when the unit is refused, so a former
    // unit's suffix does not stay in force.
    EXPECT_EQ(frm->GetCodGestBySimbol(" g1 "), 1);
    EXPECT_EQ(frm->AnaliticGest, ".01");
    EXPECT_EQ(frm->GetCodGestBySimbol("G2"), -1) << "a unit of another subunit";
    EXPECT_EQ(frm->AnaliticGest, "");
    EXPECT_EQ(frm->GetCodGestBySimbol("NU"), 0);
}

TEST_F(NcDb, TheBrowseTextsHidePayrollNotesWithoutTheRightAndListSettledPartnerLines)
{
    // a payroll note and an ordinary one of the month, and one of subunit 3
    for (const auto &[cod, jurnal, sub] : {std::tuple{9601, 5, 2}, std::tuple{9602, 1, 2}, std::tuple{9603, 1, 3}})
        Exec(Format("INSERT INTO nc (codnc, nrdoc, datadoc, jurnaltva, an, luna, subunitatea, sablon) VALUES "
                    "(%d, %d, '2024-06-10', %d, 2024, 6, %d, 0)",
                    {cod, cod, jurnal, sub}));
    auto lista = [&](TQlvDBDataViewInfo *v)
    {
        // The texts are built again for every call, because rights and subunit go into them; a
        // text kept from before would still show the old rights. The placeholders for filter and
        // owner are then replaced by nothing, which makes the text a query that can run alone.
        DBNc->Make_Sql_Views(v);
        String sql = StringReplace(v->SQL()->Text(), "<WHERE_filter>", "", {rfReplaceAll, rfIgnoreCase});
        sql = StringReplace(sql, "<OWNER>.", "", {rfReplaceAll, rfIgnoreCase});
        return Val("SELECT COALESCE(string_agg(codnc::text, ',' ORDER BY codnc), '') FROM (" + sql + ") x");
    };
    Modul();
    Drepturi(true);
    EXPECT_EQ(lista(DBNc->ViewMare), "9601,9602");
    Drepturi(false);
    EXPECT_EQ(lista(DBNc->ViewMare), "9602");
    Drepturi(true);
    // a session without its own subunit sees the subunits dedicated to it
    conn->VS.g_Subunitate = 0;
    Exec("DELETE FROM tmp_subunitdedicate");
    Exec("INSERT INTO tmp_subunitdedicate VALUES (3)");
    EXPECT_EQ(lista(DBNc->ViewMare), "9603");
    conn->VS.g_Subunitate = 2;

    // partner lines with partly settled obligations
    const auto [nota, linie] = NotaCuObligatie(3);
    const auto [nota2, linie2] = NotaCuObligatie(3);
    (void)nota2;
    (void)linie2;
    // A rest equal to the value means nothing has been settled yet. Only the obligation of the
    // first note, with 40 left of 100, is partly settled, so the view must return that line and
    // its note and leave out the second note.
    Exec("UPDATE obligpif SET rest = valoare WHERE codtrezor1 <> " + IntToStr(linie));
    Exec("UPDATE obligpif SET rest = 40 WHERE codtrezor1 = " + IntToStr(linie));
    DBNc->Make_Sql_Views(DBNc->V_OBLIGATII_STINSE);
    String sql = StringReplace(DBNc->V_OBLIGATII_STINSE->SQL()->Text(), "<OWNER>.", "", {rfReplaceAll});
    EXPECT_EQ(Val("SELECT string_agg(codnc1::text, ',') FROM (" + sql + ") x"), IntToStr(linie));
    EXPECT_EQ(Val("SELECT string_agg(coddoc::text, ',') FROM (" + sql + ") x"), IntToStr(nota));
}
} // namespace

namespace
{
TEST_F(NcDb, TwoSessionsTakeNumbersFromOneBookApartAndTheNoteOneHoldsIsLockedForTheOther)
{
    // The book has the numbers 1 to 100 and is linked to document kind 35; docfree says which of
    // them are still free. The constant switched on next is CarnetNC, by the code it got in SetUp.
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (9701, 'NC', 'Note contabile', 'NC', 1, 100, 0, 2)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9701, 9701, 35)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9701, 1, 100)");
    Exec("UPDATE constval SET valoare = '1' WHERE codconstluna = 98204");
    Constante();
    k->QuietMode = true;
    // Session A is user 1 and session B user 2, both in the client variables and in the server
    // session. The locks are kept per user, so with equal numbers the two could not be told apart.
    conn->VS.g_UserID = 1;
    Exec("SELECT pkg_globals_setuserid(1)");
    Exec("SELECT pkg_globals_setsubunitate(2)");
    // Shows who holds which number as "user:number", for example "1:1,2:2" when A holds number 1
    // and B holds number 2.
    auto tinute = [this] { return Val("SELECT string_agg(userid || ':' || nrdoc, ',' ORDER BY nrdoc) FROM doclock"); };
    TQlvDBMasterTable *t = Modul();
    ASSERT_NE(DBNc->CarnetNC, nullptr);
    // The number is taken and locked as soon as the note is begun, not when it is saved, so the
    // other session cannot be offered the same one in the meantime.
    t->NetAppend();
    EXPECT_EQ(t->Fields(fNC_NrDoc)->AsInteger(), 1);
    EXPECT_EQ(t->Fields(fNC_CarnetDoc)->AsInteger(), 9701);

    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_Subunitate = 2;
    b->VS.g_UserID = 2;
    b->VS.AnLucru = 2024;
    b->VS.LunaLucru = 6;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    b->ExecSQL("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 6)");
    // Runs f on a second module that belongs to session B. The main connection is a global, so it
    // is switched to B for the duration and back to A afterwards. The list is declared after the
    // module and is destroyed before it, which is why the table lets go of it first.
    auto peB = [&](const std::function<void(TDBNc *, BrowseList &)> &f)
    {
        Qlv32_MainSQLConnection = b;
        std::unique_ptr<TQlvDBModule> mb(TDBNc::Make(nullptr, b));
        auto *m = static_cast<TDBNc *>(mb.get());
        m->SetTag(35);
        BrowseList lb(b, "SELECT codnc FROM nc ORDER BY codnc DESC", "PKG_NC");
        m->NcTable->SetConnection(b);
        m->NcTable->SetCurrentView(&lb);
        m->NcTable->Open();
        f(m, lb);
        m->NcTable->SetCurrentView(nullptr);
        m->NcTable->Close();
        Qlv32_MainSQLConnection = conn;
    };
    peB(
        [&](TDBNc *m, BrowseList &)
        {
            m->NcTable->NetAppend();
            // B gets 2 although A has not saved anything, because number 1 is locked. Cancelling
            // gives the number back, so the list of locks shrinks to "1:1" and then to nothing.
            EXPECT_EQ(m->NcTable->Fields(fNC_NrDoc)->AsInteger(), 2);
            EXPECT_EQ(tinute(), "1:1,2:2");
            m->NcTable->NetCancel();
        });
    EXPECT_EQ(tinute(), "1:1") << "B's cancelled note gave its number back";
    t->NetCancel();
    EXPECT_EQ(tinute(), "") << "A's too";

    // A holds a saved note in edit: B may not edit it
    t->NetAppend();
    t->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 15));
    LinieCont(96022, 95311, 10);
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
    const int64_t nota = UltimaNota();
    // The note is saved and then loaded for editing by A, which holds it until the module is
    // released. B can still stand on the note in its list, but beginning an edit has to throw.
    Incarca(nota);
    peB(
        [&](TDBNc *m, BrowseList &lb)
        {
            ASSERT_TRUE(lb.Go(nota));
            EXPECT_ANY_THROW(m->NcTable->NetEdit());
        });
}
} // namespace

namespace
{
TEST_F(NcDb, ASideIsNotChosenWithoutItsPersonOrPartnerNorOverASettledObligation)
{
    NotaNoua();
    Linie(
        [](TDataSet *l)
        {
            // The flags are set but neither a person nor a partner is named, on the line or in the
            // header. The account of such a side depends on who it is, so the click can only ask
            // for that first.
            l->Fields(fNC1_Valoare)->SetAsFloat(10);
            l->Fields(fNC1_PersD)->SetAsInteger(1);
            l->Fields(fNC1_PartC)->SetAsInteger(1);
        });
    mesaje.clear();
    frm->GridEditButtonClick(fNC1_SimbolContD);
    EXPECT_TRUE(Arata("Selecteaza mai intai persoana !!"));
    mesaje.clear();
    frm->GridEditButtonClick(fNC1_SimbolContC);
    EXPECT_TRUE(Arata("Selecteaza mai intai partenerul!!"));
    const auto [nota, linie] = NotaCuObligatie();
    Stinge(linie);
    Incarca(nota);
    mesaje.clear();
    // The account column of a partner side chooses the index, and the index fixes the sign of the
    // obligation. With a settlement present the choice is refused and index 2 remains.
    frm->GridEditButtonClick(fNC1_SimbolContD);
    EXPECT_TRUE(Arata("Aceasta obligatie este stinsa. Nu poti modifica contul."));
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_IContD)->AsInteger(), 2) << "the side keeps its position";
}
} // namespace

namespace
{
TEST_F(NcDb, ADebitAccountWithDefaultCentresDropsACentreItDoesNotName)
{
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 96022)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(1, 1, 0, 0, 0, 55)");
    // The default rules are reset after their rows are inserted, so the next use reads them with
    // the new account and centre 55.
    k->ResetCentreDef();
    struct Caz
    {
        const char *Nume;
        int64_t Centru, Cont, Ramas;
    };
    const Caz cazuri[] = {{"a centre the rules do not name is dropped", 77, 96022, 0},
                          {"the rules' centre stays", 55, 96022, 55},
                          {"an account without rules keeps any centre", 77, 94111, 77}};
    NotaNoua();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        DBNc->ImportDate = true;
        Linie(
            [&](TDataSet *l)
            {
                // The line begins on another account, so that setting the case's account
                // afterwards is a real change; it is this change that checks the centre. Centre 77
                // is dropped for 6022, whose rules name 55, but stays for 4111, which has no
                // rules.
                l->Fields(fNC1_ContD)->SetAsLargeInt(95311);
                l->Fields(fNC1_CodCentru)->SetAsLargeInt(c.Centru);
            });
        DBNc->ImportDate = false;
        DBNc->Nc1->Edit();
        DBNc->Nc1->Fields(fNC1_ContD)->SetAsLargeInt(c.Cont);
        DBNc->Nc1->Post();
        EXPECT_EQ(DBNc->Nc1->Fields(fNC1_CodCentru)->AsLargeInt(), c.Ramas);
    }
}
} // namespace

namespace
{
TEST_F(NcDb, TheCostCentreTitleFillsTheExpenseLinesFromTheDefaultRules)
{
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (1, 2, 96022)");
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(1, 1, 0, 0, 1, 55)");
    k->ResetCentreDef();
    NotaNoua();
    DBNc->ImportDate = true;
    LinieCont(96022, 95311, 10);
    // The middle line has a debit account that does not begin with 6, the expense class set by the
    // constant ClasaChelt. It shows that the fill goes by class and leaves other lines at 0.
    LinieCont(94111, 97040, 10);
    LinieCont(96022, 95311, 5);
    DBNc->ImportDate = false;
    frm->UmpleCentre();
    String s;
    for (DBNc->Nc1->First(); !DBNc->Nc1->Eof(); DBNc->Nc1->Next())
        s += IntToStr(DBNc->Nc1->Fields(fNC1_CodCentru)->AsLargeInt()) + ";";
    EXPECT_EQ(s, "55;0;55;") << "a line of another class takes none";
}
} // namespace

namespace
{
TEST_F(NcDb, AfterANavigatorOperationTheServerSessionTakesTheNotesSubunit)
{
    TQlvDBMasterTable *t = NotaNoua();
    // The note's subunit 3 differs from the session's 2, so the value read back from the server
    // can only have come from the note. Journal 2 also decides which of the two VAT panels is
    // shown.
    t->Fields(fNC_Subunitatea)->SetAsInteger(3);
    t->Fields(fNC_JurnalTVA)->SetAsInteger(2);
    frm->DupaOperatie(2); // append
    EXPECT_EQ(Val("SELECT current_setting('PKG_GLOBALS.SUBUNITATE_DOC', true)"), "3");
    EXPECT_TRUE(frm->PTipTVAi->Visible());
    EXPECT_FALSE(frm->PTipTVAe->Visible());
}
} // namespace

namespace
{
// A search window as the grids library plugs it in: the test chooses while it is "shown" and sees the code it
// was opened on.
class TCautareNc : public TComponent, public IQlvDBSearchForm
{
public:
    using TAlege = std::function<int(TQlvDBDataViewProps &)>;
    // The window holds pointers to the fixture's function and number, not copies. A test can
    // change its choice after the factory was installed, and can read the start code after the
    // window is gone.
    explicit TCautareNc(TAlege *Alege, int64_t *Initial) : TComponent(nullptr), alege_(Alege), initial_(Initial) {}
    void SetView(TQlvDBDataViewProps *p) override { props_ = p; }
    // The view is opened when it is closed, since the choice has to locate a row in it. The answer
    // 1 means a row was chosen and 0 that the search was given up; an empty function counts as
    // giving up.
    int ShowForm(TComponent *, int, int) override
    {
        if (!props_->View()->Active())
            props_->View()->Open();
        return *alege_ ? (*alege_)(*props_) : 0;
    }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    // The code the search is opened on is written straight into the fixture, so a value of -1 set
    // beforehand that is still there afterwards proves that no search was opened.
    void SetSearchInitCode(int64_t c) override { *initial_ = c; }
    int64_t SearchInitCode() const override { return *initial_; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }

private:
    TAlege *alege_;
    int64_t *initial_;
    TQlvDBDataViewProps *props_ = nullptr;
};

// Adds a scripted search window to the fixture: the factory hook of the grids library is replaced,
// so a click that would open a search runs the test's function instead. Raspunde does the same for
// questions, through the harness.
class NcFrmCautari : public NcDb
{
protected:
    void SetUp() override
    {
        NcDb::SetUp();
        // The hook and the desktop flag are globals shared by all tests, so their former values
        // are kept and put back in TearDown.
        vechi_ = qlvdata::ViewHooks().CreateSearchForm;
        desk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // the searches of the window's lookups
        Drepturi(true, {"PARTENERI", "MIFIX", "CMDARTCOMP", "NCONT1"});
        // The lambda captures this, so the hook has to be restored before the fixture dies.
        // TearDown first closes the window and the module, which might still open a search, and
        // then restores it.
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        { return new TCautareNc(&alege, &initial); };
    }
    void TearDown() override
    {
        Elibereaza();
        qlvdata::ViewHooks().CreateSearchForm = vechi_;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = desk_;
        NcDb::TearDown();
    }
    // The search takes the row whose Camp is Cod (nothing when there is none).
    void Alege(const char *Camp, int64_t Cod)
    {
        // The choice is made by moving the view to the row; what the caller then reads is the
        // current row. A code that is not there gives 0, the same as closing the window without a
        // choice.
        alege = [Camp, Cod](TQlvDBDataViewProps &p) { return p.View()->Locate(Camp, Variant(Cod)) ? 1 : 0; };
    }
    // The same on a view that fetches its rows by the search's filter.
    void AlegeFiltrat(const char *Camp, int64_t Cod)
    {
        alege = [Camp, Cod](TQlvDBDataViewProps &p)
        {
            // Some views return rows only for the filter the search gives them, so the filter is
            // set first and the row located afterwards; without the filter there would be nothing
            // to find.
            p.SetSQLFilterText(String(Camp) + " = " + IntToStr(Cod));
            return p.View()->Locate(Camp, Variant(Cod)) ? 1 : 0;
        };
    }
    // Answers the next question with Yes or No and keeps its text.
    void Raspunde(bool Da)
    {
        // The answer has to be announced before the action that asks, because the question is
        // modal and the code behind it waits. It serves one question; the caller puts the
        // unattended mode back on afterwards.
        MsgDlgUnattended = false;
        h.ExpectModal(
            [this, Da](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                intrebare = m.MsgLAbel->Caption();
                h.Click(Da ? m.BtnDa : m.BtnNu);
            });
    }
    // A saved note of one line 6022 / 5311 of 100, loaded for editing; its line's code.
    int64_t NotaSalvata(int64_t CodMifix = 0)
    {
        // The note is saved and loaded again, so its line has a stored code that links in other
        // tables can refer to. CodMifix 0 means the line has no fixed asset.
        NotaNoua();
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(fNC1_ContD)->SetAsLargeInt(96022);
                l->Fields(fNC1_ContC)->SetAsLargeInt(95311);
                l->Fields(fNC1_Valoare)->SetAsFloat(100);
                l->Fields(fNC1_CodMifix)->SetAsLargeInt(CodMifix);
            });
        EXPECT_TRUE(Salveaza());
        const int64_t nota = UltimaNota();
        Incarca(nota);
        return StrToInt64(Val("SELECT codnc1 FROM nc1 WHERE codnc = " + IntToStr(nota)));
    }

    TCautareNc::TAlege alege;
    int64_t initial = -1;
    String intrebare;
    platform::testing::Harness h;

private:
    std::function<TComponent *(const String &, bool, bool, const String &)> vechi_;
    bool desk_ = false;
};

TEST_F(NcFrmCautari, APlainSideTakesTheChosenAccountUnlessItsPrepaidQuestionOrASettledImprovementRefuses)
{
    struct Caz
    {
        const char *Nume;
        bool Debit, CheltAvans, Imbunatatire;
        // Three outcomes are coded in one number, so that a case without a question does not wait
        // for one: with -1 no answer is announced, and a question that is announced but not asked
        // is caught by the count of pending expectations.
        int Raspuns; // -1: no question, 0 No, 1 Yes
        bool Schimbat;
        const char *Intrebare;
    } const cazuri[] = {
        {"debit, nothing recorded", true, false, false, -1, true, ""},
        {"debit, prepaid, No", true, true, false, 0, false,
         "Aceasta plata figureaza in evidenta cheltuielilor in avans"},
        {"debit, prepaid, Yes", true, true, false, 1, true, "Continui modificarea ?"},
        {"credit, deferred income, No", false, true, false, 0, false,
         "Aceasta nota contabila figureaza in evidenta veniturilor in avans."},
        {"credit, a settled improvement does not matter", false, false, true, -1, true, ""},
        {"debit, settled improvement", true, false, true, -1, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        const int64_t linie = NotaSalvata(c.Imbunatatire ? 5 : 0);
        // The line's own code serves as key of the extra rows. It differs in each round, and the
        // rows can be deleted by it at the end.
        if (c.CheltAvans)
            Exec("INSERT INTO cheltavans (codcheltavans, codnc1) VALUES (" + IntToStr(linie) + ", " + IntToStr(linie) +
                 ")");
        if (c.Imbunatatire)
            Exec("INSERT INTO imbmifixlink (codimbmifixlink, codnc1) VALUES (" + IntToStr(linie) + ", " +
                 IntToStr(linie) + ")");
        // The new account differs from the old one on either side: 6022 becomes 401 on the debit
        // side, 5311 becomes 704 on the credit side. An unchanged line can thus be told from a
        // changed one by its code.
        const int64_t nou = c.Debit ? 94010 : 97040, vechi = c.Debit ? 96022 : 95311;
        Alege("CODCONT", nou);
        intrebare.clear();
        if (c.Raspuns >= 0)
            Raspunde(c.Raspuns == 1);
        mesaje.clear();
        frm->GridEditButtonClick(c.Debit ? fNC1_SimbolContD : fNC1_SimbolContC);
        EXPECT_EQ(h.PendingExpectations(), 0) << "the question was not asked";
        MsgDlgUnattended = true;
        EXPECT_EQ(initial, vechi) << "the search opens on the side's account";
        TDataSet *l = DBNc->Nc1;
        EXPECT_EQ(l->Fields(c.Debit ? fNC1_ContD : fNC1_ContC)->AsLargeInt(), c.Schimbat ? nou : vechi);
        EXPECT_EQ(l->Fields(c.Debit ? fNC1_SimbolContD : fNC1_SimbolContC)->AsString(),
                  String(c.Schimbat ? (c.Debit ? "401" : "704") : ""))
            << "the symbol follows the account";
        EXPECT_EQ(l->State(), dsBrowse) << "the line is posted";
        EXPECT_TRUE(intrebare.contains(c.Intrebare)) << intrebare.toStdString();
        EXPECT_EQ(Arata("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa."),
                  c.Imbunatatire && c.Debit);
        Exec("DELETE FROM cheltavans WHERE codcheltavans = " + IntToStr(linie));
        Exec("DELETE FROM imbmifixlink WHERE codimbmifixlink = " + IntToStr(linie));
        // The edit is given up, so the accounts changed in this round are not stored and the next
        // round starts with its own note.
        DBNc->NcTable->NetCancel();
    }
}

TEST_F(NcFrmCautari, TheImprovedAssetIsChosenOnlyForAnImprovementAccountAndNotOverPriceChanges)
{
    // The category row is what makes 6022 an improvement account. The asset itself is reached
    // through its receipt: mifix1 points to the stock row and this to the receipt, which gives
    // management unit 1.
    Exec("INSERT INTO categcont (categ, codcont) VALUES ('IMBUNATATIREMIFIX', 96022)");
    // an asset of management unit 1, received in the working month
    Exec("INSERT INTO nir (codnir, gest) VALUES (9701, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest) VALUES (9701, 9701, 1, 0)");
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (9701, 'INV7', 'MF')");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart, stare, pret) VALUES "
         "(9701, 9701, 9701, 2024, 6, 1, 500)");
    AlegeFiltrat("CODMIFIX", 9701);
    const int64_t linie = NotaSalvata();
    TDataSet *l = DBNc->Nc1;
    initial = -1;
    frm->GridEditButtonClick(fNC1_InfoMF);
    EXPECT_EQ(l->Fields(fNC1_CodMifix)->AsLargeInt(), 9701);
    // The text shown is the inventory number joined with the name of the object that was received,
    // INV7 and Paine 500g.
    EXPECT_EQ(l->Fields(fNC1_InfoMF)->AsString(), "INV7-Paine 500g");
    EXPECT_EQ(l->State(), dsBrowse);
    // a line already in the price changes keeps its asset
    Exec("INSERT INTO imbmifixlink (codimbmifixlink, codnc1) VALUES (" + IntToStr(linie) + ", " + IntToStr(linie) +
         ")");
    const int64_t inainte = l->Fields(fNC1_CodMifix)->AsLargeInt();
    mesaje.clear();
    frm->GridEditButtonClick(fNC1_InfoMF);
    EXPECT_TRUE(Arata("Pozitie implicata in modificari de pret."));
    EXPECT_EQ(l->Fields(fNC1_CodMifix)->AsLargeInt(), inainte);
    // another debit account opens nothing
    l->Edit();
    // 4111 is not in the improvement category. The start code is set back to -1 first, and since
    // it stays so, the click ended before any search.
    l->Fields(fNC1_ContD)->SetAsLargeInt(94111);
    l->Post();
    initial = -1;
    frm->GridEditButtonClick(fNC1_InfoMF);
    EXPECT_EQ(initial, -1) << "no search for an account that is not an improvement";
}

TEST_F(NcFrmCautari, TheInternalOrderIsChosenAmongTheLinesManagementUnitsOrders)
{
    NotaNoua();
    LinieCont(96022, 95311, 100);
    TDataSet *l = DBNc->Nc1;
    // The search takes the row with code 0. The line has order 77 by then, so a change to 0 shows
    // that the choice was written and not the old order kept.
    AlegeFiltrat("CODCOMANDA1", 0);
    initial = -1;
    frm->GridEditButtonClick(fNC1_CmdInt);
    EXPECT_EQ(initial, -1) << "a line without management unit opens no search";
    l->Edit();
    l->Fields(fNC1_CodGest)->SetAsInteger(1);
    l->Fields(fNC1_CodCmdInt)->SetAsInteger(77);
    l->Post();
    frm->GridEditButtonClick(fNC1_CmdInt);
    EXPECT_EQ(initial, 77) << "the search opens on the line's order";
    // The orders offered are limited by a variable of the shared view, which the click has to set
    // to the line's unit before the search opens.
    EXPECT_EQ(ProiectSecDB->GetIntVar(15), 1) << "the orders of the line's unit";
    EXPECT_EQ(l->Fields(fNC1_CodCmdInt)->AsLargeInt(), 0) << "the chosen order";
    EXPECT_EQ(l->Fields(fNC1_CmdInt)->AsString(), "0");
    EXPECT_EQ(l->State(), dsBrowse);
}

TEST_F(NcFrmCautari, ThePartnerLookupWritesTheNotesPartnerAndFreesThePartnerColumns)
{
    NotaNoua();
    LinieCont(96022, 95311, 100);
    frm->AranjeazaPersPart();
    // This is checked before the lookup, so that the column found open later was opened by the
    // choice of the partner.
    ASSERT_TRUE(Coloana("PartD")->ReadOnly());
    Alege("CODPART", 2);
    frm->QlvDBLookup2->Click();
    EXPECT_EQ(DBNc->NcTable->Fields(fNC_Part)->AsInteger(), 2);
    EXPECT_FALSE(Coloana("PartD")->ReadOnly()) << "a partner on the note frees the partner sides";
    EXPECT_NE(frm->QlvDBLookup2->Text(), String()) << "the lookup shows the partner";
}

TEST_F(NcFrmCautari, ANavigatorOperationHidesTheSecondaryColumnsAgain)
{
    NotaNoua();
    frm->Show();
    auto vizibila = [&](const char *c) { return Coloana(c)->Visible(); };
    EXPECT_FALSE(vizibila("Termen"));
    EXPECT_TRUE(vizibila("CodGest"));
    frm->Grid->FShowSecundary = true;
    // The grid shows one set of columns at a time. With the secondary set on, Termen is visible
    // and CodGest is not; after moving to another note the grid has to be back at the principal
    // set.
    frm->Grid->ShowHideSecundaryColls(frm->Grid);
    ASSERT_TRUE(vizibila("Termen"));
    EXPECT_FALSE(vizibila("CodGest")) << "the secondary set replaces the principal one";
    frm->DupaOperatie(nopNext);
    EXPECT_FALSE(vizibila("Termen"));
    EXPECT_TRUE(vizibila("CodGest"));
    frm->Close();
}

TEST_F(NcFrmCautari, TheNodeLookupTakesTheFullNamesViewOnlyWhenTheFirmAsksForIt)
{
    for (const bool completa : {false, true})
    {
        SCOPED_TRACE(completa);
        // The constant is written and loaded before the module and window are built, since the
        // view for the lookup is selected from it. The round ends by releasing them, so the second
        // one starts without a module that has already chosen its view.
        ConstantaNoua(98301, "DenNodCompleta", completa ? "1" : "0");
        Constante();
        k->QuietMode = true;
        NotaNoua();
        ASSERT_TRUE(frm->DCAnalizaNod->EnsureConnected());
        TQlvDBDataViewProps *p = GetDataViewProps(frm->DCAnalizaNod->DataSet());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Info(), completa ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod);
        Elibereaza();
    }
}

// The marketing links: bToate pops up the two items, each opens the campaigns of the note's currency and date and
// hands the chosen campaign the note as a cost (-35) or a revenue (35); without a choice nothing is handed over.
TEST_F(NcFrmCautari, TheMarketingItemsHandTheNoteToTheChosenCampaignAsACostOrARevenue)
{
    Exec("INSERT INTO campanii (codcampanie, denumire, datainit) VALUES (7701, 'Campanie nota', DATE '2024-06-01')");
    NotaNoua();
    DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
    LinieCont(96022, 95311, 100);
    ASSERT_TRUE(Salveaza());
    const int64_t nota = UltimaNota();
    Incarca(nota);
    TDataSet *t = DBNc->NcTable;
    EXPECT_EQ(frm->bToate->Caption(), "&Listare");
    EXPECT_EQ(frm->AddToMarketingCost->Caption(), "Adauga la costuri campanie marketing");
    EXPECT_EQ(frm->AddToMarketingVenit->Caption(), "Adauga la venituri campanie marketing");
    // The cases build on one another. The note first becomes a cost, "7701/1"; as a revenue the
    // same row changes to "7701/2"; without a choice that last value has to remain. Reordering
    // them would change the expected texts.
    struct Caz
    {
        const char *Nume;
        TMenuItem *Articol;
        int64_t Campanie;
        const char *Tip;
    } const cazuri[] = {{"cost", frm->AddToMarketingCost, 7701, "7701/1"},
                        {"revenue", frm->AddToMarketingVenit, 7701, "7701/2"},
                        {"no choice", frm->AddToMarketingCost, 0, "7701/2"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Alege("CODCAMPANIE", c.Campanie);
        // The popup is announced before the button is clicked, because the click opens it at once
        // and asks the harness for the item to run.
        h.ExpectPopup(
            [&](TPopupMenu &m) -> TMenuItem *
            {
                EXPECT_EQ(&m, frm->PopupToate);
                return c.Articol;
            });
        mesaje.clear();
        h.Click(frm->bToate);
        // The campaign search is filtered by the note's currency and date, which the command has
        // to hand over before it opens.
        EXPECT_EQ(DBMarketing->FilterMoneda, t->Fields(fNC_Moneda)->AsInteger());
        EXPECT_DOUBLE_EQ(DBMarketing->FilterData, t->Fields(fNC_DataDoc)->AsFloat());
        // the note's kind on the server: 1 a cost, 2 a revenue
        EXPECT_TRUE(mesaje.empty());
        EXPECT_EQ(Val("SELECT codcampanie || '/' || tip FROM campaniidoc WHERE coddoc = " + IntToStr(nota) +
                      " AND tipdoc = 35 AND codpart = 2"),
                  c.Tip);
    }
}

// Two conditions must hold together: the document is a note and the constant CarnetNC is on. The
// third case has the constant on but is a template, so the tag alone hides the lookup.
TEST_F(NcFrmCautari, TheNumberBookLookupIsShownForNotesOfAFirmWithNoteBooksOnly)
{
    struct Caz
    {
        const char *Nume;
        int32_t Tag;
        const char *CarnetNC;
        bool Vizibil;
    } const cazuri[] = {{"notes with books", 35, "1", true},
                        {"notes without books", 35, "0", false},
                        {"templates", 0, "1", false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        ConstantaNoua(98302, "CarnetNC", c.CarnetNC);
        Constante();
        k->QuietMode = true;
        NotaNoua(c.Tag);
        frm->Show();
        EXPECT_EQ(frm->BCarnetDoc->Visible(), c.Vizibil);
        frm->Close();
        DBNc->NcTable->NetCancel();
    }
}
} // namespace


namespace
{
// The split of note lines by a cost-distribution template of three lines 33.3333 / 33.3333 / 33.3334, the
// first without a management unit of its own.
class NcSplit : public NcFrmCautari
{
protected:
    void SetUp() override
    {
        // The template is added on top of the lookup fixture because the split asks a question,
        // which Raspunde answers. The rows have units 0, 7 and 8; 0 means that the row names none.
        NcFrmCautari::SetUp();
        Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, obs, activ) VALUES (96301, 0, 'Trei', 1)");
        Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, indexlocal, codgest, codcentru, codauto, procent, "
             "codanalizanod, codformatie) VALUES (96311, 96301, 1, 0, 0, 0, 33.3333, 0, 0), "
             "(96312, 96301, 2, 7, 0, 0, 33.3333, 0, 0), (96313, 96301, 3, 8, 0, 0, 33.3334, 0, 0)");
    }
    // A saved note of one line of 100 on unit 5: a partner debit side and the credit account 704.
    std::pair<int64_t, int64_t> NotaDeImpartit()
    {
        NotaNoua();
        DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
        Linie(
            [&](TDataSet *l)
            {
                l->Fields(fNC1_Valoare)->SetAsFloat(100);
                l->Fields(fNC1_IContD)->SetAsInteger(2);
                l->Fields(fNC1_CodGest)->SetAsLargeInt(5);
                l->Fields(fNC1_Obs)->SetAsString("Chirie");
            });
        frm->GridEditButtonClick(fNC1_PartD);
        // The credit account is set after the partner side was ticked, in a further edit of the
        // same line. The credit side is a plain account, so only the debit side has an obligation.
        DBNc->Nc1->Edit();
        DBNc->Nc1->Fields(fNC1_ContC)->SetAsLargeInt(97040);
        DBNc->Nc1->Post();
        EXPECT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
        const int64_t nota = UltimaNota();
        return {nota, StrToInt64(Val("SELECT codnc1 FROM nc1 WHERE codnc = " + IntToStr(nota)))};
    }
    bool Imparte(bool Da)
    {
        // The answer is announced before the split and the unattended mode is switched on again
        // right after it, so it concerns the split's own question only.
        Raspunde(Da);
        mesaje.clear();
        const bool r = frm->ImparteDupaSablon(96301);
        MsgDlgUnattended = true;
        return r;
    }
};

TEST_F(NcSplit, ALineSplitsIntoTheTemplatesSharesWithTheRestOnOneMoreLineAndPartnerObligationsOnly)
{
    const auto [nota, linie] = NotaDeImpartit();
    Incarca(nota);
    ASSERT_TRUE(Imparte(true));
    TDataSet *l = DBNc->Nc1;
    std::vector<double> valori;
    std::vector<int64_t> gestiuni;
    for (l->First(); !l->Eof(); l->Next())
    {
        valori.push_back(l->Fields(fNC1_Valoare)->AsFloat());
        gestiuni.push_back(l->Fields(fNC1_CodGest)->AsLargeInt());
        EXPECT_EQ(l->Fields(fNC1_Obs)->AsString(), "Chirie");
        EXPECT_NE(l->Fields(fNC1_CodNC1)->AsLargeInt(), linie);
    }
    // Each share of 100 is rounded to two decimals, so 33.3333 and 33.3334 percent both give
    // 33.33. Together they are 99.99, and the remaining 0.01 goes on a fourth line of its own
    // instead of into one of the shares. The total stays at 100.
    EXPECT_EQ(valori, (std::vector<double>{33.33, 33.33, 33.33, 0.01}));
    EXPECT_DOUBLE_EQ(DBNc->NcTable->Fields(fNC_Valoare)->AsFloat(), 100);
    // a template line without a unit keeps the split line's
    EXPECT_EQ(gestiuni, (std::vector<int64_t>{5, 7, 8, 5}));
    // one debit partner obligation per new line, the old line's gone
    DBNc->ObligPIF->SetFiltered(false);
    // The split line is deleted and replaced, so its obligation has to go and each of the four new
    // lines needs one for its partner side. One too many would mean that the old one was left
    // behind.
    EXPECT_EQ(DBNc->ObligPIF->RecordCount(), 4);
    DBNc->ObligPIF->First();
    for (TDataSet *o = DBNc->ObligPIF; !o->Eof(); o->Next())
    {
        EXPECT_EQ(o->Fields(fOBLIGPIF_Semnificatie)->AsInteger(), 1200);
    }
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
    EXPECT_EQ(Val("SELECT string_agg(valoare::numeric(12,2)::text, ',' ORDER BY indexlocal) FROM nc1 WHERE codnc = " +
                  IntToStr(nota)),
              "33.33,33.33,33.33,0.01");
    EXPECT_EQ(Val("SELECT count(*) FROM obligpif o JOIN nc1 l ON l.codnc1 = o.codtrezor1 WHERE l.codnc = " +
                  IntToStr(nota) + " AND o.semnificatie = 1200"),
              "4");
    EXPECT_EQ(Val("SELECT count(*) FROM obligpif WHERE codtrezor1 = " + IntToStr(linie)), "0");
}

TEST_F(NcSplit, AnEmployeeSideOfASplitLineGetsNoObligation)
{
    const auto [nota, linie] = NotaDeImpartit();
    (void)linie;
    Incarca(nota);
    TDataSet *l = DBNc->Nc1;
    l->First();
    l->Edit();
    // The credit side is turned from an account into a person side. All lines of the split get
    // that side too, yet the obligations remain four, all with the debit meaning 1200.
    l->Fields(fNC1_ContC)->SetAsLargeInt(0);
    l->Fields(fNC1_PersC)->SetAsInteger(1);
    l->Fields(fNC1_IContC)->SetAsInteger(2);
    l->Post();
    ASSERT_TRUE(Imparte(true));
    EXPECT_EQ(l->RecordCount(), 4);
    TDataSet *o = DBNc->ObligPIF;
    o->SetFiltered(false);
    EXPECT_EQ(o->RecordCount(), 4);
    for (o->First(); !o->Eof(); o->Next())
    {
        EXPECT_EQ(o->Fields(fOBLIGPIF_Semnificatie)->AsInteger(), 1200);
    }
    DBNc->NcTable->NetCancel();
}

TEST_F(NcSplit, NoLeavesTheLinesAndASettledObligationStopsTheSplit)
{
    const auto [nota, linie] = NotaDeImpartit();
    Incarca(nota);
    // The index is noted before the question so that a No can be shown to change nothing at all:
    // neither the line's code nor its place nor its value.
    const int64_t index = DBNc->Nc1->Fields(fNC1_IndexLocal)->AsLargeInt();
    EXPECT_FALSE(Imparte(false));
    ASSERT_EQ(DBNc->Nc1->RecordCount(), 1);
    DBNc->Nc1->First();
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_CodNC1)->AsLargeInt(), linie);
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_IndexLocal)->AsLargeInt(), index);
    EXPECT_DOUBLE_EQ(DBNc->Nc1->Fields(fNC1_Valoare)->AsFloat(), 100);
    DBNc->NcTable->NetCancel();

    Stinge(linie);
    Incarca(nota);
    mesaje.clear();
    // No answer is announced here, since the settled obligation has to stop the split before it
    // gets to its question.
    EXPECT_FALSE(frm->ImparteDupaSablon(96301));
    EXPECT_TRUE(Arata("Exista obligatii de plata/incasare care au fost deja stinse."));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
}

TEST_F(NcSplit, AChosenLineOfZeroIsDeletedWithoutReplacement)
{
    NotaNoua();
    // Every share of a value of 0 is 0 and there is no rest either, so no line is written, and the
    // chosen one is deleted nonetheless.
    LinieCont(96022, 95311, 0);
    ASSERT_TRUE(Imparte(true));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 0);
}
} // namespace

namespace
{
// A template (partner 2, number 7) of a plain line 6022 / 5311 of 100 and a line of 50 whose debit side is the
// partner's client account (index 4: "contclient") and has no partner of its own.
class NcSablonTurnat : public NcDb
{
protected:
    int64_t SablonSalvat()
    {
        // The row gives partner type 5 its accounts from June 2024. It is where a side that has
        // only an index finds its account when the template is poured.
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contclient, contfurnizor) "
             "VALUES (96401, 5, 2024, 6, 94111, 94010)");
        NotaNoua(0);
        DBNc->NcTable->Fields(fNC_Part)->SetAsInteger(2);
        DBNc->NcTable->Fields(fNC_NrDoc)->SetAsInteger(7);
        DBNc->NcTable->Fields(fNC_Obs)->SetAsString("Sablon chirie");
        LinieCont(96022, 95311, 100);
        Linie(
            [](TDataSet *l)
            {
                // The line names no partner and no debit account, just the side and index 3. When
                // it is poured, partner 2 of the template and this index lead to account 4111.
                l->Fields(fNC1_PartD)->SetAsInteger(1);
                l->Fields(fNC1_IContD)->SetAsInteger(3);
                l->Fields(fNC1_ContC)->SetAsLargeInt(97040);
                l->Fields(fNC1_Valoare)->SetAsFloat(50);
            });
        EXPECT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
        return StrToInt64(Val("SELECT max(codnc) FROM nc WHERE sablon = 1"));
    }
};

TEST_F(NcSablonTurnat, ATemplatePouredKeepsOrGivesTheNumberAndReversesWithMinusOne)
{
    const int64_t sablon = SablonSalvat();
    struct Caz
    {
        int32_t Tag, Semn, NrDoc;
        int NrAsteptat, SablonAsteptat;
    };
    // The columns are tag, sign, number typed beforehand, expected number and expected template
    // flag. A typed 3 stays, and an empty number takes the template's 7. An adjustment, tag -35,
    // is marked with -1 in the template field, an ordinary note with 0.
    for (const Caz &c : {Caz{35, 1, 3, 3, 0}, Caz{35, 1, 0, 7, 0}, Caz{35, -1, 3, 3, 0}, Caz{-35, 1, 3, 3, -1}})
    {
        SCOPED_TRACE(::testing::Message() << c.Tag << " " << c.Semn << " " << c.NrDoc);
        NotaNoua(c.Tag);
        TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
        t->Fields(fNC_NrDoc)->SetAsInteger(c.NrDoc);
        if (c.NrDoc == 0)
            t->Fields(fNC_NrDoc)->Clear();
        frm->ImportaDinSablonul(sablon, c.Semn);
        EXPECT_EQ(t->Fields(fNC_NrDoc)->AsInteger(), c.NrAsteptat);
        EXPECT_EQ(t->Fields(fNC_Sablon)->AsInteger(), c.SablonAsteptat);
        EXPECT_EQ(t->Fields(fNC_Part)->AsInteger(), 2);
        EXPECT_EQ(t->Fields(fNC_Obs)->AsString(), "Sablon chirie");
        ASSERT_EQ(l->RecordCount(), 2);
        l->First();
        EXPECT_DOUBLE_EQ(l->Fields(fNC1_Valoare)->AsFloat(), c.Semn * 100.0);
        EXPECT_EQ(l->Fields(fNC1_SimbolContD)->AsString(), "6022");
        l->Next();
        EXPECT_DOUBLE_EQ(l->Fields(fNC1_Valoare)->AsFloat(), c.Semn * 50.0);
        // the side without its own partner takes the template partner's account for its index
        EXPECT_EQ(l->Fields(fNC1_SimbolContD)->AsString(), "4111");
        EXPECT_EQ(l->Fields(fNC1_SimbolContC)->AsString(), "704");
        TDataSet *o = DBNc->ObligPIF;
        o->SetFiltered(false);
        ASSERT_EQ(o->RecordCount(), 1);
        o->First();
        // For index 3 on the debit side the factor is 1, so the obligation is 50 when poured and
        // -50 when reversed. The factor is asked for with 1200 for every case, although an
        // adjustment stores its obligation with meaning 1250.
        EXPECT_DOUBLE_EQ(o->Fields(fOBLIGPIF_Valoare)->AsFloat(), c.Semn * TFrmNc::SemnObligatie(1200, 3) * 50.0);
        EXPECT_EQ(o->Fields(fOBLIGPIF_Semnificatie)->AsInteger(), c.Tag < 0 ? 1250 : 1200);
        EXPECT_DOUBLE_EQ(t->Fields(fNC_Valoare)->AsFloat(), c.Semn * 150.0);
        t->Cancel();
        DBNc->NcTable->NetCancel();
    }
}

TEST_F(NcSablonTurnat, ALineThatCannotBeDeletedStopsTheEmptyingBeforeAnything)
{
    NotaNoua();
    LinieCont(96022, 95311, 100);
    const int64_t linie = DBNc->Nc1->Fields(fNC1_CodNC1)->AsLargeInt();
    Exec("INSERT INTO cheltavans (codcheltavans, codnc1) VALUES (96402, " + IntToStr(linie) + ")");
    // The lines are checked before the first one is deleted, and the answer is false when one of
    // them has to stay. The note then still has all its lines and nothing is poured half over it.
    EXPECT_FALSE(frm->EmptyTemps());
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
}
} // namespace

namespace
{
// The add menu's copies (a template, an earlier note) in place of the note's lines, and balance corrections.
class NcCopii : public NcFrmCautari
{
protected:
    // A stored note of lines 6022 / 5311 of 30 and 70.
    int64_t NotaVeche()
    {
        // Two lines of 30 and 70 make the total of 100, from which the reversed copy has to arrive
        // at -100.
        NotaNoua();
        LinieCont(96022, 95311, 30);
        LinieCont(96022, 95311, 70);
        EXPECT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
        return UltimaNota();
    }
    // The balance corrections as a loaded file holds them.
    std::unique_ptr<TMemTable> Corectii(std::initializer_list<std::pair<const char *, double>> Randuri,
                                        bool CuValoare = true)
    {
        auto c = std::make_unique<TMemTable>(nullptr);
        c->FieldDefs().Add("Gest", ftString, 20);
        c->FieldDefs().Add("Debit", ftString, 20);
        c->FieldDefs().Add("Credit", ftString, 20);
        // Leaving out the Val column gives a table of another layout, which the import has to
        // recognise and refuse before it adds any line.
        if (CuValoare)
            c->FieldDefs().Add("Val", ftFloat);
        c->FieldDefs().Add("Obs", ftString, 50);
        c->CreateDataSet();
        for (const auto &[gest, val] : Randuri)
        {
            c->Append();
            c->FieldByName("Gest")->SetAsString(gest);
            c->FieldByName("Debit")->SetAsString("6022");
            c->FieldByName("Credit")->SetAsString("5311");
            if (CuValoare)
                c->FieldByName("Val")->SetAsFloat(val);
            c->FieldByName("Obs")->SetAsString("Corectie");
            c->Post();
        }
        return c;
    }
    // Reads the line codes from first to last, which is the order the corrections were added in.
    // It leaves the cursor at the end, so a test that needs a certain line has to move to it
    // afterwards.
    std::vector<int64_t> Chei()
    {
        std::vector<int64_t> r;
        for (DBNc->Nc1->First(); !DBNc->Nc1->Eof(); DBNc->Nc1->Next())
            r.push_back(DBNc->Nc1->Fields(fNC1_CodNC1)->AsLargeInt());
        return r;
    }
};

TEST_F(NcCopii, AnEarlierNoteNeedsADateAndReplacesTheLinesOnlyWhenChosen)
{
    const int64_t veche = NotaVeche();
    NotaNoua();
    LinieCont(96022, 95311, 5);
    TDataSet *t = DBNc->NcTable;
    // The earlier notes are sought by the note's date, so without one the command stops with a
    // message and the line stays.
    t->Fields(fNC_DataDoc)->Clear();
    mesaje.clear();
    frm->Repunerenotadinlunileprecedente1Click();
    EXPECT_TRUE(Arata("Introdu data document !!"));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
    t->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 15));
    // no choice: the note stays
    alege = nullptr;
    frm->Repunerenotadinlunileprecedente1Click();
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(t->Fields(fNC_Valoare)->AsFloat(), 5);
    // a choice: its lines, reversed, and a total that is their sum
    AlegeFiltrat("CODNC", veche);
    frm->Repunerenotadinlunileprecedente1Click();
    ASSERT_EQ(DBNc->Nc1->RecordCount(), 2);
    double suma = 0;
    for (DBNc->Nc1->First(); !DBNc->Nc1->Eof(); DBNc->Nc1->Next())
        suma += DBNc->Nc1->Fields(fNC1_Valoare)->AsFloat();
    EXPECT_DOUBLE_EQ(suma, -100);
    EXPECT_DOUBLE_EQ(t->Fields(fNC_Valoare)->AsFloat(), suma);
}

TEST_F(NcCopii, CorrectionsFollowTheLinesWithKeysBelowEveryTemporaryOne)
{
    const int64_t veche = NotaVeche();
    Incarca(veche);
    frm->ImportaCorectii(Corectii({{"", 1}, {"", 2}, {"", 3}}).get());
    std::vector<int64_t> chei = Chei();
    ASSERT_EQ(chei.size(), 5u);
    EXPECT_GT(chei[0], 0);
    EXPECT_GT(chei[1], 0);
    // Stored lines have positive codes, new ones count down from -1 until the save. The second
    // file has to go on with -4: starting again at -1 would give two lines the same key within one
    // edit.
    EXPECT_EQ(std::vector<int64_t>(chei.begin() + 2, chei.end()), (std::vector<int64_t>{-1, -2, -3}));
    DBNc->Nc1->Last();
    EXPECT_DOUBLE_EQ(DBNc->Nc1->Fields(fNC1_Valoare)->AsFloat(), 3);
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_SimbolContD)->AsString(), "6022");
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_Obs)->AsString(), "Corectie");
    // a second file in the same edit goes on below the first
    frm->ImportaCorectii(Corectii({{"", 4}}).get());
    EXPECT_EQ(Chei().back(), -4);
    // another layout
    mesaje.clear();
    frm->ImportaCorectii(Corectii({{"", 5}}, false).get());
    EXPECT_TRUE(Arata("Structura fisierului nu corespunde formatului de import Nota Contabila !"));
    EXPECT_EQ(DBNc->Nc1->RecordCount(), 6);
    ASSERT_TRUE(Salveaza()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
    // Two stored lines, three corrections from the first file and one from the second make 6. The
    // file without the Val column added none.
    EXPECT_EQ(Val("SELECT count(*) FROM nc1 WHERE codnc = " + IntToStr(veche)), "6");
}
} // namespace

namespace
{
TEST_F(NcDb, TheBankRateIsTakenOnlyWithADateABankAndARateAboveZero)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (96, 'EUX') ON CONFLICT DO NOTHING");
    // The days count from 30.12.1899, day zero of the date type the program uses. The rates are of
    // 14.06.2024 while the note is dated 15.06.2024, so the rate taken is one from before the
    // note's date.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES "
         "(96, 7, DATE '2024-06-14' - DATE '1899-12-30', 4.9771), "
         "(96, 8, DATE '2024-06-14' - DATE '1899-12-30', 0)");
    struct Caz
    {
        const char *Nume;
        const char *Banca;
        bool CuData;
        double Curs;
    };
    // In the three failing cases the typed rate of 4.5 must stay, so a bank's rate of 0 or a
    // missing date never replaces a usable one.
    for (const Caz &c : {Caz{"bank 7 on the date", "7", true, 4.9771}, Caz{"no date", "7", false, 4.5},
                         Caz{"no bank constant", "0", true, 4.5}, Caz{"a rate of 0", "8", true, 4.5}})
    {
        ConstantaNoua(98290, "BancaCursPUV", c.Banca);
        Elibereaza();
        Constante();
        k->QuietMode = true;
        TDataSet *t = NotaNoua();
        t->Fields(fNC_Moneda)->SetAsInteger(96);
        t->Fields(fNC_Curs)->SetAsFloat(4.5);
        if (!c.CuData)
            t->Fields(fNC_DataDoc)->Clear();
        frm->SelectCursBanca();
        EXPECT_DOUBLE_EQ(t->Fields(fNC_Curs)->AsFloat(), c.Curs) << c.Nume;
        DBNc->NcTable->NetCancel();
    }
}

TEST_F(NcDb, WithoutConfiguredExtensionTablesTheEditorDoesNotOpen)
{
    NotaNoua();
    mesaje.clear();
    frm->BExtNCClick();
    EXPECT_TRUE(Arata("Nu ai definit structura tabelelor configurabile pentru acest tip de document"));
}

TEST_F(NcDb, FixedAssetBooksAreAskedOnlyForFixedAssetLinesAndTheirLackOnlyWarns)
{
    ConstantaNoua(98291, "MifixExtins", "1");
    // The constant was added after SetUp had loaded the others, so the cached values are reset to
    // have it read.
    k->ResetNUM1();
    NotaNoua();
    LinieCont(96022, 95311, 100);
    mesaje.clear();
    // The first call has no fixed asset on the line and may not ask for books at all. After the
    // line gets asset 5 and the book links are deleted, the same call shows its message and still
    // returns normally.
    frm->CarneteMifix();
    EXPECT_FALSE(Arata("Nu ai carnete de Modificari de pret disponibile !"));
    DBNc->Nc1->Edit();
    DBNc->Nc1->Fields(fNC1_CodMifix)->SetAsLargeInt(5);
    DBNc->Nc1->Post();
    Exec("DELETE FROM doclink WHERE codmacheta IN (13, 40)");
    frm->CarneteMifix();
    EXPECT_TRUE(Arata("Nu ai carnete de Modificari de pret disponibile !"));
}
} // namespace

namespace
{
TEST_F(NcDb, ThePrintoutHasALinePerNoteLineAndANoteWithoutLinesItsData)
{
    NotaNoua();
    DBNc->NcTable->Fields(fNC_Obs)->SetAsString("Regularizare");
    LinieCont(96022, 95311, 30);
    LinieCont(94111, 97040, 70);
    ASSERT_TRUE(Salveaza());
    const int64_t cu = UltimaNota();
    // The note is written by hand because a note without lines is to be printed too. Its one row
    // has the note's data and empty account columns, which the loop below skips when it joins the
    // symbols.
    Exec("INSERT INTO nc (codnc, nrdoc, datadoc, obs, moneda, an, luna, subunitatea, sablon) VALUES "
         "(9301, 5, DATE '2024-06-20', 'Goala', 0, 2024, 6, 2, 0)");
    struct Caz
    {
        int64_t Cod;
        int Randuri;
        const char *Obs, *Simboluri;
    };
    for (const Caz &c : {Caz{cu, 2, "Regularizare", "6022/5311,4111/704"}, Caz{9301, 1, "Goala", ""}})
    {
        TListareNC l(c.Cod, nullptr, 112, true);
        ASSERT_TRUE(l.MakeStructure()) << c.Cod;
        TDataSet *d = l.Lista->FDataSet;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->RecordCount(), c.Randuri) << c.Cod;
        String simboluri;
        for (d->First(); !d->Eof(); d->Next())
        {
            EXPECT_EQ(d->FieldByName("OBSERVATII")->AsString(), c.Obs);
            if (!d->FieldByName("SIMBCONTDEBIT")->IsNull())
                simboluri += (simboluri.isEmpty() ? "" : ",") + d->FieldByName("SIMBCONTDEBIT")->AsString() + "/" +
                             d->FieldByName("SIMBCONTCREDIT")->AsString();
        }
        EXPECT_EQ(simboluri, c.Simboluri) << c.Cod;
    }
}
} // namespace

namespace
{
TEST_F(NcDb, TheCrashSaveItemsFollowTheEditAndTheTaxCodesOpenOnTheNote)
{
    // The module is opened without an edit here, so the first two checks see the items while only
    // browsing. Appending then has to enable both.
    Modul();
    EXPECT_FALSE(frm->SalvareDate->Enabled()) << "browsing";
    EXPECT_FALSE(frm->Restaurare->Enabled());
    DBNc->NcTable->NetAppend();
    EXPECT_TRUE(frm->SalvareDate->Enabled()) << "inserting";
    EXPECT_TRUE(frm->Restaurare->Enabled());
    DBNc->NcTable->Fields(fNC_NrDoc)->SetAsInteger(1);
    DBNc->NcTable->Fields(fNC_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 15));
    const int64_t cod = DBNc->NcTable->Fields(fNC_CodNC)->AsLargeInt();
    platform::testing::Harness h;
    // The window for the tax codes is opened on the key the note already has while being inserted;
    // number and date are filled in beforehand, as for a note that could be saved.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFrmTaxDecl &>(f);
            EXPECT_EQ(w.TipDoc, 35);
            EXPECT_EQ(w.CodDoc, cod);
            w.SetModalResult(mrCancel);
        });
    h.Click(frm->bTaxDecl);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(NcDb, ACommandRunFromTheAddMenuWaitsForAButtonOfTheBar)
{
    Modul();
    // The item is found by its position in the menu, so its tag is checked first; if the menu is
    // rearranged, the test stops here and not at the click. The click then has to leave the item
    // remembered on the bar.
    TMenuItem *m = frm->PopUpAdd->Items()->Items(1);
    ASSERT_EQ(m->Tag(), 2);
    m->Click();
    EXPECT_EQ(frm->SpeedBtnObj->SpeedBTN_LastMenuItem, m);
}
} // namespace

namespace
{
// A workbook of inline-text sheets, each a list of (sheet row from 0, cells from column A).
String Registru(const QTemporaryDir &Dir, const std::vector<std::vector<std::pair<int, std::vector<String>>>> &Foi)
{
    // Writes the smallest workbook the reader needs: the sheets, the relations that map their ids
    // to files, and the list of sheets named Pagina1, Pagina2 and so on. The file name is fixed,
    // so a second call in the same folder replaces the first workbook.
    const String f = Dir.filePath("note.xlsx");
    platform::ZipWriter w(f);
    std::string rel = "<Relationships>", foi = "<workbook xmlns:r=\"r\"><sheets>";
    for (size_t i = 0; i < Foi.size(); ++i)
    {
        const std::string n = std::to_string(i + 1);
        rel += "<Relationship Id=\"rId" + n + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        foi += "<sheet name=\"Pagina" + n + "\" r:id=\"rId" + n + "\"/>";
        std::string date = "<worksheet><sheetData>";
        for (const auto &[rand, celule] : Foi[i])
        {
            date += "<row r=\"" + std::to_string(rand + 1) + "\">";
            for (size_t c = 0; c < celule.size(); ++c)
                if (!celule[c].isEmpty())
                    date += "<c r=\"" + std::string(1, char('A' + c)) + std::to_string(rand + 1) +
                            "\" t=\"inlineStr\"><is><t>" + celule[c].toStdString() + "</t></is></c>";
            date += "</row>";
        }
        w.AddData(String::fromStdString("xl/worksheets/sheet" + n + ".xml"), date + "</sheetData></worksheet>");
    }
    w.AddData("xl/_rels/workbook.xml.rels", rel + "</Relationships>");
    w.AddData("xl/workbook.xml", foi + "</sheets></workbook>");
    w.Close();
    return f;
}

// The header fills the first six columns. The tests use four more without a title: the side (1
// debit, 2 credit, 3 both), the partner's fiscal code, the person's code and the project node.
const std::pair<int, std::vector<String>> Titlu{0, {"Gest", "Centru", "Debit", "Credit", "Suma", "Obs"}};

class NcXls : public NcDb
{
protected:
    void SetUp() override
    {
        NcDb::SetUp();
        Exec("UPDATE ngest SET simbol = 'G1' WHERE codgest = 1");
        Exec("UPDATE ngest SET simbol = 'G2' WHERE codgest = 2");
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (9001, 2, 'RO123')");
        NotaNoua();
        // This line of 5 is the marker for all import tests: an import that succeeds replaces it,
        // one that is refused or cancelled has to leave it.
        LinieCont(94111, 97040, 5);
    }
    // A file of that name holding Text: no workbook.
    String FaraRegistru(const char *Nume, const char *Text)
    {
        // The file is closed when q goes out of scope, so its content is on disk before the caller
        // hands the path to the import.
        const String f = dir.filePath(Nume);
        QFile q(f);
        q.open(QIODevice::WriteOnly);
        q.write(Text);
        return f;
    }
    std::vector<double> Valori()
    {
        std::vector<double> r;
        TDataSet *l = DBNc->Nc1;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->Fields(fNC1_Valoare)->AsFloat());
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(NcXls, AmountsTakeEitherDecimalSeparatorAndTheImportReplacesTheLines)
{
    const String f = Registru(dir, {{Titlu,
                                     {1, {"", "", "6022", "5311", "1234.5", "punct"}},
                                     {2, {"", "", "6022", "5311", "1234,5", "virgula"}},
                                     {3, {"", "", "6022", "5311", "1,234.5", "mii"}},
                                     {4, {"", "", "6022", "5311", "abc", "text"}},
                                     {5, {"", "", "6022", "9999", "10", "cont necunoscut"}}}});
    mesaje.clear();
    ASSERT_TRUE(frm->ImportXLS(f));
    // "1234.5" and "1234,5" are read as the same amount. "1,234.5" has both signs and is not taken
    // for a number, nor is "abc"; the fifth row has an unknown account. The rows that fail are
    // skipped one by one and do not stop the import, so the total is 2 x 1234.5 = 2469.
    EXPECT_EQ(Valori(), (std::vector<double>{1234.5, 1234.5})) << "the earlier line is gone, the rest skipped";
    EXPECT_NEAR(DBNc->NcTable->Fields(fNC_Valoare)->AsFloat(), 2469, 1e-9) << "the note's total follows its lines";
    EXPECT_TRUE(Arata("Cont necunoscut (9999)"));
    EXPECT_EQ(DBNc->NcTable->Fields(fNC_JurnalTVA)->AsInteger(), 1);
    EXPECT_EQ(DBNc->NcTable->Fields(fNC_Obs)->AsString(), "Import " + f);
    DBNc->Nc1->First();
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_Obs)->AsString(), "punct");
    EXPECT_EQ(DBNc->Nc1->Fields(fNC1_SimbolContD)->AsString(), "6022");
}

TEST_F(NcXls, SidesTakeThePartnerBeforeThePersonAndBothSidesWriteDebitFirst)
{
    const String f = Registru(dir, {{Titlu,
                                     {1, {"", "", "4111", "704", "100", "", "1", "RO123", "2800101400011"}},
                                     {2, {"", "", "4111", "401", "50", "", "3", "RO123"}},
                                     {3, {"", "", "6022", "5311", "20", "", "2", "", "2800101400011"}}}});
    ASSERT_TRUE(frm->ImportXLS(f));
    TDataSet *l = DBNc->Nc1, *o = DBNc->ObligPIF;
    ASSERT_EQ(l->RecordCount(), 3);
    l->First();
    EXPECT_EQ(l->Fields(fNC1_PartD)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_CodPart)->AsInteger(), 2);
    EXPECT_EQ(l->Fields(fNC1_PersD)->AsInteger(), 0) << "the partner wins over the person";
    EXPECT_EQ(l->Fields(fNC1_Agent)->AsInteger(), 0);
    l->Next();
    const int64_t linie = l->Fields(fNC1_CodNC1)->AsLargeInt();
    EXPECT_EQ(l->Fields(fNC1_PartD)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_PartC)->AsInteger(), 1);
    o->SetFiltered(false);
    std::vector<int64_t> sensuri;
    // The obligations of the whole file are gone through in their stored order and narrowed to the
    // second line. Its two entries must come debit first, then credit.
    for (o->First(); !o->Eof(); o->Next())
        if (o->FieldByName("CodTrezor1")->AsLargeInt() == linie)
            sensuri.push_back(o->FieldByName("Semnificatie")->AsLargeInt());
    EXPECT_EQ(sensuri, (std::vector<int64_t>{Func_tsNotaContabilaDebit(), Func_tsNotaContabilaCredit()}));
    l->Next();
    EXPECT_EQ(l->Fields(fNC1_PersC)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_Agent)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_PartC)->AsInteger(), 0);
}

TEST_F(NcXls, ANodeOfAnotherProjectAndAUnitOfAnotherSubunitAreDropped)
{
    Exec("INSERT INTO analiza (codanaliza) VALUES (5), (6)");
    // Node 7 belongs to project 6 and node 8 to project 5, the one on the note. A node of the
    // wrong project is only emptied and its row is imported, while a unit of another subunit costs
    // the whole row, so 30 does not arrive.
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza) VALUES (7, 6), (8, 5)");
    DBNc->NcTable->Fields(fNC_CodAnaliza)->SetAsInteger(5);
    const String f = Registru(dir, {{Titlu,
                                     {1, {"G1", "", "6022", "5311", "10", "", "", "", "", "7"}},
                                     {2, {"G1", "", "6022", "5311", "20", "", "", "", "", "8"}},
                                     {3, {"G2", "", "6022", "5311", "30"}}}});
    mesaje.clear();
    ASSERT_TRUE(frm->ImportXLS(f));
    TDataSet *l = DBNc->Nc1;
    ASSERT_EQ(Valori(), (std::vector<double>{10, 20}));
    EXPECT_TRUE(Arata("Nu exista gestiunea G2 pe subunitatea curenta"));
    l->First();
    EXPECT_EQ(l->Fields(fNC1_CodGest)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fNC1_CodAnalizaNod)->AsInteger(), 0) << "a node of another project";
    l->Next();
    EXPECT_EQ(l->Fields(fNC1_CodAnalizaNod)->AsInteger(), 8);
}

TEST_F(NcXls, AnUnreadableFileOrAShortSheetLeavesTheNote)
{
    mesaje.clear();
    EXPECT_FALSE(frm->ImportXLS(FaraRegistru("nu.xlsx", "nu este un registru")));
    EXPECT_TRUE(Arata("Nu pot citi fisierul selectat"));
    mesaje.clear();
    // The first sheet is too narrow and lacks a header row, the next has a header but no data row.
    // Both are refused before the old line of 5 is touched, as is the file that is no workbook.
    EXPECT_FALSE(frm->ImportXLS(Registru(dir, {{{1, {"G1", "", "6022"}}}})));
    EXPECT_TRUE(Arata("Fisierul nu respecta structura asteptata"));
    EXPECT_FALSE(frm->ImportXLS(Registru(dir, {{{0, {"Gest", "Centru", "Debit", "Credit", "Suma"}}}})))
        << "no second row";
    EXPECT_EQ(Valori(), std::vector<double>{5});
}

TEST_F(NcXls, SeveralSheetsAreChosenFromAndACancelImportsNothing)
{
    const String f = Registru(dir, {{Titlu, {1, {"", "", "6022", "5311", "1"}}},
                                    {Titlu, {1, {"", "", "6022", "5311", "2"}}}});
    platform::testing::Harness h;
    // The cancel comes first, because it is judged by the marker line of 5, which the successful
    // import in the second round replaces with the 2 of the second sheet.
    for (const int alegere : {-1, 1})
    {
        SCOPED_TRACE(alegere);
        std::vector<String> pagini;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                auto &lista = dynamic_cast<TQlvListDialogFrm &>(w);
                for (int i = 0; i < lista.Dlg->Count(); ++i)
                    pagini.push_back(lista.Dlg->GetItem(i)->Display);
                lista.Selection = alegere;
                w.SetModalResult(alegere < 0 ? mrCancel : mrOk);
            });
        EXPECT_EQ(frm->ImportXLS(f), alegere >= 0);
        EXPECT_EQ(pagini, (std::vector<String>{"Pagina1", "Pagina2"}));
        EXPECT_EQ(Valori(), std::vector<double>{alegere < 0 ? 5.0 : 2.0});
    }
}
} // namespace

namespace
{
// A payroll note file: the header row, then (Tip, Debit, Credit, Gest, Formatie, Pers, Part, Obs, Val, Ore).
struct RandSal
{
    // Tip 1 is a detail that becomes a line of the note, Tip 0 the total for its pair of accounts,
    // against which the details are checked. The header row, written by Fisier, has Tip -1.
    int Tip;
    const char *Debit, *Credit, *Gest, *Formatie, *Pers, *Part, *Obs;
    double Val;
    int Ore;
};

// Writes a data packet as XML: first the fields with their types, then a row element with one
// attribute for each value. The values go in as they are, so they must not contain quotes or
// markup characters.
void ScriePachet(const String &Fisier, const std::vector<std::pair<String, String>> &Campuri,
                 const std::vector<std::vector<String>> &Randuri)
{
    std::string x = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const auto &[n, t] : Campuri)
        x += "<FIELD attrname=\"" + n.toStdString() + "\" fieldtype=\"" + t.toStdString() + "\"" +
             (t == "string" ? " WIDTH=\"50\"" : "") + "/>";
    x += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto &r : Randuri)
    {
        x += "<ROW";
        // A row may be shorter than the field list, and the header row is. A null value writes no
        // attribute, so the field is read as null, while an empty but existing text is written.
        for (size_t i = 0; i < r.size() && i < Campuri.size(); ++i)
            if (!r[i].isNull())
                x += " " + Campuri[i].first.toStdString() + "=\"" + r[i].toStdString() + "\"";
        x += "/>";
    }
    x += "</ROWDATA></DATAPACKET>";
    QFile q(Fisier);
    q.open(QIODevice::WriteOnly);
    q.write(x.c_str());
}

class NcSal : public NcFrmCautari
{
public:
    // Inside this fixture the name hides the inherited helper Linie, so lines are added through
    // LinieCont. Amounts are compared to within 0.001, since they come from divisions and sums.
    struct Linie
    {
        int64_t D, C, Formatie, Agent, Part;
        double Val;
        String Obs;
        bool operator==(const Linie &o) const
        {
            return D == o.D && C == o.C && Formatie == o.Formatie && Agent == o.Agent && Part == o.Part &&
                   std::fabs(Val - o.Val) < 0.001 && Obs == o.Obs;
        }
    };

protected:
    void SetUp() override
    {
        NcFrmCautari::SetUp();
        for (const auto &[c, s] : std::vector<std::pair<int64_t, const char *>>{
                 {96411, "6411"}, {96410, "641.01"}, {94210, "421"}, {94310, "431"}, {96450, "645"}})
            ContNou(c, s);
        Exec("UPDATE ngest SET simbol = 'G1' WHERE codgest = 1");
        Exec("UPDATE ngest SET simbol = 'G2' WHERE codgest = 2");
        Exec("INSERT INTO formatii (codformatie, simbol, codgest) VALUES (51, 'F1', 0), (52, 'F2', 0), (53, 'F3', 0)");
        // The badge number 101 joins person 1 to the rows that Pontaj writes, which carry the same
        // number.
        Exec("UPDATE npers SET marca = 101 WHERE codpers = 1");
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (9001, 2, 'RO123')");
        Drepturi(true);
        NotaNoua();
        LinieCont(94111, 97040, 5);
        // The folder is made of "@CDS", the firm's folder and the period as year_month. The test
        // of the command relies on this form, as it expects the same path to be derived from a
        // constant and the working month.
        luna = dir.filePath("@CDS/FIRMA/2024_06");
        QDir().mkpath(luna);
    }
    String Fisier(const std::vector<RandSal> &R, int An = 2024, int Luna = 6, const char *Firma = "FIRMA",
                  const String &Nume = "Calcul_Lichidare.CDS")
    {
        // The header row states the year, month, firm and the day, 20, from which the note gets
        // its date of 20.06.2024. Detail rows leave these eight fields empty apart from Tip. An
        // and Luna can differ from the folder's month, which is how a file of another month is
        // made.
        std::vector<std::vector<String>> randuri{{"-1", QString::number(An), QString::number(Luna), "", Firma, "", "",
                                                  "20"}};
        for (const RandSal &r : R)
            randuri.push_back({QString::number(r.Tip), "", "", "", "", "", "", "", r.Debit, r.Credit, r.Gest,
                               r.Formatie, r.Pers, r.Part, r.Obs, QString::number(r.Val), QString::number(r.Ore)});
        const String f = luna + "/" + Nume;
        ScriePachet(f,
                    {{"Tip", "i4"}, {"An", "i4"}, {"Luna", "i4"}, {"X", "string"}, {"Firma", "string"},
                     {"Y", "string"}, {"Z", "string"}, {"Zi", "i4"}, {"Debit", "string"}, {"Credit", "string"},
                     {"Gest", "string"}, {"Formatie", "string"}, {"Pers", "string"}, {"Part", "string"},
                     {"Obs", "string"}, {"Val", "r8"}, {"Ore", "i4"}},
                    randuri);
        return f;
    }
    void Pontaj(const std::vector<std::pair<int, double>> &Randuri)
    {
        std::vector<std::vector<String>> r;
        for (const auto &[formatie, zile] : Randuri)
            r.push_back({"101", QString::number(formatie), QString::number(zile), "0"});
        // The timesheet is looked for beside the imported file, under this name. Once written it
        // stays in the folder, so a test with several cases has to overwrite it for each.
        ScriePachet(luna + "/Pontaj.CDS",
                    {{"Marca", "string"}, {"Formatie", "i4"}, {"TotalZileLuc", "r8"}, {"TotalNelucrate", "r8"}}, r);
    }
    std::vector<Linie> Linii()
    {
        std::vector<Linie> r;
        TDataSet *l = DBNc->Nc1;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back({l->Fields(fNC1_ContD)->AsLargeInt(), l->Fields(fNC1_ContC)->AsLargeInt(),
                         l->Fields(fNC1_CodFormatie)->AsLargeInt(), l->Fields(fNC1_Agent)->AsLargeInt(),
                         l->Fields(fNC1_CodPart)->AsLargeInt(), l->Fields(fNC1_Valoare)->AsFloat(),
                         l->Fields(fNC1_Obs)->AsString()});
        return r;
    }
    double TotalNota() { return DBNc->NcTable->Fields(fNC_Valoare)->AsFloat(); }
    QTemporaryDir dir;
    String luna;
};

// The test framework finds this function by the type's namespace and prints lines in this form
// when a comparison fails, instead of their raw bytes.
void PrintTo(const NcSal::Linie &l, std::ostream *os)
{
    *os << l.D << "/" << l.C << " f" << l.Formatie << " a" << l.Agent << " p" << l.Part << " " << l.Val << " "
        << l.Obs.toStdString();
}

TEST_F(NcSal, EqualDetailsMergeAndTheTotalsRestBecomesACorrection)
{
    const String f = Fisier({{1, "6411", "421", "", "F1", "", "", "salar", 400, 80},
                             {1, "6411", "421", "", "F1", "", "", "salar", 590, 88},
                             {0, "6411", "421", "", "", "", "", "", 1000, 0},
                             {1, "645", "431", "", "", "", "", "contributie", 25, 0}});
    mesaje.clear();
    ASSERT_TRUE(frm->ImportCDS(f, "FIRMA"));
    // The two details of 400 and 590 agree in accounts, team and text and merge into 990. The
    // total for the pair is 1000, so a line of 10 without a team makes up the difference. The
    // contribution of 25 has no total: it is imported all the same, with a warning, which gives
    // 990 + 25 + 10 = 1025.
    EXPECT_EQ(Linii(), (std::vector<Linie>{{96411, 94210, 51, 0, 0, 990, "salar"},
                                           {96450, 94310, 0, 0, 0, 25, "contributie"},
                                           {96411, 94210, 0, 0, 0, 10, "Corectie import Calcul_Lichidare.CDS"}}))
        << "the earlier line is gone";
    EXPECT_TRUE(Arata("Incoerenta detalii salarii")) << "a detail without its total";
    EXPECT_NEAR(TotalNota(), 1025, 1e-9);
    TDataSet *t = DBNc->NcTable;
    EXPECT_EQ(t->Fields(fNC_JurnalTVA)->AsInteger(), 5);
    EXPECT_EQ(t->Fields(fNC_Obs)->AsString(), "Calcul_Lichidare.CDS");
    EXPECT_EQ(t->Fields(fNC_DataDoc)->AsDateTime(), EncodeDate(2024, 6, 20));
    EXPECT_EQ(frm->FisierImportat, f);
}

TEST_F(NcSal, APersonsAmountIsSharedByTheTimesheetsTeams)
{
    struct Caz
    {
        const char *Nume;
        std::vector<std::pair<int, double>> Pontaj;
        std::vector<double> Valori;
    };
    // The detail names a person but no team, so its 100 is divided by days worked: 100 x 10 / 30
    // is 33.33 and the other team gets 66.67. With three equal teams the last one takes what
    // rounding left, 33.34, so the sum is 100 in each case.
    for (const Caz &c : {Caz{"10 and 20 days", {{51, 10}, {52, 20}}, {33.33, 66.67}},
                         Caz{"three single days", {{51, 1}, {52, 1}, {53, 1}}, {33.33, 33.33, 33.34}},
                         Caz{"one row", {{51, 5}}, {100}}})
    {
        SCOPED_TRACE(c.Nume);
        Pontaj(c.Pontaj);
        ASSERT_TRUE(frm->ImportCDS(Fisier({{1, "6411", "421", "", "", "2800101400011", "", "salar", 100, 0},
                                           {0, "6411", "421", "", "", "", "", "", 100, 0}}),
                                   "FIRMA"));
        std::vector<double> v;
        for (const Linie &l : Linii())
            v.push_back(l.Val);
        ASSERT_EQ(v.size(), c.Valori.size());
        for (size_t i = 0; i < v.size(); ++i)
        {
            EXPECT_NEAR(v[i], c.Valori[i], 1e-9) << i;
        }
        EXPECT_NEAR(TotalNota(), 100, 1e-9);
    }
}

TEST_F(NcSal, HoursGoToWageAccountsAndEveryExpenseAddsItsSalary)
{
    ASSERT_TRUE(frm->ImportCDS(Fisier({{1, "641.01", "421", "", "F1", "", "", "", 100, 8},
                                       {1, "6411", "421", "", "F1", "", "", "", 50, 4},
                                       {1, "645", "431", "", "F1", "", "", "", 20, 3},
                                       {1, "4111", "704", "", "F2", "", "", "", 7, 9},
                                       {0, "641.01", "421", "", "", "", "", "", 100, 0},
                                       {0, "6411", "421", "", "", "", "", "", 50, 0},
                                       {0, "645", "431", "", "", "", "", "", 20, 0},
                                       {0, "4111", "704", "", "", "", "", "", 7, 0}}),
                               "FIRMA"));
    TDataSet *p = DBNc->Pontaj;
    // Hours are added only for the wage accounts, 8 + 4 = 12, without the 3 hours of 645. The
    // salary takes in all expense accounts, 100 + 50 + 20 = 170. Team F2 stands only on debit
    // account 4111, which is no expense, and so gets no row.
    ASSERT_EQ(p->RecordCount(), 1) << "no row for a team seen only on a non-expense debit";
    p->First();
    EXPECT_EQ(p->FieldByName("CodFormatie")->AsInteger(), 51);
    EXPECT_NEAR(p->FieldByName("Ore")->AsFloat(), 12, 1e-9) << "641.01 and 6411 only";
    EXPECT_NEAR(p->FieldByName("Salar")->AsFloat(), 170, 1e-9);
}

TEST_F(NcSal, APartnerNeedsItsSidePrefix)
{
    ASSERT_TRUE(frm->ImportCDS(Fisier({{1, "6022", "401", "", "", "", "[C]RO123", "a", 10, 0},
                                       {1, "6022", "401", "", "", "", "RO123", "b", 20, 0},
                                       {0, "6022", "401", "", "", "", "", "", 30, 0}}),
                               "FIRMA"));
    const std::vector<Linie> l = Linii();
    // The two details differ in partner and text and are not merged, so the effect of the prefix
    // can be seen line by line. A code without it does not stop the row; the line just has no
    // partner.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Part, 2);
    EXPECT_EQ(l[1].Part, 0) << "without [D] or [C] there is no partner";
}

TEST_F(NcSal, AFileOfAnotherMonthOrAnotherFirmChangesNothing)
{
    mesaje.clear();
    // The file lies in the folder of June but its header says May, and the header counts. A file
    // of another firm, in contrast, raises a question, whose default answer ends the import. The
    // single line left after each attempt is the one from SetUp.
    EXPECT_FALSE(frm->ImportCDS(Fisier({{1, "6411", "421", "", "", "", "", "", 1, 0}}, 2024, 5), "FIRMA"));
    EXPECT_TRUE(Arata("Fisier pentru alta luna:#Mai 2024#Abandonez importul.#"));
    EXPECT_EQ(Linii().size(), 1u);
    MsgDlgUnattended = true; // the firm question's default is No
    mesaje.clear();
    EXPECT_FALSE(frm->ImportCDS(Fisier({{1, "6411", "421", "", "", "", "", "", 1, 0}}, 2024, 6, "ALTA"), "FIRMA"));
    EXPECT_TRUE(Arata("Date pentru firma:#-ALTA-#Continui?#"));
    EXPECT_EQ(Linii().size(), 1u);
    // a file that is no data packet
    const String rau = luna + "/Plata_Avans.CDS";
    {
        QFile q(rau);
        q.open(QIODevice::WriteOnly);
        q.write("\x96\x19\xE0\xBD binary");
    }
    mesaje.clear();
    EXPECT_FALSE(frm->ImportCDS(rau, "FIRMA"));
    EXPECT_TRUE(Arata("Structura fisierului nu corespunde formatului de import Nota Contabila !"));
    EXPECT_EQ(Linii().size(), 1u);
}

TEST_F(NcSal, TheCommandNeedsTheRightTheFolderAndAsksForADoneFile)
{
    // The program folder is a global setting, needed here because the defaults file is written
    // there. The former one is kept and put back at the end of the test.
    const String program = ProgramFolder();
    platform::SetProgramFolder(dir.path());
    // The constant names the folder of the firm; the command puts "@CDS" before its last part and
    // adds the month, which gives the path in luna.
    ConstantaNoua(98391, "DirImpPersPdx", dir.filePath("FIRMA"));
    k->ResetNUM1();
    Fisier({{1, "6411", "421", "", "", "", "", "", 1, 0}, {0, "6411", "421", "", "", "", "", "", 1, 0}}, 2024, 6,
           "FIRMA", "Plata_Avans.DONE");
    Fisier({{1, "6411", "421", "", "", "", "", "", 2, 0}, {0, "6411", "421", "", "", "", "", "", 2, 0}});
    // without the right nothing is offered
    Drepturi(false);
    frm->ImportdinQuelvar1Click();
    EXPECT_EQ(Linii().size(), 1u);
    Drepturi(true);
    // The folder is renamed for a moment, so the command finds nothing at the expected path, and
    // then given its name back with both files still in it.
    ASSERT_TRUE(QDir().rename(dir.filePath("@CDS"), dir.filePath("@CDS0")));
    mesaje.clear();
    frm->ImportdinQuelvar1Click();
    EXPECT_TRUE(Arata("Nu gasesc " + luna + "!"));
    ASSERT_TRUE(QDir().rename(dir.filePath("@CDS0"), dir.filePath("@CDS")));
    auto alege = [&](const char *Ce, std::vector<String> *Vazute)
    {
        h.ExpectModal(
            [&, Ce, Vazute](TCustomForm &w)
            {
                auto &lista = dynamic_cast<TQlvListDialogFrm &>(w);
                for (int i = 0; i < lista.Dlg->Count(); ++i)
                {
                    if (Vazute)
                        Vazute->push_back(lista.Dlg->GetItem(i)->Display);
                    if (lista.Dlg->GetItem(i)->Display == Ce)
                        lista.Selection = i;
                }
                w.SetModalResult(mrOk);
            });
    };
    std::vector<String> vazute;
    alege("Plata_Avans.DONE", &vazute);
    mesaje.clear();
    frm->ImportdinQuelvar1Click();
    EXPECT_EQ(vazute, (std::vector<String>{"Calcul_Lichidare.CDS", "Plata_Avans.DONE"}));
    // A file with the extension DONE counts as imported already, so the command asks before
    // reading it. The default is No, and the note keeps its old line.
    EXPECT_TRUE(Arata("Datele au fost deja importate.##Continui?#"));
    EXPECT_EQ(Linii().size(), 1u) << "answered No";
    alege("Calcul_Lichidare.CDS", nullptr);
    frm->ImportdinQuelvar1Click();
    ASSERT_EQ(Linii().size(), 1u);
    EXPECT_NEAR(Linii()[0].Val, 2, 1e-9);
    // After an import the folder is remembered in Defaults.Ini, under a section made of the user's
    // id and the firm, so each user and firm has its own last folder.
    EXPECT_EQ(ReadDefaultValue("ImportCDS" + IntToStr(conn->VS.g_UserID) + "_Firma_1", "Cale", "Defaults.Ini"),
              luna);
    EXPECT_TRUE(QFile::exists(dir.filePath("Defaults.Ini")));
    platform::SetProgramFolder(program);
}

TEST_F(NcSal, TheSaveMarksTheFileDoneOverAnEarlierMark)
{
    const String f = Fisier({{1, "6411", "421", "", "", "", "", "", 1, 0}, {0, "6411", "421", "", "", "", "", "", 1, 0}});
    const String done = luna + "/Calcul_Lichidare.DONE";
    {
        // A mark from an earlier import is already there under the target name. Renaming onto an
        // existing file has to replace it, which the changed content proves at the end.
        QFile q(done);
        q.open(QIODevice::WriteOnly);
        q.write("vechi");
    }
    ASSERT_TRUE(frm->ImportCDS(f, "FIRMA"));
    MsgDlgUnattended = true; // No
    mesaje.clear();
    frm->MarcheazaFisierImportat();
    EXPECT_TRUE(Arata("#Marchez acest fisier prin extensia \"DONE\"?"));
    // The path is what the command works from. It stays after a No, so the question can be asked
    // again, and is emptied after the file was renamed, so the same file is not marked twice.
    EXPECT_EQ(frm->FisierImportat, f) << "No keeps the path";
    Raspunde(true);
    frm->MarcheazaFisierImportat();
    EXPECT_FALSE(QFile::exists(f));
    QFile q(done);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_NE(q.readAll(), QByteArray("vechi")) << "the file took the mark's name";
    EXPECT_TRUE(frm->FisierImportat.isEmpty());
}
} // namespace

namespace
{
TEST_F(NcSal, ACorrectionFileOfTheOtherLayerIsReadAsADataPacket)
{
    const String f = dir.filePath("corectii.CDS");
    ScriePachet(f, {{"Gest", "string"}, {"Debit", "string"}, {"Credit", "string"}, {"Val", "r8"}, {"Obs", "string"}},
                {{"", "6022", "5311", "1.5", "unu"}, {"", "6022", "5311", "2", "doi"}, {"", "6022", "5311", "3", "trei"}});
    // The file dialog is answered by the harness: the name is set and true stands for OK. It has
    // to be announced before the command that opens the dialog.
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            dynamic_cast<TOpenDialog &>(d).SetFileName(f);
            return true;
        });
    frm->ImportnotecontabileCDS1Click();
    std::vector<std::pair<int64_t, double>> r;
    TDataSet *l = DBNc->Nc1;
    for (l->First(); !l->Eof(); l->Next())
        r.push_back({l->Fields(fNC1_CodNC1)->AsLargeInt(), l->Fields(fNC1_Valoare)->AsFloat()});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[1].second, 1.5, 1e-9);
    EXPECT_NEAR(r[3].second, 3, 1e-9);
    // The corrections are added after the existing line, so r[0] is that line and r[1] to r[3] are
    // the file's. Keys go down by one for each, hence the third is two below the first.
    EXPECT_EQ(r[3].first, r[1].first - 2) << "keys going down";
}
} // namespace

namespace
{
class NcSalXls : public NcXls
{
protected:
    void SetUp() override
    {
        NcXls::SetUp();
        program = ProgramFolder();
        // The layout file is looked for in the program folder, so this is moved to the test's own
        // folder, where Ini can write one or leave it out.
        platform::SetProgramFolder(dir.path());
        for (const auto &[c, s] : std::vector<std::pair<int64_t, const char *>>{
                 {96411, "6411"}, {94210, "421"}, {94310, "431"}, {96450, "645"}})
            ContNou(c, s);
        Exec("INSERT INTO centrecost (codcentru, simbol) VALUES (61, 'C1')");
        Exec("INSERT INTO formatii (codformatie, simbol, codgest) VALUES (51, 'F1', 0)");
        // a user extension column of the note lines, in this session's working table
        Exec("ALTER TABLE tmp_nc1ext ADD COLUMN IF NOT EXISTS nrbon varchar(20)");
        // The base fixture has already opened a note, but before the column was added. The note is
        // begun again so that the module reads the working table with its new column.
        NotaNoua();
        LinieCont(94111, 97040, 5);
    }
    void TearDown() override
    {
        platform::SetProgramFolder(program);
        NcXls::TearDown();
    }
    void Ini(const char *Text)
    {
        QFile q(dir.filePath("ImportNCSalariiXLS.ini"));
        q.open(QIODevice::WriteOnly);
        q.write(Text);
    }
    String Foaie()
    {
        // Row 1 has the debit accounts and row 2 the credit accounts, one pair for each amount
        // column from F on; amounts start in row 3, counted from 0. The columns A to D hold
        // centre, voucher, unit and team.
        return Registru(dir, {{{1, {"", "", "", "", "", "6411", "645"}},
                               {2, {"", "", "", "", "", "421", "431"}},
                               {3, {"C1", "b1", "G1", "F1", "", "100", "10"}},
                               {4, {"C1", "b2", "G1", "F1", "", "50", ""}},
                               {5, {"", "b3", "G2", "", "", "7", ""}},
                               {6, {"", "b4", "", "", "", "", "1,5"}}}});
    }
    struct Rand
    {
        int64_t D, Gest, Formatie, Centru;
        double Val;
        bool operator==(const Rand &o) const
        {
            return D == o.D && Gest == o.Gest && Formatie == o.Formatie && Centru == o.Centru &&
                   std::fabs(Val - o.Val) < 0.001;
        }
    };
    std::vector<Rand> Randuri()
    {
        std::vector<Rand> r;
        TDataSet *l = DBNc->Nc1;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back({l->Fields(fNC1_ContD)->AsLargeInt(), l->Fields(fNC1_CodGest)->AsLargeInt(),
                         l->Fields(fNC1_CodFormatie)->AsLargeInt(), l->Fields(fNC1_CodCentru)->AsLargeInt(),
                         l->Fields(fNC1_Valoare)->AsFloat()});
        return r;
    }
    String program;
};

TEST_F(NcSalXls, WithoutALayoutFileTheDefaultColumnsAreReadAndEqualCellsMerge)
{
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Foaie()));
    // Rows 3 and 4 agree in everything but the voucher, which the default layout does not read, so
    // 100 and 50 merge into 150. The 7 of unit G2 is refused, and "1,5" is read as 1.5, which
    // makes 150 + 10 + 1.5 = 161.5.
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{96411, 1, 51, 61, 150}, {96450, 1, 51, 61, 10}, {96450, 0, 0, 0, 1.5}}))
        << "a unit of another subunit is skipped";
    EXPECT_EQ(DBNc->NcTable->Fields(fNC_JurnalTVA)->AsInteger(), 5);
    EXPECT_NEAR(DBNc->NcTable->Fields(fNC_Valoare)->AsFloat(), 161.5, 1e-9);
    EXPECT_EQ(DBNc->NC1EXT->RecordCount(), 0);
}

TEST_F(NcSalXls, ALayoutFileWithExtensionsKeepsEveryCellALineAndItsStartRowLasts)
{
    // Rows and columns count from 0, so 2 is column C and 3 is column D. The key ColExt_NRBON
    // connects column B with the extension field NRBON. With an extension value to keep for each
    // line, equal cells may no longer merge: 100 and 50 stay apart.
    Ini("[InfoGeneral]\nLinie_Start=3\nCol_SimbolGest=2\nCol_SimbolFormatie=3\nColExt_NRBON=1\n");
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Foaie()));
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{96411, 1, 51, 0, 100}, {96450, 1, 51, 0, 10}, {96411, 1, 51, 0, 50},
                                            {96450, 0, 0, 0, 1.5}}))
        << "no centre column named: none read; extensions: no merge";
    TDataSet *e = DBNc->NC1EXT, *l = DBNc->Nc1;
    e->SetFiltered(false);
    std::vector<std::pair<int64_t, String>> ext;
    for (e->First(); !e->Eof(); e->Next())
        ext.push_back({e->Fields(0)->AsLargeInt(), e->FieldByName("NRBON")->AsString()});
    // Each imported line has its own extension row, with temporary keys from -1 down. Both amounts
    // of row 3 have the voucher b1; b3 is missing because its row was refused.
    EXPECT_EQ(ext, (std::vector<std::pair<int64_t, String>>{{-1, "b1"}, {-2, "b1"}, {-3, "b2"}, {-4, "b4"}}));
    l->First();
    e->First();
    EXPECT_EQ(e->Fields(1)->AsLargeInt(), l->Fields(fNC1_CodNC1)->AsLargeInt()) << "keyed by its line";
    // a start row of 5 stays for later imports, also once the file is gone
    Ini("[InfoGeneral]\nLinie_Start=5\n");
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Foaie()));
    QFile::remove(dir.filePath("ImportNCSalariiXLS.ini"));
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Foaie()));
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{96450, 0, 0, 0, 1.5}})) << "rows 5 and 6 only; row 5's unit is refused";
    Ini("[InfoGeneral]\nLinie_Start=3\n");
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Foaie()));
}

TEST_F(NcSalXls, AnUnreadableFileOrAMissingStartRowLeavesTheNote)
{
    mesaje.clear();
    EXPECT_FALSE(frm->ImportNotesalariiXLS(FaraRegistru("nu.xls", "nu")));
    EXPECT_TRUE(Arata("Nu pot citi fisierul selectat"));
    // The sheet has the row of debit accounts but ends before the row where amounts should start.
    // It is refused like the unreadable file, and the marker line of 5 stays.
    EXPECT_FALSE(frm->ImportNotesalariiXLS(Registru(dir, {{{1, {"", "", "", "", "", "6411"}}}})));
    EXPECT_EQ(Randuri(), (std::vector<Rand>{{94111, 0, 0, 0, 5}}));
}
} // namespace

namespace
{
TEST_F(NcSalXls, AnAccountCodeAbove32BitsIsImportedAsItself)
{
    // The code is 2 to the power of 32 plus 100. Passed through a 32-bit integer it would turn
    // into 100, so the comparison fails if the import narrows an account code on its way to the
    // line.
    ContNou(4294967396LL, "6412");
    ASSERT_TRUE(frm->ImportNotesalariiXLS(Registru(dir, {{{1, {"", "", "", "", "", "6412"}},
                                                          {2, {"", "", "", "", "", "421"}},
                                                          {3, {"", "", "", "", "", "12"}}}})));
    ASSERT_EQ(Randuri().size(), 1u);
    EXPECT_EQ(Randuri()[0].D, 4294967396LL);
}
} // namespace

namespace
{
TEST_F(NcDb, ALineOfARunningSplitIsDrawnApart)
{
    NotaNoua();
    LinieCont(96022, 95311, 10);
    LinieCont(96022, 95311, 20);
    TDataSet *l = DBNc->Nc1;
    l->First();
    // The window marks lines by their codes, so only the first of the two lines counts as part of
    // a running split.
    frm->LiniiSplit = {l->Fields(fNC1_CodNC1)->AsLargeInt()};
    TCanvas *c = frm->Grid->Canvas();
    bool pictat = false;
    for (const bool prima : {true, false})
    {
        SCOPED_TRACE(prima);
        prima ? l->First() : l->Last();
        // The brush is set to white before each call because the handler changes it only for
        // marked lines; without this the colour of the first line would still be there for the
        // second.
        c->Brush()->SetColor(clWhite);
        frm->Grid->OnDrawACell(frm->Grid, c, TRect(0, 0, 10, 10), 1, nullptr, 0, pictat);
        EXPECT_EQ(c->Brush()->Color(), prima ? TColor(0x98DEF3) : clWhite);
    }
}
} // namespace
