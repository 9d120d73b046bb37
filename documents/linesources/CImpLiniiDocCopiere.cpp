// The copy of the taken lines into the destination document and the delivery records of the stock they return.
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/ReceptieRetur.h"
#include "documents/linesources/CImpLiniiDocCampuri.h"

#include "documents/imports/NDVIDB.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NGestDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <tuple>

using namespace implinii;

namespace
{
// The delivery total of a destination line as inputs set it: type, warehouse, values by the parity.
void TotalCaIntrare(TDataSet *Lt, TDataSet *M, bool Rezolvat)
{
    // PretInreg includes the markup, so the purchase price is what remains after Adaos is taken
    // off, and both are then scaled by the parity. With PretInreg 12, Adaos 2 and Paritate 10,
    // PRETINREG becomes 120 and PRETACHIZ 100.
    const double par = M->FieldByName("Paritate")->AsFloat(), pret = M->FieldByName("PretInreg")->AsFloat(),
                 adaos = M->FieldByName("Adaos")->AsFloat();
    Lt->Edit();
    Lt->FieldByName("CODIOART")->SetAsVariant(M->FieldByName("CodIoArt")->AsVariant());
    Lt->FieldByName("GEST")->SetAsVariant(M->FieldByName("CodGest")->AsVariant());
    Lt->FieldByName("PRETINREG")->SetAsFloat(pret * par);
    Lt->FieldByName("PRETACHIZ")->SetAsFloat((pret - adaos) * par);
    Lt->FieldByName("PARITATE")->SetAsFloat(par);
    // With Rezolvat false the mark keeps its old value. FillLivrariIntr passes false because it
    // can still give up on missing stock, and it sets the mark itself once the delivery row is
    // posted.
    if (Rezolvat)
        Lt->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    Lt->Post();
}
// A new delivery row of the source line as inputs fill it (left in insert): position, unit, prices by the parity.
void RandCaIntrare(TDataSet *L1, TDataSet *M, TDataSet *Lt, const String &TipLinie, double Kant)
{
    const double par = M->FieldByName("Paritate")->AsFloat(), pret = M->FieldByName("PretInreg")->AsFloat(),
                 adaos = M->FieldByName("Adaos")->AsFloat();
    // The row stays unposted on purpose: the caller still has to add the key of its own line, the
    // delivery and, where it uses one, the parity, and then post.
    L1->Append();
    L1->FieldByName("CODLIVRTOT")->SetAsVariant(Lt->FieldByName("CODLIVRTOT")->AsVariant());
    // These columns carry the same name on both sides. FieldByName raises an error on a missing
    // column, so both datasets must have the whole list.
    for (const char *c : {"CodNirStoc", "CodNirSer", "UmSec", "Furn", "DataAchiz", "ProcTVA", "CodObiect"})
        L1->FieldByName(c)->SetAsVariant(M->FieldByName(c)->AsVariant());
    L1->FieldByName("CANT")->SetAsFloat(Kant);
    L1->FieldByName("GEST")->SetAsVariant(M->FieldByName("CodGest")->AsVariant());
    L1->FieldByName("CODIOART")->SetAsVariant(M->FieldByName("CodIoArt")->AsVariant());
    L1->FieldByName("TIPLINIE")->SetAsString(TipLinie);
    // Same price rule as in TotalCaIntrare, with the markup scaled as well, so PRETINREG stays
    // equal to PRETACHIZ plus ADAOS: 12, 2 and parity 10 give 120 = 100 + 20.
    L1->FieldByName("PRETINREG")->SetAsFloat(pret * par);
    L1->FieldByName("PRETACHIZ")->SetAsFloat((pret - adaos) * par);
    L1->FieldByName("ADAOS")->SetAsFloat(adaos * par);
    L1->FieldByName("TVANEEX")->SetAsVariant(M->FieldByName("TVANeex")->AsVariant());
}

// The three-character code of a document type's template.
String SablonDocument(int32_t Tip)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Rows with a CODFIRMA sort before those without one, and the first row is the one read, so a
    // general template serves when no firm has its own.
    q.SetSQLText("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = :t ORDER BY CODFIRMA NULLS LAST");
    q.ParamByName("t").SetAsInteger(Tip);
    q.Open();
    // No template gives an empty string, and the caller then writes the document number without a
    // prefix. A prefix shorter than three characters is kept whole.
    return q.Eof() ? String() : LeftStr(Trim(q.Fields()[0]->AsString()), 3);
}
} // namespace

void TImportLiniiDoc::GetValIOArt(int64_t CodIoArt, int32_t &DifPret, int32_t &TipTVANeex, int32_t &MG)
{
    retur::GetValIOArt(CodIoArt, DifPret, TipTVANeex, MG);
}

// Passes the import's currency and rate to the header of the destination document. The header is
// picked by type range, 1 to 9 for inputs and 19 to 26 for outputs; other types, a closed module
// or a header without Moneda leave everything unchanged.
void TImportLiniiDoc::SetInfoMoneda()
{
    TDataSet *h = nullptr;
    if (IntrariDB && FTipDocDestinatie >= 1 && FTipDocDestinatie <= 9)
        h = IntrariDB->IntrTable;
    else if (IesiriDB && FTipDocDestinatie >= 19 && FTipDocDestinatie <= 26)
        h = IesiriDB->IesTable;
    if (!h || !h->FindField("Moneda"))
        return;
    // The header is left in edit and not posted here, so the values remain pending with whatever
    // else is being edited on it.
    Editeaza(h);
    h->FieldByName("Moneda")->SetAsLargeInt(FMoneda);
    // Currency 0 goes with rate 1, whatever FCurs holds, so amounts multiplied by the rate stay as
    // they are.
    if (TField *c = h->FindField("Curs"))
        c->SetAsFloat(FMoneda != 0 ? FCurs : 1);
}

