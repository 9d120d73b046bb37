// The input document window's grid colours and commands over all lines, its supplementary costs, the price
// modification's closed month and the formatted serials over the sandbox, headless.
#include "documents/inputs/IntrariFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/SelArtContract.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMessage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

// Runs the input document window without a screen against a test database and compares what it
// leaves in the header, the lines, the reception rows, the work tables and the saved tables with
// worked-out values. A test usually writes settings and nomenclature rows, opens a window for a
// document type, adds lines, calls a click handler directly and reads the datasets back.
// Subclasses of the window override its questions to the user and its importers, recording what
// they were given and returning prepared answers. Settings go in before the window opens, and an
// expected message or dialog is announced before the action that raises it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// The window over a fake scale: each weighing gives its quantity and serials.
class TFrmIntrariCantar : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    double Cantarit = 0;
    std::vector<TSerieCantarita> Serii;
    // Counts the calls, so a test can tell "the scale was not asked" from "the scale answered the
    // same quantity".
    int Cantariri = 0;
    // The three numbers passed in are ignored. Rez is replaced whole by Serii, not appended to,
    // and the return value is independent of the serials, so a test has to keep Cantarit equal to
    // their sum itself.
    double CantarireLinie(double, double, double, std::vector<TSerieCantarita> &Rez) override
    {
        ++Cantariri;
        Rez = Serii;
        return Cantarit;
    }
};

// Gives the tests a reception with stock rows under the open document. Receptie has to run before
// Stoc, because a stock row copies the key of the reception that is current at that moment.
class IntrariFrmSurseDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    // A reception of unit 3 (its book message answered) and stock lines written past the window's rules.
    void Receptie()
    {
        // The expectation is set before the header is written and its holder lives until the end
        // of this method, so the message has to arrive while the three calls below run.
        Mesaj carnet;
        ExpectMessage(carnet);
        IntrariDB->NIR->Append();
        IntrariDB->NIR->Fields(fNIR_Gest)->SetAsInteger(3);
        IntrariDB->NIR->Post();
    }
    // Appends one stock row to the current reception, with the same price as both Pret and
    // PretAchiz and a parity of 1. Altele runs last before the post, so it can add fields or
    // replace the ones set here.
    void Stoc(double Cant, double Pret, double Supliment, const std::function<void(TDataSet *)> &Altele = {})
    {
        TDataSet *s = IntrariDB->NirStoc;
        // The flag stays up from the append to the post and comes down afterwards, so the values
        // reach the row as given while later edits by a test meet the window's normal handling.
        f->SkipNirStocDataChange = true;
        s->Append();
        // Ties the row to the reception through its key, which is why the reception has to exist
        // and be current.
        s->Fields(fNIRSTOC_CodNir)->SetValue(IntrariDB->NIR->Fields(fNIR_CodNir)->Value());
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(Cant);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(Pret);
        s->Fields(fNIRSTOC_PretAchiz)->SetAsFloat(Pret);
        s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Supliment)->SetAsFloat(Supliment);
        if (Altele)
            Altele(s);
        s->Post();
        f->SkipNirStocDataChange = false;
    }
};
} // namespace

// ---- the article grid ----

TEST_F(IntrariFrmSurseDb, LinesAreColouredByKindAndContractsShareTheirTint)
{
    Fereastra(1);
    struct Caz
    {
        const char *nume, *tip;
        int64_t taxa, storno;
        bool selectat;
        // TColor holds its bytes as blue, green, red from high to low. So 0x0000FF is red,
        // 0xFF0000 is blue and 0x008000 is a dark green.
        TColor culoare;
    } cazuri[] = {
        {"stock line", "=", 0, 0, false, clBlack},
        {"tax line under an article", "=", 1, 0, false, TColor(0x008000)},
        {"advance reversal", "V", 0, 7, false, TColor(0x0000FF)},
        {"advance without obligation", "V", 0, 0, false, clBlack},
        {"surcharge", "T", 0, 0, false, TColor(0x0000FF)},
        {"discount", "G", 0, 0, false, TColor(0xFF0000)},
        {"selected discount", "G", 0, 0, true, clBlack},
        {"other kind", "X", 0, 0, false, clBlack},
    };
    for (const Caz &c : cazuri)
    {
        Linie(c.tip, 1, 1,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_Taxa)->SetAsLargeInt(c.taxa);
                  l->Fields(fINTRARI1_CodObligStorno)->SetAsLargeInt(c.storno);
              });
        // GetFontColor is told only whether the row is selected and takes the rest from the
        // current line, which is the one Linie has just added. The selected discount turns from
        // blue to black, so selection wins over the kind of line.
        EXPECT_EQ(f->GetFontColor(c.selectat), c.culoare) << c.nume;
    }
    // 53 is 5 + 48, so two contract codes 48 apart share a colour, while the neighbours 5 and 6
    // must differ to stay distinguishable in the grid.
    EXPECT_EQ(CuloareContract(5), CuloareContract(53));
    EXPECT_NE(CuloareContract(5), CuloareContract(6));
    EXPECT_EQ(CuloareContract(0), TColor(0xC2FAFE));
}

TEST_F(IntrariFrmSurseDb, DeliveryNoteVatTitleSwitchesTheVatOfEveryLine)
{
    // The VAT amounts fit a 19% rate: 2 x 10 gives 3.8 and 1 x 5 gives 0.95. A stock line and a
    // service line are both present, so the command has to go through the whole grid and not stop
    // at the current line.
    Fereastra(2);
    Linie("=", 2, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(3.8); });
    Linie("S", 1, 5, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(0.95); });
    ASSERT_TRUE(f->TVAOn);
    f->LArtDocColumns7TitleButtonClick(nullptr);
    EXPECT_FALSE(f->TVAOn);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 0);
    }
    Inchide();

    // an invoice keeps its VAT
    Fereastra(1);
    // The same click on document type 1 must change neither the switch nor the amount, so the type
    // of the document decides before anything is written.
    Linie("=", 2, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(3.8); });
    f->LArtDocColumns7TitleButtonClick(nullptr);
    EXPECT_TRUE(f->TVAOn);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 3.8);
}

TEST_F(IntrariFrmSurseDb, CostCentreTitleByTheAgentClearsStockAndServiceLinesWithoutAgent)
{
    Seteaza(92101, "TipButonCC", "5");
    Fereastra(1);
    // The three lines start with centre 9. A cleared line then reads 0 and an untouched one still
    // reads 9, which tells "skipped" from "cleared" in the loop below.
    for (const char *tip : {"=", "S", "G"})
        Linie(tip, 1, 1, [](TDataSet *l) { l->Fields(fINTRARI1_CodCentru)->SetAsLargeInt(9); });
    f->LArtDocColumns17TitleButtonClick(nullptr);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        const bool discount = L()->Fields(fINTRARI1_TipLinie)->AsString() == "G";
        EXPECT_EQ(L()->Fields(fINTRARI1_CodCentru)->AsLargeInt(), discount ? 9 : 0);
    }

    // the agent's centre of the document's month is given to them
    Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codcentru) VALUES (9101, 1, 2023, 6, 41)");
    // The second click works on lines that the first one left at 0. With agent 1 in the header,
    // the centre 41 of that person's row has to replace the 0.
    T()->Fields(fINTRARI_Agent)->SetAsLargeInt(1);
    f->LArtDocColumns17TitleButtonClick(nullptr);
    L()->First();
    // This reads the first line only, which is the stock line, since the lines were added in the
    // order "=", "S", "G".
    EXPECT_EQ(L()->Fields(fINTRARI1_CodCentru)->AsLargeInt(), 41);
}

