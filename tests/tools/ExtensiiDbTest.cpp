// The extension-table glue over the sandbox: the published catalogue, the structure check, the configured-field
// test, the display text of a linked value, the view columns and joins of linked fields and the Word joins.
#include "tests/tools/DocTestsFixture.h"

#include "framework/grids/QlvDBGrids.h"
#include "platform/rtl/Classes.h"


namespace
{
using doctests::DocTests;

// Adds the constants holder to the session fixture and a helper that configures extension tables.
// The cases use table codes from 7901 up, a different one for each table, because the field keys
// are derived from them.
class ExtensiiDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // Must follow the base SetUp: the holder is built on the connection a, which is opened
        // there. The base TearDown clears KConst and frees the holder.
        Holder();
    }
    // A table's fields: (name, kind, link, display); then the server's structure check.
    void Defineste(int Cod, const String &Tabela, const String &Cheie,
                   std::initializer_list<std::tuple<const char *, const char *, int, const char *>> Campuri)
    {
        // The configuration rows go in before the structure check, which makes the typed columns
        // from them.
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(Cod).arg(Tabela));
        int i = 0;
        for (const auto &[camp, tip, link, display] : Campuri)
        {
            // Counts from 1, so the field keys of table 7901 run 79011, 79012 and so on. Up to ten
            // fields stay clear of table 7902, whose first key is 79021.
            ++i;
            // Every field gets size 30 and 2 decimals whatever its kind; the kind decides which of
            // them shows in the column type. A null display is written as SQL NULL, not as an
            // empty text.
            Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, "
                         "zecimale, nomlink, lookupdisplay, indexlocal) VALUES (%1, %2, '%3', 'Cap %3', '%4', 30, 2, "
                         "%5, %6, %7)")
                     .arg(Cod * 10 + i)
                     .arg(Cod)
                     .arg(camp)
                     .arg(tip)
                     .arg(link)
                     .arg(display ? "'" + QString(display) + "'" : QString("NULL"))
                     .arg(i));
        }
        checkStructExtensie(Tabela, Cheie);
    }
};

TEST_F(ExtensiiDb, PublishingTwiceLeavesTheCatalogueOnceWithThePublishedTypes)
{
    loadConfigTableDefsInDatabase();
    loadConfigTableDefsInDatabase();
    // The same count after two runs shows that the second publishing does not pile up rows.
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_extcfgtable"), "94");
    // In SQL a NULL part makes the whole concatenation NULL, so the match also proves that none of
    // the three columns is null.
    EXPECT_EQ(Val("SELECT nume_tabela || ';' || tip_doc || ';' || state FROM tmp_extcfgtable "
                  "WHERE cod_extcfgtable = 35"),
              "INTRAST;9;1");
    EXPECT_EQ(Val("SELECT master_table || ';' || link_key FROM tmp_extcfgtable WHERE cod_extcfgtable = 71"),
              "NPART;CodPart");
}

TEST_F(ExtensiiDb, TheStructureCheckMakesTypedColumnsAndTheKeySequence)
{
    Defineste(7901, "INTRARIF", "CODINTR",
              {{"NRAUTO", "A", 0, nullptr}, {"SUMA", "N", 0, nullptr}, {"DATAREC", "D", 0, nullptr},
               {"OBS", "M", 0, nullptr}, {"Ciudat \"x\"", "X", 0, nullptr}});
    // System columns have attnum below 1 and dropped ones keep their row in pg_attribute, so both
    // are filtered out. Ordering by attnum gives the order in which the columns were added.
    const String coloane = "SELECT string_agg(attname || ':' || format_type(atttypid, atttypmod), ',' ORDER BY attnum) "
                           "FROM pg_attribute WHERE attrelid = 'intrarif'::regclass AND attnum > 0 AND NOT attisdropped";
    // The two key columns come first, then the fields in configured order with lower-case names.
    // Kind A takes the configured size 30 and N the 2 decimals, while M gets 4000 characters. The
    // unlisted kind X falls back to 100 characters, and its name keeps the space and the quotes.
    EXPECT_EQ(Val(coloane).toStdString(), "codintrarif:numeric,codintr:numeric,nrauto:character varying(30),suma:numeric(17,2),"
                            "datarec:timestamp without time zone,obs:character varying(4000),"
                            "ciudat \"x\":character varying(100)");
    EXPECT_GT(GetNextSeqVal("SEQ_INTRARIF_CODINTRARIF"), 0);
    // a second check adds nothing and keeps the sequence
    const String inainte = Val(coloane);
    checkStructExtensie("INTRARIF", "CODINTR");
    EXPECT_EQ(Val(coloane), inainte);
    // the short keys of two tables
    checkStructExtensie("OPORTUNITATIEXT", "CODOPORTUNITATE");
    // The sequence name carries the short key CODOEXT, not COD followed by the whole table name as
    // for INTRARIF. This case configures no fields for the table, so the key sequence does not
    // depend on them.
    EXPECT_GT(GetNextSeqVal("SEQ_OPORTUNITATIEXT_CODOEXT"), 0);
}

