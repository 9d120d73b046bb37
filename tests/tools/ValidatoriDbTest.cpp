// Over the sandbox: the validators of picked rows with their messages, the monthly records of the accounting
// types, document and obligation state, last prices, locked stock and the stock-age warning.
#include "tests/tools/DocTestsFixture.h"

#include "tools/QlvToolsStari.h"
#include "tools/SelectContBanca.h"
#include "tools/Validatori.h"

#include "nomenclatures/DBNBankCont.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/grids/QlvTreeView.h"
#include "platform/vcl/ComCtrls.h"

#include "platform/db/DataSet.h"

namespace
{
using namespace doctests;

// One row of a lookup view, built as a memory table.
struct Rand
{
    std::unique_ptr<TMemTable> t = std::make_unique<TMemTable>();
    Rand(std::initializer_list<std::pair<const char *, TFieldType>> campuri)
    {
        // Strings get a width of 100; the other types take size 0, as their length follows from
        // the type.
        for (auto &c : campuri)
            t->FieldDefs().Add(c.first, c.second, c.second == ftString ? 100 : 0);
        t->CreateDataSet();
    }
    // Replaces the table's content with one row, the values going to the fields in their declared
    // order. Fields beyond the given values stay unset. The returned table still belongs to this
    // Rand, and the next call overwrites the row, so a pointer from an earlier call sees the new
    // values.
    TMemTable *Cu(std::initializer_list<Variant> valori)
    {
        t->EmptyDataSet();
        t->Append();
        int i = 0;
        for (const Variant &v : valori)
            t->Fields(i++)->SetValue(v);
        t->Post();
        return t.get();
    }
};

class Validatori : public DocTests
{
protected:
    // Runs a choose handler; the message it shows (if any) is answered and kept.
    template <class F> bool Alege(F &&handler, TDataSet *row, Mesaj &m, bool expectMessage)
    {
        // The expectation is registered before the handler runs, because the message is answered
        // while the handler is still inside its call.
        if (expectMessage)
            ExpectMessage(m);
        QChar key = u'\r';
        // Starts as accepted, so a false result can come only from the handler.
        bool can = true;
        handler(key, row, can);
        if (expectMessage)
        {
            // Zero left means the message really appeared; without this a handler that refused
            // silently would pass too.
            EXPECT_EQ(h.PendingExpectations(), 0);
        }
        return can;
    }
};

// Months are compared as one number, year * 12 + month: January 2024 is 2024 * 12 + 1 = 24289. The
// rows of the table move that number one step around the working month, so a comparison changed
// from "not after" to "before" breaks a named case.
TEST_F(Validatori, AccountChecksInTheirOrderWithTheirMessages)
{
    // working month January 2024 = 24289
    Rand r({{"CodCont", ftLargeint}, {"Simbol", ftString}, {"Activ", ftInteger}, {"Copil", ftInteger},
            {"CopiiActivi", ftInteger}, {"Echivalat", ftInteger}, {"AnLunaInactiv", ftInteger}});
    struct Caz
    {
        const char *nume;
        int activ, copil, copiiActivi, echivalat, inactiv;
        bool sintetic, accept;
        const char *mesaj;
    };
    // In the columns copiiActivi, echivalat and inactiv a 0 means that no month is set, and a
    // positive value is the month from which the state holds. The copil flag counts together with
    // its month: with copil 0 a month of 24000, long passed, still lets the account through.
    const Caz cazuri[] = {
        {"inactive in the month", 0, 0, 0, 0, 0, false, false, "Acest cont nu este valabil in aceasta luna !"},
        {"analytics active later", 1, 1, 24290, 0, 0, false, true, nullptr},
        {"analytics active this month", 1, 1, 24289, 0, 0, false, false, "Contul selectat ARE ANALITICE"},
        {"analytics allowed", 1, 1, 24000, 0, 0, true, true, nullptr},
        {"made equivalent", 1, 0, 0, 24289, 0, false, false, "Contul selectat a fost echivalat cu alte conturi"},
        {"equivalent later", 1, 0, 0, 24300, 0, false, true, nullptr},
        {"inactive from December 2023", 1, 0, 0, 0, 2023 * 12 + 12, false, false, "Dec 2023"},
        // each boundary on its own: the month itself refuses, the next one passes
        {"inactive from the working month", 1, 0, 0, 0, 24289, false, false, "inactiv incepand cu"},
        {"inactive from the next month", 1, 0, 0, 0, 24290, false, true, nullptr},
        {"no analytics, the analytics month passed", 1, 0, 24000, 0, 0, false, true, nullptr},
        {"equivalent from the next month", 1, 0, 0, 24290, 0, false, true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        // A new validator for each case, so that a CodCont of 0 after a refusal proves that the
        // row was not stored, with no value carried over from the case before.
        TValidareCont v(nullptr);
        v.AllowSelectSintetic = c.sintetic;
        TMemTable *row = r.Cu({int64_t(7), "401.01", c.activ, c.copil, c.copiiActivi, c.echivalat, c.inactiv});
        Mesaj m;
        const bool can =
            Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseCont(k, d, cc); }, row, m, c.mesaj != nullptr);
        EXPECT_EQ(can, c.accept) << c.nume;
        if (c.mesaj)
        {
            // The messages are matched by a fragment, since some of them also carry data such as
            // the month "Dec 2023", which is the code 24288.
            EXPECT_TRUE(Shown(m.text).contains(c.mesaj)) << c.nume << ": " << Shown(m.text).toStdString();
        }
        EXPECT_EQ(v.CodCont, c.accept ? 7 : 0) << c.nume;
    }
    // a BeforeChooseCont handler decides alone: the inactive account passes without a message
    TValidareCont v(nullptr);
    // The handler does nothing, yet its presence replaces the built-in checks: the row has Activ
    // 0, which the first case of the table refuses.
    v.BeforeChooseCont = [](TDataSet *, bool &) {};
    Mesaj m;
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseCont(k, d, cc); },
                      r.Cu({int64_t(7), "401", 0, 0, 0, 0, 0}), m, false));
    EXPECT_EQ(v.Simbol, "401");
    // ValidareSuplimentara may still refuse
    v.ValidareSuplimentara = [](TDataSet *, bool &c) { c = false; };
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseCont(k, d, cc); },
                       r.Cu({int64_t(8), "402", 1, 0, 0, 0, 0}), m, false));
    // The refused row had code 8; the validator still holds 7 from the row accepted before it.
    EXPECT_EQ(v.CodCont, 7);
}

// The partner checks one after another on a single validator. Its settings accumulate from step to
// step (CanChooseBlocked, then ValidareExpirare with DataDoc, then the class list in the
// database), so each later row is built to pass the checks switched on earlier.
TEST_F(Validatori, PartnerRefusalsAndNoticesThatAccept)
{
    Rand r({{"CodPart", ftLargeint}, {"Blocat", ftInteger}, {"InfoBlocat", ftString}, {"EXPIRAREAUTORIZ", ftDate},
            {"CodClasa", ftInteger}});
    TValidarePartener v(nullptr);
    // blocked, accepted after the message by default (the messages that follow are notices that accept)
    QChar key = u'\r';
    // Starts as refused, so the handler has to set the acceptance itself.
    bool can = false;
    // No single message is expected here, because an accepted partner can bring several notices;
    // the flag is switched off again at once so that the next step can count its message.
    MsgDlgUnattended = true;
    v.FChoosePart(key, r.Cu({int64_t(999), 1, "datorii", Variant(), 0}), can);
    MsgDlgUnattended = false;
    EXPECT_TRUE(can);
    // The same row as above, now refused: the block's outcome depends on this switch alone.
    v.CanChooseBlocked = false;
    Mesaj b;
    ExpectMessage(b);
    v.FChoosePart(key, r.Cu({int64_t(999), 1, "datorii", Variant(), 0}), can);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(can);
    EXPECT_TRUE(Shown(b.text).contains("BLOCAT")) << Shown(b.text).toStdString();
    EXPECT_TRUE(Shown(b.text).contains("datorii"));
    // expired authorisation refuses; an empty expiry passes
    v.ValidareExpirare = true;
    // The document is dated 15 January and the authorisation below ends on the 10th, five days too
    // early.
    v.DataDoc = EncodeDate(2024, 1, 15);
    Mesaj e;
    ExpectMessage(e);
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", double(EncodeDate(2024, 1, 10)), 0}), can);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(can);
    EXPECT_TRUE(Shown(e.text).contains("Expirare autorizatie/contract"));
    MsgDlgUnattended = true;
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", Variant(), 0}), can);
    MsgDlgUnattended = false;
    EXPECT_TRUE(can);
    // a dedicated class list that lacks the partner's class refuses it
    Exec("INSERT INTO tmp_clasepdedicate (codclasep) VALUES (3)");
    Mesaj c;
    ExpectMessage(c);
    // The dedicated list holds class 3 and the row has class 5. The earlier rows had class 0 and
    // an empty list, so this check did not stop them.
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", Variant(), 5}), can);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(can);
    EXPECT_TRUE(Shown(c.text).contains("Nu ai acces la aceasta clasa"));
}

