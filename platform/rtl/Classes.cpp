/*
 * Implements the component ownership tree and the string and pointer lists. A component belongs to
 * at most one owner, which frees it; news of its removal travels down from the owner through
 * Notification and sideways through the mutual freeNotifies_ lists, so holders can drop their
 * pointers before the memory goes. Components can also be created by class name and read or
 * written by property name. TStrings builds text, delimited, name=value and file handling on a few
 * primitives such as Get, Insert and Delete, while TStringList stores the items and adds sorting,
 * object ownership and change events. TList holds bare pointers.
 */
#include "platform/rtl/Classes.h"

#include "platform/rtl/QuietSiblings.h"

#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

// ---------------------------------------------------------------------------------------------------------
// TObject, TPersistent

TObject::~TObject() = default;

// typeid sees the dynamic type, so a derived class reports its own name without an override. While
// a constructor or destructor runs, the name is that of the class whose body is executing.
String TObject::ClassName() const { return platform::DemangledClassName(typeid(*this)); }

// Double dispatch: a target that does not know the source's type lands here and lets the source
// try through AssignTo. If the source cannot do it either, the base AssignTo throws, so an
// unsupported pair ends in EConvertError rather than a silent no-op. A null source throws here.
void TPersistent::Assign(const TPersistent* source)
{
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(Format("Cannot assign a %s to a %s", {String("nil"), ClassName()}));
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    throw EConvertError(Format("Cannot assign a %s to a %s", {ClassName(), dest ? dest->ClassName() : String("nil")}));
}

// ---------------------------------------------------------------------------------------------------------
// TComponent

namespace {
// ASCII only: letters and underscore anywhere, digits from the second character on. "Edit1" and
// "_x" pass; "1Edit", "a.b" and the empty string do not.
bool IsValidIdent(const String& s)
{
    if (s.isEmpty())
        return false;
    for (int i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (i > 0 && digit)))
            return false;
    }
    return true;
}
}

// Insertion happens while only the TComponent part exists, so whoever receives the opInsert
// notification must not use the new object as its derived class yet. The name is still empty here,
// so the owner's duplicate check cannot fail.
TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

// NotifyDestroying comes first so that partners and the owner hear of the removal while the
// children still exist. It also clears owner_, so the RemoveComponent call below matters only if
// the component was given an owner again in the meantime.
TComponent::~TComponent()
{
    NotifyDestroying();
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

// Runs its work once; the flag turns later calls, such as the one from the destructor, into
// no-ops. The whole subtree is marked csDestroying before anyone is told, so receivers can test
// for it.
void TComponent::NotifyDestroying()
{
    if (notifiedDestroying_)
        return;
    notifiedDestroying_ = true;
    Destroying();
    // partners learn of the removal while this object is still registered with them
    while (!freeNotifies_.empty()) {
        // Both directions of the link are cut before the partner is called. The loop takes the
        // last entry afresh in each round, so a partner that changes the list while handling the
        // notification does not upset it.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        auto& theirs = other->freeNotifies_;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, opRemove);
    }
    if (owner_) {
        TComponent* owner = owner_;
        // The owner is told while the component is still in its list; RemoveOwned then clears
        // owner_, which is why the pointer was copied first.
        owner->Notification(this, opRemove);
        owner->RemoveOwned(this);
    }
}

// The early return keeps a subtree that is already marked from being walked again when its
// components are destroyed one by one.
void TComponent::Destroying()
{
    if (state_.Contains(csDestroying))
        return;
    state_.Include(csDestroying);
    for (TComponent* c : components_)
        c->Destroying();
}

void TComponent::DestroyComponents()
{
    // The list is read again in each round because deleting one component may remove others from
    // it.
    while (!components_.empty()) {
        TComponent* c = components_.back();
        // the remaining siblings drop their references before the component goes; through the owner's
        // Notification, so an owner that knows its children hold none can skip the round
        Notification(c, opRemove);
        // Unlinking before the delete leaves owner_ null, so the component's own NotifyDestroying
        // does not notify this owner a second time.
        RemoveOwned(c);
        delete c;
    }
}

// Sets both halves of the link, the list entry and the back pointer, without checks or
// notifications. The caller must have detached the component from a former owner.
void TComponent::InsertOwned(TComponent* c)
{
    components_.push_back(c);
    c->owner_ = this;
}

void TComponent::RemoveOwned(TComponent* c)
{
    // from the end: an owner frees its components last first, so a form's teardown stays linear here
    const auto it = std::find(components_.rbegin(), components_.rend(), c);
    // A reverse iterator's base() points one element past the one it denotes, hence the std::next.
    // In A, B, C with c = B, std::next(it) denotes A and its base() is the position of B, which is
    // erased.
    if (it != components_.rend())
        components_.erase(std::next(it).base());
    c->owner_ = nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component)
        return;
    // A component has one owner at most, so it leaves the old one first, and the old owner's tree
    // is sent opRemove.
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    // The current name is passed as empty because the component is new to this owner: passing its
    // real name twice would look like an unchanged name and skip the duplicate check. An unnamed
    // component passes.
    ValidateRename(component, String(), component->name_);
    InsertOwned(component);
    // A component added in the middle of loading takes on both flags, so the later EndLoadingTree
    // pass calls Loaded for it too.
    if (state_.Contains(csLoading)) {
        component->state_.Include(csLoading);
        component->state_.Include(csReading);
    }
    if (state_.Contains(csDesigning))
        component->SetDesigning(true);
    Notification(component, opInsert);
}

