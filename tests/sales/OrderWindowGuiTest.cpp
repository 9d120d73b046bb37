// The order window over the sandbox, shown offscreen: every order kind with its caption, book, prefix and family;
// what showing lays out per kind (reservation tab, storno columns, grid layout keys, extension tables, the
// closing-only views, quick buttons, the local setting, the partner asked first) with pictures; the line grid's edit
// rules; the commands enabled per state; the lookups; the header following its field changes and the current order.
#include "sales/orders/ComandFrm.h"
#include "tests/sales/OrderWindowFixture.h"

#include "sales/orders/NComandDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/QlvDBDocObj.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"

#include <QFile>
#include <QImage>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

// GoogleTest finds PrintTo by the argument's namespace. QString lives in the global one, so the
// function stays outside the unnamed namespace; failed comparisons then show readable text.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using ordertests::ComandClass;
using ordertests::OrderWindow;

namespace
{

// ---- the kinds ----

struct CazFel
{
    const char *nume;
    int32_t tip;
    // Passed to Fereastra as Inainte, so it sets the module's variant before the order is created.
    std::function<void(TComandDB *)> flag;
    const char *view, *caption;
    // The document type whose number book the kind uses. It can differ from the kind's own: 65
    // numbers from 18 and delivery dispositions from 103.
    int32_t carnet;
    const char *prefix;
    bool familie;
    const char *drept;
};

// Compares two sources for each kind: the window actually opened and the static table behind
// FelComanda. A new kind needs a row here and an agreeing answer from both.
TEST_F(OrderWindow, EveryKindOpensWithItsCaptionBookPrefixFamilyAndRight)
{
    auto dl = [](TComandDB *x) { x->isDispozitieLivrare = true; };
    const CazFel cazuri[] = {
        {"supplier order", 8, {}, "ViewMareF", "Comenzi catre furnizori", 8, "", true, ""},
        {"commitment", 8, [](TComandDB *x) { x->isAngajament = true; }, "ViewMareF", "Comenzi catre furnizori", 8, "",
         true, "ANGAJAMENT"},
        {"loading disposition", 8, [](TComandDB *x) { x->isDispozitieIncarcare = true; }, "ViewMareF",
         "Dispozitie de incarcare", 107, "DI", true, "CENCMDFURN"},
        {"client order", 18, {}, "ViewMareC", "Comenzi de la clienti", 18, "", true, ""},
        // a delivery disposition opened by its code stands on the generic view
        {"delivery disposition", 18, dl, "ViewMareC", "Dispozitii de livrare", 103, "DL", true, "CENCMDCLI"},
        {"production disposition", 18, [](TComandDB *x) { x->isDispozitieProductie = true; }, "ViewMareC",
         "Dispozitie de productie pe stoc", 18, "DP", true, "DISPPROD"},
        {"from a management unit", 43, {}, "ViewMareCmdGest", "Comenzi de la gestiuni", 43, "", true, ""},
        {"between subunits", 44, {}, "ViewMareCmdSubunit", "Comenzi catre subunitati", 44, "", true, ""},
        {"internal", 53, {}, "ViewMareProdComp", "Comenzi interne - articole compuse", 53, "", true, ""},
        {"maintenance", 53, [](TComandDB *x) { x->isComandaReparatii = true; }, "ViewMareProdComp",
         "Comanda de mentenanta utilaje", 53, "", true, "CMDREP"},
        {"custody", 57, {}, "ViewMareCust", "Custodie delegat", 57, "", true, ""},
        {"disposition of subunit orders", 60, {}, "V_CENTR_CmdDELASubunit",
         "Dispozitie de livrare comenzi de la subunitati", 103, "DL", true, ""},
        {"client storno", 65, {}, "ViewMareC", "Stornare articole comandate", 18, "Cc", false, ""},
        {"supplier storno", 66, {}, "ViewMareF", "Stornare articole comandate la furnizori", 8, "Cf", false, "CMDFURN"},
        {"subunit storno", 88, {}, "ViewMareCmdSubunit", "Stornare articole comandate catre subunitati", 44, "Cs",
         false, "-"},
        {"car service", 92, {}, "ViewMareSA", "Comanda service auto", 92, "", true, ""},
    };
    for (const CazFel &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The view's name is set before opening, since some kinds are recognised by the view they
        // stand on.
        list->SetName(c.view);
        Fereastra(c.tip, c.flag);
        EXPECT_EQ(f->Caption(), c.caption);
        EXPECT_EQ(m->CarnetTip(), c.carnet);
        // An empty prefix in the table means there is no expectation, so the field is not
        // compared.
        if (*c.prefix)
        {
            EXPECT_EQ(H()->FieldByName("PrefixDoc")->AsString(), c.prefix);
        }
        // The variant is read back from the opened order, so this also shows that the flag reached
        // the header's disposition kind and the module's maintenance state.
        const TFelComanda fel =
            TFrmComenzi::FelComanda(c.tip, int32_t(H()->FieldByName("DispLivrare")->AsInteger()),
                                    m->ComandaReparatii() ? 1 : 0, false);
        EXPECT_EQ(fel.Caption, c.caption);
        EXPECT_EQ(fel.Carnet, c.carnet);
        EXPECT_EQ(fel.AreFamilie, c.familie);
        // The commitment's right is checked after the loop instead, with disposition kind 3 passed
        // in directly.
        if (String(c.nume) != "commitment")
        {
            EXPECT_EQ(fel.Drept, c.drept);
        }
        if (c.tip == 18)
        {
            EXPECT_EQ(m->DocStatus()->Kind, dkComenziC);
        }
        if (c.tip == 8)
        {
            EXPECT_EQ(m->DocStatus()->Kind, dkComenziF);
        }
        if (c.tip == 60)
        {
            EXPECT_EQ(m->DocStatus()->Kind, dkComenziSub);
        }
        EXPECT_EQ(m->EditForm, f.get());
        EXPECT_NE(m->Accelerator, nullptr);
        EXPECT_NE(f->DocArtObj, nullptr);
        EXPECT_NE(f->Livrari, nullptr);
        // Closing already clears the form pointer and the two helper objects, while the window
        // object itself still exists. The accelerator and the global window pointer are cleared
        // only by destroying it, hence the separate reset below.
        f->Close();
        EXPECT_EQ(m->EditForm, nullptr);
        EXPECT_EQ(f->DocArtObj, nullptr);
        EXPECT_EQ(f->Livrari, nullptr);
        f.reset();
        EXPECT_EQ(m->Accelerator, nullptr);
        EXPECT_EQ(FrmComenzi, nullptr);
    }
    // a commitment is told by its disposition kind 3
    EXPECT_EQ(TFrmComenzi::FelComanda(8, 3, 0, false).Drept, "ANGAJAMENT");
}

// ---- showing and the layout per kind ----

TEST_F(OrderWindow, ReservationTabOnlyForTheKindsThatReserve)
{
    struct Caz
    {
        int32_t tip;
        int64_t sursa;
        bool tab;
    };
    // the session's document subunit is the fixture's own (DocTests logs on without one: 0)
    const int64_t sub = GetSubunitateDoc(-1, true);
    // Kinds 18, 43, 57 and 92 have the tab whatever the source, and 8 and 53 lack it. An order
    // between subunits has it only when the source is the session's own subunit, so sub + 99 loses
    // it.
    for (const Caz &c : {Caz{18, 0, true}, Caz{43, 0, true}, Caz{57, 0, true}, Caz{92, 0, true}, Caz{8, 0, false},
                         Caz{53, 0, false}, Caz{44, sub, true}, Caz{44, sub + 99, false}})
    {
        SCOPED_TRACE(std::to_string(c.tip) + "/" + std::to_string(c.sursa));
        Fereastra(c.tip, {},
                  [&c](TDataSet *t) { t->FieldByName("SubunitSursa")->SetAsLargeInt(c.sursa); });
        // the tab is decided at creation from the header as it stands then
        f.reset();
        // A second window over the same module and header, made without showing it, is enough to
        // read the tab.
        f = std::make_unique<TFrmComenzi>(nullptr);
        EXPECT_EQ(f->TBRezStoc->TabVisible(), c.tab);
    }
    // Kind 60 is opened from its own view, so the list is renamed before the window is made.
    list->SetName("V_CENTR_CmdDELASubunit");
    Fereastra(60);
    EXPECT_TRUE(f->TBRezStoc->TabVisible());
}

// The storno kinds share one layout, in which the accepted column carries the storno quantity
// under another title. The client order at the end shows that the normal layout comes back.
TEST_F(OrderWindow, StornoKindsHaveNoAddButtonsCurrencyOrOrderedQuantity)
{
    for (int32_t tip : {65, 66, 88})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        EXPECT_FALSE(f->bAddArt->Visible());
        EXPECT_FALSE(f->BAddSpec->Visible());
        EXPECT_FALSE(f->PMoneda->Visible());
        EXPECT_FALSE(f->BMoneda->Visible());
        EXPECT_FALSE(f->Col("CantComandat")->Visible());
        EXPECT_EQ(f->Col("CantAcceptat")->Title()->Caption(), "Storno");
    }
    Fereastra(18);
    EXPECT_TRUE(f->bAddArt->Visible());
    EXPECT_TRUE(f->Col("CantComandat")->Visible());
    EXPECT_EQ(f->Col("CantAcceptat")->Title()->Caption(), "Acceptat");
}

