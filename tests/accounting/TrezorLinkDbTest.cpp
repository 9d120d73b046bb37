// Paying, collecting or compensating a document from its own window over sandbox documents: the lines, general
// records, obligations and settlements the link writes into the new cash/bank document or compensation, what the
// save stores (against sums of the settled rests in SQL), the messages when nothing is left, the rights and
// cheque accounts, the session's modules and the server flag around the form.
#include "accounting/payments/TrezorLink.h"

#include "tests/accounting/PlatDocFixture.h"

#include "accounting/payments/CompensFrm.h"
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "accounting/treasury/TrezorFrm.h"
#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBTables.h"
#include "nomenclatures/NMonedeDB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <map>

// Runs the link between a document and its cash/bank document or compensation through the real
// modal window. The tests insert an invoice with open rests, install in laForma a handler that
// stands in for the user, then fill a link and run it, or call GenDocIncasare. The handler copies
// what the current module holds while the window is open, because a document given up leaves
// nothing to query afterwards. It has to be installed before the link runs, and the module
// pointers noted in SetUp must hold again at TearDown.
FORMS_TEST_ENVIRONMENT;

namespace
{
// What the new document held when its form opened.
struct Vazut
{
    std::string Linii;     // TipTranz:ObiectTranz:ValDoc:Doc:NrDoc, in line order
    std::string Generale;  // TipDoc:Semnificatie per general record
    std::string Obligatii; // Semnificatie:Valoare:Rest:SemnifCodStins:ICont per obligation
    std::string Stingeri;  // CodStinsPIF:Valoare per settlement
    String DenDoc;         // the linked document's name on the first obligation
    bool PlataCuCardul = false;
    // Stays 0 when the header has no date, which the date cases compare as an empty text.
    TDateTime DataDoc = 0;
    // Starts at -1, a value no case expects, so a handler that never ran cannot pass for a
    // document with 0 here.
    int32_t FromBonCasa = -1;
    // The server flag as text, read while the link is still at work; the method Skip() reads the
    // same flag at the moment of the call.
    String Skip;
    // True when the module current under the link is not the one the session had before.
    bool LinkModul = false;
};

class TrezorLink : public PlatDoc
{
public:
    // Adds the two accounts that the constants CasaImplicita and BancaImplicita name, so both
    // defaults point to existing rows. The module pointers are noted last, as the state every link
    // has to put back.
    void SetUp() override
    {
        PlatDoc::SetUp();
        Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
             "(7101, 'CASA LEI', 1, 0, 2), (7102, 'RO49BANK', 1, 0, 2)");
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
             "(9902, 2, 2024, 1, 1)");
        ConstanteLink({});
        fostTrezor = TrezorDB;
        fostCompens = CompensDB;
    }
    // Compares the pointers before the base class takes its own state down. A test that allocates
    // a session module of its own must move fostTrezor along with it, or this check fails.
    void TearDown() override
    {
        EXPECT_EQ(TrezorDB, fostTrezor);
        EXPECT_EQ(CompensDB, fostCompens);
        PlatDoc::TearDown();
    }
    // The constants the link and the treasury window read, those given over the defaults.
    void ConstanteLink(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        std::map<String, String> v = {{"CasaImplicita", "7101"},    {"BancaImplicita", "7102"},
                                      {"CViramenteInterne", "581"}, {"TipTVAImplicit", "1"},
                                      {"CPlatiCEC", "5112"},        {"CIncasariCEC", "5113"},
                                      {"CarneteChit", "0"},         {"RotIncasCashCarry", "1"},
                                      {"DataDocTrezDinFact", "0"}};
        // A given value replaces the default of the same name; a name without a default is added.
        for (const auto &[s, val] : Valori)
            v[s] = val;
        std::vector<std::pair<const char *, const char *>> lista;
        std::vector<std::string> pastrate;
        pastrate.reserve(v.size() * 2);
        for (const auto &[s, val] : v)
        {
            // A value of "-" leaves the constant out of the list altogether, which is how a test
            // asks for an undefined account.
            if (val == "-")
                continue;
            pastrate.push_back(s.toStdString());
            pastrate.push_back(val.toStdString());
        }
        // The list holds bare pointers into pastrate, so they are taken only once that vector has
        // stopped growing: a reallocation would move the strings and leave the pointers dangling.
        for (size_t i = 0; i < pastrate.size(); i += 2)
            lista.push_back({pastrate[i].c_str(), pastrate[i + 1].c_str()});
        Constante(lista);
    }
    // Client 1's sales invoice 9401 (number 101 of 5 March) with open obligations of these rests, due in turn.
    void Factura(const std::vector<double> &Resturi, int32_t TipDoc = 19)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tvadoc, tipfactura, subunitatea, "
             "partener, an, luna, moneda, curs) VALUES (9401, " +
             IntToStr(TipDoc) + ", 'FCT', '101', '2024-03-05', 119.99, 19.16, 0, 2, 1, 2024, 3, 0, 1)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (9402, " +
             IntToStr(TipDoc) + ", 9401, 0, 1, 200)");
        // The code is raised before use and the day after it, so {100, -30} becomes 9411 with
        // 100.00 due on 10 March and 9412 with -30.00 due on 11 March. The tests name these codes
        // directly.
        int64_t cod = 9410;
        int zi = 10;
        for (double r : Resturi)
        {
            // Value and rest get the same two-decimal text, so an obligation starts wholly
            // unsettled and can be reopened later with rest = valoare.
            const String v = String::number(r, 'f', 2);
            Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, "
                 "termen, tipplata, codcentru) VALUES (" +
                 IntToStr(++cod) + ", 9402, 1, 200, 1, " + v + ", " + v + ", '2024-03-" + IntToStr(zi++) +
                 "', 0, NULL)");
        }
    }
    // Sets what a document window would hand to the link. RestPlataDocStins = 1 only says that
    // something is left; the real rests come from the obligations. A test that needs another date,
    // rest or number must set it after this call.
    void Completeaza(TTrezorLink &l, int32_t TipDoc = 19)
    {
        l.FCodDocStins = 9401;
        l.FTipDocStins = TipDoc;
        l.FCodPart = 1;
        l.FNumeDocStins = "FCT101/05.03.2024/RON";
        l.RestPlataDocStins = 1;
        l.FDataDoc = EncodeDate(2024, 3, 14);
    }
    // Fixed two decimals let amounts be compared as text, without floating point noise: 30 gives
    // "30.00".
    static std::string V(double x) { return String::number(x, 'f', 2).toStdString(); }
    // Reads what the new document holds when its form opens, then saves it (Salveaza) or gives it up.
    void LaFormaTrezor(bool Salveaza)
    {
        // Salveaza is captured by value because the handler runs long after this method has
        // returned. Any window other than the treasury one is cancelled and not counted in forme.
        laForma = [this, Salveaza](TCustomForm *w) -> TModalResult
        {
            auto *f = dynamic_cast<TFrmTrezor *>(w);
            if (!f)
                return mrCancel;
            ++forme;
            TTrezorDB *m = TrezorDB;
            // Starts from empty texts, since adauga appends and a second window in the same test
            // would otherwise add to the first one's contents.
            vazut = Vazut();
            vazut.LinkModul = m != fostTrezor && m != nullptr;
            vazut.FromBonCasa = m->FromBonCasa;
            vazut.PlataCuCardul = m->PlataCuCardul;
            vazut.Skip = S("SELECT (pkg_trezor_get_skipanalizasold(0, 0)).quelvar_result::text");
            vazut.DataDoc = m->TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime();
            // Puts a comma only between entries, so an empty dataset gives an empty text.
            auto adauga = [](std::string &s, const std::string &x) { s += (s.empty() ? "" : ",") + x; };
            TDataSet *l = m->Trezor1;
            for (l->First(); !l->Eof(); l->Next())
                adauga(vazut.Linii, std::to_string(l->Fields(fTREZOR1_TipTranz)->AsLargeInt()) + ":" +
                                        std::to_string(l->Fields(fTREZOR1_ObiectTranz)->AsLargeInt()) + ":" +
                                        V(l->Fields(fTREZOR1_ValDoc)->AsFloat()) + ":" +
                                        l->Fields(fTREZOR1_Doc)->AsString().toStdString() + ":" +
                                        l->Fields(fTREZOR1_NrDoc)->AsString().toStdString());
            TDataSet *g = m->General;
            // With the filter off the loop sees the records of all lines, not only those belonging
            // to the current one. The same is done for obligations and settlements below.
            g->SetFiltered(false);
            std::vector<std::string> generale;
            for (g->First(); !g->Eof(); g->Next())
                generale.push_back(std::to_string(g->Fields(fGENERAL_TipDoc)->AsLargeInt()) + ":" +
                                   std::to_string(g->Fields(fGENERAL_Semnificatie)->AsLargeInt()));
            // Sorted as text, so the expected values do not depend on the order in which the link
            // wrote the records. The lines above are left unsorted because their order is part of
            // what is tested.
            std::sort(generale.begin(), generale.end());
            for (const std::string &x : generale)
                adauga(vazut.Generale, x);
            TDataSet *o = m->OBLIGPIF;
            o->SetFiltered(false);
            o->First();
            // Taken before the loop, while the cursor stands on the first record in the dataset's
            // own order rather than the sorted one.
            vazut.DenDoc = o->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
            std::vector<std::string> obligatii;
            for (o->First(); !o->Eof(); o->Next())
                obligatii.push_back(std::to_string(o->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt()) + ":" +
                                    V(o->Fields(fOBLIGPIF_Valoare)->AsFloat()) + ":" +
                                    V(o->Fields(fOBLIGPIF_Rest)->AsFloat()) + ":" +
                                    std::to_string(o->Fields(fOBLIGPIF_SemnifCodStins)->AsLargeInt()) + ":" +
                                    std::to_string(o->Fields(fOBLIGPIF_ICont)->AsLargeInt()));
            std::sort(obligatii.begin(), obligatii.end());
            for (const std::string &x : obligatii)
                adauga(vazut.Obligatii, x);
            TDataSet *s = m->Stingere;
            s->SetFiltered(false);
            std::vector<std::string> stingeri;
            for (s->First(); !s->Eof(); s->Next())
                stingeri.push_back(std::to_string(s->Fields(fSTINGERE_CodStinsPIF)->AsLargeInt()) + ":" +
                                   V(s->Fields(fSTINGERE_Valoare)->AsFloat()));
            std::sort(stingeri.begin(), stingeri.end());
            for (const std::string &x : stingeri)
                adauga(vazut.Stingeri, x);
            if (!Salveaza)
            {
                // Cancelling the header gives up the whole new document; the link then reports
                // code 0.
                m->TrezorTable->NetCancel();
                return mrCancel;
            }
            // the user numbers the receipts the link left without a number
            int nr = 0;
            for (l->First(); !l->Eof(); l->Next())
                if (l->Fields(fTREZOR1_NrDoc)->IsNull() || l->Fields(fTREZOR1_NrDoc)->AsLargeInt() == 0)
                {
                    l->Edit();
                    // Gives 701, 702 and so on to lines whose number is null or 0; a number the
                    // link wrote is kept.
                    l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(700 + ++nr);
                    l->Post();
                }
            f->ValLinii->SetValoriDoc();
            try
            {
                // An EAbort is caught here so that the test fails with the messages shown to the
                // user, instead of the exception leaving through the modal window. Other
                // exceptions pass on.
                m->TrezorTable->NetPost();
            }
            catch (const EAbort &)
            {
                ADD_FAILURE() << "the save stopped: " << Mesaje().toStdString();
            }
            // The header is back in browse only if the post went through, so a stopped save leaves
            // this false.
            salvat = m->TrezorTable->NetState() == dsNetBrowse;
            return mrOk;
        };
    }
    // Called after a link has finished or died, to see that the flag went back to "0".
    String Skip() { return S("SELECT (pkg_trezor_get_skipanalizasold(0, 0)).quelvar_result::text"); }

    Vazut vazut;
    // Counts the windows a handler recognised; 0 proves that the link stopped before showing
    // anything.
    int forme = 0;
    bool salvat = false;
    TTrezorDB *fostTrezor = nullptr;
    TCompensDB *fostCompens = nullptr;
};
} // namespace