// Detaches without freeing: afterwards the component has no owner, and the caller is responsible
// for its lifetime. A component owned by someone else is ignored.
void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->owner_ != this)
        return;
    Notification(component, opRemove);
    RemoveOwned(component);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= int(components_.size()))
        throw EListError(Format("List index out of bounds (%d)", {index}));
    return components_[size_t(index)];
}

// Searches the owner's list, so the cost grows with the number of siblings. Gives -1 without an
// owner; the index shifts when an earlier sibling goes.
int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    const auto& list = owner_->components_;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

// Looks at directly owned components, not at their children, and ignores case. An empty name finds
// nothing, although unnamed components may be present.
TComponent* TComponent::FindComponent(const String& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

// Called on the owner, with the component about to be renamed or inserted. Names must be unique
// among siblings regardless of case; empty names are exempt, so several components may be unnamed.
void TComponent::ValidateRename(TComponent* AComponent, const String& curName, const String& newName)
{
    if (!AComponent || newName.isEmpty() || SameText(curName, newName))
        return;
    TComponent* existing = FindComponent(newName);
    if (existing && existing != AComponent)
        throw EComponentError(Format("A component named %s already exists", {newName}));
}

void TComponent::SetName(const String& name)
{
    // An exact comparison, so changing "edit1" to "Edit1" is carried out; ValidateRename then lets
    // it through because it ignores case.
    if (name == name_)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(Format("'%s' is not a valid component name", {name}));
    if (owner_)
        owner_->ValidateRename(this, name_, name);
    name_ = name;
}

// Registers both components with each other, so whichever is destroyed first tells the other. The
// searches before push_back keep repeated calls from adding duplicates, which lets one
// RemoveFreeNotification undo any number of registrations.
void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // siblings hear of each other through their owner already
    if (owner_ && component->owner_ == owner_)
        return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
        freeNotifies_.push_back(component);
    if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) == component->freeNotifies_.end())
        component->freeNotifies_.push_back(this);
    state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    // Both lists must lose their entry: a one-sided leftover would later be followed as a pointer
    // to a component that may be gone.
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
    auto& theirs = component->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

namespace {
// the owner whose removals are not passed on to its components (platform::TQuietSiblings)
thread_local const TComponent* quietOwner = nullptr;
}

// Scopes may nest: each remembers the owner that was quiet before and its destructor restores it,
// so they must end in reverse order of creation. The variable is per thread, so other threads are
// unaffected.
platform::TQuietSiblings::TQuietSiblings(const TComponent* Owner) : previous_(quietOwner) { quietOwner = Owner; }

