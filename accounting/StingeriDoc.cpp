/*
 * Lists the documents whose obligations settled those of one document, in a read-only grid over an
 * in-memory table. The constructor creates the columns of Lista and links it to the grid. The
 * caller sets sTipDoc and sCodDoc and then calls DoSelecteazaFromDoc, which queries the database
 * and refills the table, so it can be called again for another document.
 */
#include "accounting/StingeriDoc.h"

#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TEStingeriDoc *EStingeriDoc = nullptr;

TEStingeriDoc::TEStingeriDoc(TComponent *AOwner) : TForm(AOwner)
{
    SetName("EStingeriDoc");
    SetCaption("Documente care sting obligatia");
    SetWidth(640);
    SetHeight(400);
    SetPosition(poScreenCenter);
    RTipDoc = new TRadioGroup(this);
    RTipDoc->SetName("RTipDoc");
    RTipDoc->SetParent(this);
    RTipDoc->SetAlign(alTop);
    RTipDoc->Items()->Add("Intrari");
    RTipDoc->Items()->Add("Iesiri");
    RTipDoc->Items()->Add("Trezorerie");
    BDoc = new TEdit(this);
    BDoc->SetName("BDoc");
    BDoc->SetParent(this);
    BDoc->SetAlign(alTop);
    Lista = new TMemTable(this);
    // DoSelecteazaFromDoc writes these columns by position, so their order must match it.
    Lista->FieldDefs().Add("TIPDOC", ftInteger);
    Lista->FieldDefs().Add("CODDOC", ftLargeint);
    Lista->FieldDefs().Add("CODOBLIGPIF", ftLargeint);
    Lista->FieldDefs().Add("VALOARE", ftFloat);
    Lista->FieldDefs().Add("DOCUMENT", ftString, 100);
    Lista->CreateDataSet();
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(Lista);
    Grid = new TDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    Grid->SetDataSource(DataSource1);
}

TEStingeriDoc::~TEStingeriDoc() = default;

void TEStingeriDoc::DoSelecteazaFromDoc()
{
    Lista->EmptyDataSet();
    // STINGERE joins a settled obligation (o, the document's) to the one that settled it (s).
    // Grouping gives one row per settling obligation: two settlements of 30 and 20 from the same
    // one show as 50. Text in sTipDoc or sCodDoc that is not a number counts as 0.
    auto q = qlvtools::OpenSql("SELECT s.TIPDOC, s.CODDOC, s.CODOBLIGPIF, SUM(st.VALOARE) FROM OBLIGPIF o JOIN "
                               "STINGERE st ON st.CODSTINSPIF = "
                               "o.CODOBLIGPIF JOIN OBLIGPIF s ON s.CODOBLIGPIF = st.CODSTINGATORPIF WHERE o.TIPDOC = " +
                               IntToStr(StrToInt64Def(sTipDoc, 0)) +
                               " AND o.CODDOC = " + IntToStr(StrToInt64Def(sCodDoc, 0)) +
                               " GROUP BY s.TIPDOC, s.CODDOC, s.CODOBLIGPIF ORDER BY s.CODOBLIGPIF");
    for (; !q->Eof(); q->Next())
    {
        const int64_t oblig = q->Fields(2)->AsLargeInt();
        Lista->Append();
        Lista->Fields(0)->SetAsInteger(q->Fields(0)->AsInteger());
        Lista->Fields(1)->SetAsLargeInt(q->Fields(1)->AsLargeInt());
        Lista->Fields(2)->SetAsLargeInt(oblig);
        Lista->Fields(3)->SetAsFloat(q->Fields(3)->AsFloat());
        // The description is looked up separately for each row, from the settling obligation's
        // code.
        Lista->Fields(4)->SetAsString(GetInfoDocObligStins(oblig));
        Lista->Post();
    }
    Lista->First();
}
