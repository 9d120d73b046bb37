// The article card: its pages, sources and the rules that show, hide and lock its controls.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NTvaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/Validatori.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <tuple>

namespace
{
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    return CardButton(o, p, Name, Caption, L, T, W);
}

// The first part of a pair in Valori is the value kept in the field, the second the text on the
// button. For tipserie, the button "- serie pe lot" stands for 2 in TIPSERIE.
TQlvDBActiveRadioGroup *Optiuni(TComponent *o, TWinControl *p, TDataSource *s, const char *Name,
                                const String &Caption, const char *Field,
                                std::initializer_list<std::pair<const char *, const char *>> Valori, int L, int T,
                                int W, int H)
{
    auto *r = new TQlvDBActiveRadioGroup(o);
    r->SetName(Name);
    r->SetParent(p);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, H);
    // Two parallel lists: the value at an index belongs to the text at the same index, so they are
    // filled in the same pass.
    TStringList items, values;
    for (const auto &[v, t] : Valori)
    {
        items.Add(t);
        values.Add(v);
    }
    r->SetItems(&items);
    r->SetValues(&values);
    r->SetDataSource(s);
    r->SetDataField(Field);
    return r;
}

TQlvPaintedPanel *Pictat(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                         int H)
{
    auto *x = new TQlvPaintedPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption(Caption);
    x->SetBounds(L, T, W, H);
    return x;
}

// Goes by NetState, the framework table's own state, and not by State. A null data set or one that
// is not a TQlvDBTable counts as not being edited.
bool InEditare(TDataSet *d)
{
    auto *t = dynamic_cast<TQlvDBTable *>(d);
    return t && (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit);
}

// A missing INACTIV counts as active, so records without the flag stay in the lists.
constexpr const char *FiltruActive = "(INACTIV IS NULL) OR (INACTIV = 0)";
} // namespace

// Answers 0 both for a constant that is missing and for one set to 0, so callers choose a
// comparison that gives the wanted default when nothing is configured.
int64_t TFrmArticol::Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// Text form of Constanta, with an empty string for a missing constant.
String TFrmArticol::ConstantaText(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsString() : String();
}

// The order matters. CreeazaPagini makes the data sources and the controls, and LegaSurse attaches
// the module's data sets to those sources, two of which come from CreeazaPagina2. Without the
// module the card is built but stays without data, and DoShow stops early.
TFrmArticol::TFrmArticol(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmArticol");
    SetCaption("Articole: bunuri si servicii");
    SetBounds(30, 20, 900, 660);
    // Remembered because ChkAtribClick shrinks the form when there are no attributes and needs the
    // full height to grow it back.
    FullHeight = 660;
    CreeazaPagini();
    CreeazaLookupuri();
    CreeazaComenziMedicamentTrace();
    if (ArticoleDB)
        LegaSurse();
    CreeazaObiecte();
    CreeazaSateliti();
    CreeazaLunareTraduceri();
    CreeazaSabloane();
    CreeazaGenerareClase();
    LocProcenteSubunit();
}

// The module keeps a pointer to the card in FrmArt. It is cleared if it still points to this card;
// another card may have put itself there since, and its pointer must stay.
TFrmArticol::~TFrmArticol()
{
    if (ArticoleDB && ArticoleDB->FrmArt == this)
        ArticoleDB->FrmArt = nullptr;
    // The card owns this copy; deleting a null pointer does nothing, so it need not have been
    // made.
    delete NArtAtrClone;
    NArtAtrClone = nullptr;
}

