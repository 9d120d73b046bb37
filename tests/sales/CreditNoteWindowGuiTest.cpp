// The credit-note window offscreen over the sandbox: its layout for the note's type, kind, contract, quarterly flag
// and corrections, the invoice date it proposes, and its reactions to the header's and the lines' changes.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/sales/LookupTestSupport.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "pricing/NDiscountDB.h"
#include "sales/contracts/NContractDB.h"
#include "tools/Validatori.h"
#include "tools/QlvToolsDocArticole.h"
#include "lists/Lista.h"
#include "lists/ListUtils.h"
#include "printing/MPrintDialog.h"
#include "platform/vcl/Printers.h"
#include "PrintQueue.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <map>
#include <tuple>
#include <optional>
#include <memory>
#include <ostream>
#include <vector>

// Googletest calls this overload to print a String in a failed comparison, quoted so that an empty
// text or a trailing space can be seen. It stands at global scope and not in the anonymous
// namespace below, because googletest finds PrintTo through the type of its argument; moved
// inside, it could be missed and the failure would show a raw dump.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
// The factory Modul hands to AllocModule, so that the window under test works on a module made by
// the production Make function, with only its callbacks replaced.
const TQlvDBModuleClass NotaClass = &TNoteCreditDB::Make;

// Shared fixture of the window tests. The order matters: Modul allocates the data module and
// replaces its callbacks, the note is opened or appended, and only then does Arata build the
// window over it, so the first layout is computed from a filled header. Closing runs the other way
// round: window, pending edit, list view, module. The module is reached by the global NoteCreditDB
// and by the shortcut m, which is valid only between Modul and the module's release.
class CreditNoteWindow : public doctests::DocTests
{
protected:
    // Stores the two partners that Noua chooses from by type, 98500 for 58 and 98501 for 59, and
    // the templates of the two types. The templates use ON CONFLICT DO NOTHING because the sandbox
    // may already hold those rows; the partner codes must be free.
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98500, 'Client note'), (98501, 'Furnizor note')");
        Exec("INSERT INTO tmp_machete (codmacheta, prefix, numeext) VALUES (58, 'NCC', 'Note credit clienti'), (59, "
             "'NCF', 'Note credit furnizori') ON CONFLICT DO NOTHING");
        // The browse list the module takes its current note from; Modul attaches it and Stocata
        // positions it by note code. COALESCE gives a note without a kind the kind 0, so a plain
        // note and one with NULL there look the same to the module.
        list = std::make_unique<BrowseList>(
            a, "SELECT codncredit, tipdoc, COALESCE(corectie, 0) corectie, an, luna FROM notecredit ORDER BY codncredit",
            "PKG_NOTECREDIT");
    }
    // Cleans up after a test that ended anywhere, also one left early by a failed ASSERT. It goes
    // through the global NoteCreditDB and checks it each time, not through m, which keeps its old
    // address after a release inside the test.
    void TearDown() override
    {
        // The window goes first, while the module whose data sets it shows still exists.
        f.reset();
        // A note still being added or edited is cancelled before the module goes, so that nothing
        // a test left pending is posted. The Active check comes first because a test may fail
        // before it opens the note.
        if (NoteCreditDB && NoteCreditDB->NoteCredit->Active() && NoteCreditDB->NoteCredit->NetState() != dsNetBrowse)
            NoteCreditDB->NoteCredit->NetCancel();
        // The list is attached as a raw pointer and destroyed a few lines below, so the module's
        // data set has to let go of it first.
        if (NoteCreditDB)
            NoteCreditDB->NoteCredit->SetCurrentView(nullptr);
        // Repeated until the release clears the global pointer, so that the next test allocates a
        // fresh module and does not inherit this one's note, tag and callbacks.
        while (NoteCreditDB)
            TQlvDBModule::ReleaseModule(NoteCreditDB);
        list.reset();
        DocTests::TearDown();
    }
    // Allocates the module for a note type and cuts its ties to the user and the clock: each
    // question is answered yes, the subunit is 2 and the number prefix follows the type. The note
    // is not opened here, because Noua and Stocata need different steps first.
    void Modul(int32_t tip)
    {
        TQlvDBModule::AllocModule(NoteCreditDB, NotaClass, a);
        m = NoteCreditDB;
        m->SetTag(tip);
        m->TipNota = tip;
        m->Mesaj = [](const String &, int32_t) { return true; };
        // Reads the fixture's azi at each call instead of copying it, so a test can change the
        // date after the module is made and the next window sees the new one.
        m->Azi = [this]() { return azi; };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->PrefixTip = [](int32_t t) { return String(t == 58 ? "NCC" : "NCF"); };
        // Tests insert their notes after SetUp has built the list, so it is read again here;
        // without this Stocata would not find a note added by Nota.
        list->Reload();
        m->NoteCredit->SetConnection(a);
        m->NoteCredit->SetCurrentView(list.get());
    }
    // A new note of the type, its header set by Antet before the window opens over it.
    TFrmNoteCredit *Noua(int32_t tip, const std::function<void(TDataSet *)> &Antet = {})
    {
        Modul(tip);
        m->NoteCredit->Open();
        m->NoteCredit->NetAppend();
        // The partner follows the type, and Antet runs after this line, so a test can still
        // replace it: the penalties test passes Camp("CODPART", 0) to get a note without a
        // partner.
        H()->FieldByName("CODPART")->SetAsLargeInt(tip == 58 ? 98500 : 98501);
        if (Antet)
            Antet(H());
        return Arata();
    }
    // A stored note opened in the window.
    TFrmNoteCredit *Stocata(int32_t tip, int64_t cod)
    {
        Modul(tip);
        // The data set opens the note its list view stands on, so the list must be positioned
        // before Open. A code that is not in the list fails here and not later as a puzzling
        // layout difference.
        EXPECT_TRUE(list->Go(cod));
        m->NoteCredit->Open();
        return Arata();
    }
    // Builds and shows the window over whatever note the module holds. Called alone, after
    // f.reset(), it gives a second window over the same unsaved note. The dialogs are replaced
    // before Show: waiting does nothing, and each message is kept as "text|title" so a test can
    // compare both parts at once.
    TFrmNoteCredit *Arata()
    {
        f = std::make_unique<TFrmNoteCredit>(nullptr);
        f->Proceseaza = [] {};
        f->Informeaza = [this](const String &msg, const String &titlu) { mesaje.push_back(msg + "|" + titlu); };
        // Replaces the number dialog. The bounds are recorded before the answer is looked at, so
        // they are known even when the test cancels by leaving numar empty. The value is not
        // clamped: an answer of 1500 within -1000 to 1000 is passed on, which lets a test see what
        // the window itself does with it.
        f->CereNumar = [this](const String &, const String &, double &v, double mn, double mx)
        {
            limite = {mn, mx};
            if (!numar)
                return false;
            v = *numar;
            return true;
        };
        f->Show();
        // Runs the events queued by Show, so that the layout a test reads is the settled one.
        h.ProcessMessages();
        return f.get();
    }
    // Stores a note of partner 98500 for November 2023, with its code also used as its number. A
    // corectata other than 0 makes it a correction, corectie 1, of that note; with 0 it is a plain
    // note and the link is NULL. The period is deliberately not the working month, so a test can
    // see when the window replaces it.
    void Nota(int64_t cod, int32_t tip, int64_t corectata = 0)
    {
        Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, nrdoc, datastart, datastop, an, luna, "
             "corectie, codnccorectie) VALUES (" +
             IntToStr(cod) + ", 98500, " + IntToStr(tip) + ", 2, '" + IntToStr(cod) +
             "', DATE '2023-11-01', DATE '2023-11-30', 2023, 11, " + (corectata ? "1" : "0") + ", " +
             (corectata ? IntToStr(corectata) : String("NULL")) + ")");
    }
    TDataSet *H() const { return m->NoteCredit; }
    // Types a value into the header: opens the edit only if none is running, then sets the field,
    // which fires the module's and the window's change events. The header stays in edit state, as
    // it would while the user goes on typing.
    void Pune(const char *c, const Variant &v)
    {
        if (H()->State() != dsEdit && H()->State() != dsInsert)
            H()->Edit();
        H()->FieldByName(c)->SetValue(v);
    }
    // The same for a line of the given data set. It does not post: the tests of value and
    // percentage check that the change handler posts the line itself, and others post afterwards.
    void PuneL(TDataSet *l, const char *c, const Variant &v)
    {
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        l->FieldByName(c)->SetValue(v);
    }
    static bool Ro(TQlvDBGrid *g, const char *c) { return g->GetColumnByFieldName(c)->ReadOnly(); }

    // A term line: its article, the paid value, the contract's discount.
    void Termen(int64_t obiect, double plata, double discount = 0, double valDoc = 0)
    {
        TDataSet *t = m->NoteCreditT;
        t->Append();
        t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        t->FieldByName("ValPlata")->SetAsFloat(plata);
        t->FieldByName("Discount")->SetAsFloat(discount);
        t->FieldByName("ValDoc")->SetAsFloat(valDoc);
        // ValLei gets the same amount as ValDoc, as on a note in lei, where the rate is 1.
        t->FieldByName("ValLei")->SetAsFloat(valDoc);
        t->Post();
    }
    // Joins the Valoare of the lines in data set order, so one comparison checks both the amounts
    // and the number of lines. Twelve significant digits without trailing zeros turn 40.0 into
    // "40" and hide binary noise. The cursor is left at the end; a caller that needs a line calls
    // First afterwards.
    String Valori(TDataSet *t)
    {
        String r;
        for (t->First(); !t->Eof(); t->Next())
            r += (r.isEmpty() ? String() : String(",")) + QString::number(t->FieldByName("Valoare")->AsFloat(), 'g', 12);
        return r;
    }
    // A volume line: its article, VAT rate and value in lei.
    void Volum(int64_t obiect, double tva, double lei, double discount = 0)
    {
        TDataSet *v = m->NoteCreditV;
        v->Append();
        v->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        v->FieldByName("ProcTVA")->SetAsFloat(tva);
        v->FieldByName("ValLei")->SetAsFloat(lei);
        v->FieldByName("Discount")->SetAsFloat(discount);
        v->Post();
    }
    // A centralisation row: the discount article, the article it is given for, the VAT rate and
    // what was invoiced on it. On a supplier's note this invoiced amount is what gets spread over
    // the lines.
    void Centralizat(int64_t art, int64_t asoc, double tva, double facturat)
    {
        TDataSet *z = m->Centralizare;
        z->Append();
        z->FieldByName("CodObiect")->SetAsLargeInt(art);
        z->FieldByName("CodObiectAsoc")->SetAsLargeInt(asoc);
        z->FieldByName("ProcTVA")->SetAsFloat(tva);
        z->FieldByName("Facturat")->SetAsFloat(facturat);
        z->Post();
    }
    // Ends one case of a table-driven test so that the next can call Noua or Stocata again, in
    // TearDown's order. Afterwards m points to a released module and must not be used until Modul
    // sets it again.
    void Inchide()
    {
        f.reset();
        if (m->NoteCredit->NetState() != dsNetBrowse)
            m->NoteCredit->NetCancel();
        m->NoteCredit->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(NoteCreditDB);
    }
    // The answer to the next number question; empty means the user cancels.
    std::optional<double> numar;
    // Stays {0, 0} until a number is asked for, which is how a test proves that no question was
    // put.
    std::pair<double, double> limite{0, 0};
    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmNoteCredit> f;
    TNoteCreditDB *m = nullptr;
    // Lies after the sandbox's working month of January 2024, so a new window proposes the last
    // day of January and not this date, unless a test sets it differently.
    TDateTime azi = EncodeDate(2024, 3, 15);
};

// Makes a header setter for Noua. The field name is captured as a pointer, so it must outlive the
// setter; the callers pass string literals.
auto Camp(const char *c, int64_t v)
{
    return [c, v](TDataSet *h) { h->FieldByName(c)->SetAsLargeInt(v); };
}
} // namespace

