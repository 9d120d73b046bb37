// The cost centre card.
#include "nomenclatures/CentreCostFrm.h"

#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <memory>

namespace
{
// Builds the cost centre card and keeps its grid of analysis projects consistent. The constructor
// creates the controls, DoShow binds them to the rows of CentreCostDB, and LegaLookupuri adds the
// project and level lookups. From then on, each move in the grid runs UrmeazaProiect, which
// reloads the levels for the row's project, while AlegeProiect refuses a project already on
// another row. The last function registers the card under number 517, so that it can be opened
// from a document code.
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// Makes a label and an edit bound to the card's main source. The edit starts 85 pixels after the
// label, so L = 16 puts it at 101, where the domain combo also starts.
TQlvDBActiveEdit *Camp(TFrmCentreCost *f, const char *Name, const char *Caption, const String &Field, int L, int T,
                       int W)
{
    auto *l = new TLabel(f);
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, 80, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L + 85, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// Each pair is the stored value followed by the text shown for it.
TQlvDBActiveRadioGroup *Grup(TFrmCentreCost *f, const char *Name, const char *Caption,
                             std::initializer_list<std::pair<const char *, const char *>> Butoane, const char *Field,
                             int L, int T, int W, int H)
{
    auto *g = new TQlvDBActiveRadioGroup(f);
    g->SetName(Name);
    g->SetParent(f);
    g->SetCaption(Caption);
    g->SetBounds(L, T, W, H);
    // Both lists are filled in the same pass, so a text and its stored value share the same
    // position; adding to one alone would shift the choices.
    TStringList items, values;
    for (const auto &[v, text] : Butoane)
    {
        items.Add(text);
        values.Add(v);
    }
    g->SetItems(&items);
    g->SetValues(&values);
    g->SetDataSource(f->MainSource());
    g->SetDataField(Field);
    return g;
}

TQlvGlassButton *Buton(TFrmCentreCost *f, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}
} // namespace

TFrmCentreCost::TFrmCentreCost(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCentreCost");
    SetCaption("Centre de cost");
    SetBounds(80, 60, 640, 600);
    edSimbol = Camp(this, "edSimbol", "&Simbol", "SIMBOL", 16, 44, 150);
    edDenumire = Camp(this, "edDenumire", "&Denumire", "DENUMIRE", 16, 72, 420);
    auto *ld = new TLabel(this);
    ld->SetName("LDomeniu");
    ld->SetParent(this);
    ld->SetCaption("Domeniu");
    ld->SetBounds(16, 103, 80, 16);
    cbDomeniu = new TQlvDBActiveCombo(this);
    cbDomeniu->SetName("cbDomeniu");
    cbDomeniu->SetParent(this);
    cbDomeniu->SetBounds(101, 100, 250, 22);
    cbDomeniu->SetDataSource(MainSource());
    cbDomeniu->SetDataField("DOMENIU");
    // the domains already used, read each time the combo is entered
    cbDomeniu->OnEnter = [this](TObject *) { PopuleazaCombo("CENTRECOST", cbDomeniu, String()); };
    edAnStart = Camp(this, "edAnStart", "An start", "ANSTART", 16, 128, 60);
    edLunaStart = Camp(this, "edLunaStart", "Luna start", "LUNASTART", 180, 128, 40);
    chkInactiv = new TQlvDBActiveCheckBox(this);
    chkInactiv->SetName("chkInactiv");
    chkInactiv->SetParent(this);
    chkInactiv->SetCaption("Inactiv");
    chkInactiv->SetBounds(400, 128, 100, 22);
    chkInactiv->SetValueChecked("1");
    chkInactiv->SetValueUnchecked("0");
    chkInactiv->SetDataSource(MainSource());
    chkInactiv->SetDataField("INACTIV");
    auto *li = new TLabel(this);
    li->SetName("LInfluenta");
    li->SetParent(this);
    li->SetCaption("Influentarea costului");
    li->SetBounds(16, 160, 200, 16);
    // This group and the next write the same column, TIPCHELT, with values that do not overlap: 1
    // to 3 here, 11 to 14 there. A stored 12 therefore matches a button in the firm group and none
    // in this one. A new value must stay unique across both.
    rgTipCheltGest = Grup(this, "rgTipCheltGest", "Distributie la nivel de gestiune",
                          {{"1", "activitate de baza "},
                           {"2", "cheltuieli indirecte - regie fixa"},
                           {"3", "cheltuieli indirecte - regie variabila"}},
                          "TIPCHELT", 16, 180, 296, 110);
    rgTipCheltFirma = Grup(this, "rgTipCheltFirma", "Distributie la nivel de firma",
                           {{"14", " Cheltuieli indirecte comune"},
                            {"11", " Cheltuieli auxiliare "},
                            {"12", " Cheltuieli generale de administratie  "},
                            {"13", " Cheltuieli de desfacere"}},
                           "TIPCHELT", 320, 180, 300, 110);
    rgTipAloc = Grup(this, "rgTipAloc", "",
                     {{"0", "Alocabil in calcul pret"}, {"1", "Nealocabil in calcul pret"},
                      {"2", "Fara inregistrari clasa 9"}},
                     "TIPALOC", 16, 296, 604, 50);
    rgTipAloc->SetColumns(3);
    auto *lp = new TLabel(this);
    lp->SetName("LProiecte");
    lp->SetParent(this);
    lp->SetCaption("Functionare in cadrul proiectelor de analiza");
    lp->SetBounds(16, 354, 400, 16);
    // Both sources stay without rows until DoShow, because the constructor does not touch the
    // module.
    DSProiecte = new TDataSource(this);
    DSExt = new TDataSource(this);
    GProiecte = new TQlvDBGrid(this);
    GProiecte->SetName("GProiecte");
    GProiecte->SetParent(this);
    GProiecte->SetBounds(16, 374, 520, 170);
    GProiecte->SetDataSource(DSProiecte);
    // The order matters: LegaLookupuri finds the project column at index 0 and the level column at
    // index 1.
    for (const auto &[f, t] : {std::pair{"CODANALIZA", "Proiect de analiza"},
                               std::pair{"CODDESCRIPTOR", "Nivel maxim de interes in proiect"}})
    {
        TColumn *c = GProiecte->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(250);
    }
    BAdd = Buton(this, "BAdd", "+", 545, 374, 40);
    BAdd->OnClick = [this](TObject *) { Adauga(); };
    BDel = Buton(this, "BDel", "-", 545, 408, 40);
    BDel->OnClick = [this](TObject *) { Sterge(); };
    BInfoSup = Buton(this, "BInfoSup", "Informatii suplimentare", 16, 552, 200);
    BInfoSup->OnClick = [this](TObject *) { InformatiiSuplimentare(); };
}

// Binds the card to the module's rows once the base form has done its own showing. Without the
// module, the binding and the lookups are skipped.
void TFrmCentreCost::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (CentreCostDB)
    {
        DSProiecte->SetDataSet(CentreCostDB->CentreA);
        if (CentreCostDB->CENTREEXT)
            DSExt->SetDataSet(CentreCostDB->CENTREEXT);
        CentreCostDB->CentreA->AfterScroll = [this](TDataSet *) { UrmeazaProiect(); };
    }
    // the groups show the loaded record's choice
    for (TQlvDBActiveRadioGroup *g : {rgTipCheltGest, rgTipCheltFirma, rgTipAloc})
    {
        // The values go through a local copy because SetValues would otherwise receive the group's
        // own list as its source.
        TStringList v;
        v.Assign(g->Values());
        g->SetValues(&v);
    }
    // The lookups come first: UrmeazaProiect returns at once while DBDescriptori is null, and it
    // needs DCNivel to reload the levels.
    LegaLookupuri();
    UrmeazaProiect();
    // In the VCL, SetFocus raises an exception on a control that cannot take the focus, hence the
    // check.
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

// Creates the two lookups once: a DCAnaliza already set marks the work as done, so showing the
// card again does not repeat it. In server mode no lookups are attached.
void TFrmCentreCost::LegaLookupuri()
{
    if (g_ServerMode || DCAnaliza || !CentreCostDB)
        return;
    TConnection *c = CentreCostDB->SQLConnection();
    DCAnaliza = new TQlvDBDataConnection(this);
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, c);
    DCAnaliza->SetDataSet(AnalizaDB->ViewMic->GetView(0));
    // The first field of the picked row is passed on as the project code, and the answer of
    // AlegeProiect becomes ok, so a duplicate project is turned down here.
    if (TQlvDBDataViewProps *p = DCAnaliza->Props())
        p->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ok = AlegeProiect(d->Fields(0)->AsLargeInt()); };
    DCNivel = new TQlvDBDataConnection(this);
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, c);
    DCNivel->SetDataSet(DBDescriptori->V_DECODE_DESCRIPT->GetView(0));
    if (auto *col = dynamic_cast<TQlvDBColumn *>(GProiecte->Columns()->Items(0)))
    {
        col->SetQlvButtonStyle(cbsLookupOnly);
        col->SetLookupField("CODANALIZA");
        col->SetLookupDisplay("DEN_ANALIZA");
        col->SetLookupSource(DCAnaliza);
    }
    if (auto *col = dynamic_cast<TQlvDBColumn *>(GProiecte->Columns()->Items(1)))
    {
        col->SetQlvButtonStyle(cbsLookupOnly);
        // The grid's CODDESCRIPTOR column holds the level's INDEXLOCAL, not a code unique across
        // projects.
        col->SetLookupField("INDEXLOCAL");
        col->SetLookupDisplay("DEN_DESCRIPTOR");
        col->SetLookupSource(DCNivel);
        // a level's index names a level only within its project: each row is named within its own project
        auto *conn = dynamic_cast<TQlvSQLConnection *>(c);
        // The map sits behind a shared pointer, so copies of this handler use one cache. It is
        // keyed by project and level: level 2 of project 7 and level 2 of project 9 are separate
        // entries, each queried once. A name changed in the database later is not read again while
        // the handler lives.
        col->OnLookupRowText = [niveluri = std::make_shared<std::map<std::pair<int64_t, int64_t>, String>>(),
                                conn](TQlvDBColumn *Col, int64_t Cod, String &Text)
        {
            TField *f = Col->Field();
            TDataSet *d = f ? f->DataSet() : nullptr;
            // Field 2 is read below, so at least three fields are needed. A zero code means no
            // level, and no text is supplied.
            if (Cod == 0 || !d || d->FieldCount() < 3)
                return false;
            const std::pair<int64_t, int64_t> cheie{d->Fields(2)->AsLargeInt(), Cod};
            auto it = niveluri->find(cheie);
            if (it == niveluri->end())
            {
                auto q = qlvtools::OpenSql("SELECT DEN_DESCRIPTOR FROM <owner>.V_DECODE_DESCRIPT WHERE CODANALIZA = " +
                                               IntToStr(cheie.first) + " AND INDEXLOCAL = " + IntToStr(Cod),
                                           conn);
                // A missing level is cached too: code 5 without a row gives "Cod inexistent: 5"
                // and is not queried again.
                it = niveluri->emplace(cheie, q->IsEmpty() ? "Cod inexistent: " + IntToStr(Cod)
                                                           : q->Fields(0)->AsString())
                         .first;
            }
            Text = it->second;
            return true;
        };
    }
}

