// The sales document window: its controls, its creation with the settings it reads, its pages, keys and location
// timer, its small commands, and what it saves and frees when it closes and is destroyed.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/RegFrm.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/posting/cbaseIes.h"

#include "crm/NMesajeDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "lists/ListUtils.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "documents/inputs/IntrariCols.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <chrono>

// Builds the edit window of an output document, ties it to the shared data module IesiriDB and
// takes it apart again. The constructor makes the controls, connects the header and then runs
// QlvDBEditFormCreate, which reads the settings and hangs handlers on the module's tables. Those
// handlers, the pages and the menus then work on the module's header, lines and deliveries.
// Closing saves the user's layout, and the destructor unhooks the module and frees the helpers.
// Several windows can exist at once: FrmIesiri and the module's IesiriEditForm name the one
// created last, and the cleanup compares them with itself before it touches shared state.
TFrmIesiri *FrmIesiri = nullptr;

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// Clears the pointer before it deletes the object, so a destructor that reaches back through the
// window finds null and not a half-destroyed object. A second call on the same pointer does
// nothing, which lets the close step and the destroy step both free the same helper.
template <class T> void Elibereaza(T *&p)
{
    T *x = p;
    p = nullptr;
    delete x;
}
// Opens the menu at the control's lower left corner. ClientToScreen is needed because a popup
// takes screen coordinates: the point (0, height) of the button becomes the place just under it.
void DropDown(TPopupMenu *m, TControl *c)
{
    const TPoint p = c->ClientToScreen(TPoint(0, c->Height()));
    m->Popup(p.X, p.Y);
}
} // namespace

// Serves as the key to the document kinds that the rest of the code tests by number, for example
// 19 for a fiscal invoice, 20 for a delivery note and 24 for internal consumption. A kind without
// a case, such as 25, gives an empty string and not an error.
String CaptionIesiri(int32_t TipDoc)
{
    switch (TipDoc)
    {
    case 14: return "Diminuari de Stoc";
    case 15: return "Mariri de Stoc";
    case 16: return "Monetare";
    case 19: return "Iesiri : Facturi fiscale";
    case 20: return "Iesiri: Aviz expeditie";
    case 21: return "Iesiri: CHITANTA/BON";
    case 22: return "Iesiri: Factura in valuta";
    case 23: return "Iesiri catre subunitati";
    case 24: return "Iesiri : Consum intern";
    case 26: return "Iesiri : Facturi la avize clienti";
    default: return String();
    }
}

// Tells three outcomes apart: 0 gives an empty text, a known type its name, and an unlisted one
// such as 4 or 17 gives "?" so that it stands out. Types 2 and 3 share one name, and Arenda
// matters for type 20 alone.
String DenTipFactura(int64_t TipFactura, bool Arenda)
{
    switch (TipFactura)
    {
    case 0: return String();
    case 1: return "Abonament";
    case 2:
    case 3: return "Leasing";
    case 5: return "Nota credit";
    case 7: return "Casa marcat";
    case 8: return "Cantar";
    case 9: return "In asteptare";
    case 11: return "BCAR";
    case 12: return "Avans comanda";
    case 13: return "Inventar";
    case 14: return "Custodie";
    case 15: return "Majorari";
    case 16: return "Avans contract";
    case 18: return "Materii prime contract";
    case 19: return "Garantii contract";
    case 20: return Arenda ? "ARENDA" : "Plata in natura";
    default: return "?";
    }
}

// Makes the controls first and touches data last, since the later steps bind and fill what the
// earlier ones made. Changing the order of the Creeaza calls can leave a step working on a control
// that does not exist yet.
TFrmIesiri::TFrmIesiri(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    // a second window of the kind (documents side by side, an invoice made from a delivery note) takes the next
    // free name under the same owner
    String nume = "FrmIesiri";
    // The first window is FrmIesiri, the second FrmIesiri_1, the third FrmIesiri_2. The search is
    // needed because two components under one owner may not carry the same name. Without an owner
    // the plain name stays.
    for (int i = 1; AOwner && AOwner->FindComponent(nume); ++i)
        nume = "FrmIesiri_" + IntToStr(i);
    SetName(nume);
    SetCaption("Iesiri");
    SetHelpContext(10030);
    SetBorderWidth(5);
    SetKeyPreview(true);
    SetDoubleBuffered(true);
    SetBounds(20, 20, 1010, 660);
    Comenzi = std::make_unique<IIesiriFrmComenzi>();
    // The clock is a function held in a field, so it can be replaced. It counts milliseconds on
    // the steady clock, which never jumps when the system time is changed; the location timer
    // depends on differences between two readings.
    Ceas = []
    {
        return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
    };
    CreeazaControale();
    CreeazaMeniuri();
    CreeazaScanareSiColete();
    CreeazaCadruComenzi();
    CreeazaAntet();
    CreeazaCadruLinii();
    CreeazaComenziValori();
    CreeazaLegaturi();
    CreeazaListare();
    // couriers and vehicle, certificates and exports, workstation receipts and weight (over the header's lookups)
    CreeazaComenziCurierat();
    CreeazaComenziCertificate();
    CreeazaComenziPosturi();
    CreeazaAnalizaAntet();
    CreeazaLiniiS133();
    // last: every share has made and bound its items; the rest get their places, tags and an empty answer
    OrdoneazaMeniuri();
    // Without the data module the window has its controls and nothing more. QlvDBEditFormCreate
    // uses the module without testing it, so it must stay inside this condition.
    if (IesiriDB)
    {
        MainSource()->SetDataSet(IesiriDB->IesTable);
        // the partner panel's lookups connect as the window is made, so that a saved document opens showing its
        // client's fiscal code and site (each record change reopens them for the header's client)
        DCPart->EnsureConnected();
        QlvDBEditFormCreate(this);
    }
}

// Runs while the controls still exist: the form owns them and frees them in its base destructor,
// after this body. The helpers freed here may therefore still refer to a grid or a panel.
TFrmIesiri::~TFrmIesiri()
{
    QlvDBEditFormDestroy(this);
    ElibereazaComenziValori();
}

