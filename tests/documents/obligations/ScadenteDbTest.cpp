// The obligations of an input document over the sandbox: its journal lines turned into totals by partner account,
// the rows written from them with their rounding, the deletions a settled obligation refuses, the delivery-note
// obligations, the due-date shares of the lines and the checks of the terms grid; messages and questions are
// answered through the headless driver.
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/CObligPIF.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <memory>
#include <tuple>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// The partner whose journal sides count. The storno fixture writes the same code as a literal 501
// in its SQL for codpart, so a change here has to be made there as well.
constexpr int32_t Part = 501;

// One journal entry in positional order: the four debit fields, the four credit fields, then the
// amount. The tests fill it with brace lists, so reordering the fields would silently swap the
// sides of their entries.
struct Linie
{
    int32_t CodBazaD, TipBazaD, IContD, TipContD, CodBazaC, TipBazaC, IContC, TipContC;
    double Valoare;
    // The zero defaults let an entry that needs no cost centre or analysis node stop after the
    // amount.
    int32_t Centru = 0, Nod = 0;
};

// A test calls Document to open the module and build the obligations object o, then Jurnal for the
// journal entries and, if needed, Rand for rows that already exist. It then runs Check, or
// LoadScadenteFromJurnal when the totals alone matter, and reads the outcome as one string through
// Totaluri or Randuri.
class Scadente : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        // new documents are added in the session's document subunit
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // The subunit is held in three places: this global, the session's variables and the
        // database session. They are set together so that rows added by the program and rows read
        // by SQL agree on 1792; the global is put back in TearDown.
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
    }
    void TearDown() override
    {
        // The obligations object was built over tables of IntrariDB, so it goes before the module
        // that holds them.
        o.reset();
        // The loop ends when IntrariDB becomes null, so it relies on ReleaseModule clearing the
        // pointer after the last release. It also covers a test that stopped halfway without
        // releasing its module.
        while (IntrariDB)
        {
            // A test may already have closed the table itself, hence the check before closing.
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // A new document of the type being added, operated, with the partner's monthly accounts and an obligations
    // object carrying the input meanings.
    template <typename T = TObligPIF> void Document(int32_t Tip, double ValDoc, double TVADoc, bool Avize = false)
    {
        // This fills the global IntrariDB. Tests that call Document more than once release the
        // module between the calls, so that each case starts with fresh working tables.
        TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
        IntrariDB->SetTag(Tip);
        TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IntrariDB->IntrTable->Open();
        T_()->NetAppend();
        // Operated and not cancelled is the state in which obligations get written. Tests of the
        // other states overwrite these two fields after Document returns.
        T_()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        T_()->Fields(fINTRARI_Anulat)->SetAsInteger(0);
        // These are account symbols, while the journal entries name accounts by ICont. The two
        // meet in the tests: the picker rows pair 409 with ICont 4, and the message about a
        // settled obligation shows 462 for ICont 9.
        TDataSet *p = IntrariDB->IoPartDoc;
        p->Append();
        p->Fields(0)->SetAsInteger(Part);
        p->Fields(3)->SetAsInteger(401);  // supplier
        p->Fields(5)->SetAsInteger(409);  // supplier advances
        p->Fields(7)->SetAsInteger(408);  // supplier delivery notes
        p->Fields(10)->SetAsInteger(462); // sundry creditors
        p->Post();
        // T lets a test put a derived class such as TObligAvize behind the same pointer. The
        // object works on the module's own tables, so what Jurnal and Rand write later is in the
        // tables it was given.
        o = std::make_unique<T>(T_(), IntrariDB->IoPartDoc, IntrariDB->Jurnal1Doc);
        o->FCodPart = Part;
        o->TipDoc = Tip;
        o->ValDoc = ValDoc;
        o->TVADoc = TVADoc;
        o->FDataReferinta = EncodeDate(2024, 1, 10);
        auto *g = IntrariDB->General;
        auto *ob = IntrariDB->ObligPIF;
        // A delivery-note document carries the delivery-note meaning alone; the early return keeps
        // the three invoice meanings off it.
        if (Avize)
        {
            o->AddScadentaElement(new TObligPIFElement(g, ob, tsAvizeFurn, true));
            return;
        }
        o->AddScadentaElement(new TObligPIFElement(g, ob, tsObligFurn, true));
        o->AddScadentaElement(new TObligPIFElement(g, ob, tsAvansFurn, false));
        o->AddScadentaElement(new TObligPIFElement(g, ob, tsGarantieFurn, false));
    }
    // The table is looked up through IntrariDB at each call rather than kept, because several
    // tests release the module and allocate it again, which would leave a stored pointer dangling.
    static TQlvDBMasterTable *T_() { return IntrariDB->IntrTable; }
    void Jurnal(const std::vector<Linie> &L)
    {
        TDataSet *j = IntrariDB->Jurnal1Doc;
        // The keys restart at 1 on every call, so a second call on the same module would repeat
        // them. Tests pass their whole journal in one call.
        int cod = 1;
        for (const Linie &l : L)
        {
            j->Append();
            j->FieldByName("CODJURNAL1")->SetAsInteger(cod++);
            j->FieldByName("CODBAZAD")->SetAsInteger(l.CodBazaD);
            j->FieldByName("TIPBAZAD")->SetAsInteger(l.TipBazaD);
            j->FieldByName("ICONTD")->SetAsInteger(l.IContD);
            j->FieldByName("TIPCONTD")->SetAsInteger(l.TipContD);
            j->FieldByName("CODBAZAC")->SetAsInteger(l.CodBazaC);
            j->FieldByName("TIPBAZAC")->SetAsInteger(l.TipBazaC);
            j->FieldByName("ICONTC")->SetAsInteger(l.IContC);
            j->FieldByName("TIPCONTC")->SetAsInteger(l.TipContC);
            j->FieldByName("VALOARE")->SetAsFloat(l.Valoare);
            j->FieldByName("CODCENTRU")->SetAsInteger(l.Centru);
            j->FieldByName("CODANALIZANOD")->SetAsInteger(l.Nod);
            j->Post();
        }
    }
    // The totals of a meaning: "account:value/VAT[@rate]" in order.
    String Totaluri(int32_t Semnif)
    {
        String s;
        // A missing element answers "-", while an element without totals answers an empty string,
        // so an expected empty string also proves that the element is there.
        TObligPIFElement *e = o->GetElementScadenta(Semnif);
        if (!e)
            return "-";
        for (const TGrupareOblig &t : e->FTotaluri)
        {
            // The invariant settings keep the point as decimal separator whatever the locale, so
            // the expected strings hold on any machine.
            s += IntToStr(t.ICont) + ":" + FormatFloat("0.00", t.Valoare, InvariantFormatSettings()) + "/" +
                 FormatFloat("0.00", t.TVA, InvariantFormatSettings());
            if (t.ProcTVA != 0)
                s += "@" + FormatFloat("0.00", t.ProcTVA, InvariantFormatSettings());
            s += ";";
        }
        return s;
    }
    // The obligation rows of a meaning: "account:value" by key.
    String Randuri(int32_t Semnif)
    {
        TObligPIFElement *e = o->GetElementScadenta(Semnif);
        TMemTable c;
        // The filter and the index are set on a clone, which has its own position and order, so
        // reading the rows does not disturb the cursor of the document's table.
        c.CloneCursor(*e->FObligOriginal, true);
        c.SetFilter("Semnificatie = " + IntToStr(Semnif));
        c.SetFiltered(true);
        c.SetIndexFieldNames("CodObligPIF");
        String s;
        for (c.First(); !c.Eof(); c.Next())
            s += c.FieldByName("ICont")->AsString() + ":" +
                 FormatFloat("0.00", c.FieldByName("Valoare")->AsFloat(), InvariantFormatSettings()) + ";";
        return s;
    }
    // An obligation row already in the document.
    void Rand(int64_t Cod, int32_t Semnif, int32_t ICont, double Valoare, double Procent, TDateTime Termen = 0)
    {
        TDataSet *d = IntrariDB->ObligPIF;
        d->Append();
        // The tests pass negative keys for rows that have no counterpart on the server, and 77001
        // and 77002 for rows they first insert into obligpif.
        d->Fields(fOBLIGPIF::CodObligPIF)->SetAsLargeInt(Cod);
        d->Fields(fOBLIGPIF::Semnificatie)->SetAsInteger(Semnif);
        d->Fields(fOBLIGPIF::ICont)->SetAsInteger(ICont);
        d->Fields(fOBLIGPIF::Valoare)->SetAsFloat(Valoare);
        d->Fields(fOBLIGPIF::Procent)->SetAsFloat(Procent);
        d->Fields(fOBLIGPIF::CodPart)->SetAsInteger(Part);
        d->Fields(fOBLIGPIF::Zile)->SetAsInteger(30);
        // A zero date means no term was given, and the field is then left unset instead of
        // receiving the zero date.
        if (double(Termen) != 0)
            d->Fields(fOBLIGPIF::Termen)->SetAsDateTime(Termen);
        d->Post();
    }
    bool Check(bool FromJurnal = true)
    {
        bool abort = false;
        // Rand writes straight into the module's table, past the object, so its clone is refreshed
        // before the check runs.
        o->RefreshClone();
        o->CheckScadente(FromJurnal, abort);
        // True means that the save has to stop. The flag starts false and CheckScadente receives
        // it as an argument to change.
        return abort;
    }
    // Held as the base type even when Document built a TObligAvize; the delivery-note test casts
    // it back to reach the derived field.
    std::unique_ptr<TObligPIF> o;
    int64_t oldSub = 0;
};

// ---- journal analysis ----

struct CazJurnal
{
    const char *Nume;
    std::vector<Linie> Linii;
    int32_t Moneda;
    // The rate divides when Moneda is a foreign currency. With Moneda 0 it is ignored, even when
    // it is 5.
    double Curs;
    const char *Furn; // totals of 100
};

TEST_F(Scadente, TheJournalGivesOneTotalPerSupplierAccountWithItsSignVatAndRate)
{
    // The counter-account's type decides between value and VAT: 100 gives value, 200 or -200 gives
    // VAT. A credit of the partner's account adds and a debit subtracts, so 100 less 30 leaves 70.
    // In the currency case both parts are divided by 5: 500 becomes 100 of value and 95 becomes 19
    // of VAT.
    const CazJurnal cazuri[] = {
        {"two lines on the supplier account", {{0, 0, 0, 100, Part, 300, 2, 0, 60}, {0, 0, 0, 100, Part, 300, 2, 0, 40}},
         0, 0, "2:100.00/0.00;"},
        {"another partner's side is ignored", {{0, 0, 0, 100, 999, 300, 2, 0, 60}, {0, 0, 0, 100, Part, 300, 2, 0, 40}},
         0, 0, "2:40.00/0.00;"},
        {"a debit of the supplier account subtracts",
         {{0, 0, 0, 100, Part, 300, 2, 0, 100}, {Part, 300, 2, 0, 0, 0, 0, 100, 30}}, 0, 0, "2:70.00/0.00;"},
        {"a VAT counter-account makes it VAT", {{0, 0, 0, 200, Part, 300, 2, 0, 19}}, 0, 0, "2:0.00/19.00;"},
        {"a reversed VAT counter-account is VAT too", {{0, 0, 0, -200, Part, 300, 2, 0, 19}}, 0, 0, "2:0.00/19.00;"},
        {"an account outside the obligation accounts", {{0, 0, 0, 100, Part, 300, 4, 0, 50}}, 0, 0, ""},
        {"two accounts keep their order", {{0, 0, 0, 100, Part, 300, 9, 0, 5}, {0, 0, 0, 100, Part, 300, 2, 0, 7}},
         0, 0, "9:5.00/0.00;2:7.00/0.00;"},
        {"a currency document divides by the rate", {{0, 0, 0, 100, Part, 300, 2, 0, 500}, {0, 0, 0, 200, Part, 300, 2, 0, 95}},
         2, 5, "2:100.00/19.00;"},
        {"the local currency does not divide", {{0, 0, 0, 100, Part, 300, 2, 0, 500}}, 0, 5, "2:500.00/0.00;"},
    };
    for (const CazJurnal &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The document's value can stay zero because this test reads the totals and does not write
        // rows, so nothing is compared with the document.
        Document(1, 0, 0);
        Jurnal(c.Linii);
        o->FMoneda = c.Moneda;
        o->FCurs = c.Curs;
        o->LoadScadenteFromJurnal();
        EXPECT_EQ(Totaluri(tsObligFurn), String(c.Furn));
        // The order matters: first the object that uses the tables, then the uncommitted document,
        // then the table, and last the module. The next case then allocates it anew.
        o.reset();
        T_()->NetCancel();
        T_()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(Scadente, AnUnoperatedOrCancelledDocumentGetsNoRowsAndNoAbort)
{
    for (const char *camp : {"Operat", "Anulat"})
    {
        SCOPED_TRACE(camp);
        Document(1, 100, 0);
        Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 100}});
        // Operat is set to 0 in the first pass and Anulat to 1 in the second, so each condition is
        // tried with the other field left in its normal state.
        T_()->FieldByName(camp)->SetAsInteger(String(camp) == "Operat" ? 0 : 1);
        EXPECT_FALSE(Check());
        EXPECT_EQ(Randuri(tsObligFurn), String());
        EXPECT_EQ(IntrariDB->General->RecordCount(), 0);
        o.reset();
        T_()->NetCancel();
        T_()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// The customs element takes the entry of base type 1000. It stays 50 although the document has a
// currency at rate 5, and it counts as value although its counter-account is of the VAT type 200.
// The ordinary supplier entry of 70 appears in neither total.
TEST_F(Scadente, CustomsElementTakesOnlyItsBaseKindUnconvertedAndUnsplit)
{
    Document(1, 0, 0);
    o->AddScadentaElement(new TObligPIFElement(IntrariDB->General, IntrariDB->ObligPIF, tsObligVama, false));
    o->FMoneda = 2;
    o->FCurs = 5;
    Jurnal({{0, 0, 0, 200, Part, 1000, 2, 0, 50}, {0, 0, 0, 100, Part, 300, 2, 0, 70}});
    o->LoadScadenteFromJurnal();
    EXPECT_EQ(Totaluri(tsObligVama), String("2:50.00/0.00;"));
    EXPECT_EQ(Totaluri(tsObligFurn), String());
}

// The amounts come from the document's lines grouped by rate, not from the journal entries. At 19
// % the lines give 100 + 10 = 110 with VAT 19 + 1.9 = 20.90, and at 9 % they give 50 with 4.50.
// Two journal entries on account 4 must not make these appear twice.
TEST_F(Scadente, AdvanceLinesOfOneAccountAndCentreAreTakenOnceWithARecordPerStornoRate)
{
    Document(1, 0, 0);
    TDataSet *l = IntrariDB->Intrari1;
    auto *s = new TStornoAvans(l, IntrariDB->General, IntrariDB->ObligPIF, IntrariDB->OBLIGPIFINITIAL,
                               IntrariDB->Stingere, IntrariDB->StingereInitial, tsStornoAvansFurn);
    // The storno object reads the lines by field index, so it must be told which columns hold the
    // line type and the account before the totals are loaded.
    s->fld_TipLinie = fINTRARI1_TipLinie;
    s->fld_ContServ = fINTRARI1_ContServ;
    o->AddElementStorno(s);
    for (const auto &[proc, val, tva] : {std::tuple{19.0, 100.0, 19.0}, {9.0, 50.0, 4.5}, {19.0, 10.0, 1.9}})
    {
        l->Append();
        // Type "V" together with the partner's advance account 409 is what marks a line as the
        // reversal of an advance.
        l->Fields(fINTRARI1_TipLinie)->SetAsString("V");
        l->Fields(fINTRARI1_ContServ)->SetAsInteger(409);
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(proc);
        l->Fields(fINTRARI1_Valoare)->SetAsFloat(val);
        l->Fields(fINTRARI1_TVA)->SetAsFloat(tva);
        l->Post();
    }
    // two advance journal lines of the account and centre, and the currency leaves storno amounts alone
    o->FMoneda = 2;
    // Were the rate applied, 110 would come out as 22. The expected totals show the storno amounts
    // untouched.
    o->FCurs = 5;
    Jurnal({{Part, 800, 4, 0, 0, 0, 0, 400, 110}, {Part, 800, 4, 0, 0, 0, 0, 700, 50}});
    o->LoadScadenteFromJurnal();
    EXPECT_EQ(Totaluri(tsAvansFurn), String("4:110.00/20.90@0.19;4:50.00/4.50@0.09;"));
}

TEST_F(Scadente, AnInvoiceOnDeliveryNotesWithSplitVatMovesTheVatLinesIntoTheShare)
{
    Document(9, 0, 0);
    o->FSplitTVA = 1;
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 100},
            {0, 200, 3, 200, 0, 200, 5, 200, -19},
            {0, 0, 5, -200, 0, 200, 5, 200, 4}});
    // The two VAT entries do not name the partner, yet their 19 and 4 are moved inside the
    // supplier's total: 23 becomes VAT and 100 - 23 = 77 stays as value. The obligation still adds
    // up to 100.
    o->LoadScadenteFromJurnal();
    EXPECT_EQ(o->IConTVAFactlaAviz, 2);
    EXPECT_EQ(Totaluri(tsObligFurn), String("2:77.00/23.00;"));
}

