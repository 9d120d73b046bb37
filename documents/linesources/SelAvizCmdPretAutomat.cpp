// The automatic unit prices of a production hand-over's taken rows: the product's value over an integral
// hand-over, the order's value spread over the products by their specific quantities, or the internal order's
// price.
#include "documents/linesources/SelAvizCmd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "production/ProdPret.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

namespace
{
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

double Nr(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t Cod(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The value of an order line's product (mode 0, or 1 as the disaggregation asks it).
double ValoareProdus(int64_t CodComanda1, int Mod)
{
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName("PKG_PRODCOMP.GET_VALORE_PRODUS");
    p.Params()[1].SetAsFloat(double(CodComanda1));
    p.Params()[2].SetAsFloat(Mod);
    p.ExecProc();
    return p.Params()[0].IsNull() ? 0 : p.Params()[0].AsFloat();
}

void ScriePret(TDataSet *v, double Pret)
{
    TryToEdit(v);
    v->FieldByName("PRET")->SetAsFloat(Pret);
    TryToPost(v);
}

// The taken quantity of the current row in its specific unit, rounded to that unit's decimals.
double CantSpecifica(TDataSet *v)
{
    const double preluat = Nr(v, "Preluat");
    if (preluat == 0)
        return 0;
    double par = 1;
    if (KConst)
    {
        const int64_t art = GetArtOfObject(Cod(v, "CodObiect"), KConst);
        if (art != 0 && KConst->SetRecordNart(art))
        {
            TMemTable *a = KConst->GetNArt();
            par = Nr(a, "ParitateD1") * Nr(a, "ParitateD2") * Nr(a, "ParitateD3");
        }
    }
    const double s = GetSpecificCantUM1(0, 0, false, false, int(Nr(v, "RelatieUM1")), Nr(v, "Mat_D1"),
                                        Nr(v, "Mat_D2"), Nr(v, "Mat_D3"), preluat, par);
    return QlvRoundZecimale(s, Cod(v, "CodUM1"), true, KConst);
}
} // namespace

void TESelAvizCmd::PretAutomat(TQlvGlassButton *Buton)
{
    if (!Buton)
        return;
    if (Buton == BPret)
        BPretClick();
    else if (Buton == BPretDezagreg)
        BPretDezagregClick();
    else if (Buton == BPretCmd || Buton == BPrelCantar)
        BPretCmdClick();
    // Stand-in: production cost estimation (ProdPret): the real consumption and labour values are not built;
    // BPretNirStoc1, BPretCoef, BPretManNet and BPretMatMan price nothing
}

void TESelAvizCmd::BPretClick()
{
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        for (v->Last(); !v->Bof(); v->Prior())
        {
            if (ProdPret::TipCodLinieStinsa(Cod(v, "CodLinieStinsa")) != 0)
                continue;
            const double preluat = Nr(v, "Preluat");
            if (preluat != 0 && Nr(v, "Rest") != 0)
            {
                Eroare("Comanda trebuie predata integral.");
                continue;
            }
            if (preluat == 0 || Cod(v, "Reziduu") == 1)
                continue;
            ScriePret(v, ValoareProdus(Cod(v, "CodComanda1"), 0) / preluat);
        }
    }
    catch (...)
    {
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}

void TESelAvizCmd::BPretDezagregClick()
{
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        double rezidu = 0, total = 0;
        int64_t um1 = 0, comanda = 0;
        bool primul = true;
        for (v->Last(); !v->Bof(); v->Prior())
        {
            if (Cod(v, "Reziduu") == 1)
            {
                rezidu -= Nr(v, "Preluat") * Nr(v, "PRET");
                continue;
            }
            if (primul)
            {
                um1 = Cod(v, "CodUM1");
                comanda = Cod(v, "CodComanda1");
                primul = false;
            }
            String mesaj;
            if (Nr(v, "Rest") != 0)
                mesaj = "Comanda trebuie predata integral.";
            else if (Cod(v, "CodUM1") != um1)
                mesaj = "Toate articolele trebuie sa aiba##aceeasi unitate specifica.#";
            else if (Cod(v, "CodComanda1") != comanda)
                mesaj = "Selecteaza o singura comanda interna";
            if (!mesaj.isEmpty())
            {
                v->EnableControls();
                Eroare(mesaj);
                return;
            }
            total += CantSpecifica(v);
        }
        if (total == 0)
        {
            v->EnableControls();
            Eroare("Total predat in unitate specifica e ZERO!#");
            return;
        }
        const double pePeUnitate = (ValoareProdus(comanda, 1) + rezidu) / total;
        for (v->Last(); !v->Bof(); v->Prior())
            if (Cod(v, "Reziduu") != 1 && Nr(v, "Preluat") != 0)
                ScriePret(v, QlvRound(pePeUnitate * CantSpecifica(v) / Nr(v, "Preluat"), 2));
    }
    catch (...)
    {
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}

void TESelAvizCmd::BPretCmdClick()
{
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        for (v->First(); !v->Eof(); v->Next())
            ScriePret(v, Nr(v, "PUCORELAT"));
    }
    catch (...)
    {
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}
