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

#include "platform/rtl/Strings.h"

#include <functional>
#include <map>

// The registry of customizer classes per form class: a form creates one customizer of each registered class.
class TQlvGlobalCustomizersManager
{
public:
    using TCustomizerClass = std::function<TQlvCustomizer*()>;
    void RegisterCustomizer(const String& TargetClass, TCustomizerClass Make) { FClasses[TargetClass].push_back(std::move(Make)); }
    // Empty when none is registered for that class.
    std::vector<TCustomizerClass> GetCustomizers(const String& TargetClass) const
    {
        auto it = FClasses.find(TargetClass);
        return it == FClasses.end() ? std::vector<TCustomizerClass>() : it->second;
    }
    void Clear() { FClasses.clear(); }

private:
    std::map<String, std::vector<TCustomizerClass>> FClasses;
};

inline TQlvGlobalCustomizersManager& GetCustomizersManager()
{
    static TQlvGlobalCustomizersManager manager;
    return manager;
}
