// The input document window over the sandbox: the VAT rule by document kind, what the window shows by kind
// (with pictures), the masking of values, the supplier choice, the article checks and completions, lines read
// from exchange files and weighing tickets, the transport-cost distribution and the printed lists' parameters.
#include "documents/inputs/IntrariFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "accounting/payments/TrezorLink.h"
#include "documents/inputs/CTranspDocLink.h"
#include "documents/inputs/ListFactIntr.h"
#include "documents/inputs/ListFisaMas.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/ScanareCodBare.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/obligations/Scadente.h"
#include "integrations/KLG.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsStari.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <QImage>

#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

// Fixture of the window tests. In its base's terms, T() is the header table, L() the lines table,
// f the window under test and h the harness that clicks, grabs pictures and holds expected
// dialogs. Fereastra opens a window of a document kind, Linie adds a line and leaves it current,
// and Inchide closes the window so that a loop can open the next kind.
class IntrariFrmDb : public intrarifrmtest::IntrariFrmBase
{
protected:
    // A one-row record of the named integer (or text) columns, as a chooser's view would hand it over.
    static std::unique_ptr<TMemTable> Inregistrare(std::initializer_list<std::pair<const char *, Variant>> Campuri)
    {
        // The column type comes from the Variant: a number becomes a float column, anything else a
        // string column of 50 characters. So {"CodPart", 5} is read back as a float 5 and
        // {"NrDoc", String("CMD 41")} as text. Pass codes as numbers, because a quoted code would
        // give a text column.
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const auto &[n, v] : Campuri)
            t->FieldDefs().Add(n, v.IsNumeric() ? ftFloat : ftString, v.IsNumeric() ? 0 : 50);
        // The field definitions must be complete before this call, since the data set is built
        // from them. That is why the list is walked twice, once for the columns and once for the
        // values.
        t->CreateDataSet();
        t->Open();
        t->Append();
        for (const auto &[n, v] : Campuri)
            t->FieldByName(n)->SetValue(v);
        // After the post the table stands on its one row, which is what the handlers under test
        // read as the chosen record. The caller owns the table and must keep it alive during the
        // call that receives it through get().
        t->Post();
        return t;
    }
    // The columns of the lines grid the user may edit (the selector column aside), upper case.
    std::set<String> Editabile() const
    {
        // Names are collected in upper case, so the expected sets must be written in upper case
        // too. Visibility is not looked at: a hidden column that is not read-only counts as
        // editable here.
        std::set<String> r;
        for (int i = 0; i < f->LArtDoc->Columns()->Count(); ++i)
        {
            auto *c = dynamic_cast<TQlvDBColumn *>(f->LArtDoc->Columns()->Items(i));
            // The cast skips grid columns of another class, and the selector is left out because
            // it stays clickable even where a line may not be edited. The expected sets therefore
            // never contain it.
            if (c && !c->IsSelector() && !c->ReadOnly())
                r.insert(UpperCase(c->FieldName()));
        }
        return r;
    }
    bool Vizibila(const char *Camp) const { return f->Coloana(f->LArtDoc, Camp)->Visible(); }
    void Poza(const String &Nume)
    {
        // the first page control a process makes draws its tabs otherwise than the later ones: the picture is
        // of a second window, whatever ran before
        f.reset();
        // The new window is built over the module that is already open, so the document and its
        // lines are kept and only the window is replaced. Pointers to controls of the earlier
        // window are dead after this, so a test calls Poza after its other checks on controls.
        f = std::make_unique<TFrmIntrari>(nullptr);
        f->Show();
        h.ProcessMessages();
        String why;
        // The comparison writes its explanation into why, which is printed when the picture
        // differs. It is an EXPECT, so the window is still hidden afterwards.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + Nume, &why)) << why.toStdString();
        f->Hide();
    }
};

// ---- VAT by document kind ----

struct CazTVA
{
    const char *nume;
    int32_t tip;
    int64_t tipTVA;
    const char *codFiscal; // the fiscal-code lookup's text; none: the header has no fiscal code
    int custodie;
    // The amount and percent handed to the calculation and the VAT expected from them. With the
    // VAT inside the value, 119 at 19 percent gives 119 * 19 / 119 = 19, while with the VAT on top
    // 100 gives 100 * 19 / 100 = 19.
    double valoare, proc, tva;
};

TEST_F(IntrariFrmDb, VatOfALineFollowsTheDocumentKindTheVatKindAndTheSupplier)
{
    // Each pair of neighbouring rows changes one input, so a failure names the rule that broke.
    // For example, the two kind 2 rows differ in the custody flag alone, and the last two rows
    // differ only in the prefix of the supplier's code.
    const CazTVA cazuri[] = {
        {"kind 1 normal", 1, 1, nullptr, 0, 100, 19, 19},
        {"kind 1 exempt by art. 311", 1, 6, nullptr, 0, 100, 19, 0},
        {"kind 1 special regime 5", 1, 5, nullptr, 0, 100, 19, 0},
        {"kind 3 value holds its VAT", 3, 1, nullptr, 0, 119, 19, 19},
        {"kind 9 farmers' regime takes ProcTVAArt315", 9, 9, nullptr, 0, 100, 19, 11},
        {"kind 9 normal keeps the line's percent", 9, 1, nullptr, 0, 100, 19, 19},
        {"kind 2 line in custody", 2, 1, nullptr, 1, 100, 19, 0},
        {"kind 2 line not in custody", 2, 1, nullptr, 0, 100, 19, 19},
        {"kind 4 never", 4, 1, nullptr, 0, 100, 19, 0},
        {"kind 6 never", 6, 1, nullptr, 0, 100, 19, 0},
        {"supplier code of digits only", 1, 1, "12345678", 0, 100, 19, 0},
        {"supplier code with country prefix", 1, 1, "RO12345678", 0, 100, 19, 19},
    };
    for (const CazTVA &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, [&](TIntrariDB *)
                  {
                      T()->Fields(fINTRARI_TipTVA)->SetAsLargeInt(c.tipTVA);
                      // The value 77 stands for any non-zero key, and the text of the code comes
                      // separately, from the lookup's caption set below. Both are needed: the rows
                      // without a code keep key 0 and are taxed by their kind and regime alone.
                      T()->Fields(fINTRARI_CodFiscal)->SetAsLargeInt(c.codFiscal ? 77 : 0);
                  });
        if (c.codFiscal)
            f->BCodFiscal->SetCaption(c.codFiscal);
        // The line has to exist and be current before the calculation, because CalculeazaTVA gets
        // no line argument, and the kind 2 results depend on the custody flag of a line.
        Linie("=", 1, c.valoare, [&](TDataSet *l) { l->Fields(fINTRARI1_Custodie)->SetAsInteger(c.custodie); });
        // The result starts at -1, a value no row expects, so a calculation that returns without
        // writing its output cannot pass as a zero VAT.
        double tva = -1;
        f->CalculeazaTVA(c.valoare, c.proc, tva);
        EXPECT_DOUBLE_EQ(tva, c.tva);
        Inchide();
    }
}

TEST_F(IntrariFrmDb, ReceiptLineVatOfAFiscalReceiptIsTheLineVatPerUnitAndZeroWithoutQuantity)
{
    // The result comes from the line and not from the arguments: a VAT of 38 over quantity 2 gives
    // 19 per unit, although 500 at 19 percent would give another figure. The line with quantity 0
    // must yield 0 instead of a division by zero.
    Fereastra(3);
    Linie("=", 2, 119, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(38); });
    const int64_t cu = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Linie("=", 0, 119, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(38); });
    const int64_t fara = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *ns = IntrariDB->NirStoc;
    for (auto [linie, asteptat] : {std::pair{cu, 19.0}, std::pair{fara, 0.0}})
    {
        if (!ns->Active())
            ns->Open();
        // The stock row is appended and only its line code is filled in, which is how the
        // calculation finds the document line. It is read while still being inserted.
        ns->Append();
        ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        double tva = -1;
        f->CalculeazaTVANirStoc(500, 19, tva);
        EXPECT_DOUBLE_EQ(tva, asteptat);
        // Cancelling drops the unfinished row, so the second line is tested on a fresh one and
        // nothing of the first is left in the table.
        ns->Cancel();
    }
}

// ---- what the window shows by kind ----

TEST_F(IntrariFrmDb, InvoiceShowsItsCaptionMenusAndColumns)
{
    // the fuel supplier's file import is offered only with the terminal exchange on
    Seteaza(92003, "InterfataBCS", "1");
    // The setting has to be written before the window opens, since the menu items are checked
    // right after it with no further step that would refresh them.
    Fereastra(1);
    EXPECT_EQ(f->Text(), "Intrari : Facturi fiscale");
    EXPECT_TRUE(f->PrelDifNC->Visible());
    EXPECT_TRUE(f->ImportfacturiOMV1->Visible());
    EXPECT_TRUE(Vizibila("TVANeded"));
    EXPECT_TRUE(Vizibila("SimbolIoPart"));
    EXPECT_FALSE(Vizibila("Custodie"));
    EXPECT_FALSE(Vizibila("FisaMasuratori"));
    EXPECT_TRUE(f->TbPlata->TabVisible());
    EXPECT_EQ(f->ExtMaster, "INTRARIF");
    // The picture comes last because Poza replaces the window. All checks above are on the first
    // one.
    Poza("IntrariFrm1.png");
}

// The lines' article names have their own wide column; the narrow selector is the selection column.
TEST_F(IntrariFrmDb, LinesShowTheirArticleNamesBesideANarrowSelectionColumn)
{
    Fereastra(1);
    Linie("=", 2, 10, [](TDataSet *l) { l->Fields(fINTRARI1_DenObiect)->SetAsString("Seminte porumb"); });
    Linie("=", 1, 25, [](TDataSet *l) { l->Fields(fINTRARI1_DenObiect)->SetAsString("Ingrasamant azotat"); });
    // A lower bound is enough here: the point is that the names have a readable column of their
    // own, not its exact width. The two checks below make sure that this column and the selection
    // column are not the same one.
    EXPECT_GE(f->Coloana(f->LArtDoc, "DenObiect")->Width(), 100);
    EXPECT_FALSE(f->Coloana(f->LArtDoc, "DenObiect")->IsSelector());
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "Selectie")->IsSelector());
    Poza("IntrariFrmLinii.png");
}

TEST_F(IntrariFrmDb, PendingDeliveryNoteHasNoPaymentTabAndOnlyItsSelectorEditable)
{
    // The pending note has the same kind 2 as an ordinary delivery note and differs by a flag of
    // the module. The flag is set in the hook given to Fereastra, so that it is already in place
    // when the window arranges itself.
    Fereastra(2, [](TIntrariDB *m) { m->isFactInAsteptare = true; });
    EXPECT_EQ(f->Text(), "Avize la facturi in asteptare");
    EXPECT_FALSE(f->TbPlata->TabVisible());
    EXPECT_FALSE(f->RNrAviz->Visible());
    EXPECT_TRUE(Vizibila("Custodie"));
    // besides the selector only the weighing ticket is chosen on its lines
    EXPECT_EQ(Editabile(), (std::set<String>{"INFOBCAR"}));
    EXPECT_EQ(f->ExtMaster, "INTRFAST");
    Poza("IntrariFrm2Asteptare.png");
}

TEST_F(IntrariFrmDb, FiscalReceiptHidesDueDatesAndDeliveryNoteNumber)
{
    Fereastra(3);
    EXPECT_EQ(f->Text(), "Intrari : Chitanta / Bon Fiscal");
    EXPECT_FALSE(f->PScadente->Visible());
    EXPECT_FALSE(f->LNrAviz->Visible());
    EXPECT_TRUE(f->CFactSimplif->Visible());
    Poza("IntrariFrm3.png");
}

TEST_F(IntrariFrmDb, PurchaseFromPersonsShowsTheNumberBookOnlyInTestModeOrWithABook)
{
    // The first window opens without a number book and must hide the button. For the second half
    // the module is kept, its flag is changed and another window is built, because the button's
    // visibility is checked right after the window shows.
    Fereastra(4);
    EXPECT_EQ(f->Text(), "Intrari : persoane fizice");
    EXPECT_FALSE(Vizibila("TVA"));
    EXPECT_TRUE(f->PTipPF->Visible());
    EXPECT_FALSE(f->BCarnetDoc->Visible());
    Poza("IntrariFrm4.png");
    f.reset();
    IntrariDB->HasCarnetDoc = true;
    f = std::make_unique<TFrmIntrari>(nullptr);
    f->Show();
    EXPECT_TRUE(f->BCarnetDoc->Visible());
}

TEST_F(IntrariFrmDb, InputFromSubunitHidesPartnerAndVatPanels)
{
    Fereastra(6);
    EXPECT_EQ(f->Text(), "Intrari de la subunitati");
    EXPECT_TRUE(f->BSubunit->Visible());
    EXPECT_FALSE(f->PPart->Visible());
    EXPECT_FALSE(f->PTaxe->Visible());
    EXPECT_FALSE(f->PValoare->Visible());
    EXPECT_FALSE(Vizibila("AdDim"));
    EXPECT_TRUE(Vizibila("FurnAvizSubunit"));
    Poza("IntrariFrm6.png");
}

TEST_F(IntrariFrmDb, RepairNoteShowsEquipmentColumnsAndHidesMaximalPriceAndExpiry)
{
    // A repair note shares kind 7 with the ordinary production note and is told apart by
    // isNotaReparatii. The next test opens kind 7 without the flag and expects the equipment
    // columns gone, so a change for one of them has to be checked against the other.
    Fereastra(7, [](TIntrariDB *m) { m->isNotaReparatii = true; });
    EXPECT_EQ(f->Text(), "Servicii mentenanta utilaje");
    for (const char *c : {"PU", "Valoare", "Utilaj", "IndexInterventie", "DataStartS", "DataEndS"})
    {
        EXPECT_TRUE(Vizibila(c)) << c;
    }
    EXPECT_FALSE(Vizibila("PUMaximal"));
    EXPECT_FALSE(Vizibila("TG"));
    EXPECT_TRUE(f->RSerieDoc->ReadOnly());
    EXPECT_EQ(f->BAgent->Caption(), "``Persoana care preda");
    Poza("IntrariFrm7Reparatii.png");
}

TEST_F(IntrariFrmDb, OrdinaryProductionNoteHidesEquipmentColumns)
{
    Fereastra(7);
    EXPECT_EQ(f->Text(), "Intrari din PRODUCTIE");
    EXPECT_FALSE(Vizibila("Utilaj"));
    EXPECT_FALSE(Vizibila("IndexInterventie"));
    EXPECT_TRUE(Vizibila("FisaMasuratori"));
    EXPECT_FALSE(Vizibila("InfoMF"));
}

TEST_F(IntrariFrmDb, InvoiceForDeliveryNotesEditsOnlyItsAccountingColumns)
{
    Fereastra(9);
    EXPECT_EQ(f->Text(), "Intrari : Facturi la avize furnizori");
    // The whole set is compared, so a column that becomes editable by accident fails as well as
    // one that gets locked. Quantity and price are not in the set: on this kind they cannot be
    // typed in the lines grid.
    EXPECT_EQ(Editabile(), (std::set<String>{"TVANEDED", "SIMBOLIOPART", "OBS", "CODANALIZANOD", "IMPOZABIL",
                                             "CODCENTRU", "CODNIMOB"}));
    EXPECT_FALSE(f->TbReceptie->TabEnabled());
    EXPECT_FALSE(f->tbLivrare->TabEnabled());
    EXPECT_TRUE(f->BCursSuplim->Visible());
    // Kind 9 has no reception engine, so code reached from this window must test the pointer
    // before using it. The two disabled tabs above go with it.
    EXPECT_EQ(f->NIR_Negru, nullptr);
    Poza("IntrariFrm9.png");
}

TEST_F(IntrariFrmDb, UserWithoutBlindRightSeesValuesMaskedAndReceiptPricesOnlyWithPriceDifferences)
{
    // KConstBlind is set on the module before the window is checked. Masked columns stay in the
    // grid with Hidden set, which differs from Visible: the user sees the column but not its
    // figures, while the quantity stays readable.
    Fereastra(1, [](TIntrariDB *m) { m->KConstBlind = true; });
    for (const char *c : {"PU", "Valoare", "TVA"})
    {
        EXPECT_TRUE(f->Coloana(f->LArtDoc, c)->Hidden()) << c;
    }
    EXPECT_FALSE(f->Coloana(f->LArtDoc, "Cant")->Hidden());
    EXPECT_FALSE(f->LAdaos->Visible());
    TDataSet *ns = IntrariDB->NirStoc;
    if (!ns->Active())
        ns->Open();
    ns->Append();
    // The same unposted row is switched from no price difference to one with a difference, and the
    // masking of Pret and Valoare has to follow at once. PUVAL stays masked in both states and
    // CantNir is never masked.
    for (auto [difPret, ascuns] : {std::pair{0, true}, std::pair{1, false}})
    {
        ns->Fields(fNIRSTOC_DifPret)->SetAsInteger(difPret);
        for (const char *c : {"Pret", "Valoare"})
        {
            EXPECT_EQ(f->Coloana(f->LNirStoc, c)->Hidden(), ascuns) << c << " DifPret " << difPret;
        }
        EXPECT_TRUE(f->Coloana(f->LNirStoc, "PUVAL")->Hidden());
        EXPECT_FALSE(f->Coloana(f->LNirStoc, "CantNir")->Hidden());
    }
    ns->Cancel();
    f->SetRestPlata(1234.5);
    EXPECT_EQ(f->PRestPlata->Caption(), "********");
    // Masking touches the caption alone. The field keeps the real rest of 1234.5, so calculations
    // and payments go on working for a user who may not see it.
    EXPECT_DOUBLE_EQ(f->FRestPlataDoc, 1234.5);
}

// ---- the engines' contexts ----

TEST_F(IntrariFrmDb, EnginesTakeTheVatIncludedRuleAndTheNoVatFlagOfTheirKind)
{
    Fereastra(3);
    EXPECT_TRUE(f->DocArtObj->TVAInclus);
    EXPECT_TRUE(f->NIR_Negru->DocArtObj->TVAInclus);
    EXPECT_TRUE(bool(f->NIR_Negru->DocArtObj->CalculeazaTVA));
    EXPECT_TRUE(f->NIR_Rosu->DoarCantPozitive);
    // The engines are told by column number which field plays which role, so these checks tie each
    // slot to the field constant of its own table. A slot pointing at the wrong table's constant
    // would read some other column without any error.
    EXPECT_EQ(f->DocArtObj->fld_Pret, fINTRARI1_PU);
    EXPECT_EQ(f->NIR_Negru->fldKNIRLIVR_Cant, fNIRSTOC_CantFurn);
    // NIR_Rosu takes its source code from the delivery table, while NIR_Negru above takes its
    // quantity from the reception table. The two engines work on different tables, so their slots
    // cannot be copied from one to the other.
    EXPECT_EQ(f->NIR_Rosu->fldKNIRLIVR_CodKSTOC, fLIVRTOT_CodIesInt1);
    EXPECT_FALSE(f->DiscObj->TVANull);
    Inchide();

    Fereastra(1);
    EXPECT_FALSE(f->DocArtObj->TVAInclus);
    EXPECT_FALSE(bool(f->NIR_Negru->DocArtObj->CalculeazaTVA));
    EXPECT_TRUE(f->DocArtObj->FacturezTaxeAsociate);
    EXPECT_FALSE(f->DiscObj->TVANull);
    Inchide();

    // AvizFaraTVANeex is 0 here: only the pending delivery note carries no VAT in its discounts
    Fereastra(2, [](TIntrariDB *m) { m->isFactInAsteptare = true; });
    EXPECT_TRUE(f->DiscObj->TVANull);
    EXPECT_TRUE(f->DocArtObj->FacturezTaxeAsociate);
    Inchide();

    Fereastra(9);
    EXPECT_FALSE(f->DocArtObj->FacturezTaxeAsociate);
    EXPECT_EQ(f->NIR_Rosu, nullptr);
}

// ---- lines taken over from delivery notes and orders ----

TEST_F(IntrariFrmDb, InvoiceOfADeliveryNoteTakesTheNoteVatInProportionToTheQuantityTakenOver)
{
    // The note had 10 units carrying 19 of VAT and 5 are taken over, so the invoice line must get
    // 19 * 5 / 10 = 9.5. The line itself starts without a VAT of its own.
    Fereastra(9);
    Linie("S", 5, 10, [](TDataSet *l) { l->Fields(fINTRARI1_Valoare)->SetAsFloat(50); });
    // The chooser object is made by hand, as if the selection window were open over the lines. The
    // test owns it: it is deleted below and the window's pointer is cleared, so that nothing later
    // follows a dead pointer.
    f->SelAvizCmd = new TESelAvizCmd(9, 0, EncodeDate(2024, 1, 12), L(), IntrariDB->IntrLink,
                                     IntrariDB->IntrLinkInitial, 0, 0, 0, false);
    auto sursa = Inregistrare({{"Cant", 10}, {"TVAaviz", 19}, {"Preluat", 5}});
    f->AfterLinieComandaImportata(sursa.get());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 9.5);
    // Taking over a line leaves the mark of hand-set due dates at zero.
    EXPECT_EQ(T()->Fields(fINTRARI_ScadenteSetateManual)->AsLargeInt(), 0);
    delete f->SelAvizCmd;
    f->SelAvizCmd = nullptr;
}