// ---- writing ----

TEST_F(Scadente, TheLastAccountAbsorbsOneCentOfDifferenceAndNoMore)
{
    // The document is worth 100. A journal total of 99.99 is one cent short and the row is raised
    // to 100.00, while 99.98 is two cents short and stays as it is. An existing row of 10 ends
    // with the same value as a new one, because its old value is replaced.
    for (const auto &[total, rand] : {std::pair{99.99, "2:100.00;"}, {99.98, "2:99.98;"}})
        for (bool existent : {false, true})
        {
            SCOPED_TRACE((FormatFloat("0.00", total) + (existent ? " over an existing row" : " new row")).toStdString());
            Document(1, 100, 0);
            if (existent)
                Rand(-1, tsObligFurn, 2, 10, 100);
            Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, total}});
            EXPECT_FALSE(Check());
            EXPECT_EQ(Randuri(tsObligFurn), String(rand));
            o.reset();
            T_()->NetCancel();
            T_()->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
}

// The journal's 200.01 is one cent above the document's 200 and is brought down to it, then shared
// by the stored percents: 60 % gives 120 and 40 % gives 80. Row -2 sorts before row -1, so the 120
// is printed first.
TEST_F(Scadente, RowsOfOneAccountShareTheNewValueByTheirPercents)
{
    Document(1, 200, 0);
    Rand(-1, tsObligFurn, 2, 10, 40);
    Rand(-2, tsObligFurn, 2, 10, 60);
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 200.01}});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Randuri(tsObligFurn), String("2:120.00;2:80.00;"));
    // the general row of the meaning exists once
    TMemTable g;
    g.CloneCursor(*IntrariDB->General, true);
    g.SetFilter("Semnificatie = 100");
    g.SetFiltered(true);
    EXPECT_EQ(g.RecordCount(), 1);
}

