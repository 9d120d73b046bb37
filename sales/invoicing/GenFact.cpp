// The batch generator window: kinds, configuration, memory tables and the header's defaults.
#include "sales/invoicing/GenFact.h"
#include "framework/data/QlvDBDataConnection.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include <algorithm>
#include <cmath>

// Prepares the batch generator's window: controls first, then constants, defaults, in-memory
// tables and connections. ManevraMaster holds the header row, ManevraFact the lines and ManLink
// their links to order lines. A line's IndexLocal is repeated in CodIes1 of its links, which is
// how deleting a line finds them. The number books address header fields by position, so the
// header table is created before them, and they exist before its row is appended. The defaults for
// unit, type and class also go to filters kept in the session, outside the window.
bool EsteDelegatPropriu(int64_t CodDelegat)
{
    if (CodDelegat < 1)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(CODPART, 0) FROM <OWNER>.NPARTTR WHERE CODPARTTR = " + IntToStr(CodDelegat));
    q.Open();
    // COALESCE turns a delegate without a partner into 0, so that case and an unknown code both
    // give false.
    return !q.IsEmpty() && q.Fields(0)->AsLargeInt() != 0;
}

namespace
{
TQlvGlassButton *Buton(TEGenFact *f, const char *Name, const String &Caption, int L, int T, int W = 90)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}

// Makes a lookup button that is not yet tied to data; LeagaCarnet binds it once the header table
// and its data source exist.
TQlvDBLookup *Carte(TEGenFact *f, const char *Name, const String &Caption, int L, int T)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, 90, 26);
    return b;
}

// Without a constants object the value is 0, so the options compared with 1 come out switched off
// instead of raising an error.
int32_t Intreg(TKConst *k, const char *Simbol, bool Tacut)
{
    return k ? int32_t(k->GetConstObj(Simbol, Tacut)->AsInteger()) : 0;
}

// The position is data: TipTVA in the header is the index in this list plus one, so entries may be
// reworded but not reordered. The last two are meant for a partner with PartComunitar 1, which
// AdjustTipTVAItems sees to.
const char *const TipuriTVA[] = {"taxare normala",
                                 "taxare inversa",
                                 "tranzactie triunghiulara",
                                 "locul livrarii/prestarii in afara Romaniei",
                                 "intracom.,scutit, cu drept de ded.(lit.a/d)",
                                 "intracom.,scutit, cu drept de ded.(lit.b/c)"};
} // namespace

// Gives the id of the print list for a document kind: 20 gives 140, while 19 has no case of its
// own and gives 101. The id becomes part of a setting's name in AlegeVersiuneTiparire and the low
// part of BDocVer's tag, so it must stay below 65536.
int32_t TEGenFact::IdListaTip(int32_t Tip)
{
    switch (Tip)
    {
    case 14:
        return 108;
    case 18:
        return 122;
    case 20:
        return 140;
    case 23:
        return 86;
    case 24:
        return 110;
    case 43:
        return 104;
    default:
        return 101;
    }
}