// With centres by article, account and unit, a stock line takes the centre of its received row's accounting type:
// its expense account with the reception's unit, on a hand-over its sundry account with the producing unit.
TEST_F(IntrariFrmSurseDb, CostCentreTitleByAccountGivesStockLinesTheCentreOfTheirReceivedAccountingType)
{
    Seteaza(92102, "TipButonCC", "4");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (1, 'Marfuri') ON CONFLICT DO NOTHING");
    // The type gets two different accounts, 96021 as cheltuieli and 97111 as diverse, so the
    // centre found later shows which of them was used. The start in January 2000 puts the accounts
    // in force well before the documents.
    Exec("UPDATE ioart1 SET cheltuieli = 96021, diverse = 97111, anstart = 2000, lunastart = 1 WHERE codioart = 1");
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codcont) VALUES (9201, 2, 96021), (9202, 2, 97111)");
    // The lookup goes from the account to its splitchelt row and from there to the centre of the
    // unit. Account 96021 with unit 3 leads through 9201 to centre 55, and 97111 with unit 3 leads
    // through 9202 to centre 66.
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, codgest, codformatie, procent, codcentru) VALUES "
         "(9201, 9201, 3, 0, 1, 55), (9202, 9202, 3, 0, 6, 66)");
    // the month's accounting types brought up to date by the server's routine, once the type has its accounts
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    Holder();
    KConst->ResetCentreDef();
    struct Caz
    {
        int32_t Tip;
        int64_t Centru;
    };
    // Both cases use unit 3, type 1 through the reception and type 7 through CodGestProd. The unit
    // therefore cannot explain the difference between 55 and 66; it comes from the account chosen
    // for the document type.
    for (const Caz &c : {Caz{1, 55}, Caz{7, 66}})
    {
        SCOPED_TRACE(c.Tip);
        Fereastra(c.Tip, [](TIntrariDB *m) { m->IntrTable->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(3); });
        Linie("=", 1, 10);
        // The key is kept now because it links the stock row to this line below and finds the line
        // again after the command, which may have moved the cursor.
        const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
        Receptie();
        // The stock row carries both the key of the article line and accounting type 1. Without
        // the first the line has no received row, and without the second there are no accounts to
        // look up.
        Stoc(1, 10, 0,
             [linie](TDataSet *s)
             {
                 s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
                 s->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(1);
             });
        f->LArtDocColumns17TitleButtonClick(nullptr);
        ASSERT_TRUE(L()->Locate("CodIntr1", Variant(static_cast<long long>(linie)), {}));
        EXPECT_EQ(L()->Fields(fINTRARI1_CodCentru)->AsLargeInt(), c.Centru);
        Inchide();
    }
}

// A new line takes the markup of the reception's current stock row when the firm records markup at reception, and
// keeps its own otherwise or when that row has none.
TEST_F(IntrariFrmSurseDb, ANewLineTakesTheMarkupOfTheCurrentReceptionRowWhenReceptionsRecordMarkup)
{
    struct Caz
    {
        const char *Nume, *AdaosLaNir;
        double Procent, Asteptat;
    };
    // The three cases separate the two conditions. Setting "1" with 25 on the row gives 25,
    // setting "0" with the same 25 gives 0, and setting "1" with 0 on the row gives 0.
    for (const Caz &c : {Caz{"markup at reception", "1", 25, 25}, Caz{"no markup at reception", "0", 25, 0},
                         Caz{"a row without markup", "1", 0, 0}})
    {
        SCOPED_TRACE(c.Nume);
        Seteaza(92103, "AdaosLaNir", c.AdaosLaNir);
        Fereastra(1);
        Linie("=", 1, 10);
        Receptie();
        Stoc(1, 10, 0, [&c](TDataSet *s) { s->Fields(fNIRSTOC_ProcentAdaos)->SetAsFloat(c.Procent); });
        // The markup is filled while the new line is being appended, from the stock row that Stoc
        // has just posted and left current. Nothing has to be posted to see it.
        L()->Append();
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_ProcAdaos)->AsFloat(), c.Asteptat);
        // The line has no article or quantity, so it is dropped before the window closes.
        L()->Cancel();
        Inchide();
    }
}

// ---- supplementary costs ----

TEST_F(IntrariFrmSurseDb, ExchangeDifferenceRevaluesTheLinesWithoutTheirSupplement)
{
    Fereastra(1);
    // The three rows cover a supplement spread over several pieces, a row with no supplement, and
    // a quantity of 0 where the supplement per piece cannot be computed.
    Receptie();
    Stoc(10, 4.5, 5);
    Stoc(3, 2, 0);
    Stoc(0, 7, 1);
    struct Caz
    {
        const char *nume;
        double cursNir, curs;
    } cazuri[] = {{"higher reception rate", 5.1, 4.9}, {"equal rates", 4.9, 4.9}, {"no reception rate", 0, 4.9}};
    for (const Caz &c : cazuri)
    {
        T()->Fields(fINTRARI_CursNIR)->SetAsFloat(c.cursNir);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(c.curs);
        // FloatToStr may write a decimal comma, depending on the locale, and SQL would read that
        // as a separator between two values. The comma is turned into a point before the number
        // goes into the statement.
        const auto nr = [](double x) { return StringReplace(FloatToStr(x), ",", ".", {rfReplaceAll}); };
        // Recomputes the expected value on the server: quantity x (price - supplement per piece) x
        // (reception rate - document rate) / document rate. The rows give 10 x (4.5 - 0.5) = 40
        // and 3 x 2 = 6, so rates 5.1 and 4.9 give 46 x 0.2 / 4.9, about 1.8776. The row with
        // quantity 0 is left out, as it would divide by zero and has to add nothing.
        const String sql = "SELECT COALESCE(SUM(q * (p - s / q) * (" + nr(c.cursNir) + " - " + nr(c.curs) +
                           ") / " + nr(c.curs) + "), 0) FROM (VALUES (10.0, 4.5, 5.0), (3.0, 2.0, 0.0)) v(q, p, s)";
        // A reception rate of 0 means that no rate is known, so 0 is expected. The formula itself
        // would give 46 x (0 - 4.9) / 4.9 = -46.
        const double asteptat = c.cursNir == 0 ? 0 : StrToFloat(Val(sql));
        f->BRepSoldCClick(nullptr);
        EXPECT_NEAR(T()->Fields(fINTRARI_ValSuplim)->AsFloat(), asteptat, 1e-9) << c.nume;
    }
}

TEST_F(IntrariFrmSurseDb, SupplementByClassesGoesToItsOwnClassOnlyEvenWithAnApostrophe)
{
    Fereastra(1);
    Receptie();
    // The class names are chosen to collide: "D" is what remains of "D'Arc" when it is cut at the
    // apostrophe. A badly quoted comparison would therefore fail or put money on the wrong row.
    // The third row has no class at all.
    Stoc(1, 10, 0, [](TDataSet *s) { s->Fields(fNIRSTOC_DenClasa)->SetAsString("D'Arc"); });
    Stoc(1, 10, 0, [](TDataSet *s) { s->Fields(fNIRSTOC_DenClasa)->SetAsString("D"); });
    Stoc(1, 10, 0);
    TDataSet *clase = f->DSSuplim->DataSet();
    ASSERT_NE(clase, nullptr);
    ASSERT_TRUE(clase->Active());
    // Rows already in the class list would take part in the distribution, so the list is emptied
    // first. Deleting moves to the next row by itself, so the loop needs no Next.
    while (!clase->IsEmpty())
        clase->Delete();
    // "?" is the entry for rows without a class. The entries of 6 and 4 make the header supplement
    // 10, while class "D" has no entry and must end with 0.
    for (auto [den, val] : {std::pair{"D'Arc", 6.0}, std::pair{"?", 4.0}})
    {
        clase->Append();
        clase->FieldByName("Den_Obiect")->SetAsString(den);
        clase->FieldByName("Valoare")->SetAsFloat(val);
        clase->Post();
    }
    f->SuplimClase = true;
    f->BRepartizClick(nullptr);
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_ValSuplim)->AsFloat(), 10);
    TDataSet *s = IntrariDB->NirStoc;
    for (s->First(); !s->Eof(); s->Next())
    {
        const String clasa = s->Fields(fNIRSTOC_DenClasa)->AsString();
        // One row belongs to each class, so a row takes the full amount of its class: 6 for
        // "D'Arc", 4 for the row with no class, 0 for "D".
        const double asteptat = clasa == "D'Arc" ? 6 : clasa.isEmpty() ? 4 : 0;
        EXPECT_NEAR(s->Fields(fNIRSTOC_Supliment)->AsFloat(), asteptat, 1e-6) << clasa.toStdString();
    }

    // with a transport value the classes are ignored: supplement and transport over all lines
    T()->Fields(fINTRARI_ValSuplim)->SetAsFloat(3);
    // Supplement 3 and transport 6 make 9, and the three rows have equal quantity and price, so
    // each gets 3. SuplimClase is still on here, which shows that the transport value overrides
    // it.
    T()->Fields(fINTRARI_ValTransport)->SetAsFloat(6);
    f->BRepartizClick(nullptr);
    for (s->First(); !s->Eof(); s->Next())
    {
        EXPECT_NEAR(s->Fields(fNIRSTOC_Supliment)->AsFloat(), 3, 1e-6);
    }
}

