// The input document window: its controls, its engines' contexts, the VAT rule and the supplier choice.
#include "documents/inputs/IntrariFrm.h"

#include "documents/ControaleDoc.h"
#include "documents/CarneteDoc.h"
#include "documents/inputs/CTranspDocLink.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/ListFactIntr.h"
#include "documents/inputs/ListFisaMas.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <tuple>

// Null until the code that creates the window assigns it; neither the constructor nor the
// destructor below touches it.
TFrmIntrari *FrmIntrari = nullptr;

using namespace intrarifrm;

namespace
{
using doccontrole::Suma;
using doccontrole::Camp;
using doccontrole::Selector;
// Each item reads as stored value, two equal signs, shown text. TipTVA shows the link: its item 9
// names article 315, and CalculeazaTVA tests the field for 9. Changing a number in front therefore
// changes what documents store, while the text after it is free.
TQlvDBActiveCombo *Combo(TFrmIntrari *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W,
                         std::initializer_list<const char *> Items)
{
    auto *c = new TQlvDBActiveCombo(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T, W, 22);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    return c;
}
// A height of 0 means the caller gives none, which suits grids that fill the remaining area; a
// given height is set before the alignment.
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
// Adds the columns in the order of the list. The article name gets 200 and the others 70; the
// comparison is done in capitals, so the spelling of the field in the list does not matter.
void Coloane(TQlvDBGrid *g, std::initializer_list<std::pair<const char *, const char *>> Lista)
{
    for (const auto &[camp, titlu] : Lista)
        AdaugaColoana(g, camp, titlu, UpperCase(camp) == "DENOBIECT" ? 200 : 70);
}
// The document lines as the source of a reception or delivery engine: the same columns for both.
void ContextLiniiSursa(TNIR_LIVR_Obj *e)
{
    // Both callers set KSTOC to Intrari1, hence the constants of that table alone. Columns that
    // just receptions need, such as the markup or the default store, are added in
    // InitNirNegruContext.
    e->fldKSTOC_CodKSTOC = fINTRARI1_CodIntr1;
    e->fldKSTOC_Cant = fINTRARI1_Cant;
    e->fldKSTOC_Paritate = fINTRARI1_Paritate;
    e->fldKSTOC_TVANeded = fINTRARI1_TVANeded;
    e->fldKSTOC_Pret = fINTRARI1_PU;
    e->fldKSTOC_TipLinie = fINTRARI1_TipLinie;
    e->fldKSTOC_DenObiect = fINTRARI1_DenObiect;
    e->fldKSTOC_CodObiect = fINTRARI1_CodObiect;
    e->fldKSTOC_UmSec = fINTRARI1_UMSec;
    e->fldKSTOC_DenUM = fINTRARI1_DenUM;
    e->fldKSTOC_ProcTVA = fINTRARI1_ProcTVA;
}
} // namespace

// The controls come first and the data after them, because QlvDBEditFormCreate works on a window
// that is already built. Without IntrariDB the window has its controls but no header table, and
// the create handler does not run.
TFrmIntrari::TFrmIntrari(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmIntrari");
    SetCaption("Intrari");
    SetKeyPreview(true);
    SetBounds(20, 20, 1010, 660);
    DateLinieBCS = std::make_unique<TStringList>();
    DateLinieBCS_XLS = std::make_unique<TStringList>();
    DateLinieBCS_OMV = std::make_unique<TStringList>();
    CreeazaControale();
    CreeazaControaleDoc();
    if (IntrariDB)
    {
        MainSource()->SetDataSet(IntrariDB->IntrTable);
        QlvDBEditFormCreate(this);
    }
}

// The handler runs for every window, also for one built without IntrariDB whose create handler was
// skipped, so it must not count on anything that one prepares.
TFrmIntrari::~TFrmIntrari()
{
    QlvDBEditFormDestroy(this);
}

