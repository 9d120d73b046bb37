// The postings of a stand-in credit note over a sandbox firm (the direction each side and kind of account gives,
// the corrections), the accounting-note printout's server routine, and the vouchers: their overrun check, the
// guard on used vouchers and the partner's lookup.
#include "pricing/CBaseNCR.h"
#include "pricing/ListNCDoc.h"
#include "pricing/NVoucherDB.h"
#include "pricing/VoucherFrm.h"
#include "sales/offers/ListOferta.h"
#include "sales/creditnotes/NNoteCreditDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/data/Permissions.h"
#include "lists/Lista.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// Each fixture lays rows under the code it drives and then reads back what that code leaves. Firma
// adds accounts, a partner and constants to the scratch firm and builds the constants holder last,
// over those rows. NotaCredit gives TToolsNCredit a module whose tables it finds by name: the note
// and its lines in memory, the journals as queries on the session's tables. A case there runs
// Nota, then Linie, then Motor and MakeJurnRecs, and checks both the entries in JurnColl and the
// journal rows. Vouchere works on voucher and order rows in the database, with a memory table as
// the lines of the order being validated.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Common ground of the note and voucher cases: expense account 97601, income account 97701 and
// partner 97300 of configuration 97400. Set-up runs base first, and tear-down undoes it in the
// opposite order.
class Firma : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        ScrieConstanta(conn, 97515, "ClasaChelt", "6");
        ScrieConstanta(conn, 97516, "ClasaVenit", "7");
        ScrieConstanta(conn, 97519, "SitValuta", "0");
        // the partner configuration's accounts of invoices to receive (17) and to issue (18)
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94081, '408', 1), (94181, '418', 0)");
        // Each account also gets a monthly record valid from January 2024, so it covers the
        // working month June 2024. The record reuses the account's code as its own key.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94081, 94081, 2024, 1), "
             "(94181, 94181, 2024, 1)");
        // Also remakes the session's copies of the month's configuration. Code 97400 is what the
        // entries carry on the partner's side, while 94081 and 94181 stay inside the
        // configuration.
        TipParteneri(97400, {{"contncrf", 94081}, {"contncrc", 94181}});
        // 6588 an expense, 7588 an income account
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (97601, '6588', 0), (97701, '7588', 1)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (97601, 97601, 2024, 1), "
             "(97701, 97701, 2024, 1)");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (97300, 'Client SRL')");
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (97300, 97300, 97400, "
             "2024, 1)");
        // Has to follow the ScrieConstanta calls above, because the holder is built over the
        // constant rows present by then.
        Constante();
        // These flags are global to the process, so the desktop one is saved here and put back in
        // TearDown. With MsgDlgUnattended off, message dialogs really open and a case answers them
        // through h.ExpectModal.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // Set to true outright, not to a saved value: the fixture assumes that unattended is the
        // state outside its cases.
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }

    bool oldDesk_ = false;
    Harness h;
};

