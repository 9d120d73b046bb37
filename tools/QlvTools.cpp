/*
 * Supplies free helper functions to the rest of the program: text checks, month arithmetic, file
 * clean-up, and small database lookups about partners, localities, units and VAT settings. The
 * lookups get their connection through Need, which falls back to the main connection and throws
 * when there is none. They then run one statement through TQlvSQLBulk and turn a missing row into
 * 0, false or empty text, so callers cannot always tell absent from zero. Quelvar_POSTGRES selects
 * between PostgreSQL and Oracle wording where the two differ. The working month and subunit come
 * from the session variables of the main connection, which must be set before the functions that
 * use them.
 */
#include "tools/QlvTools.h"

#include "platform/db/Errors.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"


#include <cstring>

String NvlStr(const String &aStr, const String &Default)
{
    return aStr.isEmpty() ? Default : aStr;
}

// Checks characters only, without converting the text; IsFloat is the check that really parses.
bool IsNumeric(const String &Sir)
{
    if (Sir.isEmpty())
        return false;
    // a sign only in front
    if (Pos("-", Sir) > 1 || Pos("+", Sir) > 1)
        return false;
    // The separator follows the current format settings, so with a comma set "1,5" passes and
    // "1.5" does not.
    const QChar dec = FormatSettings().DecimalSeparator;
    for (QChar c : Sir)
    {
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == dec)
            continue;
        return false;
    }
    return true;
}

bool IsAlpha(const String &Sir)
{
    // Blanks are ignored, so "Ana Maria" passes, but a text of blanks alone does not. Letters with
    // diacritics fall outside A to Z and fail.
    String s;
    for (QChar c : Sir)
        if (c != u' ')
            s += c;
    s = UpperCase(s);
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

bool IsInt64(const String &Sir)
{
    int64_t v = 0;
    return TryStrToInt64(Sir, v);
}

bool IsFloat(const String &Sir)
{
    double v = 0;
    // Parses with the current format settings, so the accepted decimal separator depends on them.
    return TryStrToFloat(Sir, v, FormatSettings());
}

// Digits are joined from the whole text while signs and separators are dropped: "AB-12/3" gives
// "123".
String ExtractNumeric(const String &Sir)
{
    String r;
    for (QChar c : Sir)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

String ZString64(int64_t Nr, int Len, QChar car)
{
    String s = IntToStr(Nr);
    // Pads on the left only: 42 with length 5 and '0' gives "00042". A number already longer than
    // Len is returned whole.
    while (s.size() < Len)
        s.prepend(car);
    return s;
}

// Parts are appended to what Data already holds, so the caller clears it if needed.
void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data)
{
    if (!Data)
        return;
    String rest = Linie;
    int p;
    while ((p = Pos(String(Separator), rest)) > 0)
    {
        Data->Add(Copy(rest, 1, p - 1));
        Delete(rest, 1, p);
    }
    // An empty last part is not added, while empty parts in between are: "a;;b;" gives "a", "" and
    // "b".
    if (!rest.isEmpty())
        Data->Add(rest);
}

bool CompBlocks(const void *Buf1, const void *Buf2, int BufSize)
{
    // A size of 0 or less counts as equal and the pointers are not read.
    if (BufSize <= 0)
        return true;
    return std::memcmp(Buf1, Buf2, size_t(BufSize)) == 0;
}

// Gives the index of the first item whose leading Len bytes equal those at P, or -1. Each item
// must point to at least Len readable bytes.
int FindBlock(const TList *aColl, const void *P, int Len)
{
    if (!aColl)
        return -1;
    for (int i = 0; i < aColl->Count(); ++i)
        if (CompBlocks(P, aColl->Get(i), Len))
            return i;
    return -1;
}

// January goes back to December of the year before: 2024, 1 gives 2023, 12. The month must be 1 to
// 12, as only 1 is treated specially. The inputs are copies, so the same variables may be passed
// as outputs.
void GetPriorAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut)
{
    if (LunaIn == 1)
    {
        AnOut = AnIn - 1;
        LunaOut = 12;
    }
    else
    {
        AnOut = AnIn;
        LunaOut = LunaIn - 1;
    }
}

