// The ticket module's rules over the sandbox: a new ticket's defaults and number of its book, given back on
// cancel; a ticket another session edits is neither edited nor deleted; a taken ticket is edited but not deleted.
#include "tests/retail/weighing/BCARFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

// Exercises the ticket data module itself, without its window, through the append, edit, delete
// and view calls of DBBCAR. Refusals surface as a message, sometimes followed by EAbort, so the
// tests catch the exception and then judge by the text, the table's state and the stored row. The
// session's subunit lives in globals that outlast a test: the fixture saves and restores
// g_SubunitateDoc, and the browse view test does the same for VS.g_Subunitate.
class BCARDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 1;
    }
    void TearDown() override
    {
        g_SubunitateDoc = oldSub;
        BCARTicket::TearDown();
    }
    // A saved ticket, current in the module
    int64_t Salvat()
    {
        // Posts a ticket with a partner and whatever DeSalvat supplies, then returns its code. The
        // table stays on that ticket, which the later NetEdit, NetDelete and NetAppend calls
        // depend on.
        B()->NetAppend();
        B()->FieldByName("CodPartener")->SetAsInteger(1);
        DeSalvat();
        B()->NetPost();
        return I("CodBCAR");
    }
    static TQlvDBDataViewInfo *DBVBCAR() { return DBBCAR->DBVBCAR; }
    int64_t oldSub = 0;
};

TEST_F(BCARDb, ANewTicketTakesItsDefaultsAndTheNextNumberOfItsBook)
{
    for (const bool neoperat : {false, true})
    {
        SCOPED_TRACE(neoperat);
        // Set before the append because Operat is filled from it while the ticket is created, with
        // the opposite value: "1" gives 0 and "0" gives 1.
        Seteaza(95401, "DocNeopBCAR", neoperat ? "1" : "0");
        B()->NetAppend();
        EXPECT_EQ(I("Retur"), 0);
        EXPECT_EQ(I("CodSubunitate"), 1) << "the session's document subunit";
        EXPECT_EQ(I("Operat"), neoperat ? 0 : 1);
        EXPECT_EQ(I("TipBCAR"), 0);
        EXPECT_EQ(I("CarnetDoc"), 88267) << "the tickets' book";
        // Both passes expect 1; the second would get a higher number if the first pass's NetCancel
        // had not returned its own.
        EXPECT_EQ(I("NrDoc"), 1) << "its first free number, given back on cancel";
        EXPECT_EQ(B()->FieldByName("DataDoc")->AsDateTime().Value(), Date().Value());
        EXPECT_EQ(B()->FieldByName("DataAvizIn")->AsDateTime().Value(), Date().Value());
        B()->NetCancel();
    }
}

// Another session edits the ticket in its window (it holds the edit's lock) or a document line took it
TEST_F(BCARDb, ATicketHeldElsewhereIsNeitherEditedNorDeletedATakenOneIsEditedOnly)
{
    const int64_t bon = Salvat();
    TQlvSQLConnection *alta = NewConnection("DEMO", "ana");
    alta->Open();
    struct Caz
    {
        const char *Stare, *Editare, *Stergere;
        // Tells whether the edit begins in spite of the message: a lock held elsewhere stops it,
        // while a taken ticket only warns and goes on.
        bool Editat;
    } const cazuri[] = {
        {"editat", "Documentul este momentan blocat de alt utilizator si nu poate fi editat!",
         "Documentul este momentan blocat de alt utilizator si nu poate fi sters!", false},
        {"preluat", "Documentul a fost preluat si nu mai poate fi editat!",
         "Documentul a fost preluat si nu mai poate fi sters!", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Stare);
        const bool editat = String(c.Stare) == "editat";
        // The two states come from different places: the lock belongs to the other user's session,
        // while the taken mark is simply a document code stored on the ticket.
        if (editat)
            alta->ExecSQL("SELECT lockdoceditat('BCAR', 'CODBCAR', " + IntToStr(bon) + ", 2)");
        else
            Exec("UPDATE bcar SET coddoc1 = 5 WHERE codbcar = " + IntToStr(bon));
        Mesaj m;
        ExpectMessage(m);
        try
        {
            B()->NetEdit();
        }
        catch (const EAbort &)
        {
            // the edit did not begin
        }
        EXPECT_EQ(Shown(m.text), c.Editare);
        EXPECT_EQ(B()->NetState() == dsNetEdit, c.Editat);
        EXPECT_EQ(DBBCAR->Preluat, c.Editat);
        if (B()->NetState() == dsNetEdit)
        {
            // Asked from the other connection, the function returns 1, which shows that NetEdit
            // took a lock visible outside this session.
            EXPECT_EQ(Scalar(alta, "SELECT (pkg_bcar_bcar_blocat(0, " + IntToStr(bon) + ")).quelvar_result"), "1")
                << "this session's edit is another's lock";
            // The edit ends here so that the deletion is tried from the browse state and its
            // refusal comes from the taken mark alone.
            B()->NetCancel();
        }
        Mesaj s;
        ExpectMessage(s);
        try
        {
            B()->NetDelete();
        }
        catch (const EAbort &)
        {
            // refused
        }
        EXPECT_EQ(Shown(s.text), c.Stergere);
        EXPECT_EQ(Val("SELECT count(*) FROM bcar WHERE codbcar = " + IntToStr(bon)), "1");
        // The lock has to go before the next pass, otherwise the taken ticket would be refused as
        // locked and its own message never reached.
        if (editat)
            alta->ExecSQL("SELECT unlockdoceditat('BCAR', " + IntToStr(bon) + ", 2)");
    }
    alta->Close();
}
// After Add with the reminder on, a current ticket with extension rows asks first; No appends nothing
TEST_F(BCARDb, TheExtensionReminderBeforeAnAppendCancelsItOnNo)
{
    const int64_t bon = Salvat();
    Exec("INSERT INTO bcarext (codbcar) VALUES (" + IntToStr(bon) + ")");
    // The flag is raised by hand; together with the extension row just inserted it makes the next
    // append ask its question.
    DBBCAR->AtentieExtBCAR = true;
    String intrebare;
    // The answer is registered before NetAppend because the dialog opens inside that call. The
    // handler keeps the question's text and closes the dialog with No.
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            intrebare = dynamic_cast<TMessageForm &>(d).MsgLAbel->Caption();
            d.SetModalResult(mrNo);
        });
    try
    {
        B()->NetAppend();
    }
    catch (const EAbort &)
    {
        // no new ticket
    }
    EXPECT_EQ(Shown(intrebare), "Ai completat datele pe 'Informatii suplimentare BCA'?");
    EXPECT_NE(B()->NetState(), dsNetInsert);
    EXPECT_FALSE(DBBCAR->AtentieExtBCAR) << "asked once";
    B()->NetAppend();
    EXPECT_EQ(B()->NetState(), dsNetInsert) << "the next append goes on";
    B()->NetCancel();
}

