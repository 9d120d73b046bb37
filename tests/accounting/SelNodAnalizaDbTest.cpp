// The node distribution dialog over the sandbox, shown headless: the default node of the known codes, the tree
// down to the element's level, the siblings of a chosen node, and a project without nodes.
#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/SelNodAnaliza.h"

#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

namespace
{
// Builds a small project tree in the database and asks TESelNodAnaliza which nodes take the value.
// DoSelectNodAnaliza answers 1 when the shares were accepted, 3 when the user pressed Stop and 0
// when the project has no nodes; the shares come back in the vector passed to it. Project 7 holds
// the tree, while 8 is left empty on purpose.
class SelNod : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7'), (8, 'P8')");
        // subunits at the first level, management units below them
        Exec("INSERT INTO descriptori (coddescriptor, den_descriptor, tip) VALUES (1, 'Subunitati', 70), "
             "(2, 'Gestiuni', 86)");
        // The known codes refer to codasociat: 2 under type 70 is S2, value 11, and 6 under type
        // 86 is G6, value 22. The tree nodes store the value codes 11 to 22.
        Exec("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES "
             "(11, 1, 'S2', 2), (12, 1, 'S3', 3), (21, 2, 'G5', 5), (22, 2, 'G6', 6)");
        Exec("INSERT INTO elemente (codelement, den_element) VALUES (100, 'E')");
    }
    void TearDown() override
    {
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        LunaLucru::TearDown();
    }
    // Parent 0 makes a root, and the root carries value 0, no descriptor value. The arguments are
    // reordered for the insert, where the project comes before the parent.
    void Nod(int64_t Cod, int64_t Parinte, int64_t Valoare, int64_t Proiect = 7)
    {
        Exec(Format("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, coddescriptor1) VALUES "
                    "(%d, %d, %d, %d)",
                    {Cod, Proiect, Parinte, Valoare}));
    }
    // root 70; 71 S2 and 72 S3 below it; 73 G5 and 74 G6 below 71
    void Arbore()
    {
        // Node 72 stays without children, which gives the tests a leaf on the first level beside
        // the deeper branch of 71.
        Nod(70, 0, 0);
        Nod(71, 70, 11);
        Nod(72, 70, 12);
        Nod(73, 71, 21);
        Nod(74, 71, 22);
    }
    // Distributes 100, so percentages and amounts read the same. Tests that need another amount
    // have to call DoSelectNodAnaliza themselves, because this overwrites Valoare.
    int Ruleaza(TESelNodAnaliza &d, bool Automat, std::vector<TNodProcent> &r)
    {
        d.Valoare = 100;
        return d.DoSelectNodAnaliza(Automat, &coduri, 0, 0, 0, r);
    }

    TValoriColl coduri;
    std::vector<String> mesaje;
    platform::testing::Harness h;
    bool unattended_ = true;
};

// A root that is also a leaf is its own default, so the automatic run finishes without a dialog
// even though coduri is empty.
TEST_F(SelNod, ARootWithoutChildrenTakesTheWholeValue)
{
    Nod(70, 0, 0);
    TESelNodAnaliza d(7, 100, 0);
    std::vector<TNodProcent> r;
    // Stops the test on failure, since the lines below index into r.
    ASSERT_EQ(Ruleaza(d, true, r), 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Nod, 70);
    EXPECT_DOUBLE_EQ(r[0].Procent, 100);
    EXPECT_DOUBLE_EQ(r[0].Valoare, 100);
}

TEST_F(SelNod, TheKnownCodesLeadToTheDefaultNode)
{
    Arbore();
    struct Caz
    {
        const char *Nume;
        int64_t Nod999, Subunitate, Gestiune, Implicit;
    };
    // In the second case subunit 2 leads to node 71, whose children are of type 86, and code 6
    // picks 74 among them. In the fourth the same children find no code, and the search gives no
    // default at all instead of stopping at 71. In the last, management unit 5 does not help,
    // because the first level needs a subunit.
    const Caz cazuri[] = {
        {"a known node, though not a leaf", 71, 0, 0, 71},
        {"subunit then management unit", 0, 2, 6, 74},
        {"a subunit without children below it", 0, 3, 0, 72},
        {"a subunit whose children's type has no code", 0, 2, 0, 0},
        {"no subunit", 0, 0, 5, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The collection belongs to the fixture and would still hold the codes of the previous
        // case.
        coduri.Clear();
        // Zeros are added too; a code of 0 has to behave like one that is not known.
        coduri.Add("999", c.Nod999);
        coduri.Add("70", c.Subunitate);
        coduri.Add("86", c.Gestiune);
        TESelNodAnaliza d(7, 100, 0);
        // GetNodDefault is called directly here, so the collection that DoSelectNodAnaliza
        // receives as an argument must be set by hand.
        d.ValColl = &coduri;
        // The search starts from root 70, and CodAnalizaNod is read only after success; 0 stands
        // for no default.
        EXPECT_EQ(d.GetNodDefault(70) ? d.CodAnalizaNod : 0, c.Implicit);
    }
}

TEST_F(SelNod, WithoutADefaultTheAutomaticRunAsksWithStop)
{
    Arbore();
    TESelNodAnaliza d(7, 100, 0);
    std::vector<TNodProcent> r;
    bool stop = false;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelNodAnaliza &>(w);
            // Read inside the handler, while the dialog is up; after the call it could no longer
            // be observed in use.
            stop = f.BStop->Visible();
            h.Click(f.BStop);
        });
    EXPECT_EQ(Ruleaza(d, true, r), 3);
    EXPECT_TRUE(stop);
    EXPECT_TRUE(r.empty());
}

