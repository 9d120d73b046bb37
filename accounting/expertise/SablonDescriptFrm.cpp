// The descriptor template window: the name and descriptor, the values' grid with the equal split on the
// percentage title and the value choice from the descriptor's values.
#include "accounting/expertise/SablonDescriptFrm.h"

#include "accounting/expertise/NSablonDescriptDB.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Edits one descriptor template: the header record reaches the controls through MainSource and the
// value lines through dsSablon1, both from the DBSablonDescript module, which may be null. The
// header's descriptor is copied into DBDescriptori->CodDescriptor and DCValori is then
// reconnected, so the value search works for that descriptor. Values picked in the search come
// back through ChooseValoare, which hands them to AdaugaValoare, and DePeButonuDinGrila tells
// whether they replace the current line or add one. Changing the descriptor empties the lines
// before the search follows it.
TDataSet *Antet() { return DBSablonDescript ? DBSablonDescript->sablonDescript : nullptr; }
TDataSet *Linii() { return DBSablonDescript ? DBSablonDescript->sablonDescript1 : nullptr; }
} // namespace

TFrmSablonDescript::TFrmSablonDescript(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSablonDescript");
    CreateTitleBar();
    SetCaption("Sabloane pentru descriptori");
    SetClientSize(560, 420);
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // the window keeps the descriptors' module while it lives: the values view follows its descriptor
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, Qlv32_MainSQLConnection);
    auto fisa = [](TComponent *o) -> TComponent * { return new TFrmDescriptori(o); };
    DCDescript = new TCardLookup<TDBDescriptori>(
        this, "DCDescript", DBDescriptori, &TDBDescriptori::Make, principala,
        [](TDBDescriptori *m) { return m->ViewMic; }, fisa);
    DCValori = new TCardLookup<TDBDescriptori>(
        this, "DCValori", DBDescriptori, &TDBDescriptori::Make, principala,
        [this](TDBDescriptori *m)
        {
            TQlvDBDataViewInfo *v = m->ViewMic1;
            v->OnChoose = [this](QChar &, TDataSet *d, bool &c) { ChooseValoare(d, c); };
            v->MultiSelect = true;
            v->DecodeFromServerObj = true;
            v->InfoDecodeTable = "DESCRIPTORI1";
            return v;
        },
        fisa);

    auto *sus = CardPanel(this, this, "PHeader", 0, 0, 560, 70);
    sus->SetAlign(alTop);
    EdDen = CardEdit(this, sus, MainSource(), "EdDen", "Denumire sablon", "denumire", 8, 6, 400, 140);
    LDescript = CardLookupButton(this, sus, MainSource(), "LDescript", "Sablon pentru descriptorul: ", "CODDESCRIPTOR",
                                 DCDescript, "CODDESCRIPTOR", "DEN_DESCRIPTOR", 8, 36, 400);

    auto *jos = CardPanel(this, this, "PButoane", 0, 360, 560, 60);
    jos->SetAlign(alBottom);
    bAdd = CardButton(this, jos, "bAdd", "+", 8, 8, 40, 40);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    bDel = CardButton(this, jos, "bDel", "-", 52, 8, 40, 40);
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("QlvDBDefNavigatorToolbar1");
    Navigator->SetParent(jos);
    Navigator->SetBounds(200, 2, 350, 56);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(MainSource());

    dsSablon1 = new TDataSource(this);
    dsSablon1->SetName("dsSablon1");
    auto *mijloc = CardPanel(this, this, "PValori", 0, 70, 560, 290);
    mijloc->SetAlign(alClient);
    auto *titlu = new TLabel(this);
    titlu->SetName("LValori");
    titlu->SetParent(mijloc);
    titlu->SetAlign(alTop);
    titlu->SetCaption("Valorile descriptorului care apartin sablonului");
    gSablon1 = CardGrid(this, mijloc, dsSablon1, "gSablon1", {{"VALOARE", "Valoare descriptor"}, {"PROCENT", "Procent"}},
                        0, 20, 560, 270);
    gSablon1->SetAlign(alClient);
    // Items(0) and Items(1) are positions in the column list given to CardGrid above, VALOARE then
    // PROCENT. Reordering that list means changing both indexes.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(gSablon1->Columns()->Items(0)))
    {
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField("CODDESCRIPTOR1");
        c->SetLookupDisplay("VALOARE");
        c->SetLookupSource(DCValori);
    }
    if (auto *c = dynamic_cast<TQlvDBColumn *>(gSablon1->Columns()->Items(1)))
        c->OnTitleButtonClick = [](TObject *)
        {
            if (DBSablonDescript)
                DBSablonDescript->ImparteEgal();
        };
    gSablon1->OnEditButtonClick = [this](TObject *) { ButonValoare(); };

    if (DBSablonDescript)
    {
        dsSablon1->SetDataSet(DBSablonDescript->sablonDescript1);
        MainSource()->SetDataSet(DBSablonDescript->sablonDescript);
    }
    // The handlers are attached after the datasets, so attaching those does not run them. The
    // first synchronisation with the descriptor comes from DoShow.
    MainSource()->OnDataChange = [this](TObject *, TField *f) { DescriptorSchimbat(f); };
    MainSource()->SetOnRecordChanged([this](TObject *) { UrmeazaDescriptorul(); });
}

