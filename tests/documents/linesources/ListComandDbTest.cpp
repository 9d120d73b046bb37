// The printout of an order over the sandbox: the columns each list id declares (titles, types, widths, blind value
// columns), the parameters the server receives, the lines and header it computes, the print route and the e-mail
// recipients.
#include "tests/framework/data/ModuleFixture.h"
#include "tests/support/Sandbox.h"

#include "documents/linesources/ListComand.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "lists/ListaColumns.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "platform/os/Process.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Takes over the two static print hooks of TMPrintDialog and keeps the route and source document
// of the last call. Both hooks return true, so a listing goes on as if it had been printed and no
// printer is needed. The handlers capture this object, so it has to live as long as the prints it
// records, and a second recorder alive at the same time would replace the hooks of the first.
struct PrintRecorder
{
    String route;
    // -1 means that no hook has run yet, as opposed to 0, which is a real answer for a listing
    // without a source document.
    int32_t tipDoc = -1, codDoc = -1;
    PrintRecorder()
    {
        TMPrintDialog::OnPrint = [this](TMPrintDialog &d, bool shown)
        {
            Note(shown ? "dialog" : "quiet", d);
            return true;
        };
        TMPrintDialog::ShowEEtichete = [this](TMPrintDialog &d, TQlvLista *)
        {
            Note("label", d);
            return true;
        };
    }
    ~PrintRecorder()
    {
        TMPrintDialog::OnPrint = nullptr;
        TMPrintDialog::ShowEEtichete = nullptr;
    }
    void Note(const char *r, TMPrintDialog &d)
    {
        route = r;
        tipDoc = d.TipDocSursa;
        codDoc = d.CodDocSursa;
    }
};

// Holds one order, 9001, with two lines, and a rights table built in memory that stands in for the
// user's own. A test chooses the rights with Drepturi before it builds a list, calls
// MakeStructure, and then reads the declared columns with Coloane and Orbe or the computed rows
// with Linii.
class ListComandDb : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Drepturi(true);
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // The order falls in the working month set just above. Its type, 18, is what the print
        // test expects back as the source document type.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
             "subunitatea, obs) VALUES (9001, 18, 0, 1, 'CMD', 55, DATE '2024-03-02', 1, 2024, 3, 2, 'urgent')");
        // Articles 1 and 2 are Paine 500g and Lapte 1L in the sandbox, and the tests look for the
        // lines under these names.
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantcomandat, "
             "cantacceptat, restacceptat, obs) VALUES (90011, 9001, 1, 1, 1, 1234.5, 3, 2, 1, 'fara'), "
             "(90012, 9001, 2, 2, 1, 4, 5, 5, 5, NULL)");
    }
    void TearDown() override
    {
        // The global returns to the earlier table while the fixture's own still exists; that one
        // is freed later, with the fixture object.
        DrepturiAccess = oldRights;
        ResetStandardOrBlind();
        Quelvar_DeskTopApp = oldDesk;
        // Tests write these context globals directly, so they are cleared here and the next test
        // does not inherit a partner or an address.
        Qlv_AGENDA = Qlv_Part = Qlv_Subunit = Qlv_Gest = 0;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    void Drepturi(bool blind)
    {
        // The assignment frees the table of an earlier call, which may be the current one, so the
        // new table has to be put in DrepturiAccess before anything asks for a right.
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        // The list ids opened by the tests below are all in this row set.
        for (int id : {104, 105, 122, 123, 146, 178, 180, 189, 191, 213, 267, 289, 314, 367, 382, 383, 384, 407, 439, 461, 463})
            rights->AppendRecord({"LISTE_" + IntToStr(id), 63});
        // Despite its name, BLIND is the right to see values: the row being absent is what makes
        // value columns come out marked ctBlind.
        if (blind)
            rights->AppendRecord({String("BLIND"), 1});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        // Done after the switch, here as in TearDown, so that the state is worked out against the
        // table now in use.
        ResetStandardOrBlind();
    }
    // The declared columns in their order.
    static std::vector<String> Coloane(TListComand &l)
    {
        std::vector<String> r;
        // FFields carries the field objects beside its entries as plain objects, hence the cast to
        // reach the name.
        for (int i = 0; i < l.Lista->FFields->Count(); ++i)
            r.push_back(static_cast<TQlvListField *>(l.Lista->FFields->Objects(i))->Name);
        return r;
    }
    // Gives the names of the fields marked ctBlind, in declared order. Comparing the whole vector
    // catches a value column left visible as well as one hidden by mistake.
    static std::vector<String> Orbe(TListComand &l)
    {
        std::vector<String> r;
        for (int i = 0; i < l.Lista->FFields->Count(); ++i)
        {
            auto *f = static_cast<TQlvListField *>(l.Lista->FFields->Objects(i));
            if (f->ColumnType.Contains(ctBlind))
                r.push_back(f->Name);
        }
        return r;
    }
    String Linii(TListComand &l, const String &select)
    {
        // Evaluates one expression over the temporary table of the list, so it is of use only
        // after MakeStructure has succeeded. It has to run on the same connection, since pg_temp
        // belongs to one session. Callers pass an aggregate to get all lines back as a single
        // value.
        return Scalar(conn, "SELECT " + select + " FROM pg_temp." + l.Lista->Internal_FTmpTable);
    }

    platform::testing::Harness h;
    std::unique_ptr<TMemTable> rights;
    // Read when the fixture object is constructed, before SetUp puts another table in the global.
    TMemTable *oldRights = DrepturiAccess;
    bool oldDesk = false;
};

