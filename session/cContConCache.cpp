// The monthly nomenclature caches of the constants holder: article tables positioned by code, the month's
// configuration tables kept while the server says they are current, rates, and the small answers built on them.
#include "session/cContCon.h"

#include "session/ConstGlobals.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <vector>

namespace
{
// Serves articles, monthly configuration and exchange rates from tables held in memory, so
// repeated lookups need no server trip. Article caches start empty and gain a row the first time a
// code is asked for. Configuration tables are queries opened whole on first use, then returned as
// they are until a reset destroys them. FlaguriSchimbate ties the resets to the server: it reads
// the flags, has the month's configuration built, then drops the tables not flagged as current.
// The small answers at the end position these shared tables and read the current row, so cursor,
// filter and index are state that callers share.
const QChar CR(13);

// Selects the reader and key field for a cache: the first two kinds are keyed by CODARTICOL, the
// other three by CODOBIECT.
enum ArticleKind
{
    akNArt,
    akNArt1,
    akNArtObj,
    akNArtObj1,
    akObiectLuna
};

// The source's current row appended to the cache by position.
void AdaugaRand(TMemTable *T, TMemTable &Sursa)
{
    T->Append();
    for (int i = 0; i < T->FieldCount() && i < Sursa.FieldCount(); ++i)
    {
        // The field definitions are copied from a reader's result and may be read-only, which
        // would block the assignment below.
        T->Fields(i)->SetReadOnly(false);
        T->Fields(i)->SetValue(Sursa.Fields(i)->Value());
    }
    T->Post();
}

// The rows whose key the cache does not hold yet; cached rows are kept as they are.
void AdaugaLipsa(TMemTable *T, TMemTable &Randuri)
{
    // The first column of the incoming rows must be the code that the cache's active index is
    // built on, since FindKey searches that index.
    for (Randuri.First(); !Randuri.Eof(); Randuri.Next())
        if (!T->FindKey({Variant(static_cast<long long>(Randuri.Fields(0)->AsLargeInt()))}))
            AdaugaRand(T, Randuri);
}
} // namespace

// Without g_AnLuna the code comes from a default TAnLuna. The result serves as the stamp that
// tells BuildArticleCache whether a month-bound cache belongs to the present working month.
int32_t TKConst::WorkingMonthCode() const
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return l.Cod();
}

// ---- article caches ----

bool TKConst::AppendFromReader(TMemTable *T, int kind, int64_t Cod, int32_t An, int32_t Luna, TQlvSQLConnection *c)
{
    TMemTable tmp;
    bool ok = false;
    switch (kind)
    {
    case akNArt:
        ok = X_GetRecordNArt(Cod, tmp, c);
        break;
    case akNArt1:
        ok = X_GetRecordNArt1(Cod, An, Luna, tmp);
        break;
    case akNArtObj:
        ok = X_GetRecordNArtObj(Cod, tmp, c);
        break;
    case akNArtObj1:
        ok = X_GetRecordNArtObj1(Cod, An, Luna, tmp, c);
        break;
    default:
        ok = X_GetInfoObiectLuna(Cod, tmp, c);
        break;
    }
    if (!ok || !T)
        return false;
    tmp.First();
    AdaugaRand(T, tmp);
    return true;
}

// Returns the cache, rebuilding it empty when the connection's Admin string has changed or, if
// luna is given, when the working month has moved. A rebuild destroys the old table, so a pointer
// obtained earlier must not be kept across such a change.
TMemTable *TKConst::BuildArticleCache(std::unique_ptr<TMemTable> &T, String &skema, int32_t *luna, int kind)
{
    const String s = Connection() ? Connection()->Admin() : String();
    if (T && (skema != s || (luna && *luna != WorkingMonthCode())))
        T.reset();
    if (!T)
    {
        // The stamps are stored with the new table because the next call compares against them to
        // decide whether it may be reused.
        skema = s;
        if (luna)
            *luna = WorkingMonthCode();
        auto t = std::make_unique<TMemTable>();
        TMemTable shape;
        // Reading code 0 serves only to learn the reader's column layout. The definitions are
        // copied below, any rows are not, so the cache starts empty.
        switch (kind)
        {
        case akNArt:
            X_GetRecordNArt(0, shape, FConnection);
            break;
        case akNArt1:
            X_GetRecordNArt1(0, 0, 0, shape);
            break;
        case akNArtObj:
            X_GetRecordNArtObj(0, shape, FConnection);
            break;
        case akNArtObj1:
            X_GetRecordNArtObj1(0, 0, 0, shape, FConnection);
            break;
        default:
            X_GetInfoObiectLuna(0, shape, FConnection);
            break;
        }
        t->CopyFieldDefs(shape);
        t->SetCachedUpdates(false);
        const String key = (kind == akNArt || kind == akNArt1) ? "CODARTICOL" : "CODOBIECT";
        t->IndexDefs().Add(key, key);
        t->CreateDataSet();
        // FindKey works on the active index, so the code index has to be selected before any
        // lookup.
        t->SetIndexName(key);
        T = std::move(t);
    }
    return T.get();
}

