/*
 * Runs the editing window of user-defined types, whose tables and fields are known only at run
 * time. The constructor builds a fixed set of header controls, three add/delete panels and four
 * data sources, all without data; each showing then binds and reveals what the current data module
 * provides. Actions look the module up again through Modul() instead of trusting an earlier
 * result. Field edits and row changes flow from the data sources to the module's formulas, and
 * navigation refreshes the document status, an object of the module that holds pointers to this
 * form's controls.
 */
#include "documents/CustomFormFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/DocAsocFrm.h"
#include "documents/NCustomFormDB.h"
#include "documents/QlvDBDocObj.h"
#include "lists/ListUtils.h"
#include "lists/QlvDocLst.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// The form owns the control whichever Parent displays it, so no caller has to free the result.
template <class T> T *Nou(TFrmCustomForm *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H_)
{
    auto *c = new T(f);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetBounds(L, T_, W, H_);
    return c;
}

TPanel *Panou(TFrmCustomForm *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H_)
{
    auto *p = Nou<TPanel>(f, Parent, Name, L, T_, W, H_);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}

TQlvGlassButton *Buton(TFrmCustomForm *f, TWinControl *Parent, const char *Name, const char *Caption, int L, int T_,
                       int W)
{
    auto *b = Nou<TQlvGlassButton>(f, Parent, Name, L, T_, W, 26);
    b->SetCaption(Caption);
    return b;
}

// Stores "1" or "0" in its field. No field is bound yet: that happens at showing time, once the
// module tells which status fields exist.
TQlvDBActiveCheckBox *Bifa(TFrmCustomForm *f, TWinControl *Parent, const char *Name, const char *Caption, int T_)
{
    auto *c = Nou<TQlvDBActiveCheckBox>(f, Parent, Name, 4, T_, 80, 20);
    c->SetCaption(Caption);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}

// A document list of a user-defined type: the list the template names, computed on the server.
class TListCustom : public TListDoc
{
public:
    TListCustom(TComponent *Sender, int32_t aID)
    {
        // The list number is set before CreeazaLista, which receives it.
        Id = aID;
        UseFrame(nullptr);
        CreeazaLista(Id, Sender);
    }
    // Describes the list by its number alone and leaves the work to the server procedure named
    // here; the result of InitforDoc is passed on as success or failure.
    bool MakeStructure() override
    {
        Lista->IsDocument = true;
        Lista->AddField("CUST_LISTID", "Id Lista", ftBCD, 0, {ctStandard});
        Lista->ClearParams();
        return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_CUS", "PKG_LIST_BASE_CUSTOM.PROCESSLIST", String(),
                                 true);
    }
};

// Accepts null, so callers can pass a table pointer without testing it first.
bool Legat(TDataSet *d)
{
    return d && d->Active();
}
} // namespace

