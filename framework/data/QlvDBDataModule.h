#pragma once
// Base of the suite's data modules: instances shared by use count through a module variable, module variables
// kept per connection, the module's marked tables opened with it. Also the registry of documents open side by
// side, each with its own pooled connection, module instance and edit form.

#include "platform/db/Connection.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TQlvSQLConnection;
class TQlvDBMasterTable;
class TQlvDBModule;

// Creates a module of one class on a connection (the class reference of AllocModule).
using TQlvDBModuleClass = std::function<TQlvDBModule *(TComponent *AOwner, TConnection *UseSQLConnection)>;

// A connection that is never streamed with its owner: the design-time stand-in of a module's connection.
class TNotPersistentSQLConnection : public TConnection
{
public:
    explicit TNotPersistentSQLConnection(TComponent *AOwner);
};

class TQlvDBModule : public TComponent
{
public:
    explicit TQlvDBModule(TComponent *AOwner);
    TQlvDBModule(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TQlvDBModule() override;

    // Hands out the instance held in Module (created when null) working on UseSQLConnection.
    template <class T>
    static void AllocModule(T *&Module, TQlvDBModuleClass ModuleClass, TConnection *UseSQLConnection)
    {
        TQlvDBModule *m = Module;
        try
        {
            AllocModuleImpl(m, ModuleClass, UseSQLConnection,
                            [&Module](TQlvDBModule *v) { Module = static_cast<T *>(v); }, static_cast<void *>(&Module));
        }
        catch (...)
        {
            Module = static_cast<T *>(m);
            throw;
        }
        Module = static_cast<T *>(m);
    }
    // Gives back one use of the instance held in Module; the last use frees it and clears Module.
    template <class T>
    static void ReleaseModule(T *&Module)
    {
        TQlvDBModule *m = Module;
        ReleaseModuleImpl(m);
        Module = static_cast<T *>(m);
    }

    int32_t UseCount() const { return FUseCount; }
    // This instance among every module of the process: the key of its rows in the working tables that several
    // modules of one connection use at once.
    int64_t Instanta() const { return FInstanta; }
    // The group of working tables kept per module whose rows this module's calls see as its own: "DOCUMENT" for
    // the modules of documents (their obligations and settlements), "MODUL" for the others (addresses, contacts).
    virtual String GrupInstanta() const { return "MODUL"; }
    TConnection *SQLConnection() const { return FSQLConnection; }
    // Stores the connection and re-points every component that has an "SQLConnection" or "DBConnection".
    void SetSQLConnection(TConnection *Value);
    // The module variable holding this instance (identity only), or null.
    void *Addr() const { return FAddrId; }
    const String &LastAdmin() const { return FLastAdmin; }
    // The variable is going away while the instance stays (a holder keeps a copy of the reference).
    void ForgetAddr()
    {
        FAddr = nullptr;
        FAddrId = nullptr;
    }
    TNotifyEvent OnAlloc;

    virtual void ShowRecord(int64_t Cod, const String &FldName) {}
    // A module that only reads (lists and lookups) says so: the framework then never calls its package's
    // insert, lock or save routine, and its server package need not have them.
    virtual bool SavesNothing() const { return false; }
    virtual void SetCurrentModuleVar(TQlvDBModule *aModuleVar);

    String GetPropNameByIndex(int Index) const;
    void SetIntVar(int Index, int64_t Valoare);
    int64_t GetIntVar(int Index) const;
    void SetStrVar(int Index, const String &Valoare);
    String GetStrVar(int Index) const;
    void SetBoolVar(int Index, bool Valoare);
    bool GetBoolVar(int Index) const;
    void SetDateVar(int Index, TDateTime Valoare);
    TDateTime GetDateVar(int Index) const;

    TQlvDBMasterTable *MasterTable() const;
    void Reset_TblExtensions();
    void ActivateTables(bool TblActive);

protected:
    // Properties kept per connection: {index number, property name}, in declaration order.
    virtual void IndexedProperties(std::vector<std::pair<int, String>> &List) const {}
    // A module built from its layout (BeginLoading ... EndLoading) opens its marked tables once they exist.
    void Loaded() override;

private:
    static void AllocModuleImpl(TQlvDBModule *&Module, const TQlvDBModuleClass &ModuleClass, TConnection *Conn,
                                std::function<void(TQlvDBModule *)> Setter, void *AddrId);
    static void ReleaseModuleImpl(TQlvDBModule *&Module);
    static TQlvDBModule *CreateFor(const TQlvDBModuleClass &ModuleClass, TConnection *Conn);
    String VarKey(int Index) const;

    int32_t FUseCount = 0;
    int64_t FInstanta = 0;
    TConnection *FSQLConnection = nullptr;
    std::function<void(TQlvDBModule *)> FAddr; // writes the module variable
    void *FAddrId = nullptr;
    String FLastAdmin;
    std::map<String, int64_t> FModuleIntProps;
    std::map<String, String> FModuleStrProps;
    std::map<String, bool> FModuleBoolProps;
    std::map<String, double> FModuleDateProps;
    TNotPersistentSQLConnection *FTmpConnection = nullptr;
};

// Data modules by class name: each subsystem registers its modules here, so that a lookup bound elsewhere
// (the constants editor's) reaches them without knowing their types. The allocator hands out one use of the
// subsystem's shared instance, as AllocModule does; ReleaseModule gives it back.
using TQlvDBModuleAllocator = std::function<TQlvDBModule *(TConnection *UseSQLConnection)>;
void RegisterModuleClass(const String &ClassName, TQlvDBModuleAllocator Alloc);
template <class T>
void RegisterModuleClass(const String &ClassName, T *&Module, TQlvDBModuleClass ModuleClass)
{
    RegisterModuleClass(ClassName,
                        [&Module, ModuleClass](TConnection *c) -> TQlvDBModule *
                        {
                            TQlvDBModule::AllocModule(Module, ModuleClass, c);
                            return Module;
                        });
}
bool IsModuleClassRegistered(const String &ClassName);
// The registered class names (upper case), in name order.
std::vector<String> RegisteredModuleClasses();
// One use of the registered module of that class on the connection; null when no subsystem registered it.
TQlvDBModule *AllocModuleByName(const String &ClassName, TConnection *UseSQLConnection);
// Edit-form classes by class name, for the same lookups; an unknown name gives an empty class.
void RegisterEditFormClass(const String &ClassName, std::function<TComponent *(TComponent *Owner)> FormClass);
std::function<TComponent *(TComponent *Owner)> FindEditFormClass(const String &ClassName);

// Set when a module of another firm schema could not be rebuilt.
extern bool Qlv_ModuleErr;

// ------------------------------------------------------------------------------------------------------------
// Documents open side by side

class TMultiFormsItem;

class TMultiFormsObj
{
public:
    static constexpr int MaxItems = 8;
    TMultiFormsObj(TQlvDBModule *aOrigModul, TComponent *aSearchForm);
    ~TMultiFormsObj() = default;
    TMultiFormsObj(const TMultiFormsObj &) = delete;
    TMultiFormsObj &operator=(const TMultiFormsObj &) = delete;

