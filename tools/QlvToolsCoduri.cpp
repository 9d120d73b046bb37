// Next codes of partners, locations and articles from the server, and single facts about partners, partner
// locations, storage locations, work teams and bank accounts.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/V_SQL.h"

#include "platform/db/Fields.h"

using namespace qlvtools;

namespace
{
// Answers single questions about records identified by number: Cod writes the number into the
// query text, OpenSql runs it and the first row is reduced to one value. A missing row is read as
// an empty string, 0 or false, so it raises no error. The code generators share CodUrmator, and
// the fiscal-code and location lookups share one query each. Functions that take a connection pass
// it through NVLConnection, while the other queries are opened without naming one.
String Cod(int64_t v)
{
    return IntToStr(v);
}

// The session's user id is the generator's only argument.
String CodUrmator(const String &Functia)
{
    auto q = OpenSql("SELECT " + SQL_GET(Functia, Cod(Conn(nullptr)->VS.g_UserID)) + " " + SQL_FromDual());
    return q->Eof() || q->Fields(0)->IsNull() ? String() : q->Fields(0)->AsString();
}

// The partner's main fiscal-code row.
std::unique_ptr<TQlvDBSQLTable> CodFiscalPrincipal(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    // The column order matters: GetCUIPrincipal reads field 0 and GetCodFiscalPrincipal field 1.
    return OpenSql("SELECT CODFISCAL, COD_CODFISCAL FROM NPARTCODFISC WHERE CODPART = " + Cod(CodPart) +
                       " AND PRINCIPAL = 1",
                   NVLConnection(aConnection));
}

// The first active location of the partner with the bit set in SEDIUSOCIAL.
int64_t SediuCuBit(int64_t CodPart, int Bit, TQlvSQLConnection *aConnection)
{
    // Bit is a power of two, tested by division: with Bit 4, SEDIUSOCIAL 5 gives FLOOR(5/4) = 1,
    // which is odd and matches, while 2 gives 0. A NULL flag counts as 0.
    auto q =
        OpenSql("SELECT CODAGENDA FROM NAGENDA WHERE TIP = 0 AND CODPART = " + Cod(CodPart) +
                    " AND COALESCE(Inactiv, 0) = 0 AND MOD(FLOOR(COALESCE(SEDIUSOCIAL, 0) / " + Cod(Bit) + "), 2) = 1",
                NVLConnection(aConnection));
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}
} // namespace

String GetNextCodIntPart()
{
    return CodUrmator("PKG_GENERARE_CODURI.GET_NEXT_CODINTERN_PART");
}

String GetNextCodExternPart()
{
    return CodUrmator("PKG_GENERARE_CODURI.GET_NEXT_CODEXTERN_PART");
}

String GetNextIDSediu()
{
    return CodUrmator("PKG_GENERARE_CODURI.GET_NEXT_IDSEDIU");
}

String GetNextCodExternArt()
{
    return CodUrmator("PKG_GENERARE_CODURI.GET_NEXT_CODEXTERN_ART");
}

String GetNextCodInternArt()
{
    return CodUrmator("PKG_GENERARE_CODURI.GET_NEXT_CODINTERN_ART");
}

String GetCUIPrincipal(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    auto q = CodFiscalPrincipal(CodPart, aConnection);
    return q->Eof() ? String() : q->Fields(0)->AsString();
}

int64_t GetCodFiscalPrincipal(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    auto q = CodFiscalPrincipal(CodPart, aConnection);
    return q->Eof() ? 0 : q->Fields(1)->AsLargeInt();
}

int64_t GetSediuImplicit(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    return SediuCuBit(CodPart, 1, aConnection);
}

// The bits are independent, so a location with SEDIUSOCIAL 5 can be found here and by
// GetSediuImplicit.
int64_t GetSediuSocial(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    return SediuCuBit(CodPart, 4, aConnection);
}

bool SediuCuConditiiLivrare(int32_t CodAgenda)
{
    auto q = OpenSql("SELECT a.CODAGENDA FROM NAGENDA a LEFT JOIN NTIPSEDII1 t ON t.CODTIPSEDIU = a.CODTIPSEDIU "
                     "WHERE a.CODAGENDA = " +
                     Cod(CodAgenda));
    return !q->Eof() && q->Fields(0)->AsLargeInt() > 0;
}

// True only for the value 1. The join drops a location without a type, which therefore gives
// false.
bool TipSediuContrOnly(int64_t CodAgenda)
{
    auto q = OpenSql("SELECT t.CONTRONLY FROM NAGENDA a, NTIPSEDII t WHERE t.CODTIPSEDIU = a.CODTIPSEDIU AND "
                     "a.CODAGENDA = " +
                     Cod(CodAgenda));
    return !q->Eof() && !q->Fields(0)->IsNull() && q->Fields(0)->AsInteger() == 1;
}

bool Clasa_Obiect_Valid_Pe_Locatie(int64_t CodAgenda, int64_t CodClasa, int64_t CodObiect)
{
    return AsFloat0(CallFunc("PKG_SELECTARTICOLE.CLASA_OBIECT_VALID_PE_LOCATIE", {CodAgenda, CodClasa, CodObiect})) > 0;
}

// An unknown location and one without a management unit both read as 0, so they match only when
// CodGest is 0.
bool Locatia_Apartine_Gestiunii(int64_t CodLocatie, int64_t CodGest)
{
    auto q = OpenSql("SELECT COALESCE(CODGEST, 0) FROM NLOCATII WHERE CODLOCATIE = " + Cod(CodLocatie));
    return (q->Eof() ? 0 : q->Fields(0)->AsLargeInt()) == CodGest;
}

bool FormatieInSectie(int64_t CodFormatie, int64_t CodSectie)
{
    // No team at all is accepted for any section, without asking the server.
    if (CodFormatie == 0)
        return true;
    auto q = OpenSql("SELECT COUNT(*) FROM FORMATII WHERE CODGEST = " + Cod(CodSectie) +
                     " AND CODFORMATIE = " + Cod(CodFormatie));
    // COUNT returns one row even when nothing matches, so Eof needs no test.
    return q->Fields(0)->AsInteger() > 0;
}

bool ExclusPromoAutFactCom(int32_t CodPart)
{
    auto q = OpenSql("SELECT COALESCE(MODPROMOFACTCOM, 0) FROM NPART WHERE CODPART = " + Cod(CodPart));
    return !q->Eof() && q->Fields(0)->AsInteger() == 1;
}

int64_t GetCodBanca(int64_t CodBankCont)
{
    auto q = OpenSql("SELECT CODBANK FROM NBANKCONT WHERE CODBANKCONT = " + Cod(CodBankCont));
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}
