// Account nests resolved for the working month, account symbols and types, the role tests of the
// classification constants, destination values of article accounting types and default cost centres.
#include "session/cContCon.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"

#include <cmath>

namespace
{
// The account with the given symbol; 0 when there is none.
int64_t CodContBySimbol(TQlvSQLConnection *c, const String &simbol)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT CodCont FROM <OWNER>.NCONT WHERE Simbol = :s");
    q.ParamByName("s").SetAsString(simbol);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}

// Reads the accounts on the server, not the month's copy; an unknown code gives an empty string.
String SimbolContServer(TQlvSQLConnection *c, int64_t cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT Simbol FROM <OWNER>.NCONT WHERE CodCont = :c");
    q.ParamByName("c").SetAsLargeInt(cod);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// Gives 0 for no table, no row with that key or a column out of range, so callers cannot tell a
// missing row from a stored 0. The search leaves the cursor on the row found.
int64_t ColumnOf(TDataSet *t, int64_t key, int col)
{
    if (!t || !t->FindKey({Variant(static_cast<long long>(key))}) || col < 0 || col >= t->FieldCount())
        return 0;
    return t->Fields(col)->AsLargeInt();
}

bool Holds(TDataSet *t, int64_t key)
{
    return t && t->FindKey({Variant(static_cast<long long>(key))});
}
} // namespace

// ---- resolution ----

int64_t TKConst::ContForJurnal(int32_t TipCont, int64_t CodDescriere, int32_t ICont, const String &Analitic)
{
    // Zeroed first because the collection compares raw key bytes; leftover bytes would make equal
    // questions look different.
    TFindNest n{};
    n.TipCont = TipCont;
    n.CodDescriere = CodDescriere;
    n.ICont = ICont;
    n.AnaliticCont.Set(Analitic);
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    n.An = l.An;
    n.luna = l.Luna;
    n.Cont = -1;
    const int i = GlobalNestColl->ItemIndex(&n);
    if (i >= 0)
        return static_cast<TFindNest *>(GlobalNestColl->Get(i))->Cont;
    n.Cont = GetContForJurnal(TipCont, CodDescriere, ICont, Analitic);
    // An answer of 0 is stored too, so while the record stays in the collection the same question
    // is not searched again, nor an unknown kind reported twice.
    GlobalNestColl->AddRecSearch(&n);
    return n.Cont;
}

