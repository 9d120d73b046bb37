// The receipt lines engine over memory tables in the receipt working tables' column order: coherence of details
// with their stock lines (64-bit keys), remains, headers, prices and markup, default management units, quantity
// spreading and the additional cost; messages answered through the headless driver.
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsDocArticole.h"

#include "documents/imports/CNirSerii.h"
#include "session/cContCon.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
using O = TNIR_LIVR_Obj;

// Stock lines.
enum
{
    kCod,
    kTip,
    kCant,
    kParitate,
    kPret,
    kProcTVA,
    kDen,
    kObiect,
    kUM,
    kDenUM,
    kGestImpl,
    kTVANeded,
    kTVA
};

// Puts the source text of a message through MsgPrepareText and MsgClearUNIC and keeps only the
// shown part, so an expected text can be compared with a dialog's caption without the key that
// MsgClearUNIC splits off.
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// A test fills the memory tables with Linie, Antet and Detaliu, calls the engine, then reads the
// tables again, often through an unfiltered clone. Cursors matter: Linie and Antet leave their
// table on the row they added, and a move in nir makes the engine filter the details again, so a
// test calls First() where a certain line or header has to be current.
class NirLivr : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // The text modules are created once and kept for the whole process, hence the check. The
        // two globals after them are saved because they are changed here and TearDown puts them
        // back.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;

        // The order is that of the k constants above, which the engine is given as positions:
        // CODINTR1 is 0, TVA is 12. If one list changes, the other must follow.
        const std::pair<const char *, TFieldType> linii[] = {
            {"CODINTR1", ftLargeint}, {"TIP", ftString},          {"CANT", ftFloat},      {"PARITATE", ftFloat},
            {"PRET", ftFloat},        {"PROCTVA", ftFloat},       {"DENOBIECT", ftString}, {"CODOBIECT", ftLargeint},
            {"UMSEC", ftLargeint},    {"DENUM", ftString},        {"GESTIMPLICITA", ftLargeint},
            {"TVANEDED", ftInteger},  {"TVA", ftFloat}};
        for (const auto &[n, t] : linii)
            kstoc.FieldDefs().Add(n, t, t == ftString ? 100 : 0);
        kstoc.CreateDataSet();

        // The table needs 16 columns because VALOARE is read at position 15; columns without a
        // name in the map get a filler such as H1. The key at 0 and the unit at 7 are 64-bit.
        for (int i = 0; i <= 15; ++i)
        {
            const std::map<int, const char *> n = {{0, "CODNIR"}, {7, "GEST"}, {9, "TIPNIR"}, {15, "VALOARE"}};
            const bool numit = n.count(i);
            nir.FieldDefs().Add(numit ? n.at(i) : ("H" + std::to_string(i)).c_str(), i == 0 || i == 7 ? ftLargeint : ftFloat,
                                0);
        }
        nir.CreateDataSet();
        nir.OnNewRecord = [this](TDataSet *d) { d->Fields(0)->SetAsLargeInt(++cheieNir); };

        const std::map<int, const char *> det = {
            {0, "CODNIRSTOC"}, {1, "CODNIR"},      {2, "CODINTR1"},       {3, "CODTRANSF1"}, {4, "CODDVI1"},
            {6, "CANTNIR"},    {7, "UMSEC"},        {8, "CODOBIECT"},      {9, "CODIOART"},   {10, "PRET"},
            {11, "ADAOS"},     {12, "TVA"},         {13, "TIPSERIE"},      {14, "CODLIVR1"},  {16, "PROCENTADAOS"},
            {17, "SUPLIMENT"}, {18, "CANT"},        {19, "ROTUNJIRE"},     {20, "ROTVALUTA"}, {21, "CODLOCATIE"},
            {27, "PUMAXIMAL"}, {39, "VALTVANEDED"}, {41, "DENOBIECT"},     {42, "DENUM"},     {43, "PARITATE"},
            {44, "VALOARE"},   {46, "PRETCUADAOS"}, {48, "TIPTVANEEX"},    {50, "CONTSTOC"},  {51, "PRETACHIZ"},
            {52, "PROCTVA"},   {54, "INDEXMASTER"}, {55, "MASA"},          {56, "VOLUM"},     {66, "CUPRETREFERINTA"},
            {67, "PRETREFERINTA"}, {74, "VALSUPL"}};
        for (int i = 0; i <= 74; ++i)
        {
            const bool numit = det.count(i);
            TFieldType t = ftFloat;
            // Keys and codes are 64-bit integers; a 32-bit column would cut the key above 2^32
            // that one of the tests uses.
            if (i <= 4 || i == 7 || i == 8 || i == 9 || i == 14 || i == 21 || i == 50)
                t = ftLargeint;
            if (i == 41 || i == 42 || i == 49)
                t = ftString;
            nirstoc.FieldDefs().Add(numit ? det.at(i) : ("D" + std::to_string(i)).c_str(), t, t == ftString ? 100 : 0);
        }
        nirstoc.CreateDataSet();
        nirstoc.OnNewRecord = [this](TDataSet *d) { d->Fields(0)->SetAsLargeInt(++cheieDet); };
        Engine();
    }
    void TearDown() override
    {
        e.reset();
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
    }
    // Only the positions common to the tests are set. fldKSTOC_TVANeded is left out and set by the
    // one test that works with non-deductible VAT.
    void Engine()
    {
        e = std::make_unique<O>();
        e->KSTOC = &kstoc;
        e->TNIRLIVR = &nir;
        e->KNIRLIVR = &nirstoc;
        e->fldKSTOC_CodKSTOC = kCod;
        e->fldKSTOC_TipLinie = kTip;
        e->fldKSTOC_Cant = kCant;
        e->fldKSTOC_Paritate = kParitate;
        e->fldKSTOC_Pret = kPret;
        e->fldKSTOC_ProcTVA = kProcTVA;
        e->fldKSTOC_DenObiect = kDen;
        e->fldKSTOC_CodObiect = kObiect;
        e->fldKSTOC_UmSec = kUM;
        e->fldKSTOC_DenUM = kDenUM;
        e->fldKSTOC_GestImplicita = kGestImpl;
        e->fldKNIRLIVR_CodTNIRLIVR = O::nsCodNir;
        e->fldKNIRLIVR_CodKSTOC = O::nsCodIntr1;
        e->fldKNIRLIVR_Cant = O::nsCant;
        e->fldKNIRLIVR_Paritate = O::nsParitate;
        e->fldKNIRLIVR_Pret = O::nsPret;
        e->fldKNIRLIVR_PretAchiz = O::nsPretAchiz;
        e->fldKNIRLIVR_Adaos = O::nsAdaos;
        e->fldKNIRLIVR_ProcTVA = O::nsProcTVA;
        e->fldKNIRLIVR_ProcAdaos = O::nsProcentAdaos;
        e->fldKNIRLIVR_DenObiect = O::nsDenObiect;
        e->fldKNIRLIVR_CodObiect = O::nsCodObiect;
        e->fldKNIRLIVR_UMSec = O::nsUMSec;
        e->fldKNIRLIVR_DenUM = O::nsDenUM;
        e->fldKNIRLIVR_CodIoArt = O::nsCodIoArt;
        e->fldKNIRLIVR_CodLocatie = O::nsCodLocatie;
        e->fldTNIRLIVR_CodTNIRLIVR = 0;
        e->fldTNIRLIVR_Gest = O::nGest;
        // A constant that was not set reads as 0. The lookup runs at each question, so a test can
        // change constante between two calls on the same engine.
        e->OnConstanta = [this](const String &s) { return constante.count(s) ? constante[s] : 0; };
        nir.AfterScroll = [this](TDataSet *d) { e->TNIRLIVRAfterScroll(d); };
    }

    // cant and pret are per the line's unit, which holds par base units. Unit, unit name, VAT
    // percent and the non-deductible mark stay empty; a test that needs one edits the row
    // afterwards.
    void Linie(int64_t cod, const char *tip, double cant, double par = 1, double pret = 0, const char *den = "Art",
               int64_t obiect = 1, int64_t gest = 0, double tva = 0)
    {
        kstoc.Append();
        kstoc.Fields(kCod)->SetAsLargeInt(cod);
        kstoc.Fields(kTip)->SetAsString(tip);
        kstoc.Fields(kCant)->SetAsFloat(cant);
        kstoc.Fields(kParitate)->SetAsFloat(par);
        kstoc.Fields(kPret)->SetAsFloat(pret);
        kstoc.Fields(kDen)->SetAsString(den);
        kstoc.Fields(kObiect)->SetAsLargeInt(obiect);
        kstoc.Fields(kGestImpl)->SetAsLargeInt(gest);
        kstoc.Fields(kTVA)->SetAsFloat(tva);
        kstoc.Post();
    }
    // Returns the generated key, to be passed on to Detaliu. Posting leaves nir on the new header,
    // and the engine's detail filter follows it there.
    int64_t Antet(int64_t gest, double valoare = 0, int tipNir = 0)
    {
        nir.Append();
        nir.Fields(O::nGest)->SetAsLargeInt(gest);
        nir.Fields(O::nTipNir)->SetAsFloat(tipNir);
        nir.Fields(O::nValoare)->SetAsFloat(valoare);
        nir.Post();
        return nir.Fields(0)->AsLargeInt();
    }
    // Writes the quantity into both nsCant and nsCantNir, so a detail starts with the two equal.
    // alte holds further columns by position and is applied last, so it can also replace what was
    // set before.
    void Detaliu(int64_t antet, int64_t linie, double cant, double par = 1, std::map<int, double> alte = {},
                 int64_t obiect = 1)
    {
        nirstoc.Append();
        nirstoc.Fields(O::nsCodObiect)->SetAsLargeInt(obiect);
        nirstoc.Fields(O::nsCodNir)->SetAsLargeInt(antet);
        nirstoc.Fields(O::nsCodIntr1)->SetAsLargeInt(linie);
        nirstoc.Fields(O::nsCant)->SetAsFloat(cant);
        nirstoc.Fields(O::nsCantNir)->SetAsFloat(cant);
        nirstoc.Fields(O::nsParitate)->SetAsFloat(par);
        for (const auto &[p, v] : alte)
            nirstoc.Fields(p)->SetAsFloat(v);
        nirstoc.Post();
    }
    // Every detail row, unfiltered: (header, line, quantity).
    std::vector<std::tuple<int64_t, int64_t, double>> Detalii()
    {
        TMemTable c;
        // The true resets the clone's filter, so details of other headers are seen as well, while
        // nirstoc keeps its own row and filter.
        c.CloneCursor(nirstoc, true);
        std::vector<std::tuple<int64_t, int64_t, double>> v;
        for (c.First(); !c.Eof(); c.Next())
            v.emplace_back(c.Fields(1)->AsLargeInt(), c.Fields(2)->AsLargeInt(), c.Fields(O::nsCant)->AsFloat());
        return v;
    }
    double Col(TDataSet &t, int pos) { return t.Fields(pos)->AsFloat(); }

    TMemTable kstoc, nir, nirstoc;
    std::unique_ptr<O> e;
    std::map<String, int64_t> constante;
    int64_t cheieNir = 0, cheieDet = 0;
    Harness h;
    bool oldUnattended = false, oldTest = false;
};