TEST_F(IntrariFrmSurseDb, SupplementAccountRefusesAnExpenseAccountOnPurchasesOnly)
{
    // The class setting is "6", so 6024 counts as an expense account by its first digit and 4426
    // does not.
    Seteaza(92102, "ClasaChelt", "6");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *regula, *cont;
        bool primit;
    } cazuri[] = {
        {"expense account on an invoice", 1, "3", "6024", false},
        {"other account on an invoice", 1, "3", "4426", true},
        {"expense account on a hand-over note", 7, "3", "6024", true},
        {"expense account with a milder rule", 1, "2", "6024", true},
    };
    // A refusal needs three things together: an account of the expense class, document type 1 and
    // rule "3". The last three cases each change one of them, and the account is then accepted.
    for (const Caz &c : cazuri)
    {
        Seteaza(92103, "ValidCheltVenitDoc", c.regula);
        Fereastra(c.tip);
        Mesaj m;
        // The message is announced only for the refused case; the accepted ones are expected to
        // return true without asking anything.
        if (!c.primit)
            ExpectMessage(m);
        EXPECT_EQ(f->ValidSuplimCont(c.cont), c.primit) << c.nume;
        if (!c.primit)
        {
            EXPECT_EQ(Shown(m.text), Shown("Nu poti selecta un cont de cheltuiala !``")) << c.nume;
        }
        Inchide();
    }
}

// ---- price modification ----

TEST_F(IntrariFrmSurseDb, PriceModificationInAClosedMonthWritesNothing)
{
    Fereastra(1);
    // The flag covers just the change of the current month to March 2024 and is lowered straight
    // after, so the command that follows runs under the normal rules.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 3});
    g_AnLuna->SkipPropagarePeServer = false;
    Exec("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (77)");
    Mesaj m;
    ExpectMessage(m);
    f->DoModiPret(1);
    EXPECT_EQ(Shown(m.text), "Luna inchisa");
    // The count is still the one row put in above, so the command stops at the closed month before
    // it empties or fills this work table.
    EXPECT_EQ(Val("SELECT count(*) FROM TMP_MANEVRA"), "1");
}

// ---- formatted serials ----

TEST(SerieFormatata, ScannedAndTypedSerialsReadTheSameQuantityWithOrWithoutSeparator)
{
    // The text is read by position, 17 characters in all: five for the external code, two each for
    // day, month and year, six for the quantity. "1234531122402.500" splits into 12345, 31, 12, 24
    // and 02.500, which gives 31 December 2024 and 2.5. Without a separator, the field 025009 is
    // read as 02 and 500, and its last character does not count.
    struct Caz
    {
        const char *nume, *serie;
        bool valid, areCant;
        double cant;
        int zi, luna, an;
    } cazuri[] = {
        {"separator point", "1234531122402.500", true, true, 2.5, 31, 12, 2024},
        {"separator comma", "1234531122402,500", true, true, 2.5, 31, 12, 2024},
        {"no separator, one more character", "12345311224025009", true, true, 2.5, 31, 12, 2024},
        {"invalid date", "1234531022402.500", true, true, 2.5, 0, 0, 0},
        {"quantity not a number", "1234531122402.5x0", true, false, 0, 31, 12, 2024},
        {"16 characters", "1234531122402500", false, false, 0, 0, 0, 0},
    };
    // A bad part does not always reject the serial. 31 February leaves the expiry at zero and a
    // quantity of "02.5x0" clears AreCant, yet both still decode, because the external code alone
    // is enough to find the article. Only the wrong length, 16 characters here, makes the whole
    // decoding fail.
    for (const Caz &c : cazuri)
    {
        TSerieFormatata s;
        EXPECT_EQ(DecodeazaSerieFormatata(c.serie, s), c.valid) << c.nume;
        // After a failed decoding the fields of s are not looked at, so callers should not rely on
        // them either.
        if (!c.valid)
        {
            continue;
        }
        EXPECT_EQ(s.CodExtern, "12345") << c.nume;
        EXPECT_EQ(s.AreCant, c.areCant) << c.nume;
        EXPECT_DOUBLE_EQ(s.Cant, c.cant) << c.nume;
        // A day of 0 in the table stands for "no expiry", which the decoder shows as a zero date
        // and not as an error.
        EXPECT_EQ(s.Expira, c.zi ? EncodeDate(c.an, c.luna, c.zi) : TDateTime(0)) << c.nume;
    }
}

TEST_F(IntrariFrmSurseDb, ScannedSerialAddsTheArticleOfItsExternalCodeWithExpiryAndQuantity)
{
    Exec("UPDATE nartobj SET codextern = '12345' WHERE codobiect = 3");
    // The flag belongs to the article while the serial leads to an object, so the article is
    // reached through nartobj. It is set because the added line is expected to have its TG date
    // filled.
    Exec("UPDATE nart SET aretg = 1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 3)");
    Fereastra(1);
    Mesaj scurt;
    ExpectMessage(scurt);
    // Sixteen characters fail the format, so the message speaks of the format and no article is
    // searched or added.
    f->SelectArtBySerieFormatata("1234531122402500");
    EXPECT_NE(Pos("nu corespunde formatului", Shown(scurt.text)), 0) << scurt.text.toStdString();
    EXPECT_EQ(L()->RecordCount(), 0);

    Mesaj lipsa;
    ExpectMessage(lipsa);
    // This serial is well formed, so the format check passes. It fails on the external code 99999,
    // which no article has here, and the message has to name that code.
    f->SelectArtBySerieFormatata("9999931122402.500");
    EXPECT_NE(Pos("99999", Shown(lipsa.text)), 0) << lipsa.text.toStdString();
    EXPECT_EQ(L()->RecordCount(), 0);

    // The code 12345 finds object 3, 311224 becomes the date in TG and 02.500 the quantity. The
    // flag checked at the end has to be down again, or later edits would be handled as part of an
    // import.
    f->SelectArtBySerieFormatata("1234531122402.500");
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiect)->AsLargeInt(), 3);
    EXPECT_EQ(L()->Fields(fINTRARI1_TG)->AsDateTime(), EncodeDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 2.5);
    EXPECT_FALSE(f->flgFromImport);
}

// ---- weighing ----

TEST_F(IntrariFrmSurseDb, WeighedSerialsAreBookedOnTheStockLineOneRecordPerSerial)
{
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (88001, 'L-01', 1)");
    auto *w = Fereastra<TFrmIntrariCantar>(1);
    Linie("=", 1, 3,
          [](TDataSet *l)
          {
              // A coefficient other than 0 is what makes the command ask the scale; the second
              // half of the test sets it to 0.
              l->Fields(fINTRARI1_CoefUM_Cantar)->SetAsFloat(1);
              l->Fields(fINTRARI1_TipSerie)->SetAsInteger(2);
          });
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Receptie();
    // The serials are booked under the reception's stock row, so that row has to carry the key of
    // the weighed line.
    Stoc(1, 3, 0, [&](TDataSet *s) { s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie); });
    // a known serial weighed twice, and two serials the nomenclature lacks
    w->Cantarit = 17.5;
    // The weights add up to the total of the scale: 4 + 6 + 3.5 + 4 = 17.5. "L-01" comes twice on
    // purpose, so its two weighings have to be added into one record.
    w->Serii = {{"L-01", 4}, {"L-01", 6}, {"NOU-1", 3.5}, {"NOU-2", 4}};
    w->PreiaDeLaCantar(nullptr);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 17.5);
    TDataSet *ser = IntrariDB->NirSer;
    // The map is keyed by serial, so a second record of the same serial would overwrite the first.
    // If "L-01" were booked as two records, 4 or 6 would be left instead of 10 and the comparison
    // below would fail.
    std::map<String, std::pair<int64_t, double>> gasite;
    for (ser->First(); !ser->Eof(); ser->Next())
        gasite[ser->Fields(fNIRSER_Serie)->AsString()] = {ser->Fields(fNIRSER_CodSerie)->AsLargeInt(),
                                                          ser->Fields(fNIRSER_CantNir)->AsFloat()};
    EXPECT_EQ(gasite.size(), 3u);
    // The known serial gets its nomenclature code 88001, while the unknown ones are kept by their
    // text with code 0. The quantities are sums of halves, which a double holds exactly, so
    // comparing with == is fine.
    EXPECT_EQ(gasite["L-01"], std::make_pair(int64_t(88001), 10.0));
    EXPECT_EQ(gasite["NOU-1"], std::make_pair(int64_t(0), 3.5));
    EXPECT_EQ(gasite["NOU-2"], std::make_pair(int64_t(0), 4.0));

    // without a weighing coefficient the scale is not asked and the typed quantity stays
    w->Cantariri = 0;
    // The typed quantity 2 differs from the 17.5 of the scale, so an overwrite would show even if
    // the counter were wrong.
    L()->Edit();
    L()->Fields(fINTRARI1_CoefUM_Cantar)->SetAsFloat(0);
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(2);
    L()->Post();
    w->PreiaDeLaCantar(nullptr);
    EXPECT_EQ(w->Cantariri, 0);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 2);
}