// The secondary account check: a code of 0 or below passes whatever its row says, then the month's validity and
// the analytics, each refusing on its own; an accepted row is kept
TEST_F(Validatori, SecondaryAccountChecksEachOnItsOwn)
{
    // working month January 2024 = 24289
    Rand r({{"Cod", ftLargeint}, {"CodContS", ftLargeint}, {"Simbol", ftString}, {"Activ", ftInteger},
            {"Copil", ftInteger}, {"CopiiActivi", ftInteger}});
    struct Caz
    {
        const char *nume;
        int64_t cod;
        int activ, copil, copiiActivi;
        bool sintetic, accept;
        const char *mesaj;
    };
    // The columns cod, activ, copil and copiiActivi change one at a time. The two rows with code 0
    // and -1 are inactive, which would refuse code 5, and so show that the code is looked at
    // before the activity.
    const Caz cazuri[] = {
        {"valid", 5, 1, 0, 0, false, true, nullptr},
        {"code 0, inactive", 0, 0, 0, 0, false, true, nullptr},
        {"negative code, inactive", -1, 0, 0, 0, false, true, nullptr},
        {"inactive", 5, 0, 0, 0, false, false, "Acest cont nu este valabil in aceasta luna !"},
        {"analytics from this month", 5, 1, 1, 24289, false, false, "Contul selectat ARE ANALITICE"},
        {"analytics from the next month", 5, 1, 1, 24290, false, true, nullptr},
        {"analytics allowed", 5, 1, 1, 24289, true, true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        TValidareContS v(nullptr);
        v.AllowSelectSintetic = c.sintetic;
        Mesaj m;
        const bool can = Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseCont(k, d, cc); },
                               r.Cu({int64_t(9), c.cod, "4111.S", c.activ, c.copil, c.copiiActivi}), m,
                               c.mesaj != nullptr);
        EXPECT_EQ(can, c.accept) << c.nume;
        if (c.mesaj)
        {
            EXPECT_TRUE(Shown(m.text).contains(c.mesaj)) << c.nume << ": " << Shown(m.text).toStdString();
        }
        // An accepted code is stored as it came, the -1 included. For code 0 this comparison
        // cannot tell a kept row from a dropped one, as both give 0; the Simbol check below does.
        EXPECT_EQ(v.CodContS, c.accept ? c.cod : 0) << c.nume;
        EXPECT_EQ(v.Simbol, c.accept ? String("4111.S") : String()) << c.nume;
    }
}

// A strategic partner passes only with its right
TEST_F(Validatori, StrategicPartnerNeedsItsRight)
{
    Rand r({{"CodPart", ftLargeint}, {"Strategic", ftInteger}});
    TValidarePartener v(nullptr);
    // The user and the rights table are globals shared with the other tests. They are put back at
    // the end, and the checks between use EXPECT, which carries on after a failure, so the
    // restoring lines are reached.
    const int64_t user = QLVDB_UserCode;
    TMemTable *drepturi = DrepturiAccess;
    QLVDB_UserCode = 77;
    // The rights table is built empty first: a user without any row for the right is the refused
    // case.
    DrepturiAccess = new TMemTable(nullptr);
    DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 50);
    DrepturiAccess->FieldDefs().Add("Acces", ftInteger);
    DrepturiAccess->CreateDataSet();
    // The index on the function code is set before any row is added, so that the table can be
    // searched by that code.
    DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
    DrepturiAccess->SetIndexName("CodExternFunctie");
    QChar key = u'\r';
    bool can = true;
    Mesaj m;
    ExpectMessage(m);
    v.FChoosePart(key, r.Cu({int64_t(999), 1}), can);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(can);
    EXPECT_TRUE(Shown(m.text).contains("Nu ai acces la parteneri strategici")) << Shown(m.text).toStdString();
    // The only difference between the refusal above and the acceptance below is this row, with
    // Acces 1.
    DrepturiAccess->Append();
    DrepturiAccess->FieldByName("CodExternFunctie")->SetAsString("PARTSTRATEGICI");
    DrepturiAccess->FieldByName("Acces")->SetAsInteger(1);
    DrepturiAccess->Post();
    MsgDlgUnattended = true;
    v.FChoosePart(key, r.Cu({int64_t(999), 1}), can);
    MsgDlgUnattended = false;
    EXPECT_TRUE(can) << "with the right";
    // The table made here is freed before the global takes back the saved one, otherwise its
    // pointer would be lost.
    delete DrepturiAccess;
    DrepturiAccess = drepturi;
    QLVDB_UserCode = user;
}

// The expiry refuses only a date before the document's, and a class in the dedicated list passes: each boundary
// on its own, the other checks passing
TEST_F(Validatori, PartnerExpiryOnTheDocumentsDayAndADedicatedClassPass)
{
    Rand r({{"CodPart", ftLargeint}, {"Blocat", ftInteger}, {"InfoBlocat", ftString}, {"EXPIRAREAUTORIZ", ftDate},
            {"CodClasa", ftInteger}});
    TValidarePartener v(nullptr);
    v.ValidareExpirare = true;
    v.DataDoc = EncodeDate(2024, 1, 15);
    QChar key = u'\r';
    bool can = false;
    // Both accepted and refused rows follow, and this test looks at the outcome only; the texts
    // are checked in the test of the refusals.
    MsgDlgUnattended = true;
    // The authorisation ends on 15 January, the document's own date. The comparison is therefore
    // strict: only an end before the document refuses.
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", double(EncodeDate(2024, 1, 15)), 0}), can);
    EXPECT_TRUE(can) << "expiring on the document's day";
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", double(EncodeDate(2024, 1, 14)), 0}), can);
    EXPECT_FALSE(can) << "expired the day before";
    // Two classes in the list, so that class 5 passing shows a search through the list and not a
    // comparison with its first entry.
    Exec("INSERT INTO tmp_clasepdedicate (codclasep) VALUES (3), (5)");
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", Variant(), 5}), can);
    EXPECT_TRUE(can) << "a class of the dedicated list";
    v.FChoosePart(key, r.Cu({int64_t(999), 0, "", Variant(), 4}), can);
    EXPECT_FALSE(can) << "a class outside it";
    MsgDlgUnattended = false;
}

