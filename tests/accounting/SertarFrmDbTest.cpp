// The drawer item's window over the sandbox: the partner is also the issuer, another kind or partner takes the
// links away, the picker's taken amounts become the links, "+" asks for the header in its order, and the link the
// settlements window looks at is drawn red with white text.
#include "accounting/treasury/SertarDB.h"
#include "accounting/treasury/SertarFrm.h"

#include "tests/accounting/SertarFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Adds one stored item and its window to the session. SetUp only inserts the rows; a test calls
// Deschide to load the module and create the window, then drives the window or the fields and
// compares the link table.
class SertarFrm : public SertarSesiune
{
public:
    void SetUp() override
    {
        SertarSesiune::SetUp();
        // The two links below take 40 and 30 of this item's 100. Partner and issuer start equal,
        // and the currency is 0.
        a->ExecSQL("INSERT INTO nsertar (codsertar, codpartener, codemitent, tip, decont, nrdoc, datadoc, datadecont, "
                   "dataoblig, valoare, subunitate, moneda) VALUES "
                   "(9601, 9102, 9102, 1, 1, 5, '2024-03-05', '2024-04-05', '2024-03-31', 100, 2, 0)");
        a->ExecSQL("INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare, dendoclegatura) VALUES "
                   "(96011, 9601, 9711, 40, 'F 1 / 01.03.2024'), (96012, 9601, 9712, 30, 'F 2 / 01.03.2024')");
    }
    void TearDown() override
    {
        // The window goes first, while the module it works on still exists.
        delete f;
        f = nullptr;
        if (DBSertar)
        {
            // An edit still pending is cancelled before the view is detached; a test may leave the
            // item in edit or insert.
            if (DBSertar->Sertar->NetState() == dsNetEdit || DBSertar->Sertar->NetState() == dsNetInsert)
                DBSertar->Sertar->NetCancel();
            // The table holds a plain pointer to the list, so it is detached before list.reset().
            DBSertar->Sertar->SetCurrentView(nullptr);
        }
        // Releasing is repeated until the global is null, which also covers a module that was
        // taken more than once.
        while (DBSertar)
            TQlvDBModule::ReleaseModule(DBSertar);
        list.reset();
        SertarSesiune::TearDown();
    }
    // The stored item 9601 in edit (Cod 9601) or a new one, with the window over it.
    void Deschide(int64_t Cod)
    {
        // Module, list, connection, view and open come in this order, and the window last, since
        // it is created over a record already in edit or insert.
        TQlvDBModule::AllocModule(DBSertar, &TDBSertar::Make, a);
        list = std::make_unique<BrowseList>(a, "SELECT codsertar FROM nsertar WHERE codsertar = " + IntToStr(Cod),
                                            "PKG_SERTAR");
        TQlvDBMasterTable *t = DBSertar->Sertar;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        // With code 0 the list selects no row, so a record is appended; a stored code has its row
        // to edit.
        if (Cod == 0)
            t->NetAppend();
        else
            t->NetEdit();
        f = new TfrmSertar(nullptr);
    }
    // Gives the links as obligation=amount:text, each closed by a semicolon.
    String Legaturi()
    {
        String r;
        TMemTable *c = DBSertar->Sertar1->Clone();
        // The filter is taken off the clone, so rows a filter would hide are listed too.
        c->SetFiltered(false);
        std::vector<String> v;
        for (c->First(); !c->Eof(); c->Next())
            v.push_back(c->FieldByName("CODOBLIGPIF")->AsString() + "=" + c->FieldByName("VALOARE")->AsString() + ":" +
                        c->FieldByName("DENDOCLEGATURA")->AsString());
        // Sorting makes the text independent of the order in which links were added.
        std::sort(v.begin(), v.end());
        for (const String &x : v)
            r += x + ";";
        return r;
    }
    std::unique_ptr<BrowseList> list;
    TfrmSertar *f = nullptr;
};
} // namespace

TEST_F(SertarFrm, ThePartnerIsTheIssuerAndAnotherPartnerOrCurrencyEmptiesTheLinks)
{
    Deschide(9601);
    EXPECT_EQ(Legaturi().toStdString(), "9711=40:F 1 / 01.03.2024;9712=30:F 2 / 01.03.2024;");
    // the same partner picked again keeps them
    f->AlegereLookup(true, 9102);
    EXPECT_EQ(DBSertar->Sertar1->RecordCount(), 2);
    // With false the second argument is a currency. The item is stored with 0, so choosing 0
    // changes nothing and both links stay.
    f->AlegereLookup(false, 0);
    EXPECT_EQ(DBSertar->Sertar1->RecordCount(), 2);
    f->AlegereLookup(false, 2);
    EXPECT_EQ(DBSertar->Sertar1->RecordCount(), 0);
    EXPECT_EQ(f->OldMoneda, 2);
    // This time the partner is set through the field and not the picker: the issuer and the
    // remembered partner must still follow.
    DBSertar->Sertar->FieldByName("CODPARTENER")->SetAsLargeInt(9103);
    EXPECT_EQ(DBSertar->Sertar->FieldByName("CODEMITENT")->AsLargeInt(), 9103);
    EXPECT_EQ(f->OldPartener, 9103);
}