TEST_F(IntrariFrmSurseDb, CancellingATicketLinkClearsTheLinkAndItsText)
{
    Fereastra(1);
    Linie("=", 1, 3,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_Preluat)->SetAsInteger(5);
              l->Fields(fINTRARI1_InfoBCAR)->SetAsString("BCA 12");
          });
    // The link and its text are separate fields, and both have to be emptied: a remaining text
    // would show a ticket that the line no longer belongs to.
    f->AnularelegaturaBCAR1Click(nullptr);
    EXPECT_EQ(L()->Fields(fINTRARI1_Preluat)->AsLargeInt(), 0);
    EXPECT_TRUE(L()->Fields(fINTRARI1_InfoBCAR)->AsString().isEmpty());
}

// ---- prices from contracts ----

namespace
{
// The window whose contract-price list answers with a chosen item.
class TFrmIntrariContract : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // The answer is an index into the offered list, and -1 means that the user chose nothing,
    // which is the default here.
    int Ales = -1;
    std::vector<String> Variante;
    String Titlu;
    // Titlu and Variante keep what the last call offered, so after a run over several lines they
    // describe the last question asked.
    int AlegePretContract(const String &T, const std::vector<String> &V) override
    {
        Titlu = T;
        Variante = V;
        return Ales;
    }
};
} // namespace

TEST_F(IntrariFrmSurseDb, ContractPricesTakeTheLineParityAndTheSingleContractsParity)
{
    // supplier contracts of partner 1 in the window's subunit; the contract unit "bax" counts 2
    Exec("UPDATE num1 SET paritate = 2 WHERE codum1 = 4");
    // Both contracts are active and run through all of 2024 for the same partner and subunit, so
    // neither can be dropped for its dates. Their numbers, 71 and 72, tell them apart in the
    // offered texts.
    Exec("INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datadoc, datastart, datastop, partener, "
         "subunitatea, moneda, codlocatie) VALUES (1, 10, 1, 71, '2024-01-02', '2024-01-01', '2024-12-31', 1, 1792, "
         "0, 0), (2, 10, 1, 72, '2024-01-02', '2024-01-01', '2024-12-31', 1, 1792, 0, 0)");
    // Object 1 has one contract line and is priced without a question. Object 2 has one in each
    // contract, at 5 and at 7, so the window must ask. Unit 4 counts 2, which turns the price 5
    // into 10.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, umsec, cant, pret, stare, tippret, "
         "addim, procdisc, sumafixa) VALUES (11, 1, 1, 0, 4, 100, 5, 0, 0, 3, 0, 0), "
         "(21, 1, 2, 0, 4, 100, 5, 0, 0, 0, 0, 0), (22, 2, 2, 0, 4, 100, 7, 0, 0, 4, 0, 0)");
    auto *w = Fereastra<TFrmIntrariContract>(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(1);
    const auto linie = [&](int64_t Obiect, const char *Tip)
    {
        Linie(Tip, 1, 1,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(Obiect);
                  // A line parity of 6 differs from the contract unit's 2, so multiplying by one
                  // and dividing by the other gives different results and a mix-up shows.
                  l->Fields(fINTRARI1_Paritate)->SetAsFloat(6);
              });
        return L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    };
    // The discount line uses object 1, for which a contract price exists. If it keeps its price,
    // that is due to its kind and not to a missing contract.
    const int64_t unu = linie(1, "="), doua = linie(2, "S"), reducere = linie(1, "G");
    w->Ales = 0;
    w->Preluarepreturidincontracte1Click(nullptr);
    // the price written is the line's price before the line's own discounts (kept as its original price)
    const auto pu = [&](int64_t Cod)
    {
        // Finding the line also leaves it current, and the checks after a call to pu rely on this
        // when they read other fields of the same line.
        EXPECT_TRUE(L()->Locate("CodIntr1", Variant(Cod), {}));
        return L()->Fields(fINTRARI1_PretOrig)->AsFloat();
    };
    // one contract line: 6 x (5 x 2) / 2; chosen from two: 6 x (5 x 2)
    EXPECT_DOUBLE_EQ(pu(unu), 30);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_AdDim)->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(pu(doua), 60);
    EXPECT_TRUE(L()->Locate("CodIntr1", Variant(reducere), {}));
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 1) << "a discount line keeps its price";
    ASSERT_EQ(w->Variante.size(), 2u);
    // Pos counts from 1, so a result of 1 means that the text begins with the price. It shows 5 x
    // 2 = 10, the price with the contract unit applied but without the parity of the line.
    EXPECT_EQ(Pos("Pret " + FormatFloat("0.00##", 10) + " ", w->Variante[0]), 1) << w->Variante[0].toStdString();
    EXPECT_NE(Pos(" Contr.71/(", w->Variante[0]), 0) << w->Variante[0].toStdString();
    EXPECT_EQ(w->Titlu, "Alege pret din contract pentru Articol");
    EXPECT_FALSE(w->flgFromImport);

    // no choice leaves the line as it is
    w->Ales = -1;
    // The price is set to 1 by hand first, so that a second run which took the contract price
    // again would be seen as 60. The check reads the original price, so it also relies on the
    // typed price being carried over to it.
    L()->Locate("CodIntr1", Variant(doua), {});
    L()->Edit();
    L()->Fields(fINTRARI1_PU)->SetAsFloat(1);
    L()->Post();
    w->Preluarepreturidincontracte1Click(nullptr);
    EXPECT_DOUBLE_EQ(pu(doua), 1);
}

TEST_F(IntrariFrmSurseDb, ContractPricesWithoutAValidContractSaySo)
{
    Fereastra(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(1);
    // No contract is inserted in this test. The line keeps its price of 4, so the command has to
    // stop without clearing prices it could not replace.
    Linie("=", 1, 4);
    Mesaj m;
    ExpectMessage(m);
    f->Preluarepreturidincontracte1Click(nullptr);
    EXPECT_EQ(Shown(m.text), "Nu gasesc contracte valabile pentru clientul curent");
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 4);
}

// ---- generated lines ----

TEST_F(IntrariFrmSurseDb, DeliveryNoteFromAnInvoiceNeedsALineStillWaiting)
{
    Fereastra(9);
    // Nothing is set in RestAsteptare here, so no quantity is waiting and the check must refuse.
    // One further line with 0.5 is enough to let it pass, even though the first line has nothing
    // left.
    Linie("=", 2, 3);
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->CheckRestFact());
    EXPECT_EQ(Shown(m.text), Shown("Toate liniile au fost preluate !``"));
    Linie("=", 2, 3, [](TDataSet *l) { l->Fields(fINTRARI1_RestAsteptare)->SetAsFloat(0.5); });
    EXPECT_TRUE(f->CheckRestFact());
}

TEST_F(IntrariFrmSurseDb, SameCreditNoteDifferenceIsTakenOnce)
{
    Fereastra(1);
    TMemTable r(nullptr);
    // The table plays the row picked in the chooser. The order of the definitions matters, because
    // AppendRecord below fills the fields by position: six numbers, then the name and the unit.
    for (const char *c : {"CodCentralizare", "CodObiect", "UmSec", "CodCentru", "ProcTVA", "Diferente"})
        r.FieldDefs().Add(c, ftFloat, 0);
    r.FieldDefs().Add("Denumire", ftString, 50);
    r.FieldDefs().Add("Den_UM1", ftString, 10);
    r.CreateDataSet();
    r.Open();
    r.AppendRecord({Variant(int64_t(7001)), Variant(int64_t(1)), Variant(int64_t(1)), Variant(int64_t(0)),
                    Variant(19.0), Variant(-12.5), Variant(String("Diferenta NC")), Variant(String("buc"))});
    bool poate = true;
    f->OnChooseNC(&r, poate);
    // The second argument is passed by reference and comes back false, although the line was
    // taken. It does not report whether the import succeeded.
    EXPECT_FALSE(poate);
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->Fields(fINTRARI1_TipLinie)->AsString(), "S");
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 1);
    // The difference of -12.5 goes into the price with a quantity of 1, so a negative difference
    // becomes a negative price and not a negative quantity.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PretOrig)->AsFloat(), -12.5);
    EXPECT_FALSE(f->ImportNC);
    Mesaj m;
    ExpectMessage(m);
    // The same row is offered again. The refusal has to be noticed from the lines already in the
    // document, and the count stays at 1.
    f->OnChooseNC(&r, poate);
    EXPECT_EQ(Shown(m.text), Shown("Ai preluat aceasta linie ! "));
    EXPECT_EQ(L()->RecordCount(), 1);
}

