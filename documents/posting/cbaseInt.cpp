// The posting object of input documents: the walk over the document's lines, the source, destination and stock
// values of a line and of its positions, and the stock-line postings.
#include "documents/posting/cbaseInt.h"

#include "documents/posting/RangeLinie.h"

#include "tools/Preturi.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/V_SQL.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <exception>

namespace
{
String Text(const char *Nume, const char *Implicit)
{
    return TextModul("Ml", Nume, Implicit);
}

// Only shows the message and returns, so each caller decides whether posting stops. DoJurnStoc
// refuses a wrong custody line by returning false after it, while a missing waiting invoice is
// reported and the posting goes on.
void Eroare(const String &Msg, const String &Titlu)
{
    MultiLangMsgDlg(Msg, Titlu, mtError, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

// Name first, position second: a null field found by name gives 0 and does not fall back to Col.
// Without DTable there is nothing to search, and the read goes straight to Val.
double TToolsIntr::ValCamp(const char *Nume, int Col) const
{
    // the input lines' working table names these columns; other line tables keep them at their positions
    if (TField *f = DTable ? DTable->FindField(Nume) : nullptr)
        return f->IsNull() ? 0.0 : f->AsFloat();
    return Val(DTable, Col);
}

// Runs once per line, before the line's values are read. MakeDiscount fills the two discount
// totals only on some lines and returns early without CuDiscount, so without this reset Posteaza
// would add an earlier line's discount to the CM records.
void TToolsIntr::ZeroInitialSursa()
{
    TToolsSold::ZeroInitialSursa();
    VDiscLinie = 0;
    VTVADiscLinie = 0;
}

// ---- the document ----

bool TToolsIntr::MakeJurnRecs(TDataSet *ErrTable, bool)
{
    bool stop = false;
    InitDocument(stop);
    StopContabilitate = stop;
    // -1 means not looked up yet. IsPartFaraTVA then queries the partner once and keeps 0 or 1 for
    // the rest of the document.
    PartFaraTVA = -1;
    // Stays true when InitDocument asks to stop: a document that must not be posted is no failure,
    // it just gets no records.
    bool ok = true;
    if (!stop)
    {
        SpecProduse9 = KConst && KConst->GetConstObj("SpecProduse9", true)->AsInteger() == 1;
        CentruCostTVANeded = KConst && KConst->GetConstObj("CentruCostTVANeded", true)->AsInteger() == 2;
        // Only a document that is EsteOperat and not InformativCM gets to Posteaza; the other case
        // has no failure of its own and leaves ok true.
        if (InformativCM || !EsteOperat)
            CurataJurnal();
        else
            ok = Posteaza();
    }
    MesajAbandon(ok, ErrTable);
    return ok;
}

// Walks DTable once. For each line it empties the buffer, reads the source values, lets one Do
// method fill in the records and hands them over with AddToJurnColl. The first line that fails
// ends the walk, so PerformEndRecord and SolveJurnal run only when every line went through.
bool TToolsIntr::Posteaza()
{
    MsgHolderTrace("MakeJurnRecs: Kind=", IntToStr(int32_t(Kind)));
    // A missing or closed line table is a failure. An open table without rows is not: it passes
    // the loop and still reaches PerformEndRecord and SolveJurnal.
    if (!DTable || !DTable->Active())
        return false;
    DTable->First();
    // Positions count from 1, because the counter is raised before a line is handled. Fereastra
    // compares them strictly with LastDiscountPos, so 0 there means that no group discount has
    // closed a range yet.
    CurrentDTablePos = 0;
    LastDiscountPos = 0;
    while (!DTable->Eof())
    {
        if (Kind == dkIntrari || Kind == dkDVI || Kind == dkInterne || Kind == dkIesiri)
            CodDetaliuDoc = Cod(DTable, 0);
        ++CurrentDTablePos;
        EmptyJurnColl(&BufColl, false);
        // Must come before GetSursaValues, which leaves fields untouched on some paths, for
        // example when it returns early on a customs tax line.
        ZeroInitialSursa();
        GetSursaValues();
        bool ok = true;
        // The link to a delivery note wins over the line type: a stock or service line with
        // FactAviz set goes to DoFacturaLaAviz and never reaches the switch.
        if (FactAviz)
            ok = DoFacturaLaAviz();
        else
            switch (TipLinie)
            {
            case tlStoc:
                // With TipFact 10 a stock line has its positions left alone and is posted by
                // value, as a service.
                ok = TipFact == 10 ? DoLinieServiciu() : DoLinieStoc();
                break;
            case tlServiciu:
                ok = DoLinieServiciu();
                break;
            case tlAvans:
                ok = DoLinieAvans();
                break;
            case tlGarantie:
                ok = DoLinieGarantie();
                break;
            case tlDiscount:
                ok = DoLinieDiscount();
                break;
            case tlTaxeDVI:
                ok = DoTaxeDVI();
                break;
            case tlNone:
                break;
            }
        if (!ok)
            return false;
        // Done after the line's own posting, because MakeDiscount fills the discount amounts
        // during it. The first record carries the gross amount and the second takes the VAT back
        // out of CM: for 100 plus VAT 19 CM gets 119 and then -19, so 100 stays on it.
        if (TipFact == 7 && (TipDoc == 19 || TipDoc == 21 || TipDoc == 22 || TipDoc == 26))
        {
            const TValori &v = Valori;
            if (!PutInBook(GetNest_CM()->Cell, GetNest_IOPart()->Cell,
                           v.ValSursa + v.TVASursa + VDiscLinie + VTVADiscLinie + v.DifTVADiscX, v.Gestiune, 0, 0) ||
                !PutInBook(GetNest_CM()->Cell, GetNest_TVACole()->Cell,
                           -(v.TVASursa + VTVADiscLinie + v.DifTVADiscX), v.Gestiune, 0, 0))
                return false;
        }
        AddToJurnColl();
        DTable->Next();
    }
    const double t0 = double(Now());
    if (!PerformEndRecord())
        return false;
    MsgHolderTrace("PerformEndRecord", FormatDateTime("nn:ss.zzz", TDateTime(double(Now()) - t0)));
    if (!SolveJurnal())
        return false;
    // Written only after SolveJurnal succeeded, so a failed posting leaves the header field as it
    // was. DoAcciza gathers the total line by line.
    if (FromModule && Kind == dkIesiri && MTable)
        try
        {
            if (TField *f = MTable->FindField("Accize"))
            {
                if (MTable->State() != dsEdit && MTable->State() != dsInsert)
                    MTable->Edit();
                f->SetAsFloat(TotalAccize);
            }
        }
        catch (const std::exception &e)
        {
            // the excise total is informative: the posting stands
            MsgHolderTrace("Accize", String::fromUtf8(e.what()));
            MultiLangMsgDlg(Text("mlNuPotInregistraTOTALACCIZEInTabelaIESIRI",
                                 "Nu pot inregistra TOTAL ACCIZE in tabela IESIRI"),
                            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        }
    return true;
}

// ---- the values of a line ----

void TToolsIntr::GetSursaValues()
{
    TValori &v = Valori;
    TipLinie = tlNone;
    CodCmdInterna = 0;
    // The custody mark sits in a different column for each of the two document types. DoJurnStoc
    // compares it with 1, and 0 is what other documents get.
    DTableEsteClasa8 = 0;
    if (TipDoc == 2)
        DTableEsteClasa8 = int32_t(Cod(DTable, 39));
    else if (TipDoc == 20)
        DTableEsteClasa8 = int32_t(Cod(DTable, 60));
    v.CodArt = Cod(DTable, iArt);
    // Internal documents keep the DocStorno they came with. For the others it is decided line by
    // line, and DoLinieServiciu picks the reversal accounts of advances and guarantees by it.
    if (Kind != dkInterne)
        DocStorno = Cod(DTable, iCodObligStorno) != 0;
    Grup = false;
    TotPrec = false;
    if (Cod(DTable, iCodCmdInt1) > 0)
        CodCmdInterna = Cod(DTable, iCodCmdInt1);
    CentruCost = Cod(DTable, iCentruCost);
    AnalizaNod = Cod(DTable, iAnalizaNod);

    // Only the first ten characters count. A code that matches nothing leaves tlNone, for which
    // the switch in Posteaza has no posting.
    const String cod = Trim(Copy(Txt(DTable, iTipLinie), 1, 10));
    const bool discount = !cod.isEmpty() && LinieDiscount(cod);
    if (cod == "=")
        TipLinie = tlStoc;
    else if (cod == "S")
        TipLinie = tlServiciu;
    else if (cod == "V")
        TipLinie = tlAvans;
    else if (cod == "R")
        TipLinie = tlGarantie;
    else if (discount)
    {
        TipLinie = tlDiscount;
        Grup = cod == "G";
        TotPrec = cod == "T";
    }

    // On a waiting invoice all lines but discounts are treated as linked. On document types 9 and
    // 26 a line is linked only if it carries a link number, and advances never are. TipLinie must
    // be settled before this test.
    if (FactAsteptare)
        FactAviz = TipLinie != tlDiscount;
    else if ((TipDoc == 9 || TipDoc == 26) && TipLinie != tlAvans)
        FactAviz = !Trim(Txt(DTable, iNrDocLink)).isEmpty();
    else
        FactAviz = false;

    // A discount code containing XAC is a customs tax, not a discount.
    const bool taxaDVI = discount && Pos(cod, "XAC") > 0;
    if (discount)
    {
        if (taxaDVI)
        {
            // Customs taxes are booked in one of two ways. With TaxeIncluse the line posts nothing
            // here and DoDVI spreads the taxes over the goods; otherwise DoTaxeDVI posts the line
            // itself. Doing both would book them twice.
            TipLinie = TaxeIncluse ? tlNone : tlTaxeDVI;
            if (TaxeIncluse)
                return;
        }
        // A discount line has one amount and no quantity. Quantity and ratio 1 let the common
        // formula below give that amount as ValSursa.
        v.ParitSursa = 1;
        v.CantSursa = 1;
        v.PUSursaV = Val(DTable, iValoare);
        v.PUSursa = CursDoc * Val(DTable, iValoare);
    }
    else
    {
        v.ProcDiscount = CuDiscount ? Val(DTable, 14) / 100 : 0;
        v.ParitSursa = Val(DTable, iParitSursa);
        // A ratio of 0 counts as 1, since prices are divided by it. The ratio turns packs into
        // units and leaves the value alone: 3 packs of 12 at 24 become 36 units at 2, and both
        // give 72.
        if (v.ParitSursa == 0)
            v.ParitSursa = 1;
        v.PretOrig = ValCamp("PRETORIG", 8) / v.ParitSursa;
        v.CantSursa = Val(DTable, iCantSursa) * v.ParitSursa;
        v.PUSursaV = Val(DTable, iPUSursaV) / v.ParitSursa;
        v.PUSursa = CursDoc * Val(DTable, iPUSursa) / v.ParitSursa;
    }
    if (Kind == dkIesiri)
    {
        // Column 21 is a factor on the original price, and 0 means that none was given. The rate
        // is applied only on documents in a foreign currency.
        double k = Val(DTable, 21);
        if (k == 0)
            k = 1;
        v.PretAfectat = k * v.PretOrig * (Moneda != 0 ? CursDoc : 1);
        // a line that carries its price alone (filled by an import or a generator, not by the window's price
        // search, which also writes the original price) is weighed at that price, not at zero
        if (v.PretOrig == 0 && !discount)
            v.PretAfectat = v.PUSursa;
    }
    // The amount of a customs tax line is used as it stands, so CursVama must not multiply it. On
    // a customs import ValSursa is built from PUSursaV, so a rate applied here would go straight
    // into the posted tax.
    if (!taxaDVI)
        v.PUSursaV = CursVama * v.PUSursaV;
    v.LinieStorno = v.CantSursa < 0;
    v.ValSursa = (Kind == dkDVI ? v.PUSursaV : v.PUSursa) * v.CantSursa;
    v.TVASursa = Val(DTable, iTVASursa) * CursDoc;
    // With quantity 0 the whole VAT stands as the unit amount, which avoids a division by zero.
    v.TVASursaUnit = v.CantSursa != 0 ? v.TVASursa / v.CantSursa : v.TVASursa;
    // Retail prices contain the VAT, so it is taken out of the value and the unit price is worked
    // out again: 10 units at 11.9 with VAT 19 give 119 - 19 = 100 and a price of 10. With quantity
    // 0 the price stays as read.
    if (VanzCuAmanuntul)
    {
        v.ValSursa -= v.TVASursa;
        if (v.CantSursa != 0)
            v.PUSursa = v.ValSursa / v.CantSursa;
    }
    // Internal documents end here, so CodTVA and the excise and tax objects are not set from their
    // rows.
    if (Kind == dkInterne)
        return;
    v.CodTVA = Cod(DTable, iCodTVA);
    if (Acciza)
        Acciza->Init(v.CodArt, Cod(DTable, iCodAccize));
    if (Taxa1)
        Taxa1->Init(v.CodArt, Cod(DTable, iCodTaxa1));
    if (Taxa2)
        Taxa2->Init(v.CodArt, Cod(DTable, iCodTaxa2));
}

// Reads the current stock position, on which DoLinieStoc has placed the table. Tip, not Kind,
// chooses between LTable and L1Table, because a document can have positions on both sides. It ends
// by setting Gest and the slave subunit, and Pune books on that Gest.
void TToolsIntr::GetDestValues(TDocsKind Tip)
{
    TValori &v = Valori;
    ZeroInitialDest();
    DataIntrarii = DataDocument;
    DataAchizitie = DataDocument;
    if (Tip != dkIesiri)
    {
        const int64_t nir = Cod(LTable, 1);
        // GetCod also leaves HTable on the row it finds, and the next read of HTable relies on
        // that. Comparing its result with the code tells whether the row exists; if not, Gestiune
        // keeps its initial value.
        if (nir != 0 && GetCod(nir, 0, HTable) == nir)
            v.Gestiune = Cod(HTable, 7);
        v.ValDest.TipIOArt = Cod(LTable, 9);
        if (KConst)
            KConst->GetValDest(v.ValDest);
        v.ValDest.ProcTVAIn = Val(LTable, 52) / 100;
        v.ValDest.InregDiferente = false;
        v.kParit = Val(LTable, iParit);
        if (v.kParit == 0)
            v.kParit = 1;
        v.kCant = Val(LTable, iCant) * v.kParit;
        v.kCantF = Val(LTable, iCantF) * v.kParit;
        v.kPU = Val(LTable, iPret) / v.kParit;
        v.kPUA = v.kPU;
        v.kProvizion = Val(LTable, iProvizion);
        v.ValDest.ValProviz = v.kProvizion * v.kCant;
        v.kRotLei = int32_t(Cod(LTable, iRotLei));
        v.kSupl = v.kSuplNeded = v.kTVAChelt = 0;
        if (v.kCant != 0)
        {
            // The position stores supplements as totals, while the calculation works per unit: 50
            // on 10 units gives 5. kSuplNeded is a part of kSupl, not an addition to it. With
            // quantity 0 both stay 0.
            v.kSupl = Val(LTable, iSupl) / v.kCant;
            v.kSuplNeded = Val(LTable, iSuplNeded) / v.kCant;
        }
    }
    else
    {
        const int64_t tot = Cod(L1Table, 36);
        // a delivery without its total posts nothing
        if (tot == 0 || GetCod(tot, 0, H1Table) != tot)
            return;
        v.Gestiune = Cod(L1Table, 26);
        v.ValDest.TipIOArt = Cod(L1Table, 27);
        if (KConst)
            KConst->GetValDest(v.ValDest);
        // the delivery table is shared with the other families: its rate is found by name; the delivery keeps it in
        // percent, as its stock position does
        v.ValDest.ProcTVAIn = L1Table->FieldByName("ProcTVA")->AsFloat() / 100;
        const int64_t intermediar = Cod(L1Table, 19);
        // The intermediary type on the row wins over the one in the header's column 32. Either is
        // dropped when ECevaCod accepts the destination type, and the intermediary accounts are
        // prepared only if a positive type is left.
        v.ValDest_I.TipIOArt = intermediar > 0 ? intermediar : Cod(MTable, 32);
        if (KConst && KConst->ECevaCod(18, v.ValDest.TipIOArt))
            v.ValDest_I.TipIOArt = 0;
        PrinIntermediar = v.ValDest_I.TipIOArt > 0;
        if (PrinIntermediar)
            InitContIntermediar();
        v.kParit = Val(L1Table, 25);
        if (v.kParit == 0)
            v.kParit = 1;
        v.kCant = Val(L1Table, 6) * v.kParit;
        v.kCantF = v.kCant;
        v.kPU = Val(L1Table, 31) / v.kParit;
        v.kPUA = Val(L1Table, 32) / v.kParit;
        v.kProvizion = Val(L1Table, 61);
        v.ValDest.ValProviz = v.kProvizion * v.kCant;
        v.ValDest.DifPMP = 0;
        const double pmp = Val(L1Table, 8);
        // Average price applies only to types with MG 3, and a zero average is ignored. On entries
        // the gap to the purchase price becomes a difference to post: average 12, price 10 and 5
        // units give DifPMP 10, which DoCorectieNIRRosu books.
        if (v.ValDest.MG == 3 && TipDoc != 23 && pmp != 0)
        {
            if (Kind == dkIntrari || Kind == dkDVI)
                v.ValDest.DifPMP = (pmp - v.kPUA) * v.kCant;
            else if (Kind == dkIesiri)
            {
                const int64_t stoc = Cod(L1Table, 5);
                // On issues the average replaces the purchase price, except for stock that this
                // same document brought in. FromModule counts as such without reading the receipt;
                // otherwise the receipt's column 3 must be this document. If the stock position is
                // not found, the average is taken.
                bool alDocumentului = false;
                if (stoc != 0 && GetCod(stoc, 0, LTable) == stoc)
                {
                    const int64_t nir = Cod(LTable, 1);
                    alDocumentului = FromModule ||
                                     (nir != 0 && GetCod(nir, 0, HTable) == nir && Cod(HTable, 3) == CodDocument);
                }
                if (!alDocumentului)
                    v.kPUA = pmp;
            }
        }
        // 8 is the default rounding; the article's own Rotunjire replaces it when it is filled in.
        v.kRotLei = 8;
        if (KConst && KConst->SetRecordNartObj(Cod(L1Table, 28)))
            if (TField *f = KConst->GetNArtObj()->FindField("Rotunjire"); f && !f->IsNull())
                v.kRotLei = f->AsInteger();
        v.kSupl = v.kSuplNeded = v.kTVAChelt = 0;
    }
    Gest = v.Gestiune;
    InitSubunitSlave(v.Gestiune);
}

// Turns a position into the unit amounts the posting methods multiply by quantity: rounded cost,
// supplements, VAT inside the price, mark-up and rounding differences. DoJurnStoc calls it for
// each position before setting up accounts.
bool TToolsIntr::GetStocValues(TDocsKind Tip)
{
    TValori &v = Valori;
    GetDestValues(Tip);
    // Reads the line price again, because the end of this method overwrites PUSursa with the
    // rounded cost. Without it the second position of a line would start from the first one's
    // result.
    v.PUSursa = CursDoc * Val(DTable, iPUSursa) / v.ParitSursa;
    if (VanzCuAmanuntul)
    {
        v.ValSursa = (Kind == dkDVI ? v.PUSursaV : v.PUSursa) * v.CantSursa - v.TVASursa;
        if (v.CantSursa != 0)
            v.PUSursa = v.ValSursa / v.CantSursa;
    }
    // On a reversal the delivered quantity changes sign. A price that differs from the purchase
    // price is split: with 12 against 10, kCorectie keeps 2 and PUSursa becomes 10, so stock moves
    // at its own cost and DoCorectieNIRRosu posts the 2 separately.
    if (v.LinieStorno && Tip == dkIesiri)
    {
        v.kCant = -v.kCant;
        v.kCantF = -v.kCantF;
        v.kCorectie = v.PUSursa - v.kPUA;
        if (v.kCorectie != 0)
            v.PUSursa = v.kPUA;
    }
    v.PARot = RoundPret(v.PUSursa + v.kSupl, v.kRotLei);
    // For types with neither a standard price nor a mark-up, the stock price should equal the
    // rounded cost. The gap is tested on the whole quantity, not per unit. This is only a warning,
    // and the posting continues.
    if (FromModule && !v.ValDest.PUStandard && !v.ValDest.CuAdaos && std::fabs(v.kCant * (v.PARot - v.kPU)) > 0.001)
    {
        String den = "?";
        if (TField *f = DTable ? DTable->FindField("DenObiect") : nullptr)
            den = f->AsString();
        MultiLangMsgDlg(MlFormat(Text("mlSPretNIRDubios", "%s#Pret NIR dubios!"), {den}),
                        Text("mlProblemeLaRotunjire", "Probleme la rotunjire"), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    // A position covering the whole line takes the line's VAT as it is, which keeps it free of
    // rounding. A split line shares it by quantity: VAT 19 on 10 units, split into 4 and 6, gives
    // 7.6 and 11.4.
    v.ValTVAExtern = v.CantSursa != v.kCantF ? QlvRound(v.kCantF * v.TVASursaUnit, 8) : v.TVASursa;
    if (IOConst == 0)
    {
        double valChelt = 0, kChelt = 0, valNeded = 0, kNeded = 0;
        // Called with the VAT per unit, since positions of one line differ in quantity. Only the
        // expense share is kept; the non-deductible part of stock comes from the position's own
        // kSuplNeded. GetServValues asks the same function for whole amounts instead.
        CalcNededProRata(TipDoc == 9, int32_t(Cod(MTable, 31)), int32_t(Cod(DTable, iTVANeded)), KProRata, 0,
                         v.TVASursaUnit, valChelt, kChelt, valNeded, kNeded, int32_t(v.ValDest.CIOArt), KConst);
        v.kTVAChelt = kChelt;
    }
    // The two parts of the supplement are rounded apart and then added, so SuplRot - SuplNededRot
    // is exactly the rounded other part. DoJurnStoc posts the parts in separate records and needs
    // them to add up.
    v.SuplNededRot = RoundPret(v.kSuplNeded, v.kRotLei);
    v.SuplRot = RoundPret(v.kSupl - v.kSuplNeded, v.kRotLei) + v.SuplNededRot;
    // What rounding took from the price, to be posted on the difference account. With price
    // 10.004, supplement 0.5 and a rounded sum of 10.50, the cost without supplement is 10.00 and
    // 0.004 per unit is left over.
    v.kDifVal = QlvRound(v.PUSursa - (v.PARot - v.SuplRot), 8);
    v.kDifValSupl = QlvRound(v.kSupl - v.SuplRot, 8);
    v.kAdaos = VanzCuAmanuntul ? v.kPU - (v.PUSursa - v.TVASursaUnit) : v.kPU - v.PUSursa;
    const double p = v.ValDest.ProcTVAIn;
    v.kTVANeex = 0;
    v.ValDest.DeltaTVANeex = 0;
    // Type 1 takes the VAT out of the whole price: 119 at 19% holds 19. Type 2 takes it out of the
    // mark-up only: a mark-up of 11.9 holds 1.9. For other types no VAT is counted inside the
    // stock price.
    if (v.ValDest.TipTVANeex == 1)
    {
        v.kTVANeex = v.kPU * p / (p + 1);
        v.ValDest.DeltaTVANeex = v.PUSursa * p / (p + 1);
    }
    else if (v.ValDest.TipTVANeex == 2)
    {
        v.kTVANeex = v.kAdaos * p / (p + 1);
        v.ValDest.DeltaTVANeex = (v.PUSursa - v.kPUA) * p / (p + 1);
    }
    // Splits what lies between stock price and cost once the VAT is out: 119 less cost 80 and VAT
    // 19 leaves 20. Depending on the type this is either a mark-up or a standard price difference,
    // and the two are posted by different records.
    if (v.ValDest.CuAdaos)
        v.kAdaosPur = v.kPU - v.PARot - v.kTVANeex;
    else
    {
        v.kAdaosPur = 0;
        if (v.ValDest.PUStandard)
            v.kDifStandard = v.kPU - v.PARot - v.kTVANeex;
    }
    // From here on PUSursa is the rounded cost without supplements, which the posting methods
    // expect. It must stay below the lines above, which need the unrounded price for the
    // differences and the mark-up.
    v.PUSursa = v.PARot - v.SuplRot;
    // Received minus invoiced: 98 received of 100 gives -2. DeltaValAchiz loses the sign, while
    // DeltaValAchizV keeps it and DoDVI uses it to tax the missing goods.
    v.kDelta = QlvRound(v.kCant - v.kCantF, 8);
    v.DeltaValAchiz = std::fabs(v.kDelta) * v.PUSursa;
    v.DeltaValAchizV = v.kDelta * v.PUSursaV;
    const bool adaos = ValidareAdaos();
    return adaos && DoValoareTaxe();
}

// ---- stock lines ----

bool TToolsIntr::DoLinieStoc()
{
    const int64_t linie = Cod(DTable, 0);
    {
        TRangeLinie r(LTable, linie);
        if (TDataSet *t = r.Tabela())
            for (; !t->Eof(); t->Next())
                if (!DoJurnStoc(IOConst == 0 ? Kind : dkIntrari))
                    return false;
    }
    TRangeLinie r(L1Table, linie);
    if (TDataSet *t = r.Tabela())
        for (; !t->Eof(); t->Next())
            if (!DoJurnStoc(IOConst == 1 ? Kind : dkIesiri))
                return false;
    return true;
}

// Short form for records on the current Gest with no subunit named. The caller must have set Gest
// for the line first.
bool TToolsIntr::Pune(TContNestObj *D, TContNestObj *C, double V)
{
    return PutInBook(D->Cell, C->Cell, V, Gest, 0, 0);
}

// Books non-deductible VAT on the cost centre kept in column 6 of the TVADedDed account, when the
// constant asks for it and the account is found. The line's own centre is put back whether or not
// the record succeeded, because later records of the line use it.
bool TToolsIntr::PuneNeded(TContNestObj *D, TContNestObj *C, double V)
{
    const int64_t pastrat = CentruCost;
    if (CentruCostTVANeded && V != 0 && KConst)
    {
        TDataSet *conturi = KConst->GetNContLuna();
        const int64_t cont = GetNest_TVADedDed()->Cont();
        if (cont > 0 && GetCod(cont, 0, conturi) == cont)
        {
            CentruCostBuff = pastrat;
            CentruCost = GetCod(cont, 6, conturi);
        }
    }
    const bool ok = Pune(D, C, V);
    CentruCost = pastrat;
    return ok;
}

bool TToolsIntr::EsteCont999(TContNestObj *n)
{
    return n->Cont() == GetNest_999()->Cont();
}

// First sets all the accounts of the position, then writes its records. The order of the account
// steps matters: later rules replace what earlier ones chose, and several copy the cell of another
// account that must be final by then. Any record that fails ends the position with false.
bool TToolsIntr::DoJurnStoc(TDocsKind Tip)
{
    TValori &v = Valori;
    if (!GetStocValues(Tip))
        return false;
    MakePart();
    CURSFACTAsteptare = 1;
    if (AvizFactAsteptare)
    {
        // The partner account set by MakePart gives way to the account of the waiting invoice, and
        // that invoice's rate is kept for DifCursAsteptare. A rate of 0 counts as 1.
        const int64_t linie = Cod(DTable, 0);
        if (linie != 0 && GetCod(linie, 0, LinkTableAstept) == linie)
        {
            const int64_t cont = LinkTableAstept->FieldByName("ContFact")->AsLargeInt();
            FNest_IOPart->SetNest(7, cont, 0, 8, cont, 0, String());
            CURSFACTAsteptare = LinkTableAstept->FieldByName("CURSFACT")->AsFloat();
            if (CURSFACTAsteptare == 0)
                CURSFACTAsteptare = 1;
        }
        else
            Eroare("Nu gasest fact.asteptare##Vezi " + Document + "/" + DateToStr(TDateTime(DataDocument)) + "##",
                   Text("mlAvizeLaFacturiInAsteptare", "Avize la facturi in asteptare"));
    }
    const int64_t io = v.ValDest.TipIOArt;
    FNest_IOArt->SetNest(7, 0, 0, 3, io, 2, String());
    FNest_IOArt->SetCodBaza(GetNest_IOArt()->Cont());
    FNest_Dif->SetNest(0, 0, 0, 3, io, 3, String());
    FNest_DifVal->SetNest(0, 0, 0, 3, io, 9, String());
    FNest_Suplim->SetNest(0, 0, 0, 8, CSuplim, 0, String());
    FNest_SuplimDVI->SetNest(0, 0, 0, 8, CSuplimDVI, 0, String());
    // Forgets the answer PutInBookChelt keeps about the difference account, since that account
    // changes with the article type of each position.
    EsteCheltX = -1;

    xTVANeded = IOConst == 0 ? int32_t(Cod(DTable, iTVANeded)) : 0;
    Nest_TVA_Din_Linie(xTVANeded);
    // When TVANeex leads to the 999 account, the difference account takes its place, and kTVANeex
    // is then booked together with the mark-up.
    if (EsteCont999(GetNest_TVANeex()))
        FNest_TVANeex->Assign(GetNest_Dif()->Cell);
    const String simbolIO = v.ValDest.SimbolIO.Get();
    const bool intrare = IOConst == 0;
    const bool custodie = DTableEsteClasa8 == 1;
    // Class 8 stock on entries is booked against 999 instead of the partner. For document type 2
    // in the module the custody mark and the class must agree: a class 8 type needs the mark, and
    // a marked line is refused on any other type.
    if (KConst && KConst->EClasa8(simbolIO))
    {
        if (intrare)
        {
            FNest_IOPart->Assign(GetNest_999()->Cell);
            FNest_DifNIRRosu->Assign(GetNest_999()->Cell);
            if (FromModule && TipDoc == 2 && !custodie)
            {
                Eroare(MlFormat(Text("mlLiniaDeDocumentTrebuieSaFieDeTipCUSTODIEPentruS",
                                     "Linia de document trebuie sa fie de tip CUSTODIE pentru %s"),
                                {simbolIO}),
                       Text("mlAtentie", "Atentie!"));
                return false;
            }
        }
        FNest_TVANeex->Assign(GetNest_999()->Cell);
    }
    else if (intrare && FromModule && TipDoc == 2 && custodie)
    {
        Eroare(MlFormat(Text("mlLiniaDeTipCUSTODIENuPoateReceptionaPeS",
                             "Linia de tip CUSTODIE nu poate receptiona pe  %s"),
                        {simbolIO}),
               Text("mlAtentie", "Atentie!"));
        return false;
    }
    if ((ImportTemporar || AmanareTVA) && KConst && !KConst->EClasa8(GetNest_TVADed()->AsSimbolCont()))
        FNest_TVADed->Assign(GetNest_IOArt()->Cell);
    // Under reverse charge the VAT meets the other VAT account, so the partner does not carry it.
    // Otherwise it meets the partner or, on customs imports, the TVAV account.
    if (TaxareInversaLinie())
        FNest_CorespTVA->Assign(intrare ? GetNest_TVACole()->Cell : GetNest_TVADed()->Cell);
    else
        FNest_CorespTVA->Assign(Kind == dkDVI ? GetNest_TVAV()->Cell : GetNest_IOPart()->Cell);
    // Comes after the step that puts TVADed on the stock account and replaces it, so with
    // AmanareTVA the TVANeexP account is the one that remains.
    if (AmanareTVA || TipDoc == 2)
    {
        FNest_TVADed->Assign(GetNest_TVANeexP()->Cell);
        if (EsteCont999(GetNest_TVANeex()))
            FNest_TVANeex->Assign(GetNest_Dif()->Cell);
    }
    // no VAT record at all when the deductible VAT has no account
    bool areTVADed = true;
    if (FacturaRate && !DoTVA)
    {
        if (TaxareInversaLinie())
            areTVADed = false;
        else
            FNest_TVADed->Assign(GetNest_TVANeexP()->Cell);
    }
    // Type 7 has no supplier: the store comes from the document header, and the counterpart is an
    // account of the article type, position 10, or position 5 if that is missing or the type is
    // for fixed assets. It also posts no VAT and adds no discount weights.
    if (TipDoc == 7)
    {
        v.Gestiune = Cod(MTable, 29);
        InitSubunitSlave(v.Gestiune);
        FNest_IOPart->SetNest(0, 0, 0, 3, io, 10, String());
        if (GetNest_IOPart()->Cont() <= 0 || v.ValDest.ContImobilizari)
            FNest_IOPart->SetNest(0, 0, 0, 3, io, 5, String());
        areTVADed = false;
    }
    else
    {
        // Records what the position is worth, so that later discount lines can be spread over
        // articles, stores and partner accounts. Document type 16 gives no partner weights, and
        // PutInBooka does not look for them there either.
        const double x = v.kCantF * (v.PUSursa + (FacturaContract ? v.kCorectie : 0));
        if (isDiscOffInvoice)
            BagaPondereLinii(Cod(DTable, iArt), x, 0);
        if (K_PondereGest && K_PondereGest->AsInteger() == 1)
            BagaPondereGestiuni(v.Gestiune, x);
        if (TipDoc != 16 && K_PonderePart && K_PonderePart->AsInteger() == 1)
            BagaPonderePart(v.IndexContIOPart, x);
    }
    if (!DoProvizion() || !DoCorectieNIRRosu(GetNest_IOPart()))
        return false;
    if (areTVADed && !Pune(GetNest_TVADed(), GetNest_CorespTVA(), v.ValTVAExtern))
        return false;
    // Customs imports put the rounding difference against stock and other documents against the
    // partner. The account decides the side: an expense takes it as a debit, another account as a
    // credit with the sign turned.
    const double dif = v.kCant * v.kDifVal;
    bool ok;
    if (Kind == dkDVI)
        // without a difference the account is not looked at: an accounting type may keep none
        ok = dif == 0 || (KConst && KConst->EChelt(GetNest_DifVal()->AsSimbolCont(), GetNest_DifVal()->Cont())
                              ? Pune(GetNest_DifVal(), GetNest_IOArt(), dif)
                              : Pune(GetNest_IOArt(), GetNest_DifVal(), -dif));
    else
        ok = Pune(GetNest_DifVal(), GetNest_IOPart(), dif);
    if (!ok || !Pune(GetNest_DifVal(), GetNest_Suplim(), v.kCant * v.kDifValSupl))
        return false;
    if (TipDoc == 7)
        ok = DoPredare();
    else if (v.ValDest.ContMaterial)
        ok = DoMaterial();
    else
        ok = DoRegular();
    if (!ok || (Kind == dkDVI && !DoDVI()))
        return false;
    // The supplement goes in two records: with SuplRot 0.5, SuplNededRot 0.2 and 10 units, 3 is
    // posted here and 2 goes through PuneNeded, which may use another cost centre.
    if (v.SuplRot != 0 && !Pune(GetNest_IOArt(), GetNest_Suplim(), v.kCant * (v.SuplRot - v.SuplNededRot)))
        return false;
    if (v.kTVAChelt != 0 && !PuneNeded(GetNest_TVAChelt_K(), GetNest_TVADedDed(), v.kCant * v.kTVAChelt))
        return false;
    if (v.SuplNededRot != 0 && !PuneNeded(GetNest_IOArt(), GetNest_TVADedDed(), v.kCant * v.SuplNededRot))
        return false;
    // Moves the non-deductible VAT from TVADed to TVADedDed without changing the partner. With VAT
    // 19 of which 9.5 is non-deductible, TVADed ends at 9.5, and TVADedDed gets the other 9.5,
    // which the records above have already taken out to expense or stock.
    const double neded = v.kCant * (v.kTVAChelt + v.SuplNededRot);
    if ((areTVADed && !Pune(GetNest_TVADed(), GetNest_IOPart(), -neded)) ||
        !Pune(GetNest_TVADedDed(), GetNest_IOPart(), neded))
        return false;
    // Keeps the two non-deductible amounts of the position, so that a later group or total
    // discount on an incoming document can reduce them in proportion.
    if (intrare)
        BagaPondere(ProrataColl.get(), 0, 0, v.kCant * v.kTVAChelt, v.kCant * v.SuplNededRot);
    if (ETVANeex() && !Pune(GetNest_IOArt(), GetNest_TVANeex(), v.kCant * v.kTVANeex))
        return false;
    return DoAcciza();
}

// Expects Valoare to be that of the current line or position. It adds to the document total that
// Posteaza writes into the header. Excise withheld at source is debited to the partner, other
// excise to the tax's own account.
bool TToolsIntr::DoAcciza()
{
    if (!Acciza)
        return true;
    TotalAccize += Acciza->Valoare;
    const TContNestRec d = Acciza->StopajLaSursa ? GetNest_IOPart()->Cell : Acciza->Nest(5);
    return PutInBook(d, Acciza->Nest(4), Acciza->Valoare, Valori.Gestiune, 0, 0);
}

// The sign chooses the accounts as well as the side: a positive provision uses positions 24 and 23
// of the article type, a negative one 23 and 25 with the amount made positive. Zero posts nothing.
bool TToolsIntr::DoProvizion()
{
    const TValori &v = Valori;
    if (v.kProvizion == 0)
        return true;
    const double val = v.kCant * v.kProvizion;
    const int64_t io = v.ValDest.TipIOArt;
    auto poz = [&](int32_t p) { return MakeNest(0, 0, 0, 3, io, p, String()); };
    if (val > 0)
        return PutInBook(poz(24), poz(23), val, Gest, 0, 0);
    if (val < 0)
        return PutInBook(poz(23), poz(25), -val, Gest, 0, 0);
    return true;
}

// Posts two independent corrections: the price gap of a reversal, and the gap to the average
// price, which is charged from stock to expense unless TRANSFPMP is 3. A revenue account takes the
// first one on the credit side with the sign turned, which gives the same balance.
bool TToolsIntr::DoCorectieNIRRosu(TContNestObj *Cont)
{
    const TValori &v = Valori;
    if (v.kCorectie != 0)
    {
        const double val = v.kCant * v.kCorectie;
        TContNestObj *rosu = GetNest_DifNIRRosu();
        const bool ok = KConst && KConst->EVenit(rosu->AsSimbolCont(), rosu->Cont()) ? Pune(Cont, rosu, -val)
                                                                                       : Pune(rosu, Cont, val);
        if (!ok)
            return false;
    }
    if (v.ValDest.DifPMP != 0 && !(KConst && KConst->GetConstObj("TRANSFPMP", true)->AsInteger() == 3))
    {
        FNest_Chelt->SetNest(0, 0, 0, 3, v.ValDest.TipIOArt, 4, String());
        return Pune(GetNest_Chelt(), GetNest_IOArt(), v.ValDest.DifPMP);
    }
    return true;
}

// Swapping the accounts and negating the amount keeps the balances but leaves the expense account
// on its own side. The test on X is remembered until the next position, so all calls within one
// position must pass the same account.
bool TToolsIntr::PutInBookChelt(TContNestObj *X, TContNestObj *D, TContNestObj *C, double V)
{
    if (EsteCheltX < 0)
        EsteCheltX = KConst && KConst->EChelt(X->AsSimbolCont(), X->Cont()) ? 1 : 0;
    return EsteCheltX == 1 ? Pune(C, D, -V) : Pune(D, C, V);
}

// Besides returning the unit price, on customs imports it also posts the percentage in column 10:
// 2% on a price of 50 for 10 units books 10. It must therefore be called once per position.
bool TToolsIntr::PretReferinta(double &R)
{
    const TValori &v = Valori;
    if (Kind != dkDVI)
    {
        R = v.PUSursa;
        return true;
    }
    R = v.PUSursaV - v.kCorectie;
    return Pune(GetNest_IOArt(), GetNest_SuplimDVI(), Val(DTable, 10) / 100 * v.PUSursaV * v.kCantF);
}

// The value of the quantity at the document's rate less that at the waiting invoice's rate. With
// 10 units at 20 and rates 4.9 and 4.8 it is 20; a negative result means that the rate fell.
double TToolsIntr::DifCursAsteptare() const
{
    const TValori &v = Valori;
    return v.kCantF * v.PUSursaV * (CursDoc - CURSFACTAsteptare);
}

// Books the invoiced quantity first, then the standard price difference, then the quantity
// difference and the mark-up. The partner ends up with the invoiced value, whatever was received.
bool TToolsIntr::DoRegular()
{
    const TValori &v = Valori;
    double R = 0;
    if (!PretReferinta(R))
        return false;
    const double vv = R * v.kCantF, a = v.kDifStandard * v.kCantF;
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart(), *dif = GetNest_Dif();
    // Revenue types are kept on the credit side, with the amount negated, and take no rate
    // difference from a waiting invoice.
    if (KConst && KConst->EVenit(v.ValDest.SimbolIO.Get(), v.ValDest.CIOArt))
    {
        if (!Pune(part, art, -vv - a))
            return false;
    }
    else
    {
        if (AvizFactAsteptare)
        {
            const double c = DifCursAsteptare();
            // The partner has to be booked at the waiting invoice's rate while stock keeps the
            // document's. For a value of 980 and a gain of 20, the partner gets 960, VenitValuta
            // 20 and stock 980. A loss goes to CheltValuta and raises the partner instead.
            if (c > 0 && (!Pune(art, part, -c) || !Pune(art, GetNest_VenitValuta(), c)))
                return false;
            if (c < 0 && !Pune(GetNest_CheltValuta(), part, -c))
                return false;
        }
        if (!Pune(art, part, vv + a))
            return false;
    }
    // Takes the standard price difference back off the partner: cost 100 and difference 8 give
    // stock 108, the difference account -8 and the partner 100.
    if (!Pune(dif, part, -a))
        return false;
    if (v.kDelta == 0)
    {
        const double m = v.kCantF * v.kAdaosPur;
        if (v.ValDest.ContProduse)
            return m > 0 ? Pune(dif, part, m) : Pune(part, dif, -m);
        return PutInBookChelt(dif, art, dif, m);
    }
    // Goods were missing on receipt. With 2 units short at 10, stock is lowered by 20 and DifNIR
    // takes the 20, so the partner still carries the full invoice.
    if (v.kDelta < 0)
    {
        const double d = -R * v.kDelta;
        if (!Pune(art, part, -d) || !Pune(GetNest_DifNIR(), part, d))
            return false;
    }
    else if (!Pune(art, GetNest_DifNIR(), v.kDelta * R))
        return false;
    // When quantities differ, the mark-up is counted on what was received, as only that is in
    // stock.
    return PutInBookChelt(dif, art, dif, v.kAdaosPur * v.kCant);
}

bool TToolsIntr::DoMaterial()
{
    const TValori &v = Valori;
    double R = 0;
    if (!PretReferinta(R))
        return false;
    const double a = R * v.kCantF, b = v.kDifStandard * v.kCantF;
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart(), *dif = GetNest_Dif();
    // Stock first takes the rate difference and then the partner's amount without it. For 980 with
    // a gain of 20 that is 20 from VenitValuta and 960 from the partner, so stock still totals
    // 980.
    const double c = AvizFactAsteptare ? DifCursAsteptare() : 0;
    if (c > 0 && !Pune(art, GetNest_VenitValuta(), c))
        return false;
    if (c < 0 && !Pune(GetNest_CheltValuta(), art, -c))
        return false;
    if (!Pune(art, part, b + a - c) || !Pune(dif, part, -b))
        return false;
    // a negative markup moves the markup between stock and difference through the partner
    auto adaosNegativ = [&](double m) { return Pune(art, part, -m) && Pune(dif, part, m); };
    if (v.kDelta == 0)
    {
        const double m = v.kCantF * v.kAdaosPur;
        return v.kAdaos < 0 ? adaosNegativ(m) : PutInBookChelt(dif, art, dif, m);
    }
    if (v.kDelta < 0)
    {
        const double d = -v.PUSursa * v.kDelta;
        if (!Pune(art, part, -d) || !Pune(GetNest_DifNIR(), part, d))
            return false;
        const double m = v.kAdaosPur * v.kCant;
        return v.kAdaos < 0 ? adaosNegativ(m) : PutInBookChelt(dif, art, dif, m);
    }
    if (!Pune(art, GetNest_DifNIR(), v.kDelta * v.PUSursa))
        return false;
    if (v.kAdaos < 0)
    {
        const double m = v.kCantF * v.kAdaosPur, n = v.kDelta * v.kAdaosPur;
        return adaosNegativ(m) && Pune(art, GetNest_DifNIR(), -n) && Pune(dif, GetNest_DifNIR(), n);
    }
    return PutInBookChelt(dif, art, dif, v.kAdaosPur * v.kCant);
}

// BagaCodCentru puts the centre into the row, and column 38 is then read back. With Salveaza it is
// also written to INTRARI1. The result is true even when no centre was found, so DoPredare tests
// CentruCost again before posting class 9.
bool TToolsIntr::CheckCentreCostNP(bool Salveaza)
{
    const TValori &v = Valori;
    if (!KConst)
        return true;
    const int64_t cont = KConst->GetContIOArt(v.ValDest.TipIOArt, "Diverse");
    int64_t centru = CentruCost;
    KConst->BagaCodCentru(DTable, Cod(DTable, 9), cont, v.Gestiune, 6, centru, 0);
    CentruCost = Cod(DTable, 38);
    if (Salveaza)
        KConst->CC_UpdateTable("INTRARI1", "CodIntr1", Cod(DTable, 0), CentruCost);
    return true;
}

bool TToolsIntr::DoPredare()
{
    const TValori &v = Valori;
    if (Clasa9 && CentruCost == 0 && !CheckCentreCostNP(!FromModule))
        return false;
    if (!DoRegular())
        return false;
    // The class 9 record uses the store's own account from column 8 and values the goods at stock
    // price: cost 10 plus standard difference 2 for 5 units gives 60. It is left out when there is
    // still no cost centre.
    if (Clasa9 && CentruCost != 0 && KConst)
    {
        const int64_t cont = GetCod(v.Gestiune, 8, KConst->GetNGest());
        GetNest_Venit9()->SetNest(7, cont, 0, 8, cont, 0, String());
        return PutInBook(GetNest_Venit9()->Cell, GetNest_DecontP9()->Cell, (v.kDifStandard + v.PUSursa) * v.kCantF,
                         v.Gestiune, 0, 0);
    }
    return true;
}

// ---- service, advance and guarantee lines ----

void TToolsIntr::DifCursAvans()
{
    TValori &v = Valori;
    double a = v.ValSursa;
    const double curs = Val(DTable, iCursAvans);
    if (curs > 0)
    {
        const double doc = CursDoc, vama = CursVama;
        CursDoc = CursVama = curs;
        GetSursaValues();
        a = v.ValSursa;
        CursDoc = doc;
        CursVama = vama;
        GetSursaValues();
    }
    v.DifCurs = v.ValSursa - a;
}

bool TToolsIntr::GetServValues()
{
    int32_t avans = 0, garantie = 0;
    return GetServValues(avans, garantie);
}

// Prepares a line that has no stock positions: store, account, delivery note or advance
// differences, discount, taxes and non-deductible VAT. It returns false when the delivery note
// values or the taxes cannot be worked out. The two output arguments carry the partner accounts
// that DoLinieServiciu books against.
bool TToolsIntr::GetServValues(int32_t &CorespContAvans, int32_t &CorespContGarantie)
{
    TValori &v = Valori;
    Custodie = false;
    v.Gestiune = Cod(DTable, iGestSursa);
    InitSubunitSlave(v.Gestiune);
    v.ValDest.CIOArt = Cod(DTable, TipLinie == tlDiscount || TipLinie == tlTaxeDVI ? iContDiscount : iContServ);
    String simbol = Txt(DTable, iSimbolContServ);
    // Drops one opening bracket from the account symbol and stores 0 for an empty one.
    if (simbol.startsWith("("))
        simbol = Copy(simbol, 2);
    v.ValDest.SimbolIO.Set(simbol.isEmpty() ? String("0") : Copy(simbol, 1, 30));
    v.ValDest.CodContIO = v.ValDest.CIOArt;
    ContAvansFactura = TipLinie == tlAvans &&
                       EsteContAvansFactura(IOPartDoc, v.ValDest.CIOArt, v.IndexIOPartAvans, CorespContAvans);
    ContGarantieFactura = TipLinie == tlGarantie && EsteContGarantieFactura(IOPartDoc, v.ValDest.CIOArt,
                                                                            v.IndexIOPartGarantie, CorespContGarantie);
    // Cleared before ValoriAviz and DifCursAvans, which set them only in certain cases.
    v.DifCurs = v.DifCursAviz = v.TVARegCursAviz = v.TVADifCursAviz = v.DifCursDiscX = v.TVADifCursDiscX = 0;
    ValTVANeded = ValTVAChelt = 0;
    v.ProcDiscAviz = 0;
    const bool avansValuta = TipLinie == tlAvans && Moneda != 0;
    if (!FactAsteptare && FactAviz)
    {
        if (!ValoriAviz())
            return false;
    }
    else if (FactAsteptare || avansValuta)
    {
        if (FactAsteptare)
            SubunitAviz = SubunitateJurnal;
        if (avansValuta)
            DifCursAvans();
    }
    else if ((ContGarantieFactura || ContAvansFactura) && DocStorno)
    {
        // The reversal of an advance or guarantee without a store takes its subunit from the
        // document being reversed, so the split journal can book it in the subunit where it arose.
        if (v.Gestiune == 0 && KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean())
        {
            int64_t g = 0;
            SubunitSlave = GetSubunitateStingeri(Cod(DTable, 23), g);
            InitNestSlave();
            v.Gestiune = g;
        }
        if (Moneda != 0)
            DifCursAvans();
    }
    // Must follow the delivery note step, because the discount also applies to TVAAviz and to the
    // rate differences found there.
    MakeDiscount();
    if (!DoValoareTaxe())
        return false;
    // A line without positions counts as received and invoiced in full, so formulas shared with
    // stock lines, such as those in DoDVI, work on it too.
    v.kCant = v.kCantF = v.CantSursa;
    if (IOConst == 0)
    {
        double k1 = 0, k2 = 0;
        CalcNededProRata(TipDoc == 9, TipTVA, int32_t(Cod(DTable, iTVANeded)), KProRata, v.TVASursa, 0, ValTVAChelt,
                         k1, ValTVANeded, k2, int32_t(v.ValDest.CodContIO), KConst);
    }
    return true;
}

void TToolsIntr::MakeDiscount()
{
    TValori &v = Valori;
    v.VDiscX = v.VTVADiscX = v.DifTVADiscX = v.DifCursDiscX = v.TVADifCursDiscX = 0;
    v.DiscRamasFactura = v.TVADiscRamasFactura = v.DifTVADiscRamasFactura = v.DifCursDiscRamasFactura =
        v.TVADifCursDiscRamasFactura = 0;
    if (!CuDiscount)
        return;
    auto r = [](double x) { return QlvRound(x, 8); };
    const double p = v.ProcDiscount, pa = v.ProcDiscAviz;
    v.VDiscX = r(v.ValSursa * p);
    if (TipDoc == 9 || TipDoc == 26)
    {
        v.VTVADiscX = r(v.TVAAviz * p);
        v.DifTVADiscX = r((v.TVASursa - v.TVAAviz) * p);
        v.DifCursDiscX = r(v.DifCursAviz * p);
        v.TVADifCursDiscX = r(v.TVADifCursAviz * p);
        // Used when note and invoice may carry different discounts. For 1000 with 5% on the
        // invoice and 3% on the note, VDiscX starts at 50 and the remainder is 30 - 50 = -20;
        // outside custody this brings VDiscX to the note's 30.
        if (ConstantaPusa(K_DifDiscFactAviz))
        {
            v.DiscRamasFactura = r(v.ValSursa * pa) - v.VDiscX;
            v.TVADiscRamasFactura = r(v.TVAAviz * pa) - v.VTVADiscX;
            v.DifTVADiscRamasFactura = r(v.TVASursa * p - v.TVAAviz * pa) - v.DifTVADiscX;
            v.DifCursDiscRamasFactura = r(v.DifCursAviz * pa) - v.DifCursDiscX;
            v.TVADifCursDiscRamasFactura = r(v.TVADifCursAviz * pa) - v.TVADifCursDiscX;
            if (!Custodie)
            {
                v.VDiscX += v.DiscRamasFactura;
                v.VTVADiscX += v.TVADiscRamasFactura;
            }
        }
    }
    else
        v.VTVADiscX = TVA0Discount ? 0 : r(v.TVASursa * p);
    VDiscLinie = v.VDiscX;
    VTVADiscLinie = v.VTVADiscX;
}

// Books a line's value and its VAT. Fel says which side belongs to the store's subunit, 1 for the
// credit and 2 for the debit. Only the value is split or turned round; the VAT record stays on the
// document's subunit.
bool TToolsIntr::PutInBookX(int Fel, TContNestObj *D, TContNestObj *C, double V, TContNestObj *D1, TContNestObj *C1,
                            double V1)
{
    const TValori &v = Valori;
    const int64_t g = v.Gestiune;
    const bool stopaj = KConst && KConst->EStopaj(v.ValDest.CIOArt);
    // a withholding-at-source account takes the entry the other way round
    auto rec = [&](TContNestObj *d, TContNestObj *c, double x, int64_t Sub)
    { return stopaj ? PutInBook(c->Cell, d->Cell, -x, g, Sub, 0) : PutInBook(d->Cell, c->Cell, x, g, Sub, 0); };
    const int64_t sub = SubunitateGest(g);
    bool ok;
    // The store belongs to another subunit, so the value passes through the two settlement
    // accounts. Each subunit gets one complete record, and its journal balances on its own.
    if ((Fel == 1 || Fel == 2) && KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean() &&
        sub != SubunitateJurnal)
    {
        FNest_IOFilSlave->SetNest(6, sub, 2, 7, GetCodIOFilial(sub), 3, String());
        ok = Fel == 1 ? rec(D, GetNest_IOFilDoc(), V, SubunitateJurnal) && rec(GetNest_IOFilSlave(), C, V, sub)
                      : rec(D, GetNest_IOFilSlave(), V, sub) && rec(GetNest_IOFilDoc(), C, V, SubunitateJurnal);
    }
    else
        ok = rec(D, C, V, SubunitateJurnal);
    if (!ok || !PutInBook(D1->Cell, C1->Cell, V1, g, SubunitateJurnal, 0))
        return false;
    // On an instalment invoice a negative VAT gets a second record that moves it to TVANeexP. On
    // entries it cancels the amount on D1, on issues the one on C1. An advance booked with its
    // account on the credit side is left out.
    if (FacturaRate && V1 < 0 && !(ContAvansFactura && C == FNest_IOArt))
        return IOConst == 1 ? PutInBook(GetNest_TVANeexP()->Cell, C1->Cell, -V1, g, SubunitateJurnal, 0)
                            : PutInBook(D1->Cell, GetNest_TVANeexP()->Cell, -V1, g, SubunitateJurnal, 0);
    return true;
}

// Handles services, advances, guarantees and TipFact 10 stock lines. The sequence is values,
// partner, article and VAT accounts, then the value with its VAT, followed by customs taxes,
// non-deductible VAT, class 9 and excise.
bool TToolsIntr::DoLinieServiciu()
{
    TValori &v = Valori;
    int32_t avans = 0, garantie = 0;
    if (!GetServValues(avans, garantie))
        return false;
    MakePart();
    Gest = v.Gestiune;
    if (FacturaLeasing)
    {
        v.IndexContIOPart = GetCPart(EsteMifixLeasing(v.ValDest.CIOArt));
        FNest_IOPart->SetIndex(v.IndexContIOPart);
        FNest_IOPart->Reset();
        GetNest_IOPart();
    }
    // For advances and guarantees the line's account is an account of the partner, picked by
    // index, not the one written on the row. If that index has its own counterpart, the document's
    // partner account is changed to it before posting.
    auto laPartener = [&](int32_t Corespondent, int32_t Baza, int32_t Index)
    {
        if (Corespondent != 0 && Corespondent != v.IndexContIOPart)
        {
            v.IndexContIOPart = Corespondent;
            FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, Corespondent, String());
        }
        FNest_IOArt->SetNest(Baza, CodPart, 2, 4, CIOPart, Index, String());
    };
    if (ContAvansFactura)
        laPartener(avans, DocStorno ? 9 : 8, v.IndexIOPartAvans);
    else if (ContGarantieFactura)
        laPartener(garantie, DocStorno ? 14 : 13, v.IndexIOPartGarantie);
    else if (TipFact == 10 && (TipLinie == tlStoc || (TipLinie == tlServiciu && int64_t(ValCamp("CODINTR1LINK", 2)) != 0)))
    {
        v.IndexContIOPartAE = GetCPartAE();
        FNest_IOArt->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPartAE, String());
        v.ValDest.CIOArt = GetNest_IOArt()->Cont();
    }
    else
        FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());

    const bool intrare = IOConst == 0;
    xTVANeded = intrare ? int32_t(Cod(DTable, iTVANeded)) : 0;
    Nest_TVA_Din_Linie(xTVANeded);
    if (TipDoc == 2)
        FNest_TVADed->Assign(GetNest_TVANeexP()->Cell);
    const bool invers = TaxareInversaLinie();
    if (invers)
        FNest_CorespTVA->Assign(intrare ? GetNest_TVACole()->Cell : GetNest_TVADed()->Cell);
    else
        FNest_CorespTVA->Assign(Kind == dkDVI ? GetNest_TVAV()->Cell : GetNest_IOPart()->Cell);
    // Only services become weights for later discounts; advances and guarantees do not. The
    // partner index must already be final here, since the weight is stored under it.
    if (TipLinie == tlServiciu)
    {
        if (isDiscOffInvoice)
            BagaPondereLinii(Cod(DTable, iArt), v.ValSursa, 0);
        if (ConstantaPusa(K_PondereGest))
            BagaPondereGestiuni(v.Gestiune, v.ValSursa);
        if (ConstantaPusa(K_PonderePart) && TipDoc != 16)
            BagaPonderePart(v.IndexContIOPart, v.ValSursa);
    }
    FNest_SuplimDVI->SetNest(0, 0, 0, 8, CSuplimDVI, 0, String());
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart();
    auto comision = [&]
    { return Kind != dkDVI || Pune(art, GetNest_SuplimDVI(), Val(DTable, 10) / 100 * v.PUSursaV * v.kCantF); };
    const String simbol = v.ValDest.SimbolIO.Get();
    // A revenue account stays on the credit side with the amount negated, even on an incoming
    // document. K_TVAInvers does the same for the VAT.
    if (KConst && KConst->EVenit(simbol, v.ValDest.CodContIO))
    {
        if (!comision())
            return false;
        bool ok;
        if (invers)
            ok = PutInBookX(1, part, art, -v.ValSursa, GetNest_TVADed(), GetNest_TVACole(), v.TVASursa);
        else if (ConstantaPusa(K_TVAInvers))
            ok = PutInBookX(1, part, art, -v.ValSursa, GetNest_CorespTVA(), GetNest_TVACole(), -v.TVASursa);
        else
            ok = PutInBookX(1, part, art, -v.ValSursa, GetNest_TVADed(), GetNest_CorespTVA(), v.TVASursa);
        if (!ok)
            return false;
    }
    else
    {
        if (!comision())
            return false;
        // On issues under reverse charge CorespTVA is TVADed itself, which would book the account
        // against itself, so TVACole is named directly.
        TContNestObj *coresp = invers ? GetNest_TVACole() : GetNest_CorespTVA();
        // With this constant at 1 a guarantee is booked with the sides swapped and the amount
        // negated; the balances are the same.
        const bool garantii =
            TipLinie == tlGarantie && KConst && KConst->GetConstObj("ContabGarantii", true)->AsInteger() == 1;
        if (!(garantii ? PutInBookX(2, part, art, -v.ValSursa, GetNest_TVADed(), coresp, v.TVASursa)
                       : PutInBookX(2, art, part, v.ValSursa, GetNest_TVADed(), coresp, v.TVASursa)))
            return false;
        if (Kind == dkIntrari && Cod(DTable, 51) > 0 && ConstantaPusa(K_InregContFurn) &&
            !PutInBookX(2, part, GetNest_IOPartLine(), v.ValSursa, part, GetNest_IOPartLine(), v.TVASursa))
            return false;
        if (Kind != dkDVI && ContAvansFactura && ConstantaPusa(K_AvansCuTVANeex) &&
            !PutInBook(art->Cell, GetNest_TVANeexP()->Cell, v.TVASursa, v.Gestiune, 0, 0))
            return false;
        if (!DifCursAvansInreg(art))
            return false;
    }
    if (Kind == dkDVI && (TipLinie == tlServiciu || TipFact == 10) && !DoDVI())
        return false;
    if (!TVANededLinie(art, true))
        return false;
    // With TipFact 10, class 9 is posted only if the constant is 1 and the row has no link to
    // another line.
    const bool faraClasa9 =
        TipFact == 10 &&
        (!(KConst && KConst->GetConstObj("Clasa9DVIAviz", true)->AsInteger() == 1) || int64_t(ValCamp("CODINTR1LINK", 2)) != 0);
    // The cost includes the VAT that cannot be deducted: 100 with shares of 2 and 3 enters class 9
    // as 105.
    if (!faraClasa9 && Clasa9 && KConst && KConst->EChelt(simbol, v.ValDest.CodContIO) &&
        !DoCheltClasa9(CodCmdInterna, GetNest_Chelt9(), GetNest_DecontC9(), v.ValSursa + ValTVAChelt + ValTVANeded,
                       v.Gestiune, -1))
        return false;
    return DoAcciza();
}

bool TToolsIntr::DoLinieAvans()
{
    return DoLinieServiciu();
}

// After the ordinary posting, a guarantee on partner account index 23 also moves its provision, if
// a provision account is set. A negative value creates provision as expense, any other releases it
// to revenue.
bool TToolsIntr::DoLinieGarantie()
{
    if (!DoLinieServiciu())
        return false;
    const TValori &v = Valori;
    if (!ContGarantieFactura || v.IndexIOPartGarantie != 23 || !K_ProvizG || K_ProvizG->AsCont() <= 0)
        return true;
    return v.ValSursa < 0 ? PutInBook(GetNest_CheltProvizG()->Cell, GetNest_ProvizG()->Cell, -v.ValSursa, v.Gestiune,
                                      SubunitateJurnal, 0)
                          : PutInBook(GetNest_ProvizG()->Cell, GetNest_VenitProvizG()->Cell, v.ValSursa, v.Gestiune,
                                      SubunitateJurnal, 0);
}

// ---- discount lines ----

std::vector<TPondereRec *> TToolsIntr::Fereastra(TMyColl *Coll, double &Total) const
{
    std::vector<TPondereRec *> v;
    Total = 0;
    const int64_t start = Grup ? LastDiscountPos : 0;
    for (int i = 0; Coll && i < Coll->Count(); ++i)
    {
        auto *r = static_cast<TPondereRec *>(Coll->Get(i));
        if (r->Pozitie > start && r->Pozitie < CurrentDTablePos)
        {
            v.push_back(r);
            Total += r->Valoare[0];
        }
    }
    return v;
}

// Revenue discounts reach this method with their value negated, so Fel 1 turns the sign back and
// the cost keeps the sign of the line.
bool TToolsIntr::DoClasa9Disc(int Fel, double V, int64_t aGest)
{
    if (!Clasa9 || CentruCost == 0)
        return true;
    return DoCheltClasa9(CodCmdInterna, GetNest_Chelt9(), GetNest_DecontC9(), Fel == 1 ? -V : V, aGest, -1);
}

// One record of a discount, through the settlement accounts when the counterpart subunit is another.
bool TToolsIntr::PePereche(int Fel, const TContNestRec &D, const TContNestRec &C, double V, int64_t aGest)
{
    if (KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean() && SubunitSlave != 0 &&
        SubunitSlave != SubunitateJurnal)
    {
        const TContNestRec doc = GetNest_IOFilDoc()->Cell, slave = GetNest_IOFilSlave()->Cell;
        return Fel == 2 ? PutInBook(doc, C, V, aGest, SubunitateJurnal, 0) && PutInBook(D, slave, V, aGest, SubunitSlave, 0)
                        : PutInBook(D, doc, V, aGest, SubunitateJurnal, 0) && PutInBook(slave, C, V, aGest, SubunitSlave, 0);
    }
    return PutInBook(D, C, V, aGest, 0, 0);
}

// Spreads an amount over the partner accounts of the earlier lines. Fel tells which side is the
// partner, 1 the debit and 2 the credit; with 0 neither is, and nothing is spread. PeDoc keeps the
// record on the document's subunit.
bool TToolsIntr::PutInBooka(bool PeDoc, int Fel, const TContNestRec &D, const TContNestRec &C, double V, int64_t aGest)
{
    if (KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean())
        InitSubunitSlave(aGest);
    double total = 0;
    std::vector<TPondereRec *> w;
    if (Fel != 0 && TipDoc != 16 && ConstantaPusa(K_PonderePart))
        w = Fereastra(PartColl.get(), total);
    // No weights, or weights adding up to 0, book the amount whole and also avoid dividing by
    // zero.
    if (total == 0)
        return PeDoc ? PutInBook(D, C, V, aGest, SubunitateJurnal, 0) : PePereche(Fel, D, C, V, aGest);
    for (TPondereRec *r : w)
    {
        const double x = r->Valoare[0] / total * V;
        const TContNestRec part = FNest_IOPart->CellNewIndex(int32_t(r->Cod));
        const TContNestRec &d = Fel == 2 ? D : part, &c = Fel == 2 ? part : C;
        if (!(PeDoc ? PutInBook(d, c, x, aGest, SubunitateJurnal, 0) : PePereche(Fel, d, c, x, aGest)))
            return false;
        // The value lowers the weights so that the next discount works on what is left: 100 over
        // 600 and 400 posts 60 and 40 and leaves 540 and 360. The VAT record uses the same weights
        // but must not lower them a second time.
        if (!PeDoc)
            r->Valoare[0] -= x;
    }
    return true;
}

// A discount without a store is spread over the stores of the earlier lines, and each share may be
// spread again by partner. The VAT goes first on purpose: booking the value lowers the partner
// weights, and the VAT would then be split by other shares.
bool TToolsIntr::PutInBookX(int Fel, TContNestObj *D, TContNestObj *C, double V, int Fel1, TContNestObj *D1,
                            TContNestObj *C1, double V1)
{
    const int64_t g = Valori.Gestiune;
    double total = 0;
    std::vector<TPondereRec *> w;
    if (ConstantaPusa(K_PondereGest) && g == 0)
        w = Fereastra(GestColl.get(), total);
    if (total == 0)
        return PutInBooka(true, Fel1, D1->Cell, C1->Cell, V1, g) && PutInBooka(false, Fel, D->Cell, C->Cell, V, g) &&
               DoClasa9Disc(Fel, V, g);
    for (TPondereRec *r : w)
    {
        const double k = r->Valoare[0] / total;
        if (!PutInBooka(true, Fel1, D1->Cell, C1->Cell, V1 * k, r->Cod) ||
            !PutInBooka(false, Fel, D->Cell, C->Cell, V * k, r->Cod) || !DoClasa9Disc(Fel, V * k, r->Cod))
            return false;
        r->Valoare[0] -= V * k;
    }
    return true;
}

// Works out the line like a service, then books it through the methods that spread it. VAT
// accounts come from the constants, not from the line.
bool TToolsIntr::DoLinieDiscount()
{
    TValori &v = Valori;
    if (!GetServValues())
        return false;
    // a discount without an account is not posted
    if (v.ValDest.CIOArt == 0)
        return true;
    v.IndexContIOPart = GetCPart(!FacturaContract && KConst && KConst->EMifix(v.ValDest.CIOArt));
    FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPart, String());
    FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());
    Nest_TVA_Din_Constante();
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart(), *ded = GetNest_TVADed(), *cole = GetNest_TVACole();
    const bool invers = TaxareInversaLinie();
    const bool venit = KConst && KConst->EVenit(v.ValDest.SimbolIO.Get(), v.ValDest.CIOArt);
    bool ok;
    if (venit)
    {
        // The fourth argument says where the partner stands in the VAT record. Under reverse
        // charge it is 0, because both sides are VAT accounts and there is no partner to spread
        // over.
        if (invers)
            ok = PutInBookX(1, part, art, -v.ValSursa, 0, ded, cole, v.TVASursa);
        else if (ConstantaPusa(K_TVAInvers))
            ok = PutInBookX(1, part, art, -v.ValSursa, 1, part, cole, -v.TVASursa);
        else
            ok = PutInBookX(1, part, art, -v.ValSursa, 2, ded, part, v.TVASursa);
    }
    else
        ok = invers ? PutInBookX(2, art, part, v.ValSursa, 0, ded, cole, v.TVASursa)
                    : PutInBookX(2, art, part, v.ValSursa, 2, ded, part, v.TVASursa);
    if (!ok)
        return false;
    // A group or total discount also lowers the non-deductible VAT of the lines it covers, by the
    // percentage in the quantity column. With 10 there and amounts 5 and 15, TVADed gets -2 and
    // TVADedDed 2, of which 1.5 goes to the discount account and 0.5 to TVAChelt_K.
    if (IOConst == 0 && (Grup || TotPrec))
    {
        const double k = Val(DTable, iCantSursa) / 100;
        double total = 0;
        TContNestObj *dedDed = GetNest_TVADedDed();
        for (TPondereRec *r : Fereastra(ProrataColl.get(), total))
        {
            const double chelt = r->Valoare[0], neded = r->ValoareSec[0];
            if (!PutInBooka(false, 1, ded->Cell, part->Cell, -k * (chelt + neded), v.Gestiune) ||
                !PutInBooka(false, 1, dedDed->Cell, part->Cell, k * (chelt + neded), v.Gestiune) ||
                !(venit ? PutInBook(dedDed->Cell, art->Cell, -k * neded, v.Gestiune, 0, 0)
                        : PutInBook(art->Cell, dedDed->Cell, k * neded, v.Gestiune, 0, 0)) ||
                !PutInBook(GetNest_TVAChelt_K()->Cell, dedDed->Cell, k * chelt, v.Gestiune, 0, 0))
                return false;
        }
    }
    // Closes the group, so the next group discount starts after this line. A total discount does
    // not move the mark.
    if (Grup)
        LastDiscountPos = CurrentDTablePos;
    return true;
}

// ---- shared records of non-stock lines ----

bool TToolsIntr::DifCursAvansInreg(TContNestObj *Art)
{
    const double d = Valori.DifCurs;
    if (d == 0)
        return true;
    if (K_CDifVAvansIn && K_CDifVAvansIn->AsCont() > 0)
        return Pune(Art, GetNest_DifVAvansIn(), -d);
    return d > 0 ? Pune(GetNest_DifVAvansInC(), Art, d) : Pune(Art, GetNest_DifVAvansInV(), -d);
}

// The counterpart of the non-deductible records in DoJurnStoc, for lines without positions and
// with whole amounts. Rata lets the article set in K_ArtRataLA use its own account;
// DoFacturaLaAviz switches that off.
bool TToolsIntr::TVANededLinie(TContNestObj *Art, bool Rata)
{
    TContNestObj *part = GetNest_IOPart(), *dedDed = GetNest_TVADedDed();
    if (ValTVANeded != 0)
    {
        const bool rata = Rata && K_CNededRataLA && K_CNededRataLA->AsCont() > 0 && K_ArtRataLA &&
                          Cod(DTable, 9) != 0 && Cod(DTable, 9) == K_ArtRataLA->AsCode();
        if (!PuneNeded(rata ? GetNest_CNededRataLA() : Art, dedDed, ValTVANeded))
            return false;
    }
    if (ValTVAChelt != 0 && !PuneNeded(GetNest_TVAChelt_K(), dedDed, ValTVAChelt))
        return false;
    if (!Pune(GetNest_TVADed(), part, -(ValTVAChelt + ValTVANeded)) || !Pune(dedDed, part, ValTVAChelt + ValTVANeded))
        return false;
    if (IOConst == 0)
        BagaPondere(ProrataColl.get(), 0, 0, ValTVAChelt, ValTVANeded);
    return true;
}

// ---- invoices for delivery notes ----

double TToolsIntr::GetCursAE(double Curs, int64_t CodLinieAviz)
{
    if (!K_CCorectieNeexAE || K_CCorectieNeexAE->AsCont() == 0 || !KConst)
        return Curs;
    const String sql = Kind == dkIesiri ? "Select E.Curs from <OWNER>.Iesiri1 E1, <OWNER>.Iesiri E where E1.CODIES1 = " +
                                              IntToStr(CodLinieAviz) + " and E.CodIes = E1.CODIES"
                                        : "Select E.Curs from <OWNER>.Intrari1 E1, <OWNER>.Intrari E where "
                                          "E1.CODIntr1 = " +
                                              IntToStr(CodLinieAviz) + " and E.CodIntr = E1.CODIntr";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(KConst->Connection());
    q.SetSQLText(sql);
    q.Open();
    return q.RecordCount() == 1 && !q.Fields(0)->IsNull() ? q.Fields(0)->AsFloat() : Curs;
}

// Fills in a link row that lacks the note's subunit, quantity or VAT, reading them from the note
// itself. LinkTable must already stand on that row. If the note is not found, the row is left as
// it was.
void TToolsIntr::GetSubunitAviz(int64_t CodLinieAviz)
{
    if (!KConst || !LinkTable || !LinkTable->Active())
        return;
    const bool ies = Kind == dkIesiri;
    const String sql = ies ? "SELECT E.SUBUNITATEA, E1.CANT, E1.TVA, E.TIPTVA FROM <OWNER>.IESIRI1 E1, <OWNER>.IESIRI E "
                             "WHERE E1.CODIES1 = " +
                                 IntToStr(CodLinieAviz) + " AND E.CODIES = E1.CODIES AND E.TIPDOC = 20 " + SQL_AndRowNum_1()
                           : "SELECT E.SUBUNITATE, E1.CANT, E1.TVA FROM <OWNER>.INTRARI1 E1, <OWNER>.INTRARI E WHERE "
                             "E1.CODINTR1 = " +
                                 IntToStr(CodLinieAviz) + " AND E.CODINTR = E1.CODINTR AND E.TIPDOC = 2 " + SQL_AndRowNum_1();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(KConst->Connection());
    q.SetSQLText(sql);
    q.Open();
    if (q.RecordCount() != 1)
        return;
    LinkTable->Edit();
    LinkTable->FieldByName("SUBUNITAVIZ")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
    LinkTable->FieldByName("CantAviz")->SetAsFloat(q.Fields(1)->AsFloat());
    LinkTable->FieldByName("TVAAviz")->SetAsFloat(q.Fields(2)->AsFloat());
    if (ies)
        LinkTable->FieldByName("TipTVAAviz")->SetAsInteger(q.Fields(3)->AsInteger());
    LinkTable->Post();
}

// Tells whether an incoming document's partner has a fiscal code without the RO prefix; an empty
// or missing code counts as such. The answer is kept for the document. If the header cannot be
// read, it is false.
bool TToolsIntr::IsPartFaraTVA()
{
    if (Kind != dkIntrari)
        return false;
    if (PartFaraTVA < 0)
    {
        PartFaraTVA = 0;
        if (KConst && MTable && MTable->Active() && MTable->FieldCount() > 21)
        {
            // the header keeps the code of the partner's fiscal-code row; none at all is no VAT code either
            String cod;
            int64_t rand = 0;
            if (TryStrToInt64(Trim(Txt(MTable, 21)), rand))
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(KConst->Connection());
                q.SetSQLText("SELECT upper(CODFISCAL) FROM <OWNER>.NPARTCODFISC WHERE COD_CODFISCAL = " +
                             IntToStr(rand));
                q.Open();
                if (!q.Eof())
                    cod = Trim(q.Fields(0)->AsString());
            }
            PartFaraTVA = LeftStr(cod, 2) != "RO" ? 1 : 0;
        }
    }
    return PartFaraTVA == 1;
}