// Each case fills the header before the window exists, so this checks the layout computed on
// showing; the reactions to later changes have their own tests. The expectations sit in a function
// per case because each kind has different controls worth checking.
TEST_F(CreditNoteWindow, TheLayoutFollowsTheNotesTypeKindContractAndQuarterlyFlag)
{
    struct Caz
    {
        const char *ce;
        int32_t tip;
        std::function<void(TDataSet *)> antet;
        std::function<void(TFrmNoteCredit *)> verifica;
    };
    const std::vector<Caz> cazuri = {
        {"a client's note", 58, {},
         [](TFrmNoteCredit *x)
         {
             EXPECT_TRUE(x->PGenFact->Visible());
             EXPECT_EQ(x->BPart->Caption(), "&Client");
             EXPECT_FALSE(x->PInterval->Visible());
             EXPECT_FALSE(x->bAddFact->Visible());
             EXPECT_FALSE(x->chkIesPeVol->Visible());
             EXPECT_FALSE(x->bImport->Visible());
             EXPECT_TRUE(x->btGenTer->Visible());
             EXPECT_EQ(x->lbDiscTotTer->Caption(), "Discount total acordat");
             EXPECT_EQ(x->lbPenalizari->Caption(), "Valoare penalizari totale");
             EXPECT_TRUE(x->pTermen->Enabled());
             EXPECT_TRUE(x->pPenalizari->Enabled());
             // With no lines on the note the term page is the one shown for a plain note; lines
             // move the choice, as TheFirstPageWithLinesIsShown checks.
             EXPECT_EQ(x->tabNC->ActivePage(), x->pTermen);
         }},
        {"a supplier's note", 59, {},
         [](TFrmNoteCredit *x)
         {
             EXPECT_FALSE(x->PGenFact->Visible());
             EXPECT_EQ(x->BPart->Caption(), "&Furnizor");
             EXPECT_TRUE(x->PInterval->Visible());
             EXPECT_TRUE(x->bAddFact->Visible());
             EXPECT_TRUE(x->chkIesPeVol->Visible());
             EXPECT_FALSE(x->PValOrig->Visible());
             EXPECT_FALSE(x->lbDiscTotTer->Visible()) << "the global values are a client note's";
         }},
        {"a correction note", 58, Camp("CORECTIE", 1),
         [](TFrmNoteCredit *x)
         {
             EXPECT_TRUE(x->bImport->Visible());
             EXPECT_EQ(x->bImport->Caption(), "Import NC de corectie");
             EXPECT_TRUE(x->bImport->Enabled()) << "while the note is being added";
             // On a correction the global fields hold a percentage and not an amount, so the four
             // labels share one caption; each failure names its label.
             for (TLabel *l : {x->lbDiscTotTer, x->lbDiscTotVol, x->lbDiscTotCant, x->lbPenalizari})
                 EXPECT_EQ(l->Caption(), "Proc.(%) corectie disc.") << l->Name().toStdString();
             EXPECT_FALSE(x->PGenFact->Visible());
             EXPECT_TRUE(x->lbDiscTotProv->Visible());
             EXPECT_FALSE(x->btGenTer->Visible());
             EXPECT_FALSE(x->btGenProv->Visible());
             EXPECT_FALSE(x->chkInchisa->Visible());
             EXPECT_TRUE(x->pTermen->Enabled());
             EXPECT_FALSE(x->pCadouri->Enabled());
         }},
        {"an increase/decrease note", 58, Camp("CORECTIE", 2),
         [](TFrmNoteCredit *x)
         {
             EXPECT_EQ(x->bImport->Caption(), "Import Inc/Dec");
             EXPECT_TRUE(x->chkInchisa->Visible());
             EXPECT_TRUE(x->bAddProv->Visible());
             EXPECT_TRUE(x->btGenProv->Visible());
             EXPECT_FALSE(x->PFacturi->Visible());
             // An increase/decrease note works on provisions only: the five other pages are
             // disabled, so the provisions page has to be the active one.
             for (TTabSheet *p : {x->pTermen, x->pVolum, x->pCantitate, x->pCadouri, x->pPenalizari})
                 EXPECT_FALSE(p->Enabled()) << p->Name().toStdString();
             EXPECT_TRUE(x->pProviz->Enabled());
             EXPECT_EQ(x->tabNC->ActivePage(), x->pProviz);
         }},
        {"a quarterly contract note", 58,
         [](TDataSet *h)
         {
             // The test stores no contract 98700; the code in the header is enough to switch the
             // layout to a contract's. The flag is set after the contract because a quarterly note
             // without one loses it.
             h->FieldByName("CODCONTRACT")->SetAsLargeInt(98700);
             h->FieldByName("TRIMESTRIALA")->SetAsLargeInt(1);
         },
         [](TFrmNoteCredit *x)
         {
             EXPECT_EQ(x->tabNC->ActivePage(), x->pVolum);
             EXPECT_FALSE(x->pTermen->Enabled());
             EXPECT_FALSE(x->pProviz->Enabled());
             EXPECT_TRUE(x->chkTrimestriala->Visible());
             EXPECT_TRUE(x->PPrevizionare->Visible());
             EXPECT_FALSE(x->bMoneda->Enabled());
             EXPECT_FALSE(x->PVolumPeArt->Visible());
             EXPECT_TRUE(x->BCadouri->Visible());
             EXPECT_FALSE(x->btAddCadou->Visible());
             EXPECT_TRUE(x->grdCant->GetColumnByFieldName("ProcDisc")->ReadOnly());
         }},
        {"a note of a contract line", 58, Camp("CODCONTRACT2", 98701),
         [](TFrmNoteCredit *x)
         {
             EXPECT_FALSE(x->RDataStart->Enabled()) << "it keeps its period";
             EXPECT_FALSE(x->RDataStop->Enabled());
             EXPECT_FALSE(x->BPart->Enabled());
         }},
        {"a note made by hand", 58, {},
         [](TFrmNoteCredit *x)
         {
             EXPECT_TRUE(x->RDataStart->Enabled());
             EXPECT_TRUE(x->cbCorectie->Enabled()) << "no discount invoice yet";
             EXPECT_FALSE(x->PPrevizionare->Visible());
             EXPECT_FALSE(x->chkTrimestriala->Visible());
         }},
    };
    // Each case gets its own module and window, and the new note is cancelled, so no case leaves a
    // stored note or an open edit to the next.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmNoteCredit *x = Noua(c.tip, c.antet);
        c.verifica(x);
        f.reset();
        m->NoteCredit->NetCancel();
        m->NoteCredit->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(NoteCreditDB);
    }
}

TEST_F(CreditNoteWindow, ANoteWithCorrectionsLocksItsProvisionValuesWhateverItsKind)
{
    // 98802 corrects 98801, while 98803 has no correction. Both notes opened below are plain ones,
    // so the lock on 98801 can come only from the correction pointing at it and not from its own
    // kind.
    Nota(98801, 58);
    Nota(98802, 58, 98801);
    Nota(98803, 58);
    TFrmNoteCredit *x = Stocata(58, 98801);
    EXPECT_EQ(x->AreCorectii(), 1);
    EXPECT_TRUE(Ro(x->grdProv, "Valoare"));
    EXPECT_TRUE(Ro(x->grdProvC, "Valoare"));
    EXPECT_FALSE(x->bDelProv->Visible());
    EXPECT_FALSE(x->btGenProv->Visible());
    EXPECT_FALSE(x->bImport->Enabled()) << "a stored note";
    // No NetCancel here: a stored note opened by Stocata is only browsed, so there is no edit to
    // drop before the module is released.
    f.reset();
    m->NoteCredit->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(NoteCreditDB);

    x = Stocata(58, 98803);
    EXPECT_EQ(x->AreCorectii(), 0);
    EXPECT_FALSE(Ro(x->grdProv, "Valoare"));
    EXPECT_TRUE(x->bDelProv->Visible());
    EXPECT_TRUE(x->btGenProv->Visible());
}

// The quantity line makes its page active; a provision line added later does not take the page
// over, because pages are tried in a fixed order and quantity comes first. The window chooses
// again only when ShowForComponents runs, hence the call after each addition.
TEST_F(CreditNoteWindow, TheFirstPageWithLinesIsShown)
{
    TFrmNoteCredit *x = Noua(58);
    TDataSet *c = m->NoteCreditC;
    c->Append();
    c->FieldByName("ValLei")->SetAsFloat(100);
    c->Post();
    x->ShowForComponents();
    EXPECT_EQ(x->tabNC->ActivePage(), x->pCantitate);
    m->NoteCreditZ->Append();
    m->NoteCreditZ->FieldByName("Valoare")->SetAsFloat(3);
    m->NoteCreditZ->Post();
    x->ShowForComponents();
    EXPECT_EQ(x->tabNC->ActivePage(), x->pCantitate) << "the quantity page comes before the provisions";
}

TEST_F(CreditNoteWindow, TheInvoiceDateIsTodayOrTheLastDayOfAnEarlierWorkingMonth)
{
    // the working month is January 2024
    TFrmNoteCredit *x = Noua(58);
    EXPECT_EQ(x->TD->RecordCount(), 1);
    EXPECT_EQ(DateToStr(x->TD->Fields(0)->AsDateTime()), DateToStr(EncodeDate(2024, 1, 31)));
    EXPECT_EQ(x->TD->Fields(0)->EditMask(), "99.99.9999");
    // Only the window is made again, over the same module and the same unsaved note, because the
    // proposed date is put into TD when the window is made. With today at 12 January, inside the
    // working month, today is proposed; with 15 March it was 31 January.
    f.reset();
    azi = EncodeDate(2024, 1, 12);
    x = Arata();
    EXPECT_EQ(DateToStr(x->TD->Fields(0)->AsDateTime()), DateToStr(EncodeDate(2024, 1, 12)));
}

// The steps build on each other on one note: currency, global value, contract, quarterly flag and
// the contract's removal. Each Pune runs the change handlers, so what is read afterwards is their
// result.
TEST_F(CreditNoteWindow, HeaderChangesAdjustTheNote)
{
    TFrmNoteCredit *x = Noua(58);
    // back to lei: the rate is 1
    Pune("CODMONEDA", Variant(int64_t(2)));
    // The rate is made different from 1 first; otherwise the reset on choosing currency 0 could
    // not be told from a rate that never moved.
    Pune("CURS", Variant(4.97));
    Pune("CODMONEDA", Variant(int64_t(0)));
    EXPECT_EQ(H()->FieldByName("CURS")->AsFloat(), 1.0);

    // a negative global value stays on a plain note
    Pune("DISCTER", Variant(-5.0));
    EXPECT_EQ(H()->FieldByName("DISCTER")->AsFloat(), -5.0);

    // quarterly: the volume lines go and the volume page shows
    Pune("CODCONTRACT", Variant(int64_t(98700)));
    EXPECT_TRUE(x->chkTrimestriala->Visible());
    TDataSet *v = m->NoteCreditV;
    // A volume line is put in before the flag is set, so that the emptied set below proves the
    // switch to quarterly removed it.
    v->Append();
    v->FieldByName("ValLei")->SetAsFloat(1000);
    v->Post();
    Pune("TRIMESTRIALA", Variant(int64_t(1)));
    EXPECT_TRUE(v->IsEmpty());
    EXPECT_EQ(x->tabNC->ActivePage(), x->pVolum);
    // without contract the flag goes
    Pune("CODCONTRACT", Variant(int64_t(0)));
    EXPECT_EQ(H()->FieldByName("TRIMESTRIALA")->AsInteger(), 0);
    EXPECT_FALSE(x->chkTrimestriala->Visible());
    EXPECT_TRUE(x->chkIesPeVol->Visible());
}

// Changing the kind turns the opened note into a new one: its code drops to 0 so that saving
// cannot overwrite 98811, the November 2023 period becomes the working month, and the lines go.
TEST_F(CreditNoteWindow, ANewKindResetsTheNoteAndACorrectionStoresPercentagesPositive)
{
    Nota(98811, 58);
    TFrmNoteCredit *x = Stocata(58, 98811);
    // The kind can be changed only on a note being edited; Stocata leaves it browsed. The term
    // line that follows exists to show that the reset removes it.
    m->NoteCredit->NetEdit();
    m->NoteCreditT->Append();
    m->NoteCreditT->FieldByName("Valoare")->SetAsFloat(4);
    m->NoteCreditT->Post();
    // the note it corrects chosen first: the partner and contract are then the corrected note's
    Pune("CODNCCORECTIE", Variant(int64_t(98801)));
    Pune("CORECTIE", Variant(int64_t(1)));
    // A code of 0 marks a note that has not been stored yet.
    EXPECT_EQ(H()->FieldByName("CODNCREDIT")->AsLargeInt(), 0);
    EXPECT_EQ(DateToStr(H()->FieldByName("DATASTART")->AsDateTime()), DateToStr(EncodeDate(2024, 1, 1)));
    EXPECT_EQ(DateToStr(H()->FieldByName("DATASTOP")->AsDateTime()), DateToStr(EncodeDate(2024, 1, 31)));
    EXPECT_EQ(DateToStr(H()->FieldByName("DATADOC")->AsDateTime()), DateToStr(EncodeDate(2024, 1, 31)));
    EXPECT_EQ(H()->FieldByName("CODPART")->AsLargeInt(), 98500) << "a correction keeps its partner";
    EXPECT_TRUE(m->NoteCreditT->IsEmpty());
    EXPECT_EQ(x->lbDiscTotTer->Caption(), "Proc.(%) corectie disc.");
    EXPECT_FALSE(x->Panel7->Enabled());
    EXPECT_FALSE(x->BContract->Enabled());
    EXPECT_TRUE(x->bImport->Visible());
    // A correction's percentages are stored without sign: -5 becomes 5 and -2.5 becomes 2.5. The
    // handler writes the field it listens to, so the value read here is the one after its own
    // second change.
    Pune("DISCTER", Variant(-5.0));
    EXPECT_EQ(H()->FieldByName("DISCTER")->AsFloat(), 5.0);
    Pune("PENALIZARI", Variant(-2.5));
    EXPECT_EQ(H()->FieldByName("PENALIZARI")->AsFloat(), 2.5);
    // back to a plain note: the partner goes too
    Pune("CORECTIE", Variant(int64_t(0)));
    EXPECT_EQ(H()->FieldByName("CODPART")->AsLargeInt(), 0);
    EXPECT_EQ(x->lbDiscTotTer->Caption(), "Discount total acordat");
    EXPECT_TRUE(x->Panel7->Enabled());
    EXPECT_FALSE(x->bImport->Visible());
}

// On a line, Valoare and ProcDisc are two views of one discount on ValLei: typing either
// recomputes the other and posts the line. The percentage is rounded to two decimals on volume
// lines and kept whole on quantity lines.
TEST_F(CreditNoteWindow, LineChangesKeepValueAndPercentageTogether)
{
    Noua(58);
    TDataSet *v = m->NoteCreditV;
    struct Caz
    {
        double lei, valoare, proc;
    };
    // 50 of 1000 is 5 %; 50 of a line worth 0 gives 0 % instead of a division by zero; 1 of 300 is
    // 0.3333 %, stored as 0.33.
    for (const Caz &c : {Caz{1000, 50, 5}, Caz{0, 50, 0}, Caz{300, 1, 0.33}})
    {
        SCOPED_TRACE(c.lei);
        v->Append();
        v->FieldByName("ValLei")->SetAsFloat(c.lei);
        v->Post();
        PuneL(v, "Valoare", Variant(c.valoare));
        EXPECT_EQ(v->FieldByName("ProcDisc")->AsFloat(), c.proc);
        EXPECT_NE(v->State(), dsEdit) << "the line is posted";
    }
    v->Append();
    v->FieldByName("ValLei")->SetAsFloat(1234.5);
    v->Post();
    // The other direction: 2 % of 1234.5 is 24.69.
    PuneL(v, "ProcDisc", Variant(2.0));
    EXPECT_DOUBLE_EQ(v->FieldByName("Valoare")->AsFloat(), 24.69);

    // quantity lines: no rounding of the percentage
    TDataSet *c = m->NoteCreditC;
    c->Append();
    c->FieldByName("ValLei")->SetAsFloat(300);
    c->Post();
    // 1 of 300 again, this time on a quantity line, where the percentage stays 0.33333 and is not
    // cut to 0.33 as on the volume line above.
    PuneL(c, "Valoare", Variant(1.0));
    EXPECT_NEAR(c->FieldByName("ProcDisc")->AsFloat(), 1.0 / 3, 1e-9) << "not rounded";
    c->Append();
    c->FieldByName("ValLei")->SetAsFloat(0);
    c->Post();
    // 7 % of a line worth 0 is 0.
    PuneL(c, "ProcDisc", Variant(7.0));
    EXPECT_EQ(c->FieldByName("Valoare")->AsFloat(), 0.0);
    EXPECT_FALSE(m->InStergere);
}

