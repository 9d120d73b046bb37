// Documents open side by side: up to 8 slots, each on its own pooled connection; the document in front
// is the session's main connection.

#include "DataFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBViewHooks.h"

#include <map>
#include <memory>
#include <set>

namespace
{
// Drives TMultiFormsObj the way a search window would and follows what is current:
// Qlv32_MainSQLConnection for the connection, Current for the module. Open takes a pooled
// connection, registers the item, allocates its module and engages it; Close gives the slot and
// connection back. After a close the highest occupied slot takes over, or main_ and orig_ when no
// document is left. Strip stands in for the window's buttons through the view hooks and records
// what is done to them.
class TMultiModule : public TQlvDBModule
{
public:
    using TQlvDBModule::TQlvDBModule;
    static TMultiModule *Current;
    void SetCurrentModuleVar(TQlvDBModule *m) override { Current = static_cast<TMultiModule *>(m); }
};
TMultiModule *TMultiModule::Current = nullptr;
const TQlvDBModuleClass MultiClass = [](TComponent *o, TConnection *c) -> TQlvDBModule * {
    return new TMultiModule(o, c);
};

// The slot strip of a search window: 8 panels with a button each.
struct Strip
{
    // Owns the panels, which own their buttons, so the whole strip goes with it.
    TComponent root{nullptr};
    TComponent *panels[8] = {};
    std::map<TComponent *, bool> enabled, down;
    std::map<TComponent *, String> caption;
    Strip()
    {
        for (int i = 0; i < 8; ++i)
        {
            panels[i] = new TComponent(&root);
            // The tag is the slot number, 0 to 7, by which SlotPanel finds the panel; other tags
            // give null.
            panels[i]->SetTag(i);
            new TComponent(panels[i]);
        }
        TQlvViewHooks &h = qlvdata::ViewHooks();
        h.SlotPanel = [this](TComponent *, int tag) { return tag >= 0 && tag < 8 ? panels[tag] : nullptr; };
        // Relies on the button being the panel's first and only component.
        h.SlotButton = [](TComponent *p) { return p->Components(0); };
        h.SetEnabled = [this](TComponent *c, bool v) { enabled[c] = v; };
        h.SetDown = [this](TComponent *c, bool v) { down[c] = v; };
        h.SetCaption = [this](TComponent *c, const String &t) { caption[c] = t; };
    }
    // The hooks capture this strip, so they are replaced by empty ones before it goes.
    ~Strip() { qlvdata::ViewHooks() = TQlvViewHooks(); }
};
} // namespace

class MultiFormsTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        main_ = NewConnection();
        main_->SetName("MainConn");
        main_->Open();
        Qlv32_MainSQLConnection = main_;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind) {
            shown.push_back(m);
            return 1;
        };
        // Module of the search window itself, current again once no document is open.
        orig_ = new TMultiModule(nullptr, main_);
        reg_ = std::make_unique<TMultiFormsObj>(orig_, nullptr);
        reg_->PBtn = &strip_.root;
    }
    void TearDown() override
    {
        // Documents are closed before the registry and orig_ are destroyed, because closing the
        // last one makes orig_ current again.
        for (auto *&it : reg_->Items)
            if (it)
                Close(it);
        reg_.reset();
        delete orig_;
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    // Opening one document as the search window and the document layer do.
    TMultiFormsItem *Open()
    {
        // Asked before anything is created, so a refused document leaves no item and takes no
        // connection. The refusal message comes from this call.
        if (reg_->TooManyForms())
            return nullptr;
        auto *item = new TMultiFormsItem(reg_.get());
        item->Connection = Qlv32_ConnectionList->GetaFreeConnection(true);
        reg_->NewItem(item);
        // The variable is the item's own Modul, so each document gets its own instance instead of
        // another use of a shared one.
        TQlvDBModule::AllocModule(item->Modul, MultiClass, item->Connection);
        // Last, because it makes the item's connection and module current and both must be set by
        // then.
        reg_->EngageCurrent(item);
        return item;
    }
    void Close(TMultiFormsItem *item) { reg_->CloseDocument(item); }
    TQlvSQLConnection *main_ = nullptr;
    TMultiModule *orig_ = nullptr;
    Strip strip_;
    std::unique_ptr<TMultiFormsObj> reg_;
    std::vector<String> shown;
};

