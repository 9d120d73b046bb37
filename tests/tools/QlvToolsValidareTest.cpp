// Fiscal codes, EU VAT numbers and personal numeric codes; the personal-code warnings through the headless driver.
#include "tools/QlvTools.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// A message text as the message box shows it ("##" breaks the line).
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

struct CazCod
{
    const char *cod;
    bool valid;
};

TEST(CodFiscal, RomanianCodesAndEuNumbers)
{
    const CazCod cazuri[] = {
        {"18547290", true},
        {"RO18547290", true},
        {"RO 18547290", true},
        {"  ro18547290 ", true},
        {"18547291", false},       // wrong control digit
        {"1234565", true},         // short codes are padded on the left
        {"9999999994", true},      // ten digits
        {"18547290123", false},    // eleven digits
        {"RO 12345678901", false}, // longer than 12 characters before the prefix is dropped
        {"", false},
        {"RO", false},
        {"   ", false},
        {"12A0009", false}, // a letter inside would match the key by chance
        {"RO12A0009", false},
        {"1854729O", false},
        {"DE123456789", true}, // EU: DE, nine digits
        {"DE12345678", false},
        {"DE 123 456 789", true}, // blanks removed
        {"DE12345678X", false},
        {"XI123", true}, // prefixes outside the table pass
        {"EU", true},
        {"abcdef", true},
        {"FR12345678901A", false}, // FR: 11 characters, any
        {"FRAB123456789", true},
        {"LT123456789", true},
        {"LT123456789012", true},
        {"LT1234567890", false},
        {"BG123456789", true},
        {"BG1234567890", true},
        {"BG12345678", false},
        {"GB1234", false},
        {"GB12345", true},
        {"NL1234567890B", false},
        {"NL123456789B01", true},
    };
    for (const CazCod &c : cazuri)
        EXPECT_EQ(ValideazaCodFiscal(c.cod), c.valid) << '"' << c.cod << '"';
    EXPECT_TRUE(CodFiscalUEValid("de 12345 6789"));
    EXPECT_TRUE(CodFiscalUEValid("RO1")); // RO is not in the EU table
}

class Cnp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
    }

    // The check's answer and the message it showed; a message is expected only when one is asked for.
    std::pair<bool, String> Check(String &cnp, bool expectMessage, bool silent = false)
    {
        String shown, title;
        if (expectMessage)
            h.ExpectModal(
                [&](TCustomForm &form)
                {
                    auto &m = dynamic_cast<TMessageForm &>(form);
                    shown = m.MsgLAbel->Caption();
                    title = m.Titlu->Caption();
                    h.Click(m.BtnOk);
                });
        const bool ok = ValideazaCNP(cnp, "Persoane", silent);
        EXPECT_EQ(h.PendingExpectations(), 0) << "no message shown for " << cnp.toStdString();
        if (expectMessage) {
            EXPECT_EQ(title, "Persoane");
        }
        return {ok, shown};
    }

    Harness h;
    bool oldUnattended = false, oldTest = false;
};