// Opens each list id without the right to see values and checks where its own columns end and
// exactly which of them are blind. One id is then opened again with the right.
TEST_F(ListComandDb, ListIdsChooseTheLayoutAndItsBlindValueColumns)
{
    Drepturi(false);
    struct Caz
    {
        int32_t id;
        // Counts the columns that the list itself declares, so the last one stands one index
        // lower: 31 for list 463 means that col[30] is detalii.
        size_t coloane;
        const char *ultima;
        std::vector<String> orbe;
    };
    const std::vector<String> valori = {"PRET", "VALCOM", "VALACC", "VALREST"};
    const std::vector<String> cuTva = {"PRET", "VALCOM", "VALACC", "VALREST", "VALCUTVA"};
    const std::vector<String> componente = {"PRET", "VALCOM", "VALACC", "VALREST", "VALCUTVA", "COMP_PRET"};
    // Equal layouts can still differ in what they hide: 104 and 122 both end with Responsabili at
    // 49 columns, but only 104 has blind values, and 105 adds VALCUTVA to them.
    for (const Caz &c : {Caz{104, 49, "Responsabili", valori}, Caz{123, 49, "Responsabili", valori},
                         Caz{289, 49, "Responsabili", valori}, Caz{439, 49, "Responsabili", valori},
                         Caz{122, 49, "Responsabili", {}}, Caz{267, 49, "Responsabili", {}},
                         Caz{105, 49, "Responsabili", cuTva}, Caz{146, 53, "PROD_Atribute", componente},
                         Caz{463, 31, "detalii", {"PRET", "VALCOM", "VALACC", "VALREST", "COMP_PRET"}},
                         Caz{383, 20, "detalii", {}}, Caz{314, 44, "Descriere", componente},
                         Caz{384, 34, "TipServ", {}}, Caz{407, 33, "SursaClient", {}}})
    {
        SCOPED_TRACE(c.id);
        TListComand l(9001, nullptr, c.id, true);
        ASSERT_TRUE(l.MakeStructure());
        const std::vector<String> col = Coloane(l);
        // Has to be an assertion that stops the test, because the next line would index past the
        // end of a shorter vector.
        ASSERT_GE(col.size(), c.coloane);
        EXPECT_EQ(col[c.coloane - 1], c.ultima);
        // the list engine's own columns follow
        if (col.size() > c.coloane)
        {
            EXPECT_EQ(col[c.coloane], "NRCRT");
        }
        EXPECT_EQ(Orbe(l), c.orbe);
    }
    // with the right every value column is plain
    Drepturi(true);
    // List 105 had five blind columns in the loop above, so an empty result here comes from the
    // right and not from the layout.
    TListComand l(9001, nullptr, 105, true);
    ASSERT_TRUE(l.MakeStructure());
    EXPECT_TRUE(Orbe(l).empty());
}

