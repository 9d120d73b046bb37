// The contract window's resource (header, tabs, grids, menus and lookups) and its lifecycle: what creation builds,
// how showing binds the tables and lays the window out for the contract kind, the older contract's data taken over
// at the first activation, the navigator's hooks, the layout parts that follow the header (framework contract,
// article classes, currency, rent-a-car) and the small lookups.
#include "sales/contracts/ContractFrm.h"
#include "sales/LookupConexiuni.h"

#include "sales/contracts/NContractDB.h"
#include "sales/contracts/ContrToWord.h"
#include "sales/contracts/ListContract.h"

#include "lists/ListUtils.h"

#include "documents/CarneteDoc.h"
#include "documents/ControaleDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/obligations/RegFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/utils/QlvDataPanel.h"
#include "integrations/packing/PackingFrm.h"
#include "accounting/treasury/CSitDatorii.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/PersContactFrm.h"
#include "pricing/DiscUnit.h"
#include "pricing/NTaxeDB.h"
#include "production/data/NProdCompDB.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "framework/text/TextModules.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/CheckLst.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include <algorithm>
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// Builds the contract window in code and adapts it to the contract's kind and current record. The
// constructor sets the replaceable hooks, creates the controls, binds the header and calls
// QlvDBEditFormCreate for the helper objects; showing then attaches the detail tables, configures
// those helpers and picks the layout. AfterMasterTableRecordChanged repeats the record-dependent
// part at the end of showing and after the navigator moves, appends or cancels. State is shared
// through the module ContractDB, whose tables, IsRAC flag and back pointer to the window are used
// throughout. Controls must exist before sources are bound, and the tables must be attached before
// the helpers that work on them are set up.
TFrmContract *FrmContract = nullptr;

using doccontrole::Camp;
using doccontrole::Selector;
using doccontrole::Suma;
using intrarifrm::Bifa;
using intrarifrm::Buton;
using intrarifrm::Eticheta;
using intrarifrm::Panou;

// the pick texts of the line type and the price type (ContractFrmLinii.cpp)
namespace liniicontract
{
const std::vector<std::pair<int32_t, String>> &TipuriObiect();
const std::vector<std::pair<int32_t, String>> &TipuriPret();
} // namespace liniicontract

namespace
{
using lookupconexiuni::Conexiune;
using lookupconexiuni::Leaga;

TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

bool InEditare(TDataSource *s)
{
    // A missing source counts as inactive, so the answer is false. Besides edit and insert, the
    // key-search state counts as editing too.
    const TDataSetState st = s ? s->State() : dsInactive;
    return st == dsEdit || st == dsInsert || st == dsSetKey;
}

void Vizibil(std::initializer_list<TControl *> Lista, bool V)
{
    // Null entries are skipped, so a list may name controls that a given layout did not create.
    for (TControl *c : Lista)
        if (c)
            c->SetVisible(V);
}

// A panel shown filling its parent, or hidden without alignment.
void Make(TControl *P1, TControl *P2, bool Arata)
{
    // The hidden panel also gives up alClient, leaving the page to the layout that is shown.
    // Either pointer may be null; ShowPanels passes a null second panel for rent-a-car.
    for (TControl *p : {P1, P2})
    {
        if (!p)
            continue;
        p->SetVisible(Arata);
        p->SetAlign(Arata ? alClient : alNone);
    }
}

// Every "3" of a caption becomes "2".
String FaraTrei(const String &s)
{
    // Used when the second tab is hidden and the third one moves up: "&3.Documente asociate"
    // becomes "&2.Documente asociate", hot key included. The copy is needed because the argument
    // is constant.
    String r = s;
    return r.replace('3', '2');
}
} // namespace

// The order of the calls matters. Controls, pages and grids come first, since the connections and
// the events attach to them and look up grid columns by name. The hooks assigned at the top are
// function members, so the rest of the window reaches dialogs, prices and server procedures
// through them and a caller can put another function in their place.
TFrmContract::TFrmContract(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmContract");
    SetCaption("Contracte");
    SetBounds(20, 20, 1000, 660);
    CreateDSDeFact();
    HookuriFactura();
    HookuriPartener();
    HookuriTrace2();
    // The balance figures come back through the references and are dropped here, so whoever calls
    // this hook receives no values from it.
    SituatieDatorii = [](int64_t part, int32_t moneda, TDateTime data)
    {
        double sold = 0, comercial = 0;
        int32_t depasire = 0, facturi = 0, zile = 0;
        bool blocare = false;
        GetDatoriiPartener(tdClient, part, moneda, data, sold, comercial, depasire, facturi, zile, true, 0, false, 0,
                           blocare, 0, false);
    };
    // Looks the constant up for the working month, or for year 0 and month 0 when no working month
    // object exists. A text that is not a whole number gives the caller's default; "1" gives 1,
    // "abc" gives the default.
    ConstantaLunara = [](const String &s, int64_t implicit) -> int64_t
    {
        const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
        int64_t r = 0;
        return TryStrToInt64(Trim(GetValConstanta(s, an, luna)), r) ? r : implicit;
    };
    Drept = [](const String &d) { return AccesGranted(d); };
    PreiaDatePeTemp = [](int64_t cod) { qlvtools::CallProc("PKG_CONTRACT.PREIADATE_PE_TEMP", {cod}, Qlv32_MainSQLConnection); };
    ActualizeazaContract = [this] { ActualizeazaContract2(); };
    LinieFacturata = [this] { return LinieFacturataImpl(); };
    CereValoareLinie = [this](const String &Camp, const String &Text)
    {
        return TQlvDataPanelFrm::Execute(this, DSContractL, Camp, Text, {}, 100, 100, "CantPret", nullptr, false,
                                         false, false, String(), nullptr, false) == 1;
    };
    PretVanzareLinie = [this](double &PU)
    {
        // False means no price was found and leaves PU as it was: either there is no pricing
        // object, or the price category stayed 0. The header's currency is handed over first,
        // ahead of the category and the price being asked for.
        if (!PretObj)
            return false;
        TDataSet *l = Modul()->ContractL;
        PretObj->Moneda = HI(hc::Moneda);
        bool manual = false;
        PretObj->CatPret = PretObj->GetCatPretVanzare(manual);
        // The category is normally worked out by the pricing object. When that reports a manual
        // choice, the user picks one, anchored at the start date field and titled with the
        // article's name; 0 from either way ends without a price.
        if (manual)
            PretObj->CatPret = PretObj->SelecteazaCatPret(RDataStart, l->Fields(lc::DenObiect)->AsString());
        if (PretObj->CatPret == 0)
            return false;
        PU = PretObj->GetPretVanzare(Modul()->TipDocument());
        return true;
    };
    CautaConstante = [](TQlvDBDataConnection *Sursa, TControl *Ancora) { ArataConstanteLa(Sursa, Ancora); };
    Acum = [] { return Now(); };
    // the panels open 500 pixels left of the window's right edge and 300 above its bottom
    CereValoareRand = [this](const String &Camp, const String &Text)
    {
        return TQlvDataPanelFrm::Execute(this, DsContract1, Camp, Text, {}, Left() + Width() - 500,
                                         Top() + Height() - 300, "CantPret", nullptr, false, false, false, String(),
                                         nullptr, false) == 1;
    };
    CreateUpdatePacking = [this] { createUpdatePacking(); };
    // Adapts the search's callback to the simpler one of this hook, dropping the key character.
    // The caller's function is captured by reference, so it has to stay alive for as long as the
    // search runs.
    CautaArticoleDoc = [this](TDataSet *View, const std::function<void(TDataSet *, bool &)> &Alegere)
    { intrarifrm::CautaCuAlegere(View, bAddSpec, [&Alegere](QChar &, TDataSet *d, bool &poate) { Alegere(d, poate); }); };
    AlegeArticolLinie = [this](TControl *a, int64_t cur, int64_t &cod, String &den)
    { return AlegeArticolLinieImpl(a, cur, cod, den); };
    AlegeContractParametri = [this](TDataSet *v, int64_t &cod) { return AlegeContractParametriImpl(v, cod); };
    RuleazaImportLinii = [](TImportLiniiDoc &i) { i.Execute(false); };
    AlegeContractImport = [this](TDataSet *v, int64_t &cod)
    {
        if (!CautaInView(v, bAddSpec, -1))
            return false;
        // The contract's key is read from column 0, so any view passed to this hook must have the
        // key as its first column. On a cancelled search cod keeps its value.
        cod = v->Fields(0)->AsLargeInt();
        return true;
    };
    AlegeArticolCuOptionale = [this](int64_t &Cod, String &Den) { return AlegeArticolCuOptionaleImpl(Cod, Den); };
    CereNumar = [](const String &t, const String &p, double &v, double mn, double mx)
    { return InputFloatValue(t, p, v, mn, mx); };
    IntervalValid = [this] { return ::IntervalValid(Modul()->Contract1); };
    HookuriDocEmise();
    DCObjEchiv = new TQlvDBDataConnection(this);
    DCObjEchiv->SetName("DCObjEchiv");
    DCObjEchiv->AutoConnect = false;
    // The view of equivalent articles is fetched at the first connection; later ones find the
    // dataset in place and return. The number given to GetView comes from the window's address,
    // cut to its low 30 bits so that it fits a positive 32-bit integer, which lets windows alive
    // together ask for views under different numbers.
    DCObjEchiv->OnConnect = [this](TObject *)
    {
        if (DCObjEchiv->DataSet())
            return;
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
        DCObjEchiv->SetDataSet(ProdCompDB->ViewObiecteEchivalente->GetView(intptr_t(this) & 0x3FFFFFFF));
    };
    AlegeEchivalentArenda = [this](int64_t Obiect, const String &DenObiect, int64_t Curent, int64_t &Cod, String &Den,
                                   double &Paritate)
    { return CautaEchivalentArenda(Obiect, DenObiect, Curent, Cod, Den, Paritate); };
    CreeazaControale();
    CreeazaPagini();
    CreeazaGrile();
    CreeazaLeasing();
    CreeazaLeasingReg();
    CreeazaLeasingFact();
    CreeazaGraficGrile();
    LegaButoaneDoc();
    CreeazaMeniuri();
    CreeazaConexiuni();
    LegaEvenimente();
    FrmContract = this;
    // Without a module the window is still built, but unbound and without its helper objects. The
    // table is attached before the three handlers are set, so the attachment itself does not call
    // them. The handlers can run before QlvDBEditFormCreate has made its objects, which is why
    // they test for them.
    if (ContractDB)
    {
        MainSource()->SetDataSet(ContractDB->Contract);
        Nav->SetDataSource(MainSource());
        MainSource()->SetOnStateChange([this](TObject *s) { BaseDSStateChange(s); });
        MainSource()->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
        MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
        QlvDBEditFormCreate(this);
    }
}

TFrmContract::~TFrmContract()
{
    EliberezaColectii();
    QlvDBEditFormDestroy(this);
    // The global may already point at a window created later, so it is cleared when it still names
    // this one.
    if (FrmContract == this)
        FrmContract = nullptr;
}

TContractDB *TFrmContract::Modul() const
{
    return ContractDB;
}

bool TFrmContract::Abonament() const
{
    return ContractDB && ContractDB->TipDocument() == tipcontr::Abonament;
}

TDataSet *TFrmContract::Antet() const
{
    return ContractDB ? ContractDB->Contract : nullptr;
}

int64_t TFrmContract::HI(int Pozitie) const
{
    TDataSet *h = Antet();
    // Gives 0 when there is no module, the header is closed or the position lies beyond its
    // columns. Callers lean on this: partner 0 means none chosen and contract code 0 means nothing
    // to export.
    return h && h->Active() && Pozitie < h->FieldCount() ? h->Fields(Pozitie)->AsLargeInt() : 0;
}

TQlvDBColumn *TFrmContract::Col(TQlvDBGrid *Grid, const String &Camp) const
{
    // Names are kept in upper case, so "Anexa" and "ANEXA" find the same column. Only grids filled
    // in CreeazaGrile are known; another grid or an absent field gives null, which callers have to
    // test for.
    const auto g = FColoane.find(Grid);
    if (g == FColoane.end())
        return nullptr;
    const auto it = g->second.find(UpperCase(Camp));
    return it == g->second.end() ? nullptr : it->second;
}

void TFrmContract::CreateDSDeFact()
{
    // A table in memory: its fields and its index are defined first and CreateDataSet builds both,
    // after which the index can be selected by name. Assigning the pointer frees the table of an
    // earlier call, so the method may be repeated.
    dsDefact = std::make_unique<TMemTable>(nullptr);
    dsDefact->FieldDefs().Add("CodContract2", ftFloat, 0);
    dsDefact->FieldDefs().Add("Data", ftString, 30);
    dsDefact->FieldDefs().Add("Suma", ftString, 30);
    dsDefact->FieldDefs().Add("Sel", ftBoolean, 0);
    dsDefact->IndexDefs().Add("Cod", "CodContract2");
    dsDefact->CreateDataSet();
    dsDefact->SetIndexName("Cod");
}

void TFrmContract::CreateDSArtCli()
{
    // The order of these five fields is part of the data path. RefreshDsArtCli copies its query's
    // columns here by position, so a field added or moved here needs the same change in that
    // SELECT.
    dsArtCli = std::make_unique<TMemTable>(nullptr);
    dsArtCli->FieldDefs().Add("CodObiect", ftFloat, 0);
    dsArtCli->FieldDefs().Add("Count", ftFloat, 0);
    dsArtCli->FieldDefs().Add("DenArtCli", ftString, 100);
    dsArtCli->FieldDefs().Add("CodExtCli", ftString, 30);
    dsArtCli->FieldDefs().Add("CodLaClient", ftString, 30);
    dsArtCli->IndexDefs().Add("CodObiect", "CodObiect");
    dsArtCli->CreateDataSet();
    dsArtCli->SetIndexName("CodObiect");
}

// ---- the resource

