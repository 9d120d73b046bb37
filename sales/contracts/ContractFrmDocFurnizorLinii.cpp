// A supplier document's lines from the gathered contract records: an ordinary line per record, or the rent paid in
// lei or in kind with the taxes the firm withholds; goods lines get their reception note (one per warehouse) and
// reception stock row, and the header's totals follow each record.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The working month's VAT code of an article (0 when it has no monthly record).
int64_t CodTvaArticol(int64_t Articol, int32_t An, int32_t Luna)
{
    // SetRecordNart1 both checks for the month's record and moves to it, so GetNArt1 must be read
    // only after it succeeds.
    if (!KConst || Articol == 0 || !KConst->SetRecordNart1(Articol, An, Luna))
        return 0;
    TMemTable *a = KConst->GetNArt1();
    return a->FindField("CODTVA") ? a->FieldByName("CODTVA")->AsLargeInt() : 0;
}
} // namespace

// Rebuilds FCtx from nothing for one object: quantity and prices from the contract record, the
// rest from the object and its article. ScrieLinieIntrare and CompleteazaNir write whatever FCtx
// holds, so this must run before them. For a tax line, Obiect is the tax's own object while R
// stays the rent's record, and CuSerie is false, which leaves out the article's serial type.
void TFrmContract::ContextObiect(TLinieRec *R, int64_t Obiect, bool CuSerie)
{
    FCtx = TContextLinie();
    FCtx.Cant = R->Cant;
    FCtx.Paritate = R->Paritate;
    FCtx.CodContr1 = R->CodContr1;
    // The record's price covers its whole quantity, so it is divided down to a unit price: a price
    // of 100 at multiplier 5 for 2 units gives 250 each. A quantity of 0 divides by 1 instead.
    const double cant = R->Cant != 0 ? R->Cant : 1;
    FCtx.Pret = QlvRound(R->Pret * FMultiplicator / cant, 6);
    FCtx.PretStandard = QlvRound(R->PretStandard * FMultiplicator / cant, 6);
    FCtx.Obiect = Obiect;
    FCtx.Gest = R->GestAct;
    if (!KConst)
        return;
    if (KConst->SetRecordNartObj(Obiect))
        FCtx.Articol = KConst->GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
    if (FCtx.Articol && KConst->SetRecordNart(FCtx.Articol))
    {
        TMemTable *a = KConst->GetNArt();
        if (a->FieldByName("TIPARTICOL")->AsString() == "1" && a->FindField("CONTSERVICIU"))
            FCtx.ContServ = a->FieldByName("CONTSERVICIU")->AsLargeInt();
        if (CuSerie && a->FindField("TIPSERIE"))
            FCtx.TipSerie = a->FieldByName("TIPSERIE")->AsLargeInt();
    }
    // An unknown object keeps only the quantity, prices and warehouse set above, with no name,
    // unit or account.
    if (!KConst->SetRecordNartObj(Obiect))
        return;
    TMemTable *o = KConst->GetNArtObj();
    auto nr = [o](const char *c) { return o->FindField(c) ? o->FieldByName(c)->AsLargeInt() : int64_t(0); };
    if (KConst->SetRecordNart(nr("CODARTICOL")) && KConst->GetNArt()->FieldByName("TIPARTICOL")->AsString() == "1")
        FCtx.TipLinie = "S";
    FCtx.Den = o->FindField("DENUMIRE") ? o->FieldByName("DENUMIRE")->AsString() : String();
    FCtx.Articol = nr("CODARTICOL");
    FCtx.TipContabil = nr("CONTIMPLICIT");
    // The object's default warehouse and its location are taken together, and only when the record
    // names no warehouse. A record with its own warehouse leaves the location unset.
    if (FCtx.Gest == 0)
    {
        FCtx.Gest = nr("GESTIMPLICITA");
        FCtx.Locatie = nr("LOCATIEIMPLICITA");
    }
    const int64_t um = nr("UM");
    if (um != 0)
    {
        FCtx.UM = GetCodUMSec(um);
        FCtx.DenUM = Qlv32_MainSQLConnection
                         ->ExecSQLScalar("SELECT den_um1 FROM num1 WHERE codum1 = " + IntToStr(FCtx.UM))
                         .AsString();
    }
}

