// The sales screen of the cash-register emulation: layout, the state read when it is created, the engines and
// their column maps, the register lookup, scan mode, the "+" button and what its close releases.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMDB.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "retail/fiscal/NCaseMarcatDB.h"
#include "retail/fiscal/NCaseMarcatFrm.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

bool FortezPretRaft = false, CereCantLaEmulare = false, IndiferentTipContabil = false, PretVanzarePretInreg = false;
int32_t CerePretLaEmulare = 0, CodCatPretEmul = 0;

namespace
{
int64_t Ci(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
bool Cb(const char *Simbol)
{
    return Ci(Simbol) == 1;
}
// A symbol whose variant of the user (or workstation) wins when it is set.
int64_t CiUsr(const char *Varianta, const char *Simbol)
{
    const int64_t v = Ci(Varianta);
    return v != 0 ? v : Ci(Simbol);
}

TLabel *Eticheta(TWinControl *p, const String &Text, int L, int T, int W = 90)
{
    auto *l = new TLabel(p);
    l->SetParent(p);
    l->SetCaption(Text);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

// A control of the receipt header bound to one of its fields.
template <class T>
T *Legat(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Field, int L, int T_, int W,
         int H)
{
    auto *e = new T(o);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T_, W, H);
    e->SetDataSource(s);
    e->SetDataField(Field);
    return e;
}

TQlvDBActiveEdit *Camp(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Field, int L,
                       int T, int W)
{
    return Legat<TQlvDBActiveEdit>(o, p, s, Name, Field, L, T, W, 22);
}

TQlvDBLookup *Lookup(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const char *Field, int L,
                     int T, int W)
{
    return Legat<TQlvDBLookup>(o, p, s, Name, Field, L, T, W, 24);
}

TButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 64)
{
    auto *b = new TButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}

TQlvPaintedPanel *Total(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W)
{
    auto *t = new TQlvPaintedPanel(o);
    t->SetName(Name);
    t->SetParent(p);
    t->SetBounds(L, T, W, 26);
    t->SetCaption("0.00");
    return t;
}

struct TColoana
{
    const char *Camp, *Titlu;
    int Latime;
    bool ReadOnly;
};

void Coloane(TQlvDBGrid *g, std::initializer_list<TColoana> Lista)
{
    for (const TColoana &k : Lista)
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(k.Camp);
        c->Title()->SetCaption(k.Titlu);
        c->SetWidth(k.Latime);
        c->SetReadOnly(k.ReadOnly);
    }
}
} // namespace

TEmulareFrm::TEmulareFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EmulareFrm");
    SetCaption("Emulare tastatura Casa de Marcat ");
    SetTag(990);
    SetKeyPreview(true);
    SetClientSize(1179, 661);
    // the title bar above the bands that follow it
    if (!TitleBar())
        CreateTitleBar();
    ConstruiesteEcran();
    OnClose = [this](TObject *, TCloseAction &) { QlvDBEditFormClose(); };
    QlvDBEditFormCreate();
}

TEmulareFrm::~TEmulareFrm()
{
    if (TEmulareDB *m = Modul())
    {
        if (m->FormaEditare == this)
            m->FormaEditare = nullptr;
        // a screen freed without its close leaves no handler of its own on the module's lines
        if (DocArtObj)
            m->Emulare1->AfterScroll = nullptr;
    }
    delete DocArtObj;
    delete DiscObj;
    delete BCS;
}

TEmulareDB *TEmulareFrm::Modul() const
{
    return EmulareDB;
}

