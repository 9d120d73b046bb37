// The transfer window over the sandbox through the headless driver: the price change of the stock other units hold
// (the units of the note's receipts or those ticked), the articles whose nomenclature prices did not change, the
// buttons that follow the note's kind and state, and the materials of a recipe or project put on the lines.
#include "documents/transfers/TransferFrm.h"

#include "tests/documents/transfers/TransferFrmFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "agent/Sincronizari.h"
#include "assets/CarnetMariri.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Printers.h"
#include "printing/MPrintDialog.h"
#include "lists/Lista.h"
#include "platform/vcl/StdCtrls.h"
#include "PrintQueue.h"

#include <QImage>

#include <map>
#include <tuple>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using transfertests::TransferFrmDb;

class TransferFrmTr168Db : public TransferFrmDb
{
protected:
    // A window on stored note Cod of type Tip
    void Nota(int32_t Tip, int64_t Cod)
    {
        Fereastra(Tip);
        T()->Fields(fTRANSF_CodTransf)->SetAsLargeInt(Cod);
        T()->Fields(fTRANSF_Subunitatea)->SetAsLargeInt(2);
    }
    // The next question is answered No, its text kept.
    void RaspundeNu(String &Text)
    {
        h.ExpectModal(
            [&Text](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                Text = d.MsgLAbel->Caption();
                form.SetModalResult(mrNo);
            });
    }
    String Manevra() { return Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"); }
};

// "Modificari de pret": the note's receipts' units, or the units the user ticks, go into the working list; the
// month's price flag is cleared whatever came of it.
TEST_F(TransferFrmTr168Db, ThePriceChangeWorksOnTheReceiptsUnitsOrTheTickedOnes)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, subunitatea) VALUES (8851, 12, 5, DATE '2024-01-12', 2)");
    Nota(12, 8851);
    Receptie(17921);
    Receptie(17922);
    Exec("INSERT INTO tmp_manevra (codunic) VALUES (1)");
    Exec("UPDATE luna_records_flags SET pretm_flg = 1");
    ASSERT_NE(f->doarpreturilegestiunilordepeNIRulcurent1, nullptr);
    EXPECT_EQ(f->doarpreturilegestiunilordepeNIRulcurent1->Caption(),
              "afectez  doar preturile gestiunilor de pe NIR-ul curent ");
    String intrebare;
    RaspundeNu(intrebare);
    // no older stock elsewhere: only the nomenclature is offered, declined here
    f->doarpreturilegestiunilordepeNIRulcurent1->OnClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(intrebare.contains("setezi noile preturi in nomenclator")) << intrebare.toStdString();
    EXPECT_EQ(Manevra(), "17921,17922");
    EXPECT_EQ(Val("SELECT max(pretm_flg) FROM luna_records_flags"), "0");

    // the units to tick: none holds the note's articles, the change stops there and the flag is cleared again
    Exec("UPDATE luna_records_flags SET pretm_flg = 1");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(f->Preturiledintoategestiunile1->OnClick(nullptr), EAbort);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(doctests::Shown(m.text), "Articolele de pe acest NIR nu se afla si in alte gestiuni");
    EXPECT_EQ(Manevra(), "");
    EXPECT_EQ(Val("SELECT max(pretm_flg) FROM luna_records_flags"), "0");
}