int64_t TKConst::GetContForJurnal(int32_t TipCont, int64_t CodDescriere, int32_t ICont, const String &Analitic)
{
    // Undoes NestVal: 900 gives 9 and -200 gives -2.
    const int kind = int(std::lround(TipCont / 100.0));
    // A code the month's copy lacks: its configuration was written after the copies were built (by another session,
    // or after the log-on with no window opened since). The copies are completed once, as the month's choice
    // builds them, before the account is taken for missing.
    struct Copie
    {
        // Pointers to the getter and the reset of one month copy, so that a single check below
        // serves all the kinds that have one.
        TDataSet *(TKConst::*get)();
        void (TKConst::*reset)();
    };
    // Kinds 1, 8 and 10 do not read one of these copies and get null pointers, which skips the
    // check.
    const Copie copie = kind == 2 || kind == -2 ? Copie{&TKConst::GetNTVALuna, &TKConst::ResetNTVALuna}
                        : kind == 3             ? Copie{&TKConst::GetNIOArtLuna, &TKConst::ResetNIOArtLuna}
                        : kind == 4             ? Copie{&TKConst::GetNIOPartLuna, &TKConst::ResetNIOPartLuna}
                        : kind == 5             ? Copie{&TKConst::GetNIOPersLuna, &TKConst::ResetNIOPersLuna}
                        : kind == 6             ? Copie{&TKConst::GetNIOBankLuna, &TKConst::ResetNIOBankLuna}
                        : kind == 7             ? Copie{&TKConst::GetNIOFilialLuna, &TKConst::ResetNIOFilialLuna}
                        : kind == 9             ? Copie{&TKConst::GetNTaxeLuna, &TKConst::ResetNTaxeLuna}
                                                : Copie{nullptr, nullptr};
    if (copie.get && CodDescriere != 0 && !Holds((this->*copie.get)(), CodDescriere))
    {
        // The server completes its copies first and the local one is reset after, so that ColumnOf
        // below can read the new rows.
        Connection()->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        (this->*copie.reset)();
    }
    int64_t r = 0;
    switch (kind)
    {
    // The constant's value is itself the account code; an unknown constant gives 0.
    case 1:
    {
        TConstObj *k = GetConstObjByCode(CodDescriere);
        r = k ? k->AsInteger() : 0;
        break;
    }
    case 2:
    case -2:
        r = ColumnOf(GetNTVALuna(), CodDescriere, ICont);
        break;
    case 3:
        r = ColumnOf(GetNIOArtLuna(), CodDescriere, ICont);
        break;
    case 4:
        r = ColumnOf(GetNIOPartLuna(), CodDescriere, ICont);
        break;
    case 5:
        r = ColumnOf(GetNIOPersLuna(), CodDescriere, ICont);
        break;
    case 6:
        r = ColumnOf(GetNIOBankLuna(), CodDescriere, ICont);
        break;
    case 7:
        r = ColumnOf(GetNIOFilialLuna(), CodDescriere, ICont);
        break;
    case 8:
        r = CodDescriere;
        break;
    case 9:
        r = ColumnOf(GetNTaxeLuna(), CodDescriere, ICont);
        break;
    case 10:
        r = ColumnOf(GetNGest(), CodDescriere, ICont);
        break;
    default:
        MultiLangMsgDlg(Ml4->mlTipDescriereNecunoscut->Format({TVarRec(int64_t(kind))}),
                        Ml4->mlTraducereDescriere->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
        return 0;
    }
    // The suffix is joined to the symbol of the account found, and the account with the joined
    // symbol is returned: "401" with ".05" looks for "401.05", and gives 0 when there is none.
    if (!Analitic.isEmpty() && r != 0)
        r = CodContBySimbol(Connection(), SimbolContServer(Connection(), r) + Analitic);
    return r;
}

// ---- symbols and types ----

namespace
{
bool FindCont(TKConst *k, int64_t Cod, TFindSimbol &rec)
{
    TDataSet *t = k->GetNContLuna();
    if (!t->FindKey({Variant(static_cast<long long>(Cod))}))
        return false;
    rec.Simbol.Set(t->Fields(fNCONTLUNA_SIMBOL)->AsString());
    rec.Tip = t->Fields(fNCONTLUNA_TipCont)->AsInteger();
    return true;
}

TFindSimbol LookupCont(TKConst *k, int64_t Cod)
{
    TFindSimbol rec{};
    rec.Cod = Cod;
    rec.Simbol.Set("???");
    rec.Tip = -1;
    if (!FindCont(k, Cod, rec))
    {
        // The month's copy may be older than the account, so it is reset and searched once more
        // before the error shows.
        k->ResetNContLuna();
        if (!FindCont(k, Cod, rec))
            MultiLangMsgDlg(Ml->mlNuGasescContulS->Format({TVarRec(IntToStr(Cod))}), "*", mtError, taCenter, {mbOK},
                            mbOK, 0);
    }
    k->GlobalContColl->AddRecSearch(&rec);
    return rec;
}
} // namespace

String TKConst::SimbolCont(int64_t Cod)
{
    TFindSimbol key{};
    key.Cod = Cod;
    const int i = GlobalContColl->ItemIndex(&key);
    if (i >= 0)
        return static_cast<TFindSimbol *>(GlobalContColl->Get(i))->Simbol.Get();
    return LookupCont(this, Cod).Simbol.Get();
}

int32_t TKConst::TipCont(int64_t Cod)
{
    TFindSimbol key{};
    key.Cod = Cod;
    const int i = GlobalContColl->ItemIndex(&key);
    if (i >= 0)
    {
        const int32_t t = static_cast<TFindSimbol *>(GlobalContColl->Get(i))->Tip;
        if (t != -1)
            return t;
        // Unlike in SimbolCont, a stored type of -1 is not final: the account is looked up again.
        // The record must be deleted first, because AddRecSearch ignores a key already present.
        GlobalContColl->DeleteSincron(i);
    }
    return LookupCont(this, Cod).Tip;
}

// ---- role tests ----

bool TKConst::ECevaCont(int32_t Tip, int64_t Cod)
{
    // An account has the role when its symbol begins with one of the symbols listed for Tip: with
    // "371" listed, "371.01" passes.
    const String S = SimbolContServer(Connection(), Cod);
    TDataSet *t = GetNEste();
    t->SetFiltered(false);
    // The filter stays on NEste after the return, so the next reader has to set its own.
    t->SetFilter("TIP=" + IntToStr(int64_t(Tip)));
    t->SetFiltered(true);
    for (t->First(); !t->Eof(); t->Next())
    {
        const String rol = t->Fields(0)->AsString();
        // An empty entry is skipped, since any symbol starts with the empty string.
        if (!rol.isEmpty() && S.startsWith(rol))
            return true;
    }
    return false;
}

// Here the code is compared whole, as text, with the third column; there is no prefix match.
bool TKConst::ECevaCod(int32_t Tip, int64_t Cod)
{
    TDataSet *t = GetNEste();
    t->SetFiltered(false);
    t->SetFilter("TIP=" + IntToStr(int64_t(Tip)));
    t->SetFiltered(true);
    const String v = IntToStr(Cod);
    for (t->First(); !t->Eof(); t->Next())
        if (t->Fields(2)->AsString() == v)
            return true;
    return false;
}

// Asks ECevaCont once for an account and keeps the answer, false included. The record holds the
// account but not the role, so each role needs a collection of its own.
bool TKConst::CachedBool(TSearchColl *coll, int32_t role, int64_t Cod)
{
    TFindBool b{};
    b.Cod = Cod;
    const char c = coll->BoolValue(&b);
    if (c == '1')
        return true;
    if (c == '0')
        return false;
    b.Este = ECevaCont(role, Cod);
    coll->AddRecSearch(&b);
    return b.Este;
}

bool TKConst::EMifix(int64_t Cod)
{
    return CachedBool(GlobalMifixColl.get(), cnst_CMIFIX, Cod);
}
bool TKConst::EObInv(int64_t Cod)
{
    return CachedBool(GlobalObInvColl.get(), cnst_COBINVENTAR, Cod);
}
bool TKConst::EStopaj(int64_t Cod)
{
    return CachedBool(GlobalStopajColl.get(), cnst_CSTOPAJSURSA, Cod);
}
bool TKConst::EMat(int64_t Cod)
{
    return CachedBool(GlobalMatColl.get(), cnst_CMATERIALE, Cod);
}
bool TKConst::ENededChelt(int64_t Cod)
{
    return CachedBool(GlobalNededCheltColl.get(), cnst_NEDEDCHELT, Cod);
}
bool TKConst::EOnlySP(int32_t Caz, int64_t Cod)
{
    return CachedBool(Caz == 8 ? GlobalProdColl.get() : GlobalSemifColl.get(), Caz, Cod);
}

namespace
{
QChar First(const String &s)
{
    return s.isEmpty() ? QChar('0') : s[0];
}
} // namespace

// The first digit tells just that the account is in one of the two classes; the type then decides,
// 1 here and 0 in EChelt. If the constants were 6 and 7, a symbol "709" of type 0 would count for
// EChelt.
bool TKConst::EVenit(const String &Simbol, int64_t Cod)
{
    String s = Simbol.isEmpty() ? SimbolCont(Cod) : Simbol;
    const QChar c = First(s);
    const bool inClasa = String(c) == K_ctChelt->AsString() || String(c) == K_ctVenit->AsString();
    // The type is looked up only for accounts in those classes, as && stops at false.
    return inClasa && TipCont(Cod) == 1;
}

bool TKConst::EChelt(const String &Simbol, int64_t Cod)
{
    String s = Simbol.isEmpty() ? SimbolCont(Cod) : Simbol;
    const QChar c = First(s);
    const bool inClasa = String(c) == K_ctChelt->AsString() || String(c) == K_ctVenit->AsString();
    return inClasa && TipCont(Cod) == 0;
}

bool TKConst::EClasa8(const String &Simbol)
{
    return String(First(Simbol)) == K_ctClasa8->AsString();
}

// ---- destination values ----

bool TKConst::PositionIOArt(int64_t TipIOArt)
{
    // Skips the search when the cursor already stands on the row. After true the cursor is on that
    // row, which GetRecIOArt, IsOnlyCeva and GetContIOArt count on when they read its fields.
    TDataSet *t = GetNIOArtLuna();
    if (!t->IsEmpty() && t->FieldByName("CODIOART")->AsLargeInt() == TipIOArt)
        return true;
    return t->FindKey({Variant(static_cast<long long>(TipIOArt))});
}

void TKConst::GetRecIOArt(TValoriDest *P)
{
    if (!PositionIOArt(P->TipIOArt))
        return;
    TDataSet *t = GetNIOArtLuna();
    // Fields are taken by position, so the column order of the month's copy matters; a column it
    // does not have reads as 0.
    auto col = [&](int i) { return i < t->FieldCount() ? t->Fields(i)->AsLargeInt() : int64_t(0); };
    P->CIOArt = col(2);
    P->ContVenit = col(5);
    P->AccizeLaTransfer = col(12) == 1;
    P->CuDescarcare = col(13) == 1;
    P->InregDiferente = col(14) == 1;
    P->CuAdaos = col(16) == 1;
    P->TipTVANeex = int32_t(col(17));
    P->SufixTVANeex.Set(18 < t->FieldCount() ? t->Fields(18)->AsString() : String());
    P->MG = int32_t(col(19));
    P->PUStandard = col(22) == 1;
    P->ContObInventar = EObInv(P->CIOArt);
    // An account that passes EObInv counts here too, which is why ContObInventar is set first.
    P->ContImobilizari = EMifix(P->CIOArt) || P->ContObInventar;
    P->ContMaterial = EMat(P->CIOArt);
    P->ContProduse = EProd(P->CIOArt);
    String s = SimbolCont(P->CIOArt);
    // One leading bracket is dropped: "(371" becomes "371".
    if (s.startsWith("("))
        s = Copy(s, 2);
    P->SimbolIO.Set(s.isEmpty() ? String("0") : s);
}

// Only TipIOArt of Dest is read; the whole record is then overwritten by the stored one. A type
// with no row is stored too, zeroed but for TipIOArt.
void TKConst::GetValDest(TValoriDest &Dest)
{
    TValoriDest rec{};
    rec.TipIOArt = Dest.TipIOArt;
    int i = GlobalDestValColl->ItemIndex(&rec);
    if (i < 0)
    {
        GetRecIOArt(&rec);
        GlobalDestValColl->AddRecSearch(&rec);
        i = GlobalDestValColl->ItemIndex(&rec);
    }
    Dest = *static_cast<TValoriDest *>(GlobalDestValColl->Get(i));
}

bool TKConst::IOCuDescarcare(int64_t TipIOArt)
{
    TValoriDest d{};
    d.TipIOArt = TipIOArt;
    GetValDest(d);
    return d.CuDescarcare;
}

bool TKConst::IsOnlyCeva(int32_t Caz, int64_t TipIOArt)
{
    if (!PositionIOArt(TipIOArt))
        return false;
    TDataSet *t = GetNIOArtLuna();
    return t->FieldCount() > 2 && EOnlySP(Caz, t->Fields(2)->AsLargeInt());
}

int64_t TKConst::GetContIOArt(int64_t CodIOArt, const String &Fld)
{
    if (!PositionIOArt(CodIOArt))
        return 0;
    TField *f = GetNIOArtLuna()->FindField(Fld);
    return f ? f->AsLargeInt() : 0;
}

// ---- cost centres ----

void TKConst::ResetNCENTRE()
{
    // The index definitions are cleared before one is added, so repeated resets do not pile up the
    // same index.
    ReopenTable(NCentre.get(), "SELECT CODCENTRU, TIPChelt, TipAloc FROM <Owner>.CENTRECOST");
    NCentre->IndexDefs().Clear();
    NCentre->IndexDefs().Add("CODCENTRU", "CODCENTRU");
    NCentre->SetIndexName("CODCENTRU");
}

void TKConst::ResetCentreDef()
{
    const QChar CR(13);
    // Both queries give the same columns: a FirmaVersion of 705 or less gets a constant 0 as
    // CodFormatie, so index CCG fits either. COALESCE turns a missing condition into 0, the value
    // GetCodCentru searches for when a condition is not to count.
    const String sql =
        FirmaVersion > 705
            ? String("SELECT COALESCE(s.CodCont,0) CodCont, COALESCE(s1.CodGest,0) CodGest, COALESCE(s1.CodFormatie,0) "
                     "CodFormatie, Round(COALESCE(s1.Procent,0), 0) Tip,  s1.CODCENTRU ") +
                  CR + "FROM " + CR + "  <Owner>.SplitChelt s, <Owner>.SplitChelt1 s1 " + CR + "where " + CR +
                  "  s.TipDoc = 2 and S1.CODSPLITCHELT = s.CODSPLITCHELT"
            : String("SELECT COALESCE(s.CodCont,0) CodCont, COALESCE(s1.CodGest,0) CodGest, 0 CodFormatie, "
                     "Round(COALESCE(s1.Procent,0), 0) Tip,  s1.CODCENTRU FROM <Owner>.SplitChelt s, "
                     "<Owner>.SplitChelt1 s1 where s.TipDoc = 2 and S1.CODSPLITCHELT = s.CODSPLITCHELT");
    ReopenTable(CentreDef.get(), sql);
    CentreDef->IndexDefs().Clear();
    CentreDef->IndexDefs().Add("CCG", "CODCONT;CODGEST;CODFORMATIE;TIP");
    CentreDef->SetIndexName("CCG");
}

int64_t TKConst::GetCodCentru(int64_t CodCont, int64_t CodGest, int64_t CodFormatie, int32_t Tip)
{
    // A rule whose centre is 0 counts as no rule, and so does a closed table, so the search goes
    // on.
    auto rule = [&](int64_t cont, int64_t gest, int64_t formatie) -> int64_t
    {
        if (!CentreDef->Active())
            return 0;
        const bool found =
            CentreDef->FindKey({Variant(static_cast<long long>(cont)), Variant(static_cast<long long>(gest)),
                                Variant(static_cast<long long>(formatie)), Variant(Tip)});
        return found ? CentreDef->FieldByName("CODCENTRU")->AsLargeInt() : 0;
    };
    int64_t r = 0;
    // For CodCont 10, CodGest 5 and CodFormatie 3 the keys tried are (10, 0, 3), (10, 5, 0), (0,
    // 0, 3) and (0, 5, 0), each with Tip. The first nonzero centre wins; the account's own centre
    // comes last.
    if (CodFormatie >= 1 && (r = rule(CodCont, 0, CodFormatie)) != 0)
        return r;
    if ((r = rule(CodCont, CodGest, 0)) != 0)
        return r;
    if (CodFormatie > 0 && (r = rule(0, 0, CodFormatie)) != 0)
        return r;
    if ((r = rule(0, CodGest, 0)) != 0)
        return r;
    TDataSet *t = GetNContLuna();
    if (t->FindKey({Variant(static_cast<long long>(CodCont))}))
        return t->Fields(fNCONTLUNA_CODCENTRU)->AsLargeInt();
    return 0;
}

// CodCentru comes in as a proposal and goes out as the result. The centre of the object's article
// replaces it, even by 0; GetCodCentru is asked when the value is then 0.
void TKConst::BagaCodCentru(TDataSet *Tbl, int64_t CodObiect, int64_t CodCont, int64_t CodGest, int32_t Tip,
                            int64_t &CodCentru, int64_t CodFormatie)
{
    if (CodObiect > 0 && SetRecordNartObj(CodObiect))
    {
        const int64_t art = GetNArtObj()->FieldByName("CODARTICOL")->AsLargeInt();
        if (art > 0 && SetRecordNart(art))
            if (TField *f = GetNArt()->FindField("CodCentru"))
                CodCentru = f->AsLargeInt();
    }
    if (CodCentru == 0)
        CodCentru = GetCodCentru(CodCont, CodGest, CodFormatie, Tip);
    // A null Tbl is allowed: then the centre is just returned in CodCentru.
    if (CodCentru != 0 && Tbl)
    {
        TryToEdit(Tbl);
        Tbl->FieldByName("CodCentru")->SetAsLargeInt(CodCentru);
        TryToPost(Tbl);
    }
}

void TKConst::CC_UpdateTable(const String &Name, const String &CampKeie, int64_t CodDoc, int64_t CentruCost)
{
    if (!Service_CentreC || CentruCost == 0)
        return;
    const QChar CR(13);
    // The block runs in an autonomous transaction and commits by itself, so the update stays even
    // if the caller's own transaction is rolled back.
    Connection()->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + CR + "BEGIN" + CR + "  UPDATE " +
                                Name + CR + "  SET CodCentru = " + IntToStr(CentruCost) + CR + "  WHERE " + CampKeie +
                                " = " + IntToStr(CodDoc) + ";" + CR + "  COMMIT;" + CR + "END;");
}