TFrmCustomForm::TFrmCustomForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCustomForm");
    SetCaption("Custom");
    SetBounds(40, 30, 1100, 640);
    IsCustomForm = true;

    PTop = Panou(this, this, "PTop", 0, 0, 1100, 96);
    PTop->SetAlign(alTop);
    Nav = Nou<TQlvDBDefNavigatorToolbar>(this, PTop, "Nav", 4, 2, 250, 64);
    Nav->SetDataSource(MainSource());
    // Moving to another document through the navigator has to refresh the status controls, which
    // are not all bound to fields.
    Nav->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op) { NavAfterOperation(o, op); };

    PDocBox = Panou(this, PTop, "PDocBox", 260, 2, 560, 92);
    PNrDoc = Panou(this, PDocBox, "PNrDoc", 0, 0, 300, 56);
    LNumar = Nou<TLabel>(this, PNrDoc, "LNumar", 4, 6, 44, 16);
    LNumar->SetCaption("Numar");
    RSeriaDoc = Nou<TQlvDBActiveEdit>(this, PNrDoc, "RSeriaDoc", 50, 2, 50, 22);
    RNrDoc = Nou<TQlvDBActiveEdit>(this, PNrDoc, "RNrDoc", 104, 2, 90, 22);
    LDinData = Nou<TLabel>(this, PNrDoc, "LDinData", 200, 6, 50, 16);
    LDinData->SetCaption("din data");
    RDataDoc = Nou<TQlvDBActiveEdit>(this, PNrDoc, "RDataDoc", 50, 28, 90, 22);
    BCarnetDoc = Nou<TQlvDBLookup>(this, PDocBox, "BCarnetDoc", 4, 60, 290, 26);
    BCarnetDoc->SetCaption("Carnet document");
    BCarnetDoc->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    POpBloc = Nou<TQlvPaintedPanel>(this, PDocBox, "POpBloc", 304, 2, 64, 64);
    POpBloc->SetCaption("Op/Neop");
    PRedCross = Nou<TQlvPaintedPanel>(this, PDocBox, "PRedCross", 374, 2, 180, 64);
    PRedCross->SetCaption("Document");

    PStare = Panou(this, PTop, "PStare", 824, 2, 90, 68);
    ChkOperat = Bifa(this, PStare, "ChkOperat", "Operat", 2);
    ChkBlocat = Bifa(this, PStare, "ChkBlocat", "Blocat", 24);
    ChkAnulat = Bifa(this, PStare, "ChkAnulat", "Anulat", 46);

    BArhiva = Buton(this, PTop, "BArhiva", "&Arhiva", 920, 2, 70);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    LArhiva = Nou<TQlvActiveLabel>(this, PTop, "LArhiva", 994, 8, 30, 16);
    BAsoc = Buton(this, PTop, "BAsoc", "&Doc. asociate", 920, 32, 110);
    BAsoc->SetHint("Legaturi cu documentul");
    BAsoc->OnClick = [this](TObject *) { BAsocClick(); };
    BPrint = Buton(this, PTop, "BPrint", "&Listare", 920, 62, 70);
    BPrint->SetHint("Document");
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    BQuelvar = Buton(this, PTop, "BQuelvar", "Q", 1040, 62, 30);
    BQuelvar->OnClick = [this](TObject *) { BQuelvarClick(); };

    PDesign = Panou(this, this, "PDesign", 0, 96, 1100, 544);
    PDesign->SetAlign(alClient);
    // Arrays of addresses of the named members, so that one loop can fill PAddDel1 to PAddDel3 and
    // their buttons.
    TPanel **panouri[3] = {&PAddDel1, &PAddDel2, &PAddDel3};
    TQlvGlassButton **adauga[3] = {&BAdd1, &BAdd2, &BAdd3}, **sterge[3] = {&BDel1, &BDel2, &BDel3};
    for (int k = 1; k <= 3; ++k)
    {
        // The panels stand 60 apart: top 4, 64 and 124 for k = 1, 2 and 3.
        TPanel *p = Panou(this, PDesign, ("PAddDel" + std::to_string(k)).c_str(), 4, 4 + 60 * (k - 1), 34, 56);
        TQlvGlassButton *a = Buton(this, p, ("BAdd" + std::to_string(k)).c_str(), "&+", 2, 0, 30);
        TQlvGlassButton *d = Buton(this, p, ("BDel" + std::to_string(k)).c_str(), "&-", 2, 28, 30);
        // k is captured by value, so each button keeps its own detail number after the loop has
        // moved on.
        a->OnClick = [this, k](TObject *) { BAddClick(k); };
        d->OnClick = [this, k](TObject *) { BDelClick(k); };
        *panouri[k - 1] = p;
        *adauga[k - 1] = a;
        *sterge[k - 1] = d;
        PanelAddDel[k - 1] = p;
    }

    TQlvDBDataSource **surse[4] = {&DSExtMaster, &DSExtDetail1, &DSExtDetail2, &DSExtDetail3};
    const char *nume[4] = {"DSExtMaster", "DSExtDetail1", "DSExtDetail2", "DSExtDetail3"};
    for (int i = 0; i < 4; ++i)
    {
        auto *s = new TQlvDBDataSource(this);
        s->SetName(nume[i]);
        // Master and details share both handlers despite the names; the handlers tell the tables
        // apart by the sender.
        s->SetOnDataChange([this](TObject *S, TField *F) { DSExtDetail1DataChange(S, F); });
        s->SetOnRecordChanged([this](TObject *S) { DSExtDetail1RecordChanged(S); });
        *surse[i] = s;
    }
}

