// The customs import window's small commands: the reception page's title commands, serial marks and menus, the
// delivery lines' stock picker, the lookup connections of the header and the grids, the offers and contracts
// taken over, the menus of the bottom bar (templates, crash copies, supplier XML, constants, messages, module
// tables, marketing), the extension fields, the document mass, the finds in the four grids and the form's keys.
#include "documents/imports/DVIFrm.h"

#include "assets/MifixDB.h"
#include "crm/MarketingDB.h"
#include "crm/NMesajeDB.h"
#include "documents/CfgTableEdit.h"
#include "documents/QlvDBDocObj.h"
#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CMasaDoc.h"
#include "documents/linesources/SelArtContract.h"
#include "documents/obligations/RegFrm.h"
#include "retail/bcs/InterfataBCS.h"
#include "sales/offers/SelArtOferta.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NIntraStatDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

#include <vector>

using namespace intrarifrm;

namespace
{
// The returned lambda captures nothing and reads Qlv32_MainSQLConnection when it is called, so a
// lookup built before the main connection exists still picks up the one present when it connects.
std::function<TConnection *()> Principala()
{
    return [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
}
// Gives null when the selected index falls outside the columns, for example -1, or 5 in a grid of
// five columns. AreMarcaSerii accepts that null, so its callers need no check of their own.
TColumn *ColoanaCurenta(TQlvDBGrid *g)
{
    const int i = g->SelectedIndex();
    return i >= 0 && i < g->Columns()->Count() ? g->Columns()->Items(i) : nullptr;
}
} // namespace

// ---- controls, menus and lookups ----

void TFrmDVI::CreeazaComenziMarunte()
{
    // The panels are found by component name among those owned by the form, so they must be
    // created first. A missing name, or a component that is not a windowed control, gives null,
    // and that null is passed on to Buton.
    auto Panou = [this](const char *Nume) { return dynamic_cast<TWinControl *>(FindComponent(Nume)); };
    // the first page's row of buttons
    TWinControl *butDoc = Panou("PButoane");
    // The three numbers after the caption lay the row out as left, top and width: 72 + 70 ends at
    // 142 and the next button starts at 146. Widening a caption therefore means moving every
    // button to its right.
    BAddSpec = Buton(this, butDoc, "BAddSpec", "Preluari", 72, 3, 70);
    BMasa = Buton(this, butDoc, "BMasa", "Masa", 146, 3, 50);
    BFindText = Buton(this, butDoc, "BFindText", "Cauta", 200, 3, 40);
    BFindTextNext = Buton(this, butDoc, "BFindTextNext", ">>", 242, 3, 26);
    TWinControl *butDVI = Panou("PButoaneDVI");
    QlvNiceButton3 = Buton(this, butDVI, "QlvNiceButton3", "Cauta", 280, 3, 40);
    QlvNiceButton2 = Buton(this, butDVI, "QlvNiceButton2", ">>", 322, 3, 26);
    TWinControl *butNir = Panou("PButoaneNir");
    BVerso = Buton(this, butNir, "BVerso", "&Listare", 4, 88, 80);
    BVerso->SetHint("Verso");
    // the second pair of the stock grid's finds: the same commands, kept off the crowded panel
    QlvNiceButton9 = Buton(this, butNir, "QlvNiceButton9", "Cauta", 4, 116, 40);
    QlvNiceButton4 = Buton(this, butNir, "QlvNiceButton4", ">>", 46, 116, 26);
    // Hidden, but InitComenziMarunte still binds both to LNirStoc, so showing them needs no
    // further wiring.
    QlvNiceButton9->SetVisible(false);
    QlvNiceButton4->SetVisible(false);
    TWinControl *butStoc = Panou("PButoaneNirStoc");
    BRepartiz = Buton(this, butStoc, "BRepartiz", "Repartizare", 384, 3, 90);
    BRepartizareGest = Buton(this, butStoc, "BRepartizareGest", "Pe &gestiuni implicite", 478, 3, 140);
    BCertif = Buton(this, butStoc, "BCertif", "Certificate", 622, 3, 80);
    BPrintCertif = Buton(this, butStoc, "BPrintCertif", "&Listare", 706, 3, 60);
    BPrintCertif->SetHint("Certificate");
    bNMVS = Buton(this, butStoc, "bNMVS", "NMVS", 770, 3, 50);
    QlvNiceButton6 = Buton(this, butStoc, "QlvNiceButton6", "Cauta", 824, 3, 40);
    QlvNiceButton5 = Buton(this, butStoc, "QlvNiceButton5", ">>", 866, 3, 26);
    TWinControl *butLivr = Panou("PButoaneLivrTot");
    QlvNiceButton8 = Buton(this, butLivr, "QlvNiceButton8", "Cauta", 72, 3, 40);
    QlvNiceButton7 = Buton(this, butLivr, "QlvNiceButton7", ">>", 114, 3, 26);

    // the menus of the bottom bar and of the grids
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    Constante1 = Meniu(this, PopupLink, "Constante1", "Constante  QUELVAR");
    SalvareSABLON1 = Meniu(this, PopupLink, "SalvareSABLON1", "Salvare SABLON");
    SalvareDate1 = Meniu(this, PopupLink, "SalvareDate1", "Salvare de avarie");
    Restaurare1 = Meniu(this, PopupLink, "Restaurare1", "Restaurare stare avarie");
    PopupQuelvar = new TPopupMenu(this);
    PopupQuelvar->SetName("PopupQuelvar");
    abeleQuelvar1 = Meniu(this, PopupQuelvar, "abeleQuelvar1", "Tabele Quelvar");
    Mesagerie1 = Meniu(this, PopupQuelvar, "Mesagerie1", "Mesaje instant");
    Mesajeoffline1 = Meniu(this, PopupQuelvar, "Mesajeoffline1", "Mesaje off line");
    PopupToate = new TPopupMenu(this);
    PopupToate->SetName("PopupToate");
    AddToMarketing1 = Meniu(this, PopupToate, "AddToMarketing1", "Adauga la costuri campanie marketing");
    // PopupGrila, PopUpAdd and, further down, PopUpNirstoc are used but not created in this
    // method, so they must already exist when it runs.
    Pretintrare1 = Meniu(this, PopupGrila, "Pretintrare1", "Urmarire pret intrare");
    ImportdocumentdinformatXML1 = Meniu(this, PopUpAdd, "ImportdocumentdinformatXML1", "Import din format XML");
    ImportOferte1 = Meniu(this, PopUpAdd, "ImportOferte1", "Preluare din oferte");
    ImportContracte1 = Meniu(this, PopUpAdd, "ImportContracte1", "Preluare din contracte");
    // the stock-line menu's first item names the line
    CodNirStoc1 = new TMenuItem(this);
    CodNirStoc1->SetName("CodNirStoc1");
    CodNirStoc1->SetCaption("CodNirstoc = ");
    // Position 0 puts the item above whatever the menu already holds. The caption is only a prefix
    // until PopUpNirstocPopup completes it with the current line's code each time the menu opens.
    PopUpNirstoc->Items()->Insert(0, CodNirStoc1);
    PopUpTipModiPret = new TPopupMenu(this);
    PopUpTipModiPret->SetName("PopUpTipModiPret");
    // The two items lead to the same routine with a different argument: this one ends in
    // DoModiPret(0), the next in DoModiPret(1).
    Preturiledintoategestiunile1 =
        Meniu(this, PopUpTipModiPret, "Preturiledintoategestiunile1", "afectez preturile gestiunile ...");
    doarpreturilegestiunilordepeNIRulcurent1 = Meniu(this, PopUpTipModiPret, "doarpreturilegestiunilordepeNIRulcurent1",
                                                     "afectez  doar preturile gestiunilor de pe NIR-ul curent ");

    // the lookups
    auto *tipCont = new TCardLookup<TDBIOArt>(this, "DCTipCont", DBIOArt, &TDBIOArt::Make, Principala(),
                                              [](TDBIOArt *m) { return m->ViewMic; },
                                              [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    // DCTipContConnect reads the DCTipCont member and not this local pointer, so the assignment on
    // the next line has to happen before anything connects the lookup. The customs and location
    // lookups below follow the same order.
    tipCont->DupaConectare = [this](TDataSet *) { DCTipContConnect(this); };
    DCTipCont = tipCont;
    DCMonede = new TCardLookup<TDBMonede>(this, "DCMonede", DBMonede, &TDBMonede::Make, Principala(),
                                          [](TDBMonede *m) { return m->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    // This lookup and the next share the IntraStatDB module and differ only in the view they take
    // from it. Neither is given a form factory, unlike the lookups that pass a TFrm class as their
    // last argument.
    DCModTransp = new TCardLookup<TIntraStatDB>(this, "DCModTransp", IntraStatDB, &TIntraStatDB::Make, Principala(),
                                                [](TIntraStatDB *m) { return m->VModTransp; });
    DCNaturaTranz = new TCardLookup<TIntraStatDB>(this, "DCNaturaTranz", IntraStatDB, &TIntraStatDB::Make,
                                                  Principala(), [](TIntraStatDB *m) { return m->VNaturaTranz; });
    auto *vama = new TCardLookup<TDBPart>(this, "DCVama", DBPart, &TDBPart::Make, Principala(),
                                          [](TDBPart *m) { return m->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    vama->DupaConectare = [this](TDataSet *) { DCVamaConnect(this); };
    DCVama = vama;
    auto *locatii = new TCardLookup<TDBLocatii>(this, "DsLocatiiGest", DBLocatii, &TDBLocatii::Make, Principala(),
                                                [](TDBLocatii *m) { return m->ViewMicLocatii; },
                                                [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
    locatii->DupaConectare = [this](TDataSet *) { DsLocatiiGestConnect(this); };
    DsLocatiiGest = locatii;
    // A plain connection, not a TCardLookup: its OnConnect handler allocates the module and sets
    // the data set itself. AutoConnect is off, so that work waits until the connection is asked
    // for. DCMifix, DCAnalizaNod and DCConst are built the same way.
    DCNUMAlter = new TQlvDBDataConnection(this);
    DCNUMAlter->SetName("DCNUMAlter");
    DCNUMAlter->AutoConnect = false;
    DCNUMAlter->OnConnect = [this](TObject *s) { DCNUMAlterConnect(s); };
    DCMifix = new TQlvDBDataConnection(this);
    DCMifix->SetName("DCMifix");
    DCMifix->AutoConnect = false;
    DCMifix->OnConnect = [this](TObject *s) { DCMifixConnect(s); };
    auto *contract = new TCardLookup<TProiectSecDB>(this, "DcContract", ProiectSecDB, &TProiectSecDB::Make,
                                                    Principala(), [](TProiectSecDB *m) { return m->ViewMicContractF; });
    contract->DupaConectare = [](TDataSet *v)
    {
        // The caption is set on the view's shared description, reached from the data set received.
        // If either the properties or the description is missing, the view simply keeps the
        // caption it had.
        if (TQlvDBDataViewProps *p = GetDataViewProps(v); p && p->Info())
            p->Info()->SetCaption("Contracte");
    };
    DcContract = contract;
    DCAnalizaNod = new TQlvDBDataConnection(this);
    DCAnalizaNod->SetName("DCAnalizaNod");
    DCAnalizaNod->AutoConnect = false;
    DCAnalizaNod->OnConnect = [this](TObject *s) { DCAnalizaNodConnect(s); };
    DCAnaliza = new TCardLookup<TAnalizaDB>(this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, Principala(),
                                            [](TAnalizaDB *m) { return m->ViewMic; },
                                            [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // Stand-in: crm/MarketingForm: the campaigns are chosen, their card does not open
    DCCampanii = new TCardLookup<TDBMarketing>(this, "DCCampanii", DBMarketing, &TDBMarketing::Make, Principala(),
                                               [](TDBMarketing *m) { return m->ViewMic; });
    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    DCConst->AutoConnect = false;
    DCConst->OnConnect = [this](TObject *) { DocConstConnect(this, DCConst); };

    // The sources are attached last because each one must have been created above; attaching
    // earlier would hand over a pointer not yet set.
    BMoneda->SetLookupSource(DCMonede);
    BVama->SetLookupSource(DCVama);
    BContract->SetLookupSource(DcContract);
    BAnaliza->SetLookupSource(DCAnaliza);
    for (auto [grila, camp, sursa] : {std::tuple<TQlvDBGrid *, const char *, TDataSource *>{LNirStoc, "CodIoArt", DCTipCont},
                                      {LNirStoc, "CodLocatie", DsLocatiiGest},
                                      {LNirStoc, "UM1", DCNUMAlter},
                                      {LNirStoc, "UM2", DCNUMAlter},
                                      {LArtDoc, "CodAnalizaNod", DCAnalizaNod}})
        if (TQlvDBColumn *c = Coloana(grila, camp))
            c->SetLookupSource(sursa);
}

void TFrmDVI::DCTipContConnect(TObject *)
{
    // The form owns the validator. A further connection frees the old one first, since it was
    // built on the earlier data set; on the first connection the pointer must be null, and
    // deleting null does nothing.
    delete ValidareIoArt;
    ValidareIoArt = new TIoArtLuna(DCTipCont->DataSet());
}

void TFrmDVI::DCVamaConnect(TObject *)
{
    // Same ownership as ValidareIoArt: the previous validator goes before a new one is built on
    // the current data set. Its callback has to be set again each time, because it belongs to the
    // object just deleted.
    delete ValidareVama;
    ValidareVama = new TValidarePartener(DCVama->DataSet());
    ValidareVama->AfterPartSelected = [this](TDataSet *d) { AfterVamaSelectata(d); };
}

void TFrmDVI::DsLocatiiGestConnect(TObject *)
{
    // Hooking the moment before the search opens makes the location list follow the store of the
    // current reception at each opening, instead of staying as it was at connection time.
    if (TQlvDBDataViewProps *p = DsLocatiiGest->Props())
        p->BeforeShowSearch = [this](TObject *, TDataSet *) { OnBeforeShowLocatiiGest(); };
}

void TFrmDVI::DCNUMAlterConnect(TObject *)
{
    // A second call keeps the data set already attached, so the view and its edit class are set up
    // once for this form. DCMifixConnect and DCAnalizaNodConnect start with the same test.
    if (DCNUMAlter->DataSet())
        return;
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    DBUm->DBVUm1->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmUm(o); });
    // The number given to GetView is the form's address cut to its low 30 bits, so it is never
    // negative and fits a 32-bit integer. For example 0x5500A1B2C3D0 becomes 0x21B2C3D0.
    // DCAnalizaNodConnect uses the same number for its own view.
    DCNUMAlter->SetDataSet(DBUm->DBVUm1->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmDVI::DCMifixConnect(TObject *)
{
    if (DCMifix->DataSet())
        return;
    TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
    // This view is taken without a number derived from the form, unlike the units and the analysis
    // nodes.
    DCMifix->SetDataSet(MifixDB->ViewImbunatatiri());
}

void TFrmDVI::DCAnalizaNodConnect(TObject *)
{
    if (DCAnalizaNod->DataSet())
        return;
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    // The constant is read only when the data set is first attached: 1 takes the extended node
    // view, any other value the plain one. Because of the return above, a later change of the
    // constant has no effect while this data set stays attached.
    TQlvDBDataViewInfo *v = Constanta("DenNodCompleta") == 1 ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod;
    DCAnalizaNod->SetDataSet(v->GetView(intptr_t(this) & 0x3FFFFFFF));
    if (TQlvDBDataViewProps *p = DCAnalizaNod->Props())
        p->AfterChoose = [this](TObject *s) { AfterNodSelectat(s); };
}

void TFrmDVI::AfterNodSelectat(TObject *)
{
    // Passes on both the chosen node's row and the document lines, so the module can work on the
    // line that is current. Nothing happens if the module or the data set is not there.
    if (AnalizaDB && DCAnalizaNod->DataSet())
        AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), Modul()->Intrari1);
}

// ---- the handlers bound ----

void TFrmDVI::InitComenziMarunte()
{
    // CreeazaComenziMarunte must have run before this method, because the buttons and menu items
    // it creates are used here without a null check.
    TDVIDB *m = Modul();
    BMaketa->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupLink); };
    BQuelvar->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupQuelvar); };
    bToate->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupToate); };
    BAddSpec->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopUpAdd); };
    PopUpAdd->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };
    Constante1->OnClick = [this](TObject *s) { Constante1Click(s); };
    SalvareSABLON1->OnClick = [this](TObject *s) { SalvareSABLONClick(s); };
    ImportdinSABLON1->OnClick = [this](TObject *s) { ImportdinSABLONClick(s); };
    SalvareDate1->OnClick = [this](TObject *s) { SalvareDateClick(s); };
    Restaurare1->OnClick = [this](TObject *s) { RestaurareClick(s); };
    abeleQuelvar1->OnClick = [this](TObject *s) { abeleQuelvar1Click(s); };
    Mesagerie1->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    Mesajeoffline1->OnClick = [this](TObject *s) { Mesajeoffline1Click(s); };
    AddToMarketing1->OnClick = [this](TObject *s) { AddToMarketingClick(s); };
    Pretintrare1->OnClick = [this](TObject *s) { Pretintrare1Click(s); };
    ImportdocumentdinformatXML1->OnClick = [this](TObject *s) { ImportdocumentdinformatXML1Click(s); };
    ImportOferte1->OnClick = [this](TObject *s) { ImportOferteClick(s); };
    ImportContracte1->OnClick = [this](TObject *s) { ImportContracteClick(s); };
    BExtIntr->OnClick = [this](TObject *s) { BExtIntrClick(s); };
    BMasa->OnClick = [this](TObject *s) { BMasaClick(s); };
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
    // find and find-next in each grid
    for (auto [buton, grila, urmator] : {std::tuple{BFindText, LArtDoc, false}, std::tuple{BFindTextNext, LArtDoc, true},
                                         std::tuple{QlvNiceButton3, LArtDVI1, false},
                                         std::tuple{QlvNiceButton2, LArtDVI1, true},
                                         std::tuple{QlvNiceButton6, LNirStoc, false},
                                         std::tuple{QlvNiceButton9, LNirStoc, false},
                                         std::tuple{QlvNiceButton5, LNirStoc, true},
                                         std::tuple{QlvNiceButton4, LNirStoc, true},
                                         std::tuple{QlvNiceButton8, LLivrTot, false},
                                         std::tuple{QlvNiceButton7, LLivrTot, true}})
        buton->OnClick = [g = grila, next = urmator](TObject *)
        {
            // Both g and next are copies taken for this button when the handler is made; the
            // loop's own variables are gone by the time somebody clicks.
            if (next)
                g->FindNext();
            else
                g->FindText();
        };
    // Both calls return at once when their exchange object was not created, so they can be made
    // unconditionally.
    InitBCSContext();
    InitBCS_XLS_Context();
    OnKeyDown = [this](TObject *s, uint16_t &k, TShiftState) { QlvDBEditFormKeyDown(s, k); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    OnClose = [this](TObject *s, TCloseAction &) { QlvDBEditFormClose(s); };
    // With DVIFaraNir set, none of the reception and delivery handlers below are bound. Whatever
    // must work for both kinds of document has to be placed above this return.
    if (m->DVIFaraNir)
        return;
    BVerso->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintCertif->OnClick = [this](TObject *s) { BPrintCertifClick(s); };
    BCertif->OnClick = [this](TObject *s) { BCertifClick(s); };
    // Stand-in: integrations/NMVS: the medicines verification is not built; the button does nothing
    bNMVS->SetEnabled(false);
    BRepartiz->OnClick = [this](TObject *s) { BRepartizClick(s); };
    BRepartizareGest->OnClick = [this](TObject *s) { BRepartizareGestClick(s); };
    BModiPret->OnClick = [this](TObject *s) { BModiPretClick(s); };
    Preturiledintoategestiunile1->OnClick = [this](TObject *) { DoModiPret(0); };
    doarpreturilegestiunilordepeNIRulcurent1->OnClick = [this](TObject *) { DoModiPret(1); };
    PopUpNirstoc->OnPopup = [this](TObject *s) { PopUpNirstocPopup(s); };
    DsLivrTot->OnDataChange = [this](TObject *s, TField *f) { DsLivrTotDataChange(s, f); };
    LNirStoc->OnEditButtonClick = [this](TObject *)
    {
        // With no field selected there is no name to pass on, and the click is ignored.
        if (LNirStoc->SelectedField())
            LNirStocEditButtonClick(LNirStoc->SelectedField()->FieldName());
    };
    // Each pair joins a field name to a method of the form. The method pointer is copied into the
    // handler, and a field without a column in the grid is skipped, so the list may name columns
    // that a given layout lacks.
    for (auto [camp, comanda] : {std::pair<const char *, void (TFrmDVI::*)(TObject *)>{"CodIoArt", &TFrmDVI::LNirStocTipContabilClick},
                                 {"Pret", &TFrmDVI::LNirStocPretInregClick},
                                 {"CodLocatie", &TFrmDVI::LNirStocLocatiiClick},
                                 {"PUVAL", &TFrmDVI::LNirStocColumns10TitleButtonClick}})
        if (TQlvDBColumn *c = Coloana(LNirStoc, camp))
            c->OnTitleButtonClick = [this, f = comanda](TObject *s) { (this->*f)(s); };
    if (TQlvDBColumn *c = Coloana(LNirStoc, "CantUM1"))
        c->OnTitleButtonClick = [this](TObject *s) { LNirStocUMSpecClick(s); };
    // the serial mark on the first column of lines kept by serials
    LNirStoc->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *c, TGridDrawState)
    {
        if (AreMarcaSerii(c, Modul()->NirStoc, fNIRSTOC_TipSerie))
            LNirStoc->PaintBottomCell(LNirStoc->Canvas(), r, faceSerii, String());
    };
    // While a cell is being edited its editor covers what the grid has painted, so the mark is
    // drawn again on the editor's own canvas. This event brings no column, which is why the
    // selected one is looked up.
    LNirStoc->SetOnPaintInplaceEdit(
        [this](TObject *, TCanvas *cv, const TRect &r)
        {
            if (AreMarcaSerii(ColoanaCurenta(LNirStoc), Modul()->NirStoc, fNIRSTOC_TipSerie))
                LNirStoc->PaintBottomCell(cv, r, faceSerii, String());
        });
    // The deliveries grid repeats the stock grid's pair of handlers, for the cell and for its
    // editor, with its own data set and its own serial field. A change to how the mark looks has
    // to be made in all four places.
    LLivrTot->OnDrawColumnCell = [this](TObject *, const TRect &r, int, TColumn *c, TGridDrawState)
    {
        if (AreMarcaSerii(c, Modul()->LivrTot, fLIVRTOT_TipSerie))
            LLivrTot->PaintBottomCell(LLivrTot->Canvas(), r, faceSerii, String());
    };
    LLivrTot->SetOnPaintInplaceEdit(
        [this](TObject *, TCanvas *cv, const TRect &r)
        {
            if (AreMarcaSerii(ColoanaCurenta(LLivrTot), Modul()->LivrTot, fLIVRTOT_TipSerie))
                LLivrTot->PaintBottomCell(cv, r, faceSerii, String());
        });
}

