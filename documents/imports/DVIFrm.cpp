// The customs import window: its pages and grids, its creation, show and destruction, the master record's
// consequences, the obligation objects' loading, the row colours, the hidden prices and its own commands.
#include "documents/imports/DVIFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/printlists/ListNirDoc.h"
#include "documents/transfers/NTransfDB.h"

#include "assets/ParcAutoDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NIntraStatDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NUmDB.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// Builds and runs the window of an import document. The constructor makes the controls and
// attaches the module's header table, the first show creates the calculation engines, and the
// destructor undoes what was hooked into the shared module. Quantities flow from invoice lines to
// customs lines and from there to receptions or deliveries; one engine per step works on column
// positions given by the Init...Context methods. Most methods reach the tables through the global
// module, so it must outlive the window. A change of header record runs through
// AfterMasterTableRecordChanged, which hands the new values to the engines and obligation objects.
TFrmDVI *FrmDVI = nullptr;

using namespace intrarifrm;

namespace
{
// Takes the pointer by reference, so the caller's own member is cleared and not a copy of it.
// Deleting null does nothing in C++, so engines that were not created for this document variant
// can be passed as well, and a second pass over the same member has no effect.
template <class T> void Elibereaza(T *&p)
{
    delete p;
    p = nullptr;
}

// Makes a panel that shows a sum as plain text and is not tied to a field. The caption stays at
// 0.00 until other code writes it: AfterMasterTableRecordChanged fills PValoareTotala, while
// PTVAVama is handed to the customs line engine as its VAT panel.
TQlvPaintedPanel *Suma(TComponent *o, TWinControl *p, const char *Name, int L, int T, int W)
{
    auto *x = new TQlvPaintedPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption("0.00");
    x->SetBounds(L, T, W, 22);
    return x;
}
// Makes an edit tied to one field of the given source. The component is owned by o, so the window
// frees it and the returned pointer must not be deleted; the same holds for the other helpers of
// this group.
TQlvDBActiveEdit *Camp(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, const String &Field,
                       int L, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(o);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(Sursa);
    e->SetDataField(Field);
    return e;
}
// Makes a button-like lookup tied to the field that receives the choice. Just the binding is set
// here; the views to choose from come from the window's data connections, which are made without a
// dataset.
TQlvDBLookup *Selector(TComponent *o, TWinControl *p, const char *Name, const String &Caption, TDataSource *Sursa,
                       const String &Field, int L, int T, int W)
{
    auto *b = new TQlvDBLookup(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    b->SetDataSource(Sursa);
    b->SetDataField(Field);
    return b;
}
// Makes a combo whose items are written as a stored value, two equal signs and the text to show.
// The items go in before the source and the field are set, so the list is complete when the
// control first meets a field value.
TQlvDBActiveCombo *Combo(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, const String &Field,
                         int L, int T, int W, std::initializer_list<const char *> Items, bool Traduce)
{
    auto *c = new TQlvDBActiveCombo(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetTranslateValue(Traduce);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(Sursa);
    c->SetDataField(Field);
    return c;
}
// The buttons store their index: the first item 0.
TQlvDBActiveRadioGroup *Radio(TComponent *o, TWinControl *p, const char *Name, const String &Caption,
                              TDataSource *Sursa, const String &Field, int L, int T, int W, int H,
                              std::initializer_list<const char *> Items)
{
    auto *r = new TQlvDBActiveRadioGroup(o);
    r->SetName(Name);
    r->SetParent(p);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, H);
    TStringList valori;
    for (const char *i : Items)
    {
        // The count is read before the caption is added, so the value equals the button's index.
        // Three captions give the values 0, 1 and 2; with the two lines swapped they would be 1, 2
        // and 3, and the stored numbers would select the wrong button.
        valori.Add(IntToStr(r->Items()->Count()));
        r->Items()->Add(i);
    }
    r->SetValues(&valori);
    r->SetDataSource(Sursa);
    r->SetDataField(Field);
    return r;
}
// Makes a grid on a source. A height of 0 means that none is set, which suits the grids below:
// they are aligned to the client area and take the room left by the panels.
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, TAlign Al, int H = 0)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    if (H > 0)
        g->SetHeight(H);
    g->SetAlign(Al);
    g->SetDataSource(Sursa);
    return g;
}
// The columns in order: the field and its title (the field's name when none is given).
void Coloane(TQlvDBGrid *g, std::initializer_list<std::pair<const char *, const char *>> Lista)
{
    // An empty title falls back on the field name, so Cant with no title is headed Cant. The name
    // is compared in upper case, which lets DenObiect match whatever its spelling; the article
    // column gets a width of 200 and the others 70. The list order becomes the column order, and
    // the drawing code relies on it.
    for (const auto &[camp, titlu] : Lista)
        AdaugaColoana(g, camp, *titlu ? String(titlu) : String(camp), UpperCase(camp) == "DENOBIECT" ? 200 : 70);
}
// Fills the window's page member through the reference. The page joins the control at the call, so
// the order of the calls is the order of the tabs.
void Pagina(TPageControl *pc, TComponent *o, TQlvTabSheet *&t, const char *Name, const String &Caption)
{
    t = new TQlvTabSheet(o);
    t->SetName(Name);
    t->SetPageControl(pc);
    t->SetCaption(Caption);
}
// Tells whether a dataset is being changed. A missing dataset counts as not being edited, so
// callers may pass the source's dataset without testing it; the key-entry state counts as editing
// too.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
} // namespace

void InregistreazaFrmDVI()
{
    // Registers a factory under the class name, so that a caller can open the window by that text
    // without knowing the type. The factory passes on the owner it is given, which then frees the
    // window.
    RegisterEditFormClass("TFrmDVI", [](TComponent *o) -> TComponent * { return new TFrmDVI(o); });
}

// ---- structure ----

TFrmDVI::TFrmDVI(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmDVI");
    SetCaption("Intrari din import : DVI");
    SetKeyPreview(true);
    SetBounds(20, 20, 1010, 660);
    // The controls come first because the creation handler below already uses some of them: the
    // toolbar for the accelerator, the wizard button and the source of the customs lines.
    CreeazaControale();
    // Without the module the window is left with its controls and no data. The creation handler
    // uses the module without testing it, so it must stay inside this condition, and after the
    // header table is attached.
    if (DVIDB)
    {
        MainSource()->SetDataSet(DVIDB->IntrTable);
        QlvDBEditFormCreate(this);
    }
}

TFrmDVI::~TFrmDVI()
{
    // Called here, while the members and child controls still exist. The base class frees the
    // owned components afterwards, when the handler could no longer reach them.
    QlvDBEditFormDestroy(this);
}

