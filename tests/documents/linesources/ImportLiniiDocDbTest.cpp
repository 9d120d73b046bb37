// The line-source engine over the sandbox: its destination field maps, the preparation of the candidate view,
// the header data it takes from the chosen row, the lookups behind an output line, and the output-line queries
// with what was delivered and returned of each line.
#include "documents/linesources/CImpLiniiDoc.h"

#include "tests/documents/linesources/LineSourcesFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
using THarta = int32_t TImportLiniiDoc::*;
// Pairs a name with a pointer to the engine's member, so that a case can list just the entries it
// checks. The lookup uses at, which throws for a name that is not listed here.
const std::map<String, THarta> Harta = {
    {"CodObiect", &TImportLiniiDoc::fDoc_CodObiect},
    {"DenObiect", &TImportLiniiDoc::fDoc_DenObiect},
    {"CodTVA", &TImportLiniiDoc::fDoc_CodTVA},
    {"AdDim", &TImportLiniiDoc::fDoc_AdDim},
    {"ProcDisc", &TImportLiniiDoc::fDoc_ProcDisc},
    {"CodLinieAvizStorno", &TImportLiniiDoc::fDoc_CodLinieAvizStorno},
    {"CodComanda1", &TImportLiniiDoc::fDoc_CodComanda1},
    {"CmdInt", &TImportLiniiDoc::fDoc_CmdInt},
    {"RelatieUM1", &TImportLiniiDoc::fDOC_RelatieUM1},
};

// Collects the map's entries for the check that a foreign destination leaves them at -1. The list
// is kept by hand, so an entry added to the engine is covered only once it is added here too.
std::vector<int32_t> TotHarta(const TImportLiniiDoc &e)
{
    return {e.fDoc_CodObiect,
            e.fDoc_DenObiect,
            e.fDoc_Cant,
            e.fDoc_Cant2,
            e.fDoc_Pret,
            e.fDoc_ProcTVA,
            e.fDoc_Paritate,
            e.fDoc_UM,
            e.fDoc_DenUM,
            e.fDoc_TipLinie,
            e.fDoc_ContServiciu,
            e.fDoc_SimbolContServ,
            e.fDoc_CodTVA,
            e.fDoc_Mifix,
            e.fDoc_ObsArticol,
            e.fDoc_FurnAvizSubunit,
            e.fDoc_DataAchizAvizSubunit,
            e.fDoc_CodCmd1AE,
            e.fDoc_AdDim,
            e.fDoc_ProcDisc,
            e.fDoc_PUMaximal,
            e.fDoc_TG,
            e.fDoc_NrDocLink,
            e.fDoc_GestAct,
            e.fDoc_CodLinieAvizStorno,
            e.fDoc_Custodie,
            e.fDoc_CodComanda1,
            e.fDoc_CmdInt,
            e.fDOC_GestProdAvizSub,
            e.fDOC_D1,
            e.fDOC_D2,
            e.fDOC_D3,
            e.fDOC_Um1,
            e.fDOC_RelatieUM1};
}

