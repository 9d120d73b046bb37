// The article name translations over the sandbox: the list of translated articles valid at the working month, the
// languages of an article (refused twice, counted), the automatic translation's flag and counts, a failed save that
// keeps the work, and two sessions saving different articles without undoing each other; what was saved reads back
// equal in a new session. A picture of the form with an article and its translations.
#include "documents/sales-commands/ObjTradFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "tests/support/Sandbox.h"

#include <QImage>

#include <memory>
#include <vector>

namespace
{
class ObjTradDb : public iesiritests::IesiriFrmDbBase
{
protected:
    ObjTradDb() : IesiriFrmDbBase(95700) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        Exec("INSERT INTO nlimba (codlimba, denlimba) VALUES (11, 'Engleza'), (12, 'Germana'), (13, 'Maghiara')");
        // 1 bread, 2 milk translated; 7 a second bread object of article 1 with the same name; 8 an article whose
        // period starts after the working month
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9708, 'Viitor')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart) VALUES (9708, 9708, 2024, 5)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, traducartgeneric) VALUES "
             "(7, 1, 'paine 500G ', 1), (8, 9708, 'Viitor', 0)");
        Exec("UPDATE nartobj SET traducartgeneric = 1 WHERE codobiect = 2");
        Exec("INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare) VALUES "
             "(501, 1, 11, 'Bread', 'white', NULL), (502, 1, 12, 'Brot', NULL, NULL), "
             "(503, 2, 11, 'Milk', NULL, NULL), (504, 8, 11, 'Future', NULL, NULL)");
    }
    void TearDown() override
    {
        form.reset();
        IesiriFrmDbBase::TearDown();
    }
    TFrmObjTrad *Forma()
    {
        form = std::make_unique<TFrmObjTrad>(nullptr);
        form->GetArticole();
        form->GetLangTrad();
        form->ArticoleST->First();
        form->ArticoleDSRecordChanged();
        return form.get();
    }
    // The rows of the firm's translations as "object/language=name", in key order.
    String Firma()
    {
        String r;
        TQlvDBSQLTable q0(nullptr);
        TQlvDBSQLTable *q = &q0;
        q->SetConnection(a);
        q->SetSQLText("SELECT codobiect || '/' || codlimba || '=' || COALESCE(denumire, '') FROM nartobjtrad "
                      "ORDER BY codobiect, codlimba");
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            r += q->Fields(0)->AsString() + ";";
        return r;
    }
    void Super(const char *Sql) { testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), Sql); }
    static bool Mergi(TDataSet *d, int64_t Cod)
    {
        return d->Locate("CODOBIECT", Variant(Cod));
    }
    std::unique_ptr<TFrmObjTrad> form;
};

TEST_F(ObjTradDb, ListHoldsTranslatedArticlesValidAtTheWorkingMonthWithTheirCounts)
{
    TFrmObjTrad *f = Forma();
    TDataSet *a = f->ArticoleST;
    EXPECT_EQ(a->RecordCount(), 2);
    ASSERT_TRUE(Mergi(a, 1));
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 2);
    EXPECT_EQ(a->FieldByName("TRADAUTO")->AsInteger(), 0);
    ASSERT_TRUE(Mergi(a, 2));
    EXPECT_EQ(a->FieldByName("TRADAUTO")->AsInteger(), 1);
    // the period of article 9708 starts in May
    EXPECT_FALSE(Mergi(a, 8));
    // the translations follow the current article, under their own column names
    Mergi(a, 1);
    f->ArticoleDSRecordChanged();
    EXPECT_EQ(f->LangTradST->RecordCount(), 2);
    EXPECT_TRUE(f->LangTradST->Locate("DENUMIRETRAD", Variant("Brot")));
}

TEST_F(ObjTradDb, EmptyListShowsNoTranslationAndDisablesTheLanguageButtons)
{
    Exec("DELETE FROM nartobjtrad");
    TFrmObjTrad *f = Forma();
    EXPECT_TRUE(f->ArticoleST->IsEmpty());
    EXPECT_EQ(f->LangTradST->Filter().toStdString(), "CodObiect = 0");
    EXPECT_TRUE(f->LangTradST->IsEmpty());
    EXPECT_FALSE(f->BAddLimba->Enabled());
    EXPECT_FALSE(f->BDelLimba->Enabled());
}