TEST_F(Scadente, NoJournalAmountGivesOneObligationOfTheWholeValueOnTheDefaultAccount)
{
    // The document's value already includes its VAT, so the single row carries 119 and not 138.
    Document(1, 119, 19);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Randuri(tsObligFurn), String("2:119.00;"));
    // the advance meanings are not written without the journal
    EXPECT_EQ(Randuri(tsAvansFurn), String());
}

TEST_F(Scadente, AnUnsettledRowOfADroppedAccountGoesASettledOneStopsTheSave)
{
    // The rows must exist on the server as well as in the document, since a settlement made by
    // another session is recorded there against their keys.
    Exec("INSERT INTO obligpif (codobligpif, valoare) VALUES (77001, 30), (77002, 20)");
    Document(1, 100, 0);
    Rand(77001, tsObligFurn, 9, 30, 100);
    Rand(77002, tsObligFurn, 16, 20, 100);
    // The journal names account 2 alone, so the stored rows on accounts 9 and 16 are the ones the
    // document gives up.
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 100}});
    EXPECT_FALSE(Check());
    EXPECT_EQ(Randuri(tsObligFurn), String("2:100.00;"));

    // a second session pays the other one
    o.reset();
    T_()->NetCancel();
    T_()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
    // The settlement is written through its own connection and nothing in the document's tables
    // shows it. The check can therefore find it only by reading the server.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (1, 77001, 5, 30)");
    Document(1, 100, 0);
    Rand(77001, tsObligFurn, 9, 30, 100);
    Rand(77002, tsObligFurn, 16, 20, 100);
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 100}});
    Mesaj m;
    // The message is shown while Check is running, so the answer has to be prepared before the
    // call.
    ExpectMessage(m);
    EXPECT_TRUE(Check());
    EXPECT_EQ(m.text, doctests::Shown("Atentie, acest document contine obligatii de plata pe contul 462  deja "
                                      "stinse##la care acum doresti sa renunti !!"));
    // the unsettled one of the same run went before the walk reached the settled one
    EXPECT_EQ(Randuri(tsObligFurn), String("2:100.00;9:30.00;"));
}

// The journal has nothing on the delivery-note account 6, just a credit on account 2. Unlike an
// invoice row of a dropped account, which is deleted, the delivery-note row is kept with value 0,
// and FValObligZero records it.
TEST_F(Scadente, EmptyDeliveryNoteJournalZeroesTheDeliveryNoteRows)
{
    Document<TObligAvize>(2, 50, 0, true);
    Rand(-1, tsAvizeFurn, 6, 50, 100);
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 50}});
    EXPECT_FALSE(Check());
    EXPECT_TRUE(o->FValObligZero);
    EXPECT_EQ(Randuri(tsAvizeFurn), String("6:0.00;"));
}