// Fixture for the engine without its form. Rand stands for the row a user would choose, and Linii
// hands such a row to SetSqlText and runs the query the engine has built from it. Iesire, Livrare
// and Stoc fill the documents, deliveries and stock positions which that query joins.
class ImportLiniiDocTest : public LineSourcesFixture
{
protected:
    std::unique_ptr<TImportLiniiDoc> Engine(int32_t Sursa, int32_t Dest, TDataSet *View = nullptr)
    {
        // The global is 19 whatever Sursa is. Without a view of its own, the engine works on the
        // shared one of IesRosuDB.
        g_TipDocImportat = 19;
        return std::make_unique<TImportLiniiDoc>(nullptr, Sursa, Dest,
                                                 View ? View : IesRosuDB->ViesiriInRosu->GetView(0), nullptr, true);
    }
    // A numeric column of the rows as a set of texts ("" for null).
    static std::set<String> ColN(const TQlvSQLRows &r, const String &name)
    {
        std::set<String> out;
        const int c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            out.insert(r.AsString(i, c).isEmpty() ? String() : FloatToStr(r.AsFloat(i, c)));
        return out;
    }
    // The single-cell form of ColN, for tests that need to know which row a value stands on.
    static String N(const TQlvSQLRows &r, int i, const String &name)
    {
        const int c = r.ColIndex(name);
        return r.AsString(i, c).isEmpty() ? String() : FloatToStr(r.AsFloat(i, c));
    }
    // The chosen candidate row: one row with the given fields (integers unless named in Texte).
    std::unique_ptr<TMemTable> Rand(const std::vector<std::pair<String, Variant>> &Campuri,
                                    const std::set<String> &Texte = {})
    {
        // The table has just the fields that are passed in, so leaving a name out is how a test
        // says that the candidate view lacks that column. Whole numbers are 64-bit, because
        // document codes may exceed 2^31.
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const auto &c : Campuri)
            t->FieldDefs().Add(c.first, Texte.count(c.first) ? ftString : ftLargeint, Texte.count(c.first) ? 40 : 0);
        // The field definitions have to be complete before the table is created, hence the two
        // passes over the list.
        t->CreateDataSet();
        t->Append();
        for (const auto &c : Campuri)
            t->FieldByName(c.first)->SetAsVariant(c.second);
        t->Post();
        return t;
    }
    // The rows of one output document's line query, as the engine builds it for the chosen "CodIes".
    TQlvSQLRows Linii(TImportLiniiDoc &e, int64_t CodIes)
    {
        // SetSqlText takes over the header data and writes the line query in one call. Fields such
        // as DocRosu, CodObiectRetur, FromParadox or SkemaFirmaRupta must therefore be set before
        // it.
        auto r = Rand({{"CodIes", Variant(CodIes)}});
        e.SetSqlText(r.get());
        return Run(e.FViewLiniiDoc->SQLText());
    }

    // An output document of a type with its lines; each line (code, article, line type, quantity).
    void Iesire(int64_t Cod, int Tip, const std::vector<std::tuple<int64_t, int, const char *, double>> &Linii)
    {
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, "
                     "subunitatea, valdoc, tvadoc) VALUES (%1, %2, '%1', DATE '2024-01-10', 1, 0, 1, 2024, 1, 2, 0, 0)")
                 .arg(Cod)
                 .arg(Tip));
        // Each line has PU 4 and PRETORIG 5, so the price in a result tells which column it was
        // read from. INDEXLOCAL counts from 1 in the order given.
        int idx = 0;
        for (const auto &[cod, art, tl, cant] : Linii)
            Exec(QString("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pu, pretorig, umsec, "
                         "indexlocal) VALUES (%1, %2, %3, '%4', %5, 4, 5, 1, %6)")
                     .arg(cod)
                     .arg(Cod)
                     .arg(art)
                     .arg(tl)
                     .arg(cant)
                     .arg(++idx));
    }
    // One delivery row of a line from a stock position, under a delivery header of the given kind.
    void Livrare(int64_t CodLivr1, int64_t CodIes1, int64_t CodNirStoc, double Cant, int TipLivr)
    {
        // There is one delivery header per kind, numbered 7000 plus the kind, so kind 19 uses
        // 7019. A second delivery of the same kind finds the header in place and adds just its
        // row.
        Exec(QString("INSERT INTO livr (codlivr, tiplivr) VALUES (%1, %2) ON CONFLICT DO NOTHING")
                 .arg(7000 + TipLivr)
                 .arg(TipLivr));
        Exec(QString("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (%1, %2, %3, %4, %5)")
                 .arg(CodLivr1)
                 .arg(7000 + TipLivr)
                 .arg(CodIes1)
                 .arg(CodNirStoc)
                 .arg(Cant));
    }
    void Stoc()
    {
        // Two positions of article 1 with different entry prices, 3 and 3.5, so that batches can
        // be told apart by price as well as by code.
        Exec("INSERT INTO nir (codnir, gest) VALUES (601, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, adaos, furn) VALUES "
             "(501, 601, 1, 3, 1, 2), (502, 601, 1, 3.5, 1, 2)");
    }
};