TMemTable *TKConst::GetNArt()
{
    return BuildArticleCache(fNArt, SkemaNArt, nullptr, akNArt);
}
TMemTable *TKConst::GetNArt1()
{
    return BuildArticleCache(fNArt1, SkemaNArt1, &LunaNArt1, akNArt1);
}
TMemTable *TKConst::GetNArtObj()
{
    return BuildArticleCache(fNArtObj, SkemaNArtObj, nullptr, akNArtObj);
}
TMemTable *TKConst::GetNArtObj1()
{
    return BuildArticleCache(fNArtObj1, SkemaNArtObj1, &LunaNArtObj1, akNArtObj1);
}
TMemTable *TKConst::GetNArtObjLuna()
{
    return BuildArticleCache(fNArtObjLuna, SkemaNArtObjLuna, &LunaNArtObjLuna, akObiectLuna);
}

// Leaves the article cache positioned on Cod, loading the row if needed. The checks go from
// cheapest to dearest: the current row, then the index, then the server. On false the code could
// not be read and the current row must not be taken for it.
bool TKConst::SetRecordNart(int64_t Cod)
{
    TMemTable *t = GetNArt();
    if (t->Fields(0)->AsLargeInt() == Cod)
        return true;
    if (t->FindKey({Variant(static_cast<long long>(Cod))}))
        return true;
    return AppendFromReader(t, akNArt, Cod, 0, 0, FConnection);
}

// The lookup is by code alone; An and Luna matter only when the row has to be loaded. The cache
// itself is discarded when the working month changes.
bool TKConst::SetRecordNart1(int64_t Cod, int32_t An, int32_t Luna)
{
    TMemTable *t = GetNArt1();
    if (t->FindKey({Variant(static_cast<long long>(Cod))}))
        return true;
    return AppendFromReader(t, akNArt1, Cod, An, Luna, nullptr);
}

bool TKConst::SetRecordNartObj(int64_t Cod)
{
    TMemTable *t = GetNArtObj();
    if (t->Fields(0)->AsLargeInt() == Cod)
        return true;
    if (t->FindKey({Variant(static_cast<long long>(Cod))}))
        return true;
    return AppendFromReader(t, akNArtObj, Cod, 0, 0, FConnection);
}

// Loads many objects with one query instead of one per code. All is handed to the reader, and if
// the read fails the cache stays as it was.
void TKConst::GetNartObjInCash(bool All)
{
    TMemTable rows;
    if (X_GetNartObjInCash(All, rows, FConnection))
        AdaugaLipsa(GetNArtObj(), rows);
}

void TKConst::GetNartObjLunaInCash(bool All)
{
    TMemTable rows;
    if (X_GetNartObjLunaInCash(All, rows, FConnection))
        AdaugaLipsa(GetNArtObjLuna(), rows);
}

namespace
{
// The codes are copied to a vector so that this query is finished before callers start further
// reads for each code. Duplicates and codes of zero or below are left out by the SQL.
std::vector<int64_t> CoduriManevra(TQlvSQLConnection *c)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c ? c : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT DISTINCT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC > 0");
    q.Open();
    std::vector<int64_t> r;
    for (; !q.Eof(); q.Next())
        r.push_back(q.Fields(0)->AsLargeInt());
    return r;
}
} // namespace

// Preloads the objects listed in TMP_MANEVRA for the working month, so later calls to
// SetRecordNartObj1 find them in memory.
void TKConst::GetNartObj1InCash()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    for (int64_t cod : CoduriManevra(FConnection))
        SetRecordNartObj1(cod, l.An, l.Luna);
}

// Works in two steps, because TMP_MANEVRA holds object codes: each object is found or loaded
// first, then its CODARTICOL leads to the article. An object that cannot be read is skipped and
// the loop goes on with the next.
void TKConst::GetNartInCash()
{
    TMemTable *o = GetNArtObj();
    TMemTable *a = GetNArt();
    for (int64_t cod : CoduriManevra(FConnection))
    {
        if (!o->FindKey({Variant(static_cast<long long>(cod))}) && !AppendFromReader(o, akNArtObj, cod, 0, 0, FConnection))
            continue;
        // Either branch of the test above leaves the object cache on the row for cod, so this
        // reads the article of that object.
        const int64_t art = o->FieldByName("CODARTICOL")->AsLargeInt();
        if (art > 0 && !a->FindKey({Variant(static_cast<long long>(art))}))
            AppendFromReader(a, akNArt, art, 0, 0, FConnection);
    }
}

// Replaces the cached rows of an object and its article with fresh ones. If the object can no
// longer be read, its old row is already gone and the article cache is left alone.
void TKConst::ActualizareNArturi(int64_t CodObiect)
{
    auto scoate = [](TMemTable *t, int64_t Cod)
    {
        if (t->FindKey({Variant(static_cast<long long>(Cod))}))
            t->Delete();
    };
    TMemTable *o = GetNArtObj();
    scoate(o, CodObiect);
    if (!AppendFromReader(o, akNArtObj, CodObiect, 0, 0, FConnection))
        return;
    // The article code is taken from the newly read row, so an object moved to another article
    // refreshes the new one.
    const int64_t art = o->FieldByName("CODARTICOL")->AsLargeInt();
    TMemTable *a = GetNArt();
    scoate(a, art);
    AppendFromReader(a, akNArt, art, 0, 0, FConnection);
    // Callers can rely on the object cache standing on CodObiect after a successful refresh.
    SetRecordNartObj(CodObiect);
}