    bool TooManyForms();
    int ItemsCount() const;
    void NewItem(TMultiFormsItem *aItem);
    void EngageCurrent(TMultiFormsItem *aItem);
    void SelectItem(TMultiFormsItem *aItem, bool WithShow);
    void ReleaseCurrent();
    void SetNextForm();
    // What the search window does when a document's edit form has closed: the item, its form and one use of its
    // module go, its connection returns to the pool, and the next document (or the window's own) becomes current.
    void CloseDocument(TMultiFormsItem *aItem);

    TQlvSQLConnection *MainConnection = nullptr;
    TQlvDBModule *OrigModul = nullptr;
    TComponent *SearchForm = nullptr;
    int32_t Cate = MaxItems;
    TMultiFormsItem *Items[MaxItems] = {};
    int32_t ItemIndex = -1;
    TComponent *PBtn = nullptr;
    TMultiFormsItem *CurrentItem = nullptr;
    bool SkipDownEvent = false;
};

class TMultiFormsItem
{
public:
    explicit TMultiFormsItem(TMultiFormsObj *aOwner);
    ~TMultiFormsItem();
    TMultiFormsItem(const TMultiFormsItem &) = delete;
    TMultiFormsItem &operator=(const TMultiFormsItem &) = delete;
    void SetCaption(const String &S);

    TQlvSQLConnection *Connection = nullptr;
    TQlvDBModule *Modul = nullptr;
    TComponent *EditForm = nullptr;
    TComponent *View = nullptr;
    TMultiFormsObj *Owner = nullptr;
    TComponent *Panel = nullptr;
    TComponent *Button = nullptr;
    int32_t Index = -1;
    String Caption;
};