// The same field can carry another title in another list, so titles are checked per layout:
// CANTACC is the launched quantity in 463 and the accepted quantity in 122.
TEST_F(ListComandDb, TitlesTypesAndWidthsOfTheLayouts)
{
    TListComand c(9001, nullptr, 463, true);
    ASSERT_TRUE(c.MakeStructure());
    const std::vector<String> col = Coloane(c);
    const auto tip = std::find(col.begin(), col.end(), "COMP_TIP");
    ASSERT_NE(tip, col.end());
    // The place of the column matters as well as its presence: COMP_TIP has to follow COMP_LOT
    // directly.
    EXPECT_EQ(*(tip - 1), "COMP_LOT");
    TQlvListField *f = c.Lista->FieldByKey("COMP_TIP");
    EXPECT_EQ(f->DisplayName, "Component tip");
    EXPECT_EQ(f->FieldLen, 20);
    EXPECT_EQ(c.Lista->FieldByKey("CANTACC")->DisplayName, "Cantitate lansata");
    EXPECT_EQ(c.Lista->FieldByKey("Cant")->DisplayName, "Operatii programate");
    TListComand e(9001, nullptr, 314, true);
    ASSERT_TRUE(e.MakeStructure());
    EXPECT_EQ(e.Lista->FieldByKey("Tarif")->FieldType, ftString);
    EXPECT_EQ(e.Lista->FieldByKey("Tarif")->DisplayName, "Manopera - Tarif");
    EXPECT_EQ(e.Lista->FieldByKey("Responsabili")->DisplayName, "UTILAJ - Resp.mentenanta");
    TListComand a(9001, nullptr, 122, true);
    ASSERT_TRUE(a.MakeStructure());
    EXPECT_EQ(a.Lista->FieldByKey("CANTACC")->DisplayName, "Cantitate acceptata");
    EXPECT_EQ(a.Lista->FieldByKey("TERM")->FieldType, ftTimeStamp);
    EXPECT_EQ(a.Lista->FieldByKey("PRET")->FieldType, ftBCD);
    EXPECT_EQ(a.Lista->FieldByKey("DENATRIB")->FieldLen, 3000);
}

// Follows the order id, the list id and the version from the client object into the server's
// session settings, then checks the lines and the header that the server computes from them.
TEST_F(ListComandDb, ServerReceivesTheOrderListAndVersionAndComputesTheLines)
{
    // Both versions run on one connection, so the second list has to overwrite the settings left
    // by the first: 9001/146/0, then 9001/146/1.
    for (uint8_t scurta : {uint8_t(0), uint8_t(1)})
    {
        TListComand l(9001, nullptr, 146, true);
        l.ShortVersion = scurta;
        ASSERT_TRUE(l.MakeStructure());
        EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_LIST_BASE_COMDOC.CODCOMANDA') || '/' || "
                               "current_setting('PKG_LIST_BASE_COMDOC.ID') || '/' || "
                               "current_setting('PKG_LIST_BASE_COMDOC.SHORTVERSION')"),
                  "9001/146/" + IntToStr(scurta));
    }
    TListComand l(9001, nullptr, 122, true);
    ASSERT_TRUE(l.MakeStructure());
    // Paine has 2 accepted at 1234.5, which makes 2469, and 1 left, worth 1234.5. Lapte has 5
    // accepted and 5 left at 4, so both values are 20. Ordering by name puts Lapte first although
    // it is the second line, and trim_scale drops trailing zeros so that the text does not depend
    // on the column's scale.
    EXPECT_EQ(Linii(l, "string_agg(art || ':' || trim_scale(cantacc) || ':' || trim_scale(valacc) || ':' || "
                       "trim_scale(valrest), ';' ORDER BY art)"),
              "Lapte 1L:5:20:20;Paine 500g:2:2469:1234.5");
    EXPECT_EQ(l.Lista->ParamValue("Document Nr").AsString(), "55");
    EXPECT_EQ(l.Lista->ParamValue("Observatii").AsString(), "urgent");
    // an order id 0 still reaches the server
    TListComand z(0, nullptr, 122, true);
    ASSERT_TRUE(z.MakeStructure());
    // The previous list left 9001 in this setting, so reading 0 proves that the zero was sent and
    // not skipped as an empty value.
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_LIST_BASE_COMDOC.CODCOMANDA')"), "0");
    EXPECT_EQ(Linii(z, "count(*)"), "0");
}

TEST_F(ListComandDb, PrintRouteAndTheSourceDocumentType)
{
    PrintRecorder rec;
    struct Caz
    {
        bool quiet, eticheta;
        const char *route;
    };
    // The quiet flag, the last constructor argument, wins over the label format: with both on, the
    // listing still goes through OnPrint with no dialog shown. The label route is taken only when
    // the listing is not quiet.
    for (const Caz c : {Caz{true, true, "quiet"}, Caz{true, false, "quiet"}, Caz{false, true, "label"}})
    {
        TListComand l(9001, nullptr, 122, c.quiet);
        l.FormatEticheta = c.eticheta;
        EXPECT_TRUE(l.DoListare());
        EXPECT_EQ(rec.route, c.route);
        // The test never passes the type; the list is given only the order id and finds 18 in the
        // order's row.
        EXPECT_EQ(rec.tipDoc, 18);
        EXPECT_EQ(rec.codDoc, 9001);
        // The global dialog pointer has to be null again after each listing, so no dialog outlives
        // DoListare.
        EXPECT_EQ(MPrintDialog, nullptr);
    }
    // Printing still succeeds for an id without a row. The type becomes 0 and does not keep the 18
    // recorded by the loop above.
    TListComand l(9999, nullptr, 122, true);
    EXPECT_TRUE(l.DoListare());
    EXPECT_EQ(rec.tipDoc, 0) << "an order the table does not hold";
}