// Makes the sources first, since the grids and edits take them as arguments, then the pages in the
// order they are shown. No data set is attached here; LegaSurse does that.
void TFrmArticol::CreeazaPagini()
{
    TDataSource *m = MainSource();
    // The sources are created empty and owned by the form. They have to exist before the controls
    // that receive their pointers.
    for (TDataSource **s : {&DSArt1, &DSArtAtr, &DSArtObj, &DSVNArtObj, &DSVNAtrObj, &DsArtObj1, &DSAtrObj,
                            &DSPretMAmb, &DsCriteriiDisc, &DSArtImplicit, &DSNArtObjImp})
        *s = new TDataSource(this);
    // A framework source and not a plain one, because prices need a separate event for a change of
    // record besides the one for a change of field.
    auto *pretm = new TQlvDBDataSource(this);
    pretm->SetOnDataChange([this](TObject *, TField *f) { DSPretMDataChange(f); });
    pretm->SetOnRecordChanged([this](TObject *) { DSPretMRecordChanged(); });
    DSPretM = pretm;
    // The handlers are attached when the main source is the framework's type, which alone has both
    // events used here.
    auto *baza = dynamic_cast<TQlvDBDataSource *>(m);
    if (baza)
    {
        baza->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
        baza->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
    }
    DSArtAtr->OnDataChange = [this](TObject *, TField *f) { DSArtAtrDataChange(f); };
    // A plain source reports a change of record as a data change with a null field, so a non-null
    // field is ignored here.
    DSVNArtObj->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSVNArtObjRecordChanged();
    };

    // under the form's title bar
    auto *corp = CardPanel(this, this, "PCorp", 0, 0, 900, 600);
    corp->SetAlign(alClient);
    PTop = CardPanel(this, corp, "PTop", 0, 0, 900, 62);
    PTop->SetAlign(alTop);
    edDen = CardEdit(this, PTop, m, "edDen", "&Denumire articol", "DEN_ARTICOL", 8, 10, 420, 110);
    ArtNavigator = new TQlvDBDefNavigatorToolbar(this);
    ArtNavigator->SetName("ArtNavigator");
    ArtNavigator->SetParent(PTop);
    ArtNavigator->SetBounds(440, 2, 370, 58);
    ArtNavigator->SetDataSource(m);
    // The module's records are moved, edited and saved through this navigator, and the card gets a
    // say before and after an operation.
    ArtNavigator->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ArtNavigatorBeforeOperation(op); };
    ArtNavigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { ArtNavigatorAfterOperation(op); };
    LArhiva = new TLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(PTop);
    LArhiva->SetBounds(820, 14, 60, 16);
    LArhiva->SetCaption("0");

    tabArt = new TPageControl(this);
    tabArt->SetName("tabArt");
    tabArt->SetParent(corp);
    tabArt->SetAlign(alClient);
    pGenerale = CardPage(this, tabArt, "pGenerale", "&1. Date generale");
    pAlteCaract = CardPage(this, tabArt, "pAlteCaract", "&2. Alte caracteristici");
    pgViewAll = CardPage(this, tabArt, "pgViewAll", "&3. Obiecte: Vedere de ansamblu");
    // The object list is shared by the pages, so its filter is set again at a change of page. Page
    // 2 can show inactive objects too; the other pages are limited to active ones.
    tabArt->OnChange = [this](TObject *)
    {
        if (tabArt->ActivePage() == pAlteCaract)
        {
            // The handler is attached before PanelObj is created further down, hence the test for
            // null.
            if (PanelObj)
                PanelObj->SetEnabled(Patribute->Visible());
            // Inactive objects are hidden on this page when HideInactive is 1 and the article has
            // attributes. In the other cases the filter is off, so an inactive object can still be
            // reached.
            ShowObiecte(Constanta("HideInactive") == 1 && ChkAtrib->Checked());
        }
        else
            ShowObiecte(true);
    };

    // ---- page 1 ----
    ChkAtrib = new TCheckBox(this);
    ChkAtrib->SetName("ChkAtrib");
    ChkAtrib->SetParent(pGenerale);
    ChkAtrib->SetCaption("Are atribute de caracterizare");
    ChkAtrib->SetBounds(8, 6, 240, 20);
    // Setting Checked in code also raises this event. FInChkAtrib marks such changes, here and in
    // DoShow and BaseDSRecordChanged, so that they are not taken for the user's choice.
    ChkAtrib->OnClick = [this](TObject *)
    {
        if (FInChkAtrib)
            return;
        // A refused change is turned back under the flag, so the reversal does not ask again.
        if (!ChkAtribChanging(ChkAtrib->Checked()))
        {
            FInChkAtrib = true;
            ChkAtrib->SetChecked(!ChkAtrib->Checked());
            FInChkAtrib = false;
        }
        // Runs after a refusal too, so the layout matches the state the box ended in.
        ChkAtribClick();
    };
    Patribute = CardPanel(this, pGenerale, "Patribute", 8, 28, 860, 150);
    grdAtrib = CardGrid(this, Patribute, DSArtAtr, "grdAtrib",
                     {{"Indexlocal", "Ord"}, {"codatribut", "Atribut"}, {"activ", "Activ"}}, 0, 0, 300, 120);
    btAddAtrib = Buton(this, Patribute, "btAddAtrib", "+", 304, 0, 28);
    btAddAtrib->OnClick = [this](TObject *) { btAddAtribClick(); };
    btDelAtrib = Buton(this, Patribute, "btDelAtrib", "-", 304, 28, 28);
    btDelAtrib->OnClick = [this](TObject *) { btDelAtribClick(); };
    // DSVNAtrObj and DSVNArtObj both get NArtObj in LegaSurse, so this grid and the object lists
    // on pages 2 and 3 share one current record.
    grdAtrObj = CardGrid(this, Patribute, DSVNAtrObj, "grdAtrObj",
                      {{"DenObiect", "Combinatii posibile de atribute de caracterizare"}}, 340, 0, 420, 120);
    btAddAtribVal = Buton(this, Patribute, "btAddAtribVal", "+", 764, 0, 28);
    btAddAtribVal->OnClick = [this](TObject *) { btAddAtribValClick(); };
    btDelAtribDel = Buton(this, Patribute, "btDelAtribDel", "-", 764, 28, 28);
    btDelAtribDel->OnClick = [this](TObject *) { btDelAtribDelClick(); };
    btCombinatiiAtr = Buton(this, Patribute, "btCombinatiiAtr", "Adaug", 764, 56, 60);
    btCombinatiiAtr->OnClick = [this](TObject *) { DefinesteAtributeObiect(true); };

    // These codes are the ones ShowSerie tests: 1 brings up the increment and the mask, 2 the mask
    // alone, 0 neither.
    tipserie = Optiuni(this, pGenerale, m, "tipserie", String(), "TIPSERIE",
                       {{"0", "- fara serie"}, {"1", "- serie pe bucata"}, {"2", "- serie pe lot"}}, 8, 184, 170, 76);
    LIncrement = new TLabel(this);
    LIncrement->SetName("LIncrement");
    LIncrement->SetParent(pGenerale);
    LIncrement->SetCaption("Increment serie :");
    LIncrement->SetBounds(186, 190, 100, 16);
    EIncrement = CardEdit(this, pGenerale, m, "EIncrement", String(), "INCREMENTSERIE", 290, 186, 60, 0);
    bMasca = CardLookupButton(this, pGenerale, m, "bMasca", "Masca serie", "CODMASCA", nullptr, "CODMASCA",
                              "DENUMIRE", 186, 216, 200);

    // taxes by validity interval: the details slide over the list of intervals (F3)
    PTaxeTitlu = Pictat(this, pGenerale, "PTaxeTitlu", "Intervale de valabilitate a TAXELOR", 400, 184, 470, 22);
    BViewInterval = Buton(this, PTaxeTitlu, "BViewInterval", "Detalii", 400, 0, 66);
    BViewInterval->OnClick = [this](TObject *) { BViewIntervalClick(); };
    PInterval = Pictat(this, pGenerale, "PInterval", String(), 400, 206, 470, 90);
    GrdNArt1 = CardGrid(this, PInterval, DSArt1, "GrdNArt1",
                     {{"LunaStart", "Interval ="}, {"AnStart", "De la:"}, {"LunaSfarsit", "Pana la"}, {"AnSfarsit", ""}},
                     0, 0, 300, 88);
    // Covers almost the same area as PInterval, 206 against 210 at the top. DoShow hands both to
    // Art1_DetailObj together with the title panel.
    PTaxeVal = Pictat(this, pGenerale, "PTaxeVal", String(), 400, 210, 470, 88);
    LPerioada = new TLabel(this);
    LPerioada->SetName("LPerioada");
    LPerioada->SetParent(PTaxeVal);
    LPerioada->SetBounds(4, 2, 300, 16);
    QlvDBButton7 = Buton(this, PTaxeVal, "QlvDBButton7", "+", 404, 0, 28);
    // Captures nothing and looks the module up at the click, so it does nothing when the module or
    // its interval object is missing.
    QlvDBButton7->OnClick = [](TObject *)
    {
        if (ArticoleDB && ArticoleDB->Art1_DetailObj)
            ArticoleDB->Art1_DetailObj->AddNewRecord();
    };
    QlvDBButton8 = Buton(this, PTaxeVal, "QlvDBButton8", "-", 436, 0, 28);
    QlvDBButton8->OnClick = [](TObject *)
    {
        if (ArticoleDB && ArticoleDB->Art1_DetailObj)
            ArticoleDB->Art1_DetailObj->DeleteRecord();
    };
    // Takes the article module's connection and not the main one, and has none while that module
    // is absent.
    DCTva = new TCardLookup<TDBTva>(
        this, "DCTva", DBTva, &TDBTva::Make, [] { return ArticoleDB ? ArticoleDB->SQLConnection() : nullptr; },
        [](TDBTva *t) { return t->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmNTva(o); });
    bTva = CardLookupButton(this, PTaxeVal, DSArt1, "bTva", "TVA  :", "CODTVA", DCTva, "CODTVA", "DENUMIRE", 4, 24,
                            260);
    // Judges the current record of the rates view. The rate is refused by setting CanPost to
    // false.
    bTva->OnValidate = [this](TObject *, bool &CanPost) { CanPost = TvaValida(DCTva->DataSet()); };
    CreeazaTaxe();
    bUM = CardLookupButton(this, pGenerale, m, "bUM", "UM principala", "CODUM", nullptr, "CODUM", "DEN_UM", 8, 300,
                           220);
    auto *g = CardGrid(this, pGenerale, DSArtImplicit, "gImplicite",
                    {{"codSubunit", "Pentru subunitatea"},
                     {"GestImplicita", "Gestiune implicita"},
                     {"LocatieImplicita", "Locatie implicita"},
                     {"ContImplicit", "Tip contabil implicit"},
                     {"Nevandabil", "Nevandabil"}},
                    400, 300, 470, 100);
    gImplicite = g;
    rgTip = Optiuni(this, pGenerale, m, "rgTip", String(), "TIPARTICOL",
                    {{"0", "Stocabil"}, {"1", "Serviciu"}, {"2", "Mijloc fix"}}, 8, 336, 220, 40);
    bUM1 = CardLookupButton(this, pGenerale, m, "bUM1", "UM specifica", "UM1", nullptr, "CODUM", "DEN_UM", 236, 300,
                            156);
    bUM2 = CardLookupButton(this, pGenerale, m, "bUM2", "UM alternativa", "UM2", nullptr, "CODUM", "DEN_UM", 236, 350,
                            156);
    BClasa = CardLookupButton(this, pGenerale, m, "BClasa", "Clasa de caracterizare", "CLASA", nullptr, "CODCLASA",
                              "DENUMIRE", 400, 406, 230);
    BContServiciu = CardLookupButton(this, pGenerale, m, "BContServiciu", "Cont implicit", "CONTSERVICIU", nullptr,
                                     "CODCONT", "SIMBOL", 640, 406, 230);
    CardEdit(this, pGenerale, m, "ENrZile", "Nr zile pentru calcul stoc mediu", "NRZILESTOCMEDIU", 8, 410, 50, 200);
    // Control name, caption and field; the loop below makes one check box from a row.
    const std::tuple<const char *, const char *, const char *> flaguri[] = {
        {"certificat", "Certificat de garantie", "CERTIFICAT"},
        {"aretg", "Are data de expirare", "ARETG"},
        {"CasaDeMarcat", "Vandut pe casa de marcat", "CASADEMARCAT"},
        {"MusaiCalitate", "Certificat de calitate", "MUSAICALITATE"},
        {"RiscFiscal", "Risc fiscal ridicat", "RISC_FISCAL"}};
    // Steps of 172 are the width of 168 and a gap of 4: 8, 180, 352, 524 and 696.
    int x = 8;
    for (const auto &[nume, text, camp] : flaguri)
    {
        CardCheck(this, pGenerale, m, nume, text, camp, x, 456, 168);
        x += 172;
    }
    // without attributes their panel goes and what is below it moves up
    auto *pChk = CardPanel(this, pGenerale, "pChkAtrib", 0, 0, 880, 28);
    pChk->SetAlign(alTop);
    Patribute->SetAlign(alTop);
    // Fills what the two top-aligned panels leave free, so hiding Patribute makes it move up
    // without moving its controls one by one.
    auto *pJos = CardPanel(this, pGenerale, "pGeneraleJos", 0, 180, 880, 320);
    pJos->SetAlign(alClient);
    // The controls are gathered first because giving one a new parent takes it out of pGenerale's
    // list, and a loop over that list would skip its neighbour.
    std::vector<TControl *> jos;
    for (int i = 0; i < pGenerale->ControlCount(); ++i)
        if (TControl *c = pGenerale->Controls(i); c != pChk && c != Patribute && c != pJos && c != ChkAtrib)
            jos.push_back(c);
    for (TControl *c : jos)
    {
        c->SetParent(pJos);
        // Positions were given relative to the page and the new panel starts at 180, so tipserie
        // goes from 184 to 4 and the row of check boxes from 456 to 276.
        c->SetTop(c->Top() - 180);
    }
    // Moved by itself since it was left out of the list: it must stay visible when the attributes
    // panel is hidden, because it is what brings that panel back.
    ChkAtrib->SetParent(pChk);

    // ---- page 2 ----
    PanelObj = CardPanel(this, pAlteCaract, "PanelObj", 0, 0, 220, 560);
    GObj = CardGrid(this, PanelObj, DSVNArtObj, "GObj", {{"DenObiect", "Denumire obiect"}}, 0, 0, 216, 540);
    // Colours come from GObjCulori for the object on the row being painted. A false result keeps
    // the grid's own colours.
    GObj->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        TDataSet *o = DSVNArtObj->DataSet();
        if (!o || !o->Active() || o->IsEmpty() || !ArticoleDB)
            return;
        // The selected row is recognised by ObiectCurent and not by the data set's position, which
        // follows the row being painted.
        const int64_t cod = o->FieldByName("CODOBIECT")->AsLargeInt();
        if (uint32_t b = 0, f = 0; GObjCulori(cod, cod == ArticoleDB->ObiectCurent, b, f))
        {
            c->Brush()->SetColor(TColor(b));
            c->Font()->SetColor(TColor(f));
        }
    };
    tabInfo = new TPageControl(this);
    tabInfo->SetName("tabInfo");
    tabInfo->SetParent(pAlteCaract);
    tabInfo->SetBounds(224, 0, 650, 560);
    tabInfo->OnChange = [this](TObject *) { tabInfoChange(); };
    PDiverse = CardPage(this, tabInfo, "PDiverse", "&4. Diverse");
    PPreturi = CardPage(this, tabInfo, "PPreturi", "&5. Preturi");
    PcategDiscount = CardPage(this, tabInfo, "PcategDiscount", "&6. Categ. discount");
    PFurnClienti = CardPage(this, tabInfo, "PFurnClienti", "&7. Furnizori/Clienti");
    pLunare = CardPage(this, tabInfo, "pLunare", "&8. Lunare");
    pTraduceri = CardPage(this, tabInfo, "pTraduceri", "&9.Traducere denumiri");
    // This panel and the next take the same place; AplicaDrepturi shows the firm's or the
    // subunit's, depending on where the session works.
    pPreturiFirma = CardPanel(this, PDiverse, "pPreturiFirma", 8, 8, 300, 30);
    pPreturiSubunit = CardPanel(this, PDiverse, "pPreturiSubunit", 8, 8, 300, 30);
    edMasa = CardEdit(this, PDiverse, DSArtObj, "edMasa", "Masa:", "MASA", 8, 44, 90, 60);
    edVolum = CardEdit(this, PDiverse, DSArtObj, "edVolum", "Volum:", "VOLUM", 180, 44, 90, 60);

    PAddDelPretM = CardPanel(this, PPreturi, "PAddDelPretM", 0, 0, 640, 28);
    PAddDelPretM->SetCaption("Preturi");
    QlvDBButton5 = Buton(this, PAddDelPretM, "QlvDBButton5", "+", 4, 2, 28);
    QlvDBButton5->OnClick = [this](TObject *) { QlvDBButton5Click(); };
    QlvDBButton6 = Buton(this, PAddDelPretM, "QlvDBButton6", "-", 36, 2, 28);
    // Deletes the current price; with no module or no prices the click does nothing.
    QlvDBButton6->OnClick = [this](TObject *)
    {
        if (TDataSet *p = PretM(); p && !p->IsEmpty())
            p->Delete();
    };
    BMultiplic = Buton(this, PAddDelPretM, "BMultiplic", "Export preturi#la celelalte#subunitati", 470, 2, 160);
    BMultiplic->OnClick = [this](TObject *) { ExportPretAlteSubunit(); };
    // AplicaDrepturi finds the Subunitatea column by its field name, so the name has to stay the
    // same in both places.
    GPretM = CardGrid(this, PPreturi, DSPretM, "GPretM",
                   {{"DenCatPret", "Categorie pret"},
                    {"Tip_Categ", "Tip categorie"},
                    {"Lei", "Lei sau %"},
                    {"Valuta", "Valuta"},
                    {"Moneda", "Moneda"},
                    {"Implicit", "Implicit"},
                    {"Procent", "% din Implicit"},
                    {"Grupa", "Grupa"},
                    {"Subunitatea", "Subunitatea"},
                    {"Rotunjire", "Rotunjire"}},
                   0, 32, 640, 300);
    GCatDisc = CardGrid(this, PcategDiscount, DsCriteriiDisc, "GCatDisc",
                     {{"AutoNumbering", "Nr."}, {"DenCriteriu", "Criteriu "}, {"InfoDiscountCurent", "Discount / Majorari"}},
                     0, 0, 640, 400);
    CreeazaDiscount();

    // Fills PDiverse, pLunare and pTraduceri, and so has to come after those pages are created.
    CreeazaPagina2();
    CreeazaCampuriDiverse();

    // ---- page 3 ----
    gCaract1 = CardGrid(this, pgViewAll, DSVNArtObj, "gCaract1",
                     {{"DenObiect", "Denumire obiect"}, {"CodExtern", "Cod extern"}, {"Masa", "Masa"}, {"Volum", "Volum"}},
                     0, 0, 880, 560);
}