TEST_F(NirLivr, CoherenceComparesEachLineWithItsDetailsWithinAThousandth)
{
    // A return of -4 is compared by size, so details of 4 fit and details of 3 are 1 short. A
    // quantity of 0 needs at least one detail, even one of 0, before the line counts as coherent.
    struct Caz
    {
        const char *nume;
        double cant;
        std::vector<double> detalii;
        TTipResturi tip;
        bool coerent;
    };
    const Caz cazuri[] = {
        {"5 = 2 + 3", 5, {2, 3}, trPozitive, true},
        {"5 <> 2 + 2.99", 5, {2, 2.99}, trPozitive, false},
        {"5 = 2 + 2.9995 within the tolerance", 5, {2, 2.9995}, trPozitive, true},
        {"quantity 0 without details", 0, {}, trAll, false},
        {"quantity 0 with a detail of 0", 0, {0}, trAll, true},
        {"a return of -4 against details of 4", -4, {4}, trNegative, true},
        {"a return of -4 against details of 3", -4, {3}, trNegative, false},
    };
    for (const Caz &c : cazuri)
    {
        kstoc.EmptyDataSet();
        nirstoc.EmptyDataSet();
        nir.EmptyDataSet();
        Linie(10, "=", c.cant, 1, 0, "Surub");
        const int64_t a = Antet(1);
        for (double d : c.detalii)
            Detaliu(a, 10, d);
        String den;
        EXPECT_EQ(e->CoerentaKStoc_KNIRLIVR(c.tip, den), c.coerent) << c.nume;
        EXPECT_EQ(den.isEmpty(), c.coerent) << c.nume;
    }
}

