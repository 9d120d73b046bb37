// Document lists: printing goes through the print dialog only after the structure was built, quietly without
// the dialog; the host window is freed only when the document created it; a sample descendant computes its
// rows with the sandbox's parameter and process routines.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/grafic.h"
#include "lists/QlvDocLst.h"
#include "printing/MPrintDialog.h"

#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using platform::testing::Harness;

// A document whose structure step answers as told and that records what the base called
class TListProba : public TListDoc
{
public:
    // Passing a null frame to UseFrame makes the document create its own host window, while a
    // given window stays shared; the ownership test uses both ways.
    TListProba(int64_t cod, bool quiet, TQlvListeDoc* frame, bool structureOk)
        : ok_(structureOk)
    {
        CodDoc = cod;
        QuietMode = quiet;
        UseFrame(frame);
        // MakeStructure of this class builds nothing, so the list has to exist from the start:
        // DoListare and ResetListare both write to it.
        Lista = new TQlvLista();
        // the print dialog asks for the list's print right
        Lista->lstPrint = true;
    }
    bool MakeStructure() override { return ok_; }
    // The letter is recorded before the exception is thrown, so a refused call still leaves its
    // "P" behind. That is how a test can tell where the sequence stopped.
    void SetParamsOnServer() override
    {
        calls += "P";
        if (failParams)
            throw Exception("server refused");
    }
    void AdaugaParametri() override { calls += "A"; }
    String calls;
    bool failParams = false;

private:
    bool ok_;
};

// Watches a component's end
class Watch : public TComponent
{
public:
    // The watch has no owner, so it is not destroyed together with the component it observes.
    // Registering through FreeNotification is what brings the opRemove call to Notification when
    // that component is destroyed.
    explicit Watch(TComponent* c) : TComponent(nullptr) { c->FreeNotification(this); }
    bool gone = false;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == opRemove)
            gone = true;
    }
};

// The print callback is a single static slot that captures this spy's address, so one spy can be
// active at a time and its destructor must empty the slot. Values are copied inside the callback
// because the dialog no longer exists once DoListare has returned.
struct PrintSpy
{
    int printed = 0;
    bool shown = false;
    bool answer = true;
    String name, wallpaper;
    int32_t cod = 0;
    PrintSpy()
    {
        TMPrintDialog::OnPrint = [this](TMPrintDialog& d, bool s) {
            ++printed;
            shown = s;
            name = d.DocPrint()->NumeLista;
            wallpaper = d.DocPrint()->WallPaper;
            cod = d.CodDocSursa;
            return answer;
        };
    }
    ~PrintSpy() { TMPrintDialog::OnPrint = nullptr; }
};

TEST(ListDoc, NoStructureNoDialog)
{
    PrintSpy spy;
    // The counter is static and may already have been raised by earlier tests, so the comparison
    // is with its value before the call and not with zero.
    const int before = TMPrintDialog::Created;
    TListProba d(5, false, nullptr, false);
    EXPECT_FALSE(d.DoListare("Factura"));
    EXPECT_EQ(TMPrintDialog::Created, before);
    EXPECT_EQ(spy.printed, 0);
}

TEST(ListDoc, QuietModePrintsWithoutTheDialog)
{
    PrintSpy spy;
    Harness h;
    TListProba d(7, true, nullptr, true);
    d.WallPaper = "fundal.png";
    EXPECT_TRUE(d.DoListare("Factura 7"));
    EXPECT_EQ(spy.printed, 1);
    EXPECT_FALSE(spy.shown);
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_EQ(spy.name, "Factura 7");
    EXPECT_EQ(spy.wallpaper, "fundal.png");
    EXPECT_EQ(d.Lista->WallPaper, "fundal.png");
    EXPECT_EQ(spy.cod, 7);
    EXPECT_EQ(MPrintDialog, nullptr) << "the dialog is freed and forgotten";
}

