// Work places against the sandbox: the checks of a save (name, generic place, lines, hours, identifiers, asset or
// machine), the week hours written back to day rows, the week a working month's calendar starts with, and the
// refusal to delete a place a recipe's labour line uses.
#include "production/recipes/NLocMuncaDB.h"

#include "tests/production/WorkPlaceFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Edits work places through the data module as a form would and then checks the tables with SQL. A
// place is a header (LocMunca) with hour lines (LocMunca1), programme rows (LOCMUNCA2) and week
// rows (ORETbl) hanging from it, and one NetPost on the header checks and stores them together.
// Nou prepares a valid place, a test spoils or extends it, and Salveaza turns the outcome into a
// text to compare. New rows carry temporary negative keys until the save, so the tests also check
// that the links between tables survive the change to stored keys.
class WorkPlaces : public WorkPlaceFixture
{
protected:
    void SetUp() override
    {
        WorkPlaceFixture::SetUp();
        TQlvDBModule::AllocModule(LocMuncaDB, &TLocMuncaDB::Make, conn);
        m = LocMuncaDB;
        m->LocMunca->SetConnection(conn);
    }
    // A new manual place with one line of 8 hours.
    void Nou(int tip = 0)
    {
        Deschide();
        m->LocMunca->NetAppend();
        m->LocMunca->FieldByName("Denumire")->SetAsString("Strung 1");
        m->LocMunca->FieldByName("Tip")->SetAsInteger(tip);
        Linie(8, "S1");
    }
    // Works on the line dataset only. Its Post keeps the row in the open record; nothing is stored
    // until NetPost on the header.
    void Linie(double ore, const char *nick)
    {
        m->LocMunca1->Append();
        m->LocMunca1->FieldByName("Ore")->SetAsFloat(ore);
        m->LocMunca1->FieldByName("NickName")->SetAsString(nick);
        m->LocMunca1->Post();
    }
    // Meant for rows already posted, which need Edit before a change. Header fields of a new place
    // are set directly instead, since NetAppend leaves the header open for input.
    void Schimba(TDataSet *t, const char *camp, const Variant &v)
    {
        t->Edit();
        t->FieldByName(camp)->SetValue(v);
        t->Post();
    }
    // Empty text means saved. A refusal gives the last message shown, "<abort>" if it came without
    // one, and "<nesalvat>" if NetPost returned but the record did not go back to browsing. Only
    // EAbort is caught, so another error still fails the test.
    String Salveaza()
    {
        mesaje.clear();
        try
        {
            m->LocMunca->NetPost();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort>") : mesaje.back();
        }
        return m->LocMunca->NetState() == dsNetBrowse ? String() : String("<nesalvat>");
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    TLocMuncaDB *m = nullptr;
};
} // namespace

TEST_F(WorkPlaces, TheSaveChecksRefuseTheirFaults)
{
    struct Caz
    {
        const char *nume;
        std::function<void()> strica;
        const char *mesaj; // empty: saved
    };
    // The cases capture these two by reference, and they are assigned in the loop after Nou, so
    // each case acts on the datasets as they are at that moment.
    TDataSet *h = nullptr, *l = nullptr;
    const Caz cazuri[] = {
        {"a manual place of 8 hours", [] {}, ""},
        {"24 hours", [&] { Schimba(l, "Ore", 24); }, ""},
        {"25 hours", [&] { Schimba(l, "Ore", 25); }, "Numar de ore incorect !"},
        {"0 hours", [&] { Schimba(l, "Ore", 0); }, "Numar de ore incorect !"},
        {"no name", [&] { h->FieldByName("Denumire")->SetAsString(""); }, "Introdu denumire"},
        {"no lines", [&] { l->Delete(); }, "Nu sunt detalii in grila ..."},
        {"a line without identifier", [&] { Schimba(l, "NickName", String()); }, "Introdu identificator"},
        {"a machine without machine", [&] { h->FieldByName("Tip")->SetAsInteger(2); }, "Utilaj?"},
        {"a machine with its machine",
         [&]
         {
             // Type 2 demands a machine on the line; with CodUtilaj filled in, the save that was
             // refused in the case before goes through.
             h->FieldByName("Tip")->SetAsInteger(2);
             Schimba(l, "CodUtilaj", 7);
         },
         ""},
        {"a fixed asset without asset", [&] { h->FieldByName("Tip")->SetAsInteger(1); }, "Mifix?"},
        {"a generic place without the place it sets up", [&] { h->FieldByName("Special")->SetAsInteger(1); },
         "Introdu loc munca reglare/montaj"},
    };
    for (const Caz &c : cazuri)
    {
        Nou();
        h = m->LocMunca;
        l = m->LocMunca1;
        c.strica();
        EXPECT_EQ(Salveaza(), String(c.mesaj)) << c.nume;
        // A refused save leaves the record open, and it is dropped so that the next case starts
        // from a new place.
        if (m->LocMunca->NetState() != dsNetBrowse)
            m->LocMunca->NetCancel();
    }
    // Only the three accepted cases may have left lines, in the order saved: 8 hours, 24 hours,
    // and the one with machine 7. A row from a refused case would lengthen the list.
    EXPECT_EQ(Val("SELECT string_agg(l1.ore::text || '/' || l1.nickname || '/' || COALESCE(l1.codutilaj, 0), ',' ORDER "
                  "BY l1.codloc1) FROM locmunca1 l1"),
              "8/S1/0,24/S1/0,8/S1/7");
}