// A record holds from its start month until a later one of the same code begins, so the lookup
// needs a start not after the asked month. The functions are checked for whether such a record
// exists.
TEST_F(Validatori, MonthlyRecordInForceIsTheLatestStartNotAfterTheMonth)
{
    // Type 50 starts in January 2023 and again in July 2024; type 51 has a single record that
    // starts in January 2025.
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (1, 50, 2023, 1), (2, 50, 2024, 7), "
         "(3, 51, 2025, 1)");
    Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (1, 60, 2023, 6)");
    Exec("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart) VALUES (1, 70, 2024, 1)");
    struct Caz
    {
        int64_t cod;
        int an, luna;
        bool inForta;
    };
    // For type 50, March 2024 lies between its two starts and July 2024 is the second start
    // itself, while December 2022 comes before both. Type 51 is missing in December 2024 and
    // present one month later. Code 0 passes although no record has it.
    for (const Caz &c : {Caz{50, 2024, 3, true}, Caz{50, 2024, 7, true}, Caz{50, 2022, 12, false},
                         Caz{51, 2024, 12, false}, Caz{51, 2025, 1, true}, Caz{0, 2024, 1, true}})
        EXPECT_EQ(GetRecordIoPart(c.cod, c.an, c.luna), c.inForta) << c.cod << " " << c.an << "/" << c.luna;
    EXPECT_TRUE(GetRecordIoBank(70, 2024, 1));
    // One month before the start, across the year's end: a comparison of the month numbers alone
    // would take 12 as later than 1.
    EXPECT_FALSE(GetRecordIoBank(70, 2023, 12));

    // the person handler checks the reference month and names it
    Rand r({{"CodIoPers", ftLargeint}});
    TIoPersLuna p(nullptr);
    // The reference month is set apart from the working month. Type 60 starts in June 2023, so May
    // refuses and June passes, although the working month of January 2024 would accept both.
    p.AnReferinta = 2023;
    p.LunaReferinta = 5;
    Mesaj m;
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { p.FChooseIoPers(k, d, cc); }, r.Cu({int64_t(60)}), m,
                       true));
    // The month is written with two digits, "05" and not "5".
    EXPECT_TRUE(Shown(m.text).contains("2023_05")) << Shown(m.text).toStdString();
    p.LunaReferinta = 6;
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { p.FChooseIoPers(k, d, cc); }, r.Cu({int64_t(60)}), m,
                      false));
    TIoPartLuna part(nullptr);
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { part.FChooseIoPart(k, d, cc); }, r.Cu({int64_t(0)}),
                      m, false))
        << "code 0 is no configuration";
}

// An article configuration with linked articles (NrLinkuri 2 in the row) is usable on a document
// only if a link row exists for the document's template, unless the constant TipIOArtEchiv says
// otherwise.
TEST_F(Validatori, LinkedArticleConfigurationOnATemplateAndARefusalThatStands)
{
    Holder();
    Constant(5401, "TipIOArtEchiv", "0");
    // The single link row belongs to article 0 and template 12, so template 14 below has none.
    Exec("INSERT INTO ioartlink (codioartlink, codioart, codmacheta, codioartechiv) VALUES (1, 0, 12, 0)");
    Rand r({{"CodIoArt", ftLargeint}, {"NrLinkuri", ftInteger}});
    TIoArtLuna a(nullptr);
    a.TipDoc = 14; // no link row for this template
    Mesaj m;
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { a.FChooseIoArt(k, d, cc); }, r.Cu({int64_t(0), 2}), m,
                       true));
    EXPECT_TRUE(Shown(m.text).contains("nu poate fi folosit pe acest tip de document"));
    // The same row and the same template 14 as above; the constant's change from 0 to 2 is enough
    // to let it pass.
    SetConstant(5401, "TipIOArtEchiv", "2");
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { a.FChooseIoArt(k, d, cc); }, r.Cu({int64_t(0), 2}), m,
                      false));
    // a refusal of the supplementary check is not undone by a template that passes
    a.TipDoc = 12;
    // Template 12 has its link row, so the template check would accept. The false set here must
    // survive it, and no message is expected since this refusal shows none.
    a.ValidareSuplimentara = [](TIoArtLuna *, bool &c) { c = false; };
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { a.FChooseIoArt(k, d, cc); }, r.Cu({int64_t(0), 2}), m,
                       false));
    int32_t cod = 0;
    EXPECT_TRUE(CheckMachetaIsValida(cod, 12));
    EXPECT_FALSE(CheckMachetaIsValida(cod, 13));
}

// Three obligations cover the cases: 5411 comes from accounting note 540 and is partly in the
// drawer, 5412 from input 3/77 and 5413 from document 14/78, both with a payment line. The second
// half compares an obligation with the sums that settle it.
TEST_F(Validatori, ObligationsSettledInTheDrawerOrInPaymentsAndTheirTotals)
{
    Exec("INSERT INTO nc (codnc, nrdoc, datadoc) VALUES (540, 1, DATE '2024-01-05')");
    Exec("INSERT INTO nc1 (codnc1, codnc) VALUES (541, 540)");
    // The entry of the note is booked under its line, 541, not under the note's own code 540, so a
    // search by 540 has to go through nc1.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (5401, 35, 541), (5402, 3, 77), (5403, 14, 78)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva) VALUES (5411, 5401, 50, 0), "
         "(5412, 5402, -100, 0), (5413, 5403, 10, 0)");
    Exec("INSERT INTO nsertar1 (codnsertar1, codobligpif, valoare) VALUES (1, 5411, 20)");
    Exec("INSERT INTO plati1 (codplati1, codobligpif) VALUES (1, 5412), (2, 5413)");
    EXPECT_TRUE(Document_In_Sertar_CECuri(35, 540)) << "through the note's line";
    // For type 35 the code is taken as that of the note. 541 is the code of a line and no note has
    // it, so nothing is found.
    EXPECT_FALSE(Document_In_Sertar_CECuri(35, 541));
    EXPECT_TRUE(DocCuObligatiiStinse(35, 540, "", nullptr, true)) << "muted: no message";
    EXPECT_TRUE(Document_In_PLATI_MT103(3, 77));
    EXPECT_FALSE(Document_In_PLATI_MT103(14, 78)) << "only inputs are paid by MT103";
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(DocCuObligatiiStinse(3, 77, "", nullptr, false));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Shown(m.text).contains("PLATI MT103"));
    EXPECT_DOUBLE_EQ(Total_Preluat_In_Sertar(5411), 20);
    // Obligation 5412 has no drawer rows, and the sum over none of them comes back as 0.
    EXPECT_DOUBLE_EQ(Total_Preluat_In_Sertar(5412), 0);

    // an obligation of -100 settled for 100 passes, for 101 fails
    Rand o({{"Cod", ftLargeint}});
    // The table needs 26 columns, Cod at position 0 and C1 to C25 behind it, because the values
    // are placed by position below. Rand made it with Cod alone, hence the closing and the second
    // creation.
    for (int i = 1; i < 26; ++i)
        o.t->FieldDefs().Add("C" + String::number(i), ftFloat);
    o.t->Close();
    o.t->CreateDataSet();
    o.t->Append();
    o.t->Fields(0)->SetValue(int64_t(5412));
    // The amount goes to position 3 and position 25 gets 0; the columns between stay unset.
    o.t->Fields(3)->SetValue(-100.0);
    o.t->Fields(25)->SetValue(0.0);
    o.t->Post();
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare, dincaretva) VALUES (5421, 5412, 100, 0)");
    // Starts as true so that the false expected below must have been written by the call.
    bool tva = true;
    // The obligation is negative and its settlement positive: 100 against -100 is a full match, so
    // the amounts are compared without their signs.
    EXPECT_TRUE(Valid_Neconcord_Stingeri_Oblig(o.t.get(), tva));
    EXPECT_FALSE(tva);
    // One unit more than the obligation's 100 is already too much.
    Exec("UPDATE stingere SET valoare = 101 WHERE codstingere = 5421");
    EXPECT_FALSE(Valid_Neconcord_Stingeri_Oblig(o.t.get(), tva));
}