TEST_F(NirLivr, IncoherentLineIsDescribedByNameTwoReturnsAndBothQuantities)
{
    Linie(10, "=", 5, 1, 0, "Surub");
    Detaliu(Antet(1), 10, 4.5);
    String den;
    ASSERT_FALSE(e->CoerentaKStoc_KNIRLIVR(trAll, den));
    EXPECT_EQ(den, String("Surub") + QChar(13) + QChar(13) + "5<>4,5");
    EXPECT_FALSE(nirstoc.Filtered() && kstoc.Filtered());
}

// A key above 2^32 whose low half is another line's key: read into 32 bits, the two lines would share details.
TEST_F(NirLivr, KeysAboveTwoToTheThirtyOneKeepTheirOwnDetails)
{
    // 4294967306, whose low 32 bits are 10. Cut to 32 bits, both lines would find the details 3
    // and 2, and their sum of 5 fits neither line.
    const int64_t mare = (int64_t(1) << 32) + 10;
    Linie(10, "=", 3);
    Linie(mare, "=", 2);
    const int64_t a = Antet(1);
    Detaliu(a, 10, 3);
    Detaliu(a, mare, 2);
    String den;
    EXPECT_TRUE(e->CoerentaKStoc_KNIRLIVR(trAll, den)) << den.toStdString();
    EXPECT_FALSE(e->Resturi(trAll, false));
    // without the big line's detail only it has a remain, of its own quantity
    nirstoc.Last();
    nirstoc.Delete();
    ASSERT_TRUE(e->Resturi(trAll, false));
    ASSERT_EQ(e->FLResturi.size(), 1u);
    EXPECT_EQ(e->FLResturi[0].first, mare);
    EXPECT_DOUBLE_EQ(e->FLResturi[0].second.CantKSTOC, 2);
    nir.First();
    e->CancelLocatii(a); // a header key above 32 bits is compared whole as well
}

TEST_F(NirLivr, RemainsDropLinesReceivedWithinAHundredThousandth)
{
    Linie(10, "=", 5);
    Linie(11, "=", 5);
    Linie(12, "S", 5);
    const int64_t a = Antet(1);
    Detaliu(a, 10, 4.999995);
    Detaliu(a, 11, 4.9999);
    ASSERT_TRUE(e->Resturi(trAll, true));
    ASSERT_EQ(e->FLResturi.size(), 1u);
    EXPECT_EQ(e->FLResturi[0].first, 11);
    EXPECT_NEAR(e->FLResturi[0].second.CantKSTOC - e->FLResturi[0].second.CantKNIRLIVR, 0.0001, 1e-9);
    EXPECT_EQ(e->FLResturi[0].second.DenArt, "Art");
}