// The window owns all controls made here and frees them with itself. Component names are part of
// the contract: CTranspDocLink.cpp finds the partner control by the name BPart and reads its
// caption.
void TFrmIntrari::CreeazaControale()
{
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1010, 30, alTop);
    ChkOperat = Bifa(this, PTop, "ChkOperat", "Operat", "Operat", 8, 5, 80);
    Ordonantare = Bifa(this, PTop, "Ordonantare", "Ordonantare", "ORDONANTAT", 96, 5, 100);
    PSAFT = Panou(this, PTop, "PSAFT", String(), 204, 2, 260, 26);
    lTipSAFT = Eticheta(this, PSAFT, "lTipSAFT", "Tip SAF-T", 4, 2, 60);
    TipSAFT = Combo(this, PSAFT, "TipSAFT", "TipSAFT", 66, 2, 100,
                    {"0==380 - Initiala ", "1==381 - Storno ", "2==384 - Corectie  ", "3==389 - Autofactura ",
                     "4==575 - F.asiguratorului"});
    bTaxDecl = Buton(this, PSAFT, "bTaxDecl", "Decl. taxe", 170, 1, 84);
    BExtIntr = Buton(this, PTop, "BExtIntr", "Info", 470, 3, 60);
    BExtIntr->SetHint("Informatii suplimentare document");
    BTransport = Buton(this, PTop, "BTransport", "Legatura transport", 536, 3, 130);
    BTransport->OnClick = [this](TObject *s) { BTransportClick(s); };
    bPrintAutoFact = Buton(this, PTop, "bPrintAutoFact", "Autofactura", 672, 3, 90);
    bPrintAutoFact->OnClick = [this](TObject *s) { bPrintAutoFactClick(s); };
    BPrintFise = Buton(this, PTop, "BPrintFise", "Fisa masuratori", 768, 3, 110);
    BPrintFise->OnClick = [this](TObject *s) { BPrintFiseClick(s); };

    PCIntrari = new TQlvTabCtrl32(this);
    PCIntrari->SetName("PCIntrari");
    PCIntrari->SetParent(this);
    PCIntrari->SetAlign(alClient);
    auto pagina = [this](TQlvTabSheet *&t, const char *Name, const String &Caption)
    {
        t = new TQlvTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PCIntrari);
        t->SetCaption(Caption);
    };
    pagina(TbDoc, "TbDoc", "&1.Document");
    pagina(TbReceptie, "TbReceptie", "&2.Receptie");
    pagina(tbLivrare, "tbLivrare", "&3.Livrare");
    pagina(TbPlata, "TbPlata", "&4.Plata");

    DsIntrari1 = Sursa(this, "DsIntrari1");
    DsNIR = Sursa(this, "DsNIR");
    DsNirStoc = Sursa(this, "DsNirStoc");
    DsLivr = Sursa(this, "DsLivr");
    DsLivrTot = Sursa(this, "DsLivrTot");
    // The list holds pointers to the members, so the loop fills the members themselves. None
    // connects on its own; DCPartConnect attaches the views of DCPart, DsLocatii and DSCodFiscal
    // together.
    for (auto [dc, nume] : {std::pair{&DCPart, "DCPart"}, std::pair{&DsLocatii, "DsLocatii"},
                            std::pair{&DSCodFiscal, "DSCodFiscal"}, std::pair{&DCAllGest, "DCAllGest"},
                            std::pair{&DCCentreCost, "DCCentreCost"}})
    {
        *dc = new TQlvDBDataConnection(this);
        (*dc)->SetName(nume);
        (*dc)->AutoConnect = false;
    }
    DSExtMaster = new TDataSource(this);
    DSExtMaster->SetName("DSExtMaster");
    DSExtDetail = new TDataSource(this);
    DSExtDetail->SetName("DSExtDetail");

    // ---- page 1: the header and the lines ----
    PTopDoc1 = Panou(this, TbDoc, "PTopDoc1", String(), 0, 0, 1000, 152, alTop);
    PTopDoc1L = Panou(this, PTopDoc1, "PTopDoc1L", String(), 0, 0, 330, 152, alLeft);
    PPart = Panou(this, PTopDoc1L, "PPart", String(), 2, 2, 324, 56);
    BPart = Selector(this, PPart, "BPart", "&Partener", "Partener", 2, 2, 318);
    BCodFiscal = Selector(this, PPart, "BCodFiscal", "Cod fiscal", "CodFiscal", 2, 30, 176);
    BValidCF = Buton(this, PPart, "BValidCF", "V", 180, 30, 22);
    BValidCF->SetHint("Validare cod fiscal");
    BValidCF->OnClick = [this](TObject *s) { BValidCFClick(s); };
    BSediu = Selector(this, PPart, "BSediu", "Sediu", "CodLocatie", 206, 30, 114);
    // Runs when the user comes back from the seat list, to copy the country data of the seat. A
    // partner with a single seat skips the list, and DoAfterFurnSelectat then makes the same call
    // itself.
    BSediu->OnComeback = [this](TObject *) { AfterLocatieChoosen(DsLocatii->DataSet()); };
    BSubunit = Selector(this, PTopDoc1L, "BSubunit", "Subunitate &furnizoare", "CodSubunit", 4, 62, 318);
    // This panel starts at the same height as BSubunit and covers it. Both are hidden at the end
    // of the method, and code that shows one has to keep the other hidden.
    PGestProd = Panou(this, PTopDoc1L, "PGestProd", String(), 2, 62, 324, 58);
    Eticheta(this, PGestProd, "LGestProd", "Produs de", 4, 2, 70);
    BGestProd = Selector(this, PGestProd, "BGestProd", "Sectia", "CodGestProd", 76, 2, 244);
    // the crews' row stands under the section's panel, which the production kind shortens, and above the person
    // who hands over
    LFormatia = Eticheta(this, PTopDoc1L, "LFormatia", "Formatia:", 6, 102, 70);
    BAgent = Selector(this, PTopDoc1L, "BAgent", "A&gent", "Agent", 4, 124, 318);

    PTopDoc1C = Panou(this, PTopDoc1, "PTopDoc1C", String(), 330, 0, 330, 152, alLeft);
    PanelNrDoc = Panou(this, PTopDoc1C, "PanelNrDoc", String(), 2, 2, 324, 86);
    Eticheta(this, PanelNrDoc, "LSerieNr", "Serie / numar", 4, 4);
    RSerieDoc = Camp(this, PanelNrDoc, "RSerieDoc", "SeriaDoc", 96, 4, 60);
    RNrDoc = Camp(this, PanelNrDoc, "RNrDoc", "NrDoc", 160, 4, 110);
    Eticheta(this, PanelNrDoc, "LData", "Data", 4, 32);
    RData = Camp(this, PanelNrDoc, "RData", "DataDoc", 96, 32, 110);
    LNrAviz = Eticheta(this, PanelNrDoc, "LNrAviz", "Nr a&viz", 4, 60);
    RNrAviz = Camp(this, PanelNrDoc, "RNrAviz", "NrAviz", 96, 60, 110);
    BCarnetDoc = Selector(this, PTopDoc1C, "BCarnetDoc", "Carnet document", "CarnetDoc", 4, 92, 200);
    PCantar = Panou(this, PTopDoc1C, "PCantar", "Cantar", 210, 92, 116, 26);
    PCantar->SetVisible(false);
    CuCantar = Panou(this, PCantar, "CuCantar", "Cu cantar", 2, 2, 110, 22);

    PTopDoc1R = Panou(this, PTopDoc1, "PTopDoc1R", String(), 660, 0, 340, 152, alClient);
    PMoneda = Panou(this, PTopDoc1R, "PMoneda", String(), 2, 2, 334, 28);
    BMoneda = Selector(this, PMoneda, "BMoneda", "Moneda", "Moneda", 2, 2, 90);
    RCurs = Camp(this, PMoneda, "RCurs", "Curs", 96, 3, 80);
    BBanca = Buton(this, PMoneda, "BBanca", "...", 180, 3, 24);
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    BBanca->OnClick = [this](TObject *s) { BBancaClick(s); };
    // Placed over the top of PTaxe and hidden for that reason; showing it needs PTaxe moved or
    // hidden.
    BCursSuplim = Selector(this, PTopDoc1R, "BCursSuplim", "Cont diferente curs", "ContSuplim", 4, 32, 200);
    BCursSuplim->SetVisible(false);
    PTaxe = Panou(this, PTopDoc1R, "PTaxe", String(), 2, 32, 334, 58);
    // Three combo boxes edit TipTranzactie: this one offers 1 to 3, the one in PTipAE 5 and 6, the
    // one in PTipPF 7 to 11. The ranges do not overlap, so a stored number tells which list it
    // came from.
    cmbTipTranz = Combo(this, PTaxe, "cmbTipTranz", "TipTranzactie", 4, 2, 326,
                        {"1==Achizitie", "2==Import", "3==Achizitie intracomunitara"});
    // The numbers carry rules in the code: DocumentFaraTVA drops the VAT for 5, 6 and 7, and
    // CalculeazaTVA changes the rate for 9. A renumbered item would silently change the tax.
    cmbTipTVA = Combo(this, PTaxe, "cmbTipTVA", "TipTVA", 4, 30, 326,
                      {"1==taxare normala", "2==taxare inversa", "3==tranzactie triunghiulara",
                       "4==taxare normala ProRata", "5==regim special (art. 1521, 1522)",
                       "6==regim special de scutire art 311 CF", "7==regim special de scutire art 312 CF",
                       "8==achizitii UE de bunuri cu instalare/montaj",
                       "9==regim special pentru agricultori (art. 315)"});
    // PTVAIncasare, PTipAE and PTipPF share the place at 2, 92, so no more than one of them can
    // usefully be visible at a time.
    PTVAIncasare = Panou(this, PTopDoc1R, "PTVAIncasare", String(), 2, 92, 334, 44);
    TVAIncasare_F = Bifa(this, PTVAIncasare, "TVAIncasare_F", "TVA la incasare pe factura furnizorului",
                         "TVAIncasare_F", 4, 2, 320);
    TVAIncasare = Bifa(this, PTVAIncasare, "TVAIncasare", "Deducere TVA la plata", "TVAIncasare", 4, 22, 320);
    PTipAE = Panou(this, PTopDoc1R, "PTipAE", String(), 2, 92, 334, 28);
    Eticheta(this, PTipAE, "LTipAE", "Tip tranzactie", 4, 2);
    cmbTipTranzAE = Combo(this, PTipAE, "cmbTipTranzAE", "TipTranzactie", 96, 2, 234,
                          {"5==Receptie pe baza  de AVIZ", "6==Receptie pe baza  de FACTURA"});
    PTipPF = Panou(this, PTopDoc1R, "PTipPF", String(), 2, 92, 334, 28);
    Eticheta(this, PTipPF, "LTipPF", "Tip tranzactie", 4, 2);
    cmbTipTranzPF = Combo(this, PTipPF, "cmbTipTranzPF", "TipTranzactie", 96, 2, 234,
                          {"7==Borderou de achizitii", "8==Fila carnet producator", "9==Contract achizitii",
                           "10==Alte documente", "11==Arenda"});
    DVOT = Bifa(this, PTopDoc1R, "DVOT", "DVOT", "DVOT", 4, 128, 60);
    Custodie = Bifa(this, PTopDoc1R, "Custodie", "Custodie", "Custodie", 66, 128, 80);
    CFactSimplif = Bifa(this, PTopDoc1R, "CFactSimplif", "Factura simplificata", "FactSimplif", 148, 128, 140);
    CExportVUZ = Bifa(this, PTopDoc1R, "CExportVUZ", "Export VUZ", "ExportVUZ", 240, 128, 96);
    CExportVUZ->SetVisible(false);

    PBottDoc1 = Panou(this, TbDoc, "PBottDoc1", String(), 0, 0, 1000, 112, alBottom);
    Eticheta(this, PBottDoc1, "LObs", "Observatii", 4, 4, 70);
    RObs = Camp(this, PBottDoc1, "RObs", "Obs", 76, 4, 300);
    PDelegat = Panou(this, PBottDoc1, "PDelegat", "Expeditia", 4, 30, 372, 50);
    Panel32 = Panou(this, PDelegat, "Panel32", "Delegat", 2, 24, 368, 24);
    PScadente = Panou(this, PBottDoc1, "PScadente", "Scadente", 384, 4, 260, 50);
    CSplitTVA = Bifa(this, PScadente, "CSplitTVA", "Split TVA", "SplitTVA", 4, 26, 90);
    BTermen = Buton(this, PBottDoc1, "BTermen", "&Termene", 384, 58, 80);
    BDiscount = Buton(this, PBottDoc1, "BDiscount", "Discount&/Majorare ", 468, 58, 130);
    PanelValTot = Panou(this, PBottDoc1, "PanelValTot", String(), 650, 2, 346, 106);
    // The document line engine writes to these four panels: InitDocArtContext hands them over,
    // with PTotalDePlata as the companion of the document total.
    PValoare = Suma(this, PanelValTot, "PValoare", 4, 4, 160);
    PTVA = Suma(this, PanelValTot, "PTVA", 180, 4, 160);
    PValDoc = Suma(this, PanelValTot, "PValDoc", 4, 30, 160);
    PTotalDePlata = Suma(this, PanelValTot, "PTotalDePlata", 180, 30, 160);

    auto *butoane = Panou(this, TbDoc, "PButoane", String(), 0, 0, 1000, 30, alTop);
    bAddArt = Buton(this, butoane, "bAddArt", "&Adaug", 4, 3);
    BDelArt = Buton(this, butoane, "BDelArt", "&Sterg", 88, 3);
    BDelArt->OnClick = [this](TObject *s) { BDelArtClick(s); };
    BAddSpec = Buton(this, butoane, "BAddSpec", "&Adaug", 172, 3);
    BAddSpec->SetVisible(false);

    LArtDoc = Grila(this, TbDoc, "LArtDoc", DsIntrari1, alClient);
    Coloane(LArtDoc, {{"Selectie", "Sel"},
                      {"NrDocLink", "Doc"},
                      {"DenObiect", "Articol"},
                      {"DenUM", "UM"},
                      {"Cant", "Cant"},
                      {"PU", "Pret"},
                      {"Valoare", "Valoare"},
                      {"TVA", "TVA"},
                      {"AdDim", "Disc."},
                      {"TVANeded", "TVA neded."},
                      {"Custodie", "Custodie"},
                      {"ProcAdaos", "%Adaos"},
                      {"PUMaximal", "Pret max."},
                      {"TG", "Expira"},
                      {"CONTIOPART", "Cont part."},
                      {"SimbolIoPart", "Tip cont."},
                      {"CodNimob", "Imobil"},
                      {"InfoMF", "Mijloc fix"},
                      {"InfoBCAR", "Bon cantar"},
                      {"FisaMasuratori", "Fisa mas."},
                      {"IndexInterventie", "Interventie"},
                      {"Utilaj", "Utilaj"},
                      {"DataStartS", "Start"},
                      {"DataEndS", "Sfarsit"},
                      {"FurnAvizSubunit", "Furn. aviz"},
                      {"DataAchizAvizSubunit", "Data achiz."},
                      {"Obs", "Obs"},
                      {"CodAnalizaNod", "Nod"},
                      {"Impozabil", "Impozabil"},
                      {"CodCentru", "Centru"}});
    // the narrow selector is the selection column, so that the article names keep their width
    Coloana(LArtDoc, "Selectie")->SetIsSelector(true);

    // ---- page 2: receptions ----
    auto *sus = Panou(this, TbReceptie, "PNirSus", String(), 0, 0, 1000, 110, alTop);
    LNir = Grila(this, sus, "LNir", DsNIR, alClient);
    Coloane(LNir, {{"NrNir", "Numar"}, {"DataNir", "Data"}, {"Gest", "Gestiune"}, {"Valoare", "Valoare"},
                   {"Operat", "Operat"}});
    LAdaos = Panou(this, sus, "LAdaos", "%adaos", 0, 0, 120, 110, alRight);
    LNirStoc = Grila(this, TbReceptie, "LNirStoc", DsNirStoc, alClient);
    Coloane(LNirStoc, {{"DenObiect", "Articol"},
                       {"CantNir", "Cant"},
                       {"Pret", "Pret"},
                       {"Valoare", "Valoare"},
                       {"PUVAL", "Pret val."},
                       {"CodIOArt", "Tip contabil"},
                       {"PUVANZARE", "Pret vanz."},
                       {"ADAOSPUVANZ", "Adaos vanz."},
                       {"CantUM1", "Cant UM1"}});
    PopupNirStoc = new TPopupMenu(this);
    PopupNirStoc->SetName("PopupNirStoc");
    Listareetichetaarticolcurent1 =
        Meniu(this, PopupNirStoc, "Listareetichetaarticolcurent1", "Listare eticheta articol curent");
    ListareetichetearticoleNIR1 = Meniu(this, PopupNirStoc, "ListareetichetearticoleNIR1", "Listare etichete articole NIR");
    Listareetichetaarticolcurent1->OnClick = [this](TObject *s) { Listareetichetaarticolcurent1Click(s); };
    ListareetichetearticoleNIR1->OnClick = [this](TObject *s) { Listareetichetaarticolcurent1Click(s); };
    PrelModifPret = Meniu(this, PopupNirStoc, "PrelModifPret", "Preluare stocuri pe modificare de pret");
    PrelStocTransfer = Meniu(this, PopupNirStoc, "PrelStocTransfer", "Preluare stocuri pe transfer");
    // Both stock items share one handler, as the two label items above do; the sender is what
    // tells them apart.
    for (TMenuItem *i : {PrelModifPret, PrelStocTransfer})
        i->OnClick = [this](TObject *s) { PrelModifPretClick(s); };
    BEtichete = Buton(this, sus, "BEtichete", "Etichete", 0, 0, 80);
    BEtichete->SetAlign(alLeft);

    // ---- page 3: deliveries ----
    LLivrTot = Grila(this, tbLivrare, "LLivrTot", DsLivrTot, alClient);
    Coloane(LLivrTot, {{"DenObiect", "Articol"}, {"Cant", "Cant"}, {"PretInreg", "Pret inreg."},
                       {"PretAchiz", "Pret achiz."}, {"DenGestIoArt", "Gestiune"}});

    // ---- page 4: payments ----
    PPlati = Panou(this, TbPlata, "PPlati", String(), 0, 0, 1000, 60, alTop);
    Eticheta(this, PPlati, "LRestPlata", "Rest de plata", 4, 8, 100);
    PRestPlata = Suma(this, PPlati, "PRestPlata", 110, 8, 160);
    LLei1 = Eticheta(this, PPlati, "LLei1", "Lei", 4, 36, 40);
    LLei2 = Eticheta(this, PPlati, "LLei2", "Lei", 48, 36, 40);
    CFaraReg = Bifa(this, PPlati, "CFaraReg", "Fara regularizare", "FaraReg", 490, 8, 140);
    CFaraReg->SetVisible(false);
    {
        auto *plati = Panou(this, TbPlata, "PButoanePlata", String(), 0, 0, 1000, 34, alTop);
        int x = 4;
        // The five payment buttons also share a handler that receives the clicked button. Each is
        // 180 wide and x moves by 184, which leaves a gap of 4: they start at 4, 188, 372, 556 and
        // 740.
        for (auto [b, nume, text] : {std::tuple{&BPlataCasa, "BPlataCasa", " Plata cu numerar din cassa"},
                                     std::tuple{&BPlataBanca, "BPlataBanca", " Plata prin banca"},
                                     std::tuple{&BPlataCEC, "BPlataCEC", " Efecte comerciale"},
                                     std::tuple{&BPlataPers, "BPlataPers", " Plata din avans decontare"},
                                     std::tuple{&BPlataCompens, "BPlataCompens", " Plata prin compensare"}})
        {
            *b = Buton(this, plati, nume, text, x, 4, 180);
            (*b)->OnClick = [this](TObject *s) { BPlataCasaClick(s); };
            x += 184;
        }
        BStingeri = Buton(this, PPlati, "BStingeri", "in", 640, 8, 30);
        BStingeri->SetHint("Documente ce sting documentul curent");
        BStingeri->OnClick = [this](TObject *s) { BStingeriClick(s); };
    }

    // ---- the add menu ----
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    PrelDifNC = Meniu(this, PopUpAdd, "PrelDifNC", "Preluare diferente note de credit");
    Facturaretaxe1 = Meniu(this, PopUpAdd, "Facturaretaxe1", "Facturare taxe");
    Anularetaxe1 = Meniu(this, PopUpAdd, "Anularetaxe1", "Anulare taxe");
    Facturareavans1 = Meniu(this, PopUpAdd, "Facturareavans1", "Facturare avans");
    Preluarepreturidincontracte1 =
        Meniu(this, PopUpAdd, "Preluarepreturidincontracte1", "Preluare preturi din contracte");
    Preluarepreturidincontracte1->OnClick = [this](TObject *s) { Preluarepreturidincontracte1Click(s); };
    Preluarepreturidinoferte1 = Meniu(this, PopUpAdd, "Preluarepreturidinoferte1", "Preluare preturi din oferte");
    Generarepozitiiinrosu1 = Meniu(this, PopUpAdd, "Generarepozitiiinrosu1", "Generare pozitii in rosu");
    Generarepozitiiinrosupentruarticolul1 = Meniu(this, PopUpAdd, "Generarepozitiiinrosupentruarticolul1",
                                                  "Generare pozitii in rosu pentru articolul");
    ImportOferte = Meniu(this, PopUpAdd, "ImportOferte", "Preluare din oferte");
    ImportContracte = Meniu(this, PopUpAdd, "ImportContracte", "Preluare din contracte");
    ImportfacturiOMV1 = Meniu(this, PopUpAdd, "ImportfacturiOMV1", "Import facturi OMV");
    Stornaresirefacereliniiaviz1 =
        Meniu(this, PopUpAdd, "Stornaresirefacereliniiaviz1", "Stornare si regenerare linii aviz");
    PreiadinIesSub1 = Meniu(this, PopUpAdd, "PreiadinIesSub1", "Preia din Iesiri catre Subunitati");
    PreiadinIesSub1->OnClick = [this](TObject *s) { PreiadinIesSub1Click(s); };
    ImportOferte->OnClick = [this](TObject *s) { ImportOferteClick(s); };
    ImportContracte->OnClick = [this](TObject *s) { ImportContracteClick(s); };
    Importarticoledepecomenziclienti1 = Meniu(this, PopUpAdd, "Importarticoledepecomenziclienti1",
                                              "Import articole de pe comenzi clienti");
    // Orders of clients and of the service shop go through the same import routine; the number
    // passed along is what distinguishes the two calls.
    Importarticoledepecomenziclienti1->OnClick = [this](TObject *s) { ImportCom(s, 18); };
    ImportarticoledepecomenziSA1 =
        Meniu(this, PopUpAdd, "ImportarticoledepecomenziSA1", "Import articole de pe comenzi Serv.Auto");
    ImportarticoledepecomenziSA1->OnClick = [this](TObject *s) { ImportCom(s, 92); };
    Importarticoledepefacturisiavizeiesire1 = Meniu(this, PopUpAdd, "Importarticoledepefacturisiavizeiesire1",
                                                    "Import articole de pe facturi si avize de iesire");
    Importarticoledepefacturisiavizeiesire1->OnClick = [this](TObject *s)
    { Importarticoledepefacturisiavizeiesire1Click(s); };
    Importarticoledepetransferuri1 =
        Meniu(this, PopUpAdd, "Importarticoledepetransferuri1", "Import articole de pe transferuri");
    Importarticoledepetransferuri1->OnClick = [this](TObject *s) { Importarticoledepetransferuri1Click(s); };
    Scannercodbare1 = Meniu(this, PopUpAdd, "Scannercodbare1", "Scanner cod bare");
    Scannercodbare1->OnClick = [this](TObject *s) { Scannercodbare1Click(s); };
    Anularetaxe1->OnClick = [this](TObject *s) { Anularetaxe1Click(s); };
    Actualizarepreturidindocumentuldeiesirecatresubuniiate1 =
        Meniu(this, PopUpAdd, "Actualizarepreturidindocumentuldeiesirecatresubuniiate1",
              "Actualizare preturi din documentul de iesire catre subunitate");
    Actualizarepreturidindocumentuldeiesirecatresubuniiate1->OnClick = [this](TObject *s)
    { Actualizarepreturidindocumentuldeiesirecatresubuniiate1Click(s); };
    Scanarecomenziinterne1 = Meniu(this, PopUpAdd, "Scanarecomenziinterne1", "Import prin scanare comenzi interne");
    Scanareserieformatata1 = Meniu(this, PopUpAdd, "Scanareserieformatata1", "Scanare serii articole");
    Scanareserieformatata1->OnClick = [this](TObject *s) { Scanareserieformatata1Click(s); };
    ImportdelainterfataBCS1 = Meniu(this, PopUpAdd, "ImportdelainterfataBCS1", "Import de la interfata BCS");
    BSplit = Meniu(this, PopUpAdd, "BSplit", "Distribuire dupa sablon");
    Inregistrarereclamatie1 = Meniu(this, PopUpAdd, "Inregistrarereclamatie1", "Inregistrare reclamatie");
    Inregistrarereclamatie1->OnClick = [this](TObject *s) { Inregistrarereclamatie1Click(s); };
    // These entries start hidden and appear when other code turns them on. An entry meant for some
    // document kinds alone belongs in this list, or it would show on all of them.
    for (TMenuItem *m : {Stornaresirefacereliniiaviz1, PreiadinIesSub1,
                         Actualizarepreturidindocumentuldeiesirecatresubuniiate1, Scanarecomenziinterne1,
                         ImportdelainterfataBCS1, ImportfacturiOMV1, ImportOferte, ImportContracte,
                         Preluarepreturidincontracte1, Preluarepreturidinoferte1, Generarepozitiiinrosu1,
                         Generarepozitiiinrosupentruarticolul1})
        m->SetVisible(false);
    // The casts are needed because the controls are of different classes and a braced list must
    // have one element type.
    for (TControl *c : {static_cast<TControl *>(BExtIntr), static_cast<TControl *>(BAgent),
                        static_cast<TControl *>(BSubunit), static_cast<TControl *>(BCarnetDoc),
                        static_cast<TControl *>(CFactSimplif), static_cast<TControl *>(PDelegat),
                        static_cast<TControl *>(PGestProd), static_cast<TControl *>(LFormatia)})
        c->SetVisible(false);
}

