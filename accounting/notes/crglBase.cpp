// The posting engine of currency regularisations: the document's tables, the values of a line, its difference
// and provision entries and the IFRS pass of partner documents.
#include "accounting/notes/crglBase.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"

#include <memory>

namespace
{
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

// A null value and a missing column both give 0, so code shared by the four document kinds can ask
// by name for a column that one of the line tables may not have.
double FN(TDataSet *t, const char *Nume)
{
    TField *f = t->FindField(Nume);
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

int32_t Semn(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

// Both ends of a pair belong to the range, so a single value is written as a pair of equal
// numbers: {20, 20} accepts 20 alone, {15, 17} accepts 15, 16 and 17.
bool InLista(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> Intervale)
{
    for (const auto &[a, b] : Intervale)
        if (v >= a && v <= b)
            return true;
    return false;
}
} // namespace

TToolsRgl::TToolsRgl(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    // A virtual call made while the base is being constructed cannot reach this class, so its own
    // constants and nests are set up here. The nests are created with KConst, which the base
    // constructor received first.
    TToolsRgl::InitConstante();
    TToolsRgl::InitNesturi();
}

TToolsRgl::~TToolsRgl()
{
    // The clone made by BindFromModule is the one line table owned here. Tables taken from
    // RefacereCursors are never stored in FDTableClona, so they are not deleted with this object.
    delete FDTableClona;
    FDTableClona = nullptr;
    delete OldReg;
    OldReg = nullptr;
    TToolsRgl::FreeNesturi();
}

void TToolsRgl::InitConstante()
{
    if (!KConst)
        return;
    K_Regularizare = KConst->GetConstObj("Regularizare");
    K_FavorabilV = KConst->GetConstObj("CFavorabilV");
    K_NefavorabilV = KConst->GetConstObj("CNefavorabilV");
    K_ProvizV = KConst->GetConstObj("CProvizV");
    K_VenitProvizV = KConst->GetConstObj("CVenitProvizV");
    K_CheltProvizV = KConst->GetConstObj("CCheltProvizV");
}

// The nests that ResetNesturi clears, passed by value. A nest added to the class has to appear
// here, in InitNesturi and in the address list of FreeNesturi, or it keeps the accounts of an
// earlier document or leaks.
#define RGL_NESTS                                                                                                     \
    FNest_IO, FNest_FavorabilV, FNest_NefavorabilV, FNest_Fav, FNest_NeFav, FNest_ProvizV, FNest_VenitProvizV,        \
        FNest_CheltProvizV

void TToolsRgl::InitNesturi()
{
    auto nou = [this](TContNestObj *&n, const char *Nume)
    {
        // Creates a nest only where the pointer is still null, so a second call neither leaks nor
        // replaces the existing ones.
        if (!n)
            n = new TContNestObj(Nume, KConst);
    };
    nou(FNest_IO, "?");
    nou(FNest_FavorabilV, "Venit regularizare valuta CONST");
    nou(FNest_NefavorabilV, "Cheltuieli regularizare valuta CONST");
    nou(FNest_Fav, "Venit regularizare valuta BANCA");
    nou(FNest_NeFav, "Cheltuieli regularizare valuta BANCA");
    nou(FNest_ProvizV, "Cont provizion regularizare valuta");
    nou(FNest_VenitProvizV, "Venituri provizion valuta");
    nou(FNest_CheltProvizV, "Cheltuieli provizion valuta");
}

void TToolsRgl::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (TContNestObj *n : {RGL_NESTS})
        if (n)
            n->Reset();
}

void TToolsRgl::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    // Addresses are needed here instead of the shared list, because each member must become null
    // after its delete. That makes a repeated call harmless and lets InitNesturi build the nests
    // again.
    for (TContNestObj **n : {&FNest_IO, &FNest_FavorabilV, &FNest_NefavorabilV, &FNest_Fav, &FNest_NeFav,
                             &FNest_ProvizV, &FNest_VenitProvizV, &FNest_CheltProvizV})
    {
        delete *n;
        *n = nullptr;
    }
}
#undef RGL_NESTS

void TToolsRgl::SetDocKind()
{
    // Kind steers the table binding, the header columns and the reading of a line, so it must be
    // set before those run. A TipDoc outside these four leaves Kind unchanged.
    switch (TipDoc)
    {
    case 45: Kind = dkRegularBank; break;
    case 46: Kind = dkRegularPart; break;
    case 47: Kind = dkRegularPers; break;
    case 108: Kind = dkRegularOSS; break;
    default: break;
    }
}

