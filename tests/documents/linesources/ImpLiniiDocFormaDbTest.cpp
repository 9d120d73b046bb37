// The line form of the line-source engine over the sandbox: its picture under the button that opens it, the
// editing of the taken quantities, the row colours, and the quantities read from a spreadsheet.
#include "documents/linesources/CImpLiniiDocForma.h"

#include "documents/linesources/CImpLiniiDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/ListaExport.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/QlvToolsPrelCant.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// Fixture that pairs an engine with its line form and skips the choice of a document: Forma fills
// the engine's working table by hand, Configurare and Foaie write the layout and the sheet into
// the temporary folder, and Preluate reads back what was taken. The message texts and the
// quantities that found no row gather in Mesaje and Nepreluate. Forma does not empty these two
// lists, so a test that loops over cases clears them itself.
class ImpLiniiForma : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        MsgDlgUnattended = true;
        Holder();
        // The program folder becomes the temporary one, so the layout that Configurare writes
        // there is the one the import looks for. The fault test expects this same path inside the
        // message texts.
        platform::SetProgramFolder(dir.path() + "/");
        // Article 1 gets two different identifiers, CN1 and EX1, so that a test can tell which of
        // the two columns a sheet was matched against.
        Exec("UPDATE nartobj SET codcnas = 'CN1', codextern = 'EX1' WHERE codobiect = 1");
        Exec("UPDATE nartobj SET codcnas = 'CN2' WHERE codobiect = 2");
    }
    void TearDown() override
    {
        // The form goes first, because it holds a bare pointer to the engine and its data source
        // points at the engine's table. Both go before the base fixture is torn down.
        f.reset();
        e.reset();
        DocTests::TearDown();
    }
    // An engine and its form over rows of the working table: (article, remaining quantity, price, document, D1).
    void Forma(int32_t Sursa, int32_t Dest, const std::vector<std::tuple<int, double, double, int, double>> &Randuri)
    {
        // The assignment to e below destroys the previous engine, so the form that still points at
        // it has to be gone by then.
        f.reset();
        e = std::make_unique<TImportLiniiDoc>(nullptr, Sursa, Dest, nullptr, nullptr, true);
        // Only the first text of a message is recorded, and the answer is mrOk at once, so no
        // dialog has to be closed by hand. The tests compare the recorded texts in order.
        e->Mesaj = [this](const String &t, const String &, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            Mesaje.push_back(t);
            return int(mrOk);
        };
        TDataSet *m = e->FManLinii;
        for (const auto &[art, cant, pret, nr, d1] : Randuri)
        {
            m->Append();
            m->FieldByName("CodObiect")->SetAsInteger(art);
            // Only two articles are told apart here: any number other than 1 is given the second
            // name.
            m->FieldByName("DenObiect")->SetAsString(art == 1 ? "Paine 500g" : "Lapte 1L");
            m->FieldByName("TipLinie")->SetAsString("=");
            // A fresh row has everything still to take: Cant is the rest, Vevoza the initial
            // quantity and Preluat the taken part, so a row of 10 starts as 10, 10 and 0.
            m->FieldByName("Cant")->SetAsFloat(cant);
            m->FieldByName("Vevoza")->SetAsFloat(cant);
            m->FieldByName("Preluat")->SetAsFloat(0);
            m->FieldByName("Pret")->SetAsFloat(pret);
            m->FieldByName("NrDoc")->SetAsFloat(nr);
            m->FieldByName("D1")->SetAsFloat(d1);
            m->Post();
        }
        // The form is created and bound after the rows are posted, so filling the table does not
        // pass through the form's data source.
        f = std::make_unique<TEImpLiniiDoc>(nullptr);
        f->ImpObj = e.get();
        f->DsLiniiDoc->SetDataSet(m);
        // The list of quantities that could not be placed is handed to this callback, which lets a
        // test compare it as plain texts.
        f->Shownepreluate = [this](const std::vector<String> &l) { Nepreluate = l; };
    }
    // Walks the working table in its record order and leaves the cursor at the end, so a caller
    // that goes on with a certain row has to position the table again.
    std::vector<double> Preluate() const
    {
        std::vector<double> r;
        TDataSet *m = e->FManLinii;
        for (m->First(); !m->Eof(); m->Next())
            r.push_back(m->FieldByName("Preluat")->AsFloat());
        return r;
    }
    // The layout file of the program's folder.
    void Configurare(const String &Text)
    {
        // Truncating replaces the layout of an earlier case as a whole. The file is closed when fi
        // goes out of scope, thus before the import reads it.
        QFile fi(dir.path() + "/PrelCantRetururiXLS.ini");
        fi.open(QIODevice::WriteOnly | QIODevice::Truncate);
        fi.write(Text.toUtf8());
    }
    // A sheet with a header row and the given rows, written by the suite's own writer.
    String Foaie(const std::vector<std::vector<String>> &Randuri, bool Xls = false)
    {
        // The name is the same on each call for a format, so a new sheet takes the place of the
        // one before and a loop must import it before writing the next.
        const String nume = dir.path() + (Xls ? "/cant.xls" : "/cant.xlsx");
        auto w = Xls ? ListaExport::NewBiff8Writer(nume) : ListaExport::NewXlsxWriter(nume);
        w->AddSheet("Foaie1");
        // The order of these headings has to agree with the column numbers in Layout, which count
        // from 1: Articol is column 1 and D1 is column 5.
        const std::vector<String> antet = {"Articol", "Cantitate", "Pret", "Document", "D1"};
        for (int c = 0; c < int(antet.size()); ++c)
            w->WriteString(0, c, 0, -1, antet[size_t(c)]);
        // The header occupies row 0, so data row r lands in sheet row r + 1. A row with fewer
        // values than the header leaves its last cells unwritten.
        for (int r = 0; r < int(Randuri.size()); ++r)
            for (int c = 0; c < int(Randuri[size_t(r)].size()); ++c)
            {
                const String &v = Randuri[size_t(r)][size_t(c)];
                double n = 0;
                // A copy of the settings with a point as separator lets "2.5" be read as a number
                // under any regional setting. The first column is kept as text, since it holds
                // identifiers.
                TFormatSettings punct = FormatSettings();
                punct.DecimalSeparator = '.';
                if (c > 0 && TryStrToFloat(v, n, punct))
                    w->WriteNumber(0, c, r + 1, -1, n);
                else
                    w->WriteString(0, c, r + 1, -1, v);
            }
        w->Save();
        return nume;
    }

    QTemporaryDir dir;
    std::unique_ptr<TImportLiniiDoc> e;
    std::unique_ptr<TEImpLiniiDoc> f;
    std::vector<String> Mesaje, Nepreluate;
};