// Creates the sources, connections, controls and menus, page by page, with no table attached yet.
// Panels with an edge alignment are made before the grid that fills the rest of the page. Most
// handlers that need the engines are attached in QlvDBEditFormShow, once those exist; those
// attached here open menus or call command methods.
void TFrmDVI::CreeazaControale()
{
    TDataSource *b = MainSource();
    // The sources start empty. DsDVI1 gets its table in the creation handler, since the tax engine
    // is built on it, the other document tables are attached at show, and the two obligation
    // sources wait until the obligation elements exist.
    DsIntrari1 = Sursa(this, "DsIntrari1");
    DsDVI = Sursa(this, "DsDVI");
    DsDVI1 = Sursa(this, "DsDVI1");
    DsNIR = Sursa(this, "DsNIR");
    DsNirStoc = Sursa(this, "DsNirStoc");
    DsLivr = Sursa(this, "DsLivr");
    DsLivrTot = Sursa(this, "DsLivrTot");
    DsObligPIF = Sursa(this, "DsObligPIF");
    DsObligPIFVama = Sursa(this, "DsObligPIFVama");
    DSExtMaster = new TDataSource(this);
    DSExtMaster->SetName("DSExtMaster");
    DSExtDetail = new TDataSource(this);
    DSExtDetail->SetName("DSExtDetail");
    // Pairs the address of each member with its name, so one loop can create and store the
    // connections. Automatic connection is off; the ...Connect methods near the end of the file
    // supply the views, and do so once per connection.
    for (auto [dc, nume] : {std::pair{&DCPart, "DCPart"}, std::pair{&DCGest, "DCGest"}, std::pair{&DCCont, "DCCont"},
                            std::pair{&DCParcAuto, "DCParcAuto"}, std::pair{&DCIncoTerms, "DCIncoTerms"},
                            std::pair{&DcCarneteNIR, "DcCarneteNIR"}, std::pair{&DcCarneteLivr, "DcCarneteLivr"}})
    {
        *dc = new TQlvDBDataConnection(this);
        (*dc)->SetName(nume);
        (*dc)->AutoConnect = false;
    }

    // ---- the bottom bar ----
    Panel8 = Panou(this, this, "Panel8", String(), 0, 0, 1010, 62, alBottom);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(Panel8);
    QlvDBDefNavigatorToolbar1->SetAlign(alRight);
    QlvDBDefNavigatorToolbar1->SetWidth(152);
    QlvDBDefNavigatorToolbar1->SetDataSource(b);
    BExtIntr = Buton(this, Panel8, "BExtIntr", "Info", 4, 5, 50);
    NRI = Camp(this, Panel8, "NRI", b, "NRI", 58, 6, 70);
    ChkOperat = Bifa(this, Panel8, "ChkOperat", "Operat", "Operat", 134, 7, 70);
    ChkBlocat = Bifa(this, Panel8, "ChkBlocat", "Blocat", "Blocat", 206, 7, 70);
    ChkAnulat = Bifa(this, Panel8, "ChkAnulat", "Anulat", "Anulat", 278, 7, 70);
    // A container for the transport mode and the transport button. Show hides or displays both at
    // once through this panel, depending on the UseETransport constant; PET does the same for the
    // two buttons placed on it.
    PETransp = Panou(this, Panel8, "PETransp", String(), 350, 2, 150, 30);
    ET_TipMediu = Combo(this, PETransp, "ET_TipMediu", b, "ET_TipMediu", 2, 4, 50, {"1== ?", "2== T", "3== P"}, true);
    BTransport = Buton(this, PETransp, "BTransport", "Transport", 56, 3, 90);
    PET = Panou(this, Panel8, "PET", "UIT", 502, 2, 80, 30);
    BJurnal = Buton(this, Panel8, "BJurnal", "&jurnal", 586, 5, 60);
    BWiz = Buton(this, Panel8, "BWiz", "Wizard", 650, 5, 60);
    TipSAFT = Combo(this, Panel8, "TipSAFT", b, "TipSAFT", 714, 6, 110,
                    {"0==380 - Initiala ", "1==381 - Storno ", "2==384 - Corectie  ", "3==389 - Autofactura ",
                     "4==575 - F.asiguratorului"},
                    true);
    bTaxDecl = Buton(this, Panel8, "bTaxDecl", "Decl. taxe", 828, 5, 20);
    // the second row: analysis, e-Transport, the document's state and its other commands
    BAnaliza = Selector(this, Panel8, "BAnaliza", "Analiza", b, "CODANALIZA", 4, 34, 130);
    BETransp = Buton(this, PET, "BETransp", "eT", 2, 3, 26);
    BStatusET = Buton(this, PET, "BStatusET", "?", 30, 3, 44);
    TipET = Camp(this, Panel8, "TipET", b, "TipET", 138, 36, 30);
    UIT = Camp(this, Panel8, "UIT", b, "UIT", 172, 36, 120);
    // The helper fills the references it is given. These are the controls that show later passes
    // to the document status object in InitControls, and that the destruction handler makes that
    // object forget.
    CreeazaControaleStare(this, Panel8, 296, 34, String(), 84, PRedCross, POpBloc, BArhiva, LArhiva, BExpert,
                          LExpert, BAsoc);
    bToate = Buton(this, Panel8, "bToate", "Toate", 600, 33, 50);
    BMaketa = Buton(this, Panel8, "BMaketa", "Macheta", 654, 33, 60);
    BQuelvar = Buton(this, Panel8, "BQuelvar", "Quelvar", 718, 33, 60);

    PCImport = new TQlvTabCtrl32(this);
    PCImport->SetName("PCImport");
    PCImport->SetParent(this);
    PCImport->SetAlign(alClient);
    Pagina(PCImport, this, TbDoc, "TbDoc", "&1.Document");
    Pagina(PCImport, this, TbDVI, "TbDVI", "&2.DVI");
    Pagina(PCImport, this, TbReceptie, "TbReceptie", "&3.Receptie");
    Pagina(PCImport, this, tbLivrare, "tbLivrare", "&4.Livrare");

    // ---- page 1: the supplier invoice ----
    PTopDoc = Panou(this, TbDoc, "PTopDoc", String(), 0, 0, 1000, 124, alTop);
    BPart = Selector(this, PTopDoc, "BPart", "&Furnizor", b, "Partener", 4, 4, 320);
    Eticheta(this, PTopDoc, "LNrDoc", "Serie / numar", 4, 32);
    RSerieDoc = Camp(this, PTopDoc, "RSerieDoc", b, "SeriaDoc", 96, 32, 60);
    RNrDoc = Camp(this, PTopDoc, "RNrDoc", b, "NrDoc", 160, 32, 110);
    Eticheta(this, PTopDoc, "LData", "Data", 4, 60);
    RData = Camp(this, PTopDoc, "RData", b, "DataDoc", 96, 60, 110);
    RDataStart = Camp(this, PTopDoc, "RDataStart", b, "DataRefScad", 210, 60, 110);
    BMoneda = Selector(this, PTopDoc, "BMoneda", "Moneda", b, "Moneda", 330, 4, 90);
    RCurs = Camp(this, PTopDoc, "RCurs", b, "Curs", 424, 5, 80);
    // integer combos store the item index plus one
    cmbTipTVA = Combo(this, PTopDoc, "cmbTipTVA", b, "TIPTVA", 330, 32, 200,
                      {"1==taxare normala", "2==taxare inversa", "3==tranzactie triunghiulara",
                       "4==taxare normala ProRata"},
                      true);
    cmbTipTranz = Combo(this, PTopDoc, "cmbTipTranz", b, "TipTranzactie", 330, 60, 260,
                        {"3==Import bunuri si servicii", "2==Achizitie intracomunitara",
                         "4==Factura de transport taxabila pe alt DVI"},
                        true);
    cmbPrelucrareWMS = Combo(this, PTopDoc, "cmbPrelucrareWMS", b, "StadiuWMS", 600, 4, 240,
                             {"0==preluare in WMS blocata ", "1==preluabil in sistemul WMS",
                              "2==prelucrare WMS temporar intrerupta", "3==prelucrrare WMS in desfasurare",
                              "4==prelucrare WMS finalizata,"},
                             true);
    BCodFiscal = Selector(this, PTopDoc, "BCodFiscal", "CF", b, "CodFiscal", 510, 4, 86);
    BLocatie = Selector(this, PTopDoc, "BLocatie", "Locatie", b, "CodLocatie", 820, 4, 160);
    BContract = Selector(this, PTopDoc, "BContract", "Contract", b, "CodContract", 820, 32, 160);
    Eticheta(this, PTopDoc, "LObs", "Observatii", 4, 90, 70);
    RObs = Camp(this, PTopDoc, "RObs", b, "Obs", 96, 90, 420);
    modificaObsBtn = Buton(this, PTopDoc, "modificaObsBtn", "...", 520, 90, 20);
    cFaraPlata = Bifa(this, PTopDoc, "cFaraPlata", "Fara plata", "ExclusPlata", 600, 32, 90);
    // Created with no width and hidden. The FaraReg field behind it still counts:
    // AssignScadenteDocProps passes it to the supplier obligations.
    CFaraReg = Bifa(this, PTopDoc, "CFaraReg", "Fara regularizare", "FaraReg", 424, 32, 0);
    CFaraReg->SetVisible(false);
    BTermen = Buton(this, PTopDoc, "BTermen", "&Termene", 600, 60, 80);
    BDiscount = Buton(this, PTopDoc, "BDiscount", "Discount&/Majorare ", 684, 60, 130);
    LDimensiuni = Eticheta(this, PTopDoc, "LDimensiuni", "Dimensiuni", 820, 64, 80);
    auto *butoane = Panou(this, TbDoc, "PButoane", String(), 0, 0, 1000, 30, alTop);
    bAddArt = Buton(this, butoane, "bAddArt", "&+", 4, 3, 30);
    BDelArt = Buton(this, butoane, "BDelArt", "&-", 38, 3, 30);
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    // Aligned to the client area after the two top panels, so it takes the remaining height of the
    // page.
    LArtDoc = Grila(this, TbDoc, "LArtDoc", DsIntrari1, alClient);
    // The article must stay the second column, at index 1. LArtDocDrawColumnCell and
    // LArtDocPaintInplaceEdit find it by that number to draw the link text, so a column put before
    // it would move the text to the wrong cell.
    Coloane(LArtDoc, {{"AutoNumbering", "Nr"},
                      {"DenObiect", "Articol"},
                      {"Selectie", ""},
                      {"DenUM", "UM"},
                      {"Cant", ""},
                      {"PU", "Pret"},
                      {"Valoare", ""},
                      {"AdDim", "&%Ad"},
                      {"Obs", ""},
                      {"NrCertif", "Certif.garantie"},
                      {"TG", "Data expirarii"},
                      {"PUMAximal", "PUMax"},
                      {"GestAct", "Gestiune"},
                      {"CodCentru", "Centru cost"},
                      {"CodAnalizaNod", "Nod analiza"},
                      {"CodExtern", ""},
                      {"CodIntern", ""},
                      {"InfoMF", "Imb. Mifix"},
                      {"CodNimob", "Imob.d394"},
                      {"CmdInt", "Nr.cmd.int"},
                      {"GESTPRODAVIZSUB", "Gest.prod."},
                      {"CodVamal", ""},
                      {"TaxCode", ""},
                      {"CodAuto", "Auto"}});
    PopupGrila = new TPopupMenu(this);
    PopupGrila->SetName("PopupGrila");
    Facturaretaxeaccize1 = Meniu(this, PopupGrila, "Facturaretaxeaccize1", "Facturare taxe");
    Facturaretaxeaccize1->OnClick = [this](TObject *s) { Facturaretaxeaccize1Click(s); };
    LArtDoc->SetPopupMenu(PopupGrila);

    // ---- page 2: the customs declaration ----
    PTopDVI = Panou(this, TbDVI, "PTopDVI", String(), 0, 0, 1000, 122, alTop);
    Eticheta(this, PTopDVI, "LNrDVI", "Numar DVI", 4, 4);
    Camp(this, PTopDVI, "RNrDVI", DsDVI, "NrDoc", 96, 4, 110);
    Eticheta(this, PTopDVI, "LDataDVI", "Data", 4, 32);
    Camp(this, PTopDVI, "RDataDVI", DsDVI, "DataDoc", 96, 32, 110);
    BVama = Selector(this, PTopDVI, "BVama", "Vama", DsDVI, "CodVama", 220, 4, 260);
    BContTVA = Selector(this, PTopDVI, "BContTVA", "Cont TVA", DsDVI, "ContTVA", 220, 32, 128);
    BContChelt = Selector(this, PTopDVI, "BContChelt", "Cont cheltuieli", DsDVI, "ContChelt", 352, 32, 128);
    Eticheta(this, PTopDVI, "LCursVama", "Curs", 4, 60);
    // Tied to the document header and not to the customs header, unlike its neighbours. It edits
    // the same Curs field as the rate on the first page, so a document has one rate shown in two
    // places.
    RCursVama = Camp(this, PTopDVI, "RCursVama", b, "Curs", 96, 60, 110);
    // the customs header's switches
    ChkTaxeIncluse = Bifa(this, PTopDVI, "ChkTaxeIncluse", " Taxa-Comisio&n-Accize incluse in pret import ",
                          "TaxeIncluse", 4, 90, 300);
    ChkFisaVama = Bifa(this, PTopDVI, "ChkFisaVama", "Fisa vama", "FisaVama", 490, 4, 100);
    ChkTaxePeChelt = Bifa(this, PTopDVI, "ChkTaxePeChelt", "Taxe pe cheltuieli", "TaxePeChelt", 490, 32, 130);
    // Bifa is called without a source, so these three are pointed here at the customs header,
    // where TaxeIncluse, FisaVama and TaxePeChelt are kept.
    for (TQlvDBActiveCheckBox *c : {ChkTaxeIncluse, ChkFisaVama, ChkTaxePeChelt})
        c->SetDataSource(DsDVI);
    RGTipImport = Radio(this, PTopDVI, "RGTipImport", String(), DsDVI, "TipImport", 490, 56, 150, 60,
                        {"- import definitiv", "- import temporar"});
    Eticheta(this, PTopDVI, "LValSuplimDVI", "Supliment", 646, 4, 60);
    RValSuplimDVI = Camp(this, PTopDVI, "RValSuplimDVI", DsDVI, "ValSuplim", 646, 24, 90);
    // Stores 0, 1 or 2 in the customs header. The radio group on the reception page offers the
    // same choices but writes to the document header, so the two supplements and their ways of
    // being spread are independent.
    RGTipRepSuplimDVI = Radio(this, PTopDVI, "RGTipRepSuplimDVI", String(), DsDVI, "TipRepSuplim", 646, 50, 110, 66,
                              {" valoare", " masa", " volum"});
    PValoareTotala = Suma(this, PTopDVI, "PValoareTotala", 790, 4, 140);
    PTVAVama = Suma(this, PTopDVI, "PTVAVama", 790, 32, 140);
    btRepart = Buton(this, PTopDVI, "btRepart", "Repar&tizare", 646, 96, 110);
    btRepart->OnClick = [this](TObject *s) { btRepartClick(s); };
    auto *butDVI = Panou(this, TbDVI, "PButoaneDVI", String(), 0, 0, 1000, 30, alTop);
    BAddDVI1 = Buton(this, butDVI, "BAddDVI1", "&+", 4, 3, 30);
    bdelDVI1 = Buton(this, butDVI, "bdelDVI1", "&-", 38, 3, 30);
    bdelDVI1->OnClick = [this](TObject *s) { bdelDVI1Click(s); };
    BAccize = Buton(this, butDVI, "BAccize", "Accize", 72, 3, 70);
    BAccize->SetHint("Recalcul accize DVI");
    BAccize->OnClick = [this](TObject *s) { BAccizeClick(s); };
    BMutaLinie = Buton(this, butDVI, "BMutaLinie", "Muta linie la sfarsit", 146, 3, 130);
    BMutaLinie->SetVisible(false);
    BMutaLinie->OnClick = [this](TObject *s) { MutaLinieLaSfarsitClick(s); };
    PDVI1Add = new TPopupMenu(this);
    PDVI1Add->SetName("PDVI1Add");
    TaxeComisionAccize1 = Meniu(this, PDVI1Add, "TaxeComisionAccize1", "Taxe / Comision / Accize");
    TaxeComisionAccize1->OnClick = [this](TObject *s) { TaxeComisionAccize1Click(s); };
    Adaugareselectiva1 = Meniu(this, PDVI1Add, "Adaugareselectiva1", "Adaugare selectiva");
    Adaugareselectiva1->OnClick = [this](TObject *s) { Adaugareselectiva1Click(s); };
    Adaugtoatearticoleleramase1 = Meniu(this, PDVI1Add, "Adaugtoatearticoleleramase1", "Adaug toate articolele ramase");
    Adaugtoatearticoleleramase1->OnClick = [this](TObject *s) { Adaugtoatearticoleleramase1Click(s); };
    AdaugautomatarticolecuaccizeDVI1 =
        Meniu(this, PDVI1Add, "AdaugautomatarticolecuaccizeDVI1", "Adaug automat articole cu accize DVI");
    AdaugautomatarticolecuaccizeDVI1->OnClick = [this](TObject *s) { AdaugautomatarticolecuaccizeDVI1Click(s); };
    // Opens the menu just below the button. The point at x 0 and y equal to the button's height is
    // its lower left corner in its own coordinates, and it is turned into screen coordinates
    // because the popup is placed on the screen.
    BAddDVI1->OnClick = [this](TObject *)
    {
        const TPoint p = BAddDVI1->ClientToScreen(TPoint{0, BAddDVI1->Height()});
        PDVI1Add->Popup(p.X, p.Y);
    };
    PDVI1Del = new TPopupMenu(this);
    PDVI1Del->SetName("PDVI1Del");
    Stergelinia1 = Meniu(this, PDVI1Del, "Stergelinia1", "Sterge linia curenta");
    Stergetoate1 = Meniu(this, PDVI1Del, "Stergetoate1", "Sterge toate liniile");
    Stergelinia1->OnClick = [this](TObject *s) { Stergeliniacurenta1Click(s); };
    Stergetoate1->OnClick = [this](TObject *s) { Stergetoateliniile1Click(s); };
    LArtDVI1 = Grila(this, TbDVI, "LArtDVI1", DsDVI1, alClient);
    Coloane(LArtDVI1, {{"AutoNumbering", "Nr"},
                       {"DenObiect", "Articol"},
                       {"CONTDISCOUNT", "Cont accize"},
                       {"CodIntern", "Cod intern"},
                       {"CodExtern", "Cod extern"},
                       {"DenUM", "UM"},
                       {"Cant", ""},
                       {"PretValuta", "Pret"},
                       {"PretImport", "Pret Import"},
                       {"Valoare", "Valoare lei"},
                       {"TVA", ""},
                       {"TVANeded", "Nd?"},
                       {"AdDim", "%Supliment"}});

    // ---- page 3: receptions ----
    PNirSus = Panou(this, TbReceptie, "PNirSus", String(), 0, 0, 1000, 120, alTop);
    auto *butNir = Panou(this, PNirSus, "PButoaneNir", String(), 0, 0, 90, 120, alLeft);
    bAddNIR = Buton(this, butNir, "bAddNIR", "&+", 4, 4, 30);
    BDelNIR = Buton(this, butNir, "BDelNIR", "&-", 38, 4, 30);
    BPrint = Buton(this, butNir, "BPrint", "Listare", 4, 32, 80);
    BEtichete = Buton(this, butNir, "BEtichete", "Etichete", 4, 60, 80);
    auto *suplim = Panou(this, PNirSus, "PSuplim", String(), 0, 0, 150, 120, alRight);
    Eticheta(this, suplim, "LValSuplim", "Supliment", 4, 4, 60);
    RValSuplim = Camp(this, suplim, "RValSuplim", b, "ValSuplim", 66, 2, 80);
    BContSuplim = Selector(this, suplim, "BContSuplim", "Cont suplimentare", b, "ContSuplim", 4, 26, 142);
    RGTipRepSuplim = Radio(this, suplim, "RGTipRepSuplim", String(), b, "TipRepSuplim", 4, 52, 142, 64,
                           {" valoare", " masa", " volum"});
    LAdaos = Panou(this, PNirSus, "LAdaos", "%adaos", 0, 0, 100, 120, alRight);
    LNir = Grila(this, PNirSus, "LNir", DsNIR, alClient);
    Coloane(LNir, {{"Autonumbering", ""},
                   {"CarnetNir", "Carnet NIR"},
                   {"NrNIR", "Numar NIR"},
                   {"DataNIR", "Data"},
                   {"GEST", "Gestiunea"},
                   {"OBS", "Observatii"},
                   {"Valoare", ""},
                   {"Operat", ""}});
    auto *butStoc = Panou(this, TbReceptie, "PButoaneNirStoc", String(), 0, 0, 1000, 30, alTop);
    bAddNirStoc = Buton(this, butStoc, "bAddNirStoc", "&+", 4, 3, 30);
    BDelNirStoc = Buton(this, butStoc, "BDelNirStoc", "&-", 38, 3, 30);
    BDelNirStoc->OnClick = [this](TObject *s) { BDelNirStocClick(s); };
    BPrel = Buton(this, butStoc, "BPrel", "Rezolva Cant=0", 72, 3, 110);
    BModiPret = Buton(this, butStoc, "BModiPret", "Modificari de pret", 186, 3, 130);
    BSerii = Buton(this, butStoc, "BSerii", "Serii", 320, 3, 60);
    LNirStoc = Grila(this, TbReceptie, "LNirStoc", DsNirStoc, alClient);
    Coloane(LNirStoc, {{"Autonumbering", "Nr"},
                       {"DenObiect", "Denumire articol"},
                       {"CodExtern", ""},
                       {"CodIntern", ""},
                       {"DenUM", "UM"},
                       {"CantFurn", "Cant Furn"},
                       {"CantNIR", "Cant NIR"},
                       {"CodLocatie", "Locatie"},
                       {"Selectie", ""},
                       {"CodIoArt", "Tip Contabil"},
                       {"Pret", "&Pret inreg"},
                       {"Valoare", "Valoare."},
                       {"PUVAL", "PUA.val"},
                       {"Supliment", "Suplim."},
                       {"UM1", "UMs"},
                       {"CantUM1", "CantUMs"},
                       {"UM2", "UMa"},
                       {"CantUM2", "CantUMa"},
                       {"ProcentAdaos", "%Adaos"},
                       {"DiscLikiStoc", "%liki"},
                       {"D1", ""},
                       {"D2", ""},
                       {"D3", ""},
                       {"SerieLot", "Lot propriu"}});
    PopUpNirstoc = new TPopupMenu(this);
    PopUpNirstoc->SetName("PopUpNirstoc");
    // The menu belongs to the grid of reception lines, so its commands act on the line the table
    // stands on. Its label item is switched off by CheckObiecteEditabile while the document is
    // being edited.
    LNirStoc->SetPopupMenu(PopUpNirstoc);
    PrelModifPret = Meniu(this, PopUpNirstoc, "PrelModifPret", "Preluare stocuri pe modificare de pret");
    PrelModifPret->OnClick = [this](TObject *s) { PrelModifPretClick(s); };
    Listareetichetaarticolcurent1 =
        Meniu(this, PopUpNirstoc, "Listareetichetaarticolcurent1", "Listare eticheta articol curent");
    Listareetichetaarticolcurent1->OnClick = [this](TObject *s) { Listareetichetaarticolcurent1Click(s); };

    // ---- page 4: deliveries ----
    PLivrSus = Panou(this, tbLivrare, "PLivrSus", String(), 0, 0, 1000, 120, alTop);
    auto *butLivr = Panou(this, PLivrSus, "PButoaneLivr", String(), 0, 0, 90, 120, alLeft);
    bAddLIVR = Buton(this, butLivr, "bAddLIVR", "&+", 4, 4, 30);
    BDelLivr = Buton(this, butLivr, "BDelLivr", "&-", 38, 4, 30);
    BPrintLivrare = Buton(this, butLivr, "BPrintLivrare", "Listare", 4, 32, 80);
    LLivr = Grila(this, PLivrSus, "LLivr", DsLivr, alClient);
    Coloane(LLivr, {{"Autonumbering", ""},
                    {"CarnetLivr", "Carnet LIVRARE"},
                    {"NrLivr", "Numar LIVRARE"},
                    {"DataLivr", "Data"},
                    {"OBS", "Observatii"}});
    auto *butLivrTot = Panou(this, tbLivrare, "PButoaneLivrTot", String(), 0, 0, 1000, 30, alTop);
    bAddLivrTot = Buton(this, butLivrTot, "bAddLivrTot", "&+", 4, 3, 30);
    BDelLivrTot = Buton(this, butLivrTot, "BDelLivrTot", "&-", 38, 3, 30);
    BDelLivrTot->OnClick = [this](TObject *s) { BDelLivrTotClick(s); };
    LLivrTot = Grila(this, tbLivrare, "LLivrTot", DsLivrTot, alClient);
    Coloane(LLivrTot, {{"Autonumbering", ""},
                       {"DenObiect", "Denumire articol"},
                       {"DenUM", ""},
                       {"DenGestIoArt", "Gestiune, TipContabil"},
                       {"Cant", "Livrat"},
                       {"Selectie", ""},
                       {"PretInreg", "PU Inreg"},
                       {"PretAchiz", "PU achiz"},
                       {"StocRezolvat", "OK"},
                       {"PMP", "PMP curent"},
                       {"PMPDOC", "PMP doc"},
                       {"PMPVALUTA", "PMP valuta"},
                       {"PMPVALUTADOC", "PMP val.doc"}});

    // ---- the add menu (the commands of the later shares) ----
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    Generarepozitiiinrosu1 = Meniu(this, PopUpAdd, "Generarepozitiiinrosu1", "Generare pozitii in rosu");
    ImportdelainterfataBCS1 = Meniu(this, PopUpAdd, "ImportdelainterfataBCS1", "Import de la interfata BCS");
    ImportdinformatXLS1 = Meniu(this, PopUpAdd, "ImportdinformatXLS1", "Import din format XLS");
    ImportdinSABLON1 = Meniu(this, PopUpAdd, "ImportdinSABLON1", "Import din SABLON");
    CBugetare = Bifa(this, PTopDoc, "CBugetare", "Bugetare", "Bugetare", 820, 90, 80);
    // Comes after the pages and menus, so the controls and menus above already exist when it runs.
    CreeazaComenziMarunte();

    // the row colours, and the storno link drawn in the article column
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    { c->Font()->SetColor(GetFontColorIntrari1((Stare & (1u << gdSelected)) && LArtDoc->Focused())); };
    LArtDoc->OnDrawColumnCell = [this](TObject *s, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    { LArtDocDrawColumnCell(s, r, dc, c, st); };
    LArtDoc->SetOnPaintInplaceEdit([this](TObject *s, TCanvas *c, const TRect &r) { LArtDocPaintInplaceEdit(s, c, r); });
    LArtDVI1->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    { c->Font()->SetColor(GetFontColorDVI1((Stare & (1u << gdSelected)) && LArtDVI1->Focused())); };
    // The constructor attaches the header table after this line, so the handler can run before any
    // engine exists. CheckObiecteEditabile therefore tests the engines before it uses them.
    b->OnStateChange = [this](TObject *s) { BaseDSStateChange(s); };
}

// Gives the global module, which may be null. The show and destruction handlers test for that;
// most other methods rely on being called only while a module is open.
TDVIDB *TFrmDVI::Modul() const
{
    return DVIDB;
}

int64_t TFrmDVI::Constanta(const String &Simbol, int64_t Implicit)
{
    // The default is returned in three cases: no constants object, a constant without a positive
    // code, and a text that is not a whole number. A value of " 1 " is trimmed and gives 1, while
    // a text such as "da" gives the default.
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    // the code is read with the first question: a constant not asked before is not missing
    if (c->AsCode() <= 0)
        return Implicit;
    int64_t v = 0;
    return TryStrToInt64(Trim(c->AsString()), v) ? v : Implicit;
}

// Finds a column by its field name, so the callers do not depend on the column order. They test
// the result before using it, as a grid may have no such column.
TQlvDBColumn *TFrmDVI::Coloana(TQlvDBGrid *Grid, const String &Field) const
{
    return Grid->GetColumnByFieldName(Field);
}

// ---- creation ----

void TFrmDVI::QlvDBEditFormCreate(TObject *)
{
    // Publishes the window in the global pointer. A window opened later replaces it, which is why
    // the destruction handler clears the pointer only when it still names this window.
    FrmDVI = this;
    TDVIDB *m = Modul();
    // 1: the variant over delivery notes
    TDataSet *lista = m->V_LISTA_DVI ? m->V_LISTA_DVI->FindView(5) : nullptr;
    // The variant depends on the view from which the document was opened. In the list view the
    // record decides, by TipFactura equal to 10; elsewhere the variant is on only in the view
    // without receptions. With no current view the flag becomes false. It must be settled here,
    // since show chooses pages and engines by it.
    TDataSet *v = m->IntrTable->CurrentViewDataset();
    if (v && v == lista)
        m->DVIFaraNir = m->IntrTable->Fields(fINTRARI_TipFactura)->AsLargeInt() == 10;
    else
    {
        TDataSet *faraNir = m->ViewMareFaraNIR ? m->ViewMareFaraNIR->FindView(5) : nullptr;
        m->DVIFaraNir = v && v == faraNir;
    }
    // 2-3
    UMSpecObj = new TRelatieUMSpecObj(m->NirStoc, "CantFurn", "CantUM1");
    ViewIoArt1 = new TIoArt1LunaView();
    // The module's table outlives the window and this handler captures the window, so it must be
    // taken off at destruction.
    m->Intrari1->AfterScroll = [this](TDataSet *d) { Intrari1AfterScroll(d); };
    m->DVIEditForm = this;
    // 4-6
    delete m->Accelerator;
    m->Accelerator = new TAcceleratorObj(this, QlvDBDefNavigatorToolbar1);
    // The application has a single message hook, and it leads into the accelerator. The
    // destruction handler therefore clears the hook whenever it deletes this accelerator.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    BWiz->SetVisible(AccesImportDate);
    LegaturaCmdF = Constanta("LegaturaCmdF") == 1;
    ScadenteAutomate = Constanta("ScadenteAutomateIntr") == 1;
    // 7
    DsDVI1->SetDataSet(m->DVI1);
    TaxeAccizeObj = new TTaxeAccizeObj(DsDVI1, [this](TObject *s, TField *f) { DsDVI1DataChange(s, f); });
    InitTaxeAccizeObjContext();
    // the save checks read this window's engines and obligations
    m->ValidarePost = [m](TObject *, bool &CanPost) { ValidareSalvareDVI(m, CanPost); };
}

// ---- show ----

void TFrmDVI::DoShow()
{
    // The base class shows first, then the document is prepared.
    TQlvDBEditForm::DoShow();
    // the engines are made once, when the window first shows
    if (!FArataPrimaData && DVIDB)
    {
        // Set before the call, so showing the window again does not prepare it twice. That matters
        // because the deliveries and obligation objects are created below without a test for
        // existing ones; a second run would lose the first set.
        FArataPrimaData = true;
        QlvDBEditFormShow(this);
    }
}

// Prepares the document at the first show. The order counts: tables are bound, then engines are
// made and given their columns, then handlers are attached, then the obligations are built, and
// then the current record is passed to all of these through AfterMasterTableRecordChanged. The
// last steps adjust columns and commands to rights and constants.
void TFrmDVI::QlvDBEditFormShow(TObject *)
{
    TDVIDB *m = Modul();
    if (!m)
        return;
    TDataSet *h = m->IntrTable;
    // 1-2
    ChkBlocat->SetVisible(AccesGranted("INTRBLOCAT"));
    // Gives the status object this window's controls and the document's subunit and code. It holds
    // plain pointers to the controls, so they have to be taken back before the window goes.
    if (m->DocStatus)
        m->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat, POpBloc,
                                   PRedCross, h->Fields(fINTRARI_Subunitate)->AsLargeInt(),
                                   h->Fields(fINTRARI_CodIntr)->AsLargeInt(), BAsoc);
    // 3
    DsIntrari1->SetDataSet(m->Intrari1);
    DsNIR->SetDataSet(m->NIR);
    DsNirStoc->SetDataSet(m->NirStoc);
    DsDVI->SetDataSet(m->DVI);
    DsDVI1->SetDataSet(m->DVI1);
    DsLivr->SetDataSet(m->Livr);
    DsLivrTot->SetDataSet(m->LivrTot);
    // 4
    if (!DocArtObj)
        DocArtObj = new TDocArticole(true);
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->TipPrefixDenObiect = int32_t(Constanta("TipPrefixDenObiect"));
        DocArtObj->FSelArt->Blind = m->KConstBlind;
    }
    BPrel->SetVisible(false);
    DocArtObj->Blind = m->KConstBlind;
    // The context names the tables and column positions, so it must be complete before
    // MasterRecordChange makes the engine look at the current record.
    InitDocArtContext();
    DocArtObj->MasterRecordChange();
    // 5
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *vi : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            if (vi)
                vi->UseInfo = true;
    // 6
    if (!DiscObj)
        DiscObj = new TDiscountObj(DsIntrari1, [this](TObject *s, TField *f) { DsIntrari1DataChange(s, f); });
    InitDiscObjContext();
    // 7
    if (!BCS)
        BCS = new TBCS(5, TImportBCS, m->Intrari1, tBCSText);
    if (!BCS_XLS)
        BCS_XLS = new TBCS(5, TImportBCS, m->Intrari1, tBCSXLSLiniiInvoice);
    // 8
    if (!Intr1_DVI1_Obj)
        Intr1_DVI1_Obj = new TNIR_LIVR_Obj();
    Intr1_DVI1_Obj->NeedFilterChild = false;
    Intr1_DVI1_Obj->SkipRecalulFromCurs = true;
    Intr1_DVI1_Obj->DocArtObj->Blind = m->KConstBlind;
    InitIntr1_DVI1_Obj_Context();
    m->DVI->AfterScroll = [this](TDataSet *d) { DVIAfterScroll(d); };
    m->DVI1->AfterScroll = [this](TDataSet *d) { DVI1AfterScroll(d); };
    // 9
    if (m->DVIFaraNir)
    {
        TbReceptie->SetTabEnabled(false);
        tbLivrare->SetTabEnabled(false);
        SetCaption("DVI la avize");
        Generarepozitiiinrosu1->SetVisible(false);
    }
    else
    {
        if (!NIR_Negru)
            NIR_Negru = new TNIR_LIVR_Obj();
        InitNirNegruContext();
        if (!NIR_Rosu)
            NIR_Rosu = new TNIR_LIVR_Obj();
        // The delivery engine is limited to positive quantities. The reception engine made above
        // does not get this setting.
        NIR_Rosu->DoarCantPozitive = true;
        InitNirRosuContext();
        m->NIR->AfterScroll = [this](TDataSet *d) { NirAfterScroll(d); };
        m->Livr->AfterScroll = [this](TDataSet *d) { LivrAfterScroll(d); };
        // Works on the delivery tables and on the reception stock lines, and calls DoResturi back
        // when the remaining quantities have to be worked out. It borrows ViewIoArt1, so that view
        // has to be freed after it.
        Livrari = new TLivrare(m->LivrTot, m->Livr1, m->Livr1Initial, m->LivrVal, nullptr, nullptr, nullptr,
                               m->NirStoc, nullptr, "DataLivr", [this] { DoResturi(); }, false, 5);
        Livrari->FromDVI = true;
        Livrari->ViewIoArt1 = ViewIoArt1;
        Livrari->SetFMAsterTbl(m->IntrTable);
        Livrari->Blind = m->KConstBlind;
        Livrari->IntrariInRosu = true;
        LAdaos->SetVisible(!m->KConstBlind);
        if (TQlvDBColumn *pu = Coloana(LArtDoc, "PU"))
            pu->ButtonNotReadOnly = false;
    }
    // the commands of the header and of the pages
    BTermen->OnClick = [this](TObject *s) { BTermenClick(s); };
    BDiscount->OnClick = [this](TObject *s) { BDiscountClick(s); };
    modificaObsBtn->OnClick = [this](TObject *s) { modificaObsBtnClick(s); };
    BETransp->OnClick = [this](TObject *s) { BETranspClick(s); };
    BStatusET->OnClick = [this](TObject *s) { BStatusETClick(s); };
    BCodFiscal->OnClick = [this](TObject *s) { BCodFiscalClick(s); };
    BContract->OnClick = [this](TObject *s) { BContractClick(s); };
    // A refused choice is turned into Abort, which raises the silent exception of the VCL. It
    // leaves the click at once and shows no message, so the lookup does not go on after the
    // refusal; the customs office below works the same way.
    BMoneda->OnClick = [this](TObject *s)
    {
        if (!BMonedaClick(s))
            Abort();
    };
    BMoneda->OnComeback = [this](TObject *s) { BMonedaComeback(s); };
    BMoneda->OnTextChange = [this](TObject *s) { BMonedaTextChange(s); };
    BVama->OnClick = [this](TObject *s)
    {
        if (!BVamaClick(s))
            Abort();
    };
    // the customs office is a partner: the partners' view stands on the chosen one
    BVama->OnComeback = [this](TObject *) { DoAfterVamaSelectata(DCPart->DataSet()); };
    // The handler works on a QChar while the event passes a 16-bit character. The result is
    // written back because the handler may change or cancel the key through its reference.
    RCursVama->OnKeyPress = [this](TObject *s, char16_t &k)
    {
        QChar q(k);
        RCursVamaKeyPress(s, q);
        k = q.unicode();
    };
    // The Delete key produces no character, so it does not reach the key press handler above. It
    // is caught here and set to 0, which drops it while the rate is locked.
    RCursVama->OnKeyDown = [this](TObject *, uint16_t &k, TShiftState)
    {
        if (k == VK_DELETE && CursBlocat())
            k = 0;
    };
    // The title of the VAT column acts as a switch: its checked state is read at the click and
    // passed on. The column pointer is captured by value, since the variable ends with this block.
    // A title of another class makes the cast give null and the click does nothing.
    if (TQlvDBColumn *c = Coloana(LArtDVI1, "TVA"))
        c->OnTitleButtonClick = [this, c](TObject *)
        {
            if (auto *t = dynamic_cast<TQlvDBColumnTitle *>(c->Title()))
                LArtDVI1Columns7TitleButtonClick(t->ButtonProps().Checked());
        };
    if (TQlvDBColumn *c = Coloana(LArtDoc, "AdDim"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns7TitleButtonClick(s); };
    // The handler receives the field name and not the column number, so moving columns does not
    // change what the button does. With no selected field nothing happens.
    LArtDVI1->OnEditButtonClick = [this](TObject *)
    {
        if (TColumn *c = LArtDVI1->SelectedField() ? LArtDVI1->Columns()->Items(LArtDVI1->SelectedIndex()) : nullptr)
            LArtDVI1EditButtonClick(c->FieldName());
    };
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    // the grids' and the header's reactions
    DsIntrari1->OnDataChange = [this](TObject *s, TField *f) { DsIntrari1DataChange(s, f); };
    DsDVI1->OnDataChange = [this](TObject *s, TField *f) { DsDVI1DataChange(s, f); };
    DsDVI1->SetOnRecordChanged([this](TObject *s) { DsDVI1RecordChanged(s); });
    DsDVI->OnDataChange = [this](TObject *s, TField *f) { DsDVIDataChange(s, f); };
    DsDVI->SetOnRecordChanged([this](TObject *s) { DsDVIRecordChanged(s); });
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    DsObligPIF->OnDataChange = [this](TObject *s, TField *f) { DsObligPIFDataChange(s, f); };
    DsObligPIFVama->OnDataChange = [this](TObject *s, TField *f) { DsObligPIFVamaDataChange(s, f); };
    // The window acts before an operation only when it is a save. Afterwards it is told about
    // every operation and gets its number.
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopPost)
            BeforeOperationSalvare();
    };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { AfterOperation(int(op)); };
    // 10
    CheckObiecteEditabile();
    PCImport->SetActivePage(TbDoc);
    OldTab = TbDoc;
    // 11: obligations
    ScadenteDoc = new TObligPIF(m->IntrTable, m->IoPartDoc, m->Jurnal1Doc);
    ScadentaElemFurn = new TObligPIFElement(m->General, m->ObligPIF, 100, true);
    ScadentaElemAvans = new TObligPIFElement(m->General, m->ObligPIF, 110, false);
    StornoAvans = new TStornoAvans(m->Intrari1, m->General, m->ObligPIF, m->OBLIGPIFINITIAL, m->Stingere,
                                   m->StingereInitial, 111);
    // The storno works on the invoice lines, so it is told where they keep their type, account,
    // price, VAT and the obligation they cancel. The line key serves as its stock key.
    StornoAvans->fld_TipLinie = fINTRARI1_TipLinie;
    StornoAvans->fld_ContServ = fINTRARI1_ContServ;
    StornoAvans->fld_PU = fINTRARI1_PU;
    StornoAvans->fld_TVA = fINTRARI1_TVA;
    StornoAvans->fld_NrDocLink = fINTRARI1_NrDocLink;
    StornoAvans->fld_CodObligStorno = fINTRARI1_CodObligStorno;
    StornoAvans->fld_CursFacturaAvans = fINTRARI1_CursFacturaAvans;
    StornoAvans->fld_KStoc = fINTRARI1_CodIntr1;
    StornoAvans->fld_Valoare = fINTRARI1_Valoare;
    // A line dropped by the storno goes through the same command as the delete button, so whatever
    // that command does for a line is done here as well.
    StornoAvans->DoDeleteDocRecord = [this](TStornoAvans *) { BDelArtClick(this); };
    ScadenteDoc->AddScadentaElement(ScadentaElemFurn);
    ScadenteDoc->AddScadentaElement(ScadentaElemAvans);
    ScadenteDoc->AddElementStorno(StornoAvans);
    DsObligPIF->SetDataSet(ScadentaElemFurn->ObligPIFAfisat.get());
    // Customs has its own obligation object, with its own partner table and element 130. It shares
    // the obligation table and the journal with the supplier's, and AssignScadenteVamaProps fills
    // it from the customs header.
    ScadenteVama = new TObligPIF(m->IntrTable, m->IOPARTVAMA, m->Jurnal1Doc);
    ScadentaElemVama = new TObligPIFElement(m->General, m->ObligPIF, 130, true);
    ScadenteVama->AddScadentaElement(ScadentaElemVama);
    DsObligPIFVama->SetDataSet(ScadentaElemVama->ObligPIFAfisat.get());
    // Over delivery notes a further object follows the supplier's obligation, with element 140. In
    // the ordinary import it stays null, and the methods that fill it test for that.
    if (m->DVIFaraNir)
    {
        ObligAvizeFurn = new TObligAvize(m->IntrTable, m->IoPartDoc, m->Jurnal1Doc);
        ElemAvizFurn = new TObligPIFElement(m->General, m->ObligPIF, 140, true);
        ObligAvizeFurn->AddScadentaElement(ElemAvizFurn);
    }
    // 12-13
    AfterMasterTableRecordChanged();
    SetVisibleControls();
    LDimensiuni->SetVisible(KConst && UMRelationate(KConst));
    // Loads each grid's settings under the window's name and the document type. It comes after the
    // columns were created and before the changes below, which depend on constants and rights.
    for (TQlvDBGrid *g : {LArtDoc, LArtDVI1, LNirStoc, LLivrTot, LNir})
        g->InitConfig(Name(), IntToStr(m->TipDocument()), "?");
    CBugetare->SetVisible(false);
    // 14
    FUrmarirePUVAL = Constanta("UrmarirePUVal") == 1;
    if (TQlvDBColumn *c = Coloana(LNirStoc, "PUVAL"))
        c->SetReadOnly(!FUrmarirePUVAL);
    GetCursValutar();
    // 15: hidden prices
    if (m->KConstBlind)
    {
        for (const char *c : {"PU", "Valoare"})
            if (TQlvDBColumn *x = Coloana(LArtDoc, c))
                x->SetHidden(true);
        for (const char *c : {"PretValuta", "PretImport", "Valoare", "TVA"})
            if (TQlvDBColumn *x = Coloana(LArtDVI1, c))
                x->SetHidden(true);
        if (TQlvDBColumn *x = Coloana(LNir, "Valoare"))
            x->SetHidden(true);
        for (const char *c : {"PretInreg", "PretAchiz"})
            if (TQlvDBColumn *x = Coloana(LLivrTot, c))
                x->SetHidden(true);
        LNirStoc->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &hid) { CheckColumnNirStocHidden(c, hid); };
        LLivrTot->OnCheckColumnIsHidden = [this](TQlvDBColumn *c, bool &hid) { CheckColumnLivrTotHidden(c, hid); };
    }
    // 16
    cFaraPlata->SetEnabled(AccesGranted("EXCLUSSTINGERI"));
    BDelArt->SetEnabled(!m->DVIFaraNir);
    // 17
    const int64_t tipCC = Constanta("TipButonCC");
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CodCentru"))
        c->SetIsAutoComplete(tipCC == 3 || (tipCC == 1 && Constanta("DoClasa9Prod") != 1));
    if (Constanta("AfisSimbolGest") == 2)
        if (TQlvDBColumn *c = Coloana(LArtDoc, "GestAct"))
            c->SetLookupDisplay("Simbol");
    // 19
    RefreshViewArt = Constanta("RefreshViewArt") == 1;
    modificaObsBtn->SetVisible(AccesGranted("OBSDOCNONEDIT"));
    // 21
    ImportdinSABLON1->SetEnabled(m->TipDocument() != 5 ||
                                 (Constanta("IntrJustCziFurn") != 1 && Constanta("AprobariCmdFurn") != 1));
    // 22
    const bool et = Constanta("UseETransport") == 1;
    PETransp->SetVisible(et);
    PET->SetVisible(et);
    // 23: the extension tables
    DSExtMaster->SetDataSet(m->INVOICEEXT);
    DSExtDetail->SetDataSet(m->INVOICE1EXT);
    InitComenzi();
}