// The layout key is usually the kind's number, but variants get their own so that their saved
// columns stay apart: 119 for a delivery disposition of kind 18 and 153 for maintenance of kind
// 53.
TEST_F(OrderWindow, GridLayoutKeysAndExtensionTablesFollowTheKind)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        std::function<void(TComandDB *)> flag;
        const char *cheie, *antet, *linii;
    };
    const Caz cazuri[] = {
        {"client order", 18, {}, "18", "ComandC", "ComandC1"},
        {"delivery disposition", 18, [](TComandDB *x) { x->isDispozitieLivrare = true; }, "119", "ComandL",
         "COMANDL1"},
        {"maintenance", 53, [](TComandDB *x) { x->isComandaReparatii = true; }, "153", "ComandI", "ComandI1"},
        {"supplier order", 8, {}, "8", "COMANDF", "COMANDF1"},
        {"from a management unit", 43, {}, "43", "COMANDG", "COMANDG1"},
        {"between subunits", 44, {}, "44", "CMDSUBEXT", "CMDSUBEXT1"},
        {"car service", 92, {}, "92", "COMANDSA", "COMANDSA1"},
        {"custody", 57, {}, "57", "", ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, c.flag, [&c](TDataSet *t)
                  {
                      // The disposition kind is written to the header as well, before the window
                      // is created and picks its key and tables.
                      if (String(c.nume) == "delivery disposition")
                          t->FieldByName("DispLivrare")->SetAsInteger(1);
                  });
        EXPECT_EQ(f->CheieLArtDoc(), c.cheie);
        // An empty name stands for a kind without an extension table, whose data source must then
        // have no dataset.
        EXPECT_EQ(f->DSExtMaster->DataSet(), *c.antet ? m->Detaliu(c.antet) : nullptr);
        EXPECT_EQ(f->DSExtDetail->DataSet(), *c.linii ? m->Detaliu(c.linii) : nullptr);
    }
}