// An entry of -1 means that the destination has no column for that value. The map depends on both
// kinds, so each case names the pair and only the entries that matter for it.
TEST_F(ImportLiniiDocTest, DestinationMapFollowsTheDestinationAndSourceKinds)
{
    struct Caz
    {
        const char *Nume;
        int32_t Sursa, Dest;
        std::map<String, int32_t> Asteptat;
    };
    // The three transfers into 12 show the influence of the source: 53 fills both CodComanda1 and
    // CmdInt, -92 fills only the first, and 18 fills neither.
    const std::vector<Caz> cazuri = {
        {"retail invoice map", -16, -19, {{"DenObiect", 33}, {"CodTVA", 42}, {"AdDim", 13}}},
        {"transfer from car-service reversal", -92, 12, {{"CodComanda1", 17}, {"CmdInt", -1}}},
        {"transfer from internal orders", 53, 12, {{"CodComanda1", 17}, {"CmdInt", 45}}},
        {"transfer from client orders", 18, 12, {{"CodComanda1", -1}, {"CmdInt", -1}}},
        {"invoice from an input", 7, 19, {{"AdDim", -1}, {"CodObiect", 7}, {"RelatieUM1", 55}, {"DenObiect", 80}}},
        {"invoice from a transfer", 12, 19, {{"AdDim", 13}}},
        {"invoice from an invoice", 19, 19, {{"AdDim", 13}}},
        {"delivery note from emulation", -16, 20, {{"AdDim", 13}}},
        {"delivery-note invoice from an input", 1, 26, {{"AdDim", -1}}},
        {"stock increase never maps mark-up", 19, 15, {{"AdDim", -1}}},
        {"export invoice never maps mark-up", 19, 22, {{"AdDim", -1}}},
        {"note reversal without the constant", 20, 20, {{"CodLinieAvizStorno", -1}}},
        {"input note without the constant", 2, 2, {{"CodLinieAvizStorno", -1}}},
        {"emulation receipt", 19, -16, {{"AdDim", 8}, {"ProcDisc", 8}, {"CodComanda1", 17}}},
    };
    for (const Caz &c : cazuri)
    {
        auto e = Engine(c.Sursa, c.Dest);
        for (const auto &[nume, val] : c.Asteptat)
        {
            EXPECT_EQ((*e).*Harta.at(nume), val) << c.Nume << ": " << nume.toStdString();
        }
    }
    // A negative destination is kept without its sign, so code that compares FTipDocDestinatie
    // sees 19 for both -19 and 19.
    EXPECT_EQ(Engine(-16, -19)->FTipDocDestinatie, 19);
    EXPECT_EQ(Engine(19, 20)->FTipDocDestinatie, 20);

    // A destination outside the families keeps every entry at -1.
    for (int32_t d : {4, 11, 17, 25})
    {
        auto e = Engine(19, d);
        for (int32_t v : TotHarta(*e))
        {
            EXPECT_EQ(v, -1) << "destination " << d;
        }
    }

    // The engines above were built without this constant. With it, the reversal column appears for
    // 20 into 20 and for 2 into 2, but not for 19 into 20 or 1 into 1.
    Constanta("StornoAvize", "1");
    EXPECT_EQ(Engine(20, 20)->fDoc_CodLinieAvizStorno, 32);
    EXPECT_EQ(Engine(19, 20)->fDoc_CodLinieAvizStorno, -1);
    EXPECT_EQ(Engine(2, 2)->fDoc_CodLinieAvizStorno, 36);
    EXPECT_EQ(Engine(1, 1)->fDoc_CodLinieAvizStorno, -1);
}

// The order matters because FPrelObj finds its quantities by column number. Counted from 0, Cant
// is 6, Preluat 7 and Vevoza 8, so a column inserted before them would shift all three.
TEST_F(ImportLiniiDocTest, WorkingTableHasTheCandidateLineColumnsInOrderWithWideCodes)
{
    auto e = Engine(19, 19);
    const QStringList nume = QString("NrDoc DataDoc CodObiect DenObiect CodExtern Pret Cant Preluat Vevoza UmSec DenUM "
                                     "TipLinie ProcTVA Paritate ContServiciu CodTVA DataAchiz Furn Mifix CodNirStoc "
                                     "CodIoArt CodGest PretInreg Adaos CodNirSer AdDim ProcDisc IndexLocal CodDoc "
                                     "PUMaximal CodSerie Serie TG CodCMD1AE GestAct CantNirSer D1 D2 D3 TVANeex "
                                     "TVALinieDoc CodLinieDocLink Stergere Rest RestSer CantLinieDoc CantUM1 CantUM2 "
                                     "ContIntermed Importate CodCertif CodCentru Custodie CodIntern DataProd Provizion "
                                     "ObsLinie CodLinieGenerata CodComanda1 CmdInt RelatieUM1 UM1 CodVamal CodGestProd "
                                     "InfoAviz CantRezervat CodLinieDocImp TipDocImp CodAuto")
                                 .split(' ');
    // A fatal check, because the loop below indexes the fields by the length of the expected list.
    ASSERT_EQ(e->FManLinii->FieldCount(), nume.size());
    for (int i = 0; i < nume.size(); ++i)
    {
        EXPECT_EQ(e->FManLinii->Fields()[i]->FieldName(), nume[i]) << i;
    }
    // A line or document code above 2^31 survives the working table.
    e->FManLinii->Append();
    // Both codes are above the 32-bit range and differ from each other, so a narrowed column or a
    // mix-up of the two would show.
    e->FManLinii->FieldByName("CodLinieDocImp")->SetAsLargeInt(int64_t(5000000001));
    e->FManLinii->FieldByName("CodDoc")->SetAsLargeInt(int64_t(5000000002));
    e->FManLinii->Post();
    EXPECT_EQ(e->FManLinii->FieldByName("CodLinieDocImp")->AsLargeInt(), int64_t(5000000001));
    EXPECT_EQ(e->FManLinii->FieldByName("CodDoc")->AsLargeInt(), int64_t(5000000002));
    // The rest, the taken part and the initial quantity are tied to the columns Cant, Preluat and
    // Vevoza by these numbers.
    EXPECT_EQ(e->FPrelObj->fld_Initial, 8);
    EXPECT_EQ(e->FPrelObj->fld_Preluat, 7);
    EXPECT_EQ(e->FPrelObj->fld_Ramas, 6);
    EXPECT_EQ(e->FPrelObj->PrelTable, static_cast<TDataSet *>(e->FManLinii));
}