TIntrariDB *TFrmIntrari::Modul() const
{
    return IntrariDB;
}

// Without the module the kind is 0, which matches none of the kinds tested in this window, so the
// tests on kinds come out false instead of failing.
int32_t TFrmIntrari::TipDoc() const
{
    return IntrariDB ? IntrariDB->TipDocument() : 0;
}

// The default is returned when there is no constant store or the constant has no positive Cod. A
// constant that exists but does not hold a whole number gives 0, not the default: with a default
// of 1, an unknown constant gives 1, the text " 12 " gives 12 and "abc" gives 0.
int64_t TFrmIntrari::Constanta(const String &Simbol, int64_t Implicit)
{
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    if (c->Cod <= 0)
        return Implicit;
    int64_t r = 0;
    return TryStrToInt64(Trim(v), r) ? r : 0;
}

// The same rule as in Constanta for the default, but an existing constant is converted by AsFloat.
double TFrmIntrari::ConstantaFloat(const String &Simbol, double Implicit)
{
    if (!KConst)
        return Implicit;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const double v = c->AsFloat();
    return c->Cod <= 0 ? Implicit : v;
}

// An unknown constant and an existing empty one both give an empty text, so the caller cannot tell
// them apart.
String TFrmIntrari::ConstantaText(const String &Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    return c->Cod <= 0 ? String() : v;
}

