// Format with the specifiers messages and SQL texts use.
#include "Printing.h"
#include "AgentSettings.h"

#include "platform/rtl/Format.h"

using FormatText = AgentSettings;

// The expected texts use a decimal comma and RON, so the cases hold only under the settings the
// AgentSettings fixture sets up.
TEST_F(FormatText, SpecifiersWidthPrecisionAndIndex)
{
    const String name = "TMP_DOC";
    struct Case { String got; const char* expected; };
    // Precision on %d and %x counts digits and pads with zeros, without the sign: -7 under %.3d
    // gives -007. An explicit index also moves the position for plain specifiers: after %0:s the
    // next %s takes argument 1, hence "b a b". An asterisk takes an argument of its own, so {4, 7}
    // under %*d is width 4 and value 7.
    const Case cases[] = {
        {Format("Eroare ApplyUpdates ## %s : %s ... %s", {name, String("INSERT"), String("x")}),
         "Eroare ApplyUpdates ## TMP_DOC : INSERT ... x"},
        {Format("%d", {int64_t(9007199254740993LL)}), "9007199254740993"},
        {Format("[%5d]", {42}), "[   42]"},
        {Format("[%-5d]", {42}), "[42   ]"},
        {Format("[%.3d]", {-7}), "[-007]"},
        {Format("%x", {255}), "FF"},
        {Format("%.4x", {255}), "00FF"},
        {Format("%x", {-1}), "FFFFFFFF"},
        {Format("%u", {-1}), "4294967295"},
        {Format("%f", {2.5}), "2,50"},
        {Format("%.1f", {0.05}), "0,1"},
        {Format("%8.2f|", {-3.14159}), "   -3,14|"},
        {Format("%n", {1234.5}), "1.234,50"},
        {Format("%.0n", {1234567.0}), "1.234.567"},
        {Format("%e", {1234.5}), "1,23450000000000E+003"},
        {Format("%g", {0.5}), "0,5"},
        {Format("%m", {12.5}), "12,50 RON"},
        {Format("%s%%", {String("50")}), "50%"},
        {Format("%1:s %0:s %s", {String("a"), String("b")}), "b a b"},
        {Format("%*d", {4, 7}), "   7"},
        {Format("%.*f", {1, 2.25}), "2,3"},
        {Format("%.2s", {String("abc")}), "ab"},
        {Format("%s", {QChar(u'ș')}), "ș"},
        {Format("%s=%d", String("k"), 3), "k=3"},
        {Format("no args"), "no args"},
        {Format("%s", {Variant::Null()}), ""},
        {Format("%d", {Variant(12)}), "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, String::fromUtf8(c.expected));
}

// Text is not converted for numeric specifiers, so "12" fails under %d. The other formats fail for
// a missing second argument, an unknown letter, or a specifier cut off before its letter.
TEST_F(FormatText, WrongArgumentsRaiseConvertError)
{
    const char* bad[] = {"%d", "%f", "%s %s", "%q", "abc %", "%5"};
    for (const char* f : bad) {
        try {
            if (String(f) == "%d")
                Format(f, {String("12")});
            else if (String(f) == "%f")
                Format(f, {String("1,5")});
            else
                Format(f, {String("one")});
            // ADD_FAILURE lets the loop go on to the remaining formats, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no exception for " << f;
        } catch (const EConvertError& e) {
            // The message quotes the whole format string, not just the specifier that failed.
            EXPECT_EQ(e.Message(), QStringLiteral("Format '%1' invalid or incompatible with argument").arg(f));
        }
    }
}

TEST_F(FormatText, ExceptionCreateFmt)
{
    const EDatabaseError e("Tabela %s nu a fost curatata (%d)", {String("TMP_X"), 3});
    EXPECT_EQ(e.Message(), "Tabela TMP_X nu a fost curatata (3)");
    EXPECT_EQ(e.ClassName(), "EDatabaseError");
}
