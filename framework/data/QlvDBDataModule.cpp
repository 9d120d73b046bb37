/*
 * Creates data modules on demand, shares them by use count through a module variable, and keeps
 * the registry of documents open side by side. AllocModule fills the variable and the last
 * ReleaseModule empties it; a connection with a different Admin gets a new instance, while the old
 * one is detached from the variable. An open document ties together a slot, a connection, a module
 * and a form, and selecting it also moves the global Qlv32_MainSQLConnection and the original
 * module's current variable. A new document goes through TooManyForms, NewItem and EngageCurrent
 * in that order, and CloseDocument takes it down again.
 */
#include "framework/data/QlvDBDataModule.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDebug.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <atomic>

bool Qlv_ModuleErr = false;

namespace
{
String AdminOf(TConnection *c)
{
    // A null connection, or one of another class, gives an empty name, so two such connections
    // count as the same schema in AllocModuleImpl.
    auto *q = dynamic_cast<TQlvSQLConnection *>(c);
    return q ? q->Admin() : String();
}

} // namespace

namespace
{
std::map<String, TQlvDBModuleAllocator> &ModuleClasses()
{
    // Built on the first call, so another file's static initializer can register a class before
    // this file's own statics are set up.
    static std::map<String, TQlvDBModuleAllocator> m;
    return m;
}
std::map<String, std::function<TComponent *(TComponent *)>> &EditFormClasses()
{
    static std::map<String, std::function<TComponent *(TComponent *)>> m;
    return m;
}
} // namespace

void RegisterModuleClass(const String &ClassName, TQlvDBModuleAllocator Alloc)
{
    // Names are kept in upper case, so lookups ignore case. A second registration replaces the
    // first, and an empty allocator removes the entry.
    if (Alloc)
        ModuleClasses()[ClassName.toUpper()] = std::move(Alloc);
    else
        ModuleClasses().erase(ClassName.toUpper());
}

bool IsModuleClassRegistered(const String &ClassName)
{
    return ModuleClasses().count(ClassName.toUpper()) > 0;
}

std::vector<String> RegisteredModuleClasses()
{
    std::vector<String> l;
    for (const auto &c : ModuleClasses())
        l.push_back(c.first);
    return l;
}

TQlvDBModule *AllocModuleByName(const String &ClassName, TConnection *UseSQLConnection)
{
    auto it = ModuleClasses().find(ClassName.toUpper());
    return it == ModuleClasses().end() ? nullptr : it->second(UseSQLConnection);
}

void RegisterEditFormClass(const String &ClassName, std::function<TComponent *(TComponent *Owner)> FormClass)
{
    if (FormClass)
        EditFormClasses()[ClassName.toUpper()] = std::move(FormClass);
    else
        EditFormClasses().erase(ClassName.toUpper());
}

std::function<TComponent *(TComponent *Owner)> FindEditFormClass(const String &ClassName)
{
    auto it = EditFormClasses().find(ClassName.toUpper());
    // The empty function returned for an unknown name throws when called, so callers test it
    // first.
    return it == EditFormClasses().end() ? std::function<TComponent *(TComponent *)>() : it->second;
}

TNotPersistentSQLConnection::TNotPersistentSQLConnection(TComponent *AOwner) : TConnection(AOwner)
{
    SetConnectionDefName(String());
}

namespace
{
// a 32-bit counter stays lock-free on every build; four billion modules a session is plenty
int64_t InstantaNoua()
{
    static std::atomic<uint32_t> ultima{0};
    // The increment yields the new value, so numbering starts at 1 and modules created on
    // different threads still get different numbers.
    return int64_t(++ultima);
}
} // namespace

TQlvDBModule::TQlvDBModule(TComponent *AOwner) : TComponent(AOwner), FInstanta(InstantaNoua())
{
    TQlvDebugger::LogFunctionStep(this, "Create1");
    if (ComponentState().Contains(csDesigning))
    {
        // At design time the module works on a private connection and opens no tables; the
        // destructor recognises this case by FTmpConnection being set.
        FTmpConnection = new TNotPersistentSQLConnection(this);
        FTmpConnection->SetName("TMP_SQLConnection");
        FSQLConnection = FTmpConnection;
    }
    else
        ActivateTables(true);
}