// ---- the engines' contexts ----

void TFrmIntrari::InitDocArtContext()
{
    // Tells the line engine which tables, columns, panels and callbacks it works with. DocArtObj
    // must exist already, and this has to run before the reception and delivery contexts, which
    // copy TVAInclus from it.
    TIntrariDB *m = Modul();
    const int32_t t = TipDoc();
    DocArtObj->CalculeazaTVA = [this](double v, double p, double &tva) { CalculeazaTVA(v, p, tva); };
    // For kind 3 the entered values include VAT. This must agree with case 3 of CalculeazaTVA,
    // which takes the tax out of the value instead of adding it on top.
    DocArtObj->TVAInclus = t == 3;
    // Associated taxes are invoiced on kinds 1, 2 and 4, and on kind 9 just while the invoice is a
    // pending one.
    DocArtObj->FacturezTaxeAsociate = t == 1 || t == 2 || t == 4 || (t == 9 && m->FactInAsteptare());
    DocArtObj->SetTipIO(1);
    DocArtObj->CodFiscalLkp = BCodFiscal;
    DocArtObj->PanelValoare = PValoare;
    DocArtObj->PanelTVA = PTVA;
    DocArtObj->PanelValDoc = PValDoc;
    DocArtObj->AsocPanelValDoc = PTotalDePlata;
    DocArtObj->Blind = m->KConstBlind;
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->Blind = m->KConstBlind;
        DocArtObj->FSelArt->TipDoc = t;
    }
    DocArtObj->MasterTable = m->IntrTable;
    DocArtObj->DocTable = m->Intrari1;
    DocArtObj->fld_ValDoc = fINTRARI_ValDoc;
    DocArtObj->fld_TVADoc = fINTRARI_TVADoc;
    DocArtObj->ValidSelCont = ValidareCont;
    DocArtObj->fld_CodLinie = fINTRARI1_CodIntr1;
    DocArtObj->fld_Obiect = fINTRARI1_CodObiect;
    DocArtObj->fld_TipLinie = fINTRARI1_TipLinie;
    // The order of the two prices counts: the engine's working price is PU, and PretOrig is its
    // second price.
    DocArtObj->fld_Pret = fINTRARI1_PU;
    DocArtObj->fld_Pret2 = fINTRARI1_PretOrig;
    DocArtObj->fld_Cant = fINTRARI1_Cant;
    DocArtObj->fld_UMSec = fINTRARI1_UMSec;
    DocArtObj->fld_TVA = fINTRARI1_TVA;
    DocArtObj->fld_DenObiect = fINTRARI1_DenObiect;
    DocArtObj->fld_DenUM = fINTRARI1_DenUM;
    DocArtObj->fld_Valoare = fINTRARI1_Valoare;
    DocArtObj->fld_Paritate = fINTRARI1_Paritate;
    DocArtObj->fld_ProcTVA = fINTRARI1_ProcTVA;
    DocArtObj->fld_ContServ = fINTRARI1_ContServ;
    DocArtObj->fld_SimbolContServ = fINTRARI1_SimbolContServ;
    DocArtObj->fld_CodTVA = fINTRARI1_CodTVA;
    DocArtObj->fld_CodAccize = fINTRARI1_CodAccize;
    DocArtObj->fld_CodTaxa1 = fINTRARI1_CodTaxa1;
    DocArtObj->fld_CodTaxa2 = fINTRARI1_CodTaxa2;
    DocArtObj->fld_TipPretMax = fINTRARI1_TipPretMax;
    DocArtObj->fld_PretMax = fINTRARI1_PUMaximal;
    DocArtObj->fld_ProcAdaos = fINTRARI1_ProcAdaos;
    DocArtObj->fld_CoefUM_Cantar = fINTRARI1_CoefUM_Cantar;
    DocArtObj->fld_CodExtern = fINTRARI1_CodExtern;
    DocArtObj->fld_CodIntern = fINTRARI1_CodIntern;
    DocArtObj->fld_CodVamal = fINTRARI1_CodVamal;
    DocArtObj->fld_RotValtaxa = fINTRARI1_RotValTaxa;
    DocArtObj->fld_Taxa = fINTRARI1_Taxa;
    DocArtObj->fld_CodAnalizaNod = fINTRARI1_CodAnalizaNod;
    DocArtObj->BeforeSelectContServ = [this](int64_t c, bool q, bool &ok) { DoBeforeSelectContServ(c, q, ok); };
}