// The note's module as the posting engine reads it: the tables by their names.
class NotaCredit : public Firma
{
protected:
    void SetUp() override
    {
        Firma::SetUp();
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        // Makes an empty memory table owned by modul, under the name the engine looks it up by.
        // Text fields get a size of 50; the other types take 0, as they have no length to set.
        auto tabel = [&](const char *nume, std::vector<std::pair<const char *, TFieldType>> campuri)
        {
            auto *t = new TMemTable(modul.get());
            t->SetName(nume);
            for (const auto &[n, tip] : campuri)
                t->FieldDefs().Add(n, tip, tip == ftString ? 50 : 0);
            t->CreateDataSet();
            return t;
        };
        nota = tabel("NoteCredit", {{"CODNOTACREDIT", ftLargeint},
                                    {"CODPART", ftLargeint},
                                    {"SUBUNITATEA", ftLargeint},
                                    {"SERIADOC", ftString},
                                    {"NRDOC", ftString},
                                    {"CODCONTV", ftLargeint},
                                    {"CODCONTT", ftLargeint},
                                    {"CODCONTC", ftLargeint},
                                    {"CODCONTP", ftLargeint},
                                    {"CODCONTZ", ftLargeint},
                                    {"CORECTIE", ftLargeint},
                                    {"CODMONEDA", ftLargeint},
                                    {"CURS", ftFloat}});
        const std::vector<std::pair<const char *, TFieldType>> linie = {{"VALOARE", ftFloat},
                                                                        {"VALOAREOLD", ftFloat},
                                                                        {"CodCentru", ftLargeint},
                                                                        {"CodanalizaNod", ftLargeint},
                                                                        {"CodDoc", ftLargeint}};
        // The order of these names fixes the index that Linie takes: 0 is NoteCreditT, 1 is
        // NoteCreditV and 4 is NoteCreditZ. Reordering them would send lines to the wrong table.
        for (const char *n : {"NoteCreditT", "NoteCreditV", "NoteCreditC", "NoteCreditP", "NoteCreditZ"})
            linii.push_back(tabel(n, linie));
        // the session's journal tables, as the note's module holds them
        auto lucru = [&](const char *nume, const char *tabela)
        {
            // Unlike the note's tables, these read real session tables over conn. Cached updates
            // keep the engine's rows in the dataset, where the cases count them.
            auto *q = new TQlvDBSQLTable(modul.get());
            q->SetName(nume);
            q->SetConnection(conn);
            q->SetSQLText(String("SELECT * FROM ") + tabela);
            q->SetCachedUpdates(true);
            return q;
        };
        jurnal1 = lucru("Jurnal1Doc", "TMP_JURNAL1");
        jurnal = lucru("JurnalDoc", "TMP_JURNAL");
        rulaj = lucru("RulajDoc", "TMP_RULAJ");
    }
    void TearDown() override
    {
        // Frees the tables along with their owner, so nota, linii and the journal pointers are
        // dead from here on. It comes before the base tear-down because the journal queries use
        // conn.
        modul.reset();
        Firma::TearDown();
    }
    // Starts a fresh case: one note, no lines, journals reread. Call it before Linie, since it
    // empties the line tables. CODCONTC and CODCONTP are left null. The defaults stand for a note
    // without a currency, at rate 1.
    void Nota(int64_t contV, int64_t contT, int64_t contZ, int corectie, int64_t moneda = 0, double curs = 1)
    {
        nota->EmptyDataSet();
        nota->Append();
        nota->FieldByName("CODNOTACREDIT")->SetAsLargeInt(501);
        nota->FieldByName("CODPART")->SetAsLargeInt(97300);
        nota->FieldByName("SUBUNITATEA")->SetAsLargeInt(2);
        nota->FieldByName("SERIADOC")->SetAsString("NC");
        nota->FieldByName("NRDOC")->SetAsString("7");
        nota->FieldByName("CODCONTV")->SetAsLargeInt(contV);
        nota->FieldByName("CODCONTT")->SetAsLargeInt(contT);
        nota->FieldByName("CODCONTZ")->SetAsLargeInt(contZ);
        nota->FieldByName("CORECTIE")->SetAsLargeInt(corectie);
        nota->FieldByName("CODMONEDA")->SetAsLargeInt(moneda);
        nota->FieldByName("CURS")->SetAsFloat(curs);
        nota->Post();
        for (TMemTable *t : linii)
            t->EmptyDataSet();
        // Closing and reopening drops the rows a previous case left in the cache; otherwise a loop
        // over several notes would count the earlier entries too.
        for (TQlvDBSQLTable *q : {jurnal1, jurnal, rulaj})
        {
            q->Close();
            q->Open();
        }
    }
    // index 0 term, 1 volume, 4 corrections
    void Linie(int tabel, double valoare, double veche = 0, int64_t codDoc = 0)
    {
        // The engine posts the difference between VALOARE and VALOAREOLD, so veche is the part
        // already posted. A codDoc of 0 means a line without a document, which matters for
        // corrections in currency.
        TMemTable *t = linii[size_t(tabel)];
        t->Append();
        t->FieldByName("VALOARE")->SetAsFloat(valoare);
        t->FieldByName("VALOAREOLD")->SetAsFloat(veche);
        t->FieldByName("CodDoc")->SetAsLargeInt(codDoc);
        t->Post();
    }
    std::unique_ptr<TToolsNCredit> Motor(int tipDoc)
    {
        // The engine learns the document type from the module's Tag, so it is set before the
        // engine is built: 58 is a customer's note (dkIesiri), 59 a supplier's (dkIntrari). The
        // engine borrows modul and k and must not outlive the fixture.
        modul->SetTag(tipDoc);
        return std::make_unique<TToolsNCredit>(0, modul.get(), nullptr, k.get());
    }