TEST_F(CreditNoteWindow, GrossPricesRewriteTheQuantityLinesAndTheirTotals)
{
    Noua(58);
    TDataSet *c = m->NoteCreditC;
    // A quantity line keeps each amount three times: gross under _B, net under _N, and the one in
    // use without a suffix. The header's switch copies one variant over the field in use; the
    // lines start on net, as the note does.
    auto linie = [c](double brut, double net)
    {
        c->Append();
        for (const char *x : {"Pret", "Val", "ValLei"})
        {
            c->FieldByName(String(x) + "_B")->SetAsFloat(brut);
            c->FieldByName(String(x) + "_N")->SetAsFloat(net);
            c->FieldByName(x)->SetAsFloat(net);
        }
        c->Post();
    };
    linie(120, 100);
    linie(12.345, 10.004);
    // After the second append the cursor is still on that line, hence 10.004, its net value.
    Pune("PRETBRUTV", Variant(int64_t(1)));
    EXPECT_EQ(c->FieldByName("Val")->AsFloat(), 10.004) << "the volume switch leaves the quantity lines";
    Pune("PRETBRUTC", Variant(int64_t(1)));
    c->First();
    EXPECT_EQ(c->FieldByName("Pret")->AsFloat(), 120.0);
    EXPECT_EQ(c->FieldByName("ValLei")->AsFloat(), 120.0);
    // The total is the sum rounded to two decimals, not a sum of rounded lines' prices: 120 +
    // 12.345 = 132.345 gives 132.35, and back on net 100 + 10.004 = 110.004 gives 110.
    EXPECT_EQ(H()->FieldByName("TOTALC")->AsFloat(), 132.35);
    EXPECT_EQ(H()->FieldByName("TOTALLEIC")->AsFloat(), 132.35);
    Pune("PRETBRUTC", Variant(int64_t(0)));
    EXPECT_EQ(H()->FieldByName("TOTALC")->AsFloat(), 110.0);
    c->First();
    EXPECT_EQ(c->FieldByName("Val")->AsFloat(), 100.0);
}

// Two refusals: without a partner the button does nothing and stays silent, with an excluded
// partner it says so once. In both cases no penalty line is made and InStergere ends false, so a
// refused run does not leave the module in its deleting state.
TEST_F(CreditNoteWindow, PenaltiesAreComputedOnlyForAPartnerNotExcludedFromThem)
{
    TFrmNoteCredit *x = Noua(58, Camp("CODPART", 0));
    // The page is made active before each click, since what the button generates depends on the
    // page shown; it is set again after the partner changes because a header change may lay the
    // window out anew.
    x->tabNC->SetActivePage(x->pPenalizari);
    x->btGenTerClick(nullptr);
    EXPECT_TRUE(mesaje.empty()) << "no partner: nothing";
    EXPECT_TRUE(m->NoteCreditP->IsEmpty());
    EXPECT_FALSE(m->InStergere);
    Exec("UPDATE npart SET farapenalizari = 1 WHERE codpart = 98500");
    Pune("CODPART", Variant(int64_t(98500)));
    x->tabNC->SetActivePage(x->pPenalizari);
    x->btGenTerClick(nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Partener exclus de la penalitati !``|Atentie");
    EXPECT_TRUE(m->NoteCreditP->IsEmpty());
    EXPECT_FALSE(m->InStergere);
}

// The three ways a term line gets its value from the title button, and the cases where it keeps
// the old one. All cases use the same three lines, paid 600, 400 and 0, so only the note's type,
// contract and global value differ.
TEST_F(CreditNoteWindow, TheTermTitleButtonSpreadsTheGlobalValueOrTakesTheContractsDiscount)
{
    struct Caz
    {
        const char *ce;
        int32_t tip;
        int64_t contract;
        double disc;
        String valori;
    };
    // 100 over payments of 600, 400 and 0 gives 60, 40 and 0. For the supplier the global 100 is
    // not used: the 50 invoiced for article 98524 is split over its own payments of 1000, giving
    // 30 and 20, and the line of 98525, paid 0, keeps its 7.
    const Caz cazuri[] = {
        {"a client's note spreads its value by the paid values", 58, 0, 100, "60,40,0"},
        {"a global value of 0 changes nothing", 58, 0, 0, "7,7,7"},
        {"a contract's note takes each line's discount", 58, 98700, 100, "3,2,1"},
        // supplier: what the term article invoiced per article, by the paid share; the article without payments
        // ends the spreading
        {"a supplier's note spreads what was invoiced", 59, 0, 100, "30,20,7"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmNoteCredit *x = Noua(c.tip);
        if (c.contract)
            Pune("CODCONTRACT", Variant(c.contract));
        Termen(98524, 600, 3);
        Termen(98524, 400, 2);
        Termen(98525, 0, 1);
        // The braces hold one field, so the outer loop runs once and only binds t and v. Each line
        // gets 7 first, a value no spreading here produces, so a line that is left alone can be
        // told from one set to 0.
        for (TDataSet *t = m->NoteCreditT; TField *v : {t->FieldByName("Valoare")})
            for (t->First(); !t->Eof(); t->Next())
            {
                t->Edit();
                v->SetAsFloat(7);
                t->Post();
            }
        // The supplier's term discount article is set directly on the module, and the
        // centralisation row below carries the same code, 98521; the spreading looks for the
        // invoiced amount under that article.
        m->KArtDiscPrimTer = 98521;
        TDataSet *z = m->Centralizare;
        z->Append();
        z->FieldByName("CodObiect")->SetAsLargeInt(98521);
        z->FieldByName("CodObiectAsoc")->SetAsLargeInt(98524);
        z->FieldByName("Facturat")->SetAsFloat(50);
        z->Post();
        // Set after the lines, so that the click, and not the lines' own events, works with the
        // global value.
        Pune("DISCTER", Variant(c.disc));
        x->grdTerColumns12TitleButtonClick(nullptr);
        EXPECT_EQ(Valori(m->NoteCreditT), c.valori);
        f.reset();
        m->NoteCredit->NetCancel();
        m->NoteCredit->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(NoteCreditDB);
    }
}

// Term lines worth 1000 and 250.5 and one penalty line worth 80. Deleting the first term line must
// leave 250.5 in TOTALT, the second 0, and neither may touch the penalties' total.
TEST_F(CreditNoteWindow, DeletingTermAndPenaltyLinesRecomputesTheirOwnTotals)
{
    TFrmNoteCredit *x = Noua(58);
    Termen(98524, 600, 0, 1000);
    Termen(98524, 400, 0, 250.5);
    TDataSet *p = m->NoteCreditP;
    p->Append();
    p->FieldByName("ValDoc")->SetAsFloat(80);
    p->FieldByName("ValLei")->SetAsFloat(80);
    p->Post();
    // The total is written directly, so that a recomputation of the term totals that also reset
    // the penalties' would show.
    Pune("TOTALP", Variant(80.0));
    m->NoteCreditT->First();
    x->bDelTerClick(nullptr);
    EXPECT_EQ(H()->FieldByName("TOTALT")->AsFloat(), 250.5);
    EXPECT_EQ(H()->FieldByName("TOTALP")->AsFloat(), 80.0) << "the penalties' totals stay";
    x->bDelTerClick(nullptr);
    EXPECT_TRUE(m->NoteCreditT->IsEmpty());
    EXPECT_EQ(H()->FieldByName("TOTALT")->AsFloat(), 0.0);
    EXPECT_EQ(H()->FieldByName("TOTALLEIT")->AsFloat(), 0.0);
    // A delete with no term lines left has to pass quietly: the user can press the button on an
    // empty page.
    x->bDelTerClick(nullptr);
    x->bDelPenClick(nullptr);
    EXPECT_TRUE(p->IsEmpty());
    EXPECT_EQ(H()->FieldByName("TOTALP")->AsFloat(), 0.0);
}

TEST_F(CreditNoteWindow, OnePercentageForEveryVolumeLineWithinItsBounds)
{
    TFrmNoteCredit *x = Noua(58);
    Volum(98524, 19, 1000);
    Volum(98525, 9, 333);
    struct Caz
    {
        const char *ce;
        std::optional<double> numar;
        String valori;
    };
    // The cases run on the same two lines and build on each other. 5 % of 1000 and 333 is 50 and
    // 16.65; a cancel and a value above 1000 leave these; 0 clears them; -1000 %, the bound
    // itself, is accepted and gives -10000 and -3330.
    const Caz cazuri[] = {
        {"5 %", 5.0, "50,16.65"},
        {"cancelled", std::nullopt, "50,16.65"},
        {"above the bounds", 1500.0, "50,16.65"},
        {"0 %", 0.0, "0,0"},
        {"the lowest bound", -1000.0, "-10000,-3330"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        numar = c.numar;
        x->grdVolColumns10TitleButtonClick(nullptr);
        EXPECT_EQ(Valori(m->NoteCreditV), c.valori);
        // The window passes the bounds with each question, also when the answer is a cancel.
        EXPECT_EQ(limite, (std::pair<double, double>{-1000, 1000}));
    }
    m->NoteCreditV->First();
    EXPECT_EQ(m->NoteCreditV->FieldByName("ProcDisc")->AsFloat(), -1000.0);
    // The run switches the change handlers off while it writes the lines; left on, SkipChanges
    // would make later typing on the lines stop updating value and percentage.
    EXPECT_FALSE(m->SkipChanges);
}

// Four rules for spreading, checked on volume and quantity lines at once. The volume lines are 300
// and 100 at 19 % and 50 at 9 %; the quantity lines are 200 and 100.
TEST_F(CreditNoteWindow, TheVolumeAndQuantityValuesAreSpreadByTheNotesKind)
{
    struct Caz
    {
        const char *ce;
        int32_t tip;
        std::function<void()> antet;
        String volum, cantitate;
    };
    // Client: within 19 % the 100 splits 75 and 25, and the single 9 % line gets the whole 100; on
    // quantity it splits 66.67 and 33.33. Supplier: the 40 invoiced at 19 % splits 30 and 10, with
    // 0 for 9 %. By articles, 98524 at 19 % has one line and takes all 40. The 12 invoiced on
    // quantity splits 8 and 4 both times.
    const Caz cazuri[] = {
        {"a client's note: each VAT rate's lines receive the whole value", 58, [this] {},
         "75,25,100", "66.67,33.33"},
        {"a client's contract note: the lines' contract discounts", 58,
         [this] { Pune("CODCONTRACT", Variant(int64_t(98700))); }, "1,2,3", "4,5"},
        {"a supplier's note: what was invoiced per VAT rate, 0 for a rate without row", 59, [this] {}, "30,10,0",
         "8,4"},
        {"a supplier's note by articles: per article and VAT rate", 59,
         [this] { Pune("VOLUMPEARTICOLE", Variant(int64_t(1))); }, "40,0,0", "8,4"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        TFrmNoteCredit *x = Noua(c.tip);
        c.antet();
        Volum(98524, 19, 300, 1);
        Volum(98525, 19, 100, 2);
        Volum(98524, 9, 50, 3);
        TDataSet *q = m->NoteCreditC;
        for (auto [lei, discount] : {std::pair{200.0, 4.0}, std::pair{100.0, 5.0}})
        {
            q->Append();
            q->FieldByName("CodObiect")->SetAsLargeInt(98524);
            q->FieldByName("ValLei")->SetAsFloat(lei);
            q->FieldByName("Discount")->SetAsFloat(discount);
            q->Post();
        }
        // Volume and quantity have different discount articles, so each page finds its own
        // centralisation row: 40 under 98523 and 12 under 98522. Both rows are at 19 %, which
        // leaves the 9 % line without one.
        m->KArtDiscPrimVol = 98523;
        m->KArtDiscPrimCant = 98522;
        Centralizat(98523, 98524, 19, 40);
        Centralizat(98522, 98524, 19, 12);
        Pune("DISCVOL", Variant(100.0));
        Pune("DISCCANT", Variant(100.0));
        x->grdVolColumns9TitleButtonClick(nullptr);
        x->grdCantColumns10TitleButtonClick(nullptr);
        EXPECT_EQ(Valori(m->NoteCreditV), c.volum);
        EXPECT_EQ(Valori(m->NoteCreditC), c.cantitate);
        Inchide();
    }
}

TEST_F(CreditNoteWindow, TheTitleButtonsChangeNothingWhileTheNoteIsOnlyBrowsed)
{
    Nota(98821, 58);
    TFrmNoteCredit *x = Stocata(58, 98821);
    // The question would be answered with 5 if it were put, so bounds still at {0, 0} prove that
    // the click stopped before asking.
    numar = 5.0;
    x->grdVolColumns10TitleButtonClick(nullptr);
    EXPECT_EQ(limite, (std::pair<double, double>{0, 0})) << "nothing asked";
}

// Compares the drawn window with stored pictures, one for each of the three layouts. A term line
// is added so that the grid is not empty, and the events are run before grabbing so that the
// picture is the settled one. An intended change of the layout needs new pictures in the fixtures.
TEST_F(CreditNoteWindow, PicturesOfTheWindowByTheNotesKind)
{
    struct Caz
    {
        const char *fisier;
        int32_t tip;
        int64_t corectie;
    };
    for (const Caz &c : {Caz{"creditnote_client_termen.png", 58, 0}, Caz{"creditnote_furnizor.png", 59, 0},
                         Caz{"creditnote_corectie.png", 58, 1}})
    {
        SCOPED_TRACE(c.fisier);
        TFrmNoteCredit *x = Noua(c.tip, Camp("CORECTIE", c.corectie));
        Termen(98524, 600, 3, 1000);
        x->ShowForComponents();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(x), String(TESTS_FIXTURES) + "/" + c.fisier, &why)) << why.toStdString();
        Inchide();
    }
}

// Follows a gift from the contract to the centralisation. Its row is identified by three articles,
// the gift, the article it is given for and the secondary one, and the difference of the matching
// row is the quantity to invoice less the quantity already invoiced.
TEST_F(CreditNoteWindow, GiftsOfTheContractAreCentralisedOnceAndTheirQuantityToInvoiceLeavesTheDifference)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98504, 'Marfa', '0')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98524, 98504, 'Marfa A'), (98525, 98504, "
         "'Marfa B'), (98526, 98504, 'Cadou C')");
    Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98905, 98901, 'set5', 5)");
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, partener) VALUES (98700, 27, 1, 98500)");
    // Two contract lines give the same gift 98526 for the same article 98524; they differ only in
    // the secondary article, NULL on one and 98525 on the other. That makes two rows that a match
    // on two articles would mix up.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codobiectsec, codcadou, umsec, limitacadou, "
         "cantcadou) VALUES (98701, 98700, 98524, NULL, 98526, 98905, 1, 1), (98702, 98700, 98524, 98525, 98526, "
         "98905, 1, 2)");
    TFrmNoteCredit *x = Noua(58, Camp("CODCONTRACT", 98700));
    TDataSet *z = m->Centralizare;
    x->BCadouriClick(nullptr);
    ASSERT_EQ(z->RecordCount(), 2) << "the gift with and without its secondary article";
    x->BCadouriClick(nullptr);
    EXPECT_EQ(z->RecordCount(), 2) << "none twice";
    // the invoiced quantity of the row matching all three articles moves its difference only
    for (z->First(); !z->Eof(); z->Next())
    {
        z->Edit();
        z->FieldByName("Facturat")->SetAsFloat(3);
        z->Post();
    }
    TDataSet *l = m->NCCadouri;
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(98526);
    l->FieldByName("CodObiectAsoc")->SetAsLargeInt(98524);
    l->FieldByName("CodObiectAsocSec")->SetAsLargeInt(98525);
    l->FieldByName("Cant")->SetAsFloat(9);
    l->Post();
    // 7 to invoice less 3 invoiced leaves 4 on the row with 98525; the row without a secondary
    // article, read as 0, keeps its 0.
    PuneL(l, "CantFact", Variant(7.0));
    l->Post();
    String dif;
    for (z->First(); !z->Eof(); z->Next())
        dif += IntToStr(z->FieldByName("CodObiectAsocSec")->AsLargeInt()) + ":" +
               QString::number(z->FieldByName("Diferente")->AsFloat()) + " ";
    EXPECT_EQ(dif, "0:0 98525:4 ");
    // "CantRep" copies the due quantity
    x->QlvDBGrid1Columns4TitleButtonClick(nullptr);
    EXPECT_EQ(l->FieldByName("CantFact")->AsFloat(), 9.0);
    dif = String();
    for (z->First(); !z->Eof(); z->Next())
        dif += QString::number(z->FieldByName("Diferente")->AsFloat()) + " ";
    EXPECT_EQ(dif, "0 6 ");
    // the line goes with its row
    x->bDelCadouClick(nullptr);
    EXPECT_TRUE(l->IsEmpty());
    EXPECT_EQ(z->RecordCount(), 1);
}

