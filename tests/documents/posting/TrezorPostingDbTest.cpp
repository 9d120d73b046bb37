// The posting of cash and bank documents over a sandbox firm: each case a document with its lines and obligation
// rows, the firm constants it turns on and the exact compacted journal it writes, the turnovers balanced and the
// cash account's turnover reconciled with the server's own sum of the lines; the provision and IFRS rates read from
// the partner regularisations; then the paths of the posting driver.
#include "documents/posting/cTrBase.h"

#include "documents/posting/JurnRefac.h"

#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/QlvTools.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Posts small hand-built cash and bank documents through the journal engine and compares what it
// writes with exact expected text. A case goes from a Doc literal into cached tables owned by a
// module, then through Motor, which fills the journal and turnover tables in memory; only Salveaza
// sends those to the server, where the SQL checks read them. So the order is constants, Posteaza,
// Salveaza, then the queries. The later tests drive the same engine through its save path and its
// rebuild path, and finally rebuild a whole month from documents copied to the firm's tables.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Last journal code handed out. It is shared by both journals and by all tests in the process and
// is not reset, so the codes only rise: the first one is 5001.
int64_t gCod = 5000;
// The posting engine with only its key generation replaced: both overrides write the next gCod
// into the first field of the new row. Because later rows get larger codes, Jurnal() can sort by
// code and return the entries in the order they were written. A change that hands out codes in
// another order would break the expected strings, not just the keys.
class Motor : public TToolsTrezor
{
public:
    using TToolsTrezor::TToolsTrezor;
    void InitCodJurnal() override { Jurnal->Fields(0)->SetAsLargeInt(++gCod); }
    void InitCodJurnal1() override { JTable->Fields(0)->SetAsLargeInt(++gCod); }
};

// One obligation row of a line.
struct Rand
{
    // The meaning has to fit the line's TipTranz and Obiect. A 300 on a payment line settles a
    // supplier and a 400 on a collection line settles a client, but a 400 on a payment line only
    // raises a warning and posts nothing. The cases fill this struct by position, so a field
    // inserted in the middle silently shifts the values of every longer literal.
    int32_t Semn;
    // In the document's currency, with the VAT included: 100 in a currency document at a rate of
    // 5.0 appears in the journal as 500.00.
    double Valoare;
    // On partner rows this selects which account of the partner is used: under the fixture's
    // partner type, 2 gives 401, 3 gives 4111 and 10 gives 461. On direct revenue and expense rows
    // it is the account's own code instead, so 97660 posts to 766 and 96022 to 6022.
    int32_t ICont = 2;
    // The part of Valoare that is VAT, not an addition to it: a value of 119 with 19 here posts
    // 100.00 on the partner and 19.00 on the VAT account. Incarca writes it to both VAT fields of
    // the row.
    double TVA = 0;
    int32_t Stins = 0;    // meaning of the settled obligation
    // Compared with the line's own rate to find the exchange difference. Paying 100 at 4.9 against
    // a document at 5.0 gains 10.00. With ModDifCurs 1 the supplier is debited 500.00 and the bank
    // gets the 10.00 back; with ModDifCurs 0 the payment ends at 490.00 and the 10.00 goes from
    // the supplier to 765.
    double Curs = 0;      // rate of the settled document
    // The share of the collected value whose provision is reversed: 0.5 of 100 reverses 50.00. In
    // currency, RegProviz 1 applies it to the value in lei, so 100 at 5.0 gives 250.00. Otherwise
    // the row's provision rate multiplies it, and a row without such a rate counts as 1 and stays
    // at 50.00.
    double Coef = 0;      // provision coefficient
    // Zero is not the default here: Incarca replaces only negative values with the line's partner
    // and stores a 0 as it is.
    int64_t Part = -1;    // -1: the line's partner
    // Decides where the row's share of the commission goes. In the case with units 1, 3 and 4, the
    // rows of 100, 50 and 150 keep separate entries in the compacted journal even though their
    // accounts are the same.
    int64_t Gest = 0;
    // With 1 and the constant TipTVAMixt100 on, the VAT is first deducted and then moved to the
    // expense: of 119, 100.00 and then 19.00 reach 6022, while 4426 is debited and credited with
    // 19.00 and ends at zero.
    int32_t TVANeded = 0;
    int64_t Moneda = 0;
    int64_t Transa = 0;
    double CursTransa = 0;
    int64_t ObiectStins = 0;
    int64_t SubunitStins = 0; // above 0: the row settles a document of that subunit
    int64_t CodStins = 0;     // above 0: the settled obligation
    // The value to give is the code Incarca will generate, which is the document's code times 100
    // plus the row's position: the first row of document 77 is 7701.
    int64_t Asociat = 0;      // above 0: the row belongs to that row (its code), not to the line
    int64_t ContBank = 0;     // the bank transaction the row carries
};

// One line of the document with the obligation rows it settles. The sum of the rows need not match
// Val: the VAT payment case has a line of 19 over a row of 119, and the cheque refund has a line
// of 100 over rows of 100 and 40.
struct Linie
{
    // TipTranz 0 takes money out and 1 brings it in. Obiect says what the line is about, and with
    // it how Part is read: 0 is a partner's invoice, 1 a refund or storno, 2 an employee (Part is
    // then the employee's code, settled on 425), 3 an internal transfer, 4 a direct expense or
    // revenue and 6 interest.
    int32_t TipTranz, Obiect;
    int64_t Part;
    double Val;
    std::vector<Rand> Randuri;
    // A Curs of 0 stands for lei and counts as 1 in the server's sum of the lines. Comision is for
    // the whole line and is spread over the rows by their value: 3 over rows of 100, 50 and 150
    // gives 1.00, 0.50 and 1.50.
    double Curs = 0, Comision = 0;
    int32_t TipDecont = 0;
    // A cancelled line stays in the table but posts nothing, and the server's sum has to filter it
    // out as well.
    int32_t Anulat = 0;
    // With 1, only the VAT part of each row is posted: a row of 119 with 19 VAT writes just
    // 4426/5311=19.00.
    int32_t PlataTVA = 0;
};

// A whole document as a literal, filled by position like its lines. Moneda 0 means lei, and the
// currency cases set it to 1. The date, year, month and subunit are not here because Incarca fixes
// them: 10 June 2024, subunit 2.
struct Doc
{
    int32_t Tip;
    std::vector<Linie> Linii;
    int64_t Moneda = 0;
    int32_t Credit = 0;
    double CursReg = 0;
    int32_t Operat = 1;
    int64_t Cont = 0; // 0: the cash account for kind 29, the bank account otherwise
};