TEST_F(OrderWindow, ClosingViewsLeaveOnlyTheClosingFieldsUnlessEditingIsAllowedByFile)
{
    // The closing view is told by name alone; the order is an ordinary client order. The reason
    // for closing must stay editable while the rest is locked.
    list->SetName("V_INCHIDERE_CC");
    Fereastra(18);
    for (TControl *c : {static_cast<TControl *>(f->PPart), static_cast<TControl *>(f->LArtDoc),
                        static_cast<TControl *>(f->bAddArt), static_cast<TControl *>(f->PanelNrDoc),
                        static_cast<TControl *>(f->BMoneda), static_cast<TControl *>(f->BDelegat)})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(f->EMotivInchidere->Enabled());
    // the marker file lets the order be edited from the closing view
    {
        // The file is left empty, as its presence is what counts. The block closes it before the
        // next window looks for it.
        QFile x(Fisier("EDITCOM.DAT"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    Fereastra(18);
    EXPECT_TRUE(f->LArtDoc->Enabled());
    EXPECT_TRUE(f->PPart->Enabled());
    QFile::remove(Fisier("EDITCOM.DAT"));
}

TEST_F(OrderWindow, QuickButtonsFindTheirCommandAddMenuFirst)
{
    Fereastra(18);
    // A button's tag names the command it runs. BtnsInit looks the tags up, and 999 belongs to no
    // command, so its button gets the placeholder caption.
    f->Btn1->SetTag(61);
    f->Btn2->SetTag(999);
    f->Btn3->SetTag(62);
    f->SpeedBtnObj->BtnsInit();
    EXPECT_EQ(Trim(f->Btn1->Caption()), "Preluare apeluri telefonice centrala InsideTelecom");
    EXPECT_EQ(f->Btn2->Caption(), "...?...");
    EXPECT_EQ(Trim(f->Btn3->Caption()), "Preturi medii de intrare");
    // The click goes through the button object, and the window keeps the menu item that was run,
    // which is what the test can observe.
    f->SpeedBtnObj->BtnClick(f->Btn1);
    ASSERT_NE(f->UltimaComandaRulata, nullptr);
    EXPECT_EQ(f->UltimaComandaRulata->Caption(), "Preluare apeluri telefonice centrala InsideTelecom");
    // the call list is a client-order command: elsewhere the item is hidden and the button runs nothing
    Fereastra(8);
    f->Btn1->SetTag(61);
    f->SpeedBtnObj->BtnsInit();
    f->SpeedBtnObj->BtnClick(f->Btn1);
    // The window is a new one, so the pointer starts empty and stays empty when the click finds a
    // hidden command.
    EXPECT_EQ(f->UltimaComandaRulata, nullptr);
}

// The setting travels through the file: closing the window writes it and the next window of a kind
// with the panel reads it. SetUp deletes the file, so the first window starts unticked.
TEST_F(OrderWindow, OnlyFullyInvoicedSettingIsKeptInTheLocalFile)
{
    Fereastra(53);
    ASSERT_TRUE(f->PIncludere->Visible());
    EXPECT_FALSE(f->chkAduFacturate->Checked());
    f->chkAduFacturate->SetChecked(true);
    f->Close();
    {
        // The default of -1 tells a missing key from a stored 0.
        TIniFile ini(Fisier("Quelvar.ini"));
        EXPECT_EQ(ini.ReadInteger("ComandFrm", "AduFacturate", -1), 1);
    }
    Fereastra(53);
    EXPECT_TRUE(f->chkAduFacturate->Checked());
    // a kind without the panel never ticks it
    Fereastra(18);
    // The file still holds 1 at this point, so the unticked box shows that the kind decides and
    // not an absent setting.
    EXPECT_FALSE(f->chkAduFacturate->Checked());
}

// Three conditions must hold together: a client order, the constant on and no partner yet. Each
// case after the first breaks one of them.
TEST_F(OrderWindow, PartnerIsAskedFirstOnlyForANewClientOrderWithoutPartner)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *constanta;
        int64_t partener;
        bool cere;
    };
    for (const Caz &c : {Caz{"new client order", 18, "1", 0, true}, Caz{"constant off", 18, "0", 0, false},
                         Caz{"partner chosen", 18, "1", 7001, false}, Caz{"supplier order", 8, "1", 0, false}})
    {
        SCOPED_TRACE(c.nume);
        // The constant is set before the window is created, which is when it is taken into
        // account.
        Seteaza("CerePartCmdCliFirst", c.constanta);
        // made, not shown: the first activation would open the partner search
        Fereastra(c.tip, {}, [&c](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(c.partener); }, false);
        EXPECT_EQ(f->NeedCerePartenerul(), c.cere);
        TWinControl *apasat = nullptr;
        // Replaces the posted click with a record of the button, so no partner search opens.
        f->PosteazaClick = [&apasat](TWinControl *b) { apasat = b; };
        // Activation is called by hand, because the window was never shown.
        f->QlvDBEditFormActivate(f.get());
        EXPECT_EQ(apasat, c.cere ? static_cast<TWinControl *>(f->BPart) : nullptr);
    }
    // a production disposition never asks
    Seteaza("CerePartCmdCliFirst", "1");
    Fereastra(18, [](TComandDB *x) { x->isDispozitieProductie = true; }, {}, false);
    EXPECT_FALSE(f->CerePartFirst);
}

// One reference picture per layout family. A deliberate layout change in one of these kinds means
// renewing its picture.
TEST_F(OrderWindow, Pictures)
{
    Poza(18, {}, "OrderWindowClient.png");
    Poza(8, {}, "OrderWindowSupplier.png");
    Poza(18, [](TComandDB *x) { x->isDispozitieLivrare = true; }, "OrderWindowDelivery.png");
    Poza(53, {}, "OrderWindowInternal.png");
    Poza(57, {}, "OrderWindowCustody.png");
}

// ---- the line grid's edit rules ----

TEST_F(OrderWindow, SupplyingSubunitEditsOnlyAcceptedQuantityNotesArticleLaunchPriceAndTerm)
{
    // The session's own subunit as the source makes this the supplying side. The later case with
    // subunit 9 is the ordering side.
    auto furnizoare = [](TDataSet *t) { t->FieldByName("SubunitSursa")->SetAsLargeInt(GetSubunitateDoc(-1, true)); };
    Seteaza("CmdDeLaSubModif", "1");
    Fereastra(44, {}, furnizoare);
    Linie();
    // Rules are applied again by hand after the line is posted, so they judge the finished line
    // and not the empty grid.
    f->SetGridSettings();
    // besides the unit and consumption columns every order between subunits edits
    EXPECT_EQ(Editabile(), (std::set<String>{"CantAcceptat", "AcceptUM1", "Obs", "DenObiect", "CuLansare", "PU",
                                             "Termen", "GestAct", "Consum"}));
    // the article stays only when the firm lets supplying subunits change it
    Seteaza("CmdDeLaSubModif", "0");
    Fereastra(44, {}, furnizoare);
    Linie();
    f->SetGridSettings();
    EXPECT_FALSE(Editabil("DenObiect"));
    // a user without "NOCANTCMDSUB" may change the ordered quantity
    Drepturi({"NOCANTCMDSUB"});
    Fereastra(44, {}, furnizoare);
    Linie();
    f->SetGridSettings();
    EXPECT_TRUE(Editabil("CantComandat"));
    Drepturi({});
    // the ordering side edits the line
    Fereastra(44, {}, [](TDataSet *t) { t->FieldByName("SubunitSursa")->SetAsLargeInt(9); });
    Linie();
    f->SetGridSettings();
    EXPECT_TRUE(Editabil("CantComandat"));
    EXPECT_FALSE(Editabil("AcceptUM1"));
}

// One grid situation. pregatire changes the opened window or header, linie changes the line before
// its post, and the two sets say which columns must then be locked or open. Columns in neither set
// are not checked.
struct CazGrila
{
    const char *nume;
    int32_t tip;
    std::function<void(TFrmComenzi *)> pregatire;
    std::function<void(TDataSet *)> linie;
    std::set<String> readOnly, editabile;
};

// Opens a fresh window for each case, so switches set on one do not reach the next.
// AccesFinalizatCMD must be 1 here: with 0 the warehouse state 4 would fall back to 1 and the
// finished case would test nothing.
TEST_F(OrderWindow, LineRulesPerKindHeaderAndLine)
{
    // each case changes one condition of a plain line; readOnly must hold, editabile must stay editable
    Seteaza("AccesFinalizatCMD", "1");
    const CazGrila cazuri[] = {
        {"offer line with read-only offer prices", 18, [](TFrmComenzi *w) { w->PretOfertaReadOnly = true; },
         [](TDataSet *l) { l->FieldByName("TipSursa")->SetAsInteger(50); }, {"PU"}, {}},
        {"offer line keeps its price without the switch", 18, {},
         [](TDataSet *l) { l->FieldByName("TipSursa")->SetAsInteger(50); }, {}, {"PU"}},
        {"launched client line", 18, {}, [](TDataSet *l) { l->FieldByName("CmdCliLans")->SetAsInteger(1); },
         {"DenObiect", "DenUM", "Consum", "CuLansare"}, {"CantComandat", "CantAcceptat"}},
        {"promotional line", 18, {}, [](TDataSet *l) { l->FieldByName("Promotie")->SetAsInteger(1); },
         {"AdDim", "ProcDisc"}, {"PU"}},
        {"no discount right", 18, [](TFrmComenzi *w) { w->DiscountReadOnly = true; }, {},
         {"AdDim", "ProcDisc"}, {}},
        {"priced line without the price right", 18, [](TFrmComenzi *w) { w->PretReadOnly = true; },
         [](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(10); }, {"PU"}, {}},
        {"unpriced line without the price right", 18, [](TFrmComenzi *w) { w->PretReadOnly = true; },
         {}, {}, {"PU"}},
        {"partly settled supplier line", 8, [](TFrmComenzi *w) { w->CheckPretReadOnly = true; },
         [](TDataSet *l)
         {
             // Linie leaves 2 accepted and 2 remaining. With 1 remaining the line is half settled,
             // which is the sole difference from the unsettled case that follows and keeps its
             // price open.
             l->FieldByName("PU")->SetAsFloat(10);
             l->FieldByName("RestAcceptat")->SetAsFloat(1);
         },
         {"PU"}, {}},
        {"unsettled supplier line", 8, [](TFrmComenzi *w) { w->CheckPretReadOnly = true; },
         [](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(10); }, {}, {"PU"}},
        {"supplier order from a need", 8, [](TFrmComenzi *w) { w->CmdDinNecesar = true; }, {},
         {"DenObiect", "PU", "CantAcceptat", "Obs", "Valoare"}, {"Termen"}},
        {"finished in the warehouse", 18,
         [this](TFrmComenzi *) { Pune("StadiuWMS", 4); },
         {},
         {"CantAcceptat"}, {"CantComandat"}},
        {"storno", 65, {}, {}, {"DenObiect", "CantAcceptat", "PU"}, {}},
        {"service line takes a management unit", 43, {}, [](TDataSet *l) { l->FieldByName("TipLinie")->SetAsString("S"); },
         {}, {"GestAct"}},
        {"stock line of a management-unit order has none", 43, {}, {}, {"GestAct"}, {}},
    };
    for (const CazGrila &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        // Calling an empty std::function throws, so a case without preparation is skipped. Linie
        // makes the same check for its own argument.
        if (c.pregatire)
            c.pregatire(f.get());
        Linie(c.linie);
        // The switches were changed after the window had set its grid up, so the rules are run
        // again.
        f->SetGridSettings();
        for (const String &n : c.readOnly)
            EXPECT_FALSE(Editabil(n.toUtf8().constData())) << n.toStdString();
        for (const String &n : c.editabile)
            EXPECT_TRUE(Editabil(n.toUtf8().constData())) << n.toStdString();
    }
}

// The two marks lock in steps. Verified closes the ordered quantity alone, while billable also
// closes the accepted quantity and the notes.
TEST_F(OrderWindow, DeliveryDispositionLocksAllOnceBillableAndTheOrderedQuantityOnceVerified)
{
    struct Caz
    {
        int verificat, facturabil;
        bool comandat, acceptat;
    };
    for (const Caz &c : {Caz{0, 0, true, true}, Caz{1, 0, false, true}, Caz{1, 1, false, false}})
    {
        SCOPED_TRACE(std::to_string(c.verificat) + std::to_string(c.facturabil));
        Fereastra(18, [](TComandDB *x) { x->isDispozitieLivrare = true; });
        // Both marks go in before the line is added and the rules run, so the grid is judged on
        // the final header.
        Pune("Verificat", c.verificat);
        Pune("Facturabil", c.facturabil);
        Linie();
        f->SetGridSettings();
        EXPECT_EQ(Editabil("CantComandat"), c.comandat);
        EXPECT_EQ(Editabil("CantAcceptat"), c.acceptat);
        EXPECT_EQ(Editabil("Obs"), c.facturabil == 0);
    }
}

TEST_F(OrderWindow, ReservationGridHidesPurchasePricesAndRegistrationPriceWithoutDifference)
{
    Fereastra(18);
    // The rule answers through its second argument. Starting from false shows that it really marks
    // the column as hidden.
    auto ascunsa = [this](const char *camp)
    {
        bool x = false;
        f->CheckColumnLivrTotHidden(f->LLivrTot->GetColumnByFieldName(camp), x);
        return x;
    };
    EXPECT_TRUE(ascunsa("PretAchiz"));
    EXPECT_TRUE(ascunsa("PretInreg"));
    EXPECT_FALSE(ascunsa("Cant"));
    // Starting from true shows that a missing column is explicitly reported as not hidden, instead
    // of leaving the caller's value.
    bool x = true;
    f->CheckColumnLivrTotHidden(nullptr, x);
    EXPECT_FALSE(x);
    // without the right to see purchase prices the rule is the grid's
    Drepturi({"BLIND"});
    Fereastra(18);
    // The handler is attached when the window is made, according to the BLIND right, so each
    // change of rights needs a new window before it is checked.
    EXPECT_TRUE(bool(f->LLivrTot->OnCheckColumnIsHidden));
    Drepturi({});
    Fereastra(18);
    EXPECT_FALSE(bool(f->LLivrTot->OnCheckColumnIsHidden));
}

// ---- enabled commands ----

TEST_F(OrderWindow, GenerationCommandsFollowEditingOperationMonthAndClosing)
{
    // Columns of the table below: the order's state, the session's working month, whether it is in
    // edit, and the expected state of each command.
    struct Caz
    {
        const char *nume;
        int operat, inchisa;
        TAnLuna curent;
        bool editare;
        bool factura, transfer, bonCasa, bonConsum, cmdInterna, multipla;
    };
    const TAnLuna ian{2024, 1}, feb{2024, 2};
    // The stored order belongs to January. With February as the working month, invoices,
    // transfers, internal orders and multiple invoicing go off, while the receipt and the
    // consumption note stay. Closing the order itself removes the transfer alone.
    const Caz cazuri[] = {
        {"operated, current month", 1, 0, ian, false, true, true, true, true, true, true},
        {"being edited", 1, 0, ian, true, false, false, false, false, false, false},
        {"not operated", 0, 0, ian, false, false, false, false, false, false, false},
        {"closed month", 1, 0, feb, false, false, false, true, true, false, false},
        {"closed order", 1, 1, ian, false, true, false, true, true, true, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        g_AnLuna->SkipPropagarePeServer = true;
        // The working month is set before the order is opened, so the window sees it from the
        // start.
        g_AnLuna->SetCurent(c.curent);
        Stocata(18, "operat = " + IntToStr(c.operat) + ", inchisa = " + IntToStr(c.inchisa));
        if (c.editare)
            m->ComandTable->NetEdit();
        // The enabling pass is called directly, since going into edit through the module need not
        // have brought it up to date.
        f->CheckObiecteEditabile();
        EXPECT_EQ(Activ("Generare factura catre client"), c.factura);
        EXPECT_EQ(Activ("Generare aviz de expeditie"), c.factura);
        EXPECT_EQ(Activ("Generare transfer "), c.transfer);
        EXPECT_EQ(Activ("Generare bon la casa de marcat"), c.bonCasa);
        EXPECT_EQ(Activ("Generare bon consum"), c.bonConsum);
        EXPECT_EQ(Activ("Generare comanda interna cu reteta implicita 1"), c.cmdInterna);
        EXPECT_EQ(Activ("Facturare multipla"), c.multipla);
        // the consumption note of internal orders ("Generare Bon consum") is hidden on client orders
        EXPECT_FALSE(Activ("Generare Bon consum"));
        // Propagating a price changes the lines, so this command runs opposite to the generating
        // ones and needs the order in edit.
        EXPECT_EQ(Activ("Propagare pret la articolele identice"), c.editare);
    }
    // The working month is global and outlives the test. Others count on January, such as the
    // forecast order that takes its month from it.
    g_AnLuna->SetCurent(ian);
}

TEST_F(OrderWindow, ClosedInternalOrderGeneratesNoConsumptionNote)
{
    // Closing stops further consumption, but the handover note stays available in both states.
    for (int inchisa : {0, 1})
    {
        SCOPED_TRACE(inchisa);
        Stocata(53, "operat = 1, inchisa = " + IntToStr(inchisa));
        f->CheckObiecteEditabile();
        EXPECT_EQ(Activ("Generare Bon consum"), inchisa == 0);
        EXPECT_TRUE(Activ("Generare Nota de predare"));
    }
}

TEST_F(OrderWindow, PrintIsOffWhileEditingAndWhenTheModuleInhibitsPrinting)
{
    Stocata(18);
    m->ComandTable->NetEdit();
    // The handler is called directly after each change. The three calls show print off in edit, on
    // again after the cancel, and off once the module inhibits it.
    f->BaseDSStateChange(nullptr);
    EXPECT_FALSE(f->BPrint->Enabled());
    m->ComandTable->NetCancel();
    f->BaseDSStateChange(nullptr);
    EXPECT_TRUE(f->BPrint->Enabled());
    m->InhibaListare = true;
    f->BaseDSStateChange(nullptr);
    EXPECT_FALSE(f->BPrint->Enabled());
}

// ---- lookups ----

TEST_F(OrderWindow, DelegateLookupListsPersonnelForCustodyAndDelegatesOtherwise)
{
    Fereastra(57);
    // The lookup gets its view when it connects, so connecting comes first. The assertion stops
    // the test before a missing view would be read.
    ASSERT_TRUE(f->DCDelegati->EnsureConnected());
    EXPECT_EQ(f->DCDelegati->Props()->Info(), DBPers->ViewMic_Delegati);
    Fereastra(18);
    ASSERT_TRUE(f->DCDelegati->EnsureConnected());
    EXPECT_EQ(f->DCDelegati->Props()->Info(), DelegatiDB->ViewMic);
}

TEST_F(OrderWindow, InternalOrderManagementUnitsAreProductionOnes)
{
    Fereastra(53);
    ASSERT_TRUE(f->DCGest->EnsureConnected());
    EXPECT_EQ(f->DCGest->Props()->Info(), DBGest->ViewMicProductie);
    EXPECT_EQ(f->DCGest->Props()->Info()->Caption(), "Gestiuni de productie");
    // The production view also switches the shared module to type 2, so the stock rows listed are
    // narrowed and not just the caption.
    EXPECT_EQ(DBGest->Tip, 2);
    Fereastra(43);
    ASSERT_TRUE(f->DCGest->EnsureConnected());
    EXPECT_EQ(f->DCGest->Props()->Info(), DBGest->ViewMic);
}

TEST_F(OrderWindow, ReservationSubunitsAreTheListedOnesAndTheFirmItself)
{
    // Subunit 0 is added in front of the configured list. A blank setting gives an empty filter,
    // meaning no restriction, and not a filter on 0 alone.
    EXPECT_EQ(TFrmComenzi::FiltruSubunitati("5,7"), "codsubunit in (0,5,7)");
    EXPECT_EQ(TFrmComenzi::FiltruSubunitati("  "), "");
    Seteaza("SubunitatiRezervari", "5,7");
    Fereastra(18);
    ASSERT_TRUE(f->DCSubunit->EnsureConnected());
    TDataSet *v = f->DCSubunit->DataSet();
    if (!v->Active())
        v->Open();
    std::set<int64_t> coduri;
    for (v->First(); !v->Eof(); v->Next())
        coduri.insert(v->FieldByName("CodSubunit")->AsLargeInt());
    // SetUp inserts subunit 9 along with 5 and 7, so its absence comes from the filter and not
    // from missing data.
    EXPECT_EQ(coduri.count(9), 0u);
    EXPECT_EQ(coduri.count(5), 1u);
    EXPECT_EQ(coduri.count(7), 1u);
}

TEST_F(OrderWindow, CostCentresOfAServiceLineAreThoseOfItsAccount)
{
    // The article carries account 4711, which the cost centre list is expected to be limited to.
    Exec("INSERT INTO nart (codarticol, den_articol, contserviciu) VALUES (95001, 'Montaj', 4711) "
         "ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (95001, 95001, 'Montaj') ON CONFLICT DO NOTHING");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t obiect, cont;
    };
    // An unknown article and an internal order must both end with account 0, which stands for no
    // filter. The internal case uses the same article as the first two, so the kind makes the
    // difference.
    for (const Caz &c : {Caz{"service article of a client order", 18, 95001, 4711},
                         Caz{"service article of a supplier order", 8, 95001, 4711},
                         Caz{"article unknown to the cache", 18, 987654, 0},
                         Caz{"internal orders never filter", 53, 95001, 0}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        Linie([&c](TDataSet *l) { l->FieldByName("CodObiect")->SetAsLargeInt(c.obiect); });
        ASSERT_TRUE(f->DCCentreCost->EnsureConnected());
        // A leftover value of 99 shows that the handler writes the account in every case, also
        // when the answer is 0.
        CentreCostDB->CodCont = 99;
        f->BeforeShowCC(nullptr, f->DCCentreCost->DataSet());
        EXPECT_EQ(CentreCostDB->CodCont, c.cont);
    }
}

TEST_F(OrderWindow, BanksSearchOpensOnTheRateBank)
{
    // Two banks are needed, so that standing on the right one is a result and not the only
    // possibility.
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (8801, 'BCR', 'Banca curs'), (8802, 'BRD', 'Alta') "
         "ON CONFLICT DO NOTHING");
    const String banca = "8801";
    Seteaza("BancaCursPUV", banca);
    Fereastra(18);
    ASSERT_TRUE(f->DCBank->EnsureConnected());
    TDataSet *v = f->DCBank->DataSet();
    if (!v->Active())
        v->Open();
    // Moves the cursor away from the start, so the bank cannot be right merely because it is the
    // first row.
    v->Last();
    f->BeforeShowBanci(nullptr, v);
    EXPECT_EQ(v->FieldByName("CODBANK")->AsString(), banca);
}

// ---- header field changes ----

TEST_F(OrderWindow, NationalCurrencyHasRateOneAndInternalOrdersLoseTheirPrices)
{
    // Two priced lines, so that the loop below shows the zeroing reaches more than the current
    // line.
    Fereastra(53);
    Linie([](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(7); });
    Linie([](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(9); });
    Pune("Moneda", 2);
    Pune("Curs", 4.5);
    EXPECT_TRUE(f->RCurs->Enabled());
    // Going back to currency 0 sets the rate to 1 and locks it, although 4.5 had been typed for
    // the foreign currency.
    Pune("Moneda", 0);
    EXPECT_DOUBLE_EQ(H()->FieldByName("Curs")->AsFloat(), 1);
    EXPECT_FALSE(f->RCurs->Enabled());
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 0);
    // a client order keeps its line prices
    Fereastra(18);
    Linie([](TDataSet *l) { l->FieldByName("PU")->SetAsFloat(7); });
    Pune("Moneda", 2);
    Pune("Moneda", 0);
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 7);
}