    std::unique_ptr<TQlvDBModule> modul;
    TMemTable *nota = nullptr;
    TQlvDBSQLTable *jurnal1 = nullptr, *jurnal = nullptr, *rulaj = nullptr;
    std::vector<TMemTable *> linii;
};

const TJurnRec &Intrare(const TToolsNCredit &m, int i)
{
    // JurnColl hands out untyped items, hence the cast. The reference points into the engine's
    // collection, so do not read it after that engine is replaced.
    return *static_cast<const TJurnRec *>(m.JurnColl->Get(i));
}

// Which side the partner stands on: +1 debit, -1 credit.
int ParteaPartenerului(const TJurnRec &r)
{
    // Type 4 on a side of the entry marks the partner there. The debit side is looked at first,
    // and 0 means that neither side is the partner.
    return r.TipD == 4 ? 1 : r.TipC == 4 ? -1 : 0;
}

// The account's kind alone picks the partner's side: credit against an expense, debit against an
// income. The sign also depends on the note: a customer's note on an expense gives -(30 - 10) =
// -20 and on an income +20, and a supplier's note reverses both.
TEST_F(NotaCredit, TheSideOfTheNoteAndTheKindOfAccountGiveTheDirection)
{
    struct Caz
    {
        const char *nume;
        int tipDoc;
        int64_t contV, contT;
        int tabel;
        int partener;   // the partner's side
        double valoare; // 30 less 10 already posted
        int64_t contDiscount;
        // Which of the configuration's accounts stands for the partner: 18, invoices to issue, for
        // a customer and 17, invoices to receive, for a supplier.
        int indexPartener;
    } cazuri[] = {
        {"client, volum pe cheltuiala", 58, 97601, 0, 1, -1, -20, 97601, 18},
        {"client, volum pe venit", 58, 97701, 0, 1, 1, 20, 97701, 18},
        {"furnizor, termen pe venit", 59, 0, 97701, 0, 1, -20, 97701, 17},
        {"furnizor, termen pe cheltuiala", 59, 0, 97601, 0, -1, 20, 97601, 17},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Nota(c.contV, c.contT, 0, 0);
        Linie(c.tabel, 30, 10);
        auto m = Motor(c.tipDoc);
        ASSERT_TRUE(m->MakeJurnRecs(nullptr, false));
        EXPECT_EQ(m->Kind, c.tipDoc == 58 ? dkIesiri : dkIntrari);
        ASSERT_EQ(m->JurnColl->Count(), 1);
        const TJurnRec &r = Intrare(*m, 0);
        EXPECT_EQ(ParteaPartenerului(r), c.partener);
        // The discount account is on the side opposite the partner, so the field to read follows
        // from the expected side.
        EXPECT_EQ(c.partener == 1 ? r.ContC : r.ContD, c.contDiscount);
        EXPECT_EQ(c.partener == 1 ? r.CodD : r.CodC, 97400); // the partner's configuration
        EXPECT_EQ(c.partener == 1 ? r.IndexD : r.IndexC, c.indexPartener);
        EXPECT_DOUBLE_EQ(r.Valoare, c.valoare);
        EXPECT_EQ(r.CodSubunitate, 2);
        // The entry's Index tells the line kinds apart: 1 for volume and 2 for term here, 5 and 6
        // for the two kinds of correction further down.
        EXPECT_EQ(r.Index, c.tabel == 1 ? 1 : 2);
        EXPECT_TRUE(r.Observatii.Get().endsWith(c.tabel == 1 ? "(disc.volum)" : "(disc.termen)"))
            << r.Observatii.Get().toStdString();
        // the journal table got the entry
        ASSERT_EQ(jurnal->RecordCount(), 1);
        // Built from the note's series and number: NC and 7 become "NCR NC-7".
        EXPECT_EQ(jurnal->FieldByName("DOCUMENT")->AsString(), "NCR NC-7");
        EXPECT_EQ(jurnal->FieldByName("CODDOC")->AsLargeInt(), 501);
        EXPECT_DOUBLE_EQ(jurnal->FieldByName("VALOARE")->AsFloat(), c.valoare);
    }
}