TEST_F(IntrariFrmDb, OrderNumberBecomesTheSerialOnlyWhenTheFirmAsksForIt)
{
    struct Caz
    {
        const char *serieNrCmd;
        const char *serie; // null: no serial row
    };
    // The setting picks the source of the serial: "1" takes the order number CMD 41, "3" takes the
    // NrI text NRI 7, and "2" writes no serial at all. Both texts are present in each record, so a
    // mix-up between them shows.
    for (const Caz &c : {Caz{"1", "CMD 41"}, Caz{"3", "NRI 7"}, Caz{"2", nullptr}})
    {
        SCOPED_TRACE(c.serieNrCmd);
        Seteaza(92050, "SerieNrCmd", c.serieNrCmd);
        Fereastra(1);
        Linie("=", 5, 10);
        TDataSet *ns = IntrariDB->NirStoc;
        if (!ns->Active())
            ns->Open();
        ns->Append();
        // The stock row gets a known key, -77, so that the serial written for it can be found
        // afterwards by that key. It is tied to the document line through CodIntr1.
        ns->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(-77);
        ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        ns->Post();
        TDataSet *ser = IntrariDB->NirSer;
        // The serial table may still be closed, which counts as no rows. The count before the
        // import is kept because the case without a serial is proved by the number staying the
        // same.
        const int inainte = ser->Active() ? ser->RecordCount() : 0;
        f->SelAvizCmd = new TESelAvizCmd(1, 0, EncodeDate(2024, 1, 12), L(), IntrariDB->IntrLink,
                                         IntrariDB->IntrLinkInitial, 0, 0, 0, false);
        auto sursa = Inregistrare({{"Cant", 5}, {"Preluat", 5}, {"TipSerie", 2}, {"NrDoc", String("CMD 41")},
                                   {"NrI", String("NRI 7")}});
        f->AfterLinieComandaImportata(sursa.get());
        delete f->SelAvizCmd;
        f->SelAvizCmd = nullptr;
        if (c.serie)
        {
            // A hard assertion, because the two checks below read the current row and would mean
            // nothing if the serial had not been found.
            ASSERT_TRUE(ser->Locate("CodNirStoc", Variant(int64_t(-77)), {}));
            EXPECT_EQ(ser->Fields(fNIRSER_Serie)->AsString(), c.serie);
            EXPECT_DOUBLE_EQ(ser->Fields(fNIRSER_CantNir)->AsFloat(), 5);
        }
        else
        {
            EXPECT_EQ(ser->Active() ? ser->RecordCount() : 0, inainte);
        }
        Inchide();
    }
}

TEST_F(IntrariFrmDb, ProductionLineWithoutEarlierHandOverOrReferencePriceGetsZero)
{
    Seteaza(92060, "NPLastPret", "1");
    Fereastra(7);
    // No earlier hand-over or reference price is set up for article 987654. The line starts with
    // price 7, so the expected 0 shows that the price search really wrote its result and did not
    // just leave the line alone.
    Linie("=", 1, 7, [](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(987654); });
    f->GetPretProductie();
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 0);
}

// ---- the supplier ----

TEST_F(IntrariFrmDb, SamePartnerAgainChangesOnlyTheAccountingRow)
{
    Fereastra(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(5);
    T()->Fields(fINTRARI_TVAIncasare_F)->SetAsInteger(0);
    // The record carries another currency and the VAT-at-payment mark, but its partner is the one
    // already on the header. Those values must be ignored: the currency stays 0 and the mark stays
    // 0, while the accounting row is still set to partner 5.
    auto p = Inregistrare({{"CodPart", 5}, {"CodMoneda", 2}, {"TVALAIncasare", 1}, {"SplitTVA", 1}});
    f->AfterPartenerSelectat(p.get());
    EXPECT_EQ(T()->Fields(fINTRARI_Moneda)->AsLargeInt(), 0);
    EXPECT_EQ(T()->Fields(fINTRARI_TVAIncasare_F)->AsLargeInt(), 0);
    EXPECT_EQ(IntrariDB->IoPartDoc->Fields(0)->AsLargeInt(), 5);

    // With partner 6 the same kind of record is a real change, so the currency 2 and the mark 1
    // are now taken over together with the accounting row.
    auto q = Inregistrare({{"CodPart", 6}, {"CodMoneda", 2}, {"TVALAIncasare", 1}, {"SplitTVA", 0}});
    f->AfterPartenerSelectat(q.get());
    EXPECT_EQ(T()->Fields(fINTRARI_Moneda)->AsLargeInt(), 2);
    EXPECT_EQ(T()->Fields(fINTRARI_TVAIncasare_F)->AsLargeInt(), 1);
    EXPECT_EQ(IntrariDB->IoPartDoc->Fields(0)->AsLargeInt(), 6);
}

TEST_F(IntrariFrmDb, PaymentTermCountsFromTheDayOfEntryAndAnEmptyDateIsReported)
{
    Seteaza(92010, "ZileScadFurnCreare", "30");
    Fereastra(1);
    // The term is counted from today, while the due date runs from the document date. A document
    // dated 10 days ago with the firm's 30 days therefore gets 30 + 10 = 40.
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(Date() - 10);
    auto furn = Inregistrare({{"CodPart", 5}, {"Cod_CodFiscal", 0}, {"ScadentaC", 0}});
    f->DoAfterFurnSelectat(furn.get());
    EXPECT_EQ(T()->Fields(fINTRARI_ScadentaC)->AsLargeInt(), 40);

    // A supplier with a term of its own keeps it unchanged: 15 stays 15, without the ten days
    // added and without the firm's setting.
    auto cuTermen = Inregistrare({{"CodPart", 5}, {"Cod_CodFiscal", 0}, {"ScadentaC", 15}});
    f->DoAfterFurnSelectat(cuTermen.get());
    EXPECT_EQ(T()->Fields(fINTRARI_ScadentaC)->AsLargeInt(), 15);

    T()->Fields(fINTRARI_DataDoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    // Without a document date no days can be counted, so the call shows the message and sets the
    // term to 0 instead of leaving the 15 of the previous supplier.
    f->DoAfterFurnSelectat(furn.get());
    EXPECT_EQ(Shown(m.text), "Introdu data document !!");
    EXPECT_EQ(T()->Fields(fINTRARI_ScadentaC)->AsLargeInt(), 0);
}

TEST_F(IntrariFrmDb, SupplierWithOneLocationGetsItAndOneWithSeveralLeavesTheChoiceOpen)
{
    // Two suppliers are stored, one with a single location and one with two. The single one can be
    // filled in without asking, while for the other a guess would put the wrong address on the
    // document.
    Exec("INSERT INTO npart (codpart, den_part) VALUES (97101, 'Furnizor unu'), (97102, 'Furnizor doi') "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nagenda (codagenda, tip, codpart, sediusocial, obs) VALUES (97111, 0, 97101, 1, 'Depozit'), "
         "(97112, 0, 97102, 1, 'Nord'), (97113, 0, 97102, 1, 'Sud')");
    Fereastra(1);
    auto unu = Inregistrare({{"CodPart", 97101}, {"Cod_CodFiscal", 0}, {"ScadentaC", 10}});
    f->DoAfterFurnSelectat(unu.get());
    EXPECT_EQ(T()->Fields(fINTRARI_CodLocatie)->AsLargeInt(), 97111);

    // The location of the first supplier is cleared, so that a value found at the end could come
    // only from the second selection.
    T()->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(0);
    // the choice among several is the location lookup's: it is clicked, nothing is taken here
    f->BSediu->OnClick = [](TObject *) {};
    auto doi = Inregistrare({{"CodPart", 97102}, {"Cod_CodFiscal", 0}, {"ScadentaC", 10}});
    f->DoAfterFurnSelectat(doi.get());
    EXPECT_EQ(T()->Fields(fINTRARI_CodLocatie)->AsLargeInt(), 0);
    // Both locations of the supplier are offered to the lookup, although none was written to the
    // header.
    EXPECT_EQ(f->DsLocatii->DataSet()->RecordCount(), 2);
}

// ---- the article ----

TEST_F(IntrariFrmDb, ArticleChoiceRefusals)
{
    // a receipt line with a delivery made from it
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 880001)");
    // One refusal case. The article already on the line and the newly chosen one are given
    // separately, because picking the same article again must pass even when deliveries exist.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *tipArticol;
        int64_t obiectLinie, obiectAles;
        const char *mesaj; // null: accepted
    };
    const Caz cazuri[] = {
        {"kind 9 goods", 9, "0", 0, 2, "Trebuie sa selectezi un serviciu ...."},
        {"kind 9 fixed asset", 9, "2", 0, 2, "Trebuie sa selectezi un serviciu ...."},
        {"kind 9 service", 9, "1", 0, 2, nullptr},
        {"another article on a line with deliveries", 1, "0", 1, 2,
         "Nu poti inlocui articolul existent cu un altul ## deoarece exista deja livrari de la aceasta pozitie !!"},
        {"the same article again", 1, "0", 1, 1, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Linie("=", 1, 10, [&](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(c.obiectLinie); });
        // The stock row gets code 880001, the code for which deliveries were recorded above. Kind
        // 9 is left out, as it works without receptions, and its cases test the article's type
        // instead.
        if (c.tip != 9)
        {
            TDataSet *ns = IntrariDB->NirStoc;
            if (!ns->Active())
                ns->Open();
            ns->Append();
            ns->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(880001);
            ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
            ns->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(c.obiectLinie);
            ns->Post();
        }
        ASSERT_NE(f->DocArtObj->FSelArt, nullptr);
        // The chosen article is given twice, in the selection object and in the record, and the
        // two must agree, as they would after a real selection.
        f->DocArtObj->FSelArt->FCodObiect = c.obiectAles;
        auto ales = Inregistrare({{"TipArticol", String(c.tipArticol)}, {"CodObiect", double(c.obiectAles)}});
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        // The flag starts as allowed and the handler has to clear it to refuse. The expected
        // message is registered before the call, since the dialog opens and closes inside it.
        bool poate = true;
        f->BeforeArticolSelectat(ales.get(), poate);
        EXPECT_EQ(poate, c.mesaj == nullptr);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
        }
        // No expectation may be left over, so a refusal that stays silent fails even if the flag
        // is right.
        EXPECT_EQ(h.PendingExpectations(), 0);
        Inchide();
    }
}

TEST_F(IntrariFrmDb, LineWithFixedAssetDescriptionsShowsTwoMessagesAndKeepsItsArticle)
{
    // The asset description points at stock row 880002, which the test then ties to the document
    // line. This link makes the line count as already used for fixed assets.
    Exec("INSERT INTO mifix (codmifix, nrinventar, tip) VALUES (880100, 'INV1', 'MF')");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc) VALUES (880100, 880100, 880002)");
    Fereastra(1);
    Linie("=", 1, 10);
    TDataSet *ns = IntrariDB->NirStoc;
    if (!ns->Active())
        ns->Open();
    ns->Append();
    ns->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(880002);
    ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    ns->Post();
    auto ales = Inregistrare({{"TipArticol", String("0")}, {"CodObiect", 2}});
    Mesaj eroare, info;
    // Expected messages are answered in the order in which they were registered, so the error must
    // come before the information. Swapping the two in the window would fail the text checks
    // below.
    ExpectMessage(eroare);
    ExpectMessage(info);
    bool poate = true;
    f->BeforeArticolSelectat(ales.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(eroare.text),
              Shown("Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti sterge !"));
    EXPECT_EQ(Shown(info.text), Shown("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja "
                                      "stinsa.#Nu poti schimba tipul articolului "));
    // Linie gave the line article 1, and the refusal must leave it there although article 2 was
    // chosen.
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiect)->AsLargeInt(), 1);
}

TEST_F(IntrariFrmDb, ChosenArticleGetsTheDefaultQuantityAndAdvancesAndGuaranteesTheirMark)
{
    Seteaza(92020, "IntIesCantImpl", "5");
    Fereastra(6);
    // A line with quantity 0 takes the default of 5, while one that already has 3 keeps it: the
    // default fills a gap and never overwrites.
    Linie("S", 0, 10);
    f->AfterArticolSelectat(L());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 5);
    Linie("S", 3, 10);
    f->AfterArticolSelectat(L());
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 3);
    for (auto [tip, text] : {std::pair{"V", "Avans "}, std::pair{"R", "Garantie "}})
    {
        // For an advance or a guarantee the quantity becomes 1 whatever was there, 7 in this case,
        // and the default of 5 does not apply either. The text put in NrDocLink ends with a space,
        // which belongs to the expected value.
        Linie(tip, 7, 10);
        f->AfterArticolSelectat(L());
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 1) << tip;
        EXPECT_EQ(L()->Fields(fINTRARI1_NrDocLink)->AsString(), text);
    }
    // an imported line asks nothing and gets no default quantity
    Seteaza(92021, "CereCantitate", "1");
    f->flgFromImport = true;
    Linie("S", 0, 10);
    f->AfterArticolSelectat(L());
    // With the import flag raised the quantity stays 0 despite both settings, because an imported
    // line brings its own quantity and a question for each line would stop the import.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariFrmDb, FixedAssetInTheExtendedModeSetsTheFixedAssetWayAndAsksNothingElse)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (880300, 'Utilaj', '2')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (880300, 880300, 'Utilaj')");
    Seteaza(92070, "IntIesCantImpl", "5");
    // The same fixed-asset article is chosen with the extended mode off and on. When it is off the
    // line is treated like any other and gets the default 5; when it is on the window switches to
    // its fixed-asset way and the quantity remains 0.
    for (const char *extins : {"0", "1"})
    {
        SCOPED_TRACE(extins);
        Seteaza(92071, "MifixExtins", extins);
        Fereastra(6);
        Linie("S", 0, 10, [](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(880300); });
        f->AfterArticolSelectat(L());
        const bool mod = String(extins) == "1";
        EXPECT_EQ(f->MifixWay, mod);
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), mod ? 0 : 5);
        Inchide();
    }
}

TEST_F(IntrariFrmDb, ServiceLineAsksTheManagementUnitOnlyForExpenseClassAccounts)
{
    Seteaza(92030, "GestServValidChV", "1");
    Seteaza(92031, "ClasaChelt", "6");
    Fereastra(1);
    // The account's symbol must be in parentheses and begin with the configured class: "(6)" and
    // "(628)" ask for a management unit, "628" without parentheses does not, and "(7)" belongs to
    // another class.
    for (auto [simbol, cere] : {std::pair{"(6)", true}, std::pair{"(628)", true}, std::pair{"628", false},
                                std::pair{"(7)", false}})
    {
        Linie("S", 1, 1, [&](TDataSet *l) { l->Fields(fINTRARI1_SimbolContServ)->SetAsString(simbol); });
        EXPECT_EQ(f->ConditieCereGestiune(), cere) << simbol;
    }
}

// ---- unit relations ----

TEST_F(IntrariFrmDb, TenBoxesOfTwelveShowAsOneHundredTwentyAndComeBackInBoxes)
{
    Fereastra(1);
    // The line holds 10 boxes with 12 base units in each. The dialog works in base units, so it
    // has to show 10 * 12 = 120, and the 144 typed there comes back to the line as 144 / 12 = 12
    // boxes.
    Linie("=", 10, 5, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(12); });
    double afisat = 0;
    // The dialog is modal and would block the test, so what to do in it is registered first and
    // runs when the window opens. The shown quantity is read before it is overwritten.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TFrmRelatieUMSpec &>(form);
            afisat = d.Manevra->FieldByName("Cant")->AsFloat();
            d.Manevra->Edit();
            d.Manevra->FieldByName("Cant")->SetAsFloat(144);
            d.Manevra->Post();
            h.Click(d.BOK);
        });
    f->GetCantFromRelatiiUM(true);
    EXPECT_DOUBLE_EQ(afisat, 120);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 12);
    // Both flags are temporary states of the calculation. Left raised, they would still be in
    // force at the next change of the line.
    EXPECT_FALSE(f->FromKStoc);
    EXPECT_FALSE(f->SkipRelatieUM);

    // a receipt line taken from an order keeps its dimensions
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *ns = IntrariDB->NirStoc;
    if (!ns->Active())
        ns->Open();
    ns->Append();
    ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
    ns->Post();
    // The starting values are the opposite of the expected ones. If a dialog did not open, its
    // variable would keep the wrong value and the test would fail.
    bool faraComanda = true, cuComanda = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            faraComanda = dynamic_cast<TFrmRelatieUMSpec &>(form).RODim;
            h.Click(dynamic_cast<TFrmRelatieUMSpec &>(form).BIesire);
        });
    f->GetCantFromRelatiiUM(false);
    TDataSet *k = IntrariDB->IntrLink;
    if (!k->Active())
        k->Open();
    // A link row for the line is what marks it as coming from an order. With it the dimensions
    // must be read-only, while the same line a moment earlier, without a link, could still change
    // them.
    k->Append();
    k->FieldByName("CodIntr1")->SetAsLargeInt(linie);
    k->Post();
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            cuComanda = dynamic_cast<TFrmRelatieUMSpec &>(form).RODim;
            h.Click(dynamic_cast<TFrmRelatieUMSpec &>(form).BIesire);
        });
    f->GetCantFromRelatiiUM(false);
    EXPECT_FALSE(faraComanda);
    EXPECT_TRUE(cuComanda);
    // Leaving the dialog by its exit button, twice here, does not touch the quantity of 12 set by
    // the first confirmed dialog.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 12);
}

// ---- lines from exchange files, OMV invoices and weighing tickets ----

TEST_F(IntrariFrmDb, ObservationsOfTheSourcesComeFirstAndAreCutAt500)
{
    // The text of the sources is put in front and the line's earlier observation follows after the
    // separator. These checks pin the separators too, so even the number of blanks is part of the
    // result.
    EXPECT_EQ(ObsDinSurse("Obs A;Obs B;", String(), "vechi", String(), String()), "Obs A;Obs B; -  vechi");
    EXPECT_EQ(ObsDinSurse(String(), "CI 4", "vechi", String(), String()), "CI 4 vechi");
    EXPECT_EQ(ObsDinSurse(String(), String(), "vechi", "Ion;Ana", "4.9"), "vechi; Ion;Ana; 4.9");
    // The cut falls on the end of the joined text: the source stays whole at the front and the
    // long old observation loses its tail. 600 characters plus the source come down to 500.
    const String lung = ObsDinSurse("Obs A;", String(), String(600, QChar('x')), String(), String());
    EXPECT_EQ(Length(lung), 500);
    EXPECT_EQ(LeftStr(lung, 9), "Obs A; - ");
    // persons and rates appended to a full text still leave it within the column
    EXPECT_EQ(Length(ObsDinSurse("Obs A;", String(), String(600, QChar('x')), "Ion", "4.9")), 500);
}

TEST_F(IntrariFrmDb, TerminalQuantitiesUseAPointWhateverTheSeparator)
{
    TFormatSettings &fs = FormatSettings();
    // The decimal separator is global to the process, so it is saved here and put back below. The
    // checks in between do not stop the test, so the old value returns even when one of them
    // fails.
    const QChar vechi = fs.DecimalSeparator;
    fs.DecimalSeparator = u',';
    EXPECT_DOUBLE_EQ(NumarBCS("2.5"), 2.5);
    // Text that is not a number gives 0 and no exception, so one bad field in an exchange line
    // does not stop the import.
    EXPECT_DOUBLE_EQ(NumarBCS("doi"), 0);
    fs.DecimalSeparator = u'.';
    EXPECT_DOUBLE_EQ(NumarBCS("2.5"), 2.5);
    fs.DecimalSeparator = vechi;

    Fereastra(1);
    Linie("=", 1, 10);
    TDataSet *ns = IntrariDB->NirStoc;
    if (!ns->Active())
        ns->Open();
    ns->Append();
    ns->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    // The stock line asks for serials of kind 1 but holds two pieces, while the exchange line
    // brings one serial, SER1. One serial cannot stand for two pieces, so the number of serial
    // rows must not change.
    ns->Fields(fNIRSTOC_TipSerie)->SetAsInteger(1);
    ns->Fields(fNIRSTOC_CantNir)->SetAsFloat(2);
    ns->Post();
    // The exchange line is split at its commas, so each empty field between them has to stay for
    // the later ones to keep their positions. The last two, 2.5 and doi, end up as the first and
    // second additional quantities, the unreadable one as 0.
    f->DateLinieBCS->SetCommaText("1,0,2,10,Art,buc,SER1,,0,0,0,,,,,,,,,,,,,,,,,,,2.5,doi");
    const int serii = IntrariDB->NirSer->Active() ? IntrariDB->NirSer->RecordCount() : 0;
    f->AfterLinieBCSImportata(L());
    // a serial of kind 1 is one piece: a stock line of two takes none
    EXPECT_EQ(IntrariDB->NirSer->Active() ? IntrariDB->NirSer->RecordCount() : 0, serii);
    EXPECT_DOUBLE_EQ(ns->Fields(fNIRSTOC_CantUM1)->AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(ns->Fields(fNIRSTOC_CantUM2)->AsFloat(), 0);
}

TEST_F(IntrariFrmDb, FuelInvoiceFromAbroadKeepsItsPriceWithoutVat)
{
    Fereastra(1);
    // For RO and for an empty country the price of 121 holds its VAT, so the net price is 121 /
    // 1.21 = 100 and the VAT stays 21. For DE nothing is taken out: the price remains 121 and the
    // VAT becomes 0.
    for (auto [tara, pu, tva] : {std::tuple{"RO", 100.0, 21.0}, std::tuple{"", 100.0, 21.0}, std::tuple{"DE", 121.0, 0.0}})
    {
        Linie("=", 1, 121, [](TDataSet *l)
              {
                  l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(21);
                  l->Fields(fINTRARI1_TVA)->SetAsFloat(21);
              });
        f->TaraBCS_OMV = tara;
        f->AfterLinieBCS_OMV_Importata(L());
        // The price is compared with a small tolerance because it comes from a division that
        // binary numbers cannot hold exactly, whereas the VAT is either kept or set to zero.
        EXPECT_NEAR(L()->Fields(fINTRARI1_PU)->AsFloat(), pu, 1e-9) << tara;
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), tva) << tara;
    }
}

