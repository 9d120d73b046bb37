// The sales document window's VAT: whether the document carries VAT or VAT on the margin by VAT kind,
// transaction kind, custody and working month; the VAT of a line and of all lines; the OSS rate lookup; the VAT
// kinds offered for the partner; the VAT summary of a cash-register report; removing the tax lines.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// June 2016, the last month of the old VAT rules.
constexpr int64_t LunaVecheTVA = 24198;

// Decides from the header whether a sales document bears VAT and writes the amounts on its lines.
// DocumentFaraTVA and DocumentTVALaMarja read the VAT kind against the working month;
// CalculeazaTVA follows the first for a single value and ChangeTVA the second for the whole
// document. SetTVAOSSIntf clears the header rate that ChangeTVA would otherwise use in place of
// the line rates. The work on lines goes through the shared Linii() cursor, so the methods that
// walk the lines leave it moved.
int64_t LunaLucru()
{
    if (!g_AnLuna)
        return 0;
    const TAnLuna l = g_AnLuna->Lucru();
    // Months are counted as year * 12 + month: June 2016 is 2016 * 12 + 6 = 24198, and July 2016,
    // 24199, is the first one past the limit. Without g_AnLuna the result is 0, which falls under
    // the old rules.
    return int64_t(l.An) * 12 + l.Luna;
}

bool LinieDiscount(const String &Tip)
{
    return Tip == "G" || Tip == "T" || Tip == "X" || Tip == "A" || Tip == "C";
}
} // namespace

bool TFrmIesiri::DocumentFaraTVA()
{
    TDataSet *h = Antet();
    const int64_t tva = h->Fields(fIESIRI_Tiptva)->AsLargeInt(), tr = h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt();
    if (LunaLucru() > LunaVecheTVA)
    {
        // This case must come before the list below, which also holds 9: with transaction kind 2
        // such a document does carry VAT.
        if (tva == 9 && tr == 2)
            return false;
        if (In(int32_t(tva), {2, 3, 4, 5, 6, 9, 11, 12}) || tr == 3)
            return true;
        return TipDoc() == 20 && In(int32_t(h->Fields(fIESIRI_Custodie)->AsLargeInt()), {1, 2});
    }
    // Up to the limit month kinds 7 and 8 count as without VAT; after it they are the margin kinds
    // of DocumentTVALaMarja.
    return (tva >= 2 && tva <= 8) || tr == 3;
}

bool TFrmIesiri::DocumentTVALaMarja()
{
    const int64_t tva = Antet()->Fields(fIESIRI_Tiptva)->AsLargeInt();
    return LunaLucru() > LunaVecheTVA && (tva == 7 || tva == 8);
}

void TFrmIesiri::CalculeazaTVAMarja(double &tva)
{
    TDataSet *l = Linii();
    double curs = Antet()->Fields(fIESIRI_Curs)->AsFloat();
    // A zero rate would divide by zero, so it counts as 1. With quantity 2, price 150, purchase
    // price 500, rate 5 and VAT 19, the result is 2 * (150 - 500 / 5) * 19 / 100 = 19.
    if (curs == 0)
        curs = 1;
    tva = l->Fields(fIESIRI1_Cant)->AsFloat() * (l->Fields(fIESIRI1_Pu)->AsFloat() - PretAchizDinLivrare() / curs) *
          l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
}

void TFrmIesiri::CalculeazaTVAMarjaIes1(int64_t CodIes1)
{
    TDataSet *l = Linii();
    double cant = 0;
    if (!LaLinieCuCantitate(l, CodIes1, cant))
        return;
    double tva = 0;
    CalculeazaTVAMarja(tva);
    Edit(l);
    l->Fields(fIESIRI1_Tva)->SetAsFloat(tva);
    Post(l);
}

// Kind 20 puts VAT on top of the value, so 100 at 19 gives 19, and it is settled without asking
// DocumentFaraTVA. The kinds that reach the last branch have VAT inside the value, so 119 at 19
// gives 119 * 0.19 / 1.19 = 19.
void TFrmIesiri::CalculeazaTVA(double Valoare, double ProcTVA, double &tva)
{
    const int32_t t = TipDoc();
    if (t == 20)
        tva = Constanta("AvizFaraTVANeex") != 0 ? 0 : Valoare * ProcTVA / 100;
    else if (In(t, {14, 15, 23, 24}))
        tva = 0;
    else if (DocumentFaraTVA())
        tva = 0;
    else
    {
        const double p = ProcTVA / 100;
        tva = Valoare * p / (p + 1);
    }
}

