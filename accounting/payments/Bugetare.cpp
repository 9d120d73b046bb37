// "Bugete an lucru": budget lines of an analysis project's nodes, edited month by month and carried up the tree.
#include "accounting/payments/Bugetare.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NAnalizaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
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
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

// Edits the monthly budgets of a project's nodes in a grid and keeps the parent nodes' sums in
// step. A one-row table, TManevra, holds the project, year, months and kind, plus a copy of the
// current line's months from which each edit's difference is measured. Choosing a project fills
// the tree, and loading then runs a stored procedure and opens the working table filtered by the
// selected node. Edits climb the tree through a clone of that table, and saving writes the cached
// changes, calls the save procedure and loads again. Two flags keep the data-change handlers from
// answering their own writes.
TFrmBugete *FrmBugete = nullptr;

namespace
{
// Red goes in the lowest byte and blue in the highest, so Rgb(156, 202, 123) gives 0x7BCA9C.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// Names the month fields B1 to B12, in TManevra and in the budget table alike. BugetDataChange
// reads the month number back from such a name.
String Luna(int i) { return "B" + IntToStr(i); }

// An empty month counts as zero, so differences and totals can be calculated without testing for
// null.
TBcd Suma(TField *f) { return f->IsNull() ? TBcd() : f->AsBCD(); }

// The panel is never shown; it only holds a colour that the grid's drawing code asks for.
TPanel *Culoare(TFrmBugete *f, const char *Name, TColor c)
{
    auto *p = new TPanel(f);
    p->SetName(Name);
    p->SetParent(f);
    p->SetVisible(false);
    p->SetColor(c);
    p->SetCaption(String());
    return p;
}

String Mesaj(const char *Name, const char *Text) { return TextModul("Ml", Name, Text); }

// A null or missing code reads as 0, which the tree code takes as "no parent".
int64_t Cod(TField *f) { return f && !f->IsNull() ? f->AsLargeInt() : 0; }

TQlvSQLConnection *Conexiune() { return Qlv32_MainSQLConnection; }
} // namespace

