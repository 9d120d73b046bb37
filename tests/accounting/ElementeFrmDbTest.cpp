// The element window over the sandbox, shown headless: one template's masks copied to every template, the copy
// refused without a mask, and the reset of the templates.
#include "accounting/expertise/ElementeFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "accounting/payments/NElementeDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
// Each test runs TFrmElemente headless on element 100, which SetUp inserts with its templates and
// masks and puts in edit through ElementeDB. Macheta moves to a template and has the window
// follow, Da answers the question an action asks, and Masti reads back the masks of all templates.
// The window, the module and the browse list depend on each other, so TearDown takes them down in
// the reverse order and then restores the global switches.
class ElementeFrm : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        desk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Exec("INSERT INTO elemente (codelement, den_element, tip) VALUES (100, 'Materiale', 0)");
        // three templates: the first with three masks, the second with one, the third with none
        Exec("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (1, 100, 1), (2, 100, 35), (3, 100, 14)");
        Exec("INSERT INTO elementec (codelementc, codelementm, codelement, simbolcont) VALUES "
             "(11, 1, 100, '601'), (12, 1, 100, '602'), (13, 1, 100, '603'), (21, 2, 100, '628')");
        TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codelement FROM elemente ORDER BY 1", "PKG_ELEMENTE");
        ElementeDB->Elemente->SetConnection(conn);
        ElementeDB->Elemente->SetCurrentView(list.get());
        ElementeDB->Elemente->Open();
        ElementeDB->Elemente->NetEdit();
        frm = std::make_unique<TFrmElemente>(nullptr);
        frm->Show();
    }
    void TearDown() override
    {
        frm.reset();
        ElementeDB->Elemente->SetCurrentView(nullptr);
        // One release may not be enough when several holders allocated the module, so it is
        // repeated until the pointer is null and the next test starts with a fresh one.
        while (ElementeDB)
            TQlvDBModule::ReleaseModule(ElementeDB);
        list.reset();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        Quelvar_DeskTopApp = desk_;
        LunaLucru::TearDown();
    }
    // Runs f answering its question with Yes.
    void Da(const std::function<void()> &f)
    {
        // The question must come up as a real dialog, so unattended mode is off while f runs. The
        // expectation is queued first because f does not return until the dialog is closed.
        MsgDlgUnattended = false;
        h.ExpectModal([this](TCustomForm &w) { h.Click(dynamic_cast<TMessageForm &>(w).BtnDa); });
        f();
        MsgDlgUnattended = true;
    }
    // Locate moves only the dataset's cursor; MachetaCurenta then makes the window take up that
    // row.
    void Macheta(int64_t Cod)
    {
        ASSERT_TRUE(ElementeDB->ElementeM->Locate("CODELEMENTM", Variant(static_cast<long long>(Cod))));
        frm->MachetaCurenta();
    }
    // The masks of each template line, all lines unfiltered.
    std::map<int64_t, std::vector<String>> Masti()
    {
        std::map<int64_t, std::vector<String>> r;
        TDataSet *c = ElementeDB->ElementeC;
        // ElementeC is narrowed to the current template, so its filter is saved, lifted for the
        // walk and put back. A template without masks gets no key: the starting data yields only
        // keys 1 and 2.
        const String f = c->Filter();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            r[c->FieldByName("CODELEMENTM")->AsLargeInt()].push_back(c->FieldByName("SIMBOLCONT")->AsString());
        c->SetFilter(f);
        c->SetFiltered(true);
        return r;
    }

    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmElemente> frm;
    platform::testing::Harness h;
    bool unattended_ = true, desk_ = false;
};

TEST_F(ElementeFrm, OneTemplatesMasksAreCopiedToEveryTemplate)
{
    Macheta(1);
    // Three of the four masks, so the filter has followed the move to template 1.
    EXPECT_EQ(ElementeDB->ElementeC->RecordCount(), 3);
    Da([this] { frm->CopiazaMastile(); });
    const std::vector<String> trei{"601", "602", "603"};
    const auto m = Masti();
    // Template 3 had no key before the copy, so a third key shows that it received masks. Template
    // 2 must also have lost its own 628.
    ASSERT_EQ(m.size(), 3u);
    for (const auto &[linie, masti] : m)
    {
        SCOPED_TRACE(linie);
        EXPECT_EQ(masti, trei);
    }
}

TEST_F(ElementeFrm, TheCopyNeedsAMask)
{
    MsgDlgUnattended = true;
    Macheta(3);
    frm->CopiazaMastile();
    bool spus = false;
    for (const String &x : mesaje)
        spus = spus || x.contains("Introdu o masca contabile mai intai !");
    EXPECT_TRUE(spus);
    EXPECT_EQ(Masti().size(), 2u) << "nothing copied";
}

TEST_F(ElementeFrm, TheResetBringsBackTheDefaultTemplates)
{
    Da([this] { frm->Reseteaza(); });
    EXPECT_EQ(ElementeDB->ElementeM->RecordCount(), 31);
    EXPECT_TRUE(Masti().empty());
    EXPECT_EQ(ElementeDB->ElementeM->RecNo(), 1);
}
} // namespace
