// The posting engine of compensation documents: binding, the header, the reading of a debit and of a credit line
// with their own entries, the pairing walk and the settlement entry of each pair.
#include "accounting/treasury/CCmpBase.h"

#include "documents/obligations/TrezorCodes.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace
{
// Posts a compensation document by walking its debit lines (DTable) against its credit lines
// (HTable). MakeJurnRecs reads the header, then GetSursaValues and GetDestValues load the current
// line of their side into shared members and post that line's own entries. PreiaDinCredit settles
// the smaller of what is left in ValMaster and ValSlave, and PutInBookIfDifferend posts it.
// Amounts, rates, units and accounts pass between these methods as members, so the order matters:
// bind the tables, call InitDocument, then read lines. When the walk fails, VerificaCmpNula tests
// whether the two sides cancel out by themselves.
int64_t I(TDataSet *t, int Col)
{
    return CodCamp(t, Col);
}

double F(TDataSet *t, int Col)
{
    return ValCamp(t, Col);
}

String S(TDataSet *t, int Col)
{
    return TextCamp(t, Col);
}

Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

// The index carries the name of its field, so a second call with the same field finds it and just
// selects it. A null dataset is skipped.
void Indexeaza(TDataSet *t, const char *Nume)
{
    if (!t)
        return;
    if (t->IndexDefs().IndexOf(Nume) < 0)
        t->IndexDefs().Add(Nume, Nume);
    t->SetIndexName(Nume);
}

// Keeps the cursor where it is when the first field already holds Cod. Otherwise FindKey searches
// on the current index, so the dataset must already be ordered by that code. A null or closed
// dataset gives false.
bool Pozitioneaza(TDataSet *t, int64_t Cod)
{
    if (!t || !t->Active())
        return false;
    if (!t->IsEmpty() && !t->Fields(0)->IsNull() && t->Fields(0)->AsLargeInt() == Cod)
        return true;
    return t->FindKey({V(Cod)});
}

double R2(double x)
{
    return QlvRound(x, 2);
}

// Seven decimals strip the binary noise from the remainders of the walk: 100.1 - 100 is about
// 0.09999999999999432 as a double and becomes 0.1. The walk compares these remainders with zero
// exactly, so an unrounded one could keep a settled line open.
double R7(double x)
{
    return QlvRound(x, 7);
}

TAnLuna LunaLucruCmp()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}
} // namespace

TToolsCompens::TToolsCompens(TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : TToolsTrezor(0, aDBModule, RefacereObj, aKConst)
{
}

TToolsCompens::~TToolsCompens()
{
    // Just the clones made by BindFromModule belong to this object; cursors taken from the rebuild
    // object keep FClone false and are left alone. StingTable points at one of the deleted link
    // cursors, so it is cleared with them.
    if (FClone)
    {
        delete DTable;
        delete HTable;
        delete StingTableD;
        delete StingTableC;
        DTable = HTable = StingTableD = StingTableC = nullptr;
        StingTable = nullptr;
    }
}

// ---- binding ----

void TToolsCompens::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    // The header and journal tables are the module's own cursors, not clones, so moving them here
    // moves them for the module too.
    MTable = t("CompensTable");
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
    if (FClone)
    {
        // A second binding drops the clones of the first one before the pointers are overwritten.
        delete DTable;
        delete HTable;
        delete StingTableD;
        delete StingTableC;
    }
    // the lines are walked in the order of the tables' index (CodObligPIF descending) on cursors of their own
    DTable = ClonaCursor(t("OBLIGPIF_DEBIT"));
    HTable = ClonaCursor(t("OBLIGPIF_CREDIT"));
    StingTableD = ClonaCursor(t("Stingere_Debit"));
    StingTableC = ClonaCursor(t("Stingere_Credit"));
    FClone = true;
    // CodStinsLinie looks links up with FindKey on the settling line's code, so both link clones
    // must stand on this index.
    Indexeaza(StingTableD, "CodStingatorPIF");
    Indexeaza(StingTableC, "CodStingatorPIF");
    StingTable = StingTableD;
}