// Puts the fields of the current object on the inner pages. Most controls hang on DSArtObj, so
// they follow the row selected in the object list, while the subunit's stock limits, the monthly
// descriptions and the translations have their own sources.
void TFrmArticol::CreeazaPagina2()
{
    // ---- "&4. Diverse": the current object ----
    TDataSource *o = DSArtObj;
    // Made here and not in the loop of CreeazaPagini, like DsLangTrad below. Both have to exist by
    // the time LegaSurse runs.
    DSNArtObjSubunit = new TDataSource(this);
    // The same two field names, STOCMIN and STOCMAX, are read from two places: the object itself
    // for the firm, and the subunit's record in the other panel.
    CardEdit(this, pPreturiFirma, o, "EStocMin", "Stoc min", "STOCMIN", 0, 4, 60, 50);
    CardEdit(this, pPreturiFirma, o, "EStocMax", "max", "STOCMAX", 120, 4, 60, 30);
    CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "EStocMinS", "Stoc min", "STOCMIN", 0, 4, 60, 50);
    CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "EStocMaxS", "max", "STOCMAX", 120, 4, 60, 30);
    struct Camp
    {
        const char *nume, *text, *camp;
        int l, t, w, e;
    };
    // A row gives the name, caption and field, then left, top and width, and last the figure
    // passed on as CardEdit's final argument.
    const Camp campuri[] = {{"EGreutSpec", "Greutate specifica", "GREUTSPECIFICA", 330, 44, 60, 110},
                            {"ETermenPlata", "Termen de plata", "TERMENPLATA", 8, 70, 50, 110},
                            {"EDurMaxAprov", "Durata de aprovizionare", "DURMAXAPROV", 330, 70, 50, 140},
                            {"ECodExtern", "Cod extern", "CODEXTERN", 8, 96, 150, 110},
                            {"ECodIntern", "Cod intern", "CODINTERN", 330, 96, 150, 80},
                            {"edVamal", "Cod vamal", "CODVAMAL", 8, 122, 120, 110},
                            {"ECPV", "Cod CPV", "CODCPV", 330, 122, 120, 80},
                            {"EPLU", "Cod PLU", "CODPLU", 8, 148, 120, 110},
                            {"ECNAS", "Cod CNAS", "CODCNAS", 330, 148, 120, 80},
                            {"EZileValabil", "Zile valabilitate", "ZILEVALABIL", 8, 174, 50, 110}};
    for (const Camp &c : campuri)
        CardEdit(this, PDiverse, o, c.nume, c.text, c.camp, c.l, c.t, c.w, c.e);
    bIntrastat = Buton(this, PDiverse, "bIntrastat", "Cod vamal", 242, 120, 80);
    bIntrastat->OnClick = [this](TObject *) { bIntrastatClick(); };
    BCPV = Buton(this, PDiverse, "BCPV", "Cod CPV", 534, 120, 80);
    BCPV->OnClick = [this](TObject *) { BCPVClick(); };
    bProd = CardLookupButton(this, PDiverse, o, "bProd", "Producator/Importator", "CODPRODUCATOR", nullptr,
                             "CODPART", "DENUMIRE", 8, 200, 300);
    bTaraOrig = CardLookupButton(this, PDiverse, o, "bTaraOrig", "Tara de origine", "TARAORIGINE", nullptr, "CODTARA",
                                 "DENUMIRE", 330, 200, 300);
    bCaract = CardLookupButton(this, PDiverse, o, "bCaract", "Caracteristica suplimentara", "CODCARACT", nullptr,
                               "CODCARACT", "DENUMIRE", 8, 226, 300);
    bCategArtTI = CardLookupButton(this, PDiverse, o, "bCategArtTI", "Categorie taxare inversa", "CODCATEGARTTI",
                                   nullptr, "CODCATEGARTTI", "DENUMIRE", 330, 226, 300);
    bNodAnaliza = CardLookupButton(this, PDiverse, o, "bNodAnaliza", "Nod analiza implicit", "CODANALIZANOD",
                                   nullptr, "CODANALIZANOD", "DENUMIRE", 8, 252, 300);
    const std::tuple<const char *, const char *, const char *> flaguri[] = {
        {"CReturnabil", "Returnabil", "RETURNABIL"},       {"CNefacturabil", "Nefacturabil", "NEFACTURABIL"},
        {"CFaraCmdFurn", "Fara comenzi furnizor", "FARACMDFURN"}, {"CTraducGeneric", "Traducere generic", "TRADUCARTGENERIC"},
        {"CFaraStoc", "Fara stoc", "FARASTOC"},            {"CPromotie", "Promotie", "PROMOTIE"},
        {"CInactiv", "Inactiv", "INACTIV"}};
    int i = 0;
    for (const auto &[nume, text, camp] : flaguri)
    {
        // Four boxes to a row: i % 4 gives the column and i / 4 the row. CPromotie has i = 5, so
        // column 1 and row 1, which puts it at 166, 302.
        CardCheck(this, PDiverse, o, nume, text, camp, 8 + (i % 4) * 158, 280 + (i / 4) * 22, 154);
        ++i;
    }
    Optiuni(this, PDiverse, o, "rgProdusPropriu", String(), "PRODUSPROPRIU",
            {{"0", "Achizitionat de la furnizori"}, {"1", "Semifabricat propriu"}, {"2", "Produs finit propriu"}}, 8,
            326, 200, 70);
    Optiuni(this, PDiverse, o, "rgBlocat", "Blocat", "BLOCAT",
            {{"0", "Nu"}, {"1", "pe orice document"}, {"2", "la intrare"}, {"3", "la iesire"}, {"4", "mai putin pe oferte"}},
            216, 326, 200, 100);
    gObjImp = CardGrid(this, PDiverse, DSNArtObjImp, "gObjImp",
                    {{"codSubunit", "Subunitatea"},
                     {"ContImplicit", "Tip contabil implicit"},
                     {"LocatieImplicita", "Locatie implicita"},
                     {"DURMAXAPROV", "Durata aprovizionare"}},
                    8, 430, 620, 80);
    // The colour depends on the subunit of the row. A closed or empty data set, or one without
    // CODSUBUNIT, leaves the field null and the cell is drawn as usual.
    gObjImp->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        TDataSet *d = DSNArtObjImp->DataSet();
        TField *s = d && d->Active() && !d->IsEmpty() ? d->FindField("CODSUBUNIT") : nullptr;
        if (uint32_t b = 0, f = 0; s && GObjImpCulori(s->AsLargeInt(), b, f))
        {
            c->Brush()->SetColor(TColor(b));
            c->Font()->SetColor(TColor(f));
        }
    };

    // ---- "&8. Lunare": the current object's descriptions by validity interval ----
    PTaxeTitlu1 = Pictat(this, pLunare, "PTaxeTitlu1", "Intervale de valabilitate a descrierii", 8, 8, 620, 22);
    bViewInterval1 = Buton(this, PTaxeTitlu1, "bViewInterval1", "Detalii", 550, 0, 66);
    bViewInterval1->OnClick = [this](TObject *) { bViewInterval1Click(); };
    pInterval1 = Pictat(this, pLunare, "pInterval1", String(), 8, 30, 620, 90);
    grdArtObj = CardGrid(this, pInterval1, DsArtObj1, "grdArtObj",
                      {{"LunaStart", "Interval ="}, {"AnStart", "De la:"}, {"LunaSfarsit", "Pana la"}, {"AnSfarsit", ""}},
                      0, 0, 300, 88);
    // Lies over pInterval1 in the same way as the tax panels on page 1; here ArtObj1_DetailObj
    // receives the three panels in DoShow.
    PDetalii1 = Pictat(this, pLunare, "PDetalii1", String(), 8, 34, 620, 200);
    lPerioada1 = new TLabel(this);
    lPerioada1->SetName("lPerioada1");
    lPerioada1->SetParent(PDetalii1);
    lPerioada1->SetBounds(4, 2, 300, 16);
    BStocSub = Buton(this, PDetalii1, "BStocSub", "-", 586, 0, 28);
    // Deletes through the interval object, as the tax buttons do, and not directly on the data
    // set.
    BStocSub->OnClick = [](TObject *)
    {
        if (ArticoleDB && ArticoleDB->ArtObj1_DetailObj)
            ArticoleDB->ArtObj1_DetailObj->DeleteRecord();
    };
    CardEdit(this, PDetalii1, DsArtObj1, "EPretMaximal", "Pret maximal", "PRETMAXIMAL", 4, 24, 90, 110);
    auto *tip = new TLabel(this);
    tip->SetParent(PDetalii1);
    tip->SetCaption("Tip pret maxim");
    tip->SetBounds(300, 26, 110, 16);
    CardEdit(this, PDetalii1, DsArtObj1, "EPretReferinta", "Pret referinta", "PRETREFERINTA", 4, 50, 90, 110);
    lkbMoneda = CardLookupButton(this, PDetalii1, DsArtObj1, "lkbMoneda", "Moneda", "CODMONEDA", nullptr, "CODMONEDA",
                                 "DENUMIRE", 300, 50, 240);

    // ---- "&9.Traducere denumiri" ----
    DsLangTrad = new TDataSource(this);
    GLangTrad = CardGrid(this, pTraduceri, DsLangTrad, "GLangTrad",
                      {{"CodLimba", "Limba"}, {"DenumireTrad", "Denumire tradusa"}}, 8, 8, 620, 300);
}