TEST_F(ListComandDb, RecipientsFromTheListOrFromTheGlobalContext)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, email) VALUES (9101, 1, 'locatie@x.ro'), (9102, 3, "
         "'global@x.ro')");
    Qlv_AGENDA = 9102;
    Qlv_Part = 3;
    // Two addresses compete: 9101 is set on the list object and 9102 in the globals. List 122 has
    // to use the one on the object, while 407 and 439 go by the globals even though the object
    // carries its own codes.
    for (const auto &[id, adresa] : {std::pair{122, "locatie@x.ro"}, {407, "global@x.ro"}, {439, "global@x.ro"}})
    {
        SCOPED_TRACE(id);
        TListComand l(9001, nullptr, id, true);
        l.CodLocatie = 9101;
        l.CodPart = 1;
        ASSERT_TRUE(l.MakeStructure());
        // Pos counts from 1 and gives 0 for absent text, so this asks that the address be among
        // the recipients, not that it be the only one.
        EXPECT_GT(Pos(adresa, GetEmailuriFromLista()), 0) << GetEmailuriFromLista().toStdString();
    }
}
} // namespace

namespace
{
// ---- the pro-forma

class ListProformaDb : public ListComandDb
{
protected:
    // The order's lines as the order window holds them, its amounts displayed with thousands separators.
    std::unique_ptr<TMemTable> Linii()
    {
        // This Linii hides the base class helper of the same name, which is why the pro-forma
        // tests query the temporary table through Scalar.
        auto t = std::make_unique<TMemTable>();
        // A column becomes text when its name is found inside the string of names, and a number
        // otherwise. The match is on any part of that string, so a new column called, say, OBIECT
        // would become text too.
        for (const char *c : {"CODCOMANDA1", "INDEXLOCAL", "TIPLINIE", "CODOBIECT", "DENOBIECT", "UMSEC", "DENUM",
                              "OBS", "TIPSURSA", "CODSURSA"})
            t->FieldDefs().Add(c, Pos(String(c), String("TIPLINIE DENOBIECT DENUM OBS")) > 0 ? ftString : ftFloat,
                               200);
        for (const char *c : {"CANT", "CANTUM1", "PU", "VALOARE", "PARITATE", "PRETORIG", "COEFDISCMAJ", "ADDIM",
                              "PROCDISC", "PROCTVA"})
            t->FieldDefs().Add(c, ftFloat);
        t->CreateDataSet();
        // The format makes the display text differ from the stored value, so a copy taken from the
        // display text would fail the comparison of 1234.5 and 2469.
        for (const char *c : {"CANT", "PU", "VALOARE", "PROCDISC"})
            t->FieldByName(c)->SetDisplayFormat("#,##0.######");
        return t;
    }
    // Appends and posts one line. Quantity and coefficient are variants so that a test can leave
    // them null, and the source and VAT columns stay unset.
    void Linie(TMemTable &t, int Cod, const String &Den, const Variant &Cant, double Pu, double Paritate,
               const Variant &Coef)
    {
        t.Append();
        t.FieldByName("CODCOMANDA1")->SetAsFloat(Cod);
        t.FieldByName("INDEXLOCAL")->SetAsFloat(Cod % 10);
        t.FieldByName("TIPLINIE")->SetAsString("=");
        t.FieldByName("CODOBIECT")->SetAsFloat(1);
        t.FieldByName("DENOBIECT")->SetAsString(Den);
        t.FieldByName("UMSEC")->SetAsFloat(1);
        t.FieldByName("CANT")->SetValue(Cant);
        t.FieldByName("PU")->SetAsFloat(Pu);
        // Twice the price whatever the quantity, which tells a copied value from a recomputed one:
        // the first line of the next test holds 2469, while 12.5 x 1234.5 would give another
        // amount.
        t.FieldByName("VALOARE")->SetAsFloat(Pu * 2);
        t.FieldByName("PARITATE")->SetAsFloat(Paritate);
        t.FieldByName("COEFDISCMAJ")->SetValue(Coef);
        t.Post();
    }
};

TEST_F(ListProformaDb, LinesCopiedFromTheirValuesWithTheDefaultsOfTheServerTable)
{
    auto t = Linii();
    // The apostrophe tests the quoting of text, and the fractional quantity the writing of
    // decimals. The rate of 0 and the null coefficient are there to be replaced by defaults, while
    // the next line has both filled and a null quantity.
    Linie(*t, 91, "Paine d'casa", 12.5, 1234.5, 0, Variant());
    Linie(*t, 92, "Lapte", Variant(), 4, 6, 0.9);
    TListProforma p(9001, t.get(), nullptr, 189, true);
    // The constructor itself copies the lines, before MakeStructure is called. It walks the source
    // table to its end and leaves the cursor there.
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcomanda || '|' || codcomanda1 || '|' || denobiect || '|' || "
                           "COALESCE(trim_scale(cant)::text, 'null') || '|' || trim_scale(pu) || '|' || "
                           "trim_scale(valoare) || '|' || trim_scale(paritate) || '|' || trim_scale(coefdiscmaj) || "
                           "'|' || tipsursa || '|' || codsursa, ';' ORDER BY codcomanda1) FROM tmp_list_proforma1"),
              "9001|91|Paine d'casa|12.5|1234.5|2469|1|1|0|0;9001|92|Lapte|null|4|8|6|0.9|0|0");
    ASSERT_TRUE(p.MakeStructure());
    // Both lines hold article code 1, yet they print under different names: the text comes from
    // the order window's line and not from the article.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(art || ':' || trim_scale(pu), ';' ORDER BY idx) FROM pg_temp." +
                               p.Lista->Internal_FTmpTable),
              "Paine d'casa:1234.5;Lapte:4");
    EXPECT_EQ(p.Lista->FieldByKey("PaletPar")->DisplayName, "Palet paritate");
    EXPECT_EQ(p.Lista->FSortColsOverride, "IDX ");
    // a later pro-forma of an order without lines empties the table and still opens
    TListProforma g(9001, nullptr, nullptr, 189, true);
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_list_proforma1"), "0");
    EXPECT_TRUE(g.MakeStructure());
}