TEST_F(IntrariFrmDb, WeighingTicketLineOfASupplierOrderWritesItsQuantityInBaseUnitsToTheLink)
{
    Fereastra(1);
    Linie("=", 10, 3, [](TDataSet *l)
          {
              l->Fields(fINTRARI1_Paritate)->SetAsFloat(1.5);
              l->Fields(fINTRARI1_NrDocLink)->SetAsString("Cf 12");
          });
    TDataSet *k = IntrariDB->IntrLink;
    if (!k->Active())
        k->Open();
    k->Append();
    k->FieldByName("CodIntr1")->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    // The link starts with quantity 1, so the expected 10 * 1.5 = 15 can only come from the import
    // handler, which multiplies the line's quantity by its ratio to the base unit.
    k->FieldByName("Cant")->SetAsFloat(1);
    k->Post();
    f->AfterLinieBCARImportata(L());
    EXPECT_DOUBLE_EQ(k->FieldByName("Cant")->AsFloat(), 15);
}

// ---- transport-cost distribution ----

class TranspDocLinkDb : public IntrariFrmDb
{
protected:
    // The dialog is owned by the fixture and not by each test, so that TearDown can free it even
    // when a test ends early.
    std::unique_ptr<TETranspDocLink> d;
    void Dialog()
    {
        d = std::make_unique<TETranspDocLink>(nullptr);
        // The show handler is called directly, which loads the dialog's data without displaying
        // it. Linked documents and lines must therefore be in place before Dialog() is called.
        d->QlvDBEditFormShow(d.get());
    }
    void Legatura(int64_t Cod, double ValTot)
    {
        TDataSet *t = IntrariDB->INTRDOCTRANSP;
        if (!t->Active())
            t->Open();
        t->Append();
        t->FieldByName("CodIntrLink")->SetAsLargeInt(Cod);
        t->FieldByName("ValTot")->SetAsFloat(ValTot);
        // The mass stays 0 on each linked document, which the test of the distribution by mass
        // relies on.
        t->FieldByName("MasaTot")->SetAsFloat(0);
        t->Post();
    }
    void TearDown() override
    {
        // The dialog goes first, because it works on the tables of the module, and the base's
        // clean-up takes care of those.
        d.reset();
        IntrariFrmDb::TearDown();
    }
};

TEST_F(TranspDocLinkDb, ValueSplitsInProportionAndTheSharesAddUpToIt)
{
    Fereastra(1);
    // The shares follow the linked documents' values: of 400, the first gets 400 * 1000 / 4000 =
    // 100 and the second 400 * 3000 / 4000 = 300. The sum is checked as well, since the whole cost
    // must be handed out.
    Legatura(701, 1000);
    Legatura(702, 3000);
    Dialog();
    d->Man->Edit();
    d->Man->FieldByName("Valoare")->SetAsFloat(400);
    d->Man->Post();
    d->BRepartizClick(nullptr);
    TDataSet *t = IntrariDB->INTRDOCTRANSP;
    std::vector<double> cote;
    double suma = 0;
    for (t->First(); !t->Eof(); t->Next())
    {
        cote.push_back(t->FieldByName("ValTransport")->AsFloat());
        suma += cote.back();
    }
    EXPECT_EQ(cote, (std::vector<double>{100, 300}));
    EXPECT_DOUBLE_EQ(suma, 400);

    // by mass, when no linked document has any, nothing changes
    d->Man->Edit();
    d->Man->FieldByName("TipRepartizare")->SetAsInteger(1);
    // The amount is changed to 80 so that a distribution that ran anyway would be visible. The
    // total mass is 0, which cannot be divided by, and the earlier share of 100 stays.
    d->Man->FieldByName("Valoare")->SetAsFloat(80);
    d->Man->Post();
    d->BRepartizClick(nullptr);
    t->First();
    EXPECT_DOUBLE_EQ(t->FieldByName("ValTransport")->AsFloat(), 100);
}

TEST_F(TranspDocLinkDb, ForeignCurrencyDocumentProposesItsTransportLinesAtTheRate)
{
    Seteaza(92040, "ContInregTransp", "628");
    // The setting names the account whose lines are transport costs. The line on 628 counts and
    // the one on 401 does not, and the proposal is in lei: 100 * 4.9 = 490.
    Fereastra(1, [](TIntrariDB *) { T()->Fields(fINTRARI_Curs)->SetAsFloat(4.9); });
    Linie("S", 1, 100, [](TDataSet *l)
          {
              l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(628);
              l->Fields(fINTRARI1_Valoare)->SetAsFloat(100);
          });
    Linie("S", 1, 50, [](TDataSet *l)
          {
              l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(401);
              l->Fields(fINTRARI1_Valoare)->SetAsFloat(50);
          });
    Dialog();
    EXPECT_DOUBLE_EQ(d->Man->FieldByName("Valoare")->AsFloat(), 490);
}

TEST_F(TranspDocLinkDb, DocumentChosenTwiceIsLinkedOnceAndTheSearchNeverCloses)
{
    Fereastra(1);
    Dialog();
    // The record has the columns the search window would hand over for a document. The same record
    // is used twice below to provoke the repeated choice.
    auto doc = Inregistrare({{"CodIntr", 703}, {"PrefixDoc", String("F")}, {"NrDoc", 12}, {"DataDoc", 45300},
                             {"DEN_PART", String("Transport SRL")}});
    bool alege = true;
    QChar k(13);
    d->OnChooseDocTransp(k, doc.get(), alege);
    // The flag comes back false even though the document was taken: false keeps the search window
    // open, so that several documents can be picked one after another. Success has to be read from
    // the linked rows instead.
    EXPECT_FALSE(alege);
    Mesaj m;
    ExpectMessage(m);
    d->OnChooseDocTransp(k, doc.get(), alege);
    EXPECT_EQ(Shown(m.text), "Ai mai selectat acest document");
    EXPECT_EQ(IntrariDB->INTRDOCTRANSP->RecordCount(), 1);
    d->BDelArtClick(nullptr);
    EXPECT_EQ(IntrariDB->INTRDOCTRANSP->RecordCount(), 0);
    // Deleting from an empty list must do nothing and raise nothing, which is why the button is
    // pressed a second time.
    d->BDelArtClick(nullptr);
    EXPECT_EQ(IntrariDB->INTRDOCTRANSP->RecordCount(), 0);
}

TEST_F(TranspDocLinkDb, DialogPicture)
{
    Fereastra(1);
    Legatura(701, 1000);
    // Dialog() is not used here because it only runs the show handler, and a picture needs the
    // window really displayed and its messages processed.
    d = std::make_unique<TETranspDocLink>(nullptr);
    d->Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(d.get()), String(TESTS_FIXTURES) + "/TranspDocLink.png", &why))
        << why.toStdString();
    d->Hide();
}

// ---- printed lists ----

TEST_F(IntrariFrmDb, SelfInvoiceListOfInvoicesForDeliveryNotesIs457)
{
    EXPECT_EQ(TListAutoFact::ListId(9), 457);
    for (int t : {1, 2, 3, 4, 6, 7})
    {
        EXPECT_EQ(TListAutoFact::ListId(t), 456) << t;
    }
}

TEST_F(IntrariFrmDb, MeasurementSheetWithoutInspectorPrintsAnEmptyInspector)
{
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (93001, 'Pop', 'Ana') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO fisamas (codfisamas, nrdoc, codresponsabil, aprobat, obs) VALUES (93001, 7, 93001, 1, 'ok')");
    TListFisaMas l(93001, nullptr, 227, true);
    // The parameters are cleared and added again by hand, so the checks see exactly what
    // AdaugaParametri writes and nothing left from the list's construction.
    l.Lista->ClearParams();
    l.AdaugaParametri(*l.Lista);
    // The sheet has no inspector, yet the parameter must be there with an empty text. The other
    // person's name is put together as surname and first name, and the approval mark 1 is printed
    // as DA.
    EXPECT_EQ(l.Lista->ParamValue("Inspector").AsString(), "");
    EXPECT_EQ(l.Lista->ParamValue("Executant").AsString(), "Pop Ana");
    EXPECT_EQ(l.Lista->ParamValue("Aprobat").AsString(), "DA");
    EXPECT_EQ(l.Lista->ParamValue("NrDoc").AsString(), "7");

    TListFisaMas lipsa(93999, nullptr, 227, true);
    lipsa.Lista->ClearParams();
    lipsa.AdaugaParametri(*lipsa.Lista);
    // For a sheet that does not exist the inspector parameter is still given, while the details
    // that would come from the sheet are not added at all. Code reading them has to ask HasParam
    // first.
    EXPECT_TRUE(lipsa.Lista->HasParam("Inspector"));
    EXPECT_FALSE(lipsa.Lista->HasParam("Executant"));
}

// ---- the window's life: engines by kind, layout set-up, page rules ----

// A window whose calls into other shares are recorded.
class TFrmIntrariProba : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    // Counters and copies filled by the overrides below. The real payment and printing are
    // replaced, so these tests check when and with which flags the window asks for them, not what
    // they do.
    int Compensari = 0, Etichete = 0;
    bool DoarNegativeLaCompensare = false;
    int EticheteTip = 0;
    void PlataCompensare() override
    {
        ++Compensari;
        // The flag is copied during the call because the window raises it only for its duration.
        // The storno test expects the window's own flag to be false again afterwards, so reading
        // it later would be too late.
        DoarNegativeLaCompensare = DoarObligatiiNegative;
    }
    void PrintEticheteAutomat() override
    {
        ++Etichete;
        // The label kind is copied for the same reason: after the call the window's TipListEt is
        // back to 0, as the touch-screen test checks.
        EticheteTip = TipListEt;
    }
    // the rest the server gives a saved document, where the test's document is only in the working tables
    bool CuRestImpus = false;
    double RestImpus = 0;
    void AfterMasterTableRecordChanged() override
    {
        // The base runs first and works out its own rest, and the imposed one is written over it.
        // In the reverse order the base would replace the imposed value and the storno question
        // could not be reached.
        TFrmIntrari::AfterMasterTableRecordChanged();
        if (CuRestImpus)
            SetRestPlata(RestImpus);
    }
};

// Fixture for the tests of the window's behaviour over its lifetime. Proba opens the recording
// window, Luna moves the working month and TipuriTVA reads back which VAT regimes are offered.
// Tests that loop over kinds close the window themselves: the window first, then the pending edit,
// then the module.
class IntrariFrmViataDb : public IntrariFrmDb
{
protected:
    // The module of a kind on a new document (or none, browsing) and a recording window over it, shown.
    TFrmIntrariProba *Proba(int32_t Tip, bool Nou = true, const std::function<void(TIntrariDB *)> &Inainte = {})
    {
        // Mind the order: Proba takes the new-document flag before the hook, while Fereastra takes
        // the hook first.
        return Fereastra<TFrmIntrariProba>(Tip, Inainte, Nou);
    }
    void Luna(int32_t An, int32_t L)
    {
        // The flag is raised around the change so that the month moves in the client alone, and is
        // lowered at once so that later changes behave as usual. A test that changes the month has
        // to set it back for those after it.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({An, L});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    // The numbers of the regimes the VAT list offers (its entries show their texts).
    std::vector<String> TipuriTVA() const
    {
        // The order matters: the text at position k stands for regime k + 1. A text changed in the
        // window has to be changed here too.
        static const char *texte[] = {"taxare normala", "taxare inversa", "tranzactie triunghiulara",
                                      "taxare normala ProRata", "regim special (art. 1521, 1522)",
                                      "regim special de scutire art 311 CF", "regim special de scutire art 312 CF",
                                      "achizitii UE de bunuri cu instalare/montaj",
                                      "regim special pentru agricultori (art. 315)"};
        std::vector<String> r;
        for (int i = 0; i < f->cmbTipTVA->Items()->Count(); ++i)
        {
            const String t = f->cmbTipTVA->Items()->Strings(i);
            // An entry that matches no known text keeps a question mark and its own text, so it
            // turns up readable in the failed comparison instead of being dropped.
            String n = "?" + t;
            // An entry may be the bare text or have its number in front, as in "2==taxare
            // inversa". Both forms are read as the same regime number.
            for (int k = 0; k < 9; ++k)
                if (t == texte[k] || t == IntToStr(k + 1) + "==" + texte[k])
                    n = IntToStr(k + 1);
            r.push_back(n);
        }
        return r;
    }
};

TEST_F(IntrariFrmViataDb, EnginesAndPanelsFollowTheDocumentKind)
{
    // One row for each document kind with what must exist or be visible. receptii stands for three
    // objects at once and scadente for three others, because each group is made or left out
    // together.
    struct Caz
    {
        int32_t tip;
        bool receptii, scadente, avize, intrastat, modiPret, faraPlata, autofactura;
    } cazuri[] = {
        {1, true, true, false, true, true, true, true},     {2, true, false, true, true, true, false, false},
        {3, true, true, false, false, true, true, false},   {4, true, true, false, false, true, true, false},
        {6, true, false, false, false, true, false, false}, {7, true, false, false, false, true, false, false},
        {9, false, true, true, true, false, true, true},
    };
    for (const Caz &c : cazuri)
    {
        Proba(c.tip);
        const std::string n = "kind " + std::to_string(c.tip);
        EXPECT_EQ(f->NIR_Negru != nullptr, c.receptii) << n;
        EXPECT_EQ(f->NIR_Rosu != nullptr, c.receptii) << n;
        EXPECT_EQ(f->Livrari != nullptr, c.receptii) << n;
        EXPECT_EQ(f->Scadente != nullptr, c.scadente) << n;
        EXPECT_EQ(f->ScadentaElemFurn != nullptr, c.scadente) << n;
        EXPECT_EQ(f->StornoAvans != nullptr, c.scadente) << n;
        EXPECT_EQ(f->ObligAvizeFurn != nullptr, c.avize) << n;
        // The module holds the same obligations object as the window, including the null of the
        // kinds that have none, so the two pointers must never differ.
        EXPECT_EQ(IntrariDB->Scadente, f->Scadente) << n;
        EXPECT_EQ(f->PIntrastat->Visible(), c.intrastat) << n;
        EXPECT_EQ(f->BModiPret->Visible(), c.modiPret) << n;
        EXPECT_EQ(f->cFaraPlata->Visible(), c.faraPlata) << n;
        EXPECT_EQ(f->CAutoFacturare->Visible(), c.autofactura) << n;
        EXPECT_EQ(f->PDezasamblare->Visible(), c.tip == 7) << n;
        EXPECT_TRUE(f->DiscObj && f->DocArtObj && f->BCS && f->BCS_OMV && f->BCS_XLS) << n;
        EXPECT_EQ(f->PCIntrari->ActivePage(), f->TbDoc) << n;
        // The order is fixed: the window goes first because it uses the module, then the unsaved
        // document is given up, and the module is released last so that the next kind starts with
        // a new one.
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(IntrariFrmViataDb, VatRegimeListFollowsTheKindAndTheWorkingMonth)
{
    // The list depends on the working month: up to June 2016 regime 5 is offered, and from July
    // 2016 it is replaced by 6 to 9. The delivery note, kind 2, does not get regime 8.
    struct Caz
    {
        int32_t tip, an, luna;
        std::vector<String> intrari;
    } cazuri[] = {
        {1, 2016, 6, {"1", "2", "3", "4", "5"}},
        {1, 2016, 7, {"1", "2", "3", "4", "6", "7", "8", "9"}},
        {9, 2016, 7, {"1", "2", "3", "4", "6", "7", "8", "9"}},
        {2, 2016, 7, {"1", "2", "3", "4", "6", "7", "9"}},
        {2, 2016, 6, {"1", "2", "3", "4", "5"}},
    };
    for (const Caz &c : cazuri)
    {
        // The month is set before the window opens, as the list is read right after opening.
        Luna(c.an, c.luna);
        Proba(c.tip);
        EXPECT_EQ(TipuriTVA(), c.intrari) << c.tip << " " << c.an << "-" << c.luna;
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    // The month is put back for the tests that follow, because the working month outlives the
    // window and the module.
    Luna(2024, 1);
}

TEST_F(IntrariFrmViataDb, VatForcingItemsReadTheirRateAndHideAtZero)
{
    // The three rates include a zero on purpose: a menu item whose rate is 0 has nothing to force
    // and must be hidden, while the others show the rate in their captions.
    Seteaza(92010, "ProcTVAReg", "19");
    Seteaza(92011, "ProcTVAReg2", "0");
    Seteaza(92012, "ProcTVAMin", "5");
    Proba(1);
    EXPECT_EQ(f->FortareTVA1->Caption(), "Fortare TVA 19 %");
    EXPECT_TRUE(f->FortareTVA1->Visible());
    EXPECT_FALSE(f->FortareTVA2->Visible());
    EXPECT_EQ(f->FortareTVAz1->Caption(), "Fortare TVA 5 %");
    EXPECT_TRUE(f->FortareTVAz1->Visible());
}

TEST_F(IntrariFrmViataDb, RepairNoteKeepsItsArticleGridLayoutApartFromHandOvers)
{
    Proba(7, true, [](TIntrariDB *m) { m->isNotaReparatii = true; });
    // The repair note stores its lines grid under 107 and the ordinary note under 7, so a layout
    // arranged for one is not applied to the other's different columns. The stock grid is the same
    // for both and keeps 7.
    EXPECT_EQ(f->LArtDoc->SaveName, "FrmIntrari_LArtDoc_107");
    EXPECT_EQ(f->LNirStoc->SaveName, "FrmIntrari_LNirStoc_7");
    f.reset();
    T()->NetCancel();
    TQlvDBModule::ReleaseModule(IntrariDB);
    Proba(7);
    EXPECT_EQ(f->LArtDoc->SaveName, "FrmIntrari_LArtDoc_7");
}

TEST_F(IntrariFrmViataDb, PageChangeWithoutADocumentDateAsksForItAndStays)
{
    Proba(1);
    T()->Fields(fINTRARI_DataDoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    // The page change returns false and the active page stays, so the caller has to look at the
    // result. With the date filled in, the same call succeeds and remembers the document page as
    // the one being left.
    EXPECT_FALSE(f->SchimbaPagina(f->TbPlata));
    EXPECT_EQ(Shown(m.text).toStdString(), "Introdu data document !!");
    EXPECT_EQ(f->PCIntrari->ActivePage(), f->TbDoc);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    EXPECT_TRUE(f->SchimbaPagina(f->TbPlata));
    EXPECT_EQ(f->OldTab, f->TbDoc);
}

TEST_F(IntrariFrmViataDb, ReceptionAndDeliveryPagesSendBackWithoutStockArticlesOrEngines)
{
    // a service line alone: nothing to receive or deliver
    Proba(1);
    Linie("S", 1, 10);
    EXPECT_FALSE(f->SchimbaPagina(f->TbReceptie));
    EXPECT_EQ(f->PCIntrari->ActivePage(), f->TbDoc);
    EXPECT_FALSE(f->SchimbaPagina(f->tbLivrare));
    EXPECT_EQ(f->PCIntrari->ActivePage(), f->TbDoc);
    f.reset();
    T()->NetCancel();
    TQlvDBModule::ReleaseModule(IntrariDB);
    // an invoice of delivery notes has no reception or delivery engine, whatever its lines
    Proba(9);
    Linie("=", 5, 10);
    EXPECT_FALSE(f->SchimbaPagina(f->TbReceptie));
    EXPECT_FALSE(f->SchimbaPagina(f->tbLivrare));
    EXPECT_EQ(f->PCIntrari->ActivePage(), f->TbDoc);
}

TEST_F(IntrariFrmViataDb, ClassesBoxIsRefusedWhileATransportOrSupplementValueExists)
{
    Proba(1);
    // bifare is the state the box would change to. Ticking is refused as soon as one of the two
    // values is non-zero, while unticking is allowed whatever the values are.
    struct Caz
    {
        const char *nume;
        double transport, supliment;
        bool bifare, permis;
    } cazuri[] = {
        {"no values", 0, 0, true, true},
        {"a transport value", 50, 0, true, false},
        {"a supplement", 0, 20, true, false},
        {"unticking with values", 50, 20, false, true},
    };
    for (const Caz &c : cazuri)
    {
        T()->Fields(fINTRARI_ValTransport)->SetAsFloat(c.transport);
        T()->Fields(fINTRARI_ValSuplim)->SetAsFloat(c.supliment);
        bool permis = true;
        f->PeClaseChanging(f->PeClase, c.bifare, permis);
        EXPECT_EQ(permis, c.permis) << c.nume;
    }
}

TEST_F(IntrariFrmViataDb, F3ReachesOnlyTheGridsOfTheDocumentAndReceptionPages)
{
    Proba(1);
    std::vector<String> primit;
    // The grids' own key handlers are replaced by recorders. The grid is captured by value, since
    // the loop variable is gone by the time a key arrives.
    for (TQlvDBGrid *g : {f->LArtDoc, f->LNirStoc, f->LLivrTot})
        g->OnKeyDown = [&primit, g](TObject *, uint16_t &, TShiftState) { primit.push_back(g->Name()); };
    for (TQlvTabSheet *p : {f->TbDoc, f->TbReceptie, f->tbLivrare, f->TbPlata})
    {
        f->PCIntrari->SetActivePage(p);
        // The key is a fresh variable on each page because the handler takes it by reference and
        // may change it.
        uint16_t k = VK_F3;
        f->QlvDBEditFormKeyDown(f.get(), k, {});
    }
    // Four pages are tried and two grids answer, in page order. The delivery grid has a recorder
    // as well, so its absence shows that the key is not passed on there.
    EXPECT_EQ(primit, (std::vector<String>{"LArtDoc", "LNirStoc"}));
}

TEST_F(IntrariFrmViataDb, EnablingChildrenKeepsTheExceptedButtonAndItsPanel)
{
    Proba(1);
    TPanel *panou = f->PPlati;
    // the window's reception print button, moved onto the payments panel
    TControl *print = f->BPrint;
    // The excepted button and an ordinary one are placed side by side on the same panel, so that
    // the call has to treat two children of one parent differently.
    print->SetParent(panou);
    auto *altul = new TButton(f.get());
    altul->SetName("BAltul");
    altul->SetParent(panou);
    TStringList ex;
    // The name is given in lower case although the button is BPrint, so the match must not depend
    // on the case of letters.
    ex.Add("bprint");
    ex.Add("BVerso");
    // The result true means that something excepted was found beneath. The panel has to stay
    // enabled in that case, because a control inside a disabled parent cannot be used even if it
    // is enabled itself.
    EXPECT_TRUE(f->chageEnableControlChilds(false, f->TbPlata, &ex));
    EXPECT_TRUE(panou->Enabled());
    EXPECT_TRUE(print->Enabled());
    EXPECT_FALSE(altul->Enabled());
    EXPECT_FALSE(f->PRestPlata->Enabled());
    // nothing excepted beneath: the result is false and every child follows
    EXPECT_FALSE(f->chageEnableControlChilds(true, f->TbPlata, nullptr));
    EXPECT_TRUE(altul->Enabled());
}

TEST_F(IntrariFrmViataDb, MaximalPriceAndManagementUnitEditabilityOfTheCurrentLine)
{
    Proba(1);
    // The two rules look at different fields. The maximal price is locked by its kind 2 alone,
    // whatever the line type, while the management unit is open for types R, V and S and for a
    // stock line with non-deductible VAT.
    struct Caz
    {
        const char *nume;
        const char *tip;
        int tipPretMax;
        double tvaNeded;
        bool pretMax, gest;
    } cazuri[] = {
        {"kind 2 maximal price", "=", 2, 0, false, false},
        {"kind 0 maximal price", "=", 0, 0, true, false},
        {"kind 4 maximal price", "=", 4, 0, true, false},
        {"stock line with non-deductible VAT", "=", 0, 1, true, true},
        {"guarantee reversal", "R", 0, 0, true, true},
        {"advance reversal", "V", 0, 0, true, true},
        {"service", "S", 0, 0, true, true},
        {"discount line", "G", 0, 0, true, false},
    };
    for (const Caz &c : cazuri)
    {
        Linie(c.tip, 1, 1,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_TipPretMax)->SetAsInteger(c.tipPretMax);
                  l->Fields(fINTRARI1_TVANeded)->SetAsFloat(c.tvaNeded);
              });
        EXPECT_EQ(f->CanEditPUMaximal(), c.pretMax) << c.nume;
        EXPECT_EQ(f->GestActEditabil(), c.gest) << c.nume;
    }
}

TEST_F(IntrariFrmViataDb, MaximalPriceIsEditableOnEveryLineWithTheFirmsSwitch)
{
    Seteaza(92013, "CanEditPUMaximal", "1");
    Proba(1);
    // The line has maximal price kind 2, the one refused in the test above. The firm's switch is
    // therefore what makes the difference.
    Linie("=", 1, 1, [](TDataSet *l) { l->Fields(fINTRARI1_TipPretMax)->SetAsInteger(2); });
    EXPECT_TRUE(f->CanEditPUMaximal());
}

TEST_F(IntrariFrmViataDb, SharedContextCarriesThePartnerSubunitOrProducingUnitByKind)
{
    // All three header fields are filled for each kind, and just the one that fits the kind may
    // reach the shared variables. Kind 4 passes on none of them, so a value left over from an
    // earlier kind would show.
    struct Caz
    {
        int32_t tip;
        int64_t part, subunit, gest;
    } cazuri[] = {{1, 501, 0, 0}, {4, 0, 0, 0}, {6, 0, 1792, 0}, {7, 0, 0, 33}};
    for (const Caz &c : cazuri)
    {
        Proba(c.tip);
        T()->Fields(fINTRARI_Partener)->SetAsLargeInt(501);
        T()->Fields(fINTRARI_CodSubunit)->SetAsLargeInt(1792);
        T()->Fields(fINTRARI_CodGestProd)->SetAsLargeInt(33);
        f->SetCommonInfo();
        EXPECT_EQ(Qlv_TipDoc, c.tip);
        EXPECT_EQ(Qlv_Part, c.part) << c.tip;
        EXPECT_EQ(Qlv_Subunit, c.subunit) << c.tip;
        EXPECT_EQ(Qlv_Gest, c.gest) << c.tip;
        EXPECT_EQ(Qlv_ObiecteTbl, "Intrari1");
        EXPECT_EQ(Qlv_CodObiecteTbl, "CODINTR");
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// ---- field changes of an article line ----

TEST_F(IntrariFrmViataDb, TypedPriceOfAMarkedUpLineBecomesItsOriginalPrice)
{
    Proba(1);
    // The line starts with an original price of 100 and a markup of 10 percent, hence 110. A typed
    // price is taken as the original one: 50 goes to PretOrig, and the line's price becomes 50 *
    // 1.1 = 55.
    Linie("=", 1, 110,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_AdDim)->SetAsFloat(10);
              l->Fields(fINTRARI1_PretOrig)->SetAsFloat(100);
          });
    L()->Edit();
    L()->Fields(fINTRARI1_PU)->SetAsFloat(50);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PretOrig)->AsFloat(), 50);
    EXPECT_NEAR(L()->Fields(fINTRARI1_PU)->AsFloat(), 55, 1e-9);
    EXPECT_NEAR(L()->Fields(fINTRARI1_CoefDiscMaj)->AsFloat(), 1.1, 1e-12);
    // Taking the markup off recalculates from the original price, so the line returns to 50 and
    // the factor to 1. Had the typed price not been kept in PretOrig, the 50 could not be restored
    // exactly.
    L()->Fields(fINTRARI1_AdDim)->SetAsFloat(0);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 50);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_CoefDiscMaj)->AsFloat(), 1);
}