void TEmulareFrm::ConstruiesteEcran()
{
    TDataSource *antet = MainSource();
    PBon = new TPanel(this);
    PBon->SetName("PBon");
    PBon->SetParent(this);
    PBon->SetAlign(alTop);
    PBon->SetHeight(150);
    PBon->SetCaption(String());
    TabBon = new TPageControl(this);
    TabBon->SetName("TabBon");
    TabBon->SetParent(PBon);
    TabBon->SetBounds(4, 4, 860, 142);
    auto pagina = [this](const char *Name, const String &Caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(TabBon);
        t->SetCaption(Caption);
        return t;
    };
    TabDocument = pagina("TabDocument", "Document");
    TabConfigurare = pagina("TabConfigurare", "Configurare");
    TabNumerar = pagina("TabNumerar", "Introducere / extragere sume in numerar");
    TabNumerar->SetEnabled(false);

    Eticheta(TabDocument, "Data", 8, 8, 40);
    Camp(this, TabDocument, antet, "EDataBon", "DataBon", 60, 8, 90);
    Eticheta(TabDocument, "Numar de ordine", 160, 8, 100);
    Camp(this, TabDocument, antet, "ENrBon", "NrBon", 264, 8, 70);
    Eticheta(TabDocument, "ID", 344, 8, 20);
    Camp(this, TabDocument, antet, "EIDBon", "IDBon", 368, 8, 110)->SetReadOnly(true);
    PEditFact = new TPanel(this);
    PEditFact->SetName("PEditFact");
    PEditFact->SetParent(TabDocument);
    PEditFact->SetBounds(488, 4, 180, 56);
    PEditFact->SetCaption(String());
    Buton(this, PEditFact, "BDoc", "Factura", 4, 2, 80)->OnClick = [this](TObject *) { BDocClick(); };
    Camp(this, PEditFact, antet, "EInfoFactura", "InfoFactura", 4, 30, 170)->SetReadOnly(true);
    Eticheta(TabDocument, "Client", 8, 40, 40);
    Lookup(this, TabDocument, antet, "BpartFidelizare", "CODPART", 60, 38, 280);
    Lookup(this, TabDocument, antet, "BSediu", "CODLOCATIE", 344, 38, 134);
    Buton(this, TabDocument, "BPuncte", "Puncte", 8, 74);
    Camp(this, TabDocument, antet, "ETotalPuncteUsed", "TotalPuncteUsed", 76, 76, 60)->SetReadOnly(true);
    Buton(this, TabDocument, "Btransf", "Transfer ", 144, 74, 72);
    Buton(this, TabDocument, "BCustodie", "Custodie", 220, 74, 72);
    Buton(this, TabDocument, "BSold", "Sold", 296, 74, 56)->OnClick = [this](TObject *) { BSoldClick(); };

    Eticheta(TabConfigurare, "Operator", 8, 8);
    Lookup(this, TabConfigurare, antet, "BAgent", "CODPERS", 100, 6, 260);
    Eticheta(TabConfigurare, "Casa de marcat", 8, 38);
    lkbCasa = Lookup(this, TabConfigurare, antet, "lkbCasa", "CODCASAMARCAT", 100, 36, 260);
    DCNCaseMarcat = new TQlvDBDataConnection(this);
    DCNCaseMarcat->SetName("DCNCaseMarcat");
    DCNCaseMarcat->AutoConnect = false;
    DCNCaseMarcat->OnConnect = [this](TObject *) { DCNCaseMarcatConnect(); };
    lkbCasa->SetLookupSource(DCNCaseMarcat);
    Eticheta(TabConfigurare, "Agent", 380, 8, 60);
    Lookup(this, TabConfigurare, antet, "BAgentVanzari", "CODAGENT", 444, 6, 260);
    Eticheta(TabConfigurare, "Comisionar", 380, 38, 60);
    Lookup(this, TabConfigurare, antet, "BComisionar", "CODPARTCOMIS", 444, 36, 260);
    auto *afisaj = new TCheckBox(this);
    afisaj->SetName("CBAfisaj");
    afisaj->SetParent(TabConfigurare);
    afisaj->SetCaption("Utilizare afisaj electronic");
    afisaj->SetBounds(8, 72, 220, 20);

    Buton(this, TabNumerar, "BIntrare", " Intrare numerar", 8, 8, 120);
    Buton(this, TabNumerar, "BExtragere", " Extragere numerar", 136, 8, 120);
    Buton(this, TabNumerar, "BRaportX", "Raport X", 264, 8, 80)->SetVisible(false);
    Buton(this, TabNumerar, "BRaportZ", "Raport Z", 352, 8, 80)->SetVisible(false);
    TButton *incasari = Buton(this, TabNumerar, "BIncas", "Incasari", 440, 8, 80);
    incasari->SetHint("Generare factura");
    incasari->OnClick = [this](TObject *) { BIncasClick(); };
    Buton(this, TabNumerar, "BBonNefiscal", "Bon#nefiscal", 528, 8, 96)->OnClick = [this](TObject *)
    { DoListareNefiscala(); };

    ArtNavigator = new TQlvDBDefNavigatorToolbar(this);
    ArtNavigator->SetName("ArtNavigator");
    ArtNavigator->SetParent(PBon);
    ArtNavigator->SetBounds(872, 8, 300, 48);
    ArtNavigator->SetDataSource(antet);

    PBott = new TPanel(this);
    PBott->SetName("PBott");
    PBott->SetParent(this);
    PBott->SetAlign(alBottom);
    PBott->SetHeight(170);
    PBott->SetCaption(String());
    DsEmulare2 = new TQlvDBDataSource(this);
    DsEmulare2->SetName("DsEmulare2");
    gModPlata = new TQlvDBGrid(this);
    gModPlata->SetName("gModPlata");
    gModPlata->SetParent(PBott);
    gModPlata->SetBounds(4, 4, 300, 160);
    gModPlata->SetDataSource(DsEmulare2);
    Coloane(gModPlata, {{"Denumire", "Mod de Plata (F5)", 180, true}, {"Valoare", "Valoare", 90, false}});
    Eticheta(PBott, "Discount", 316, 8, 70);
    PValDisc = Total(this, PBott, "PValDisc", 390, 6, 110);
    PTVADISC = Total(this, PBott, "PTVADISC", 504, 6, 90);
    Eticheta(PBott, "De plata", 316, 38, 70);
    PValDoc = Total(this, PBott, "PValDoc", 390, 36, 110);
    PTVADOC = Total(this, PBott, "PTVADOC", 504, 36, 90);
    Buton(this, PBott, "BRest", "REST (F6)", 390, 68, 110)->OnClick = [this](TObject *) { BCalculRestClick(); };
    Eticheta(PBott, "Observatii", 316, 104, 70);
    Camp(this, PBott, antet, "Obs", "Obs", 390, 102, 300);
    LTextNefiscal = Eticheta(PBott, "Text nefiscal", 316, 134, 70);
    LTextNefiscal->SetName("LTextNefiscal");
    Camp(this, PBott, antet, "ETextNefiscal", "TextNefiscal", 390, 132, 300);
    Legat<TQlvDBActiveCheckBox>(this, PBott, antet, "CBFactSimplif", "FactSimplif", 700, 6, 160, 20)
        ->SetCaption("Factura simplificata");
    Legat<TQlvDBActiveCheckBox>(this, PBott, antet, "CBIncasareClient", "IncasareClient", 700, 34, 170, 20)
        ->SetCaption(" Incasare facturi client ");
    Camp(this, PBott, antet, "ESumaIncasata", "SumaIncasata", 876, 32, 90);
    DsEmulStingeri = new TQlvDBDataSource(this);
    DsEmulStingeri->SetName("DsEmulStingeri");
    GrdEmulStingeri = new TQlvDBGrid(this);
    GrdEmulStingeri->SetName("GrdEmulStingeri");
    GrdEmulStingeri->SetParent(PBott);
    GrdEmulStingeri->SetBounds(700, 60, 470, 104);
    GrdEmulStingeri->SetDataSource(DsEmulStingeri);
    Coloane(GrdEmulStingeri, {{"Info", "Document", 300, true}, {"Valoare", "Valoare", 90, false}});

    PArticole = new TPanel(this);
    PArticole->SetName("PArticole");
    PArticole->SetParent(this);
    PArticole->SetAlign(alClient);
    PArticole->SetCaption(String());
    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(PArticole);
    PButoane->SetAlign(alTop);
    PButoane->SetHeight(40);
    PButoane->SetCaption(String());
    BScanare = new TSpeedButton(this);
    BScanare->SetName("BScanare");
    BScanare->SetParent(PButoane);
    BScanare->SetBounds(4, 6, 170, 28);
    BScanare->SetCaption("Scanare cod BARE (F3)");
    BScanare->SetAllowAllUp(true);
    BScanare->SetGroupIndex(1);
    BScanare->OnClick = [this](TObject *)
    {
        TEmulareDB *m = Modul();
        if (!m || (m->Emulare->State() != dsInsert && m->Emulare->State() != dsEdit))
            return;
        Posteaza();
        SetModScanare(BScanare->Down() ? 1 : 0);
    };
    ECodBare = new TEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(PButoane);
    ECodBare->SetBounds(180, 8, 200, 24);
    ECodBare->SetVisible(false);
    ECodBare->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        // a scanner types the code and ends it with Enter
        if (Key != VK_RETURN || Trim(ECodBare->Text()).isEmpty())
            return;
        Key = 0;
        GetCitireFromScanner(Trim(ECodBare->Text()), -1, nullptr);
    };
    Pcant = new TPanel(this);
    Pcant->SetName("Pcant");
    Pcant->SetParent(PButoane);
    Pcant->SetBounds(386, 4, 210, 32);
    Pcant->SetCaption(String());
    Pcant->SetVisible(false);
    Eticheta(Pcant, "Cate?", 4, 4, 40);
    Eticheta(Pcant, "( F4 )", 46, 4, 40);
    ECant = Buton(this, Pcant, "ECant", "1", 92, 2, 110);
    ECant->OnClick = [this](TObject *) { ECantClick(); };
    int x = 604;
    BInfo = Buton(this, PButoane, "BInfo", "Info", x, 6, 48);
    Buton(this, PButoane, "BPromo", "Promo", x += 52, 6, 52);
    BEkiv = Buton(this, PButoane, "BEkiv", "Echiv", x += 56, 6, 52);
    BEkiv->OnClick = [this](TObject *) { CheckEkivalente(false); };
    Buton(this, PButoane, "BDiscount", "Discount", x += 56, 6, 64)->OnClick = [this](TObject *) { BAllDiscClick(); };
    Buton(this, PButoane, "BAdaug", "Adaug", x += 68, 6, 52);
    btAnvDel = Buton(this, PButoane, "btAnvDel", "-", x += 56, 6, 32);
    btAnvDel->OnClick = [this](TObject *) { btAnvDelClick(); };
    btAnvAdd = Buton(this, PButoane, "btAnvAdd", "+", x += 36, 6, 32);
    btAnvAdd->OnClick = [this](TObject *) { btAnvAddClick(); };
    Buton(this, PButoane, "BPrint", "Print", x += 36, 6, 48);
    Buton(this, PButoane, "BTaxe", "Taxe", x += 52, 6, 48);

    DSEmulare1 = new TQlvDBDataSource(this);
    DSEmulare1->SetName("DSEmulare1");
    DSEmulare1->SetOnDataChange([this](TObject *, TField *f) { DSEmulare1DataChange(f); });
    DSEmulare1->SetOnRecordChanged([this](TObject *) { DSEmulare1RecordChanged(); });
    grdArt = new TQlvDBGrid(this);
    grdArt->SetName("grdArt");
    grdArt->SetParent(PArticole);
    grdArt->SetAlign(alClient);
    grdArt->SetDataSource(DSEmulare1);
    grdArt->OnEditButtonClick = [this](TObject *) { grdArtEditButtonClick(); };
    grdArt->OnEnter = [this](TObject *) { grdArtEnter(); };
    Coloane(grdArt, {{"IndexLocal", "NrCrt", 44, true},
                     {"DenObiect", "Articol", 280, true},
                     {"CodExtern", "Cod extern", 100, true},
                     {"CodIntern", "Cod Intern", 90, true},
                     {"PretArt", "Pret la raft", 80, true},
                     {"DenUM", "UM", 50, true},
                     {"Cant", "Cantitate", 80, false},
                     {"Pret", "Pret vanzare", 80, false},
                     {"Valoare", "Valoare", 90, true},
                     {"TVA", "TVA", 70, true},
                     {"Discount", "Reduceri (%)", 80, false},
                     {"TIPLIVRARE", "Tip marfa", 60, false},
                     {"CodSerie", "Serie", 60, false}});
    PopupArt = new TPopupMenu(this);
    PopupArt->SetName("PopupArt");
    auto item = [this](TPopupMenu *p, const char *Name, const String &Caption)
    {
        auto *i = new TMenuItem(this);
        i->SetName(Name);
        i->SetCaption(Caption);
        p->Items()->Add(i);
        return i;
    };
    item(PopupArt, "Informatiistocarticole1", "Informatii stoc articole")->OnClick = [this](TObject *) { InfoStoc(); };
    item(PopupArt, "SchimbaProcTVA1", "Schimba procent TVA pe linie bon");
    grdArt->SetPopupMenu(PopupArt);
    PopupDoc = new TPopupMenu(this);
    PopupDoc->SetName("PopupDoc");
    item(PopupDoc, "ImportComenzi", "Import articole de pe comenzi");
    item(PopupDoc, "ImportTransferuri", "import articole de pe transferuri");
    item(PopupDoc, "ImportFacturi", "Import articole de pe facturi clienti");
    item(PopupDoc, "ImportIntrari", "Import articole de pe intrari de la subunitati");
    item(PopupDoc, "ArticoleFaraStoc", "Articole fara stoc");
    ImportBCS = item(PopupDoc, "ImportBCS", "Import de la interfata BCS");

    StocView = new TQlvDBSQLTable(this);
    StocView->SetName("StocView");
    DCObjEchiv = new TQlvDBDataConnection(this);
    DCObjEchiv->SetName("DCObjEchiv");
    DCObjEchiv->AutoConnect = false;
}