TFrmBugete::TFrmBugete(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmBugete");
    SetCaption("Bugete an lucru");
    SetBounds(40, 40, 1100, 640);

    // One row is enough, since the table serves as a set of parameters bound to the edits above
    // the grid. It must exist before DSManevra and the controls bound to it.
    TManevra = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"Luna1", "Luna2", "CodAnaliza", "TipBugetare", "TipAnaliza", "An"})
        TManevra->FieldDefs().Add(c, String(c) == "CodAnaliza" ? ftLargeint : ftInteger);
    for (int i = 1; i <= 12; ++i)
        TManevra->FieldDefs().Add(Luna(i), ftBCD, 2);
    TManevra->CreateDataSet();
    TManevra->Append();
    for (const char *c : {"Luna1", "Luna2", "CodAnaliza", "TipBugetare", "TipAnaliza", "An"})
        TManevra->FieldByName(c)->SetAsInteger(0);
    TManevra->Post();
    DSManevra = new TDataSource(this);
    DSManevra->SetName("DSManevra");
    DSManevra->SetDataSet(TManevra.get());

    auto *top = CardPanel(this, this, "PTop", 0, 0, 1100, 96);
    top->SetAlign(alTop);
    DCAnaliza = new TQlvDBDataConnection(this);
    DCAnaliza->SetName("DCAnaliza");
    DCAnaliza->AutoConnect = false;
    // The project list is attached on the first connection only; a later call finds the data set
    // already in place and leaves it alone.
    DCAnaliza->OnConnect = [this](TObject *)
    {
        if (DCAnaliza->DataSet())
            return;
        TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Conexiune());
        // the view's own edit form is the project card
        DCAnaliza->SetDataSet(AnalizaDB->ViewMic->GetView(0));
    };
    BAnaliza = CardLookupButton(this, top, DSManevra, "BAnaliza", "Proiect analiza", "CODANALIZA", DCAnaliza,
                                "CODANALIZA", "DEN_ANALIZA", 8, 6, 460);
    BAnaliza->OnClick = [this](TObject *)
    {
        if (Modificat && PoateRenunta())
            Modificat = false;
    };
    eLuna1 = CardEdit(this, top, DSManevra, "eLuna1", "De la luna", "Luna1", 8, 38, 40, 80);
    eLuna2 = CardEdit(this, top, DSManevra, "eLuna2", "la luna", "Luna2", 140, 38, 40, 60);
    eAn = CardEdit(this, top, DSManevra, "eAn", "Anul", "An", 260, 38, 60, 50);
    for (TQlvDBActiveEdit *e : {eLuna1, eLuna2, eAn})
        e->SetReadOnly(true);
    // Stays disabled, as the currency is only displayed; DoShow sets its text.
    BMoneda = CardLookupButton(this, top, DSManevra, "BMoneda", "M&oneda", "An", nullptr, "", "", 8, 66, 300);
    BMoneda->SetEnabled(false);
    rgTipBugetare = new TQlvDBActiveRadioGroup(this);
    rgTipBugetare->SetName("TipBugetare");
    rgTipBugetare->SetParent(top);
    rgTipBugetare->SetBounds(490, 4, 300, 86);
    rgTipBugetare->Items()->Add("Bugetare centre de profit");
    rgTipBugetare->Items()->Add("Bugetare elemente de analiza");
    rgTipBugetare->Items()->Add("Bugetare centre de cost fara proiect");
    {
        // The stored value equals the button's position, and the rest of the code tests these
        // numbers directly, so the order of the three items must not change.
        TStringList valori;
        for (const char *v : {"0", "1", "2"})
            valori.Add(v);
        rgTipBugetare->SetValues(&valori);
    }
    rgTipBugetare->SetDataSource(DSManevra);
    rgTipBugetare->SetDataField("TipBugetare");
    BPrel = CardButton(this, top, "BPrel", "Preluare bugete", 810, 8, 130);
    BSave = CardButton(this, top, "BSave", "Salvare bugete", 810, 38, 130);
    BIesire = CardButton(this, top, "BIesire", "I&esire", 950, 8, 100);
    BPrel->OnClick = [this](TObject *) { BPrelClick(); };
    BSave->OnClick = [this](TObject *) { BSaveClick(); };
    BIesire->OnClick = [this](TObject *) { Close(); };

    tvAnaliza = new TQlvTreeView(this);
    tvAnaliza->SetName("tvAnaliza");
    tvAnaliza->SetParent(this);
    tvAnaliza->SetAlign(alLeft);
    tvAnaliza->SetWidth(280);
    tvAnaliza->SetReadOnly(true);
    tvAnaliza->SetSortType(stData);
    tvAnaliza->OnChange = [this](TObject *, TTreeNode *) { AplicaFiltruNod(); };
    tvAnaliza->OnGetImageIndex = [](TObject *, TTreeNode *n)
    {
        // Leaves get image 2, open branches 1 and closed ones 0. The selected image is set to the
        // same index so that the icon does not change on selection.
        const int i = !n->HasChildren() ? 2 : n->Expanded() ? 1 : 0;
        n->SetImageIndex(i);
        n->SetSelectedIndex(i);
    };

    PBott = CardPanel(this, this, "PBott", 0, 96, 800, 520);
    PBott->SetAlign(alClient);
    DSBuget = new TDataSource(this);
    DSBuget->SetName("DSBuget");
    gBuget = new TQlvDBGrid(this);
    gBuget->SetName("gBuget");
    gBuget->SetParent(PBott);
    gBuget->SetAlign(alClient);
    gBuget->SetDataSource(DSBuget);
    // Column positions matter: four fixed columns come first, so month i sits at 3 + i, month 1 at
    // 4 and month 12 at 15. A column inserted before the months would break BPrelClick,
    // LinieCurenta and the cell colouring, which count on this.
    auto coloana = [this](const String &Camp, const String &Titlu, int Latime, bool ReadOnly)
    {
        auto *c = static_cast<TQlvDBColumn *>(gBuget->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetWidth(Latime);
        c->SetReadOnly(ReadOnly);
        return c;
    };
    coloana("DenCentru", "Denumire", 160, true);
    coloana("SimbolCentru", "Simbol Centru", 80, true);
    coloana("DenElement", "Domeniu", 140, true);
    coloana("Total", "Total buget", 90, true);
    for (int i = 1; i <= 12; ++i)
    {
        TQlvDBColumn *c = coloana(Luna(i), IntToStr(i), 70, false);
        // Month 12 gets no button, as there is no later month to copy its value to.
        if (i < 12)
        {
            TQlvDBColumnTitleCtrlProps &p = static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps();
            p.SetWidth(14);
            p.SetHeight(12);
            p.SetShowHint(true);
            p.SetActive(true);
            c->OnTitleButtonClick = [this, i](TObject *) { PropagareButtonClick(i); };
        }
    }
    PGreen = Culoare(this, "PGreen", Rgb(156, 202, 123));
    PRed = Culoare(this, "PRed", Rgb(251, 231, 170));
    PGreenSel = Culoare(this, "PGreenSel", Rgb(116, 175, 71));
    PRedSel = Culoare(this, "PRedSel", Rgb(254, 107, 10));
    gBuget->OnDrawColumnCell = [this](TObject *, const TRect &r, int DataCol, TColumn *c, TGridDrawState st)
    {
        TDataSet *d = DSBuget->DataSet();
        // Only the month cells are coloured. A line whose ZERO is not 0 takes the PRed pair, the
        // same lines that LinieCurenta makes read-only.
        if (DataCol >= 4 && d && d->Active() && !d->IsEmpty())
        {
            const bool zero = d->FieldByName("ZERO")->AsInteger() != 0;
            const bool sel = st.Contains(gdSelected) || st.Contains(gdFocused);
            gBuget->Canvas()->Brush()->SetColor(zero ? (sel ? PRedSel : PRed)->Color()
                                                     : (sel ? PGreenSel : PGreen)->Color());
            gBuget->Canvas()->Font()->SetColor(clBlack);
        }
        gBuget->DefaultDrawColumnCell(r, DataCol, c, st);
    };

    // Both handlers are attached after the controls and the first TManevra row exist, so filling
    // that row does not start a project load.
    DSManevra->OnDataChange = [this](TObject *, TField *f) { ManevraDataChange(f); };
    DSBuget->OnDataChange = [this](TObject *, TField *f) { BugetDataChange(f); };

    // the tables the window edits through
    GolesteTabele(true);
    // Opened after the working tables have been emptied. Cached updates keep the edits in memory
    // until ScrieModificari, and the three key fields are the same triple by which GasesteLinie
    // recognises a line.
    BugetTable = std::make_unique<TQlvDBSQLTable>(nullptr);
    BugetTable->SetConnection(Conexiune());
    BugetTable->SetSQLText("select * from <owner>.TMP_BugetAnaliza");
    BugetTable->SetCachedUpdates(true);
    BugetTable->UpdateOptions().KeyFields = "CODANALIZANOD;CODCENTRU;CODELEMENT";
    BugetTable->Open();
    AnalizaNod = std::make_unique<TQlvDBSQLTable>(nullptr);
    AnalizaNod->SetConnection(Conexiune());
    AnalizaNod->SetSQLText("select * from <owner>.TMP_ANALIZANOD");
    AnalizaNod->Open();
    {
        // The flag silences ManevraDataChange, which for kind 2 would otherwise begin loading a
        // project while the window is still being built. The captions that the handler would have
        // set are set by the call below.
        FInManevra = true;
        TManevra->Edit();
        TManevra->FieldByName("TipBugetare")->SetAsInteger(KConst ? KConst->AsInteger("TipBugetare") : 0);
        TManevra->Post();
        FInManevra = false;
    }
    SetCaptionsAndSort();
}

