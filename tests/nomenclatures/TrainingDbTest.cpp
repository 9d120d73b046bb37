// Analysis descriptors and the training nomenclatures against the sandbox, saved through their working tables
// as their cards do it: the values lookup follows the descriptor set last and the levels lookup the project; a
// course needs a theme and lists each theme once, numbered; the theme and course lookups narrow to a course and
// to a theme; an employee chosen as trainer names the trainer; a job function's requirement lines.
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
// Every case starts from the same few rows with fixed codes, so the expected sets can be written
// out as numbers. Modules are allocated by the cases themselves and released here, whichever of
// them were used.
class Training : public ModuleFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the statements below already use its connection.
        ModuleFixture::SetUp();
        // Line tables are emptied before the tables they refer to, for example cursuri1 before
        // cursuri and teme. Of the descriptors only 71 and 72 are replaced, so others may be
        // present in the sandbox.
        for (const char *t : {"descriptori1", "functii1", "functii", "nperscursx", "nperscursy", "cursuri1", "cursuri",
                              "teme", "formatori"})
            conn->ExecSQL(String("DELETE FROM ") + t);
        conn->ExecSQL("DELETE FROM descriptori WHERE coddescriptor IN (71, 72)");
        conn->ExecSQL("INSERT INTO descriptori (coddescriptor, den_descriptor, simbol) VALUES (71, 'Zona', 'Z'), "
                      "(72, 'Produs', 'P')");
        conn->ExecSQL("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare) VALUES (1, 71, 'Nord'), "
                      "(2, 71, 'Sud'), (3, 72, 'Lapte')");
        conn->ExecSQL("INSERT INTO teme (codtema, den_tema) VALUES (11, 'Siguranta'), (12, 'Calitate'), (13, 'Vanzari')");
        conn->ExecSQL("INSERT INTO cursuri (codcurs, den_curs) VALUES (21, 'Curs A'), (22, 'Curs B')");
        // Theme 11 is only in course 21, theme 12 is in both courses and theme 13 is in none. The
        // lookup cases rely on this spread.
        conn->ExecSQL("INSERT INTO cursuri1 (codcursuri1, codcurs, indexlocal, codtema) VALUES (1, 21, 1, 11), "
                      "(2, 21, 2, 12), (3, 22, 1, 12)");
    }
    void TearDown() override
    {
        // The order matters: the tables let go of their views before the lists are destroyed, and
        // this happens before the modules go, since the pointers kept here are to tables reached
        // through those modules.
        for (TQlvDBMasterTable *t : tabele)
            t->SetCurrentView(nullptr);
        liste.clear();
        // Releasing is repeated until the global pointer is null, so a module allocated more than
        // once also goes away. One that the case never allocated is skipped.
        while (DBDescriptori)
            TQlvDBModule::ReleaseModule(DBDescriptori);
        while (CursuriDB)
            TQlvDBModule::ReleaseModule(CursuriDB);
        while (TemeDB)
            TQlvDBModule::ReleaseModule(TemeDB);
        while (FormatorDB)
            TQlvDBModule::ReleaseModule(FormatorDB);
        while (FunctiiDB)
            TQlvDBModule::ReleaseModule(FunctiiDB);
        ModuleFixture::TearDown();
    }
    // The master table browsed over its table, as the card sees it.
    void Leaga(TQlvDBMasterTable *t, const String &sql, const String &pkg)
    {
        // The table receives a plain pointer to the list, so the fixture keeps the list alive
        // until TearDown has detached it.
        liste.push_back(std::make_unique<BrowseList>(conn, sql, pkg));
        t->SetConnection(conn);
        t->SetCurrentView(liste.back().get());
        // Recorded before opening, so that TearDown detaches the view even if Open throws.
        tabele.push_back(t);
        t->Open();
    }
    // The codes a view's SQL lists, run as the search form does.
    std::set<int64_t> Coduri(TQlvDBDataViewInfo *v, const char *cheie)
    {
        // The handler may rewrite the SQL according to the module's current settings, so it has to
        // run before the text is read.
        if (v->OnCustomizeSqlText)
            v->OnCustomizeSqlText(v);
        String sql = v->SQL()->Text();
        // The two placeholders are not valid SQL and are removed here: no extra filter is applied
        // and the tables are taken without an owner prefix.
        sql.replace("<where_filter>", "").replace("<owner>.", "", Qt::CaseInsensitive);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        // A set ignores order and repeated rows, so these checks say which codes are listed, not
        // how often or in what sequence.
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(cheie)->AsLargeInt());
        return r;
    }
    std::vector<std::unique_ptr<BrowseList>> liste;
    std::vector<TQlvDBMasterTable *> tabele;
};

