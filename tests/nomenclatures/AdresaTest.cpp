// The address editor: the text built from the parts, and the dialog over an address-book record driven as the
// user does it (OK with post, OK without post, a wrong number that keeps the dialog open, the picture).
#include "nomenclatures/FrmAdresa.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/FrameworkHooks.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
const QChar CR(13);

// Fills the parts by position, in the order sector, street, number, number suffix, block,
// staircase, floor, apartment, postal code. The list must not hold more entries than Text has room
// for.
TAdresaParti Parti(std::initializer_list<const char *> p)
{
    TAdresaParti r;
    size_t i = 0;
    for (const char *s : p)
        r.Text[i++] = s;
    return r;
}

TEST(Adresa, TextFromParts)
{
    // Each row gives the locality, the nine parts and the exact text expected, blanks included. In
    // the second row " Unirii " loses its outer blanks and floor 0 vanishes, leaving "Str.Unirii
    // Nr. 7".
    struct Caz
    {
        const char *Localitate;
        TAdresaParti Parti;
        String Asteptat;
    } cazuri[] = {
        {"Cluj-Napoca", Parti({"3", "Lalelelor", "12", "b", "A1", "2", "4", "15", "400001"}),
         "Cluj-Napoca" + String(CR) + "  Sect: 3 Str.Lalelelor  Nr. 12 b Bl.A1 Sc.2  Et. 4  Ap. 15 CP:400001"},
        // floor 0 and empty integer parts add nothing; without a locality the leading blanks go
        {"", Parti({"", " Unirii ", "7", "", "", "", "0", "", ""}), "Str.Unirii  Nr. 7"},
        {"", Parti({"0", "", "", "", "", "", "", "", ""}), ""},
    };
    for (const Caz &c : cazuri)
    {
        String wrong;
        EXPECT_EQ(ConstruiesteAdresa(c.Localitate, c.Parti, &wrong), c.Asteptat);
        EXPECT_TRUE(wrong.isEmpty());
    }
    String wrong;
    // Two parts are wrong here, the number "1a" and the floor "x". Only the earlier one may reach
    // the message, with its label.
    ConstruiesteAdresa("", Parti({"", "X", "1a", "", "", "", "x", "", ""}), &wrong);
    EXPECT_EQ(wrong, "Nr. 1a"); // the first wrong part is named
}

// Keeps a one-row in-memory record and the harness that plays the user. A test must register its
// dialog handler before calling GetAdresa, because the handler acts while that call is still
// running.
class AdresaDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallFrameworkHooks();
        const char *nume[] = {"CODAGENDA", "TIP",   "CODLOCALIT", "C3",    "C4",    "C5",   "C6",
                              "SECTOR",    "STRADA", "NR1",       "NR2",   "BLOC",  "SCARA", "ETAJ",
                              "APART",     "CODPOSTAL", "ADRESA"};
        // Parallel to the names above: 1 makes an integer column, 0 a string of 200. STRADA at
        // index 8 is a string and NR1 at index 9 an integer, so a new column needs an entry in
        // both arrays and a higher loop limit.
        const bool intreg[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0};
        for (int i = 0; i < 17; ++i)
            ds.FieldDefs().Add(nume[i], intreg[i] ? ftInteger : ftString, intreg[i] ? 0 : 200);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("CODAGENDA")->SetAsInteger(1);
        ds.FieldByName("CODLOCALIT")->SetAsInteger(12);
        ds.FieldByName("STRADA")->SetAsString("Veche");
        // A floor other than 0 is stored first, so that a later null can only come from the dialog
        // clearing it.
        ds.FieldByName("ETAJ")->SetAsInteger(2);
        ds.Post();
    }
    // Fills the dialog's parts and presses the save button; Check runs while the dialog is still up.
    void Raspunde(std::initializer_list<std::pair<const char *, const char *>> texte,
                  std::function<void(TFrmAdresa &)> Check = nullptr)
    {
        // This only registers the handler; the fields are filled later, when GetAdresa opens the
        // dialog.
        h.ExpectModal(
            [&, texte, Check](TCustomForm &f)
            {
                // The cast to a reference throws if some other form comes up, so a wrong dialog
                // cannot pass unnoticed.
                auto &a = dynamic_cast<TFrmAdresa &>(f);
                for (const auto &[n, t] : texte)
                    h.SetText(h.Find<TEdit>(&a, n), t);
                if (Check)
                    Check(a);
                h.Click(a.BSalvez);
            });
    }
    platform::testing::Harness h;
    TMemTable ds{nullptr};
};

