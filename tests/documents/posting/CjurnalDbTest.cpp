// The journal viewer over a sandbox firm: the entries of a document on the firm's, secondary and group charts, their
// colours and total, the working-month variant, the listed documents of a month narrowed by line, the old-journal
// warning, and the cost-centre extension columns taken only from the table's real columns.
#include "documents/posting/Cjurnal.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <QImage>

#include <map>
#include <memory>

// Drives the journal viewer form against rows that plain SQL puts into a sandbox database. A test
// writes journal rows, lists the wanted documents in tmp_manevra_liste, then calls GetJurnal and
// reads back the form's dataset, total, grid columns or message. The rows and the list must be in
// place before GetJurnal, because the form loads its data there. Two cases skip the form at first:
// one asks the server's account function directly, the other inspects the generated SQL before
// opening it. Process-wide flags changed for a test are put back in TearDown.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class Jurnal : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // Mesaj waits for a real message form to read and click, so unattended answering has to be
        // off while a test runs; TearDown turns it on again.
        MsgDlgUnattended = false;
        // Both flags are globals that outlive the fixture, so their values are kept here and
        // restored in TearDown; otherwise one test's mode would leak into the next.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        oldTest_ = Qlv_Testare;
        // With the test mode on, the total is shown without its "Total: " prefix, which the first
        // case checks by switching the flag itself.
        Qlv_Testare = false;
        // 6588 and 7588 with their accounts on the secondary chart and on both group charts
        Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (97601, '6588', 'Alte cheltuieli', 0), "
             "(97701, '7588', 'Alte venituri', 1)");
        Exec("INSERT INTO nconts (codconts, simbol, den_cont) VALUES (1, 'S658', 'Sec 658'), (2, 'S758', 'Sec 758'), "
             "(3, 'G658', 'Grup 658'), (4, 'G758', 'Grup 758'), (5, 'O658', 'Grup2 658'), (6, 'O758', 'Grup2 758')");
        // The last three columns point into nconts: 97601 gets 1, 3 and 5, hence S658, G658 and
        // O658, and 97701 gets 2, 4 and 6. Starting in January 2024, the mapping covers both May
        // and June entries.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart, contsecundar, contsecundarg, contsecundargo) "
             "VALUES (97601, 97601, 2024, 1, 1, 3, 5), (97701, 97701, 2024, 1, 2, 4, 6)");
        Exec("INSERT INTO centrecost (codcentru, denumire, simbol) VALUES (501, 'Atelier', 'AT')");
    }
    void TearDown() override
    {
        Qlv_Testare = oldTest_;
        Quelvar_DeskTopApp = oldDesk_;
        MsgDlgUnattended = true;
        LunaLucru::TearDown();
    }
    // One entry of document Cod of type Tip in month Luna of 2024.
    void Intrare(int64_t Cod, int Tip, int Luna, double Valoare, double Grup = 0, int64_t Centru = 0)
    {
        // Chained arg calls fill the lowest placeholder left, so their order must follow %1 to %6
        // in the SQL. Luna is therefore passed after the two amounts, unlike in the parameter
        // list. The accounts are fixed: debit 97601, credit 97701.
        Exec(QString("INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, valoare, valoaregrup, "
                     "an, luna, codcentru, document) VALUES (nextval('seq_jurnal'), %1, %2, 1, 97601, 97701, %3, %4, "
                     "2024, %5, %6, 'NC 7')")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Valoare)
                 .arg(Grup)
                 .arg(Luna)
                 .arg(Centru));
    }
    void Listeaza(const QString &Valoare, const QString &Tip = QString(), const QString &Filtru = "CODDOC")
    {
        // An omitted Tip is stored as an unquoted NULL, not as an empty string. Filtru is normally
        // the literal CODDOC; the case that lists documents of a month passes a line number, a
        // detail code or nothing in its place.
        Exec(QString("INSERT INTO tmp_manevra_liste (filtru, valoare, valoare1) VALUES ('%1', '%2', %3)")
                 .arg(Filtru, Valoare, Tip.isEmpty() ? QString("NULL") : "'" + Tip + "'"));
    }
    // The viewer loaded for a document type; Action runs on the loaded form.
    std::unique_ptr<TEJurnal> Deschide(int Tip)
    {
        // The form has no owner component, so the returned pointer is what frees it.
        auto f = std::make_unique<TEJurnal>(nullptr);
        f->GetJurnal(Tip);
        return f;
    }
    // "tip:debit/credit=value" per row, in the viewer's order.
    static std::string Randuri(TEJurnal &f)
    {
        std::string s;
        TDataSet *d = f.ViewJurnal;
        // The walk ends with the cursor on the last row, so a caller that reads a field afterwards
        // sees that row, here the one of the highest kind.
        for (d->First(); !d->Eof(); d->Next())
            s += (d->FieldByName("TIPINREG")->AsString() + ":" + d->FieldByName("SIMBCONTDEBIT")->AsString() + "/" +
                  d->FieldByName("SIMBCONTCREDIT")->AsString() + "=" + d->FieldByName("V")->AsString() + ";")
                     .toStdString();
        return s;
    }
    // The text of the one message Action shows (answered with OK).
    String Mesaj(const std::function<void()> &Action)
    {
        String shown;
        // The answer is registered before Action runs, because a modal form blocks its caller
        // until it is closed. The reference cast throws if some other form appears instead of a
        // message.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
        Action();
        // An expectation still pending means that Action opened no modal form, in which case shown
        // would be empty.
        EXPECT_EQ(h.PendingExpectations(), 0) << "no message was shown";
        return shown;
    }
    bool oldTest_ = false, oldDesk_ = false;
    Harness h;
};