TEST_F(Training, DescriptorValuesAndProjectLevels)
{
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, conn);
    // each opening lists only the values of the descriptor set last
    DBDescriptori->CodDescriptor = 71;
    EXPECT_EQ(Coduri(DBDescriptori->ViewMic1, "CODDESCRIPTOR1"), (std::set<int64_t>{1, 2}));
    DBDescriptori->CodDescriptor = 72;
    EXPECT_EQ(Coduri(DBDescriptori->ViewMic1, "CODDESCRIPTOR1"), (std::set<int64_t>{3}));
    EXPECT_FALSE(DBDescriptori->ViewMic1->SQLFiltered);

    // The projects are not part of the common rows, so the case clears its own, levels before
    // projects, and can be run again on the same database.
    conn->ExecSQL("DELETE FROM analiza1 WHERE codanaliza IN (81, 82)");
    conn->ExecSQL("DELETE FROM analiza WHERE codanaliza IN (81, 82)");
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza) VALUES (81, 'Vanzari'), (82, 'Costuri')");
    // Project 81 has two levels, descriptors 71 and 72. Project 82 has one, descriptor 72, so a
    // lookup left on the earlier project would also return 71.
    conn->ExecSQL("INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal) VALUES "
                  "(81001, 81, 71, 1), (81002, 81, 72, 2), (82001, 82, 72, 1)");
    DBDescriptori->CodAnaliza = 81;
    EXPECT_EQ(Coduri(DBDescriptori->V_DECODE_DESCRIPT, "INDEXLOCAL"), (std::set<int64_t>{1, 2}));
    DBDescriptori->CodAnaliza = 82;
    EXPECT_EQ(Coduri(DBDescriptori->V_DECODE_DESCRIPT, "CODDESCRIPTOR"), (std::set<int64_t>{72}));

    // a new descriptor starts with its flag 0 and needs a name; its values are saved with it
    TQlvDBMasterTable *t = DBDescriptori->Descriptori;
    Leaga(t, "SELECT coddescriptor FROM descriptori ORDER BY 1", "PKG_DESCRIPTORI");
    t->NetAppend();
    EXPECT_EQ(t->Fields(3)->AsInteger(), 0);
    // A single space counts as no name. The refused post leaves the record open, so the name can
    // be corrected and the same record posted again.
    t->Fields(1)->SetAsString(" ");
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu denumire element !"}));
    t->Fields(1)->SetAsString("Canal");
    // The value is posted into the working table first; it reaches the database with the NetPost
    // of its descriptor.
    DBDescriptori->Descriptori1->Append();
    DBDescriptori->Descriptori1->FieldByName("VALOARE")->SetAsString("Online");
    DBDescriptori->Descriptori1->Post();
    t->NetPost();
    // The code is read after the save, and the value is then looked up under it, which shows that
    // the line was stored with its parent's final key.
    const String cod = t->FieldByName("CODDESCRIPTOR")->AsString();
    EXPECT_EQ(Scalar(conn, "SELECT valoare FROM descriptori1 WHERE coddescriptor = " + cod), "Online");
}