TFrmCustomForm::~TFrmCustomForm()
{
    // the status outlives the form while the master stays open: it must not reach the form's controls
    if (TCustomFormDB *m = Modul())
        if (TQlvDocStatus *s = m->DocStatus; s && s->EditFrm == this)
        {
            // Reached only while the status still points to this form, so controls registered
            // since by another form are left alone.
            s->bOperat = s->bBlocat = s->bAnulat = nullptr;
            s->pOpBloc = s->pRedCross = nullptr;
            s->BAsoc = s->BArhiva = nullptr;
            s->LArhiva = nullptr;
            s->NumeDocLabel = nullptr;
            s->EditFrm = nullptr;
        }
}

// Tries the owner of the main dataset, then the module remembered at the last showing, then the
// shared one. The result can still be null, which callers have to test.
TCustomFormDB *TFrmCustomForm::Modul() const
{
    // the module whose master the opening view hands over (a lookup's own instance as well as the shared one)
    if (TDataSet *d = MainDataSet())
        if (auto *m = dynamic_cast<TCustomFormDB *>(d->Owner()))
            return m;
    if (auto *m = dynamic_cast<TCustomFormDB *>(Module))
        return m;
    return CustomFormDB;
}

void TFrmCustomForm::Notification(TComponent *AComponent, TOperation Operation)
{
    TQlvDBEditForm::Notification(AComponent, Operation);
    // Counterpart of the FreeNotification call made at showing: without it Module would keep
    // pointing to a destroyed object and Modul() could return it.
    if (Operation == opRemove && AComponent == Module)
        Module = nullptr;
}

int64_t TFrmCustomForm::Subunitatea() const
{
    TCustomFormDB *m = Modul();
    // The document's own value is preferred over the global one, and can be read only while the
    // master is open.
    if (m && m->fSUBUNITATEA && Legat(m->CustomTbl))
        return m->fSUBUNITATEA->AsLargeInt();
    return g_Subunitate();
}

int64_t TFrmCustomForm::CodDocument() const
{
    TCustomFormDB *m = Modul();
    // The document code is taken from the master's first field, so the column order matters. 0
    // stands for no module, a closed table or a table without fields.
    return m && Legat(m->CustomTbl) && m->CustomTbl->FieldCount() > 0 ? m->CustomTbl->Fields(0)->AsLargeInt() : 0;
}

void TFrmCustomForm::DoShow()
{
    // The base class goes first, so the bindings made next are not followed by its own showing
    // work.
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow();
}