TEST_F(IntrariFrmViataDb, PricePerAdditionalUnitFollowsTheReceivedQuantityBothWays)
{
    Proba(1);
    Linie("=", 10, 2);
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // no received stock: the price per additional unit stays
    L()->Edit();
    // The 99 is an arbitrary mark. With no received stock the additional quantity is 0, so no
    // price per additional unit can be worked out and the mark must survive the price change.
    L()->Fields(fINTRARI1_PretUM1)->SetAsFloat(99);
    L()->Fields(fINTRARI1_PU)->SetAsFloat(2.5);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PretUM1)->AsFloat(), 99);
    L()->Post();
    TDataSet *s = IntrariDB->NirStoc;
    if (!s->Active())
        s->Open();
    for (double um1 : {1.5, 2.5})
    {
        s->Append();
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(linie);
        s->Fields(fNIRSTOC_CantUM1)->SetAsFloat(um1);
        s->Post();
    }
    // The quantity is the sum over the line's stock rows, 1.5 + 2.5 = 4. The check after it makes
    // sure that the filter used to find them is taken off again, since other code would otherwise
    // see a part of the table.
    EXPECT_DOUBLE_EQ(f->GetCantUM1(), 4);
    EXPECT_FALSE(s->Filtered());
    L()->Edit();
    L()->Fields(fINTRARI1_PU)->SetAsFloat(3);
    // The line's value is spread over the additional units: 10 * 3 / 4 = 7.5. The other direction
    // below uses the same relation: 8 * 4 / 10 = 3.2. Each field sets the other, so the handlers
    // must not set each other off endlessly.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PretUM1)->AsFloat(), 7.5);
    L()->Edit();
    L()->Fields(fINTRARI1_PretUM1)->SetAsFloat(8);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 3.2);
}

TEST_F(IntrariFrmViataDb, QuantityOfAnOrderLineReachesItsLinkInBaseUnits)
{
    Proba(1);
    Linie("=", 1, 10, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(12); });
    TDataSet *k = IntrariDB->IntrLink;
    if (!k->Active())
        k->Open();
    k->Append();
    k->FieldByName("CodIntr1")->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    // One box of 12 gives the link its starting quantity of 12. When the line goes to 2 boxes the
    // link must follow with 2 * 12 = 24, because it counts in base units.
    k->FieldByName("Cant")->SetAsFloat(12);
    k->Post();
    L()->Edit();
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(2);
    EXPECT_DOUBLE_EQ(k->FieldByName("Cant")->AsFloat(), 24);
    // while lines are imported the link keeps its quantity
    f->flgFromImport = true;
    L()->Edit();
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(3);
    f->flgFromImport = false;
    EXPECT_DOUBLE_EQ(k->FieldByName("Cant")->AsFloat(), 24);
}

TEST_F(IntrariFrmViataDb, QuantitySignChangeMovesTheLinesRowsBetweenReceptionsAndDeliveries)
{
    // the books of receptions (template 41) and deliveries (40) the new notes take their numbers from
    for (int m : {41, 40})
    {
        // The template number gives each book its own code, 1741 for receptions and 1740 for
        // deliveries. A book needs three rows to be usable: the book itself, its link to the
        // template and a free range of numbers.
        const String c = IntToStr(1700 + m);
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (" + c + ", 'B" + c + "', 'Carnet', 'B', 1, 50, 0, 1792)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " + IntToStr(m) + ")");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
             ", 1, 50)");
    }
    Proba(1);
    Linie("=", 1, 10);
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // Rows are counted on a clone of the table, so the current row of the real one does not move.
    // That matters because the window reacts to the current row, and a closed table simply counts
    // as having no rows.
    auto randuri = [linie](TDataSet *d, int camp)
    {
        int n = 0;
        if (!d->Active())
            return n;
        TMemTable c(nullptr);
        c.CloneCursor(*d);
        for (c.First(); !c.Eof(); c.Next())
            n += c.Fields(camp)->AsLargeInt() == linie;
        return n;
    };
    // the line's receptions as adding it made them
    f->NIR_Negru->CheckNIRLIVR(true, false);
    f->DocArtObj->DetailRecordChange();
    L()->Edit();
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(5);
    L()->Post();
    // The number of receptions is kept, to be compared after the quantity has gone to -5 and back
    // to 5: the line must get back as many rows as it had.
    const int receptii = randuri(IntrariDB->NirStoc, fNIRSTOC_CodIntr1);
    ASSERT_GT(receptii, 0) << "a positive line is received";
    EXPECT_EQ(randuri(IntrariDB->LivrTot, fLIVRTOT_CodIesInt1), 0);
    f->DocArtObj->DetailRecordChange();
    L()->Edit();
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(-5);
    L()->Post();
    // A negative quantity is goods going out, so the reception rows must all be gone and delivery
    // rows must take their place. The two tables never both hold rows of one line in this test.
    EXPECT_EQ(randuri(IntrariDB->NirStoc, fNIRSTOC_CodIntr1), 0);
    EXPECT_GT(randuri(IntrariDB->LivrTot, fLIVRTOT_CodIesInt1), 0);
    f->DocArtObj->DetailRecordChange();
    L()->Edit();
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(5);
    L()->Post();
    EXPECT_EQ(randuri(IntrariDB->NirStoc, fNIRSTOC_CodIntr1), receptii);
    EXPECT_EQ(randuri(IntrariDB->LivrTot, fLIVRTOT_CodIesInt1), 0);
}

TEST_F(IntrariFrmViataDb, DiscountLineValueBecomesAPercentOfItsGroup)
{
    Proba(1);
    // The group before the discount line is worth 2 * 100 = 200. On a line of type G the quantity
    // column holds a percent, so a typed value of 20 becomes 20 / 200 = 10 percent.
    Linie("=", 2, 100, [](TDataSet *l) { l->Fields(fINTRARI1_PretOrig)->SetAsFloat(100); });
    Linie("G", 0, 0, [](TDataSet *l) { l->Fields(fINTRARI1_DenObiect)->SetAsString("Discount"); });
    TDataSet *l = L();
    l->Edit();
    l->Fields(fINTRARI1_Valoare)->SetAsFloat(20);
    EXPECT_DOUBLE_EQ(l->Fields(fINTRARI1_Cant)->AsFloat(), 10);
}

TEST_F(IntrariFrmViataDb, ExpiryOfTheEmptyDateIsClearedOnPostgres)
{
    Proba(1);
    Linie("=", 1, 1);
    L()->Edit();
    // This day is the zero of the date type, which is what an empty date turns into. It has to be
    // stored as null, or the line would appear to have expired in 1899, while a real date goes
    // through unchanged.
    L()->Fields(fINTRARI1_TG)->SetAsDateTime(EncodeDate(1899, 12, 30));
    EXPECT_TRUE(L()->Fields(fINTRARI1_TG)->IsNull());
    L()->Fields(fINTRARI1_TG)->SetAsDateTime(EncodeDate(2025, 3, 1));
    EXPECT_FALSE(L()->Fields(fINTRARI1_TG)->IsNull());
}

TEST_F(IntrariFrmViataDb, InvoicedDeliveryNoteLineKeepsItsQuantityPriceAndVat)
{
    Proba(2);
    Linie("=", 5, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(9.5); });
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    f->DocArtObj->DetailRecordChange();
    // The stored row makes the check for a settled note line answer yes for this line. The line is
    // added and made current before that, while it could still be changed freely.
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_LINIEAVIZSTINSA_EXT', " + IntToStr(linie) + ")");
    struct Caz
    {
        int camp;
        double nou, vechi;
        const char *mesaj;
    } cazuri[] = {
        {fINTRARI1_Cant, 7, 5, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica cantitatea"},
        {fINTRARI1_PU, 12, 10, "Sunt facturi la acest aviz care sting aceasta linie !\r Nu poti modifica pretul !"},
        {fINTRARI1_TVA, 3, 9.5, "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica TVA-ul"},
    };
    for (const Caz &c : cazuri)
    {
        // The refused value is put back from these remembered ones, so they are set again before
        // each case and match the line's quantity 5, price 10 and VAT 9.5.
        f->DocArtObj->OldCant = 5;
        f->DocArtObj->OldPU = 10;
        f->DocArtObj->OldTVA = 9.5;
        Mesaj m;
        ExpectMessage(m);
        L()->Edit();
        L()->Fields(c.camp)->SetAsFloat(c.nou);
        EXPECT_EQ(Shown(m.text).toStdString(), c.mesaj);
        EXPECT_DOUBLE_EQ(L()->Fields(c.camp)->AsFloat(), c.vechi) << c.mesaj;
        // the refused change leaves the rest of the line as it was
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_Cant)->AsFloat(), 5) << c.mesaj;
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 10) << c.mesaj;
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 9.5) << c.mesaj;
        // Each case ends by giving up the edit, so the next one starts from the posted line.
        L()->Cancel();
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariFrmViataDb, PickPricesGiveTheLinePriceAndAZeroQuantityLeavesIt)
{
    Proba(1);
    Linie("=", 4, 1);
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *p = IntrariDB->Livr1;
    if (!p->Active())
        p->Open();
    // The picks carry negative quantities, as goods going out do. The price is weighted by
    // quantity: (1 * 10 + 3 * 6) / 4 = 7.
    for (auto [cant, pret] : {std::pair{-1.0, 10.0}, std::pair{-3.0, 6.0}})
    {
        p->Append();
        p->Fields(fLIVR1_CodIntr1)->SetAsLargeInt(linie);
        p->Fields(fLIVR1_Cant)->SetAsFloat(cant);
        p->Fields(fLIVR1_PretAchiz)->SetAsFloat(pret);
        p->Post();
    }
    f->SkipDtCh = true;
    f->CalculeazaPretIntr1(linie);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 7);
    EXPECT_FALSE(p->Filtered());
    L()->Edit();
    // With quantity 0 there is nothing to divide by, so the calculation must leave the price of 1
    // alone even though the same picks still exist.
    L()->Fields(fINTRARI1_Cant)->SetAsFloat(0);
    L()->Fields(fINTRARI1_PU)->SetAsFloat(1);
    L()->Post();
    f->CalculeazaPretIntr1(linie);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 1);
    f->SkipDtCh = false;
}

// ---- navigator operations ----

TEST_F(IntrariFrmViataDb, EditIsRefusedWhileAnotherSessionDeliversFromAReception)
{
    Proba(1);
    TDataSet *s = IntrariDB->NirStoc;
    if (!s->Active())
        s->Open();
    s->Append();
    s->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(72601);
    s->Post();
    // A second connection with its own user plays the other workstation. Its lock on stock row
    // 72601, which is one of this document's receptions, is what must stop the edit.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("DELETE FROM stoclock");
    b->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (72601, 0, 1, 2)");
    // The state is kept because the refusal has to happen before anything is put into edit. The
    // aborted operation must leave the stock table exactly as it was.
    const TDataSetState inainte = s->State();
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopEdit), EAbort);
    EXPECT_EQ(Shown(m.text).toStdString(),
              "In acest moment alti utilizatori fac livrari din receptiile acestui document.\r Nu poti sa-l modifici !");
    EXPECT_EQ(s->State(), inainte);
    // another session of the same user is another window: its lock counts as well
    b->ExecSQL("UPDATE stoclock SET userid = " + IntToStr(a->VS.g_UserID));
    ExpectMessage(m);
    EXPECT_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopEdit), EAbort);
    // the window's own lock does not count
    b->ExecSQL("DELETE FROM stoclock");
    // The lock is now written over the window's own connection. User and row are the same as in
    // the refused case before, so the session is what decides.
    a->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (72601, 0, 1, " +
               IntToStr(a->VS.g_UserID) + ")");
    EXPECT_NO_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopEdit));
    b->ExecSQL("DELETE FROM stoclock");
}

TEST_F(IntrariFrmViataDb, ScaleLocksAreTakenOnEditAndLetGoOnCancel)
{
    Proba(1);
    Linie("=", 1, 1);
    L()->Edit();
    // The line gets a known code, because the scale and ticket rows below refer to the document
    // line by it. The window's table and the server's working copy both have to hold this code.
    L()->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(72701);
    L()->Post();
    // the server's copy of the document's lines, which the locks read
    Exec("INSERT INTO pg_temp.tmp_intrari1 (codintr1) VALUES (72701)");
    Exec("DELETE FROM cantarlock");
    Exec("INSERT INTO cantar (codcantar, coddoc1, tipdoc) VALUES (72711, 72701, 1) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO bcar (codbcar, coddoc1, tipdoc) VALUES (72721, 72701, 1) ON CONFLICT DO NOTHING");
    // Both kinds of lock are read as one text: the number of scale locks, a slash, and whether the
    // weighing ticket is held by a user.
    auto locks = [this]
    {
        return Val("SELECT count(*) FROM cantarlock") + "/" +
               Val("SELECT count(*) FROM bcar WHERE codbcar = 72721 AND useridblocaj IS NOT NULL");
    };
    // without the scale panel nothing is locked
    f->QlvDBDefNavigatorToolbar1AfterOperation(f->QlvDBDefNavigatorToolbar1, nopEdit);
    EXPECT_EQ(locks(), "0/0");
    f->PCantar->SetVisible(true);
    f->QlvDBDefNavigatorToolbar1AfterOperation(f->QlvDBDefNavigatorToolbar1, nopEdit);
    EXPECT_EQ(locks(), "1/1");
    EXPECT_EQ(Val("SELECT initiala || '/' || activ FROM cantarlock"), "1/1");
    f->QlvDBDefNavigatorToolbar1AfterOperation(f->QlvDBDefNavigatorToolbar1, nopCancel);
    // Cancelling keeps the scale lock's row and only marks it inactive, while the weighing ticket
    // is released completely. Cancelling a newly added document, tested last, removes the row as
    // well.
    EXPECT_EQ(locks(), "1/0");
    EXPECT_EQ(Val("SELECT activ FROM cantarlock"), "0");
    f->QlvDBDefNavigatorToolbar1AfterOperation(f->QlvDBDefNavigatorToolbar1, nopEdit);
    f->QlvDBDefNavigatorToolbar1AfterOperation(f->QlvDBDefNavigatorToolbar1, nopCancelAppend);
    EXPECT_EQ(locks(), "0/0");
}

