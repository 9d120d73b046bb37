// The number books of the firm.
#include "documents/CarneteFrm.h"

#include "nomenclatures/NCarneteDB.h"
#include "nomenclatures/NMacheteDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/PostRetailFrm.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <climits>
#include <cstdint>
#include <functional>

namespace
{
const TQlvDBModuleClass MacheteClass = &TMacheteDB::Make;
const TQlvDBModuleClass PostRetailClass = &TPostRetailDB::Make;

void Eroare(const String &Msg) { MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0); }
void Info(const String &Msg, const String &Capt = String())
{
    MultiLangMsgDlg(Msg, Capt, mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// The label is 16 high and the edit boxes 22, so the shift of 3 centres them on one line: at T =
// 10 the label spans 13 to 29 and the box 10 to 32.
TLabel *Eticheta(TFrmCarnete *f, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 150)
{
    auto *l = new TLabel(f);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

TQlvDBActiveEdit *Camp(TFrmCarnete *f, TWinControl *p, const char *Name, const String &Field, int L, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// The checked and unchecked values are the texts "1" and "0", which matches the numeric tests on
// DEDICAT in BaseDSDataChange.
TQlvDBActiveCheckBox *Bifa(TFrmCarnete *f, TWinControl *p, const char *Name, const String &Caption,
                           const String &Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 20);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}

TQlvGlassButton *Buton(TFrmCarnete *f, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                       int H)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Each pair holds a field name and its column title, and the columns appear in the order of the
// list.
TQlvDBGrid *Grila(TFrmCarnete *f, TWinControl *p, const char *Name, TDataSource *ds,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int L, int T, int W, int H)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(L, T, W, H);
    g->SetDataSource(ds);
    for (const auto &c : Coloane)
    {
        TColumn *col = g->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    return g;
}

// The test uses NetState, not the State of the current row. A null pointer or a data set of
// another class makes the cast give null, and the answer is then false.
bool InEditare(TDataSet *d)
{
    auto *t = dynamic_cast<TQlvDBTable *>(d);
    return t && (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert);
}
} // namespace

// Controls are built first, and the handlers of the main source are attached at the end, because
// those handlers use RStart, REnd and GrdLink without testing them for null. The form owns the
// controls it creates.
TFrmCarnete::TFrmCarnete(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCarnete");
    SetCaption("Carnete documente");
    SetKeyPreview(true);
    SetBounds(60, 40, 760, 580);

    auto *sus = new TPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(64);
    sus->SetCaption(String());
    LInfo = Eticheta(this, sus, "LInfo", String(), 10, 10, 330);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(sus);
    Navigator->SetAlign(alRight);
    Navigator->SetWidth(400);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(MainSource());
    // These three operations bring another book to the screen, so the subunit label must follow.
    // The call also clears the mark that the end number was changed.
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopAppend || op == nopNext || op == nopPrev)
            SetSubunitLabelInfo();
    };

    auto *p = new TPanel(this);
    p->SetName("PDate");
    p->SetParent(this);
    p->SetAlign(alClient);
    p->SetCaption(String());
    Eticheta(this, p, "LDen", "&Denumire", 10, 10);
    Rden = Camp(this, p, "Rden", "Denumire", 170, 10, 200);
    Eticheta(this, p, "LSerie", "&Seria carnetului   ", 10, 38);
    RSerie = Camp(this, p, "RSerie", "Serie", 170, 38, 90);
    Eticheta(this, p, "LSimbol", "Sim&bol document", 10, 66);
    RSimbol = Camp(this, p, "RSimbol", "Simbol", 170, 66, 90);
    Eticheta(this, p, "LStart", "Primul numar din carne&t", 10, 94);
    RStart = Camp(this, p, "RStart", "StartNR", 170, 94, 90);
    Eticheta(this, p, "LEnd", "Ultimul &numar din carnet", 10, 122);
    REnd = Camp(this, p, "REnd", "EndNR", 170, 122, 90);
    Eticheta(this, p, "LLimita1", "Te voi atentiona cand in carnet mai sunt", 10, 150, 240);
    RLimita = Camp(this, p, "RLimita", "Limita", 250, 150, 50);
    Eticheta(this, p, "LLimita2", "numere libere", 306, 150, 90);
    CInactiv = Bifa(this, p, "CInactiv", "INACTIV", "Inactiv", 10, 180, 120);
    CFaraSalvare = Bifa(this, p, "CFaraSalvare", "Fara salvare", "FaraSalvare", 140, 180, 120);
    CFaraSalvare->SetHint("Nu se salveaza ca implicit");
    COnline = Bifa(this, p, "COnline", "Vizibil pentru aplicatii Online", "ComenziOnline", 10, 204, 220);
    CAllSubunit = Bifa(this, p, "CAllSubunit", "Vizibil pe toate subunitatile", "AllSubunit", 10, 228, 220);
    CDedicat = Bifa(this, p, "CDedicat", "DEDICAT", "Dedicat", 400, 10, 120);

    DsPostRetail = new TQlvDBDataConnection(this);
    DsPostRetail->SetName("DsPostRetail");
    // The module and its view are not obtained while the form is being built; DsPostRetailConnect
    // does that when the connection is first needed. DSMachete works the same way.
    DsPostRetail->AutoConnect = false;
    DsPostRetail->OnConnect = [this](TObject *s) { DsPostRetailConnect(s); };
    bPostRetail = new TQlvDBLookup(this);
    bPostRetail->SetName("bPostRetail");
    bPostRetail->SetParent(p);
    bPostRetail->SetCaption("post &QuelvarRetail...");
    bPostRetail->SetBounds(10, 256, 360, 26);
    bPostRetail->SetDataSource(MainSource());
    bPostRetail->SetDataField("CODPOSTRETAIL");
    bPostRetail->SetLookupSource(DsPostRetail);
    bPostRetail->SetLookupField("COD");
    bPostRetail->SetLookupDisplay("DENUMIRE");

    DSLink = new TDataSource(this);
    DSLink->SetName("DSLink");
    Eticheta(this, p, "LLink", "Lista machetelor in care il voi folosi", 10, 290, 300);
    GrdLink = Grila(this, p, "GrdLink", DSLink, {{"DENMACHETA", "Lista machetelor in care il voi folosi"}}, 10, 310,
                    300, 150);
    // The title button, the Enter key and the "+" button all lead to BMachAddClick, so the rules
    // for adding a template live in one place.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(GrdLink->Columns()->Items(0)))
        c->OnTitleButtonClick = [this](TObject *s) { BMachAddClick(s); };
    GrdLink->OnKeyDown = [this](TObject *s, std::uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
            BMachAddClick(s);
    };
    BMachAdd = Buton(this, p, "BMachAdd", "+", 314, 310, 40, 28);
    BMachAdd->OnClick = [this](TObject *s) { BMachAddClick(s); };
    BMachDel = Buton(this, p, "BMachDel", "-", 314, 342, 40, 28);
    BMachDel->OnClick = [this](TObject *s) { BMAchDelClick(s); };
    DSMachete = new TQlvDBDataConnection(this);
    DSMachete->SetName("DSMachete");
    DSMachete->AutoConnect = false;
    DSMachete->OnConnect = [this](TObject *s) { DSMacheteConnect(s); };

    DSUsers = new TDataSource(this);
    DSUsers->SetName("DSUsers");
    Eticheta(this, p, "LUsers", "Utilizatorii carora le este dedicat carnetul:", 400, 34, 300);
    GUsers = Grila(this, p, "GUsers", DSUsers, {{"USERNAME", "Utilizatorii carora le este dedicat carnetul:"}}, 400,
                   54, 250, 120);
    AddUser = Buton(this, p, "AddUser", "+", 654, 54, 40, 28);
    DelUser = Buton(this, p, "DelUser", "-", 654, 86, 40, 28);
    AddUser->OnClick = [this](TObject *s) { AddUserClick(s); };
    DelUser->OnClick = [this](TObject *s) { DelUserClick(s); };
    GUsers->OnEditButtonClick = [this](TObject *s) { GUsersEditButtonClick(s); };

    DSFree = new TDataSource(this);
    DSFree->SetName("DSFree");
    Eticheta(this, p, "LFree", "Intervale cu numere libere", 400, 190, 250);
    GrdFree = Grila(this, p, "GrdFree", DSFree, {{"StartNR", "De la ..."}, {"EndNr", "Pana la ..."}}, 400, 210, 250,
                    200);
    // The ranges are only shown here. The button below has the server rebuild them.
    GrdFree->SetReadOnly(true);
    bRefacere = Buton(this, p, "bRefacere", "Refacere", 400, 420, 120, 36);
    bRefacere->OnClick = [this](TObject *s) { bRefacereClick(s); };

    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    MainSource()->SetOnStateChange([this](TObject *s) { BaseDSStateChange(s); });
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    QlvDBEditFormCreate(this);
}