// Walks the list from the start; the first record with both the line and the kind wins, and 0
// means no match or no list.
int64_t TKConst::GetCodInLine(int64_t aCodLinie, int64_t aTip)
{
    if (!CodeLineColl)
        return 0;
    for (int i = 0; i < CodeLineColl->Count(); ++i)
    {
        const auto *r = static_cast<const TLineRec *>(CodeLineColl->Get(i));
        if (r->CodLinie == aCodLinie && r->TipVal == aTip)
            return r->Cod;
    }
    return 0;
}

double TKConst::GetValInLine(int64_t aCodLinie, int64_t aTip)
{
    if (!CodeLineColl)
        return 0;
    for (int i = 0; i < CodeLineColl->Count(); ++i)
    {
        const auto *r = static_cast<const TLineRec *>(CodeLineColl->Get(i));
        if (r->CodLinie == aCodLinie && r->TipVal == aTip)
            return r->Valoare[0];
    }
    return 0;
}

// ---- nest objects ----

TContNestObj::TContNestObj(const String &aNume, TKConst *aKConst) : FKConst(aKConst)
{
    Cell.Nume.Set(aNume);
}

// KConst is read at each call, so an object made before the global is set still finds it later.
TKConst *TContNestObj::Holder() const
{
    return FKConst ? FKConst : KConst;
}