void TFrmCustomForm::QlvDBEditFormShow()
{
    // Each showing starts from a blank state: sources detached, optional controls hidden. Nothing
    // is left over from a type shown earlier, and if no module is found below, the window simply
    // stays that way.
    for (TQlvDBDataSource *s : {DSExtMaster, DSExtDetail1, DSExtDetail2, DSExtDetail3})
        s->SetDataSet(nullptr);
    for (TControl *c : std::initializer_list<TControl *>{PNrDoc, BCarnetDoc, PStare, BPrint, PAddDel1, PAddDel2,
                                                         PAddDel3, POpBloc, PRedCross, PDocBox})
        c->SetVisible(false);
    TCustomFormDB *m = Modul();
    if (!m)
        return;
    // Registers for the destruction notice only when the module differs from the one already
    // remembered.
    if (Module != m)
    {
        Module = m;
        m->FreeNotification(this);
    }
    // Rebuilt from scratch, master first and then the details in use, so repeated showings do not
    // pile up duplicates.
    DSDesignList.clear();
    DSExtMaster->SetDataSet(m->CustomTbl);
    DSDesignList.push_back(DSExtMaster);
    TQlvDBDataSource *detalii[3] = {DSExtDetail1, DSExtDetail2, DSExtDetail3};
    // k runs from 1 because Tabele[k] is paired with Detaliu(k), while the array of sources starts
    // at 0. A detail with no master table or a blank name is skipped and its source stays without
    // data.
    for (int k = 1; k <= 3; ++k)
        if (m->Detaliu(k)->MasterTable() && !m->Tabele[k].trimmed().isEmpty())
        {
            detalii[k - 1]->SetDataSet(m->Detaliu(k));
            DSDesignList.push_back(detalii[k - 1]);
        }

    // Number, status, printing and association controls are set up for this value only; for other
    // types those hidden above stay hidden.
    if (m->xIsDocument == 2)
    {
        PDocBox->SetVisible(true);
        PNrDoc->SetVisible(true);
        BPrint->SetVisible(true);
        BPrint->SetTag(m->xIDLista);
        POpBloc->SetVisible(true);
        PRedCross->SetVisible(true);
        PRedCross->SetCaption(m->xDenumire);
        // One status field is enough to show the panel; lega then hides the boxes that have no
        // field.
        PStare->SetVisible(m->fOperat || m->fBlocat || m->fAnulat);
        // Binds a control to a field of the master, or detaches and hides it when the type has no
        // such field. The dynamic_cast is needed because check boxes and edits are set up through
        // their own classes.
        auto lega = [this](TWinControl *c, TField *f)
        {
            if (auto *b = dynamic_cast<TQlvDBActiveCheckBox *>(c))
            {
                b->SetDataSource(f ? MainSource() : nullptr);
                b->SetDataField(f ? f->FieldName() : String());
                b->SetVisible(f != nullptr);
            }
            else if (auto *e = dynamic_cast<TQlvDBActiveEdit *>(c))
            {
                e->SetDataSource(f ? MainSource() : nullptr);
                e->SetDataField(f ? f->FieldName() : String());
                e->SetVisible(f != nullptr);
            }
        };
        lega(ChkOperat, m->fOperat);
        lega(ChkBlocat, m->fBlocat);
        lega(ChkAnulat, m->fAnulat);
        lega(RSeriaDoc, m->fSERIADOC);
        lega(RNrDoc, m->fNRDOC);
        lega(RDataDoc, m->fDATADOC);
        if (m->xCuCarnet == 2 && m->Carnet)
        {
            // The choices come from the module's view of carnets; the CODCARNET picked is stored
            // in the master's own field, under the name "CarnetDoc" when the module has no field
            // object for it.
            DCCarnetDoc->ShareDataSet(m->Carnet->ViewCarnet());
            BCarnetDoc->SetLookupSource(DCCarnetDoc);
            BCarnetDoc->SetLookupField("CODCARNET");
            BCarnetDoc->SetLookupDisplay("DENUMIRE");
            BCarnetDoc->SetDataSource(MainSource());
            BCarnetDoc->SetDataField(m->fCARNETDOC ? m->fCARNETDOC->FieldName() : String("CarnetDoc"));
            BCarnetDoc->SetVisible(true);
        }
        if (m->DocStatus)
        {
            // Hands the status object pointers to this form's controls, which is why the
            // destructor has to clear them. Check boxes without a field are passed as null, and
            // the two codes identify the document current at this moment.
            m->DocStatus->InitControls(this, BArhiva, nullptr, LArhiva, nullptr, m->fOperat ? ChkOperat : nullptr,
                                       m->fBlocat ? ChkBlocat : nullptr, m->fAnulat ? ChkAnulat : nullptr, POpBloc,
                                       PRedCross, Subunitatea(), CodDocument(), BAsoc);
            if (m->DocStatus->NumeDocLabel)
                m->DocStatus->NumeDocLabel->SetCaption(m->xDenumire);
        }
    }
    SetCaption(m->xCaption);
}

