// Monthly records of nomenclatures: the version in force in a month (greatest ANSTART * 12 + LUNASTART not
// above it), on Oracle through the packages' cursors, on PostgreSQL through queries of their own.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

using namespace qlvtools;

namespace
{
String M(int32_t An, int32_t Luna)
{
    // Numbers the months consecutively, so versions compare across years: December 2023 gives
    // 24288, January 2024 gives 24289 and March 2024 gives 24291.
    return IntToStr(int64_t(An) * 12 + Luna);
}

String InVigoare(const String &Alias, const String &m)
{
    // Only an upper bound: it lets through each version started by then. With starts at 24280 and
    // 24290 and m = 24291 both pass, so the query must also sort descending and keep one row to
    // get 24290.
    return Alias + ".ANSTART * 12 + " + Alias + ".LUNASTART <= " + m;
}

// Copies a query's whole result into the caller's table.
void Incarca(TMemTable &Table, const String &Sql, TQlvSQLConnection *c)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(c));
    q.SetSQLText(Sql);
    q.Open();
    // The caller's table is closed before it takes the new rows, so it may be passed in open from
    // an earlier look-up. First() leaves it on the row that the Col0 checks and the callers read.
    Table.Close();
    Table.SetData(q);
    Table.First();
}

// The package's cursor for the arguments into the caller's table.
void IncarcaCursor(TMemTable &Table, const String &Functie, const std::vector<Arg> &Args, TQlvSQLConnection *c)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(c));
    sp.SetProcName(Functie);
    sp.Prepare();
    // Parameter 0 is left for the function's result, so the first argument goes to index 1. Args
    // must follow the order of the package function's parameters.
    for (size_t i = 0; i < Args.size(); ++i)
        SetArg(sp.Params()[int(i) + 1], Args[i]);
    sp.Open();
    Table.Close();
    Table.SetData(sp);
    Table.First();
}

bool Col0NeNegativ(TMemTable &t)
{
    // An empty table and a negative code both count as not found, while 0 counts as found.
    return !t.Eof() && t.Fields(0)->AsLargeInt() >= 0;
}

bool Col0PesteMinus1(TMemTable &t)
{
    // A text comparison, since the first column need not be a number: GetTVAuriLuna has a name
    // there. "-1" and an empty text fail; "0" and "15" pass because digits sort after the minus
    // sign.
    return !t.Eof() && t.Fields(0)->AsString() > String("-1");
}

// Partner, person and bank account: the type named by the item's version in force, then that type's version.
String SqlCaract(const String &Tabela1, const String &Cheie, const String &CampTip, const String &TabelaIo1,
                 const String &CheieIo, int64_t Cod, const String &m)
{
    // Two separate choices are made for the same month: the inner query takes the item's latest
    // version and reads its type, the outer one takes that type's latest version. If the item has
    // no version yet, the inner query gives NULL and no row comes back. The inner LIMIT 1 is
    // required, since the comparison accepts a single value. Table and column names are joined in
    // as text, so pass only constants.
    return "SELECT IO.* FROM <OWNER>." + TabelaIo1 + " IO WHERE IO." + CheieIo + " = (SELECT V." + CampTip +
           " FROM <OWNER>." + Tabela1 + " V WHERE V." + Cheie + " = " + IntToStr(Cod) + " AND " + InVigoare("V", m) +
           " ORDER BY V.ANSTART * 12 + V.LUNASTART DESC LIMIT 1) AND " + InVigoare("IO", m) +
           " ORDER BY IO.ANSTART * 12 + IO.LUNASTART DESC LIMIT 1";
}

// The version and kind of the characterisation a monthly look-up found; -1 and -1 when it found none.
bool CaractGasita(bool Gasita, TMemTable &t, int64_t &CodVersiune, int64_t &CodTip)
{
    // Reads by position: column 0 must be the version and column 1 the type. On PostgreSQL the
    // rows come from SELECT IO.*, so the column order of the table matters here. The fields are
    // touched only when a row was found.
    CodVersiune = Gasita ? t.Fields(0)->AsLargeInt() : -1;
    CodTip = Gasita ? t.Fields(1)->AsLargeInt() : -1;
    return Gasita;
}
} // namespace