// The credit of 10.004 less the debit of 2 leaves 8.004, which Totaluri prints as 8.00, and the
// entry against the VAT type gives 1.90. The second entry's centre 8 replaces 7, and the third
// entry, which has no centre, does not clear it.
TEST_F(Scadente, DeliveryNoteRowsTakeTheLastCentreAndKeepTheirUnroundedValue)
{
    Document<TObligAvize>(2, 0, 0, true);
    Jurnal({{0, 0, 0, 100, Part, 300, 6, 0, 10.004, 7}, {0, 0, 0, 200, Part, 300, 6, 200, 1.9, 8},
            {Part, 300, 6, 0, 0, 0, 0, 100, 2}});
    o->LoadScadenteFromJurnal();
    EXPECT_EQ(Totaluri(tsAvizeFurn), String("6:8.00/1.90;"));
    // The cast is valid because this document was created with Document<TObligAvize>.
    EXPECT_EQ(static_cast<TObligAvize *>(o.get())->FCentruCostAviz, 8);
}

TEST_F(Scadente, TheOverdueQuestionIsAskedOncePerAccountAndTheLastAnswerHolds)
{
    Constant(912001, "WarnDataScadFurn", "1");
    // The constant was just written to the database, so the value KConst holds for it is reset
    // before the check asks for it.
    KConst->ResetOne("WarnDataScadFurn");
    Document(1, 100, 0);
    // The two rows are overdue and stand on different accounts, which is why two questions are
    // expected.
    Rand(-1, tsObligFurn, 2, 60, 100, EncodeDate(2020, 1, 1));
    Rand(-2, tsObligFurn, 9, 40, 100, EncodeDate(2020, 1, 1));
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 60}, {0, 0, 0, 100, Part, 300, 9, 0, 40}});
    int intrebari = 0;
    // The handlers are queued in the order of the questions: the first answers No, the second Yes.
    // Check then reports no abort, so the later Yes has overridden the earlier No.
    for (TQlvNiceButton *TMessageForm::*buton : {&TMessageForm::BtnNu, &TMessageForm::BtnDa})
        h.ExpectModal(
            [&, buton](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                EXPECT_EQ(f.MsgLAbel->Caption(), doctests::Shown("Data scadenta mai mica decat ziua de azi.#Continui?"));
                ++intrebari;
                h.Click(f.*buton);
            });
    EXPECT_FALSE(Check());
    EXPECT_EQ(intrebari, 2);
}

// Account 2 gathers 100.01 + 19.01 = 119.02 and account 9 gathers 133.1 + 28.9 = 162.00. Together
// they make 281.02, one cent under the document's 281.03, so account 2 is written with 119.03.
TEST_F(Scadente, TheWrittenRowsSumLikeTheServerAtTwoDecimals)
{
    Document(1, 281.03, 47.91);
    Jurnal({{0, 0, 0, 100, Part, 300, 2, 0, 100.01}, {0, 0, 0, 200, Part, 300, 2, 200, 19.01},
            {0, 0, 0, 100, Part, 300, 9, 0, 133.1}, {0, 0, 0, 200, Part, 300, 9, 200, 28.9}});
    EXPECT_FALSE(Check());
    // The rows are sent to the server's working table so that the sum is made there on the stored
    // values rather than on doubles here. Without them the next query would have nothing to add,
    // hence the assertion.
    ASSERT_TRUE(_ApplyUpdates(IntrariDB->ObligPIF, "TMP_OBLIGPIF", a, false));
    EXPECT_EQ(Val("SELECT SUM(VALOARE)::text FROM TMP_OBLIGPIF WHERE SEMNIFICATIE = 100"), String("281.03"));
    // the cent goes to the last row written
    EXPECT_EQ(Randuri(tsObligFurn), String("9:162.00;2:119.03;"));
}

// ---- header propagation and due terms ----

TEST_F(Scadente, MonthEndTermsRunFromTheLastDayOfTheReferenceMonth)
{
    Document(1, 100, 0);
    // With this flag the days are counted from the end of the reference month instead of from the
    // reference date itself.
    o->GetElementScadenta(tsObligFurn)->Scadenda_LDOM = true;
    EXPECT_FALSE(Check());
    TDataSet *d = o->GetElementScadenta(tsObligFurn)->FObligPIF.get();
    d->First();
    d->Edit();
    d->Fields(fOBLIGPIF::Zile)->SetAsInteger(30);
    d->Post();
    // Changing the reference date recomputes the terms from the stored number of days: 10 March
    // goes to 31 March, and 30 days later is 30 April. Counted from the 10th, the term would be 9
    // April.
    o->SetDataReferinta(EncodeDate(2024, 3, 10));
    d->First();
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", d->Fields(fOBLIGPIF::Termen)->AsDateTime()), String("30.04.2024"));
}

TEST_F(Scadente, TermsChecksRefuseDuplicatesAValueOverTheDocumentAndAZeroDocument)
{
    Document(1, 100, 0);
    EXPECT_FALSE(Check());
    TObligPIFElement *e = o->GetElementScadenta(tsObligFurn);
    TMemTable *t = e->Termene;
    ASSERT_EQ(t->RecordCount(), 1);
    // Both added lines repeat the first row's term and payment type and share the same centre and
    // node, which makes their descriptions identical. Their value is zero, so the sum of the grid
    // stays at 100 and this step concerns duplicates alone.
    for (int i = 0; i < 2; ++i)
    {
        t->Append();
        t->Fields(fOBLIGPIF::Termen)->SetValue(e->FObligPIF->Fields(fOBLIGPIF::Termen)->Value());
        t->Fields(fOBLIGPIF::TipPlata)->SetAsInteger(e->FObligPIF->Fields(fOBLIGPIF::TipPlata)->AsInteger());
        t->Fields(fOBLIGPIF::CodCentru)->SetAsInteger(0);
        t->Fields(fOBLIGPIF::CodAnalizaNod)->SetAsInteger(0);
        t->Fields(fOBLIGPIF::Valoare)->SetAsFloat(0);
        t->Post();
    }
    Mesaj m1, m2;
    ExpectMessage(m1);
    ExpectMessage(m2);
    EXPECT_FALSE(e->TermeneValide());
    EXPECT_EQ(m2.text, doctests::Shown("Sunt linii cu descrieri identice de scadente !"));

    // one cent above the document's value resets the current term
    t->Last();
    t->Edit();
    t->Fields(fOBLIGPIF::Valoare)->SetAsFloat(0.01);
    t->Fields(fOBLIGPIF::Procent)->SetAsFloat(0.01);
    t->Post();
    Mesaj m3;
    ExpectMessage(m3);
    // The first term already holds the whole 100, so one more cent makes 100.01. The failing call
    // sets the current row back to 0, so the table must still stand on the edited row; after that
    // the sum is 100 again and the same call passes.
    EXPECT_FALSE(e->ValideazaValoare());
    EXPECT_EQ(m3.text, doctests::Shown("Valoare prea mare !#Suma valorilor depaseste valoarea documentului !"));
    EXPECT_EQ(t->Fields(fOBLIGPIF::Valoare)->AsFloat(), 0);
    EXPECT_TRUE(e->ValideazaValoare());

    // With nothing to divide, asking for the terms answers with a message instead of a
    // distribution.
    o->ValDoc = 0;
    Mesaj m4;
    ExpectMessage(m4);
    e->GetTermene();
    EXPECT_EQ(m4.text, doctests::Shown("Valoarea documentului este  zero ! Nu ai ce sa repartizezi pe termene !"));
}

