// The state strip of a document form over the sandbox: the pictures of the operated, not operated, blocked and
// cancelled states, the master user, the subunit caption, the refusal to set a delivered input back to not
// operated, and the document-name label; the strip is compared with stored pictures.
#include "documents/QlvDBDocObj.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/FrameworkHooks.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"

#include <QImage>

// Checks the state strip TQlvDocStatus end to end on a real form and a one-row temp table. The
// fixture builds the table, three check boxes and two painted panels; Document() rewrites the
// header row and binds the strip again; the tests then read which pictures are visible, which
// boxes are enabled and, in three cases, a stored image. The master flag g_IsMaster is global
// state read while the strip is bound, so it must be set before Document() and put back
// afterwards.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace doctests;

// A header table read as it stands.
class TAntet : public TQlvDBTable
{
public:
    using TQlvDBTable::TQlvDBTable;

protected:
    // The query-type hooks are emptied and the master record is a constant 0, so opening the table
    // depends on nothing but its name and connection.
    void SetSQLQueryType() override {}
    void ResetSQLQueryType() override {}
    int64_t GetMasterRecord() override { return 0; }
};

class DocStatusDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        InstallFrameworkHooks();
        String cols;
        // Adds c5 to c37, 33 columns in all. The tests write only c35 and c37; the others stay
        // null.
        for (int i = 5; i <= 37; ++i)
            cols += ", c" + IntToStr(i) + " numeric";
        Exec("CREATE TEMP TABLE antet_test (cod numeric, operat numeric, blocat numeric, anulat numeric" + cols + ")");
        // A PostgreSQL temp table keeps its rows across a commit by default, so closing the
        // transaction here leaves the table in place for the whole session.
        if (a->InTransaction())
            a->Commit();
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 260, 120);
        form->SetColor(clBtnFace);
        Application->SetMainForm(form);
        tbl = new TAntet(form);
        tbl->SetConnection(a);
        tbl->SetTableName("ANTET_TEST");
        ds = new TDataSource(form);
        ds->SetDataSet(tbl);
        // The loop fills the three member pointers through their addresses and stacks the boxes at
        // y = 4, 28 and 52. Each holds "1" when ticked and "0" when not, matching the numeric
        // columns.
        int y = 4;
        for (auto [box, camp] :
             {std::pair{&bOperat, "OPERAT"}, std::pair{&bBlocat, "BLOCAT"}, std::pair{&bAnulat, "ANULAT"}})
        {
            *box = new TQlvDBActiveCheckBox(form);
            (*box)->SetParent(form);
            (*box)->SetBounds(4, y, 90, 20);
            (*box)->SetCaption(String(camp).toLower());
            (*box)->SetValueChecked("1");
            (*box)->SetValueUnchecked("0");
            (*box)->SetDataSource(ds);
            (*box)->SetDataField(camp);
            y += 24;
        }
        pOpBloc = new TQlvPaintedPanel(form);
        pOpBloc->SetParent(form);
        pOpBloc->SetBounds(100, 4, 48, 48);
        pRedCross = new TQlvPaintedPanel(form);
        pRedCross->SetParent(form);
        pRedCross->SetBounds(100, 56, 150, 56);
    }
    void TearDown() override
    {
        // The main form is cleared before the form is deleted, so the application never points at
        // a freed object. The table, data source, boxes and panels were created with the form as
        // owner and go with it, so they need no delete of their own.
        Application->SetMainForm(nullptr);
        delete form;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_IsMaster = false;
        DocTests::TearDown();
    }
    // The header row (cod, operat, blocat, anulat), the strip bound for type Tip.
    void Document(int Operat, int Blocat, int Anulat, int32_t Tip = 1)
    {
        // The table must be closed before the row is replaced and opened again after the commit;
        // otherwise the strip would still be bound to the values read earlier.
        tbl->Close();
        Exec("DELETE FROM antet_test");
        Exec(QString("INSERT INTO antet_test (cod, operat, blocat, anulat) VALUES (500, %1, %2, %3)")
                 .arg(Operat)
                 .arg(Blocat)
                 .arg(Anulat));
        if (a->InTransaction())
            a->Commit();
        tbl->Open();
        // The type and data set are given first, then the controls. 500 is the cod of the inserted
        // row, and 2 is the subunit whose name the caption test expects.
        s.InitDoc(Tip, tbl, nullptr);
        s.InitControls(nullptr, nullptr, nullptr, nullptr, nullptr, bOperat, bBlocat, bAnulat, pOpBloc, pRedCross, 2,
                       500, nullptr);
        h.ProcessMessages();
    }
    String Imagini() const
    {
        // Names are added in a fixed order, so a blocked operated document reads "operat blocat"
        // and a strip with no picture gives an empty string.
        String r;
        if (s.iOperat->Visible())
            r += "operat ";
        if (s.iNeoperat->Visible())
            r += "neoperat ";
        if (s.iBlocat->Visible())
            r += "blocat ";
        if (s.iRedCross->Visible())
            r += "anulat ";
        return r.trimmed();
    }
    void Poza(const char *Nume)
    {
        String why;
        // The mismatch text is filled in by the comparison and printed only when it fails.
        EXPECT_TRUE(h.MatchGolden(h.Grab(form), String(TESTS_FIXTURES) + "/" + Nume, &why)) << why.toStdString();
    }

    TForm *form = nullptr;
    TAntet *tbl = nullptr;
    TDataSource *ds = nullptr;
    TQlvDBActiveCheckBox *bOperat = nullptr, *bBlocat = nullptr, *bAnulat = nullptr;
    TQlvPaintedPanel *pOpBloc = nullptr, *pRedCross = nullptr;
    TQlvDocStatus s;
};