// Binds to the cursors of a rebuild, which stay the property of that object. When the rebuild
// object is of another kind, the method returns and leaves the pointers as they were.
void TToolsCompens::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacCompensCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->Compens;
    DTable = c->ObligPIF_Debit;
    HTable = c->ObligPIF_Credit;
    StingTableD = c->Stingere_Debit;
    StingTableC = c->Stingere_Credit;
    JTable = c->Jurnal1Doc;
    Jurnal = c->JurnalDoc;
    Rulaj = c->RulajDoc;
    // An index already chosen on a link cursor is kept; one is set just where none is named.
    for (TDataSet *s : {StingTableD, StingTableC})
        if (s && s->IndexName().isEmpty())
            Indexeaza(s, "CodStingatorPIF");
    StingTable = StingTableD;
}

// ---- the header ----

void TToolsCompens::InitDocument(bool &StopConta)
{
    // The base initialisation runs first, so the values set below for this document type replace
    // what it left.
    TToolsTrezor::InitDocument(StopConta);
    CursDoc = 1;
    CursVama = 1.0;
    OldCursDoc = -1.0;
    CodDocument = I(MTable, fCOMPENS_CodCompens);
    TipCompens = int32_t(I(MTable, fCOMPENS_TipCompens));
    GestiuneDoc = I(MTable, fCOMPENS_CodGest);
    CentruCost = I(MTable, fCOMPENS_CodCentru);
    CodDetaliuDoc = CodDocument;
    DataDocument = F(MTable, fCOMPENS_DataDoc);
    String prefix = QlvMachete[28].Prefix;
    // Falls back to "PV" when the template has no prefix. Number 15 then gives a document text
    // that starts with "PV15/", followed by the date.
    if (prefix.isEmpty())
        prefix = "PV";
    Document = prefix + S(MTable, fCOMPENS_NrDoc) + "/" + S(MTable, fCOMPENS_DataDoc);
    SubunitateJurnal = I(MTable, fCOMPENS_Subunitatea);
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
    if (FNest_IOFilDoc)
        FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 5, String());
    for (TContNestObj *n : {FNest_TVADed_K, FNest_TVACole_K})
        if (n)
            n->Reset();

    const int64_t partD = I(MTable, fCOMPENS_PartD), partC = I(MTable, fCOMPENS_PartC);
    // Hands the partners of both sides to KConst before their names are looked up below. A partner
    // on both sides is listed once: 12 and 34 give " 12,34", 12 and 12 give " 12", and two zeros
    // give an empty string.
    if (FromModule && KConst && !KConst->FreezeConta())
    {
        String lista;
        if (partD > 0)
            lista = IntToStr(partD);
        if (partC > 0 && partC != partD)
            lista += (lista.isEmpty() ? "" : ",") + IntToStr(partC);
        KConst->SetNPartArray(lista.isEmpty() ? String() : " " + lista);
    }
    TDataSet *np = KConst ? KConst->GetNPartCaractLuna() : nullptr;
    // The fallback text is returned when the partner table is null, closed or lacks the code.
    auto numePart = [np](int64_t Cod, const String &Lipsa)
    { return Pozitioneaza(np, Cod) ? np->FieldByName("Den_Part")->AsString() : Lipsa; };
    ObservatiiJurnal = numePart(partD, "Direct pe cont");
    if (partD == partC)
    {
        // With the same code on both sides the description tells the kind of operation instead of
        // naming the partner twice. A type outside 0 to 5 keeps the bare name.
        switch (TipCompens)
        {
        case 0: case 5: ObservatiiJurnal = "Stingere" + ObservatiiJurnal; break;
        case 1: case 3: ObservatiiJurnal = "Client incert" + ObservatiiJurnal; break;
        case 2: ObservatiiJurnal = "Soldare client incert" + ObservatiiJurnal; break;
        case 4: ObservatiiJurnal = "Provizioane debitori diversi" + ObservatiiJurnal; break;
        default: break;
        }
    }
    else
        ObservatiiJurnal += "<=>" + numePart(partC, "..?..");
    ObservatiiJurnal += "/" + S(MTable, fCOMPENS_ObsD);
    if (!S(MTable, fCOMPENS_ObsC).isEmpty())
        ObservatiiJurnal += "/" + S(MTable, fCOMPENS_ObsC) + ";";
    SetCursSitValuta(false);
    // MakeJurnRecs reads this answer right after the call and builds no journal when it is true.
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

// ---- lines ----