// ---- destruction ----

void TFrmDVI::QlvDBEditFormDestroy(TObject *)
{
    TDVIDB *m = Modul();
    Elibereaza(UMSpecObj);
    // A later window may have taken over the module. In that case the accelerator, the save check
    // and the handlers belong to it and are left alone; this window then frees just its own
    // objects.
    if (m && m->DVIEditForm == this)
    {
        delete m->Accelerator;
        m->Accelerator = nullptr;
        // The hook leads into the accelerator deleted just above, so a message arriving afterwards
        // would call a freed object.
        if (Application)
            Application->OnMessage = nullptr;
        m->ValidarePost = nullptr;
        m->DVIEditForm = nullptr;
        // the state bar's controls and pictures are this window's: a later window makes its own
        if (TQlvDocStatus *d = m->DocStatus; d && d->EditFrm == this)
        {
            d->EditFrm = nullptr;
            d->bOperat = d->bBlocat = d->bAnulat = nullptr;
            d->pOpBloc = d->pRedCross = nullptr;
            d->iOperat = d->iNeoperat = d->iBlocat = d->iRedCross = nullptr;
            d->BAsoc = d->BArhiva = d->BExpert = nullptr;
            d->LArhiva = d->LExpert = nullptr;
            d->NumeDocLabel = nullptr;
        }
        // These handlers captured this window, and the tables live on in the module. Left in
        // place, the next scroll would call into a destroyed window. The casts give the different
        // table classes one common type for the list.
        for (TDataSet *t : {static_cast<TDataSet *>(m->Intrari1), static_cast<TDataSet *>(m->NIR),
                            static_cast<TDataSet *>(m->Livr), static_cast<TDataSet *>(m->DVI),
                            static_cast<TDataSet *>(m->DVI1)})
            if (t)
                t->AfterScroll = nullptr;
    }
    // Borrowers go before what they borrow: DocArtObj before ValidareCont, and NIR_Negru and
    // Livrari before ViewIoArt1. Keep this order when adding an engine that receives one of these
    // pointers.
    Elibereaza(DocArtObj);
    Elibereaza(DiscObj);
    Elibereaza(Intr1_DVI1_Obj);
    Elibereaza(NIR_Negru);
    Elibereaza(NIR_Rosu);
    Elibereaza(TaxeAccizeObj);
    Elibereaza(ValidareCont);
    Elibereaza(Livrari);
    Elibereaza(ViewIoArt1);
    Elibereaza(ValidareIoArt);
    Elibereaza(ValidareGest);
    Elibereaza(ValidarePart);
    Elibereaza(ValidareVama);
    Elibereaza(BCS);
    Elibereaza(BCS_XLS);
    Elibereaza(ScadenteDoc);
    Elibereaza(ObligAvizeFurn);
    Elibereaza(ScadenteVama);
    // Cleared and not deleted, since these parts were handed to the obligation objects freed
    // above.
    ScadentaElemFurn = ScadentaElemAvans = ScadentaElemVama = ElemAvizFurn = nullptr;
    StornoAvans = nullptr;
    if (FrmDVI == this)
        FrmDVI = nullptr;
}

