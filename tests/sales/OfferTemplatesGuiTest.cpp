// An offer as a template and its crash copy through the offer window, offscreen over the sandbox: a template saved
// from an offer and loaded into a new one brings its lines and the lines added next continue after them; a saved
// offer takes no template; the crash copy is for new offers only.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/utils/DocsBackUp.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <filesystem>

using offertests::OfferWindow;

namespace
{
class OfferTemplates : public OfferWindow
{
protected:
    // The template chooser answered with the text typed into it.
    void Alege(const String &Text)
    {
        h.ExpectModal(
            [this, Text](TCustomForm &d)
            {
                auto &l = dynamic_cast<TQlvListDialogFrm &>(d);
                h.ProcessMessages();
                h.Type(l.Grid, Text);
                h.Key(l.Grid, VK_RETURN);
            });
    }
    std::vector<String> Linii()
    {
        std::vector<String> r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r.push_back(L()->FieldByName("IndexLocal")->AsString() + ":" +
                        FloatToStr(L()->FieldByName("CantMin")->AsFloat()) + "@" +
                        FloatToStr(L()->FieldByName("Pret")->AsFloat()));
        return r;
    }
};

TEST_F(OfferTemplates, ATemplateOfAnOfferGoesOnlyIntoANewOneAndTheNextLineContinuesItsNumbers)
{
    const String director = [&]
    {
        Module(tipofe::Client);
        TDocBackUp b(m, tipofe::Client, 0, "Oferta", true);
        return b.GetDirectory();
    }();
    std::filesystem::remove_all(director.toStdString());
    Fereastra(tipofe::Client);
    Antet();
    Linie(2, 12.5);
    Linie(3, 7);
    ASSERT_TRUE(Salveaza());
    // saved and browsed: the template is written
    Alege("...sablon nou");
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            h.SetText(h.Find<TEdit>(&d, "MsgEdit"), "T1");
            h.Click(h.Find<TButton>(&d, "BtnOK"));
        });
    Mesaj ok;
    ExpectMessage(ok);
    f->SalvareSABLONClick();
    EXPECT_EQ(ok.text, doctests::Shown("Salvare OK."));
    EXPECT_TRUE(std::filesystem::exists((director + "T1").toStdString()));

    // the saved offer, browsed, takes none
    const int64_t cod = m->Oferta->FieldByName("CodOferta")->AsLargeInt();
    f->ImportdinSABLONClick();
    EXPECT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(Val("SELECT count(*) FROM oferta1 WHERE codoferta = " + IntToStr(cod)), "2");

    // a new one
    Fereastra(tipofe::Client);
    Alege("T1");
    Mesaj restaurat;
    ExpectMessage(restaurat);
    f->ImportdinSABLONClick();
    EXPECT_EQ(restaurat.text, doctests::Shown("Restaurare OK."));
    EXPECT_EQ(Linii(), (std::vector<String>{"1:2@12,5", "2:3@7"}));
    Linie(4, 1);
    L()->Last();
    EXPECT_EQ(L()->FieldByName("IndexLocal")->AsLargeInt(), 3) << "after the lines the template brought";
    std::filesystem::remove_all(director.toStdString());
}

TEST_F(OfferTemplates, TheCrashCopyIsForNewOffersOnly)
{
    Fereastra(tipofe::Client);
    Antet();
    Linie(2, 12.5);
    ASSERT_TRUE(Salveaza());
    mesaje.clear();
    f->SalvareDateClick();
    f->RestaurareClick();
    EXPECT_EQ(mesaje, (std::vector<String>{"Optiune valabila numai pe documente noi",
                                          "Optiune valabila numai pe documente noi"}));
}
} // namespace

namespace
{
TEST_F(OfferTemplates, WithoutConfiguredTablesTheAdditionalInformationIsRefused)
{
    Fereastra(tipofe::Furnizor);
    Antet(98200);
    Exec("DELETE FROM cfgtables WHERE upper(numetabela) IN ('OFERTAFEXT', 'OFERTAF1EXT')");
    int aratate = 0;
    f->ArataModal = [&](TForm *) { ++aratate; };
    mesaje.clear();
    h.Click(f->BExtIes);
    EXPECT_EQ(mesaje, std::vector<String>{"Nu ai definit structura tabelelor configurabile pentru acest tip de document"});
    EXPECT_EQ(aratate, 0);
}
} // namespace