TEST_F(DocStatusDb, TheStripShowsThePictureOfTheDocumentsState)
{
    form->Show();
    Document(1, 0, 0);
    EXPECT_EQ(Imagini(), "operat");
    EXPECT_TRUE(bAnulat->Enabled());
    EXPECT_TRUE(bBlocat->Enabled());
    Poza("DocStatusOperat.png");
    Document(0, 0, 0);
    EXPECT_EQ(Imagini(), "neoperat");
    EXPECT_FALSE(bBlocat->Enabled()) << "a document not operated cannot be blocked";
    // blocked: the corner mark over the operated picture, and the boxes closed
    Document(1, 1, 0);
    EXPECT_EQ(Imagini(), "operat blocat");
    EXPECT_FALSE(bAnulat->Enabled());
    EXPECT_FALSE(bOperat->Enabled());
    Poza("DocStatusBlocat.png");
    // a master user sees it unblocked
    g_IsMaster = true;
    Document(1, 1, 0);
    EXPECT_EQ(Imagini(), "operat");
    EXPECT_TRUE(bAnulat->Enabled());
    g_IsMaster = false;
    // Operat is 0 here too, yet only the cancelled picture is expected: it replaces "neoperat"
    // instead of joining it.
    Document(0, 0, 1);
    EXPECT_EQ(Imagini(), "anulat");
    EXPECT_FALSE(bOperat->Enabled());
    Poza("DocStatusAnulat.png");
}

TEST_F(DocStatusDb, AStripWithoutCheckBoxesAlwaysShowsOperated)
{
    // Document() is skipped on purpose: the table is opened with no row in it and the three check
    // boxes are null, so the picture can come neither from a header value nor from a box.
    tbl->Open();
    s.InitDoc(108, tbl, nullptr);
    s.InitControls(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, pOpBloc, pRedCross, 2, 500,
                   nullptr);
    EXPECT_EQ(Imagini(), "operat");
}