// ---- the master record ----

bool TFrmDVI::AreArticoleStoc() const
{
    TDVIDB *m = Modul();
    TMemTable c;
    // A cloned cursor reads the same rows with a position of its own, so the grid's current line
    // does not move. The filter is turned off to count lines that the user does not see at the
    // moment; the first stock line found ends the search.
    c.CloneCursor(*m->Intrari1, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_TipLinie)->AsString() == "=")
            return true;
    return false;
}

// Brings the window in line with the current header record. The steps depend on each other: the
// child tables go to their first rows before the VAT switch is read from the first customs line,
// and the engines must exist, which is why the method returns at once before the first show.
void TFrmDVI::AfterMasterTableRecordChanged()
{
    TDVIDB *m = Modul();
    if (!DocArtObj || !m)
        return;
    TDataSet *h = m->IntrTable;
    // 1
    DocArtObj->MasterRecordChange();
    // The reception page makes no sense for a document without stock lines. If the user moves to
    // such a record while standing there, the window goes back to the first page.
    if (PCImport->ActivePage() == TbReceptie && !AreArticoleStoc())
        PCImport->SetActivePage(TbDoc);
    // 2-3
    GetCursValutar();
    AssignScadenteDocProps();
    if (ObligAvizeFurn)
        AssignObligAvizeDocProps();
    AssignScadenteVamaProps();
    // 4
    for (TCarnetDoc *c : {m->CarnetReceptii, m->CarnetLivrari})
        if (c)
            c->SubunitateDocument = int32_t(h->Fields(fINTRARI_Subunitate)->AsLargeInt());
    // 5
    m->ValoareInitiala = h->Fields(fINTRARI_ValDoc)->AsFloat();
    m->SuplimentInitial = h->Fields(fINTRARI_ValSuplim)->AsFloat();
    m->ContSuplimInitial = h->Fields(fINTRARI_ContSuplim)->AsLargeInt();
    m->TipSuplimInitial = h->Fields(fINTRARI_TipRepSuplim)->AsLargeInt();
    if (NIR_Negru)
        NIR_Negru->Moneda = h->Fields(fINTRARI_Moneda)->AsLargeInt();
    // 6
    for (TDataSet *t : {static_cast<TDataSet *>(m->Intrari1), static_cast<TDataSet *>(m->NIR),
                        static_cast<TDataSet *>(m->Livr), static_cast<TDataSet *>(m->DVI),
                        static_cast<TDataSet *>(m->DVI1)})
        if (t && t->Active())
            t->First();
    // 7
    if (TaxeAccizeObj)
        TaxeAccizeObj->SetValDoc(h->Fields(fINTRARI_ValDoc)->AsFloat() * h->Fields(fINTRARI_Curs)->AsFloat());
    // 8
    SetVisibleControls();
    // 9: VAT at customs, on for a new document
    if (m->IntrTable->NetState() == dsNetInsert)
        CheckTVADVI1 = true;
    else
        CheckTVADVI1 = m->DVI1->Active() && !m->DVI1->IsEmpty() && m->DVI1->Fields(fDVI1_TVA)->AsFloat() != 0;
    if (TaxeAccizeObj)
        TaxeAccizeObj->SetTVAVama(CheckTVADVI1);
    // 10
    PValoareTotala->SetCaption(m->KConstBlind ? String("***")
                                              : FormatFloat("#,##0.00", m->DVI->Fields(fDVI_ValTotala)->AsFloat()));
    // 11
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->CodPart = h->Fields(fINTRARI_Partener)->AsLargeInt();
        DocArtObj->FSelArt->ValidareBlocate = true;
    }
    // 12
    OldTipTVA = h->Fields(fINTRARI_TipTVA)->AsLargeInt();
    if (Intr1_DVI1_Obj)
    {
        Intr1_DVI1_Obj->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
        if (Intr1_DVI1_Obj->DocArtObj)
            Intr1_DVI1_Obj->DocArtObj->TVALaPretOrig = h->Fields(fINTRARI_TipTranzactie)->AsLargeInt() == 2;
    }
    // 13
    RDataStart->SetEnabled(AccesGranted("DATASTART") && h->Fields(fINTRARI_Blocat)->AsLargeInt() == 0);
}