// Account codes paired with their symbols. Constants, configurations and ICont use the codes,
// while the expected journals show the symbols. An account that a new case posts to must have a
// row in ncont, so add it here if it is new, or its entries drop out of the text Jurnal() returns.
const std::pair<int64_t, const char *> Conturi[] = {
    {95311, "5311"}, {95121, "5121"}, {94010, "401"},  {94111, "4111"}, {94610, "461"},  {94426, "4426"},
    {94427, "4427"}, {96650, "665"},  {97650, "765"},  {96270, "627"},  {95810, "581"},  {95125, "5125"},
    {94820, "482"},  {94910, "491"},  {94961, "4961"}, {97814, "7814"}, {94250, "425"},  {96022, "6022"},
    {94818, "4818"}, {97660, "766"},  {95112, "5112"}, {96350, "635"}};

// The baseline value of every constant the tests may change. A case lists only its differences,
// and the case loop puts all of these back before applying them. A constant must appear here
// before Constanta can change it.
const std::pair<const char *, const char *> Constante0[] = {
    {"TIPTVAImplicit", "1"}, {"CViramenteInterne", "95810"}, {"ModDifCurs", "0"}, {"RulajTrezor", "0"},
    {"CCecPlata", "0"}, {"CCecIncasare", "0"}, {"CCheltValuta", "96650"}, {"CVenitValuta", "97650"},
    {"CPlatiCEC", "95125"}, {"CIncasariCEC", "95112"}, {"CProvizV", "94910"}, {"CProvizDD", "94961"},
    {"CVenitProvizV", "97814"}, {"AViramentDirect", "0"}, {"SplitJurnal", "0"}, {"Regularizare", "0"},
    {"RegProviz", "0"}, {"ClasaChelt", "6"}, {"ClasaVenit", "7"}, {"SitValuta", "0"}, {"IFRS", "0"},
    {"DoClasa9Prod", "0"}, {"ContStopNerez", "0"}, {"TipTranzInCurs", "0"}, {"CFurnPeChelt", "0"},
    {"CCliPeVenit", "0"}, {"CEfectePlata", "0"}, {"CEfecteRemisePlata", "0"}, {"CEfecteIncasat", "0"},
    {"CEfecteRemiseIncasat", "0"}, {"CFavorabilV", "0"}, {"CNefavorabilV", "0"}, {"CCheltProvizV", "0"},
    {"CorectieProvizInvers", "0"}, {"CIntermedCM", "0"}, {"CPartidaSimpla", "0"}, {"CCheltTVADed", "0"},
    {"C9Chelt", "0"}, {"TipTVAMixt100", "0"}, {"TipTVAMixtX", "0"}};

