// The code generator and the EAN check digit.
#include "nomenclatures/BarCodeManager.h"

#include "retail/fiscal/EmulDRV.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

using namespace qlvtools;

namespace
{
// Counts the digits in front of the check digit, so a full code is one character longer. Types
// other than EAN8 and EAN12 get 12.
int DataDigits(TBarCodeTip t)
{
    switch (t)
    {
    case bctEAN8:
        return 7;
    case bctEAN12:
        return 11;
    default:
        return 12;
    }
}

void Avertizare(const String &Mesaj, const String &Titlu)
{
    MultiLangMsgDlg(Mesaj, Titlu, mtWarning, taCenter, {mbOK}, mbOK, 0);
}

String Atentie()
{
    return Ml ? Ml->mlAtentie->Text() : String("Atentie");
}

// A warning without caption, then the silent end of the caller's operation.
[[noreturn]] void OpresteGenerarea(TmlText *Text)
{
    Avertizare(Text->Text(), String());
    Abort();
}

// Scale codes: the prefix, five digits of article number, zeros up to 13 characters.
constexpr int CifreArticolCantar = 5;
constexpr int LungimeCodCantar = 13;
} // namespace

// Weights the digits 3, 1, 3 and so on from the right and returns what lifts the sum to a multiple
// of ten. For 1234567 as EAN8 the sum is 21+6+15+4+9+2+3 = 60, which gives 0. Unless Silent is
// set, a wrong length or non-numeric text shows a warning and yields an empty string.
String GetCheckDigit(const String &Sir, TBarCodeTip BarCodeType, bool Silent)
{
    const int n = DataDigits(BarCodeType);
    if (!Silent)
    {
        if (Sir.size() != n)
        {
            Avertizare(Format(Ml->mlSirulTrebuieSaAibaSCaractere->Text(), {IntToStr(int64_t(n))}), Atentie());
            return String();
        }
        if (!IsNumeric(Sir))
        {
            Avertizare(Ml->mlSirulTrebuieSaFieNumeric->Text(), Atentie());
            return String();
        }
    }
    // Silent callers arrive here unchecked: short text gives an empty result, characters past n
    // are ignored and a non-digit counts as 0.
    if (Sir.size() < n)
        return String();
    int suma = 0;
    bool trei = true;
    for (int i = n - 1; i >= 0; --i)
    {
        const QChar c = Sir[i];
        const int cifra = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
        suma += cifra * (trei ? 3 : 1);
        trei = !trei;
    }
    // The outer remainder turns the 10 left by a sum ending in 0 into a single digit.
    return IntToStr(int64_t((10 - suma % 10) % 10));
}

// Digits, the prefix length and PentruCantar must be set before LoadFromFile, because AddFromField
// filters and cuts the codes by them. The caller's own loader runs after the database, since
// LoadFromFile empties the list first.
TCodeManager::TCodeManager(int64_t Start, const String &aField, TBarCodeTip aBarCodeType, tNomType aNomType,
                           int16_t aTipCodEAN13, const String &aPrefixEAN13, TNotifyEvent aLoadFromFileProc,
                           bool InclusivNartAmb, bool InclusivCodAlt)
    : BarCodeType(aBarCodeType), FStart(Start), FField(aField), FPrefix(aPrefixEAN13), FNomType(aNomType),
      FInclusivNArtAmb(InclusivNartAmb), FInclusivCodAlt(InclusivCodAlt), KConstTipCodEAN13(aTipCodEAN13),
      KConstPrefixEAN13(aPrefixEAN13)
{
    Digits = DataDigits(BarCodeType);
    FLungimePrefix = int(FPrefix.size());
    PentruCantar = BarCodeType == bctEAN13 && FLungimePrefix == 2 && FPrefix.startsWith(u'2');
    // Working from the start code alone would hand out codes already in use.
    if (!LoadFromFile())
    {
        MultiLangMsgDlg(FEroareIncarcare, Ml ? Ml->mlEroare->Text() : String("Eroare"), mtError, taCenter, {mbOK},
                        mbOK, 0);
        Abort();
    }
    if (aLoadFromFileProc)
        aLoadFromFileProc(this);
    // The start code goes in as if already used, so the list isn't empty when GetNext reads its
    // last entry. With EAN8, no prefix and start 100, the entry is 0000100 and, if nothing higher
    // was loaded, the first code tried is 00001014.
    if (FPrefix.isEmpty())
        aCodeList.insert(ZString64(FStart, Digits, u'0'));
    else if (PentruCantar)
        aCodeList.insert(FPrefix + ZString64(FStart, CifreArticolCantar, u'0'));
    else
        aCodeList.insert(FPrefix + ZString64(FStart, Digits - FLungimePrefix, u'0'));
}

