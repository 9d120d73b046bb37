/*
 * Runs a dialog that links one starting document to others, working on in-memory tables until the
 * user saves. TManevra holds a single row with the starting document, and TDocs holds the links,
 * where Ok is 0 for new or changed, 1 for stored and 2 for removed. Reload fills TDocs from
 * DOCASOC in both directions, the buttons change rows and their Ok, and Salveaza turns each Ok
 * value into SQL. The starting document must be set first, because Reload and Salveaza take their
 * key from TManevra. A separate function records one link through a stored procedure without the
 * dialog.
 */
#include "documents/DocAsocFrm.h"

#include "nomenclatures/NMacheteDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <memory>

// Returns false when the call raises an Exception, so a failed link does not interrupt the caller;
// any other thrown type still passes through.
bool InregistreazaDocAsoc(int64_t aCodDoc, int64_t aTipDoc, int64_t aCodDocAsoc, int64_t aTipDocAsoc)
{
    try
    {
        qlvtools::CallProc("PKG_RECLAMATII.UmpleDocAsoc", {aCodDoc, aTipDoc, aCodDocAsoc, aTipDocAsoc});
        return true;
    }
    catch (const Exception &e)
    {
        // the caller's message goes on without the link; the reason stays in the trace
        qlvdata::TraceMsg("InregistreazaDocAsoc", e.Message());
        return false;
    }
}

namespace
{
const TQlvDBModuleClass MacheteClass = &TMacheteDB::Make;
const TQlvDBModuleClass ProiectSecClass = &TProiectSecDB::Make;

String N(int64_t v)
{
    return IntToStr(v);
}

// The pair (a, b) in either orientation
String Pereche(int64_t CodA, int64_t TipA, int64_t CodB, int64_t TipB)
{
    // The outer brackets keep the OR together if more conditions are joined. For (5, 1, 9, 2) it
    // matches the row 5/1 to 9/2 and also 9/2 to 5/1.
    return "((CODDOC = " + N(CodA) + " AND TIPDOC = " + N(TipA) + " AND CODDOCASOC = " + N(CodB) +
           " AND TIPDOCASOC = " + N(TipB) + ") OR (CODDOC = " + N(CodB) + " AND TIPDOC = " + N(TipB) +
           " AND CODDOCASOC = " + N(CodA) + " AND TIPDOCASOC = " + N(TipA) + "))";
}

// Null reads as 0, which the form treats as "nothing chosen" for both types and documents.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FieldByName(Camp);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

// Puts the filter back on whatever happens
struct FiltruOk
{
    TDataSet *d;
    ~FiltruOk()
    {
        // An exception leaving a destructor would end the program, so a failure here is traced and
        // swallowed.
        try
        {
            d->SetFilter("Ok <> 2");
            d->SetFiltered(true);
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("FiltruOk");
        }
    }
};
} // namespace