int64_t TToolsCompens::CodStinsLinie(TDataSet *Linii, TDataSet *Legaturi)
{
    if (!Linii || Linii->Eof() || !Legaturi || !Legaturi->Active())
        return 0;
    // The link cursor is searched just when it does not already stand on this settling line, so
    // repeated calls for one line return the link under the cursor. The zero returned for a
    // missing link means "nothing settled" to the callers.
    const int64_t cod = I(Linii, fOBLIGPIF_CodObligPIF);
    const bool aici = !Legaturi->IsEmpty() && I(Legaturi, fSTINGERE_CodStingatorPIF) == cod;
    if (!aici && !Legaturi->FindKey({V(cod)}))
        return 0;
    return I(Legaturi, fSTINGERE_CodStinsPIF);
}

// Points the account object at the line's account: through the partner and its account index when
// the line has a partner, otherwise through the account index alone. InitCont must follow SetNest,
// since it works on the nest just set.
void TToolsCompens::SetNestLinie(TContNestObj *N, TDataSet *Linie)
{
    const int64_t part = I(Linie, fOBLIGPIF_CodPart);
    const int32_t icont = int32_t(I(Linie, fOBLIGPIF_ICont));
    if (part != 0)
        N->SetNest(3, part, 2, 4, GetCodIOPart(part), icont, String());
    else
        N->SetNest(0, 0, 0, 8, icont, 0, String());
    N->InitCont();
    N->Cell.Nume.Set(part != 0 ? "Partener" : "Cont");
}

// Needs the line's SemnifStinsa or SemnifStinsaC, so both readers call it after those are loaded
// and before they post. The references choose which side's members are written, which keeps one
// rule for both sides.
void TToolsCompens::Unitati(bool Debit)
{
    int64_t &gest = Debit ? GestMaster : GestSlave;
    int64_t &subunit = Debit ? SubunitMaster : SubunitSlave;
    int64_t &cio = Debit ? CIOFilMaster : CIOFilSlave;
    TContNestObj *nest = Debit ? FNest_IOFilMaster : FNest_IOFilSlave;
    TDataSet *linie = Debit ? DTable : HTable;
    // Without the split journal the line takes the header's units, and the inter-subunit accounts
    // are left untouched, because PutInBookIfDifferend uses them just in split mode.
    if (!KConst || !KConst->K_SplitJurnal || !KConst->K_SplitJurnal->AsBoolean())
    {
        gest = GestiuneDoc;
        subunit = SubunitateJurnal;
        return;
    }
    if (GestiuneDoc < 1)
    {
        gest = 0;
        // StingTable is shared by both sides, so it is turned to this side's links before
        // GetSubunitateStingeri is called.
        StingTable = Debit ? StingTableD : StingTableC;
        if (SeImpatePeSubunitati(Debit ? SemnifStinsa : SemnifStinsaC))
            subunit = GetSubunitateStingeri(I(linie, fOBLIGPIF_CodObligPIF), gest);
        else
            subunit = SubunitateJurnal;
    }
    else
    {
        gest = GestiuneDoc;
        subunit = SubunitateGest(GestiuneDoc);
    }
    // The header's subunit already has its inter-subunit account in CIOFilDoc, so the lookup is
    // made just for a different one.
    cio = subunit == SubunitateJurnal ? CIOFilDoc : GetCodIOFilial(subunit);
    if (nest)
        nest->SetNest(6, subunit, 2, 7, cio, 5, String());
}

bool TToolsCompens::Posteaza(TContNestObj *D, TContNestObj *C, double Val, bool UnitatiMaster)
{
    return PutInBook(D->Cell, C->Cell, Val, UnitatiMaster ? GestMaster : GestSlave,
                     UnitatiMaster ? SubunitMaster : SubunitSlave, 0);
}

bool TToolsCompens::Posteaza9(int32_t DC, TContNestObj *D, TContNestObj *C, double Val, bool UnitatiMaster)
{
    return PutInBookSpec9Fin(DC, D->Cell, C->Cell, Val, UnitatiMaster ? GestMaster : GestSlave,
                             UnitatiMaster ? SubunitMaster : SubunitSlave, 0);
}