// Appends one input line from FCtx with the given quantity and price, then adds it to the
// document's running totals. Goods also get their reception rows through CompleteazaNir; service
// lines ("S") get their account instead.
void TFrmContract::ScrieLinieIntrare(TIntrariDB *Intr, double Cant, double Pret, bool CuPretTaxa, const String &Text,
                                     bool Taxa, int32_t Rotunjire)
{
    TDataSet *l = Intr->Intrari1;
    if (!l->Active())
        l->Open();
    const bool arenda = Modul()->Arenda();
    l->Append();
    // The key goes down (-1, -2) while the local index goes up (1, 2). The reception stock row
    // refers to the line by this negative key.
    l->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(--FCheieLinieF);
    l->Fields(fINTRARI1_IndexLocal)->SetAsLargeInt(++FNrLinieF);
    l->Fields(fINTRARI1_TipLinie)->SetAsString(FCtx.TipLinie);
    l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(FCtx.UM);
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(FCtx.Obiect);
    l->Fields(fINTRARI1_DenObiect)->SetAsString(FCtx.Den);
    l->Fields(fINTRARI1_DenUM)->SetAsString(FCtx.DenUM);
    if (arenda)
    {
        l->Fields(fINTRARI1_CodContract1)->SetAsLargeInt(FCtx.CodContr1);
        if (!Text.isEmpty())
            l->Fields(fINTRARI1_Obs)->SetAsString(Text);
    }
    l->Fields(fINTRARI1_Cant)->SetAsFloat(Cant);
    l->Fields(fINTRARI1_Paritate)->SetAsFloat(FCtx.Paritate);
    l->Fields(fINTRARI1_PU)->SetAsFloat(Pret);
    l->Fields(fINTRARI1_PretOrig)->SetAsFloat(Pret);
    if (CuPretTaxa)
        l->Fields(fINTRARI1_PUMaximal)->SetAsFloat(FCtx.PretStandard);
    l->Fields(fINTRARI1_TG)->SetAsDateTime(TDateTime(0));
    double valoare = Cant * Pret;
    // Rotunjire is the number of decimals plus one, as 0 means no rounding: 3 turns 12.347 into
    // 12.35, and 1 rounds to whole units.
    if (Rotunjire > 0)
        valoare = QlvRound(valoare, Rotunjire - 1);
    l->Fields(fINTRARI1_Valoare)->SetAsFloat(valoare);
    // Type 4, which an invoice from a natural person becomes, gets no VAT code, rate or amount.
    // For the others an article without a code gets rate 0.
    if (FTipDoc != 4)
    {
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        const int64_t codTva = CodTvaArticol(FCtx.Articol, an, luna);
        l->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(codTva);
        const double proc = codTva ? GetProcTVALuna(codTva, an, luna, Qlv32_MainSQLConnection) : 0;
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(proc);
        // to the cent the line's VAT is stored with, so that the document's total is its stored lines'
        l->Fields(fINTRARI1_TVA)->SetAsFloat(QlvRound(valoare * proc / 100, 2));
    }
    l->Fields(fINTRARI1_CoefDiscMaj)->SetAsFloat(1);
    if (Taxa)
    {
        l->Fields(fINTRARI1_Taxa)->SetAsLargeInt(1);
        l->Fields(fINTRARI1_RotValTaxa)->SetAsLargeInt(Rotunjire);
    }
    if (FCtx.TipLinie != "S")
    {
        // Posted first, because CompleteazaNir reads the key, VAT code and rate back from the
        // current line.
        l->Post();
        CompleteazaNir(Intr, Cant, Pret);
    }
    else
    {
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(FCtx.ContServ);
        l->Fields(fINTRARI1_EsteImbMF)->SetAsLargeInt(EsteImbunatatireMF(FCtx.ContServ) ? 1 : 0);
        const String simbol =
            Qlv32_MainSQLConnection->ExecSQLScalar("SELECT simbol FROM ncont WHERE codcont = " + IntToStr(FCtx.ContServ))
                .AsString();
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString("(" + simbol + ")");
        l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(FCtx.Gest);
        l->Post();
    }
    // Read back from the posted row, which is still current, so the totals follow the values the
    // line holds.
    FTvaF += l->Fields(fINTRARI1_TVA)->AsFloat();
    FValoareF += l->Fields(fINTRARI1_Valoare)->AsFloat();
}

