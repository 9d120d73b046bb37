// Putting the automatic discounts of a sandbox firm on a memory lines table: the percentage column (aggregated or
// summed, manual discounts, stock clearance, points), discount lines with the lines regrouped, the grouping
// itself, the cancelling, the prices and coefficients under discount lines and the customer's unit rule.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// Runs the discount engine over a memory table of document lines, with criteria, percents and
// promotions read from the test database. The fixture's SetUp seeds the database and creates the
// columns, Fill writes the rows and binds a fresh engine to them, and a test then calls an engine
// operation and reads the rows back through At, Tip or Doc. Engine options must be set after Fill,
// because Fill replaces the engine. Messages and dialogs are modal, so their answers are queued
// before the call that opens them.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Field positions in the lines table. The order must match the names array in SetUp, and Engine
// hands the same values to the engine as its fld_ positions. cNumar stays last, as it is the
// number of columns.
enum Col
{
    cCod,
    cTip,
    cDen,
    cUM,
    cCont,
    cSimbol,
    cObiect,
    cCant,
    cPU,
    cPretOrig,
    cValoare,
    cTVA,
    cProcTVA,
    cAdDim,
    cProcDisc,
    cCoef,
    cPUReal,
    cCodCriteriu,
    cIndexLocal,
    cPromotionat,
    cLikiStoc,
    cDiscManual,
    cParitate,
    cNumar
};

const int kDisc = 97709, kMaj = 97758; // discount and surcharge accounts

// One row for Fill, written as a positional initializer: {"T", -10, 0, 0, 33} is a total discount
// of 10 percent with no price, no article and criterion 33. A new member belongs at the end, or
// the existing rows shift their values.
struct L
{
    // "=" is an article line, "G" a discount on the group above it, "T" a discount on all lines
    // above it, "X" another charge such as a customs tax.
    const char *tip;
    double cant; // the percent on a discount line
    double pret = 0;
    // Paint by default; Fill writes 0 instead on "G", "T" and "X" lines.
    int obiect = 97011;
    int criteriu = 0;
    double procDisc = 0;
    // 1 when the percent was typed by hand, which can protect it from the automatic run and from
    // cancelling.
    int manual = 0;
    // The line's own surcharge in percent: 20 on a price of 50 gives 60.
    double adDim = 0;
};