// Expects ArticoleDB to exist and does not test it; the constructor calls it under that condition.
// From here on the module knows the card, and the destructor must undo that.
void TFrmArticol::LegaSurse()
{
    TArticoleDB *a = ArticoleDB;
    a->FrmArt = this;
    MainSource()->SetDataSet(a->NArtTable);
    // Three sources share NArtObj: DSArtObj for the fields of the current object, DSVNArtObj for
    // the object lists and DSVNAtrObj for the grid of combinations. Moving in one moves the
    // others.
    const std::pair<TDataSource *, TDataSet *> legaturi[] = {
        {DSArt1, a->NArt1},         {DSArtAtr, a->NArtAtr},           {DSArtObj, a->NArtObj},
        {DSVNArtObj, a->NArtObj},   {DSVNAtrObj, a->NArtObj},         {DsArtObj1, a->NArtObj1},
        {DSAtrObj, a->NAtrObj},     {DSPretM, a->PRETM},              {DSPretMAmb, a->PRETMAMB},
        {DsCriteriiDisc, a->CriteriiDisc}, {DSArtImplicit, a->NArtImplicite}, {DSNArtObjImp, a->NArtObjImp},
        {DSNArtObjSubunit, a->NARTOBJSUBUNIT}, {DsLangTrad, a->LangTrad}};
    for (const auto &[s, d] : legaturi)
        s->SetDataSet(d);
    // The flag is the reverse of the right: a user without BLIND works with Blind set.
    Blind = !AccesGranted("BLIND");
    // On unless the constant is 2, so a missing constant, read as 0, leaves it on.
    PretLeiAutomat = Constanta("PretLeiAutomat") != 2;
    // The opposite default: a missing constant leaves this off.
    CodVamalgeneric = Constanta("CodVamalGeneric") == 1;
}

