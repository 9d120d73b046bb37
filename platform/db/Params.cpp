/*
 * Stores the parameters of a statement and, for array execution, one value per row in each.
 * Lookups walk the list and ignore case, so of two namesakes the first one added answers.
 * Parameters are held by pointer, so a TParam reference outlives growth of the list, until Clear
 * or a Rebuild that drops it.
 */
#include "platform/db/Params.h"

#include "platform/rtl/Exceptions.h"

const Variant& TParam::Values(int i) const
{
    static const Variant null = Variant::Null();
    if (i < 0 || i >= int(values_.size()))
        return null;
    return values_[size_t(i)];
}

void TParam::SetValues(int i, const Variant& v)
{
    if (i >= 0 && i < int(values_.size()))
    {
        values_[size_t(i)] = v;
        return;
    }
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Parameter '%1': row %2 out of range").arg(name_).arg(i));
    // Writing past the end grows the array: with one row, setting row 3 makes four, and rows 1 and
    // 2 hold default Variants.
    if (i >= int(values_.size()))
        values_.resize(size_t(i) + 1);
    values_[size_t(i)] = v;
}

// At least one row stays, for Value() and SetValue() work on row 0.
void TParam::SetArraySize(int n) { values_.resize(size_t(std::max(n, 1))); }

TParam* TParams::FindParam(const String& name) const
{
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const String& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

TParam& TParams::Add(const String& name, TParamType type)
{
    items_.push_back(std::make_unique<TParam>(name, type));
    items_.back()->SetPosition(int(items_.size()) - 1);
    items_.back()->SetArraySize(arraySize_);
    return *items_.back();
}

TParam& TParams::CreateParam(TFieldType type, const String& name, TParamType pt)
{
    TParam& p = Add(name, pt);
    p.SetDataType(type);
    return p;
}

void TParams::SetArraySize(int n)
{
    arraySize_ = std::max(n, 1);
    for (auto& p : items_)
        p->SetArraySize(arraySize_);
}

void TParams::Rebuild(const std::vector<String>& names)
{
    std::vector<std::unique_ptr<TParam>> old;
    old.swap(items_);
    for (const String& n : names)
    {
        // An old parameter is claimed once: its slot is null after the move, so a name listed
        // twice gets a fresh second parameter.
        std::unique_ptr<TParam> kept;
        for (auto& o : old)
            if (o && o->Name().compare(n, Qt::CaseInsensitive) == 0)
            {
                kept = std::move(o);
                break;
            }
        if (!kept)
            kept = std::make_unique<TParam>(n);
        kept->SetPosition(int(items_.size()));
        items_.push_back(std::move(kept));
    }
}
