// The element window's look-ups: its kinds and base descriptor, the projects it belongs to with the deepest level
// followed in each, and the document templates it is active in.
#include "accounting/expertise/ElementeFrm.h"

#include "accounting/payments/NElementeDB.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "nomenclatures/NMacheteDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Supplies the choices the element window offers: two radio groups for its kinds, and searches
// over descriptors, projects, levels and document templates. Cautari creates them once, during
// construction. Each Alege method opens a search through Cauta, reads the chosen record by field
// name with Cod and writes it into the project or template set, posting at once. ProiectCurent
// ties the level search to the project of the current line, so it has to run before levels are
// offered.
TConnection *Principala()
{
    return static_cast<TConnection *>(Qlv32_MainSQLConnection);
}

// The stored value of an option is its position as text, counted from 0: for RTip, "Element de
// venit" is 1. Inserting or reordering options would change the meaning of values already saved.
TQlvDBActiveRadioGroup *Grup(TComponent *Owner, TWinControl *Parent, TDataSource *Source, const char *Nume,
                             const String &Titlu, const char *Camp, std::initializer_list<const char *> Optiuni, int L,
                             int W)
{
    auto *g = new TQlvDBActiveRadioGroup(Owner);
    g->SetName(Nume);
    g->SetParent(Parent);
    g->SetCaption(Titlu);
    g->SetBounds(L, 4, W, 100);
    TStringList values;
    int i = 0;
    for (const char *o : Optiuni)
    {
        g->Items()->Add(o);
        values.Add(IntToStr(i++));
    }
    g->SetValues(&values);
    g->SetDataSource(Source);
    g->SetDataField(Camp);
    return g;
}

bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}

// Gives 0 for a null set, an absent field or a null value, so callers can't tell these from a
// stored 0.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The choice of a look-up's search opened at Control, positioned on Curent; nullptr when none was made.
TDataSet *Cauta(TQlvDBDataConnection *dc, TComponent *Control, int64_t Curent)
{
    // The connection is ensured before the set and its view properties are asked for.
    if (!dc->EnsureConnected())
        return nullptr;
    TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet());
    QChar key(13);
    // Any result other than 1 counts as no choice, as does an empty set. Otherwise callers read
    // the choice from the set's current record.
    if (!p || p->ShowSearch(key, Control, 0, Curent, 0) != 1 || dc->DataSet()->IsEmpty())
        return nullptr;
    return dc->DataSet();
}
} // namespace

