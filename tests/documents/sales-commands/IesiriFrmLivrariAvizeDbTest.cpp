// An invoice of delivery notes valued by the deliveries of the notes it bills, over the sandbox: the server's
// copies of the notes' delivery groups and stock positions equal the stored rows, the mark-up list of the invoice
// comes from them, and an internal order's material reservations sharing the working tables stay as they were.
// The deliveries' default projects and recipes from the deliveries menu.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class IesiriLivrariAvizeDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLivrariAvizeDb() : IesiriFrmDbBase(98020) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // a stored delivery note of three lines: the first delivered from two stock positions, the second at the
        // weighted average price, the third (not billed) from a third position
        Exec("INSERT INTO iesiri (codies, tipdoc, datadoc, partener) VALUES (880001, 20, '2024-01-10', 7001)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, tiplinie) VALUES (880011, 880001, 1, 3, '='), "
             "(880012, 880001, 1, 2, '='), (880013, 880001, 1, 1, '=')");
        Exec("INSERT INTO livr (codlivr, codies) VALUES (880050, 880001)");
        Exec("INSERT INTO livrtot (codlivrtot, codlivr, codiesint1, codobiect, cant, mg, pretachiz, pretinreg, "
             "paritate) VALUES (880101, 880050, 880011, 1, 3, 1, 70, 75, 1)");
        Exec(
            "INSERT INTO livrtot (codlivrtot, codlivr, codiesint1, codobiect, cant, mg, pmpdoc, pmpvalutadoc, "
            "paritate) VALUES (880102, 880050, 880012, 1, 2, 3, 40, 8, 1), (880104, 880050, 880013, 1, 1, 1, 0, 0, 1)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codlivrtot, codies1, codnirstoc, cant, paritate, pretachiz, "
             "dataachiz) VALUES (880201, 880050, 880101, 880011, 1, 2, 1, 80, '2024-01-05'), "
             "(880202, 880050, 880101, 880011, 1, 1, 1, 50, '2024-01-06'), "
             "(880203, 880050, 880104, 880013, 1, 1, 1, 10, '2024-01-06')");
        // an internal order's material reservations: stored, and open in this session's working tables with codes
        // that meet the note's on purpose
        Exec("INSERT INTO livrtot_mat (codlivrtot_mat, codlivr, codiesint1, codobiect, cant) VALUES "
             "(7701, 7700, 880011, 1, 5)");
        Exec("INSERT INTO livr1_mat (codlivr1_mat, codlivrtot, codnirstoc, codnirser, cant, paritate) VALUES "
             "(7702, 880101, 1, 0, 9, 1)");
        Exec("INSERT INTO tmp_livrtot_mat (codlivrtot_mat, codlivr, codiesint1, codobiect, cant, stocrezolvat) "
             "VALUES (7701, 7700, 880011, 1, 5, 1)");
        Exec("INSERT INTO tmp_livr1_mat (codlivr1_mat, codlivrtot, codnirstoc, codnirser, cant, paritate) VALUES "
             "(7702, 880101, 1, 0, 9, 1)");
        Seteaza("MonedaAdaosMin", "2");
    }
    static int64_t Linie(double Cant, double Pret)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine");
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(0);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Pret);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    static void Leaga(int64_t CodIes1, int64_t CodLinieAviz, double Cant)
    {
        TDataSet *k = IesiriDB->IesLink;
        k->Append();
        k->FieldByName("CodIes1")->SetAsLargeInt(CodIes1);
        k->FieldByName("CodLinieAviz")->SetAsLargeInt(CodLinieAviz);
        k->FieldByName("Cant")->SetAsFloat(Cant);
        k->Post();
    }
    // The order's rows, stored and in the working tables, as one text.
    String Rezervari()
    {
        return Val(
            "SELECT string_agg(x, '; ' ORDER BY x) FROM ("
            "SELECT 'S' || codlivrtot_mat || '/' || codlivr || '/' || codiesint1 || '/' || cant AS x "
            "FROM livrtot_mat UNION ALL "
            "SELECT 'SL' || codlivr1_mat || '/' || codlivrtot || '/' || cant || '/' || paritate FROM livr1_mat "
            "UNION ALL SELECT 'T' || codlivrtot_mat || '/' || codlivr || '/' || codiesint1 || '/' || cant || '/' "
            "|| stocrezolvat FROM tmp_livrtot_mat WHERE codlivrtot IS NULL UNION ALL "
            "SELECT 'TL' || codlivr1_mat || '/' || codlivrtot || '/' || cant || '/' || paritate "
            "FROM tmp_livr1_mat WHERE codlivr1 IS NULL) r");
    }
    // Rows of the stored table over the filter that the copies lack, and copies the stored rows lack, on the
    // columns both have.
    String Diferente(const char *Firma, const char *Copie, const char *Cheie, const char *Filtru)
    {
        const String cols = Val(String("SELECT string_agg(a.attname, ', ' ORDER BY a.attnum) FROM pg_attribute a "
                                       "WHERE a.attrelid = '") +
                                Firma +
                                "'::regclass AND a.attnum > 0 AND NOT a.attisdropped AND EXISTS (SELECT 1 FROM "
                                "pg_attribute b WHERE b.attrelid = to_regclass('pg_temp." +
                                Copie + "') AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped)");
        const String firma = "SELECT " + cols + " FROM " + Firma + " WHERE " + Filtru;
        const String copie = "SELECT " + cols + " FROM " + Copie + " WHERE " + Cheie + " IS NOT NULL";
        return Val("SELECT (SELECT count(*) FROM (" + firma + " EXCEPT ALL " + copie +
                   ") x) || '/' || (SELECT count(*) "
                   "FROM (" +
                   copie + " EXCEPT ALL " + firma + ") y) || '/' || (SELECT count(*) FROM (" + copie + ") z)");
    }
    // The rows of a window's copy over the columns named (whole numbers; a column ending in "achiz" is a date),
    // in the order of the first, and the same of the stored table over the filter.
    static std::string Copie(TMemTable &t, const std::vector<const char *> &Cols)
    {
        std::vector<std::pair<int64_t, std::string>> r;
        for (t.First(); !t.Eof(); t.Next())
        {
            std::string x;
            for (const char *c : Cols)
            {
                TField *f = t.FieldByName(c);
                x += f->IsNull()                       ? std::string()
                     : String(c).endsWith("DataAchiz") ? FormatDateTime("yyyy-mm-dd", f->AsDateTime()).toStdString()
                                                       : std::to_string(std::llround(f->AsFloat()));
                x += "/";
            }
            r.emplace_back(t.FieldByName(Cols[0])->AsLargeInt(), x);
        }
        std::sort(r.begin(), r.end());
        std::string rez;
        for (const auto &p : r)
            rez += p.second + " ";
        return rez;
    }
    std::string Stocate(const char *Tabela, const std::vector<const char *> &Cols, const char *Filtru)
    {
        String e;
        for (const char *c : Cols)
            e += String(e.isEmpty() ? "" : " || ") +
                 (String(c).endsWith("DataAchiz") ? "COALESCE(to_char(" + String(c) + ", 'YYYY-MM-DD'), '')"
                                                  : "COALESCE(round(" + String(c) + ")::bigint::text, '')") +
                 " || '/'";
        return Val("SELECT string_agg(x || ' ', '' ORDER BY k) FROM (SELECT " + String(Cols[0]) + " AS k, " + e +
                   " AS x FROM " + Tabela + " WHERE " + Filtru + ") r")
            .toStdString();
    }
};