TFrmCarnete::~TFrmCarnete()
{
    // each data connection holds the one use of its module taken when it was bound
    DSMachete->ReleaseDataConnection();
    DsPostRetail->ReleaseDataConnection();
}

// The dialog is created before the module test, so it exists even when CarneteDB is missing. In
// that case the three grids simply have no data set.
void TFrmCarnete::QlvDBEditFormCreate(TObject *)
{
    UsersDlg = new TUsersDlg(this);
    if (!CarneteDB)
        return;
    DSLink->SetDataSet(CarneteDB->DocLink);
    DSUsers->SetDataSet(CarneteDB->DocUsers);
    DSFree->SetDataSet(CarneteDB->DocFree);
}

void TFrmCarnete::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

// The label and the read-only flags are worked out again on each showing, so they fit the book the
// form opens on even if no record change follows.
void TFrmCarnete::QlvDBEditFormShow(TObject *)
{
    SetSubunitLabelInfo();
    BaseDSRecordChanged(this);
}

bool TFrmCarnete::Editare() const { return CarneteDB && InEditare(CarneteDB->CarneteTable); }

// A book without a subunit shows the name of subunit 1 with "?" added, to tell it from a book that
// really belongs to subunit 1. A closed table is treated the same way.
void TFrmCarnete::SetSubunitLabelInfo()
{
    if (!CarneteDB)
        return;
    TDataSet *t = CarneteDB->CarneteTable;
    const int64_t sub = t->Active() ? t->FieldByName("SUBUNITATEA")->AsLargeInt() : 0;
    String den = GetDenumire(sub == 0 ? 1 : sub, "CODSUBUNIT", "DEN_SUBUNIT", "NSUBUNIT");
    if (sub == 0)
        den += "?";
    LInfo->SetCaption(den);
    // The mark belongs to one book's edit, so it is dropped when another book is displayed.
    // BaseDSDataChange sets it again when ENDNR changes.
    CarneteDB->EndNrModificat = false;
}