// Fixture that owns the lines table, the engine working on it and the harness that answers
// dialogs. It also changes some process-wide globals, which TearDown has to put back for the tests
// that follow.
class Aplicare : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Messages must really open as forms here, so that RaspundeMesajului can read and answer
        // them; TearDown sets the flag again.
        MsgDlgUnattended = false;
        // A global owned by this fixture; TearDown deletes it and clears the pointer.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        // The subunit is set both in the session object and in the database session; the criteria
        // below are all entered for subunit 2.
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT qlv_set_global('SUBUNITATE', '2')");
        conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasa) VALUES (97001, 'Vopsea', 0), "
                      "(97002, 'Pensula', 0)");
        conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97011, 97001, 'Vopsea alba'), "
                      "(97012, 97002, 'Pensula lata')");
        // 31 and 32 give every article a percent; the brush is excepted from both; 33 is cumulated on the gross
        for (int c : {31, 32, 33})
        {
            // Criterion 33 alone gets cumulat 1, which makes its percent count on the original
            // price instead of the already reduced one.
            conn->ExecSQL(QString("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase, tipinterval, cumulat) "
                                  "VALUES (%1, 'Criteriu %1', 3, 0, %2)")
                              .arg(c)
                              .arg(c == 33 ? 1 : 0));
            // The period's key is the criterion times ten, so 31 gets 310, valid from the start of
            // 2024 and thus on the document date used by Engine.
            conn->ExecSQL(QString("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) "
                                  "VALUES (%1, %2, DATE '2024-01-01', 2)")
                              .arg(c * 10)
                              .arg(c));
        }
        // 33 is left out on purpose: with no percents of its own it never comes from an automatic
        // run, and tests put its code on discount lines directly.
        for (int c : {31, 32})
        {
            // Keys are the criterion times 100 plus 1: 31 gives discount 3101, tied to period 310.
            // The interval and the exception below reuse 3101 as their own key.
            conn->ExecSQL(QString("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, "
                                  "codtipsediu) VALUES (%1, %2, 2, %3, 0)")
                              .arg(c * 100 + 1)
                              .arg(c)
                              .arg(c * 10));
            // One interval from 0 with no upper limit, so the quantity and value of a line do not
            // matter. The percent is 0 until Procente sets it.
            conn->ExecSQL(QString("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) "
                                  "VALUES (%1, %1, 0, NULL, 0)")
                              .arg(c * 100 + 1));
            conn->ExecSQL(QString("INSERT INTO discexceptii (coddiscexceptii, coddiscount, codobiect) VALUES "
                                  "(%1, %1, 97012)")
                              .arg(c * 100 + 1));
        }
        // Partner 1 has both criteria, 31 before 32; Engine selects this partner.
        conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES "
                      "(97201, 1, 31, 1), (97202, 1, 32, 2)");
        // The accounts the engine books discount and surcharge lines on, looked up by these
        // constant names.
        ScrieConstanta(conn, 97901, "CDiscountFact", String::number(kDisc));
        ScrieConstanta(conn, 97902, "CMajorareFact", String::number(kMaj));

        // One name per Col enumerator in the same order; the loop below takes the type of each
        // column from its position as well.
        const char *names[] = {"CodLinie", "TipLinie", "DenDiscount", "DenUM", "Cont", "SimbolCont", "CodObiect",
                               "Cant", "PU", "PretOrig", "Valoare", "TVA", "ProcTVA", "AdDim", "ProcDisc", "Coef",
                               "PUReal", "CodCriteriu", "IndexLocal", "Promotionat", "LikiStoc", "DiscManual",
                               "Paritate"};
        for (int i = 0; i < cNumar; ++i)
        {
            const bool text = i == cTip || i == cDen || i == cUM || i == cSimbol;
            const bool intreg = i == cCod || i == cCont || i == cObiect || i == cCodCriteriu || i == cIndexLocal ||
                                i == cPromotionat || i == cDiscManual;
            // What is neither text, integer nor the clearance flag becomes a float, so quantities,
            // prices and percents keep their decimals.
            lines.FieldDefs().Add(names[i],
                                  text ? ftString : intreg ? ftInteger : i == cLikiStoc ? ftBoolean : ftFloat,
                                  text ? 100 : 0);
        }
        lines.CreateDataSet();
        src.SetDataSet(&lines);
    }
    void TearDown() override
    {
        // The engine goes first, while the table and the globals it was created with still exist.
        eng.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk;
        ModuleFixture::TearDown();
    }
    // Sets the percents of criteria 31 and 32. Negative is a discount, positive a surcharge, and 0
    // in both means that the run finds nothing.
    void Procente(double p31, double p32)
    {
        conn->ExecSQL(QString("UPDATE discinterval SET procent = %1 WHERE coddiscinterval = 3101").arg(p31));
        conn->ExecSQL(QString("UPDATE discinterval SET procent = %1 WHERE coddiscinterval = 3201").arg(p32));
    }
    // Replaces a constant whether or not it exists already. The rows are deleted from the values
    // up to the constant itself, because each delete finds its rows through the tables emptied
    // after it; in another order the value rows would be left behind.
    void Constanta(int cod, const char *simbol, const char *valoare)
    {
        conn->ExecSQL(QString("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                              "codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = '%1'))")
                          .arg(simbol));
        conn->ExecSQL(QString("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol "
                              "= '%1')")
                          .arg(simbol));
        conn->ExecSQL(QString("DELETE FROM const1 WHERE simbol = '%1'").arg(simbol));
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    // The form's handler: value and VAT of an article line from its quantity and unit price.
    void Handler(TField *f)
    {
        const String t = lines.Fields(cTip)->AsString();
        // Discount lines have their amounts computed by the engine, and their quantity is a
        // percent, so quantity times price would be wrong for them. A call without a field is
        // ignored.
        if (!f || t == "G" || t == "T")
            return;
        // The engine may call this while the row is already being edited or inserted; Edit is
        // needed just when it is not.
        if (lines.State() != dsEdit && lines.State() != dsInsert)
            lines.Edit();
        // Two pieces at 100 with 19 percent VAT give a value of 200 and a VAT of 38.
        const double v = lines.Fields(cCant)->AsFloat() * lines.Fields(cPU)->AsFloat();
        lines.Fields(cValoare)->SetAsFloat(v);
        lines.Fields(cTVA)->SetAsFloat(v * lines.Fields(cProcTVA)->AsFloat() / 100);
    }
    // Replaces the whole document and the engine. Lines get the codes 1, 2, 3 and so on in the
    // order given, discount lines included, and these are the codes that Doc shows after a
    // reordering.
    void Fill(const std::vector<L> &ls)
    {
        eng.reset();
        lines.EmptyDataSet();
        int cod = 1;
        for (const L &l : ls)
        {
            // These kinds carry no article and no VAT percent of their own.
            const bool disc = String(l.tip) == "G" || String(l.tip) == "T" || String(l.tip) == "X";
            lines.Append();
            lines.Fields(cCod)->SetAsInteger(cod++);
            lines.Fields(cTip)->SetAsString(l.tip);
            lines.Fields(cObiect)->SetAsInteger(disc ? 0 : l.obiect);
            lines.Fields(cCant)->SetAsFloat(l.cant);
            lines.Fields(cPU)->SetAsFloat(l.pret);
            // The original price starts equal to the unit price, so a line has no drift unless a
            // test edits it.
            lines.Fields(cPretOrig)->SetAsFloat(l.pret);
            lines.Fields(cProcTVA)->SetAsFloat(disc ? 0 : 19);
            lines.Fields(cCodCriteriu)->SetAsInteger(l.criteriu);
            lines.Fields(cProcDisc)->SetAsFloat(l.procDisc);
            lines.Fields(cAdDim)->SetAsFloat(l.adDim);
            lines.Fields(cDiscManual)->SetAsInteger(l.manual);
            lines.Fields(cParitate)->SetAsFloat(1);
            lines.Fields(cValoare)->SetAsFloat(l.cant * l.pret);
            lines.Post();
        }
        Engine();
    }
    // Creates the engine over the current rows, with default options. Field changes reach Handler
    // through the callback. IndexLocal and DiscManual get no fld_ position here, although the
    // tests expect the engine to use both columns.
    void Engine()
    {
        eng = std::make_unique<TDiscountIesObj>(&src, [this](TObject *, TField *f) { Handler(f); });
        eng->fld_CodLinie = cCod;
        eng->fld_TipLinie = cTip;
        eng->fld_DenDiscount = cDen;
        eng->fld_DenUM = cUM;
        eng->fld_Cont = cCont;
        eng->fld_SimbolCont = cSimbol;
        eng->fld_Obiect = cObiect;
        eng->fld_Cant = cCant;
        eng->fld_PU = cPU;
        eng->fld_PretOrig = cPretOrig;
        eng->fld_Valoare = cValoare;
        eng->fld_TVA = cTVA;
        eng->fld_ProcTVA = cProcTVA;
        eng->fld_AdDim = cAdDim;
        eng->fld_ProcDisc = cProcDisc;
        eng->fld_CoefDiscMaj = cCoef;
        eng->fld_PUReal = cPUReal;
        eng->fld_CodCriteriu = cCodCriteriu;
        eng->fld_Promotionat = cPromotionat;
        eng->fld_LikiStoc = cLikiStoc;
        eng->fld_Paritate = cParitate;
        eng->FilterManDataSets();
        eng->FCodPart = 1;
        // Inside the working month set in SetUp, after the criteria start and within the
        // promotions that some tests add.
        eng->FDataReferintaDoc = EncodeDate(2024, 6, 15);
    }
    // Reads a column as a number from a record counted from 1. It moves the table's cursor, so a
    // test that depends on the current row has to set it again afterwards.
    double At(int rec, Col c)
    {
        lines.SetRecNo(rec);
        return lines.Fields(c)->AsFloat();
    }
    // The next message is read into mesaj and answered OK.
    void RaspundeMesajului()
    {
        mesaj.clear();
        // The callback runs while the message is open, hence the call before the action that
        // raises it. The cast to a reference throws if another kind of form appears.
        h.ExpectModal(
            [this](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                mesaj = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }
    String Tip(int rec)
    {
        lines.SetRecNo(rec);
        return lines.Fields(cTip)->AsString();
    }
    // kind:percent-or-code per line, in table order
    std::vector<String> Doc()
    {
        std::vector<String> r;
        for (lines.First(); !lines.Eof(); lines.Next())
        {
            const String t = lines.Fields(cTip)->AsString();
            // Article lines are shown by code alone and the others by kind and percent, so a
            // discount of 7.5 on a group reads "G-7.5". The cursor ends after the last row.
            r.push_back(t == "=" || t == "S" ? lines.Fields(cCod)->AsString()
                                             : t + String::number(lines.Fields(cCant)->AsFloat()));
        }
        return r;
    }

    TMemTable lines;
    TDataSource src;
    // Declared after the table and its source, so it is destroyed before them.
    std::unique_ptr<TDiscountIesObj> eng;
    bool oldDesk = false;
    Harness h;
    String mesaj;
};

// Aggregating applies the percents one after the other: -10 and -5 leave 0.9 x 0.95 = 0.855, so
// -14.5, and 10 with -10 leaves 0.99, so -1. Without it they are added, giving -15 and 0.
TEST_F(Aplicare, ColumnModeAggregatesOrSumsThePercents)
{
    struct Caz
    {
        double p31, p32;
        bool agregat;
        double asteptat;
    };
    const std::vector<Caz> cazuri = {{-10, -5, true, -14.5}, {10, -10, true, -1}, {10, 0, true, 10},
                                     {-10, -5, false, -15},  {10, -10, false, 0}, {10, 0, false, 10}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String::number(c.p31) + "/" + String::number(c.p32) + (c.agregat ? " agregat" : "")).toStdString());
        Procente(c.p31, c.p32);
        Fill({{"=", 2, 100}, {"=", 1, 50, 97012}});
        eng->DiscColAgregat = c.agregat;
        eng->CalculDiscounturiAutomate(discColoana, false);
        EXPECT_DOUBLE_EQ(At(1, cProcDisc), c.asteptat);
        // Bit 2 marks a line that received automatic discounts. It is set even when the percents
        // cancel out, as in 10 and -10 summed to 0.
        EXPECT_EQ(int(At(1, cPromotionat)) & 2, 2);
        // the excepted brush gets nothing and is not marked
        EXPECT_EQ(At(2, cProcDisc), 0);
        EXPECT_EQ(int(At(2, cPromotionat)), 0);
        // The run must leave no working state behind: its flag is down, and the manual list and
        // the criteria cursor are gone.
        EXPECT_FALSE(eng->inDiscountAutomat);
        EXPECT_EQ(eng->DiscountManual, nullptr);
        EXPECT_EQ(eng->CriteriiCursor(), nullptr);
    }
}

