// The order window's resource (its controls, grids, menus with their quick-button tags and its lookups), the kinds
// it edits, and what its creation reads and builds and its destruction frees.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "documents/CarneteDoc.h"

#include "documents/ControaleDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "integrations/packing/PackingFrm.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// Builds the order window and adapts it to the kind of order the module holds. The constructor
// creates the controls, grids and menus, then, if the module ComandDB exists, connects its header
// table and runs QlvDBEditFormCreate, which reads constants and rights, shows or hides what the
// document type needs and creates the helper objects. Later code finds menu entries by caption and
// line columns by rule name, so those texts act as keys. QlvDBEditFormDestroy frees the helpers
// and detaches the window from the module, which lives longer than the window.
TFrmComenzi *FrmComenzi = nullptr;
TESelArtOferta *ESelArtOfe = nullptr;
TESelArtContract *ESelArtContr = nullptr;

using namespace intrarifrm;
using doccontrole::Camp;
using doccontrole::Selector;
using doccontrole::Suma;
using iesirifrm::In;

namespace
{
// Searches depth first: an item is compared before its own submenu is entered, and the first match
// wins. The comparison is exact, so case, accelerator marks and trailing spaces count. An entry
// inside a submenu, such as a courier under "Curierat", is found by the recursive call; nullptr
// means that no level holds the caption.
TMenuItem *CautaCaption(TMenuItem *Item, const String &Caption)
{
    for (int i = 0; i < Item->Count(); ++i)
    {
        TMenuItem *x = Item->Items(i);
        if (x->Caption() == Caption)
            return x;
        if (TMenuItem *y = CautaCaption(x, Caption))
            return y;
    }
    return nullptr;
}
} // namespace

// Works only from its arguments and reads nothing from the window. The number in the result can
// differ from TipDoc: FelComanda(18, 1, ...) gives 103 with the prefix "DL", while FelComanda(18,
// 0, ...) gives 18 with an empty prefix. Code that takes the number from the result must therefore
// not assume it is the type it passed in.
TFelComanda TFrmComenzi::FelComanda(int32_t TipDoc, int32_t DispLivrare, int32_t TipTranzactie, bool DinSubunitati)
{
    switch (TipDoc)
    {
    case 8:
        // DispLivrare 4 changes the whole record, number 107 and prefix "DI" included. DispLivrare
        // 3 keeps the ordinary supplier order and changes only the last text to "ANGAJAMENT";
        // other values leave that text empty.
        if (DispLivrare == 4)
            return {"Dispozitie de incarcare", 107, "DI", true, "CENCMDFURN"};
        return {"Comenzi catre furnizori", 8, String(), true, DispLivrare == 3 ? "ANGAJAMENT" : String()};
    case 18:
        if (DispLivrare == 1)
            return {"Dispozitii de livrare", 103, "DL", true, "CENCMDCLI"};
        // Unlike the delivery disposition above, which moves to number 103, the production
        // disposition keeps number 18 and is told apart from a plain customer order by its prefix
        // "DP" and its last text.
        if (DispLivrare == 2)
            return {"Dispozitie de productie pe stoc", 18, "DP", true, "DISPPROD"};
        return {"Comenzi de la clienti", 18, String(), true, String()};
    case 43:
        return {"Comenzi de la gestiuni", 43, String(), true, String()};
    case 44:
        // DinSubunitati is read only for type 44, where it selects the title; number, prefix and
        // the other values stay the same in both directions.
        return {DinSubunitati ? "Comenzi de la subunitati" : "Comenzi catre subunitati", 44, String(), true, String()};
    case 53:
        if (TipTranzactie == 1)
            return {"Comanda de mentenanta utilaje", 53, String(), true, "CMDREP"};
        return {"Comenzi interne - articole compuse", 53, String(), true, String()};
    case 57:
        return {"Custodie delegat", 57, String(), true, String()};
    case 60:
        return {"Dispozitie de livrare comenzi de la subunitati", 103, "DL", true, String()};
    case 65:
        // The three reversal types 65, 66 and 88 return the number of the order type they reverse,
        // 18, 8 and 44, each with a prefix of its own. They also return false where the ordinary
        // kinds return true.
        return {"Stornare articole comandate", 18, "Cc", false, String()};
    case 66:
        return {"Stornare articole comandate la furnizori", 8, "Cf", false, "CMDFURN"};
    case 88:
        return {"Stornare articole comandate catre subunitati", 44, "Cs", false, "-"};
    case 92:
        return {"Comanda service auto", 92, String(), true, String()};
    default:
        // An unknown type raises no error: it gets its own number back with an empty title, so a
        // caller can recognise it by the empty title.
        return {String(), TipDoc, String(), false, String()};
    }
}

// The window can be built without the module: it then has its controls but no header table, and
// QlvDBEditFormCreate is not run. With the module present, that method is called last, because it
// relies on the controls, columns and menu entries made before it.
TFrmComenzi::TFrmComenzi(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmComenzi");
    SetCaption("Comenzi");
    SetKeyPreview(true);
    SetBounds(20, 20, 1010, 660);
    // The order of these calls matters. CreeazaGrile places its grids on the pages TBDoc and
    // TSSimple and binds them to DsComand1, DsCmd1Stoc and DsLivrTot, which are made by
    // CreeazaControale.
    CreeazaControale();
    CreeazaGrile();
    CreeazaMeniuri();
    CreeazaConexiuni();
    LeagaPartener();
    LeagaNavigator();
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    if (ComandDB)
    {
        // The table is attached before the three handlers below are set, so attaching it cannot
        // run them while the window is still half prepared.
        MainSource()->SetDataSet(ComandDB->ComandTable);
        MainSource()->SetOnStateChange([this](TObject *s) { BaseDSStateChange(s); });
        MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
        MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
        QlvDBEditFormCreate(this);
    }
}

TFrmComenzi::~TFrmComenzi()
{
    // The clean-up runs first because it compares FrmComenzi with this window to decide whether
    // the module still belongs to it. Clearing the global pointer earlier would change that
    // answer. The pointer is cleared only if it still names this window, so a newer window that
    // has taken it over is not lost.
    QlvDBEditFormDestroy(this);
    if (FrmComenzi == this)
        FrmComenzi = nullptr;
}

// May be null. TipDoc, Antet and Linii test the global themselves; QlvDBEditFormCreate and
// VizibilitatePeFel use the result without a test and so need the module to exist.
TComandDB *TFrmComenzi::Modul() const
{
    return ComandDB;
}

// The type comes from the module, not from the window. Without a module it is 0, a value that none
// of the type lists here contains, so every test such as TipDoc() == 44 is then false.
int32_t TFrmComenzi::TipDoc() const
{
    return ComandDB ? ComandDB->Familie() : 0;
}

TDataSet *TFrmComenzi::Antet() const
{
    return ComandDB ? ComandDB->ComandTable : nullptr;
}

TDataSet *TFrmComenzi::Linii() const
{
    return ComandDB ? ComandDB->Comand1 : nullptr;
}

// Returns null in three cases: there is no header table, the table is closed, or it has no such
// field. Callers have to test the result before using it. Inside this method the parameter Camp
// hides the control builder of the same name.
TField *TFrmComenzi::H(const char *Camp) const
{
    TDataSet *h = Antet();
    return h && h->Active() ? h->FindField(Camp) : nullptr;
}

// A missing field, a null field and a closed table all read as 0, so the result cannot tell them
// apart from a stored 0.
int64_t TFrmComenzi::HI(const char *Camp) const
{
    TField *f = H(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Reads a program constant as a whole number and answers 0 for everything else: no KConst, a Cod
// of zero or less, or text that is not an integer. For example " 30 " gives 30 after trimming,
// while "abc" and "1.5" give 0. A caller cannot tell a missing constant from one set to 0. The
// lambdas in QlvDBEditFormCreate call it without capturing the window, so it has to stay static.
int64_t TFrmComenzi::Constanta(const String &Simbol, bool Tacut)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, Tacut);
    const String v = c->AsString();
    if (c->Cod <= 0)
        return 0;
    int64_t r = 0;
    return TryStrToInt64(Trim(v), r) ? r : 0;
}

// The text counterpart of Constanta: the same test on Cod, but it always passes true for the quiet
// argument and returns the text untrimmed. An empty result can mean a missing constant as well as
// an empty one.
String TFrmComenzi::ConstantaText(const String &Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    const String v = c->AsString();
    return c->Cod <= 0 ? String() : v;
}

// True when this subunit is the source of a type 44 order, that is, when it delivers the goods.
// The type is tested first, so for other types the header is not read. An order with no source
// subunit compares as 0.
bool TFrmComenzi::Supplying() const
{
    return TipDoc() == 44 && HI("SubunitSursa") == GetSubunitateDoc(-1, true);
}

// Goes through the menus in the listed order, skips those not created yet and returns the first
// match. The order decides between equal captions: "Import de la interfata BCS" exists in both
// PopUpAdd and PopupDPS, and the entry of PopUpAdd is returned because that menu comes earlier.
TMenuItem *TFrmComenzi::Meniu(const String &Caption) const
{
    for (TPopupMenu *m : {PopupDoc, PopupLink, PopUpAdd, PopupQuelvar, PopEtichete, PopupDPS, PopUpAvans,
                          PopUpPretIntr, PopUpAddRez, PopUpRezervare})
        if (m)
            if (TMenuItem *i = CautaCaption(m->Items(), Caption))
                return i;
    return nullptr;
}

