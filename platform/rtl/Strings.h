#pragma once
// Text with 1-based positions. Positions and counts out of range are clamped, never raised.

#include "platform/rtl/Sets.h"

#include <QString>
#include <QStringList>
#include <cstdint>

using String = QString;
class TFormatSettings;

extern const String sLineBreak; // "\r\n": the texts the system compares and builds use CRLF

inline int Length(const String& s) { return int(s.size()); }
void SetLength(String& s, int newLength); // pads with #0 or cuts

// 0 when absent; an empty sub is never found
int Pos(const String& sub, const String& s);
int PosEx(const String& sub, const String& s, int offset = 1);
// The last occurrence; 0 when absent
int LastPos(const String& sub, const String& s);
String Copy(const String& s, int index, int count = 0x7fffffff);
void Delete(String& s, int index, int count);
void Insert(const String& sub, String& s, int index);
String StringOfChar(QChar c, int count);
String DupeString(const String& s, int count);
String LeftStr(const String& s, int count);
String RightStr(const String& s, int count);
String MidStr(const String& s, int start, int count);
String ReverseString(const String& s);

// Trim removes every character <= ' ' (blanks and control characters) at the ends
String Trim(const String& s);
String TrimLeft(const String& s);
String TrimRight(const String& s);

// UpperCase/LowerCase change only a-z / A-Z (identifiers, SQL); the Ansi forms are Unicode (user text)
String UpperCase(const String& s);
String LowerCase(const String& s);
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
int CompareStr(const String& a, const String& b);   // ordinal, case-sensitive
int CompareText(const String& a, const String& b);  // ordinal after ASCII upper-casing
bool SameStr(const String& a, const String& b);
bool SameText(const String& a, const String& b);    // ASCII case-insensitive
// Romanian collation order (ă after a, ș after s); 0 only for strings equal as compared (case-blind for Text)
int AnsiCompareStr(const String& a, const String& b);
int AnsiCompareText(const String& a, const String& b);
bool AnsiSameText(const String& a, const String& b);
bool AnsiSameStr(const String& a, const String& b);
int AnsiPos(const String& sub, const String& s);
// Case-insensitive (Unicode) Pos; 0 when absent
int AnsiPosText(const String& sub, const String& s);
bool StartsText(const String& sub, const String& s); // ASCII case-insensitive
bool EndsText(const String& sub, const String& s);
bool StartsStr(const String& sub, const String& s);
bool EndsStr(const String& sub, const String& s);
bool ContainsText(const String& s, const String& sub);
bool ContainsStr(const String& s, const String& sub);
bool AnsiStartsText(const String& sub, const String& s);
bool AnsiContainsText(const String& s, const String& sub);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
// The replacement is never scanned again. rfIgnoreCase ignores letter case, diacritics' case included.
String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags = {});
String ReplaceStr(const String& s, const String& from, const String& to);  // all, case-sensitive
String ReplaceText(const String& s, const String& from, const String& to); // all, case-insensitive

String QuotedStr(const String& s);                        // 'it''s'
String AnsiQuotedStr(const String& s, QChar quote);
String AnsiDequotedStr(const String& s, QChar quote);     // s unchanged when not quoted
String AnsiExtractQuotedStr(const String& s, int& pos, QChar quote); // 1-based pos, advanced past the closing quote

String IntToStr(int64_t value);
String UIntToStr(uint64_t value);
String IntToHex(int64_t value, int digits);               // upper-case, at least `digits`
// Leading/trailing blanks allowed; "$" or "0x" means hex; sign allowed. Errors: EConvertError "'%s' is not a valid integer value"
int StrToInt(const String& s);
int64_t StrToInt64(const String& s);
int StrToIntDef(const String& s, int def);
int64_t StrToInt64Def(const String& s, int64_t def);
bool TryStrToInt(const String& s, int& value);
bool TryStrToInt64(const String& s, int64_t& value);
String BoolToStr(bool b, bool useBoolStrs = false);       // "-1"/"0" or "True"/"False"
bool StrToBool(const String& s);                          // "0"/"1"/"-1"/numbers, "True"/"False" any case
bool StrToBoolDef(const String& s, bool def);
bool TryStrToBool(const String& s, bool& value);

bool IsDelimiter(const String& delimiters, const String& s, int index);
int LastDelimiter(const String& delimiters, const String& s); // 1-based, 0 when none
String AdjustLineBreaks(const String& s);                     // every CR, LF, CRLF -> CRLF
String WrapText(const String& line, int maxCol);

inline QChar CharAt(const String& s, int index1) { return (index1 >= 1 && index1 <= s.size()) ? s[index1 - 1] : QChar(); }

namespace platform {
QStringList SplitString(const String& s, const String& delimiters); // every delimiter char splits; empties kept
}