TEST_F(Aplicare, ColumnModeAndTheDiscountsTypedByHand)
{
    Procente(-10, -5);
    struct Caz
    {
        const char *suprascriu;
        double vopsea, pensula;
    };
    // the paint has an automatic discount, the brush none; both were typed by hand (-3, -7)
    for (const Caz &c : std::vector<Caz>{{"0", -3, -7}, {"1", -15, -7}})
    {
        SCOPED_TRACE(c.suprascriu);
        Constanta(97903, "SuprascriuDiscManual", c.suprascriu);
        Fill({{"=", 2, 100, 97011, 0, -3, 1}, {"=", 1, 50, 97012, 0, -7, 1}});
        eng->CalculDiscounturiAutomate(discColoana, false);
        EXPECT_DOUBLE_EQ(At(1, cProcDisc), c.vopsea);
        EXPECT_DOUBLE_EQ(At(2, cProcDisc), c.pensula);
    }
}

TEST_F(Aplicare, ColumnModeKeepsAClearanceDiscountAndPointsChangeNoLine)
{
    Procente(-10, -5);
    Fill({{"=", 2, 100, 97011, 0, -20}, {"=", 1, 100, 97011, 0, 0}});
    // Fill has no member for the clearance flag, so it is set on the posted rows.
    lines.SetRecNo(1);
    lines.Edit();
    lines.Fields(cLikiStoc)->SetAsBoolean(true);
    lines.Post();
    lines.SetRecNo(2);
    lines.Edit();
    lines.Fields(cLikiStoc)->SetAsBoolean(true);
    lines.Post();
    // a clearance line with its own percent keeps it; one without takes the automatic value
    eng->SkipTestAnalizaLinii = true;
    eng->CalculDiscounturiAutomate(discColoana, false);
    EXPECT_EQ(At(1, cProcDisc), -20);
    EXPECT_EQ(At(2, cProcDisc), -15);

    // points: criteria marked for points count their absolute percents and touch no line
    conn->ExecSQL("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase, tipinterval, puncte) VALUES "
                  "(131, 'Puncte', 3, 0, 1)");
    conn->ExecSQL("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea) VALUES "
                  "(1310, 131, DATE '2024-01-01', 2)");
    conn->ExecSQL("INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu) VALUES "
                  "(13101, 131, 2, 1310, 0)");
    conn->ExecSQL("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) VALUES "
                  "(13101, 13101, 0, NULL, -3)");
    conn->ExecSQL("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal) VALUES (97203, 1, 131, 3)");
    Fill({{"=", 2, 100}, {"=", 1, 50, 97012}});
    eng->Puncte = true;
    eng->CalculDiscounturiAutomate(discColoana, true);
    // Each of the two lines counts 3, the absolute value of -3, which makes 6. The percents of 31
    // and 32 are not part of it.
    EXPECT_DOUBLE_EQ(eng->TotalPuncte, 6);
    EXPECT_EQ(At(1, cProcDisc), 0);
    EXPECT_EQ(At(2, cProcDisc), 0);
}