TEST_F(IntrariFrmViataDb, NewImprovementLineWithoutAPriceModificationBookWarnsOnceAndTheSaveGoesOn)
{
    Seteaza(92020, "MifixExtins", "1");
    Proba(1);
    // The account's category is what makes a service line an improvement of a fixed asset,
    // together with the asset code and the mark set on the line.
    Exec("INSERT INTO categcont (codcont, categ) VALUES (72951, 'IMBUNATATIREMIFIX')");
    // a saved improvement line asks for no book
    Linie("S", 1, 100,
          [&](TDataSet *l)
          {
              l->Fields(fINTRARI1_CodIntr1)->SetAsLargeInt(72950);
              l->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(5);
              l->Fields(fINTRARI1_EsteImbMF)->SetAsInteger(1);
              l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(72951);
          });
    EXPECT_NO_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopPost));
    EXPECT_TRUE(h.ModalHistory().empty());
    Linie("S", 1, 100,
          [&](TDataSet *l)
          {
              l->Fields(fINTRARI1_CodMifix)->SetAsLargeInt(5);
              l->Fields(fINTRARI1_EsteImbMF)->SetAsInteger(1);
              l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(72951);
          });
    Mesaj m;
    // The warning does not stop the save: the operation may not throw. The document is stored and
    // just the price-modification document is left out.
    ExpectMessage(m);
    EXPECT_NO_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopPost));
    EXPECT_EQ(Shown(m.text).toStdString(),
              "Nu ai carnete de Modificari de pret disponibile !\rDocumentul de modificare de pret nu se va genera !");
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The history keeps growing during the test, so the expected size goes from 1 to 2. It proves
    // that each save showed one message and no second one.
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    // with a price-modification book, only the missing delivery book is told
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (1713, 'MP', 'Modificari', 'MP', 1, 50, 0, 1792)");
    // Template 13 is the one of price modifications. With this book in place the message changes
    // to the missing delivery book, so the two are checked one after the other.
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1713, 1713, 13)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1713, 1, 50)");
    ExpectMessage(m);
    EXPECT_NO_THROW(f->QlvDBDefNavigatorToolbar1BeforeOperation(f->QlvDBDefNavigatorToolbar1, nopPost));
    EXPECT_EQ(Shown(m.text).toStdString(),
              "Nu ai carnete de Livrari de pret disponibile !\rDocumentul de modificare de pret nu se va genera !");
    EXPECT_EQ(h.ModalHistory().size(), 2u);
    // the server generates the price modification in the book chosen, and no delivery
    EXPECT_EQ(Val("SELECT current_setting('PKG_CARNETEDOC.CARNETTRANSF')"), "1713");
    EXPECT_EQ(Val("SELECT current_setting('PKG_CARNETEDOC.CARNETLIVR')"), "0");
}

TEST_F(IntrariFrmViataDb, StornoDocumentAsksToCompensateAndPaysOnlyNegativeObligationsOnYes)
{
    auto *p = Proba(1);
    // The value alone is not enough to get the question: the rest to pay must be negative too. The
    // test imposes it, because an unsaved document has no rest on the server.
    T()->Fields(fINTRARI_ValDoc)->SetAsFloat(-100);
    p->CuRestImpus = true;
    p->RestImpus = -100;
    Mesaj m;
    Raspunde(m, false);
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    EXPECT_EQ(Shown(m.text).toStdString(), "Document storno !  \r Compensezi valoarea ?");
    EXPECT_EQ(p->Compensari, 0);
    Raspunde(m, true);
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    EXPECT_EQ(p->Compensari, 1);
    EXPECT_TRUE(p->DoarNegativeLaCompensare);
    // The restriction to negative obligations applies to this one payment. It must be off again
    // afterwards, or later payments from the same window would miss the ordinary obligations.
    EXPECT_FALSE(p->DoarObligatiiNegative);
    // a positive rest asks nothing
    p->RestImpus = 10;
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    EXPECT_EQ(p->Compensari, 1);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariFrmViataDb, SubunitInputExportedBeforeAsksAndIsExportedOnlyOnYes)
{
    struct Export
    {
        TKLGTipExport tip;
        int64_t cod;
        int tipDoc;
        TKLGMediu mediu;
    };
    std::vector<Export> facute;
    // Stands in for the export and notes what it was asked for instead of writing a file. It also
    // keeps the environment given to its constructor, so the test can check the setting behind it.
    class TKLGProba : public TKLG
    {
    public:
        TKLGProba(TKLGMediu m, std::vector<Export> &l) : TKLG(m), L(l) {}
        void CreateXMLFile(TKLGTipExport Tip, int64_t Cod, int TipDoc) override { L.push_back({Tip, Cod, TipDoc, Mediu()}); }
        std::vector<Export> &L;
    };
    // The factory is shared by the whole process and here holds a reference to a local list. It is
    // set back to null at the end of the test, since it must not be called once the list is gone.
    TKLG::Fabrica() = [&facute](TKLGMediu m) -> std::unique_ptr<TKLG> { return std::make_unique<TKLGProba>(m, facute); };
    Seteaza(92030, "InterfataVUZ", "1");
    Seteaza(92031, "TipMediuVUZ", "1");
    auto *p = Proba(6);
    T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(72801);
    T()->Fields(fINTRARI_ExportVUZ)->SetAsInteger(1);
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    ASSERT_EQ(facute.size(), 1u);
    EXPECT_EQ(facute[0].tip, TKLGInbound);
    EXPECT_EQ(facute[0].cod, 72801);
    EXPECT_EQ(facute[0].tipDoc, 6);
    EXPECT_EQ(facute[0].mediu, tmTest);
    // The mark says the document has been exported already. From here on a save asks first: the
    // answer No leaves the list at one export, and Yes adds a second.
    T()->Fields(fINTRARI_ExportatVUZ)->SetAsInteger(1);
    Mesaj m;
    Raspunde(m, false);
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    EXPECT_EQ(Shown(m.text).toStdString(), "Acest  aviz a mai fost exportat catre VUZ.\rIl exporti din nou ?");
    EXPECT_EQ(facute.size(), 1u);
    Raspunde(m, true);
    p->QlvDBDefNavigatorToolbar1AfterOperation(p->QlvDBDefNavigatorToolbar1, nopPost);
    EXPECT_EQ(facute.size(), 2u);
    TKLG::Fabrica() = nullptr;
}

TEST_F(IntrariFrmViataDb, PrintedReceptionBlocksTheDocumentOnTheServer)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, blocat) VALUES (72901, 1, 0) ON CONFLICT DO NOTHING");
    // The server's row starts unblocked, so the first call, made with the header already marked as
    // blocked, proves by the unchanged 0 that nothing was written. The second call, on an unmarked
    // header, does write the 1.
    Seteaza(92040, "NirListatIntrBlocat", "1");
    auto *p = Proba(1);
    T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(72901);
    // a document blocked already is left alone
    T()->Fields(fINTRARI_Blocat)->SetAsInteger(1);
    p->CheckDocBlocat();
    EXPECT_EQ(Val("SELECT blocat FROM intrari WHERE codintr = 72901"), "0");
    EXPECT_TRUE(p->ChkBlocat->Enabled());
    T()->Fields(fINTRARI_Blocat)->SetAsInteger(0);
    p->CheckDocBlocat();
    EXPECT_EQ(Val("SELECT blocat FROM intrari WHERE codintr = 72901"), "1");
    // The window has to follow the server without being reopened: the edit button and the box are
    // disabled, and the box is shown ticked.
    EXPECT_FALSE(p->QlvDBDefNavigatorToolbar1->BtnEdit()->Enabled());
    EXPECT_FALSE(p->ChkBlocat->Enabled());
    EXPECT_TRUE(p->ChkBlocat->Checked());
}

TEST_F(IntrariFrmViataDb, CommandsOfTheEditDoNothingWhileBrowsingOrBlind)
{
    auto *p = Proba(1, false);
    // The 7 is a mark that must survive: outside an edit the last index may not be recalculated,
    // even though the lines are there to be read.
    IntrariDB->LastIntr1IndexLocal = 7;
    p->GetLastIntr1IndexLocal();
    EXPECT_EQ(IntrariDB->LastIntr1IndexLocal, 7);
    // browsing: neither the backups nor the intermediate save touch anything, and no window opens
    p->Salvareintermediara1Click(nullptr);
    p->SalvareDateClick(nullptr);
    p->RestaurareClick(nullptr);
    IntrariDB->KConstBlind = true;
    // The journal button is tried by a user without the right to see values. It must not even
    // create its tool, as the null pointer shows.
    p->BJurnalClick(nullptr);
    EXPECT_EQ(IntrariDB->JurnTool, nullptr);
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_EQ(T()->State(), dsBrowse);
}

TEST_F(IntrariFrmViataDb, LastLineIndexIsTakenFromTheLastLine)
{
    auto *p = Proba(1);
    Linie("=", 1, 1, [](TDataSet *l) { l->Fields(fINTRARI1_IndexLocal)->SetAsInteger(4); });
    Linie("=", 1, 1, [](TDataSet *l) { l->Fields(fINTRARI1_IndexLocal)->SetAsInteger(9); });
    // The cursor is moved to the first line, whose index is 4. The result has to be 9, so the
    // method really goes to the last line and does not take the current one.
    L()->First();
    p->GetLastIntr1IndexLocal();
    EXPECT_EQ(IntrariDB->LastIntr1IndexLocal, 9);
}

TEST_F(IntrariFrmViataDb, WindowDestroyedUnshownFreesWhatItMadeAndUnhooksTheModule)
{
    // The module is set up by hand here, with the list view and the header opened, because
    // Fereastra would also show the window, and this test needs one that is never shown.
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
    IntrariDB->SetTag(1);
    TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(1);
    if (!lista->Active())
        lista->Open();
    T()->Open();
    {
        TFrmIntrari w(nullptr);
        // The constructor registers the window with the module and makes the helpers that do not
        // depend on the kind. The engines wait for the show, so a destructor running before it has
        // to cope with null pointers.
        EXPECT_EQ(IntrariDB->IntrEditForm, &w);
        EXPECT_NE(IntrariDB->Accelerator, nullptr);
        EXPECT_NE(w.SpeedBtnObj, nullptr);
        EXPECT_NE(w.UMSpecObj, nullptr);
        EXPECT_EQ(w.NIR_Negru, nullptr) << "engines are made when the window shows";
        EXPECT_EQ(w.Scadente, nullptr);
    }
    EXPECT_EQ(IntrariDB->IntrEditForm, nullptr);
    EXPECT_EQ(IntrariDB->Accelerator, nullptr);
    // The module outlives the window, so its events and pointers must be cleared. A scroll handler
    // left behind would call into a destroyed window at the next move between lines.
    EXPECT_FALSE(bool(IntrariDB->Intrari1->AfterScroll));
    EXPECT_EQ(FrmIntrari, nullptr);
}

TEST_F(IntrariFrmViataDb, TouchScreenHandOverPrintsItsLabelsAndClosesWithoutShowing)
{
    Seteaza(92050, "GenPeProdus", "1");
    Seteaza(92051, "ListEticheteNP", "2");
    // The test mode is global to the process, so its value is remembered and put back right after
    // the activation that needs it.
    const bool testare = Qlv_Testare;
    // the save itself belongs to the data module's tests: the test mode leaves the button alone
    Qlv_Testare = true;
    auto *p = Proba(7, true, [](TIntrariDB *m) { m->FromRaportareTouch = true; });
    // The window is made fully transparent instead of hidden: it has to be shown for the
    // activation to run, but the user at the touch screen must not see it.
    EXPECT_TRUE(p->AlphaBlend());
    EXPECT_EQ(p->AlphaBlendValue(), 0);
    p->QlvDBEditFormActivate(p);
    Qlv_Testare = testare;
    EXPECT_EQ(p->Etichete, 1);
    EXPECT_EQ(p->EticheteTip, 2);
    EXPECT_EQ(p->TipListEt, 0);
    EXPECT_TRUE(p->AlphaBlend()) << "it never becomes visible";
    EXPECT_EQ(p->PCIntrari->ActivePage(), p->TbDoc);
    // the activation works once
    p->QlvDBEditFormActivate(p);
    EXPECT_EQ(p->Etichete, 1);
}

TEST_F(IntrariFrmViataDb, ReceptionPagePicture)
{
    Proba(1);
    // The window is made a second time for the same reason as in Poza. That helper cannot be used,
    // because the page has to be changed between showing the window and taking the picture.
    f.reset();
    f = std::make_unique<TFrmIntrari>(nullptr);
    f->Show();
    // the page as the user sees it once the rules let him on it
    f->PCIntrari->SetActivePage(f->TbReceptie);
    for (TQlvDBGrid *g : {f->LNir, f->LNirStoc})
        g->ExpandToGridWidth();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/IntrariFrmReceptie1.png", &why))
        << why.toStdString();
    f->Hide();
}

} // namespace

// ---- the header's field changes and the partner ----

namespace
{
// A window whose banks search answers as told, counting how often it opened.
class TFrmIntrariBanca : public TFrmIntrari
{
public:
    using TFrmIntrari::TFrmIntrari;
    int Cautari = 0;
    int64_t Aleasa = 0; // 0: the search closes without a choice
    // Replaces the bank search: the chosen bank comes from Aleasa, and 0 is reported as closed
    // without a choice. The counter lets a test prove that the search was not opened at all.
    bool CautaBanca(int64_t &Banca) override
    {
        ++Cautari;
        Banca = Aleasa;
        return Aleasa != 0;
    }
    // the price-list question answers Yes; the subunit picker gives Subunitati, or is closed without a choice
    bool ConfirmaActualizarePreturi() override { return true; }
    bool Alege = true;
    std::vector<int64_t> Subunitati;
    // The list is handed over even when the picker is closed without a choice, so the window must
    // look at the returned value and not at whether the list is empty.
    bool AlegeSubunitati(std::vector<int64_t> &Coduri) override
    {
        Coduri = Subunitati;
        return Alege;
    }
    // the payments generated, with the last link's values
    int Plati = 0;
    int32_t TipPlata = 0;
    double RestPlatit = 0;
    String NumeDoc;
    void GenereazaPlata(TTrezorLink &Link) override
    {
        // The link is read during the call and its values copied, so the checks do not depend on
        // how long the object lives.
        ++Plati;
        TipPlata = Link.TipDocTrezor;
        RestPlatit = Link.RestPlataDocStins;
        NumeDoc = Link.FNumeDocStins;
    }
    // the value dialog answers with Tastata
    double Tastata = 0;
    bool CereValoare(double &Valoare) override
    {
        Valoare = Tastata;
        return true;
    }
};
} // namespace

// Fixture for the header tests. It adds the database rows those tests need, settled obligations
// and bank rates, and opens the window whose dialogs are answered by the test.
class IntrariAntetDb : public IntrariFrmViataDb
{
protected:
    // A settled supplier obligation of the saved document Cod of that kind.
    void ObligatieStinsa(int32_t Tip, int64_t Cod)
    {
        // An obligation needs three rows: the accounting entry of the document, the obligation
        // under it and the settlement. The keys are fixed, so the helper can be used once within a
        // test's data.
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva) VALUES (93001, " +
             IntToStr(Tip) + ", " + IntToStr(Cod) + ", 0, 1, 100, 0)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
             "(93002, 93001, 5, 100, 1, 100, 0)");
        // The settlement refers to the same obligation on both sides. Its amount equals the value
        // of 100, which agrees with the rest of 0 written above.
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (93003, 93002, 93002, 100)");
    }
    TFrmIntrariBanca *FereastraBanca(int32_t Tip) { return Fereastra<TFrmIntrariBanca>(Tip); }
    void Curs(int64_t Moneda, int64_t Banca, double Valoare)
    {
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (" + IntToStr(Moneda) + ", 'M" + IntToStr(Moneda) +
             "') ON CONFLICT DO NOTHING");
        // FloatToStr follows the decimal separator of the settings, while SQL needs a point, so a
        // comma is replaced before the number goes into the statement.
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (" + IntToStr(Moneda) + ", " +
             IntToStr(Banca) + ", 45000, " + FloatToStr(Valoare).replace(',', '.') + ")");
    }
    static int64_t I(int c) { return T()->Fields(c)->AsLargeInt(); }
};

TEST_F(IntrariAntetDb, OperatedDocumentOfAPartnerWithoutTermCountsTheFirmsDaysFromItsDate)
{
    Seteaza(92010, "ZileScadFurnCreare", "30");
    Fereastra(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(5);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(Date() - 10);
    // The order counts: partner and date must be on the header before the document is marked as
    // operated, because that mark starts the calculation. The result is the firm's 30 days plus
    // the 10 already gone.
    T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
    EXPECT_EQ(I(fINTRARI_ScadentaC), 40);
    EXPECT_TRUE(f->PScadente->Enabled());
    // without a partner no term is counted, and an unoperated document has no due-date panel
    T()->Fields(fINTRARI_Operat)->SetAsInteger(0);
    EXPECT_FALSE(f->PScadente->Enabled());
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(0);
    T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
    EXPECT_EQ(I(fINTRARI_ScadentaC), 0);
}

TEST_F(IntrariAntetDb, EmptyReceptionDatesFallInTheWorkingMonthAndDeliveriesTakeTheDocumentDate)
{
    Fereastra(1);
    // The working month is moved to April 2024 after the window is open, so that documents dated
    // in March fall outside it and one dated in April falls inside.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 4});
    g_AnLuna->SkipPropagarePeServer = false;
    TDataSet *nir = IntrariDB->NIR, *livr = IntrariDB->Livr;
    for (TDataSet *d : {nir, livr})
        if (!d->Active())
            d->Open();
    // the firm has no reception or delivery books here: each new row tells so, and is kept
    auto rand = [this](TDataSet *d, int Cheie, int64_t Cod, int Data, TDateTime Valoare)
    {
        // Each new row raises one message about the missing book, so the expectation is registered
        // here, once for each row. A date of 0 leaves the row's date empty.
        Mesaj faraCarnet;
        ExpectMessage(faraCarnet);
        d->Append();
        d->Fields(Cheie)->SetAsLargeInt(Cod);
        if (Valoare != 0)
            d->Fields(Data)->SetAsDateTime(Valoare);
        d->Post();
    };
    // The second reception gets a date of its own. It stays the same through all three cases,
    // which shows that the document's date fills gaps and does not overwrite.
    const TDateTime pus = EncodeDate(2024, 2, 2);
    rand(nir, fNIR_CodNir, -1, fNIR_DataNir, 0);
    rand(nir, fNIR_CodNir, -2, fNIR_DataNir, pus);
    rand(livr, fLIVR_CodLivr, -1, fLIVR_DataLivr, 0);
    struct Caz
    {
        TDateTime doc, receptie;
    };
    // A reception must lie in the working month. The 15th of March becomes the 15th of April; the
    // 31st has no counterpart in April and becomes the 1st; a date already in April is kept. The
    // delivery takes the document's date as it is.
    for (const Caz &c : {Caz{EncodeDate(2024, 3, 31), EncodeDate(2024, 4, 1)},
                         Caz{EncodeDate(2024, 3, 15), EncodeDate(2024, 4, 15)},
                         Caz{EncodeDate(2024, 4, 10), EncodeDate(2024, 4, 10)}})
    {
        SCOPED_TRACE(DateToStr(c.doc).toStdString());
        // The dates are emptied again before each case, because the previous document date has
        // filled them and a filled date would no longer be touched.
        for (auto [d, cheie, data] : {std::tuple<TDataSet *, int, int>{nir, fNIR_CodNir, fNIR_DataNir},
                                      std::tuple<TDataSet *, int, int>{livr, fLIVR_CodLivr, fLIVR_DataLivr}})
        {
            ASSERT_TRUE(d->Locate(d->Fields(cheie)->FieldName(), Variant(int64_t(-1)), {}));
            d->Edit();
            d->Fields(data)->Clear();
            d->Post();
        }
        // Setting the document's date is the step under test: the rows of both tables are filled
        // by the header's change handler, with no other call.
        T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(c.doc);
        ASSERT_TRUE(nir->Locate(nir->Fields(fNIR_CodNir)->FieldName(), Variant(int64_t(-1)), {}));
        EXPECT_EQ(nir->Fields(fNIR_DataNir)->AsDateTime(), c.receptie);
        ASSERT_TRUE(nir->Locate(nir->Fields(fNIR_CodNir)->FieldName(), Variant(int64_t(-2)), {}));
        EXPECT_EQ(nir->Fields(fNIR_DataNir)->AsDateTime(), pus);
        ASSERT_TRUE(livr->Locate(livr->Fields(fLIVR_CodLivr)->FieldName(), Variant(int64_t(-1)), {}));
        EXPECT_EQ(livr->Fields(fLIVR_DataLivr)->AsDateTime(), c.doc);
    }
}

TEST_F(IntrariAntetDb, VatRegimeChangeIsRefusedWithSettledObligationsExceptReverseChargeClearingCollection)
{
    Fereastra(1);
    T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(930001);
    ObligatieStinsa(1, 930001);
    // The refusal puts back the remembered regime, so the window's memory is set here to the value
    // the header must return to.
    f->OldTipTVA = 1;
    Mesaj m;
    ExpectMessage(m);
    // The change is undone from within the field's own change handler. After the message the
    // header holds 1 again, although 3 was just written to it.
    T()->Fields(fINTRARI_TipTVA)->SetAsInteger(3);
    EXPECT_EQ(Shown(m.text), "Document implicat in alte tranzactii.Nu poti schimba Tip TVA");
    EXPECT_EQ(I(fINTRARI_TipTVA), 1);

    // reverse charge with deduction at payment: the deduction goes and the regime stays, settled or not
    T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(1);
    T()->Fields(fINTRARI_TipTVA)->SetAsInteger(2);
    EXPECT_EQ(I(fINTRARI_TipTVA), 2);
    EXPECT_EQ(I(fINTRARI_TVAIncasare), 0);
    // The remembered regime has to move on with an accepted change. Otherwise a later refusal
    // would bring back a regime the document no longer has.
    EXPECT_EQ(f->OldTipTVA, 2);
    EXPECT_EQ(h.PendingExpectations(), 0);

    // and deduction at payment cannot be chosen on it
    ExpectMessage(m);
    T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(1);
    EXPECT_EQ(Shown(m.text), "Document cu taxare inversa.");
    EXPECT_EQ(I(fINTRARI_TVAIncasare), 0);
}

TEST_F(IntrariAntetDb, NonDeductibleMarkOfTheLinesFollowsTheNewRegime)
{
    struct Caz
    {
        int regim;
        int inainte, dupa;
    };
    // Under regime 2 the mark 1 stays and the mark 2 is cleared; under regime 3 the marks 1 and 3
    // are both cleared. Each case uses a new window, because changing the regime also changes the
    // line.
    for (const Caz &c : {Caz{2, 2, 0}, Caz{2, 1, 1}, Caz{3, 1, 0}, Caz{3, 3, 0}})
    {
        SCOPED_TRACE(std::to_string(c.regim) + "/" + std::to_string(c.inainte));
        Fereastra(1);
        Linie("=", 1, 10,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
                  l->Fields(fINTRARI1_TVA)->SetAsFloat(1.9);
                  l->Fields(fINTRARI1_TVANeded)->SetAsInteger(c.inainte);
              });
        T()->Fields(fINTRARI_TipTVA)->SetAsInteger(c.regim);
        EXPECT_EQ(L()->Fields(fINTRARI1_TVANeded)->AsLargeInt(), c.dupa);
        Inchide();
    }
}