void TToolsRgl::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    const char *linii = nullptr;
    switch (Kind)
    {
    case dkRegularBank: linii = "RegTrezor1"; break;
    case dkRegularPart: linii = "Reg1"; break;
    case dkRegularPers: linii = "RegPers1"; break;
    case dkRegularOSS: linii = "RegOSS1"; break;
    default: return;
    }
    // The OSS document has its own header table; the other three kinds share one header and differ
    // only in their lines.
    MTable = t(Kind == dkRegularOSS ? "RegOSS" : "Reg");
    LeagaJurnaleModul();
    delete FDTableClona;
    // The posting loops run over a clone, so walking the lines does not move the row that is
    // current in the module's own table. The previous clone is deleted just before, and DTable is
    // pointed at the new one at once.
    DTable = FDTableClona = ClonaCursor(t(linii));
}

void TToolsRgl::BindFromRefacereObj()
{
    LeagaJurnale(RefacereCursors);
    // The concrete cursor class decides which header and line tables are used, without consulting
    // Kind. When none of the four matches, MTable and DTable are not assigned here.
    if (auto *c = dynamic_cast<TRefacRegCursors *>(RefacereCursors))
    {
        MTable = c->Reg;
        DTable = c->Reg1;
    }
    else if (auto *c = dynamic_cast<TRefacRegTrezorCursors *>(RefacereCursors))
    {
        MTable = c->Reg;
        DTable = c->RegTrezor1;
    }
    else if (auto *c = dynamic_cast<TRefacRegPersCursors *>(RefacereCursors))
    {
        MTable = c->Reg;
        DTable = c->RegPers1;
    }
    else if (auto *c = dynamic_cast<TRefacRegOSSCursors *>(RefacereCursors))
    {
        MTable = c->RegOSS;
        DTable = c->RegOSS1;
    }
}

String TToolsRgl::SimbolMoneda() const
{
    return MTable && MTable->FieldCount() > 18 ? S(MTable, 18) : String();
}

// Loads the header values that stay the same for the whole document. StopConta set to true means
// there is nothing to post, which MakeJurnRecs reports as success and not as an error.
void TToolsRgl::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    StopConta = false;
    if (!MTable || !DTable)
    {
        StopConta = true;
        return;
    }
    CodDocument = I(MTable, 0);
    TipDoc = int32_t(I(MTable, 1));
    Document = "Reg" + S(MTable, 2);
    SetCursSitValuta(true);
    DataDocument = F(MTable, 3);
    DataDocForJurnal = DataDocument;
    // Cleared for each document, because MakeJurnRecs starts the IFRS pass on any non-zero rate
    // and only partner documents load one below.
    CursIFRS = 0;
    // The OSS header holds subunit, currency and rate one column further than the other headers:
    // 10, 6 and 7 against 9, 5 and 6. Year and month are at 11 and 12 in both layouts.
    if (Kind == dkRegularOSS)
    {
        SubunitateJurnal = I(MTable, 10);
        Moneda = I(MTable, 6);
        CursDoc = F(MTable, 7);
    }
    else
    {
        SubunitateJurnal = I(MTable, 9);
        Moneda = I(MTable, 5);
        CursDoc = F(MTable, 6);
        if (Kind == dkRegularPart)
            CursIFRS = F(MTable, 17);
    }
    An = int32_t(I(MTable, 11));
    Luna = int32_t(I(MTable, 12));
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    // Runs after the VAT code lookup, which therefore receives the subunit as the header stores
    // it, 0 included.
    if (SubunitateJurnal == 0)
        SubunitateJurnal = 2;
    // Currency 0 is calculated at rate 1, whatever rate the header holds.
    if (Moneda == 0)
        CursDoc = 1;
    if (SubunitateFaraConta(SubunitateJurnal))
    {
        StopConta = true;
        return;
    }
    if (FromModule && KConst && !KConst->FreezeConta())
        KConst->SetNPartArray("*");
}

// ---- nests ----

TContNestObj *TToolsRgl::DinConst(TContNestObj *n, TConstObj *k)
{
    // The constant's account is put in only while the nest is still Virgin, so a nest that has
    // already been set keeps its account. A missing constant leaves the nest as it is.
    if (n && n->Virgin && k)
        n->SetNest(1, k->AsCode(), 0, 8, k->AsCont(), 0, String());
    return Rezolvat(n);
}

