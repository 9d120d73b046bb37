#pragma once
// The object and component model, and string lists.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TEncoding;
class TStream;
class Variant;

class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject();
    // The C++ class name: "TStringList"; classes outside the global namespace keep theirs ("platform::X").
    virtual String ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject
{
public:
    // Copies source into this; raises EConvertError "Cannot assign a %s to a %s" when no side knows how.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

// ---------------------------------------------------------------------------------------------------------
// Components

class TComponent;
enum TOperation { opInsert, opRemove };
enum TComponentStateFlag {
    csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups,
    csFreeNotification, csInline, csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

// A published property reachable by name (0.4-style SetProperty): a getter and a setter on Variants.
// Object-valued properties (a connection, a data set) carry the pointer as varObject.
struct TPropInfo
{
    String Name;
    std::function<Variant(const TComponent*)> Get;
    std::function<void(TComponent*, const Variant&)> Set; // empty for read-only
};

class TComponent : public TPersistent
{
public:
    // Owned by AOwner (may be null) and freed with it.
    // While the constructor runs, Notification(opInsert) receivers see only the TComponent part.
    explicit TComponent(TComponent* AOwner);
    // Notification(opRemove) receivers should compare pointers only: the derived part is gone. A derived
    // class that must be seen whole calls NotifyDestroying() first in its own destructor.
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const String& Name() const { return name_; }
    // EComponentError "'%s' is not a valid component name" / "A component named %s already exists"
    virtual void SetName(const String& name);
    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t tag) { tag_ = tag; }
    TComponentState ComponentState() const { return state_; }

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const; // EListError on a bad index
    int ComponentIndex() const;              // position in the owner's list, -1 without owner
    // Case-insensitive, direct children only; null when absent.
    TComponent* FindComponent(const String& name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents(); // frees the owned components, last first

    // Both sides get Notification(other, opRemove) when either is freed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Building from a layout: BeginLoading, create and set up the components, EndLoading. Components
    // inserted meanwhile are loading too; EndLoading clears the state and calls Loaded() on every owned
    // component in creation order and then on this one.
    void BeginLoading();
    void EndLoading();
    void SetDesigning(bool value);

    // Properties by name (case-insensitive). Unknown names: SetPropValue answers false, GetPropValue Unassigned.
    bool HasProperty(const String& name) const;
    bool SetPropValue(const String& name, const Variant& value);
    Variant GetPropValue(const String& name) const;
    std::vector<TPropInfo> PropertyList() const;

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void Loaded();
    virtual void Destroying(); // sets csDestroying here and in the owned components
    virtual void ValidateRename(TComponent* AComponent, const String& curName, const String& newName);
    // Classes publish properties by appending to the list (call the base first).
    virtual void DefineProperties(std::vector<TPropInfo>& list) const;
    void SetComponentState(TComponentStateFlag flag, bool on);
    // Destroying(), free notifications and the owner's opRemove, once; the destructor calls it too.
    void NotifyDestroying();

private:
    void InsertOwned(TComponent* c);
    void RemoveOwned(TComponent* c);
    TComponent* owner_ = nullptr;
    String name_;
    intptr_t tag_ = 0;
    TComponentState state_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    bool notifiedDestroying_ = false;
    void EndLoadingTree();
};

using TComponentClassFactory = std::function<TComponent*(TComponent* owner)>;
// Creating components by class name (layouts, stored settings). Names compare case-insensitively.
void RegisterComponentClass(const String& className, TComponentClassFactory factory);
template <class T>
void RegisterClass()
{
    RegisterComponentClass(platform::DemangledClassName(typeid(T)), [](TComponent* owner) -> TComponent* { return new T(owner); });
}
bool IsClassRegistered(const String& className);
// EClassNotFound "Class %s not found"
TComponent* CreateComponentByClassName(const String& className, TComponent* owner);

// ---------------------------------------------------------------------------------------------------------
// String lists

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStrings : public TPersistent
{
public:
    TStrings();
    ~TStrings() override;

    virtual int Count() const = 0;
    virtual String Get(int index) const = 0;            // EStringListError "List index out of bounds (%d)"
    virtual void Put(int index, const String& s);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* obj);
    virtual void Insert(int index, const String& s) = 0;
    virtual void InsertObject(int index, const String& s, TObject* obj);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int a, int b);
    virtual void Move(int from, int to);
    virtual int Add(const String& s);
    virtual int AddObject(const String& s, TObject* obj);
    void Append(const String& s) { Add(s); }
    void AddStrings(const TStrings& other);
    void AddStrings(const QStringList& other);
    void Assign(const TPersistent* source) override;
    void Assign(const TStrings& source) { Assign(static_cast<const TPersistent*>(&source)); }
    bool Equals(const TStrings& other) const;

    String Strings(int index) const { return Get(index); }
    String operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* obj) { PutObject(index, obj); }

    virtual int IndexOf(const String& s) const;      // CaseSensitive decides
    int IndexOfName(const String& name) const;       // compared as CompareStrings does (CaseSensitive)
    int IndexOfObject(const TObject* obj) const;

    // Lines joined with LineBreak (CRLF) and a trailing one; SetText splits at CR, LF and CRLF.
    String Text() const;
    void SetText(const String& text);
    String LineBreak() const { return lineBreak_; }
    void SetLineBreak(const String& lb) { lineBreak_ = lb; }
    bool TrailingLineBreak() const { return trailingLineBreak_; }
    void SetTrailingLineBreak(bool v) { trailingLineBreak_ = v; }
    // Items quoted with QuoteChar when they hold blanks, the delimiter or quotes; without StrictDelimiter
    // blanks separate too.
    String CommaText() const;
    void SetCommaText(const String& text);
    String DelimitedText() const;
    void SetDelimitedText(const String& text);
    QChar Delimiter() const { return delimiter_; }
    void SetDelimiter(QChar c) { delimiter_ = c; }
    QChar QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(QChar c) { quoteChar_ = c; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool v) { strictDelimiter_ = v; }
    QChar NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(QChar c) { nameValueSeparator_ = c; }

    String Names(int index) const;                   // "" for a line without '='
    String ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const String& value);
    String Values(const String& name) const;         // "" when absent
    void SetValues(const String& name, const String& value); // an empty value deletes the line
    String KeyNames(int index) const { return Names(index); }

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // Without an encoding: a byte-order mark decides, else valid UTF-8 reads as UTF-8, else windows-1250.
    // The encoding read is remembered and used by SaveToFile without an encoding (windows-1250 for a new list);
    // text that windows-1250 cannot hold is written as UTF-8 with a byte-order mark instead of being lost.
    // Errors: EFOpenError "Cannot open file \"%s\". %s" / EFCreateError "Cannot create file \"%s\". %s".
    virtual void LoadFromFile(const String& fileName, const TEncoding* encoding = nullptr);
    virtual void SaveToFile(const String& fileName, const TEncoding* encoding = nullptr) const;
    virtual void LoadFromStream(TStream& stream, const TEncoding* encoding = nullptr);
    virtual void SaveToStream(TStream& stream, const TEncoding* encoding = nullptr) const;
    const TEncoding* Encoding() const { return encoding_; }
    void SetDefaultEncoding(const TEncoding* e) { defaultEncoding_ = e; }

    QStringList ToStringList() const;
    void SetStringList(const QStringList& list);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void SetUpdateState(bool updating);
    virtual int CompareStrings(const String& a, const String& b) const; // case-insensitive here

    mutable const TEncoding* encoding_ = nullptr;
    const TEncoding* defaultEncoding_ = nullptr;

