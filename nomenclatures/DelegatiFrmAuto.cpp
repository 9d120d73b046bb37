// The delegate card's vehicles: the fleet's motorised vehicles and the vehicles of the chosen employee.
#include "nomenclatures/DelegatiFrm.h"

#include "assets/ParcAutoDB.h"
#include "nomenclatures/CardLookup.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

namespace
{
// Fills the delegate's vehicle from the fleet module, by a free choice or from the vehicles of the
// chosen employee. LeagaAuto has to run first, because it creates the two lookups and hooks up the
// button. Both ways end in the helper here, which takes the code and, where the view has it, the
// registration number from the current row and hands them to PreiaAuto.
void Preia(TFrmDelegati *f, TDataSet *d)
{
    TField *nr = d->FindField("NRINREG");
    f->PreiaAuto(d->FieldByName("CODNPARCAUT")->AsLargeInt(), nr ? nr->AsString() : String());
}
} // namespace

// The two lookup pointers are null until this has run, and the methods below use them without a
// test.
void TFrmDelegati::LeagaAuto()
{
    DCAuto = new TCardLookup<TParcAutoDB>(this, "DCAuto", ParcAutoDB, &TParcAutoDB::Make,
                                          [] { return Qlv32_MainSQLConnection; },
                                          [](TParcAutoDB *p) { return p->ViewMicMasini; });
    DCAutoSofer = new TCardLookup<TParcAutoDB>(this, "DCAutoSofer", ParcAutoDB, &TParcAutoDB::Make,
                                               [] { return Qlv32_MainSQLConnection; },
                                               [](TParcAutoDB *p) { return p->ViewMicSofer; });
    BtnAuto->OnClick = [this](TObject *) { BtnAutoClick(); };
}

void TFrmDelegati::BtnAutoClick()
{
    TQlvDBMasterTable *t = DelegatiDB ? DelegatiDB->NPartTRTable : nullptr;
    if (!t)
        return;
    // Connecting comes before the view and the data set are asked for; if either is still missing,
    // the click does nothing.
    DCAuto->EnsureConnected();
    TQlvDBDataViewProps *p = DCAuto->Props();
    if (!p || !DCAuto->DataSet())
        return;
    QChar k(13);
    p->CreateSearch();
    if (p->ShowSearch(k, BtnAuto, -1, t->FieldByName("CODAUTO")->AsLargeInt(), -1) == mrOk)
        Preia(this, DCAuto->DataSet());
}

// The case is chosen by the number of rows: none changes nothing, one is taken without asking, and
// several open a search whose cancel keeps the vehicle already on the delegate.
void TFrmDelegati::AutoSofer()
{
    if (!DelegatiDB || !DelegatiDB->NPartTRTable)
        return;
    DCAutoSofer->EnsureConnected();
    TDataSet *d = DCAutoSofer->DataSet();
    TQlvDBDataViewProps *p = DCAutoSofer->Props();
    if (!d || !p)
        return;
    // the driver changed on the server: the view is read again
    d->Close();
    d->Open();
    if (d->IsEmpty())
        return;
    // Going to the last row makes a data set that fetches in blocks read to its end, so
    // RecordCount does not mistake a first block for the whole.
    d->Last();
    if (d->RecordCount() == 1)
    {
        Preia(this, d);
        return;
    }
    d->First();
    QChar k(13);
    p->CreateSearch();
    if (p->ShowSearch(k, BtnAuto, -1, -1, -1) == mrOk)
        Preia(this, d);
}
