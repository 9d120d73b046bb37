// The descriptor dialog's distribution templates: a template of the descriptor chosen in its search puts its
// percentages on the values it names, in place of the lines chosen so far.
#include "accounting/expertise/SelDescript.h"

#include "accounting/expertise/NSablonDescriptDB.h"
#include "accounting/expertise/SablonDescriptFrm.h"

#include "nomenclatures/CardLookup.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"

using namespace expert;

// Offers the distribution templates of one descriptor and replaces the dialog's current lines with
// those of the chosen template. CreeazaDcSablon builds the lookup, BSablonClick points it at the
// dialog's descriptor and runs the search, and AplicaSablon reads the template's lines, clears the
// old distribution and enters the new percentages. CodSablon keeps the last template applied, so
// the next search is given it as a start.
TQlvDBDataConnection *CreeazaDcSablon(TComponent *Owner)
{
    return new TCardLookup<TDBSablonDescript>(
        Owner, "dcSablon", DBSablonDescript, &TDBSablonDescript::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBSablonDescript *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSablonDescript(o); });
}

void TESelDescript::BSablonClick()
{
    if (!dcSablon->EnsureConnected())
        return;
    DBSablonDescript->CodDescriptor = CodDescriptor;
    TDataSet *v = dcSablon->DataSet();
    // CodDescriptor is set before the view is reopened, since rows read earlier could belong to
    // another descriptor.
    v->Close();
    v->Open();
    if (v->IsEmpty())
        return;
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return;
    if (TQlvDBDataViewInfo *i = p->Info())
        i->SetCaption(GDescript1->Columns()->Items(0)->Title()->Caption());
    QChar key(13);
    // A result other than 1, or an empty view, leaves the present lines as they are.
    if (p->ShowSearch(key, BSablon, int(CodSablon), -1, -1) != 1 || v->IsEmpty())
        return;
    AplicaSablon(Cod(v, "CODSABLON"));
}

void TESelDescript::AplicaSablon(int64_t Sablon)
{
    CodSablon = Sablon;
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    linii.SetSQLText("SELECT CODDESCRIPTOR1, Procent FROM <OWNER>.sablondescript1  WHERE CodSablon = " +
                     IntToStr(CodSablon) + " ORDER BY CODSABLONDESCRIPT1");
    // The template is read before anything is cleared, so one without lines leaves the
    // distribution untouched.
    linii.Open();
    if (linii.IsEmpty())
        return;
    // every value deselected, every line gone (its amount first given back)
    for (Descript1->First(); !Descript1->Eof(); Descript1->Next())
        if (Cod(Descript1.get(), "Sel") == 1)
            Selecteaza(false);
    while (!Procente->IsEmpty())
    {
        Procente->Last();
        Procente->Edit();
        Procente->FieldByName("Valoare")->SetAsFloat(0);
        Procente->Post();
        Procente->Delete();
    }
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        // A template value that is not among the values in Descript1 is skipped, and its
        // percentage is not shared out among the others.
        if (!Descript1->Locate("CodDescriptor1", V(Cod(&linii, "CODDESCRIPTOR1"))))
            continue;
        Selecteaza(true);
        // The line is created with no share and then filled through Procent, the column a template
        // defines.
        AdaugaLinie(0, 0);
        // the amount follows from the percentage
        Procente->Edit();
        Procente->FieldByName("Procent")->SetAsFloat(Val(&linii, "Procent"));
        Procente->Post();
    }
}
