/*
 * Shows the documents of a dataset supplied by the creator in a read-only grid, opens the one
 * double-clicked and prints them as a list. The constructor builds the controls and wires the
 * events, but the dataset reaches the grid only when the window is shown, so CmdDocs has to be
 * assigned between construction and showing. Printing walks that same dataset, hands each document
 * code to SetFiltre on the main connection and then starts the list.
 */
#include "documents/CmdDocs.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "lists/ListDirtyDocs.h"
#include "lists/ListUtils.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

TFormCmdDocs::TFormCmdDocs(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FormCmdDocs");
    // The title bar first, so that it stays above the panel aligned to the top.
    CreateTitleBar();
    SetCaption("Atentie !");
    SetClientSize(918, 362);
    SetColor(clBtnFace);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetDynamicWidth(true);

    PObs = new TQlvPaintedPanel(this);
    PObs->SetName("PObs");
    PObs->SetParent(this);
    PObs->SetAlign(alTop);
    PObs->SetHeight(36);
    PObs->SetCaption(String());
    BPrint = new TQlvNiceButton(this);
    BPrint->SetName("BPrint");
    BPrint->SetParent(PObs);
    BPrint->SetAlign(alRight);
    BPrint->SetWidth(40);
    BPrint->SetKind(mkPrint);
    BPrint->SetCaption("&L");
    BPrint->SetCaptionVisible(false);
    BPrint->SetTag(323);
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    LDocs = new TLabel(this);
    LDocs->SetName("LDocs");
    LDocs->SetParent(PObs);
    LDocs->SetAlign(alClient);
    LDocs->SetAlignment(taCenter);
    LDocs->SetLayout(tlCenter);
    LDocs->Font()->SetStyle({fsBold});
    LDocs->SetCaption("Comenzi cu proiecte afectate de modificarea retetei");

    PAnaliza = new TQlvPaintedPanel(this);
    PAnaliza->SetName("PAnaliza");
    PAnaliza->SetParent(this);
    PAnaliza->SetAlign(alBottom);
    PAnaliza->SetVisible(false);
    GFilterP = new TQlvStringGrid(this);
    GFilterP->SetName("GFilterP");
    GFilterP->SetParent(PAnaliza);

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(36);
    jos->SetCaption(String());
    BOk = new TQlvNiceButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(jos);
    BOk->SetAlign(alRight);
    BOk->SetWidth(90);
    BOk->SetKind(mkOK);
    BOk->SetCaption("O&k");
    BOk->SetModalResult(mrOk);
    // Esc presses this button as well, so both ways of closing end with mrOk.
    BOk->SetCancel(true);

    DSCmdDocs = new TQlvDBDataSource(this);
    DSCmdDocs->SetName("DSCmdDocs");
    DSCmdDocs->SetAutoEdit(false);
    LGridDocs = new TQlvDBGrid(this);
    LGridDocs->SetName("LGridDocs");
    LGridDocs->SetParent(this);
    LGridDocs->SetAlign(alClient);
    LGridDocs->SetDataSource(DSCmdDocs);
    // Options() is taken into a local set, so the added option has no effect until SetOptions
    // writes the set back. Whole-row selection suits a grid whose double click acts on the
    // document, not on a cell.
    TDBGridOptions o = LGridDocs->Options();
    o.Include(dgRowSelect);
    LGridDocs->SetOptions(o);
    // Each new column goes to the end, which makes its index Count() - 1: after "Subunitate" is
    // added the count is 3 and the index 2.
    auto coloana = [this](const char *Camp, const char *Titlu)
    {
        TColumn *c = LGridDocs->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(true);
        c->SetWidth(140);
        // the free width is spread over every column
        LGridDocs->Column(LGridDocs->Columns()->Count() - 1)->SetDynamicWidth(true);
    };
    coloana("PrefixDoc", "Tip document");
    coloana("Document", "Document");
    coloana("Den_Subunit", "Subunitate");
    coloana("Obs", "Observatii");
    LGridDocs->OnDataDblClick = [this](TObject *s, int, int) { LGridDocsDataDblClick(s); };

    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
}

void TFormCmdDocs::QlvDBEditFormShow(TObject *)
{
    LGridDocs->ExpandToGridWidth();
    // Bound here and not in the constructor, because CmdDocs is still null while the constructor
    // runs.
    DSCmdDocs->SetDataSet(CmdDocs);
}

void TFormCmdDocs::QlvDBEditFormResize(TObject *)
{
    LGridDocs->ExpandToGridWidth();
}

void TFormCmdDocs::LGridDocsDataDblClick(TObject *)
{
    TDataSet *d = DSCmdDocs->DataSet();
    // Without a current record there is no CodDoc to read, so a double click on an empty grid does
    // nothing.
    if (!d || !d->Active() || d->IsEmpty())
        return;
    DeschideEditForm(this, d->FieldByName("CodDoc")->AsLargeInt(), int32_t(d->FieldByName("TipDoc")->AsInteger()));
}

void TFormCmdDocs::BPrintClick(TObject *)
{
    // The version is asked for first: if the answer is false, neither the cleaning nor the filters
    // below are touched.
    if (!CereVerLista(323, BPrint, false, "Versiuni posibile", true))
        return;
    // Has to stay ahead of the loop, so that it cannot act on the filters set there.
    CleanTemp(Qlv32_MainSQLConnection, true, false);
    // Starting from First() makes the printout independent of the selected row. The grid shares
    // this dataset, so its current row moves along with the loop.
    for (CmdDocs->First(); !CmdDocs->Eof(); CmdDocs->Next())
        SetFiltre(Qlv32_MainSQLConnection, "CODDOC", IntToStr(CmdDocs->FieldByName("CodDoc")->AsLargeInt()), String(),
                  String(), String(), String(), false);
    // The list lives on the stack until DoListare returns; its number 323 is the one used for the
    // version prompt and for BPrint's tag.
    TListDirtyDocs l(BPrint, false, nullptr, 323);
    l.DoListare(String());
}