const char *const Layout = "[InfoGeneral]\nCol_IDArticol=1\nCol_Cant=2\nCol_Pret=3\nCol_NrDoc=4\nCol_D1=5\n";

// Execute opens the form modally, so the checks run inside a handler registered beforehand. The
// form has to hang from the lower edge of the button with the right edges aligned: with a button
// 100 wide, the left side is the button's screen X plus 100 minus the form's width.
TEST_F(ImpLiniiForma, TheFormOpensUnderItsButtonAndShowsTheListing)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, subunitatea) VALUES "
         "(10, 19, '10', DATE '2024-01-10', 1, 0, 1, 2024, 1, 2)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pu, pretorig, umsec, indexlocal) VALUES "
         "(1001, 10, 1, 'S', 2, 4, 5, 1, 1), (1002, 10, 2, 'S', 3, 4, 6, 1, 2)");
    TForm gazda(nullptr);
    gazda.SetBounds(40, 30, 900, 200);
    TButton adaug(&gazda);
    adaug.SetParent(&gazda);
    adaug.SetCaption("Adaug");
    adaug.SetBounds(780, 20, 100, 30);
    gazda.Show();
    // This kind is a global that outlives the test, which is why it is put back to 0 at the end.
    g_TipDocImportat = 19;
    auto motor = std::make_unique<TImportLiniiDoc>(nullptr, 19, 19, nullptr, &adaug, true);
    motor->CodPart = 1;
    motor->Caption = "Import linii de pe documente";
    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            // The cast to a reference throws if some other form opens instead of the line form.
            auto &x = dynamic_cast<TEImpLiniiDoc &>(form);
            vazut = true;
            const TPoint p = adaug.ClientToScreen(TPoint(0, 0));
            EXPECT_EQ(x.Top(), p.Y + adaug.Height());
            EXPECT_EQ(x.Left(), p.X + adaug.Width() - x.Width());
            EXPECT_EQ(x.Caption(), "Import linii de pe documente");
            EXPECT_EQ(x.GridLiniiDoc->DataSource()->DataSet()->RecordCount(), 2);
            EXPECT_FALSE(x.PPreturi->Visible());
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&x), String(TESTS_FIXTURES) + "/ImpLiniiDoc.png", &why))
                << why.toStdString();
            // The click comes last because it ends the modal form, after which there is nothing
            // left to measure or picture.
            h.Click(x.bAcum);
        });
    EXPECT_FALSE(motor->Execute(true));
    // Without this check a form that never opened would pass unnoticed, since the expectations in
    // the handler would not have run.
    EXPECT_TRUE(vazut);
    g_TipDocImportat = 0;
}

