// The articles data module when an article is saved or deleted: the save checks in their order, the uniqueness
// of names and codes, the journal marks of changed VAT and excise codes, the defaults the next article takes;
// the refused deletes and the details a deleted object takes with it; the batch code commands.
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/BarCodeManager.h"
#include "nomenclatures/ArticolCard.h"
#include "nomenclatures/NArticolDBViews.h"

#include "documents/JurnDocs.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace
{
// A constant that cannot be found reads as 0, so a check that depends on it stays off.
int ConstInt(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? int(c->AsInteger()) : 0;
}

// Only the exact value 1 counts as on. Constants with more levels, such as ValidArtCodVamal with 2
// and 3, must be read through ConstInt instead.
bool Pornit(const String &Simbol)
{
    return ConstInt(Simbol) == 1;
}

// A refusal: the message, then the framework's silent abort that keeps the record in edit.
[[noreturn]] void Refuz(const String &Mesaj, const String &Titlu = "Eroare")
{
    // Abort leaves by exception, so no code after a refusal runs, but the destructors of the
    // caller's local guards still do.
    qlvdata::ShowMessage(Mesaj, Titlu, qlvdata::TMsgDlgKind::Error);
    Abort();
}

// Unlike Refuz this returns, and the save goes on after the message.
void Avertizare(const String &Mesaj, const String &Titlu = "Atentie")
{
    qlvdata::ShowMessage(Mesaj, Titlu, qlvdata::TMsgDlgKind::Warning);
}

TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// A null, closed or merely browsed dataset is skipped, so callers can pass their tables without
// testing them first.
void Posteaza(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// A private cursor over every row of a detail (its own filter is left alone).
struct Clona
{
    // Walking the clone leaves the row of the real table where it is, so checks can loop over a
    // detail while the form or an outer loop stands on one of its rows. Several loops below
    // declare the clone in the for header, which keeps it alive exactly as long as the loop.
    TMemTable m{nullptr};
    explicit Clona(TDataSet *d, const String &Filtru = String())
    {
        m.CloneCursor(*d, true);
        m.SetCachedUpdates(true);
        m.SetFiltered(false);
        if (!Filtru.isEmpty())
        {
            m.SetFilter(Filtru);
            m.SetFiltered(true);
        }
        m.First();
    }
};

// This is the comparison key for codes held in memory: " ab1 " and "AB1" count as the same code.
String Sus(const String &s)
{
    return UpperCase(s.trimmed());
}

// A dataset without the column gives 0 instead of failing, the same answer as an unset code.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}

String Text(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}

// Parameters are bound by position, so Param must follow the order of the placeholders in Sql. No
// row and a NULL sum both give 0, which lets callers test a count directly with "> 0".
int64_t Numar(TQlvSQLConnection *c, const String &Sql, const std::vector<Variant> &Param = {})
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(Sql);
    for (size_t i = 0; i < Param.size(); ++i)
        q.Params()[int(i)].SetValue(Param[i]);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}
} // namespace

// The result is a comma list meant to hold at least one entry, with "-1" as the filler when the
// main account is blank. For a client the supplier accounts are ignored. For a supplier, "12,123"
// followed by 12 and 45 gives "12,123,45", while a blank main account followed by 45 gives
// "-1,45".
String TArticoleDB::ListaConturiAvans(bool Client, const String &ContClient, const String &ContFurn,
                                      const String &ContFurnS, const String &ContFurnC, const String &ContFurnN)
{
    String r = "-1";
    if (Client)
        return ContClient.trimmed().isEmpty() ? r : ContClient.trimmed();
    if (!ContFurn.trimmed().isEmpty())
        r = ContFurn.trimmed();
    // whole entries are compared: 12 stays when 123 is listed
    std::set<String> puse;
    // The main account may itself be a list, so its pieces are put in the set one by one before
    // the others are tested against them.
    for (const String &p : r.split(','))
        puse.insert(p.trimmed());
    for (const String &c : {ContFurnS, ContFurnC, ContFurnN})
    {
        const String t = c.trimmed();
        if (t.isEmpty() || puse.count(t))
            continue;
        r += "," + t;
        puse.insert(t);
    }
    return r;
}

// Compares the code with the objects that carry a negative code, that is, rows not yet stored,
// which a query on the server could not find. The object being checked is skipped, so it does not
// clash with itself.
bool TArticoleDB::CodExternUnicNepostat(int64_t CodObiect, const String &CodExtern)
{
    const String cod = Sus(CodExtern);
    {
        Clona k(NArtObj);
        for (; !k.m.Eof(); k.m.Next())
        {
            const int64_t o = k.m.Fields(0)->AsLargeInt();
            if (o < 0 && o != CodObiect && Sus(Text(&k.m, "CODEXTERN")) == cod)
                return false;
        }
    }
    // Unsaved packagings join the comparison only at level 1 of the constant. Those whose unit is
    // the secondary unit derived from the article's main one are left out, so they may carry the
    // same code as the object.
    if (ConstInt("CodExternUnicAmb") == 1 && NArtAmb->Active())
    {
        const int64_t umSec = GetUMSecDinUMP(NArtTable->Fields(4)->AsLargeInt());
        Clona k(NArtAmb);
        for (; !k.m.Eof(); k.m.Next())
            if (k.m.Fields(0)->AsLargeInt() < 0 && Cod(&k.m, "UMSEC") != umSec &&
                Sus(Text(&k.m, "CODEXTERN")) == cod)
                return false;
    }
    return true;
}