// The reception note of the current line's warehouse (made once per warehouse) and the line's reception stock row.
void TFrmContract::CompleteazaNir(TIntrariDB *Intr, double Cant, double Pret)
{
    TDataSet *l = Intr->Intrari1, *h = Intr->IntrTable;
    TDataSet *nir = Intr->NIR, *ns = Intr->NirStoc;
    if (!nir->Active())
        nir->Open();
    // Whether found or just added, the note is left as the current row, and the stock row below
    // takes its key from there.
    if (!nir->Locate("GEST", Variant(static_cast<long long>(FCtx.Gest))))
    {
        nir->Append();
        nir->Fields(fNIR_CodNir)->SetAsLargeInt(--FCheieNir);
        nir->Fields(fNIR_Gest)->SetAsLargeInt(FCtx.Gest);
        nir->Fields(fNIR_Operat)->SetAsLargeInt(1);
        nir->Fields(fNIR_Anulat)->SetAsLargeInt(0);
        nir->Fields(fNIR_Blocat)->SetAsLargeInt(0);
        nir->Fields(fNIR_TipNir)->SetAsLargeInt(1);
        // GenerareDateFF resets FDataNir to 0, so unless it is set afterwards the note carries the
        // document's date.
        nir->Fields(fNIR_DataNir)->SetAsDateTime(FDataNir.Value() > 0 ? FDataNir : FDataFact);
        nir->Post();
    }
    if (!ns->Active())
        ns->Open();
    ns->Append();
    ns->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(--FCheieNirStoc);
    ns->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(nir->Fields(fNIR_CodNir)->AsLargeInt());
    ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    ns->Fields(fNIRSTOC_UMSec)->SetAsLargeInt(FCtx.UM);
    ns->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(FCtx.Obiect);
    ns->Fields(fNIRSTOC_Denobiect)->SetAsString(FCtx.Den);
    ns->Fields(fNIRSTOC_DenUM)->SetAsString(FCtx.DenUM);
    ns->Fields(fNIRSTOC_TipDocAchiz)->SetAsLargeInt(nir->Fields(fNIR_TipNir)->AsLargeInt());
    TDataSet *c0 = Modul()->Contract0;
    if (c0->Active() && !c0->IsEmpty() && !c0->FieldByName("DATA")->IsNull())
        ns->Fields(fNIRSTOC_DataAchiz)->SetAsDateTime(c0->FieldByName("DATA")->AsDateTime());
    ns->Fields(fNIRSTOC_Furn)->SetAsLargeInt(h->Fields(fINTRARI_Partener)->AsLargeInt());
    ns->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(FCtx.TipContabil);
    ns->Fields(fNIRSTOC_CodLocatie)->SetAsLargeInt(FCtx.Locatie);
    ns->Fields(fNIRSTOC_TipSerie)->SetAsLargeInt(FCtx.TipSerie);
    ns->Fields(fNIRSTOC_Paritate)->SetAsFloat(FCtx.Paritate);
    ns->Fields(fNIRSTOC_CodTVA)->SetAsFloat(l->Fields(fINTRARI1_CodTVA)->AsFloat());
    // Stock is valued at the header's rate, a rate of 0 counting as 1: price 10 at rate 5 gives
    // 50, and 2.5 units are worth 125. The VAT rate is copied, but the VAT amount stays 0.
    const double pret = Pret * (h->Fields(fINTRARI_Curs)->AsFloat() != 0 ? h->Fields(fINTRARI_Curs)->AsFloat() : 1);
    ns->Fields(fNIRSTOC_Pret)->SetAsFloat(pret);
    // the received quantity as the line has it: a fraction of a unit is stock too
    ns->Fields(fNIRSTOC_Valoare)->SetAsFloat(pret * Cant);
    ns->Fields(fNIRSTOC_Adaos)->SetAsFloat(0);
    ns->Fields(fNIRSTOC_TVA)->SetAsFloat(0);
    ns->Fields(fNIRSTOC_ProcTVA)->SetAsFloat(l->Fields(fINTRARI1_ProcTVA)->AsFloat());
    ns->Fields(fNIRSTOC_CantNir)->SetAsFloat(Cant);
    ns->Fields(fNIRSTOC_CantFurn)->SetAsFloat(Cant);
    ns->Post();
}