void TFrmContract::CreeazaControale()
{
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1000, 34, alTop);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("Nav");
    Nav->SetParent(PTop);
    Nav->SetAlign(alRight);
    Nav->SetWidth(152);
    Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    BDoc = Buton(this, PTop, "BDoc", "Documente", 2, 4, 70);
    BPrint = Buton(this, PTop, "BPrint", "&Listare", 74, 4, 56);
    // The tag goes to TListContract when BPrintClick prints. The same number is written there for
    // the choice of the list version, so the two are to be kept in step.
    BPrint->SetTag(145);
    BGrafAbon = Buton(this, PTop, "BGrafAbon", "Grafic abonament", 132, 4, 100);
    BGrafAbon->OnClick = [this](TObject *s) { BGrafAbonClick(s); };
    BToWord = Buton(this, PTop, "BToWord", "Word", 540, 4, 50);
    BMaketa = Buton(this, PTop, "BMaketa", "...", 594, 4, 26);
    BExtContr = Buton(this, PTop, "BExtContr", "Info", 624, 4, 40);
    BExtContr->SetHint("Informatii suplimentare document");
    BExtContr->OnClick = [this](TObject *s) { BExtContrClick(s); };
    BQuelvar = Buton(this, PTop, "BQuelvar", "Quelv&ar", 666, 4, 64);
    PBtn = new TQlvNetscapeToolbar(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(PTop);
    PBtn->SetAlign(alNone);
    PBtn->SetBounds(236, 2, 300, 30);

    PHeader = Panou(this, this, "PHeader", String(), 0, 34, 1000, 168, alTop);
    CreeazaControaleStare(this, PHeader, 2, 2, "Contract", 140, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    Eticheta(this, PHeader, "LSerie", "Serie", 232, 5, 30);
    RSerieDoc = Camp(this, PHeader, "RSerieDoc", "SeriaDoc", 264, 3, 40);
    Eticheta(this, PHeader, "LNumar", "Numar", 308, 5, 36);
    RNrDoc = Camp(this, PHeader, "RNrDoc", "NrDoc", 346, 3, 70);
    BCarnetDoc = Selector(this, PHeader, "BCarnetDoc", "Carnet", "CarnetDoc", 420, 2, 100);
    Eticheta(this, PHeader, "LData", "Data", 524, 5, 30);
    RData = Camp(this, PHeader, "RData", "DataDoc", 556, 3, 76);
    ChkOperat = Bifa(this, PHeader, "ChkOperat", "Operat", "Operat", 812, 4, 62);
    ChkBlocat = Bifa(this, PHeader, "ChkBlocat", "Blocat", "Blocat", 874, 4, 62);
    ChkAnulat = Bifa(this, PHeader, "ChkAnulat", "Anulat", "Anulat", 936, 4, 62);
    Eticheta(this, PHeader, "LStart", "Valabil de la", 232, 31, 70);
    RDataStart = Camp(this, PHeader, "RDataStart", "DataStart", 304, 29, 76);
    Eticheta(this, PHeader, "LStop", "pana la", 384, 31, 44);
    RDataStop = Camp(this, PHeader, "RDataStop", "DataStop", 430, 29, 76);
    lPanel20 = Eticheta(this, PHeader, "lPanel20", String(), 512, 31, 60);
    bUpdCfCadru = Buton(this, PHeader, "bUpdCfCadru", "Actualizeaza contracte", 576, 28, 130);
    bAddLinDinCadru = Buton(this, PHeader, "bAddLinDinCadru", "Adauga linia", 708, 28, 80);
    bDelLinDinCadru = Buton(this, PHeader, "bDelLinDinCadru", "Sterge linia", 790, 28, 80);
    bUpdCfCadru->SetHint("Acualizeaza contracte nesemnate generate pe baza curentului contract");
    bAddLinDinCadru->SetHint("Adauga linia curenta in contracte nesemnate generate pe baza curentului contract");
    bDelLinDinCadru->SetHint("Sterge linia curenta in contracte nesemnate generate pe baza curentului contract");
    bUpdCfCadru->OnClick = [this](TObject *s) { bUpdCfCadruClick(s); };
    bAddLinDinCadru->OnClick = [this](TObject *s) { bAddLinDinCadruClick(s); };
    bDelLinDinCadru->OnClick = [this](TObject *s) { bDelLinDinCadruClick(s); };
    Informeaza = [](const String &t) { MultiLangMsgDlg(t, String(), mtInformation, taCenter, {mbOK}, mbOK, 0); };
    AreVoieExplicatii = [] { return AccesGranted("EXPLICCONTR"); };
    CereText = [](const String &t, const String &p, String &v) { return InputStringValue(t, p, v, false, false); };
    AlegeExplicatieLista = [this](const std::vector<String> &v, const String &curent)
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetSorted(true);
        dlg.SetCaption("Explicatii");
        if (PExplicatii)
            dlg.SetWidth(PExplicatii->Width());
        for (const String &t : v)
        {
            auto *item = new TQlvListDlgItem;
            item->Display = t;
            dlg.Add(item);
        }
        // the sorted list's own order: the current explanation preselected, the chosen one found back by its text
        for (int i = 0; i < dlg.Count(); ++i)
            if (dlg.GetItem(i)->Display == curent)
                dlg.SetSelectedIndex(i);
        dlg.SetVisibleItems(int(v.size()) + 1);
        const int r = dlg.Execute(PExplicatii);
        if (r < 0 || r >= dlg.Count())
            return -1;
        // The dialog sorts, so its row numbers differ from those of the caller's list. With {"b",
        // "a"} the user sees "a", "b"; choosing "b" is row 1 in the dialog and 0 in the result.
        // Equal texts give the first of them, and a cancelled dialog gives -1 above.
        return int(std::find(v.begin(), v.end(), dlg.GetItem(r)->Display) - v.begin());
    };

    PPart = Panou(this, PHeader, "PPart", String(), 2, 56, 560, 56);
    BPart = Selector(this, PPart, "BPart", "&Client", "Partener", 2, 2, 300);
    BSold = Buton(this, PPart, "BSold", "Sold", 306, 2, 50);
    LLei = Eticheta(this, PPart, "LLei", "lei", 360, 5, 20);
    DBSold = Camp(this, PPart, "DBSold", "SoldPart", 382, 3, 80);
    DBSold->SetReadOnly(true);
    BSediu = Selector(this, PPart, "BSediu", "Sediul", "CodLocatie", 2, 28, 180);
    BCodFiscal = Selector(this, PPart, "BCodFiscal", "CF", "CodFiscal", 186, 28, 110);
    BContact = Selector(this, PPart, "BContact", "Contact", "CodPersC", 300, 28, 140);
    // the framework contract: not a column of its own on screen, the click writes CODGENERIC
    PCadru = Panou(this, PPart, "PCadru", String(), 444, 28, 114, 26);
    bCadru = new TQlvDBLookup(this);
    bCadru->SetName("bCadru");
    bCadru->SetParent(PCadru);
    bCadru->SetCaption("Contract cadru");
    bCadru->SetBounds(0, 0, 112, 24);
    bCadru->SetText("?");
    // Stays hidden until AfterMasterTableRecordChanged finds a client contract, and then
    // ArataCadru is called with the framework contract's code. The "?" set above is just the
    // starting text.
    PCadru->SetVisible(false);

    BMoneda = Selector(this, PHeader, "BMoneda", "Moneda", "Moneda", 566, 58, 100);
    Eticheta(this, PHeader, "LCurs", "Curs", 670, 61, 30);
    RCurs = Camp(this, PHeader, "RCurs", "Curs", 702, 59, 70);
    BCurs = Buton(this, PHeader, "BCurs", "Curs automat", 776, 58, 80);
    BBanca = Selector(this, PHeader, "BBanca", "Banca", "CodBanca", 858, 58, 90);
    RProc = Camp(this, PHeader, "RProc", "ProcMajCurs", 950, 59, 44);
    chkFactLei = Bifa(this, PHeader, "chkFactLei", "Facturare in lei", "FactLei", 566, 84, 110);
    FLei = Eticheta(this, PHeader, "FLei", "Facturare", 680, 87, 60);
    // CodBanca is edited by three selectors, BBanca, this one and BBancaCurs on the subscription
    // page, and ProcMajCurs by three fields in the same places. They are views of one column each,
    // so a value typed in one is the value of the others.
    BBancaRAC = Selector(this, PHeader, "BBancaRAC", "Banca curs", "CodBanca", 742, 84, 90);
    LMajCurs = Eticheta(this, PHeader, "LMajCurs", "% majorare curs", 836, 87, 90);
    eMajCurs = Camp(this, PHeader, "eMajCurs", "ProcMajCurs", 928, 85, 60);

    PExplicatii = Panou(this, PHeader, "PExplicatii", String(), 2, 114, 400, 26);
    Eticheta(this, PExplicatii, "LExplicatii", "Explicatii", 2, 5, 56);
    cExplicatii = Camp(this, PExplicatii, "cExplicatii", "Explicatii", 60, 3, 200);
    PExplicatii->OnClick = [this](TObject *s) { DBText1Click(s); };
    cExplicatii->OnClick = [this](TObject *s) { DBText1Click(s); };
    DBText1 = Eticheta(this, PExplicatii, "DBText1", String(), 264, 5, 130);
    PAgExp = Panou(this, PHeader, "PAgExp", String(), 404, 114, 200, 26);
    BAgent = Selector(this, PAgExp, "BAgent", "Agent", "Agent", 2, 2, 190);
    lTipLivrare = Eticheta(this, PHeader, "lTipLivrare", "InCoTerms", 608, 117, 60);
    // The number before "==" is what the header stores, the text after it what the user sees.
    // Codes 1 to 11 are also translated in TEContrToWord::V_CONTRACT, by position in an array, so
    // a change here has to be made there too. Code 12 has no text there and leaves its tag without
    // a value.
    cboTipLivrare = iesirifrm::Combo(
        this, PHeader, "cboTipLivrare", "TipLivrare", 670, 114, 320,
        {"0==...", "1==EXW - Ex Works (named place of delivery)", "2==FCA - Free Carrier (named place of delivery)",
         "3==CPT - Carriage Paid To (named place of destination)",
         "4==CIP - Carriage and Insurance Paid to (named place of destination)",
         "5==DAT - Delivered at Terminal (named terminal at port or place of destination)",
         "6==DAP - Delivered at Place (named place of destination)",
         "7==DDP - Delivered Duty Paid (named place of destination)",
         "8==FAS - Free alongside ship (named port of shipment)", "9==FOB - Free on Board (named port of shipment) ",
         "10==CFR - Cost and Freight (named port of destination)",
         "11==CIF - Cost, Insurance and Freight (named port of destination)", "12==XXX - Alti termeni de livrare"});

    PPrelungire = Panou(this, PHeader, "PPrelungire", String(), 2, 142, 200, 24);
    Bifa(this, PPrelungire, "chkAutoPrelungire", "Prelungire automata", "AutoPrelungire", 2, 2, 130);
    PComercial = Panou(this, PHeader, "PComercial", String(), 204, 142, 200, 24);
    RGTipArticol = new TQlvDBActiveRadioGroup(this);
    RGTipArticol->SetName("RGTipArticol");
    RGTipArticol->SetParent(PComercial);
    RGTipArticol->SetBounds(2, 0, 196, 24);
    {
        // Two parallel lists: the first text stores "0", the second "1". DoAspectComerciale reads
        // the stored 1 to switch the lines from the article grid to the grid of article classes.
        TStringList texte, valori;
        texte.Add("Pe articole");
        texte.Add("Pe clase de articole");
        valori.Add("0");
        valori.Add("1");
        RGTipArticol->SetItems(&texte);
        RGTipArticol->SetValues(&valori);
        RGTipArticol->SetDataSource(MainSource());
        RGTipArticol->SetDataField("TipArticol");
    }
    PUM = Panou(this, PHeader, "PUM", String(), 406, 142, 100, 24);
    Eticheta(this, PUM, "LTipUM", "Tip UM", 2, 4, 40);
    PModFact = Panou(this, PHeader, "PModFact", String(), 508, 142, 290, 24);
    // The column Stopaj serves two purposes. Here it holds the invoicing mode of a rent-a-car
    // contract, where 2, monthly, makes DoRacContext show the invoicing day. The selector BStopaj
    // below stores a tax code in the same column, for rent on a supplier contract. The two belong
    // to different contract kinds and must not be offered together.
    TipFacturare = iesirifrm::Combo(this, PModFact, "TipFacturare", "Stopaj", 2, 0, 280,
                                    {"0==-  in avans la fiecare inchiriere   ", "1==-  la sfarsitul inchirierii ",
                                     "2==-  lunar"});
    PZi = Panou(this, PHeader, "PZi", String(), 800, 142, 90, 24);
    Eticheta(this, PZi, "LZi", "Ziua", 2, 4, 30);
    RZi = Camp(this, PZi, "RZi", "ZiFact", 34, 2, 50);
    PFact = Panou(this, PHeader, "PFact", String(), 892, 142, 100, 24);
    // Not bound to any column here. For a land lease the starting choice comes from a constant
    // when the window is shown.
    DocCentralizat = new TQlvDBActiveRadioGroup(this);
    DocCentralizat->SetName("DocCentralizat");
    DocCentralizat->SetParent(PFact);
    DocCentralizat->SetBounds(0, 0, 100, 24);
    {
        TStringList texte;
        texte.Add(" pe linii");
        texte.Add(" similare cu linia curenta");
        texte.Add(" intreg contractul");
        DocCentralizat->SetItems(&texte);
    }
    lrGratie = Eticheta(this, PHeader, "lrGratie", "Zile gratie", 232, 143, 60);
    rGratie = Camp(this, PHeader, "rGratie", "Gratie", 294, 141, 50);
    bAnaliza = Selector(this, PHeader, "bAnaliza", "Analiza", "CodAnaliza", 610, 142, 130);
    // the taxes withheld from a natural person's rent (shown by the partner's kind)
    BStopaj = Selector(this, PHeader, "Stopaj", "Impozit stopaj", "Stopaj", 406, 142, 160);
    BCASS = Selector(this, PHeader, "CASS", "CASS stopaj", "CASS", 570, 142, 160);
    PRac1 = Panou(this, PHeader, "PRac1", String(), 2, 142, 250, 24);
    Eticheta(this, PRac1, "LRac1", "Maxim zile inchiriere masini", 2, 4, 160);
    RMaxZile = Camp(this, PRac1, "RMaxZile", "MaxZileRepla", 166, 2, 60);
    PRac2 = Panou(this, PHeader, "PRac2", String(), 254, 142, 250, 24);
    Eticheta(this, PRac2, "LRac2", "Maxim masini inchiriate simultan", 2, 4, 170);
    RMaxMasini = Camp(this, PRac2, "RMaxMasini", "MaxReplSimultane", 176, 2, 60);
    PValDoc = Suma(this, PHeader, "PValDoc", 880, 114, 110);
    PValoare = Suma(this, PHeader, "PValoare", 880, 88, 110);
    PRest = Suma(this, PHeader, "PRest", 770, 88, 100);
    // shown only where the kind or the header asks for them: the rent-a-car limits, the invoicing day, the grace
    // days of a client contract
    Vizibil({PRac1, PRac2, PZi, lrGratie, rGratie, BStopaj, BCASS}, false);
}