TEST_F(TrezorLink, ACollectionOfAPlusAndAMinusRestGivesTwoLinesAndStoresWhatItSettles)
{
    // One rest of each sign, so the collection needs both a receiving and a returning line.
    Factura({100, -30});
    LaFormaTrezor(true);
    int64_t cod = 0;
    {
        ::TTrezorLink l(29, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
        // The code is copied out while the link still exists; the queries below run after its
        // destructor.
        cod = l.CodTrezor;
    }
    // The rest of 100 goes on a line with TipTranz 1 and ObiectTranz 0. The rest of -30 goes on a
    // second line with the two values swapped and the amount made positive. Both carry the
    // document mark C and no number.
    EXPECT_EQ(vazut.Linii, "1:0:100.00:C:,0:1:30.00:C:");
    EXPECT_EQ(vazut.Generale, "29:400,29:420");
    // Each new obligation has rest 0.00 because its settlement uses it up entirely. Its
    // SemnifCodStins is 200, the meaning of the invoice obligation it closes.
    EXPECT_EQ(vazut.Obligatii, "400:100.00:0.00:200:1,420:30.00:0.00:200:1");
    // Settlements keep the sign of the rest they close, unlike the lines and obligations, which
    // hold absolute amounts.
    EXPECT_EQ(vazut.Stingeri, "9411:100.00,9412:-30.00");
    EXPECT_TRUE(vazut.LinkModul);
    EXPECT_EQ(vazut.Skip, "1");
    // The link is destroyed by now; the flag was "1" only while it worked.
    EXPECT_EQ(Skip(), "0");
    EXPECT_EQ(vazut.FromBonCasa, 0) << "no receipt number";
    EXPECT_TRUE(salvat);
    ASSERT_GT(cod, 0) << Mesaje().toStdString();
    EXPECT_EQ(S("SELECT count(*)::text FROM trezor WHERE codtrezor = " + IntToStr(cod)), "1");
    // stored lines and settlements against the settled rests summed apart
    EXPECT_EQ(S("SELECT string_agg(l.tiptranz || ':' || l.valdoc::numeric(17,2), ',' ORDER BY l.tiptranz DESC) FROM "
                "trezor1 l WHERE l.codtrezor = " +
                IntToStr(cod)),
              "1:100.00,0:30.00");
    // Three sums reached by different paths must agree: settlements of the new obligations, lines
    // of the document, and absolute values of the invoice's obligations, here 100 + 30 = 130 each.
    // The absolute values are needed because a plain sum would give 70.
    const String linii = "SELECT l.codtrezor1 FROM trezor1 l WHERE l.codtrezor = " + IntToStr(cod);
    EXPECT_EQ(S("SELECT (SELECT sum(abs(s.valoare)) FROM stingere s JOIN obligpif o ON o.codobligpif = "
                "s.codstingatorpif WHERE o.codtrezor1 IN (" + linii + "))::numeric(17,2)::text || '/' || (SELECT "
                "sum(valdoc) FROM trezor1 WHERE codtrezor1 IN (" + linii + "))::numeric(17,2)::text || '/' || "
                "(SELECT sum(abs(valoare)) FROM obligpif WHERE codobligpif IN (9411, 9412))::numeric(17,2)::text"),
              "130.00/130.00/130.00");
    // The save must also have written the settled rests back to the invoice's own obligations.
    EXPECT_EQ(S("SELECT string_agg(codobligpif || ':' || rest::numeric(17,2), ',' ORDER BY codobligpif) FROM obligpif "
                "WHERE codobligpif IN (9411, 9412)"),
              "9411:0.00,9412:0.00");
}

TEST_F(TrezorLink, NothingAboveATenthLeftWritesNothingAndSaysWhy)
{
    struct Caz
    {
        const char *Caz;
        TTipTrezorTranz Tip;
        // What the calling window believes is left. It does not make anything payable; it only
        // chooses the message once the obligations turn out to hold too little.
        double RestCunoscut;
        const char *Mesaj;
    };
    const String cr = "\r\r";
    const String plata = "Nu poti efectua aceasta plata. Cauze posibile :" + cr +
                         "1. Documentul este blocat in plati MT103" + cr +
                         "2. Tipul de plata de pe document nu coincide cu forma de plata selectata";
    // The cases store bare pointers, so this string has to outlive the array.
    const std::string plataS = plata.toStdString();
    const Caz cazuri[] = {
        {"a rest of 0 known", tTranzIncasare, 0, "Document integral stins."},
        {"a collection with a rest known", tTranzIncasare, 50,
         "Tipul de plata de pe document nu coincide cu forma de plata selectata"},
        {"a payment with a rest known", tTranzPlata, 50, plataS.c_str()},
    };
    // 0.1 and -0.1 sit exactly on the limit and do not count as open; the limit is compared
    // without the sign.
    Factura({0.1, -0.1, 0.04});
    LaFormaTrezor(true);
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        mesaje.clear();
        ::TTrezorLink l(29, c.Tip, 0, false);
        Completeaza(l);
        // Replaces the 1 set by Completeaza, so it has to come after it. With 0 the document is
        // reported as settled; with 50 the payment type is blamed, and a payment also lists the
        // MT103 block as a cause.
        l.RestPlataDocStins = c.RestCunoscut;
        l.GenereazaTranzactie();
        EXPECT_EQ(l.CodTrezor, 0);
        EXPECT_EQ(Mesaje().toStdString(), Shown(c.Mesaj).toStdString());
    }
    EXPECT_EQ(forme, 0);
    EXPECT_EQ(S("SELECT count(*)::text FROM trezor"), "0");
    EXPECT_EQ(Skip(), "0");
}

