/*
 * Copies ticked characteristics of one article object to other objects chosen in a grid. The
 * article card opens the form and sets the source object and the price option; showing it then
 * loads the candidates, takes a snapshot of the source row and fills the check list. The export
 * asks for confirmation and walks the destinations, moving the cursor of the shared NArtObj, which
 * is why source values come from the snapshot. Plain fields are written here, while lists and
 * calculated prices go through the card, found as the form's owner. The work is done in
 * ArticoleDB's data sets.
 */
#include "nomenclatures/ExportObjCaractFrm.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmArticol.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace
{
Variant Cod(int64_t c)
{
    // The cast settles on one Variant constructor, because int64_t is long on some platforms and
    // long long on others.
    return Variant(static_cast<long long>(c));
}

// A line of the check list that stands for a whole related table. Its Tag shares one number space
// with the field indexes of NArtObj: from 100 up it is a list, below that a field. The fields must
// therefore stay under 100 in number.
struct TLinieLista
{
    const char *Text;
    int Tag;
};
const TLinieLista Liste[] = {{"CATEGPRET=     ", 100}, {"CATEGDISCOUNT= ", 200}, {"INFOPARTENER=  ", 300},
                             {"MODLIVRARE=    ", 400}, {"ARTECHIVALENTE=", 500}, {"NARTOBJCOLET=", 600},
                             {"NARTOPT=", 700}};

// Turns a list tag into its table. A new list needs a line in Liste and a case here; an unknown
// tag gives null, which PreiaValori ignores. ArticoleDB must exist.
TDataSet *TabelaLista(int Tag)
{
    TArticoleDB *a = ArticoleDB;
    switch (Tag)
    {
    case 100:
        return a->PRETM;
    case 200:
        return a->CriteriiDisc;
    case 300:
        return a->NARTCLI;
    case 400:
        return a->NArtAmb;
    case 500:
        return a->NECHIV;
    case 600:
        return a->NartObjColet;
    case 700:
        return a->NArtOpt;
    default:
        return nullptr;
    }
}

// The object's identity and names are never listed nor copied.
bool Exclus(const String &Nume)
{
    // Raised to capitals first, so the spelling of the field names in the data set does not
    // matter.
    const String n = Nume.toUpper();
    return n == "CODOBIECT" || n == "CODARTICOL" || n == "DENUMIRE" || n == "DENOBIECT" || n == "AREATRIBUTE";
}

// Guards the Post calls, since posting a data set that is not in edit or insert is an error. Null
// and closed data sets count as not editing.
bool Editare(TDataSet *d)
{
    return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert);
}

// The attribute values of an object in their order.
std::vector<int64_t> ValoriObiect(int64_t CodObiect)
{
    // Pairs of INDEXLOCAL and CODVALATR, the first serving only to sort.
    std::vector<std::pair<int, int64_t>> v;
    TMemTable k(nullptr);
    // A clone has its own cursor and filter, so the scan neither moves NAtrObj nor misses rows its
    // filter hides.
    k.CloneCursor(*ArticoleDB->NAtrObj, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODOBIECT")->AsLargeInt() == CodObiect)
            v.emplace_back(k.FieldByName("INDEXLOCAL")->AsInteger(), k.FieldByName("CODVALATR")->AsLargeInt());
    // Compares the index alone and keeps equal ones in table order: (2, 81), (1, 40), (2, 79)
    // gives 40, 81, 79.
    std::stable_sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int64_t> r;
    for (const auto &x : v)
        r.push_back(x.second);
    return r;
}

int64_t ConstantaNumar(const String &Simbol)
{
    return TFrmArticol::Constanta(Simbol);
}
} // namespace

