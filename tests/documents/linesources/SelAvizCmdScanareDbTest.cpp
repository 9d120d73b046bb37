// The chooser taking quantities by scanning and from spreadsheet files, on the sandbox: scale labels, packaging
// codes, the distribution over the rows of an article with what is left, the composite and order-line labels, the
// internal-order labels and the spreadsheet import with its layout file; the stock panel following the row.
#include "tests/documents/linesources/SelAvizCmdPreluareFixture.h"

#include "lists/ListaExport.h"

#include <QFile>

// Drives the chooser's scanning and spreadsheet import against prepared order lines and checks how
// much each line has taken. Scaner opens the chooser and binds what the scan needs, Scan or
// ImportCantitatiXLS feeds it codes, and Luat reads the resulting quantity from the view.
// Quantities accumulate in the open view, so successive scans within a test build on each other
// until Scaner is called again. Expected message boxes are queued on the harness before the scan
// that raises them.
FORMS_TEST_ENVIRONMENT;

namespace
{
class SelAvizCmdScanareDb : public SelAvizCmdPreluareDb
{
public:
    void SetUp() override
    {
        SelAvizCmdPreluareDb::SetUp();
        for (const char *s : {
                 // article 4 on two lines with rests 4 and 3, and one with nothing left
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                 "restacceptat, termen) VALUES (114, 11, 4, 4, 1, 7, 4, 4, '2024-03-10'), (115, 11, 5, 4, 1, 7, 3, "
                 "3, '2024-03-11'), (116, 11, 6, 4, 1, 7, 2, 2, '2024-03-12')",
                 "UPDATE nartobj SET codextern = '5940001000000' WHERE codobiect = 1",
                 "INSERT INTO num1 (codum1, codum, paritate, secundara, den_um1) VALUES (9, 1, 6, 1, 'bax 6')",
                 "INSERT INTO nartamb (codnartamb, codobiect, umsec, codextern, codintern) VALUES (1, 2, 9, 'BAX6', "
                 "'BAXI6')",
             })
            conn->ExecSQL(s);
    }

    // The chooser with its main-unit engine bound, as it is once shown.
    TChooser &Scaner(const String &Extra = String())
    {
        Deschide(19, Extra);
        // The tests never show the form, so the engine is created and bound here. The
        // secondary-unit engine is bound only if the chooser has one.
        E->PrelObj = std::make_unique<TPrelCantObj>(false, E->AvizeGrid);
        E->InitPrelObjContext();
        if (E->PrelUMS)
            E->InitPrelUMSContext();
        Rand(116, {{"Rest", 0}, {"RestInitial", 0}});
        return *E;
    }

    // Scans Cod through the barcode edit.
    void Scan(const String &Cod)
    {
        // Takes the path of a typed code, and the edit must be empty afterwards whether the code
        // was accepted or refused. Any message the code provokes has to be queued before this
        // call.
        E->ECodBare->SetText(Cod);
        E->PreiaCantCodBare();
        EXPECT_TRUE(E->ECodBare->Text().isEmpty()) << "the edit is ready for the next scan";
    }

    // Reads the taken quantity by position, so a column inserted ahead of it in the view would
    // silently change what is compared. It also moves the current row.
    double Luat(int64_t Linie)
    {
        TQlvDBSQLTable *v = E->ViewNesosite;
        EXPECT_TRUE(v->Locate("CodLinieStinsa", Variant(Linie), {}));
        return v->Fields(10)->AsFloat();
    }

    // The layout file of the program's folder.
    void Asezare(const String &Text)
    {
        QFile f(dir.path() + "/PrelCantCmdxLS.ini");
        // Truncating lets a test replace one layout with another. The file is closed when the
        // function returns, so the import reads it complete.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(Text.toUtf8());
    }

