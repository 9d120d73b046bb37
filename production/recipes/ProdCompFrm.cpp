// The recipe window's frame: pages, data sources, lookups, rights, navigator follow-ups, layout, commands.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/ImpProdDiverse.h"
#include "production/recipes/ClaseProdFrm.h"
#include "production/recipes/NClaseProdDB.h"

#include "documents/CfgTableEdit.h"
#include "documents/CmdDocs.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "production/data/NProdCompDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvDataPanel.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>

namespace
{
// Reads the module pointer afresh on each call, so a caller gets null while no recipe module is
// set. The methods below take the result into a local and test it before touching a table.
TProdCompDB *M()
{
    return ProdCompDB;
}

// Yields 0 when there is no module or its Constanta callback is not set. Comparisons in this
// window treat that 0 as the option being off: ConstantaFirma("ProdCompParolat") != 1 then holds,
// and no approval is asked before saving.
int64_t ConstantaFirma(const String &Simbol)
{
    return M() && M()->Constanta ? M()->Constanta(Simbol) : 0;
}

bool In(int64_t v, std::initializer_list<int64_t> l)
{
    for (int64_t x : l)
        if (x == v)
            return true;
    return false;
}

// Besides edit and insert, the key-search state counts as editing here, while a null or closed
// data set does not. cbMetoda uses this test before writing to the header, and BaseDSStateChange
// uses it to switch printing off.
bool InEditare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}

// The 600 by 200 passed to CardGrid is just a starting size. The client alignment set afterwards
// gives the grid whatever its top, bottom or side neighbours leave free, so a parent should hold
// one such grid.
TQlvDBGrid *Grila(TComponent *Owner, TWinControl *Parent, TDataSource *Sursa, const char *Nume,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    TQlvDBGrid *g = CardGrid(Owner, Parent, Sursa, Nume, Coloane, 0, 0, 600, 200);
    g->SetAlign(alClient);
    return g;
}

TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Nume, int L, int T, int W, int H)
{
    TPanel *p = CardPanel(Owner, Parent, Nume, L, T, W, H);
    return p;
}
} // namespace

// The order of the steps matters. The controls come first because the page indexes, data sources
// and navigator are read from them; the engines exist before the handlers that call them; and the
// line sources receive their tables before their OnDataChange handlers are set, so attaching a
// table cannot run those handlers on a half-built window.
TFrmProdComp::TFrmProdComp(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmProdComp");
    CreateTitleBar();
    SetCaption("Retete Articole compuse");
    SetBounds(20, 20, 1000, 700);
    CreeazaControale();
    CreeazaConexiuni();
    // 1: the pages the design opens with
    tabCompActivePageIndex = tabComp->ActivePageIndex();
    // Both indexes are fallbacks. ReadChild passes them as defaults when it loads the saved
    // layout, and DoShow activates the pages they then name.
    PCActivePageIndex = PC->ActivePageIndex();
    // 2
    CreeazaMotoare();
    // 3: the data sources over the module's tables
    if (TProdCompDB *m = M())
    {
        SetMainDataSet(m->ProdComp);
        // Pairs each line source with its table in the module. DSExtMaster is not in the list
        // because DoShow gives it PRODCOMPEXT later. A new line table needs an entry here, and one
        // in Cere as well if its values are to be asked for in the panel.
        const std::pair<TDataSource *, TDataSet *> surse[] = {
            {DSProdMat, m->ProdMat},         {DSProdRez, m->ProdRez},   {DSProdSDV, m->ProdSDV},
            {DSProdMan, m->ProdMan},         {DSProdMas, m->ProdMas},   {DSProdGest, m->ProdGest},
            {DSProiecte, m->Proiecte},       {DSProdMatEchiv, m->ProdMatEchiv}, {DSProdNorme, m->ProdNorme},
            {DSNormeMat, m->NormeMat}};
        for (const auto &[s, t] : surse)
            s->SetDataSet(t);
    }
    // 4: the unit-relation objects of the header and the lines
    if (TProdCompDB *m = M())
    {
        // Each object is tied to one table and its pair of quantity fields, Cant and CantUM1. The
        // window owns these objects and deletes them in its destructor. Without a module they are
        // not made, which is why ShowForComp tests UMSpecObj before using it.
        UMSpecObj = new TRelatieUMSpecObj(m->ProdComp, "Cant", "CantUM1");
        UMSpecObjMat = new TRelatieUMSpecObj(m->ProdMat, "Cant", "CantUM1");
        UMSpecObjNormeMat = new TRelatieUMSpecObj(m->NormeMat, "Cant", "CantUM1");
        UMSpecObjRez = new TRelatieUMSpecObj(m->ProdRez, "Cant", "CantUM1");
    }
    // 5: rights and constants
    KConstBlind = !AccesGranted("BLIND");
    KConstClase = ConstantaFirma("ArtPeClase") != 0;
    KArtGrupAtrib = ConstantaFirma("ArtGrupAtrib") != 0;
    KProdProprii = ConstantaFirma("UtilizareProdP") == 1;
    // 8: the sections view follows the user's working subunit
    if (Qlv32_MainSQLConnection)
    {
        // Keeps the working subunit in the shared variable and on the server, because the DCGest
        // lookup chooses its sections by it. NavAfterOperation repeats this after navigator
        // operations, as the session's subunit can change while the window is open.
        g_SubunitateDoc = Qlv32_MainSQLConnection->VS.g_Subunitate;
        SetSubunitDocOnServer(g_SubunitateDoc);
    }
    MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
    MainSource()->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
    DSProdMat->OnDataChange = [this](TObject *, TField *f)
    {
        // FInchis is set at the start of the destructor. Without this test a data event raised
        // during teardown would reach engines and relation objects that are already deleted.
        if (FInchis)
            return;
        // By the data source convention, a null field means the record as a whole changed, such as
        // after a scroll or refresh, and a field means that one value changed. The two need
        // different work, so they go to separate methods.
        if (!f)
            DSProdMatRecordChanged();
        else
            DSProdMatDataChange(f);
    };
    // 6: the tools' current line for their engine
    DSProdSDV->OnDataChange = [this](TObject *, TField *f)
    {
        // A change to a single tool field is ignored here. The engine is told just when the
        // current tool line changes, and it is tested because it may be null.
        if (!FInchis && !f && DocArtObjSDV)
            DocArtObjSDV->DetailRecordChange();
    };
    DSNormeMat->OnDataChange = [this](TObject *, TField *f)
    {
        if (!FInchis && !f && DocArtObjNM)
            DocArtObjNM->DetailRecordChange();
    };
    // the supply norms follow a changed material and take an added one (the module reads which norms from its flag)
    ActualizeazaNormeMat = [](int64_t CodMat, int Implicita)
    {
        if (ProdCompDB)
            ProdCompDB->TryToUpdateNormeMat(CodMat, Implicita);
    };
    // The integer argument is ignored. Like the callback above it, this one captures nothing of
    // the window and reads the global module when it runs, so a missing module simply makes it do
    // nothing.
    AdaugaInNormeMat = [](int)
    {
        if (ProdCompDB)
            ProdCompDB->AdaugaInNormeMat();
    };
    CreeazaManopera();
    CreeazaFisa();
    CreeazaPreturi();
    CreeazaCentralizare();
    DSProdRez->OnDataChange = [this](TObject *, TField *f)
    {
        if (FInchis)
            return;
        if (!f)
            DSProdRezRecordChanged();
        else
            DSProdRezDataChange(f);
    };
    // another norm: its materials; a mark changed: the locked columns
    DSProdNorme->OnDataChange = [this](TObject *, TField *f)
    {
        if (FInchis)
            return;
        if (!f)
            ProdNormeAfterScroll();
        else if (UpperCase(f->FieldName()) == "IMPLICIT" || UpperCase(f->FieldName()) == "ACTIV")
            SetReadOnlyColumnsNorme();
    };
}

