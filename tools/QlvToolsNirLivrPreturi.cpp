// The receipt lines engine: purchase and registration prices of the receipt details and their markup.
#include "tools/QlvToolsNirLivr.h"

#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivrIntern.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

using namespace nirlivr;

namespace
{
// A row without a stock account has none of these kinds; the server is asked only about a real account.
bool ContMifix(int64_t c)
{
    return c != 0 && EsteMifix(c);
}
bool ContObInv(int64_t c)
{
    return c != 0 && EsteObInv(c);
}
bool ContImbunatatireMF(int64_t c)
{
    return c != 0 && EsteImbunatatireMF(c);
}
} // namespace

int64_t TNIR_LIVR_Obj::Constanta(const String &Simbol) const
{
    if (OnConstanta)
        return OnConstanta(Simbol);
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

double TNIR_LIVR_Obj::PretAchizFaraTVA(double Pret, bool SkipRotunjire)
{
    if (Nume(KNIRLIVR, NumeKNIRLIVR) == "DVI1")
        return Pret;
    double tva = 0;
    const double proc = ND(KNIRLIVR, fldKNIRLIVR_ProcTVA), p = proc / 100;
    if (DocArtObj->CalculeazaTVA)
        DocArtObj->CalculeazaTVA(Pret, proc, tva);
    else if (DocArtObj->TVAInclus)
        tva = Pret * p / (p + 1);
    const double r = Pret - tva;
    return SkipRotunjire ? r : RotunjirePretNir(r, false);
}

double TNIR_LIVR_Obj::RotunjirePretNir(double Pret, bool isPretInreg)
{
    return RotunjirePretNirPe(KNIRLIVR, Pret, isPretInreg);
}

double TNIR_LIVR_Obj::RotunjirePretNirPe(TDataSet *t, double Pret, bool isPretInreg) const
{
    const int cod = int(ID(t, isPretInreg ? nsRotValuta : nsRotunjire));
    const double par = Par(NN(t, "paritate"));
    if (Egal(par, 1))
        return RoundPret(Pret, cod);
    return QlvRound(RoundPret(Pret / par, cod) * par, 7);
}

void TNIR_LIVR_Obj::PropagaPret(double NewPret, int32_t DestField, bool FaraRotunjire,
                                const TValidare &ProceduraValidare)
{
    Propaga(
        [&]
        {
            bool valid = true;
            if (ProceduraValidare)
                ProceduraValidare(this, valid);
            if (!valid)
                return;
            Edit(KNIRLIVR);
            double curs = Par(FCurs);
            double parLinie = Par(ND(KSTOC, fldKSTOC_Paritate));
            double nou;
            if (EsteNirStoc() && DestField == nsPUMAximal)
                nou = NewPret;
            else
            {
                nou = PretAchizFaraTVA(NewPret, true);
                if (EsteNirStoc() && DestField == nsPretAchiz && !Zero(NP(KNIRLIVR, nsPretReferinta)) &&
                    Egal(NP(KNIRLIVR, nsCuPretReferinta), 1))
                {
                    nou = NP(KNIRLIVR, nsPretReferinta);
                    parLinie = 1;
                    curs = 1;
                }
            }
            double v = curs * (Par(ND(KNIRLIVR, fldKNIRLIVR_Paritate)) * nou / parLinie);
            if (!FaraRotunjire)
                v = RotunjirePretNir(v, false);
            WD(KNIRLIVR, DestField, v);
            TryToPost(KNIRLIVR);
        });
}

void TNIR_LIVR_Obj::SetCurs(double Valoare)
{
    FCurs = Zero(Valoare) ? 1 : Valoare;
    auto *d = dynamic_cast<TQlvDBDetailTable *>(KSTOC);
    TQlvDBMasterTable *m = d ? d->MasterTable() : nullptr;
    if (m && (m->NetState() == dsNetInsert || m->NetState() == dsNetEdit) && !SkipRecalulFromCurs)
        DoPropagaPretAchiz();
}

void TNIR_LIVR_Obj::DoPropagaPretAchiz()
{
    struct Cursor
    {
        Cursor()
        {
            if (Screen)
                Screen->SetCursor(crHourGlass);
        }
        ~Cursor()
        {
            if (Screen)
                Screen->SetCursor(crDefault);
        }
    } cursor;
    for (KSTOC->First(); !KSTOC->Eof(); KSTOC->Next())
        if (SD(KSTOC, fldKSTOC_TipLinie) == "=")
            PropagaPret(ND(KSTOC, fldKSTOC_Pret), fldKNIRLIVR_PretAchiz, false, nullptr);
}

void TNIR_LIVR_Obj::PropagaProcAdaos(double NewProcAdaos, int32_t DestField, bool MemoValue)
{
    Propaga(
        [&]
        {
            FAutomatizareCalculPret = Constanta("PretAutomatReceptie") == 1;
            if (MemoValue)
            {
                Edit(KNIRLIVR);
                WD(KNIRLIVR, DestField, NewProcAdaos);
            }
            if (!Zero(NP(KNIRLIVR, nsPretCuAdaos)))
                DoCalculPretInreg(FAutomatizareCalculPret);
            TryToPost(KNIRLIVR);
        });
}

double TNIR_LIVR_Obj::ProcentAdaos() const
{
    return Fld(KNIRLIVR, fldKNIRLIVR_ProcAdaos) ? ND(KNIRLIVR, fldKNIRLIVR_ProcAdaos) : 0;
}

bool TNIR_LIVR_Obj::AdaosLaNir() const
{
    const int64_t tip = ID(TNIRLIVR, nTipNir);
    if (tip == 12 || tip == 13)
        return false;
    return Constanta("AdaosLaNir") != 0 || ForceAdaosLaNir;
}

// The source line of the current detail on a stock-line clone; its markup column by the stock-line table.
bool TNIR_LIVR_Obj::CautaSursa(TDataSet *Clona, double &Adaos, int32_t &ColSursa)
{
    const String k = Nume(KSTOC, NumeKSTOC);
    int32_t colAdaos = -1;
    ColSursa = -1;
    if (k == "INTRARI1")
        ColSursa = nsCodIntr1, colAdaos = 20;
    else if (k == "DVI1")
        ColSursa = nsCodDVI1, colAdaos = 35;
    else if (k == "LIVR1")
        ColSursa = nsCodLivr1, colAdaos = 40;
    Adaos = 0;
    if (ColSursa < 0)
        return false;
    if (Gaseste(Clona, fldKSTOC_CodKSTOC, ID(KNIRLIVR, ColSursa)))
    {
        Adaos = ND(Clona, colAdaos);
        return true;
    }
    Adaos = NP(KNIRLIVR, nsProcentAdaos);
    return false;
}

// A receipt made by a transfer whose source line carries a price difference.
double TNIR_LIVR_Obj::PretTransfer(TDataSet *Sursa) const
{
    const int64_t t = ID(KNIRLIVR, nsTipTVANeex);
    if (!Zero(NN(Sursa, "AreTVANeex")))
        return t != 0 ? NN(Sursa, "PretInreg") : NN(Sursa, "PretAchiz");
    return t != 0 ? 0 : NN(Sursa, "PretInreg");
}

void TNIR_LIVR_Obj::CheckPretComandaGest(double &R)
{
    if (Constanta("PretNirNTCmd") != 1 || !KPU || !KLink)
        return;
    TMemTable pu;
    pu.CloneCursor(*KPU, true);
    if (!Gaseste(&pu, 0, ID(KNIRLIVR, nsCodTransf1)))
        return;
    TMemTable link;
    link.CloneCursor(*KLink, true);
    TField *transf = link.FindField("CODTRANSF1");
    if (!transf || !Gaseste(&link, transf->Index(), ID(&pu, 0)))
        return;
    const String pret = StringReplace(GetDenumire(ID(&link, 1), "CODCOMANDA1", "PU", "COMANDA1"), ".", ",");
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u',';
    double v = 0;
    if (TryStrToFloat(pret, v, fs))
        R = v;
}

double TNIR_LIVR_Obj::DoCalculAutomatPret(TDataSet *Sursa)
{
    const bool livr = Nume(KSTOC, NumeKSTOC) == "LIVR1";
    double adaos = 0;
    int32_t col = -1;
    const bool gasit = CautaSursa(Sursa, adaos, col);
    int64_t gestImplicita = 0;
    double pretInregSursa = 0, adaosSursa = 0, areTVANeex = 0;
    if (gasit)
    {
        gestImplicita = int64_t(NN(Sursa, "GestImplicita"));
        if (livr)
        {
            pretInregSursa = NN(Sursa, "PretInreg") / Par(NN(Sursa, "Paritate"));
            adaosSursa = NN(Sursa, "ProcentAdaos");
            areTVANeex = NN(Sursa, "AreTVANeex");
        }
    }
    Edit(KNIRLIVR);
    const double cotaTVA = NP(KNIRLIVR, nsProcTVA) / 100;
    int64_t gest = ID(TNIRLIVR, nGest);
    if (gest == 0)
        gest = gestImplicita;
    const int64_t obiect = ID(KNIRLIVR, nsCodObiect);
    const double par = Par(NP(KNIRLIVR, nsParitate)), pa = NP(KNIRLIVR, nsPretAchiz);
    const int tipNeex = int(ID(KNIRLIVR, nsTipTVANeex));
    const int64_t tipNir = ID(TNIRLIVR, nTipNir);
    double r = 0;
    if (!SelectieManualaPretReceptie)
        r = GetPretReceptieFromPretM(obiect, gest, pa / par, cotaTVA, par, Moneda == 0, false, tipNeex,
                                     NP(KNIRLIVR, nsPUMAximal), 0);
    else if (tipNir == 12 && Constanta("ClickPUDest") == 2)
        r = (NP(KNIRLIVR, nsTVA) + 1) * NN(Sursa, "PretAchiz") / Par(NN(Sursa, "Paritate"));
    else
    {
        int tip = 0;
        double pret = 0;
        if (!SelecteazaTipPretLaReceptie(SD(KNIRLIVR, nsDenObiect), obiect, gest, FAlignControl, tip, pret, livr))
            return 0;
        if (tip > 0)
        {
            if (tip == 6 || tip == 7)
                pret = adaosSursa;
            int neex = tipNeex;
            if (livr && Egal(areTVANeex, 1) && (tip == 3 || tip == 6 || tip == 8))
                neex = 0;
            r = CalculeazaPretReceptie(obiect, tip, pret, pa / par, cotaTVA, par, Moneda == 0, false, neex,
                                       NP(KNIRLIVR, nsPUMAximal), pretInregSursa);
        }
    }
    if (Zero(r) && (tipNir == 12 || tipNir == 13))
    {
        TryToPost(KSTOC);
        if (Gaseste(Sursa, fldKSTOC_CodKSTOC, ID(KNIRLIVR, nsCodLivr1)) && NN(Sursa, "DifPret") > 0)
            r = PretTransfer(Sursa);
    }
    if (Zero(r) && tipNeex == 0)
        r = pa;
    return r;
}

void TNIR_LIVR_Obj::DoCalculPretInreg(bool CalculAutomat)
{
    TMemTable sursa;
    sursa.CloneCursor(*KSTOC, true);
    double adaos = 0;
    int32_t col = -1;
    if (AdaosLaNir())
    {
        const bool gasit = CautaSursa(&sursa, adaos, col);
        if (!gasit && col < 0)
            adaos = 0;
        if (Egal(NP(KNIRLIVR, nsPretCuAdaos), 1))
        {
            Edit(KNIRLIVR);
            const double pa = NP(KNIRLIVR, nsPretAchiz);
            if (ContMifix(ID(KNIRLIVR, nsContStoc)))
                WD(KNIRLIVR, nsPret, pa);
            else
            {
                const double m = 1 + adaos / 100, v = 1 + NP(KNIRLIVR, nsProcTVA) / 100;
                switch (ID(KNIRLIVR, nsTipTVANeex))
                {
                case 0:
                    WD(KNIRLIVR, nsPret, pa * m);
                    break;
                case 1:
                    WD(KNIRLIVR, nsPret, pa * m * v);
                    break;
                case 2:
                    WD(KNIRLIVR, nsPret, pa + (pa * m - pa) * v);
                    break;
                default:
                    break;
                }
            }
        }
        return;
    }
    if (DocArtObj->InParitateChanged())
        return;
    const int64_t tipNir = ID(TNIRLIVR, nTipNir);
    const bool neex0 = ID(KNIRLIVR, nsTipTVANeex) == 0;
    double r = 0;
    if (CalculAutomat)
    {
        if (tipNir == 12)
            CheckPretComandaGest(r);
        if (Zero(r))
            r = DoCalculAutomatPret(&sursa);
    }
    else if (tipNir == 12)
    {
        if (CautaSursa(&sursa, adaos, col))
        {
            if (NN(&sursa, "DifPret") < 1)
                r = neex0 ? NP(KNIRLIVR, nsPretAchiz) : 0;
            else
            {
                r = PretTransfer(&sursa);
                CheckPretComandaGest(r);
            }
        }
    }
    else if (neex0)
        r = NP(KNIRLIVR, nsPretAchiz);
    Edit(KNIRLIVR);
    WD(KNIRLIVR, nsPret, r);
    if (Fld(TNIRLIVR, nTipNir))
    {
        if (tipNir == 13)
        {
            double pret = 0;
            if (KPU)
            {
                TryToPost(KPU);
                TMemTable pu;
                pu.CloneCursor(*KPU, true);
                if (Gaseste(&pu, 0, ID(KNIRLIVR, nsCodTransf1)))
                    pret = ND(&pu, 6) / Par(ND(&pu, 32));
            }
            CalcPUDestLaModifPret(pret, TipModifPret, KNIRLIVR, &sursa);
        }
        else if (tipNir == 12)
            CalcPUDestLaTransfer(KNIRLIVR, &sursa);
    }
    if (Egal(NP(KNIRLIVR, nsPretCuAdaos), 1))
    {
        const double cn = NP(KNIRLIVR, nsCantNir);
        const double s = Zero(cn) ? 0 : NP(KNIRLIVR, nsSupliment) / cn;
        Edit(KNIRLIVR);
        WD(KNIRLIVR, nsAdaos, RotunjirePretNir(NP(KNIRLIVR, nsPret) - (NP(KNIRLIVR, nsPretAchiz) + s), false));
        TryToPost(KNIRLIVR);
    }
}

void TNIR_LIVR_Obj::CalculPreturiInregistrare()
{
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
        if (Egal(NP(KNIRLIVR, nsPretCuAdaos), 1))
            DoCalculPretInreg(true);
}

void TNIR_LIVR_Obj::PreiaValoriIoArt(int64_t CodIoart)
{
    if (CodIoart <= 0)
        return;
    FAutomatizareCalculPret = Constanta("PretAutomatReceptie") == 1;
    TDataSet *v = VedereIoArt;
    if (!v && ViewIoArt1 && ViewIoArt1->View())
    {
        v = ViewIoArt1->View();
        v->Close();
        v->Open();
    }
    const double vechiCuAdaos = NP(KNIRLIVR, nsPretCuAdaos);
    if (!v || !v->Locate("CODIOART", Variant(qlonglong(CodIoart))))
    {
        MultiLangMsgDlg("Nu gasesc informatii la nivel de luna pentru tipul contabil selectat", String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    struct Post
    {
        TDataSet *t;
        ~Post() { TryToPost(t); }
    } post{KNIRLIVR};
    Edit(KNIRLIVR);
    WD(KNIRLIVR, nsIoArt45, ND(v, 19));
    WD(KNIRLIVR, nsPretCuAdaos, ND(v, 16));
    WD(KNIRLIVR, nsIoArt47, ND(v, 12));
    WD(KNIRLIVR, nsTipTVANeex, ND(v, 17));
    WI(KNIRLIVR, nsContStoc, ID(v, 2));
    WS(KNIRLIVR, nsIoArt49, SD(v, 18));
    WD(KNIRLIVR, nsCuPretReferinta, 0);
    WD(KNIRLIVR, nsTVA, NP(KNIRLIVR, nsTipTVANeex) < 1 ? 0 : NP(KNIRLIVR, nsProcTVA) / 100);
    if (Zero(NP(KNIRLIVR, nsPretCuAdaos)))
    {
        WD(KNIRLIVR, nsCuPretReferinta, ND(v, 22));
        double p;
        if (!Zero(NP(KNIRLIVR, nsCuPretReferinta)) && !Zero(NP(KNIRLIVR, nsPretReferinta)))
            p = NP(KNIRLIVR, nsPretReferinta) * NP(KNIRLIVR, nsParitate);
        else
        {
            TMemTable k;
            k.CloneCursor(*KSTOC, true);
            const bool gasit = Gaseste(&k, fldKSTOC_CodKSTOC, ID(KNIRLIVR, fldKNIRLIVR_CodKSTOC));
            p = gasit ? PretAchizFaraTVA(FCurs * ND(&k, fldKSTOC_Pret), true)
                      : PretAchizFaraTVA(NP(KNIRLIVR, nsPretAchiz), true);
        }
        if (!Egal(NP(KNIRLIVR, nsPret), RotunjirePretNir(p, false)))
        {
            WD(KNIRLIVR, nsPretAchiz, p);
            WD(KNIRLIVR, nsPret, RotunjirePretNir(p, false));
            WD(KNIRLIVR, nsAdaos, 0);
        }
    }
    else if (Zero(vechiCuAdaos) || Egal(vechiCuAdaos, 1))
    {
        if (OnGetPretReceptie)
            OnGetPretReceptie(KNIRLIVR);
        else
            DoCalculPretInreg(FAutomatizareCalculPret);
    }
}

void TNIR_LIVR_Obj::DataChangeReceptii(TField *Field)
{
    if (!Field || FSkipModiPretInreg)
        return;
    const int pos = Field->Index();
    auto adaos = [this]
    {
        const double cn = NP(KNIRLIVR, nsCantNir);
        return Zero(cn) ? 0 : NP(KNIRLIVR, nsSupliment) / cn;
    };
    switch (pos)
    {
    case nsCodIoArt:
        if (!Zero(NP(KNIRLIVR, nsSupliment)))
        {
            Edit(KNIRLIVR);
            WD(KNIRLIVR, nsSupliment, 0);
        }
        PreiaValoriIoArt(Field->AsLargeInt());
        if (ID(TNIRLIVR, nTipNir) == 12)
        {
            TMemTable k;
            k.CloneCursor(*KSTOC, true);
            CalcPUDestLaTransfer(KNIRLIVR, &k);
        }
        break;
    case nsPret:
    {
        FSkipModiPretInreg = true;
        struct Reset
        {
            bool &f;
            ~Reset() { f = false; }
        } reset{FSkipModiPretInreg};
        const int64_t cont = ID(KNIRLIVR, nsContStoc);
        const bool inreg =
            NP(KNIRLIVR, nsPretCuAdaos) > 0 && !ContMifix(cont) && !ContObInv(cont) && !ContImbunatatireMF(cont);
        WD(KNIRLIVR, nsPret, RotunjirePretNir(Field->AsFloat(), inreg));
        if (Egal(NP(KNIRLIVR, nsPretCuAdaos), 1))
        {
            WD(KNIRLIVR, nsAdaos,
              RotunjirePretNir(NP(KNIRLIVR, nsPret) - (NP(KNIRLIVR, nsPretAchiz) + adaos()), false));
            TryToPost(KNIRLIVR);
        }
        break;
    }
    case nsCant:
        if (!NIRBlocat)
            WD(KNIRLIVR, nsCantNir, Field->AsFloat());
        break;
    case nsPretAchiz:
        if (FSkipModiPretAchiz)
            break;
        FAutomatizareCalculPret = Constanta("PretAutomatReceptie") == 1;
        if (!Zero(NP(KNIRLIVR, nsPretCuAdaos)) && !ContMifix(ID(KNIRLIVR, nsContStoc)))
        {
            WD(KNIRLIVR, nsAdaos, NP(KNIRLIVR, nsPret) - RotunjirePretNir(NP(KNIRLIVR, nsPretAchiz) + adaos(), false));
            DoCalculPretInreg(FAutomatizareCalculPret);
        }
        else
        {
            WD(KNIRLIVR, nsPret, Field->AsFloat());
            WD(KNIRLIVR, nsAdaos, 0);
        }
        TryToPost(KNIRLIVR);
        break;
    default:
        break;
    }
}
