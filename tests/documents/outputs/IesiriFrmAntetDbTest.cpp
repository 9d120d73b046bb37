// The sales window's header over the sandbox: the client's checks and what a client change resets, location and
// delegate, the header fields' reactions, lines completed after a take-over from orders and delivery notes,
// payment modes and collections, and the checks around a save (an order closed only by a save that happens).
#include "documents/outputs/IesiriFrm.h"
#include "production/data/NProdCompDB.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"
#include "tests/support/SearchWindow.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/CarneteDoc.h"
#include "documents/obligations/Scadente.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "nomenclatures/CSetTermene.h"
#include "nomenclatures/FrmPassPers.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "platform/vcl/StdCtrls.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvToolsDocArticole.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

// Exercises the sales document window over the test database, from choosing the client to the
// checks around a save. A typical test opens a window for a document type with Fereastra, prepares
// silent starting values with Antet and Rand, then either writes a header field with its reactions
// on or calls one handler, and reads the outcome from datasets, controls or SQL. Dialogs are
// modal, so the answer to a dialog has to be queued before the call that opens it. The window f,
// the module IesiriDB and several globals are shared, so tests put back the globals they change
// and reopen the window when they need a fresh header.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;

// Two different flags keep the preparation silent: SkipDtCh for lines in Rand and SkipDataCh for
// the header in Antet. Use these helpers when a value is only the starting state; write through
// T()->Fields(...) when the window's reaction to the value is what the test is about. Swapping one
// for the other changes what is being tested.
class IesiriAntetDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriAntetDb() : IesiriFrmDbBase(95300) {}
    // Client 7001 is the starting client the tests rely on: several of them set OldPart to 7001
    // before a client change, and others replace it through Antet with another client or with 0.
    void AntetNou() override { T()->Fields(fIESIRI_Partener)->SetAsInteger(7001); }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    // Because the reactions are off, the value is worked out here: Rand("=", 2, 10) stores Valoare
    // 20. VAT, discounts and links stay unset unless Altele writes them. The cursor stays on the
    // posted line, which lets callers read its Codies1 straight afterwards to attach links and
    // deliveries.
    void Rand(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        // The earlier value is kept and put back instead of a plain false, so a call made while
        // reactions are already off does not turn them on.
        const bool vechi = f->SkipDtCh;
        f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinie);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        // Runs after the defaults and before Post, so the callback can add fields or override one
        // already written, and the line is still posted once.
        if (Altele)
            Altele(L());
        L()->Post();
        f->SkipDtCh = vechi;
    }
    // The header written as a loaded document holds it (no reaction of the window).
    void Antet(int Camp, const Variant &V)
    {
        // The flag covers the write alone. The header is left unposted in its edit or insert
        // state, so a test can follow with direct field writes, or call the handler that the
        // silent write did not trigger.
        f->SkipDataCh = true;
        // A new document is already in insert and must stay there; Edit is needed only when the
        // header has gone back to browse.
        if (T()->State() != dsEdit && T()->State() != dsInsert)
            T()->Edit();
        T()->Fields(Camp)->SetValue(V);
        f->SkipDataCh = false;
    }
    // Queues one answer for a yes/no message and copies its text into m. It must be called before
    // the code that asks, and m is held by reference, so it has to outlive the dialog.
    void Raspunde(bool Da, Mesaj &m)
    {
        h.ExpectModal(
            [&m, Da, this](TCustomForm &form)
            {
                // The cast to a reference throws if some other form opens, so a wrong dialog
                // cannot be answered by mistake. The text is taken before the click, because the
                // click ends the dialog.
                auto &d = dynamic_cast<TMessageForm &>(form);
                m.text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
    }
    // A one-row table of the named numeric and text columns.
    static std::unique_ptr<TMemTable> Tabel(std::initializer_list<std::pair<const char *, Variant>> Coloane)
    {
        // Builds the candidate or source row that a handler would otherwise get from a search or a
        // take-over query. The caller owns the table and must keep it alive while the handler, or
        // a SursaLinie callback, can still read it.
        auto t = std::make_unique<TMemTable>(nullptr);
        // The columns must all be defined before CreateDataSet, hence one pass for the definitions
        // and a second for the values. The type follows the value: numbers become floats, which is
        // why codes are passed as 7002.0, and anything else becomes text of up to 50 characters.
        for (const auto &c : Coloane)
            if (!c.second.IsNumeric())
                t->FieldDefs().Add(c.first, ftString, 50);
            else
                t->FieldDefs().Add(c.first, ftFloat, 0);
        t->CreateDataSet();
        t->Open();
        t->Append();
        for (const auto &c : Coloane)
            t->FieldByName(c.first)->SetValue(c.second);
        t->Post();
        return t;
    }
    // Inserts the client, or updates the price category and natural-person flag of one already
    // there, so a leftover row cannot decide the result. The name 'P' plus the code is set only on
    // insert; the lookup test reads it back as P7341 and P7342.
    void Partener(int64_t Cod, int64_t Categ, int PF = 0)
    {
        Exec("INSERT INTO npart (codpart, den_part, codcategpret, persoanafizica) VALUES (" + IntToStr(Cod) +
             ", 'P" + IntToStr(Cod) + "', " + IntToStr(Categ) + ", " + IntToStr(PF) +
             ") ON CONFLICT (codpart) DO UPDATE SET codcategpret = EXCLUDED.codcategpret, persoanafizica = "
             "EXCLUDED.persoanafizica");
    }
};

// ---- the client ----

TEST_F(IesiriAntetDb, ClientChoiceRefusesANaturalPersonAndAClientWithoutCreditPastItsDocuments)
{
    // Credit is required, and the second setting lets a client without credit go on up to a number
    // of documents. With the value 2, client 7301 is accepted while it has one document and
    // refused once it has two.
    Seteaza("PartNeedsCredit", "1");
    Seteaza("FactFaraCredit", "2");
    Exec("DELETE FROM npart1 WHERE codpart = 7301");
    Partener(7301, 0);
    const TAnLuna lucru = g_AnLuna->Lucru();
    // A record for the working month with credit 0 makes the client one without credit; older
    // monthly rows were deleted first so that none of them can supply another value.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, creditclient) VALUES (73011, 7301, " +
         IntToStr(lucru.An) + ", " + IntToStr(lucru.Luna) + ", 0)");
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, partener, datadoc) VALUES (730101, 19, 1, 0, 7301, "
         "'2024-01-05')");
    Fereastra(19);
    struct Caz
    {
        const char *nume;
        int64_t part;
        double pf;
        String iesiriPF;
        int documente;
        const char *mesaj;
    };
    // The order matters for the first two cases: the second document is inserted when its case is
    // reached and stays afterwards. It is of type 20 while the first is of type 19, so both types
    // count towards the limit. The last two cases use client 7001 and are not affected by those
    // documents.
    for (const Caz &c : {Caz{"one operated document: accepted", 7301, 0, "0", 1, nullptr},
                         Caz{"two: refused", 7301, 0, "0", 2,
                             "``Nu ai introdus creditul acordat la vanzare pentru acest client"},
                         Caz{"natural person", 7001, 1, "0", 0, "Acest partener figureaza ca \"BLOCAT\" !"},
                         Caz{"natural persons allowed", 7001, 1, "1", 0, nullptr}})
    {
        SCOPED_TRACE(c.nume);
        Seteaza("IesiriPF", c.iesiriPF);
        if (c.documente == 2)
            Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, partener, datadoc) VALUES (730102, 20, 1, 0, "
                 "7301, '2024-01-06') ON CONFLICT DO NOTHING");
        // The natural-person flag is given in the candidate row and not written to npart, so the
        // check is shown to judge the row picked in the search.
        auto cand = Tabel({{"CodPart", Variant(double(c.part))}, {"PersoanaFizica", Variant(c.pf)}});
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        // Starts as false, so an accepted case passes only if the validation itself writes true.
        bool poate = false;
        f->ValidareSelectiePartener(cand.get(), poate);
        EXPECT_EQ(poate, c.mesaj == nullptr);
        if (c.mesaj)
            EXPECT_EQ(Shown(m.text), Shown(c.mesaj));
    }
}

