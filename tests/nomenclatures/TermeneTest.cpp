// The payment terms editor over a small obligation element: instalments, the date and days kept together, a
// settled term, the rebuild from a list, the payment types of a partner and the picture of the editor.
#include "nomenclatures/CSetTermene.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/FrameworkHooks.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// The document's obligations object with the default payment type the editor's cases expect.
struct Owner : TObligPIF
{
    // This is the value a newly added term is expected to carry in TipPlata when the user has
    // picked nothing.
    int32_t ModPlataImplicit() const override { return 2; }
};

// An element whose obligations are one record per term number.
class Element : public TObligPIFElement
{
public:
    explicit Element(double valDoc) : tabel(nullptr)
    {
        owner.ValDoc = valDoc;
        owner.FMajorari = 0.1;
        owner.FGratie = 5;
        FOwner = &owner;
        // Terms are read by position as well as by name, so the definitions go in strictly by
        // index. Positions without a name in the map become integer fillers such as F0, which
        // keeps the named ones at their places.
        for (int i = 0; i < 45; ++i)
        {
            const std::map<int, std::pair<const char *, TFieldType>> named = {
                {termen::Termen, {"Termen", ftDate}},     {termen::Valoare, {"Valoare", ftFloat}},
                {termen::TipPlata, {"TipPlata", ftInteger}}, {termen::Majorari, {"Majorari", ftFloat}},
                {termen::Procent, {"Procent", ftFloat}},   {termen::Zile, {"Zile", ftInteger}},
                {32, {"CodCentru", ftInteger}},           {33, {"CodAnalizaNod", ftInteger}},
                {34, {"SplitTVA", ftInteger}},            {35, {"CodObligPIF", ftInteger}}};
            auto it = named.find(i);
            if (it != named.end())
                tabel.FieldDefs().Add(it->second.first, it->second.second);
            else
                tabel.FieldDefs().Add("F" + String::number(i), ftInteger);
        }
        tabel.CreateDataSet();
        // Each post records the term's amount and percent under its number. The sums below read
        // these maps, so they need not move the cursor of a table that may be in the middle of an
        // edit.
        tabel.AfterPost = [this](TDataSet *d)
        {
            valori[d->Fields(termen::NrTermen)->AsInteger()] = d->FieldByName("Valoare")->AsFloat();
            procente[d->Fields(termen::NrTermen)->AsInteger()] = d->FieldByName("Procent")->AsFloat();
        };
        // Termene and FOwner point into this object, and the AfterPost handler captures it, so an
        // Element has to stay where it was built: a copy would still refer to the first one.
        Termene = &tabel;
        dataRef = EncodeDate(2024, 3, 1);
    }
    bool ObligatiiStinse(bool Quiet) override
    {
        // The question is about the current row only. An empty table has no settled term, and the
        // message is recorded only when the caller does not ask quietly.
        if (tabel.IsEmpty() || !stinse.count(tabel.Fields(termen::NrTermen)->AsInteger()))
            return false;
        if (!Quiet)
            mesaje.push_back("Obligatie deja stinsa ! N-o poti sterge !");
        return true;
    }
    bool DocumentInEditare() const override { return editare; }
    TDateTime DataReferinta() const override { return dataRef; }
    bool AreDataReferinta() const override { return true; }
    int32_t ZileImplicite() const override { return zile; }
    double ValoareTotala() const override { return owner.ValDoc; }
    double SumaValori() const override { return Suma(valori); }
    double SumaProcente() const override { return Suma(procente); }
    // Only posted terms count. With a total of 100 and nothing posted the rest is 100; once a term
    // of 100 is posted it is 0, and a term still in insert changes nothing.
    double GetRestValoare() const override { return owner.ValDoc - SumaValori(); }
    bool ValideazaValoare() override { return true; }
    bool ValideazaProcent() override { return true; }
    void ValoareObligFromProcent(double) override {}
    void SetObligFieldsFromTermenFields(TDataSet *t, const std::vector<int> &p) override
    {
        // The listed fields are copied as text under the number of the current term, which is why
        // the cases compare with "40" and not 40. The subscript creates the obligation if it is
        // not there yet.
        for (int i : p)
            oblig[t->Fields(termen::NrTermen)->AsInteger()][i] = t->Fields(i)->AsString();
    }
    // The subscript alone creates an empty obligation for that number and leaves an existing one
    // as it is.
    void NewObligFromTermen() override { oblig[IndexTermene]; }
    void DeleteObligFromTermen() override
    {
        // The number comes from the current row, so this has to run while the term being removed
        // is still current. AfterPost only adds to the two maps; without the erases here a removed
        // term would still count in the sums.
        const int nr = tabel.Fields(termen::NrTermen)->AsInteger();
        oblig.erase(nr);
        valori.erase(nr);
        procente.erase(nr);
    }
    bool TermeneValide() override { return true; }
    bool Valid_Neconcord_Stingeri_Oblig() override { return true; }