void TFrmIesiri::CreeazaControale()
{
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1010, 30, alTop);
    ChkOperat = Bifa(this, PTop, "ChkOperat", "Operat", "Operat", 8, 5, 70);
    ChkBlocat = Bifa(this, PTop, "ChkBlocat", "Blocat", "Blocat", 80, 5, 70);
    ChkAnulat = Bifa(this, PTop, "ChkAnulat", "Anulat", "Anulat", 152, 5, 70);
    PSAFT = Panou(this, PTop, "PSAFT", String(), 226, 2, 220, 26);
    lTipSaft = Eticheta(this, PSAFT, "lTipSaft", "Tip SAF-T", 4, 2, 60);
    // Each entry of such a list is written as value==text: the part before the signs goes with the
    // field, the part after them is what the user reads. Changing a number changes what saved
    // documents mean, changing the text does not.
    TipSaft = Combo(this, PSAFT, "TipSaft", "TipSaft", 66, 2, 90, {"0==Standard", "1==Nota credit"});
    bTaxDecl = Buton(this, PSAFT, "bTaxDecl", "Decl. taxe", 160, 1, 56);
    BMaketa = Buton(this, PTop, "BMaketa", "...", 450, 3, 30);
    BQuelvar = Buton(this, PTop, "BQuelvar", "Q", 482, 3, 30);
    BToate = Buton(this, PTop, "BToate", "Toate", 514, 3, 50);
    BJurnal = Buton(this, PTop, "BJurnal", "&jurnal", 566, 3, 60);
    BXML = Buton(this, PTop, "BXML", "Accelerator# XML eFactura", 628, 3, 60);
    BWiz = Buton(this, PTop, "BWiz", "Wizard", 628, 3, 60);
    BEFact = Buton(this, PTop, "BEFact", "eFactura", 690, 3, 60);
    bPrintCertif = Buton(this, PTop, "bPrintCertif", "Certificat", 752, 3, 70);
    bPrintNotaCantar = Buton(this, PTop, "bPrintNotaCantar", "Nota cantar", 752, 3, 70);
    BMaketa->OnClick = [this](TObject *s) { BMaketaClick(s); };
    BQuelvar->OnClick = [this](TObject *s) { BQuelvarClick(s); };
    BToate->OnClick = [this](TObject *s) { BToateClick(s); };
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
    Nav = new TNavIesiri(this);
    Nav->SetName("Nav");
    Nav->SetParent(PTop);
    Nav->SetAlign(alRight);
    Nav->SetWidth(152);

    // Fills what the command panel at the top leaves free, since it is aligned to the client area.
    PCIesiri = new TQlvTabCtrl32(this);
    PCIesiri->SetName("PCIesiri");
    PCIesiri->SetParent(this);
    PCIesiri->SetAlign(alClient);
    // Joins a page to the control as it is made, so the order of the calls below is the order of
    // the tabs, and the digits in the captions follow it.
    auto pagina = [this](TQlvTabSheet *&t, const char *Name, const String &Caption)
    {
        t = new TQlvTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PCIesiri);
        t->SetCaption(Caption);
    };
    pagina(TbDoc, "TbDoc", "&1.Document");
    pagina(TbLivrare, "TbLivrare", "&2.Livrare");
    pagina(TbPlata, "TbPlata", "&3.Incasare");
    pagina(tabFactRivuVI, "tabFactRivuVI", "&4. Fact.RivuVI / Fact.cu incas.imediata CM");
    PCIesiri->OnChanging = [this](TObject *s, bool &a) { PCIesiriChanging(s, a); };
    PCIesiri->OnChange = [this](TObject *s) { PCIesiriChange(s); };

    // The pairs keep the pointer and the component name together, so a source added to the list
    // gets both in one place. They start without a table here; some get one in
    // QlvDBEditFormCreate.
    for (auto [ds, nume] :
         {std::pair{&DsIesiri1, "DsIesiri1"}, std::pair{&DsLivr, "DsLivr"}, std::pair{&DsLivrTot, "DsLivrTot"},
          std::pair{&DsLivr1, "DsLivr1"}, std::pair{&DsModPlata, "DsModPlata"}, std::pair{&DSValLink, "DSValLink"},
          std::pair{&DsIesLink, "DsIesLink"}, std::pair{&DSIesProdLink, "DSIesProdLink"},
          std::pair{&DSIesDisc, "DSIesDisc"}, std::pair{&DSDezasamblari, "DSDezasamblari"},
          std::pair{&DsMonetarLink, "DsMonetarLink"}, std::pair{&DsTVAMonetar, "DsTVAMonetar"},
          std::pair{&DsObligPIF, "DsObligPIF"}, std::pair{&DsIncasariClienti, "DsIncasariClienti"}})
        *ds = Sursa(this, nume);
    for (auto [ds, nume] : {std::pair{&DsIesiri1EXT, "DsIesiri1EXT"}, std::pair{&DsiesiriExt, "DsiesiriExt"},
                            std::pair{&DSExtMaster, "DSExtMaster"}, std::pair{&DSExtDetail, "DSExtDetail"}})
    {
        *ds = new TDataSource(this);
        (*ds)->SetName(nume);
    }
    // With AutoConnect off, a connection costs nothing while the window is being made. It opens
    // when code asks for it through EnsureConnected, as DCConstConnect does for the constants.
    for (auto [dc, nume] : {std::pair{&DCConst, "DCConst"}, std::pair{&DCAllGest, "DCAllGest"},
                            std::pair{&DCGest, "DCGest"}, std::pair{&DCCentreCost, "DCCentreCost"},
                            std::pair{&DCUtilaje, "DCUtilaje"}, std::pair{&DCCarnetLivrC, "DCCarnetLivrC"}})
    {
        *dc = new TQlvDBDataConnection(this);
        (*dc)->SetName(nume);
        (*dc)->AutoConnect = false;
    }

    // ---- page 1: header ----
    PIntrastat = Panou(this, TbDoc, "PIntrastat", String(), 0, 0, 1000, 24, alTop);
    PNMVS = Panou(this, PIntrastat, "PNMVS", "NMVS", 900, 0, 96, 24);
    PTopDoc1 = Panou(this, TbDoc, "PTopDoc1", String(), 0, 24, 1000, 150, alTop);
    PPart = Panou(this, PTopDoc1, "PPart", String(), 2, 2, 324, 56);
    BPart = Selector(this, PPart, "BPart", "&Partener", "Partener", 2, 2, 318);
    BCodFiscal = Selector(this, PPart, "BCodFiscal", "Cod fiscal", "CodFiscal", 2, 30, 200);
    BSubunit = Selector(this, PTopDoc1, "BSubunit", "Subunitate", "CodSubunit", 4, 62, 318);
    BGest = Selector(this, PTopDoc1, "BGest", "Sectia", "CodGestProd", 4, 90, 318);
    PAgExp = Panou(this, PTopDoc1, "PAgExp", String(), 2, 118, 324, 30);
    BAgent = Selector(this, PAgExp, "BAgent", "A&gent", "Agent", 2, 2, 150);
    BComisionar = Selector(this, PAgExp, "BComisionar", "Comisionar", "TipComisionar", 156, 2, 80);
    lbComision = Eticheta(this, PAgExp, "lbComision", "Comision", 240, 2, 50);
    edComision = Camp(this, PAgExp, "edComision", "Majorari", 290, 2, 24);
    lbProc = Eticheta(this, PAgExp, "lbProc", "%", 316, 2, 8);
    PConsum = Panou(this, PTopDoc1, "PConsum", String(), 2, 62, 324, 56);
    // PConsum, PTipMarireStoc and PCasa lie at the same place, and BSubunit almost there too. They
    // belong to different document kinds and start hidden at the end of this method, so two of
    // them should not be shown together.
    PTipConsum = Panou(this, PConsum, "PTipConsum", String(), 2, 2, 320, 26);
    cbTipTranzactie = Combo(this, PTipConsum, "cbTipTranzactie", "TipTranzactie", 2, 2, 316,
                            {"0==Consum", "1==Consum cu comenzi interne", "2==Consum proiectat", "3==Consum diverse"});
    PTipMarireStoc = Panou(this, PTopDoc1, "PTipMarireStoc", String(), 2, 62, 324, 26);
    PCasa = Panou(this, PTopDoc1, "PCasa", String(), 2, 62, 324, 26);
    CTipCasaMarcat = Combo(this, PCasa, "CTipCasaMarcat", "TipCasaMarcat", 2, 2, 316, {});
    PMonetar = Panou(this, PTopDoc1, "PMonetar", String(), 2, 90, 324, 26);
    MTipPrelMonetar = Combo(this, PMonetar, "MTipPrelMonetar", "Codmonetar", 2, 2, 200,
                            {"0==Pret vanzare", "1==Pret inregistrare"});
    ENrBonuri = Camp(this, PMonetar, "ENrBonuri", "Nrbon", 206, 2, 110);

    auto *numere = Panou(this, PTopDoc1, "PanelNrDoc", String(), 330, 2, 330, 86);
    Eticheta(this, numere, "LSerieNr", "Serie / numar", 4, 4);
    RSerieDoc = Camp(this, numere, "RSerieDoc", "SeriaDoc", 96, 4, 60);
    RNrDoc = Camp(this, numere, "RNrDoc", "NrDoc", 160, 4, 110);
    Eticheta(this, numere, "LData", "Data", 4, 32);
    RData = Camp(this, numere, "RData", "DataDoc", 96, 32, 110);
    LNrAviz = Eticheta(this, numere, "LNrAviz", "Nr a&viz", 4, 60);
    RNrAviz = Camp(this, numere, "RNrAviz", "NrAviz", 96, 60, 110);
    PCantar = Panou(this, PTopDoc1, "PCantar", "Cantar", 330, 92, 160, 26);
    CuCantar = Panou(this, PCantar, "CuCantar", "Cu cantar", 2, 2, 70, 22);
    bPrelCantar = Buton(this, PCantar, "bPrelCantar", "Cantar", 74, 1, 40);
    bPrelBCAR = Buton(this, PCantar, "bPrelBCAR", "BCAR", 116, 1, 40);
    PColete = Panou(this, PTopDoc1, "PColete", "Colete", 494, 92, 166, 26);
    PColete->SetVisible(false);
    LWMS = Eticheta(this, PTopDoc1, "LWMS", "WMS", 330, 122, 40);
    WMS = Combo(this, PTopDoc1, "WMS", "StadiuWMS", 372, 120, 120, {"0==", "3==Pregatit", "4==Livrat"});
    BTransportator = Selector(this, PTopDoc1, "BTransportator", "Transportator", "CodTransportator", 494, 120, 166);

    PMoneda = Panou(this, PTopDoc1, "PMoneda", String(), 664, 2, 334, 28);
    BMoneda = Selector(this, PMoneda, "BMoneda", "Moneda", "Moneda", 2, 2, 90);
    BMonedaTransf = Selector(this, PMoneda, "BMonedaTransf", "Moneda conversie", "MonedaTransf", 96, 2, 120);
    BCursSuplim = Selector(this, PTopDoc1, "BCursSuplim", "Cont diferente curs", "CSuplimCurs", 666, 32, 200);
    PTipTVA = Panou(this, PTopDoc1, "PTipTVA", String(), 664, 32, 334, 58);
    // Bound to TipTranzactie like cbTipTranzactie above, but with another list: a stored 1 reads
    // as a delivery here and as consumption with internal orders there. Which one applies depends
    // on the document kind, so the number cannot be read without it.
    cmbTipTranz = Combo(this, PTipTVA, "cmbTipTranz", "TipTranzactie", 4, 2, 326,
                        {"1==Livrare", "2==Export", "3==Livrare intracomunitara"});
    // The numbers run from 4 straight to 7. PopUpAddPopup tests 7 and 8, the two special exemption
    // regimes, so a renumbering here has to reach that test as well.
    cmbTipTVA = Combo(this, PTipTVA, "cmbTipTVA", "TipTVA", 4, 30, 326,
                      {"1==taxare normala", "2==taxare inversa", "3==tranzactie triunghiulara",
                       "4==locul livrarii/prestarii in afara Romaniei", "7==regim special de scutire art 311 CF",
                       "8==regim special de scutire art 312 CF"});
    BTvaServ = Selector(this, PTipTVA, "BTvaServ", "TVA OSS(%)", "CodTVAServ", 170, 2, 150);
    PTVAIncasare = Panou(this, PTopDoc1, "PTVAIncasare", "TVA la incasare", 664, 92, 334, 24);
    PEFact = Panou(this, PTopDoc1, "PEFact", String(), 664, 92, 334, 26);
    EF_Panel = Panou(this, PEFact, "EF_Panel", "eFactura", 2, 2, 200, 22);
    PEmisa = Panou(this, PTopDoc1, "PEmisa", "Emisa", 664, 120, 100, 26);
    PInfoNIR = Panou(this, PTopDoc1, "PInfoNIR", "Info NIR", 768, 120, 100, 26);
    CRivuVi = Bifa(this, PTopDoc1, "CRivuVi", "RivuVi", "RivuVi", 870, 120, 60);
    CFactSimplif = Bifa(this, PTopDoc1, "CFactSimplif", "Factura simplificata", "FactSimplif", 930, 120, 70);
    AccizeDimin = Bifa(this, PTopDoc1, "AccizeDimin", "Accize", "Accize", 870, 92, 60);
    // A check box that does not store 0 and 1: it writes "2" to TipConsumator when ticked and "0"
    // when cleared. Its click also runs SetTipConsumator.
    Garantie = Bifa(this, PTopDoc1, "Garantie", "Garantie", "TipConsumator", 870, 92, 80);
    Garantie->SetValueChecked("2");
    Garantie->SetValueUnchecked("0");
    Garantie->OnClick = [this](TObject *) { SetTipConsumator(); };
    // Shares the Accize field with AccizeDimin, so ticking either box changes the same column.
    // AccizeDimin starts hidden.
    noAccizeChk = Bifa(this, PTopDoc1, "noAccizeChk", "Scutire accize", "Accize", 768, 120, 100);
    PDiverse = Panou(this, PTopDoc1, "PDiverse", String(), 664, 120, 100, 26);
    PAnaliza = Panou(this, PTopDoc1, "PAnaliza", "Analiza", 664, 60, 200, 26);
    Pdimensiuni = Panou(this, PTopDoc1, "Pdimensiuni", "Dimensiuni", 664, 60, 200, 26);
    Pcust = Panou(this, PTopDoc1, "Pcust", "Custodie", 770, 60, 100, 26);
    PETransp = Panou(this, PTopDoc1, "PETransp", "e-Transport", 870, 60, 100, 26);
    PET = Panou(this, PTopDoc1, "PET", "ET", 970, 60, 28, 26);
    // shown when the window shows, for the kinds that take transport declarations: until then the header's record
    // change leaves their state alone
    PETransp->SetVisible(false);
    PET->SetVisible(false);
    BTransport = Buton(this, PETransp, "BTransport", "Transport", 2, 2, 90);

    // ---- page 1: totals and commands under the lines ----
    PBottDoc1 = Panou(this, TbDoc, "PBottDoc1", String(), 0, 0, 1000, 120, alBottom);
    Eticheta(this, PBottDoc1, "LObs", "Observatii", 4, 4, 70);
    RObs = Camp(this, PBottDoc1, "RObs", "Obs", 76, 4, 300);
    PScadente = Panou(this, PBottDoc1, "PScadente", "Scadente", 384, 4, 260, 50);
    RTermen = Camp(this, PScadente, "RTermen", "DataScadenta", 4, 24, 110);
    RZile = Camp(this, PScadente, "RZile", "ZileScadenta", 118, 24, 60);
    eDataTVA = Camp(this, PScadente, "eDataTVA", "DataTvaIncasare", 182, 24, 74);
    PButIesiri = Panou(this, PBottDoc1, "PButIesiri", String(), 384, 58, 260, 30);
    BTermen = Buton(this, PButIesiri, "BTermen", "&Termene", 2, 2, 60);
    BTermen->OnClick = [this](TObject *s) { BTermenClick(s); };
    // Follows the current row of the source, so the handler runs on moves between rows as well as
    // on edits.
    DsObligPIF->SetOnDataChange([this](TObject *s, TField *f) { DsObligPIFDataChange(s, f); });
    PDiscount = Panou(this, PButIesiri, "PDiscount", String(), 64, 0, 194, 30);
    BDiscount = Buton(this, PDiscount, "BDiscount", "Discount&/Majorare ", 2, 2, 110);
    BContDisc = Buton(this, PDiscount, "BContDisc", "Cont disc.", 114, 2, 78);
    BContIntermed = Buton(this, PBottDoc1, "BContIntermed", "Cont intermediar", 384, 90, 110);
    BTipChelt = Buton(this, PBottDoc1, "BTipChelt", "Tip cheltuiala", 498, 90, 100);
    BContract = Selector(this, PBottDoc1, "BContract", "Contract", "CodContract", 602, 90, 40);
    BDocManual = Buton(this, PBottDoc1, "BDocManual", "Doc. manual", 602, 90, 40);
    BList2D = Buton(this, PBottDoc1, "BList2D", "2D", 4, 90, 40);
    cFaraPlata = Bifa(this, PBottDoc1, "cFaraPlata", " Fara incasare", "ExclusPlata", 48, 90, 110);
    CToateArt = Bifa(this, PBottDoc1, "CToateArt", "Listez toate articolele continute de factura", "Listat", 160, 90,
                     220);
    // Made like the bound check boxes and then cut off from the data: its state belongs to the
    // user and not to the document. QlvDBEditFormClose keeps it in the defaults file.
    CToateArt->SetDataSource(nullptr);
    PPuncte = Panou(this, PBottDoc1, "PPuncte", "Puncte", 160, 60, 100, 26);
    PTopPuncte = Panou(this, PPuncte, "PTopPuncte", String(), 0, 0, 100, 26);
    PanelAdaos = Panou(this, PBottDoc1, "PanelAdaos", "Adaos", 264, 60, 100, 26);
    PTotaluri = Panou(this, PBottDoc1, "PTotaluri", String(), 650, 2, 346, 116);
    PValoare = Suma(this, PTotaluri, "PValoare", 4, 4, 160);
    PTVA = Suma(this, PTotaluri, "PTVA", 180, 4, 160);
    PValDiscount = Suma(this, PTotaluri, "PValDiscount", 4, 30, 160);
    PTVADiscount = Suma(this, PTotaluri, "PTVADiscount", 180, 30, 160);
    PValDoc = Suma(this, PTotaluri, "PValDoc", 4, 56, 160);
    PTotalDePlata = Suma(this, PTotaluri, "PTotalDePlata", 180, 56, 160);
    LTotalplata = Panou(this, PTotaluri, "LTotalplata", "Total de plata", 180, 82, 160, 22);
    PValPlata = Suma(this, PTotaluri, "PValPlata", 4, 82, 160);
    // These two sums lie exactly over PValoare and PTVA, at 4,4 and 180,4, which is why they start
    // hidden. Showing them calls for hiding the pair beneath.
    PValMonetar = Suma(this, PTotaluri, "PValMonetar", 4, 4, 160);
    PTVAMonetar = Suma(this, PTotaluri, "PTVAMonetar", 180, 4, 160);
    PValMonetar->SetVisible(false);
    PTVAMonetar->SetVisible(false);

    auto *butoane = Panou(this, TbDoc, "PButoane", String(), 0, 0, 1000, 30, alTop);
    bAddArt = Buton(this, butoane, "bAddArt", "&+", 4, 3, 40);
    BDelArt = Buton(this, butoane, "BDelArt", "&-", 46, 3, 40);
    BAddSpec = Buton(this, butoane, "BAddSpec", "&Adaug", 88, 3, 70);
    BNull = Buton(this, butoane, "BNull", "0", 160, 3, 30);
    BNull->SetHint("Discount 100%");
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    BAddSpec->OnClick = [this](TObject *s) { BAddSpecClick(s); };
    BNull->OnClick = [this](TObject *s) { BNullClick(s); };
    PBtn = new TQlvNetscapeToolbar(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(butoane);
    PBtn->SetBounds(194, 0, 600, 30);

    // The first name of each pair is a field of the lines and the second its title. Fields are
    // found by name here, so the order of this list sets the look of the grid and has no link with
    // the column positions.
    LArtDoc = Grila(this, TbDoc, "LArtDoc", DsIesiri1, alClient);
    Coloane(LArtDoc, {{"Selectie", "Sel"},
                      {"NrDocLink", "Doc"},
                      {"DenObiect", "Articol"},
                      {"DenUM", "UM"},
                      {"Cant", "Cant"},
                      {"CantConstatat", "Constatat"},
                      {"PU", "Pret"},
                      {"Valoare", "Valoare"},
                      {"TVA", "TVA"},
                      {"TVANeded", "TVA neded."},
                      {"AdDim", "Adaos/Dim."},
                      {"ProcDisc", "%Disc."},
                      {"ValDiscPret", "Disc. pret"},
                      {"Cont", "Cont"},
                      {"CmdInt", "Cmd. int."},
                      {"CustodieIntrare", "Custodie"},
                      {"CodSerie", "Serie"},
                      {"DenUMCorelat", "UM corelat"},
                      {"CantCorelat", "Cant. corelat"},
                      {"PUCorelat", "PU corelat"},
                      {"InfoMF", "Mijloc fix"},
                      {"Utilaj", "Utilaj"},
                      {"GestAct", "Gestiune"},
                      {"Obs", "Obs"},
                      {"CODCENTRU", "Centru"},
                      {"CODANALIZANOD", "Nod"},
                      {"CodAuto", "Auto"},
                      {"Impozabil", "Impozabil"},
                      {"CodAgentEmulare", "Agent"}});
    // Turns this column into the marker for rows picked by the user. The grid's OnDeleteSelected,
    // set next, then hands the deletion of those rows to LArtDocDeleteRecords.
    Coloana(LArtDoc, "Selectie")->SetIsSelector(true);
    LArtDoc->OnDeleteSelected = [this](TDataSource *) { LArtDocDeleteRecords(); };
    // The state arrives as a bit mask, so gdSelected is turned into its bit before it is tested.
    // The cell counts as selected only while the grid has the focus; a selected row in an
    // unfocused grid is drawn as an ordinary one.
    LArtDoc->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &r, int, TColumn *col, uint32_t Stare, bool &)
    {
        LArtDocDrawACell(c, r, dynamic_cast<TQlvDBColumn *>(col),
                         (Stare & (1u << gdSelected)) != 0 && LArtDoc->Focused());
    };
    // A second grid on the same source as LArtDoc, so both move with one cursor. It starts with no
    // height and hidden, and takes no room until it is needed.
    LPUAviz = Grila(this, TbDoc, "LPUAviz", DsIesiri1, alBottom);
    LPUAviz->SetHeight(0);
    LPUAviz->SetVisible(false);
    Coloane(LPUAviz, {{"PU", "Pret"}, {"Valoare", "Valoare"}});

    // ---- page 2: deliveries ----
    PInfoLivr = Panou(this, TbLivrare, "PInfoLivr", String(), 0, 0, 1000, 24, alBottom);
    PBtnL = new TQlvNetscapeToolbar(this);
    PBtnL->SetName("PBtnL");
    PBtnL->SetParent(TbLivrare);
    PBtnL->SetAlign(alTop);
    PBtnL->SetHeight(30);
    LLivrTot = Grila(this, TbLivrare, "LLivrTot", DsLivrTot, alClient);
    Coloane(LLivrTot, {{"DenObiect", "Articol"},
                       {"Cant", "Cant"},
                       {"PretInreg", "Pret inreg."},
                       {"PretAchiz", "Pret achiz."},
                       {"CONTINTERMED", "Cont interm."},
                       {"DenGestIoArt", "Gestiune"}});
    LLivr = Grila(this, TbLivrare, "LLivr", DsLivr, alBottom);
    LLivr->SetHeight(60);
    Coloane(LLivr, {{"DataLivr", "Data livrare"}});

    // ---- page 3: payments ----
    PIncasari = Panou(this, TbPlata, "PIncasari", String(), 0, 0, 1000, 60, alTop);
    PSoldDoc = Panou(this, PIncasari, "PSoldDoc", "Sold", 4, 4, 200, 24);
    PIncasariClienti = Panou(this, TbPlata, "PIncasariClienti", "Incasari clienti", 0, 60, 1000, 60, alTop);
    PIncasariClienti->SetVisible(false);

    // Starts disabled, so it costs nothing until it is switched on. Together with the 250 ms wait
    // in ShowInfoTimerTimer, its half-second step sets how late the location text follows the
    // cursor.
    ShowInfoTimer = new TTimer(this);
    ShowInfoTimer->SetName("ShowInfoTimer");
    ShowInfoTimer->SetInterval(500);
    ShowInfoTimer->SetEnabled(false);
    ShowInfoTimer->OnTimer = [this](TObject *s) { ShowInfoTimerTimer(s); };

    // These controls belong to certain document kinds or settings. Starting them hidden means a
    // kind has to show what it uses and never has to know what the other kinds use. The casts are
    // needed because a braced list must have a single element type.
    for (TControl *c : {static_cast<TControl *>(PTipConsum), static_cast<TControl *>(PConsum),
                        static_cast<TControl *>(PTipMarireStoc), static_cast<TControl *>(PCasa),
                        static_cast<TControl *>(PMonetar), static_cast<TControl *>(BSubunit),
                        static_cast<TControl *>(PEmisa), static_cast<TControl *>(PInfoNIR),
                        static_cast<TControl *>(CRivuVi), static_cast<TControl *>(CFactSimplif),
                        static_cast<TControl *>(AccizeDimin), static_cast<TControl *>(BCursSuplim),
                        static_cast<TControl *>(LWMS), static_cast<TControl *>(WMS),
                        static_cast<TControl *>(BTransportator), static_cast<TControl *>(PTVAIncasare),
                        static_cast<TControl *>(BDocManual), static_cast<TControl *>(BTipChelt),
                        static_cast<TControl *>(bPrintNotaCantar), static_cast<TControl *>(PPuncte),
                        static_cast<TControl *>(Pcust), static_cast<TControl *>(Garantie),
                        static_cast<TControl *>(cFaraPlata), static_cast<TControl *>(PanelAdaos),
                        static_cast<TControl *>(BTvaServ)})
        c->SetVisible(false);
}

