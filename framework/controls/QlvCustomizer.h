#pragma once
// Customizers: small objects that adapt a titled form, a toolbar, a search form or a number book right after
// it is built. The targets implement IQlvCustomized; the registry is framework/customizers/QlvCustomizers.h.

#include "platform/rtl/Classes.h"

#include <vector>

class TQlvCustomizer : public TObject
{
public:
    ~TQlvCustomizer() override = default;
    // Adapts Sender; the base leaves it as it is.
    virtual void Customize(TObject* Sender) {}
};

using TQlvCustomizers = std::vector<TQlvCustomizer*>;

class IQlvCustomized
{
public:
    virtual ~IQlvCustomized() = default;
    // None for a negative index or one past the end.
    virtual TQlvCustomizer* GetCustomizer(int Index) const = 0;
    // Ignores none and an instance already held.
    virtual void AddCustomizer(TQlvCustomizer* Customizer) = 0;
    // The last instance takes the removed one's place; the removed one is not freed.
    virtual void RemoveCustomizer(TQlvCustomizer* Customizer) = 0;
    virtual void RemoveAll(bool FreeOnRemove) = 0;
};