// Without a grid argument the lines grid is meant. There the name is first taken as a rule name,
// regardless of case, and only then as a field name; in other grids it is a field name at once.
// The difference is visible: Col("indexlocal") returns the column over the field IndexLocalUM, not
// the numbering column over IndexLocal.
TQlvDBColumn *TFrmComenzi::Col(const String &Nume, TQlvDBGrid *Grid) const
{
    TQlvDBGrid *g = Grid ? Grid : LArtDoc;
    if (g == LArtDoc)
    {
        // The key must be upper-cased exactly as CreeazaGrile does when it stores the columns,
        // otherwise the search falls through to the field name and may return another column.
        const auto it = FColoane.find(UpperCase(Nume));
        if (it != FColoane.end())
            return it->second;
    }
    return g ? g->GetColumnByFieldName(Nume) : nullptr;
}

// ---- the resource ----

void TFrmComenzi::CreeazaControale()
{
    // Every control receives the window as its owner, which is why QlvDBEditFormDestroy does not
    // free them one by one. Positions are fixed numbers, and several controls share a place on
    // purpose: their visibility, set here or by document type, decides which one is seen.
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1010, 34, alTop);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("QlvDBDefNavigatorToolbar1");
    Nav->SetParent(PTop);
    Nav->SetAlign(alRight);
    Nav->SetWidth(152);
    BExtCmd = Buton(this, PTop, "BExtCmd", "...", 2, 4, 26);
    BExtCmd->SetHint("Informatii suplimentare comanda");
    BList2D = Buton(this, PTop, "BList2D", "&Listare 2D", 30, 4, 60);
    BProforma = Buton(this, PTop, "BProforma", "&Listare", 202, 4, 50);
    BInstructiuni = Buton(this, PTop, "BInstructiuni", "&Listare", 254, 4, 50);
    BPrint = Buton(this, PTop, "BPrint", "&Listare", 306, 4, 50);
    bMail = Buton(this, PTop, "bMail", "Mail", 358, 4, 40);
    BEtichete = Buton(this, PTop, "BEtichete", "Etichete", 400, 4, 56);
    bToate = Buton(this, PTop, "bToate", "Toate", 458, 4, 44);
    BToWord = Buton(this, PTop, "BToWord", "Word", 504, 4, 44);
    BMaketa = Buton(this, PTop, "BMaketa", "...", 550, 4, 26);
    BWiz = Buton(this, PTop, "BWiz", "Wizard", 578, 4, 50);
    BQuelvar = Buton(this, PTop, "BQuelvar", "Q", 630, 4, 26);

    PCenter = Panou(this, this, "PCenter", String(), 0, 34, 1010, 60, alTop);
    PanelNrDoc = Panou(this, PCenter, "PanelNrDoc", String(), 232, 2, 420, 28);
    LNumar = Eticheta(this, PanelNrDoc, "LNumar", "&Numar", 4, 5, 44);
    RSerieDoc = Camp(this, PanelNrDoc, "RSerieDoc", "SeriaDoc", 50, 3, 44);
    RNrDoc = Camp(this, PanelNrDoc, "RNrDoc", "NrDoc", 96, 3, 90);
    LZi = Eticheta(this, PanelNrDoc, "LZi", "&din data", 190, 5, 52);
    RData = Camp(this, PanelNrDoc, "RData", "DataDoc", 244, 3, 90);
    BCarnetDoc = Selector(this, PanelNrDoc, "BCarnetDoc", "Carnet document", "CARNETDOC", 336, 2, 80);
    chkAreCarnetDoc = Bifa(this, PCenter, "chkAreCarnetDoc", "Cu carnet", "DINCARNET", 656, 6, 80);
    chInchisa = Bifa(this, PCenter, "chInchisa", "Inchisa", "Inchisa", 738, 6, 70);
    cmbTipCustodie = iesirifrm::Combo(this, PCenter, "cmbTipCustodie", "TipCustodie", 810, 4, 100,
                                      {"1==Client", "2==Gestiune", "3==Subunitate"});
    cmbTipCustodie->SetVisible(false);
    PStare = Panou(this, PCenter, "PStare", String(), 150, 32, 420, 26);
    ChkOperat = Bifa(this, PStare, "ChkOperat", "Operat", "Operat", 4, 4, 70);
    ChkBlocat = Bifa(this, PStare, "ChkBlocat", "Blocat", "Blocat", 76, 4, 70);
    ChkAnulat = Bifa(this, PStare, "ChkAnulat", "Anulat", "Anulat", 148, 4, 70);
    Eticheta(this, PStare, "LNRI", "Nr.Inreg:", 222, 5, 56);
    ENRI = Camp(this, PStare, "ENRI", "NRI", 280, 3, 130);
    CreeazaControaleStare(this, PCenter, 2, 2, "Comanda", 140, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);

    PInCoT = Panou(this, PCenter, "PInCoT", String(), 740, 32, 260, 26);
    Eticheta(this, PInCoT, "LInCoT", "InCoTerms", 2, 5, 60);
    // The component is called StareRestituire but is bound to the field TipLivrare. Search by the
    // field name when following the stored value and by the component name when following the
    // control.
    StareRestituire = iesirifrm::Combo(this, PInCoT, "StareRestituire", "TipLivrare", 64, 2, 190,
                                       {"0==...", "1==EXW", "2==FCA", "3==CPT", "4==CIP", "5==DAT", "6==DAP", "7==DDP",
                                        "8==FAS", "9==FOB", "10==CFR", "11==CIF"});

    // ---- partner and the header's other lookups
    PAltele = Panou(this, this, "PAltele", String(), 0, 94, 1010, 126, alTop);
    // PPart, PSubunit and pServAuto all start at 2, 2 in PAltele. VizibilitatePeFel shows PPart
    // and PSubunit for different types, and for type 92, where PPart and pServAuto appear
    // together, it moves PPart to the right.
    PPart = Panou(this, PAltele, "PPart", String(), 2, 2, 420, 56);
    BPart = Selector(this, PPart, "BPart", "&Furnizor", "PARTENER", 2, 2, 300);
    DBSold = Suma(this, PPart, "DBSold", 306, 2, 70);
    LLei = Eticheta(this, PPart, "LLei", "lei", 378, 5, 20);
    BSold = Buton(this, PPart, "BSold", "Sold in", 306, 28, 50);
    BSediu = Selector(this, PPart, "BSediu", "Sediul", "CODLOCATIE", 2, 28, 150);
    BCodFiscal = Selector(this, PPart, "BCodFiscal", "CF", "CODFISCAL", 154, 28, 90);
    BValidCF = Buton(this, PPart, "BValidCF", "O&K", 246, 28, 30);
    BContact = Selector(this, PPart, "BContact", "Contact", "CODPERSC", 358, 28, 60);
    BDiscPart = Buton(this, PPart, "BDiscPart", "%Disc", 378, 2, 40);
    BDiscPart->SetVisible(false);
    PSubunit = Panou(this, PAltele, "PSubunit", String(), 2, 2, 420, 56);
    BSubunit = Selector(this, PSubunit, "BSubunit", "&Subunitate furnizoare", "SUBUNITSURSA", 2, 2, 300);
    BSubcareComanda = Selector(this, PSubunit, "BSubcareComanda", "&Subunitate care comanda", "SUBUNITATEA", 2, 28,
                               300);
    BSubcareComanda->SetVisible(false);
    PSubunit->SetVisible(false);
    PGest = Panou(this, PAltele, "PGest", String(), 2, 60, 420, 62);
    BGestCmd = Selector(this, PGest, "BGestCmd", "&Gestiunea care comanda", "CODGEST", 2, 2, 300);
    PGestProd = Panou(this, PGest, "PGestProd", String(), 2, 30, 416, 28);
    BFormatii = Selector(this, PGestProd, "BFormatii", "Formatia:", "CODFORMATIE", 2, 2, 150);
    Eticheta(this, PGestProd, "LSchimb", "Schimbul: ", 156, 5, 56);
    ESchimb = Camp(this, PGestProd, "ESchimb", "Schimb", 214, 3, 40);
    Eticheta(this, PGestProd, "LLot", "Lot:", 258, 5, 30);
    ELot = Camp(this, PGestProd, "ELot", "Lot", 290, 3, 80);
    PGestProd->SetVisible(false);
    PGest->SetVisible(false);
    pServAuto = Panou(this, PAltele, "pServAuto", String(), 2, 2, 160, 56);
    bServAuto = Selector(this, pServAuto, "bServAuto", "Auto", "CODNPARCAUT", 2, 2, 100);
    Eticheta(this, pServAuto, "LKm", "Km", 104, 5, 20);
    EKmBord = Camp(this, pServAuto, "EKmBord", "KMBORD", 124, 3, 34);
    lTipComSA = Eticheta(this, pServAuto, "lTipComSA", "Tip", 2, 32, 24);
    cmbTipComSA = iesirifrm::Combo(this, pServAuto, "cmbTipComSA", "TipComSA", 28, 30, 128,
                                   {"1==Asigurare", "2==Garantie", "3==Client", "4==Interne"});
    pServAuto->SetVisible(false);

    PAgExp = Panou(this, PAltele, "PAgExp", String(), 426, 2, 300, 86);
    BContract = Selector(this, PAgExp, "BContract", "Contract", "CODCONTRACT", 2, 2, 146);
    BSursa = Selector(this, PAgExp, "BSursa", "&Doc.sursa", "CODIES", 150, 2, 146);
    BAgent = Selector(this, PAgExp, "BAgent", "A&gent", "AGENT", 2, 30, 146);
    BDelegat = Buton(this, PAgExp, "BDelegat", "Delegat", 150, 30, 50);
    LDelegat = Eticheta(this, PAgExp, "LDelegat", String(), 202, 33, 94);
    BAutoExped = Selector(this, PAgExp, "BAutoExped", "Auto", "MIJLTRANSP", 2, 58, 96);
    xFaraTransp = Bifa(this, PAgExp, "xFaraTransp", " Fara transport", "FaraTransport", 100, 60, 96);
    xFaraTransp->SetVisible(false);
    BTraseu = Selector(this, PAgExp, "BTraseu", "Traseu", "CODTRASEULIVR", 198, 58, 98);
    lDetServAuto = Eticheta(this, PAgExp, "lDetServAuto", "VIN:", 2, 86, 60);
    lDetServAuto->SetVisible(false);

    PMoneda = Panou(this, PAltele, "PMoneda", String(), 730, 2, 276, 28);
    BMoneda = Selector(this, PMoneda, "BMoneda", "M&oneda", "MONEDA", 2, 2, 120);
    RCurs = Camp(this, PMoneda, "RCurs", "Curs", 126, 3, 100);
    BBanca = Buton(this, PMoneda, "BBanca", "...", 228, 2, 26);
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    BBanca->OnClick = [this](TObject *s) { BBancaClick(s); };
    BMoneda->OnComeback = [this](TObject *s) { BMonedaComeback(s); };
    BAnaliza = Selector(this, PAltele, "BAnaliza", "Analiza", "CODANALIZA", 730, 32, 130);
    LCreditAcordat = Eticheta(this, PAltele, "LCreditAcordat", String(), 862, 35, 140);
    LCreditAcordat->SetVisible(false);
    PretCuAmanuntul = Bifa(this, PAltele, "PretCuAmanuntul", "Pret cu amanuntul", "PretAmanunt", 730, 60, 130);
    PretCuAmanuntul->SetVisible(false);
    FaraFactura = Bifa(this, PAltele, "FaraFactura", "Fara facturare - forecast", "FaraFactura", 862, 60, 144);
    Eticheta(this, PAltele, "LWMS", "Preluare in WMS", 730, 90, 90);
    cmbPrelucrareWMS = iesirifrm::Combo(this, PAltele, "cmbPrelucrareWMS", "StadiuWMS", 822, 88, 110,
                                        {"0==blocata ", "1==aprobata", "2==intrerupta", "3==in curs", "4==finalizata"});
    CExportVUZ = Bifa(this, PAltele, "CExportVUZ", "Export VUZ", "exportklg", 934, 90, 72);
    CExportVUZ->SetVisible(false);
    LModFacturare = Eticheta(this, PAltele, "LModFacturare", "Mod inchidere", 426, 92, 80);
    CmbModFacturare = iesirifrm::Combo(this, PAltele, "CmbModFacturare", "ModInchidere", 508, 90, 100,
                                       {"0==factura", "1==aviz", "2==invoice"});
    LModFacturare->SetVisible(false);
    CmbModFacturare->SetVisible(false);
    PAprobari = Panou(this, PAltele, "PAprobari", String(), 610, 90, 118, 30);
    // Verif and Facturabil have the same position and width, so showing both at once would draw
    // one over the other.
    Verif = Bifa(this, PAprobari, "Verif", " VERIFICAT", "Verificat", 2, 2, 56);
    Facturabil = Bifa(this, PAprobari, "Facturabil", " FACTURABIL", "Facturabil", 2, 2, 56);
    Baprobari = Buton(this, PAprobari, "Baprobari", "Aprobari", 60, 2, 56);
    BSectie = Selector(this, PAltele, "BSectie", "Sectie", "CODGEST", 2, 94, 120);
    BSectie->SetVisible(false);

    // ---- pages
    PC = new TQlvTabCtrl32(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetAlign(alClient);
    // Creates a page and stores it through the reference t, so the member passed in is filled by
    // the call. The tab control is a parameter because the same lambda serves both the main pages
    // and the inner pages of the reservations tab.
    auto pagina = [this](TQlvTabSheet *&t, TPageControl *p, const char *Name, const String &Caption)
    {
        t = new TQlvTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(p);
        t->SetCaption(Caption);
    };
    pagina(TBDoc, PC, "TBDoc", "&1. Document");
    pagina(TBRezStoc, PC, "TBRezStoc", "&2. Rezervare stoc");
    // Set only after both pages exist, so adding them cannot call PCChange.
    PC->OnChange = [this](TObject *s) { PCChange(s); };

    // ---- under the lines: buttons, quick buttons, notes and totals
    PButoane = Panou(this, TBDoc, "PButoane", String(), 0, 0, 1000, 32, alTop);
    bAddArt = Buton(this, PButoane, "bAddArt", "&+", 2, 2, 30);
    BDelArt = Buton(this, PButoane, "BDelArt", "&-", 34, 2, 30);
    BAddSpec = Buton(this, PButoane, "BAddSpec", "&Adaug", 66, 2, 50);
    BGant = Buton(this, PButoane, "BGant", "Gant", 118, 2, 40);
    BProiect = Buton(this, PButoane, "BProiect", "Proiect", 872, 2, 50);
    BPretIntrare = Buton(this, PButoane, "BPretIntrare", "Pret", 160, 2, 40);
    BOper = Buton(this, PButoane, "BOper", "Oper", 202, 2, 40);
    BFindText = Buton(this, PButoane, "BFindText", "Cauta", 244, 2, 40);
    BFindTextNext = Buton(this, PButoane, "BFindTextNext", ">>", 286, 2, 26);
    bStocMed = Buton(this, PButoane, "bStocMed", "Asigurare stoc mediu", 314, 2, 110);
    BCalcul = Buton(this, PButoane, "BCalcul", "Calcul necesar de lansat", 426, 2, 120);
    BLansare = Buton(this, PButoane, "BLansare", "Lansare comenzi", 548, 2, 90);
    BLansare->SetVisible(false);
    BLansareDL = Buton(this, PButoane, "BLansareDL", "Lansare DL", 640, 2, 70);
    BLansareDL->SetVisible(false);
    BBuget = Buton(this, PButoane, "BBuget", "Vizualizare bugete", 712, 2, 100);
    packingBtn = Buton(this, PButoane, "packingBtn", "Packing", 814, 2, 56);
    PIncludere = Panou(this, PButoane, "PIncludere", String(), 872, 0, 126, 30);
    // Built by hand because, unlike the boxes made with Bifa, it is given no field name here.
    chkAduFacturate = new TQlvDBActiveCheckBox(this);
    chkAduFacturate->SetName("chkAduFacturate");
    chkAduFacturate->SetParent(PIncludere);
    chkAduFacturate->SetCaption("  doar facturate integral");
    chkAduFacturate->SetBounds(2, 4, 122, 20);
    // PIncludere starts at 872 in PButoane, the same place as BProiect, so it must stay hidden
    // while that button is in use.
    PIncludere->SetVisible(false);
    PBtn = new TQlvNetscapeToolbar(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(TBDoc);
    PBtn->SetAlign(alTop);
    PBtn->SetHeight(30);
    // The array holds the addresses of the six members, so each pass of the loop fills one of
    // them. Buttons are 108 wide and start every 110: Btn1 at 2, Btn2 at 112, Btn6 at 552. The
    // caption is a placeholder; the bar is handed to SpeedBtnObj in QlvDBEditFormCreate.
    TQlvTouchButton **b[] = {&Btn1, &Btn2, &Btn3, &Btn4, &Btn5, &Btn6};
    for (int i = 0; i < 6; ++i)
    {
        auto *x = new TQlvTouchButton(this);
        x->SetName("Btn" + IntToStr(i + 1));
        x->SetParent(PBtn);
        x->SetBounds(2 + i * 110, 2, 108, 26);
        x->SetCaption("...?...");
        *b[i] = x;
    }

    PBottom = Panou(this, TBDoc, "PBottom", String(), 0, 0, 1000, 112, alBottom);
    Eticheta(this, PBottom, "LObs", "Obser&vatii", 4, 4, 60);
    RObs = Camp(this, PBottom, "RObs", "Obs", 66, 2, 300);
    Eticheta(this, PBottom, "LMotiv", "Motiv inchidere", 4, 30, 80);
    EMotivInchidere = Camp(this, PBottom, "EMotivInchidere", "MotivInchidere", 86, 28, 280);
    LDimensiuni = Eticheta(this, PBottom, "LDimensiuni", "D1;D2;D3", 4, 56, 80);
    Panel2 = Panou(this, PBottom, "Panel2", String(), 370, 0, 628, 110);
    LTotalplata = Eticheta(this, Panel2, "LTotalplata", "Total", 4, 4, 40);
    PValDoc = Suma(this, Panel2, "PValDoc", 46, 2, 110);
    LDiscount = Eticheta(this, Panel2, "LDiscount", "Discount", 160, 4, 50);
    EDiscount = Suma(this, Panel2, "EDiscount", 212, 2, 90);
    LMAj = Eticheta(this, Panel2, "LMAj", "%Maj", 306, 4, 30);
    RMajorari = Camp(this, Panel2, "RMajorari", "Majorari", 338, 2, 40);
    LGratie = Eticheta(this, Panel2, "LGratie", "Gratie", 382, 4, 36);
    RGratie = Camp(this, Panel2, "RGratie", "Gratie", 420, 2, 40);
    BComisionar = Selector(this, Panel2, "BComisionar", "Comisionar", "CODPARTCOMIS", 464, 2, 160);
    Pfactaplext = Panou(this, Panel2, "Pfactaplext", String(), 2, 28, 320, 26);
    FactAplExt = Bifa(this, Pfactaplext, "FactAplExt", "Facturabila doar din aplicatie externa", "Factura_Apl_Ext", 2,
                      3, 200);
    BoperatorAplExt = Selector(this, Pfactaplext, "BoperatorAplExt", "Operator aplicatie externa", "CODPERS_APL_EXT",
                               204, 1, 114);
    BDiscount = Buton(this, Panel2, "BDiscount", "Disc&/Maj ", 326, 28, 60);
    BPretPromo = Buton(this, Panel2, "BPretPromo", "Preturi promo", 388, 28, 76);
    BCadou = Buton(this, Panel2, "BCadou", "Articole cadou", 466, 28, 76);
    BTipPlata = Buton(this, Panel2, "BTipPlata", "&Termene", 544, 28, 60);
    BValDisc = Buton(this, Panel2, "BValDisc", "...", 606, 28, 20);
    xPlataPeLoc = Bifa(this, Panel2, "xPlataPeLoc", " Plata pe loc", "PlataPeLoc", 2, 58, 90);
    BMasa = Buton(this, Panel2, "BMasa", "  Masa", 94, 56, 50);
    PAvans = Panou(this, Panel2, "PAvans", "Avans", 146, 56, 160, 26);
    LAvans = Eticheta(this, PAvans, "LAvans", String(), 40, 5, 60);
    BFactAvans = Buton(this, PAvans, "BFactAvans", "0.00", 100, 1, 58);
    bRecept = Selector(this, Panel2, "bRecept", "Receptioner", "INSOTITOR", 308, 56, 150);
    PAdaosPUMin = Panou(this, Panel2, "PAdaosPUMin", "Adaos PU minim", 460, 56, 166, 26);
    ProcAdaos = Camp(this, PAdaosPUMin, "ProcAdaos", "ProcAdaos", 60, 2, 40);
    ValAdaos = Camp(this, PAdaosPUMin, "ValAdaos", "ValAdaos", 104, 2, 58);
    // The casts give all the elements one type, which a braced list in a range loop requires.
    // These controls start hidden, so a kind of order that needs one has to show it explicitly.
    for (TControl *c : {static_cast<TControl *>(LMAj), static_cast<TControl *>(RMajorari),
                        static_cast<TControl *>(LGratie), static_cast<TControl *>(RGratie),
                        static_cast<TControl *>(BComisionar), static_cast<TControl *>(BDiscount),
                        static_cast<TControl *>(BPretPromo), static_cast<TControl *>(BCadou),
                        static_cast<TControl *>(BTipPlata), static_cast<TControl *>(BValDisc),
                        static_cast<TControl *>(xPlataPeLoc), static_cast<TControl *>(bRecept)})
        c->SetVisible(false);
    // The percentage and value of the markup can be seen but not typed in, though they are built
    // like the editable fields.
    ProcAdaos->SetReadOnly(true);
    ValAdaos->SetReadOnly(true);

    // ---- the reservations page
    Panel1 = Panou(this, TBRezStoc, "Panel1", String(), 0, 0, 1000, 32, alTop);
    BFindRez = Buton(this, Panel1, "BFindRez", "Cauta", 2, 2, 40);
    BFindNextRez = Buton(this, Panel1, "BFindNextRez", ">>", 44, 2, 26);
    BPrelAut = Buton(this, Panel1, "BPrelAut", "Preluare au&tomata din stoc ...", 72, 2, 150);
    bAddLivrTot = Buton(this, Panel1, "bAddLivrTot", "&+", 224, 2, 30);
    BDelLivrTot = Buton(this, Panel1, "BDelLivrTot", "&-", 256, 2, 30);
    bRezLiniiCmdF = Buton(this, Panel1, "bRezLiniiCmdF", "Rezerva dedicat din linii comenzi furnizor", 288, 2, 100);
    bRezCmdF = Buton(this, Panel1, "bRezCmdF", "Rezerva dedicat din comenzi furnizor", 390, 2, 100);
    ShowInfo = Buton(this, Panel1, "ShowInfo", "InfoSTOC", 492, 2, 56);
    bPrintRez = Buton(this, Panel1, "bPrintRez", "&Listare", 550, 2, 50);
    bSubunitRezerv = Selector(this, Panel1, "bSubunitRezerv", "Subunitate furnizoare", "SUBUNITSURSA", 602, 2, 150);
    BPrelRez = Buton(this, Panel1, "BPrelRez", "&Adaug", 754, 2, 50);
    bNMVS = Buton(this, Panel1, "bNMVS", "NMVS", 806, 2, 44);
    PCRez = new TQlvTabCtrl32(this);
    // Component names and members do not match in this part. The component "PTipRezervare" is the
    // tab control PCRez, while the member PTipRezervare is a panel named "PRezervari"; likewise
    // the component "TComplexe" is the page TSComplexe and the member TComplexe is the panel
    // "PComplexe". A search by name therefore returns a different object from the member with that
    // name.
    PCRez->SetName("PTipRezervare");
    PCRez->SetParent(TBRezStoc);
    PCRez->SetAlign(alClient);
    pagina(TSSimple, PCRez, "TSimple", "Articole fara lansare");
    pagina(TSComplexe, PCRez, "TComplexe", "Productie complexa");
    bShowRez = Buton(this, TSComplexe, "bShowRez", "Rezervari pentru lansari in productie", 2, 2, 200);
    TComplexe = Panou(this, TSComplexe, "PComplexe", String(), 0, 30, 990, 40);
    PTipRezervare = Panou(this, TSSimple, "PRezervari", String(), 0, 0, 990, 30, alTop);

    // Each pair holds the address of a member, so the loop fills the member itself and the name
    // always goes with its own source. The grids built next need DsComand1, DsCmd1Stoc and
    // DsLivrTot from this group.
    for (auto [ds, nume] : {std::pair{&DsComand1, "DsComand1"}, std::pair{&DsLivrTot, "DsLivrTot"},
                            std::pair{&DsCmd1Stoc, "DsCmd1Stoc"}, std::pair{&DsLivr1, "DsLivr1"},
                            std::pair{&DSNParcCom, "DSNParcCom"}, std::pair{&DSCmdProdMat, "DSCmdProdMat"},
                            std::pair{&DSProiectNod, "DSProiectNod"}})
        *ds = Sursa(this, nume);
    // These sources are created without a table. QlvDBEditFormCreate attaches the tables of
    // DsComandC, DsComandC1, DsComandL and DsComandL1 and lends two of the sources to the module.
    for (auto [ds, nume] : {std::pair{&DsComandC, "DsComandC"}, std::pair{&DsComandC1, "DsComandC1"},
                            std::pair{&DsComandL, "DsComandL"}, std::pair{&DsComandL1, "DsComandL1"},
                            std::pair{&DSCarnete, "DSCarnete"}, std::pair{&DSExtMaster, "DSExtMaster"},
                            std::pair{&DSExtDetail, "DSExtDetail"}})
    {
        *ds = new TDataSource(this);
        (*ds)->SetName(nume);
    }
}

// Builds the lines grid from a table of definitions and the smaller grids from plain lists of
// fields and titles. Only columns of the lines grid are stored in FColoane; those of the other
// grids are found by field name.
void TFrmComenzi::CreeazaGrile()
{
    LArtDoc = iesirifrm::Grila(this, TBDoc, "LArtDoc", DsComand1, alClient);
    // (rule name, field, title, read-only, hidden)
    struct TDef
    {
        // Nume is the name by which rules refer to a column, and Camp is the field it shows. They
        // can differ: the rule name "DenObiect" stands for the field Den_Articol and "CONTRACT"
        // for CodContract1. Changing Nume breaks the lookups by rule name; changing Camp changes
        // the data shown.
        const char *Nume, *Camp, *Titlu;
        bool ReadOnly, Ascunsa;
    };
    // The order of the rows is the order in which the columns are added. Rule names must stay
    // different even when case is ignored, because they become upper-case keys of FColoane and a
    // later equal key would replace the earlier column.
    const TDef coloane[] = {
        {"AutoNumbering", "IndexLocal", "Nr", true, false}, {"DenObiect", "Den_Articol", "Articol", false, false},
        {"Selectie", "Selectie", "", true, false},          {"DenUM", "DenUM", "UM", false, false},
        {"CantComandat", "CantComandat", "Comandat", false, false},
        {"CantReturnat", "CantReturnat", "Returnat", true, false},
        {"CantAcceptat", "CantAcceptat", "Acceptat", false, false}, {"PU", "PU", "Pret", false, false},
        {"Valoare", "Valoare", "", true, false},           {"DataStart", "DataStart", "Data stoc+", false, false},
        {"Termen", "Termen", "Termen livr.", false, false}, {"AdDim", "AdDim", "", false, false},
        {"ProcDisc", "ProcDisc", "", false, false},         {"TIPLINIESA", "TipLinieSA", "Tip operatie", false, true},
        {"Consum", "Consum", "", false, false},             {"Rezervari", "Rezervari", "Rez.", false, false},
        {"CuLansare", "CuLansare", "Lansare", false, false},
        {"CodAnalizaNod", "CodAnalizaNod", "Nod analiza", false, false},
        {"RestAcceptat", "RestAcceptat", "Rest", true, false},
        {"SOLDBUGET", "SoldBuget", "Disponibil nod", true, false},
        {"DenUMCorelat", "DenUMCorelat", "UM corel", false, false},
        {"PUCorelat", "PUCorelat", "PU corel", false, false}, {"DenUM1", "DenUM1", "UMs->", true, false},
        {"AcceptUM1", "AcceptUM1", "Acceptat UMs", false, false}, {"CantUM1", "CantUM1", "Comandat UMs", false, false},
        {"PretUM1", "PretUM1", "Pret UMs", false, false},   {"D1", "D1", "", false, false},
        {"D2", "D2", "", false, false},                     {"D3", "D3", "", false, false},
        {"indexlocal", "IndexLocalUM", "Index", false, false}, {"TIPLIVRARE", "TipLivrare", "Tip marfa", false, false},
        {"Scadenta", "Scadenta", "Zile plata", false, false}, {"Obs", "Obs", "Observatii", false, false},
        {"CONTRACT", "CodContract1", "Contr.", false, false},
        {"TermenContract", "TermenContract", "Termen contr.", false, false},
        {"Partener", "Partener", "Client", true, false},     {"Interventie", "Interventie", "", true, false},
        {"GestAct", "GestAct", "Gestiune", false, false},   {"CodCentru", "CodCentru", "Centru cost", false, false},
        {"PUReal", "PUReal", "Pu.real", true, false},       {"PretOrig", "PretOrig", "Pu.orig", true, false},
        {"ValDiscount", "ValDiscount", "Val.discount", true, false}, {"CodExtern", "CodExtern", "", true, false},
        {"CodIntern", "CodIntern", "", true, false},        {"Utilaj", "Utilaj", "", true, false},
        {"ModInchidere", "ModInchidere", "Mod Inchidere", false, false},
        {"PretPromo", "PretPromo", "Promotionat", true, false}, {"InfoMF", "InfoMF", "MF", true, false},
        {"DenLaPart", "DenLaPart", "Den.la part", true, true},
        {"DataIncarcarii", "DataIncarcarii", "Data Incarcarii", false, false},
        {"CodVamal", "CodVamal", "Cod Vamal", false, false}, {"Masa", "Masa", "Masa articol", false, false},
        {"PUMin", "PUMin", "PU minim", true, false},         {"ValAdaos", "ValAdaos", "Adaos", true, false},
        {"ProcAdaos", "ProcAdaos", "%Adaos", true, false},   {"ProcAdaos1", "ProcAdaos1", "%AdaosOrig", true, false},
    };
    for (const TDef &d : coloane)
    {
        // The article column is 200 wide and the others 70. A result that is not a TQlvDBColumn is
        // skipped: it gets no read-only flag and no entry in FColoane, so Col can reach it only
        // through its field name.
        auto *c = dynamic_cast<TQlvDBColumn *>(
            AdaugaColoana(LArtDoc, d.Camp, d.Titlu, String(d.Nume) == "DenObiect" ? 200 : 70));
        if (!c)
            continue;
        c->SetReadOnly(d.ReadOnly);
        if (d.Ascunsa)
            c->SetVisible(false);
        if (String(d.Nume) == "AutoNumbering")
            c->SetIsAutonumbering(true);
        FColoane[UpperCase(d.Nume)] = c;
    }
    // the title clicks the line changes answer (their handlers are the line share's)
    for (const char *n : {"CantAcceptat", "PU", "AdDim", "ProcDisc", "Consum", "CuLansare", "CantUM1", "D1", "D2",
                          "D3", "indexlocal"})
        if (TQlvDBColumn *c = Col(n))
            c->OnTitleButtonClick = [](TObject *) {};

    // Uses the same source as the lines grid, so both grids stand on the same current line and
    // show the same data with different columns. It starts hidden.
    GCalcul = iesirifrm::Grila(this, TBDoc, "GCalcul", DsComand1, alBottom);
    iesirifrm::Coloane(GCalcul, {{"IndexLocal", "Nr"},
                                 {"Den_Articol", "Articol"},
                                 {"DenUM", "UM"},
                                 {"CantCert", "CantCert"},
                                 {"CANTESTIMAT", "CANTESTIMAT"},
                                 {"CantComandat", "Comandat"},
                                 {"STOCDEPOZIT", "STOCDEPOZIT"},
                                 {"STOCSECTIE", "STOCSECTIE"},
                                 {"RESTDPS", "RESTDPS"},
                                 {"RESTCMD", "RESTCMD"},
                                 {"CantAcceptat", "Acceptat"}});
    GCalcul->SetVisible(false);

    GCmdRez = iesirifrm::Grila(this, TSSimple, "GCmdRez", DsCmd1Stoc, alTop);
    iesirifrm::Coloane(GCmdRez, {{"Den_Articol", "Articol"},
                                 {"CodExtern", "CodExtern"},
                                 {"CodIntern", "CodIntern"},
                                 {"DenUM", "UM"},
                                 {"Termen", "Termen"},
                                 {"RestAcceptat", "de Facturat"},
                                 {"Necesar", "Necesar"},
                                 {"Rezervat", "Rezervat"},
                                 {"SubunitSursa", "Subunitate"},
                                 {"RezCmdIni", "RezCmdIni"}});
    // Article, codes, unit, remainder and need are only displayed here. Termen, Rezervat,
    // SubunitSursa and RezCmdIni are not locked by this loop. The column Necesar still keeps its
    // button, which QlvDBEditFormCreate enables separately.
    for (const char *n : {"Den_Articol", "CodExtern", "CodIntern", "DenUM", "RestAcceptat", "Necesar"})
        if (TQlvDBColumn *c = GCmdRez->GetColumnByFieldName(n))
            c->SetReadOnly(true);
    LLivrTot = iesirifrm::Grila(this, TSSimple, "LLivrTot", DsLivrTot, alClient);
    iesirifrm::Coloane(LLivrTot, {{"Autonumbering", "Nr"},
                                  {"DenObiect", "Denumire articol"},
                                  {"DenUM", "UM"},
                                  {"DenGestIoArt", "Gestiune, TipContabil"},
                                  {"Cant", "Rezervat"},
                                  {"StocRezolvat", "OK"},
                                  {"PretAchiz", "PretAchiz"},
                                  {"PretInreg", "PretInreg"}});
}

// Only remembers the last entry clicked and does not carry out the command. If the sender is not a
// menu item, the cast gives null and the remembered entry is cleared.
void TFrmComenzi::ComandaMeniu(TObject *Sender)
{
    UltimaComandaRulata = dynamic_cast<TMenuItem *>(Sender);
}

// Creates all the menus before any rule by document type is applied. Captions serve as keys for
// Meniu and AratMeniu, so a changed caption must also be changed wherever it is looked up;
// otherwise the rule silently stops working.
void TFrmComenzi::CreeazaMeniuri()
{
    auto meniu = [this](TPopupMenu *&m, const char *Name)
    {
        m = new TPopupMenu(this);
        m->SetName(Name);
    };
    meniu(PopupDoc, "PopupDoc");
    meniu(PopupLink, "PopupLink");
    meniu(PopUpAdd, "PopUpAdd");
    meniu(PopupQuelvar, "PopupQuelvar");
    meniu(PopEtichete, "PopEtichete");
    meniu(PopupDPS, "PopupDPS");
    meniu(PopUpAvans, "PopUpAvans");
    meniu(PopUpPretIntr, "PopUpPretIntr");
    meniu(PopUpAddRez, "PopUpAddRez");
    meniu(PopUpRezervare, "PopUpRezervare");
    // One counter serves all the menus, so automatic separator names run on as Sep1, Sep2 and so
    // on, and do not repeat from one menu to the next.
    int sep = 0;
    auto item = [this, &sep](TPopupMenu *m, const char *Name, const String &Caption, intptr_t Tag = 0,
                             bool Vizibil = true)
    {
        // Only a "-" entry without a name gets an automatic one. Separators that rules must show
        // or hide, such as N4, N5 and N7, are given names of their own. Ordinary entries passed
        // with an empty name keep it empty and can be found only by caption.
        const String nume = Caption == "-" && !*Name ? "Sep" + IntToStr(++sep) : String(Name);
        auto *i = new TMenuItem(this);
        i->SetName(nume);
        i->SetCaption(Caption);
        i->SetTag(Tag);
        i->SetVisible(Vizibil);
        if (Tag)
            i->OnClick = [this](TObject *s) { ComandaMeniu(s); };
        m->Items()->Add(i);
        // AratSeparator walks this list. The courier entries are added directly under "Curierat"
        // and are not in it, though a search by caption still finds them.
        FMeniuri.push_back(i);
        return i;
    };
    item(PopupDoc, "Generarefacturacatreclient1", "Generare factura catre client");
    item(PopupDoc, "Generarebonlacasademarcat1", "Generare bon la casa de marcat");
    item(PopupDoc, "Generarebonconsum2", "Generare bon consum");
    item(PopupDoc, "", "-");
    item(PopupDoc, "Facturaremultipla1", "Facturare multipla");
    item(PopupDoc, "", "-");
    // The space at the end of the caption is part of the key: VizibilitatePeFel looks up "Generare
    // transfer " with it. The entry starts hidden and is shown there for types 18, 43 and 92
    // unless the order is a production disposition.
    item(PopupDoc, "Generaretransfer1", "Generare transfer ", 0, false);
    item(PopupDoc, "Generareavizdeexpeditie1", "Generare aviz de expeditie");
    item(PopupDoc, "N8", "-");
    item(PopupDoc, "GenerareNotadepredare1", "Generare Nota de predare");
    item(PopupDoc, "GenerareBonconsum1", "Generare Bon consum");
    item(PopupDoc, "GenerareRaportproductie1", "Generare Raport productie");
    item(PopupDoc, "PrealuarecmdinRaportarerealizare1", "Prealuare cmd in Raportare realizare");
    item(PopupDoc, "", "-");
    item(PopupDoc, "Inregistrarereclamatie1", "Inregistrare reclamatie");
    item(PopupDoc, "Adaugalavenituricampaniemarketing1", "Adauga la venituri campanie marketing");
    item(PopupDoc, "Generarecomandafurnizor1", "Generare comanda furnizor");
    item(PopupDoc, "Generaredispozitiedelivrareptrezervari1", "Generare dispozitie de livrare pt rezervari");
    item(PopupDoc, "Generarecomandainternacuretetaimplicita11", "Generare comanda interna cu reteta implicita 1");
    item(PopupDoc, "", "-");
    TMenuItem *curierat = item(PopupDoc, "Curierat1", "Curierat");
    for (const char *c : {"FAN Courier", "Urgent Cargus", "Transilvania Post", "Dragon Star"})
    {
        auto *i = new TMenuItem(this);
        i->SetCaption(c);
        curierat->Add(i);
    }

    for (const char *c : {"Salvare SABLON", "Import din SABLON", "Constante  QUELVAR", "Mesaje instant",
                          "Mesaje off line", "Tabele Quelvar"})
        item(PopupLink, "", c);
    item(PopupQuelvar, "", "Salvare de avarie");
    item(PopupQuelvar, "", "Restaurare stare avarie");
    for (const char *c : {"Configurare lista - produse", "Listare etichete - produse", "Configurare lista - materiale",
                          "Listare etichete - materiale", "Configurare lista - manopera", "Listare etichete - manopera",
                          "Configurare lista", "Listare etichete"})
        item(PopEtichete, "", c);
    item(PopUpAvans, "", "Generare factura avans");
    item(PopUpAvans, "", "Vizualizare facturi avans");
    item(PopUpAvans, "", "Preluare facturi avans emise pentru alte comenzi");
    item(PopUpAddRez, "", "Preluare rezervari din fisier text");
    item(PopUpRezervare, "", "Stergere automata linii nerezolvate");
    item(PopUpRezervare, "", "Recalcul cantitate comandata in limita rezervarilor");
    item(PopUpRezervare, "", "Informatii stoc articol curent");
    item(PopupDPS, "", "Import de la interfata BCS");
    item(PopupDPS, "", "Import de la interfata BCS in format XLS");

    // the tags are kept in the users' quick-button settings: they never change
    item(PopUpAdd, "ImportOferte", "Preluare din oferte", 1);
    item(PopUpAdd, "Actualizaredatedinoferte1", "Actualizare date din oferte", 2, false);
    item(PopUpAdd, "ImportContracte", "Preluare din contracte", 3);
    // No tag is passed, so the entry gets no click handler here and ComandaMeniu does not remember
    // it, unlike its tagged neighbours.
    item(PopUpAdd, "Preluarepreturizileplatadincontracte1", "Preluare preturi/zile plata din contracte");
    item(PopUpAdd, "N4", "-");
    item(PopUpAdd, "Lansarecomenziclienti1", "Lansare comenzi clienti", 4);
    item(PopUpAdd, "Adaugaredinfisademasuratori1", "Fisa de masuratori", 5);
    item(PopUpAdd, "N5", "-");
    item(PopUpAdd, "ImportdelainterfataBCS1", "Import de la interfata BCS", 6);
    item(PopUpAdd, "Scannercodbare1", "Scanner cod bare", 7);
    item(PopUpAdd, "ImportcomenzidinformatXLS1", "Import de la interfata BCS in format XLS", 8);
    item(PopUpAdd, "Preluarearticoledepefacturiintraredelafurnizori1",
         "Preluare articole de pe facturi de la furnizori", 9);
    item(PopUpAdd, "Preluarearticoledepecomenzifurnizori1", "Preluare articole de pe comenzi clienti", 10, false);
    item(PopUpAdd, "Preluarearticoledepecomenzifurnizori2", "Preluare articole de pe comenzi furnizori", 0, false);
    item(PopUpAdd, "Preluarearticoledepefacturideiesire1", "Preluare articole de pe facturi de iesire", 0, false);
    item(PopUpAdd, "N7", "-");
    item(PopUpAdd, "otallizarearticolepecomanda1", "Totalizare articole pe comanda", 11);
    item(PopUpAdd, "Optionale", "Articole cu optionale asociate", 12);
    item(PopUpAdd, "BTaxe", "Facturare taxe", 13);
    item(PopUpAdd, "PrelDinColet", "Preluare articole din colete interne", 14, false);
    item(PopUpAdd, "Serviciisuplimnentarefacturate1", "Servicii suplimentare facturate", 15, false);
    item(PopUpAdd, "Preluarearticole1", "Preluare articole de pe intrari de la subunitati", 16);
    item(PopUpAdd, "Genpozrosu", "Generare pozitii in rosu pentru documentul ...", 17, false);
    item(PopUpAdd, "PrelAvizCust", "Preluare articole din avize intrare CUSTODIE", 44);
    item(PopUpAdd, "Optionalepentruliniacurenta1", "Optionale pentru linia curenta", 60);
    item(PopUpAdd, "PreluareapeluritelefonicecentralaInsideTelecom1",
         "Preluare apeluri telefonice centrala InsideTelecom", 61);
    item(PopUpPretIntr, "Urmarirepretintrare1", "Istoric preturi", 61);
    item(PopUpPretIntr, "Preturimediideintrare1", "Preturi medii de intrare", 62);
    item(PopUpPretIntr, "Propagarepretlaarticolelelidentice1", "Propagare pret la articolele identice", 63, false);
    item(PopUpPretIntr, "ImportSysProd", "Import sistem de productie din aplicatii externe", 64);
    item(PopUpPretIntr, "ExportTXT1", "Export varianta .TXT(Comanda client)", 65);
    item(PopUpPretIntr, "ExportTxt2", "Export varianta .TXT(Comanda interna)", 66);
    item(PopUpPretIntr, "Genereazaretata", "Genereaza reteta", 67);
}

// Each caption changes only the first entry Meniu finds. An unknown caption is ignored without an
// error, so a typing mistake shows up only as an entry that keeps its old state.
void TFrmComenzi::AratMeniu(std::initializer_list<const char *> Captions, bool Vizibil)
{
    for (const char *c : Captions)
        if (TMenuItem *i = Meniu(c))
            i->SetVisible(Vizibil);
}

// Separators all have the caption "-", so they cannot be told apart by Meniu and are matched by
// component name instead.
void TFrmComenzi::AratSeparator(const char *Nume, bool Vizibil)
{
    for (TMenuItem *i : FMeniuri)
        if (i->Name() == Nume)
            i->SetVisible(Vizibil);
}

// Does nothing when the column is not found. For the lines grid Nume is a rule name; for another
// grid it is a field name, as in Col.
void TFrmComenzi::ArataColoana(const char *Nume, bool Vizibil, TQlvDBGrid *Grid)
{
    if (TQlvDBColumn *c = Col(Nume, Grid))
        c->SetVisible(Vizibil);
}

void TFrmComenzi::TitluColoana(const char *Nume, const String &Titlu, TQlvDBGrid *Grid)
{
    if (TQlvDBColumn *c = Col(Nume, Grid))
        c->Title()->SetCaption(Titlu);
}

void TFrmComenzi::ColoanaReadOnly(const char *Nume, bool ReadOnly)
{
    if (TQlvDBColumn *c = Col(Nume))
        c->SetReadOnly(ReadOnly);
}

// A missing column counts as not editable. Visibility is not considered, so a hidden column that
// is not read-only still gives true.
bool TFrmComenzi::ColoanaEditabila(const char *Nume) const
{
    TQlvDBColumn *c = Col(Nume);
    return c && !c->ReadOnly();
}

// ---- creation ----

void TFrmComenzi::QlvDBEditFormCreate(TObject *)
{
    // The module is used without a null test because the constructor calls this method only when
    // ComandDB exists. The type is read once and reused, so the whole preparation works with the
    // same kind of order.
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    const bool dp = m->DispozitieProductie(), dl = m->DispozitieLivrare();
    // Turns a constant into yes or no: only the value 1 means yes, so 2 counts as no, just like 0
    // or a missing constant.
    auto k1 = [](const char *s) { return Constanta(s) == 1; };
    // Returns the number itself, for constants that hold days or several options, and explicitly
    // asks for a read that is not quiet.
    auto kz = [](const char *s) { return Constanta(s, false); };
    // 1-7
    m->ValidMonedaCmd = k1("ValidMonedaCmd");
    DLArtCC = int32_t(Constanta("DLArtCC"));
    ZileAchiz = int32_t(Constanta("ZileAchiz"));
    ZileArtCmd = int32_t(Constanta("ZileArtCmd"));
    // Each type has its own constant: customer orders read one and subunit orders the other. For
    // any other type the flag is false whatever the constants say.
    AcceptatEgalComandat = (k1("AcceptatEgalComandat") && t == 18) || (k1("AcceptEgalComSubunit") && t == 44);
    AccesFinalizatCMD = k1("AccesFinalizatCMD") && t == 18;
    AccesWMSInCursCMD = k1("AccesWMSInCursCMD") && t == 18;
    AccesGrantedTermenA = AccesGranted("EDITSPECIALTERMENCF");
    AccesGrantedTermen = AccesGranted("TERMENCF");
    DoarCuOfertaFurn = k1("CheckOfertaFurn");
    ScadentaClZero = k1("ScadentaClZero") && t == 18;
    // 8
    SpeedBtnObj = new TSpeedBtnObj(PBtn, PopUpAdd, BAddSpec, PopUpPretIntr);
    // 9-10
    SoldPeSediu = k1("SoldPeSediu");
    m->LimitaCredCMD2 = int32_t(Constanta("LimitaCredCMD2"));
    WarnArtFaraStoc = int32_t(Constanta("WarnArtFaraStoc"));
    // Needs ZileArtCmd, so it must come after that constant is read. With ZileArtCmd at 30, a
    // customer order asks for the partner first even if CerePartCmdCliFirst is 0; a supplier order
    // depends on that constant alone, and a production disposition never asks.
    CerePartFirst = (k1("CerePartCmdCliFirst") || (t == 18 && ZileArtCmd > 0)) && !dp;
    // 11
    DsComandC->SetDataSet(m->ComandC);
    DsComandC1->SetDataSet(m->ComandC1);
    DsComandL->SetDataSet(m->ComandL);
    DsComandL1->SetDataSet(m->COMANDL1);
    // The module only borrows these sources, which belong to the window. QlvDBEditFormDestroy sets
    // the pointers back to null so that the module does not keep references to destroyed objects.
    m->DsComandC = DsComandC;
    m->DsComandL = DsComandL;
    // 12: a lock the connection cannot give back is no reason not to open the order
    try
    {
        ReleaseAllStocLock(Qlv32_MainSQLConnection);
    }
    catch (const Exception &e)
    {
        // The failure is written to the trace and creation goes on, so the steps below cannot
        // assume that old locks were released.
        qlvdata::TraceIgnoredError("ReleaseAllStocLock: " + e.Message());
    }
    // 13-14
    StrictCmdOferta = kz("StrictCMDOferta") != 0 && t == 18;
    StrictCmdFOferta = Constanta("StrictCMDFOferta") != 0 && t == 8;
    CUtilProdProprii = int32_t(kz("UtilizareProdP"));
    // The meaning is reversed: the flag is true when the user does not have the right "BLIND".
    KConstBlind = !AccesGranted("BLIND");
    KZiComandaBC = kz("ZiComandaBC") == 1;
    KZiComandaNP = kz("ZiComandaNP") == 1;
    // 15
    m->EditForm = this;
    // Together with m->EditForm, this marks the window as the current owner of the module. The
    // clean-up compares both with itself before it touches the module's shared objects.
    FrmComenzi = this;
    BDiscPart->SetVisible(true);
    // The reservations grid works on the module's order lines, the same table Linii returns, so
    // moving or editing there moves or edits that table too.
    DsCmd1Stoc->SetDataSet(m->Comand1);
    // 16
    TBRezStoc->SetTabVisible(In(t, {18, 43, 57, 92}) || (t == 44 && Supplying()) || (t == 60 && dl));
    // 17
    Pfactaplext->SetVisible(In(t, {8, 18, 43}));
    // The field stays the same; only the wording changes, because orders from stock locations are
    // closed rather than invoiced.
    if (t == 43)
        FactAplExt->SetCaption("Se inchide doar din aplicatii externe");
    // 18
    ZileImplicite = int32_t(kz("ZilePlata"));
    TipTermenPlata = int32_t(kz("TipTermenPlata"));
    CZileDiftermen = int32_t(kz("DifTerExec"));
    // 19
    if (t == 18 || t == 53)
    {
        // The member has the same name as the global pointer, hence the "::" on the next
        // assignment. Only types 18 and 53 get this form; for other types the member is not
        // assigned here.
        FrmPacking = new TFrmPacking(m->PACKING, m->Detaliu("PACKING1"));
        ::FrmPacking = FrmPacking;
    }
    // 20
    if (t == 18)
    {
        ValidTermenLivr = kz("ValidTermenL") != 0;
        ZileLivr = int32_t(kz("ZileLivrare"));
        // A delivery time of 0, which is also what a missing constant gives, falls back on the
        // second constant. With ZileLivrare at 0 and TermenLiv at 14, ZileLivr becomes 14; with
        // ZileLivrare at 5 the second constant is not read.
        if (ZileLivr == 0)
            ZileLivr = int32_t(kz("TermenLiv"));
        AcceptZero = kz("AcceptZero") != 0;
        PretOfertaReadOnly = kz("PretOfertaReadOnly") == 1;
    }
    else
    {
        ValidTermenLivr = false;
        ZileLivr = -1;
        // Supplier orders have their own constant for accepting zero, and the remaining types
        // start with false. Types 43 and 92 just below, and 44 and 60 further on, then replace
        // this value with the general constant, so the order of these steps decides the result.
        AcceptZero = t == 8 && kz("AcceptZeroCmdF") != 0;
    }
    if (In(t, {43, 92}))
        AcceptZero = kz("AcceptZero") != 0;
    // 21: Comand1AfterScroll is the line share's
    // 22
    VizibilitatePeFel();
    // 23
    if (t == 8)
    {
        BSursa->SetVisible(false);
        PretOfertaFReadOnly = k1("PretOfertaFReadOnly");
        ZileLivrFurn = int32_t(kz("TermenLivFurn"));
        // Without the right "MODIFNRCF" the box remains visible but the user cannot change whether
        // a supplier order takes its number from a document book.
        chkAreCarnetDoc->SetEnabled(AccesGranted("MODIFNRCF"));
    }
    // 24
    if (In(t, {43, 92}))
    {
        AratMeniu({"Actualizare date din oferte", "Preluare din contracte", "Lansare comenzi clienti",
                   "Facturare taxe", "Articole cu optionale asociate", "Fisa de masuratori",
                   "Import de la interfata BCS", "Scanner cod bare", "Preluare articole de pe facturi de la furnizori",
                   "Preluare articole de pe comenzi clienti", "Preluare articole din colete interne",
                   "Servicii suplimentare facturate", "Totalizare articole pe comanda"},
                  false);
        // The named separators are hidden together with the entries they divide, otherwise empty
        // dividing lines would remain in the menu.
        for (const char *n : {"N4", "N5", "N7"})
            AratSeparator(n, false);
        if (t == 43)
            AratMeniu({"Import de la interfata BCS in format XLS"}, true);
    }
    // 25
    Elibereaza(m->Accelerator);
    // The module keeps a single accelerator. One left by an earlier window is freed just above,
    // and the new one is tied to this window and its navigator; the application's message hook
    // then points to it.
    m->Accelerator = new TAcceleratorObj(this, Nav);
    if (Application)
        Application->OnMessage = m->Accelerator->MessageHook();
    // 26
    PretObj = new TPretVanzare();
    // Must exist before InitPrelObjContext, which prepares its context on the next line.
    PrelObj = new TPrelCantObj(false, nullptr);
    InitPrelObjContext();
    // Two separate objects link a quantity in the main unit with the same quantity in the second
    // unit: one for what was ordered and one for what was accepted. Both work on the current
    // record of the order lines.
    UMSpecObj = new TRelatieUMSpecObj(m->Comand1, "CantComandat", "CantUM1");
    UMSpecObjAcc = new TRelatieUMSpecObj(m->Comand1, "CantAcceptat", "AcceptUM1");
    // 27
    BCS_Comandat = new TBCS(t, TImportBCS, m->Comand1, tBCSText);
    BCS_Cert = new TBCS(t, TImportBCS, m->Comand1, tBCSText);
    BCS_Estimat = new TBCS(t, TImportBCS, m->Comand1, tBCSText);
    BCS_XLS_Comandat = new TBCS(t, TImportBCS, m->Comand1, tBCSXLS, "CMD_CANT_COMANDAT");
    BCS_XLS_Cert = new TBCS(t, TImportBCS, m->Comand1, tBCSXLS, "CMD_CANT_CERT");
    BCS_XLS_Estimat = new TBCS(t, TImportBCS, m->Comand1, tBCSXLS, "CMD_CANT_ESTIMAT");
    // The import objects must already exist, because the entries are shown only if the interface
    // reports itself as activated. Since Meniu finds the entry in PopUpAdd first, the one with the
    // same caption in PopupDPS is not affected.
    AratMeniu({"Import de la interfata BCS"}, In(t, {8, 18}) && !dp && BCS_Comandat->InterfataActivata);
    // Runs after the rules for types 43 and 92 above and so has the last word: on a type 43 order
    // the XLS import stays visible only while its interface is activated, and on type 92 it is
    // hidden.
    AratMeniu({"Import de la interfata BCS in format XLS"},
              In(t, {8, 18, 43, 44}) && BCS_XLS_Comandat->InterfataActivata);
    InitBCSContext();
    InitBCSXLSContext();
    LeagaSurse();
    // 28
    if (BEtichete->Visible())
    {
        // BEtichete was shown or hidden by VizibilitatePeFel, so this step must follow it. Type 53
        // gets the entries split into products, materials and labour, while supplier orders and
        // delivery dispositions get the two general ones; the two sets never appear together.
        AratMeniu({"Configurare lista - produse", "Listare etichete - produse", "Configurare lista - materiale",
                   "Listare etichete - materiale", "Configurare lista - manopera", "Listare etichete - manopera"},
                  t == 53);
        AratMeniu({"Configurare lista", "Listare etichete"}, t == 8 || (t == 18 && dl));
    }
    // 29
    if (In(t, {65, 66, 88}))
    {
        // On the reversal types, both buttons that add lines to the document are hidden.
        bAddArt->SetVisible(false);
        BAddSpec->SetVisible(false);
    }
    // 30
    CheckPretReadOnly = PretReadOnly = DiscountReadOnly = false;
    if (In(t, {18, 43, 60}))
    {
        // Without the matching right the price or the discount is marked read-only. Both flags are
        // reset just above, so types outside this list keep them false.
        PretReadOnly = !AccesGranted("PRETIESCC");
        DiscountReadOnly = !AccesGranted("PRETIESCCPRINDISCOUNT");
    }
    // Only the value 2 turns this on, and only for supplier orders; the values 0 and 1 leave it
    // off.
    if (t == 8)
        CheckPretReadOnly = Constanta("EditPretComStinsa") == 2;
    // 31
    if (m->FromOportunitate)
    {
        // An order that comes from an opportunity has its partner and currency fixed there, so
        // both selectors are disabled and the navigator is told not to allow editing.
        Nav->SetNavigateOptions(TQlvDBNavigateOptions{noEdit});
        BPart->SetEnabled(false);
        BMoneda->SetEnabled(false);
    }
    // 32
    if (In(t, {44, 60}))
    {
        // Orders between subunits use the general constant for zero values, replacing the false
        // set earlier, and have no delegate, route or vehicle to choose.
        AcceptZero = kz("AcceptZero") != 0;
        for (TControl *c : {static_cast<TControl *>(BDelegat), static_cast<TControl *>(LDelegat),
                            static_cast<TControl *>(BTraseu), static_cast<TControl *>(BAutoExped)})
            c->SetVisible(false);
    }
    // 33
    CreeazaProformaAscunsa();
    // 34
    if (m->Comand1->Active())
        m->Comand1->First();
    // Belongs to the window and is freed in QlvDBEditFormDestroy.
    ListaRezervStoc = new TStringList();
    // 35
    if (m->FromTask || m->FromMonetare)
    {
        SetAlphaBlend(true);
        Repaint();
    }
    // 36
    if (TQlvDBColumn *c = GCmdRez->GetColumnByFieldName("Necesar"))
        c->ButtonNotReadOnly = true;
    // The calls from here on come last, when the sources, helper objects, rights and flags set
    // above are ready for them.
    LeagaRezervari();
    LeagaAprobari();
    LeagaTermene();
    LeagaDiscounturi();
    LeagaFactura();
    LeagaFeluri();
    LeagaDispLivr();
    LeagaPreluari();
    // documents generated from the order
    LeagaAvansuri();
    LeagaTransfer();
    LeagaGenComenzi();
    // dispositions filled from orders, contract terms, extension tables
    LeagaDispozitii();
    // consumption and hand-over notes, production reports
    LeagaNote();
    // cmdprint
    LeagaListare();
    // cmdtools: price, units, column and totals tools of the lines
    LeagaUnelte();
    // cmdpos: receipts, packing, launch export
    LeagaCmdPos();
    LeagaAlteComenzi();
    // prodcmd
    LeagaProductie();
    // ordfin
    LeagaCompletari();
}

// Decides what is shown from the type and from whether the order is a production or delivery
// disposition. It runs once, before the special rules in QlvDBEditFormCreate, which may change its
// result. For example, a plain type 18 order shows partner, agent and seat, while the same type as
// a production disposition hides all three.
void TFrmComenzi::VizibilitatePeFel()
{
    TComandDB *m = Modul();
    const int32_t t = TipDoc();
    const bool dp = m->DispozitieProductie(), dl = m->DispozitieLivrare();
    PAgExp->SetVisible(In(t, {8, 18, 43, 44, 57, 60, 92}) && !dp);
    BAgent->SetVisible(In(t, {8, 18, 43, 44, 60, 92}) && !dp);
    BSediu->SetVisible(In(t, {8, 18, 57, 92}) && !dp);
    // The balance button follows the seat selector, so it appears for types 8, 18, 57 and 92 and
    // disappears on production dispositions.
    BSold->SetVisible(BSediu->Visible());
    BSursa->SetVisible(t == 57);
    BDiscPart->SetVisible(t == 18);
    AratMeniu({"Generare factura catre client", "Generare aviz de expeditie"}, In(t, {18, 92}) && !dp);
    AratMeniu({"Generare comanda interna cu reteta implicita 1"}, t == 18 && !dp && !dl);
    AratMeniu({"Generare bon consum"}, t == 18 && !dp);
    AratMeniu({"Generare transfer "}, In(t, {18, 43, 92}) && !dp);
    // Must come after the menu rules above because it reads their result. On type 43 the invoice
    // entry is hidden but the transfer entry is shown, so the button appears; type 53 gets it
    // regardless of the menu.
    bToate->SetVisible(Meniu("Generare factura catre client")->Visible() || Meniu("Generare transfer ")->Visible() ||
                       t == 53);
    // This list and the one for PPart on the next line share no type, which matters because the
    // two panels occupy the same place.
    PSubunit->SetVisible(In(t, {44, 60, 88}));
    PPart->SetVisible(In(t, {8, 18, 57, 65, 66, 92}) && !dp);
    for (TControl *c : {static_cast<TControl *>(pServAuto), static_cast<TControl *>(lTipComSA),
                        static_cast<TControl *>(cmbTipComSA)})
        c->SetVisible(t == 92);
    BAddSpec->SetVisible(In(t, {8, 18, 43, 44, 53, 57, 92}));
    LDimensiuni->SetVisible(t != 57);
    BWiz->SetVisible(AccesImportDate);
    BExtCmd->SetVisible(In(t, {8, 18, 43, 44, 53, 92}) && !dp);
    // QlvDBEditFormCreate later tests whether this button is visible before it chooses the label
    // entries, so the condition here also controls that step.
    BEtichete->SetVisible(In(t, {8, 53}) || (t == 18 && dl));
    if (pServAuto->Visible())
    {
        // Type 92 shows the vehicle panel and the partner side by side. The panel starts at 2 and
        // is 160 wide, so the partner moves to 2 + 160 + 4 = 166, and PGest is aligned with it.
        PPart->SetLeft(pServAuto->Left() + pServAuto->Width() + 4);
        PGest->SetLeft(PPart->Left());
    }
}

// ---- destruction ----

void TFrmComenzi::QlvDBEditFormDestroy(TObject *)
{
    // Called from the destructor, possibly without a module and possibly after another window has
    // taken the module over. The window's own helpers are freed in any case; objects held by the
    // module are touched only if they still belong to this window.
    Elibereaza(SpeedBtnObj);
    Elibereaza(UMSpecObj);
    Elibereaza(UMSpecObjAcc);
    TComandDB *m = Modul();
    // Worked out before EditForm is cleared below. If a second window was opened after this one,
    // both pointers name the second window, the result is false, and closing this one leaves the
    // other's accelerator and sources in place.
    const bool alModulului = m && (m->EditForm == this || FrmComenzi == this);
    // The hook is removed before the accelerator is freed, otherwise the next message would be
    // delivered to a destroyed object.
    if (Application)
        Application->OnMessage = nullptr;
    if (alModulului)
        Elibereaza(m->Accelerator);
    Elibereaza(ValidareIoArt);
    Elibereaza(PretObj);
    Elibereaza(PrelObj);
    Elibereaza(BCS_Comandat);
    Elibereaza(BCS_Cert);
    Elibereaza(BCS_Estimat);
    Elibereaza(BCS_XLS_Comandat);
    Elibereaza(BCS_XLS_Cert);
    Elibereaza(BCS_XLS_Estimat);
    Elibereaza(ListaRezervStoc);
    Elibereaza(CarnetCmdGen);
    // Counterpart of CreeazaProformaAscunsa, which is called during creation.
    ElibereazaProforma();
    Elibereaza(FrmPacking);
    // ArticoleDB is shared with the rest of the program, so the restriction to returnable articles
    // is lifted when a type 57 window closes and does not carry over to later article lookups.
    // Without a module TipDoc gives 0 and this step is skipped.
    if (TipDoc() == 57 && ArticoleDB)
        ArticoleDB->DoarReturnabile = false;
    if (alModulului)
    {
        // The module goes on living, so its pointers to the window and to the window's two sources
        // are cleared before those objects are destroyed.
        m->EditForm = nullptr;
        m->DsComandC = m->DsComandL = nullptr;
    }
    // the module's state bar outlives the window: it lets go of the window's controls and pictures
    if (TQlvDocStatus *s = m ? m->DocStatus() : nullptr; s && s->EditFrm == this)
    {
        // Reached only if the state bar still names this window; a bar already taken over by
        // another window keeps its references. A new control or picture lent to the bar must be
        // added to this list, or the bar would keep a pointer to a destroyed object.
        s->EditFrm = nullptr;
        s->bOperat = s->bBlocat = s->bAnulat = nullptr;
        s->pOpBloc = s->pRedCross = nullptr;
        s->iOperat = s->iNeoperat = s->iBlocat = s->iRedCross = nullptr;
        s->BAsoc = s->BArhiva = s->BExpert = nullptr;
        s->LArhiva = s->LExpert = nullptr;
        s->NumeDocLabel = nullptr;
    }
    OnComandaActivated = nullptr;
}

// ---- the registry ----

TComponent *CreeazaFrmComenzi(TComponent *Owner, int32_t TipDoc)
{
    // the rental reservations have a window of their own
    if (TipDoc == tipcmd::Rezervare)
        return nullptr;
    // TipDoc serves only to turn away reservations, for which the result is null and the caller
    // must look elsewhere. The window itself does not receive the type: it takes it from ComandDB,
    // so the module has to be set to the right kind before this call.
    return new TFrmComenzi(Owner);
}