// ---- deliveries ----

void TFrmDVI::DsLivrTotDataChange(TObject *, TField *Field)
{
    // A data source reports a null field when the record changes rather than one value, so moving
    // between delivery lines stops here and only edits of a field go on.
    if (!Field)
        return;
    // NIR_Rosu, its DocArtObj and Livrari may each be missing, and each is tested separately, so
    // the absence of one does not keep the change from the other.
    if (NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->DetailDataChange(Field);
    // the picker knows itself whether the change comes from its own parity change
    if (Livrari)
        Livrari->LivrTotDataChange(Field);
}

// ---- the stock grid's titles, cells and menu ----

bool TFrmDVI::StocEditabil()
{
    // Meant to be the first test of a command: on false the user has already been shown the stop
    // mark at the grid's corner, so the caller only has to return.
    if (InEditareDocument())
        return true;
    ShowTimeMessage(2000, nullptr, LNirStoc->Left(), LNirStoc->Top(), 140, 70, faceStopMark);
    return false;
}

void TFrmDVI::LNirStocTipContabilClick(TObject *Sender)
{
    // The order matters: the edit check comes first and the lookup is connected last, so a refused
    // click never opens the view.
    if (!StocEditabil() || !NIR_Negru || !DCTipCont->EnsureConnected())
        return;
    // The sender is used for placement only when it is a control; any other sender falls back to
    // the grid itself.
    NIR_Negru->SelectAllCodIoArt(DCTipCont->Props(), dynamic_cast<TControl *>(Sender) ? dynamic_cast<TControl *>(Sender)
                                                                                      : LNirStoc);
}

void TFrmDVI::LNirStocPretInregClick(TObject *Sender)
{
    if (!StocEditabil() || !NIR_Negru)
        return;
    // Lowers the flag on every way out of the method, including an exception thrown by the price
    // calculation. Without it, a failed run would leave later calculations in manual selection
    // mode.
    struct Garda
    {
        TNIR_LIVR_Obj *o;
        ~Garda() { o->SelectieManualaPretReceptie = false; }
    } garda{NIR_Negru};
    NIR_Negru->SelectieManualaPretReceptie = true;
    NIR_Negru->FAlignControl = dynamic_cast<TWinControl *>(Sender) ? dynamic_cast<TWinControl *>(Sender) : LNirStoc;
    NIR_Negru->CalculPreturiInregistrare();
}

void TFrmDVI::LNirStocLocatiiClick(TObject *Sender)
{
    TDVIDB *m = Modul();
    // InEditareDocument is asked directly here and not through StocEditabil, so outside editing
    // the click is ignored without the stop mark.
    if (!InEditareDocument() || !NIR_Negru || m->NIR->IsEmpty() || !DsLocatiiGest->EnsureConnected())
        return;
    // The data set is handed over directly on the next line, so it is refreshed first; otherwise
    // it could still hold the locations of the store from an earlier opening.
    OnBeforeShowLocatiiGest();
    NIR_Negru->SetAllLocatiiGest(DsLocatiiGest->DataSet(), Sender);
}

void TFrmDVI::OnBeforeShowLocatiiGest()
{
    TDVIDB *m = Modul();
    TDataSet *v = DsLocatiiGest->DataSet();
    // Without a reception there is no store to filter by, and the view is left exactly as it was.
    if (!v || !m->NIR->Active() || m->NIR->IsEmpty())
        return;
    // The store must be set before the view is closed and opened again, because the reopening is
    // what reads the rows anew. Setting it afterwards would leave the previous store's locations
    // in the list.
    SetGestCurentaLocatii(m->NIR->Fields(fNIR_Gest)->AsLargeInt(), 0);
    v->Close();
    v->Open();
}

bool TFrmDVI::AreMarcaSerii(TColumn *Column, TDataSet *Linii, int fTipSerie)
{
    // The tests run from left to right, so the field is read only from an open set with rows. The
    // value comes from the record the set stands on at that moment. A line with serial type 2 gets
    // the mark in column 0 and nothing in column 1; a line with type 0 gets none.
    return Column && Column->Index() == 0 && Linii->Active() && !Linii->IsEmpty() &&
           Linii->Fields(fTipSerie)->AsLargeInt() != 0;
}

void TFrmDVI::PopUpNirstocPopup(TObject *)
{
    TDataSet *s = Modul()->NirStoc;
    // With the set closed, the caption keeps the code from the last opening.
    if (s->Active())
        CodNirStoc1->SetCaption("CodNirstoc = " + s->Fields(fNIRSTOC_CodNirStoc)->AsString());
}

void TFrmDVI::LNirStocEditButtonClick(const String &Coloana)
{
    if (!NIR_Negru || Modul()->NirStoc->IsEmpty())
        return;
    // Both sides are put in upper case, so the match does not depend on how the field name is
    // written. The parameter hides the Coloana helper inside this method, which is why the grid's
    // Column is used below.
    const String c = UpperCase(Coloana);
    // The first column is recognised by its place, not by a fixed field, so the serials open from
    // whichever field stands first. This test also wins over the next one: with DENUM in first
    // place, its button opens the serials and not the secondary unit.
    if (TQlvDBColumn *prima = LNirStoc->Columns()->Count() > 0 ? LNirStoc->Column(0) : nullptr;
        prima && UpperCase(prima->FieldName()) == c)
        NIR_Negru->ReceptiePeSerii(false, nullptr);
    else if (c == "DENUM" && NIR_Negru->DocArtObj)
        NIR_Negru->DocArtObj->SelecteazaUMSec(LNirStoc);
}

void TFrmDVI::BModiPretClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopUpTipModiPret);
}