// The check runs on the text typed for the quantity, before it reaches the line. It needs the
// stock row of the edited line and refuses a negative value once deliveries were made from that
// stock.
TEST_F(Validatori, NegativeQuantityOnADeliveredReceiptLineCancelsTheEdit)
{
    Rand linie({{"CodIntr1", ftLargeint}, {"C1", ftInteger}, {"C2", ftInteger}, {"C3", ftInteger}, {"C4", ftInteger},
                {"C5", ftInteger}, {"C6", ftInteger}, {"C7", ftInteger}, {"C8", ftInteger}, {"C9", ftInteger},
                {"C10", ftInteger}, {"C11", ftInteger}, {"Cant", ftFloat}});
    linie.Cu({int64_t(31), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5.0});
    Rand stoc({{"CodNirStoc", ftLargeint}, {"CodIntr1", ftLargeint}});
    // The stock row is tied to the line through CodIntr1 = 31.
    stoc.Cu({int64_t(5490), int64_t(31)});
    // One delivery is recorded for stock row 5490, the source of the refusal below.
    Exec("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 5490, 1)");
    linie.t->Edit();
    // A change is left pending on another column, which makes the cancelling visible: 9 goes back
    // to the 0 stored in the row.
    linie.t->Fields(1)->SetValue(9);
    String text = "3";
    VerificaSchimbareSemn(text, linie.t.get(), stoc.t.get());
    EXPECT_EQ(linie.t->State(), dsEdit) << "a positive quantity runs no check";
    Mesaj m;
    ExpectMessage(m);
    // A formatted negative number, with decimals, as text.
    text = "-1.000";
    VerificaSchimbareSemn(text, linie.t.get(), stoc.t.get());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Shown(m.text).contains("Sunt livrari de la aceasta pozitie"));
    EXPECT_EQ(linie.t->State(), dsBrowse);
    EXPECT_EQ(linie.t->Fields(1)->AsInteger(), 0) << "the line's edit is cancelled";
}

TEST_F(Validatori, LastPurchasePriceSkipsTheEditedAndUnoperatedDocumentsAndFollowsTheSubunit)
{
    // Five receipts of article 9: 10 on 2 January from supplier 1, 12 on the 5th from supplier 2,
    // 99 on the 9th but not operated, 15 on the 8th from supplier 1, and 17 on the 7th in subunit
    // 2. The rest belong to subunit 3.
    Exec("INSERT INTO intrari (codintr, tipdoc, datadoc, partener, moneda, operat, anulat, subunitatea) VALUES "
         "(5501, 1, DATE '2024-01-02', 1, 0, 1, 0, 3), (5502, 1, DATE '2024-01-05', 2, 0, 1, 0, 3), "
         "(5503, 1, DATE '2024-01-09', 1, 0, 0, 0, 3), (5504, 1, DATE '2024-01-08', 1, 0, 1, 0, 3), "
         "(5505, 1, DATE '2024-01-07', 1, 0, 1, 0, 2)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pu) VALUES (1, 5501, 9, 10), (2, 5502, 9, 12), "
         "(3, 5503, 9, 99), (4, 5504, 9, 15), (5, 5505, 9, 17)");
    // Subunit 3 hides receipt 5505, the one of subunit 2, from the cases that follow.
    a->VS.g_Subunitate = 3;
    struct Caz
    {
        const char *nume;
        int64_t furn, curent;
        double pret;
    };
    // With receipt 5504 excluded as the edited one, 5502 of 5 January is the latest left, hence
    // 12. For supplier 1 the latest is 5503, which is not operated, so 5504 gives 15. A supplier
    // without purchases gives -1 and not 0, which could be a real price.
    const Caz cazuri[] = {
        {"any supplier, the edited document ignored", 0, 5504, 12},
        {"supplier 1, the unoperated later one ignored", 1, 0, 15},
        {"supplier 2", 2, 0, 12},
        {"no purchase", 3, 0, -1},
    };
    for (const Caz &c : cazuri)
        EXPECT_DOUBLE_EQ(GetLastPretFurn(9, c.furn, c.curent, 0, "31.01.2024"), c.pret) << c.nume;
    // Up to 3 January only the receipt of the 2nd remains.
    EXPECT_DOUBLE_EQ(GetLastPretFurn(9, 0, 0, 0, "03.01.2024"), 10) << "not after the date";
    a->VS.g_Subunitate = 1;
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    // Subunit 1 looks through the dedicated list, which holds only subunit 2. The price is 17
    // although receipt 5504 in subunit 3 is a day newer.
    EXPECT_DOUBLE_EQ(GetLastPretFurn(9, 0, 0, 0, "31.01.2024"), 17) << "subunit 1: the dedicated subunits";
}

// A stock row counts as locked when another user holds a lock on its code. The rows are added step
// by step, so the answer turns true on the last lock alone.
TEST_F(Validatori, LockedStockCountsOnlyOtherUsersPositiveCodes)
{
    Rand stoc({{"CODNIRSTOC", ftLargeint}});
    EXPECT_FALSE(StocuriBlocate(stoc.t.get())) << "empty table";
    // The lock on 5601 belongs to the test's own user 1, and the one of user 2 is on code 0.
    Exec("INSERT INTO stoclock (codnirstoc, userid) VALUES (5601, 1), (0, 2)");
    stoc.Cu({int64_t(5601)});
    // A second row with code 0 meets the lock of user 2 on code 0, which must not count.
    stoc.t->Append();
    stoc.t->Fields(0)->SetValue(int64_t(0));
    stoc.t->Post();
    EXPECT_FALSE(StocuriBlocate(stoc.t.get())) << "own locks and code 0 never count";
    // The same stock row now also has a lock of user 2 beside the own one.
    Exec("INSERT INTO stoclock (codnirstoc, userid) VALUES (5601, 2)");
    EXPECT_TRUE(StocuriBlocate(stoc.t.get()));
}

TEST_F(Validatori, OldReceiptsWarnOnlyPastTheDays)
{
    Holder();
    Exec("INSERT INTO nir (codnir, nrdoc, operat, datanir) VALUES (5701, 'N1', 1, DATE '2024-01-01')");
    // The rest of 3 means that the receipt still has goods in stock, without which its age would
    // not matter.
    Exec("INSERT INTO nirstoc (codnir, codgest, codobiect, cantitate, rest) VALUES (5701, 2, 5702, 3, 3)");
    a->VS.g_Subunitate = 3;
    CheckExistaReceptiiVechi(EncodeDate(2024, 1, 31), 30, nullptr, 5702); // 30 days: silent
    Mesaj m;
    ExpectMessage(m);
    // From 1 January to 1 February there are 31 days, one more than the allowed 30.
    CheckExistaReceptiiVechi(EncodeDate(2024, 2, 1), 30, nullptr, 5702);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Shown(m.text).contains("mai vehi de 30 zile"));
}

// The fiscal code is found in steps: a registered office hands over to its corresponding location,
// that location's code is taken if it has one, and the principal fiscal code is the last resort.
TEST_F(Validatori, FiscalCodeOfALocation)
{
    Rand loc({{"CodAgenda", ftInteger}, {"SediuSocial", ftInteger}, {"CodCoresp", ftInteger},
              {"Cod_CodFiscal", ftInteger}});
    auto adauga = [&](int c, int s, int k, int f)
    {
        loc.t->Append();
        loc.t->Fields(0)->SetValue(c);
        loc.t->Fields(1)->SetValue(s);
        loc.t->Fields(2)->SetValue(k);
        loc.t->Fields(3)->SetValue(f);
        loc.t->Post();
    };
    loc.t->EmptyDataSet();
    adauga(1, 1, 2, 90); // registered office: its own code is never used
    adauga(2, 0, 0, 7);
    adauga(3, 0, 0, 0);
    // A registered office that points to location 3, which has no code itself.
    adauga(4, 1, 3, 0);
    Rand cf({{"Cod", ftInteger}, {"PRINCIPAL", ftInteger}});
    // The principal record, with code 5.
    cf.Cu({5, 1});
    struct Caz
    {
        int locatie, cod;
    };
    // Location 1 is a registered office, so its own 90 is passed over and location 2 gives 7.
    // Location 3 has code 0 and falls back to the principal 5. Location 4 goes through 3 and ends
    // at 5 as well, and so does 99, which is not in the table.
    for (const Caz &c : {Caz{1, 7}, Caz{2, 7}, Caz{3, 5}, Caz{4, 5}, Caz{99, 5}})
        EXPECT_EQ(GetCodFiscalSediu(loc.t.get(), cf.t.get(), c.locatie), c.cod) << c.locatie;
    cf.t->EmptyDataSet();
    // Location 3 has no code and the principal table is now empty, so the result is 0.
    EXPECT_EQ(GetCodFiscalSediu(loc.t.get(), cf.t.get(), 3), 0) << "no principal record";
    loc.t->First();
    EXPECT_EQ(loc.t->Fields(0)->AsInteger(), 1) << "the caller's cursor does not move";
}