// Cant and Preluat have to add up to the initial quantity: 10 less the typed 3.1234567 leaves
// 6.8765433, with no rounding of the decimals. The title buttons then act on the whole table,
// whatever had been typed before.
TEST_F(ImpLiniiForma, TypedQuantitiesKeepTheRestAndTheTitleButtonsTakeAllOrNothing)
{
    Forma(19, 19, {{1, 10, 4, 1, 0}, {2, 5, 4, 1, 0}});
    TDataSet *m = e->FManLinii;
    m->First();
    m->Edit();
    m->FieldByName("Preluat")->SetAsFloat(3.1234567);
    if (m->State() == dsEdit)
        m->Post();
    m->First();
    EXPECT_DOUBLE_EQ(m->FieldByName("Cant")->AsFloat(), 6.8765433);
    f->GridLiniiDocColumns5TitleButtonClick();
    EXPECT_EQ(Preluate(), (std::vector<double>{10, 5}));
    f->GridLiniiDocColumns6TitleButtonClick();
    EXPECT_EQ(Preluate(), (std::vector<double>{0, 0}));

    // A double click takes the row's whole rest on the remaining column and clears what was taken on the other.
    m->First();
    // The double click decides by the selected field, so the same handler is tried once with Cant
    // and once with Preluat selected.
    f->GridLiniiDoc->SetSelectedField(m->FieldByName("Cant"));
    f->GridLiniiDocDblClick();
    m->First();
    EXPECT_DOUBLE_EQ(m->FieldByName("Preluat")->AsFloat(), 10);
    f->GridLiniiDoc->SetSelectedField(m->FieldByName("Preluat"));
    f->GridLiniiDocDblClick();
    m->First();
    EXPECT_DOUBLE_EQ(m->FieldByName("Preluat")->AsFloat(), 0);

    // A value line may not be typed into.
    m->Last();
    m->Edit();
    m->FieldByName("TipLinie")->SetAsString("V");
    m->Post();
    // Read-only is a property of the column and not of the row, so it has to be worked out again
    // whenever the current record changes. Going back to the first row therefore has to unlock the
    // column.
    f->DsLiniiDocRecordChanged();
    EXPECT_TRUE(f->GridLiniiDoc->GetColumnByFieldName("Preluat")->ReadOnly());
    m->First();
    f->DsLiniiDocRecordChanged();
    EXPECT_FALSE(f->GridLiniiDoc->GetColumnByFieldName("Preluat")->ReadOnly());
}