// Tells whether the current row may take the project, and on true leaves the dataset in edit or
// insert state, ready for the value. With projects 3, 5 and 8 in the grid and the cursor on 5,
// choosing 8 returns false, while choosing 5 again returns true, since the current row is left out
// of the comparison.
bool TFrmCentreCost::AlegeProiect(int64_t CodAnaliza)
{
    TDataSet *a = CentreCostDB->CentreA;
    // the row is posted first: the cursor may not move while a row is being written
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    // The bookmark and the row's own code are taken after the post, so they describe the row as
    // written. An empty grid has neither, and its search loop finds nothing.
    const TBookmark b = a->IsEmpty() ? TBookmark() : a->GetBookmark();
    const int64_t curent = a->IsEmpty() ? 0 : a->Fields(0)->AsLargeInt();
    bool exista = false;
    for (a->First(); !a->Eof() && !exista; a->Next())
        exista = a->Fields(2)->AsLargeInt() == CodAnaliza && a->Fields(0)->AsLargeInt() != curent;
    // The search moves the cursor, so it must return to the starting row before the edit below.
    // The scrolling can also make UrmeazaProiect follow other rows, and this move brings it back
    // to the right one.
    if (!b.isEmpty())
        a->GotoBookmark(b);
    if (exista)
        return false;
    // The earlier post ended any editing, so the row is opened again; an empty grid has no row to
    // edit and gets a new one.
    if (a->State() != dsEdit && a->State() != dsInsert)
    {
        if (a->IsEmpty())
            a->Append();
        else
            a->Edit();
    }
    return true;
}