bool TKConst::SetRecordNartObj1(int64_t Cod, int32_t An, int32_t Luna)
{
    TMemTable *t = GetNArtObj1();
    if (t->FindKey({Variant(static_cast<long long>(Cod))}))
        return true;
    return AppendFromReader(t, akNArtObj1, Cod, An, Luna, FConnection);
}

bool TKConst::SetInfoObiectLuna(int64_t Cod)
{
    TMemTable *t = GetNArtObjLuna();
    if (t->FindKey({Variant(static_cast<long long>(Cod))}))
        return true;
    return AppendFromReader(t, akObiectLuna, Cod, 0, 0, nullptr);
}

// Frees all five article caches. Pointers from the getters become invalid, and the next getter
// call builds an empty table again.
void TKConst::ResetArticole()
{
    fNArt.reset();
    fNArt1.reset();
    fNArtObj.reset();
    fNArtObj1.reset();
    fNArtObjLuna.reset();
}

// ---- monthly configuration tables ----

TDataSet *TKConst::OpenCache(std::unique_ptr<TQlvDBSQLTable> &X, const String &sql, const String &indexFields)
{
    if (!X)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Connection());
        q->SetSQLText(sql);
        q->Open();
        const int n = q->IndexDefs().Count();
        // The name comes from the number of definitions already present, so a table with none gets
        // "IX0". GestMasterSubunit selects its index by that name.
        const String name = "IX" + IntToStr(n);
        q->IndexDefs().Add(name, indexFields);
        q->SetIndexName(name);
        // X is assigned last, so an exception while opening leaves it empty and the next call
        // tries again.
        X = std::move(q);
    }
    return X.get();
}

TDataSet *TKConst::GetNTaxeLuna()
{
    return OpenCache(fNTaxeLuna, "SELECT * FROM  <OWNER>.TMP_NTAXE_Luna", "CODTAXA");
}
TDataSet *TKConst::GetNTVALuna()
{
    return OpenCache(fNTVALuna, "SELECT * FROM  <OWNER>.TMP_NTVA_Luna", "CODTVA");
}
TDataSet *TKConst::GetNIOArtLuna()
{
    // the month's copy keeps the expense account as its fifth column: callers ask for it by its own name
    return OpenCache(
        fNIOArtLuna,
        "SELECT IL.*, I.CODVANZARE, IL.CONT4 AS CHELTUIELI FROM  <OWNER>.tmp_ioart_luna IL, <OWNER>.IOART I "
        "WHERE I.CODIOART = IL.CODIOART",
        "CODIOART");
}
TDataSet *TKConst::GetNIOPartLuna()
{
    return OpenCache(fNIOPartLuna, "SELECT * FROM <OWNER>.TMP_IOPART_CFGLUNA", "CODIOPART");
}
TDataSet *TKConst::GetNIOPersLuna()
{
    return OpenCache(fNIOPersLuna, "SELECT * FROM <OWNER>.TMP_IOPers_CFGLUNA", "CODIOPERS");
}
TDataSet *TKConst::GetNIOBankLuna()
{
    return OpenCache(fNIOBankLuna, "SELECT * FROM  <OWNER>.tmp_ioBank_luna", "CODIOBANK");
}
TDataSet *TKConst::GetNIOFilialLuna()
{
    return OpenCache(fNIOFilialLuna, "SELECT * FROM  <OWNER>.tmp_ioFilial_luna", "CODIOFILIAL");
}
TDataSet *TKConst::GetIoArt()
{
    return OpenCache(fIoArt, " SELECT CodIoArt, Den_IOArt FROM <OWNER>.IOART ", "CODIOART");
}

namespace
{
// "the monthly record valid in the month": greatest start not after it.
String ValidIn(const String &alias, const String &owner, const String &key, const String &luna)
{
    return alias + ".ANSTART * 12 + " + alias + ".LUNASTART = (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>." +
           owner + " X WHERE X." + key + " = " + alias + "." + key + " AND X.ANSTART * 12 + X.LUNASTART <= " + luna +
           ")";
}

// Gives the month as an SQL expression, for example "2024 * 12 + 3". It becomes part of the query
// text, so a cache built with it stays bound to that month.
String LunaText()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return IntToStr(l.An) + " * 12 + " + IntToStr(l.Luna);
}
} // namespace

// The left join keeps a CODGEST that has no record valid in the month, with its NGEST1 columns
// null. ACCES is 1 for code 0 and for codes in TMP_GESTDEDICATE, and is computed when the query
// opens, so later changes to that list show only after a reset.
TDataSet *TKConst::GetNGest()
{
    const String sql =
        "SELECT G.CODGEST, G1.CODGEST1, G.CODSUBUNIT, G1.Cheltuieli, G1.CheltuieliAux, G1.CheltuieliInd, "
        "G1.CheltuieliAdmin, G1.CheltuieliDesf, G1.Venituri, G1.VenituriK, G.DEN_GEST, G.CODPOSTRETAIL, G1.ORASTART, "
        "CASE WHEN G.CODGEST = 0 OR EXISTS (SELECT 1 FROM <OWNER>.TMP_GESTDEDICATE D WHERE D.CODGEST = G.CODGEST) "
        "THEN 1 ELSE 0 END ACCES, G1.CODCONT" +
        String(CR) + "FROM <OWNER>.NGEST G LEFT JOIN <OWNER>.NGEST1 G1 ON G1.CODGEST = G.CODGEST AND " +
        ValidIn("G1", "NGEST1", "CODGEST", LunaText());
    return OpenCache(fNGest, sql, "CODGEST");
}