// Finds the VAT percentage of the source line's article for the year and month of the source
// document, in two queries: first the period, then the rate. It returns false, with aProcTVA
// untouched, unless both types lie in 19 to 26 and a rate is found, so the caller can keep the
// percentage it already has.
bool TImportLiniiDoc::GetProcTVAObiectRetur(int64_t CodLinieDocImp, double &aProcTVA)
{
    if (!(FTipDocImportat >= 19 && FTipDocImportat <= 26 && FTipDocDestinatie >= 19 && FTipDocDestinatie <= 26))
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(I.AN, 0), COALESCE(I.LUNA, 0) FROM <OWNER>.IESIRI1 I1, <OWNER>.IESIRI I WHERE "
                 "I.CODIES = I1.CODIES AND I1.CODIES1 = :c");
    q.ParamByName("c").SetAsLargeInt(CodLinieDocImp);
    q.Open();
    if (q.Eof())
        return false;
    int32_t an = int32_t(q.Fields()[0]->AsInteger()), luna = int32_t(q.Fields()[1]->AsInteger());
    q.Close();
    // Before the first month of records the rates of that month stand.
    if (g_AnLuna && an * 12 + luna < g_AnLuna->Initial().An * 12 + g_AnLuna->Initial().Luna)
    {
        // Periods compare as year * 12 + month: 2019/12 is 24240 and an initial 2020/5 is 24245,
        // so the earlier one is replaced by 2020/5. A missing year and month, read as 0, land here
        // too.
        an = g_AnLuna->Initial().An;
        luna = g_AnLuna->Initial().Luna;
    }
    // The period goes into the text as two integers, while the line key stays a parameter. The
    // query object is the one closed above, so its parameter has to be set again for the new text.
    q.SetSQLText("SELECT " +
                 SQL_GET("PKG_SELECTARTICOLE.GETPROCENTTVA", "O.CODARTICOL, " + IntToStr(an) + ", " + IntToStr(luna)) +
                 " FROM <OWNER>.IESIRI1 I1, <OWNER>.IESIRI I, <OWNER>.NARTOBJ O WHERE I1.CODOBIECT = O.CODOBIECT AND "
                 "I.CODIES = I1.CODIES AND I1.CODIES1 = :c");
    q.ParamByName("c").SetAsLargeInt(CodLinieDocImp);
    q.Open();
    // A null rate must count as not found, since AsFloat would turn it into a believable 0
    // percent.
    if (q.Eof() || q.Fields()[0]->IsNull())
        return false;
    aProcTVA = q.Fields()[0]->AsFloat();
    return true;
}