// The view outlives the engine, and a handler left on it would call into a destroyed object.
TEST_F(ImportLiniiDocTest, FreedEngineLeavesNoHandlerOnTheSharedView)
{
    TDataSet *v = IesRosuDB->ViesiriInRosu->GetView(0);
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    {
        auto e = Engine(19, 19, v);
        // The handlers have to be there while the engine lives, otherwise finding them empty
        // afterwards would prove nothing.
        EXPECT_TRUE(bool(p->BeforeShowSearch));
        EXPECT_TRUE(bool(p->OnChoose));
    }
    EXPECT_FALSE(bool(p->BeforeShowSearch));
    EXPECT_FALSE(bool(p->OnChoose));
}

// The values are checked in two places, in the server's package variables and in the program's
// globals, since the two have to agree.
TEST_F(ImportLiniiDocTest, BeforeShowSendsTheKindAlwaysAndThePartnerOnlyWhenSet)
{
    auto e = Engine(19, 19);
    // A partner from earlier use. As CodPart is not set on this engine, showing the view has to
    // leave 77 in both places.
    SetPartDocRosu(77);
    e->CodSubunit = 3;
    e->Caption = "Facturi";
    e->BeforeShowDocView(nullptr, e->FViewDoc);
    EXPECT_EQ(Scalar(a, "SELECT qlv_get_pkg('PKG_GLOBALS.TIPDOC_IMPORTAT')"), "19");
    EXPECT_EQ(g_TipDocImportat, 19);
    EXPECT_EQ(Scalar(a, "SELECT qlv_get_pkg('PKG_NOMPART.PART_DOCROSU')"), "77");
    EXPECT_EQ(g_PartDocRosu, 77);
    EXPECT_EQ(g_SubunitDocRosu, 3);
    EXPECT_EQ(IesRosuDB->ViesiriInRosu->Caption(), "Facturi");

    // Now the partner is set, with a code above 2^31 that has to reach the server and the global
    // uncut.
    e->CodPart = int64_t(5000000003);
    // Unlike the partner, a subunit of 0 is passed on and replaces the 3 of the call before.
    e->CodSubunit = 0;
    e->BeforeShowDocView(nullptr, e->FViewDoc);
    EXPECT_EQ(Scalar(a, "SELECT qlv_get_pkg('PKG_NOMPART.PART_DOCROSU')"), "5000000003");
    EXPECT_EQ(g_PartDocRosu, int64_t(5000000003));
    EXPECT_EQ(g_SubunitDocRosu, 0);
    EXPECT_TRUE(e->FViewDoc->Active());
}

// The partner comes from CodPart if the row has it, otherwise from Partener, and only if that is a
// number. Each step puts a different value in the row, so the result shows where it came from: 5,
// then the kept 9, then 6.
TEST_F(ImportLiniiDocTest, HeaderTakeOverPrefersCodPartAndSkipsNamedPartners)
{
    // Source 14 builds no line query, so SetSqlText shows here only what it takes from the header.
    auto e = Engine(14, 19);
    e->CodPart = 9;
    auto r = Rand({{"CodX", Variant(int64_t(5000000001))},
                   {"CodPart", Variant(int64_t(5))},
                   {"Partener", Variant(int64_t(6))},
                   {"Obs", Variant(String("obs"))}},
                  {"Obs"});
    e->SetSqlText(r.get());
    EXPECT_EQ(e->CodPart, 5);
    EXPECT_EQ(e->FCodDocImportat, int64_t(5000000001));
    EXPECT_EQ(e->ObservatiiDoc, "obs");

    // The call above has changed CodPart to 5, so it is set again. The row's Partener is now a
    // name, which must not replace the 9.
    e->CodPart = 9;
    r = Rand({{"CodX", Variant(int64_t(1))}, {"Partener", Variant(String("Sectia 1"))}}, {"Partener"});
    e->SetSqlText(r.get());
    EXPECT_EQ(e->CodPart, 9);
    EXPECT_EQ(e->ObservatiiDoc, ""); // cleared though the row has no remark

    r = Rand({{"CodX", Variant(int64_t(1))}, {"Partener", Variant(int64_t(6))}, {"Agent", Variant(int64_t(4))}});
    e->SetSqlText(r.get());
    EXPECT_EQ(e->CodPart, 6);
    // The agent's code from the row arrives in AgentEmulare.
    EXPECT_EQ(e->AgentEmulare, 4);

    // Without a prefix the reference stays; with all three it is prefix + number + "/" + date.
    e->InfoDoc = "vechi";
    r = Rand({{"CodX", Variant(int64_t(1))}, {"NrDoc", Variant(String("12"))}, {"DataDoc", Variant(String("x"))}},
             {"NrDoc", "DataDoc"});
    e->SetSqlText(r.get());
    EXPECT_EQ(e->InfoDoc, "vechi");
    // The parts are "F", "12" and "03.01.2024", joined into F12/03.01.2024 with no space between
    // prefix and number.
    r = Rand({{"CodX", Variant(int64_t(1))},
              {"PrefixDoc", Variant(String("F"))},
              {"NrDoc", Variant(String("12"))},
              {"DataDoc", Variant(String("03.01.2024"))}},
             {"PrefixDoc", "NrDoc", "DataDoc"});
    e->SetSqlText(r.get());
    EXPECT_EQ(e->InfoDoc, "F12/03.01.2024");
}