// Splits the line into what was booked at the delivery note's rate and the difference up to the
// invoice. On return ValSursa and TVASursa are at the note's rate and the differences stand apart,
// while CursDoc is the document's again.
bool TToolsIntr::ValoriAviz()
{
    TValori &v = Valori;
    const int64_t linie = Cod(DTable, 0);
    if (!ExistaLink(linie))
    {
        Eroare("Nu gasesc avizul##Vezi " + Document + "/" + DateToStr(TDateTime(DataDocument)) + "##",
               Text("mlFacturaLaAviz", "Factura la aviz"));
        return true;
    }
    auto camp = [this](const char *Nume) { return LinkTable->FindField(Nume); };
    auto cod = [&](const char *Nume)
    {
        TField *f = camp(Nume);
        return f && !f->IsNull() ? f->AsLargeInt() : int64_t(0);
    };
    Custodie = Kind == dkIesiri && (cod("Custodie") == 1 || cod("Custodie") == 2);
    CodLinieAviz = cod("CodLinieAviz");
    if (cod("SUBUNITAVIZ") == 0 || (Kind == dkIesiri && cod("TipTVAAviz") == 0))
        GetSubunitAviz(CodLinieAviz);
    SubunitAviz = cod("SUBUNITAVIZ");
    const bool faraTVA = Kind == dkIesiri && cod("TipTVAAviz") == 2;
    // Holds the value at the invoice rate for now; the value at the note's rate is subtracted near
    // the end. For 100 in currency at 5.0 and 4.9 that is 500 - 490 = 10.
    v.DifCursAviz = v.ValSursa;
    v.TVADifCursAviz = v.TVASursa;
    const double cursDoc = CursDoc;
    double u = 0;
    // Goods left in custody keep the invoice's rate. For the rest CursDoc is changed for the
    // reading below, so each way out of the method must restore it.
    if (!Custodie && Cod(LinkTable, iMonedaAviz) != 0)
    {
        CursDoc = Val(LinkTable, iCursAviz);
        u = GetCursAE(CursDoc, CodLinieAviz);
    }
    GetSursaValues();
    const double discAviz = Val(LinkTable, iDiscAviz);
    if (discAviz != 0)
    {
        v.ProcDiscAviz = discAviz / 100;
        // A different discount on note and invoice is accepted only if the constant allows it, and
        // MakeDiscount then separates the two. The small tolerance keeps floating-point noise from
        // counting as a difference.
        if (std::fabs(v.ProcDiscAviz - v.ProcDiscount) > 1e-12 && !ConstantaPusa(K_DifDiscFactAviz))
        {
            CursDoc = cursDoc;
            Eroare(Text("mlDiscountAvizDiferitDeDiscountFactura", "Discount aviz diferit de discount factura.") +
                       "``#" + FormatFloat("0.00", v.ProcDiscAviz * 100) + " <> " +
                       FormatFloat("0.00", v.ProcDiscount * 100),
                   Text("mlAtentie", "Atentie!"));
            return false;
        }
    }
    const double cantAviz = Val(LinkTable, iCantAviz), tvaAviz = Val(LinkTable, iTVAAviz),
                 pretAviz = Val(LinkTable, iPretAviz);
    // the delivery note's VAT per unit
    auto tvaUnitar = [&]
    {
        double t;
        if (pretAviz != 0)
            t = tvaAviz / cantAviz * CursDoc;
        else if (faraTVA || ConstantaPusa(K_AvizFaraTVANeex))
        {
            t = 0;
            // Makes the subtraction further down give 0: a note without VAT has no VAT rate
            // difference.
            v.TVADifCursAviz = v.TVASursa;
        }
        else
        {
            TField *f = DTable->FindField("PROCTVA");
            t = (f ? f->AsFloat() : 0) / 100 * v.PUSursaV * CursDoc;
        }
        return std::fabs(v.TVASursaUnit - t) < 0.00001 ? v.TVASursaUnit : t;
    };
    if (cantAviz != 0)
    {
        if (u > 0)
            v.TVARegCursAviz = QlvRound(v.CantSursa * (tvaAviz / cantAviz) * (u - CursDoc), 8);
        v.TVAAviz = QlvRound(v.CantSursa * tvaUnitar(), 8);
    }
    v.ValAviz = v.CantSursa * pretAviz * CursDoc;
    // The note is revalued at the invoice price, and its VAT follows in the same ratio: 19 on 100
    // becomes 22.8 on 120. If the note had no value, the VAT comes from the unit calculation, or
    // is 0 without a quantity or for an incoming partner without a VAT code.
    if (TipFact != 9 && Cod(LinkTable, iActualizPret) == 1)
    {
        double t;
        if (v.ValAviz != 0)
            t = v.TVAAviz / v.ValAviz * v.PUSursaV * CursDoc;
        else
            t = cantAviz == 0 || (Kind != dkIesiri && IsPartFaraTVA()) ? 0 : tvaUnitar();
        v.ValAviz = v.ValSursa;
        v.TVAAviz = QlvRound(v.CantSursa * t, 8);
    }
    v.DifCursAviz -= v.ValSursa;
    v.TVADifCursAviz -= v.TVASursa;
    CursDoc = cursDoc;
    return true;
}