TEST_F(Aplicare, WithoutAPartnerTheRunStopsWithAMessage)
{
    Procente(-10, -5);
    Fill({{"=", 2, 100}});
    // Set after Fill, since the new engine starts with partner 1.
    eng->FCodPart = 0;
    RaspundeMesajului();
    eng->CalculDiscounturiAutomate(discColoana, false);
    EXPECT_EQ(mesaj, "Nu ai selectat partenerul ...");
    EXPECT_EQ(At(1, cProcDisc), 0);
}

// ---- the grouping ----

struct Grupare
{
    const char *nume;
    int linii;                                                  // lines registered, 1..n
    std::vector<std::pair<char, std::vector<int>>> discounturi; // in FListaDisc order
    std::vector<String> asteptat;                               // line codes, "T"/"G" + discount letter
};

TEST_F(Aplicare, GroupingOrdersLinesAndPlacesTheMarkers)
{
    const std::vector<Grupare> cazuri = {
        {"unul pe toate", 3, {{'A', {1, 2, 3}}}, {"1", "2", "3", "TA"}},
        {"cel mai specific intai", 2, {{'A', {1, 2}}, {'B', {2}}}, {"2", "TB", "1", "TA"}},
        {"doua grupuri", 4, {{'A', {1, 2}}, {'C', {3, 4}}}, {"1", "2", "TA", "3", "4", "GC"}},
        {"linie fara discount la sfarsit", 3, {{'A', {1, 2}}}, {"1", "2", "TA", "3"}},
        {"la egalitate primul", 2, {{'A', {1}}, {'B', {2}}}, {"1", "TA", "2", "GB"}},
        {"la egalitate primul, invers", 2, {{'B', {2}}, {'A', {1}}}, {"2", "TB", "1", "GA"}},
        // B spans a group boundary: line 2 is moved to a group of its own at the head of its group
        {"pe fiecare linie", 3, {{'C', {1, 2, 3}}, {'A', {1, 2}}, {'B', {2, 3}}},
         {"2", "GB", "1", "TA", "3", "GB", "TC"}},
    };
    // One row is enough to get an engine; the grouping works on the registered lists, not on the
    // table.
    Fill({{"=", 1, 10}});
    for (const Grupare &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Both lists keep what was added, so each case starts by emptying them.
        eng->EmptyListaLiniiDoc();
        eng->EmptyListaDisc();
        std::map<char, int> criteriu;
        int n = 0;
        // Codes from 40 upwards in the order of the discounts, so the inverted tie case gives B
        // the lower code.
        for (const auto &d : c.discounturi)
            criteriu[d.first] = 40 + n++;
        // each line's discounts in the order of the discounts
        for (int linie = 1; linie <= c.linii; ++linie)
        {
            // Criterion 0 registers the line itself; without it a line with no discount would be
            // missing from the result.
            eng->AddLinieDoc(linie, 0, 0);
            for (const auto &d : c.discounturi)
                if (std::count(d.second.begin(), d.second.end(), linie))
                    eng->AddLinieDoc(linie, criteriu[d.first], -1);
        }
        // The same relation from the other side, discount to lines. It must agree with the lines
        // registered above.
        for (const auto &d : c.discounturi)
            for (int linie : d.second)
                eng->AddDiscount(linie, criteriu[d.first], -1);
        std::vector<String> out;
        eng->GrupeazaDiscounturi(out);
        std::vector<String> citit;
        for (const String &x : out)
        {
            if (x.startsWith('G') || x.startsWith('T'))
            {
                // A marker is the kind, then the criterion in 20 characters, then the percent. The
                // code is turned back into its letter for the comparison.
                const int cr = x.mid(1, 20).trimmed().toInt();
                for (const auto &[lit, cod] : criteriu)
                    if (cod == cr)
                        citit.push_back(String(x.at(0)) + QChar(lit));
            }
            else
                citit.push_back(String::number(x.toLongLong()));
        }
        EXPECT_EQ(citit, c.asteptat);
        // Grouping uses up the line lists of the discounts, so another run needs them registered
        // again.
        for (const auto &g : eng->FListaDisc)
            EXPECT_TRUE(g.Linii.empty());
    }
}

