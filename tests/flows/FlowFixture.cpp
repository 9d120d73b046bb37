// The steps of a firm's first week over the sandbox and the independent reads of what the server stored, shared by
// the flow's test program and its benchmark.
#include "tests/flows/FlowFixture.h"


#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBDataConnection.h"
#include "tools/Validatori.h"
#include "framework/utils/QlvMessage.h"
#include "session/ConstGlobals.h"
#include "framework/data/QlvDataEnv.h"
#include <cstdio>
#include <cstdlib>
#include "documents/posting/JurnRefac.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrm.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataModule.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/stockpicking/StocLinkFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/vcl/DBGrids.h"

#include "framework/data/QlvDataEnv.h"
// step 1: the log-on and the cards
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NPartDB.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Messages.h"
#include "session/LoginFrm.h"
#include "tests/support/SearchWindow.h"

#include <tuple>



namespace flows
{

// The session state and subunit are settled before the chart and the books are inserted, and
// Holder comes last. Steps 1 to 7 start from what these three calls leave behind.
void FirstWeek::SetUp()
{
    Pregateste();
    PlanConturi();
    Holder();
}

// Prepares the session without inserting the chart or the books. Each process-wide value it
// overwrites is first kept in an old* member, and TearDown puts those back, so a new override here
// needs its counterpart there.
void FirstWeek::Pregateste()
{
    DocTests::SetUp();
    SetMachete();
    oldSub = g_SubunitateDoc;
    g_SubunitateDoc = Subunit;
    // The subunit is held in several places that have to agree: the program's global, the
    // variables of the connection, and the server's package state. The server call below spells it
    // as the literal 2, as Sesiune does, so it has to be changed together with Subunit.
    a->VS.g_Subunitate = Subunit;
    Exec("SELECT pkg_globals_setsubunitate(2)");
    InstallQlvMultiLangDlgHooks();
    oldAsk = QlvDBTablesHooks().AskForData;
    // The framework's data request is answered by a function that does nothing, so a table raising
    // it does not stop a step. The earlier hook waits in oldAsk for TearDown.
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
}

// Undoes Pregateste in reverse. The windows and their modules go first, while the connection and
// the hooks they work with are still in place, and the base class is taken down last. Both closing
// calls do nothing when a step has already closed its window.
void FirstWeek::TearDown()
{
    InchideIntrare();
    InchideVanzare();
    QlvDBTablesHooks().AskForData = oldAsk;
    g_SubunitateDoc = oldSub;
    DocTests::TearDown();
}

// What the firm's accountant configured before the week: the shared chart and accounting types, the books.
void FirstWeek::PlanConturi()
{
    // The base class puts in the chart and the accounting types, and this override adds only the
    // books. The codes matter later: the numbering checks of the steps name 7041, 7019 and 7012
    // literally.
    DocTests::PlanConturi();
    // books: receptions (41), sales invoices (19), transfers (12), cash receipts, orders
    Carnet(7041, "NIR", {41});
    Carnet(7019, "FV", {19});
    Carnet(7012, "TR", {12});
    Carnet(7040, "DL", {40});
}

// Creates a numbering book in three tables: the book itself, one link for each document type
// allowed to draw from it, and the range of numbers still free. Book and free range both run from
// 1 to 100000, so the first document saved from a fresh book gets number 1, as steps 2 and 3
// expect.
void FirstWeek::Carnet(int64_t Cod, const char *Serie, std::initializer_list<int32_t> Machete, int64_t Sub)
{
    Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (%1, '%2', 'Carnet %2', '%2', 1, 100000, 0, %3)")
             .arg(Cod)
             .arg(Serie)
             .arg(Sub));
    // The link's key is built from the book and the document type: book 7019 with type 19 gives
    // 701919. Keys stay distinct between books as long as the type is below 100.
    for (int32_t m : Machete)
        Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %2, %3)")
                 .arg(Cod * 100 + m)
                 .arg(Cod)
                 .arg(m));
    Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), %1, 1, "
                 "100000)")
             .arg(Cod));
}

// Opens another connection with the same user, subunit and working month as the fixture's. The
// pkg_globals calls are made on this connection itself, because what they set on another one does
// not carry over. CarduriRecitite uses it to see only what was really committed.
TQlvSQLConnection *FirstWeek::Sesiune()
{
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = Subunit;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    return b;
}

// Replaces the sale module's message function so that no dialog opens. Each text goes into Mesaje
// and the answer is taken from the front of Raspuns, or is Yes once that list is empty. With
// Raspuns holding a single No, the first question gets No and the second Yes. The function
// captures the fixture, so the module must not outlive it.
void FirstWeek::Raspunsuri(TIesiriDB *m)
{
    m->Mesaj = [this](const String &t, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
    {
        Mesaje.push_back(t);
        if (Raspuns.empty())
            return int(mrYes);
        const int r = Raspuns.front();
        Raspuns.erase(Raspuns.begin());
        return r;
    };
}

// Queues the answer to exactly one message, so it has to be called before the action that shows
// it. Yes is clicked when it is visible, otherwise OK. The cast is by reference: a window of
// another kind throws std::bad_cast instead of being answered.
void FirstWeek::UnMesaj()
{
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            Afisate.push_back(doctests::Shown(d.MsgLAbel->Caption()).toStdString());
            if (d.BtnDa && d.BtnDa->Visible())
                h.Click(d.BtnDa);
            else
                h.Click(d.BtnOk);
        });
}

// Unlike UnMesaj, this takes whatever modal window comes. On a message it prefers OK and falls
// back to Yes. A list dialog is accepted with the row it proposes, and other windows are
// cancelled, with their class and caption kept in Afisate so that a check can name them.
void FirstWeek::Oricare()
{
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            if (auto *d = dynamic_cast<TMessageForm *>(&form))
            {
                Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
                h.Click(d->BtnOk && d->BtnOk->Visible() ? d->BtnOk : d->BtnDa);
            }
            else
            {
                // a list offered: its proposed row taken
                Afisate.push_back(form.ClassName().toStdString() + " " + form.Caption().toStdString());
                form.SetModalResult(form.ClassName() == "TQlvListDialogFrm" ? mrOk : mrCancel);
            }
        });
}

// Joins what was shown into one line for failure texts, with a separator after each entry. It
// covers Afisate only; the sale module's messages are in Mesaje and are joined where they are
// checked.
std::string FirstWeek::Toate() const
{
    std::string r;
    for (const std::string &s : Afisate)
        r += s + " | ";
    return r;
}

// The aggregate yields a row even when nothing matches, and COALESCE turns its null into 0, so
// stoll gets a number for an unknown object too. Where several units qualify, the lowest code
// wins.
int64_t FirstWeek::UMPrincipala(int64_t Ob)
{
    return std::stoll(V("SELECT COALESCE(min(u.codum1), 0) FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol "
                        "JOIN num1 u ON u.codum = a.codum AND COALESCE(u.secundara, 0) = 0 WHERE o.codobiect = " +
                        IntToStr(Ob)));
}

// ---- independent reads ----

std::string FirstWeek::Stoc(int64_t Ob)
{
    // Gives one "unit:rest" entry per stock position, in position order. The rest is the received
    // quantity less the deliveries that are operated and not cancelled. Of 10 received in unit 1
    // with 4 delivered, it gives "1:6". A position sold out stays in the text as "1:0", and the
    // text is empty only when the object has no valid position.
    return V("SELECT COALESCE(string_agg(n.gest || ':' || (s.cantnir - COALESCE((SELECT sum(l1.cant) FROM livr1 l1 "
             "JOIN livr l ON l.codlivr = l1.codlivr WHERE l1.codnirstoc = s.codnirstoc AND l.operat = 1 AND "
             "COALESCE(l.anulat, 0) = 0), 0))::float8, ' ' ORDER BY s.codnirstoc), '') FROM nirstoc s JOIN nir n ON "
             "n.codnir = s.codnir WHERE n.operat = 1 AND COALESCE(n.anulat, 0) = 0 AND s.codobiect = " +
             IntToStr(Ob));
}

// Two conditions are needed together. For 1, 2, 4 the numbers are distinct, but 4 - 1 + 1 = 4
// differs from the 3 rows. For 1, 2, 2, 4 the span equals the 4 rows, but only 3 are distinct. An
// empty book passes. The cast makes numbers stored as text compare by value, and the series need
// not start at 1.
void FirstWeek::NumereFaraGoluri(const char *Tabela, const char *Carn, const char *Nr, int64_t CodCarnet)
{
    const String t = String(Tabela), c = String(Carn), n = "(" + String(Nr) + ")::numeric";
    EXPECT_EQ(V("SELECT (count(" + n + ") = count(DISTINCT " + n + ") AND COALESCE(max(" + n + ") - min(" + n +
                ") + 1 = count(*), true))::text FROM " + t + " WHERE " + c + " = " + IntToStr(CodCarnet)),
              "true")
        << Tabela << ": the book's numbers have no gap and no repeat";
}

