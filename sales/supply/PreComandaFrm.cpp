// The pre-order card over the pre-order data module.
#include "sales/supply/PreComandaFrm.h"
#include "sales/supply/GenCmdF.h"
#include "sales/supply/NPreComandaDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

using gencmdf::Cod;
using gencmdf::Nr;
using gencmdf::Zero;

namespace
{
// Gives -1 for a missing dataset or field instead of failing, which lets InitDocArtContext fill
// its slots whatever the layout.
int Pozitie(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->Index() : -1;
}
// Compares the whole name without regard to case, so CANT matches a field named Cant but not
// CANTUM1.
bool EsteCamp(TField *Field, const char *Camp)
{
    return SameText(Field->FieldName(), Camp);
}
} // namespace

// Creates the controls and wires their events; the data is attached at the end, and only when the
// pre-order module exists. The line table is connected later, at show.
TFrmPreComanda::TFrmPreComanda(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPreComanda");
    SetCaption("Precomanda");
    SetBounds(20, 20, 1000, 620);
    BaseDS = MainSource();
    // The lines need a source of their own, since BaseDS carries the header. It stays without a
    // dataset until the card is shown.
    DSPreComanda1 = new TDataSource(this);
    DSPreComanda1->SetName("DSPreComanda1");

    const auto buton = [this](const char *Nume, const String &Text, int L, int T) -> TQlvGlassButton *
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetBounds(L, T, 90, 26);
        b->SetCaption(Text);
        return b;
    };
    const auto camp = [this](const char *Nume, const char *Camp, int L, int W) -> TQlvDBActiveEdit *
    {
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(Nume);
        e->SetParent(this);
        e->SetBounds(L, 8, W, 22);
        e->SetDataSource(BaseDS);
        e->SetDataField(Camp);
        return e;
    };
    BCarnetDoc = new TQlvDBLookup(this);
    BCarnetDoc->SetName("BCarnetDoc");
    BCarnetDoc->SetParent(this);
    BCarnetDoc->SetBounds(8, 8, 120, 22);
    BCarnetDoc->SetDataSource(BaseDS);
    BCarnetDoc->SetDataField("CARNETDOC");
    NrDoc = camp("NrDoc", "NRDOC", 132, 70);
    SeriaDoc = camp("SeriaDoc", "SERIADOC", 206, 50);
    DataDoc = camp("DataDoc", "DATADOC", 260, 80);
    Obs = camp("Obs", "OBS", 344, 300);
    // Running left edge of the three check boxes: 650, then 724, then 798.
    int l = 650;
    for (auto [c, n, f, t] : {std::tuple{&ChkOperat, "ChkOperat", "OPERAT", "Operat"},
                              std::tuple{&ChkBlocat, "ChkBlocat", "BLOCAT", "Blocat"},
                              std::tuple{&ChkAnulat, "ChkAnulat", "ANULAT", "Anulat"}})
    {
        auto *k = new TQlvDBActiveCheckBox(this);
        k->SetName(n);
        k->SetParent(this);
        k->SetBounds(l, 8, 70, 20);
        k->SetCaption(t);
        k->SetDataSource(BaseDS);
        k->SetDataField(f);
        // The values must match what the module writes in a new record, where the flags are the
        // integers 1 and 0.
        k->SetValueChecked("1");
        k->SetValueUnchecked("0");
        *c = k;
        l += 74;
    }
    // Fills the state control pointers that QlvDBEditFormShow later hands to DocStatus, so it has
    // to run before the card is shown.
    CreeazaControaleStare(this, this, 8, 36, "Precomanda", 200, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    PValDoc = new TQlvPaintedPanel(this);
    PValDoc->SetName("PValDoc");
    PValDoc->SetParent(this);
    PValDoc->SetBounds(860, 36, 120, 24);
    LDimensiuni = new TLabel(this);
    LDimensiuni->SetName("LDimensiuni");
    LDimensiuni->SetParent(this);
    LDimensiuni->SetBounds(8, 66, 400, 18);
    LDimensiuni->SetCaption("D1;D2;D3");

    LArtDoc = new TQlvDBGrid(this);
    LArtDoc->SetName("LArtDoc");
    LArtDoc->SetParent(this);
    LArtDoc->SetBounds(8, 90, 980, 440);
    LArtDoc->SetDataSource(DSPreComanda1);
    // Field name and title of each column, in display order. Only DENOBIECT and DEN_UM have an
    // action behind the edit button, in LArtDocEditButtonClick.
    for (auto [f, t] : std::initializer_list<std::pair<const char *, const char *>>{{"DENOBIECT", "Articol"},
                                                                                    {"DEN_UM", "UM"},
                                                                                    {"CANT", "Cantitate"},
                                                                                    {"PRET", "Pret"},
                                                                                    {"VALOARE", "Valoare"},
                                                                                    {"TERMEN", "Termen livr."},
                                                                                    {"ADDIM", "AdDim"},
                                                                                    {"PROCDISC", "ProcDisc"},
                                                                                    {"DEN_UM1", "UMs->"},
                                                                                    {"CANTUM1", "Comandat UMs"},
                                                                                    {"PRETUM1", "Pret UMs"},
                                                                                    {"D1", "D1"},
                                                                                    {"D2", "D2"},
                                                                                    {"D3", "D3"},
                                                                                    {"OBS", "Observatii"},
                                                                                    {"CODPART", "Furnizor"},
                                                                                    {"CODCENTRU", "Centru cost"},
                                                                                    {"MONEDA", "Moneda"},
                                                                                    {"CODEXTERN", "CodExtern"},
                                                                                    {"CODINTERN", "CodIntern"}})
    {
        TColumn *c = LArtDoc->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
    }
    LArtDoc->OnEditButtonClick = [this](TObject *) { LArtDocEditButtonClick(); };
    bAddArt = buton("bAddArt", "+", 8, 540);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    bDelArt = buton("bDelArt", "-", 102, 540);
    bDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    BPrint = buton("BPrint", "&Listare", 600, 540);
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    bToate = buton("bToate", "&Listare", 694, 540);
    bToate->OnClick = [this](TObject *) { bToateClick(); };
    PlanifNavigator = new TQlvDBDefNavigatorToolbar(this);
    PlanifNavigator->SetName("PlanifNavigator");
    PlanifNavigator->SetParent(this);
    PlanifNavigator->SetBounds(860, 540, 124, 66);
    PlanifNavigator->SetNavigateOptions({noEdit});
    PlanifNavigator->SetDataSource(BaseDS);
    PlanifNavigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { PlanifNavigatorAfterOperation(op); };
    BQuelvar = buton("BQuelvar", "Quelv&ar", 788, 540);
    BQuelvar->OnClick = [this](TObject *) { BQuelvarClick(); };

    // This menu drops from bToate and the next one from BQuelvar.
    PopupDoc = new TPopupMenu(this);
    PopupDoc->SetName("PopupDoc");
    GenCmdF1 = new TMenuItem(this);
    GenCmdF1->SetName("GenCmdF1");
    GenCmdF1->SetCaption("Generare comenzi furnizori");
    GenCmdF1->OnClick = [this](TObject *) { GenCmdF1Click(); };
    PopupDoc->Items()->Add(GenCmdF1);
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    TabeleQuelvar1 = new TMenuItem(this);
    TabeleQuelvar1->SetName("TabeleQuelvar1");
    TabeleQuelvar1->SetCaption("Tabele Quelvar");
    TabeleQuelvar1->OnClick = [this](TObject *) { TabeleQuelvar1Click(); };
    PopupLink->Items()->Add(TabeleQuelvar1);

    // The loop stores each connection in its member through the member's address. Their datasets
    // are supplied only when OnConnect fires, so the lookup modules are not allocated while the
    // card is being built.
    for (auto [d, n] : {std::pair{&DCNArtObj, "DCNArtObj"}, std::pair{&DCCarnetDoc, "DCCarnetDoc"},
                        std::pair{&DCPart, "DCPart"}, std::pair{&DCMonede, "DCMonede"}})
    {
        *d = new TQlvDBDataConnection(this);
        (*d)->SetName(n);
    }
    DCNArtObj->OnConnect = [this](TObject *) { DCNArtObjConnect(); };
    DCCarnetDoc->OnConnect = [this](TObject *) { DCCarnetDocConnect(); };
    DCPart->OnConnect = [this](TObject *) { DCPartConnect(); };
    DCMonede->OnConnect = [this](TObject *) { DCMonedeConnect(); };

    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    OnClose = [this](TObject *, TCloseAction &) { QlvDBEditFormClose(); };
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    DSPreComanda1->OnDataChange = [this](TObject *, TField *f) { DSPreComanda1DataChange(f); };
    // Other methods go through Modul() without testing it, so the module must be allocated before
    // the card is created and must stay alive while it is shown.
    if (PreComandaDB)
    {
        Module = PreComandaDB;
        BaseDS->SetDataSet(PreComandaDB->PreComanda);
        MainSource()->SetOnStateChange([this](TObject *) { QlvDBEditFormStateChange(); });
        // The unit helper works on this pair of line fields: the quantity in the main unit and the
        // one in the second unit.
        UMSpecObj = std::make_unique<TRelatieUMSpecObj>(PreComandaDB->PreComanda1, "Cant", "CantUM1");
    }
}