// ---- line mode ----

TEST_F(Aplicare, RebuildNumbersTheLinesAndKeepsTheOnesNotNamed)
{
    Fill({{"=", 2, 100}, {"=", 1, 50}, {"=", 3, 10}});
    const std::vector<String> iesire = {TDiscountIesObj::CodLinieStr(2), TDiscountIesObj::CodLinieStr(1),
                                        "G" + TDiscountIesObj::CheieDiscount(31, -7.5),
                                        "T" + TDiscountIesObj::CheieDiscount(32, 4)};
    // The percent starts after the kind and the 20 characters of the criterion, padded on the left
    // and with two decimals.
    EXPECT_EQ(iesire[2].mid(21), "  -7.50");
    eng->RefaLiniiDinLista(iesire, false);
    // line 3 is named nowhere (a returned line the gathering left out): it stays, after the others
    ASSERT_EQ(lines.RecordCount(), 5);
    EXPECT_EQ(Doc(), (std::vector<String>{"2", "1", "G-7.5", "T4", "3"}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(At(i, cIndexLocal), i);
    EXPECT_EQ(At(3, cCont), kDisc);
    EXPECT_EQ(At(3, cCodCriteriu), 31);
    // a surcharge books on the surcharge account, unless the caller wants the discount account for all
    EXPECT_EQ(At(4, cCont), kMaj);

    Fill({{"=", 2, 100}, {"=", 1, 50}});
    eng->RefaLiniiDinLista({TDiscountIesObj::CodLinieStr(1), "T" + TDiscountIesObj::CheieDiscount(32, 4)}, true);
    EXPECT_EQ(Doc(), (std::vector<String>{"1", "T4", "2"}));
    EXPECT_EQ(At(2, cCont), kDisc);
}

TEST_F(Aplicare, ARebuildThatFailsPutsEveryLineBack)
{
    Fill({{"=", 2, 100}, {"=", 1, 50}, {"=", 3, 10}});
    lines.BeforePost = [](TDataSet *d)
    {
        if (d->FieldByName("TipLinie")->AsString() == "G")
            throw Exception("refuzat");
    };
    EXPECT_THROW(eng->RefaLiniiDinLista({TDiscountIesObj::CodLinieStr(1),
                                         "G" + TDiscountIesObj::CheieDiscount(31, -5),
                                         TDiscountIesObj::CodLinieStr(2), TDiscountIesObj::CodLinieStr(3)},
                                        false),
                 Exception);
    lines.BeforePost = nullptr;
    std::vector<String> d = Doc();
    // Sorted because the order after a failure is not checked, just that the three lines are back,
    // once each, and no discount line remains.
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, (std::vector<String>{"1", "2", "3"}));
}

TEST_F(Aplicare, LineModeGroupsTheLinesOfCommonDiscounts)
{
    // the paint has 31 and 32, the brush none of them; the second paint line has both too
    Procente(-4, -2);
    // The last row is an old discount line; the run must drop it before it adds its own, or the
    // count below would be six.
    Fill({{"=", 2, 100}, {"=", 1, 50, 97012}, {"=", 1, 80}, {"G", -1}});
    int ridicat = 0;
    eng->AfterDiscAutomatApplied = [&](TObject *) { ++ridicat; };
    eng->CalculDiscounturiAutomate(discLinie, false);
    EXPECT_EQ(ridicat, 1);
    // the old discount line went; the paint lines stand together under both discounts, the brush after them
    const std::vector<String> d = Doc();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0], "1");
    EXPECT_EQ(d[1], "3");
    EXPECT_EQ(d[4], "2");
    // Both discounts cover the same lines, so their order is left open. Both are "T", as the paint
    // lines are all that stands above them.
    std::vector<String> marcaje = {d[2], d[3]};
    std::sort(marcaje.begin(), marcaje.end());
    EXPECT_EQ(marcaje, (std::vector<String>{"T-2", "T-4"}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(At(i, cIndexLocal), i);
    EXPECT_EQ(At(3, cCont), kDisc);

    // nothing found: the old discount lines are gone all the same, and the message says so
    Procente(0, 0);
    // Percents of 0 count as no discount found, although the criteria still match the paint.
    Fill({{"=", 2, 100}, {"G", -1}});
    RaspundeMesajului();
    eng->CalculDiscounturiAutomate(discLinie, false);
    EXPECT_EQ(mesaj, "Nu gasesc discount/majorari pentru nici un articol !");
    EXPECT_EQ(Doc(), (std::vector<String>{"1"}));
}

// ---- cancelling ----

TEST_F(Aplicare, CancellingLeavesProtectedManualDiscounts)
{
    struct Caz
    {
        const char *suprascriu;
        TTipDiscount tip;
        double procDisc, adDim; // of the manual line afterwards
    };
    // With "0" the hand-typed percent and its surcharge survive in both modes; with "1" both are
    // cleared.
    const std::vector<Caz> cazuri = {
        {"0", discColoana, -7, 5}, {"0", discLinie, -7, 5}, {"1", discColoana, 0, 0}, {"1", discLinie, 0, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String(c.suprascriu) + (c.tip == discLinie ? " linie" : " coloana")).toStdString());
        Constanta(97903, "SuprascriuDiscManual", c.suprascriu);
        Fill({{"=", 1, 10, 97011, 0, -7, 1, 5}, {"=", 1, 10, 97011, 0, -3, 0, 2}, {"G", -5}, {"T", -1}, {"X", 3},
              {"=", 1, 10, 97012, 0, -2}});
        std::vector<std::pair<String, double>> manual;
        // The engine collects the code and percent of each manual line here, whatever the constant
        // says. It points to a local vector, so it is reset right after the call.
        eng->DiscountManual = &manual;
        eng->AnuleazaDiscounturi(c.tip);
        eng->DiscountManual = nullptr;
        EXPECT_EQ(manual, (std::vector<std::pair<String, double>>{{"1", -7}}));
        EXPECT_EQ(At(1, cProcDisc), c.procDisc);
        EXPECT_EQ(At(1, cAdDim), c.adDim);
        EXPECT_EQ(At(2, cProcDisc), 0);
        EXPECT_EQ(At(2, cAdDim), 0);
        // line mode removes every discount and charge line
        EXPECT_EQ(lines.RecordCount(), c.tip == discLinie ? 3 : 6);
    }
    // column mode restricted to one article, and lines marked as that article otherwise left alone
    Constanta(97903, "SuprascriuDiscManual", "0");
    Fill({{"=", 1, 10, 97011, 0, -3}, {"=", 1, 10, 97012, 0, -2}});
    // Just the brush is cancelled; the paint keeps its -3.
    eng->DoarArticolul = 97012;
    eng->AnuleazaDiscounturi(discColoana);
    EXPECT_EQ(At(1, cProcDisc), -3);
    EXPECT_EQ(At(2, cProcDisc), 0);
    lines.SetRecNo(1);
    lines.Edit();
    // With bit 4 set the line is skipped even though it also has bit 2: the percent stays, and the
    // mark goes from 6 to 7.
    lines.Fields(cPromotionat)->SetAsInteger(4 | 2);
    lines.Post();
    eng->DoarArticolul = 0;
    eng->AnuleazaDiscounturi(discColoana);
    EXPECT_EQ(At(1, cProcDisc), -3);
    EXPECT_EQ(At(1, cPromotionat), 6);
}