TEST_F(Training, CourseThemesAreListedOnceAndNumbered)
{
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, conn);
    TQlvDBMasterTable *t = CursuriDB->Cursuri;
    Leaga(t, "SELECT codcurs FROM cursuri ORDER BY 1", "PKG_CURSURI");
    t->NetAppend();
    t->FieldByName("DEN_CURS")->SetAsString("Curs nou");
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Nu poti crea un curs nou care sa nu contina teme !"}));
    // The refusal keeps the course in edit, so themes can be added to it below without starting
    // again.
    EXPECT_NE(t->NetState(), dsNetBrowse);
    TDataSet *l = CursuriDB->Cursuri1;
    // The themes are chosen out of code order, 13, 11 and then 12, so numbering by choice can be
    // told apart from sorting by code.
    EXPECT_TRUE(CursuriDB->AlegeTema(13, true));
    EXPECT_TRUE(CursuriDB->AlegeTema(11, true));
    EXPECT_FALSE(CursuriDB->AlegeTema(13, true)); // already in the course: nothing added
    // Code 0 stands for no choice and adds no line.
    EXPECT_FALSE(CursuriDB->AlegeTema(0, true));
    EXPECT_EQ(l->RecordCount(), 2);
    // numbered after the last line, also while a filter hides lines
    l->SetFilter("CodTema = 13");
    l->SetFiltered(true);
    EXPECT_TRUE(CursuriDB->AlegeTema(12, true));
    l->SetFiltered(false);
    std::vector<std::pair<int, int>> linii;
    for (l->First(); !l->Eof(); l->Next())
        linii.emplace_back(l->FieldByName("IndexLocal")->AsInteger(), l->Fields(3)->AsInteger());
    EXPECT_EQ(linii, (std::vector<std::pair<int, int>>{{1, 13}, {2, 11}, {3, 12}}));
    EXPECT_TRUE(CursuriDB->AlegeCursant(5, true));
    EXPECT_EQ(CursuriDB->NPersCursX->FieldByName("Stare")->AsInteger(), 0);
    // The earlier refusal is cleared so that, if this post fails, the text printed belongs to it.
    shown.clear();
    ASSERT_NO_THROW(t->NetPost()) << (shown.empty() ? std::string() : shown[0].toStdString());
    const String cod = t->FieldByName("CODCURS")->AsString();
    // The themes are joined in indexlocal order, so the check covers the stored numbering as well
    // as the stored themes.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codtema::text, ',' ORDER BY indexlocal) FROM cursuri1 WHERE codcurs = " +
                               cod),
              "13,11,12");
    EXPECT_EQ(Scalar(conn, "SELECT codpers FROM nperscursx WHERE codcurs = " + cod), "5");
}

TEST_F(Training, LookupsNarrowToACourseOrATheme)
{
    TQlvDBModule::AllocModule(TemeDB, &TTemeDB::Make, conn);
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, conn);
    EXPECT_EQ(Coduri(TemeDB->ViewMic, "CODTEMA"), (std::set<int64_t>{11, 12, 13}));
    // The course narrows the themes only while FromFisa is set: with CodCurs still 21, turning the
    // flag off lists all three again.
    TemeDB->FromFisa = true;
    TemeDB->CodCurs = 21;
    EXPECT_EQ(Coduri(TemeDB->ViewMic, "CODTEMA"), (std::set<int64_t>{11, 12}));
    TemeDB->FromFisa = false;
    EXPECT_EQ(Coduri(TemeDB->ViewMic, "CODTEMA"), (std::set<int64_t>{11, 12, 13}));
    EXPECT_EQ(Coduri(CursuriDB->ViewMic, "CODCURS"), (std::set<int64_t>{21, 22}));
    // Theme 11 leads to course 21 alone and theme 12 to both. Before a theme is set the lookup
    // lists every course.
    CursuriDB->CodTema = 11;
    EXPECT_EQ(Coduri(CursuriDB->ViewMic, "CODCURS"), (std::set<int64_t>{21}));
    CursuriDB->CodTema = 12;
    EXPECT_EQ(Coduri(CursuriDB->ViewMic, "CODCURS"), (std::set<int64_t>{21, 22}));

    // a theme made from a course's card belongs to that course; it needs a name
    TemeDB->FromFisa = true;
    // The course has to be set before NetAppend, since the new theme has it already when the
    // append returns.
    TemeDB->CodCurs = 22;
    TQlvDBMasterTable *t = TemeDB->Teme;
    Leaga(t, "SELECT codtema FROM teme ORDER BY 1", "PKG_TEME");
    t->NetAppend();
    EXPECT_EQ(t->FieldByName("CodCurs")->AsInteger(), 22);
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu nume tema"}));
    t->Fields(1)->SetAsString("Etica");
    t->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT codcurs FROM teme WHERE den_tema = 'Etica'"), "22");
}