TEST_F(NirLivr, RemainOfThreeAtDetailParityTwoIsInsertedAsOneAndAHalf)
{
    Linie(10, "=", 1.5, 2, 20);
    kstoc.Edit();
    kstoc.Fields(kUM)->SetAsLargeInt(9); // the detail takes the line's unit and its parity
    kstoc.Post();
    Antet(1);
    ASSERT_TRUE(e->Resturi(trAll, false));
    e->InsertRest(0);
    ASSERT_EQ(Detalii().size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<2>(Detalii()[0]), 1.5);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsParitate), 2);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsPret), 20); // not a stock receipt table: the line's price per its unit
}

TEST_F(NirLivr, DefaultUnitRemainsInsertOnlyThoseOfTheImposedUnit)
{
    Linie(10, "=", 2, 1, 0, "A", 1, 7);
    Linie(11, "=", 3, 1, 0, "B", 2, 8);
    Linie(12, "=", 4, 1, 0, "C", 3, 7);
    Antet(7);
    e->FRepartizareGestImplicite = true;
    e->GestiuneImpusa = 7;
    ASSERT_TRUE(e->Resturi(trAll, false));
    // The list names each default unit once, though two lines share unit 7. It holds unit 8 too:
    // the imposed unit limits what is inserted, not what is listed here.
    EXPECT_EQ(e->FLGestImplicite, (std::vector<int64_t>{7, 8}));
    e->InsertResturi();
    const auto d = Detalii();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(std::get<1>(d[0]), 10);
    EXPECT_EQ(std::get<1>(d[1]), 12);
    EXPECT_FALSE(e->InInsertResturi);
}

TEST_F(NirLivr, ChosenRemainsAreInsertedAndLeaveTheList)
{
    Linie(10, "=", 2, 1, 0, "Ax");
    Linie(11, "=", 3, 1, 0, "Bolt");
    Linie(12, "=", 4, 1, 0, "Cui");
    Antet(1);
    std::vector<String> afisate;
    int ramase = -1;
    // The list is modal, so the choices are made from inside this handler, and what has to be
    // checked later is copied out before the form closes.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(form);
            for (int i = 0; i < f.Dlg->GetCount(); ++i)
                afisate.push_back(f.Dlg->GetItem(i)->Display);
            f.Dlg->DoOnItemSelect(1); // Bolt
            f.Dlg->DoOnItemSelect(1); // then Cui, now second
            ramase = f.Dlg->GetCount();
            // A cancel closes the list but does not take back the rows: each choice has already
            // inserted its detail.
            f.SetModalResult(mrCancel);
        });
    e->InsertResturiSelectiv(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(afisate, (std::vector<String>{"Ax", "Bolt", "Cui"}));
    EXPECT_EQ(ramase, 1);
    const auto d = Detalii();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(std::get<1>(d[0]), 11);
    EXPECT_DOUBLE_EQ(std::get<2>(d[0]), 3);
    EXPECT_EQ(std::get<1>(d[1]), 12);
    ASSERT_EQ(e->FLResturi.size(), 1u);
    EXPECT_EQ(e->FLResturi[0].first, 10);
}

TEST_F(NirLivr, CheckWithoutStockArticlesDeletesEveryHeader)
{
    Linie(10, "S", 1);
    Antet(1);
    Antet(2);
    // With false for stock articles the headers go whatever their units, here 1 and 2.
    e->CheckNIRLIVR(false, false);
    EXPECT_TRUE(nir.IsEmpty());
}

TEST_F(NirLivr, CheckAppendsAHeaderForAnImposedUnitNoHeaderHas)
{
    Linie(10, "=", 2);
    Antet(3);
    e->GestiuneImpusa = 7;
    // The check appends a header of unit 7, leaves nir on it and keeps the one of unit 3. The line
    // had no detail yet, so it gets one under the new header.
    e->CheckNIRLIVR(true, false);
    ASSERT_EQ(nir.RecordCount(), 2);
    EXPECT_EQ(nir.Fields(O::nGest)->AsLargeInt(), 7);
    // the line has a detail under the new header, named after the line
    ASSERT_EQ(Detalii().size(), 1u);
    EXPECT_EQ(std::get<0>(Detalii()[0]), nir.Fields(0)->AsLargeInt());
    e->CheckNIRLIVR(true, false); // a second check finds both and changes nothing
    EXPECT_EQ(nir.RecordCount(), 2);
    EXPECT_EQ(Detalii().size(), 1u);
}

TEST_F(NirLivr, CheckOfAServiceLineRemovesItsDetailsAndTheEmptyHeader)
{
    Linie(10, "S", 2);
    const int64_t a = Antet(3);
    Detaliu(a, 10, 2);
    kstoc.First();
    // The first true says the document has stock articles, so the headers are not removed
    // outright. The detail goes because its line is of type S, and the header follows because
    // nothing is left under it.
    e->CheckNIRLIVR(true, false);
    EXPECT_TRUE(Detalii().empty());
    EXPECT_TRUE(nir.IsEmpty());
}