    // Sums of the posted terms (the table is not moved: a term may be in insert meanwhile).
    static double Suma(const std::map<int, double> &m)
    {
        double s = 0;
        for (const auto &[k, v] : m)
            s += v;
        return s;
    }
    std::map<int, double> valori, procente;

    Owner owner;
    TDateTime dataRef;
    int32_t zile = 0;
    TMemTable tabel;
    bool editare = true;
    // Numbers of the terms that count as settled; a case inserts into it to lock a term.
    std::set<int> stinse;
    std::map<int, std::map<int, String>> oblig;
    std::vector<String> mesaje;
};

class Termene : public ::testing::Test
{
protected:
    void SetUp() override { InstallFrameworkHooks(); }
    // Reads the amounts in table order and leaves the cursor past the last row, so a caller that
    // needs a current term has to position the table again.
    std::vector<double> Valori(Element &e)
    {
        std::vector<double> v;
        for (e.tabel.First(); !e.tabel.Eof(); e.tabel.Next())
            v.push_back(e.tabel.FieldByName("Valoare")->AsFloat());
        return v;
    }
    platform::testing::Harness h;
};

TEST(TermeneReguli, PaymentTypesAndInstalmentCeiling)
{
    // A mask of 0 sets no restriction and gives the whole list. The mask 1 | 2 keeps types 1 and
    // 2, while entries 0 and 6 are listed as well.
    EXPECT_EQ(ListaTipPlata(0).size(), 15u);
    EXPECT_EQ(ListaTipPlata(1 | 2),
              (std::vector<String>{"0==..nedefinit...", "1==Numerar", "2==Ordin Plata", "6==Majorari"}));
    // The non-zero cases fit ten times the argument cut to a whole number: 0.25 gives 2, 0.3 gives
    // 3 and 100 gives 1000. Zero does not follow that and gives 100.
    EXPECT_EQ(MaxRate(0.25), 2);
    EXPECT_EQ(MaxRate(0.3), 3);
    EXPECT_EQ(MaxRate(0), 100);
    EXPECT_EQ(MaxRate(100), 1000);
}

