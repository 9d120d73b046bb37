// One fact about a partner, a location, a delegate or a bank account, read without the partner module.
#include "nomenclatures/NPartDB.h"

#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

// Months are compared as one running number, year * 12 + month, so the order holds across a year
// end: December 2023 is 24288 and January 2024 is 24289. The inner MAX takes the latest start not
// after the asked month. For March 2024 (24291), records starting at 24277 and 24289 give the
// second, while one starting at 24292 is left out. With no earlier start, MAX is null, the
// comparison matches nothing and the result is false.
bool RecordInForta(const String &Tabela, const String &Cheie, int64_t Cod, int32_t An, int32_t Luna,
                   TQlvDBSQLTable *Query)
{
    const String cod = IntToStr(Cod);
    const String luna = IntToStr(int64_t(An) * 12 + Luna);
    Query->Close();
    // A connection the caller has already set is kept, so the read can run inside that
    // connection's own transaction.
    if (!Query->Connection())
        Query->SetConnection(Qlv32_MainSQLConnection);
    Query->SetSQLText("SELECT * FROM <OWNER>." + Tabela + " WHERE " + Cheie + " = " + cod +
                      " AND ANSTART * 12 + LUNASTART = (SELECT MAX(ANSTART * 12 + LUNASTART) FROM <OWNER>." + Tabela +
                      " WHERE " + Cheie + " = " + cod + " AND ANSTART * 12 + LUNASTART <= " + luna + ")");
    Query->Open();
    return !Query->Eof();
}

// Reads the first column of the first row. No row and a null value both give 0, so callers cannot
// tell a missing record from an empty field.
int64_t Scalar(const String &Sql, TQlvSQLConnection *c = nullptr)
{
    auto q = qlvtools::OpenSql(Sql, c);
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

// Adds its line after whatever text the query already holds and runs the whole. A caller that
// reuses a query must clear it first, unlike with the location readers here, which clear the text
// themselves. The connection is replaced by the main one even when the query came with another.
void Adauga(TQlvDBSQLTable *Query, const String &Linie)
{
    Query->Close();
    Query->SetConnection(Qlv32_MainSQLConnection);
    Query->SQL().Add(Linie);
    Query->Open();
}

// The postal code carries the alias A, so a select using this list must name the location table A.
const String Adresa = "SECTOR,STRADA,NR1, NR2, BLOC, SCARA, ETAJ, APART,A.CODPOSTAL";
} // namespace

bool GetRecordNPart1(int64_t CodPart, int32_t An, int32_t Luna, TQlvDBSQLTable *Query)
{
    return RecordInForta("NPART1", "CODPART", CodPart, An, Luna, Query);
}

bool GetRecordNAgenda1(int64_t CodAgenda, int32_t An, int32_t Luna, TQlvDBSQLTable *Query)
{
    return RecordInForta("NAGENDA1", "CODAGENDA", CodAgenda, An, Luna, Query);
}