TFrmBugete::~TFrmBugete()
{
    // The data sources belong to the form and outlive the tables held by the smart pointers, so
    // they are detached first. The tree and the clone go before the tables they were built on.
    DSBuget->SetDataSet(nullptr);
    DSManevra->SetDataSet(nullptr);
    DataTree.reset();
    BugetTableClone.reset();
    BugetTable.reset();
    AnalizaNod.reset();
    if (FrmBugete == this)
        FrmBugete = nullptr;
}

int TFrmBugete::M(const char *Camp) const
{
    return TManevra->FieldByName(Camp)->AsInteger();
}

// The kind given to the stored procedures: 9 for a project whose own type is not 0, whatever the
// radio group says, otherwise the radio group's 0, 1 or 2.
int TFrmBugete::TipCurent() const
{
    return M("TipAnaliza") != 0 ? 9 : M("TipBugetare");
}

// CuBugete also empties the budget lines. IncarcaProiect passes false because it only replaces the
// tree's rows.
void TFrmBugete::GolesteTabele(bool CuBugete)
{
    const String cr = "\r";
    String bloc = "begin " + cr + "delete FROM tmp_Analiza; " + cr + "delete FROM tmp_Analiza1; " + cr +
                  "delete FROM tmp_AnalizaNod; " + cr;
    if (CuBugete)
        bloc += "delete FROM tmp_BugetAnaliza;" + cr;
    bloc += SQL_COMMIT() + cr + "end;" + cr;
    try
    {
        TTransactionGuard t(*Conexiune());
        Conexiune()->ExecuteDirect(bloc);
        t.Commit();
    }
    catch (...)
    {
        // emptying is a courtesy: what is left is overwritten by the next load
        qlvdata::TraceIgnoredError("TFrmBugete.GolesteTabele");
    }
}

void TFrmBugete::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!Qlv_Testare)
    {
        if (M("CodAnaliza") == 0)
        {
            DCAnaliza->EnsureConnected();
            TDataSet *p = DCAnaliza->DataSet();
            // A single available project is taken without asking. Setting the field fires
            // ManevraDataChange, which loads the project; with none or several the lookup opens
            // instead.
            if (p && p->Active() && p->RecordCount() == 1)
            {
                TManevra->Edit();
                TManevra->FieldByName("CodAnaliza")->SetAsLargeInt(p->FieldByName("CODANALIZA")->AsLargeInt());
                TManevra->Post();
            }
            else
                BAnaliza->Click();
        }
        else
            BAnaliza->Click();
    }
    gBuget->InitConfig(Name(), "?", IntToStr(M("TipBugetare")));
    String moneda;
    if (KConst && !KConst->AsString("MonBugetareAnaliza").isEmpty())
    {
        // The currency name is only for display, so a failed query is traced and the text falls
        // back to "Lei".
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conexiune());
            q.SetSQLText(" SELECT DEN_MONEDA FROM <OWNER>.NMONEDE WHERE CODMONEDA = " +
                         IntToStr(KConst->AsInteger("MonBugetareAnaliza")));
            q.Open();
            if (!q.IsEmpty())
                moneda = q.Fields(0)->AsString();
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("TFrmBugete.Moneda");
        }
    }
    BMoneda->SetText(moneda.isEmpty() ? String("Lei") : moneda);
}

void TFrmBugete::Resize()
{
    TQlvDBEditForm::Resize();
    // The constructor sets the window's bounds before it creates the grid, so a resize may come
    // when there is no grid yet.
    if (gBuget)
        gBuget->ExpandToGridWidth();
}