void TFrmDVI::AssignScadenteDocProps()
{
    // The object appears only near the end of the first show, and until then there is nothing to
    // fill.
    if (!ScadenteDoc)
        return;
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // Rounded to two decimals before it is spread over terms, so the instalments are worked out
    // from an amount that can be paid.
    ScadenteDoc->ValDoc = QlvRound(h->Fields(fINTRARI_ValDoc)->AsFloat(), 2);
    ScadenteDoc->TVADoc = h->Fields(fINTRARI_TVADoc)->AsFloat();
    ScadenteDoc->TipDoc = 5;
    ScadenteDoc->CodDoc = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    ScadenteDoc->SetDataReferinta(m->GetDataReferintaScadente());
    ScadenteDoc->SetCodPart(int32_t(h->Fields(fINTRARI_Partener)->AsLargeInt()));
    ScadenteDoc->SetMoneda(int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()));
    ScadenteDoc->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
    ScadenteDoc->SetZileImplicite(int32_t(h->Fields(fINTRARI_ScadentaC)->AsLargeInt()));
    ScadenteDoc->SetFaraReg(int32_t(h->Fields(fINTRARI_FaraReg)->AsLargeInt()));
    ScadenteDoc->SetExclusPlata(int32_t(h->Fields(fINTRARI_ExclusPlata)->AsLargeInt()));
}