TEST_F(ExtensiiDb, ATableCountsAsExtendedOnlyWithAField)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (7902, 'IESIRIEXT')");
    // A row in cfgtables alone is not enough. The mixed-case name is deliberate: the later
    // positive answer shows that the lookup ignores case and sees a field added after the first
    // call.
    EXPECT_FALSE(CheckExistaExtensie("IesiriEXT"));
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip) VALUES (79021, 7902, 'A1', "
         "'A1', 'A')");
    EXPECT_TRUE(CheckExistaExtensie("IesiriEXT"));
}

TEST_F(ExtensiiDb, ALinkedValueShowsItsNomenclatureColumnsAndAnyOtherTextComesBackAsStored)
{
    Exec("INSERT INTO npart (codpart, den_part, regcom) VALUES (7901, 'Partener 79', 'J40/79')");
    // Link 2 resolves the value as a partner code. PART3 has an expression in place of a plain
    // column name, to show that it is not run as SQL.
    Defineste(7903, "COMANDC", "CODCOMANDA",
              {{"PART1", "N", 2, "DEN_PART"},
               {"PART2", "N", 2, "den_part;REGCOM"},
               {"PART3", "N", 2, "DEN_PART||current_user"},
               {"PLAIN", "A", 0, nullptr},
               {"ART", "N", 6, "NRINREG"}});
    struct Caz
    {
        const char *Camp, *Valoare, *Asteptat;
    };
    // An unknown partner code such as 7999 gives an empty text, whereas a value that cannot be
    // looked up comes back unchanged: the non-numeric "abc", a field without a link, or a field
    // that is not configured.
    for (const Caz &c : {Caz{"PART1", "7901", "Partener 79"}, Caz{"part1", "7999", ""},
                         Caz{"PART2", "7901", "Partener 79;J40/79"}, Caz{"PART3", "7901", "7901"},
                         Caz{"PLAIN", "123", "123"}, Caz{"ART", "5", "5"}, Caz{"PART1", "abc", "abc"},
                         Caz{"NUEXISTA", "7901", "7901"}})
        EXPECT_EQ(GetValCampExt("comandc", c.Camp, c.Valoare), c.Asteptat) << c.Camp << " " << c.Valoare;
}

TEST_F(ExtensiiDb, LinkedDisplaysBecomeExpressionsOfTheirAlias)
{
    // The flag is global to the process and changes the generated SQL, so it is kept here and put
    // back once both settings are checked.
    const bool pg = Quelvar_POSTGRES;
    Quelvar_POSTGRES = true;
    struct Caz
    {
        const char *Lista;
        int Tip;
        const char *Asteptat;
    };
    const String adresa = "GETADRESA(X1.SECTOR,X1.STRADA,X1.NR1,X1.NR2,X1.BLOC,X1.SCARA,X1.ETAJ,X1.APART,X1.CODPOSTAL)";
    // Parts split at ";" are joined again with ';' between them, so "Nume;Prenume" becomes one
    // bracketed expression. ADRESA expands to the address function for type 5 but stays a plain
    // column for type 2. One bad part, as in "A;B)--", turns the whole list into NULL.
    for (const Caz &c : {Caz{"DEN_PART", 2, "X1.DEN_PART"}, Caz{"Nume;Prenume", 3, "(X1.Nume||';'||X1.Prenume ) ::varchar"},
                         Caz{"adresa", 5, nullptr}, Caz{"OBS;ADRESA", 5, nullptr}, Caz{"ADRESA", 2, "X1.ADRESA"},
                         Caz{"A;B)--", 2, "NULL"}, Caz{"", 2, "NULL"}})
    {
        // A null expectation marks the two address cases, whose long text is put together below.
        String asteptat = c.Asteptat ? String(c.Asteptat) : String();
        if (!c.Asteptat)
            asteptat = String(c.Lista) == "adresa" ? adresa : "(X1.OBS||';'||" + adresa + " ) ::varchar";
        EXPECT_EQ(DecodificaLookUp("X1", c.Lista, c.Tip), asteptat) << c.Lista;
    }
    // With the flag off the same kind of list comes without the ::varchar cast; the trailing space
    // stays.
    Quelvar_POSTGRES = false;
    EXPECT_EQ(DecodificaLookUp("X1", "A;B", 2), "(X1.A||';'||X1.B ) ");
    Quelvar_POSTGRES = pg;

    TStringList cols, tipuri;
    cols.Add("CAMP1");
    cols.Add("CAMP2");
    cols.Add("CAMP3");
    tipuri.Add("0");
    tipuri.Add("2");
    tipuri.Add("12");
    String join = "J";
    // The two lists run in parallel, a type for each column. Only CAMP2, of type 2, adds a join;
    // types 0 and 12 add nothing, and the text already in join is kept in front.
    AdaugaTableLegaturi(&cols, &tipuri, join);
    EXPECT_EQ(join, "J LEFT OUTER JOIN VNPART X1 ON X1.CODPART = X.CAMP2\n");
}