TEST_F(Jurnal, AnEntryShowsOnEveryChartAndOnlyTheFirmsChartCountsInTheTotal)
{
    // 3000000001 is above 2147483647, the largest signed 32-bit value, so a code narrowed to an
    // int anywhere on the way would lose the document.
    Intrare(3000000001LL, 35, 6, 1234.5, 1000, 501);
    Intrare(3000000002LL, 35, 6, 7); // not listed
    Listeaza("3000000001");
    auto f = Deschide(35);
    // the second group chart takes its debit from the entry's credit account
    EXPECT_EQ(Randuri(*f), "1:6588/7588=1234,5;2:S658/S758=1234,5;3:G658/G758=1000;4:O758/O658=1000;");
    // Kinds 1 and 2 carry 1234.5 and kinds 3 and 4 carry the group value 1000. Adding all four
    // rows would give 4469, so 1.234,50 proves that just kind 1 is summed.
    EXPECT_EQ(f->PTotal->Caption(), "Total: 1.234,50");
    EXPECT_EQ(f->ViewJurnal->FieldByName("V")->DisplayFormat(), "#,##0.00#");
    EXPECT_EQ(f->ViewJurnal->FieldByName("DEN_CC")->AsString(), "Atelier");
    EXPECT_EQ(f->ViewJurnal->FieldByName("JURN")->AsString(), " - ");
    // GetValoare looks at the flag when it runs, so the caption changes after the call and not
    // when the flag is set.
    Qlv_Testare = true;
    f->GetValoare();
    EXPECT_EQ(f->PTotal->Caption(), "1.234,50") << "test mode shows the bare number";
}

TEST_F(Jurnal, AGroupValueOfZeroFallsBackToTheEntrysValue)
{
    // Intrare stores a missing group value as 0 too, so this fallback is also why the later cases
    // see one amount repeated on all four charts.
    Intrare(41, 35, 6, 80, 0);
    Listeaza("41");
    auto f = Deschide(35);
    EXPECT_EQ(Randuri(*f), "1:6588/7588=80;2:S658/S758=80;3:G658/G758=80;4:O758/O658=80;");
}