// Builds the controls and leaves the data to DoShow, because the caller sets the source object
// only after construction.
TFrmExportCaractObj::TFrmExportCaractObj(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmExportCaractObj");
    CreateTitleBar();
    SetCaption("Export caracteristici obiect sursa:");
    SetClientSize(820, 540);
    SetPosition(poScreenCenter);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetBounds(0, 32, 820, 96);
    PTop->SetCaption(String());
    // The position of the choice is its meaning: Copiere reads index 1 as null characteristics
    // only. The order of the two items must stay.
    grpSelectie = new TRadioGroup(this);
    grpSelectie->SetName("grpSelectie");
    grpSelectie->SetParent(PTop);
    grpSelectie->SetBounds(8, 4, 300, 84);
    grpSelectie->Items()->Add("indiferent de valoarea caracteristicilor ");
    grpSelectie->Items()->Add("numai pentru caracteristicile nule ");
    grpSelectie->SetItemIndex(0);
    PPret = new TPanel(this);
    PPret->SetName("PPret");
    PPret->SetParent(PTop);
    PPret->SetBounds(316, 4, 250, 84);
    PPret->SetCaption(String());
    auto *lp = new TLabel(this);
    lp->SetName("LPret");
    lp->SetParent(PPret);
    lp->SetBounds(6, 4, 240, 18);
    lp->SetCaption("Exportul preturilor se face prin ");
    // Here too the index counts: 1 means calculation. The panel stays hidden until DoShow knows
    // whether prices may be calculated.
    CTipCategPret = new TRadioGroup(this);
    CTipCategPret->SetName("CTipCategPret");
    CTipCategPret->SetParent(PPret);
    CTipCategPret->SetBounds(6, 24, 236, 56);
    CTipCategPret->Items()->Add("  - copiere");
    CTipCategPret->Items()->Add("  - calcul");
    CTipCategPret->SetItemIndex(0);
    PPret->SetVisible(false);
    BExport = new TQlvGlassButton(this);
    BExport->SetName("BExport");
    BExport->SetParent(PTop);
    BExport->SetCaption("Export");
    BExport->SetBounds(600, 20, 100, 36);
    BExport->OnClick = [this](TObject *) { BExportClick(); };
    BExit = new TQlvGlassButton(this);
    BExit->SetName("BExit");
    BExit->SetParent(PTop);
    BExit->SetCaption("Iesire");
    BExit->SetBounds(708, 20, 100, 36);
    BExit->SetModalResult(mrCancel);

    auto *titlu = new TLabel(this);
    titlu->SetName("LObiecte");
    titlu->SetParent(this);
    titlu->SetBounds(8, 134, 390, 18);
    titlu->SetCaption("Obiecte destinatie");
    DSObj = new TDataSource(this);
    DSObj->SetName("DSObj");
    grdObj = new TQlvDBGrid(this);
    grdObj->SetName("grdObj");
    grdObj->SetParent(this);
    grdObj->SetBounds(8, 154, 390, 350);
    grdObj->SetDataSource(DSObj);
    auto *den = static_cast<TQlvDBColumn *>(grdObj->Columns()->Add());
    den->SetFieldName("denObiect");
    den->Title()->SetCaption("Obiect");
    den->SetReadOnly(true);
    den->SetWidth(280);
    auto *sel = static_cast<TQlvDBColumn *>(grdObj->Columns()->Add());
    sel->SetFieldName("SELECTAT");
    sel->Title()->SetCaption("Selectat");
    sel->CheckMarkColor = clRed;
    // The cell cannot be typed in; its button calls ComutaSelectat, and the column title switches
    // the whole grid.
    sel->SetReadOnly(true);
    sel->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    sel->SetWidth(70);
    sel->OnTitleButtonClick = [this](TObject *) { SelecteazaToate(); };
    grdObj->OnEditButtonClick = [this](TObject *) { ComutaSelectat(); };
    LNumar = new TLabel(this);
    LNumar->SetName("LNumar");
    LNumar->SetParent(this);
    LNumar->SetBounds(8, 510, 390, 18);

    LSursa = new TLabel(this);
    LSursa->SetName("LSursa");
    LSursa->SetParent(this);
    LSursa->SetBounds(410, 134, 300, 18);
    bBifa = new TQlvGlassButton(this);
    bBifa->SetName("bBifa");
    bBifa->SetParent(this);
    bBifa->SetCaption("OK");
    bBifa->SetBounds(730, 128, 80, 24);
    bBifa->OnClick = [this](TObject *) { bBifaClick(); };
    memoList = new TCheckListBox(this);
    memoList->SetName("memoList");
    memoList->SetParent(this);
    memoList->SetBounds(410, 154, 400, 374);
}

TFrmExportCaractObj::~TFrmExportCaractObj()
{
    // The members, tabObj among them, are destroyed before the base class frees the components it
    // owns. Without this the data source would for a while point to a data set already gone.
    DSObj->SetDataSet(nullptr);
}

// Works because ExportCaracteristiciObiect passes the card as owner. With another owner it gives
// null, which the callers test.
TFrmArticol *TFrmExportCaractObj::Card() const
{
    return dynamic_cast<TFrmArticol *>(Owner());
}