// The counterpart of GetPriorAnLuna: 2023, 12 gives 2024, 1. The same rules for the month range
// and for shared variables apply.
void GetNextAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut)
{
    if (LunaIn == 12)
    {
        AnOut = AnIn + 1;
        LunaOut = 1;
    }
    else
    {
        AnOut = AnIn;
        LunaOut = LunaIn + 1;
    }
}

void DelFilesFromDir(const String &Directory, const String &FileMask, bool DelSubDirs)
{
    // Entry names are joined to the folder path, so the path needs its closing delimiter first.
    const String dir = IncludeTrailingPathDelimiter(Directory);
    for (const TFolderEntry &e : FolderEntries(Directory, FileMask, DelSubDirs))
    {
        if (e.Folder)
            RemoveFolderTree(dir + e.Name);
        else
            DeleteFile(dir + e.Name);
    }
}

void RedenumesteFisierImportat(const String &NumeFisier)
{
    // "a.txt" -> "a.txt~"; a name without extension gets "~" as its extension.
    const String target = ExtractFileExt(NumeFisier).isEmpty() ? NumeFisier + ".~" : NumeFisier + "~";
    RenameFile(NumeFisier, target);
}

// Not Windows: the answer the Parts give for "any other platform id".
int GetWindowsPlatform()
{
    return 2;
}

// Gives the name of the second flag column that Reset_Luna_Flags clears along with the first, or
// empty text for names without one. Case is ignored in the comparison but kept in the result:
// "nart_flg" gives "nart_flg_CONTA".
String TwinLunaFlag(const String &aFlagName)
{
    static const char *const Twins[] = {"NART_FLG",   "NARTOBJ_FLG", "IOART_FLG",    "NTVA_FLG",  "NTAXE_FLG",
                                        "IOPART_FLG", "IOPERS_FLG",  "IOFILIAL_FLG", "IOBANK_FLG"};
    for (const char *t : Twins)
        if (SameText(aFlagName, String::fromLatin1(t)))
            return aFlagName + QStringLiteral("_CONTA");
    return String();
}

// Accepts 1 to 63 characters made of unaccented letters, digits and underscore, with no digit in
// front: "NART_FLG" passes, "1A" and "A B" fail. Reset_Luna_Flags relies on this before it puts a
// name into its statement.
bool IsValidFlagName(const String &aFlagName)
{
    if (aFlagName.isEmpty() || aFlagName.size() > 63)
        return false;
    for (QChar c : aFlagName)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    // Reading the first character is possible here because empty names were turned away above.
    return !(aFlagName[0] >= u'0' && aFlagName[0] <= u'9');
}

// ---- lookups and fallbacks ----

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "session/cContCon.h"

// The result can still be null when no main connection exists; Need is the variant that throws
// instead.
TQlvSQLConnection *NVLConnection(TQlvSQLConnection *aConnection)
{
    return aConnection ? aConnection : Qlv32_MainSQLConnection;
}

TKConst *NVLKConst(TKConst *aKConst)
{
    return aKConst ? aKConst : KConst;
}

// Oracle needs a table in every such select, PostgreSQL does not, so the text is appended to
// selects that compute a value without reading a table.
String FromDual()
{
    return Quelvar_POSTGRES ? String() : String("FROM DUAL");
}

namespace
{
TQlvSQLConnection *Need(TQlvSQLConnection *c)
{
    TQlvSQLConnection *r = NVLConnection(c);
    if (!r)
        throw EDatabaseError("DBConnection not initialized!");
    return r;
}
} // namespace