// Prepares the reception engine: it reads the document lines as source and writes receptions to
// NIR, their lines to NirStoc and serials to NirSer. Its own line engine is created at the first
// call and reused later, so the method can be called again when the document kind changes.
void TFrmIntrari::InitNirNegruContext()
{
    if (!NIR_Negru)
        return;
    TIntrariDB *m = Modul();
    TDocArticole *d = NIR_Negru->DocArtObj.get();
    if (!d)
    {
        NIR_Negru->DocArtObj = std::make_unique<TDocArticole>();
        d = NIR_Negru->DocArtObj.get();
    }
    intrarifrm::LeagaLiniiReceptie(d, m->NIR, m->NirStoc);
    d->fld_DenClasa = fNIRSTOC_DenClasa;
    d->TVAInclus = DocArtObj->TVAInclus;
    // When prices include VAT, the tax of a reception line is taken from its document line rather
    // than computed again, so that both show the same tax.
    if (TipDoc() == 3)
        d->CalculeazaTVA = [this](double v, double p, double &tva) { CalculeazaTVANirStoc(v, p, tva); };
    NIR_Negru->KSTOC = m->Intrari1;
    NIR_Negru->TNIRLIVR = m->NIR;
    NIR_Negru->KNIRLIVR = m->NirStoc;
    NIR_Negru->KNIRSER = m->NirSer;
    ContextLiniiSursa(NIR_Negru);
    NIR_Negru->fldKSTOC_PUMaximal = fINTRARI1_PUMaximal;
    NIR_Negru->fldKSTOC_GestImplicita = fINTRARI1_GestImplicita;
    NIR_Negru->fldKSTOC_ProcAdaos = fINTRARI1_ProcAdaos;
    // IndexLocal gives the engine the numbering column of the source lines.
    NIR_Negru->fldKSTOC_Autonumbering = fINTRARI1_IndexLocal;
    NIR_Negru->fldKNIRLIVR_CodTNIRLIVR = fNIRSTOC_CodNir;
    // Each reception line remembers the code of the document line it came from; the engine and
    // CalculeazaTVANirStoc both rely on this link.
    NIR_Negru->fldKNIRLIVR_CodKSTOC = fNIRSTOC_CodIntr1;
    // The names cross here: the engine's first quantity is the supplier's, CantFurn, and its
    // second one is the received CantNir.
    NIR_Negru->fldKNIRLIVR_Cant = fNIRSTOC_CantFurn;
    NIR_Negru->fldKNIRLIVR_Cant2 = fNIRSTOC_CantNir;
    NIR_Negru->fldKNIRLIVR_CodIoArt = fNIRSTOC_CodIoArt;
    NIR_Negru->fldKNIRLIVR_Paritate = fNIRSTOC_Paritate;
    NIR_Negru->fldKNIRLIVR_Pret = fNIRSTOC_Pret;
    NIR_Negru->fldKNIRLIVR_PUMAximal = fNIRSTOC_PUMaximal;
    NIR_Negru->fldKNIRLIVR_PretAchiz = fNIRSTOC_PretAchiz;
    NIR_Negru->fldKNIRLIVR_Adaos = fNIRSTOC_Adaos;
    NIR_Negru->fldKNIRLIVR_ProcTVA = fNIRSTOC_ProcTVA;
    NIR_Negru->fldKNIRLIVR_ProcAdaos = fNIRSTOC_ProcentAdaos;
    NIR_Negru->fldKNIRLIVR_CodLocatie = fNIRSTOC_CodLocatie;
    NIR_Negru->fldKNIRLIVR_D1 = fNIRSTOC_D1;
    NIR_Negru->fldKNIRLIVR_D2 = fNIRSTOC_D2;
    NIR_Negru->fldKNIRLIVR_D3 = fNIRSTOC_D3;
    NIR_Negru->fldKNIRLIVR_RelatieUM1 = fNIRSTOC_RelatieUM1;
    NIR_Negru->fldKNIRLIVR_CantUM1 = fNIRSTOC_CantUM1;
    NIR_Negru->fldKNIRLIVR_UM1 = fNIRSTOC_UM1;
    NIR_Negru->fldKNIRLIVR_DenObiect = fNIRSTOC_Denobiect;
    NIR_Negru->fldKNIRLIVR_CodObiect = fNIRSTOC_CodObiect;
    NIR_Negru->fldKNIRLIVR_UMSec = fNIRSTOC_UMSec;
    NIR_Negru->fldKNIRLIVR_DenUM = fNIRSTOC_DenUM;
    NIR_Negru->fldKNIRLIVR_IndexMaster = fNIRSTOC_IndexMaster;
    NIR_Negru->fldTNIRLIVR_CodTNIRLIVR = fNIR_CodNir;
    NIR_Negru->fldTNIRLIVR_Gest = fNIR_Gest;
    // On when the constant is 1 and also when it is not defined, since the default given is 1; any
    // other number turns it off.
    NIR_Negru->NirUMPrincipala = Constanta("NirUMPrincipala", 1) == 1;
    // The engine calls back here to fill a reception line from its document line: location, units,
    // serial kind and accounting type are decided in that method, not in the engine.
    NIR_Negru->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { Sincronizare_Intrari1_Nirstoc(a, b); };
    NIR_Negru->AfterReceptiePeSeriiDone = [this](TObject *s) { AfterSeriiIntroduse(s); };
    NIR_Negru->ViewIoArt1 = ViewIoArt1;
}

// The delivery counterpart of InitNirNegruContext: the same source lines, but headers in Livr and
// lines in LivrTot. It sets no VAT callback and no serial table.
void TFrmIntrari::InitNirRosuContext()
{
    if (!NIR_Rosu)
        return;
    TIntrariDB *m = Modul();
    if (!NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj = std::make_unique<TDocArticole>();
    TDocArticole *d = NIR_Rosu->DocArtObj.get();
    d->TVAInclus = DocArtObj->TVAInclus;
    d->MasterTable = m->Livr;
    d->DocTable = m->LivrTot;
    d->fld_CodLinie = fLIVRTOT_CodLivrTot;
    d->fld_Obiect = fLIVRTOT_CodObiect;
    d->fld_Cant = fLIVRTOT_Cant;
    d->fld_UMSec = fLIVRTOT_UmSec;
    d->fld_DenObiect = fLIVRTOT_DenObiect;
    d->fld_DenUM = fLIVRTOT_DenUM;
    d->fld_Paritate = fLIVRTOT_Paritate;
    // For deliveries the working price is the registration price, and the acquisition price is the
    // second one.
    d->fld_Pret = fLIVRTOT_PretInreg;
    d->fld_Pret2 = fLIVRTOT_PretAchiz;
    NIR_Rosu->KSTOC = m->Intrari1;
    NIR_Rosu->TNIRLIVR = m->Livr;
    NIR_Rosu->KNIRLIVR = m->LivrTot;
    ContextLiniiSursa(NIR_Rosu);
    NIR_Rosu->fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
    // CodIesInt1 receives the CodIntr1 of the document line. Despite its name it is the link back
    // to the input line here.
    NIR_Rosu->fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
    NIR_Rosu->fldKNIRLIVR_Cant = fLIVRTOT_Cant;
    NIR_Rosu->fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
    NIR_Rosu->fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
    NIR_Rosu->fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
    NIR_Rosu->fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
    NIR_Rosu->fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
    NIR_Rosu->fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
    NIR_Rosu->fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
    NIR_Rosu->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { Sincronizare_Intrari1_LivrTot(a, b); };
}

void TFrmIntrari::InitDiscObjContext()
{
    if (!DiscObj)
        return;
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
    // Discount lines of kind 2 carry no VAT under two of the conditions that also zero it in
    // CalculeazaTVA. If one of those conditions changes, both places need it, or a discount would
    // be taxed differently from the goods it reduces.
    DiscObj->TVANull = TipDoc() == 2 && (Constanta("AVIZFARATVANEEX", 1) == 1 || Modul()->FactInAsteptare());
    // Called last, when the column positions and the VAT choice are already set.
    DiscObj->FilterManDataSets();
}

// ---- VAT ----

bool CodFiscalFaraPrefix(const String &Text)
{
    // True when the trimmed text consists of digits alone: "123456" passes, while "RO123456", "12
    // 34" and an empty text do not. DocumentFaraTVA uses it to recognise a supplier whose code has
    // no country prefix.
    const String t = Trim(Text);
    if (t.isEmpty())
        return false;
    for (int i = 1; i <= Length(t); ++i)
        if (!t[i - 1].isDigit())
            return false;
    return true;
}

// A document has no VAT on either of two grounds: the check for suppliers without a prefix is on
// and the chosen fiscal code is all digits, or the VAT kind is 5, 6 or 7. The first ground reads
// the caption of BCodFiscal, so the control must already show the code of the current partner.
bool TFrmIntrari::DocumentFaraTVA()
{
    TDataSet *h = Modul()->IntrTable;
    // The test for a code above 0 matters: a document without a chosen fiscal code is not taken
    // for one of a supplier without VAT.
    if (CheckFurnizorFaraRO && h->Fields(fINTRARI_CodFiscal)->AsLargeInt() > 0 && CodFiscalFaraPrefix(BCodFiscal->Caption()))
        return true;
    const int64_t tip = h->Fields(fINTRARI_TipTVA)->AsLargeInt();
    return tip == 5 || tip == 6 || tip == 7;
}

// Computes the VAT of a line from its value and rate, by document kind. For kinds 1 and 9 a value
// of 200 at 19 percent gives 200 x 19 / 100 = 38. The line engine calls it through the callback
// set in InitDocArtContext.
void TFrmIntrari::CalculeazaTVA(double Valoare, double ProcTVA, double &TVA)
{
    TIntrariDB *m = Modul();
    // The special rate replaces the line's own rate before anything else is decided. The document
    // may still end up without VAT through the supplier check that follows.
    if (m->IntrTable->Fields(fINTRARI_TipTVA)->AsLargeInt() == 9)
        ProcTVA = ConstantaFloat("ProcTVAArt315", 1);
    if (DocumentFaraTVA())
    {
        TVA = 0;
        return;
    }
    switch (TipDoc())
    {
    case 1:
    case 9:
        TVA = Valoare * ProcTVA / 100;
        break;
    case 2:
        // Kind 2 is taxed when none of these exceptions holds. Custody is read from the current
        // row of Intrari1, so the table must stand on the line being computed.
        if (Constanta("AvizFaraTVANeex", 1) == 1 || m->FactInAsteptare() || ExclusCalculTVAAviz() ||
            m->Intrari1->Fields(fINTRARI1_Custodie)->AsLargeInt() == 1)
            TVA = 0;
        else
            TVA = Valoare * ProcTVA / 100;
        break;
    // At 19 percent a value of 119 holds 119 x 19 / 119 = 19 of VAT, where kind 1 would add 22.61.
    // The test avoids a division by 0 for a rate of -100.
    case 3:
        // the VAT a value that includes it holds: V x p/100 / (p/100 + 1), computed as V x p / (p + 100)
        TVA = ProcTVA + 100 == 0 ? 0 : Valoare * ProcTVA / (ProcTVA + 100);
        break;
    // Other kinds, among them 6 and 7, and the kind 0 of a window without a module, have no VAT.
    default:
        TVA = 0;
        break;
    }
}

// Ignores the value and rate it is given and returns the VAT for one unit of the matching document
// line: a line with VAT 38 for 4 pieces gives 9.5. The result stays 0 when no line matches or its
// quantity is 0.
void TFrmIntrari::CalculeazaTVANirStoc(double, double, double &TVA)
{
    TVA = 0;
    TIntrariDB *m = Modul();
    const int64_t linie = m->NirStoc->Fields(fNIRSTOC_CodIntr1)->AsLargeInt();
    TMemTable c(nullptr);
    // A cloned cursor searches the lines, so that neither the current document line nor its grid
    // moves while a reception line is computed.
    c.CloneCursor(*m->Intrari1);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_CodIntr1)->AsLargeInt() == linie)
        {
            const double cant = c.Fields(fINTRARI1_Cant)->AsFloat();
            if (cant != 0)
                TVA = c.Fields(fINTRARI1_TVA)->AsFloat() / cant;
            return;
        }
}

