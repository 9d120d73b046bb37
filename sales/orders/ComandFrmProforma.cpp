// The order window's pro-forma: shown on request over a copy of the order, or kept hidden beside a client order
// whose firm applies the sales documents' automatic discounts to orders ("ModAplicProcDisc" 2).
#include "sales/orders/ComandFrm.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/FakeCmd.h"
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/Forms.h"

void TFrmComenzi::CreeazaProformaAscunsa()
{
    TComandDB *m = Modul();
    if (EFakeCmd || !m || TipDoc() != 18 || Constanta("ModAplicProcDisc") != 2)
        return;
    EFakeCmd = new TEFakeCmd(Application, m->ComandTable, m->Comand1);
    EFakeCmd->Ascuns = true;
    EFakeCmd->DupaPUReal = [this] { CheckCreditAcordat(); };
}

void TFrmComenzi::ElibereazaProforma()
{
    // the copy writes its coefficients into the stored order as it goes
    Elibereaza(EFakeCmd);
}

void TFrmComenzi::ProformaPreiaComanda(bool Discount)
{
    if (!EFakeCmd)
        return;
    EFakeCmd->PreiaDePeOriginalComanda();
    EFakeCmd->PreiaDePeOriginalComanda1();
    if (Discount)
        EFakeCmd->AplicaDiscountAutomat();
}

void TFrmComenzi::BProformaClick(TObject *)
{
    if ((HI("Listat") & 2) != 0 &&
        MultiLangMsgDlg("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    if (EFakeCmd)
    {
        EFakeCmd->RecalculTotaluri();
        EFakeCmd->Show();
        return;
    }
    TComandDB *m = Modul();
    EFakeCmd = new TEFakeCmd(Application, m->ComandTable, m->Comand1);
    EFakeCmd->DupaPUReal = [this] { CheckCreditAcordat(); };
    // freed also when the window fails
    struct Gata
    {
        TFrmComenzi *f;
        ~Gata() { f->ElibereazaProforma(); }
    } gata{this};
    EFakeCmd->PreiaDePeOriginalComanda();
    EFakeCmd->PreiaDePeOriginalComanda1();
    if (BMoneda)
        EFakeCmd->BtnMoneda->SetLookupSource(BMoneda->LookupSource());
    if (Constanta("DiscProforma") == 2)
        EFakeCmd->RecalculTotaluri();
    else
        EFakeCmd->AplicaDiscountAutomat();
    EFakeCmd->ShowModal();
}