// Whether the two ends of the range may be changed depends on the current book. The answers are
// kept in CarneteDB and copied to the edit boxes, so both must be updated together.
void TFrmCarnete::BaseDSRecordChanged(TObject *)
{
    if (!CarneteDB || !CarneteDB->CarneteTable->Active())
        return;
    CarneteDB->CanEditStartNr = CarneteDB->CanModiStartNr();
    CarneteDB->CanEditEndNr = CarneteDB->CanModiEndNr();
    RStart->SetReadOnly(!CarneteDB->CanEditStartNr);
    REnd->SetReadOnly(!CarneteDB->CanEditEndNr);
}

void TFrmCarnete::BaseDSStateChange(TObject *)
{
    GrdLink->SetReadOnly(!Editare());
}

// Reacts to single field changes only; a notification without a field is ignored. Names are
// compared without regard to case, so "StartNR" and "STARTNR" are the same field.
void TFrmCarnete::BaseDSDataChange(TObject *, TField *Field)
{
    if (!Field || !CarneteDB)
        return;
    TDataSet *t = CarneteDB->CarneteTable;
    if (SameText(Field->FieldName(), "STARTNR"))
    {
        // The field at position 10 follows the start number. The count test protects the index,
        // and the second test stops the field from writing to itself, so changing the column order
        // of CarneteTable affects this line.
        if (t->FieldCount() > 10 && t->Fields(10) != Field)
            t->Fields(10)->SetAsLargeInt(Field->AsLargeInt());
    }
    else if (SameText(Field->FieldName(), "ENDNR"))
        CarneteDB->EndNrModificat = true;
    else if (SameText(Field->FieldName(), "DEDICAT"))
    {
        TDataSet *u = CarneteDB->DocUsers;
        // A half-entered user row is posted first, since the steps below move through the table or
        // delete from it.
        if (u->State() == dsEdit || u->State() == dsInsert)
            u->Post();
        if (Field->AsInteger() == 0)
        {
            // A book that is no longer dedicated keeps no users. Deleting from the end and testing
            // IsEmpty each time finishes whatever row was current at the start.
            for (u->Last(); !u->IsEmpty(); u->Last())
                u->Delete();
        }
        else if (Field->AsInteger() == 1)
        {
            // A book that becomes dedicated must at least list the user who dedicated it. The
            // search comes first so that ticking the box again does not add that user twice.
            const int64_t eu = g_UserID();
            bool gasit = false;
            for (u->First(); !u->Eof() && !gasit; u->Next())
                gasit = u->FieldByName("CodUser")->AsLargeInt() == eu;
            if (!gasit)
            {
                u->Append();
                u->FieldByName("USERNAME")->SetAsString(g_sUser());
                u->FieldByName("CodUser")->SetAsLargeInt(eu);
                u->Post();
            }
        }
    }
}