// The posting object finds the note module's own tables by their names and reads the note's series.
TEST_F(NotaCredit, TheNotesOwnModuleIsPostedThroughItsTables)
{
    // The same figures as the first case above, now as database rows: a customer's note with
    // volume discount on expense account 97601, 30 less 10 already posted, so -20 is expected.
    Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, seriadoc, nrdoc, an, luna, codcontv, "
         "corectie) VALUES (601, 97300, 58, 2, 'NC', '7', 2024, 6, 97601, 0)");
    Exec("INSERT INTO notecreditv (codncredit1, codncredit, valoare, valoareold) VALUES (6011, 601, 30, 10)");
    TNoteCreditDB *nc = nullptr;
    TQlvDBModule::AllocModule(nc, &TNoteCreditDB::Make, conn);
    BrowseList lista(conn, "SELECT codncredit FROM notecredit ORDER BY codncredit", "PKG_NOTECREDIT");
    nc->NoteCredit->SetConnection(conn);
    nc->NoteCredit->SetCurrentView(&lista);
    nc->NoteCredit->Open();
    // Just the master was opened; its volume lines came with it. The count stops the case early if
    // that link fails, before the posting is blamed.
    ASSERT_EQ(nc->NoteCreditV->RecordCount(), 1);
    // as the save's validation does it: the note being edited
    nc->NoteCredit->NetEdit();
    TToolsNCredit m(0, nc, nullptr, k.get());
    EXPECT_TRUE(m.MakeJurnRecs(nullptr, false));
    ASSERT_EQ(nc->JurnalDoc->RecordCount(), 1);
    nc->JurnalDoc->First();
    EXPECT_EQ(nc->JurnalDoc->FieldByName("DOCUMENT")->AsString(), "NCR NC-7");
    EXPECT_DOUBLE_EQ(nc->JurnalDoc->FieldByName("VALOARE")->AsFloat(), -20);
    nc->NoteCredit->NetCancel();
    // The dataset points at lista, a local of this case, so it is detached before the module is
    // released and lista goes out of scope.
    nc->NoteCredit->SetCurrentView(nullptr);
    TQlvDBModule::ReleaseModule(nc);
}

// Three notes in turn, each with its own engine, so the entry counts start again from nothing.
TEST_F(NotaCredit, AlreadyPostedAmountsAndCorrections)
{
    // a line fully posted before posts 0; without a correction kind the correction lines stay out
    Nota(97601, 0, 97601, 0);
    // 25 less 25 leaves 0. The correction line of 10 is ignored because CORECTIE is 0, although
    // the note does name a correction account.
    Linie(1, 25, 25);
    Linie(4, 10);
    auto m = Motor(58);
    ASSERT_TRUE(m->MakeJurnRecs(nullptr, false));
    EXPECT_EQ(m->JurnColl->Count(), 0) << "an amount of 0 makes no entry";

    // discount corrections of a currency note: only the lines without a document are converted, and a customer
    // note negates them; a provision on an expense account counts as not an expense
    Nota(0, 0, 97601, 2, 1, 5);
    Linie(4, 10);
    // Belongs to document 77, so its 4 is taken as it stands, while the line above without a
    // document is multiplied by the rate: 10 x 5 = 50. Negated and added, they give -54.
    Linie(4, 4, 0, 77);
    m = Motor(58);
    ASSERT_TRUE(m->MakeJurnRecs(nullptr, false));
    // both lines give the same entry (same accounts and line kind): one entry of -50 - 4
    ASSERT_EQ(m->JurnColl->Count(), 1);
    const TJurnRec &r = Intrare(*m, 0);
    // The expense account stays on the debit side and the partner on the credit side; the negative
    // amount carries the reduction.
    EXPECT_EQ(r.ContD, 97601);
    EXPECT_EQ(r.TipC, 4);
    EXPECT_EQ(r.Index, 6);
    EXPECT_DOUBLE_EQ(r.Valoare, -54);

    // provision corrections: always the amount negated
    Nota(0, 0, 97601, 1);
    // No currency and rate 1 here, so the 10 becomes -10 directly. Correction kind 1 shows up as
    // Index 5, where kind 2 gave 6.
    Linie(4, 10);
    m = Motor(58);
    ASSERT_TRUE(m->MakeJurnRecs(nullptr, false));
    ASSERT_EQ(m->JurnColl->Count(), 1);
    EXPECT_EQ(Intrare(*m, 0).ContD, 97601);
    EXPECT_DOUBLE_EQ(Intrare(*m, 0).Valoare, -10);
    EXPECT_EQ(Intrare(*m, 0).Index, 5);
}