TCodeManager::~TCodeManager() = default;

// Besides the stored codes, the serial and article queries read the lock tables, so numbers
// reserved but not yet saved also count as used.
String TCodeManager::SqlCoduriFolosite() const
{
    switch (FNomType)
    {
    case npart:
        return "SELECT " + FField + " FROM <OWNER>.NPART";
    case nserii:
        // A union takes its column names from the first SELECT, hence the SERIE alias that
        // LoadFromFile reads.
        return "SELECT " + FField + " SERIE FROM <OWNER>.NSERII UNION SELECT SERIE FROM <OWNER>.SERIELOCK";
    case nart:
    default:
    {
        const bool intern = FField.compare("CODINTERN", Qt::CaseInsensitive) == 0;
        String s = "SELECT " + FField + " FROM <OWNER>.NARTOBJ UNION SELECT " + SQL_ToChar(FField) + " " + FField +
                   " FROM <OWNER>." + (intern ? "CodIntArtLock" : "CodExtArtLock");
        if (FInclusivNArtAmb)
            s += " UNION ALL SELECT " + FField + " FROM <OWNER>.NARTAMB";
        if (FInclusivCodAlt)
            s += " UNION ALL SELECT " + FField + " FROM <OWNER>." +
                 (FField.compare("CODEXTERN", Qt::CaseInsensitive) == 0 ? "CodExtAlt" : "CodIntAlt");
        return s;
    }
    }
}

// Keeps the failure text in FEroareIncarcare for the constructor to show. An EAbort passes
// through, so a silent stop isn't reported as a load error.
bool TCodeManager::LoadFromFile()
{
    aCodeList.clear();
    FEroareIncarcare.clear();
    try
    {
        auto q = OpenSql(SqlCoduriFolosite());
        DoLoadFromFile(q.get(), FNomType == nserii ? String("SERIE") : FField);
        return true;
    }
    catch (const EAbort &)
    {
        throw;
    }
    catch (const std::exception &e)
    {
        FEroareIncarcare = String::fromUtf8(e.what());
        return false;
    }
}

void TCodeManager::DoLoadFromFile(TDataSet *Nom, const String &aField)
{
    TField *f = Nom->FieldByName(aField);
    for (Nom->First(); !Nom->Eof(); Nom->Next())
        AddFromField(f->AsString());
}

// Accepts full codes of this type that carry the prefix and stores them without the check digit;
// for scale codes, just the prefix and the article number.
bool TCodeManager::AddFromField(const String &Code)
{
    String numeric = Code;
    // A comma or dot becomes a letter, so a code containing one fails the numeric test.
    numeric.replace(u',', u'A').replace(u'.', u'A');
    if (!IsNumeric(numeric) || Code.size() != Digits + 1 || (!FPrefix.isEmpty() && !Code.startsWith(FPrefix)))
        return false;
    const String root = LeftStr(Code, PentruCantar ? FLungimePrefix + CifreArticolCantar : Digits);
    bool ok = false;
    const int64_t nr = root.toLongLong(&ok);
    if (ok && nr >= FStart)
        aCodeList.insert(root);
    // True means the root could be read as a number, even when it lies below FStart and wasn't
    // stored.
    return ok;
}