platform::TQuietSiblings::~TQuietSiblings() { quietOwner = previous_; }

// Passes the event down the owned tree, skipping the component it is about. On removal the link in
// freeNotifies_ is dropped first, even for a quiet owner.
void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && !freeNotifies_.empty())
        freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), AComponent), freeNotifies_.end());
    // Stops the walk for insertions as well as removals. Only this owner's own round is skipped;
    // its Notification itself has still been called.
    if (this == quietOwner)
        return;
    // by index: a receiver may free components meanwhile
    for (size_t i = 0; i < components_.size(); ++i) {
        // The size is checked again before each access, so a list that shrinks during the walk is
        // not read past its end.
        TComponent* c = components_[i];
        if (c != AComponent)
            c->Notification(AComponent, Operation);
    }
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::BeginLoading()
{
    state_.Include(csLoading);
    state_.Include(csReading);
    for (TComponent* c : components_)
        c->BeginLoading();
}

// Ends loading from the top down: an owner's Loaded runs before that of its children. csReading is
// already off at that point, while csLoading is still set when Loaded starts.
void TComponent::EndLoadingTree()
{
    state_.Exclude(csReading);
    const bool wasLoading = state_.Contains(csLoading);
    if (wasLoading) {
        Loaded();
        // Repeats what the base Loaded does, so the flag is off even when a derived Loaded does
        // not call it.
        state_.Exclude(csLoading);
    }
    // Iterates over a copy, since a child's Loaded may insert or remove siblings and so invalidate
    // iterators into components_.
    const std::vector<TComponent*> list = components_;
    for (TComponent* c : list)
        c->EndLoadingTree();
}

void TComponent::EndLoading() { EndLoadingTree(); }

void TComponent::SetDesigning(bool value)
{
    if (value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    for (TComponent* c : components_)
        c->SetDesigning(value);
}

void TComponent::SetComponentState(TComponentStateFlag flag, bool on)
{
    if (on)
        state_.Include(flag);
    else
        state_.Exclude(flag);
}

// Appends to the list, so an override that calls this version first puts its own entries after the
// inherited ones. The lookups in SetPropValue and GetPropValue depend on that order.
void TComponent::DefineProperties(std::vector<TPropInfo>& list) const
{
    list.push_back({QStringLiteral("Name"), [](const TComponent* c) { return Variant(c->Name()); },
                    [](TComponent* c, const Variant& v) { c->SetName(v.AsString()); }});
    list.push_back({QStringLiteral("Tag"), [](const TComponent* c) { return Variant(static_cast<long long>(c->Tag())); },
                    [](TComponent* c, const Variant& v) { c->SetTag(intptr_t(v.AsInt64())); }});
}

std::vector<TPropInfo> TComponent::PropertyList() const
{
    std::vector<TPropInfo> list;
    DefineProperties(list);
    return list;
}

bool TComponent::HasProperty(const String& name) const
{
    for (const TPropInfo& p : PropertyList())
        if (SameText(p.Name, name))
            return true;
    return false;
}

// Returns false both for an unknown name and for a property without a setter. Errors thrown by the
// setter, for instance an invalid Name, reach the caller.
bool TComponent::SetPropValue(const String& name, const Variant& value)
{
    // the last definition wins, so a class may redefine a base class's property
    const std::vector<TPropInfo> list = PropertyList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (SameText(it->Name, name)) {
            if (!it->Set)
                return false;
            it->Set(this, value);
            return true;
        }
    return false;
}

// An empty Variant stands for an unknown name as well as for a property without a getter;
// HasProperty tells the two apart.
Variant TComponent::GetPropValue(const String& name) const
{
    const std::vector<TPropInfo> list = PropertyList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (SameText(it->Name, name))
            return it->Get ? it->Get(this) : Variant();
    return Variant();
}

namespace {
std::mutex g_classMutex;
// A function-local static is built on first use, so classes can be registered from static
// initialisers in any order. Callers must hold g_classMutex while they use the returned map.
std::map<String, TComponentClassFactory>& ClassRegistry()
{
    static std::map<String, TComponentClassFactory> m;
    return m;
}
}

// Keys are upper-cased, which makes lookups ignore case. Registering a name again replaces the
// earlier factory.
void RegisterComponentClass(const String& className, TComponentClassFactory factory)
{
    std::lock_guard<std::mutex> lock(g_classMutex);
    ClassRegistry()[UpperCase(className)] = std::move(factory);
}

bool IsClassRegistered(const String& className)
{
    std::lock_guard<std::mutex> lock(g_classMutex);
    return ClassRegistry().count(UpperCase(className)) != 0;
}

TComponent* CreateComponentByClassName(const String& className, TComponent* owner)
{
    TComponentClassFactory f;
    {
        std::lock_guard<std::mutex> lock(g_classMutex);
        auto it = ClassRegistry().find(UpperCase(className));
        if (it == ClassRegistry().end())
            throw EClassNotFound(Format("Class %s not found", {className}));
        // The factory is copied out and called after the lock is released: std::mutex is not
        // recursive, so a factory that itself creates or registers a class would otherwise
        // deadlock.
        f = it->second;
    }
    return f(owner);
}

// ---------------------------------------------------------------------------------------------------------
// TStrings

namespace {
[[noreturn]] void IndexError(int index)
{
    throw EStringListError(Format("List index out of bounds (%d)", {index}));
}
}

TStrings::TStrings() : lineBreak_(sLineBreak) {}
TStrings::~TStrings() = default;

// Generic replacement for lists that offer just insert and delete. The object is fetched first
// because Delete discards it along with the string.
void TStrings::Put(int index, const String& s)
{
    TObject* obj = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, s, obj);
    EndUpdate();
}