int32_t GetCod(const String &Denumire, const String &CampCod, const String &CampDen, const String &Tabela,
               TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = Need(aConnection);
    // On PostgreSQL the column is cast to varchar so that the text functions also accept columns
    // of other types.
    const String col = Quelvar_POSTGRES ? CampDen + "::varchar" : CampDen;
    // Both sides are compared in upper case and without trailing blanks, so " Cluj " finds "CLUJ".
    // Only the searched text is bound; the table and column names become part of the statement and
    // must be plain identifiers. No match gives 0.
    TQlvSQLRows r = TQlvSQLBulk(c).Query(
        "SELECT " + CampCod + " FROM " + Tabela + " WHERE RTRIM(UPPER(" + col + ")) = :p", {UpperCase(Trim(Denumire))});
    if (r.RowCount() == 0 || r.IsNull(0, 0))
        return 0;
    return int32_t(r.AsInt64(0, 0));
}

String GetDenumire(int64_t Cod, const String &CampCod, const String &CampDen, const String &Tabela,
                   TQlvSQLConnection *aConnection)
{
    // The desktop client asks the server's decoder (main connection, cached, empty text on failure).
    if (Quelvar_DeskTopApp)
        return GetTextFromServer(Tabela, CampCod, CampDen, Cod, String(), false);
    TQlvSQLRows r = TQlvSQLBulk(Need(aConnection))
                        .Query("SELECT " + CampDen + " FROM " + Tabela + " WHERE " + CampCod + " = " + IntToStr(Cod));
    return r.RowCount() ? r.AsString(0, 0) : String();
}

int64_t GetValInt(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                  TQlvSQLConnection *aConnection)
{
    TQlvSQLRows r = TQlvSQLBulk(Need(aConnection))
                        .Query("SELECT " + CampVal + " FROM " + Tabela + " WHERE " + CampCod + " = " + IntToStr(Cod));
    // A result of 0 can mean either a missing row or a stored 0.
    return r.RowCount() ? int64_t(int32_t(r.AsInt64(0, 0))) : 0;
}

double GetValFloat(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                   TQlvSQLConnection *aConnection)
{
    TQlvSQLRows r = TQlvSQLBulk(Need(aConnection))
                        .Query("SELECT " + CampVal + " FROM " + Tabela + " WHERE " + CampCod + " = " + IntToStr(Cod));
    if (!r.RowCount() || r.IsNull(0, 0))
        return 0;
    return r.AsString(0, 0).toDouble();
}

bool ExistaInregistrari(int64_t Cod, const String &Camp, const String &Tabela)
{
    TQlvSQLRows r =
        TQlvSQLBulk(Need(nullptr)).Query("SELECT COUNT(*) FROM " + Tabela + " WHERE " + Camp + " = " + IntToStr(Cod));
    return r.RowCount() && r.AsInt64(0, 0) > 0;
}

String GetSimbolTara(int64_t CodLocalit)
{
    // The country is reached through the locality; a locality without a matching country returns
    // no row and so empty text.
    TQlvSQLRows r = TQlvSQLBulk(Need(nullptr))
                        .Query("SELECT T.SIMBAUTO FROM NLOCALIT L, NTARI T WHERE L.CODTARA = T.CODTARA AND "
                               "L.CODLOCALIT = " +
                               IntToStr(CodLocalit));
    return r.RowCount() ? r.AsString(0, 0) : String();
}

String GetSimbolJudet(int64_t CodLocalit)
{
    TQlvSQLRows r = TQlvSQLBulk(Need(nullptr))
                        .Query("SELECT J.SIMBAUTO FROM NLOCALIT L, NJUDET J WHERE L.CODJUDET = J.CODJUDET AND "
                               "L.CODLOCALIT = " +
                               IntToStr(CodLocalit));
    return r.RowCount() ? r.AsString(0, 0) : String();
}

String ZecimaleUM(int64_t UMSec)
{
    // UMSec is a key of NUM1, which leads to its unit in NUM. The text result keeps an unknown
    // unit (empty) apart from one with 0 decimals ("0").
    TQlvSQLRows r =
        TQlvSQLBulk(Need(nullptr))
            .Query("SELECT U.ZECIMALE FROM NUM U, NUM1 S WHERE S.CODUM = U.CODUM AND S.CODUM1 = " + IntToStr(UMSec));
    return r.RowCount() ? r.AsString(0, 0) : String();
}