// Teardown runs from the window's own helpers to the shared objects. The closing flag comes first
// to silence the data handlers; next go the helper objects, the engines and the relation objects;
// last, the module's status object is detached, since it goes on living after the controls are
// gone.
TFrmProdComp::~TFrmProdComp()
{
    FInchis = true;
    delete ImpProd;
    ImpProd = nullptr;
    delete ValidOp;
    ValidOp = nullptr;
    // The flag sits on the shared articles module, not on this window, so it is cleared here. Left
    // set, it would still apply to the next user of that module.
    if (ArticoleDB)
        ArticoleDB->DoarProduseProprii = false;
    // the engines' choosers give the articles' lists back their handlers, the last made first
    for (TDocArticole *&e : {std::ref(DocArtObjM), std::ref(DocArtObjSDV), std::ref(DocArtObjR), std::ref(DocArtObjNM)})
    {
        // The loop walks references to the members themselves, so setting e to null clears the
        // window's own pointer and not a copy. The order M, SDV, R, NM is the reverse of the one
        // in CreeazaMotoare and has to stay so.
        delete e;
        e = nullptr;
    }
    for (TRelatieUMSpecObj *&o : {std::ref(UMSpecObj), std::ref(UMSpecObjMat), std::ref(UMSpecObjNormeMat),
                                  std::ref(UMSpecObjRez)})
    {
        delete o;
        o = nullptr;
    }
    // the module's state strip outlives the window on an open recipe: it lets go of the window's controls
    if (TQlvDocStatus *d = M() ? M()->DocStatus() : nullptr; d && d->EditFrm == this)
    {
        // This runs only while the status object still points to this window. If another recipe
        // window has since bound its own controls, they are left alone. A control newly handed
        // over through InitControls has to be cleared here too, or the module keeps a dangling
        // pointer.
        d->EditFrm = nullptr;
        d->bOperat = d->bBlocat = d->bAnulat = nullptr;
        d->pOpBloc = d->pRedCross = nullptr;
        d->iOperat = d->iNeoperat = d->iBlocat = d->iRedCross = nullptr;
        d->BAsoc = d->BArhiva = d->BExpert = nullptr;
        d->LArhiva = d->LExpert = nullptr;
        d->NumeDocLabel = nullptr;
    }
    checkStructOrEmptyExtensieIniForAll();
}