TEST(ListDoc, DialogResultIsReturnedUnchanged)
{
    PrintSpy spy;
    Harness h;
    TListProba d(7, false, nullptr, true);
    struct Case { TModalResult answer; bool printerOk; bool expected; };
    // Printing needs both a confirmed dialog and a successful print: mrOk with a working printer
    // gives true, mrOk with a failing one false, and mrCancel false even though the printer would
    // have answered true.
    for (const Case c : {Case {mrOk, true, true}, Case {mrOk, false, false}, Case {mrCancel, true, false}}) {
        spy.answer = c.printerOk;
        // The answer has to be registered before DoListare, because the dialog is modal and the
        // call does not return until it is closed.
        h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(c.answer); });
        EXPECT_EQ(d.DoListare(""), c.expected) << c.answer << c.printerOk;
    }
    // Both mrOk cases reach the print callback, the failed one included; the cancelled one does
    // not, which makes two out of three.
    EXPECT_EQ(spy.printed, 2);
    EXPECT_TRUE(spy.shown);
}

TEST(ListDoc, OwnHostFreedSharedKept)
{
    Watch* own = nullptr;
    {
        TListProba d(1, true, nullptr, true);
        ASSERT_NE(d.Frame, nullptr);
        EXPECT_TRUE(d.LocalFrame);
        // The watch is put on the heap and its pointer declared outside the block, since it must
        // outlive the document to be read after the host window is gone.
        own = new Watch(d.Frame);
    }
    EXPECT_TRUE(own->gone);
    delete own;

    std::unique_ptr<TQlvListeDoc> shared(NewForm<TQlvListeDoc>(nullptr));
    Watch kept(shared.get());
    {
        TListProba d(1, true, shared.get(), true);
        EXPECT_FALSE(d.LocalFrame);
        EXPECT_EQ(d.Frame, shared.get());
    }
    EXPECT_FALSE(kept.gone);
}

TEST(ListDoc, ResetListareSetsCodesAndSwallowsErrors)
{
    TListProba d(1, true, nullptr, true);
    EXPECT_TRUE(d.ResetListare(10, 20));
    EXPECT_EQ(d.CodDoc, 10);
    EXPECT_EQ(d.CodDoc1, 20);
    EXPECT_TRUE(d.Lista->ListareBulk);
    EXPECT_EQ(d.calls, "PA");
    d.failParams = true;
    EXPECT_FALSE(d.ResetListare(11, 0));
    // The first call left "PA"; the second adds its "P", throws there and never gets to "A".
    EXPECT_EQ(d.calls, "PAP") << "nothing after the failing step";
}

TEST(ListeDoc, ChildrenRectStartsTenPixelsDown)
{
    std::unique_ptr<TQlvListeDoc> w(NewForm<TQlvListeDoc>(nullptr));
    w->SetWindowState(wsNormal);
    w->SetClientWidth(700);
    w->SetClientHeight(480);
    // The ten pixels are taken from the top alone: a client area of 700 by 480 leaves a rectangle
    // 470 high that still ends at the bottom edge.
    const TRect r = w->GetChildrenRect();
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Top, 10);
    EXPECT_EQ(r.Right, 700);
    EXPECT_EQ(r.Bottom, 480);
    EXPECT_EQ(w->Kind(), mDocument);
    w->FromColSuplim = true;
    w->Show();
    EXPECT_FALSE(w->FromColSuplim);
}

// A list window among the document window's children, showing a chart
class DocListWindow : public TQlvTitleForm, public IQlvDocListWindow
{
public:
    explicit DocListWindow(TComponent* owner) : TQlvTitleForm(owner) {}
    bool ShowsDocument() const override { return true; }
    void ShowListWindow() override { ++shown; }
    Tgraf* Graf() const override { return graf; }
    Tgraf* graf = nullptr;
    int shown = 0;
};

// The least a chart needs as its list: no connection, no rows and no captions. Columns and
// FNeafisateCols return the same vector, so a change made through one shows in the other.
class NoList : public TGrafLista
{
public:
    String Caption() const override { return "Document"; }
    TQlvSQLConnection* FConnection() const override { return nullptr; }
    String Internal_FTmpTable() const override { return "t"; }
    String GetFiltrareBuffer() const override { return String(); }
    std::vector<String> ExpresiiCol() const override { return {}; }
    std::vector<TGrafGroup>& Groups() override { return groups; }
    std::vector<TGrafColumn>& Columns() override { return columns; }
    std::vector<TGrafColumn>& FNeafisateCols() override { return columns; }
    std::vector<TGrafGroup> groups;
    std::vector<TGrafColumn> columns;
};

