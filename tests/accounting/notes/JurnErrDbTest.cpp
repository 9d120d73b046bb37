// The window of the documents posted with errors over the sandbox, shown headless: one row per document, the
// caption hiding OK, OK refused while the month keeps dirty journal records, the subunit refusal; and the pictures
// of it and of the note window.
#include "accounting/notes/JurnErr.h"
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// Feeds the error window an in-memory list of four rows for three documents and answers the window
// through the harness. A handler is registered with ExpectModal before ShowContaErrs opens the
// window, acts on its controls and closes it; the result and the messages caught by the listener
// are then checked. Document codes repeat across types, so a document is known by code and type
// together. The journal check and the subunit list come from shared state, which the tests set up
// themselves.
class JurnErrDb : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The listener is global and holds this fixture, so TearDown has to clear it before the
        // fixture is gone.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        Erori.FieldDefs().Add("CodDoc", ftInteger);
        Erori.FieldDefs().Add("TipDoc", ftInteger);
        Erori.FieldDefs().Add("DataDoc", ftDateTime);
        Erori.FieldDefs().Add("Document", ftString, 30);
        Erori.FieldDefs().Add("Obs", ftString, 200);
        Erori.FieldDefs().Add("CodSubunit", ftInteger);
        Erori.FieldDefs().Add("NumeDoc", ftString, 50);
        Erori.CreateDataSet();
        // Writes the fields by position, so the numbers must follow the order of the definitions
        // above.
        auto rand = [&](int Cod, int Tip, const char *Doc, const char *Obs, int Subunit)
        {
            Erori.Append();
            Erori.Fields(0)->SetAsInteger(Cod);
            Erori.Fields(1)->SetAsInteger(Tip);
            Erori.Fields(2)->SetAsDateTime(EncodeDate(2024, 6, 10));
            Erori.Fields(3)->SetAsString(Doc);
            Erori.Fields(4)->SetAsString(Obs);
            Erori.Fields(5)->SetAsInteger(Subunit);
            Erori.Fields(6)->SetAsString("Nota contabila");
            Erori.Post();
        };
        // Code 11 with type 35 comes twice and must merge into one row; code 11 with type 29 is
        // another document and must stay. NC12 has an empty remark.
        rand(11, 35, "NC11", "Cont lipsa", 2);
        rand(11, 35, "NC11", "a doua eroare a aceleiasi note", 2);
        rand(11, 29, "CH11", "alt tip, acelasi cod", 3);
        rand(12, 35, "NC12", "", 2);
    }
    void TearDown() override
    {
        MsgHolderLineListener = nullptr;
        LunaLucru::TearDown();
    }
    TMemTable Erori{nullptr};
    std::vector<String> mesaje;
    Harness h;
};

TEST_F(JurnErrDb, EachDocumentShowsOnceAndACaptionLeavesOnlyTheExit)
{
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFormJurnErr &>(f);
            EXPECT_EQ(w.Caption(), " Atentie !");
            // Four rows came in, and the two errors of NC11 count as one document.
            EXPECT_EQ(w.Jurn->RecordCount(), 3);
            // A caption of "?" asks for the standard text with the number of documents after it;
            // any other caption is shown as given and takes OK away.
            EXPECT_EQ(w.LDocs->Caption(), "Documente contabilizate cu erori   (3)");
            EXPECT_TRUE(w.BOk->Visible());
            // Searches by code and type, the pair that identifies a document.
            ASSERT_TRUE(w.Jurn->FindKey({Variant(11), Variant(35)}));
            EXPECT_EQ(w.Jurn->FieldByName("Obs")->AsString(), "Cont lipsa") << "the first row of a document stays";
            h.Click(w.BClose);
        });
    EXPECT_FALSE(ShowContaErrs(&Erori, false, true, "?", "?"));
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFormJurnErr &>(f);
            EXPECT_EQ(w.LDocs->Caption(), "Documente de verificat");
            EXPECT_FALSE(w.BOk->Visible());
            EXPECT_EQ(w.Obs->Lines()->Text().trimmed(), "Alt text");
            h.Click(w.BClose);
        });
    EXPECT_FALSE(ShowContaErrs(&Erori, false, true, "Documente de verificat", "Alt text"));
    // The merging happens in the window's own table, so the list passed in still has its
    // duplicate.
    EXPECT_EQ(Erori.RecordCount(), 4) << "the caller's rows stay";
}