TEST_F(ObjTradDb, FromADocumentLineWithoutTranslationTheFormOpensOnTheFirstArticle)
{
    Mesaj m;
    ExpectMessage(m);
    int64_t curent = -1;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmObjTrad &>(form);
            curent = f.ArticolCurent();
            f.SetModalResult(mrCancel);
        });
    GetTraduceri(5);
    EXPECT_EQ(m.text.toStdString(), "Nu exista traduceri pentru denumirea articolului selectat!");
    // the list goes by name: the milk comes first
    EXPECT_EQ(curent, 2);
    EXPECT_EQ(FrmObjTrad, nullptr);
    // an article with translations opens without a message, on its row
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmObjTrad &>(form);
            curent = f.ArticolCurent();
            f.SetModalResult(mrCancel);
        });
    GetTraduceri(1);
    EXPECT_EQ(curent, 1);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObjTradDb, ALanguageIsAddedOnceAndTheCountFollowsAddsAndDeletes)
{
    TFrmObjTrad *f = Forma();
    TDataSet *a = f->ArticoleST;
    Mergi(a, 2);
    f->ArticoleDSRecordChanged();
    TMemTable limba(nullptr);
    limba.FieldDefs().Add("CodLimba", ftLargeint);
    limba.CreateDataSet();
    limba.Append();
    limba.Fields(0)->SetAsLargeInt(12);
    limba.Post();
    f->OnSelectLimba(&limba);
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 2);
    EXPECT_EQ(f->LangTradST->RecordCount(), 2);
    // the same language again
    Mesaj m;
    ExpectMessage(m);
    f->OnSelectLimba(&limba);
    EXPECT_EQ(m.text.toStdString(), "Limba selectata exista deja in lista de traduceri!");
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 2);
    // deleting the new language counts down
    ASSERT_TRUE(f->LangTradST->Locate("CODLIMBA", Variant(int64_t(12))));
    f->BDelLimbaClick();
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 1);
    EXPECT_EQ(f->LangTradST->RecordCount(), 1);
}

TEST_F(ObjTradDb, AnArticleAlreadyListedIsRefusedWithAMessageOnlyForASingleChoice)
{
    TFrmObjTrad *f = Forma();
    TMemTable ales(nullptr);
    ales.FieldDefs().Add("CodObiect", ftLargeint);
    ales.FieldDefs().Add("DenObiect", ftString, 200);
    ales.CreateDataSet();
    ales.Append();
    ales.Fields(0)->SetAsLargeInt(1);
    ales.Fields(1)->SetAsString("Paine 500g");
    ales.Post();
    Mesaj m;
    ExpectMessage(m);
    f->OnSelectArt(&ales, false);
    EXPECT_EQ(m.text.toStdString(), "Articolul selectat se gaseste in lista!'");
    // a whole selection at once: no message, nothing added
    f->OnSelectArt(&ales, true);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(f->ArticoleST->RecordCount(), 2);
    // a new article takes its automatic-translation mark from its object and no translations
    ales.Edit();
    ales.Fields(0)->SetAsLargeInt(7);
    ales.Post();
    f->OnSelectArt(&ales, false);
    ASSERT_TRUE(Mergi(f->ArticoleST, 7));
    EXPECT_EQ(f->ArticoleST->FieldByName("TRADAUTO")->AsInteger(), 1);
    EXPECT_EQ(f->ArticoleST->FieldByName("STATUS")->AsInteger(), 0);
}