// The notice opens at the top left corner of the given control, converted to screen coordinates,
// so the user sees it where the refused action took place.
void TFrmCarnete::StopSemn(TControl *Langa)
{
    const TPoint o = Langa->ClientToScreen(TPoint(0, 0));
    ShowTimeMessage(2, Navigator->BtnEdit(), o.X, o.Y, 140, 70, faceStopMark);
}

// ---- templates ----

void TFrmCarnete::DSMacheteConnect(TObject *)
{
    // A data set already bound means the module use was already taken. Without this test each
    // click on "+" would take another, while the destructor gives back one.
    if (DSMachete->DataSet())
        return;
    TQlvDBModule::AllocModule(MacheteDB, MacheteClass, Qlv32_MainSQLConnection);
    DSMachete->SetDataSet(MacheteDB->ViewMic->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    if (TQlvDBDataViewProps *pr = DSMachete->Props())
        pr->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ChooseMacheta(k, d, c); };
}

// The connection is made here directly, because a click can come before anything else has
// triggered it. ShowSearch then opens the list, and the chosen row arrives in ChooseMacheta.
void TFrmCarnete::BMachAddClick(TObject *)
{
    DSMacheteConnect(this);
    TQlvDBDataViewProps *pr = DSMachete->Props();
    if (!pr)
        return;
    TDataSet *v = DSMachete->DataSet();
    if (!v->Active())
        v->Open();
    // self-invoicing variants of templates 1 and 9 are told apart by name
    for (v->First(); !v->Eof(); v->Next())
    {
        const int64_t cod = v->FieldByName("CODMACHETA")->AsLargeInt();
        if (cod == 1 || cod == 9)
        {
            TField *n = v->FieldByName("NUMEEXT");
            // The suffix test makes the step repeatable: "Factura" becomes "Factura
            // (autofacturare)" on the first click and is left alone on later ones.
            if (!n->AsString().endsWith(" (autofacturare)"))
            {
                // The field must be writable before the edit that renames the row.
                n->SetReadOnly(false);
                v->Edit();
                n->SetAsString(Trim(n->AsString()) + " (autofacturare)");
                v->Post();
            }
        }
    }
    v->First();
    // Character 13 is the carriage return, so the search opens as if Enter had been pressed.
    QChar key(13);
    pr->ShowSearch(key, GrdLink, -1, -1, -1);
}