// The handlers are detached before the helpers are freed, because a data or state change arriving
// during destruction would otherwise reach them.
TFrmPreComanda::~TFrmPreComanda()
{
    DSPreComanda1->OnDataChange = nullptr;
    MainSource()->SetOnStateChange(nullptr);
    UMSpecObj.reset();
    DocArtObj.reset();
}

TPreComandaDB *TFrmPreComanda::Modul() const
{
    return PreComandaDB;
}

// For fields the line table must have: callers use the result at once, unlike Pozitie, which
// reports a missing field as -1.
TField *TFrmPreComanda::L(const char *Camp) const
{
    return Modul()->PreComanda1->FieldByName(Camp);
}

// Order matters here: the article helper is created, given its callback and field positions, and
// only then told of the current header. The header table must be open, since its fields are read
// for the state controls.
void TFrmPreComanda::QlvDBEditFormShow()
{
    TPreComandaDB *m = Modul();
    // DocArtObj does not exist yet on the first show, so a data change raised by this assignment
    // is ignored by DSPreComanda1DataChange.
    DSPreComanda1->SetDataSet(m->PreComanda1);
    DocArtObj = std::make_unique<TDocArticole>(true);
    if (TSelectArtObj *s = DocArtObj->SelArt())
    {
        s->TipPrefixDenObiect = KConst ? int32_t(KConst->GetConstObj("TipPrefixDenObiect", true)->AsInteger()) : 0;
        // The flag is raised when the BLIND right is missing, on both the selector and the helper.
        // The else branch below does the same for the helper when there is no selector.
        if (!AccesGranted("BLIND"))
        {
            s->Blind = true;
            DocArtObj->Blind = true;
        }
        s->SetDoarProduseProprii(false);
    }
    else if (!AccesGranted("BLIND"))
        DocArtObj->Blind = true;
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    InitDocArtContext();
    DocArtObj->MasterRecordChange();
    // Loads the grid's layout under the form's name; QlvDBEditFormClose saves it again.
    LArtDoc->InitConfig(Name(), "0", "?");
    AfterMasterTableRecordChanged();
    // DocStatus exists only while the header table is open, as the module creates it after opening
    // and frees it on closing.
    if (m->DocStatus)
        m->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, ChkOperat, ChkBlocat, ChkAnulat, POpBloc,
                                   PRedCross,
                                   m->PreComanda->Fields(Pozitie(m->PreComanda, "SUBUNITATEA"))->AsLargeInt(),
                                   m->PreComanda->Fields(0)->AsLargeInt(), BAsoc);
    // State changes that came before DocArtObj was created had no effect, so the editable flag is
    // brought up to date once here.
    CheckObiecteEditabile();
}

