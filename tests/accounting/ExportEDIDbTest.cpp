// Order exchange files against the sandbox: a client order written as the warehouse's comma-separated file, a
// supplier order as the supplier's order XML, the supplier's invoice read back with its supplier and articles
// found, and the key lookups of imported files.
#include "accounting/payments/ExportEDI.h"

#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
// Runs the order exporters, the invoice importer and the key lookups against a database seeded for
// each test, then compares the files' bytes or the fields read back with literal expectations.
// SetUp installs the state they share: the global connection, the constants, the program folder
// and the message listener. Comanda inserts one order and loads it into antet and linii, which the
// exporters take as plain pointers, while Factura writes an XML file for the importer to read.
// TearDown undoes the globals before the fixture's members go away, so anything new put in a
// global in SetUp needs its reset there.
class ExportEDI : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The program folder is where an order file goes when no export folder is set. Pointing it
        // at a temporary directory keeps that case out of the real folder, and keeping it apart
        // from dir shows which of the two was chosen.
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The working month is April 2024, and the importer judges invoice dates against it:
        // 2024-04-30 passes, 2024-05-10 is refused.
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 4;
        // The importer and the key lookups are handed no connection, so they depend on global
        // state such as this being set before they run.
        Qlv32_MainSQLConnection = conn;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        Constanta("DirExpCMDCSV", dir.path() + "/");
        // The listener replaces a process-wide hook and captures this fixture, so the earlier one
        // is kept and has to be put back before the fixture is destroyed.
        oldListener = MsgHolderLineListener;
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        // Each object and the first partner hold a different value in each key column, so a lookup
        // in the wrong column cannot pass by chance. The doubled quotes store O'Hara, a key with
        // an apostrophe that the lookup test searches for.
        for (const char *s : {
                 "INSERT INTO ngest (codgest, den_gest, simbol) VALUES (97001, 'Depozit central', 'DC1')",
                 "INSERT INTO nagenda (codagenda, codlocalit, obs, strada, codpostal, idsediu, codclient) VALUES "
                 "(97001, 3, 'Depozit Tăndărei șantier', 'Str. Gării 5', '075100', 'X9001880000123456789', 'C77')",
                 "INSERT INTO npart (codpart, den_part, codextern, codintern) VALUES "
                 "(97001, 'Furnizor', 'EXT-1', 'INT-1'), (97002, 'O''Hara', 'O''Hara', 'INT-2')",
                 "INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (97001, 97001, 'ATU12345678')",
                 "INSERT INTO nparttr (codparttr, codpart, delegat) VALUES (97001, 97001, 'Ion Popescu')",
                 "INSERT INTO num1 (codum1, codum, den_um1, codextern) VALUES (97001, 1, 'bucata', 'ST')",
                 "INSERT INTO nart (codarticol, den_articol) VALUES (97001, 'Surub')",
                 "INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern) VALUES "
                 "(97001, 97001, 'Surub M6', 'A-100', 'I-100'), (97002, 97001, 'Piulita M6', 'A-200', 'I-200')",
             })
            conn->ExecSQL(s);
    }
    void TearDown() override
    {
        // The listener goes first because it points into this fixture, and KConst is cleared
        // before k is freed so that the global never refers to a destroyed object.
        MsgHolderLineListener = oldListener;
        KConst = nullptr;
        k.reset();
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }

    void Constanta(const String &Simbol, const String &Valoare)
    {
        // The value is set on the object held by k and no SQL is issued here, so it lasts only as
        // long as k. Calling it again replaces the value, which is how a test empties the export
        // folder or changes the key kind midway.
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // An order of the type with its lines (quantity, unit, term, article number), loaded as the module holds it.
    void Comanda(int32_t TipDoc, const std::vector<std::pair<double, String>> &Linii, const String &Data = "2025-03-07")
    {
        // The order's code and its number 4711 are fixed, so call this once per test; the number
        // also gives the CSV file its name, 4711.txt. The delegate and the location point to the
        // nparttr and nagenda rows inserted in SetUp.
        conn->ExecSQL(QString("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, obs, delegat, codlocatie, nri) "
                              "VALUES (97100, %1, 4711, '%2', 'Livrare dimineata', 97001, 97001, 'NRI-9')")
                          .arg(TipDoc)
                          .arg(Data));
        int i = 0;
        for (const auto &[cant, nrart] : Linii)
        {
            ++i;
            conn->ExecSQL(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, codum, "
                                  "cantcomandat, termen, gestlivrare, denum, nrarticol) VALUES "
                                  "(%1, 97100, %2, 97001, 97001, %3, '2025-03-1%2', 97001, 'buc', '%4')")
                              .arg(97100 + i)
                              .arg(i)
                              .arg(cant)
                              .arg(nrart));
        }
        // This call fills tmp_comanda and tmp_comanda1 for the order, so it has to follow the
        // inserts and be repeated after any change to comanda1.
        conn->ExecSQL("SELECT pkg_comanda_sp_gotorecord(97100)");
        antet = Deschide("SELECT * FROM tmp_comanda");
        linii = Deschide("SELECT * FROM tmp_comanda1 ORDER BY indexlocal");
    }
    std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
    {
        // The table has no owner object, so the returned pointer alone keeps it alive. Assigning a
        // new result to linii destroys the old table, and an exporter built on the old one must
        // not be run again.
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText(Sql);
        q->Open();
        return q;
    }
    static QByteArray Citeste(const String &Fisier)
    {
        // The file is read without text mode, so the CR LF pairs reach the comparisons intact. A
        // file that cannot be opened gives the same empty array as an empty one.
        QFile f(Fisier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    String Fisier(const String &Nume) { return dir.path() + "/" + Nume; }
    // An invoice file of the supplier's format from its inner elements.
    String Factura(const String &Nume, const std::string &Interior)
    {
        const String f = Fisier(Nume);
        // The root declares the eb prefix, so Interior can use it freely, and an unclosed element
        // in Interior makes the whole file malformed. The file is closed when o goes out of scope,
        // before the caller can open it.
        QFile o(f);
        if (o.open(QIODevice::WriteOnly))
            o.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<eb:Invoice xmlns:eb=\"http://www.ebinterface.at/schema/4p1/\">" +
                     Interior + "</eb:Invoice>")
                        .c_str());
        return f;
    }

    QTemporaryDir dir, programDir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TQlvDBSQLTable> antet, linii;
    std::vector<String> mesaje;
    std::function<void(const String &)> oldListener;
};
} // namespace