String GetLastSequenceValue(const String &SequenceName)
{
    TQlvSQLConnection *c = Need(nullptr);
    // PostgreSQL reads the sequence itself. Oracle looks in the catalogue under the Admin owner,
    // where a cached sequence can show a number ahead of the last one handed out.
    TQlvSQLRows r =
        Quelvar_POSTGRES
            ? TQlvSQLBulk(c).Query("SELECT LAST_VALUE FROM " + SequenceName)
            : TQlvSQLBulk(c).Query("SELECT LAST_NUMBER FROM ALL_SEQUENCES WHERE UPPER(SEQUENCE_OWNER) = :o AND "
                                   "UPPER(SEQUENCE_NAME) = :s",
                                   {UpperCase(c->Admin()), UpperCase(SequenceName)});
    return r.RowCount() ? r.AsString(0, 0) : String();
}

String GetZiSaptamana(double Data)
{
    // The date travels as text in a fixed format, so the session's own date format has no
    // influence.
    const String d = FormatDateTime("dd.mm.yyyy", Data);
    TQlvSQLConnection *c = Need(nullptr);
    TQlvSQLRows r =
        Quelvar_POSTGRES
            ? TQlvSQLBulk(c).Query("SELECT pkg_list_base_utils_decode_zi(to_date(:d, 'dd.mm.yyyy'))", {d})
            : TQlvSQLBulk(c).Query("SELECT to_char(to_date(:d, 'dd.mm.yyyy'), 'Day', 'NLS_DATE_LANGUAGE=ROMANIAN') "
                                   "FROM DUAL",
                                   {d});
    return r.RowCount() ? r.AsString(0, 0) : String();
}

void Reset_Luna_Flags(const String &aFlagName, TQlvSQLConnection *aConnection)
{
    // The name goes into the statement text: only a plain column name is accepted.
    if (!IsValidFlagName(aFlagName))
        throw EArgumentException("Nume de indicator invalid: " + aFlagName);
    // The autonomous transaction lets the block commit its own update without committing the
    // caller's open work.
    String sql =
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n UPDATE LUNA_RECORDS_FLAGS SET " + aFlagName + " = 0; \r\n";
    // The twin column is cleared in the same block, so both flags are reset by a single commit.
    const String twin = TwinLunaFlag(aFlagName);
    if (!twin.isEmpty())
        sql += " UPDATE LUNA_RECORDS_FLAGS SET " + twin + " = 0; \r\n";
    sql += "COMMIT;\r\nEND;";
    Need(aConnection)->ExecuteDirect(sql);
}

namespace
{
// No row, a null and a text that is not a number all give 0.
double AsDouble(const TQlvSQLRows &r)
{
    if (!r.RowCount() || r.IsNull(0, 0))
        return 0;
    bool ok = false;
    const double v = r.AsString(0, 0).toDouble(&ok);
    return ok ? v : 0;
}

// Does for one returned procedure parameter what AsDouble does for a query; i counts from 0 and a
// position past the end gives 0.
double ParamDouble(const std::vector<std::optional<String>> &out, size_t i)
{
    if (out.size() <= i || !out[i])
        return 0;
    bool ok = false;
    const double v = out[i]->toDouble(&ok);
    return ok ? v : 0;
}
} // namespace

double GetProcCursTransf(int32_t CodPart, TQlvSQLConnection *aConnection)
{
    return AsDouble(
        TQlvSQLBulk(Need(aConnection)).Query("SELECT PROCCURSTRANSF FROM NPART WHERE CODPART = " + IntToStr(CodPart)));
}

