/*
 * Checks which customizers a form class gets and what happens to them on a live form. One test
 * registers classes in a manager of its own; the other uses the shared manager that
 * InstallFrameworkHooks puts in place, then makes, runs and removes the customizers of a form.
 * TMarkCustomizer reports through two globals, so they are reset before they are read.
 */
#include "framework/customizers/QlvCustomizers.h"

#include "framework/controls/QlvForms.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
struct TBase : TObject
{
};
struct TDerived : TBase
{
};

int g_Made = 0;
std::vector<TObject*> g_Customized;

struct TMarkCustomizer : TQlvCustomizer
{
    TMarkCustomizer() { ++g_Made; }
    void Customize(TObject* Sender) override { g_Customized.push_back(Sender); }
};
struct TOtherCustomizer : TQlvCustomizer
{
};

TEST(Customizers, LookUpIsByExactClassInRegistrationOrder)
{
    TQlvGlobalCustomizersManager m;
    EXPECT_TRUE(m.GetCustomizers(typeid(TBase)).empty());
    m.RegisterCustomizer<TBase, TMarkCustomizer>();
    // The extra true does not move this entry: it comes back second, and the repeated
    // TMarkCustomizer below is kept as a third entry.
    m.RegisterCustomizer<TBase, TOtherCustomizer>(true);
    m.RegisterCustomizer<TBase, TMarkCustomizer>();
    const TQlvCustomizerClasses got = m.GetCustomizers(typeid(TBase));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], QlvCustomizerClass<TMarkCustomizer>());
    EXPECT_EQ(got[1], QlvCustomizerClass<TOtherCustomizer>());
    EXPECT_EQ(got[2], QlvCustomizerClass<TMarkCustomizer>());
    // A subclass of a registered class gets nothing.
    EXPECT_TRUE(m.GetCustomizers(typeid(TDerived)).empty());
}

TEST(Customizers, TargetsMakeOneInstancePerRegistrationAndCustomizeInOrder)
{
    InstallFrameworkHooks();
    TQlvGlobalCustomizersManager* made = QlvCustomizersManager;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&GetCustomizersManager(), made);
    GetCustomizersManager().RegisterCustomizer<TQlvTitleForm, TMarkCustomizer>();
    GetCustomizersManager().RegisterCustomizer<TQlvTitleForm, TMarkCustomizer>();
    EXPECT_EQ(&GetCustomizersManager(), made);

    g_Made = 0;
    g_Customized.clear();
    std::unique_ptr<TQlvTitleForm> f(new TQlvTitleForm(nullptr));
    // typeid(*f) yields the class of the object itself, here TQlvTitleForm, so it matches both
    // registrations above.
    AddRegisteredCustomizers(*f, typeid(*f));
    EXPECT_EQ(g_Made, 2);
    TQlvCustomizer* first = f->GetCustomizer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(f->GetCustomizer(1), first);
    EXPECT_EQ(f->GetCustomizer(2), nullptr);
    f->Customize();
    EXPECT_EQ(g_Customized, (std::vector<TObject*>{f.get(), f.get()}));
    f->RemoveAll(true);
    EXPECT_EQ(f->GetCustomizer(0), nullptr);

    // A search form looks up its own registration only.
    g_Made = 0;
    std::unique_ptr<TQlvSForm> s(new TQlvSForm(nullptr));
    AddRegisteredCustomizers(*s, typeid(TQlvSForm));
    // The two TQlvTitleForm registrations are still in the shared manager, so a count of 0 shows
    // they are not applied here.
    EXPECT_EQ(g_Made, 0);
}
} // namespace