TEST(ListeDoc, ShowTakesTheFrameColourAndClosingGivesTheChartBackItsPanelAndData)
{
    TDesignObj theme;
    theme.MarginColor = TColor(0x111111);
    theme.StartBkColor = theme.EndBkColor = TColor(0x222222);
    // DesignObj is a global table and the theme lives on the stack, so the old entry must be put
    // back before the test ends. The inner block destroys the window while the theme is still
    // installed.
    TDesignObj* saved = DesignObj[mDocument];
    DesignObj[mDocument] = &theme;
    {
        std::unique_ptr<TQlvListeDoc> w(NewForm<TQlvListeDoc>(nullptr));
        w->FMarginColor.assign(2, TColor(0x00AA00));
        w->Show();
        EXPECT_EQ(theme.StartBkColor, TColor(0x00AA00)) << "the window's own frame colour";
        EXPECT_EQ(theme.EndBkColor, TColor(0x00AA00));

        NoList l;
        auto* child = NewForm<DocListWindow>(w.get());
        child->graf = NewForm<Tgraf>(child, &l);
        // The panel is moved out of the chart into the list window, as if it were on display, so
        // that CloseQuery has something to hand back.
        child->graf->PanelGrafic->SetParent(child);
        child->graf->DSBaza->SetDataSet(child->graf->ListsTable);
        w->SetCurrentChild(child);
        EXPECT_TRUE(w->CloseQuery());
        EXPECT_EQ(child->graf->PanelGrafic->Parent(), child->graf);
        EXPECT_EQ(child->graf->DSBaza->DataSet(), nullptr) << "the chart's rows are let go before the list";
        w->SetCurrentChild(nullptr);
    }
    DesignObj[mDocument] = saved;
}

// A descendant over the sandbox: its parameters reach the server, the process routine fills its working table
class TListDocProba : public TListDoc
{
public:
    TListDocProba(TQlvSQLConnection* c, int64_t cod) : conn_(c)
    {
        CodDoc = cod;
        QuietMode = true;
        UseFrame(nullptr);
        Lista = new TQlvLista();
    }
    // The parameters must be sent first: the process routine takes no arguments, so the document
    // code can reach it only through what setparams left in the same database session.
    bool MakeStructure() override
    {
        Lista->IsDocument = true;
        SetParamsOnServer();
        Lista->ClearParams();
        Lista->ReadParamsFromOracle = true;
        conn_->ExecSQL("select pkg_list_base_doctest_processlist()");
        return true;
    }
    void SetParamsOnServer() override
    {
        TParams p;
        p.CreateParam(ftLargeint, "cod", ptInput).SetAsLargeInt(CodDoc);
        conn_->ExecSQL("select pkg_list_base_doctest_setparams(:cod)", p);
    }

private:
    TQlvSQLConnection* conn_;
};

class ListDocDb : public DataFixture
{
};

TEST_F(ListDocDb, SampleDescendantComputesItsRowsOnTheServer)
{
    PrintSpy spy;
    TQlvSQLConnection* c = NewConnection();
    c->Open();
    const String lines = Scalar(c, "select count(*) from docgen1 where coddoc = 1");
    TListDocProba d(c, 1);
    EXPECT_TRUE(d.DoListare("Proba"));
    EXPECT_EQ(spy.printed, 1);
    // Rows in the working table are kept apart by backend process id, so the count has to run on
    // the connection that computed them.
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_lst_doctest where sesiune = pg_backend_pid()"), lines);
    // Without this check two zero counts would satisfy the comparison above and prove nothing.
    EXPECT_NE(lines, "0") << "the seed has lines for document 1";
    EXPECT_TRUE(d.ResetListare(-1, 0));
    // The new code -1 is already on the server through ResetListare; running the structure step
    // again must replace the rows of document 1 with none.
    d.MakeStructure();
    EXPECT_EQ(Scalar(c, "select count(*) from tmp_lst_doctest where sesiune = pg_backend_pid()"), "0");
}
}
