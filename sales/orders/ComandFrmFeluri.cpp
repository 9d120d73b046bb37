// Kinds of order that change the window while they are edited: a delivery disposition frozen once verified and
// made billable, a car-service order between its client and a management unit, a custody order between client,
// management unit and subunit, an order received from a subunit frozen for the supplier, a client location that
// works only under contract, and the orders sent to the logistics operator.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "integrations/KLG.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"

using comandfrm::Cod;

void TFrmComenzi::LeagaFeluri()
{
    if (DSNParcCom)
        DSNParcCom->SetOnDataChange([this](TObject *s, TField *f) { DSNParcComDataChange(s, f); });
}

// Recomputes the enabled states from the header instead of only switching them off, so it can be
// called again after each change. With Verificat 1 and Facturabil 0 the header controls stay open
// while the line buttons are already closed.
void TFrmComenzi::ConfigDL()
{
    TComandDB *m = Modul();
    const bool dl = m->DispozitieLivrare();
    const bool deschis = !dl || HI("Facturabil") == 0;
    if (PAltele)
        PAltele->SetEnabled(deschis);
    if (!m->FromOportunitate && BPart)
        BPart->SetEnabled(deschis);
    if (TBRezStoc)
        TBRezStoc->SetEnabled(deschis);
    // The two marks lock each other: verification can change only while the order is not billable,
    // and billable only once it is verified. This applies to other kinds of order too, since the
    // return for them comes later.
    if (Verif)
        Verif->SetEnabled(AccesGranted("VERIFCMDCLI") && HI("Facturabil") == 0);
    if (Facturabil)
        Facturabil->SetEnabled(AccesGranted("FACTCMDCLI") && HI("Verificat") == 1);
    // Runs before the line buttons are set below, so for a delivery disposition the states set
    // below have the last word.
    DsComand1RecordChanged(nullptr);
    if (!dl)
        return;
    const bool liniiLibere = HI("Verificat") == 0;
    for (TQlvGlassButton *b : {bAddArt, BDelArt, BAddSpec})
        if (b)
            b->SetEnabled(liniiLibere);
}

void TFrmComenzi::DSNParcComDataChange(TObject *, TField *Field)
{
    if (!Field || UpperCase(Field->FieldName()) != "TIPCOMSA")
        return;
    // ConfigComSA compares the field with OldTipComSA and returns when they are equal, so the old
    // value may be updated only after the call.
    ConfigComSA();
    OldTipComSA = Field->AsInteger();
}

void TFrmComenzi::ConfigComSA()
{
    TDataSet *v = Modul()->NParcCom;
    TField *f = TipDoc() == 92 && v && v->Active() ? v->FindField("TipComSA") : nullptr;
    if (!f)
        return;
    const int32_t tip = f->AsInteger();
    if (tip == OldTipComSA)
        return;
    PPart->SetVisible(tip != 4);
    PGest->SetVisible(tip == 4);
    BProforma->SetVisible(tip != 4);
    TDataSet *h = Antet();
    // The hidden side is zeroed, so the order does not keep both: a change from type 1 to 4 clears
    // Partener and leaves CodGest.
    if (!PPart->Visible())
        comandfrm::Pune(h, "Partener", Variant(0));
    if (!PGest->Visible())
        comandfrm::Pune(h, "CodGest", Variant(0));
    const bool liber = !InEditare() && LunaDeschisa;
    if (TMenuItem *i = Meniu("Generare factura catre client"))
        i->SetEnabled(PPart->Visible() && liber);
    if (TMenuItem *i = Meniu("Generare transfer "))
        i->SetEnabled(PGest->Visible());
    // Only type 3 leaves FaraFactura at 0.
    comandfrm::Pune(h, "FaraFactura", Variant(tip == 3 ? 0 : 1));
}

void TFrmComenzi::ConfigCustodie()
{
    if (TipDoc() != 57)
        return;
    const int32_t tip = int32_t(HI("TipCustodie"));
    if (tip == OldTipCust)
        return;
    TDataSet *h = Antet();
    const int64_t cod = HI("CodComanda");
    // A saved order is checked against its previous type: type 2 looks for transfers, other types
    // for invoices. An order without a positive code skips the check.
    if (cod > 0)
    {
        const bool implicat = OldTipCust == 2 ? AmTransferLaComandaGestuni(cod) : AmFacturaIesireLaComanda(cod);
        if (implicat)
        {
            comandfrm::Eroare("Document implicat in tranzactii");
            // The old type goes back before Abort, which ends the handling by a silent exception,
            // so the clearing below does not run. OldTipCust still matches the restored value, and
            // a repeated call returns at once.
            comandfrm::Pune(h, "TipCustodie", Variant(OldTipCust));
            Abort();
        }
    }
    // Codes chosen under the previous type are cleared before the panels switch.
    for (const char *c : {"Partener", "CodGest", "SubunitSursa", "CodIes"})
        comandfrm::Pune(h, c, Variant(0));
    PPart->SetVisible(tip == 1);
    PGest->SetVisible(tip == 2);
    PSubunit->SetVisible(tip == 3);
    OldTipCust = tip;
    if (BSursa)
        BSursa->SetLookupSource(tip == 2 ? DCTransf : DCIesiri);
}

void TFrmComenzi::ConfigComenziDELASubunitati()
{
    if (TipDoc() != 44 || HI("SubunitSursa") != g_SubunitateDoc || Constanta("CmdDeLaSubModif") == 1)
        return;
    // These controls are only switched off here; nothing in this method enables them again.
    for (TControl *c : {static_cast<TControl *>(PanelNrDoc), static_cast<TControl *>(BMoneda),
                        static_cast<TControl *>(BBanca), static_cast<TControl *>(RCurs),
                        static_cast<TControl *>(BAddSpec), static_cast<TControl *>(bAddArt),
                        static_cast<TControl *>(BDelArt), static_cast<TControl *>(BSubcareComanda)})
        if (c)
            c->SetEnabled(false);
    for (const char *c : {"DenObiect", "CantComandat", "RestAcceptat"})
        ColoanaReadOnly(c, true);
}

void TFrmComenzi::CheckFaraAlegere()
{
    if (TipDoc() != 18)
        return;
    // Both settings follow the contract in both directions, so moving to a location without one
    // reopens the column and the add button.
    const bool contract = SediuCuContract == 1;
    ColoanaReadOnly("DenObiect", contract);
    if (bAddArt)
        bAddArt->SetVisible(!contract);
}

void TFrmComenzi::DoExportVUZ()
{
    const int32_t t = TipDoc();
    if (t != 8 && t != 18 && t != 44)
        return;
    // Only the value 1 selects the test environment; any other value, zero included, sends to
    // production.
    std::unique_ptr<TKLG> klg = TKLG::Create(Constanta("TipMediuVUZ") == 1 ? tmTest : tmProductie);
    klg->CreateXMLFile(t == 8 ? TKLGInbound : TKLGOutbound, HI("CodComanda"), t);
}