void TEmulareFrm::QlvDBEditFormCreate()
{
    TEmulareDB *m = Modul();
    // 1. constants and marker files, in the table's order
    UMAmbToUMP = Cb("UmAmbToUMP");
    SaveName = "Emulare_" + IntToStr(int64_t(Tag()));
    KConstBlind = !AccesGranted("BLIND");
    EmulBtnSelArtClase = int32_t(Ci("EmulBtnSelArtClase"));
    EmulBtnSelCuPoze = int32_t(Ci("EmulBtnSelCuPoze"));
    ContIncasareFactura = int32_t(Ci("ContIncasareFactura"));
    BonNouAfterPost = Cb("BonNouAfterPost") && !(m && (m->FromComanda || m->FromFactura));
    DoarVandutCM = Cb("DoarVandutCasaM");
    EmulFaraInactive = Cb("EmulFaraInactive");
    SupervizCodInexist = Cb("SupervizCodInexist");
    FactSimplif = Cb("FactSimplif");
    ValCuTVA4 = int32_t(Ci("ValCuTVA4"));
    AllowVanzareStocNegativ = FileExists(ProgramFolder() + "VanzareStocNegativ.dat");
    SkipRecalculStoc = FileExists(ProgramFolder() + "SkipRecalculStoc.dat");
    if (TitleBar())
        TitleBar()->SetHeight(46);
    SetDoubleBuffered(true);
    // 2.
    DocArtObj = nullptr;
    if (m)
        m->Emulare1->AfterScroll = [this](TDataSet *) { Emulare1AfterScroll(); };
    ColoanaCodBare = int32_t(CiUsr("ColoanaCodBareUsr", "ColoanaCodBare"));
    // 3. the session's prices are retail prices while the screen is open
    if (Qlv32_MainSQLConnection)
    {
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.SETPRETPENTRURETAIL(1); END;");
        Reset_Luna_Flags("PRETM_FLG", Qlv32_MainSQLConnection);
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    }
    // 4.
    AtentionareTransfer = int32_t(Ci("AtentionareTransfer"));
    ColDiscEmul = int32_t(Ci("ColDiscEmul"));
    AduArticoleFaraStoc = Cb("ArticoleFaraStocUT") || Cb("ArticoleFaraStoc");
    AvertizareArtFaraStoc = Cb("AvertArtFaraStoc");
    ArtIncasUlterior = Ci("ArtIncasUlterior");
    if (m)
    {
        m->EmulareRemote = Cb("RemoteEmulare");
        m->IPServerEmulare = KConst ? KConst->GetConstObj("IPServerEmulare", true)->AsString() : String();
        m->PortServerEmulare = int32_t(Ci("PortServerEmulare"));
        m->TimeOutServerEmulare = int32_t(Ci("TimeOutServerEmulare"));
        if (m->TimeOutServerEmulare == 0)
            m->TimeOutServerEmulare = 1;
    }
    FortezPretRaft = Cb("FortezPretRaft");
    CereCantLaEmulare = Cb("CereCantLaEmulare");
    CerePretLaEmulare = int32_t(Ci("CerePretLaEmulare"));
    CantImplicitaEmulare = KConst ? KConst->GetConstObj("CantImplicitaEmulare", true)->AsFloat() : 0;
    CereCantLaScanare = Cb("CereCantLaScanare");
    CatPretFromPart = Cb("CatPretFromPart");
    CodCatPretEmul = int32_t(CiUsr("CodCatPretEmulUsr", "CodCatPretEmul"));
    IndiferentTipContabil = Cb("IndiferentTipContabi");
    PretVanzarePretInreg = Cb("PretVanzarePretInreg");
    TipPretMultiplu = GetTipCatPret(CodCatPretEmul);
    // 5.
    ReleaseAllStocLockEmul();
    ReleaseStocEmulEditat();
    // 6. the line engine
    DocArtObj = new TDocArticole(true);
    DocArtObj->AfterArtSelected = [this](TDataSet *) {
        // Stand-in: cash-register emulation (AfterArticolSelectat): gifts and promotional prices of a chosen
        // article are not applied
    };
    DocArtObj->BeforeArtSelected = [this](TDataSet *, bool &) {
        // Stand-in: cash-register emulation (BeforeArticolSelectat): the dedicated-class check of a chosen article
    };
    DocArtObj->AfterParitateChanged = [this](TObject *) {
        // Stand-in: cash-register emulation (AfterEmul1ParitateChanged): a changed parity reprices no promotion
    };
    InitDocArtContext();
    CheckObiecteEditabile();
    MainSource()->SetOnStateChange([this](TObject *) { CheckObiecteEditabile(); });
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
    DsEmulare2->SetOnDataChange([this](TObject *, TField *f) { DsEmulare2DataChange(f); });
    DsEmulare2->SetOnRecordChanged([this](TObject *) { DsEmulare2RecordChanged(); });
    gModPlata->OnDrawACell = [](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    {
        // a negative amount (the other modes exceed the receipt) in white on red
        if (col && col->Field() && UpperCase(col->FieldName()) == "VALOARE" && col->Field()->AsFloat() < 0)
        {
            c->Brush()->SetColor(clRed);
            c->Font()->SetColor(clWhite);
        }
    };
    ArtNavigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { ArtNavigatorAfterOperation(op); };
    ArtNavigator->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ArtNavigatorBeforeOperation(op); };
    gModPlata->OnEditButtonClick = [this](TObject *) { gModPlataEditButtonClick(); };
    DsLocatii = new TQlvDBSQLTable(this);
    DsLocatii->SetName("DsLocatii");
    DsLocatii->SetConnection(Qlv32_MainSQLConnection);
    DsLocatii->SetSQLText("SELECT * FROM <OWNER>.V_LOCATIIPART");
    MainSource()->SetOnRecordChanged(
        [this](TObject *)
        {
            if (DocArtObj)
                DocArtObj->MasterRecordChange();
        });
    // 7.
    if (m)
    {
        MainSource()->SetDataSet(m->Emulare);
        DSEmulare1->SetDataSet(m->Emulare1);
        DsEmulare2->SetDataSet(m->Emulare2);
        DsEmulStingeri->SetDataSet(m->EmulStingeri);
    }
    // 8. the local stock copy and the stock view
    StocLocal = new TQlvDBMemTable(this);
    StocLocal->SetName("StocLocal");
    StocLocal->BeforeOpen = [this](TDataSet *) { StocLocalBeforeOpen(); };
    StocLocal->AfterOpen = [this](TDataSet *) { StocLocalAfterOpen(); };
    StocView->SetConnection(Qlv32_MainSQLConnection);
    StocView->OnCustomizeSqlText = [this](TObject *) { StocViewCustomizeSqlText(); };
    StocView->AfterOpen = [this](TDataSet *) { StocAfterOpen(); };
    StocView->AfterRefresh = [this](TDataSet *) { StocAfterOpen(); };
    // 9. the discount engine
    DiscObj = new TDiscountIesObj(DSEmulare1, [this](TObject *, TField *f) { DSEmulare1DataChange(f); });
    InitDiscObjContext();
    // 10. the barcode-terminal exchange
    if (m)
    {
        BCS = new TBCS(-16, TImportBCS, m->Emulare1, tBCSText, String());
        BCS->FOnImportPret = [](double) {
            // Stand-in: cash-register emulation (OnImpPretBCS): an imported line keeps the terminal's price
        };
        ImportBCS->SetVisible(BCS->InterfataActivata);
        InitBCSContext();
    }
    // 11.
    CautareCodBareExtinsa = Cb("CodBareDen");
    const int64_t f3 = Ci("BonNouF3Usr");
    BonNouF3 = f3 != 0 ? f3 == 1 : Cb("BonNouF3");
    if (m)
        m->FormaEditare = this;
    cautareCodAlt = Cb("CautareCodAltEmul");
}