bool PretLaDataLivrarii(int32_t CodPart)
{
    // Only the value 1 means yes; a missing partner, a null or another value gives false.
    return AsDouble(TQlvSQLBulk(Need(nullptr))
                        .Query("SELECT TIPANALIZAPRET FROM NPART WHERE CODPART = " + IntToStr(CodPart))) == 1;
}

int32_t GetSplitTVAPArt(int32_t CodPart)
{
    TQlvSQLRows r = TQlvSQLBulk(Need(nullptr)).Query("SELECT SPLITTVA FROM NPART WHERE CODPART = " + IntToStr(CodPart));
    if (!r.RowCount() || r.IsNull(0, 0))
        return 0;
    int v = 0;
    // The column is first read as text and parsed; only when that fails is the driver's integer
    // conversion used.
    return TryStrToInt(Trim(r.AsString(0, 0)), v) ? v : int32_t(r.AsInt64(0, 0));
}

int32_t GetModPlataPartener(int32_t CodPart, double DataRef, TQlvSQLConnection *aConnection)
{
    if (CodPart <= 0)
        return 0;
    // Newest terms come first and only the first row is read, so the latest terms already started
    // on DataRef win. PostgreSQL orders by a month number: March 2024 is 2024 * 12 + 3 = 24291.
    const String order = Quelvar_POSTGRES ? String("ANSTART * 12 + LUNASTART DESC") : String("DATASTART DESC");
    TQlvSQLRows r = TQlvSQLBulk(Need(aConnection))
                        .Query("SELECT MODPLATA FROM NPART1CRM WHERE CODPART = " + IntToStr(CodPart) +
                                   " AND DATASTART <= TO_DATE(:d, 'DD.MM.YYYY') ORDER BY " + order,
                               {FormatDateTime("dd.mm.yyyy", DataRef)});
    return r.RowCount() ? int32_t(r.AsInt64(0, 0)) : 0;
}

// Turns a single flag into its ordinal: 1, 2, 4, 8 and 16 give 1 to 5. No flag counts as the
// first, while a combination such as 6 gives 0.
int32_t ModPlataImplicit(int32_t FModPlata)
{
    switch (FModPlata)
    {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 8:
        return 4;
    case 16:
        return 5;
    default:
        return 0;
    }
}

double GetCursRegProvizion(int64_t aCodobligPIF, int32_t aAn, int32_t aLuna)
{
    // The null in first place holds the position of the returned value, hence index 0.
    return ParamDouble(
        TQlvSQLBulk(Need(nullptr))
            .CallProc("PKG_REGPART.GET_CURS_REG_PROVIZION", {TQlvSQLValue::Null(), aCodobligPIF, aAn, aLuna}),
        0);
}

void Get_Puncte_Si_ValPuncte(double aData, double Valoare, double &Puncte, double &ValPuncte)
{
    // The two inputs take positions 0 and 1 and the nulls reserve 2 and 3 for the results, which
    // are read from there. Changing the argument order means changing the indexes too.
    const auto out = TQlvSQLBulk(Need(nullptr))
                         .CallProc("PKG_PUNCTAJE.GET_PUNCTE_SI_VALOARE",
                                   {FormatDateTime("dd.mm.yyyy", aData), platform::FloatToSqlText(Valoare),
                                    TQlvSQLValue::Null(), TQlvSQLValue::Null()});
    Puncte = ParamDouble(out, 2);
    ValPuncte = ParamDouble(out, 3);
}

bool CheckOfertaFurn(double DataDoc, int32_t CodObiect)
{
    // Both ends of the offer's period are included, so an offer that starts or ends on DataDoc
    // counts. The date is bound twice, once for each limit.
    TQlvSQLRows r =
        TQlvSQLBulk(Need(nullptr))
            .Query("SELECT COUNT(*) FROM OFERTA O, OFERTA1 O1 WHERE O1.CODOFERTA = O.CODOFERTA AND O1.CODOBIECT = " +
                       IntToStr(CodObiect) +
                       " AND O.TIPDOC = 51 AND O.OFERTAT = 1 AND O.DATASTART <= TO_DATE(:d, 'DD.MM.YYYY') "
                       "AND TO_DATE(:d2, 'DD.MM.YYYY') <= O.DATAEND",
                   {FormatDateTime("dd.mm.yyyy", DataDoc), FormatDateTime("dd.mm.yyyy", DataDoc)});
    return r.RowCount() && r.AsInt64(0, 0) > 0;
}