void TFrmContract::CreeazaPagini()
{
    // The pages are created in the order of their numbers, so they take indexes 0 to 3.
    // QlvDBEditFormShow walks these indexes to choose the starting page, and for a land lease it
    // moves the second page behind the third.
    LTabDoc = new TPageControl(this);
    LTabDoc->SetName("LTabDoc");
    LTabDoc->SetParent(this);
    LTabDoc->SetAlign(alClient);
    Tab1 = CardPage(this, LTabDoc, "Tab1", "&1.Articole");
    Tab2 = CardPage(this, LTabDoc, "Tab2", "&2.Conditii comerciale");
    Tab3 = CardPage(this, LTabDoc, "Tab3", "&3.Documente asociate");
    Tab4 = CardPage(this, LTabDoc, "Tab4", "&4.Contabilizare");
    // tab 1: the lines (commercial, subscription and leasing layouts) and the delivery rows
    PCli1 = Panou(this, Tab1, "PCli1", String(), 0, 0, 990, 400);
    // the lines by article or by article class, one of the two filling their place
    TPanel *linii = Panou(this, PCli1, "PLinii", String(), 0, 0, 990, 200, alTop);
    // Starts as the one filling the place, while the class panel has no alignment. InvertVisible
    // later exchanges them according to the header's article type.
    PLArtDoc = Panou(this, linii, "PLArtDoc", String(), 0, 0, 990, 200, alClient);
    PLArtDocClasa = Panou(this, linii, "PLArtDocClasa", String(), 0, 0, 990, 200);
    PLivr = Panou(this, PCli1, "PLivr", String(), 0, 200, 990, 200, alClient);
    PPlata = Panou(this, PLivr, "PPlata", String(), 590, 0, 400, 200, alRight);
    LPlataArenda = Eticheta(this, PPlata, "LPlataArenda", "Plata arenda", 4, 4, 120);
    // the documents of the current land-lease schedule row
    BArendaIn = Buton(this, PPlata, "BArendaIn", "Bon de arenda", 4, 24, 120);
    BArendaIesAE = Buton(this, PPlata, "BArendaIesAE", "Aviz plata natura", 128, 24, 120);
    BArendaIesF = Buton(this, PPlata, "BArendaIesF", "Factura plata natura", 252, 24, 130);
    SplitterRac = new TSplitter(this);
    SplitterRac->SetName("SplitterRac");
    SplitterRac->SetParent(PLivr);
    SplitterRac->SetAlign(alRight);
    PAdd = Panou(this, PLivr, "PAdd", String(), 560, 0, 30, 200, alRight);
    BAddArenda = Buton(this, PAdd, "BAddArenda", "&+", 2, 2, 26);
    QlvDBButton8 = Buton(this, PAdd, "QlvDBButton8", "&-", 2, 30, 26);
    QlvDBButton8->OnClick = [this](TObject *s) { QlvDBButton8Click(s); };
    {
        TPanel *g = Panou(this, PLivr, "PGraficLivr", String(), 400, 0, 160, 200, alRight);
        TipGrafic = new TRadioGroup(this);
        TipGrafic->SetName("TipGrafic");
        TipGrafic->SetParent(g);
        TipGrafic->SetBounds(2, 2, 154, 70);
        for (const char *t : {"zilnic", "saptamanal", "lunar"})
            TipGrafic->Items()->Add(t);
        TipGrafic->OnClick = [this](TObject *s) { TipGraficAfterChange(s); };
        BGen = Buton(this, g, "BGen", "Generare grafic livrare", 2, 74, 154);
        BGen->OnClick = [this](TObject *s) { BGenClick(s); };
        // Makes a hidden list of days to tick. Both lists take the same rectangle under the
        // schedule's type, so at most one of them can be on view at a time.
        auto lista = [this, g](const char *nume, std::initializer_list<const char *> zile)
        {
            auto *c = new TCheckListBox(this);
            c->SetName(nume);
            c->SetParent(g);
            c->SetBounds(2, 100, 154, 96);
            for (const char *z : zile)
                c->Items()->Add(z);
            c->SetVisible(false);
            return c;
        };
        ZileS = lista("ZileS", {"luni", "marti", "miercuri", "joi", "vineri", "sambata", "duminica"});
        ZileL = lista("ZileL", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
                                "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28",
                                "29", "30", "31"});
    }
    PPer = Panou(this, PLivr, "PPer", String(), 0, 0, 200, 30, alTop);
    PRac = Panou(this, PLivr, "PRac", String(), 0, 0, 400, 200, alRight);
    // the remarks panel shows only in the land lease's delivery area
    Panel23 = Panou(this, PCli1, "Panel23", String(), 0, 0, 300, 60);
    RObsC = Camp(this, Panel23, "RObsC", "Obs", 2, 2, 290);
    Panel23->SetVisible(false);
    PCliA1 = Panou(this, Tab1, "PCliA1", String(), 0, 0, 990, 400);
    PCliL1 = Panou(this, Tab1, "PCliL1", String(), 0, 0, 990, 400);
    // tab 2: targets and discount steps; the subscription's billing; the leasing schedule
    PCli2 = Panou(this, Tab2, "PCli2", String(), 0, 0, 990, 400);
    TabCom = new TPageControl(this);
    TabCom->SetName("TabCom");
    TabCom->SetParent(PCli2);
    TabCom->SetAlign(alClient);
    Targete = CardPage(this, TabCom, "Targete", "Targete");
    TTabSheet *discounturi = CardPage(this, TabCom, "Discounturi", "Discounturi");
    LabelDiscZP = Eticheta(this, discounturi, "LabelDiscZP", "Discount zile plata", 4, 4, 120);
    LabelDiscCant = Eticheta(this, discounturi, "LabelDiscCant", "Discount cantitate", 500, 4, 120);
    bAddDiscZP = Buton(this, discounturi, "bAddDiscZP", "+", 130, 2, 24);
    bAddDiscZP->OnClick = [this](TObject *s) { bAddDiscZPClick(s); };
    bDelDiscZP = Buton(this, discounturi, "bDelDiscZP", "-", 156, 2, 24);
    bAddDiscCant = Buton(this, discounturi, "bAddDiscCant", "+", 626, 2, 24);
    bAddDiscCant->OnClick = [this](TObject *s) { bAddDiscCantClick(s); };
    bDelDiscCant = Buton(this, discounturi, "bDelDiscCant", "-", 652, 2, 24);
    QlvDBGlassButton1 = Buton(this, discounturi, "QlvDBGlassButton1", "+", 900, 2, 24);
    QlvDBGlassButton2 = Buton(this, discounturi, "QlvDBGlassButton2", "-", 926, 2, 24);
    rDiscT = Camp(this, discounturi, "rDiscT", "DiscT", 190, 2, 60);
    lDiscTSumaFixa = Eticheta(this, discounturi, "lDiscTSumaFixa", "Suma fixa / UM", 254, 4, 90);
    LDiscTPj = Eticheta(this, discounturi, "LDiscTPj", "%", 254, 4, 20);
    T1 = Eticheta(this, discounturi, "T1", "Trimestrul", 4, 300, 70);
    T2 = Eticheta(this, discounturi, "T2", "Trimestrul", 80, 300, 70);
    T3 = Eticheta(this, discounturi, "T3", "Trimestrul", 156, 300, 70);
    T4 = Eticheta(this, discounturi, "T4", "Trimestrul", 232, 300, 70);
    PCliA2 = Panou(this, Tab2, "PCliA2", String(), 0, 0, 990, 400);
    pAllFactA = Panou(this, PCliA2, "pAllFactA", String(), 0, 0, 300, 120, alLeft);
    pFactPerA = Panou(this, pAllFactA, "pFactPerA", String(), 0, 0, 300, 56, alTop);
    cboTipPerFact = iesirifrm::Combo(this, pFactPerA, "cboTipPerFact", "TipPerFact", 2, 2, 290,
                                     {"0==Facturare la intervale personalizate", "1==Facturare la intervale standard"});
    // The period in months is edited by two controls over the same column and nearly the same
    // spot: this combo with 1, 3, 6 or 12, and the free number RPerFactA. SetVisiblePerFactA shows
    // the one that matches the header's period type.
    cboPerFactA = iesirifrm::Combo(this, pFactPerA, "cboPerFactA", "PerFact", 2, 28, 200,
                                   {"1==Facturare lunara", "3==Facturare trimestriala", "6==Facturare semestriala",
                                    "12==Facturare anuala"});
    lPerFactA = Eticheta(this, pFactPerA, "lPerFactA", "La cate luni", 2, 31, 70);
    RPerFactA = Camp(this, pFactPerA, "RPerFactA", "PerFact", 74, 29, 50);
    PFactLeiA = Panou(this, pAllFactA, "PFactLeiA", String(), 0, 56, 300, 64, alTop);
    LLuniFactA = Eticheta(this, PFactLeiA, "LLuniFactA", "Facturare", 2, 0, 60);
    cbFactLeiA = iesirifrm::Combo(this, PFactLeiA, "cbFactLeiA", "FactLei", 2, 8, 290,
                                  {"0==Facturare in moneda contractului", "1==Facturare in lei la cursul zilei",
                                   "2==Facturare in lei la cursul favorabil"});
    BBancaCurs = Selector(this, PFactLeiA, "BBancaCurs", "Banca curs facturare", "CodBanca", 2, 34, 200);
    lMajCursA = Eticheta(this, PFactLeiA, "lMajCursA", "% majorare curs", 2, 61, 90);
    rMajCursA = Camp(this, PFactLeiA, "rMajCursA", "ProcMajCurs", 96, 60, 60);
    PCursFact = Panou(this, PCliA2, "PCursFact", String(), 300, 0, 200, 30);
    PRacAbo = Panou(this, PCliA2, "PRacAbo", String(), 0, 300, 990, 100, alBottom);
    SRacAbo = Panou(this, PCliA2, "SRacAbo", String(), 0, 298, 990, 2, alBottom);
    QlvDBTouchButton2 = Buton(this, PRacAbo, "QlvDBTouchButton2", "Preluare#articole#din#oferte", 880, 4, 100);
    QlvDBTouchButton2->SetAlign(alRight);
    QlvDBTouchButton2->OnClick = [this](TObject *s) { OptionaleClick(s); };
    PCliL2 = Panou(this, Tab2, "PCliL2", String(), 0, 0, 990, 400);
    // tab 3: documents generated from the contract
    PDocInt = Panou(this, Tab3, "PDocInt", String(), 0, 0, 990, 200, alTop);
    PDocIes = Panou(this, Tab3, "PDocIes", String(), 0, 200, 990, 200, alClient);
    PBInt = Panou(this, PDocInt, "PBInt", String(), 0, 0, 990, 30, alTop);
    PBIes = Panou(this, PDocIes, "PBIes", String(), 0, 0, 990, 30, alTop);
    PNoteCredit = Panou(this, Tab3, "PNoteCredit", String(), 0, 0, 990, 30, alBottom);
    bNCTrim = Buton(this, PNoteCredit, "bNCTrim", "Generare nota credit#trimestriala", 2, 2, 160);
    bNCTrim->OnClick = [this](TObject *s) { bNCTrimClick(s); };
    PBtnDoc = Panou(this, Tab3, "PBtnDoc", String(), 0, 0, 990, 30, alBottom);
    int x = 2;
    for (const char *n : {"BFactMPF", "BNaturaF", "BNaturaFAEF", "BFactGC", "BFactAC", "BFactC", "BAEC", "BFactFAEC",
                          "BComLivr", "BFactGF", "BFactAF", "BFactF", "BAEF", "BFactFAEF", "BFactMPC", "BComMPC",
                          "BNaturaC", "BNaturaFAEC", "BComAchiz"})
    {
        // The caption is the name without its first letter, as Copy counts from 1: "BFactMPF"
        // shows "FactMPF". Buttons are 50 wide with a gap of 2, so they start at 2, 54, 106 and so
        // on. DoBFact finds them again by these names.
        BtnDoc[n] = Buton(this, PBtnDoc, n, Copy(String(n), 2, 20), x, 2, 50);
        x += 52;
    }
    // The left edge of 0 is provisional; DoBFact moves both delete buttons to the right edge of
    // their panels.
    BDelDocF = Buton(this, PDocInt, "BDelDocF", "Sterge", 0, 2, 60);
    BDelDocC = Buton(this, PDocIes, "BDelDocC", "Sterge", 0, 2, 60);
    // the buttons of the lines, on their own bar above the lines' grids (over them they hid the columns' titles)
    TPanel *butoane = Panou(this, Tab1, "PBtnLinii", String(), 0, 0, 990, 28, alTop);
    // the harvest years of a land lease
    Recolte = new TComboBox(this);
    // Stays hidden here. Its number of items is what the module asks for through NrRecolte, so the
    // list decides whether a land lease can take new lines.
    Recolte->SetName("Recolte");
    Recolte->SetParent(butoane);
    Recolte->SetStyle(csDropDownList);
    Recolte->SetBounds(4, 3, 90, 22);
    Recolte->SetVisible(false);
    Recolte->OnChange = [this](TObject *) { RecolteChange(); };
    bAddSpec = Buton(this, butoane, "bAddSpec", "&Adaug", 910, 1, 60);
    bAddArt = Buton(this, butoane, "bAddArt", "&+", 690, 1, 26);
    BDelArt = Buton(this, butoane, "BDelArt", "&-", 718, 1, 26);
    Optionale = Buton(this, butoane, "Optionale", "Optionale", 830, 1, 76);
    Optionale->OnClick = [this](TObject *s) { OptionaleClick(s); };
    BMasaA = Buton(this, butoane, "BMasaA", "Masa totala ", 606, 1, 80);
    BMasaA->OnClick = [this](TObject *s) { BMasaAClick(s); };
    // no kind of this window shows it
    BMasaA->SetVisible(false);
    packingBtn = Buton(this, butoane, "packingBtn", "Packing", 750, 1, 76);
    packingBtn->SetHint("Packing list");
    bAddSpecA = Buton(this, PCliA1, "bAddSpecA", "&Adaug", 910, 1, 60);
    bAddSpecA->SetVisible(false);
    packingBtn->OnClick = [this](TObject *s) { packingBtnClick(s); };
    // DoRacContext shows these for a rent-a-car contract; the two panels are hidden again when the
    // record is not one.
    Vizibil({BGrafAbon, PRacAbo, SRacAbo}, false);
}

