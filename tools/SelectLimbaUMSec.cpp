// The language and secondary-unit choosers.
#include "tools/SelectLimbaUMSec.h"

#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"

namespace
{
// Opens search windows for a language or a secondary unit and hands the picked row to the owner's
// callback. Both choosers hold a nomenclature module, take a view from it and hook that view's
// choose and before-search events. Execute stores the request, reopens the view and shows the
// window; the before-search event moves to the last pick, and the choose event copies the row and
// calls back. The unit chooser also sets the main unit on the server and in DBUm before it reopens
// its view.
void Reopen(TDataSet *v)
{
    if (!v)
        return;
    v->Close();
    v->Open();
}

void Locate(TDataSet *d, const String &field, int64_t code)
{
    // Code 0 means nothing has been picked yet, so the cursor stays where opening the view left
    // it.
    if (d && d->Active() && code != 0)
        d->Locate(field, Variant(static_cast<long long>(code)));
}

// Creates the view's search window, captions it and shows it aligned to the control: no hidden column, no
// initial code, no help context.
void Arata(TQlvDBDataViewProps *p, QChar Key, TControl *Control, const String &Caption)
{
    if (!p)
        return;
    p->CreateSearch();
    if (p->Info())
        p->Info()->SetCaption(Caption);
    p->ShowSearch(Key, Control, -1, -1, -1);
}
} // namespace

void SetUMPrincipala(int64_t CodUM)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.SETUMPRINCIPALA");
    // A procedure without a result: its argument is parameter 0, whereas GETDENUM below returns
    // its result in 0 and takes the argument in 1.
    sp.Params()[0].SetAsLargeInt(CodUM);
    sp.ExecProc();
}

String GetDenUMPrincipala(int64_t CodUM)
{
    if (CodUM == 0)
        return String();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_UMSEC.GETDENUM");
    sp.Params()[1].SetAsLargeInt(CodUM);
    sp.ExecProc();
    return sp.Params()[0].AsString();
}

TSelectLimba::TSelectLimba()
{
    // Paired with ReleaseModule in the destructor; the view taken from the module below is owned
    // by this object.
    TQlvDBModule::AllocModule(DBLimba, &TDBLimba::Make, Qlv32_MainSQLConnection);
    DBLimba->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmLimba(o); });
    DBLimba->LimbaTable->OnNewRecord = [this](TDataSet *d) { OnNewLimba(d); };
    FViewModul = DBLimba->ViewMic->GetView(0);
    SetViewLimba(FViewModul);
}

TSelectLimba::~TSelectLimba()
{
    // The view goes first, while the module it came from is still held.
    delete FViewModul;
    if (DBLimba)
    {
        // The handler captures this and the table belongs to the module, which may outlive the
        // chooser, so it must be cleared before release.
        DBLimba->LimbaTable->OnNewRecord = nullptr;
        TQlvDBModule::ReleaseModule(DBLimba);
    }
}

// FViewModul stays the owned view; a view passed in from outside is only hooked and is not deleted
// by this class.
void TSelectLimba::SetViewLimba(TDataSet *View)
{
    FViewLimba = View;
    FLimbaProps = View ? GetDataViewProps(View) : nullptr;
    if (!FLimbaProps)
        return;
    FLimbaProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseLimba(d, ok); };
    FLimbaProps->BeforeShowSearch = [this](TObject *, TDataSet *d) { ViewLimbaBeforeSearch(d); };
}

void TSelectLimba::Execute(QChar Key, TControl *Control, TChooserNotify OnSelect)
{
    FKey = Key;
    FControl = Control;
    FOnSelection = std::move(OnSelect);
    Reopen(FViewLimba);
    // Without view props there is no window to show, so the view is only placed on the last pick
    // and OnSelect is not called from here.
    if (FLimbaProps)
        Arata(FLimbaProps, FKey, FControl, "Limbi");
    else
        ViewLimbaBeforeSearch(FViewLimba);
}