TEST_F(OrderWindow, ForeignCurrencyClientOrderTakesTheBankRateWithThePartnersTransferPercent)
{
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (8801, 'BCR', 'Banca curs') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // The rate's day is stored as a number counted from 1899-12-30, so 2024-01-10 becomes 45301.
    // The order of 15 January therefore has to take the latest earlier rate.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 8801, DATE '2024-01-10' - DATE "
         "'1899-12-30', 4.9750)");
    // Two percent on top of the bank's rate gives the expected value: 4.9750 * 1.02 = 5.0745.
    Exec("UPDATE npart SET proccurstransf = 2 WHERE codpart = 7001");
    Seteaza("BancaCursPUV", "8801");
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    Pune("Moneda", 2);
    // Calls the handler for the return from the currency lookup, which a change of the field alone
    // does not go through.
    f->BMonedaComeback(nullptr);
    EXPECT_NEAR(H()->FieldByName("Curs")->AsFloat(), 5.0745, 1e-9);
    // the date's change takes the rate again
    Pune("Curs", 4.1);
    // The typed 4.1 is replaced, because a new date fetches the rate again. On 16 January it is
    // still the one of the 10th.
    Pune("DataDoc", EncodeDate(2024, 1, 16));
    EXPECT_NEAR(H()->FieldByName("Curs")->AsFloat(), 5.0745, 1e-9);
    // without a rate bank the typed rate stays
    Seteaza("BancaCursPUV", "0");
    Pune("Curs", 4.1);
    Pune("DataDoc", EncodeDate(2024, 1, 17));
    f->BMonedaComeback(nullptr);
    EXPECT_NEAR(H()->FieldByName("Curs")->AsFloat(), 4.1, 1e-9);
}