TEST_F(IntrariFrmSurseDb, CancellingTaxesRemovesOnlyTaxLines)
{
    Fereastra(1);
    // The marks are 1, 0, 2, 1 and just the two lines with 1 go. Having them first and last
    // catches a loop that skips a line after a delete or stops too early, and the 2 shows that the
    // test is for 1 and not for any value other than 0.
    for (int taxa : {1, 0, 2, 1})
        Linie("=", 1, 1, [&](TDataSet *l) { l->Fields(fINTRARI1_Taxa)->SetAsInteger(taxa); });
    f->Anularetaxe1Click(nullptr);
    // A multiset compares the marks without regard to line order and still notices a duplicated or
    // missing line.
    std::multiset<int64_t> ramase;
    for (L()->First(); !L()->Eof(); L()->Next())
        ramase.insert(L()->Fields(fINTRARI1_Taxa)->AsLargeInt());
    EXPECT_EQ(ramase, (std::multiset<int64_t>{0, 2}));
}

TEST_F(IntrariFrmSurseDb, TemplateSplitsTheQuantityOrThePriceByItsPercentages)
{
    Exec("INSERT INTO splitchelt (codsplitchelt, tipdoc, codobiect) VALUES (61, 1, 1)");
    // The percentages add up to 100. The units 3 and 4 and the centres 5 and 6 rise with
    // indexlocal, so the loop below can check the row order as 3 + i and 5 + i.
    Exec("INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, indexlocal, codgest, codcentru, procent) VALUES "
         "(611, 61, 1, 3, 5, 33.333), (612, 61, 2, 4, 6, 66.667)");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        double cant[2], pret[2];
    } cazuri[] = {{"quantity split", 0, {3.3333, 6.6667}, {7, 7}},
                  {"price split", 1, {10, 10}, {2.33, 4.67}},
                  {"other kind", 2, {10, 10}, {7, 7}}};
    for (const Caz &c : cazuri)
    {
        Fereastra(1);
        // Splits a quantity of 10 at a price of 7. Kind 0 gives 10 x 33.333% = 3.3333 and 6.6667
        // at the full price. Kind 1 keeps 10 and gives 7 x 33.333% = 2.33 and 4.67, rounded to two
        // decimals and still adding up to 7. Kind 2 splits neither.
        f->AdaugaLiniiSablon(61, 1, c.tip, 10, 7);
        ASSERT_EQ(L()->RecordCount(), 2) << c.nume;
        int i = 0;
        for (L()->First(); !L()->Eof(); L()->Next(), ++i)
        {
            EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), c.cant[i]) << c.nume;
            EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), c.pret[i]) << c.nume;
            EXPECT_EQ(L()->Fields(fINTRARI1_GestAct)->AsLargeInt(), 3 + i) << c.nume;
            EXPECT_EQ(L()->Fields(fINTRARI1_CodCentru)->AsLargeInt(), 5 + i) << c.nume;
        }
        Inchide();
    }
    // nothing to split: no line
    Fereastra(1);
    // The price of 0 leaves nothing to divide, even though the quantity is 10 and the template
    // exists.
    f->AdaugaLiniiSablon(61, 1, 0, 10, 0);
    EXPECT_EQ(L()->RecordCount(), 0);
}

TEST_F(IntrariFrmSurseDb, SubunitOutputsOfATypeSixInputWantTheSupplyingSubunit)
{
    Fereastra(6);
    Mesaj m;
    ExpectMessage(m);
    // The header has no supplying subunit yet, so the command stops at the question. The import
    // flag must also be down on this early exit, not just after a completed import.
    f->PreiadinIesSub1Click(nullptr);
    EXPECT_EQ(Shown(m.text), "Selecteaza mai intai subunitatea furnizoare !");
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_FALSE(f->flgFromImport);
}

// ---- extension records ----

TEST_F(IntrariFrmSurseDb, OperatedSavedInvoiceWithoutExtensionRecordsIsRemindedOnlyThen)
{
    Fereastra(1);
    struct Caz
    {
        const char *nume;
        int64_t cod, operat, anulat;
        bool extensie, avertizat;
    } cazuri[] = {
        {"operated, saved, live, no extension", 4101, 1, 0, false, true},
        {"with an extension record", 4101, 1, 0, true, false},
        {"not operated", 4101, 0, 0, false, false},
        {"cancelled", 4101, 1, 1, false, false},
        {"never saved", -1, 1, 0, false, false},
    };
    // The first case meets all the conditions for the reminder and the later ones each break one:
    // an extension exists, Operat is 0, Anulat is 1, or the key is -1 because the document was
    // never stored.
    for (const Caz &c : cazuri)
    {
        // The table is emptied in each round, so the extension row of one case cannot silence the
        // reminder in another.
        Exec("DELETE FROM intrarif");
        if (c.extensie)
            Exec("INSERT INTO intrarif (codintrarif, codintr) VALUES (1, 4101)");
        // One open window plays five documents. The flag is up while the key and the two states
        // are written, so that the switch itself is not handled as a user's edit.
        f->SkipDtCh = true;
        T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(c.cod);
        T()->Fields(fINTRARI_Operat)->SetAsLargeInt(c.operat);
        T()->Fields(fINTRARI_Anulat)->SetAsLargeInt(c.anulat);
        f->SkipDtCh = false;
        Mesaj m;
        if (c.avertizat)
            ExpectMessage(m);
        f->CheckExtensiiIntrare();
        if (c.avertizat)
        {
            EXPECT_EQ(Shown(m.text), "Nu ai introdus extensii pentru acest document") << c.nume;
        }
    }
}

// ---- line sources, delegate and remarks ----

namespace
{
// The window whose importers, contract chooser, list dialogs and searches are answered by the test.
class TFrmIntrariSurse : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // A copy of what the importer looked like while it ran. The values have to be copied then,
    // because the window releases the borrowed module and clears its flag before the command
    // returns. Rosu and PartRosu start at values the tests do not expect, so a record left
    // unfilled fails.
    struct TRulare
    {
        int32_t Sursa = 0, Dest = 0;
        String Titlu;
        bool Grila = false, Rosu = true, Import = false, CuArticol = false;
        int64_t TipImportat = 0, PartRosu = -1;
        TQlvDBDataViewInfo *View = nullptr, *Asteptat = nullptr;
    };
    std::vector<TRulare> Rulari;
    // Names the view to compare with by its member, not by a pointer to it: the module does not
    // exist before the command creates it, so the real pointer can be read only during the run.
    TQlvDBDataViewInfo *TIesRosuDB::*Asteptat = nullptr;
    bool Arunca = false;
    void RuleazaImport(TImportLiniiDoc &Imp) override
    {
        TRulare r;
        r.Sursa = Imp.FTipDocImportat;
        r.Dest = Imp.FTipDocDestinatie;
        r.Titlu = Imp.Caption;
        r.Grila = Imp.FSelectionGrid;
        r.Rosu = Imp.DocRosu;
        r.Import = flgFromImport;
        r.CuArticol = bool(Imp.FAfterArtSelected);
        r.TipImportat = g_TipDocImportat;
        r.PartRosu = g_PartDocRosu;
        r.View = Imp.FViewDocProps ? Imp.FViewDocProps->Info() : nullptr;
        r.Asteptat = IesRosuDB && Asteptat ? IesRosuDB->*Asteptat : nullptr;
        Rulari.push_back(r);
        // The throw comes after the record is stored, so the test meets an error in the middle of
        // an import, with the flag and the module already set up.
        if (Arunca)
            throw Exception("sursa indisponibila");
    }
    struct TContract
    {
        int64_t Tip = 0, Part = 0, Locatie = 0, Contract = -1;
        bool Import = false, DinContract = false, Legat = false;
    };
    std::vector<TContract> Contracte;
    // Records the chooser's settings first and only then runs the test's own steps, which may
    // change them. The values in the braces follow the field order of TContract, so a field added
    // there has to be added here in the same place.
    void RuleazaSelectieContract(TESelArtContract &Sel) override
    {
        Contracte.push_back({Sel.FTipDoc, Sel.FPart, Sel.FLocatiaDoc, Sel.FCodContr, flgFromImport, PrelDinContract,
                             Sel.FDoDeleteDocRecord && Sel.FAfterArtSelected && Sel.FAfterLineImported});
        if (LaContract)
            LaContract(Sel);
    }
    // the user's work in the contract chooser, when the test gives it
    std::function<void(TESelArtContract &)> LaContract;
    // the list dialog answers Tip (its options kept); the search keeps its view's codes and takes Alege
    String TitluLista;
    std::vector<String> Variante;
    int Tip = 0;
    int AlegeDinLista(const String &Titlu, const std::vector<String> &V, TControl *) override
    {
        TitluLista = Titlu;
        Variante = V;
        return Tip;
    }
    // Holds the codes of all the rows that the last search could show, so a test can check who is
    // missing from the list as well as who was picked.
    std::set<int64_t> Randuri;
    int64_t Alege = -1;
    int Cautari = 0;
    // Opens the view if needed, collects the first field of its rows as codes and then moves to
    // the row with code Alege. A negative Alege acts as a cancelled search; 0 is a real code and
    // is looked up like any other. The caller reads the chosen row from the cursor left here.
    bool AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *, int64_t) override
    {
        ++Cautari;
        Dc->EnsureConnected();
        TDataSet *v = Dc->DataSet();
        if (!v->Active())
            v->Open();
        Randuri.clear();
        for (v->First(); !v->Eof(); v->Next())
            Randuri.insert(v->Fields(0)->AsLargeInt());
        return Alege >= 0 && v->Locate(v->Fields(0)->FieldName(), Variant(Alege), {});
    }
};
} // namespace