// The colour depends on the source kind, on DocRosu and on the row's Importate. With Importate 1,
// a red document loses the colour for source 19 but keeps it for source 20.
TEST_F(ImpLiniiForma, RowsAlreadyTakenElsewhereArePinkExceptOnARedInvoiceOfInvoices)
{
    struct Caz
    {
        const char *Nume;
        int32_t Sursa;
        bool Rosu;
        int Importate;
        TColor Culoare;
    };
    for (const Caz &c : {Caz{"taken elsewhere", 20, false, 1, TColor(13221609)}, Caz{"not taken", 20, false, 0, clNone},
                         Caz{"red invoice from invoices", 19, true, 1, clNone},
                         Caz{"red from delivery notes", 20, true, 1, TColor(13221609)}})
    {
        // The source kind is given to the engine's constructor, so each case needs a new engine
        // and form.
        Forma(c.Sursa, 19, {{1, 10, 4, 1, 0}});
        e->DocRosu = c.Rosu;
        e->FManLinii->Edit();
        e->FManLinii->FieldByName("Importate")->SetAsInteger(c.Importate);
        e->FManLinii->Post();
        EXPECT_EQ(f->CuloareRand(), c.Culoare) << c.Nume;
    }
}

// Both ends have to fit: source 1 shows the price panel into 19 but not into 23, and destination
// 19 shows it for source 1 but not for 8 or 19.
TEST_F(ImpLiniiForma, PricesOfReceiptsAreOfferedOnlyToSales)
{
    struct Caz
    {
        int32_t Sursa, Dest;
        bool Vizibil;
    };
    for (const Caz &c : {Caz{1, 19, true}, Caz{9, 26, true}, Caz{8, 19, false}, Caz{1, 23, false}, Caz{19, 19, false}})
    {
        Forma(c.Sursa, c.Dest, {{1, 10, 4, 1, 0}});
        f->Show();
        EXPECT_EQ(f->PPreturi->Visible(), c.Vizibil) << c.Sursa << " into " << c.Dest;
        f->Hide();
    }
}

// A sheet quantity goes to the matching rows in table order, each filled up to its rest before the
// next one gets anything: 12 gives 5 to the first row and 7 to the second. Of 20 only 15 fit, and
// the remaining 5 is reported under the article's name.
TEST_F(ImpLiniiForma, SpreadsheetQuantitiesAreSpreadOverTheMatchingRows)
{
    Configurare(Layout);
    struct Caz
    {
        const char *Nume;
        std::vector<std::vector<String>> Foaie;
        std::vector<double> Preluat;
        std::vector<String> Ramase;
    };
    // Rows: article 1 with 5 left at price 4 (document 1, D1 2), article 1 with 10 left at price 6 (document 2).
    const std::vector<Caz> cazuri = {
        {"12 over 5 and 10", {{"CN1", "12"}}, {5, 7}, {}},
        {"more than all", {{"CN1", "20"}}, {5, 10}, {"Paine 500g   cantitate  5"}},
        {"zero or negative", {{"CN1", "0"}, {"CN1", "-3"}}, {0, 0}, {}},
        {"price matches the second", {{"CN1", "3", "6"}}, {0, 3}, {}},
        {"price empty matches all", {{"CN1", "7", ""}}, {5, 2}, {}},
        {"document number", {{"CN1", "3", "", "2"}}, {0, 3}, {}},
        {"dimension", {{"CN1", "9", "", "", "2"}}, {5, 0}, {"Paine 500g   cantitate  4"}},
        {"unknown article", {{"XX", "3"}}, {0, 0}, {}},
        {"header only", {}, {0, 0}, {}},
    };
    // A filled price, document or dimension cell narrows the match. With D1 2 only the first row
    // fits, so 9 places 5 there and reports 4, though the second row has room. Unknown articles
    // and quantities of zero or less leave neither a message nor a remainder.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Taken quantities stay in the working table, so each case starts from new rows.
        Forma(19, 19, {{1, 5, 4, 1, 2}, {1, 10, 6, 2, 0}});
        Mesaje.clear();
        Nepreluate.clear();
        f->Importcantitatidinfisier(Foaie(c.Foaie));
        EXPECT_EQ(Preluate(), c.Preluat);
        EXPECT_EQ(Nepreluate, c.Ramase);
        EXPECT_TRUE(Mesaje.empty());
    }
}

