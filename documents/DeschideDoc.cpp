#include "documents/DeschideDoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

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

// The input-price history window comes with the receipts; until then nothing is shown.
void ViewPretIntrare(int64_t, bool) {}

int64_t GetCodExpertiza(int64_t CodAnaliza, int64_t CodDoc, int64_t TipDoc, int64_t &Cate)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COUNT(DISTINCT CODEXPERT), MIN(CODEXPERT) FROM <OWNER>.EXPERT WHERE CODDOC = " +
                 IntToStr(CodDoc) + " AND TIPDOC = " + IntToStr(TipDoc) +
                 (CodAnaliza > 0 ? " AND CODANALIZA = " + IntToStr(CodAnaliza) : String()));
    q.Open();
    Cate = q.Fields(0)->AsLargeInt();
    return Cate == 1 ? q.Fields(1)->AsLargeInt() : -1;
}
