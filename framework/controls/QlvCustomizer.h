#pragma once
// Customizers: objects that adjust a form after it is built (registered per form class by the text layer).

#include "platform/rtl/Classes.h"

#include <vector>

class TCustomForm;

class TQlvCustomizer : public TObject
{
public:
    ~TQlvCustomizer() override = default;
    virtual void Customize(TCustomForm* Target) = 0;
    bool FReleaseOnRemove = false;
};

using TQlvCustomizers = std::vector<TQlvCustomizer*>;

class IQlvCustomized
{
public:
    virtual ~IQlvCustomized() = default;
    virtual TQlvCustomizer* GetCustomizer(int Index) const = 0;
    virtual void AddCustomizer(TQlvCustomizer* Customizer) = 0;
    virtual void RemoveCustomizer(TQlvCustomizer* Customizer) = 0;
    virtual void RemoveAll(bool FreeOnRemove) = 0;
};
