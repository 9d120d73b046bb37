// The contract window's lines taken over from client orders, supplier invoices and other contracts, each line
// completed by the window's own line routines.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "session/ConstGlobals.h"
#include "sales/orders/NComandDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

namespace preluaricontract
{
// Remembers the menu entry used last on the bar. A sender that is not a menu item leaves the
// earlier entry in place.
void RetineMeniu(TSpeedBtnObj *Bara, TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && Bara)
        Bara->SpeedBTN_LastMenuItem = i;
}

// The source views' module for a take-over; released, the flags cleared and the view closed on every exit.
class TSurse
{
public:
    // The window's flag is only bound here; callers raise it themselves once the importer is
    // built. It is held by reference, so it must outlive this object.
    explicit TSurse(bool &Import) : F(Import)
    {
        TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    }
    ~TSurse()
    {
        // The view comes from the module released below, so it is closed while that module still
        // exists.
        if (V && V->Active())
            V->Close();
        g_ProcTVADoc = -1;
        F = false;
        TQlvDBModule::ReleaseModule(IesRosuDB);
    }
    // A copy would release the module a second time.
    TSurse(const TSurse &) = delete;
    TSurse &operator=(const TSurse &) = delete;
    TDataSet *V = nullptr;

private:
    bool &F;
};
} // namespace preluaricontract

namespace pc = preluaricontract;

// The locals are destroyed in reverse order: the importer first, then the orders' module it works
// with, then the source views. Their declarations must keep this order.
void TFrmContract::PrelArtDePeCmdCliClick(TObject *Sender)
{
    pc::RetineMeniu(SpeedBtnObj, Sender);
    pc::TSurse surse(flgFromImport);
    g_TipDocImportat = 18;
    g_PartDocRosu = 0;
    // The window's address, cut to its low 30 bits, gives a non-negative int that serves as this
    // window's number for the view.
    surse.V = IesRosuDB->VComenziClienti->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    // the orders' module outlives the importer that works with it
    TQlvDBModule::AllocModule(ComandDB, &TComandDB::Make, Qlv32_MainSQLConnection);
    struct TElibereaza
    {
        ~TElibereaza() { TQlvDBModule::ReleaseModule(ComandDB); }
    } elibereaza;
    TImportLiniiDoc imp(Modul()->ContractL, 18, 27, surse.V, bAddSpec, true);
    flgFromImport = true;
    imp.Caption = "``Prelure articole de pe comenzi clienti";
    imp.DocRosu = false;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    imp.DataModule = ComandDB;
    RuleazaImportLinii(imp);
}

void TFrmContract::PreArtDePeIntrClick(TObject *Sender)
{
    pc::RetineMeniu(SpeedBtnObj, Sender);
    DoPreluarearticoledepeintrari(1);
}

void TFrmContract::DoPreluarearticoledepeintrari(int32_t TipDoc)
{
    // 1
    if (Antet()->Fields(hc::DataDoc)->IsNull())
    {
        // Stops before any module is allocated or global set, so there is nothing to undo.
        Mesaj("Introdu mai intai data documentului", 1, false);
        return;
    }
    // 2-3
    pc::TSurse surse(flgFromImport);
    g_TipDocImportat = TipDoc;
    g_PartDocRosu = 0;
    TQlvDBDataViewInfo *info = IesRosuDB->ViesiriInRosu;
    surse.V = info->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    if (TQlvDBDataViewProps *p = GetDataViewProps(surse.V); p && p->Info())
        p->Info()->SetCaption("Facturi intrare");
    // 4-5
    TContractDB *m = Modul();
    TImportLiniiDoc imp(m->ContractL, TipDoc, m->TipDocument(), surse.V, bAddSpec, true);
    flgFromImport = true;
    // Set again when surse is destroyed, so a rate met during one import is not carried into the
    // next.
    g_ProcTVADoc = -1;
    imp.DocRosu = false;
    imp.Caption = "Import facturi intrare";
    // The contract's own module serves this import; no second module is allocated as for the
    // orders.
    imp.DataModule = m;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // 6
    RuleazaImportLinii(imp);
}

void TFrmContract::PreArtDePeContractClick(TObject *Sender)
{
    pc::RetineMeniu(SpeedBtnObj, Sender);
    DoPreluareDinContract(0);
}

void TFrmContract::PreArtDePeContrCadruClick(TObject *Sender)
{
    pc::RetineMeniu(SpeedBtnObj, Sender);
    DoPreluareDinContract(1);
}

void TFrmContract::DoPreluareDinContract(int32_t pCadru)
{
    TContractDB *m = Modul();
    // 1: the contracts of this kind kept the same way; with partner 0 only those without one
    m->TipDoc = m->TipDocument();
    // Only 1 selects contracts without a partner; another value passes -1, which is not taken as
    // partner 0.
    m->CodPart = pCadru == 1 ? 0 : -1;
    // Type, partner and article kind are placed on the module before its view is asked for.
    m->TipArticol = int32_t(HI(hc::TipArticol));
    // 2-3
    TDataSet *v = m->ViewMicImport->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    int64_t cod = 0;
    const bool ales = AlegeContractImport && AlegeContractImport(v, cod);
    // The chosen code has already been copied to cod, so the view is closed on both outcomes
    // before any lines are taken over.
    if (v->Active())
        v->Close();
    if (!ales)
        return;
    // 4-8
    PreiaLiniiContract(cod, false);
}