// Null without the module, so callers test the result before using it.
TDataSet *TFrmArticol::PretM() const { return ArticoleDB ? ArticoleDB->PRETM : nullptr; }

// The codes are those of rgTip, compared as text. An unknown or empty code gives an empty hint.
String TFrmArticol::GetTipArticolHint(const String &Tip)
{
    if (Tip == "0")
        return "Articol de stoc";
    if (Tip == "1")
        return "Serviciu";
    if (Tip == "2")
        return "Articol urmarit ca MIJLOC FIX sau INVESTITIE IN CURS cu BUGET aprobat";
    return String();
}

// Connects the lookups, sets the attribute box and the interval panels, picks the current object,
// then applies rights and visibility. Without the module only the base class's part runs.
void TFrmArticol::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!ArticoleDB)
        return;
    ConecteazaLookupuri();
    // Read from the user's settings with NU as default, so the button is hidden until the setting
    // says DA. Case does not matter because the value is put in capitals first.
    btCombinatiiAtr->SetVisible(UpperCase(ReadValueWithDefault(IntToStr(QLVDB_UserCode), "AttrAutoCombine", "NU",
                                                                "Defaults.Ini")) == "DA");
    // Kept so that DoClose can put the session's subunit back.
    OldGSubunit = g_SubunitateDoc;
    if (InEditare(ArticoleDB->NArtTable))
        ToateSubunit();
    tabArt->SetActivePageIndex(0);
    tabInfo->SetActivePageIndex(0);
    // The box is set from the data here, so its handler is switched off; otherwise
    // ChkAtribChanging could refuse the state and turn it round. ChkAtribClick is then called by
    // hand to lay out the form.
    FInChkAtrib = true;
    ChkAtrib->SetChecked(ArticoleDB->NArtTable->Active() && !ArticoleDB->NArtTable->IsEmpty() &&
                         ArticoleDB->ArticolCuAtribute(ArticoleDB->NArtTable->Fields(0)->AsLargeInt()));
    FInChkAtrib = false;
    ChkAtribClick();
    // The panels go in the order title, details, list of intervals, the same for both interval
    // objects.
    if (ArticoleDB->ArtObj1_DetailObj)
        ArticoleDB->ArtObj1_DetailObj->InitPanels(PTaxeTitlu1, PDetalii1, pInterval1);
    if (ArticoleDB->Art1_DetailObj)
        ArticoleDB->Art1_DetailObj->InitPanels(PTaxeTitlu, PTaxeVal, PInterval);
    // opened from a view of objects: on the chosen object
    FromObjView = false;
    TDataSet *cautare = nullptr;
    if (auto *t = dynamic_cast<TQlvDBTable *>(ArticoleDB->NArtTable))
    {
        // The current view may be the view's properties or the view description itself, so both
        // types are tried to reach the description.
        auto *props = dynamic_cast<TQlvDBDataViewProps *>(t->CurrentView());
        auto *info = props ? props->Info() : dynamic_cast<TQlvDBDataViewInfo *>(t->CurrentView());
        // These two views list objects and not articles, so their current row names the object to
        // select.
        if (info && (info == ArticoleDB->ViewMicNartObj || info == ArticoleDB->ViewMic_Obj_Art))
            cautare = t->CurrentViewDataset();
    }
    // Stays 0 when the card was not opened from such a view, and 0 skips the search below.
    const int64_t ales = cautare && cautare->Active() && cautare->FindField("CodObiect")
                             ? cautare->FieldByName("CodObiect")->AsLargeInt()
                             : 0;
    // Gives a defined starting object, used when no object was chosen or the chosen one is not
    // found.
    if (ArticoleDB->NArtObj->Active())
        ArticoleDB->NArtObj->First();
    // FromObjView becomes true when the object was really found, not merely asked for.
    if (ales > 0 && ArticoleDB->NArtObj->Locate("CodObiect", Variant(static_cast<long long>(ales))))
        FromObjView = true;
    CodExternAtrib = Constanta("CodExternAtrib");
    // Follows the filling of the controls and precedes the methods that show and hide single
    // fields.
    AplicaDrepturi();
    ShowSerie();
    ShowServ();
    ShowDimensiuni();
    ShowObiecte(true);
    // Called directly so that what depends on the current object is brought up to date even if no
    // change of record was reported.
    DSVNArtObjRecordChanged();
    if (rgTip && ArticoleDB->NArtTable->Active())
        rgTip->SetHint(GetTipArticolHint(ArticoleDB->NArtTable->FieldByName("TIPARTICOL")->AsString()));
    CompleteazaAfisare();
}