TEST_F(OrderWindow, WarehouseStatesAllowedPerKindAndConstant)
{
    struct Caz
    {
        // inCurs and finalizat are the two constants, stadiu is the state written and ramas the
        // state left after the window has reacted.
        const char *nume;
        int32_t tip;
        const char *inCurs, *finalizat;
        int stadiu, ramas;
    };
    // A refused state falls back to 1. State 3 depends on the first constant and state 4 on the
    // second, but a supplier order refuses 4 even with both on. State 2 falls back with both on,
    // and 0 is kept with both off.
    for (const Caz &c : {Caz{"interrupted always falls back", 18, "1", "1", 2, 1},
                         Caz{"in progress allowed", 18, "1", "0", 3, 3}, Caz{"in progress refused", 18, "0", "1", 3, 1},
                         Caz{"finished allowed", 18, "0", "1", 4, 4}, Caz{"finished refused", 18, "1", "0", 4, 1},
                         Caz{"finished on a supplier order", 8, "1", "1", 4, 1},
                         Caz{"blocked stays", 8, "0", "0", 0, 0}})
    {
        SCOPED_TRACE(c.nume);
        Seteaza("AccesWMSInCursCMD", c.inCurs);
        Seteaza("AccesFinalizatCMD", c.finalizat);
        // The constants come first and the state last, because the check runs when the field
        // changes.
        Fereastra(c.tip);
        Pune("StadiuWMS", c.stadiu);
        EXPECT_EQ(H()->FieldByName("StadiuWMS")->AsInteger(), c.ramas);
    }
}

