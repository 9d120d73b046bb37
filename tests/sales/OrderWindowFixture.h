/*
 * Puts one order module and one window at a time over a test database. SetUp prepares a subunit,
 * its number book, a partner, the rights and a browse list; Fereastra then opens a new order and
 * Stocata a stored one, each closing the previous pair first. Tests change the header through Pune
 * and add lines through Linie, so the window's own handlers react, and read the outcome from the
 * grid columns, the menu and the controls. Inchide takes everything down in dependency order and
 * also serves TearDown.
 */
#pragma once
// The order window over the sandbox: a kind's module with a new or a stored order, the window shown offscreen
// over it, the session's rights and firm constants.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/QlvDBDocObj.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"

#include <QFile>
#include <QImage>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace ordertests
{
const TQlvDBModuleClass ComandClass = &TComandDB::Make;

class OrderWindow : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        // The question hook does nothing here, so no dialog can stop a test. TearDown puts the old
        // hook back.
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
        // Both files change how the window behaves and would carry over from an earlier test.
        QFile::remove(Fisier("EDITCOM.DAT"));
        QFile::remove(Fisier("Quelvar.ini"));
        Drepturi({});
        // the session works in subunit 1793, whose number book serves every order kind
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Magazin') ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1793;
        a->VS.g_Subunitate = 1793;
        Exec("SELECT pkg_globals_setsubunitate(1793)");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1951, 'CM', 'Carnet comenzi', 'CM', 1, 500, 0, 1793)");
        // One book is linked to each document type under its own key, such as 195108 for type 8.
        // The storno kinds 65, 66 and 88 need no link, as they number from 18, 8 and 44.
        for (int32_t macheta : {8, 18, 43, 44, 53, 57, 60, 92, 103, 107})
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + IntToStr(195100 + macheta) +
                 ", 1951, " + IntToStr(macheta) + ")");
        // The free range covers the same numbers, 1 to 500, as the book itself.
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1951, 1, "
             "500)");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (5, 'Cinci'), (7, 'Sapte'), (9, 'Noua') "
             "ON CONFLICT DO NOTHING");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (7001, 'Client SRL') ON CONFLICT DO NOTHING");
        list = std::make_unique<BrowseList>(a, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
        // Tests rename the list to stand on another view, since the window chooses part of its
        // behaviour by the view's name.
        list->SetName("ViewMareC");
    }
    void TearDown() override
    {
        // The module's table still points to the list as its current view, so the window and
        // module go before the list does.
        Inchide();
        list.reset();
        CloseDrepturiUser();
        QlvDBTablesHooks().AskForData = oldAsk;
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    static String Fisier(const String &Nume) { return IncludeTrailingPathDelimiter(ProgramFolder()) + Nume; }
    // The session user holds exactly these rights (besides every right a test grants).
    void Drepturi(std::set<String> Fara)
    {
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (const char *d : {"BLIND", "MODIFNRCF", "PRETIESCC", "PRETIESCCPRINDISCOUNT", "ANULATCOMENZI",
                              "BLOCATCOMENZI", "VERIFCMDCLI", "FACTCMDCLI", "COMENZIALTAZI", "PRETACMD", "TERMENCF",
                              "EDITSPECIALTERMENCF", "NOCANTCMDSUB"})
        {
            // Fara names the rights to leave out: Drepturi({"NOCANTCMDSUB"}) writes the other
            // twelve, and an empty set writes all thirteen.
            if (Fara.count(d))
                continue;
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
    }
    // A firm constant with that value, whether the seed has it or not.
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        // Finds the constant's monthly rows whatever the case of its symbol. With none, a new
        // constant is created under the next code from 96001; otherwise the value is replaced in
        // every month.
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" +
                           Simbol + "')";
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(++codConst, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        // Comes after the write, so that the next read of the constant meets the new value.
        KConst->ResetOne(Simbol);
    }
    // The module of a kind with a new order of 15.01.2024 (Inainte sets the module's flags, Antet the new header),
    // and the window shown over it.
    TFrmComenzi *Fereastra(int32_t Tip, const std::function<void(TComandDB *)> &Inainte = {},
                           const std::function<void(TDataSet *)> &Antet = {}, bool Arata = true)
    {
        Inchide();
        TQlvDBModule::AllocModule(ComandDB, ComandClass, a);
        m = ComandDB;
        m->SetTag(Tip);
        m->ComandTable->SetConnection(a);
        m->ComandTable->SetCurrentView(list.get());
        // The flags are set after the kind's tag but before the table opens and appends, so the
        // new order is created with them in place.
        if (Inainte)
            Inainte(m);
        TQlvDBMasterTable *t = m->ComandTable;
        t->Open();
        t->NetAppend();
        t->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 15));
        // The header is completed before the window exists, because the window takes some
        // decisions, such as the reservation tab, when it is created.
        if (Antet)
            Antet(t);
        f = std::make_unique<TFrmComenzi>(nullptr);
        // An unshown window has not been activated yet, which lets a test call the activation
        // handler itself.
        if (!Arata)
            return f.get();
        f->Show();
        // Lets the events queued by showing run before the test looks at the window.
        h.ProcessMessages();
        return f.get();
    }
    // A stored order of a kind (its columns beyond code, type, date and subunit in Coloane, as "col = value, ..."),
    // opened in browse, and the window shown over it.
    TFrmComenzi *Stocata(int32_t Tip, const String &Coloane = String(), const std::function<void(TComandDB *)> &Inainte = {})
    {
        Inchide();
        // Codes start at 880001 and grow within a test, so several stored orders do not collide.
        const int64_t cod = ++codComanda;
        Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea) VALUES (" + IntToStr(cod) +
             ", " + IntToStr(Tip) + ", DATE '2024-01-15', 2024, 1, 1793)");
        // Coloane is the SET part of an UPDATE, for example "operat = 1, inchisa = 0", and may
        // also overwrite the columns just inserted.
        if (!Coloane.isEmpty())
            Exec("UPDATE comanda SET " + Coloane + " WHERE codcomanda = " + IntToStr(cod));
        // The list was read before the insert, so it is reloaded for Go to find the new code.
        list->Reload();
        TQlvDBModule::AllocModule(ComandDB, ComandClass, a);
        m = ComandDB;
        m->SetTag(Tip);
        m->ComandTable->SetConnection(a);
        m->ComandTable->SetCurrentView(list.get());
        if (Inainte)
            Inainte(m);
        // The list is placed on the order before the table opens over it. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(list->Go(cod));
        m->ComandTable->Open();
        f = std::make_unique<TFrmComenzi>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    void Inchide()
    {
        // The window goes first, while the module and the datasets it uses still exist.
        f.reset();
        while (ComandDB)
        {
            TQlvDBMasterTable *t = ComandDB->ComandTable;
            if (t->Active())
            {
                // A pending insert or edit is cancelled before the table closes, so nothing of the
                // test's unfinished order is left open.
                if (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit)
                    t->NetCancel();
                t->Close();
            }
            // Detaches the list, which the fixture owns and which outlives the module.
            t->SetCurrentView(nullptr);
            TQlvDBModule::ReleaseModule(ComandDB);
        }
        m = nullptr;
    }
    // Valid only between opening an order and Inchide, which sets m to null.
    TDataSet *H() const { return m->ComandTable; }
    TDataSet *L() const { return m->Comand1; }
    void Pune(const char *Camp, const Variant &v)
    {
        TDataSet *d = H();
        // Puts the header into edit only when needed, and leaves it unposted: tests look at what
        // the field change itself set off.
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
        d->FieldByName(Camp)->SetValue(v);
    }
    // A line; Altele sets more of it before the post.
    void Linie(const std::function<void(TDataSet *)> &Altele = {})
    {
        // By default the line has 2 ordered, 2 accepted and 2 remaining, which means nothing of it
        // is settled yet.
        L()->Append();
        L()->FieldByName("CodObiect")->SetAsInteger(1);
        L()->FieldByName("CantComandat")->SetAsFloat(2);
        L()->FieldByName("CantAcceptat")->SetAsFloat(2);
        L()->FieldByName("RestAcceptat")->SetAsFloat(2);
        // Runs after the defaults, so it can replace them, and before the post, so the line is
        // posted once with its final values.
        if (Altele)
            Altele(L());
        L()->Post();
    }
    // The lines grid's columns the user may type into, by the rules' names.
    std::set<String> Editabile() const
    {
        static const char *const nume[] = {
            "DenObiect",   "DenUM",        "CantComandat", "CantAcceptat", "PU",        "DataStart", "Termen",
            "AdDim",       "ProcDisc",     "Consum",       "Rezervari",    "CuLansare", "CodAnalizaNod",
            "DenUMCorelat", "PUCorelat",   "AcceptUM1",    "CantUM1",      "PretUM1",   "D1",        "D2",
            "D3",          "TIPLIVRARE",   "Scadenta",     "Obs",          "CONTRACT",  "TermenContract",
            "GestAct",     "CodCentru",    "ModInchidere", "DataIncarcarii", "CodVamal", "Masa",     "PUReal",
            "InfoMF",      "Valoare",      "CantReturnat", "Partener",     "Selectie"};
        std::set<String> r;
        // A name without a column in this window is skipped. The test looks at the read-only flag
        // alone, so a hidden column can be in the result.
        for (const char *n : nume)
            if (TQlvDBColumn *c = f->Col(n); c && !c->ReadOnly())
                r.insert(n);
        return r;
    }
    // The column must exist here, unlike in Editabile, as there is no null check.
    bool Editabil(const char *n) const { return !f->Col(n)->ReadOnly(); }
    bool Activ(const char *Caption) const
    {
        // The caption must match exactly, trailing spaces included. A command that is not found
        // counts as inactive.
        TMenuItem *i = f->Meniu(Caption);
        return i && i->Enabled();
    }
    void Poza(int32_t Tip, const std::function<void(TComandDB *)> &Inainte, const String &Nume)
    {
        // the first page control a process makes draws its tabs otherwise than the later ones: the picture is of
        // a second window
        Fereastra(Tip, Inainte);
        f.reset();
        // Built over the module Fereastra left open, so the second window shows the same order
        // without running Inainte again.
        f = std::make_unique<TFrmComenzi>(nullptr);
        f->Show();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + Nume, &why)) << why.toStdString();
        f->Hide();
    }

    // Declared before the window, so even without TearDown the list would be destroyed after it.
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmComenzi> f;
    TComandDB *m = nullptr;
    std::function<void(TObject *, const String &)> oldAsk;
    int codConst = 96000;
    int64_t oldSub = 0, codComanda = 880000;
};
} // namespace ordertests