// Builds the sandbox firm once per test and holds the module whose tables the engine reads and
// fills. The module outlives Posteaza, so a test can still inspect, edit or post again over the
// same tables.
class TrezorPosting : public LunaLucru
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, since the inserts below and the tables opened later
        // work on the connection it provides.
        LunaLucru::SetUp();
        int cod = 98001;
        for (const auto &[s, v] : Constante0)
        {
            // The code is remembered before ConstantaNoua uses and advances it, so each name maps
            // to the code its row was created with, starting at 98001.
            coduri_[s] = cod;
            // the seed may hold the constant already: the case's own value replaces it
            ConstantaNoua(cod++, s, v);
        }
        for (const auto &[c, s] : Conturi)
            ContNou(c, s);
        // subunits 2 and 3 settle between them on 4818; VAT code 1 deducts on 4426 and collects on 4427
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva) VALUES "
             "(902, 2, 20, 2024, 1, 0), (903, 3, 30, 2024, 1, 0)");
        Configuratie("iofilial", 20, {{"contdecontserv", 94818}});
        Configuratie("iofilial", 30, {{"contdecontserv", 94818}});
        ConturiTVA(1, 19, 94426, 94427, 94427);
        // the bank account 901 and the cash register 902
        Exec("INSERT INTO nbankcont (codbankcont, nrcont) VALUES (901, 'BANCA EUR'), (902, 'CASA')");
        // Account 901 gets configuration 10, with 5121 as its main account, and 902 gets
        // configuration 11, with 5311. This link decides which account every entry of a document
        // is posted against. All these versions start in January 2024, so they are in force for
        // documents of June.
        Exec("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
             "(901, 901, 10, 2024, 1), (902, 902, 11, 2024, 1)");
        Configuratie("iobank", 10,
                     {{"cont", 95121}, {"dobanda", 97660}, {"comision", 96270}, {"cheltuielicv", 96650},
                      {"venituricv", 97650}, {"pcec", 95125}, {"icec", 95112}});
        Configuratie("iobank", 11, {{"cont", 95311}, {"cheltuielicv", 96650}, {"venituricv", 97650}});
        // partners 1 (client) and 2 (supplier): clients 4111, suppliers 401, sundry debtors 461
        Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1), "
             "(902, 2, 5, 2024, 1)");
        // Both partners share type 5, so which account is used depends on the row's ICont and
        // meaning and not on which of the two partners it names.
        TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}, {"contdebitd", 94610}});
        // employee 1 settles on 425
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (901, 1, 2024, 1, 7)");
        Configuratie("iopers", 7, {{"contavansdecont", 94250}});
        oldDesk_ = Quelvar_DeskTopApp;
        // Message boxes must really open for Mesaje to read and answer them, so unattended mode is
        // turned off for the length of the test. Both globals outlive the fixture and are set back
        // in TearDown.
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // The module goes before the base teardown because its tables still hold the connection.
        modul.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    void Constanta(const char *s, const char *v)
    {
        // Changes the row in the database only. Posteaza calls Constante() before it posts, so
        // this has to run before Posteaza. A name not listed in Constante0 makes at() throw
        // instead of quietly updating nothing.
        Exec(Format("UPDATE constval SET valoare = '%s' WHERE codconstluna = %d", {v, coduri_.at(s)}));
    }
    TQlvDBSQLTable *Tabel(const char *nume, const char *tabela)
    {
        // The module owns the table, and the name is what FindComponent looks for later. Cached
        // updates are set before opening, so posted rows stay in memory until _ApplyUpdates sends
        // them to the server.
        auto *q = new TQlvDBSQLTable(modul.get());
        q->SetName(nume);
        q->SetConnection(conn);
        q->SetSQLText(String("SELECT * FROM ") + tabela);
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    }
    // The document in a module's tables, as the module holds it while saving.
    void Incarca(const Doc &d, int64_t CodTrezor = 77)
    {
        // Cleared before the tables below are opened, since Open loads whatever rows are there and
        // an earlier case's journal would look like this document's own. tmp_trezor and
        // tmp_obligpif are not in the list, so a test that applies those two must empty them
        // itself.
        for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj", "tmp_trezor1"})
            Exec(String("DELETE FROM ") + t);
        // Replacing the module also frees the previous document's tables. Pointers taken from
        // them, including j1, j and r, are stale until they are assigned again just below.
        modul = std::make_unique<TQlvDBModule>(nullptr, conn);
        modul->SetTag(d.Tip);
        TQlvDBSQLTable *t = Tabel("TrezorTable", "TMP_TREZOR"), *t1 = Tabel("Trezor1", "TMP_TREZOR1"),
                       *o = Tabel("OBLIGPIF", "TMP_OBLIGPIF"), *st = Tabel("Stingere", "TMP_STINGERE");
        j1 = Tabel("Jurnal1Doc", "TMP_JURNAL1");
        j = Tabel("JurnalDoc", "TMP_JURNAL");
        r = Tabel("RulajDoc", "TMP_RULAJ");
        t->Append();
        t->Fields(fTREZOR_CodTrezor)->SetAsLargeInt(CodTrezor);
        t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 10));
        t->Fields(fTREZOR_TipDoc)->SetAsInteger(d.Tip);
        // Without an explicit account, kind 29 gets the cash register 902, kind 33 gets code 1 and
        // the other kinds get the bank account 901.
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(d.Cont ? d.Cont : d.Tip == 29 ? 902 : d.Tip == 33 ? 1 : 901);
        t->Fields(fTREZOR_IContPers)->SetAsInteger(2);
        t->Fields(fTREZOR_MonedaPers)->SetAsLargeInt(d.Moneda);
        t->Fields(fTREZOR_An)->SetAsInteger(2024);
        t->Fields(fTREZOR_Luna)->SetAsInteger(6);
        t->Fields(fTREZOR_Operat)->SetAsInteger(d.Operat);
        t->Fields(fTREZOR_Subunitate)->SetAsInteger(2);
        t->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(d.Moneda);
        t->Fields(fTREZOR_Credit)->SetAsInteger(d.Credit);
        t->Fields(fTREZOR_CursReg)->SetAsFloat(d.CursReg);
        t->Post();
        // Line codes are the document's code times 10 plus the position, and row codes are the
        // code times 100 plus the position, counted across all lines: document 77 has lines from
        // 771 and rows from 7701. Neighbouring documents such as 81 and 82 stay apart as long as
        // none has more than ten lines or a hundred rows.
        int64_t cod1 = CodTrezor * 10, codO = CodTrezor * 100;
        for (const Linie &l : d.Linii)
        {
            ++cod1;
            t1->Append();
            t1->Fields(fTREZOR1_CodTrezor1)->SetAsLargeInt(cod1);
            t1->Fields(fTREZOR1_CodTrezor)->SetAsLargeInt(CodTrezor);
            t1->Fields(fTREZOR1_An)->SetAsInteger(2024);
            t1->Fields(fTREZOR1_Luna)->SetAsInteger(6);
            t1->Fields(fTREZOR1_TipTranz)->SetAsInteger(l.TipTranz);
            t1->Fields(fTREZOR1_Doc)->SetAsString("CH");
            t1->Fields(fTREZOR1_NrDoc)->SetAsString(IntToStr(cod1));
            t1->Fields(fTREZOR1_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 10));
            t1->Fields(fTREZOR1_ValDoc)->SetAsFloat(l.Val);
            t1->Fields(fTREZOR1_Curs)->SetAsFloat(l.Curs);
            t1->Fields(fTREZOR1_Comision)->SetAsFloat(l.Comision);
            t1->Fields(fTREZOR1_ObiectTranz)->SetAsInteger(l.Obiect);
            t1->Fields(fTREZOR1_CodPart)->SetAsLargeInt(l.Part);
            t1->Fields(fTREZOR1_TipDecont)->SetAsInteger(l.TipDecont);
            t1->Fields(fTREZOR1_Anulat)->SetAsInteger(l.Anulat);
            t1->Fields(fTREZOR1_PlataTVA)->SetAsInteger(l.PlataTVA);
            t1->Post();
            for (const Rand &x : l.Randuri)
            {
                o->Append();
                o->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(++codO);
                // A row that belongs to another row gets no line code. It can be reached only
                // through the row it names, not by going through the line's rows.
                o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(x.Asociat > 0 ? 0 : cod1);
                o->Fields(fOBLIGPIF_CodObligAsociat)->SetAsLargeInt(x.Asociat);
                o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(x.Valoare);
                o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(x.Part < 0 ? l.Part : x.Part);
                o->Fields(fOBLIGPIF_ICont)->SetAsInteger(x.ICont);
                o->Fields(fOBLIGPIF_Semnificatie)->SetAsInteger(x.Semn);
                o->Fields(fOBLIGPIF_SemnifCodStins)->SetAsInteger(x.Stins);
                o->Fields(fOBLIGPIF_ObiectTranzStins)->SetAsInteger(int32_t(x.ObiectStins));
                o->Fields(fOBLIGPIF_TVA)->SetAsFloat(x.TVA);
                o->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(x.TVA);
                o->Fields(fOBLIGPIF_Curs)->SetAsFloat(x.Curs);
                o->Fields(fOBLIGPIF_CoefProvizion)->SetAsFloat(x.Coef);
                o->Fields(fOBLIGPIF_CodGest)->SetAsLargeInt(x.Gest);
                o->Fields(fOBLIGPIF_TVANeded)->SetAsInteger(x.TVANeded);
                o->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(x.Moneda);
                o->Fields(fOBLIGPIF_CodTransa)->SetAsLargeInt(x.Transa);
                o->Fields(fOBLIGPIF_CursTransa)->SetAsFloat(x.CursTransa);
                o->Fields(fOBLIGPIF_ContBankTranzactie)->SetAsLargeInt(x.ContBank);
                o->Post();
                // A settlement record is written only when the row names a settled obligation or
                // its subunit. It shares the row's code as its own key and as the settling side.
                // When only the subunit is given, the settled obligation is recorded as 1.
                if (x.SubunitStins > 0 || x.CodStins > 0)
                {
                    st->Append();
                    st->Fields(fSTINGERE_CodStingere)->SetAsLargeInt(codO);
                    st->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(x.CodStins > 0 ? x.CodStins : 1);
                    st->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(codO);
                    st->Fields(fSTINGERE_CodSubunitStins)->SetAsLargeInt(x.SubunitStins);
                    st->Post();
                }
            }
        }
    }
    bool Posteaza(const Doc &d, int64_t CodTrezor = 77)
    {
        Constante();
        k->QuietMode = true;
        Incarca(d, CodTrezor);
        // A module and no cursors is the save path; the rebuild tests pass it the other way round.
        // The results stay in the module's cached tables after the engine is gone, so a caller
        // needs Salveaza before querying the server.
        Motor m(0, modul.get(), nullptr, k.get());
        return m.MakeJurnRecs(nullptr);
    }
    void Salveaza()
    {
        // Sends only the two journals and the turnovers. A failed assertion here leaves this
        // helper but not the test that called it, so the checks that follow still run and may fail
        // as a consequence.
        for (auto [q, n] : {std::pair{j1, "TMP_JURNAL1"}, std::pair{j, "TMP_JURNAL"}, std::pair{r, "TMP_RULAJ"}})
            ASSERT_TRUE(_ApplyUpdates(q, n, conn, false)) << n;
    }
    // The compacted journal in the order it was written: debit/credit=value.
    std::string Jurnal(int64_t CodDoc = 0)
    {
        // The joins drop an entry whose account is unknown, and COALESCE turns no entries into an
        // empty string, which is what the cases that post nothing expect. CodDoc 0 takes all
        // documents, which is enough while the table holds only one.
        return Val("SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';' ORDER BY "
                   "abs(j.codjurnal)), '') FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON "
                   "c.codcont = j.contc WHERE " +
                   (CodDoc ? "j.coddoc = " + IntToStr(CodDoc) : String("true")));
    }
    std::string Val(const String &sql) { return Scalar(conn, sql).toStdString(); }
    // The texts of the messages Action shows (each answered with OK).
    std::vector<String> Mesaje(int n, const std::function<void()> &Action)
    {
        std::vector<String> shown;
        // All the answers are queued before Action runs, because a modal message blocks it until
        // its button is clicked. With n at 0 nothing is queued. The check after Action catches
        // messages that never came.
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return shown;
    }

    bool oldDesk_ = false;
    Harness h;
    std::map<std::string, int> coduri_;
    std::unique_ptr<TQlvDBModule> modul;
    // Owned by the module and valid until the next Incarca or TearDown.
    TQlvDBSQLTable *j1 = nullptr, *j = nullptr, *r = nullptr;
};