TEST_F(TrezorLink, OneRestAboveATenthSettlesTheSmallOnesToo)
{
    // Only 50 passes the limit, yet the document then settles all three rests: 0.05 + 50 = 50.05
    // on the first line and 0.02 on the returning one.
    Factura({0.05, 50, -0.02});
    LaFormaTrezor(false);
    ::TTrezorLink l(29, tTranzIncasare, 0, false);
    Completeaza(l);
    l.GenereazaTranzactie();
    EXPECT_EQ(vazut.Stingeri, "9411:0.05,9412:50.00,9413:-0.02");
    EXPECT_EQ(vazut.Linii, "1:0:50.05:C:,0:1:0.02:C:");
    EXPECT_EQ(vazut.DenDoc, "FCT101/05.03.2024/RON") << "the caller's name";
    // The handler cancelled the document, so no code may come back to the caller.
    EXPECT_EQ(l.CodTrezor, 0) << "given up in the form";
}

TEST_F(TrezorLink, AChequeCollectionLeavesAnInCourseObligationOnTheChequeAccount)
{
    Factura({1000});
    LaFormaTrezor(false);
    {
        ::TTrezorLink l(31, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
    }
    // ICont holds the code of the row in const1, not the account symbol, so the expected code is
    // read from the table.
    const String cont = S("SELECT codconst1::text FROM const1 WHERE simbol = 'CIncasariCEC'");
    // Two obligations come from one cheque. The first, 400, closes the invoice and has rest 0.00;
    // the second, 600, closes nothing (SemnifCodStins 0) and keeps the full 1000.00 open until the
    // cheque itself is settled.
    EXPECT_EQ(vazut.Obligatii, "400:1000.00:0.00:200:1,600:1000.00:1000.00:0:" + cont.toStdString());
    EXPECT_EQ(vazut.Generale, "31:400,31:600");
    // The second obligation adds no line of its own: the document still shows 1000.00 once. A
    // cheque line also carries no document mark.
    EXPECT_EQ(vazut.Linii, "1:0:1000.00::");
    // a payment's cheque goes on its own account with meaning 500
    {
        ::TTrezorLink l(31, tTranzPlata, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
    }
    const String plati = S("SELECT codconst1::text FROM const1 WHERE simbol = 'CPlatiCEC'");
    // A payment writes 300 where a collection writes 400, and 100 instead of 200 as the settled
    // meaning, although the invoice is the same.
    EXPECT_EQ(vazut.Obligatii, "300:1000.00:0.00:100:1,500:1000.00:1000.00:0:" + plati.toStdString());
}

TEST_F(TrezorLink, AMissingChequeAccountOrRightStopsBeforeAnythingIsWritten)
{
    Factura({1000});
    LaFormaTrezor(true);
    // Only the account for collections is missing, so the message has to name that one; the
    // payment below does the reverse.
    ConstanteLink({{"CIncasariCEC", "-"}});
    {
        ::TTrezorLink l(31, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
        EXPECT_EQ(l.CodTrezor, 0);
    }
    EXPECT_EQ(Mesaje().toStdString(), Shown("Nu ai definit in constante generele##Cont cecuri de incasat").toStdString());
    mesaje.clear();
    ConstanteLink({{"CPlatiCEC", "-"}});
    {
        ::TTrezorLink l(31, tTranzPlata, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
    }
    EXPECT_EQ(Mesaje().toStdString(), Shown("Nu ai definit in constante generele##Cont cecuri de plata").toStdString());
    mesaje.clear();
    // Both accounts are defined again, so the next stop can come only from the missing right.
    ConstanteLink({});
    // The bank right is granted on purpose: a cash document, type 29, must still be refused on the
    // cash right alone.
    Drepturi({{"TREZCASA", false}, {"TREZBANCACURENT", true}});
    {
        ::TTrezorLink l(29, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
        EXPECT_EQ(l.CodTrezor, 0);
    }
    EXPECT_EQ(mesaje.size(), 1u) << "the access message";
    EXPECT_EQ(forme, 0);
    EXPECT_EQ(S("SELECT count(*)::text FROM trezor"), "0");
    // The invoice's rest is untouched after all three refusals.
    EXPECT_EQ(S("SELECT rest::text FROM obligpif WHERE codobligpif = 9411"), "1000.00");
}

TEST_F(TrezorLink, TheSessionGetsItsModulesAndTheServerFlagBackAlsoAfterAnException)
{
    Factura({100});
    // a treasury window of the session's own stays its own
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
    TTrezorDB *alSesiunii = TrezorDB;
    // The session's module is now the one to compare with, both in the window handler and in
    // TearDown.
    fostTrezor = TrezorDB;
    LaFormaTrezor(false);
    {
        ::TTrezorLink l(29, tTranzIncasare, 0, false);
        Completeaza(l);
        // A receipt number makes the link set FromBonCasa, so the test can see that value being
        // reset too.
        l.FNrDocStins = 5;
        // The link's own module is current as soon as the link is constructed, before any document
        // is generated.
        vazut.LinkModul = TrezorDB != alSesiunii && TrezorDB;
        // the fill fails on its first line
        TrezorDB->Trezor1->BeforePost = [this](TDataSet *)
        {
            // Read in the middle of the fill, just before the failure, to prove that the flag and
            // FromBonCasa were really set and not merely never touched.
            vazut.Skip = Skip();
            vazut.FromBonCasa = TrezorDB->FromBonCasa;
            throw Exception("the line failed");
        };
        EXPECT_THROW(l.GenereazaTranzactie(), Exception);
        // The link is still alive here, so both values were put back on the way out of the
        // exception and not by the destructor. The module itself returns only after the block
        // ends.
        EXPECT_EQ(Skip(), "0");
        EXPECT_EQ(TrezorDB->FromBonCasa, 0);
        EXPECT_EQ(l.CodTrezor, 0);
    }
    EXPECT_EQ(forme, 0);
    EXPECT_TRUE(vazut.LinkModul);
    EXPECT_EQ(vazut.Skip, "1");
    EXPECT_EQ(vazut.FromBonCasa, 1);
    EXPECT_EQ(TrezorDB, alSesiunii);
    EXPECT_EQ(S("SELECT 1::text"), "1") << "the connection still works";
    // a compensation link keeps no treasury module current while it lives and puts both back
    laForma = [&](TCustomForm *w) -> TModalResult
    {
        if (!dynamic_cast<TFrmCompens *>(w))
            return mrCancel;
        ++forme;
        // Both conditions must hold at once: no treasury module current, and a compensation module
        // other than the session's.
        vazut.LinkModul = TrezorDB == nullptr && CompensDB != fostCompens;
        return mrCancel;
    };
    {
        ::TTrezorLink l(28, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
    }
    // This matters for the next check: LinkModul is still true from the first half, so only the
    // count shows that the compensation window really opened.
    EXPECT_EQ(forme, 1);
    EXPECT_TRUE(vazut.LinkModul);
    EXPECT_EQ(TrezorDB, alSesiunii);
    TQlvDBModule::ReleaseModule(TrezorDB);
    // Taken after the release, because TearDown compares it with whatever is current then.
    fostTrezor = TrezorDB;
}

TEST_F(TrezorLink, TheDocumentsDateNumberAndAmountFollowTheirSwitches)
{
    struct Caz
    {
        const char *Caz;
        std::vector<double> Resturi;
        std::vector<std::pair<const char *, const char *>> Constante;
        TDateTime DataDoc;
        int64_t NrDocStins;
        int32_t ShowEditForm;
        // The amount handed to the link's constructor; 0 asks for the rests as they are.
        double ValTransa;
        const char *Data; // the header's date, "azi" for today, "" for none
        int32_t FromBonCasa;
        const char *Linii;
        const char *Stingeri;
    };
    const TDateTime martie = EncodeDate(2024, 3, 14), februarie = EncodeDate(2024, 2, 20);
    // With RotIncasCashCarry at 1 a value of 250 against a rest of 100 still settles 100. At 0 the
    // value itself is used: 120 over rests of 100 and 50 gives 100 to the earlier due date and 20
    // to the next. For 200 the first takes 100 and the last takes the remaining 100, more than its
    // rest of 50.
    const Caz cazuri[] = {
        {"the link's date", {100}, {}, martie, 0, 0, 0, "2024-03-14", 0, "1:0:100.00:C:", "9411:100.00"},
        {"no date keeps the new record's", {100}, {}, 0, 0, 0, 0, "", 0, "1:0:100.00:C:", "9411:100.00"},
        {"the invoice's date in the working month gives today", {100}, {{"DataDocTrezDinFact", "1"}}, martie, 0, 0,
         0, "azi", 0, "1:0:100.00:C:", "9411:100.00"},
        {"the invoice's date of another month stays", {100}, {{"DataDocTrezDinFact", "1"}}, februarie, 0, 0, 0,
         "2024-02-20", 0, "1:0:100.00:C:", "9411:100.00"},
        {"receipts without number books take the invoice's number", {100}, {}, martie, 101, 1, 0, "2024-03-14", 2,
         "1:0:100.00:C:101", "9411:100.00"},
        {"receipts from number books take none", {100}, {{"CarneteChit", "1"}}, martie, 101, 1, 0, "2024-03-14", 2,
         "1:0:100.00:C:", "9411:100.00"},
        {"a value with the rests rounded away settles the rest", {100}, {}, martie, 0, 0, 250, "2024-03-14", 0,
         "1:0:100.00:C:", "9411:100.00"},
        {"a value settles itself on one obligation", {100}, {{"RotIncasCashCarry", "0"}}, martie, 0, 0, 250,
         "2024-03-14", 0, "1:0:250.00:C:", "9411:250.00"},
        {"a value spreads over two obligations by due date", {100, 50}, {{"RotIncasCashCarry", "0"}}, martie, 0, 0,
         120, "2024-03-14", 0, "1:0:120.00:C:", "9411:100.00,9412:20.00"},
        {"the last obligation takes what remains", {100, 50}, {{"RotIncasCashCarry", "0"}}, martie, 0, 0, 200,
         "2024-03-14", 0, "1:0:200.00:C:", "9411:100.00,9412:100.00"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // The rows go from the obligations up to the invoice, and then Factura inserts the same
        // fixed codes again; without the deletes they would be duplicates.
        Exec("DELETE FROM obligpif WHERE codobligpif > 9400");
        Exec("DELETE FROM general WHERE codgeneral > 9400");
        Exec("DELETE FROM iesiri WHERE codies > 9400");
        Factura(c.Resturi);
        ConstanteLink(c.Constante);
        LaFormaTrezor(false);
        ::TTrezorLink l(29, tTranzIncasare, c.ValTransa, false);
        Completeaza(l);
        // These overwrite what Completeaza set, so a case with date 0 really gives the link no
        // date.
        l.FDataDoc = c.DataDoc;
        l.FNrDocStins = c.NrDocStins;
        l.ShowEditForm = c.ShowEditForm;
        l.GenereazaTranzactie();
        const String data = String(c.Data) == "azi" ? FormatDateTime("yyyy-mm-dd", Date()) : String(c.Data);
        EXPECT_EQ(vazut.DataDoc == 0 ? std::string() : FormatDateTime("yyyy-mm-dd", vazut.DataDoc).toStdString(),
                  data.toStdString());
        EXPECT_EQ(vazut.FromBonCasa, c.FromBonCasa);
        EXPECT_EQ(vazut.Linii, c.Linii);
        EXPECT_EQ(vazut.Stingeri, c.Stingeri);
    }
}

TEST_F(TrezorLink, ThePointOfSaleCollectsAnInvoiceKnownOnlyByItsCode)
{
    struct Caz
    {
        const char *Caz;
        // 0 stores a cash receipt by itself, 1 waits for the user and 2 stores it as a card
        // payment.
        int32_t ShowEditForm, TipTrezor;
        int32_t FromBonCasa;
        bool Card;
    };
    const Caz cazuri[] = {
        {"cash, saved without the user", 0, 29, 1, false},
        {"a card, saved as a card payment", 2, 29, 1, true},
        {"a cheque, shown for its details", 1, 31, 2, false},
    };
    Factura({119.99});
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // what an earlier case saved is undone
        Exec("DELETE FROM stingere");
        // Reopens the invoice to its full 119.99, since the cash and card cases really store their
        // collections.
        Exec("UPDATE obligpif SET rest = valoare WHERE codobligpif = 9411");
        LaFormaTrezor(false);
        // Emptied before the call, so the values checked below can come only from this case's
        // window.
        vazut = Vazut();
        const int64_t cod = GenDocIncasare(c.ShowEditForm, c.TipTrezor, 9401, 0, true);
        // The handler gives the document up, so a code above 0 means the collection was already
        // stored when the handler ran.
        EXPECT_EQ(cod > 0, c.FromBonCasa == 1) << "saved without the user";
        EXPECT_EQ(vazut.FromBonCasa, c.FromBonCasa);
        EXPECT_EQ(vazut.PlataCuCardul, c.Card);
        if (c.TipTrezor == 29)
        {
            // No caller supplies a name here: it is built from the invoice's prefix, number, date
            // and currency symbol.
            EXPECT_EQ(vazut.DenDoc.toStdString(), ("FCT101/05.03.2024/" + GetSimbolMoneda(0)).toStdString());
        }
        EXPECT_EQ(vazut.Stingeri, "9411:119.99");
    }
    // nothing left: the invoice's value (without VAT, plus VAT) picks the message
    Exec("UPDATE obligpif SET rest = 0.05, valoare = 0.05 WHERE codobligpif = 9411");
    struct Val
    {
        const char *ValDoc, *TVADoc, *Mesaj;
    };
    // In the second pair the VAT is the entire value, so the part without VAT is 19.16 - 19.16 =
    // 0. Judged by that part alone the invoice would wrongly count as settled; with the VAT added
    // back it is 19.16 and the payment type is blamed.
    const Val valori[] = {
        {"0", "0", "Document integral stins."},
        {"19.16", "19.16", "Tipul de plata de pe document nu coincide cu forma de plata selectata"},
    };
    for (const Val &v : valori)
    {
        SCOPED_TRACE(v.ValDoc);
        mesaje.clear();
        Exec(String("UPDATE iesiri SET valdoc = ") + v.ValDoc + ", tvadoc = " + v.TVADoc + " WHERE codies = 9401");
        EXPECT_EQ(GenDocIncasare(0, 29, 9401, 0, true), 0);
        EXPECT_EQ(Mesaje().toStdString(), Shown(v.Mesaj).toStdString());
    }
    mesaje.clear();
    // A code that finds no invoice gives the same answer as an invoice of value 0.
    EXPECT_EQ(GenDocIncasare(0, 29, 999999, 0, true), 0) << "no such invoice";
    EXPECT_EQ(Mesaje().toStdString(), Shown("Document integral stins.").toStdString());
}

TEST_F(TrezorLink, ACompensationTakesEachRestWholeOnTheSideItsSignsChoose)
{
    struct Caz
    {
        const char *Caz;
        TTipTrezorTranz Tip;
        // Leaves the positive rests out, so one side of the compensation stays empty.
        bool DoarNegative;
        const char *Debit, *Credit, *StingeriDebit, *StingeriCredit;
    };
    // A collection puts the rest of 100 on the credit side and the -30 on the debit side; a
    // payment swaps them. The obligations hold absolute amounts while the settlements keep the
    // sign.
    const Caz cazuri[] = {
        {"a collection", tTranzIncasare, false, "1300:30.00", "1350:100.00", "9412:-30.00", "9411:100.00"},
        {"a collection of the negative rests only", tTranzIncasare, true, "1300:30.00", "", "9412:-30.00", ""},
        {"a payment", tTranzPlata, false, "1300:100.00", "1350:30.00", "9411:100.00", "9412:-30.00"},
    };
    Factura({100, -30});
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        std::string debit, credit, sd, sc;
        // Starting at -1 shows a window that never opened, since the partner expected is 1.
        int64_t partd = -1, partc = -1;
        laForma = [&](TCustomForm *w) -> TModalResult
        {
            if (!dynamic_cast<TFrmCompens *>(w))
                return mrCancel;
            auto citeste = [](TDataSet *d, int Semn, int Val)
            {
                std::vector<std::string> r;
                // Without its filter the dataset gives every record of that side, and sorting them
                // afterwards makes the text independent of their order.
                d->SetFiltered(false);
                for (d->First(); !d->Eof(); d->Next())
                    r.push_back((Semn >= 0 ? std::to_string(d->Fields(Semn)->AsLargeInt()) : std::string()) + ":" +
                                V(d->Fields(Val)->AsFloat()));
                std::sort(r.begin(), r.end());
                std::string s;
                for (const std::string &x : r)
                    s += (s.empty() ? "" : ",") + x;
                return s;
            };
            debit = citeste(CompensDB->OBLIGPIF_DEBIT, fOBLIGPIF_Semnificatie, fOBLIGPIF_Valoare);
            credit = citeste(CompensDB->OBLIGPIF_CREDIT, fOBLIGPIF_Semnificatie, fOBLIGPIF_Valoare);
            sd = citeste(CompensDB->Stingere_Debit, fSTINGERE_CodStinsPIF, fSTINGERE_Valoare);
            sc = citeste(CompensDB->Stingere_Credit, fSTINGERE_CodStinsPIF, fSTINGERE_Valoare);
            partd = CompensDB->CompensTable->Fields(fCOMPENS_PartD)->AsLargeInt();
            partc = CompensDB->CompensTable->Fields(fCOMPENS_PartC)->AsLargeInt();
            // Cancelled each time, so the same two rests are still open for the next case.
            return mrCancel;
        };
        ::TTrezorLink l(28, c.Tip, 0, false);
        Completeaza(l);
        l.DoarNegative = c.DoarNegative;
        l.GenereazaTranzactie();
        EXPECT_EQ(debit, c.Debit);
        EXPECT_EQ(credit, c.Credit);
        EXPECT_EQ(sd, c.StingeriDebit);
        EXPECT_EQ(sc, c.StingeriCredit);
        // Both partners are filled in even when one side has no obligations.
        EXPECT_EQ(partd, 1);
        EXPECT_EQ(partc, 1);
    }
}

TEST_F(TrezorLink, APointOfSaleCashCollectionSavesItselfWhenItsWindowIsActivated)
{
    Factura({119.99});
    ConstanteLink({{"CarneteChit", "0"}});
    // Hides the fixture's counter of the same name; the handler below counts in this one.
    int forme = 0;
    // the window is only shown: the user does nothing
    laForma = [&](TCustomForm *w) -> TModalResult
    {
        auto *f = dynamic_cast<TFrmTrezor *>(w);
        if (!f)
            return mrCancel;
        ++forme;
        // a window left waiting for the user is given up
        return f->ModalResult() != mrNone ? f->ModalResult() : TModalResult(mrCancel);
    };
    const int64_t cod = GenDocIncasare(0, 29, 9401, 0, true);
    EXPECT_EQ(forme, 1);
    ASSERT_GT(cod, 0) << Mesaje().toStdString();
    EXPECT_EQ(S("SELECT string_agg(l.tiptranz || ':' || l.nrdoc || ':' || l.valdoc::numeric(17,2), ',') FROM trezor1 l "
                "WHERE l.codtrezor = " +
                IntToStr(cod)),
              "1:101:119.99") << "the receipt takes the invoice's number";
    // The stored receipt must also have settled the invoice, although nobody pressed anything.
    EXPECT_EQ(S("SELECT rest::numeric(17,2)::text FROM obligpif WHERE codobligpif = 9411"), "0.00");
    // shown for completion (a cheque) the window waits for the user
    Exec("UPDATE obligpif SET rest = valoare WHERE codobligpif = 9411");
    Exec("DELETE FROM stingere");
    // The first receipt is already stored, so the count is compared with the one before the call
    // and not with 0.
    const String inainte = S("SELECT count(*)::text FROM trezor");
    // ShowEditForm 1 keeps the window open without a result; the handler then cancels it and no
    // code comes back.
    EXPECT_EQ(GenDocIncasare(1, 29, 9401, 0, true), 0);
    EXPECT_EQ(S("SELECT count(*)::text FROM trezor"), inainte);
    EXPECT_EQ(forme, 2);
}
