// The recipe and the project an order line is produced by: chosen among its article's, proposed from the client-order
// line an internal line comes from, and the line's materials and labour filled from the recipe.
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace
{
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

int64_t Intreg(const String &Sql)
{
    auto q = Deschide(Sql);
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

int64_t Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

double Real(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The only row, or the one marked default (its IMPLICIT column 1); 0 when neither.
int64_t UnicaSauImplicita(TDataSet *d)
{
    if (d->RecordCount() == 1)
    {
        d->First();
        return d->Fields(0)->AsLargeInt();
    }
    for (d->First(); !d->Eof(); d->Next())
        if (Camp(d, "IMPLICIT") == 1)
            return d->Fields(0)->AsLargeInt();
    return 0;
}
} // namespace

namespace NProdCompDB
{
bool AlegeDinLista(TDataSet *Randuri, const String &Titlu, TControl *aCtrl, int64_t &Ales)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    std::vector<int64_t> coduri;
    for (Randuri->First(); !Randuri->Eof(); Randuri->Next())
    {
        auto *item = new TQlvListDlgItem;
        String text;
        for (int i = 0; i < Randuri->FieldCount() && i < 3; ++i)
            text += (i ? "  " : "") + Randuri->Fields(i)->AsString();
        item->Display = text;
        dlg.Add(item);
        coduri.push_back(Randuri->Fields(0)->AsLargeInt());
    }
    if (coduri.empty())
        return false;
    const int r = dlg.Execute(aCtrl);
    if (r < 0 || r >= int(coduri.size()))
        return false;
    Ales = coduri[size_t(r)];
    return true;
}

bool SelectReteta(TDataSet *CmdProdMat, TDataSet *CmdProdMan, TDataSet *Comand1, TQlvDBDataConnection *,
                  TControl *aCtrl, int64_t &CodReteta, int32_t &TipReteta, double &CoefInd, TDateTime DataRef,
                  int64_t Sectie, bool Unica, int64_t CodCmdCli1, bool DinPreluari, int64_t, const TAlegeReteta &Alege)
{
    if (Real(Comand1, "CantAcceptat") == 0)
    {
        MultiLangMsgDlg("Cantitate acceptata zero ...", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    const int64_t obiect = Camp(Comand1, "CodObiect");
    auto retete =
        Deschide("SELECT codprodcomp, COALESCE(obs, '') AS obs, data, COALESCE(implicit, 0) AS implicit "
                 "FROM <OWNER>.prodcomp WHERE codobiect = " +
                 IntToStr(obiect) + " AND COALESCE(anulat, 0) = 0 AND COALESCE(inactiv, 0) = 0 ORDER BY codprodcomp");
    int64_t ales = 0;
    bool luat = false;
    if (CodCmdCli1 > 0)
    {
        // the client line's own recipe, else its project's
        const int64_t propus =
            Intreg("SELECT COALESCE(NULLIF(c1.codreteta, 0), (SELECT MAX(pn.codreteta) FROM <OWNER>.proiectnod pn "
                   "WHERE pn.codproiect = c1.codproiect AND COALESCE(pn.nodoriginal, 0) = 0), 0) FROM "
                   "<OWNER>.comanda1 c1 WHERE c1.codcomanda1 = " +
                   IntToStr(CodCmdCli1));
        if (propus > 0)
        {
            CodReteta = propus;
            retete->Locate("CODPRODCOMP", Variant(static_cast<long long>(propus)));
            if (DinPreluari)
            {
                ales = propus;
                luat = true;
            }
        }
    }
    else
        CodReteta = 0;
    if (!luat && Unica)
    {
        ales = UnicaSauImplicita(retete.get());
        luat = ales > 0;
    }
    if (!luat)
    {
        luat = Alege ? Alege(retete.get(), ales) : AlegeDinLista(retete.get(), "Articole compuse", aCtrl, ales);
        if (!luat)
            return false;
    }
    auto r = Deschide("SELECT COALESCE(cant, 0), COALESCE(cantum1, 0), COALESCE(pret, 0), COALESCE(tipreteta, 0), "
                      "COALESCE(coefindirecte, 0) FROM <OWNER>.prodcomp WHERE codprodcomp = " +
                      IntToStr(ales));
    if (r->IsEmpty() || r->Fields(0)->AsFloat() <= 0)
    {
        MultiLangMsgDlg("Reteta incoerenta", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        CodReteta = 0;
        TipReteta = 0;
        CoefInd = 0;
        return true;
    }
    const double cant = r->Fields(0)->AsFloat(), cantUM1 = r->Fields(1)->AsFloat(), pret = r->Fields(2)->AsFloat();
    int mds = 1;
    if (CmdProdMat)
        GetRecordsProdMat1(CmdProdMat, Comand1, mds, ales, cant, cantUM1, pret, DataRef, false, nullptr);
    if (CmdProdMan)
        GetRecordsProdMan1(CmdProdMan, Comand1, ales, cant, pret, Sectie, 0, mds, nullptr);
    CodReteta = ales;
    TipReteta = int32_t(r->Fields(3)->AsLargeInt());
    CoefInd = r->Fields(4)->AsFloat();
    return true;
}
} // namespace NProdCompDB

namespace NProiectDB
{
bool SelectProiect(TDataSet *, TQlvDBDataConnection *, int64_t, int64_t CodObiect, double, double, double, double,
                   double, int64_t &CodProiect, int64_t &CodReteta, bool UseGeneric, bool Unica, bool, TControl *Key,
                   const TAlegeProiect &Alege)
{
    // Stand-in: production launch: the equivalence nodes of the chosen project are not proposed
    auto proiecte =
        Deschide("SELECT codproiect, versiune, dataproiect, COALESCE(implicit, 0) AS implicit FROM "
                 "<OWNER>.proiect WHERE codobiectprod = " +
                 IntToStr(CodObiect) + " AND COALESCE(activ, 1) = 1 AND COALESCE(ascuns, 0) = 0" +
                 (UseGeneric ? String() : String(" AND COALESCE(generic, 0) = 0")) + " ORDER BY codproiect");
    int64_t ales = Unica ? UnicaSauImplicita(proiecte.get()) : 0;
    if (ales <= 0)
    {
        const bool ok = Alege ? Alege(proiecte.get(), ales)
                              : NProdCompDB::AlegeDinLista(proiecte.get(), "Proiecte produse complexe", Key, ales);
        if (!ok || ales <= 0)
            return false;
    }
    CodProiect = ales;
    CodReteta = NProiectDB::GetCodRetetaDinProiect(ales);
    return true;
}
} // namespace NProiectDB
