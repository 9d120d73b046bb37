#include "framework/customizers/QlvCustomizers.h"

#include <memory>

void TQlvGlobalCustomizersManager::RegisterCustomizer(std::type_index objectClass, TQlvCustomizerClass customizerClass,
                                                      bool)
{
    for (size_t i = 0; i < FObjectClasses.size(); ++i)
        if (FObjectClasses[i] == objectClass)
        {
            FCustomizersList[i].push_back(customizerClass);
            return;
        }
    FObjectClasses.push_back(objectClass);
    FCustomizersList.push_back({customizerClass});
}

TQlvCustomizerClasses TQlvGlobalCustomizersManager::GetCustomizers(std::type_index objectClass) const
{
    for (size_t i = 0; i < FObjectClasses.size(); ++i)
        if (FObjectClasses[i] == objectClass)
            return FCustomizersList[i];
    return {};
}

namespace
{
std::unique_ptr<TQlvGlobalCustomizersManager> g_Manager;
}

TQlvGlobalCustomizersManager* QlvCustomizersManager = nullptr;

void CreateCustomizersManager()
{
    if (g_Manager)
        return;
    g_Manager = std::make_unique<TQlvGlobalCustomizersManager>();
    QlvCustomizersManager = g_Manager.get();
}

TQlvGlobalCustomizersManager& GetCustomizersManager()
{
    CreateCustomizersManager();
    return *QlvCustomizersManager;
}

void AddRegisteredCustomizers(IQlvCustomized& Target, std::type_index objectClass)
{
    for (const TQlvCustomizerClass& c : GetCustomizersManager().GetCustomizers(objectClass))
        Target.AddCustomizer(c.Create());
}
