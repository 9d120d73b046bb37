// The value deliveries of an output document over the sandbox: those the generator makes for what stock could not
// give and those the delivery engine writes into the module's tables are stored with the document, read back equal
// in a new session, written once however often it is saved and dropped with it.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"

#include "documents/generator/DocGenerator.h"
#include "platform/db/MemTable.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;

class IesiriLivrVal : public IesiriDb
{
protected:
    void SetUp() override
    {
        IesiriDb::SetUp();
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (372, 'Valoric') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ioart1 (codioart1, codioart, mg, anstart, lunastart, difpret, aretvaneex) VALUES "
             "(90372, 372, 5, 2000, 1, 0, 0)");
        Exec("INSERT INTO ngest (codgest, den_gest, codcont) VALUES (5, 'Depozit', 371), (6, 'Alt depozit', 371)");
        Holder();
    }
    // An invoice whose lines of article 1 stock could not give: each one delivered by value through the generator.
    int64_t FacturaValorica(std::initializer_list<double> Cantitati)
    {
        TGenerareIesiri g(7001, 19, 0, a);
        g.CodIoArtVal = 372;
        TDataSet *h = g.TmpIesiri;
        h->Append();
        h->FieldByName("CODIES")->SetAsLargeInt(-1);
        h->FieldByName("TIPDOC")->SetAsInteger(19);
        h->FieldByName("OPERAT")->SetAsInteger(0);
        h->FieldByName("DATADOC")->SetAsDateTime(EncodeDate(2024, 1, 15));
        h->FieldByName("AN")->SetAsInteger(2024);
        h->FieldByName("LUNA")->SetAsInteger(1);
        h->FieldByName("Partener")->SetAsInteger(7001);
        h->FieldByName("Subunitatea")->SetAsInteger(1793);
        h->Post();
        TDataSet *l = g.TmpIesiri1;
        int index = 0;
        for (double c : Cantitati)
        {
            l->Append();
            l->FieldByName("CODIES1")->SetAsLargeInt(--g.CodIes1);
            l->FieldByName("CODIES")->SetAsLargeInt(-1);
            l->FieldByName("INDEXLOCAL")->SetAsInteger(++index);
            l->FieldByName("TIPLINIE")->SetAsString("=");
            l->FieldByName("CODOBIECT")->SetAsLargeInt(1);
            l->FieldByName("CANT")->SetAsFloat(c);
            l->FieldByName("PARITATE")->SetAsFloat(1);
            l->FieldByName("PROCTVA")->SetAsFloat(0.09);
            l->Post();
        }
        TMemTable gol(nullptr);
        for (const char *c : {"CodObiect", "Gest", "CodIoArt", "Stoc", "MG"})
            gol.FieldDefs().Add(c, ftFloat, 0);
        gol.CreateDataSet();
        gol.Open();
        bool rezolvat = false;
        g.DoPreluareAutomataStoc(5, &gol, rezolvat, nullptr);
        EXPECT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        if (a->InTransaction())
            a->Commit();
        return g.RecID;
    }
    // The stored value rows of a document: article/unit/type/rest of their position, by position.
    String Valorice(int64_t Doc, TQlvSQLConnection *c = nullptr)
    {
        return Scalar(c ? c : a, "SELECT COALESCE(string_agg(v.codobiect || '/' || v.gest || '/' || v.codioart || '/' || "
                                 "l1.restiesval::numeric(15, 3), ',' ORDER BY l1.restiesval), '') FROM livrval v JOIN "
                                 "livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON l.codlivr = l1.codlivr "
                                 "WHERE l.codies = " +
                                     IntToStr(Doc));
    }
    String NumarValorice(int64_t Doc)
    {
        return Val("SELECT count(*) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON "
                   "l.codlivr = l1.codlivr WHERE l.codies = " +
                   IntToStr(Doc));
    }
    // Runs a save or a delete; false with the messages shown when it was refused.
    bool Reuseste(const std::function<void()> &Pas)
    {
        Mesaje.clear();
        try
        {
            Pas();
            return true;
        }
        catch (const EAbort &)
        {
            String s;
            for (const String &x : Mesaje)
                s += x + "|";
            ADD_FAILURE() << "refused: " << s.toStdString();
            return false;
        }
    }
    void Inchide()
    {
        if (IesiriDB && IesiriDB->IesTable->Active())
        {
            if (IesiriDB->IesTable->NetState() != dsNetBrowse)
                IesiriDB->IesTable->NetCancel();
            IesiriDB->IesTable->Close();
        }
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
};