// One row of the case table: the constants that differ from the baseline, the document and the
// compacted journal expected, in writing order. Without Sql there is no further check.
struct Caz
{
    const char *Nume;
    std::vector<std::pair<const char *, const char *>> Constante;
    Doc D;
    const char *Jurnal;
    // a further check of the detailed journal, with its answer
    const char *Sql = nullptr, *Rezultat = nullptr;
};

TEST_F(TrezorPosting, EachCaseWritesExactlyItsEntriesWithBalancedTurnovers)
{
    // In the currency cases, the document's trailing 1 is its currency and the number after a
    // line's rows is the payment rate; the row's sixth value is the settled document's rate. A
    // collection of 100 at 4.9 against 5.0 thus shows 500.00 less a loss of 10.00 with ModDifCurs
    // 1, or 490.00 plus a separate 10.00 against the client with 0. RulajTrezor decides whether a
    // refund is a negative collection or a positive payment, with the two accounts swapped.
    const Caz cazuri[] = {
        {"cash supplier payment in lei: the partner and the VAT only", {},
         {29, {{0, 0, 2, 119, {{300, 119, 2, 19}}}}},
         "401/5311=100.00;4426/5311=19.00"},
        {"cash client collection in lei: the partner and the VAT only", {},
         {29, {{1, 0, 1, 119, {{400, 119, 3, 19}}}}},
         "5311/4111=100.00;5311/4427=19.00"},
        {"currency payment below the invoice rate, ModDifCurs 1: one gain entry on the bank", {{"ModDifCurs", "1"}},
         {30, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 5.0}}, 4.9}}, 1},
         "401/5121=500.00;5121/765=10.00"},
        {"the same with ModDifCurs 0: the gain against the supplier and a correction", {},
         {30, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 5.0}}, 4.9}}, 1},
         "401/5121=490.00;401/765=10.00"},
        {"currency payment above the invoice rate, ModDifCurs 0: the loss against the supplier and a correction", {},
         {30, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 5.0}}, 5.1}}, 1},
         "401/5121=510.00;665/401=10.00"},
        {"currency collection below the invoice rate, ModDifCurs 1: one loss entry on the bank", {{"ModDifCurs", "1"}},
         {30, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 5.0}}, 4.9}}, 1},
         "5121/4111=500.00;665/5121=10.00"},
        {"the same with ModDifCurs 0: the loss against the client and a correction taking it off the bank", {},
         {30, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 5.0}}, 4.9}}, 1},
         "5121/4111=490.00;665/4111=10.00"},
        {"currency collection above the invoice rate, ModDifCurs 0: the gain and a correction adding it", {},
         {30, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 5.0}}, 5.1}}, 1},
         "5121/4111=510.00;4111/765=10.00"},
        {"client collection with a provision: CProvizV", {},
         {29, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 0, 0.5}}}}},
         "5311/4111=100.00;491/7814=50.00"},
        {"sundry debtor collection: CProvizDD", {},
         {29, {{1, 0, 1, 100, {{400, 100, 10, 0, 0, 0, 0.5}}}}},
         "5311/461=100.00;4961/7814=50.00"},
        {"storno of a client collection reverses the provision negatively", {},
         {29, {{0, 1, 1, 100, {{420, 100, 3, 0, 200, 0, 0.5}}}}},
         "5311/4111=-100.00;491/7814=-50.00"},
        {"client refund 330, RulajTrezor 0: a negative collection", {},
         {29, {{0, 1, 1, 100, {{330, 100, 3}}}}},
         "5311/4111=-100.00"},
        {"client refund 330, RulajTrezor 1: a positive payment", {{"RulajTrezor", "1"}},
         {29, {{0, 1, 1, 100, {{330, 100, 3}}}}},
         "4111/5311=100.00"},
        {"cheque refund to a client 330, RulajTrezor 0: a negative collection", {},
         {31, {{0, 1, 1, 100, {{330, 100, 3}}}}},
         "5121/4111=-100.00"},
        {"the same with RulajTrezor 1: a positive payment", {{"RulajTrezor", "1"}},
         {31, {{0, 1, 1, 100, {{330, 100, 3}}}}},
         "4111/5121=100.00"},
        {"direct revenue with its VAT, CCliPeVenit 0: straight to the revenue and the collected VAT", {},
         {29, {{1, 4, 0, 119, {{901, 119, 97660, 19}}}}},
         "5311/766=100.00;5311/4427=19.00"},
        {"the same through the intermediary client account of CCliPeVenit (its two entries on it compacted)", {{"CCliPeVenit", "94111"}},
         {29, {{1, 4, 0, 119, {{901, 119, 97660, 19}}}}},
         "5311/4111=119.00;4111/766=100.00;4111/4427=19.00"},
        {"a cheque payment row carrying a bank transaction posts nothing", {},
         {31, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 901}}, 0, 0, 1}}},
         ""},
        {"a cash payment row carrying one posts", {},
         {29, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 901}}}}},
         "401/5311=100.00"},
        {"cheque payment with CCecPlata: supplier, intermediary, in transit", {{"CCecPlata", "94820"}},
         {31, {{0, 0, 2, 100, {{300, 100}}, 0, 0, 1}}},
         "401/482=100.00;482/5125=100.00"},
        {"the same cheque split by subunit: straight against the settlement accounts",
         {{"CCecPlata", "94820"}, {"SplitJurnal", "1"}},
         {31, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 0, 0, -1, 2}}, 0, 0, 1}}},
         "4818/5125=100.00;401/4818=100.00"},
        {"bank payment to an employee without AViramentDirect: through internal transfers", {},
         {30, {{0, 2, 1, 250, {{1100, 250}}}}},
         "425/581=250.00;581/5121=250.00"},
        {"the same from the cash register: one entry", {},
         {29, {{0, 2, 1, 250, {{1100, 250}}}}},
         "425/5311=250.00"},
        {"currency transfer received on a credit line with a tranche", {},
         {30, {{1, 3, 0, 100, {{801, 100, 0, 0, 0, 5.0, 0, -1, 0, 0, 1, 7, 4.8}}, 4.9}}, 1, 1, 5.1},
         "5121/581=500.00;665/5121=20.20;5121/765=30.61"},
        {"direct expense with non-deductible VAT: deducted, then to the expense", {{"TipTVAMixt100", "1"}},
         {29, {{0, 4, 0, 119, {{900, 119, 96022, 19, 0, 0, 0, -1, 0, 1}}}}},
         "6022/5311=100.00;4426/5311=19.00;6022/4426=19.00"},
        {"interest payment of 0: nothing", {},
         {30, {{0, 6, 0, 0, {{1000, 0}}}}},
         ""},
        {"a VAT payment line settles the VAT part of the obligation", {},
         {29, {{0, 0, 2, 19, {{300, 119, 2, 19}}, 0, 0, 0, 0, 1}}},
         "4426/5311=19.00"},
        {"a line of value 0 spreads no commission", {},
         {30, {{0, 0, 2, 0, {{300, 100}}, 0, 5}}},
         "401/5121=100.00"},
        {"a currency collection values the provision at the row's provision rate, 1 when it has none", {},
         {30, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 5.0, 0.5}}, 5.0}}, 1},
         "5121/4111=500.00;491/7814=50.00"},
        {"with RegProviz 1 the provision is valued on the row's value in lei", {{"RegProviz", "1"}},
         {30, {{1, 0, 1, 100, {{400, 100, 3, 0, 0, 5.0, 0.5}}, 5.0}}, 1},
         "5121/4111=500.00;491/7814=250.00"},
        {"a cash collection settling a collection in progress reverses its provision", {},
         {29, {{1, 0, 1, 100, {{400, 100, 1, 0, 600, 0, 0.5}}}}},
         "5311/5112=100.00;491/7814=50.00"},
        {"a bank collection settling a collection in progress reverses none", {},
         {30, {{1, 0, 1, 100, {{400, 100, 1, 0, 600, 0, 0.5}}}}},
         "5121/5112=100.00"},
        {"split journal: a supplier invoice row without a unit goes to the settled document's subunit",
         {{"SplitJurnal", "1"}},
         {29, {{0, 0, 2, 100, {{300, 100, 2, 0, 100, 0, 0, -1, 0, 0, 0, 0, 0, 0, 3}}}}},
         "4818/5311=100.00;401/4818=100.00"},
        {"split journal: a guarantee row without a unit stays on the journal's subunit", {{"SplitJurnal", "1"}},
         {29, {{0, 0, 2, 100, {{300, 100, 2, 0, 120, 0, 0, -1, 0, 0, 0, 0, 0, 0, 3}}}}},
         "401/5311=100.00"},
        {"commission of a line over three rows: each row its share, on its own management unit", {},
         {30, {{0, 0, 2, 300, {{300, 100, 2, 0, 0, 0, 0, -1, 1}, {300, 50, 2, 0, 0, 0, 0, -1, 3},
                              {300, 150, 2, 0, 0, 0, 0, -1, 4}}, 0, 3}}},
         "401/5121=100.00;627/5121=1.00;401/5121=50.00;627/5121=0.50;401/5121=150.00;627/5121=1.50",
         "SELECT string_agg(gest || ':' || valoare, ';' ORDER BY gest, valoare) FROM tmp_jurnal WHERE contd = 96270",
         "1:1.00;3:0.50;4:1.50"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Every constant goes back to its baseline first, because the changes made by the previous
        // case are still in the database.
        for (const auto &[s, v] : Constante0)
            Constanta(s, v);
        for (const auto &[s, v] : c.Constante)
            Constanta(s, v);
        ASSERT_TRUE(Posteaza(c.D));
        Salveaza();
        EXPECT_EQ(Jurnal(), c.Jurnal);
        // Debits count as plus and credits as minus, so a balanced posting sums to zero. The 0.00
        // default gives the same text for cases that write no turnover at all.
        EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END), 0.00)::text FROM tmp_rulaj"),
                  "0.00") << "debit total equals credit total";
        if (c.Sql)
        {
            EXPECT_EQ(Val(c.Sql), c.Rezultat);
        }
    }
}