// Makes the menus and their items, then keeps pointers to the items that other code shows, enables
// or captions. The order matters: Meniu() finds an item by name, so the item must have been made
// first.
void TFrmIesiri::CreeazaMeniuri()
{
    auto popup = [this](TPopupMenu *&m, const char *Name)
    {
        m = new TPopupMenu(this);
        m->SetName(Name);
    };
    popup(PopUpAdd, "PopUpAdd");
    popup(PopupAddBO, "PopupAddBO");
    popup(PopUpSubBO, "PopUpSubBO");
    popup(PopUpLivr, "PopUpLivr");
    popup(PopupLink, "PopupLink");
    popup(PopupQuelvar, "PopupQuelvar");
    popup(PopupToate, "PopupToate");
    // Both add menus share one handler, which must therefore hold for either of them. It refreshes
    // the items just before the menu is drawn, so their state follows the document as it is at
    // that moment.
    PopUpAdd->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };
    PopupAddBO->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };
    PopUpSubBO->OnPopup = [this](TObject *s) { PopUpSubBOPopup(s); };
    PopupToate->OnPopup = [this](TObject *s) { PopupToatePopup(s); };

    // the add menu: the items the kinds show or hide, with their captions
    static const std::pair<const char *, const char *> adaug[] = {
        {"InlocMatStocMax", "Inlocuieste materialele nerezolvate cu echivalentul de stoc maxim"},
        {"PrelDifNC", "Preluare diferente note de credit"},
        {"Articolevaloricenedescarcate1", "Articole valorice nedescarcate"},
        {"Articolecompuse1", "Articole compuse"},
        {"PreluarevanzaridelaPOSuriMedalion1", "Preluare vanzari de la POS-uri Medalion"},
        {"PreluarevanzaridelaPOSuriNovelli1", "Preluare vanzari de la POS-uri Novelli"},
        {"PreluarevanzaridelaPOSuriSapel1", "Preluare vanzari de la POS-uri Sapel"},
        {"PreluarevanzaridinaplicatiaVISUALSTORE1", "Preluare vanzari din aplicatia VISUALSTORE"},
        {"Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1",
         "Descarcare protocol provenit de pe comenzi restaurant "},
        {"Generaremariredestocpentruarticolelenerezolvate1", "Generare marire de stoc pentru articolele nerezolvate"},
        {"Inlocuiestematerialcurentcuechialentadinreteta1", "Inlocuieste materialul curent cu unul echivalent"},
        {"InlocAll", "Inlocuieste materialele nerezolvate cu echivalentul unic"},
        {"PrelDinTransf1", "Preluare articole de pe transferuri"},
        {"Preluarearticoledepetransferuri1", "Preluare articole de pe transferuri"},
        {"Generareavizintrarepentruarticolelenerezolvate1", "Generare aviz intrare pentru articolele nerezolvate"},
        {"Generaretransferpentruarticolelenerezolvate1", "Generare transfer pentru articolele nerezolvate"},
        {"Generaresiatualizarecantitatiptliniilenerezolvate1",
         "Generare si actualizare cantitati pt. liniile nerezolvate"},
        {"Setaretipcontabilonorarevaloriclaarticolelenerezolvate1",
         "Setare tip contabil onorare valoric la articolele nerezolvate"},
        {"Importvanzariprinemularetastatura1", "Import vanzari prin emulare tastatura"},
        {"importvanzariprinemularetastaturadelaposturidelucruQlvRetail1",
         "Import vanzari prin emulare tastatura de la posturi de lucru QlvRetail"},
        {"ImportMonetarXLSMenuItem", "Import monetar din XLS"},
        {"Facturareavans1", "Facturare avans"},
        {"FacturarebonuriemiselaposturidelucruQlvRetail1", "Facturare bonuri emise la posturi  QlvRetail"},
        {"FacturareretururilaarticolevandutepeposuriQlvRetail1",
         "Facturare retururi la articole vandute pe posturi QlvRetail"},
        {"Generarepozitiiinrosu1", "Generare pozitii in rosu pentru documentul ..."},
        {"Generarepozitiiinrosu2", "Generare pozitii in rosu pentru partenerul curent"},
        {"Generarepozitiiinrosupentruarticolul1", "Generare pozitii in rosu pentru articolul ..."},
        {"Generarepozitiiinrosudinfacturi1", "Generare pozitii in rosu din facturi"},
        {"GenerarepozitiiinrosuQlv", "Generare pozitii in rosu pentru documente din  Qlv"},
        {"GenerarepozitiiinrosuQlv_Art", "Generare pozitii in rosu pentru documente din Qlv pentru articolul ..."},
        {"ImportOferte", "Preluare din oferte"},
        {"ImportContracte", "Preluare din contracte"},
        {"Serviciisuplimentarefacturate1", "Servicii suplimentare facturate"},
        {"Taxesiaccizefacturabile1", "Facturare taxe"},
        {"Anularetaxe1", "Anulare taxe"},
        {"Stornareavanscomanda1", "Stornare avans la comanda"},
        {"Preluarepreturidincontracte1", "Preluare preturi/discounturi  din contracte"},
        {"Importarticoledepeintraridelasubunitati1", "Preluare articole de pe intrari de la subunitati"},
        {"Stornarearticolevanduteprinemularetastatura1", "Retur articole vandute prin emulare tastatura"},
        {"Preluareliniidepealtefacturideiesire1",
         "Preluare articole de pe alte facturi de iesire ale clientului curent"},
        {"Facturarearticoledepecomenzirestaurant1", "Facturare articole de pe comenzi restaurant"},
        {"Actualizaredatedinoferte1", "Actualizare date din oferte"},
        {"FacturareIntarzieri1", "Facturare majorari pentru intarzieri la plata "},
        {"ExtragereTVAdinpretarticole1", "Extragere TVA din pret articole"},
        {"PreluarearticoledinavizeintrareCUSTODIE1", "Preluare articole din avize intrare CUSTODIE"},
        {"PreluarearticoledinavizeintrareCUSTODIE2",
         "Preluare articole din avize intrare CUSTODIE care contin articolul ..."},
        {"ImportMat", "Import materiale din reteta"},
        {"ImportMatPrj", "Import materiale din proiect"},
        {"Preluarearticoledepefacturiiesireretur1", "Preluare articole de pe facturi iesire retur"},
        {"ImportXLS1", "Import consum din XLS"},
        {"Importarticoledepeavizecatreclienti1", "Preluare articole de pe avize catre clienti"},
        {"PrelArtBonConsumMenuItem", "Preluare articole de pe bonuri de consum"},
        {"Importarticoledepeavidedelafurnizori1", "Preluare articole de pe avize de la furnizori"},
        {"Preluarearticoledepeintrari1", "Preluare articole de pe intrari"},
        {"BCorelatie", "Completare cantitate si pret in UM corelate "},
        {"ImportDeLaInterfataBCS1", "Import de la interfata BCS"},
        {"CautsiImportBCS", "Cautare fisier si import BCS"},
        {"ImportIesSubXLS1", "Import iesiri catre subunitati din XLS"},
        {"Setaretipcontabilintermediarlaarticolelenevalorice1",
         "Setare tip contabil intermediar la articolele nevalorice"},
        {"Curierat1", "Curierat"},
        {"FortareTVA1", "Fortare TVA"},
        {"FortareTVA2", "Fortare TVA"},
        {"FortareTVAz1", "Fortare TVA"},
        {"Modificadelegat1", "Modifica delegat"},
        {"RecalculpretvanzaresiTVAaplicatlamarja", "Recalcul pret vanzare si TVA aplicat la marja"},
        {"PretvanzarePretinregistrare1", "Pret vanzare = Pret inregistrare"},
        {"Rotunjirepreturiladouazecimale1", "Rotunjire preturi la doua zecimale"},
        {"Adaosdiminuarevaloricapentruliniacurenta1", "Adaos/diminuare valorica pentru linia curenta"},
        {"Propagarepretlaarticolelesimilare1", "Propagare pret la articolele similare"},
        {"AduGenerice", "Inlocuire articole cu echivalent generic"},
    };
    // The namespace is needed: inside the class a plain Meniu would mean the member function that
    // finds an item, and not the one that makes it. The first text is the name the item is found
    // by later, so a rename has to reach those calls too.
    for (const auto &[n, c] : adaug)
        intrarifrm::Meniu(this, PopUpAdd, n, c);
    // A menu item sits in one menu, so the second add menu has items of its own for the same
    // command, marked by the _BO ending. Captions and visibility have to be set on both, as
    // QlvDBEditFormCreate does.
    for (const char *n : {"FortareTVA1_BO", "FortareTVA2_BO"})
        intrarifrm::Meniu(this, PopupAddBO, n, "Fortare TVA");
    intrarifrm::Meniu(this, PopUpSubBO, "ImportDeLaInterfataBCS1BO", "Import de la interfata BCS");
    // A caption of "-" makes a separator line and not a command.
    for (const auto &[n, c] : std::initializer_list<std::pair<const char *, const char *>>{
             {"SalvareSABLON", "Salvare SABLON"},
             {"ImportdinSABLON", "Import din SABLON"},
             {"NPL1", "-"},
             {"Recalculvaloridocument1", "Recalcul valori document"},
             {"Mesajeoffline1", "Mesaje off line"},
             {"Constante1", "Constante  QUELVAR"},
             {"Mesagerie1", "Mesaje instant"},
             {"ViewTables", "Tabele Quelvar"}})
        intrarifrm::Meniu(this, PopupLink, n, c);
    for (const auto &[n, c] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Salvareintermediara1", "Salvare intermediara"},
             {"SalvareDate", "Salvare de avarie"},
             {"Restaurare", "Restaurare stare avarie"}})
        intrarifrm::Meniu(this, PopupQuelvar, n, c);
    for (const auto &[n, c] : std::initializer_list<std::pair<const char *, const char *>>{
             {"PastrareArtCustodie", "Pastrare articole facturate in custodie"},
             {"ResetLISTAT1", "Reset LISTAT"},
             {"TransferContIntermed", "Transfer cont intermediar"},
             {"AddToMarketingCost", "Campanie marketing (cost)"},
             {"AddToMarketingVenit", "Campanie marketing (venit)"},
             {"Inregistrarereclamatie1", "Inregistrare reclamatie"},
             {"GenBCRetCust", "Generare bon consum retur custodie"},
             {"GenFactAviz", "Generare factura la aviz"},
             {"GenAEAmbalaje", "Generare aviz ambalaje"},
             {"GenCustAmb", "Generare custodie ambalaje"},
             {"eMAG1", "eMAG"}})
        intrarifrm::Meniu(this, PopupToate, n, c);
    FortareTVA1 = Meniu("FortareTVA1");
    FortareTVA1_BO = Meniu("FortareTVA1_BO");
    FortareTVA2 = Meniu("FortareTVA2");
    FortareTVA2_BO = Meniu("FortareTVA2_BO");
    FortareTVAz1 = Meniu("FortareTVAz1");
    ImportDeLaInterfataBCS1 = Meniu("ImportDeLaInterfataBCS1");
    ImportDeLaInterfataBCS1BO = Meniu("ImportDeLaInterfataBCS1BO");
    CautsiImportBCS = Meniu("CautsiImportBCS");
    ImportIesSubXLS1 = Meniu("ImportIesSubXLS1");
    Modificadelegat1 = Meniu("Modificadelegat1");
    RecalculpretvanzaresiTVAaplicatlamarja = Meniu("RecalculpretvanzaresiTVAaplicatlamarja");
    eMAG1 = Meniu("eMAG1");
    Curierat1 = Meniu("Curierat1");
    // The result is used without a null test, so this name must stay in the PopupToate list above.
    Meniu("ResetLISTAT1")->OnClick = [this](TObject *s) { ResetLISTAT1Click(s); };
    PretvanzarePretinregistrare1 = Meniu("PretvanzarePretinregistrare1");
    Setaretipcontabilintermediarlaarticolelenevalorice1 = Meniu("Setaretipcontabilintermediarlaarticolelenevalorice1");
    ViewTables = Meniu("ViewTables");
    Constante1 = Meniu("Constante1");
    Mesagerie1 = Meniu("Mesagerie1");
    ViewTables->OnClick = [this](TObject *s) { ViewTablesClick(s); };
    Constante1->OnClick = [this](TObject *s) { Constante1Click(s); };
    Mesagerie1->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    // the items a kind shows start hidden; the kind's visual context shows its own
    for (int i = 0; i < PopUpAdd->Items()->Count(); ++i)
        PopUpAdd->Items()->Items(i)->SetVisible(false);
}