bool TFrmBugete::PoateRenunta()
{
    const String t = TextModul("MLCtrl32", "mlObiectulAFostModificatRenuntiLaModificarileFacute",
                               "Obiectul a fost modificat !#Renunti la modificarile facute ?");
    return MultiLangMsgDlg(t, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

bool TFrmBugete::CloseQuery()
{
    // Answering no keeps the window open with the edits intact.
    if (Modificat && !PoateRenunta())
        return false;
    return TQlvDBEditForm::CloseQuery();
}

// Sends the cached edits to the working table, not to the final budgets, which are the save
// procedure's task. A table that is missing or closed is skipped.
void TFrmBugete::ScrieModificari()
{
    if (BugetTable && BugetTable->Active())
    {
        // A row still being edited is not yet among the cached changes, so it is posted before
        // they are counted and applied.
        if (BugetTable->State() == dsEdit || BugetTable->State() == dsInsert)
            BugetTable->Post();
        // No failed row is tolerated. The exception leaves before CommitUpdates, so the change log
        // is not cleared for rows that were not written.
        if (BugetTable->ChangeCount() > 0 && BugetTable->ApplyUpdates(0) != 0)
            throw Exception("Bugetele nu au putut fi scrise in tabela de lucru.");
        BugetTable->CommitUpdates();
    }
}

// Loads the budgets for the chosen project, year and months, and also serves as the reload after a
// save. Modificat is cleared before the checks, once the user has agreed to give up the edits.
void TFrmBugete::BPrelClick()
{
    if (Modificat && !PoateRenunta())
        return;
    Modificat = false;
    const int l1 = M("Luna1"), l2 = M("Luna2");
    // Month 0 means that no start was given. An interval from 3 to 2 is refused, while 3 to 3 is a
    // valid single month.
    if (l1 == 0 || l2 < l1)
    {
        qlvdata::ShowMessage(Mesaj("mlIntervalDeAnalizaInvalid", "Interval de analiza invalid."), "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    // Only kind 2 with no project type works without a project; every other combination needs a
    // project code.
    if (M("TipBugetare") != 2 || M("TipAnaliza") != 0)
        if (!TestAsInteger(TManevra->FieldByName("CodAnaliza"), 0, Mesaj("mlAlegeProiect", "Alege proiect."),
                           BAnaliza))
            return;
    ShowClock(nullptr, nullptr, nullptr, String(), this);
    THourGlass ceas;
    try
    {
        // The grid and the clone must let go of the table before it is replaced further down, or
        // they would refer to one that has been destroyed.
        DSBuget->SetDataSet(nullptr);
        BugetTableClone.reset();
        // Read before the old table is replaced, so that the new one opens the same query.
        const String sql = BugetTable->SQLText();
        ScrieModificari();
        BugetTable = std::make_unique<TQlvDBSQLTable>(nullptr);
        BugetTable->SetConnection(Conexiune());
        BugetTable->SetSQLText(sql);
        BugetTable->SetCachedUpdates(true);
        BugetTable->UpdateOptions().KeyFields = "CODANALIZANOD;CODCENTRU;CODELEMENT";
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(Conexiune());
            sp.SetProcName("PKG_ANALIZA.GetBugete");
            // Parameters go by position: project, year, first month, last month, kind. BSaveClick
            // fills its five in the same order.
            sp.Params()[0].SetAsLargeInt(TManevra->FieldByName("CodAnaliza")->AsLargeInt());
            sp.Params()[1].SetAsInteger(M("An"));
            sp.Params()[2].SetAsInteger(l1);
            sp.Params()[3].SetAsInteger(l2);
            sp.Params()[4].SetAsInteger(TipCurent());
            sp.ExecProc();
        }
        // Opened only once the procedure has finished, so the grid shows the rows as that run left
        // them.
        BugetTable->Open();
        // Index 0 stands for the Total column, which lets one loop format it together with the
        // twelve months.
        for (int i = 0; i <= 12; ++i)
            if (TField *f = BugetTable->FindField(i == 0 ? String("Total") : Luna(i)))
                f->SetDisplayFormat("#,##0");
        for (int i = 1; i <= 12; ++i)
        {
            auto *c = static_cast<TQlvDBColumn *>(gBuget->Columns()->Items(3 + i));
            // For months 3 to 6 the columns 6 to 9 stay visible, and the buttons of 3, 4 and 5
            // remain useful; month 6 has no later month inside the interval, so its button is
            // switched off.
            c->SetVisible(i >= l1 && i <= l2);
            if (i < 12)
            {
                TQlvDBColumnTitleCtrlProps &p = static_cast<TQlvDBColumnTitle *>(c->Title())->ButtonProps();
                p.SetHint(IntToStr(i));
                p.SetActive(i != l2 && !Qlv_Testare);
            }
        }
        gBuget->InitConfig(Name(), "?", IntToStr(M("TipBugetare")));
        DSBuget->SetDataSet(BugetTable.get());
        // A second cursor over the same rows, on which parents can be found and changed without
        // moving the grid's current line or meeting its node filter.
        BugetTableClone = std::make_unique<TMemTable>(nullptr);
        BugetTableClone->CloneCursor(*BugetTable, true);
        SetCaptionsAndSort();
        AplicaFiltruNod();
    }
    catch (...)
    {
        HideClock();
        throw;
    }
    HideClock();
}

void TFrmBugete::BSaveClick()
{
    // Cleared first, because the reload at the end goes through BPrelClick, which would otherwise
    // ask whether to give up the edits just saved.
    Modificat = false;
    ShowClock(nullptr, nullptr, nullptr, String(), this);
    try
    {
        // With the node filter on, a selected node without lines would make the table look empty
        // and the save would be skipped. Without it the test covers every node.
        ScoateFiltruNod();
        if (!BugetTable || !BugetTable->Active() || BugetTable->IsEmpty())
        {
            HideClock();
            return;
        }
        ScrieModificari();
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Conexiune());
        sp.SetProcName("PKG_ANALIZA.SaveBugete");
        sp.Params()[0].SetAsLargeInt(TManevra->FieldByName("CodAnaliza")->AsLargeInt());
        sp.Params()[1].SetAsInteger(g_AnLuna ? g_AnLuna->Lucru().An : M("An"));
        sp.Params()[2].SetAsInteger(M("Luna1"));
        sp.Params()[3].SetAsInteger(M("Luna2"));
        // saved under the kind it was loaded with, or a project of kind 2 or more would save where it never loads
        sp.Params()[4].SetAsInteger(TipCurent());
        {
            TTransactionGuard t(*Conexiune());
            sp.ExecProc();
            t.Commit();
        }
    }
    catch (...)
    {
        HideClock();
        throw;
    }
    HideClock();
    // The selected node is noted before the reload and selected again after it, so the user stays
    // in the same place.
    const int64_t nod = NodSelectat();
    BPrelClick();
    SelecteazaNod(nod);
}

void TFrmBugete::SetCaptionsAndSort()
{
    String cen = "Denumire", el = "Domeniu", sort = "DenCentru";
    // The project's type comes before the radio group. The captions and the sort field change
    // together, so the grid is ordered by the column that identifies its lines in that mode.
    if (M("TipAnaliza") == 1)
        cen = "Nr.", el = "Denumire", sort = "DenElement";
    else if (M("TipBugetare") == 1)
        cen = "Simbol", el = "Denumire", sort = "DenElement";
    gBuget->Columns()->Items(0)->Title()->SetCaption(cen);
    gBuget->Columns()->Items(2)->Title()->SetCaption(el);
    if (BugetTable && BugetTable->Active())
        BugetTable->SetIndexFieldNames(sort);
}

void TFrmBugete::ManevraDataChange(TField *Field)
{
    if (FInManevra || !Field)
        return;
    FInManevra = true;
    // Lowers the flag on every exit, early returns and exceptions included; if it stayed up, later
    // changes of project or kind would be ignored.
    struct Reset
    {
        bool &f;
        ~Reset() { f = false; }
    } reset{FInManevra};
    if (Field->FieldName().compare("CODANALIZA", Qt::CaseInsensitive) == 0)
    {
        // the lookup writes its key back whenever the row posts: only another project reloads
        if (Field->AsLargeInt() == FProiectIncarcat)
            return;
        if (TManevra->State() == dsEdit)
            TManevra->Post();
        IncarcaProiect();
    }
    else if (Field->FieldName().compare("TIPBUGETARE", Qt::CaseInsensitive) == 0)
    {
        if (TManevra->State() == dsEdit)
            TManevra->Post();
        SetCaptionsAndSort();
        // Kind 2 has no project, so the code is set to 0. The raised flag suppresses the event of
        // that change, which is why the project load is called directly.
        if (M("TipBugetare") == 2)
        {
            TManevra->Edit();
            TManevra->FieldByName("CodAnaliza")->SetAsLargeInt(0);
            TManevra->Post();
            IncarcaProiect();
        }
        gBuget->ExpandToGridWidth();
    }
}

// Replaces the tree with that of the chosen project and closes the old budget lines. With code 0
// the same steps run with type 0.
void TFrmBugete::IncarcaProiect()
{
    const int64_t cod = TManevra->FieldByName("CodAnaliza")->AsLargeInt();
    // Remembered at the start, so that the lookup writing the same key again does not cause
    // another load.
    FProiectIncarcat = cod;
    DSBuget->SetDataSet(nullptr);
    BugetTableClone.reset();
    BugetTable->Close();
    int tip = 0;
    if (cod != 0)
    {
        DCAnaliza->EnsureConnected();
        if (TDataSet *p = DCAnaliza->DataSet())
        {
            if (!p->Active())
                p->Open();
            // The list is searched only when its current row is a different project. A code that
            // is not found leaves the type at 0.
            if (p->FieldByName("CODANALIZA")->AsLargeInt() == cod || p->Locate("CODANALIZA", cod, {}))
                tip = p->FieldByName("TIP")->AsInteger();
        }
    }
    TManevra->Edit();
    TManevra->FieldByName("TipAnaliza")->SetAsInteger(tip);
    TManevra->Post();
    // The choice of kind has meaning only for type 0; for other types TipCurent ignores it.
    rgTipBugetare->SetVisible(tip == 0);
    ShowClock(nullptr, nullptr, nullptr, String(), this);
    try
    {
        // The tree object works on AnalizaNod, so it goes before that table is closed and
        // refilled.
        DataTree.reset();
        AnalizaNod->Close();
        GolesteTabele(false);
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Conexiune());
        sp.SetProcName("PKG_ANALIZA.SP_GOTORECORD");
        sp.Params()[0].SetAsLargeInt(cod);
        sp.ExecProc();
        AnalizaNod->Open();
        InitTree();
    }
    catch (...)
    {
        HideClock();
        throw;
    }
    HideClock();
    SetCaptionsAndSort();
    // With the radio group hidden there is nothing left to choose, so the budgets load at once.
    // For type 0 the user picks the kind and presses the load button.
    if (!rgTipBugetare->Visible())
        BPrelClick();
}

void TFrmBugete::InitTree()
{
    AnalizaNod->IndexDefs().Add("Index", "IndexLocal");
    AnalizaNod->IndexDefs().Add("Nivel", "NodParinte;CodDescriptor1");
    AnalizaNod->SetIndexName("Index");
    DataTree = std::make_unique<TDBTree>(AnalizaNod.get(), tvAnaliza, "CodAnalizaNod", "NodParinte",
                                         "Val_Descriptor1", "NodParinte;Val_Descriptor1;IndexLocal");
    DataTree->SetOnAllocItemData(
        [](TDataSet *d, void *&p, String &Den)
        {
            // The code itself is stored in the node's data pointer, with no memory behind it, so
            // the pointer must never be followed or freed. NodSelectat and SelecteazaNod convert
            // it back.
            p = reinterpret_cast<void *>(intptr_t(d->FieldByName("CodAnalizaNod")->AsLargeInt()));
            Den = LeftStr(d->FieldByName("Val_Descriptor1")->AsString(), 250);
        });
    DataTree->SetOnGetCodParinte([](void *, int &) {});
    // The root is the first row without a parent. The search runs on a clone, so the cursor of
    // AnalizaNod, which the tree builder uses, does not move.
    int radacina = 0;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*AnalizaNod, true);
        for (c.First(); !c.Eof(); c.Next())
            if (Cod(c.FieldByName("NodParinte")) == 0)
            {
                radacina = c.FieldByName("CodAnalizaNod")->AsInteger();
                break;
            }
    }
    // Cleared even when no root was found, so the nodes of the previous project do not remain.
    tvAnaliza->Items()->Clear();
    if (radacina != 0)
    {
        DataTree->MakeTree(radacina);
        tvAnaliza->FullExpand();
        if (TTreeNode *r = DataTree->StartNode())
        {
            tvAnaliza->SetSelected(r);
            tvAnaliza->SetTopItem(r);
        }
    }
}

