#include "documents/DeschideDoc.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <map>

namespace
{
std::map<int32_t, TDeschideEditForm> &Deschizatori()
{
    static std::map<int32_t, TDeschideEditForm> m;
    return m;
}
} // namespace

void InregistreazaEditForm(int32_t TipDoc, TDeschideEditForm Deschide)
{
    Deschizatori()[TipDoc] = std::move(Deschide);
}

bool AreEditForm(int32_t TipDoc)
{
    return Deschizatori().count(TipDoc) > 0;
}

void DeschideEditForm(TCustomForm *AllignForm, int64_t CodDoc, int32_t TipDoc, bool DisallowEdit, bool DisallowPrint,
                      bool IsDelete, int64_t CodLinieDeSters, TNotifyEvent BeforeShowEditForm, int32_t TipCasadeMarcat,
                      bool AutoPrint)
{
    const auto it = Deschizatori().find(TipDoc);
    if (it == Deschizatori().end())
        throw Exception("Documentele de tipul " + IntToStr(TipDoc) + " nu au formular de editare");
    it->second({AllignForm, CodDoc, TipDoc, DisallowEdit, DisallowPrint, IsDelete, CodLinieDeSters, BeforeShowEditForm,
                TipCasadeMarcat, AutoPrint});
}

// Stand-in: TFrmUrmarirePretIn: the purchase-price history window of an article; nothing is shown
void ViewPretIntrare(int64_t, bool) {}