// Undoes the constructor in reverse. The lines dataset belongs to a module and not to this window,
// so its source is detached first. Both lookups use views of DBDescriptori, so they let go of it
// before the module allocated in the constructor is released.
TFrmSablonDescript::~TFrmSablonDescript()
{
    dsSablon1->SetDataSet(nullptr);
    DCValori->ReleaseDataConnection();
    DCDescript->ReleaseDataConnection();
    TQlvDBModule::ReleaseModule(DBDescriptori);
}

void TFrmSablonDescript::DoShow()
{
    TQlvDBEditForm::DoShow();
    UrmeazaDescriptorul();
}

// Writes the descriptor into the module first, then drops and reopens the DCValori connection,
// because an open connection would keep the values it was opened with. With no header record the
// previous descriptor stays in force. It relies on the constructor having allocated DBDescriptori.
void TFrmSablonDescript::UrmeazaDescriptorul()
{
    TDataSet *a = Antet();
    if (!a || !a->Active() || a->IsEmpty())
        return;
    DBDescriptori->CodDescriptor = a->Fields(fSD_CodDescriptor)->AsLargeInt();
    DCValori->ReleaseDataConnection();
    DCValori->EnsureConnected();
}

// OnDataChange also arrives with a null Field when the record moves or is refreshed. Such calls
// are ignored here and a record change is served by UrmeazaDescriptorul.
void TFrmSablonDescript::DescriptorSchimbat(TField *Field)
{
    TDataSet *a = Antet();
    if (!Field || !a || Field != a->Fields(fSD_CodDescriptor))
        return;
    const int64_t nou = Field->AsLargeInt();
    // The module still holds the former descriptor, because UrmeazaDescriptorul runs last. Going
    // from 5 to 7 gives vechi 5 and nou 7, so the lines go. Entering 5 again leaves them in place.
    // Calling UrmeazaDescriptorul earlier would make both values equal and keep lines of the old
    // descriptor.
    const int64_t vechi = DBDescriptori ? DBDescriptori->CodDescriptor : 0;
    if (nou != vechi && Linii() && Linii()->Active())
        DBSablonDescript->StergeLiniile();
    UrmeazaDescriptorul();
}

// CanChoose is false on every path: the chosen record enters the template through AdaugaValoare
// and not through the search itself.
void TFrmSablonDescript::ChooseValoare(TDataSet *Ales, bool &CanChoose)
{
    CanChoose = false;
    if (!DBSablonDescript || !Ales || Ales->IsEmpty())
        return;
    DBSablonDescript->AdaugaValoare(Ales->FieldByName("CODDESCRIPTOR1")->AsLargeInt(),
                                    Ales->FieldByName("VALOARE")->AsString(), DePeButonuDinGrila);
}

void TFrmSablonDescript::bAddClick()
{
    auto *p = DCValori->EnsureConnected() ? DCValori->Props() : nullptr;
    if (!p)
        return;
    // Reopens the search after each mrOk, so several values can be added in a row; another result
    // ends the loop. ForteazaToate and the key are set anew for each round. DePeButonuDinGrila is
    // false here, so the values go into new lines.
    for (;;)
    {
        if (TQlvDBDataViewInfo *v = p->Info())
            v->ForteazaToate = true;
        QChar k(13);
        if (p->ShowSearch(k, bAdd, -1, -1, -1) != mrOk)
            break;
    }
    // A line still being inserted when the search ends is dropped, so no unfinished line stays in
    // the template.
    if (Linii() && Linii()->State() == dsInsert)
        Linii()->Cancel();
}

void TFrmSablonDescript::ButonValoare()
{
    auto *p = DCValori->EnsureConnected() ? DCValori->Props() : nullptr;
    if (!p)
        return;
    DePeButonuDinGrila = true;
    // Clears the flag on leaving the method, also when ShowSearch throws. If it stayed true, the
    // next value added with "+" would overwrite the current line.
    struct Reda
    {
        bool &f;
        ~Reda() { f = false; }
    } reda{DePeButonuDinGrila};
    QChar k(13);
    p->ShowSearch(k, gSablon1, -1, -1, -1);
}

void TFrmSablonDescript::bDelClick()
{
    if (Linii() && Linii()->Active() && !Linii()->IsEmpty())
        Linii()->Delete();
}