// Points the article helper at the header, the lines and the total panel. A field absent from the
// working table leaves its slot at -1.
void TFrmPreComanda::InitDocArtContext()
{
    TPreComandaDB *m = Modul();
    TDocArticole *d = DocArtObj.get();
    d->PanelValDoc = PValDoc;
    d->MasterTable = m->PreComanda;
    d->DocTable = m->PreComanda1;
    // the working table's own layout: every slot by its field's name
    TDataSet *l = m->PreComanda1;
    d->fld_ValDoc = Pozitie(m->PreComanda, "VALOARE");
    d->fld_CodLinie = Pozitie(l, "CODPRECOMANDA1");
    d->fld_Obiect = Pozitie(l, "CODOBIECT");
    d->fld_Pret = Pozitie(l, "PRET");
    d->fld_Cant = Pozitie(l, "CANT");
    d->fld_UMSec = Pozitie(l, "UMSEC");
    d->fld_DenObiect = Pozitie(l, "DENOBIECT");
    d->fld_DenUM = Pozitie(l, "DEN_UM");
    d->fld_Valoare = Pozitie(l, "VALOARE");
    d->fld_Paritate = Pozitie(l, "PARITATE");
    d->fld_ProcDisc = Pozitie(l, "PROCDISC");
    d->fld_CodExtern = Pozitie(l, "CODEXTERN");
    d->fld_CodIntern = Pozitie(l, "CODINTERN");
    if (d->SelArt())
        d->SelArt()->TipDoc = int32_t(m->Tag());
}