void TFrmDVI::AssignScadenteVamaProps()
{
    if (!ScadenteVama)
        return;
    TDVIDB *m = Modul();
    TDataSet *d = m->DVI;
    // Customs is owed an amount only when the customs header exists and has FisaVama set to 1.
    // Otherwise the value passed is 0, while the partner, date and code are still filled in.
    const bool fisa = d->Active() && !d->IsEmpty() && d->Fields(fDVI_FisaVama)->AsLargeInt() == 1;
    ScadenteVama->ValDoc = fisa ? QlvRound(d->Fields(fDVI_ValDocVama)->AsFloat(), 2) : 0;
    ScadenteVama->TipDoc = 5;
    // With a closed customs table the code, date, partner and number of days fall back on 0, so no
    // field of a closed table is read.
    ScadenteVama->CodDoc = d->Active() ? d->Fields(fDVI_CodDVI)->AsLargeInt() : 0;
    ScadenteVama->SetDataReferinta(d->Active() ? d->Fields(fDVI_DataDoc)->AsDateTime() : TDateTime(0));
    ScadenteVama->SetCodPart(int32_t(d->Active() ? d->Fields(fDVI_CodVama)->AsLargeInt() : 0));
    // Currency 0 with a rate of 1 means that the customs amount is taken as it stands. The
    // invoice's currency and rate do not apply to it.
    ScadenteVama->SetMoneda(0);
    ScadenteVama->SetCurs(1);
    ScadenteVama->SetZileImplicite(int32_t(d->Active() ? d->Fields(fDVI_ScadentaC)->AsLargeInt() : 0));
    ScadenteVama->SetExclusPlata(int32_t(m->IntrTable->Fields(fINTRARI_ExclusPlata)->AsLargeInt()));
}

void TFrmDVI::AssignObligAvizeDocProps()
{
    if (!ObligAvizeFurn)
        return;
    TDataSet *h = Modul()->IntrTable;
    const double val = h->Fields(fINTRARI_ValDoc)->AsFloat(), tva = h->Fields(fINTRARI_TVADoc)->AsFloat();
    // With VAT type 2, reverse charge in the combo, the obligation is the net amount. Otherwise
    // net and VAT are rounded separately and then added. For a value of 119.008 with VAT of 19.004
    // this gives 100.00 + 19.00 = 119.00, while rounding the total would give 119.01.
    ObligAvizeFurn->ValDoc = h->Fields(fINTRARI_TipTVA)->AsLargeInt() == 2
                                 ? QlvRound(val - tva, 2)
                                 : QlvRound(val - tva, 2) + QlvRound(tva, 2);
    ObligAvizeFurn->TVADoc = tva;
    ObligAvizeFurn->TipDoc = 5;
    ObligAvizeFurn->CodDoc = h->Fields(fINTRARI_CodIntr)->AsLargeInt();
    ObligAvizeFurn->SetDataReferinta(h->Fields(fINTRARI_DataDoc)->AsDateTime());
    ObligAvizeFurn->SetCodPart(int32_t(h->Fields(fINTRARI_Partener)->AsLargeInt()));
    ObligAvizeFurn->SetMoneda(int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()));
    ObligAvizeFurn->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
}