    // A sheet whose used area starts at column B: a header row, then the rows (numbers where they read as one).
    String Foaie(const std::vector<std::vector<String>> &Randuri)
    {
        // The name is fixed, so a second call in the same test replaces the first workbook.
        const String nume = dir.path() + "/cant.xlsx";
        auto w = ListaExport::NewXlsxWriter(nume);
        w->AddSheet("Foaie1");
        const std::vector<String> antet = {"Cod", "Cantitate", "Pret"};
        for (int c = 0; c < int(antet.size()); ++c)
            w->WriteString(0, c + 1, 0, -1, antet[size_t(c)]);
        for (int r = 0; r < int(Randuri.size()); ++r)
            for (int c = 0; c < int(Randuri[size_t(r)].size()); ++c)
            {
                const String &v = Randuri[size_t(r)][size_t(c)];
                TFormatSettings punct = FormatSettings();
                // The decimal point is forced so that the test values read the same under any
                // regional setting.
                punct.DecimalSeparator = '.';
                double n = 0;
                // The first column is written as text even when it looks numeric, because it holds
                // codes. A row with fewer values simply leaves its last cells empty, as the rows
                // without a price do.
                if (c > 0 && TryStrToFloat(v, n, punct))
                    w->WriteNumber(0, c + 1, r + 1, -1, n);
                else
                    w->WriteString(0, c + 1, r + 1, -1, v);
            }
        w->Save();
        return nume;
    }
};

// The texts of the next Cate messages, each answered with OK.
void Mesaje(Harness &h, std::vector<String> &Texte, int Cate)
{
    // Queues one answer per message, and the texts arrive in the order in which the boxes open.
    // The list must outlive the calls that open them.
    for (int i = 0; i < Cate; ++i)
        h.ExpectModal(
            [&Texte, &h](TCustomForm &fm)
            {
                auto &m = dynamic_cast<TMessageForm &>(fm);
                Texte.push_back(m.CurrentMess);
                h.Click(m.BtnOk);
            });
}

TEST_F(SelAvizCmdScanareDb, ScanningModeLocksTheGridAndTheCloseButtonsUntilSwitchedOff)
{
    Scaner();
    E->BCodBare->OnClick(nullptr);
    EXPECT_EQ(E->FModScanare, 1);
    EXPECT_FALSE(E->AvizeGrid->Enabled());
    EXPECT_FALSE(E->BClose->Enabled());
    EXPECT_FALSE(E->BCancel->Enabled());
    EXPECT_TRUE(E->ECodBare->Visible());
    EXPECT_TRUE(E->CCantaribil->Visible());
    // The same button leaves the mode, so a second click has to undo each lock the first one set.
    E->BCodBare->OnClick(nullptr);
    EXPECT_EQ(E->FModScanare, 0);
    EXPECT_TRUE(E->AvizeGrid->Enabled());
    EXPECT_TRUE(E->BClose->Enabled());
    EXPECT_TRUE(E->BCancel->Enabled());
    EXPECT_FALSE(E->ECodBare->Visible());
}

TEST_F(SelAvizCmdScanareDb, ScaleLabelsTakeTheirWeightAndPackagingCodesTheirParity)
{
    Harness h;
    Scaner();
    E->CCantaribil->SetChecked(true);
    // The first seven characters, 5940001, match the beginning of article 1's external code. The
    // next five, 01250, are the weight of 1.250 kg, and the final 3 is not part of it.
    Scan("5940001012503");
    EXPECT_DOUBLE_EQ(Luat(111), 1.25);
    EXPECT_EQ(E->LKG->Caption(), FormatFloat("0.00", 1.25) + " Kg");
    // seven characters or fewer carry no weight
    Scan("5940001");
    EXPECT_DOUBLE_EQ(Luat(111), 1.25);
    // Scale reading is switched off so that the packaging codes below are searched as ordinary
    // codes.
    E->CCantaribil->SetChecked(false);

    // a packaging code of six pieces, searched only for keys 1 and 2
    E->KeyScanCMD = 1;
    Scan("BAX6");
    EXPECT_DOUBLE_EQ(Luat(112), 6);
    E->KeyScanCMD = 2;
    String text;
    Mesaj(h, text);
    // The second box asks for 6 more, but only 8 - 6 = 2 are left. The line is filled up and the
    // shortfall reported, instead of the scan being refused as a whole.
    Scan("BAXI6");
    EXPECT_DOUBLE_EQ(Luat(112), 8) << "the second box takes what is left of the rest of 8";
    EXPECT_EQ(text, "Cantitatea comandata nu acopera integral cantitatea de preluat");
    E->KeyScanCMD = 4;
    Mesaj(h, text);
    Scan("BAX6");
    EXPECT_EQ(text, "Nu exista articol cu acest cod de bare");
}

TEST_F(SelAvizCmdScanareDb, WhatTheRowsCannotTakeIsReportedOrRemembered)
{
    Harness h;
    // With the constant at 0 the shortfall is shown in a message; with 1 it is kept in the
    // chooser's lists and no message is queued.
    for (const char *depasire : {"0", "1"})
    {
        SCOPED_TRACE(depasire);
        Constanta("DepasireCantCmd", depasire);
        // The chooser is reopened for each value, after the constant is set, so the taken
        // quantities start from zero again.
        Scaner();
        E->KeyScanCMD = 2;
        E->ECodBare->SetText("C001");
        // ten pieces asked for after the scan, starting from one
        Constanta("CereCantAfterScan", "1");
        h.ExpectModal(
            [&h](TCustomForm &f)
            {
                auto *e = h.Find<TEdit>(&f, "MsgEdit");
                EXPECT_EQ(e->Text(), "1");
                h.SetText(e, "10");
                h.Click(h.Find<TButton>(&f, "BtnOK"));
            });
        String text;
        if (String(depasire) == "0")
            Mesaj(h, text);
        E->PreiaCantCodBare();
        Constanta("CereCantAfterScan", "0");
        EXPECT_DOUBLE_EQ(Luat(114), 4);
        EXPECT_DOUBLE_EQ(Luat(115), 3);
        EXPECT_DOUBLE_EQ(Luat(116), 0) << "a row with nothing left never takes";
        if (String(depasire) == "0")
        {
            EXPECT_EQ(text, "Cantitatea comandata nu acopera integral cantitatea de preluat");
            EXPECT_EQ(E->ListNepreluate->Count(), 0);
        }
        else
        {
            ASSERT_EQ(E->ListNepreluate->Count(), 1);
            // The list holds the article's code, here 4, and the quantity sits at the same index
            // in the parallel container, so the two must be kept in step.
            EXPECT_EQ(E->ListNepreluate->Strings(0), "4");
            EXPECT_DOUBLE_EQ(E->CantNepreluate[0], 3);
        }
    }
}

TEST_F(SelAvizCmdScanareDb, CompositeAndOrderLineLabelsTakeOnlyTheirRows)
{
    Harness h;
    // The two extra columns are cast to sized text types so that the longer values written below
    // fit; a bare one-character literal might not hold them.
    Scaner("'0'::varchar(20) NRCMDCLI, ' '::varchar(50) OBSCLI1");
    Rand(111, {{"NrCmdCli", "55"}, {"ObsCli1", "rosu"}});
    Rand(112, {{"NrCmdCli", "55"}, {"ObsCli1", "alb"}});
    E->FormatEtichetaScanata = 3;
    Scan("5940001000000_55_rosu");
    EXPECT_DOUBLE_EQ(Luat(111), 5) << "the whole rest";
    EXPECT_DOUBLE_EQ(Luat(112), 0);
    String text;
    Mesaj(h, text);
    // Two parts instead of three make the label inconsistent, and it is refused with a message.
    Scan("5940001000000_55");
    EXPECT_EQ(text, "Cod de bare incoerent !");

    // kinds 19 and 20: remark; order number; internal code
    E->FormatEtichetaScanata = 2;
    Rand(112, {{"ObsArticol", "obs1"}});
    Mesaj(h, text);
    Scan("obs1;10x;L001");
    EXPECT_EQ(Pos("Numar de comanda invalid", text), 1) << text.toStdString();
    EXPECT_DOUBLE_EQ(Luat(112), 0);
    // A well-formed label whose remark matches no row takes nothing, and no message is queued for
    // it.
    Scan("alta;101;L001");
    EXPECT_DOUBLE_EQ(Luat(112), 0) << "another remark";
    Scan("obs1;101;L001");
    EXPECT_DOUBLE_EQ(Luat(112), 1);
    // The search by internal code needs another key for its duration; a key left changed would
    // alter how the next scan is read.
    EXPECT_EQ(E->KeyScanCMD, 0) << "the key is given back";
}

TEST_F(SelAvizCmdScanareDb, InternalOrderLabelsTakeOneUnitOnTheOpenRowsOfTheirLine)
{
    Harness h;
    for (const char *s : {"INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES "
                          "(501, 900, 1, 0, 1, 1), (502, 901, 4, 0, 1, 1)",
                          "INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 900, 111, 1), "
                          "(2, 901, 116, 1)"})
        conn->ExecSQL(s);
    Scaner();
    // Only the part before the underscore identifies the line, so both forms hit 111 and add one
    // unit each, 2 in total.
    E->OnScanCodProdMat("501_x");
    E->OnScanCodProdMat("501");
    EXPECT_DOUBLE_EQ(Luat(111), 2);
    String text;
    // An exhausted line, a code that is not a number and an unknown number end in the same
    // message. The text is cleared before each, so an old message cannot satisfy the check.
    for (const char *eticheta : {"502_1", "abc_1", "999"})
    {
        text.clear();
        Mesaj(h, text);
        E->OnScanCodProdMat(eticheta);
        EXPECT_EQ(text, "Nu au fost gasite linii pentru codul scanat.") << eticheta;
    }
}

TEST_F(SelAvizCmdScanareDb, SpreadsheetRowsAreSpreadAndTheUntakenListed)
{
    Harness h;
    Scaner();
    E->KeyScanCMD = 2;
    // columns counted from 0: the codes in B, the quantities in C, prices in D
    Asezare("[InfoGeneral]\nCol_IDArticol=1\nCol_Cant=2\nCol_Pret=3\n");
    // Five rows, five outcomes: a plain quantity, an unknown code, more than the rows can take, a
    // zero quantity, and a price that no row has. The unknown code takes nothing and does not
    // appear in the untaken list.
    const String f = Foaie({{"P001", "2"}, {"NECUNOSCUT", "3"}, {"C001", "9", "7"}, {"L001", "0"}, {"C001", "1", "8"}});
    ASSERT_TRUE(E->ImportCantitatiXLS(f));
    EXPECT_DOUBLE_EQ(Luat(111), 2);
    EXPECT_DOUBLE_EQ(Luat(112), 0);
    EXPECT_DOUBLE_EQ(Luat(114), 4);
    EXPECT_DOUBLE_EQ(Luat(115), 3);
    // 2 of the 9 left, and the last row's price matches no row
    ASSERT_EQ(E->ListNepreluate->Count(), 2);
    const std::vector<String> linii = E->LiniiNepreluate();
    EXPECT_EQ(linii[0], "Cafea 250g   cantitate  2");
    EXPECT_EQ(linii[1], "Cafea 250g   cantitate  1");
    EXPECT_DOUBLE_EQ(E->glb_PU, 8) << "the filters stay at the last row's values";

    // a layout without the quantity column: the information, then the file refused
    Asezare("[InfoGeneral]\nCol_IDArticol=1\n");
    // Both refusals open two boxes, the specific reason first and then the general failure, so two
    // answers are queued each time.
    std::vector<String> mesaje;
    Mesaje(h, mesaje, 2);
    EXPECT_FALSE(E->ImportCantitatiXLS(f));
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(Pos("nu contine elemente de identificare a coloanelor", mesaje[0]) > 0, true) << mesaje[0].toStdString();
    EXPECT_EQ(mesaje[1], "Nu pot deschide fisierul EXCEL");
    // a column the sheet does not have
    Asezare("[InfoGeneral]\nCol_IDArticol=1\nCol_Cant=9\n");
    mesaje.clear();
    Mesaje(h, mesaje, 2);
    EXPECT_FALSE(E->ImportCantitatiXLS(f));
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0], "Fisierul selectat nu respecta structura asteptata");
    EXPECT_EQ(E->ListNepreluate->Count(), 2) << "a refused file changes nothing";
}