TEST_F(Cnp, ReasonsInOrderWithTheirMessages)
{
    const String lungime = "CNP trebuie sa aiba 13 caractere";
    struct Caz
    {
        const char *cnp;
        const char *mesaj; // nullptr: valid
    };
    const Caz cazuri[] = {
        {"1800101123450", nullptr},
        {"2960229123454", nullptr}, // 29 February of a year divisible by 4
        {"1800101000001", nullptr}, // remainder 10 gives 1
        {"1800101000000", "Atentie ! CNP eronat.... ##"},
        {"1800101123451", "Atentie ! CNP eronat.... ##"}, // control digit
        // the month and day cases carry the control digit of their own digits, so only the date refuses them
        {"1801301123459", "Atentie ! CNP eronat.... ##"}, // month 13
        {"1800001123457", "Atentie ! CNP eronat.... ##"}, // month 0
        {"1801231123451", nullptr},                       // month 12, its last day
        {"1801232123454", "Atentie ! CNP eronat.... ##"}, // 32 December
        {"1800131123457", nullptr},                       // 31 January
        {"1800132123451", "Atentie ! CNP eronat.... ##"}, // 32 January
        {"1800731123459", nullptr},                       // 31 July
        {"1800831123452", nullptr},                       // 31 August
        {"1800430123455", nullptr},                       // 30 April
        {"1800431123458", "Atentie ! CNP eronat.... ##"}, // 31 April
        {"1800630123452", nullptr},                       // 30 June
        {"1800631123455", "Atentie ! CNP eronat.... ##"}, // 31 June
        {"1800931123456", "Atentie ! CNP eronat.... ##"}, // 31 September
        {"1801131123458", "Atentie ! CNP eronat.... ##"}, // 31 November
        {"1810228123452", nullptr},                       // 28 February, year 81
        {"1810229123455", "Atentie ! CNP eronat.... ##"}, // 29 February, year 81
        {"1960229123452", nullptr},                       // 29 February, year 96
        {"1960230123453", "Atentie ! CNP eronat.... ##"}, // 30 February, year 96
        {"1800100123458", "Atentie ! CNP eronat.... ##"}, // day 0
        {"9000101123454", nullptr},                       // first character 9, the last allowed
        {"5000101123457", nullptr},
        {"0800101123450", "Primul caracter invalid"},
        {"A800101123450", "Primul caracter invalid"},
        {"18001011234A0", "CNP trebuie sa aiba 13 caractere"}, // a letter inside
        {"180010112345", "CNP trebuie sa aiba 13 caractere"},
        {"18001011234500", "CNP trebuie sa aiba 13 caractere"},
        {"", "CNP trebuie sa aiba 13 caractere"},
    };
    for (const Caz &c : cazuri)
    {
        String cnp = c.cnp;
        const auto [ok, shown] = Check(cnp, c.mesaj != nullptr);
        EXPECT_EQ(ok, c.mesaj == nullptr) << c.cnp;
        EXPECT_EQ(shown, c.mesaj ? Shown(c.mesaj) : String()) << c.cnp;
        EXPECT_EQ(cnp, String(c.cnp)) << "the text is changed only in the test mode";
        String tacut = c.cnp;
        EXPECT_EQ(Check(tacut, false, true).first, c.mesaj == nullptr) << c.cnp;
    }
    // 269 characters whose first 13 form a valid code
    String lung = String("1800101123450") + String(256, u'7');
    EXPECT_EQ(Check(lung, true).second, Shown(lungime));
}

TEST_F(Cnp, TestModeCompletesTwelveDigitsAndStillRefuses)
{
    Qlv_Testare = true;
    String cnp = "180010112345";
    EXPECT_FALSE(Check(cnp, false, true).first);
    EXPECT_EQ(cnp, "1800101123450");
    String altul = "296022912345";
    const auto [ok, shown] = Check(altul, true);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, Shown("Atentie ! CNP eronat.... ##"));
    EXPECT_EQ(altul, "2960229123454");
    String complet = "1800101123450";
    EXPECT_TRUE(Check(complet, false).first);
}
TEST_F(Cnp, WithoutTextModulesTheMessagesKeepTheirOwnText)
{
    TMl *const saved = Ml;
    Ml = nullptr;
    const struct
    {
        const char *cnp, *mesaj;
    } cazuri[] = {
        {"1800101123451", "Atentie ! CNP eronat.... ##"},
        {"0800101123450", "Primul caracter invalid"},
        {"18001", "CNP trebuie sa aiba 13 caractere"},
    };
    for (const auto &c : cazuri)
    {
        String cnp = c.cnp;
        const auto [ok, shown] = Check(cnp, true);
        EXPECT_FALSE(ok) << c.cnp;
        EXPECT_EQ(shown, Shown(c.mesaj)) << c.cnp;
    }
    Ml = saved;
}
} // namespace