TEST_F(NotaCredit, TheAccountingNotePrintoutReadsTheDocumentsJournal)
{
    // Both rows carry document code 501 but differ in type. The printout is made for type 58, so
    // the row of type 59 must stay out and one record is left.
    Exec("INSERT INTO jurnal (coddoc, tipdoc, document, obs, subunitatea, contd, contc, valoare) VALUES "
         "(501, 58, 'NCR NC-7', 'Client SRL(disc.volum)', 2, 97601, 97701, 20), "
         "(501, 59, 'alt', 'x', 2, 97601, 97701, 1)");
    // The server routine takes the document from this session setting. The last argument, false,
    // makes it last for the session instead of ending with the current transaction.
    Exec("SELECT set_config('PKG_GLOBALS.RECID_DOC_LISTARE', '501', false)");
    TListNCDoc d(58, nullptr, true);
    ASSERT_TRUE(d.MakeStructure());
    EXPECT_TRUE(d.Lista->IsDocument);
    for (const char *camp : {"DEBIT", "CREDIT", "Valoare", "OBS", "Doc", "Ordine", "CentruCost", "Subunitatea"})
        EXPECT_NE(d.Lista->FieldByKey(camp), nullptr) << camp;
    ASSERT_NE(d.Lista->FDataSet, nullptr);
    EXPECT_EQ(d.Lista->FDataSet->RecordCount(), 1);
    // Reads the table the routine filled, where the account codes 97601 and 97701 have become
    // their symbols 6588 and 7588.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(debit || '/' || credit || '/' || valoare::int || '/' || doc, ';') FROM "
                           "tmp_lst_ncdoc"),
              "6588/7588/20/NCR NC-7");
}

// ---- vouchers ----

class Vouchere : public Firma
{
protected:
    void SetUp() override
    {
        Firma::SetUp();
        Exec("INSERT INTO voucher (codvoucher, codpartener, obs, datastart, datastop, moneda, valoare) VALUES "
             "(97801, 97300, 'V100', DATE '2024-06-01', DATE '2025-05-31', 0, 100), "
             "(97802, 97300, 'V50', DATE '2024-06-01', DATE '2025-05-31', 0, 50)");
        // 60 used on order 1, 41 on the order being validated (2)
        Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (1, 94), (2, 94)");
        // The accepted quantity is -1, so a line's use of the voucher is its price with the sign
        // turned: 60 and 41, together 101 on a voucher worth 100.
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, pu, cantacceptat) VALUES (901, 1, 60, -1), "
             "(902, 2, 41, -1)");
        Exec("INSERT INTO voucherlink (codvoucherlink, codvoucher, codcmd) VALUES (1, 97801, 901), (2, 97801, 902)");
        tbl.FieldDefs().Add("CodVoucher", ftLargeint);
        tbl.FieldDefs().Add("Valoare", ftFloat);
        tbl.CreateDataSet();
    }
    void Rand(int64_t v, double val)
    {
        tbl.Append();
        tbl.FieldByName("CodVoucher")->SetAsLargeInt(v);
        tbl.FieldByName("Valoare")->SetAsFloat(val);
        tbl.Post();
    }
    // Opens the module over a list of the vouchers by code. The list is a member so that it
    // outlives the module a case holds locally; a second call replaces it, so keep one module at a
    // time.
    std::unique_ptr<TVoucherDB> Modul()
    {
        auto m = std::make_unique<TVoucherDB>(nullptr, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codvoucher FROM voucher ORDER BY codvoucher", "PKG_VOUCHER");
        m->VOUCHER->SetConnection(conn);
        m->VOUCHER->SetCurrentView(list.get());
        return m;
    }
    TMemTable tbl;
    std::unique_ptr<BrowseList> list;
};