// Gives null both when no component has the name and when the one found is not a menu item,
// because dynamic_cast fails quietly. A misspelt name thus shows up at the first use of the
// pointer and not here.
TMenuItem *TFrmIesiri::Meniu(const String &Nume) const
{
    return dynamic_cast<TMenuItem *>(const_cast<TFrmIesiri *>(this)->FindComponent(Nume));
}

TIesiriDB *TFrmIesiri::Modul() const
{
    return IesiriDB;
}

// Returns 0 when there is no module. None of the kinds tested in this code is 0, so such a window
// is treated as no particular kind.
int32_t TFrmIesiri::TipDoc() const
{
    return IesiriDB ? IesiriDB->TipDocument() : 0;
}

TDataSet *TFrmIesiri::Antet() const
{
    return IesiriDB ? IesiriDB->IesTable : nullptr;
}

TDataSet *TFrmIesiri::Linii() const
{
    return IesiriDB ? IesiriDB->Iesiri1 : nullptr;
}

// Reads a firm constant as a whole number. A missing constant gives Implicit, but one that exists
// and holds text that is no integer gives 0: with Implicit 5, a missing constant reads 5 and one
// holding "abc" reads 0. Spaces around the number do no harm. Tacut goes on to GetConstObj as its
// quiet flag.
int64_t TFrmIesiri::Constanta(const String &Simbol, int64_t Implicit, bool Tacut)
{
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, Tacut);
    // the value is read first: reading it loads the constant, and with it its code
    const String v = c->AsString();
    if (c->Cod <= 0)
        return Implicit;
    int64_t r = 0;
    return TryStrToInt64(Trim(v), r) ? r : 0;
}