// Gives 0 when nothing is selected, and AplicaFiltruNod then filters on node 0.
int64_t TFrmBugete::NodSelectat() const
{
    TTreeNode *n = tvAnaliza->Selected();
    return n ? int64_t(reinterpret_cast<intptr_t>(n->Data())) : 0;
}

void TFrmBugete::SelecteazaNod(int64_t Cod)
{
    for (TTreeNode *n = tvAnaliza->Items()->GetFirstNode(); n; n = n->GetNext())
        if (int64_t(reinterpret_cast<intptr_t>(n->Data())) == Cod)
        {
            tvAnaliza->SetSelected(n);
            break;
        }
    // Called explicitly because selecting a node that is already selected, or finding no node with
    // that code, need not raise the tree's change event.
    AplicaFiltruNod();
}

void TFrmBugete::AplicaFiltruNod()
{
    if (!BugetTable || !BugetTable->Active())
        return;
    // Kind 2 without a project type has no node to filter by, so all lines are shown.
    if (M("TipBugetare") == 2 && M("TipAnaliza") == 0)
        ScoateFiltruNod();
    else
    {
        BugetTable->SetFilter("CODANALIZANOD  = " + IntToStr(NodSelectat()));
        BugetTable->SetFiltered(true);
    }
    // Returns to the first visible line and copies its months, since a change of filter can leave
    // the earlier copy belonging to another line.
    BugetTable->First();
    LinieCurenta();
}