void TEmulareFrm::InitDocArtContext()
{
    TEmulareDB *m = Modul();
    if (!DocArtObj || !m)
        return;
    TDocArticole *d = DocArtObj;
    d->PanelValDoc = PValDoc;
    d->PanelTVA = PTVADOC;
    d->PanelValDiscount = PValDisc;
    d->PanelTVADiscount = PTVADISC;
    d->MasterTable = m->Emulare;
    d->DocTable = m->Emulare1;
    d->fld_ValDoc = fEMULARE_Valoare;
    d->fld_ValDiscount = fEMULARE_ValoareDiscount;
    d->fld_TVADoc = fEMULARE_TVATotal;
    d->fld_TVADiscount = fEMULARE_TVADiscount;
    d->fld_CodLinie = fEMULARE1_CodEmulare1;
    d->fld_Obiect = fEMULARE1_CodObiect;
    d->fld_Pret2 = fEMULARE1_PretArt;
    d->fld_Pret = fEMULARE1_Pret;
    d->fld_Cant = fEMULARE1_Cant;
    d->fld_UMSec = fEMULARE1_UmSec;
    d->fld_TVA = fEMULARE1_TVA;
    d->fld_TipLinie = fEMULARE1_TipLinie;
    d->fld_ContServ = fEMULARE1_ContServ;
    d->fld_DenObiect = fEMULARE1_DenObiect;
    d->fld_DenUM = fEMULARE1_DenUM;
    d->fld_Valoare = fEMULARE1_Valoare;
    d->fld_ProcTVA = fEMULARE1_ProcTVA;
    d->fld_Paritate = fEMULARE1_Paritate;
    d->fld_CodClasa = fEMULARE1_CodClasa;
    d->TVAInclus = true;
    d->FacturezTaxeAsociate = true;
    d->SetTipDoc(-16);
    d->CalculeazaTVA = &TEmulareFrm::CalculeazaTVA;
    if (d->FSelArt)
        d->FSelArt->Blind = KConstBlind;
    d->MasterRecordChange();
}

