// The coherence report of the analytic distribution of balances and turnovers.
#include "accounting/closing/CoerentaRep.h"

#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/NContRepDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// Lists the accounts whose distributed amounts differ from their own and opens the distribution
// editor for the selected one. ExistaIncoerente builds the query for the working month with
// SqlIncoerente, keeps it in Incoerente and shows it in the grid; its result tells the caller
// whether there is anything to show. RezolvaIncoerenta depends on that open query, because it
// takes the account from its current row.
TECoerRepSold *ECoerRepSold = nullptr;

namespace
{
const QChar CR(13);
} // namespace

// The button panel is aligned to the bottom before the grid takes the remaining client area.
// Controls get the form as owner, so the destructor does not delete them.
TECoerRepSold::TECoerRepSold(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ECoerRepSold");
    CreateTitleBar();
    SetCaption("Incoerente la repartizarea soldurilor/rulajelor pe analitice");
    SetClientSize(440, 300);
    DsContRep = new TQlvDBDataSource(this);
    DsContRep->SetName("DsContRep");

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(40);
    jos->SetCaption(String());
    BRezolva = new TQlvGlassButton(this);
    BRezolva->SetName("BRezolva");
    BRezolva->SetParent(jos);
    BRezolva->SetCaption("Rezolva#incoerenta");
    BRezolva->SetBounds(8, 6, 120, 28);
    BRezolva->OnClick = [this](TObject *) { RezolvaIncoerenta(); };
    BIesire = new TQlvGlassButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(jos);
    BIesire->SetCaption("&Iesire");
    BIesire->SetBounds(312, 6, 120, 28);
    BIesire->SetModalResult(mrCancel);

    GridCont = new TQlvDBGrid(this);
    GridCont->SetName("GridCont");
    GridCont->SetParent(this);
    GridCont->SetAlign(alClient);
    GridCont->SetReadOnly(true);
    GridCont->SetOptions(GridCont->Options() + TDBGridOptions{dgRowSelect});
    TColumn *c = GridCont->Columns()->Add();
    c->SetFieldName("Simbol");
    c->Title()->SetCaption("Simbol cont sintetic");
    c->SetWidth(300);
    GridCont->SetDataSource(DsContRep);
}

// Incoerente is freed before the base class frees the data source, so the link between them is cut
// first. The global is cleared only when it points to this very form.
TECoerRepSold::~TECoerRepSold()
{
    DsContRep->SetDataSet(nullptr);
    if (ECoerRepSold == this)
        ECoerRepSold = nullptr;
}

