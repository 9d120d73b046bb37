// Whether a code or a name is still free, whether the user may work with a management unit, whether a supplier
// document number was already entered, and small single values from the server.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

using namespace qlvtools;

namespace
{
// Answers small yes/no questions and fetches single values, mostly by calling one server function
// through CallFunc and reading the result with AsInt0. Blank codes and names, a PLU of 0 and a
// management unit of 0 pass without a server call. The supplier document checks meet in
// DocumentUnic, which picks the server function by a firm constant and by whether a date was
// given. The remaining routines run their own SQL on a local query, or work from session data and
// the text they are given.
bool Gol(const String &s)
{
    return Trim(s).isEmpty();
}

// The uniqueness functions answer 1 for a free code.
bool Liber(const String &Functia, const std::vector<Arg> &Args)
{
    // Answers other than 1 count as taken, so an unexpected value blocks the code rather than
    // letting a duplicate in.
    return AsInt0(CallFunc(Functia, Args)) == 1;
}

// The server functions here that take a date receive it as this text, day first with a four-digit
// year: 5 March 2024 goes as "05.03.2024".
String DataText(TDateTime Data)
{
    return FormatDateTime("dd.mm.yyyy", Data);
}

// Gives 0 both when the constants are not available and when the symbol is not found, so callers
// that compare with 1 or 2 then take their default branch.
int32_t ConstantaFirma(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    if (!k)
        return 0;
    TConstObj *c = k->GetConstObj(Simbol, true);
    return c ? int32_t(c->AsInteger()) : 0;
}

// A number that is not numeric is checked as 0.
double NumarDocument(const String &NrDoc)
{
    if (!IsNumeric(NrDoc))
        return 0;
    return StrToFloatDef(NrDoc, 0);
}

// Supplier documents of the partner and kind with that series and number (on that date when one is given).
bool DocumentUnic(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart, int32_t TipDoc,
                  const TDateTime *Data)
{
    const int32_t tip = ConstantaFirma("TipValidNrDoc");
    const double nr = NumarDocument(NrDoc);
    std::vector<Arg> args;
    String functia;
    // With the constant at 2 the series is not sent: the _EXT functions take four arguments where
    // the others take five. The function name and the argument list must therefore change
    // together.
    if (tip == 2)
    {
        functia = Data ? "PKG_INTRARI.DOCUMENTE_CU_NUMARUL_DATA_EXT" : "PKG_INTRARI.DOCUMENTE_CU_NUMARUL_EXT";
        args = {CodIntr, nr, CodPart, int64_t(TipDoc)};
    }
    else
    {
        String serie = Serie;
        // Oracle treats an empty string as null, so an empty series goes as "?". On PostgreSQL the
        // dated function gets the same mark, while the undated one receives the empty string.
        if (serie.isEmpty() && (Data || !Quelvar_POSTGRES))
            serie = "?";
        functia = Data ? "PKG_INTRARI.DOCUMENTE_CU_NUMARUL_DATA" : "PKG_INTRARI.DOCUMENTE_CU_NUMARUL";
        args = {CodIntr, serie, nr, CodPart, int64_t(TipDoc)};
    }
    // The date goes last, after the arguments shared with the undated function, because arguments
    // are matched by position.
    if (Data)
        args.push_back(DataText(*Data));
    // These functions answer with a number of documents, so 0 means unique. This is the reverse of
    // Liber, where 1 means free.
    return AsInt0(CallFunc(functia, args)) == 0;
}
} // namespace

// ---- uniqueness of codes and names ----

bool CodExternUnicPart(int64_t CodPart, const String &CodExtern)
{
    return Gol(CodExtern) || Liber("PKG_NOMPART.COD_EXTERN_UNIC", {CodPart, CodExtern});
}

bool CodInternUnicPart(int64_t CodPart, const String &CodIntern)
{
    return Gol(CodIntern) || Liber("PKG_NOMPART.COD_INTERN_UNIC", {CodPart, CodIntern});
}

// Slot 0 of the call holds the function's result and the arguments follow from 1, so the empty
// string passed third is the output slot 3 that the callback copies into Detinator. For a blank
// code Detinator keeps whatever the caller had in it.
bool CodFiscalUnicPart(int64_t CodPart, const String &CodFiscal, String &Detinator)
{
    if (Gol(CodFiscal))
        return true;
    const Variant r = CallFunc("PKG_NOMPART.COD_FISCAL_UNIC", {CodPart, CodFiscal, String()}, nullptr,
                               [&](TQlvDBStoredProc &sp) { Detinator = sp.Params()[3].AsString(); });
    return AsInt0(r) == 1;
}