TEST_F(DocStatusDb, SubunitZeroNamesTheFirstSubunitWithAWarning)
{
    Document(1, 0, 0);
    EXPECT_EQ(s.SubunitateCaption, "Subunitate:" + GetDenSubunit(2));
    // Only the subunit changes, without binding the strip again. Subunit 0 falls back to the name
    // of subunit 1, and the " !!" suffix tells it apart from a real choice of 1.
    s.ReflectActualState(0, 500);
    EXPECT_EQ(s.SubunitateCaption, "Subunitate:" + GetDenSubunit(1) + " !!");
}

TEST_F(DocStatusDb, UntickingOperatedOnADeliveredInputIsRefusedAndTheTickStays)
{
    form->Show();
    Document(1, 0, 0);
    // The codsursa of 500 equals the cod of the header row, which makes this delivery belong to
    // the document under test.
    Exec("INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES "
         "('PKG_INTRARI_NR_LIVRARI_DIN_DOCUMENT', 500, 1, 1)");
    tbl->Edit();
    Mesaj m;
    // The expected message has to be registered before ClickMe, because it is shown from inside
    // that call.
    ExpectMessage(m);
    bool allow = true;
    s.ClickMe(bOperat, cbChecked, cbUnchecked, allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(m.text, Shown("Exista livrari facute din acest document !!##Nu-l poti sterge, anula sau seta ca "
                            "\"NEOPERAT\""));
    EXPECT_EQ(Imagini(), "operat");
    // A refusal must leave the field at 1 as well as the picture, since the record is still in
    // edit mode.
    EXPECT_EQ(tbl->FieldByName("OPERAT")->AsInteger(), 1);
    // without deliveries the change is allowed and the picture follows it
    Exec("DELETE FROM docurmasi");
    allow = true;
    s.ClickMe(bOperat, cbChecked, cbUnchecked, allow);
    EXPECT_TRUE(allow);
    EXPECT_EQ(Imagini(), "neoperat");
    // Drops the edit still pending so the table is not torn down in the middle of a change.
    tbl->Cancel();
}

TEST_F(DocStatusDb, TheNameLabelFollowsTheSubTypeOfTheHeader)
{
    struct Caz
    {
        int32_t tip;
        int c35, c37;
        const char *nume;
    };
    // The name depends on the type plus c35 or c37: type 7 is "Nota de rebut" with c37 = 9 but
    // "Nota de predare" with 0, and type 12 switches on c35. Type 41 expects a label that exists
    // but is empty.
    for (const Caz &c : {Caz{7, 0, 9, "Nota de rebut"}, Caz{7, 0, 0, "Nota de predare"}, Caz{12, 1, 0, "Ajustare stoc"},
                         Caz{12, 0, 0, "Nota de transfer"}, Caz{18, 0, 2, "Dispozitie de productie"},
                         Caz{8, 0, 4, "Dispozitie de incarcare"}, Caz{65, 0, 0, "Target clienti"},
                         Caz{94, 0, 0, "Rezervare"}, Caz{17, 0, 0, "Target agenti"}, Caz{41, 0, 0, ""}})
    {
        SCOPED_TRACE(c.tip);
        Document(1, 0, 0, c.tip);
        // Document() inserts a row without c35 and c37, so they are set afterwards and the table
        // is opened again. InitControls is then repeated to rebuild the label from the new values;
        // the type given to InitDoc still holds.
        tbl->Close();
        Exec(QString("UPDATE antet_test SET c35 = %1, c37 = %2").arg(c.c35).arg(c.c37));
        if (a->InTransaction())
            a->Commit();
        tbl->Open();
        s.InitControls(nullptr, nullptr, nullptr, nullptr, nullptr, bOperat, bBlocat, bAnulat, pOpBloc, pRedCross, 2,
                       500, nullptr);
        ASSERT_NE(s.NumeDocLabel, nullptr);
        EXPECT_EQ(s.NumeDocLabel->Caption(), c.nume);
    }
}
} // namespace