TEGenFact::TEGenFact(TComponent *AOwner, int32_t aTipDoc, bool FacturareMultipla) : TQlvDBEditForm(AOwner)
{
    // the set-up below reads the kind
    FFacturareMultipla = FacturareMultipla;
    TipDoc = aTipDoc;
    try
    {
        // a second window open at once takes a name of its own; the layouts stay the kind's
        SetName(QlvFreeName(Owner(), "EGenFact"));
        SetTag(aTipDoc);
        SetBounds(20, 20, 1000, 664);
        // the window's caption is its title bar's
        if (!TitleBar())
            CreateTitleBar();
        BCarnetDoc = Carte(this, "BCarnetDoc", "Facturi", 8, 30);
        BCarnetLivr = Carte(this, "BCarnetLivr", "Livrari", 104, 30);
        BCarnetLivrC = Carte(this, "BCarnetLivrC", "Colete", 200, 30);
        BDocVer = Buton(this, "BDocVer", "???", 296, 30, 160);
        BPrint = Buton(this, "BPrint", "Tiparire", 8, 630);
        BPrintDispLivr = Buton(this, "BPrintDispLivr", "Dispozitii", 104, 630);
        BEtichete = Buton(this, "BEtichete", "Etichete", 200, 630);
        BDiscount = Buton(this, "BDiscount", "Discount&/Majorare ", 296, 630, 120);
        BSuplimDisc = Buton(this, "BSuplimDisc", "&Suplimentare discount", 420, 630, 140);
        BSuplimDisc->OnClick = [this](TObject *) { BSuplimDiscClick(); };
        BDiscount->OnClick = [this](TObject *) { BDiscountClick(); };
        BTotal = Buton(this, "BTotal", "Total", 470, 530, 420);
        BTotal->OnClick = [this](TObject *) { BTotalClick(); };
        BCMD = Buton(this, "BCMD", "Comenzi", 564, 630);
        BCMD->OnClick = [this](TObject *) { BCMDClick(); };
        BOferte = Buton(this, "BOferte", "Oferte", 660, 630);
        BOferte->OnClick = [this](TObject *) { BOferteClick(); };
        BMoneda = Buton(this, "BMoneda", "Moneda", 756, 630);
        BDelArt = Buton(this, "BDelArt", "&-", 950, 150, 40);
        BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
        BGenerare = Buton(this, "BGenerare", "Generare", 852, 630);
        BGenerare->OnClick = [this](TObject *) { BGenerareClick(); };
        chkPeGestiuni = new TCheckBox(this);
        chkPeGestiuni->SetName("chkPeGestiuni");
        chkPeGestiuni->SetParent(this);
        chkPeGestiuni->SetCaption("Pe gestiuni");
        chkPeGestiuni->SetBounds(8, 602, 120, 20);
        cmbTipTVA = new TComboBox(this);
        cmbTipTVA->SetName("cmbTipTVA");
        cmbTipTVA->SetParent(this);
        cmbTipTVA->SetBounds(770, 62, 220, 22);
        for (const char *t : TipuriTVA)
            cmbTipTVA->Items()->Add(t);
        LcatDisc = new TLabel(this);
        LcatDisc->SetName("LcatDisc");
        LcatDisc->SetParent(this);
        LcatDisc->SetBounds(740, 10, 250, 16);
        if (TipDoc == 2)
            for (TControl *c : std::initializer_list<TControl *>{BPrint, BPrintDispLivr, BDocVer, BEtichete,
                                                                 chkPeGestiuni})
                c->SetVisible(false);
        btnPachete = Buton(this, "btnPachete", "Mesaje catre gestionari", 660, 598, 180);
        btnPachete->OnClick = [this](TObject *) { btnPacheteClick(); };
        // Has to follow the controls above, because it sets captions, visibility and data bindings
        // on them.
        QlvTitleFormCreate();
        CreeazaControale();
        checkStructExtensieForAll();
    }
    catch (...)
    {
        // the half-built window goes; its owner must not free it again
        if (Owner())
            Owner()->RemoveComponent(this);
        // The destructor does not run for a constructor that throws, though the members built so
        // far are destroyed. Throwing again tells the caller that there is no window.
        throw;
    }
}

TEGenFact::~TEGenFact()
{
    // These handlers call back into the form. Once they are gone, rows added or removed while the
    // tables are torn down no longer reach ManLink or the line counter.
    if (ManevraFact)
    {
        ManevraFact->BeforeDelete = nullptr;
        ManevraFact->OnNewRecord = nullptr;
    }
    if (ManevraMaster)
        ManevraMaster->OnNewRecord = nullptr;
    // the services view belongs to the shared articles module, which may outlive the window
    RedaServicii();
    // the books' views go with the books, before the lookups over them
    for (TQlvDBDataConnection *c : {DCCarnetDoc, DCCarnetLivr, DCCarnetLivrC})
        if (c)
            c->SetDataSet(nullptr);
}