int64_t GetCodTipSediu(int64_t CodAgenda)
{
    return Scalar("SELECT CODTIPSEDIU FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + Cod(CodAgenda));
}

int64_t GetMonedaPartener(int64_t CodPart)
{
    return Scalar("SELECT CodMoneda FROM <OWNER>.NPART WHERE CODPART = " + Cod(CodPart));
}

// True only for an existing natural person with no fiscal code row or an empty code. A company or
// an unknown partner finds no row and gives false, because the kind is part of the WHERE.
bool PersoanaFisicaFaraCNP(int64_t CodPart, bool ShowMessages, TQlvSQLConnection *aConnection)
{
    // The left join keeps a person who has no fiscal code row, and COALESCE turns the missing key
    // into 0, which the test below relies on.
    auto q = qlvtools::OpenSql("SELECT COALESCE(CF.COD_CODFISCAL, 0), CF.CODFISCAL FROM <OWNER>.NPART P LEFT JOIN "
                               "<OWNER>.NPARTCODFISC CF ON CF.CODPART = P.CODPART WHERE P.PersoanaFizica = 1 AND "
                               "P.CODPART = " +
                                   Cod(CodPart),
                               aConnection);
    if (q->Eof())
        return false;
    const int64_t cheie = q->Fields(0)->AsLargeInt();
    String cnp = q->Fields(1)->AsString();
    const bool rezultat = !(cheie != 0 && !cnp.isEmpty());
    // A stored code also goes through the CNP check, but that outcome does not change the result:
    // a code that is present but malformed still gives false.
    if (cheie > 0)
        ValideazaCNP(cnp, "Persoana fizica", !ShowMessages);
    if (ShowMessages && rezultat)
        qlvdata::ShowMessage("CNP eronat!``", "Atentie", qlvdata::TMsgDlgKind::Warning);
    return rezultat;
}

int32_t GetTipPartener(int64_t CodPart, int64_t CodCodFiscal, int64_t CodAgenda, bool &CodFiscalOk, bool &LocatieOk,
                       TQlvSQLConnection *aConnection)
{
    CodFiscalOk = false;
    // The fiscal code and location conditions sit in the ON clauses, not in the WHERE. A code or
    // location of another partner then only leaves its column null, and the partner's kind is
    // still returned.
    auto q = qlvtools::OpenSql("SELECT P.PersoanaFizica, CF.CODPart, A.CodPart FROM <OWNER>.NPART P LEFT JOIN "
                               "<OWNER>.NPARTCODFISC CF ON CF.CODPART = P.CODPART AND CF.COD_CODFISCAL = " +
                                   Cod(CodCodFiscal) + " LEFT JOIN <OWNER>.NAGENDA A ON A.CODPART = P.CODPART AND "
                                   "A.CODAGENDA = " +
                                   Cod(CodAgenda) + " WHERE P.CODPART = " + Cod(CodPart),
                               aConnection);
    const int32_t tip = q->Eof() ? 0 : int32_t(q->Fields(0)->AsInteger());
    const int64_t partCF = q->Eof() ? 0 : q->Fields(1)->AsLargeInt();
    const int64_t partLoc = q->Eof() ? 0 : q->Fields(2)->AsLargeInt();
    // Kind 1, a natural person, passes whatever fiscal code was given; for other kinds the joined
    // row must belong to this partner.
    CodFiscalOk = tip == 1 || partCF == CodPart;
    LocatieOk = partLoc == CodPart;
    return tip;
}

String GetDenPart(int64_t CodPart)
{
    const Variant v = qlvtools::CallFunc("PKG_NOMPART.GET_DENPART", {CodPart});
    return v.IsNull() ? String() : v.AsString();
}

// Opens on the main connection with the query's old text cleared. Left joins with COALESCE to 0
// keep the location row even when it has no locality, or the locality has no county or country;
// those columns then come back null. Inactive locations are found as well.
bool GetInfoLocatie(int64_t CodAgenda, TQlvDBSQLTable *Query)
{
    Query->Close();
    Query->SetConnection(Qlv32_MainSQLConnection);
    TStringList &s = Query->SQL();
    s.Clear();
    s.Add("SELECT A.*,");
    s.Add(SQL_GetAdresa(Adresa) + " AS Adresa,");
    s.Add("L.DEN_LOCALIT, J.SIMBAUTO, J.Den_Judet, T.Den_Tara, T.STATCOMUNITAR, T.SIMBAUTO AS SIMBAUTOTARA, T.CODTARA");
    s.Add("FROM <OWNER>.NAGENDA A");
    s.Add("LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = COALESCE(A.CODLOCALIT, 0)");
    s.Add("LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = COALESCE(L.CODJUDET, 0)");
    s.Add("LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = COALESCE(L.CODTARA, 0)");
    s.Add("WHERE CODAGENDA = " + Cod(CodAgenda));
    Query->Open();
    return !Query->IsEmpty();
}

// When several active delegates are marked as default, the lowest code wins through the ORDER BY,
// so the answer is stable between calls.
int64_t GetDelegatImplicit(int64_t CodPart, String &Delegat)
{
    auto q = qlvtools::OpenSql("SELECT CODPARTTR, DELEGAT FROM <OWNER>.NPARTTR WHERE CODPART = " + Cod(CodPart) +
                               " AND COALESCE(IMPLICIT, 0) = 1 AND COALESCE(ACTIV, 0) = 1 ORDER BY CODPARTTR");
    Delegat = q->Eof() ? String() : q->Fields(1)->AsString();
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// The partner's active own locations; only the registered offices with their fiscal codes when asked.
static bool SediiPart(int64_t CodPart, TQlvDBSQLTable *Query, bool DoarSediuSocial)
{
    Query->Close();
    Query->SetConnection(Qlv32_MainSQLConnection);
    TStringList &s = Query->SQL();
    s.Clear();
    s.Add("SELECT A.*,");
    // the address through the dialect builder: the PostgreSQL function takes its result first
    s.Add(SQL_GET("GetAdresa", "sector, strada, nr1, nr2, bloc, scara, etaj, apart, A.codpostal") + " AS ADRESA,");
    // The location's own fiscal code comes first and the partner's is used only when the location
    // has none.
    s.Add(String("L.DEN_LOCALIT, J.SIMBAUTO, J.Den_Judet, T.Den_Tara") +
           (DoarSediuSocial ? ", COALESCE(A.COD_CODFISCAL, F.Cod_CODFISCAL) AS NPARTCODFISCAL" : ""));
    s.Add("FROM <OWNER>.NAGENDA A");
    if (DoarSediuSocial)
        s.Add("LEFT JOIN <OWNER>.NPARTCODFISC F ON F.CODPART = A.CODPART");
    s.Add("LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = COALESCE(A.CODLOCALIT, 0)");
    s.Add("LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = COALESCE(L.CODJUDET, 0)");
    s.Add("LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = COALESCE(L.CODTARA, 0)");
    // The role is a sum of bits, 1 for delivery, 2 for invoicing and 4 for the registered office,
    // as the save check counts them. The values 4 to 7 are therefore all the combinations that
    // include the office bit: 5 is office and delivery, 7 is all three.
    s.Add("WHERE A.CODPART = " + Cod(CodPart) + " AND A.TIP = 0 AND COALESCE(a.Inactiv,0) = 0" +
           (DoarSediuSocial ? " AND A.SEDIUSOCIAL IN (4,5,6,7)" : ""));
    Query->Open();
    return !Query->IsEmpty();
}

bool GetInfoSediuSocial(int64_t CodPart, TQlvDBSQLTable *Query)
{
    return SediiPart(CodPart, Query, true);
}

bool GetInfoSediiPart(int64_t CodPart, TQlvDBSQLTable *Query)
{
    return SediiPart(CodPart, Query, false);
}

bool GetInfoDelegat(int64_t CodPartTr, TQlvDBSQLTable *Query)
{
    if (CodPartTr == 0)
        return false;
    Adauga(Query, "SELECT * FROM <OWNER>.NPARTTR WHERE CODPARTTR = " + Cod(CodPartTr));
    return !Query->IsEmpty();
}

// The bank is joined by an inner join, so a default account whose bank code has no match is not
// returned. Several default accounts give several rows.
bool GetInfoBancaPart(int64_t CodPart, TQlvDBSQLTable *Query)
{
    Adauga(Query, "SELECT B.*, BK.DENUMIRE AS DENBANCA, BK.SIMBOL AS SIMBBANCA FROM <OWNER>.NPARTB B, <OWNER>.NBANK BK "
                  "WHERE B.CODPART = " +
                      Cod(CodPart) + " AND B.IMPLICIT = 1 AND B.CODBANK = BK.CODBANK");
    return !Query->IsEmpty();
}

// Reads one column of a location through the full location select, using a query of its own. Code
// 0 returns before any database access, and an unknown location also gives 0, so 0 means either no
// location or no value.
static int32_t CampLocatie(int64_t CodAgenda, const char *Camp)
{
    if (CodAgenda == 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    if (!GetInfoLocatie(CodAgenda, &q))
        return 0;
    return int32_t(q.FieldByName(Camp)->AsInteger());
}

int32_t GetTipTransport(int64_t CodAgenda)
{
    return CampLocatie(CodAgenda, "TranspClient");
}

int32_t GetTipSediuVanzare(int64_t CodAgenda)
{
    return CampLocatie(CodAgenda, "ModServire");
}