TEST(ValidatoriUnit, SmallRulesOfLinesIntervalsPrefixesAndSlots)
{
    for (const char *t : {"G", "T", "X", "A", "C"})
        EXPECT_TRUE(LinieDiscount(t)) << t;
    // The letter is compared exactly: a small "g", two valid letters together and an empty text
    // are not discount lines.
    for (const char *t : {"g", "GT", "", "P"})
        EXPECT_FALSE(LinieDiscount(t)) << t;
    // The ends may come in either order: 5 to 1 is read as 1 to 5, which shares the single point 5
    // with 5 to 9.
    EXPECT_TRUE(IntervaleleSeSuprapun(5, 1, 5, 9));
    // 1 to 4 stops just before 5, so neighbours without a common point do not overlap.
    EXPECT_FALSE(IntervaleleSeSuprapun(1, 4, 5, 9));
    EXPECT_TRUE(IntervaleleSeSuprapun(9, 5, 1, 20));
    EXPECT_EQ(PrefixDreptAprobare(44), "APROBCMDSUB");
    EXPECT_EQ(PrefixDreptAprobare(50), "");
    String l;
    int32_t an = 0;
    // The code is 24288, which divides by 12 without remainder. A plain division would give month
    // 0 of 2024, so December has to be brought back to the year before.
    LunaDinCod(2023 * 12 + 12, l, an);
    EXPECT_EQ(l, "Dec");
    EXPECT_EQ(an, 2023);

    TMemTable t;
    for (int i = 0; i < 26; ++i)
        t.FieldDefs().Add("C" + String::number(i), ftLargeint);
    t.CreateDataSet();
    t.Append();
    // The same account stands in columns 13 and 20 to show which one is searched first.
    t.Fields(13)->SetValue(int64_t(4111));
    t.Fields(20)->SetValue(int64_t(4111));
    t.Fields(24)->SetValue(int64_t(4119));
    t.Post();
    int32_t avans = 0, part = 77;
    EXPECT_TRUE(EsteContAvansFactura(&t, 4111, avans, part));
    // The returned number is the column's position less one: 20 gives 19 here, and 24 gives 23 for
    // the guarantee account below.
    EXPECT_EQ(avans, 19) << "column 20 comes first";
    EXPECT_EQ(part, 2);
    // A fresh mark of 77. When the account is not found, avans becomes -1 while part keeps what
    // the caller had in it.
    part = 77;
    EXPECT_FALSE(EsteContAvansFactura(&t, 9999, avans, part));
    EXPECT_EQ(avans, -1);
    EXPECT_EQ(part, 77);
    EXPECT_TRUE(EsteContGarantieFactura(&t, 4119, avans, part));
    EXPECT_EQ(avans, 23);
    EXPECT_EQ(part, 3);
    t.IndexDefs().Add("CodArt", "C1");
    // The index is found without regard to case and its own spelling is returned. An unknown name
    // comes back as it was asked.
    EXPECT_EQ(GetCorectIndexName(&t, "codart"), "CodArt");
    EXPECT_EQ(GetCorectIndexName(&t, "nothing"), "nothing");
}

TEST_F(Validatori, AccountKindsAndPartnerAndClassChecks)
{
    // The kind of an account is read from its category rows: 2131 is listed as MIFIX, 303 as
    // OBINV, and neither under another category.
    Exec("INSERT INTO categcont (categ, codcont) VALUES ('MIFIX', 2131), ('OBINV', 303)");
    EXPECT_TRUE(EsteMifix(2131));
    EXPECT_FALSE(EsteMifix(303));
    EXPECT_TRUE(EsteObInv(303));
    EXPECT_FALSE(EsteProdus(2131));
    // Partner 1 must already be in the sandbox, as this is an update; partner 2 is left unblocked
    // and is expected to pass without a message.
    Exec("UPDATE npart SET blocat = 1, infoblocat = 'litigiu' WHERE codpart = 1");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(PartenerBlocat(1));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Shown(m.text).contains("litigiu"));
    EXPECT_FALSE(PartenerBlocat(2));
    // Class 1 has two analytics and class 2 has none; the count in the row decides.
    Exec("INSERT INTO nclaseg (codclaseg, den_claseg, nranalitice) VALUES (1, 'A', 2), (2, 'B', 0)");
    EXPECT_TRUE(ClasaAreAnalitice("NCLASEG", "CODCLASEG", 1));
    EXPECT_FALSE(ClasaAreAnalitice("NCLASEG", "CODCLASEG", 2));
    // the server-side class filters are session values
    SetClasaPartOnServer(12);
    // Read back through the database, because the filter lives in the session there and not in the
    // program. It comes back as text.
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "12");
}

} // namespace

namespace
{
using namespace doctests;

// A failed opening is used to look at the chooser halfway: what was prepared before the error is
// in place, and what was forced for the duration of the call is undone.
TEST_F(DocTests, BankAccountChooserPreparesTheMonthsRatesAndResetsTheForcedBankAfterAnError)
{
    g_AnLuna->SkipPropagarePeServer = true;
    // March 2024 differs from the sandbox's January, so the rate month read below must come from
    // this setting.
    g_AnLuna->SetLucru({2024, 3});
    TDBNBankCont modul;
    // The global points to an object on this test's stack, so it has to be cleared before the test
    // ends.
    DBNBankCont = &modul;
    TMemTable conturi; // no structure: opening it fails
    TSelectContBanca s(nullptr, &conturi, nullptr);
    s.SetCodBanca(4);
    // The error must reach the caller. The bank forced for the opening, 4, must not stay behind,
    // or the next opening would still be narrowed to it.
    EXPECT_ANY_THROW(s.DoSelectCont());
    EXPECT_EQ(modul.ForcedCodBanca, 0) << "reset after the error";
    // The month is written without a leading zero. The value is present although the opening
    // failed, so the rates were prepared first.
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_CONTURIBANCI.CURS_BANKCONT_LUNA')"), "01.3.2024");
    EXPECT_EQ(s.ContBanca, 0);
    DBNBankCont = nullptr;
}

} // namespace

namespace
{
using namespace doctests;

// Article type 58 has three versions and only the one in force may appear for it: 5801 is
// superseded in January 2024, 5802 starts that month, and 5803 starts one month later.
TEST_F(DocTests, ArticleTypeRecordsOfTheWorkingMonthOnePerTypeFoundByCode)
{
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart) VALUES "
         "(5801, 58, 0, 0, 2023, 1), (5802, 58, 0, 0, 2024, 1), (5803, 58, 0, 0, 2024, 2), (5804, 59, 0, 0, 2025, 1)");
    TIoArt1LunaView v; // working month January 2024
    ASSERT_TRUE(v.View()->Locate("CodIoArt", Variant(int64_t(58))));
    EXPECT_EQ(v.View()->FieldByName("CodIoArt1")->AsLargeInt(), 5802);
    EXPECT_FALSE(v.View()->Locate("CodIoArt", Variant(int64_t(59)))) << "starts later";
}

} // namespace

namespace
{
using namespace doctests;

TEST_F(DocTests, OperationsPassUnlessTheFormsCheckRefusesAndTheClassFilterIsReset)
{
    // A filter is left in the session on purpose, so that the 0 read after the creation proves a
    // reset and not an untouched value.
    SetClasaOpOnServer(7);
    // Held by pointer because its destruction is a step of the test, made by the reset near the
    // end.
    auto v = std::make_unique<TValidareOperatie>(nullptr);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_OPERATII.CLASAOP')"), "0") << "reset at creation";
    TMemTable op;
    op.FieldDefs().Add("CodOp", ftLargeint);
    op.CreateDataSet();
    int dupa = 0;
    v->AfterOpSelected = [&](TDataSet *) { ++dupa; };
    struct Caz
    {
        int64_t cod;
        bool refuza, accept;
        int dupa;
    };
    // Operation 5 passes and is announced once. Code 0 passes too, but as no operation was picked
    // the form is not told. Operation 6 is refused by the form, so no announcement follows either.
    for (const Caz &c : {Caz{5, false, true, 1}, Caz{0, false, true, 0}, Caz{6, true, false, 0}})
    {
        op.EmptyDataSet();
        op.Append();
        op.Fields(0)->SetValue(c.cod);
        op.Post();
        // The handler refers to the current case by reference and is replaced at each turn, so it
        // must not be called after the loop.
        v->ValidareSuplimentara = [&](TDataSet *, bool &can) { can = !c.refuza; };
        dupa = 0;
        QChar key = u'\r';
        bool can = false;
        v->FChooseOp(key, &op, can);
        EXPECT_EQ(can, c.accept) << c.cod;
        EXPECT_EQ(dupa, c.dupa) << c.cod;
    }
    // A new filter is set before the validator goes, since the reset at creation has already put
    // the value to 0.
    SetClasaOpOnServer(3);
    v.reset();
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_OPERATII.CLASAOP')"), "0") << "reset when freed";
}

} // namespace

