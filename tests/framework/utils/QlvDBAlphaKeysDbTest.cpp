// The bound keyboards and the data panel on the sandbox's generic documents: the field's type chooses the pad,
// typed keys reach the field through the control's own path and the posted row changes on the server; a date
// outside the working month under the lock is refused and nothing is written.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using platform::testing::Harness;

// Binds three edits to two live queries, one on the document and one on its line. Opening a pad,
// typing and confirming change only the dataset; each test posts the rows itself and then reads
// the server through Server().
class KeysDbTest : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, because the connection and the
        // queries are used in between.
        DataFixture::SetUp();
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        Quelvar_DeskTopApp = true;
        // Messages have to appear as real dialogs here, since the month lock test reads the text
        // of one and presses its button.
        SkipAllMessages = false;
        MessagesTimerEnabled = false;
        MsgDlgUnattended = false;
        // TearDown sets the two global hook pointers back to null.
        InstallAlphaKeysHooks();
        conn = NewConnection();
        conn->Open();
        head.SetConnection(conn);
        head.SQL().SetText("select coddoc, nrdoc, datadoc, obs from docgen where coddoc = 1");
        head.Open();
        line.SetConnection(conn);
        line.SQL().SetText("select coddoc1, coddoc, pret, cantitate, obs from docgen1 where coddoc1 = 2");
        line.Open();
        dsHead.SetDataSet(&head);
        dsLine.SetDataSet(&line);
        form.reset(NewForm<TQlvForm>(nullptr));
        form->SetBounds(50, 50, 600, 300);
        pret = Edit("PRET", &dsLine, 10);
        data = Edit("DATADOC", &dsHead, 40);
        // The "1" in the mask keeps the dots in the edit's text, and the underscore stands for a
        // position not yet filled.
        data->SetEditMask("!99.99.0000;1;_");
        obs = Edit("OBS", &dsHead, 70);
        form->Show();
        // Both rows enter edit state once, so the tests can call Post directly, even after a
        // refused value.
        head.Edit();
        line.Edit();
        // A click on an edit opens a pad from now on, so this is set after the form is shown and
        // is the first thing TearDown switches off.
        TouchScreenMode = true;
        // March 2024 is the working month; the stored date, 2024-03-05, lies inside it.
        QLVDB_DEFAULT_YEAR = 2024;
        QLVDB_DEFAULT_MONTH = 3;
    }
    void TearDown() override
    {
        TouchScreenMode = false;
        QlvAlphaKeysExecute = nullptr;
        QlvExecuteDBAlphaKeys = nullptr;
        // The form goes before the queries are closed, because its edits are still bound to them.
        form.reset();
        head.Close();
        line.Close();
        FormatSettings() = saved_;
        DataFixture::TearDown();
    }
    TQlvDBActiveEdit* Edit(const char* field, TDataSource* ds, int top)
    {
        auto* e = new TQlvDBActiveEdit(form.get());
        e->SetParent(form.get());
        e->SetBounds(20, top, 160, 24);
        e->SetDataSource(ds);
        e->SetDataField(field);
        return e;
    }
    // Touches the edit; the pad that opens is answered by Keys
    int Touch(TQlvDBActiveEdit* e, const std::function<void(TFrmAlphaKeys&)>& Keys)
    {
        // Remains -1 if no pad opens. The tests expect 1 for the price, 0 for the text and 2 for
        // the date.
        int tag = -1;
        // Queued before the click, which returns only after the pad has closed.
        h.ExpectModal([&](TCustomForm& f) {
            auto& pad = dynamic_cast<TFrmAlphaKeys&>(f);
            tag = pad.Tag();
            Keys(pad);
        });
        h.Click(e);
        return tag;
    }
    // Compares captions exactly and searches the number keys before the letter rows, so a caption
    // present in both finds the number key. Gives null when no key matches.
    static TQlvGlassButton* Key(TFrmAlphaKeys& pad, const char* caption)
    {
        for (TQlvGlassButton* b : pad.NumKeys)
            if (b->Caption() == caption)
                return b;
        for (auto& row : pad.Row)
            for (TQlvGlassButton* b : row)
                if (b->Caption() == caption)
                    return b;
        return nullptr;
    }
    void Press(TFrmAlphaKeys& pad, std::initializer_list<const char*> keys)
    {
        for (const char* k : keys) {
            TQlvGlassButton* b = Key(pad, k);
            ASSERT_NE(b, nullptr) << k;
            h.Click(b);
        }
    }
    String Server(const String& sql) { return Scalar(conn, sql); }

    TFormatSettings saved_;
    TQlvSQLConnection* conn = nullptr;
    TQuery head, line;
    TDataSource dsHead, dsLine;
    std::unique_ptr<TQlvForm> form;
    TQlvDBActiveEdit *pret = nullptr, *data = nullptr, *obs = nullptr;
    Harness h;
};