// Each look-up gets its module pointer, the function that makes the module, the connection and a
// function that picks the view; all but dcMachete also get one that creates an edit window.
void TFrmElemente::Cautari(TWinControl *Sus)
{
    RTip = Grup(this, Sus, MainSource(), "RTip", "Tip pentru expertizari", "TIP",
                {"Element de cheltuiala", "Element de venit", "Element bifunctional"}, 420, 170);
    RCV = Grup(this, Sus, MainSource(), "RCV", "Tip pentru listare", "CV", {"Cheltuiala", "Venit"}, 600, 150);
    DCDescript = new TCardLookup<TDBDescriptori>(
        this, "DCDescript", DBDescriptori, &TDBDescriptori::Make, Principala,
        [](TDBDescriptori *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmDescriptori(o); });
    BDescript = CardLookupButton(this, Sus, MainSource(), "BDescript", "Descriptor de baza :", "CODDESCRIPTORBAZA",
                                 DCDescript, "CODDESCRIPTOR", "DEN_DESCRIPTOR", 8, 70, 400);
    dcAnaliza = new TCardLookup<TAnalizaDB>(
        this, "dcAnaliza", AnalizaDB, &TAnalizaDB::Make, Principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // Shares the DBDescriptori module with DCDescript but uses another view, so ProiectCurent can
    // reopen the levels without closing the base descriptor's list.
    dcDescript1 = new TCardLookup<TDBDescriptori>(
        this, "dcDescript1", DBDescriptori, &TDBDescriptori::Make, Principala,
        [](TDBDescriptori *m) { return m->V_DECODE_DESCRIPT; },
        [](TComponent *o) -> TComponent * { return new TFrmDescriptori(o); });
    dcMachete = new TCardLookup<TMacheteDB>(this, "dcMachete", MacheteDB, &TMacheteDB::Make, Principala,
                                            [](TMacheteDB *m) { return m->ViewMicExpert; });
}

// Selects in each group the button whose value equals the field's text, so a field showing 1
// selects the second button. Without a match the selection stays as it was.
void TFrmElemente::DoShow()
{
    TQlvDBEditForm::DoShow();
    // the groups' buttons came after the element's values were read
    for (TQlvDBActiveRadioGroup *g : {RTip, RCV})
        if (TField *f = g->Field())
            for (int i = 0; i < int(g->Buttons().size()); ++i)
                if (g->GetButtonValue(i) == f->Text())
                    g->SetItemIndex(i);
}

// Remembers the last project in CodAnaliza and does nothing while it is unchanged, so the frequent
// calls from data changes don't reopen the set. A line without a project counts as project 0.
void TFrmElemente::ProiectCurent()
{
    if (!ElementeDB || !ElementeDB->ElementeA->Active())
        return;
    const int64_t proiect = Cod(ElementeDB->ElementeA, "CODANALIZA");
    if (!dcDescript1->EnsureConnected() || !DBDescriptori || DBDescriptori->CodAnaliza == proiect)
        return;
    // The code is set before the SQL text is processed again. An open set must then be reopened to
    // show the new project; a closed one stays closed.
    DBDescriptori->CodAnaliza = proiect;
    DBDescriptori->DecodeCustomizeSqlText(DBDescriptori->V_DECODE_DESCRIPT);
    if (TDataSet *d = dcDescript1->DataSet(); d && d->Active())
    {
        d->Close();
        d->Open();
    }
}

// Replaces the project of the current line, or adds a line when the list is empty.
void TFrmElemente::AlegeProiect()
{
    if (!ElementeDB)
        return;
    TDataSet *a = ElementeDB->ElementeA;
    TDataSet *v = Cauta(dcAnaliza, gAnalize, Cod(a, "CODANALIZA"));
    if (!v)
        return;
    const int64_t proiect = Cod(v, "CODANALIZA");
    // a project is followed once by an element
    TMemTable alte(nullptr);
    // The search for duplicates runs on a clone with its own cursor, so the grid's current line
    // doesn't move.
    alte.CloneCursor(*a, true);
    for (alte.First(); !alte.Eof(); alte.Next())
        if (Cod(&alte, "CODANALIZA") == proiect && (a->IsEmpty() || alte.RecNo() != a->RecNo()))
            return;
    if (a->IsEmpty())
        a->Append();
    else if (!InEditare(a))
        a->Edit();
    // Written by position, so the field order of the set matters; AlegeNivel and AlegeMacheta
    // depend on it too.
    a->Fields(2)->SetAsLargeInt(proiect);
    if (TField *f = a->FindField("DEN_ANALIZA"))
        f->SetAsString(v->FieldByName("DEN_ANALIZA")->AsString());
    a->Post();
    // If the data change has already brought the levels up to date, this call finds the same
    // project and returns.
    ProiectCurent();
}

void TFrmElemente::AlegeNivel()
{
    if (!ElementeDB || ElementeDB->ElementeA->IsEmpty())
        return;
    TDataSet *a = ElementeDB->ElementeA;
    // The levels must belong to this line's project before the search opens on them.
    ProiectCurent();
    TDataSet *v = Cauta(dcDescript1, gAnalize, Cod(a, "NODMAXIMANALIZA1"));
    if (!v)
        return;
    if (!InEditare(a))
        a->Edit();
    a->Fields(3)->SetAsLargeInt(Cod(v, "INDEXLOCAL"));
    a->Post();
}

// Adds a line and never replaces one, so the search gets -1 instead of a current code. The editing
// state is tested after the search, so a choice made outside editing is dropped.
void TFrmElemente::AlegeMacheta(TControl *La)
{
    if (!ElementeDB)
        return;
    TDataSet *v = Cauta(dcMachete, La, -1);
    if (!v)
        return;
    // The state tested is that of the element itself, not of its template lines.
    const TQlvDBNetState stare = ElementeDB->Elemente->NetState();
    if (stare != dsNetEdit && stare != dsNetInsert)
    {
        // only an element being edited takes templates
        const TPoint o = La ? La->ClientToScreen(TPoint(0, 0)) : TPoint(0, 0);
        ShowTimeMessage(1, Navigator->BtnEdit(), o.X, o.Y, 140, 70, faceStopMark);
        return;
    }
    TDataSet *m = ElementeDB->ElementeM;
    const int64_t macheta = Cod(v, "CODMACHETA");
    TMemTable alte(nullptr);
    alte.CloneCursor(*m, true);
    // Duplicates are looked for among all lines of the clone, without a filter; a template already
    // present ends the method with nothing added.
    alte.SetFiltered(false);
    for (alte.First(); !alte.Eof(); alte.Next())
        if (alte.Fields(2)->AsLargeInt() == macheta)
            return;
    m->Append();
    m->Fields(2)->SetAsLargeInt(macheta);
    m->Fields(3)->SetAsString(v->FieldByName("NUMEEXT")->AsString());
    m->Post();
}