void TFrmBugete::ScoateFiltruNod()
{
    if (BugetTable && BugetTable->Active())
        BugetTable->SetFiltered(false);
}

// Takes the months of the current line as the old values for the next edit. It must run whenever
// another line becomes current, or BugetDataChange would measure the difference against the wrong
// line.
void TFrmBugete::LinieCurenta()
{
    if (!BugetTable || !BugetTable->Active())
        return;
    const bool gol = BugetTable->IsEmpty();
    const bool zero = !gol && BugetTable->FieldByName("ZERO")->AsInteger() != 0;
    TManevra->Edit();
    for (int i = 1; i <= 12; ++i)
        TManevra->FieldByName(Luna(i))->SetAsBCD(gol ? TBcd() : Suma(BugetTable->FieldByName(Luna(i))));
    TManevra->Post();
    // The right to edit is set on whole columns, so it is decided anew for each current line; a
    // line with ZERO set cannot be typed into.
    for (int i = 1; i <= 12; ++i)
        gBuget->Columns()->Items(3 + i)->SetReadOnly(zero);
}

// Walks the table from the start, and when it succeeds leaves the cursor on the line found. The
// callers rely on that, as they read and edit the current row straight afterwards.
bool TFrmBugete::GasesteLinie(TMemTable *c, int64_t Nod, int64_t Centru, int64_t Element)
{
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c->FieldByName("CODANALIZANOD")) == Nod && Cod(c->FieldByName("CODCENTRU")) == Centru &&
            Cod(c->FieldByName("CODELEMENT")) == Element)
            return true;
    return false;
}