// Loads the objects with AREATRIBUTE 1, leaving out the current one so that it cannot be its own
// destination. SELECTAT is a constant 0 in the query, a column that gives each row an unticked
// flag.
void TFrmExportCaractObj::IncarcaCandidati()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT N.*, 0 SELECTAT FROM TMP_NARTOBJ N WHERE AREATRIBUTE = 1 AND CODOBIECT <> " +
                 IntToStr(ArticoleDB ? ArticoleDB->ObiectCurent : CodObiectRef) + " ORDER BY DENOBIECT");
    q.Open();
    // a copy of its own: the selection flags change here only
    tabObj = std::make_unique<TMemTable>(nullptr);
    tabObj->CopyDataSet(q, true);
    tabObj->First();
    // The source is attached after the copy is filled, so the grid meets a complete data set.
    DSObj->SetDataSet(tabObj.get());
}

// Must be called while NArtObj stands on the source object, because it takes that current row as
// the source. It fills both the snapshot and the check list.
void TFrmExportCaractObj::UmpleLista()
{
    memoList->Items()->Clear();
    TDataSet *o = ArticoleDB->NArtObj;
    MemoBuffer = std::make_unique<TMemTable>(nullptr);
    // Taking over the field definitions keeps the order, so index i means the same field in the
    // snapshot and in NArtObj. Copiere depends on it.
    MemoBuffer->CopyFieldDefs(*o);
    MemoBuffer->CreateDataSet();
    MemoBuffer->Append();
    for (int i = 0; i < o->FieldCount(); ++i)
    {
        TField *f = o->Fields(i);
        const String n = f->FieldName().toUpper();
        // These two stay empty in the snapshot; Exclus keeps them off the list as well, so they
        // are not missed.
        if (n != "DENUMIRE" && n != "AREATRIBUTE" && i < MemoBuffer->FieldCount())
            MemoBuffer->Fields(i)->SetValue(f->Value());
    }
    MemoBuffer->Post();
    for (int i = 0; i < o->FieldCount(); ++i)
    {
        TField *f = o->Fields(i);
        const String n = f->FieldName().toUpper();
        if (n == "DENOBIECT")
        {
            LSursa->SetCaption("Sursa = " + f->AsString());
            continue;
        }
        if (Exclus(n))
            continue;
        // The object slot carries the field index as a plain number, not a pointer, and must not
        // be dereferenced or freed. The field at index 7 gets tag 7, which Copiere casts back.
        memoList->Items()->AddObject(n + "= " + TextCampMemo(f), reinterpret_cast<TObject *>(intptr_t(i)));
    }
    for (const TLinieLista &l : Liste)
        memoList->Items()->AddObject(String(l.Text) + "[Lista]", reinterpret_cast<TObject *>(intptr_t(l.Tag)));
    for (int i = 0; i < memoList->Items()->Count(); ++i)
        memoList->SetChecked(i, false);
}

// Reads CodObiectRef and AllowCalculPret, so both must be set before the form is shown. Without
// ArticoleDB the form stays empty.
void TFrmExportCaractObj::DoShow()
{
    TQlvTitleForm::DoShow();
    if (!ArticoleDB)
        return;
    PPret->SetVisible(AllowCalculPret);
    // Makes the next click on bBifa tick the lines, matching the list that UmpleLista leaves
    // unticked.
    bifa = true;
    // Loaded once per form, so a later show keeps the objects already selected.
    if (!tabObj)
        IncarcaCandidati();
    String sursa;
    {
        TMemTable k(nullptr);
        // The name is looked up on an unfiltered clone, so NArtObj stays on the source row that
        // UmpleLista is about to read.
        k.CloneCursor(*ArticoleDB->NArtObj, true);
        k.SetFiltered(false);
        if (k.Locate("CODOBIECT", Cod(CodObiectRef)))
            sursa = k.FieldByName("DENOBIECT")->AsString();
    }
    SetCaption("Export caracteristici obiect sursa: " + sursa);
    LNumar->SetCaption("Numar total obiecte : " + IntToStr(int64_t(tabObj->RecordCount())));
    UmpleLista();
}

void TFrmExportCaractObj::ComutaSelectat()
{
    if (!tabObj || tabObj->IsEmpty())
        return;
    tabObj->Edit();
    // Swaps the flag: (0 + 1) % 2 is 1 and (1 + 1) % 2 is 0.
    tabObj->FieldByName("SELECTAT")->SetAsInteger((tabObj->FieldByName("SELECTAT")->AsInteger() + 1) % 2);
    tabObj->Post();
}

