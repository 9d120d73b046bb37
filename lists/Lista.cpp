#include "lists/Lista.h"

void TQlvLista::AddParam(const String &Name, const Variant &Value)
{
    const String key = UpperCase(Name);
    for (auto &p : FParams)
        if (p.first == key)
        {
            p.second = Value;
            return;
        }
    FParams.emplace_back(key, Value);
}

Variant TQlvLista::ParamValue(const String &Name) const
{
    const String key = UpperCase(Name);
    for (const auto &p : FParams)
        if (p.first == key)
            return p.second;
    return Variant();
}

bool TQlvLista::HasParam(const String &Name) const
{
    const String key = UpperCase(Name);
    for (const auto &p : FParams)
        if (p.first == key)
            return true;
    return false;
}

bool isActualizJobsFields = false;
bool SetParamJob = false;
int32_t aCodJob1 = 0;

TQlvLista::TQlvLista(int32_t ID, TComponent *Sender) : ListID(ID)
{
    if (Sender && Sender->Tag() >= 1)
        ListVer = int32_t((uint32_t(Sender->Tag()) >> 16) & 0xFFFF);
}

bool TQlvLista::SaveJobsFields(TQlvSQLConnection *)
{
    return true;
}