// ---- rate and rest to pay ----

void TFrmIntrari::SetCursDocument()
{
    const int32_t t = TipDoc();
    // Kinds 6 and 7 keep the rate they have.
    if (t == 6 || t == 7)
        return;
    const int64_t banca = Constanta("BancaCursTrezor");
    TDataSet *h = Modul()->IntrTable;
    // A rate needs a bank and a date. The date is tested both for null and for 0, because either
    // can stand for an empty date; in these cases the present rate is left as it is.
    if (banca == 0 || h->Fields(fINTRARI_DataDoc)->IsNull() || h->Fields(fINTRARI_DataDoc)->AsFloat() == 0)
        return;
    const double curs = GetCursMoneda(int32_t(h->Fields(fINTRARI_Moneda)->AsLargeInt()), int32_t(banca),
                                      h->Fields(fINTRARI_DataDoc)->AsString());
    Edit(h);
    h->Fields(fINTRARI_Curs)->SetAsFloat(QlvRound(curs, 4));
}

void TFrmIntrari::SetRestPlata(double Value)
{
    FRestPlataDoc = Value;
    String s = FormatFloat("#,##0.00", Value);
    if (Modul() && Modul()->KConstBlind)
        s = StringOfChar('*', Length(s));
    PRestPlata->SetCaption(s);
}

// Gives V for an advance account and R for a guarantee account; for other accounts the caller's
// character stays unchanged, so it must be set before the call. The advance test comes first and
// wins if an account is in both groups. The accounts are those of IoPartDoc, so the partner has to
// be chosen already.
void TFrmIntrari::GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu)
{
    int32_t icont = 0, ipart = 0;
    TDataSet *io = Modul()->IoPartDoc;
    if (EsteContAvansFactura(io, ContServiciu, icont, ipart))
        CharServiciu = 'V';
    else if (EsteContGarantieFactura(io, ContServiciu, icont, ipart))
        CharServiciu = 'R';
}

void TFrmIntrari::AfterSelectGest(TObject *)
{
    // Sets the date to the value it already has, which runs the window's date handling again after
    // the store has changed.
    SetDataDocument(Modul()->IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime());
    // the ordered recipes are those of the document's date
    if (DCProdComp && DCProdComp->EnsureConnected())
        if (TDataSet *v = DCProdComp->DataSet())
        {
            // An open data set keeps the rows it has read; closing and opening it reads them again
            // for the date.
            v->Close();
            v->Open();
        }
}

// ---- the partner ----

void TFrmIntrari::DCPartConnect(TObject *)
{
    // The views are attached at the first call. Later calls skip this part and just renew the
    // partner validator for the current document kind.
    if (!DCPart->DataSet())
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        // Gives the view the window class for editing a partner, created with the owner the view
        // passes in.
        DBPart->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPart(o); });
        DCPart->SetDataSet(DBPart->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
        // the chosen partner's locations and fiscal codes, each one use of the partner module
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DsLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(intptr_t(this) & 0x3FFFFFFF));
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DSCodFiscal->SetDataSet(DBPart->ViewMicCodFisc->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    const int32_t t = TipDoc();
    if (t == 6 || t == 7)
        return;
    // The validator is rebuilt at each connection, and deleting a null pointer does nothing at the
    // first one. Kinds 6 and 7 have left before this, so they get no new validator, and other code
    // must test ValidarePart for null.
    delete ValidarePart;
    ValidarePart = new TValidarePartener(DCPart->DataSet());
    ValidarePart->AfterPartSelected = [this](TDataSet *d) { AfterPartenerSelectat(d); };
    // Blocked partners can be chosen unless the constant is 2; an undefined constant allows them.
    ValidarePart->CanChooseBlocked = Constanta("AllowPartBlocat", 1) != 2;
}

// The validator calls this after a choice. The header part runs just when the partner differs from
// the one in the header, so it has to come before the new partner is written there. Choosing the
// same partner again refreshes nothing but the accounts in IoPartDoc.
void TFrmIntrari::AfterPartenerSelectat(TDataSet *DataSet)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    const int64_t part = DataSet->FieldByName("CodPart")->AsLargeInt();
    if (part != h->Fields(fINTRARI_Partener)->AsLargeInt())
    {
        Edit(h);
        const int64_t moneda = DataSet->FieldByName("CodMoneda")->AsLargeInt();
        if (h->Fields(fINTRARI_Moneda)->AsLargeInt() != moneda)
            h->Fields(fINTRARI_Moneda)->SetAsLargeInt(moneda);
        // VAT on collection follows the partner on a new document; an existing one keeps its own
        // flags. If the branch itself applies it by default, TVAIncasare is left alone and
        // TVAIncasare_F still takes the partner's flag.
        if (m->IntrTable->NetState() == dsNetInsert)
        {
            const int64_t inc = DataSet->FieldByName("TVALAIncasare")->AsLargeInt();
            if (!ImplicitCuTVAIncasare())
                h->Fields(fINTRARI_TVAIncasare)->SetAsLargeInt(inc);
            h->Fields(fINTRARI_TVAIncasare_F)->SetAsLargeInt(inc);
        }
        // Split VAT changes when three things hold: the check box is visible, the partner's value
        // differs and the document has no settled obligations. The database question comes last,
        // so it is asked when the first two hold.
        const int64_t split = DataSet->FieldByName("SplitTVA")->AsLargeInt();
        if (CSplitTVA->Visible() && split != h->Fields(fINTRARI_SplitTVA)->AsLargeInt() &&
            !DocCuObligatiiStinse(TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), nullptr, true))
            h->Fields(fINTRARI_SplitTVA)->SetAsLargeInt(split);
        // The rate depends on the currency, so it is looked up after Moneda has been written, and
        // not at all for currency 0.
        if (h->Fields(fINTRARI_Moneda)->AsLargeInt() != 0)
            SetCursDocument();
        // Just a notice that the supplier has paid advances; the choice goes on whatever the user
        // reads.
        if (Constanta("ExistaAvansFurn") == 1 && ExistaAvansFurn(int32_t(part)))
            MultiLangMsgDlg("``Furnizorul are avansuri platite", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
    TDataSet *io = m->IoPartDoc;
    Edit(io);
    io->Fields(0)->SetAsLargeInt(part);
    TDataSet *cfg = ValidarePart ? ValidarePart->DecrContPart.get() : nullptr;
    if (cfg && cfg->Active())
        for (int i = 1; i < io->FieldCount(); ++i)
            if (TField *f = cfg->FindField(io->Fields(i)->FieldName()))
                io->Fields(i)->SetValue(f->Value());
    io->Post();
}

