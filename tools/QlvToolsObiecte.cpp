// Articles and article objects: attributes and variants, the generic object, the price group from the attribute
// values, invoiceable and serial-number flags, use in transactions, weighted average price, weighing packaging.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"

#include "framework/data/V_SQL.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <map>

using namespace qlvtools;

namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

// Returns the first column of the first row, and 0 when the query gives no row, so callers cannot
// tell a missing record from a stored 0.
int64_t Numar(const String &Sql)
{
    auto q = OpenSql(Sql);
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// A firm constant of the working month as text.
String ConstantaLuna(const String &Simbol)
{
    // Without g_AnLuna the constant is asked for with a default TAnLuna.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return GetValConstanta(Simbol, l.An, l.Luna);
}

struct CursorAsteptare
{
    CursorAsteptare()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~CursorAsteptare()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};

bool Implicat_In_Tranzactii(int64_t Cod, const String &Functia)
{
    CursorAsteptare c;
    return AsFloat0(CallFunc(Functia, {Cod})) > 0;
}

// Object, name and mass of a weighing slot's article; false when the slot names no object or the cache lacks it.
bool DetaliiCantar(const String &ConstObiect, const String &ConstMasa, int64_t &CodObiect, String &Denumire,
                   double &Masa, TMemTable *&Obiect)
{
    Masa = 0;
    // Text that is not a number counts as 0, the same as an unassigned slot. CodObiect and Masa
    // are set even when the result is false, while Denumire and Obiect are then left as they came.
    CodObiect = StrToInt64Def(Trim(ConstantaLuna(ConstObiect)), 0);
    if (CodObiect == 0)
        return false;
    Masa = StrToFloatDef(Trim(ConstantaLuna(ConstMasa)), 0);
    TKConst *k = NVLKConst(nullptr);
    if (!k || !k->SetRecordNartObj(CodObiect))
        return false;
    Obiect = k->GetNArtObj();
    Denumire = Obiect->FieldByName("Denumire")->AsString();
    // The slot's own mass has priority; the article's mass is used when the constant is missing,
    // unreadable or 0.
    if (Masa == 0)
        Masa = Obiect->FieldByName("Masa")->AsFloat();
    return true;
}
} // namespace

bool ArticolPentruAtribute(int64_t CodArticol)
{
    return Numar("SELECT COUNT(*) FROM NArtAtr WHERE Activ = 1 AND CODARTICOL = " + Cod(CodArticol)) > 0;
}

// Counts the article's objects, not its attributes: one object gives false, two or more give true.
bool ArticolCuAtribute(int64_t CodArticol)
{
    return Numar("SELECT COUNT(*) FROM NARTOBJ WHERE CODARTICOL = " + Cod(CodArticol)) > 1;
}

// An object code that does not exist also gives true, since it has no rows in NATROBJ.
bool ObiectFaraAtribute(int64_t CodObiect)
{
    return Numar("SELECT COUNT(*) FROM NATROBJ WHERE CODOBIECT = " + Cod(CodObiect)) == 0;
}

// Looks among all objects of the same article for one without attributes, so an object that has
// none can be its own answer. The result is 0 when there is none; if several qualify, no ordering
// decides between them.
int64_t GetCodObiectGeneric(int64_t CodObiect)
{
    return Numar("SELECT o.CODOBIECT FROM NARTOBJ o, NARTOBJ x WHERE x.CODOBIECT = " + Cod(CodObiect) +
                 " AND o.CODARTICOL = x.CODARTICOL AND NOT EXISTS (SELECT 1 FROM NATROBJ a WHERE a.CODOBIECT = "
                 "o.CODOBIECT) " +
                 SQL_AndRowNum_1());
}

// Picks the group with the highest rank among the object's attribute values. With "A=1; B=3" and
// values in groups a and b, the answer is "b", in the spelling stored in the database.
String GetGrupaPret(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    String ordine = k ? k->AsString("OrdineGrupePret") : String();
    ordine.remove(QChar(' '));
    ordine = ordine.toUpper();
    std::map<String, int> rang;
    for (const String &item : ordine.split(QChar(';')))
    {
        const int p = Pos("=", item);
        // An item needs at least one character before the equals sign; a rank that is not a number
        // becomes 0, and a repeated group keeps its last rank.
        if (p > 1)
            rang[Copy(item, 1, p - 1)] = StrToIntDef(Copy(item, p + 1), 0);
    }
    auto q = OpenSql("SELECT v.GRUPA FROM NATROBJ a, NATRIB1 v WHERE v.CODVALATR = a.CODVALATR AND v.GRUPA IS NOT "
                     "NULL AND a.CODOBIECT = " +
                     Cod(CodObiect));
    String grupa;
    int best = 0;
    for (; !q->Eof(); q->Next())
    {
        const String g = q->Fields(0)->AsString();
        if (g.isEmpty())
            continue;
        const auto it = rang.find(g.toUpper());
        const int r = it == rang.end() ? 0 : it->second;
        // Starting from 0, a group that is unlisted or ranked 0 is not chosen, and between equal
        // ranks the first one read stays. If none is ranked, the result is empty.
        if (r > best)
        {
            best = r;
            grupa = g;
        }
    }
    return grupa;
}

