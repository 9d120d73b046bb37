/*
 * Drives the offer window without a user: a test builds a module, opens an offer in it, puts the
 * window over it and then writes fields or saves through the same objects. Opening a new or stored
 * offer first closes the previous one, and the window is created only once the module's table is
 * open. The hooks tied to the window and the module answer from settings the test can change and
 * log what was asked or said. The module and the session's rights are globals, so teardown has to
 * release them before the next test.
 */
#pragma once
// The offer window offscreen over the sandbox: a kind's module with a new or a stored offer, the window shown over
// it with its questions and messages answered by the test, the session's rights and firm constants.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

// GoogleTest picks this up to show a String as quoted text when a comparison fails, which makes
// empty values and stray spaces visible.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace offertests
{
inline const TQlvDBModuleClass OfertaClass = &TOfertaDB::Make;

class OfferWindow : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        // Replaced by a stub that does nothing, so no data prompt can hold up the run; the
        // previous hook is kept in oldAsk and put back in TearDown.
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
        // Starts with no rights at all; a test that needs some calls Drepturi again, which
        // replaces the whole set and does not add to it.
        Drepturi({});
        Exec("INSERT INTO npart (codpart, den_part, codmoneda) VALUES (98100, 'Client oferte', 0), "
             "(98200, 'Furnizor oferte', 2) ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Profil', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Profil 40')");
        Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98905, 98901, 'set5', 5)");
        list = std::make_unique<BrowseList>(a, "SELECT codoferta FROM oferta ORDER BY codoferta", "PKG_OFERTA");
    }
    void TearDown() override
    {
        // Must come before the list is freed: the module's table holds a bare pointer to it, which
        // Inchide detaches.
        Inchide();
        list.reset();
        CloseDrepturiUser();
        QlvDBTablesHooks().AskForData = oldAsk;
        DocTests::TearDown();
    }
    // The session user holds these rights.
    void Drepturi(std::set<String> Are)
    {
        // The previous set is closed first because the global pointer is overwritten below.
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (const String &d : Are)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
    }
    // The code is raised before use, so the first constant gets 98601 and no two calls in a test
    // share one.
    void K(const String &Simbol, const String &Valoare) { Seteaza(++codConst, Simbol, Valoare); }
    void Leaga(TFrmOferta *x)
    {
        // Answers are taken in the order queued, and an empty queue means yes: with raspunsuri
        // holding only false, the first question gets no and the second yes.
        x->Intreaba = [this](const String &m, bool) {
            intrebari.push_back(m);
            if (raspunsuri.empty())
                return true;
            const bool r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
        x->Informeaza = [this](const String &m) { mesaje.push_back(m); };
        x->Eroare = [this](const String &m) { mesaje.push_back(m); };
        x->DeschideLookup = [this](TQlvDBLookup *b) { deschise.push_back(b->Name()); };
        // Read when the window asks, not when it is tied, so a test may change the flag with the
        // window already open.
        x->Testare = [this] { return testare; };
        x->AprobareMoneda = [this] { return aprobaMoneda; };
        // The typed text is handed over even when tastaturaOk is false; only the result, 1 or 2,
        // tells the two cases apart.
        x->Tastatura = [this](const String &, String &t) {
            t = tastat;
            return tastaturaOk ? 1 : 2;
        };
    }
    void Module(int32_t Tip)
    {
        TQlvDBModule::AllocModule(OfertaDB, OfertaClass, a);
        m = OfertaDB;
        m->SetTag(Tip);
        m->Oferta->SetConnection(a);
        m->Oferta->SetCurrentView(list.get());
        // Module messages share the log with the window's own and are always answered yes, without
        // using up an entry of raspunsuri.
        m->Mesaj = [this](const String &s, int32_t) -> int32_t {
            mesaje.push_back(s);
            return mrYes;
        };
    }
    // The window over a new offer of the kind (Inainte sets the module before it opens); Arata false leaves it
    // unshown.
    TFrmOferta *Fereastra(int32_t Tip, const std::function<void(TOfertaDB *)> &Inainte = {}, bool Arata = true)
    {
        Inchide();
        Module(Tip);
        // Runs after the tag and connection are set but before the table opens, so what it changes
        // is in place for the opening and the append.
        if (Inainte)
            Inainte(m);
        m->Oferta->Open();
        m->Oferta->NetAppend();
        return Deschide(Arata);
    }
    TFrmOferta *Deschide(bool Arata = true)
    {
        f = std::make_unique<TFrmOferta>(nullptr);
        // Tied before Show, so that questions raised while the window appears already reach the
        // test's answers.
        Leaga(f.get());
        if (Arata)
        {
            f->Show();
            h.ProcessMessages();
        }
        // The fixture keeps ownership; the pointer is good only until the next Inchide, which
        // Fereastra and Stocata also call.
        return f.get();
    }
    // The window over a stored offer.
    TFrmOferta *Stocata(int32_t Tip, int64_t Cod)
    {
        Inchide();
        // Reads the list again so that an offer inserted since SetUp can be found by Go, which
        // must position it before the table opens.
        list->Reload();
        Module(Tip);
        EXPECT_TRUE(list->Go(Cod));
        m->Oferta->Open();
        return Deschide();
    }
    void Inchide()
    {
        // The window goes before the module whose data it shows.
        f.reset();
        // Repeats until the release leaves OfertaDB null, however many rounds that takes; with no
        // module open it does nothing.
        while (OfertaDB)
        {
            TQlvDBMasterTable *t = OfertaDB->Oferta;
            if (t->Active())
            {
                // A pending insert or edit is dropped, so a test may end with an unsaved offer.
                if (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit)
                    t->NetCancel();
                t->Close();
            }
            t->SetCurrentView(nullptr);
            TQlvDBModule::ReleaseModule(OfertaDB);
        }
        m = nullptr;
    }
    TDataSet *H() const { return m->Oferta; }
    TDataSet *L() const { return m->Oferta1; }
    void Pune(const char *Camp, const Variant &v)
    {
        // A new offer is already in insert and stays there; Edit is called only from another
        // state.
        if (H()->State() != dsEdit && H()->State() != dsInsert)
            H()->Edit();
        H()->FieldByName(Camp)->SetValue(v);
    }
    void Antet(int64_t Part = 98100)
    {
        // a number of our own, not the book's: the book's question stays out
        f->SkipMasterChange = true;
        Pune("NrDoc", Variant(String("77")));
        // Back on before the partner and dates, whose reactions are wanted.
        f->SkipMasterChange = false;
        Pune("Partener", Variant(Part));
        Pune("DataStart", Variant(EncodeDate(2024, 3, 1)));
        Pune("DataEnd", Variant(EncodeDate(2024, 3, 31)));
    }
    // A field of the current line as the grid writes it: the line back in edit first (a reaction may have posted it).
    void PuneL(const char *Camp, const Variant &v)
    {
        if (L()->State() != dsEdit && L()->State() != dsInsert)
            L()->Edit();
        L()->FieldByName(Camp)->SetValue(v);
    }
    void Linie(double Cant, double Pret, int64_t UM = 0, double Paritate = 1)
    {
        L()->Append();
        PuneL("CodObiect", Variant(int64_t(98011)));
        PuneL("DenObiect", Variant(String("Profil 40")));
        // A UM of 0 leaves the field untouched instead of writing a zero.
        if (UM)
            PuneL("UMSec", Variant(UM));
        PuneL("Paritate", Variant(Paritate));
        PuneL("CantMin", Variant(Cant));
        PuneL("Pret", Variant(Pret));
        // A reaction to one of the writes may already have posted the line, and Post outside edit
        // or insert would raise an error.
        if (L()->State() == dsEdit || L()->State() == dsInsert)
            L()->Post();
    }
    // A save through the navigator: true when the offer is stored and browsed again.
    bool Salveaza()
    {
        try
        {
            f->Nav->DoOperation(nopPost);
        }
        catch (const EAbort &)
        {
            return false;
        }
        // Also false when the operation returns normally but leaves the offer in insert or edit.
        return m->Oferta->NetState() == dsNetBrowse;
    }
    String Citeste(const String &sql) { return String::fromStdString(CitireSql(nullptr, sql)); }
    // A column the window does not have counts as not visible.
    bool Vizibil(const char *Camp) const { return f->Col(Camp) && f->Col(Camp)->Visible(); }

    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmOferta> f;
    TOfertaDB *m = nullptr;
    // These logs run through the whole test, across windows; clear them before the step whose
    // messages are compared.
    std::vector<String> intrebari, mesaje, deschise;
    std::deque<bool> raspunsuri;
    bool testare = false, aprobaMoneda = false, tastaturaOk = true;
    String tastat = "30";
    int codConst = 98600;
    std::function<void(TObject *, const String &)> oldAsk;
};
} // namespace offertests