void TFrmDVI::CheckObiecteEditabile()
{
    // The answer is passed to the invoice engine and, if present, to the delivery engine. Label
    // printing goes the opposite way: it is possible only outside editing, when the lines on
    // screen are not being changed.
    const bool editabil = InEditare(MainSource()->DataSet());
    if (DocArtObj)
        DocArtObj->FEditabil = editabil;
    if (NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->FEditabil = editabil;
    Listareetichetaarticolcurent1->SetEnabled(!editabil);
}

void TFrmDVI::BaseDSStateChange(TObject *)
{
    CheckObiecteEditabile();
}

// ---- engine contexts: the columns each engine works on ----

void TFrmDVI::InitDocArtContext()
{
    TDVIDB *m = Modul();
    // The engine has no knowledge of this document's layout: it reads and writes through the
    // tables and column positions set here. A position taken from another table would compile just
    // as well, since these are plain integers, so the prefix must match the table: fINTRARI for
    // the header, fINTRARI1 for the lines.
    DocArtObj->MasterTable = m->IntrTable;
    DocArtObj->DocTable = m->Intrari1;
    DocArtObj->fld_ValDoc = fINTRARI_ValDoc;
    DocArtObj->fld_CodLinie = fINTRARI1_CodIntr1;
    DocArtObj->fld_TipLinie = fINTRARI1_TipLinie;
    DocArtObj->fld_Obiect = fINTRARI1_CodObiect;
    DocArtObj->fld_DenObiect = fINTRARI1_DenObiect;
    DocArtObj->fld_Cant = fINTRARI1_Cant;
    DocArtObj->fld_Pret = fINTRARI1_PU;
    DocArtObj->fld_Valoare = fINTRARI1_Valoare;
    DocArtObj->fld_TVA = fINTRARI1_TVA;
    DocArtObj->fld_UMSec = fINTRARI1_UMSec;
    DocArtObj->fld_DenUM = fINTRARI1_DenUM;
    DocArtObj->fld_Paritate = fINTRARI1_Paritate;
    DocArtObj->fld_TVADoc = fINTRARI_TVADoc;
    DocArtObj->fld_Pret2 = fINTRARI1_PretOrig;
    DocArtObj->fld_ProcTVA = fINTRARI1_ProcTVA;
    DocArtObj->fld_ContServ = fINTRARI1_ContServ;
    DocArtObj->fld_SimbolContServ = fINTRARI1_SimbolContServ;
    DocArtObj->fld_CodTVA = fINTRARI1_CodTVA;
    DocArtObj->fld_CodAccize = fINTRARI1_CodAccize;
    DocArtObj->fld_CodAccizeDVI = fINTRARI1_CodAccizeDVI;
    DocArtObj->fld_CodTaxa1 = fINTRARI1_CodTaxa1;
    DocArtObj->fld_CodTaxa2 = fINTRARI1_CodTaxa2;
    DocArtObj->fld_TipPretMax = fINTRARI1_TipPretMax;
    DocArtObj->fld_PretMax = fINTRARI1_PUMaximal;
    DocArtObj->fld_ProcAdaos = fINTRARI1_ProcAdaos;
    DocArtObj->fld_CodExtern = fINTRARI1_CodExtern;
    DocArtObj->fld_CodIntern = fINTRARI1_CodIntern;
    DocArtObj->fld_CodVamal = fINTRARI1_CodVamal;
    DocArtObj->fld_CodAuto = fINTRARI1_CodAuto;
    DocArtObj->CodFiscalLkp = BCodFiscal;
    DocArtObj->ValidSelCont = ValidareCont;
    // invoice lines of an import carry no VAT
    DocArtObj->CalculeazaTVA = [](double, double, double &TVA) { TVA = 0; };
    DocArtObj->SetTipDoc(5);
}

void TFrmDVI::InitIntr1_DVI1_Obj_Context()
{
    TDVIDB *m = Modul();
    TNIR_LIVR_Obj *e = Intr1_DVI1_Obj;
    // KSTOC is the source, here the invoice lines; TNIRLIVR and KNIRLIVR are the target's header
    // and lines, here the customs ones. The engine compares the two sides to find what is still to
    // be taken over.
    e->KSTOC = m->Intrari1;
    e->TNIRLIVR = m->DVI;
    e->KNIRLIVR = m->DVI1;
    e->fldKSTOC_CodKSTOC = fINTRARI1_CodIntr1;
    e->fldKSTOC_Cant = fINTRARI1_Cant;
    e->fldKSTOC_Paritate = fINTRARI1_Paritate;
    e->fldKSTOC_Pret = fINTRARI1_PU;
    e->fldKSTOC_TipLinie = fINTRARI1_TipLinie;
    e->fldKSTOC_DenObiect = fINTRARI1_DenObiect;
    e->fldKSTOC_CodObiect = fINTRARI1_CodObiect;
    e->fldKSTOC_UmSec = fINTRARI1_UMSec;
    e->fldKSTOC_DenUM = fINTRARI1_DenUM;
    e->fldKSTOC_ProcTVA = fINTRARI1_ProcTVA;
    e->fldKSTOC_PUMaximal = fINTRARI1_PUMaximal;
    e->fldKNIRLIVR_PretAchiz = fDVI1_PretImport;
    e->fldKNIRLIVR_PUMAximal = fDVI1_PUMaximal;
    e->fldKNIRLIVR_CodTNIRLIVR = fDVI1_CodDVI;
    // The link between the two sides: a customs line keeps the key of the invoice line it came
    // from. The remaining quantity is found through it. If an invoice line has 10 and its customs
    // lines hold 6, then 4 are left.
    e->fldKNIRLIVR_CodKSTOC = fDVI1_CodIntr1;
    e->fldKNIRLIVR_Cant = fDVI1_Cant;
    e->fldKNIRLIVR_Paritate = fDVI1_Paritate;
    e->fldKNIRLIVR_Pret = fDVI1_PretValuta;
    e->fldKNIRLIVR_DenObiect = fDVI1_DenObiect;
    e->fldKNIRLIVR_CodObiect = fDVI1_CodObiect;
    e->fldKNIRLIVR_UMSec = fDVI1_UMSec;
    e->fldKNIRLIVR_DenUM = fDVI1_DenUM;
    e->fldKNIRLIVR_ProcTVA = fDVI1_ProcTVA;
    e->fldTNIRLIVR_CodTNIRLIVR = fDVI_CodDVI;
    // The inner line engine names the prices the other way round: its main price is PretImport and
    // its second one PretValuta, while the outer engine has PretValuta as price and PretImport as
    // acquisition price. Check which of the two is meant before changing a mapping.
    TDocArticole *d = e->DocArtObj.get();
    d->MasterTable = m->DVI;
    d->DocTable = m->DVI1;
    d->fld_ValDoc = fDVI_ValDocVama;
    d->fld_TVADoc = fDVI_TVADocVama;
    d->PanelTVA = PTVAVama;
    d->fld_CodLinie = fDVI1_CodDVI1;
    d->fld_Obiect = fDVI1_CodObiect;
    d->fld_TipLinie = fDVI1_TipLinie;
    d->fld_Pret = fDVI1_PretImport;
    d->fld_Pret2 = fDVI1_PretValuta;
    d->fld_Pret3 = fDVI1_PretOriginal;
    d->fld_Cant = fDVI1_Cant;
    d->fld_TVA = fDVI1_TVA;
    d->fld_ProcTVA = fDVI1_ProcTVA;
    d->fld_DenObiect = fDVI1_DenObiect;
    d->fld_DenUM = fDVI1_DenUM;
    d->fld_Paritate = fDVI1_Paritate;
    d->fld_Valoare = fDVI1_Valoare;
    // The window supplies the rules that are particular to customs lines: how VAT is worked out,
    // which line types count in the value, and what happens before a deletion or after a remaining
    // line is added. The callbacks capture the window, which frees the engine in its destruction
    // handler.
    d->CalculeazaTVA = [this](double v, double p, double &tva) { TVADVI1(v, p, tva); };
    d->CheckLiniaAfecteazaValDoc = [this](TDataSet *t, bool &a) { CheckTipLinieDVI1(t, a); };
    d->BeforeLineDeleted = [this](TDataSet *t) { BeforeDeleteDVI1(t); };
    e->AfterLinieRestInserata = [this](TObject *) { AfterRestDVI1Inserat(); };
    e->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { Sincronizare_Intrari1_DVI1(a, b); };
    e->ModifyOrderBeforeGetRest = [this](TDataSet *t) { SetOrdineAfisareResturi(t); };
    e->Pozitionare_KStoc_KNIRLIVR = [this](TDataSet *k) { return Pozitionare_Record_Intrari1_DVI1(k); };
}

// The customs lines as the source of the reception and delivery engines.
static void ContextLiniiVama(TNIR_LIVR_Obj *e, TDVIDB *m, bool Receptii)
{
    // The target of the previous step is the source of this one: goods come from the customs lines
    // and not directly from the invoice. The import price therefore becomes the source price for
    // receptions and deliveries.
    e->KSTOC = m->DVI1;
    e->fldKSTOC_CodKSTOC = fDVI1_CodDVI1;
    e->fldKSTOC_Cant = fDVI1_Cant;
    e->fldKSTOC_Paritate = fDVI1_Paritate;
    e->fldKSTOC_Pret = fDVI1_PretImport;
    e->fldKSTOC_TipLinie = fDVI1_TipLinie;
    e->fldKSTOC_DenObiect = fDVI1_DenObiect;
    e->fldKSTOC_CodObiect = fDVI1_CodObiect;
    e->fldKSTOC_UmSec = fDVI1_UMSec;
    e->fldKSTOC_DenUM = fDVI1_DenUM;
    e->fldKSTOC_ProcTVA = fDVI1_ProcTVA;
    e->fldKSTOC_TVANeded = fDVI1_TVANeded;
    // Deliveries stop here. The line number, default store, markup and maximum price below are
    // needed only to fill reception lines.
    if (!Receptii)
        return;
    e->fldKSTOC_Autonumbering = fDVI1_IndexLocal;
    e->fldKSTOC_GestImplicita = fDVI1_GestImplicita;
    e->fldKSTOC_ProcAdaos = fDVI1_ProcAdaos;
    e->fldKSTOC_PUMaximal = fDVI1_PUMaximal;
}

void TFrmDVI::InitNirNegruContext()
{
    TDVIDB *m = Modul();
    TNIR_LIVR_Obj *e = NIR_Negru;
    ContextLiniiVama(e, m, true);
    e->TNIRLIVR = m->NIR;
    e->KNIRLIVR = m->NirStoc;
    e->KNIRSER = m->NirSer;
    e->fldKNIRLIVR_CodTNIRLIVR = fNIRSTOC_CodNir;
    e->fldKNIRLIVR_CodKSTOC = fNIRSTOC_CodDVI1;
    // The supplier's quantity is the one compared with the customs line; the received quantity is
    // the second one. A difference between the two thus does not change what remains to be
    // received.
    e->fldKNIRLIVR_Cant = fNIRSTOC_CantFurn;
    e->fldKNIRLIVR_Cant2 = fNIRSTOC_CantNir;
    e->fldKNIRLIVR_Paritate = fNIRSTOC_Paritate;
    e->fldKNIRLIVR_Pret = fNIRSTOC_Pret;
    e->fldKNIRLIVR_PretAchiz = fNIRSTOC_PretAchiz;
    e->fldKNIRLIVR_Adaos = fNIRSTOC_Adaos;
    e->fldKNIRLIVR_ProcTVA = fNIRSTOC_ProcTVA;
    e->fldKNIRLIVR_ProcAdaos = fNIRSTOC_ProcentAdaos;
    e->fldKNIRLIVR_CodIoArt = fNIRSTOC_CodIoArt;
    e->fldKNIRLIVR_CodLocatie = fNIRSTOC_CodLocatie;
    e->fldKNIRLIVR_DenObiect = fNIRSTOC_Denobiect;
    e->fldKNIRLIVR_CodObiect = fNIRSTOC_CodObiect;
    e->fldKNIRLIVR_UMSec = fNIRSTOC_UMSec;
    e->fldKNIRLIVR_DenUM = fNIRSTOC_DenUM;
    e->fldKNIRLIVR_IndexMaster = fNIRSTOC_IndexMaster;
    e->fldKNIRLIVR_PUMAximal = fNIRSTOC_PUMaximal;
    e->fldKNIRLIVR_D1 = fNIRSTOC_D1;
    e->fldKNIRLIVR_D2 = fNIRSTOC_D2;
    e->fldKNIRLIVR_D3 = fNIRSTOC_D3;
    e->fldKNIRLIVR_CantUM1 = fNIRSTOC_CantUM1;
    e->fldKNIRLIVR_UM1 = fNIRSTOC_UM1;
    e->fldKNIRLIVR_RelatieUM1 = fNIRSTOC_RelatieUM1;
    e->fldTNIRLIVR_CodTNIRLIVR = fNIR_CodNir;
    e->fldTNIRLIVR_Gest = fNIR_Gest;
    e->ViewIoArt1 = ViewIoArt1;
    TDocArticole *d = e->DocArtObj.get();
    // The columns of the inner line engine are set by a function of the input documents' shared
    // helpers, since the reception tables keep the same layout there.
    intrarifrm::LeagaLiniiReceptie(d, m->NIR, m->NirStoc);
    e->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { Sincronizare_DVI1_Nirstoc(a, b); };
}

void TFrmDVI::InitNirRosuContext()
{
    TDVIDB *m = Modul();
    TNIR_LIVR_Obj *e = NIR_Rosu;
    ContextLiniiVama(e, m, false);
    e->TNIRLIVR = m->Livr;
    e->KNIRLIVR = m->LivrTot;
    e->fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
    // In this document the column holds the key of the customs line, whatever its name suggests.
    // The engine finds what was already delivered through it.
    e->fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
    e->fldKNIRLIVR_Cant = fLIVRTOT_Cant;
    e->fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
    e->fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
    e->fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
    e->fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
    e->fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
    e->fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
    e->fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
    // No price, value or VAT column is given to the inner engine. It handles the article, quantity
    // and unit of the delivered lines.
    TDocArticole *d = e->DocArtObj.get();
    d->MasterTable = m->Livr;
    d->DocTable = m->LivrTot;
    d->fld_CodLinie = fLIVRTOT_CodLivrTot;
    d->fld_Obiect = fLIVRTOT_CodObiect;
    d->fld_Cant = fLIVRTOT_Cant;
    d->fld_UMSec = fLIVRTOT_UmSec;
    d->fld_DenObiect = fLIVRTOT_DenObiect;
    d->fld_DenUM = fLIVRTOT_DenUM;
    d->fld_Paritate = fLIVRTOT_Paritate;
}

void TFrmDVI::InitDiscObjContext()
{
    DiscObj->fld_Cont = fINTRARI1_ContDiscount;
    DiscObj->fld_TipLinie = fINTRARI1_TipLinie;
    DiscObj->fld_DenDiscount = fINTRARI1_DenObiect;
    DiscObj->fld_PU = fINTRARI1_PU;
    DiscObj->fld_Cant = fINTRARI1_Cant;
    DiscObj->fld_Valoare = fINTRARI1_Valoare;
    DiscObj->fld_TVA = fINTRARI1_TVA;
    DiscObj->fld_PretOrig = fINTRARI1_PretOrig;
    DiscObj->fld_DenUM = fINTRARI1_DenUM;
    DiscObj->fld_ProcTVA = fINTRARI1_ProcTVA;
    DiscObj->fld_AdDim = fINTRARI1_AdDim;
    DiscObj->fld_SimbolCont = fINTRARI1_SimbolContServ;
    DiscObj->fld_CoefDiscMaj = fINTRARI1_CoefDiscMaj;
    // Called last, because it works with the columns assigned above.
    DiscObj->FilterManDataSets();
}

// ---- colours ----

TColor TFrmDVI::CuloareIntrari1(const String &TipLinie, int64_t CodObligStorno, bool HighLighted)
{
    // The first character of the line type decides. An empty text becomes a space, which avoids
    // reading past its end and leads to the default colours.
    const QChar c = TipLinie.isEmpty() ? QChar(' ') : TipLinie[0];
    // Only a V line that names a cancelled obligation counts as storno. Such a line is red, or
    // pink when highlighted; a V line with code 0 is black, or white when highlighted.
    const bool storno = c == 'V' && CodObligStorno != 0;
    const bool articol = c == '=' || c == 'S' || c == 'V';
    if (HighLighted)
    {
        if (articol)
            return storno ? RGB(255, 128, 255) : RGB(255, 255, 255);
        if (c == 'G')
            return RGB(0, 255, 255);
        if (c == 'T')
            return RGB(255, 128, 255);
        return RGB(255, 255, 255);
    }
    if (articol)
        return storno ? RGB(255, 0, 0) : RGB(0, 0, 0);
    if (c == 'T')
        return RGB(255, 0, 0);
    if (c == 'G')
        return RGB(0, 0, 255);
    return RGB(0, 0, 0);
}

TColor TFrmDVI::CuloareDVI1(const String &TipLinie, bool HighLighted)
{
    // Here the whole text is compared, not its first character, so the caller must trim it. The
    // types A, C and X are drawn in blue, or cyan when highlighted, and the rest in black or
    // white.
    const bool taxa = TipLinie == "A" || TipLinie == "C" || TipLinie == "X";
    if (taxa)
        return HighLighted ? RGB(0, 255, 255) : RGB(0, 0, 255);
    return HighLighted ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

TColor TFrmDVI::GetFontColorIntrari1(bool HighLighted) const
{
    // Reads the current record of the table, so the colour is right only while the table stands on
    // the row being painted. The type is trimmed because padding in front would hide its first
    // character.
    TDataSet *l = Modul()->Intrari1;
    return CuloareIntrari1(Trim(l->Fields(fINTRARI1_TipLinie)->AsString()),
                           l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt(), HighLighted);
}

TColor TFrmDVI::GetFontColor(bool HighLighted) const
{
    return GetFontColorIntrari1(HighLighted);
}

TColor TFrmDVI::GetFontColorDVI1(bool HighLighted) const
{
    return CuloareDVI1(Trim(Modul()->DVI1->Fields(fDVI1_TipLinie)->AsString()), HighLighted);
}

// ---- the link text of the article column ----

String TFrmDVI::TextLegatura(const String &NrDocLink, const String &SimbolContServ, int64_t CodObligStorno)
{
    // The account symbol is added only when no obligation is cancelled. With the link F12 and the
    // symbol 704, code 0 gives "F12 704" and another code gives "F12". If both texts are empty the
    // result is a single space, so callers trim before testing for emptiness.
    return CodObligStorno == 0 ? NrDocLink + " " + SimbolContServ : NrDocLink;
}

String TFrmDVI::TextLegaturaIntrari1() const
{
    TDataSet *l = Modul()->Intrari1;
    return TextLegatura(l->Fields(fINTRARI1_NrDocLink)->AsString(), l->Fields(fINTRARI1_SimbolContServ)->AsString(),
                        l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt());
}

void TFrmDVI::DeseneazaLegatura(TCanvas *Canvas, const TRect &Rect) const
{
    const String text = TextLegaturaIntrari1();
    if (Trim(text).isEmpty())
        return;
    // The style is reset before the width is measured, so that text and measurement agree. The
    // clear brush keeps the article name underneath from being painted over.
    Canvas->Font()->SetStyle(TFontStyles());
    Canvas->Brush()->SetStyle(bsClear);
    // Right-aligned with a margin of 2: for a right edge at 204 and a text 50 wide it starts at
    // 152.
    Canvas->TextOut(Rect.Right - 2 - Canvas->TextWidth(text), Rect.Top + 2, text);
}

void TFrmDVI::LArtDocDrawColumnCell(TObject *, const TRect &Rect, int DataCol, TColumn *, TGridDrawState)
{
    // Index 1 is the article column in the list given to Coloane. The checks for an existing
    // module and an open table matter because a grid can be painted before its data is there or
    // after it is closed.
    if (DataCol == 1 && Modul() && Modul()->Intrari1->Active())
        DeseneazaLegatura(LArtDoc->Canvas(), Rect);
}

void TFrmDVI::LArtDocPaintInplaceEdit(TObject *, TCanvas *Canvas, const TRect &Rect)
{
    // While a cell is edited, the editor covers what was drawn in it, so the link is drawn again
    // on the editor's own canvas.
    if (LArtDoc->SelectedIndex() == 1 && Modul() && Modul()->Intrari1->Active())
        DeseneazaLegatura(Canvas, Rect);
}

// ---- hidden prices ----

void TFrmDVI::CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &isHidden)
{
    // Attached only when prices are hidden. The answer depends on the current line: price and
    // value show where DifPret is not 0, and PUVAL stays hidden. Starting from false leaves the
    // other columns visible.
    isHidden = false;
    const String n = UpperCase(Column->FieldName());
    if (n == "PRET" || n == "VALOARE")
        isHidden = Modul()->NirStoc->Fields(fNIRSTOC_DifPret)->AsFloat() == 0;
    else if (n == "PUVAL")
        isHidden = true;
}

void TFrmDVI::CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden)
{
    // The same rule for deliveries: the recorded price shows on lines with a price difference, and
    // the acquisition price stays hidden.
    isHidden = false;
    const String n = UpperCase(Column->FieldName());
    if (n == "PRETINREG")
        isHidden = Modul()->LivrTot->Fields(fLIVRTOT_DifPret)->AsFloat() == 0;
    else if (n == "PRETACHIZ")
        isHidden = true;
}