TFrmDocAsoc::TFrmDocAsoc(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmDocAsoc");
    // The title bar first, so that it stays above the panels aligned to the top.
    CreateTitleBar();
    CreateLabelInfo();
    SetCaption("Asociere document");
    SetPosition(poMainFormCenter);
    SetClientSize(720, 400);

    auto panou = [this](const char *Name, TWinControl *Parent, TAlign Align, int Height)
    {
        auto *p = new TPanel(this);
        p->SetName(Name);
        p->SetParent(Parent);
        p->SetAlign(Align);
        p->SetHeight(Height);
        p->SetCaption(String());
        return p;
    };
    auto buton = [this](const char *Name, TWinControl *Parent, const char *Caption, TAlign Align, int Width)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(Parent);
        b->SetAlign(Align);
        b->SetWidth(Width);
        b->SetCaption(Caption);
        return b;
    };
    PTop = panou("PTop", this, alTop, 48);
    BTipDoc = buton("BTipDoc", PTop, "Tip document", alLeft, 200);
    BTipDoc->OnClick = [this](TObject *s) { BTipDocClick(s); };
    bDocP = buton("bDocP", PTop, "Document la partener", alLeft, 260);
    bDocP->OnClick = [this](TObject *s) { bDocClick(s); };
    BIesire = buton("BIesire", PTop, "Iesire", alRight, 80);
    BIesire->SetKind(mkCancel);
    BIesire->SetModalResult(mrCancel);
    BIesire->SetCancel(true);
    bOk = buton("bOk", PTop, "OK", alRight, 70);
    bOk->SetKind(mkOK);
    bOk->SetModalResult(mrNone); // the save decides
    bOk->OnClick = [this](TObject *s) { bOkClick(s); };
    BQuelvar = buton("BQuelvar", PTop, "...", alRight, 30);
    BQuelvar->OnClick = [this](TObject *s) { BQuelvarClick(s); };
    PAscuns = panou("PAscuns", PTop, alRight, 48);
    PAscuns->SetWidth(60);
    PAscuns->SetVisible(false);
    BSalvez = buton("BSalvez", PAscuns, "Salvez", alLeft, 60);
    BSalvez->OnClick = [this](TObject *s) { bOkClick(s); };
    PCu = panou("PCu", this, alTop, 30);
    PCu->SetCaption("     cu urmatoarele");
    PCu->SetAlignment(taLeftJustify);
    bDel = buton("bDel", PCu, "-", alRight, 30);
    bDel->OnClick = [this](TObject *s) { bDelClick(s); };
    bAdd = buton("bAdd", PCu, "+", alRight, 30);
    bAdd->OnClick = [this](TObject *s) { bAddClick(s); };

    DSManevra = new TDataSource(this);
    DSManevra->SetName("DSManevra");
    DSDocs = new TDataSource(this);
    DSDocs->SetName("DSDocs");
    DCMachete = new TQlvDBDataConnection(this);
    DCMachete->SetName("DCMachete");
    // Both connections start without a dataset; ConnectMachete and ConnectDocs attach one at the
    // first search.
    DCMachete->AutoConnect = false;
    DCDocs = new TQlvDBDataConnection(this);
    DCDocs->SetName("DCDocs");
    DCDocs->AutoConnect = false;

    TManevra = new TMemTable(this);
    TManevra->SetName("TManevra");
    TManevra->FieldDefs().Add("TipDoc", ftLargeint);
    TManevra->FieldDefs().Add("CodDoc", ftLargeint);
    TManevra->FieldDefs().Add("Doc", ftString, 250);
    TManevra->CreateDataSet();
    // The single row is created up front with zeros, so later code can call Edit without checking
    // for an empty table.
    TManevra->Append();
    TManevra->FieldByName("TipDoc")->SetAsLargeInt(0);
    TManevra->FieldByName("CodDoc")->SetAsLargeInt(0);
    TManevra->Post();
    DSManevra->SetDataSet(TManevra);

    TDocs = new TMemTable(this);
    TDocs->SetName("TDocs");
    TDocs->FieldDefs().Add("Ok", ftInteger);
    // TipOrig and CodOrig hold the key under which the link is stored in the database. They are
    // null for a row that was not stored yet, which is how Salveaza tells a replaced document from
    // a new one.
    TDocs->FieldDefs().Add("TipOrig", ftLargeint);
    TDocs->FieldDefs().Add("CodOrig", ftLargeint);
    TDocs->FieldDefs().Add("TipDoc", ftLargeint);
    TDocs->FieldDefs().Add("CodDoc", ftLargeint);
    TDocs->FieldDefs().Add("DenTip", ftString, 120);
    TDocs->FieldDefs().Add("Doc", ftString, 250);
    TDocs->FieldDefs().Add("Obs", ftString, 200);
    TDocs->CreateDataSet();
    // Rows marked 2 vanish from the grid but stay in the table until Salveaza has deleted them
    // from the database.
    TDocs->SetFilter("Ok <> 2");
    TDocs->SetFiltered(true);
    DSDocs->SetDataSet(TDocs);

    gDocs = new TQlvDBGrid(this);
    gDocs->SetName("gDocs");
    gDocs->SetParent(this);
    gDocs->SetAlign(alClient);
    gDocs->SetDataSource(DSDocs);
    auto coloana = [this](const char *Camp, const char *Titlu, bool ReadOnly)
    {
        TColumn *c = gDocs->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(ReadOnly);
        c->SetWidth(200);
        return c;
    };
    // The order of these columns matters: bAddClick selects index 1, which has to be the Doc
    // column. The widths set above are replaced by FormResize.
    coloana("DenTip", "Tip document", true);
    coloana("Doc", "Document", true)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    coloana("Obs", "Observatii", false);
    gDocs->OnEditButtonClick = [this](TObject *s) { gDocsEditButtonClick(s); };

    OnShow = [this](TObject *s) { FormShow(s); };
    OnResize = [this](TObject *s) { FormResize(s); };
    OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
}