// ---- storno of advances ----

class Storno : public Scadente
{
protected:
    void SetUp() override
    {
        Scadente::SetUp();
        // The symbols are given a plain 0 so that the outcome does not depend on the constants
        // found in the sandbox.
        for (const char *c : {"CPlatiCEC", "CEfectePlata", "CEfecteRemisePlata", "CIncasariCEC", "CEfecteIncasat",
                              "CEfecteRemiseIncasat", "ValidareMajorari", "DoarPlatiMT103", "IesAvansAll",
                              "TipTranzInCurs", "PlatiOrdFurn", "ProiectAnaliza", "ChooseAnaliza", "DenNodCompleta"})
            Constanta(c, "0");
        // two advance invoices of the partner: 119 with VAT 19 and 109 with VAT 9
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
             "luna, operat) VALUES (9001, 1, 41, '2024-01-05', 501, 0, 'FA', 1792, 2024, 1, 1), (9002, 1, 42, "
             "'2024-01-06', 501, 0, 'FA', 1792, 2024, 1, 1)");
        // The codes follow a pattern that Picker relies on: obligation 9201 belongs to general row
        // 9101 of document 9001, and 9202 to 9102 of 9002. Changing one series means changing the
        // arithmetic there too.
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva) VALUES "
             "(9101, 1, 9001, 0, 1, 110, 19), (9102, 1, 9002, 0, 1, 110, 9)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare) VALUES "
             "(9201, 9101, 501, 110, 4, 119), (9202, 9102, 501, 110, 4, 109)");
    }
    void TearDown() override
    {
        // The picker is a global that outlives a test unless it is freed here. Clearing the
        // pointer matters as well, because some tests check that no picker was opened.
        delete EObligPIF;
        EObligPIF = nullptr;
        Scadente::TearDown();
    }
    // Sets the value on the object held by KConst, without writing a database row, unlike
    // Constant, which the other tests follow with a reset.
    void Constanta(const char *Simbol, const char *Valoare)
    {
        TConstObj *c = KConst->GetConstObj(Simbol, true);
        c->Cod = 1;
        c->Valoare = Valoare;
        c->Virgina = false;
    }
    // The document with its storno object and a template line reversing an advance at 19 %.
    void Factura(bool Operat = true)
    {
        Document(1, 0, 0);
        T_()->Fields(fINTRARI_Operat)->SetAsInteger(Operat ? 1 : 0);
        s = new TStornoAvans(IntrariDB->Intrari1, IntrariDB->General, IntrariDB->ObligPIF, IntrariDB->OBLIGPIFINITIAL,
                             IntrariDB->Stingere, IntrariDB->StingereInitial, tsStornoAvansFurn);
        // The storno object knows the lines by these indexes alone, so it could also serve a
        // document whose lines have other columns.
        s->fld_TipLinie = fINTRARI1_TipLinie;
        s->fld_ContServ = fINTRARI1_ContServ;
        s->fld_PU = fINTRARI1_PU;
        s->fld_TVA = fINTRARI1_TVA;
        s->fld_NrDocLink = fINTRARI1_NrDocLink;
        s->fld_CodObligStorno = fINTRARI1_CodObligStorno;
        s->fld_CursFacturaAvans = fINTRARI1_CursFacturaAvans;
        s->fld_KStoc = 0;
        // The storno object leaves the deletion of a line to the document. The callback deletes
        // the record the cursor stands on, so the object must be on the right line when it calls
        // it.
        s->DoDeleteDocRecord = [](TStornoAvans *) { IntrariDB->Intrari1->Delete(); };
        o->AddElementStorno(s);
        TDataSet *l = IntrariDB->Intrari1;
        // The lines that reverse the chosen advances are made from this template. Its note
        // "sablon" turns up at the end of their descriptions, which shows that the template's text
        // was carried over.
        l->Append();
        l->Fields(fINTRARI1_TipLinie)->SetAsString("V");
        l->Fields(fINTRARI1_ContServ)->SetAsInteger(409);
        l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
        l->Fields(fINTRARI1_Obs)->SetAsString("sablon");
        l->Post();
    }
    // The picker over scripted rows (code, taken, rest, VAT of the advance, rate of the advance).
    void Picker(const std::vector<std::tuple<int64_t, double, double, double, double>> &Randuri)
    {
        // A test may call Picker again to change the choice, so the former picker is freed first;
        // deleting a null pointer is harmless.
        delete EObligPIF;
        EObligPIF = new TEObligPIF(nullptr, tOblAvansFurnFactura, 0, 1, 0.19, Part, 0, 4, EncodeDate(2024, 1, 10), 0,
                                   270, false);
        String sql;
        // Each tuple becomes one SELECT, joined by UNION ALL. Document number and code are derived
        // from the obligation's code: 9201 gives number 9201 - 9160 = 41 and document 9201 - 200 =
        // 9001. The arg calls fill the placeholders in rising order, so they must keep the
        // sequence of the numbers in the text.
        for (const auto &[cod, preluat, rest, tva, rata] : Randuri)
            sql += String(sql.isEmpty() ? "" : " UNION ALL ") +
                   QString("SELECT %1::numeric AS CODOBLIGPIF, 'FA'::varchar AS DOC, '%2'::varchar AS NRDOC, "
                           "'05.01.2024'::varchar AS DATADOC, (SELECT VALOARE FROM OBLIGPIF WHERE CODOBLIGPIF = %1) AS VALOARE, "
                           "%3::numeric AS REST, NULL::date "
                           "AS TERMEN, %4::numeric AS PRELUAT, %3::numeric AS RAMAS, 0::numeric AS CODSTINGATOR, "
                           "0::numeric AS SEMNIFCODSTINS, '409'::varchar AS SIMBOLCONT, 4::numeric AS ICONT, "
                           "0::numeric AS CODMONEDA, 'RON'::varchar AS SIMBOLMONEDA, 1::numeric AS CURS, %5::numeric "
                           "AS TVA, 0::numeric AS CODLOCATIE, ''::varchar AS SEDIU, 1792::numeric AS SUBUNITATEA, "
                           "%6::numeric AS CODDOC, 0::numeric AS CODCENTRU, %7::numeric AS PROCTVAAVANS")
                       .arg(cod)
                       .arg(cod - 9160)
                       .arg(rest)
                       .arg(preluat)
                       .arg(tva)
                       .arg(cod - 200)
                       .arg(rata);
        TQlvDBSQLTable *v = EObligPIF->ViewObligPIF;
        // The picker's own query is replaced, so the view is closed before its text changes and
        // opened again on the scripted rows.
        v->Close();
        v->SetSQLText(sql);
        v->Open();
    }
    // Rows of a working table of a meaning (or all): the named columns joined.
    String Tabel(TDataSet *d, const char *Filtru, std::initializer_list<const char *> Coloane)
    {
        TMemTable c;
        c.CloneCursor(*d, true);
        if (*Filtru)
        {
            c.SetFilter(Filtru);
            c.SetFiltered(true);
        }
        String r;
        for (c.First(); !c.Eof(); c.Next())
        {
            String rand;
            for (const char *n : Coloane)
            {
                TField *f = c.FieldByName(n);
                // Text is taken as it is and anything else is printed as a number with at most two
                // decimals, so 59.50 reads 59.5 and keys come out as whole numbers.
                rand += f->DataType() == ftString || f->DataType() == ftWideString
                            ? f->AsString()
                            : FormatFloat("0.##", f->AsFloat(), InvariantFormatSettings());
                rand += " ";
            }
            // Trimming also removes the gap left by an empty first column. That is why lines
            // without a type start directly with their price in the expected strings.
            r += Trim(rand) + ";";
        }
        return r;
    }
    String Linii() { return Tabel(IntrariDB->Intrari1, "", {"TipLinie", "PU", "TVA", "NrDocLink", "Obs"}); }
    // Handed to o in Factura and not freed by the fixture. It is valid for the latest Factura
    // call, so it must not be used after o is reset.
    TStornoAvans *s = nullptr;
};