TEST_F(ListProformaDb, PackagingUnitPairsWhenTheFirmAsks)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, raport) VALUES (9301, 1, 'bax', 6), (9302, 1, 'cutie', 12), "
         "(9303, 1, 'palet', 100)");
    // Pairs each of the three articles with its own unit by arithmetic on the code: article 2 gets
    // 9302, the unit with ratio 12.
    Exec("UPDATE nartobj SET umambalare = 9300 + codobiect WHERE codobiect IN (1, 2, 3)");
    auto t = Linii();
    Linie(*t, 91, "a", 1, 1, 1, 1);
    for (int obiect : {2, 3})
    {
        Linie(*t, 90 + obiect, "b", 1, 1, 1, 1);
        t->Edit();
        t->FieldByName("CODOBIECT")->SetAsFloat(obiect);
        t->Post();
    }
    {
        // Run before the constant is written, on the same lines and units, so the columns found
        // later can only be due to the constant.
        TListProforma p(9001, t.get(), nullptr, 189, true);
        ASSERT_TRUE(p.MakeStructure());
        EXPECT_EQ(p.Lista->FieldByKey("D1"), nullptr) << "the constant unset reads 0";
    }
    // A constant needs three rows: its definition, the month it starts from, and the value tied to
    // that month. Starting in January 2000, it covers the working month.
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(9401, 1, 9401, 'ListareUMAmbPretCant', 'UM ambalare', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (9401, 9401, 2000, 1, 0)");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('1', 9401)");
    TListProforma p(9001, t.get(), nullptr, 189, true);
    ASSERT_TRUE(p.MakeStructure());
    const char *titluri[] = {"Cant.UAMB1", "Pret/UAMB1", "Cant.UAMB2", "Pret/UAMB2", "Cant.UAMB3", "Pret/UAMB3"};
    // The columns go in pairs, quantity and then price, one pair per unit: i = 2 is D3, the
    // quantity in the second packaging unit.
    for (int i = 0; i < 6; ++i)
    {
        TQlvListField *f = p.Lista->FieldByKey("D" + IntToStr(i + 1));
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->DisplayName, titluri[i]);
    }
}
} // namespace