TEST_F(WorkPlaces, AGenericPlaceHasNoHoursAndNamesItsProgrammesPlaces)
{
    conn->ExecSQL("INSERT INTO locmunca (codloc, denumire, tip) VALUES (97401, 'Presa', 0)");
    conn->ExecSQL("INSERT INTO locmunca1 (codloc1, codloc, ore, nickname) VALUES (974011, 97401, 8, 'P1')");
    Nou();
    // These header values come before the programme row is appended, because the new row takes its
    // defaults from them: the associated place from CodLocDef and the minutes from MinuteOn.
    m->LocMunca->FieldByName("Special")->SetAsInteger(1);
    m->LocMunca->FieldByName("CodLocDef")->SetAsLargeInt(97401);
    m->LocMunca->FieldByName("MinuteOn")->SetAsFloat(15);
    // An ordinary place would be refused with 30 hours, as anything above 24 is. A generic place
    // is accepted, and its hours are stored as 0.
    Schimba(m->LocMunca1, "Ore", 30);
    m->LOCMUNCA2->Append();
    EXPECT_EQ(m->LOCMUNCA2->FieldByName("CodLocMunca2")->AsInteger(), -1);
    EXPECT_EQ(m->LOCMUNCA2->FieldByName("CodLocAsoc")->AsLargeInt(), 97401) << "the place it sets up";
    EXPECT_EQ(m->LOCMUNCA2->FieldByName("MinuneOn")->AsFloat(), 15);
    EXPECT_EQ(m->LOCMUNCA2->FieldByName("DataStart")->AsDateTime(), Date()) << "no Gantt form open";
    m->LOCMUNCA2->Post();
    // The refusal keeps the record open with its rows, so the missing identifier is filled in and
    // the same record saved again.
    EXPECT_EQ(Salveaza(), "Identificator loc asociat?");
    Schimba(m->LOCMUNCA2, "CodLoc1Asoc", 974011);
    ASSERT_EQ(Salveaza(), "");
    // The final comparison shows that the programme row points to the stored key of its line and
    // no longer to the temporary one.
    EXPECT_EQ(Val("SELECT l1.ore || '/' || p.codlocasoc || '/' || p.codloc1asoc || '/' || (p.codloc1 = l1.codloc1) "
                  "FROM locmunca l JOIN locmunca1 l1 ON l1.codloc = l.codloc JOIN locmunca2 p ON p.codloc = l.codloc "
                  "WHERE l.special = 1"),
              "0/97401/974011/true");
}

TEST_F(WorkPlaces, WeekHoursBecomeDayRowsMarkedWhereTheyDiffer)
{
    Nou();
    ASSERT_NE(m->ORETbl, nullptr);
    // The calendar starts with the Monday of the week that holds the first of the month, so May
    // begins on 29 April. When the first is itself a Monday, as in April 2024, it is the start.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", m->DataStart), "2024-04-29") << "May 2024 starts on a Wednesday";
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", TLocMuncaDB::LuniDinLuna(2024, 4)), "2024-04-01") << "a Monday";
    TMemTable *o = m->ORETbl.get();
    o->Append();
    // Ties the week row to its line by the line's key before saving, so the save has to carry the
    // new key over to the day rows.
    o->FieldByName("CodLoc1")->SetAsInteger(m->LocMunca1->FieldByName("CodLoc1")->AsInteger());
    for (int z = 1; z <= 7; ++z)
        o->FieldByName("Z" + IntToStr(z))->SetAsInteger(z <= 5 ? 8 : (z == 6 ? 4 : 0));
    o->FieldByName("Saptamana")->SetAsInteger(18);
    o->FieldByName("DataStart")->SetAsDateTime(EncodeDate(2024, 4, 29));
    o->Post();
    ASSERT_EQ(Salveaza(), "");
    // The week row unfolds into seven dated rows from DataStart on, Z1 for 29 April up to Z7 for 5
    // May. Days equal to the line's 8 hours keep week 18; the 4 and 0 hour days differ from it and
    // get week 0. Joining on both place and line proves that the two keys were replaced.
    EXPECT_EQ(Val("SELECT string_agg(to_char(o.datalm, 'DD') || ':' || o.ore || ':' || o.saptamana, ',' ORDER BY "
                  "o.datalm) FROM orelm o JOIN locmunca1 l1 ON l1.codloc1 = o.codlm1 AND l1.codloc = o.codlm"),
              "29:8:18,30:8:18,01:8:18,02:8:18,03:8:18,04:4:0,05:0:0");
    EXPECT_EQ(Val("SELECT count(*) FROM orelm WHERE codorelm < 0"), "0") << "the server gave the rows their keys";
}

TEST_F(WorkPlaces, APlaceARecipeUsesIsNotDeleted)
{
    conn->ExecSQL("INSERT INTO locmunca (codloc, denumire, tip) VALUES (97411, 'Freza', 0)");
    conn->ExecSQL("INSERT INTO prodman (codman, codprodcomp, codloc) VALUES (974111, 1, 97411)");
    Deschide(97411);
    mesaje.clear();
    // The refusal shows its message and then aborts, so the row is still there when counted.
    EXPECT_THROW(m->LocMunca->NetDelete(), EAbort);
    EXPECT_EQ(mesaje, std::vector<String>{"Loc de munca asociat pe retete !"});
    EXPECT_EQ(Val("SELECT count(*) FROM locmunca WHERE codloc = 97411"), "1");
    // Once the labour line is gone, the same deletion succeeds after reopening the place, which
    // shows that the recipe was the only obstacle.
    conn->ExecSQL("DELETE FROM prodman WHERE codman = 974111");
    Deschide(97411);
    m->LocMunca->NetDelete();
    EXPECT_EQ(Val("SELECT count(*) FROM locmunca WHERE codloc = 97411"), "0");
}