// The generator's value deliveries: stored with their positions, their rests summing to the lines' quantities,
// read back in a new session, written once on a second save and dropped with their document only.
TEST_F(IesiriLivrVal, TheGeneratorsValueDeliveriesAreKeptWithTheirDocument)
{
    const int64_t doc = FacturaValorica({3, 4.5}), alt = FacturaValorica({2});
    ASSERT_GT(doc, 0);
    ASSERT_GT(alt, 0);
    EXPECT_EQ(Valorice(doc), "1/5/372/3.000,1/5/372/4.500");
    EXPECT_EQ(Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr JOIN livrtot t ON "
                  "t.codlivrtot = l1.codlivrtot AND t.codiesint1 = l1.codies1 WHERE l.codies = " +
                  IntToStr(doc)),
              "2")
        << "each position points at its total, and the total at the position's line";
    // every position without stock has its value row, and the rows' rests are what the lines sold
    EXPECT_EQ(Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l1.codnirstoc IS NULL "
                  "AND l.codies = " +
                  IntToStr(doc)),
              NumarValorice(doc));
    EXPECT_EQ(Val("SELECT sum(l1.restiesval)::numeric(15, 5) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = "
                  "v.codlivr1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " +
                  IntToStr(doc)),
              Val("SELECT sum(cant)::numeric(15, 5) FROM iesiri1 WHERE codies = " + IntToStr(doc)));

    TQlvSQLConnection *b = Sesiune();
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(doc, 19));
    TQlvDBDetailTable *v = IesiriDB->LivrVal, *l1 = IesiriDB->Livr1;
    ASSERT_EQ(v->RecordCount(), 2) << "the value rows load with the document";
    String citit;
    for (v->First(); !v->Eof(); v->Next())
    {
        ASSERT_TRUE(l1->Locate("CODLIVR1", v->FieldByName("CODLIVR1")->AsVariant(), {}))
            << "a value row belongs to a loaded position";
        citit += (citit.isEmpty() ? "" : ",") + v->FieldByName("CODOBIECT")->AsString() + "/" +
                 v->FieldByName("GEST")->AsString() + "/" + v->FieldByName("CODIOART")->AsString();
    }
    EXPECT_EQ(citit, "1/5/372,1/5/372");
    Inchide();
    Qlv32_MainSQLConnection = a;

    // saved again by the generator (it rebuilds its value deliveries): still one row per position
    {
        TGenerareIesiri g(7001, 19, doc, b);
        bool rezolvat = false;
        TMemTable gol(nullptr);
        for (const char *c : {"CodObiect", "Gest", "CodIoArt", "Stoc", "MG"})
            gol.FieldDefs().Add(c, ftFloat, 0);
        gol.CreateDataSet();
        gol.Open();
        g.CodIoArtVal = 372;
        g.DoPreluareAutomataStoc(5, &gol, rezolvat, nullptr);
        EXPECT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
        if (b->InTransaction())
            b->Commit();
    }
    EXPECT_EQ(Valorice(doc, b), "1/5/372/3.000,1/5/372/4.500");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livrval v WHERE NOT EXISTS (SELECT 1 FROM livr1 l1 WHERE l1.codlivr1 = "
                        "v.codlivr1)"),
              "0")
        << "no value row outlives its position";

    b->ExecSQL("SELECT pkg_iesiri_sp_deleterecord(" + IntToStr(doc) + ")");
    EXPECT_EQ(NumarValorice(doc), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM livrval v WHERE NOT EXISTS (SELECT 1 FROM livr1 l1 WHERE l1.codlivr1 = "
                  "v.codlivr1)"),
              "0")
        << "the deleted document's rows went with it";
    EXPECT_EQ(Valorice(alt), "1/5/372/2.000") << "another document keeps its own";
    b->Close();
}