TEST_F(SertarFrm, SwitchingTheKindRemovesEveryLinkAlsoTheLoadedOnes)
{
    Deschide(9601);
    DBSertar->Sertar->FieldByName("TIP")->SetAsLargeInt(2);
    EXPECT_EQ(DBSertar->Sertar1->RecordCount(), 0);
    // The table of initially loaded links has to be emptied as well, not just the current one.
    EXPECT_EQ(DBSertar->Sertar1_Initial->RecordCount(), 0);
}

TEST_F(SertarFrm, ThePickersTakenAmountsBecomeTheLinks)
{
    Deschide(9601);
    TMemTable p;
    p.FieldDefs().Add("CODOBLIGPIF", ftInteger);
    p.FieldDefs().Add("Preluat", ftFloat);
    p.FieldDefs().Add("SeriaDoc", ftString, 20);
    p.FieldDefs().Add("NrDoc", ftString, 20);
    p.FieldDefs().Add("DataDoc", ftString, 20);
    p.CreateDataSet();
    // changed, kept, dropped, appended, and an untaken one without link left out
    p.AppendRecord({9711, 25.0, String("F"), String("1"), String("01.03.2024")});
    // 9712 has a stored link of 30, but its taken amount is 0, so the link must disappear.
    p.AppendRecord({9712, 0.0, String("F"), String("2"), String("01.03.2024")});
    p.AppendRecord({9713, 15.0, String("FX"), String("3"), String("02.03.2024")});
    p.AppendRecord({9714, 0.0, String("FX"), String("4"), String("02.03.2024")});
    f->ReconciliazaLegaturi(&p);
    // 9711 goes from 40 to 25, and 9713 is new, its text put together from series, number and
    // date: "FX 3 / 02.03.2024".
    EXPECT_EQ(Legaturi().toStdString(), "9711=25:F 1 / 01.03.2024;9713=15:FX 3 / 02.03.2024;");
}

TEST_F(SertarFrm, AddingLinksAsksForTheHeaderInItsOrderAndStops)
{
    Deschide(0);
    DBSertar->Sertar->FieldByName("CODPARTENER")->SetAsLargeInt(9102);
    // Partner and number are filled in, so the first thing the window can miss is the obligations
    // date.
    DBSertar->Sertar->FieldByName("NRDOC")->SetAsLargeInt(7);
    // no obligations date first, then (given it) no issue date
    f->bAddxClick(nullptr);
    EXPECT_EQ(Mesaje(), SertarMesajAfisat("Introdu ''Data limita obligatii''!").toStdString());
    // Emptied so that the next comparison sees the second click's message alone.
    mesaje.clear();
    DBSertar->Sertar->FieldByName("DATAOBLIG")->SetAsDateTime(EncodeDate(2024, 3, 31));
    f->bAddxClick(nullptr);
    EXPECT_EQ(Mesaje(), SertarMesajAfisat("Introdu data").toStdString());
    EXPECT_EQ(DBSertar->Sertar1->RecordCount(), 0);
}

TEST_F(SertarFrm, TheAnalysedObligationsLinkIsRedWithWhiteText)
{
    Deschide(9601);
    TBitmap b(20, 20);
    TCanvas *c = b.Canvas();
    TRect r{};
    bool painted = false;
    for (const auto &[analizat, rosu] : {std::pair{int64_t(0), false}, std::pair{int64_t(9712), false},
                                          std::pair{int64_t(9711), true}})
    {
        SCOPED_TRACE(analizat);
        DBSertar->CodObligAnalizat = analizat;
        // The cursor stays on link 9711 in all three rounds; just the analysed code changes. Code
        // 0 means no match and 9712 is the other link, so neither may colour this row.
        DBSertar->Sertar1->Locate("CODOBLIGPIF", int64_t(9711), {});
        // The colours are set back each round, because the red of one round would otherwise carry
        // into the next.
        c->Brush()->SetColor(clWindow);
        c->Font()->SetColor(clBlack);
        f->gObligDrawACell(nullptr, c, r, 0, nullptr, 0, painted);
        EXPECT_EQ(c->Brush()->Color() == TColor(4474105), rosu);
        EXPECT_EQ(c->Font()->Color() == clWhite, rosu);
    }
}