namespace
{
TEST_F(Validatori, ManagementUnitsOutsideTheUsersDedicatedOnesAreRefused)
{
    Holder();
    // One entry is enough to restrict the user: unit 1 passes, unit 2 is refused, and code 0,
    // which names no unit, passes without being in the list.
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1)");
    Rand r({{"CodGest", ftLargeint}});
    TValidareGestiune v(nullptr);
    Mesaj m;
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseGestiune(k, d, cc); }, r.Cu({int64_t(1)}), m,
                      false));
    EXPECT_TRUE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseGestiune(k, d, cc); }, r.Cu({int64_t(0)}), m,
                      false));
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseGestiune(k, d, cc); }, r.Cu({int64_t(2)}), m,
                       true));
    EXPECT_TRUE(Shown(m.text).contains("Acces interzis la aceasta gestiune !"));
    // the form's check runs first and a refusal there asks nothing more
    v.BeforeGestSelected = [](TDataSet *, bool &c) { c = false; };
    // Unit 1 is in the user's list, so the refusal can come only from the form's handler; no
    // message of the validator is expected with it.
    EXPECT_FALSE(Alege([&](QChar &k, TDataSet *d, bool &cc) { v.FChooseGestiune(k, d, cc); }, r.Cu({int64_t(1)}), m,
                       false));
}
} // namespace

namespace
{
using namespace doctests;

// The checks run in a chain: a person needs a detail row for the working month, this row names an
// accounting type, and the type needs a record in force as well. The inactive flag matters only
// while BlocareInactivi is set.
TEST_F(Validatori, PersonsNeedDetailAndTypeAndInactiveOnesAreRefusedOnlyWhenBlocked)
{
    Exec("INSERT INTO npers (codpers, nume) VALUES (6901, 'Ionescu'), (6902, 'Marin')");
    // 6901: detail and accounting type in force; 6902: detail only
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (6901, 6901, 2023, 1, 6901), "
         "(6902, 6902, 2023, 1, 6902)");
    // Only type 6901 gets a monthly record. Type 6902, named by the second person's detail, has
    // none, which gives the second refusal.
    Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (6911, 6901, 2023, 6)");
    // Activ is a text column here, so that an empty text can be told apart from null and from "0".
    Rand r({{"CodPers", ftLargeint}, {"Activ", ftString}});
    TValidarePers v(nullptr);
    auto alege = [&](QChar &k, TDataSet *d, bool &c) { v.FChoosePers(k, d, c); };
    struct Caz
    {
        int64_t cod;
        Variant activ;
        bool blocare, accept;
        const char *mesaj;
    };
    // Code 0 passes without any row behind it, and 6999 has no detail at all. Of the values of
    // Activ only "0" means inactive; empty, null and "1" are taken as active. With the blocking
    // off even "0" passes.
    const Caz cazuri[] = {
        {0, Variant(), true, true, nullptr},
        {6999, Variant(), false, false, "Aceasta persoana nu are detaliu la nivelul lunii de lucru !"},
        {6902, Variant(), false, false, "Aceasta persoana nu are caracterizare contabila la nivelul lunii de lucru !"},
        {6901, "0", true, false, "Aceasta persoana figureaza ca inactiva"},
        {6901, "0", false, true, nullptr},
        {6901, "", true, true, nullptr},
        {6901, Variant(), true, true, nullptr},
        {6901, "1", true, true, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        v.BlocareInactivi = c.blocare;
        Mesaj m;
        EXPECT_EQ(Alege(alege, r.Cu({c.cod, c.activ}), m, c.mesaj != nullptr), c.accept) << c.cod;
        if (c.mesaj)
        {
            // The expected text goes through Shown as well, so that both sides are compared in the
            // same form.
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        }
    }
    // The loop ends with an accepted 6901, so the fields hold the record 6911 of its type and the
    // type's own code.
    EXPECT_EQ(v.CodIoPers1, 6911) << "the type's record found by the last check";
    EXPECT_EQ(v.CodIoPers, 6901);
}

// The subunit's monthly detail is looked for first and the form's handler is asked afterwards. The
// counter of the handler's calls shows this order.
TEST_F(Validatori, SubunitsWithoutTheMonthsDetailAreRefusedBeforeTheFormsCheck)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6901, 'Punct lucru'), (6902, 'Depozit nou')");
    // Both subunits exist, but the detail of 6902 starts in February 2024 while the working month
    // is January.
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, codiofilial) VALUES "
         "(6901, 6901, 2023, 1, 1), (6902, 6902, 2024, 2, 1)");
    Rand r({{"CodSubunit", ftLargeint}});
    TValidareSubunit v(nullptr);
    int verificari = 0;
    bool refuza = false;
    v.ValidareSuplimentara = [&](TDataSet *, bool &ok)
    {
        ++verificari;
        ok = !refuza;
    };
    auto alege = [&](QChar &k, TDataSet *d, bool &c) { v.FChooseSubunit(k, d, c); };
    Mesaj m;
    EXPECT_FALSE(Alege(alege, r.Cu({int64_t(6902)}), m, true)) << "its detail starts next month";
    EXPECT_EQ(Shown(m.text), Shown("Aceasta subunitate nu are detalii la nivelul lunii de lucru !"));
    EXPECT_EQ(verificari, 0) << "the form's check runs only for an accepted subunit";
    EXPECT_TRUE(Alege(alege, r.Cu({int64_t(6901)}), m, false));
    EXPECT_TRUE(Alege(alege, r.Cu({int64_t(0)}), m, false));
    // Two calls, for subunit 6901 and for code 0: the empty choice skips the detail but not the
    // form's check.
    EXPECT_EQ(verificari, 2);
    refuza = true;
    // No message is expected: the form that refuses is left to explain itself.
    EXPECT_FALSE(Alege(alege, r.Cu({int64_t(6901)}), m, false));
}

// The balance is not read from the obligations but from their monthly rests at the end of the
// month before the working one. Client positions add to it and supplier positions subtract.
TEST_F(Validatori, PartnerBalanceOfTheWorkingMonthSetsTheSessionMonthsAndPartner)
{
    // rests at the end of the month before: a client invoice and a supplier invoice of 6901, one of 6902
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
         "(6911, 1, 0, 0, 1, 200), (6912, 1, 0, 0, 1, 100)");
    // The rest kept on the obligation itself is 0 in each row, so a balance read from there would
    // show at once.
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
         "(6921, 6911, 6901, 200, 3, 2000, 0), (6922, 6912, 6901, 100, 10, 30, 0), (6923, 6911, 6902, 200, 3, 5, 0)");
    // December 2023 counts for a working month of January 2024. The November row of 999 is there
    // to catch a wrong month, and 6923 belongs to partner 6902.
    Exec("INSERT INTO obligpifluna (codobligpif, an, luna, rest) VALUES (6921, 2023, 12, 100.1234567), "
         "(6922, 2023, 12, 30), (6921, 2023, 11, 999), (6923, 2023, 12, 5)");
    // 100.1234567 is rounded to 100.123457, then the supplier's 30 is taken off, which leaves
    // 70.123457.
    EXPECT_NEAR(GetSoldPartener(6901, 77), 70.123457, 1e-9) << "positions summed, each rounded to 6 decimals";
    EXPECT_EQ(Val("SELECT qlv_get_global('ANTEMP') || '/' || qlv_get_global('LUNATEMP')"), "2024/1");
    // The month before January is December of the previous year, so both the year and the month
    // have to change.
    EXPECT_EQ(Val("SELECT qlv_get_global('ANPRECEDENT') || '/' || qlv_get_global('LUNAPRECEDENTA')"), "2023/12");
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CODPART_SOLD_ANALIZAT')"), "6901");
    EXPECT_DOUBLE_EQ(GetSoldPartener(6903), 0) << "no balance rows";
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2023, 12});
    // With December 2023 as the working month the rests of November apply, and the only one there
    // is 999.
    EXPECT_DOUBLE_EQ(GetSoldPartener(6901), 999);
}