// Walks the form's own component list, not the tree of parents, so a lookup deep inside panels is
// reached as long as the form owns it.
void TFrmArticol::ConecteazaLookupuri()
{
    // the lookups' sources connect on first use: without their views the lookups could only show "?" until
    // clicked, and the grids' lookup columns could not name their codes
    for (int i = 0; i < ComponentCount(); ++i)
    {
        TComponent *c = Components(i);
        if (auto *b = dynamic_cast<TQlvDBLookup *>(c))
        {
            // The text is refreshed after a successful connection; a lookup without a source, or
            // one that cannot connect, keeps what it shows.
            if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(b->LookupSource()); dc && dc->EnsureConnected())
                b->UpdateText();
        }
        else if (auto *g = dynamic_cast<TQlvDBGrid *>(c))
        {
            for (int k = 0; k < g->Columns()->Count(); ++k)
                if (auto *col = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(k)))
                    if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(col->LookupSource()))
                        dc->EnsureConnected();
            // The codes may already have been painted without names, so the grid is drawn again
            // once its columns are connected.
            g->Invalidate();
        }
    }
}

// Puts back the subunit saved by DoShow: opened under subunit 3 and moved to 5 by a lookup, the
// session is on 3 again after closing. A saved 0 restores nothing.
void TFrmArticol::DoClose(TCloseAction &Action)
{
    TQlvDBEditForm::DoClose(Action);
    // the subunit lookups of the card may have moved the session's subunit
    if (OldGSubunit != 0)
        g_SubunitateDoc = OldGSubunit;
}

