// The line-source engine preparing the real search window of its candidate view over the sandbox: the column
// titles by the imported kind, the hidden value without the right to see values, and the partner column of a
// list that has no partner.
#include "documents/linesources/CImpLiniiDoc.h"

#include "tests/documents/linesources/LineSourcesFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
class ImportLiniiDocSearchTest : public LineSourcesFixture
{
protected:
    void SetUp() override
    {
        LineSourcesFixture::SetUp();
        oldPath_ = Qlv_ApplicationDataPath;
        Qlv_ApplicationDataPath = dir_.path() + "/";
        QlvSearchFormsInstall();
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // the search windows ask for the right of the document type; one the administrator holds
        for (int t : {1, 5, 12, 19, 23, 24})
        {
            oldAcces_[t] = QlvMachete[t].Acces;
            QlvMachete[t].Acces = "CONSTGEN";
        }
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, partener, anulat, operat, an, luna, subunitatea, valdoc, "
             "tvadoc) VALUES (1, 23, '1', 1, 0, 1, 2024, 1, 2, 10, 1)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant) VALUES (10, 1, 1, '=', 1)");
    }
    void TearDown() override
    {
        engine_.reset();
        for (const auto &[t, acces] : oldAcces_)
            QlvMachete[t].Acces = acces;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv_ApplicationDataPath = oldPath_;
        LineSourcesFixture::TearDown();
    }
    // The engine of a source kind over the output list; Check runs on the search grid while the window, prepared
    // by the engine just before it showed, is up.
    void Cauta(int32_t Tip, const std::function<void(TQlvDBCustomGrid *)> &Check)
    {
        engine_.reset();
        g_TipDocImportat = Tip;
        engine_ =
            std::make_unique<TImportLiniiDoc>(nullptr, Tip, 19, IesRosuDB->ViesiriInRosu->GetView(0), nullptr, true);
        // A layout saved by an earlier window is read after the before-show handler and would show its columns
        // again: every window starts without one.
        dirs_.push_back(std::make_unique<QTemporaryDir>());
        Qlv_ApplicationDataPath = dirs_.back()->path() + "/";
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto *form = dynamic_cast<IQlvDBSearchForm *>(&m);
                ASSERT_NE(form, nullptr) << m.ClassName().toStdString();
                vazut = true;
                Check(dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()));
                m.SetModalResult(mrCancel);
            });
        QChar key(13);
        engine_->FViewDocProps->ShowSearch(key, nullptr, 0, -1, 0);
        EXPECT_TRUE(vazut) << Tip;
    }
    static bool Ascuns(TQlvDBCustomGrid *g, const String &Camp)
    {
        TQlvDBColumn *c = g->GetColumnByFieldName(Camp);
        return !c || c->Hidden() || !c->Visible();
    }
    static String Titlu(TQlvDBCustomGrid *g, const String &Camp)
    {
        TQlvDBColumn *c = g->GetColumnByFieldName(Camp);
        return c ? c->Title()->Caption() : String("<none>");
    }

    std::unique_ptr<TImportLiniiDoc> engine_;
    platform::testing::Harness h;

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs_;
    String oldPath_;
    std::map<int, String> oldAcces_;
};

TEST_F(ImportLiniiDocSearchTest, ColumnTitlesFollowTheImportedKind)
{
    struct Caz
    {
        int32_t Tip;
        const char *Camp, *Titlu;
    };
    for (const Caz &c :
         {Caz{1, "Locatie", "Furnizor / Sediu"}, Caz{5, "Locatie", "Furnizor / Sediu"}, Caz{12, "Locatie", "Gestiune"},
          Caz{24, "Den_Part", "Gestiune consum"}, Caz{19, "Locatie", "Locatie"}})
    {
        Cauta(c.Tip,
              [&](TQlvDBCustomGrid *g)
              {
                  ASSERT_NE(g, nullptr) << c.Tip;
                  EXPECT_EQ(Titlu(g, c.Camp), c.Titlu) << c.Tip;
              });
    }
}

TEST_F(ImportLiniiDocSearchTest, ValueHiddenWithoutTheRightAndPartnerHiddenWhenTheListHasNone)
{
    ASSERT_TRUE(AccesGranted("BLIND"));
    Cauta(23, [](TQlvDBCustomGrid *g) { EXPECT_FALSE(Ascuns(g, "ValDoc")); });
    // the same user without the right to see values
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "DELETE FROM qlvadmin.grupfunctie WHERE codgrupuser = 1 AND codexternfunctie = 'BLIND'");
    CloseDrepturiUser();
    GetDrepturiUser(1);
    ASSERT_FALSE(AccesGranted("BLIND"));
    Cauta(23,
          [](TQlvDBCustomGrid *g)
          {
              EXPECT_TRUE(Ascuns(g, "ValDoc"));
              EXPECT_FALSE(Ascuns(g, "Den_Part"));
          });
    Cauta(19, [](TQlvDBCustomGrid *g) { EXPECT_FALSE(Ascuns(g, "ValDoc")); }); // only outputs to subunits hide it
    // Transfers carry no partner column.
    Cauta(12, [](TQlvDBCustomGrid *g) { EXPECT_TRUE(Ascuns(g, "Den_Part")); });
}
} // namespace