// Asks the server to reserve the code for the current user; 1 means granted. Serials are sent as
// text, article codes as a number.
bool TCodeManager::BlocheazaPeServer(const String &Cod) const
{
    if (FNomType == nserii)
        return AsInt0(CallFunc("PKG_GENERARE_CODURI.CAN_LOCK_SERIE", {Cod, g_UserID(nullptr)})) == 1;
    const bool extern_ = FField.compare("CODEXTERN", Qt::CaseInsensitive) == 0;
    const Variant r = CallFunc(extern_ ? "PKG_GENERARE_CODURI.CAN_LOCK_CODEXTERN_ART"
                                       : "PKG_GENERARE_CODURI.CAN_LOCK_CODINTERN_ART",
                               {Cod.toLongLong(), g_UserID(nullptr)});
    return AsInt0(r) == 1;
}

// Continues from the highest known code, so gaps lower down aren't filled, and repeats until the
// server grants one. Running out of numbers ends the loop through an abort.
String TCodeManager::GetNext()
{
    if (KConstTipCodEAN13 == 2)
    {
        if (FPrefix.isEmpty())
            OpresteGenerarea(Ml->mlNuAiPrecizatInConstantePrefixulPentruEan13NuPotContinuaGenerarea);
        if (FLungimePrefix > Digits)
            OpresteGenerarea(Ml->mlLungimeaPrefixuluiEstePreaMareNuPotContinuaGenerarea);
    }
    for (;;)
    {
        // Entries are padded with zeros, so their text order agrees with the numeric order and the
        // last one is the highest.
        const String ultimul = *aCodeList.rbegin();
        String root;
        int64_t nr = 0;
        int loc = 0;
        if (FPrefix.isEmpty())
        {
            nr = ultimul.toLongLong() + 1;
            loc = Digits;
            root = ZString64(nr, loc, u'0');
        }
        else if (PentruCantar)
        {
            // the article number has five digits: past 99999 it would run into the zeros and repeat a code
            nr = Copy(ultimul, FLungimePrefix + 1, CifreArticolCantar).toLongLong() + 1;
            loc = CifreArticolCantar;
            // With prefix 21 and last entry 2100041, the number becomes 42 and the code
            // 2100042000000.
            root = FillRight(FPrefix + ZString64(nr, loc, u'0'), LungimeCodCantar, u'0');
        }
        else
        {
            loc = Digits - FLungimePrefix;
            nr = Copy(ultimul, FLungimePrefix + 1, loc).toLongLong() + 1;
            root = FPrefix + ZString64(nr, loc, u'0');
        }
        // Must come before the insert, or an overlong number would enter the list. A prefix as
        // long as Digits leaves loc at 0 and also stops here.
        if (IntToStr(nr).size() > loc)
            OpresteGenerarea(Ml->mlDepasireLimitaAlocataPentruAcestTipDeCodNuPotContinuaGenerarea);
        aCodeList.insert(root);
        // A scale code already has its 13 characters, so no check digit is appended.
        const String cod = PentruCantar ? root : root + GetCheckDigit(root, BarCodeType, true);
        // For npart no server lock is requested; the code is unique just within this list.
        if (FNomType == npart || BlocheazaPeServer(cod))
            return cod;
        // a code refused by the server stays in the list: the next round tries the following number
    }
}

// Sends the user id without any code, so a caller can't name a single code to release.
void DeblocheazaCoduriArt(const String &aField)
{
    CallProc(aField.compare("CODINTERN", Qt::CaseInsensitive) == 0 ? "PKG_GENERARE_CODURI.UNLOCK_CODINTERN_ART"
                                                                     : "PKG_GENERARE_CODURI.UNLOCK_CODEXTERN_ART",
             {g_UserID(nullptr)});
}

// A failed release is traced and not passed on, so it doesn't interrupt the caller.
void DeblocheazaSerii(TQlvSQLConnection *C)
{
    try
    {
        CallProc("PKG_GENERARE_CODURI.UNLOCK_SERIE", {g_UserID(C)}, C);
    }
    catch (const Exception &e)
    {
        qlvdata::TraceIgnoredError("DeblocheazaSerii: " + e.Message());
    }
}