// Clears the debit members first, so at the end of the table ValMaster is 0 and the result is
// still true. A false result means a refused entry and stops the caller. Each call posts the
// line's entries again, so a line must be read once per pass.
bool TToolsCompens::GetSursaValues()
{
    CursMaster = 1;
    TVAMasterV = TVAMaster = ValMasterV = ValMaster = ValProviz = 0;
    Moneda = 0;
    Semnificatie = SemnifStinsa = IndexIOMaster = 0;
    CodMaster = 0;
    if (DTable->Eof())
        return true;
    Moneda = I(DTable, fOBLIGPIF_Moneda);
    CursMaster = Moneda == 0 ? 1 : F(DTable, fOBLIGPIF_Curs);
    // These types take the line's provision amount and settle at the line's own rate, so they
    // yield no exchange difference below.
    if (TipCompens == 1 || TipCompens == 3 || TipCompens == 4)
    {
        ValProviz = F(DTable, fOBLIGPIF_ValPROVIZION);
        CursDoc = CursMaster;
    }
    else
        CursDoc = F(DTable, fOBLIGPIF_CursDocStins);
    if (Moneda == 0)
        CursDoc = 1;
    if (TipCompens == 0 || TipCompens == 5)
    {
        TVAMasterV = F(DTable, fOBLIGPIF_TVA);
        TVAMaster = TVAMasterV * CursDoc;
    }
    ValMasterV = TipCompens == 6 ? F(DTable, fOBLIGPIF_DinCareTVA) : F(DTable, fOBLIGPIF_Valoare);
    // ValMaster is the line in lei at its own rate and is what the walk consumes. ValMasterV stays
    // in currency for the exchange difference.
    ValMaster = ValMasterV * CursMaster;
    Semnificatie = int32_t(I(DTable, fOBLIGPIF_Semnificatie));
    SemnifStinsa = int32_t(I(DTable, fOBLIGPIF_SemnifCodStins));
    IndexIOMaster = int32_t(I(DTable, fOBLIGPIF_ICont));
    CodMaster = I(DTable, fOBLIGPIF_CodPart);
    CentruCost = I(DTable, fOBLIGPIF_CodCentru);
    if (CentruCost == 0)
        CentruCost = I(MTable, fCOMPENS_CodCentru);
    AnalizaNod = I(DTable, fOBLIGPIF_CodAnalizaNod);
    // Equal rates make DifCurs zero for a line without a link or put directly on an account. This
    // comes after TVAMaster was computed, so the VAT keeps the earlier rate.
    if (Semnificatie == tsCompensDebitFaraLeg || Semnificatie == tsCompensDebitPeCont)
        CursDoc = CursMaster;
    // Units and the master account are set before the first entry, because the postings below read
    // both.
    Unitati(true);
    SetNestLinie(GetNest_Master(), DTable);

    if (ValProviz != 0)
    {
        const bool invers = K_CorectieProvizInvers && K_CorectieProvizInvers->AsInteger() == 2 && ValProviz > 0;
        bool ok;
        if (TipCompens != 3)
            ok = Posteaza(GetNest_CheltProvizV(), IndexIOMaster == 10 ? GetNest_ProvizDD() : GetNest_ProvizV(),
                          ValProviz, true);
        else if (invers)
            ok = Posteaza(IndexIODoc == 10 ? GetNest_ProvizDD() : GetNest_ProvizV(), GetNest_VenitProvizV(),
                          -ValProviz, false);
        else
            ok = Posteaza(GetNest_CheltProvizV(), IndexIODoc == 10 ? GetNest_ProvizDD() : GetNest_ProvizV(),
                          ValProviz, true);
        if (!ok)
            return false;
    }

    if (TVAMaster != 0)
    {
        bool ok;
        if (SemnifStinsaC == tsAvansFurn && TipCompens == 5)
        {
            if (StinsaETaxareInversa())
                ok = Posteaza(GetNest_TVADed_K(), GetNest_TVACole_K(), -TVAMaster, false) &&
                     PutInBook(GetNest_Master()->Cell, GetNest_Slave()->Cell, -TVAMaster, GestiuneDoc,
                               SubunitateJurnal, 0);
            else
                ok = Posteaza(GetNest_TVADed_K(), GetNest_Master(), -TVAMaster, true);
        }
        else if (SemnifStinsa == tsIncasareInAvansReturFurn)
            ok = Posteaza(GetNest_TVADed_K(), GetNest_Master(), TVAMaster, true);
        else
            ok = Posteaza(GetNest_Master(), GetNest_TVACole_K(), -TVAMaster, true);
        if (!ok)
            return false;
    }

    // The value at the settlement rate less the value at the line's rate. For 100 in currency, a
    // line rate of 4.90 and a settlement rate of 5.00 it is 10.00: the partner's account is
    // debited and exchange income credited. A rate of 4.80 gives -10.00, posted as 10.00 of
    // exchange expense against the partner.
    DifCurs = R2(ValMasterV * (CursDoc - CursMaster));
    if (DifCurs == 0)
        return true;
    if (DifCurs > 0)
        return Posteaza9(-1, GetNest_Master(), GetNest_VenitValuta(), DifCurs, true);
    return Posteaza9(1, GetNest_CheltValuta(), GetNest_Master(), -DifCurs, true);
}