void TFrmDVI::LNirStocColumns10TitleButtonClick(TObject *)
{
    // The title button is bound whether or not the tracking is on, so the choice is made at the
    // click.
    if (FUrmarirePUVAL)
        GetAllPUAVal();
}

// ---- offers and contracts ----

bool TFrmDVI::DataSiPartenerImport()
{
    TDataSet *h = Modul()->IntrTable;
    // The second check runs only if the first passes, so a missing date is dealt with before the
    // partner is looked at. Both pickers read these two header fields right after this test.
    return TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) &&
           TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart);
}

void TFrmDVI::ImportOferteClick(TObject *)
{
    if (!DataSiPartenerImport())
        return;
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // The guard ties flgFromImport to this scope. It is declared before the picker, so it is
    // released after the picker has been destroyed, and the flag also covers the picker's
    // clean-up.
    TGarda import(flgFromImport);
    TESelArtOferta sel(m->TipDocument(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                       h->Fields(fINTRARI_DataDoc)->AsDateTime(), h, m->Intrari1, 0,
                       h->Fields(fINTRARI_Moneda)->AsLargeInt());
    // The picker removes lines and reports articles through the form's own handlers, so imported
    // lines go through BDelArtClick and AfterArticolSelectat. These must be set before the
    // selection starts on the last line.
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieOfertaImportata(d); };
    sel.DoSelectArtOfe();
}