bool GetRecordIoArt(int64_t CodIoart, TQlvDBMemTable &DataSet, int32_t An, int32_t Luna, TQlvSQLConnection *aConnection,
                    TKConst *aKconst)
{
    if (DataSet.Active())
        DataSet.Close();
    const TAnLuna lucru = fg_AnLuna_Lucru(aConnection);
    // Year and month default separately: with a working month of March 2024, An = 0 and Luna = 5
    // mean May 2024.
    const int32_t an = An == 0 ? lucru.An : An;
    const int32_t luna = Luna == 0 ? lucru.Luna : Luna;
    // The cache holds the working month only: any other month is asked of the server.
    TKConst *k = NVLKConst(aKconst);
    if (k && an == lucru.An && luna == lucru.Luna)
    {
        // Locate moves the current row of the cache itself, which belongs to the TKConst object
        // and not to this call. An article missing from the cache is not an error: the search goes
        // on at the server.
        TDataSet *cache = k->GetNIOArtLuna();
        if (cache && cache->Locate("CODIOART", Variant(static_cast<long long>(CodIoart))))
        {
            // The caller's table takes over the cache's structure, so the loop below can pair the
            // fields by index.
            DataSet.CopyFieldDefs(*cache);
            DataSet.CreateDataSet();
            DataSet.Append();
            for (int i = 0; i < cache->FieldCount(); ++i)
            {
                TField *f = DataSet.Fields(i);
                // A field copied with a read-only flag would refuse the value, so the flag is
                // cleared before the assignment.
                f->SetReadOnly(false);
                f->SetValue(cache->Fields(i)->Value());
            }
            DataSet.Post();
            return true;
        }
    }
    // The left join adds CODVANZARE from the article's head and keeps the version row even if no
    // head matches. This query uses the defaulted an and luna; the Oracle function gets An and
    // Luna as given, zeros included.
    if (Quelvar_POSTGRES)
        Incarca(DataSet,
                "SELECT V.*, I.CODVANZARE FROM <OWNER>.IOART1 V LEFT JOIN <OWNER>.IOART I ON I.CODIOART = V.CODIOART "
                "WHERE V.CODIOART = " +
                    IntToStr(CodIoart) + " AND " + InVigoare("V", M(an, luna)) +
                    " ORDER BY V.ANSTART * 12 + V.LUNASTART DESC LIMIT 1",
                aConnection);
    else
        IncarcaCursor(DataSet, "PKG_SELECTARTICOLE.GETRECORDIOART", {CodIoart, int64_t(An), int64_t(Luna)},
                      aConnection);
    return Col0PesteMinus1(DataSet);
}

void GetValConstantaInCursor(const String &Simbol, int32_t An, int32_t Luna, TMemTable &Table)
{
    if (!Quelvar_POSTGRES)
    {
        IncarcaCursor(Table, "PKG_CATEGCONST.GETVALCONSTANTAINCURSOR", {Simbol, int64_t(An), int64_t(Luna)}, nullptr);
        return;
    }
    // On PostgreSQL a month before the initial one is raised to it, so early requests still find
    // the first values. With an initial month of January 2020 (24241), a request for May 2019
    // (24233) is answered as 24241.
    int64_t m = int64_t(An) * 12 + Luna;
    if (g_AnLuna)
    {
        const TAnLuna i = g_AnLuna->Initial();
        m = std::max(m, int64_t(i.An) * 12 + i.Luna);
    }
    const String ms = IntToStr(m);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    // The inner query picks one CONSTLUNA record and the outer one returns its value. A category
    // of type G accepts only records with USERID 0 or NULL, type U only the current user's. The
    // symbol matches regardless of case. When nothing matches the table stays empty, and as no
    // result is returned the caller has to test Eof.
    q.SetSQLText("SELECT CV.VALOARE FROM <OWNER>.CONSTVAL CV WHERE CV.CODCONSTLUNA = ("
                 " SELECT CL.CODCONSTLUNA FROM <OWNER>.CONSTLUNA CL, <OWNER>.CONST1 C1, <OWNER>.CATEGCONST CC"
                 " WHERE CL.CODCONST1 = C1.CODCONST1 AND CC.CODCATEG = C1.CODCATEG"
                 " AND UPPER(C1.SIMBOL) = UPPER(:simbol)"
                 " AND ((CC.TIPCATEG = 'G' AND COALESCE(CL.USERID, 0) = 0) OR (CC.TIPCATEG = 'U' AND CL.USERID = " +
                 IntToStr(g_UserID()) + "))" + " AND " + InVigoare("CL", ms) +
                 " ORDER BY CL.ANSTART * 12 + CL.LUNASTART DESC LIMIT 1)");
    // The symbol is bound as a parameter because it is free text: a quote in it would otherwise
    // break the statement.
    q.ParamByName("simbol").SetAsString(Simbol);
    q.Open();
    Table.Close();
    Table.SetData(q);
    Table.First();
}