TEST_F(ExportEDI, ClientOrderFileHasAHeaderAndOneItemPerLineInTheAnsiCodePage)
{
    // The quantities cover a fraction, a small whole number and a thousand, expected as 12.5, 3
    // and 1000 with no padding or grouping. A-300 is not in nartobj, so the article number has to
    // come from the order line itself.
    Comanda(18, {{12.5, "A-100"}, {3, "A-200"}, {1000, "A-300"}});
    TExportDoc e(tExpDocCSV, 18, antet.get(), linii.get());
    e.DoExport();
    const QByteArray bytes = Citeste(Fisier("4711.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(bytes.contains("\xE3")) << "a-breve in windows-1250";

    // An outside decoder checks the code page independently of the exporter; iconv must be
    // installed, or the wait fails and the test stops here.
    QProcess iconv;
    iconv.start("iconv", {"-f", "WINDOWS-1250", "-t", "UTF-8", Fisier("4711.txt")});
    ASSERT_TRUE(iconv.waitForFinished(10000));
    const String text = String::fromUtf8(iconv.readAllStandardOutput());
    // The stored address has s with a comma below, which windows-1250 cannot hold. The file is
    // expected to carry the s with a cedilla instead, which that code page does have.
    const String locatie = QString::fromUtf8("Depozit Tăndărei \u015Fantier");
    // The header's term is that of the first line, 11.03.2025, joined to the delegate by a full
    // stop.
    const String antetAsteptat = "HEADER,4,4711,NRI-9,62917,DC1,X9001880000123456789,07.03.2025,11.03.2025.Ion Popescu," +
                                 locatie + "," + locatie + QString::fromUtf8(",Str. Gării 5,OTOPENI,075100,ILFOV,Livrare dimineata");
    const String asteptat = antetAsteptat + "\r\n" +
                            "ITEM,1,A-100,12.5,buc,11.03.2025," + locatie + ",X9001880000123456789\r\n" +
                            "ITEM,2,A-200,3,buc,12.03.2025," + locatie + ",X9001880000123456789\r\n" +
                            "ITEM,3,A-300,1000,buc,13.03.2025," + locatie + ",X9001880000123456789\r\n";
    EXPECT_EQ(text.toStdString(), asteptat.toStdString());
    EXPECT_EQ(antetAsteptat.count(u','), 15) << "16 fields: the term and the delegate share one";

    // a second export of the number overwrites the file
    conn->ExecSQL("DELETE FROM comanda1 WHERE codcomanda1 > 97101");
    conn->ExecSQL("SELECT pkg_comanda_sp_gotorecord(97100)");
    linii = Deschide("SELECT * FROM tmp_comanda1 ORDER BY indexlocal");
    TExportDoc(tExpDocCSV, 18, antet.get(), linii.get()).DoExport();
    EXPECT_EQ(Citeste(Fisier("4711.txt")).count("\r\n"), 2);
}

TEST_F(ExportEDI, ClientOrderFileGoesWhereTheFirmSaysAndOnlyForClientOrders)
{
    Comanda(18, {});
    {
        SCOPED_TRACE("an order without lines still gets its header");
        TExportDoc(tExpDocCSV, 18, antet.get(), linii.get()).DoExport();
        const QByteArray b = Citeste(Fisier("4711.txt"));
        // The field after 62917 is empty here, where the order with lines had DC1: the warehouse
        // symbol comes from the lines' gestlivrare and not from the order's own row.
        EXPECT_TRUE(b.startsWith("HEADER,4,4711,NRI-9,62917,,")) << b.toStdString();
        EXPECT_EQ(b.count("\r\n"), 1);
        EXPECT_TRUE(b.contains(",.Ion Popescu,")) << "no first line: empty term before the delegate";
    }
    // The file from the block above must go first, or the check below could not tell whether these
    // two calls wrote one. Each call breaks one condition only: the first the kind of file, the
    // second the order type.
    QFile::remove(Fisier("4711.txt"));
    TExportDoc(tExpDocQuelvar, 18, antet.get(), linii.get()).DoExport();
    TExportDoc(tExpDocCSV, 8, antet.get(), linii.get()).DoExport();
    EXPECT_FALSE(QFile::exists(Fisier("4711.txt"))) << "other kinds and types write nothing";

    Constanta("DirExpCMDCSV", "");
    TExportDoc gol(tExpDocCSV, 18, antet.get(), linii.get());
    EXPECT_EQ(gol.DirExport(), ProgramFolder());
    gol.DoExport();
    EXPECT_TRUE(QFile::exists(programDir.path() + "/4711.txt")) << "beside the program without a folder";
}

TEST_F(ExportEDI, SupplierOrderXmlIsWrittenByteForByte)
{
    // The customer number holds an ampersand and both angle brackets to show the escaping: K&1<2>
    // is expected as K&amp;1&lt;2&gt;.
    conn->ExecSQL("INSERT INTO comandf (codcomandf, codcomanda, codagenda, comandaclient) VALUES "
                  "(97100, 97100, 97001, 'K&1<2>')");
    Comanda(8, {{10, "A-100"}, {2.5, "A-200"}});
    const String f = Fisier("Order_4711.XML");
    TExportCmdFurnVararoz(antet.get(), linii.get(), f).DoExport();
    // Quantities here have two decimals and a comma, 2.5 becoming 2,50, and the unit is num1's
    // external code ST padded to three characters, not the line's own buc. The GLN is the address
    // code without its leading X, cut to 15 digits: X9001880000123456789 gives 900188000012345.
    const std::string asteptat = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<ORDER>\r\n"
                                 "<HEADER DOC_TYPE=\"ZEXP\">\r\n"
                                 "<INK07_Bestellnummer>4711 </INK07_Bestellnummer>\r\n"
                                 "<IN01_Debitor>062917</IN01_Debitor>\r\n"
                                 "<IN02_Lieferant>9001880000006</IN02_Lieferant>\r\n"
                                 "<IN03_Lieferadresse>X9001880000123456789</IN03_Lieferadresse>\r\n"
                                 "<IN03_LieferGLN>900188000012345</IN03_LieferGLN>\r\n"
                                 "<IN05_Bestelldatum>20250307</IN05_Bestelldatum>\r\n"
                                 "<INK10_End-Kde-BestNr>K&amp;1&lt;2&gt;</INK10_End-Kde-BestNr>\r\n"
                                 "</HEADER>\r\n"
                                 "<ITEM>\r\n"
                                 "<INP07_Bestellnummer>4711</INP07_Bestellnummer>\r\n"
                                 "<INP08_Positionsnummer>1</INP08_Positionsnummer>\r\n"
                                 "<INP09_Artikel-Nr>A-100</INP09_Artikel-Nr>\r\n"
                                 "<INP10_Bestell-Menge>10,00</INP10_Bestell-Menge>\r\n"
                                 "<INP11_Mengeneinheit>ST </INP11_Mengeneinheit>\r\n"
                                 "<INP04_Wunschdatum>20250311</INP04_Wunschdatum>\r\n"
                                 "</ITEM>\r\n"
                                 "<ITEM>\r\n"
                                 "<INP07_Bestellnummer>4711</INP07_Bestellnummer>\r\n"
                                 "<INP08_Positionsnummer>2</INP08_Positionsnummer>\r\n"
                                 "<INP09_Artikel-Nr>A-200</INP09_Artikel-Nr>\r\n"
                                 "<INP10_Bestell-Menge>2,50</INP10_Bestell-Menge>\r\n"
                                 "<INP11_Mengeneinheit>ST </INP11_Mengeneinheit>\r\n"
                                 "<INP04_Wunschdatum>20250312</INP04_Wunschdatum>\r\n"
                                 "</ITEM>\r\n"
                                 "</ORDER>\r\n";
    EXPECT_EQ(Citeste(f).toStdString(), asteptat);
    // The byte comparison would accept a mistake copied into the expected text, so xmllint also
    // confirms that the file is well-formed XML.
    QProcess xmllint;
    xmllint.start("xmllint", {"--noout", f});
    ASSERT_TRUE(xmllint.waitForFinished(10000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST_F(ExportEDI, SupplierOrderWithoutTheExtensionTableHasEmptyAddressAndCustomerNumber)
{
    Comanda(8, {{1, "A-100"}});
    // The order is loaded before the table is dropped, so only the export itself meets the missing
    // table.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), "DROP TABLE demo.comandf CASCADE");
    const String f = Fisier("Order_4711.XML");
    TExportCmdFurnVararoz(antet.get(), linii.get(), f).DoExport();
    const std::string text = Citeste(f).toStdString();
    // The order still has location 97001 with its address code, yet both elements stay empty: the
    // supplier file takes its delivery address from the comandf row, not from the order's
    // codlocatie.
    EXPECT_NE(text.find("<IN03_Lieferadresse></IN03_Lieferadresse>\r\n<IN03_LieferGLN></IN03_LieferGLN>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<INK10_End-Kde-BestNr></INK10_End-Kde-BestNr>"), std::string::npos) << text;
}

TEST_F(ExportEDI, SupplierInvoiceIsReadOrRefusedWithItsMessage)
{
    const std::string furnizor = "<eb:Biller><eb:VATIdentificationNumber>ATU12345678</eb:VATIdentificationNumber>"
                                 "</eb:Biller>";
    // An empty articol leaves the whole element out instead of writing it empty, which is how the
    // missing article number is made.
    auto item = [](const std::string &pozitie, const std::string &articol, const std::string &pret = "12.50")
    {
        return "<eb:ListLineItem><eb:PositionNumber>" + pozitie + "</eb:PositionNumber>" +
               (articol.empty() ? std::string()
                                : "<eb:InvoiceRecipientsArticleNumber>" + articol + "</eb:InvoiceRecipientsArticleNumber>") +
               "<eb:Quantity eb:Unit=\"STK\">2.5</eb:Quantity><eb:UnitPrice>" + pret + "</eb:UnitPrice></eb:ListLineItem>";
    };
    auto detalii = [](const std::string &linii) { return "<eb:Details><eb:ItemList>" + linii + "</eb:ItemList></eb:Details>"; };
    const std::string cinci = item("1", "Surub M6") + item("2", "Piulita M6") + item("3", "") + item("4", "Surub M6") +
                              item("5", "Surub M6");
    struct Caz
    {
        const char *ce;
        std::string interior;
        bool rezultat;
        const char *mesaj; // the one message shown, or none
        size_t linii;
        double data; // the date read, 0 none
    };
    const double aprilie = double(EncodeDate(2024, 4, 30));
    // Fields read before a refusal are kept, and the cases rely on it: the refused May invoice
    // still shows its date, and the five-item file keeps the two lines read before position 3. No
    // key kind is set here, so partners are matched by fiscal code and articles by name.
    const Caz cazuri[] = {
        {"a later month than the working one", "<eb:InvoiceDate>2024-05-10</eb:InvoiceDate>" + furnizor + detalii(item("1", "Surub M6")),
         false, "Data documentului importat nu poate fi mai mare decat luna de lucru", 0, double(EncodeDate(2024, 5, 10))},
        {"the working month", "<eb:InvoiceDate>2024-04-30</eb:InvoiceDate>" + furnizor + detalii(item("1", "Surub M6")),
         true, nullptr, 1, aprilie},
        {"no readable date passes with 0", furnizor + detalii(item("1", "Surub M6")), true, nullptr, 1, 0},
        {"a date with full stops is no date", "<eb:InvoiceDate>10.05.2024</eb:InvoiceDate>" + furnizor + detalii(""),
         true, nullptr, 0, 0},
        {"no supplier VAT number", "<eb:InvoiceNumber>F1</eb:InvoiceNumber>" + detalii(""), false,
         "ID furnizor neprecizat", 0, 0},
        {"an unknown supplier",
         "<eb:Biller><eb:VATIdentificationNumber>ATU999</eb:VATIdentificationNumber></eb:Biller>" + detalii(""), false,
         "ID furnizor negasit in baza de date ATU999", 0, 0},
        {"the third of five items without an article number", furnizor + detalii(cinci), false,
         "ID articole neprecizat la pozitia 3", 2, 0},
        {"an unknown article", furnizor + detalii(item("1", "Cui")), false, "ID articol negasit in baza de date Cui", 0, 0},
        {"an empty item list", furnizor + detalii(""), true, nullptr, 0, 0},
    };
    int n = 0;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        mesaje.clear();
        TImportInvoiceVararoz imp(Factura("eb" + IntToStr(++n) + ".xml", c.interior));
        EXPECT_EQ(imp.LoadData(), c.rezultat);
        EXPECT_EQ(imp.ListArticole.size(), c.linii);
        EXPECT_EQ(double(imp.DataDoc), c.data);
        if (c.mesaj)
        {
            // A fatal check is needed because the next line reads mesaje[0]. Pos counts from 1 and
            // gives 0 when the text is absent, so the expected message may be part of a longer
            // one.
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_GT(Pos(c.mesaj, mesaje[0]), 0) << mesaje[0].toStdString();
        }
        else
        {
            EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? std::string() : mesaje[0].toStdString());
        }
    }

    // a line read whatever the process's decimal separator, its unit from the quantity's attribute
    const QChar separator = FormatSettings().DecimalSeparator;
    // The file always writes 12.50 and 2.5 with a full stop, so both passes must give the same
    // numbers. The separator is process-wide and is put back after the loop for the code that
    // follows.
    for (const QChar zecimal : {QChar(','), QChar('.')})
    {
        FormatSettings().DecimalSeparator = zecimal;
        TImportInvoiceVararoz imp(Factura("ebz.xml", "<eb:InvoiceNumber>F-77</eb:InvoiceNumber>" + furnizor +
                                                         detalii(item("1", "Piulita M6"))));
        ASSERT_TRUE(imp.LoadData());
        EXPECT_EQ(imp.NrDoc, "F-77");
        EXPECT_EQ(imp.CodPart, 97001);
        ASSERT_EQ(imp.ListArticole.size(), 1u);
        EXPECT_EQ(imp.ListArticole[0]->CodObiect, 97002);
        EXPECT_DOUBLE_EQ(imp.ListArticole[0]->Pret, 12.5);
        EXPECT_DOUBLE_EQ(imp.ListArticole[0]->Cant, 2.5);
        // STK matches neither the name nor the external code in num1, so the unit is the file's
        // own text and not a looked-up value.
        EXPECT_EQ(imp.ListArticole[0]->DenUM, "STK");
    }
    FormatSettings().DecimalSeparator = separator;

    mesaje.clear();
    // A file that cannot be opened ends in a message and false, whereas the bad price and the
    // malformed XML below end in an exception, so callers have to handle both.
    TImportInvoiceVararoz lipsa(Fisier("nu-exista.xml"));
    EXPECT_FALSE(lipsa.LoadData());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Nu pot deschide fisierul selectat", mesaje[0]), 0);

    TImportInvoiceVararoz pretGresit(Factura("ebp.xml", furnizor + detalii(item("1", "Surub M6", "12,5x"))));
    EXPECT_ANY_THROW(pretGresit.LoadData()) << "a price that is not a number goes to the caller";
    TImportInvoiceVararoz stricat(Factura("ebs.xml", "<eb:Details>"));
    EXPECT_ANY_THROW(stricat.LoadData()) << "a malformed file goes to the caller";
}

TEST_F(ExportEDI, KeysFindPartnersAndArticlesByTheKindTheFirmChose)
{
    struct Caz
    {
        int32_t tip;
        const char *cheie;
        int32_t partener, articol;
    };
    // Each key goes through both lookups, with 0 expected where nothing matches. Kind 0 is the
    // partner's fiscal code, 1 the external code, 2 the internal code and 3 the article's name.
    // The last case shows there is no fallback between kinds: EXT-1 exists as an external code but
    // is not found as an internal one.
    const Caz cazuri[] = {
        {1, "EXT-1", 97001, 0},      {1, "A-100", 0, 97001},     {2, "INT-1", 97001, 0}, {2, "I-200", 0, 97002},
        {0, "ATU12345678", 97001, 0}, {3, "Surub M6", 0, 97001}, {1, "O'Hara", 97002, 0}, {1, "nimic", 0, 0},
        {2, "EXT-1", 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " " + c.cheie);
        EXPECT_EQ(NPartFindKey(c.cheie, c.tip), c.partener);
        EXPECT_EQ(NartObjFindKey(c.cheie, c.tip), c.articol);
    }

    // the import reads the key kinds from the firm's constants
    Constanta("ImpDateCheiePart", "2");
    // The VAT element carries the internal code INT-1, which is found only because the partner key
    // kind is now 2.
    const String f = Factura("ebk.xml", "<eb:Biller><eb:VATIdentificationNumber>INT-1</eb:VATIdentificationNumber></eb:Biller>");
    TImportInvoiceVararoz imp(f);
    // The kind is already checked before LoadData, so the constant has to be set before the
    // importer is constructed.
    EXPECT_EQ(imp.IDParteneri, 2);
    EXPECT_TRUE(imp.LoadData());
    EXPECT_EQ(imp.CodPart, 97001);
}
