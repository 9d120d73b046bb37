// The production-structure importer: its folder and the structure file of an order.
#include "production/ImpProdKELTA.h"

#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"


namespace
{
void Eroare(const String &Text, const String &Titlu = String())
{
    MultiLangMsgDlg(Text, Titlu, mtError, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

TImpProdKELTA::TImpProdKELTA()
{
    // Stand-in: production recipes (TImpProdKELTA.InitVariabileIni, AduNomenclatoare, the structure reading and the
    // recipe and project it builds): the structure file is found, but nothing is imported from it
    ImportaStructura = [](const String &) { return false; };
}

TImpProdKELTA::~TImpProdKELTA() = default;

bool TImpProdKELTA::CheckDirImpProd()
{
    String dir;
    if (KConst)
    {
        TConstObj *c = KConst->GetConstObj("XDirImpSysProd", true);
        if (c->Cod > 0)
            dir = Trim(c->AsString());
    }
    if (dir.isEmpty())
    {
        Eroare("Nu ai setat in constanta directorul pentru import date !");
        return false;
    }
    if (!DirectoryExists(dir))
    {
        Eroare(Format("Nu exista directorul \"%s\"", {dir}));
        return false;
    }
    DirImpProd = IncludeTrailingPathDelimiter(dir);
    return true;
}

bool TImpProdKELTA::PreiaStructura()
{
    if (Trim(NrCmd).isEmpty())
        return false;
    if (!CheckDirImpProd())
        return false;
    const String xlsx = DirImpProd + NrCmd + ".xlsx", xls = DirImpProd + NrCmd + ".xls";
    if (FileExists(xlsx))
    {
        // the reader takes the ".xls" name
        if (FileExists(xls))
            DeleteFile(xls);
        CopyFile(xlsx, xls, false);
        Fisier = xls;
    }
    else if (FileExists(xls))
        Fisier = xls;
    else
    {
        Eroare("Fisier de import inexistent !", "Eroare");
        return false;
    }
    return ImportaStructura && ImportaStructura(Fisier);
}