// Each delivery row takes the values of the stock row it names. One receipt is left out: the one
// which the same output generated, recognised by its kind and by the output's code together.
TEST_F(Validatori, DeliveryRowsTakeTheirStockRowsValuesExceptFromTheOutputsOwnReceipt)
{
    // Receipt 6902 has kind 16 and was generated by output 6950; receipt 6901 has neither.
    Exec("INSERT INTO nir (codnir, tipnir, codies) VALUES (6901, 0, 0), (6902, 16, 6950)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect) VALUES (6901, 6901, 1), (6902, 6902, 1)");
    // the stock row's accounting type, price, markup and VAT by name; the columns around them hold other values, so
    // that a read by position shows
    Exec("UPDATE nirstoc SET codioart = 7, pret = 12, adaos = 3, tva = 19, pretinreg = 101, pretvaluta = 102, "
         "pretmaximal = 103, codintr1 = 104, cantitate = 105 WHERE codnirstoc IN (6901, 6902)");

    TMemTable livr;
    // The delivery table has 35 columns, and the stock row's code stands at position 5. The others
    // have plain names, as the values are written by position.
    for (int i = 0; i < 35; ++i)
        livr.FieldDefs().Add(i == 5 ? String("CODNIRSTOC") : QString("C%1").arg(i), i == 5 ? ftLargeint : ftFloat);
    livr.CreateDataSet();
    // An ordinary stock row, one of the output's own receipt and one that does not exist, in this
    // order.
    for (int64_t stoc : {int64_t(6901), int64_t(6902), int64_t(6999)})
    {
        livr.Append();
        // The -1 marks a column as untouched, since none of the values to be copied is negative.
        for (int i = 0; i < 35; ++i)
            if (i != 5)
                livr.Fields(i)->SetAsFloat(-1);
        livr.Fields(5)->SetValue(Variant(static_cast<long long>(stoc)));
        // The quantity, 4, which multiplies the unit values below.
        livr.Fields(25)->SetAsFloat(4);
        livr.Post();
    }
    CheckNirStocValues(16, 6950, &livr, true);
    livr.First();
    // The price without the markup, times the quantity: (12 - 3) * 4 = 36. The markup goes to its
    // own column as 3 * 4 = 12, while the VAT rate and the accounting type are copied without
    // multiplying.
    EXPECT_DOUBLE_EQ(livr.Fields(32)->AsFloat(), (12 - 3) * 4);
    EXPECT_DOUBLE_EQ(livr.Fields(33)->AsFloat(), 3 * 4);
    EXPECT_DOUBLE_EQ(livr.Fields(34)->AsFloat(), 19);
    EXPECT_DOUBLE_EQ(livr.Fields(27)->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(livr.Fields(8)->AsFloat(), 0) << "without the weighted average price";
    for (const char *why : {"the receipt this output generated", "a stock row that is not found"})
    {
        livr.Next();
        for (int i : {8, 27, 32, 33, 34})
            EXPECT_DOUBLE_EQ(livr.Fields(i)->AsFloat(), -1) << why << " column " << i;
    }
    // another output (or kind) over the same receipt takes its values; the average price stays
    CheckNirStocValues(14, 6950, &livr, false);
    // Kind 14 with the same output code 6950 no longer matches the receipt's kind 16, so its
    // second row is filled now with (12 - 3) * 4 = 36.
    livr.First();
    livr.Next();
    EXPECT_DOUBLE_EQ(livr.Fields(32)->AsFloat(), 36);
    // The last argument was false this time, so column 8 keeps its -1, where the first call set it
    // to 0.
    EXPECT_DOUBLE_EQ(livr.Fields(8)->AsFloat(), -1);
}

// Two chains of versions are followed for the same month: the article's version names a VAT type,
// and the type's version gives the rate.
TEST_F(Validatori, ArticleVatOfTheMonthFollowsBothTheArticleAndTheVatVersions)
{
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (6901, 'Standard', 19), (6902, 'Redus', 9)");
    // Type 6901 has 19 from 2020 and 21 from August 2025; type 6902 stays at 9.
    Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (6901, 6901, 2020, 1, 19), "
         "(6902, 6901, 2025, 8, 21), (6903, 6902, 2020, 1, 9)");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (6901, 'Paine')");
    // The article changes from type 6901 to type 6902 in June 2024.
    Exec("INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva) VALUES (6901, 6901, 2023, 1, 6901), "
         "(6902, 6901, 2024, 6, 6902)");
    TTVaLuna tva;
    struct Caz
    {
        int an, luna;
        bool are;
        double procent;
    };
    // January 2024 finds the first article version and so 19, June 2024 the second one and so 9.
    // December 2022 is before the article's first version: no rate, and -1 in place of the 0 the
    // variable started with.
    for (const Caz &c : {Caz{2024, 1, true, 19}, Caz{2024, 6, true, 9}, Caz{2022, 12, false, -1}})
    {
        double p = 0;
        EXPECT_EQ(tva.GetProcTVA_Articol(6901, c.an, c.luna, p), c.are) << c.an << "/" << c.luna;
        EXPECT_DOUBLE_EQ(p, c.procent);
        EXPECT_EQ(tva.GetRecordTVA_Articol(6901, c.an, c.luna), c.are);
    }
    // The article's later version goes back to type 6901, so in September 2025 only the VAT type's
    // own change can lead to 21.
    Exec("UPDATE nart1 SET codtva = 6901 WHERE codnart1 = 6902");
    double p = 0;
    EXPECT_TRUE(tva.GetProcTVA_Articol(6901, 2025, 9, p));
    EXPECT_DOUBLE_EQ(p, 21) << "the VAT type's own later version";
    ASSERT_TRUE(tva.GetRecordTVA_Articol(6901, 2025, 9));
    // The record left in the data set is the VAT version starting in August 2025, by its own key
    // and not by the type's code.
    EXPECT_EQ(tva.DataSetLuna()->FieldByName("CODNTVA1")->AsLargeInt(), 6902);
}
} // namespace

namespace
{
using namespace doctests;

// A search window that only keeps its caption and the code it was opened with.
class TCautareProba : public TComponent, public IQlvDBSearchForm
{
public:
    TCautareProba() : TComponent(nullptr) {}
    void SetView(TQlvDBDataViewProps *) override {}
    int ShowForm(TComponent *, int, int) override
    {
        // Counts the openings, so that a test can tell whether the window was asked for.
        ++aratari;
        return 1;
    }
    int aratari = 0;
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t c) override { cod = c; }
    int64_t SearchInitCode() const override { return cod; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &v) override { caption = v; }
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    String caption;
    // A value no test opens with, so 0 can be told from a code never set.
    int64_t cod = -1;
};

// The search windows made while a test runs, in order.
std::vector<TCautareProba *> cautari;

// The partners lookup, narrowed by the session's partner class as the suite's partner views are.
class TModulParteneri : public TQlvDBModule
{
public:
    explicit TModulParteneri(TConnection *c) : TQlvDBModule(nullptr, c)
    {
        SetName("ModulParteneriProba");
        View = new TQlvDBDataViewInfo(this);
        View->SetName("ViewPart");
        View->PermissionName = "NOMENCLATOARE";
        View->ViewMode = vmQuery;
        // Codes up to 6900 are left out, so that other partners of the sandbox do not mix in. The
        // class of the session filters the rest: when it is 0 or unset the list (0, CODCLASA)
        // contains it for any row, and with 6902 a row passes only if its own class is 6902.
        View->SQL()->SetText("SELECT CODPART, DEN_PART FROM <OWNER>.NPART WHERE CODPART > 6900 AND "
                             "COALESCE(qlv_get_pkg('PKG_NOMPART.CLASAPART')::numeric, 0) IN (0, CODCLASA) "
                             "ORDER BY CODPART");
        View->SetSQLConnection(c);
    }
    TQlvDBDataViewInfo *View;
};