// Returns two figures that should agree: the obligations less the settlements recorded against
// them, and the sum of the rest stored on each obligation. An unpaid document of 24.53 reads
// "24.53/24.53" and a settled one "0/0". Different halves mean the stored rest was not kept in
// step with the settlements.
std::string FirstWeek::SoldPartener(int64_t Part, int Semnificatie)
{
    return V("SELECT COALESCE(sum(o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = "
             "o.codobligpif), 0)), 0)::float8 || '/' || COALESCE(sum(o.rest), 0)::float8 FROM obligpif o JOIN general "
             "g ON g.codgeneral = o.codgeneral WHERE o.codpart = " +
             IntToStr(Part) + " AND o.semnificatie = " + IntToStr(Semnificatie));
}

// ---- step 1: the article and the partners ----

void FirstWeek::Cauta(std::function<void(TCustomForm &)> Raspuns)
{
    // Queues the handler of one search window and returns at once, so it must precede the click
    // that opens the search. Raspuns is captured by value because it runs only later, when this
    // call has long ended. Another window arriving instead is a failure and is cancelled, which
    // lets the blocked modal call return.
    h.ExpectModal(
        [this, Raspuns](TCustomForm &m)
        {
            auto *f = dynamic_cast<TQlvDBSearchBaseForm *>(&m);
            if (!f)
            {
                if (auto *d = dynamic_cast<TMessageForm *>(&m))
                    Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
                ADD_FAILURE() << "a search was awaited, " << m.ClassName().toStdString() << " came: " << Toate();
                m.SetModalResult(mrCancel);
                return;
            }
            h.ProcessMessages();
            if (Raspuns)
                Raspuns(*f);
            // A callback that made no choice, or no callback at all, leaves the search without a
            // result. Cancelling it here ends the modal loop, which would otherwise keep the test
            // waiting. Passing nullptr to Cauta therefore means "close the search".
            if (f->ModalResult() == mrNone)
                f->SetModalResult(mrCancel);
        });
}

void FirstWeek::AlegeInCautare(TCustomForm &Cautare, const char *Camp, int64_t Cod)
{
    // The cast throws on a window that is not a search. Cauta has already checked the type before
    // its callback gets here, so this is meant to be called from within such a callback.
    auto &f = dynamic_cast<TQlvDBSearchBaseForm &>(Cautare);
    EXPECT_TRUE(testsupport::Alege(h, f, Camp, Cod)) << "the search closed on the choice";
}

namespace
{
// While a card is open: its messages kept (questions answered Yes) and the errors its buttons raise.
struct MesajeCard
{
    // This is a reference to the fixture's list, not a copy: what is collected outlives the card
    // and can still be checked after it has closed.
    std::vector<std::string> &afisate;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> vechi;
    TExceptionEvent vecheExceptie;
    // Saves both handlers before replacing either. The replacements capture this object's address,
    // so it has to stay where it was created until its destructor has run. Both card methods
    // declare it first, which makes it the last local to go, after the card and the lists.
    explicit MesajeCard(std::vector<std::string> &a) : afisate(a)
    {
        vechi = qlvdata::Hooks().ShowMessage;
        vecheExceptie = Application->OnException;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            afisate.push_back(doctests::Shown(m).toStdString());
            return int(mrYes);
        };
        // An error raised by a button is written down rather than ending the test on the spot.
        // Pas1Nomenclatoare later requires Afisate to be empty, so such an error still fails the
        // step.
        Application->OnException = [this](TObject *, const std::exception &e)
        { afisate.push_back("error: " + std::string(e.what())); };
    }
    ~MesajeCard()
    {
        qlvdata::Hooks().ShowMessage = vechi;
        Application->OnException = vecheExceptie;
    }
};

// Writes one field and posts the row straight away. Edit is called only when the row is not
// already being edited or inserted, so a new row keeps its insert state. Two fields mean two
// posts, as with the locality and the street of a partner.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
    d->FieldByName(Camp)->SetValue(v);
    d->Post();
}

Variant Cod(int64_t c)
{
    return Variant(static_cast<long long>(c));
}
} // namespace

// Types a new article into its card as a user would and returns its code, or 0 when the add did
// not start or the save did not end in browse state. The barcode read back goes into CodBare.
// Failures along the way are mostly non-fatal, so that the card and the module are still taken
// down at the end.
int64_t FirstWeek::ArticolNou(const String &Den, const String &RadacinaCod, int64_t CatPret, double Pret)
{
    MesajeCard mesaje(Afisate);
    // Between LogareDemo and IesireDemo the cards work over the operator's connection, so her
    // rights apply. At other times Carduri is null and the fixture's own connection serves.
    TQlvSQLConnection *c = Carduri ? Carduri : a;
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, c);
    TArticoleDB *m = ArticoleDB;
    // the article list the card stands on
    TQlvDBDataViewInfo *v = m->ViewMare;
    TDataSet *lista = v->GetView(1);
    std::unique_ptr<TDataSet> vedere;
    // Only a view that is not detailed is taken over and deleted here. For a detailed one the
    // pointer stays empty and this method does not free the list.
    if (!v->Detailed)
        vedere.reset(lista);
    if (!lista->Active())
        lista->Open();
    m->NArtTable->SetConnection(c);
    m->NArtTable->Open();
    auto card = std::make_unique<TFrmArticol>(nullptr);
    card->Show();
    h.ProcessMessages();
    auto buton = [&](const char *Nume)
    {
        // A missing or disabled button is a failure and is not clicked. The state check that
        // follows each use then decides whether the card can go on.
        auto *b = h.Find<TControl>(card->ArtNavigator, Nume);
        EXPECT_TRUE(b && b->Enabled()) << Nume;
        if (b && b->Enabled())
            h.Click(b);
        h.ProcessMessages();
    };
    int64_t cod = 0;
    buton("BAdd");
    if (m->NArtTable->NetState() == dsNetInsert)
    {
        h.SetText(card->edDen, Den);
        // a stockable article counted in pieces, at the normal VAT rate, each chosen in its lookup
        m->NArtTable->FieldByName("TIPARTICOL")->SetAsString("0");
        // The answer is queued before the click, because the click opens the search modally and
        // returns only once it has been closed. The same order holds for each lookup below.
        Cauta([&](TCustomForm &s) { AlegeInCautare(s, "CODUM", 1); });
        h.Click(card->bUM);
        EXPECT_EQ(m->NArtTable->FieldByName("CODUM")->AsLargeInt(), 1) << Toate();
        EXPECT_FALSE(m->NArt1->IsEmpty()) << "the first monthly description";
        Cauta([&](TCustomForm &s) { AlegeInCautare(s, "CODTVA", 1); });
        h.Click(card->bTva);
        // The choice may leave the monthly row in edit, so it is posted before being checked and
        // before the next page is used. Posting a row in browse state would be an error, hence the
        // test.
        if (m->NArt1->State() == dsEdit || m->NArt1->State() == dsInsert)
            m->NArt1->Post();
        EXPECT_EQ(m->NArt1->FieldByName("CODTVA")->AsLargeInt(), 1) << Toate();
        EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
        EXPECT_EQ(m->NArtObj->RecordCount(), 1) << "the object without attributes";
        // the barcode: its first 12 digits typed, the check digit from the barcode menu
        card->tabArt->SetActivePage(card->pAlteCaract);
        card->tabInfo->SetActivePage(card->PDiverse);
        h.ProcessMessages();
        auto *ext = dynamic_cast<TWinControl *>(card->FindComponent("ECodExtern"));
        EXPECT_NE(ext, nullptr);
        if (ext)
        {
            h.SetText(ext, RadacinaCod);
            // Completes the 12 typed digits with the EAN-13 check digit. For 594000000013 the
            // weights 1 and 3 alternate: 5 + 27 + 4 + 1 + 9 = 46, and 4 more reach the next
            // multiple of ten, giving 5940000000134, the code CarduriRecitite expects.
            card->EAN132Click(bctEAN13, ext);
        }
        if (m->NArtObj->State() == dsEdit || m->NArtObj->State() == dsInsert)
            m->NArtObj->Post();
        CodBare = m->NArtObj->FieldByName("CODEXTERN")->AsString().toStdString();
        // the sale price: "+" of the prices page, the category chosen in its search, the next search closed
        card->tabInfo->SetActivePage(card->PPreturi);
        h.ProcessMessages();
        Cauta([&](TCustomForm &s) { AlegeInCautare(s, "CODCATPRET", CatPret); });
        // The button opens one search after another. The first queued handler picks the category
        // and this second one closes the next search, so exactly one price row results. Queued
        // handlers are used in the order they were added.
        Cauta(nullptr);
        h.Click(card->QlvDBButton5);
        EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
        TDataSet *p = m->PRETM;
        EXPECT_EQ(p->RecordCount(), 1) << Toate();
        if (p->RecordCount() == 1)
        {
            EXPECT_EQ(p->FieldByName("CODCATPRET")->AsLargeInt(), CatPret);
            EXPECT_EQ(p->FieldByName("IMPLICIT")->AsInteger(), 1) << "the object's first price is its default";
            Scrie(p, "LEI", Variant(Pret));
        }
        // LaSalvare is optional and brackets the save: false just before it, true just after.
        // Nothing else belongs between the two calls, since a caller may rely on them enclosing
        // the save alone. The receipt and the invoice do the same.
        if (LaSalvare)
            LaSalvare(false);
        buton("BSave");
        if (LaSalvare)
            LaSalvare(true);
        EXPECT_EQ(m->NArtTable->NetState(), dsNetBrowse) << Toate();
        if (m->NArtTable->NetState() == dsNetBrowse)
            cod = m->NArtTable->Fields(0)->AsLargeInt();
    }
    else
        ADD_FAILURE() << "the card's add did not start a new article " << Toate();
    card->Hide();
    card.reset();
    // The table lets go of the list before the list is freed on the next line; otherwise it would
    // keep a pointer to a deleted view.
    if (ArticoleDB)
        ArticoleDB->NArtTable->SetCurrentView(nullptr);
    vedere.reset();
    // A module can be in use more than once, so it is released until the global pointer is null.
    // Stopping after one release could leave it alive with its old connection for the next step.
    while (ArticoleDB)
        TQlvDBModule::ReleaseModule(ArticoleDB);
    return cod;
}