void TEmulareFrm::InitDiscObjContext()
{
    if (!DiscObj)
        return;
    TDiscountIesObj *o = DiscObj;
    o->fld_CodLinie = fEMULARE1_CodEmulare1;
    o->fld_Obiect = fEMULARE1_CodObiect;
    o->fld_Cont = fEMULARE1_CodObiect;
    o->fld_PretOrig = fEMULARE1_PretArt;
    o->fld_PU = fEMULARE1_Pret;
    o->fld_Cant = fEMULARE1_Cant;
    o->fld_AdDim = fEMULARE1_Discount;
    o->fld_ProcDisc = fEMULARE1_Discount;
    o->fld_TVA = fEMULARE1_TVA;
    o->fld_TipLinie = fEMULARE1_TipLinie;
    o->fld_DenDiscount = fEMULARE1_DenObiect;
    o->fld_DenUM = fEMULARE1_DenUM;
    o->fld_Valoare = fEMULARE1_Valoare;
    o->fld_ProcTVA = fEMULARE1_ProcTVA;
    o->fld_Paritate = fEMULARE1_Paritate;
    o->fld_Clasa = fEMULARE1_CodClasa;
    o->DiscountEmulare = true;
    o->FilterManDataSets();
}

void TEmulareFrm::InitBCSContext()
{
    if (!BCS)
        return;
    BCS->fld_CodObiect = fEMULARE1_CodObiect;
    BCS->fld_Pret = fEMULARE1_Pret;
    BCS->fld_Cant = fEMULARE1_Cant;
    BCS->fld_UmSec = fEMULARE1_UmSec;
    BCS->fld_ProcDisc = fEMULARE1_Discount;
    BCS->fld_Gest = fEMULARE1_CodGest;
    BCS->fld_TipLinie = fEMULARE1_TipLinie;
    BCS->fld_TipLivrare = fEMULARE1_TipLivrare;
    BCS->fld_DenObiect = fEMULARE1_DenObiect;
    BCS->fld_DenUM = fEMULARE1_DenUM;
    BCS->fld_ProcTVA = fEMULARE1_ProcTVA;
    BCS->fld_Paritate = fEMULARE1_Paritate;
    BCS->FAfterLinieImportata = [](TDataSet *) {
        // Stand-in: cash-register emulation (AfterLinieBCSImportata): an imported line gets no promotional price
    };
    BCS->FBeforeImportStart = [this](TObject *) { BeforeBCSImpStart(); };
    BCS->FAfterImportDone = [this](TObject *) { AfterBCSImpStop(); };
}