// What the delivery engine writes into the module for a value-only line (a position without stock keyed by a
// temporary code and its value row) is stored under the position's stored code, reads back equal, is not doubled
// by a second save, follows a change of its unit and goes with the document's delete.
TEST_F(IesiriLivrVal, TheModulesValueRowsFollowTheirPositionThroughSaveEditAndDelete)
{
    // the value type keeps its goods on the chart's accounts
    Exec("UPDATE ioart1 SET contstoc = 371, cont = 371, cheltuieli = 607, venituri = 707, contvenit = 707, "
         "cudescarcare = 1, diferente = 378 WHERE codioart1 = 90372");
    ContabilitateFactura();
    TIesiriDB *m = Modul(19);
    FacturaBuna(m);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    ContPartenerDocument(m->IoPartDoc, 7001);
    m->Iesiri1->Edit();
    m->Iesiri1->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    m->Iesiri1->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    m->Iesiri1->Fields(fIESIRI1_Tva)->SetAsFloat(19);
    m->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    m->Iesiri1->Post();
    const int64_t linie = m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt();
    m->Livr->Append();
    m->Livr->Post();
    const int64_t livr = m->Livr->Fields(fLIVR_CodLivr)->AsLargeInt();
    TQlvDBDetailTable *t = m->LivrTot, *l1 = m->Livr1, *v = m->LivrVal;
    t->Append();
    t->Fields(fLIVRTOT_CodLivr)->SetAsLargeInt(livr);
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    t->Fields(fLIVRTOT_Gest)->SetAsInteger(5);
    t->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(372);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_MG)->SetAsInteger(5);
    t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(12.5);
    t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(10.25);
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    t->Post();
    l1->Append();
    if (l1->FieldByName("CODLIVR1")->IsNull())
        l1->FieldByName("CODLIVR1")->SetAsLargeInt(-7);
    l1->FieldByName("CODLIVR")->SetAsLargeInt(livr);
    l1->FieldByName("CODIES1")->SetAsLargeInt(linie);
    l1->FieldByName("CODLIVRTOT")->SetAsLargeInt(t->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    l1->FieldByName("CODOBIECT")->SetAsInteger(1);
    l1->FieldByName("CANT")->SetAsFloat(2);
    l1->FieldByName("RESTIESVAL")->SetAsFloat(2);
    l1->FieldByName("PARITATE")->SetAsFloat(1);
    l1->FieldByName("GEST")->SetAsInteger(5);
    l1->FieldByName("CODIOART")->SetAsInteger(372);
    l1->FieldByName("TIPLINIE")->SetAsString("=");
    l1->FieldByName("PRETINREG")->SetAsFloat(12.5);
    l1->FieldByName("PRETACHIZ")->SetAsFloat(10.25);
    l1->Post();
    const int64_t temporar = l1->FieldByName("CODLIVR1")->AsLargeInt();
    ASSERT_LE(temporar, 0);
    v->Append();
    v->FieldByName("CODLIVR1")->SetAsLargeInt(temporar);
    v->FieldByName("CODOBIECT")->SetAsInteger(1);
    v->FieldByName("CODIOART")->SetAsInteger(372);
    v->FieldByName("GEST")->SetAsInteger(5);
    v->FieldByName("PRETINREG")->SetAsFloat(12.5);
    v->FieldByName("PRETACHIZ")->SetAsFloat(10.25);
    v->FieldByName("TVANEEX")->SetAsFloat(0.19);
    v->Post();
    ASSERT_TRUE(Reuseste([] { T()->NetPost(); }));
    const int64_t doc = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(doc, 0);
    Inchide();
    // the sale and its VAT on the client, the goods delivered by value at their purchase price
    const std::string jurnal = "4111/4427=19 4111/707=100 607/371=20.5";
    EXPECT_EQ(Jurnal(19, doc), jurnal);
    JurnalEchilibrat(19, doc);
    const String randuri = "SELECT COALESCE(string_agg(v.codobiect || '/' || v.gest || '/' || v.codioart || '/' || "
                           "v.pretinreg::numeric(15, 4) || '/' || v.pretachiz::numeric(15, 4) || '/' || v.tvaneex, ','), "
                           "'') FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN iesiri1 i1 ON i1.codies1 "
                           "= l1.codies1 WHERE i1.codies = " +
                           IntToStr(doc);
    EXPECT_EQ(Val(randuri), "1/5/372/12.5000/10.2500/0.19") << "stored under the position's stored code";
    EXPECT_EQ(Val("SELECT count(*) FROM livrtot t JOIN livr l ON l.codlivr = t.codlivr WHERE l.codies = " +
                  IntToStr(doc) + " AND t.codiesint1 NOT IN (SELECT codies1 FROM iesiri1 WHERE codies = " +
                  IntToStr(doc) + ")"),
              "0")
        << "the delivery total names its line by the line's stored code";
    EXPECT_EQ(Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " +
                  IntToStr(doc) + " AND NOT EXISTS (SELECT 1 FROM livrtot t WHERE t.codlivrtot = l1.codlivrtot)"),
              "0")
        << "the position points at its total's stored code";

    TQlvSQLConnection *b = Sesiune();
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(doc, 19));
    Raspunsuri(IesiriDB);
    v = IesiriDB->LivrVal;
    ASSERT_EQ(v->RecordCount(), 1);
    EXPECT_EQ(v->FieldByName("CODLIVR1")->AsLargeInt(),
              StrToInt64(Val("SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE "
                             "l.codies = " +
                             IntToStr(doc))));
    EXPECT_DOUBLE_EQ(v->FieldByName("PRETINREG")->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(v->FieldByName("PRETACHIZ")->AsFloat(), 10.25);
    EXPECT_DOUBLE_EQ(v->FieldByName("TVANEEX")->AsFloat(), 0.19);
    EXPECT_EQ(v->FieldByName("GEST")->AsInteger(), 5);

    // saved again unchanged, then with the unit moved (as the window moves a value row with its delivery's unit)
    for (int gest : {5, 6})
    {
        T()->NetEdit();
        v = IesiriDB->LivrVal;
        v->First();
        v->Edit();
        v->FieldByName("GEST")->SetAsInteger(gest);
        v->Post();
        ASSERT_TRUE(Reuseste([] { T()->NetPost(); }));
        // saved again in another session, the value delivery posts as it did: its accounting type was kept
        EXPECT_EQ(Jurnal(19, doc), jurnal) << "save with unit " << gest;
        JurnalEchilibrat(19, doc);
        EXPECT_EQ(Scalar(b, randuri), "1/" + IntToStr(gest) + "/372/12.5000/10.2500/0.19") << "save with unit " << gest;
    }
    ASSERT_TRUE(Reuseste([] { T()->NetDelete(); }));
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM iesiri WHERE codies = " + IntToStr(doc)), "0");
    EXPECT_EQ(Jurnal(19, doc), "") << "its journal went with it";
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livrval v WHERE NOT EXISTS (SELECT 1 FROM livr1 l1 WHERE l1.codlivr1 = "
                        "v.codlivr1)"),
              "0")
        << "the value row went with the document";
    Inchide();
    Qlv32_MainSQLConnection = a;
    b->Close();
}
} // namespace