// The card opens modally inside AddOneRecord near the end, so the typing is queued first as a
// handler and runs from within that call. The handler can capture the locals by reference because
// the call returns before they go out of scope. The result is 0 when the card did not come or did
// not save, and a CatPret of 0 leaves the price list unset.
int64_t FirstWeek::PartenerNou(const String &Den, const String &CodFiscal, int64_t CatPret)
{
    MesajeCard mesaje(Afisate);
    int64_t cod = 0;
    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *f = dynamic_cast<TFrmPart *>(&w);
            if (!f)
            {
                ADD_FAILURE() << "the partner card was awaited, " << w.ClassName().toStdString() << " came";
                w.SetModalResult(mrCancel);
                return;
            }
            // Tells a card that never opened from one that opened and failed to save. Both return
            // 0, but only the first leaves this false.
            vazut = true;
            TQlvDBMasterTable *t = DBPart->NPartTable;
            EXPECT_EQ(t->NetState(), dsNetInsert);
            h.ProcessMessages();
            h.SetText(f->edDenPart, Den);
            // the fiscal code: "+" of its grid, the code typed
            h.Click(f->BCodFiscAdd);
            TDataSet *cf = DBPart->NPartCodFisc;
            // The add button may or may not leave the grid in insert. If it does not, an empty
            // grid gets a new row and a filled one has its current row edited, so the partner ends
            // with a single fiscal code.
            if (cf->State() != dsInsert && cf->State() != dsEdit)
            {
                if (cf->IsEmpty())
                    cf->Append();
                else
                    cf->Edit();
            }
            cf->FieldByName("CODFISCAL")->SetAsString(CodFiscal);
            cf->Post();
            // the head office the new partner starts with: its locality (as the locality lookup writes it; its
            // search lists by the typed name) and its street
            TDataSet *ag = DBPart->NAgenda;
            EXPECT_EQ(ag->RecordCount(), 1) << "the new partner's head office";
            Scrie(ag, "CODLOCALIT", Cod(1));
            Scrie(ag, "STRADA", Variant("Str. Fabricii 1"));
            // the accounting type chosen in its lookup
            Cauta([&](TCustomForm &s) { AlegeInCautare(s, "CODIOPART", 301); });
            h.Click(f->lkContab);
            EXPECT_EQ(DBPart->NPart1->FieldByName("CODIOPART")->AsLargeInt(), 301) << Toate();
            // the price list the client buys at, chosen in its lookup on the second page
            if (CatPret != 0)
            {
                // The price list lookup stands on the second page, which has to be shown before it
                // can be clicked. The first page is brought back afterwards.
                f->tabPart->SetActivePage(f->Tab2);
                h.ProcessMessages();
                Cauta([&](TCustomForm &s) { AlegeInCautare(s, "CODCATPRET", CatPret); });
                h.Click(f->lkCatPret);
                EXPECT_EQ(t->FieldByName("CODCATEGPRET")->AsLargeInt(), CatPret) << Toate();
                f->tabPart->SetActivePage(f->Tab1);
            }
            EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
            auto *b = h.Find<TControl>(f->QlvDBDefNavigatorToolbar1, "BSave");
            EXPECT_TRUE(b && b->Enabled());
            if (b && b->Enabled())
                h.Click(b);
            h.ProcessMessages();
            EXPECT_EQ(t->NetState(), dsNetBrowse) << Toate();
            // The code is read only after a successful save. Otherwise the new record is given up,
            // so the card is not closed over a pending insert. The handler ends with mrOk either
            // way, and the caller sees the failure as code 0.
            if (t->NetState() == dsNetBrowse)
                cod = t->FieldByName("CODPART")->AsLargeInt();
            else
                t->NetCancel();
            w.SetModalResult(mrOk);
        });
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Carduri ? Carduri : a);
    // The list is opened before the record is added and owned here. It is freed before the module
    // is released, since it works over the module's connection.
    std::unique_ptr<TDataSet> lista(DBPart->ViewMare->GetView(1));
    lista->Open();
    DBPart->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DBPart->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(vazut) << Toate();
    EXPECT_EQ(h.PendingExpectations(), 0);
    lista.reset();
    while (DBPart)
        TQlvDBModule::ReleaseModule(DBPart);
    return cod;
}

// Keeps the process-wide values that LogareDemo replaces, together with the objects it creates to
// stand in for them. The raw pointers are borrowed from the fixture and only put back; the
// unique_ptr members are owned and freed by IesireDemo.
struct FirstWeek::StareLogare
{
    TQlvSQLConnection *main = nullptr, *aux = nullptr, *task = nullptr;
    TKConst *kconst = nullptr;
    int64_t userCode = 0, subunitDoc = 0;
    int32_t modul = 0;
    bool design = false, unattended = false;
    std::string lcAll;
    // An LC_ALL that was unset and one that was set but empty are different states. This flag
    // keeps them apart, so that the variable is removed rather than set to nothing on the way
    // back.
    bool aveaLcAll = false;
    // the fixture's months; the log-on reads the firm's into a months object of its own
    TAnLunaObj *anLuna = nullptr;
    std::unique_ptr<TAnLunaObj> anLunaLog;
    std::unique_ptr<TQlvLogClass> log;
    std::unique_ptr<TKConst> k;
};

// Logs on as the shop's operator in the program's own way and returns her connection, or null when
// the log-on is refused. Even then several globals have already been replaced, so IesireDemo has
// to run after either outcome.
TQlvSQLConnection *FirstWeek::LogareDemo()
{
    // the firm's administrator lets the shop's operators (ana's group) keep the articles and the partners: the
    // pages, lookups and price columns the cards are typed in
    std::string sql;
    int cod = 97300;
    for (const char *f : {"ARTICOLE", "ARTICOLETAB1", "ARTICOLETAB2", "ARTICOLETAB3", "ARTICOLETAB4", "UM", "TVA",
                          "CATPRET", "BLIND", "PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTCATPRET", "IOPART"})
    {
        const std::string c = std::to_string(cod++);
        // Both inserts skip rows that exist, so running this again changes nothing. The group's
        // right is selected by the function's external name and not by the code just made up,
        // because a function already in the table keeps its own code.
        sql += "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES (" + c + ", '" + f +
               "', '" + f + "') ON CONFLICT DO NOTHING; INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, "
               "codexternfunctie, acces) SELECT 2, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE "
               "codexternfunctie = '" + f + "' ON CONFLICT DO NOTHING;";
    }
    Superuser(String::fromStdString(sql));

    auto s = std::make_shared<StareLogare>();
    s->main = Qlv32_MainSQLConnection;
    s->aux = Qlv32_AuxSQLConnection;
    s->task = Qlv32_TaskSQLConnection;
    s->kconst = KConst;
    s->userCode = QLVDB_UserCode;
    s->subunitDoc = g_SubunitateDoc;
    s->modul = ModuleID;
    s->design = Qlv32_NewDesign;
    s->unattended = MsgDlgUnattended;
    if (const char *l = std::getenv("LC_ALL"))
    {
        s->aveaLcAll = true;
        s->lcAll = l;
    }
    s->anLuna = g_AnLuna;
    s->anLunaLog = std::make_unique<TAnLunaObj>();
    // The log-on reads the firm's months into an object of its own, which leaves the fixture's
    // untouched. IesireDemo points the global back before this one is freed.
    g_AnLuna = s->anLunaLog.get();
    // Stored before the connections are switched and before the log-on is tried, so that a failure
    // further down can still be undone.
    logare = s;
    // the program's three connections start on the administration schema under the application's account
    TQlvSQLConnection *main = NewConnection("QLVADMIN", "qlvapp");
    Qlv32_MainSQLConnection = main;
    Qlv32_AuxSQLConnection = NewConnection("QLVADMIN", "qlvapp");
    Qlv32_TaskSQLConnection = NewConnection("QLVADMIN", "qlvapp");
    // a Romanian workstation, the desktop program
    setenv("LC_ALL", "ro_RO.utf8", 1);
    ConstGlobalsInitialization();
    ModuleID = 1;
    QuelvarConnected = false;
    s->log = std::make_unique<TQlvLogClass>(main);
    QlvLog = s->log.get();
    const bool ok = s->log->UserLogOn(false, "ana", "ANA");
    EXPECT_TRUE(ok) << Toate();
    EXPECT_EQ(h.PendingExpectations(), 0);
    if (!ok)
        return nullptr;
    EXPECT_TRUE(QuelvarConnected);
    // The connection was opened on QLVADMIN and now stands on DEMO: the log-on moves the same
    // connection to the firm's schema instead of opening another.
    EXPECT_EQ(main->Admin(), "DEMO");
    EXPECT_EQ(g_UserID(), 2);
    EXPECT_EQ(QLVDB_UserCode, 2);
    EXPECT_EQ(g_Subunitate(), Subunit) << "the operator works in the shop";
    EXPECT_EQ(Scalar(main, "SELECT quelvar_result FROM pkg_globals_getusername(NULL, NULL)"), "ana");
    // the week's month chosen
    main->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    // The server was given the month by the statement above, so the flag is raised before SetLucru
    // sets the same month on the program's side.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    g_SubunitateDoc = Subunit;
    // The flag is raised only while the constants object is built and goes back to its former
    // value straight after. CarduriRecitite builds its own the same way.
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    s->k = std::make_unique<TKConst>(nullptr, main);
    Qlv_TestViews = old;
    KConst = s->k.get();
    // From here on ArticolNou and PartenerNou work over the operator's connection. It is set last,
    // when the log-on and the constants are complete.
    Carduri = main;
    return main;
}