void TEmulareFrm::CalculeazaTVA(double Valoare, double ProcTVA, double &TVA)
{
    TVA = Valoare * (ProcTVA / 100) / (ProcTVA / 100 + 1);
}

void TEmulareFrm::Emulare1AfterScroll()
{
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
}

void TEmulareFrm::BeforeBCSImpStart()
{
    FromImport = true;
}

void TEmulareFrm::AfterBCSImpStop()
{
    FromImport = false;
    TEmulareDB *m = Modul();
    if (!m || !BCS || !BCS->ObsDoc || BCS->ObsDoc->Count() < 1)
        return;
    String note = BCS->ObsDoc->Strings(0);
    for (int i = 1; i < BCS->ObsDoc->Count(); ++i)
        note += " " + BCS->ObsDoc->Strings(i);
    TDataSet *h = m->Emulare;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fEMULARE_Obs)->SetAsString(h->Fields(fEMULARE_Obs)->AsString() + note);
}

void TEmulareFrm::DCNCaseMarcatConnect()
{
    TEmulareDB *m = Modul();
    if (!m || DCNCaseMarcat->DataSet())
        return;
    TQlvDBModule::AllocModule(CaseMarcatDB, &TCaseMarcatDB::Make, m->SQLConnection());
    FCaseMarcatAlocat = true;
    CaseMarcatDB->TipConectare = tconEmulare;
    const int32_t t = int32_t(m->Tag());
    if ((t >= 1 && t <= 7) || t == 9 || (t >= 11 && t <= 15) || (t >= 17 && t <= 23))
        CaseMarcatDB->TipCasa = uint8_t(t);
    CaseMarcatDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TCaseMarcatFrm(o); });
    DCNCaseMarcat->SetDataSet(CaseMarcatDB->ViewMic->GetView(0));
}

