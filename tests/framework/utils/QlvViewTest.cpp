// The text viewer: edition and version in its strip, the text, the link, the find box, and the marker file
// that keeps the version notes quiet.
#include "framework/utils/QlvView.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/grids/FindText.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>

FORMS_TEST_ENVIRONMENT;

// Lets GoogleTest print a QString as readable text in failure messages. It is found by
// argument-dependent lookup, so it has to stay in the global namespace, where QString lives.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using platform::testing::Harness;

struct ViewTest : ::testing::Test
{
    // The module number is a global that selects the edition name, so a value left behind would
    // reach the next test.
    void TearDown() override { ModuleID = 0; }
    Harness h;
};

TEST_F(ViewTest, TheStripShowsTheEditionAndTheVersionUpToItsFirstBlank)
{
    struct Case { int module; String version; String shown; };
    // The version is cut at its first blank: "12.4.1 (build 77)" gives "12.4.1", "1 2" gives "1",
    // and " lead" begins with a blank and gives nothing. Modules 0 and 8 both show the ERP
    // edition.
    const Case cases[] = {
        {2, "12.4.1 (build 77)", "Quelvar Retail 12.4.1"},
        {3, "12.4.1", "Quelvar Restaurant 12.4.1"},
        {4, "", "Quelvar BackOffice "},
        {5, "1 2", "Quelvar Rent a Car 1"},
        {6, "x", "Quelvar Service Auto x"},
        {7, "x", "Quelvar Productie x"},
        {0, "x", "Quelvar ERP x"},
        {8, " lead", "Quelvar ERP "},
    };
    for (const Case& c : cases) {
        ModuleID = c.module;
        String shown, info;
        // Queued before the call below, because that call returns only once the window has closed.
        // The texts are copied out while the window exists and compared afterwards.
        h.ExpectModal([&](TCustomForm& f) {
            auto& v = dynamic_cast<TQlvViewFrm&>(f);
            shown = v.LVer->Caption();
            info = v.InfoText->Lines()->Text().trimmed();
            EXPECT_EQ(v.LUrl->Caption(), "https://exemplu.ro/modificari");
            h.Key(&v, VK_ESCAPE);
        });
        ShowVerInfo(c.version, "https://exemplu.ro/modificari");
        EXPECT_EQ(shown, c.shown) << c.module << " " << c.version.toStdString();
        EXPECT_EQ(info, "Pentru a vizualiza modificarile din versiunea curenta puteti accesa link-ul de mai sus.");
    }
}

TEST_F(ViewTest, VersionNotesStayQuietWithTheMarkerFile)
{
    // An empty file is enough, since its presence alone silences the notes.
    const String marker = ProgramFolder() + "PUF.dat";
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ShowVerInfo("12.4", "https://exemplu.ro"); // a window here would fail the test: none is expected
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_TRUE(QFile::exists(marker)) << "the marker is only looked at";
    QFile::remove(marker);
}

TEST_F(ViewTest, ErrorTextWithItsLinkAndTheFindBox)
{
    ModuleID = 2;
    const String answer = "Eroare 401: taxa lipsa\r\nCampul taxa este obligatoriu\r\nVerificati taxa";
    String shown;
    // Start offsets of the matches. "Eroare 401: " has 12 characters, so the first is at 12. Line
    // one has 22 characters and its break counts one, so line two starts at 23 and its match is at
    // 23 + 7 = 30. Line three starts at 52 and its match is at 52 + 11 = 63.
    std::vector<int> found;
    bool lastFound = true;
    h.ExpectModal([&](TCustomForm& f) {
        auto& v = dynamic_cast<TQlvViewFrm&>(f);
        shown = v.LVer->Caption();
        EXPECT_EQ(v.LabelURL->Caption(), "Raspuns serviciu");
        EXPECT_EQ(v.LUrl->Caption(), "https://exemplu.ro/stare");
        EXPECT_TRUE(v.InfoText->ReadOnly());
        // Queued from inside the outer handler, before the click that opens the find dialog.
        h.ExpectModal([&](TCustomForm& q) {
            auto& find = dynamic_cast<TFrmFindText&>(q);
            EXPECT_EQ(&find, FrmFindText) << "one dialog serves the program";
            h.SetText(find.Combo, "taxa");
            h.Click(find.bFind);
        });
        h.Click(v.BFindText);
        found.push_back(v.InfoText->SelStart());
        EXPECT_EQ(v.InfoText->SelText(), "taxa");
        h.Click(v.BFindTextNext);
        found.push_back(v.InfoText->SelStart());
        h.Click(v.BFindTextNext);
        found.push_back(v.InfoText->SelStart());
        // The search does not wrap: after the match at 63 it returns false and the selection stays
        // there, hence 63 twice.
        lastFound = TFrmFindText::FindRichNext(&v, v.InfoText);
        found.push_back(v.InfoText->SelStart());
        String msg;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&v), String(TESTS_FIXTURES) + "/text_viewer.png", &msg)) << msg.toStdString();
        h.Click(v.BClose);
    });
    ShowErrInfo(answer, "Raspuns serviciu", "https://exemplu.ro/stare");
    EXPECT_EQ(shown, "Quelvar Retail ") << "no version: the edition and a blank";
    // line breaks count one character
    EXPECT_EQ(found, (std::vector<int>{12, 30, 63, 63}));
    EXPECT_FALSE(lastFound) << "no further match leaves the selection";
}

}