// Builds the whole window in code. The data sources are made first because the edits and grids
// below bind to them, though they hold no table until the constructor attaches one. Controls are
// owned by the form, so the destructor does not free them one by one.
void TFrmProdComp::CreeazaControale()
{
    TDataSource *m = MainSource();
    const auto sursa = [this](const char *Nume)
    {
        auto *s = new TDataSource(this);
        s->SetName(Nume);
        return s;
    };
    DSProdMat = sursa("DSProdMat");
    DSProdRez = sursa("DSProdRez");
    DSProdSDV = sursa("DSProdSDV");
    DSProdMan = sursa("DSProdMan");
    DSProdMas = sursa("DSProdMas");
    DSProdGest = sursa("DSProdGest");
    DSProiecte = sursa("DSProiecte");
    DSProdMatEchiv = sursa("DSProdMatEchiv");
    DSProdNorme = sursa("DSProdNorme");
    DSNormeMat = sursa("DSNormeMat");
    DSExtMaster = sursa("DSExtMaster");

    // ---- top panel
    auto *sus = Panou(this, this, "PSus", 0, 32, 1000, 100);
    sus->SetAlign(alTop);
    bProdus = new TQlvDBLookup(this);
    bProdus->SetName("bProdus");
    bProdus->SetParent(sus);
    bProdus->SetCaption("Articol compus");
    bProdus->SetBounds(8, 8, 360, 24);
    const auto bifa = [this, m, sus](const char *Nume, const char *Text, const char *Camp, int L, int T)
    { return CardCheck(this, sus, m, Nume, Text, Camp, L, T, 110); };
    ChkOperat = bifa("ChkOperat", "Operat", "Operat", 380, 4);
    ChkBlocat = bifa("ChkBlocat", "Blocat", "Blocat", 380, 24);
    ChkAnulat = bifa("ChkAnulat", "Anulat", "Anulat", 380, 44);
    ChkImplicit = bifa("ChkImplicit", "Implicita", "Implicit", 500, 4);
    ChkInactiv = bifa("ChkInactiv", "Inactiva", "Inactiv", 500, 24);
    ChkGeneric = bifa("ChkGeneric", "Generica", "Generic", 500, 44);
    ChkInvizibila = bifa("ChkInvizibila", "Reteta informativa", "Invizibila", 500, 64);
    cbMetoda = new TComboBox(this);
    cbMetoda->SetName("cbMetoda");
    cbMetoda->SetParent(sus);
    cbMetoda->SetBounds(8, 40, 160, 22);
    cbMetoda->Items()->Add("1==Agregare");
    cbMetoda->Items()->Add("2==Dezagregare");
    cbMetoda->OnChange = [this](TObject *)
    {
        // TipReteta is the list position plus one: picking "2==Dezagregare" gives ItemIndex 1 and
        // stores 2. The order of the two Items()->Add calls therefore fixes the stored values.
        // Outside the edit state the choice is not written to the header.
        TDataSet *h = M() ? static_cast<TDataSet *>(M()->ProdComp) : nullptr;
        if (InEditare(h))
            h->FieldByName("TipReteta")->SetAsInteger(cbMetoda->ItemIndex() + 1);
    };
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("Nav");
    Nav->SetParent(sus);
    Nav->SetBounds(630, 4, 360, 58);
    Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Nav->SetDataSource(m);
    if (Nav->BtnSave())
        Nav->BtnSave()->SetCaption("Salve&z");
    // These hooks carry the recipe's save rules. NavBeforeOperation can stop a post by raising
    // Abort, and NavAfterOperation does the follow-up work once the operation is done.
    Nav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { NavBeforeOperation(op); };
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { NavAfterOperation(op); };
    const auto buton = [this, sus](const char *Nume, const String &Text, int L, int T, int W = 100)
    { return CardButton(this, sus, Nume, Text, L, T, W, 24); };
    BPrint = buton("BPrint", "&Listare", 180, 40);
    btImport = buton("btImport", "Import reteta", 284, 40);
    btImport->OnClick = [this](TObject *) { btImportClick(); };
    // The status controls made here are the same ones DoShow passes to the module's DocStatus and
    // the destructor takes back from it. Changing this set means changing all three places.
    CreeazaControaleStare(this, sus, 180, 68, "Reteta", 80, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    BExtProdComp = buton("BExtProdComp", ">", 560, 68, 28);
    BExtProdComp->SetHint("Informatii suplimentare document");
    BExtProdComp->SetShowHint(true);
    BExtProdComp->OnClick = [this](TObject *) { BExtProdCompClick(); };
    BMaketa = buton("BMaketa", "Tabele", 592, 68, 36);
    QlvDBGlassButton1 = buton("QlvDBGlassButton1", "Propagare Gantt pe retetele utilizate", 630, 68, 240);
    QlvDBGlassButton1->SetVisible(false);
    QlvDBGlassButton1->OnClick = [this](TObject *) { QlvDBGlassButton1Click(); };
    bCalcul = buton("bCalcul", "Calcul minute start operatie", 874, 68, 120);
    bCalcul->SetVisible(false);
    bCalcul->OnClick = [this](TObject *) { bCalculClick(); };

    // ---- pages
    PC = new TPageControl(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetAlign(alClient);
    TabPart = CardPage(this, PC, "TabPart", "&1.Date generale");
    TabDoc = CardPage(this, PC, "TabDoc", "Detalii reteta");
    auto *ident = Panou(this, TabPart, "PIdent", 0, 0, 980, 120);
    ident->SetAlign(alTop);
    edCod = CardEdit(this, ident, m, "edCod", "Cod reteta", "CodProdComp", 8, 8, 120);
    edCod->SetReadOnly(true);
    edObs = CardEdit(this, ident, m, "edObs", "Reteta/Desen/ISO", "Obs", 8, 34, 260);
    edData = CardEdit(this, ident, m, "edData", "Data intocmirii", "Data", 8, 60, 120);
    edArhiva = CardEdit(this, ident, m, "edNrArhiva", "Numar arhiva", "Arhiva", 400, 8, 160);
    edDurata = CardEdit(this, ident, m, "edDurata", "Durata", "DurataAfis", 400, 34, 100);
    LDurata = new TLabel(this);
    LDurata->SetName("LUnitateDurata");
    LDurata->SetParent(ident);
    LDurata->SetBounds(620, 38, 60, 16);
    edPretRef = CardEdit(this, ident, m, "edPretRef", "Pret referinta", "Pret", 400, 60, 100);
    edPretValuta = CardEdit(this, ident, m, "edPretValuta", "Pret valuta", "PretValuta", 400, 86, 100);
    PCoefProc = Panou(this, TabPart, "PCoefProc", 0, 120, 320, 60);
    PCoefLeiSpec = Panou(this, TabPart, "PCoefLeiSpec", 320, 120, 320, 60);
    PCoefLei = Panou(this, TabPart, "PCoefLei", 640, 120, 320, 60);
    // Each row belongs to one of the three cost panels; the first column is the plain field and
    // the second the currency one. The edits land in edCost at i * 2 + j, so the second panel's
    // currency edit (i = 1, j = 1) is edCost[3], bound to TotPretFixV. DoShow makes at most one of
    // these panels visible.
    const char *costuri[6][2] = {{"TotPretCoef", "TotPretCoefV"}, {"TotPretFix", "TotPretFixV"},
                                 {"PretFinal", "PretFinalV"}};
    TPanel *panouri[3] = {PCoefProc, PCoefLeiSpec, PCoefLei};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            edCost[i * 2 + j] = CardEdit(this, panouri[i], m, ("edCost" + IntToStr(i * 2 + j)).toStdString().c_str(),
                                         j ? "Valuta" : "Cost complet", costuri[i][j], 4, 4 + j * 26, 90);
    pDim = Panou(this, TabPart, "pDim", 0, 180, 980, 40);
    pDim->SetCaption("Detalii dimensionale");
    edD1 = CardEdit(this, pDim, m, "edD1", "Dimensiune D1", "D1", 4, 8, 70, 90);
    edD2 = CardEdit(this, pDim, m, "edD2", "Dimensiune D2", "D2", 170, 8, 70, 90);
    edD3 = CardEdit(this, pDim, m, "edD3", "Dimensiune D3", "D3", 336, 8, 70, 90);
    edCantUM1 = CardEdit(this, pDim, m, "edCantUM1", "Lot optim UM specifica (consum pentru)", "CantUM1", 502, 8, 90,
                         220);
    LRelatie = new TLabel(this);
    LRelatie->SetName("LRelatie");
    LRelatie->SetParent(pDim);
    LRelatie->SetBounds(820, 12, 150, 16);
    grdTraseuMat = CardGrid(this, TabPart, DSProdGest, "grdTraseuMat", {{"Den_Gest", "Traseu tehnologic"}}, 0, 220,
                            480, 160);
    IdDimTabs = new TPageControl(this);
    IdDimTabs->SetName("IdDimTabs");
    IdDimTabs->SetParent(TabPart);
    IdDimTabs->SetBounds(480, 220, 500, 200);
    pProiecte = CardPage(this, IdDimTabs, "pProiecte", "Proiecte");
    gProiecte = Grila(this, pProiecte, DSProiecte, "gProiecte",
                      {{"Versiune", "Versiune"}, {"DATAPROIECT", "Data creare"}, {"Durata", "Durata"},
                       {"INACTIV", "Inactiv"}, {"FINALIZAT", "Finalizat"}, {"BLOCAT", "Blocat"},
                       {"GENERIC", "Generic"}, {"IMPLICIT", "Implicit"}});
    auto *jos = Panou(this, this, "PTotaluri", 0, 660, 1000, 40);
    jos->SetAlign(alBottom);
    edTotalMatUnitar = CardEdit(this, jos, m, "edTotalMatUnitar", "Materiale/UM", "ValMat", 4, 8, 90, 80);
    edTotalMat = CardEdit(this, jos, m, "edTotalMat", "Materiale", "TotalMat", 200, 8, 90, 70);
    edValProdus = CardEdit(this, jos, m, "edValProdus", "Valoare", "ValTotal", 380, 8, 90, 60);
    edTotalProd = CardEdit(this, jos, m, "edTotalProd", "Produs", "TotalProd", 560, 8, 90, 60);

    tabComp = new TPageControl(this);
    tabComp->SetName("tabComp");
    tabComp->SetParent(TabDoc);
    tabComp->SetAlign(alClient);
    tabComp->OnChange = [this](TObject *) { tabCompChange(); };
    // tabCompChange switches on the page position, so the order of creation matters: pMat is 0,
    // pMan is 1 and tabNorme is 6. A page inserted before one of them shifts those numbers and
    // needs the switch changed as well.
    pMat = CardPage(this, tabComp, "pMat", "&1. Articole consumate");
    pMan = CardPage(this, tabComp, "pMan", "&2. Manopera");
    PMas = CardPage(this, tabComp, "PMas", "&3.Fisa masuratori");
    pRez = CardPage(this, tabComp, "pRez", "&4. Articole rezultate");
    tabDesc = CardPage(this, tabComp, "tabDesc", "&5. Descriere");
    tabAtribute = CardPage(this, tabComp, "tabAtribute", "&6. Observatii");
    tabNorme = CardPage(this, tabComp, "tabNorme", "&7. Norme de aprov.");

    // a row of add and delete buttons over a line grid
    const auto butoane = [this](TWinControl *Parinte, const char *Nume, TQlvGlassButton *&Adauga, const char *NumeAdauga,
                                TQlvGlassButton *&Sterge, const char *NumeSterge)
    {
        TPanel *p = Panou(this, Parinte, Nume, 0, 0, 300, 28);
        p->SetAlign(alTop);
        // Adauga and Sterge are references to the form's pointer fields, so the new buttons are
        // stored straight in the members. The click handlers are left to the caller, which sets
        // them right after this returns.
        Adauga = CardButton(this, p, NumeAdauga, "&+", 4, 2, 30, 24);
        Sterge = CardButton(this, p, NumeSterge, "&-", 38, 2, 30, 24);
    };
    PEchiv = Panou(this, pMat, "PEchiv", 0, 0, 600, 120);
    PEchiv->SetAlign(alBottom);
    butoane(PEchiv, "PButEchiv", QlvDBButton1, "QlvDBButton1", QlvDBButton2, "QlvDBButton2");
    QlvDBButton1->OnClick = [this](TObject *) { QlvDBButton1Click(QlvDBButton1); };
    QlvDBButton2->OnClick = [this](TObject *) { QlvDBButton2Click(); };
    LGridEchiv = Grila(this, PEchiv, DSProdMatEchiv, "LGridEchiv",
                       {{"Den_Obiect", "Articol echivalent"}, {"Ordine", "Prioritate"}, {"Den_UM", "UM"},
                        {"Paritate", "Paritate"}});
    LGridEchiv->OnEditButtonClick = [this](TObject *) { LGridEchivEditButtonClick(); };
    const auto eticheta = [this](TWinControl *Parinte, const char *Nume)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(Parinte);
        l->SetAlign(alTop);
        // A placeholder text. DoShow hands these labels to ShowForMatRez together with the
        // matching grid, source and unit-relation object.
        l->SetCaption("D1;D2;D3");
        return l;
    };
    LDimMat = eticheta(pMat, "LDimMat");
    butoane(pMat, "PButMat", btAddMat, "btAddMat", btDelMat, "btDelMat");
    btAddMat->OnClick = [this](TObject *) { btAddMatClick(btAddMat); };
    btDelMat->OnClick = [this](TObject *) { btDelMatClick(); };
    gMat = Grila(this, pMat, DSProdMat, "gMat",
                 {{"IndexLocal", "Nr."}, {"Den_Obiect", "Articol"}, {"Cant", "Cantitate"}, {"CantUM1", "Cant. UM specifica"}, {"D1", "D1"},
                  {"D2", "D2"}, {"D3", "D3"}, {"Pret", "Pret"}, {"PretV", "Pret valuta"}, {"Valoare", "Valoare"},
                  {"Tip", "Tip"}, {"OBS", "Observatii"}, {"Reteta", "Reteta"}, {"NrOp", "IndexOp"},
                  {"Oper", "Operatie"}});
    // the line grids follow the header's edit state
    gMat->SetStateDataSource(m);
    const auto celula = [](TQlvDBGrid *g, const std::function<void(const String &, TWinControl *)> &Buton)
    {
        // The handler keeps its own copies of the grid pointer and the callback, because it is
        // called long after this local helper has ended. A click with no column selected does
        // nothing. The in-place editor is passed on so that the called method knows which control
        // the click came from.
        g->OnEditButtonClick = [g, Buton](TObject *)
        {
            if (TField *f = g->SelectedField())
                Buton(f->FieldName(), g->InplaceEditor());
        };
    };
    celula(gMat, [this](const String &c, TWinControl *e) { gMatEditButtonClick(c, e); });
    gMat->OnKeyPress = [this](TObject *, char16_t &) { gMatKeyPress(); };
    PSDV = Panou(this, pMan, "PSDV", 0, 0, 600, 160);
    PSDV->SetAlign(alBottom);
    butoane(PSDV, "PButSDV", bAddSDV, "bAddSDV", bDelSDV, "bDelSDV");
    bAddSDV->OnClick = [this](TObject *) { bAddSDVClick(bAddSDV); };
    bDelSDV->OnClick = [this](TObject *) { bDelSDVClick(); };
    gSDV = Grila(this, PSDV, DSProdSDV, "gSDV",
                 {{"IndexLocal", "Nr."}, {"Denumire", "SDV"}, {"Cant", "Cantitate"}, {"Pret", "Pret"}});
    celula(gSDV, [this](const String &c, TWinControl *e)
           {
               if (UpperCase(c) == "DENUMIRE")
                   gSDVEditButtonClick(e);
           });
    PMatMan = Panou(this, pMan, "PMatMan", 0, 0, 300, 160);
    PMatMan->SetAlign(alRight);
    LDimMatMan = eticheta(PMatMan, "LDimMatMan");
    butoane(PMatMan, "PButMatMan", btAddMatMan, "btAddMatMan", btDelMatMan, "btDelMatMan");
    // The same handler as btAddMat, told apart by the button it receives. Both buttons add to the
    // one materials table.
    btAddMatMan->OnClick = [this](TObject *) { btAddMatClick(btAddMatMan); };
    btDelMatMan->OnClick = [this](TObject *) { btDelMatClick(); };
    // This grid shares DSProdMat with gMat, so both show the same current line and the same
    // filter. tabCompChange narrows the table to the current operation when the labour page opens
    // and lifts the filter on return to the materials page.
    gMatMan = Grila(this, PMatMan, DSProdMat, "gMatMan", {{"Den_Obiect", "Materiale pe operatie"}, {"Cant", "Cant"}});
    celula(gMatMan, [this](const String &c, TWinControl *e) { gMatEditButtonClick(c, e); });
    gMatMan->OnKeyPress = [this](TObject *, char16_t &) { gMatKeyPress(); };
    TrackBar = new TTrackBar(this);
    TrackBar->SetName("TrackBar");
    TrackBar->SetParent(PMatMan);
    TrackBar->SetAlign(alTop);
    TrackBar->SetMax(48);
    gMan = Grila(this, pMan, DSProdMan, "gMan",
                 {{"NrOp", "Ordine"}, {"Den_Operatie", "Operatie"}, {"Fix", "Tip "}, {"CodExtern", "Cod extern op."},
                  {"BPS", "BPS"}, {"Dificultate", "Dificult.-categ"}, {"Tarif", "Tarif"}, {"TU", "Tu (min)"},
                  {"tuh", "Tu(ore)"}, {"Valoare", "Valoare moneda"}, {"Den_LocMunca", "Loc munca"},
                  {"DECALAJ", "Decalaj"}, {"Incepere", "Start"}, {"Bara", "GANTT "}, {"OBS", "Observatii"},
                  {"CoefBPS", "Aplica BPS"}, {"ValoareLei", "Valoare lei"}});
    gMan->SetStateDataSource(m);
    gMas = Grila(this, PMas, DSProdMas, "gMas",
                 {{"IndexLocal", "Nr.Op."}, {"Descriere", "Descriere operatie"},
                  {"Frecventa", "Frecventa de executie"}, {"Metoda", "Metoda utilizata"},
                  {"Denumire", "Disp./Echipament utilizat"}});
    gMas->SetStateDataSource(m);
    LDimRez = eticheta(pRez, "LDimRez");
    butoane(pRez, "PButRez", btAddRez, "btAddRez", btDelRez, "btDelRez");
    btAddRez->OnClick = [this](TObject *) { btAddRezClick(btAddRez); };
    btDelRez->OnClick = [this](TObject *) { btDelRezClick(); };
    gRez = Grila(this, pRez, DSProdRez, "gRez",
                 {{"IndexLocal", "Nr."}, {"Den_Obiect", "Articol"}, {"Cant", "Cantitate"},
                  {"CantUM1", "Cant. UM specifica"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}, {"Pret", "Pret"},
                  {"Reziduu", "Reziduu"}, {"OBS", "Observatii"}});
    celula(gRez, [this](const String &c, TWinControl *e) { gRezEditButtonClick(c, e); });
    mDescriere = new TQlvDBActiveMemo(this);
    mDescriere->SetName("mDescriere");
    mDescriere->SetParent(tabDesc);
    mDescriere->SetAlign(alClient);
    mDescriere->SetDataSource(m);
    mDescriere->SetDataField("Descriere");
    for (int i = 0; i < 6; ++i)
    {
        // The first box gets its own caption, the rest are numbered. For i = 2 the text is
        // "Observatii 3", the field Obs3 and the top 8 + 2 * 28 = 64. The unnumbered field Obs is
        // a separate one, edited by edObs on the general page.
        const String text = i == 0 ? String("Observatii 1 ( #TAG )") : "Observatii " + IntToStr(i + 1);
        const String camp = "Obs" + IntToStr(i + 1);
        edObsN[i] = CardEdit(this, tabAtribute, m, ("edObs" + IntToStr(i + 1)).toStdString().c_str(), text,
                             camp.toStdString().c_str(), 8, 8 + i * 28, 600, 140);
    }
    auto *pNorme = Panou(this, tabNorme, "PNorme", 0, 0, 420, 300);
    pNorme->SetAlign(alLeft);
    auto *pButNorme = Panou(this, pNorme, "PButNorme", 0, 0, 420, 30);
    pButNorme->SetAlign(alTop);
    bAddNorma = CardButton(this, pButNorme, "bAddNorma", "&+", 4, 2, 30, 24);
    bAddNorma->OnClick = [this](TObject *) { bAddNormaClick(); };
    bDelNorma = CardButton(this, pButNorme, "bDelNorma", "&-", 38, 2, 30, 24);
    bDelNorma->OnClick = [this](TObject *) { gNormeDeleteRecord(); };
    bPrelMat = CardButton(this, pButNorme, "bPrelMat", "     Preia materialele retetei", 72, 2, 240, 24);
    bPrelMat->OnClick = [this](TObject *) { bPrelMatClick(); };
    gNorme = Grila(this, pNorme, DSProdNorme, "gNorme",
                   {{"IndexLocal", "Nr."}, {"CodNorma", "Cod norma"}, {"Norma", "Norma"}, {"DATAACTIV", "Data activ"},
                    {"DATAINACTIV", "Data inactiv"}, {"Implicit", "Implicita"}, {"Activ", "Activa"}});
    // the current norm's materials beside the norms
    auto *pNormeMat = Panou(this, tabNorme, "PNormeMat", 420, 0, 560, 300);
    pNormeMat->SetAlign(alClient);
    LDimNormeMat = eticheta(pNormeMat, "LDimNormeMat");
    butoane(pNormeMat, "PButNormeMat", bAddMatNorma, "bAddMatNorma", bDelMatNorma, "bDelMatNorma");
    bAddMatNorma->OnClick = [this](TObject *) { bAddMatNormaClick(bAddMatNorma); };
    bDelMatNorma->OnClick = [this](TObject *) { bDelMatNormaClick(); };
    gNormeMat = Grila(this, pNormeMat, DSNormeMat, "gNormeMat",
                      {{"Den_Obiect", "Articol"}, {"Cant", "Cantitate"}, {"CantUM1", "Cant. UM specifica"},
                       {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}});
    celula(gNormeMat, [this](const String &c, TWinControl *e) { gNormeMatEditButtonClick(c, e); });
}

// Each lookup is given the shared module pointer, a way to make the module, a source for the
// connection and a function that picks the view to show. Several lookups share ProiectSecDB and
// differ just in the view they pick.
void TFrmProdComp::CreeazaConexiuni()
{
    // The connection is read when the lambda is called and not when the lookup is built, so a
    // lookup made before the session connects can still find the connection later.
    const auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCUM = new TCardLookup<TDBUm>(this, "DCUM", DBUm, &TDBUm::Make, principala, [](TDBUm *x) { return x->ViewMicUM; });
    DCProdAll = new TCardLookup<TProiectSecDB>(this, "DCProdAll", ProiectSecDB, &TProiectSecDB::Make, principala,
                                               [](TProiectSecDB *x) { return x->ViewMicAll; });
    auto *gest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala,
        [](TDBGest *x)
        {
            // the sections of the working subunit
            SetSubunitDocOnServer(g_SubunitateDoc);
            // Tip is set on the shared warehouse module each time the view is picked, after the
            // subunit has been sent to the server. Both have to be in place before the view is
            // used, since other code may have left the module with different settings.
            x->Tip = 2;
            return x->ViewMicProductie;
        },
        FindEditFormClass("TFrmGest"));
    DCGest = gest;
    DCCatPret = new TCardLookup<TNCategPretDB>(
        this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make,
        [] { return DBGest ? DBGest->SQLConnection() : static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TNCategPretDB *x) { return x->ViewMicCatPret; }, FindEditFormClass("TFrmCategPret"));
    DCClaseProd = new TCardLookup<TClaseProdDB>(
        this, "DCClaseProd", ClaseProdDB, &TClaseProdDB::Make, principala, [](TClaseProdDB *x) { return x->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmClaseProd(o); });
    DCPers = new TCardLookup<TDBPers>(this, "DCPers", DBPers, &TDBPers::Make, principala,
                                      [](TDBPers *x) { return x->ViewMic; }, FindEditFormClass("TFrmPers"));
    DCArt = new TCardLookup<TProiectSecDB>(this, "DCArt", ProiectSecDB, &TProiectSecDB::Make, principala,
                                           [](TProiectSecDB *x) { return x->ViewMicArtObjSimplu; });
    DCProdComp = new TCardLookup<TProiectSecDB>(this, "DCProdComp", ProiectSecDB, &TProiectSecDB::Make, principala,
                                                [](TProiectSecDB *x) { return x->ViewMicRetete; });
    DCMonede = new TCardLookup<TDBMonede>(this, "DCMonede", DBMonede, &TDBMonede::Make, principala,
                                          [](TDBMonede *x) { return x->ViewMic; }, FindEditFormClass("TFrmMonede"));
    auto *atrib = new TCardLookup<TDBAtribute>(this, "DCAtrib", DBAtribute, &TDBAtribute::Make, principala,
                                               [](TDBAtribute *x) { return x->ViewMicAtribute; });
    // the material lines take only attributes of the product's article
    atrib->DupaConectare = [this](TDataSet *v)
    {
        // The hook goes on the view's properties, so it runs again before each search is shown.
        // That lets the attributes follow the recipe that is current at that moment rather than
        // the one present when the lookup was connected.
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->BeforeShowSearch = [this](TObject *, TDataSet *d) { OnBeforeShowAtr(d); };
    };
    DCAtrib = atrib;
}