TEST_F(NirLivr, DetailFilterFollowsTheHeaderAndIsEmptyWithoutHeaders)
{
    EXPECT_EQ(e->GetKNIRLIVRFilter(), String());
    EXPECT_FALSE(nirstoc.Filtered());
    Linie(10, "=", 2);
    const int64_t mare = (int64_t(1) << 33) + 1;
    // Filled in directly and not through Antet, to replace the generated key with 8589934593,
    // which does not fit in 32 bits; the filter text must carry all its digits.
    nir.Append();
    nir.Fields(0)->SetAsLargeInt(mare);
    nir.Post();
    EXPECT_EQ(e->GetKNIRLIVRFilter(), "CODNIR = " + IntToStr(mare));
    e->SetTipKNIRLIVRFiltru(tfCodTNIRLIVR_CodKSTOC);
    EXPECT_EQ(e->GetKNIRLIVRFilter(), "(CODNIR = " + IntToStr(mare) + ")and(CODINTR1 = 10)");
}

// ---- prices ----

TEST_F(NirLivr, PurchasePriceWithoutVatAndReceiptRounding)
{
    Linie(10, "=", 1);
    Detaliu(Antet(1), 10, 1, 1, {{O::nsProcTVA, 19}});
    e->DocArtObj->TVAInclus = true;
    // With prices that include VAT the detail's 19 percent is taken out: 119 / 1.19 = 100.
    EXPECT_DOUBLE_EQ(e->PretAchizFaraTVA(119, false), 100);
    e->NumeKNIRLIVR = "DVI1"; // customs lines keep their prices
    EXPECT_DOUBLE_EQ(e->PretAchizFaraTVA(119.123, false), 119.123);
    e->NumeKNIRLIVR = String();
    e->DocArtObj->TVAInclus = false;
    // With prices that exclude VAT the amount comes back as given, with all three decimals, even
    // though true is passed.
    EXPECT_DOUBLE_EQ(e->PretAchizFaraTVA(119.126, true), 119.126);
    nirstoc.Edit();
    nirstoc.Fields(O::nsParitate)->SetAsFloat(10);
    nirstoc.Post();
    EXPECT_DOUBLE_EQ(e->RotunjirePretNir(12.345, false), 12.3); // 1.2345 per base unit to 2 decimals
    // A rate of 0 reads back as 1, so a price multiplied by it stays as it is and does not turn
    // into 0.
    e->SetCurs(0);
    EXPECT_DOUBLE_EQ(e->Curs(), 1);
    e->SetCurs(4.97);
    EXPECT_DOUBLE_EQ(e->Curs(), 4.97);
}

TEST_F(NirLivr, MarkupPriceByNonExigibleVatKind)
{
    // All cases start from a purchase price of 100, 25 percent markup and 19 percent VAT. Kind 0
    // gives 100 + 25 = 125, kind 1 gives 125 * 1.19 = 148.75, and kind 2 puts VAT on the 25 alone,
    // 125 + 4.75 = 129.75.
    struct Caz
    {
        const char *nume;
        int tipNir, neex;
        bool adaosLaNir;
        double pret; // registration price after the computation; -1: left as it was (0)
    };
    const Caz cazuri[] = {
        {"kind 0: markup only", 0, 0, true, 125},
        {"kind 1: markup and VAT on all", 0, 1, true, 148.75},
        {"kind 2: VAT on the markup only", 0, 2, true, 129.75},
        {"a transfer receipt (12) never takes the markup rule", 12, 0, true, -1},
        {"a price-change receipt (13) never takes the markup rule", 13, 0, true, -1},
        {"no markup on the receipt", 0, 0, false, -1},
    };
    e->NumeKSTOC = "INTRARI1"; // its line is not there: the detail's own markup counts
    for (const Caz &c : cazuri)
    {
        nir.EmptyDataSet();
        nirstoc.EmptyDataSet();
        constante["AdaosLaNir"] = c.adaosLaNir;
        Detaliu(Antet(1, 0, c.tipNir), 10, 1, 1,
                {{O::nsPretAchiz, 100}, {O::nsProcentAdaos, 25}, {O::nsProcTVA, 19}, {O::nsPretCuAdaos, 1},
                 {O::nsTipTVANeex, double(c.neex)}});
        // The markup rule needs both the constant and a receipt type other than 12 and 13. Without
        // it the case ends here, and its -1 is not compared with anything.
        EXPECT_EQ(e->AdaosLaNir(), c.adaosLaNir && c.tipNir != 12 && c.tipNir != 13) << c.nume;
        if (!e->AdaosLaNir())
            continue; // the other branch asks the server for prices
        e->DoCalculPretInreg(false);
        if (nirstoc.State() == dsEdit)
            nirstoc.Post();
        EXPECT_NEAR(Col(nirstoc, O::nsPret), c.pret, 1e-9) << c.nume;
    }
}