bool CodExternUnicAmb(int64_t CodAmb, int64_t CodObiect, int64_t UMSec, const String &CodExtern)
{
    return Gol(CodExtern) || Liber("PKG_NOM_ARTICOL.COD_EXTERN_UNIC_AMB", {CodAmb, CodObiect, UMSec, CodExtern});
}

// Arguments go by position in the order of the server function: here the unit comes after the
// code, while COD_EXTERN_UNIC_AMB takes it before the code.
bool CodExternUnicObj(int64_t CodObiect, const String &CodExtern, int64_t UM)
{
    return Gol(CodExtern) || Liber("PKG_NOM_ARTICOL.COD_EXTERN_UNIC", {CodObiect, CodExtern, UM});
}

bool CodInternUnicObj(int64_t CodObiect, const String &CodIntern)
{
    return Gol(CodIntern) || Liber("PKG_NOM_ARTICOL.COD_INTERN_UNIC", {CodObiect, CodIntern});
}

// 0 stands for no PLU, so several objects may have it.
bool CodPLUUnicObj(int64_t CodObiect, int64_t PLU)
{
    return PLU == 0 || Liber("PKG_NOM_ARTICOL.COD_PLU_UNIC", {CodObiect, PLU});
}

bool DenumireUnicaArt(int64_t CodArticol, const String &Denumire)
{
    return Gol(Denumire) || Liber("PKG_NOM_ARTICOL.DENUMIRE_UNICA_ARTICOL", {CodArticol, Denumire});
}

// ---- access to management units ----

bool AccesLaGestiunea(int64_t CodGest)
{
    return CodGest == 0 || AsInt0(CallFunc("PKG_GLOBALS.ACCES_LA_GESTIUNEA", {CodGest})) == 1;
}

bool AccesLaGestiuneaExt(int64_t CodGest)
{
    return CodGest == 0 || AsInt0(CallFunc("PKG_GLOBALS.ACCES_LA_GESTIUNEA_EXT", {CodGest})) == 1;
}

// Refuses only a unit that is found in the list and belongs to another post: with g_PostQlvRetail
// 3, a unit whose CodPostRetail is 5 gives false. No post set, no list or an unknown code gives
// true. Locate moves the cursor of the list it searches.
bool AccesLaGestiuneRetail(int32_t CodGest)
{
    if (g_PostQlvRetail == 0)
        return true;
    TKConst *k = NVLKConst(nullptr);
    TDataSet *g = k ? k->GetNGest() : nullptr;
    if (!g || !g->Locate("CODGEST", Variant(static_cast<long long>(CodGest))))
        return true;
    return g->FieldByName("CodPostRetail")->AsLargeInt() == g_PostQlvRetail;
}

// ---- single values from the server ----

int32_t TVALaIncasare(const String &CodFiscal, TDateTime Data, TQlvSQLConnection *aConnection)
{
    return int32_t(AsInt0(CallFunc("PKG_NOMPART.TVALAINCASARE", {CodFiscal, DataText(Data)}, aConnection)));
}

int64_t GetNextSeqVal(const String &Secventa)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(nullptr));
    sp.SetProcName("PKG_GLOBALS.GET_SEQ_NEXTVAL");
    // The result slot gets its type before the call. FMTBcd is an exact decimal, so a long
    // sequence value does not suffer the rounding of a double.
    sp.Params()[0].SetDataType(ftFMTBcd);
    sp.Params()[1].SetAsString(Secventa);
    sp.ExecProc();
    const Variant r = sp.Params()[0].Value();
    // The value becomes a new record's code: 0 would collide with "no record".
    if (r.IsNull() || r.IsEmpty())
        throw Exception(Format("Secventa %s nu a dat o valoare noua", {Secventa}));
    return r.AsInt64();
}

int32_t GetContFromICont(int32_t Sens, int32_t ICont, int64_t CodConfig)
{
    return int32_t(AsInt0(CallFunc("PKG_GLOBALS.GET_CONT_CONTABIL_OBLIG", {int64_t(Sens), int64_t(ICont), CodConfig})));
}