// Puts back what LogareDemo replaced. It can be called twice: the first call ends by resetting
// logare, and the next one returns at the check below. Pas1Nomenclatoare depends on this, calling
// it directly and again through its guard.
void FirstWeek::IesireDemo()
{
    Carduri = nullptr;
    if (!logare)
        return;
    StareLogare &s = *logare;
    // The log-off runs first, while the operator's connection is still the program's main one.
    // Each global is then moved off an object before that object is freed, as with QlvLog, KConst
    // and g_AnLuna.
    if (s.log)
        s.log->UserLogOff();
    EXPECT_FALSE(QuelvarConnected);
    QlvLog = nullptr;
    s.log.reset();
    KConst = s.kconst;
    s.k.reset();
    CloseDrepturiUser();
    QLVDB_UserCode = s.userCode;
    g_SubunitateDoc = s.subunitDoc;
    ModuleID = s.modul;
    Qlv32_NewDesign = s.design;
    MsgDlgUnattended = s.unattended;
    if (s.aveaLcAll)
        setenv("LC_ALL", s.lcAll.c_str(), 1);
    else
        unsetenv("LC_ALL");
    Qlv32_MainSQLConnection = s.main;
    Qlv32_AuxSQLConnection = s.aux;
    Qlv32_TaskSQLConnection = s.task;
    g_AnLuna = s.anLuna;
    s.anLunaLog.reset();
    // This has to stay last, because s refers to the very object being released.
    logare.reset();
}

void FirstWeek::Pas1Nomenclatoare()
{
    // the cards search their lookups in the program's search windows
    InstallFrameworkHooks();
    InregistreazaPartDoc();
    Afisate.clear();
    // the shop's operator logs on and types the cards; the week's documents go on in the fixture's session
    struct Iesire
    {
        // An ASSERT leaves the step with a plain return, so the log-off is tied to the scope.
        // Without it a failed card would leave the operator's connections and locale in force for
        // the tear-down.
        FirstWeek *f;
        ~Iesire() { f->IesireDemo(); }
    } iesire{this};
    ASSERT_NE(LogareDemo(), nullptr) << Toate();
    // a stockable article at 5 lei a piece in the wholesale price list (prices without VAT)
    CatPretArticol = 2;
    Articol = ArticolNou("Ciocolata 100g", "594000000013", CatPretArticol, 5);
    ASSERT_GT(Articol, 0) << Toate();
    // Document lines and stock positions refer to the object and not to the article, so the later
    // steps work with this code. CarduriRecitite checks that the article has just one object.
    Obiect = std::stoll(V("SELECT min(codobiect) FROM nartobj WHERE codarticol = " + IntToStr(Articol)));
    // the client buys at that price list; the supplier
    Client = PartenerNou("Gama Comert SRL", "RO14399840", CatPretArticol);
    ASSERT_GT(Client, 0) << Toate();
    Furnizor = PartenerNou("Delta Distributie SA", "RO1590082", 0);
    ASSERT_GT(Furnizor, 0) << Toate();
    // MesajeCard answers questions and swallows button errors while the cards are typed. This is
    // where anything it collected becomes a failure.
    EXPECT_TRUE(Afisate.empty()) << Toate();
    Afisate.clear();
    // the head office and the fiscal code each partner's documents take
    auto sediu = [this](int64_t Part)
    { return std::stoll(V("SELECT COALESCE(min(codagenda), 0) FROM nagenda WHERE codpart = " + IntToStr(Part))); };
    auto cf = [this](int64_t Part)
    {
        return std::stoll(V("SELECT COALESCE(min(codpartcodfisc), 0) FROM npartcodfisc WHERE codpart = " +
                            IntToStr(Part)));
    };
    ClientLoc = sediu(Client);
    ClientFisc = cf(Client);
    FurnLoc = sediu(Furnizor);
    FurnFisc = cf(Furnizor);
    IesireDemo();
    CarduriRecitite();
    Holder();
}

// Reads the typed cards twice over a separate connection: first from the tables by SQL, then
// through the cards themselves. A value held only by the first session, or one that the card
// cannot load again, shows up here.
void FirstWeek::CarduriRecitite()
{
    TQlvSQLConnection *b = Sesiune();
    auto val = [b](const String &sql) { return Scalar(b, sql).toStdString(); };
    const String art = IntToStr(Articol), ob = IntToStr(Obiect);
    // by plain SQL in the second session
    EXPECT_EQ(val("SELECT den_articol || '|' || codum || '|' || tiparticol FROM nart WHERE codarticol = " + art),
              "Ciocolata 100g|1|0");
    EXPECT_EQ(val("SELECT string_agg(codtva || ':' || anstart || '/' || lunastart, ' ') FROM nart1 WHERE "
                  "codarticol = " + art),
              "1:2024/1");
    EXPECT_EQ(val("SELECT count(*) || '|' || string_agg(denumire || '|' || codextern, ' ') FROM nartobj WHERE "
                  "codarticol = " + art),
              "1|Ciocolata 100g|5940000000134")
        << "one object, the barcode with its EAN-13 check digit";
    EXPECT_EQ(CodBare, "5940000000134");
    // category, lei price and the value the sales' price search reads, default, subunit
    EXPECT_EQ(val("SELECT string_agg(codcatpret || ':' || lei::float8 || ':' || pret::float8 || ':' || implicit || "
                  "':' || subunitatea, ' ') FROM pretm WHERE codobiect = " + ob),
              "2:5:5:1:2");
    for (const auto &[part, den, fisc, cat] :
         {std::tuple{Client, "Gama Comert SRL", "RO14399840", "2"}, std::tuple{Furnizor, "Delta Distributie SA",
                                                                               "RO1590082", ""}})
    {
        const String p = IntToStr(part);
        SCOPED_TRACE(den);
        // NULLIF turns a stored 0 into null and COALESCE makes it empty text. The supplier,
        // entered without a price list, therefore reads "Delta Distributie SA|" whether the column
        // holds 0 or null.
        EXPECT_EQ(val("SELECT den_part || '|' || COALESCE(NULLIF(codcategpret, 0)::text, '') FROM npart WHERE "
                      "codpart = " + p),
                  std::string(den) + "|" + cat);
        EXPECT_EQ(val("SELECT string_agg(codiopart || ':' || anstart || '/' || lunastart, ' ') FROM npart1 WHERE "
                      "codpart = " + p),
                  "301:2024/1");
        // PartenerNou typed only the code, so the main flag of 1 expected here was filled in by
        // the program. The same goes for the name and the type of the head office below, where
        // only locality and street were entered.
        EXPECT_EQ(val("SELECT string_agg(codfiscal || ':' || COALESCE(principal, 0), ' ') FROM npartcodfisc WHERE "
                      "codpart = " + p),
                  std::string(fisc) + ":1");
        EXPECT_EQ(val("SELECT string_agg(obs || ':' || sediusocial || ':' || codlocalit || ':' || strada, ' ') FROM "
                      "nagenda WHERE codpart = " + p),
                  "Sediu Firma:7:1:Str. Fabricii 1");
    }

    // the cards opened in the second session show what was saved
    TQlvSQLConnection *vechi = Qlv32_MainSQLConnection;
    // The cards take the main connection and KConst from globals, so both are pointed at the
    // second session before a card opens. Otherwise part of the reading would go through the first
    // session.
    Qlv32_MainSQLConnection = b;
    std::unique_ptr<TKConst> kb;
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        kb = std::make_unique<TKConst>(nullptr, b);
        Qlv_TestViews = old;
    }
    KConst = kb.get();
    {
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, b);
        TQlvDBDataViewInfo *v = ArticoleDB->ViewMare;
        TDataSet *lista = v->GetView(1);
        std::unique_ptr<TDataSet> vedere;
        if (!v->Detailed)
            vedere.reset(lista);
        // The list is closed before the filter is set and then opened again, so the new condition
        // is in its query. The article has to be found as the current row, since the card shows
        // the row the list stands on.
        lista->Close();
        GetDataViewProps(lista)->SetSQLFilterText("CODARTICOL = " + art);
        lista->Open();
        EXPECT_TRUE(lista->Locate("CODARTICOL", Cod(Articol), {}));
        ArticoleDB->NArtTable->SetConnection(b);
        ArticoleDB->NArtTable->Open();
        auto card = std::make_unique<TFrmArticol>(nullptr);
        card->Show();
        h.ProcessMessages();
        EXPECT_EQ(ArticoleDB->NArtTable->Fields(0)->AsLargeInt(), Articol);
        EXPECT_EQ(card->edDen->Text().toStdString(), "Ciocolata 100g");
        EXPECT_EQ(ArticoleDB->NArtObj->FieldByName("CODEXTERN")->AsString().toStdString(), "5940000000134");
        EXPECT_EQ(ArticoleDB->PRETM->RecordCount(), 1);
        EXPECT_EQ(ArticoleDB->PRETM->FieldByName("LEI")->AsFloat(), 5);
        EXPECT_EQ(ArticoleDB->NArt1->FieldByName("CODTVA")->AsLargeInt(), 1);
        card->Hide();
        card.reset();
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        vedere.reset();
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
    }
    for (const auto &[part, den, fisc, cat] :
         {std::tuple{Client, "Gama Comert SRL", "RO14399840", int64_t(2)},
          std::tuple{Furnizor, "Delta Distributie SA", "RO1590082", int64_t(0)}})
    {
        SCOPED_TRACE(den);
        bool vazut = false;
        // The name, the code and the price list are captured as copies under their own names,
        // because in C++17 a lambda cannot capture structured bindings directly. The rest goes by
        // reference, as the card opens and closes within this pass of the loop.
        h.ExpectModal(
            [&, den = den, fisc = fisc, cat = cat](TCustomForm &w)
            {
                auto *f = dynamic_cast<TFrmPart *>(&w);
                if (!f)
                {
                    ADD_FAILURE() << w.ClassName().toStdString();
                    w.SetModalResult(mrCancel);
                    return;
                }
                vazut = true;
                EXPECT_EQ(f->edDenPart->Text().toStdString(), den);
                EXPECT_EQ(DBPart->NPartCodFisc->FieldByName("CODFISCAL")->AsString().toStdString(), fisc);
                EXPECT_EQ(DBPart->NPart1->FieldByName("CODIOPART")->AsLargeInt(), 301);
                EXPECT_EQ(DBPart->NPartTable->FieldByName("CODCATEGPRET")->AsLargeInt(), cat);
                EXPECT_EQ(DBPart->NAgenda->RecordCount(), 1);
                EXPECT_EQ(DBPart->NAgenda->FieldByName("SEDIUSOCIAL")->AsInteger(), 7);
                w.SetModalResult(mrOk);
            });
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, b);
        std::unique_ptr<TDataSet> lista(DBPart->ViewMare->GetView(1));
        lista->Open();
        DeschideEditForm(nullptr, part, 500);
        EXPECT_TRUE(vazut);
        EXPECT_EQ(h.PendingExpectations(), 0);
        lista.reset();
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
    }
    // Cleared before kb frees the object, so the global never points to a deleted one. It is left
    // null and not at its earlier value, so code that needs the constants afterwards has to set
    // them again.
    KConst = nullptr;
    kb.reset();
    Qlv32_MainSQLConnection = vechi;
}