private:
    int updateCount_ = 0;
    String lineBreak_;
    bool trailingLineBreak_ = true;
    QChar delimiter_ = u',';
    QChar quoteChar_ = u'"';
    QChar nameValueSeparator_ = u'=';
    bool strictDelimiter_ = false;
};

class TStringList : public TStrings
{
public:
    TStringList();
    explicit TStringList(bool ownsObjects);
    TStringList(const TStringList& other);            // strings, objects (not owned) and settings
    TStringList& operator=(const TStringList& other);
    ~TStringList() override;

    int Count() const override { return int(items_.size()); }
    String Get(int index) const override;
    void Put(int index, const String& s) override;    // EStringListError "Operation not allowed on sorted list" when Sorted
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* obj) override;
    int Add(const String& s) override;                // sorted: at its place; dupIgnore returns the existing index
    int AddObject(const String& s, TObject* obj) override;
    void Insert(int index, const String& s) override; // EStringListError when Sorted
    void InsertObject(int index, const String& s, TObject* obj) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int a, int b) override;
    int IndexOf(const String& s) const override;
    // Binary search of a sorted list; index = position found or where it would go.
    virtual bool Find(const String& s, int& index) const;
    virtual void Sort();
    void CustomSort(const std::function<int(TStringList& list, int a, int b)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool v);
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool v) { ownsObjects_ = v; }

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    int CompareStrings(const String& a, const String& b) const override;
    void InsertItem(int index, const String& s, TObject* obj);

private:
    struct Item
    {
        String s;
        TObject* obj = nullptr;
    };
    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    bool ownsObjects_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

// A plain list of pointers, for code that keeps TList's index arithmetic.
class TList : public TObject
{
public:
    int Count() const { return int(items_.size()); }
    void* Get(int index) const;      // EListError "List index out of bounds (%d)"
    void Put(int index, void* p);
    void* operator[](int index) const { return Get(index); }
    int Add(void* p);
    void Insert(int index, void* p);
    void Delete(int index);
    int Remove(void* p);             // index removed, -1 when absent
    int IndexOf(const void* p) const;
    void Clear() { items_.clear(); }
    void Exchange(int a, int b);
    void Move(int from, int to);
    void* First() const { return Get(0); }
    void* Last() const { return Get(Count() - 1); }

private:
    std::vector<void*> items_;
};
