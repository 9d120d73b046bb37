// Ownership, names, notifications, loading and properties by name.
#include "Printing.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The destructors, Notification and Loaded below append here, and entries stay from one test to
// the next, so a test that compares the log clears it right before the step it measures.
std::vector<String> g_log;
}

// Holds a reference to another component and drops it when that one goes, as data links do.
class TLinkHolder : public TComponent
{
public:
    explicit TLinkHolder(TComponent* owner) : TComponent(owner) {}
    // The body runs before the base destructor, so Name and Link can still be read. A Link that
    // was not dropped in time shows up as " linked" in the entry.
    ~TLinkHolder() override { g_log.push_back("destroy " + Name() + (Link ? " linked" : "")); }
    TComponent* Link = nullptr;
    // Registering with the target is what brings its removal here when the two have different
    // owners. A null only empties the link.
    void SetLink(TComponent* c)
    {
        Link = c;
        if (c)
            c->FreeNotification(this);
    }
    String Caption;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // The address is compared and not followed, since the component is on its way out.
        if (Operation == opRemove && AComponent == Link)
            Link = nullptr;
        // The name logged is the receiver's, not that of the inserted component. The tests clear
        // the log after building their components, which keeps these entries out of the compared
        // lists.
        if (Operation == opInsert)
            g_log.push_back("insert into " + Name());
    }
    void Loaded() override
    {
        // The state is recorded before the inherited call, so the entry shows whether csLoading
        // was still set on entry.
        g_log.push_back(QStringLiteral("loaded %1 loading=%2").arg(Name()).arg(ComponentState().Contains(csLoading)));
        TComponent::Loaded();
    }
    void DefineProperties(std::vector<TPropInfo>& list) const override
    {
        // The inherited entries go in first; the properties test sets Name through the same list.
        TComponent::DefineProperties(list);
        list.push_back({"Caption", [](const TComponent* c) { return Variant(static_cast<const TLinkHolder*>(c)->Caption); },
                        [](TComponent* c, const Variant& v) { static_cast<TLinkHolder*>(c)->Caption = v.AsString(); }});
        list.push_back({"Link", [](const TComponent* c) { return Variant(static_cast<TObject*>(static_cast<const TLinkHolder*>(c)->Link)); },
                        [](TComponent* c, const Variant& v) {
                            // Going through SetLink registers for the target's removal, which a
                            // plain assignment would not do. An object that is no TComponent casts
                            // to null and clears the link.
                            static_cast<TLinkHolder*>(c)->SetLink(dynamic_cast<TComponent*>(v.AsObject()));
                        }});
    }
};

TEST(Component, OwnerKeepsCreationOrderAndFreesOwnedLastFirst)
{
    g_log.clear();
    auto* form = new TLinkHolder(nullptr);
    form->SetName("EMain");
    auto* a = new TLinkHolder(form);
    a->SetName("QlvConn");
    auto* b = new TLinkHolder(form);
    b->SetName("Processor");
    EXPECT_EQ(form->ComponentCount(), 2);
    EXPECT_EQ(form->Components(0), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(form->FindComponent("qlvconn"), a);
    EXPECT_EQ(form->FindComponent("none"), nullptr);
    EXPECT_EQ(a->ClassName(), "TLinkHolder");
    // With two owned components the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(form->Components(2), EListError);
    g_log.clear();
    // The form's own destructor body logs before the owned components are freed, so EMain comes
    // first, then Processor (index 1), then QlvConn (index 0).
    delete form;
    const std::vector<String> expected = {"destroy EMain", "destroy Processor", "destroy QlvConn"};
    EXPECT_EQ(g_log, expected);
}

TEST(Component, NamesAreValidIdentifiersUniquePerOwner)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("BListEtichete");
    auto* b = new TComponent(&owner);
    try {
        // The clash is found without regard to case, and the message repeats the spelling that was
        // asked for, not the one already taken.
        b->SetName("blistetichete");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named blistetichete already exists");
    }
    // A leading digit and an inner space each make a name invalid.
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("THide");
    a->SetName("BLISTETICHETE"); // its own name in another case
    TComponent other(nullptr);
    auto* c = new TComponent(&other);
    c->SetName("THide"); // another owner
    EXPECT_EQ(c->Name(), "THide");
    // Two numbers packed in one tag: 495 in the low 16 bits and 3 above them, together 197103,
    // which a 16-bit tag would cut.
    b->SetTag(495 + 3 * 65536);
    EXPECT_EQ(b->Tag(), 495 + 3 * 65536);
}