TEST_F(BCARDb, TheListViewOffersTheSavedTicket)
{
    const int64_t bon = Salvat();
    // A view that is already open is closed and opened again, so that its rows are read after the
    // ticket was saved.
    TDataSet *v = DBBCAR->V_LISTA_BCAR->GetView(1);
    if (v->Active())
        v->Close();
    v->Open();
    EXPECT_TRUE(v->Locate("CODBCAR", Variant(static_cast<long long>(bon))));
    v->Close();
}

// The browse view: the session subunit's tickets (the dedicated ones at the head office), the working month with
// "BCARpeLuna", the kind's text and the taken mark
TEST_F(BCARDb, TheBrowseViewKeepsTheSessionsSubunitsAndMonthAndNamesKindAndTakeOver)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (3, 'Depozit 3') ON CONFLICT DO NOTHING");
    // Each row differs where the view must tell them apart: 9602 is of February and carries a
    // document code, so it counts as taken, and 9603 belongs to subunit 1.
    Exec("INSERT INTO bcar (codbcar, codsubunitate, tipbcar, datadoc, coddoc1, nrdoc) VALUES "
         "(9601, 3, 0, DATE '2024-01-10', NULL, 1), (9602, 3, 6, DATE '2024-02-10', 5, 2), "
         "(9603, 1, 3, DATE '2024-01-12', NULL, 3)");
    auto randuri = [&]
    {
        // The view's text is rebuilt on every call, so it follows the subunit and constant set
        // just before. Its placeholders are then removed to let it run as a plain subquery,
        // limited to the three test tickets; "-" stands for no rows.
        DBVBCAR()->OnCustomizeSqlText(DBVBCAR());
        const String t = StringReplace(DBVBCAR()->SQL()->Text(), "<where_filter>", "", {rfReplaceAll});
        return Val("SELECT COALESCE(string_agg(codbcar || ':' || tipdecodat || ':' || preluat, ',' ORDER BY codbcar), "
                   "'-') FROM (" +
                   StringReplace(t, "<OWNER>.", "", {rfReplaceAll}) + ") v WHERE codbcar BETWEEN 9601 AND 9603")
            .toStdString();
    };
    const int64_t oldVs = a->VS.g_Subunitate;
    a->VS.g_Subunitate = 3;
    EXPECT_EQ(randuri(), "9601:de la furnizor:0,9602:Transfer:1") << "subunit 3";
    Seteaza(95402, "BCARpeLuna", "1");
    EXPECT_EQ(randuri(), "9601:de la furnizor:0") << "the working month, January 2024";
    Seteaza(95402, "BCARpeLuna", "0");
    a->VS.g_Subunitate = 1;
    EXPECT_EQ(randuri(), "9603:DE LA SUBUNITATI:0") << "the head office: the dedicated subunits (1)";
    // Subunit 3 joins the dedicated ones, so the head office now sees its two tickets beside its
    // own, without any change of the session's subunit.
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (3)");
    EXPECT_EQ(randuri(), "9601:de la furnizor:0,9602:Transfer:1,9603:DE LA SUBUNITATI:0");
    a->VS.g_Subunitate = oldVs;
}
} // namespace