#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"

void GolesteDataset(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    // Each pass removes the first row, so the loop ends only if Delete really shortens the
    // dataset.
    while (!DataSet->IsEmpty())
    {
        DataSet->First();
        DataSet->Delete();
    }
}

namespace
{
// Null when there is no main connection, so callers must test the result before reading the
// session variables.
const TVariabileSesiune *SesiuneaPrincipala()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    return c && c ? &c->VS : nullptr;
}
} // namespace

bool IsTVAIncasare()
{
    TQlvSQLConnection *c = Need(nullptr);
    const TVariabileSesiune *vs = SesiuneaPrincipala();
    int64_t sub = vs ? vs->g_Subunitate : 0;
    // Session subunit 1 is looked up under code 2, the same substitution described for the price
    // rows in Preturi.cpp.
    if (sub == 1)
        sub = 2;
    const int32_t an = vs ? vs->AnLucru : 0, luna = vs ? vs->LunaLucru : 0;
    // The rows are limited to those started by the working month and sorted newest first, so the
    // first row is the setting in force.
    TQlvSQLRows r = TQlvSQLBulk(c).Query("SELECT TVALAINCASARE FROM NSUBUNIT1 WHERE CODSUBUNIT = " + IntToStr(sub) +
                                         " AND ANSTART * 12 + LUNASTART <= " + IntToStr(int64_t(an) * 12 + luna) +
                                         " ORDER BY ANSTART * 12 + LUNASTART DESC");
    // A positive setting of the subunit is final, and only 2 means yes. With no row or a value of
    // 0 the firm constant for the working month decides.
    if (r.RowCount() && r.AsInt64(0, 0) > 0)
        return r.AsInt64(0, 0) == 2;
    const auto out =
        TQlvSQLBulk(c).CallProc("PKG_CATEGCONST.GETVALCONSTANTA", {TQlvSQLValue::Null(), "IsTVAIncasare", an, luna});
    return !out.empty() && out[0] && Trim(*out[0]) == "1";
}

namespace
{
// Adds the volume recorded for the initial month, the settled amounts and the open rest of the
// given kind, plus the EMULARE values on request. The column names go straight into the statement,
// so they must stay literals, as in the two callers below.
double VolumTranz(int32_t CodPart, const char *coloanaInitiala, const char *coloanaStinsa, int semnificatie,
                  bool cuEmulare)
{
    const TVariabileSesiune *vs = SesiuneaPrincipala();
    const String p = IntToStr(CodPart);
    const String lunaInitiala = IntToStr(vs ? int64_t(vs->AnInitial) * 12 + vs->LunaInitiala : 0);
    // Each sum has its own COALESCE because one null sum would make the whole addition null.
    String sql = "SELECT COALESCE((SELECT SUM(" + String::fromLatin1(coloanaInitiala) +
                 ") FROM NPART1 WHERE CODPART = " + p + " AND ANSTART * 12 + LUNASTART = " + lunaInitiala + "), 0)" +
                 " + COALESCE((SELECT SUM(S." + String::fromLatin1(coloanaStinsa) +
                 ") FROM STINGERE S, OBLIGPIF O WHERE S.CODSTINSPIF = O.CODOBLIGPIF AND O.CODPART = " + p + "), 0)" +
                 " + COALESCE((SELECT SUM(REST) FROM OBLIGPIF WHERE CODPART = " + p +
                 " AND SEMNIFICATIE = " + IntToStr(semnificatie) + "), 0)";
    if (cuEmulare)
        sql += " + COALESCE((SELECT SUM(VALOARE) FROM EMULARE WHERE CODPART = " + p + "), 0)";
    sql += " " + FromDual();
    return AsDouble(TQlvSQLBulk(Need(nullptr)).Query(sql));
}
} // namespace