TEST_F(SelAvizCmdScanareDb, ImportWithoutTheLayoutFileStopsBeforeTheDialog)
{
    Harness h;
    Scaner();
    String text;
    Mesaj(h, text);
    // No layout file was written in this test, and only the message is queued, not a file dialog.
    // The message has to name the missing file.
    E->BImportXLSClick();
    EXPECT_EQ(Pos("Nu gasesc fisierul de configurare import", text), 1) << text.toStdString();
    EXPECT_GT(Pos("PrelCantCmdxLS.ini", text), 0);
}
} // namespace

namespace
{
// Joins the panel's lines into one string, so that two states can be compared as a whole without
// relying on the wording.
String TextPanou(TESelAvizCmd &E)
{
    String s;
    for (int i = 0; i < E.RE->Lines()->Count(); ++i)
        s += E.RE->Lines()->Strings(i) + "\n";
    return s;
}

// InfoArt works as a switch: the first call shows the panel and fills it for the current row, the
// second hides it. In between, moving the row is enough to refresh the text.
TEST_F(SelAvizCmdScanareDb, StockPanelFollowsTheCurrentRowWhileShown)
{
    Scaner();
    TQlvDBSQLTable *v = E->ViewNesosite;
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    E->InfoArt();
    ASSERT_TRUE(E->RE->Visible());
    const String paine = TextPanou(*E);
    EXPECT_FALSE(paine.isEmpty());
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(112)), {}));
    const String lapte = TextPanou(*E);
    EXPECT_NE(lapte, paine) << "the panel follows the row";
    // hidden, the panel keeps what it had
    E->InfoArt();
    ASSERT_FALSE(E->RE->Visible());
    ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(int64_t(111)), {}));
    EXPECT_EQ(TextPanou(*E), lapte);
}
} // namespace
