// The batch generator's layout and its show: the work left by an interrupted use restored, the document date
// fixed by the user's rights, and captions, panels, buttons and grid columns fitted to the kind.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "documents/obligations/RegFrm.h"
#include "session/NConstDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <initializer_list>
#include <tuple>

namespace
{
// The form is the owner and so frees the control, while Parent only decides where it is shown and
// what its coordinates are relative to. T_ is the top position, spelled so because T is the
// control's type.
template <class T> T *Control(TEGenFact *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H)
{
    auto *c = new T(f);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetBounds(L, T_, W, H);
    return c;
}

TPanel *Panou(TEGenFact *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H)
{
    auto *p = Control<TPanel>(f, Parent, Name, L, T_, W, H);
    // A VCL panel takes its name as caption when it is named, so the text is cleared after Control
    // has set the name.
    p->SetCaption("");
    return p;
}

// Height is fixed at 26 to match the lookups in the same rows; the click handler is left to the
// caller.
TQlvGlassButton *Buton(TEGenFact *f, TWinControl *Parent, const char *Name, const String &Caption, int L, int T_,
                       int W = 90)
{
    auto *b = Control<TQlvGlassButton>(f, Parent, Name, L, T_, W, 26);
    b->SetCaption(Caption);
    return b;
}

TLabel *Eticheta(TEGenFact *f, TWinControl *Parent, const char *Name, const String &Caption, int L, int T_, int W)
{
    auto *l = Control<TLabel>(f, Parent, Name, L, T_, W, 16);
    l->SetCaption(Caption);
    return l;
}

// Binds the edit to a header field, so typing in it changes the record and reaches
// DsMasterDataChange through the data source.
TQlvDBActiveEdit *Camp(TEGenFact *f, TWinControl *Parent, const char *Name, TDataSource *Ds, const char *Field, int L,
                       int T_, int W)
{
    auto *e = Control<TQlvDBActiveEdit>(f, Parent, Name, L, T_, W, 22);
    e->SetDataSource(Ds);
    e->SetDataField(Field);
    return e;
}

TQlvDBLookup *Cautare(TEGenFact *f, TWinControl *Parent, const char *Name, const String &Caption, TDataSource *Ds,
                      const char *Field, TQlvDBDataConnection *Sursa, const char *Cod, const char *Den, int L, int T_,
                      int W = 180)
{
    auto *b = Control<TQlvDBLookup>(f, Parent, Name, L, T_, W, 26);
    b->SetCaption(Caption);
    b->SetDataSource(Ds);
    b->SetDataField(Field);
    // Without a source the lookup is only bound to its field. BGest is created this way and gets
    // its source later, once DCGest exists.
    if (Sursa)
    {
        b->SetLookupSource(Sursa);
        b->SetLookupField(Cod);
        b->SetLookupDisplay(Den);
    }
    return b;
}

void Arata(std::initializer_list<TControl *> Controale, bool Vizibil)
{
    // Null entries are skipped, so a list may name controls that a given window does not have.
    for (TControl *c : Controale)
        if (c)
            c->SetVisible(Vizibil);
}

void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

// Builds the controls once, in the layout common to all kinds; panels needed by some kinds only
// start hidden, and SetariTip shows them when the window opens. DsMaster, DSManFact, DsFactEmise,
// LcatDisc, BPrint, BDocVer, BPrintDispLivr and BEtichete are used without being created here, so
// they must exist before this runs.
void TEGenFact::CreeazaControale()
{
    LabelForma = Eticheta(this, this, "LabelForma", "%Generare facturi", 470, 34, 200);
    LNrDoc = Eticheta(this, this, "LNrDoc", "Numar", 8, 66, 50);
    ENrDoc = Camp(this, this, "ENrDoc", DsMaster, "NrDoc", 60, 62, 90);
    // The number is typed by hand only for kind 2, where SetariTip shows these two and hides the
    // document book.
    Arata({LNrDoc, ENrDoc}, false);
    RData = Camp(this, this, "RData", DsMaster, "DataDoc", 160, 62, 90);
    LTipTranz = Eticheta(this, this, "LTipTranz", "Tip tranzactie / TVA", 470, 66, 140);
    cmbTipTranz = Control<TComboBox>(this, this, "cmbTipTranz", 612, 62, 150, 22);
    // The order matters, because the position plus one is what gets stored: Livrare is saved as 1
    // and Prestare as 2. A new entry belongs at the end, or saved values change their meaning.
    for (const char *t : {"Livrare", "Prestare"})
        cmbTipTranz->Items()->Add(t);
    cmbTipTranz->OnChange = [this](TObject *)
    {
        // With nothing selected the index is -1, which would be stored as 0.
        if (cmbTipTranz->ItemIndex() < 0)
            return;
        Editeaza(ManevraMaster.get());
        ManevraMaster->FieldByName("TipTranzactie")->SetAsInteger(cmbTipTranz->ItemIndex() + 1);
    };

    // the client panel: partner, price category, agent, delegate and the cash command
    PFacturi = Panou(this, this, "PFacturi", 0, 90, 1000, 56);
    // The connection starts without a dataset; DCPartConnect supplies it on demand, so opening the
    // window does not load the partner list.
    DCPart = new TQlvDBDataConnection(this);
    DCPart->SetName("DCPart");
    DCPart->OnConnect = [this](TObject *) { DCPartConnect(); };
    BPart = Cautare(this, PFacturi, "BPart", "Client", DsMaster, "Partener", DCPart, "CODPART", "DEN_PART", 4, 4, 220);
    // BPartValidate may refuse the partner through CanPost. What follows from a selection runs
    // only for an accepted one, and only if the list is connected.
    BPart->OnValidate = [this](TObject *, bool &CanPost)
    {
        TDataSet *p = DCPart->DataSet();
        BPartValidate(p, CanPost);
        if (CanPost && p)
            AfterPartenerSelectat(p);
    };
    BPart->OnComeback = [this](TObject *) { BPartComeback(); };
    BCatPret = Cautare(this, PFacturi, "BCatPret", "Categorie pret", DsMaster, "CodCatPret", DCCatPret, "CODCATPRET",
                       "DEN_CATPRET", 228, 4);
    BAgent = Cautare(this, PFacturi, "BAgent", "Agent", DsMaster, "Agent", nullptr, nullptr, nullptr, 412, 4);
    BCasa = Buton(this, PFacturi, "BCasa", "Casa", 596, 4);
    BDelegat = Buton(this, PFacturi, "BDelegat", "Delegat", 690, 4);
    LDelegat = Eticheta(this, PFacturi, "LDelegat", "", 784, 9, 200);
    // The label already exists and is merely moved into the client panel, so hiding the panel
    // hides it as well.
    LcatDisc->SetParent(PFacturi);
    LcatDisc->SetBounds(4, 34, 300, 16);
    BartCadou = Buton(this, PFacturi, "BartCadou", "Articole cado&u", 310, 30);
    BartCadou->OnClick = [this](TObject *) { BartCadouClick(); };
    BPromoPret = Buton(this, PFacturi, "BPromoPret", "Pret&uri promotionale", 404, 30, 130);
    BPromoPret->OnClick = [this](TObject *) { BPromoPretClick(); };
    PretCuAmanuntul = Control<TCheckBox>(this, PFacturi, "PretCuAmanuntul", 540, 34, 120, 20);
    PretCuAmanuntul->SetCaption("Pret cu amanuntul");
    CCustodie = Control<TCheckBox>(this, PFacturi, "CCustodie", 664, 34, 100, 20);
    CCustodie->SetCaption("Custodie");
    // SetariTip turns these on by kind: gifts for 19 and 20, promotional prices for 18, 19 and 20,
    // the retail option for 18 and custody for 20.
    Arata({BartCadou, BPromoPret, PretCuAmanuntul, CCustodie}, false);

    // consumption and management-unit orders: the unit that consumes or orders
    PGestCons = Panou(this, this, "PGestCons", 0, 90, 1000, 56);
    BGest = Cautare(this, PGestCons, "BGest", "Gestiunea", DsMaster, "CodGestProd", nullptr, nullptr, nullptr, 4, 4, 220);
    BList2D = Buton(this, PGestCons, "BList2D", "Comanda interna ", 228, 4);
    BList2D->SetHint("Listare coduri de bare 2D");
    BList2D->OnClick = [this](TObject *) { BList2DClick(); };
    PGestCons->SetVisible(false);

    // the destination subunit of deliveries to subunits
    PSubunit = Panou(this, this, "PSubunit", 0, 90, 1000, 56);
    // Writes the same Partener field as BPart. For deliveries to subunits the field therefore
    // holds a subunit code, not a client code.
    BSubunit = Cautare(this, PSubunit, "BSubunit", "Subunitatea", DsMaster, "Partener", DCSubunit, "CODSUBUNIT",
                       "DEN_SUBUNIT", 4, 4, 220);
    BSubunit->OnComeback = [this](TObject *) { BSubunitComeback(); };
    PSubunit->SetVisible(false);

    // VAT particulars, currency and the stock decrease's registration and expiry
    Panel8 = Panou(this, this, "Panel8", 0, 148, 500, 30);
    PTVAIncasare = Panou(this, Panel8, "PTVAIncasare", 2, 2, 200, 26);
    // Ticking the box changes TVAIncasare, and DsMasterDataChange then fills or clears the VAT
    // date.
    auto *tvaInc = Control<TQlvDBActiveCheckBox>(this, PTVAIncasare, "CTVAIncasare", 2, 3, 190, 20);
    tvaInc->SetCaption("TVA la incasare");
    tvaInc->SetDataSource(DsMaster);
    tvaInc->SetDataField("TVAIncasare");
    PTVAIncasare->SetVisible(false);
    LCurs = Eticheta(this, this, "LCurs", "Curs", 710, 154, 40);
    RCurs = Camp(this, this, "RCurs", DsMaster, "Curs", 752, 150, 80);
    BCurs = Buton(this, this, "BCurs", "Curs", 836, 148, 60);
    // The rate controls stay hidden until SetCursInfo finds a foreign currency or SetariTip asks
    // for them.
    Arata({LCurs, RCurs, BCurs}, false);
    BCurs->OnClick = [this](TObject *) { BCursClick(); };
    // the conversion currency of invoices in the national currency
    for (auto [p, n] : {std::pair{&DCMonede, "DCMonede"}, std::pair{&DCMonedeTransf, "DCMonedeTransf"},
                        std::pair{&DCBank, "DCBank"}})
    {
        *p = new TQlvDBDataConnection(this);
        (*p)->SetName(n);
    }
    // Each list is attached by its own handler the first time the connection needs it; the
    // handlers return at once if a dataset is already there.
    DCMonede->OnConnect = [this](TObject *) { DCMonedeConnect(); };
    DCMonedeTransf->OnConnect = [this](TObject *) { DCMonedeTransfConnect(); };
    DCBank->OnConnect = [this](TObject *) { DCBankConnect(); };
    PMonedaTransf = Panou(this, this, "PMonedaTransf", 500, 149, 440, 28);
    BMonedaTransf = Cautare(this, PMonedaTransf, "BMonedaTransf", "Transformare", DsMaster, "MonedaTransf",
                            DCMonedeTransf, "CODMONEDA", "SIMBOL", 2, 1, 120);
    // CursDoc is the conversion rate and is separate from Curs, the rate of the document's own
    // currency. TransformarePretPrinCursClick reads it, and BCursTransf fills it from a bank.
    ECurs = Camp(this, PMonedaTransf, "ECurs", DsMaster, "CursDoc", 126, 3, 80);
    BCursTransf = Buton(this, PMonedaTransf, "BCursTransf", "...", 210, 1, 30);
    BCursTransf->SetHint("Banca pentru preluare curs vanzare");
    BCursTransf->OnClick = [this](TObject *) { BCursTransfClick(); };
    TransformarePretPrinCurs = Buton(this, PMonedaTransf, "TransformarePretPrinCurs", "Transforma", 244, 1, 94);
    TransformarePretPrinCurs->SetHint("Transforma#preturi#prin curs");
    TransformarePretPrinCurs->OnClick = [this](TObject *) { TransformarePretPrinCursClick(); };
    AnulareTrecerePrinCurs = Buton(this, PMonedaTransf, "AnulareTrecerePrinCurs", "Anuleaza", 342, 1, 94);
    AnulareTrecerePrinCurs->SetHint("Anuleaza#transformare#prin curs");
    AnulareTrecerePrinCurs->OnClick = [this](TObject *) { AnulareTrecerePrinCursClick(); };
    // Shown by SetMonedaTransf only when the kind and the currency allow a conversion.
    PMonedaTransf->SetVisible(false);
    PTipInreg = Panou(this, this, "PTipInreg", 700, 148, 140, 30);
    // Occupies the same rectangle as Panel8. Kind 14 uses it for expired articles, and kind 43
    // reuses it, with another caption, for articles from average stocks.
    PExpirate = Panou(this, this, "PExpirate", 0, 148, 500, 30);
    bPrelExpirate = Buton(this, PExpirate, "bPrelExpirate", "Preluare articole expirate", 2, 2, 160);
    RTG = Camp(this, PExpirate, "RTG", DsMaster, "TG", 220, 4, 90);
    Arata({PTipInreg, PExpirate}, false);
    bPrelExpirate->OnClick = [this](TObject *) { bPrelExpirateClick(); };
    for (auto [p, n] : {std::pair{&DCGest, "DCGest"}, std::pair{&DCTipChelt, "DCTipChelt"},
                        std::pair{&DCCentreCost, "DCCentreCost"}, std::pair{&DCParcAuto, "DCParcAuto"}})
    {
        *p = new TQlvDBDataConnection(this);
        (*p)->SetName(n);
    }
    DCGest->OnConnect = [this](TObject *) { DCGestConnect(); };
    DCTipChelt->OnConnect = [this](TObject *) { DCTipCheltConnect(); };
    DCCentreCost->OnConnect = [this](TObject *) { DCCentreCostConnect(); };
    DCParcAuto->OnConnect = [this](TObject *) { DCParcAutoConnect(); };
    // The lookup was created above without a source because DCGest is made only in the loop just
    // before.
    BGest->SetLookupSource(DCGest);
    BGest->SetLookupField("CODGEST");
    BGest->SetLookupDisplay("DEN_GEST");
    BAddSpec = Buton(this, this, "BAddSpec", "Adaugare", 852, 150);
    // Only kind 18 shows this button.
    BAddSpec->SetVisible(false);

    // the lines
    GridArt = Control<TQlvDBGrid>(this, this, "GridArt", 0, 182, 940, 344);
    GridArt->SetDataSource(DSManFact);
    // the open table gave the grid a column per field: the designed columns instead
    GridArt->Columns()->SetState(csCustomized);
    GridArt->Columns()->Clear();
    // One designed column: the field it shows, its title, whether it starts visible and its width
    // in pixels.
    struct Col
    {
        const char *camp, *titlu;
        bool vizibil;
        int latime;
    };
    // Expiry, delivery term and the three stock columns start hidden and are switched on by kind.
    // Each name used with Coloana in this unit must appear here, because the callers use the
    // result without testing it for null.
    for (const Col &c : {Col{"DenObiect", "Articol", true, 250}, Col{"DenUM", "UM", true, 50},
                         Col{"Cant", "Cant", true, 70}, Col{"Pret", "Pret", true, 80}, Col{"AdDim", "Adaos", true, 60},
                         Col{"Discount", "Discount", true, 60}, Col{"Zile", "Zile", true, 45},
                         Col{"Serie", "Serie", true, 90}, Col{"CodAuto", "Auto", true, 70},
                         Col{"TG", "Expira", false, 80}, Col{"TermenLivrare", "Termen livrare", false, 90},
                         Col{"Stoc", "Stoc", false, 70}, Col{"StocMed", "Stoc mediu", false, 70},
                         Col{"Comandat", "Comandat", false, 70}, Col{"DenGest", "Gestiune", true, 110}})
    {
        TColumn *k = GridArt->Columns()->Add();
        k->SetFieldName(c.camp);
        k->Title()->SetCaption(c.titlu);
        k->SetVisible(c.vizibil);
        k->SetWidth(c.latime);
    }
    // quantities come from what is taken; a management unit's order types them (kind 43)
    Coloana("Cant")->SetReadOnly(true);
    PopupGrid = new TPopupMenu(this);
    PopupGrid->SetName("PopupGrid");
    Mutadiscountliniepeserviciu1 = new TMenuItem(this);
    Mutadiscountliniepeserviciu1->SetName("Mutadiscountliniepeserviciu1");
    Mutadiscountliniepeserviciu1->SetCaption("Muta discount linie pe serviciu");
    // SetariTip shows this entry for invoices (kind 19) only.
    Mutadiscountliniepeserviciu1->SetVisible(false);
    Mutadiscountliniepeserviciu1->OnClick = [this](TObject *) { Mutadiscountliniepeserviciu1Click(); };
    PopupGrid->Items()->Add(Mutadiscountliniepeserviciu1);
    GridArt->SetPopupMenu(PopupGrid);

    // the generated documents, their printing, collection and the partner's balance
    GFactEmise = Control<TQlvDBGrid>(this, this, "GFactEmise", 0, 530, 460, 66);
    // The same replacement of automatic columns by designed ones as for the lines' grid, here with
    // three columns.
    GFactEmise->SetDataSource(DsFactEmise);
    GFactEmise->Columns()->SetState(csCustomized);
    GFactEmise->Columns()->Clear();
    for (auto [camp, titlu, latime] : {std::tuple{"NrCrt", "Nr", 40}, std::tuple{"NrDoc", "Document", 120},
                                       std::tuple{"Partener", "Partener", 270}})
    {
        TColumn *k = GFactEmise->Columns()->Add();
        k->SetFieldName(camp);
        k->Title()->SetCaption(titlu);
        k->SetWidth(latime);
    }
    GFactEmise->OnEditButtonClick = [this](TObject *) { GFactEmiseEditButtonClick(); };
    // Both grids report to GridEnter with their own table, so it knows which one the user is
    // working in.
    GFactEmise->OnEnter = [this](TObject *) { GridEnter(GFactEmise, FactEmise.get()); };
    GridArt->OnEnter = [this](TObject *) { GridEnter(GridArt, ManevraFact.get()); };
    DsFactEmise->OnDataChange = [this](TObject *, TField *) { DsFactEmiseRecordChanged(); };
    BSold = Buton(this, this, "BSold", "Sold in lei", 852, 598);
    BSold->OnClick = [this](TObject *) { BSoldClick(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    BDocVer->OnClick = [this](TObject *) { BDocVerClick(); };
    BPrintDispLivr->OnClick = [this](TObject *s) { BPrintDispLivrClick(s); };
    // Both buttons run the same handler, and the sender passed along is what tells them apart.
    BEtichete->OnClick = [this](TObject *s) { BPrintDispLivrClick(s); };
    BEtichete->SetCaption("&Listare");
    BCasa->OnClick = [this](TObject *) { BCasaClick(); };

    // the constants and messages menu
    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    DCConst->OnConnect = [this](TObject *) { DCConstConnect(); };
    BMaketa = Buton(this, this, "BMaketa", "...", 950, 30, 40);
    BMaketa->OnClick = [this](TObject *s) { BMaketaClick(s); };
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    // Adds one menu entry owned by the form. The function is copied into the handler, so it
    // outlives this call; a null one leaves the entry without a click, as for the separator.
    const auto intrare = [this](const char *Nume, const String &Text, std::function<void()> Click)
    {
        auto *m = new TMenuItem(this);
        m->SetName(Nume);
        m->SetCaption(Text);
        if (Click)
            m->OnClick = [Click](TObject *) { Click(); };
        PopupLink->Items()->Add(m);
        return m;
    };
    intrare("Constante1", "Constante  QUELVAR", [this] { Constante1Click(); });
    // A caption of "-" is how a VCL menu draws a separator line.
    intrare("N1", "-", nullptr);
    intrare("Mesagerie1", "Mesaje instant", [this] { Mesagerie1Click(); });
    intrare("Mesajeoffline1", "Mesaje off line", [this] { Mesajeoffline1Click(); });

    // Attached after the controls are built, since the handler shows and hides several of them.
    // From here on every change of a header field passes through DsMasterDataChange.
    DsMaster->OnDataChange = [this](TObject *, TField *f) { DsMasterDataChange(f); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    // The answer of QlvTitleFormCloseQuery decides whether the window may close; QlvTitleFormClose
    // runs only after it has agreed.
    OnCloseQuery = [this](TObject *, bool &CanClose) { CanClose = QlvTitleFormCloseQuery(); };
    OnClose = [this](TObject *, TCloseAction &) { QlvTitleFormClose(); };
}

// Finds a column by its field name, without regard to case, and returns null when the grid has
// none. The search goes by name because positions are not a reliable key if columns are moved.
TColumn *TEGenFact::Coloana(const char *Camp) const
{
    for (int i = 0; i < GridArt->Columns()->Count(); ++i)
        if (SameText(GridArt->Columns()->Items(i)->FieldName(), Camp))
            return GridArt->Columns()->Items(i);
    return nullptr;
}

void TEGenFact::BMaketaClick(TObject *Sender) { DoPopUpFromButton(Sender, PopupLink); }

void TEGenFact::Constante1Click() { ArataConstanteLa(DCConst, BMaketa); }

void TEGenFact::DCConstConnect() { DocConstConnect(this, DCConst); }

void TEGenFact::DCPartConnect()
{
    if (DCPart->DataSet())
        return;
    // DBPart must be allocated before its view is touched on the next lines.
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMic->SetEditClass(FindEditFormClass("TFrmPart"));
    DCPart->SetDataSet(DBPart->ViewMic->GetView(0));
}

void TEGenFact::QlvTitleFormShow()
{
    checkStructExtensieForAll();
    LabelForma->Font()->SetSize(8);
    // The restored work comes before the date and SetariTip, so that their values overwrite what
    // the restored header brought back, such as its date or partner.
    IncarcaAvarie();
    PaketGenerat = false;
    ESelFromStoc = nullptr;

    // the document date: today in the calendar month, and always without the right to date otherwise
    const bool faraZi = (TipDoc == 19 && !AccesGranted("FACTALTAZI")) || (TipDoc == 18 && !AccesGranted("COMENZIALTAZI"));
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Date(), an, luna, zi);
    // Both year and month must agree. With the working month at 5 and today in month 6, the date
    // already in the header is kept, unless the user lacks the right to choose another day.
    // Without g_AnLuna the months count as different.
    const bool lunaAzi = g_AnLuna && g_AnLuna->Lucru().An == an && g_AnLuna->Lucru().Luna == luna;
    if (lunaAzi || faraZi)
    {
        Editeaza(ManevraMaster.get());
        // For kind 19 this write also reaches DsMasterDataChange, which carries the new date over
        // to the VAT date when VAT on collection is set.
        ManevraMaster->FieldByName("DataDoc")->SetAsDateTime(Date());
    }
    // Only the missing right locks the field; a user who has it may still change the proposed
    // date.
    RData->SetReadOnly(faraZi);

    // Runs after CreeazaControale has made the controls and columns, and after the restore, since
    // for kind 19 it writes the header's partner.
    SetariTip();

    Coloana("TermenLivrare")->SetVisible(TipDoc == 18);
    // Invoices for delivery notes take the price from the note, so it cannot be typed here.
    if (TipDoc == 26)
        Coloana("Pret")->SetReadOnly(true);
    // the kind's layout, also in a second window open at once (named EGenFact_1)
    GridArt->InitConfig(QlvSelfName(Name()), IntToStr(TipDoc), "?");

    const bool faraTipuri = TipDoc == 2 || TipDoc == 14 || TipDoc == 18 || TipDoc == 20 || TipDoc == 23 || TipDoc == 24;
    Arata({LTipTranz, cmbTipTranz, cmbTipTVA}, !faraTipuri);
    if (!faraTipuri)
    {
        // Without the right the user still sees the transaction and VAT types but cannot change
        // them.
        cmbTipTranz->SetEnabled(AccesGranted("TIPTRANZACTIE"));
        cmbTipTVA->SetEnabled(AccesGranted("TIPTVA"));
    }
}

// Adapts the common layout to the kind in TipDoc. Each case states only its differences and
// nothing is reset first, so it counts on the state left by CreeazaControale. A kind without a
// case keeps the common layout.
void TEGenFact::SetariTip()
{
    // Shows or hides several grid columns at once; each name must be one of the designed columns.
    const auto coloane = [this](std::initializer_list<const char *> Campuri, bool Vizibil)
    {
        for (const char *c : Campuri)
            Coloana(c)->SetVisible(Vizibil);
    };
    switch (TipDoc)
    {
    case 2:
        // The number comes from the supplier's note and not from the user's own book, so the
        // book's button gives way to the number field.
        BCarnetDoc->SetVisible(false);
        Arata({LNrDoc, ENrDoc}, true);
        Arata({BCatPret, LcatDisc, LTipTranz, cmbTipTranz, cmbTipTVA, BAgent, BCasa}, false);
        coloane({"Zile"}, false);
        LabelForma->SetCaption("Aviz intrare retur");
        BPart->SetCaption("Furnizor");
        SetCaption("Generare avize retur furnizor");
        break;
    case 24:
        // Consumption has no client: the unit that consumes takes the client panel's place, and
        // prices, discounts and the cash command do not apply.
        PFacturi->SetVisible(false);
        PGestCons->SetVisible(true);
        Arata({Panel8, BCatPret, LcatDisc, LTipTranz, cmbTipTranz, cmbTipTVA, BAgent, BMoneda, BCarnetLivrC, BCasa},
              false);
        LabelForma->SetCaption("Generare cu");
        SetCaption("Bonuri de consum");
        BPrint->SetCaption("Bonuri de consum");
        Coloana("Pret")->SetReadOnly(true);
        coloane({"AdDim", "Zile", "Discount"}, false);
        break;
    case 14:
        // The expired-articles panel goes together with the TG column switched on below, which
        // shows the expiry of each line taken.
        Arata({PTipInreg, PExpirate}, true);
        Arata({PFacturi, PGestCons, BCatPret, LcatDisc, LTipTranz, cmbTipTranz, cmbTipTVA, BAgent, BMoneda,
               BCarnetLivrC, BCasa},
              false);
        LabelForma->SetCaption("Generare cu");
        SetCaption("Diminuari de stoc");
        BPrint->SetCaption("Diminuari de stoc");
        Coloana("Pret")->SetReadOnly(true);
        coloane({"TG"}, true);
        coloane({"AdDim", "Zile", "Discount"}, false);
        break;
    case 18:
        Arata({BCarnetLivr, BCarnetLivrC, LTipTranz, cmbTipTranz, cmbTipTVA, BCMD, BPrintDispLivr, chkPeGestiuni,
               btnPachete, BCasa},
              false);
        BPrint->SetCaption("Comenzi");
        SetCaption("Comenzi de la clienti");
        LabelForma->SetCaption("Generare comenzi");
        BAddSpec->SetVisible(true);
        // Delivery orders share kind 18 with client orders. This part runs after the order
        // settings and replaces their captions, brings BCMD back and changes the document book.
        if (isDispLivrare)
        {
            SetCaption("Dispozitii de livrare");
            LabelForma->SetCaption("Generare DL");
            BCMD->SetVisible(true);
            BCarnetDoc->SetCaption("DL");
            CarnetDispozitii();
        }
        // Applies to both variants of kind 18, so it stays outside the condition.
        Arata({BPromoPret, PretCuAmanuntul}, true);
        break;
    case 43:
        Arata({BCarnetLivr, BCarnetLivrC, LTipTranz, cmbTipTranz, cmbTipTVA, BCMD, PFacturi}, false);
        PGestCons->SetVisible(true);
        // The unit's panel covers the same area as the others and is raised so that none of them
        // hides it.
        PGestCons->BringToFront();
        Arata({PSubunit, PTipInreg}, false);
        BGest->SetVisible(true);
        BGest->SetCaption("Gestiunea care comanda");
        Arata({BList2D, RTG, BCatPret, LcatDisc, BPrintDispLivr, chkPeGestiuni, btnPachete, BCasa, BEtichete,
               BDiscount},
              false);
        BPrint->SetCaption("Comenzi");
        SetCaption("Comenzi de la gestiuni");
        LabelForma->SetCaption("Generare comenzi");
        Arata({PExpirate, BMoneda, LCurs, RCurs, BCurs}, true);
        bPrelExpirate->SetCaption("Preluare articole din stocuri medii");
        // The longer caption needs more room than the original 160. The button now reaches into
        // the space kept for RTG at 220 only up to 204, and RTG is hidden for this kind.
        bPrelExpirate->SetWidth(202);
        coloane({"Stoc", "StocMed", "Comandat", "Pret"}, true);
        coloane({"AdDim", "Zile", "Discount", "Serie", "CodAuto", "TG"}, false);
        // Here the user types the quantities, so the read-only state set when the grid was built
        // is lifted.
        Coloana("Cant")->SetReadOnly(false);
        Coloana("Cant")->Title()->SetCaption("Cantitate");
        break;
    case 20:
        SetCaption("Avize de iesire catre clienti");
        LabelForma->SetCaption("Generare avize");
        BPrint->SetCaption("Avize");
        Arata({BartCadou, BPromoPret}, true);
        BCasa->SetVisible(false);
        // Custody is offered for delivery notes to clients only.
        CCustodie->SetVisible(true);
        break;
    case 19:
        SetCaption("Generare facturi catre clienti");
        Arata({BartCadou, BPromoPret, PTVAIncasare}, true);
        // the opener's partner, or none: a partner of the restored copy does not stay
        Editeaza(ManevraMaster.get());
        // The write passes through DsMasterDataChange, so if lines were restored their link to
        // orders is broken as for any other change of partner.
        ManevraMaster->FieldByName("Partener")->SetAsLargeInt(DefaultCodPart);
        Mutadiscountliniepeserviciu1->SetVisible(true);
        break;
    case 23:
        BCarnetDoc->SetCaption("Aviz");
        BPrint->SetCaption("Avize");
        // The delegate controls sit on the client panel, which this kind hides, and a control is
        // not visible while its parent is hidden. They are moved to the subunit panel before being
        // placed.
        BDelegat->SetParent(PSubunit);
        LDelegat->SetParent(PSubunit);
        BDelegat->SetLeft(5);
        BDelegat->SetTop(BSubunit->Top() + BSubunit->Height() + 5);
        // Placed from the button's actual size: 5 + 90 + 10 puts the label at 105.
        LDelegat->SetLeft(BDelegat->Left() + BDelegat->Width() + 10);
        LDelegat->SetTop(BDelegat->Top() + 5);
        Arata({LcatDisc, PFacturi, Panel8, BAgent, BCasa}, false);
        PSubunit->SetVisible(true);
        LabelForma->SetCaption("Generare avize");
        SetCaption("Avize de Iesire catre subunitati");
        Coloana("Pret")->SetReadOnly(true);
        coloane({"AdDim", "Zile", "Discount"}, false);
        // Closes the gap left by the hidden cash button, 90 wide. The move is relative, so it must
        // be done once for a window.
        BCMD->SetLeft(BCMD->Left() - BCasa->Width());
        break;
    case 26:
        SetCaption("Generare facturi la avize clienti``");
        // Like invoices of kind 19, these can be set to VAT on collection.
        PTVAIncasare->SetVisible(true);
        break;
    default:
        break;
    }
}

void TEGenFact::CarnetDispozitii()
{
    // the lookup lets go of the invoices' book before it goes
    DCCarnetDoc->SetDataSet(nullptr);
    // The old book is destroyed before the new one is built, so the two never work on the same
    // header fields at once.
    CarnetIesiri.reset();
    TDataSet *m = ManevraMaster.get();
    // The book receives the header table and the positions of its fields, not their names, so
    // CarnetDoc, NrDoc and SeriaDoc must exist in ManevraMaster, and the table must outlive the
    // book.
    CarnetIesiri = std::make_unique<TCarnetDoc>(103, m, m->FieldByName("CarnetDoc")->Index(),
                                                m->FieldByName("NrDoc")->Index(), m->FieldByName("SeriaDoc")->Index(),
                                                -1, true, false, false);
    // The options are set before the book is linked and chosen, so that they already hold for its
    // first selection.
    CarnetIesiri->CanChooseFromAltaSubunitate = true;
    CarnetIesiri->SkipLockNrOnChooseCarnet = true;
    CarnetIesiri->IndexMacheta = 1;
    // The same button and connection are used as for the previous book; only the object behind
    // them changes.
    LeagaCarnet(BCarnetDoc, DCCarnetDoc, "DCCarnetDoc", "CarnetDoc", CarnetIesiri.get());
    Editeaza(m);
    // The book is chosen first and the number second, since a number belongs to a book. The header
    // is already in edit state for both.
    CarnetIesiri->SetCarnetDoc();
    CarnetIesiri->SetNrDoc();
}