TEST_F(TrezorPosting, TheCashTurnoverIsTheServersSumOfTheLinesAtTheirRates)
{
    // Two payments of 119 and 12.34, a collection of 80.50 split over two rows, and a cancelled
    // line of 999. The register moves by 80.50 - 119 - 12.34 = -50.84; if the cancelled line were
    // counted, it would be -1049.84.
    Doc d{29, {{0, 0, 2, 119, {{300, 119, 2, 19}}}, {1, 0, 1, 80.5, {{400, 50.25}, {400, 30.25}}},
               {0, 2, 1, 12.34, {{1100, 12.34}}}, {0, 0, 2, 999, {{300, 999}}, 0, 0, 0, 1}}};
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    auto *t1 = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent("Trezor1"));
    // Salveaza does not send the lines, so they are applied here for the server to sum. Incarca
    // emptied tmp_trezor1 beforehand, so the sum covers this document alone.
    ASSERT_TRUE(_ApplyUpdates(t1, "TMP_TREZOR1", conn, false));
    const String cont =
        "SELECT sum(CASE dc WHEN 'D' THEN valoare ELSE -valoare END)::text FROM tmp_rulaj WHERE cont = 95311";
    // payments leave the register, collections enter it; the cancelled line posts nothing
    EXPECT_EQ(Val(cont), Val("SELECT round(sum(CASE WHEN tiptranz IN (0, 2) THEN -1 ELSE 1 END * valdoc * CASE WHEN "
                             "COALESCE(curs, 0) = 0 THEN 1 ELSE curs END), 2)::text FROM tmp_trezor1 WHERE anulat = 0"));
    EXPECT_EQ(Val(cont), "-50.84");
}
} // namespace