String TECoerRepSold::SqlIncoerente(int32_t An, int32_t Luna)
{
    const String an = IntToStr(An), luna = IntToStr(Luna);
    // The amounts are computed in an inner query because a WHERE clause cannot use the column
    // aliases of its own SELECT; the outer one compares each amount with its _REP sum.
    String s = String("SELECT * FROM") + CR + "(" + CR + "  SELECT" + CR + "    REP.CODCONT," + CR + "    " +
               SQL_GET("PKG_PLANCONTURI.GETSIMBOLCONT", "REP.CODCONT") + " AS SIMBOL," + CR;
    for (const char *c : {"SOLDID", "SOLDIC", "SOLDVID", "SOLDVIC", "SOLDI_IFRS", "SOLDVI_IFRS"})
        s += String("    COALESCE(S.") + c + ",  0) " + c + "," + CR;
    for (const char *c : {"RULAJPD", "RULAJPC", "RULAJVPD", "RULAJVPC", "RULAJP_IFRS", "RULAJVP_IFRS"})
        s += String("    COALESCE(") + c + ",   0) " + c + "," + CR;
    for (const char *c : {"SOLDID", "SOLDIC", "SOLDVID", "SOLDVIC"})
        s += String("    (SELECT SUM(") + c + ")   FROM <OWNER>.NCONTREPSOLD WHERE CODPARINTE = REP.CODCONT) " + c +
             "_REP," + CR;
    for (const char *c : {"SOLDI_IFRS", "SOLDVI_IFRS"})
        s += String("    (SELECT SUM(COALESCE(") + c + ", 0)) FROM <OWNER>.NCONTREPSOLD WHERE CODPARINTE = REP.CODCONT) " +
             c + "_REP," + CR;
    for (const char *c : {"RULAJPD", "RULAJPC", "RULAJVPD", "RULAJVPC"})
        s += String("    (SELECT SUM(") + c + ")   FROM <OWNER>.NCONTREPRUL WHERE CODPARINTE = REP.CODCONT) " + c +
             "_REP," + CR;
    s += String("    (SELECT SUM(COALESCE(RULAJP_IFRS, 0)) FROM <OWNER>.NCONTREPRUL WHERE CODPARINTE = REP.CODCONT) "
                "RULAJP_IFRS_REP,") +
         CR +
         "    (SELECT SUM(COALESCE(RULAJVP_IFRS, 0)) FROM <OWNER>.NCONTREPRUL WHERE CODPARINTE = REP.CODCONT) "
         "RULAJVP_IFRS_REP" +
         CR;
    // Year and month of the balance and turnover rows stand in the ON clauses, so an account
    // without such a row stays in the result and its amounts become 0 through COALESCE. Balances
    // are those of month 1, turnovers those of month Luna. The twelve comparisons are joined by OR
    // and have no tolerance: a SOLDID of 100 against shares of 60 and 39 is enough to list the
    // account.
    s += String("  FROM") + CR + "    <OWNER>.NCONTREP REP" + CR +
         "    LEFT OUTER JOIN <OWNER>.NCONTSOLD S ON S.CODCONT = REP.CODCONT AND S.AN = " + an + " AND S.LUNA = 1 " +
         CR + "    LEFT OUTER JOIN <OWNER>.NCONTRUL  R ON R.CODCONT = REP.CODCONT AND R.AN = " + an +
         " AND R.LUNA = " + luna + CR + "  WHERE" + CR + "    REP.AN = " + an + " AND REP.LUNA = " + luna + CR +
         ") A_PG " + CR + "WHERE" + CR +
         "  SOLDID  <> SOLDID_REP  OR SOLDIC  <> SOLDIC_REP  OR SOLDVID  <> SOLDVID_REP  OR SOLDVIC  <> SOLDVIC_REP "
         "OR" +
         CR +
         "  RULAJPD <> RULAJPD_REP OR RULAJPC <> RULAJPC_REP OR RULAJVPD <> RULAJVPD_REP OR RULAJVPC <> RULAJVPC_REP "
         "OR" +
         CR +
         "  SOLDI_IFRS  <> SOLDI_IFRS_REP OR SOLDVI_IFRS  <> SOLDVI_IFRS_REP OR RULAJP_IFRS <> RULAJP_IFRS_REP OR "
         "RULAJVP_IFRS <> RULAJVP_IFRS_REP";
    return s;
}

bool TECoerRepSold::ExistaIncoerente()
{
    const TAnLuna l = g_AnLuna->Lucru();
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(SqlIncoerente(l.An, l.Luna));
    q->Open();
    // The data source moves to the new query before the assignment below frees the previous one,
    // so it never points to a deleted data set.
    DsContRep->SetDataSet(q.get());
    Incoerente = std::move(q);
    return !Incoerente->IsEmpty();
}

void TECoerRepSold::RezolvaIncoerenta()
{
    if (!Incoerente || Incoerente->IsEmpty())
        return;
    const int64_t cod = Incoerente->FieldByName("CodCont")->AsLargeInt();
    // The account code is set before the module is allocated, and once more on the module itself
    // before its view is opened.
    SetCodContRepartizat(cod);
    static const TQlvDBModuleClass Clasa = &TContRepDB::Make;
    TQlvDBModule::AllocModule(DBContRep, Clasa, Qlv32_MainSQLConnection);
    // Releases the module on every way out, including the early returns. The view in v is declared
    // later and so is destroyed earlier, while the module is still held.
    struct Eliberare
    {
        ~Eliberare() { TQlvDBModule::ReleaseModule(DBContRep); }
    } eliberare;
    DBContRep->CodContParinte = cod;
    TQlvDBDataViewInfo *view = DBContRep->ViewMic;
    std::unique_ptr<TDataSet> v{view->GetView(1)};
    if (!v)
        return;
    if (!v->Active())
        v->Open();
    view->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmContRep(o); });
    view->SetEditMode({eoView, eoEdit});
    // Without a distribution row there is no key to open; otherwise the first field of the first
    // row names the record to edit.
    if (v->IsEmpty())
        return;
    view->EditOneRecord(1, nullptr, 0, v->Fields(0)->AsLargeInt(), true, false, nullptr);
}

void TECoerRepSold::Resize()
{
    TQlvTitleForm::Resize();
    // Resizing can come before the constructor has made the grid or its column. The single column
    // takes the client width less 24, so 440 gives 416.
    if (GridCont && GridCont->Columns()->Count() > 0)
        GridCont->Columns()->Items(0)->SetWidth(GridCont->ClientWidth() - 24);
}