TEST_F(AdresaDialog, OkRebuildsTheRecordAndPosts)
{
    // Block, staircase and apartment are not filled in, so they add nothing to the address.
    Raspunde({{"edSector", "3"}, {"edStr", "Lalelelor"}, {"edNr1", "12"}, {"edEtaj", "0"}, {"edCodPostal", "400001"}},
             [](TFrmAdresa &a)
             {
                 EXPECT_EQ(a.edStr->Text(), "Lalelelor");
                 EXPECT_EQ(a.BSalvez->Caption(), "Salve&z");
                 a.BLocalit->SetText("Cluj");
             });
    const String r = GetAdresa(&ds, nullptr, "vechi", true);
    EXPECT_EQ(r, "Cluj" + String(CR) + "  Sect: 3 Str.Lalelelor  Nr. 12 CP:400001");
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.FieldByName("ADRESA")->AsString(), r);
    EXPECT_TRUE(ds.FieldByName("ETAJ")->IsNull()); // floor 0 clears the column
    EXPECT_EQ(ds.FieldByName("SECTOR")->AsInteger(), 3);
    EXPECT_EQ(ds.FieldByName("NR1")->AsInteger(), 12);
    // Only the text of the locality button was changed, so the stored code keeps its value of 12.
    EXPECT_EQ(ds.FieldByName("CODLOCALIT")->AsInteger(), 12);
}

TEST_F(AdresaDialog, WithoutPostTheRecordStaysInEdit)
{
    Raspunde({{"edStr", "Noua"}}, [](TFrmAdresa &a) { EXPECT_EQ(a.BSalvez->Caption(), "O&k"); });
    GetAdresa(&ds, nullptr, String(), false);
    // With false as the last argument the new values are in the row but not posted; the caller
    // decides between Post and Cancel.
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.FieldByName("STRADA")->AsString(), "Noua");
    ds.Cancel();
}

TEST_F(AdresaDialog, WrongNumberKeepsTheDialogOpenAndTheRecordUntouched)
{
    String mesaj;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &a = dynamic_cast<TFrmAdresa &>(f);
            // SetText gets the letter into the field, which typing would not in an integer part.
            // The valid street set next shows that one wrong part stops the others from being
            // written too.
            h.SetText(a.edNr1, "1a");
            h.SetText(a.edStr, "Alta");
            // The hook catches the message in mesaj instead of showing it, and is removed again
            // once the close request has been answered.
            qlvdata::Hooks().ShowMessage = [&](const String &m, const String &, qlvdata::TMsgDlgKind)
            {
                mesaj = m;
                return 1;
            };
            // the save button's close request, as the modal loop makes it
            a.SetModalResult(mrOk);
            // Starts as true, so a false afterwards can only come from FormCloseQuery refusing.
            bool poate = true;
            a.FormCloseQuery(&a, poate);
            qlvdata::Hooks().ShowMessage = nullptr;
            EXPECT_FALSE(poate);
            EXPECT_EQ(a.ModalResult(), mrNone);
            // The refused dialog is still open, so it has to be cancelled for GetAdresa to return.
            h.Click(a.BRenunt);
        });
    // a caller's pending change of the same row survives the refusal
    ds.Edit();
    ds.FieldByName("C3")->SetAsInteger(77);
    const String r = GetAdresa(&ds, nullptr, "initial", true);
    // Cancelling hands back the text passed as the third argument.
    EXPECT_EQ(r, "initial");
    EXPECT_EQ(mesaj, "Ai gresit adresa !#(Nr. 1a)");
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.FieldByName("C3")->AsInteger(), 77);
    EXPECT_EQ(ds.FieldByName("STRADA")->AsString(), "Veche");
    ds.Cancel();
}

TEST_F(AdresaDialog, DigitsOnlyInTheIntegerParts)
{
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &a = dynamic_cast<TFrmAdresa &>(f);
            h.SetText(a.edApart, String());
            // Type sends the characters as keystrokes, so the field's filter drops the x and "1x5"
            // becomes "15". The field is emptied first so that nothing else is in the result.
            h.Type(a.edApart, "1x5");
            EXPECT_EQ(a.edApart->Text(), "15");
            h.SetText(a.edNr2, String());
            h.Type(a.edNr2, "b");
            EXPECT_EQ(a.edNr2->Text(), "b");
            String w;
            // The picture is taken after the typing above, so "15" and "b" are part of what is
            // compared with the stored image; changing those inputs changes the picture.
            EXPECT_TRUE(h.MatchGolden(h.Grab(&a), TESTS_FIXTURES "/adresa.png", &w)) << w.toStdString();
            h.Click(a.BRenunt);
        });
    GetAdresa(&ds, nullptr, String(), true);
    EXPECT_EQ(ds.FieldByName("STRADA")->AsString(), "Veche");
}
} // namespace