TEST_F(NirLivr, EditedDetailColumnsFollowTheReceiptRules)
{
    Detaliu(Antet(1), 10, 1, 1,
            {{O::nsPretAchiz, 10}, {O::nsPretCuAdaos, 1}, {O::nsRotunjire, 0}, {O::nsRotValuta, 7}});
    TDataSource src;
    src.SetDataSet(&nirstoc);
    int apeluri = 0;
    // OnDataChange passes no field when the row as a whole changes, for example on a scroll. The
    // engine's rules are for an edited column, so only calls with a field go on to it.
    src.OnDataChange = [&](TObject *, TField *f)
    {
        if (f)
        {
            ++apeluri;
            e->DataChangeReceptii(f);
        }
    };
    // The state is looked at again before Post because the engine's handler runs inside SetAsFloat
    // and may have changed the state of the row itself.
    auto scrie = [&](int pos, double v)
    {
        if (nirstoc.State() != dsEdit)
            nirstoc.Edit();
        nirstoc.Fields(pos)->SetAsFloat(v);
        if (nirstoc.State() == dsEdit)
            nirstoc.Post();
    };
    scrie(O::nsPret, 12.345); // a registration price with markup takes the registration rounding (0 decimals)
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsPret), 12);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsAdaos), 2);
    EXPECT_FALSE(e->FSkipModiPretInreg);
    scrie(O::nsCant, 5);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsCantNir), 5);
    e->NIRBlocat = true; // a blocked receipt keeps the quantity of its note
    scrie(O::nsCant, 7);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsCantNir), 5);
    EXPECT_GT(apeluri, 0);
    // The handler refers to apeluri, which is destroyed before src, so it is taken off first.
    src.OnDataChange = nullptr;
}

TEST_F(NirLivr, PropagatedPriceIsConvertedByRateAndParities)
{
    Linie(10, "=", 1, 2, 10);
    const int64_t a = Antet(1), b = Antet(2);
    Detaliu(a, 10, 1, 1);
    Detaliu(b, 10, 1, 3);
    Detaliu(b, 11, 1, 1); // another line's detail is left alone
    kstoc.First();
    e->SetCurs(4);
    bool intrebat = false;
    e->PropagaPret(10, O::nsPretAchiz, true, [&](TObject *, bool &) { intrebat = true; });
    EXPECT_TRUE(intrebat);
    TMemTable d;
    d.CloneCursor(nirstoc, true);
    std::vector<double> preturi;
    for (d.First(); !d.Eof(); d.Next())
        preturi.push_back(d.Fields(O::nsPretAchiz)->AsFloat());
    EXPECT_EQ(preturi, (std::vector<double>{20, 60, 0})); // 4 x parity x 10 / 2
    EXPECT_EQ(e->TipKNIRLIVRFiltru(), tfCodTNIRLIVR);
}

TEST_F(NirLivr, AccountingTypeWithoutAMonthlyRecordIsRefusedWithItsMessage)
{
    TMemTable vedere;
    vedere.FieldDefs().Add("CODIOART", ftLargeint, 0);
    vedere.CreateDataSet();
    e->VedereIoArt = &vedere;
    Detaliu(Antet(1), 10, 1, 1, {{O::nsPret, 7}});
    String shown;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &m = dynamic_cast<TMessageForm &>(form);
            shown = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    e->PreiaValoriIoArt(5);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(shown, Shown("Nu gasesc informatii la nivel de luna pentru tipul contabil selectat"));
    // A refused type must change nothing: the price stays 7 and the detail is not left in edit.
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsPret), 7);
    EXPECT_EQ(nirstoc.State(), dsBrowse);
}

// ---- default units, quantities ----

TEST_F(NirLivr, DefaultUnitsWarnOnceAndMoveDetailsWithTheirValues)
{
    Linie(10, "=", 2, 1, 0, "A", 1, 0);
    Linie(11, "=", 3, 1, 0, "B", 2, 0);
    Linie(12, "=", 4, 1, 0, "C", 3, 5);
    const int64_t a = Antet(0, 60.25);
    Detaliu(a, 10, 2, 1, {{O::nsValoare, 10.10}}, 1);
    Detaliu(a, 11, 3, 1, {{O::nsValoare, 20.05}}, 2);
    Detaliu(a, 12, 4, 1, {{O::nsValoare, 30.10}}, 3);
    int mesaje = 0;
    String shown;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &m = dynamic_cast<TMessageForm &>(form);
            shown = m.MsgLAbel->Caption();
            ++mesaje;
            h.Click(m.BtnOk);
        });
    e->DoRepartizareGestImplicite();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(mesaje, 1);
    EXPECT_EQ(shown, Shown("Nu toate articolele au definite gestiuni implicite"));
    EXPECT_FALSE(e->InGestImplicieProcess);
    EXPECT_EQ(e->GestiuneImpusa, 5);
    // each header's value is the sum of its rows' values, to the cent
    TMemTable hh, dd;
    hh.CloneCursor(nir, true);
    dd.CloneCursor(nirstoc, true);
    ASSERT_EQ(hh.RecordCount(), 2);
    for (hh.First(); !hh.Eof(); hh.Next())
    {
        double s = 0;
        for (dd.First(); !dd.Eof(); dd.Next())
            if (dd.Fields(1)->AsLargeInt() == hh.Fields(0)->AsLargeInt())
                s += dd.Fields(O::nsValoare)->AsFloat();
        EXPECT_NEAR(hh.Fields(O::nValoare)->AsFloat(), s, 0.005) << hh.Fields(O::nGest)->AsLargeInt();
        if (hh.Fields(O::nGest)->AsLargeInt() == 5)
        {
            EXPECT_NEAR(s, 30.10, 0.005);
        }
    }
}