// Reads a header value as an integer, with 0 for a missing header, a missing field or NULL. A test
// such as HI("PartComunitar") == 1 then needs no checks of its own.
int64_t TEGenFact::HI(const char *Camp) const
{
    TField *f = ManevraMaster ? ManevraMaster->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void TEGenFact::CitesteConstante()
{
    TKConst *k = KConst;
    FactInvaluta = Intreg(k, "FactInValuta", true) == 1;
    NrDocEsteNrLivr = Intreg(k, "NrDocReturLivr", true) == 1;
    // The kind is tested first, so for the other kinds the constant is not even read and the
    // grouping stays off.
    GruparePeGest = TipDoc == 20 && Intreg(k, "GruparePeGest", true) == 1;
    SortareGenerator = Intreg(k, "SortareGenerator", false);
    TipTermenPlata = Intreg(k, "TipTermenPlata", false);
    KConstZilePlata = Intreg(k, "ZilePlata", false);
    UtilizareColete = Intreg(k, "UtilizareColete", false) == 1 && TipDoc != 18;
    AtentionareAdaos = Intreg(k, "GenAtentionareAdaos", false);
    AdaosGenerator = Intreg(k, "AdaosGenerator", false);
    GruparePeTVA = Intreg(k, "GenCotaTVA", false);
    TipPrefixDenObiect = Intreg(k, "TipPrefixDenObiect", true);
    Iesiri1ExtCmdCli = Intreg(k, "Iesiri1ExtCmdCli", true) == 1;
    SeriePeLinie = Intreg(k, "SeriePeLinie", false) == 1;
    BlocajPretMinim = Intreg(k, "BlocajPretMinim", false);
    // A general value of 1 stands and the second constant is not read. Any other value, 0 or 2 for
    // example, gives way to whatever BlocajPretMinimUtil holds, 0 included.
    if (BlocajPretMinim != 1)
        BlocajPretMinim = Intreg(k, "BlocajPretMinimUtil", true);
}

// The constants come first because later steps depend on them: UtilizareColete, for one, decides
// whether the parcels' book is made at all and whether its button shows.
void TEGenFact::QlvTitleFormCreate()
{
    CitesteConstante();
    NartObj = std::make_unique<TQlvDBSQLTable>(nullptr);
    NartObj->SetConnection(Qlv32_MainSQLConnection);
    NartObj->SetSQLText("SELECT * FROM <OWNER>.NARTOBJ");
    NartObj->Open();
    NartObj->SetIndexFieldNames("CodObiect");

    DefaultCodGest = DefaultCodCont = DefaultCodClasa = 0;
    {
        std::unique_ptr<TIniFile> ini(CreateIni("Quelvar"));
        // The section name carries the company in use, so that companies keep separate defaults.
        // An absent key gives 0, the code for no filter.
        const String sectiune = "StocFact_" + g_DenFirmaPresc();
        DefaultCodGest = ini->ReadInteger(sectiune, "CodGest", 0);
        DefaultCodCont = ini->ReadInteger(sectiune, "CodCont", 0);
        DefaultCodClasa = ini->ReadInteger(sectiune, "CodClasa", 0);
    }
    if (!FFacturareMultipla)
        SubunitateDoc = GetSubunitateDoc(0, false);
    // The filters belong to the session and may still hold what an earlier window left. They are
    // cleared before the header row is appended, because MasterNewRecord then puts the defaults
    // into them; cleared afterwards, those defaults would be lost.
    SetGestFiltruGenerator(0);
    SetCodIoArtFiltruGenerator(0);
    SetCodClasaFiltruGenerator(0);
    SetModLivrareGenerator(0);
    if (TipDoc == 19 || TipDoc == 20 || TipDoc == 26)
        LiniiFactura = Intreg(KConst, "LiniiFactura", false);
    // a new generator starts with no lock left by an earlier one
    ReleaseAllStocLock();
    ReleaseAllCmdCantLock();

    FBackUpDirectory = FolderAvarie();
    StocLocal = std::make_unique<TMemTable>(nullptr);
    StocLocal->SetName("StocLocal");
    CreeazaMaster();

    // number books: the kind's, the deliveries' and, with parcels, the parcels'
    const auto carnet = [this](int32_t Tip, const char *Carnet, const char *Nr, const char *Serie)
    {
        auto c = std::make_unique<TCarnetDoc>(Tip, ManevraMaster.get(), ManevraMaster->FieldByName(Carnet)->Index(),
                                              ManevraMaster->FieldByName(Nr)->Index(),
                                              Serie ? ManevraMaster->FieldByName(Serie)->Index() : -1, -1, true,
                                              false, false);
        c->CanChooseFromAltaSubunitate = true;
        return c;
    };
    CarnetIesiri = carnet(TipDoc, "CarnetDoc", "NrDoc", "SeriaDoc");
    CarnetLivrari = carnet(40, "CarnetLivr", "NrLivr", nullptr);
    // Without parcels the pointer stays empty, and both LeagaCarnet and MasterNewRecord allow for
    // that.
    if (UtilizareColete)
        CarnetLivrariC = carnet(42, "CarnetLivrC", "NrLivrC", "SerieLivrC");
    switch (TipDoc)
    {
    case 18:
    case 43:
        BCarnetDoc->SetCaption("Comenzi");
        break;
    case 20:
        BCarnetDoc->SetCaption("Avize");
        break;
    case 24:
        BCarnetDoc->SetCaption("Carnet");
        break;
    case 14:
        BCarnetDoc->SetCaption("Diminuari");
        break;
    default:
        break;
    }

    ManevraMaster->FieldByName("DataDoc")->SetEditMask("99.99.9999");
    ManevraMaster->FieldByName("TG")->SetEditMask("99.99.9999");
    DsMaster = new TDataSource(this);
    DsMaster->SetName("DsMaster");
    DsMaster->SetDataSet(ManevraMaster.get());
    LeagaCarnet(BCarnetDoc, DCCarnetDoc, "DCCarnetDoc", "CarnetDoc", CarnetIesiri.get());
    LeagaCarnet(BCarnetLivr, DCCarnetLivr, "DCCarnetLivr", "CarnetLivr", CarnetLivrari.get());
    LeagaCarnet(BCarnetLivrC, DCCarnetLivrC, "DCCarnetLivrC", "CarnetLivrC", CarnetLivrariC.get());
    // Append fires this handler at once, and the handler calls SetCarnetDoc on the books. Both the
    // hook and the books must be in place before the next line, or the row would start without its
    // defaults.
    ManevraMaster->OnNewRecord = [this](TDataSet *d) { MasterNewRecord(d); };
    ManevraMaster->Append();
    if (TipDoc == 19 || TipDoc == 20 || TipDoc == 26)
    {
        ManevraMaster->FieldByName("TipTranzactie")->SetAsInteger(1);
        // 1 stands for the first entry of TipuriTVA. The other kinds get no value here; HI then
        // reads 0, and AdjustTipTVAItems selects nothing.
        ManevraMaster->FieldByName("TipTVA")->SetAsInteger(1);
    }
    if (TipDoc == 14)
        ManevraMaster->FieldByName("TG")->SetAsDateTime(Now());
    ManevraMaster->Post();

    TipDelegat = 0;
    CereTipDelegat = false;
    if (g_AnLuna)
    {
        const TAnLuna l = g_AnLuna->Lucru();
        int32_t t = 0;
        // The constant is text, taken for the working month. If it is empty or not a number,
        // TipDelegat keeps the 0 set above.
        if (TryStrToInt(Trim(GetValConstanta("TipDelegat", l.An, l.Luna)), t))
            TipDelegat = t;
        CereTipDelegat = Trim(GetValConstanta("CereTipDelegat", l.An, l.Luna)) == "1";
    }

    CreeazaLinii();
    CreeazaTabeleMici();

    PretObj = std::make_unique<TPretVanzare>();
    // Reads the current line at the moment PretObj asks, so the cursor of ManevraFact has to stand
    // on the line being priced. The handlers hold copies of this function, because the local one
    // is gone when the method returns.
    const auto linie = [this](const char *Camp) { return ManevraFact->FieldByName(Camp)->AsFloat(); };
    PretObj->OnGetPretAchiz = [this, linie](TObject *) { PretObj->PretAchiz = linie("PretAchiz"); };
    PretObj->OnGetPretInreg = [this, linie](TObject *) { PretObj->PretInreg = linie("PretInreg"); };
    PretObj->OnGetPretMaximal = [this, linie](TObject *) { PretObj->PretMaximal = linie("PMaximal"); };
    // Marks the purchase price up by the line's percentage and rounds to two decimals: a PretAchiz
    // of 10 with a ProcAdaosStoc of 15 gives 10 * 1.15 = 11.50.
    PretObj->OnGetPretAchizProcStoc = [this, linie](TObject *)
    { PretObj->PretAchizProcStoc = QlvRound(linie("PretAchiz") * (1 + linie("ProcAdaosStoc") / 100), 2); };
    PretObj->OnGetPretInregProcStoc = [this, linie](TObject *)
    { PretObj->PretInregProcStoc = QlvRound(linie("PretInreg") * (1 + linie("ProcAdaosStoc") / 100), 2); };
    TVALuna = std::make_unique<TTVaLuna>();

    AlegeVersiuneTiparire();

    ListaGestLivr = std::make_unique<TStringList>();
    DCStoc = std::make_unique<TQlvDBSQLTable>(nullptr);
    DCStoc->SetName("DCStoc");
    DCStoc->SetConnection(Qlv32_MainSQLConnection);
    // The view's name ends in the user's id, for user 7 V_STOC_GEN_FACT_7, so users read separate
    // views. Opening and refreshing share the same two handlers, so neither route skips the
    // preparation before or the work after.
    DCStoc->SetSQLText("SELECT * FROM  <OWNER>.V_STOC_GEN_FACT_" + IntToStr(g_UserID()));
    DCStoc->BeforeOpen = [this](TDataSet *d) { StocBeforeOpen(d); };
    DCStoc->AfterOpen = [this](TDataSet *d) { StocAfterOpen(d); };
    DCStoc->BeforeRefresh = [this](TDataSet *d) { StocBeforeOpen(d); };
    DCStoc->AfterRefresh = [this](TDataSet *d) { StocAfterOpen(d); };

    // Kinds 14, 23 and 24 lose both discount buttons. For the other kinds a GeneratorDiscAut of 1
    // hides BDiscount and leaves BSuplimDisc in place.
    if (TipDoc == 14 || TipDoc == 23 || TipDoc == 24)
    {
        BDiscount->SetVisible(false);
        BSuplimDisc->SetVisible(false);
    }
    else if (KConst && KConst->GetConstObj("GeneratorDiscAut", true)->AsInteger() == 1)
        BDiscount->SetVisible(false);

    DCServicii = new TQlvDBDataConnection(this);
    DCServicii->SetName("DCServicii");
    DCServicii->OnConnect = [this](TObject *) { DCServiciiConnect(); };
    DCCatPret = new TQlvDBDataConnection(this);
    DCCatPret->SetName("DCCatPret");
    DCCatPret->OnConnect = [this](TObject *) { DCCatPretConnect(); };
    DCSubunit = new TQlvDBDataConnection(this);
    DCSubunit->SetName("DCSubunit");
    DCSubunit->OnConnect = [this](TObject *) { DCSubunitConnect(); };
    LInfoColete = std::make_unique<TStringList>();
    // The list frees the objects attached to its strings, so an object added here must not be
    // freed by other code as well.
    LInfoColete->SetOwnsObjects(true);
    GestFact = std::make_unique<TQlvDBSQLTable>(nullptr);
    GestFact->SetName("GestFact");
    GestFact->SetConnection(Qlv32_MainSQLConnection);
    Rezervari = std::make_unique<TQlvDBSQLTable>(nullptr);
    Rezervari->SetName("Rezervari");
    Rezervari->SetConnection(Qlv32_MainSQLConnection);
    BCMD->SetVisible(TipDoc == 19 || TipDoc == 20 || TipDoc == 23 || TipDoc == 24);
    BCarnetLivrC->SetVisible(UtilizareColete);
    BOferte->SetVisible(TipDoc >= 18 && TipDoc <= 20);
    BMoneda->SetVisible(TipDoc >= 18 && TipDoc <= 20);
}

void TEGenFact::CreeazaMaster()
{
    ManevraMaster = std::make_unique<TMemTable>(nullptr);
    ManevraMaster->SetName("ManevraMaster");
    struct C
    {
        const char *nume;
        TFieldType tip;
        int marime;
    };
    // Later code finds the fields by name, and the books look their positions up after the table
    // is made, so a new field may go anywhere in this list. The size counts for strings and is 0
    // for the rest.
    for (const C &c : {C{"Partener", ftInteger, 0},     C{"DataDoc", ftDateTime, 0},     C{"CodFiscal", ftInteger, 0},
                       C{"CodLocatie", ftInteger, 0},   C{"Agent", ftInteger, 0},        C{"Delegat", ftInteger, 0},
                       C{"ScadentaV", ftInteger, 0},    C{"PartComunitar", ftInteger, 0}, C{"NumeDelegat", ftString, 80},
                       C{"CarnetDoc", ftInteger, 0},    C{"NrDoc", ftFMTBcd, 0},         C{"SeriaDoc", ftString, 6},
                       C{"CarnetLivr", ftInteger, 0},   C{"NrLivr", ftFMTBcd, 0},        C{"CodGest", ftInteger, 0},
                       C{"CodCont", ftInteger, 0},      C{"CodClasa", ftInteger, 0},     C{"CodCatPret", ftInteger, 0},
                       C{"TipPret", ftInteger, 0},      C{"SoldPart", ftFMTBcd, 0},      C{"TipTranzactie", ftInteger, 0},
                       C{"TipTVA", ftInteger, 0},       C{"MijlTransp", ftString, 15},   C{"NrTransp", ftString, 30},
                       C{"CarnetLivrC", ftInteger, 0},  C{"NrLivrC", ftInteger, 0},      C{"SerieLivrC", ftString, 6},
                       C{"CodMoneda", ftInteger, 0},    C{"Curs", ftFMTBcd, 0},          C{"CodGestProd", ftInteger, 0},
                       C{"TipChelt", ftInteger, 0},     C{"TG", ftDateTime, 0},          C{"TVAIncasare", ftBCD, 0},
                       C{"DataTVA", ftDateTime, 0},     C{"CursDoc", ftFMTBcd, 0},       C{"MonedaTransf", ftInteger, 0},
                       C{"Custodie", ftBCD, 0},         C{"Gratie", ftInteger, 0},       C{"PretCuAmanunt", ftFMTBcd, 0}})
        ManevraMaster->FieldDefs().Add(c.nume, c.tip, c.marime);
    ManevraMaster->CreateDataSet();
    // Edits then replace the row's values directly, with no log of earlier ones growing behind
    // them.
    ManevraMaster->SetLogChanges(false);
    ManevraMaster->FieldByName("SoldPart")->SetDisplayFormat("#,##0.00");
}

// Field definitions come first, then the indexes, then CreateDataSet, which builds the table from
// both. The clone is made at the end because it needs the finished table. The helpers i and b add
// a run of fields of one type, so the order of the calls is the order of the fields.
void TEGenFact::CreeazaLinii()
{
    ManevraFact = std::make_unique<TQlvDBMemTable>(nullptr);
    ManevraFact->SetName("ManevraFact");
    TFieldDefs &d = ManevraFact->FieldDefs();
    d.Add("IndexLocal", ftAutoInc);
    // codes, flags and counts are integers, quantities, prices, percents and amounts exact decimals
    const auto i = [&d](std::initializer_list<const char *> n)
    {
        for (const char *c : n)
            d.Add(c, ftInteger);
    };
    const auto b = [&d](std::initializer_list<const char *> n)
    {
        for (const char *c : n)
            d.Add(c, ftFMTBcd);
    };
    i({"CodNirStoc", "CodNirSer", "CodObiect"});
    d.Add("DenObiect", ftString, 200);
    i({"UMSec"});
    d.Add("DenUM", ftString, 20);
    b({"Cant", "Pret", "TVA"});
    i({"Zile"});
    b({"Discount"});
    i({"CodSerie"});
    d.Add("Serie", ftString, 30);
    i({"CodTVA"});
    b({"ProcTVA"});
    i({"CodIoArt", "CodAccize", "CodTaxa1", "CodTaxa2"});
    b({"Paritate", "PMaximal", "ProcAdaos"});
    i({"Partener", "CodLocatie"});
    d.Add("TipArticol", ftString, 1);
    d.Add("TG", ftDateTime);
    b({"TVANeex", "PretInreg", "PretAchiz", "Adaos"});
    i({"CodCatPret"});
    b({"AdaosExceptie"});
    i({"DifPret", "AreTVANeex", "ContServ", "CodGest", "CodLinieComanda", "CodLinieAviz"});
    d.Add("NrDocLink", ftString, 30);
    d.Add("TipLinie", ftString, 1);
    d.Add("Deleted", ftBoolean);
    d.Add("DenGest", ftString, 30);
    d.Add("Locatie", ftString, 30);
    d.Add("LikiStoc", ftBoolean);
    b({"ProcAdaosStoc", "AdDim", "PretOrig", "CantRezervat", "CantUM1"});
    d.Add("Obs", ftString, 100);
    d.Add("ObsArticol", ftString, 100);
    d.Add("TermenLivrare", ftDateTime);
    i({"CodCertif", "ContIntermed", "Cadou"});
    b({"ParitateOrig"});
    i({"CodObiectOrig", "CodCentru"});
    b({"CursFacturare", "Rotunjire", "Provizion"});
    i({"CodAuto"});
    d.Add("NrDocLans", ftString, 30);
    i({"CodAviz", "CodFiscal"});
    d.Add("TermenContract", ftDateTime);
    b({"Stoc", "StocMed", "Comandat"});
    d.Add("ObsAviz", ftString, 600);
    i({"CodSubunit"});
    d.Add("Den_Subunit", ftString, 50);
    b({"D1", "D2", "D3"});
    i({"PretPromo", "CodPromo1"});
    b({"PretUM1"});
    d.Add("Den_ClaseA", ftString, 50);
    b({"ValDiscount"});
    // IndexGenerare turns the sorting constant, 1 to 7, into one of these names. Changing or
    // renumbering an index here changes the order that a stored constant stands for.
    ManevraFact->IndexDefs().Clear();
    ManevraFact->IndexDefs().Add("Index_1", "DenObiect");
    ManevraFact->IndexDefs().Add("Index_2", "DenGest;Locatie");
    ManevraFact->IndexDefs().Add("Index_3", "DenObiect;DenGest;Locatie");
    ManevraFact->IndexDefs().Add("Index_4", "DenGest;Locatie;DenObiect");
    ManevraFact->IndexDefs().Add("Index_5", "DenGest;DenObiect");
    ManevraFact->IndexDefs().Add("Index_6", "DenObiect;DenGest");
    ManevraFact->IndexDefs().Add("Index_7", "IndexLocal");
    ManevraFact->CreateDataSet();
    // The formats touch the display alone: 1234.567 is shown with two decimals and stays 1234.567
    // in the row.
    for (const char *c : {"Discount", "AdDim", "ValDiscount"})
        ManevraFact->FieldByName(c)->SetDisplayFormat("#,##0.##");
    ManevraFact->FieldByName("Pret")->SetDisplayFormat("#,##0.#######");
    for (const char *c : {"Cant", "Stoc", "StocMed"})
        ManevraFact->FieldByName(c)->SetDisplayFormat("#,##0.#####");
    ManevraFact->FieldByName("TermenLivrare")->SetEditMask("99.99.9999");
    DSManFact = new TDataSource(this);
    DSManFact->SetName("DSManFact");
    DSManFact->SetDataSet(ManevraFact.get());
    ManevraFact->BeforeDelete = [this](TDataSet *ds) { BeforeDeleteManFact(ds); };
    DSManFact->OnDataChange = [this](TObject *, TField *f) { DSManFactDataChange(f); };
    // the line's own number, never reused while the window lives
    ManevraFact->OnNewRecord = [this](TDataSet *ds) { ds->FieldByName("IndexLocal")->SetAsInteger(++UltimIndexLocal); };
    // A second cursor over the same lines. Code can search through them here without moving
    // ManevraFact, whose current row the price handlers read.
    ManevraFactClone = std::make_unique<TMemTable>(nullptr);
    ManevraFactClone->SetName("ManevraFactClone");
    ManevraFactClone->CloneCursor(*ManevraFact);
    ManevraFactClone->SetCachedUpdates(true);
}

void TEGenFact::CreeazaTabeleMici()
{
    ManLink = std::make_unique<TQlvDBMemTable>(nullptr);
    ManLink->SetName("ManLink");
    TFieldDefs &l = ManLink->FieldDefs();
    l.Add("CodIes1", ftInteger);
    // The same place in the row has another name for kind 24. Code that reads a link has to choose
    // the name by kind too, since FieldByName raises an error for a field that does not exist.
    l.Add(TipDoc == 24 ? "CodCmdProdMat" : "CodLinieComanda", ftInteger);
    l.Add("CodLinieAviz", ftInteger);
    l.Add("Cant", ftFMTBcd);
    l.Add("DinEchivalente", ftInteger);
    for (const char *c : {"CantArtEchiv", "ParitateOrig", "CodObiectEchiv", "MONEDAAVIZ", "CURSAVIZ", "PRETAVIZ",
                          "TVAAVIZ", "CANTAVIZ"})
        l.Add(c, ftFMTBcd);
    l.Add("DATAAVIZ", ftDateTime);
    l.Add("SubunitAviz", ftFMTBcd);
    l.Add("Custodie", ftFMTBcd);
    ManLink->CreateDataSet();
    DsManLink = new TDataSource(this);
    DsManLink->SetName("DsManLink");
    DsManLink->SetDataSet(ManLink.get());
    // a link row holds the settled quantity of its order line: written again with its quantity, released with it
    ManLink->BeforeDelete = [this](TDataSet *ds) { BeforeDeleteManLink(ds); };
    DsManLink->OnDataChange = [this](TObject *, TField *f) { DsManLinkDataChange(f); };

    FactEmise = std::make_unique<TMemTable>(nullptr);
    FactEmise->SetName("FactEmise");
    FactEmise->FieldDefs().Add("NrCrt", ftInteger);
    FactEmise->FieldDefs().Add("CodIes", ftInteger);
    FactEmise->FieldDefs().Add("NrDoc", ftFMTBcd);
    FactEmise->FieldDefs().Add("Partener", ftInteger);
    FactEmise->FieldDefs().Add("Moneda", ftInteger);
    FactEmise->CreateDataSet();
    DsFactEmise = new TDataSource(this);
    DsFactEmise->SetName("DsFactEmise");
    DsFactEmise->SetDataSet(FactEmise.get());

    ManevraAccize = std::make_unique<TMemTable>(nullptr);
    ManevraAccize->SetName("ManevraAccize");
    TFieldDefs &a = ManevraAccize->FieldDefs();
    for (const char *c : {"CodObiectOriginal", "CodObiect", "UMSec", "ContServ"})
        a.Add(c, ftInteger);
    for (const char *c : {"Nr", "Valoare", "Masa", "Volum", "ProcTVA"})
        a.Add(c, ftFMTBcd);
    for (const char *c : {"CodTVA", "LaCeAplic", "CodAccize", "CodTaxa1", "CodTaxa2"})
        a.Add(c, ftInteger);
    a.Add("Paritate", ftFMTBcd);
    // The index is not declared unique, so several rows may share one CodObiectOriginal. Making it
    // the current index below keeps the rows of one article together.
    ManevraAccize->IndexDefs().Add("IdxOriginal", "CodObiectOriginal");
    ManevraAccize->CreateDataSet();
    ManevraAccize->SetIndexName("IdxOriginal");
}

// Called through Append, before the row is posted. What is not set here or by the books stays
// NULL, which HI reads as 0. The defaults for unit, type and class are written twice, to the row
// and to the session's filters, and the two have to agree.
void TEGenFact::MasterNewRecord(TDataSet *DataSet)
{
    // Kind 2 starts without a document book, while the deliveries' book is set for all kinds.
    if (TipDoc != 2)
        CarnetIesiri->SetCarnetDoc();
    CarnetLivrari->SetCarnetDoc();
    if (UtilizareColete && CarnetLivrariC)
        CarnetLivrariC->SetCarnetDoc();
    // The default comes from a settings file and says nothing about the user's present rights.
    // Without access the unit stays empty in the row, and the session's filter keeps the 0 it was
    // given before Append.
    if (AccesLaGestiunea(DefaultCodGest))
    {
        DataSet->FieldByName("CodGest")->SetAsLargeInt(DefaultCodGest);
        SetGestFiltruGenerator(DefaultCodGest);
    }
    DataSet->FieldByName("CodCont")->SetAsLargeInt(DefaultCodCont);
    DataSet->FieldByName("CodClasa")->SetAsLargeInt(DefaultCodClasa);
    SetCodIoArtFiltruGenerator(DefaultCodCont);
    SetCodClasaFiltruGenerator(DefaultCodClasa);
    DataSet->FieldByName("CodMoneda")->SetAsInteger(0);
    DataSet->FieldByName("Curs")->SetAsFloat(1);
    if (TipDoc == 43 && g_AnLuna)
        DataSet->FieldByName("DataDoc")->SetAsDateTime(
            DataComandaGestiuni(Date(), g_AnLuna->Maxim().An * 12 + g_AnLuna->Maxim().Luna, g_AnLuna->Lucru().An,
                                g_AnLuna->Lucru().Luna));
}

// Proposes tomorrow, or a day in the working month when tomorrow lies beyond the last month
// allowed. Months are compared as year * 12 + month, which grows by one across a year's end: month
// 12 of year 10 is 132 and month 1 of year 11 is 133. Maxim must be packed the same way, as
// MasterNewRecord does.
TDateTime TEGenFact::DataComandaGestiuni(TDateTime Azi, int32_t Maxim, int32_t LucruAn, int32_t LucruLuna)
{
    const TDateTime maine = std::floor(Azi) + 1;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(maine, an, luna, zi);
    if (an * 12 + luna <= Maxim)
        return maine;
    // The day is cut to the length of the working month, since EncodeDate refuses a day that does
    // not exist. If tomorrow is the 31st and the working month has 30 days, min(31, 30) gives the
    // 30th.
    return EncodeDate(LucruAn, LucruLuna, std::min(zi, DaysInAMonth(LucruAn, LucruLuna)));
}

// Rebuilds the end of the list for the current partner, then fits TipTVA to it. A partner without
// PartComunitar 1 gets four entries; a header still holding 6 then points past the end, so it is
// set back to 1 and posted. A value from 1 to 4 selects the entry at TipTVA - 1, and 0 leaves the
// selection alone.
void TEGenFact::AdjustTipTVAItems()
{
    TStrings *it = cmbTipTVA->Items();
    // Each deletion pulls the next entry into place 4, so the index stays the same until the four
    // common entries remain.
    while (it->Count() > 4)
        it->Delete(4);
    if (HI("PartComunitar") == 1)
    {
        it->Add(TipuriTVA[4]);
        it->Add(TipuriTVA[5]);
    }
    const int64_t tip = HI("TipTVA");
    if (tip > 0 && tip <= it->Count())
        cmbTipTVA->SetItemIndex(int(tip - 1));
    if (tip > it->Count())
    {
        if (ManevraMaster->State() != dsEdit && ManevraMaster->State() != dsInsert)
            ManevraMaster->Edit();
        ManevraMaster->FieldByName("TipTVA")->SetAsInteger(1);
        ManevraMaster->Post();
        cmbTipTVA->SetItemIndex(0);
    }
}

// A version counts if it is listed under the given set or under set 0, which in this way serves
// all sets. Whether a row exists is the whole answer; its content is not read.
bool TEGenFact::VerInSet(int64_t IdLista, int64_t VerLista, int64_t CodSet)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT codlists FROM QLVADMIN.lists where codset in (0, " + IntToStr(CodSet) +
                 ") and ListId = " + IntToStr(IdLista) + " and ListVer = " + IntToStr(VerLista));
    q.Open();
    return !q.IsEmpty();
}