// The destination decides which remark wins. Into 19 the text is built from NrBon and DataBon and
// replaces the row's own Obs, while into 20 the Obs is taken as it is.
TEST_F(ImportLiniiDocTest, EmulationReceiptIntoAnInvoiceGetsTheReceiptRemark)
{
    const auto rand = [this]()
    {
        return Rand({{"CodEmulare", Variant(int64_t(1))},
                     {"Obs", Variant(String("din bon"))},
                     {"NrBon", Variant(String("12"))},
                     {"DataBon", Variant(String("03.01.2024"))}},
                    {"Obs", "NrBon", "DataBon"});
    };
    auto e = Engine(-16, 19);
    auto r = rand();
    e->SetSqlText(r.get());
    // The doubled backslash in the source text is a single one in the remark.
    EXPECT_EQ(e->ObservatiiDoc, "Bon 12\\03.01.2024");
    auto f = Engine(-16, 20);
    f->SetSqlText(r.get());
    EXPECT_EQ(f->ObservatiiDoc, "din bon");
}

// A known text is placed in the view first, so any rewriting by SetSqlText would be seen. Trim
// keeps white space around the text from counting as a change.
TEST_F(ImportLiniiDocTest, KindsWithoutLineQueryLeaveTheViewText)
{
    for (int32_t k : {14, 16, 51, -92})
    {
        auto e = Engine(k, 19);
        e->FViewLiniiDoc->SetSQLText("SELECT 1");
        auto r = Rand({{"CodIes", Variant(int64_t(1))}});
        e->SetSqlText(r.get());
        EXPECT_EQ(Trim(e->FViewLiniiDoc->SQLText()), "SELECT 1") << k;
    }
}

// The first line is followed through IESLINK to an order line and on to order 55, giving Cc55, and
// through its own header to number 77, giving AE77. The codes 3000000000 and 4000000000 are above
// 2^31, so a 32-bit step anywhere would break the chain.
TEST_F(ImportLiniiDocTest, LookupsBehindAnOutputLine)
{
    Exec("INSERT INTO iesiri (codies, nrdoc) VALUES (10, '77')");
    Exec("INSERT INTO iesiri1 (codies1, codies) VALUES (3000000000, 10), (101, 10)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc) VALUES (20, 18, 55)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (4000000000, 20)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda) VALUES (1, 3000000000, 4000000000)");
    auto e = Engine(19, 19);
    EXPECT_EQ(e->GetCodLinieComandaAviz(int64_t(3000000000)), int64_t(4000000000));
    EXPECT_EQ(e->GetComandaCLAviz(int64_t(3000000000)), "Cc55");
    EXPECT_EQ(e->GetInfoAvizClient(int64_t(3000000000)), "AE77");
    EXPECT_EQ(e->GetCodLinieComandaAviz(101), 0);
    EXPECT_EQ(e->GetComandaCLAviz(101), "");
    EXPECT_EQ(e->GetInfoAvizClient(101), "AE77");
    // For a line that does not exist, the prefix comes back alone and not an empty text.
    EXPECT_EQ(e->GetInfoAvizClient(999), "AE");
}

TEST_F(ImportLiniiDocTest, OutputLinesComeOnePerDeliveryBatch)
{
    Stoc();
    Iesire(10, 19, {{1001, 1, "=", 10}, {1002, 3, "S", 1}, {1003, 2, "=", 4}});
    Livrare(1, 1001, 501, 7, 19);
    Livrare(2, 1001, 502, 3, 19);
    Livrare(3, 1003, 501, 1, 19);
    Livrare(4, 1003, 501, 3, 19);
    Livrare(5, 1003, 502, 9, 20); // a delivery of another kind does not count
    auto e = Engine(19, 19);
    const TQlvSQLRows r = Linii(*e, 10);
    const int cIes1 = r.ColIndex("CODIES1"), cLivr = r.ColIndex("CANTLIVR1"), cNs = r.ColIndex("CODNIRSTOC");
    // A multiset keeps repeated entries, so a row doubled by a join would make the comparison
    // fail.
    std::multiset<String> l1001, l1003;
    int servicii = 0;
    for (int i = 0; i < r.RowCount(); ++i)
    {
        const String ies1 = r.AsString(i, cIes1);
        if (ies1 == "1001")
            l1001.insert(r.AsString(i, cNs) + ":" + FloatToStr(r.AsFloat(i, cLivr)));
        else if (ies1 == "1003")
            l1003.insert(r.AsString(i, cNs) + ":" + FloatToStr(r.AsFloat(i, cLivr)));
        else if (ies1 == "1002")
        {
            ++servicii;
            // A service line has no delivery but must still be offered, once, with the position
            // and the delivered quantity empty.
            EXPECT_EQ(r.AsString(i, cNs), "");
            EXPECT_EQ(r.AsString(i, cLivr), "");
        }
    }
    EXPECT_EQ(l1001, (std::multiset<String>{"501:7", "502:3"}));
    EXPECT_EQ(l1003, (std::multiset<String>{"501:4"}));
    EXPECT_EQ(servicii, 1);
    EXPECT_EQ(ColN(r, "PU"), (std::set<String>{"5"})); // the price before discount for invoices
    // The empty value belongs to the service line, which has no stock position. The others are the
    // entry prices set in Stoc.
    EXPECT_EQ(ColN(r, "PRETINREG"), (std::set<String>{"", "3", FloatToStr(3.5)}));

    // Outputs to subunits list each delivery on its own.
    Iesire(11, 23, {{1101, 2, "=", 4}});
    Livrare(6, 1101, 501, 1, 23);
    Livrare(7, 1101, 501, 3, 23);
    auto b = Engine(23, 6);
    const TQlvSQLRows rb = Linii(*b, 11);
    EXPECT_EQ(rb.RowCount(), 2);
    // The quantities 1 and 3 from the same position stay apart here, where source 19 would have
    // shown 4. The price is PU, not PRETORIG.
    EXPECT_EQ(ColN(rb, "CANTLIVR1"), (std::set<String>{"1", "3"}));
    EXPECT_EQ(ColN(rb, "PU"), (std::set<String>{"4"}));
}