void TFrmContract::CreeazaGrile()
{
    struct TDef
    {
        const char *Camp, *Titlu;
    };
    auto grila = [this](TQlvDBGrid *&g, TWinControl *p, const char *nume, TDataSource *s,
                        std::initializer_list<TDef> coloane, TAlign al = alClient)
    {
        g = iesirifrm::Grila(this, p, nume, s, al);
        // Columns start 70 wide and are entered in FColoane under their upper-case name, which is
        // the only way Col can find them. A column that is not a TQlvDBColumn stays in the grid
        // but is unknown to Col.
        for (const TDef &d : coloane)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(AdaugaColoana(g, d.Camp, d.Titlu, 70)))
                FColoane[g][UpperCase(d.Camp)] = c;
    };
    // The sources have no tables yet; QlvDBEditFormShow attaches them. Several grids share one
    // source, and so one current row: the four line grids use DSContractL, the delivery and both
    // gift grids DsContract1, and the schedules of the three layouts DsContract2. A handler on one
    // of these sources therefore serves every layout.
    DSContab = intrarifrm::Sursa(this, "DSContab");
    DSContractRAC = intrarifrm::Sursa(this, "DSContractRAC");
    DsContract1 = intrarifrm::Sursa(this, "DsContract1");
    DSSediiFact = intrarifrm::Sursa(this, "DSSediiFact");
    DsContract2 = intrarifrm::Sursa(this, "DsContract2");
    DSContractL = intrarifrm::Sursa(this, "DSContractL");
    DSContractT = intrarifrm::Sursa(this, "DSContractT");
    DSContractV = intrarifrm::Sursa(this, "DSContractV");
    DSContractC = intrarifrm::Sursa(this, "DSContractC");
    DSContractC0 = intrarifrm::Sursa(this, "DSContractC0");
    DSContractX = intrarifrm::Sursa(this, "DSContractX");
    DSContractXX = intrarifrm::Sursa(this, "DSContractXX");
    DSDocF = intrarifrm::Sursa(this, "DSDocF");
    DSDocC = intrarifrm::Sursa(this, "DSDocC");
    DSExtMaster = intrarifrm::Sursa(this, "DSExtMaster");
    DSExtDetail = intrarifrm::Sursa(this, "DSExtDetail");
    grila(LArtDoc, PLArtDoc, "LArtDoc", DSContractL,
          {{"IndexLocal", "Nr"},           {"DenObiect", "Articol"},          {"DenUM", "UM"},
           {"Cant", "Cantitate"},          {"CantGlobal", "Cant.globala"},   {"CantUnitar", "Cant.unitara"},
           {"Pret", "Pret"},               {"AdDim", "%Ad/Dim"},             {"ProcDisc", "%Discount"},
           {"PU", "PU"},                   {"PretStandard", "Pret standard"}, {"Valoare", "Valoare"},
           {"Lansare", "Lansare"},         {"Anexa", "Anexa"},               {"DataStart", "Data start"},
           {"DataStop", "Data stop"},      {"ZileL", "Zile livrare"},        {"ZileC", "Zile plata"},
           {"DenArtCli", "Denumire la client"}, {"CodExtCli", "Cod la client"}, {"CodLaClient", "Cod Ext.Cli."},
           {"TipObiect", "Tip linie"},     {"Stare", "Stare"},               {"VerifUMA", "Verif.UMA"},
           {"Obs", "Observatii"}, {"Utilaj", "Aparat masura/Utilaj"}});
    // The colour depends on the line's own number. The table is read through the module, and
    // painting can happen before it is open or while it has no rows, hence the tests.
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        TDataSet *l = Modul() ? Modul()->ContractL : nullptr;
        if (l && l->Active() && !l->IsEmpty())
            c->Brush()->SetColor(CuloareLinie(l->Fields(lc::IndexLocal)->AsLargeInt()));
    };
    // the hectares of a supplier contract show only there
    for (const char *c : {"CantGlobal", "CantUnitar"})
        Col(LArtDoc, c)->SetVisible(false);
    grila(LArtDocClasa, PLArtDocClasa, "LArtDocClasa", DSContractL,
          {{"IndexLocal", "Nr"}, {"Den_ClaseA", "Clasa"}, {"Cant", "Cantitate"}, {"ProcDisc", "%Discount"}});
    grila(gLivr, PLivr, "gLivr", DsContract1,
          {{"DENOBIECT", "Articol"},        {"DENOBIECTSEC", "Articol sec."}, {"LIMITACADOUSEC", "Limita cadou"},
           {"CANT", "Cantitate"},           {"SEDIULIVRARE", "Sediu livrare"}, {"DATALIVR", "Data livrare"},
           {"VALTARGET", "Val.target"},     {"NRDOCINTR", "Doc.intrare"},     {"NRDOCIES", "Doc.iesire"}});
    grila(LArtDocA, PCliA1, "LArtDocA", DSContractL,
          {{"IndexLocal", "Nr"}, {"DenObiect", "Articol"}, {"Cant", "Cantitate"}, {"Pret", "Pret"}, {"PU", "PU"},
           {"TipPret", "Tip pret"}, {"Utilaj", "Aparat masura"}, {"CodCentru", "Centru cost"}});
    // the gift grids choose the gift and the secondary article by their name columns
    grila(GArtCant, Targete, "GArtCant", DsContract1,
          {{"DenObiect", "Articol"}, {"Cant", "Cantitate"}, {"DenCadou", "Articol cadou"},
           {"DenObiectSec", "Articol secundar"}},
          alTop);
    grila(GArtCantClasa, Targete, "GArtCantClasa", DsContract1,
          {{"Den_ClaseA", "Clasa"}, {"Cant", "Cantitate"}, {"DenCadou", "Articol cadou"},
           {"DenObiectSec", "Articol secundar"}},
          alTop);
    PGArtCant = nullptr;
    PGArtCantClasa = nullptr;
    grila(GVolum, Targete, "GVolum", DSContractV, {{"Valoare", "Valoare"}, {"ProcDisc", "%Discount"}}, alTop);
    {
        TPanel *pc = intrarifrm::Panou(this, Targete, "PBtnCantC", String(), 0, 0, 400, 26, alTop);
        QlvDBButton6 = intrarifrm::Buton(this, pc, "QlvDBButton6", "-", 2, 1, 26);
    }
    grila(GCantC, Targete, "GCantC", DSContractC0, {{"Cant", "Cantitate"}, {"ProcDisc", "%Discount"}}, alTop);
    grila(GTermen, Targete, "GTermen", DSContractT,
          {{"Zile", "Zile max"}, {"TermenFix", "Termen fix"}, {"ProcValDoc", "%Val.doc."}, {"Discount", "%"},
           {"ValDiscount", "Suma fixa/UM"}},
          alTop);
    grila(GCant, Targete, "GCant", DSContractC, {{"CantMin", "Cantitate"}, {"Discount", "%"},
                                                  {"ValDiscount", "Suma fixa/UM"}}, alTop);
    grila(GridOblig, PCli2, "GridOblig", DsContract2,
          {{"Data", "Data"}, {"Suma", "Suma"}, {"ProcValDoc", "%"}, {"Facturat", "Nota de credit"},
           {"FacturatT", "NC trimestriala"}},
          alBottom);
    {
        TPanel *px = intrarifrm::Panou(this, Targete, "PBtnContrX", String(), 0, 0, 400, 26, alTop);
        BDelAll = intrarifrm::Buton(this, px, "BDelAll", "Sterge tot", 2, 1, 80);
        BDelAll->OnClick = [this](TObject *s) { BDelAllClick(s); };
        bImp = intrarifrm::Buton(this, px, "bImp", "Imp. din alt contr", 84, 1, 110);
        bImp->OnClick = [this](TObject *s) { bImpClick(s); };
        BDelX = intrarifrm::Buton(this, px, "BDelX", "-", 196, 1, 26);
        BDelX->OnClick = [this](TObject *s) { BDelXClick(s); };
    }
    grila(GContrX, Targete, "GContrX", DSContractX,
          {{"ValMin", "Val.minima"}, {"CorectiePU", "Dif.PU"}, {"ProcPU", "%PU"}}, alTop);
    grila(GContrXX, Targete, "GContrXX", DSContractXX,
          {{"Parametru", "Parametru"}, {"ValStart", "Val.start"}, {"ValStop", "Val.stop"}, {"Abatere", "Abatere"},
           {"Corectie", "CorectieVal"}, {"StartCorectie", "Start.val"}, {"Proc", "Corectie%"},
           {"StartProc", "Start.%"}, {"Generare", "Grafic->"}},
          alTop);
    // The grid has one event for the buttons of all its columns, so the handler looks at the
    // selected field and reacts to "Generare" alone.
    GContrXX->OnEditButtonClick = [this](TObject *s)
    {
        if (TField *f = GContrXX->SelectedField(); f && UpperCase(f->FieldName()) == "GENERARE")
            GContrXXEditButtonClick(s);
    };
    GContrXX->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // clNone means the rule asks for no colour, and the cell keeps the brush the grid had
        // chosen.
        if (const TColor k = CuloareRegulaCalitate(Modul() ? Modul()->ContractXX : nullptr); k != clNone)
            c->Brush()->SetColor(k);
    };
    grila(GridObligA, PCliA2, "GridObligA", DsContract2,
          {{"Data", "Data facturare"}, {"DataStop", "Pana la:"}, {"Suma", "Suma"}, {"Suspendat", "Suspendat"},
           {"Facturat", "Facturat"}, {"NrDoc", "Nr.factura"}, {"DataDoc", "Data factura"}, {"ValDoc", "Valoare "},
           {"SubunitDoc", "Subunitate"}, {"FacturatT", "NC trimestriala"}});
    grila(GridSediiA, PCliA1, "GridSediiA", DSSediiFact, {{"Adresa", "Sediu"}}, alBottom);
    // the "+" of these bars adds nothing
    auto bara = [this](TWinControl *p, const char *nume, TQlvGlassButton *&plus, const char *numePlus,
                       TQlvGlassButton *&minus, const char *numeMinus)
    {
        TPanel *pb = intrarifrm::Panou(this, p, nume, String(), 0, 0, 120, 26, alTop);
        plus = intrarifrm::Buton(this, pb, numePlus, "+", 2, 1, 26);
        minus = intrarifrm::Buton(this, pb, numeMinus, "-", 30, 1, 26);
    };
    bara(PRac, "PBtnRac", QlvDBButton11, "QlvDBButton11", QlvDBButton10, "QlvDBButton10");
    bara(PRacAbo, "PBtnRacAbo", QlvDBButton15, "QlvDBButton15", QlvDBButton14, "QlvDBButton14");
    grila(GRac, PRac, "GRac", DSContractRAC, {{"Obs", "Oferta"}});
    grila(gRacAbo, PRacAbo, "gRacAbo", DSContractRAC, {{"Obs", "Oferta"}});
    grila(GContabilizare, Tab4, "GContabilizare", DSContab,
          {{"TipLinie", "Tip"}, {"Facturat", "Facturat"}, {"NrDoc", "Nr.doc"}, {"DataDoc", "Data doc"},
           {"Data", "Data"}, {"Curs", "Curs"}, {"Suma", "Suma"}, {"OldCurs", "Curs vechi"}});
    grila(grdContract1, PCliL1, "grdContract1", DSContractL,
          {{"DenObiect", "Articol"}, {"Cant", "Cantitate"}, {"Pret", "Pret"}});
    grila(GLeasing, PCliL2, "GLeasing", DsContract2,
          {{"IndexLocal", "Nr."}, {"Data", "Data"}, {"Suma", "Transa"}, {"Dobanda", "Dob."}, {"Asigurare", "Asig."},
           {"Total", "Rata"}, {"Facturat", "Facturat"}, {"NrDoc", "Nr.factura"}, {"DataDoc", "Data fact."}});
    // Both document grids have the same columns. The pair holds the address of the member pointer,
    // because the helper stores the new grid through it; comparing that address then chooses the
    // panel and the component name.
    for (auto [g, s] : {std::pair{&GFactFurn, DSDocF}, {&GFactCli, DSDocC}})
        grila(*g, g == &GFactFurn ? PDocInt : PDocIes, g == &GFactFurn ? "GFactFurn" : "GFactCli", s,
              {{"AutoNumbering", "Nr"}, {"CodPart", "Partener"}, {"NrDoc", "Document"}, {"DataDoc", "Data"},
               {"TipFact", "Tip"}, {"ValDoc", "Valoare"}, {"TVADoc", "TVAinclus"}, {"Obs", "Observatii"}});
}

void TFrmContract::CreeazaMeniuri()
{
    PopupDoc = new TPopupMenu(this);
    PopupDoc->SetName("PopupDoc");
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    Constante1 = intrarifrm::Meniu(this, PopupLink, "Constante1", "Constante  Quelvar");
    SalvareSABLONnou1 = intrarifrm::Meniu(this, PopupLink, "SalvareSABLONnou1", "Salvare SABLON");
    SalvareSABLONnou1->OnClick = [this](TObject *s) { SalvareSABLONnou1Click(s); };
    ImportdinSABLON1 = intrarifrm::Meniu(this, PopupLink, "ImportdinSABLON1", "Import din SABLON");
    ImportdinSABLON1->OnClick = [this](TObject *s) { ImportdinSABLON1Click(s); };
    TabeleQuelvar1 = intrarifrm::Meniu(this, PopupLink, "TabeleQuelvar1", "Tabele Quelvar");
    TabeleQuelvar1->OnClick = [this](TObject *s) { TabeleQuelvar1Click(s); };
    Mesagerie1 = intrarifrm::Meniu(this, PopupLink, "Mesagerie1", "Mesagerie");
    Mesagerie1->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    PopupQuelvar = new TPopupMenu(this);
    PopupQuelvar->SetName("PopupQuelvar");
    SalvareDate = intrarifrm::Meniu(this, PopupQuelvar, "SalvareDate", "Salvare de avarie");
    SalvareDate->OnClick = [this](TObject *s) { SalvareDateClick(s); };
    Restaurare = intrarifrm::Meniu(this, PopupQuelvar, "Restaurare", "Restaurare stare avarie");
    Restaurare->OnClick = [this](TObject *s) { RestaurareClick(s); };
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    PopUpAdd->OnPopup = [this](TObject *) { PopUpAddPopup(); };
    auto m = [this](const char *nume, const char *text) { return intrarifrm::Meniu(this, PopUpAdd, nume, text); };
    PreArtDePeOfe = m("PreArtDePeOfe", "Preluare articole de pe oferte");
    Preluarearticoledepeoferteclienti1 =
        m("Preluarearticoledepeoferteclienti1", "Preluare articole de pe oferte clienti");
    for (TMenuItem *i : {PreArtDePeOfe, Preluarearticoledepeoferteclienti1})
        i->OnClick = [this](TObject *s) { PreArtDePeOfeClick(s); };
    PreArtDePeContrCadru = m("PreArtDePeContrCadru", "Preluare articole de pe contracte cadru");
    PreArtDePeContrCadru->OnClick = [this](TObject *s) { PreArtDePeContrCadruClick(s); };
    PreArtDePeContract = m("PreArtDePeContract", "Preluare articole de pe contracte");
    PreArtDePeContract->OnClick = [this](TObject *s) { PreArtDePeContractClick(s); };
    PrelArtDePeCmdCli = m("PrelArtDePeCmdCli", "Preluare articole de pe comenzi clienti");
    PrelArtDePeCmdCli->OnClick = [this](TObject *s) { PrelArtDePeCmdCliClick(s); };
    PreArtDePeIntr = m("PreArtDePeIntr", "Preluare articole de pe facturi de la furnizori");
    PreArtDePeIntr->OnClick = [this](TObject *s) { PreArtDePeIntrClick(s); };
    PropagaCondDisc = m("PropagaCondDisc", "Propaga conditii de discount de pe linia curenta");
    PropagaCondDisc->OnClick = [this](TObject *s) { PropagaCondDiscClick(s); };
    ImportcontracteinformatXLS1 = m("ImportcontracteinformatXLS1", "Import contracte in format XLS");
    ArtCuOptionale = m("ArtCuOptionale", "Articole cu optionale asociate");
    ArtCuOptionale->OnClick = [this](TObject *s) { ArtCuOptionaleClick(s); };
    OptionalePtLiniaCurenta = m("OptionalePtLiniaCurenta", "Optionale pentru linia curenta");
    Importarticoledepeiesiricatreclientulcurent1 = m("Importarticoledepeiesiricatreclientulcurent1",
                                                     "Import articole de pe iesiri catre clientul curent");
    Importarticoledepeiesiricatreclientulcurent1->OnClick = [this](TObject *s)
    { Importarticoledepeiesiricatreclientulcurent1Click(s); };
    OptionalePtLiniaCurenta->OnClick = [this](TObject *s) { OptionalePtLiniaCurentaClick(s); };
    ExportcatresistemulTRACE21 =
        intrarifrm::Meniu(this, PopupDoc, "ExportcatresistemulTRACE21", "Export catre sistemul TRACE2");
    // These entries depend on the contract's kind or on a constant, so they start hidden and
    // QlvDBEditFormShow turns on the ones that apply. The other entries of the add menu are on
    // offer for all kinds.
    for (TMenuItem *i : {Preluarearticoledepeoferteclienti1, PreArtDePeContrCadru, PreArtDePeContract,
                         PrelArtDePeCmdCli, PropagaCondDisc, ImportcontracteinformatXLS1, ArtCuOptionale,
                         OptionalePtLiniaCurenta, ExportcatresistemulTRACE21})
        i->SetVisible(false);
}