void TFrmDVI::ImportContracteClick(TObject *)
{
    if (!DataSiPartenerImport())
        return;
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    TGarda import(flgFromImport);
    // Contracts are looked up also by the header's location, where offers take the currency
    // instead. No FAfterLineImported is set here, so AfterLinieOfertaImportata runs for offer
    // lines only.
    TESelArtContract sel(m->TipDocument(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                         h->Fields(fINTRARI_CodLocatie)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(), h,
                         m->Intrari1, 0);
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.DoSelectArtContr();
}

void TFrmDVI::AfterLinieOfertaImportata(TDataSet *DataSet)
{
    // FindField gives null for an absent field instead of raising an error, so a source without
    // TipSerie is accepted and just asks for no serials.
    TField *tipSerie = DataSet ? DataSet->FindField("TipSerie") : nullptr;
    // Serials are asked only when all conditions hold: a serial type of 1 or more, the constant
    // CereSerie equal to 1, and a reception object to receive them. A type of 0 ends the test
    // before the constant is read.
    if (tipSerie && tipSerie->AsLargeInt() >= 1 && Constanta("CereSerie") == 1 && NIR_Negru)
        NIR_Negru->CereSeriiNIR();
}

void TFrmDVI::PopUpAddPopup(TObject *)
{
    // Files are looked for at each opening of the menu, so each item reflects what is there now.
    // An object that is missing, has no menu item or is not activated is passed over.
    for (auto [b, item] : {std::pair{BCS, ImportdelainterfataBCS1}, std::pair{BCS_XLS, ImportdinformatXLS1}})
        if (b && item && b->InterfataActivata)
            b->CheckFilesToImport(item);
}

// ---- terminal and spreadsheet files ----

namespace
{
// The line table's columns both exchange objects write.
void LeagaLiniiBCS(TBCS *b)
{
    // These are field positions in the line table, not field objects, so they stay valid when the
    // table is closed and reopened, but must follow any change in the order of its fields.
    b->fld_TipLinie = fINTRARI1_TipLinie;
    b->fld_CodObiect = fINTRARI1_CodObiect;
    b->fld_Cant = fINTRARI1_Cant;
    b->fld_Pret = fINTRARI1_PU;
    b->fld_Paritate = fINTRARI1_Paritate;
    b->fld_DenObiect = fINTRARI1_DenObiect;
    b->fld_CodTVA = fINTRARI1_CodTVA;
    b->fld_ProcTVA = fINTRARI1_ProcTVA;
    b->fld_UmSec = fINTRARI1_UMSec;
    b->fld_DenUM = fINTRARI1_DenUM;
    b->fld_AdDim = fINTRARI1_AdDim;
    b->fld_ObsLinie = fINTRARI1_Obs;
}
// the entry of a terminal line that carries the article's alternative external code
constexpr int PozitieCodAlternativ = 32;
} // namespace

void TFrmDVI::InitBCSContext()
{
    if (!BCS)
        return;
    LeagaLiniiBCS(BCS);
    // Here the store goes to the line's implicit store, while the spreadsheet object writes the
    // actual one, fINTRARI1_GestAct.
    BCS->fld_GestImplicita = fINTRARI1_GestImplicita;
    BCS->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    BCS->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
    BCS->FAfterImportDone = [this](TObject *s) { AfterBCSImpStop(s); };
    BCS->FAfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
}

void TFrmDVI::InitBCS_XLS_Context()
{
    if (!BCS_XLS)
        return;
    LeagaLiniiBCS(BCS_XLS);
    // Fields that only the spreadsheet object is given here, on top of the common ones: the cost
    // centre, the store, TG and the analysis node.
    BCS_XLS->fld_CodCentru = fINTRARI1_CodCentru;
    BCS_XLS->fld_Gest = fINTRARI1_GestAct;
    BCS_XLS->fld_TG = fINTRARI1_TG;
    BCS_XLS->fld_NodAnaliza = fINTRARI1_CodAnalizaNod;
    BCS_XLS->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    BCS_XLS->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
    BCS_XLS->FAfterImportDone = [this](TObject *s) { AfterBCSImpStop(s); };
    BCS_XLS->FAfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
}

void TFrmDVI::BeforeBCSImpStart(TObject *)
{
    // The start and the end of these imports arrive as two separate callbacks, so no scope guard
    // can hold the flag. It is raised here and stays up until AfterBCSImpStop lowers it.
    flgFromImport = true;
    // The partner is read from the header at each start, so a partner changed since the window
    // opened is the one used. Both objects receive it, whichever of them is importing.
    const int64_t partener = Modul()->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt();
    for (TBCS *b : {BCS, BCS_XLS})
        if (b)
            b->CodPart = partener;
}

void TFrmDVI::AfterBCSImpStop(TObject *)
{
    flgFromImport = false;
}

void TFrmDVI::AfterLinieBCSImportata(TDataSet *)
{
    TStringList *d = BCS ? BCS->DateLinie : nullptr;
    if (!d)
        return;
    TDataSet *l = Modul()->Intrari1;
    // The new values are attached to the line on which the table stands, so the imported line must
    // still be the current one when this callback runs.
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // Counting from 0, entry 6 must exist and not be empty, while entry 7 is optional. A line with
    // 7 entries passes entry 6 and an empty text; one with 8 passes both.
    if (d->Count() > 6 && !d->Strings(6).isEmpty())
        PreiaSerieImportata(linie, d->Strings(6), d->Count() > 7 ? d->Strings(7) : String());
    // The count is tested before the entry is read: position 32 needs at least 33 entries. A code
    // made only of spaces counts as missing, and the article is updated only if the constant
    // UpdateCodAlt is 1.
    if (d->Count() > PozitieCodAlternativ && !Trim(d->Strings(PozitieCodAlternativ)).isEmpty() &&
        Constanta("UpdateCodAlt") == 1)
        UpdateCodAlt(l->Fields(fINTRARI1_CodObiect)->AsLargeInt(), Trim(d->Strings(PozitieCodAlternativ)));
}

// ---- the bottom bar's menus ----

void TFrmDVI::AddToMarketingClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!DCCampanii->EnsureConnected())
        return;
    // The filters are set from the header before the view is reopened below, so the campaigns
    // offered are read for this document's currency and date and not for those of an earlier use.
    DBMarketing->FilterMoneda = int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt());
    DBMarketing->FilterData = h->Fields(fINTRARI_DataDoc)->AsDateTime();
    TDataSet *v = DCCampanii->DataSet();
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = DCCampanii->Props();
    QChar k(13);
    // Any result other than mrOk leaves without recording anything.
    if (!p || p->ShowSearch(k, bToate, -1, 0, -1) != mrOk)
        return;
    // The campaign is identified by the view's first column, so the campaign's key has to stay in
    // first place in that view.
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(),
                                    m->TipDocument(), h->Fields(fINTRARI_Partener)->AsLargeInt());
}