namespace
{
// ---- labels, rent-a-car state and the vehicle-service order

TEST_F(ListComandDb, LabelListsFixedColumnsThenOneTriplePerAttribute)
{
    {
        TListComEtichete l(9001, nullptr, 213, true);
        ASSERT_TRUE(l.MakeStructure());
        const std::vector<String> col = Coloane(l);
        // There are 31 fixed columns, so the last is at index 30 and the attributes, once there
        // are any, begin at 31.
        ASSERT_GE(col.size(), 31u);
        EXPECT_EQ(col[30], "Contor");
        EXPECT_EQ(l.Lista->FieldByKey("DenAtrib_1"), nullptr);
    }
    // article 1 of the order has two attributes
    Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9501, 'Culoare'), (9502, 'Marime')");
    Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare, codextern) VALUES (9511, 9501, 'rosu', 'R'), "
         "(9512, 9502, 'XL', 'X')");
    // Both attributes are attached to article 1 only, so the other line of the order has to come
    // out with empty attribute columns.
    Exec("INSERT INTO natrib2 (codnatrib2, codvalatr, codobiect, nrcrt) VALUES (9521, 9511, 1, 1), (9522, 9512, 1, 2)");
    TListComEtichete l(9001, nullptr, 213, true);
    ASSERT_TRUE(l.MakeStructure());
    const std::vector<String> col = Coloane(l);
    // Two attributes add two triples of name, value and code, which makes six names from index 31
    // up to, but not including, 37.
    const std::vector<String> triple(col.begin() + 31, col.begin() + 37);
    EXPECT_EQ(triple, (std::vector<String>{"DenAtrib_1", "ValAtrib_1", "CodAtrib_1", "DenAtrib_2", "ValAtrib_2",
                                           "CodAtrib_2"}));
    EXPECT_EQ(l.Lista->FieldByKey("ValAtrib_2")->DisplayName, "Val.ATRIBUT2");
    // Lapte has no attributes and shows a dash for both. Paine shows the value of its first
    // attribute and the name of its second, which proves that the two sets are not mixed.
    EXPECT_EQ(Linii(l, "string_agg(art || ':' || COALESCE(valatrib_1, '-') || ':' || COALESCE(denatrib_2, '-'), ';' "
                       "ORDER BY art)"),
              "Lapte 1L:-:-;Paine 500g:rosu:Marime");
    // the materials and labour labels end their fixed columns with quantity and details
    TListComEticheteMat m(9001, nullptr, 367, true);
    ASSERT_TRUE(m.MakeStructure());
    EXPECT_EQ(Coloane(m)[19], "Cant");
    EXPECT_EQ(m.Lista->FieldByKey("ART")->DisplayName, "Material");
    TListComEticheteMan n(9001, nullptr, 382, true);
    ASSERT_TRUE(n.MakeStructure());
    EXPECT_EQ(Coloane(n)[23], "Detalii");
}

TEST_F(ListComandDb, LabelsOfOrderZeroAndAFailingFirmIdStillOpen)
{
    // From here on the server function raises an error whatever it is given, and both lists below
    // still have to open.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "CREATE OR REPLACE FUNCTION demo.pkg_globals_setfirma_id(pvaloare varchar) RETURNS "
                                 "void LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'fara firma'; END $$");
    TListComEtichete l(0, nullptr, 213, true);
    EXPECT_TRUE(l.MakeStructure());
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_LIST_BASE_COMETICHETE.CODCOMANDA')"), "0");
    // Opened after the label list on the same connection, so an error met on the way must not
    // leave the session unusable for later queries.
    TListCmdRACStare s(9001, nullptr, 461, true);
    ASSERT_TRUE(s.MakeStructure());
    EXPECT_EQ(Coloane(s)[6], "executat");
    EXPECT_EQ(Linii(s, "string_agg(operatie || ':' || executat, ';' ORDER BY operatie)"), "Lapte 1L:NU;Paine 500g:NU");
}