TEST_F(IntrariFrmSurseDb, OrdersOutputsAndTransfersOpenTheirViewOfEveryPartnerAndClearTheFlagOnEveryExit)
{
    auto *w = Fereastra<TFrmIntrariSurse>(1);
    struct Caz
    {
        const char *Nume;
        std::function<void()> Comanda;
        int32_t Sursa, Dest;
        TQlvDBDataViewInfo *TIesRosuDB::*View;
        const char *Titlu;
    };
    const std::vector<Caz> cazuri = {
        {"client orders", [w] { w->ImportCom(nullptr, 18); }, 18, 1, &TIesRosuDB::VComenziClienti,
         "Preluare documente in rosu"},
        {"car-service orders", [w] { w->ImportCom(nullptr, 92); }, 92, 1, &TIesRosuDB::VComenziClienti,
         "Preluare documente in rosu"},
        {"output invoices and notes", [w] { w->Importarticoledepefacturisiavizeiesire1Click(nullptr); }, 19, 2,
         &TIesRosuDB::VDocIesire, "Preluare documente in rosu"},
        {"transfers", [w] { w->Importarticoledepetransferuri1Click(nullptr); }, 12, 2, &TIesRosuDB::ViesiriInRosu,
         "``Preluare transferuri intre gestiuni"},
    };
    for (const Caz &c : cazuri)
    {
        // The module must be absent before each command, otherwise the check after it could not
        // tell a released module from one that was never created by this command.
        ASSERT_EQ(IesRosuDB, nullptr) << c.Nume;
        // A partner filter of 77 is left behind on purpose. The run must see 0, which proves that
        // the command resets the filter itself and does not just find it empty.
        SetPartDocRosu(77);
        w->Rulari.clear();
        w->Asteptat = c.View;
        c.Comanda();
        ASSERT_EQ(w->Rulari.size(), 1u) << c.Nume;
        const auto &r = w->Rulari[0];
        EXPECT_EQ(r.Sursa, c.Sursa) << c.Nume;
        EXPECT_EQ(r.TipImportat, c.Sursa) << c.Nume;
        EXPECT_EQ(r.Dest, c.Dest) << c.Nume;
        EXPECT_EQ(r.Titlu, c.Titlu) << c.Nume;
        EXPECT_EQ(r.PartRosu, 0) << c.Nume << ": every partner's documents";
        EXPECT_NE(r.View, nullptr) << c.Nume;
        EXPECT_EQ(r.View, r.Asteptat) << c.Nume;
        EXPECT_TRUE(r.Grila && !r.Rosu && r.Import && r.CuArticol) << c.Nume;
        EXPECT_FALSE(w->flgFromImport) << c.Nume;
        EXPECT_EQ(IesRosuDB, nullptr) << c.Nume << ": the borrowed module is released";
    }
    // an error inside the importer reaches the caller; the flag and the module are still cleared
    w->Arunca = true;
    // The exception has to come through to the caller and not be swallowed, yet the clean-up must
    // happen on this path too. A flag left up would make the next typed line look imported.
    EXPECT_THROW(w->Importarticoledepetransferuri1Click(nullptr), Exception);
    EXPECT_FALSE(w->flgFromImport);
    EXPECT_EQ(IesRosuDB, nullptr);
}

TEST_F(IntrariFrmSurseDb, ContractArticlesWantThePartnerThenOpenThePartnersContractsAtItsSeat)
{
    auto *w = Fereastra<TFrmIntrariSurse>(1);
    Mesaj m;
    ExpectMessage(m);
    // The partner is checked before the chooser is built, so nothing is recorded.
    w->ImportContracteClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Nu ai selectat partenerul ...");
    EXPECT_TRUE(w->Contracte.empty());

    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(1);
    T()->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(5);
    w->ImportContracteClick(nullptr);
    ASSERT_EQ(w->Contracte.size(), 1u);
    const auto &c = w->Contracte[0];
    EXPECT_EQ(c.Tip, 1);
    EXPECT_EQ(c.Part, 1);
    EXPECT_EQ(c.Locatie, 5);
    // The record starts at -1, so 0 shows that the window really set the contract code, to a value
    // that names no particular contract.
    EXPECT_EQ(c.Contract, 0);
    EXPECT_TRUE(c.Import && c.DinContract && c.Legat);
    // Both flags were up during the run and have to be down after it, so that lines typed by hand
    // afterwards are not taken for contract lines.
    EXPECT_FALSE(w->flgFromImport || w->PrelDinContract);
}

TEST_F(IntrariFrmSurseDb, FixedAssetImprovementValuesAreConvertedAndMarkedWhenLinkedToAnOrder)
{
    Fereastra(1);
    const auto linie = [&](const char *Tip, int64_t Cont, int64_t Imb, int64_t Mifix)
    {
        Linie(Tip, 2, 10,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(Cont);
                  l->Fields(fINTRARI1_EsteImbMF)->SetAsLargeInt(Imb);
                  l->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(Mifix);
              });
        return L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    };
    // A line counts if it is a service, has an account, is marked as an improvement and names an
    // asset. The first two meet all of that; each of the other four misses one condition, in the
    // order kind, account, mark, asset.
    linie("S", 5, 1, 71);
    const int64_t legata = linie("S", 5, 1, 72);
    linie("=", 5, 1, 73);
    linie("S", 0, 1, 74);
    linie("S", 5, 0, 75);
    linie("S", 5, 1, 0);
    IntrariDB->IntrLink->Append();
    // Only the second service line gets a link row, so of the two values written just the one for
    // asset 72 may carry the DINCMD mark.
    IntrariDB->IntrLink->Fields(fINTRLINK_CodIntr1)->SetAsLargeInt(legata);
    IntrariDB->IntrLink->Post();
    struct Caz
    {
        const char *Nume;
        int64_t Moneda;
        double Curs;
        const char *Rand;
    };
    // Each line is worth 2 x 10 = 20. At a rate of 4.5 this becomes 90. A rate of 0 must not wipe
    // the value out, and for currency 0 the rate is ignored, so both of these leave 20.
    const Caz cazuri[] = {
        {"a foreign currency at the header's rate", 2, 4.5, "71:90:,72:90:DINCMD"},
        {"a rate of 0 counts as 1", 2, 0, "71:20:,72:20:DINCMD"},
        {"lei ignore the rate", 0, 4.5, "71:20:,72:20:DINCMD"},
    };
    for (const Caz &c : cazuri)
    {
        f->SkipDtCh = true;
        T()->Fields(fINTRARI_Moneda)->SetAsLargeInt(c.Moneda);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(c.Curs);
        f->SkipDtCh = false;
        // An old row is put in before each case. It is not in the expected text, so the command
        // has to empty the table before it writes.
        Exec("INSERT INTO tmp_manevra_liste (filtru, valoare) VALUES ('VECHI', '1')");
        f->BagaValoriMFCurenteInManevra();
        // Joins the rows into one text, ordered by asset. COALESCE keeps a row whose mark is null,
        // since joining with a null would drop the whole row from the result; it then ends in a
        // bare colon, as in "71:90:".
        EXPECT_EQ(Val("SELECT string_agg(valoare || ':' || valoare1 || ':' || COALESCE(filtru1, ''), ',' ORDER BY "
                      "valoare) FROM tmp_manevra_liste"),
                  c.Rand)
            << c.Nume;
    }
}