bool TFrmDVI::BExtIntrClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // With the header closed there is no key to build the queries from, and the caller learns from
    // false that the editor did not open.
    if (!h->Active())
        return false;
    // The key passes through an integer, so what is joined to both queries below is always just a
    // number.
    const String cod = IntToStr(h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    std::vector<TCFGObj *> obiecte;
    obiecte.push_back(new TCFGObj("INVOICEEXT", h, "SELECT * FROM <OWNER>.INVOICEEXT WHERE CODINTR = " + cod));
    // The lines' extension rows are keyed by line and not by document, so they are reached through
    // the document's lines in a subquery.
    auto *linii = new TCFGObj("INVOICE1EXT", m->Intrari1,
                              "SELECT * FROM <OWNER>.INVOICE1EXT WHERE CODINTR1 IN (SELECT CODINTR1 FROM "
                              "<OWNER>.INTRARI1 WHERE CODINTR = " +
                                  cod + ")");
    // The columns shown in front, the line number and the article, are added only if the object
    // was initialised. It goes into the list either way.
    if (linii->FInitializat)
    {
        linii->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        linii->AddFrontField("DenObiect", "Articol", 275, taLeftJustify);
    }
    obiecte.push_back(linii);
    // The prefix, series and number are joined without separators: prefix F, series AB and number
    // 12 give "Document: FAB12 din " followed by the date.
    const String titlu = "Document: " + h->Fields(fINTRARI_PrefixDoc)->AsString() +
                         h->Fields(fINTRARI_SeriaDoc)->AsString() + h->Fields(fINTRARI_NrDoc)->AsString() + " din " +
                         h->Fields(fINTRARI_DataDoc)->AsString();
    // objects without a configured table are freed unseen; with none the editor does not open
    return ArataInformatiiSuplimentare(titlu, m->TipDocument(), obiecte);
}