// The categories are 3 for client 7311 and 0 for 7312 and 7313. Going from 7311 to 7312 changes
// the category, so price 10 and markup 5 both become 0 and the user is told; going from 7312 to
// 7313 keeps both and shows nothing.
TEST_F(IesiriAntetDb, ClientChangeResetsPricesOnlyWhenThePriceCategoriesDiffer)
{
    Partener(7311, 3);
    Partener(7312, 0);
    Partener(7313, 0);
    for (auto [vechi, nou, reset] : {std::tuple{7311, 7312, true}, std::tuple{7312, 7313, false}})
    {
        SCOPED_TRACE(vechi);
        Fereastra(19);
        Rand("=", 2, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Addim)->SetAsFloat(5); });
        Antet(fIESIRI_Partener, Variant(int64_t(nou)));
        // The header already holds the new client, so the handler can learn the previous one only
        // from OldPart. Without it there would be no pair of categories to compare.
        f->OldPart = vechi;
        // Keeps the choice of orders from opening after the client change. It works for one change
        // only, which the last check of the loop confirms, so it has to be set again before each
        // call.
        f->SkipSelectieComenzi = true;
        Mesaj m;
        if (reset)
            ExpectMessage(m);
        f->BPartComeback(nullptr);
        L()->First();
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), reset ? 0 : 10);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Addim)->AsFloat(), reset ? 0 : 5);
        if (reset)
            EXPECT_EQ(Shown(m.text),
                      Shown("``Preturile de pe document vor fi resetate deoarece corespund clientului selectat anterior"));
        EXPECT_FALSE(f->SkipSelectieComenzi) << "the one-shot skip is spent";
    }
}

// The recipe module prints nothing while the header is being edited, and again once it is not.
TEST_F(IesiriAntetDb, TheRecipeModulesListingIsInhibitedWhileTheHeaderIsEdited)
{
    Fereastra(19);
    auto retete = std::make_unique<TProdCompDB>(nullptr, Qlv32_MainSQLConnection);
    ProdCompDB = retete.get();
    // The closing false matters: it shows that the flag is lowered again and not merely raised
    // once. Insert and edit both count as editing, so the first pass has to cancel the new header
    // to reach browse.
    for (const bool editat : {false, true, false})
    {
        const bool acum = T()->State() == dsEdit || T()->State() == dsInsert;
        if (editat && !acum)
            T()->Edit();
        if (!editat && acum)
            T()->Cancel();
        f->BaseDSStateChange(nullptr);
        EXPECT_EQ(retete->InhibaListare, editat) << editat;
    }
    // The global must be cleared before the local owner is destroyed at the end of the test, or
    // later code would follow a dangling pointer.
    ProdCompDB = nullptr;
}

TEST_F(IesiriAntetDb, ClientChangeBreaksTheOrderLinksOfTheLinesAndTheirDeliveries)
{
    Partener(7321, 0);
    Fereastra(19);
    Rand("=", 2, 10, [](TDataSet *l) { l->Fields(fIESIRI1_Nrdoclink)->SetAsString("CMD 5"); });
    const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    IesiriDB->IesLink->Append();
    IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(c1);
    IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(55);
    IesiriDB->IesLink->Post();
    IesiriDB->LivrTot->Append();
    IesiriDB->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c1);
    IesiriDB->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    IesiriDB->LivrTot->Post();
    Antet(fIESIRI_Partener, Variant(int64_t(7321)));
    f->OldPart = 7001;
    f->SkipSelectieComenzi = true;
    f->BPartComeback(nullptr);
    EXPECT_TRUE(IesiriDB->IesLink->IsEmpty());
    EXPECT_FALSE(IesiriDB->IesLink->Filtered()) << "the filters go with the step";
    L()->First();
    EXPECT_EQ(L()->Fields(fIESIRI1_Nrdoclink)->AsString(), String());
    EXPECT_EQ(L()->RecordCount(), 1) << "the line stays on an invoice";
    // The rows are searched for this line's code instead of checking for an empty table, so a
    // delivery row belonging to something else would not matter.
    bool livrat = false;
    for (IesiriDB->LivrTot->First(); !IesiriDB->LivrTot->Eof(); IesiriDB->LivrTot->Next())
        livrat = livrat || IesiriDB->LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == c1;
    EXPECT_FALSE(livrat) << "its delivery rows went with the links";
}

TEST_F(IesiriAntetDb, InvoiceForDeliveryNotesLosesEveryLineWhenItsClientChanges)
{
    // Only the second of the two lines is linked to a delivery note, yet both must disappear on
    // type 26. On type 19, in the previous test, even the linked line stays and loses only its
    // link.
    Partener(7322, 0);
    Fereastra(26);
    Rand("=", 1, 10);
    Rand("=", 2, 10);
    IesiriDB->IesLink->Append();
    IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
    IesiriDB->IesLink->FieldByName("CodLinieAviz")->SetAsLargeInt(91);
    IesiriDB->IesLink->Post();
    Antet(fIESIRI_Partener, Variant(int64_t(7322)));
    f->OldPart = 7001;
    f->SkipSelectieComenzi = true;
    // Lets messages pass without a window during this one call. The flag is global, so it is
    // lowered at once; otherwise later tests that wait for a real message would not see one.
    MsgDlgUnattended = true;
    f->BPartComeback(nullptr);
    MsgDlgUnattended = false;
    EXPECT_TRUE(L()->IsEmpty());
}

// The client chosen in its lookup's search: the header takes it, the lookup shows its name, and an invoice of
// delivery notes then offers the client's open notes; a client without any gets the chooser's refusal.
TEST_F(IesiriAntetDb, ClientChosenInTheLookupFillsTheHeaderShowsItsNameAndOffersItsOpenDeliveryNotes)
{
    // two clients with their monthly record and accounting type: only the first has an open delivery note
    Exec("INSERT INTO iopart (codiopart, den_iopart, simbol) VALUES (73400, 'Clienti', 'CL')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (73400, 73400, 2020, 1)");
    for (int64_t c : {7341, 7342})
    {
        Partener(c, 0);
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (" + IntToStr(c) +
             ", " + IntToStr(c) + ", 73400, 2020, 1)");
    }
    // What makes this note open is its state together with its line: operated, not cancelled, and
    // restfact 3 out of cant 3, so nothing of it has been invoiced. Client 7342 gets the same
    // monthly record but no note.
    Exec("INSERT INTO iesiri (codies, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, luna, "
         "subunitatea) VALUES (734101, 20, 0, 1, 'AE', 7341, '2024-01-10', 7341, 2024, 1, 1793)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, umsec, pu, cant, restfact, tiplinie) VALUES "
         "(734111, 734101, 1, 1, 10, 3, 3, '=')");
    // the new invoice comes with the fixture's client, who has no notes
    Fereastra(26);
    // The search windows have to be installed before the click on BPart, since that click is what
    // opens the client search.
    QlvSearchFormsInstall();
    ASSERT_EQ(f->BPart->LookupSource(), f->DCPart);
    // Both clients are chosen in the same window, so the second pass also covers replacing a
    // client picked a moment earlier. The client without notes comes first and gets only a
    // message.
    for (auto [client, cuAvize] : {std::pair{int64_t(7342), false}, std::pair{int64_t(7341), true}})
    {
        SCOPED_TRACE(client);
        bool ales = false;
        // Expectations are queued in the order in which the windows open: first the client search,
        // then either the chooser of delivery notes or its refusal.
        testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &sf, TDataSet *)
                               { ales = testsupport::Alege(h, sf, "CodPart", client); });
        std::string oferta;
        String text;
        if (cuAvize)
            h.ExpectModal(
                [&](TCustomForm &m)
                {
                    // Only the class of the chooser is recorded and the dialog is cancelled, so no
                    // line is taken over and the checks below see just the effect of choosing the
                    // client.
                    oferta = m.ClassName().toStdString();
                    m.SetModalResult(mrCancel);
                });
        else
            h.ExpectModal(
                [&](TCustomForm &m)
                {
                    auto *d = dynamic_cast<TMessageForm *>(&m);
                    ASSERT_NE(d, nullptr) << m.ClassName().toStdString();
                    text = d->MsgLAbel->Caption();
                    h.Click(d->BtnOk);
                });
        h.Click(f->BPart);
        h.ProcessMessages();
        EXPECT_TRUE(ales);
        // Zero pending expectations proves that both queued windows really opened; a missing
        // second window would otherwise go unnoticed.
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(T()->Fields(fIESIRI_Partener)->AsLargeInt(), client);
        EXPECT_EQ(f->BPart->Text(), "P" + IntToStr(client));
        if (cuAvize)
            EXPECT_EQ(oferta, "TESelAvizCmd") << "the client's open delivery notes are offered";
        else
            EXPECT_EQ(Pos("Nu sunt avize in moneda", text), 1) << text.toStdString();
    }
}