TEST_F(ObjTradDb, AutomaticTranslationSendsItsFlagOnlyForMarkedArticlesAndCountsWhatTheCopyHolds)
{
    // object 7 has the bread's name: it takes the bread's English and German names
    TFrmObjTrad *f = Forma();
    Exec("INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire) VALUES (505, 7, 11, 'Old bread')");
    f->GetArticole();
    f->GetLangTrad();
    // object 1 is not marked: a translation of another object with its name would otherwise reach it
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9, 1, 'Paine 500g')");
    Mesaj m;
    ExpectMessage(m);
    f->TraducereAutomata(false);
    EXPECT_EQ(m.text.toStdString(), "Traducerea automata s-a incheiat cu succes.");
    TDataSet *a = f->ArticoleST;
    ASSERT_TRUE(Mergi(a, 7));
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 2);
    f->ArticoleDSRecordChanged();
    ASSERT_TRUE(f->LangTradST->Locate("CODLIMBA", Variant(int64_t(11))));
    // flag 0 keeps an existing translation
    EXPECT_EQ(f->LangTradST->FieldByName("DENUMIRETRAD")->AsString().toStdString(), "Old bread");
    ASSERT_TRUE(f->LangTradST->Locate("CODLIMBA", Variant(int64_t(12))));
    EXPECT_EQ(f->LangTradST->FieldByName("DENUMIRETRAD")->AsString().toStdString(), "Brot");
    ASSERT_TRUE(Mergi(a, 1));
    EXPECT_EQ(a->FieldByName("STATUS")->AsInteger(), 2);
    // flag 1 replaces it
    ExpectMessage(m);
    f->TraducereAutomata(true);
    Mergi(a, 7);
    f->ArticoleDSRecordChanged();
    ASSERT_TRUE(f->LangTradST->Locate("CODLIMBA", Variant(int64_t(11))));
    EXPECT_EQ(f->LangTradST->FieldByName("DENUMIRETRAD")->AsString().toStdString(), "Bread");
    // nothing reached the firm's table yet
    EXPECT_EQ(Val("SELECT count(*) FROM nartobjtrad WHERE codobiect = 7"), "1");
}

TEST_F(ObjTradDb, AFailedSaveSaysWhyAndKeepsTheWork)
{
    TFrmObjTrad *f = Forma();
    Mergi(f->ArticoleST, 2);
    f->ArticoleDSRecordChanged();
    f->LangTradST->Edit();
    f->LangTradST->FieldByName("DENUMIRETRAD")->SetAsString("Milk 1L");
    f->LangTradST->Post();
    // the firm's table refuses a name that long for a while
    Super("ALTER TABLE demo.nartobjtrad ADD CONSTRAINT ck_nartobjtrad_scurt CHECK (length(denumire) < 7)");
    Mesaj m;
    ExpectMessage(m);
    f->BOKClick();
    EXPECT_EQ(Pos("Eroare la salvare in baza de date:", m.text), 1) << m.text.toStdString();
    EXPECT_GT(Pos("ck_nartobjtrad_scurt", m.text), 0) << m.text.toStdString();
    EXPECT_EQ(Val("SELECT denumire FROM nartobjtrad WHERE codnartobjtrad = 503"), "Milk");
    EXPECT_EQ(f->LangTradST->FieldByName("DENUMIRETRAD")->AsString().toStdString(), "Milk 1L");
    // once the table takes it, the same work saves
    Super("ALTER TABLE demo.nartobjtrad DROP CONSTRAINT ck_nartobjtrad_scurt");
    ExpectMessage(m);
    f->BOKClick();
    EXPECT_EQ(m.text.toStdString(), "Traducerile au fost salvate in baza de date.");
    EXPECT_EQ(Val("SELECT denumire FROM nartobjtrad WHERE codnartobjtrad = 503"), "Milk 1L");
}