int32_t GetTipCatPret(int32_t CodCatPret)
{
    return int32_t(AsInt0(CallFunc("PKG_PRETURI.GETTIPCATPRET", {int64_t(CodCatPret)})));
}

int32_t GetTipCasaMarcat(int32_t CodCasa)
{
    return int32_t(AsInt0(CallFunc("PKG_EMULARE.GETTIPCASAMARCAT", {int64_t(CodCasa)})));
}

// ---- queries and local routines ----

int32_t GetSetIDLista(int64_t ListID, int64_t ListVer, TQlvSQLConnection *aConnection)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(aConnection));
    q.SetSQLText("select codset from qlvadmin.lists where listID = " + IntToStr(ListID) +
                 " and listver = " + IntToStr(ListVer));
    q.Open();
    // 0 means no such list version; a stored codset of 0 looks the same to the caller.
    return q.Eof() ? 0 : int32_t(q.Fields(0)->AsLargeInt());
}

bool ExistaDetaliiMifix(int64_t CodNirStoc, const String &Tip)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.MIFIX1 M1, <OWNER>.MIFIX M WHERE M.CODMIFIX = M1.CODMIFIX AND "
                 "M.TIP = :tip AND M1.CODNIRSTOC = " +
                 IntToStr(CodNirStoc));
    // The text value is bound as a parameter, while the numeric code can be appended directly
    // because an integer needs no quoting.
    q.ParamByName("tip").SetAsString(Tip);
    q.Open();
    return !q.Eof() && q.Fields(0)->AsLargeInt() > 0;
}

// Adds to the stored quantity, counting a null as 0, so a negative Cant takes back part of what
// was launched. With Commit false the change stays in the caller's open transaction.
void UpdateComanda1Lansat(int64_t CodLinie, int64_t CodObiect, double Cant, bool Commit)
{
    TQlvSQLConnection *c = Conn(nullptr);
    // The quantity goes as a number: written as text with one decimal it lost what was launched.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("UPDATE <OWNER>.COMANDA1 SET RESTLANSAT = COALESCE(RESTLANSAT, 0) + :cant WHERE CODCOMANDA1 = " +
                 IntToStr(CodLinie) + " AND CODOBIECT = " + IntToStr(CodObiect));
    q.ParamByName("cant").SetAsBCD(DoubleToBcd(Cant));
    q.ExecSQL();
    // Sent on the same connection as the update; it commits whatever else is pending there too.
    if (Commit)
        c->ExecuteDirect("COMMIT");
}

// Returns the part after the last dot: "401.01.005" gives "005", and a symbol without a dot comes
// back whole.
String GetSimbolAnalitic(const String &Simbol)
{
    TStringList parti;
    SpargeLinie(Simbol, QChar(u'.'), &parti);
    if (parti.Count() == 0)
        return Simbol;
    return parti[parti.Count() - 1];
}

// Accepts a date only in the working year and month; the day does not matter. With March 2024 as
// the working month, 31.03.2024 passes and 01.04.2024 does not. Without g_AnLuna no date is
// accepted.
bool DataCorecta(TDateTime Data)
{
    if (!g_AnLuna)
        return false;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Data, an, luna, zi);
    const TAnLuna l = g_AnLuna->Lucru();
    return an == l.An && luna == l.Luna;
}

// ---- uniqueness of supplier documents ----

bool DocumentIntrareUnic(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart, int32_t TipDoc)
{
    // The null date is what selects the undated server function.
    return DocumentUnic(CodIntr, Serie, NrDoc, CodPart, TipDoc, nullptr);
}

bool DocumentIntrareUnicLaData(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart,
                               int32_t TipDoc, TDateTime DataDoc)
{
    return DocumentUnic(CodIntr, Serie, NrDoc, CodPart, TipDoc, &DataDoc);
}

bool TestDocumentIntrareUnic(int64_t CodIntr, const String &Serie, const String &NrDoc, int64_t CodPart, int32_t TipDoc,
                             TDateTime DataDoc)
{
    // With the constant at 1 the date takes part in the check; otherwise DataDoc is not used.
    if (ConstantaFirma("ValidNrDocDataDoc") == 1)
        return DocumentIntrareUnicLaData(CodIntr, Serie, NrDoc, CodPart, TipDoc, DataDoc);
    return DocumentIntrareUnic(CodIntr, Serie, NrDoc, CodPart, TipDoc);
}