void TFrmIesiri::ChangeTVA(bool MakeNull, bool ZeroPU)
{
    if (!DocArtObj)
        return;
    TDataSet *h = Antet(), *l = Linii();
    DocArtObj->TVANull = MakeNull;
    const double oss = h->Fields(fIESIRI_Proctvaoss)->AsFloat();
    const bool marja = DocumentTVALaMarja();
    for (l->First(); !l->Eof(); l->Next())
    {
        Edit(l);
        // An OSS rate on the header replaces the rate of the line: 21 there gives 0.21 even on a
        // line at 19.
        const double rata = oss != 0 ? oss / 100 : l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
        if (MakeNull)
        {
            if (ZeroPU)
            {
                l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
                ScrieNr(l, "PUCorelat", 0);
            }
            l->Fields(fIESIRI1_Tva)->SetAsFloat(0);
        }
        else
        {
            if (LinieDiscount(l->Fields(fIESIRI1_Tiplinie)->AsString()))
                continue;
            if (marja)
            {
                double tva = 0;
                CalculeazaTVAMarja(tva);
                l->Fields(fIESIRI1_Tva)->SetAsFloat(tva);
            }
            else
                l->Fields(fIESIRI1_Tva)->SetAsFloat(l->Fields(fIESIRI1_Valoare)->AsFloat() * rata);
        }
        Post(l);
    }
    // The loop passes over the discount lines when it puts VAT back, so the discount object
    // recalculates once the other lines have their amounts.
    if (!MakeNull && DiscObj)
        DiscObj->CalculDiscountTotal(false);
}

void TFrmIesiri::SetTVAOSSIntf()
{
    if (!In(TipDoc(), {19, 20, 26}) || !BTvaServ)
        return;
    TDataSet *h = Antet();
    BTvaServ->SetVisible(Intreg(h, "PartComunitar") == 1 && h->Fields(fIESIRI_Tiptva)->AsLargeInt() == 10);
    // The rate is dropped only while the header is in edit; otherwise just the button changes. The
    // header rate has to go along with the code, since ChangeTVA applies it whenever it is not
    // zero.
    if (!BTvaServ->Visible() && (h->State() == dsEdit || h->State() == dsInsert) && Intreg(h, "CodTVAServ") != 0)
    {
        ScrieNr(h, "CodTVAServ", 0);
        h->Fields(fIESIRI_Proctvaoss)->SetAsFloat(0);
        if (DocArtObj)
            DocArtObj->ProcTVAOSS = 0;
    }
}

void TFrmIesiri::AdjustTipTVAItems()
{
    if (!PTipTVA || !PTipTVA->Visible() || !cmbTipTVA)
        return;
    const bool nou = LunaLucru() > LunaVecheTVA;
    TStrings *vizibile = cmbTipTVA->Items();
    TStrings *orig = cmbTipTVA->OrigItems();
    const int n = nou ? 6 : 5;
    // with translated values the list shows only the texts after "=="
    auto afisat = [&](const String &Intrare)
    {
        const int p = Pos("==", Intrare);
        return cmbTipTVA->TranslateValue() && p > 0 ? Copy(Intrare, p + 2, Intrare.length()) : Intrare;
    };
    const String vechi = "7==regim special (art.1521, 1522)";
    for (TStrings *s : {vizibile, orig})
    {
        // The entries past the first n are cut before others are added, so repeated calls do not
        // pile them up.
        while (s->Count() > n)
            s->Delete(s->Count() - 1);
        if (!nou && s->Count() >= 5)
            s->Put(4, s == orig ? vechi : afisat(vechi));
    }
    // Both lists get the entry at the same index, because the index found in the original list
    // selects in the visible one.
    auto adauga = [&](const char *Text)
    {
        vizibile->Add(afisat(Text));
        orig->Add(Text);
    };
    if (Intreg(Antet(), "PartComunitar") == 1)
    {
        adauga("5==intracom.,scutit, cu drept de ded.(lit.a/d)");
        adauga("6==intracom.,scutit, cu drept de ded.(lit.b/c)");
        adauga("9==bunuri si servicii art.2781");
        adauga("10==regim special OSS");
    }
    adauga("11==livr. scutite, cu drept de ded. art 294 (lit. a/b)");
    adauga("12==livr. scutite, cu drept de ded. art 294 (lit. c/d)");
    const int64_t tva = Antet()->Fields(fIESIRI_Tiptva)->AsLargeInt();
    if (tva >= 1)
    {
        int gasit = -1;
        // The match must stand at the start of the text: kind 1 looks for "1==", which "11=="
        // holds only at position 2. With no match the index stays -1 and nothing is selected.
        for (int i = 0; i < orig->Count() && gasit < 0; ++i)
            if (Pos(IntToStr(tva) + "==", orig->Strings(i)) == 1)
                gasit = i;
        cmbTipTVA->SetItemIndex(gasit);
    }
}

// The outcome is either true or an EAbort, which stops the caller's work; false is not returned.
bool TFrmIesiri::checkRequirementsForTaxConstraints()
{
    if (!In(TipDoc(), {19, 20}) || !DocArtObj || !DocArtObj->FacturezTaxeAsociate || !KConst)
        return true;
    if (!KConst->getExistaConstrangeriTaxe())
        return true;
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() > 0)
        return true;
    Eroare("Selecteaza partenerul !");
    if (BPart && BPart->CanFocus())
        BPart->SetFocus();
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() > 0)
        return true;
    throw EAbort("");
}