TEST_F(JurnErrDb, OKIsRefusedWhileTheMonthKeepsDirtyJournalRecords)
{
    for (const bool murdar : {false, true})
    {
        SCOPED_TRACE(murdar);
        // Each pass inserts its journal records with the same codes, so the earlier ones must go
        // first.
        Exec("DELETE FROM jurnal1");
        // The dirty record is for June 2024; the May one below is present in both passes.
        if (murdar)
            Exec("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, an, luna, dirty) VALUES (1, 11, 35, 2024, 6, 1)");
        // a dirty record of another month does not count
        Exec("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, an, luna, dirty) VALUES (2, 11, 35, 2024, 5, 1)");
        mesaje.clear();
        h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TFormJurnErr &>(f).BOk); });
        // The second argument turns the journal check on: OK gives true for a clean month and
        // false for a dirty one.
        EXPECT_EQ(ShowContaErrs(&Erori, true, true, "?", "?"), !murdar);
        bool aratat = false;
        for (const String &m : mesaje)
            aratat = aratat || m.contains("Exista documente cu inregistrari contabile eronate.");
        EXPECT_EQ(aratat, murdar);
    }
    // without the check OK closes whatever the journal holds
    h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TFormJurnErr &>(f).BOk); });
    // The dirty June record of the last pass is still there, so true here comes from the check
    // being off.
    EXPECT_TRUE(ShowContaErrs(&Erori, false, true, "?", "?"));
}

TEST_F(JurnErrDb, ADocumentOfASubunitOutsideTheUsersIsNotOpened)
{
    // The global will point to a list on this test's stack, so the old pointer is kept and put
    // back at the end.
    TStringList *fost = ListaSubunitati;
    TStringList lista;
    lista.Add("2");
    ListaSubunitati = &lista;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TFormJurnErr &>(f);
            // The type 29 row belongs to subunit 3, while the user's list holds only 2.
            ASSERT_TRUE(w.Jurn->Locate("TipDoc", Variant(29)));
            mesaje.clear();
            w.DeschideDocument();
            EXPECT_EQ(mesaje.size(), 1u);
            // EXPECT_EQ does not stop the test, so the first message is read only if there is one.
            if (!mesaje.empty())
            {
                EXPECT_TRUE(mesaje[0].contains("Acces interzis la aceasta subunitate..."));
            }
            EXPECT_TRUE(w.Visible()) << "the refusal leaves the window open";
            h.Click(w.BClose);
        });
    ShowContaErrs(&Erori, false, true, "?", "?");
    ListaSubunitati = fost;
}

TEST_F(JurnErrDb, Pictures)
{
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // A fixed size keeps the grab comparable with the stored picture.
            f.SetBounds(0, 0, 720, 400);
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/JurnErr.png", &why)) << why.toStdString();
            f.SetModalResult(mrCancel);
        });
    ShowContaErrs(&Erori, false, true, "?", "?");
    // the note window, of a note and of a template
    conn->VS.g_Subunitate = 2;
    for (const int tag : {35, 0})
    {
        SCOPED_TRACE(tag);
        TQlvDBModule::AllocModule(DBNc, &TDBNc::Make, conn);
        // The tag decides what the window shows, 35 for notes and 0 for templates, so it is set
        // before the table opens.
        DBNc->SetTag(tag);
        BrowseList list(conn, "SELECT codnc FROM nc ORDER BY codnc", "PKG_NC");
        DBNc->NcTable->SetConnection(conn);
        DBNc->NcTable->SetCurrentView(&list);
        DBNc->NcTable->Open();
        DBNc->NcTable->NetAppend();
        {
            // The window lives in its own block so that it is destroyed before the module whose
            // tables it shows.
            TFrmNc f(nullptr);
            f.SetBounds(0, 0, 980, 560);
            f.Show();
            // Lets the pending paint and layout run before the picture is taken.
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f),
                                      String(TESTS_FIXTURES) + (tag == 35 ? "/NcNota.png" : "/NcSablon.png"), &why))
                << why.toStdString();
            EXPECT_EQ(f.Caption(), tag == 35 ? "Note contabile diverse" : "Sabloane de note contabile");
            f.Close();
        }
        // The list is local to this pass, so the table must let go of it before it is destroyed.
        DBNc->NcTable->SetCurrentView(nullptr);
        // Releases until the pointer is null, so the next pass starts with no note module current.
        while (DBNc)
            TQlvDBModule::ReleaseModule(DBNc);
    }
}
} // namespace