// ContractAles is given a small table in place of the lookup's chosen row. The second half follows
// the rate button through its three outcomes: no bank, a bank without a rate, and a rate taken
// over.
TEST_F(CreditNoteWindow, AChosenContractGivesItsCurrencyAndVolumeTargetAndTheBankItsRate)
{
    TFrmNoteCredit *x = Noua(58, Camp("CODCONTRACT", 98700));
    TMemTable c;
    c.FieldDefs().Add("Moneda", ftLargeint, 0);
    c.FieldDefs().Add("Den_Moneda", ftString, 10);
    c.FieldDefs().Add("TipTargetV", ftLargeint, 0);
    c.CreateDataSet();
    struct Caz
    {
        int64_t tinta, peArticole;
    };
    // A target of kind 2 turns on volumes by articles, kind 1 turns them off. The second case
    // starts from the first one's result, so it also shows that the switch is taken back.
    for (const Caz &k : {Caz{2, 1}, Caz{1, 0}})
    {
        SCOPED_TRACE(k.tinta);
        // Added again for each case, because choosing a contract removes the computed volume lines
        // and the check needs one to remove.
        Volum(98524, 19, 1000);
        c.EmptyDataSet();
        c.Append();
        c.Fields(0)->SetAsLargeInt(2);
        c.Fields(1)->SetAsString("EUR");
        c.Fields(2)->SetAsLargeInt(k.tinta);
        c.Post();
        x->ContractAles(&c);
        EXPECT_EQ(H()->FieldByName("CODMONEDA")->AsLargeInt(), 2);
        EXPECT_EQ(H()->FieldByName("VOLUMPEARTICOLE")->AsLargeInt(), k.peArticole);
        EXPECT_EQ(H()->FieldByName("BAZAVOLUM")->AsLargeInt(), k.tinta) << "the contract's target kind";
        EXPECT_TRUE(m->NoteCreditV->IsEmpty()) << "the computed lines go";
        EXPECT_FALSE(x->bMoneda->Enabled());
    }
    // the bank's rate on the period's last day, only with a bank and a rate
    Pune("CURS", Variant(4.5));
    // Records each rate request as currency/bank/date. Without a bank the request is not made at
    // all; with bank 5 it is made twice, first answered with 0, which keeps the 4.5, then with
    // 4.97.
    std::vector<String> cerute;
    int64_t banca = 0;
    double curs = 4.97;
    x->Constanta = [&](const String &s) { return s == "BancaCursPUV" ? banca : 0; };
    x->CursBanca = [&](int32_t moneda, int32_t b, const String &data)
    {
        cerute.push_back(IntToStr(moneda) + "/" + IntToStr(b) + "/" + data);
        return curs;
    };
    x->BBancaClick(nullptr);
    EXPECT_EQ(H()->FieldByName("CURS")->AsFloat(), 4.5) << "no bank";
    EXPECT_TRUE(cerute.empty());
    banca = 5;
    curs = 0;
    x->BBancaClick(nullptr);
    EXPECT_EQ(H()->FieldByName("CURS")->AsFloat(), 4.5) << "no rate";
    curs = 4.97;
    x->BBancaClick(nullptr);
    EXPECT_EQ(H()->FieldByName("CURS")->AsFloat(), 4.97);
    ASSERT_EQ(cerute.size(), 2u);
    EXPECT_EQ(cerute.back(), "2/5/" + H()->FieldByName("DATASTOP")->AsString());
}

// The same issued row means different things by type: on a client's note it is an invoice already
// made from these pages, so they become read-only; on a supplier's note the pages stay open. The
// kind is locked for both.
TEST_F(CreditNoteWindow, AClientsNoteWithIssuedInvoicesKeepsItsPagesAsInvoiced)
{
    for (int32_t tip : {58, 59})
    {
        SCOPED_TRACE(tip);
        TFrmNoteCredit *x = Noua(tip);
        EXPECT_FALSE(x->grdTer->ReadOnly());
        TDataSet *d = m->NoteCreditFact;
        d->Append();
        d->FieldByName("CodDoc")->SetAsLargeInt(98990);
        d->FieldByName("TipDoc")->SetAsLargeInt(19);
        d->Post();
        // The row was added straight to the data set, so the layout is computed again by hand.
        x->ShowForComponents();
        EXPECT_EQ(x->grdTer->ReadOnly(), tip == 58);
        EXPECT_EQ(x->grdProvC->ReadOnly(), tip == 58);
        EXPECT_EQ(x->PTopVol->Enabled(), tip == 59);
        EXPECT_FALSE(x->cbCorectie->Enabled()) << "the kind stays once invoiced";
        // the last invoice removed, the pages are open again
        d->Delete();
        x->ShowForComponents();
        EXPECT_FALSE(x->grdTer->ReadOnly());
        EXPECT_TRUE(x->PTopVol->Enabled());
        EXPECT_TRUE(x->cbCorectie->Enabled());
        Inchide();
    }
}

// With the centralised view on, one criterion row stands for the lines sharing its name, discount
// class and VAT rate; deleting it must match all three.
TEST_F(CreditNoteWindow, DeletingACriterionRemovesOnlyItsOwnLinesWhateverItsName)
{
    TFrmNoteCredit *x = Noua(58);
    TDataSet *z = m->NoteCreditZ, *c = m->NoteCreditZC;
    struct Linie
    {
        const char *criteriu, *clasa;
        double tva, valoare;
    };
    // an apostrophe in the names, the same criterion at another rate, another class and a name that a built
    // filter text would have matched too
    for (const Linie &l : {Linie{"Client's", "A", 19, 1}, Linie{"Client's", "A", 9, 2}, Linie{"Client's", "B", 19, 3},
                           Linie{"Client's", "A", 19, 4}, Linie{"x' or '1'='1", "A", 19, 5}})
    {
        z->Append();
        z->FieldByName("DenCriteriu")->SetAsString(l.criteriu);
        z->FieldByName("Den_ClaseDisc")->SetAsString(l.clasa);
        z->FieldByName("ProcTVA")->SetAsFloat(l.tva);
        z->FieldByName("ValDoc")->SetAsFloat(10);
        z->FieldByName("ValLei")->SetAsFloat(10);
        z->Post();
        // The module's change handlers are held off while the value is written, so each line keeps
        // exactly the amount given and the centralised row is not touched behind the test's back.
        m->SkipChanges = true;
        z->Edit();
        z->FieldByName("Valoare")->SetAsFloat(l.valoare);
        z->Post();
        m->SkipChanges = false;
    }
    m->SkipChanges = true;
    // The centralised row for Client's, class A, 19 %, worth 1 + 4 = 5. Deleting it must take the
    // first and fourth lines and leave 2, 3 and 5, whose sum is the total of 10 checked below.
    c->Append();
    c->FieldByName("DenCriteriu")->SetAsString("Client's");
    c->FieldByName("Den_ClaseDisc")->SetAsString("A");
    c->FieldByName("ProcTVA")->SetAsFloat(19);
    c->FieldByName("Valoare")->SetAsFloat(5);
    c->Post();
    m->SkipChanges = false;
    // The delete button works by the view shown, so the centralised grid is switched on first;
    // setting the box alone is followed by a direct call of its handler.
    x->chkCentralizat->SetChecked(true);
    x->chkCentralizatAfterChange(nullptr);
    EXPECT_TRUE(x->grdProvC->Visible());
    EXPECT_FALSE(x->grdProv->Visible());
    x->bDelProvClick(nullptr);
    EXPECT_EQ(Valori(z).toStdString(), "2,3,5");
    EXPECT_TRUE(c->IsEmpty());
    EXPECT_EQ(H()->FieldByName("TOTALDISCZ")->AsFloat(), 10.0) << "the totals of the lines left";
}

namespace
{
// A stored client's note 98950 whose centralisation has a term discount of 100 at 19 %, a penalty of 30 on
// obligation 98777 (its penalty line 12 days late), a gift of 4 units and a row already invoiced; the checks of the
// discount invoice pass on 15.03.2024 in March, the working month.
class CreditNoteInvoice : public CreditNoteWindow
{
protected:
    // Builds what an invoice needs besides the note: articles with a VAT code from January 2024,
    // the penalty article's constant, and a number book with free numbers 1 to 100 linked to
    // document type 19 for subunit 2.
    void SetUp() override
    {
        CreditNoteWindow::SetUp();
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98510, 'Discount termen', '1'), (98511, "
             "'Penalitati', '1'), (98512, 'Cadou', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98530, 98510, 'Discount termen'), (98531, "
             "98511, 'Penalitati'), (98532, 98512, 'Cadou'), (98533, 98512, 'Marfa')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98510, 98510, 1, 2024, 1), "
             "(98511, 98511, 1, 2024, 1), (98512, 98512, 1, 2024, 1)");
        Constant(98561, "ArtPenAcTer", "98531");
        // the invoices' book of the session's subunit
        a->VS.g_Subunitate = 2;
        Exec("INSERT INTO tmp_machete (codmacheta, prefix, numeext) VALUES (19, 'F', 'Factura') ON CONFLICT DO "
             "NOTHING");
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
             "(98319, 'F', 'Facturi', 'F', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (98319, 98319, 19)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 98319, 1, "
             "100)");
        Nota(98950, 58);
        // Nota stores November 2023; the note is moved to March 2024 so that its period and the
        // working month given by Deschide agree.
        Exec("UPDATE notecredit SET datastart = DATE '2024-03-01', datastop = DATE '2024-03-31', an = 2024, luna = 3 "
             "WHERE codncredit = 98950");
        // What is left to invoice on a row is diferente plus corectii: 100 for the term discount,
        // 25 + 5 = 30 for the penalty and 4 units of the gift. The fourth row has 50 invoiced and
        // 0 left, so it must not reach the invoice.
        Exec("INSERT INTO centralizarenc (codcentralizare, codncredit, codobiect, codobiectasoc, codarticol, proctva, "
             "tiparticol, facturat, diferente, corectii) VALUES (98951, 98950, 98530, 98533, 98510, 19, 1, 0, 100, 0), "
             "(98952, 98950, 98531, 98777, 98511, 19, 1, 0, 25, 5), (98953, 98950, 98532, 98533, 98512, 0, 0, 0, 4, "
             "0), (98954, 98950, 98530, 98533, 98510, 9, 1, 50, 0, 0)");
        // Tied to the penalty row by obligation 98777, which that row carries as codobiectasoc.
        // Its 12 days become the quantity on the invoice line.
        Exec("INSERT INTO notecreditp (codncredit1, codncredit, codobligstins, zileplata, valoare) VALUES (98955, "
             "98950, 98777, 12, 30)");
        list->Reload();
    }
    // Opens note 98950 with the outside decisions in the test's hands: the answer to the question,
    // the right to invoice on another day, the months, and the making of the invoice. Errors go to
    // the same record as messages, so their order can be checked.
    TFrmNoteCredit *Deschide()
    {
        TFrmNoteCredit *x = Stocata(58, 98950);
        x->Intreaba = [this](const String &msg, const String &titlu)
        {
            mesaje.push_back(msg + "|" + titlu);
            return raspuns;
        };
        x->Eroare = x->Informeaza;
        x->Drept = [this](const String &d) { return d == "FACTALTAZI" && dreptAltaZi; };
        // Months are counted as year * 12 + month: January 2024 is 24289, the first open one,
        // March 24291 is the working one and June 24294 the last that exists.
        x->Luni = [](int32_t &curent, int32_t &maxim, int32_t &lucru)
        {
            curent = 2024 * 12 + 1;
            maxim = 2024 * 12 + 6;
            lucru = 2024 * 12 + 3;
        };
        // Counts each attempt, also without a generare set; -1 tells the window that no invoice
        // was made.
        x->AdaugaFactura = [this](TAddNewDoc &g) -> int64_t
        {
            ++generari;
            return generare ? generare(g) : -1;
        };
        // The date is written directly, so the tests start from 15 March whatever the window
        // proposed.
        x->TD->Edit();
        x->TD->Fields(0)->SetAsDateTime(EncodeDate(2024, 3, 15));
        x->TD->Post();
        return x;
    }
    // With the default No, a test that only checks refusals stops at the question and makes no
    // invoice.
    bool raspuns = false, dreptAltaZi = false;
    int generari = 0;
    std::function<int64_t(TAddNewDoc &)> generare;
};
} // namespace