void TEGenFact::ArataVersiune(int32_t IdLista, int64_t Versiune)
{
    // The test for -1 comes first and spares the query when no version is stored.
    if (Versiune != -1 && VerInSet(IdLista, Versiune, g_SetDefID))
    {
        // List and version share one number: version 2 of list 101 gives 2 * 65536 + 101 = 131173.
        // Dividing by 65536 yields the 2 again, and the remainder is 101. Without a usable version
        // the tag is the bare list id, so its version part reads 0.
        BDocVer->SetTag(intptr_t(Versiune * 65536 + IdLista));
        BDocVer->SetCaption(GetListaName(IdLista, Versiune));
    }
    else
    {
        BDocVer->SetTag(IdLista);
        BDocVer->SetCaption("???");
    }
    BDocVer->Invalidate();
}

void TEGenFact::AlegeVersiuneTiparire()
{
    const int32_t id = IdListaTip(TipDoc);
    int64_t ver = -1;
    // The setting is kept by user and by list, under a name such as PrintDocVER140 for kind 20.
    // Text that is not a number counts as no version; ver is set to -1 again because a failed
    // conversion may have changed it.
    if (!TryStrToInt64(Trim(ReadValueWithDefault(g_sUser(), "PrintDocVER" + IntToStr(id), "-1", "Defaults.Ini")),
                       ver))
        ver = -1;
    if (KOptiuni)
        KOptiuni->VerListaF = int32_t(ver);
    ArataVersiune(id, ver);
}