// The codes are read from the current row of NArtObj, so the caller must have that table standing
// on CodObiect. Another row there would check one object's codes under another object's identity.
void TArticoleDB::CheckUnicitati(int64_t CodObiect)
{
    const String ext = NArtObj->Fields(3)->AsString().trimmed(), in = NArtObj->Fields(4)->AsString();
    const int64_t um = NArtTable->Fields(4)->AsLargeInt();
    const String mesajExt = "Mai exista un obiect cu codul extern %s";
    if (Pornit("CodExternUnicObj"))
    {
        // An empty external code passes. The unsaved rows are tried first, and CodExternUnicObj is
        // asked only when they show no clash.
        if (!ext.isEmpty() && (!CodExternUnicNepostat(CodObiect, ext) || !CodExternUnicObj(CodObiect, ext, um)))
            Refuz(Format(mesajExt, {ext}), "Atentie");
        // the alternative codes of this object (each object's own rows, not the first object's)
        if (CodExternAlternativ->Active())
            for (Clona k(CodExternAlternativ, "CodObiect = " + IntToStr(CodObiect)); !k.m.Eof(); k.m.Next())
            {
                const String alt = Text(&k.m, "CODEXTERN");
                if (!CodExternUnicObj(CodObiect, alt, um))
                    Refuz(Format(mesajExt, {alt}), "Atentie");
            }
    }
    if (Pornit("CodInternUnicObj") && !CodInternUnicObj(CodObiect, in))
        Refuz(Format("Mai exista un obiect cu codul intern %s", {in}), "Atentie");
    if (Pornit("CodPLUUnic"))
    {
        const int64_t plu = NArtObj->Fields(23)->AsLargeInt();
        if (!CodPLUUnicObj(CodObiect, plu))
            Refuz(Format("Mai exista un obiect cu codul PLU %s", {IntToStr(plu)}), "Atentie");
    }
}