TEST_F(Termene, NewTermTakesTheRestAndInstalmentsSplitIt)
{
    Element e(100);
    e.zile = 0;
    TESetTermene ed(&e, nullptr);
    // The handlers are attached before the first change and taken off at the end of the case,
    // while the editor and the element both still exist; the editor, declared later, is destroyed
    // first.
    ed.HandleDatasetsEvents();
    ed.Adauga();
    ASSERT_EQ(e.tabel.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(e.tabel.FieldByName("Valoare")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(e.tabel.FieldByName("Procent")->AsFloat(), 100);
    EXPECT_EQ(e.tabel.FieldByName("TipPlata")->AsInteger(), 2);
    EXPECT_EQ(e.tabel.Fields(termen::Gratie)->AsInteger(), 5);
    EXPECT_EQ(e.tabel.Fields(termen::NrTermen)->AsInteger(), 1);
    // nothing left to distribute: another term is refused silently
    ed.Adauga();
    EXPECT_EQ(e.tabel.RecordCount(), 1);
    EXPECT_TRUE(ed.RateActive());
    ed.GenereazaRate(3);
    // A third of 100 rounds to 33.33. The last instalment takes what is left, 100 - 66.66 = 33.34,
    // so the parts still add up to the document.
    EXPECT_EQ(Valori(e), (std::vector<double>{33.33, 33.33, 33.34}));
    std::vector<TDateTime> date;
    for (e.tabel.First(); !e.tabel.Eof(); e.tabel.Next())
        date.push_back(e.tabel.FieldByName("Termen")->AsDateTime());
    // With 0 default days the first instalment falls on the reference date, and each next one a
    // calendar month later.
    EXPECT_EQ(date, (std::vector<TDateTime>{EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 1), EncodeDate(2024, 5, 1)}));
    ed.ResetDatasetsEvents();
}

TEST_F(Termene, DaysAndDateFollowEachOther)
{
    Element e(50);
    TESetTermene ed(&e, nullptr);
    ed.HandleDatasetsEvents();
    ed.Adauga();
    e.tabel.Edit();
    e.tabel.FieldByName("Zile")->SetAsInteger(30);
    // Days count from the reference date: 1 March plus 30 is 31 March. The other way round, 10
    // April lies 40 days after 1 March.
    EXPECT_EQ(e.tabel.FieldByName("Termen")->AsDateTime(), EncodeDate(2024, 3, 31));
    e.tabel.FieldByName("Termen")->SetAsDateTime(EncodeDate(2024, 4, 10));
    EXPECT_EQ(e.tabel.FieldByName("Zile")->AsInteger(), 40);
    e.tabel.FieldByName("Procent")->SetAsFloat(40);
    // Percent and amount are tied through the document total of 50: 40 percent gives 20, and 25
    // gives back 50 percent.
    EXPECT_DOUBLE_EQ(e.tabel.FieldByName("Valoare")->AsFloat(), 20);
    e.tabel.FieldByName("Valoare")->SetAsFloat(25);
    EXPECT_DOUBLE_EQ(e.tabel.FieldByName("Procent")->AsFloat(), 50);
    e.tabel.Post();
    // every change reached the term's obligation
    EXPECT_EQ(e.oblig[1][termen::Zile], "40");
    EXPECT_EQ(e.oblig[1][termen::Procent], "50");
    ed.ResetDatasetsEvents();
}

TEST_F(Termene, SettledTermCannotBeDeletedAndListRebuildKeepsMatchedTerms)
{
    Element e(100);
    TESetTermene ed(&e, nullptr);
    ed.HandleDatasetsEvents();
    // In a key the first part is the number of days, seen again in Zile at the end of this case;
    // the number beside the key is the term's percent.
    ed.ListaTermene = {{"10|1|0|0", 60}, {"20|2|0|0", 40}};
    ed.DoRepartizareFromLista();
    ASSERT_EQ(e.tabel.RecordCount(), 2);
    e.tabel.First();
    // The term number serves as identity: if the rebuild deleted and recreated the term instead of
    // updating it, this number could change and its obligation would be lost.
    const int primul = e.tabel.Fields(termen::NrTermen)->AsInteger();
    EXPECT_EQ(e.oblig.count(primul), 1u);
    // a new list that still names the first term only
    ed.ListaTermene = {{"10|1", 100}};
    ed.DoRepartizareFromLista();
    ASSERT_EQ(e.tabel.RecordCount(), 1);
    e.tabel.First();
    EXPECT_EQ(e.tabel.Fields(termen::NrTermen)->AsInteger(), primul);
    EXPECT_DOUBLE_EQ(e.tabel.FieldByName("Procent")->AsFloat(), 100);
    EXPECT_EQ(e.oblig.size(), 1u);

    e.stinse.insert(primul);
    ed.Sterge();
    EXPECT_EQ(e.tabel.RecordCount(), 1);
    EXPECT_EQ(e.mesaje, (std::vector<String>{"Obligatie deja stinsa ! N-o poti sterge !"}));
    // a settled term stops a rebuild
    ed.ListaTermene = {{"5|1", 100}};
    ed.DoRepartizareFromLista();
    // The term keeps its 10 days, so the rebuild stopped before it touched anything, although the
    // new list asks for 5.
    EXPECT_EQ(e.tabel.FieldByName("Zile")->AsInteger(), 10);
    ed.ResetDatasetsEvents();
}

TEST_F(Termene, EditorShowsThePartnersPaymentTypesAndLocksASettledTerm)
{
    Element e(100);
    e.owner.FModPlataPart = 1 | 2;
    {
        // This editor only fills the table with two terms. Its scope ends before the second editor
        // is built over the same element, so two sets of handlers are never attached together.
        TESetTermene ed(&e, nullptr);
        ed.HandleDatasetsEvents();
        ed.Adauga();
        ed.GenereazaRate(2);
        ed.ResetDatasetsEvents();
    }
    e.tabel.First();
    e.stinse.insert(e.tabel.Fields(termen::NrTermen)->AsInteger());
    TESetTermene ed(&e, nullptr);
    // The handler is registered first because ShowModal does not return until the form is closed;
    // the checks run inside that call.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &t = dynamic_cast<TESetTermene &>(f);
            TDBGridColumns *c = t.GridTermene->Columns();
            std::vector<String> pl;
            for (int i = 0; i < c->Items(5)->PickList()->Count(); ++i)
                pl.push_back(c->Items(5)->PickList()->Strings(i));
            EXPECT_EQ(pl, ListaTipPlata(3));
            // The locks follow the current row, here the settled first term: columns 0 and 3 are
            // closed, while the payment type in column 5 can still be changed.
            EXPECT_TRUE(c->Items(0)->ReadOnly());
            EXPECT_TRUE(c->Items(3)->ReadOnly());
            EXPECT_FALSE(c->Items(5)->ReadOnly());
            EXPECT_FALSE(t.BPlus->Enabled());
            String w;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&t), TESTS_FIXTURES "/termene.png", &w)) << w.toStdString();
            t.SetModalResult(mrCancel);
        });
    ed.ShowModal();
    EXPECT_EQ(e.tabel.RecordCount(), 2);
}