// ---- step 2: the goods receipt ----

// The partner chosen in a document window's partner lookup, as the user's Enter on its row does.
template <class TForma> void AlegePartener(TForma *f, int64_t Part)
{
    // Connects the lookup's list itself, as no click has done so. The ASSERTs below leave only
    // this function, which is why callers test HasFatalFailure before they go on filling the
    // header.
    f->DCPartConnect(nullptr);
    TDataSet *pv = f->DCPart->DataSet();
    ASSERT_NE(pv, nullptr);
    // The direct search narrows its list to what was typed. With nothing typed here, the filtering
    // is switched off so that the partner can be located in the whole list.
    if (auto *fs = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(pv))
        fs->SetSQLFilteringEnabled(false);
    if (!pv->Active())
        pv->Open();
    ASSERT_TRUE(pv->Locate("CodPart", Variant(static_cast<long long>(Part)), {}));
    QChar k = '\r';
    bool can = true;
    ASSERT_NE(f->ValidarePart, nullptr);
    // Hands the row over with a carriage return, the Enter key. The handler can refuse by clearing
    // the flag, and a refusal is fatal: the header would otherwise go on without the partner's
    // data.
    f->ValidarePart->FChoosePart(k, pv, can);
    ASSERT_TRUE(can);
}

// Starts a new receipt dated 8 January 2024 and returns its header table. The module stays
// allocated, so the caller has to release it; if a test stops first, InchideIntrare in TearDown
// does so.
TQlvDBMasterTable *FirstWeek::IntrareNoua()
{
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
    IntrariDB->SetTag(1);
    TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(1);
    if (!lista->Active())
        lista->Open();
    TQlvDBMasterTable *T = IntrariDB->IntrTable;
    T->Open();
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 8));
    return T;
}

// Fills in the whole receipt: header, lines, reception and save. It returns the document's code,
// or 0 when the supplier could not be chosen. On that early return the window and module stay open
// and TearDown closes them.
int64_t FirstWeek::ReceptieNoua(int64_t Nr, const std::vector<LinieDoc> &Linii)
{
    TQlvDBMasterTable *T = IntrareNoua();
    fi = std::make_unique<TFrmIntrari>(nullptr);
    fi->Show();
    h.ProcessMessages();
    T->Fields(fINTRARI_NrDoc)->SetAsLargeInt(Nr);
    T->Fields(fINTRARI_Partener)->SetAsInteger(Furnizor);
    AlegePartener(fi.get(), Furnizor);
    if (HasFatalFailure())
        return 0;
    EXPECT_EQ(IntrariDB->IoPartDoc->Fields(0)->AsLargeInt(), Furnizor) << "the supplier's accounting row";
    T->Fields(fINTRARI_CodLocatie)->SetAsInteger(FurnLoc);
    T->Fields(fINTRARI_CodFiscal)->SetAsInteger(FurnFisc);
    // the normal VAT regime
    T->Fields(fINTRARI_TipTVA)->SetAsLargeInt(1);
    TQlvDBDetailTable *L = IntrariDB->Intrari1;
    for (const LinieDoc &x : Linii)
    {
        L->Append();
        L->Fields(fINTRARI1_TipLinie)->SetAsString("=");
        L->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(x.obiect);
        // in the article's main unit at parity 1, with its VAT, as the article's pick fills them before the window
        // hears of the choice
        L->Fields(fINTRARI1_UMSec)->SetAsLargeInt(UMPrincipala(x.obiect));
        L->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        L->Fields(fINTRARI1_CodTVA)->SetAsInteger(1);
        L->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
        fi->AfterArticolSelectat(L);
        L->Fields(fINTRARI1_Cant)->SetAsFloat(x.cant);
        L->Fields(fINTRARI1_PU)->SetAsFloat(x.pu);
        L->Post();
    }
    EXPECT_EQ(L->RecordCount(), int(Linii.size()));
    // the reception page: the remains received into management unit 1, the counted quantities typed in
    fi->bAddNirStocClick(nullptr);
    TDataSet *nir = IntrariDB->NIR;
    EXPECT_EQ(nir->RecordCount(), 1);
    nir->Edit();
    nir->Fields(fNIR_Gest)->SetAsInteger(Gest);
    nir->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 8));
    nir->Post();
    TDataSet *ns = IntrariDB->NirStoc;
    EXPECT_EQ(ns->RecordCount(), int(Linii.size()));
    // Accepts the full delivery by copying the supplier's quantity into the received one on each
    // position. Every row is posted before moving to the next.
    for (ns->First(); !ns->Eof(); ns->Next())
    {
        ns->Edit();
        ns->FieldByName("CANTNIR")->SetAsFloat(ns->FieldByName("CANTFURN")->AsFloat());
        ns->Post();
    }
    if (LaSalvare)
        LaSalvare(false);
    T->NetPost();
    if (LaSalvare)
        LaSalvare(true);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Afisate.empty()) << Toate();
    // The code is read while the table is still open. The table belongs to the module released
    // below, so T must not be used after that loop.
    const int64_t cod = T->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // the window closed as the user closes it
    fi->Close();
    h.ProcessMessages();
    fi.reset();
    if (T->Active())
        T->Close();
    while (IntrariDB)
        TQlvDBModule::ReleaseModule(IntrariDB);
    return cod;
}