// Carries a change up to all the ancestors that have a line with the same centre and element.
// BugetTableClone must stand on the changed line when this is called, and afterwards it may stand
// on an ancestor. Dif is old minus new: a month going from 100 to 130 gives -30, and subtracting
// that raises a parent's 400 to 430 and its Total by 30.
void TFrmBugete::PropagaDif(int Luna_, const TBcd &Dif)
{
    TMemTable *c = BugetTableClone.get();
    c->SetFiltered(false);
    const String b = Luna(Luna_);
    auto scade = [&](TMemTable *t)
    {
        t->Edit();
        t->FieldByName(b)->SetAsBCD(Suma(t->FieldByName(b)) - Dif);
        t->FieldByName("Total")->SetAsBCD(Suma(t->FieldByName("Total")) - Dif);
        t->Post();
    };
    int64_t nod = Cod(c->FieldByName("CODANALIZANOD"));
    int64_t parinte = Cod(c->FieldByName("NODPARINTE"));
    const int64_t centru = Cod(c->FieldByName("CODCENTRU")), element = Cod(c->FieldByName("CODELEMENT"));
    // In a project of type 1, a change on centre 0 is also applied to the same node's line for
    // centre 1. A separate clone finds it, so the main one stays on the changed line.
    if (M("TipAnaliza") == 1 && centru == 0)
    {
        TMemTable t(nullptr);
        t.CloneCursor(*c, true);
        for (t.First(); !t.Eof(); t.Next())
            if (Cod(t.FieldByName("CODANALIZANOD")) == nod && Cod(t.FieldByName("CODCENTRU")) == 1)
            {
                scade(&t);
                break;
            }
    }
    while (parinte != 0)
    {
        // The climb ends at the first ancestor without a matching line, even if higher ones have
        // one.
        if (!GasesteLinie(c, parinte, centru, element))
            break;
        scade(c);
        nod = parinte;
        parinte = Cod(c->FieldByName("NODPARINTE"));
        // A node recorded as its own parent would otherwise be adjusted again and again without
        // end.
        if (parinte == nod)
            break;
    }
}

void TFrmBugete::BugetDataChange(TField *Field)
{
    // The handler writes Total and posts, which raises the same event again; the flag ends that
    // inner call. Events that arrive while the grid is detached or shows another table are dropped
    // too.
    if (FInDataChange || !BugetTable || DSBuget->DataSet() != BugetTable.get())
        return;
    if (!Field)
    {
        // another line became current
        if (BugetTable->State() == dsBrowse)
            LinieCurenta();
        return;
    }
    const String nume = Field->FieldName();
    // Only B1 to B12 count as months. Other fields, Total included, leave here or at the number
    // test below.
    if (!nume.startsWith(u'B', Qt::CaseInsensitive))
        return;
    bool ok = false;
    const int luna = Copy(nume, 2, 2).toInt(&ok);
    if (!ok || luna < 1 || luna > 12)
        return;
    FInDataChange = true;
    try
    {
        Modificat = true;
        // By now the field already holds the new value, so the old one comes from the copy in
        // TManevra.
        const TBcd vechi = Suma(TManevra->FieldByName(nume));
        const TBcd dif = vechi - Suma(Field);
        TDataSet *t = BugetTable.get();
        t->FieldByName("Total")->SetAsBCD(Suma(t->FieldByName("Total")) - dif);
        // Posted before the clone is searched, so the climb starts from the line's stored values.
        t->Post();
        const int64_t nod = Cod(t->FieldByName("CODANALIZANOD")), centru = Cod(t->FieldByName("CODCENTRU")),
                      element = Cod(t->FieldByName("CODELEMENT"));
        if (!dif.IsZero() && GasesteLinie(BugetTableClone.get(), nod, centru, element))
            PropagaDif(luna, dif);
        // The copy takes the new value, so a second edit of the same cell is measured from it.
        // After 100 to 130, a change to 150 must carry 20 and not 50.
        TManevra->Edit();
        TManevra->FieldByName(nume)->SetAsBCD(Suma(t->FieldByName(nume)));
        TManevra->Post();
    }
    catch (...)
    {
        // a line that cannot take the change keeps its own edit; the climb is best effort
        qlvdata::TraceIgnoredError("TFrmBugete.PropagaDif");
    }
    FInDataChange = false;
}

// Copies the value of one month into the later months of the interval for a single line, adjusting
// its Total and its ancestors. Outside the interval, or on its last month, there is nothing to do.
void TFrmBugete::EgaleInViitor(int Luna_, int64_t Nod, int64_t Centru, int64_t Element)
{
    const int l2 = M("Luna2");
    if (Luna_ < M("Luna1") || Luna_ >= l2)
        return;
    TMemTable *c = BugetTableClone.get();
    c->SetFiltered(false);
    if (!GasesteLinie(c, Nod, Centru, Element))
        return;
    const TBcd e = Suma(c->FieldByName(Luna(Luna_)));
    for (int i = Luna_ + 1; i <= l2; ++i)
    {
        // Searched again for every month, because PropagaDif leaves the clone on an ancestor and
        // the next edit would land there.
        if (!GasesteLinie(c, Nod, Centru, Element))
            return;
        // Old minus new, as PropagaDif expects. Copying 50 over a month that holds 80 gives 30, so
        // the line's Total and the ancestors fall by 30.
        const TBcd d = Suma(c->FieldByName(Luna(i))) - e;
        if (d.IsZero())
            continue;
        c->Edit();
        c->FieldByName(Luna(i))->SetAsBCD(e);
        c->FieldByName("Total")->SetAsBCD(Suma(c->FieldByName("Total")) - d);
        c->Post();
        Modificat = true;
        PropagaDif(i, d);
    }
}