void TFrmContract::CreeazaConexiuni()
{
    // The function passed here runs when the connection is made, not now. It allocates the shared
    // module if needed and takes the small view from it, so a lookup that is not used costs no
    // query while the window opens. The connections below follow the same pattern.
    Conexiune(this, DCPart, "DCPart",
              [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  c->SetDataSet(DBPart->ViewMic->GetView(0));
              });
    Conexiune(this, DCMonede, "DCMonede",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Main());
                  c->SetDataSet(DBMonede->ViewMic->GetView(0));
              });
    // the sites with their default agents for supplier and client contracts, the partner's sites for the others
    Conexiune(this, DsLocatii, "DsLocatii",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  // The kind is read when the lookup connects, not when the window is built.
                  // Without a module it is 0, which leads to the partner's plain sites.
                  const int32_t tip = ContractDB ? ContractDB->TipDocument() : 0;
                  c->SetDataSet(tip == tipcontr::Furnizor || tip == tipcontr::Client
                                    ? DBPart->ViewPromoOf->GetView(0)
                                    : DBPart->ViewMicLocatiiPart->GetView(0));
              });
    Conexiune(this, DSCodFiscal, "DSCodFiscal",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Main());
                  c->SetDataSet(DBPart->ViewMicCodFisc->GetView(0));
              });
    Conexiune(this, DSPersC, "DSPersC",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, Main());
                  c->SetDataSet(DBPersContact->ViewMicContactPart->GetView(0));
              });
    Conexiune(this, DCPers, "DCPers",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, Main());
                  // Set before the agents' view is requested. DBPers is shared by the whole
                  // program and nothing here sets the value back.
                  DBPers->Agent = 1;
                  c->SetDataSet(DBPers->ViewMic_Agenti->GetView(0));
              });
    Conexiune(this, DCCarnetDoc, "DCCarnetDoc",
              [](TQlvDBDataConnection *c)
              {
                  // With no module or no document book the connection is left without a dataset.
                  if (ContractDB && ContractDB->CarnetContract())
                      c->SetDataSet(ContractDB->CarnetContract()->ViewCarnet());
              });
    Conexiune(this, DCConst, "DCConst",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ConstDB, &TConstDB::Make, Main());
                  c->SetDataSet(ConstDB->ViewMicLaGram->GetView(0));
              });
    Conexiune(this, DCCadru, "DCCadru",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Main());
                  c->SetDataSet(ProiectSecDB->ViewMicCCadru->GetView(0));
              });
    Conexiune(this, DCAccize, "DCAccize",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBTaxe, &TDBTaxe::Make, Main());
                  c->SetDataSet(DBTaxe->ViewMicImpoz->GetView(0));
              });
    Conexiune(this, dcOptionale, "dcOptionale",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Main());
                  c->SetDataSet(ProiectSecDB->ViewMicOptionale->GetView(0));
              });
    CreeazaConexiuniLinii();
    CreeazaConexiuniAntet();
    CreeazaConexiuniUtilaje();
    // Ties each selector to its connection, the key column it stores and the column or columns it
    // shows; "NUME;PRENUME" shows two. These lines come after the connections exist, as the
    // pointers are filled by the calls above. Both withheld taxes pick from the same tax
    // connection.
    Leaga(BPart, DCPart, "CODPART", "DEN_PART");
    Leaga(BStopaj, DCAccize, "CODTAXA", "DEN_TAXA");
    Leaga(BCASS, DCAccize, "CODTAXA", "DEN_TAXA");
    Leaga(BSediu, DsLocatii, "CODAGENDA", "OBS");
    Leaga(BCodFiscal, DSCodFiscal, "COD_CODFISCAL", "CODFISCAL");
    Leaga(BContact, DSPersC, "CODPERSC", "NUME;PRENUME");
    Leaga(BMoneda, DCMonede, "CODMONEDA", "SIMBOL");
    Leaga(BAgent, DCPers, "CODPERS", "NUME;PRENUME");
    Leaga(BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE");
}