TEST_F(IesiriLivrariAvizeDb, TheInvoicesMarkUpComesFromTheCopiesOfTheBilledNotesDeliveries)
{
    Fereastra(26);
    const String rezervari = Rezervari();
    const int64_t a = Linie(3, 100), b = Linie(2, 60), c = Linie(1, 10);
    Leaga(a, 880011, 3);
    Leaga(b, 880012, 2);
    (void)c;
    // the invoice's own deliveries do not count
    TDataSet *g = IesiriDB->LivrTot;
    g->Append();
    g->FieldByName("CodLivrTot")->SetAsLargeInt(-1);
    g->FieldByName("CodIesInt1")->SetAsLargeInt(c);
    g->FieldByName("Cant")->SetAsFloat(1);
    g->FieldByName("MG")->SetAsInteger(3);
    g->FieldByName("PMPDoc")->SetAsFloat(5);
    g->Post();
    std::vector<String> texte;
    f->ArataAdaosValuta = [&](const std::vector<String> &t) { texte = t; };
    f->BAdaosValutaClick(nullptr);
    ASSERT_EQ(texte.size(), 4u);
    // (2 x 80 + 1 x 50) / 3 = 70 against 100; 40 at the average price against 60; the third line delivered nothing
    EXPECT_EQ(texte[0].toStdString(),
              ("Paine  " + FormatFloat("0.###", (100.0 / 70 - 1) * 100) + "% (%min=0); Valoare = 90").toStdString());
    EXPECT_EQ(texte[1].toStdString(), "Paine  50% (%min=0); Valoare = 40");
    EXPECT_EQ(texte[2].toStdString(), "Paine  0% (%min=0); Valoare = 10");
    // the copies are gone once read; the order's rows stay
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM tmp_livrtot_mat WHERE codlivrtot IS NOT NULL) + (SELECT count(*) "
                  "FROM tmp_livr1_mat WHERE codlivr1 IS NOT NULL)")
                  .toStdString(),
              "0");
    EXPECT_EQ(Rezervari().toStdString(), rezervari.toStdString());
}

