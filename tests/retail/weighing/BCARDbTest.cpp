// The ticket module's rules over the sandbox: a new ticket's defaults and number of its book, given back on
// cancel; a ticket another session holds is neither edited nor deleted; a taken ticket is edited but not deleted.
#include "tests/retail/weighing/BCARFixture.h"

#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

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
        B()->NetAppend();
        B()->FieldByName("CodPartener")->SetAsInteger(1);
        B()->NetPost();
        return I("CodBCAR");
    }
    int64_t oldSub = 0;
};

TEST_F(BCARDb, ANewTicketTakesItsDefaultsAndTheNextNumberOfItsBook)
{
    for (const bool neoperat : {false, true})
    {
        SCOPED_TRACE(neoperat);
        Seteaza(95401, "DocNeopBCAR", neoperat ? "1" : "0");
        B()->NetAppend();
        EXPECT_EQ(I("Retur"), 0);
        EXPECT_EQ(I("CodSubunitate"), 1) << "the session's document subunit";
        EXPECT_EQ(I("Operat"), neoperat ? 0 : 1);
        EXPECT_EQ(I("TipBCAR"), 0);
        EXPECT_EQ(I("CarnetDoc"), 88267) << "the tickets' book";
        EXPECT_EQ(I("NrDoc"), 1) << "its first free number, given back on cancel";
        EXPECT_EQ(B()->FieldByName("DataDoc")->AsDateTime().Value(), Date().Value());
        EXPECT_EQ(B()->FieldByName("DataAvizIn")->AsDateTime().Value(), Date().Value());
        B()->NetCancel();
    }
}

TEST_F(BCARDb, ATicketHeldElsewhereIsNeitherEditedNorDeletedATakenOneIsEditedOnly)
{
    const int64_t bon = Salvat();
    struct Caz
    {
        const char *Coloana, *Editare, *Stergere;
        bool Editat;
    } const cazuri[] = {
        {"blocat", "Documentul este momentan blocat de alt utilizator si nu poate fi editat!",
         "Documentul este momentan blocat de alt utilizator si nu poate fi sters!", false},
        {"preluat", "Documentul a fost preluat si nu mai poate fi editat!",
         "Documentul a fost preluat si nu mai poate fi sters!", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Coloana);
        Exec("UPDATE bcar SET blocat = 0, preluat = 0 WHERE codbcar = " + IntToStr(bon));
        Exec("UPDATE bcar SET " + String(c.Coloana) + " = 1 WHERE codbcar = " + IntToStr(bon));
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
            B()->NetCancel();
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
    }
}
} // namespace