// Receives 10 of the article at 2, 20 of milk at 3 and 5 of coffee at 10. That makes 20 + 60 + 50
// = 130, with 19% VAT of 24.7 and a total of 154.7, the figures checked in the header, the
// supplier's balance and the journal.
void FirstWeek::Pas2Receptie()
{
    // the article of the cards, milk and coffee
    Receptie = ReceptieNoua(5001, {{Obiect, 10, 2, 0}, {2, 20, 3, 0}, {4, 5, 10, 0}});
    ASSERT_GT(Receptie, 0);

    const String r = IntToStr(Receptie);
    EXPECT_EQ(V("SELECT valdoc::float8 || ' ' || tvadoc::float8 || ' ' || operat FROM intrari WHERE codintr = " + r),
              "154.7 24.7 1");
    EXPECT_EQ(V("SELECT sum(cant * pu)::float8 || ' ' || sum(tva)::float8 FROM intrari1 WHERE codintr = " + r),
              "130 24.7")
        << "the header's value is its lines'";
    // stock per position in management unit 1, at the receipt's prices
    EXPECT_EQ(Stoc(Obiect), "1:10");
    EXPECT_EQ(Stoc(2), "1:20");
    EXPECT_EQ(Stoc(4), "1:5");
    // by object code: milk, coffee, then the card's new article
    EXPECT_EQ(V("SELECT string_agg(s.codobiect || ':' || s.pret::float8, ' ' ORDER BY s.codobiect) FROM nirstoc s "
                "JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " + r),
              "2:3 4:10 " + std::to_string(Obiect) + ":2");
    // The order is fixed: 0 is the new article, 1 is milk and 2 is coffee. The later steps index
    // this list by number, so an entry must not be moved.
    Pozitii.clear();
    for (const std::string &o : {std::to_string(Obiect), std::string("2"), std::string("4")})
        Pozitii.push_back(std::stoll(V("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE "
                                       "n.codintr = " + r + " AND s.codobiect = " + String::fromStdString(o))));
    // the supplier's obligation, the journal
    EXPECT_EQ(SoldPartener(Furnizor), "154.7/154.7");
    EXPECT_EQ(Jurnal(1, Receptie), "371/401=130 4426/401=24.7");
    JurnalEchilibrat(1, Receptie);
    NumereFaraGoluri("nir", "carnetnir", "nrnir", 7041);
    // the reception's number is taken from its book: no longer free there
    EXPECT_EQ(V("SELECT string_agg(n.nrnir::text || ':' || (SELECT count(*) FROM docfree f WHERE f.codcarnet = "
                "n.carnetnir AND n.nrnir BETWEEN f.startnr AND f.endnr), ' ') FROM nir n WHERE n.codintr = " + r),
              "1:0");
}

// ---- step 3: the sale invoice ----

TFrmIesiri *FirstWeek::FereastraVanzare(TQlvSQLConnection *c, int32_t Tip)
{
    // Opens the sale window over a new document on the given connection. The fixture's fe owns the
    // window and the returned pointer is only borrowed. The module stays allocated until
    // InchideVanzare.
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, c);
    IesiriDB->SetTag(Tip);
    IesiriDB->V_LISTA_IESIRI->OnCustomizeSqlText(IesiriDB->V_LISTA_IESIRI);
    TDataSet *lista = IesiriDB->V_LISTA_IESIRI->GetView(Tip);
    if (!lista->Active())
        lista->Open();
    IesiriDB->IesTable->Open();
    // Installed before the new record is started, so that a question asked while it is being
    // created is already answered by Raspunsuri.
    Raspunsuri(IesiriDB);
    IesiriDB->IesTable->SkipCancelMess = true;
    IesiriDB->IesTable->NetAppend();
    IesiriDB->IesTable->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
    fe = std::make_unique<TFrmIesiri>(nullptr);
    fe->Show();
    h.ProcessMessages();
    return fe.get();
}

// A sale line of an article; the delivery taken from the given stock position.
void FirstWeek::LinieVanzare(int64_t Ob, double Cant, double PU, double ProcDisc, int64_t Pozitie)
{
    TQlvDBDetailTable *L = IesiriDB->Iesiri1;
    L->Append();
    L->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    L->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Ob);
    // in the article's main unit, as the article's pick fills it
    L->Fields(fIESIRI1_Umsec)->SetAsLargeInt(UMPrincipala(Ob));
    L->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    fe->AfterArticolSelectat(L);
    // The price proposed by the pick is kept here because the line's price is overwritten a few
    // lines below. Pas3Factura compares it with the client's price list.
    PUPropus = L->Fields(fIESIRI1_Pu)->AsFloat();
    // The pick may already have posted the line. It is then put back into edit, and the VAT,
    // parity, quantity and price are set after the pick so that the test's own values stand.
    if (L->State() != dsInsert && L->State() != dsEdit)
        L->Edit();
    L->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    L->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    L->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    L->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
    L->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
    if (ProcDisc != 0)
        L->Fields(fIESIRI1_Procdisc)->SetAsFloat(ProcDisc);
    // The line has to be posted before its delivery is filled in: LivrareLinie finds the delivery
    // row by this line's code.
    L->Post();
    LivrareLinie(Ob, Cant, Pozitie);
}