TEST_F(OrderWindow, RetailPricesRoundUpWithVatAndBackDivide)
{
    Fereastra(18);
    Linie([](TDataSet *l)
          {
              // The original price plus tax is 10 * 1.19 = 11.9, which this line's rounding takes
              // to 12. The second line, 20 * 1.19 = 23.8, has its own rounding, so each line must
              // use its own setting.
              l->FieldByName("PretOrig")->SetAsFloat(10);
              l->FieldByName("ProcTVA")->SetAsFloat(19);
              l->FieldByName("Rotunjire")->SetAsInteger(7);
          });
    Linie([](TDataSet *l)
          {
              l->FieldByName("PretOrig")->SetAsFloat(20);
              l->FieldByName("ProcTVA")->SetAsFloat(19);
              l->FieldByName("Rotunjire")->SetAsInteger(0);
          });
    Pune("PretAmanunt", 1);
    L()->First();
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), RoundPret(11.9, 7));
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 12);
    L()->Next();
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), RoundPret(23.8, 0));
    Pune("PretAmanunt", 0);
    L()->First();
    // Worked out from the original price and not from the current one: 10 / 1.19 is about 8.40,
    // while dividing the rounded 12 would give about 10.08.
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), RoundPret(10 / 1.19, 7));
    // lines taken over from other documents keep their prices
    f->flgFromImport = true;
    L()->Edit();
    L()->FieldByName("PU")->SetAsFloat(3);
    L()->Post();
    // Without the import flag this switch would bring back 12, as it did above. The 3 stays
    // because the flag stops the recalculation.
    Pune("PretAmanunt", 1);
    L()->First();
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 3);
}

