// The recipe check before an estimate's prices are approved, over the sandbox: which recipes it looks at and which
// of their lines it reports, and as what.
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvMent32Global.h"

namespace
{
// The estimate prices material 4 at 5 and material 2 at 0 (the seed's recipe 1 stands for none); recipe 9001 (implicit) makes product 1 of material 4.
// Every case changes one thing and lists the problems: recipe/product/material/kind.
class AntecalculTestRetete : public DataFixture
{
protected:
    // The pg_temp tables belong to one database session, so the set-up, the check and the reading
    // of its results all have to use this same connection.
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // The order matters: the temporary tables are created before they are filled, and recipe
        // 9001 is inserted before the line that refers to it. The DELETE makes sure only the two
        // prices given here are present.
        for (const char *s : {"CALL create_qlv_temp('tmp_manevra_preturi')", "CALL create_qlv_temp('tmp_atentionari')",
                              "DELETE FROM pg_temp.tmp_manevra_preturi",
                              "INSERT INTO pg_temp.tmp_manevra_preturi (codobiect, pret) VALUES (4, 5), (2, 0)",
                              "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9001, 1, 0, 1)",
                              "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90011, 9001, 4, 3)"})
            conn->ExecSQL(s);
    }
    // Empties the result table, runs the check and joins its rows in a fixed order, so a case can
    // compare one text. With no rows string_agg gives NULL, which COALESCE turns into the empty
    // text. For example, "9001/1/4/3" is recipe 9001, product 1, material 4, problem kind 3.
    String Probleme()
    {
        conn->ExecSQL("DELETE FROM pg_temp.tmp_atentionari");
        conn->ExecSQL("SELECT pkg_prodcomp_testretete()");
        return Scalar(conn, "SELECT COALESCE(string_agg(camp1 || '/' || camp2 || '/' || camp4 || '/' || tip, ';' "
                            "ORDER BY camp1, camp4), '') FROM pg_temp.tmp_atentionari");
    }
    TQlvSQLConnection *conn = nullptr;
};

TEST_F(AntecalculTestRetete, ReportsLinesWithoutRecipeZeroPricedOrMadeByAnImplicitRecipe)
{
    // The last number is the kind of problem, not the kind of line: 1 is a complex line without a
    // usable recipe, 2 a material that an implicit recipe makes, 3 a zero price. The kind 0 line
    // priced 0 is therefore reported as 3. A complex line with both faults is reported once, as 1.
    // Cancelled recipes and the recipe with code 1 do not count as recipes, which creates a
    // problem for a complex line but removes one for a material.
    const struct
    {
        const char *Caz;
        // Run on top of the fixture's rows; an empty list leaves the estimate and recipe 9001 as
        // SetUp made them.
        std::vector<const char *> Sql;
        const char *Probleme;
    } cazuri[] = {
        {"a priced material", {}, ""},
        {"a material priced 0", {"UPDATE pg_temp.tmp_manevra_preturi SET pret = 0 WHERE codobiect = 4"}, "9001/1/4/3"},
        {"a kind 0 line priced 0",
         {"UPDATE pg_temp.tmp_manevra_preturi SET pret = 0 WHERE codobiect = 4",
          "UPDATE prodmat SET tip = 0 WHERE codprodmat = 90011"},
         "9001/1/4/3"},
        {"a part line priced 0",
         {"UPDATE pg_temp.tmp_manevra_preturi SET pret = 0 WHERE codobiect = 4",
          "UPDATE prodmat SET tip = 2 WHERE codprodmat = 90011"},
         ""},
        {"a complex line without recipe", {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, "
                                            "9001, 6, 1)"},
         "9001/1/6/1"},
        {"a complex line priced 0 without recipe",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 2, 1)"}, "9001/1/2/1"},
        {"a complex line with a recipe",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 6, 1)",
          "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9002, 6, 0, 0)"},
         ""},
        {"a complex line whose recipe is cancelled",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 6, 1)",
          "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9002, 6, 1, 0)"},
         "9001/1/6/1"},
        {"a complex line whose recipe has code 1",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 6, 1)",
          "UPDATE prodcomp SET codobiect = 6, anulat = 0, implicit = 0 WHERE codprodcomp = 1"},
         "9001/1/6/1"},
        {"a material made by an implicit recipe",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 7, 3)",
          "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9003, 7, 0, 1)"},
         "9001/1/7/2"},
        {"a material made by a recipe that is not implicit",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 7, 3)",
          "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9003, 7, 0, 0)"},
         ""},
        {"a material made by a cancelled implicit recipe",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 7, 3)",
          "INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9003, 7, 1, 1)"},
         ""},
        {"a material made by an implicit recipe of code 1",
         {"INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90012, 9001, 7, 3)",
          "UPDATE prodcomp SET codobiect = 7, anulat = 0, implicit = 1 WHERE codprodcomp = 1"},
         ""},
        {"a recipe that uses no material of the estimate",
         {"INSERT INTO prodcomp (codprodcomp, codobiect, anulat, implicit) VALUES (9005, 8, 0, 0)",
          "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (90051, 9005, 6, 1)"},
         ""},
    };
    for (const auto &c : cazuri)
    {
        // Each case starts from the fixture's data again, because the rollback also undoes its
        // changes to the temporary price table.
        conn->StartTransaction();
        for (const char *s : c.Sql)
            conn->ExecSQL(s);
        // Must run before the rollback, while the case's changes are still visible. EXPECT_EQ does
        // not leave the loop on a mismatch, so the rollback follows either way.
        EXPECT_EQ(Probleme(), c.Probleme) << c.Caz;
        conn->Rollback();
    }
}
} // namespace