TEST_F(MultiFormsTest, EightDocumentsEachOnItsOwnPooledConnectionTheFocusedOneIsMain)
{
    std::vector<TMultiFormsItem *> items;
    for (int i = 0; i < 8; ++i)
    {
        TMultiFormsItem *it = Open();
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->Index, i);
        EXPECT_EQ(reg_->CurrentItem, it);
        EXPECT_EQ(Qlv32_MainSQLConnection, it->Connection);
        EXPECT_EQ(TMultiModule::Current, it->Modul);
        EXPECT_TRUE(strip_.enabled[strip_.panels[i]]);
        items.push_back(it);
    }
    // Sets drop duplicates, so a size of 8 proves eight different connection objects and, through
    // pg_backend_pid, eight different server sessions.
    std::set<TQlvSQLConnection *> conns;
    std::set<String> sessions;
    for (auto *it : items)
    {
        conns.insert(it->Connection);
        EXPECT_NE(it->Connection, main_);
        EXPECT_EQ(it->Modul->SQLConnection(), it->Connection);
        sessions.insert(it->Connection->ExecSQLScalar("SELECT pg_backend_pid()").AsString());
    }
    EXPECT_EQ(conns.size(), 8u);
    EXPECT_EQ(sessions.size(), 8u);

    // a ninth is refused
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Maxim 8 documente!");

    // clicking a slot makes that document current
    reg_->ReleaseCurrent();
    reg_->SelectItem(items[3], true);
    EXPECT_EQ(Qlv32_MainSQLConnection, items[3]->Connection);
    EXPECT_EQ(TMultiModule::Current, items[3]->Modul);

    // closing slot 2 frees it for the next document; the highest slot becomes current
    Close(items[2]);
    EXPECT_FALSE(strip_.enabled[strip_.panels[2]]);
    EXPECT_EQ(strip_.caption[strip_.panels[2]->Components(0)], "...");
    EXPECT_EQ(reg_->CurrentItem, items[7]);
    EXPECT_EQ(Qlv32_MainSQLConnection, items[7]->Connection);
    TMultiFormsItem *again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Index, 2);
    // The pool stays at 8 and does not grow to 9, since the reopened document takes the connection
    // just given back. main_ is not counted in it.
    EXPECT_EQ(Qlv32_ConnectionList->Count(), 8); // the closed document's connection went back to the pool
}

TEST_F(MultiFormsTest, ClosingTheLastDocumentRestoresTheSearchWindowsConnectionAndModule)
{
    TMultiFormsItem *a = Open();
    TMultiFormsItem *b = Open();
    // With b in slot 1 gone, slot 0 is the highest left, so a is current; closing a leaves none
    // and falls back to main_ and orig_.
    Close(b);
    EXPECT_EQ(reg_->CurrentItem, a);
    Close(a);
    EXPECT_EQ(reg_->CurrentItem, nullptr);
    EXPECT_EQ(Qlv32_MainSQLConnection, main_);
    EXPECT_EQ(TMultiModule::Current, orig_);
    EXPECT_EQ(reg_->ItemsCount(), 0);
}

TEST_F(MultiFormsTest, AnItemWithoutButtonCannotBeSelected)
{
    // Lives on the stack and never goes through NewItem, so it has no slot button and selecting it
    // must change nothing.
    TMultiFormsItem item(reg_.get());
    reg_->SelectItem(&item, true);
    EXPECT_EQ(reg_->CurrentItem, nullptr);
    EXPECT_EQ(Qlv32_MainSQLConnection, main_);
    // Detached from the registry before its destructor runs at the end of the test.
    item.Owner = nullptr;
}