// The certificate of quality is a transfer's; the new-price buttons work on the saved note only.
TEST_F(TransferFrmTr168Db, TheButtonsFollowTheNotesKindAndItsEditing)
{
    struct Caz
    {
        int32_t Tip;
        bool Certificat, PretM;
    };
    for (const Caz &c : {Caz{12, true, false}, Caz{13, false, true}})
    {
        SCOPED_TRACE(c.Tip);
        Fereastra(c.Tip);
        EXPECT_EQ(f->BPrintCertif->Visible(), c.Certificat);
        EXPECT_EQ(f->BPretM->Visible(), c.PretM);
        // a new note is being edited
        EXPECT_FALSE(f->BPretM->Enabled());
        EXPECT_FALSE(f->BModiPret->Enabled());
        T()->NetCancel();
        h.ProcessMessages();
        EXPECT_TRUE(f->BPretM->Enabled());
        EXPECT_TRUE(f->BModiPret->Enabled());
        f.reset();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// "MPAtentPropagPret": an article none of whose price rows changed is shown in the articles dialog, once; an
// article whose default price changed is not.
TEST_F(TransferFrmTr168Db, ArticlesWithoutAChangedPriceAreListedInTheArticlesDialog)
{
    Constanta(93151, "MPAtentPropagPret", "1");
    Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, subunitatea, tipmodifpret) VALUES (8853, 13, 7, 2, 0)");
    Exec("INSERT INTO ncatpret (codcatpret, tip, denumire) VALUES (7911, 1, 'Cu TVA')");
    Exec("INSERT INTO ngest (codgest, den_gest, codcatpret, codsubunit) VALUES (7955, 'Fara categorie', NULL, 2)");
    Exec("INSERT INTO pretm (codpretm, codobiect, subunitatea, codcatpret, implicit, procent, lei, pret) VALUES "
         "(79911, 1, 2, 7911, 1, 0, 1, 1)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, difpret) VALUES (7985, 7985, 2024, 1, 1)");
    CopiiLuna();
    Exec("INSERT INTO nir (codnir, gest, codtransf) VALUES (7965, 7955, 8853)");
    // article 2 twice (two prices), without any price row
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, tva, codioart) VALUES "
         "(7975, 7965, 1, 10, 0, 7985), (7976, 7965, 2, 4, 0, 7985), (7977, 7965, 2, 5, 0, 7985)");
    Nota(13, 8853);
    String titlu;
    std::vector<String> randuri;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &d = dynamic_cast<TEartNeidentif &>(w);
            titlu = d.Caption();
            for (int i = 0; i < d.Memo1->Lines()->Count(); ++i)
                randuri.push_back(d.Memo1->Lines()->Strings(i));
            w.SetModalResult(mrOk);
        });
    f->DoPretNouInNart();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(titlu, "Articole fara categorie de pret implicita");
    EXPECT_EQ(randuri, (std::vector<String>{Val("SELECT denumire FROM nartobj WHERE codobiect = 2")}));
    EXPECT_NE(Val("SELECT round(lei, 2)::text FROM pretm WHERE codpretm = 79911"), "1.00");
}

class TransferFrmReteteDb : public TransferFrmTr168Db
{
protected:
    void SetUp() override
    {
        TransferFrmTr168Db::SetUp();
        // a recipe of article 1 for 10: article 2 by 4 (8 in its specific unit), and by 1 in other dimensions
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant, obs) VALUES (7601, 1, 10, 'Reteta paine')");
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, cantum1, d1) VALUES "
             "(76011, 7601, 2, 4, 8, 0), (76012, 7601, 2, 1, 0, 5)");
        // a project of 4 of article 1: a node of article 2 from the recipe's first material, a node with its own
        // recipe
        Exec("INSERT INTO proiect (codproiect, codobiectprod) VALUES (7602, 1)");
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, cant, codreteta, codprodmat) "
             "VALUES (76020, 7602, 1, 0, 4, 7601, NULL), (76021, 7602, 2, 76020, 2, 0, 76011), "
             "(76022, 7602, 3, 76020, 5, 7601, NULL)");
    }
    // The quantity panel: its starting text kept, Valoare typed and confirmed (empty: closed without a value).
    String start;
    void Cantitate(const String &Valoare)
    {
        h.ExpectModal(
            [this, Valoare](TCustomForm &w)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(w);
                start = p.MainFieldEdit->Text();
                if (Valoare.isEmpty())
                {
                    h.Key(p.MainFieldEdit, VK_ESCAPE);
                    if (w.ModalResult() == mrNone)
                        w.SetModalResult(mrCancel);
                    return;
                }
                h.SetText(p.MainFieldEdit, "");
                h.Type(p.MainFieldEdit, Valoare);
                h.Key(p.MainFieldEdit, VK_RETURN);
            });
    }
    // "article/D1=quantity/specific quantity" per line, in line order
    String Linii()
    {
        String s;
        TDataSet *l = TransfDB->Transf1;
        for (l->First(); !l->Eof(); l->Next())
            s += IntToStr(l->Fields(fTRANSF1_CodObiect)->AsLargeInt()) + "/" +
                 String::number(l->Fields(fTRANSF1_D1)->AsFloat()) + "=" +
                 String::number(l->Fields(fTRANSF1_Cant)->AsFloat()) + "/" +
                 String::number(l->Fields(fTRANSF1_CantUM1)->AsFloat()) + " ";
        return s;
    }
};