// A document whose header already names its client, fiscal code and site (one saved, one generated) shows them by
// name as the window opens, before any search.
TEST_F(IesiriAntetDb, ADocumentOpenedWithItsClientShowsTheClientFiscalCodeAndSiteByName)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, tip, sediusocial) VALUES (95301, 7001, 'Depozit client', 0, "
         "1)");
    // The callback writes the header before the window exists, so no field reaction can have
    // filled the lookups. The names must come from the window reading the codes it finds as it
    // opens.
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
                  m->IesTable->Fields(fIESIRI_Codlocatie)->SetAsInteger(95301);
              });
    EXPECT_EQ(f->BPart->Text(), "Client SRL");
    EXPECT_EQ(f->BCodFiscal->Text(), "RO123");
    EXPECT_EQ(f->BSediu->Text(), "Depozit client");
    // the lines' article names have their column; the narrow selector is the selection column
    EXPECT_GE(f->Coloana(f->LArtDoc, "DenObiect")->Width(), 100);
    EXPECT_TRUE(f->Coloana(f->LArtDoc, "Selectie")->IsSelector());
}

// ---- location, delegate and agent ----

TEST_F(IesiriAntetDb, LocationGivesDelegateKindCountryEuFlagAndTheAgentOfAHeaderWithout)
{
    // "TipDelegat" stays the demo firm's 0
    Seteaza("CereTipDelegat", "0");
    Fereastra(19);
    // The row carries what a chosen location offers. TranspClient 2 becomes the delegate kind and
    // switches off the question about it, and agent 44 is taken because the header has none yet.
    auto loc = Tabel({{"CodAgenda", Variant(7002.0)},
                      {"TranspClient", Variant(2.0)},
                      {"TARA", Variant(String("DE"))},
                      {"UE", Variant(1.0)},
                      {"CodAgent", Variant(44.0)}});
    f->AfterLocatieChoosen(loc.get());
    EXPECT_EQ(IesiriDB->TipDelegat, 2);
    EXPECT_FALSE(IesiriDB->CereTipDelegat);
    EXPECT_EQ(T()->FieldByName("SimbAutoTara")->AsString(), "DE");
    EXPECT_EQ(T()->FieldByName("PartComunitar")->AsInteger(), 1);
    EXPECT_EQ(T()->Fields(fIESIRI_Agent)->AsInteger(), 44);
    // a take-over writing the lines leaves the header alone
    loc->Edit();
    loc->FieldByName("TranspClient")->SetAsFloat(3);
    loc->Post();
    // TranspClient is now 3, but with this flag up the call leaves the kind at 2. The same row,
    // sent again after the flag is lowered, turns the question on, so it was the flag that held
    // the change back and not the row.
    f->flgFromAvizCmd = true;
    f->AfterLocatieChoosen(loc.get());
    EXPECT_EQ(IesiriDB->TipDelegat, 2);
    f->flgFromAvizCmd = false;
    f->AfterLocatieChoosen(loc.get());
    EXPECT_TRUE(IesiriDB->CereTipDelegat);
}

TEST_F(IesiriAntetDb, DelegateOfTheClientNeedsAClientAndAnActiveDelegateFillsTheTransport)
{
    Seteaza("TipDelegat", "3");
    Seteaza("CereTipDelegat", "1");
    Fereastra(19);
    // Code 0 means no client. It is written silently so that the only message to appear is the
    // refusal from the delegate button.
    Antet(fIESIRI_Partener, Variant(int64_t(0)));
    // Answer 1 asks for a delegate of the client and answer 0, further down, for one of the firm.
    // Only the first needs a client, which is why the second attempt succeeds while the header
    // still has none.
    f->AlegeTipDelegat = [] { return 1; };
    bool cautat = false;
    f->CautaDelegat = [&](TDataSet *) { return cautat = true; };
    Mesaj m;
    ExpectMessage(m);
    f->BDelegatClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Selecteaza mai intai clientul !");
    EXPECT_FALSE(cautat) << "no search";
    // an active delegate of the firm fills the header's delegate, person, name, transport and vehicle
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ, mijltransp, nrtransp, codauto, codpers) VALUES "
         "(73302, 0, 'Ion', 1, 'Auto', 'B-01-XYZ', 5, 6)");
    Exec("UPDATE nparttr SET nrauto = 'B-01-XYZ' WHERE codparttr = 73302");
    f->AlegeTipDelegat = [] { return 0; };
    // The replaced search must leave the cursor on the chosen row and return true; the handler
    // then copies the delegate's fields from the current record. Returning true without moving the
    // cursor would fill the header from another delegate.
    f->CautaDelegat = [](TDataSet *v) { return v->Locate("CodPartTr", Variant(int64_t(73302)), {}); };
    f->BDelegatClick(nullptr);
    EXPECT_EQ(T()->Fields(fIESIRI_Delegat)->AsInteger(), 73302);
    EXPECT_EQ(T()->Fields(fIESIRI_Numedelegat)->AsString(), "Ion");
    EXPECT_EQ(T()->Fields(fIESIRI_Nrtransp)->AsString(), "B-01-XYZ");
    EXPECT_EQ(T()->Fields(fIESIRI_Codauto)->AsInteger(), 5);
}

TEST_F(IesiriAntetDb, OwnDelegateIsTheClientsOwnTransportOrAPartnersDelegate)
{
    // Ownership is decided by codpart: 7001 matches the header's client, while 0 marks a delegate
    // of the firm.
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ) VALUES (73311, 7001, 'Client', 1), "
         "(73312, 0, 'Firma', 1)");
    Fereastra(19);
    EXPECT_FALSE(f->EsteDelegatPropriu(0));
    // Writes the client's own value back, which changes nothing but makes sure the header can be
    // edited for the direct write that follows.
    Antet(fIESIRI_Partener, T()->Fields(fIESIRI_Partener)->Value());
    // Delegate code 0 was refused just before and is accepted once the document says it has no
    // transport, so the header flag counts even without a delegate.
    T()->FieldByName("FARATRANSPORT")->SetAsInteger(1);
    EXPECT_TRUE(f->EsteDelegatPropriu(0)) << "a document without transport";
    EXPECT_TRUE(f->EsteDelegatPropriu(73311));
    EXPECT_FALSE(f->EsteDelegatPropriu(73312)) << "the firm's own delegate";
}

// ---- header fields ----

TEST_F(IesiriAntetDb, HeaderFieldsPutBackWhatTheirRulesRefuse)
{
    Fereastra(19);
    T()->Edit();
    // From here the reactions are on. Currency 2 accepts rate 4.9, and returning to currency 0
    // must force the rate to 1, or amounts in lei would go on being multiplied by the old rate.
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(2);
    T()->Fields(fIESIRI_Curs)->SetAsFloat(4.9);
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(0);
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Curs)->AsFloat(), 1) << "lei: rate 1";
    T()->Fields(fIESIRI_Stadiuwms)->SetAsInteger(2);
    EXPECT_EQ(T()->Fields(fIESIRI_Stadiuwms)->AsInteger(), 1);
    // VAT on collection and reverse charge exclude each other, so both directions are tried. Each
    // time the value already present is written silently and the second is written with reactions
    // on; it is the second one that gets refused and put back.
    Antet(fIESIRI_Tiptva, Variant(int64_t(2)));
    Mesaj m;
    ExpectMessage(m);
    T()->Fields(fIESIRI_Tvaincasare)->SetAsInteger(1);
    EXPECT_EQ(Shown(m.text), "Document cu taxare inversa.");
    EXPECT_EQ(T()->Fields(fIESIRI_Tvaincasare)->AsInteger(), 0);
    // VAT on collection refuses reverse charge and the kind goes back
    Antet(fIESIRI_Tiptva, Variant(int64_t(1)));
    // A refused VAT kind returns to OldTipTVA. The window fills that value when it loads a header,
    // but Antet bypasses this, so the test has to set it to match the kind just written.
    f->OldTipTVA = 1;
    Antet(fIESIRI_Tvaincasare, Variant(int64_t(1)));
    Mesaj m2;
    ExpectMessage(m2);
    T()->Fields(fIESIRI_Tiptva)->SetAsInteger(2);
    EXPECT_EQ(Shown(m2.text), "Document cu TVA la incasare.");
    EXPECT_EQ(T()->Fields(fIESIRI_Tiptva)->AsInteger(), 1);
}

