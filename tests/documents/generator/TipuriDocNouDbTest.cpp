// The document kinds a new document can be opened for, in the program as it starts (InstallSystemHooks): every
// kind of the generator's table is either registered or waiting for its family's module, and each registered kind
// opens its edit form by its type code, with its module and form registered by class name too.
#include "documents/generator/AddNewDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "session/SystemHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using doctests::DocTests;

// The kinds of the generator's table, by type number.
const std::vector<int32_t> Tabel = {-16, 1,  2,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  18,  19,
                                    20,  23, 24, 26, 27, 29, 34, 35, 43, 44, 50, 53, 54, 57, 58, 59,  62,
                                    63,  70, 90, 91, 96, 97, 504, 508};

bool Contine(const std::vector<int32_t> &l, int32_t t) { return std::find(l.begin(), l.end(), t) != l.end(); }

class TipuriDocNouDb : public DocTests
{
protected:
    // The next modal form: a message is kept and answered OK (and the form after it is waited for), another form
    // is named and cancelled.
    void Raspunde(String &Forma, std::vector<std::string> &Mesaje)
    {
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                if (auto *m = dynamic_cast<TMessageForm *>(&f))
                {
                    Mesaje.push_back(m->MsgLAbel->Caption().toStdString());
                    Raspunde(Forma, Mesaje);
                    h.Click(m->BtnOk && m->BtnOk->Visible() ? m->BtnOk : m->BtnNu);
                    if (f.ModalResult() == mrNone)
                        f.SetModalResult(mrCancel);
                    return;
                }
                Forma = f.ClassName();
                f.SetModalResult(mrCancel);
            });
    }
    void SetUp() override
    {
        DocTests::SetUp();
        static const bool instalate = (InstallSystemHooks(), true);
        (void)instalate;
        // the operator works in a subunit of the firm
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
    }
    void TearDown() override
    {
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    int64_t oldSub = 0;
};

TEST_F(TipuriDocNouDb, EveryKindIsRegisteredOrWaitsForItsModuleAndAWaitingOneCannotBeCreated)
{
    const std::vector<int32_t> inregistrate = TipuriDocNouInregistrate();
    for (int32_t t : inregistrate)
        EXPECT_TRUE(Contine(Tabel, t)) << t << " is registered but is no kind of the generator";
    std::vector<int32_t> asteapta;
    for (const TTipDocNouAsteptat &a : TipuriDocNouAsteptate())
    {
        EXPECT_TRUE(Contine(Tabel, a.TipDoc)) << a.TipDoc << " waits but is no kind of the generator";
        EXPECT_FALSE(String(a.Asteapta).isEmpty()) << a.TipDoc;
        if (a.Varianta == 0)
            asteapta.push_back(a.TipDoc);
        else // a waiting variant of a registered kind
            EXPECT_TRUE(Contine(inregistrate, a.TipDoc)) << a.TipDoc << "/" << a.Varianta;
        EXPECT_THROW(TAddNewDoc(a.TipDoc, a.Varianta, false), Exception) << a.TipDoc << "/" << a.Varianta;
    }
    for (int32_t t : Tabel)
        EXPECT_NE(Contine(inregistrate, t), Contine(asteapta, t))
            << t << (Contine(inregistrate, t) ? " is registered and listed as waiting" : " is neither registered nor waiting");
    // the order kinds among the registered ones
    for (int32_t t : {8, 18, 43, 44, 53, 57})
        EXPECT_TRUE(Contine(inregistrate, t)) << t;
}

TEST_F(TipuriDocNouDb, EachRegisteredKindOpensItsFormByTypeAndIsKnownByClassName)
{
    for (int32_t t : TipuriDocNouInregistrate())
    {
        SCOPED_TRACE(t);
        auto d = std::make_unique<TAddNewDoc>(t, 0, false);
        ASSERT_NE(d->XDB, nullptr);
        const String modul = d->XDB->ClassName();
        EXPECT_TRUE(IsModuleClassRegistered(modul)) << modul.toStdString() << " is not registered by name";
        ASSERT_NE(d->ViewInfo(), nullptr);
        // by its type code: the kind's form opens on a new record; cancelled, no document is made
        String forma;
        std::vector<std::string> mesaje;
        Raspunde(forma, mesaje);
        int64_t cod = 0;
        EXPECT_NO_THROW(cod = d->DoAdaugaDoc());
        EXPECT_EQ(cod, -1);
        std::string inainte;
        for (const std::string &m : mesaje)
            inainte += "\n" + m;
        EXPECT_FALSE(forma.isEmpty()) << "no form was shown, only:" << inainte;
        // by name: the form that opened is known by its class name
        EXPECT_TRUE(bool(FindEditFormClass(forma))) << forma.toStdString() << " is not registered by name";
        d.reset();
        h.ProcessMessages();
    }
}
} // namespace