// A recipe for 10 imported for 25 gives each material 2.5 times its quantity; a second import adds as much again on
// the same lines; other dimensions keep a line of their own; a panel left without a value imports nothing.
TEST_F(TransferFrmReteteDb, ARecipesMaterialsScaleToTheProductAndAddUpOnTheirLines)
{
    Fereastra(12);
    Cantitate("25");
    f->OnChooseReteta(7601);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(start, "10");
    EXPECT_DOUBLE_EQ(T()->Fields(fTRANSF_CantRetPrel)->AsFloat(), 25);
    EXPECT_EQ(Linii(), "2/0=10/20 2/5=2.5/0 ");
    EXPECT_FALSE(f->flgFromImport);
    TDataSet *l = TransfDB->Transf1;
    l->First();
    EXPECT_EQ(l->Fields(fTRANSF1_TipLinie)->AsString(), "=");
    EXPECT_EQ(l->Fields(fTRANSF1_DenObiect)->AsString(), Val("SELECT denumire FROM nartobj WHERE codobiect = 2"));
    EXPECT_EQ(l->Fields(fTRANSF1_UMSec)->AsLargeInt(), 3);
    EXPECT_DOUBLE_EQ(l->Fields(fTRANSF1_Paritate)->AsFloat(), 1);

    Cantitate("25");
    f->OnChooseReteta(7601);
    EXPECT_EQ(Linii(), "2/0=20/40 2/5=5/0 ");

    Cantitate(String());
    f->OnChooseReteta(7601);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Linii(), "2/0=20/40 2/5=5/0 ");
    // no recipe chosen: not even the panel
    f->OnChooseReteta(0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// A project's nodes without a recipe of their own are its materials, scaled by the root node's quantity; the
// specific-unit quantity comes from the recipe material the node was made of.
TEST_F(TransferFrmReteteDb, AProjectsNodesWithoutARecipeScaleByTheRootsQuantity)
{
    Fereastra(12);
    Cantitate("8");
    f->OnChooseProiect(7602);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(start, "4");
    // 8 / 4 x 2, and 8 / 4 x (2 / 4 x 8)
    EXPECT_EQ(Linii(), "2/0=4/8 ");
}

// The recipe column's title: a line whose article has exactly one recipe gets it, one with two keeps none.
TEST_F(TransferFrmReteteDb, TheRecipeTitleGivesEachLineItsArticlesOnlyRecipe)
{
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (7603, 2, 1), (7604, 2, 1), "
         "(7605, 1, 1)");
    Exec("UPDATE prodcomp SET anulat = 1 WHERE codprodcomp = 7605");
    Fereastra(12);
    Linie(1, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Append();
    l->Fields(fTRANSF1_CodObiect)->SetAsInteger(2);
    l->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
    l->Fields(fTRANSF1_Cant)->SetAsFloat(1);
    l->Post();
    f->CodRetetaTitleButtonClick();
    std::map<int64_t, int64_t> reteta;
    for (l->First(); !l->Eof(); l->Next())
        reteta[l->Fields(fTRANSF1_CodObiect)->AsLargeInt()] = l->Fields(fTRANSF1_CodReteta)->AsLargeInt();
    EXPECT_EQ(reteta[1], 7601);
    EXPECT_EQ(reteta[2], 0);
}
} // namespace

