// Descriptor templates over the sandbox: the checks before a save (a table, one condition per case), the value
// choice, the equal split, a saved template read back, and the window dropping the lines when the descriptor
// changes, shown headless.
#include "accounting/expertise/NSablonDescriptDB.h"
#include "accounting/expertise/SablonDescriptFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "nomenclatures/NDescriptoriDB.h"

#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace
{
// Works on the template module itself, and in the last test on its window too. Sablon opens the
// module through Modul and builds an unsaved template, Salveaza posts it and reports refusal as
// false, and Mesaj and Linii show what was said and what the lines hold. The module is reached
// through a global pointer, so each test must leave it released.
class SablonDescript : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        Exec("INSERT INTO descriptori (coddescriptor, den_descriptor) VALUES (5, 'Gestiuni'), (6, 'Centre')");
        // Sablon counts on this numbering: value codes run from 51 and are named G1, G2, G3 in the
        // same order. Value 61 belongs to the other descriptor.
        Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare) VALUES (51, 5, 'G1'), (52, 5, 'G2'), "
             "(53, 5, 'G3'), (61, 6, 'C1')");
        // The listener captures this fixture, so TearDown has to clear it before the object goes
        // away.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        // The window goes first, while the modules it shows are still there. Then the template
        // lets go of the browse list, and the list itself is destroyed only after the modules are
        // released, so nothing is left pointing at it.
        frm.reset();
        if (DBSablonDescript)
            DBSablonDescript->sablonDescript->SetCurrentView(nullptr);
        // Repeats until ReleaseModule leaves the global pointer null, so a module allocated more
        // than once is also let go completely.
        while (DBSablonDescript)
            TQlvDBModule::ReleaseModule(DBSablonDescript);
        while (DBDescriptori)
            TQlvDBModule::ReleaseModule(DBDescriptori);
        list.reset();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    TQlvDBMasterTable *Modul()
    {
        TQlvDBModule::AllocModule(DBSablonDescript, &TDBSablonDescript::Make, conn);
        // Assigning a new list destroys the one before, so a test that calls this twice must first
        // detach the old list with SetCurrentView(nullptr), as the save test does after each case.
        list = std::make_unique<BrowseList>(conn, "SELECT codsablon FROM sablondescript ORDER BY 1",
                                            "PKG_SABLONDESCRIPT");
        TQlvDBMasterTable *t = DBSablonDescript->sablonDescript;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        return t;
    }
    // A new template with its name, descriptor and the percentages of values 51, 52, 53 ..., in insert.
    TQlvDBMasterTable *Sablon(const String &Nume, int64_t Descriptor, const std::vector<double> &Procente)
    {
        TQlvDBMasterTable *t = Modul();
        t->NetAppend();
        t->Fields(fSD_Denumire)->SetAsString(Nume);
        t->Fields(fSD_CodDescriptor)->SetAsLargeInt(Descriptor);
        int64_t v = 51;
        for (double p : Procente)
        {
            DBSablonDescript->AdaugaValoare(v, "G" + IntToStr(v - 50), false);
            TDataSet *l = DBSablonDescript->sablonDescript1;
            // This relies on AdaugaValoare leaving the added line current. It also overwrites the
            // percentage that call gave the line, which is 100 for the first one.
            l->Edit();
            l->Fields(fSD1_Procent)->SetAsFloat(p);
            l->Post();
            ++v;
        }
        return t;
    }
    bool Salveaza()
    {
        // Cleared before each save, so Mesaj holds only what this attempt produced.
        mesaje.clear();
        shown.clear();
        try
        {
            DBSablonDescript->sablonDescript->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            // EAbort is how a refused save ends. An exception of another type is not caught here
            // and fails the test.
            return false;
        }
    }
    String Mesaj() const
    {
        String r;
        for (const String &m : mesaje)
            r += m;
        for (const String &m : shown)
            r += m;
        return r;
    }
    // Reading the lines leaves the cursor past the last one, so a test that needs a particular
    // current line must move to it afterwards.
    std::vector<String> Linii()
    {
        std::vector<String> r;
        TDataSet *l = DBSablonDescript->sablonDescript1;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->Fields(fSD1_CodDescriptor1)->AsString() + ":" + l->Fields(fSD1_Procent)->AsString());
        return r;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmSablonDescript> frm;
    bool unattended_ = true;
};