TEST_F(IntrariAntetDb, WarehouseStageSetBeyondApprovedGoesBackToApproved)
{
    Fereastra(1);
    // Values above 1 belong to steps that are not chosen by hand here, so each of them falls back
    // to 1. The last check makes sure that 0 is not raised to 1 by the same rule.
    for (int v : {2, 3, 4})
    {
        T()->Fields(fINTRARI_StadiuWMS)->SetAsInteger(v);
        EXPECT_EQ(I(fINTRARI_StadiuWMS), 1) << v;
    }
    T()->Fields(fINTRARI_StadiuWMS)->SetAsInteger(0);
    EXPECT_EQ(I(fINTRARI_StadiuWMS), 0);
}

TEST_F(IntrariAntetDb, NumberAlreadyEnteredForThePartnerIsOnlyWarned)
{
    // The stored document agrees in kind, series, number and partner and is not cancelled. The
    // header gets the same partner and series first, so typing the number completes the match.
    Exec("INSERT INTO intrari (codintr, tipdoc, seriadoc, nrdoc, partener, anulat) VALUES (930101, 1, 'FX', 77, 5, 0)");
    Fereastra(1);
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(5);
    T()->Fields(fINTRARI_SeriaDoc)->SetAsString("FX");
    Mesaj m;
    ExpectMessage(m);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(77);
    EXPECT_EQ(Shown(m.text), "Acest document a mai fost introdus !");
    EXPECT_EQ(I(fINTRARI_NrDoc), 77);
    // another number is unique: nothing shown
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(78);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariAntetDb, PartnerChangeOfAnInvoicedDeliveryNoteIsRefusedAndTheOldValuesReturn)
{
    struct Caz
    {
        int32_t tip;
        bool implicat; // an invoice covers the note, or settled obligations
        bool refuz;
    };
    for (const Caz &c : {Caz{2, true, true}, Caz{2, false, false}, Caz{3, false, false}, Caz{3, true, true}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + (c.implicat ? " implicat" : ""));
        // Each case gets its own document code, for example 930221 for a covered delivery note and
        // 930220 for a free one. Rows inserted for an earlier case therefore cannot make a later
        // one count as involved.
        const int64_t cod = 930200 + c.tip * 10 + (c.implicat ? 1 : 0);
        if (c.implicat && c.tip == 2)
            Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_AMFACTURALAAVIZ', " + IntToStr(cod) +
                 ")");
        if (c.implicat && c.tip == 3)
            ObligatieStinsa(3, cod);
        Fereastra(c.tip);
        T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(cod);
        T()->Fields(fINTRARI_Partener)->SetAsLargeInt(5);
        T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(4.97);
        // The click handler runs before the change, as it would when the user opens the partner
        // lookup. The two remembered values are then set by hand for the check on return.
        f->BPartClick(f->BPart);
        f->OldPart = 5; // the lookup's key, as the partner's text shows it
        f->OldMoneda = 2;
        T()->Fields(fINTRARI_Partener)->SetAsLargeInt(6);
        // Going back to currency 0 also resets the rate to 1, so the refusal has to restore three
        // things: the partner, the currency and the rate of 4.97.
        T()->Fields(fINTRARI_Moneda)->SetAsInteger(0);
        Mesaj m;
        if (c.refuz)
        {
            Mesaj informare;
            if (c.tip == 3)
                ExpectMessage(informare); // the settlement test tells its own message first
            ExpectMessage(m);
            // The refusal ends in an abort exception, which stops whatever would follow the
            // choice. The old values must already be back on the header by then.
            EXPECT_THROW(f->BPartComeback(f->BPart), EAbort);
            EXPECT_EQ(Shown(m.text).toStdString(), Shown("Document implicat in alte tranzactii.## Nu poti schimba partenerul").toStdString());
            EXPECT_EQ(I(fINTRARI_Partener), 5);
            EXPECT_EQ(I(fINTRARI_Moneda), 2);
            EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_Curs)->AsFloat(), 4.97);
        }
        else
        {
            EXPECT_NO_THROW(f->BPartComeback(f->BPart));
            EXPECT_EQ(I(fINTRARI_Partener), 6);
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        Inchide();
    }
}

TEST_F(IntrariAntetDb, InputFromASubunitCannotChooseItsOwnSubunitUnlessTheFirmAllows)
{
    Seteaza(93010, "SameSubunit", "0");
    Fereastra(6);
    T()->Fields(fINTRARI_Subunitate)->SetAsLargeInt(1792);
    auto propria = Inregistrare({{"CodSubunit", 1792}});
    auto alta = Inregistrare({{"CodSubunit", 1}});
    bool poate = true;
    Mesaj m;
    ExpectMessage(m);
    f->SubunitValid(propria.get(), poate);
    EXPECT_FALSE(poate);
    EXPECT_EQ(Shown(m.text), "Nu poti selecta subunitatea pe care lucrezi");
    // The flag is still false from the refusal before. The check must therefore set it to true
    // itself for a permitted subunit and not just leave it alone.
    f->SubunitValid(alta.get(), poate);
    EXPECT_TRUE(poate);
    // The setting is changed while the window is open and takes effect at the next check, so it is
    // read on each call and not kept from the start.
    Seteaza(93010, "SameSubunit", "1");
    f->SubunitValid(propria.get(), poate);
    EXPECT_TRUE(poate);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- currency and rates ----

TEST_F(IntrariAntetDb, LeiDocumentHasRateOneEverywhereAndAReadOnlyRate)
{
    Fereastra(1);
    // The document is first given a foreign currency with two different rates. The change to
    // currency 0 then has to bring both of them to 1 and not just the visible one.
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
    T()->Fields(fINTRARI_Curs)->SetAsFloat(4.97);
    T()->Fields(fINTRARI_CursNIR)->SetAsFloat(4.95);
    EXPECT_TRUE(f->RCurs->Enabled());
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(0);
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_Curs)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_CursNIR)->AsFloat(), 1);
    EXPECT_FALSE(f->RCurs->Enabled());
    EXPECT_FALSE(f->PCursNIR->Enabled());
    f->RCursEnter(f->RCurs);
    // The rate field is made read-only when it is entered, in addition to being disabled, so it
    // cannot be typed into on a lei document.
    EXPECT_TRUE(f->RCurs->ReadOnly());
}

TEST_F(IntrariAntetDb, RateFromABankTakesTheDefaultBankThenAsksForOne)
{
    Curs(2, 7, 4.97123);
    Curs(2, 8, 5.1);
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (9, 'B9', 'Fara curs') ON CONFLICT DO NOTHING");
    struct Caz
    {
        const char *bancaTrezor;
        int64_t aleasa;
        int cautari;
        double curs;
        bool mesaj;
    };
    // The default bank is used when it is set and has a rate, and then no search opens. Otherwise
    // the search opens once: bank 8 gives 5.1, bank 9 has no rate and leads to the message, and
    // closing it changes nothing. In the last two cases the old rate of 3 stays.
    for (const Caz &c : {Caz{"0", 8, 1, 5.1, false}, Caz{"7", 8, 0, 4.97123, false}, Caz{"9", 8, 1, 5.1, false},
                         Caz{"0", 9, 1, 3, true}, Caz{"0", 0, 1, 3, false}})
    {
        SCOPED_TRACE(std::string(c.bancaTrezor) + "/" + std::to_string(c.aleasa));
        Seteaza(93020, "BancaCursTrezor", c.bancaTrezor);
        auto *p = FereastraBanca(1);
        T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(3);
        p->Aleasa = c.aleasa;
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        p->BBancaClick(p->BBanca);
        EXPECT_EQ(p->Cautari, c.cautari);
        EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_Curs)->AsFloat(), c.curs);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text), "Nu gasesc curs la aceasta banca in moneda selectata");
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        Inchide();
    }
}

TEST_F(IntrariAntetDb, CurrencyChosenTakesTheDefaultBankRateToFourDecimals)
{
    Curs(2, 7, 4.97123);
    Seteaza(93020, "BancaCursTrezor", "7");
    Fereastra(1);
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
    f->BMonedaComeback(f->BMoneda);
    // The rate of 4.97123 is cut to four decimals when it arrives through the choice of a
    // currency. The bank button in the test above takes the same rate with all its decimals.
    EXPECT_DOUBLE_EQ(T()->Fields(fINTRARI_Curs)->AsFloat(), 4.9712);
}

TEST_F(IntrariAntetDb, RateCannotBeTypedOnADocumentWithSettledObligations)
{
    Fereastra(1);
    T()->Fields(fINTRARI_CodIntr)->SetAsLargeInt(930301);
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
    ObligatieStinsa(1, 930301);
    Mesaj m;
    ExpectMessage(m);
    char16_t k = u'5';
    f->RCursKeyPress(f->RCurs, k);
    // Setting the key to 0 swallows it, so the digit never reaches the field. The message alone
    // would not prevent the change.
    EXPECT_EQ(k, 0);
    EXPECT_EQ(Shown(m.text).toStdString(), Shown("Document implicat in alte tranzactii.##Nu poti schimba cursul").toStdString());
    // the currency lookup does not open either
    Mesaj informare;
    ExpectMessage(informare); // the settlement test's own message comes first
    ExpectMessage(m);
    EXPECT_THROW(f->BMonedaClick(f->BMoneda), EAbort);
    EXPECT_EQ(Shown(m.text), "Document implicat in alte tranzactii. Nu poti schimba moneda");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariAntetDb, DefaultVatOnCollectionOfTheSubunit)
{
    struct Caz
    {
        int lunar; // -1: no monthly record
        const char *firma;
        bool implicit;
    };
    Fereastra(1);
    T()->Fields(fINTRARI_Subunitate)->SetAsLargeInt(1792);
    // The subunit's monthly record decides first: 2 means yes and 1 means no, whatever the firm's
    // setting. With 0 or with no record at all the firm's setting decides.
    for (const Caz &c : {Caz{2, "0", true}, Caz{0, "1", true}, Caz{0, "0", false}, Caz{1, "1", false},
                         Caz{-1, "1", true}})
    {
        SCOPED_TRACE(std::to_string(c.lunar) + "/" + c.firma);
        Seteaza(93030, "IsTVAIncasare", c.firma);
        Exec("DELETE FROM nsubunit1 WHERE codsubunit = 1792");
        if (c.lunar >= 0)
            Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, tvalaincasare) VALUES (93031, "
                 "1792, 2020, 1, " + IntToStr(c.lunar) + ")");
        // a new holder: the subunits' monthly records are read once per holder
        Holder();
        EXPECT_EQ(f->ImplicitCuTVAIncasare(), c.implicit);
    }
}

// ---- commands on article lines ----

TEST_F(IntrariAntetDb, AddingWithoutThePartnerTheFirmAsksForAddsNothing)
{
    // The firm asks for a partner before articles are added and the new document has none yet. The
    // button must stop with the message before any line is appended, so the table stays empty.
    Seteaza(93040, "DenLaClient_F", "1");
    Fereastra(1);
    Mesaj m;
    ExpectMessage(m);
    f->bAddArtClick(f->bAddArt);
    EXPECT_EQ(Shown(m.text), "Nu ai selectat partenerul ...");
    EXPECT_TRUE(L()->IsEmpty());
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariAntetDb, DeletingALineDeletesItsTaxLinesAndKeepsThoseOfOthers)
{
    Fereastra(1);
    // Adds a line named after its index. CuTaxe says that the line has taxes attached, Taxa that
    // it is such a tax line itself.
    auto linie = [this](const char *Tip, int Index, bool CuTaxe, bool Taxa)
    {
        Linie(Tip, 1, 10, [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_IndexLocal)->SetAsInteger(Index);
                  l->Fields(fINTRARI1_CodTaxa1)->SetAsInteger(CuTaxe ? 3 : 0);
                  l->Fields(fINTRARI1_Taxa)->SetAsInteger(Taxa ? 1 : 0);
                  l->Fields(fINTRARI1_DenObiect)->SetAsString("L" + IntToStr(Index));
              });
    };
    linie("=", 1, true, false);
    // The lines are built as groups: L1 with tax line L2, L3 with tax lines L4 and L5, and L6 on
    // its own. A tax line belongs to the article line before it, so deleting L3 takes L4 and L5
    // along and must stop before L6, while L2 stays with L1.
    linie("S", 2, false, true);
    linie("=", 3, true, false);
    linie("S", 4, false, true);
    linie("S", 5, false, true);
    linie("=", 6, false, false);
    ASSERT_TRUE(L()->Locate("DenObiect", Variant(String("L3")), {}));
    f->BDelArtClick(f->BDelArt);
    std::vector<String> ramase;
    for (L()->First(); !L()->Eof(); L()->Next())
        ramase.push_back(L()->Fields(fINTRARI1_DenObiect)->AsString());
    EXPECT_EQ(ramase, (std::vector<String>{"L1", "L2", "L6"}));
}

TEST_F(IntrariAntetDb, ValueButtonGivesThePriceToFiveDecimals)
{
    auto *p = FereastraBanca(1);
    Linie("=", 3, 1);
    p->Tastata = 10;
    p->ComandaColoana("Valoare", p->LArtDoc);
    // The value typed is 10 for a quantity of 3, and the price is rounded to 3.33333. For the line
    // with quantity 0 the dialog would still answer 10, so the unchanged price of 7 shows that no
    // division was tried.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 3.33333);
    // no quantity: the dialog is not asked and the price stays
    Linie("=", 0, 7);
    p->ComandaColoana("Valoare", p->LArtDoc);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 7);
}

TEST_F(IntrariAntetDb, NonDeductibleButtonCyclesUnderNormalRegimesOnly)
{
    Fereastra(1);
    T()->Fields(fINTRARI_TipTVA)->SetAsInteger(2);
    Linie("=", 1, 10);
    std::vector<int64_t> pasi;
    for (int i = 0; i < 4; ++i)
    {
        f->ComandaColoana("TVANeded", f->LArtDoc);
        pasi.push_back(L()->Fields(fINTRARI1_TVANeded)->AsLargeInt());
    }
    // Under regime 2 the button goes round from 0 to 1, then 3, then 0 and again 1. The value 2 is
    // not part of the round.
    EXPECT_EQ(pasi, (std::vector<int64_t>{1, 3, 0, 1}));
    f->OldTipTVA = 2;
    T()->Fields(fINTRARI_TipTVA)->SetAsInteger(3);
    f->ComandaColoana("TVANeded", f->LArtDoc);
    // Under regime 3 the change of regime has already cleared the mark, and the button leaves it
    // at 0 however often it is pressed.
    EXPECT_EQ(L()->Fields(fINTRARI1_TVANeded)->AsLargeInt(), 0);
    f->ComandaColoana("TVANeded", f->LArtDoc);
    EXPECT_EQ(L()->Fields(fINTRARI1_TVANeded)->AsLargeInt(), 0);
}

TEST(IntrariFrmReguli, PartnerAccountKindsAnInputLineMayTake)
{
    // The accepted kinds are listed with their neighbours on both sides in the second loop, so
    // widening a range by one is noticed. The rule is static, so the test needs neither a window
    // nor a database.
    for (int k : {2, 8, 9, 25, 29, 35, 59})
    {
        EXPECT_TRUE(TFrmIntrari::IContValid(k)) << k;
    }
    for (int k : {0, 1, 3, 24, 30, 34, 60})
    {
        EXPECT_FALSE(TFrmIntrari::IContValid(k)) << k;
    }
}

// ---- editability of the current line ----

TEST_F(IntrariAntetDb, EditableColumnsOfTheCurrentLine)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *tipLinie;
        std::function<void(TDataSet *)> linie;
        // The columns that must be locked and those that must be open. A column in neither set is
        // not checked, so each case names just those its rule is about.
        std::set<String> blocate, libere;
    };
    const std::vector<Caz> cazuri = {
        {"stock line with an article", 1, "=", {}, {}, {"CANT", "PU", "TVA", "ADDIM", "VALOARE"}},
        {"line without an article", 1, "=", [](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsInteger(0); },
         {"CANT", "PU"}, {"TVA"}},
        {"delivery note partly invoiced", 2, "=",
         [](TDataSet *l)
         {
             l->Fields(fINTRARI1_CodIntr1)->SetAsInteger(931001);
             l->Fields(fINTRARI1_Cant)->SetAsFloat(10);
             l->Fields(fINTRARI1_RestFact)->SetAsFloat(4);
         },
         {"PU", "TVA", "ADDIM"}, {"CANT"}},
        {"delivery note not invoiced", 2, "=",
         [](TDataSet *l)
         {
             l->Fields(fINTRARI1_CodIntr1)->SetAsInteger(931002);
             l->Fields(fINTRARI1_Cant)->SetAsFloat(10);
             l->Fields(fINTRARI1_RestFact)->SetAsFloat(10);
         },
         {}, {"PU", "TVA", "ADDIM"}},
        {"advance reversal of an obligation", 1, "V",
         [](TDataSet *l) { l->Fields(fINTRARI1_CodObligStorno)->SetAsInteger(5); }, {"CANT", "PU", "TVA"}, {}},
        {"advance reversal without obligation", 1, "V", {}, {}, {"CANT", "PU", "TVA"}},
        {"zero VAT", 1, "=", [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(0); }, {"TVANEDED"}, {}},
        {"with VAT", 1, "=", [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(1.9); }, {}, {"TVANEDED"}},
        {"discount line", 1, "G", {}, {"PU", "ADDIM"}, {"CANT", "VALOARE"}},
        {"receipt", 3, "=", {}, {"VALOARE"}, {"CANT", "PU"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        // The common VAT of 1.9 is written first and the case's own changes after it, so the case
        // with zero VAT can override it.
        Linie(c.tipLinie, 1, 10,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_TVA)->SetAsFloat(1.9);
                  if (c.linie)
                      c.linie(l);
              });
        // The handler is called by hand so that the columns are worked out again from the finished
        // line. The changes above were made field by field, and the columns might still reflect a
        // state in between.
        f->DsIntrari1RecordChanged(f->DsIntrari1);
        const std::set<String> e = Editabile();
        for (const String &n : c.blocate)
        {
            EXPECT_EQ(e.count(n), 0u) << n.toStdString();
        }
        for (const String &n : c.libere)
        {
            EXPECT_EQ(e.count(n), 1u) << n.toStdString();
        }
        Inchide();
    }
}

TEST_F(IntrariAntetDb, WithFreeScaleQuantitiesALineWithoutOrderKeepsItsQuantityEditable)
{
    Seteaza(93050, "CantModifCantar", "1");
    Fereastra(1);
    // The scale panel has to be visible for this rule to matter: the quantity would otherwise come
    // from the scale. With the firm's setting on and no order behind the line it can be typed, and
    // the column has no button.
    f->PCantar->SetVisible(true);
    Linie("=", 1, 10);
    f->DsIntrari1RecordChanged(f->DsIntrari1);
    EXPECT_EQ(Editabile().count("CANT"), 1u);
    EXPECT_EQ(f->Coloana(f->LArtDoc, "Cant")->ButtonStyle(), TColumnButtonStyle::cbsNone);
}

// ---- internal-order links ----