TFrmDocAsoc::~TFrmDocAsoc()
{
    // The sources let go of the tables before the form frees its components. TDocAsoc was created
    // without an owner, so it is deleted by hand.
    DSDocs->SetDataSet(nullptr);
    DSManevra->SetDataSet(nullptr);
    delete TDocAsoc;
    TDocAsoc = nullptr;
}

void TFrmDocAsoc::ConnectMachete()
{
    if (DCMachete->DataSet())
        return;
    TQlvDBModule::AllocModule(MacheteDB, MacheteClass, Qlv32_MainSQLConnection);
    // The number passed comes from the form's address cut to its low 30 bits, so it is
    // non-negative and usually differs between two open forms. For example 0x40001000 becomes
    // 0x1000.
    DCMachete->SetDataSet(MacheteDB->ViewMicDocLink->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmDocAsoc::ConnectDocs()
{
    // A dataset already attached means the view and its OnChoose handler are in place, so repeated
    // calls cost nothing.
    if (DCDocs->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, ProiectSecClass, Qlv32_MainSQLConnection);
    DCDocs->SetDataSet(ProiectSecDB->ViewMicDocLink->GetView(intptr_t(this) & 0x3FFFFFFF));
    // Hooks ChooseDoc into the search, so it can refuse a row before AlegeDoc returns.
    if (TQlvDBDataViewProps *p = DCDocs->Props())
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ChooseDoc(k, d, c); };
}

// Returns -1 when there is nothing to search in or the user cancels, and 0 when the chosen row has
// a null code. Callers must keep the two apart: bAddClick stops on -1 but still adds a row for 0.
int64_t TFrmDocAsoc::AlegeTip(TControl *Langa)
{
    ConnectMachete();
    TQlvDBDataViewProps *p = DCMachete->Props();
    if (!p)
        return -1;
    TDataSet *v = DCMachete->DataSet();
    if (!v->Active())
        v->Open();
    QChar key(13);
    if (p->ShowSearch(key, Langa, -1, -1, -1) != mrOk)
        return -1;
    return Cod(p->View(), "CODMACHETA");
}

bool TFrmDocAsoc::AlegeDoc(int64_t aTipDoc, TControl *Langa, int64_t InitCode)
{
    ConnectDocs();
    TQlvDBDataViewProps *p = DCDocs->Props();
    if (!p)
        return false;
    ProiectSecDB->SetTipDoc(aTipDoc);
    // reopened by the search with the new type
    TDataSet *v = DCDocs->DataSet();
    // Left open, the dataset would still hold the documents of the type searched before.
    if (v->Active())
        v->Close();
    QChar key(13);
    return p->ShowSearch(key, Langa, -1, InitCode, -1) == mrOk;
}

// Reads the current row of the document view, so it is meant to follow an AlegeDoc that returned
// true. Prefix FC, series A and number 12 give "FC A12/" followed by the date; a view without
// SeriaDoc just drops the series.
String TFrmDocAsoc::TextDocAles() const
{
    TDataSet *v = DCDocs->Props()->View();
    TField *serie = v->FindField("SeriaDoc");
    return Trim(v->FieldByName("PrefixDoc")->AsString()) + " " + (serie ? Trim(serie->AsString()) : String()) +
           Trim(v->FieldByName("NrDoc")->AsString()) + "/" + v->FieldByName("DataDoc")->AsString();
}

void TFrmDocAsoc::ScrieDocAles(int64_t aTipDoc)
{
    TDataSet *v = DCDocs->Props()->View();
    // Edit is called from browse state only, since the row may already be in edit or insert.
    if (TDocs->State() == dsBrowse)
        TDocs->Edit();
    // Marks the row for saving. TipOrig and CodOrig are left as they are, so Salveaza still knows
    // which stored link this document replaces.
    TDocs->FieldByName("Ok")->SetAsInteger(0);
    TDocs->FieldByName("TipDoc")->SetAsLargeInt(aTipDoc);
    TDocs->FieldByName("CodDoc")->SetAsLargeInt(Cod(v, "CodDoc"));
    TDocs->FieldByName("Doc")->SetAsString(TextDocAles());
    TDocs->Post();
}

void TFrmDocAsoc::FormResize(TObject *)
{
    const int n = gDocs->Columns()->Count();
    if (n == 0)
        return;
    // Shares the width equally after keeping back 30 pixels: a client width of 720 with three
    // columns gives 690 / 3 = 230. No column goes below 40.
    const int w = std::max(40, (gDocs->ClientWidth() - 30) / n);
    for (int i = 0; i < n; ++i)
        gDocs->Columns()->Items(i)->SetWidth(w);
}

void TFrmDocAsoc::FormShow(TObject *Sender)
{
    FormResize(Sender);
    // Without a document set beforehand the list stays empty until the user picks one through
    // bDocClick.
    if (CodDoc <= 0)
        return;
    SetStartDoc(TipDoc, CodDoc);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The name is asked from the database because only the codes are known here, whereas bDocClick
    // builds it from the row just chosen.
    q.SetSQLText("SELECT " + SQL_GetDenDoc(N(CodDoc) + ", " + N(TipDoc) + ", NULL") + " AS Doc " + SQL_FromDual());
    q.Open();
    const String den = q.Fields(0)->AsString();
    TManevra->Edit();
    TManevra->FieldByName("Doc")->SetAsString(den);
    TManevra->Post();
    bDocP->SetCaption(N(CodDoc) + " " + den);
}

// Makes the given document the starting one and reloads its links, which discards unsaved rows in
// TDocs.
void TFrmDocAsoc::SetStartDoc(int64_t aTipDoc, int64_t aCodDoc)
{
    TManevra->Edit();
    TManevra->FieldByName("TipDoc")->SetAsLargeInt(aTipDoc);
    TManevra->FieldByName("CodDoc")->SetAsLargeInt(aCodDoc);
    TManevra->Post();
    Reload();
}

void TFrmDocAsoc::Reload()
{
    const int64_t cod = Cod(TManevra, "CodDoc"), tip = Cod(TManevra, "TipDoc");
    const String c = N(cod), t = N(tip);
    // Builds one direction of the search: the A columns are matched with the starting document and
    // the B columns are returned as the other one. Calling it again with the pairs swapped finds
    // links stored from the other side.
    auto parte = [](const char *CodA, const char *TipA, const char *CodB, const char *TipB, const String &c,
                     const String &t)
    {
        return String("SELECT A.") + TipB + " AS TipDoc, A." + CodB + " AS CodDoc, " +
               SQL_DecodeTipdoc(String("A.") + TipB) + " AS DenTip, " +
               SQL_GetDenDoc(String("A.") + CodB + ", A." + TipB + ", NULL") + " AS Doc, A.OBS AS Obs FROM "
               "<OWNER>.DOCASOC A WHERE A." + CodA + " = " + c + " AND A." + TipA + " = " + t;
    };
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // UNION ALL keeps a pair stored in both directions as two rows; Salveaza later reduces them to
    // one.
    q.SetSQLText(parte("CODDOC", "TIPDOC", "CODDOCASOC", "TIPDOCASOC", c, t) + " UNION ALL " +
                 parte("CODDOCASOC", "TIPDOCASOC", "CODDOC", "TIPDOC", c, t));
    q.Open();
    // The filter is lifted first, so rows marked as removed are in view too while the table is
    // emptied and refilled.
    TDocs->SetFiltered(false);
    TDocs->EmptyDataSet();
    for (q.First(); !q.Eof(); q.Next())
    {
        TDocs->Append();
        // 1 means the row matches the database, so AreModificari does not count it as a change.
        TDocs->FieldByName("Ok")->SetAsInteger(1);
        TDocs->FieldByName("TipDoc")->SetAsLargeInt(q.FieldByName("TipDoc")->AsLargeInt());
        TDocs->FieldByName("CodDoc")->SetAsLargeInt(q.FieldByName("CodDoc")->AsLargeInt());
        TDocs->FieldByName("TipOrig")->SetAsLargeInt(q.FieldByName("TipDoc")->AsLargeInt());
        TDocs->FieldByName("CodOrig")->SetAsLargeInt(q.FieldByName("CodDoc")->AsLargeInt());
        TDocs->FieldByName("DenTip")->SetAsString(q.FieldByName("DenTip")->AsString());
        TDocs->FieldByName("Doc")->SetAsString(q.FieldByName("Doc")->AsString());
        // kept exactly as stored, so an observation nobody edited is written back the same
        TDocs->FieldByName("Obs")->SetAsString(q.FieldByName("Obs")->AsString());
        TDocs->Post();
    }
    TDocs->SetFilter("Ok <> 2");
    TDocs->SetFiltered(true);
    TDocs->First();

    // The key is written into the SQL text, so each reload needs a new table object. It is only
    // prepared here; BQuelvarClick opens it.
    delete TDocAsoc;
    TDocAsoc = new TQlvDBSQLTable(nullptr);
    TDocAsoc->SetName("DocAsoc");
    TDocAsoc->SetConnection(Qlv32_MainSQLConnection);
    TDocAsoc->SetSQLText("SELECT * FROM <OWNER>.DOCASOC WHERE (CODDOC = " + c + " AND TIPDOC = " + t +
                         ") OR (CODDOCASOC = " + c + " AND TIPDOCASOC = " + t + ")");
}

void TFrmDocAsoc::BTipDocClick(TObject *)
{
    const int64_t tip = AlegeTip(BTipDoc);
    // A cancelled search leaves the type and the caption as they were.
    if (tip < 0)
        return;
    TManevra->Edit();
    TManevra->FieldByName("TipDoc")->SetAsLargeInt(tip);
    TManevra->Post();
    BTipDoc->SetCaption("Tip document: " + Trim(DCMachete->Props()->View()->FieldByName("NUMEEXT")->AsString()));
}

void TFrmDocAsoc::bDocClick(TObject *)
{
    const int64_t tip = Cod(TManevra, "TipDoc");
    // The document search is narrowed by type, so nothing opens until a type has been chosen.
    if (tip == 0)
        return;
    if (!AlegeDoc(tip, bDocP, Cod(TManevra, "CodDoc")))
        return;
    // Code and text are taken from the search view first, then SetStartDoc stores the key and
    // reloads the links for it.
    const int64_t cod = Cod(DCDocs->Props()->View(), "CodDoc");
    const String text = TextDocAles();
    TManevra->Edit();
    TManevra->FieldByName("Doc")->SetAsString(text);
    TManevra->Post();
    SetStartDoc(tip, cod);
    bDocP->SetCaption(text);
}

void TFrmDocAsoc::bAddClick(TObject *)
{
    // Keeps asking for another type and document, so several links can be added in one go;
    // cancelling the type search ends it.
    for (;;)
    {
        const int64_t tip = AlegeTip(bAdd);
        if (tip < 0)
            return;
        // The row is added before its document is known. If the document search is cancelled it
        // stays with CodDoc 0, can be completed from the grid, and is dropped by Salveaza if still
        // incomplete.
        TDocs->Append();
        TDocs->FieldByName("Ok")->SetAsInteger(0);
        TDocs->FieldByName("TipDoc")->SetAsLargeInt(tip);
        TDocs->FieldByName("CodDoc")->SetAsLargeInt(0);
        TDocs->FieldByName("DenTip")->SetAsString(Trim(DCMachete->Props()->View()->FieldByName("NUMEEXT")->AsString()));
        TDocs->Post();
        // Type 0 leaves no type to search by, so the row is left for gDocsEditButtonClick, which
        // asks for the type again.
        if (tip == 0)
            return;
        gDocs->SetSelectedIndex(1);
        if (AlegeDoc(tip, gDocs, -1))
            ScrieDocAles(tip);
    }
}

void TFrmDocAsoc::gDocsEditButtonClick(TObject *)
{
    if (TDocs->IsEmpty())
        return;
    int64_t tip = Cod(TDocs, "TipDoc");
    // A row that already has a type goes straight to the document search; the type is asked only
    // when it is missing.
    if (tip == 0)
    {
        tip = AlegeTip(gDocs);
        if (tip <= 0)
            return;
        // a new type leaves the row without its document
        TDocs->Edit();
        TDocs->FieldByName("Ok")->SetAsInteger(0);
        TDocs->FieldByName("TipDoc")->SetAsLargeInt(tip);
        TDocs->FieldByName("CodDoc")->SetAsLargeInt(0);
        TDocs->FieldByName("Doc")->SetAsString(String());
        TDocs->FieldByName("DenTip")->SetAsString(Trim(DCMachete->Props()->View()->FieldByName("NUMEEXT")->AsString()));
        TDocs->Post();
    }
    // The search starts from the row's present document. If it is cancelled, the row keeps what it
    // had.
    if (AlegeDoc(tip, gDocs, Cod(TDocs, "CodDoc")))
        ScrieDocAles(tip);
}

void TFrmDocAsoc::bDelClick(TObject *)
{
    if (TDocs->IsEmpty())
        return;
    TDocs->Edit();
    // The row is marked, not deleted, because Salveaza needs its key to remove the stored link.
    // The filter hides it once posted.
    TDocs->FieldByName("Ok")->SetAsInteger(2);
    TDocs->Post();
}

void TFrmDocAsoc::ChooseDoc(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    const int64_t cod = Cod(DataSet, "CodDoc"), tip = Cod(DataSet, "TipDoc");
    // A document cannot be linked to itself; this compares with the form's own TipDoc and CodDoc.
    if (tip == TipDoc && cod == CodDoc)
    {
        CanChoose = false;
        MultiLangMsgDlg("Nu poti selecta acelasi document de plecare !``", String(), mtError, taCenter, {mbOK}, mbOK,
                        0);
        return;
    }
    // every row shown; the cursor goes back to the row being given the document
    const int curent = TDocs->RecNo();
    bool dublura = false;
    // Record numbers start at 1. The row being edited is compared as well, so choosing its present
    // document again also counts as a duplicate.
    for (int i = 1; i <= TDocs->RecordCount() && !dublura; ++i)
    {
        TDocs->SetRecNo(i);
        dublura = Cod(TDocs, "CodDoc") == cod && Cod(TDocs, "TipDoc") == tip;
    }
    // With no current row there is no position to go back to.
    if (curent > 0)
        TDocs->SetRecNo(curent);
    if (dublura)
    {
        CanChoose = false;
        MultiLangMsgDlg("Document duplicat !``", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    }
}

// Returns false only when no starting document is chosen; a database error leaves as an exception.
// The in-memory list is cleaned first, then each remaining row is written according to its Ok.
bool TFrmDocAsoc::Salveaza()
{
    if (TManevra->FieldByName("CodDoc")->AsLargeInt() == 0)
    {
        MultiLangMsgDlg("Selecteaza documentul de asociere !``", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    const int64_t cod = Cod(TManevra, "CodDoc"), tip = Cod(TManevra, "TipDoc");
    // Salveaza turns the filter off further down, and this guard restores it on every exit,
    // including a failed statement.
    FiltruOk filtru{TDocs};
    // rows without a document, and rows naming the starting document itself (it may have been chosen after
    // them), are not associations
    TDocs->First();
    // Delete already brings the following row under the cursor, so calling Next as well would skip
    // one. The filter is still on here, which keeps rows marked 2 out of this cleaning.
    while (!TDocs->Eof())
        if (Cod(TDocs, "CodDoc") == 0 || (Cod(TDocs, "CodDoc") == cod && Cod(TDocs, "TipDoc") == tip))
            TDocs->Delete();
        else
            TDocs->Next();
    // of two visible rows with the same document one stays
    TDocs->First();
    // Each row is compared with those after it, and the earlier one goes. With documents X, Y, X
    // the first row finds its match at the third and is deleted, leaving Y, X.
    while (!TDocs->Eof())
    {
        const int64_t c = Cod(TDocs, "CodDoc"), t = Cod(TDocs, "TipDoc");
        const int rec = TDocs->RecNo();
        bool dublura = false;
        for (int i = rec + 1; i <= TDocs->RecordCount() && !dublura; ++i)
        {
            TDocs->SetRecNo(i);
            dublura = Cod(TDocs, "CodDoc") == c && Cod(TDocs, "TipDoc") == t;
        }
        // The comparison moved the cursor, so it must return to the examined row before Delete or
        // Next.
        TDocs->SetRecNo(rec);
        if (dublura)
            TDocs->Delete();
        else
            TDocs->Next();
    }
    // From here the removed rows must be visible, since their stored links are still to be
    // deleted.
    TDocs->SetFiltered(false);
    TDocs->First();
    while (!TDocs->Eof())
    {
        const int ok = TDocs->FieldByName("Ok")->AsInteger();
        const int64_t c = Cod(TDocs, "CodDoc"), t = Cod(TDocs, "TipDoc");
        const String obs = TDocs->FieldByName("Obs")->AsString();
        // Each row is sent as its own block ending in commit. If the third row fails, the first
        // two stay stored and already carry their new state in TDocs.
        String bloc = "begin ";
        // The pair is matched in both orientations because Reload also lists links stored from the
        // other document's side.
        if (ok == 2)
            bloc += "DELETE FROM <OWNER>.DOCASOC WHERE " + Pereche(cod, tip, c, t) + "; ";
        // Changing a stored link from document 9 to 12 deletes the pair with 9 here and inserts
        // the one with 12 below, in the same block. A new row has null originals and skips the
        // delete.
        if (ok == 0 && !TDocs->FieldByName("CodOrig")->IsNull() && !TDocs->FieldByName("TipOrig")->IsNull())
            bloc += "DELETE FROM <OWNER>.DOCASOC WHERE " +
                    Pereche(cod, tip, Cod(TDocs, "CodOrig"), Cod(TDocs, "TipOrig")) + "; ";
        // The insert puts a space before the observation; the row in memory gets the same space
        // further down, so a later update writes back what is stored.
        if (ok == 0)
            bloc += "INSERT INTO <OWNER>.DOCASOC (CODDOC, TIPDOC, CODDOCASOC, TIPDOCASOC, OBS) VALUES (" + N(cod) +
                    ", " + N(tip) + ", " + N(c) + ", " + N(t) + ", " + QuotedStr(" " + obs) + "); ";
        // Editing an observation in the grid does not change Ok, so rows with 1 are updated
        // whether or not their text differs.
        if (ok == 1)
            bloc += "UPDATE <OWNER>.DOCASOC SET OBS = " + QuotedStr(obs) + " WHERE " + Pereche(cod, tip, c, t) + "; ";
        bloc += "commit; end;";
        Qlv32_MainSQLConnection->ExecuteDirect(bloc);
        // The stored link is gone, so the row can leave the table; Delete moves on to the next one
        // by itself.
        if (ok == 2)
            TDocs->Delete();
        else
        {
            TDocs->Edit();
            TDocs->FieldByName("Ok")->SetAsInteger(1);
            if (ok == 0)
            {
                TDocs->FieldByName("Obs")->SetAsString(" " + obs);
                // The document just inserted becomes the stored key, so another change followed by
                // a save deletes the right link.
                TDocs->FieldByName("TipOrig")->SetAsLargeInt(t);
                TDocs->FieldByName("CodOrig")->SetAsLargeInt(c);
            }
            TDocs->Post();
            TDocs->Next();
        }
    }
    return true;
}

void TFrmDocAsoc::bOkClick(TObject *)
{
    // The form gets mrOk only after a successful save; otherwise it stays open with its rows.
    if (Salveaza())
        SetModalResult(mrOk);
}

bool TFrmDocAsoc::AreModificari()
{
    FiltruOk filtru{TDocs};
    // Removed rows are hidden by the filter but count as changes, so it is lifted for the walk.
    // The guard puts it back even on the early return.
    TDocs->SetFiltered(false);
    for (TDocs->First(); !TDocs->Eof(); TDocs->Next())
        if (TDocs->FieldByName("Ok")->AsInteger() != 1)
            return true;
    return false;
}

void TFrmDocAsoc::FormCloseQuery(TObject *, bool &CanClose)
{
    // After a successful save the remaining rows carry Ok 1, so the form closes without asking.
    // With pending changes only a Yes lets it close.
    if (AreModificari())
        CanClose = MultiLangMsgDlg("Obiectul a fost modificat !#Renunti la modificarile facute ?", String(),
                                   mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

void TFrmDocAsoc::BQuelvarClick(TObject *)
{
    // The table does not exist until the first Reload, so without a starting document there is
    // nothing to show.
    if (!TDocAsoc)
        return;
    // Closing and opening again reads the links afresh, including any saved since the last look.
    TDocAsoc->Close();
    TDocAsoc->Open();
    // The viewer has no owner, so the unique_ptr frees it when the modal window ends or when
    // InitATable refuses the table.
    std::unique_ptr<TFormViewTables> f(new TFormViewTables(nullptr));
    if (f->InitATable(TDocAsoc))
        f->ShowModal();
}
