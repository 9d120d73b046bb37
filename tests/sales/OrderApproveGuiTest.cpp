// The order window's approval levels over the sandbox, shown offscreen: the approvals button on an order without
// lines and on one needing no level; the lock once the first level is decided (lines, partner, columns), the
// level-1 approver's own pending or re-analysed order, closing a locked order, the term of a fully approved supplier
// line; the fiscal-code check stopping on a missing partner or date.
#include "tests/sales/OrderWindowFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
class OrderApprove : public OrderWindow
{
protected:
    void Drept(const String &Cod)
    {
        DrepturiAccess->Append();
        DrepturiAccess->Fields(0)->SetAsString(Cod);
        DrepturiAccess->Fields(1)->SetAsInteger(63);
        DrepturiAccess->Post();
    }
    void Nivel(int Nivel, int Stare)
    {
        TDataSet *a = m->CMDAprobari;
        a->Append();
        a->FieldByName("NIVEL")->SetAsInteger(Nivel);
        a->FieldByName("STARE")->SetAsInteger(Stare);
        a->Post();
    }
    // A new order of the kind with approvals on, one line, its first level in that state; the lock applied.
    void Ordin(int32_t Tip, int Stare, const char *Constanta)
    {
        Seteaza(Constanta, "1");
        Fereastra(Tip);
        Linie([](TDataSet *d) { d->FieldByName("TipLinie")->SetAsString("="); });
        if (Stare >= 0)
            Nivel(1, Stare);
        f->SetAccesNivelAprobare();
    }
};
} // namespace

TEST_F(OrderApprove, TheFirstLevelDecidedLocksTheOrderExceptForItsApprover)
{
    struct Caz
    {
        const char *nume;
        int stare;
        bool dreptNivel1;
        bool blocat;
    };
    Seteaza("PermitInchidCmdAprob", "0");
    for (const Caz &c : {Caz{"pending", 0, false, false}, Caz{"approved", 1, false, true},
                         Caz{"rejected", 2, false, true}, Caz{"re-analysis", 3, false, true},
                         Caz{"re-analysis, the level-1 approver", 3, true, false},
                         Caz{"approved, the level-1 approver", 1, true, true}})
    {
        SCOPED_TRACE(c.nume);
        Drepturi({});
        if (c.dreptNivel1)
            Drept("APROBCMDC_1");
        Ordin(18, c.stare, "AprobariCmdCl");
        EXPECT_EQ(f->bAddArt->Enabled(), !c.blocat);
        EXPECT_EQ(f->BDelArt->Enabled(), !c.blocat);
        EXPECT_EQ(f->PPart->Tag(), c.blocat ? -1 : 0) << "the partner lookups refuse to open";
        EXPECT_EQ(Editabil("CantAcceptat"), !c.blocat);
        EXPECT_EQ(f->GCmdRez->ReadOnly(), c.blocat);
        EXPECT_EQ(f->chInchisa->Enabled(), !c.blocat);
    }
    // a locked order can still be closed with the constant
    Drepturi({});
    Seteaza("PermitInchidCmdAprob", "1");
    Ordin(18, 1, "AprobariCmdCl");
    EXPECT_FALSE(f->bAddArt->Enabled());
    EXPECT_TRUE(f->chInchisa->Enabled());
}

// The term of a supplier line once every level is approved: only with the special right.
TEST_F(OrderApprove, AFullyApprovedSupplierLinesTermNeedsTheSpecialRight)
{
    for (bool special : {true, false})
    {
        SCOPED_TRACE(special);
        Drepturi(special ? std::set<String>{} : std::set<String>{"EDITSPECIALTERMENCF"});
        Ordin(8, 1, "AprobariCmdFurn");
        EXPECT_EQ(Editabil("Termen"), special);
        EXPECT_FALSE(Editabil("PU")) << "locked with the first level decided";
    }
    // pending: the ordinary right to the term decides
    Drepturi({"EDITSPECIALTERMENCF"});
    Ordin(8, 0, "AprobariCmdFurn");
    EXPECT_TRUE(Editabil("Termen"));
}

TEST_F(OrderApprove, TheApprovalsButtonNeedsLinesAndAnOrderWithoutLevelsIsInvoiceable)
{
    Seteaza("AprobariCmdCl", "1");
    Fereastra(18);
    Mesaj mesaj;
    ExpectMessage(mesaj);
    EXPECT_THROW(f->BaprobariClick(nullptr), EAbort);
    EXPECT_EQ(mesaj.text, Shown("Comanda nu contine nici un articol"));

    // lines needing no approval: no level, invoiceable at once
    Linie(
        [](TDataSet *d)
        {
            d->FieldByName("TipLinie")->SetAsString("=");
            d->FieldByName("FaraNivelAprob")->SetAsInteger(1);
        });
    H()->Fields(42)->SetAsInteger(0);
    f->BaprobariClick(nullptr);
    EXPECT_EQ(H()->Fields(59)->AsLargeInt(), 0);
    EXPECT_EQ(H()->Fields(42)->AsLargeInt(), 1);
}

TEST_F(OrderApprove, TheFiscalCodeCheckStopsOnAMissingPartnerOrDate)
{
    Fereastra(18);
    Mesaj fara;
    ExpectMessage(fara);
    f->BValidCFClick(nullptr);
    EXPECT_EQ(fara.text, Shown("Nu ai selectat partenerul ..."));
    Pune("Partener", Variant(7001LL));
    H()->FieldByName("DataDoc")->Clear();
    Mesaj data;
    ExpectMessage(data);
    f->BValidCFClick(nullptr);
    EXPECT_EQ(data.text, Shown("Introdu data document !!"));
}