double GetVolumTranzC(int32_t CodPart)
{
    // This variant counts the EMULARE values as well; GetVolumTranzF does not.
    return VolumTranz(CodPart, "VOLUMTRANZC", "VALTRANZC", 410, true);
}
double GetVolumTranzF(int32_t CodPart)
{
    return VolumTranz(CodPart, "VOLUMTRANZF", "VALTRANZF", 310, false);
}

// Builds and returns the statement text without running it; the caller executes it and reads
// CODGENERAL, DIF_CURS and CURS_IFRS.
String V_DifCurs_REG(int64_t Part, int64_t Moneda, int32_t An, int32_t Luna)
{
    // Year and month become one running number, so "up to the month" also works across years:
    // December 2023 is 24288 and January 2024 is 24289.
    const String luna = IntToStr(int64_t(An) * 12 + Luna);
    // The header rates of the latest type-46 regularisation of each general code up to the month.
    String reg;
    // PostgreSQL picks the latest month and groups, taking the highest rates within it, so each
    // general code gives one row. The other branch picks the rows with the latest document date
    // instead.
    if (Quelvar_POSTGRES)
        reg = "SELECT R1.CODGENERAL, MAX(R.CURS) AS CURS, MAX(R.CURS_IFRS) AS CURS_IFRS FROM REG R, REG1 R1 "
              "WHERE R1.CODREG = R.CODREG AND R.TIPREG = 46 AND R.AN * 12 + R.LUNA = (SELECT MAX(X.AN * 12 + X.LUNA) "
              "FROM REG X, REG1 X1 WHERE X1.CODREG = X.CODREG AND X.TIPREG = 46 AND X1.CODGENERAL = R1.CODGENERAL AND "
              "X.AN * 12 + X.LUNA <= " +
              luna + ") GROUP BY R1.CODGENERAL";
    else
        reg = "SELECT R1.CODGENERAL, R.CURS, R.CURS_IFRS FROM REG R, REG1 R1 WHERE R1.CODREG = R.CODREG AND "
              "R.TIPREG = 46 AND R.DATADOC = (SELECT MAX(X.DATADOC) FROM REG X, REG1 X1 WHERE X1.CODREG = X.CODREG AND "
              "X.TIPREG = 46 AND X1.CODGENERAL = R1.CODGENERAL AND X.AN * 12 + X.LUNA <= " +
              luna + ")";
    // The left join keeps obligations whose general code has no regularisation. Their DIF_CURS is
    // 0 and CURS_IFRS stays null. With an IFRS rate of 4.97 and a rate of 4.95 the difference is
    // 0.02.
    String sql = "SELECT G.CODGENERAL, CASE WHEN COALESCE(RG.CURS_IFRS, 0) <> 0 THEN RG.CURS_IFRS - RG.CURS ELSE 0 "
                 "END AS DIF_CURS, RG.CURS_IFRS FROM OBLIGPIFLUNA OL JOIN OBLIGPIF O ON O.CODOBLIGPIF = "
                 "OL.CODOBLIGPIF JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL LEFT JOIN (" +
                 reg + ") RG ON RG.CODGENERAL = G.CODGENERAL WHERE OL.AN = " + IntToStr(An) +
                 " AND OL.LUNA = " + IntToStr(Luna) + " AND OL.REST <> 0 AND G.MONEDA = " + IntToStr(Moneda) +
                 " AND O.SEMNIFICATIE IN (100, 110, 120, 130, 140, 200, 210, 220, 240, 310, 330, 410, 430, 1200, "
                 "1201, 1301, 1351, 1303)";
    // Part 0 means no partner filter, so the statement covers all partners.
    if (Part != 0)
        sql += " AND O.CODPART = " + IntToStr(Part);
    return sql;
}