TEST_F(IesiriAntetDb, StockIncreaseOfTransactionTypeTwoZeroesQuantitiesAndPrices)
{
    Fereastra(15);
    Rand("=", 3, 7);
    Rand("=", 2, 4);
    T()->Edit();
    T()->Fields(fIESIRI_Tiptranzactie)->SetAsInteger(2);
    // Every line is visited, since resetting only the current one would leave quantity 3 and price
    // 7 on the first.
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 0);
    }
}

TEST_F(IesiriAntetDb, DateOutsideTheMonthWarnsAndTheEInvoiceBlockFillsItsFields)
{
    Seteaza("WarnIesLuna", "1");
    Fereastra(19);
    Mesaj m;
    ExpectMessage(m);
    T()->Edit();
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 2, 1));
    EXPECT_EQ(Shown(m.text), "Data document in afara lunii curente !");
    // The block sits inside ordinary remarks: the handler takes "nota" from the Obs tag and "V7"
    // from the Voucher tag, and leaves out the x and y around it. The write is silent, so the
    // record-change handler is called by hand on the next line.
    Antet(fIESIRI_Obs, Variant(String("x <EF<Obs:nota><Voucher:V7>EF> y")));
    f->BaseDSRecordChanged(nullptr);
    EXPECT_EQ(f->EF_Obs, "nota");
    EXPECT_EQ(f->EF_NrVoucher, "V7");
}

// ---- the window rebuilt for a header record ----