TQlvDBModule::TQlvDBModule(TComponent *AOwner, TConnection *UseSQLConnection)
    : TComponent(AOwner), FInstanta(InstantaNoua())
{
    TQlvDebugger::LogFunctionStep(this, "Create2");
    FSQLConnection = UseSQLConnection;
    if (!ComponentState().Contains(csDesigning))
        ActivateTables(true);
}

void TQlvDBModule::Loaded()
{
    TComponent::Loaded();
    if (!ComponentState().Contains(csDesigning))
        ActivateTables(true);
}

TQlvDBModule::~TQlvDBModule()
{
    FModuleIntProps.clear();
    FModuleStrProps.clear();
    FModuleBoolProps.clear();
    FModuleDateProps.clear();
    TQlvDebugger::LogFunctionStep(this, "Destroy" + ClassName() + "." + Name());
    if (FTmpConnection)
    {
        delete FTmpConnection;
        FTmpConnection = nullptr;
    }
    else
    {
        // The owned tables are still there at this point because the TComponent destructor runs
        // after this body.
        try
        {
            ActivateTables(false);
        }
        catch (...)
        {
            // a table that cannot close must not keep the module alive
        }
    }
    // This matters when the module is deleted by something other than ReleaseModule: the variable
    // is cleared instead of keeping a dangling pointer. The variable must still exist here, which
    // is why a holder that goes first calls ForgetAddr.
    if (FAddr)
        FAddr(nullptr);
}

TQlvDBModule *TQlvDBModule::CreateFor(const TQlvDBModuleClass &ModuleClass, TConnection *Conn)
{
    TComponent *app = qlvdata::Hooks().Application ? qlvdata::Hooks().Application() : nullptr;
    TQlvDBModule *m = ModuleClass(app, Conn);
    if (!m)
        throw Exception("AllocModule: no module created");
    // The schema name is copied now, because later calls compare it with the Admin of the
    // connection they bring.
    m->FLastAdmin = AdminOf(Conn);
    m->FUseCount = 1;
    return m;
}

void TQlvDBModule::AllocModuleImpl(TQlvDBModule *&Module, const TQlvDBModuleClass &ModuleClass, TConnection *Conn,
                                   std::function<void(TQlvDBModule *)> Setter, void *AddrId)
{
    if (!Module)
    {
        // Module is the local copy held by the AllocModule template, which writes it to the
        // caller's variable on return and also when an exception passes. Setter reaches that
        // variable directly and is kept for the destructor.
        Module = CreateFor(ModuleClass, Conn);
        Module->FAddr = std::move(Setter);
        Module->FAddrId = AddrId;
        return;
    }
    TQlvDBModule *old = Module;
    old->FSQLConnection = Conn;
    // Same schema: the instance is shared. With two holders the count goes from 2 to 3, and three
    // releases are then needed to free it.
    if (old->FLastAdmin == AdminOf(Conn))
    {
        ++old->FUseCount;
        if (old->OnAlloc)
            old->OnAlloc(old);
        return;
    }
    // Another firm schema: a new instance for this caller. The old one stays with its other holders until
    // their last ReleaseModule frees it; only the module variable moves to the new instance.
    const String oldName = old->Name();
    qlvdata::ShowMessage(MLCtrl32->mlEroareDeConexiuneLaModululsincercRefacereaConexiunii->Format({oldName}),
                         MLCtrl32->mlAtentie->Text(), qlvdata::TMsgDlgKind::Warning);
    try
    {
        // Detached first, otherwise the old instance's destructor would later clear the variable
        // that by then holds the new one.
        old->FAddr = nullptr;
        old->FAddrId = nullptr;
        Module = nullptr;
        Module = CreateFor(ModuleClass, Conn);
        Module->FAddr = std::move(Setter);
        Module->FAddrId = AddrId;
    }
    catch (...)
    {
        // The caller ends up with a null variable: Abort leaves by exception, AllocModule stores
        // this null and rethrows, and the success message below is not reached. The old instance
        // is not freed here.
        Module = nullptr;
        qlvdata::ShowMessage(
            MLCtrl32->mlNeconcordantaIntreFirmaDeLucruSiAdminulConexiuniioptiuneBlocataAutomatDinMotiveDeSecuritq->Text(),
            oldName, qlvdata::TMsgDlgKind::Error);
        Qlv_ModuleErr = true;
        Abort();
    }
    qlvdata::ShowMessage(MLCtrl32->mlReconectareReusitavaRugamSaInformatiProducatorulDespreAcestIncident->Text(),
                         Module->Name(), qlvdata::TMsgDlgKind::Information);
}

