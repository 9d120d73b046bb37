// The sales screen's keys and payment commands: F3 to F6, the amount of a payment mode, the change due, the
// rights a receipt with lines needs to be left or abandoned, and the client's balance.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/CRestPlata.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"

#include "accounting/treasury/CSitDatorii.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvAlphaKeys.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
int64_t ConstComenzi(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

void TEmulareFrm::PasBonNou()
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    FBonNouPornit = m->Emulare->Fields(fEMULARE_IDBon)->AsLargeInt();
    if (ConstComenzi("EmulPlusVerde") == 1)
        btAnvAddClick();
    else if (BonNouF3)
    {
        BScanare->SetDown(!BScanare->Down());
        BScanare->Click();
    }
}

void TEmulareFrm::Activate()
{
    TQlvDBEditForm::Activate();
    AllowFiltruVid = (GetDrepturiCodExtern("ARTICOLE") & 32) != 0;
    if (Activated)
        return;
    // marked first: the picker "+" opens activates the screen again when it closes
    Activated = true;
    TEmulareDB *m = Modul();
    // a receipt the navigator's add has already started is not started again
    if (m && m->Emulare->Active() && m->Emulare->NetState() == dsNetInsert && !m->FromFactura && !m->FromComanda &&
        m->Emulare->Fields(fEMULARE_IDBon)->AsLargeInt() != FBonNouPornit)
        PasBonNou();
}

void TEmulareFrm::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    const bool scanare = FModScanare == 1;
    switch (Key)
    {
    case VK_F3:
        BScanare->SetDown(!BScanare->Down());
        BScanare->Click();
        Key = 0;
        break;
    case VK_F4:
        if (scanare)
        {
            ECant->Click();
            Key = 0;
        }
        break;
    case VK_F5:
        if (!scanare)
        {
            if (gModPlata->CanFocus())
                gModPlata->SetFocus();
            Key = 0;
        }
        break;
    case VK_F6:
        if (!scanare)
        {
            BCalculRestClick();
            Key = 0;
        }
        break;
    default:
        break;
    }
    if (Key != 0)
        TQlvDBEditForm::KeyDown(Key, Shift);
}

bool TEmulareFrm::IsBonMasa(int32_t TipPlata) const
{
    TEmulareDB *m = Modul();
    const int32_t model = m ? int32_t(m->Tag()) : 0;
    if (model == emSapel || model == emXKube)
        return TipPlata == 3;
    if (model == emAclas)
        return TipPlata == 1;
    return false;
}

void TEmulareFrm::gModPlataEditButtonClick()
{
    TEmulareDB *m = Modul();
    if (!m || m->Emulare2->IsEmpty())
        return;
    // Stand-in: cash-register emulation (CheckPreturiPromo): promotional prices are not applied first
    TDataSet *p = m->Emulare2;
    const double total = m->Emulare->Fields(fEMULARE_Valoare)->AsFloat();
    const int32_t tip = p->Fields(fEMULARE2_TipPlata)->AsInteger();
    if (p->State() == dsEdit || p->State() == dsInsert)
        p->Post();
    if (IsBonMasa(tip))
    {
        // Stand-in: cash-register emulation (DoCalcBonMAsa): the meal-voucher calculator is not built; the row
        // keeps its amount
        return;
    }
    TMemTable *c = m->Emulare2->Clone();
    for (c->Last(); !c->Bof();)
    {
        c->Edit();
        c->Fields(fEMULARE2_Valoare)->SetAsFloat(0);
        c->Post();
        if (c->RecNo() <= 1)
            break;
        c->Prior();
    }
    for (c->First(); !c->Eof(); c->Next())
        if (c->Fields(fEMULARE2_TipPlata)->AsInteger() == tip)
        {
            c->Edit();
            c->Fields(fEMULARE2_Valoare)->SetAsFloat(total);
            c->Post();
            break;
        }
}

void TEmulareFrm::BCalculRestClick()
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    TDataSet *p = m->Emulare2;
    if (p->State() == dsEdit || p->State() == dsInsert)
        p->Post();
    double altele = 0;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*p);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fEMULARE2_TipPlata)->AsInteger() > 0)
                altele += c.Fields(fEMULARE2_Valoare)->AsFloat();
    }
    ArataRestPlata(QlvRound(m->Emulare->Fields(fEMULARE_Valoare)->AsFloat() - altele, 2));
}