TEST_F(IesiriAntetDb, RecordChangeRebuildsTheWindowFromTheHeader)
{
    // The flag marks client 7001 as one that buys with orders. The same client gives 1 on type 19
    // and 0 on type 22, so the document type can overrule the client's setting.
    Exec("UPDATE npart SET iescucomanda = 1 WHERE codpart = 7001");
    struct Caz
    {
        const char *nume;
        int32_t tip;
        std::function<void()> antet;
        std::function<void()> verifica;
    };
    // The lambdas run later, after each case has opened its own window, so they refer to the
    // current f and a header from one case cannot reach the next. Where a control could already be
    // in the expected state, the case first puts it in the opposite one, as with the payment tab
    // and the partner panel.
    const Caz cazuri[] = {
        {"books number in the document's subunit", 19, [&] { Antet(fIESIRI_Subunitatea, Variant(int64_t(2))); },
         [&]
         {
             ASSERT_TRUE(IesiriDB->CarnetIesiri);
             EXPECT_EQ(IesiriDB->CarnetIesiri->SubunitateDocument, 2);
         }},
        {"debt values of the document as loaded", 19,
         [&]
         {
             Antet(fIESIRI_Valdoc, Variant(119.0));
             Antet(fIESIRI_Tvadoc, Variant(19.0));
             // Both amounts start at -1, a value that the handler has to replace. Otherwise a call
             // that did nothing could pass on amounts left from opening the window.
             IesiriDB->ValoareInitiala = -1;
             IesiriDB->ValoareInitialaCMD = -1;
         },
         [&]
         {
             EXPECT_DOUBLE_EQ(IesiriDB->ValoareInitiala, IesiriDB->GetValDocSitDatorii());
             EXPECT_NE(IesiriDB->ValoareInitiala, -1);
             EXPECT_DOUBLE_EQ(IesiriDB->ValoareInitialaCMD, 0) << "no order lines";
         }},
        {"without collection: no payment tab", 19,
         [&]
         {
             f->TabPlataVizibil = true;
             Antet(fIESIRI_Faraincasare, Variant(int64_t(1)));
         },
         [&] { EXPECT_FALSE(f->TbPlata->TabVisible()); }},
        {"collected through the register report: no payment tab", 19,
         [&]
         {
             f->TabPlataVizibil = true;
             Antet(fIESIRI_Rivuvi, Variant(int64_t(1)));
         },
         [&] { EXPECT_FALSE(f->TbPlata->TabVisible()); }},
        {"collected here: payment tab", 19,
         [&]
         {
             f->TabPlataVizibil = true;
             f->TbPlata->SetTabVisible(false);
         },
         [&] { EXPECT_TRUE(f->TbPlata->TabVisible()); }},
        {"surcharge invoice: partner panel locked", 19,
         [&] { Antet(fIESIRI_Tipfactura, Variant(int64_t(15))); }, [&] { EXPECT_FALSE(f->PPart->Enabled()); }},
        {"other invoice: partner panel open", 19, [&] { f->PPart->SetEnabled(false); },
         [&] { EXPECT_TRUE(f->PPart->Enabled()); }},
        {"currency: rate difference account open", 19, [&] { Antet(fIESIRI_Moneda, Variant(int64_t(2))); },
         [&] { EXPECT_TRUE(f->BCursSuplim->Enabled()); }},
        {"lei: rate difference account closed", 19, [&] { f->BCursSuplim->SetEnabled(true); },
         [&] { EXPECT_FALSE(f->BCursSuplim->Enabled()); }},
        {"stock increase without quantities", 15, [&] { Antet(fIESIRI_Tiptranzactie, Variant(int64_t(2))); },
         [&]
         {
             TQlvDBColumn *c = f->Coloana(f->LArtDoc, "Cant");
             ASSERT_TRUE(c);
             EXPECT_TRUE(c->ReadOnly());
         }},
        {"client that buys with orders", 19, [] {}, [&] { EXPECT_EQ(f->PartIesCuComanda, 1); }},
        {"foreign-currency invoice never marks orders", 22, [] {}, [&] { EXPECT_EQ(f->PartIesCuComanda, 0); }},
        {"VAT kind remembered", 19, [&] { Antet(fIESIRI_Tiptva, Variant(int64_t(3))); },
         [&] { EXPECT_EQ(f->OldTipTVA, 3); }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        c.antet();
        // Called directly because Antet suppressed the reactions. The handler must therefore
        // derive the whole window state from the header as it stands, the way it would for a
        // document loaded from the database.
        f->AfterMasterTableRecordChanged();
        c.verifica();
    }
}

TEST_F(IesiriAntetDb, DocumentTheClientIssuedTakesNoBookNumberOnlyWhereTheFirmSaysSo)
{
    // Both conditions are needed: setting "2" with a document issued by the client gives no book
    // number, while changing either the setting to "1" or the issued mark to 0 keeps the number.
    for (auto [constanta, emisa, fara] : {std::tuple{"2", 1, true}, std::tuple{"1", 1, false},
                                          std::tuple{"2", 0, false}})
    {
        SCOPED_TRACE((String("CarnetFactTerti ") + constanta + " issued " + IntToStr(emisa)).toStdString());
        Seteaza("CarnetFactTerti", constanta);
        Fereastra(19);
        // Starts as the opposite of the expected result, so the handler has to write the flag in
        // each case, including when it must become false.
        IesiriDB->FFaraCarnetDoc = !fara;
        Antet(T()->FieldByName("EmisaDeClient")->Index(), Variant(int64_t(emisa)));
        f->AfterMasterTableRecordChanged();
        EXPECT_EQ(IesiriDB->FFaraCarnetDoc, fara);
    }
}

TEST_F(IesiriAntetDb, HeaderStateDecidesWhatTheWindowLetsEdit)
{
    Fereastra(19);
    ASSERT_TRUE(T()->State() == dsInsert || T()->State() == dsEdit);
    EXPECT_TRUE(f->EF_Panel->Enabled());
    // leaving the insert without a save: the window follows the header's state
    T()->Cancel();
    ASSERT_EQ(T()->State(), dsBrowse);
    EXPECT_FALSE(f->EF_Panel->Enabled());
    EXPECT_TRUE(f->Curierat1->Enabled());
}

TEST_F(IesiriAntetDb, DiscountValueGivesTheDiscountAccountOrMovesTheRegisterTotals)
{
    Fereastra(19);
    ASSERT_TRUE(f->DiscObj);
    f->DiscObj->SetContDiscount(667);
    // With no account on the header, entering a discount takes account 667 from the discount
    // object. Below, account 5 is already set and survives the change from -10 to -20.
    T()->Fields(fIESIRI_Contdisc)->SetAsLargeInt(0);
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(-10);
    EXPECT_EQ(T()->Fields(fIESIRI_Contdisc)->AsLargeInt(), 667);
    T()->Fields(fIESIRI_Contdisc)->SetAsLargeInt(5);
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(-20);
    EXPECT_EQ(T()->Fields(fIESIRI_Contdisc)->AsLargeInt(), 5) << "an account chosen stays";

    // a register report: the totals lose the old discount and take the new one
    Fereastra(16);
    ASSERT_TRUE(f->DocArtObj);
    f->DocArtObj->SetValTot(100);
    f->DocArtObj->SetTVATot(19);
    // The totals are corrected by the difference from the remembered discount, not recalculated
    // from the lines. The value goes from 100 to 100 + 5 - 8 = 97 and the VAT from 19 to 19 + 1 -
    // 2 = 18. The new discount is then remembered, or the next change would take off the old one
    // twice.
    f->OldValDiscount = -5;
    f->OldTVADiscount = -1;
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(-8);
    T()->Fields(fIESIRI_Tvamonetar)->SetAsFloat(-2);
    EXPECT_DOUBLE_EQ(f->DocArtObj->ValTot(), 97);
    EXPECT_DOUBLE_EQ(f->DocArtObj->TVATot(), 18);
    EXPECT_DOUBLE_EQ(f->OldValDiscount, -8);
}

// ---- due dates ----

TEST_F(IesiriAntetDb, DueDatesNeedADateAndAreSetByHandOnlyWhenChanged)
{
    Fereastra(19);
    ASSERT_TRUE(f->Scadente);
    Antet(fIESIRI_Valdoc, Variant(100.0));
    f->AssignScadenteDocProps();
    Antet(T()->FieldByName("ScadenteSetateManual")->Index(), Variant(int64_t(0)));
    // Both passes close the dialog with OK, so it is Modificari, and not the button, that marks
    // the terms as set by hand. The unchanged pass runs first, while the mark is still 0.
    for (bool schimbat : {false, true})
    {
        SCOPED_TRACE(schimbat ? "terms changed" : "terms only looked at");
        h.ExpectModal(
            [schimbat](TCustomForm &form)
            {
                auto &t = dynamic_cast<TESetTermene &>(form);
                t.Modificari = schimbat;
                t.SetModalResult(mrOk);
            });
        f->BTermenClick(f->BTermen);
        EXPECT_EQ(T()->FieldByName("ScadenteSetateManual")->AsInteger(), schimbat ? 1 : 0);
    }
    // Base for the counts that follow: it must not grow for a register invoice, grows by one for
    // the message about the missing date, and by one more for the refused right. A terms window
    // opened by mistake would push it higher.
    const size_t deschise = h.ModalHistory().size();
    // a register invoice has its terms from the register: nothing opens
    Antet(fIESIRI_Tipfactura, Variant(int64_t(7)));
    f->BTermenClick(f->BTermen);
    EXPECT_EQ(h.ModalHistory().size(), deschise);
    Antet(fIESIRI_Tipfactura, Variant(int64_t(0)));
    Antet(fIESIRI_Datadoc, Variant());
    Mesaj m;
    ExpectMessage(m);
    f->BTermenClick(f->BTermen);
    EXPECT_EQ(Shown(m.text), Shown("Introdu data document !!"));
    EXPECT_EQ(h.ModalHistory().size(), deschise + 1) << "only the message";

    // a user without the terms right gets the refusal and no terms window
    Antet(fIESIRI_Datadoc, Variant(EncodeDate(2024, 1, 15)));
    TMemTable drepturi(nullptr);
    drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    drepturi.FieldDefs().Add("ACCES", ftInteger);
    drepturi.CreateDataSet();
    drepturi.AppendRecord({String("TERMENFACTURA"), 0});
    drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
    // The rights table is local to this test and the pointer to it is global, so the old pointer
    // and user code are put back right after the click, before the table goes out of scope.
    TMemTable *vechi = DrepturiAccess;
    const int64_t user = QLVDB_UserCode;
    DrepturiAccess = &drepturi;
    QLVDB_UserCode = 1;
    Mesaj r;
    ExpectMessage(r);
    f->BTermenClick(f->BTermen);
    DrepturiAccess = vechi;
    QLVDB_UserCode = user;
    EXPECT_NE(r.text, "");
    EXPECT_EQ(h.ModalHistory().size(), deschise + 2) << "only the refusal";
}

// A header dated, valued and given its days before the window opens (as a generated document is): the client's due
// date is the document's date and those days, and moves with a later change of the date.
TEST_F(IesiriAntetDb, AHeaderFilledBeforeTheWindowOpensIsOwedOnItsDatePlusItsDays)
{
    Fereastra(19,
              [](TIesiriDB *m)
              {
                  m->IesTable->Fields(fIESIRI_Valdoc)->SetAsFloat(100);
                  m->IesTable->FieldByName("ScadentaV")->SetAsInteger(20);
              });
    ASSERT_TRUE(f->Scadente);
    EXPECT_NEAR(f->SumaScadenteClient(), 100, 0.005);
    TDataSet *o = f->DsObligPIF->DataSet();
    ASSERT_TRUE(o && o->Active() && !o->IsEmpty());
    auto termen = [o]
    {
        o->First();
        return (FormatDateTime("dd.mm.yyyy", o->FieldByName("Termen")->AsDateTime()) + " " +
                o->FieldByName("Zile")->AsString())
            .toStdString();
    };
    EXPECT_EQ(termen(), "04.02.2024 20");
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 20));
    EXPECT_EQ(termen(), "09.02.2024 20") << "the date typed in the window";
}

TEST_F(IesiriAntetDb, DaysOfTheShownObligationGoToTheHeaderAndOrdersPaidOnTheSpotKeepNone)
{
    // on-the-spot orders refuse terms; without such orders linked the days are the user's
    Seteaza("ScadentePlataLoc", "1");
    Fereastra(19);
    ASSERT_TRUE(f->Scadente);
    Antet(fIESIRI_Valdoc, Variant(100.0));
    f->AssignScadenteDocProps();
    TDataSet *o = f->DsObligPIF->DataSet();
    ASSERT_TRUE(o && o->Active());
    // There may be no obligation yet, and the days can be typed only on an existing row, so one is
    // added when the list is empty.
    if (o->IsEmpty())
    {
        o->Append();
        o->Post();
    }
    // Set to 1 beforehand so that the later 0 can only come from typing the days in the grid.
    Antet(T()->FieldByName("ScadenteSetateManual")->Index(), Variant(int64_t(1)));
    o->First();
    o->Edit();
    o->FieldByName("Zile")->SetAsInteger(30);
    EXPECT_EQ(T()->FieldByName("NumarBonuri")->AsInteger(), 30);
    EXPECT_EQ(T()->FieldByName("ScadenteSetateManual")->AsInteger(), 0) << "a change of the terms grid";
    // Posting is conditional because the reaction to the days may already have ended the edit.
    if (o->State() == dsEdit)
        o->Post();

    // every linked order paid on the spot: the days go back to none and the header keeps what it had
    Exec("INSERT INTO comanda (codcomanda, tipdoc, platapeloc) VALUES (764001, 18, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (764011, 764001) ON CONFLICT DO NOTHING");
    TDataSet *leg = IesiriDB->IesLink;
    leg->Append();
    leg->FieldByName("CodLinieComanda")->SetAsLargeInt(764011);
    leg->Post();
    // Confirms that the chain of records works before the refusal is tried; otherwise the 45 days
    // would simply be accepted and the failure would point to the wrong place.
    ASSERT_EQ(IesiriDB->ComenziCuPlataPeLoc(), 1);
    o->Edit();
    o->FieldByName("Zile")->SetAsInteger(45);
    EXPECT_EQ(o->FieldByName("Zile")->AsInteger(), 0);
    EXPECT_EQ(T()->FieldByName("NumarBonuri")->AsInteger(), 30);
    if (o->State() == dsEdit)
        o->Post();
}