TEST_F(SelNod, AChosenNodeSharesWithItsSiblings)
{
    Arbore();
    TESelNodAnaliza d(7, 100, 0);
    std::vector<TNodProcent> r;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &f = dynamic_cast<TESelNodAnaliza &>(w);
            // Choosing 73 also brings in 74, the other child of 71; the chosen node gets 100 and
            // its sibling 0, so the rest is 0.
            f.SelecteazaNod(73);
            std::vector<String> randuri;
            for (f.Procente->First(); !f.Procente->Eof(); f.Procente->Next())
                randuri.push_back(f.Procente->FieldByName("Val_Descriptor1")->AsString() + ":" +
                                  f.Procente->FieldByName("Procent")->AsString());
            EXPECT_EQ(randuri, (std::vector<String>{"G5:100", "G6:0"}));
            EXPECT_EQ(f.LRest->Caption(), "0");
            // a quarter moved to the sibling
            f.Procente->First();
            // The loop above ran to the end, hence the return to the first line. Posting before
            // moving on keeps 75 on G5, and 75 + 25 leaves no rest to hold back OK.
            f.Procente->Edit();
            f.Procente->FieldByName("Procent")->SetAsFloat(75);
            f.Procente->Post();
            f.Procente->Next();
            f.Procente->Edit();
            f.Procente->FieldByName("Procent")->SetAsFloat(25);
            f.Procente->Post();
            h.Click(f.BClose);
        });
    ASSERT_EQ(Ruleaza(d, false, r), 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Nod, 73);
    EXPECT_DOUBLE_EQ(r[0].Valoare, 75);
    EXPECT_EQ(r[1].Nod, 74);
    EXPECT_DOUBLE_EQ(r[1].Valoare, 25);
}

// Levels count from 0 at the root: one node at level 0, 1 + 2 = 3 down to level 1, and all five
// with no limit.
TEST_F(SelNod, TheElementsLevelBoundsTheTree)
{
    Arbore();
    struct Caz
    {
        const char *Nume;
        const char *Nivel;
        int Noduri;
    };
    const Caz cazuri[] = {{"level 0: the root only", "0", 1}, {"level 1: two levels", "1", 3}, {"no row: all", "", 5}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Removes the limit of the previous case, which also frees key 1 for the next insert.
        Exec("DELETE FROM elementea");
        if (String(c.Nivel) != "")
            Exec(Format("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES "
                        "(1, 7, 100, %s)",
                        {String(c.Nivel)}));
        // The row has to exist before this line, because the nodes are already loaded once the
        // constructor returns.
        TESelNodAnaliza d(7, 100, 0);
        EXPECT_EQ(d.AnalizaNod->RecordCount(), c.Noduri);
    }
}

TEST_F(SelNod, AFixedAssetsTemplatePlacesItsSharesOnTheDeepestLevel)
{
    Arbore();
    // the element follows the management units, the third level
    Exec("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES (1, 7, 100, 2)");
    // CodD holds the management unit and Valoare its weight in the template: unit 5 is G5 on node
    // 73, unit 6 is G6 on node 74.
    TJurnRec g5{}, g6{};
    g5.CodD = 5;
    g5.Valoare = 60;
    g6.CodD = 6;
    g6.Valoare = 40;
    coduri.Mifix = {g5, g6};
    TESelNodAnaliza d(7, 100, 0);
    std::vector<TNodProcent> r;
    // The template sums to 100, so its weights act as percentages of this other amount: 60 % of
    // 250 is 150, and the remaining 40 % is 100.
    d.Valoare = 250;
    ASSERT_EQ(d.DoSelectNodAnaliza(true, &coduri, 0, 0, 0, r), 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Nod, 73);
    EXPECT_DOUBLE_EQ(r[0].Valoare, 150);
    EXPECT_EQ(r[1].Nod, 74);
    EXPECT_DOUBLE_EQ(r[1].Procent, 40);
}

TEST_F(SelNod, AProjectWithoutNodesIsSaid)
{
    // These nodes belong to project 7 and must not be taken for those of project 8.
    Arbore();
    TESelNodAnaliza d(8, 100, 0);
    std::vector<TNodProcent> r;
    EXPECT_EQ(Ruleaza(d, true, r), 0);
    bool spus = false;
    // Looks for the text inside the lines, so anything else written around it or before it does
    // not matter.
    for (const String &m : mesaje)
        spus = spus || m.contains("Nu a fost definita structura acestei analize !!!");
    EXPECT_TRUE(spus);
}
} // namespace