// Loads the names of the article's objects into a temporary table, so that a single query can
// compare them all with the stored objects.
void TArticoleDB::ValideazaUnicitateDenumire()
{
    TQlvSQLConnection *c = Conexiune(this);
    CurataTabla("TMP_VALID_NARTOBJ", c);
    for (Clona k(NArtObj); !k.m.Eof(); k.m.Next())
    {
        // An object whose field 63 is 1 is compared under its own name; the others go by the name
        // of the article.
        const String den = k.m.Fields(63)->AsInteger() == 1 ? k.m.Fields(18)->AsString()
                                                              : NArtTable->Fields(1)->AsString();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("INSERT INTO TMP_VALID_NARTOBJ (CODOBIECT, DENOBIECT) VALUES (:cod, :den)");
        q.Params()[0].SetValue(Variant(static_cast<long long>(k.m.Fields(0)->AsLargeInt())));
        q.Params()[1].SetValue(Variant(den));
        q.ExecSQL();
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The second condition takes the article's own objects out of the search, so saving an
    // unchanged name does not clash with its stored row. For the same reason, two objects of this
    // article may share a name here.
    q.SetSQLText("SELECT O.DENUMIRE FROM <OWNER>.NARTOBJ O WHERE O.DENUMIRE IN (SELECT T.DENOBIECT FROM "
                 "TMP_VALID_NARTOBJ T) AND O.CODOBIECT NOT IN (SELECT T.CODOBIECT FROM "
                 "TMP_VALID_NARTOBJ T)");
    q.Open();
    if (!q.Eof())
        Refuz(Format("Mai exista un obiect cu denumirea %s", {q.Fields(0)->AsString()}), "Atentie");
}

// Each packaging of the object that has a code is tested twice: against unsaved packagings in
// memory, then through CodExternUnicAmb. The outer clone is filtered to the object and the inner
// one is not, so clashes between two objects of the same article are found too.
void TArticoleDB::CheckUnicitatiNartAmb(int64_t CodObiect)
{
    Posteaza(NArtAmb);
    if (!NArtAmb->Active())
        return;
    for (Clona r(NArtAmb, "CodObiect = " + IntToStr(CodObiect)); !r.m.Eof(); r.m.Next())
    {
        const String cod = Text(&r.m, "CODEXTERN").trimmed();
        if (cod.isEmpty())
            continue;
        const int64_t amb = r.m.Fields(0)->AsLargeInt();
        bool dublat = false;
        // The row under test is recognised by its code and skipped, and the loop stops at the
        // first duplicate.
        for (Clona k(NArtAmb); !k.m.Eof() && !dublat; k.m.Next())
            dublat = k.m.Fields(0)->AsLargeInt() < 0 && k.m.Fields(0)->AsLargeInt() != amb &&
                     Sus(Text(&k.m, "CODEXTERN")) == Sus(cod);
        if (dublat || !CodExternUnicAmb(amb, Cod(&r.m, "CODOBIECT"), Cod(&r.m, "UMSEC"), cod))
            Refuz(Format("Mai exista un obiect cu codul extern %s", {cod}), "Atentie");
    }
}

// Partner codes follow the same two steps as packaging codes: first the unsaved rows in memory,
// then the NARTCLI table. Rows without a code are not compared.
void TArticoleDB::CodExtUnicCLI(int64_t CodObiect)
{
    Posteaza(NARTCLI);
    if (!NARTCLI->Active())
        return;
    for (Clona r(NARTCLI, "CodObiect = " + IntToStr(CodObiect)); !r.m.Eof(); r.m.Next())
    {
        const String cod = r.m.Fields(4)->AsString().trimmed();
        if (cod.isEmpty())
            continue;
        const int64_t rand = r.m.Fields(0)->AsLargeInt();
        for (Clona k(NARTCLI); !k.m.Eof(); k.m.Next())
            if (k.m.Fields(0)->AsLargeInt() < 0 && k.m.Fields(0)->AsLargeInt() != rand &&
                Sus(k.m.Fields(4)->AsString()) == Sus(cod))
                Refuz("Cod la partener dublat \r\n\r\n" + cod, "Atentie");
        // The stored row being edited is left out by its own key, otherwise an unchanged code
        // would count as its own duplicate. UPPER on both sides matches the case-blind comparison
        // made in memory.
        if (Numar(Conexiune(this),
                  "SELECT COUNT(*) FROM <OWNER>.NARTCLI WHERE CODNARTCLI <> :cod AND UPPER(CODEXTERN) = UPPER(:ext)",
                  {Variant(static_cast<long long>(rand)), Variant(cod)}) > 0)
            Refuz("Cod la partener dublat", "Atentie");
    }
}

// Names in the messages come from the current row of NArtObj, so that table must stand on
// CodObiect here as well. An object with no price rows passes all the checks.
void TArticoleDB::ValideazaPreturi(int64_t CodObiect)
{
    Posteaza(PRETM);
    if (!PRETM->Active())
        return;
    const String art = NArtTable->Fields(1)->AsString(), obj = NArtObj->Fields(18)->AsString();
    std::set<std::pair<int64_t, int64_t>> perechi;
    bool implicit = false, randuri = false;
    for (Clona k(PRETM, "CodObiect = " + IntToStr(CodObiect)); !k.m.Eof(); k.m.Next())
    {
        randuri = true;
        const int64_t cat = k.m.Fields(2)->AsLargeInt(), sub = k.m.Fields(9)->AsLargeInt();
        // The set refuses a category and subunit pair it already holds: category 3 at subunits 2
        // and 4 is fine, but 3 at subunit 2 twice is not.
        if (!perechi.insert({cat, sub}).second)
            Refuz("Nu poti defini la aceeasi subunitate mai multe preturi pentru aceeasi categorie de pret\r" +
                  k.m.Fields(12)->AsString() + " la " +
                  GetDenumire(sub, "CODSUBUNIT", "DEN_SUBUNIT", "NSUBUNIT", nullptr));
        // An amount in foreign currency has no meaning without its currency code, so one without
        // the other is refused.
        if (k.m.Fields(4)->AsFloat() != 0 && k.m.Fields(5)->AsLargeInt() == 0)
            Refuz(art + " " + obj + " :\r\r" + "Nu ai precizat MONEDA pentru pretul in valuta !");
        if (k.m.Fields(14)->AsInteger() == 5 && k.m.Fields(3)->AsFloat() > 0)
        {
            // The loop runs on a clone, so the real table is moved to the offending row before the
            // refusal leaves the user on it.
            PRETM->Locate("CodPretM", Variant(static_cast<long long>(k.m.Fields(0)->AsLargeInt())));
            Refuz(Format("%s %s :## La categorie de pret \"Diminuare PUMAximal\", procentul nu poate fi pozitiv !",
                         {art, obj}));
        }
        implicit = implicit || k.m.Fields(6)->AsInteger() == 1;
    }
    // Once an object has prices, at least one of them must be marked as the default.
    if (randuri && !implicit)
        Refuz(Format("%s  %s:## %s", {art, obj, String("Introdu categoria de pret implicita !")}));
}

// The unit may change only while no S or = line of the three document tables, and no order line,
// uses an object of the article. UNION ALL is needed because equal counts must all reach the sum:
// 2, 2, 0 and 1 add up to 5.
void TArticoleDB::CheckUMUtilizat()
{
    const int64_t art = NArtTable->Fields(0)->AsLargeInt();
    const String obiecte = "(SELECT CODOBIECT FROM <OWNER>.NARTOBJ WHERE CODARTICOL = " + IntToStr(art) + ")";
    String sql = "SELECT SUM(N) FROM (";
    // Each piece ends in UNION ALL, so the COMANDA1 select added after the loop is needed to close
    // the chain.
    for (const char *t : {"INTRARI1", "IESIRI1", "TRANSF1"})
        sql += String("SELECT COUNT(*) AS N FROM <OWNER>.") + t + " WHERE TIPLINIE IN ('S', '=') AND CODOBIECT IN " +
               obiecte + " UNION ALL ";
    sql += "SELECT COUNT(*) FROM <OWNER>.COMANDA1 WHERE CODOBIECT IN " + obiecte + ") X";
    if (Numar(Conexiune(this), sql) > 0)
        Refuz("Exista tranzactii cu acest articol. !##Nu-i poti schimba unitatea de masura !");
}

void TArticoleDB::CheckSchimbareTipArticol()
{
    const int tip = NArtTable->Fields(2)->AsInteger();
    const String marcaj = tip == 0 || tip == 2 ? "S" : "=";
    const int64_t art = NArtTable->Fields(0)->AsLargeInt();
    String sql = "SELECT COUNT(*) FROM (";
    bool primul = true;
    for (const char *t : {"INTRARI1", "IESIRI1", "TRANSF1"})
    {
        // The flag leaves out UNION before the first select. UNION also folds equal line types
        // together, so the outer count can only be 0 or 1.
        sql += String(primul ? "" : " UNION ") + "SELECT DISTINCT L.TIPLINIE FROM <OWNER>." + t +
               " L JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT WHERE O.CODARTICOL = " + IntToStr(art);
        primul = false;
    }
    sql += ") X WHERE TIPLINIE = '" + marcaj + "'";
    if (Numar(Conexiune(this), sql) > 0)
        Refuz("Nu poti schimba tipul articolului deoarece exista deja tranzactii cu el !");
}

// The relation number tells how many D values are needed, in a cycle of three: 4 asks for D1, 5
// for D1 and D2, 6 for all three. WarnRelatieUM groups the numbers in the same way, so a new
// relation must be added in both places.
void TArticoleDB::Check_D_uri()
{
    const int rel = NArtTable->Fields(15)->AsInteger();
    auto cere = [this](int poz, const char *mesaj)
    {
        if (NArtTable->Fields(poz)->AsFloat() == 0)
            Refuz(mesaj);
    };
    cere(18, "Completeaza D1 implicit");
    if (rel == 2 || rel == 5 || rel == 8 || rel == 11)
        cere(19, "Completeaza D2 implicit");
    if (rel == 3 || rel == 6 || rel == 9 || rel == 12)
    {
        cere(19, "Completeaza D2 implicit");
        cere(20, "Completeaza D3 implicit");
    }
}

// Marks the journals for each changed code in DirtyColl and each stored object of the article,
// over the months in which the current description is valid. NArtTableValidatePost must have
// passed that description to DirtyGetCurrent beforehand.
void TArticoleDB::JurnaleModificari()
{
    if (!Art1_DetailObj)
        return;
    TDetailAnLuna &d = *Art1_DetailObj;
    // Months are counted as year times 12 plus month, so March 2024 is 24291 and periods compare
    // as plain numbers. An end year of 0 gives 0 for the end, which stands for an open period.
    const int64_t start = int64_t(d.AnStartCurent) * 12 + d.LunaStartCurenta;
    const int64_t sfarsit = d.AnSfarsitCurent ? int64_t(d.AnSfarsitCurent) * 12 + d.LunaSfarsitCurenta : 0;
    for (const TDetailAnLuna::TDirtyEntry &e : d.DirtyColl)
    {
        // The difference is rounded to a whole number first, so a fraction below one half does not
        // count as a change.
        if (std::llround(e.Current - e.Initial) == 0)
            continue;
        for (Clona k(NArtObj); !k.m.Eof(); k.m.Next())
        {
            const int64_t obj = k.m.Fields(0)->AsLargeInt();
            // Objects not yet stored have no documents to mark.
            if (obj <= 0)
                continue;
            // A new nonzero code marks the journal under its type times 100, so type 3 becomes
            // 300. A code cleared to 0 goes through SetDirtyBaza for the same months instead.
            const bool ok = e.Current != 0
                                ? SetDirtyJurn(200, obj, int64_t(e.JurnType) * 100, std::llround(e.Current), start,
                                               sfarsit)
                                : SetDirtyBaza(200, obj, start, sfarsit, "?");
            if (!ok)
                Abort();
        }
    }
}

// Looks for stock rows that lack a D value the chosen relation needs. It only warns, since those
// rows are put right by a separate procedure and do not stop the save.
void TArticoleDB::WarnRelatieUM()
{
    String cond;
    switch (NArtTable->Fields(15)->AsInteger())
    {
    case 1: case 4: case 7: case 10: cond = "(COALESCE(NS.D1, 0) = 0)"; break;
    case 2: case 5: case 8: case 11: cond = "(COALESCE(NS.D1, 0) = 0 or COALESCE(NS.D2, 0) = 0)"; break;
    case 3: case 6: case 9: case 12:
        cond = "(COALESCE(NS.D1, 0) = 0 or COALESCE(NS.D2, 0) = 0 or COALESCE(NS.D3, 0) = 0)";
        break;
    // A relation outside 1 to 12 needs no D values, so there is nothing to look for.
    default: return;
    }
    const int64_t art = NArtTable->Fields(0)->AsLargeInt();
    if (art == 0)
        return;
    if (Numar(Conexiune(this), "SELECT COUNT(*) FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                               "NS.CODOBIECT WHERE O.CODARTICOL = " + IntToStr(art) + " AND " + cond) > 0)
        Avertizare("Articolul are in stoc pozitii care nu au setate valori pentru D1..D3##Trebuie sa rulezi "
                   "procedura de \"Actualizare stoc - trecere la UM specifice\"",
                   String());
}

// Finds the account TipIO has in the working month and asks the server whether it belongs to the
// constant named by Simbol. With no account, or an account of 0, the answer is 0 and the server
// function is not called.
int64_t TArticoleDB::EsteContPentru(int64_t TipIO, const String &Simbol)
{
    TQlvSQLConnection *c = Conexiune(this);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // Of the starts not later than the working month, the latest comes first. With starts in
    // January 2023 and June 2024 and March 2024 as the working month, the January 2023 row is
    // used.
    q.SetSQLText("SELECT CONT FROM <OWNER>.IOART1 WHERE CODIOART = " + IntToStr(TipIO) +
                 " AND ANSTART * 12 + LUNASTART <= getanlunalucru() ORDER BY ANSTART * 12 + LUNASTART DESC");
    q.Open();
    if (q.Eof() || q.Fields(0)->IsNull() || q.Fields(0)->AsLargeInt() == 0)
        return 0;
    const int64_t cont = q.Fields(0)->AsLargeInt();
    const TAnLuna l = fg_AnLuna_Lucru();
    return Numar(c, "SELECT quelvar_result FROM <OWNER>.pkg_categconst_estecontpentru_anluna(0, :cont, :simbol, :an, :luna)",
                 {Variant(static_cast<long long>(cont)), Variant(Simbol), Variant(static_cast<long long>(l.An)),
                  Variant(static_cast<long long>(l.Luna))});
}

// Classes the article's objects as 0, 1 or 2 from the account type set for the current subunit,
// and writes the class on each of them.
void TArticoleDB::TestProduseProprii()
{
    int64_t sub = g_Subunitate(nullptr);
    // Subunit 1 looks up its defaults under subunit 2.
    if (sub == 1)
        sub = 2;
    // The value -1 means undecided: when the subunit has no row, or its row has no account type,
    // the objects keep the class they had. An article with no defaults at all gets 0.
    int64_t clasa = -1;
    if (!NArtImplicite->Active() || NArtImplicite->IsEmpty())
        clasa = 0;
    else
        for (Clona k(NArtImplicite); !k.m.Eof(); k.m.Next())
        {
            if (k.m.Fields(2)->AsLargeInt() != sub)
                continue;
            const int64_t tip = k.m.Fields(3)->AsLargeInt();
            // The CPRODUSEANIMALE test comes first and gives 2 even if the account also matches
            // CSEMIFAB; CSEMIFAB alone gives 1 and neither gives 0.
            if (tip > 0)
                clasa = EsteContPentru(tip, "CPRODUSEANIMALE") >= 1 ? 2 : EsteContPentru(tip, "CSEMIFAB") < 1 ? 0 : 1;
            break;
        }
    if (clasa < 0)
        return;
    // This loop must edit the real table, not a clone, and it leaves the cursor at the end. The
    // Revenire guard in NArtTableValidatePost brings it back.
    for (NArtObj->First(); !NArtObj->Eof(); NArtObj->Next())
    {
        NArtObj->Edit();
        NArtObj->FieldByName("ProdusPropriu")->SetAsLargeInt(clasa);
        NArtObj->Post();
    }
}

// Copies the current article's choices into the module, where they serve as defaults for the next
// one.
void TArticoleDB::RetineImplicite()
{
    TipSerImplicita = NArtTable->Fields(7)->AsLargeInt();
    ClasaImplicita = NArtTable->Fields(3)->AsLargeInt();
    UMImplicita = NArtTable->Fields(4)->AsLargeInt();
    TipIOImplicit = NArtTable->Fields(8)->AsLargeInt();
    GestImplicita = NArtTable->Fields(9)->AsLargeInt();
}

// Runs in four stages: pending edits are posted, the article's own fields are checked, then each
// object with its details, and at the end come the journal marks, server settings and stored
// defaults. New checks belong before the journal marks, because a refusal after them would leave
// their effects behind.
void TArticoleDB::NArtTableValidatePost(TObject *, bool &CanPost)
{
    // The answer starts as a refusal and turns true on the last line, so any earlier exit blocks
    // the save.
    CanPost = false;
    // a refused save (a false answer or an abort) stops the card's running wizard
    struct TOpresteWizard
    {
        TArticoleDB *m;
        // The flag is held by reference because the destructor needs its value on leaving the
        // method, not the one it had here.
        const bool &CanPost;
        ~TOpresteWizard()
        {
            if (m->Accelerator && !CanPost)
                m->Accelerator->StopWizard = true;
        }
    } opresteWizard{this, CanPost};
    // The checks below read these tables through clones, which show posted rows, so a value still
    // being typed would otherwise escape them.
    for (TDataSet *d : {static_cast<TDataSet *>(NArtAtr), static_cast<TDataSet *>(NArtImplicite),
                        static_cast<TDataSet *>(NArtObjImp), static_cast<TDataSet *>(NArt1),
                        static_cast<TDataSet *>(NECHIV), static_cast<TDataSet *>(NArtObj),
                        static_cast<TDataSet *>(NArtObj1), static_cast<TDataSet *>(NAtrObj),
                        static_cast<TDataSet *>(PRETM), static_cast<TDataSet *>(NARTCLI),
                        static_cast<TDataSet *>(PRETMAMB), static_cast<TDataSet *>(NARTOBJSUBUNIT),
                        static_cast<TDataSet *>(CriteriiDisc)})
        Posteaza(d);
    TDataSet *a = NArtTable;
    if (a->Fields(1)->AsString().trimmed().isEmpty())
        Refuz("Introdu denumire");
    if (a->Fields(4)->AsLargeInt() == 0)
        Refuz("Selecteaza unitate de masura");
    // Type 1 is the service type and is the one that needs a service account.
    if (a->Fields(2)->AsString() == "1" && a->Fields(13)->AsLargeInt() == 0)
        Refuz("Introdu cont serviciu");
    if ((Pornit("ArtPeClase") || Pornit("ValidClasaArt")) && a->Fields(3)->AsLargeInt() == 0)
        Refuz("Introdu clasa");
    if (Pornit("ValidClasaStatArt") && a->Fields(21)->AsLargeInt() == 0)
        Refuz("Introdu clasa statistica");
    if (Pornit("ValidClasaWebArt") && a->Fields(34)->AsLargeInt() == 0)
        Refuz("Introdu clasa web");
    if (Pornit("DenumireUnicaObj") && !DenumireUnicaArt(a->Fields(0)->AsLargeInt(), a->Fields(1)->AsString()))
        Refuz("Mai exista un articol cu aceasta denumire!", "Atentie");
    if (a->Fields(5)->AsLargeInt() != 0 && a->Fields(15)->AsInteger() != 0 && Pornit("VALIDARE_D_URI"))
        Check_D_uri();
    // An OldCodUM of 0 means there is no earlier unit to compare with, so the document search is
    // skipped.
    if (OldCodUM != 0 && a->Fields(4)->AsLargeInt() != OldCodUM)
        CheckUMUtilizat();
    if (Art1_DetailObj && Art1_DetailObj->AnStartCurent == 0 && Art1_DetailObj->LunaStartCurenta == 0)
        Refuz("Nu exista nici o descriere valabila pe luna de lucru");
    if (a->Fields(0)->AsLargeInt() > 0)
    {
        // The stored type is read from the database again, since the table already holds the
        // edited one. New articles, with codes not above 0, have no stored type to compare.
        const String stocat = GetDenumire(a->Fields(0)->AsLargeInt(), "CODARTICOL", "TIPARTICOL", "NART", nullptr);
        if (stocat.trimmed() != a->Fields(2)->AsString().trimmed())
            CheckSchimbareTipArticol();
    }
    if (Art1_DetailObj && NArt1->Active())
    {
        // Finds the description that starts in the month held by Art1_DetailObj, requires a VAT
        // code on it, and passes its values on for JurnaleModificari to use later.
        for (Clona k(NArt1); !k.m.Eof(); k.m.Next())
            if (k.m.FieldByName("AnStart")->AsInteger() == Art1_DetailObj->AnStartCurent &&
                k.m.FieldByName("LunaStart")->AsInteger() == Art1_DetailObj->LunaStartCurenta)
            {
                if (k.m.FieldByName("CodTVA")->AsLargeInt() == 0)
                    Refuz("Nu ai selectat cota de TVA");
                Art1_DetailObj->DirtyGetCurrent(&k.m);
            }
    }

    // the walk over the objects: the object table comes back where it was, whatever happens
    const int64_t inainte = NArtObj->Active() && !NArtObj->IsEmpty() ? NArtObj->Fields(0)->AsLargeInt() : 0;
    // Besides the position, this clears flgFromValidare, so a refusal in the middle of the walk
    // cannot leave the flag raised. The row is found again by its code; a code of 0 means there
    // was no row to go back to.
    struct Revenire
    {
        TArticoleDB *m;
        int64_t cod;
        ~Revenire()
        {
            m->flgFromValidare = false;
            if (m->NArtObj->Active() && cod != 0)
                m->NArtObj->Locate("CodObiect", Variant(static_cast<long long>(cod)));
        }
    } revenire{this, inainte};
    bool ajunsLaDenumiri = false;
    // Once the article's own checks have passed, the defaults are kept even if a later check on
    // names or objects refuses the save. The guard watches the flag by reference, so setting it
    // below is enough.
    struct Implicite
    {
        TArticoleDB *m;
        const bool &activ;
        ~Implicite()
        {
            if (activ)
                m->RetineImplicite();
        }
    } implicite{this, ajunsLaDenumiri};

    if (Pornit("DenumireUnicaObj"))
    {
        ajunsLaDenumiri = true;
        ValideazaUnicitateDenumire();
    }
    ajunsLaDenumiri = true;
    // The objects with an accounting description are gathered once, to avoid a scan per object. If
    // NArtObj1 is closed the set stays empty and the first object is refused.
    std::set<int64_t> cuDescriere;
    if (NArtObj1->Active())
        for (Clona k(NArtObj1); !k.m.Eof(); k.m.Next())
            cuDescriere.insert(k.m.Fields(1)->AsLargeInt());
    const int vamal = ConstInt("ValidArtCodVamal");
    flgFromValidare = true;
    const String denArt = a->Fields(1)->AsString();
    // The real table is walked because CheckUnicitati and ValideazaPreturi read its current row.
    for (NArtObj->First(); !NArtObj->Eof(); NArtObj->Next())
    {
        TDataSet *o = NArtObj;
        const int64_t cod = o->Fields(0)->AsLargeInt();
        const String den = o->Fields(18)->AsString();
        if (ConstInt("WarnProducator") == 1 && o->Fields(2)->AsLargeInt() == 0 && o->Fields(38)->AsInteger() == 0)
            qlvdata::ShowMessage(Format("Nu ai selectat producatorul ## %s",
                                        {o->Fields(63)->AsInteger() == 1 ? denArt + " " + den : denArt}),
                                 "Eroare", qlvdata::TMsgDlgKind::Warning);
        if (!cuDescriere.count(cod))
            Refuz(Format("Nu exista nici o descriere contabila valabila pe luna in lucru##%s", {den}));
        // With serial numbers kept per piece, a single packaging row on the object is enough to
        // refuse.
        if (a->Fields(7)->AsInteger() == 1 && NArtAmb->Active() && !Clona(NArtAmb, "CodObiect = " + IntToStr(cod)).m.IsEmpty())
            Refuz(Format("La articolele gestionate cu serii pe bucata nu poti detalia alte moduri de ambalare !##(%s)",
                         {den}));
        // The distribution limit may equal the days of validity but not exceed them: 45 against 30
        // is refused.
        if (o->Fields(31)->AsInteger() < o->Fields(32)->AsInteger())
            Refuz(Format("Zile limita de distributie prea mare ##(%s)#", {den}));
        ValideazaPreturi(cod);
        CheckUnicitati(cod);
        if (ConstInt("ObligCodInternArt") == 1 && o->Fields(4)->AsString().trimmed().isEmpty())
            Refuz("Introdu codul intern !");
        if (ConstInt("ObligCodExternArt") == 1 && o->Fields(3)->AsString().trimmed().isEmpty())
            Refuz("Introdu codul extern !");
        if (!o->Fields(3)->AsString().isEmpty() && ConstInt("CodExtNumeric") == 1 && !IsNumeric(o->Fields(3)->AsString()))
            Refuz("Codul extern trebuie sa fie numeric ");
        if (ConstInt("ObligMasaArt") == 1 && o->Fields(6)->AsString().trimmed().isEmpty())
            Refuz("Introdu masa !");
        if (ConstInt("ObligVolumArt") == 1 && o->Fields(7)->AsString().trimmed().isEmpty())
            Refuz("Introdu volum !");
        // The two markups are compared only when both are set: a minimum of 25 against 20 is
        // refused, while a 0 on either side passes.
        if (o->Fields(13)->AsFloat() != 0 && o->Fields(15)->AsFloat() != 0 && o->Fields(15)->AsFloat() > o->Fields(13)->AsFloat())
            Refuz("\"Adaos minim validare\" trebuie sa fie mai mic sau egal cu \"Adaos formare pret la NIR\"");
        if (ConstInt("ValidPretMin") == 1 && o->Fields(20)->AsFloat() == 0)
            Refuz("Pret minim neintrodus !");
        // Services are exempt, as they have no mass to enter.
        if (Pornit("ValidMasaArt") && !(o->Fields(6)->AsFloat() > 0) && a->Fields(2)->AsString() != "1")
            Refuz(Format("Nu este completata masa articolului#%s", {o->Fields(8)->AsString()}));
        // Level 2 shows the message and lets the save go on; level 3 shows the same message and
        // stops it.
        if ((vamal == 2 || vamal == 3) && o->Fields(5)->AsString().trimmed().isEmpty())
        {
            qlvdata::ShowMessage("Introdu codul vamal!", "Eroare", qlvdata::TMsgDlgKind::Error);
            if (vamal == 3)
                Abort();
        }
        // every object's own packagings, partner codes and days of validity
        if (const int amb = ConstInt("CodExternUnicAmb"); amb == 1 || amb == 3)
            CheckUnicitatiNartAmb(cod);
        if (Pornit("CodExternUnicCLI"))
            CodExtUnicCLI(cod);
        // Field 33 needs the days of validity to work with, so those days may not stay at 0 once
        // it is set.
        if (o->Fields(33)->AsInteger() > 0 && o->Fields(31)->AsInteger() == 0)
            Refuz("Completeaza zile valabilitate !");
    }
    flgFromValidare = false;
    // A new article has no documents or stock yet, so neither the marks nor the stock warning
    // apply.
    if (NArtTable->NetState() != dsNetInsert)
    {
        JurnaleModificari();
        WarnRelatieUM();
    }
    PreiaInDefaultList();
    // NArtTableAfterNetPost repeats this call when the save has changed monthly data or prices.
    if (TQlvSQLConnection *c = Conexiune(this))
        c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    if (Pornit("NArtTipProdCont"))
        TestProduseProprii();
    // the price category the next new article's first price takes
    int64_t cat = LastCatPretI;
    // Without a category remembered from the session, the one on the default price of the current
    // object is used.
    if (cat < 1 && PRETM->Active() && NArtObj->Active() && !NArtObj->IsEmpty())
        for (Clona k(PRETM, "CodObiect = " + IntToStr(NArtObj->Fields(0)->AsLargeInt())); !k.m.Eof(); k.m.Next())
            if (k.m.Fields(6)->AsInteger() == 1)
            {
                cat = k.m.Fields(2)->AsLargeInt();
                break;
            }
    // The category is kept per firm, and when none was found the value already in the file is left
    // alone.
    if (cat >= 1)
        WriteDefaultInt("ARTIMP_" + IntToStr(g_FirmaCurenta()), "CATPRET", int32_t(cat), "Defaults.Ini");
    CanPost = true;
}

// ---- save, cancel and delete ----

void TArticoleDB::DeblocheazaCoduri()
{
    DeblocheazaCoduriArt("CODINTERN");
    DeblocheazaCoduriArt("CODEXTERN");
}

// The answer is true or the method leaves through Refuz, so a caller gets no false back.
bool TArticoleDB::ObiectStergere(int64_t CodObiect, const String &DenObiect)
{
    if (Obiect_Implicat_In_Tranzactii(CodObiect))
    {
        Refuz("Acest obiect este implicat in tranzactii si nu poate fi sters");
    }
    if (Numar(Conexiune(this), "SELECT COUNT(*) FROM <OWNER>.NPARCAUT WHERE CODART = " + IntToStr(CodObiect)) > 0)
        Refuz("Exista inregistrare in nomenclatorul Parc auto !##" + DenObiect);
    return true;
}

// The article is taken from the list on screen when that has a CodArticol column, because a delete
// can start there while NArtTable stands on another article.
void TArticoleDB::NArtTableBeforeNetDelete(TObject *)
{
    TDataSet *v = NArtTable->CurrentViewDataset();
    const int64_t art = v && v->Active() && v->FindField("CodArticol") ? v->FieldByName("CodArticol")->AsLargeInt()
                                                                      : NArtTable->Fields(0)->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune(this));
    q.SetSQLText("SELECT CODOBIECT FROM <OWNER>.NARTOBJ WHERE CODARTICOL = " + IntToStr(art));
    q.Open();
    // One object used in transactions is enough to refuse the delete of the whole article.
    for (; !q.Eof(); q.Next())
        if (Obiect_Implicat_In_Tranzactii(q.Fields(0)->AsLargeInt()))
            Refuz("Acest obiect este implicat in tranzactii si nu poate fi sters");
    if (Numar(Conexiune(this), "SELECT count(*) FROM <OWNER>.NPARCAUT P INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                               "P.CODART WHERE O.CODARTICOL = " + IntToStr(art)) > 0)
        Refuz("Exista inregistrare in nomenclatorul Parc auto !");
}

// Removes the object's rows from the five detail tables by way of clones, so the rows shown in the
// tables themselves do not decide what is deleted.
void TArticoleDB::StergeDetalii(int64_t CodObiect)
{
    for (TQlvDBDetailTable *t : {PRETM, NAtrObj, NArtObj1, CodExternAlternativ, CodInternAlternativ})
    {
        if (!t->Active())
            continue;
        TMemTable *k = t->Clone();
        // The clone's own filter is saved here and put back after the deletes. Each change of the
        // filter text is made with filtering off, then switched on again.
        const String filtru = k->Filter();
        const bool filtrat = k->Filtered();
        k->SetFiltered(false);
        k->SetFilter("CodObiect = " + IntToStr(CodObiect));
        k->SetFiltered(true);
        // Deletes from the end until the filtered set is empty; going to the last row each round
        // avoids depending on where a delete leaves the cursor.
        for (k->Last(); !k->IsEmpty(); k->Last())
            k->Delete();
        k->SetFiltered(false);
        k->SetFilter(filtru);
        k->SetFiltered(filtrat);
    }
}

// ---- batch codes ----

void TArticoleDB::GenerareCoduriEAN(const String &Camp, TBarCodeTip Tip)
{
    // The suffix picks the constants, for example ValInceputEAN13 and TipCodEAN13. Camp is both a
    // column name and part of a procedure name, so CODEXTERN leads to
    // UPDATE_CODEXTERN_ART_FROM_TMP and another value needs its own procedure on the server.
    const bool ean13 = Tip == bctEAN13;
    const String sufix = ean13 ? "EAN13" : "EAN8";
    const int64_t start = ConstInt("ValInceput" + sufix);
    const int tipCod = ConstInt("TipCod" + sufix);
    String prefix;
    // Only code type 2 uses a prefix. For EAN13 the user may change it, and cancelling the
    // question keeps the configured one.
    if (tipCod == 2)
    {
        TKConst *k = NVLKConst(nullptr);
        TConstObj *c = k ? k->GetConstObj("Prefix" + sufix, true) : nullptr;
        prefix = c ? c->AsString() : String();
        if (ean13 && CerePrefix)
        {
            String tastat = prefix;
            if (CerePrefix("Prefix EAN 13", "Introdu prefix", tastat))
                prefix = tastat;
        }
    }
    if (qlvdata::ShowMessage("Incep generarea de coduri ?", "Atentie !", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    TDataSet *v = NArtTable->CurrentViewDataset();
    const bool cuView = v && v->Active();
    TQlvSQLConnection *c = Conexiune(this);
    Clear_Table_And_Commit("TMP_NARTOBJ", c);
    // Declared after the confirmation, so a No leaves the view untouched. From here on the codes
    // are released and the view reopened even if the generation fails halfway.
    struct Final
    {
        TArticoleDB *m;
        TDataSet *v;
        ~Final()
        {
            m->DeblocheazaCoduri();
            if (v && v->Active())
            {
                v->Close();
                v->Open();
            }
        }
    } final{this, cuView ? v : nullptr};
    TCodeManager cm(start, Camp, Tip, nart, int16_t(tipCod), prefix, nullptr, false, false);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // Only objects without a code are picked, so codes already given are kept; the order by
    // CODOBIECT fixes which object gets the next number first.
    q.SetSQLText("SELECT CODOBIECT, CODARTICOL FROM <OWNER>.NARTOBJ WHERE (" + Camp + " IS NULL OR " + Camp +
                 " = '') AND CODOBIECT <> 0 ORDER BY CODOBIECT");
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        // With a list open, only the articles found in it get codes. The test stands before
        // GetNext, so skipped objects use up no numbers.
        if (cuView && !v->Locate("CodArticol", Variant(static_cast<long long>(q.Fields(1)->AsLargeInt()))))
            continue;
        TQlvDBSQLTable ins(nullptr);
        ins.SetConnection(c);
        ins.SetSQLText("INSERT INTO TMP_NARTOBJ (CODOBIECT, " + Camp + ") VALUES (:cod, :val)");
        ins.Params()[0].SetValue(Variant(static_cast<long long>(q.Fields(0)->AsLargeInt())));
        ins.Params()[1].SetValue(Variant(cm.GetNext()));
        ins.ExecSQL();
    }
    // The new codes wait in the temporary table until this call writes them to the objects in one
    // go.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_GENERARE_CODURI.UPDATE_" + Camp + "_ART_FROM_TMP(); END;");
}

// The server generates the codes by itself, so the open list is closed and reopened to show them.
void TArticoleDB::GenerareCoduriUnice(const String &Camp)
{
    TQlvSQLConnection *c = Conexiune(this);
    c->ExecuteDirect("BEGIN <PERFORM> PKG_GENERARE_CODURI.GEN_ALL_ART_" + Camp + "_UNIC(" + IntToStr(g_UserID(c)) +
                     "); END;");
    if (TDataSet *v = NArtTable->CurrentViewDataset(); v && v->Active())
    {
        v->Close();
        v->Open();
    }
}

// Works on the articles in the list on screen, so its filter decides which service accounts are
// updated; with an empty or closed list nothing happens.
void TArticoleDB::UpdateContServ()
{
    TDataSet *v = NArtTable->CurrentViewDataset();
    if (!v || !v->Active() || v->IsEmpty())
        return;
    if (qlvdata::ShowMessage("Procedura va actualiza conturile de servicii \r pe documentele lunii curente \r\r Continui ?",
                             "Atentie !", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    TQlvSQLConnection *c = Conexiune(this);
    // Rows left from an earlier batch would otherwise be handled together with these.
    Clear_Table_And_Commit("TMP_NARTOBJ", c);
    for (v->First(); !v->Eof(); v->Next())
    {
        if (Text(v, "TipArticol").trimmed() != "1")
            continue;
        TQlvDBSQLTable ins(nullptr);
        ins.SetConnection(c);
        // The temporary table has no column of its own for the account, so CODPLU carries it to
        // UPDATE_CONTSERV.
        ins.SetSQLText("INSERT INTO TMP_NARTOBJ (CODPLU, CODARTICOL) VALUES (:cont, :art)");
        ins.Params()[0].SetValue(Variant(static_cast<long long>(Cod(v, "ContServiciu"))));
        ins.Params()[1].SetValue(Variant(static_cast<long long>(Cod(v, "CodArticol"))));
        ins.ExecSQL();
    }
    c->ExecuteDirect("BEGIN <PERFORM> PKG_NOM_ARTICOL.UPDATE_CONTSERV(); END;");
    qlvdata::ShowMessage("Gata !", String(), qlvdata::TMsgDlgKind::Information);
}

// Notes what is about to be saved while the changes are still pending; NArtTableAfterNetPost acts
// on these flags once the save is done.
void TArticoleDB::NArtTableBeforeNetPost(TObject *)
{
    // the monthly copies of other sessions go when the save changes monthly data or prices
    NeedRefreshLunaFlags = false;
    // A row still in edit is posted first, so that its change is counted below.
    for (TDataSet *d : {static_cast<TDataSet *>(NArtObj1), static_cast<TDataSet *>(NArt1)})
        Posteaza(d);
    int schimbari = 0;
    const std::pair<TDataSet *, const char *> steaguri[] = {
        {NArtObj1, "NARTOBJ_FLG"}, {NArt1, "NART_FLG"}, {PRETM, "PRETM_FLG"}};
    // Each table with changes resets its own flag: with 2 changes in NArtObj1, none in NArt1 and 3
    // in PRETM, NARTOBJ_FLG and PRETM_FLG are reset and the total is 5.
    for (const auto &[d, steag] : steaguri)
        if (d->Active() && d->ChangeCount() > 0)
        {
            schimbari += d->ChangeCount();
            Reset_Luna_Flags(steag, Conexiune(this));
        }
    NeedRefreshLunaFlags = schimbari > 0;
    NeedExportPretAlteSubunit = PRETM->Active() && PRETM->ChangeCount() > 0;
    AdaugareArtCuAtribute = NArtObj->Active() && NArtObj->RecordCount() > 1 && NArtTable->NetState() == dsNetInsert;
    // the row re-read after the save is the edited object's, not the article's first
    auto *props = dynamic_cast<TQlvDBDataViewProps *>(NArtTable->CurrentView());
    // This text replaces the view's usual one for a single save; NArtTableAfterNetPost puts the
    // article filter back.
    if (props && props->Info() == ViewMic_Obj_Art && CodObiectEditat > 0)
        ViewMic_Obj_Art->SQLFilteredByPK()->SetText("SELECT * FROM " + V_OBJ_ART(nullptr) +
                                                    " A_PG WHERE CODOBIECT = " + IntToStr(CodObiectEditat));
    // the form's default prices, then its percentage prices from them
    if (FrmArt && NArtTable->CurrentEditForm() && g_Subunitate(nullptr) > 1 && PRETM->Active())
    {
        // The clone takes over PRETM's current filter, so the search for the default price stays
        // within the rows the form shows, and the user's row does not move.
        TMemTable k(nullptr);
        k.CloneCursor(*PRETM, true);
        k.SetCachedUpdates(true);
        k.SetFilter(PRETM->Filter());
        k.SetFiltered(PRETM->Filtered());
        for (k.First(); !k.Eof(); k.Next())
            if (k.Fields(6)->AsInteger() == 1)
            {
                // the price in lei, not the percentage column beside it: the form recomputes the other rows from it
                FrmArt->PUDefaultLei = k.FieldByName("Lei")->AsFloat();
                FrmArt->PUDefaultValuta = k.Fields(4)->AsFloat();
                FrmArt->AplicaProcente(nullptr);
            }
    }
}

// The order matters: the row is refreshed while the view still has the text set before the save,
// then that text is put back, and CodObiectEditat is cleared after its last use.
void TArticoleDB::NArtTableAfterNetPost(TObject *)
{
    auto *props = dynamic_cast<TQlvDBDataViewProps *>(NArtTable->CurrentView());
    TDataSet *v = NArtTable->CurrentViewDataset();
    const int64_t art = NArtTable->Active() && !NArtTable->IsEmpty() ? NArtTable->Fields(0)->AsLargeInt() : 0;
    if (NeedRefreshLunaFlags)
    {
        if (TQlvSQLConnection *c = Conexiune(this))
            c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        if (auto *s = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(v); s && props && props->Info() && props->Info()->SQLFiltered)
            s->RefreshAtPK(props->Info()->SQLFilteredByPK(), art, dsNetEdit, false);
    }
    DeblocheazaCoduri();
    // The articles held by the constants object are dropped, so later lookups see the saved data.
    if (TKConst *k = NVLKConst(nullptr))
        k->ResetArticole();
    ResetTextFromServer("NArt", art);
    // Puts back the general text, in which <PK_CODE> stands for the article, so that later
    // refreshes are not tied to the object just edited.
    ViewMic_Obj_Art->SQLFilteredByPK()->SetText("SELECT * FROM " + V_OBJ_ART(nullptr) +
                                                " A_PG WHERE CODARTICOL = <PK_CODE>");
    // The list may have moved during the refresh, so it is brought back to the edited object.
    if (v && v->Active() && props && props->Info() == ViewMic_Obj_Art && CodObiectEditat > 0)
        v->Locate("CodObiect", Variant(static_cast<long long>(CodObiectEditat)));
    CodObiectEditat = -1;
    // Prices go to the other subunits when the constant asks for it, this save changed prices, and
    // the form that does the export exists.
    if (ConstInt("AutoExportPretSub") == 1 && NeedExportPretAlteSubunit && FrmArt)
        FrmArt->ExportPretAlteSubunit();
}