// Works like Constanta for fractional values, but always quietly. Here too the value is read
// before Cod is tested, because the reading is what loads the code; testing first could take an
// existing constant for a missing one.
double TFrmIesiri::ConstantaFloat(const String &Simbol, double Implicit)
{
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const double v = c->AsFloat();
    return c->Cod <= 0 ? Implicit : v;
}

// An empty string stands both for a missing constant and for one with no text, so a caller cannot
// tell the two apart.
String TFrmIesiri::ConstantaText(const String &Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    return c->Cod <= 0 ? String() : v;
}

TQlvDBColumn *TFrmIesiri::Coloana(TQlvDBGrid *Grid, const String &Field) const
{
    return Grid ? Grid->GetColumnByFieldName(Field) : nullptr;
}

// ---- creation ----

void TFrmIesiri::CitesteSetari()
{
    // Turns the constants into flags once, when the window is created. A constant changed while
    // the window is open takes effect in the next window. This must run after the module is set,
    // since the kind decides several of the flags.
    const int32_t t = TipDoc();
    // Marks the two kinds, fiscal invoice and delivery note, to which the quantity rules below
    // apply.
    const bool fa = t == 19 || t == 20;
    FaraStocContArt = Constanta("FaraStocContArt") == 1;
    PretVanzarePretInreg = Constanta("PretVanzPUInreg");
    CerePartFirst = Constanta("CerePartFirst") == 1;
    AtentionareNerezolvate = Constanta("WarnNerezolvate") == 1;
    ExcludAvizePretPromo = Constanta("ExcludAvizePretPromo") == 1;
    DoarCuOfertaFurn = Constanta("CheckOfertaFurn") == 1;
    // The false in third place makes this reading a loud one, unlike the quiet default of most
    // calls here. The 0 before it is still the value for a missing constant.
    ColDiscAut = Constanta("TipDiscAutomat", 0, false);
    DiscPeArticol = Constanta("DiscPeArticol", 0, false);
    ObsArticolIes = Constanta("ObsArticolIes");
    IgnorPretComanda = Constanta("IgnorPretComanda");
    AdaosOrMarja = Constanta("AdaosOrMarja");
    SkipAdDimCustodie = Constanta("SkipAdDimCustodie") == 1;
    // Two values of the constant switch the flag on, and only for fa. A 3 gives true on an invoice
    // (19) and false on internal consumption (24).
    const int64_t frac = Constanta("WarnCantFractionar");
    WarnCantFractionar = (frac == 1 || frac == 3) && fa;
    // One constant drives three flags. A 1 forbids minus quantities; a 3 forbids plus quantities;
    // a 4 forbids minus and also sets DoarDinRetur. Other values, and kinds other than 19 and 20,
    // leave the three false.
    const int64_t minus = Constanta("MinusNotAllowed");
    MinusNotAllowed = fa && (minus == 1 || minus == 4);
    PlusNotAllowed = fa && minus == 3;
    DoarDinRetur = fa && minus == 4;
    // Internal consumption has a constant of its own for minus quantities, and its value here is
    // 2, not the 1 most flags use.
    BCMinusNotAllowed = t == 24 && Constanta("BCMinusNotAllowed") == 2;
}