namespace
{
class TransferFrmMifixDb : public TransferFrmTr168Db
{
protected:
    void SetUp() override
    {
        TransferFrmTr168Db::SetUp();
        // two assets of article 1, one of article 2
        Exec("INSERT INTO mifix (codmifix, nrinventar, tip, codobiect, restimbmf) VALUES (7781, 'INV81', 'MF', 1, 0), "
             "(7782, 'INV82', 'MF', 1, 0), (7783, 'INV83', 'MF', 2, 0)");
        Fereastra(12);
        Linie(1, 1);
        Linie(2, 1);
    }
    // The search answered with asset Cod (0: cancelled); the assets offered kept.
    std::vector<int64_t> oferite;
    void Alege(int64_t Cod)
    {
        f->CautaMijlocFix = [this, Cod](TDataSet *v, int64_t) -> TDataSet *
        {
            oferite.clear();
            v->Close();
            v->Open();
            for (v->First(); !v->Eof(); v->Next())
                oferite.push_back(v->FieldByName("CodMifix")->AsLargeInt());
            if (Cod == 0 || !v->Locate("CodMifix", Variant(static_cast<long long>(Cod)), {}))
                return nullptr;
            return v;
        };
    }
    TDataSet *L() { return TransfDB->Transf1; }
    void InEditareLinie(int64_t Mifix, const String &Info)
    {
        L()->Edit();
        L()->Fields(fTRANSF1_CodMifix)->SetAsLargeInt(Mifix);
        L()->Fields(fTRANSF1_InfoMF)->SetAsString(Info);
        L()->Post();
    }
    void PeLinie(int Nr)
    {
        L()->First();
        for (int i = 1; i < Nr; ++i)
            L()->Next();
    }
};

// The assets offered are the line's article's; an asset without open improvements leaves the line without it;
// an asset another line holds is refused and the line keeps what it had.
TEST_F(TransferFrmMifixDb, ALineKeepsAFixedAssetOnlyWithItsImprovementsAndNeverOneAnotherLineHolds)
{
    PeLinie(1);
    Alege(7781);
    Mesaj m;
    ExpectMessage(m);
    f->DoLinkImbunatatiri();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(oferite, (std::vector<int64_t>{0, 7781, 7782}));
    EXPECT_EQ(doctests::Shown(m.text), "Nu exista in evidenta imbunatatiri pentru acest mijloc fix");
    EXPECT_EQ(L()->Fields(fTRANSF1_CodMifix)->AsLargeInt(), 0);
    EXPECT_EQ(L()->Fields(fTRANSF1_InfoMF)->AsString(), "");
    EXPECT_FALSE(f->flgFromImport);

    // another line already refers to the asset
    PeLinie(2);
    InEditareLinie(7781, "INV81/x");
    PeLinie(1);
    InEditareLinie(7782, "INV82/y");
    TDataSet *k = TransfDB->ImbMifixLink;
    k->Append();
    k->Fields(fIMBMIFIXLINK_CodTransf1)->SetValue(L()->Fields(fTRANSF1_CodTransf1)->Value());
    k->Post();
    Alege(7781);
    ExpectMessage(m);
    f->DoLinkImbunatatiri();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(doctests::Shown(m.text), "Exista deja pe document o referinta la acest mijloc fix");
    EXPECT_EQ(L()->Fields(fTRANSF1_CodMifix)->AsLargeInt(), 7782);
    EXPECT_EQ(k->RecordCount(), 1) << "its improvement links stay";

    // the search left without a choice: the line as it was, its link still there
    Alege(0);
    f->DoLinkImbunatatiri();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(L()->Fields(fTRANSF1_CodMifix)->AsLargeInt(), 7782);
}
} // namespace