// Each case expects exactly one message, so the first refusal must end the run. The cases with two
// faults fix the order: blocked partner, right for another day, something to invoice, then closed
// month, month not opened, working month, and last the question.
TEST_F(CreditNoteInvoice, TheChecksOfTheInvoiceRefuseInTheirOrder)
{
    azi = EncodeDate(2024, 3, 15);
    struct Caz
    {
        const char *nume;
        const char *sql;
        TDateTime data;
        bool drept;
        String mesaj;
    };
    const String intrebare = "Generarea facturii va impiedica modificarea ulterioara a discounturilor !## Continui ?|"
                             "Atentie";
    const char *blocat = "UPDATE npart SET blocat = 1 WHERE codpart = 98500";
    // Makes diferente + corectii 0 on each row, for example 25 - 25 on the penalty, so nothing is
    // left to invoice.
    const char *nimic = "UPDATE centralizarenc SET corectii = -diferente";
    const TDateTime azi_ = EncodeDate(2024, 3, 15), ieri = EncodeDate(2024, 3, 14);
    const Caz cazuri[] = {
        {"all checks pass", "", azi_, false, intrebare},
        {"a blocked partner", blocat, azi_, false, "Partener blocat !``|Atentie"},
        {"a blocked partner without differences", "UPDATE npart SET blocat = 1, codpart = codpart - 0 FROM "
                                                  "(SELECT 1 FROM centralizarenc) x WHERE codpart = 98500",
         azi_, false, "Partener blocat !``|Atentie"},
        {"another day without the right", "", ieri, false,
         "Nu aveti drept de facturare decat in ziua " + DateToStr(azi_) + "!|Atentie"},
        {"another day with the right", "", ieri, true, intrebare},
        {"nothing to invoice", nimic, azi_, false, "Nu exista diferente facturabile !|Atentie"},
        {"nothing to invoice on another day without the right", nimic, ieri, false,
         "Nu aveti drept de facturare decat in ziua " + DateToStr(azi_) + "!|Atentie"},
        {"a closed month", "", EncodeDate(2023, 12, 20), true, "Nu poti factura pe o luna inchisa !|Atentie"},
        {"a month not opened yet", "", EncodeDate(2024, 7, 1), true, "Nu poti factura pe o luna inexistenta !|Atentie"},
        {"an open month but not the working one", "", EncodeDate(2024, 2, 10), true,
         "Data facturii trebuie sa fie in luna de lucru !|Atentie"},
        {"a closed month without differences", nimic, EncodeDate(2023, 12, 20), true,
         "Nu exista diferente facturabile !|Atentie"},
    };
    // By the counting in Deschide, December 2023 is 24288, below the first open month; July 2024
    // is 24295, above the last; February is 24290, open but not the working month 24291.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (*c.sql)
            Exec(c.sql);
        // This case needs two changes and the table has room for one statement, so the second is
        // run here.
        if (String(c.nume) == "a blocked partner without differences")
            Exec(nimic);
        dreptAltaZi = c.drept;
        TFrmNoteCredit *x = Deschide();
        x->TD->Edit();
        x->TD->Fields(0)->SetAsDateTime(c.data);
        x->TD->Post();
        mesaje.clear();
        x->btGenFactClick(nullptr);
        EXPECT_EQ(mesaje, std::vector<String>{c.mesaj});
        EXPECT_EQ(generari, 0) << "No to the question makes nothing";
        Inchide();
        // The cases share one database, so the partner and the corrections are put back; only the
        // penalty row had a correction, 5.
        Exec("UPDATE npart SET blocat = 0 WHERE codpart = 98500");
        Exec("UPDATE centralizarenc SET corectii = CASE codcentralizare WHEN 98952 THEN 5 ELSE 0 END");
    }
}

// The invoice is opened in the output documents' module and read before it is saved, then
// cancelled, so the test sees precisely what the note proposes. Returning -1 keeps the note
// without an issued invoice.
TEST_F(CreditNoteInvoice, TheInvoiceHasALinePerRowToInvoiceAndOnlyTheFirstAsks)
{
    azi = EncodeDate(2024, 3, 15);
    struct Linie
    {
        int64_t asoc, oblig, centr;
        String tip;
        double cant, pu, valoare, tva;
    };
    // Keyed by article, which works because each article to invoice has one line here; 98530 also
    // has a second centralisation row, but that one has nothing left.
    std::map<int64_t, Linie> linii;
    std::map<String, String> antet;
    generare = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        // The module is prepared as the output window would do it: type 19 set, the list's query
        // adapted to it and its view opened, before the table is opened and the invoice appended.
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        ies->IesTable->SkipCancelMess = true;
        // A proposed invoice must not raise any question, so a message is itself a failure.
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            ADD_FAILURE() << msg.toStdString();
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        TDataSet *h = ies->IesTable;
        for (const char *c : {"TipDoc", "Partener", "ValDoc", "TvaDoc", "ValMonetar", "Moneda", "Curs", "DataDoc",
                              "An", "Luna", "TipFactura"})
            antet[c] = h->FieldByName(c)->AsString();
        antet["FromContract"] = ies->FromContract ? "1" : "0";
        antet["IoPartDoc"] = IntToStr(ies->IoPartDoc->RecordCount());
        TDataSet *l = ies->Iesiri1;
        linii.clear();
        for (l->First(); !l->Eof(); l->Next())
            linii[l->Fields(fIESIRI1_Codobiect)->AsLargeInt()] = {
                l->FieldByName("CodObiectOrig")->AsLargeInt(), l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt(),
                l->Fields(fIESIRI1_Codcentralizare)->AsLargeInt(), l->Fields(fIESIRI1_Tiplinie)->AsString(),
                l->Fields(fIESIRI1_Cant)->AsFloat(), l->Fields(fIESIRI1_Pu)->AsFloat(),
                l->Fields(fIESIRI1_Valoare)->AsFloat(), l->Fields(fIESIRI1_Tva)->AsFloat()};
        ies->IesTable->NetCancel();
        ies->IesTable->Close();
        return -1;
    };
    TFrmNoteCredit *x = Deschide();
    raspuns = true;
    x->btGenFactClick(nullptr);
    ASSERT_EQ(generari, 1);
    EXPECT_EQ(mesaje.size(), 1u) << "the question of the first invoice";
    EXPECT_EQ(antet["TipDoc"], "19");
    EXPECT_EQ(antet["Partener"], "98500");
    EXPECT_EQ(antet["DataDoc"], DateToStr(EncodeDate(2024, 3, 15)));
    EXPECT_EQ(antet["An"] + "/" + antet["Luna"], "2024/3");
    EXPECT_EQ(antet["TipFactura"], "5");
    EXPECT_EQ(antet["FromContract"], "1");
    EXPECT_EQ(antet["IoPartDoc"], "1");
    // the totals: the values and their VAT; no discount of the invoice's own
    EXPECT_DOUBLE_EQ(StrToFloat(antet["TvaDoc"]), 19 + 5.7);
    // 100 and 30 at 19 % give 19 and 5.7 VAT, so the invoice is 154.7; the gift adds nothing.
    EXPECT_DOUBLE_EQ(StrToFloat(antet["ValDoc"]), 100 + 30 + 19 + 5.7);
    EXPECT_DOUBLE_EQ(StrToFloat(antet["ValMonetar"]), 0);
    ASSERT_EQ(linii.size(), 3u) << "the invoiced row has nothing left";
    // the term discount: one of value D
    const Linie &t = linii[98530], &p = linii[98531], &g = linii[98532];
    EXPECT_EQ(t.asoc, 98533);
    EXPECT_EQ(t.centr, 98951);
    EXPECT_EQ(t.tip, "S");
    EXPECT_EQ(std::make_tuple(t.cant, t.pu, t.valoare, t.tva), std::make_tuple(1.0, 100.0, 100.0, 19.0));
    // the penalty: its late days as quantity, of value D (differences and corrections), on its obligation
    EXPECT_EQ(p.oblig, 98777);
    // The quantity is the 12 days late, yet price and value are both 30: the value is not quantity
    // times price on a penalty line.
    EXPECT_EQ(std::make_tuple(p.cant, p.pu, p.valoare, p.tva), std::make_tuple(12.0, 30.0, 30.0, 5.7));
    // the gift: D units at no value
    EXPECT_EQ(g.tip, "=");
    EXPECT_EQ(std::make_tuple(g.cant, g.pu, g.valoare, g.tva), std::make_tuple(4.0, 0.0, 0.0, 0.0));
    Inchide();

    // once an invoice was issued, the next one is made without asking
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, tipdoc, valdoc) VALUES (98959, 98950, 98990, 19, "
         "10)");
    x = Deschide();
    mesaje.clear();
    x->btGenFactClick(nullptr);
    EXPECT_EQ(generari, 2);
    EXPECT_TRUE(mesaje.empty());
}

// The user's path: the invoice of a note's term and volume discounts saved by the output documents; in a new session
// the note shows it among its issued invoices with what it invoiced, and the invoice cannot be deleted.
TEST_F(CreditNoteInvoice, ASavedInvoiceIsReadBackOnTheNoteAndGuardedByIt)
{
    azi = EncodeDate(2024, 3, 15);
    // Leaves one row of 100 and, with the insert below, one of 33.33, both at 19 %. The odd amount
    // makes the cents matter: 19 + 6.33 = 25.33 VAT, 133.33 without VAT and 158.66 in all.
    Exec("DELETE FROM centralizarenc WHERE codcentralizare IN (98952, 98953, 98954)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98534, 98510, 'Discount volum')");
    Exec("INSERT INTO centralizarenc (codcentralizare, codncredit, codobiect, codobiectasoc, codarticol, proctva, "
         "tiparticol, facturat, diferente, corectii) VALUES (98956, 98950, 98534, 98533, 98510, 19, 1, 0, 33.33, 0)");
    Exec("UPDATE nart SET contserviciu = 707 WHERE codarticol = 98510");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, obs) VALUES (98540, 98500, 0, 'Sediu central')");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (98520, "
         "98500, 'RO123', 98520, 1)");
    PlanConturi();
    ContabilPartener(98500);
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    CopiiLuna();
    // The server has its working month from the call above; the client's copy is set to the same
    // month with the propagation to the server switched off for the moment.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    g_AnLuna->SkipPropagarePeServer = false;
    Holder();
    String eroare;
    int64_t factura = 0;
    generare = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        // Here messages are collected and answered yes, because the save may ask; the empty-text
        // check after the click then shows whatever was said.
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            eroare += msg + "; ";
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        try
        {
            // A refused save is cancelled and reported as -1, so the window sees that no invoice
            // was made and the cause appears in eroare.
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            eroare += e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        // Read after the post, when the stored invoice has its code, and before the table is
        // closed.
        factura = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        ies->IesTable->Close();
        return factura;
    };
    TFrmNoteCredit *x = Deschide();
    raspuns = true;
    x->btGenFactClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "");
    ASSERT_GT(factura, 0);
    Inchide();

    // A second session sees only what was committed, so these checks prove the saved state and not
    // the first session's own view of it.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String cod = IntToStr(factura);
    // the invoice's totals are its lines' to the cent
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) AND i.tvadoc = (SELECT round(sum(tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) THEN i.valdoc || '/' || i.tvadoc ELSE 'differs' END FROM iesiri i WHERE "
                        "i.codies = " + cod)
                  .toStdString(),
              "158.66/25.33");
    // the note's issued invoice: its value without VAT, twice
    EXPECT_EQ(Scalar(b, "SELECT f.valdoc || '/' || f.valt || '/' || f.tipdoc || '/' || (f.valdoc = i.valdoc - i.tvadoc) "
                        "FROM notecreditfact f JOIN iesiri i ON i.codies = f.coddoc WHERE f.codncredit = 98950")
                  .toStdString(),
              "133.33/133.33/19/true");
    // Each row moved its whole difference to facturat, which is what stops a second invoice.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcentralizare || ':' || facturat || '/' || diferente, ' ' ORDER BY "
                        "codcentralizare) FROM centralizarenc WHERE codncredit = 98950")
                  .toStdString(),
              "98951:100.00/0.00 98956:33.33/0.00");
    b->Close();
    // the outputs' delete check finds it
    EXPECT_TRUE(DiscNotaCredit(factura, 19));

    // the note opened again shows the invoice and nothing left to invoice; its pages are locked
    x = Deschide();
    ASSERT_EQ(m->NoteCreditFact->RecordCount(), 1);
    EXPECT_EQ(m->NoteCreditFact->FieldByName("CodDoc")->AsLargeInt(), factura);
    EXPECT_DOUBLE_EQ(m->NoteCreditFact->FieldByName("ValDoc")->AsFloat(), 133.33);
    EXPECT_FALSE(x->ExistaDiferente());
    EXPECT_TRUE(x->grdTer->ReadOnly());
    EXPECT_FALSE(x->cbCorectie->Enabled());
    mesaje.clear();
    // With no difference left the click ends at that refusal, without reaching the question or
    // making a second invoice.
    x->btGenFactClick(nullptr);
    EXPECT_EQ(mesaje, std::vector<String>{"Nu exista diferente facturabile !|Atentie"}) << "not invoiced twice";
}

// A count the server refuses is shown, not swallowed: the discounts would stay to invoice a second time.
TEST_F(CreditNoteInvoice, AnInvoiceTheServerCannotCountIsReported)
{
    TFrmNoteCredit *x = Deschide();
    mesaje.clear();
    // The document code is one no test stores, so the server call fails. The message must carry
    // that code, and the invoiced sum stays at the 50 stored in SetUp.
    x->UpdateCentralizator(98999999, 98950);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("Factura nu a fost inregistrata pe nota de credit:#")) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].contains("98999999")) << mesaje[0].toStdString();
    EXPECT_EQ(Val("SELECT sum(facturat)::text FROM centralizarenc WHERE codncredit = 98950"), "50.00") << "nothing counted";
}

// "&Listare": list 474 of the note's term lines goes to the print dialog named "Discounturi termen", with its 18
// columns; no version chosen prints nothing.
TEST_F(CreditNoteInvoice, TheTermDiscountsArePrintedAsList474)
{
    Exec("INSERT INTO nclasedisc (codclasedisc, den_clasedisc, simbol, nivel, codparinte) VALUES (98960, 'Clasa A', "
         "'A', 1, 0)");
    // One line with a discount class and one without: the list must keep both, so a class that is
    // missing may not drop its line.
    Exec("INSERT INTO notecreditt (codncredit1, codncredit, codobiect, doc, termen, valdoc, vallei, valplata, zileplata, "
         "discount, valoare, proctva, codclasedisc) VALUES (98961, 98950, 98533, 'F 12', DATE '2024-03-10', 1000, 1000, "
         "600, 5, 3, 18, 19, 98960), (98962, 98950, 98533, 'F 13', DATE '2024-03-20', 400, 400, 400, 10, 2, 8, 19, "
         "NULL)");
    const int64_t vechi = QLVDB_UserCode;
    QLVDB_UserCode = 0;
    // Puts the user code back on each way out, also when an ASSERT leaves the test early; a later
    // test would otherwise run as user 0.
    struct TDrepturi
    {
        int64_t v;
        ~TDrepturi() { QLVDB_UserCode = v; }
    } drepturi{vechi};
    TFrmNoteCredit *x = Deschide();
    x->CereVersiune = [] { return false; };
    x->BPrintClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0) << "no version, no dialog";

    x->CereVersiune = [x] { return CereVerLista(474, x->BPrint, false, "Versiuni posibile", false); };
    String tiparit;
    // Registered before the click, because the click opens the dialog modally and returns only
    // once this function has closed it.
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *d = dynamic_cast<TMPrintDialog *>(&w);
            // If another dialog comes up, its texts are reported as failures and it is closed, so
            // the test fails with the reason and does not hang.
            if (!d)
                for (int j = 0; j < w.ComponentCount(); ++j)
                    if (auto *lb = dynamic_cast<TLabel *>(w.Components(j)))
                        ADD_FAILURE() << lb->Caption().toStdString();
            if (!d)
                w.SetModalResult(mrOk);
            ASSERT_NE(d, nullptr) << w.ClassName().toStdString();
            TQlvLista *l = d->Lista();
            ASSERT_TRUE(l && l->FDataSet);
            tiparit = IntToStr(l->FID) + ":" + d->DocPrint()->NumeLista + ":" + IntToStr(l->FDataSet->RecordCount());
            String coloane;
            // The missing columns are gathered into one text, so a single run names all of them.
            for (const char *c : {"Articol", "Doc", "Moneda", "Termen", "Sediu", "Curs", "ValDoc", "ValLei",
                                  "ValPlata", "DocPlata", "ZilePlata", "Discount", "ValoareOld", "Valoare", "Obs",
                                  "Den_ClaseDisc", "Previzionat", "ProcTVA"})
                if (!l->FDataSet->FindField(c))
                    coloane += String(" ") + c;
            EXPECT_EQ(coloane.toStdString(), "") << "columns missing";
            TDataSet *r = l->FDataSet;
            r->First();
            EXPECT_EQ(r->FieldByName("Doc")->AsString(), "F 12");
            EXPECT_EQ(r->FieldByName("Articol")->AsString(), "Marfa");
            EXPECT_EQ(r->FieldByName("Den_ClaseDisc")->AsString(), "Clasa A");
            EXPECT_DOUBLE_EQ(r->FieldByName("Valoare")->AsFloat(), 18);
            w.SetModalResult(mrOk);
        });
    TPrinter::ClearFilePrinters();
    // Made before the printing click, so that it is there to receive the job.
    testsupport::PrintQueue coada;
    x->BPrintClick(nullptr);
    EXPECT_EQ(tiparit.toStdString(), "474:Discounturi termen:2");
    // on the machine's printer: the page of the two lines
    const std::vector<std::string> joburi = coada.Jobs(1);
    ASSERT_EQ(joburi.size(), 1u);
    const std::string pagina = testsupport::PdfText(joburi[0]);
    for (const char *t : {"Discounturi termen", "F 12", "F 13", "Clasa A", "Sediu partener"})
        EXPECT_NE(pagina.find(t), std::string::npos) << t << " in " << pagina;
}