TEST_F(Jurnal, RowsOfTheOtherChartsAreColouredAndTheFirmsKeepTheGrid)
{
    Intrare(42, 35, 6, 10, 5);
    Listeaza("42");
    auto f = Deschide(35);
    // White for kind 1 equals the brush colour set before painting, so for that kind the map
    // states that the handler leaves the brush alone.
    const std::map<int, TColor> culori = {{1, TColor(0x00FFFFFF)}, {2, TColor(14087678)}, {3, TColor(9955837)},
                                          {4, TColor(7316733)}};
    TBitmap bmp;
    bmp.SetWidth(10);
    bmp.SetHeight(10);
    for (const auto &[tip, culoare] : culori)
    {
        // The draw handler gets no row argument here and colours by the dataset's current record,
        // so the cursor must stand on the wanted kind first.
        ASSERT_TRUE(f->ViewJurnal->Locate("TIPINREG", Variant(tip), {}));
        bmp.Canvas()->Brush()->SetColor(TColor(0x00FFFFFF));
        bool pictat = false;
        f->GJurn->OnDrawACell(f->GJurn, bmp.Canvas(), TRect(0, 0, 10, 10), 0, nullptr, 0, pictat);
        EXPECT_EQ(bmp.Canvas()->Brush()->Color(), culoare) << "kind " << tip;
        // a selected cell keeps the selection's colours
        bmp.Canvas()->Brush()->SetColor(TColor(0x00FFFFFF));
        // The state argument is a bit set: shifting 1 by gdSelected marks the cell as selected,
        // and the brush must then stay white even for kinds 2 to 4.
        f->GJurn->OnDrawACell(f->GJurn, bmp.Canvas(), TRect(0, 0, 10, 10), 0, nullptr, 1u << gdSelected, pictat);
        EXPECT_EQ(bmp.Canvas()->Brush()->Color(), TColor(0x00FFFFFF)) << "kind " << tip;
    }
    f->Show();
    // Pending paint messages are handled before the form is grabbed, since the comparison is made
    // on its picture.
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/Cjurnal.png", &why)) << why.toStdString();
}

TEST_F(Jurnal, TheMonthTypesShowOnlyTheWorkingMonthAndOthersEveryMonth)
{
    // Both types get the same two entries, 1 in June and 2 in May. Type 36 then shows June's 1
    // alone, while type 35 totals 1 + 2 = 3.
    for (int tip : {35, 36})
    {
        Intrare(43, tip, 6, 1);
        Intrare(43, tip, 5, 2);
    }
    Listeaza("43");
    EXPECT_EQ(Randuri(*Deschide(36)), "1:6588/7588=1;2:S658/S758=1;3:G658/G758=1;4:O758/O658=1;");
    EXPECT_EQ(Deschide(35)->Total, 3) << "both months of a type without monthly postings";
}

TEST_F(Jurnal, AnOldDetailWarnsAndTheEntriesStillShow)
{
    Intrare(44, 36, 6, 1);
    Listeaza("44");
    // an old detail of another month does not count for a monthly type; one of the working month does
    Exec("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, an, luna, dirty) VALUES (1, 44, 36, 2024, 5, 1)");
    {
        auto f = Deschide(36);
        // One entry on four charts gives four rows. No answer is registered in this block, as
        // May's old detail must not raise a message for type 36.
        EXPECT_EQ(f->ViewJurnal->RecordCount(), 4);
    }
    Exec("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, an, luna, dirty) VALUES (2, 44, 36, 2024, 6, 1)");
    std::unique_ptr<TEJurnal> f;
    // The form is assigned inside the action because the warning opens during GetJurnal, before
    // Deschide returns.
    const String m = Mesaj([&] { f = Deschide(36); });
    EXPECT_TRUE(m.startsWith("Jurnal este vechi!")) << m.toStdString();
    EXPECT_EQ(f->ViewJurnal->RecordCount(), 4);
}

TEST_F(Jurnal, TheListedDocumentsOfAMonthAreNarrowedByLineOrByDetailedEntry)
{
    // direct accounts (kind 8) and an account of the management unit's column 0 (kind 10: its own code)
    Exec("INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, indexlocal, tipcontd, coddescrd, icontd, tipcontc, "
         "coddescrc, icontc, valoare, an, luna) VALUES "
         "(11, 45, 35, 1, 800, 97601, 0, 800, 97701, 0, 5, 2024, 3), "
         "(12, 45, 35, 2, 800, 97601, 0, 800, 97701, 0, 6, 2024, 3), "
         "(13, 46, 2, 1, 800, 97701, 0, 800, 97601, 0, 7, 2024, 3), "
         "(14, 47, 36, 1, 800, 97601, 0, 800, 97701, 0, 8, 2024, 3), "
         "(15, 47, 36, 1, 800, 97601, 0, 800, 97701, 0, 9, 2024, 3), "
         "(16, 46, 2, 1, 800, 97601, 0, 800, 97701, 0, 10, 2024, 4)");
    Listeaza("45", "35", "2");
    Listeaza("46", "2", "");
    Listeaza("47", "36", "15");
    auto f = std::make_unique<TEJurnal>(nullptr);
    // The mode, year and month are set before loading. Type 0 is passed because the type of each
    // document comes from its list row; the April detail 16 of document 46 stays out.
    f->MultipleRecords = true;
    f->An = 2024;
    f->Luna = 3;
    f->GetJurnal(0);
    EXPECT_EQ(Randuri(*f), "1:6588/7588=6;1:7588/6588=7;1:6588/7588=9;");
    // 6 + 7 + 9, the three rows left after narrowing.
    EXPECT_EQ(f->Total, 22);
}