TEST_F(NirLivr, AllDefaultUnitsReuseTheUnitZeroHeaderAndDropEmptyOnes)
{
    // Both lines have a default unit, so no message is expected. Unit 4 takes over the header of
    // unit 0, and its 30 splits into 10 there and 20 on a new header for unit 5. The header of
    // unit 9 has neither rows nor value and disappears.
    Linie(10, "=", 2, 1, 0, "A", 1, 4);
    Linie(11, "=", 3, 1, 0, "B", 2, 5);
    const int64_t a = Antet(0, 30);
    Antet(9, 0); // no rows, no value
    Detaliu(a, 10, 2, 1, {{O::nsValoare, 10}}, 1);
    Detaliu(a, 11, 3, 1, {{O::nsValoare, 20}}, 2);
    e->DoRepartizareGestImplicite();
    EXPECT_EQ(h.PendingExpectations(), 0);
    TMemTable hh;
    hh.CloneCursor(nir, true);
    std::map<int64_t, std::pair<int64_t, double>> antete;
    for (hh.First(); !hh.Eof(); hh.Next())
        antete[hh.Fields(O::nGest)->AsLargeInt()] = {hh.Fields(0)->AsLargeInt(), hh.Fields(O::nValoare)->AsFloat()};
    ASSERT_EQ(antete.size(), 2u);
    EXPECT_EQ(antete[4].first, a); // the header of unit 0 became unit 4's
    EXPECT_DOUBLE_EQ(antete[4].second, 10);
    EXPECT_DOUBLE_EQ(antete[5].second, 20);
}

TEST_F(NirLivr, QuantityChangeIsSpreadOverTheLineDetails)
{
    struct Caz
    {
        double nou, primul, alDoilea;
    };
    // The details start at 6 + 4 = 10. A rise to 12 puts the extra 2 on the first, giving 8 and 4.
    // A fall to 5 takes from the last one first: 4 goes down to 0, then 6 to 5. The emptied detail
    // stays as a row with quantity 0.
    for (const Caz &c : {Caz{12, 8, 4}, Caz{5, 5, 0}, Caz{10, 6, 4}})
    {
        kstoc.EmptyDataSet();
        nir.EmptyDataSet();
        nirstoc.EmptyDataSet();
        Linie(10, "=", c.nou);
        const int64_t a = Antet(1), b = Antet(2);
        Detaliu(a, 10, 6);
        Detaliu(b, 10, 4);
        kstoc.First();
        e->DistribuieCant();
        const auto d = Detalii();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_DOUBLE_EQ(std::get<2>(d[0]), c.primul) << c.nou;
        EXPECT_DOUBLE_EQ(std::get<2>(d[1]), c.alDoilea) << c.nou;
        EXPECT_EQ(e->TipKNIRLIVRFiltru(), tfCodTNIRLIVR);
    }
}

// ---- additional cost ----

TEST_F(NirLivr, AdditionalCostIsSharedByValueAndFoldedIntoThePrice)
{
    Linie(10, "=", 3, 1, 100);
    Linie(11, "=", 1, 1, 100);
    const int64_t a = Antet(1, 400);
    Detaliu(a, 10, 3, 1, {{O::nsPretAchiz, 100}, {O::nsPret, 100}, {O::nsValoare, 300}});
    Detaliu(a, 11, 1, 1, {{O::nsPretAchiz, 100}, {O::nsPret, 100}, {O::nsValoare, 100}});
    // The 40 is shared by row value, 300 and 100 out of 400, so 30 and 10. Each share is divided
    // by the row's quantity and added to its price: 100 + 30 / 3 = 110 and 100 + 10 / 1 = 110. The
    // values become 330 and 110, and the header 440.
    e->DistribuieSupliment(40, 0, 0, 0, String());
    TMemTable d;
    d.CloneCursor(nirstoc, true);
    d.First();
    EXPECT_DOUBLE_EQ(Col(d, O::nsSupliment), 30);
    EXPECT_DOUBLE_EQ(Col(d, O::nsPret), 110);
    EXPECT_DOUBLE_EQ(Col(d, O::nsValoare), 330);
    EXPECT_DOUBLE_EQ(Col(d, O::nsValSupl), 40);
    d.Next();
    EXPECT_DOUBLE_EQ(Col(d, O::nsSupliment), 10);
    EXPECT_DOUBLE_EQ(Col(d, O::nsValoare), 110);
    nir.First();
    EXPECT_DOUBLE_EQ(Col(nir, O::nValoare), 440);
}