// A null flag or an unknown object counts as invoiceable.
bool Nefacturabil(int32_t CodObiect)
{
    return Numar("SELECT COALESCE(NEFACTURABIL, 0) FROM NARTOBJ WHERE CODOBIECT = " + Cod(CodObiect)) == 1;
}

int32_t GetTipSerie(int64_t CodObiect)
{
    TKConst *k = NVLKConst(nullptr);
    // The cache is refreshed for this object before it is searched; the database is asked only if
    // the object is still not found there, and an unknown code then gives 0.
    if (k)
        k->ActualizareNArturi(CodObiect);
    if (k && k->SetRecordNartObj(CodObiect))
        return k->GetNArtObj()->FieldByName("TipSerie")->AsInteger();
    return int32_t(Numar("SELECT a.TIPSERIE FROM NARTOBJ o, NART a WHERE a.CODARTICOL = o.CODARTICOL AND "
                         "o.CODOBIECT = " +
                         Cod(CodObiect)));
}

bool Obiect_Implicat_In_Tranzactii(int64_t CodObiect)
{
    return Implicat_In_Tranzactii(CodObiect, "PKG_SELECTARTICOLE.OBIECT_IMPLICAT_IN_TRANZACTII");
}

bool Auto_Implicat_In_Tranzactii(int64_t CodAuto)
{
    return Implicat_In_Tranzactii(CodAuto, "PKG_NOM_PARCAUT.AUTO_IMPLICAT_IN_TRANZACTII");
}

bool ExistaLansariComCli(int64_t CodLinieComanda)
{
    return Numar("SELECT COUNT(*) FROM LANSARE WHERE codcmd1 = " + Cod(CodLinieComanda)) > 0;
}

double GetPMP(int32_t Caz, int64_t CodIntr, int64_t CodIes, int64_t CodTransf, int64_t CodObiect, int64_t Subunit,
              double &PretValuta)
{
    TKConst *k = NVLKConst(nullptr);
    const bool peSubunitate = k && k->AsInteger("TipPMP") == 2;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(nullptr));
    sp.SetProcName(Caz == 0 ? "PKG_PMP.GET_PMP_OBIECT" : "PKG_PMP.GET_PMP_OBIECT_DOC");
    SetArg(sp.Params()[1], CodObiect);
    // The subunit counts only when TipPMP is 2; otherwise 1 is sent, whatever the caller passed.
    SetArg(sp.Params()[2], peSubunitate ? Subunit : int64_t(1));
    if (Caz == 0)
    {
        SetArg(sp.Params()[3], 0.0);
        SetArg(sp.Params()[4], 0.0);
    }
    else if (Caz == 1)
    {
        SetArg(sp.Params()[3], CodIntr);
        SetArg(sp.Params()[4], CodIes);
        SetArg(sp.Params()[5], CodTransf);
    }
    sp.ExecProc();
    // The two procedures have different parameter lists: the foreign currency price comes back in
    // position 3 for case 0, and in position 6 after the three document codes. Position 0 is the
    // function's result.
    PretValuta = AsFloat0(sp.Params()[Caz == 0 ? 3 : 6].Value());
    return AsFloat0(sp.Params()[0].Value());
}

// Slot 3 reads the constants CantarArtAmb3 and CantarMasaAmb3. When the slot gives no article,
// Returnabil is not written, so the caller must give it a starting value.
void DetaliiAmbalaj(int16_t Slot, int64_t &CodObiect, String &Denumire, double &Masa, int16_t &Returnabil)
{
    TMemTable *o = nullptr;
    const String n = Cod(Slot);
    if (DetaliiCantar("CantarArtAmb" + n, "CantarMasaAmb" + n, CodObiect, Denumire, Masa, o))
        Returnabil = int16_t(o->FieldByName("Returnabil")->AsInteger());
}

// The result of the search is not passed on; a CodObiect of 0 tells the caller that the slot names
// no object.
void DetaliiTransp(int16_t Slot, int64_t &CodObiect, String &Denumire, double &Masa)
{
    TMemTable *o = nullptr;
    const String n = Cod(Slot);
    DetaliiCantar("CantarArtTransp" + n, "CantarMasaTransp" + n, CodObiect, Denumire, Masa, o);
}