// The credit counterpart of GetSursaValues. At the end of the table ValSlave stays 0, which
// PreiaDinCredit takes as no credit left, while the result is still true. ValProviz is shared with
// the debit side, so the debit line's amount is lost here.
bool TToolsCompens::GetDestValues()
{
    CursSlave = 1;
    ValSlave = ValSlaveV = TVASlave = TVASlaveV = 0;
    MonedaC = 0;
    SemnificatieC = SemnifStinsaC = 0;
    IndexIODoc = 0;
    CodPart = 0;
    ValProviz = 0;
    if (HTable->Eof())
        return true;
    MonedaC = I(HTable, fOBLIGPIF_Moneda);
    CursSlave = F(HTable, fOBLIGPIF_Curs);
    CursDoc = F(HTable, fOBLIGPIF_CursDocStins);
    CursIstoric = F(HTable, fOBLIGPIF_CursIstoric);
    // A line in lei gets 1 for its three rates, whatever the table holds, so no exchange
    // difference can arise from it.
    if (MonedaC == 0)
        CursSlave = CursDoc = CursIstoric = 1;
    TVASlaveV = F(HTable, fOBLIGPIF_TVA);
    TVASlave = TVASlaveV * CursDoc;
    ValSlaveV = TipCompens == 6 ? F(HTable, fOBLIGPIF_DinCareTVA) : F(HTable, fOBLIGPIF_Valoare);
    ValSlave = ValSlaveV * CursSlave;
    SemnificatieC = int32_t(I(HTable, fOBLIGPIF_Semnificatie));
    SemnifStinsaC = int32_t(I(HTable, fOBLIGPIF_SemnifCodStins));
    IndexIODoc = I(HTable, fOBLIGPIF_ICont);
    CodPart = I(HTable, fOBLIGPIF_CodPart);
    // The cost centre comes from the credit line, then from the current debit line, then from the
    // header. The analysis node follows the same order but ends in 0 instead of the header.
    if (const int64_t cc = I(HTable, fOBLIGPIF_CodCentru))
        CentruCost = cc;
    else if (!DTable->Eof() && I(DTable, fOBLIGPIF_CodCentru) != 0)
        CentruCost = I(DTable, fOBLIGPIF_CodCentru);
    else
        CentruCost = I(MTable, fCOMPENS_CodCentru);
    if (const int64_t nod = I(HTable, fOBLIGPIF_CodAnalizaNod))
        AnalizaNod = nod;
    else
        AnalizaNod = DTable->Eof() ? 0 : I(DTable, fOBLIGPIF_CodAnalizaNod);
    if (SemnificatieC == tsCompensCreditFaraLeg || SemnificatieC == tsCompensCreditPeCont)
        CursDoc = CursSlave;
    Unitati(false);
    // The provision is a share of the line either at its own rate or at the historical one. With
    // 100 in currency, rates 4.90 and 4.80 and a coefficient of 0.5, it is 245 when RegProviz is 1
    // and 240 otherwise.
    const double baza = KConst && KConst->AsInteger("RegProviz") == 1 ? ValSlave : ValSlaveV * CursIstoric;
    if (TipCompens != 1 && TipCompens != 6)
        ValProviz = F(HTable, fOBLIGPIF_CoefProvizion) * baza;
    SetNestLinie(GetNest_Slave(), HTable);

    if (ValProviz != 0)
    {
        const bool invers = K_CorectieProvizInvers && K_CorectieProvizInvers->AsInteger() == 2 && ValProviz > 0;
        bool ok;
        if (TipCompens == 4)
            ok = Posteaza(GetNest_CheltProvizV(), GetNest_ProvizDD(), ValProviz, true);
        else if (TipCompens != 3)
            ok = Posteaza(GetNest_ProvizV(), GetNest_VenitProvizV(), ValProviz, false);
        else if (invers)
            ok = Posteaza(IndexIODoc == 10 ? GetNest_ProvizDD() : GetNest_ProvizV(), GetNest_VenitProvizV(),
                          ValProviz, false);
        else
            ok = Posteaza(GetNest_CheltProvizV(), IndexIODoc == 10 ? GetNest_ProvizDD() : GetNest_ProvizV(),
                          -ValProviz, true);
        if (!ok)
            return false;
    }

    if (TVASlave != 0)
    {
        bool ok;
        if (TipCompens == 2)
            ok = Posteaza(GetNest_Master(), GetNest_TVACole_K(), -TVASlave, false);
        else if (SemnifStinsaC == tsPlataInAvansReturClient)
            ok = Posteaza(GetNest_Slave(), GetNest_TVACole_K(), TVASlave, false);
        else if (SemnifStinsaC == tsAvansClient && TipCompens == 5)
            ok = Posteaza(GetNest_Slave(), GetNest_TVACole_K(), -TVASlave, false);
        else if (SemnifStinsaC == tsAvansFurn && TipCompens == 5 && StinsaETaxareInversa())
            ok = Posteaza(GetNest_TVADed_K(), GetNest_TVACole_K(), -TVASlave, false) &&
                 PutInBook(GetNest_Master()->Cell, GetNest_Slave()->Cell, -TVASlave, GestiuneDoc, SubunitateJurnal,
                           0);
        else
            ok = Posteaza(GetNest_TVADed_K(), GetNest_Slave(), -TVASlave, false);
        if (!ok)
            return false;
    }

    // The signs are turned against the debit side: 100 in currency settled at 5.00 instead of 4.90
    // gives 10.00, debited to exchange expense and credited to the partner. With a lower
    // settlement rate the partner is debited and income credited.
    DifCurs = R2(ValSlaveV * (CursDoc - CursSlave));
    if (DifCurs > 0)
        return Posteaza9(1, GetNest_CheltValuta(), GetNest_Slave(), DifCurs, false);
    if (DifCurs < 0)
        return Posteaza9(-1, GetNest_Slave(), GetNest_VenitValuta(), -DifCurs, false);
    return true;
}