// The order being validated is left out of the server's sum and counted from the table instead: 60
// from order 1 plus 41 from the row is 101, over 100 by 1. Counting order 2 in both places would
// give 142.
TEST_F(Vouchere, TheUsesOfTheOrderValidatedAreTakenFromItsLinesOnly)
{
    Rand(97801, 41);
    Rand(97802, 30); // another voucher's row counts for that one
    tbl.First();
    String mesaj;
    // Registered before the call, because the dialog is modal and the call does not return until
    // it is answered. The text is copied while the form still exists.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            mesaj = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
            f.SetModalResult(mrOk);
        });
    EXPECT_TRUE(DepasireVoucher(&tbl, 2, 0, true));
    EXPECT_TRUE(mesaj.contains("Depasire valoare voucher (1)!")) << mesaj.toStdString();
    // The check leaves the table at its end, which is why First() comes before each further call.
    EXPECT_TRUE(tbl.Eof());

    // 0.4 over rounds to nothing
    tbl.First();
    tbl.Edit();
    // 60 + 40.4 = 100.4 is over by 0.4, which rounds to 0, so no overrun is reported and no dialog
    // is expected.
    tbl.FieldByName("Valoare")->SetAsFloat(40.4);
    tbl.Post();
    tbl.First();
    EXPECT_FALSE(DepasireVoucher(&tbl, 2, 0, true));
    // seen from another order, the 41 of order 2 counts on the server too
    tbl.First();
    // For order 3 nothing is left out on the server: 60 + 41 = 101 already passes 100 before the
    // table's row is added. The last argument is false here, and no dialog is expected though the
    // result is true.
    EXPECT_TRUE(DepasireVoucher(&tbl, 3, 0, false));
}

TEST_F(Vouchere, AUsedVoucherCannotBeDeletedAndTheLookupOffersTheUndefinedOne)
{
    // Used through its links to order lines; 97802 has no link and becomes used below through a
    // reservation alone.
    EXPECT_TRUE(VoucherUtilizat(97801));
    EXPECT_FALSE(VoucherUtilizat(97802));
    Exec("INSERT INTO rac_rez (codrac_rez, codcomanda, codvoucher) VALUES (1, 1, 97802)");
    EXPECT_TRUE(VoucherUtilizat(97802)) << "a reservation uses it as well";

    auto m = Modul();
    Exec("INSERT INTO tmp_voucher (codvoucher, valoare) VALUES (97801, 100)");
    m->VOUCHER->Open();
    String mesaj;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            mesaj = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
            f.SetModalResult(mrOk);
        });
    // The refusal has two parts: a message the user confirms, then EAbort, which stops the
    // deletion without a further error box.
    EXPECT_THROW(m->VOUCHERBeforeNetDelete(nullptr), EAbort);
    EXPECT_EQ(mesaj, "Inregistrarea nu poate fi stearsa !");

    // its printout, for a user with the list's right
    TMemTable drepturi;
    drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    drepturi.FieldDefs().Add("ACCES", ftInteger);
    drepturi.CreateDataSet();
    drepturi.AppendRecord({String("LISTE_420"), 63});
    drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
    // The global rights table is swapped for a local one. The result of MakeStructure is kept and
    // the old pointer restored before the ASSERT, since a failing ASSERT leaves the case at once
    // and would leave the global pointing at a dead table.
    TMemTable *oldDrepturi = DrepturiAccess;
    DrepturiAccess = &drepturi;
    TListVoucherRAC l(97801, nullptr, 420, true);
    const bool facuta = l.MakeStructure();
    DrepturiAccess = oldDrepturi;
    ASSERT_TRUE(facuta);
    ASSERT_NE(l.Lista->FDataSet, nullptr);
    EXPECT_EQ(l.Lista->FDataSet->RecordCount(), 1);
    EXPECT_EQ(l.Lista->FDataSet->FieldByName("OBS")->AsString(), "V100");
    EXPECT_EQ(l.Lista->FDataSet->FieldByName("VALOARE")->AsString(), "100.00");
    // 100 less the 101 used: the remainder may go negative and is not cut off at 0.
    EXPECT_EQ(l.Lista->FDataSet->FieldByName("REST")->AsString(), "-1.00");
    // The printout's rows sit in a temporary table of this session, hence the pg_temp prefix and
    // the same connection.
    EXPECT_EQ(Scalar(conn, "SELECT valoareut || '|' || part || '|' || to_char(datastart, 'DD.MM.YYYY') FROM pg_temp." +
                               l.Lista->Internal_FTmpTable),
              "101.00|Client SRL|01.06.2024");

    m->CodPart = 97300;
    m->ViewMicCustomizeSqlText();
    // The text is run directly through Scalar, so the owner placeholder is removed by hand.
    // CodPart has to be set before the text is built for the partner.
    const String sql = String(m->ViewMic->SQL()->Text()).replace("<OWNER>.", "");
    // The undefined voucher sorts first, with a remainder of 0. V50 still shows its full 50: the
    // reservation marks it as used but takes nothing off its value.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(identificator || '=' || rest::int, ',' ORDER BY codvoucher) FROM (" +
                               sql + ") x"),
              "...nedefinit...=0,V100=-1,V50=50");
    m->VOUCHER->SetCurrentView(nullptr);
}