// The window's copies are the billed note lines' stored delivery groups and positions; a note line billed by two
// invoice lines goes with the first.
TEST_F(IesiriLivrariAvizeDb, ANoteLineBilledTwiceIsValuedOnTheFirstInvoiceLine)
{
    Fereastra(26);
    const int64_t a = Linie(3, 100), b = Linie(3, 140);
    Leaga(a, 880011, 3);
    Leaga(b, 880011, 3);
    const int64_t c = Linie(2, 60);
    Leaga(c, 880012, 2);
    TMemTable lt(nullptr), l1(nullptr);
    f->GetLivrariAvize(lt, l1);
    // the billed note lines' stored groups and positions, nothing else
    const std::vector<const char *> grup{"CodLivrTot", "CodLivr",   "CodObiect", "Cant",         "MG",
                                         "PretAchiz",  "PretInreg", "PMPDoc",    "PMPValutaDoc", "Paritate"},
        poz{"CodLivr1", "CodLivr", "CodLivrTot", "CodIes1", "CodNirStoc", "Cant", "Paritate", "PretAchiz", "DataAchiz"};
    EXPECT_EQ(Copie(lt, grup), Stocate("livrtot", grup, "codiesint1 IN (880011, 880012)"));
    EXPECT_EQ(Copie(l1, poz), Stocate("livr1", poz, "codies1 IN (880011, 880012)"));
    EXPECT_EQ(lt.RecordCount(), 2);
    EXPECT_EQ(l1.RecordCount(), 2);
    // re-pointed to the first line that bills them
    EXPECT_EQ(Copie(lt, {"CodLivrTot", "CodIesInt1"}),
              "880101/" + std::to_string(a) + "/ 880102/" + std::to_string(c) + "/ ");
}

// Every run replaces the copies of the one before; an invoice without links has none.
TEST_F(IesiriLivrariAvizeDb, EachRunReplacesTheCopiesOfTheRunBefore)
{
    const String rezervari = Rezervari();
    Exec("DELETE FROM tmp_manevra");
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (880011), (880013)");
    Exec("SELECT pkg_iesiri_make_livrari_avize()");
    EXPECT_EQ(Diferente("livrtot", "tmp_livrtot_mat", "codlivrtot", "codiesint1 IN (880011, 880013)").toStdString(),
              "0/0/2");
    EXPECT_EQ(Diferente("livr1", "tmp_livr1_mat", "codlivr1", "codies1 IN (880011, 880013)").toStdString(), "0/0/3");
    Exec("DELETE FROM tmp_manevra");
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (880012)");
    Exec("SELECT pkg_iesiri_make_livrari_avize()");
    EXPECT_EQ(Diferente("livrtot", "tmp_livrtot_mat", "codlivrtot", "codiesint1 = 880012").toStdString(), "0/0/1");
    EXPECT_EQ(Diferente("livr1", "tmp_livr1_mat", "codlivr1", "codies1 = 880012").toStdString(), "0/0/0");
    EXPECT_EQ(Rezervari().toStdString(), rezervari.toStdString());
    Fereastra(26);
    Linie(1, 10);
    TMemTable lt(nullptr), l1(nullptr);
    f->GetLivrariAvize(lt, l1);
    EXPECT_EQ(lt.RecordCount(), 0);
    EXPECT_EQ(l1.RecordCount(), 0);
    EXPECT_EQ(Rezervari().toStdString(), rezervari.toStdString());
}
// The deliveries menu gives the window's value-only groups their articles' default project and its recipe, or the
// default recipe; other groups, and a document not in edit, keep theirs.
TEST_F(IesiriLivrariAvizeDb, DefaultProjectOrRecipeOfTheWindowsValueOnlyDeliveries)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, implicit) VALUES (9801, 1, 0), (9802, 2, 1), (9803, 4, 1)");
    Exec("INSERT INTO proiect (codproiect, codobiectprod, implicit) VALUES (9811, 1, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant, codreteta) VALUES "
         "(98110, 9811, 1, NULL, 1, 9801)");
    Fereastra(19);
    const int64_t l = Linie(1, 10);
    TDataSet *g = IesiriDB->LivrTot;
    // the article of a default project, one of a default recipe, and one of a default recipe not value-only
    int64_t cod = 0;
    for (auto [obiect, mg] : {std::pair<int64_t, int>{1, 5}, {2, 5}, {4, 1}})
    {
        g->Append();
        g->FieldByName("CodLivrTot")->SetAsLargeInt(--cod);
        g->FieldByName("CodIesInt1")->SetAsLargeInt(l);
        g->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        g->FieldByName("Cant")->SetAsFloat(1);
        g->FieldByName("MG")->SetAsInteger(mg);
        g->Post();
    }
    auto rezultat = [&]
    {
        String r;
        for (g->First(); !g->Eof(); g->Next())
            r += IntToStr(g->FieldByName("CodObiect")->AsLargeInt()) + ":" +
                 IntToStr(g->FieldByName("CodProiect")->AsLargeInt()) + "/" +
                 IntToStr(g->FieldByName("CodProdComp")->AsLargeInt()) + " ";
        return r.toStdString();
    };
    f->Setareretetaimplicita1Click(nullptr);
    EXPECT_EQ(rezultat(), "1:9811/9801 2:0/9802 4:0/0 ");
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra").toStdString(), "1,2,4");
    // the header out of edit: the command stops before its filter
    T()->Cancel();
    ASSERT_NE(T()->State(), dsInsert);
    Exec("DELETE FROM tmp_manevra");
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (99)");
    f->Setareretetaimplicita1Click(nullptr);
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',') FROM tmp_manevra").toStdString(), "99");
}
} // namespace