// The fraction 2.5 and the whole number 4 have to arrive alike from both file formats, each on its
// own article's row.
TEST_F(ImpLiniiForma, TheSameSheetAsXlsAndXlsxPlacesTheSameQuantities)
{
    Configurare(Layout);
    for (bool xls : {false, true})
    {
        Forma(19, 19, {{1, 5, 4, 1, 0}, {2, 10, 6, 2, 0}});
        f->Importcantitatidinfisier(Foaie({{"CN1", "2.5"}, {"CN2", "4"}}, xls));
        EXPECT_EQ(Preluate(), (std::vector<double>{2.5, 4})) << (xls ? "xls" : "xlsx");
    }
    // The firm's key is 0: the identifiers were matched against CODCNAS. Another key: the external code.
    Exec(
        "UPDATE constval SET valoare = '1' WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c "
        "ON c.codconst1 = l.codconst1 WHERE UPPER(c.simbol) = 'IMPDATECHEIEART')");
    // The constant was changed in the database after SetUp had run Holder, so it is run again
    // before the next engine is built.
    Holder();
    Forma(19, 19, {{1, 5, 4, 1, 0}});
    f->Importcantitatidinfisier(Foaie({{"CN1", "2"}, {"EX1", "3"}}));
    // Only the 3 of EX1 is placed. Had CN1 still been matched as well, the row with 5 left would
    // show 2 + 3 = 5.
    EXPECT_EQ(Preluate(), (std::vector<double>{3}));
}

// Each case expects the full list of messages in order. A layout that does not exist gives one
// message, while an incomplete layout or a column beyond the sheet gives its own message followed
// by the general one about opening the file.
TEST_F(ImpLiniiForma, LayoutAndSheetFaultsAreReportedAndPlaceNothing)
{
    const String ini = dir.path() + "/PrelCantRetururiXLS.ini";
    struct Caz
    {
        const char *Nume;
        const char *Layout; // null: no layout file
        bool FoaieBuna;
        std::vector<String> Mesaje;
    };
    const std::vector<Caz> cazuri = {
        {"no layout file", nullptr, true, {"Nu gasesc fisierul de configurare import ##" + ini}},
        {"no key of the quantity",
         "[InfoGeneral]\nCol_IDArticol=1\n",
         true,
         {"Fisierul de configurari ##" + ini + " ## nu contine elemente de identificare a coloanelor din fisierul XLS",
          "Nu pot deschide fisierul EXCEL"}},
        {"columns the sheet lacks",
         "[InfoGeneral]\nCol_IDArticol=1\nCol_Cant=9\n",
         true,
         {"Fisierul selectat nu respecta structura asteptata", "Nu pot deschide fisierul EXCEL"}},
        {"not a workbook", Layout, false, {"Nu pot deschide fisierul EXCEL"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The layout of the case before is removed first, otherwise the case with a null Layout
        // would still find one.
        QFile::remove(ini);
        if (c.Layout)
            Configurare(c.Layout);
        Forma(19, 19, {{1, 5, 4, 1, 0}});
        Mesaje.clear();
        String fisier = Foaie({{"CN1", "2"}});
        if (!c.FoaieBuna)
        {
            fisier = dir.path() + "/nu.xlsx";
            // The file object lives only in this block, so the text is written out and closed
            // before the import opens the file.
            QFile x(fisier);
            x.open(QIODevice::WriteOnly);
            x.write("text");
        }
        f->Importcantitatidinfisier(fisier);
        EXPECT_EQ(Mesaje, c.Mesaje);
        EXPECT_EQ(Preluate(), (std::vector<double>{0}));
    }
}

} // namespace