// ---- lines from orders and delivery notes ----

TEST_F(IesiriAntetDb, OrderLineReservedInThreeWarehousesIsSplitOverThemInOrder)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7341, 'G1', 1793), (7342, 'G2', 1793), "
         "(7343, 'G3', 1793) ON CONFLICT (codgest) DO UPDATE SET codsubunit = 1793");
    // The order line has 10, 5 and 5 units reserved in the three warehouses. Each position holds
    // 20 in stock, so it is the reservations that limit the split and not the stock.
    for (auto [nir, gest, rest] : {std::tuple{73401, 7341, 10}, std::tuple{73402, 7342, 5}, std::tuple{73403, 7343, 5}})
    {
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (" + IntToStr(nir) + ", " + IntToStr(gest) +
             ", 1, '2024-01-01')");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest) VALUES (" +
             IntToStr(nir) + ", " + IntToStr(nir) + ", 1, 1, 20, 20)");
        Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, rest) VALUES (" + IntToStr(nir) + ", " +
             IntToStr(nir) + ", 7399, " + IntToStr(rest) + ")");
    }
    Fereastra(19);
    Rand("=", 12, 5);
    const int64_t c1 = L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    TDataSet *lt = IesiriDB->LivrTot;
    lt->Append();
    lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(c1);
    lt->Fields(fLIVRTOT_Cant)->SetAsFloat(12);
    lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    lt->Post();
    // the document as loaded delivered 3 units of the line from the second warehouse: they count back
    TDataSet *ini = IesiriDB->Livr1Initial;
    // These 3 units were delivered by this same document, so they are added to the 5 still
    // reserved in warehouse 7342, making 8 available there. Without that, reopening a saved
    // document would see less than it may use.
    ini->Append();
    ini->FieldByName("Cant")->SetAsFloat(3);
    ini->FieldByName("Gest")->SetAsLargeInt(7342);
    ini->FieldByName("CodIOArt")->SetAsLargeInt(73402);
    ini->FieldByName("CodLinieComanda")->SetAsLargeInt(7399);
    ini->Post();
    auto sursa = Tabel({{"CodLinieStinsa", Variant(7399.0)}});
    L()->First();
    f->SetGestIoartRezervari(sursa.get());
    std::vector<std::pair<int64_t, double>> randuri;
    // Rows are gathered in dataset order, because the order of the warehouses is part of what is
    // checked. The 12 units become 10, then the smaller of 8 and 2, then 0; the third warehouse
    // keeps a row even though it has nothing to give.
    for (lt->First(); !lt->Eof(); lt->Next())
        if (lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == c1)
            randuri.emplace_back(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), lt->Fields(fLIVRTOT_Cant)->AsFloat());
    ASSERT_EQ(randuri.size(), 3u);
    EXPECT_EQ(randuri[0], (std::pair<int64_t, double>{7341, 10}));
    EXPECT_EQ(randuri[1], (std::pair<int64_t, double>{7342, 2})) << "8 reserved there, 2 left of the line";
    EXPECT_EQ(randuri[2], (std::pair<int64_t, double>{7343, 0}));
    lt->First();
    // Only the start is compared: the warehouse name followed by a carriage return, after which
    // the label goes on with other text.
    EXPECT_EQ(Copy(lt->Fields(fLIVRTOT_DenGestIoArt)->AsString(), 1, 3), "G1\r");
    const double sql = Val("SELECT SUM(rest) FROM rezervats WHERE codcomanda1 = 7399").toDouble();
    EXPECT_DOUBLE_EQ(sql, 20) << "reservations are read, not changed";
}

TEST_F(IesiriAntetDb, SameOrderLineTwiceRefusesTheTakeOverNamingTheArticle)
{
    Fereastra(19);
    for (const char *den : {"Surub", "Piulita"})
    {
        Rand("=", 1, 1, [den](TDataSet *l) { l->Fields(fIESIRI1_Denobiect)->SetAsString(den); });
        IesiriDB->IesLink->Append();
        IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(L()->Fields(fIESIRI1_Codies1)->AsLargeInt());
        IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(88);
        IesiriDB->IesLink->Post();
    }
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(f->ReferintaMultiplaLinieCmd());
    EXPECT_EQ(Shown(m.text),
              Shown("``Exista pe document linii diferite preluate de pe aceeasi linie de comanda.\r\rVezi articolul "
                    "Piulita"));
}

TEST_F(IesiriAntetDb, LinesFromDeliveryNotesAndOrdersTakeVatShareNumbersAndTerms)
{
    Exec("INSERT INTO termenecmd (codtermenecmd, codcomanda, termen) VALUES (73501, 7350, '2024-02-01')");
    Seteaza("FactAvizNRI", "1");
    Fereastra(26);
    Antet(fIESIRI_Nri, Variant(String("A1")));
    Rand("=", 4, 10);
    // The line takes VAT in proportion to the quantity taken over: 4 of the note's 10 units, so 19
    // * 4 / 10 = 7.6. The note's number B2 is appended to the A1 already on the header, not
    // written over it.
    auto aviz = Tabel({{"Cant", Variant(10.0)},
                       {"Preluat", Variant(4.0)},
                       {"TVAaviz", Variant(19.0)},
                       {"Custodie", Variant(0.0)},
                       {"NRI", Variant(String("B2"))}});
    // The handler reads its source row through this callback. The lambda refers to the local
    // table, so it must not be called once the test has ended.
    f->SursaLinie = [&] { return static_cast<TDataSet *>(aviz.get()); };
    f->AfterLinieAvizImportata(L());
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 7.6);
    EXPECT_EQ(T()->Fields(fIESIRI_Nri)->AsString(), "A1 B2");
    // an order with payment terms names itself in the line's days
    Fereastra(19);
    Rand("=", 1, 100);
    auto cmd = Tabel({{"CodDoc", Variant(7350.0)}});
    f->SursaLinie = [&] { return static_cast<TDataSet *>(cmd.get()); };
    f->AfterLinieComandaImportata(L());
    // A negative number stands for an order code instead of a count of days, so -7350 tells the
    // line to follow the payment terms of order 7350.
    EXPECT_EQ(L()->FieldByName("ZileCmd")->AsInteger(), -7350);
}

TEST_F(IesiriAntetDb, RemarksOfTheSourcesLoseTheirLastCharacterAndTheTakeOverResetsTheDocumentRate)
{
    Fereastra(26);
    TStringList obs, cmd;
    obs.Add("a");
    obs.Add("b");
    // The sources are joined with semicolons in list order. Remarks already on the header are
    // added after "; " without their last character, so "xy" contributes only "x"; with empty
    // remarks nothing is appended.
    for (auto [vechi, asteptat] : {std::pair{"", "a;b"}, std::pair{"xy", "a;b; x"}})
    {
        SCOPED_TRACE(vechi);
        Antet(fIESIRI_Obs, Variant(String(vechi)));
        f->PreiaObservatii(&obs, &cmd);
        EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString(), asteptat);
    }
    // a failing take-over still gives the document rate back
    Fereastra(19);
    // The failure is raised inside the selection itself, after the take-over has begun. The rate
    // and both flags are global or window state, and if they stayed set, later edits would still
    // be treated as part of a take-over.
    f->RuleazaSelectie = [](TESelAvizCmd *) { throw Exception("sursa indisponibila"); };
    EXPECT_THROW(f->SelecteazaAvizeComenzi(), Exception);
    EXPECT_DOUBLE_EQ(g_ProcTVADoc, -1);
    EXPECT_FALSE(f->flgFromAvizCmd);
    EXPECT_FALSE(f->flgFromImport);
}