// The current sale line's delivery: its management unit and accounting type, the position picked in its stock list.
void FirstWeek::LivrareLinie(int64_t Ob, double Cant, int64_t Pozitie)
{
    // Works on whichever sale line is current, so it must follow that line's post with no move in
    // between. The line's code is the only link to its row in the delivery table.
    TQlvDBDetailTable *L = IesiriDB->Iesiri1;
    // the line's management unit and accounting type chosen in its delivery row
    TDataSet *lt = IesiriDB->LivrTot;
    ASSERT_TRUE(lt->Locate("CodIesInt1", Variant(static_cast<long long>(L->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}));
    lt->Edit();
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
    lt->Post();
    // With position 0 the delivery row gets its unit and accounting type but no stock is picked. A
    // caller can then open the stock list itself.
    if (Pozitie == 0)
        return;
    // the stock list of the delivered article opened by a double click on its row, the position chosen, the quantity
    // typed
    fe->PCIesiri->SetActivePage(fe->TbLivrare);
    h.ProcessMessages();
    ListaStoc(Pozitie, Cant);
    DubluClic(fe->LLivrTot, "DenObiect");
    EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
    fe->PCIesiri->SetActivePage(fe->TbDoc);
    h.ProcessMessages();
}

// Selecting the field makes its column current, so Col and Row give the cell to hit. Messages are
// processed first to let the grid settle. A cell of no width has no middle to click, hence the
// fatal check; a cell from 40 to 140 is hit at 90.
void FirstWeek::DubluClic(TQlvDBGrid *g, const char *Camp)
{
    TField *c = g->DataSource()->DataSet()->FindField(Camp);
    ASSERT_NE(c, nullptr) << Camp;
    g->SetFocus();
    g->SetSelectedField(c);
    h.ProcessMessages();
    const TRect r = g->CellRect(g->Col(), g->Row());
    ASSERT_GT(r.Width(), 0) << Camp << ": the cell is shown";
    h.DblClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Only queues the handler; the double click that follows opens the list. The position and quantity
// are copied in, as they are needed after this call has returned. Each way out of the handler sets
// a modal result, so the list cannot stay open.
void FirstWeek::ListaStoc(int64_t Pozitie, double Cant)
{
    h.ExpectModal(
        [this, Pozitie, Cant](TCustomForm &w)
        {
            auto *s = dynamic_cast<TStocLink *>(&w);
            if (!s)
            {
                if (auto *d = dynamic_cast<TMessageForm *>(&w))
                    Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
                ADD_FAILURE() << "the stock list was awaited, " << w.ClassName().toStdString() << " came: " << Toate();
                w.SetModalResult(mrCancel);
                return;
            }
            h.ProcessMessages();
            TQlvDBSQLTable *v = s->ViewSToc;
            if (!v->Locate("CODNIRSTOC", Variant(static_cast<long long>(Pozitie)), {}))
            {
                ADD_FAILURE() << "the position " << Pozitie << " is not in the stock list";
                w.SetModalResult(mrCancel);
                return;
            }
            // the quantity typed in the taken column of the position's row, Enter ending it
            s->StocGrid->SetFocus();
            s->StocGrid->SetSelectedField(v->FieldByName("PRELUAT"));
            h.ProcessMessages();
            h.Type(s->StocGrid, FloatToStr(Cant));
            // While a cell is being edited the keystroke belongs to the grid's inplace editor,
            // otherwise to the grid. Enter is what writes the typed quantity into the row before
            // it is checked below.
            h.Key(s->StocGrid->InplaceEditor() ? static_cast<TWinControl *>(s->StocGrid->InplaceEditor()) : s->StocGrid,
                  VK_RETURN);
            EXPECT_EQ(v->FieldByName("PRELUAT")->AsFloat(), Cant) << "the typed quantity on the position's row";
            EXPECT_TRUE(s->BClose->Enabled());
            h.Click(s->BClose);
            // OK can be refused, for instance with a message, which leaves the list open. It is
            // then cancelled so that the test reports a failure instead of waiting in the modal
            // loop.
            if (w.ModalResult() == mrNone)
            {
                ADD_FAILURE() << "the stock list did not close on OK: " << Toate();
                w.SetModalResult(mrCancel);
            }
        });
}

void FirstWeek::SalveazaVanzare()
{
    // the save as the window's navigator runs it: its steps before, the save, its steps after (the session's stock
    // locks released among them)
    fe->NavBeforeOperation(fe->Nav, nopPost);
    IesiriDB->IesTable->NetPost();
    fe->NavAfterOperation(fe->Nav, nopPost);
}

void FirstWeek::AlegeClient(TFrmIesiri *f)
{
    // the lookup's click remembers the client the header had, against which the choice is a change or not
    f->BPartClick(nullptr);
    AlegePartener(f, Client);
}

namespace
{
// A document module released by every use of it, the document its master table holds given up.
template <class M> void Elibereaza(M *&Modul, TQlvDBMasterTable *M::*Tabela)
{
    // The module is taken by reference, so the loop sees the global become null and ends. The
    // document is cancelled and closed on the first pass only; on later passes the table is no
    // longer active. The pointer to member lets receipts and sales share this code, and a null
    // module is left alone.
    while (Modul)
    {
        if ((Modul->*Tabela)->Active())
        {
            (Modul->*Tabela)->NetCancel();
            (Modul->*Tabela)->Close();
        }
        TQlvDBModule::ReleaseModule(Modul);
    }
}
} // namespace

// The window goes before the module whose tables it shows. With nothing open both lines do
// nothing, so TearDown can call this after any step. InchideVanzare follows the same rule.
void FirstWeek::InchideIntrare()
{
    fi.reset();
    Elibereaza(IntrariDB, &TIntrariDB::IntrTable);
}

void FirstWeek::InchideVanzare()
{
    fe.reset();
    Elibereaza(IesiriDB, &TIesiriDB::IesTable);
}

// Makes and saves one invoice from a list of lines without the checks of Pas3Factura, and returns
// its code. It gives 0 when the client could not be chosen, leaving the window for TearDown.
int64_t FirstWeek::FacturaNoua(const std::vector<LinieDoc> &Linii)
{
    FereastraVanzare(a, 19);
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegePartener(fe.get(), Client);
    if (HasFatalFailure())
        return 0;
    EXPECT_EQ(IesiriDB->IoPartDoc->Fields(0)->AsLargeInt(), Client) << "the client's accounting row";
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    for (const LinieDoc &x : Linii)
        LinieVanzare(x.obiect, x.cant, x.pu, 0, x.pozitie);
    if (LaSalvare)
        LaSalvare(false);
    SalveazaVanzare();
    if (LaSalvare)
        LaSalvare(true);
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << m;
    // Read before InchideVanzare, which frees the module that T belongs to.
    const int64_t cod = T->Fields(fIESIRI_Codies)->AsLargeInt();
    InchideVanzare();
    return cod;
}

void FirstWeek::Pas3Factura()
{
    FereastraVanzare(a, 19);
    // a sale started after the receipt, in the same session, starts from clean working tables
    EXPECT_TRUE(Afisate.empty()) << Toate();
    EXPECT_EQ(V("SELECT (SELECT count(*) FROM tmp_intrari) + (SELECT count(*) FROM tmp_intrari1)"), "0");
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegePartener(fe.get(), Client);
    if (HasFatalFailure())
        return;
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    // 4 of the article at 5, 8 of milk at 4.5, each from its receipt's position
    LinieVanzare(Obiect, 4, 5, 0, Pozitii[0]);
    EXPECT_EQ(PUPropus, 5) << "the article's price in the client's price list, as the cards saved them";
    LinieVanzare(2, 8, 4.5, 0, Pozitii[1]);
    EXPECT_EQ(h.PendingExpectations(), 0);
    Afisate.clear();
    // the client's due dates cover the document's value, as the save weighs them
    const double valoare = T->Fields(fIESIRI_Valdoc)->AsFloat();
    // The lines make 4 * 5 + 8 * 4.5 = 56, and with 19% VAT 66.64. The tolerance allows for
    // floating point only, as half a cent is less than any real difference.
    EXPECT_NEAR(valoare, 56 * 1.19, 0.005);
    EXPECT_NEAR(fe->SumaScadenteClient(), valoare, 0.005);
    auto clientului = [&]
    {
        // Adds up the due amounts held in the open document, counting only the rows with meaning
        // 200. The same number selects the client's obligations in SoldPartener.
        double v = 0;
        TDataSet *o = IesiriDB->ObligPIF;
        for (o->First(); !o->Eof(); o->Next())
            if (o->FieldByName("SEMNIFICATIE")->AsInteger() == 200)
                v += o->FieldByName("VALOARE")->AsFloat();
        return v;
    };
    EXPECT_NEAR(clientului(), valoare, 0.005);
    fe->AjusteazaScadentaClient(0.01);
    EXPECT_NEAR(clientului(), valoare + 0.01, 0.0005) << "a small difference is absorbed into the due dates";
    // Takes the cent back, so the invoice is saved with due dates that again equal its value. The
    // saved obligation of 66.64 checked below depends on it.
    fe->AjusteazaScadentaClient(-0.01);
    SalveazaVanzare();
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << m;
    EXPECT_TRUE(Afisate.empty()) << Toate();
    Factura = T->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(Factura, 0);
    InchideVanzare();

    const String f = IntToStr(Factura);
    EXPECT_EQ(V("SELECT valdoc::float8 || ' ' || tvadoc::float8 || ' ' || operat FROM iesiri WHERE codies = " + f),
              "66.64 10.64 1");
    EXPECT_EQ(V("SELECT (sum(round(cant * pu, 2)) + sum(tva))::float8 || ' ' || sum(tva)::float8 FROM iesiri1 WHERE "
                "codies = " + f),
              "66.64 10.64")
        << "the header's value and VAT are its lines'";
    // stock decreased at the positions the lines took, and only there
    EXPECT_EQ(Stoc(Obiect), "1:6");
    EXPECT_EQ(Stoc(2), "1:12");
    EXPECT_EQ(Stoc(4), "1:5");
    // The codes of the positions come from the server and their order is not known in advance, so
    // the expected text is built for either order. With the article at 51 and milk at 50, it is
    // "50:8 51:4".
    EXPECT_EQ(V("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::float8, ' ' ORDER BY l1.codnirstoc) FROM livr1 l1 "
                "JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " + f),
              std::to_string(std::min(Pozitii[0], Pozitii[1])) + ":" + (Pozitii[0] < Pozitii[1] ? "4" : "8") + " " +
                  std::to_string(std::max(Pozitii[0], Pozitii[1])) + ":" + (Pozitii[0] < Pozitii[1] ? "8" : "4"));
    // the client's obligation, the journal: revenue and VAT on the client, the cost of the goods at receipt prices
    EXPECT_EQ(SoldPartener(Client, 200), "66.64/66.64");
    // The cost is at receipt prices, not sale prices: 4 * 2 + 8 * 3 = 32. Revenue is the 56 of the
    // lines, and VAT is 10.64.
    EXPECT_EQ(Jurnal(19, Factura), "4111/4427=10.64 4111/707=56 607/371=32");
    JurnalEchilibrat(19, Factura);
    // the delivered articles and their stock positions keep the VAT rate the lines got after their articles
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(DISTINCT l1.proctva::float8 || '/' || t.proctva::float8, ' ') FROM "
                                 "livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr JOIN livrtot t ON t.codlivrtot = "
                                 "l1.codlivrtot WHERE l.codies = " +
                                     f),
              "19/19");
    EXPECT_EQ(V("SELECT sum(tvadoc)::float8::text FROM iesiri WHERE codies = " + f),
              V("SELECT sum(j.valoare)::float8::text FROM jurnal j JOIN ncont c ON c.codcont = j.contc WHERE "
                "c.simbol = '4427' AND j.tipdoc = 19 AND j.coddoc = " + f))
        << "the VAT collected is the invoice's";
    NumereFaraGoluri("iesiri", "carnetdoc", "nrdoc", 7019);
    // the invoice's number is taken from its book: no longer free there, nor held
    EXPECT_EQ(V("SELECT string_agg(h.nrdoc || ':' || (SELECT count(*) FROM docfree d WHERE d.codcarnet = h.carnetdoc "
                "AND h.nrdoc::numeric BETWEEN d.startnr AND d.endnr) || ':' || (SELECT count(*) FROM doclock k WHERE "
                "k.codcarnet = h.carnetdoc AND k.nrdoc = h.nrdoc::numeric), ' ') FROM iesiri h WHERE h.codies = " + f),
              "1:0:0");
}


// ---- step 4: the transfer to a second management unit ----