TDataSet *TKConst::GetNContLuna()
{
    const String sql = "SELECT C.CodCont, C.SIMBOL, C.TipCont, C.CopiiActivi, C1.CONTSECUNDARG, C1.CONTSECUNDARGO, "
                       "C1.CODCENTRU, C1.CODCENTRUS, C1.CODCENTRUSG, C1.CODCENTRUSGO, C1.CODANALIZANOD" +
                       String(CR) + "FROM <OWNER>.V_NCONT_EXT C, <OWNER>.NCONT1 C1 WHERE C1.CODCONT = C.CODCONT AND " +
                       ValidIn("C1", "NCONT1", "CODCONT", LunaText());
    // This must be noted before OpenCache fills the pointer. Only a newly opened table is switched
    // to the CODCONT index; on later calls the index chosen by a caller stays in force.
    const bool nou = !fNContLuna;
    TDataSet *t = OpenCache(fNContLuna, sql, "CODCONT");
    if (t->IndexDefs().IndexOf("SIMBOL") < 0)
        t->IndexDefs().Add("SIMBOL", "SIMBOL");
    // the lookups switch between the two indexes by these names
    if (nou && t->IndexDefs().IndexOf("CODCONT") < 0)
    {
        t->IndexDefs().Add("CODCONT", "CODCONT");
        t->SetIndexName("CODCONT");
    }
    return t;
}

// Builds a table that links each listed constant, as a TIP number, with its values for the month.
// One list feeds both the CASE and the IN clause, so a new entry is added in one place and every
// selected constant has a number.
TDataSet *TKConst::GetNEste()
{
    struct Rol
    {
        int tip;
        const char *simbol;
    };
    // The symbols are compared with UPPER(K.SIMBOL), so they must be written in capitals. The
    // numbers become TIP, the key by which rows are found.
    static const Rol roluri[] = {{1, "CMIFIX"},
                                 {2, "CSTOPAJSURSA"},
                                 {3, "COBINVENTAR"},
                                 {4, "CMIFIXLEASING"},
                                 {5, "CIMBMIFIX"},
                                 {6, "CCUSTODIE"},
                                 {7, "CMATAMBALAJ"},
                                 {8, "CPRODUSEANIMALE"},
                                 {9, "CMATERIALE"},
                                 {10, "CCONTCHELTAVANS"},
                                 {11, "ARTFARADISCMONETAR"},
                                 {12, "CSEMIFAB"},
                                 {13, "CLASEOBSCOMINT1"},
                                 {14, "SKIPORD"},
                                 {15, "VALIDFACTINTR"},
                                 {16, "ARTDISCACTER"},
                                 {17, "CLASAARTAUTO"},
                                 {18, "EXCLUDIOARTINTERMED"},
                                 {19, "CSERVTVANEDED"}};
    String cases;
    // The first entry adds " WHEN 'CMIFIX' THEN 1".
    for (const Rol &r : roluri)
        cases += " WHEN '" + String(r.simbol) + "' THEN " + IntToStr(r.tip);
    // VALOARE is text, so the account code is converted to text for the join and SIMBOL becomes
    // the account's symbol. CLASEOBSCOMINT1 is the exception and returns its raw value. The left
    // join keeps values that match no account, with a null SIMBOL.
    const String sql =
        "SELECT CASE WHEN UPPER(K.SIMBOL) = 'CLASEOBSCOMINT1' THEN CV.VALOARE ELSE NC.SIMBOL END SIMBOL, CASE "
        "UPPER(K.SIMBOL)" +
        cases + " END TIP, CV.VALOARE" + String(CR) +
        "FROM <OWNER>.CONST1 K JOIN <OWNER>.CONSTLUNA L ON L.CODCONST1 = K.CODCONST1 AND COALESCE(L.USERID, 0) = 0 "
        "AND " +
        ValidIn("L", "CONSTLUNA", "CODCONST1", LunaText()) +
        " JOIN <OWNER>.CONSTVAL CV ON CV.CODCONSTLUNA = "
        "L.CODCONSTLUNA LEFT JOIN <OWNER>.NCONT NC ON " +
        SQL_ToChar("NC.CODCONT") + " = COALESCE(CV.VALOARE, '0')" + String(CR) + "WHERE UPPER(K.SIMBOL) IN (" +
        [&]
    {
        String l;
        for (const Rol &r : roluri)
            l += (l.isEmpty() ? "'" : ", '") + String(r.simbol) + "'";
        return l;
    }() +
        ")";
    return OpenCache(fNEste, sql, "TIP");
}