// Closes the delivery note account against the partner and moves the note's VAT from TVANeexP to
// TVADed. With a value of 490, VAT of 98 and rate differences of 10 and 2, the partner ends at
// 600. K_DestDifCursAviz changes only the path of the differences, not that total.
bool TToolsIntr::DoAvizSplit(bool Split)
{
    const TValori &v = Valori;
    const int64_t g = v.Gestiune;
    TContNestObj *ae = GetNest_IOPartAE(), *part = GetNest_IOPart(), *ded = GetNest_TVADed(),
                 *neexP = GetNest_TVANeexP(), *sup = GetNest_Suplim();
    TContNestObj *doc = Split ? GetNest_IOFilDoc() : nullptr, *slave = Split ? GetNest_IOFilSlave() : nullptr;
    // "slave" records go on the delivery note's subunit, "doc" ones on the document's, the others on neither
    auto S = [&](TContNestObj *d, TContNestObj *c, double x) { return PutInBook(d->Cell, c->Cell, x, GestSlave, SubunitSlave, 0); };
    auto D = [&](TContNestObj *d, TContNestObj *c, double x)
    { return PutInBook(d->Cell, c->Cell, x, g, Split ? SubunitateJurnal : 0, 0); };
    const bool invers = TaxareInversaLinie();
    // a document without its own rate-difference account has no difference to post on it
    const bool venitSup = sup->Cont() > 0 && KConst && KConst->EVenit(sup->AsSimbolCont(), sup->Cont());
    const double vs = v.ValSursa, ta = v.TVAAviz, ts = v.TVASursa, dc = v.DifCursAviz, tdc = v.TVADifCursAviz,
                 treg = v.TVARegCursAviz;
    if (!ConstantaPusa(K_DestDifCursAviz))
    {
        bool ok;
        // The settlement accounts end at zero in pairs: what the note's subunit passes to slave,
        // the document's subunit takes from doc, for the value and for the VAT alike.
        if (Split)
            ok = invers ? S(ae, slave, vs) && D(doc, part, vs) && S(ae, neexP, ta) && D(ded, GetNest_TVACole(), ts + tdc)
                        : S(ae, slave, vs + ta) && D(doc, part, vs + ta) && D(ded, doc, ta) && S(slave, neexP, ta) &&
                              D(ded, part, ts - ta + tdc);
        else
        {
            const bool venitAE = FactAsteptare && KConst && KConst->EVenit(ae->AsSimbolCont(), ae->Cont());
            const double x = invers ? vs : vs + ta;
            ok = (venitAE ? D(part, ae, -x) : D(ae, part, x)) &&
                 (invers ? D(ae, neexP, ta) && D(ded, GetNest_TVACole(), ts + tdc)
                         : D(ded, neexP, ta) && D(ded, part, ts - ta + tdc));
        }
        auto P = [&](TContNestObj *d, TContNestObj *c, double x) { return Split ? S(d, c, x) : D(d, c, x); };
        return ok && P(GetNest_CCorectieNeexAE(), neexP, treg) &&
               (venitSup ? D(part, sup, -dc) : D(sup, part, dc));
    }
    // Here the rate differences first pass through the note's account together with the value, and
    // the last records take them out again. That account still ends at the value plus the note's
    // VAT, as in the other arrangement.
    auto P = [&](TContNestObj *d, TContNestObj *c, double x) { return Split ? S(d, c, x) : D(d, c, x); };
    bool ok;
    if (invers)
        ok = (Split ? D(doc, part, vs + dc) && S(ae, slave, vs + dc) : D(ae, part, vs + dc)) &&
             P(ae, neexP, ta + treg) && D(ded, GetNest_TVACole(), ts + tdc) && P(GetNest_CCorectieNeexAE(), ae, treg);
    else
    {
        const double tot = vs + dc + ta + treg;
        ok = (Split ? D(doc, part, tot) && S(ae, slave, tot) && D(ded, doc, ta + treg) && S(slave, neexP, ta + treg)
                    : D(ae, part, tot) && D(ded, neexP, ta + treg)) &&
             D(ded, part, ts - ta + tdc - treg) && P(ae, GetNest_CCorectieNeexAE(), -treg);
    }
    return ok && (venitSup ? P(ae, sup, -dc) : P(sup, ae, dc));
}