// The amounts of the meaning-100 element are hidden from a user without the BLIND right, and only those.
TEST_F(Termene, AmountColumnHiddenWithoutTheBlindRight)
{
    TMemTable rights;
    rights.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    rights.FieldDefs().Add("ACCES", ftInteger);
    rights.CreateDataSet();
    // The table holds some other right, so the amount is hidden because BLIND is missing and not
    // because the table is empty.
    rights.AppendRecord({"ALTCEVA", 63});
    rights.SetIndexFieldNames("CODEXTERNFUNCTIE");
    // Both globals are put back at the end. DrepturiAccess points to a local table, so it would
    // dangle after this function; the checks in between use EXPECT, which lets a failed one still
    // reach the restore.
    TMemTable *oldRights = DrepturiAccess;
    const int64_t oldUser = QLVDB_UserCode;
    QLVDB_UserCode = 5;
    DrepturiAccess = &rights;
    struct Case
    {
        int semnificatie;
        bool blind, ascuns;
    };
    for (const Case &c : {Case{100, false, true}, Case{100, true, false}, Case{5, false, false}})
    {
        SCOPED_TRACE(std::to_string(c.semnificatie) + (c.blind ? " with BLIND" : " without BLIND"));
        if (c.blind && !rights.Locate("CODEXTERNFUNCTIE", Variant(String("BLIND")), {}))
        {
            rights.AppendRecord({"BLIND", 1});
            rights.SetIndexFieldNames("CODEXTERNFUNCTIE");
        }
        Element e(100);
        e.FSemnificatie = c.semnificatie;
        TESetTermene ed(&e, nullptr);
        ed.Arata();
        ed.ResetDatasetsEvents();
        EXPECT_EQ(ed.GridTermene->Column(3)->Hidden(), c.ascuns);
    }
    DrepturiAccess = oldRights;
    QLVDB_UserCode = oldUser;
}
} // namespace