void TSelectLimba::ViewLimbaBeforeSearch(TDataSet *DataSet)
{
    Locate(DataSet, "CodLimba", FCurrentLimba);
}

void TSelectLimba::ChooseLimba(TDataSet *DataSet, bool &Final)
{
    Final = true;
    FCodLimba = DataSet->FieldByName("CodLimba")->AsLargeInt();
    FDenLimba = DataSet->FieldByName("DenLimba")->AsString();
    // Remembered as the start row of the next search; it is set before the callback, which may
    // already read it.
    FCurrentLimba = FCodLimba;
    if (FOnSelection)
        FOnSelection(DataSet);
}

void TSelectLimba::OnNewLimba(TDataSet *DataSet)
{
    DataSet->Fields(0)->SetAsLargeInt(FCodLimba);
}

void TSelectUMSec::Execute(QChar Key, TControl *Control, int64_t UMPrincipala, TChooserNotify OnSelect)
{
    FKey = Key;
    FControl = Control;
    FUMPrincipala = UMPrincipala;
    FOnSelection = std::move(OnSelect);
    // The server's main unit must be set before Reopen, since the view lists the secondary units
    // of that unit.
    SetUMPrincipala(UMPrincipala);
    FDenUMPrincipala = GetDenUMPrincipala(UMPrincipala);
    if (DBUm)
    {
        DBUm->DenUMPrincipala = FDenUMPrincipala;
        DBUm->SetUMPrincipala(UMPrincipala);
    }
    Reopen(FViewUMSec);
    if (FUMSecProps)
        Arata(FUMSecProps, FKey, FControl, "Unitati de masura");
    else
        ViewUMSecBeforeSearch(FViewUMSec);
}

TSelectUMSec::TSelectUMSec()
{
    TQlvDBModule::AllocModule(DBUm, &TDBUm::Make, Qlv32_MainSQLConnection);
    DBUm->ViewUmSecObiectCurent->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmUMSec(o); });
    DBUm->DBMUmSec->OnNewRecord = [this](TDataSet *d) { OnNewUMSec(d); };
    FViewModul = DBUm->ViewUmSecObiectCurent->GetView(0);
    SetViewUMSec(FViewModul);
}

TSelectUMSec::~TSelectUMSec()
{
    delete FViewModul;
    if (DBUm)
    {
        DBUm->DBMUmSec->OnNewRecord = nullptr;
        TQlvDBModule::ReleaseModule(DBUm);
    }
}

void TSelectUMSec::SetViewUMSec(TDataSet *View)
{
    FViewUMSec = View;
    FUMSecProps = View ? GetDataViewProps(View) : nullptr;
    if (!FUMSecProps)
        return;
    FUMSecProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseUMSec(d, ok); };
    FUMSecProps->BeforeShowSearch = [this](TObject *, TDataSet *d) { ViewUMSecBeforeSearch(d); };
}

void TSelectUMSec::ViewUMSecBeforeSearch(TDataSet *DataSet)
{
    Locate(DataSet, "CodUM1", FCurrentUMSec);
}

void TSelectUMSec::ChooseUMSec(TDataSet *DataSet, bool &Final)
{
    Final = true;
    // One code goes to two fields: the result for the owner and the start row of the next search.
    FUMSec = FCurrentUMSec = DataSet->FieldByName("CodUM1")->AsLargeInt();
    FDenUMSec = DataSet->FieldByName("Den_UM1")->AsString();
    FParitate = DataSet->FieldByName("Paritate")->AsFloat();
    FZecimale = DataSet->FieldByName("Zecimale")->AsInteger();
    if (FOnSelection)
        FOnSelection(DataSet);
}

void TSelectUMSec::OnNewUMSec(TDataSet *DataSet)
{
    // A row added from the search window is tied to the main unit given to the last Execute;
    // before the first Execute that is 0.
    DataSet->Fields(1)->SetAsLargeInt(FUMPrincipala);
    DataSet->Fields(2)->SetAsInteger(1);
}