TEST_F(IntrariFrmSurseDb, DelegateOfTheFirmSupplierOrCarrierListsOnlyItsOwnersAndFillsTheHeader)
{
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener) VALUES (97102, 'Transport SRL', 0, 2) "
         "ON CONFLICT DO NOTHING");
    // The owners differ: 0 is the firm itself, 1 is the partner used as supplier and 97102 the
    // carrier. Each has one delegate, so a list that is not filtered by owner shows at once.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, mijltransp, nrauto, activ) VALUES "
         "(97201, 0, 'Sofer firma', 'Auto', 'B-01-FIR', 1), (97202, 1, 'Delegat furnizor', 'Duba', 'B-02-FUR', 1), "
         "(97203, 97102, 'Sofer transportator', 'Camion', 'B-03-TRA', 1)");
    auto *w = Fereastra<TFrmIntrariSurse>(1);
    // Sets the answers of both dialogs and starts the search count from zero before the click, so
    // each count belongs to a single click.
    const auto alege = [&](int Tip, int64_t Cod)
    {
        w->Tip = Tip;
        w->Alege = Cod;
        w->Cautari = 0;
        w->BDelegatClick(w->PDelegat);
    };
    // the supplier's and the carrier's delegates want their partner first
    Mesaj m;
    ExpectMessage(m);
    alege(1, 97202);
    EXPECT_EQ(Shown(m.text), "Selecteaza partenerul !");
    EXPECT_EQ(w->Cautari, 0);
    EXPECT_EQ(w->TitluLista, "Alege tip delegat");
    ASSERT_EQ(w->Variante.size(), 3u);
    // Only the fixed beginning is compared here; the rest of this first choice is left unchecked.
    EXPECT_EQ(LeftStr(w->Variante[0], 10), "Delegatul ");
    EXPECT_EQ(w->Variante[1], "Delegatul furnizorului");
    EXPECT_EQ(w->Variante[2], "Delegatul transportatorului");
    ExpectMessage(m);
    alege(2, 97203);
    EXPECT_EQ(Shown(m.text), "Selecteaza transportatorul");
    EXPECT_EQ(w->Cautari, 0);
    // a cancelled dialog searches nothing
    alege(-1, 97201);
    // Code 97201 could be found, so the missing search is due to the cancelled type list and not
    // to an empty result.
    EXPECT_EQ(w->Cautari, 0);

    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(1);
    T()->Fields(fINTRARI_Transportator)->SetAsLargeInt(97102);
    struct Caz
    {
        const char *Nume;
        int Tip;
        int64_t Cod;
        const char *Nume2, *Mijloc, *Numar;
    };
    const Caz cazuri[] = {
        {"the firm's own", 0, 97201, "Sofer firma", "Auto", "B-01-FIR"},
        {"the supplier's", 1, 97202, "Delegat furnizor", "Duba", "B-02-FUR"},
        {"the carrier's", 2, 97203, "Sofer transportator", "Camion", "B-03-TRA"},
    };
    for (const Caz &c : cazuri)
    {
        alege(c.Tip, c.Cod);
        EXPECT_EQ(w->Cautari, 1) << c.Nume;
        EXPECT_EQ(w->Randuri.count(c.Cod), 1u) << c.Nume;
        // The chosen delegate has to be in the list and those of the other two owners absent.
        // Checking the picked row alone would also pass with a list of all delegates.
        for (const Caz &alt : cazuri)
            if (alt.Cod != c.Cod)
            {
                EXPECT_EQ(w->Randuri.count(alt.Cod), 0u) << c.Nume << " lists only its owner's delegates";
            }
        EXPECT_EQ(T()->Fields(fINTRARI_Delegat)->AsLargeInt(), c.Cod) << c.Nume;
        EXPECT_EQ(T()->Fields(fINTRARI_NumeDelegat)->AsString(), c.Nume2) << c.Nume;
        EXPECT_EQ(T()->Fields(fINTRARI_MijlTransp)->AsString(), c.Mijloc) << c.Nume;
        EXPECT_EQ(T()->Fields(fINTRARI_NrTransp)->AsString(), c.Numar) << c.Nume;
    }
    // the view's empty row takes the delegate off the document
    alege(0, 0);
    // Code 0 was found as a row of the view, so the search counts as a choice and not as a cancel.
    // The header's code goes to 0 and the carrier's driver name, left by the last case, must be
    // gone as well.
    EXPECT_EQ(T()->Fields(fINTRARI_Delegat)->AsLargeInt(), 0);
    EXPECT_NE(T()->Fields(fINTRARI_NumeDelegat)->AsString(), "Sofer transportator");
}

TEST_F(IntrariFrmSurseDb, RemarkDialogOfAnEditedDocumentWritesTheHeaderAsTyped)
{
    Fereastra(1);
    T()->Fields(fINTRARI_Obs)->SetAsString("vechi");
    String titlu, initial;
    int maxim = 0;
    // Cancel comes first. It leaves the old text in place, so the dialog has to open with "vechi"
    // in both rounds.
    for (bool ok : {false, true})
    {
        // The handler is registered before the click, because the click returns only after the
        // dialog has closed.
        h.ExpectModal(
            [&](TCustomForm &d)
            {
                auto &e = dynamic_cast<TEditMemo &>(d);
                titlu = e.Caption();
                initial = e.MemoText();
                maxim = e.Memo->MaxLength();
                // The text is typed in both rounds, so the cancelled one shows that it is thrown
                // away. The apostrophe, semicolon, percent sign and quotes must reach the field
                // unchanged.
                e.Memo->SetText("Livrare la d'Arc; 50% \"urgent\"");
                d.SetModalResult(ok ? mrOk : mrCancel);
            });
        f->modificaObsBtn->Click();
        EXPECT_EQ(titlu, "Observatii");
        EXPECT_EQ(initial, "vechi");
        EXPECT_EQ(maxim, 500);
        EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString(), ok ? "Livrare la d'Arc; 50% \"urgent\"" : "vechi") << ok;
    }
}

namespace
{
// Contract lines taken into a stored invoice carry their contract into the saved lines, and a contract ending within
// the firm's warning horizon says so once per line.
TEST_F(IntrariFrmSurseDb, ContractLinesKeepTheirContractInTheSavedDocumentAndWarnOfItsEnd)
{
    // The horizon is 30 days. The invoice is dated 12 January 2024 and the contract ends on the
    // 20th, 8 days later, so the warning is due.
    Seteaza(92301, "ZileExpContrF", "30");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    // a service: the line needs no reception to be saved
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
    Holder();
    Exec("INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, datadoc, datastart, datastop, partener, "
         "subunitatea, moneda, codlocatie) VALUES (9101, 10, 1, 901, '2024-01-02', '2024-01-01', '2024-01-20', 1, "
         "1792, 0, 0)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, umsec, cant, pret, stare, tippret, "
         "addim, procdisc, sumafixa) VALUES (91011, 9101, 1, 0, 1, 100, 10, 0, 0, 0, 0, 0)");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, partener, codfiscal, "
         "codlocatie, subunitatea) VALUES (73300, 1, 73300, '2024-01-12', 2024, 1, 0, 0, 1, 1, 3, 1792)");
    // The document is loaded before the window is created, since the window is built over the data
    // that is already open.
    ASSERT_TRUE(DeschideIntrare(73300, 1, false));
    T()->SkipCancelMess = true;
    auto *w = new TFrmIntrariSurse(nullptr);
    // f owns the window and destroys it; w is the same object seen as the subclass and must not be
    // used after f is reset.
    f.reset(w);
    f->Show();
    h.ProcessMessages();
    T()->NetEdit();
    bool gasit = false;
    w->LaContract = [&gasit](TESelArtContract &Sel)
    {
        // The chooser's data has to be prepared before its contract rows can be searched. If the
        // row is missing the steps stop here and gasit stays false, which the test reports after
        // the command.
        Sel.InitContext();
        gasit = Sel.Contracte->Locate("CodContract1", Variant(91011LL), {});
        if (!gasit)
            return;
        Sel.Contracte->Edit();
        // PRELUAT is the quantity taken from this row. It has to be posted before the lines are
        // generated, so that the generator meets a stored 3 out of the contract's 100.
        Sel.Contracte->FieldByName("PRELUAT")->SetAsFloat(3);
        Sel.Contracte->Post();
        Sel.GenereazaInregistrari();
    };
    Mesaj m;
    ExpectMessage(m);
    w->ImportContracteClick(nullptr);
    ASSERT_TRUE(gasit) << "the supplier's contract is offered";
    EXPECT_EQ(Shown(m.text), Shown("Contractul expira la data de " + DateToStr(EncodeDate(2024, 1, 20))));
    EXPECT_EQ(h.PendingExpectations(), 0);
    f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    // The result is read over a separate connection, which sees what was really stored and not
    // what the window still holds in memory.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The line has to keep both the key of the contract row, 91011, and the number of the
    // contract, 901.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcontract1 || ':' || contract, ',') FROM intrari1 WHERE codintr = 73300"),
              "91011:901");
    b->Close();
}
} // namespace