// Kinds 19, 20 and 21 give PRETORIG under the name PU, so whoever reads the result finds the price
// in one column for all kinds.
TEST_F(ImportLiniiDocTest, PriceColumnByOutputKind)
{
    struct Caz
    {
        int32_t Sursa;
        const char *Pret;
    };
    for (const Caz &c : {Caz{19, "I1.PRETORIG AS PU,"}, Caz{20, "I1.PRETORIG AS PU,"}, Caz{21, "I1.PRETORIG AS PU,"},
                         Caz{15, "I1.PU,"}, Caz{22, "I1.PU,"}, Caz{24, "I1.PU,"}})
    {
        // The text includes its closing comma because it is a piece of a select list.
        EXPECT_EQ(Engine(c.Sursa, 19)->PretIesiri1(), c.Pret) << c.Sursa;
    }
    // The same rule seen in the data: for kind 22 the line gives its PU of 4 and not the PRETORIG
    // of 5.
    Iesire(12, 22, {{1201, 1, "=", 2}});
    auto e = Engine(22, 19);
    EXPECT_EQ(ColN(Linii(*e, 12), "PU"), (std::set<String>{"4"}));
}

// The destination decides both the line types and the sign. The document has a positive and a
// negative stock line, a service line and a value line, so each filter leaves a different set.
TEST_F(ImportLiniiDocTest, LinesOfferedDependOnTheDestination)
{
    Iesire(10, 19, {{1001, 1, "=", 10}, {1002, 3, "S", 1}, {1004, 2, "=", -2}, {1005, 3, "V", 1}});
    struct Caz
    {
        const char *Nume;
        int32_t Dest;
        std::set<String> Linii;
    };
    const std::vector<Caz> cazuri = {
        {"transfer: stock lines of any sign", 12, {"1001", "1004"}},
        {"input note: any line, any sign", 2, {"1001", "1002", "1004", "1005"}},
        {"output to a subunit from an invoice: negative lines", 23, {"1004"}},
        {"invoice: positive lines", 19, {"1001", "1002", "1005"}},
    };
    for (const Caz &c : cazuri)
    {
        auto e = Engine(19, c.Dest);
        EXPECT_EQ(Col(Linii(*e, 10), "CODIES1"), c.Linii) << c.Nume;
    }
    auto r = Engine(19, 19);
    // With an article to return, the destination's filter still holds and is narrowed further: of
    // the positive lines only 1002 and 1005 are of article 3.
    r->CodObiectRetur = 3;
    EXPECT_EQ(Col(Linii(*r, 10), "CODIES1"), (std::set<String>{"1002", "1005"}));
}

// Three things have to meet before a line is dropped: the article is inactive, the document is red
// and the constant is 1. Each of the three engines differs in one of these conditions.
TEST_F(ImportLiniiDocTest, InactiveArticlesLeaveOnlyRedDocumentsWhenTheFirmAsks)
{
    Exec("UPDATE nartobj SET inactiv = 1 WHERE codobiect = 4");
    Iesire(10, 19, {{1001, 1, "=", 10}, {1006, 4, "=", 1}});
    auto e = Engine(19, 19);
    e->DocRosu = true;
    EXPECT_EQ(Col(Linii(*e, 10), "CODIES1"), (std::set<String>{"1001", "1006"})); // constant missing
    Constanta("ReturFaraInactive", "1");
    // A new engine is built after the constant is written, so the test does not depend on when an
    // engine reads it.
    auto r = Engine(19, 19);
    r->DocRosu = true;
    EXPECT_EQ(Col(Linii(*r, 10), "CODIES1"), (std::set<String>{"1001"}));
    // DocRosu keeps its default here, so the inactive article stays in the list although the
    // constant is set.
    auto p = Engine(19, 19);
    EXPECT_EQ(Col(Linii(*p, 10), "CODIES1"), (std::set<String>{"1001", "1006"}));
}