TEST_F(OrderWindow, PaymentOnTheSpotZeroesEveryLinesDaysAndOffGivesTheHeaders)
{
    // The header's 30 days are the value the lines must get back when payment on the spot is
    // switched off.
    Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("ScadentaV")->SetAsInteger(30); });
    // Two lines, so that both loops show the change goes through the whole order.
    Linie();
    Linie();
    Pune("PlataPeLoc", 1);
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_EQ(L()->FieldByName("Scadenta")->AsInteger(), 0);
    Pune("PlataPeLoc", 0);
    for (L()->First(); !L()->Eof(); L()->Next())
        EXPECT_EQ(L()->FieldByName("Scadenta")->AsInteger(), 30);
}

TEST_F(OrderWindow, ClientCarriedLocationMarksNoTransportAndTakesTheDefaultDelegate)
{
    // Location 7101 has the client carrying and 7102 does not. The conflict clause corrects a row
    // already there, so the cases do not depend on earlier data.
    Exec("INSERT INTO nagenda (codagenda, codpart, transpclient) VALUES (7101, 7001, 2), (7102, 7001, 1) "
         "ON CONFLICT (codagenda) DO UPDATE SET transpclient = EXCLUDED.transpclient");
    struct Caz
    {
        const char *nume;
        int64_t locatie;
        bool cereTip;
        int transport;
        int64_t delegat;
    };
    // Asking for the delegate's type still marks the order as without transport, but holds back
    // the default delegate, leaving code 0 and an empty name.
    for (const Caz &c : {Caz{"client carries", 7101, false, 1, 55}, Caz{"delegates asked", 7101, true, 1, 0},
                         Caz{"supplier carries", 7102, false, 0, 0}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(18, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
        // Set after opening, since each window comes with a new module.
        m->CereTipDelegat = c.cereTip;
        // Stands in for the default delegate's lookup and returns the name through its second
        // argument, so no delegate has to be stored.
        f->DelegatImplicit = [](int64_t, String &n) -> int64_t
        {
            n = "Ion Popescu";
            return 55;
        };
        Pune("CodLocatie", static_cast<long long>(c.locatie));
        EXPECT_EQ(H()->FieldByName("FaraTransport")->AsInteger(), c.transport);
        EXPECT_EQ(H()->FieldByName("Delegat")->AsLargeInt(), c.delegat);
        EXPECT_EQ(H()->FieldByName("NumeDelegat")->AsString(), c.delegat ? "Ion Popescu" : "");
    }
}

TEST_F(OrderWindow, ForecastOrderLosesItsDateAndTakesTheWorkingMonthKeepingTheLastDate)
{
    Fereastra(18);
    m->LastDate = EncodeDate(2024, 1, 3);
    // Clearing the date is itself a change of the date field, yet the remembered date must survive
    // it. SkipLastDate covers that moment and must be off again afterwards, or the date typed next
    // would not be remembered.
    Pune("FaraFactura", 1);
    EXPECT_TRUE(H()->FieldByName("DataDoc")->IsNull());
    EXPECT_EQ(H()->FieldByName("An")->AsInteger(), 2024);
    EXPECT_EQ(H()->FieldByName("Luna")->AsInteger(), 1);
    EXPECT_EQ(m->LastDate, EncodeDate(2024, 1, 3));
    EXPECT_FALSE(f->SkipLastDate);
    // a date typed by hand is remembered
    Pune("DataDoc", EncodeDate(2024, 1, 20));
    EXPECT_EQ(m->LastDate, EncodeDate(2024, 1, 20));
}

TEST_F(OrderWindow, PrintedOrderIsLockedOnlyForItsKindsWithTheConstant)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *constanta;
        bool blocat;
    };
    for (const Caz &c : {Caz{"client order", 18, "1", true}, Caz{"constant off", 18, "0", false},
                         Caz{"car service", 92, "1", true}, Caz{"supplier order", 8, "1", false}})
    {
        SCOPED_TRACE(c.nume);
        // The constant matters for kinds 18 and 92 only: the supplier order stays open even with
        // it on.
        Seteaza("ComListatBlocat", c.constanta);
        Stocata(c.tip);
        // Switched on by hand, so that a disabled button afterwards can only come from the check
        // that follows.
        f->Nav->BtnEdit()->SetEnabled(true);
        f->CheckDocBlocat();
        EXPECT_EQ(f->ChkBlocat->Checked(), c.blocat);
        EXPECT_EQ(f->Nav->BtnEdit()->Enabled(), !c.blocat);
        // Once locked, the box cannot be unticked from the window either.
        EXPECT_EQ(f->ChkBlocat->Enabled(), !c.blocat);
    }
}

// ---- the current order ----

TEST_F(OrderWindow, SupplierOrderFromANeedKeepsPartnerNumberCurrencyAndLines)
{
    for (bool necesar : {true, false})
    {
        SCOPED_TRACE(necesar);
        Stocata(8);
        // A row linking a need to the order is what marks it as coming from that need; the order
        // itself is the same in both passes.
        if (necesar)
            Exec("INSERT INTO necesarcmd (codnecesarcmd, codnecesar, codcomanda) VALUES (9001, 1, " +
                 H()->FieldByName("CodComanda")->AsString() + ")");
        // The window was shown before the link existed, so the record change is run again to pick
        // it up.
        f->AfterMasterTableRecordChanged();
        for (TControl *c : {static_cast<TControl *>(f->PPart), static_cast<TControl *>(f->PanelNrDoc),
                            static_cast<TControl *>(f->PMoneda), static_cast<TControl *>(f->PButoane)})
            EXPECT_EQ(c->Enabled(), !necesar) << c->Name().toStdString();
        EXPECT_EQ(f->CmdDinNecesar, necesar);
    }
}

TEST_F(OrderWindow, OperatedClientOrderNotFullyApprovedLosesPrintUnlessAllowed)
{
    for (const char *permis : {"0", "1"})
    {
        SCOPED_TRACE(permis);
        // Constants are set before the order is opened. The order is operated but not billable,
        // the state that withholds printing while approvals are required.
        Seteaza("AprobariCmdCl", "1");
        Seteaza("PrintNeaprobat", permis);
        Stocata(18, "operat = 1, facturabil = 0");
        // showing makes the button visible; the next order made current decides
        f->AfterMasterTableRecordChanged();
        EXPECT_EQ(f->BPrint->Visible(), String(permis) == "1");
    }
    // With approvals off, the same order prints although printing of unapproved ones is still
    // refused.
    Seteaza("AprobariCmdCl", "0");
    Seteaza("PrintNeaprobat", "0");
    Stocata(18, "operat = 1, facturabil = 0");
    f->AfterMasterTableRecordChanged();
    EXPECT_TRUE(f->BPrint->Visible());
}