// Brings the card in line with a new article: the added interval fields, the controls for series,
// service and dimensions, the attribute box and the name's colour. It can run before the form is
// shown, so it works without DoShow having run.
void TFrmArticol::BaseDSRecordChanged()
{
    if (!ArticoleDB || !ArticoleDB->NArtTable->Active())
        return;
    // The added fields are filled on a row of intervals, so there has to be at least one.
    if (ArticoleDB->Art1_DetailObj && ArticoleDB->NArt1->Active() && !ArticoleDB->NArt1->IsEmpty())
        ArticoleDB->Art1_DetailObj->CompleteazaCampuriAdaugate();
    ShowSerie();
    ShowServ();
    ShowDimensiuni();
    TDataSet *a = ArticoleDB->NArtTable;
    // Setting the box for the new article is not a click by the user, so its handler is kept out.
    FInChkAtrib = true;
    ChkAtrib->SetChecked(!a->IsEmpty() && ArticoleDB->ArticolCuAtribute(a->Fields(0)->AsLargeInt()));
    FInChkAtrib = false;
    // before the card is shown its title bar is not laid out; the show sets the panels itself
    if (Visible())
        ChkAtribClick();
    SetDenColor();
}

// Works by column position: 4 and 5 are the dependent flags, hence the test for at least 6 fields.
// A new attribute resets column 4, and switching ACTIV off resets column 5 if it was 1. The values
// are tested first, so a flag already at 0 is not written again.
void TFrmArticol::DSArtAtrDataChange(TField *Field)
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtAtr : nullptr;
    if (!Field || !a || a->FieldCount() < 6)
        return;
    // the dependent flags beside the attribute and its active flag
    const String c = UpperCase(Field->FieldName());
    if (c == "CODATRIBUT" && a->Fields(4)->AsInteger() != 0)
        a->Fields(4)->SetAsInteger(0);
    else if (c == "ACTIV" && Field->AsInteger() == 0 && a->Fields(5)->AsInteger() == 1)
        a->Fields(5)->SetAsInteger(0);
}

// Decides by subunit which controls are seen and by user rights which pages can be used. A refused
// right leaves the page in sight but locked.
void TFrmArticol::AplicaDrepturi()
{
    // Numbers above 1 are treated as subunits; 1 and below work at the level of the firm.
    const bool subunit = g_Subunitate(nullptr) > 1;
    pPreturiFirma->SetVisible(!subunit);
    pPreturiSubunit->SetVisible(subunit);
    // An edit that has not been created is null and is skipped.
    for (TQlvDBActiveEdit *e : {edProcMin, edProcMed, edProcMax})
        if (e)
            e->SetEnabled(subunit);
    // The column is looked for by field name, so it may change place in the grid. It is shown at
    // firm level and hidden inside a subunit.
    for (int i = 0; i < GPretM->Columns()->Count(); ++i)
        if (GPretM->Columns()->Items(i)->FieldName() == "Subunitatea")
            GPretM->Columns()->Items(i)->SetVisible(!subunit);
    // The pages from PDiverse on lie inside pAlteCaract, so refusing ARTICOLETAB2 blocks them too,
    // whatever their own rights say.
    const std::pair<const char *, TWinControl *> drepturi[] = {
        {"ARTICOLETAB1", pGenerale}, {"ARTICOLETAB2", pAlteCaract}, {"ARTICOLETAB3", PDiverse},
        {"ARTICOLETAB4", PPreturi},  {"ARTICOLETAB5", PcategDiscount}, {"ARTICOLETAB6", PFurnClienti},
        {"ARTICOLETAB7", pLunare}};
    for (const auto &[drept, pagina] : drepturi)
        pagina->SetEnabled(AccesGranted(drept));
    SetDenReadOnly();
}

// Locks the name when an existing article is being edited without the MODIDENART right. In a new
// article the name can be typed, since the state is then insert and not edit.
void TFrmArticol::SetDenReadOnly()
{
    auto *t = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    edDen->SetReadOnly(t && t->NetState() == dsNetEdit && !AccesGranted("MODIDENART"));
}

// A closed table or a missing module counts as type 0, which hides the three controls.
void TFrmArticol::ShowSerie()
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    const int tip = a && a->Active() ? a->FieldByName("TIPSERIE")->AsInteger() : 0;
    LIncrement->SetVisible(tip == 1);
    EIncrement->SetVisible(tip == 1);
    bMasca->SetVisible(tip == 1 || tip == 2);
}