void TFrmCustomForm::ArataStarea()
{
    TCustomFormDB *m = Modul();
    // The master has to be open, as both codes passed on are read from its current row.
    if (m && m->DocStatus && Legat(m->CustomTbl))
        m->DocStatus->ReflectActualState(Subunitatea(), CodDocument());
}

void TFrmCustomForm::NavAfterOperation(TComponent *, TQlvDBNavigatorOperation op)
{
    // After these four the current row or its contents may differ from what the status controls
    // show; other operations do not trigger a refresh here.
    if (op == nopCancel || op == nopAppend || op == nopNext || op == nopPrev)
        ArataStarea();
}

void TFrmCustomForm::BAddClick(int k)
{
    TCustomFormDB *m = Modul();
    TQlvDBDetailTable *d = m ? m->Detaliu(k) : nullptr;
    if (!Legat(d))
        return;
    // A row still being edited is posted before the new one begins, so if posting raises an
    // exception, Append is not reached.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    d->Append();
}

void TFrmCustomForm::BDelClick(int k)
{
    TCustomFormDB *m = Modul();
    TQlvDBDetailTable *d = m ? m->Detaliu(k) : nullptr;
    if (!Legat(d))
        return;
    // A pending row is posted, not cancelled, and then deleted. The emptiness test comes after the
    // post, so the first row of a detail, still being typed, is counted and can be removed.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    if (!d->IsEmpty())
        d->Delete();
}

void TFrmCustomForm::BQuelvarClick()
{
    // The modal call returns only when the window closes, and the pointer then frees it.
    std::unique_ptr<TFormViewTables> v(NewForm<TFormViewTables>(this));
    v->InitTables(Modul());
    v->ShowModal();
}

void TFrmCustomForm::BPrintClick()
{
    TCustomFormDB *m = Modul();
    if (!m)
        return;
    // Set again at the click, so that the tag agrees with the list number of the module found now.
    BPrint->SetTag(m->xIDLista);
    if (!CereVerLista(m->xIDLista, BPrint, false, "Versiuni:", false))
        return;
    // Built only after a version was chosen. The list stays on the stack while DoListare runs and
    // is given this form and its caption.
    TListCustom l(BPrint, m->xIDLista);
    l.Forma = this;
    l.DoListare(Caption());
}

void TFrmCustomForm::BAsocClick()
{
    TCustomFormDB *m = Modul();
    // The document type comes from the status object, so without one the window is not opened.
    if (!m || !m->DocStatus)
        return;
    std::unique_ptr<TFrmDocAsoc> f(NewForm<TFrmDocAsoc>(this));
    // Both values must be in place before ShowModal, which does not return until the window is
    // closed.
    f->CodDoc = CodDocument();
    f->TipDoc = m->DocStatus->TipDoc;
    f->ShowModal();
}

void TFrmCustomForm::DSExtDetail1DataChange(TObject *Sender, TField *Field)
{
    TCustomFormDB *m = Modul();
    auto *s = dynamic_cast<TDataSource *>(Sender);
    // A null Field announces a change of the whole record, not an edit of one value, so there is
    // nothing to recalculate.
    if (!m || !Field || !m->Formule.Are())
        return;
    // the sender is the dataset when the change comes through the data source's own event
    TDataSet *d = s ? s->DataSet() : dynamic_cast<TDataSet *>(Sender);
    // Last resort when the sender is neither a data source with a dataset nor a dataset itself:
    // the field knows its own.
    if (!d)
        d = Field->DataSet();
    m->Formule.DataChange(d, Field);
}

void TFrmCustomForm::DSExtDetail1RecordChanged(TObject *Sender)
{
    TCustomFormDB *m = Modul();
    auto *s = dynamic_cast<TDataSource *>(Sender);
    // Notes the starting values of the new row. Without this, going from a row with 2 to one with
    // 7 and typing 8 would add 6 to a total in another table, not 1.
    if (m && s && s->DataSet() && m->Formule.Are())
        m->Formule.RecordChanged(s->DataSet());
}