// Settings that depend on rights and firm constants are applied here rather than in the
// constructor, so they are read again on each show. The engines are prepared first, then their
// contexts, then told of the header record; after that come the status controls, the header
// display, price visibility and the saved pages.
void TFrmProdComp::DoShow()
{
    TQlvDBEditForm::DoShow();
    TProdCompDB *m = M();
    // Has to be read before AfterMasterTableRecordChanged below, because ShowForComp uses it to
    // decide whether the D1, D2 and D3 edits are enabled.
    DimArtReadOnly = ConstantaFirma("DuriReadOnly") == 1;
    // 2: the line engines
    PregatesteMotor(DocArtObjNM);
    PregatesteMotor(DocArtObjR);
    PregatesteMotor(DocArtObjSDV);
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            if (v)
                v->UseInfo = v->UseEkiv = true;
    PregatesteMotor(DocArtObjM);
    InitDocNormeMatContext();
    InitDocRezContext();
    InitDocSDVContext();
    InitDocMatContext();
    // The first notice of the header record is given by hand, because the engines have just been
    // set up. Later header changes reach them through BaseDSRecordChanged.
    for (TDocArticole *e : {DocArtObjNM, DocArtObjR, DocArtObjSDV, DocArtObjM})
        if (e)
            e->MasterRecordChange();
    if (m && m->DocStatus())
        m->DocStatus()->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat, POpBloc,
                                     PRedCross, g_SubunitateDoc, m->ProdComp->Active() ? m->ProdComp->FieldByName("CodProdComp")->AsLargeInt() : 0,
                                     nullptr);
    AfterMasterTableRecordChanged();
    if (m && m->ProdComp->Active())
        DoCaptionArhiva(LArhiva, TProdCompDB::TipDoc, m->ProdComp->FieldByName("CodProdComp")->AsLargeInt());
    // 5: the relations of the materials, results and norm materials
    ShowForMatRez(gMat, DSProdMat, LDimMat, UMSpecObjMat);
    ShowForMatRez(gRez, DSProdRez, LDimRez, UMSpecObjRez);
    ShowForMatRez(gNormeMat, DSNormeMat, LDimNormeMat, UMSpecObjNormeMat);
    VizibilitatePreturi();
    // 9: the cost panel of the firm's kind of indirect costs
    PCoefProc->SetVisible(false);
    PCoefLeiSpec->SetVisible(false);
    PCoefLei->SetVisible(false);
    switch (ConstantaFirma("TipCoefIndirecte"))
    {
    case 1:
        PCoefProc->SetVisible(true);
        break;
    case 2:
        PCoefLeiSpec->SetVisible(true);
        break;
    case 3:
        PCoefLei->SetVisible(true);
        break;
    default:
        break;
    }
    // 10: the grids' delete handlers
    gMat->OnDeleteSelected = [this](TDataSource *) { gMatDeleteRecord(); };
    gMatMan->OnDeleteSelected = [this](TDataSource *) { gMatDeleteRecord(); };
    gRez->OnDeleteSelected = [this](TDataSource *) { gRezDeleteRecord(); };
    gSDV->OnDeleteSelected = [this](TDataSource *) { gSDVDeleteRecord(); };
    gNormeMat->OnDeleteSelected = [this](TDataSource *) { gNormeMatDeleteRecord(); };
    LDurata->SetCaption(ConstantaFirma("AfisareDurata") == 2 ? "ore" : "minute");
    DoNormaImp = int32_t(ConstantaFirma("DoNormaImp"));
    // A saved index can be -1 or point past the last page if the page set has changed since it was
    // stored. Such a value is ignored and the current page stays.
    if (PCActivePageIndex >= 0 && PCActivePageIndex < PC->PageCount())
        PC->SetActivePageIndex(PCActivePageIndex);
    if (tabCompActivePageIndex >= 0 && tabCompActivePageIndex < tabComp->PageCount())
        tabComp->SetActivePageIndex(tabCompActivePageIndex);
    if (m)
        DSExtMaster->SetDataSet(m->PRODCOMPEXT);
    // Sets the print button for the state the window opens in, without waiting for the header to
    // change state.
    BaseDSStateChange();
}