void FirstWeek::Pas4Transfer()
{
    // 3 of the 5 units of coffee from the shop's shelf (1) to its reserve (3), at the receipt's price of 10
    const int64_t poz = Pozitii[2];
    // Transfers are handled as document type 12 throughout this step: the list's view, the journal
    // rows and the book 7012 all use that number.
    TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
    TDataSet *lista = TransfDB->V_TRANSF_EDIT_ONE_RECORD->GetView(12);
    if (lista->Active())
        lista->Close();
    lista->Open();
    TQlvDBMasterTable *T = TransfDB->TransfTable;
    T->Open();
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 11));
    T->Fields(fTRANSF_CodGestCmd)->SetAsInteger(Gest2);
    TTransfDB *m = TransfDB;
    auto ft = std::make_unique<TFrmTransf>(nullptr);
    ft->Show();
    h.ProcessMessages();
    auto tab = [&](TTabSheet *t)
    {
        // Clicks the middle of the tab itself instead of setting the active page, so the page
        // changes the way it does for a user.
        const TRect r = ft->PCTransf->TabRect(t->TabIndex());
        h.Click(ft->PCTransf, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        h.ProcessMessages();
    };
    // the line: 3 of coffee at the receipt's price, in the article's main unit as its pick fills it
    m->Transf1->Append();
    m->Transf1->Fields(fTRANSF1_TipLinie)->SetAsString("=");
    m->Transf1->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(4);
    m->Transf1->Fields(fTRANSF1_UMSec)->SetAsLargeInt(UMPrincipala(4));
    m->Transf1->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
    // the quantity typed in the panel the pick asks it in
    h.ExpectModal(
        [this](TCustomForm &w)
        {
            auto *p = dynamic_cast<TQlvDataPanelFrm *>(&w);
            if (!p)
            {
                ADD_FAILURE() << "the quantity's panel was awaited, " << w.ClassName().toStdString() << " came";
                w.SetModalResult(mrCancel);
                return;
            }
            h.SetText(p->MainFieldEdit, "3");
            h.Key(p->MainFieldEdit, VK_RETURN);
        });
    // This call opens the quantity panel modally, so the handler above has to be queued first. The
    // 3 typed there is then expected on the line without being written to it directly.
    ft->AfterArticolSelectat(m->Transf1);
    EXPECT_EQ(h.PendingExpectations(), 0);
    if (m->Transf1->State() != dsInsert && m->Transf1->State() != dsEdit)
        m->Transf1->Edit();
    EXPECT_EQ(m->Transf1->Fields(fTRANSF1_Cant)->AsFloat(), 3);
    m->Transf1->Fields(fTRANSF1_Pret)->SetAsFloat(10);
    m->Transf1->Post();
    // the delivery page: the line's rest with "+", its unit and accounting type, the position picked in its stock
    // list by a double click on the delivered article
    tab(ft->tbLivrare);
    h.Click(ft->bAddLivrTot);
    h.ProcessMessages();
    TDataSet *lt = m->LivrTot;
    EXPECT_EQ(lt->RecordCount(), 1) << "the line's rest delivered " << Toate();
    if (lt->RecordCount() == 1)
    {
        lt->First();
        lt->Edit();
        lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
        lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
        lt->Post();
        ListaStoc(poz, 3);
        DubluClic(ft->LLivrTot, "DenObiect");
        EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
        // The line asks for 3 and the position gave 3, so the delivered article must be marked as
        // resolved before the reception page receives it.
        EXPECT_EQ(lt->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1) << "the delivered article is resolved";
    }
    // the reception page: "+" receives the delivered positions, in the reserve
    tab(ft->tbReceptie);
    h.Click(ft->bAddNIR);
    h.ProcessMessages();
    TDataSet *nir = m->NIR;
    EXPECT_EQ(nir->RecordCount(), 1) << Toate();
    if (nir->RecordCount() == 1)
    {
        nir->Edit();
        nir->Fields(fNIR_Gest)->SetAsLargeInt(Gest2);
        nir->Post();
    }
    EXPECT_EQ(m->NirStoc->RecordCount(), 1) << Toate();
    tab(ft->tbDoc);
    // A failed save is recorded and not passed on, so that the window is still closed and the
    // module still released below. The check on Transfer afterwards stops the step.
    try
    {
        T->NetPost();
    }
    catch (const Exception &e)
    {
        ADD_FAILURE() << e.Message().toStdString() << " -- " << Toate();
    }
    Transfer = T->Fields(fTRANSF_CodTransf)->AsLargeInt();
    const std::string aratate = Toate();
    ft->Close();
    h.ProcessMessages();
    ft.reset();
    // The table can still hold an unsaved document after a failed save. It is given up before the
    // close, and the module is released last.
    if (T->Active())
    {
        T->NetCancel();
        T->Close();
    }
    while (TransfDB)
        TQlvDBModule::ReleaseModule(TransfDB);
    ASSERT_GT(Transfer, 0) << aratate;
    EXPECT_TRUE(Afisate.empty()) << aratate;
    const String t = IntToStr(Transfer);
    // the stock: 2 left on the shelf, 3 in the reserve at the receipt's price
    EXPECT_EQ(Stoc(4), "1:2 3:3");
    // The new position keeps the price of 10 from the receipt and lies in unit 3, so a transfer
    // moves goods without changing their value.
    EXPECT_EQ(V("SELECT string_agg(s.pret::float8 || '/' || n.gest, ' ') FROM nirstoc s JOIN nir n ON n.codnir = "
                "s.codnir WHERE n.codtransf = " + t),
              "10/3");
    // both units keep their goods on 371 and the firm keeps no transfer turnover: the note writes no journal
    EXPECT_EQ(Jurnal(12, Transfer), "");
    EXPECT_EQ(V("SELECT (COALESCE(sum(j.valoare) FILTER (WHERE d.simbol = '371'), 0) - COALESCE(sum(j.valoare) "
                "FILTER (WHERE c.simbol = '371'), 0))::float8::text FROM jurnal j JOIN ncont d ON d.codcont = j.contd "
                "JOIN ncont c ON c.codcont = j.contc WHERE j.tipdoc = 12 AND j.coddoc = " + t),
              "0");
    NumereFaraGoluri("transf", "carnetdoc", "nrdoc", 7012);
}

// ---- step 7: month-end ----

std::string FirstWeek::JurnalLuna()
{
    // Turns the month's journal into one text with an entry per document and pair of accounts,
    // such as type:code:4111/707=56. Rows are summed and the entries sorted, so two readings are
    // equal when the amounts are, whatever the order or splitting of the rows. The month, January
    // 2024, is fixed in the query.
    return V("SELECT COALESCE(string_agg(x, ' ' ORDER BY x), '') FROM (SELECT j.tipdoc || ':' || j.coddoc || ':' || "
             "d.simbol || '/' || c.simbol || '=' || sum(j.valoare)::float8 x FROM jurnal j JOIN ncont d ON d.codcont = "
             "j.contd JOIN ncont c ON c.codcont = j.contc WHERE j.an = 2024 AND j.luna = 1 GROUP BY j.tipdoc, "
             "j.coddoc, d.simbol, c.simbol) y");
}

void FirstWeek::Pas7LunaInchisa()
{
    // Taken before the rebuild, as the saves of the earlier steps wrote it. An empty text is ruled
    // out on the next line, since two empty journals would compare as equal and prove nothing.
    const std::string inainte = JurnalLuna();
    ASSERT_NE(inainte, "");
    // the full rebuild asks first, answered OK
    Oricare();
    // The rebuild's question has to be shown, because the handler queued above waits for it and
    // its text is checked below.
    SkipAllMessages = false;
    const bool ok = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false);
    const std::string aratate = Toate();
    EXPECT_TRUE(ok) << aratate;
    // Fatal, since the next check reads the first entry of the list.
    ASSERT_GE(Afisate.size(), 1u);
    EXPECT_NE(Afisate[0].find("Aceasta optiune e necesara in cazuri grave de avarie."), std::string::npos) << aratate;
    EXPECT_EQ(Afisate.size(), 1u) << aratate;
    Afisate.clear();
    // the rebuilt journal is the one the saves wrote, document by document and account by account
    EXPECT_EQ(JurnalLuna(), inainte);
    EXPECT_EQ(V("SELECT count(*) FROM jurnal1 WHERE an = 2024 AND luna = 1 AND COALESCE(dirty, 0) <> 0"), "0");
    JurnalEchilibrat(1, Receptie);
    JurnalEchilibrat(19, Factura);
    JurnalEchilibrat(19, Factura2);
    // the partners' balances after the week: the receipt paid, the first invoice collected, the second still owed
    EXPECT_EQ(SoldPartener(Furnizor), "0/0");
    EXPECT_EQ(SoldPartener(Client, 200), "24.53/24.53");
    auto net = [this](const char *Cont)
    {
        // Debits less credits of one account over the month. For 4111 that is 66.64 invoiced, less
        // 66.64 collected, plus the second invoice's 24.53. The supplier's account comes to 0 once
        // the receipt is paid.
        return V(String("SELECT (COALESCE(sum(j.valoare) FILTER (WHERE d.simbol = '") + Cont +
                 "'), 0) - COALESCE(sum(j.valoare) FILTER (WHERE c.simbol = '" + Cont +
                 "'), 0))::float8::text FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = "
                 "j.contc WHERE j.an = 2024 AND j.luna = 1");
    };
    EXPECT_EQ(net("401"), "0") << "the suppliers are owed nothing";
    EXPECT_EQ(net("4111"), "24.53") << "the clients' account holds what the client still owes";
}

// Runs the steps that come before the given one, so a later step can be started alone: for 3 it
// runs steps 1 and 2. It stops at the first step that leaves any failure, fatal or not, and
// returns false, because the next steps build on its documents. The list must stay in ascending
// order, as the loop breaks at the first number not below Pas.
bool FirstWeek::Inainte(int Pas)
{
    const std::vector<std::pair<int, void (FirstWeek::*)()>> pasi = {
        {1, &FirstWeek::Pas1Nomenclatoare}, {2, &FirstWeek::Pas2Receptie}, {3, &FirstWeek::Pas3Factura},
        {4, &FirstWeek::Pas4Transfer}, {5, &FirstWeek::Pas5Trezorerie}, {6, &FirstWeek::Pas6Comanda}};
    for (auto [n, f] : pasi)
    {
        if (n >= Pas)
            break;
        SCOPED_TRACE("step " + std::to_string(n));
        (this->*f)();
        if (HasFailure())
            return false;
    }
    return true;
}

} // namespace flows
