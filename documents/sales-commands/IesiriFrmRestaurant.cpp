// The sales window's restaurant orders: the orders marked for invoicing become lines of an invoice or a delivery
// note at the order's price without VAT and with its discount; protocol orders are discharged on a stock decrease,
// each dish as itself or as its recipe's materials. The orders taken are remembered per source database; the data
// module marks them discharged once the document is saved.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/sales-commands/EDiminProtocol.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/NContDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

#include <cmath>

namespace
{
// The window's import flag raised for the command's length, lowered on every exit.
class TDinImport
{
public:
    explicit TDinImport(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TDinImport() { FFlag = false; }
    TDinImport(const TDinImport &) = delete;
    TDinImport &operator=(const TDinImport &) = delete;

private:
    bool &FFlag;
};

// The VAT rate and code of the object's month record, when the month has one.
void TVADinLuna(TDataSet *l, int64_t CodObiect)
{
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return;
    TMemTable *a = KConst->GetNArtObjLuna();
    if (TField *f = a->FindField("Procent"))
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(f->AsFloat());
    if (TField *f = a->FindField("CodTVA"))
        l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(f->AsLargeInt());
}
} // namespace

void TFrmIesiri::Facturarearticoledepecomenzirestaurant1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TDataSet *h = Antet();
    // the partner may also come from the orders: the command goes on without one
    TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart);
    TEDiminProtocol dlg(nullptr);
    TDinImport imp(flgFromImport);
    dlg.Facturare = true;
    dlg.CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    if (dlg.ShowModal() != mrOk)
        return;
    TDataSet *a = dlg.Articole.get();
    a->First();
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0 && !a->Eof() && a->FieldByName("CodPart")->AsLargeInt() != 0)
    {
        if (h->State() == dsBrowse)
            h->Edit();
        h->Fields(fIESIRI_Partener)->SetAsLargeInt(a->FieldByName("CodPart")->AsLargeInt());
    }
    for (a->First(); !a->Eof(); a->Next())
        ScrieLinieRestaurant(a, true, 1, 1);
    MemoCmdRest(a);
}

void TFrmIesiri::Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TEDiminProtocol dlg(nullptr);
    TDinImport imp(flgFromImport);
    dlg.Facturare = false;
    if (dlg.ShowModal() != mrOk)
        return;
    TDataSet *a = dlg.Articole.get();
    const bool caSine = Constanta("DiminProtocolRestaur") == 2;
    for (a->First(); !a->Eof(); a->Next())
    {
        const int64_t reteta = a->FieldByName("CodProdComp")->AsLargeInt();
        if (reteta == 0 || caSine)
        {
            ScrieLinieRestaurant(a, false, 1, 1);
            continue;
        }
        // the recipe's materials, each for the portions ordered
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT O.CODOBIECT, O.DENUMIRE AS DENOBIECT, CODUM1 AS UMSEC, DEN_UM1, 1 AS PARITATE, CANT "
                     "FROM <OWNER>.PRODMAT PC1, <OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NUM1 U1 "
                     "WHERE CODPRODCOMP = " +
                     IntToStr(reteta) +
                     " AND O.CODOBIECT = PC1.CODOBIECT AND A.CODARTICOL = O.CODARTICOL AND U1.CODUM = A.CODUM "
                     "AND U1.SECUNDARA = 0");
        q.Open();
        const double ori = a->FieldByName("Cant")->AsFloat(), produce = a->FieldByName("CantProdComp")->AsFloat();
        for (q.First(); !q.Eof(); q.Next())
            ScrieLinieRestaurant(&q, false, ori, produce);
    }
    MemoCmdRest(a);
}

void TFrmIesiri::ScrieLinieRestaurant(TDataSet *Sursa, bool Facturare, double Multiplicator, double CantReteta)
{
    TDataSet *l = Linii();
    auto S = [Sursa](const char *c) { return Sursa->FieldByName(c)->AsString(); };
    auto I = [Sursa](const char *c) { return Sursa->FieldByName(c)->AsLargeInt(); };
    auto N = [Sursa](const char *c) { return Sursa->FieldByName(c)->AsFloat(); };
    const int64_t obiect = I("CodObiect");
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(obiect);
    l->Fields(fIESIRI1_Denobiect)->SetAsString(S("DenObiect"));
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    const int64_t tip = Facturare ? I("TipArticol") : 0;
    if (tip == 0 || tip == 2)
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    else
    {
        const int64_t cont = I("ContServiciu");
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("S");
        l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
        l->Fields(fIESIRI1_Simbolcontserv)->SetAsString("(" + GetSimbolCont(cont) + ")");
    }
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(I("UmSec"));
    l->Fields(fIESIRI1_Denum)->SetAsString(S("Den_UM1"));
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(N("Paritate"));
    TVADinLuna(l, obiect);
    AfterArticolSelectat(l);
    if (l->State() == dsBrowse)
        l->Edit();
    if (Facturare)
    {
        l->Fields(fIESIRI1_Cant)->SetAsFloat(N("Cant"));
        // the order's price holds the VAT of whatever rate the line now has
        l->Fields(fIESIRI1_Pu)->SetAsFloat(N("Pret") / (1 + l->Fields(fIESIRI1_Proctva)->AsFloat() / 100));
        TryToPost(l);
        l->Edit();
        l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-std::fabs(N("Discount")));
        TryToPost(l);
        return;
    }
    // no price: the stock decrease is valued by its delivery from stock
    const double reteta = CantReteta == 0 ? 1 : CantReteta;
    l->Fields(fIESIRI1_Cant)->SetAsFloat(N("Cant") * Multiplicator / reteta);
    TryToPost(l);
}

void TFrmIesiri::MemoCmdRest(TDataSet *Articole)
{
    TStringList *lista = Modul()->CmdRestDiminuate.get();
    if (!lista)
        return;
    for (Articole->First(); !Articole->Eof(); Articole->Next())
    {
        const String cheie =
            Articole->FieldByName("RemoteDataBase")->AsString() + "|" + Articole->FieldByName("RemoteAdmin")->AsString();
        int i = lista->IndexOf(cheie);
        if (i < 0)
            i = lista->AddObject(cheie, new TStringList());
        auto *coduri = dynamic_cast<TStringList *>(lista->Objects(i));
        const String cod = IntToStr(Articole->FieldByName("CodRestCmd")->AsLargeInt());
        if (coduri && coduri->IndexOf(cod) < 0)
            coduri->Add(cod);
    }
}