TEST_F(Vouchere, StartAndStopDatesAreRequired)
{
    auto m = Modul();
    m->VOUCHER->Open();
    // The list holds two vouchers, yet the dataset opens on the current one alone.
    ASSERT_EQ(m->VOUCHER->RecordCount(), 1);
    bool ok = true;
    shown.clear();
    m->VOUCHER->Edit();
    // The field is reached by position, and the message expected below shows it to be the end
    // date. A change in the field order of VOUCHER would make this clear another field.
    m->VOUCHER->Fields(4)->Clear();
    m->VOUCHERValidatePost(nullptr, ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().contains("Introdu data de sfarsit")) << shown.back().toStdString();
    m->VOUCHER->Fields(4)->SetAsDateTime(EncodeDate(2025, 5, 31));
    // ok is still false from the refused attempt, so the check below also shows that the handler
    // sets it to true itself.
    m->VOUCHERValidatePost(nullptr, ok);
    EXPECT_TRUE(ok);
    m->VOUCHER->Cancel();
    // The length of validity in days when the firm has no constant for it; the next case relies on
    // it for the end date.
    EXPECT_EQ(ZileVoucher(), 365);
    m->VOUCHER->SetCurrentView(nullptr);
}
// Run once without and once with a start date, since the end date is derived from it and must stay
// null when there is none.
TEST_F(Vouchere, ANewVoucherTakesWhatItsCreatorPreset)
{
    auto m = Modul();
    m->VOUCHER->Open();
    struct Caz
    {
        const char *nume;
        TDateTime start;
        bool datele;
    } cazuri[] = {{"fara data", TDateTime(0), false}, {"cu data", EncodeDate(2024, 6, 10), true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        m->CodPart = 97300;
        m->Valoare = 75;
        m->Obs = "CADOU";
        // A date of 0 stands for "not set" and must reach the record as null, not as a real day.
        m->DataStart = c.start;
        m->VOUCHER->NetAppend();
        auto *f = new TFrmVoucher(nullptr);
        f->MainSource()->SetDataSet(m->VOUCHER);
        f->Show();
        TDataSet *v = m->VOUCHER;
        EXPECT_EQ(v->FieldByName("CODPARTENER")->AsLargeInt(), 97300);
        EXPECT_EQ(v->FieldByName("OBS")->AsString(), "CADOU");
        EXPECT_EQ(v->FieldByName("VALOARE")->AsFloat(), 75);
        // Nothing has been used from a new voucher, so its remainder equals its full value.
        EXPECT_EQ(v->FieldByName("REST")->AsFloat(), 75);
        EXPECT_EQ(v->FieldByName("DATASTART")->IsNull(), !c.datele);
        EXPECT_EQ(v->FieldByName("DATASTOP")->IsNull(), !c.datele);
        if (c.datele) // a year of validity when the firm sets none
        {
            // 365 days from 10 June 2024 end on 10 June 2025, as 29 February 2024 is already past.
            EXPECT_EQ(v->FieldByName("DATASTOP")->AsDateTime().Value(), EncodeDate(2025, 6, 10).Value());
        }
        EXPECT_EQ(f->OldVal, 75);
        // The form's source is bound to VOUCHER, so the form goes first and the unsaved record is
        // dropped after it, leaving the dataset ready for the next NetAppend.
        delete f;
        m->VOUCHER->NetCancel();
    }
    m->VOUCHER->SetCurrentView(nullptr);
}
} // namespace