TDataSet *TKConst::GetNCurs()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Limits how far back rates are loaded. Months count as 30 days, so for 2024 this gives (124 *
    // 12 - 2) * 30 = 44580 and only rows with a greater ZILE are read.
    const int64_t prag = ((int64_t(l.An) - 1900) * 12 - 2) * 30;
    // MonedaV and BancaV are written into the text, so both must be set before the first call
    // after a reset.
    const String sql =
        "SELECT C.ZILE, C.VALOARE, M.SIMBOL FROM <OWNER>.NMONEDE1 C, <OWNER>.NMONEDE M WHERE M.CODMONEDA "
        "= C.CODMONEDA AND C.CODMONEDA = " +
        IntToStr(MonedaV) + " AND C.CODBANK = " + IntToStr(BancaV) + " AND C.ZILE > " + IntToStr(prag) +
        " ORDER BY C.ZILE";
    return OpenCache(fNCurs, sql, "ZILE");
}

// The rows depend on fNPartArray: an empty string gives a table with no rows, "*" gives every
// partner with a record valid in the month, and anything else is read as a comma-separated list of
// codes. The filter is built only when the table has to be opened.
TDataSet *TKConst::GetNPartCaractLuna()
{
    if (!fNPartCaractLuna)
    {
        String filtru;
        if (fNPartArray.isEmpty())
            filtru = " 1=0 AND";
        else if (fNPartArray != "*")
        {
            // The codes travel through TMP_MANEVRA, the same table CoduriManevra reads, so opening
            // this cache affects what the article preloads find there.
            CurataTablaConn("TMP_MANEVRA", Connection());
            std::vector<int64_t> coduri;
            for (const String &item : fNPartArray.split(','))
            {
                int64_t v = 0;
                // Items that are not numbers are dropped: "12,abc,40" gives 12 and 40.
                if (TryStrToInt64(item, v))
                    coduri.push_back(v);
            }
            TQlvDBSQLTable ins(nullptr);
            ins.SetConnection(Connection());
            for (int64_t v : coduri)
                ins.ExecSQL("INSERT INTO <OWNER>.TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(v) + ")");
            // Each filter text ends in AND because the fixed join condition follows it directly.
            filtru = " N.CodPart in (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) AND";
        }
        const String sql = "SELECT N.CODPART, N.DEN_PART, N1.CODIOPART, N1.TipBlocaj FROM <OWNER>.NPART N, "
                           "<OWNER>.NPART1 N1 WHERE" +
                           filtru + " N1.CODPART = N.CODPART AND " + ValidIn("N1", "NPART1", "CODPART", LunaText());
        OpenCache(fNPartCaractLuna, sql, "CODPART");
    }
    return fNPartCaractLuna.get();
}

TDataSet *TKConst::GetNPersCaractLuna()
{
    return OpenCache(fNPersCaractLuna,
                     "SELECT N.CODPERS, N.NUME, N.PRENUME, N1.CODIOPERS, N1.CODFORMATIE, N1.CodCentru FROM "
                     "<OWNER>.NPERS N, <OWNER>.NPERS1 N1 WHERE N1.CODPERS = N.CODPERS AND " +
                         ValidIn("N1", "NPERS1", "CODPERS", LunaText()),
                     "CODPERS");
}

TDataSet *TKConst::GetNBankContCaractLuna()
{
    return OpenCache(fNBankContCaractLuna,
                     "SELECT N.CODBANKCONT, N.NRCONT Den_Cont, N1.CODIOBANCA FROM <OWNER>.NBANKCONT N, "
                     "<OWNER>.NBANKCONT1 N1 WHERE N1.CODBANKCONT = N.CODBANKCONT AND " +
                         ValidIn("N1", "NBANKCONT1", "CODBANKCONT", LunaText()),
                     "CODBANKCONT");
}

TDataSet *TKConst::GetNSubunitCaractLuna()
{
    // OpenCache stores the table only after it has opened, so a failure here leaves the pointer
    // null and null is returned. Callers must test for it, as OnSubunit does, and the next call
    // tries again.
    try
    {
        OpenCache(fNSubunitCaractLuna,
                  "SELECT N.CODSUBUNIT, N.Den_Subunit, N1.CODIOFILIAL, N1.CodTVA, N1.IsFirma, N1.TVALAINCASARE, "
                  "COALESCE(N1.FARACONTA, 0) FaraConta FROM <OWNER>.NSUBUNIT N, <OWNER>.NSUBUNIT1 N1 WHERE N1.CODSUBUNIT = N.CODSUBUNIT AND " +
                      ValidIn("N1", "NSUBUNIT1", "CODSUBUNIT", LunaText()),
                  "CODSUBUNIT");
    }
    catch (const std::exception &)
    {
        // a later read of the closed table raises the data layer's own error
    }
    return fNSubunitCaractLuna.get();
}

// The table is dropped even if the value is unchanged, because its filter was fixed when it
// opened. The next read runs the query for the new list.
void TKConst::SetNPartArray(const String &Value)
{
    fNPartArray = Value;
    fNPartCaractLuna.reset();
}