// CanChoose stays false on each path, because this method adds the row to DocLink itself and the
// chooser has nothing left to write. Adding is allowed only while the book is being edited.
void TFrmCarnete::ChooseMacheta(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    if (!Editare())
    {
        StopSemn(GrdLink);
        return;
    }
    if (!DataSet || DataSet->IsEmpty())
        return;
    const int64_t cod = DataSet->FieldByName("CODMACHETA")->AsLargeInt();
    TDataSet *l = CarneteDB->DocLink;
    // The duplicate test filters a clone, not DocLink, so the filter is never set on the data set
    // the user's grid is bound to. For template 9 the filter reads "CodMacheta = 9", and a row
    // found there means it is already linked.
    TMemTable copie;
    copie.CloneCursor(*l, true);
    copie.SetFilter("CodMacheta = " + IntToStr(cod));
    copie.SetFiltered(true);
    if (!copie.IsEmpty())
    {
        Eroare("Ai mai selectat aceasta macheta !!");
        return;
    }
    l->Append();
    // These two columns are addressed by position: 2 takes the template code and 3 its name,
    // including any suffix added in BMachAddClick.
    l->Fields(2)->SetAsLargeInt(cod);
    l->Fields(3)->SetAsString(DataSet->FieldByName("NUMEEXT")->AsString());
    l->Post();
}

void TFrmCarnete::BMAchDelClick(TObject *)
{
    TDataSet *l = CarneteDB ? CarneteDB->DocLink : nullptr;
    if (l && l->Active() && !l->IsEmpty())
        l->Delete();
}

// ---- retail workstation ----

void TFrmCarnete::DsPostRetailConnect(TObject *)
{
    if (DsPostRetail->DataSet())
        return;
    TQlvDBModule::AllocModule(PostRetailDB, PostRetailClass, Qlv32_MainSQLConnection);
    // The edit form is set before the view is requested, so this view's entries are edited in
    // TEpostRetail.
    PostRetailDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TEpostRetail(o); });
    DsPostRetail->SetDataSet(PostRetailDB->ViewMic->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
    if (TQlvDBDataViewProps *pr = DsPostRetail->Props())
        pr->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ChoosePostRetail(k, d, c); };
}

void TFrmCarnete::ChoosePostRetail(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    if (!Editare())
    {
        CanChoose = false;
        StopSemn(bPostRetail);
        return;
    }
    const int64_t cod = DataSet->FieldByName("COD")->AsLargeInt();
    // Code 0, meaning no workstation, suits every book. Otherwise the subunits must match: a
    // workstation of subunit 3 is accepted for a book of subunit 3 and refused for one of subunit
    // 4.
    CanChoose = cod == 0 || DataSet->FieldByName("SUBUNITATEA")->AsLargeInt() ==
                                CarneteDB->CarneteTable->FieldByName("SUBUNITATEA")->AsLargeInt();
    if (!CanChoose)
        Eroare("``Acest post retail apartine unei alte subunitati !");
}

// ---- dedicated users ----

void TFrmCarnete::DelUserClick(TObject *)
{
    TDataSet *u = CarneteDB ? CarneteDB->DocUsers : nullptr;
    if (!u || !u->Active())
        return;
    // A pending row is posted so that the delete acts on a stored row, not on one still being
    // typed.
    if (u->State() == dsEdit || u->State() == dsInsert)
        u->Post();
    if (!u->Eof() && !u->IsEmpty())
        u->Delete();
}

// Users are added one after another: the dialog returns after each addition and also after a
// duplicate. Only Alege giving false, for example on cancel, ends the loop.
void TFrmCarnete::AddUserClick(TObject *)
{
    TDataSet *u = CarneteDB ? CarneteDB->DocUsers : nullptr;
    if (!u || !u->Active())
        return;
    UsersDlg->Incarca();
    for (;;)
    {
        if (u->State() == dsEdit || u->State() == dsInsert)
            u->Post();
        int i = -1;
        if (!UsersDlg->Alege(i))
            return;
        // A new row has no key to leave out of the comparison. INT64_MIN stands for none, so all
        // existing rows are checked.
        if (!SelectieUserValida(INT64_MIN, UsersDlg->Cod(i), true))
            continue;
        u->Append();
        u->FieldByName("USERNAME")->SetAsString(UsersDlg->Nume(i));
        u->FieldByName("CodUser")->SetAsLargeInt(UsersDlg->Cod(i));
        u->Post();
    }
}