TEST_F(OrderWindow, NewInternalOrderTakesItsNumberBookFromTheConstant)
{
    for (const char *carnete : {"1", "0"})
    {
        SCOPED_TRACE(carnete);
        Seteaza("CarneteCmdInterna", carnete);
        Fereastra(53);
        // For a new order the constant is copied into the header, and a number taken from the book
        // makes the series read-only.
        EXPECT_EQ(H()->FieldByName("DinCarnet")->AsString(), carnete);
        EXPECT_EQ(f->RSerieDoc->ReadOnly(), String(carnete) == "1");
    }
    // an order being edited keeps its stored value
    Seteaza("CarneteCmdInterna", "1");
    // Stored with 0 while the constant says 1, so the final check can tell a kept value from one
    // filled in again.
    Stocata(53, "dincarnet = 0");
    m->ComandTable->NetEdit();
    f->AfterMasterTableRecordChanged();
    EXPECT_EQ(H()->FieldByName("DinCarnet")->AsInteger(), 0);
}

TEST_F(OrderWindow, CustodyWithAManagementUnitShowsOnlyItAndListsItsTransfers)
{
    Fereastra(57, {}, [](TDataSet *t)
              {
                  // The custody's type chooses the partner side: 2 goes with a management unit and
                  // 1 with a client. It decides the visible panel, the source lookup and the
                  // filter on that lookup.
                  t->FieldByName("TipCustodie")->SetAsInteger(2);
                  t->FieldByName("CodGest")->SetAsInteger(31);
              });
    f->AfterMasterTableRecordChanged();
    EXPECT_TRUE(f->PGest->Visible());
    EXPECT_FALSE(f->PPart->Visible());
    EXPECT_FALSE(f->PSubunit->Visible());
    EXPECT_EQ(f->BSursa->LookupSource(), f->DCTransf);
    ASSERT_NE(TransfDB, nullptr);
    // The filter sits on the shared transfers module, so the lookup lists the transfers of the
    // chosen unit 31.
    EXPECT_EQ(TransfDB->FiltruGest, 31);
    // with a client: the outputs of the partner
    Fereastra(57, {}, [](TDataSet *t)
              {
                  t->FieldByName("TipCustodie")->SetAsInteger(1);
                  t->FieldByName("Partener")->SetAsLargeInt(7001);
              });
    f->AfterMasterTableRecordChanged();
    EXPECT_TRUE(f->PPart->Visible());
    EXPECT_FALSE(f->PGest->Visible());
    // The same button now searches the outputs, filtered by partner 7001 in place of the
    // management unit.
    EXPECT_EQ(f->BSursa->LookupSource(), f->DCIesiri);
    ASSERT_NE(IesiriDB, nullptr);
    EXPECT_EQ(IesiriDB->FiltruPart, 7001);
}

TEST_F(OrderWindow, PlanningVariantLeavesOnlyTermsAcceptedQuantitiesAndOfferUpdates)
{
    // The flag is set on the module before opening. A line is needed too, so that the grid's rules
    // have something to judge.
    Fereastra(18, [](TComandDB *x) { x->ComPlanifVendrik = true; });
    Linie();
    f->AfterMasterTableRecordChanged();
    EXPECT_EQ(Editabile(), (std::set<String>{"Termen", "CantAcceptat"}));
    // Collects the enabled top-level items of the add menu. Comparing the full set catches a
    // command added later and left enabled by mistake.
    std::set<String> active;
    for (int i = 0; i < f->PopUpAdd->Items()->Count(); ++i)
        if (f->PopUpAdd->Items()->Items(i)->Enabled())
            active.insert(f->PopUpAdd->Items()->Items(i)->Caption());
    EXPECT_EQ(active, (std::set<String>{"Actualizare date din oferte"}));
    EXPECT_FALSE(f->PPart->Enabled());
    EXPECT_FALSE(f->RCurs->Enabled());
}

} // namespace

namespace
{
TEST_F(OrderWindow, PartnerAndPartnerDiscountChangesReachThePricesAndTheCaption)
{
    Fereastra(18);
    // Starts at 1 so that the change of partner visibly resets it. Promotional prices applied for
    // the previous partner must not count for the new one.
    Pune("PretPromoAplicat", 1);
    Pune("Partener", 7001);
    // Both the price object and the article search keep their own copy of the partner, and the two
    // have to follow the header together.
    EXPECT_EQ(f->PretObj->CodPart, 7001);
    EXPECT_EQ(f->DocArtObj->FSelArt->CodPart, 7001);
    EXPECT_EQ(H()->FieldByName("PretPromoAplicat")->AsInteger(), 0);
    Pune("DiscountPart", 2.5);
    // The expected text uses the same formatting call, so it holds whatever decimal separator is
    // in force.
    EXPECT_EQ(f->BDiscPart->Caption(), "%Disc: " + FormatFloat("0.##", 2.5));
    // another order made current takes the record's memories afresh
    Pune("ValDiscount", 12.5);
    // Making a record current copies its discount and surcharge into the window's old values, the
    // starting point for noticing later changes.
    f->BaseDSRecordChanged(nullptr);
    EXPECT_DOUBLE_EQ(f->OldValDiscount, 12.5);
    EXPECT_DOUBLE_EQ(f->OldValAdaos, 0);
}
} // namespace

namespace
{
TEST_F(OrderWindow, AnalysisNodeLookupShowsFullNamesOnlyWithTheConstant)
{
    for (const char *complet : {"1", "0"})
    {
        SCOPED_TRACE(complet);
        Seteaza("DenNodCompleta", complet);
        // The view is chosen when the window connects its lookup, so each value of the constant
        // gets a window of its own.
        Fereastra(18);
        ASSERT_TRUE(f->DCAnalizaNod->EnsureConnected());
        EXPECT_EQ(f->DCAnalizaNod->Props()->Info(),
                  String(complet) == "1" ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod);
        // The grid column must use the same lookup, so that a node picked in a line shows the same
        // names.
        EXPECT_EQ(f->Col("CodAnalizaNod")->LookupSource(), f->DCAnalizaNod);
    }
}
} // namespace

namespace
{
TEST_F(OrderWindow, CustodyOffersOnlyReturnableArticlesWhileItsWindowLives)
{
    Fereastra(57);
    ASSERT_NE(ArticoleDB, nullptr);
    // The restriction sits on the shared article module and not on the window, so it would reach
    // other windows if it were not taken back.
    EXPECT_TRUE(ArticoleDB->DoarReturnabile);
    EXPECT_TRUE(ArticoleDB->ViewMic_Obj_Art->UseInfo);
    f.reset();
    // The article module may go away together with the window, so the flag is checked only while
    // the module is still there.
    if (ArticoleDB)
    {
        EXPECT_FALSE(ArticoleDB->DoarReturnabile);
    }
    // A client order opened next must offer the full article list again.
    Fereastra(18);
    ASSERT_NE(ArticoleDB, nullptr);
    EXPECT_FALSE(ArticoleDB->DoarReturnabile);
}
} // namespace