// Collects the values and accounts of a line linked to a delivery note or a waiting invoice and
// adds its discount weights. Only document type 9 posts the closing of the note; the advance rate
// difference is posted for waiting invoices.
bool TToolsIntr::DoFacturaLaAviz()
{
    TValori &v = Valori;
    if (Moneda != 0)
    {
        // Takes the rate from the header again, since the note's own rate is used for a while
        // during the calculation. A rate of 0 counts as 1.
        CursDoc = Val(MTable, iCursDoc);
        if (std::fabs(CursDoc) < 1e-12)
            CursDoc = 1;
    }
    if (!GetServValues())
        return false;
    MakePart();
    Gest = v.Gestiune;
    FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());
    TContNestObj *art = GetNest_IOArt();
    // A waiting invoice is closed on the account written on the row, a real delivery note on the
    // partner's own account for notes.
    if (FactAsteptare)
        FNest_IOPartAE->Assign(art->Cell);
    else
    {
        v.IndexContIOPartAE = GetCPartAE();
        FNest_IOPartAE->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPartAE, String());
    }
    FNest_Suplim->SetNest(0, 0, 0, 8, CSuplim, 0, String());
    FNest_Suplim->Cell.Nume.Set(Text("mlSuplimentareCurs", "Suplimentare curs"));
    xTVANeded = IOConst == 0 ? int32_t(Cod(DTable, iTVANeded)) : 0;
    Nest_TVA_Din_Linie(xTVANeded);
    if (isDiscOffInvoice)
        BagaPondereLinii(Cod(DTable, iArt), v.ValSursa, 0);
    if (ConstantaPusa(K_PondereGest))
        BagaPondereGestiuni(v.Gestiune, v.ValSursa);
    if (ConstantaPusa(K_PonderePart) && TipDoc != 16)
        BagaPonderePart(v.IndexContIOPart, v.ValSursa);
    if (TipDoc == 9)
    {
        const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean() &&
                           SubunitAviz != SubunitateJurnal;
        // The other side of the split is the subunit that issued or received the note, not that of
        // the row's store. The subunit and its store must be set before InitNestSlave builds the
        // settlement accounts.
        if (split)
        {
            SubunitSlave = SubunitAviz;
            GestSlave = GestMasterSubunit(SubunitAviz);
            InitNestSlave();
        }
        if (!DoAvizSplit(split) || !TVANededLinie(art, false))
            return false;
        if (Acciza)
        {
            const TContNestRec d = Acciza->StopajLaSursa ? GetNest_IOPart()->Cell : Acciza->Nest(5);
            if (!PutInBook(d, Acciza->Nest(4), Acciza->Valoare, v.Gestiune, 0, 0))
                return false;
        }
    }
    return !FactAsteptare || DifCursAvansInreg(art);
}