TContNestObj *TToolsRgl::GetNest_IO() { return Rezolvat(FNest_IO); }
TContNestObj *TToolsRgl::GetNest_Fav() { return Rezolvat(FNest_Fav); }
TContNestObj *TToolsRgl::GetNest_NeFav() { return Rezolvat(FNest_NeFav); }
TContNestObj *TToolsRgl::GetNest_FavorabilV() { return DinConst(FNest_FavorabilV, K_FavorabilV); }
TContNestObj *TToolsRgl::GetNest_NefavorabilV() { return DinConst(FNest_NefavorabilV, K_NefavorabilV); }
TContNestObj *TToolsRgl::GetNest_ProvizV() { return DinConst(FNest_ProvizV, K_ProvizV); }
TContNestObj *TToolsRgl::GetNest_VenitProvizV() { return DinConst(FNest_VenitProvizV, K_VenitProvizV); }
TContNestObj *TToolsRgl::GetNest_CheltProvizV() { return DinConst(FNest_CheltProvizV, K_CheltProvizV); }

int64_t TToolsRgl::GetCodIOBanca(int64_t Cod)
{
    TDataSet *t = KConst ? KConst->GetNBankContCaractLuna() : nullptr;
    if (!t || !t->Active())
        return 0;
    // The row left current by the previous lookup is tried first, which saves a search when
    // neighbouring lines belong to the same bank. An inactive table or an unknown code gives 0.
    const bool aici = !t->IsEmpty() && I(t, 0) == Cod;
    if (!aici && !t->FindKey({V(Cod)}))
        return 0;
    return t->FieldByName("CodIoBanca")->AsLargeInt();
}

// ---- the rules ----

bool TToolsRgl::TipContPartener(int32_t Semnificatie, int32_t ICont, TTipCont &Tip)
{
    // Tip receives a value on every path. For an unknown meaning it is income and the result is
    // false, so GetSursaValues can warn the user and still go on with the line.
    switch (Semnificatie)
    {
    case 100: case 140: case 1351: case 210: case 211: case 220: case 221: case 410: case 430: case 500:
        Tip = tcCheltuiala;
        return true;
    case 110: case 111: case 120: case 121: case 200: case 240: case 310: case 330: case 600: case 1301: case 1303:
        Tip = tcVenit;
        return true;
    // For these two meanings the account index decides: 8 lies in the range 8 to 9 and gives
    // expense, while 7 lies in no range and gives income.
    case 1200:
    case 1201:
        // an index outside both ranges (0, 1, 60 and above) is taken as income, the side of an unknown meaning
        Tip = InLista(ICont, {{2, 2}, {5, 6}, {8, 9}, {15, 17}, {20, 20}, {23, 29}, {35, 59}}) ? tcCheltuiala : tcVenit;
        return true;
    default:
        Tip = tcVenit;
        return false;
    }
}

// The side comes from the sign of Diferenta alone, and s only changes the sign of the amount. With
// income and Diferenta 30, s = 1 debits the IO account with 30, while s = -1 debits the same
// account with -30, which cancels the first entry. With income, Diferenta -30 and s = 1, the IO
// account is credited with 30.
TToolsRgl::TIntrare TToolsRgl::RegulaDiferenta(TTipCont Tip, TTipDif Dif, double Diferenta, int32_t s)
{
    const double v = s * Diferenta;
    if (Tip == tcVenit)
        return Diferenta > 0 ? TIntrare{true, v, -1} : TIntrare{false, -v, 1};
    if (Diferenta > 0)
        return {false, v, 1};
    // The one case where Dif matters: an expense-type balance with a difference of zero or less. A
    // difference of -30 on a balance of -100 is an increase and gives sign -1; on a balance of 100
    // it is a decrease and gives 1.
    return {true, -v, Dif == tdCrestere ? -1 : 1};
}