void TFrmPreComanda::CheckObiecteEditabile()
{
    if (!DocArtObj)
        return;
    // A source without a dataset counts as inactive, which makes the articles read-only.
    const TDataSetState s = BaseDS->DataSet() ? BaseDS->DataSet()->State() : dsInactive;
    DocArtObj->FEditabil = s == dsEdit || s == dsInsert || s == dsSetKey;
}

void TFrmPreComanda::QlvDBEditFormStateChange()
{
    CheckObiecteEditabile();
}

// Keeps the quantities, prices and units of a line in step. Each assignment below raises this
// event again for the field it changes, so the skip flag and the two price flags decide which of
// those nested calls may go on to recalculate.
void TFrmPreComanda::DSPreComanda1DataChange(TField *Field)
{
    // A data change without a field means the record as a whole changed, for example by scrolling,
    // and needs no recalculation. The other tests drop changes made by our own post or by the unit
    // helper, and those that come before the helper exists.
    if (!Field || fSkipFromPost || (UMSpecObj && UMSpecObj->SkipRelatieUM) || !DocArtObj)
        return;
    TDataSet *l = Modul()->PreComanda1;
    // Read before DetailDataChange runs, so the card keeps the helper's value from before this
    // change is handled.
    OldCant = DocArtObj->OldCant;
    DocArtObj->DetailDataChange(Field);
    // Posts the line with the skip flag raised, so changes reported during the post are not
    // recalculated. The small struct lowers the flag on leaving the scope, even when Post throws;
    // otherwise the card would stop reacting to edits.
    const auto posteaza = [this, l]
    {
        fSkipFromPost = true;
        struct R
        {
            bool &f;
            ~R() { f = false; }
        } r{fSkipFromPost};
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
    };
    // Brings the line into edit mode only when needed. It is called again before each assignment
    // because an earlier post may have ended the edit.
    const auto edit = [l]
    {
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
    };
    if (EsteCamp(Field, "CODOBIECT"))
    {
        // Must come first: it writes the article's second unit into UM1, which the next line reads
        // to find the unit's name.
        GetRelatieUM1(Field->AsLargeInt());
        const int64_t um1 = Cod(l, "UM1");
        edit();
        // Code 0 stands for an article without a second unit, and the name is cleared so that the
        // previous article's does not stay.
        L("DEN_UM1")->SetAsString(um1 == 0 ? String() : GetDenUMPrincipala(um1));
    }
    else if (EsteCamp(Field, "PRET"))
    {
        // No recalculation during a parity change, with a second quantity of zero to divide by, or
        // when PRET is being set from PRETUM1.
        if (DocArtObj->InParitateChanged() || Zero(Nr(l, "CANTUM1")) || flgFromModiPretUM1)
            return;
        // While this is raised the PRETUM1 branch returns at once, so the rounded price does not
        // feed back into PRET.
        flgFromModiPU = true;
        struct R
        {
            bool &f;
            ~R() { f = false; }
        } r{flgFromModiPU};
        edit();
        // Spreads the same line value over the second quantity: 10 units at 3 with CANTUM1 4 give
        // 30 / 4 = 7.5. The result is kept to two decimals.
        L("PRETUM1")->SetAsFloat(QlvRound(Nr(l, "CANT") * Nr(l, "PRET") / Nr(l, "CANTUM1"), 2));
        posteaza();
    }
    else if (EsteCamp(Field, "CANT"))
    {
        // Runs before REST is worked out, so the unit helper has handled the new quantity by the
        // time the line is posted.
        if (UMSpecObj)
            UMSpecObj->CalcPreluatUM1(Cod(l, "UMSEC"), Cod(l, "UM1"));
        if (!DocArtObj->InParitateChanged())
        {
            // An unset parity counts as 1, which also avoids dividing by zero below.
            const double paritate = Zero(Nr(l, "PARITATE")) ? 1 : Nr(l, "PARITATE");
            edit();
            // The covered quantity is divided by parity before it is subtracted. With CANT 10, 12
            // covered and parity 2 the rest is 10 - 6 = 4. CantitateStinsa runs a query, so each
            // change of quantity on a saved line costs a trip to the server.
            L("REST")->SetAsFloat(Nr(l, "CANT") - Modul()->CantitateStinsa(Cod(l, "CODPRECOMANDA1")) / paritate);
            posteaza();
        }
    }
    else if (EsteCamp(Field, "D1") || EsteCamp(Field, "D2") || EsteCamp(Field, "D3"))
    {
        if (UMSpecObj)
        {
            // Shows the dimensions for the line's second unit, then lets the helper recalculate
            // from them. A change to any one of the three takes this path.
            LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(Cod(l, "UM1"), true, false));
            UMSpecObj->CalcUMuri(Cod(l, "UMSEC"), Cod(l, "UM1"));
        }
    }
    else if (EsteCamp(Field, "CANTUM1"))
    {
        // The opposite direction to the CANT branch. CANT is read again for the call below only
        // after this one, so the article helper receives the quantity as the unit helper left it.
        if (UMSpecObj)
            UMSpecObj->CalcPreluatUM(Cod(l, "UMSEC"), Cod(l, "UM1"));
        DocArtObj->CantChanged(Nr(l, "CANT"));
    }
    else if (EsteCamp(Field, "PRETUM1"))
    {
        // with nothing left to order, or no quantity to divide by, the price stays
        if (Zero(Nr(l, "REST")) || flgFromModiPU || Zero(Nr(l, "CANT")))
            return;
        // Stops the PRET branch from recalculating PRETUM1, which would replace the price just
        // typed with a rounded one.
        flgFromModiPretUM1 = true;
        struct R
        {
            bool &f;
            ~R() { f = false; }
        } r{flgFromModiPretUM1};
        edit();
        // The inverse of the PRET formula: 4 second units at 7.5 over CANT 10 give 30 / 10 = 3. It
        // keeps four decimals, so 3 at 6.67 over 10 gives 2.001 and not 2.
        L("PRET")->SetAsFloat(QlvRound(Nr(l, "CANTUM1") * Nr(l, "PRETUM1") / Nr(l, "CANT"), 4));
        posteaza();
    }
}