// Follows the credit line's link to the settled obligation and its purchase document. The answer
// is true just when the query yields exactly one row and its TipTVA is 2; no link, no row or a
// second row gives false.
bool TToolsCompens::StinsaETaxareInversa()
{
    const int64_t stins = CodStinsLinie(HTable, StingTableC);
    if (stins == 0)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT I.TipTVA FROM <OWNER>.OBLIGPIF O inner join <OWNER>.GENERAL G on G.CodGeneral = "
                 "O.CodGeneral and G.TipDoc = 1\rinner join <OWNER>.INTRARI I on I.CODINTR = G.CodDoc and I.TipDoc "
                 "= G.TipDoc\rWHERE O.CODOBLIGPIF = " +
                 IntToStr(stins));
    q.Open();
    if (q.Eof())
        return false;
    const int tip = q.Fields(0)->AsInteger();
    q.Next();
    return q.Eof() && tip == 2;
}

// ---- the walk ----

bool TToolsCompens::PreiaDinCredit()
{
    // A used-up credit line is replaced here, not when it runs out, so its accounts and rates are
    // still in place for the entry that consumed it.
    if (ValSlave == 0)
    {
        HTable->Next();
        if (!GetDestValues())
        {
            // Zero ends the caller's inner loop condition as well, so a refused step leaves no
            // open debit amount behind.
            ValMaster = 0;
            return false;
        }
    }
    if (ValSlave == 0 && ValMaster != 0)
    {
        // no credit left: only a rounding residue passes
        const bool rest = R2(ValMaster) == 0;
        ValMaster = 0;
        return rest;
    }
    if (ValMaster >= ValSlave)
    {
        // ValDoc takes the amount before the consumed side is zeroed; PutInBookIfDifferend reads
        // it from the member.
        ValMaster = R7(ValMaster - ValSlave);
        ValDoc = ValSlave;
        ValSlave = 0;
    }
    else
    {
        ValSlave = R7(ValSlave - ValMaster);
        ValDoc = ValMaster;
        ValMaster = 0;
    }
    if (PutInBookIfDifferend())
        return true;
    ValMaster = 0;
    return false;
}

bool TToolsCompens::EsteCheltuiala(TContNestObj *N)
{
    return KConst && KConst->EChelt(String(), N->Cont());
}