TEST_F(Storno, TwoAdvancesTakenWriteTwoLinksAndTheTemplateGoes)
{
    Factura();
    // Half of the first advance is taken: 59.5 of 119 carries 19 x 59.5 / 119 = 9.5 of VAT, which
    // leaves 50 as the line's price. The second is taken whole, 109 with 9 of VAT, leaving 100.
    // The lines carry these amounts with a minus.
    Picker({{9201, 59.5, 119, 19, 0.19}, {9202, 109, 109, 9, 0.09}});
    s->CheckLegaturiStornoAvans();
    EXPECT_EQ(Tabel(IntrariDB->General, "Semnificatie = 111", {"TipDoc", "TVA"}), String("1 9.5;1 9;"));
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare", "TVA", "ICont", "Tip", "Procent"}),
              String("59.5 9.5 4 E 100;109 9 4 E 100;"));
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"CodStinsPIF", "Valoare", "CodSubunitStins"}),
              String("9201 59.5 1792;9202 109 1792;"));
    EXPECT_EQ(Linii(), String("V -50 -9.5 Storno FA41/05.01.2024 sablon;V -100 -9 Storno FA42/05.01.2024 sablon;"));
    // each line names its own storno obligation, whose general row is its own
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"CodGeneral"}),
              Tabel(IntrariDB->General, "Semnificatie = 111", {"CodGeneral"}));
    // The first key starts with a minus sign, the mark of a record that has not been saved yet.
    EXPECT_EQ(Pos("-", Tabel(IntrariDB->General, "Semnificatie = 111", {"CodGeneral"})), 1);
    TMemTable l;
    l.CloneCursor(*IntrariDB->Intrari1, true);
    for (l.First(); !l.Eof(); l.Next())
    {
        TMemTable ob;
        ob.CloneCursor(*IntrariDB->ObligPIF, true);
        // The general row is looked up from the obligation's current record, so the search must
        // succeed before going on.
        ASSERT_TRUE(ob.Locate("CodObligPIF", l.FieldByName("CodObligStorno")->Value()));
        TMemTable g;
        g.CloneCursor(*IntrariDB->General, true);
        EXPECT_TRUE(g.Locate("CodGeneral", ob.FieldByName("CodGeneral")->Value()));
    }
}

TEST_F(Storno, BlindTheAdvanceOfTheGivenDocumentIsReversedWhole)
{
    // Here the picker runs its own query instead of a scripted one, so the advance's rate, rest
    // and term must be present in the stored rows.
    Exec("UPDATE general SET proctvaavans = 0.19 WHERE codgeneral = 9101");
    Exec("UPDATE obligpif SET rest = valoare, termen = '2024-01-05'");
    Factura();
    s->CodDocStins = 9001;
    // the picker keeps the rows of the session's dedicated subunits
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO pg_temp.tmp_subunitdedicate (codsubunit) VALUES (1792)");
    // In blind mode the advance is chosen without the user and the picker is gone afterwards. The
    // whole advance is taken, 119 with its VAT of 19.
    ASSERT_TRUE(s->EsteStornoAvans(true));
    EXPECT_EQ(EObligPIF, nullptr);
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"CodStinsPIF", "Valoare"}), String("9201 119;"));
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare", "TVA"}), String("119 19;"));
    // The second document's general row was given no advance rate above, and the answer for it is
    // false.
    s->CodDocStins = 9002;
    EXPECT_FALSE(s->EsteStornoAvans(true));
}

TEST_F(Storno, ReopenedThePickerShowsTheAdvanceAsBeforeThisDocumentWithItsCurrentAmountTaken)
{
    Factura();
    // as loaded, the document reversed 30 of the first advance
    TDataSet *oi = IntrariDB->OBLIGPIFINITIAL;
    // The two initial tables describe the document as it was loaded: its obligation 7001 settled
    // 30 of advance 9201.
    oi->Append();
    oi->FieldByName("CodObligPIF")->SetAsInteger(7001);
    oi->FieldByName("Semnificatie")->SetAsInteger(tsStornoAvansFurn);
    oi->FieldByName("Valoare")->SetAsFloat(30);
    oi->Post();
    TDataSet *si = IntrariDB->StingereInitial;
    si->Append();
    si->FieldByName("CodStingere")->SetAsInteger(7101);
    si->FieldByName("CodStinsPIF")->SetAsInteger(9201);
    si->FieldByName("CodStingatorPIF")->SetAsInteger(7001);
    si->FieldByName("Valoare")->SetAsFloat(30);
    si->Post();
    // The server's rest is 119 - 30 = 89, because it already counts the settlement this document
    // had when it was loaded.
    Picker({{9201, 59.5, 89, 19, 0.19}});
    s->CheckLegaturiStornoAvans();
    Picker({{9201, 0, 89, 19, 0.19}, {9202, 0, 109, 9, 0.09}});
    // The loaded 30 is given back, so the rest becomes 89 + 30 = 119. The document's present 59.5
    // is then shown as taken, leaving 59.5. An advance without a link to this document keeps a
    // taken amount of 0.
    s->ScadeStinse();
    TDataSet *v = EObligPIF->ViewObligPIF;
    ASSERT_TRUE(v->Locate("CodObligPIF", 9201));
    EXPECT_EQ(v->FieldByName("REST")->AsFloat(), 119);
    // what is left is the rest less this document's amount
    EXPECT_EQ(v->FieldByName("RAMAS")->AsFloat(), 59.5);
    EXPECT_EQ(v->FieldByName("PRELUAT")->AsFloat(), 59.5);
    EXPECT_LT(v->FieldByName("CODSTINGATOR")->AsLargeInt(), 0);
    ASSERT_TRUE(v->Locate("CodObligPIF", 9202));
    EXPECT_EQ(v->FieldByName("PRELUAT")->AsFloat(), 0);

    // a changed amount updates the link in place; none deletes its line
    v->Locate("CodObligPIF", 9201);
    v->Edit();
    // Of 11.9, the VAT is 19 x 11.9 / 119 = 1.9, so the line becomes -10 with -1.9. A single
    // settlement remains, which shows that the link was changed and not added a second time.
    v->FieldByName("PRELUAT")->SetAsFloat(11.9);
    v->Post();
    TDataSet *l = IntrariDB->Intrari1;
    l->First();
    s->CheckLegaturiStornoAvans();
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"CodStinsPIF", "Valoare"}), String("9201 11.9;"));
    EXPECT_EQ(Linii(), String("V -10 -1.9 Storno FA41/05.01.2024 sablon;"));
    v->Locate("CodObligPIF", 9201);
    v->Edit();
    v->FieldByName("PRELUAT")->SetAsFloat(0);
    v->Post();
    s->CheckLegaturiStornoAvans();
    EXPECT_EQ(Linii(), String());
}