TEST_F(IntrariAntetDb, EmptyOrderRowUnlinksTheLineAndDeletesItsProductionLink)
{
    Fereastra(7);
    Linie("=", 2, 5);
    auto ales = Inregistrare({{"CodComanda1", 9054001}, {"CodObiect", 1}, {"NrDoc", String("77")},
                              {"PrefixDoc", String("CI")}, {"CodCmdProdMat", 21}});
    // Linking writes the order line's code and the joined text CI77 on the document line, and adds
    // one row to the production link table with the material's code 21 and the line's quantity of
    // 2.
    f->LeagaComandaInterna(ales.get());
    EXPECT_EQ(L()->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt(), 9054001);
    EXPECT_EQ(L()->Fields(fINTRARI1_NrDocLink)->AsString(), "CI77");
    TDataSet *leg = IntrariDB->IntrProdLink;
    ASSERT_EQ(leg->RecordCount(), 1);
    EXPECT_EQ(leg->FieldByName("CodLinieComanda")->AsLargeInt(), 21);
    EXPECT_DOUBLE_EQ(leg->FieldByName("Cant")->AsFloat(), 2);
    // linked again: the one row is rewritten, never a second
    auto alt = Inregistrare({{"CodComanda1", 9054002}, {"CodObiect", 1}, {"NrDoc", String("78")},
                             {"PrefixDoc", String("CI")}, {"CodCmdProdMat", 22}});
    f->LeagaComandaInterna(alt.get());
    ASSERT_EQ(leg->RecordCount(), 1);
    EXPECT_EQ(leg->FieldByName("CodLinieComanda")->AsLargeInt(), 22);

    // A record with order code 0 is the empty row of the chooser. It means taking the link away:
    // the code, the text and the production link row must all go.
    auto gol = Inregistrare({{"CodComanda1", 0}, {"NrDoc", String()}});
    f->LeagaComandaInterna(gol.get());
    EXPECT_EQ(L()->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt(), 0);
    EXPECT_TRUE(L()->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty());
    EXPECT_EQ(leg->RecordCount(), 0);
}

TEST_F(IntrariAntetDb, OrderNumberOnlyLinkAndTheSettlingMarkKeepTheContractNumber)
{
    // With the setting at "2" just the order's number is written to the line and no production
    // link row appears. With "3", tested below, the user is asked whether the rest of the order
    // line is to be settled.
    Seteaza(93060, "LinieNPLinieCmdInt", "2");
    Fereastra(7);
    Linie("=", 2, 5, [](TDataSet *l) { l->Fields(fINTRARI1_Contract)->SetAsInteger(44); });
    auto ales = Inregistrare({{"CodComanda1", 9054001}, {"CodObiect", 1}, {"NrDoc", String("77")},
                              {"PrefixDoc", String("CI")}, {"CodCmdProdMat", 21}});
    f->LeagaComandaInterna(ales.get());
    EXPECT_EQ(L()->Fields(fINTRARI1_CmdInt)->AsString(), "77");
    EXPECT_EQ(IntrariDB->IntrProdLink->Active() ? IntrariDB->IntrProdLink->RecordCount() : 0, 0);

    // the settling question: a Yes marks the line and leaves its contract number
    Seteaza(93060, "LinieNPLinieCmdInt", "3");
    Mesaj m;
    Raspunde(m, true);
    f->LeagaComandaInterna(ales.get());
    EXPECT_EQ(Shown(m.text), "Sting restul acceptat la linia de comanda curenta?");
    // The answer Yes is remembered in a set of line codes held by the window, not on the line
    // itself. That is why the contract number 44 can stay untouched.
    EXPECT_EQ(f->LiniiStingRestCmd.count(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt()), 1u);
    EXPECT_EQ(L()->Fields(fINTRARI1_Contract)->AsLargeInt(), 44);
}

TEST_F(IntrariAntetDb, RelinkToAnInternalOrderLinksOnlyTheArticlesOfItsStructure)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (905400, 53, 77, '2024-03-02')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, consum) VALUES (9054001, 905400, 1)");
    // The order's structure contains article 1 alone. The document line with article 2 has no
    // match, so its old text OLD2 must be cleared and not kept as a false link.
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest) VALUES "
         "(21, 9054001, 1, 0, 10, 5)");
    Fereastra(7);
    Linie("=", 2, 5, [](TDataSet *l) { l->Fields(fINTRARI1_NrDocLink)->SetAsString("OLD1"); });
    Linie("=", 3, 5,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_CodObiect)->SetAsInteger(2);
              l->Fields(fINTRARI1_NrDocLink)->SetAsString("OLD2");
          });
    auto comanda = Inregistrare({{"CodComanda", 905400}, {"NrDoc", String("77")}, {"PrefixDoc", String("CI")}});
    f->RefaLinkStruct(comanda.get());
    ASSERT_TRUE(L()->Locate("CodObiect", Variant(int64_t(1)), {}));
    EXPECT_EQ(L()->Fields(fINTRARI1_NrDocLink)->AsString(), "CI77");
    EXPECT_EQ(L()->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt(), 9054001);
    ASSERT_TRUE(L()->Locate("CodObiect", Variant(int64_t(2)), {}));
    EXPECT_TRUE(L()->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty());
    EXPECT_EQ(L()->Fields(fINTRARI1_CodCmdInt1)->AsLargeInt(), 0);
    TDataSet *leg = IntrariDB->IntrProdLink;
    // One row for two lines proves that the unmatched line got no production link.
    ASSERT_EQ(leg->RecordCount(), 1);
    EXPECT_EQ(leg->FieldByName("CodLinieComanda")->AsLargeInt(), 21);

    // an order with code 0 leaves every line unlinked
    auto fara = Inregistrare({{"CodComanda", 0}, {"NrDoc", String()}, {"PrefixDoc", String()}});
    f->RefaLinkStruct(fara.get());
    EXPECT_EQ(leg->RecordCount(), 0);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        EXPECT_TRUE(L()->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty());
    }
}

// ---- receptions ----

class IntrariReceptiiDb : public IntrariAntetDb
{
protected:
    // A saved reception 931100 of management unit 1 with one stock line; Livrare >= 0 adds a delivery of that kind.
    void ReceptieSalvata(int Livrare)
    {
        // The reception is written directly to the database as if saved earlier. The delivery rows
        // refer to its stock row 9311001, and this is how the window finds out that goods have
        // already left.
        Exec("INSERT INTO nir (codnir, gest, operat) VALUES (931100, NULL, 1)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect) VALUES (9311001, 931100, 1)");
        if (Livrare >= 0)
        {
            Exec("INSERT INTO iesiri (codies) VALUES (931200)");
            Exec("INSERT INTO livr (codlivr, codies, tiplivr) VALUES (931201, 931200, " + IntToStr(Livrare) + ")");
            Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc) VALUES (9312011, 931201, 9311001)");
        }
    }
    // The window's reception row of that code and unit (the firm's missing reception book is told once).
    void Receptie(int64_t Cod, int64_t Gest, int Operat)
    {
        // The window's own row carries the same code as the saved reception, so checks made on the
        // server find the deliveries of the row on the screen.
        TDataSet *nir = IntrariDB->NIR;
        if (!nir->Active())
            nir->Open();
        Mesaj faraCarnet;
        ExpectMessage(faraCarnet);
        nir->Append();
        nir->Fields(fNIR_CodNir)->SetAsLargeInt(Cod);
        nir->Fields(fNIR_Gest)->SetAsLargeInt(Gest);
        nir->Fields(fNIR_Operat)->SetAsInteger(Operat);
        nir->Post();
    }
};

TEST_F(IntrariReceptiiDb, ManagementUnitOfAReceptionWithDeliveries)
{
    struct Caz
    {
        const char *nume;
        int livrare; // -1: none
        int64_t gestNoua;
        int raspuns; // -1: nothing asked, 0 No, 1 Yes
        const char *mesaj;
        bool permis;
    };
    // The window's reception stands on unit 3. Choosing 3 again asks nothing even with deliveries,
    // choosing 4 asks when an ordinary delivery exists, and a delivery of kind 13 refuses without
    // asking.
    for (const Caz &c : {Caz{"no delivery", -1, 4, -1, nullptr, true},
                         Caz{"ordinary delivery, Yes", 0, 4, 1, nullptr, true},
                         Caz{"ordinary delivery, No", 0, 4, 0, nullptr, false},
                         Caz{"same unit again", 0, 3, -1, nullptr, true},
                         Caz{"price modification", 13, 4, -1,
                             "Acest NIR este deja implicat in modificari de pret.##Nu poti modifica gestiunea.",
                             false}})
    {
        SCOPED_TRACE(c.nume);
        ReceptieSalvata(c.livrare);
        Fereastra(1);
        Receptie(931100, 3, 1);
        Mesaj m;
        if (c.raspuns >= 0)
            Raspunde(m, c.raspuns == 1);
        if (c.mesaj)
            ExpectMessage(m);
        EXPECT_EQ(f->BeforeSelectareGestiune(c.gestNoua), c.permis);
        if (c.mesaj)
        {
            EXPECT_EQ(Shown(m.text).toStdString(), Shown(c.mesaj).toStdString());
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        Inchide();
        // The rows go in the order of their dependence, deliveries before receptions, and they
        // have to go because the next case inserts the same keys again.
        for (const char *sql : {"DELETE FROM livr1", "DELETE FROM livr", "DELETE FROM iesiri WHERE codies = 931200",
                                "DELETE FROM nirstoc WHERE codnir = 931100", "DELETE FROM nir WHERE codnir = 931100"})
            Exec(sql);
    }
}

TEST_F(IntrariReceptiiDb, OperatedFlagOfAReception)
{
    ReceptieSalvata(0);
    Fereastra(1);
    Receptie(931100, 3, 1);
    Mesaj m;
    ExpectMessage(m);
    f->LNirOperatClick();
    EXPECT_EQ(Shown(m.text).toStdString(),
              Shown("``Exista livrari din aceasta receptie. \r\rNu o poti seta ca NEOPERATA").toStdString());
    EXPECT_EQ(IntrariDB->NIR->Fields(fNIR_Operat)->AsLargeInt(), 1);

    // a reception without deliveries of an unoperated document cannot become operated
    Receptie(-5, 3, 0);
    T()->Fields(fINTRARI_Operat)->SetAsInteger(0);
    ExpectMessage(m);
    f->LNirOperatClick();
    EXPECT_EQ(Shown(m.text).toStdString(), "Nu poti seta ca OPERAT NIR-ul unui document NEOPERAT");
    EXPECT_EQ(IntrariDB->NIR->Fields(fNIR_Operat)->AsLargeInt(), 0);
    T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
    f->LNirOperatClick();
    EXPECT_EQ(IntrariDB->NIR->Fields(fNIR_Operat)->AsLargeInt(), 1);
    f->LNirOperatClick();
    EXPECT_EQ(IntrariDB->NIR->Fields(fNIR_Operat)->AsLargeInt(), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariReceptiiDb, CurrencyPriceOfTheStockLinesUsesTheBalanceRate)
{
    Seteaza(93070, "UrmarirePUVal", "1");
    Seteaza(93071, "MonedaSitV", "2");
    Seteaza(93072, "BancaSitV", "7");
    // the holder reads these two when it is made: a new one sees them
    Holder();
    // The rate comes from the currency and the bank named by the settings above. The stock line's
    // price without its markup is converted: (12 - 2) / 5 = 2.
    Curs(2, 7, 5);
    Fereastra(1);
    TDataSet *s = IntrariDB->NirStoc;
    if (!s->Active())
        s->Open();
    s->Append();
    s->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(-81);
    s->Fields(fNIRSTOC_Pret)->SetAsFloat(12);
    s->Fields(fNIRSTOC_Adaos)->SetAsFloat(2);
    s->Post();
    f->ActualizeazaPUVAL();
    EXPECT_DOUBLE_EQ(f->FCursBalantaValuta, 5);
    EXPECT_DOUBLE_EQ(s->Fields(fNIRSTOC_PUVal)->AsFloat(), 2);
}

TEST_F(IntrariReceptiiDb, NewReceptionTakesThePreviousOnesManagementUnit)
{
    Fereastra(1);
    Linie("=", 5, 10);
    Mesaj faraCarnet;
    ExpectMessage(faraCarnet);
    f->bAddNirStocClick(nullptr);
    TDataSet *nir = IntrariDB->NIR;
    ASSERT_EQ(nir->RecordCount(), 1);
    nir->Edit();
    nir->Fields(fNIR_Gest)->SetAsInteger(3);
    nir->Post();
    // nothing left to receive: no new reception
    f->bAddNIRClick(nullptr);
    EXPECT_EQ(nir->RecordCount(), 1);
    // A second article leaves something to receive. The new reception then starts with unit 3,
    // copied from the one before, which saves the user from choosing it again.
    Linie("=", 2, 10, [](TDataSet *l) { l->Fields(fINTRARI1_CodObiect)->SetAsInteger(2); });
    ExpectMessage(faraCarnet);
    f->bAddNIRClick(nullptr);
    ASSERT_EQ(nir->RecordCount(), 2);
    EXPECT_EQ(nir->Fields(fNIR_Gest)->AsLargeInt(), 3);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- sale prices of received lines ----

class IntrariPretVanzareDb : public IntrariReceptiiDb
{
protected:
    TDataSet *Stoc(double PretAchiz, double Supliment, double CantNir, int TipCat)
    {
        TDataSet *s = IntrariDB->NirStoc;
        if (!s->Active())
            s->Open();
        // The flag keeps the price rules from running while the row is being filled. Without it
        // the half-filled row would already get calculated prices, and the tests could not tell
        // them from the results they check.
        f->SkipNirStocDataChange = true;
        s->Append();
        s->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(-91);
        s->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(1);
        s->Fields(fNIRSTOC_PretAchiz)->SetAsFloat(PretAchiz);
        s->Fields(fNIRSTOC_Supliment)->SetAsFloat(Supliment);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(CantNir);
        s->Fields(fNIRSTOC_ProcTVA)->SetAsFloat(19);
        // This kind says how the sale price is meant: 1 includes the VAT and is rounded, 2
        // excludes it and is not rounded. The cases below depend on both.
        s->Fields(fNIRSTOC_TipCatPretVanz)->SetAsInteger(TipCat);
        s->Fields(fNIRSTOC_CatPretVanz)->SetAsInteger(931);
        s->Fields(fNIRSTOC_RotLei)->SetAsInteger(0);
        s->Post();
        f->SkipNirStocDataChange = false;
        return s;
    }
};

TEST_F(IntrariPretVanzareDb, SalePriceAndMarkupFollowEachOther)
{
    Seteaza(93080, "PretVanzDinNIR", "1");
    struct Caz
    {
        const char *nume;
        double pretAchiz, supliment, cantNir;
        int tipCat;
        double adaos, pret;
    };
    // The cost is the purchase price plus the supplement for one unit. For kind 1: 8 * 1.25 * 1.19
    // = 11.90, and 6 + 20 / 10 gives the same cost of 8. With quantity 0 the supplement cannot be
    // spread and is left out. For kind 2: 8 * 1.12345 = 8.9876.
    for (const Caz &c : {Caz{"with VAT, rounded", 8, 0, 1, 1, 25, 11.90},
                         Caz{"supplement spread over the quantity", 6, 20, 10, 1, 25, 11.90},
                         Caz{"no quantity: the supplement is left out", 8, 20, 0, 1, 25, 11.90},
                         Caz{"without VAT, not rounded", 8, 0, 1, 2, 12.345, 8.9876}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(1);
        TDataSet *s = Stoc(c.pretAchiz, c.supliment, c.cantNir, c.tipCat);
        s->Edit();
        s->Fields(fNIRSTOC_AdaosPUVanz)->SetAsFloat(c.adaos);
        s->Post();
        EXPECT_NEAR(s->Fields(fNIRSTOC_PUVanzare)->AsFloat(), c.pret, 1e-9);
        // The way back is tried for prices with VAT: 11.90 / 1.19 = 10 over a cost of 8 is a
        // markup of 25 percent. It has to return exactly the markup that was typed, so the two
        // fields do not drift apart.
        if (c.tipCat == 1)
        {
            s->Edit();
            s->Fields(fNIRSTOC_PUVanzare)->SetAsFloat(11.90);
            s->Post();
            EXPECT_DOUBLE_EQ(s->Fields(fNIRSTOC_AdaosPUVanz)->AsFloat(), 25);
        }
        Inchide();
    }
}

TEST_F(IntrariPretVanzareDb, ZeroCostGivesAFullMarkupAndOtherKindsRunNoRule)
{
    Seteaza(93080, "PretVanzDinNIR", "1");
    Fereastra(1);
    TDataSet *s = Stoc(0, 0, 1, 1);
    s->Edit();
    s->Fields(fNIRSTOC_PUVanzare)->SetAsFloat(10);
    s->Post();
    // A markup over a cost of 0 has no finite value, so the rule gives 100 percent instead of
    // dividing.
    EXPECT_DOUBLE_EQ(s->Fields(fNIRSTOC_AdaosPUVanz)->AsFloat(), 100);
    Inchide();

    // With the setting at "2" the markup is stored but no price follows from it, and the window
    // reports that it does not analyse sale prices.
    Seteaza(93080, "PretVanzDinNIR", "2");
    Fereastra(1);
    s = Stoc(8, 0, 1, 1);
    s->Edit();
    s->Fields(fNIRSTOC_AdaosPUVanz)->SetAsFloat(25);
    s->Post();
    EXPECT_DOUBLE_EQ(s->Fields(fNIRSTOC_PUVanzare)->AsFloat(), 0);
    EXPECT_FALSE(f->AnalizaPretVanzare());
}

TEST_F(IntrariPretVanzareDb, PriceListsTakeTheSalePricesOfTheSubunitsTheFirmChooses)
{
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (931, 'Vanzare', 1) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Depozit'), (1794, 'Magazin') "
         "ON CONFLICT DO NOTHING");
    auto preturi = [this]
    {
        return Val("SELECT string_agg(subunitatea || '=' || lei::numeric(15,2), ',' ORDER BY subunitatea) FROM pretm "
                   "WHERE codobiect = 1 AND codcatpret = 931");
    };
    struct Caz
    {
        const char *nume, *constanta;
        bool alege;
        std::vector<int64_t> subunitati;
        const char *dupa;
    };
    // The document's subunit is 1792 and the sale price 11.90. "4" updates that subunit alone, "1"
    // each of the three, and "3" asks: the chosen 1794 is added to the document's own. Closing the
    // picker changes nothing, not even the document's subunit.
    for (const Caz &c : {Caz{"document subunit only", "4", true, {}, "1792=11.90,1793=5.00,1794=5.00"},
                         Caz{"chosen and the document's", "3", true, {1794}, "1792=11.90,1793=5.00,1794=11.90"},
                         Caz{"picker closed without a choice", "3", false, {}, "1792=5.00,1793=5.00,1794=5.00"},
                         Caz{"every subunit", "1", true, {}, "1792=11.90,1793=11.90,1794=11.90"}})
    {
        SCOPED_TRACE(c.nume);
        // The three list prices are put back to 5 before each case, since the case before has
        // changed some of them.
        Exec("DELETE FROM pretm WHERE codobiect = 1 AND codcatpret = 931");
        Exec("INSERT INTO pretm (codobiect, codcatpret, pret, subunitatea, lei) VALUES (1, 931, 0, 1792, 5), "
             "(1, 931, 0, 1793, 5), (1, 931, 0, 1794, 5)");
        Seteaza(93080, "PretVanzDinNIR", c.constanta);
        auto *p = FereastraBanca(1);
        T()->Fields(fINTRARI_Subunitate)->SetAsLargeInt(1792);
        p->Alege = c.alege;
        p->Subunitati = c.subunitati;
        TDataSet *s = Stoc(8, 0, 1, 1);
        f->SkipNirStocDataChange = true;
        s->Edit();
        s->Fields(fNIRSTOC_PUVanzare)->SetAsFloat(11.9);
        s->Post();
        f->SkipNirStocDataChange = false;
        // The command sits on the title button of the sale-price column. It is called directly,
        // and the confirmation it asks for is answered with Yes by the window class of this test.
        p->LNirStocColumns26TitleButtonClick(nullptr);
        EXPECT_EQ(preturi().toStdString(), c.dupa);
        Inchide();
    }
}

// ---- deliveries of negative lines ----

TEST_F(IntrariReceptiiDb, ArticleLineWithoutPriceTakesTheAveragePurchasePriceOfItsDeliveries)
{
    Fereastra(1);
    Linie("=", -4, 0);
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *t = IntrariDB->LivrTot;
    if (!t->Active())
        t->Open();
    auto livrare = [&](int64_t Cod, double Cant, double Pret)
    {
        t->Append();
        t->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(Cod);
        t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(Pret);
        t->Post();
    };
    // Both deliveries start without a price, so the average is 0 as well. The price of 10 is then
    // typed on the current row, the last one added, with quantity 3.
    livrare(-1, 1, 0);
    livrare(-2, 3, 0);
    // the average uses |quantity|: a negative line yields a positive price
    EXPECT_DOUBLE_EQ(f->GetPretAchizMediu(-4, linie), 0);
    t->Edit();
    t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(10);
    t->Post();
    // Posting the delivery's price fills the line's empty price with the weighted average: (1 * 0
    // + 3 * 10) / 4 = 7.5.
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 7.5);
    // For quantity 0 the average is 0 and no division takes place.
    EXPECT_DOUBLE_EQ(f->GetPretAchizMediu(0, linie), 0);
    // an article line with a price keeps it
    t->First();
    t->Edit();
    t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(2);
    t->Post();
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_PU)->AsFloat(), 7.5);
}