TEST_F(ExtensiiDb, GridColumnsOfAnExtensionAreAddedOnce)
{
    Defineste(7904, "CENTREEXT", "CODCENTRU", {{"NRA", "A", 0, nullptr}, {"VALN", "N", 0, nullptr}});
    TQlvDBGrid g(nullptr);
    AddColConfigInView(&g, "CENTREEXT", "CCEXT_");
    AddColConfigInView(&g, "CENTREEXT", "CCEXT_");
    // An ASSERT, because the checks below index the second column and could not go on without it.
    ASSERT_EQ(g.Columns()->Count(), 2);
    // The field name is the prefix plus the lower-case column name, while the caption keeps the
    // configured text.
    EXPECT_EQ(g.Columns()->Items(1)->FieldName(), "CCEXT_valn");
    EXPECT_EQ(g.Columns()->Items(1)->Title()->Caption(), "Cap VALN");
    EXPECT_EQ(g.Columns()->Items(1)->Alignment(), taRightJustify);

    TQlvDBGrid g2(nullptr);
    String lista = "neschimbat";
    AddExtColInGrid(&g2, "NUEXISTAEXT", "CC", lista);
    // A table with no configured extension leaves the caller's list untouched.
    EXPECT_EQ(lista, "neschimbat");
    AddExtColInGrid(&g2, "CENTREEXT", "CC", lista);
    AddExtColInGrid(&g2, "CENTREEXT", "CC", lista);
    // The list replaces the earlier "neschimbat" and holds each column once even after the second
    // call. Its leading comma lets it follow an existing select list.
    EXPECT_EQ(lista, ",CC.nra as CC_nra,CC.valn as CC_valn");
    EXPECT_EQ(g2.Columns()->Count(), 2);
}

TEST_F(ExtensiiDb, WordExportJoinsEveryExtensionOfTheKindThatHasColumns)
{
    Defineste(7905, "NPARTEXT", "CODPART", {{"P1", "A", 0, nullptr}});
    Defineste(7906, "NPARTDET", "CODPART", {{"P2", "A", 0, nullptr}});
    Defineste(7907, "OFERTAEXT", "CODOFERTA", {{"O1", "A", 0, nullptr}, {"O2", "N", 0, nullptr}});
    String cols, joins;
    // The joins refer to the aliases P for the partner and D for the document, so the statement
    // that takes them must define both, as the one run below does.
    ToWordGetExt("OFERTA", cols, joins);
    EXPECT_EQ(joins, "\n  LEFT JOIN NPARTEXT PEXT ON PEXT.CODPART = P.CODPART\n  LEFT JOIN NPARTDET PDET ON PDET.CODPART = "
                     "P.CODPART\n  LEFT JOIN OFERTAEXT OEXT ON OEXT.CODOFERTA = D.CODOFERTA");
    // The columns follow the order of the joins, each renamed with its table's alias so that equal
    // names in two extensions would not clash.
    EXPECT_EQ(cols, ", PEXT.p1 AS PEXT_p1, PDET.p2 AS PDET_p2, OEXT.o1 AS OEXT_o1, OEXT.o2 AS OEXT_o2");
    // the statement runs as written
    EXPECT_NO_THROW(a->ExecSQL("SELECT 1 " + cols + " FROM ofertaext D LEFT JOIN npart P ON 1 = 0 " + joins +
                               " WHERE 1 = 0"));
    // The kind is matched with its case, so "oferta" finds nothing. Both strings still hold the
    // previous result here, which shows that the call empties them.
    ToWordGetExt("oferta", cols, joins);
    EXPECT_TRUE(cols.isEmpty() && joins.isEmpty());
}
} // namespace