// By default a list carries no objects: reads give null and writes are dropped. Descendants that
// store objects override both.
TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const String& s, TObject* obj)
{
    Insert(index, s);
    PutObject(index, obj);
}

int TStrings::Add(const String& s)
{
    const int i = Count();
    Insert(i, s);
    return i;
}

// Uses the index returned by Add, which need not be the last one, since a descendant may choose
// the position.
int TStrings::AddObject(const String& s, TObject* obj)
{
    const int i = Add(s);
    PutObject(i, obj);
    return i;
}

void TStrings::Exchange(int a, int b)
{
    BeginUpdate();
    const String sa = Get(a), sb = Get(b);
    TObject* oa = GetObject(a);
    TObject* ob = GetObject(b);
    Put(a, sb);
    PutObject(a, ob);
    Put(b, sa);
    PutObject(b, oa);
    EndUpdate();
}

void TStrings::Move(int from, int to)
{
    if (from == to)
        return;
    BeginUpdate();
    const String s = Get(from);
    TObject* o = GetObject(from);
    Delete(from);
    InsertObject(to, s, o);
    EndUpdate();
}

void TStrings::AddStrings(const TStrings& other)
{
    BeginUpdate();
    for (int i = 0; i < other.Count(); ++i)
        AddObject(other.Get(i), other.GetObject(i));
    EndUpdate();
}

void TStrings::AddStrings(const QStringList& other)
{
    BeginUpdate();
    for (const String& s : other)
        Add(s);
    EndUpdate();
}