void TFrmContract::LegaEvenimente()
{
    Nav->BeforeOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavBeforeOperation(o, op); };
    Nav->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavAfterOperation(o, op); };
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnActivate = [this](TObject *s) { QlvDBEditFormActivate(s); };
    QlvDBGlassButton1->OnClick = [this](TObject *) { QlvDBGlassButton1Click(); };
    BDoc->OnClick = [this](TObject *) { BDocClick(); };
    BToWord->OnClick = [this](TObject *) { BToWordClick(); };
    BAddArenda->OnClick = [this](TObject *s) { BAddArendaClick(s); };
    gLivr->OnEditButtonClick = [this](TObject *)
    {
        if (TField *f = gLivr->SelectedField(); f && f->Index() == lc::DenObiectSec)
            GetEchiv();
    };
    BMaketa->OnClick = [this](TObject *s) { BMaketaClick(s); };
    for (TQlvGlassButton *b : {bAddSpec, bAddSpecA})
        b->OnClick = [this](TObject *s) { bAddSpecClick(s); };
    for (TQlvGlassButton *b : {QlvDBButton6, QlvDBGlassButton2})
        b->OnClick = [this](TObject *s) { QlvDBButton6Click(s); };
    for (TQlvGlassButton *b : {QlvDBButton10, QlvDBButton14})
        b->OnClick = [this](TObject *s) { QlvDBButton10Click(s); };
    Constante1->OnClick = [this](TObject *) { Constante1Click(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    BSold->OnClick = [this](TObject *) { BSoldClick(); };
    bCadru->OnClick = [this](TObject *s) { bCadruClick(s); };
    ExportcatresistemulTRACE21->OnClick = [this](TObject *) { DoExportTrace2(false); };
    BPart->OnClick = [this](TObject *s) { BPartClick(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    BSediu->OnClick = [this](TObject *s) { BSediuClick(s); };
    BSediu->OnComeback = [this](TObject *s) { BSediuComeback(s); };
    BContact->OnClick = [this](TObject *s) { BContactClick(s); };
    BCodFiscal->OnClick = [this](TObject *s) { BCodFiscalClick(s); };
    bDelDiscZP->OnClick = [this](TObject *s) { bDelDiscZPClick(s); };
    bDelDiscCant->OnClick = [this](TObject *s) { bDelDiscCantClick(s); };
    BQuelvar->OnClick = [this](TObject *s) { BQuelvarClick(s); };
    LPlataArenda->OnClick = [this](TObject *s) { LPlataArendaClick(s); };
    // The four line grids share one handler, and each passes itself instead of the event's sender,
    // so the handler knows which layout was clicked.
    for (TQlvDBGrid *g : {LArtDoc, LArtDocA, LArtDocClasa, grdContract1})
        g->OnEditButtonClick = [this, g](TObject *) { LArtDocEditButtonClick(g); };
    if (TQlvDBColumn *c = Col(LArtDoc, "Lansare"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns9TitleButtonClick(s); };
    if (TQlvDBColumn *c = Col(LArtDoc, "Utilaj"))
    {
        // Gives the column's title an active button, so that a click on the title can start an
        // action for the column.
        auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
        t->ButtonProps().SetActive(true);
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocUtilajTitleButtonClick(s); };
    }
    if (TQlvDBColumn *c = Col(LArtDocA, "CodCentru"))
        static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps().SetActive(true);
    if (TQlvDBColumn *c = Col(LArtDocA, "CodCentru"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocAColumns21TitleButtonClick(s); };
    if (TQlvDBColumn *c = Col(LArtDoc, "ProcDisc"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocDiscTitleButtonClick(s); };
    if (TQlvDBColumn *c = Col(LArtDoc, "AdDim"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocAdDimTitleButtonClick(s); };
    if (TQlvDBColumn *c = Col(LArtDoc, "VerifUMA"))
    {
        auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
        t->ButtonProps().SetCaption("Verif.UMA");
        t->ButtonProps().SetActive(true);
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocVerifUMATitleButtonClick(s); };
    }
    // the columns whose edit button picks or toggles their value
    for (auto [g, camp] : {std::pair{LArtDoc, "TipObiect"}, {LArtDoc, "Stare"}, {LArtDoc, "VerifUMA"},
                           {LArtDocA, "TipPret"}, {LArtDocA, "Utilaj"}, {LArtDoc, "Utilaj"}, {GArtCant, "DenCadou"},
                           {GArtCant, "DenObiectSec"}, {GArtCantClasa, "DenCadou"}, {GArtCantClasa, "DenObiectSec"}})
        if (TQlvDBColumn *c = Col(g, camp))
            c->SetQlvButtonStyle(cbsLookupOnly);
    // The table keeps the number and the grid shows the text paired with it. The pairs come from
    // the lines' own code, so the grid and the picking of a value share one list.
    if (TQlvDBColumn *c = Col(LArtDoc, "TipObiect"))
        for (const auto &[v, t] : liniicontract::TipuriObiect())
            c->ValueTexts.push_back({IntToStr(v), t});
    if (TQlvDBColumn *c = Col(LArtDocA, "TipPret"))
        for (const auto &[v, t] : liniicontract::TipuriPret())
            c->ValueTexts.push_back({IntToStr(v), t});
    if (TQlvDBColumn *c = Col(LArtDoc, "Stare"))
        c->ValueTexts = {{"0", "in curs"}, {"1", "finalizat"}};
    if (TQlvDBColumn *c = Col(LArtDoc, "VerifUMA"))
        c->ValueTexts = {{"0", "Nu"}, {"1", "Da"}};
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    // The schedule table serves all kinds, so the common handler runs first and the leasing one
    // adds its part for leasing contracts. The field is null when a whole record changes and not a
    // single value, which both have to allow for. The source can also report a change while no
    // module exists, hence the first test.
    DsContract2->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (!Modul())
                return;
            DsContract2DataChangeGrafic(f);
            if (Modul()->TipDocument() == tipcontr::Leasing)
                DsContract2DataChangeLeasing(f);
        });
    DsContract2->SetOnRecordChanged(
        [this](TObject *)
        {
            if (!Modul())
                return;
            DsContract2RecordChangedGrafic();
            if (Modul()->TipDocument() == tipcontr::Leasing)
                DsContract2RecordChangedLeasing();
        });
    DSContab->SetOnRecordChanged([this](TObject *) { DSContabRecordChanged(); });
    BArendaIn->OnClick = [this](TObject *s) { BArendaInClick(s); };
    BArendaIesAE->OnClick = [this](TObject *s) { BArendaIesAEClick(s); };
    BArendaIesF->OnClick = [this](TObject *s) { BArendaIesFClick(s); };
    CereVersiuneLista = [](int64_t Id, TComponent *Sender)
    { return CereVerLista(Id, Sender, false, "Versiuni posibile", false); };
    TiparesteLista = [](TListContract &l) { l.DoListare(String()); };
}

// ---- creation

void TFrmContract::QlvDBEditFormCreate(TObject *)
{
    // Used without a test, since the constructor calls this method only when the module exists.
    TContractDB *m = Modul();
    const int32_t tip = m->TipDocument();
    // 1-2
    Tab2Caption = Tab2->Caption();
    if (tip == tipcontr::Client)
        BPart->SetCaption(TextModul("Ml", "mlClient", "Client"));
    // 3-4
    delete PretObj;
    PretObj = new TPretVanzare();
    CreateDSArtCli();
    // Rebuilds the table already made in the constructor, so it starts empty. The table of client
    // article names, made just above, is new here, and until it exists BaseDSStateChange stops
    // early.
    CreateDSDeFact();
    // The module can reach the window through this pointer. QlvDBEditFormDestroy clears it when it
    // still names this window.
    m->FrmContract = this;
    // a land lease's new lines belong to the harvest shown, and none is added without one
    m->NrRecolte = [this]() -> int32_t { return Recolte ? Recolte->Items()->Count() : 0; };
    m->RecoltaCurenta = [this]() -> int64_t { return RecoltaCurenta; };
    flgFacturareMultipla = false;
    // The right is inverted: a user who has "BLIND" sees the prices and one without it is blind.
    // On a supplier contract being blind hides the unit price and the standard price.
    KConstBlind = !Drept("BLIND");
    // 5: the contracts' spreadsheet import, whatever the kind
    delete BCS;
    BCS = new TBCS(10, TImportBCS, m->ContractL, tBCSXLSContracte);
    BCS->alignControl = bAddSpec;
    // 6
    if (m->FromOportunitate)
    {
        Nav->SetNavigateOptions({noEdit});
        BPart->SetEnabled(false);
        BContact->SetEnabled(false);
        BMoneda->SetEnabled(false);
    }
    // Set while the sources still have no tables. Attaching the tables in QlvDBEditFormShow can
    // therefore already call these handlers, at a time when the article and discount helpers are
    // not yet made.
    DSContractL->SetOnRecordChanged([this](TObject *s) { DsContractLRecordChanged(s); });
    DSContractL->SetOnDataChange([this](TObject *s, TField *f) { DsContractLDataChange(s, f); });
    DsContract1->SetOnDataChange([this](TObject *s, TField *f) { DsContract1DataChange(s, f); });
    DsContract1->SetOnRecordChanged([this](TObject *s) { DsContract1RecordChanged(s); });
    // 7
    PPlata->SetWidth(m->Arenda() ? 900 : 400);
    Vizibil({BArendaIn, BArendaIesAE, BArendaIesF}, m->Arenda());
    // 8-9
    delete m->Accelerator;
    // Kept in the module but built on this window and its navigator, so it must not outlive them;
    // QlvDBEditFormDestroy deletes it.
    m->Accelerator = new TAcceleratorObj(this, Nav);
    delete SpeedBtnObj;
    SpeedBtnObj = new TSpeedBtnObj(PBtn, PopUpAdd, bAddSpec, nullptr);
    // 10
    if (tip == tipcontr::Client)
    {
        // Needed for client contracts only, whose packing tables it is given.
        delete FrmPacking;
        FrmPacking = new TFrmPacking(m->PACKING, m->PACKING1);
    }
}

// ---- showing

void TFrmContract::QlvDBEditFormShow(TObject *)
{
    TContractDB *m = Modul();
    if (!m)
        return;
    const int32_t tip = m->TipDocument();
    const String sTip = IntToStr(tip);
    // 1
    sPlataArenda = LPlataArenda->Caption() + " ";
    // 2
    DSContab->SetDataSet(m->Contract0);
    DSContractRAC->SetDataSet(m->ContractRAC);
    DsContract1->SetDataSet(m->Contract1);
    DSSediiFact->SetDataSet(m->ContractSedii);
    DsContract2->SetDataSet(m->Contract2);
    DSContractL->SetDataSet(m->ContractL);
    DSContractT->SetDataSet(m->ContractT);
    DSContractV->SetDataSet(m->ContractV);
    DSContractC->SetDataSet(m->ContractC);
    DSContractC0->SetDataSet(m->ContractC0);
    DSContractX->SetDataSet(m->ContractX);
    DSContractXX->SetDataSet(m->ContractXX);
    DSDocF->SetDataSet(m->DocF);
    DSDocC->SetDataSet(m->DocC);
    // 3
    DCPart->EnsureConnected();
    delete ValidarePart;
    ValidarePart = new TValidarePartener(DCPart->DataSet());
    ValidarePart->CanChooseBlocked = false;
    // 4
    delete DocArtObj;
    DocArtObj = new TDocArticole(true);
    if (TSelectArtObj *s = DocArtObj->SelArt())
        s->Blind = KConstBlind;
    // The article selection hides prices from a blind user on any kind, while the document's own
    // article helper does so on supplier contracts only.
    DocArtObj->Blind = KConstBlind && tip == tipcontr::Furnizor;
    InitDocArtContext();
    // Has to follow InitDocArtContext, which tells the helper its tables and the positions of its
    // columns.
    DocArtObj->MasterRecordChange();
    // 5-6
    InitBCSContext();
    ImportcontracteinformatXLS1->SetVisible((tip == tipcontr::Furnizor || tip == tipcontr::Client) &&
                                            BCS->InterfataActivata);
    ArtCuOptionale->SetVisible(tip == tipcontr::Abonament);
    OptionalePtLiniaCurenta->SetVisible(tip == tipcontr::Abonament);
    // 7
    delete DiscObj;
    DiscObj = new TDiscountIesObj(DSContractL, [this](TObject *s, TField *f) { DsContractLDataChange(s, f); });
    InitDiscObjContext();
    // 8
    CheckObiecteEditabile();
    if (SpeedBtnObj)
        SpeedBtnObj->BtnsInit();
    // 9
    ShowPanels(tip == tipcontr::Abonament, tip == tipcontr::Leasing);
    // 10
    Vizibil({PPrelungire, PComercial, PUM, PModFact, bAnaliza, PFact, LPlataArenda}, false);
    Preluarearticoledepeoferteclienti1->SetVisible(tip == tipcontr::Furnizor);
    bFactAbObsDetalii = true;
    bFactAbObsRataCurs = false;
    PExplicatii->SetEnabled(true);
    for (const char *c : {"DENOBIECT", "DENOBIECTSEC", "LIMITACADOUSEC", "VALTARGET", "NRDOCINTR", "NRDOCIES"})
        if (TQlvDBColumn *x = Col(gLivr, c))
            x->SetVisible(false);
    // Cleared before the kinds choose their extension tables, so a kind without any leaves both
    // empty and the last steps skip the extension.
    DSExtMaster->SetDataSet(nullptr);
    DSExtDetail->SetDataSet(nullptr);
    // 11
    auto comuneComerciale = [this]
    {
        Vizibil({PComercial, bAddSpec, lTipLivrare, cboTipLivrare}, true);
        for (TMenuItem *i : {PreArtDePeContrCadru, PreArtDePeContract, PropagaCondDisc})
            i->SetVisible(true);
    };
    auto gLivrCol = [this](const char *c, bool v)
    {
        if (TQlvDBColumn *x = Col(gLivr, c))
            x->SetVisible(v);
    };
    switch (tip)
    {
    case tipcontr::Furnizor:
        DSExtMaster->SetDataSet(m->CONTRACTF);
        DSExtDetail->SetDataSet(m->CONTRACTF1);
        DoBFact(false);
        comuneComerciale();
        PAgExp->SetVisible(false);
        HideLArtDocColumns("Lansare");
        HideLArtDocColumns("ProcDisc");
        HideLArtDocClasaCol("ProcDisc");
        // The columns made for the client's names are reused with the supplier's wording. The
        // fields are the same, only titles and widths differ.
        ShowLArtDocColumns("DenArtCli", 120, "Denumire la furnizor");
        ShowLArtDocColumns("CodExtCli", 95, "Cod la furnizor");
        ShowLArtDocColumns("CodLaClient", 95, "Cod Ext.Furn.");
        DoAspectComerciale();
        Optionale->SetVisible(false);
        // A land lease is a supplier contract with a flag in the module, not a kind of its own.
        // Both branches share the setup above and differ in the columns, pages and captions from
        // here on.
        if (m->Arenda())
        {
            // The constant counts from 1 and the radio group from 0: 1 selects " pe linii" and 3
            // selects " intreg contractul". With 0 the index becomes -1 and nothing is selected.
            DocCentralizat->SetItemIndex(int(Constanta("PlataCenArenda")) - 1);
            Vizibil({PBIes, PBInt, PComercial, PNoteCredit}, false);
            PDocInt->SetHeight(50);
            PDocIes->SetHeight(50);
            for (const char *c : {"DENOBIECT", "DENOBIECTSEC", "LIMITACADOUSEC"})
                gLivrCol(c, true);
            for (const char *c : {"SEDIULIVRARE", "DATALIVR", "VALTARGET", "NRDOCINTR", "NRDOCIES"})
                gLivrCol(c, false);
            if (TQlvDBColumn *x = Col(gLivr, "CANT"))
                x->Title()->SetCaption("Cant.contract");
            if (TQlvDBColumn *x = Col(LArtDoc, "ANEXA"))
                x->SetReadOnly(true);
            for (const char *c : {"DATASTART", "DATASTOP"})
                if (TQlvDBColumn *x = Col(LArtDoc, c))
                    x->SetVisible(false);
            SetCaption("ARENDA");
            Vizibil({PFact, LPlataArenda, BCarnetDoc}, true);
            BPart->SetCaption("Proprietar");
            PPer->SetVisible(false);
            SplitterRac->SetVisible(true);
            SplitterRac->SetLeft(PPlata->Left() - 1);
            PAdd->SetLeft(gLivr->Left() + gLivr->Width());
            // The second page moves behind the third and is then hidden, so the documents' page
            // follows the lines' page directly. Its caption is renumbered from 3 to 2 to match.
            Tab2->SetPageIndex(2);
            Tab2->SetTabVisible(false);
            Tab3->SetCaption(FaraTrei(Tab3->Caption()));
            Vizibil({cboTipLivrare, lTipLivrare, BMoneda}, false);
            Panel23->SetParent(PLivr);
            Panel23->SetAlign(alClient);
            Panel23->SetVisible(true);
            RObsC->SetAlign(alClient);
            // The suffix "_3" keeps the land lease's grid settings apart from the "_1" of ordinary
            // supplier contracts. Both have the same kind number, so without it they would share
            // one key.
            LArtDoc->InitConfig(Name(), sTip + "_3", "?");
            gLivr->InitConfig(Name(), sTip + "_3", "?");
        }
        else
        {
            for (const char *c : {"CANTGLOBAL", "CANTUNITAR"})
                if (TQlvDBColumn *x = Col(LArtDoc, c))
                    x->SetVisible(true);
            for (const char *c : {"DENOBIECT", "DENOBIECTSEC", "LIMITACADOUSEC"})
                gLivrCol(c, false);
            for (const char *c : {"SEDIULIVRARE", "DATALIVR"})
                gLivrCol(c, true);
            gLivr->InitConfig(Name(), sTip + "_1", "?");
            SetCaption("Contracte comerciale furnizori");
            BPart->SetCaption("Furnizor");
            BCarnetDoc->SetVisible(Constanta("CarnetContrFurn") != 0);
            LArtDoc->InitConfig(Name(), sTip + "_1", "?");
            for (TQlvDBGrid *g : {GArtCant, LArtDocClasa, GArtCantClasa})
                g->InitConfig(Name(), sTip, "?");
        }
        break;
    case tipcontr::Leasing:
        DSExtMaster->SetDataSet(m->CONTRACTF);
        DSExtDetail->SetDataSet(m->CONTRACTF1);
        SetCaption("Contracte leasing achizitie");
        Tab3->SetTabVisible(false);
        Tab2->SetCaption("&2.Grafic de facturare");
        bAddSpec->SetVisible(true);
        BPart->SetCaption("Furnizor");
        Vizibil({BCarnetDoc, PAgExp}, false);
        for (TQlvDBGrid *g : {GContabilizare, grdContract1, GLeasing})
            g->InitConfig(Name(), sTip, "?");
        LatimiLeasing();
        PComercial->SetVisible(false);
        break;
    case tipcontr::Client:
        DSExtMaster->SetDataSet(m->ContractExt);
        DSExtDetail->SetDataSet(m->CONTRACTC1);
        DoBFact(true);
        PComercial->SetVisible(true);
        SetCaption("Contracte comerciale clienti");
        comuneComerciale();
        PrelArtDePeCmdCli->SetVisible(true);
        DoAspectComerciale();
        for (TQlvDBGrid *g : {LArtDoc, GArtCant, LArtDocClasa, GArtCantClasa})
            g->InitConfig(Name(), sTip, "?");
        Vizibil({lrGratie, rGratie}, true);
        BCarnetDoc->SetVisible(Constanta("CarnetContrCli") != 2);
        break;
    case tipcontr::Abonament:
    {
        DSExtMaster->SetDataSet(m->ContractExt);
        DSExtDetail->SetDataSet(m->CONTRACTC1);
        SetCaption("Contracte clienti de tip abonament");
        Vizibil({PPrelungire, bAddSpec}, true);
        Tab3->SetTabVisible(false);
        Tab2->SetCaption("&2.Grafic de facturare");
        for (TQlvDBGrid *g : {LArtDocA, gRacAbo})
            g->InitConfig(Name(), sTip, "?");
        if (TQlvDBColumn *x = Col(GridObligA, "DataStop"))
            x->SetReadOnly(true);
        // The defaults decide what a firm without the constants gets: details default to 1 and are
        // written, while the rate of exchange defaults to 2 and is left out.
        bFactAbObsDetalii = ConstantaLunara("FactAbObsDetalii", 1) == 1;
        bFactAbObsRataCurs = ConstantaLunara("FactAbObsRata&Curs", 2) == 1;
        bAnaliza->SetVisible(true);
        const bool trace2 = Constanta("Trace2") == 1;
        ExportcatresistemulTRACE21->SetVisible(trace2);
        if (trace2)
            ExportcatresistemulTRACE21->SetEnabled(HI(hc::CodContract) >= 1 ||
                                                   m->Contract->NetState() == dsNetBrowse);
        break;
    }
    default:
        break;
    }
    // 12-14
    DoRacContext();
    // While the document book can be chosen the series is not typed by hand.
    RSerieDoc->SetReadOnly(BCarnetDoc->Visible());
    PanelsDiscEnabled(m->ContractL->Active() && !m->ContractL->IsEmpty());
    // 15
    if (TQlvDocStatus *st = m->DocStatus())
        st->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat, POpBloc, PRedCross,
                         HI(hc::Subunitatea), HI(hc::CodContract), BAsoc);
    // 16
    ShowColumnsContabilizare();
    // The tables may have been opened before the window was attached to them, in which case no
    // scroll event follows. The handlers are called by hand so that what depends on the current
    // row is set up for the first one.
    if (m->ContractL->Active())
        m->ContractLAfterScroll(m->ContractL);
    if (m->Contract1->Active())
        m->Contract1AfterScroll(m->Contract1);
    if (m->ContractSedii->Active())
        m->ContractSediiAfterScroll(m->ContractSedii);
    // 17: a supplier contract's prices stay out of sight of a user without the right, whatever the layout says
    if (KConstBlind && tip == tipcontr::Furnizor)
        for (const char *c : {"PU", "PretStandard"})
            LArtDoc->AscundeColoana(c);
    // 18-19
    for (TQlvDBGrid *g : {GFactCli, GFactFurn})
        g->InitConfig(Name(), sTip, "?");
    // Walks backwards, so the last page activated is the first visible one. For leasing, whose
    // third page is hidden, pages 1 and 0 are activated in turn and page 0 stays in front.
    for (int i : {2, 1, 0})
        if (i < LTabDoc->PageCount() && LTabDoc->Pages(i)->TabVisible())
            LTabDoc->SetActivePage(LTabDoc->Pages(i));
    // 20
    SetRest();
    // 21-22
    if (DocArtObj->Blind)
        LArtDoc->AscundeColoana("PU");
    if (Constanta("CRMSelectArt") == 1)
        if (TSelectArtObj *s = DocArtObj->SelArt())
            s->SetDoarServiciiPostVanz(m->FromOportunitate);
    // 23-24
    m->GraficInvalid = false;
    int n = 1;
    for (TLabel *t : {T1, T2, T3, T4})
        t->SetCaption(t->Caption() + " " + IntToStr(n++));
    // 25
    DSDesignList.clear();
    if (DSExtMaster->DataSet())
    {
        DSDesignList.push_back(DSExtMaster);
        m->Contract->SetTblExtensie(dynamic_cast<TQlvDBTable *>(DSExtMaster->DataSet()));
    }
    if (DSExtDetail->DataSet())
    {
        DSDesignList.push_back(DSExtDetail);
        m->Contract1->SetTblExtensie(dynamic_cast<TQlvDBTable *>(DSExtDetail->DataSet()));
    }
    DoArendaContext();
    // Ends the showing with the same routine that follows a move to another contract, so the first
    // record is treated like any later one.
    AfterMasterTableRecordChanged();
}

void TFrmContract::ShowPanels(bool EsteAbonament, bool EsteLeasing)
{
    TContractDB *m = Modul();
    const String sTip = IntToStr(m->TipDocument());
    // Leasing takes precedence over subscription, so one pair of panels remains: for leasing
    // PCliL1 and PCliL2, for a supplier PCli1 and PCli2. Rent-a-car adds the subscription's second
    // panel, even on a client contract, for the invoicing conditions.
    Make(PCli1, PCli2, !EsteLeasing && !EsteAbonament);
    Make(PCliA1, PCliA2, EsteAbonament && !EsteLeasing);
    if (m->IsRAC)
        Make(PCliA2, nullptr, true);
    Make(PCliL1, PCliL2, EsteLeasing);
    if (PCli2->Visible())
    {
        for (TQlvDBGrid *g : {GVolum, GCantC, GTermen, GCant, GArtCant, GArtCantClasa, GridOblig, GContrX, GContrXX})
            g->InitConfig(Name(), sTip, "?");
        RefaDimColTermen();
        TabCom->SetActivePage(Targete);
    }
    if (PCliA2->Visible())
        GridObligA->InitConfig(Name(), sTip, "?");
}

void TFrmContract::DoBFact(bool Cli)
{
    // The two lists have no name in common and together cover the buttons made in CreeazaPagini. A
    // name written here must exist there, as the button is used without a test.
    const std::initializer_list<const char *> client = {"BFactMPF", "BNaturaF", "BNaturaFAEF", "BFactGC", "BFactAC",
                                                         "BFactC",   "BAEC",     "BFactFAEC",   "BComLivr"};
    const std::initializer_list<const char *> furnizor = {"BFactGF",  "BFactAF",  "BFactF",      "BAEF",
                                                           "BFactFAEF", "BFactMPC", "BComMPC",     "BNaturaC",
                                                           "BNaturaFAEC", "BComAchiz"};
    for (const char *n : client)
        BtnDoc[n]->SetVisible(Cli);
    for (const char *n : furnizor)
        BtnDoc[n]->SetVisible(!Cli);
    // Right aligned by arithmetic: in a panel 990 wide a button of 60 starts at 930.
    BDelDocF->SetLeft(PDocInt->Width() - BDelDocF->Width());
    BDelDocC->SetLeft(PDocIes->Width() - BDelDocC->Width());
}

void TFrmContract::DoAspectCadru()
{
    // A framework contract has no partner block: the panel goes, and the buttons that update the
    // contracts derived from it appear in its stead.
    const bool cadru = HI(hc::Cadru) == 1;
    PPart->SetVisible(!cadru);
    Vizibil({BSold, LLei, DBSold}, PPart->Visible());
    Vizibil({bUpdCfCadru, bAddLinDinCadru, bDelLinDinCadru}, cadru);
    lPanel20->SetCaption(cadru ? "CADRU" : String());
}

void TFrmContract::DoAspectComerciale()
{
    TContractDB *m = Modul();
    const int32_t tip = m->TipDocument();
    if ((tip != tipcontr::Furnizor && tip != tipcontr::Client) || !m->Contract1->Active())
        return;
    // On the lines' page the delivery rows keep their filter and go back to the first one. On
    // another page the filter is lifted, so that all rows of Contract1 can be seen there.
    if (LTabDoc->ActivePage() == Tab1)
        m->Contract1->First();
    else
        m->Contract1->SetFiltered(false);
    if (HI(hc::TipArticol) == 1)
    {
        PUM->SetVisible(true);
        // The swap comes first and the widening after it, because the columns are stretched to the
        // width the grid has once it fills its place.
        InvertVisible(PLArtDocClasa, PLArtDoc);
        InvertVisible(GArtCantClasa, GArtCant);
        LArtDocClasa->ExpandToGridWidth();
        GArtCantClasa->ExpandToGridWidth();
    }
    else
    {
        PUM->SetVisible(false);
        InvertVisible(PLArtDoc, PLArtDocClasa);
        InvertVisible(GArtCant, GArtCantClasa);
        LArtDoc->ExpandToGridWidth();
        GArtCant->ExpandToGridWidth();
    }
}

void TFrmContract::InvertVisible(TControl *Arata, TControl *Ascuns1, TControl *Ascuns2, TControl *Ascuns3,
                                 TControl *Ascuns4)
{
    // The hidden controls give up their alignment before the shown one takes alClient, so two
    // never compete for the same area. The first argument must exist; the others may be null.
    for (TControl *c : {Ascuns1, Ascuns2, Ascuns3, Ascuns4})
        if (c)
        {
            c->SetVisible(false);
            c->SetAlign(alNone);
        }
    Arata->SetAlign(alClient);
    Arata->SetVisible(true);
}

void TFrmContract::SetVisibleMoneda()
{
    TContractDB *m = Modul();
    // 1: a leasing contract whose first accounting line is invoiced keeps its currency and rate
    bool blocat = false;
    if (m->TipDocument() == tipcontr::Leasing && m->Contract0->Active() && !m->Contract0->IsEmpty())
    {
        TMemTable *c = m->Contract0->Clone();
        c->First();
        blocat = c->Fields(6)->AsInteger() == 1;
    }
    BMoneda->SetEnabled(!blocat && !m->FromOportunitate);
    RCurs->SetEnabled(!blocat);
    // Fetching the rate writes to the header, so the button also needs the header in edit, besides
    // a contract that is not locked.
    BCurs->SetEnabled(InEditare(MainSource()) && !blocat);
    // 2
    const bool moneda = HI(hc::Moneda) != 0, inLei = HI(hc::FactLei) != 0;
    Vizibil({chkFactLei, FLei, cbFactLeiA}, moneda);
    PCursFact->SetVisible(moneda && Abonament() && !m->IsRAC);
    Vizibil({BBancaCurs, lMajCursA, rMajCursA}, moneda && inLei);
    // 3
    int sus = LLuniFactA->Top() + LLuniFactA->Height() + 8;
    // Stacks the visible controls below the label and skips the hidden ones, so no gap is left for
    // them. If the label ends at 13, the first control stands at 21, and after one of height 24
    // the next stands at 21 + 24 + 8 = 53.
    for (TControl *c : {static_cast<TControl *>(cbFactLeiA), static_cast<TControl *>(BBancaCurs),
                        static_cast<TControl *>(rMajCursA)})
    {
        if (!c->Visible())
            continue;
        c->SetTop(sus);
        if (c == rMajCursA)
            lMajCursA->SetTop(sus + 1);
        sus += c->Height() + 8;
    }
    // The inner panel is sized first, since the outer height is the sum of the two panels it
    // holds.
    PFactLeiA->SetHeight(sus + 8);
    pAllFactA->SetHeight(PFactLeiA->Height() + pFactPerA->Height());
    // 4
    BBanca->SetEnabled(RCurs->Enabled());
    RProc->SetEnabled(RCurs->Enabled());
    Vizibil({BBancaRAC, LMajCurs, eMajCurs}, moneda);
}

void TFrmContract::SetVisiblePerFactA()
{
    const bool standard = HI(hc::TipPerFact) == 1;
    cboPerFactA->SetVisible(standard);
    Vizibil({lPerFactA, RPerFactA}, !standard);
}

void TFrmContract::DoRacContext()
{
    TContractDB *m = Modul();
    const int32_t tip = m->TipDocument();
    // 1-2
    m->IsRAC = false;
    PRac->SetVisible(false);
    SplitterRac->SetVisible(true);
    packingBtn->SetVisible(false);
    if (tip != tipcontr::Client && tip != tipcontr::Abonament)
        return;
    // 3
    TDataSet *h = Antet();
    // Rent-a-car is recognised by the explanation alone: the whole text must be "RENTACAR", in any
    // case. "Rentacar" counts, "Rent a car" does not.
    m->IsRAC = h && h->Active() && UpperCase(h->Fields(hc::Explicatii)->AsString()) == "RENTACAR";
    const bool rac = m->IsRAC;
    PZi->SetVisible(rac && HI(hc::Stopaj) == 2);
    Vizibil({PModFact, PRacAbo, SRacAbo}, rac);
    PExplicatii->SetEnabled(true);
    Vizibil({PRac1, PRac2}, false);
    if (rac)
    {
        // 4
        Vizibil({PRac1, PRac2}, true);
        // Takes away the delivery rows, the targets and the periodic invoicing of the other
        // contracts. The offers' panel takes the place beside the lines' delivery area.
        Vizibil({GridSediiA, pAllFactA, PCli2, PPer, gLivr, PAdd, PPlata}, false);
        Vizibil({Optionale, PRac}, true);
        // 6
        SRacAbo->SetTop(PRacAbo->Top() - 1);
        if (TQlvDBColumn *x = Col(LArtDoc, "LANSARE"))
            x->Title()->SetCaption("Plata sofer");
        // Whole numbers, divided first: 990 / 4 * 3 gives 247 * 3 = 741.
        PRac->SetWidth(LArtDoc->Width() / 4 * 3);
        // Aligned controls on the same side are ordered by position. Standing one pixel left of
        // the panel keeps the splitter between it and the rest; the strip above PRacAbo is placed
        // by the same rule.
        SplitterRac->SetLeft(PRac->Left() - 1);
        GRac->ExpandToGridWidth();
        Tab2->SetCaption("&2.Conditii facturare");
        BGrafAbon->SetVisible(true);
        return;
    }
    // 5
    Vizibil({Optionale, PRac}, false);
    // Restores what the rent-a-car branch hides, since the navigator can move from such a contract
    // to an ordinary one in the same window.
    Vizibil({PAdd, gLivr, PPer, PPlata}, true);
    pAllFactA->SetVisible(tip == tipcontr::Abonament);
    packingBtn->SetVisible(true);
    Tab2->SetCaption(tip == tipcontr::Abonament ? String("&2.Grafic de facturare") : Tab2Caption);
}

void TFrmContract::ShowColumnsContabilizare()
{
    TDataSet *c = Modul()->Contract0;
    // The lock covers whole columns but is judged on the current accounting row, so it must be
    // worked out again when the row or the contract changes. Columns 7 and 2 are read by position
    // and would shift with a new column before them.
    const bool blocat = c->Active() && !c->IsEmpty() &&
                        (c->Fields(7)->AsLargeInt() > 0 || c->Fields(2)->AsInteger() == 2);
    for (const char *n : {"Facturat", "NrDoc", "DataDoc", "Data", "Curs", "Suma", "OldCurs"})
        if (TQlvDBColumn *x = Col(GContabilizare, n))
            x->SetReadOnly(blocat);
}

void TFrmContract::HideLArtDocColumns(const String &Camp)
{
    LArtDoc->AscundeColoana(Camp);
}

void TFrmContract::HideLArtDocClasaCol(const String &Camp)
{
    LArtDocClasa->AscundeColoana(Camp);
}

void TFrmContract::ShowLArtDocColumns(const String &Camp, int Latime, const String &Titlu)
{
    // A width of 0 or an empty title leaves that property as it is, and an unknown column is
    // ignored.
    TQlvDBColumn *c = Col(LArtDoc, Camp);
    if (!c)
        return;
    LArtDoc->ArataColoana(Camp);
    if (Latime != 0)
        c->SetWidth(Latime);
    if (!Titlu.isEmpty())
        c->Title()->SetCaption(Titlu);
}

void TFrmContract::PanelsDiscEnabled(bool V)
{
    for (TControl *c : std::initializer_list<TControl *>{LabelDiscZP, LabelDiscCant, GTermen, GCant})
        c->SetEnabled(V);
    // The buttons need a line to work on and a header being edited, whereas the labels and grids
    // need the line alone. bAddDelActiv comes from CheckObiecteEditabile, which must have run
    // before.
    for (TControl *c : std::initializer_list<TControl *>{bAddDiscZP, bDelDiscZP, bAddDiscCant, bDelDiscCant})
        c->SetEnabled(V && bAddDelActiv);
}

void TFrmContract::RefreshDsArtCli()
{
    // Outside editing the table keeps the rows it had.
    if (!InEditare(MainSource()))
        return;
    dsArtCli->EmptyDataSet();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // One row for an article, however many lines hold it. An article on two lines gives Count 2
    // and, for each text, the greater of the two values. The column order is that of
    // CreateDSArtCli.
    q.SetSQLText("SELECT CodObiect, COUNT(1), Max(DenArtCli), Max(CodExtCli), Max(CodLaClient) FROM "
                 "<OWNER>.tmp_contractL GROUP BY CodObiect");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        dsArtCli->Append();
        // Copied by position and as text, up to the shorter of the two column lists. Nulls are
        // skipped, which leaves the field unset instead of storing an empty text.
        for (int i = 0; i < q.FieldCount() && i < dsArtCli->FieldCount(); ++i)
            if (!q.Fields(i)->IsNull())
                dsArtCli->Fields(i)->SetAsString(q.Fields(i)->AsString());
        dsArtCli->Post();
    }
}

// ---- the engines' bindings (positions in the lines' column order; the columns the layout lacks go unbound)

void TFrmContract::InitDocArtContext()
{
    TContractDB *m = Modul();
    TDocArticole *d = DocArtObj;
    // Gives -1 for a column the layout lacks, and also for all of them while the lines' table is
    // closed. The table therefore has to be open when this method runs, or the optional columns
    // stay unbound.
    auto poz = [m](const char *c) -> int32_t
    {
        TField *f = m->ContractL->Active() ? m->ContractL->FindField(c) : nullptr;
        return f ? f->Index() : -1;
    };
    d->fld_ValDoc = hc::Valoare;
    d->fld_ValDiscount = 75;
    d->fld_CodLinie = lc::CodContract1;
    d->fld_Obiect = lc::CodObiect;
    d->fld_UMSec = lc::UMSec;
    d->fld_Cant = lc::Cant;
    // The names are easy to confuse: fld_Pret2 takes the line's Pret, and fld_Pret further down
    // takes PU. The spreadsheet import also binds its fld_Pret to PU.
    d->fld_Pret2 = lc::Pret;
    d->fld_ProcDisc = lc::ProcDisc;
    d->fld_TipLinie = lc::TipLinie;
    d->fld_DenObiect = lc::DenObiect;
    d->fld_DenUM = lc::DenUM;
    d->fld_Paritate = lc::Paritate;
    d->fld_ProcTVA = lc::ProcTVA;
    d->fld_Valoare = lc::Valoare;
    d->fld_Pret = lc::PU;
    d->fld_CodClasa = poz("CodClaseA");
    d->fld_DenClasa = poz("Den_ClaseA");
    d->fld_CodIntern = poz("CodIntern");
    d->fld_CodExtern = poz("CodExtern");
    d->fld_CodGrupa = poz("CodGrupa");
    d->fld_PretVanzLei = poz("Pret_Vanzare");
    d->PanelValDoc = PValDoc;
    d->CodFiscalLkp = BCodFiscal;
    d->MasterTable = m->Contract;
    d->DocTable = m->ContractL;
    d->SetTipDoc(m->TipDocument());
    // The window can refuse or adjust an article before it is taken, through the second argument,
    // and completes the line after it.
    d->BeforeArtSelected = [this](TDataSet *ds, bool &poate) { BeforeArticolSelectat(ds, poate); };
    d->AfterArtSelected = [this](TDataSet *ds) { AfterArticolSelectat(ds); };
    if (TSelectArtObj *s = d->SelArt())
        s->TipDoc = m->TipDocument();
}

void TFrmContract::InitDiscObjContext()
{
    TDiscountIesObj *d = DiscObj;
    // The same line positions as for the article helper, given under this helper's own names: here
    // the starting price is Pret and the resulting one PU. A change in the line's column order
    // reaches both through the shared constants.
    d->fld_CodLinie = lc::CodContract1;
    d->fld_Obiect = lc::CodObiect;
    d->fld_Cont = lc::CodObiect;
    d->fld_Cant = lc::Cant;
    d->fld_PretOrig = lc::Pret;
    d->fld_ProcDisc = lc::ProcDisc;
    d->fld_AdDim = lc::AdDim;
    d->fld_DenDiscount = lc::DenObiect;
    d->fld_DenUM = lc::DenUM;
    d->fld_Paritate = lc::Paritate;
    d->fld_ProcTVA = lc::ProcTVA;
    d->fld_Valoare = lc::Valoare;
    d->fld_PU = lc::PU;
}

void TFrmContract::InitBCSContext()
{
    // The imported columns are matched to the lines by position. The payment days go to ZileC, not
    // to ZileL, which the grid titles as delivery days. The last assignment makes the import stop
    // for a partner before it starts.
    BCS->fld_CodObiect = lc::CodObiect;
    BCS->fld_UmSec = lc::UMSec;
    BCS->fld_Cant = lc::Cant;
    BCS->fld_ProcDisc = lc::ProcDisc;
    BCS->fld_ZilePlata = lc::ZileC;
    BCS->fld_Gest = lc::GestAct;
    BCS->fld_DenObiect = lc::DenObiect;
    BCS->fld_DenUM = lc::DenUM;
    BCS->fld_Paritate = lc::Paritate;
    BCS->fld_ProcTVA = lc::ProcTVA;
    BCS->fld_Pret = lc::PU;
    BCS->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
}

// The spreadsheets waiting in the contracts' folder, offered anew each time the add menu opens.
void TFrmContract::PopUpAddPopup()
{
    if (BCS && ImportcontracteinformatXLS1->Visible())
        BCS->CheckFilesToImport(ImportcontracteinformatXLS1);
}

void TFrmContract::BeforeBCSImpStart(TObject *)
{
    // Offers the partner's choice first and then reads the header again, because the user may
    // close the lookup without choosing.
    if (HI(hc::Partener) == 0 && BPart)
        BPart->Click();
    if (HI(hc::Partener) == 0)
    {
        Mesaj("Selecteaza furnizor", 1, false);
        if (BPart->CanFocus())
            BPart->SetFocus();
        // Raises the silent exception, which ends the import without a further message. The line
        // below is reached only with a partner set.
        Abort();
    }
    BCS->CodPart = HI(hc::Partener);
}

void TFrmContract::CheckObiecteEditabile()
{
    // Called on every change of the header's state. The article helper is made at showing, so an
    // earlier call just records the flag.
    bAddDelActiv = InEditare(MainSource());
    if (DocArtObj)
        DocArtObj->FEditabil = bAddDelActiv;
}

void TFrmContract::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
    // a leasing invoice is made only from a contract that is not being edited
    TDataSet *h = Antet();
    // Unlike InEditare, the key-search state does not count as editing here. The three buttons
    // belong to leasing and may not exist, hence the test in the loop.
    const bool liber = !(h && (h->State() == dsEdit || h->State() == dsInsert));
    for (TQlvGlassButton *b : {BFactRataLeas, BContabilizare, BStorno})
        if (b)
            b->SetEnabled(liber);
    // The header's handler is set before this table is made and the table is dropped before the
    // window is gone; in both stretches nothing more can be done.
    if (!dsArtCli)
        return;
    RefreshDsArtCli();
    if (InEditare(MainSource()))
    {
        // A schedule row already marked as invoiced has its mark locked. The test reads the
        // current row, but the lock applies to the column.
        TDataSet *r = Modul()->Contract2;
        if (TQlvDBColumn *c = Col(GridOblig, "Facturat"))
            c->SetReadOnly(r->Active() && !r->IsEmpty() && r->Fields(sc::Facturat)->AsInteger() == 1);
    }
}