// ---- payment modes and collections ----

TEST_F(IesiriAntetDb, CashIsTheRemainderOfTheOtherPaymentModes)
{
    Fereastra(16);
    TDataSet *mp = IesiriDB->ModPlata;
    f->ResetListaModuriPlata(0);
    ASSERT_EQ(mp->RecordCount(), 4) << "Cash, CEC, Card, Bon Valoric";
    Antet(fIESIRI_Valdoc, Variant(100.0));
    ASSERT_TRUE(mp->Locate("TipPlata", Variant(int64_t(2)), {}));
    EXPECT_EQ(mp->FieldByName("DenModPlata")->AsString(), "Card");
    mp->Edit();
    mp->FieldByName("Suma")->SetAsFloat(30);
    mp->Post();
    // The card holds 30 of the 100, so cash becomes 70. The argument is the document's total, and
    // cash is the row with TipPlata 0.
    f->CalculeazaCash(100);
    ASSERT_TRUE(mp->Locate("TipPlata", Variant(int64_t(0)), {}));
    EXPECT_DOUBLE_EQ(mp->FieldByName("Suma")->AsFloat(), 70);
    double total = 0;
    for (mp->First(); !mp->Eof(); mp->Next())
        total += mp->FieldByName("Suma")->AsFloat();
    EXPECT_DOUBLE_EQ(total, 100) << "the modes add up to the document";
    // an index outside the list leaves the rows; a type with fewer modes drops the rest
    f->ResetListaModuriPlata(ModuriPlataCase->Count());
    EXPECT_EQ(mp->RecordCount(), 4);
    // The list with three modes is searched for instead of assuming its position. The row with
    // TipPlata 3, the fourth one, then has to go, since rows left from a longer list could still
    // carry an amount.
    int cu3 = -1;
    for (int i = 0; i < ModuriPlataCase->Count() && cu3 < 0; ++i)
        if (static_cast<TStringList *>(ModuriPlataCase->Objects(i))->Count() == 3)
            cu3 = i;
    ASSERT_GE(cu3, 0);
    f->ResetListaModuriPlata(cu3);
    EXPECT_EQ(mp->RecordCount(), 3);
    EXPECT_FALSE(mp->Locate("TipPlata", Variant(int64_t(3)), {}));
}

TEST_F(IesiriAntetDb, CollectingTakesTheRestAndRefusesWhatItMust)
{
    Fereastra(19);
    Antet(fIESIRI_Prefixdoc, Variant(String("FF")));
    Antet(fIESIRI_Nrdoc, Variant(int64_t(12)));
    Antet(fIESIRI_Valdoc, Variant(1000.0));
    String nume;
    double suma = 0;
    int32_t tip = 0;
    // Captures the transaction that the button creates: its type, its name and its amount.
    f->DupaTranzactie = [&](int32_t t, const String &n, double s)
    {
        tip = t;
        nume = n;
        suma = s;
    };
    // The amount collected is this remainder, 400, and not the document's value of 1000. The name
    // is built from prefix and number, date and currency symbol, so it begins with "FF12/".
    f->FRestPlataDoc = 400;
    f->BPlataCasaClick(f->BPlataCasa);
    EXPECT_EQ(tip, 29);
    EXPECT_DOUBLE_EQ(suma, 400);
    EXPECT_EQ(nume, "FF12/" + T()->Fields(fIESIRI_Datadoc)->AsString() + "/" + GetSimbolMoneda(0));
    f->FRestPlataDoc = 0;
    Mesaj m;
    ExpectMessage(m);
    f->BPlataCasaClick(f->BPlataCasa);
    EXPECT_EQ(Shown(m.text), Shown("Rest de plata zero !## Nu ai ce plati !"));
    // The remainder has to be above zero again, or the refusal for a zero remainder would come
    // first and hide the check of the month.
    f->FRestPlataDoc = 10;
    const TAnLuna lucru = g_AnLuna->Lucru();
    // Same month, one year later: a comparison of months alone would let it through, so the year
    // must take part as well.
    Antet(fIESIRI_An, Variant(int64_t(lucru.An + 1)));
    Antet(fIESIRI_Luna, Variant(int64_t(lucru.Luna)));
    Mesaj m2;
    ExpectMessage(m2);
    f->BPlataCasaClick(f->BPlataCasa);
    EXPECT_EQ(Shown(m2.text), Shown("``Nu poti stinge o obligatie creata intr-o luna ulterioara"));
}

TEST_F(IesiriAntetDb, PrintedMarkIsClearedOnlyWithAPrivilegedPersonsApproval)
{
    Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, listat) VALUES (764101, 19, 1, 0, 1)");
    // Removes the approval password from everyone, so that the first attempt has nobody who could
    // approve it and opens no dialog.
    Exec("UPDATE npers SET accmas = NULL");
    Fereastra(19);
    // The header is given the code of the saved row, because the mark is cleared in the database
    // for the document that the header names.
    Antet(fIESIRI_Codies, Variant(int64_t(764101)));
    auto listat = [this] { return Val("SELECT listat FROM iesiri WHERE codies = 764101"); };
    // nobody may approve: nothing is asked and the mark stays
    f->ResetLISTAT1Click(nullptr);
    EXPECT_EQ(listat(), "1");
    EXPECT_FALSE(f->ListatResetat);

    // The stored value is the encrypted form of the typed password followed by the person's code,
    // so the same password gives different stored values for different people. The dialog has to
    // add the code of the chosen person before comparing.
    Exec("INSERT INTO npers (codpers, nume, prenume, accmas) VALUES (764201, 'Pop', 'Ana', '" +
         EncryptPassword("cheie764201") + "')");
    // Cancelling comes first because an approval clears the mark for good, and afterwards there
    // would be nothing left to protect.
    for (bool aprobat : {false, true})
    {
        SCOPED_TRACE(aprobat ? "approved" : "dialog cancelled");
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &p = dynamic_cast<TFrmPassPers &>(form);
                if (!aprobat)
                {
                    h.Click(p.BCancel);
                    return;
                }
                ASSERT_TRUE(p.dcPers->DataSet()->Locate("CODPERS", Variant(764201LL), {}));
                // Moving the dataset selects the person; this call then makes the dialog take note
                // of the choice before the password is entered.
                p.bPersChange();
                p.oEdPassw1->SetText("cheie");
                h.Click(p.BOk);
            });
        f->ResetLISTAT1Click(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(listat(), aprobat ? "0" : "1");
        EXPECT_EQ(f->ListatResetat, aprobat);
    }
    EXPECT_EQ(f->TipListatINI, -1);
}

// ---- around the save ----