namespace
{
// Partner regularisations of obligation 4001 (document rate 4.5) in April, twice in May, in June itself and one of
// another kind in May; one of obligation 4002 (document rate 4.6) in May.
void Regularizari(const std::function<void(const String &)> &Exec)
{
    Exec("INSERT INTO general (codgeneral, moneda, curs) VALUES (7001, 1, 4.5), (7002, 1, 4.6)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie) VALUES (4001, 7001, 1, 1303), "
         "(4002, 7002, 1, 1303)");
    // Only kind 46 counts, and only in months before the one asked for. For obligation 4001 in
    // June that leaves 4.8 from April and 4.85 and 4.9 from May, and the result is 4.9; June's 5.2
    // and the 5.5 of kind 45 are passed over. With nothing earlier, the rate comes from the
    // document in general, 4.5 or 4.6.
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs) VALUES (1, 46, 2024, 4, 1, 4.8), "
         "(2, 46, 2024, 5, 1, 4.85), (3, 46, 2024, 5, 1, 4.9), (4, 46, 2024, 6, 1, 5.2), (5, 45, 2024, 5, 1, 5.5), "
         "(6, 46, 2024, 5, 1, 6.0)");
    Exec("INSERT INTO reg1 (codreg1, codreg, codgeneral, codobligpif) VALUES (1, 1, 7001, 4001), (2, 2, 7001, 4001), "
         "(3, 3, 7001, 4001), (4, 4, 7001, 4001), (5, 5, 7001, 4001), (6, 6, 7002, 4002)");
}
} // namespace

namespace
{
TEST_F(TrezorPosting, TheProvisionRateIsTheLatestEarlierPartnerRegularisationsElseTheDocumentsRate)
{
    Regularizari([this](const String &s) { Exec(s); });
    struct Caz
    {
        const char *Nume;
        int32_t Oblig, Luna;
        double Curs;
    };
    const Caz cazuri[] = {
        {"June: May's greatest rate; June's own and another kind's left out", 4001, 6, 4.9},
        {"May: April's", 4001, 5, 4.8},
        {"April: none earlier, the document's rate", 4001, 4, 4.5},
        {"another obligation: its own regularisation", 4002, 6, 6.0},
        {"another obligation before it: its document's rate", 4002, 5, 4.6},
        {"an unknown obligation", 9999, 6, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // An obligation that does not exist yields 0 and not an error, so a caller has to be ready
        // for a zero rate.
        EXPECT_DOUBLE_EQ(GetCursRegProvizion(c.Oblig, 2024, c.Luna), c.Curs);
    }
}

TEST_F(TrezorPosting, ACollectionOfAProvisionedObligationReversesTheProvisionAtItsRegularisationRate)
{
    Regularizari([this](const String &s) { Exec(s); });
    // 100 EUR of a provisioned obligation collected at 5.0: half of it provisioned at May's 4.9
    const Doc d{30, {{1, 0, 1, 100, {{400, 100, 3, 0, 1303, 5.0, 0.5, -1, 0, 0, 0, 0, 0, 0, 0, 4001}}, 5.0}}, 1};
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Jurnal(), "5121/4111=500.00;491/7814=245.00");
    EXPECT_EQ(Val("SELECT round(0.5 * 100 * max(r.curs), 2)::text FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg "
                  "WHERE r1.codobligpif = 4001 AND r.tipreg = 46 AND r.an = 2024 AND r.luna = 5"),
              "245.00");
}

TEST_F(TrezorPosting, WithIFRSASupplierPaymentInCurrencyAddsLastMonthsIFRSDifference)
{
    Constanta("IFRS", "1");
    // the supplier's open invoice of May in EUR, regularised in May at 4.9 with an IFRS rate of 5.0
    Exec("INSERT INTO general (codgeneral, moneda, curs) VALUES (7101, 1, 4.7)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie) VALUES (4101, 7101, 2, 310)");
    // The May balance still open on the invoice. The payment below carries no settled obligation,
    // so nothing in its own rows points to invoice 4101.
    Exec("INSERT INTO obligpifluna (codobligpif, an, luna, rest) VALUES (4101, 2024, 5, 100)");
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs, curs_ifrs) VALUES (11, 46, 2024, 5, 1, 4.9, "
         "5.0)");
    Exec("INSERT INTO reg1 (codreg1, codreg, codgeneral, codobligpif) VALUES (11, 11, 7101, 4101)");
    // Both rates are 4.9, so there is no ordinary exchange difference and the second entry can
    // come only from IFRS: 100 * (5.0 - 4.9) = 10, written as -10.00 on 665/401 with 0.00 in the
    // ordinary value.
    const Doc d{30, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 4.9}}, 4.9}}, 1};
    ASSERT_TRUE(Posteaza(d));
    Salveaza();
    EXPECT_EQ(Val("SELECT string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare || '|' || j.valoare_ifrs, ';' "
                  "ORDER BY abs(j.codjurnal)) FROM tmp_jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c "
                  "ON c.codcont = j.contc"),
              "401/5121=490.00|0.00;665/401=0.00|-10.00")
        << "100 EUR times last month's IFRS rate less its regularisation rate, on the IFRS values only";
    // The IFRS values have to balance on their own, since the entry above has no ordinary value
    // and the usual turnover check would not notice it.
    EXPECT_EQ(Val("SELECT COALESCE(sum(CASE dc WHEN 'D' THEN valoare_ifrs ELSE -valoare_ifrs END), 0.00)::text FROM "
                  "tmp_rulaj"),
              "0.00");
}
} // namespace