// For tcjCont the code is the account, so SetCod and SetCont move both fields together.
void TContNestObj::SetCod(int64_t Value)
{
    Cell.Cod = Value;
    if (Cell.Tip == tcjCont)
        Cell.Cont = Value;
}

void TContNestObj::SetCont(int64_t Value)
{
    Cell.Cont = Value;
    if (Cell.Tip == tcjCont)
        Cell.Cod = Value;
}

void TContNestObj::SetNest(int32_t aTipBaza, int64_t aCodBaza, int32_t aIndexBaza, int32_t aTip, int64_t aCod,
                           int32_t aIndex, const String &aSufix)
{
    Cell.TipBaza = aTipBaza;
    Cell.CodBaza = aCodBaza;
    Cell.IndexBaza = aIndexBaza;
    Cell.Tip = aTip;
    Cell.Cod = aCod;
    Cell.Index = aIndex;
    Cell.Sufix.Set(aSufix);
    if (aTip == tcjCont)
    {
        Cell.Cont = aCod;
        Virgin = false;
    }
    else
    {
        // -1 and Virgin mark an account not yet resolved; InitCont replaces both.
        Cell.Cont = -1;
        Virgin = true;
    }
}

// A failure leaves Cont and Virgin as they were; a Tip of 0 is not resolved at all.
void TContNestObj::InitCont()
{
    if (Cell.Tip == 0)
        return;
    try
    {
        Cell.Cont = Holder()->ContForJurnal(NestVal(Cell.Tip), Cell.Cod, Cell.Index, Cell.Sufix.Get());
        Virgin = false;
    }
    catch (const std::exception &)
    {
        // tried again by the next user of the nest
    }
}