namespace
{
// A stored invoice opened in the window: marking its customs declaration as leaving the VAT out clears the VAT of
// every line, the save keeps it so, and clearing the mark computes the VAT again.
TEST_F(IntrariFrmSurseDb, TheCustomsDeclarationsVatMarkSwitchesTheLinesVatAndTheSaveKeepsIt)
{
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    Holder();
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, partener, codfiscal, "
         "codlocatie, subunitatea, tiptva) VALUES (73310, 1, 73310, '2024-01-12', 2024, 1, 0, 0, 1, 1, 3, 1792, 1)");
    // The stored line is worth 100 with 19% VAT, so 19 is both the rate and the amount to come
    // back to at the end.
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, valoare, tva, proctva, codobiect, "
         "paritate) VALUES (733100, 73310, 1, 'S', 1, 100, 100, 19, 19, 1, 1)");
    ASSERT_TRUE(DeschideIntrare(73310, 1, false));
    T()->SkipCancelMess = true;
    f.reset(new TFrmIntrari(nullptr));
    f->Show();
    h.ProcessMessages();
    T()->NetEdit();
    TDataSet *d = IntrariDB->DVI;
    // The declaration may or may not exist already for this invoice, so the test edits the present
    // record or adds the first one, and does not create a second.
    if (d->IsEmpty())
        d->Append();
    else
        d->Edit();
    d->Fields(fDVI_TipImport)->SetAsInteger(1);
    d->Post();
    L()->First();
    // The VAT is already 0 after the post of the declaration, before the document is saved, so the
    // change of the mark drives it and not the save.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 0);
    f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // Rounding to a whole number makes the text "0" whatever number of decimals the column keeps.
    EXPECT_EQ(Scalar(b, "SELECT round(tva)::int FROM intrari1 WHERE codintr = 73310"), "0");
    b->Close();
    // The save has put the document back into browsing, so it must be opened for editing again
    // before the declaration can change.
    T()->NetEdit();
    d->Edit();
    d->Fields(fDVI_TipImport)->SetAsInteger(0);
    d->Post();
    L()->First();
    // The amount was stored as 0, so 19 cannot come from the old value; it has to be computed
    // again from 100 and the 19% rate.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 19);
    T()->NetCancel();
}

// The window that records the run of the chooser over the remaining lines of an invoice awaiting goods.
class TFrmIntrariFactura : public TFrmIntrari
{
public:
    // The replacement is installed in the constructor, because the run under test happens when the
    // window first shows, before a test could set it on a finished window.
    explicit TFrmIntrariFactura(TComponent *o) : TFrmIntrari(o)
    {
        RuleazaSelectieFactura = [this](TESelAvizCmd &s)
        {
            ++Rulari;
            Tip = s.FTipDoc;
            Part = s.FPartGestSubunit;
            Factura = s.FDoarComanda;
            // Both the link data and their initial state must be the ones for invoices awaiting
            // goods; one right and one wrong counts as wrong.
            Asteptare = s.DocLink == Modul()->IntrAsteptLink && s.DocLinkInitial == Modul()->IntrAsteptLinkInitial;
            Import = flgFromImport;
            Legat = s.AfterLineImported && s.AfterArtSelected && s.DoDeleteDocRecord && s.AfterPreluareDone;
        };
    }
    int Rulari = 0;
    int64_t Tip = 0, Part = 0, Factura = 0;
    bool Asteptare = false, Import = false, Legat = false;
};

// A delivery note the generator opens for an invoice awaiting goods takes that invoice's remaining lines when its
// window first shows; an ordinary delivery note does not.
TEST_F(IntrariFrmSurseDb, AGeneratedDeliveryNoteTakesTheRemainingLinesOfItsInvoiceOnFirstShow)
{
    for (const bool generat : {true, false})
    {
        SCOPED_TRACE(generat);
        // The values are set on the data module by the function handed to Fereastra, so they are
        // in place when the window first shows. The invoice 7331 is given in both rounds, which
        // leaves GenAstAE as the only difference.
        auto *w = Fereastra<TFrmIntrariFactura>(2,
                                                [generat](TIntrariDB *m)
                                                {
                                                    m->GenAstAE = generat;
                                                    m->DoarDePeFactura = 7331;
                                                    m->IntrTable->Fields(fINTRARI_Partener)->SetAsLargeInt(1);
                                                });
        EXPECT_EQ(w->Rulari, generat ? 1 : 0);
        if (generat)
        {
            EXPECT_EQ(w->Tip, 2);
            EXPECT_EQ(w->Part, 1);
            EXPECT_EQ(w->Factura, 7331);
            // Import was read during the run and had to be up then, while the check after this
            // block wants it down once the window is shown.
            EXPECT_TRUE(w->Asteptare && w->Import && w->Legat);
        }
        EXPECT_FALSE(w->flgFromImport);
        Inchide();
    }
}
} // namespace

namespace
{
// When the firm asks for the header's extension values, the save of an invoice in its window asks each configured
// field and stores what the user typed.
TEST_F(IntrariFrmSurseDb, TheSaveAsksTheHeadersExtensionValuesAndStoresThem)
{
    Seteaza(92311, "CereDateIntrariEXT", "1");
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9411, 'INTRARIF')");
    // This row makes CONTRACTEXT a field to ask for, and its caption is the text the panel has to
    // show. Its parent 9411 ties it to the table INTRARIF.
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal) "
         "VALUES (94111, 9411, 'CONTRACTEXT', 'Contract extern', 'A', 30, 0, 1)");
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
    Holder();
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, partener, codfiscal, "
         "codlocatie, subunitatea, tiptva) VALUES (73320, 1, 73320, '2024-01-12', 2024, 1, 0, 0, 1, 1, 3, 1792, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, valoare, tva, proctva, codobiect, "
         "paritate) VALUES (733200, 73320, 1, 'S', 1, 100, 100, 19, 19, 1, 1)");
    ASSERT_TRUE(DeschideIntrare(73320, 1, false));
    T()->SkipCancelMess = true;
    f.reset(new TFrmIntrari(nullptr));
    f->Show();
    h.ProcessMessages();
    T()->NetEdit();
    String eticheta;
    // The dialog opens in the middle of the save, so its handler has to be waiting before the save
    // starts. The cast to a reference throws if some other form appears.
    h.ExpectModal(
        [&eticheta](TCustomForm &form)
        {
            auto &p = dynamic_cast<TQlvDataPanelFrm &>(form);
            eticheta = p.DataTextLabel->Caption();
            // what the user types in the panel lands in the field it edits
            TDataSet *e = dynamic_cast<TDataSet *>(IntrariDB->FindComponent("IntrariF"));
            // The save may already have the extension record open for editing or inserting;
            // calling Edit again is needed only when it does not.
            if (e->State() != dsEdit && e->State() != dsInsert)
                e->Edit();
            e->FieldByName("CONTRACTEXT")->SetAsString("K-9");
            p.SetModalResult(mrOk);
        });
    f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
    // No expectation may be left, which proves that the save did open the panel; otherwise the
    // handler and its checks would have been skipped silently.
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(eticheta, "Contract extern");
    ASSERT_EQ(T()->NetState(), dsNetBrowse);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    // The value typed while the save was running has to be stored by that same save, under the key
    // of this invoice.
    EXPECT_EQ(Scalar(b, "SELECT contractext FROM intrarif WHERE codintr = 73320"), "K-9");
    b->Close();
}
} // namespace