TEST_F(IntrariReceptiiDb, ValueOnlyStockTakesThePriceFromTheDocumentAndOtherMethodsClearIt)
{
    Fereastra(1);
    Linie("=", -2, 12, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(2); });
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TDataSet *t = IntrariDB->LivrTot;
    if (!t->Active())
        t->Open();
    t->Append();
    t->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(-1);
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_MG)->SetAsInteger(5);
    t->Fields(fLIVRTOT_DifPret)->SetAsInteger(0);
    t->Post();
    // The mark is set in a second edit, after the row exists, because the price is taken over as a
    // reaction to that change.
    t->Edit();
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    t->Post();
    EXPECT_DOUBLE_EQ(t->Fields(fLIVRTOT_PretAchiz)->AsFloat(), 12);
    EXPECT_DOUBLE_EQ(t->Fields(fLIVRTOT_PretInreg)->AsFloat(), 12);
    f->DsLivrTotRecordChanged(f->DsLivrTot);
    EXPECT_FALSE(f->Coloana(f->LLivrTot, "PretInreg")->ReadOnly());
    // a unit and type chosen: value-only stock takes the price per unit of the line, another method none
    f->CheckPretAchizLivrTot();
    // The check may leave the row in edit, so it is posted when needed before the result is read.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    // The line's 12 is the price of a unit that holds 2 base units, while the delivery counts
    // single ones, so its price is 12 / 2 = 6.
    EXPECT_DOUBLE_EQ(t->Fields(fLIVRTOT_PretAchiz)->AsFloat(), 6);
    t->Edit();
    t->Fields(fLIVRTOT_MG)->SetAsInteger(1);
    t->Post();
    f->CheckPretAchizLivrTot();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    EXPECT_TRUE(t->Fields(fLIVRTOT_PretAchiz)->IsNull());
    f->DsLivrTotRecordChanged(f->DsLivrTot);
    EXPECT_TRUE(f->Coloana(f->LLivrTot, "PretInreg")->ReadOnly());
}

// ---- obligations and payments ----

TEST_F(IntrariReceptiiDb, ObligationsTakeTheValueLessTheReverseChargeVat)
{
    struct Caz
    {
        const char *nume;
        int regim;
        double tvaLiniiInverse, valDoc;
    };
    // The VAT that the supplier does not collect is taken off the obligation. Regimes 2 and 8 give
    // 119 - 19 = 100. Under regime 1 just the reverse-charge lines count, 119 - 5 = 114, and
    // without such lines the full 119 is owed.
    for (const Caz &c : {Caz{"reverse charge", 2, 0, 100}, Caz{"EU installation", 8, 5, 100},
                         Caz{"normal with reverse-charge lines", 1, 5, 114}, Caz{"normal", 1, 0, 119}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(1);
        ASSERT_NE(f->Scadente, nullptr);
        T()->Fields(fINTRARI_ValDoc)->SetAsFloat(119);
        T()->Fields(fINTRARI_TVADoc)->SetAsFloat(19);
        f->OldTipTVA = 1;
        T()->Fields(fINTRARI_TipTVA)->SetAsInteger(c.regim);
        T()->Fields(fINTRARI_CodGestProd)->SetAsInteger(12);
        if (c.tvaLiniiInverse != 0)
            Linie("S", 1, 25,
                  [&](TDataSet *l)
                  {
                      // The value 3 marks a line as reverse charge. The ordinary line added below
                      // carries VAT too but not this mark, so its 1.9 must not be subtracted.
                      l->Fields(fINTRARI1_Impozabil)->SetAsInteger(3);
                      l->Fields(fINTRARI1_TVA)->SetAsFloat(c.tvaLiniiInverse);
                  });
        Linie("=", 1, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(1.9); });
        f->AssignScadenteDocProps();
        EXPECT_DOUBLE_EQ(f->Scadente->ValDoc, c.valDoc);
        EXPECT_DOUBLE_EQ(f->Scadente->TVADoc, 19);
        // a new document has no manually set days, whatever the days column holds
        EXPECT_EQ(f->Scadente->FZileSetateManual, -1);
        Inchide();
    }
}

TEST_F(IntrariReceptiiDb, PaymentsFromTheWindow)
{
    Exec("INSERT INTO npart (codpart, den_part, poprire_anaf) VALUES (93090, 'Poprit', '1')");
    auto *p = FereastraBanca(1);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(12);
    Mesaj m;
    // nothing left to pay
    p->SetRestPlata(0);
    ExpectMessage(m);
    p->BPlataCasaClick(p->BPlataCasa);
    EXPECT_EQ(Shown(m.text).toStdString(), Shown("Rest de plata zero !## Nu ai ce plati !").toStdString());
    // a currency document by commercial papers
    p->SetRestPlata(50);
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
    ExpectMessage(m);
    p->BPlataCasaClick(p->BPlataCEC);
    EXPECT_EQ(Shown(m.text), "Documentele in valuta nu pot fi platite prin efecte comerciale");
    EXPECT_EQ(p->Plati, 0);
    // a supplier under garnishment is paid only by compensation
    T()->Fields(fINTRARI_Partener)->SetAsLargeInt(93090);
    ExpectMessage(m);
    p->BPlataCasaClick(p->BPlataBanca);
    EXPECT_EQ(Shown(m.text).toStdString(),
              Shown("Furnizorul figureaza cu poprire ANAF !## Nu poti efectua plati catre el").toStdString());
    EXPECT_EQ(p->Plati, 0);
    // Compensation moves no money to the supplier, so it is allowed where the bank payment was
    // just refused. The link carries the rest of 50 as it was before the payment.
    p->BPlataCasaClick(p->BPlataCompens);
    EXPECT_EQ(p->Plati, 1);
    EXPECT_EQ(p->TipPlata, 28);
    EXPECT_DOUBLE_EQ(p->RestPlatit, 50);
    // the rest is read again after the payment: an unsaved document has none
    EXPECT_DOUBLE_EQ(p->FRestPlataDoc, 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- VAT and discount commands ----

TEST_F(IntrariReceptiiDb, VatOffZeroesEveryLineAndForcingSparesDiscountLines)
{
    Fereastra(1);
    Linie("=", 2, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(3.8); });
    // The discount line has a VAT of its own, a negative one. Switching VAT off must bring it to 0
    // as well, or the document would keep a small negative VAT.
    Linie("G", 1, -2, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(-0.38); });
    Linie("T", 1, 1, [](TDataSet *l) { l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19); });
    f->ChangeTVA(true);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 0);
    }
    f->ChangeTVA(false);
    f->ForteazaTVA(9);
    std::vector<double> procente;
    for (L()->First(); !L()->Eof(); L()->Next())
        procente.push_back(L()->Fields(fINTRARI1_ProcTVA)->AsFloat());
    // Forcing to 9 percent reaches the article line only: the discount line is skipped because its
    // VAT follows from the lines it reduces, and the line of type T keeps its 19.
    EXPECT_DOUBLE_EQ(procente[0], 9);
    EXPECT_NE(procente[1], 9);
    EXPECT_DOUBLE_EQ(procente[2], 19);
}

TEST_F(IntrariReceptiiDb, DiscountButtonOnAnEmptyDocumentAndVatRoundedToTwoDecimals)
{
    Fereastra(1);
    Mesaj m;
    ExpectMessage(m);
    f->BDiscountClick(f->BDiscount);
    EXPECT_EQ(Shown(m.text), "Nu ai nici un articol pe document !!");
    // The button needs at least one article, hence the message on the empty document above. The
    // line is added after it with a VAT of five decimals, which the rounding command brings to
    // 1.23.
    Linie("=", 1, 10, [](TDataSet *l) { l->Fields(fINTRARI1_TVA)->SetAsFloat(1.23456); });
    f->RotuntireTVAla2zecimale1Click(nullptr);
    EXPECT_DOUBLE_EQ(L()->Fields(fINTRARI1_TVA)->AsFloat(), 1.23);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(IntrariReceptiiDb, DeliveryNoteFromOutsideTheEuIsExcludedFromVat)
{
    struct Caz
    {
        int32_t tip;
        int comunitar;
        const char *tara;
        bool exclus;
    };
    // Four conditions have to meet: a delivery note, a partner not marked as being in the Union, a
    // country that is known, and one other than RO. Each of the other rows breaks just one of
    // them.
    for (const Caz &c : {Caz{2, 0, "TR", true}, Caz{2, 0, "RO", false}, Caz{2, 0, "", false}, Caz{2, 1, "TR", false},
                         Caz{1, 0, "TR", false}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + c.tara + std::to_string(c.comunitar));
        Fereastra(c.tip);
        T()->Fields(fINTRARI_PartComunitar)->SetAsInteger(c.comunitar);
        T()->Fields(fINTRARI_SimbAutoTara)->SetAsString(c.tara);
        EXPECT_EQ(f->ExclusCalculTVAAviz(), c.exclus);
        Inchide();
    }
}

TEST_F(IntrariReceptiiDb, DaysTypedInTheObligationsReachTheHeaderAndClearTheHandSetMark)
{
    Fereastra(1);
    ASSERT_NE(f->ScadentaElemFurn, nullptr);
    TDataSet *o = f->ScadentaElemFurn->ObligPIFAfisat.get();
    ASSERT_NE(o, nullptr);
    // The days column is reached by its position, 31, so the number of columns is checked first. A
    // change in the order of the columns would need a change here too.
    ASSERT_GT(o->FieldCount(), 31);
    T()->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(1);
    if (o->IsEmpty())
        o->Append();
    else
        o->Edit();
    o->Fields(31)->SetAsInteger(45);
    // On an invoice the header column CodGestProd holds the payment days. Typing 45 in the
    // obligations has to reach the header, the obligations engine and the mark for hand-set dates
    // together.
    EXPECT_EQ(T()->Fields(fINTRARI_CodGestProd)->AsLargeInt(), 45);
    EXPECT_EQ(T()->Fields(fINTRARI_ScadenteSetateManual)->AsLargeInt(), 0);
    EXPECT_EQ(f->Scadente->FZileSetateManual, 45);
}

TEST_F(IntrariReceptiiDb, InvoiceOfDeliveryNotesWithLinesTakenOverKeepsItsCurrency)
{
    Fereastra(9);
    Linie("S", 1, 10);
    TDataSet *leg = IntrariDB->IntrLink;
    if (!leg->Active())
        leg->Open();
    leg->Append();
    leg->Fields(fINTRLINK_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    leg->Fields(fINTRLINK_Cant)->SetAsFloat(1);
    leg->Post();
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->BMonedaClick(f->BMoneda), EAbort);
    EXPECT_EQ(Shown(m.text), "Nu se poate schimba moneda deoarece sunt deja preluari in aceasta moneda.");
    // changed anyway: the lines taken over go
    f->OldMoneda = 0;
    T()->Fields(fINTRARI_Moneda)->SetAsInteger(2);
    f->BMonedaComeback(f->BMoneda);
    EXPECT_TRUE(L()->IsEmpty());
}

// ---- barcode scanner ----

// "Scanner cod bare" of the add menu opens the scanning window over the document's lines, told the lines' column of
// each role; the command becomes the one the speed button repeats, and the import bracket raises and lowers the
// window's import flag.
TEST_F(IntrariFrmDb, TheScannerOfTheAddMenuScansIntoTheDocumentsLines)
{
    Fereastra(1);
    ASSERT_NE(f->Scannercodbare1, nullptr);
    EXPECT_EQ(f->Scannercodbare1->Caption(), "Scanner cod bare");
    std::vector<int> sloturi;
    bool dinLinii = false, evenimente = false, inImport = false, dupaImport = true;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &s = dynamic_cast<TEScanCodBare &>(w);
            dinLinii = s.FDocTbl == IntrariDB->Intrari1;
            // The columns are compared with plain numbers and not with the field constants, so a
            // constant that moved to another column would be noticed as well.
            sloturi = {s.fld_TipLinie, s.fld_CodObiect, s.fld_Cant,  s.fld_DenObiect,    s.fld_CodTVA,
                       s.fld_ProcTVA,  s.fld_UmSec,     s.fld_DenUM, s.fld_GestImplicita};
            evenimente = s.AfterArtSelected && s.AfterLinieImportata;
            // The two import events are called by hand, as the scanner would do around its import.
            // The window's flag is read after each, and the variable for the second reading starts
            // as true so that a missing call fails.
            s.BeforeImportStart(&s);
            inImport = f->flgFromImport;
            s.AfterImportDone(&s);
            dupaImport = f->flgFromImport;
            // Cancelling closes the scanner without any code scanned, so the document stays empty
            // and the test is about the connection between the two windows.
            w.SetModalResult(mrCancel);
        });
    f->Scannercodbare1->Click();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(dinLinii);
    EXPECT_EQ(sloturi, (std::vector<int>{3, 9, 12, 59, 67, 63, 4, 60, 66}));
    EXPECT_TRUE(evenimente);
    EXPECT_TRUE(inImport);
    EXPECT_FALSE(dupaImport);
    ASSERT_NE(f->SpeedBtnObj, nullptr);
    EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, f->Scannercodbare1);
}

// ---- parcels ----

TEST_F(IntrariFrmDb, ParcelsButtonOpensTheInternalParcelsWindowForTheDocumentsDateAndSubunit)
{
    // the book of parcels: without one the number book reports before the window shows
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(7742, 'C42', 'Colete', 'C42', 1, 900, 0, 1792)");
    // The book is tied to template 42, and the free range below gives it numbers to hand out. All
    // three rows are needed for a usable book.
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7742, 7742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7742, 1, 900)");
    Fereastra(7);
    ASSERT_TRUE(f->PColete->Visible());
    TDataSet *antet = IntrariDB->IntrTable;
    String clasa, titlu;
    TDateTime data = 0;
    int64_t sub = -1;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            // Class and title are copied while the window is open, because it no longer exists
            // when the checks run. The cast is tested, so a wrong window fails on its class name
            // and not by a crash.
            clasa = w.ClassName();
            titlu = w.Caption();
            if (auto *p = dynamic_cast<TEPacheteRecept *>(&w))
            {
                data = p->FDataDoc;
                sub = p->FSubunitatea;
                EXPECT_FALSE(p->ColetDeLivrat);
            }
            w.SetModalResult(mrCancel);
        });
    auto *b = dynamic_cast<TControl *>(f->FindComponent("bColete"));
    ASSERT_NE(b, nullptr);
    h.Click(b);
    EXPECT_EQ(clasa, "TEPacheteRecept");
    EXPECT_EQ(titlu, "Colete interne");
    EXPECT_EQ(data, antet->Fields(fINTRARI_DataDoc)->AsDateTime());
    EXPECT_EQ(sub, antet->Fields(fINTRARI_Subunitate)->AsLargeInt());
}

// A stored hand-over whose reception no longer holds the line's quantity is refused by the save through the window,
// which stores nothing; the line lowered with it saves.
TEST_F(IntrariFrmDb, TheSaveRefusesALineWhoseReceptionHoldsAnotherQuantity)
{
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    // A new holder is made so that the subunit's monthly record inserted above is read, as it is
    // kept once it has been loaded.
    Holder();
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, codgestprod, carnetdoc, "
         "subunitatea) VALUES (73400, 7, 73400, '2024-01-10', 2024, 1, 0, 0, 1, 1707, 1792)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, codobiect, paritate) VALUES "
         "(734000, 73400, 1, '=', 10, 1, 1, 1)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) VALUES (73400, 73400, 41, 73400, "
         "'2024-01-10', 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, cantfurn, codintr1, codioart, pret) VALUES "
         "(73401, 73400, 1, 10, 10, 734000, 1, 1)");
    struct Caz
    {
        const char *Nume;
        double Linie;
        bool Salvat;
    };
    // Both cases start from the same stored hand-over of 10 with a reception of 10. This works
    // because the refused save of the first case must store nothing, which the check at the end of
    // the loop confirms.
    for (const Caz &c : {Caz{"the line keeps 10", 10, false}, Caz{"the line lowered too", 8, true}})
    {
        SCOPED_TRACE(c.Nume);
        ASSERT_TRUE(DeschideIntrare(73400, 7, false));
        T()->SkipCancelMess = true;
        f = std::make_unique<TFrmIntrari>(nullptr);
        f->Show();
        h.ProcessMessages();
        T()->NetEdit();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        // The filter is taken off so that the stock row can be found whichever reception is
        // current.
        s->SetFiltered(false);
        ASSERT_TRUE(s->Locate("CodNirStoc", 73401, {}));
        // The flag keeps the window from carrying the reception's new quantity over to the line.
        // The two have to be set apart from each other, since their difference is what the save
        // must notice.
        f->SkipNirStocDataChange = true;
        s->Edit();
        s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(8);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(8);
        s->Post();
        f->SkipNirStocDataChange = false;
        ASSERT_TRUE(L()->Locate("CodIntr1", Variant(734000LL), {}));
        // The same protection in the other direction: the line's quantity is changed without
        // touching the reception.
        f->SkipDtCh = true;
        L()->Edit();
        L()->Fields(fINTRARI1_Cant)->SetAsFloat(c.Linie);
        L()->Post();
        f->SkipDtCh = false;
        Mesaj m;
        if (!c.Salvat)
            ExpectMessage(m);
        if (c.Salvat)
            f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
        else
            EXPECT_THROW(f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost), EAbort);
        EXPECT_EQ(h.PendingExpectations(), 0);
        const String nume = Val("SELECT denumire FROM nartobj WHERE codobiect = 1");
        EXPECT_EQ(
            Shown(m.text).toStdString(),
            c.Salvat
                ? ""
                : Shown("Cantitatea de pe document difera de cea de pe NIR !##  " + nume + "\r\r10<>8").toStdString());
        f.reset();
        // After a refused save the document is still being edited and must be given up before it
        // can be closed. After a good save it is already back to browsing.
        if (T()->NetState() != dsNetBrowse)
            T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
        // The result is read over a separate connection, which sees only what was really
        // committed: 10/10 after the refusal and 8/8 after the save.
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        EXPECT_EQ(Scalar(b, "SELECT round(cantfurn)::int || '/' || (SELECT round(cant)::int FROM intrari1 WHERE "
                            "codintr1 = 734000) FROM nirstoc WHERE codnirstoc = 73401"),
                  c.Salvat ? "8/8" : "10/10");
        b->Close();
    }
}

// A saved hand-over whose packed reception is lowered: the save through the window keeps the new quantity and opens
// the packages to distribute them again; a save that leaves the packed quantity opens nothing.
TEST_F(IntrariFrmDb, LoweringAPackedReceptionOpensThePackagesAfterTheSave)
{
    Seteaza(92091, "UtilizareColete", "1");
    // the subunit keeps no accounts: the save's posting has nothing to write
    Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, 2000, "
         "1, 1) ON CONFLICT DO NOTHING");
    Holder();
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(7742, 'C42', 'Colete', 'C42', 1, 900, 0, 1792)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7742, 7742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7742, 1, 900)");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, codgestprod, carnetdoc, "
         "subunitatea) VALUES (73200, 7, 73200, '2024-01-10', 2024, 1, 0, 0, 1, 1707, 1792)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, codobiect, paritate) VALUES "
         "(732000, 73200, 1, '=', 10, 1, 1, 1)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) VALUES (73200, 73200, 41, 73200, "
         "'2024-01-10', 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, cantfurn, codintr1, codioart, pret) VALUES "
         "(73201, 73200, 1, 10, 10, 732000, 1, 1)");
    Exec("INSERT INTO pachete (codpachete) VALUES (73200)");
    // The package holds all 10 units of stock row 73201. Once the reception is lowered to 8 the
    // package contains more than was received, which is why it has to be distributed again.
    Exec("INSERT INTO pacheteobj (codpacheteobj, codpachete, codnirstoc, cant) VALUES (73200, 73200, 73201, 10)");
    // The unchanged quantity comes first, so the second pass still finds the stored 10 and lowers
    // it. Turned around, the second pass would raise the quantity instead.
    for (const double cant : {10.0, 8.0})
    {
        SCOPED_TRACE(cant);
        ASSERT_TRUE(DeschideIntrare(73200, 7, false));
        T()->SkipCancelMess = true;
        f = std::make_unique<TFrmIntrari>(nullptr);
        f->Show();
        h.ProcessMessages();
        T()->NetEdit();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        s->SetFiltered(false);
        ASSERT_TRUE(s->Locate("CodNirStoc", 73201, {}));
        s->Edit();
        // The skip flag is not raised here, unlike in the test above, so the window's own handlers
        // run on this change just as when the user types it.
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(cant);
        s->Post();
        String clasa;
        // The dialog is expected just for the lowered quantity. In the other pass the class name
        // stays empty, which the check after the save relies on.
        if (cant < 10)
            h.ExpectModal(
                [&](TCustomForm &w)
                {
                    clasa = w.ClassName();
                    w.SetModalResult(mrCancel);
                });
        f->QlvDBDefNavigatorToolbar1->DoOperation(nopPost);
        // The document must be back to browsing although the package window was cancelled: it
        // opens after the save, so cancelling it does not undo the stored quantity.
        EXPECT_EQ(T()->NetState(), dsNetBrowse);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(clasa, cant < 10 ? "TEPacheteRecept" : "");
        f.reset();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        EXPECT_EQ(Scalar(b, "SELECT round(cantnir)::int FROM nirstoc WHERE codnirstoc = 73201"),
                  cant < 10 ? "8" : "10");
        b->Close();
    }
}