void TEmulareFrm::SetGestiuniCasaOnServer(int64_t aCodCasa)
{
    qlvtools::CallProc("PKG_EMULARE.SETGESTIUNICASA", {aCodCasa});
}

void TEmulareFrm::SetModScanare(int32_t Valoare)
{
    FModScanare = Valoare;
    const bool oprit = Valoare == 0;
    grdArt->SetEnabled(oprit);
    for (int i = 0; i < PButoane->ControlCount(); ++i)
        if (TControl *c = PButoane->Controls(i); c != BScanare && c != ECodBare && c != Pcant)
            c->SetEnabled(oprit);
    PBon->SetEnabled(oprit);
    gModPlata->SetEnabled(oprit);
    PBott->SetEnabled(oprit);
    ECodBare->SetVisible(!oprit);
    Pcant->SetVisible(!oprit);
    TEmulareDB *m = Modul();
    PEditFact->SetVisible(!(m && m->FromFactura));
    BScanare->SetDown(!oprit);
    if (!oprit)
    {
        ECodBare->SetText(String());
        if (ECodBare->CanFocus())
            ECodBare->SetFocus();
    }
    TouchScreenMode = !oprit;
}

void TEmulareFrm::btAnvAddClick()
{
    TEmulareDB *m = Modul();
    if (EmulBtnSelArtClase == 1)
    {
        if (m)
            SetGestiuniCasaOnServer(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt());
        DoSelectArtClaseCuButoane();
        return;
    }
    if (StocLocal && StocLocal->Active() && CatPretFromPart && NeedRefreshPreturi)
    {
        StocLocal->Close();
        NeedRefreshPreturi = false;
    }
    AlegeDinStoc(nullptr);
}

