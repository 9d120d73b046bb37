#include "framework/data/Permissions.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <memory>

TMemTable *DrepturiAccess = nullptr;

namespace
{
const char *const RightsSql = "SELECT \r"
                              "  gf.codexternfunctie, \r"
                              "  gf.acces, \r"
                              "  f.Prot, \r"
                              "  f.denfunctie, \r"
                              "  f.ordine, \r"
                              "  f.modul, \r"
                              "  f.tipfunctie, \r"
                              "  f.obs, \r"
                              "  f.date_liste \r"
                              "FROM \r"
                              "   utilizator u \r"
                              "   INNER JOIN grupfunctie gf ON  u.codgruputilizator = gf.codgrupuser \r"
                              "   LEFT JOIN functie f ON  gf.codfunctie = f.codfunctie \r"
                              "WHERE\r"
                              "    u.codutilizator = ";

void LoadRights(TDataSet &Source)
{
    DrepturiAccess->CopyFieldDefs(Source);
    DrepturiAccess->CreateDataSet();
    DrepturiAccess->SetLogChanges(false);
    DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
    DrepturiAccess->SetIndexName("CodExternFunctie");
    Source.First();
    while (!Source.Eof())
    {
        DrepturiAccess->Append();
        for (int i = 0; i < Source.FieldCount() && i < DrepturiAccess->FieldCount(); ++i)
            DrepturiAccess->Fields(i)->SetValue(Source.Fields(i)->Value());
        DrepturiAccess->Post();
        Source.Next();
    }
}

bool LocateCode(const String &Code)
{
    return DrepturiAccess && DrepturiAccess->Active() && DrepturiAccess->FindKey({Variant(Trim(Code))});
}
} // namespace

void CloseDrepturiUser()
{
    delete DrepturiAccess;
    DrepturiAccess = nullptr;
}

void GetDrepturiUser(int64_t aCodUser)
{
    const TDateTime start = Now();
    CloseDrepturiUser();
    DrepturiAccess = new TMemTable(nullptr);
    if (Quelvar_POSTGRES)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Qlv32_MainSQLConnection);
        q->SetSQLText(String(RightsSql) + QString::number(aCodUser));
        q->Open();
        LoadRights(*q);
        return;
    }
    struct TimingLine
    {
        TDateTime start;
        ~TimingLine()
        {
            qlvdata::TraceMsg("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(double(Now()) - double(start))) + " End ",
                              "GetDrepturi ");
        }
    } timing{start};
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("QLVADMIN.PKG_USERFIRME.GET_DREPTURI_USER");
    if (sp->Params().Count() > 1)
        sp->Params()[1].SetAsLargeInt(aCodUser);
    sp->Open();
    auto copy = std::make_unique<TMemTable>(nullptr);
    copy->SetData(*sp);
    LoadRights(*copy);
}

int32_t GetDrepturiCodExtern(const String &CodExternFunctie)
{
    if (QLVDB_UserCode == 0)
        return 2147483647;
    if (!DrepturiAccess)
        GetDrepturiUser(QLVDB_UserCode);
    if (!LocateCode(CodExternFunctie))
        return 0;
    return DrepturiAccess->Fields(1)->AsInteger();
}

bool AccesDenied(const String &CodExternFunctie)
{
    if (CodExternFunctie.isEmpty())
        return false;
    if ((GetDrepturiCodExtern(CodExternFunctie) & 1) == 0)
    {
        MessageAccesDenied(CodExternFunctie);
        return true;
    }
    return false;
}

bool AccesGranted(const String &CodExternFunctie)
{
    if (CodExternFunctie.isEmpty())
        return true;
    if ((GetDrepturiCodExtern(CodExternFunctie) & 1) == 0)
    {
        qlvdata::TraceMsg("Denied:", DenFunctie(CodExternFunctie));
        return false;
    }
    return true;
}

void MessageAccesDenied(const String &CodExtern)
{
    qlvdata::ShowMessage(MLCtrl32->mlAccesInterzis________________________nuAiDreptulLaAceastaOptiune->Text(),
                         MLCtrl32->mlSistemDeSecuritate->Text(), qlvdata::TMsgDlgKind::Information);
    qlvdata::TraceMsg("Denied:", DenFunctie(CodExtern));
}

String DenFunctie(const String &CodExternFunctie)
{
    if (!DrepturiAccess || !DrepturiAccess->Active())
        return CodExternFunctie;
    TField *code = DrepturiAccess->FieldCount() > 0 ? DrepturiAccess->Fields(0) : nullptr;
    TField *den = DrepturiAccess->FindField("DenFunctie");
    if (!code || !den)
        return CodExternFunctie;
    if (!DrepturiAccess->IsEmpty() && code->AsString() == CodExternFunctie)
        return den->AsString();
    if (LocateCode(CodExternFunctie))
        return den->AsString();
    return CodExternFunctie;
}