TEST_F(ObjTradDb, TwoSessionsSavingDifferentArticlesKeepBothAndANewSessionReadsThemBack)
{
    // this session loads first
    TFrmObjTrad *f = Forma();
    // another session changes the milk, adds German to it and deletes the bread's German, and saves
    TQlvSQLConnection *b = Sesiune();
    b->ExecSQL("SELECT pkg_limba_load_objtrad()");
    b->ExecSQL("UPDATE tmp_objtrad SET denumiretrad = 'Milk (B)' WHERE codnartobjtrad = 503");
    b->ExecSQL("INSERT INTO tmp_objtrad (codnartobjtrad, codobiect, codlimba, denumiretrad) VALUES (-1, 2, 12, 'Milch')");
    b->ExecSQL("DELETE FROM tmp_objtrad WHERE codnartobjtrad = 502");
    b->ExecSQL("SELECT pkg_limba_save_objtrad()");
    EXPECT_EQ(Firma().toStdString(), "1/11=Bread;2/11=Milk (B);2/12=Milch;8/11=Future;");
    // this session changes the bread's English and adds Hungarian to it, and saves what it loaded before
    Mergi(f->ArticoleST, 1);
    f->ArticoleDSRecordChanged();
    ASSERT_TRUE(f->LangTradST->Locate("CODLIMBA", Variant(int64_t(11))));
    f->LangTradST->Edit();
    f->LangTradST->FieldByName("DENUMIRETRAD")->SetAsString("Bread (A)");
    f->LangTradST->Post();
    TMemTable limba(nullptr);
    limba.FieldDefs().Add("CodLimba", ftLargeint);
    limba.CreateDataSet();
    limba.Append();
    limba.Fields(0)->SetAsLargeInt(13);
    limba.Post();
    f->OnSelectLimba(&limba);
    f->LangTradST->Edit();
    f->LangTradST->FieldByName("DENUMIRETRAD")->SetAsString("Kenyer");
    f->LangTradST->FieldByName("DESCRIERE")->SetAsString("feher");
    f->LangTradST->Post();
    Mesaj m;
    ExpectMessage(m);
    f->BOKClick();
    EXPECT_EQ(m.text.toStdString(), "Traducerile au fost salvate in baza de date.");
    // the other session's milk, its German and its deletion all stand
    EXPECT_EQ(Firma().toStdString(), "1/11=Bread (A);1/13=Kenyer;2/11=Milk (B);2/12=Milch;8/11=Future;");
    // a new session loads what both saved, texts and all
    TQlvSQLConnection *c = Sesiune();
    c->ExecSQL("SELECT pkg_limba_load_objtrad()");
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(c);
    q->SetSQLText("SELECT codobiect, codlimba, denumiretrad, descriere FROM tmp_objtrad WHERE codobiect = 1 "
                  "ORDER BY codlimba");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    q->Last();
    EXPECT_EQ(q->Fields(2)->AsString().toStdString(), "Kenyer");
    EXPECT_EQ(q->Fields(3)->AsString().toStdString(), "feher");
}

TEST_F(ObjTradDb, TheTranslationsListHoldsEveryTranslationWithItsArticleAndLanguage)
{
    Exec("CREATE TEMP TABLE tmp_lst_probatrad (denumire varchar(256), denumiretrad varchar(200), limba varchar(256), "
         "codobiect varchar(256), codlimba varchar(256), descriere varchar(3000), avertizare varchar(200))");
    Exec("SELECT pkg_list_base_traduceri_setparams()");
    Exec("SELECT pkg_list_base_traduceri_processlist('TMP_LST_PROBATRAD', 901, 0)");
    EXPECT_EQ(Val("SELECT string_agg(denumire || '/' || limba || '=' || denumiretrad || '/' || codlimba, ';' ORDER BY "
                  "denumire, limba) FROM tmp_lst_probatrad"),
              "Lapte 1L/Engleza=Milk/11;Paine 500g/Engleza=Bread/11;Paine 500g/Germana=Brot/12;Viitor/Engleza=Future/11");
}

TEST_F(ObjTradDb, TheSalesLinesMenuOpensTheTranslationsOfTheLinesArticle)
{
    TFrmIesiri *w = Fereastra(19);
    TDataSet *l = IesiriDB->Iesiri1;
    l->Append();
    l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
    l->Post();
    int64_t curent = -1;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            curent = dynamic_cast<TFrmObjTrad &>(form).ArticolCurent();
            form.SetModalResult(mrCancel);
        });
    TMenuItem *i = w->Meniu("xTrad");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->Caption().toStdString(), "Traduceri denumire");
    i->Click();
    EXPECT_EQ(curent, 1);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ObjTradDb, Picture)
{
    TFrmObjTrad *f = Forma();
    Mergi(f->ArticoleST, 1);
    f->ArticoleDSRecordChanged();
    f->FromDocument = true;
    f->Show();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/ObjTradFrm.png", &why)) << why.toStdString();
    f->Hide();
}
} // namespace