namespace
{
// An input's service line open on the asset: taken over in the chooser, its value goes onto the line's price and the
// line keeps the asset, linked to it.
TEST_F(TransferFrmMifixDb, TheImprovementsTakenAddTheirValueToTheLinesPrice)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc, datadoc, an, luna, operat, anulat, subunitatea) "
         "VALUES (7791, 1, 'F', 91, DATE '2024-01-05', 2024, 1, 1, 0, 2)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, umsec, cant, pu, restimbmf, codmifix) VALUES "
         "(77911, 7791, 3, 1, 1, 50, 50, 7781)");
    PeLinie(1);
    Alege(7781);
    // the improvements' choice cancelled: the line loses the asset again
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrCancel); });
    f->DoLinkImbunatatiri();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(L()->Fields(fTRANSF1_CodMifix)->AsLargeInt(), 0);
    EXPECT_EQ(L()->Fields(fTRANSF1_InfoMF)->AsString(), "");
    EXPECT_DOUBLE_EQ(L()->Fields(fTRANSF1_Pret)->AsFloat(), 0);
    std::vector<int64_t> surse;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(form);
            TQlvDBSQLTable *v = e.ViewNesosite;
            for (v->First(); !v->Eof(); v->Next())
            {
                surse.push_back(v->FieldByName("CodLinieStinsa")->AsLargeInt());
                v->Edit();
                v->FieldByName("Preluat")->SetAsFloat(v->FieldByName("Rest")->AsFloat());
                v->Post();
            }
            e.SetModalResult(mrOk);
            bool poate = false;
            e.QlvDBEditFormCloseQuery(poate);
            EXPECT_TRUE(poate);
        });
    f->DoLinkImbunatatiri();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(surse, (std::vector<int64_t>{77911}));
    EXPECT_EQ(L()->Fields(fTRANSF1_CodMifix)->AsLargeInt(), 7781);
    EXPECT_EQ(L()->Fields(fTRANSF1_InfoMF)->AsString(), "INV81/" + Val("SELECT denumire FROM nartobj WHERE codobiect = 1"));
    EXPECT_DOUBLE_EQ(L()->Fields(fTRANSF1_Pret)->AsFloat(), 50);
    EXPECT_EQ(TransfDB->ImbMifixLink->RecordCount(), 1);
    L()->Next();
    EXPECT_DOUBLE_EQ(L()->Fields(fTRANSF1_Pret)->AsFloat(), 0) << "the other line untouched";
    EXPECT_FALSE(f->flgFromImport);
}
} // namespace

namespace
{
// Goods of a type kept by quantity and a book of stock increases for the generated note.
class TransferFrmMarireDb : public TransferFrmTr168Db
{
protected:
    void SetUp() override
    {
        TransferFrmTr168Db::SetUp();
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (7861, 'Marfa')");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (7861, '371', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (7861, 7861, 2020, 1)");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart) VALUES (7861, 7861, 7861, 0, "
             "2020, 1)");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
             "(7715, 'T15', 'Carnet 15', 'MS', 1, 900, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (7715, 7715, 15)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 7715, 1, "
             "900)");
    }
    // The generators' session logs in with the application account; what the journal says is answered.
    static void CaAplicatia(const std::function<void()> &Comanda)
    {
        const char *parola = std::getenv("QLV_APP_PASSWORD");
        SetAppAccount({"qlvapp", parola && *parola ? parola : "qlvapp"});
        MsgDlgUnattended = true;
        Comanda();
        MsgDlgUnattended = false;
        SetAppAccount({});
    }
};