TEST_F(IesiriAntetDb, ReturnInvoiceHasOnlyReturnedArticleLinesOrNone)
{
    struct Caz
    {
        const char *nume;
        double cant;
        int64_t sursa;
        bool retur;
    };
    for (const Caz &c : {Caz{"returned lines", -2, 9, true}, Caz{"positive quantity", 2, 9, false},
                         Caz{"no source line", -2, 0, false}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        // The first line is a proper return in each case, so the second one decides. A single line
        // with a positive quantity or without a source line is enough to make the invoice an
        // ordinary one.
        Rand("=", -1, 5, [](TDataSet *l) { l->Fields(fIESIRI1_Codliniedocimp)->SetAsLargeInt(3); });
        Rand("=", c.cant, 5, [&](TDataSet *l) { l->Fields(fIESIRI1_Codliniedocimp)->SetAsLargeInt(c.sursa); });
        EXPECT_EQ(f->FacturaRetur(), c.retur);
    }
    Fereastra(19);
    // A line of another type is ignored, even with a positive quantity of 10, so a document
    // without article lines passes as a return.
    Rand("G", 10, 0);
    EXPECT_TRUE(f->FacturaRetur()) << "no article lines";
}

TEST_F(IesiriAntetDb, AutomaticDiscountsAreAskedOncePerEditAndNeverOnADeliveryNote)
{
    // the warning constant hands over to the second one unless it is 1 or 3: computed without a question
    Seteaza("WarnDiscountIes", "2");
    Seteaza("AtentionareDiscount", "3");
    Fereastra(19);
    Rand("=", 1, 10);
    MsgDlgUnattended = true;
    f->NavBeforeOperation(nullptr, nopPost);
    MsgDlgUnattended = false;
    EXPECT_TRUE(f->OperatorAtentionat);
    // asked, once in the edit (a second question would be an unexpected window)
    Seteaza("WarnDiscountIes", "1");
    Fereastra(19);
    Rand("=", 1, 10);
    Mesaj m;
    Raspunde(false, m);
    // One answer is queued for two calls. The answer is No, and the second call must still stay
    // silent: what counts is that the operator was asked, not what was replied.
    f->NavBeforeOperation(nullptr, nopPost);
    f->NavBeforeOperation(nullptr, nopPost);
    EXPECT_EQ(Shown(m.text), Shown("Nu ai aplicat discount/majorare la aceasta factura  ! ## Lansez automat procedurile "
                                   "de calcul  ?"));
    // a delivery note is never asked
    Fereastra(20);
    Rand("=", 1, 10);
    f->NavBeforeOperation(nullptr, nopPost);
    EXPECT_FALSE(f->OperatorAtentionat);
}

// The order to close is chosen in the question's lookup of the partner's open orders; Renunt closes none, and a
// partner without open orders is not asked.
TEST_F(IesiriAntetDb, TheOrderToCloseIsChosenInTheQuestionsLookup)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, inchisa, operat, anulat, nrdoc, datadoc, subunitatea) "
         "VALUES (7371, 18, 7001, 0, 1, 0, 71, DATE '2024-01-10', 1793), "
         "(7372, 18, 7001, 0, 1, 0, 72, DATE '2024-01-11', 1793)");
    struct
    {
        const char *caz;
        int64_t partener, alege;
        TModalResult buton;
        bool intreaba;
        int64_t rezultat;
    } cazuri[] = {
        {"the second order chosen", 7001, 7372, mrOk, true, 7372},
        {"chosen, then Renunt", 7001, 7372, mrCancel, true, 0},
        {"nothing chosen", 7001, 0, mrOk, true, 0},
        {"a partner without open orders", 7777, 0, mrOk, false, 0},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Fereastra(19);
        // Partner 7777 has no orders, so the last case must return 0 without opening a dialog;
        // that is why no expectation is queued for it.
        Antet(fIESIRI_Partener, Variant(static_cast<long long>(c.partener)));
        String intrebare;
        if (c.intreaba)
            h.ExpectModal(
                [&](TCustomForm &dlg)
                {
                    intrebare = dlg.Caption();
                    // The lookup can sit directly on the dialog or inside one of its components,
                    // so both levels are searched before the test gives up.
                    auto *b = dynamic_cast<TQlvDBLookup *>(dlg.FindComponent("BComandaDeInchis"));
                    if (!b)
                        for (int i = 0; i < dlg.ComponentCount() && !b; ++i)
                            if (TComponent *p = dlg.Components(i))
                                b = dynamic_cast<TQlvDBLookup *>(p->FindComponent("BComandaDeInchis"));
                    ASSERT_NE(b, nullptr);
                    EXPECT_EQ(b->LookupDisplay().toUpper(), String("NRDOC"));
                    if (c.alege != 0)
                    {
                        // The choice is made by writing the order's code into the lookup's own
                        // dataset. With OK the function returns 7372, while with Renunt the code
                        // already written is ignored and the result is 0.
                        TDataSet *d = b->DataSource()->DataSet();
                        d->Edit();
                        d->FieldByName("CodComanda")->SetAsLargeInt(c.alege);
                        d->Post();
                    }
                    dlg.SetModalResult(c.buton);
                });
        EXPECT_EQ(f->CodInchidereCmdCli(), c.rezultat);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (c.intreaba)
        {
            EXPECT_EQ(intrebare, "Inchid comanda ?");
        }
    }
}

TEST_F(IesiriAntetDb, OrderClosedForARefusedSaveIsOpenAgainAndAFailingCloseWarns)
{
    Seteaza("InchideCmdCli", "1");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, inchisa) VALUES (7361, 18, 7001, 0)");
    Fereastra(19);
    f->AlegeComandaDeInchis = [] { return int64_t(7361); };
    // The navigator needs the window's data source because this part runs the complete operation,
    // including the steps before and after the save, and not just one handler.
    f->Nav->SetDataSource(f->MainSource());
    // the save is refused by its checks (no lines, no number): the order stays open
    const auto vechi = T()->OnValidatePost;
    T()->OnValidatePost = [](TObject *, bool &CanPost) { CanPost = false; };
    EXPECT_ANY_THROW(f->Nav->DoOperation(nopPost));
    T()->OnValidatePost = vechi;
    EXPECT_EQ(Val("SELECT inchisa FROM comanda WHERE codcomanda = 7361"), "0");
    EXPECT_FALSE(f->FInchidereInCurs);
    // In PostgreSQL a transaction that has failed rejects further statements, so a plain query
    // shows that the undone closing did not leave the connection in that state.
    EXPECT_EQ(Val("SELECT 1"), "1") << "the connection still works";
    // an order that does not exist: warned, the save goes on
    f->AlegeComandaDeInchis = [] { return int64_t(7399999); };
    Mesaj m;
    ExpectMessage(m);
    f->NavBeforeOperation(nullptr, nopPost);
    EXPECT_EQ(Shown(m.text), Shown("Comanda nu a putut fi inchisa !#Va trebui inchisa manual !"));
    EXPECT_FALSE(f->FInchidereInCurs);
}

TEST_F(IesiriAntetDb, AfterANavigatorOperationTheSessionsStockAndDeliveryNoteLocksAreFreeForAnother)
{
    Fereastra(26);
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (7511, 0, 2, qlv_userid())");
    Exec("INSERT INTO avizcantlock (codlinieaviz, tipaviz, cant, userid) VALUES (7512, 20, 4, qlv_userid())");
    // The locks are counted from a second connection because they exist to hold back other users.
    // Seeing 2 there first proves that they are visible outside the session, so the later 0 really
    // means they were released.
    auto *b = Sesiune();
    auto blocate = [&]
    {
        return Scalar(b, "SELECT ((SELECT count(*) FROM stoclock WHERE codnirstoc = 7511) + (SELECT count(*) FROM "
                         "avizcantlock WHERE codlinieaviz = 7512))::text");
    };
    EXPECT_EQ(blocate(), "2") << "the second session sees the first one's locks";
    // Cancel is used on purpose: the locks have to go even when nothing was saved, or an abandoned
    // document would keep stock and delivery notes blocked.
    f->NavAfterOperation(nullptr, nopCancel);
    EXPECT_EQ(blocate(), "0");
}

TEST_F(IesiriAntetDb, CrashSaveOfANewDocumentComesBackAndItsLinesContinueTheirNumbering)
{
    Fereastra(19);
    Rand("=", 1, 10);
    Rand("=", 2, 10);
    MsgDlgUnattended = true;
    f->SalvareDateClick(nullptr);
    // One line is removed after the crash save, so finding two lines later proves that they came
    // from the saved copy and not from what was still in memory.
    L()->Last();
    L()->Delete();
    f->RestaurareClick(nullptr);
    EXPECT_EQ(L()->RecordCount(), 2);
    // The counter must match the restored lines. If it started again from 0, the next line would
    // repeat a local index already in use.
    EXPECT_EQ(IesiriDB->LastIes1IndexLocal, 2);
    MsgDlgUnattended = false;
    // After the cancel the header is no longer a new document, so the crash save is refused.
    // Unattended mode was switched off just before, since the refusal now has to appear as a real
    // message.
    T()->NetCancel();
    Mesaj m;
    ExpectMessage(m);
    f->SalvareDateClick(nullptr);
    EXPECT_EQ(Shown(m.text), "Optiune valabila numai pe documente noi");
}
} // namespace