void TQlvDBModule::ReleaseModuleImpl(TQlvDBModule *&Module)
{
    if (!Module)
        return;
    // A count of 2 drops to 1 and the variable keeps its pointer; a count of 1 drops to 0 and the
    // module is deleted. A module that never went through CreateFor has count 0 and goes on its
    // first release.
    if (Module->FUseCount > 0)
        --Module->FUseCount;
    if (Module->FUseCount == 0)
    {
        TQlvDBModule *m = Module;
        Module = nullptr;
        delete m;
    }
}

void TQlvDBModule::SetSQLConnection(TConnection *Value)
{
    FSQLConnection = Value;
    const Variant v(static_cast<TObject *>(Value));
    // Only directly owned components are visited. Each property is set in its own try, so one
    // refusal does not stop the rest from being re-pointed.
    for (int i = 0; i < ComponentCount(); ++i)
    {
        TComponent *c = Components(i);
        for (const char *prop : {"SQLConnection", "DBConnection"})
        {
            if (!c->HasProperty(prop))
                continue;
            try
            {
                c->SetPropValue(prop, v);
            }
            catch (...)
            {
                // a component that refuses the connection keeps its own
            }
        }
    }
}

void TQlvDBModule::SetCurrentModuleVar(TQlvDBModule *)
{
    // SelectItem and CloseDocument call this on the original module to switch its current
    // instance; a module class used with the document registry has to override it, since the base
    // only shows a message.
    qlvdata::ShowMessage("SetCurrentModuleVar: not overrided!", String(), qlvdata::TMsgDlgKind::Information);
}

String TQlvDBModule::GetPropNameByIndex(int Index) const
{
    std::vector<std::pair<int, String>> list;
    IndexedProperties(list);
    for (const auto &p : list)
        if (p.first == Index)
            return p.second;
    return String();
}

String TQlvDBModule::VarKey(int Index) const
{
    // The connection's name is part of the key, so a value set on one connection is not seen on
    // another and returns when the module switches back. Property "X" on connection "C1" is kept
    // under "X|C1". An index missing from IndexedProperties has an empty name, so all such indexes
    // share "|C1".
    return GetPropNameByIndex(Index) + "|" + (FSQLConnection ? FSQLConnection->Name() : String());
}

void TQlvDBModule::SetIntVar(int Index, int64_t Valoare) { FModuleIntProps[VarKey(Index)] = Valoare; }
int64_t TQlvDBModule::GetIntVar(int Index) const
{
    // A variable never set on the current connection reads as 0; the other getters likewise give
    // an empty string, false or date 0.
    auto it = FModuleIntProps.find(VarKey(Index));
    return it == FModuleIntProps.end() ? 0 : it->second;
}
void TQlvDBModule::SetStrVar(int Index, const String &Valoare) { FModuleStrProps[VarKey(Index)] = Valoare; }
String TQlvDBModule::GetStrVar(int Index) const
{
    auto it = FModuleStrProps.find(VarKey(Index));
    return it == FModuleStrProps.end() ? String() : it->second;
}
void TQlvDBModule::SetBoolVar(int Index, bool Valoare) { FModuleBoolProps[VarKey(Index)] = Valoare; }
bool TQlvDBModule::GetBoolVar(int Index) const
{
    auto it = FModuleBoolProps.find(VarKey(Index));
    return it != FModuleBoolProps.end() && it->second;
}
void TQlvDBModule::SetDateVar(int Index, TDateTime Valoare) { FModuleDateProps[VarKey(Index)] = double(Valoare); }
TDateTime TQlvDBModule::GetDateVar(int Index) const
{
    auto it = FModuleDateProps.find(VarKey(Index));
    return TDateTime(it == FModuleDateProps.end() ? 0.0 : it->second);
}

TQlvDBMasterTable *TQlvDBModule::MasterTable() const
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *m = dynamic_cast<TQlvDBMasterTable *>(Components(i)))
            return m;
    return nullptr;
}