// Runs through the source lines and, for those with a taken quantity, appends or reopens a
// destination row, fills it, posts it and then builds its delivery records. The order matters: the
// delivery steps find their records by the key in the destination's first column, and the later
// blocks reopen and post the same row for columns that depend on the document types.
void TImportLiniiDoc::ImportaLinii(bool LiniiNoiAviz)
{
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    const int32_t s = FTipDocImportat, t = FTipDocDestinatie;
    const String familie = UpperCase(d->Name());
    const bool iesiri1 = familie == "IESIRI1", intrari1 = familie == "INTRARI1", retail = familie == "IESIRI1RETAIL";
    // The results of an earlier pass are dropped first, so the count and the two lists describe
    // this pass alone.
    Preluate = 0;
    ListaComenzi->Clear();
    ListaAvize->Clear();
    MemoPreturi.clear();
    // The memo lives for one pass, also one that ends by an error.
    struct TGolesteMemo
    {
        std::map<String, std::vector<std::pair<double, double>>> &m;
        ~TGolesteMemo() { m.clear(); }
    } golesteMemo{MemoPreturi};
    // Sign of the taken quantity in a DocRosu document: normally the goods are subtracted, but
    // lines made with LiniiNoiAviz, or a return transfer from type 12, add them. Without DocRosu
    // the sign is not used.
    const double semn = (LiniiNoiAviz || (s == 12 && ReturTransfer())) ? 1 : -1;

    for (m->First(); !m->Eof(); m->Next())
    {
        const double preluat = ml("Preluat")->AsFloat();
        if (preluat == 0)
            continue;
        // Asks before taking a line that already has imports, except for templates and for DocRosu
        // taken from type 19. Anything but Yes skips the line, and this comes before the
        // destination is touched, so a refusal leaves no half-made row.
        if (!AsSablon && ml("Importate")->AsInteger() >= 1 && !(DocRosu && s == 19) &&
            Intreaba(StringReplace("Articolul %s figureaza ca fiind deja preluat pe alte documente. ##Vrei totusi "
                                   "sa-l preiei ?",
                                   "%s", ml("DenObiect")->AsString()),
                     String(), mtConfirmation, {mbYes, mbNo}, mbYes) != mrYes)
            continue;

        TPasPreluare p;
        // The line counts as new unless the search by source key below finds a row to add to; the
        // article handler and the discounts of outputs depend on this flag.
        p.LinieNoua = true;
        const int64_t sursa = ml("CodCMD1AE")->AsLargeInt();
        TField *cheieImp = d->FindField("CodLinieDocImp");
        // Here a source line gets its own destination row even if it was taken before. The source
        // key and type are still recorded when the destination has both columns.
        if (LiniiNoiAviz || FaraCumulare)
        {
            d->Append();
            if (cheieImp && d->FindField("TipDocImp"))
            {
                cheieImp->SetAsLargeInt(sursa);
                d->FieldByName("TipDocImp")->SetAsInteger(s);
            }
        }
        else if (cheieImp && sursa > 0 && (t != 6 || IntrSubunitCumulate))
        {
            // Taking the same source line again adds to the row it made earlier instead of making
            // a second one. Destination type 6 works this way only with IntrSubunitCumulate;
            // otherwise it falls to the plain append below.
            if (d->Locate("CodLinieDocImp", Variant(sursa)))
            {
                d->Edit();
                p.LinieNoua = false;
            }
            else
            {
                d->Append();
                cheieImp->SetAsLargeInt(sursa);
                ScrieNume(d, "TipDocImp", Variant(int64_t(s)));
                // Readable origin of the line: template code, number, slash and date run together,
                // so code ABC and number 15 give "ABC15/" followed by the date.
                if (TField *info = d->FindField("InfoDocRetur"))
                    info->SetAsString(SablonDocument(s) + ml("NrDoc")->AsString() + "/" + ml("DataDoc")->AsString());
            }
        }
        else
            d->Append();
        // Counts the source lines taken, not the rows made: two lines added to one destination row
        // count as 2.
        ++Preluate;

        Scrie(d, fDoc_CodObiect, ml("CodObiect")->AsVariant());
        Scrie(d, fDoc_DenObiect, ml("DenObiect")->AsVariant());
        // Parity is held at 1 while the article, price and quantity are written; the source line's
        // own parity replaces it after the quantity. Handlers that run in between therefore see 1.
        Scrie(d, fDoc_Paritate, Variant(1.0));
        Scrie(d, fDoc_CodTVA, ml("CodTVA")->AsVariant());
        Scrie(d, fDoc_ProcTVA, ml("ProcTVA")->AsVariant());
        Scrie(d, fDoc_UM, ml("UmSec")->AsVariant());
        Scrie(d, fDoc_DenUM, ml("DenUM")->AsVariant());
        Scrie(d, fDoc_TipLinie, ml("TipLinie")->AsVariant());
        // The type is read back from the destination, just written above. The service account is
        // copied for types S and V, and for any line when both documents are of type 9.
        if (TField *tl = Camp(d, fDoc_TipLinie))
            if (tl->AsString() == "S" || tl->AsString() == "V" || (s == 9 && t == 9))
            {
                Scrie(d, fDoc_ContServiciu, ml("ContServiciu")->AsVariant());
                Scrie(d, fDoc_SimbolContServ, Variant("(" + GetSimbolCont(ml("ContServiciu")->AsLargeInt()) + ")"));
            }
        const int64_t obiect = ml("CodObiect")->AsLargeInt();
        // Gathers what FillLivrari later needs for CANTUM1: the article's unit relation in PA and
        // the product of its three parities in Coef.
        if (iesiri1 && KConst)
        {
            if (KConst->SetRecordNart(GetArtOfObject(obiect)))
            {
                TMemTable *a = KConst->GetNArt();
                // A missing parity column counts as 1 and so leaves the product alone: 2, 3 and a
                // missing third give 6. A missing RelatieUM1 gives 0 instead, which makes
                // FillLivrari skip CANTUM1.
                auto n = [a](const char *c) { return a->FindField(c) ? a->FieldByName(c)->AsFloat() : 1.0; };
                p.PA = a->FindField("RelatieUM1") ? a->FieldByName("RelatieUM1")->AsFloat() : 0;
                p.Coef = n("ParitateD1") * n("ParitateD2") * n("ParitateD3");
            }
            if (KConst->SetRecordNartObj(obiect))
                if (TField *rv = KConst->GetNArtObj()->FindField("RotValuta"))
                    ScrieNume(d, "RotValuta", rv->AsVariant());
        }
        // Types 6 and 23 do not take AdDim from the source here. TipDocEmulare gets it further
        // down, together with its price.
        if (!TipIn(t, {6, 23, TipDocEmulare}))
            Scrie(d, fDoc_AdDim, ml("AdDim")->AsVariant());
        // With ColDiscEmul 1, a discount coming from TipDocEmulare into type 19 replaces the AdDim
        // just written. In the other cases it goes to the discount column, and only if that is
        // still 0, so a discount already on the row is kept.
        if (ml("ProcDisc")->AsFloat() != 0 && t == 19 && s == TipDocEmulare && ColDiscEmul == 1)
            Scrie(d, fDoc_AdDim, ml("ProcDisc")->AsVariant());
        else if (TField *pd = Camp(d, fDoc_ProcDisc))
            if (pd->AsFloat() == 0)
                pd->SetAsVariant(ml("ProcDisc")->AsVariant());
        Scrie(d, fDoc_PUMaximal, ml("PUMaximal")->AsVariant());
        Scrie(d, fDoc_TG, ml("TG")->AsVariant());
        Scrie(d, fDoc_GestAct, ml("GestAct")->AsVariant());
        Scrie(d, fDoc_ObsArticol, ml("ObsLinie")->AsVariant());
        ScrieNume(d, "CodCentru", ml("CodCentru")->AsVariant());
        Scrie(d, fDoc_FurnAvizSubunit, ml("Furn")->AsVariant());
        Scrie(d, fDOC_GestProdAvizSub, ml("CodGestProd")->AsVariant());
        Scrie(d, fDoc_DataAchizAvizSubunit, ml("DataAchiz")->AsVariant());
        if (s == 23 && t == 6 && fDoc_CodCmd1AE >= 0)
            PreiaRivuVidSubunit(p);
        // The dimensions go to the current order line, which is opened for edit and left so; the
        // AutoRezervare block below posts it when that option is on.
        if (s == 18 && t == 8 && ComandDB && ComandDB->Comand1->Active())
        {
            TDataSet *c1 = ComandDB->Comand1;
            Editeaza(c1);
            for (const char *c : {"D1", "D2", "D3", "RelatieUM1", "UM1"})
                ScrieNume(c1, c, ml(c)->AsVariant());
        }
        // For these two pairs the destination takes over the link that the source line itself
        // carries, in place of the source line's own key written when the row was appended.
        if ((s == 2 && t == 18) || (s == 18 && t == 43))
            if (d->FindField("CODLINIEDOCIMP") && d->FindField("TIPDOCIMP"))
            {
                d->FieldByName("CODLINIEDOCIMP")->SetAsVariant(ml("CodLinieDocImp")->AsVariant());
                d->FieldByName("TIPDOCIMP")->SetAsVariant(ml("TipDocImp")->AsVariant());
            }
        // SetRecordNart stands last in the condition so that the article record is current when
        // its default warehouse is read. That warehouse is handed to IntrariDB in any case, but it
        // reaches the line only when Gest_Dedicata accepts it.
        if (intrari1 && IntrariDB && KConst && KConst->SetRecordNart(GetArtOfObject(obiect)))
        {
            TMemTable *a = KConst->GetNArt();
            if (TField *gi = a->FindField("GestImplicita"))
            {
                IntrariDB->CodGestFixata = gi->AsLargeInt();
                if (Gest_Dedicata(gi->AsLargeInt()))
                {
                    ScrieNume(d, "GestAct", gi->AsVariant());
                    if (TField *tg = a->FindField("AreTG"))
                        ScrieNume(d, "AreTG", tg->AsVariant());
                }
            }
        }
        // The currency and the source document are set before the question, so that
        // EsteStornoAvans answers for this line. A true answer changes what follows: the price is
        // not copied in the general price branch, a DocRosu quantity becomes 1 and the
        // proportional VAT is skipped.
        if (StornoAvans)
        {
            if (FCursGasit && StornoAvans->Owner())
                StornoAvans->Owner()->SetMoneda(int32_t(FMoneda));
            StornoAvans->CodDocStins = ml("CodDoc")->AsLargeInt();
            p.StornoAvans = StornoAvans->EsteStornoAvans(true);
        }
        // Called with the article fields filled but before price and quantity, so the values
        // copied below win over what the handler puts in those columns. A row that is being added
        // to does not call it again.
        if (p.LinieNoua && FAfterArtSelected)
            FAfterArtSelected(d);
        if (t == 6 && ml("CodSerie")->AsLargeInt() > 0 && IntrariDB)
            CautaStocSerie(p);

        // Opens the row again if the handler or the serial search left it posted; writing a field
        // outside edit or insert would raise an error.
        Editeaza(d);
        // Price has three sources: type 6 has its own method, TipDocEmulare computes a price with
        // VAT, and the rest copy Pret. The copy is held back for an advance reversal, and for
        // input types going to 19, 20, 21 or 26 unless InclusivPreturi is set.
        if (t == 6)
            PreiaPretIntrareSubunit(p);
        else if (t == TipDocEmulare)
        {
            TField *pv = Camp(d, fDoc_ProcTVA);
            // The percentage comes from the destination row and counts as 0 if the column is
            // missing. Pret 10 at 19 percent gives 11.90; the sign is dropped, and the result goes
            // both to the price column and to the one just before it.
            const double brut = ml("Pret")->AsFloat() * ((pv ? pv->AsFloat() : 0) / 100 + 1);
            const double v = std::abs(QlvRound(brut, 2));
            Scrie(d, fDoc_Pret, Variant(v));
            Scrie(d, fDoc_Pret - 1, Variant(v));
            Scrie(d, fDoc_AdDim, ml("AdDim")->AsVariant());
            if (TField *pd = Camp(d, fDoc_ProcDisc))
                if (pd->AsFloat() == 0)
                    pd->SetAsVariant(ml("ProcDisc")->AsVariant());
        }
        else if (!p.StornoAvans &&
                 (InclusivPreturi || !(TipIn(s, {1, 2, 3, 4, 5, 6, 7, 9}) && TipIn(t, {19, 20, 21, 26}))))
            Scrie(d, fDoc_Pret, ml("Pret")->AsVariant());

        TField *cant = Camp(d, fDoc_Cant);
        if (cant)
        {
            // The quantity is added to what the row already holds, which is how repeated lines
            // cumulate: with the negative sign, 5 and then 3 give -5 and then -8. An advance
            // reversal stays at 1 however often it is taken.
            if (DocRosu)
                cant->SetAsFloat(p.StornoAvans ? 1 : cant->AsFloat() + semn * preluat);
            else
                cant->SetAsFloat(cant->AsFloat() + preluat);
        }
        Scrie(d, fDoc_Paritate, ml("Paritate")->AsVariant());
        if (DocRosu)
        {
            Scrie(d, fDOC_D1, ml("D1")->AsVariant());
            Scrie(d, fDOC_D2, ml("D2")->AsVariant());
            Scrie(d, fDOC_D3, ml("D3")->AsVariant());
            Scrie(d, fDOC_RelatieUM1, ml("RelatieUM1")->AsVariant());
            if (TField *um1 = Camp(d, fDOC_Um1))
            {
                um1->SetAsVariant(ml("UM1")->AsVariant());
                // CantUM1 is worked out from the destination's quantity after the addition above,
                // so on a cumulated row it covers the whole line, not just this step.
                ScrieNume(d, "DenUM1", Variant(GetDenumire(ml("UM1")->AsLargeInt(), "CODUM1", "DEN_UM1", "NUM1")));
                if (d->FindField("CantUM1") && cant)
                {
                    TField *rel = Camp(d, fDOC_RelatieUM1);
                    d->FieldByName("CantUM1")->SetAsFloat(
                        GetSpecificCantUM1(ml("UmSec")->AsLargeInt(), ml("UM1")->AsLargeInt(), false, false,
                                           rel ? int(rel->AsInteger()) : 0, ml("D1")->AsFloat(), ml("D2")->AsFloat(),
                                           ml("D3")->AsFloat(), cant->AsFloat(), 1.0));
                }
            }
        }
        // The full quantity of the source line is the divisor of the VAT share below, hence the
        // test against 0.
        const double cantLinie = ml("CantLinieDoc")->AsFloat();
        if (DocRosu && (s == t || (TipIn(s, {19, 26}) && TipIn(t, {19, 26}))) && cantLinie != 0 && !p.StornoAvans &&
            cant)
        {
            // The destination quantity is in the source line's unit already: no parity here.
            const double tva = QlvRound(cant->AsFloat() * ml("TVALinieDoc")->AsFloat() / cantLinie, iesiri1 ? 4 : 2);
            // The share of the source line's VAT that falls to the destination quantity: VAT 10 on
            // 3 units, with -1 returned, gives -3.3333 in IESIRI1 and -3.33 elsewhere. It goes to
            // whichever of the two columns exists.
            ScrieNume(d, "ValAdaos", Variant(tva));
            ScrieNume(d, "TVA", Variant(tva));
            double proc = 0;
            // When no rate is found for the source document's period, the percentage copied from
            // the source line stays.
            if (TField *imp = d->FindField("CodLinieDocImp"))
                if (GetProcTVAObiectRetur(imp->AsLargeInt(), proc))
                    Scrie(d, fDoc_ProcTVA, Variant(proc));
        }
        // A type 2 line without VAT must end at 0, whatever the steps above left in the column.
        if (s == 2 && ml("TVALinieDoc")->AsFloat() == 0 && d->FindField("TVA"))
            d->FieldByName("TVA")->SetAsFloat(0);
        // From here on the row is a posted record; the blocks below that change it must open it
        // again and post it themselves.
        d->Post();

        const bool areLink = !ml("CodLinieDocLink")->IsNull() && ml("CodLinieDocLink")->AsLargeInt() != 0;
        if (DocRosu && intrari1 && areLink)
            PreiaLegaturiIntrari(p);
        else if (DocRosu && iesiri1 && areLink)
            PreiaLegaturiIesiri(p);
        // The delivery method follows from the open data module, not from the document type. The
        // last branch calls two methods because each leaves at once when its own module is not the
        // current one.
        if (DocRosu)
        {
            if (DataModule && DataModule == IntrariDB)
            {
                FillLivrariIntr(p);
                PreiaDiscount_uri_Intr(p);
            }
            else if (DataModule && DataModule == IesiriDB)
            {
                if (IesiriDB->Tag() != 26)
                    FillLivrari(p);
                if (p.LinieNoua)
                    PreiaDiscount_uri(p);
            }
            else
            {
                FillLivrariDVI(p);
                FillLivrariTransf(p);
            }
        }
        else if (t == 6 && ml("CodSerie")->AsLargeInt() > 0)
            PreiaSerie(p);
        // Reserves the whole remaining quantity of the current order line and posts it before
        // FillRezervari records the taken quantity as a reservation row.
        if (AutoRezervare && ComandDB && ComandDB->Comand1->Active())
        {
            TDataSet *c1 = ComandDB->Comand1;
            Editeaza(c1);
            if (c1->FindField("CantRezervat") && c1->FindField("Rest"))
                c1->FieldByName("CantRezervat")->SetAsFloat(c1->FieldByName("Rest")->AsFloat());
            Posteaza(c1);
            FillRezervari(p);
        }
        // A reversal of the same type keeps the key of the line it reverses. Types 2 and 20 also
        // get a text for the reader: number 15 gives "Storno AE15".
        if (fDoc_CodLinieAvizStorno >= 0 && s == t && !LiniiNoiAviz)
        {
            Editeaza(d);
            Scrie(d, fDoc_CodLinieAvizStorno, Variant(sursa));
            if (TipIn(t, {2, 20}))
                ScrieNume(d, "NrDocLink", Variant("Storno AE" + ml("NrDoc")->AsString()));
            d->Post();
        }
        if (s == 2 && t == 2 && fDoc_Custodie >= 0)
        {
            Editeaza(d);
            Scrie(d, fDoc_Custodie, ml("Custodie")->AsVariant());
            d->Post();
        }
        if (FacturareCashCarry && fDoc_CodComanda1 >= 0)
        {
            Editeaza(d);
            Scrie(d, fDoc_CodComanda1, ml("CodComanda1")->AsVariant());
            d->Post();
        }
        // The source type is compared without its sign, so -53 is treated like 53. An unmapped
        // column is skipped before the edit, which spares an empty edit and post.
        if (t == 12 && TipIn(std::abs(s), {12, 53, 92}))
        {
            for (const auto &[poz, c] : {std::pair<int32_t, const char *>{fDoc_CodComanda1, "CodComanda1"},
                                         std::pair<int32_t, const char *>{fDoc_CmdInt, "CmdInt"}})
                if (poz >= 0)
                {
                    Editeaza(d);
                    Scrie(d, poz, ml(c)->AsVariant());
                    d->Post();
                }
        }
        if (t == 20 && s == 2)
        {
            Editeaza(d);
            ScrieNume(d, "Custodie", ml("Custodie")->AsVariant());
            d->Post();
            FillLivrari(p);
        }
        // Runs after the quantity is final, so the second quantity column starts out equal to the
        // first.
        if (fDoc_Cant2 >= 0 && fDoc_Cant >= 0)
        {
            Editeaza(d);
            Scrie(d, fDoc_Cant2, d->Fields()[fDoc_Cant]->AsVariant());
            d->Post();
        }
        // Writes the secondary quantities on the receipt row that belongs to the new line, found
        // by the line's key; without such a row nothing is written.
        if (LiniiNoiAviz && ml("CantUM1")->AsFloat() + ml("CantUM2")->AsFloat() != 0 && IntrariDB &&
            IntrariDB->NirStoc->Active() &&
            IntrariDB->NirStoc->Locate("CODINTR1", Variant(d->Fields()[0]->AsLargeInt())))
        {
            TDataSet *ns = IntrariDB->NirStoc;
            Editeaza(ns);
            ScrieNume(ns, "CANTUM1", ml("CantUM1")->AsVariant());
            ScrieNume(ns, "CANTUM2", ml("CantUM2")->AsVariant());
            Posteaza(ns);
        }
        // The two branches work as a pair. A pass without LiniiNoiAviz stores the key of the row
        // it made in CodLinieGenerata of the source line; a pass with it, from type 2 to 2, reads
        // that value and links the new input line to it.
        if (LiniiNoiAviz && s == 2 && t == 2 && IntrariDB)
        {
            TDataSet *l = IntrariDB->Intrari1;
            Editeaza(l);
            ScrieNume(l, "CodIntr1Link", ml("CodLinieGenerata")->AsVariant());
            Posteaza(l);
        }
        else if (!LiniiNoiAviz)
        {
            m->Edit();
            ml("CodLinieGenerata")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
            m->Post();
        }
        // In a DocRosu retail document the warehouse of the stock position replaces the GestAct
        // copied earlier, so this has to come after that copy.
        if (retail && DocRosu)
        {
            Editeaza(d);
            ScrieNume(d, "GestAct", ml("CodGest")->AsVariant());
            d->Post();
        }
    }
}