// Completes the window once its controls exist: reads settings and rights, takes over the module,
// then makes the helpers. It relies on the module being there, and the menu items it captions must
// already have been made.
void TFrmIesiri::QlvDBEditFormCreate(TObject *)
{
    FrmIesiri = this;
    TIesiriDB *m = Modul();
    const int32_t t = TipDoc();
    // 1-3
    CitesteSetari();
    // The two toolbar helpers get the panel they work on and the menu that goes with it.
    // QlvDBEditFormDestroy frees them.
    SpeedBtnObj = new TSpeedBtnObj(PBtn, PopUpAdd, BAddSpec, nullptr);
    SpeedBtnLivr = new TSpeedBtnObj(PBtnL, PopUpLivr, nullptr, nullptr);
    Urma("-----Begin formcreate ");
    // 4
    LegaturaCmdF = Constanta("LegaturaCmdF", 0, false) != 0;
    LegaturaCmdIesProd = Constanta("LegaturaCmdIesProd") != 0;
    FactInValutaUsr = Constanta("FactInValutaUsr");
    // The user's setting wins over the firm's: 1 forces true and 2 forces false. Any other value,
    // including 0 for a constant that is missing, lets FactInValuta decide.
    FactInValuta = FactInValutaUsr == 1 ? true : FactInValutaUsr == 2 ? false : Constanta("FactInValuta") != 0;
    // 5
    for (auto [simbol, a, b] : {std::tuple{"ProcTVAReg", FortareTVA1, FortareTVA1_BO},
                                std::tuple{"ProcTVAReg2", FortareTVA2, FortareTVA2_BO},
                                std::tuple{"ProcTVAMin", FortareTVAz1, static_cast<TMenuItem *>(nullptr)}})
    {
        const double p = ConstantaFloat(simbol);
        for (TMenuItem *i : {a, b})
            if (i)
            {
                i->SetCaption("Fortare TVA " + FloatToStr(p) + " %");
                i->SetVisible(p != 0);
            }
    }
    // 6
    PrelStocAfterCmd = Constanta("PrelStocAfterCmd", 0, false) == 1;
    DoarArtCuPretZero = Constanta("DoarArtCuPretZero", 0, false) == 1;
    PrelCMDStocLink = Constanta("PrelCMDStocLink") == 1;
    DreptDiscIesiri = AccesGranted("DISCIESIRI");
    ProcMajConst = ConstantaFloat("ProcMajFact");
    DispLivrIntegral = Constanta("DispLivrIntegral") == 1;
    ZileImplicite = Constanta("ZilePlata", 0, false);
    TipTermenPlata = Constanta("TipTermenPlata", 0, false);
    // Parcels need both the setting and a suitable kind: 13, 14, 15 and 24 never use them. The
    // later steps test this flag and not the constant, so it also tells whether ManCarnet and
    // CarnetLivrariC are made.
    UtilizareColete = Constanta("UtilizareColete", 0, false) == 1 && !In(t, {13, 14, 15, 24});
    ScadenteAutomate = Constanta("ScadenteAutomate", 0, false) != 0;
    CmdPretImpus = Constanta("CmdPretImpus") == 1;
    // This flag goes into the module and not into the window, so it holds for whoever uses the
    // module, and the last window created sets it.
    m->SoldPeSediu = Constanta("SoldPeSediu") == 1;
    AutoColetC = Constanta("AutoColetCust") == 1;
    AutoColetR = Constanta("AutoColetNerid") == 1;
    // 7
    PretReadOnly = DiscountReadOnly = false;
    // The rights for price and discount are asked for on these four kinds only. On the others both
    // flags stay false, as set just above, whatever rights the user has.
    if (In(t, {16, 19, 20, 22}))
    {
        PretReadOnly = !AccesGranted("PRETIESCC");
        DiscountReadOnly = !AccesGranted("PRETIESCCPRINDISCOUNT");
    }
    // The list is not the one used for prices: 26, invoices for delivery notes, is in it, while 16
    // and 22 are not.
    if (In(t, {19, 20, 26}) && !AccesGranted("ModiNrDocIes"))
        RNrDoc->SetReadOnly(true);
    TVAReadOnly = In(t, {16, 19, 20, 22}) && !AccesGranted("TVAFACTURAIES");
    // 8: the window's save hook is the before-operation step of the saving share
    Elibereaza(m->Accelerator);
    m->Accelerator = new TAcceleratorObj(this, Nav);
    Elibereaza(m->XMLAccelerator);
    m->XMLAccelerator = new TAccelXMLObj(this, Nav, BEFact);
    // 9
    BWiz->SetVisible(false);
    BXML->SetVisible(In(t, {19, 26}) && !AccesImportDate);
    if (AccesImportDate)
        BWiz->SetVisible(true);
    // 10
    ReleaseAllStocLock();
    // 11-12
    m->IesiriEditForm = this;
    ViewIoArt1 = new TIoArt1LunaView();
    // These handlers hold a pointer to this window while the tables outlive it, so
    // QlvDBEditFormDestroy has to take them off again.
    m->Iesiri1->AfterScroll = [this](TDataSet *d) { Iesiri1AfterScroll(d); };
    m->LivrTot->AfterScroll = [this](TDataSet *d) { LivrTotAfterScroll(d); };
    // a stock position given up frees the quantity it held for this session
    m->Livr1->BeforeDelete = [](TDataSet *d)
    {
        UnLockStocCant(d->Fields(fLIVR1_CodNirStoc)->AsLargeInt(), d->Fields(fLIVR1_CodNirSer)->AsLargeInt(),
                       d->Fields(fLIVR1_Cant)->AsFloat() * d->Fields(fLIVR1_Paritate)->AsFloat(), nullptr,
                       d->Fields(fLIVR1_CodLivr1)->AsLargeInt());
    };
    // 13
    Promotionale = new TMemTable(nullptr);
    for (const TFieldDef &d : m->Iesiri1->FieldDefs().All())
        Promotionale->FieldDefs().Add(d.Name, d.DataType, d.Size);
    Promotionale->CreateDataSet();
    Promotionale->Open();
    // 14
    if (t == 16 && ModuriPlataCase)
    {
        // The place in ModuriPlataCase becomes the value of each entry: the first mode reads "0=="
        // and its name. The old entries are cleared first, so the numbers start at 0 with nothing
        // before them.
        TStrings *l = CTipCasaMarcat->Items();
        l->Clear();
        for (int i = 0; i < ModuriPlataCase->Count(); ++i)
            l->Add(IntToStr(i) + "==" + ModuriPlataCase->Strings(i));
    }
    // 15: the exchange's context is the terminals share's
    BCS = new TBCS(t, TImportBCS, m->Iesiri1, tBCSText);
    ImportIesSubXLS1->SetVisible(false);
    // The spreadsheet import exists for deliveries to subunits only. On the other kinds
    // BCSIesSubXLS is not made here, which is why PopUpAddPopup tests the pointer before using it.
    if (t == 23)
    {
        BCSIesSubXLS = new TBCS(t, TImportBCS, m->Iesiri1, tBCSXLSIesSub);
        ImportIesSubXLS1->SetVisible(BCSIesSubXLS->InterfataActivata);
    }
    InitBCSContext();
    InitBCSIesSubXLSContext();
    // 16: parcels
    if (UtilizareColete)
    {
        // A memory table with a single row stands in for a document, so that the number book
        // class, which works on a data set, can also serve the parcels.
        ManCarnet = new TMemTable(nullptr);
        ManCarnet->FieldDefs().Add("CarnetLivrC", ftInteger, 0);
        ManCarnet->FieldDefs().Add("NrLivrC", ftFloat, 0);
        ManCarnet->FieldDefs().Add("SerieLivrC", ftString, 6);
        ManCarnet->CreateDataSet();
        ManCarnet->Open();
        CarnetLivrariC = new TCarnetDoc(42, ManCarnet, 0, 1, 2, -1, true, false, false);
        // Set before the first row is added, since adding that row already makes the book choose.
        CarnetLivrariC->SkipLockNrOnChooseCarnet = true;
        // a new row gets the parcels' number book chosen
        ManCarnet->OnNewRecord = [this](TDataSet *) { CarnetLivrariC->SetCarnetDoc(); };
        // The order counts: the handler is in place, so Append fires it and gets the number book
        // chosen, and Post then keeps the row. Appending before the handler is set would leave the
        // row without a book.
        ManCarnet->Append();
        ManCarnet->Post();
        PColete->SetVisible(true);
        LInfoColete = new TStringList();
    }
    // 17
    if (t == 16)
        DsIncasariClienti->SetDataSet(m->ObligPIF);
    // 18: the commands share answers through its seam
    // 19
    GestMatIsGestProd = Constanta("GestMatIsGestProd") == 1;
    RivuVidAViz = Constanta("RivuVIDAviz") == 1;
    DsIesiri1EXT->SetDataSet(m->Iesiri1EXT);
    DsiesiriExt->SetDataSet(m->IesiriEXT);
    // 20
    PretvanzarePretinregistrare1->SetVisible(In(t, {19, 20}));
    // 21
    SetCommonInfo();
    // 22
    if (m->FromRaportareTouch)
    {
        SetAlphaBlendValue(0);
        SetAlphaBlend(true);
        Repaint();
    }
}