// The working month reads the session's copy of the configuration the engines posted with; another month the
// firm's record in force then.
TEST_F(Jurnal, TheServerResolvesASidesAccountAsThePostingDid)
{
    Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97602, '6588.01', 0), (97603, '6588.02', 0)");
    Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (97490, 'Furnizori')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, contfurnizor, anstart, lunastart) VALUES "
         "(97491, 97490, 97601, 2024, 1), (97492, 97490, 97603, 2024, 4)");
    // The copies must be taken before the update below. They keep 97603 for the partner, while the
    // table then says 97701, which lets June (copy) and May (table) give different answers.
    CopiiLuna();
    // the April record changed since this session made its copies: the engines posted on the copy's account
    Exec("UPDATE iopart1 SET contfurnizor = 97701 WHERE codiopart1 = 97492");
    // Two records in force from January and from June: May must resolve to 97701 and June to
    // 97603.
    Exec("INSERT INTO ngest1 (codngest1, codgest, venituri, anstart, lunastart) VALUES (97494, 1, 97701, 2024, 1), "
         "(97495, 1, 97603, 2024, 6)");
    // The fields are text because they are spliced into the SQL as they stand; analitic therefore
    // brings its own quotes.
    struct Caz
    {
        const char *nume, *tipcont, *descr, *icont, *analitic;
        int luna;
        const char *cont;
    };
    // An analytic is appended to the account's symbol: 6588 with .01 finds 6588.01, code 97602,
    // while .99 finds no account. What cannot be resolved is expected as 0, not as an error or a
    // null.
    const Caz cazuri[] = {
        {"a direct account", "800", "97601", "0", "''", 6, "97601"},
        {"a direct account with its analytic", "800", "97601", "0", "'.01'", 6, "97602"},
        {"an analytic that does not exist", "800", "97601", "0", "'.99'", 6, "0"},
        {"an unknown kind", "1200", "97601", "0", "''", 6, "0"},
        {"the partner's account of the working month, as posted", "400", "97490", "2", "''", 6, "97603"},
        {"the partner's account of an earlier month", "400", "97490", "2", "''", 3, "97601"},
        {"the partner's account after a change", "400", "97490", "2", "''", 5, "97701"},
        {"a partner without configuration", "400", "97499", "2", "''", 3, "0"},
        {"the management unit's income account before its change", "1000", "1", "8", "''", 5, "97701"},
        {"the management unit's income account of the month", "1000", "1", "8", "''", 6, "97603"},
        {"a management unit's column without account", "1000", "1", "10", "''", 6, "0"},
    };
    for (const Caz &c : cazuri)
    {
        // The server function takes the descriptor and column before the kind, so the arguments
        // are not in the order of the struct's fields.
        const String v = Scalar(conn, QString("SELECT quelvar_result FROM pkg_jurnal_getcontforjurnal(NULL, %1, %2, "
                                              "%3, %4, 2024, %5)")
                                          .arg(c.descr, c.icont, c.tipcont, c.analitic)
                                          .arg(c.luna));
        EXPECT_EQ(v.toStdString(), c.cont) << c.nume;
    }
    // The working month is one running number, year times 12 plus month: 2024 * 12 + 6 = 24294 for
    // June.
    EXPECT_EQ(Scalar(conn, "SELECT quelvar_result FROM pkg_globals_anlunalucru(NULL)").toStdString(),
              std::to_string(2024 * 12 + 6));
}