// ---- commands ----

void TFrmDVI::bdelDVI1Click(TObject *)
{
    // The button deletes nothing itself. It opens a menu below it, whose items delete the current
    // line or all lines.
    const TPoint p = bdelDVI1->ClientToScreen(TPoint{0, bdelDVI1->Height()});
    PDVI1Del->Popup(p.X, p.Y);
}

void TFrmDVI::Listareetichetaarticolcurent1Click(TObject *)
{
    TDVIDB *m = Modul();
    // The section name contains the user's number, so users can keep different label settings in
    // the same file.
    const String sectiune = "ETICHETA_RECEPTII_" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID);
    const String tip = UpperCase(Trim(ReadDefaultValue(sectiune, "TipEticheta", "Defaults.Ini")));
    bool zpl = tip == "ZPL2", epl = false, format = tip == "FORMATETICHETA";
    // The dialog appears only if the saved type is neither ZPL2 nor FORMATETICHETA, which includes
    // an empty setting. The answers 0, 1 and 2 choose ZPL, EPL and the label format.
    if (!zpl && !format)
    {
        TQlvListDlg dlg(nullptr);
        PregatesteTipEticheta(dlg);
        const int ales = dlg.Execute(BEtichete);
        zpl = ales == 0;
        epl = ales == 1;
        format = ales == 2;
    }
    const int ver = ReadIntWithDefault(sectiune, "ListVer", -1, "Defaults.Ini");
    // A saved version is packed into the button's tag together with the list number 100: version 3
    // gives 3 * 65536 + 100 = 196708. Without one the user is asked, and giving up ends the
    // command before anything is printed.
    if (ver >= 0)
        BEtichete->SetTag(ver * 65536 + 100);
    else if (!CereVerLista(100, BEtichete, false, "Versiuni posibile", false))
        return;
    TListNirDoc lista(m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), 0, 5, false, BEtichete, false);
    lista.ZPL2 = zpl;
    lista.EPL2 = epl;
    lista.FormatEticheta = format;
    // Narrows the listing to the reception line the table stands on; the constructor received the
    // key of the document.
    lista.CodNirStoc = m->NirStoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
    bool listat = false;
    lista.DoListare(listat);
}

void TFrmDVI::PrelModifPretClick(TObject *)
{
    TDVIDB *m = Modul();
    // The refresh at the end would read the document from the server over unsaved changes, so the
    // command does nothing during editing.
    if (InEditare(m->IntrTable))
        return;
    // the document is read again from the server whatever the generation did
    std::unique_ptr<TAddNewDoc> gen;
    // at the end, also on a failure: the flag cleared, the generator freed, the document refreshed
    struct Curata
    {
        TDVIDB *m;
        std::unique_ptr<TAddNewDoc> &gen;
        // Locals are destroyed in reverse order, so this runs while the generator still exists.
        // The flag is reset only if a generator was made, since it is set only after that.
        ~Curata()
        {
            if (gen && TransfDB)
                TransfDB->FromNIR = false;
            gen.reset();
            if (m->IntrTable->Active())
                m->IntrTable->NetRefresh();
        }
    } curata{m, gen};
    try
    {
        gen = std::make_unique<TAddNewDoc>(13, 0, false);
    }
    catch (const Exception &e)
    {
        // the transfers cannot be added from here (no generator of the type): the document stays as it was
        MultiLangMsgDlg(e.Message(), String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // the generator's own transfers module takes the stock of the receptions
    if (TransfDB)
        TransfDB->FromNIR = true;
    // Set before DoAdaugaDoc, which produces the document and calls back to have it filled. The
    // transfers module is tested again inside, because the callback runs later.
    gen->OnGenerareDocument = [this](TObject *)
    {
        if (TransfDB)
            GenerareDateTransf(TransfDB->TransfTable, TransfDB->Transf1);
    };
    gen->DoAdaugaDoc();
}

void TFrmDVI::GenerareDateTransf(TDataSet *Antet, TDataSet *Linii)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    AntetTransfDinReceptie(Antet, 13, h->Fields(fINTRARI_DataDoc)->AsDateTime());
    // Clones with their filters off take in the stock lines of all receptions and not just the
    // current one, and leave the rows on screen where they are.
    TMemTable stoc, vama, linii;
    stoc.CloneCursor(*m->NirStoc, true);
    stoc.SetFiltered(false);
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    linii.CloneCursor(*m->Intrari1, true);
    linii.SetFiltered(false);
    // Starts from the value already in the header, is passed along with each added line and is
    // written back once after the loop.
    double total = Antet->Fields(fTRANSF_ValDoc)->AsFloat();
    for (stoc.First(); !stoc.Eof(); stoc.Next())
    {
        // Only stock that is still there can be moved; lines used up are skipped.
        const double rest = stoc.Fields(fNIRSTOC_Rest)->AsFloat();
        if (rest <= 0)
            continue;
        // Goes back along the chain, from stock line to customs line and then to invoice line. A
        // stock line whose chain is broken is left out. After the second search the invoice clone
        // stands on the right line, which is what the call below reads from.
        if (!vama.Locate("CodDVI1", Variant(static_cast<long long>(stoc.Fields(fNIRSTOC_CodDVI1)->AsLargeInt())), {}))
            continue;
        if (!linii.Locate("CodIntr1", Variant(static_cast<long long>(vama.Fields(fDVI1_CodIntr1)->AsLargeInt())),
                          {}))
            continue;
        LinieTransfDinStoc(Linii, &linii, rest, stoc.Fields(fNIRSTOC_CodNirStoc)->AsLargeInt(), false, total);
    }
    Antet->Fields(fTRANSF_ValDoc)->SetAsFloat(total);
}

// ---- lookups ----

void TFrmDVI::DCPartConnect(TObject *)
{
    // Connects once. Later calls keep the view, and with it the validator built on it.
    if (DCPart->DataSet())
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // The view's number comes from the window's address, cut to its low 30 bits. It thus stays
    // positive in a 32-bit integer, and windows open at the same time can have views with separate
    // positions.
    DCPart->SetDataSet(DBPart->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    // The validator is tied to one view, so an earlier one is dropped before a new one is built on
    // the view just attached.
    delete ValidarePart;
    ValidarePart = new TValidarePartener(DCPart->DataSet());
    ValidarePart->AfterPartSelected = [this](TDataSet *d) { AfterPartenerSelectat(d); };
}

void TFrmDVI::DCGestConnect(TObject *)
{
    if (DCGest->DataSet())
        return;
    // Works like the partner connection, with a validator of its own but no step to run after a
    // choice.
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    DBGest->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCGest->SetDataSet(DBGest->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    delete ValidareGest;
    ValidareGest = new TValidareGestiune(DCGest->DataSet());
}

void TFrmDVI::DCContConnect(TObject *)
{
    if (DCCont->DataSet())
        return;
    TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, Qlv32_MainSQLConnection);
    DBNCont->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    // The validator made below checks the account chosen in this same view, so the view has to be
    // attached first.
    DCCont->SetDataSet(DBNCont->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    delete ValidareCont;
    ValidareCont = new TValidareCont(DCCont->DataSet());
}

void TFrmDVI::DCParcAutoConnect(TObject *)
{
    if (DCParcAuto->DataSet())
        return;
    TQlvDBModule::AllocModule(ParcAutoDB, &TParcAutoDB::Make, Qlv32_MainSQLConnection);
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto->SetDataSet(ParcAutoDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmDVI::DCIncoTermsConnect(TObject *)
{
    if (DCIncoTerms->DataSet())
        return;
    TQlvDBModule::AllocModule(IntraStatDB, &TIntraStatDB::Make, Qlv32_MainSQLConnection);
    DCIncoTerms->SetDataSet(IntraStatDB->VIncoTerms->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmDVI::DcCarneteNIRConnect(TObject *)
{
    // The view comes from the module's reception number book. If the document has no such book the
    // connection stays empty, and a later call tries again.
    if (!DcCarneteNIR->DataSet() && Modul()->CarnetReceptii)
        DcCarneteNIR->SetDataSet(Modul()->CarnetReceptii->ViewCarnet());
}

void TFrmDVI::DcCarneteLivrConnect(TObject *)
{
    if (!DcCarneteLivr->DataSet() && Modul()->CarnetLivrari)
        DcCarneteLivr->SetDataSet(Modul()->CarnetLivrari->ViewCarnet());
}