// Replaces the user on the current row. The dialog opens on the present user, and nothing is
// written if the choice is cancelled or already belongs to another row.
void TFrmCarnete::GUsersEditButtonClick(TObject *)
{
    TDataSet *u = CarneteDB ? CarneteDB->DocUsers : nullptr;
    if (!u || !u->Active() || u->IsEmpty())
        return;
    UsersDlg->Incarca();
    const int64_t actual = u->FieldByName("CodUser")->AsLargeInt();
    int i = 0;
    // The search stops at 1 because 0 is the fallback. With codes 2, 5, 8, 9 a present user 8
    // gives i = 2, while user 2, or one no longer in the list, gives i = 0.
    for (int j = UsersDlg->Count() - 1; j >= 1; --j)
        if (UsersDlg->Cod(j) == actual)
        {
            i = j;
            break;
        }
    // An empty list gets no selection at all, and Alege then refuses even if OK is pressed.
    UsersDlg->Lista->SetItemIndex(UsersDlg->Count() > 0 ? i : -1);
    if (!UsersDlg->Alege(i))
        return;
    // The row's own key is left out, so confirming the same user again is not reported as a
    // duplicate.
    if (!SelectieUserValida(u->Fields(0)->AsLargeInt(), UsersDlg->Cod(i), true))
        return;
    if (u->State() != dsEdit && u->State() != dsInsert)
        u->Edit();
    u->FieldByName("USERNAME")->SetAsString(UsersDlg->Nume(i));
    u->FieldByName("CodUser")->SetAsLargeInt(UsersDlg->Cod(i));
    u->Post();
}

// Looks for User on rows whose first field differs from Cod. The scan runs on a clone, so First
// and Next are not called on the table behind the grid, and its current row stays put.
bool TFrmCarnete::SelectieUserValida(int64_t Cod, int64_t User, bool DoMsg)
{
    TMemTable c;
    c.CloneCursor(*CarneteDB->DocUsers, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(0)->AsLargeInt() != Cod && c.FieldByName("CodUser")->AsLargeInt() == User)
        {
            if (DoMsg)
                Info("Utilizator deja selectat...");
            return false;
        }
    return true;
}

// ---- rebuild of the free ranges ----