// The extension's configuration names two real fields, one in another case, one the table lacks and one that is
// SQL: only the real ones reach the query, quoted; the loading still works.
TEST_F(Jurnal, TheCostCentreExtensionCarriesOnlyItsRealConfiguredColumns)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9001, 'CentreExt')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale) VALUES "
         "(1, 9001, 'ZONA', 'Zona', 'N', 10, 0), (2, 9001, 'responsabil', 'Responsabil', 'A', 50, 0), "
         "(5, 9001, 'NOTA', 'Nota', 'A', 20, 0)");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, nomlink, "
         "lookupdisplay) VALUES (6, 9001, 'PARTENER', 'Partener', 'N', 10, 0, 2, 'DEN_PART')");
    // This builds the extension table's columns from the configuration as it is now. It must run
    // before the changes below, so that nota exists in the table without being configured and
    // lipsa is configured without existing.
    checkStructExtensie("CENTREEXT", "CODCENTRU", conn);
    // then the configuration changes outside: a field dropped from it, one the table lacks, one that is SQL
    Exec("DELETE FROM cfgtables1 WHERE codcfgtable1 = 5");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip) VALUES "
         "(3, 9001, 'lipsa', 'Lipsa', 'N'), (4, 9001, 'zona FROM jurnal; --', 'Rau', 'N')");
    Exec("INSERT INTO centreext (codcentreext, codcentru, zona, responsabil, nota) VALUES (1, 501, 7, 'Ion', 'x')");
    const std::vector<TColExtCC> ext = TEJurnal::ColoaneExtCC(conn);
    const String sql = TEJurnal::SqlJurnal(35, 2024 * 12 + 6, ext);
    EXPECT_TRUE(sql.contains(",CCEXT.\"zona\" AS \"CCEXT_zona\"")) << sql.toStdString();
    EXPECT_TRUE(sql.contains(",CCEXT.\"responsabil\" AS \"CCEXT_responsabil\""));
    EXPECT_FALSE(sql.contains("lipsa", Qt::CaseInsensitive));
    EXPECT_FALSE(sql.contains("FROM jurnal;"));
    // nota is a real column, but its configuration row was deleted, so being in the table is not
    // enough to be selected.
    EXPECT_FALSE(sql.contains("CCEXT_nota")) << "an unconfigured field is not selected";

    Intrare(48, 35, 6, 3, 0, 501);
    Listeaza("48");
    auto f = Deschide(35);
    EXPECT_EQ(f->ViewJurnal->FieldByName("CCEXT_zona")->AsString(), "7");
    EXPECT_EQ(f->ViewJurnal->FieldByName("CCEXT_responsabil")->AsString(), "Ion");
    std::map<std::string, TColumn *> col;
    for (int i = 0; i < f->GJurn->Columns()->Count(); ++i)
        col[f->GJurn->Columns()->Items(i)->FieldName().toStdString()] = f->GJurn->Columns()->Items(i);
    for (const char *n : {"CCEXT_zona", "CCEXT_responsabil"})
    {
        // The count is checked first because operator[] on a map would insert a null pointer for a
        // missing name, and the next line would dereference it.
        ASSERT_TRUE(col.count(n)) << n;
        EXPECT_FALSE(col[n]->Visible()) << n;
        EXPECT_TRUE(col[n]->Font()->Style().Contains(fsBold)) << n;
        EXPECT_TRUE(col[n]->Title()->Font()->Style().Contains(fsBold)) << n;
    }
    EXPECT_EQ(col["CCEXT_zona"]->Title()->Caption(), "Zona");
    EXPECT_EQ(col["CCEXT_zona"]->Alignment(), taRightJustify);
    EXPECT_EQ(col["CCEXT_responsabil"]->Alignment(), taLeftJustify);
    // a partner field looks its name up among the partners
    ASSERT_TRUE(col.count("CCEXT_partener"));
    // Columns are held by their base type; the lookup properties belong to the derived column
    // class, hence the cast.
    auto *p = static_cast<TQlvDBColumn *>(col["CCEXT_partener"]);
    EXPECT_EQ(p->LookupSource(), static_cast<TDataSource *>(f->DcPart));
    EXPECT_EQ(p->LookupField().toUpper(), "CODPART");
    EXPECT_EQ(p->LookupDisplay(), "DEN_PART");
    EXPECT_EQ(p->QlvButtonStyle(), cbsLookupOnly);
    EXPECT_EQ(p->Alignment(), taLeftJustify) << "a linked numeric field is not right-aligned";
    ASSERT_TRUE(col.count("CCEXT_nota")) << "every user field gets its column";
    EXPECT_FALSE(col["CCEXT_nota"]->Font()->Style().Contains(fsBold));
    EXPECT_FALSE(col.count("CCEXT_codcentru")) << "the key and the centre are not user fields";
}
} // namespace