// Posts the current line's difference from TipCont, TipDif and Diferenta, which the caller must
// have set. A debit of the IO account is paired with the favourable account, a credit with the
// unfavourable one.
bool TToolsRgl::BagaInregistrari(int32_t s)
{
    const TIntrare r = RegulaDiferenta(TipCont, TipDif, Diferenta, s);
    const int64_t sub = SubunitateJurnal;
    if (r.DebitIO)
        return PutInBookSpec9Fin(r.Semn9, GetNest_IO()->Cell, GetNest_Fav()->Cell, r.Valoare, Gest, sub, 0);
    return PutInBookSpec9Fin(r.Semn9, GetNest_NeFav()->Cell, GetNest_IO()->Cell, r.Valoare, Gest, sub, 0);
}

bool TToolsRgl::Provizion()
{
    const int64_t metoda = KConst ? KConst->AsInteger("RegProviz") : 0;
    const int64_t sub = SubunitateJurnal;
    // Method 1 replaces the whole provision: the old value ValSold is released to income, then the
    // new ValProvizion is set up as expense. If the first entry fails, the second is not
    // attempted.
    if (metoda == 1)
        return PutInBook(GetNest_ProvizV()->Cell, GetNest_VenitProvizV()->Cell, ValSold, Gest, sub, 0) &&
               PutInBook(GetNest_CheltProvizV()->Cell, GetNest_ProvizV()->Cell, ValProvizion, Gest, sub, 0);
    // Methods 3 and 4 post only the change. A rise of 50 goes to expense; a change of -50 is
    // released to income as a positive 50.
    if (metoda == 3 || metoda == 4)
    {
        if (ValProvizion > 0)
            return PutInBook(GetNest_CheltProvizV()->Cell, GetNest_ProvizV()->Cell, ValProvizion, Gest, sub, 0);
        return PutInBook(GetNest_ProvizV()->Cell, GetNest_VenitProvizV()->Cell, -ValProvizion, Gest, sub, 0);
    }
    return true;
}

// Replaces the header's subunit with the line's own and finds the store that belongs to it.
// NGestMaster is searched before NGest, the first row with the subunit wins, and Gest stays 0 when
// neither has one.
void TToolsRgl::GetSubunitate()
{
    Gest = 0;
    const int64_t sub = int64_t(FN(DTable, "Subunitatea"));
    if (sub <= 0)
        return;
    SubunitateJurnal = sub;
    if (!KConst)
        return;
    if (TQlvDBSQLTable *m = KConst->NGestMaster.get(); m && m->Active())
        for (m->First(); !m->Eof(); m->Next())
            if (m->FieldByName("CodSubunit")->AsLargeInt() == sub)
            {
                Gest = m->FieldByName("CodGest")->AsLargeInt();
                return;
            }
    if (TDataSet *g = KConst->GetNGest(); g && g->Active())
        for (g->First(); !g->Eof(); g->Next())
            if (g->FieldByName("CodSubunit")->AsLargeInt() == sub)
            {
                Gest = g->FieldByName("CodGest")->AsLargeInt();
                return;
            }
}

