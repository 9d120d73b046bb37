// One form holding every control of this group, as a stored picture.
#include "platform/testing/Harness.h"
#include "platform/vcl/Chart.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/ShellCtrls.h"
#include "platform/vcl/SqlEdit.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Fills one form with fixed contents and compares a single picture of it, so a change in how one
// control draws, or in its place, fails here. Adding or moving a control needs a new stored
// picture.
TEST(ControlsForm, EveryControlOnOneFormDrawsAsItsStoredPicture)
{
    platform::testing::Harness h;
    QTemporaryDir dir;
    const String mounts = dir.filePath(QStringLiteral("mounts"));
    {
        // The drive list and the folder tree read this table instead of the machine's own, so the
        // same two mounts appear everywhere. The block closes the file, which gets the text onto
        // disk before the controls read it.
        QFile m(mounts);
        m.open(QIODevice::WriteOnly);
        m.write("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /mnt/date ext4 rw 0 0\n");
    }
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 640, 420);
    f->SetColor(clBtnFace);
    auto place = [&](TWinControl* c, int l, int t, int w, int hh) {
        c->SetParent(f.get());
        c->SetBounds(l, t, w, hh);
    };
    auto* rich = new TRichEdit(f.get());
    place(rich, 8, 8, 200, 90);
    rich->SetReadOnly(true);
    rich->Lines()->Add(QStringLiteral("Stoc curent"));
    rich->Lines()->Add(QStringLiteral("Gestiunea 1:\t12,00 buc"));
    rich->SetSelStart(0);
    // "Stoc curent" has 11 characters, so the style and colour below apply to the first line only.
    // The selection is emptied afterwards to keep its highlight out of the picture.
    rich->SetSelLength(11);
    rich->SelAttributes()->SetStyle({fsBold, fsUnderline});
    rich->SelAttributes()->SetColor(clNavy);
    rich->SetSelLength(0);

    auto* date = new TDateTimePicker(f.get());
    place(date, 216, 8, 110, 21);
    // Fixed dates, here and below, keep the picture the same on whatever day the test runs.
    date->SetDateTime(EncodeDate(2026, 12, 19));
    auto* time = new TDateTimePicker(f.get());
    place(time, 216, 34, 110, 21);
    time->SetKind(dtkTime);
    time->SetFormat(QStringLiteral("HH:mm"));
    // A date counts whole days and a time is a fraction of one, so they can be added: 9:30 is
    // about 0.396.
    time->SetDateTime(EncodeDate(2026, 12, 19) + EncodeTime(9, 30, 0, 0));
    auto* spin = new TSpinEdit(f.get());
    place(spin, 216, 60, 110, 22);
    spin->SetMaxValue(100);
    spin->SetValue(35);
    auto* track = new TTrackBar(f.get());
    place(track, 334, 8, 150, 40);
    track->SetMax(10);
    track->SetPosition(3);
    auto* cal = new TMonthCalendar(f.get());
    place(cal, 334, 52, 224, 160);
    cal->SetDate(EncodeDate(2026, 12, 19));
    cal->CalColors()->SetTrailingTextColor(clRed);

    auto* sql = new TSqlEdit(f.get());
    place(sql, 8, 104, 318, 60);
    sql->SetText(QStringLiteral("select CODOBIECT, 'text' -- comentariu\nfrom ARTICOLE where PRET > 10"));

    auto* drives = new TDriveComboBox(f.get());
    place(drives, 8, 172, 150, 21);
    drives->Rescan(mounts);
    // A path below the mount point /mnt/date, not the mount point itself.
    drives->SetDriveRoot(QStringLiteral("/mnt/date/x"));
    auto* tree = new TFolderTree(f.get());
    place(tree, 8, 198, 150, 110);
    tree->SetMountsFile(mounts);
    tree->SetRoot(QStringLiteral("rfMyComputer"));

    auto* chart = new TChart(f.get());
    place(chart, 166, 220, 392, 190);
    chart->Title()->Add(QStringLiteral("Vanzari pe luni"));
    auto* s = new TChartSeries(f.get(), ckBar);
    s->SetTitle(QStringLiteral("Cantitate"));
    // Gives the uneven but repeatable values 4, 7, 3, 6, 2, 5; for m = 3, 9 % 7 + 1 is 3.
    for (int m = 1; m <= 6; ++m)
        s->Add(m * 3 % 7 + 1, QString::number(m));
    chart->AddSeries(s);
    auto* l = new TChartSeries(f.get(), ckLine);
    l->SetTitle(QStringLiteral("Valoare"));
    for (int m = 1; m <= 6; ++m)
        l->Add(m, QString::number(m));
    chart->AddSeries(l);

    f->Show();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), QStringLiteral(TARVOLIN_FIXTURES "/ControlsForm.png"), &why)) << why.toStdString();
}