// Keeps the level lookup on the project of the current grid row. An empty or closed grid counts as
// project 0.
void TFrmCentreCost::UrmeazaProiect()
{
    if (!CentreCostDB || !DBDescriptori)
        return;
    TDataSet *a = CentreCostDB->CentreA;
    const int64_t p = a->Active() && !a->IsEmpty() ? a->Fields(2)->AsLargeInt() : 0;
    // Moving between rows of the same project costs no reload.
    if (p == FProiect)
        return;
    FProiect = p;
    // The project must be set before the view is reopened below, so that the reload can use it.
    DBDescriptori->CodAnaliza = p;
    // the level lookup reloads for the row's project; it stays open, since a local index names a level only
    // within its project (the server decoder would take any project's)
    if (TDataSet *v = DCNivel ? DCNivel->DataSet() : nullptr)
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
    if (auto *col = dynamic_cast<TQlvDBColumn *>(GProiecte->Columns()->Items(1)))
        col->ClearLookupCache();
}

// Posts a row still being written before starting a new one; if that post fails with an exception,
// no row is appended.
void TFrmCentreCost::Adauga()
{
    TDataSet *a = CentreCostDB->CentreA;
    if (a->State() == dsEdit || a->State() == dsInsert)
        a->Post();
    a->Append();
}