void TQlvDBModule::Reset_TblExtensions()
{
    TQlvDBMasterTable *m = MasterTable();
    if (!m)
        return;
    m->SetTblExtensie(nullptr);
    m->SetTblExtensieSec(nullptr);
    for (int i = 0; i < m->DetailCount(); ++i)
        if (TQlvDBDetailTable *d = m->Detail(uint16_t(i)))
        {
            d->SetTblExtensie(nullptr);
            d->SetTblExtensieSec(nullptr);
        }
}

void TQlvDBModule::ActivateTables(bool TblActive)
{
    TQlvDebugger::LogFunctionStep(this, "ActivateTables");
    // Tables follow component order, and only those marked ModuleOpen are touched. An exception
    // from one table ends the loop; the destructor catches it, the constructors and Loaded let it
    // out.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *t = dynamic_cast<TQlvDBTable *>(Components(i)); t && t->ModuleOpen())
            t->SetActive(TblActive);
}

// ------------------------------------------------------------------------------------------------------------

TMultiFormsObj::TMultiFormsObj(TQlvDBModule *aOrigModul, TComponent *aSearchForm)
    : MainConnection(Qlv32_MainSQLConnection), OrigModul(aOrigModul), SearchForm(aSearchForm)
{
}

int TMultiFormsObj::ItemsCount() const
{
    int n = 0;
    for (int i = 0; i < Cate && i < MaxItems; ++i)
        if (Items[i])
            ++n;
    return n;
}

bool TMultiFormsObj::TooManyForms()
{
    // With Cate at 8, seven open documents pass and the eighth makes this return true after
    // warning the user.
    if (ItemsCount() < Cate)
        return false;
    qlvdata::ShowMessage("Maxim " + IntToStr(Cate) + " documente!", MLCtrl32->mlAtentie->Text(),
                         qlvdata::TMsgDlgKind::Warning);
    return true;
}

void TMultiFormsObj::NewItem(TMultiFormsItem *aItem)
{
    // The lowest free slot is taken: with slots 0 and 2 in use, the new item gets 1. ItemIndex
    // remembers it for EngageCurrent, which picks the panel by it, so EngageCurrent has to follow
    // before another item is added.
    for (int i = 0; i < Cate && i < MaxItems; ++i)
        if (!Items[i])
        {
            ItemIndex = i;
            Items[i] = aItem;
            aItem->Index = i;
            return;
        }
    // the caller asked TooManyForms first; a full registry takes nothing
    throw Exception("Maxim " + IntToStr(Cate) + " documente!");
}

void TMultiFormsObj::EngageCurrent(TMultiFormsItem *aItem)
{
    // The previous document's form is hidden and its button raised before the new one takes over.
    ReleaseCurrent();
    const TQlvViewHooks &h = qlvdata::ViewHooks();
    const uint32_t color = qlvdata::MultiColor(aItem->Index);
    if (auto *f = dynamic_cast<IQlvDBEditForm *>(aItem->EditForm))
        f->SetColor(color);
    aItem->Panel = h.SlotPanel ? h.SlotPanel(PBtn, ItemIndex) : nullptr;
    if (aItem->Panel)
    {
        if (h.SetColor)
            h.SetColor(aItem->Panel, color);
        if (h.SetEnabled)
            h.SetEnabled(aItem->Panel, true);
        aItem->Button = h.SlotButton ? h.SlotButton(aItem->Panel) : nullptr;
        if (aItem->Button && h.SetDown)
            h.SetDown(aItem->Button, true);
    }
    // A caption set before the button existed was only stored; it is shown now.
    if (!aItem->Caption.isEmpty())
        aItem->SetCaption(aItem->Caption);
    SelectItem(aItem, false);
}

void TMultiFormsObj::SelectItem(TMultiFormsItem *aItem, bool WithShow)
{
    // An item without a button cannot become current, so when the hooks supply no panel or button,
    // EngageCurrent leaves CurrentItem null.
    if (!aItem || !aItem->Button)
        return;
    CurrentItem = aItem;
    if (qlvdata::ViewHooks().SetDown)
        qlvdata::ViewHooks().SetDown(aItem->Button, true);
    // The global connection and the module variable move together, so code that reads either works
    // on the selected document.
    Qlv32_MainSQLConnection = aItem->Connection;
    if (OrigModul)
        OrigModul->SetCurrentModuleVar(aItem->Modul);
    auto *f = dynamic_cast<IQlvDBEditForm *>(aItem->EditForm);
    if (!f)
        return;
    // The first field of the form's main dataset is taken as the record's id; a closed dataset or
    // one without fields is passed over.
    if (TDataSet *ds = f->MainDataSet(); ds && ds->Active() && ds->FieldCount() > 0)
        SetRecIdDocListare(ds->Fields(0)->AsLargeInt(), aItem->Connection);
    f->SetTitleCaption(f->Caption() + "  ***Module: " +
                       (Qlv32_MainSQLConnection ? Qlv32_MainSQLConnection->Name() : String()) + "." +
                       (aItem->Modul ? aItem->Modul->Name() : String()));
    f->MultiFormCaption();
    if (WithShow)
        f->ShowNonModal();
    f->SetFocus();
}