// A true flag means the server reports these rows as current, so the reset does nothing and the
// open table is kept. The other resets that test a flag follow the same rule, which is why
// FlaguriSchimbate has to set the flags first.
void TKConst::ResetNTaxeLuna()
{
    if (!NTAXE_FLG)
        ResetNTable(fNTaxeLuna);
}
void TKConst::ResetNTVALuna()
{
    if (!NTVA_FLG)
        ResetNTable(fNTVALuna);
}
void TKConst::ResetNIOArtLuna()
{
    if (!IOART_FLG)
        ResetNTable(fNIOArtLuna);
}
void TKConst::ResetNIOPartLuna()
{
    if (!IOPART_FLG)
        ResetNTable(fNIOPartLuna);
}
void TKConst::ResetNIOPersLuna()
{
    if (!IOPERS_FLG)
        ResetNTable(fNIOPersLuna);
}
void TKConst::ResetNIOBankLuna()
{
    if (!IOBANK_FLG)
        ResetNTable(fNIOBankLuna);
}
void TKConst::ResetNIOFilialLuna()
{
    if (!IOFILIAL_FLG)
        ResetNTable(fNIOFilialLuna);
}
void TKConst::ResetIoArt()
{
    if (!IOART_FLG)
        ResetNTable(fIoArt);
}
void TKConst::ResetNGEST()
{
    if (!NGEST1_FLG)
        ResetNTable(fNGest);
}
// No flag guards this one. GlobalContColl is emptied along with the table so that the two are
// renewed together.
void TKConst::ResetNContLuna()
{
    ResetNTable(fNContLuna);
    GlobalContColl->Empty();
}
void TKConst::ResetNEste()
{
    ResetNTable(fNEste);
}
void TKConst::ResetNCurs()
{
    ResetNTable(fNCurs);
}
void TKConst::ResetNPersCaractLuna()
{
    if (!NPERS1_FLG)
        ResetNTable(fNPersCaractLuna);
}
void TKConst::ResetNBankContCaractLuna()
{
    if (!NBANK1_FLG)
        ResetNTable(fNBankContCaractLuna);
}
void TKConst::ResetNSubunitCaractLuna()
{
    if (!NSUBU1_FLG)
        ResetNTable(fNSubunitCaractLuna);
}

// ---- reloadable tables ----

void TKConst::ReopenTable(TQlvDBSQLTable *X, const String &sql)
{
    X->Close();
    X->SetConnection(Connection());
    X->SetSQLText(sql);
    X->Open();
}

void TKConst::ResetNUM1()
{
    ReopenTable(NUM1.get(), "SELECT CODUM, CODUM1, ZECIMALE, SECUNDARA, DEN_UM1 FROM <OWNER>.NUM1");
    // The old definitions are cleared on each reload so the same index names can be added again.
    NUM1->IndexDefs().Clear();
    NUM1->IndexDefs().Add("CODUMP", "CODUM;SECUNDARA");
    NUM1->IndexDefs().Add("CODUM1", "CODUM1");
    NUM1->SetIndexName("CODUM1");
}

void TKConst::ResetGestiuniDedicate()
{
    ReopenTable(GestiuniDedicate.get(), "SELECT * FROM <OWNER>.TMP_GESTDEDICATE");
    GestiuniDedicate->IndexDefs().Clear();
    GestiuniDedicate->IndexDefs().Add("CodGest", "CodGest");
    GestiuniDedicate->SetIndexName("CodGest");
}

void TKConst::ResetClaseDedicate()
{
    ReopenTable(ClaseADedicate.get(), "SELECT * FROM <OWNER>.TMP_CLASEADEDICATE");
    ClaseADedicate->IndexDefs().Clear();
    ClaseADedicate->IndexDefs().Add("CodClaseA", "CodClaseA");
    ClaseADedicate->SetIndexName("CodClaseA");
    ReopenTable(ClasePDedicate.get(), "SELECT * FROM <OWNER>.TMP_ClasePDEDICATE");
    ClasePDedicate->IndexDefs().Clear();
    ClasePDedicate->IndexDefs().Add("CodClaseP", "CodClaseP");
    ClasePDedicate->SetIndexName("CodClaseP");
}

// Indexed by CODSUBUNIT because GestMasterSubunit looks up the master CODGEST of a subunit.
void TKConst::ResetNGESTMaster()
{
    ReopenTable(NGestMaster.get(), "SELECT CODGEST, CODSUBUNIT FROM <OWNER>.NGEST where GMaster = 1");
    NGestMaster->IndexDefs().Clear();
    NGestMaster->IndexDefs().Add("CODSUBUNIT", "CODSUBUNIT");
    NGestMaster->SetIndexName("CODSUBUNIT");
}

// ---- rates, subunits, small answers ----

void TKConst::ResetCONTA()
{
    ResetNCurs();
    NotMusaiGMaster = GetConstObj("ExclusivGMaster", true)->AsInteger() != 1;
    MonedaV = K_ctMonedaSitV->AsInteger();
    BancaV = K_ctBancaSitV->AsInteger();
    // Switched on for now so that GetCurs consults the table instead of answering 1. The
    // configured value is put back further down.
    SitV = true;
    // A rate other than 1 is kept as it is; only the neutral value is replaced with today's rate.
    if (Qlv_Curs == 1)
        Qlv_Curs = GetCurs(double(Date()));
    TDataSet *c = GetNCurs();
    if (c->IsEmpty())
    {
        Qlv_Curs = 1;
        Qlv_Moneda = "Lei";
    }
    else
        Qlv_Moneda = c->FieldByName("Simbol")->AsString();
    SitV = K_ctSitV->AsBoolean();
    if (!SitV)
    {
        MonedaV = 0;
        BancaV = 0;
    }
    ResetNContLuna();
    ResetNEste();
    if (FlaguriSchimbate())
        EmptyAnswerCaches(true, true);
}