// Maps the sorting constant onto the indexes made in CreeazaLinii: 3 gives Index_3, while 0, 8 or
// a negative value falls back to Index_5, unit and then article. A further index there needs the
// upper limit raised here.
String TEGenFact::IndexGenerare() const
{
    if (SortareGenerator >= 1 && SortareGenerator <= 7)
        return "Index_" + IntToStr(SortareGenerator);
    return "Index_5";
}

// Removes a line's links just before the line itself goes, while its IndexLocal can still be read.
// Each deletion fires ManLink's own BeforeDelete, which gives back the quantity held on the order
// line, so the links have to go one by one. The check at the top covers a line deleted while there
// is no open link table.
void TEGenFact::BeforeDeleteManFact(TDataSet *DataSet)
{
    if (!ManLink || !ManLink->Active())
        return;
    const int64_t index = DataSet->FieldByName("IndexLocal")->AsLargeInt();
    ManLink->First();
    // Delete leaves the cursor on the following row, so Next belongs to the other branch alone;
    // called after a deletion as well, it would skip a row.
    while (!ManLink->Eof())
        if (ManLink->FieldByName("CodIes1")->AsLargeInt() == index)
            ManLink->Delete();
        else
            ManLink->Next();
}

// Dc is taken by reference: the first call creates the connection, owned by the form, and a later
// one reuses it and changes its view. A null book, as with parcels switched off, leaves the
// connection without a dataset. DsMaster must exist before the call. The button is bound to store
// the book's CODCARNET in the header field Camp and to show its DENUMIRE.
void TEGenFact::LeagaCarnet(TQlvDBLookup *B, TQlvDBDataConnection *&Dc, const char *Nume, const char *Camp,
                            TCarnetDoc *Carnet)
{
    if (!Dc)
    {
        Dc = new TQlvDBDataConnection(this);
        Dc->SetName(Nume);
    }
    Dc->SetDataSet(Carnet ? Carnet->ViewCarnet() : nullptr);
    B->SetDataSource(DsMaster);
    B->SetDataField(Camp);
    B->SetLookupSource(Dc);
    B->SetLookupField("CODCARNET");
    B->SetLookupDisplay("DENUMIRE");
}