// Turns the current line into what the entries need: difference, side, direction, provision,
// accounts and journal text. Both passes call it for every line before posting, and it moves no
// line cursor, so the caller's loop keeps its place.
void TToolsRgl::GetSursaValues()
{
    Diferenta = FN(DTable, "Diferenta");
    ValProvizion = 0;
    ValSold = 0;
    CentruCost = I(MTable, 16);
    AnalizaNod = I(MTable, 15);
    // OSS lines take the direction from the sign of the difference alone. For the others a
    // difference with the sign of the balance enlarges it: balance -100 with -5 is an increase,
    // balance 100 with -5 a decrease.
    if (Kind == dkRegularOSS)
        TipDif = Diferenta > 0 ? tdCrestere : tdScadere;
    else
    {
        const double sold = Kind == dkRegularBank ? F(DTable, 3) : FN(DTable, "SoldDoc");
        TipDif = Semn(sold) == Semn(Diferenta) ? tdCrestere : tdScadere;
    }
    const String simbol = SimbolMoneda();
    // The account's TipCont in the month's chart decides, and only 1 means expense. An account
    // that is not found, or a chart that is not open, counts as income.
    auto tipContul = [this](int64_t Cont)
    {
        TDataSet *c = KConst ? KConst->GetNContLuna() : nullptr;
        return c && c->Active() && c->FindKey({V(Cont)}) && c->FieldByName("TipCont")->AsInteger() == 1
                   ? tcCheltuiala
                   : tcVenit;
    };
    bool favConst = true;
    switch (Kind)
    {
    case dkRegularBank:
        DenMaster = S(DTable, 11) + " " + S(DTable, 12);
        CodMaster = I(DTable, 6);
        CIO = GetCodIOBanca(CodMaster);
        ICont = 2;
        ObservatiiJurnal = DenMaster + " (Sold =" + S(DTable, 3) + " " + simbol + ")";
        TipCont = I(DTable, 14) != 0 ? tcCheltuiala : tcVenit;
        FNest_IO->SetNest(5, CodMaster, 2, 6, CIO, 2, String());
        FNest_IO->Cell.Nume.Set("Casa/Banca");
        // Unless the Regularizare constant is 1, a bank line uses the favourable and unfavourable
        // accounts of the bank itself. Clearing favConst keeps the common code below from
        // overwriting them with the general ones.
        if (!(K_Regularizare && K_Regularizare->AsInteger() == 1))
        {
            favConst = false;
            FNest_Fav->SetNest(5, CodMaster, 2, 6, CIO, 6, String());
            FNest_NeFav->SetNest(5, CodMaster, 2, 6, CIO, 5, String());
            FNest_Fav->Reset();
            FNest_NeFav->Reset();
        }
        break;
    case dkRegularPart:
    {
        Semnificatie = int32_t(I(DTable, 10));
        DenMaster = S(DTable, 16);
        CodMaster = I(DTable, 29);
        CIO = GetCodIOPart(CodMaster);
        ICont = int32_t(I(DTable, 7));
        TField *doc = DTable->FindField("Document");
        ObservatiiJurnal =
            DenMaster + " (" + (doc ? doc->AsString() : String()) + "=" + S(DTable, 4) + " " + simbol + ")";
        if (!TipContPartener(Semnificatie, ICont, TipCont))
            MultiLangMsgDlg(Format("Semnificatie VOODOO ! ## Document: %s ## %s %s:## COD Semnificatie: %s ##",
                                   {Document, DenMaster, simbol, IntToStr(Semnificatie)}),
                            "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
        // For these two meanings ICont itself takes the place that CIO has for the other meanings.
        if (Semnificatie == 500 || Semnificatie == 600)
            FNest_IO->SetNest(3, CodMaster, 2, 8, ICont, 0, String());
        else
            FNest_IO->SetNest(3, CodMaster, 2, 4, CIO, ICont, String());
        FNest_IO->Cell.Nume.Set("Partener");
        // Only this meaning carries a provision. With coefficient 0.5, amount 1000, document rate
        // 5.0 and earlier rate 4.9, method 1 gives a new value of 2500 and an old one of 2450,
        // while method 4 gives the change, 50. Method 3 applies the coefficient to the exchange
        // difference.
        if (Semnificatie == 1303)
        {
            const double coef = FN(DTable, "CoefProvizion"), suma = F(DTable, 4);
            switch (KConst ? KConst->AsInteger("RegProviz") : 0)
            {
            case 1:
                ValProvizion = coef * suma * CursDoc;
                ValSold = coef * suma * GetCursRegProvizion(I(DTable, 14), An, Luna);
                break;
            case 3: ValProvizion = coef * Diferenta; break;
            case 4: ValProvizion = coef * suma * (CursDoc - GetCursRegProvizion(I(DTable, 14), An, Luna)); break;
            default: break;
            }
        }
        break;
    }
    case dkRegularPers:
        DenMaster = S(DTable, 13);
        CodMaster = I(DTable, 5);
        CIO = GetCodIOPers(CodMaster);
        ICont = int32_t(I(DTable, 7));
        ObservatiiJurnal = DenMaster + " (Sold =" + S(DTable, 2) + " " + simbol + ")";
        TipCont = tipContul(I(DTable, 6));
        FNest_IO->SetNest(4, CodMaster, 2, 5, CIO, ICont, String());
        FNest_IO->Cell.Nume.Set("PERSOANA");
        break;
    case dkRegularOSS:
        DenMaster = S(DTable, 17);
        CodMaster = 0;
        CIO = I(DTable, 8);
        ObservatiiJurnal = DenMaster + " (TVA =" + S(DTable, 4) + " " + simbol + ")";
        TipCont = tipContul(CIO);
        FNest_IO->SetNest(0, 0, 0, 8, CIO, 0, String());
        FNest_IO->Cell.Nume.Set("PERSOANA");
        break;
    default: break;
    }
    FNest_IO->Reset();
    if (favConst)
    {
        FNest_Fav->Assign(GetNest_FavorabilV()->Cell);
        FNest_NeFav->Assign(GetNest_NefavorabilV()->Cell);
    }
    // Comes last and sets Gest and SubunitateJurnal, which both the provision and the difference
    // entries read.
    GetSubunitate();
}

// Needs GetSursaValues first, since the IFRS difference is what remains after the ordinary one.
// For balance 100, line rate 4.90, IFRS rate 5.00 and an ordinary difference of 6, it is 100 *
// 0.10 - 6 = 4. The old difference is the balance times the earlier period's Dif_Curs, or 0 when
// the line has no row there.
void TToolsRgl::GetIFRSValues()
{
    const double sold = FN(DTable, "SoldDoc");
    DiferentaIFRSOld = 0;
    if (OldReg && OldReg->Active() && OldReg->FindKey({V(int64_t(FN(DTable, "CodGeneral")))}))
        DiferentaIFRSOld = sold * OldReg->FieldByName("Dif_Curs")->AsFloat();
    DiferentaIFRS = sold * (CursIFRS - FN(DTable, "Curs")) - Diferenta;
    TipDifIFRS = Semn(DiferentaIFRS) == Semn(sold) ? tdCrestere : tdScadere;
    TipDifIFRSOld = Semn(DiferentaIFRSOld) == Semn(sold) ? tdCrestere : tdScadere;
}

bool TToolsRgl::TrecereDiferente()
{
    EmptyJurnColl(&BufColl, false);
    CodCmdInterna = 0;
    for (DTable->First(); !DTable->Eof(); DTable->Next())
    {
        GetSursaValues();
        CodDetaliuDoc = I(DTable, 0);
        // The provision is posted before the difference. A failed entry leaves the loop before
        // AddToJurnColl, so the buffered entries of an incomplete pass are not added.
        if (ValProvizion != 0 && !Provizion())
            return false;
        if (!BagaInregistrari(1))
            return false;
    }
    AddToJurnColl();
    return true;
}

bool TToolsRgl::TrecereIFRS()
{
    EmptyJurnColl(&BufColl, false);
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(An, Luna, an, luna);
    std::unique_ptr<TQlvDBSQLTable> vechi = std::make_unique<TQlvDBSQLTable>(nullptr);
    OldReg = vechi.get();
    // Sets OldReg back to null on every way out, exceptions included. The table belongs to the
    // local pointer, and without this the destructor would delete it a second time.
    struct Elibereaza
    {
        TQlvDBSQLTable *&p;
        ~Elibereaza() { p = nullptr; }
    } el{OldReg};
    OldReg->SetConnection(Qlv32_MainSQLConnection);
    OldReg->SetSQLText(V_DifCurs_REG(0, Moneda, an, luna));
    OldReg->Open();
    // GetIFRSValues looks rows up with FindKey, which searches the active index, so the index on
    // CODGENERAL must be the selected one.
    OldReg->IndexDefs().Add("CODGENERAL", "CODGENERAL");
    OldReg->SetIndexName("CODGENERAL");
    for (DTable->First(); !DTable->Eof(); DTable->Next())
    {
        // Reloads Diferenta for each line, because the code below overwrites it with the IFRS
        // values before posting.
        GetSursaValues();
        GetIFRSValues();
        CodDetaliuDoc = I(DTable, 0);
        Diferenta = DiferentaIFRS;
        TipDif = TipDifIFRS;
        if (Diferenta != 0 && !BagaInregistrari(1))
            return false;
        // The earlier period's IFRS difference is posted with s = -1: same accounts, negative
        // amount. An earlier 4 thus enters as -4, after the current one.
        Diferenta = DiferentaIFRSOld;
        TipDif = TipDifIFRSOld;
        if (Diferenta != 0 && !BagaInregistrari(-1))
            return false;
    }
    AddToJurnColl();
    return true;
}

bool TToolsRgl::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    // The lambda gives the early returns one common exit, so MesajAbandon is called for success,
    // refusal and failure alike.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
        {
            Result = true;
            return;
        }
        IsIFRS = false;
        if (!TrecereDiferente())
            return;
        if (CursIFRS != 0)
        {
            // The second pass runs under the IFRS flag and only after the first has succeeded.
            // SolveJurnal is called once, when the entries of both passes have been gathered.
            IsIFRS = true;
            if (!TrecereIFRS())
                return;
        }
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