void TFrmBugete::SolveNod(int Luna_, int64_t Nod, int64_t Centru, int64_t Element)
{
    // Goes down to the lines that have no children and changes only those; the parents receive the
    // differences through PropagaDif. Changing a parent directly would leave it different from the
    // sum of its children. Kind 2 skips the descent and changes the line itself.
    if (TipCurent() != 2)
    {
        // The codes are collected before any of them is processed, since the recursive calls edit
        // the same rows. A line that is its own parent is left out, or the recursion would never
        // end.
        std::vector<int64_t> copii;
        {
            TMemTable c(nullptr);
            c.CloneCursor(*BugetTableClone, true);
            for (c.First(); !c.Eof(); c.Next())
                if (Cod(c.FieldByName("NODPARINTE")) == Nod && Cod(c.FieldByName("CODCENTRU")) == Centru &&
                    Cod(c.FieldByName("CODELEMENT")) == Element && Cod(c.FieldByName("CODANALIZANOD")) != Nod)
                    copii.push_back(Cod(c.FieldByName("CODANALIZANOD")));
        }
        if (!copii.empty())
        {
            for (int64_t k : copii)
                SolveNod(Luna_, k, Centru, Element);
            return;
        }
    }
    EgaleInViitor(Luna_, Nod, Centru, Element);
}

void TFrmBugete::PropagareButtonClick(int Luna_)
{
    if (!BugetTable || !BugetTable->Active())
        return;
    // A value still being typed is posted first, so that the copy starts from what the user sees.
    if (BugetTable->State() == dsEdit || BugetTable->State() == dsInsert)
        BugetTable->Post();
    gBuget->BeginUpdate();
    // Raised for the whole operation, because the lines are changed through the clone with their
    // totals and ancestors already handled; the edit handler must not count the same changes
    // again.
    FInDataChange = true;
    const bool elemente = M("TipBugetare") == 1 || M("TipAnaliza") != 0;
    try
    {
        InitChoose(String());
        {
            TMemTable c(nullptr);
            // Here false keeps the node filter on the clone, so the list offers only the lines of
            // the selected node.
            c.CloneCursor(*BugetTable, false);
            for (c.First(); !c.Eof(); c.Next())
                ChooseFrm->NewLine(c.FieldByName(elemente ? "DenElement" : "DenCentru")->AsString(), true,
                                   Cod(c.FieldByName("CODANALIZANOD")), Cod(c.FieldByName("CODCENTRU")),
                                   Cod(c.FieldByName("CODELEMENT")));
        }
        // Lifted only after the list has been built from the filtered lines. AplicaFiltruNod puts
        // it back on both ways out and refreshes the copied months, which the silenced handler did
        // not follow.
        ScoateFiltruNod();
        if (ExecChoose(gBuget))
            for (int i = 0; i < ChooseFrm->Count(); ++i)
                if (ChooseFrm->Selectat(i))
                {
                    PChooseRec r = ChooseFrm->Optiunea(i);
                    // The three codes return in the order given to NewLine: node, centre, element.
                    SolveNod(Luna_, r->Cod1, r->Cod2, r->Cod3);
                }
    }
    catch (...)
    {
        gBuget->EndUpdate();
        FInDataChange = false;
        AplicaFiltruNod();
        CloseChoose();
        throw;
    }
    gBuget->EndUpdate();
    FInDataChange = false;
    AplicaFiltruNod();
    CloseChoose();
}

void DoBugetareAnaliza(int64_t Cod, int An, int Luna1, int Luna2)
{
    if (!AccesGranted("BUGETAREPROIANALIZA"))
    {
        MessageAccesDenied("BUGETAREPROIANALIZA");
        return;
    }
    FrmBugete = new TFrmBugete(Application);
    try
    {
        TMemTable *m = FrmBugete->TManevra.get();
        // Months and year are set before the project, because choosing a project with its own type
        // loads the budgets immediately, and BPrelClick would refuse an interval that still holds
        // zeros.
        m->Edit();
        m->FieldByName("Luna1")->SetAsInteger(Luna1);
        m->FieldByName("Luna2")->SetAsInteger(Luna2);
        m->FieldByName("An")->SetAsInteger(An);
        m->Post();
        if (Cod != 0)
        {
            m->Edit();
            m->FieldByName("CodAnaliza")->SetAsLargeInt(Cod);
            m->Post();
        }
        FrmBugete->ShowModal();
    }
    catch (...)
    {
        // The window is deleted on the error path as well, and the global pointer never outlives
        // it.
        delete FrmBugete;
        FrmBugete = nullptr;
        throw;
    }
    delete FrmBugete;
    FrmBugete = nullptr;
}
