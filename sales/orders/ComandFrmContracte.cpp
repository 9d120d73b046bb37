// Payment days, prices and discounts of every order line taken from the partner's contracts: from the contract line
// a line comes from, from the order's contract, or from a contract of the partner found automatically or chosen.
// The lines are rewritten through the lines table's clone (the grid stays where it is); the line values, the
// header's totals, the invoiceable taxes, the margins and the credit are brought up to date afterwards.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <utility>

using comandfrm::Cod;
using comandfrm::Real;
using iesirifrm::In;
using intrarifrm::TGarda;

namespace
{
double R(double v, int z)
{
    return QlvRound(v, z);
}

// What a contract gives a line.
struct TTermen
{
    int64_t ZC = 0;
    double Pret = 0, PD = 0;
};

// The line's article in contract CodContract at DataRef: by article, or by the article's class for a contract of
// classes; a line's own dates take precedence over the contract's. False (and zeros) when the contract lacks it.
bool GetZileCPret(int64_t CodContract, TDateTime DataRef, int64_t CodObiect, TTermen &T)
{
    T = TTermen{};
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataRef) + "', 'DD.MM.YYYY')";
    const String perioada = data + " BETWEEN COALESCE(C1.DATASTART, C.DATASTART) AND COALESCE(C1.DATASTOP, C.DATASTOP)";
    const String contract = IntToStr(CodContract), obiect = IntToStr(CodObiect);
    auto q = qlvtools::OpenSql(
        "SELECT C1.ZILEC, C1.PRET, C1.PROCDISC FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = "
        "C1.CODCONTRACT WHERE C1.CODCONTRACT = " +
            contract + " AND C1.CODOBIECT = " + obiect + " AND COALESCE(C.TIPARTICOL, 0) = 0 AND " + perioada +
            " UNION ALL SELECT C1.ZILEC, C1.PRET, C1.PROCDISC FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.CONTRACT C ON "
            "C.CODCONTRACT = C1.CODCONTRACT JOIN <OWNER>.NART A ON A.CLASA = C1.CODCLASA JOIN <OWNER>.NARTOBJ O ON "
            "O.CODARTICOL = A.CODARTICOL WHERE C1.CODCONTRACT = " +
            contract + " AND O.CODOBIECT = " + obiect + " AND C.TIPARTICOL = 1 AND " + perioada,
        Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return false;
    auto nr = [&](int i) { return q->Fields(i)->IsNull() ? 0.0 : q->Fields(i)->AsFloat(); };
    T.ZC = int64_t(nr(0));
    T.Pret = nr(1);
    T.PD = nr(2);
    return true;
}

bool PreluareAutomataPret()
{
    const int64_t usr = TFrmComenzi::Constanta("PUOfertaFaraDlgUsr");
    if (usr != 0)
        return usr == 1;
    return TFrmComenzi::Constanta("PretOfertaFaraDialog") == 1;
}

void Scrie(TDataSet *d, const char *Camp, double v)
{
    if (TField *f = d->FindField(Camp))
        f->SetAsFloat(v);
}

// CoefDiscMaj and PUReal after ProcDisc changed.
void LantPret(TDataSet *d)
{
    const double coef = TDiscountObj::GetUnitar(Real(d, "ProcDisc")) * TDiscountObj::GetUnitar(Real(d, "AdDim"));
    Scrie(d, "CoefDiscMaj", coef);
    Scrie(d, "PUReal", R(coef * Real(d, "PretOrig"), 7));
}

// The line of the clone adjusted from the contract line it comes from (zeros when that line is gone).
void AjusteazaDinLinieContract(TDataSet *c)
{
    const int64_t linie = Cod(c, "CodContract1");
    intrarifrm::Edit(c);
    Scrie(c, "Scadenta", double(GetValInt(linie, "CODCONTRACT1", "ZILEC", "CONTRACT1")));
    Scrie(c, "PU", GetValFloat(linie, "CODCONTRACT1", "PRET", "CONTRACT1"));
    Scrie(c, "PretOrig", Real(c, "PU"));
    Scrie(c, "ProcDisc", GetValFloat(linie, "CODCONTRACT1", "PROCDISC", "CONTRACT1"));
    LantPret(c);
    c->Post();
}

// A contract lookup applied to the line of the clone.
void Aplica(TDataSet *c, const TTermen &T)
{
    intrarifrm::Edit(c);
    if (T.ZC >= 0)
        Scrie(c, "Scadenta", double(T.ZC));
    if (T.Pret != 0)
    {
        Scrie(c, "PU", T.Pret);
        Scrie(c, "PretOrig", T.Pret);
    }
    if (T.PD != 0)
    {
        Scrie(c, "ProcDisc", T.PD);
        LantPret(c);
    }
    c->Post();
}
} // namespace