bool GetRecordPartCaractLuna(int32_t CodPart, int32_t An, int32_t Luna, TMemTable &Table,
                             TQlvSQLConnection *aConnection)
{
    if (Quelvar_POSTGRES)
    {
        Incarca(Table, SqlCaract("NPART1", "CODPART", "CODIOPART", "IOPART1", "CODIOPART", CodPart, M(An, Luna)),
                aConnection);
        // The PostgreSQL query reports a missing record by returning no row, so Eof is enough; for
        // the Oracle cursor a negative first column also means not found.
        return !Table.Eof();
    }
    IncarcaCursor(Table, "PKG_NOMPART.GET_RECORD_PART_CARACT_LUNA", {int64_t(CodPart), int64_t(An), int64_t(Luna)},
                  aConnection);
    return Col0NeNegativ(Table);
}

bool GetRecordPersCaractLuna(int64_t CodPers, int32_t An, int32_t Luna, TMemTable &Table,
                             TQlvSQLConnection *aConnection)
{
    if (Quelvar_POSTGRES)
    {
        Incarca(Table, SqlCaract("NPERS1", "CODPERS", "CODIOPERS", "IOPERS1", "CODIOPERS", CodPers, M(An, Luna)),
                aConnection);
        return !Table.Eof();
    }
    IncarcaCursor(Table, "PKG_NOMPERS.GET_RECORD_PERS_CARACT_LUNA", {CodPers, int64_t(An), int64_t(Luna)}, aConnection);
    return Col0NeNegativ(Table);
}

bool GetRecordBankContCaractLuna(int64_t CodBankCont, int32_t An, int32_t Luna, TMemTable &Table,
                                 TQlvSQLConnection *aConnection)
{
    // The type column is named differently on the two sides, CODIOBANCA in NBANKCONT1 and
    // CODIOBANK in IOBANK1, so the two arguments must not be made equal. One check after both
    // branches works because it also rejects an empty table.
    if (Quelvar_POSTGRES)
        Incarca(Table,
                SqlCaract("NBANKCONT1", "CODBANKCONT", "CODIOBANCA", "IOBANK1", "CODIOBANK", CodBankCont, M(An, Luna)),
                aConnection);
    else
        IncarcaCursor(Table, "PKG_CONTURIBANCI.GET_RECORD_COD_CARACT_LUNA", {CodBankCont, int64_t(An), int64_t(Luna)},
                      aConnection);
    return Col0NeNegativ(Table);
}

bool PartAreCaractContabInLuna(int32_t CodPart, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip)
{
    TMemTable t(nullptr);
    // t is passed by reference, so CaractGasita reads it only after the look-up, evaluated as its
    // first argument, has filled it.
    return CaractGasita(GetRecordPartCaractLuna(CodPart, An, Luna, t), t, CodVersiune, CodTip);
}

bool PersAreCaractContabInLuna(int64_t CodPers, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip)
{
    TMemTable t(nullptr);
    return CaractGasita(GetRecordPersCaractLuna(CodPers, An, Luna, t), t, CodVersiune, CodTip);
}

bool BankContAreCaractContabInLuna(int64_t CodBankCont, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip,
                                   TQlvSQLConnection *aConnection)
{
    TMemTable t(nullptr);
    // On failure CodVersiune and CodTip keep the caller's values, whereas the partner and person
    // variants set them to -1. Callers should initialise them or read them only after true.
    if (!GetRecordBankContCaractLuna(CodBankCont, An, Luna, t, aConnection))
        return false;
    CodVersiune = t.Fields(0)->AsLargeInt();
    CodTip = t.Fields(1)->AsLargeInt();
    return true;
}