// ---- closing and destruction ----

void TFrmIesiri::QlvDBEditFormClose(TObject *)
{
    // Saves what belongs to the user and drops the links that a closed window should not keep. A
    // window may be closed and destroyed later, so what is freed here is also set to null and the
    // destroy step can pass over it again.
    LArtDoc->SaveConfig();
    LLivrTot->SaveConfig();
    if (UtilizareColete)
        Elibereaza(CarnetLivrariC);
    Elibereaza(LInfoColete);
    // The choice is saved only when the box was on screen. On kinds that never show it, its
    // untouched state would otherwise overwrite what the user chose elsewhere.
    if (CToateArt->Visible())
    {
        WriteDefaultValue(g_sUser(), "ToateArtCM", CToateArt->Checked() ? "DA" : "NU", "Defaults.Ini");
    }
    // A newer window may have put itself here meanwhile, and its link must survive the closing of
    // this one.
    if (IesiriDB && IesiriDB->IesiriEditForm == this)
        IesiriDB->IesiriEditForm = nullptr;
}

// The base class goes first and the window's own closing follows. Without a module that second
// step is left out.
void TFrmIesiri::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    if (IesiriDB)
        QlvDBEditFormClose(this);
}

// Takes the window off the module and frees its helpers. It runs from the destructor, whether or
// not the window was closed before, so each step has to cope with pointers that are already null.
void TFrmIesiri::QlvDBEditFormDestroy(TObject *)
{
    if (Qlv_EditForm == this)
        ClearCommonInfo();
    TIesiriDB *m = Modul();
    // Tells whether the module's handlers and accelerators are still this window's. Closing has
    // already cleared IesiriEditForm, so the second test is what recognises a window that was
    // closed first. When neither pointer names it, a newer window has taken over and the module is
    // left as it is.
    const bool alModulului = m && (m->IesiriEditForm == this || FrmIesiri == this);
    Elibereaza(BCS);
    Elibereaza(BCSIesSubXLS);
    // The number book was built on ManCarnet, so it goes before the table it works on.
    Elibereaza(CarnetLivrariC);
    Elibereaza(ManCarnet);
    Elibereaza(SpeedBtnObj);
    Elibereaza(SpeedBtnLivr);
    if (alModulului)
    {
        Elibereaza(m->Accelerator);
        Elibereaza(m->XMLAccelerator);
    }
    // BWizClick points this handler at the accelerator's hook. It is cleared so that later
    // application messages do not reach an accelerator that is gone.
    if (Application)
        Application->OnMessage = nullptr;
    Elibereaza(DiscObj);
    Elibereaza(PretObj);
    Elibereaza(DocArtObj);
    if (alModulului)
    {
        // The tables live on in the module. Left in place, the scroll handlers would call into a
        // deleted window at the next move of the cursor. Livr may be missing, hence its own test.
        m->Iesiri1->AfterScroll = nullptr;
        m->LivrTot->AfterScroll = nullptr;
        m->Livr1->BeforeDelete = nullptr;
        if (m->Livr)
            m->Livr->AfterScroll = nullptr;
    }
    // A tick arriving from here on would use a window that is being taken down.
    if (ShowInfoTimer && ShowInfoTimer->Enabled())
        ShowInfoTimer->SetEnabled(false);
    Elibereaza(LIVR_Obj);
    Elibereaza(Livrari);
    Elibereaza(ValidareCont);
    Elibereaza(ValidareIoArt);
    Elibereaza(ViewIoArt1);
    Elibereaza(ValidareCasa);
    // the obligations objects free their elements and reversals
    ScadentaElemClient = ScadentaElemAvans = ScadentaElemGarantie = ElemAvizClient = nullptr;
    StornoAvans = nullptr;
    StornoGarantie = nullptr;
    Elibereaza(Scadente);
    Elibereaza(ObligAvizeClient);
    // ValidareGest and ValidareSubunit are smart pointers, so reset() does for them what
    // Elibereaza does for the plain ones.
    ValidareGest.reset();
    Elibereaza(ValidarePart);
    Elibereaza(ValidareComisionar);
    ValidareSubunit.reset();
    Elibereaza(Promotionale);
    Elibereaza(LInfoColete);
    if (alModulului && m->IesiriEditForm == this)
        m->IesiriEditForm = nullptr;
    // Cleared only when it still names this window, because a second window overwrites it on
    // creation.
    if (FrmIesiri == this)
        FrmIesiri = nullptr;
}

// ---- keys and pages ----

void TFrmIesiri::QlvDBEditFormKeyDown(TObject *, uint16_t &Key, TShiftState Shift)
{
    // Hands F3 to the lines grid wherever the focus is on the document page. On the other pages
    // the key goes its normal way.
    if (Key != VK_F3 || PCIesiri->ActivePage() != TbDoc || FInF3)
        return;
    // the grid's key goes through this form's key preview again: once is enough
    FInF3 = true;
    // A small guard object puts the flag back when the method ends, also if the grid's handler
    // throws. A flag left true would switch off the window's keys for good.
    struct Gata
    {
        bool &F;
        ~Gata() { F = false; }
    } gata{FInF3};
    // A handler set on the grid is called directly; without one the key is sent as a window
    // message, so the grid's built-in handling takes it.
    if (LArtDoc->OnKeyDown)
        LArtDoc->OnKeyDown(LArtDoc, Key, Shift);
    else
        LArtDoc->Perform(WM_KEYDOWN, Key, 0);
    // Marks the key as used: KeyDown sees 0 and does not pass it on to the base class.
    Key = 0;
}