void TFrmCarnete::bRefacereClick(TObject *)
{
    if (AccesDenied("REFACERECARNETE"))
        return;
    const String optiune = "Refacere carnete documente";
    try
    {
        // The user must have subunit "1" in the list. A missing or empty list counts as no right.
        if (!ListaSubunitati || ListaSubunitati->Count() == 0 || ListaSubunitati->IndexOf("1") < 0)
        {
            Info("Acces interzis la aceasta optiune !", "Drepturi de acces");
            return;
        }
        if (MultiLangMsgDlg("Ai lansat optiunea " + optiune + ".##Continui ?", String(), mtConfirmation, taCenter,
                            {mbYes, mbNo}, mbYes, 0) != qmrYes)
            return;
        const int32_t logati = NrUseriLogati(Qlv32_MainSQLConnection);
        // The count includes this session, so 1 means the user is alone. With 3 logged in, the
        // message speaks of 2 others.
        if (logati > 1)
        {
            Info("Sunt " + IntToStr(int64_t(logati - 1)) +
                 " utilizatori logati ## Toata lumea trebuie sa \"iasa\" din aceasta firma.##");
            return;
        }
    }
    catch (Exception &)
    {
        // If one of the checks cannot be carried out, the rebuild is given up; an error here is
        // not taken as permission.
        qlvdata::TraceIgnoredError("Refacere carnete");
        return;
    }
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TCursor oldCursor = Screen->Cursor();
    TTimer *keepAlive = KConst ? KConst->KeepAliveTimer : nullptr;
    bool blocat = false;
    // Cleanup sits in a destructor so that it runs on normal return and when the server call
    // throws alike. It is declared before the lock is taken, so no step after it can skip the
    // cleanup.
    struct Final
    {
        std::function<void()> f;
        ~Final() { f(); }
    } final{[&]
            {
                if (keepAlive)
                    keepAlive->SetEnabled(true);
                Screen->SetCursor(oldCursor);
                if (blocat)
                {
                    // The release has its own handler because an exception leaving a destructor
                    // would end the program.
                    try
                    {
                        LockLunaFirma(c, 0);
                    }
                    catch (Exception &)
                    {
                        qlvdata::TraceIgnoredError("LockLunaFirma");
                    }
                }
                HideClock();
            }};
    Screen->SetCursor(crHourGlass);
    // Year and month are packed into one number: month 5 of 2024 gives 2024 * 12 + 5 = 24293. The
    // cleanup passes 0 to undo the lock.
    LockLunaFirma(c, int64_t(l.An) * 12 + l.Luna);
    // Set only after the lock call has returned. If that call throws, the cleanup does not try to
    // release a lock that was not obtained.
    blocat = true;
    ShowClock(nullptr, nullptr, nullptr, optiune, this);
    if (keepAlive)
        keepAlive->SetEnabled(false);
    const int64_t cod = CarneteDB->CarneteTable->Fields(0)->AsLargeInt();
    qlvtools::CallProc("PKG_CARNETEDOC.REFACERECARNET", {cod}, c);
    ResetTextFromServer("DOCCARNETE", cod);
    // re-read only what is not being edited
    if (CarneteDB->CarneteTable->NetState() == dsNetBrowse)
        CarneteDB->CarneteTable->Refresh();
    Info("Gata !");
}

// ---- the users dialog ----

TUsersDlg::TUsersDlg(TComponent *AOwner) : TForm(AOwner)
{
    SetName("UsersDlg");
    SetCaption("Utilizatori");
    SetBounds(120, 120, 300, 360);
    SetPosition(poScreenCenter);
    Lista = new TListBox(this);
    Lista->SetName("Lista");
    Lista->SetParent(this);
    Lista->SetBounds(8, 8, 284, 300);
    BOk = new TButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetCaption("&Ok");
    BOk->SetBounds(8, 318, 130, 30);
    BOk->SetModalResult(mrOk);
    BRenunt = new TButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(162, 318, 130, 30);
    BRenunt->SetModalResult(mrCancel);
}

// Coduri and the lines of Lista are filled in step, so one index serves for both code and name.
// Sorting or removing lines in only one of them would pair names with the wrong codes.
void TUsersDlg::Incarca()
{
    // The list is read once per dialog, so users added later appear only with a new form. If the
    // first read found nobody, the next call tries again.
    if (!Coduri.empty())
        return;
    auto q = qlvtools::OpenSql("SELECT CODUTILIZATOR, USERNAME FROM QLVADMIN.UTILIZATOR WHERE COALESCE(INACTIV, 0) = 0 "
                               "ORDER BY CODUTILIZATOR");
    for (q->First(); !q->Eof(); q->Next())
    {
        Coduri.push_back(q->Fields(0)->AsLargeInt());
        Lista->Items()->Add(q->Fields(1)->AsString());
    }
    // The first user is preselected so that OK gives a valid choice straight away.
    if (!Coduri.empty() && Lista->ItemIndex() < 0)
        Lista->SetItemIndex(0);
}

String TUsersDlg::Nume(int i) const { return Lista->Items()->Strings(i); }

// Index is written only on success, so a caller's earlier value survives a cancel. OK without a
// valid line selected counts as a cancel too.
bool TUsersDlg::Alege(int &Index)
{
    if (ShowModal() != mrOk || Lista->ItemIndex() < 0 || Lista->ItemIndex() >= Count())
        return false;
    Index = Lista->ItemIndex();
    return true;
}