namespace
{
TEST_F(TrezorPosting, APartnerMismatchAbandonsASaveButNotARebuild)
{
    // the row settles partner 1 on a line of partner 2
    const Doc d{29, {{0, 0, 2, 100, {{300, 100, 2, 0, 0, 0, 0, 1}}}}};
    Constante();
    k->QuietMode = true;
    Incarca(d);
    {
        // The engine is built here instead of through Posteaza so that the same loaded tables can
        // serve the rebuild below. The block ends this engine's life before the second one starts.
        Motor m(0, modul.get(), nullptr, k.get());
        bool ok = true;
        // The save shows the warning, then the line to check, then the question about abandoning.
        // The OK to that question makes MakeJurnRecs return false, with the journal still empty.
        const auto t = Mesaje(3, [&] { ok = m.MakeJurnRecs(nullptr); });
        EXPECT_FALSE(ok);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_TRUE(t[0].contains("CH771/10.06.2024") && t[0].contains("Cod partener dubios.")) << t[0].toStdString();
        EXPECT_TRUE(t[1].contains("Verifica linia cu documentul:") && t[1].contains("<CH771/10.06.2024>"))
            << t[1].toStdString();
        EXPECT_TRUE(t[2].contains("Abandonez salvarea")) << t[2].toStdString();
        EXPECT_EQ(j->RecordCount(), 0);
    }
    // a rebuild over the same tables warns and posts the row on the line's partner
    TRefacTrezorCursors c(true);
    c.TipDoc = 29;
    // Finds the tables by the names Incarca gave them, so the rebuild reads exactly the rows the
    // save has just refused.
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(modul->FindComponent(n)); };
    c.Trezor = t("TrezorTable");
    c.Trezor1 = t("Trezor1");
    c.ObligPIF = t("OBLIGPIF");
    c.Stingere = t("Stingere");
    c.JurnalDoc = j;
    c.Jurnal1Doc = j1;
    c.RulajDoc = r;
    // a rebuild reads every partner's monthly record
    k->SetNPartArray("*");
    // No module but a set of cursors selects the rebuild path. It shows two messages where the
    // save showed three: there is no question about abandoning, and the posting goes through.
    Motor m(0, nullptr, &c, k.get());
    bool ok = false;
    EXPECT_EQ(Mesaje(2, [&] { ok = m.MakeJurnRecs(nullptr); }).size(), 2u);
    EXPECT_TRUE(ok);
    Salveaza();
    EXPECT_EQ(Jurnal(), "401/5311=100.00");
}

// A cheque refund to a client posts the rows that belong to its row as well; one of them naming another partner than
// the line's is reported and posted all the same.
TEST_F(TrezorPosting, TheRowsOfAChequeRefundsRowArePostedAndAnotherPartnerAmongThemIsReported)
{
    struct C
    {
        const char *Nume;
        int64_t Part; // the partner of the row belonging to the refund's row
        int Mesaje;
    };
    const C cazuri[] = {
        {"the line's partner", 1, 0},
        {"another partner", 2, 1},
    };
    for (const C &c : cazuri)
    {
        // Both cases must end with the same journal: the refund posts -100 and the row belonging
        // to it +40, compacted to -60.00. The other partner changes only the number of messages.
        SCOPED_TRACE(c.Nume);
        // the refund's row is 7701; the second row belongs to it
        const Doc d{31, {{0, 1, 1, 100, {{420, 100, 3, 0, 200}, {420, 40, 3, 0, 200, 0, 0, c.Part, 0, 0, 0, 0, 0, 0,
                                                                0, 0, 7701}}}}};
        bool ok = false;
        const auto t = Mesaje(c.Mesaje, [&] { ok = Posteaza(d); });
        EXPECT_TRUE(ok);
        if (c.Mesaje > 0)
        {
            ASSERT_FALSE(t.empty());
            EXPECT_TRUE(t[0].contains("Cod partener dubios.")) << t[0].toStdString();
        }
        Salveaza();
        // the row's refund of 100 and the 40 of the row belonging to it, taken back against it
        EXPECT_EQ(Jurnal(), "5121/4111=-60.00");
    }
}

TEST_F(TrezorPosting, AnUnhandledMeaningWarnsAndGoesOnExceptInAChequeRefund)
{
    struct C
    {
        const char *Nume;
        Doc D;
        bool Ok;
        int Mesaje;
    };
    const C cazuri[] = {
        {"a collection meaning on a cash payment", {29, {{0, 0, 2, 100, {{400, 100}}}}}, true, 1},
        {"an interest payment of 0 is silent", {30, {{0, 6, 0, 0, {{1000, 0}}}}}, true, 0},
        {"an interest payment of a value warns", {30, {{0, 6, 0, 10, {{1000, 10}}}}}, true, 1},
        {"a cheque refund settling what no rule knows", {31, {{0, 1, 2, 100, {{420, 100, 2, 0, 900}}, 0, 0, 1}}},
         false, 2},
    };
    for (const C &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Starts as the opposite of the expected result, so the check passes only if Posteaza
        // really ran and returned it.
        bool ok = !c.Ok;
        const auto t = Mesaje(c.Mesaje, [&] { ok = Posteaza(c.D); });
        EXPECT_EQ(ok, c.Ok);
        if (c.Mesaje > 0)
        {
            ASSERT_FALSE(t.empty());
            EXPECT_TRUE(t[0].contains("Semnificatie VOODOO !") && t[0].contains("COD Semnificatie:"))
                << t[0].toStdString();
        }
        // A refused document is not saved. For the accepted ones the journal must be empty, which
        // shows that the unhandled row was skipped and not posted to some default account.
        if (c.Ok)
        {
            Salveaza();
            EXPECT_EQ(Jurnal(), "");
        }
    }
}