// Is entered twice for one F3 when the key is sent to the grid as a message: first from the user,
// then through the key preview. The second time it returns at once and leaves Key unchanged, so
// the grid still receives it.
void TFrmIesiri::KeyDown(uint16_t &Key, TShiftState Shift)
{
    // the key handed to the lines grid is the grid's own
    if (FInF3)
        return;
    QlvDBEditFormKeyDown(this, Key, Shift);
    if (Key != 0)
        TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmIesiri::PCIesiriChanging(TObject *, bool &AllowChange)
{
    // Remembers the page being left, but only if the change is allowed. PCIesiriChange uses it to
    // go back and to know where the user came from.
    if (AllowChange)
        OldTab = dynamic_cast<TQlvTabSheet *>(PCIesiri->ActivePage());
}

// Changes the page from code with the same steps as a click on a tab: it records the old page,
// switches and runs the checks. The result is false also when the checks sent the user back, for
// instance when the delivery page was asked for and the document had no date.
bool TFrmIesiri::SchimbaPagina(TQlvTabSheet *Pagina)
{
    bool permis = true;
    PCIesiriChanging(PCIesiri, permis);
    if (!permis)
        return false;
    PCIesiri->SetActivePage(Pagina);
    PCIesiriChange(PCIesiri);
    return PCIesiri->ActivePage() == Pagina;
}

void TFrmIesiri::PCIesiriChange(TObject *)
{
    // Filters go first, before the code below looks for a line: one hidden by a filter might not
    // be found.
    LArtDoc->CalcelAllFilters();
    TTabSheet *p = PCIesiri->ActivePage();
    TDataSet *h = Antet();
    if (p == TbLivrare)
    {
        // Three things keep the user off the delivery page: no document date, a refusal from
        // ArticoleDeStoc, or RivuVi set to 1. They are tried in this order and stop at the first
        // that fails, so the date message is not followed by the later tests.
        bool inapoi = !TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData);
        if (!inapoi && DocArtObj)
            inapoi = !DocArtObj->ArticoleDeStoc();
        if (!inapoi)
            inapoi = h->Fields(fIESIRI_Rivuvi)->AsLargeInt() == 1;
        if (inapoi)
        {
            // Goes back without running this handler again, and returns before the delivery grid
            // is touched. If no page was recorded, the document page is used.
            PCIesiri->SetActivePage(OldTab ? OldTab : TbDoc);
            return;
        }
        LLivrTot->Invalidate();
        Comenzi->AfiseazaMarjaVanzare();
    }
    else if (p == TbDoc && TbDoc->Enabled())
    {
        // Focus is set only when the grid can take it, because setting it on a hidden or disabled
        // control raises an error in this kind of framework.
        if (LArtDoc->Visible() && LArtDoc->CanFocus())
            LArtDoc->SetFocus();
        TDataSet *lt = IesiriDB->LivrTot;
        // Coming back from the deliveries, the lines cursor moves to the line of the delivery row
        // that was current: a row with CodIesInt1 57 selects the line with CodIes1 57. From
        // another page, or with no deliveries, the cursor stays where it was.
        if (OldTab == TbLivrare && lt->Active() && lt->RecordCount() > 0)
            Linii()->Locate("CodIes1", Variant(lt->FieldByName("CodIesInt1")->AsLargeInt()), {});
    }
}

// ---- location information ----

void TFrmIesiri::LivrAfterScroll(TDataSet *DataSet)
{
    // Passes the move to the delivery object and to the deliveries' number book. Either may be
    // missing, and each is tested on its own so that one still works without the other.
    if (LIVR_Obj)
        LIVR_Obj->TNIRLIVRAfterScroll(DataSet);
    if (TIesiriDB *m = Modul(); m && m->CarnetLivrari)
        m->CarnetLivrari->RecordChange();
}

void TFrmIesiri::LivrTotAfterScroll(TDataSet *)
{
    // Only notes the time and raises a flag; the text is made later by the timer. Holding an arrow
    // key down in a long list therefore does not start a location lookup for each row passed.
    LastAfterScroll = double(Ceas());
    NeedShowInfo = true;
}

void TFrmIesiri::ShowInfoTimerTimer(TObject *)
{
    // Waits until the cursor has rested for at least 250 ms. After a scroll at 1000, a tick at
    // 1200 sees 200 and returns with the flag still up; the tick at 1700 sees 700 and does the
    // work. A further scroll restarts the wait.
    if (!NeedShowInfo || Ceas() - int64_t(LastAfterScroll) <= 249)
        return;
    NeedShowInfo = false;
    TDataSet *lt = IesiriDB->LivrTot;
    // The text stays empty unless the deliveries are open, have a row and that row has its stock
    // resolved. The empty text is still shown and passed on, so the information of the previous
    // row does not linger.
    String text;
    if (lt->Active() && !lt->IsEmpty() && lt->FindField("StocRezolvat") &&
        lt->FieldByName("StocRezolvat")->AsLargeInt() == 1)
        text = GetInfoLocatii(lt, IesiriDB->Livr1);
    InfoLocatii = text;
    PInfoLivr->SetCaption(text);
    if (OnInfoLocatii)
        OnInfoLocatii(text);
}

// ---- small commands ----

void TFrmIesiri::BMaketaClick(TObject *)
{
    DropDown(PopupLink, BMaketa);
}

void TFrmIesiri::BQuelvarClick(TObject *)
{
    DropDown(PopupQuelvar, BQuelvar);
}

void TFrmIesiri::BToateClick(TObject *)
{
    DropDown(PopupToate, BToate);
}

void TFrmIesiri::ViewTablesClick(TObject *)
{
    ViewModuleTables(Modul());
}

void TFrmIesiri::DCConstConnect(TObject *)
{
    // the firm-constants view is the constants module's; the connection finds it on first use
    DCConst->EnsureConnected();
}

void TFrmIesiri::Constante1Click(TObject *)
{
    ArataConstanteLa(DCConst, BMaketa);
}

void TFrmIesiri::Mesagerie1Click(TObject *)
{
    MessageFrm.MesajModal(String());
}

void TFrmIesiri::BJurnalClick(TObject *)
{
    TIesiriDB *m = Modul();
    if (m->KConstBlind)
        return;
    // The posting engine exists for this call only, and the module's JurnTool points to it
    // meanwhile. Locals are destroyed in reverse order, so the guard clears JurnTool before the
    // engine is deleted, also when an exception is thrown.
    std::unique_ptr<TToolsIes> motor(new TToolsIes(0, m, nullptr, KConst));
    m->JurnTool = motor.get();
    struct Final
    {
        TIesiriDB *M;
        ~Final() { M->JurnTool = nullptr; }
    } final{m};
    motor->ShowJurnal(this, false);
}

void TFrmIesiri::BWizClick(TObject *)
{
    TIesiriDB *m = Modul();
    if (!m->Accelerator)
        return;
    // The hook goes in before the wizard starts, so the wizard's first messages already pass
    // through it.
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    m->Accelerator->StartWizard();
}

void TFrmIesiri::PopUpAddPopup(TObject *)
{
    const int32_t t = TipDoc();
    // Enabled only for an exchange that exists and is active. CheckFilesToImport is then given the
    // menu item itself, and runs at each opening of the menu.
    ImportDeLaInterfataBCS1->SetEnabled(BCS && BCS->InterfataActivata);
    if (BCS && BCS->InterfataActivata)
        BCS->CheckFilesToImport(ImportDeLaInterfataBCS1);
    if (BCSIesSubXLS && BCSIesSubXLS->InterfataActivata)
    {
        ImportIesSubXLS1->SetEnabled(true);
        BCSIesSubXLS->CheckFilesToImport(ImportIesSubXLS1);
    }
    // Needs three things at once: the right kind, an operator with special discount and blocked
    // operation. It is worked out at each opening because the last two can change while the window
    // lives.
    Modificadelegat1->SetVisible(In(t, {19, 20}) && g_OperatorSpecialDisc && OperareBlocata);
    const int64_t tipTVA = Antet()->Fields(fIESIRI_Tiptva)->AsLargeInt();
    RecalculpretvanzaresiTVAaplicatlamarja->SetVisible(In(t, {19, 20}) && (tipTVA == 7 || tipTVA == 8));
}

void TFrmIesiri::PopUpSubBOPopup(TObject *)
{
    // Does for the second menu what PopUpAddPopup does for the first, on that menu's own item.
    ImportDeLaInterfataBCS1BO->SetEnabled(BCS && BCS->InterfataActivata);
    if (BCS && BCS->InterfataActivata)
        BCS->CheckFilesToImport(ImportDeLaInterfataBCS1BO);
}

void TFrmIesiri::PopupToatePopup(TObject *)
{
    // The column is looked up by name because the header may lack it; in that case the item is
    // simply hidden.
    TField *f = Antet()->FindField("Platforma_Online");
    eMAG1->SetVisible(f && f->AsLargeInt() == 1);
}

// ---- first activation ----

void TFrmIesiri::Activate()
{
    TQlvDBEditForm::Activate();
    // The first activation does its work once. The flag is raised before PrimaActivare, since a
    // message shown there can make the window active again and would start it a second time.
    // Without a module the flag stays down.
    if (!Activated && IesiriDB)
    {
        Activated = true;
        PrimaActivare();
    }
}


void TFrmIesiri::StergeLivrariLinie(int64_t CodIes1)
{
    // Does nothing until the delivery object exists, so it can be called for a line whatever state
    // the delivery page is in.
    if (LIVR_Obj)
        LIVR_Obj->CurataDetaliiKNIRLIVR(CodIes1, false);
}