TEST_F(Storno, NothingTakenDropsTheTemplateAndWritesNothing)
{
    Factura();
    Picker({{9201, 0, 119, 19, 0.19}, {9202, 0, 109, 9, 0.09}});
    s->CheckLegaturiStornoAvans();
    EXPECT_EQ(Linii(), String());
    EXPECT_EQ(IntrariDB->General->RecordCount(), 0);
    EXPECT_EQ(IntrariDB->Stingere->RecordCount(), 0);
}

TEST_F(Storno, AnUnoperatedDocumentWritesZeroObligationAndSettlementButValuesTheLine)
{
    Factura(false);
    Picker({{9201, 119, 119, 19, 0.19}});
    s->CheckLegaturiStornoAvans();
    // Only the obligation's value and the settlement are zeroed for an unoperated document; the
    // obligation's VAT stays at 19. Cancelling, by contrast, zeroes both.
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare", "TVA"}), String("0 19;"));
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"Valoare"}), String("0;"));
    EXPECT_EQ(Linii(), String("V -100 -19 Storno FA41/05.01.2024 sablon;"));
}

TEST_F(Storno, AnAdvanceOfThisVeryInvoiceIsRefused)
{
    Factura();
    Picker({{9201, 50, 119, 19, 0.19}});
    // The check looks at the picker's current row, so the view is placed on the row that was
    // taken.
    EObligPIF->ViewObligPIF->First();
    // Picker gives advance 9201 the document code 9001, so this makes the open invoice the one
    // that issued the advance.
    o->CodDoc = 9001;
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(s->SelectieValida());
    EXPECT_EQ(m.text, doctests::Shown("``Nu poti storna un avans emis pe chiar factura curenta "));
    o->CodDoc = 9003;
    EXPECT_TRUE(s->SelectieValida());
}

TEST_F(Storno, ALineThatIsNoAdvanceOfThePartnerIsNoStorno)
{
    Factura();
    TDataSet *l = IntrariDB->Intrari1;
    l->Edit();
    // Each condition fails on its own: first an account that is not the partner's advance account,
    // then the right account on a line of another type. In both cases the answer comes before any
    // picker is opened.
    l->Fields(fINTRARI1_ContServ)->SetAsInteger(4111);
    l->Post();
    EXPECT_FALSE(s->EsteStornoAvans(false));
    l->Edit();
    l->Fields(fINTRARI1_ContServ)->SetAsInteger(409);
    l->Fields(fINTRARI1_TipLinie)->SetAsString("=");
    l->Post();
    EXPECT_FALSE(s->EsteStornoAvans(false));
    EXPECT_EQ(EObligPIF, nullptr);
}

TEST_F(Storno, CancelZeroesTheLinksReactivateRestoresThemFromTheLinesAndAPartnerChangeBreaksThem)
{
    Factura();
    Picker({{9201, 59.5, 119, 19, 0.19}, {9202, 109, 109, 9, 0.09}});
    s->CheckLegaturiStornoAvans();
    o->AnuleazaObligatii(false);
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare", "TVA"}), String("0 0;0 0;"));
    EXPECT_EQ(Tabel(IntrariDB->General, "Semnificatie = 111", {"TVA"}), String("0;0;"));
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"Valoare"}), String("0;0;"));
    // The amounts were zeroed in the obligations and settlements, so they are rebuilt from the
    // lines: 50 + 9.5 = 59.5 and 100 + 9 = 109.
    o->ReactiveazaObligatii();
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare", "TVA"}), String("59.5 9.5;109 9;"));
    EXPECT_EQ(Tabel(IntrariDB->General, "Semnificatie = 111", {"TVA"}), String("9.5;9;"));
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"Valoare"}), String("59.5;109;"));

    // deleting a linked line removes exactly its records
    TDataSet *l = IntrariDB->Intrari1;
    l->First();
    // Breaking the link removes the general row and the settlement but not the line itself, so the
    // check after the partner change still finds two lines.
    s->RupeLegaturiStorno(l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt());
    EXPECT_EQ(Tabel(IntrariDB->Stingere, "", {"CodStinsPIF"}), String("9202;"));
    EXPECT_EQ(Tabel(IntrariDB->General, "Semnificatie = 111", {"TVA"}), String("9;"));

    o->SetCodPart(777);
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare"}), String());
    EXPECT_EQ(IntrariDB->Stingere->RecordCount(), 0);
    EXPECT_EQ(Linii(), String("V 50 -9.5 Avans sablon;V 100 -9 Avans sablon;"));
}