// ---- delivery records ----

void TImportLiniiDoc::FillLivrari(TPasPreluare &P)
{
    // Builds the delivery row of an output line from the stock position of the source line. Each
    // failed check returns silently: the destination line stays, but without a delivery row.
    if (!IesiriDB || DataModule != IesiriDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    TField *tl = Camp(d, fDoc_TipLinie);
    if (!tl || tl->AsString() != "=")
        return;
    const int64_t ioart = ml("CodIoArt")->AsLargeInt(), gest = ml("CodGest")->AsLargeInt();
    if (ioart == 0 || gest == 0)
        return;
    // The warehouse must belong to the document's subunit.
    TDataSet *g = KConst ? KConst->GetNGest() : nullptr;
    if (!g || !g->Locate("CodGest", Variant(gest)) || g->FieldByName("CodSubunit")->AsLargeInt() != g_SubunitateDoc)
        return;
    TDataSet *lt = IesiriDB->LivrTot, *l1 = IesiriDB->Livr1;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    if (!lt->Locate("CODIESINT1", Variant(linie)))
        return;
    // The total is prepared from the position by retur::TotalDinPozitie. The function passed to it
    // writes into LivrTot without opening an edit, so it relies on being called while that row is
    // being edited.
    retur::TotalDinPozitie(lt, l1, gest, ioart, ml("PretInreg")->AsFloat(), ml("Adaos")->AsFloat(),
                           ml("Paritate")->AsFloat(),
                           [&]
                           {
                               if (lt->FieldByName("CONTINTERMED")->AsLargeInt() != ml("ContIntermed")->AsLargeInt())
                                   lt->FieldByName("CONTINTERMED")->SetAsVariant(ml("ContIntermed")->AsVariant());
                           });

    TField *cant = Camp(d, fDoc_Cant);
    // Normally the destination's quantity is delivered. Between two types above 18 with DocRosu it
    // is this line's taken quantity, negated and divided by the parity: 20 at parity 10 gives -2,
    // and parity 0 counts as 1. The destination row may already hold quantities from earlier
    // lines.
    double kant = cant ? cant->AsFloat() : 0;
    if (FTipDocImportat > 18 && FTipDocDestinatie > 18 && DocRosu)
    {
        const double par = ml("Paritate")->AsFloat();
        kant = -ml("Preluat")->AsFloat() / (par == 0 ? 1 : par);
    }
    // Without a position or serial, or with more to deliver than Rest, the method leaves before
    // adding a row and before its own STOCREZOLVAT mark. A negative quantity passes against a Rest
    // of 0 or more.
    if (ml("CodNirStoc")->AsLargeInt() + ml("CodNirSer")->AsLargeInt() <= 0 || kant > ml("Rest")->AsFloat())
        return;
    int64_t pozitie = ml("CodNirStoc")->AsLargeInt(), serie = ml("CodNirSer")->AsLargeInt();
    double pret = ml("PretInreg")->AsFloat(), adaos = ml("Adaos")->AsFloat();
    // A position made at the reference price already carries the line's parity in its price.
    double parTotal = ml("Paritate")->AsFloat();
    if (ReturlaUltimulPret && PozitieUltimulPret(pozitie, serie, pret, adaos))
        parTotal = 1;
    l1->Append();
    l1->FieldByName("CODIES1")->SetAsLargeInt(linie);
    l1->FieldByName("CODLIVRTOT")->SetAsVariant(lt->FieldByName("CODLIVRTOT")->AsVariant());
    l1->FieldByName("FURN")->SetAsVariant(ml("Furn")->AsVariant());
    // A position or serial the source line leaves empty stays empty.
    for (const auto &[camp, cod, sursa] :
         {std::tuple<const char *, int64_t, const char *>{"CODNIRSTOC", pozitie, "CodNirStoc"},
          std::tuple<const char *, int64_t, const char *>{"CODNIRSER", serie, "CodNirSer"}})
        if (cod != 0)
            l1->FieldByName(camp)->SetAsLargeInt(cod);
        else
            l1->FieldByName(camp)->SetAsVariant(ml(sursa)->AsVariant());
    l1->FieldByName("CONTINTERMED")->SetAsVariant(ml("ContIntermed")->AsVariant());
    l1->FieldByName("CANT")->SetAsFloat(kant);
    const double rez = ml("CantRezervat")->AsFloat();
    // The reservation given back cannot exceed either side: -3 delivered with 5 reserved gives -3,
    // and -8 with 5 gives -5.
    if (DocRosu && rez != 0)
        l1->FieldByName("CANTREZERVAT")->SetAsFloat(-std::min(std::abs(kant), std::abs(rez)));
    // PA is 0 when the article has no unit relation, and the column is then left alone.
    if (P.PA != 0 && cant)
        l1->FieldByName("CANTUM1")->SetAsFloat(GetSpecificCantUM1(ml("UmSec")->AsLargeInt(), 0, false, true, int(P.PA),
                                                                  ml("D1")->AsFloat(), ml("D2")->AsFloat(),
                                                                  ml("D3")->AsFloat(), cant->AsFloat(), P.Coef));
    if (!IesiriDB->Livr->IsEmpty())
        l1->FieldByName("CODLIVR")->SetAsVariant(IesiriDB->Livr->Fields()[0]->AsVariant());
    l1->FieldByName("UMSEC")->SetAsVariant(ml("UmSec")->AsVariant());
    l1->FieldByName("PARITATE")->SetAsVariant(Camp(d, fDoc_Paritate) ? Camp(d, fDoc_Paritate)->AsVariant() : Variant());
    l1->FieldByName("CODIOART")->SetAsLargeInt(ioart);
    l1->FieldByName("CODOBIECT")->SetAsVariant(ml("CodObiect")->AsVariant());
    l1->FieldByName("TIPLINIE")->SetAsString(tl->AsString());
    l1->FieldByName("GEST")->SetAsLargeInt(gest);
    // Unlike RandCaIntrare, the row keeps the prices unscaled, and the parity applies to the total
    // further down: 12 with markup 2 is stored here as 12, 10 and 2.
    l1->FieldByName("PRETINREG")->SetAsFloat(pret);
    l1->FieldByName("PRETACHIZ")->SetAsFloat(pret - adaos);
    l1->FieldByName("ADAOS")->SetAsFloat(adaos);
    l1->FieldByName("DATAACHIZ")->SetAsVariant(ml("DataAchiz")->AsVariant());
    l1->FieldByName("TVANEEX")->SetAsVariant(ml("TVANeex")->AsVariant());
    l1->FieldByName("PROCTVA")->SetAsVariant(ml("ProcTVA")->AsVariant());
    // Secondary quantity in proportion to the part taken out of taken plus Cant: 2 taken, Cant 6
    // and CantUM2 4 give 2 * 4 / 8 = 1, stored as -1 with DocRosu. A sum of 0 is skipped to avoid
    // the division.
    const double um2 = ml("CantUM2")->AsFloat(), tot = ml("Preluat")->AsFloat() + ml("Cant")->AsFloat();
    if (um2 != 0 && tot != 0)
    {
        const double v = QlvRound(ml("Preluat")->AsFloat() * um2 / tot, 2);
        l1->FieldByName("CANTUM2")->SetAsFloat(DocRosu ? -std::abs(v) : v);
    }
    l1->Post();
    lt->Edit();
    // The total has to follow the price the position really got. Price 12 with markup 2 and parity
    // 10 gives 120 and 100; if PozitieUltimulPret supplied the position, the factor is 1 and they
    // stay 12 and 10.
    if (ReturlaUltimulPret)
    {
        lt->FieldByName("PRETINREG")->SetAsFloat(pret * parTotal);
        lt->FieldByName("PRETACHIZ")->SetAsFloat((pret - adaos) * parTotal);
    }
    lt->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    lt->Post();
}

// Builds the delivery row of an input line. The total takes its values first, and the row follows
// only if the stock covers the quantity, so a shortage leaves a total with values but without the
// mark set at the end.
void TImportLiniiDoc::FillLivrariIntr(TPasPreluare &)
{
    if (!IntrariDB || DataModule != IntrariDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    TField *tl = Camp(d, fDoc_TipLinie);
    if (!tl || tl->AsString() != "=")
        return;
    TDataSet *lt = IntrariDB->LivrTot, *l1 = IntrariDB->Livr1;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    if (!lt->Locate("CODIESINT1", Variant(linie)))
        return;
    TotalCaIntrare(lt, m, false);
    const double preluat = ml("Preluat")->AsFloat();
    // A position with a serial is checked against what is left of that serial, the others against
    // the position's Rest.
    const double stoc = ml("CodNirSer")->AsLargeInt() >= 1 ? ml("RestSer")->AsFloat() : ml("Rest")->AsFloat();
    if (lt->FieldByName("MG")->AsInteger() == 5 || preluat > stoc)
        return;
    TField *pd = Camp(d, fDoc_Paritate);
    // A destination line without a parity counts as one unit per unit.
    const double parDest = pd && pd->AsFloat() != 0 ? pd->AsFloat() : 1;
    // The taken quantity is converted to the destination's unit: 24 at parity 12 gives 2.
    RandCaIntrare(l1, m, lt, tl->AsString(), preluat / parDest);
    l1->FieldByName("CODINTR1")->SetAsLargeInt(linie);
    if (!IntrariDB->Livr->IsEmpty())
        l1->FieldByName("CODLIVR")->SetAsVariant(IntrariDB->Livr->Fields()[0]->AsVariant());
    l1->FieldByName("PARITATE")->SetAsVariant(pd ? pd->AsVariant() : Variant());
    if (ml("CantUM1")->AsFloat() + ml("CantUM2")->AsFloat() != 0)
    {
        // The secondary quantities describe the whole remaining position, so they are copied only
        // when exactly all of it is taken. A partial quantity has no known split, and the flag
        // records that they must be filled in by hand.
        if (preluat == ml("Rest")->AsFloat())
        {
            l1->FieldByName("CANTUM1")->SetAsVariant(ml("CantUM1")->AsVariant());
            l1->FieldByName("CANTUM2")->SetAsVariant(ml("CantUM2")->AsVariant());
        }
        else
            AtentionarePrelManualUM12 = true;
    }
    l1->Post();
    lt->Edit();
    lt->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    lt->Post();
}

// Same idea as FillLivrariIntr, with one more step: the delivery records hang on the customs line,
// so its key is looked up from the invoice line first.
void TImportLiniiDoc::FillLivrariDVI(TPasPreluare &)
{
    if (!DVIDB || DataModule != DVIDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    TField *tl = Camp(d, fDoc_TipLinie);
    if (!tl || tl->AsString() != "=")
        return;
    // the window keeps a customs line for each invoice line: the delivery total names the customs line
    TDataSet *vama = DVIDB->DVI1, *lt = DVIDB->LivrTot, *l1 = DVIDB->Livr1;
    if (!vama->Active() || !lt->Active() || !l1->Active())
        return;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    TMemTable v;
    // The search runs on a clone with the filter off, so it sees rows the window hides and does
    // not move the window's cursor.
    v.CloneCursor(*vama, true);
    v.SetFiltered(false);
    int64_t codVama = 0;
    bool gasit = false;
    for (v.First(); !v.Eof() && !gasit; v.Next())
        if (v.FieldByName("CODINTR1")->AsLargeInt() == linie)
        {
            codVama = v.FieldByName("CODDVI1")->AsLargeInt();
            gasit = true;
        }
    if (!gasit || !lt->Locate("CODIESINT1", Variant(codVama)))
        return;
    // No stock check follows in this method, so the total is marked as resolved at once.
    TotalCaIntrare(lt, m, true);
    RandCaIntrare(l1, m, lt, tl->AsString(), ml("Preluat")->AsFloat());
    l1->FieldByName("CODDVI1")->SetAsLargeInt(codVama);
    if (!DVIDB->Livr->IsEmpty())
        l1->FieldByName("CODLIVR")->SetAsVariant(DVIDB->Livr->Fields()[0]->AsVariant());
    TField *pd = Camp(d, fDoc_Paritate);
    l1->FieldByName("PARITATE")->SetAsVariant(pd ? pd->AsVariant() : Variant());
    l1->Post();
}
// Builds the delivery row of a transfer line and carries its quantity to the mirrored receipt
// line. The total is written before the check for value-only goods, so those lines have their
// total resolved too.
void TImportLiniiDoc::FillLivrariTransf(TPasPreluare &)
{
    if (!TransfDB || DataModule != TransfDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest;
    auto ml = [m](const char *c) { return m->FieldByName(c); };
    TField *tl = Camp(d, fDoc_TipLinie);
    if (!tl || tl->AsString() != "=")
        return;
    TTransfDB *t = TransfDB;
    // a return takes the goods back to the unit they came from
    if (t->ReturTransfer)
        t->GestiuneStorno = ml("GestAct")->AsLargeInt();
    TDataSet *lt = t->LivrTot, *l1 = t->Livr1;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    if (!lt->Locate("CODIESINT1", Variant(linie)))
        return;
    const int64_t ioart = ml("CodIoArt")->AsLargeInt(), gest = ml("CodGest")->AsLargeInt();
    const double pret = ml("PretInreg")->AsFloat(), adaos = ml("Adaos")->AsFloat();
    // the delivery total keeps its own parity: the values follow it
    const double par = lt->FieldByName("PARITATE")->AsFloat();
    lt->Edit();
    lt->FieldByName("CODIOART")->SetAsLargeInt(ioart);
    lt->FieldByName("GEST")->SetAsLargeInt(gest);
    lt->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    lt->FieldByName("DENGESTIOART")
        ->SetAsString(GetDenumire(gest, "CODGEST", "DEN_GEST", "NGEST") + "\r" +
                      GetDenumire(ioart, "CODIOART", "DEN_IOART", "IOART"));
    // With the total's parity at 10, price 12 and markup 2 give 120 and 100; the delivery row
    // below copies these scaled values from the total.
    lt->FieldByName("PRETINREG")->SetAsFloat(pret * par);
    lt->FieldByName("PRETACHIZ")->SetAsFloat((pret - adaos) * par);
    lt->Post();
    int32_t difPret = 0, tipTva = 0, mg = 0;
    GetValIOArt(ioart, difPret, tipTva, mg);
    if (mg == 5)
    {
        // a value-only line delivers no positions: its value rows leave from the line's unit
        TDataSet *v = t->LivrVal;
        if (v->Active() && !v->IsEmpty())
        {
            v->Edit();
            v->FieldByName("GEST")->SetAsLargeInt(gest);
            v->Post();
        }
        return;
    }
    TField *cant = Camp(d, fDoc_Cant);
    l1->Append();
    l1->FieldByName("CODIES1")->SetAsLargeInt(linie);
    l1->FieldByName("CODLIVRTOT")->SetAsVariant(lt->FieldByName("CODLIVRTOT")->AsVariant());
    // A column is copied only when both datasets have it, so the list may name columns that one of
    // them lacks.
    for (const char *c : {"CodNirStoc", "CodNirSer", "UmSec", "Furn", "DataAchiz", "CodObiect", "CodSerie", "Serie",
                          "DenObiect", "ProcTVA"})
        if (l1->FindField(c) && m->FindField(c))
            l1->FieldByName(c)->SetAsVariant(ml(c)->AsVariant());
    l1->FieldByName("CANT")->SetAsFloat(cant ? cant->AsFloat() : 0);
    if (!t->Livr->IsEmpty())
        l1->FieldByName("CODLIVR")->SetAsVariant(t->Livr->Fields()[0]->AsVariant());
    l1->FieldByName("PARITATE")->SetAsVariant(Camp(d, fDoc_Paritate) ? Camp(d, fDoc_Paritate)->AsVariant() : Variant());
    l1->FieldByName("CODIOART")->SetAsLargeInt(ioart);
    l1->FieldByName("GEST")->SetAsLargeInt(gest);
    l1->FieldByName("TIPLINIE")->SetAsString(tl->AsString());
    l1->FieldByName("PRETINREG")->SetAsVariant(lt->FieldByName("PRETINREG")->AsVariant());
    l1->FieldByName("PRETACHIZ")->SetAsVariant(lt->FieldByName("PRETACHIZ")->AsVariant());
    l1->Fields()[fLIVR1_DifPret]->SetAsInteger(difPret);
    l1->Fields()[fLIVR1_AreTVANeex]->SetAsInteger(tipTva);
    l1->Fields()[fLIVR1_TipSerie]->SetAsVariant(lt->Fields()[fLIVRTOT_TipSerie]->AsVariant());
    // Set again right before the handler, so that it finds this line's warehouse whatever the
    // steps in between did to it.
    if (t->ReturTransfer)
        t->GestiuneStorno = ml("GestAct")->AsLargeInt();
    if (FOnLivr1Generat)
        FOnLivr1Generat(this);
    // the receipt line that mirrors this delivery line takes its quantity
    TDataSet *n = t->NirStoc;
    // The mirrored line is found by the key of a delivery row that is still in insert, so that key
    // must be filled before the post. The delivery row is posted last, after the handler and the
    // receipt line.
    if (n->Active() && n->Locate("CodLivr1", l1->FieldByName("CODLIVR1")->AsVariant()))
    {
        n->Edit();
        n->FieldByName("CANTNIR")->SetAsVariant(l1->FieldByName("CANT")->AsVariant());
        n->FieldByName("CANTFURN")->SetAsVariant(l1->FieldByName("CANT")->AsVariant());
        n->Post();
    }
    l1->Post();
}

// Records the taken quantity as a reservation on an order line. ImportaLinii calls it after
// posting the order line; without a delivery total for the line nothing is reserved.
void TImportLiniiDoc::FillRezervari(TPasPreluare &)
{
    if (!ComandDB || DataModule != ComandDB)
        return;
    TDataSet *m = FManLinii, *d = FDocDest;
    TField *tl = Camp(d, fDoc_TipLinie);
    if (!tl || tl->AsString() != "=")
        return;
    TDataSet *lt = ComandDB->LivrTot, *l1 = ComandDB->Livr1;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    if (!lt->Locate("CODIESINT1", Variant(linie)))
        return;
    TotalCaIntrare(lt, m, true);
    const double preluat = m->FieldByName("Preluat")->AsFloat();
    RandCaIntrare(l1, m, lt, tl->AsString(), preluat);
    l1->FieldByName("CODIES1")->SetAsLargeInt(linie);
    // A reservation belongs to no delivery.
    l1->FieldByName("CODLIVR")->SetAsInteger(-1);
    // The row's CANT and its reserved quantity are equal: the whole taken quantity is reserved,
    // without a parity conversion.
    l1->FieldByName("CANTREZERVAT")->SetAsFloat(preluat);
    l1->Post();
}