// ---- customs imports ----

bool TToolsIntr::DoTaxeDVI()
{
    const TValori &v = Valori;
    if (!GetServValues())
        return false;
    FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());
    Nest_TVA_Din_Constante();
    FNest_CorespTVA->Assign(TaxareInversaLinie() ? GetNest_TVACole()->Cell : GetNest_TVAV()->Cell);
    auto rec = [&](TContNestObj *d, TContNestObj *c, double x) { return PutInBook(d->Cell, c->Cell, x, 0, 0, 0); };
    return (!PeChelt || rec(GetNest_CheltVama(), GetNest_IOArt(), v.ValSursa)) &&
           (!PrinVama || rec(GetNest_IOArt(), GetNest_TVAV(), v.ValSursa)) &&
           rec(GetNest_TVADed(), GetNest_CorespTVA(), v.TVASursa);
}

// Spreads the customs taxes over one line, when they are included in the cost. Without TaxeIncluse
// they have been handled by DoTaxeDVI, and a line without a block of taxes has nothing to post.
bool TToolsIntr::DoDVI()
{
    const TValori &v = Valori;
    if (!TaxeIncluse)
        return true;
    const int64_t linie = Cod(DTable, 0);
    TDVILinieRec *bloc = nullptr;
    for (int i = 0; i < DVIColl.Count() && !bloc; ++i)
        if (auto *b = static_cast<TDVILinieRec *>(DVIColl.Get(i)); b->Cod == linie)
            bloc = b;
    if (!bloc || bloc->Taxe.Count() == 0)
        return true;
    const double f = 1 + Val(DTable, 10) / 100;
    // a is the base for the goods received and b the one for the quantity difference, with its
    // sign turned. At a price of 50 with 98 received of 100 and no percentage, a is 4900 and b is
    // 100, together the invoiced 5000.
    const double a = v.kCant * f * v.PUSursaV + v.kDifVal, b = -f * v.DeltaValAchizV;
    double s = 0, t = 0;
    for (int i = 0; i < bloc->Taxe.Count(); ++i)
    {
        const auto *x = static_cast<const TTaxaDVIRec *>(bloc->Taxe.Get(i));
        double val, w;
        // An A tax is charged on the base plus the taxes gathered since the last A tax, then the
        // sum starts again from 0. On 1000, a 10% tax gives 100 and an A tax of 19% gives 1100 x
        // 0.19 = 209. The order of the taxes in the block therefore changes the amounts.
        if (x->TipLinie == QChar('A'))
        {
            val = (a + s) * x->Rata;
            w = (b + t) * x->Rata;
            s = t = 0;
        }
        else
        {
            val = a * x->Rata;
            w = b * x->Rata;
            s += val;
            t += w;
        }
        FNest_TxVama->SetNest(0, 0, 0, 8, x->Cont, 0, String());
        TContNestObj *tx = GetNest_TxVama();
        auto rec = [&](TContNestObj *d, TContNestObj *c, double y, int64_t g)
        { return PutInBook(d->Cell, c->Cell, y, g, 0, 0); };
        // With a DifNIR account, the tax on the quantity difference is kept apart from stock and
        // booked there.
        const bool ok = GetNest_DifNIR()->Cont() > 0
                            ? rec(GetNest_IOArt(), tx, val, 0) && rec(GetNest_DifNIR(), tx, w, 0) &&
                                  (!PrinVama || rec(tx, GetNest_IOPartVama(), val + w, v.Gestiune))
                            : rec(GetNest_IOArt(), tx, val - w, 0) &&
                                  (!PrinVama || rec(tx, GetNest_IOPartVama(), val - w, v.Gestiune));
        if (!ok)
            return false;
    }
    return true;
}