TEST_F(ListComandDb, LabelAndServiceOrderPrintRoutes)
{
    PrintRecorder rec;
    // The label format is on in both runs, so the quiet flag alone decides the route.
    for (const auto &[quiet, route] : {std::pair{false, "label"}, {true, "quiet"}})
    {
        TListComEtichete l(9001, nullptr, 213, quiet);
        l.FormatEticheta = true;
        EXPECT_TRUE(l.DoListare());
        EXPECT_EQ(rec.route, route);
    }
    // the service order shows the print dialog unless asked for labels
    Qlv_AGENDA = 0;
    TListComandaSA sa(9001, 1, 0, nullptr, 439, false);
    // The answer is prepared before DoListare, because the modal window blocks until it is closed.
    // Closing it with mrOk lets the listing go on to the print hook.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    EXPECT_TRUE(sa.DoListare());
    EXPECT_EQ(rec.route, "dialog");
    EXPECT_EQ(rec.codDoc, 0) << "no source document";
    // The first two constructor arguments, the order and the partner, have to reach the server in
    // this order.
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_LIST_BASE_COMANDSADOC.CODCOMANDA') || '/' || "
                           "current_setting('PKG_LIST_BASE_COMANDSADOC.CODPART')"),
              "9001/1");
    EXPECT_EQ(sa.Lista->FieldByKey("CODEXTERN")->DisplayName, "Cod Extern ");
}
} // namespace

namespace
{
// ---- reservation and packaging lists

TEST_F(ListComandDb, ReservationHeaderByOrderKind)
{
    // The two orders stand for the two forms of the header: 9001 becomes type 8 and has a partner,
    // while 9002 is of type 43 and has a store but no partner.
    Exec("UPDATE comanda SET tipdoc = 8, valoare = 123.4 WHERE codcomanda = 9001");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc, an, luna, subunitatea, codgest, "
         "valoare) VALUES (9002, 43, 0, 1, 56, DATE '2024-03-02', 2024, 3, 2, 1, 5)");
    Drepturi(false);
    {
        TListComandRez r(9001, nullptr, 180, true);
        ASSERT_TRUE(r.MakeStructure());
        EXPECT_EQ(r.Lista->ParamValue("Partener Denumire").AsString(), "CLIENT ALFA SRL");
        for (const char *p : {"BANCA PART CONT", "SEDIU SOCIAL", "DOCUMENT VALOARE"})
            EXPECT_TRUE(r.Lista->HasParam(p)) << p;
        // HasParam asks whether the header holds the parameter at all, so an order without this
        // data must not declare it, not even with an empty value.
        for (const char *p : {"AGENT", "SEDIU LIVRARE DENUMIRE", "TRANSPORT DELEGAT", "Gestiune Denumire"})
            EXPECT_FALSE(r.Lista->HasParam(p)) << p;
        // Without the right to see values the parameter stays in the header and only its amount is
        // masked.
        EXPECT_EQ(r.Lista->ParamValue("DOCUMENT VALOARE").AsString(), "***");
        // The test never sets CodPart, so the 1 is the order's partner, found by the list itself.
        EXPECT_EQ(r.CodPart, 1);
    }
    Drepturi(true);
    // The order is the same as in the block above and only the right differs, so the mask has to
    // disappear because of it.
    TListComandRez r(9001, nullptr, 180, true);
    ASSERT_TRUE(r.MakeStructure());
    EXPECT_NE(r.Lista->ParamValue("DOCUMENT VALOARE").AsString(), "***");
    TListComandRez g(9002, nullptr, 180, true);
    ASSERT_TRUE(g.MakeStructure());
    EXPECT_EQ(g.Lista->ParamValue("Gestiune Denumire").AsString(), "Magazin - raft");
    for (const char *p : {"Partener Denumire", "AGENT", "Subunitate Denumire", "TRANSPORT DELEGAT"})
        EXPECT_FALSE(g.Lista->HasParam(p)) << p;
}