// The import of the note to correct: the notes offered follow the kind and the partner; the chosen note's lines come
// over, its code is kept, and a note without a partner takes the chosen note's without losing them.
TEST_F(CreditNoteWindow, TheImportOffersTheNotesTheKindCorrectsAndTakesTheChosenOnesLines)
{
    struct N
    {
        int64_t cod, part;
        int32_t tip, corectie;
    };
    // Only some may be offered to a correction of partner 98500: the plain 98971 and the
    // increase/decrease 98972. 98973 is itself a correction, 98974 belongs to another partner and
    // 98975 is a supplier's note.
    for (const N &n : {N{98971, 98500, 58, 0}, N{98972, 98500, 58, 2}, N{98973, 98500, 58, 1}, N{98974, 98501, 58, 0},
                       N{98975, 98500, 59, 0}})
    {
        Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, nrdoc, datastart, datastop, an, luna, "
             "corectie) VALUES (" +
             IntToStr(n.cod) + ", " + IntToStr(n.part) + ", " + IntToStr(n.tip) + ", 2, '" + IntToStr(n.cod) +
             "', DATE '2024-01-01', DATE '2024-01-31', 2024, 1, " + IntToStr(n.corectie) + ")");
        Exec("INSERT INTO centralizarenc (codcentralizare, codncredit, codobiect, proctva, diferente) VALUES (" +
             IntToStr(n.cod) + ", " + IntToStr(n.cod) + ", 98524, 19, 10)");
    }
    Exec("INSERT INTO notecreditt (codncredit1, codncredit, codobiect, doc, valoare, proctva) VALUES (98976, 98974, "
         "98524, 'F 7', 12, 19), (98977, 98974, 98524, 'F 8', 3, 19)");
    struct Caz
    {
        const char *nume;
        int64_t corectie, partener;
        int64_t alege;
        const char *oferite;
    };
    const Caz cazuri[] = {
        {"a correction: the partner's plain and increase/decrease notes", 1, 98500, 0, "98971,98972"},
        {"an increase/decrease: only those", 2, 98500, 0, "98972"},
        {"a correction without partner: every partner's", 1, 0, 98974, "98971,98972,98974"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TFrmNoteCredit *x = Noua(58, [&c](TDataSet *h)
                                 {
                                     h->FieldByName("CORECTIE")->SetAsLargeInt(c.corectie);
                                     h->FieldByName("CODPART")->SetAsLargeInt(c.partener);
                                 });
        EXPECT_TRUE(x->bImport->Enabled()) << "a note being added";
        String oferite;
        // Replaces the search window: it walks the rows offered, then chooses by moving the view
        // to the note and calling AfterChoose, as the window expects. It returns 1 for a choice
        // and 0 for none, also when the note is not among those offered.
        x->CautaNota = [&](TQlvDBDataViewProps *p, TDataSet *v)
        {
            // as the search shows them: every row of the view
            if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(v))
            {
                // The table filters in SQL and would show only what was searched for, so it is
                // closed, given a condition that is true for each row, and opened again.
                f->Close();
                f->SetSQLFilteringEnabled(true);
                f->SetSimpleSQLFilter("1 = 1");
                f->Open();
            }
            for (v->First(); !v->Eof(); v->Next())
                if (v->Fields(0)->AsLargeInt() != 0)
                    oferite += (oferite.isEmpty() ? "" : ",") + IntToStr(v->Fields(0)->AsLargeInt());
            if (c.alege == 0 || !v->Locate("CODNCREDIT", Variant(static_cast<long long>(c.alege))))
                return 0;
            if (p->AfterChoose)
                p->AfterChoose(p);
            return 1;
        };
        x->bImportClick(nullptr);
        EXPECT_EQ(oferite.toStdString(), c.oferite);
        if (c.alege == 0)
        {
            EXPECT_EQ(H()->FieldByName("CODNCCORECTIE")->AsLargeInt(), 0) << "nothing chosen, nothing changed";
            EXPECT_EQ(H()->FieldByName("CODPART")->AsLargeInt(), c.partener);
        }
        else
        {
            // Taking over the partner is a header change, and a partner change could clear the
            // link and the lines; the checks show that all three survive together.
            EXPECT_EQ(H()->FieldByName("CODNCCORECTIE")->AsLargeInt(), c.alege);
            EXPECT_EQ(H()->FieldByName("CODPART")->AsLargeInt(), 98501) << "the chosen note's partner";
            EXPECT_EQ(x->BPart->KeyValue(), 98501);
            const String v = Valori(m->NoteCreditT);
            // Both orders are accepted, since the two imported lines have no order the test relies
            // on.
            EXPECT_TRUE(v == "12,3" || v == "3,12") << "its lines stay: " << v.toStdString();
            EXPECT_FALSE(x->Panel7->Enabled()) << "the correction's layout";
        }
        Inchide();
    }
}

// A line's combined off-invoice percentage: the non-cumulative levels compound from the lowest, the rest adds up.
TEST(CreditNoteOffInvoice, TheLevelsOfALineCompoundAndTheRestAddsUp)
{
    struct Rand
    {
        int64_t linie;
        double proc;
        int nivel, offinvoice, cumulat;
    };
    struct Caz
    {
        const char *nume;
        std::vector<Rand> randuri;
        double procent;
    };
    // Levels compound upwards: 1.10 * 1.05 = 1.155 gives 15.5 and not 15. A cumulative 2 % is then
    // simply added, 17.5. A row that is not off-invoice, or has level 0, is added too, 10 + 5 =
    // 15, and rows of another line are ignored.
    const Caz cazuri[] = {
        {"one level", {{1, 0.10, 1, 1, 0}}, 10},
        {"10 % and 5 % on two levels", {{1, 0.05, 2, 1, 0}, {1, 0.10, 1, 1, 0}}, 15.5},
        {"a cumulative criterion beside them", {{1, 0.10, 1, 1, 0}, {1, 0.05, 2, 1, 0}, {1, 0.02, 3, 1, 1}}, 17.5},
        {"a level that is not off-invoice is added", {{1, 0.10, 1, 1, 0}, {1, 0.05, 2, 0, 0}}, 15},
        {"a level 0 is added", {{1, 0.10, 1, 1, 0}, {1, 0.05, 0, 1, 0}}, 15},
        {"another line's rows stay out", {{1, 0.10, 1, 1, 0}, {2, 0.05, 2, 1, 0}}, 10},
        {"nothing for the line", {{2, 0.10, 1, 1, 0}}, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TMemTable t;
        t.FieldDefs().Add("CodNCredit1", ftLargeint, 0);
        t.FieldDefs().Add("Proc", ftFloat, 0);
        t.FieldDefs().Add("Nivel", ftInteger, 0);
        t.FieldDefs().Add("offinvoice", ftInteger, 0);
        t.FieldDefs().Add("cumulat", ftInteger, 0);
        t.CreateDataSet();
        for (const Rand &r : c.randuri)
        {
            t.Append();
            t.Fields(0)->SetAsLargeInt(r.linie);
            t.Fields(1)->SetAsFloat(r.proc);
            t.Fields(2)->SetAsInteger(r.nivel);
            t.Fields(3)->SetAsInteger(r.offinvoice);
            t.Fields(4)->SetAsInteger(r.cumulat);
            t.Post();
        }
        // The calculation reads the rows from the lowest level up, and the second case enters
        // level 2 first, so the order must come from this index.
        t.IndexDefs().Add("Nivel", "Nivel");
        t.SetIndexName("Nivel");
        EXPECT_NEAR(TFrmNoteCredit::GetProcent(t, 1), c.procent, 1e-9);
    }
}

namespace
{
// Off-invoice discounts of partner 98500 at subunit 2: criteria of levels 1 (10 %) and 2 (5 %) in force in 2024, a
// criterion of 2023 (20 %), and a volume interval of 3 % for article 98524 from 500 on; three sales of the partner.
class CreditNoteOffInvoiceDb : public CreditNoteWindow
{
protected:
    // The subunit is set for the server session first, since the criteria are valid per subunit.
    // Criterion 98604 differs from the others: it works by intervals, from 500 on, and is bound to
    // article 98524 through discart.
    void SetUp() override
    {
        CreditNoteWindow::SetUp();
        Exec("SELECT pkg_globals_setsubunitate(2)");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98504, 'Marfa', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98524, 98504, 'Marfa A'), (98525, 98504, "
             "'Marfa B')");
        Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, offinvoice, nivel, cumulat, peclase, tipinterval) "
             "VALUES (98601, 'N1', 1, 1, 0, 0, 0), (98602, 'N2', 1, 2, 0, 0, 0), (98603, 'Vechi', 1, 3, 0, 0, 0), "
             "(98604, 'Volum', 1, 4, 0, 0, 1)");
        Exec("INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, dataend, subunitatea) VALUES (98611, "
             "98601, DATE '2024-01-01', NULL, 2), (98612, 98602, DATE '2024-01-01', NULL, 2), (98613, 98603, DATE "
             "'2023-01-01', DATE '2023-12-31', 2), (98614, 98604, DATE '2024-01-01', NULL, 2)");
        Exec("INSERT INTO discount (coddiscount, codcriteriu, codcriteriu1) VALUES (98621, 98601, 98611), (98622, "
             "98602, 98612), (98623, 98603, 98613), (98624, 98604, 98614)");
        Exec("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent) VALUES (98631, 98621, "
             "0, NULL, 10), (98632, 98622, 0, NULL, 5), (98633, 98623, 0, NULL, 20), (98634, 98624, 500, NULL, 3)");
        Exec("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (98641, 98624, 98524)");
        Exec("INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc) VALUES (98651, 98500, 98601), (98652, 98500, "
             "98602), (98653, 98500, 98603), (98654, 98500, 98604)");
        Exec("INSERT INTO nagenda (codagenda, codpart, tip, obs) VALUES (98660, 98500, 0, 'Sediu')");
        // The first sale has a location and falls under the 2024 criteria; the second is from June
        // 2023 and has none. Each article on them has its own line, so the lines below can point
        // at a sale line or at the whole document.
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, codlocatie) VALUES "
             "(98671, 19, '1', DATE '2024-01-10', 98500, 2024, 1, 2, 98660), (98672, 19, '2', DATE '2023-06-10', "
             "98500, 2023, 6, 2, NULL)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (986711, 98671, 98524, 1, 1000), "
             "(986712, 98671, 98525, 1, 400), (986721, 98672, 98524, 1, 100)");
    }
    // A volume line of the sale (line or document) CodDoc, of an article and a value in lei.
    void Linie(int64_t cheie, int64_t doc, int64_t obiect, double lei, double procDisc = 0)
    {
        TDataSet *v = m->NoteCreditV;
        v->Append();
        v->FieldByName("CodNCredit1")->SetAsLargeInt(cheie);
        v->FieldByName("CodDoc")->SetAsLargeInt(doc);
        v->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        v->FieldByName("ValLei")->SetAsFloat(lei);
        // The date decides which criteria are in force, so it must fit the sale; the 2023 one is
        // recognised by its document code or by its line's code.
        v->FieldByName("DataDoc")->SetAsDateTime(doc == 98672 || doc == 986721 ? EncodeDate(2023, 6, 10)
                                                                               : EncodeDate(2024, 1, 10));
        // the percentage last: its change event posts the line
        v->FieldByName("ProcDisc")->SetAsFloat(procDisc);
        // The change event of the percentage may already have posted the line, and a second Post
        // outside an edit would be an error.
        if (v->State() == dsInsert || v->State() == dsEdit)
            v->Post();
    }
    // Gives each line as key:value/percentage, which shows in one text whether a run changed the
    // value, the percentage or both.
    String Linii()
    {
        String r;
        TDataSet *v = m->NoteCreditV;
        for (v->First(); !v->Eof(); v->Next())
            r += (r.isEmpty() ? String() : String(" ")) + IntToStr(v->FieldByName("CodNCredit1")->AsLargeInt()) +
                 ":" + QString::number(v->FieldByName("Valoare")->AsFloat(), 'g', 10) + "/" +
                 QString::number(v->FieldByName("ProcDisc")->AsFloat(), 'g', 10);
        return r;
    }
};
} // namespace