// Returns the last rate dated on or before aData, or the earliest one if all are later. With rates
// on days 100 and 110, day 105 gets the one from 100, and so does day 90. It gives 1 when SitV is
// off or there are no rates.
double TKConst::GetCurs(double aData)
{
    if (!SitV)
        return 1;
    TDataSet *c = GetNCurs();
    c->SetFiltered(false);
    c->SetFilter("Zile <= " + IntToStr(std::llround(aData)));
    c->SetFiltered(true);
    if (!c->IsEmpty())
    {
        // The table is ordered by ZILE, so the last row left by the filter is the most recent
        // rate.
        c->Last();
        return c->FieldByName("VALOARE")->AsFloat();
    }
    // Nothing is old enough, so the filter is lifted to see whether there are any rates at all.
    c->SetFiltered(false);
    if (c->IsEmpty())
        return 1;
    c->First();
    return c->FieldByName("VALOARE")->AsFloat();
}

namespace
{
// Positions the table on Cod and tells whether it is there. A null or closed table gives false,
// which the three callers turn into 0 or false. The current row is tried first to spare a search.
bool OnSubunit(TDataSet *t, int64_t Cod)
{
    if (!t || !t->Active())
        return t && t->Active();
    if (!t->IsEmpty() && t->Fields(0)->AsLargeInt() == Cod)
        return true;
    return t->FindKey({Variant(static_cast<long long>(Cod))});
}
} // namespace

int64_t TKConst::GetCodTVAFilial(int64_t Cod)
{
    TDataSet *t = GetNSubunitCaractLuna();
    return OnSubunit(t, Cod) ? t->FieldByName("CodTVA")->AsLargeInt() : 0;
}

bool TKConst::Filiala_ISFirma(int64_t Cod)
{
    TDataSet *t = GetNSubunitCaractLuna();
    return OnSubunit(t, Cod) && t->FieldByName("IsFirma")->AsInteger() == 1;
}

int32_t TKConst::Filiala_ISTVAIncasare(int64_t Cod)
{
    TDataSet *t = GetNSubunitCaractLuna();
    return OnSubunit(t, Cod) ? t->FieldByName("TVALAINCASARE")->AsInteger() : 0;
}

// FActExistaConstrangeriTaxe means the answer must be worked out again. It is cleared only after
// the query succeeds, so an exception leaves the next call to retry.
bool TKConst::getExistaConstrangeriTaxe()
{
    if (FActExistaConstrangeriTaxe)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Connection());
        q.SetSQLText("select Count(*) from <OWNER>.ntaxe ntx where coalesce(ntx.tippart,0) > 0 ");
        q.Open();
        FExistaConstrangeriTaxe = q.Fields(0)->AsInteger() > 0;
        FActExistaConstrangeriTaxe = false;
    }
    return FExistaConstrangeriTaxe;
}

// Looks for a master first. Without one, and only if NotMusaiGMaster allows it, the first nonzero
// CodGest of the subunit is taken. Zero means none was found.
int64_t TKConst::GestMasterSubunit(int64_t CodSubunit)
{
    if (NGestMaster->Active() && NGestMaster->FindKey({Variant(static_cast<long long>(CodSubunit))}))
        return NGestMaster->FieldByName("CODGEST")->AsLargeInt();
    if (!NotMusaiGMaster)
        return 0;
    TDataSet *g = GetNGest();
    // The key index is switched off so the scan follows the table's unindexed order, which decides
    // which match comes first. It is selected again afterwards because the table is shared with
    // lookups by code.
    g->SetIndexName(String());
    int64_t r = 0;
    for (g->First(); !g->Eof(); g->Next())
        if (g->FieldByName("CodGest")->AsLargeInt() != 0 && g->FieldByName("CodSubunit")->AsLargeInt() == CodSubunit)
        {
            r = g->FieldByName("CodGest")->AsLargeInt();
            break;
        }
    g->SetIndexName("IX0");
    return r;
}

// "?" marks a value not loaded yet. An empty table is remembered as "NULL" and not asked again,
// while a failed query leaves "?" so the next call retries.
String TKConst::GetJurnalShort()
{
    if (fJurnalShort == "?")
    {
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Connection());
            q.SetSQLText(" SELECT * FROM <OWNER>.JURNALSHORT");
            q.Open();
            fJurnalShort = q.Eof() ? String("NULL") : q.Fields(0)->AsString();
        }
        catch (const std::exception &)
        {
            fJurnalShort = "?";
        }
    }
    return fJurnalShort;
}

bool TKConst::IsJurnalShort(int32_t Tag)
{
    try
    {
        // The commas on both sides force a whole match: in ",15,20," the tag 15 is found but 5 is
        // not. The stored list therefore needs a comma at each end.
        return GetJurnalShort().contains("," + IntToStr(Tag) + ",");
    }
    catch (...)
    {
        return false;
    }
}

// ---- freshness of the month's configuration ----

