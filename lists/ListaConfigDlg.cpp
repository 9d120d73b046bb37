/*
 * Lets the user edit parts of a list's configuration on copies, so that the list itself changes
 * only when the caller takes a result back. The expression dialog is created, shown and read
 * within a single call, which returns a new list or nothing. The grouping dialog is filled from
 * the grid by Init, column by column through CopyListColumn, and has to be filled before it is
 * shown. The remaining forms mostly carry the key and connection they are given.
 */
#include "lists/ListaConfigDlg.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"

TFrmCalculate::TFrmCalculate(TComponent *AOwner) : TForm(AOwner)
{
    SetName("FrmCalculate");
    SetCaption("Coloane calculate");
}

TStringList *TFrmCalculate::Execute(TComponent *Form, const TStringList &DisplayNames, const TStringList &FieldNames,
                                    const TStringList &Current, int Mode)
{
    TFrmCalculate f(Form);
    f.Tip = Mode;
    f.DisplayNames.Assign(DisplayNames);
    f.FieldNames.Assign(FieldNames);
    // Every expression is duplicated on the way in and again on the way out. Cancelling therefore
    // leaves Current untouched, and the result, which the caller takes over, does not depend on f,
    // which ends with this call.
    for (int i = 0; i < Current.Count(); ++i)
        f.Coloane.AddObject(Current.Strings(i), new TListaExpresie(TQlvLista::Expresie(&Current, i)));
    const TModalResult r = f.ShowModal();
    if (r != mrOk && r != mrRetry)
        return nullptr;
    auto *out = new TStringList;
    out->SetDelimiter(r == mrRetry ? u'R' : u'K');
    for (int i = 0; i < f.Coloane.Count(); ++i)
        out->AddObject(f.Coloane.Strings(i), new TListaExpresie(TQlvLista::Expresie(&f.Coloane, i)));
    return out;
}

TFrmDBCols::TFrmDBCols(TComponent *AOwner) : TForm(AOwner)
{
    SetName("FrmDBCols");
    SetCaption("Coloane suplimentare");
}

bool TFrmDBCols::GetColsFromDB()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(FConnection ? FConnection : Qlv32_MainSQLConnection);
    // Without a connection of its own the dialog asks on the main one. COALESCE makes a null
    // usercolumn count as 0, and count(*) returns one row even when nothing matches, so the field
    // can be read directly.
    q.SetSQLText("SELECT count(*) FROM qlvadmin.listcols WHERE listid = :lid AND listver = :lver "
                 "AND COALESCE(usercolumn, 0) <> 0");
    q.ParamByName("lid").SetAsLargeInt(FID);
    q.ParamByName("lver").SetAsLargeInt(FVer);
    q.Open();
    return q.Fields(0)->AsLargeInt() > 0;
}

TFrmListSQL::TFrmListSQL(TComponent *AOwner, int64_t aID, int64_t aVer, TQlvSQLConnection *aConnection,
                         const String &aTmpTable)
    : TForm(AOwner), FID(aID), FVER(aVer), FConnection(aConnection), FTmpTable(aTmpTable)
{
    SetName("FrmListSQL");
    SetCaption("Parametri suplimentari lista");
}

TListGroupDlg::TListGroupDlg(TComponent *AOwner) : TForm(AOwner)
{
    SetName("ListGroupDlg");
    PLastVisible = new TPanel(this);
    PLastVisible->SetName("PLastVisible");
    PLastVisible->SetParent(this);
    SetCaption("Coloane vizibile, sortare si grupare linii");
}

// Without a grid the three collections end up empty. Visible columns start with their Temp totals
// equal to the current ones, ready to be edited apart from them.
void TListGroupDlg::Init(TQlvLGrid *Grid)
{
    NewVizibile.clear();
    NewDisponibile.clear();
    NewGroups.clear();
    if (!Grid)
        return;
    for (const auto &c : Grid->FVisibleCols)
    {
        NewVizibile.push_back(CopyListColumn(*c));
        NewVizibile.back()->TempHasTotal = c->FHasTotal;
        NewVizibile.back()->TempTotalExpresie = c->FTotalExpresie;
    }
    for (const auto &c : Grid->FNeafisateCols)
        NewDisponibile.push_back(CopyListColumn(*c));
    NewGroups = Grid->FGroups;
}

TFrmNewName::TFrmNewName(TComponent *AOwner) : TForm(AOwner)
{
    SetName("FrmNewName");
    SetCaption("Salvare versiune noua");
}

std::unique_ptr<TQlvListColumn> CopyListColumn(const TQlvListColumn &Source)
{
    auto c = std::make_unique<TQlvListColumn>();
    c->Assign(Source);
    return c;
}
