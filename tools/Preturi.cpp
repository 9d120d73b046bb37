// Rounding, destination prices, the selling price from the price list and the reception-price calls.
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <memory>

using namespace qlvtools;

namespace
{
// The price rows of the session subunit: an empty subunit counts as 2, and a session subunit of 1 reads 2.
const char *const SubunitPret = "COALESCE(P.SUBUNITATEA, 2) = qlv_subunit_pret()";

// A null dataset, a missing column and an SQL null all read as 0, so callers cannot tell them from
// a stored 0.
double Param(TDataSet *t, const String &Camp)
{
    TField *f = t ? t->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The parity multiplies and divides prices below, so a missing, null or zero value becomes 1: the
// price stays unchanged and no division by zero arises.
double ParitateDe(TDataSet *t, const String &Camp)
{
    const double p = Param(t, Camp);
    return p == 0 ? 1.0 : p;
}

// The dataset must already be in edit or insert state; the callers call Edit before their first
// write.
void Scrie(TDataSet *t, const String &Camp, double v)
{
    t->FieldByName(Camp)->SetAsFloat(v);
}

// The non-exigible VAT rate of the row (0 without the flag columns) and the post.
void TVANeexSiPost(const TCalcPUDest &b)
{
    TDataSet *t = b.NIRStocTbl;
    TField *f = t->FindField("AreTVANeex");
    if (!f)
        f = t->FindField("AreTVANeexSursa");
    // AreTVANeex is preferred when both flag columns exist, even if it is null. The rate is stored
    // as a fraction, so ProcTVA 19 gives 0.19. A ProcTVA the caller has set to 0 gives 0 even on a
    // flagged row.
    const bool are = f && !f->IsNull() && f->AsFloat() > 0;
    if (TField *d = t->FindField(b.sTVANeex))
        d->SetAsFloat(are ? b.ProcTVA / 100 : 0);
    // Ends the edit the calculation opened, so this must stay the last step after the prices and
    // the markup are written.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
}

// Both the price-change and the transfer calculation take their target columns from here, so they
// fill the same fields of the row.
void NumeColoane(TCalcPUDest &b)
{
    b.sPretAchizDest = "PretAchiz";
    b.sPretInregDest = "Pret";
    b.sAdaosDest = "Adaos";
    b.sTVANeex = "TVA";
    b.sParitateDest = "Paritate";
    b.sPretMaxDest = "PUMAximal";
}
} // namespace

// ---- rounding ----

int ZecimaleRotunjire(int Rot)
{
    // The codes do not run in one direction: 7 keeps no decimals while 8 keeps seven, so a higher
    // code does not mean coarser rounding.
    static const int zec[] = {6, 5, 4, 3, 2, 1, 0, 7};
    return Rot >= 1 && Rot <= 8 ? zec[Rot - 1] : 2;
}

double RoundPret(double Pret, int Rot)
{
    // With code 5 two decimals remain, so 12.3456 becomes 12.35.
    return QlvRound(Pret, ZecimaleRotunjire(Rot));
}

double GetUnitar(double V)
{
    return (V + 100) / 100;
}

String TextCategorieReceptie(int Tip, double Lei, const String &DenUM)
{
    switch (Tip)
    {
    case 1:
    case 2:
        return FloatToStr(Lei) + " lei / " + DenUM;
    case 6:
    case 7:
        return String();
    default:
        break;
    }
    // Kind 11 is not among the kinds SelecteazaTipPretLaReceptie queries, so its text serves other
    // callers only.
    String baza = Tip == 3    ? "PU inregistrare"
                  : Tip == 4  ? "PU achizitie"
                  : Tip == 5  ? "PU Maximal"
                  : Tip == 11 ? "ultimul PU achiz.in valuta"
                              : "?";
    // For these kinds the value is a markup over the named base price, so 20 is shown as 120 %.
    return FormatFloat("0.##", Lei + 100) + " % " + baza;
}

bool SelecteazaTipPretLaReceptie(const String &aDenObiect, int64_t aCodObiect, int64_t aCodGest,
                                 TWinControl *AlignControl, int &aTipPret, double &aPretLei, bool FromMiscariInterne)
{
    // These values remain when the article has no price rows or the user cancels, so a caller must
    // test aTipPret for -1 even after a true result.
    aTipPret = -1;
    aPretLei = 0;
    int64_t catGest = 0;
    {
        auto g = OpenSql("SELECT COALESCE(CODCATPRET, 0) FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(aCodGest));
        if (g->RecordCount() == 1)
            catGest = g->Fields(0)->AsLargeInt();
    }
    int64_t cu = 0;
    // The warehouse's own category is preselected only if the article really has a price in it;
    // otherwise cu stays 0 and the IMPLICIT flag of the price rows decides.
    if (catGest != 0)
    {
        auto c = OpenSql("SELECT COUNT(*) FROM <OWNER>.PRETM P WHERE P.CODOBIECT = " + IntToStr(aCodObiect) + " AND " +
                         SubunitPret + " AND P.CODCATPRET = " + IntToStr(catGest));
        cu = c->Eof() ? 0 : c->Fields(0)->AsLargeInt();
    }
    const String impl =
        cu != 0 ? "CASE WHEN P.CODCATPRET = " + IntToStr(catGest) + " THEN 1 ELSE 0 END" : "COALESCE(P.IMPLICIT, 0)";
    auto q = OpenSql("SELECT P.CODCATPRET, N.DENUMIRE AS DEN_CATPRET, P.PRET AS LEI, P.VALUTA, N.TIP, " + impl +
                     " AS IMPLICIT, U.DEN_UM FROM <OWNER>.PRETM P, <OWNER>.NCATPRET N, <OWNER>.NARTOBJ O, "
                     "<OWNER>.NART A, <OWNER>.NUM U WHERE P.CODOBIECT = " +
                     IntToStr(aCodObiect) +
                     " AND O.CODOBIECT = P.CODOBIECT AND A.CODARTICOL = O.CODARTICOL AND "
                     "U.CODUM = A.CODUM AND P.CODCATPRET = N.CODCATPRET AND N.TIP IN (1, 2, 3, 4, 5, 6, 7) AND " +
                     SubunitPret + " ORDER BY P.CODOBIECT, P.INDEXLOCAL, P.CODPRETM");
    // Having nothing to choose from is not a cancellation, so the result is true with aTipPret
    // still -1.
    if (q->Eof())
        return true;
    TQlvListDlg dlg(nullptr);
    // Keeps the query's order, by INDEXLOCAL and then CODPRETM.
    dlg.SetSorted(false);
    int sel = 0;
    for (q->First(); !q->Eof(); q->Next())
    {
        // The stock-based kinds are offered for internal moves only.
        const int tip = int(q->FieldByName("TIP")->AsLargeInt());
        if ((tip == 6 || tip == 7) && !FromMiscariInterne)
            continue;
        auto *item = new TQlvDBListDlgItem;
        item->Cod = q->Fields(0)->AsLargeInt();
        item->Display = q->FieldByName("DEN_CATPRET")->AsString() + "............  " +
                        TextCategorieReceptie(tip, Param(q.get(), "LEI"), q->FieldByName("DEN_UM")->AsString());
        const int i = dlg.Add(item);
        // The index comes from Add, because skipped rows make list positions differ from row
        // positions. If several rows are flagged, the last one is preselected.
        if (q->FieldByName("IMPLICIT")->AsLargeInt() == 1)
            sel = i;
    }
    if (!aDenObiect.isEmpty())
    {
        dlg.SetTitle("Alege pretul");
        dlg.SetCaption(aDenObiect);
    }
    else
        dlg.SetCaption("Alege pretul");
    dlg.SetVisibleItems(5);
    if (dlg.Count() > 0)
        dlg.SetSelectedIndex(sel);
    const int r = dlg.Execute(AlignControl);
    if (r < 0)
        return false;
    // The list item carries just the category code, so the rows are walked again to fetch its kind
    // and price.
    const int64_t cod = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod;
    for (q->First(); !q->Eof(); q->Next())
        if (q->Fields(0)->AsLargeInt() == cod)
        {
            aTipPret = int(q->FieldByName("TIP")->AsLargeInt());
            aPretLei = Param(q.get(), "LEI");
            break;
        }
    return true;
}

bool GetIncadrareAdaosM(const String &DataReferinta, double aPretRidicata, double &CotaAdaosT)
{
    CotaAdaosT = 0;
    // The procedure leaves its answer in TMP_CURSOR_PG, so it must run before the select. A first
    // column above 0 marks a match and the second column holds the rate; otherwise CotaAdaosT
    // stays 0 and the result is false.
    CallProc("PKG_PRETURI.GET_INCADRARE_ADAOSM", {DataReferinta, aPretRidicata});
    auto q = OpenSql("select * from TMP_CURSOR_PG");
    if (q->Eof() || q->Fields().Count() < 2 || !(q->Fields(0)->AsFloat() > 0))
        return false;
    CotaAdaosT = q->Fields(1)->AsFloat();
    return true;
}

double GetPretReceptieFromPretM(int64_t aCodObiect, int64_t aCodGest, double aPretAchiz, double aProcTVA,
                                double aParitate, bool PretInLei, bool Rotunjire, int TipTVANeex, double aPretMaximal,
                                double aPretInreg)
{
    // The database function does the calculation. Arguments go by position, with flags as 1 or 0,
    // so their order must follow the function's parameters.
    return AsFloat0(
        CallFunc("PKG_PRETURI.GETPRETRECEPTIE",
                 {double(aCodObiect), double(aCodGest), aPretAchiz, aProcTVA, aParitate, double(PretInLei ? 1 : 0),
                  double(Rotunjire ? 1 : 0), double(TipTVANeex), aPretMaximal, aPretInreg}));
}

// Takes a price kind and its value where GetPretReceptieFromPretM takes a warehouse;
// SelecteazaTipPretLaReceptie yields such a pair.
double CalculeazaPretReceptie(int64_t aCodObiect, int64_t aTip, double aPretLei, double aPretAchiz, double aProcTVA,
                              double aParitate, bool PretInLei, bool Rotunjire, int TipTVANeex, double aPretMaximal,
                              double aPretInreg)
{
    return AsFloat0(
        CallFunc("PKG_PRETURI.CALCULEAZAPRETRECEPTIE",
                 {double(aCodObiect), double(aTip), aPretLei, aPretAchiz, aProcTVA, aParitate,
                  double(PretInLei ? 1 : 0), double(Rotunjire ? 1 : 0), double(TipTVANeex), aPretMaximal, aPretInreg}));
}

// ---- destination prices ----

void DoCalcPUDest(const TCalcPUDest &Buf)
{
    // Works on a copy because ProcTVA may be set to 0 below, and TVANeexSiPost must see that
    // changed value.
    TCalcPUDest b = Buf;
    TDataSet *t = b.NIRStocTbl;
    const double P = ParitateDe(t, b.sParitateDest);
    t->Edit();
    auto rnd = [&](double v) { return RoundPret(v, b.Rotunjire); };
    // Without markup both prices get the same value, so the markup written at the end is 0. Kinds
    // other than 1 and 5 leave the prices as they were.
    if (b.PretFaraAdaos)
    {
        double T = 0;
        if (b.TipModifPret == 5)
        {
            // the month's tax of the object's article
            auto q = OpenSql("SELECT T.VALOARE FROM <OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NTAXE T WHERE "
                             "O.CODOBIECT = " +
                             IntToStr(int64_t(Param(t, "CodObiect"))) +
                             " AND A.CODARTICOL = O.CODARTICOL AND T.CODTAXA = A.CODTAXA");
            // The tax is brought to the row's parity before it is added; an article without a tax
            // row keeps T at 0.
            if (!q->Eof())
                T = Param(q.get(), "VALOARE") * P;
        }
        if (b.TipModifPret == 5 || b.TipModifPret == 1)
        {
            const double pa = rnd((b.TipModifPret == 5 ? b.LIVR_PretAchiz : b.PretPeDocument) + T);
            Scrie(t, b.sPretAchizDest, pa);
            Scrie(t, b.sPretInregDest, pa);
        }
    }
    else
    {
        // V is the VAT contained in the price. With kind 1, a price of 119 and a rate of 19 give
        // 119 * 19 / 119 = 19. Kind 2 takes it from the margin alone: with a delivered price of
        // 59.5 it is 59.5 * 19 / 119 = 9.5.
        double V = 0;
        switch (b.TipTVANeex)
        {
        case 0:
            // Makes TVANeexSiPost write a rate of 0 even when the row is flagged.
            b.ProcTVA = 0;
            break;
        case 1:
            V = b.PretPeDocument * b.ProcTVA / (b.ProcTVA + 100);
            break;
        case 2:
            V = (b.PretPeDocument - b.LIVR_PretAchiz) * b.ProcTVA / (b.ProcTVA + 100);
            break;
        default: // no other kind is defined: no non-exigible VAT
            break;
        }
        switch (b.TipModifPret)
        {
        case 0:
        case 4:
            // The purchase price stays the delivered one, so the whole change of price goes into
            // the markup.
            Scrie(t, b.sPretInregDest, rnd(b.PretPeDocument));
            Scrie(t, b.sPretAchizDest, b.LIVR_PretAchiz);
            break;
        case 1:
            // The purchase price is worked back from the document price: 119 with V = 19 gives
            // 100, leaving 19 as markup.
            Scrie(t, b.sPretInregDest, rnd(b.PretPeDocument));
            Scrie(t, b.sPretAchizDest, rnd(b.PretPeDocument - V));
            break;
        case 2:
            // The delivered purchase price is kept unless the price net of VAT falls below it.
            // With 119 and V = 19, a delivered 90 stays, while a delivered 110 is replaced by 100.
            Scrie(t, b.sPretInregDest, rnd(b.PretPeDocument));
            Scrie(t, b.sPretAchizDest,
                  b.PretPeDocument - V - b.LIVR_PretAchiz < 0 ? rnd(b.PretPeDocument - V) : b.LIVR_PretAchiz);
            break;
        case 3:
            // Here the document price is the purchase price; the recorded and maximal prices come
            // from the delivered position.
            Scrie(t, b.sPretInregDest, b.LIVR_PretInreg);
            Scrie(t, b.sPretAchizDest, rnd(b.PretPeDocument));
            Scrie(t, b.sPretMaxDest, b.LIVR_PUMaximal);
            break;
        default:
            break;
        }
    }
    // Reads the prices back from the row, so the markup also fits the kinds that wrote no price.
    Scrie(t, b.sAdaosDest, Param(t, b.sPretInregDest) - Param(t, b.sPretAchizDest));
    TVANeexSiPost(b);
}

void CalcPUDestLaModifPret(double aPretPeDocument, int aTipModifPret, TDataSet *TablaNIRStoc, TDataSet *TablaKStoc)
{
    TCalcPUDest b;
    NumeColoane(b);
    b.TipModifPret = aTipModifPret;
    b.NIRStocTbl = TablaNIRStoc;
    // The document price is multiplied by the row's parity before any rule is applied: 10 at
    // parity 5 enters as 50.
    b.PretPeDocument = aPretPeDocument * ParitateDe(TablaNIRStoc, "Paritate");
    // Both tables are read by column position, so the queries that fill them must keep their
    // column order.
    b.PretFaraAdaos = TablaNIRStoc->Fields(46)->AsFloat() == 0;
    b.TipTVANeex = int(TablaNIRStoc->Fields(48)->AsLargeInt());
    b.ProcTVA = TablaNIRStoc->Fields(52)->AsFloat();
    b.Rotunjire = int(TablaNIRStoc->Fields(19)->AsLargeInt());
    // Without a matching delivered position the LIVR_ values keep the defaults of TCalcPUDest.
    if (TablaKStoc && TablaKStoc->Locate("CodLivr1", TablaNIRStoc->Fields(14)->Value()))
    {
        b.LIVR_PretAchiz = TablaKStoc->Fields(32)->AsFloat();
        b.LIVR_PretInreg = TablaKStoc->Fields(31)->AsFloat();
        b.LIVR_PUMaximal = TablaKStoc->Fields(43)->AsFloat();
    }
    DoCalcPUDest(b);
}

void DoCalcPUDestMF_Marfa(const TCalcPUDest &Buf, bool DestMifix)
{
    TCalcPUDest b = Buf;
    TDataSet *t = b.NIRStocTbl;
    // Depreciation is deducted only when the goods leave the fixed assets; a move to another
    // fixed-asset account keeps the full price.
    const double D = DestMifix ? 0 : GetAmortizarecu_Nir1MF1(b.LIVR_CodNirStoc, b.LIVR_CodNirSer);
    t->Edit();
    if (b.PretFaraAdaos)
    {
        const double pa = RoundPret(b.LIVR_PretAchiz - D, b.Rotunjire);
        Scrie(t, b.sPretAchizDest, pa);
        Scrie(t, b.sPretInregDest, pa);
    }
    else
    {
        // With markup the recorded price comes from PretPeDocument and only the purchase price is
        // reduced by the depreciation.
        if (b.TipTVANeex == 0)
            b.ProcTVA = 0;
        Scrie(t, b.sPretInregDest, RoundPret(b.PretPeDocument, b.Rotunjire));
        Scrie(t, b.sPretAchizDest, b.LIVR_PretAchiz - D);
    }
    const double P = ParitateDe(t, b.sParitateDest);
    // The parity cancels out of the recorded price and scales the purchase price: 500 recorded,
    // parity 5 and purchase 80 give 5 * (100 - 80) = 100.
    Scrie(t, b.sAdaosDest, P * (Param(t, b.sPretInregDest) / P - Param(t, b.sPretAchizDest)));
    TVANeexSiPost(b);
}

void CalcPUDestLaTransfer(TDataSet *TablaNIRStoc, TDataSet *TablaKStoc)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k || !TablaNIRStoc || !TablaKStoc || TablaKStoc->IsEmpty())
        return;
    // The row stays untouched unless the firm constant is on and the source account is a
    // fixed-asset one. That account is read from the row TablaKStoc stands on, before Locate moves
    // it.
    TConstObj *c = k->GetConstObj("MF1Stoc1", true);
    if (!c || !c->AsBoolean())
        return;
    if (!k->EMifix(k->GetContIOArt(TablaKStoc->Fields(27)->AsLargeInt(), "Cont")))
        return;
    // No document price reaches a transfer: with markup the recorded price starts from 0, as the posting expects.
    TCalcPUDest b;
    NumeColoane(b);
    b.TipModifPret = 0;
    b.NIRStocTbl = TablaNIRStoc;
    b.PretFaraAdaos = TablaNIRStoc->Fields(46)->AsFloat() == 0;
    b.TipTVANeex = int(TablaNIRStoc->Fields(48)->AsLargeInt());
    b.ProcTVA = TablaNIRStoc->Fields(52)->AsFloat();
    b.Rotunjire = int(TablaNIRStoc->Fields(19)->AsLargeInt());
    if (TablaKStoc->Locate("CodLivr1", TablaNIRStoc->Fields(14)->Value()))
    {
        b.LIVR_PretAchiz = TablaKStoc->Fields(32)->AsFloat();
        b.LIVR_PretInreg = TablaKStoc->Fields(31)->AsFloat();
        b.LIVR_PUMaximal = TablaKStoc->Fields(43)->AsFloat();
        // These two codes identify the fixed-asset record whose depreciation is looked up.
        b.LIVR_CodNirStoc = TablaKStoc->Fields(5)->AsLargeInt();
        b.LIVR_CodNirSer = TablaKStoc->Fields(7)->AsLargeInt();
    }
    DoCalcPUDestMF_Marfa(b, k->EMifix(k->GetContIOArt(TablaNIRStoc->Fields(9)->AsLargeInt(), "Cont")));
}

double GetAmortizarecu_Nir1MF1(int64_t CodNirStoc, int64_t CodNirSer)
{
    // The working month's code is compared with ANSTART * 12 + LUNASTART, so both must count
    // months the same way.
    const int32_t luna = g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
    // Only a position or serial record with quantity 1 qualifies, so the amount can be taken off a
    // unit price as it stands. Records without a serial match CodNirSer 0, and no match gives 0.
    auto q = OpenSql("SELECT MF1.AMO FROM <OWNER>.MIFIX1 MF1 JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = "
                     "MF1.CODNIRSTOC LEFT JOIN <OWNER>.NIRSER S ON S.CODNIRSER = MF1.CODNIRSER WHERE "
                     "MF1.CODNIRSTOC = " +
                     IntToStr(CodNirStoc) + " AND COALESCE(MF1.CODNIRSER, 0) = " + IntToStr(CodNirSer) +
                     " AND MF1.ANSTART * 12 + MF1.LUNASTART = " + IntToStr(luna) +
                     " AND (NS.CANTNIR = 1 OR (S.CODNIRSTOC = NS.CODNIRSTOC AND S.CANTNIR = 1))");
    return q->Eof() ? 0.0 : Param(q.get(), "AMO");
}