TEST_F(TrezorPosting, ADocumentNotOperatedClearsItsJournalAndTakesBackItsTurnover)
{
    Doc d{29, {{0, 0, 2, 119, {{300, 119, 2, 19}}}}};
    ASSERT_TRUE(Posteaza(d));
    // the module keeps the journal it wrote; the document is then marked not operated and saved again
    d.Operat = 0;
    auto *mt = dynamic_cast<TDataSet *>(modul->FindComponent("TrezorTable"));
    mt->Edit();
    mt->Fields(fTREZOR_Operat)->SetAsInteger(0);
    mt->Post();
    // The turnovers of the first posting are removed while both journals stay, as when a saved
    // document is opened again. The second run then writes only its own turnovers, so they can be
    // read separately.
    for (TDataSet *q : {static_cast<TDataSet *>(r)})
        while (!q->IsEmpty())
        {
            q->First();
            q->Delete();
        }
    Motor m(0, modul.get(), nullptr, k.get());
    ASSERT_TRUE(m.MakeJurnRecs(nullptr));
    EXPECT_EQ(j->RecordCount(), 0);
    EXPECT_EQ(j1->RecordCount(), 0);
    Salveaza();
    // The first posting debited 401 with 100 and 4426 with 19 and credited 5311 with 119. Taking
    // it back keeps each account on its side and turns the sign, so adding both sets gives zero.
    // Accounts appear here by code, not by symbol.
    EXPECT_EQ(Val("SELECT string_agg(cont || dc || valoare, ';' ORDER BY cont, dc) FROM tmp_rulaj WHERE valoare <> 0"),
              "94010D-100.00;94426D-19.00;95311C-119.00");
}
} // namespace

namespace
{
TEST_F(TrezorPosting, AFullRebuildOfTheMonthWritesEachDocumentsJournalAsItsSaveDid)
{
    // One document of each kind, chosen to cover different entries: cash with VAT and a provision,
    // a currency payment with a commission over two management units plus an employee, and a
    // cheque.
    const std::pair<int64_t, Doc> docs[] = {
        {81, {29, {{0, 0, 2, 119, {{300, 119, 2, 19}}}, {1, 0, 1, 100, {{400, 100, 3, 0, 0, 0, 0.5}}}}}},
        {82, {30, {{0, 0, 2, 300, {{300, 100, 2, 0, 0, 5.0, 0, -1, 1}, {300, 200, 2, 0, 0, 5.0, 0, -1, 3}}, 4.9, 3},
                   {0, 2, 1, 250, {{1100, 250}}}},
              1}},
        {83, {31, {{0, 0, 2, 100, {{300, 100}}, 0, 0, 1}}}},
    };
    // a document's detailed journal: its rows and their total
    auto detaliat = [this](int64_t cod)
    {
        return Val("SELECT count(*) || ':' || COALESCE(sum(valoare), 0) FROM tmp_jurnal1 WHERE coddoc = " +
                   IntToStr(cod));
    };
    std::map<int64_t, std::string> salvate, detaliate;
    for (const auto &[cod, d] : docs)
    {
        ASSERT_TRUE(Posteaza(d, cod));
        Salveaza();
        // The filter by document matters after the rebuild, when all three journals stand in the
        // same table. Here Incarca has already removed the previous document's entries.
        salvate[cod] = Jurnal(cod);
        detaliate[cod] = detaliat(cod);
        // An empty journal would equal an empty rebuild and prove nothing.
        EXPECT_NE(salvate[cod], "");
        // the document as its save leaves it in the firm's tables
        for (const char *n : {"TrezorTable", "Trezor1", "OBLIGPIF"})
        {
            auto *q = dynamic_cast<TQlvDBSQLTable *>(modul->FindComponent(n));
            // The longer name is tested first because TMP_TREZOR is also part of TMP_TREZOR1; in
            // the other order the lines would be applied to the document table.
            ASSERT_TRUE(_ApplyUpdates(q, q->SQLText().contains("TMP_TREZOR1")   ? "TMP_TREZOR1"
                                         : q->SQLText().contains("TMP_TREZOR") ? "TMP_TREZOR"
                                                                                : "TMP_OBLIGPIF",
                                      conn, false));
        }
        Exec("SELECT qlv_trezor_scrie('trezor', 'tmp_trezor', 'codtrezor')");
        Exec("SELECT qlv_trezor_scrie('trezor1', 'tmp_trezor1', 'codtrezor1')");
        Exec("SELECT qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif')");
        // Incarca does not empty these two, so without this the next document would load together
        // with the rows of the one before.
        for (const char *t : {"tmp_trezor", "tmp_obligpif"})
            Exec(String("DELETE FROM ") + t);
    }
    // The saves' results are already kept in the two maps. Emptying the tables means that whatever
    // is compared below was written by the rebuild.
    for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
        Exec(String("DELETE FROM ") + t);
    Constante();
    k->QuietMode = true;
    k->SetNPartArray("*");
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    TRefacereJurnal rj(trjAll);
    // Prepares the error list that the check on JurnErr reads afterwards, so it comes before the
    // rebuild. The rebuild writes to the server tables by itself, which is why no Salveaza
    // follows.
    rj.InitErrJurn();
    rj.RefacereTrezor();
    CloseProgress();
    EXPECT_EQ(rj.DocRecordCount, 3);
    EXPECT_EQ(rj.JurnErr->RecordCount(), 0);
    for (const auto &[cod, jurnal] : salvate)
    {
        SCOPED_TRACE(cod);
        EXPECT_EQ(Jurnal(cod), jurnal);
        // The compacted journal can hide a difference in the rows behind it, so the detailed
        // journal must match as well, in both its row count and its total.
        EXPECT_EQ(detaliat(cod), detaliate[cod]);
    }
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_jurnal_man"), "0");
}
} // namespace