// "Generare marire de stoc pentru articolele nerezolvate" from the delivery tab: refused without a date; with one,
// the stock increase is posted for what the open position lacks, the position is resolved and the reception tab's
// "&+" gives its receipt lines.
TEST_F(TransferFrmMarireDb, TheStockIncreaseCoversTheOpenDeliveryAndTheReceptionFollows)
{
    Fereastra(12);
    Linie(3, 1);
    TDataSet *t = TransfDB->LivrTot;
    if (t->IsEmpty())
    {
        t->Append();
        t->Fields(fLIVRTOT_CodIesInt1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
    }
    else
        t->Edit();
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(3);
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
    t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(7861);
    t->Fields(fLIVRTOT_MG)->SetAsInteger(0);
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    t->Post();
    const String note = "SELECT count(*) FROM iesiri WHERE tipdoc = 15";
    const String inainte = Val(note);

    T()->Fields(fTRANSF_DataDoc)->Clear();
    Mesaj m;
    ExpectMessage(m);
    f->Generaremariredestocpentruarticolelenerezolvate1Click();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(doctests::Shown(m.text), doctests::Shown("Introdu data document !!"));
    EXPECT_EQ(Val(note), inainte);

    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    const int receptii = TransfDB->NirStoc->RecordCount();
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &d = dynamic_cast<TECarneteMarireStoc &>(form);
            h.Click(d.BStart);
        });
    CaAplicatia([this] { f->Generaremariredestocpentruarticolelenerezolvate1Click(); });
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(Val(note), IntToStr(StrToInt64(inainte) + 1)) << "one stock increase";
    const String id = Val("SELECT max(codies) FROM iesiri WHERE tipdoc = 15");
    EXPECT_EQ(Val("SELECT sum(cant)::numeric(12, 3)::text FROM iesiri1 WHERE codies = " + id), "3.000");
    t->First();
    EXPECT_EQ(t->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    EXPECT_GT(TransfDB->NirStoc->RecordCount(), receptii) << "the reception's lines of the delivered position";
}
} // namespace

namespace
{
class TransferFrmListareDb : public TransferFrmTr168Db
{
protected:
    void SetUp() override
    {
        TransferFrmTr168Db::SetUp();
        Constanta(93161, "ListDL", "0");
        TPrinter::ClearFilePrinters();
        Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, listat, subunitatea) VALUES "
             "(8861, 12, 5, DATE '2024-01-12', 0, 2)");
        Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant, pret) VALUES (88611, 8861, 1, 3, 2)");
    }
    void TearDown() override
    {
        TPrinter::ClearFilePrinters();
        TransferFrmTr168Db::TearDown();
    }
    testsupport::PrintQueue coada;
};

// The note printed from the window it was opened in from its browse view: the view's row shows it printed.
TEST_F(TransferFrmListareDb, APrintedNoteShowsPrintedInTheRowItWasOpenedFrom)
{
    Modul(12, false, "SELECT CODTRANSF, LISTAT, NRDOC FROM <owner>.TRANSF WHERE CODTRANSF = 8861");
    TDataSet *v = T()->CurrentViewDataset();
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(v->IsEmpty());
    EXPECT_EQ(v->FieldByName("LISTAT")->AsInteger(), 0);
    T()->NetAppend();
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fTRANSF_CodTransf)->SetAsLargeInt(8861);
    T()->Fields(fTRANSF_Subunitatea)->SetAsLargeInt(2);
    Arata();
    int64_t lista = 0;
    h.ExpectModal(
        [&lista](TCustomForm &m)
        {
            auto &d = dynamic_cast<TMPrintDialog &>(m);
            lista = d.Lista() ? d.Lista()->FID : 0;
            m.SetModalResult(mrOk);
        });
    f->BPrintTransfClick(f->BPrintTransf);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(lista, 79);
    const std::vector<std::string> joburi = coada.Jobs(1);
    ASSERT_EQ(joburi.size(), 1u);
    const std::string pagina = testsupport::PdfText(joburi[0]);
    EXPECT_NE(pagina.find("Transfer intre gestiuni"), std::string::npos) << pagina;
    EXPECT_EQ(Val("SELECT listat FROM transf WHERE codtransf = 8861"), "1");
    v = T()->CurrentViewDataset();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Active());
    EXPECT_EQ(v->FieldByName("CODTRANSF")->AsLargeInt(), 8861);
    EXPECT_EQ(v->FieldByName("LISTAT")->AsInteger(), 1);
}
} // namespace