void TFrmContract::NavBeforeOperation(TComponent *, TQlvDBNavigatorOperation)
{
    // The filters the user set on the lines are dropped before any operation, so saving or moving
    // on does not run with part of the lines hidden.
    LArtDoc->CalcelAllFilters();
}

void TFrmContract::NavAfterOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    TContractDB *m = Modul();
    switch (Op)
    {
    case nopCancel:
    case nopAppend:
    case nopNext:
    case nopPrev:
        // These operations can leave another record in the header, or the same one with its old
        // values, so the status marks and the record-dependent layout are redone.
        if (TQlvDocStatus *st = m->DocStatus())
            st->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat, POpBloc,
                             PRedCross, HI(hc::Subunitatea), HI(hc::CodContract), BAsoc);
        AfterMasterTableRecordChanged();
        break;
    case nopPost:
        // After saving, the framework flag may have changed, so the header's aspect is refreshed.
        // A subscription is then exported when the constant asks for it, with true as argument
        // where the menu entry passes false.
        DoAspectCadru();
        if (m->TipDocument() == tipcontr::Abonament && Constanta("Trace2") == 1)
            DoExportTrace2(true);
        break;
    default:
        break;
    }
    DoAspectComerciale();
    // A contract just saved has a code by now, so the entry that was disabled for a new one can
    // open up.
    if (ExportcatresistemulTRACE21->Visible())
        ExportcatresistemulTRACE21->SetEnabled(HI(hc::CodContract) > 0 || m->Contract->NetState() == dsNetBrowse);
}