void TFrmProdComp::DoHide()
{
    TQlvDBEditForm::DoHide();
}

// Hides price columns and masks price edits for users without the BLIND right. It works in one
// direction: nothing here makes a hidden column visible again or removes a mask, so a right
// granted while the window exists does not bring the prices back in it.
void TFrmProdComp::VizibilitatePreturi()
{
    const bool orb = !AccesGranted("BLIND");
    KConstBlind = orb;
    const auto ascunde = [](TQlvDBGrid *g, const char *Camp)
    {
        // The column is looked up by field name and may be absent from the grid, in which case
        // there is nothing to hide.
        if (TQlvDBColumn *c = g->GetColumnByFieldName(Camp))
            c->SetVisible(false);
    };
    const auto mascheaza = [](TQlvDBActiveEdit *e, bool Dezactiveaza)
    {
        // The edit stays bound to its field and just shows asterisks in place of the value.
        // Disabling it as well is left to the caller, which does so for the reference, currency
        // and unit material prices but not for the cost and total edits.
        e->SetPasswordChar(u'*');
        if (Dezactiveaza)
            e->SetEnabled(false);
    };
    // The exception right lets a user without the BLIND right still see the currency price. The
    // plain price is handled separately below and has no such exception.
    if (orb && !AccesGranted("EXCEPTIEBLINDPRETMONEDA"))
    {
        ascunde(gMat, "PretV");
        mascheaza(edPretValuta, true);
    }
    if (orb)
    {
        ascunde(gMat, "Pret");
        ascunde(gRez, "Pret");
        mascheaza(edPretRef, true);
        for (TQlvDBActiveEdit *e : edCost)
            mascheaza(e, false);
        mascheaza(edTotalMatUnitar, true);
        for (TQlvDBActiveEdit *e : {edTotalMat, edValProdus, edTotalProd})
            mascheaza(e, false);
    }
    // Runs after the masking on purpose. An edit already disabled for a user without the BLIND
    // right is skipped, so MODIFPRETRETETE alone cannot open it again; for the others that right
    // decides.
    if (edPretRef->Enabled())
        edPretRef->SetEnabled(AccesGranted("MODIFPRETRETETE"));
}