bool TKConst::FlaguriSchimbate()
{
    // Everything starts as not current, so a user without a flags row, or a column that is absent,
    // leads to a reload and not to stale data.
    for (bool *f :
         {&NPART1_FLG, &NBANK1_FLG, &NPERS1_FLG, &NSUBU1_FLG, &NGEST1_FLG, &NART_FLG, &NARTOBJ_FLG, &IOART_FLG,
          &NTVA_FLG, &NTAXE_FLG, &IOPART_FLG, &IOPERS_FLG, &TARIFE_FLG, &PRETM_FLG, &IOFILIAL_FLG, &IOBANK_FLG})
        *f = false;
    TQlvSQLConnection *c = Connection();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(" SELECT * FROM <OWNER>.luna_records_flags where UserID = " + IntToStr(g_UserID(c)));
    q.Open();
    if (!q.Eof())
    {
        // If the suffixed column exists, the suffixed set is read, for example IOART_FLG_CONTA in
        // place of IOART_FLG. TARIFE_FLG and PRETM_FLG are read without a suffix in both cases.
        sCONTA = q.FindField("NART_FLG_CONTA") ? String("_CONTA") : String();
        auto flag = [&](const String &col)
        {
            TField *f = q.FindField(col);
            return f && f->AsInteger() == 1;
        };
        NART_FLG = flag("NART_FLG" + sCONTA);
        NARTOBJ_FLG = flag("NARTOBJ_FLG" + sCONTA);
        IOART_FLG = flag("IOART_FLG" + sCONTA);
        NTVA_FLG = flag("NTVA_FLG" + sCONTA);
        NTAXE_FLG = flag("NTAXE_FLG" + sCONTA);
        IOPART_FLG = flag("IOPART_FLG" + sCONTA);
        IOPERS_FLG = flag("IOPERS_FLG" + sCONTA);
        IOFILIAL_FLG = flag("IOFILIAL_FLG" + sCONTA);
        IOBANK_FLG = flag("IOBANK_FLG" + sCONTA);
        TARIFE_FLG = flag("TARIFE_FLG");
        PRETM_FLG = flag("PRETM_FLG");
        if (!sCONTA.isEmpty())
        {
            NPART1_FLG = flag("NPART1_FLG" + sCONTA);
            NBANK1_FLG = flag("NBANK1_FLG" + sCONTA);
            NPERS1_FLG = flag("NPERS1_FLG" + sCONTA);
            NGEST1_FLG = flag("NGEST1_FLG" + sCONTA);
        }
    }
    q.Close();
    // The flags are read before this call, so they describe the state before the configuration is
    // built. The tables are dropped after it, so their next opening sees the new content.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    ResetLunaTables();
    return true;
}

// Expects the flags to be set already, since the resets below test them. The partner table is
// dropped regardless: with FreezeConta it will next load all partners, otherwise it stays empty
// until SetNPartArray is given codes.
void TKConst::ResetLunaTables()
{
    SetNPartArray(FreezeConta() ? String("*") : String());
    ResetNBankContCaractLuna();
    ResetNPersCaractLuna();
    ResetNSubunitCaractLuna();
    ResetNGEST();
    ResetIoArt();
    ResetNIOArtLuna();
    ResetNIOPartLuna();
    ResetNIOPersLuna();
    ResetNIOBankLuna();
    ResetNIOFilialLuna();
    ResetNTaxeLuna();
    ResetNTVALuna();
}

// Empties the seven common collections in every case; the two switches add the remaining ones for
// callers that need them.
void TKConst::EmptyAnswerCaches(bool withNededChelt, bool withDestVal)
{
    for (auto *c : {&GlobalNestColl, &GlobalMifixColl, &GlobalObInvColl, &GlobalStopajColl, &GlobalMatColl,
                    &GlobalProdColl, &GlobalSemifColl})
        (*c)->Empty();
    if (withNededChelt)
        GlobalNededCheltColl->Empty();
    if (withDestVal)
        GlobalDestValColl->Empty();
}

// Called with a code for the kind of configuration that changed. The matching flag goes to
// Reset_Luna_Flags first, because FlaguriSchimbate then reads the flags to decide what to drop. A
// code with no case resets no flag, but the re-read still takes place.
void TKConst::UpdateGlobalNestColl(int16_t tcjXX, int64_t)
{
    EmptyAnswerCaches(false, true);
    String flag;
    switch (tcjXX)
    {
    case 2:
    case -2:
        flag = "NTVA_FLG";
        break;
    case 3:
        flag = "IOART_FLG";
        break;
    case 4:
        flag = "IOPART_FLG";
        break;
    case 5:
        flag = "IOPERS_FLG";
        break;
    case 6:
        flag = "IOBANK_FLG";
        break;
    case 7:
        flag = "IOFILIAL_FLG";
        break;
    case 9:
        flag = "NTAXE_FLG";
        break;
    case 10:
        flag = "NGEST1_FLG_CONTA";
        break;
    default:
        break;
    }
    if (!flag.isEmpty())
        Reset_Luna_Flags(flag, Connection());
    FlaguriSchimbate();
}

// Destroys the table, so no caller may hold a pointer from its getter across this call. The next
// getter call runs the query again.
void TKConst::ResetNTable(std::unique_ptr<TQlvDBSQLTable> &X)
{
    X.reset();
}