bool TToolsCompens::PutInBookIfDifferend()
{
    TContNestObj *M = GetNest_Master(), *Sl = GetNest_Slave();
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
    const bool contEgal = KConst && KConst->GetConstObj("ContaEgalCOMP", true)->AsInteger() == 2;
    // Debit and credit on the same account and subunit would cancel out, so with this setting
    // nothing is posted. The return also passes over the IFRS steps at the end of the method.
    if (contEgal && M->Cont() == Sl->Cont() && (!split || SubunitMaster == SubunitSlave))
        return true;
    bool ok;
    // Lines of different subunits need two entries joined through the inter-subunit accounts: the
    // debit account against the master's link account in the master's units, and the slave's link
    // account against the credit account in the slave's units. Each subunit then balances by
    // itself.
    if (split && SubunitMaster != SubunitSlave)
    {
        TContNestObj *fm = GetNest_IOFilMaster(), *fs = GetNest_IOFilSlave();
        if (Clasa9 && Semnificatie == tsCompensDebitPeCont && EsteCheltuiala(M))
            ok = Posteaza9(1, M, fm, ValDoc, true) && Posteaza(fs, Sl, ValDoc, false);
        else if (Clasa9 && SemnificatieC == tsCompensCreditPeCont && EsteCheltuiala(Sl))
            ok = Posteaza(M, fm, ValDoc, true) && Posteaza9(-1, fs, Sl, ValDoc, false);
        else
            ok = Posteaza(M, fm, ValDoc, true) && Posteaza(fs, Sl, ValDoc, false);
    }
    else if (Clasa9 && Semnificatie == tsCompensDebitPeCont && EsteCheltuiala(M))
        ok = PutInBookSpec9(1, M->Cell, Sl->Cell, ValDoc, GestiuneDoc, SubunitateJurnal, 0);
    else if (Clasa9 && SemnificatieC == tsCompensCreditPeCont && EsteCheltuiala(Sl))
        ok = PutInBookSpec9(-1, M->Cell, Sl->Cell, ValDoc, GestiuneDoc, SubunitateJurnal, 0);
    else
        ok = PutInBook(M->Cell, Sl->Cell, ValDoc, GestiuneDoc, SubunitateJurnal, 0);
    // a refused settlement entry stops the walk, whatever the IFRS steps would give
    if (!ok)
        return false;
    // Each side is looked up through its own links; a line without a link has nothing to adjust.
    if (const int64_t st = CodStinsLinie(DTable, StingTableD))
        if (!StingereAjustari(st, CodMaster, Moneda, 1, 1))
            return false;
    if (const int64_t st = CodStinsLinie(HTable, StingTableC))
        if (!StingereAjustari(st, CodPart, MonedaC, 2, 1))
            return false;
    return true;
}

// Reads the rate differences for the month before the working one and finds the row of this
// general record. A missing row, or a CURS_IFRS of zero, gives 0, which makes StingereAjustari
// post nothing.
double TToolsCompens::GetCursIFRS(int64_t CodGeneral, int64_t CodP, int64_t M)
{
    const TAnLuna l = LunaLucruCmp();
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(l.An, l.Luna, an, luna);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(V_DifCurs_REG(CodP, M, an, luna));
    q.Open();
    // FindKey needs an index, and the result set has none chosen until this call.
    Indexeaza(&q, "CODGENERAL");
    if (!q.FindKey({V(CodGeneral)}) || q.FieldByName("CURS_IFRS")->AsFloat() == 0)
        return 0;
    return q.FieldByName("DIF_CURS")->AsFloat();
}