// Fits the header area to the current recipe: the results page caption, the dimension panel, the
// product button and the norms. It does nothing while the window is closing or the header table is
// closed.
void TFrmProdComp::ShowForComp()
{
    TProdCompDB *m = M();
    TDataSet *h = m ? static_cast<TDataSet *>(m->ProdComp) : nullptr;
    if (FInchis || !h || !h->Active())
        return;
    const auto intreg = [h](const char *c)
    {
        // A missing field and a null value both count as 0, so the checks below fall to their
        // plain case and do not raise.
        TField *f = h->FindField(c);
        return f && !f->IsNull() ? f->AsLargeInt() : int64_t(0);
    };
    pRez->SetCaption(intreg("TipReteta") == 1 ? "&4. Produse reziduale" : "&4. Articole rezultate");
    const int64_t rel = intreg("RelatieUM1");
    // The dimension panel needs both a relation from 1 to 12 and a specific unit. With either
    // missing the panel is hidden and the relation object keeps its former values.
    const bool relatie = rel >= 1 && rel <= 12 && intreg("UM1") > 0;
    pDim->SetVisible(relatie);
    if (relatie)
    {
        // The relations run in groups of three by the number of dimensions used. 1, 4, 7 and 10
        // show D1 alone, 2, 5, 8 and 11 add D2, and 3, 6, 9 and 12 add D3 too. Relation 5, for
        // example, shows D1 and D2 and hides D3.
        edD2->SetVisible(In(rel, {2, 3, 5, 6, 8, 9, 11, 12}));
        edD3->SetVisible(In(rel, {3, 6, 9, 12}));
        if (UMSpecObj)
        {
            // The relation and the two unit names are filled in before PuneDimensiuni is called,
            // so that the object describes this recipe when it returns the text for the label.
            UMSpecObj->Rel = int(rel);
            UMSpecObj->DenUM = h->FindField("Den_UM") ? h->FieldByName("Den_UM")->AsString() : String();
            UMSpecObj->DenUM1 = h->FindField("Den_UMSpec") ? h->FieldByName("Den_UMSpec")->AsString() : String();
            LRelatie->SetCaption(UMSpecObj->PuneDimensiuni(intreg("UM1"), false, false));
        }
        for (TQlvDBActiveEdit *e : {edD1, edD2, edD3})
            e->SetEnabled(!DimArtReadOnly);
    }
    const String den = h->FindField("Den_Obiect") ? h->FieldByName("Den_Obiect")->AsString() : String();
    // This caption is also used by DreptDeModificare as the product's name in the approval text,
    // so a change to its form shows up there too.
    bProdus->SetCaption(Trim(den).isEmpty() ? String("...nedefinit...") : den);
    bProdus->Invalidate();
    AplicaFiltrePeDS();
}

void TFrmProdComp::AplicaFiltrePeDS()
{
    ProdNormeAfterScroll();
}

// Brings the window in line with the current recipe. It is called from DoShow and, after cancel,
// append, next and previous, from NavAfterOperation; a post takes a shorter path that reapplies
// just the norms.
void TFrmProdComp::AfterMasterTableRecordChanged()
{
    TProdCompDB *m = M();
    if (FInchis || !m)
        return;
    ShowForComp();
    if (ConstantaFirma("BlocareModifReteta") == 1 && Nav->BtnEdit())
    {
        TField *f = m->ProdComp->Active() ? m->ProdComp->FindField("Blocat") : nullptr;
        // With the constant set to 1 a blocked recipe cannot be put into edit from the navigator.
        // A closed table or a missing Blocat field leaves the button enabled.
        Nav->BtnEdit()->SetEnabled(!f || f->AsInteger() == 0);
    }
    if (TQlvDBColumn *c = gMas->GetColumnByFieldName("Descriere"))
    {
        // The list is cleared first because this method runs for one recipe after another and the
        // entries would otherwise pile up. The query is run again each time, so descriptions saved
        // meanwhile are offered too.
        c->PickList()->Clear();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT distinct DESCRIERE\nFROM <OWNER>.PRODMAS\nORDER BY DESCRIERE");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            c->PickList()->Add(q.Fields(0)->AsString());
    }
    // ShowForComp makes this same call but returns early when the header is closed; here the norms
    // are handled in that case too.
    AplicaFiltrePeDS();
}

void TFrmProdComp::BaseDSRecordChanged()
{
    if (FInchis)
        return;
    for (TDocArticole *e : {DocArtObjNM, DocArtObjR, DocArtObjSDV, DocArtObjM})
        if (e)
            e->MasterRecordChange();
}

// Makes the engines empty; PregatesteMotor gives them their rights and unit rules when the window
// is shown. The order NM, R, SDV, M is mirrored by the destructor, so a new engine has to be added
// in both places.
void TFrmProdComp::CreeazaMotoare()
{
    for (TDocArticole **e : {&DocArtObjNM, &DocArtObjR, &DocArtObjSDV, &DocArtObjM})
        *e = new TDocArticole(true);
}

// Copies the price restriction to the engine's article chooser and to the engine itself, so the
// two agree. Without the session's constants object, AlwaysUMCorelata becomes false.
void TFrmProdComp::PregatesteMotor(TDocArticole *Motor)
{
    if (!Motor)
        return;
    if (TSelectArtObj *s = Motor->FSelArt)
    {
        s->TipPrefixDenObiect = int32_t(ConstantaFirma("TipPrefixDenObiect"));
        s->Blind = !AccesGranted("BLIND");
        Motor->Blind = s->Blind;
    }
    Motor->AlwaysUMPrincipala = true;
    Motor->AlwaysUMCorelata = KConst && UMCorelate(KConst);
}

// Ties an engine to its header and line tables and turns field names into positions, which the
// engine uses to find its fields. The positions hold for the table's present field list, so the
// call has to be repeated if that list is rebuilt.
void TFrmProdComp::LegaMotor(TDocArticole *Motor, TDataSet *Linii, const char *CodLinie, const char *Obiect,
                             const char *Pret, const char *Cant, const char *UM, const char *Den, const char *Paritate)
{
    TProdCompDB *m = M();
    if (!Motor || !m)
        return;
    Motor->MasterTable = m->ProdComp;
    Motor->DocTable = Linii;
    const auto poz = [Linii](const char *Camp)
    {
        // A field the table lacks is given as an empty string and gets position -1, as does a name
        // that is not found. The name is dereferenced at once, so it must not be a null pointer.
        TField *f = *Camp && Linii ? Linii->FindField(Camp) : nullptr;
        return f ? int32_t(f->Index()) : -1;
    };
    Motor->fld_CodLinie = poz(CodLinie);
    Motor->fld_Obiect = poz(Obiect);
    Motor->fld_Pret = poz(Pret);
    Motor->fld_Cant = poz(Cant);
    Motor->fld_UMSec = poz(UM);
    Motor->fld_DenObiect = poz(Den);
    Motor->fld_Paritate = poz(Paritate);
}

// Runs the article chooser with DoarProduseProprii switched off and puts the former value back
// afterwards, so that a choice made for a recipe line does not change how other callers see the
// articles.
void TFrmProdComp::Selecteaza(TDocArticole *Motor, TControl *Sender, bool Multipla)
{
    if (!Motor)
        return;
    TArticoleDB *a = ArticoleDB;
    const bool proprii = a && a->DoarProduseProprii;
    struct TRevine
    {
        TArticoleDB *a;
        bool v;
        ~TRevine()
        {
            // As a destructor it also runs when the chooser leaves by an exception. The pointer is
            // compared with the global one because the module could be replaced or released while
            // the chooser is open, and a stale module must not be written to.
            if (a && a == ArticoleDB)
                a->DoarProduseProprii = v;
        }
    } revine{a, proprii};
    if (a)
        a->DoarProduseProprii = false;
    Motor->SelecteazaArticole(Sender, Multipla);
}