TEST_F(NirLivr, AdditionalCostByMassWithoutMassesLeavesOnlyTheVatPart)
{
    // the firm keeps a wholly non-deductible VAT on the line, not in expense
    TKConst k(nullptr, nullptr);
    TConstObj *mixt = k.GetConstObj("TipTVAMixt100", true);
    mixt->Cod = 1;
    mixt->Valoare = "1";
    mixt->Virgina = false;
    TKConst *const fostul = KConst;
    KConst = &k;
    // KConst is global and now points at a local object. inapoi is declared after k, so it is
    // destroyed first and puts the old pointer back before k goes, also when the test leaves
    // early.
    struct Inapoi
    {
        TKConst *v;
        ~Inapoi() { KConst = v; }
    } inapoi{fostul};
    Linie(10, "=", 2, 1, 100, "A", 1, 0, 38);
    kstoc.Edit();
    kstoc.Fields(kTVANeded)->SetAsInteger(1);
    kstoc.Post();
    e->fldKSTOC_TVANeded = kTVANeded;
    Detaliu(Antet(1, 200), 10, 2, 1, {{O::nsPretAchiz, 100}, {O::nsPret, 100}, {O::nsValoare, 200}});
    // The 1 asks for sharing by mass. The detail has no mass, so its share of the 40 is 0 and only
    // the line's non-deductible VAT of 38 goes in: 38 / 2 = 19 for each unit, which makes the
    // price 119.
    e->DistribuieSupliment(40, 1, 0, 0, String());
    nirstoc.First();
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsValTVANeded), 38);
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsSupliment), 38); // share 0 + the non-deductible VAT
    EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsPret), 119);
}

TEST_F(NirLivr, MarkupRowsKeepTheirPriceWhenTheFirmSaysSo)
{
    struct Caz
    {
        int64_t constanta;
        double pret, adaos;
    };
    // The single detail takes all 10, so its cost becomes 110. With the constant at 2 the price
    // stays 125 and the markup shrinks to 125 - 110 = 15; with 0 the markup stays 25 and the price
    // rises to 110 + 25 = 135.
    for (const Caz &c : {Caz{2, 125, 15}, Caz{0, 135, 25}})
    {
        kstoc.EmptyDataSet();
        nir.EmptyDataSet();
        nirstoc.EmptyDataSet();
        constante["PUInregCuSuplim"] = c.constanta;
        Linie(10, "=", 1, 1, 100);
        Detaliu(Antet(1, 125), 10, 1, 1,
                {{O::nsPretAchiz, 100}, {O::nsPret, 125}, {O::nsPretCuAdaos, 1}, {O::nsAdaos, 25},
                 {O::nsValoare, 125}});
        e->DistribuieSupliment(10, 0, 0, 0, String());
        nirstoc.First();
        EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsPret), c.pret) << c.constanta;
        EXPECT_DOUBLE_EQ(Col(nirstoc, O::nsAdaos), c.adaos) << c.constanta;
        EXPECT_DOUBLE_EQ(Col(nir, O::nValoare), c.pret) << c.constanta;
    }
}
// ---- serials ----

TEST_F(NirLivr, SerialReceptionOpensTheSerialFormOnlyForSerialArticles)
{
    Linie(10, "=", 2);
    Detaliu(Antet(1), 10, 2, 1, {{O::nsTipSerie, 0}, {O::nsCantUM1, 3}});
    // Serial type 0 means an article without serials: no form opens and the result stays 0.
    e->ReceptiePeSerii(false, nullptr);
    EXPECT_EQ(e->ReceptiiPeSeriiModalResult, 0);
    EXPECT_TRUE(h.ModalHistory().empty());

    nirstoc.Edit();
    nirstoc.Fields(O::nsTipSerie)->SetAsFloat(1);
    nirstoc.Fields(O::nsDenObiect)->SetAsString("Motor");
    nirstoc.Post();
    String titlu;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TENirSerii &>(f);
            titlu = s.Caption();
            EXPECT_DOUBLE_EQ(s.TotalUM, 2);
            EXPECT_EQ(s.InfoNirStoc()->TipSerie, 1);
            EXPECT_EQ(s.InfoNirStoc()->CodNIRStoc, nirstoc.Fields(0)->AsLargeInt());
            // The global points at the form while it is open and is null again after the call, so
            // it can be checked only from inside the handler.
            EXPECT_EQ(ENirSerii, &s);
            s.TotalUM1 = 5; // the quantities entered come back into the detail
            s.SetModalResult(1);
        });
    e->NumeKNIRLIVR = "NIRSTOC";
    int gata = 0;
    e->AfterReceptiePeSeriiDone = [&](TObject *) { ++gata; };
    // The 1 set in the handler comes back in ReceptiiPeSeriiModalResult, AfterReceptiePeSeriiDone
    // runs once, and TotalUM1 replaces the 3 stored in nsCantUM1 with 5.
    e->CereSeriiNIR();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(titlu, "Receptie articole pe serii");
    EXPECT_EQ(e->ReceptiiPeSeriiModalResult, 1);
    EXPECT_EQ(gata, 1);
    EXPECT_EQ(ENirSerii, nullptr);
    TMemTable d;
    d.CloneCursor(nirstoc, true);
    d.First();
    EXPECT_DOUBLE_EQ(d.Fields(O::nsCantUM1)->AsFloat(), 5);
}
} // namespace