// Works on a copy, so the object's own cell keeps its index and account. Exceptions are not caught
// here, unlike in InitCont.
TContNestRec TContNestObj::CellNewIndex(int32_t NewIndex)
{
    TContNestRec r = Cell;
    r.Index = NewIndex;
    r.Cont = Holder()->ContForJurnal(NestVal(Cell.Tip), Cell.Cod, NewIndex, Cell.Sufix.Get());
    return r;
}

void TContNestObj::SetNestByConst(int64_t aCodConst)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const String v =
        GetValConstantaByCod(aCodConst, l.An, l.Luna, FKConst ? FKConst->Connection() : Qlv32_MainSQLConnection);
    int n = 0;
    // Text that is not a whole number counts as 0.
    if (!TryStrToInt(Trim(v), n))
        n = 0;
    SetNest(tbjConst, aCodConst, 0, tcjCont, n, 0, String());
    InitCont();
}

void TContNestObj::Assign(const TContNestRec &aNest)
{
    Cell = aNest;
    // The received Cont is taken as resolved and is not looked up again here.
    Virgin = false;
}

String TContNestObj::AsSimbolCont()
{
    const String s = Holder()->SimbolCont(Cell.Cont);
    return s.isEmpty() ? String("0") : s;
}

// ---- taxes ----

TTaxaObj::TTaxaObj(const String &aTitlu, int32_t aIndexTaxa, TKConst *aKConst)
    : IndexTaxa(aIndexTaxa), Titlu(LeftStr(aTitlu, 30)), FKConst(aKConst)
{
    Init(0, 0);
}

// Clears the amounts for a new article and tax; IndexTaxa and Titlu stay, so one object can serve
// line after line.
void TTaxaObj::Init(int64_t aArt, int64_t aCod)
{
    Art = aArt;
    Cod = aCod;
    Proc = 0;
    Valoare = 0;
    Calcul = 0;
    ContEx = 0;
    ExclAccize = false;
}

TContNestRec TTaxaObj::Nest(int32_t Index)
{
    TContNestRec r{};
    r.TipBaza = tbjArt;
    r.CodBaza = Art;
    r.IndexBaza = IndexTaxa;
    r.Tip = tcjTaxe;
    r.Cod = Cod;
    r.Index = Index;
    // 900 is kind 9 in hundreds: the account is read from column Index of row Cod in the month's
    // NTaxeLuna copy.
    r.Cont = (FKConst ? FKConst : KConst)->ContForJurnal(900, Cod, Index, String());
    return r;
}