// The same returns are counted in two ways. Per batch, a return is charged to the stock position
// it was delivered back into. Per line, the line's returns are added up and shown on each of its
// batches.
TEST_F(ImportLiniiDocTest, ReturnedQuantityPerBatchOrPerLine)
{
    Stoc();
    Iesire(10, 19, {{1001, 1, "=", 10}});
    Livrare(1, 1001, 501, 7, 19);
    Livrare(2, 1001, 502, 3, 19);
    // Two returns of the line: one delivered back into position 501, one without a delivery.
    Iesire(20, 19, {{2001, 1, "=", -4}, {2002, 1, "=", -1}});
    Exec("UPDATE iesiri1 SET codliniedocimp = 1001, tipdocimp = 19 WHERE codies = 20");
    Livrare(3, 2001, 501, -4, 19);
    // Maps each stock position to its returned quantity, with an empty text for null, so the order
    // of the rows does not matter.
    const auto perLot = [](const TQlvSQLRows &r)
    {
        std::map<String, String> m;
        for (int i = 0; i < r.RowCount(); ++i)
            m[r.AsString(i, r.ColIndex("CODNIRSTOC"))] = N(r, i, "CANTRETURNATA");
        return m;
    };
    auto e = Engine(19, 19);
    const TQlvSQLRows lot = Linii(*e, 10);
    // Position 501 gets the -4 delivered into it and 502 nothing. The -1 without a delivery
    // belongs to no batch, so it is seen only in RETURNATE, which is 2.
    EXPECT_EQ(perLot(lot), (std::map<String, String>{{"501", "-4"}, {"502", ""}}));
    EXPECT_EQ(Col(lot, "RETURNATE"), (std::set<String>{"2"}));

    Constanta("ReturInchisModifLivr", "1");
    auto l = Engine(19, 19);
    // Now -4 and -1 give -5 for the line, repeated on both rows. This value must not be summed
    // over the batches, as that would count the returns twice.
    EXPECT_EQ(perLot(Linii(*l, 10)), (std::map<String, String>{{"501", "-5"}, {"502", "-5"}}));
}

TEST_F(ImportLiniiDocTest, PartlyInvoicedNoteLineOffersTheLinkedQuantity)
{
    Stoc();
    Iesire(14, 20, {{1401, 1, "=", 10}});
    Livrare(1, 1401, 501, 10, 20);
    Iesire(13, 26, {{1301, 1, "=", 4}});
    Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz, cant) VALUES (1, 1301, 1401, 4)");
    auto e = Engine(26, 19);
    const TQlvSQLRows r = Linii(*e, 13);
    // A fatal check, because the lines below read row 0.
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(N(r, 0, "CANTLIVR1"), "4");
    EXPECT_EQ(r.AsString(0, r.ColIndex("CODNIRSTOC")), "501");
    EXPECT_EQ(r.AsString(0, r.ColIndex("CODLINIEDOCLINK")), "1401");
}

// FromParadox makes the engine read IESIRI_PDX. These rows have no line code, so CODIES1 is 0, and
// the second row, whose quantities are both zero, is left out.
TEST_F(ImportLiniiDocTest, OlderFormatOutputsCarryNoSourceLine)
{
    Exec("INSERT INTO iesiri_pdx (codies, tipdoc, indexlocal, codobiect, tiplinie, pret, canties1, cantlivr) VALUES "
         "(15, 19, 1, 1, '=', 5, 2, 2), (15, 19, 2, 2, '=', 6, 0, 0), (15, 19, 3, 3, 'S', 7, 1, 1)");
    auto e = Engine(19, 19);
    e->FromParadox = true;
    const TQlvSQLRows r = Linii(*e, 15);
    EXPECT_EQ(Col(r, "CODOBIECT"), (std::set<String>{"1", "3"}));
    EXPECT_EQ(Col(r, "CODIES1"), (std::set<String>{"0"}));
    EXPECT_EQ(Col(r, "UMSEC"), (std::set<String>{"1"})); // the article's base unit
    // The filter is set on the same engine and takes effect at the next SetSqlText, which builds
    // the query anew.
    e->CodObiectRetur = 3;
    EXPECT_EQ(Col(Linii(*e, 15), "CODOBIECT"), (std::set<String>{"3"}));
}