// ---- the first activation

void TFrmContract::QlvDBEditFormActivate(TObject *)
{
    // The event comes each time the window gets the focus back. The flag lets the old contract's
    // data be taken over once, or later edits would be overwritten by it.
    if (Activated)
        return;
    Activated = true;
    TContractDB *m = Modul();
    if (m && m->FromOportunitate && m->OldCodContract > 0)
        PreiaDateDinContractVechi();
}

void TFrmContract::PreiaDateDinContractVechi()
{
    TContractDB *m = Modul();
    // The procedure on the server prepares the data first and the tables are read again
    // afterwards; the other way round they would show the state before the takeover. Closed tables
    // are passed over.
    PreiaDatePeTemp(m->OldCodContract);
    for (TDataSet *t : {static_cast<TDataSet *>(m->Contract1), static_cast<TDataSet *>(m->Contract2),
                        static_cast<TDataSet *>(m->ContractV), static_cast<TDataSet *>(m->ContractC),
                        static_cast<TDataSet *>(m->ContractT), static_cast<TDataSet *>(m->ContractSedii),
                        static_cast<TDataSet *>(m->Contract0), static_cast<TDataSet *>(m->ContractX),
                        static_cast<TDataSet *>(m->ContractXX), static_cast<TDataSet *>(m->ContractL)})
        if (t->Active())
            t->Refresh();
}

// ---- the header's record

void TFrmContract::AfterMasterTableRecordChanged()
{
    TContractDB *m = Modul();
    if (!m || !m->Contract->Active())
        return;
    OldPart = HI(hc::Partener);
    // 1-3
    DoAspectCadru();
    // Must precede the steps that depend on rent-a-car, as it is what sets IsRAC: the credit note
    // column below and the rate panel in SetVisibleMoneda both read it.
    DoRacContext();
    DoAspectComerciale();
    // 4
    VizibilTaxeStopaj();
    // 5
    CorectiiTrimestriale();
    if (TQlvDBColumn *c = Col(GridObligA, "FacturatT"))
        c->SetVisible(m->IsRAC && m->TipDocument() == tipcontr::Abonament);
    // 6: the partner's sites, fiscal codes and contacts
    PartenerCurent(HI(hc::Partener), false);
    // 7
    if (PretObj)
    {
        // Prices are worked out for a partner and a subunit. Without this refresh, moving to
        // another contract would keep the conditions of the previous partner.
        PretObj->CodPart = HI(hc::Partener);
        PretObj->CodSubunit = HI(hc::Subunitatea);
    }
    if (DocArtObj && DocArtObj->FSelArt)
    {
        // The article selection checks against the same partner and refuses by the same rules on
        // each record; generic articles are checked when the constant is 3.
        TSelectArtObj *a = DocArtObj->FSelArt;
        a->CodPart = int32_t(HI(hc::Partener));
        a->ValidareBlocate = true;
        a->ValidareObiectGeneric = Constanta("ExclusFaraAtribute") == 3;
    }
    // 8
    SetVisibleMoneda();
    SetVisiblePerFactA();
    // Document numbers are handed out for a subunit, so the book follows the one of the current
    // contract.
    if (TCarnetDoc *c = m->CarnetContract())
        c->SubunitateDocument = int32_t(HI(hc::Subunitatea));
    ShowColumnsContabilizare();
    SetValDocFaraDisc();
    if (m->TipDocument() == tipcontr::Leasing)
    {
        // The leasing balance and instalments depend on the record, so they are worked out again
        // after each change of contract.
        CalculSold();
        PuneRate();
    }
    // 9
    PCadru->SetVisible(m->TipDocument() == tipcontr::Client);
    if (PCadru->Visible())
        ArataCadru(HI(hc::CodGeneric));
}

// The taxes withheld on rent paid to a natural person: their lookups only on a supplier contract with one.
void TFrmContract::VizibilTaxeStopaj()
{
    const bool vizibil = Modul()->TipDocument() == tipcontr::Furnizor && HI(hc::PF) == 1;
    Vizibil({BStopaj, BCASS}, vizibil);
}

// The quarterly credit notes of a monthly period on the contract's value or its articles.
void TFrmContract::CorectiiTrimestriale()
{
    const bool trimestrial = HI(hc::PerFact) == 1 && (HI(hc::TipTargetV) == 0 || HI(hc::TipTargetV) == 1);
    if (TQlvDBColumn *c = Col(GridOblig, "FacturatT"))
        c->SetVisible(trimestrial);
}

// ---- small handlers

void TFrmContract::QlvDBGlassButton1Click()
{
    TDataSet *c = Modul()->ContractC0;
    // Appending to a closed table would fail, so the quantity steps are opened at the first use of
    // the button.
    if (!c->Active())
        c->Open();
    c->Append();
}

void TFrmContract::BDocClick()
{
    // The menu wants screen coordinates; the point is the lower left corner of the button, so the
    // menu hangs just under it.
    const TPoint p = BDoc->ClientToScreen(TPoint(0, BDoc->Height()));
    PopupDoc->Popup(p.X, p.Y);
}

void TFrmContract::BToWordClick()
{
    // The export reads the contract from the server by its code, so a contract not yet saved has
    // nothing to export. For the same reason changes still being edited do not reach the document.
    // The window is a local object and is destroyed when the dialog closes.
    if (HI(hc::CodContract) <= 0)
        return;
    TEContrToWord w(HI(hc::CodContract));
    w.ShowModal();
}

void TFrmContract::BPrintClick()
{
    // Declining the choice of a version ends the printing here, before the list is built.
    if (!CereVersiuneLista(145, BPrint))
        return;
    TListContract l(HI(hc::CodContract), BPrint, int32_t(BPrint->Tag()));
    l.CodLocatie = HI(hc::CodLocatie);
    l.CodPart = HI(hc::Partener);
    l.CodContact = HI(hc::CodPersC);
    // One background text at most, and cancelled wins: a contract both cancelled and not yet
    // processed prints "Anulat". The second text also needs the constant set to 1.
    if (HI(hc::Anulat) == 1)
        l.WallPaper = "Anulat";
    else if (HI(hc::Operat) != 1 && Constanta("PrintNeoperat") == 1)
        l.WallPaper = "Neoperat";
    TiparesteLista(l);
}

// ---- destruction

void TFrmContract::QlvDBEditFormDestroy(TObject *)
{
    // Another contract window may have taken over the module in the meantime, and its pointer is
    // left alone.
    if (ContractDB && ContractDB->FrmContract == this)
        ContractDB->FrmContract = nullptr;
    // The member is emptied before the object is deleted, so anything that runs during the
    // deletion and tests the pointer finds null instead of an object half destroyed.
    auto elibereaza = [](auto *&p)
    {
        auto *x = p;
        p = nullptr;
        delete x;
    };
    elibereaza(ValidarePart);
    elibereaza(DocArtObj);
    elibereaza(DiscObj);
    elibereaza(PretObj);
    // From now on a late change of the header's state returns early in BaseDSStateChange, which
    // tests this table.
    dsArtCli.reset();
    elibereaza(BCS);
    // The accelerators live in the module but refer to this window's navigator, so they go with
    // the window, provided the module still exists.
    if (ContractDB)
        elibereaza(ContractDB->Accelerator);
    elibereaza(SpeedBtnObj);
    elibereaza(FrmPacking);
}