void TFrmIesiri::LArtDoc_TVA_TitleButtonClick(TObject *)
{
    if (!AntetInEditare())
        return;
    TDataSet *h = Antet(), *l = Linii();
    const int32_t t = TipDoc();
    if (t == 19 && h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 3)
    {
        if (DiscObj)
            DiscObj->TVANull = false;
        struct Reface
        {
            TDiscountIesObj *D;
            ~Reface()
            {
                if (D)
                    D->TVANull = true;
            }
        } reface{DiscObj};
        ChangeTVA(false, false);
        return;
    }
    for (l->First(); !l->Eof(); l->Next())
    {
        Edit(l);
        const double rata = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
        // Kind 16 takes VAT out of a value that includes it and kind 26 puts it on top: 119 at 19
        // gives 19 for the first and 22.61 for the second.
        if (t == 14)
            l->Fields(fIESIRI1_Tva)->SetAsFloat(GetValAchizIesiri(l->Fields(fIESIRI1_Codies1)->AsLargeInt()) * rata);
        else if (t == 16)
            l->Fields(fIESIRI1_Tva)->SetAsFloat(l->Fields(fIESIRI1_Valoare)->AsFloat() * rata / (rata + 1));
        else if (t == 26)
            l->Fields(fIESIRI1_Tva)->SetAsFloat(l->Fields(fIESIRI1_Valoare)->AsFloat() * rata);
    }
}

void TFrmIesiri::ActualizareCentrTVA(int64_t CodFactura, int Semn)
{
    TDataSet *s = Modul()->TVAMonetar;
    // VALOARE includes VAT. A document with neither RIVUVI 1 nor TIPFACTURA 7 gives no rows and
    // leaves the summary as it was.
    auto q = qlvtools::OpenSql(
        "SELECT\r PROCENT, \r CODTVA, \r SUM(VALOARE) AS VALOARE,\r SUM(TVA) AS TVA \rFROM \r ( \r  SELECT \r   "
        "TAL.PROCENT, \r   AL.CODTVA, \r   I1.CANT * I1.PU + I1.TVA AS VALOARE, \r   I1.TVA \r FROM \r   "
        "<OWNER>.IESIRI I, \r   <OWNER>.IESIRI1 I1, \r   <OWNER>.NARTOBJ O,  \r   <OWNER>.TMP_NART_LUNA AL, \r   "
        "<OWNER>.TMP_NTVA_LUNA TAL \r WHERE \r   I.CODIES = " +
        IntToStr(CodFactura) +
        "\r"
        "   AND (COALESCE(I.RIVUVI, 0) = 1 OR COALESCE(I.TIPFACTURA, 0) = 7) \r"
        "   AND I.CODIES = I1.CODIES \r"
        "   AND I1.CODOBIECT = O.CODOBIECT  \r"
        "   AND AL.CODARTICOL = O.CODARTICOL \r"
        "   AND AL.CODTVA = TAL.CODTVA \r"
        " ) A_PG GROUP BY PROCENT, CODTVA ");
    TFaraAfisare fara(s);
    for (; !q->Eof(); q->Next())
    {
        const int64_t cod = q->FieldByName("CODTVA")->AsLargeInt();
        if (!s->Locate("CodTVA", Variant(static_cast<long long>(cod)), {}))
        {
            s->Append();
            ScrieNr(s, "CodTVA", double(cod));
            ScrieNr(s, "Procent", q->FieldByName("PROCENT")->AsFloat());
        }
        else
            Edit(s);
        // Semn multiplies the count and both amounts, so 1 adds the document to the summary and -1
        // takes the same figures out.
        ScrieNr(s, "Bonuri", Nr(s, "Bonuri") + Semn);
        ScrieNr(s, "Valoare", Nr(s, "Valoare") + Semn * q->FieldByName("VALOARE")->AsFloat());
        ScrieNr(s, "TVA", Nr(s, "TVA") + Semn * q->FieldByName("TVA")->AsFloat());
        s->Post();
    }
}

void TFrmIesiri::Anularetaxe1Click(TObject *)
{
    TDataSet *l = Linii();
    if (!DocArtObj)
        return;
    LArtDoc->SetVisible(false);
    struct Arata
    {
        TQlvDBGrid *G;
        ~Arata() { G->SetVisible(true); }
    } arata{LArtDoc};
    l->First();
    while (!l->Eof())
    {
        if (Intreg(l, "Taxa") == 1)
        {
            const int n = l->RecordCount();
            DocArtObj->DeleteRecord(true);
            // After a deletion the cursor already stands on the following line, so Next would skip
            // one. A line that was not deleted goes on to Next, without which the loop would not
            // end.
            if (l->RecordCount() < n)
                continue;
        }
        l->Next();
    }
}