// Writes the lines of one gathered record in one of three ways: rent in kind with taxes, rent in
// lei with taxes, or a single plain line. It relies on GenerareDateFF having set ISPlataInNatura,
// NaturaColl and the Tx arrays for this record.
void TFrmContract::ContabilizeazaLiniifactura(TIntrariDB *Intr, TLinieRec *R)
{
    TDataSet *h = Modul()->Contract;
    const bool arenda = Modul()->Arenda();
    // A tax with TxContEx 0 fits any object; another value must equal the object's TipContabil.
    // Negative values mean the tax is off and are tested separately.
    auto taxaAplicabila = [this](int i) { return TxContEx[i] == 0 || TxContEx[i] == FCtx.TipContabil; };
    if ((h->Fields(hc::Stopaj)->AsLargeInt() != 0 || h->Fields(hc::Cass)->AsLargeInt() != 0) && FTipFact == 0)
    {
        if (ISPlataInNatura)
        {
            // RezolvaFacturaContractPlataNatura
            const double t = (TxContEx[1] >= 0 ? TxProc[1] : 0) + (TxContEx[2] >= 0 ? TxProc[2] : 0);
            const double g = QlvRound(R->Cant * (1 + t / 100), 5);
            int32_t an = 0, luna = 0;
            LunaLucru(an, luna);
            double natura = 0, tvaNatura = 0;
            for (int i = 0; NaturaColl && i < NaturaColl->Count(); ++i)
            {
                auto *n = static_cast<TLinieRec *>(NaturaColl->Objects(i));
                int64_t articol = 0;
                if (KConst && KConst->SetRecordNartObj(n->CodObiect))
                    articol = KConst->GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
                const int64_t codTva = CodTvaArticol(articol, an, luna);
                const double v = codTva ? GetProcTVALuna(codTva, an, luna, Qlv32_MainSQLConnection) : 0;
                // Here n->Pret is a unit price, unlike the rent record's. At 15 percent, 1000
                // units at 1 give 1150.
                const double b = n->Cant * (1 + t / 100) * n->Pret;
                if (arenda)
                {
                    // A lease keeps the VAT apart for a line of its own; other contracts fold it
                    // into the price. With 1150 and 10 percent VAT, a lease gets lines of 1150 and
                    // 115, others a single one of 1265.
                    natura += b;
                    tvaNatura += b * v / 100;
                }
                else
                    natura += b * (1 + v / 100);
            }
            ContextObiect(R, R->CodObiect, true);
            const TContextLinie rec = FCtx;
            // The unit price is the value in kind spread over the grossed-up quantity, 1150 / 1150
            // = 1 in the same case. A quantity of 0 gives price 0 rather than a division by zero.
            ScrieLinieIntrare(Intr, g, g != 0 ? QlvRound(natura / g, 5) : 0, true, "Scop contract");
            if (arenda)
            {
                FCtx = rec;
                ScrieLinieIntrare(Intr, g, g != 0 ? QlvRound(tvaNatura / g, 5) : 0, true, "compensare TVA facturat");
            }
            FCtx = rec;
            const double q1 = TxContEx[1] >= 0 ? QlvRound(R->Cant * TxProc[1] / 100, 5) : 0;
            const double q2 = TxContEx[2] >= 0 ? QlvRound(R->Cant * TxProc[2] / 100, 5) : 0;
            // Takes the tax quantities off again at the standard price: 100 + 50 give a line of
            // -150, which brings 1150 back to the contract's 1000. The tax lines below then enter
            // 100 and 50 under the taxes' own objects.
            ScrieLinieIntrare(Intr, -(q1 + q2), rec.PretStandard, true, "compensare taxe");
            // A lease visits only the taxes it withholds: 1 to 1 for Stopaj alone, 2 to 2 for Cass
            // alone, 1 to 2 for both. Other contracts visit both and rely on the negative TxContEx
            // test.
            const int de = arenda ? (IsStopaj ? 1 : 2) : 1, pana = arenda ? (IsCASS ? 2 : 1) : 2;
            for (int i = de; i <= pana; ++i)
            {
                // The rent's context must be back before taxaAplicabila, which compares with
                // FCtx.TipContabil; otherwise the second tax would be checked against the first
                // one's object.
                FCtx = rec;
                if (TxContEx[i] < 0 || !taxaAplicabila(i))
                    continue;
                ContextObiect(R, TxObiect[i], false);
                ScrieLinieIntrare(Intr, QlvRound(R->Cant * TxProc[i] / 100, 5), rec.PretStandard, true,
                                  i == 1 ? "impozit" : "CASS", true, TxRotValoare[i]);
            }
        }
        else
        {
            // RezolvaFacturaContractPlataLei
            ContextObiect(R, R->CodObiect, true);
            const TContextLinie rec = FCtx;
            // The rent goes in at its full quantity and price. Each tax then takes a share of the
            // quantity at the same unit price: 10 percent of 1 unit at 500 is 0.1 x 500 = 50.
            ScrieLinieIntrare(Intr, rec.Cant, rec.Pret, true, String());
            for (int i = 1; i <= 2; ++i)
            {
                FCtx = rec;
                if (TxContEx[i] < 0 || !taxaAplicabila(i))
                    continue;
                ContextObiect(R, TxObiect[i], false);
                FCtx.Pret = rec.Pret;
                ScrieLinieIntrare(Intr, QlvRound(R->Cant * TxProc[i] / 100, 5), rec.Pret, true, String(), true);
            }
        }
    }
    else
    {
        // With no tax withheld, or with FTipFact other than 0, the record gives one line and the
        // maximum price is left unset.
        ContextObiect(R, R->CodObiect, true);
        ScrieLinieIntrare(Intr, FCtx.Cant, FCtx.Pret, false, String());
    }
    TDataSet *t = Intr->IntrTable;
    // The totals cover all the records so far, not just this one, so the header matches its lines
    // even if the caller stops early. ValDoc includes VAT: 100 with 19 of VAT gives 119. Bound
    // controls are held back until both fields are written.
    t->DisableControls();
    t->Fields(fINTRARI_TVADoc)->SetAsFloat(FTvaF);
    t->Fields(fINTRARI_ValDoc)->SetAsFloat(FValoareF + FTvaF);
    t->EnableControls();
    Intr->FromContract = true;
}