TEST_F(KeysDbTest, EachFieldGetsItsPadAndTheTypedValuesArePosted)
{
    EXPECT_EQ(Touch(pret, [&](TFrmAlphaKeys& pad) { Press(pad, {"Del", "7", ",", "5", "Enter"}); }), 1);
    // The keys pressed are all lower case, yet the row ends up with "Nou": the first letter is
    // capitalised on the way.
    EXPECT_EQ(Touch(obs, [&](TFrmAlphaKeys& pad) { Press(pad, {"Del", "n", "o", "u", "Enter"}); }), 0);
    EXPECT_EQ(Touch(data,
                    [&](TFrmAlphaKeys& pad) {
                        pad.DatePad->SetDate(EncodeDate(2024, 3, 20));
                        h.Click(pad.BOk);
                    }),
              2);
    line.Post();
    head.Post();
    EXPECT_EQ(Server("select pret::text from docgen1 where coddoc1 = 2"), "7.50");
    EXPECT_EQ(Server("select obs || ' ' || to_char(datadoc, 'YYYY-MM-DD') from docgen where coddoc = 1"),
              "Nou 2024-03-20");
}

TEST_F(KeysDbTest, UnderTheMonthLockAnotherMonthIsRefusedAndNothingIsWritten)
{
    data->MonthYearReadOnly = true;
    String shown;
    Touch(data, [&](TFrmAlphaKeys& pad) {
        // A limit of 0 means none. Without limits the calendar accepts 2 April, so the refusal has
        // to come from the check behind BOk.
        pad.DatePad->SetMinDate(0);
        pad.DatePad->SetMaxDate(0);
        pad.DatePad->SetDate(EncodeDate(2024, 4, 2));
        // The message opens on top of the pad, so its handler is queued from inside the pad's
        // handler, just before the click that triggers it.
        h.ExpectModal([&](TCustomForm& m) {
            shown = dynamic_cast<TMessageForm&>(m).MsgLAbel->Caption();
            h.Click(dynamic_cast<TMessageForm&>(m).BtnOk);
        });
        h.Click(pad.BOk);
    });
    EXPECT_EQ(shown, "Nu poti seta o data ce nu apartine lunii de lucru");
    // The post itself goes through, and the old date on the server shows that the refused one
    // never reached the field.
    head.Post();
    EXPECT_EQ(Server("select to_char(datadoc, 'YYYY-MM-DD') from docgen where coddoc = 1"), "2024-03-05");
}

TEST_F(KeysDbTest, TheDataPanelWritesTheLinesPriceAndTheLineIsPosted)
{
    String label;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TQlvDataPanelFrm&>(f);
        label = p.DataTextLabel->Caption();
        h.SetText(p.MainFieldEdit, "");
        // The panel is opened with the minus refused, the "true" just before the second String()
        // argument, so "-12,5" is stored as 12.50.
        h.Type(p.MainFieldEdit, "-12,5");
        h.Key(p.MainFieldEdit, VK_RETURN);
    });
    EXPECT_EQ(TQlvDataPanelFrm::Execute(form.get(), &dsLine, "PRET", "Pret|", nullptr, 1, 500, String(), nullptr,
                                        false, false, true, String(), nullptr, false),
              mrOk);
    EXPECT_EQ(label, "Pret");
    // The panel only writes the field; the server sees the price after this post.
    line.Post();
    EXPECT_EQ(Server("select pret::text from docgen1 where coddoc1 = 2"), "12.50");
}
} // namespace