// The different queries feed the same consumer of lines, so each has to give all these columns,
// whichever tables it reads. Only the presence of the columns is checked, so a query without rows
// serves as well.
TEST_F(ImportLiniiDocTest, EveryOutputFamilyGivesTheColumnContractInBothDialects)
{
    const QStringList contract = QString("CODOBIECT PU CANT UMSEC TIPLINIE DENUMIRE CODEXTERN CODINTERN DENUM "
                                         "PARITATE PROCTVA CONTSERVICIU CODTVA CANTLIVR1 FURN DATAACHIZ CODNIRSTOC "
                                         "CODIOART CODGEST PRETINREG ADAOS PUMAXIMAL CODNIRSER CODSERIE SERIE TG "
                                         "CANTNIRSER INDEXLOCAL CODDOC GESTACT D1 D2 D3 TVANEEX TVALINIEDOC "
                                         "CODLINIEDOCLINK CODIES1")
                                     .split(' ');
    Constanta("ReturInchisModifLivr", "0"); // read once, so the other dialect needs no server call
    Iesire(10, 19, {{1001, 1, "=", 1}});
    // Document 10 exists in both formats, so one call to Linii fits all the cases.
    Exec("INSERT INTO iesiri_pdx (codies, tipdoc, indexlocal, codobiect, tiplinie, pret, canties1, cantlivr) VALUES "
         "(10, 19, 1, 1, '=', 5, 1, 1)");
    struct Caz
    {
        const char *Nume;
        int32_t Sursa;
        bool Paradox;
    };
    for (const Caz &c : {Caz{"outputs", 19, false}, Caz{"outputs to subunits", 23, false},
                         Caz{"invoices from notes", 26, false}, Caz{"older format", 19, true}})
    {
        auto e = Engine(c.Sursa, 19);
        e->FromParadox = c.Paradox;
        const TQlvSQLRows r = Linii(*e, 10);
        for (const QString &col : contract)
        {
            EXPECT_GE(r.ColIndex(col), 0) << c.Nume << ": " << col.toStdString();
        }
        // The Oracle text differs only in the call of the VAT function.
        const String pg = e->FViewLiniiDoc->SQLText();
        // The VAT call is fetched in each dialect, so that it can be replaced by the same mark in
        // both texts before they are compared.
        const String fnPg = SQL_ProcTVAArticol();
        // The dialect is a global read while the text is built. The Oracle text is only compared
        // and never run, and the global must be true again before the next case queries the
        // server.
        Quelvar_POSTGRES = false;
        auto rr = Rand({{"CodIes", Variant(int64_t(10))}});
        e->SetSqlText(rr.get());
        const String ora = e->FViewLiniiDoc->SQLText();
        const String fnOra = SQL_ProcTVAArticol();
        Quelvar_POSTGRES = true;
        // If the two calls were equal, the comparison below would no longer show that the dialect
        // had been switched.
        EXPECT_NE(fnPg, fnOra);
        EXPECT_EQ(StringReplace(pg, fnPg, "<TVA>", {rfReplaceAll}), StringReplace(ora, fnOra, "<TVA>", {rfReplaceAll}))
            << c.Nume;
    }
}
TEST_F(ImportLiniiDocTest, AnotherFirmsOutputIsReadThereWithOurStock)
{
    // Only the three output tables are created in alta, so a query that looked there for
    // deliveries or stock would fail. LIKE copies the columns without the rows, and the grants let
    // ordinary users read them.
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "CREATE SCHEMA alta; CREATE TABLE alta.iesiri (LIKE demo.iesiri); CREATE TABLE alta.iesiri1 (LIKE "
        "demo.iesiri1); CREATE TABLE alta.ieslink (LIKE demo.ieslink); GRANT USAGE ON SCHEMA alta TO qlv_users; "
        "GRANT SELECT ON ALL TABLES IN SCHEMA alta TO qlv_users");
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO alta.iesiri (codies, tipdoc) VALUES (10, 19); INSERT INTO alta.iesiri1 "
                                 "(codies1, codies, codobiect, tiplinie, cant, pretorig, umsec, indexlocal) VALUES "
                                 "(1001, 10, 1, '=', 10, 5, 1, 1)");
    Stoc();
    Livrare(1, 1001, 501, 10, 19);
    auto e = Engine(19, 19);
    // Without the other schema the same engine finds no document 10, which shows that the row
    // below comes from alta.
    EXPECT_EQ(Linii(*e, 10).RowCount(), 0); // nothing of ours
    e->SkemaFirmaRupta = "alta";
    const TQlvSQLRows r = Linii(*e, 10);
    ASSERT_EQ(r.RowCount(), 1);
    EXPECT_EQ(r.AsString(0, r.ColIndex("CODNIRSTOC")), "501");
    // The text is checked too, so that each table is seen with its own owner: alta for the outputs
    // and their links, the <OWNER> mark for the rest.
    const String sql = e->FViewLiniiDoc->SQLText();
    for (const char *t : {"alta.IESIRI1 I1", "alta.IESIRI I ", "alta.IESLINK IL", "<OWNER>.LIVR1 L1",
                          "<OWNER>.NIRSTOC NS", "<OWNER>.NARTOBJ O"})
    {
        EXPECT_TRUE(sql.contains(t)) << t;
    }
}
} // namespace