void TEmulareFrm::AlegeDinStoc(TControl *Sub)
{
    std::unique_ptr<TEStocEmulare> f(new TEStocEmulare(this, StocLocal, [this](TDataSet *d) { DoSelectArt(d); }));
    if (Sub && Sub->Parent())
    {
        // under the control, kept 20 pixels above the screen's bottom
        const TPoint p = Sub->Parent()->ClientToScreen(TPoint(Sub->Left(), Sub->Top() + Sub->Height()));
        int top = p.Y;
        if (Screen && top + f->Height() > Screen->Height() - 20)
            top = Screen->Height() - 20 - f->Height();
        f->SetLeft(p.X);
        f->SetTop(top);
    }
    f->StocReal = StocView;
    f->FOnRecalculStocReal = [this](TDataSet *d) { RecalculStocReal(d); };
    f->GridStocEmul->FilterCaption = FilterCaption;
    EStocEmulare = f.get();
    struct Reset
    {
        ~Reset() { EStocEmulare = nullptr; }
    } reset;
    f->ShowModal();
    f->FSelectArticol = nullptr;
}

double TEmulareFrm::GetDiscountPart(int64_t CodPart)
{
    const String t = StringReplace(Trim(GetDenumire(CodPart, "CODPART", "DISCOUNT", "NPART")), ".", ",",
                                   {rfReplaceAll});
    double r = 0;
    return TryStrToFloat(t, r) ? r : 0;
}

String TEmulareFrm::FiltruBlocat()
{
    return " AND COALESCE(O.BLOCAT, 0)  IN (0, 2) \r";
}

String TEmulareFrm::Col_DenObiect()
{
    return (Ci("DCI_IS_DENOBIECT") == 1 ? "COALESCE(A.DCI, O.DENUMIRE) AS DENOBIECT," : "O.DENUMIRE AS DENOBIECT,") +
           String("\r");
}

void TEmulareFrm::QlvDBEditFormClose()
{
    if (FCaseMarcatAlocat && CaseMarcatDB)
    {
        CaseMarcatDB->TipCasa = 0;
        DCNCaseMarcat->ReleaseDataConnection();
        TQlvDBModule::ReleaseModule(CaseMarcatDB);
        FCaseMarcatAlocat = false;
    }
    ReleaseAllStocLockEmul();
    ReleaseStocEmulEditat();
    UnlockNrBon();
    delete StocLocal;
    StocLocal = nullptr;
    delete DocArtObj;
    DocArtObj = nullptr;
    if (TEmulareDB *m = Modul())
        m->Emulare1->AfterScroll = nullptr;
    delete DiscObj;
    DiscObj = nullptr;
    delete BCS;
    BCS = nullptr;
    if (Qlv32_MainSQLConnection)
    {
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.SETPRETPENTRURETAIL(0); END;");
        Reset_Luna_Flags("PRETM_FLG", Qlv32_MainSQLConnection);
    }
}

// ---- handlers of the line events, the header events and special line sources ----

int32_t TEmulareFrm::GetCodCatPretEmul()
{
    // Stand-in: cash-register emulation (GetCodCatPretEmul): the partner's price category is not taken; the
    // screen's category
    return CodCatPretEmul;
}

int32_t TEmulareFrm::GetTipPretMultiplu()
{
    // Stand-in: cash-register emulation (GetTipPretMultiplu): the kind of the screen's category
    return TipPretMultiplu;
}

String TEmulareFrm::FiltruClaseDedicate()
{
    // Stand-in: cash-register emulation (FiltruClaseDedicate): the workstation's dedicated classes are not read;
    // every class is sold
    return String();
}

void TEmulareFrm::DoSelectArtClaseCuButoane()
{
    // Stand-in: cash-register emulation (DoSelectArtClaseCuButoane): the selection by class buttons is not built
}

void TEmulareFrm::Posteaza()
{
    if (TEmulareDB *m = Modul(); m && (m->Emulare1->State() == dsEdit || m->Emulare1->State() == dsInsert))
        m->Emulare1->Post();
}