void TFrmComenzi::Preluarezileplatadincontracte1Click(TObject *)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    if (!m || !l || !l->Active() || l->IsEmpty())
        return;
    // 1
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    bool artLiber = false;
    TMemTable *c = m->Comand1->Clone();
    // each line's value and discount percent before the command, for the totals afterwards
    std::map<int64_t, std::pair<double, double>> inainte;
    for (c->First(); !c->Eof(); c->Next())
        inainte[Cod(c, "CodComanda1")] = {Real(c, "Valoare"), Real(c, "ProcDisc")};
    c->First();
    // 2: one reference date for every line
    TDateTime dataRef = H("DataDoc")->AsDateTime();
    TField *termen = c->FindField("Termen");
    if (termen && !termen->IsNull() && PretLaDataLivrarii(int32_t(HI("Partener"))))
        dataRef = termen->AsDateTime();
    const int64_t contractAntet = HI("CodContract");
    // 3
    for (c->First(); !c->Eof(); c->Next())
    {
        if (Cod(c, "CodContract1") != 0)
            AjusteazaDinLinieContract(c);
        else if (contractAntet < 1)
            artLiber = true;
        else
        {
            TTermen t;
            GetZileCPret(contractAntet, dataRef, Cod(c, "CodObiect"), t);
            Aplica(c, t);
        }
    }
    // 4: the partner's contracts for the free lines of an order without a contract
    if (artLiber && contractAntet == 0)
    {
        if (!DCContrC)
        {
            DCContrC = new TQlvDBDataConnection(this);
            DCContrC->SetName("DCContrC");
            DCContrC->AutoConnect = false;
            TQlvDBDataConnection *dc = DCContrC;
            DCContrC->OnConnect = [dc](TObject *)
            {
                if (dc->DataSet())
                    return;
                TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
                dc->SetDataSet(ProiectSecDB->ViewMicContrC->GetView(0));
            };
        }
        DCContrC->EnsureConnected();
        ProiectSecDB->SetForParams(false);
        ProiectSecDB->SetCodPart(HI("Partener"));
        ProiectSecDB->SetDataRef(dataRef);
        ProiectSecDB->SetCodContract(0);
        TDataSet *v = DCContrC->DataSet();
        v->Close();
        v->Open();
        auto liniiLibere = [&](const std::function<void()> &Fa)
        {
            for (c->First(); !c->Eof(); c->Next())
                if (Cod(c, "CodContract1") == 0)
                    Fa();
        };
        int64_t contract = 0;
        bool aplicat = true;
        if (v->RecordCount() == 1)
            contract = v->FieldByName("CODCONTRACT")->AsLargeInt();
        else if (PreluareAutomataPret())
        {
            // the view is by contract date: from the newest back, the first contract that has the article
            liniiLibere(
                [&]
                {
                    TTermen t;
                    for (v->Last(); !v->Bof(); v->Prior())
                    {
                        if (GetZileCPret(v->FieldByName("CODCONTRACT")->AsLargeInt(), dataRef, Cod(c, "CodObiect"), t))
                            break;
                        if (v->RecNo() <= 1)
                            break;
                    }
                    Aplica(c, t);
                });
            aplicat = false;
        }
        else
        {
            bool ales = false;
            if (AlegeContract)
                ales = AlegeContract(contract);
            else if (TQlvDBDataViewProps *p = DCContrC->Props())
            {
                QChar k(13);
                ales = p->ShowSearch(k, BAddSpec, -1, 0, -1) == mrOk;
                if (ales)
                    contract = p->View()->FieldByName("CODCONTRACT")->AsLargeInt();
            }
            if (!ales || contract < 1)
                contract = 0;
        }
        if (aplicat && contract >= 1)
            liniiLibere(
                [&]
                {
                    TTermen t;
                    GetZileCPret(contract, dataRef, Cod(c, "CodObiect"), t);
                    Aplica(c, t);
                });
    }
    // The form's line reactions do not see the clone's writes: each line's value and its discount share go into the
    // header's totals here, as the line engine counts them, with the grid's controls off and its line kept.
    const int64_t curenta = Cod(l, "CodComanda1");
    {
        intrarifrm::TFaraAfisare fara(l);
        TGarda garda(fSkipFromModiCampLinie);
        double valTot = DocArtObj ? DocArtObj->ValTot() : 0, valDisc = DocArtObj ? DocArtObj->ValDiscount() : 0;
        const bool cuTaxe = DocArtObj && DocArtObj->FacturezTaxeAsociate;
        // the taxes that follow a line whose price changed
        if (cuTaxe)
            for (l->First(); !l->Eof(); l->Next())
            {
                const auto vechi = inainte.find(Cod(l, "CodComanda1"));
                if (Cod(l, "Taxa") != 1 && vechi != inainte.end() &&
                    R(Real(l, "CantAcceptat") * Real(l, "PU"), 7) != vechi->second.first)
                    DocArtObj->CheckTaxeFacturabile(true);
            }
        for (l->First(); !l->Eof(); l->Next())
        {
            const auto vechi = inainte.find(Cod(l, "CodComanda1"));
            const double v0 = vechi != inainte.end() ? vechi->second.first : 0,
                         p0 = vechi != inainte.end() ? vechi->second.second : 0;
            const double v1 = R(Real(l, "CantAcceptat") * Real(l, "PU"), 7), p1 = Real(l, "ProcDisc");
            if (v1 != Real(l, "Valoare"))
            {
                intrarifrm::Edit(l);
                Scrie(l, "Valoare", v1);
                l->Post();
            }
            const double d0 = R(v0 * p0 / 100, 7), d1 = R(v1 * p1 / 100, 7);
            valTot += (v1 - v0) + (d1 - d0);
            valDisc += d1 - d0;
        }
        if (DocArtObj)
        {
            intrarifrm::Edit(h);
            DocArtObj->SetValDiscount(valDisc);
            DocArtObj->SetValTot(valTot);
        }
        // the margins of every line again
        if (In(TipDoc(), {8, 18}))
            comandfrm::Pune(h, "ValMin", Variant(0));
        comandfrm::Pune(h, "ValAdaos", Variant(0));
        for (l->First(); !l->Eof(); l->Next())
        {
            OldValAdaos = 0;
            OldValMin = 0;
            CalcAdaosPretMinim();
        }
        if (!l->Locate("CodComanda1", Variant(static_cast<long long>(curenta)), {}))
            l->First();
    }
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
    CalcAdaosPretMinim_Old();
    CheckCreditAcordat();
}