// Posts the IFRS rate difference for the share of a currency obligation settled by ValDoc. It does
// nothing and reports success outside IFRS, for lei, or without a partner.
bool TToolsCompens::StingereAjustari(int64_t CodStins, int64_t CodP, int64_t M, int32_t Activ, int32_t Semn)
{
    if (!IFRS || Activ == 0 || M == 0 || CodP == 0)
        return true;
    // Raised just around the postings of this method and lowered before the return, so the
    // ordinary entries are made with it off.
    IsIFRS = true;
    const double curs = Activ == 1 ? CursMaster : CursSlave;
    // ValDoc is in lei, so the line's rate turns it back into currency: 490 at 4.90 is 100. A zero
    // rate gives 0 instead of a division by zero.
    ValDocV = curs != 0 ? ValDoc / curs : 0;
    int64_t general = 0;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODGENERAL FROM <OWNER>.OBLIGPIF WHERE CODOBLIGPIF = " + IntToStr(CodStins));
        q.Open();
        if (!q.Eof())
        {
            general = q.Fields(0)->AsLargeInt();
            // A second row makes the general record ambiguous, so the code is dropped and the rate
            // lookup is made with 0.
            q.Next();
            if (!q.Eof())
                general = 0;
        }
    }
    DifCurs = Semn * ValDocV * GetCursIFRS(general, CodP, M);
    bool ok = true;
    if (DifCurs != 0)
    {
        // With 100 in currency, a rate difference of 0.05 and Semn 1, DifCurs is 5 and the posted
        // value is -5, an entry in red. With -0.05 the value is 5 and the other pair of accounts
        // is used.
        const double v = -Semn * DifCurs;
        if (Activ == 1)
            ok = DifCurs > 0 ? PutInBookSpec9Fin(1, GetNest_CheltValuta()->Cell, GetNest_Master()->Cell, v, GestSlave,
                                                 SubunitateJurnal, 0)
                             : PutInBookSpec9Fin(-1, GetNest_Master()->Cell, GetNest_VenitValuta()->Cell, v,
                                                 GestSlave, SubunitateJurnal, 0);
        else
            ok = DifCurs > 0 ? PutInBookSpec9Fin(-1, GetNest_Slave()->Cell, GetNest_VenitValuta()->Cell, v,
                                                 GestMaster, SubunitateJurnal, 0)
                             : PutInBookSpec9Fin(1, GetNest_CheltValuta()->Cell, GetNest_Slave()->Cell, v,
                                                 GestMaster, SubunitateJurnal, 0);
    }
    IsIFRS = false;
    return ok;
}

// Accepts a document whose debit lines share one account index and add up to zero, and whose
// credit lines do the same; 100, -60 and -40 pass. Reading the lines posts their own entries
// again, but no settlement entry is made, since the pairing is not run.
bool TToolsCompens::VerificaCmpNula()
{
    int32_t index = -1;
    double total = 0;
    for (DTable->First(); !DTable->Eof(); DTable->Next())
    {
        if (!GetSursaValues())
            return false;
        if (index >= 0 && IndexIOMaster != index)
            return false;
        index = IndexIOMaster;
        total += ValMaster;
    }
    if (R2(total) != 0)
        return false;
    index = -1;
    total = 0;
    // The debit cursor is at its end by now, so GetDestValues cannot fall back on a debit line for
    // the cost centre or the analysis node.
    for (HTable->First(); !HTable->Eof(); HTable->Next())
    {
        CentruCost = I(MTable, fCOMPENS_CodCentru);
        if (!GetDestValues())
            return false;
        if (index >= 0 && IndexIODoc != index)
            return false;
        index = int32_t(IndexIODoc);
        total += ValSlave;
    }
    return R2(total) == 0;
}

// Tries the pairing walk first and the self-cancelling test second. The collected entries go to
// the journal just after one of them succeeds.
bool TToolsCompens::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    InitDocument(StopContabilitate);
    // A subunit without accounting counts as done: the message step runs, no line is read and the
    // result is true.
    if (StopContabilitate)
    {
        MesajAbandon(true, aErrTable);
        return true;
    }
    const bool walk = [this]
    {
        DTable->First();
        HTable->First();
        // The buffer is emptied before the first lines are read, because reading them already
        // posts entries into it.
        EmptyJurnColl(&BufColl, false);
        if (!GetSursaValues() || !GetDestValues())
            return false;
        while (!DTable->Eof())
        {
            // Stays on one debit line until its amount is used up, taking as many credit lines as
            // that needs. A debit line of zero value skips the loop, yet its own entries were
            // posted when it was read.
            while (ValMaster != 0)
                if (!PreiaDinCredit())
                    return false;
            DTable->Next();
            if (!GetSursaValues())
                return false;
        }
        return true;
    }();
    if (walk)
    {
        AddToJurnColl();
        // SolveJurnal runs just when PerformEndRecord succeeded.
        Result = PerformEndRecord() && SolveJurnal();
    }
    else
    {
        // the lines' own entries are read again by the test: the failed walk's buffer goes, so none is doubled
        EmptyJurnColl(&BufColl, false);
        if (VerificaCmpNula())
        {
            AddToJurnColl();
            Result = PerformEndRecord() && SolveJurnal();
        }
    }
    MesajAbandon(Result, aErrTable);
    return Result;
}