void TStrings::Assign(const TPersistent* source)
{
    if (auto* src = dynamic_cast<const TStrings*>(source)) {
        // Without this check, Clear would empty the source before it is copied.
        if (src == this)
            return;
        BeginUpdate();
        Clear();
        nameValueSeparator_ = src->nameValueSeparator_;
        quoteChar_ = src->quoteChar_;
        delimiter_ = src->delimiter_;
        lineBreak_ = src->lineBreak_;
        strictDelimiter_ = src->strictDelimiter_;
        AddStrings(*src);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

// Compares exactly, unlike IndexOf, which goes through CompareStrings and ignores case by default.
// Objects are not compared.
bool TStrings::Equals(const TStrings& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

int TStrings::CompareStrings(const String& a, const String& b) const { return AnsiCompareText(a, b); }

int TStrings::IndexOf(const String& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

// The name ends at the first separator, so with '=' the line "a=b=c" has the name "a". Lines
// without a separator never match.
int TStrings::IndexOfName(const String& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const String line = Get(i);
        const int p = int(line.indexOf(nameValueSeparator_));
        if (p >= 0 && CompareStrings(line.left(p), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == obj)
            return i;
    return -1;
}

String TStrings::Text() const
{
    String r;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        r += Get(i);
        if (i + 1 < n || trailingLineBreak_)
            r += lineBreak_;
    }
    return r;
}

// CR, LF and CR LF each end a line, whatever lineBreak_ holds. "a", CR LF, LF, "b" gives "a", ""
// and "b". A break at the very end adds no empty line, so Text with its trailing break reads back
// to the same count.
void TStrings::SetText(const String& text)
{
    BeginUpdate();
    Clear();
    const int n = int(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            Add(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        Add(text.mid(start));
    EndUpdate();
}

String TStrings::DelimitedText() const
{
    const int n = Count();
    // A single empty string is written as two quote characters; otherwise it would look like an
    // empty list, because SetDelimitedText reads empty text as no items.
    if (n == 1 && Get(0).isEmpty())
        return String(2, quoteChar_);
    String r;
    for (int i = 0; i < n; ++i) {
        const String s = Get(i);
        bool quote = s.contains(delimiter_) || s.contains(quoteChar_);
        // When not strict, the reader also splits at blanks, so items containing them need quotes.
        // With comma and double quote, the items a b and c become "a b",c here, but a b,c in
        // strict mode.
        if (!strictDelimiter_)
            for (QChar c : s)
                if (c.unicode() <= 32) {
                    quote = true;
                    break;
                }
        if (i > 0)
            r += delimiter_;
        r += quote ? AnsiQuotedStr(s, quoteChar_) : s;
    }
    return r;
}

void TStrings::SetDelimitedText(const String& text)
{
    BeginUpdate();
    Clear();
    const int n = int(text.size());
    int p = 0;
    auto isBlank = [&](int i) { return i < n && text[i].unicode() >= 1 && text[i].unicode() <= 32; };
    if (!strictDelimiter_)
        while (isBlank(p))
            ++p;
    while (p < n) {
        String item;
        if (text[p] == quoteChar_) {
            // The helper takes and returns a one-based position, hence the + 1 here and the - 1
            // afterwards.
            int pos = p + 1;
            item = AnsiExtractQuotedStr(text, pos, quoteChar_);
            p = pos - 1;
        } else {
            const int start = p;
            while (p < n && (strictDelimiter_ || text[p].unicode() > 32) && text[p] != delimiter_)
                ++p;
            item = text.mid(start, p - start);
        }
        Add(item);
        if (!strictDelimiter_)
            while (isBlank(p))
                ++p;
        if (p < n && text[p] == delimiter_) {
            // A delimiter at the very end stands for one more, empty item: "a," gives "a" and "".
            // Between two delimiters the main loop adds the empty item itself, so "a,,b" gives
            // three.
            if (p + 1 == n)
                Add(String());
            ++p;
            if (!strictDelimiter_)
                while (isBlank(p))
                    ++p;
        }
    }
    EndUpdate();
}

String TStrings::CommaText() const
{
    // DelimitedText reads its settings from the members, so the fixed comma format is swapped in
    // for the call and the list's own settings are put back afterwards.
    auto* self = const_cast<TStrings*>(this);
    const QChar d = delimiter_, q = quoteChar_;
    const bool strict = strictDelimiter_;
    self->delimiter_ = u',';
    self->quoteChar_ = u'"';
    self->strictDelimiter_ = false;
    const String r = DelimitedText();
    self->delimiter_ = d;
    self->quoteChar_ = q;
    self->strictDelimiter_ = strict;
    return r;
}

void TStrings::SetCommaText(const String& text)
{
    const QChar d = delimiter_, q = quoteChar_;
    const bool strict = strictDelimiter_;
    delimiter_ = u',';
    quoteChar_ = u'"';
    strictDelimiter_ = false;
    SetDelimitedText(text);
    delimiter_ = d;
    quoteChar_ = q;
    strictDelimiter_ = strict;
}

String TStrings::Names(int index) const
{
    const String line = Get(index);
    const int p = int(line.indexOf(nameValueSeparator_));
    return p >= 0 ? line.left(p) : String();
}

String TStrings::ValueFromIndex(int index) const
{
    const String line = Get(index);
    const int p = int(line.indexOf(nameValueSeparator_));
    return p >= 0 ? line.mid(p + 1) : String();
}

// An empty value deletes the line instead of storing "name=", so later lines move up by one.
// SetValues follows the same rule.
void TStrings::SetValueFromIndex(int index, const String& value)
{
    if (value.isEmpty()) {
        Delete(index);
        return;
    }
    const String name = Names(index);
    Put(index, name + nameValueSeparator_ + value);
}

// A missing name and a name with nothing after the separator both give an empty string; use
// IndexOfName to tell them apart.
String TStrings::Values(const String& name) const
{
    const int i = IndexOfName(name);
    return i >= 0 ? ValueFromIndex(i) : String();
}

void TStrings::SetValues(const String& name, const String& value)
{
    const int i = IndexOfName(name);
    if (!value.isEmpty()) {
        if (i < 0)
            Add(name + nameValueSeparator_ + value);
        else
            Put(i, name + nameValueSeparator_ + value);
    } else if (i >= 0) {
        Delete(i);
    }
}

void TStrings::BeginUpdate()
{
    // The state call comes before the increment because TStringList::Changing fires only while the
    // count is 0. Nested pairs therefore raise one OnChanging at the outermost BeginUpdate.
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    if (updateCount_ == 0)
        return;
    // Decremented before SetUpdateState so that Changed sees a count of 0 and fires once for the
    // whole batch. An EndUpdate without a matching BeginUpdate is ignored above.
    --updateCount_;
    if (updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromFile(const String& fileName, const TEncoding* encoding)
{
    TFileStream fs(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(fs, encoding);
}

void TStrings::LoadFromStream(TStream& stream, const TEncoding* encoding)
{
    const QByteArray bytes = stream.ReadAll();
    int bom = 0;
    // Detection runs even when the caller names an encoding, because the length of a matching BOM
    // is needed to strip it from the text.
    const TEncoding* detected = TEncoding::Detect(bytes, bom, defaultEncoding_);
    if (!encoding) {
        encoding = detected;
    } else if (bom && detected != encoding) {
        bom = 0; // an explicit encoding wins; a foreign BOM is data
    }
    // Remembered so that a later save without an explicit encoding writes the file back in the
    // encoding it was read with.
    encoding_ = encoding;
    SetText(encoding->GetString(bom ? bytes.mid(bom) : bytes));
}

void TStrings::SaveToFile(const String& fileName, const TEncoding* encoding) const
{
    TFileStream fs(fileName, fmCreate);
    SaveToStream(fs, encoding);
}

void TStrings::SaveToStream(TStream& stream, const TEncoding* encoding) const
{
    const String text = Text();
    // Order of choice: the caller's encoding, the one from the last load or save, the list's
    // default, then the global default.
    if (!encoding)
        encoding = encoding_ ? encoding_ : (defaultEncoding_ ? defaultEncoding_ : TEncoding::Default());
    // text the code page cannot hold goes out as UTF-8 rather than losing characters
    if (!encoding->CanEncode(text))
        encoding = TEncoding::UTF8();
    stream.WriteBytes(encoding->GetPreamble());
    stream.WriteBytes(encoding->GetBytes(text));
    // Records what was really written, so after a fallback to UTF-8 the next save without an
    // explicit encoding stays with UTF-8.
    encoding_ = encoding;
}

QStringList TStrings::ToStringList() const
{
    QStringList l;
    l.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        l << Get(i);
    return l;
}

void TStrings::SetStringList(const QStringList& list)
{
    BeginUpdate();
    Clear();
    AddStrings(list);
    EndUpdate();
}

// ---------------------------------------------------------------------------------------------------------
// TStringList

TStringList::TStringList() = default;
TStringList::TStringList(bool ownsObjects) : ownsObjects_(ownsObjects) {}

// The members start from their defaults, with no items and no ownership, so the assignment has
// nothing of this list to free.
TStringList::TStringList(const TStringList& other) : TStrings()
{
    *this = other;
}

TStringList& TStringList::operator=(const TStringList& other)
{
    // Without this check an owning list would delete its objects and then copy the dangling
    // pointers.
    if (this == &other)
        return *this;
    Changing();
    if (ownsObjects_)
        for (Item& it : items_)
            delete it.obj;
    items_ = other.items_;
    // The copied items point to the same objects as the source. The copy must not own them, or
    // both lists would delete them.
    ownsObjects_ = false;
    sorted_ = other.sorted_;
    caseSensitive_ = other.caseSensitive_;
    duplicates_ = other.duplicates_;
    SetDelimiter(other.Delimiter());
    SetQuoteChar(other.QuoteChar());
    SetStrictDelimiter(other.StrictDelimiter());
    SetNameValueSeparator(other.NameValueSeparator());
    SetLineBreak(other.LineBreak());
    SetTrailingLineBreak(other.TrailingLineBreak());
    encoding_ = other.encoding_;
    defaultEncoding_ = other.defaultEncoding_;
    Changed();
    return *this;
}

TStringList::~TStringList()
{
    // The handlers are dropped first so that nothing the objects' destructors trigger can raise an
    // event on a list being torn down.
    OnChange = nullptr;
    OnChanging = nullptr;
    if (ownsObjects_)
        for (Item& it : items_)
            delete it.obj;
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

// The one ordering used by Sort, Find and IndexOf; they must agree, or the binary search would
// miss items.
int TStringList::CompareStrings(const String& a, const String& b) const
{
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

String TStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return items_[size_t(index)].s;
}

// Writes in place, so the item keeps its object; the base version's delete and insert would free
// it in an owning list. Refused when sorted, as a new string could break the order Find relies on.
void TStringList::Put(int index, const String& s)
{
    if (sorted_)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index >= Count())
        IndexError(index);
    Changing();
    items_[size_t(index)].s = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return items_[size_t(index)].obj;
}

void TStringList::PutObject(int index, TObject* obj)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    Changing();
    items_[size_t(index)].obj = obj;
    Changed();
}

// Does no checks: the index must lie in 0..Count(), and in a sorted list it must come from Find.
void TStringList::InsertItem(int index, const String& s, TObject* obj)
{
    Changing();
    items_.insert(items_.begin() + index, Item{s, obj});
    Changed();
}

int TStringList::Add(const String& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, TObject* obj)
{
    int index;
    if (!sorted_) {
        index = Count();
    } else if (Find(s, index)) {
        switch (duplicates_) {
        // The existing item's index is returned and obj is neither stored nor freed, so it stays
        // with the caller. duplicates_ has no effect on an unsorted list, which never gets here.
        case dupIgnore: return index;
        case dupError: throw EStringListError(QStringLiteral("String list does not allow duplicates"));
        case dupAccept: break;
        }
    }
    InsertItem(index, s, obj);
    return index;
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* obj)
{
    if (sorted_)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index > Count())
        IndexError(index);
    InsertItem(index, s, obj);
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    Changing();
    TObject* obj = items_[size_t(index)].obj;
    // The item leaves the list before its object is deleted, so a destructor that looks at the
    // list no longer finds it.
    items_.erase(items_.begin() + index);
    if (ownsObjects_)
        delete obj;
    Changed();
}

void TStringList::Clear()
{
    if (items_.empty())
        return;
    Changing();
    std::vector<Item> old;
    // Swapped out first, so the list is already empty while the objects are deleted. Clearing an
    // empty list returns above and raises no events.
    old.swap(items_);
    if (ownsObjects_)
        for (Item& it : old)
            delete it.obj;
    Changed();
}

void TStringList::Exchange(int a, int b)
{
    if (a < 0 || a >= Count())
        IndexError(a);
    if (b < 0 || b >= Count())
        IndexError(b);
    Changing();
    std::swap(items_[size_t(a)], items_[size_t(b)]);
    Changed();
}

int TStringList::IndexOf(const String& s) const
{
    if (!sorted_)
        return TStrings::IndexOf(s);
    int i;
    return Find(s, i) ? i : -1;
}

// Binary search that needs items ordered by CompareStrings. Returns the first match, or else the
// insert position. In a, c, c, e a search for "c" hits index 1, goes on to the left and ends with
// index 1, found; "d" ends with index 3, not found.
bool TStringList::Find(const String& s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareStrings(items_[size_t(mid)].s, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                found = true; // keep going left: the first of equal strings
        }
    }
    index = lo;
    return found;
}

void TStringList::Sort()
{
    Changing();
    // A stable sort keeps items that compare equal, such as "A" and "a" when case is ignored, in
    // their previous order.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.s, b.s) < 0; });
    Changed();
}

void TStringList::CustomSort(const std::function<int(TStringList&, int, int)>& compare)
{
    if (Count() < 2)
        return;
    Changing();
    // sort an index permutation so the callback sees the list as it is
    std::vector<int> order(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        order[size_t(i)] = i;
    // order holds old indexes in their new sequence: c, a, b sorted alphabetically gives 1, 2, 0.
    // The callback's arguments are indexes into the unchanged list.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(items_[size_t(i)]);
    items_.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool v)
{
    if (sorted_ == v)
        return;
    // Sorted before the flag is set, so Find never works on an unordered list. Switching the flag
    // off leaves the order as it is.
    if (v)
        Sort();
    sorted_ = v;
}

void TStringList::SetCaseSensitive(bool v)
{
    if (caseSensitive_ == v)
        return;
    caseSensitive_ = v;
    // The comparison has just changed, so the old order may no longer suit the binary search.
    if (sorted_)
        Sort();
}

// ---------------------------------------------------------------------------------------------------------
// TList

namespace {
[[noreturn]] void ListIndexError(int index) { throw EListError(Format("List index out of bounds (%d)", {index})); }
}

void* TList::Get(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return items_[size_t(index)];
}

void TList::Put(int index, void* p)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    items_[size_t(index)] = p;
}

int TList::Add(void* p)
{
    items_.push_back(p);
    return Count() - 1;
}

// An index equal to Count() is allowed and appends.
void TList::Insert(int index, void* p)
{
    if (index < 0 || index > Count())
        ListIndexError(index);
    items_.insert(items_.begin() + index, p);
}

// Removes the pointer only; the list does not own what it points to.
void TList::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    items_.erase(items_.begin() + index);
}

// Removes the first occurrence and returns the index it had, or -1 when the pointer is not in the
// list.
int TList::Remove(void* p)
{
    const int i = IndexOf(p);
    if (i >= 0)
        Delete(i);
    return i;
}

int TList::IndexOf(const void* p) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)] == p)
            return i;
    return -1;
}

void TList::Exchange(int a, int b)
{
    if (a < 0 || a >= Count())
        ListIndexError(a);
    if (b < 0 || b >= Count())
        ListIndexError(b);
    std::swap(items_[size_t(a)], items_[size_t(b)]);
}

void TList::Move(int from, int to)
{
    if (from == to)
        return;
    void* p = Get(from);
    Delete(from);
    // The target counts positions after the removal: in A, B, C, D, Move(0, 2) leaves B, C, D and
    // then inserts A at 2, giving B, C, A, D.
    Insert(to, p);
}