void TEmulareFrm::ArtNavigatorBeforeOperation(int32_t Operatie)
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    const bool cuLinii = m->Emulare1->Active() && !m->Emulare1->IsEmpty();
    switch (Operatie)
    {
    case nopAppend:
    case nopNext:
    case nopPrev:
        if (m->Emulare->NetState() == dsNetInsert && cuLinii && !m->DreptDeModificare("AutoPost"))
            Abort();
        break;
    case nopPost:
        if (m->Emulare1->State() == dsEdit || m->Emulare1->State() == dsInsert)
            m->Emulare1->Post();
        // Stand-in: cash-register emulation (CheckPreturiPromo): promotional prices are not applied on save
        if (!m->FromFactura && !m->FromComanda && (AtentionareDiscount == 1 || AtentionareDiscount == 3) && DiscObj &&
            !OperatorAtentionat)
        {
            const bool da =
                AtentionareDiscount == 3 ||
                MultiLangMsgDlg("Nu ai aplicat discount la acest bon.##Lansez automat procedura de calcul discount ?",
                                String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
            if (da)
                BAllDiscClick();
            OperatorAtentionat = true;
        }
        break;
    case nopCancel:
        if (ConstComenzi("AllowRenuntBonRetail") != 1 && cuLinii && !m->DreptDeModificare("Cancel"))
            Abort();
        break;
    default:
        break;
    }
}

void TEmulareFrm::BAllDiscClick()
{
    TEmulareDB *m = Modul();
    if (!m || !DiscObj || DiscUnicBon != 0 || m->Emulare->NetState() == dsNetBrowse || m->FromFactura ||
        m->FromComanda)
        return;
    if (ConstComenzi("DiscEmulFaraParola") == 2 && !AccesSupervizor("Discount ALL", String()))
        return;
    TDataSet *l = m->Emulare1, *h = m->Emulare;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    auto nr = [h](int Camp) { return h->Fields(Camp)->AsFloat(); };
    const double document = nr(fEMULARE_Valoare) + nr(fEMULARE_ValoareDiscount);
    DiscObj->FCodPart = h->Fields(fEMULARE_CodPart)->AsLargeInt();
    DiscObj->FValoareFacturata =
        ValCuTVA4 == 1 ? document - nr(fEMULARE_TVATotal) - nr(fEMULARE_TVADiscount) : document;
    DiscObj->FValoareDocument = document;
    DiscObj->FCodLocatie = h->Fields(fEMULARE_CodLocatie)->AsLargeInt();
    DiscObj->FDistantaClient = GetDistantaSediu(DiscObj->FCodLocatie);
    DiscObj->FDataReferintaDoc = h->Fields(fEMULARE_DataBon)->AsDateTime();
    DiscObj->FZilePlata = 0;
    DiscObj->FVolumTranzactii =
        DiscObj->GetVolTranzForDiscount(h->Fields(fEMULARE_CodEmulare)->AsLargeInt(), 16,
                                        int32_t(ConstComenzi("VolTranzactii"))) +
        nr(fEMULARE_Valoare);
    DiscObj->CalculDiscounturiAutomate(discColoana, false);
}

void TEmulareFrm::ECantClick()
{
    // the scan field gets the focus back whatever the keyboard does
    struct Focus
    {
        TEmulareFrm *f;
        ~Focus()
        {
            if (f->ECodBare->Visible() && f->ECodBare->CanFocus())
                f->ECodBare->SetFocus();
        }
    } focus{this};
    String text;
    const int r = TFrmAlphaKeys::Execute("Cantitate", false, true, nullptr, nullptr, text, this, String());
    if (r != 1 || Trim(text).isEmpty())
        text = "1";
    ECant->SetCaption(Trim(text));
}

void TEmulareFrm::BSoldClick()
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    TDataSet *h = m->Emulare;
    if (h->Fields(fEMULARE_CodPart)->AsLargeInt() == 0)
        if (auto *client = dynamic_cast<TQlvDBLookup *>(FindComponent("BpartFidelizare")))
            client->Click();
    const int64_t part = h->Fields(fEMULARE_CodPart)->AsLargeInt();
    if (part < 1)
        return;
    double sold = 0, comercial = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdClient, part, 0, h->FieldByName("DataBon")->AsDateTime(), sold, comercial, depasire, facturi,
                       zile, true, 0, false, int32_t(ConstComenzi("LimitaCredCMD")), blocare, 0, false);
}

void TEmulareFrm::BIncasClick()
{
    // Stand-in: sales totals of a register (TETotalVanzari): the register's sales totals window is not built;
    // nothing is shown
}