TEST(Component, RemovalIsNotifiedToSiblingsAndFreeNotificationPartners)
{
    TLinkHolder form(nullptr);
    form.SetName("Form");
    auto* dataset = new TComponent(&form);
    auto* source = new TLinkHolder(&form);
    // Assigned directly and not through SetLink, so no free notification is registered and the
    // shared owner is the one route left for the news.
    source->Link = dataset;
    delete dataset; // the sibling hears of it through the owner
    EXPECT_EQ(source->Link, nullptr);

    // across owners only FreeNotification tells
    TComponent module(nullptr);
    auto* remote = new TComponent(&module);
    source->SetLink(remote);
    delete remote;
    EXPECT_EQ(source->Link, nullptr);

    // and the other way round: the partner that goes first unregisters itself
    auto* remote2 = new TComponent(&module);
    {
        // The holder dies at the end of this block while remote2 lives on, so its registration has
        // to be gone before remote2 is deleted.
        TLinkHolder outside(nullptr);
        outside.SetLink(remote2);
    }
    delete remote2; // no call into the freed holder
}

TEST(Component, SiblingsFreedWithTheirOwnerDropReferencesToEachOther)
{
    // A plain TComponent logs nothing when destroyed, which leaves the source's entry alone in the
    // log.
    auto* form = new TComponent(nullptr);
    auto* source = new TLinkHolder(form); // created first, freed last
    source->SetName("Source");
    auto* dataset = new TComponent(form);
    source->Link = dataset;
    g_log.clear();
    delete form; // the dataset goes first; the source must not keep a dangling pointer to it
    const std::vector<String> expected = {"destroy Source"};
    EXPECT_EQ(g_log, expected);
}

TEST(Component, LoadingStateAndLoadedOrder)
{
    g_log.clear();
    TLinkHolder form(nullptr);
    form.SetName("Form");
    // Loading starts before the children exist; they pick up csLoading from being created under a
    // loading owner.
    form.BeginLoading();
    auto* a = new TLinkHolder(&form);
    a->SetName("A");
    auto* b = new TLinkHolder(&form);
    b->SetName("B");
    EXPECT_TRUE(a->ComponentState().Contains(csLoading));
    g_log.clear();
    // Loaded reaches the owner first, then its components in creation order, each with csLoading
    // still set. The flag is gone from the form and from A once the call returns.
    form.EndLoading();
    const std::vector<String> expected = {"loaded Form loading=1", "loaded A loading=1", "loaded B loading=1"};
    EXPECT_EQ(g_log, expected);
    EXPECT_FALSE(a->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST(Component, PropertiesByNameAndClassesByName)
{
    TComponent owner(nullptr);
    auto* h = new TLinkHolder(&owner);
    // It has no owner, so when it is deleted below, the link can be cleared only through the
    // registration that setting the property made.
    auto* target = new TComponent(nullptr);
    EXPECT_TRUE(h->SetPropValue("caption", Variant(String("Verificare"))));
    EXPECT_TRUE(h->SetPropValue("Name", Variant(String("BEdit"))));
    EXPECT_TRUE(h->SetPropValue("LINK", Variant(static_cast<TObject*>(target))));
    // An unknown property is reported by the result and not by an exception; reading one gives an
    // empty Variant.
    EXPECT_FALSE(h->SetPropValue("NoSuch", Variant(1)));
    EXPECT_EQ(h->Caption, "Verificare");
    EXPECT_EQ(h->Name(), "BEdit");
    EXPECT_EQ(h->Link, target);
    EXPECT_EQ(h->GetPropValue("Caption").AsString(), "Verificare");
    EXPECT_TRUE(h->GetPropValue("NoSuch").IsEmpty());
    delete target;
    EXPECT_EQ(h->Link, nullptr);

    RegisterClass<TLinkHolder>();
    EXPECT_TRUE(IsClassRegistered("tlinkholder"));
    // A class can also be registered under a name of the caller's choice with a function that
    // builds it. The lookup ignores case, and the owner passed in becomes the new component's
    // owner.
    RegisterComponentClass("TQlvTest", [](TComponent* o) { return new TLinkHolder(o); });
    TComponent* made = CreateComponentByClassName("tqlvtest", &owner);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_THROW(CreateComponentByClassName("TMissing", &owner), EClassNotFound);
}
