// The data-aware buttons follow their record's edit state, inverted for add and delete buttons.
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvDBEditForm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

namespace
{
using platform::testing::Harness;

// Runs one scenario over four button types through a template, then checks the starting values of
// the owner-drawn ones and their creation by design kind. The template puts a plain and an
// inverted button on one data source and walks its table from closed through browse, append and
// cancel to detached. Each step starts from the state the one before it left, so their order
// matters.
template <class B>
void FollowsTheEditState()
{
    TForm form(nullptr);
    auto *save = new B(&form);
    auto *add = new B(&form);
    save->SetParent(&form);
    add->SetParent(&form);
    add->SetInvertDSState(true);
    TMemTable t;
    t.FieldDefs().Add("COD", ftInteger);
    TDataSource src(nullptr);
    src.SetDataSet(&t);
    save->SetDataSource(&src);
    add->SetDataSource(&src);
    // a closed dataset leaves both as they were
    EXPECT_TRUE(save->Enabled());
    EXPECT_TRUE(add->Enabled());
    // Creating the table opens it in browse state, which is not editing, so save goes off while
    // the inverted add stays on.
    t.CreateDataSet();
    EXPECT_FALSE(save->Enabled());
    EXPECT_TRUE(add->Enabled());
    t.Append();
    EXPECT_TRUE(save->Enabled());
    EXPECT_FALSE(add->Enabled());
    t.Cancel();
    EXPECT_FALSE(save->Enabled());
    EXPECT_TRUE(add->Enabled());
    // switched at run time: it counts from the next change of state
    save->SetInvertDSState(true);
    EXPECT_FALSE(save->Enabled());
    t.Append();
    EXPECT_FALSE(save->Enabled());
    t.Cancel();
    // This check is the one that shows the inversion, since save was already disabled before the
    // append.
    EXPECT_TRUE(save->Enabled());
    // the dataset taken away disables them
    src.SetDataSet(nullptr);
    // Both buttons are inverted by now, yet a missing dataset disables them instead of counting as
    // not editing.
    EXPECT_FALSE(save->Enabled());
    EXPECT_FALSE(add->Enabled());
    // src is destroyed before form, which owns the buttons, so they let go of it first.
    save->SetDataSource(nullptr);
    add->SetDataSource(nullptr);
}

TEST(DBButtons, EachKindFollowsTheEditState)
{
    Harness h;
    InstallQlvCtrl32GlobalHooks(); // the state link enables controls through it
    FollowsTheEditState<TQlvDBNiceButton>();
    FollowsTheEditState<TQlvDBTouchButton>();
    FollowsTheEditState<TQlvDBGlassButton>();
    FollowsTheEditState<TQlvDBButton>();
}

TEST(DBButtons, OwnerDrawnVariantsStartAsPlainOwnerDrawnButtons)
{
    Harness h;
    TForm form(nullptr);
    TQlvDBTouchButton touch(&form);
    TQlvDBGlassButton glass(&form);
    TQlvDBNiceButton nice(&form);
    EXPECT_EQ(touch.Prefix, "Quelvar_DBButt");
    EXPECT_EQ(glass.Prefix, "Quelvar_NButt");
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (TQlvTouchButton *b : {static_cast<TQlvTouchButton *>(&touch), static_cast<TQlvTouchButton *>(&glass)})
    {
        EXPECT_TRUE(b->IsColorButton);
        EXPECT_EQ(b->Margin(), 0);
        EXPECT_EQ(b->Spacing(), 0);
        EXPECT_EQ(b->UsedBorderColor(), clBlack);
        EXPECT_FALSE(b->SkipOverButton);
    }
    EXPECT_FALSE(nice.IsColorButton);
    bool clicked = false;
    nice.OnClick = [&](TObject *) { clicked = true; };
    nice.Click();
    EXPECT_TRUE(clicked);
}

TEST(DBButtons, DesignerKindsAndClassNames)
{
    Harness h;
    QlvDBButtonsInstall();
    TQlvDBEditForm form(nullptr);
    TControl *glass = form.NewDesignKind(10, &form);
    TControl *touch = form.NewDesignKind(11, &form);
    TControl *plain = form.NewDesignKind(13, &form);
    // The factory returns a plain TControl, so the cast shows which class the kind number picked.
    EXPECT_NE(dynamic_cast<TQlvDBGlassButton *>(glass), nullptr);
    EXPECT_NE(dynamic_cast<TQlvDBTouchButton *>(touch), nullptr);
    EXPECT_NE(dynamic_cast<TQlvDBButton *>(plain), nullptr);
    EXPECT_TRUE(QlvIsClass(glass, "TQlvDBGlassButton"));
    EXPECT_TRUE(QlvIsClass(plain, "TQlvDBButton"));
}
} // namespace