void TMultiFormsObj::ReleaseCurrent()
{
    if (!CurrentItem)
        return;
    if (CurrentItem->Button && qlvdata::ViewHooks().SetDown)
        qlvdata::ViewHooks().SetDown(CurrentItem->Button, false);
    if (auto *f = dynamic_cast<IQlvDBEditForm *>(CurrentItem->EditForm))
        f->Hide();
    CurrentItem = nullptr;
}

void TMultiFormsObj::SetNextForm()
{
    // The search runs from the highest slot down: with slots 0, 1 and 3 filled, 3 is selected.
    // With no items left, nothing changes.
    for (int i = std::min(Cate, int(MaxItems)) - 1; i >= 0; --i)
        if (Items[i])
        {
            SelectItem(Items[i], true);
            return;
        }
}

void TMultiFormsObj::CloseDocument(TMultiFormsItem *aItem)
{
    if (!aItem)
        return;
    // The closing document's connection and module become current first, so whatever runs while
    // its dataset and form close works on them.
    Qlv32_MainSQLConnection = aItem->Connection;
    if (OrigModul)
        OrigModul->SetCurrentModuleVar(aItem->Modul);
    // Copied out because the item is deleted before the things it points to. Its destructor
    // empties the slot and clears CurrentItem, so SetNextForm cannot pick it again.
    TComponent *form = aItem->EditForm;
    TQlvDBModule *module = aItem->Modul;
    auto *conn = dynamic_cast<TConnectionInstance *>(aItem->Connection);
    delete aItem;
    if (auto *f = dynamic_cast<IQlvDBEditForm *>(form))
        if (TDataSet *ds = f->MainDataSet())
            ds->Close();
    // The form goes before its module's use is given back, and the connection is marked free only
    // after both.
    delete form;
    TQlvDBModule::ReleaseModule(module);
    if (conn)
    {
        conn->Busy = false;
        conn->MultiDocument = false;
    }
    SetNextForm();
    // Still null when no other document could be selected; the connection remembered when the
    // registry was built then comes back, with the original module as its own current instance.
    if (!CurrentItem)
    {
        Qlv32_MainSQLConnection = MainConnection;
        if (OrigModul)
            OrigModul->SetCurrentModuleVar(OrigModul);
    }
}

TMultiFormsItem::TMultiFormsItem(TMultiFormsObj *aOwner) : Owner(aOwner) {}

TMultiFormsItem::~TMultiFormsItem()
{
    // the module outlives this item's variable (the caller releases it through a copy)
    if (Modul && Modul->Addr() == static_cast<void *>(&Modul))
        Modul->ForgetAddr();
    if (!Owner)
        return;
    // An item that was never given to NewItem still has Index -1, and the identity test keeps it
    // from emptying a slot held by another item.
    if (Index >= 0 && Index < TMultiFormsObj::MaxItems && Owner->Items[Index] == this)
        Owner->Items[Index] = nullptr;
    const TQlvViewHooks &h = qlvdata::ViewHooks();
    if (Panel)
    {
        if (h.SetEnabled)
            h.SetEnabled(Panel, false);
        if (h.SetParentColor)
            h.SetParentColor(Panel);
    }
    if (Button)
    {
        if (h.SetCaption)
            h.SetCaption(Button, "...");
        if (h.SetDown)
            h.SetDown(Button, false);
    }
    // the registry's current document is gone with it
    Owner->CurrentItem = nullptr;
}

void TMultiFormsItem::SetCaption(const String &S)
{
    Caption = S;
    if (Button && qlvdata::ViewHooks().SetCaption)
        qlvdata::ViewHooks().SetCaption(Button, S);
}