TEST_F(SablonDescript, TheSaveChecksNameDescriptorAndAHundredPercent)
{
    struct Caz
    {
        const char *Nume;
        String Denumire;
        int64_t Descriptor;
        std::vector<double> Procente;
        bool Salvat;
        const char *Mesaj;
    };
    // The sum is judged after rounding to 5 decimals: 3 x 33.333332 = 99.999996 rounds to 100 and
    // is saved, while 3 x 33.33333 = 99.99999 stays short. 60 + 40.5 = 100.5 is over by the 0,5 in
    // the message. A name made of spaces counts as blank.
    const Caz cazuri[] = {
        {"a hundred at 5 decimals", "S", 5, {33.333332, 33.333332, 33.333332}, true, ""},
        {"short by 0.00001", "S", 5, {33.33333, 33.33333, 33.33333}, false,
         "Mai ai de distribuit o diferenta de"},
        {"over a hundred", "S", 5, {60, 40.5}, false, "Ai distribuit cu 0,5 procente mai mult !"},
        {"blank name", "  ", 5, {100}, false, "Introdu denumire sablon !"},
        {"no descriptor", "S", 0, {100}, false, "Alege un descriptor !"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        Sablon(c.Denumire, c.Descriptor, c.Procente);
        EXPECT_EQ(Salveaza(), c.Salvat);
        if (c.Salvat)
        {
            EXPECT_EQ(Mesaj(), "");
        }
        else
        {
            // Only part of the text is compared, because the message for a short sum goes on after
            // these words.
            EXPECT_TRUE(Mesaj().contains(c.Mesaj)) << Mesaj().toStdString();
            EXPECT_EQ(DBSablonDescript->sablonDescript->NetState(), dsNetInsert) << "stays in edit";
            DBSablonDescript->sablonDescript->NetCancel();
        }
        // The next case starts with a fresh module; the old one must not keep a view on the list
        // that Modul is about to replace.
        DBSablonDescript->sablonDescript->SetCurrentView(nullptr);
        while (DBSablonDescript)
            TQlvDBModule::ReleaseModule(DBSablonDescript);
    }
    EXPECT_EQ(Val("SELECT count(*) FROM sablondescript"), "1");
    // The rounding serves the check alone: the stored percentages keep their six decimals and
    // still add up to 99,999996.
    EXPECT_EQ(Val("SELECT sum(procent) FROM sablondescript1"), "99,999996");
}

TEST_F(SablonDescript, AChosenValueIsAddedOnceTheFirstAtAHundred)
{
    Sablon("S", 5, {});
    // The first value takes the whole 100 and the second starts at 0. A repeated value answers
    // false and adds no line.
    EXPECT_TRUE(DBSablonDescript->AdaugaValoare(51, "G1", false));
    EXPECT_TRUE(DBSablonDescript->AdaugaValoare(52, "G2", false));
    EXPECT_FALSE(DBSablonDescript->AdaugaValoare(51, "G1", false)) << "already there";
    EXPECT_EQ(Linii(), (std::vector<String>{"51:100", "52:0"}));
    // from the grid's button the value goes into the current line, which is then the only other one
    DBSablonDescript->sablonDescript1->First();
    // With true the current line is overwritten instead of a new one added: 51:100 becomes 53:0,
    // so the earlier 100 does not pass to the new value.
    EXPECT_TRUE(DBSablonDescript->AdaugaValoare(53, "G3", true));
    EXPECT_EQ(Linii(), (std::vector<String>{"53:0", "52:0"}));
}

// Each share is 100 / N rounded to 2 decimals, and the last line takes what is left, so the sum is
// exactly 100. For 6 lines that is 5 x 16.67 = 83.35 and a rest of 16.65, below the others; for 3
// lines it is 66.66 and 33.34, above them.
TEST_F(SablonDescript, TheEqualSplitGivesTheLastLineTheRest)
{
    struct Caz
    {
        int N;
        std::vector<double> Procente;
    };
    const Caz cazuri[] = {{1, {100}},
                          {3, {33.33, 33.33, 33.34}},
                          {6, {16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
                          {7, {14.29, 14.29, 14.29, 14.29, 14.29, 14.29, 14.26}}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.N);
        // The vectors are compared for exact equality, so the last share must be the same double
        // as the literal, with no leftover from the subtraction.
        EXPECT_EQ(TDBSablonDescript::ProcenteEgale(c.N), c.Procente);
    }
    Sablon("S", 5, {10, 10, 10});
    DBSablonDescript->ImparteEgal();
    EXPECT_EQ(Linii(), (std::vector<String>{"51:33,33", "52:33,33", "53:33,34"}));
    ASSERT_TRUE(Salveaza());
    // The server's text has a decimal point, while Linii shows the same numbers with the comma of
    // the client's format.
    EXPECT_EQ(Val("SELECT string_agg(d.valoare || '=' || s.procent, ',' ORDER BY d.valoare) FROM sablondescript1 s "
                  "JOIN descriptori1 d ON d.coddescriptor1 = s.coddescriptor1"),
              "G1=33.33,G2=33.33,G3=33.34");
}

// The lines name values of one descriptor, so 51 and 52 would mean nothing under descriptor 6.
// Opening the window and setting 5 again must both leave the two lines alone; only a real change
// empties them and moves the value list along.
TEST_F(SablonDescript, TheWindowDropsTheLinesWhenTheDescriptorChanges)
{
    Sablon("S", 5, {50, 50});
    frm = std::make_unique<TFrmSablonDescript>(nullptr);
    frm->Show();
    // An ASSERT, since the next line goes through this pointer, which showing the window is
    // expected to have filled.
    ASSERT_TRUE(DBDescriptori);
    EXPECT_EQ(DBDescriptori->CodDescriptor, 5) << "the values follow the template's descriptor";
    // the same descriptor again keeps them
    DBSablonDescript->sablonDescript->Fields(fSD_CodDescriptor)->SetAsLargeInt(5);
    EXPECT_EQ(Linii().size(), 2u);
    DBSablonDescript->sablonDescript->Fields(fSD_CodDescriptor)->SetAsLargeInt(6);
    EXPECT_TRUE(Linii().empty());
    EXPECT_EQ(DBDescriptori->CodDescriptor, 6);
}
} // namespace
