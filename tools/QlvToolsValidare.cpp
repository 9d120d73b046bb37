// Fiscal codes, EU VAT numbers and personal numeric codes.
#include "tools/QlvTools.h"

#include "framework/controls/QlvConst.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Format.h"

#include <array>

namespace
{
// Checks identification numbers by length, characters and check digit, with no server call.
// ValideazaCodFiscal sends a code with a two-letter prefix other than RO to CodFiscalUEValid,
// which looks at length and digits by a table, and puts the rest through a weighted check digit.
// ValideazaCNP turns the reason found by VerificaCNP into a message; in test mode the caller's
// string can come back one digit longer.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty string passes, so callers check the length first.
bool AllDigits(const String &s)
{
    for (QChar c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

// LT accepts 9 or 12 characters but not 10 or 11, which a single range could not say. With Cifre
// false the number may hold letters and its length alone is checked.
struct RegulaUE
{
    const char *Prefix;
    int Min, Max;
    bool Cifre;
    int Alt = 0; // a second accepted length outside [Min, Max]
};

// Lengths of the number after the country prefix.
constexpr std::array<RegulaUE, 27> ReguliUE{{
    {"AT", 9, 9, false}, {"BE", 10, 10, true},  {"BG", 9, 10, true},    {"CY", 9, 9, false},  {"CZ", 8, 10, true},
    {"DE", 9, 9, true},  {"DK", 8, 8, true},    {"EE", 9, 9, true},     {"EL", 9, 9, true},   {"ES", 9, 9, false},
    {"FI", 8, 8, true},  {"FR", 11, 11, false}, {"GB", 5, 12, false},   {"HR", 11, 11, true}, {"HU", 8, 8, true},
    {"IE", 8, 9, false}, {"IT", 11, 11, true},  {"LT", 9, 9, true, 12}, {"LU", 8, 8, true},   {"LV", 11, 11, true},
    {"MT", 8, 8, true},  {"NL", 12, 12, false}, {"PL", 10, 10, true},   {"PT", 9, 9, true},   {"SE", 12, 12, true},
    {"SI", 8, 8, true},  {"SK", 10, 10, true},
}};

// Lungime also covers thirteen characters that are not all digits, so both cases lead to the same
// message.
enum class MotivCNP
{
    Niciunul,
    Lungime,
    PrimulCaracter,
    Eronat
};

MotivCNP VerificaCNP(String &cnp)
{
    const int n = cnp.size();
    if (n != 13 && !(Qlv_Testare && n == 12))
        return MotivCNP::Lungime;
    // Tested before the other characters, so that a letter or a 0 in first place gets its own
    // reason.
    if (cnp[0] < u'1' || cnp[0] > u'9')
        return MotivCNP::PrimulCaracter;
    if (!AllDigits(cnp))
        return MotivCNP::Lungime;
    // Reads two digits as a number; it relies on the length and digit checks above. The year is at
    // positions 1-2, the month at 3-4, the day at 5-6.
    auto doua = [&](int pos) { return (cnp[pos].unicode() - u'0') * 10 + (cnp[pos + 1].unicode() - u'0'); };
    const int an = doua(1), luna = doua(3), zi = doua(5);
    if (luna < 1 || luna > 12)
        return MotivCNP::Eronat;
    // The century is not consulted: February has 29 days whenever the two-digit year divides by 4,
    // 00 included.
    int zile = 31;
    if (luna == 4 || luna == 6 || luna == 9 || luna == 11)
        zile = 30;
    else if (luna == 2)
        zile = an % 4 == 0 ? 29 : 28;
    if (zi < 1 || zi > zile)
        return MotivCNP::Eronat;
    static constexpr int cheie[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int s = 0;
    // For 180010100000 the sum is 2 + 56 + 4 + 3 = 65, and 65 % 11 = 10, which becomes control
    // digit 1.
    for (int i = 0; i < 12; ++i)
        s += (cnp[i].unicode() - u'0') * cheie[i];
    int control = s % 11;
    if (control == 10)
        control = 1;
    // Reached in test mode only. The missing digit is appended to the caller's string but the
    // answer is still Eronat; a second call with the completed string passes.
    if (n == 12)
    {
        cnp += QChar(u'0' + control);
        return MotivCNP::Eronat;
    }
    return cnp[12].unicode() - u'0' == control ? MotivCNP::Niciunul : MotivCNP::Eronat;
}
} // namespace

bool CodFiscalUEValid(const String &aCodFiscal)
{
    String s;
    for (QChar c : aCodFiscal)
        if (c != u' ')
            s += c;
    s = UpperCase(s);
    const String prefix = Copy(s, 1, 2);
    const String nr = Copy(s, 3, s.size());
    for (const RegulaUE &r : ReguliUE)
    {
        if (prefix != QLatin1String(r.Prefix))
            continue;
        const int n = nr.size();
        // The test of Alt before the comparison keeps an empty number from matching an Alt of 0.
        if (!((n >= r.Min && n <= r.Max) || (r.Alt && n == r.Alt)))
            return false;
        return !r.Cifre || IsNumeric(nr);
    }
    // A prefix without a rule in the table is accepted.
    return true;
}

bool ValideazaCodFiscal(const String &aCodFiscal)
{
    String s = Trim(UpperCase(aCodFiscal));
    if (!s.isEmpty() && IsAlpha(Copy(s, 1, 2)) && Copy(s, 1, 2) != "RO")
        return CodFiscalUEValid(s);
    // Twelve is "RO" plus the ten digits allowed below.
    if (s.isEmpty() || s.size() > 12)
        return false;
    // Drops whatever stands before the first digit, so "RO 19" becomes "19".
    while (!s.isEmpty() && !IsDigit(s[0]))
        s.remove(0, 1);
    // Only digits after the prefix: a letter would weigh as a digit and could match the key by chance.
    if (s.isEmpty() || s.size() > 10 || !AllDigits(s))
        return false;
    const int control = s[s.size() - 1].unicode() - u'0';
    String corp = LeftStr(s, Length(s) - 1);
    // Padding on the left lines the last digit of the body up with the last weight, whatever the
    // code's length.
    while (corp.size() < 9)
        corp.prepend(u'0');
    static constexpr int cheie[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    int S = 0;
    for (int i = 0; i < 9; ++i)
        S += (corp[i].unicode() - u'0') * cheie[i];
    // For "19" the body is 000000001 and S = 2; 20 % 11 = 9 matches the last digit. The final % 10
    // turns a remainder of 10 into 0.
    return (S * 10) % 11 % 10 == control;
}

bool ValideazaCNP(String &cnp, const String &Titlu, bool bSilent)
{
    const MotivCNP motiv = VerificaCNP(cnp);
    if (motiv == MotivCNP::Niciunul)
        return true;
    if (!bSilent)
    {
        // Without the text modules (a tool run, a server-side check) the messages keep their own text.
        String text;
        if (motiv == MotivCNP::PrimulCaracter)
            text = Ml ? Ml->mlPrimulCaracterInvalid->Text() : String("Primul caracter invalid");
        else if (motiv == MotivCNP::Lungime)
            text = Format(Ml ? Ml->mlCnpTrebuieSaAibaSCaractere->Text() : String("CNP trebuie sa aiba %s caractere"),
                          {String("13")});
        else
            text = Ml ? Ml->mlAtentieCnpEronat->Text() : String("Atentie ! CNP eronat.... ##");
        MultiLangMsgDlg(text, Titlu, mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    return false;
}