void TFrmCentreCost::Sterge()
{
    TDataSet *a = CentreCostDB->CentreA;
    // In the VCL, Delete on an empty dataset raises an exception, so the button does nothing
    // there.
    if (!a->IsEmpty())
        a->Delete();
}

// Opens the configurable extension fields of the centre on the current row, selected by its
// CODCENTRU.
void TFrmCentreCost::InformatiiSuplimentare()
{
    TDataSet *t = CentreCostDB ? CentreCostDB->CentreCost : nullptr;
    auto *o = t ? new TCFGObj("CENTREEXT", t,
                              "SELECT * FROM <OWNER>.CENTREEXT WHERE CODCENTRU = " +
                                  IntToStr(t->FieldByName("CODCENTRU")->AsLargeInt()))
                : nullptr;
    // the firm has no structure of the extension fields: nothing to edit
    if (!o || !o->FInitializat)
    {
        // The object is null when there is no module or no centre table, and deleting null does
        // nothing. Past this block both o and t are known to be set.
        delete o;
        Eroare("Nu ai definit structura tabelelor configurabile pentru acest tip de document");
        return;
    }
    o->ForceMasterTableType = true;
    ArataInformatiiSuplimentare("Centru cost " + t->FieldByName("DENUMIRE")->AsString(), 517, {o});
}

// Registers how the card is opened for number 517. A second call finds the entry and changes
// nothing.
void InregistreazaCentreCostDoc()
{
    if (AreEditForm(517))
        return;
    InregistreazaEditForm(517,
                          [](const TDeschideEditFormArgs &a)
                          {
                              // The module is allocated first because the view belongs to it and
                              // the card reads CentreCostDB when shown. The release must stay
                              // after EditOneRecord, and each allocation here needs its release.
                              TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Qlv32_MainSQLConnection);
                              TQlvDBDataViewInfo *v = CentreCostDB->ViewMare;
                              v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
                              v->EditOneRecord(1, a.AllignForm, 0, a.CodDoc, !a.DisallowEdit, false, nullptr);
                              TQlvDBModule::ReleaseModule(CentreCostDB);
                          });
}
