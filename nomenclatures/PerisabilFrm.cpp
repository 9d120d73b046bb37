// The perishability profile card.
#include "nomenclatures/PerisabilFrm.h"

#include "nomenclatures/PerisabilDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the profile card in code and connects it to the data module. Two grids show the detail
// tables through DS1 and DS2, which get their datasets only in DoShow, when DBPerisabil exists.
// The buttons pass through the form's methods to the module, which changes the rows and renumbers
// the intervals. After an addition the form also puts the cursor on the end month, ready for
// typing.
TQlvGlassButton *Buton(TFrmPerisabil *f, const char *Name, const char *Caption, int T)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(600, T, 32, 28);
    return b;
}

// Creates a label and a data-bound edit on the same line. The label's name is the edit's name plus
// "L", which keeps component names distinct within the form.
TQlvDBActiveEdit *Edit(TFrmPerisabil *f, const char *Name, const char *Caption, const char *Field, int T)
{
    auto *l = new TLabel(f);
    l->SetName(String(Name) + "L");
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(12, T + 3, 90, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(104, T, 480, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

TQlvDBGrid *Grila(TFrmPerisabil *f, const char *Name, TDataSource *ds, int T,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(f);
    g->SetBounds(12, T, 580, 170);
    g->SetDataSource(ds);
    // the columns share the width left by the indicator and the scroll bar
    const int latime = 530 / int(Coloane.size());
    for (const auto &c : Coloane)
    {
        TColumn *col = g->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
        col->SetWidth(latime);
    }
    return g;
}

// Selects the column of the field in the grid and puts the row in edit.
void InEditare(TQlvDBGrid *g, TDataSet *d, const char *Field)
{
    // Covers a table left without rows, where Edit would have no record to work on.
    if (d->IsEmpty())
        return;
    // by name: the detail's fields are made again each time the profile is loaded
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName().toUpper() == String(Field).toUpper())
            g->SetSelectedIndex(i);
    // A freshly appended row is already in insert state and must stay so; only a browsed row needs
    // Edit.
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

TFrmPerisabil::TFrmPerisabil(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPerisabil");
    SetCaption("Sezonalitate - Restrictionare vanzari directe si indirecte");
    SetBounds(80, 60, 650, 480);
    EdDen = Edit(this, "EdDen", "Denumire", "DENUMIRE", 44);
    EdObs = Edit(this, "EdObs", "Observatii", "OBS", 72);
    DS1 = new TDataSource(this);
    DS2 = new TDataSource(this);
    Grid1 = Grila(this, "Grid1", DS1, 104,
                  {{"LUNA_INI", "De la luna"}, {"LUNA_FIN", "Pana in luna"}, {"NRZILE", "DI - indirecta"},
                   {"NRZILEDIR", "DD - directa"}, {"OBS1", "Obs"}});
    Grid2 = Grila(this, "Grid2", DS2, 284,
                  {{"ZI_INI", "zi"}, {"LUNA_INI", "luna"}, {"ZI_FIN", "zi"}, {"LUNA_FIN", "luna"},
                   {"TIPSEZON", "Tip interval"}, {"OBS1", "Obs"}});
    // Index 4 is the TIPSEZON column, so this line depends on the order of the list passed to
    // Grila just above.
    Grid2->Columns()->Items(4)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Grid2->OnEditButtonClick = [](TObject *)
    {
        if (DBPerisabil)
            DBPerisabil->ComutaTipSezon();
    };
    BAdd1 = Buton(this, "BAdd1", "+", 104);
    BDel1 = Buton(this, "BDel1", "-", 136);
    BAdd2 = Buton(this, "BAdd2", "+", 284);
    BDel2 = Buton(this, "BDel2", "-", 316);
    BAdd1->OnClick = [this](TObject *) { Adauga1(); };
    BDel1->OnClick = [this](TObject *) { Sterge1(); };
    BAdd2->OnClick = [this](TObject *) { Adauga2(); };
    BDel2->OnClick = [this](TObject *) { Sterge2(); };
}

// Attaches the detail tables at show time. Until then the grids have no dataset, and without the
// module they stay empty.
void TFrmPerisabil::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (DBPerisabil)
    {
        DS1->SetDataSet(DBPerisabil->Perisabil1);
        DS2->SetDataSet(DBPerisabil->Perisabil2);
    }
}

void TFrmPerisabil::Adauga1()
{
    if (!DBPerisabil)
        return;
    DBPerisabil->Adauga1();
    // The module handles a refused append itself and returns normally. In that case this call
    // works on the row that is current, not on a new one.
    InEditare(Grid1, DBPerisabil->Perisabil1, "LUNA_FIN");
}

void TFrmPerisabil::Sterge1()
{
    if (DBPerisabil)
        DBPerisabil->Sterge1();
}

void TFrmPerisabil::Adauga2()
{
    if (!DBPerisabil)
        return;
    DBPerisabil->Adauga2();
    // The end month is selected because the start is computed by the module and the end is what
    // the user decides.
    InEditare(Grid2, DBPerisabil->Perisabil2, "LUNA_FIN");
}

void TFrmPerisabil::Sterge2()
{
    if (DBPerisabil)
        DBPerisabil->Sterge2();
}