namespace
{
// Deliveries from two source units: the chooser offers every unit, then each unit by name, one row more than its
// entries; its picture; a cancel gives no unit and the common list its own code.
TEST_F(TransferFrmTr168Db, TheDeliverysUnitChooserOffersAllTheCommonListAndEachUnitByName)
{
    Fereastra(12);
    // the first page control a process makes draws its tabs otherwise than the later ones
    f.reset();
    Arata();
    Linie(2, 1);
    TDataSet *t = TransfDB->LivrTot;
    for (int64_t gest : {3, 1})
    {
        if (t->IsEmpty() || gest == 1)
        {
            t->Append();
            t->Fields(fLIVRTOT_CodIesInt1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
            t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
            t->Fields(fLIVRTOT_Cant)->SetAsFloat(1);
            t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        }
        else
            t->Edit();
        t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        t->Post();
    }
    std::vector<String> randuri;
    int vizibile = 0;
    String why;
    bool poza = false;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(w);
            h.ProcessMessages();
            for (int i = 0; i < d.Dlg->Count(); ++i)
                randuri.push_back(d.Dlg->GetItem(i)->Display);
            vizibile = d.Dlg->VisibleItems();
            poza = h.MatchGolden(h.Grab(&w), String(TESTS_FIXTURES) + "/TransferGestiuniLivrare.png", &why);
            w.SetModalResult(mrCancel);
        });
    EXPECT_EQ(f->CereGestiune(f->BPrintLivrare), -1);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(randuri, (std::vector<String>{"Toate", "Toate - lista comuna", Val("SELECT den_gest FROM ngest WHERE "
                                                                                  "codgest = 1"),
                                            Val("SELECT den_gest FROM ngest WHERE codgest = 3")}));
    EXPECT_EQ(vizibile, 5);
    EXPECT_TRUE(poza) << why.toStdString();

    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &d = dynamic_cast<TQlvListDialogFrm &>(w);
            d.Grid->SetRow(1);
            d.GridDblClick(nullptr);
            if (d.ModalResult() == mrNone)
                d.SetModalResult(mrOk);
        });
    EXPECT_EQ(f->CereGestiune(f->BPrintLivrare), -200);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
// On a price-change note the units to tick are those holding stock of its own receipts' articles.
TEST_F(TransferFrmTr168Db, APriceChangeNoteOffersTheUnitsHoldingItsReceiptsArticles)
{
    Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, subunitatea) VALUES (8852, 13, 6, DATE '2024-01-12', 2)");
    Exec("INSERT INTO nir (codnir, gest, codtransf) VALUES (7966, 1, 8852)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, rest, pret) VALUES (7978, 7966, 1, 1, 0, 10), "
         "(7979, 7966, 3, 1, 2, 9)");
    Exec("DELETE FROM tmp_gestdedicate");
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (1), (3)");
    Nota(13, 8852);
    String randuri;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *l = h.Find<TCheckListBox>(&w, "ListaOptiuni");
            for (int i = 0; i < l->Items()->Count(); ++i)
                randuri += l->Items()->Strings(i) + ";";
            h.Key(h.Find<TWinControl>(&w, "ListaOptiuni"), VK_ESCAPE);
        });
    EXPECT_THROW(f->DoModiPret(0), EAbort);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(randuri.contains(Val("SELECT den_gest FROM ngest WHERE codgest = 3") + ";")) << randuri.toStdString();
    Exec("DELETE FROM tmp_gestdedicate");
}
} // namespace