TEST_F(Storno, SettlementsAboveTheAdvanceByMoreThanACentStopTheSave)
{
    // another document settled 60 of the advance; another user reserves 10 of it
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9501, 9201, 9999, 60)");
    struct Caz
    {
        const char *Nume;
        double Preluat;
        int Utilizator;
        bool Trece;
    };
    // The advance is worth 119 and 60 is settled elsewhere. With the other user's 10, taking 49.01
    // makes 119.01 and passes, while 49.02 makes 119.02 and fails. In the last case 60 + 49.5 =
    // 109.5 fits, but counting the session's own 10 would give 119.5 and fail.
    const Caz cazuri[] = {{"a cent above passes", 49.01, 2, true},
                          {"two cents above fail", 49.02, 2, false},
                          {"the session's own reservation is not counted", 49.5, 1, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // The reservation of the previous case is removed first, otherwise two users' amounts
        // would add up.
        b->ExecSQL("DELETE FROM obligpiflock");
        b->ExecSQL(QString("INSERT INTO obligpiflock (codobligpif, codstingatorpif, valoare, userid) VALUES (9201, 1, "
                           "10, %1)")
                       .arg(c.Utilizator));
        Factura();
        Picker({{9201, c.Preluat, 119, 19, 0.19}});
        s->CheckLegaturiStornoAvans();
        Mesaj m;
        // A message is prepared for the failing case alone, since the passing ones are not
        // expected to show any.
        if (!c.Trece)
            ExpectMessage(m);
        EXPECT_EQ(s->ValidareStingeriDinRestNegativ(), c.Trece);
        if (!c.Trece)
        {
            EXPECT_EQ(Pos(doctests::Shown("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de "
                                          "documentul  #"),
                          m.text),
                      1)
                << m.text.toStdString();
            // the advance's document is named
            EXPECT_GT(Pos("FA41", m.text), 0) << m.text.toStdString();
        }
        // The picker is freed and cleared in each pass, as TearDown does, because Factura builds a
        // new document for the next case.
        delete EObligPIF;
        EObligPIF = nullptr;
        o.reset();
        T_()->NetCancel();
        T_()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(Storno, OrderAdvancesGetAGenericLinePerRateAndARateWithoutOneStopsTheLoop)
{
    // The symbol ends in the rate as a whole percent, so 0.19 leads to ArtFactAvans19 and 0.09 to
    // ArtFactAvans9.
    Constanta("ArtFactAvans19", "7019");
    Constanta("ArtFactAvans9", "7009");
    Factura();
    // Advances from orders have no template line to copy. The lines come from the generic article
    // of the rate, so their descriptions end without "sablon".
    IntrariDB->Intrari1->Delete();
    Picker({{9201, 119, 119, 19, 0.19}, {9202, 109, 109, 9, 0.09}});
    s->CheckLegaturiStornoAvansDinComenzi();
    EXPECT_EQ(Linii(), String("-100 -19 Storno FA41/05.01.2024;-100 -9 Storno FA42/05.01.2024;"));
    EXPECT_EQ(Tabel(IntrariDB->ObligPIF, "Semnificatie = 111", {"Valoare"}), String("119;109;"));

    // No constant was set for 5 %, so the loop stops at the second row, and the third is not
    // written although its 9 % constant exists. The first row remains: 50 x 19 / 119 is 7.98 of
    // VAT, leaving 42.02.
    Picker({{9201, 50, 119, 19, 0.19}, {9202, 30, 109, 9, 0.05}, {9202, 20, 109, 9, 0.09}});
    IntrariDB->Intrari1->First();
    while (!IntrariDB->Intrari1->IsEmpty())
        IntrariDB->Intrari1->Delete();
    Mesaj m;
    ExpectMessage(m);
    s->CheckLegaturiStornoAvansDinComenzi();
    EXPECT_EQ(m.text, doctests::Shown("Nu exista constanta echivalenta pentru cota de TVA 0,05"));
    EXPECT_EQ(Tabel(IntrariDB->Intrari1, "", {"PU"}), String("-42.02;"));
}

// ---- due-date shares of the lines ----

struct LinieDoc
{
    const char *Tip;
    double PretOrig, Cant, TVA;
    int32_t ZileCmd, Centru = 0;
};

// Prints the shares as "days|type|centre|node=percent" in the order of the list.
String Cote(const TListaTermene &L)
{
    String s;
    for (const auto &[k, p] : L)
        s += k + "=" + FormatFloat("0.00", p, InvariantFormatSettings()) + ";";
    return s;
}

TEST_F(Scadente, TheLinesSplitIntoSharesByDaysTypeCentreAndNode)
{
    // This constant is switched on before the shares are computed; the cases expect lines with
    // different centres under separate keys.
    Constant(912002, "ScadenteAutomateCost", "1");
    KConst->ResetOne("ScadenteAutomateCost");
    struct Caz
    {
        const char *Nume;
        std::vector<LinieDoc> Linii;
        double ValDoc;
        int32_t ZileManual;
        const char *Cote;
    };
    // Shares are percents of the document's value. With VAT, 11.9 of 21.9 gives 54.34 and the last
    // key takes the remaining 45.66. A share of -20 without a centre is spread over the two of 60,
    // leaving 50 each. With centre 3 it keeps its own key.
    const Caz cazuri[] = {
        {"one key takes 100 whatever the amounts", {{"=", 10, 1, 0, 30}, {"S", 5, 2, 0, 30}}, 1000, -1, "30|1|0|0=100.00;"},
        {"a zero document value leaves everything to the last key", {{"=", 10, 1, 0, 30}, {"=", 10, 1, 0, 60}}, 0, -1,
         "30|1|0|0=0.00;60|1|0|0=100.00;"},
        {"days typed by the user put every line under them", {{"=", 10, 1, 0, 30}, {"=", 10, 1, 0, 60, 4}}, 20, 15,
         "15|1|0|0=50.00;15|1|4|0=50.00;"},
        {"other line types are skipped", {{"X", 10, 1, 0, 30}}, 10, -1, ""},
        {"a negative share without a centre is spread over the positive ones",
         {{"=", 60, 1, 0, 30}, {"=", 60, 1, 0, 60}, {"=", -20, 1, 0, 90}}, 100, -1, "30|1|0|0=50.00;60|1|0|0=50.00;"},
        {"a negative share with a centre stays",
         {{"=", 60, 1, 0, 30}, {"=", 60, 1, 0, 60}, {"=", -20, 1, 0, 90, 3}}, 100, -1,
         "30|1|0|0=60.00;60|1|0|0=60.00;90|1|3|0=-20.00;"},
        {"the VAT of a line joins its amount", {{"=", 10, 1, 1.9, 30}, {"=", 10, 1, 0, 60}}, 21.9, -1,
         "30|1|0|0=54.34;60|1|0|0=45.66;"},
    };
    Document(1, 0, 0);
    TMemTable k;
    for (const char *n : {"TipLinie"})
        k.FieldDefs().Add(n, ftString, 5);
    for (const char *n : {"PretOrig", "Cant", "PU", "TVA", "CoefDiscMaj"})
        k.FieldDefs().Add(n, ftFloat);
    for (const char *n : {"ZileCmd", "CodCentru"})
        k.FieldDefs().Add(n, ftInteger);
    // A table in memory stands for the document's lines. Its fields are created in the order in
    // which AppendRecord passes the values below, with the original price used for PU too, so the
    // two orders must be changed together.
    k.CreateDataSet();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        k.EmptyDataSet();
        for (const LinieDoc &l : c.Linii)
            k.AppendRecord({String(l.Tip), l.PretOrig, l.Cant, l.PretOrig, l.TVA, 0.0, l.ZileCmd, l.Centru});
        o->ValDoc = c.ValDoc;
        // A value of -1 means that the user typed no days, so the lines keep their own; 15
        // replaces the days of both lines.
        o->FZileSetateManual = c.ZileManual;
        TListaTermene lista;
        o->MakeAnalizaTermeneDoc(&k, lista);
        EXPECT_EQ(Cote(lista), String(c.Cote));
    }
}

TEST(ScadenteReguli, PaymentModesAndTypesMapBothWays)
{
    TObligPIF o;
    // The modes are single bits and map to a payment type. Mode 0 falls back to type 1, and 3,
    // which sets two bits, has no single type and gives 0.
    const std::pair<int32_t, int32_t> moduri[] = {{0, 1}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {128, 7}, {256, 8}, {3, 0}};
    for (const auto &[mod, tip] : moduri)
    {
        o.FModPlataPart = mod;
        EXPECT_EQ(o.ModPlataImplicit(), tip) << mod;
        // Two pairs cannot be turned back: type 1 answers mode 1 and not 0, and type 0 stands for
        // no single mode.
        if (mod != 0 && tip != 0)
        {
            EXPECT_EQ(TObligPIF::TipPlataToByte(tip), mod) << tip;
        }
    }
    EXPECT_EQ(TObligPIF::TipPlataToByte(6), 0);
    EXPECT_TRUE(NeedRepartizare(String()));
    // Built without tables and without being added to an obligations object, the element has no
    // partner accounts to choose from and answers 0.
    TObligPIFElement e(nullptr, nullptr, tsAvansFurn, false);
    EXPECT_EQ(e.IContImplicit(), 0);
}

} // namespace