void TFrmExportCaractObj::SelecteazaToate()
{
    if (!tabObj)
        return;
    // Sel remembers the value last given to the whole grid, not the state of the rows. Rows
    // switched one by one do not influence which way the next title click goes.
    Sel = Sel == 0 ? 1 : 0;
    // The loop runs to the end of the data set, so the user's row is kept and restored after it.
    // An empty set has no row to mark.
    const TBookmark b = tabObj->IsEmpty() ? TBookmark() : tabObj->GetBookmark();
    for (tabObj->First(); !tabObj->Eof(); tabObj->Next())
    {
        tabObj->Edit();
        tabObj->FieldByName("SELECTAT")->SetAsInteger(Sel);
        tabObj->Post();
    }
    if (!b.isEmpty() && tabObj->BookmarkValid(b))
        tabObj->GotoBookmark(b);
}

// Gives the lines one common state and turns it round for the next click, whatever was ticked by
// hand in between.
void TFrmExportCaractObj::bBifaClick()
{
    for (int i = 0; i < memoList->Items()->Count(); ++i)
        memoList->SetChecked(i, bifa);
    bifa = !bifa;
}

// Looks for a first selected object and stops there, then asks before anything is changed. An
// answer other than mrYes leaves the data as it is.
void TFrmExportCaractObj::BExportClick()
{
    bool vreunul = false;
    if (tabObj)
        for (tabObj->First(); !tabObj->Eof() && !vreunul; tabObj->Next())
            vreunul = tabObj->FieldByName("SELECTAT")->AsInteger() == 1;
    if (!vreunul)
    {
        qlvdata::ShowMessage("Nu ati selectat nici un obiect destinatie !", String(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    if (qlvdata::ShowMessage("Aceasta operatiune va modifica caracteristicile obiectelor selectate ! # Continuati ?",
                             String(), qlvdata::TMsgDlgKind::Confirmation) == mrYes)
        Copiere();
}

// For each destination, finds its row in NArtObj and goes through the ticked lines, copying a
// field from the snapshot or handing a list to the card. The snapshot from UmpleLista must exist.
// The cursor of NArtObj decides which object is written to.
void TFrmExportCaractObj::Copiere()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !tabObj || !MemoBuffer)
        return;
    TDataSet *o = a->NArtObj;
    const bool doarNule = grpSelectie->ItemIndex() == 1;
    const bool calcul = AllowCalculPret && CTipCategPret->ItemIndex() == 1;
    const int64_t codExternAtrib = ConstantaNumar("CodExternAtrib");
    // The codes are gathered beforehand, so the work below does not depend on the cursor of
    // tabObj.
    std::vector<int64_t> destinatii;
    for (tabObj->First(); !tabObj->Eof(); tabObj->Next())
        if (tabObj->FieldByName("SELECTAT")->AsInteger() == 1)
            destinatii.push_back(tabObj->FieldByName("CODOBIECT")->AsLargeInt());
    InitProgress(PTop, nullptr, nullptr, "Actualizare caracteristici obiecte", false);
    SetProgressMsg("Actualizare caracteristici obiecte", 0, tabObj->RecordCount(), " ");
    int pas = 0;
    try
    {
        for (int64_t d : destinatii)
        {
            ProgressTo(++pas, "Actualizare caracteristici obiecte");
            // Closes an edit still open on the row the cursor is about to leave.
            if (Editare(o))
                o->Post();
            // Remembered per destination, because the search may switch the filter off. Both ways
            // out, found or not, put it back before the next object.
            const bool filtrat = o->Filtered();
            if (!o->Locate("CODOBIECT", Cod(d)))
            {
                // an object hidden by the objects' filter is still the article's
                o->SetFiltered(false);
                if (!o->Locate("CODOBIECT", Cod(d)))
                {
                    o->SetFiltered(filtrat);
                    continue;
                }
            }
            for (int i = 0; i < memoList->Items()->Count(); ++i)
            {
                if (!memoList->Checked(i))
                    continue;
                const int tag = int(reinterpret_cast<intptr_t>(memoList->Items()->Objects(i)));
                // Each ticked line ends with a post, so the next one has to open the row again.
                if (!Editare(o))
                    o->Edit();
                // Tags from 100 up are lists. Of these only prices can be calculated, and only
                // when AllowCalculPret is set and the user chose it; otherwise the list is taken
                // over from the source.
                if (tag >= 100)
                {
                    if (tag == 100 && calcul)
                        CalculPreturi(CodObiectRef, d);
                    else
                        PreiaValori(tag, CodObiectRef);
                }
                else if (tag >= 0 && tag < o->FieldCount() && tag < MemoBuffer->FieldCount())
                {
                    TField *t = o->Fields(tag);
                    const String vechi = t->AsString();
                    // An old value of "0" counts as null. With the second choice selected, an
                    // empty or "0" field takes the source's value, while "12" is kept.
                    if (!doarNule || vechi.isEmpty() || vechi == "0")
                        t->SetAsString(MemoBuffer->Fields(tag)->AsString());
                    // A copied external code would be the same on each destination. Under rules 1
                    // and 2 it is rebuilt with the destination's own attribute values.
                    if (AllowCalculPret && t->FieldName().toUpper() == "CODEXTERN" &&
                        (codExternAtrib == 1 || codExternAtrib == 2))
                        t->SetAsString(MakeCodExtern(d));
                }
                if (Editare(o))
                    o->Post();
            }
            if (o->Filtered() != filtrat)
                o->SetFiltered(filtrat);
        }
    }
    catch (...)
    {
        // The progress display must be closed on failure too; the error then goes on to the
        // caller. Objects already handled are not rolled back here.
        CloseProgress();
        throw;
    }
    CloseProgress();
    // Brings the shared cursor back to the source object, where it stood before the export.
    o->Locate("CODOBIECT", Cod(CodObiectRef));
}

void TFrmExportCaractObj::PreiaValori(int Tag, int64_t Sursa)
{
    TDataSet *t = TabelaLista(Tag);
    if (TFrmArticol *c = Card(); c && t)
        c->PreiaValori(t, Sursa);
}

// Replaces the destination's prices with ones the card calculates from the generic object. Old
// rows go first, so the new ones do not stand beside them.
void TFrmExportCaractObj::CalculPreturi(int64_t Generic, int64_t Destinatie)
{
    TDataSet *p = ArticoleDB->PRETM;
    TFrmArticol *c = Card();
    if (!p || !p->Active() || !c)
        return;
    if (Editare(p))
        p->Post();
    // the destination's prices go first, wherever the cursor stands
    p->First();
    // Delete leaves the cursor on the following row, so Next is called only when nothing was
    // deleted. Doing both would skip the second of two neighbouring rows of the destination.
    while (!p->Eof())
    {
        if (p->FieldByName("CODOBIECT")->AsLargeInt() == Destinatie)
            p->Delete();
        else
            p->Next();
    }
    // the row of the best-ranked group of the generic object, its price times every value's markup
    c->AdaugaPretMultipluAferentGrupa(Generic, Destinatie);
}

// Starts from the source's external code and adds the destination's attribute values in their
// order. With source "AB", rule 1 and values "rosu" and "42" give "AB rosu 42"; rule 2 with codes
// "R" and "42" gives "ABR42".
String TFrmExportCaractObj::MakeCodExtern(int64_t Destinatie)
{
    const int64_t regula = ConstantaNumar("CodExternAtrib");
    String r = MemoBuffer ? MemoBuffer->FieldByName("CODEXTERN")->AsString() : String();
    for (int64_t val : ValoriObiect(Destinatie))
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
        q.SetSQLText("SELECT VALOARE, CODEXTERN FROM <OWNER>.NATRIB1 WHERE CODVALATR = :v");
        q.ParamByName("v").SetAsLargeInt(val);
        q.Open();
        // A value without a row in NATRIB1 adds nothing, and the others still follow.
        if (q.IsEmpty())
            continue;
        if (regula == 1)
            r += " " + q.Fields(0)->AsString();
        else if (regula == 2)
            r += q.Fields(1)->AsString();
    }
    // Under rule 1 an empty source code would leave a space in front; trimming removes it.
    return r.trimmed();
}

// Opens the export for the object the card stands on, and does nothing without an open, filled
// table. The card is passed as owner because Card() finds it that way.
void TFrmArticol::ExportCaracteristiciObiect()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o || !o->Active() || o->IsEmpty())
        return;
    std::unique_ptr<TFrmExportCaractObj> f(new TFrmExportCaractObj(this));
    f->CodObiectRef = o->FieldByName("CODOBIECT")->AsLargeInt();
    // Calculation is offered only when the source itself has no attributes, since it multiplies a
    // generic price by the markups of the destination's values.
    f->AllowCalculPret = o->FieldByName("AREATRIBUTE")->AsInteger() == 0;
    f->ShowModal();
}