TEST_F(Training, TrainerNamedAfterTheEmployeeAndFunctionRequirements)
{
    conn->ExecSQL("DELETE FROM npers WHERE codpers = 901");
    conn->ExecSQL("INSERT INTO npers (codpers, nume, prenume) VALUES (901, 'Popescu', 'Ana')");
    TQlvDBModule::AllocModule(FormatorDB, &TFormatorDB::Make, conn);
    TQlvDBMasterTable *f = FormatorDB->Formatori;
    Leaga(f, "SELECT codformator FROM formatori ORDER BY 1", "PKG_FORMATORI");
    f->NetAppend();
    EXPECT_EQ(f->Fields(3)->EditMask(), "9999999999");
    EXPECT_THROW(f->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu nume"}));
    // Setting the employee fills the trainer's name with surname and first name. That is why the
    // post refused above now succeeds without a typed name.
    f->FieldByName("CODPERS")->SetAsLargeInt(901);
    EXPECT_EQ(f->FieldByName("DEN_FORMATOR")->AsString(), "Popescu Ana");
    f->NetPost();
    EXPECT_EQ(Scalar(conn, "SELECT den_formator FROM formatori WHERE codpers = 901"), "Popescu Ana");

    // The list still holds the trainer's message, and the next check compares the whole list.
    shown.clear();
    TQlvDBModule::AllocModule(FunctiiDB, &TFunctiiDB::Make, conn);
    TQlvDBMasterTable *t = FunctiiDB->Functii;
    Leaga(t, "SELECT codfunctie FROM functii ORDER BY 1", "PKG_FUNCTII");
    t->NetAppend();
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu denumire"}));
    t->Fields(1)->SetAsString("Operator");
    EXPECT_FALSE(FunctiiDB->AlegeCurs(0, true));
    // Choosing a course starts a requirement line and choosing a theme completes that same line,
    // so the theme must come before the Post. The second line has a course only.
    EXPECT_TRUE(FunctiiDB->AlegeCurs(21, true));
    EXPECT_TRUE(FunctiiDB->AlegeTema(12));
    FunctiiDB->Functii1->Post();
    EXPECT_TRUE(FunctiiDB->AlegeCurs(22, true));
    FunctiiDB->Functii1->Post();
    TDataSet *l = FunctiiDB->Functii1;
    l->First();
    // Before the save the first line carries a negative provisional key, while its number within
    // the function is already 1.
    EXPECT_EQ(l->FieldByName("CodFunctie1")->AsInteger(), -1);
    EXPECT_EQ(l->FieldByName("IndexLocal")->AsInteger(), 1);
    l->Last();
    EXPECT_EQ(l->FieldByName("IndexLocal")->AsInteger(), 2);
    t->NetPost();
    // The new function's code is not known in advance, so the line is found through the name. A
    // count of 1 means course 21 and theme 12 were stored in one row.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM functii1 f JOIN functii x ON x.codfunctie = f.codfunctie "
                           "WHERE x.denumire = 'Operator' AND f.codtema = 12 AND f.codcurs = 21"),
              "1");
}
} // namespace
