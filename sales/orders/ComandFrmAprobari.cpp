// Approval levels of an order: the approvals button builds the levels the lines need and opens their window, the
// order is invoiceable once every level is approved, and once the first level is decided the order's lines, partner
// and state are locked (the level-1 approver keeps a pending order or one sent back for analysis). Also the check of
// the partner's fiscal code at the tax office.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/offers/AprobariCmd.h"

#include "crm/ValidareCF.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

using comandfrm::Cod;
using comandfrm::Informare;

namespace
{
// fixed header positions the module's approval count writes
constexpr int32_t fCOMANDA_Facturabil = 42, fCOMANDA_NrMaxAprobari = 59;
} // namespace

void TFrmComenzi::LeagaAprobari()
{
    Baprobari->OnClick = [this](TObject *s) { BaprobariClick(s); };
    BValidCF->OnClick = [this](TObject *s) { BValidCFClick(s); };
}

// The levels are built first because SetAccesNivelAprobare reads the state of level 1 to decide
// what is locked. An exception or Abort in CheckAprobari skips the refresh, so the access stays as
// it was.
void TFrmComenzi::BaprobariClick(TObject *)
{
    CheckAprobari();
    SetAccesNivelAprobare();
}

// The module counts the levels, DoCheckAprobari works through them and reports in complet whether
// they are all approved, and that result becomes the header's invoiceable mark. The mark is
// written only while the order is being edited; in browse the levels are still checked but the
// header is not touched.
void TFrmComenzi::CheckAprobari()
{
    TComandDB *m = Modul();
    if (Linii()->IsEmpty())
    {
        MultiLangMsgDlg("Comanda nu contine nici un articol", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    TDataSet *h = Antet();
    // a refusal (the value limit of approved supplier orders among them) leaves the invoiceable mark as it was
    const Variant facturabil = h->Fields(fCOMANDA_Facturabil)->Value();
    try
    {
        m->CheckNrAprobari();
    }
    catch (...)
    {
        // Fields can be written only in edit or insert state, so the old mark is put back just
        // then; the rethrow lets the caller see the refusal itself.
        if (h->State() == dsEdit || h->State() == dsInsert)
            h->Fields(fCOMANDA_Facturabil)->SetValue(facturabil);
        throw;
    }
    // Starts as true, so an order that needs no level (nr is 0) comes out invoiceable without
    // DoCheckAprobari being called.
    bool complet = true;
    const int32_t nr = int32_t(h->Fields(fCOMANDA_NrMaxAprobari)->AsLargeInt());
    if (nr >= 1 && m->CMDAprobari)
        DoCheckAprobari(m->CMDAprobari, TipDoc(), nr, DsComand1, complet);
    if (InEditare())
        h->Fields(fCOMANDA_Facturabil)->SetAsInteger(complet ? 1 : 0);
}

// Gives the STARE of the first row with this NIVEL. 0 stands for every case without an answer: no
// module, a closed approvals table, or no row for the level. Callers therefore read 0 as "not
// decided".
int32_t TFrmComenzi::StareAprobareNivel(int32_t Nivel) const
{
    TDataSet *a = Modul() ? Modul()->CMDAprobari : nullptr;
    if (!a || !a->Active())
        return 0;
    // The search runs on a clone with its own position, so the approvals table keeps its current
    // row.
    TMemTable c(nullptr);
    c.CloneCursor(*a, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("NIVEL")->AsLargeInt() == Nivel)
            return int32_t(c.FieldByName("STARE")->AsLargeInt());
    return 0;
}

// Applies the restrictions in numbered steps, and the order matters: the steps for CmdDinNecesar
// and ComPlanifVendrik come after the approval step and close columns it may have left open. The
// column loops start at 1, so the first column is never changed here.
void TFrmComenzi::SetAccesNivelAprobare()
{
    TComandDB *m = Modul();
    if (!m || !Antet() || !Antet()->Active())
        return;
    const int32_t t = TipDoc();
    TDataSet *l = Linii();
    TDBGridColumns *cols = LArtDoc->Columns();
    const bool browse = !InEditare();
    // 1
    if (AprobariCmdFurn || AprobariCmdSub || AprobariCmdCl)
    {
        // Runs before the column loop below, so that the read-only settings made there are the
        // ones that remain.
        if (l && l->Active())
            SetGridSettings();
        const int32_t s1 = StareAprobareNivel(1);
        bool blocat = s1 != 0;
        // Without the level-1 right any state other than 0 locks the order. With it, state 3 stays
        // open too: for state 3 blocat is false for the approver and true for everyone else, while
        // states 1 and 2 lock both.
        if (AccesGranted(PrefixDreptAprobare(t) + "_1"))
            blocat = s1 != 0 && s1 != 3;
        GCmdRez->SetReadOnly(blocat || browse);
        for (TControl *c : {static_cast<TControl *>(bAddArt), static_cast<TControl *>(BDelArt),
                            static_cast<TControl *>(BAddSpec)})
            c->SetEnabled(!blocat && !browse);
        PStare->SetEnabled(!blocat && !browse && !m->ComPlanifVendrik);
        if (m->ComPlanifVendrik)
        {
            bAddArt->SetEnabled(false);
            BDelArt->SetEnabled(false);
        }
        PPart->SetTag(blocat ? -1 : 0);
        // A locked order can still be marked as closed when the constant PermitInchidCmdAprob is
        // 1, but not in browse.
        chInchisa->SetEnabled(!browse && (!blocat || Constanta("PermitInchidCmdAprob") == 1));
        if ((AprobariCmdFurn || AprobariCmdCl) && Pfactaplext)
            Pfactaplext->SetEnabled(HI("Facturabil") == 1 || Antet()->Fields(fCOMANDA_Facturabil)->AsLargeInt() == 1);
        // faraNivel and partial are read from the line the cursor is on, not from the whole order,
        // so the column access worked out below depends on the current line at the time of the
        // call.
        const bool faraNivel = l && l->Active() && !l->IsEmpty() && Cod(l, "FaraNivelAprob") == 1;
        const bool aprobat = m->CompletAprobat() && !faraNivel;
        // A line with 10 accepted and 4 left counts as partial; with 10 left it does not.
        const bool partial = l && l->Active() && !l->IsEmpty() &&
                             comandfrm::Real(l, "RestAcceptat") != comandfrm::Real(l, "CantAcceptat");
        for (int i = 1; i < cols->Count(); ++i)
        {
            TColumn *c = cols->Items(i);
            const String n = UpperCase(c->FieldName());
            if (n == "TERMEN")
            {
                if (t == 8 && AprobariCmdFurn)
                    c->SetReadOnly(aprobat ? !AccesGrantedTermenA : !AccesGrantedTermen);
                else if (t != 8)
                    c->SetReadOnly(!AccesGrantedTermen);
            }
            else if (n == "PU")
            {
                // For type 18 the price closes once the order is fully approved under
                // AprobariCmdCl, otherwise PretReadOnly decides. For type 8 it follows the lock
                // when supplier approvals apply to the line; without them it closes only for a
                // partial line, and only if CheckPretReadOnly is set.
                if (t == 18)
                    c->SetReadOnly(AprobariCmdCl && aprobat ? true : PretReadOnly);
                else if (t == 8)
                    c->SetReadOnly(AprobariCmdFurn && !faraNivel ? blocat : CheckPretReadOnly && partial);
                else
                    c->SetReadOnly(!AccesGrantedTermen);
            }
            else if (blocat)
                c->SetReadOnly(true);
        }
    }
    // 2
    if (CmdDinNecesar)
    {
        // Leaves just the term editable among these columns, whatever the approval step allowed.
        for (int i = 1; i < cols->Count(); ++i)
            if (TColumn *c = cols->Items(i); UpperCase(c->FieldName()) != "TERMEN")
                c->SetReadOnly(true);
        for (TControl *c : {static_cast<TControl *>(PPart), static_cast<TControl *>(BSold),
                            static_cast<TControl *>(BCodFiscal), static_cast<TControl *>(BSediu),
                            static_cast<TControl *>(BPart), static_cast<TControl *>(PanelNrDoc),
                            static_cast<TControl *>(PMoneda), static_cast<TControl *>(BMoneda),
                            static_cast<TControl *>(PButoane), static_cast<TControl *>(bStocMed),
                            static_cast<TControl *>(BDiscount)})
            if (c)
                c->SetEnabled(false);
    }
    // 3
    ConfigComenziDELASubunitati();
    // 4
    if (m->ComPlanifVendrik)
        for (int i = 1; i < cols->Count(); ++i)
            if (TColumn *c = cols->Items(i);
                UpperCase(c->FieldName()) != "CANTACCEPTAT" && UpperCase(c->FieldName()) != "TERMEN")
                c->SetReadOnly(true);
}

void TFrmComenzi::BValidCFClick(TObject *)
{
    if (!TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        return;
    // The first check fills mesaj and is shown as it comes; the second one, by code and partner
    // name, runs whatever the first has answered.
    String mesaj;
    ValideazaCFLaDataANAF(BCodFiscal->Text(), H("DataDoc")->AsDateTime(), mesaj);
    Informare(mesaj);
    ValideazaCodFiscalInBazaRO(BCodFiscal->Text(), BPart->Text());
}