TEST_F(CreditNoteOffInvoiceDb, PerArticleTheLevelsCompoundAndTheVolumeIntervalAdds)
{
    TFrmNoteCredit *x = Noua(58, Camp("VOLUMPEARTICOLE", 1));
    // Keeps the progress display away during the run.
    x->ArataProgres = false;
    Linie(-1, 986711, 98524, 1000, 7);
    Linie(-2, 986712, 98525, 400, 7);
    Linie(-3, 986721, 98524, 100, 7);
    x->BDiscountClick(nullptr);
    // A: 10 % and 5 % compound to 15.5 % (155), then its volume of 1100 reaches the 3 % interval: 3 % of 1155 more;
    // B: 15.5 % alone; the 2023 sale: only the 2023 criterion of 20 %, then the volume interval of its article too
    EXPECT_EQ(Linii().toStdString(), "-1:189.65/18.5 -2:62/15.5 -3:23.6/23");
    // the server's structure is the session's own: another session sees none of it and keeps its own
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    // The other session adds a line of its own and gets the two criteria of 2024 without an
    // article list. The first session must not see key -9 and still counts its five rows: two each
    // for -1 and -2, one for -3.
    b->ExecSQL("SELECT pkg_notecredit_adaugastruct(-9, 986712, 400)");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codncredit1 || ':' || coddiscount, ',' ORDER BY coddiscount) FROM "
                        "tmp_ncvdisc")
                  .toStdString(),
              "-9:98621,-9:98622");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_ncvdisc WHERE codncredit1 = -9"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_ncvdisc"), "5");
    b->Close();
    // run again: the structure starts empty and the lines from zero
    x->BDiscountClick(nullptr);
    EXPECT_EQ(Linii().toStdString(), "-1:189.65/18.5 -2:62/15.5 -3:23.6/23");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_ncvdisc"), "5");
}

// Per document the server gives one percentage for the sale and only the value is written: 15 % of
// 1000 is 150, 20 % of 100 is 20 and 15 % of 300 is 45. The 7 % typed before stays on each line.
TEST_F(CreditNoteOffInvoiceDb, PerDocumentTheServersPercentageGivesTheValueAndLeavesThePercentage)
{
    TFrmNoteCredit *x = Noua(58);
    Linie(-1, 98671, 98524, 1000, 7);
    Linie(-2, 98672, 98524, 100, 7);
    Linie(-3, 98679, 98524, 300, 7);
    x->BDiscountClick(nullptr);
    // the criteria without article lists in force on the day: 15 % in 2024, 20 % in 2023; a sale not found is asked
    // without its location
    EXPECT_EQ(Linii().toStdString(), "-1:150/7 -2:20/7 -3:45/7");
    EXPECT_EQ(TFrmNoteCredit::GetSediuIes(98671), 98660);
    EXPECT_EQ(TFrmNoteCredit::GetSediuIes(98679), 0) << "a sale not found has no location";
}

// The quantity page's delete menu: "Excludem intreg documentul" removes every line of the current line's document
// and type and only those, "Excludem linie" the current one; the totals follow.
TEST_F(CreditNoteWindow, TheQuantityExclusionsRemoveTheLineOrItsWholeDocument)
{
    TFrmNoteCredit *x = Noua(58);
    TDataSet *c = m->NoteCreditC;
    struct L
    {
        int64_t cheie, oblig, tip;
        double val;
    };
    // Lines -1 and -3 share document 7 of type 19; -4 has the same document number under type 20
    // and must stay. The remaining totals are 20 + 40 = 60, then 20.
    for (const L &l : {L{-1, 7, 19, 10}, L{-2, 8, 19, 20}, L{-3, 7, 19, 30}, L{-4, 7, 20, 40}})
    {
        c->Append();
        c->FieldByName("CodNCredit1")->SetAsLargeInt(l.cheie);
        c->FieldByName("CodObligStins")->SetAsLargeInt(l.oblig);
        c->FieldByName("TipDoc")->SetAsLargeInt(l.tip);
        c->FieldByName("Val")->SetAsFloat(l.val);
        c->FieldByName("ValLei")->SetAsFloat(l.val);
        c->Post();
    }
    // The keys are negative, so they can be joined without a separator and still be told apart.
    // The cursor ends past the last line, which is why a Locate comes before each exclusion.
    auto chei = [c]
    {
        String r;
        for (c->First(); !c->Eof(); c->Next())
            r += IntToStr(c->FieldByName("CodNCredit1")->AsLargeInt());
        return r;
    };
    ASSERT_TRUE(c->Locate("CodNCredit1", Variant(static_cast<long long>(-3))));
    x->ExcluderedocumentClick(nullptr);
    EXPECT_EQ(chei().toStdString(), "-2-4") << "document 7 of type 19 only";
    EXPECT_DOUBLE_EQ(H()->FieldByName("TOTALC")->AsFloat(), 60);
    ASSERT_TRUE(c->Locate("CodNCredit1", Variant(static_cast<long long>(-4))));
    x->ExcludereLinieClick(nullptr);
    EXPECT_EQ(chei().toStdString(), "-2");
    EXPECT_DOUBLE_EQ(H()->FieldByName("TOTALC")->AsFloat(), 20);
    // the delete button opens the menu of the two
    EXPECT_EQ(x->PopUpDel->Items()->Count(), 2);
    EXPECT_EQ(x->ExcludereLinie->Caption(), "Excludem linie");
    EXPECT_EQ(x->Excluderedocument->Caption(), "Excludem intreg documentul");
}

// The penalty title button works only while editing; on a plain note it copies the computed penalty of every line
// into the penalty to invoice. A volume line's document opens read-only, not by a double click while editing.
TEST_F(CreditNoteWindow, ThePenaltyTitleButtonAndTheVolumeLinesDocument)
{
    Nota(98981, 58);
    // The computed penalties are in discount and the penalties to invoice start at 0, so a copy
    // shows as 12.5 and 7.
    Exec("INSERT INTO notecreditp (codncredit1, codncredit, codobligstins, discount, valoare) VALUES (98982, 98981, 1, "
         "12.5, 0), (98983, 98981, 2, 7, 0)");
    Exec("INSERT INTO notecreditv (codncredit1, codncredit, coddoc, tipdoc, coddocmaster, vallei) VALUES (98984, 98981, "
         "98985, 19, 98986, 100)");
    list->Reload();
    TFrmNoteCredit *x = Stocata(58, 98981);
    std::vector<std::pair<int64_t, int32_t>> deschise;
    x->DeschideDoc = [&](int64_t cod, int32_t tip) { deschise.push_back({cod, tip}); };
    x->grdPenColumns12TitleButtonClick(nullptr);
    EXPECT_EQ(Valori(m->NoteCreditP), "0,0") << "browsing: nothing";
    x->grdVolDblClick(nullptr);
    ASSERT_EQ(deschise.size(), 1u);
    // The line has its own document, 98985, and a source, 98986; the source is the one opened.
    EXPECT_EQ(deschise[0], (std::pair<int64_t, int32_t>{98986, 19})) << "the line's source document";
    m->NoteCredit->NetEdit();
    x->grdPenColumns12TitleButtonClick(nullptr);
    String v = Valori(m->NoteCreditP);
    EXPECT_TRUE(v == "12.5,7" || v == "7,12.5") << v.toStdString();
    x->grdVolDblClick(nullptr);
    EXPECT_EQ(deschise.size(), 1u) << "editing: the double click opens nothing";
    x->grdVolEditButtonClick(nullptr);
    EXPECT_EQ(deschise.size(), 2u) << "the number's button opens it at any state";
    // the price difference is typed only for the volume targets that have one
    for (int64_t tinta : {0, 1, 2, 3, 4})
    {
        Pune("BAZAVOLUM", Variant(tinta));
        // Called directly, because the column is set when the current volume line changes and a
        // new target in the header is not such a change.
        x->DSNoteCreditVRecordChanged();
        EXPECT_EQ(Ro(x->grdVol, "ValDif"), tinta != 2 && tinta != 4) << tinta;
    }
}

// The lookups of the window: the contracts of the partner and of the note's side from its creation and after a
// partner is chosen, blocked partners refused, the discount article of a centralisation row, the partner's
// off-invoice discounts of the period, and the discount classes opening their own window.
TEST_F(CreditNoteWindow, TheLookupsFollowThePartnerTheSideAndThePeriod)
{
    struct Caz
    {
        int32_t tip;
        int64_t partener, tipContract, offInvoice;
    };
    // The same steps for both sides: a client's note filters contracts of type 27 and off-invoice
    // kind 2, a supplier's note type 10 and kind 3.
    for (const Caz &c : {Caz{58, 98500, 27, 2}, Caz{59, 98501, 10, 3}})
    {
        SCOPED_TRACE(c.tip);
        TFrmNoteCredit *x = Noua(c.tip);
        ASSERT_NE(ContractDB, nullptr) << "the contract lookup is filtered when the window is made";
        EXPECT_EQ(ContractDB->TipDoc, c.tipContract);
        EXPECT_EQ(ContractDB->CodPart, c.partener);
        Pune("CODPART", Variant(int64_t(98502)));
        // Setting the field is not enough to follow a choice in the lookup, so its return event is
        // called; the contracts then follow partner 98502.
        x->BPartComeback(nullptr);
        EXPECT_EQ(ContractDB->CodPart, 98502) << "the partner chosen";

        ASSERT_TRUE(x->DCPart->EnsureConnected());
        ASSERT_TRUE(x->ValidarePart);
        EXPECT_FALSE(x->ValidarePart->CanChooseBlocked);

        Pune("DATASTART", Variant(EncodeDate(2024, 1, 1)));
        x->RefreshDCDiscount();
        ASSERT_NE(DiscountDB, nullptr);
        EXPECT_EQ(DiscountDB->CodPart, 98502);
        EXPECT_EQ(DiscountDB->OffInvoice, c.offInvoice);
        EXPECT_EQ(DateToStr(DiscountDB->DataRef), DateToStr(EncodeDate(2024, 1, 1)));

        Pune("AN", Variant(int64_t(2024)));
        Pune("LUNA", Variant(int64_t(1)));
        ASSERT_TRUE(x->DCServTer->EnsureConnected());
        // January 2024 in the year * 12 + month count is 24289.
        EXPECT_EQ(ProiectSecDB->AnLuna(), 2024 * 12 + 1) << "the discount articles of the note's month";
        Centralizat(98524, 98525, 19, 0);
        TMemTable ales;
        ales.FieldDefs().Add("CodObiect", ftLargeint, 0);
        ales.FieldDefs().Add("Denumire", ftString, 50);
        ales.CreateDataSet();
        ales.Append();
        ales.Fields(0)->SetAsLargeInt(98530);
        ales.Fields(1)->SetAsString("Discount termen");
        ales.Post();
        QChar k(13);
        bool accept = true;
        // Chooses article 98530 with Enter, character 13, for the row that had 98524; both the
        // code and the name are taken from the chosen row.
        x->OnChooseServ(k, &ales, accept);
        EXPECT_EQ(m->Centralizare->FieldByName("CodObiect")->AsLargeInt(), 98530);
        EXPECT_EQ(m->Centralizare->FieldByName("Denumire")->AsString(), "Discount termen");

        ASSERT_TRUE(x->DCClaseDisc->EnsureConnected());
        TQlvDBDataViewProps *p = GetDataViewProps(x->DCClaseDisc->DataSet());
        ASSERT_TRUE(p && p->Info());
        EXPECT_EQ(p->Info()->Caption(), "Clasificare discounturi");
        Inchide();
    }
}

