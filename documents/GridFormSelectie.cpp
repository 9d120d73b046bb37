// The multi-selection grid.
#include "documents/GridFormSelectie.h"

#include "documents/inputs/NIntrariDB.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersFrm.h"
#include "production/recipes/NClaseArtSDB.h"
#include "sales/supply/NClaseArtSFrm.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>

namespace
{
// The owner o frees the button, while p shows it and gives L and T their origin.
TQlvGlassButton *Buton(TWinControl *p, TComponent *o, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}

// Handed to the lookups as a function, so the global connection is read when the function is
// called and not fixed while the form is being built.
TConnection *Principala() { return Qlv32_MainSQLConnection; }

// A column the chosen view does not have gives an empty string instead of an error.
String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}

// Like Sir, but for values: a missing column gives Null, so a handler can copy an optional column
// without testing for it.
Variant Val(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->Value() : Variant::Null();
}

// The tests run from left to right, so a null pointer or a closed dataset is rejected before
// IsEmpty is asked.
bool AreRand(TDataSet *d) { return d && d->Active() && !d->IsEmpty(); }
} // namespace

// Builds the controls and lookups of all modes at once and opens no data. Tip, TableName,
// FieldDenumire and the other settings are read only when the form is shown, so the opener has to
// set them between construction and showing.
TGridFormSelectieFrm::TGridFormSelectieFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("GridFormSelectieFrm");
    CreateTitleBar();
    SetCaption("Selectie");
    SetBounds(100, 100, 440, 400);

    Temp = new TQuery(this);
    Temp->SetName("Temp");
    // Rows added, changed or deleted stay in memory until btnOKClick applies them; leaving with
    // Iesire therefore writes nothing to the table.
    Temp->SetCachedUpdates(true);
    DSSursa = new TDataSource(this);
    DSSursa->SetName("DSSursa");
    DSSursa->OnDataChange = [this](TObject *, TField *f) { DSSursaDataChange(f); };
    DSGestLoc = new TDataSource(this);
    DSGestLoc->SetName("DSGestLoc");
    DSGestLoc->OnDataChange = [this](TObject *, TField *f) { DSSursaDataChange(f); };

    chkIOArt = new TQlvActiveCheckBox(this);
    chkIOArt->SetName("chkIOArt");
    chkIOArt->SetParent(this);
    chkIOArt->SetCaption("Indiferent de tipul &contabil");
    chkIOArt->SetBounds(8, 8, 300, 22);
    chkIOArt->SetVisible(false);
    // The event comes before the box changes, so the handler receives the state to come; reading
    // Checked inside it would give the old one.
    chkIOArt->OnChanging = [this](TObject *, TCheckBoxState, TCheckBoxState Nou, bool &)
    { chkIOArtChanging(Nou == cbChecked); };

    grdSelectie = new TQlvDBGrid(this);
    grdSelectie->SetName("grdSelectie");
    grdSelectie->SetParent(this);
    grdSelectie->SetBounds(8, 36, 376, 250);
    auto coloana = [](TQlvDBGrid *g, const char *Camp, const char *Titlu, bool ReadOnly)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->SetReadOnly(ReadOnly);
        return c;
    };
    // QlvTitleFormShow addresses these columns by index, 0 for the name and 1 to 3 for the rest,
    // so their order must not change. Only CantComb can be typed into.
    coloana(grdSelectie, "Denumire", "Denumire", true);
    coloana(grdSelectie, "Articol", "Articol", true);
    coloana(grdSelectie, "Rest", "Rest", true);
    coloana(grdSelectie, "CantComb", "Preluat", false);
    grdSelectie->OnDblClick = [this](TObject *) { grdSelectieDblClick(); };

    grdGestLoc = new TQlvDBGrid(this);
    grdGestLoc->SetName("grdGestLoc");
    grdGestLoc->SetParent(this);
    grdGestLoc->SetBounds(8, 36, 376, 250);
    grdGestLoc->SetVisible(false);
    coloana(grdGestLoc, "CodGest", "Gestiune", true);
    coloana(grdGestLoc, "CodLocatie", "Locatie", false);
    grdGestLoc->OnDblClick = [this](TObject *) { grdSelectieDblClick(); };

    pnlButoane = new TPanel(this);
    pnlButoane->SetName("pnlButoane");
    pnlButoane->SetParent(this);
    pnlButoane->SetBounds(390, 36, 42, 80);
    btnAdd = Buton(pnlButoane, this, "btnAdd", "+", 4, 4, 32);
    btnAdd->OnClick = [this](TObject *) { btnAddClick(); };
    btnDel = Buton(pnlButoane, this, "btnDel", "-", 4, 40, 32);
    btnDel->OnClick = [this](TObject *) { btnDelClick(); };

    pnlJos = new TPanel(this);
    pnlJos->SetName("pnlJos");
    pnlJos->SetParent(this);
    pnlJos->SetBounds(8, 290, 424, 60);
    pnlJos->SetVisible(false);
    rgTipStoc = new TQlvRadioGroup(this);
    rgTipStoc->SetName("rgTipStoc");
    rgTipStoc->SetParent(pnlJos);
    rgTipStoc->SetBounds(0, 0, 424, 60);
    for (const char *s : {"Stoc mediu - curent", "Stoc mediu - disponibil", "Stoc maxim - curent",
                          "Stoc maxim - disponibil"})
        rgTipStoc->Items()->Add(s);
    rgTipStoc->SetItemIndex(0);

    // The click handler applies the pending rows, and the modal result closes the form, subject to
    // CloseQuery.
    btnOk = Buton(this, this, "btnOk", "O&K", 224, 358, 100);
    btnOk->SetModalResult(mrOk);
    btnOk->OnClick = [this](TObject *) { btnOKClick(); };
    btnCancel = Buton(this, this, "btnCancel", "Iesire", 332, 358, 100);
    btnCancel->SetModalResult(mrCancel);

    // Each lookup receives the global of its data module, the function that makes the module, the
    // connection and the view to search in. The last argument creates the record's edit form;
    // DCIntrComb and DCGest are given none.
    DCIOArt = new TCardLookup<TDBIOArt>(
        this, "DCIOArt", DBIOArt, &TDBIOArt::Make, Principala, [](TDBIOArt *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    DCClasa = new TCardLookup<TClaseArtDB>(
        this, "DCClasa", ClaseArtDB, &TClaseArtDB::Make, Principala, [](TClaseArtDB *m) { return m->ViewMicClase; },
        [](TComponent *o) -> TComponent * { return new TFrmClaseArt(o); });
    DCClasaS = new TCardLookup<TClaseArtSDB>(
        this, "DCClasaS", ClaseArtSDB, &TClaseArtSDB::Make, Principala,
        [](TClaseArtSDB *m) { return m->ViewMicClase; },
        [](TComponent *o) -> TComponent * { return new TFrmClaseArtS(o); });
    DCProd = new TCardLookup<TDBPart>(
        this, "DCProd", DBPart, &TDBPart::Make, Principala, [](TDBPart *m) { return m->ViewMicProducatori; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // Agent is set on the module every time its view is asked for, because the same module can
    // also serve users who do not want agents only.
    DcAgenti = new TCardLookup<TDBPers>(
        this, "DcAgenti", DBPers, &TDBPers::Make, Principala,
        [](TDBPers *m)
        {
            m->Agent = 1;
            return m->ViewMic;
        },
        [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    DCIntrComb = new TCardLookup<TIntrariDB>(this, "DCIntrComb", IntrariDB, &TIntrariDB::Make, Principala,
                                             [](TIntrariDB *m) { return m->ViewMicCombustibil; });
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, Principala,
                                      [](TDBGest *m) { return m->ViewMic; });
    DCLocatiiGest = new TCardLookup<TDBLocatii>(
        this, "DCLocatiiGest", DBLocatii, &TDBLocatii::Make, Principala,
        [](TDBLocatii *m) { return m->ViewMicLocatii; },
        [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
}

TGridFormSelectieFrm::~TGridFormSelectieFrm() = default;

// The settings are applied after the base class has done its own part of showing.
void TGridFormSelectieFrm::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow();
}

// Reopens Temp with a new text. After a database error it stays closed, which is why the methods
// that add, delete, save or export test Active first; other exceptions go on to the caller.
void TGridFormSelectieFrm::DeschideTemp(const String &SQL)
{
    Temp->Close();
    Temp->SetConnection(Qlv32_MainSQLConnection);
    Temp->SetSQLText(SQL);
    try
    {
        Temp->Open();
    }
    catch (const EDatabaseError &)
    {
        // a work table that cannot be opened leaves the grid empty: the caller's operation decides
        Temp->Close();
    }
}

// Adapts the form to Tip: it opens the rows, names and shows the columns, and sets the buttons.
// The grids are joined to their data only near the end, so opening and arranging do not run
// DSSursaDataChange through a connected source.
void TGridFormSelectieFrm::QlvTitleFormShow()
{
    const String tabela = UpperCase(TableName);
    // Only the corner of Rect is used and the form keeps its size; a Rect without width leaves the
    // position alone.
    if (Tip <= 3 && Rect.Right > Rect.Left)
        SetBounds(Rect.Left, Rect.Top, Width(), Height());
    auto *cols = grdSelectie->Columns();
    // The three extra columns start hidden; modes 2 and 4 show again the ones they need.
    for (int i = 1; i <= 3; ++i)
        cols->Items(i)->SetVisible(false);
    String titlu = "Denumire";
    // Both names go into the SQL as they are, so they must be a table and a column of it;
    // FieldDenumire is also what column 0 displays.
    if (Tip <= 3)
        DeschideTemp("select * from " + TableName + " order by " + FieldDenumire);
    if (Tip == 0)
    {
        if (tabela == "TMP_INVENTCLASE")
            SetCaption(Caption() + "Clase");
        else if (tabela == "TMP_INVENTCONT")
            SetCaption(Caption() + "Tip contabil");
        else if (tabela == "TMP_INVENTCLASES")
            SetCaption(Caption() + "Clase statistice");
        else if (tabela == "TMP_INVENTPROD")
            SetCaption(Caption() + "Producatori");
    }
    else if (Tip == 1)
    {
        pnlJos->SetVisible(true);
        chkIOArt->SetVisible(true);
        // An empty table stands for "any accounting type", so the box starts checked exactly when
        // the table opened and has no rows.
        chkIOArt->SetChecked(Temp->Active() && Temp->IsEmpty());
    }
    else if (Tip == 2)
    {
        titlu = "Doc";
        for (int i = 1; i <= 3; ++i)
            cols->Items(i)->SetVisible(true);
    }
    else if (Tip == 3)
    {
        // In this mode every table other than TMP_INVENTCLASE is treated as the one of accounting
        // types.
        SetCaption(Caption() + (tabela == "TMP_INVENTCLASE" ? "Clase" : "Tip contabil"));
        chkIOArt->SetVisible(true);
    }
    else if (Tip == 4)
    {
        // The agent list starts empty at each showing. The COMMIT ends the connection's current
        // transaction, so other work pending on it is committed too.
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN DELETE FROM TMP_NPERS_MANEVRA; COMMIT; END;");
        DeschideTemp("select * from tmp_npers_manevra order by numeprenume");
        titlu = "Agent";
        // Column 1 normally shows Articol; here it is reused for the address, and columns 2 and 3
        // stay hidden.
        cols->Items(1)->SetFieldName("Email");
        cols->Items(1)->Title()->SetCaption("Email");
        cols->Items(1)->SetVisible(true);
    }
    else if (Tip == TipArticole)
    {
        // The condition asks for code -1 only: the query is there to supply the two columns, and
        // the rows come from Adauga.
        DeschideTemp("select codobiect, denumire from nartobj where codobiect = -1");
        titlu = "Articol";
        // The query has no such columns, so the hidden grid columns are unbound from the names
        // given in the constructor.
        for (int i = 1; i <= 3; ++i)
            cols->Items(i)->SetFieldName(String());
    }
    else if (Tip == TipLocatii)
    {
        // This mode works on the opener's GestLoc dataset; Temp is not opened, and adding and
        // deleting rows is not offered.
        chkIOArt->SetVisible(false);
        pnlButoane->SetVisible(false);
        pnlJos->SetVisible(false);
        // the warehouse and its location shown by name; the location is picked among the warehouse's own
        TQlvDBColumn *gest = grdGestLoc->Column(0), *loc = grdGestLoc->Column(1);
        // When the lookup cannot connect, the column is left without one and stays bound to the
        // plain code.
        if (DCGest->EnsureConnected())
        {
            gest->SetLookupDisplay("DEN_GEST");
            gest->SetLookupField("CODGEST");
            gest->SetLookupSource(DCGest);
        }
        if (DCLocatiiGest->EnsureConnected() && DCLocatiiGest->Props())
        {
            // The handler runs before each search, since the warehouse may differ from one grid
            // row to the next.
            DCLocatiiGest->Props()->BeforeShowSearch = [this](TObject *, TDataSet *) { OnBeforeShowLocatiiGest(); };
            loc->SetQlvButtonStyle(cbsLookupOnly);
            loc->SetLookupDisplay("DENUMIRE");
            loc->SetLookupField("CODLOCATIE");
            loc->SetLookupSource(DCLocatiiGest);
        }
    }
    cols->Items(0)->SetFieldName(FieldDenumire);
    cols->Items(0)->Title()->SetCaption(titlu);
    // Mode 1 is left out because its buttons follow the check box, set just below; the agent and
    // article modes keep them enabled.
    if (Tip == 0 || Tip == 2 || Tip == 3)
    {
        btnAdd->SetEnabled(!ViewOnly);
        btnDel->SetEnabled(!ViewOnly);
    }
    // Brings the grid and buttons in line with the starting state. No picker opens from here: an
    // open, empty table has the box checked, and an unchecked box means the table has rows or is
    // closed.
    if (Tip == 1)
        chkIOArtChanging(chkIOArt->Checked());

    // a hidden grid loses its source
    const bool locatii = Tip == TipLocatii;
    grdSelectie->SetVisible(!locatii);
    grdGestLoc->SetVisible(locatii);
    grdSelectie->SetDataSource(locatii ? nullptr : DSSursa);
    grdGestLoc->SetDataSource(locatii ? DSGestLoc : nullptr);
    DSSursa->SetDataSet(locatii ? nullptr : Temp);
    DSGestLoc->SetDataSet(locatii ? GestLoc : nullptr);

    TQlvDBGrid *g = locatii ? grdGestLoc : grdSelectie;
    int vizibile = 0;
    for (int i = 0; i < g->Columns()->Count(); ++i)
        vizibile += g->Columns()->Items(i)->Visible() ? 1 : 0;
    // The space left after 40 pixels is shared equally: at a width of 376, one visible column gets
    // 336, two get 168 and four get 84. The inner max prevents a division by zero, and the outer
    // one keeps at least 60.
    const int latime = std::max(60, (g->Width() - 40) / std::max(1, vizibile));
    for (int i = 0; i < g->Columns()->Count(); ++i)
        g->Columns()->Items(i)->SetWidth(latime);

}

// Undoes the filter switch made by btnAddClick for TMP_INVENTCONT. The view belongs to a data
// module that can be used elsewhere, so the change must not outlast this form; a lookup that never
// connected has nothing to restore.
void TGridFormSelectieFrm::QlvTitleFormClose()
{
    if (DCIOArt->DataSet() && DCIOArt->Props())
        DCIOArt->Props()->SetSQLFilteringEnabled(true);
}

// The filter is restored before the base class acts, because that step may already dispose of the
// form.
void TGridFormSelectieFrm::DoClose(TCloseAction &Action)
{
    QlvTitleFormClose();
    TQlvDBEditForm::DoClose(Action);
}

// Adds a row unless Camp already holds Cod. Choosing code 7 twice adds it once; the second time
// Locate finds it, the message appears and the result is false. Valori must include Camp itself,
// otherwise later calls cannot recognise the row.
bool TGridFormSelectieFrm::AdaugaUnic(const String &Camp, const Variant &Cod, const String &Mesaj,
                                      const std::vector<std::pair<String, Variant>> &Valori)
{
    if (!Temp->Active())
        return false;
    // A row still being edited is posted first, because Locate moves the cursor and must also see
    // that row's values.
    if (Temp->State() == dsEdit || Temp->State() == dsInsert)
        Temp->Post();
    if (Temp->Locate(Camp, Cod))
    {
        qlvdata::ShowMessage(Mesaj, String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    Temp->Append();
    for (const auto &[camp, v] : Valori)
        Temp->FieldByName(camp)->SetValue(v);
    Temp->Post();
    return true;
}

bool TGridFormSelectieFrm::Adauga(int64_t Cod, const String &Denumire)
{
    const Variant c(static_cast<long long>(Cod));
    return AdaugaUnic("CodObiect", c, "Articol duplicat !``", {{"CodObiect", c}, {"Denumire", Variant(Denumire)}});
}

// The name comes from DENOBIECT when the source has it and from DENUMIRE otherwise, as article
// sources differ in this column.
bool TGridFormSelectieFrm::OnSelectArt(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    TField *den = Ales->FindField("DENOBIECT");
    return Adauga(Ales->FieldByName("CODOBIECT")->AsLargeInt(),
                  den ? den->AsString() : Ales->FieldByName("DENUMIRE")->AsString());
}

// This handler and the ones for statistical classes, producers and accounting types work alike:
// they refuse a source without a current row and leave the duplicate test to AdaugaUnic, with the
// code as key.
bool TGridFormSelectieFrm::OnChooseClasa(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    const Variant c = Val(Ales, "CODCLASEA");
    return AdaugaUnic("CodClaseA", c, "Ai mai selectat aceasta clasa !",
                      {{"CodClaseA", c}, {"Den_ClaseA", Val(Ales, "DEN_CLASEA")}});
}

bool TGridFormSelectieFrm::OnChooseClasaS(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    const Variant c = Val(Ales, "CODCLASEAS");
    return AdaugaUnic("CodClaseAS", c, "Ai mai selectat aceasta clasa !",
                      {{"CodClaseAS", c}, {"Den_ClaseAS", Val(Ales, "DEN_CLASEAS")}});
}

bool TGridFormSelectieFrm::OnChooseProd(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    const Variant c = Val(Ales, "CODPART");
    return AdaugaUnic("CodPart", c, "Ai mai selectat acest producator !``",
                      {{"CodPart", c}, {"Den_part", Val(Ales, "DEN_PART")}});
}

// Besides code and name, the new row is marked with Selectat = 1.
bool TGridFormSelectieFrm::OnChooseIOArt(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    const Variant c = Val(Ales, "CODIOART");
    return AdaugaUnic("CodTipCont", c, "Ai mai selectat acest tip contabil !",
                      {{"CodTipCont", c}, {"Den_TipCont", Val(Ales, "DEN_IOART")}, {"Selectat", Variant(1)}});
}

// The inner join means that a person without a row in NAGENDA gives an empty string, the same as
// an unknown code.
String TGridFormSelectieFrm::GetEmail(int64_t CodPers)
{
    TQuery q;
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT A.EMAIL FROM NPERS P JOIN NAGENDA A ON A.CODAGENDA = P.AGENDA WHERE P.CODPERS = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodPers);
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// The address is not taken from the chosen row but read by GetEmail, one query for each pick, made
// even when the agent turns out to be a duplicate.
bool TGridFormSelectieFrm::OnChooseAgent(TDataSet *Ales)
{
    if (!AreRand(Ales))
        return false;
    const int64_t cod = Ales->FieldByName("CODPERS")->AsLargeInt();
    const Variant c(static_cast<long long>(cod));
    return AdaugaUnic("CodPers", c, "Agent duplicat !``",
                      {{"CodPers", c},
                       {"NumePrenume", Variant(Sir(Ales, "NUME") + " " + Sir(Ales, "PRENUME"))},
                       {"Email", Variant(GetEmail(cod))}});
}

// Does not go through AdaugaUnic because a document is identified by code and type together, and
// because the row needs a local index and quantities. The new row proposes the whole remaining
// quantity as taken.
bool TGridFormSelectieFrm::OnChooseIntrComb(TDataSet *Ales)
{
    if (!AreRand(Ales) || !Temp->Active())
        return false;
    if (Temp->State() == dsEdit || Temp->State() == dsInsert)
        Temp->Post();
    const Variant doc = Val(Ales, "CODINTR1"), tip = Val(Ales, "TIPDOC");
    // The same code under another document type counts as a different document, so both values
    // have to match.
    if (Temp->Locate("CodDoc;TipDoc", VarArrayOf({doc, tip})))
    {
        qlvdata::ShowMessage("Ai mai selectat acest document", String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    // The highest index is searched instead of counting rows, since deletions leave gaps: with
    // indexes 1 and 3 left, the new one is 4, while a count would give 3 again. An empty table
    // starts at 1.
    int64_t index = 0;
    for (Temp->First(); !Temp->Eof(); Temp->Next())
        index = std::max(index, Temp->FieldByName("IndexLocal")->AsLargeInt());
    ++index;
    TField *data = Ales->FindField("DATADOC");
    const String den = Sir(Ales, "PREFIXDOC") + " " + Sir(Ales, "NRDOC") + "/" +
                       (data && !data->IsNull() ? FormatDateTime("DD.MM.YYYY", data->AsDateTime()) : String());
    // While the flag is set, DSSursaDataChange ignores the assignment to CantComb; otherwise it
    // could correct and post the row before it is complete.
    FInRegulaCant = true;
    Temp->Append();
    // The first column gets the index with a minus sign, so index 4 gives the temporary id -4,
    // unique within the list.
    Temp->Fields(0)->SetAsLargeInt(-index);
    Temp->FieldByName("IndexLocal")->SetAsLargeInt(index);
    Temp->FieldByName("CodFAZ")->SetAsLargeInt(CodFAZ);
    Temp->FieldByName("CodDoc")->SetValue(doc);
    Temp->FieldByName("TipDoc")->SetValue(tip);
    Temp->FieldByName("Doc")->SetAsString(den);
    Temp->FieldByName("Articol")->SetValue(Val(Ales, "COMBUSTIBIL"));
    Temp->FieldByName("CantIntr")->SetValue(Val(Ales, "CANTINTR"));
    Temp->FieldByName("Rest")->SetValue(Val(Ales, "REST"));
    Temp->FieldByName("AlteFAZ")->SetValue(Val(Ales, "ALTEFAZ"));
    Temp->FieldByName("CantComb")->SetValue(Val(Ales, "REST"));
    Temp->Post();
    FInRegulaCant = false;
    return true;
}

// Shows the lookup's search with Handler receiving every choice. The handler's result is not used,
// so a refused duplicate also leaves the search open for another pick.
void TGridFormSelectieFrm::Alege(TQlvDBDataConnection *DC, std::function<bool(TDataSet *)> Handler)
{
    if (!DC->EnsureConnected() || !DC->Props())
        return;
    TQlvDBDataViewProps *p = DC->Props();
    // the search stays open: several items are picked in a row
    p->OnChoose = [Handler](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = false;
        Handler(d);
    };
    // Clears OnChoose however the method is left, by exception too. The handler refers to this
    // form, while the view may live longer and be searched from elsewhere. This relies on
    // ShowSearch returning only after the search has closed.
    struct Gata
    {
        TQlvDBDataViewProps *p;
        ~Gata() { p->OnChoose = nullptr; }
    } gata{p};
    // An open view is used as it stands; a caller that has changed its parameters must close it
    // first, as btnAddClick does for TMP_FAZINTR.
    if (!DC->DataSet()->Active())
        DC->DataSet()->Open();
    QChar k(13);
    p->CreateSearch();
    p->ShowSearch(k, this, -1, 0, -1);
}

// Picks the source by mode for articles and agents, and by table name otherwise, so modes 0, 1 and
// 3 share the same branches. A table not listed here adds nothing.
void TGridFormSelectieFrm::btnAddClick()
{
    if (Tip == TipArticole)
    {
        // Created at the first use and kept, so later clicks work with the same selector.
        if (!FSelArt)
            FSelArt = std::make_unique<TSelectArtObj>(tavJoined);
        FSelArt->ReadOnly = true;
        FSelArt->Execute(QChar(13), btnAdd, false, true, [this](TDataSet *a) { OnSelectArt(a); });
        return;
    }
    if (Tip == 4)
    {
        Alege(DcAgenti, [this](TDataSet *d) { return OnChooseAgent(d); });
        return;
    }
    const String tabela = UpperCase(TableName);
    if (tabela == "TMP_INVENTCLASE")
        Alege(DCClasa, [this](TDataSet *d) { return OnChooseClasa(d); });
    else if (tabela == "TMP_INVENTCLASES")
        Alege(DCClasaS, [this](TDataSet *d) { return OnChooseClasaS(d); });
    else if (tabela == "TMP_INVENTPROD")
        Alege(DCProd, [this](TDataSet *d) { return OnChooseProd(d); });
    else if (tabela == "TMP_INVENTCONT")
    {
        // every type is offered here, whatever the view's own filter; the filter comes back when the dialog closes
        if (DCIOArt->EnsureConnected() && DCIOArt->Props())
            DCIOArt->Props()->SetSQLFilteringEnabled(false);
        Alege(DCIOArt, [this](TDataSet *d) { return OnChooseIOArt(d); });
    }
    else if (tabela == "TMP_FAZINTR")
    {
        // Connecting comes first because it can create the module; the global is tested only
        // afterwards.
        if (!DCIntrComb->EnsureConnected() || !IntrariDB)
            return;
        IntrariDB->CodAuto = CodAuto;
        IntrariDB->CodFAZ = CodFAZ;
        // A default date means that none was given, and DataStop then keeps the value it already
        // had.
        if (DataFAZ != TDateTime())
            IntrariDB->DataStop = FormatDateTime("DD.MM.YYYY", DataFAZ);
        // Closing makes Alege open the view again, this time with the values just set on the
        // module.
        DCIntrComb->DataSet()->Close();
        Alege(DCIntrComb, [this](TDataSet *d) { return OnChooseIntrComb(d); });
    }
}

// Removes the current row from the cached set only; the table itself changes when btnOKClick
// applies the updates.
void TGridFormSelectieFrm::btnDelClick()
{
    if (!Temp->Active())
        return;
    if (Temp->State() == dsEdit || Temp->State() == dsInsert)
        Temp->Post();
    if (!Temp->IsEmpty())
        Temp->Delete();
}

// Two modes have nothing to apply here: articles are exported by UmpleTabelaManevra while closing,
// and locations live in the opener's dataset.
void TGridFormSelectieFrm::btnOKClick()
{
    if (Tip == TipArticole || Tip == TipLocatii || !Temp->Active())
        return;
    // ApplyUpdates sends posted rows, so a quantity still being typed has to be posted first.
    if (Temp->State() == dsEdit || Temp->State() == dsInsert)
        Temp->Post();
    Temp->ApplyUpdates();
}

// Turns the chosen articles into filter rows, one CODOBIECT for each. The question is asked only
// when there are rows; an empty list or any answer but yes gives false, and CloseQuery then keeps
// the form open.
bool TGridFormSelectieFrm::UmpleTabelaManevra()
{
    if (!Temp->Active() || Temp->IsEmpty() ||
        qlvdata::ShowMessage("Export configurarile pentru articolele selectate##Continui ?``", String(),
                             qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return false;
    // The old filters are cleared before the loop; clearing later would remove the ones just
    // written.
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    for (Temp->First(); !Temp->Eof(); Temp->Next())
        SetFiltre(Qlv32_MainSQLConnection, "CODOBIECT", IntToStr(Temp->FieldByName("CodObiect")->AsLargeInt()),
                  String(), String(), String(), String(), false);
    return true;
}

// The export runs only for articles closed with mrOk. In other modes, or after Iesire, the
// condition is already true and UmpleTabelaManevra is not called.
bool TGridFormSelectieFrm::CloseQuery()
{
    if (!TQlvDBEditForm::CloseQuery())
        return false;
    return Tip != TipArticole || ModalResult() != mrOk || UmpleTabelaManevra();
}

// Checking the box blocks the grid and both buttons but leaves existing rows in Temp. Unchecking
// it over an empty table opens the picker at once, since a restriction without rows would select
// nothing.
void TGridFormSelectieFrm::chkIOArtChanging(bool DevineBifat)
{
    grdSelectie->SetEnabled(!DevineBifat);
    btnAdd->SetEnabled(!DevineBifat);
    btnDel->SetEnabled(!DevineBifat);
    if (!DevineBifat && Temp->Active() && Temp->IsEmpty())
        btnAddClick();
}

// Passes the current row's warehouse and location to the location module, or 0 and 0 when there is
// no row.
void TGridFormSelectieFrm::OnBeforeShowLocatiiGest()
{
    const bool rand = AreRand(GestLoc);
    SetGestCurentaLocatii(rand ? GestLoc->FieldByName("CodGest")->AsLargeInt() : 0,
                          rand ? GestLoc->FieldByName("CodLocatie")->AsLargeInt() : 0);
    // An open view still shows the previous warehouse's locations, so it is run again; a closed
    // one needs nothing.
    if (TDataSet *v = DCLocatiiGest->DataSet(); v && v->Active())
    {
        v->Close();
        v->Open();
    }
}

// Limits the typed CantComb to what other documents leave free, CantIntr minus AlteFAZ. With 100
// and 30 the limit is 70: typing 80 beeps and stores 70, while 70 itself is accepted. A null Field
// means the change is not tied to one column, so there is nothing to check.
void TGridFormSelectieFrm::DSSursaDataChange(TField *Field)
{
    if (Tip != 2 || FInRegulaCant || !Field || UpperCase(Field->FieldName()) != "CANTCOMB")
        return;
    const double maxim =
        Temp->FieldByName("CantIntr")->AsFloat() - Temp->FieldByName("AlteFAZ")->AsFloat();
    if (Field->AsFloat() <= maxim)
        return;
    MessageBeep(0);
    // Writing the corrected value raises this same event again; the flag makes that inner call
    // return at once.
    FInRegulaCant = true;
    Field->SetAsFloat(maxim);
    Temp->Post();
    FInRegulaCant = false;
}

// A double click on Rest takes the largest quantity allowed, by the same formula as the limit
// above: 100 minus 30 puts 70 in CantComb. Both grids are wired to this method, but the mode test
// lets only the document list through.
void TGridFormSelectieFrm::grdSelectieDblClick()
{
    if (Tip != 2 || !Temp->Active() || Temp->IsEmpty())
        return;
    TField *f = grdSelectie->SelectedField();
    if (!f || UpperCase(f->FieldName()) != "REST")
        return;
    FInRegulaCant = true;
    // The row must be in edit state before a field can be set; an edit already under way is
    // continued and posted with the new quantity.
    if (Temp->State() != dsEdit && Temp->State() != dsInsert)
        Temp->Edit();
    Temp->FieldByName("CantComb")->SetAsFloat(Temp->FieldByName("CantIntr")->AsFloat() -
                                              Temp->FieldByName("AlteFAZ")->AsFloat());
    Temp->Post();
    FInRegulaCant = false;
}