// Copies the second unit and the dimensions from the article to the line. COALESCE turns missing
// values into 0, which the caller reads as no second unit.
void TFrmPreComanda::GetRelatieUM1(int64_t CodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(UM1, 0), COALESCE(RelatieUM1, 0), COALESCE(D1, 0), COALESCE(D2, 0), COALESCE(D3, 0) "
                 "FROM <owner>.NARTOBJ OBJ     INNER JOIN <owner>.NART ART ON OBJ.CodArticol = ART.CodArticol "
                 "WHERE OBJ.CodObiect = " +
                 IntToStr(CodObiect));
    q.Open();
    // An unknown article leaves the line as it was, without even entering edit mode.
    if (q.IsEmpty())
        return;
    TDataSet *l = Modul()->PreComanda1;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // Written before the dimensions, because each change of D1, D2 or D3 makes the data change
    // handler calculate with UM1; the old article's unit would be used if it came later.
    L("UM1")->SetAsLargeInt(q.Fields(0)->AsLargeInt());
    L("RELATIEUM1")->SetAsLargeInt(q.Fields(1)->AsLargeInt());
    L("D1")->SetAsFloat(q.Fields(2)->AsFloat());
    L("D2")->SetAsFloat(q.Fields(3)->AsFloat());
    L("D3")->SetAsFloat(q.Fields(4)->AsFloat());
}