TEST_F(ListComandDb, PackagingPartyValuesDelegateAndExtension)
{
    // a packaging order without partner, from subunit 3, rate 0, its delegate a person without transport record
    Exec("INSERT INTO npers (codpers, logonname, nume, prenume) VALUES (9701, 9701, 'Ionescu', 'Dan')");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, nrdoc, datadoc, an, luna, subunitatea, "
         "subunitsursa, valoare, curs, delegat) VALUES (9003, 57, 0, 1, 57, DATE '2024-03-02', 2024, 3, 2, 3, 25, 0, "
         "9701)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantcomandat, "
         "cantacceptat, restacceptat) VALUES (90031, 9003, 1, 1, 1, 10, 2, 2, 0), (90032, 9003, 2, 2, 1, 5, 1, 1, 1)");
    // from February article 1 is of VAT code 98 (19 %) and article 2 of code 99, which has no VAT record at all:
    // its line counts at its value without VAT
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (98, 'TVA 98', 19)");
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) VALUES (98, 98, 19, 2000, 1)");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (97901, 1, 98, 2024, 2), "
         "(97902, 2, 99, 2024, 2)");
    // The new VAT codes hold from February 2024, so the server's month is moved to March before
    // the monthly configuration is generated.
    Exec("SELECT pkg_globals_setlunalucru(2024, 3)");
    Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    TListAmbalaje l(9003, nullptr, 191, true);
    ASSERT_TRUE(l.MakeStructure());
    auto p = [&](const char *n) { return l.Lista->ParamValue(n).AsString(); };
    // The order has no partner, so the source subunit takes its place as the party, and the fields
    // that only a partner has stay empty.
    EXPECT_EQ(p("Partener Denumire"), "Depozit");
    EXPECT_EQ(p("Partener Autorizatie"), "");
    EXPECT_EQ(p("SEDIU SOCIAL"), "");
    // The rate of 0 must not turn the amount into 0: the value in lei stays the 25 stored on the
    // order.
    EXPECT_EQ(p("DOCUMENT VAL. LEI"), FormatFloat("#,##0.00", 25));
    // 2 x 10 at 19% and 5 without a monthly VAT row
    const double cuTva = 28.8;
    EXPECT_EQ(p("DOCUMENT VALOARE CU TVA"), FormatFloat("#,##0.00", cuTva));
    EXPECT_EQ(p("DOCUMENT VAL. LEI CU TVA"), FormatFloat("#,##0.00", cuTva));
    // The name comes from the person's record, family name first. With no transport record there
    // is nothing to fill the personal number from.
    EXPECT_EQ(p("TRANSPORT DELEGAT"), "Ionescu Dan");
    EXPECT_EQ(p("TRANSPORT CNP"), "");
    EXPECT_EQ(p("VERIFICAT"), "Neverificat");
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(art || ':' || trim_scale(cantret), ';' ORDER BY idx) FROM pg_temp." +
                               l.Lista->Internal_FTmpTable),
              "Paine 500g:0;Lapte 1L:0");
    // list 122 reads the client-order extension table: no row, empty parameters
    TListAmbalaje c(9003, nullptr, 122, true);
    ASSERT_TRUE(c.MakeStructure());
    EXPECT_TRUE(c.Lista->HasParam("codcomandc"));
    EXPECT_EQ(c.Lista->ParamValue("codcomandc").AsString(), "");
}
} // namespace

namespace
{
// ---- one printed page

TEST_F(ListComandDb, OrderPrintedQuietlyOnAPdfPrinter)
{
    QTemporaryDir dir;
    const String pdf = dir.filePath("comanda.pdf");
    // File printers are static state of TPrinter, so any left by an earlier test are removed
    // before this one is declared.
    TPrinter::ClearFilePrinters();
    TPrinter::DeclareFilePrinter("PDF comanda", pdf, 300);
    TListComand l(9001, nullptr, 122, true);
    ASSERT_TRUE(l.MakeStructure());
    // Printer and paper are set explicitly, because the picture comparison at the end needs the
    // same page on each machine.
    l.Lista->PrinterName = "PDF comanda";
    l.Lista->PaperSize = 9;
    // The result is kept and asserted only after the printers are cleared, so a failed print does
    // not leave the declared printer behind for other tests.
    const bool tiparit = l.ListareDetalii();
    TPrinter::ClearFilePrinters();
    ASSERT_TRUE(tiparit);
    // The -layout option keeps the text as it lies on the page, and the final dash sends it to
    // standard output, where Run picks it up.
    const String text = String::fromUtf8(platform::Process::Run("pdftotext", {"-layout", pdf, "-"}, 20000));
    EXPECT_TRUE(text.contains("Paine 500g")) << text.toStdString();
    EXPECT_TRUE(text.contains("Lapte 1L"));
    // indexOf gives -1 for missing text, which would pass as smaller, so the check that both names
    // are present comes first.
    EXPECT_LT(text.indexOf("Paine 500g"), text.indexOf("Lapte 1L")) << "the lines in their order";
    const String stem = dir.filePath("pagina");
    // With -singlefile the tool adds no page number to the name, so the file is exactly the stem
    // plus .png that is loaded next. The low resolution of 50 dpi keeps the reference picture
    // small.
    platform::Process::Run("pdftoppm", {"-r", "50", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, stem}, 20000);
    const QImage pagina(stem + ".png");
    // A null image means that no readable picture was written, and there would be nothing to
    // compare.
    ASSERT_FALSE(pagina.isNull());
    String diferenta;
    EXPECT_TRUE(h.MatchGolden(pagina, String(TESTS_FIXTURES) + "/ListComand122.png", &diferenta))
        << diferenta.toStdString();
}
} // namespace