// An empty or closed table is left alone, since deleting from it would raise. With an engine the
// deletion goes through its DeleteRecord, so that the engine takes part in it; otherwise the line
// is deleted directly.
void TFrmProdComp::StergeLinie(TDocArticole *Motor, TDataSet *Linii)
{
    if (!Linii || !Linii->Active() || Linii->IsEmpty())
        return;
    if (Motor)
        Motor->DeleteRecord(true);
    else
        Linii->Delete();
}

// Asks for the quantity of a line in one of two ways. A line with a relation from 1 to 12 and a
// specific unit goes to the method passed in DinRelatii, which differs by table; any other line
// gets a single quantity box and is posted here if accepted.
void TFrmProdComp::CereCantitatea(TDataSet *Linie, TDocArticole *Motor, void (TFrmProdComp::*DinRelatii)())
{
    const auto cod = [Linie](const char *c)
    {
        TField *f = Linie->FindField(c);
        return f && !f->IsNull() ? f->AsLargeInt() : int64_t(0);
    };
    const int64_t rel = cod("RelatieUM1");
    if (rel >= 1 && rel <= 12 && cod("CodUMSpec") != 0)
    {
        (this->*DinRelatii)();
        return;
    }
    // A freshly added line is already in insert and has to stay there, so Edit is called only when
    // the line is neither being edited nor inserted.
    if (Linie->State() != dsEdit && Linie->State() != dsInsert)
        Linie->Edit();
    if (Cere(Linie, "Cant", "Cant|" + GetDenUMPrincipala(cod("CodUM")), Motor))
    {
        // The state is checked again because the line may have left editing while the panel was
        // open, and posting it then would raise.
        if (Linie->State() == dsEdit || Linie->State() == dsInsert)
            Linie->Post();
    }
    else if (Linie->State() == dsEdit)
        Linie->Cancel();
}

void TFrmProdComp::GetInfoStocArticol(TRichEdit *Panel)
{
    TProdCompDB *m = M();
    if (!m || !Panel)
        return;
    const std::pair<TDocArticole *, TDataSet *> surse[] = {
        {DocArtObjM, m->ProdMat}, {DocArtObjR, m->ProdRez}, {DocArtObjSDV, m->ProdSDV}};
    // InfoStocType counts from 1 while the array counts from 0, so 2 picks the results engine with
    // ProdRez. The range is checked before the index is used, and a value outside 1 to 3 leaves
    // the panel as it is.
    if (InfoStocType < 1 || InfoStocType > 3)
        return;
    const auto &[e, t] = surse[InfoStocType - 1];
    if (e && e->FSelArt)
        e->FSelArt->GetInfoStocArticol(t, Panel, e->FSelArt->Blind, nullptr);
}

// Asks the user for one field of a line and returns whether the value was accepted. Posting or
// cancelling is left to the caller.
bool TFrmProdComp::Cere(TDataSet *Linie, const String &Camp, const String &Text, TDocArticole *Motor)
{
    // When the CereValoare callback is set it replaces the panel completely, and its answer is
    // returned unchanged.
    if (CereValoare)
        return CereValoare(Linie, Camp, Text);
    TProdCompDB *m = M();
    if (!m || !Linie)
        return false;
    const std::pair<TDataSet *, TDataSource *> surse[] = {{m->ProdMat, DSProdMat},       {m->ProdRez, DSProdRez},
                                                         {m->ProdSDV, DSProdSDV},       {m->NormeMat, DSNormeMat},
                                                         {m->ProdMatEchiv, DSProdMatEchiv}};
    // The panel edits through a data source, so the line's table is traced back to the source that
    // shows it. A table that is not in the list counts as refused and nothing is shown.
    TDataSource *sursa = nullptr;
    for (const auto &[t, s] : surse)
        if (t == Linie)
            sursa = s;
    if (!sursa)
        return false;
    // over the article search the choice came from
    TComponent *parinte = this;
    if (Motor && Motor->FSelArt && Motor->FSelArt->FArtProps && Motor->FSelArt->FArtProps->SearchForm())
        parinte = Motor->FSelArt->FArtProps->SearchForm();
    const String titlu = Camp == "Cant" ? String("Cantitate") : Camp;
    // Stays empty when no engine is given, because the stock text is obtained through an engine's
    // article chooser.
    TOnInfoText info;
    if (Motor)
        info = [this](TRichEdit *r) { GetInfoStocArticol(r); };
    return TQlvDataPanelFrm::Execute(parinte, sursa, Camp, Text, info, 100, 100, Name(), nullptr, false, false, false,
                                     titlu, nullptr, false) == 1;
}

void TFrmProdComp::BaseDSStateChange()
{
    TProdCompDB *m = M();
    if (FInchis || !m)
        return;
    // A recipe being edited cannot be printed, as its changes are not saved yet. InhibaListare
    // lets the module hold printing back for its own reasons.
    BPrint->SetEnabled(!InEditare(m->ProdComp) && !m->InhibaListare);
}

// Decides in steps whether a recipe may be saved. Unless the constant is 1 nothing is asked;
// otherwise the Aprobare callback answers if it is set; if not, the password window is used, and
// it is skipped when ExistaPrivilegiati returns false.
bool TFrmProdComp::DreptDeModificare(const String &Act)
{
    if (ConstantaFirma("ProdCompParolat") != 1)
        return true;
    const String text = Act + "- " + bProdus->Caption();
    if (Aprobare)
        return Aprobare(text);
    TFrmPassPers f(nullptr);
    if (!f.ExistaPrivilegiati("PRODCOMP", "MODIFY", String(), String(), text, true))
        return true;
    // Closing with OK is not enough: a person must have been identified too, so a CodPers of 0
    // counts as a refusal.
    return f.ShowModal() == mrOk && f.CodPers != 0;
}

void TFrmProdComp::NavBeforeOperation(int Op)
{
    if (Op != nopPost)
        return;
    // Abort raises a silent exception, which leaves the navigator's operation before the post
    // takes place, without an error message.
    if (!DreptDeModificare("Save"))
        Abort();
    TProdCompDB *m = M();
    // Has to be noted before the post. A new recipe still has a code below 1 here, and once it is
    // saved the code no longer tells it apart from an old one. NavAfterOperation reads the flag.
    ConditieCompletareObs = m && m->ProdComp->FieldByName("CodProdComp")->AsLargeInt() < 1 &&
                            ConstantaFirma("RetetaDesenISO") > 1;
}

// Handles what follows a navigator operation. The archive caption and the subunit are refreshed
// each time; moving to another recipe or cancelling rebuilds the header display; a post also
// completes the recipe's text and reports affected orders.
void TFrmProdComp::NavAfterOperation(int Op)
{
    TProdCompDB *m = M();
    if (!m)
        return;
    if (Op == nopCancel || Op == nopAppend || Op == nopNext || Op == nopPrev)
        AfterMasterTableRecordChanged();
    const int64_t cod = m->ProdComp->Active() ? m->ProdComp->FieldByName("CodProdComp")->AsLargeInt() : 0;
    if (Op == nopPost)
    {
        AplicaFiltrePeDS();
        if (ConditieCompletareObs && ConstantaFirma("RetetaDesenISO") == 2 && cod > 0)
        {
            // Gives a new recipe its own code as text when Obs was left empty. The length of an
            // empty value is not above 0, so the ELSE branch applies: code 125 with no text
            // becomes "125", while a text already typed is kept.
            Qlv32_MainSQLConnection->ExecSQL("UPDATE PRODCOMP SET OBS = CASE WHEN LENGTH(OBS) > 0 THEN OBS ELSE " +
                                             SQL_ToChar("CODPRODCOMP") + " END WHERE CODPRODCOMP = " + IntToStr(cod));
            Qlv32_MainSQLConnection->ExecSQL("COMMIT");
            // The update went straight to the database, past the open table. Without this refresh
            // the window would go on showing the empty text.
            m->ProdComp->NetRefresh();
        }
        ConditieCompletareObs = false;
    }
    DoCaptionArhiva(LArhiva, TProdCompDB::TipDoc, cod);
    if (Qlv32_MainSQLConnection)
    {
        g_SubunitateDoc = Qlv32_MainSQLConnection->VS.g_Subunitate;
        SetSubunitDocOnServer(g_SubunitateDoc);
    }
    if (Op == nopPost)
    {
        // Takes the query of affected orders over from the module, so it is freed at the end of
        // this block. The window below just borrows it and, being declared in an inner block, is
        // destroyed first.
        std::unique_ptr<TQlvDBSQLTable> comenzi(std::move(m->CmdDocs));
        if (comenzi && comenzi->Active() && !comenzi->IsEmpty())
        {
            if (ArataComenziAfectate)
                ArataComenziAfectate(comenzi.get());
            else
            {
                std::unique_ptr<TFormCmdDocs> f(new TFormCmdDocs(this));
                f->SetCaption("Comenzi cu proiecte afectate de modificarea retetei");
                f->CmdDocs = comenzi.get();
                f->ShowModal();
            }
        }
    }
}