// ---- prices under discount lines ----

TEST_F(Aplicare, CoefficientsOfTheArticleLinesUnderDiscountLines)
{
    struct Caz
    {
        const char *nume;
        std::vector<L> doc;
        std::vector<std::pair<int, double>> coef; // line, coefficient
    };
    const std::vector<Caz> cazuri = {
        {"T net", {{"=", 1, 100}, {"=", 1, 100}, {"T", -10}}, {{1, 0.9}, {2, 0.9}}},
        // the gross "T" (criterion 33) adds its percent of the original price, the net "G" multiplies
        {"G net, T brut", {{"=", 1, 100}, {"G", -5}, {"=", 1, 100}, {"T", -10, 0, 0, 33}}, {{1, 0.85}, {3, 0.9}}},
        // a group discount does not reach the lines above the next run of discount lines
        {"grupuri separate", {{"=", 1, 100}, {"G", -5}, {"=", 1, 100}, {"G", -10}}, {{1, 0.95}, {3, 0.9}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fill(c.doc);
        eng->CalculDiscountTotal();
        for (const auto &[rec, coef] : c.coef)
        {
            EXPECT_NEAR(At(rec, cCoef), coef, 1e-9) << rec;
            // The discounts of lines show in the coefficient; the unit price itself is not
            // reduced.
            EXPECT_EQ(At(rec, cPU), 100) << rec;
        }
    }
    // the line's own surcharge goes into its price and its coefficient
    Fill({{"=", 1, 50, 97011, 0, 0, 0, 20}, {"T", -10}});
    eng->CalculDiscountTotal();
    EXPECT_NEAR(At(1, cPU), 60, 1e-9);
    EXPECT_NEAR(At(1, cCoef), 1.2 * 0.9, 1e-9);
    // a line whose price drifted from the original without any discount goes back to it
    Fill({{"=", 1, 40}, {"T", 0}});
    lines.SetRecNo(1);
    lines.Edit();
    // Neither a surcharge nor a percent explains 35 against the original 40, so the original price
    // wins.
    lines.Fields(cPU)->SetAsFloat(35);
    lines.Post();
    eng->CalculDiscountTotal();
    EXPECT_EQ(At(1, cPU), 40);
    EXPECT_EQ(At(1, cPretOrig), 40);
}

TEST_F(Aplicare, WithoutAnOriginalPriceColumnThePriceStays)
{
    Fill({{"=", 1, 100}, {"G", -5}, {"=", 1, 100}, {"T", -10, 0, 0, 33}});
    // -1 stands for a column the document does not have.
    eng->fld_PretOrig = -1;
    eng->CalculDiscountTotal();
    EXPECT_EQ(At(1, cPU), 100);
    // The reductions still add up: 0.05 from the group and 0.10 from the total line leave 0.85.
    EXPECT_NEAR(At(1, cCoef), 0.95 + 0.9 + 1 - 2, 1e-9);
}

TEST_F(Aplicare, CustomerRuleComputesPerUnitOnTheCumulatedBase)
{
    struct Caz
    {
        int critG, critT;
        double unitT, coef;
    };
    // 33 is gross; 0 is no raw criterion (net)
    for (const Caz &c : std::vector<Caz>{{0, 0, -4.5, 0.855}, {33, 33, -5, 0.85}, {33, 0, -4.5, 0.855}})
    {
        SCOPED_TRACE((String::number(c.critG) + "/" + String::number(c.critT)).toStdString());
        Fill({{"=", 3, 100}, {"G", -10, 0, 0, c.critG}, {"T", -5, 0, 0, c.critT}});
        eng->DiscountBrelmont = true;
        int coefRaised = 0;
        eng->OnCoefDiscMajChanged = [&](TDataSet *) { ++coefRaised; };
        eng->CalculDiscountTotal();
        EXPECT_NEAR(At(1, cCoef), c.coef, 1e-9);
        EXPECT_NEAR(At(1, cPUReal), c.coef * 100, 1e-9);
        // Raised once for the whole calculation, not for each line.
        EXPECT_EQ(coefRaised, 1);
        // the discount lines' values are the unit amounts times the base quantity, VAT 19% of them
        EXPECT_NEAR(At(2, cValoare), -30, 1e-9);
        // The discount line itself has a VAT percent of 0 from Fill, so the 19 comes from the
        // article above: 19 percent of -30 is -5.7.
        EXPECT_NEAR(At(2, cTVA), -5.7, 1e-9);
        EXPECT_NEAR(At(3, cValoare), 3 * c.unitT, 1e-9);
    }
}

// ---- regrouping ----

TEST_F(Aplicare, RegroupingRebuildsFromTheDiscountLinesAndKeepsTheCharges)
{
    // Codes run over all rows, so the articles are 1, 2 and 4. No percents are set in the
    // database: the discounts are taken from the "G" and "T" lines themselves.
    Fill({{"=", 1, 10}, {"=", 1, 20}, {"G", 5, 0, 0, 31}, {"=", 1, 30}, {"T", -10, 0, 0, 32}, {"X", 3}});
    int ridicat = 0;
    eng->AfterDiscAutomatApplied = [&](TObject *) { ++ridicat; };
    eng->OptimizeazaAplicareDiscLinie();
    EXPECT_EQ(ridicat, 1);
    // the group line becomes a total one (the first two lines are then all that is above it); the customs
    // tax line is no discount of the partner and stays
    EXPECT_EQ(Doc(), (std::vector<String>{"1", "2", "T5", "4", "T-10", "X3"}));
    // every regrouped line on the discount account, even the surcharge
    EXPECT_EQ(At(3, cCont), kDisc);
    EXPECT_EQ(At(5, cCont), kDisc);
    EXPECT_EQ(At(3, cCodCriteriu), 31);

    // no discount line: nothing to place, nothing raised
    Fill({{"=", 1, 10}, {"=", 1, 20}});
    ridicat = 0;
    eng->AfterDiscAutomatApplied = [&](TObject *) { ++ridicat; };
    eng->OptimizeazaAplicareDiscLinie();
    EXPECT_EQ(ridicat, 0);
    EXPECT_EQ(Doc(), (std::vector<String>{"1", "2"}));
}

TEST_F(Aplicare, PromotionLinksAndCriterionNames)
{
    Procente(-10, 0);
    // Switches off promotions that may already be in the test data, so the one inserted next is
    // the only one that can apply.
    conn->ExecSQL("UPDATE promo SET operat = 0 WHERE codpromo < 97000");
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, operat, anulat, demana, tippromotie, tipconditie, datastart, "
                  "dataend) VALUES (97601, 'Vara', 1, 0, 0, 2, 0, DATE '2024-01-01', DATE '2024-12-31')");
    conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, procdisc) VALUES (97711, 97601, 97011, 0, "
                  "5)");
    Fill({{"=", 2, 100}, {"=", 1, 50, 97012}});
    // Promotions are looked up in the new tables just when this is set, and it has to follow Fill.
    eng->FPromotieStilNou = true;
    eng->fld_CodPromo1 = cIndexLocal; // any integer column stands in for the promotion line here
    eng->CalculDiscounturiAutomate(discColoana, false);
    // the promoted line points to its promotion line; the brush has none
    EXPECT_EQ(At(1, cIndexLocal), 97711);
    EXPECT_EQ(At(2, cIndexLocal), 0);

    // A finished run leaves no criteria cursor, so it is made again before names can be asked for.
    eng->MakeCriteriiCursor();
    EXPECT_EQ(eng->GetDenCriteriu(8), "Articole promotionale");
    EXPECT_EQ(eng->GetDenCriteriu(31), "Criteriu 31");
    // An unknown code gives an empty name and no error.
    EXPECT_EQ(eng->GetDenCriteriu(99999), "");

    // a discount line of a fixed value, between the two events
    std::vector<String> ev;
    eng->BeforeApplyDiscount = [&](TObject *) { ev.push_back("inainte"); };
    eng->AfterApplyDiscount = [&](TObject *) { ev.push_back("dupa"); };
    eng->AdaugaLinieDiscountValoric('G', -12.5);
    EXPECT_EQ(ev, (std::vector<String>{"inainte", "dupa"}));
    // The new line is the third row, after the two article lines, and holds a fixed amount where
    // the others hold a percent.
    EXPECT_EQ(Tip(3), "G");
    EXPECT_EQ(At(3, cValoare), -12.5);
    EXPECT_EQ(At(3, cCont), kDisc);
}