// Completes the header after a supplier is chosen: fiscal code, days to the due date and seat. It
// also reloads the fiscal codes and seats for the new partner. The first field of the given row
// must be the partner's code.
void TFrmIntrari::DoAfterFurnSelectat(TDataSet *DataSet)
{
    TDataSet *h = Modul()->IntrTable;
    Edit(h);
    h->Fields(fINTRARI_CodFiscal)->SetAsLargeInt(DataSet->FieldByName("Cod_CodFiscal")->AsLargeInt());
    int64_t zile = DataSet->FieldByName("ScadentaC")->AsLargeInt();
    const int64_t creare = Constanta("ZileScadFurnCreare", 1);
    // Without days on the supplier, they are counted from today instead of the document date. With
    // 30 days and a document dated 5 days ago, 30 + 5 = 35 is stored, and 35 days after the
    // document date is 30 days from now. Floor drops the time of day, and with an invalid date the
    // days stay 0.
    if (zile == 0 && creare > 0)
    {
        TField *data = h->Fields(fINTRARI_DataDoc);
        if (TestAsDateTime(data, 0, "Introdu data document !!", RData))
            zile = creare + int64_t(std::floor(double(Date()) - std::floor(data->AsFloat())));
    }
    h->Fields(fINTRARI_ScadentaC)->SetAsLargeInt(zile);
    const int64_t part = DataSet->Fields(0)->AsLargeInt();
    // The new partner is set before the two lists are closed and opened below, so that they are
    // read for this partner and not for the previous one.
    SetPartenerCurent_CF(part);
    SetPartenerCurent_Locatii(part);
    // The lists may not be attached yet if the partner was set without opening its selector;
    // connecting here gives them their views.
    if (!DsLocatii->DataSet())
        DCPartConnect(this);
    for (TDataSource *s : {static_cast<TDataSource *>(DSCodFiscal), static_cast<TDataSource *>(DsLocatii)})
        if (TDataSet *d = s->DataSet())
        {
            d->Close();
            d->Open();
        }
    TDataSet *loc = DsLocatii->DataSet();
    // A seat already in the document is respected. A single seat is taken without asking, and with
    // several the click on BSediu opens the choice for the user.
    if (loc && loc->Active() && !loc->IsEmpty() && h->Fields(fINTRARI_CodLocatie)->AsLargeInt() == 0)
    {
        if (loc->RecordCount() == 1)
        {
            h->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(loc->Fields(0)->AsLargeInt());
            AfterLocatieChoosen(loc);
        }
        else
            BSediu->Click();
    }
}

// ---- receipt and delivery lines from their document line ----

void TFrmIntrari::Sincronizare_Intrari1_Nirstoc(TDataSet *DataSet1, TDataSet *)
{
    // Fills the current reception line from its document line and from the article's master data.
    // Later steps overwrite earlier ones, so their order is part of the rule: the line's own
    // location beats the object's, and the article's units beat the object's. The row is left in
    // edit state; posting it is up to the caller.
    TIntrariDB *m = Modul();
    TDataSet *s = m->NirStoc;
    auto F = [s](int c) { return s->Fields(c); };
    Edit(s);
    for (auto [d, n] : {std::pair{fINTRARI1_D1, fNIRSTOC_D1}, std::pair{fINTRARI1_D2, fNIRSTOC_D2},
                        std::pair{fINTRARI1_D3, fNIRSTOC_D3}})
        F(n)->SetValue(DataSet1->Fields(d)->Value());
    // Tested as text, since an empty date read as a date would be stored as day 0; a line without
    // an expiry date leaves the present one untouched.
    if (!DataSet1->Fields(fINTRARI1_TG)->AsString().isEmpty())
        F(fNIRSTOC_TG)->SetAsDateTime(DataSet1->Fields(fINTRARI1_TG)->AsDateTime());
    const int64_t obiect = F(fNIRSTOC_CodObiect)->AsLargeInt();
    {
        TQlvDBSQLTable cli(nullptr);
        // The partner's own code for the object, if one is recorded; the query table closes at the
        // end of this block.
        if (GetRecordNArtCli(obiect, m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt(), cli))
            F(fNIRSTOC_CodExternCli)->SetAsString(cli.FieldByName("CodExtern")->AsString());
    }
    if (KConst && KConst->SetRecordNartObj(obiect))
    {
        TDataSet *o = KConst->GetNArtObj();
        auto cp = [&](int n, const char *nume)
        {
            // A field the object record lacks is skipped, and the reception line keeps its value.
            if (TField *f = o->FindField(nume))
                F(n)->SetValue(f->Value());
        };
        cp(fNIRSTOC_Masa, "Masa");
        cp(fNIRSTOC_Volum, "Volum");
        cp(fNIRSTOC_RotLei, "Rotunjire");
        cp(fNIRSTOC_RotValuta, "RotValuta");
        cp(fNIRSTOC_RelatieUM1, "RelatieUM1");
        cp(fNIRSTOC_PretReferinta, "PretReferinta");
        cp(fNIRSTOC_CodExtern, "CodExtern");
        cp(fNIRSTOC_CodIntern, "CodIntern");
        const int64_t loc = o->FindField("LocatieImplicita") ? o->FieldByName("LocatieImplicita")->AsLargeInt() : 0;
        const int64_t gest = m->NIR->Fields(fNIR_Gest)->AsLargeInt();
        // While remaining quantities are being inserted, the default location is accepted just if
        // it belongs to the store of the reception. Otherwise it is taken unchecked, and a 0
        // clears the location.
        if (NIR_Negru && NIR_Negru->InInsertResturi)
        {
            if (loc != 0 && gest != 0 && Locatia_Apartine_Gestiunii(loc, gest))
                F(fNIRSTOC_CodLocatie)->SetAsLargeInt(loc);
        }
        else
            F(fNIRSTOC_CodLocatie)->SetAsLargeInt(loc);
        // A location given on the document line is the user's own and replaces the default chosen
        // above.
        if (DataSet1->Fields(fINTRARI1_LocatieImplicita)->AsLargeInt() != 0)
            F(fNIRSTOC_CodLocatie)->SetAsLargeInt(DataSet1->Fields(fINTRARI1_LocatieImplicita)->AsLargeInt());
    }
    const int64_t art = GetArtOfObject(obiect);
    // An object without an article record gets serial kind 0 and the method ends here, so the
    // accounting type, class and units are not filled.
    if (!KConst || !KConst->SetRecordNart(art))
    {
        F(fNIRSTOC_TipSerie)->SetAsInteger(0);
        return;
    }
    TDataSet *a = KConst->GetNArt();
    auto A = [a](const char *n) -> TField * { return a->FindField(n); };
    const int64_t codNirStoc = F(fNIRSTOC_CodNirStoc)->AsLargeInt();
    const bool schimbare = NIR_Negru && NIR_Negru->DocArtObj && NIR_Negru->DocArtObj->SchimbareCodObiect;
    // The serial kind follows the article for an unsaved line, after the object has changed, or
    // while nothing was delivered from the line. Once there are deliveries it stays, because they
    // were made under the old kind. The delivery count comes last, so an unsaved line needs no
    // query.
    if (A("TipSerie") && (codNirStoc < 1 || schimbare || GetNumarLivrariDinNir(codNirStoc) == 0))
        F(fNIRSTOC_TipSerie)->SetAsLargeInt(A("TipSerie")->AsLargeInt());
    // the accounting type of the receipt
    int64_t ioart = TipDoc() == 7 ? Constanta("CodIoArtIntrariNP", 1) : 0;
    if (ioart == 0)
        ioart = Constanta("CodIoArtIntrari", 1);
    if (ioart == 0)
    {
        TDataSet *o = KConst->GetNArtObj();
        ioart = o->FindField("ContImplicit") ? o->FieldByName("ContImplicit")->AsLargeInt() : 0;
    }
    if (ioart == 0)
    {
        // The reception's store comes first; the article's default store stands in when the
        // reception has none.
        int64_t gest = m->NIR->Fields(fNIR_Gest)->AsLargeInt();
        if (gest == 0 && A("GestImplicita"))
            gest = A("GestImplicita")->AsLargeInt();
        if (gest != 0)
            ioart = GetTipContabilImplicitGestiune(gest);
    }
    bool valid = true;
    if (ValidareIoArt && ValidareIoArt->DataSetLuna())
    {
        TDataSet *v = ValidareIoArt->DataSetLuna();
        if (!v->Active())
            v->Open();
        // The filter is removed before the search, since Locate would miss a type that the filter
        // hides.
        v->SetFiltered(false);
        if (v->Locate("CodIoArt", Variant(ioart), {}) && v->FindField("NrLinkuri") &&
            v->FieldByName("NrLinkuri")->AsLargeInt() >= 1)
        {
            int32_t tip = int32_t(ioart);
            // With the constant at 2 the type is accepted without a check. Otherwise
            // CheckMachetaIsValida receives tip as a variable and may put another type in it,
            // which is why ioart is read back afterwards. If the type is refused, the reception
            // line keeps the one it had.
            valid = Constanta("TipIOArtEchiv", 1) == 2 || ValidareIoArt->CheckMachetaIsValida(tip);
            ioart = tip;
        }
    }
    if (valid)
        F(fNIRSTOC_CodIoArt)->SetAsLargeInt(ioart);
    if (A("Den_Clasea"))
        F(fNIRSTOC_DenClasa)->SetAsString(A("Den_Clasea")->AsString());
    // These come from the article, after the object's fields, so RelatieUM1 written earlier is
    // replaced when the article has that field.
    for (auto [n, nume] : {std::pair{fNIRSTOC_UM1, "UM1"}, std::pair{fNIRSTOC_UM2, "UM2"},
                           std::pair{fNIRSTOC_RelatieUM1, "RelatieUM1"}})
        if (A(nume))
            F(n)->SetValue(A(nume)->Value());
    // On kind 6, RestFact of a document line carries the code of a serial. One NirSer row is added
    // for it with the full quantity of the line and the serial's text from NSERII. During an
    // import this step is left out.
    if (TipDoc() == 6 && F(fNIRSTOC_TipSerie)->AsLargeInt() != 0 && DataSet1->Fields(fINTRARI1_RestFact)->AsFloat() != 0 &&
        !flgFromImport)
    {
        TDataSet *ser = m->NirSer;
        const int64_t codSerie = int64_t(DataSet1->Fields(fINTRARI1_RestFact)->AsFloat());
        ser->Append();
        ser->Fields(fNIRSER_CantNir)->SetAsFloat(DataSet1->Fields(fINTRARI1_Cant)->AsFloat());
        ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(codSerie);
        ser->Fields(fNIRSER_Serie)->SetAsString(GetDenumire(codSerie, "CODSERIE", "SERIE", "NSERII"));
        ser->Post();
    }
}