void TFrmDVI::BMasaClick(TObject *)
{
    // The object works straight on the document lines through field positions and lives only for
    // this call.
    TEMasaDoc f(Modul()->Intrari1, fINTRARI1_TipLinie, fINTRARI1_CodObiect, fINTRARI1_DenObiect, fINTRARI1_DenUM,
                fINTRARI1_Cant, fINTRARI1_Paritate, -1, fINTRARI1_UMSec);
    f.DoMasaDoc();
}

void TFrmDVI::Constante1Click(TObject *)
{
    ArataConstanteLa(DCConst, BMaketa);
}

void TFrmDVI::abeleQuelvar1Click(TObject *)
{
    // The window lives on the stack, which works because ShowModal returns only after it is
    // closed; it is then destroyed at the end of the method.
    TFormViewTables f(this);
    f.InitTables(Modul());
    f.ShowModal();
}

void TFrmDVI::Mesagerie1Click(TObject *)
{
    MessageFrm.MesajModal(String());
}

void TFrmDVI::Mesajeoffline1Click(TObject *)
{
    // The auxiliary connection is preferred, with the main one taken when no auxiliary connection
    // exists.
    AddMesajOracle(Qlv32_AuxSQLConnection ? Qlv32_AuxSQLConnection : Qlv32_MainSQLConnection, false, String(),
                   String());
}