// The user's path from the window: a client's note made in the window with a volume discount of 100 on a sale,
// saved; its discount invoice saved by the output documents; in a new session the note is read back with the
// invoice among its issued ones and nothing left to invoice.
TEST_F(CreditNoteInvoice, ANoteMadeInTheWindowIsSavedInvoicedAndReadBack)
{
    azi = EncodeDate(2024, 3, 15);
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98534, 98510, 'Discount volum')");
    Exec("UPDATE nart SET contserviciu = 707 WHERE codarticol = 98510");
    Exec("INSERT INTO nagenda (codagenda, codpart, tip, obs) VALUES (98540, 98500, 0, 'Sediu central')");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (98520, "
         "98500, 'RO123', 98520, 1)");
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea) VALUES (98545, 19, "
         "'45', DATE '2024-03-05', 98500, 2024, 3, 2)");
    PlanConturi();
    ContabilPartener(98500);
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    CopiiLuna();
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    g_AnLuna->SkipPropagarePeServer = false;
    // The constant tells the module which article a client's volume discount is invoiced under;
    // without it the discount of 100 would have no article to be centralised on.
    Constant(98562, "ArtDiscAcVol", "98534");
    Holder();

    // The whole header is set before the window opens, with March 2024 as period, month and
    // working month alike, so that the later invoice date checks pass.
    TFrmNoteCredit *x = Noua(58, [](TDataSet *h)
                             {
                                 h->FieldByName("NRDOC")->SetAsString("7001");
                                 h->FieldByName("AN")->SetAsLargeInt(2024);
                                 h->FieldByName("LUNA")->SetAsLargeInt(3);
                                 h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 3, 1));
                                 h->FieldByName("DATASTOP")->SetAsDateTime(EncodeDate(2024, 3, 31));
                             });
    TDataSet *v = m->NoteCreditV;
    v->Append();
    v->FieldByName("CodDoc")->SetAsLargeInt(98545);
    v->FieldByName("TipDoc")->SetAsLargeInt(19);
    v->FieldByName("CodObiect")->SetAsLargeInt(98533);
    v->FieldByName("ProcTVA")->SetAsFloat(19);
    v->FieldByName("ValLei")->SetAsFloat(1000);
    v->FieldByName("Valoare")->SetAsFloat(100);
    // Typing the value recomputes the percentage and posts the line, so it is posted here only if
    // it is still being inserted.
    if (v->State() == dsInsert)
        v->Post();
    ASSERT_EQ(m->Centralizare->RecordCount(), 1) << "the volume discount centralised";
    EXPECT_DOUBLE_EQ(m->Centralizare->FieldByName("Diferente")->AsFloat(), 100);
    // If the save does not end in browse state, the last message recorded is printed as the likely
    // cause.
    m->NoteCredit->NetPost();
    ASSERT_EQ(m->NoteCredit->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    const int64_t nota = H()->FieldByName("CODNCREDIT")->AsLargeInt();
    ASSERT_GT(nota, 0);
    Inchide();

    String eroare;
    int64_t factura = 0;
    generare = [&](TAddNewDoc &g) -> int64_t
    {
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(19);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(19); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            eroare += msg + "; ";
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        try
        {
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            eroare += e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        factura = ies->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        ies->IesTable->Close();
        return factura;
    };
    list->Reload();
    // Deschide would open note 98950, so this note is opened by Stocata and gets the callbacks it
    // needs here. The invoice date is left as proposed: 15 March, today inside the working month.
    x = Stocata(58, nota);
    x->Intreaba = [](const String &, const String &) { return true; };
    x->Luni = [](int32_t &curent, int32_t &maxim, int32_t &lucru)
    {
        curent = 2024 * 12 + 1;
        maxim = 2024 * 12 + 6;
        lucru = 2024 * 12 + 3;
    };
    x->AdaugaFactura = [&](TAddNewDoc &g) { return generare(g); };
    x->btGenFactClick(nullptr);
    ASSERT_EQ(eroare.toStdString(), "");
    ASSERT_GT(factura, 0);
    Inchide();

    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String cod = IntToStr(factura), n = IntToStr(nota);
    // 100 at 19 % gives 119 with VAT; any difference between the header's totals and the rounded
    // sums of the lines returns 'differs'.
    EXPECT_EQ(Scalar(b, "SELECT CASE WHEN i.valdoc = (SELECT round(sum(valoare + tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) AND i.tvadoc = (SELECT round(sum(tva)::numeric, 2) FROM iesiri1 WHERE "
                        "codies = i.codies) THEN i.valdoc || '/' || i.tvadoc ELSE 'differs' END FROM iesiri i WHERE "
                        "i.codies = " + cod)
                  .toStdString(),
              "119.00/19.00");
    EXPECT_EQ(Scalar(b, "SELECT f.valdoc || '/' || f.valt || '/' || (f.valdoc = i.valdoc - i.tvadoc) FROM "
                        "notecreditfact f JOIN iesiri i ON i.codies = f.coddoc WHERE f.codncredit = " + n)
                  .toStdString(),
              "100.00/100.00/true");
    EXPECT_EQ(Scalar(b, "SELECT facturat || '/' || diferente FROM centralizarenc WHERE codncredit = " + n).toStdString(),
              "100.00/0.00");
    b->Close();
    EXPECT_TRUE(DiscNotaCredit(factura, 19)) << "the invoice's delete is refused";

    // a new window over the note, as the next session opens it
    x = Stocata(58, nota);
    ASSERT_EQ(m->NoteCreditFact->RecordCount(), 1);
    EXPECT_EQ(m->NoteCreditFact->FieldByName("CodDoc")->AsLargeInt(), factura);
    EXPECT_DOUBLE_EQ(m->Centralizare->FieldByName("Facturat")->AsFloat(), 100);
    EXPECT_FALSE(x->ExistaDiferente());
    EXPECT_TRUE(x->grdVol->ReadOnly()) << "the pages stay as invoiced";
}

// A supplier's received invoice of 1000 with 400 taken by other notes enters at 600 and counts at 0.6; chosen twice
// it is refused; a typed part above what is left keeps what is left, and a new part replaces the old one's count
// instead of adding to it; removed, nothing of it stays.
TEST_F(CreditNoteInvoice, AReceivedInvoiceCountsAtItsShareOnce)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98534, 98510, 'Discount volum')");
    Constant(98563, "ArtDiscPrimVol", "98534");
    Holder();
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, operat) VALUES "
         "(98990, 1, '90', DATE '2024-01-20', 98501, 2024, 1, 2, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, codobiectorig, cant, pu, pretorig, tva) VALUES (989901, "
         "98990, 98534, 98533, 1, 1000, 1000, 0)");
    // the rate of the discount article's VAT code in the month
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, anstart, lunastart) SELECT 98591, 1, 0, 2024, 1 WHERE NOT "
         "EXISTS (SELECT 1 FROM ntva1 WHERE codtva = 1)");
    TFrmNoteCredit *x = Noua(59);
    // Has the columns of the invoice lookup's row that the test needs: the invoice's value and, in
    // Alte, what other notes already took from it.
    TMemTable v;
    for (const auto &[c, t] : {std::pair{"CodIntr", ftLargeint}, std::pair{"TipDoc", ftLargeint},
                               std::pair{"PrefixDoc", ftString}, std::pair{"NrDoc", ftString},
                               std::pair{"DataDoc", ftDateTime}, std::pair{"ValDoc", ftFloat},
                               std::pair{"Alte", ftFloat}})
        v.FieldDefs().Add(c, t, t == ftString ? 20 : 0);
    v.CreateDataSet();
    v.Append();
    v.FieldByName("CodIntr")->SetAsLargeInt(98990);
    v.FieldByName("TipDoc")->SetAsLargeInt(1);
    v.FieldByName("NrDoc")->SetAsString("90");
    v.FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 20));
    v.FieldByName("ValDoc")->SetAsFloat(1000);
    v.FieldByName("Alte")->SetAsFloat(400);
    v.Post();
    TDataSet *f = m->NoteCreditFact, *c = m->Centralizare;
    auto facturat = [c]
    {
        double s = 0;
        for (c->First(); !c->Eof(); c->Next())
            s += c->FieldByName("Facturat")->AsFloat();
        return s;
    };
    // 1000 - 400 leaves 600, so the invoice's line of 1000 is centralised at 600 / 1000 = 0.6.
    x->InregistreazaFactura(&v);
    ASSERT_EQ(f->RecordCount(), 1);
    EXPECT_EQ(f->FieldByName("ValDoc")->AsFloat(), 600);
    EXPECT_EQ(f->FieldByName("RestVal")->AsFloat(), 600);
    EXPECT_EQ(f->FieldByName("ValAlte")->AsFloat(), 400);
    EXPECT_DOUBLE_EQ(facturat(), 600) << "counted at 0.6";

    QChar k(13);
    bool accept = true;
    mesaje.clear();
    // accept goes in as true and must come back false, which is how the lookup is told to refuse
    // the choice.
    x->OnChooseFactDisc(k, &v, accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(mesaje, std::vector<String>{"Document de discount deja selectat !|Atentie"});

    struct Caz
    {
        double tastat, pastrat;
    };
    // The cases run one after another on the same invoice: 700 is above the 600 left and becomes
    // 600; 500 then lowers the count; 550 must give 550 and not 500 + 550.
    for (const Caz &t : {Caz{700, 600}, Caz{500, 500}, Caz{550, 550}})
    {
        SCOPED_TRACE(t.tastat);
        f->First();
        // Called directly so that the window notes the part counted so far; the next change takes
        // that share off before it adds the new one.
        x->DSNoteCreditFactRecordChanged();
        f->Edit();
        f->FieldByName("ValDoc")->SetAsFloat(t.tastat);
        if (f->State() == dsEdit)
            f->Post();
        EXPECT_EQ(f->FieldByName("ValDoc")->AsFloat(), t.pastrat);
        EXPECT_DOUBLE_EQ(facturat(), t.pastrat) << "the new share replaces the old one";
    }

    x->bDelFactClick(nullptr);
    EXPECT_TRUE(f->IsEmpty());
    EXPECT_DOUBLE_EQ(facturat(), 0);
    EXPECT_TRUE(x->cbCorectie->Enabled());
}

// Deleting centralisation rows: a row of the note's own discount articles and an invoiced row stay with a beep.
TEST_F(CreditNoteWindow, TheNotesOwnDiscountRowsAndInvoicedRowsAreNotDeleted)
{
    Constant(98564, "ArtDiscAcVol", "98527");
    Holder();
    TFrmNoteCredit *x = Noua(58);
    int beep = 0;
    x->Beep = [&beep] { ++beep; };
    struct Caz
    {
        const char *nume;
        int64_t obiect, tipArticol;
        double facturat;
        bool sters;
    };
    const Caz cazuri[] = {
        {"the client's volume discount article", 98527, 1, 0, false},
        {"another discount article added by hand", 98528, 1, 0, true},
        {"a gift not invoiced", 98529, 0, 0, true},
        {"a gift invoiced", 98529, 0, 5, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        beep = 0;
        TDataSet *z = m->Centralizare;
        z->Append();
        z->FieldByName("CodObiect")->SetAsLargeInt(c.obiect);
        z->FieldByName("TipArticol")->SetAsLargeInt(c.tipArticol);
        z->FieldByName("Facturat")->SetAsFloat(c.facturat);
        z->Post();
        x->BDelDiscClick(nullptr);
        EXPECT_EQ(z->RecordCount(), c.sters ? 0 : 1);
        EXPECT_EQ(beep, c.sters ? 0 : 1);
        // Clears the row that was refused, so that each case starts from an empty set and the
        // count of 0 or 1 is its own.
        while (!z->IsEmpty())
            z->Delete();
    }
    // the invoice list opens a document only while the note is not edited
    std::vector<int64_t> deschise;
    x->DeschideDoc = [&](int64_t cod, int32_t) { deschise.push_back(cod); };
    TDataSet *d = m->NoteCreditFact;
    d->Append();
    d->FieldByName("CodDoc")->SetAsLargeInt(98990);
    d->FieldByName("TipDoc")->SetAsLargeInt(19);
    d->Post();
    // The note is still being added, so the double click must open nothing.
    x->grdDocsDblClick(nullptr);
    EXPECT_TRUE(deschise.empty()) << "a note being added";
}

// The editing state: the invoice date is changed only outside editing, the volume switches only while a plain note
// is edited, the import only while a note is added; the toolbar's operations lay the window out again.
TEST_F(CreditNoteWindow, TheEditingStateEnablesTheInvoiceDateTheVolumeSwitchesAndTheImport)
{
    Nota(98991, 58);
    list->Reload();
    TFrmNoteCredit *x = Stocata(58, 98991);
    // Called directly for the browsed note; after NetEdit below the checks follow without a call,
    // since the window reacts to the change of state itself.
    x->BaseDSStateChange();
    EXPECT_TRUE(x->edDataFact->Enabled());
    EXPECT_FALSE(x->chkVolumPeArticole->Enabled());
    EXPECT_FALSE(x->bImport->Enabled()) << "a saved note";
    m->NoteCredit->NetEdit();
    EXPECT_FALSE(x->edDataFact->Enabled()) << "the note being edited";
    EXPECT_TRUE(x->chkVolumPeArticole->Enabled());
    EXPECT_TRUE(x->chkPretBrutV->Enabled());
    EXPECT_FALSE(x->bImport->Enabled());
    Pune("CORECTIE", Variant(int64_t(1)));
    // The kind is a header value and not a change of state, so the state handler is run again to
    // take the correction into account.
    x->BaseDSStateChange();
    EXPECT_FALSE(x->chkVolumPeArticole->Enabled()) << "a correction";
    m->NoteCredit->NetCancel();
    // The toolbar's after-operation event is raised by hand, as the cancel did not come from the
    // toolbar; it must bring back the plain note's layout.
    x->ToolbarAfterOperation(nopCancel);
    EXPECT_TRUE(x->edDataFact->Enabled());
    EXPECT_EQ(x->PGenFact->Visible(), true) << "the kind's layout again after the cancel";
    Inchide();

    x = Noua(58, Camp("CORECTIE", 1));
    x->BaseDSStateChange();
    EXPECT_TRUE(x->bImport->Enabled()) << "a note being added";
    EXPECT_FALSE(x->edDataFact->Enabled());
}

// A gift added by hand on a note without a contract goes through the article-lines engine: the line carries the
// article object, its name, article and kind; deleting it takes it and its centralisation row away.
TEST_F(CreditNoteWindow, AGiftAddedByHandGoesThroughTheArticleLinesEngine)
{
    Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98504, 'Marfa', '0')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98524, 98504, 'Marfa A')");
    TFrmNoteCredit *x = Noua(58);
    ASSERT_NE(x->DocArtObj, nullptr) << "made when the window is shown";
    EXPECT_EQ(x->DocArtObj->DocTable, m->NCCadouri);
    // Only the article object's code is handed over; name, article and kind must be filled in by
    // the engine from the stored article.
    TMemTable ales;
    ales.FieldDefs().Add("CODOBIECT", ftLargeint, 0);
    ales.CreateDataSet();
    ales.Append();
    ales.Fields(0)->SetAsLargeInt(98524);
    ales.Post();
    x->DocArtObj->ScrieArticol(&ales, true);
    TDataSet *l = m->NCCadouri;
    if (l->State() == dsInsert || l->State() == dsEdit)
        l->Post();
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->FieldByName("CodObiect")->AsLargeInt(), 98524);
    EXPECT_EQ(l->FieldByName("Denumire")->AsString(), "Marfa A");
    EXPECT_EQ(l->FieldByName("CodArticol")->AsLargeInt(), 98504);
    EXPECT_EQ(l->FieldByName("TipArticol")->AsLargeInt(), 0);
    l->Edit();
    // The gift reaches the centralisation through its quantity to invoice, so the row appears once
    // CantFact is set.
    l->FieldByName("CantFact")->SetAsFloat(3);
    l->Post();
    EXPECT_EQ(m->Centralizare->RecordCount(), 1) << "the gift to invoice";
    x->bDelCadouClick(nullptr);
    EXPECT_TRUE(l->IsEmpty());
    EXPECT_TRUE(m->Centralizare->IsEmpty());
    // The engine lives only while the window is shown, so code that uses DocArtObj must expect
    // null outside that time.
    x->Hide();
    EXPECT_EQ(x->DocArtObj, nullptr) << "freed when the window is hidden";
}

// The window's lookups bind their views when first used: the accounts (with the account validator), the analyses
// and their nodes (the full names when the firm asks), the currencies, the cost centres, each with its card; the
// firm's constants; the note's number book.
TEST_F(CreditNoteWindow, TheLookupsBindTheirModulesViewsAndCards)
{
    const lookuptests::TToateListele toate;
    int64_t completa = 0;
    TFrmNoteCredit *x = Noua(58);
    // completa is captured by reference, so changing it later changes the constant's answer for
    // this window too.
    x->Constanta = [&](const String &s) { return s == "DenNodCompleta" ? completa : 0; };
    auto info = lookuptests::ViewConectat;
    // Not made with the window: the validator appears only once the accounts lookup is connected,
    // as checked after the connections below.
    EXPECT_EQ(x->ValidareCont, nullptr);
    // each connected before its module is looked at
    TQlvDBDataViewInfo *cont = info(x->DC1), *analiza = info(x->DCAnaliza), *moneda = info(x->DCMoneda),
                       *centru = info(x->DCCentreCost), *nod = info(x->DCAnalizaNod);
    ASSERT_TRUE(DBNCont && AnalizaDB && DBMonede && CentreCostDB);
    EXPECT_EQ(cont, DBNCont->ViewMic);
    EXPECT_NE(x->ValidareCont, nullptr) << "the account validator made with the accounts";
    EXPECT_EQ(analiza, AnalizaDB->ViewMic);
    EXPECT_EQ(moneda, DBMonede->ViewMic);
    EXPECT_EQ(centru, CentreCostDB->ViewMic);
    for (TQlvDBDataViewInfo *v : {cont, analiza, moneda, centru})
        EXPECT_TRUE(v && bool(v->EditClass())) << "each opens its card";
    EXPECT_EQ(nod, AnalizaDB->ViewAnalizaNod);
    EXPECT_EQ(x->bMoneda->LookupSource(), x->DCMoneda);
    EXPECT_TRUE(x->DCConst->EnsureConnected() && x->DCConst->DataSet()) << "the firm's constants";

    // the full node names on a window opened while the firm asks for them
    completa = 1;
    // A connected lookup keeps the view it was bound to, so the new setting is tried on a new
    // window, and its Constanta is set before the node lookup is first used.
    Inchide();
    TFrmNoteCredit *y = Noua(58);
    y->Constanta = [&](const String &s) { return s == "DenNodCompleta" ? completa : 0; };
    TQlvDBDataViewInfo *nodComplet = info(y->DCAnalizaNod);
    EXPECT_EQ(nodComplet, AnalizaDB->ViewAnalizaNodExt);
}