TEST_F(Aplicare, EditingATotalLineOffersItAndTakesTheAccountWithoutAsking)
{
    Fill({{"=", 1, 100}, {"T", -5}});
    // The dialog edits the current row, so the cursor is put on the "T" line first.
    lines.SetRecNo(2);
    int rand = -1;
    String titlu;
    // Two dialogs open one after the other, the list of kinds and then the percent panel, and
    // their answers are queued in that order.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
            // Lets the dialog finish its pending work before the selected row is read.
            h.ProcessMessages();
            rand = f.Grid->Row();
            titlu = f.Caption();
            h.Key(f.Grid, VK_RETURN);
        });
    // the percent panel: the value stays as it is
    h.ExpectModal([&](TCustomForm &m) { h.Key(dynamic_cast<TQlvDataPanelFrm &>(m).MainFieldEdit, VK_RETURN); });
    std::vector<String> ev;
    eng->BeforeApplyDiscount = [&](TObject *) { ev.push_back("inainte"); };
    eng->AfterApplyDiscount = [&](TObject *) { ev.push_back("dupa"); };
    EXPECT_TRUE(eng->SelectTipDiscount(nullptr, nullptr, false));
    // The list opens on the row of the line's present kind. The starting value of -1 would show
    // that the dialog never came up.
    EXPECT_EQ(rand, 1);
    EXPECT_EQ(titlu, "Tip discount / majorare");
    // editing raises only the closing event; without the chart's right the discount account is taken
    EXPECT_EQ(ev, (std::vector<String>{"dupa"}));
    EXPECT_EQ(Tip(2), "T");
    EXPECT_EQ(At(2, cCont), kDisc);
    EXPECT_EQ(At(2, cCant), -5);
}

TEST_F(Aplicare, RegroupingGivesAPromotionalArticleItsPromotionDiscount)
{
    conn->ExecSQL("UPDATE promo SET operat = 0 WHERE codpromo < 97000");
    conn->ExecSQL("INSERT INTO promo (codpromo, denumire, operat, anulat, demana, tippromotie, tipconditie, datastart, "
                  "dataend) VALUES (97601, 'Vara', 1, 0, 0, 2, 0, DATE '2024-01-01', DATE '2024-12-31')");
    // The percent is stored as a positive 5 but ends up on the document as a discount of -5.
    conn->ExecSQL("INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, procdisc) VALUES (97711, 97601, 97012, 0, "
                  "5)");
    Fill({{"=", 1, 10}, {"G", -10, 0, 0, 31}, {"=", 1, 20, 97012}});
    eng->FPromotieStilNou = true;
    eng->OptimizeazaAplicareDiscLinie();
    // the brush takes the promotion's percent as a discount (criterion 8) and is registered first
    EXPECT_EQ(Doc(), (std::vector<String>{"3", "T-5", "1", "G-10"}));
    EXPECT_EQ(At(2, cCodCriteriu), 8);
}
} // namespace