void TFrmDVI::BWizClick(TObject *)
{
    TDVIDB *m = Modul();
    if (!m->Accelerator)
        return;
    // The hook is installed before the wizard starts, so messages handled from its first step on
    // pass through the accelerator. It takes the place of any OnMessage handler set earlier.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    m->Accelerator->StartWizard();
}

// ---- the form ----

void TFrmDVI::QlvDBEditFormKeyDown(TObject *, uint16_t &Key)
{
    if (Key != VK_F3)
        return;
    // The visible page decides the grid: the document page gives LArtDoc, the reception page
    // LNirStoc. On other pages the result is null and the key is left for normal handling.
    TQlvDBGrid *g = PCImport->ActivePage() == TbDoc ? LArtDoc : PCImport->ActivePage() == TbReceptie ? LNirStoc : nullptr;
    if (!g)
        return;
    // The key is sent straight to the grid, so F3 works there even when the focus is in another
    // control of the page.
    g->Perform(WM_KEYDOWN, VK_F3, 0);
    // Zeroing the key marks it as used, so the control that has the focus does not act on it too.
    Key = 0;
}

void TFrmDVI::QlvDBEditFormResize(TObject *)
{
    auto *centru = dynamic_cast<TControl *>(FindComponent("PCenter"));
    auto *sus = dynamic_cast<TControl *>(FindComponent("PTopDoc1"));
    // Half of the spare width goes to the left: 1000 for PTopDoc1 and 400 for PCenter give 300.
    // The division drops the remainder, so 1001 gives 300 as well.
    if (centru && sus)
        centru->SetLeft((sus->Width() - centru->Width()) / 2);
    // A grid with no parent yet is skipped, because the width comes from the parent's client area.
    // Heights are not touched.
    for (TQlvDBGrid *g : {LArtDoc, LArtDVI1, LNirStoc, LLivrTot})
        if (g->Parent())
            g->SetWidth(g->Parent()->ClientWidth());
}

void TFrmDVI::QlvDBEditFormClose(TObject *)
{
    // All four grids save their configuration at each closing, with no null check, so they must
    // exist even for a document without reception. The close action is not passed on to this
    // method, so it cannot stop or change the closing.
    for (TQlvDBGrid *g : {LArtDoc, LArtDVI1, LNirStoc, LLivrTot})
        g->SaveConfig();
}