// Reacts to single fields of the article: some changes alter which controls are shown, others
// write into related fields or into the objects.
void TFrmArticol::BaseDSDataChange(TField *Field)
{
    if (!Field || !ArticoleDB)
        return;
    TDataSet *a = ArticoleDB->NArtTable;
    const String nume = UpperCase(Field->FieldName());
    if (nume == "TIPARTICOL")
        ShowServ();
    else if (nume == "UM1" || nume == "UM2" || nume == "RELATIEUM1" || nume == "RELATIEUM2")
        ShowDimensiuni();
    else if (nume == "TIPSERIE")
    {
        // Has to run before the test below, which reads the mask's visibility to learn whether the
        // new type still uses one.
        ShowSerie();
        // Without a series the mask code has no use, so it is set to 0. This happens while the
        // record is being edited or inserted, and when there is a code to clear.
        if (!bMasca->Visible() && (a->State() == dsEdit || a->State() == dsInsert) &&
            a->FieldByName("CODMASCA")->AsLargeInt() != 0)
            a->FieldByName("CODMASCA")->SetAsLargeInt(0);
    }
    else if (nume == "CULOARE")
        SetDenColor();
    else if (nume == "CODUM")
    {
        // Comes before the early returns, so the caption follows the unit for services too; the
        // weights below are for types 0 and 2.
        CaptiePreturi("Preturi pentru 1 %s");
        const String tip = a->FieldByName("TIPARTICOL")->AsString();
        if (tip != "0" && tip != "2")
            return;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT TIP, COEF FROM <OWNER>.NUM WHERE CODUM = " + IntToStr(Field->AsLargeInt()));
        q.Open();
        if (q.Eof())
            return;
        // Kind 1 is a unit of mass and kind 2 one of volume. Other kinds say nothing about either,
        // and a factor of 0 is turned away because it is divided by below.
        const int kind = q.Fields(0)->AsInteger();
        const double factor = q.Fields(1)->AsFloat();
        if (factor == 0 || (kind != 1 && kind != 2))
            return;
        TDataSet *o = ArticoleDB->NArtObj;
        const char *camp = kind == 1 ? "MASA" : "VOLUM";
        // Passes through the objects the current filter lets by and saves each one before moving
        // on, since a change left open would be caught by the move.
        for (o->First(); !o->Eof(); o->Next())
        {
            o->Edit();
            // The unit's coefficient is inverted: with COEF 4 an object gets 0.25 in MASA or
            // VOLUM.
            o->FieldByName(camp)->SetAsFloat(1 / factor);
            o->Post();
        }
        // The pass ends past the last row, so the list is put back on its first object.
        o->First();
    }
    else if (nume == "CONSTRUCTIENOUA" || nume == "RISC_FISCAL" || nume == "RISCFISCAL")
    {
        // the two e-invoice flags exclude each other
        if (Field->AsInteger() != 1)
            return;
        // The risk flag is looked for under two spellings, and a name the table does not have
        // gives null. Setting RISC_FISCAL to 1 clears CONSTRUCTIENOUA; the event raised by that
        // clearing carries 0 and stops at the test above.
        for (const char *alt : {"CONSTRUCTIENOUA", "RISC_FISCAL", "RISCFISCAL"})
            if (TField *f = a->FindField(alt); f && f != Field && f->AsInteger() != 0)
                f->SetAsInteger(0);
    }
}

// Refuses one case: a rate with a positive CODTVA whose ACTIV is filled in and equal to 0. A
// closed or empty view, a missing field or an empty ACTIV lets the choice pass.
bool TFrmArticol::TvaValida(TDataSet *Tva)
{
    if (!Tva || !Tva->Active() || Tva->IsEmpty())
        return true;
    TField *cod = Tva->FindField("CODTVA");
    TField *activ = Tva->FindField("ACTIV");
    if (cod && activ && cod->AsLargeInt() > 0 && !activ->IsNull() && activ->AsInteger() == 0)
    {
        qlvdata::ShowMessage("Aceasta cota de TVA nu este valabila in aceasta luna de lucru  !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return false;
    }
    return true;
}

// Says whether the attribute box may change to Bifat. The article has to be in edit, insert or
// search state; ticking is then allowed, while clearing is allowed once the article has no
// attributes left.
bool TFrmArticol::ChkAtribChanging(bool Bifat)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !(InEditare(a->NArtTable) || a->NArtTable->State() == dsSetKey))
        return false;
    TDataSet *atr = a->NArtAtr;
    // A row still being typed is saved first, so that the check below is made with it in place.
    if (atr->State() == dsEdit || atr->State() == dsInsert)
        atr->Post();
    return Bifat || !a->ArticolCuAtribute(a->NArtTable->Fields(0)->AsLargeInt());
}

// Lays out the form for the box's present state and asks nothing; ChkAtribChanging has already
// decided. Without attributes the form loses the height of the attribute grid: with the sizes
// given above, 660 - 120 = 540.
void TFrmArticol::ChkAtribClick()
{
    const bool are = ChkAtrib->Checked();
    Patribute->SetVisible(are);
    PanelObj->SetVisible(are);
    pgViewAll->SetTabVisible(are);
    SetHeight(are ? FullHeight : FullHeight - grdAtrib->Height());
}

// Changes the filter on NArtObj itself, so the lists on pages 2 and 3 and the grid of combinations
// are narrowed together.
void TFrmArticol::ShowObiecte(bool DoarActive)
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o)
        return;
    // Text and switch are set together, so no old condition stays behind when the filter is turned
    // off.
    o->SetFilter(DoarActive ? String(FiltruActive) : String());
    o->SetFiltered(DoarActive);
}

// Makes the card known in two ways: by class name, and as the editor opened for form number 501. A
// second call finds 501 taken and leaves that registration alone.
void InregistreazaArticolDoc()
{
    RegisterEditFormClass("TFrmArticol", [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    if (AreEditForm(501))
        return;
    InregistreazaEditForm(501,
                          [](const TDeschideEditFormArgs &a)
                          {
                              // The card needs the article module for as long as it is open, so
                              // the module is held around EditOneRecord and released after it.
                              TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
                              // The big article view does the opening; it is given this card as
                              // its editor first, then told which record to show.
                              TQlvDBDataViewInfo *v = ArticoleDB->ViewMare;
                              v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
                              // DisallowEdit is turned round here, because the argument it fills
                              // says whether editing is allowed.
                              v->EditOneRecord(1, a.AllignForm, 0, a.CodDoc, !a.DisallowEdit, false, nullptr);
                              TQlvDBModule::ReleaseModule(ArticoleDB);
                          });
}
