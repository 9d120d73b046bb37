// The recipe and the project an order line is produced by: chosen among its article's, proposed from the client-order
// line an internal line comes from, and the line's materials and labour filled from the recipe.
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/ProdLansare.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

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
std::function<bool(const TNodEchivCerere &)> ArataNodEchiv = [](const TNodEchivCerere &c)
{
    ProdLansare::ArataNodEchiv(c.EditMode, c.CodProiect, c.CodComanda1, c.CodObiect, c.CantAcceptat, c.AcceptUM1, c.D1,
                               c.D2, c.D3, c.NodEch);
    return false;
};

namespace
{
int64_t GetCodReteta(int64_t CodProiect)
{
    auto q = Deschide("SELECT CodReteta from <OWNER>.ProiectNod where NodOriginal = 0 and codProiect = " +
                      IntToStr(CodProiect));
    return q->RecordCount() == 1 && !q->Fields(0)->IsNull() ? q->Fields(0)->AsLargeInt() : 0;
}

void StergeEchivalente(TDataSet *NodEchiv)
{
    if (!NodEchiv || !NodEchiv->Active())
        return;
    for (NodEchiv->Last(); !NodEchiv->IsEmpty(); NodEchiv->Last())
        NodEchiv->Delete();
}

bool Gaseste(TDataSet *v, const char *Campuri, const std::vector<Variant> &Valori)
{
    return Valori.size() == 1 ? v->Locate(Campuri, Valori[0]) : v->Locate(Campuri, VarArrayOf({Valori[0], Valori[1]}));
}
} // namespace