// Opens the article or the unit selector according to the selected column; the button does nothing
// in other columns.
void TFrmPreComanda::LArtDocEditButtonClick()
{
    TField *f = LArtDoc->SelectedField();
    if (!f || !DocArtObj)
        return;
    if (EsteCamp(f, "DENOBIECT"))
        DocArtObj->SelecteazaArticole(LArtDoc, false);
    else if (EsteCamp(f, "DEN_UM"))
        DocArtObj->SelecteazaUMSec(LArtDoc);
}

void TFrmPreComanda::bAddArtClick()
{
    if (DocArtObj)
        DocArtObj->SelecteazaArticole(bAddArt, true);
}

void TFrmPreComanda::BDelArtClick()
{
    // The test for an empty table keeps the delete from being asked for when there is no current
    // line.
    if (DocArtObj && !Modul()->PreComanda1->IsEmpty())
        DocArtObj->DeleteRecord(true);
}

void TFrmPreComanda::PlanifNavigatorAfterOperation(TQlvDBNavigatorOperation Op)
{
    // not after a delete, nor after the cancel of an append
    if (Op != nopDelete && Op != nopCancelAppend)
        AfterMasterTableRecordChanged();
}

void TFrmPreComanda::AfterMasterTableRecordChanged()
{
    // Lets messages already waiting be handled before the lines are moved to their first record.
    Application->ProcessMessages();
    if (Modul()->PreComanda1->Active())
        Modul()->PreComanda1->First();
}

void TFrmPreComanda::AfterArticolSelectat(TDataSet *) {}

void TFrmPreComanda::GenCmdF1Click()
{
    auto *g = new TGenComFurn(Application);
    // The window is destroyed when the method ends, however it was shown. Being destroyed also
    // takes it off Application's list of owned components, so it is not freed twice.
    std::unique_ptr<TGenComFurn> fereastra(g);
    // When the ArataModal hook is set it shows the window in place of ShowModal.
    if (ArataModal)
        ArataModal(g);
    else
        g->ShowModal();
}

void TFrmPreComanda::TabeleQuelvar1Click()
{
    // Created without an owner, so this pointer alone frees it.
    std::unique_ptr<TFormViewTables> v(new TFormViewTables(nullptr));
    v->InitTables(Modul());
    if (ArataModal)
        ArataModal(v.get());
    else
        v->ShowModal();
}

void TFrmPreComanda::bToateClick()
{
    DoPopUpFromButton(bToate, PopupDoc);
}

void TFrmPreComanda::BQuelvarClick()
{
    DoPopUpFromButton(BQuelvar, PopupLink);
}

void TFrmPreComanda::BPrintClick() {}

void TFrmPreComanda::QlvDBEditFormResize()
{
    // Stretches the columns again so that they fill the grid after its width changes.
    LArtDoc->ExpandToGridWidth();
}

void TFrmPreComanda::QlvDBEditFormClose()
{
    LArtDoc->SaveConfig();
}

// Allocates the article module on first need and attaches its lookup view. The restriction to
// DoarComplexe is set before the view is obtained, and unlike the partner and currency lookups the
// view is opened here.
void TFrmPreComanda::DCNArtObjConnect()
{
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    ArticoleDB->DoarComplexe = true;
    ArticoleDB->ViewMic_Obj_Art->SetEditClass(FindEditFormClass("TFrmArticol"));
    TDataSet *v = ArticoleDB->ViewMic_Obj_Art->GetView(0);
    DCNArtObj->SetDataSet(v);
    v->Open();
}

// The partner module is allocated on demand, and its view is given the form class for editing a
// partner before it is attached.
void TFrmPreComanda::DCPartConnect()
{
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMic->SetEditClass(FindEditFormClass("TFrmPart"));
    DCPart->SetDataSet(DBPart->ViewMic->GetView(0));
}

void TFrmPreComanda::DCMonedeConnect()
{
    TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Qlv32_MainSQLConnection);
    DBMonede->ViewMic->SetEditClass(FindEditFormClass("TFrmMonede"));
    DCMonede->SetDataSet(DBMonede->ViewMic->GetView(0));
}

void TFrmPreComanda::DCCarnetDocConnect()
{
    // The book list belongs to the helper that lives only while the header is open; without it the
    // lookup gets no new dataset.
    if (Modul()->CarnetDoc)
        DCCarnetDoc->SetDataSet(Modul()->CarnetDoc->ViewCarnet());
}
