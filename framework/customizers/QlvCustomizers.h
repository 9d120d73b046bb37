#pragma once
// The registry of customizer classes per target class: a target looks up its own class when it is built,
// creates one instance of every class registered for it and keeps them.

#include "framework/controls/QlvCustomizer.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

// A customizer class: what is registered, and how an instance is made with the plain constructor.
struct TQlvCustomizerClass
{
    std::type_index Type = typeid(TQlvCustomizer);
    TQlvCustomizer* (*Make)() = nullptr;
    TQlvCustomizer* Create() const { return Make ? Make() : nullptr; }
    bool operator==(const TQlvCustomizerClass& o) const { return Type == o.Type; }
};
template <class T> TQlvCustomizerClass QlvCustomizerClass()
{
    return {typeid(T), []() -> TQlvCustomizer* { return new T(); }};
}
using TQlvCustomizerClasses = std::vector<TQlvCustomizerClass>;

class TQlvGlobalCustomizersManager
{
public:
    // Appends customizerClass to objectClass's entry (the same class may stand twice); the release flag is
    // accepted and not kept: no target relies on it.
    void RegisterCustomizer(std::type_index objectClass, TQlvCustomizerClass customizerClass, bool releaseOnDestroy = false);
    template <class TTarget, class TCust> void RegisterCustomizer(bool releaseOnDestroy = false)
    {
        RegisterCustomizer(typeid(TTarget), QlvCustomizerClass<TCust>(), releaseOnDestroy);
    }
    // A copy of the entry of exactly that class (never through its bases); empty when none.
    TQlvCustomizerClasses GetCustomizers(std::type_index objectClass) const;

protected:
    std::vector<std::type_index> FObjectClasses;
    std::vector<TQlvCustomizerClasses> FCustomizersList;
};

// The one registry of the process, made at start-up by InstallFrameworkHooks (or on first use) and freed at exit.
extern TQlvGlobalCustomizersManager* QlvCustomizersManager;
TQlvGlobalCustomizersManager& GetCustomizersManager();
void CreateCustomizersManager();

// Creates one instance of every class registered for objectClass and adds it to Target.
void AddRegisteredCustomizers(IQlvCustomized& Target, std::type_index objectClass);