TEST_F(DocTests, PartnersByClassesPickTheClassFirstAndReopenTheListUnderItsName)
{
    Constant(6901, "PartPeClase", "1");
    Holder();
    // Class 6901 is the parent of 6902 and 6903, and the partners sit on the two lower classes.
    Exec("INSERT INTO nclasep (codclasep, codparinte, den_clasep) VALUES (6901, NULL, 'Distribuitori'), "
         "(6902, 6901, 'Retea'), (6903, 6901, 'Angro')");
    Exec("INSERT INTO npart (codpart, den_part, codclasa) VALUES (6901, 'Alfa', 6902), (6902, 'Beta', 6902), "
         "(6903, 'Gama', 6903)");
    // The hook is global. Clearing it in a destructor covers also the ASSERT lines, which leave
    // the test early.
    struct Reset
    {
        Reset()
        {
            cautari.clear();
            qlvdata::ViewHooks().CreateSearchForm = [](const String &, bool, bool, const String &) -> TComponent *
            {
                cautari.push_back(new TCautareProba);
                return cautari.back();
            };
        }
        ~Reset() { qlvdata::ViewHooks().CreateSearchForm = nullptr; }
    } reset;
    TModulParteneri m(a);
    TDataSet *view = m.View->GetView(501);
    TQlvDBDataViewProps *props = GetDataViewProps(view);
    ASSERT_NE(props, nullptr);
    // The search window is made before the validator, as its caption is what the choice of a class
    // changes.
    props->CreateSearch();
    auto *cautare = dynamic_cast<TCautareProba *>(props->SearchForm());
    ASSERT_NE(cautare, nullptr);
    // A filter is left in the session so that the reset made at creation can be seen.
    SetClasaPartOnServer(6903);
    auto v = std::make_unique<TValidarePartener>(view);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "0") << "reset at creation";
    ASSERT_NE(v->Clase()->Tree(), nullptr) << "classes chosen from the tree by default";

    // the class is picked in the tree before the partners are searched
    auto alegeInArbore = [&](int64_t clasa, String &titlu)
    {
        // Registered before the call below, because the tree opens as a modal window and control
        // comes back only once it is closed. The callback does the user's part.
        h.ExpectModal(
            [&titlu, clasa, this](TCustomForm &f)
            {
                auto &t = dynamic_cast<TQlvTreeSForm &>(f);
                h.ProcessMessages();
                titlu = t.PTitlu->Caption();
                TTreeNodes *noduri = t.ViewTree->Items();
                // The nodes carry the class code in their data pointer, so the wanted class is
                // found by code and not by its caption.
                for (int i = 0; i < noduri->Count(); ++i)
                    if (reinterpret_cast<intptr_t>(noduri->Item(i)->Data()) == clasa)
                        t.ViewTree->SetSelected(noduri->Item(i));
                // The double click confirms the selected class.
                t.ViewTreeDblClick(nullptr);
            });
        // Called directly, as the view would do it before the search window appears.
        props->BeforeShowSearch(m.View, view);
        EXPECT_EQ(h.PendingExpectations(), 0);
    };
    String titlu;
    alegeInArbore(6902, titlu);
    EXPECT_EQ(titlu, "Clase de parteneri");
    EXPECT_EQ(v->Clase()->Clasa, 6902);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "6902");
    EXPECT_EQ(cautare->caption, "Parteneri  clasa : Retea");
    ASSERT_TRUE(view->Active()) << "reopened under the class";
    String coduri;
    // Partners 6901 and 6902 are in class 6902; 6903 belongs to the other class and must be
    // missing.
    for (view->First(); !view->Eof(); view->Next())
        coduri += view->FieldByName("CODPART")->AsString() + " ";
    EXPECT_EQ(coduri, "6901 6902 ");

    // the current class again changes nothing
    cautare->caption = "neschimbat";
    // The caption was replaced by a marker. Choosing 6902 a second time must leave it there, which
    // shows that no new class was applied.
    alegeInArbore(6902, titlu);
    EXPECT_EQ(cautare->caption, "neschimbat");

    // after a filter the list goes back on the partner the search was opened with
    cautare->cod = 6902;
    // The list is put on its first row, partner 6901, so that the handler has to move it to 6902.
    view->First();
    ASSERT_TRUE(m.View->AfterFilterApplied);
    m.View->AfterFilterApplied(view);
    EXPECT_EQ(view->FieldByName("CODPART")->AsLargeInt(), 6902);

    v.reset();
    // The view outlives the validator, so a handler left on it would call into a freed object.
    EXPECT_FALSE(m.View->AfterFilterApplied) << "the after-filter handler goes with the validator";
    EXPECT_FALSE(props->BeforeShowSearch);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "0") << "reset when freed";
}

// With the constant ClasePeView at 2 the classes come from a list view instead of the tree. The
// choice then goes through that view's own search window and its OnChoose handler.
TEST_F(DocTests, WithClassesOnAViewThePartnerClassListOpensBeforeTheSearch)
{
    Constant(6901, "PartPeClase", "1");
    Constant(6902, "ClasePeView", "2");
    Holder();
    Exec("INSERT INTO nclasep (codclasep, codparinte, den_clasep) VALUES (6901, NULL, 'Distribuitori')");
    // One partner in the class chosen below and one in another, so that the filter has something
    // to leave out.
    Exec("INSERT INTO npart (codpart, den_part, codclasa) VALUES (6901, 'Alfa', 6901), (6903, 'Gama', 6903)");
    struct Reset
    {
        Reset()
        {
            cautari.clear();
            qlvdata::ViewHooks().CreateSearchForm = [](const String &, bool, bool, const String &) -> TComponent *
            {
                cautari.push_back(new TCautareProba);
                return cautari.back();
            };
        }
        ~Reset() { qlvdata::ViewHooks().CreateSearchForm = nullptr; }
    } reset;
    TModulParteneri m(a);
    TDataSet *view = m.View->GetView(501);
    TQlvDBDataViewProps *props = GetDataViewProps(view);
    props->CreateSearch();
    auto *cautare = dynamic_cast<TCautareProba *>(props->SearchForm());
    ASSERT_NE(cautare, nullptr);
    auto v = std::make_unique<TValidarePartener>(view);
    EXPECT_EQ(v->Clase()->Tree(), nullptr);
    TDataSet *clase = v->Clase()->ViewClase();
    ASSERT_NE(clase, nullptr) << "the partner classes module's view";

    v->ViewPartBeforeShowSearch(m.View, view);
    TQlvDBDataViewProps *pc = GetDataViewProps(clase);
    ASSERT_NE(pc, nullptr);
    auto *fc = dynamic_cast<TCautareProba *>(pc->SearchForm());
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->aratari, 1) << "the class list is shown first";
    if (!clase->Active())
        clase->Open();
    ASSERT_TRUE(clase->Locate("CODCLASEP", Variant(static_cast<long long>(6901))));
    QChar k = u'\r';
    bool ok = true;
    // Plays the user's choice: this handler sets the session's class, the caption and the partner
    // list, all checked below.
    pc->OnChoose(k, clase, ok);
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "6901");
    EXPECT_EQ(cautare->caption, "Parteneri  clasa : Distribuitori");
    ASSERT_TRUE(view->Active());
    view->First();
    EXPECT_EQ(view->FieldByName("CODPART")->AsLargeInt(), 6901);
    // One row only: partner 6903 has class 6903 and is filtered out.
    EXPECT_EQ(view->RecordCount(), 1);
    v.reset();
    EXPECT_EQ(Val("SELECT qlv_get_pkg('PKG_NOMPART.CLASAPART')"), "0");
}
} // namespace