void TFrmProdComp::tabCompChange()
{
    TProdCompDB *m = M();
    if (!m)
        return;
    tabComp->Invalidate();
    // The filter is set on the materials table itself, which both material grids share. Pages not
    // handled here leave it as it was, so after the labour page it stays in force until the
    // materials page is opened again.
    switch (tabComp->ActivePageIndex())
    {
    case 0:
        m->ProdMat->SetFiltered(false);
        break;
    case 1:
    {
        TDataSet *man = m->ProdMan;
        // Keeps the materials of the current operation: for code 17 the filter is "CodMan = 17".
        // With no operation the condition "1 = 0" matches nothing, so the grid is empty instead of
        // listing materials of other operations.
        m->ProdMat->SetFilter(man->Active() && !man->IsEmpty()
                                  ? "CodMan = " + IntToStr(man->FieldByName("CodMan")->AsLargeInt())
                                  : String("1 = 0"));
        m->ProdMat->SetFiltered(true);
        break;
    }
    case 6:
        // The norms page starts from the first norm, and the call after it then applies that norm
        // to the materials grid beside it.
        if (m->ProdNorme->Active())
            m->ProdNorme->First();
        AplicaFiltrePeDS();
        break;
    default:
        break;
    }
}

// Passes each present value as the default, so a setting not yet saved changes nothing. The page
// indexes are just remembered here, and DoShow activates them after checking their range.
void TFrmProdComp::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PSDV->SetHeight(LoadInteger("PSDV_Height", PSDV->Height()));
    PEchiv->SetHeight(LoadInteger("PEchiv_Height", PEchiv->Height()));
    PCActivePageIndex = LoadInteger("PC_TabIndex", PCActivePageIndex);
    tabCompActivePageIndex = LoadInteger("TabC_TabIndex", tabCompActivePageIndex);
    TrackBar->SetPosition(LoadInteger("ColorStart", TrackBar->Position()));
}

void TFrmProdComp::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    // The keys have to match those in ReadChild. The page indexes are taken from the controls and
    // not from the remembered members, so the pages open at saving time are the ones restored.
    SaveInteger("PSDV_Height", PSDV->Height(), -1);
    SaveInteger("PEchiv_Height", PEchiv->Height(), -1);
    SaveInteger("PC_TabIndex", PC->ActivePageIndex(), -1);
    SaveInteger("TabC_TabIndex", tabComp->ActivePageIndex(), -1);
    SaveInteger("ColorStart", TrackBar->Position(), -1);
}

void TFrmProdComp::BExtProdCompClick()
{
    TProdCompDB *m = M();
    if (!m)
        return;
    std::unique_ptr<TECfgEditor> e(new TECfgEditor(nullptr));
    e->SetTag(TProdCompDB::TipDoc);
    e->bAddArt->SetVisible(true);
    e->BDelArt->SetVisible(true);
    e->PDoc->SetCaption(m->ProdComp->FieldByName("Obs")->AsString());
    // The object is tied to the current recipe by the code in its query. It goes to the editor
    // only if it could be initialised; otherwise it is deleted on the spot, and the empty list
    // leads to the message below.
    auto *o = new TCFGObj("PRODCOMPEXT", m->ProdComp,
                          "SELECT * FROM PRODCOMPEXT WHERE CODPRODCOMP = " +
                              IntToStr(m->ProdComp->FieldByName("CodProdComp")->AsLargeInt()));
    if (o->FInitializat)
        e->AddObject(o);
    else
        delete o;
    if (e->ListaObiecte.empty())
    {
        qlvdata::ShowMessage("Nu ai definit fisiere cu structuri variabile pentru articole compuse", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    e->ShowModal();
}

void TFrmProdComp::QlvDBGlassButton1Click()
{
    TProdCompDB *m = M();
    if (!m)
        return;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_PRODCOMP.PROPAGAGANT");
    // The procedure receives the recipe's code and nothing else, so it cannot see header changes
    // that are not yet posted. The 64-bit code is passed as a BCD value.
    sp.Params()[0].SetAsFMTBCD(TBcd(m->ProdComp->FieldByName("CodProdComp")->AsLargeInt()));
    sp.ExecProc();
    qlvdata::ShowMessage("Gata !", String(), qlvdata::TMsgDlgKind::Information);
}

void TFrmProdComp::bCalculClick()
{
    if (TProdCompDB *m = M())
        m->RecalculGant();
}

void TFrmProdComp::BArhivaClick()
{
    TProdCompDB *m = M();
    if (m)
        ArhivaClick(this, LArhiva, m->ProdComp, TProdCompDB::TipDoc);
}

// Makes the recipe window known to the rest of the program under its class name and its document
// type. It has to run before anything tries to open a recipe by either of them.
void InregistreazaRetete()
{
    const auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmProdComp(o); };
    RegisterEditFormClass("TFrmProdComp", fereastra);
    // An edit form already registered for this document type is kept, so calling this again or
    // after another registration does not replace it.
    if (!AreEditForm(TProdCompDB::TipDoc))
        InregistreazaEditForm(TProdCompDB::TipDoc,
                              RandEditForm(ProdCompDB, &TProdCompDB::Make, &TProdCompDB::ViewMare, fereastra));
    TTipDocNou t;
    // The general document code handles modules through their base type. The casts back to
    // TProdCompDB in these functions hold because ClasaModul makes the module and the pointer read
    // here is the recipe module's own.
    t.CitesteModul = [] { return static_cast<TQlvDBModule *>(ProdCompDB); };
    t.ScrieModul = [](TQlvDBModule *x) { ProdCompDB = static_cast<TProdCompDB *>(x); };
    t.ClasaModul = &TProdCompDB::Make;
    t.View = [](TQlvDBModule *x, int32_t) { return static_cast<TProdCompDB *>(x)->ViewMare; };
    t.TabelaMaster = [](TQlvDBModule *x) { return static_cast<TQlvDBTable *>(static_cast<TProdCompDB *>(x)->ProdComp); };
    t.FormaEditare = fereastra;
    RegisterTipDocNouImplicit(TProdCompDB::TipDoc, std::move(t));
}

// Runs just before the attribute search is shown and limits it to the article behind the current
// recipe's object. Without a recipe module, an attribute module or an open header it leaves the
// search as it was.
void TFrmProdComp::OnBeforeShowAtr(TDataSet *DataSet)
{
    TProdCompDB *m = M();
    if (!m || !DBAtribute || !m->ProdComp->Active())
        return;
    const int64_t obiect = m->ProdComp->FieldByName("CodObiect")->AsLargeInt();
    // without the session's constants object the article comes from the table
    if (KConst)
        DBAtribute->CodArticol = GetArtOfObject(obiect);
    else
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODARTICOL FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " + IntToStr(obiect));
        q.Open();
        // An object with no row in the table gives article 0, so the article of an earlier search
        // is not carried over.
        DBAtribute->CodArticol = q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
    }
    // The article code has to be set before this call, which adapts the view's query to the
    // module's current settings.
    DBAtribute->ViewMicAtributeCustomizeSqlText(DBAtribute->ViewMicAtribute);
    if (DataSet)
    {
        // An open data set would keep the rows of the previous query, so it is closed and opened
        // again to load those of the new one.
        DataSet->Close();
        DataSet->Open();
    }
}