bool SelectProiect(TDataSet *NodEchiv, TQlvDBDataConnection *DCProiect, int64_t CodComanda1, int64_t CodObiect,
                   double Acceptat, double AcceptUM1, double D1, double D2, double D3, int64_t &CodProiect,
                   int64_t &CodReteta, bool UseGeneric, bool Unica, bool GenerareGeneric, TControl *Key,
                   const TAlegeProiect &Alege)
{
    int64_t vechi = CodProiect;
    CodProiect = 0;
    CodReteta = 0;
    bool rezultat = false;
    MsgHolderTrace("OldCodProiect: ", IntToStr(vechi));
    if (Acceptat == 0)
    {
        MultiLangMsgDlg("Cantitate acceptata zero ...", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // the lookup view of the projects: the connection's, else the module's own list
    std::unique_ptr<TQlvDBSQLTable> propriu;
    TDataSet *v = nullptr;
    const auto redeschide = [&]
    {
        if (DCProiect)
        {
            DCProiect->EnsureConnected();
            v = DCProiect->GetDataSet();
        }
        if (v)
        {
            v->Close();
            v->Open();
            return;
        }
        if (!propriu)
        {
            propriu = std::make_unique<TQlvDBSQLTable>(nullptr);
            propriu->SetConnection(Qlv32_MainSQLConnection);
        }
        propriu->Close();
        propriu->SetSQLText(ProiectDB->SqlView("ViewMic"));
        propriu->Open();
        v = propriu.get();
    };
    const auto echivalente = [&](bool Skip)
    {
        MsgHolderTrace("Intru pe echivalente");
        TNodEchivCerere c;
        c.CodProiect = CodProiect;
        c.CodComanda1 = CodComanda1;
        c.CantAcceptat = Acceptat;
        c.AcceptUM1 = AcceptUM1;
        c.D1 = D1;
        c.D2 = D2;
        c.D3 = D3;
        c.NodEch = NodEchiv;
        c.aDCProiect = DCProiect;
        c.CodObiect = CodObiect;
        c.SkipModificari = Skip;
        c.InitObjectsAttrFromNodEchiv = ProiectDB->Constanta("AutoValAtributCmd") == 1;
        if (ArataNodEchiv && ArataNodEchiv(c))
        {
            CodProiect = 0;
            MultiLangMsgDlg("Proiect incoerent", String(), mtError, taCenter, {mbOK}, mbOK, 0);
            StergeEchivalente(NodEchiv);
        }
    };
    try
    {
        if (!ProiectDB)
            TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
        ProiectDB->CodObiect = CodObiect;
        redeschide();
        MsgHolderTrace("DC filtrat (inreg) : ", IntToStr(v->RecordCount()));
        const int64_t generic = NProdCompDB::GetCodObiectGeneric(CodObiect);
        MsgHolderTrace("CodObiectGeneric: ", IntToStr(generic));
        if (GenerareGeneric)
        {
            MsgHolderTrace("Generare generic: DA");
            const auto cheie = [](int64_t o) { return std::vector<Variant>{Variant(1LL), Variant(static_cast<long long>(o))}; };
            if (!Gaseste(v, "Generic;CodObiectProd", cheie(generic)) && !Gaseste(v, "Generic;CodObiectProd", cheie(CodObiect)) &&
                GenereazaProiectGeneric(generic, CodObiect))
            {
                MsgHolderTrace("Am generat proiect generic");
                redeschide();
            }
        }
        if (Unica)
        {
            MsgHolderTrace("Unica:", "DA");
            // the projects with the first hundred keys are not taken without asking
            v->SetFilter("CodProiect > 100");
            v->SetFiltered(true);
            int64_t utilizare = 0;
            bool luat = false;
            if (v->RecordCount() == 1)
            {
                MsgHolderTrace("DC filtrat:", "1 record");
                v->First();
                luat = true;
            }
            else if (v->RecordCount() >= 2)
            {
                MsgHolderTrace("DC filtrat:", "multirecord");
                luat = v->Locate("Implicit", Variant(1LL)) || v->Locate("Generic", Variant(1LL));
            }
            if (luat)
            {
                rezultat = true;
                CodProiect = Camp(v, "CodProiect");
                utilizare = Camp(v, "CodUtilizare");
                MsgHolderTrace("Gasit implicit(cod utilizare):", IntToStr(utilizare));
                CodProiect = utilizare >= 1 ? utilizare : GetCodPrjAscuns(CodProiect);
            }
            MsgHolderTrace("CodUtilizare:", IntToStr(utilizare));
            v->SetFiltered(false);
            if (CodObiect != generic)
            {
                MsgHolderTrace("CodObiect <> CodObiectGeneric:", IntToStr(CodObiect) + "<>" + IntToStr(generic));
                echivalente(true);
            }
        }
        else if (UseGeneric || v->RecordCount() >= 2)
        {
            MsgHolderTrace("Use generic sau multirecord");
            const int64_t functional = vechi > 0 ? GetValInt(vechi, "CODPROIECT", "CODUTILIZARE", "PROIECT") : 0;
            if (functional > 0)
                vechi = functional;
            int64_t ales = vechi;
            bool ok = false;
            if (Alege)
                ok = Alege(v, ales) && v->Locate("CodProiect", Variant(static_cast<long long>(ales)));
            else if (TQlvDBDataViewProps *props = GetDataViewProps(v))
            {
                QChar enter(13);
                const int r = props->ShowSearch(enter, nullptr, -1, vechi, 0);
                MsgHolderTrace("Modal result (trebuie sa fie 1):", IntToStr(r));
                ok = r == 1 && !v->IsEmpty();
            }
            if (ok)
            {
                const int64_t utilizare = Camp(v, "CodUtilizare");
                int64_t cod = Camp(v, "CodProiect");
                MsgHolderTrace("Am selectat proiectul:", IntToStr(utilizare) + "-" + IntToStr(cod));
                if (cod != 0)
                {
                    if (ProiectDB->Constanta("RetPrjModif") != 1)
                        cod = utilizare >= 1 ? utilizare : GetCodPrjAscuns(cod);
                    CodProiect = cod;
                    if (UseGeneric)
                        echivalente(false);
                    else
                        CodReteta = GetCodReteta(cod);
                }
                else
                    StergeEchivalente(NodEchiv);
                rezultat = true;
            }
        }
        MsgHolderTrace("CodProiect:", IntToStr(CodProiect));
        MsgHolderTrace("UseGeneric:", UseGeneric ? "DA" : "NU");
    }
    catch (const Exception &e)
    {
        MsgHolderTrace("Nu a trecut", e.Message());
    }
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return rezultat;
}
} // namespace NProiectDB