// Works on the current row of LivrTot and ignores both arguments, so that table must stand on the
// line to fill. Store, accounting type and units come from the article, and a field it lacks
// counts as 0.
void TFrmIntrari::Sincronizare_Intrari1_LivrTot(TDataSet *, TDataSet *)
{
    TDataSet *l = Modul()->LivrTot;
    Edit(l);
    const int64_t art = GetArtOfObject(l->Fields(fLIVRTOT_CodObiect)->AsLargeInt());
    if (KConst && KConst->SetRecordNart(art))
    {
        TDataSet *a = KConst->GetNArt();
        auto v = [a](const char *n) -> int64_t { return a->FindField(n) ? a->FieldByName(n)->AsLargeInt() : 0; };
        const int64_t gest = v("GestImplicita"), ioart = v("ContImplicit");
        l->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        l->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioart);
        l->Fields(fLIVRTOT_UM1)->SetAsLargeInt(v("UM1"));
        l->Fields(fLIVRTOT_RelatieUM1)->SetAsLargeInt(v("RelatieUM1"));
        l->Fields(fLIVRTOT_UM2)->SetAsLargeInt(v("UM2"));
        // Both names go into one field with a carriage return between them, which puts them on two
        // lines in the delivery grid.
        l->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(ioart));
        TDataSet *io = ViewIoArt1 ? ViewIoArt1->View() : nullptr;
        if (ioart != 0 && io)
        {
            if (!io->Active())
                io->Open();
            // Price difference, VAT flag and MG are copied when the accounting type is found;
            // otherwise the line keeps its earlier values.
            if (io->Locate("CodIoArt", Variant(ioart), {}))
            {
                l->Fields(fLIVRTOT_DifPret)->SetValue(io->FieldByName("DIFPRET")->Value());
                l->Fields(fLIVRTOT_AreTVANeex)->SetValue(io->FieldByName("ARETVANEEX")->Value());
                l->Fields(fLIVRTOT_MG)->SetValue(io->FieldByName("MG")->Value());
            }
        }
    }
    // Stands after the copy above because it depends on the MG just read: lines with MG 5 count as
    // having their stock settled.
    if (l->Fields(fLIVRTOT_MG)->AsLargeInt() == 5)
        l->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
}

// The engine follows the new reception first, then the number book is told of the change. Either
// may be missing, and the other is still served.
void TFrmIntrari::NirAfterScroll(TDataSet *DataSet)
{
    if (NIR_Negru)
        NIR_Negru->TNIRLIVRAfterScroll(DataSet);
    if (Modul()->CarnetReceptii)
        Modul()->CarnetReceptii->RecordChange();
}

// The same pair of steps for deliveries, with the delivery engine and its own number book.
void TFrmIntrari::LivrAfterScroll(TDataSet *DataSet)
{
    if (NIR_Rosu)
        NIR_Rosu->TNIRLIVRAfterScroll(DataSet);
    if (Modul()->CarnetLivrari)
        Modul()->CarnetLivrari->RecordChange();
}

void TFrmIntrari::Inregistrarereclamatie1Click(TObject *)
{
    // Stand-in: CRM, complaints and attachments: TQlvDocStatus.DoReclamatie records nothing yet
    MultiLangMsgDlg("Inregistrarea reclamatiilor nu este disponibila", String(), mtInformation, taCenter, {mbOK},
                    mbOK, 0);
}

// ---- the window's services the later share refines ----


bool TFrmIntrari::ImplicitCuTVAIncasare()
{
    const int64_t sub = Modul()->IntrTable->Fields(fINTRARI_Subunitate)->AsLargeInt();
    const int32_t marca = KConst ? KConst->Filiala_ISTVAIncasare(sub) : 0;
    // The branch decides first: 2 means yes, and 0 means it has no mark of its own, so the
    // constant IsTVAIncasare decides. Any other mark means no, whatever the constant says.
    return marca == 2 || (marca == 0 && Constanta("IsTVAIncasare") == 1);
}

// Called by the seat selector on return and by DoAfterFurnSelectat for a single seat. A data set
// that is null, closed or empty changes nothing, so callers need not test it.
void TFrmIntrari::AfterLocatieChoosen(TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active() || DataSet->IsEmpty())
        return;
    // the seat's country and EU flag (the e-Transport operation types follow them)
    TDataSet *h = Modul()->IntrTable;
    Edit(h);
    if (TField *t = DataSet->FindField("Tara"))
        h->Fields(fINTRARI_SimbAutoTara)->SetAsString(t->AsString());
    if (TField *u = DataSet->FindField("UE"))
        h->Fields(fINTRARI_PartComunitar)->SetAsInteger(u->AsInteger());
}

double TFrmIntrari::ConstProcAdaos()
{
    return ConstantaFloat("ProcentAdaos");
}


bool TFrmIntrari::CanEditPUMaximal()
{
    // only a maximal price of kinds 1 to 3 is locked, and the setting may free it: asked only for those (the line's
    // every change asks whether the field may be edited)
    const int64_t t = Modul()->Intrari1->Fields(fINTRARI1_TipPretMax)->AsLargeInt();
    if (!(t == 1 || t == 2 || t == 3))
        return true;
    return Constanta("CanEditPUMaximal") == 1;
}

// Applies to kind 1 alone, with the constant at 1, 3 or 4; a value of 2 does not count as
// analysing the sale price.
bool TFrmIntrari::AnalizaPretVanzare()
{
    const int64_t c = Constanta("PretVanzDinNIR");
    return TipDoc() == 1 && (c == 1 || c == 3 || c == 4);
}

// ---- transport links and printed lists ----

void TFrmIntrari::BTransportClick(TObject *)
{
    // The click is ignored while Operat is 0, so transport links can be opened just for a document
    // that has this mark.
    if (Modul()->IntrTable->Fields(fINTRARI_Operat)->AsLargeInt() == 0)
        return;
    // The window has no owner, so the smart pointer alone frees it. The global pointer is valid
    // during ShowModal and cleared before the window is freed; if ShowModal raises an error, the
    // window's destructor clears it.
    std::unique_ptr<TETranspDocLink> f(new TETranspDocLink(nullptr));
    ETranspDocLink = f.get();
    f->ShowModal();
    ETranspDocLink = nullptr;
}

void TFrmIntrari::bPrintAutoFactClick(TObject *)
{
    // The list number depends on the document kind and is put on the button's tag before the
    // version is asked for, since that call receives the button too. When the call returns false
    // nothing is printed.
    const int32_t id = TListAutoFact::ListId(TipDoc());
    bPrintAutoFact->SetTag(id);
    if (!CereVerLista(id, bPrintAutoFact, false, "Versiuni posibile", false))
        return;
    TListAutoFact l(Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), TipDoc(), id, bPrintAutoFact, false);
    l.DoListare(String());
}