bool SubunitAreCaractContabInLuna(int64_t CodSubunit, int32_t An, int32_t Luna, int64_t &CodVersiune, int64_t &CodTip)
{
    int64_t tip = -1;
    // The trailing 0 only holds the place of the fourth parameter, through which the function
    // returns the type. With the result at index 0 that is Params()[4], read in the callback while
    // the procedure object still exists.
    const int64_t r = AsInt0(CallFunc("PKG_NOMSUBUNIT.GET_SUBUNIT_COD_CARACT_LUNA",
                                      {CodSubunit, int64_t(An), int64_t(Luna), int64_t(0)}, nullptr,
                                      [&](TQlvDBStoredProc &sp) { tip = sp.Params()[4].AsLargeInt(); }));
    if (r > 0)
    {
        CodVersiune = r;
        CodTip = tip;
        return true;
    }
    CodVersiune = -1;
    CodTip = -1;
    return false;
}

bool ContulExistaInLuna(int32_t CodCont, int32_t An, int32_t Luna, int64_t &Cod)
{
    const int64_t r =
        AsInt0(CallFunc("PKG_PLANCONTURI.GET_CONT_COD_CARACT_LUNA", {int64_t(CodCont), int64_t(An), int64_t(Luna)}));
    // Zero and negative answers both become -1, so Cod is either a positive code or -1.
    Cod = r > 0 ? r : -1;
    return r > 0;
}

bool ContulSExistaInLuna(int32_t CodCont, int32_t An, int32_t Luna, int64_t &Cod)
{
    // Same contract as ContulExistaInLuna, asked of PKG_PLANCONTSEC.
    const int64_t r =
        AsInt0(CallFunc("PKG_PLANCONTSEC.GET_CONT_COD_CARACT_LUNA", {int64_t(CodCont), int64_t(An), int64_t(Luna)}));
    Cod = r > 0 ? r : -1;
    return r > 0;
}

bool GetTVAuriLuna(int32_t An, int32_t Luna, TMemTable &Table)
{
    if (Quelvar_POSTGRES)
    {
        // The subquery runs per rate and picks its version in force. A rate with no version by
        // that month still gives a row, with NULL in the V columns. DEN_TVA must stay the first
        // column: the check below and the message in ValideazaAnaliticTVANeex read it by index.
        const String m = M(An, Luna);
        Incarca(Table,
                "SELECT T.DENUMIRE AS DEN_TVA, V.* FROM <OWNER>.NTVA T LEFT JOIN <OWNER>.NTVA1 V ON V.CODNTVA1 = "
                "(SELECT X.CODNTVA1 FROM <OWNER>.NTVA1 X WHERE X.CODTVA = T.CODTVA AND " +
                    InVigoare("X", m) +
                    " ORDER BY X.ANSTART * 12 + X.LUNASTART DESC LIMIT 1) WHERE T.CODTVA <> 0 ORDER BY T.CODTVA",
                nullptr);
    }
    else
        IncarcaCursor(Table, "PKG_NOMTVA.GETCURSORTVAURILUNA", {int64_t(An), int64_t(Luna)}, nullptr);
    return Col0PesteMinus1(Table);
}

bool GetRecNArtCli(int64_t CodObiect, int64_t CodAux, TQlvDBSQLTable &t, bool PeClase)
{
    try
    {
        auto deschide = [&](const String &conditie)
        {
            // The same table is reused for each attempt, so it is closed first. After success it
            // stays open on the row found, for the caller to read.
            t.Close();
            t.SetConnection(Conn(nullptr));
            t.SetSQLText("SELECT * FROM <OWNER>.NARTCLI WHERE CODOBIECT = " + IntToStr(CodObiect) + " AND " + conditie);
            t.Open();
            return !t.Eof() && t.Fields(0)->AsLargeInt() >= 0;
        };
        // Here CodAux is a class code; otherwise it is a partner code.
        if (PeClase)
            return deschide("CODCLASEP = " + IntToStr(CodAux));
        // The partner's own row wins over that of its class. For partner 12 in class 3, the class
        // row is looked up only when no row exists for partner 12.
        if (deschide("CODPART = " + IntToStr(CodAux)))
            return true;
        return deschide("CODCLASEP = (SELECT P.CODCLASA FROM <OWNER>.NPART P WHERE P.CODPART = " + IntToStr(CodAux) +
                        ")");
    }
    catch (...)
    {
        // A failed query gives the same answer as a missing row.
        return false;
    }
}

bool GetRecordNArtCli(int64_t CodObiect, int64_t CodPart, TQlvDBSQLTable &t)
{
    return GetRecNArtCli(CodObiect, CodPart, t, false);
}
