// Cash and bank documents against the sandbox: the column positions the client reads the working tables by, a
// document saved and read back in another session with its lines, obligations and parts, the defaults of new
// headers and lines, and the browse texts the server must accept.
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Runs the cash and bank document module against a sandbox database, checking both what the client
// holds in its working tables and what the server stores. A test opens a session, creates the
// module for one document kind over a list of documents, appends or edits a header with its lines,
// and then posts or cancels. Releasing the module and opening it again forces values to come from
// the database or the defaults file instead of memory. The module is reached through the global
// TrezorDB, and the session through a global main connection, so a test must release one module
// before it starts the next through the fixture.
struct Coloane
{
    const char *Tabela;
    std::vector<std::pair<int, const char *>> Pozitii;
};

// Pairs each position constant with the column name expected there, one block per working table.
// The pairs are looked up by their constant, so their order in the list does not matter, but their
// number does: the test compares it with the column count of the table. A column added to a
// working table therefore needs a constant and a pair here.
const Coloane Contract[] = {
    {"TMP_TREZOR",
     {
         {fTREZOR_CodTrezor, "CODTREZOR"},
         {fTREZOR_TipDoc, "TIPDOC"},
         {fTREZOR_CodBanca, "CODBANCA"},
         {fTREZOR_IContPers, "ICONTPERS"},
         {fTREZOR_MonedaPers, "MONEDAPERS"},
         {fTREZOR_DataDoc, "DATADOC"},
         {fTREZOR_NumeDoc, "NUMEDOC"},
         {fTREZOR_An, "AN"},
         {fTREZOR_Luna, "LUNA"},
         {fTREZOR_Agent, "AGENT"},
         {fTREZOR_Operat, "OPERAT"},
         {fTREZOR_Blocat, "BLOCAT"},
         {fTREZOR_Subunitate, "SUBUNITATEA"},
         {fTREZOR_UserID, "USERID"},
         {fTREZOR_DataCreare, "DATACREARE"},
         {fTREZOR_DataInreg, "DATAINREG"},
         {fTREZOR_IDImport, "IDIMPORT"},
         {fTREZOR_CodAnaliza, "CODANALIZA"},
         {fTREZOR_CarnetDoc, "CARNETDOC"},
         {fTREZOR_NrDoc, "NRDOC"},
         {fTREZOR_SeriaDoc, "SERIADOC"},
         {fTREZOR_Listat, "LISTAT"},
         {fTREZOR_CodBank, "CODBANK"},
         {fTREZOR_NrCont, "NRCONT"},
         {fTREZOR_CodMoneda, "CODMONEDA"},
         {fTREZOR_SimbolMoneda, "SIMBOLMONEDA"},
         {fTREZOR_SoldCurent, "SOLDCURENT"},
         {fTREZOR_Incasari, "INCASARI"},
         {fTREZOR_Plati, "PLATI"},
         {fTREZOR_Credit, "CREDIT"},
         {fTREZOR_CursReg, "CURSREG"},
     }},
    {"TMP_TREZOR1",
     {
         {fTREZOR1_CodTrezor1, "CODTREZOR1"},
         {fTREZOR1_CodTrezor, "CODTREZOR"},
         {fTREZOR1_IndexLocal, "INDEXLOCAL"},
         {fTREZOR1_TipTranz, "TIPTRANZ"},
         {fTREZOR1_CarnetDoc, "CARNETDOC"},
         {fTREZOR1_Doc, "DOC"},
         {fTREZOR1_NrDoc, "NRDOC"},
         {fTREZOR1_DataDoc, "DATADOC"},
         {fTREZOR1_ValDoc, "VALDOC"},
         {fTREZOR1_Curs, "CURS"},
         {fTREZOR1_Comision, "COMISION"},
         {fTREZOR1_ObiectTranz, "OBIECTTRANZ"},
         {fTREZOR1_CodPart, "CODPART"},
         {fTREZOR1_TipDecont, "TIPDECONT"},
         {fTREZOR1_DataDecont, "DATADECONT"},
         {fTREZOR1_An, "AN"},
         {fTREZOR1_Luna, "LUNA"},
         {fTREZOR1_Obs, "OBS"},
         {fTREZOR1_Initializari, "INITIALIZARI"},
         {fTREZOR1_Agent, "AGENT"},
         {fTREZOR1_Anulat, "ANULAT"},
         {fTREZOR1_UserID, "USERID"},
         {fTREZOR1_DataCreare, "DATACREARE"},
         {fTREZOR1_CodLocatie, "CODLOCATIE"},
         {fTREZOR1_CodCentru, "CODCENTRU"},
         {fTREZOR1_SerieDoc, "SERIEDOC"},
         {fTREZOR1_CodSertar, "CODSERTAR"},
         {fTREZOR1_NRI, "NRI"},
         {fTREZOR1_CodComanda, "CODCOMANDA"},
         {fTREZOR1_PlataTVA, "PLATATVA"},
         {fTREZOR1_CodGest, "CODGEST"},
         {fTREZOR1_CodCmdInt1, "CODCMDINT1"},
         {fTREZOR1_CodPLATA1, "CODPLATA1"},
         {fTREZOR1_DenTranz, "DENTRANZ"},
         {fTREZOR1_CodAvans, "CODAVANS"},
         {fTREZOR1_NumeAgent, "NUMEAGENT"},
         {fTREZOR1_InfoContBancar, "INFOCONTBANCAR"},
         {fTREZOR1_CodBanca, "CODBANCA"},
         {fTREZOR1_CodMoneda, "CODMONEDA"},
         {fTREZOR1_Subunitatea, "SUBUNITATEA"},
         {fTREZOR1_IdentifLinie, "IDENTIFLINIE"},
         {fTREZOR1_RivuVid, "RIVUVID"},
         {fTREZOR1_CmdInt, "CMDINT"},
         {fTREZOR1_TaxCode, "TAXCODE"},
         {fTREZOR1_TaxBase, "TAXBASE"},
     }},
    {"TMP_OBLIGPIF",
     {
         {fOBLIGPIF_CodObligPIF, "CODOBLIGPIF"},
         {fOBLIGPIF_CodGeneral, "CODGENERAL"},
         {fOBLIGPIF_Termen, "TERMEN"},
         {fOBLIGPIF_Valoare, "VALOARE"},
         {fOBLIGPIF_Rest, "REST"},
         {fOBLIGPIF_CodPart, "CODPART"},
         {fOBLIGPIF_ICont, "ICONT"},
         {fOBLIGPIF_TipPlata, "TIPPLATA"},
         {fOBLIGPIF_Majorari, "MAJORARI"},
         {fOBLIGPIF_Semnificatie, "SEMNIFICATIE"},
         {fOBLIGPIF_Tip, "TIP"},
         {fOBLIGPIF_ContBankTranzactie, "CONTBANKTRANZACTIE"},
         {fOBLIGPIF_CodObligAsociat, "CODOBLIGASOCIAT"},
         {fOBLIGPIF_ValoareAfisata, "VALOAREAFISATA"},
         {fOBLIGPIF_Gratie, "GRATIE"},
         {fOBLIGPIF_CodGest, "CODGEST"},
         {fOBLIGPIF_CodNParcAut, "CODNPARCAUT"},
         {fOBLIGPIF_CodTransa, "CODTRANSA"},
         {fOBLIGPIF_RestTransa, "RESTTRANSA"},
         {fOBLIGPIF_CoefProvizion, "COEFPROVIZION"},
         {fOBLIGPIF_AdaosDoc, "ADAOSDOC"},
         {fOBLIGPIF_CodCentru, "CODCENTRU"},
         {fOBLIGPIF_CodAnalizaNod, "CODANALIZANOD"},
         {fOBLIGPIF_TVANeded, "TVANEDED"},
         {fOBLIGPIF_ProcTVA, "PROCTVA"},
         {fOBLIGPIF_DinCareTVA, "DINCARETVA"},
         {fOBLIGPIF_RestTVA, "RESTTVA"},
         {fOBLIGPIF_TVAAfisat, "TVAAFISAT"},
         {fOBLIGPIF_SplitTVA, "SPLITTVA"},
         {fOBLIGPIF_ValPROVIZION, "VALPROVIZION"},
         {fOBLIGPIF_Procent, "PROCENT"},
         {fOBLIGPIF_Zile, "ZILE"},
         {fOBLIGPIF_DenDocLegatura, "DENDOCLEGATURA"},
         {fOBLIGPIF_Curs, "CURS"},
         {fOBLIGPIF_TVA, "TVA"},
         {fOBLIGPIF_CodTrezor1, "CODTREZOR1"},
         {fOBLIGPIF_SemnifCodStins, "SEMNIFCODSTINS"},
         {fOBLIGPIF_SimbolCont, "SIMBOLCONT"},
         {fOBLIGPIF_SumaLei, "SUMALEI"},
         {fOBLIGPIF_Moneda, "MONEDA"},
         {fOBLIGPIF_SumaValuta, "SUMAVALUTA"},
         {fOBLIGPIF_NrDoc, "NRDOC"},
         {fOBLIGPIF_DataDoc, "DATADOC"},
         {fOBLIGPIF_DescSemnif, "DESCSEMNIF"},
         {fOBLIGPIF_CodTermen, "CODTERMEN"},
         {fOBLIGPIF_Agent, "AGENT"},
         {fOBLIGPIF_CodLocatie, "CODLOCATIE"},
         {fOBLIGPIF_Obs, "OBS"},
         {fOBLIGPIF_Plata, "PLATA"},
         {fOBLIGPIF_Subunitatea, "SUBUNITATEA"},
         {fOBLIGPIF_ProcTVAAvans, "PROCTVAAVANS"},
         {fOBLIGPIF_CursDocStins, "CURSDOCSTINS"},
         {fOBLIGPIF_TVALei, "TVALEI"},
         {fOBLIGPIF_CursTransa, "CURSTRANSA"},
         {fOBLIGPIF_InfoTransa, "INFOTRANSA"},
         {fOBLIGPIF_FaraReg, "FARAREG"},
         {fOBLIGPIF_TVAIncasare, "TVAINCASARE"},
         {fOBLIGPIF_TipTVA, "TIPTVA"},
         {fOBLIGPIF_TipTranzactie, "TIPTRANZACTIE"},
         {fOBLIGPIF_Prorata, "PRORATA"},
         {fOBLIGPIF_SeriaDoc, "SERIADOC"},
         {fOBLIGPIF_CursIstoric, "CURSISTORIC"},
         {fOBLIGPIF_CodTipPartIncert, "CODTIPPARTINCERT"},
         {fOBLIGPIF_ObiectTranzStins, "OBIECTTRANZSTINS"},
     }},
    {"TMP_STINGERE",
     {
         {fSTINGERE_CodStingere, "CODSTINGERE"},
         {fSTINGERE_CodStinsPIF, "CODSTINSPIF"},
         {fSTINGERE_CodStingatorPIF, "CODSTINGATORPIF"},
         {fSTINGERE_Valoare, "VALOARE"},
         {fSTINGERE_CodPlata1, "CODPLATA1"},
         {fSTINGERE_ValTranzF, "VALTRANZF"},
         {fSTINGERE_ValTranzC, "VALTRANZC"},
         {fSTINGERE_DinCareTVA, "DINCARETVA"},
         {fSTINGERE_CodSubunitStins, "CODSUBUNITSTINS"},
         {fSTINGERE_TipDocPlati, "TIPDOCPLATI"},
         {fSTINGERE_ProcStopaj, "PROCSTOPAJ"},
     }},
    {"TMP_GENERAL",
     {
         {fGENERAL_CodGeneral, "CODGENERAL"},
         {fGENERAL_TipDoc, "TIPDOC"},
         {fGENERAL_CodDoc, "CODDOC"},
         {fGENERAL_Moneda, "MONEDA"},
         {fGENERAL_Curs, "CURS"},
         {fGENERAL_TVA, "TVA"},
         {fGENERAL_Semnificatie, "SEMNIFICATIE"},
         {fGENERAL_IContAvans, "ICONTAVANS"},
         {fGENERAL_ProcTVAAvans, "PROCTVAAVANS"},
         {fGENERAL_FaraReg, "FARAREG"},
         {fGENERAL_ExclusPlata, "EXCLUSPLATA"},
         {fGENERAL_DataTVA, "DATATVA"},
         {fGENERAL_Initializari, "INITIALIZARI"},
         {fGENERAL_Subunitatea, "SUBUNITATEA"},
     }},
};

// Keeps one module, one browse list and the messages caught so far. The helpers below build on
// each other: Deschide gives the connection, Modul opens the module on it, Linie adds lines to the
// open module, and Elibereaza undoes Modul.
class TrezorDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // the cases of this program run side by side: each keeps its Defaults.Ini in a folder of its own
        fostFolder_ = ProgramFolder();
        folder_ = std::make_unique<QTemporaryDir>();
        // The trailing slash is added because the path of the temporary folder comes without one.
        // The switch has to come before the default values below are written, or they would land
        // in the shared program folder.
        platform::SetProgramFolder(folder_->path() + "/");
        conn = Deschide();
        // Collects message texts instead of showing a dialog that would wait for a user, and
        // answers 1. The lambda captures the fixture, so TearDown has to remove it before the
        // fixture goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // Both remembered accounts start empty, so a proposed account in a new header can come
        // only from what the test itself saved or configured.
        WriteDefaultValue("admin", "CodCasaImplicit_1", "", "Defaults.Ini");
        WriteDefaultValue("admin", "CodContImplicit_1", "", "Defaults.Ini");
    }
    void TearDown() override
    {
        // The module and its list go first, while the connection, the message hook and the private
        // folder still exist. The defaults are then blanked before the program folder is switched
        // back, so these writes too stay in the temporary folder, which is deleted last.
        Elibereaza();
        qlvdata::Hooks().ShowMessage = nullptr;
        WriteDefaultValue("admin", "CodCasaImplicit_1", "", "Defaults.Ini");
        WriteDefaultValue("admin", "CodContImplicit_1", "", "Defaults.Ini");
        platform::SetProgramFolder(fostFolder_);
        folder_.reset();
        DataFixture::TearDown();
    }
    std::unique_ptr<QTemporaryDir> folder_;
    String fostFolder_;
    // A session of admin working in subunit 2 of firm 1, month 2024-03.
    TQlvSQLConnection *Deschide()
    {
        TQlvSQLConnection *c = NewConnection();
        c->Open();
        c->VS.g_Subunitate = 2;
        c->VS.g_FirmaCurenta = 1;
        c->VS.g_sUser = "admin";
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        // The new session becomes the global main connection, so a second call moves later work to
        // the second session. A test that opens a connection without this helper has to switch the
        // global itself and put it back.
        Qlv32_MainSQLConnection = c;
        return c;
    }
    // The module of one kind on the documents of the browse list, its header open.
    TQlvDBMasterTable *Modul(TQlvSQLConnection *c, int32_t Tip)
    {
        // Creates the module and fills the global TrezorDB. The kind is set right after, before
        // the table opens and before a header is appended, because the defaults of a new header
        // depend on it.
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, c);
        TrezorDB->SetTag(Tip);
        // The list supplies the document the header table stands on. It is built when the module
        // opens, so rows a test inserts by SQL beforehand are in its query, and Go can later move
        // it to a given code.
        list = std::make_unique<BrowseList>(c, "SELECT codtrezor FROM trezor ORDER BY codtrezor", "PKG_TREZOR");
        // these cases store and read back; the save checks and the posting have their own program
        TrezorDB->TrezorTable->OnValidatePost = nullptr;
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(c);
        // Connection and current view are set before Open. The table keeps a plain pointer to the
        // list, which the fixture owns, so the list must outlive that link.
        t->SetCurrentView(list.get());
        t->Open();
        return t;
    }
    void Elibereaza()
    {
        // Cuts the link to the browse list before the list is destroyed below. The check for a
        // module lets TearDown call this again after a test has already released its own.
        if (TrezorDB)
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        // One release may not be the last, so the loop goes on until the global pointer is null
        // and the next Modul starts from a fresh module.
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        list.reset();
    }
    void Linie(const String &Doc, double Val)
    {
        TQlvDBDetailTable *d = TrezorDB->Trezor1;
        d->Append();
        // An empty Doc leaves the field untouched instead of writing an empty text, which lets a
        // test see the default the line received on Append.
        if (!Doc.isEmpty())
            d->Fields(fTREZOR1_Doc)->SetAsString(Doc);
        d->Fields(fTREZOR1_ValDoc)->SetAsFloat(Val);
        d->Post();
    }
    // Returns a single value, which is why the queries in these tests fold several rows into one
    // with string_agg, max or count.
    String Rows(TQlvSQLConnection *c, const String &sql) { return Scalar(c, sql); }

    TQlvSQLConnection *conn = nullptr;
    // Owned here and used by the header table through a plain pointer. Replacing it while a module
    // is still attached would leave that table pointing at a destroyed list.
    std::unique_ptr<BrowseList> list;
    // Texts in the order they were raised. Tests compare the whole list or clear it between cases,
    // so a leftover message from an earlier step would fail the next check.
    std::vector<String> mesaje;
};
} // namespace

TEST_F(TrezorDb, EveryPositionConstantNamesTheColumnAtThatPositionOfItsWorkingTable)
{
    for (const Coloane &t : Contract)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(String("SELECT * FROM ") + t.Tabela);
        q.Open();
        // Catches a column added to or dropped from the table, even at the end, where the
        // positions of the other columns would still agree.
        EXPECT_EQ(q.FieldCount(), int(t.Pozitii.size())) << t.Tabela;
        for (const auto &[poz, nume] : t.Pozitii)
        {
            // Stops the test before Fields is asked for a position the table does not have.
            ASSERT_LT(poz, q.FieldCount()) << t.Tabela << " " << nume;
            EXPECT_EQ(UpperCase(q.Fields(poz)->FieldName()), String(nume)) << t.Tabela << " at " << poz;
        }
    }
    // The loop compares constants with the table, so it would still pass if both moved together.
    // These two literals also fix the numbers themselves: ObiectTranz is the twelfth column
    // counted from zero, hence 11.
    EXPECT_EQ(fTREZOR1_ObiectTranz, 11);
    EXPECT_EQ(fSTINGERE_CodStingatorPIF, 2);
}

TEST_F(TrezorDb, ASavedDocumentReadsBackEqualInAnotherSessionWithItsLinesObligationsAndParts)
{
    TQlvDBMasterTable *t = Modul(conn, 30);
    ASSERT_NE(TrezorDB->DocStatus, nullptr);
    EXPECT_EQ(TrezorDB->DocStatus->TipDoc, 30);
    t->NetAppend();
    EXPECT_EQ(t->Fields(fTREZOR_NumeDoc)->AsString(), "Extras cont");
    EXPECT_EQ(t->Fields(fTREZOR_TipDoc)->AsInteger(), 30);
    EXPECT_EQ(t->Fields(fTREZOR_Subunitate)->AsInteger(), 2);
    EXPECT_EQ(t->Fields(fTREZOR_Operat)->AsInteger(), 1);
    t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
    // Two lines with different purposes: the first carries its own Doc, the second leaves it out
    // to show that it inherits OP. The amounts 100.25 and 0.1 also check that fractions survive
    // the round trip.
    Linie("OP", 100.25);
    Linie("", 0.1);
    // an obligation of the first line, with its part
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    l->First();
    // This is the key the line has before the document is saved. The general row and the
    // obligation are tied to it here, and the later checks expect both to have followed the line
    // to its stored key.
    const int64_t linie = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
    TQlvDBDetailTable *g = TrezorDB->General;
    g->Append();
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(linie);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(tsPlataFurn);
    g->Post();
    TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
    o->Append();
    // The obligation takes the key of the general row just posted, so General has to be posted
    // first. It also names the line directly, which gives two links that must both survive saving.
    o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
    o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(linie);
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(100.25);
    o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(tsPlataFurn);
    o->Post();
    t->NetPost();
    // Takes the highest code as that of the document just posted. This holds while no other
    // session adds documents in between.
    const String cod = Rows(conn, "SELECT max(codtrezor) FROM trezor");
    // Drops the module with its working data, so that what is read next comes from the server
    // through a new connection.
    Elibereaza();

    TQlvSQLConnection *alta = Deschide();
    t = Modul(alta, 30);
    // Positions the list on the saved document before NetEdit, which loads the header of the
    // current row. The assertion stops the test here if the document is not in the list, since the
    // later checks would read another one.
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    t->NetEdit();
    EXPECT_EQ(t->Fields(fTREZOR_CodTrezor)->AsString(), cod);
    EXPECT_EQ(t->Fields(fTREZOR_NumeDoc)->AsString(), "Extras cont");
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", t->Fields(fTREZOR_DataDoc)->AsDateTime()), "14.03.2024");
    l = TrezorDB->Trezor1;
    ASSERT_EQ(l->RecordCount(), 2);
    l->First();
    EXPECT_EQ(l->Fields(fTREZOR1_IndexLocal)->AsInteger(), 1);
    EXPECT_EQ(l->Fields(fTREZOR1_Doc)->AsString(), "OP");
    EXPECT_NEAR(l->Fields(fTREZOR1_ValDoc)->AsFloat(), 100.25, 1e-9);
    // The line was never given a date, so 14.03.2024 shows that it took the date of the header.
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", l->Fields(fTREZOR1_DataDoc)->AsDateTime()), "14.03.2024");
    // The stored key must be positive. It is kept for the joined query below, which expects it
    // both as codtrezor1 of the obligation and as coddoc of the general row.
    const int64_t salvata = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
    EXPECT_GT(salvata, 0);
    l->Next();
    EXPECT_EQ(l->Fields(fTREZOR1_IndexLocal)->AsInteger(), 2);
    EXPECT_EQ(l->Fields(fTREZOR1_Doc)->AsString(), "OP") << "an empty Doc takes the previous line's";
    // the obligation and its part follow the line to its saved key
    EXPECT_EQ(Rows(alta,
                   "SELECT o.codtrezor1 || '/' || g.coddoc || '/' || g.tipdoc || '/' || o.valoare FROM obligpif o "
                   "JOIN general g ON g.codgeneral = o.codgeneral"),
              IntToStr(salvata) + "/" + IntToStr(salvata) + "/30/100.25");
    o = TrezorDB->OBLIGPIF;
    ASSERT_EQ(o->RecordCount(), 1);
    EXPECT_EQ(o->Fields(fOBLIGPIF_CodTrezor1)->AsLargeInt(), salvata);
    // the copy taken at load holds the obligation as stored, column for column
    EXPECT_EQ(Rows(alta, "SELECT count(*) FROM tmp_obligpif_initial i JOIN tmp_obligpif o ON (o.*) IS NOT DISTINCT "
                         "FROM (i.*)"),
              "1");

    // a line added in the edit continues after the highest stored index
    EXPECT_EQ(TrezorDB->LastTrez1IndexLocal, 2);
    // The stored lines have indexes 1 and 2, so this one must get 3. It names its own Doc, the
    // opposite case of the second line, whose Doc was left empty.
    Linie("CH", 5);
    l->Last();
    EXPECT_EQ(l->Fields(fTREZOR1_IndexLocal)->AsInteger(), 3);
    EXPECT_EQ(l->Fields(fTREZOR1_Doc)->AsString(), "CH") << "a Doc of its own stays";
    t->NetPost();
    // Reads the stored lines in index order after the second save. The first two must be
    // unchanged, which shows that editing a document to add a line neither renumbers nor rewrites
    // the old ones wrongly.
    EXPECT_EQ(Rows(alta, "SELECT string_agg(indexlocal || ':' || doc || ':' || valdoc, ',' ORDER BY indexlocal) FROM "
                         "trezor1 WHERE codtrezor = " +
                             cod),
              "1:OP:100.25,2:OP:0.1,3:CH:5");
}

TEST_F(TrezorDb, TheAccountSavedLastIsProposedForTheNextDocumentOfItsKindAndAMissingOneIsDropped)
{
    TQlvDBMasterTable *t = Modul(conn, 29);
    t->NetAppend();
    // Both remembered accounts are blank and no constant is set, so the header starts without an
    // account. Its bank is filled all the same, because the kind is 29.
    EXPECT_EQ(t->Fields(fTREZOR_CodBanca)->AsLargeInt(), 0);
    EXPECT_EQ(t->Fields(fTREZOR_CodBank)->AsLargeInt(), 1) << "a cash register belongs to bank 1";
    t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(1);
    t->NetPost();
    // Saving a document of kind 29 writes the cash register default and leaves the bank account
    // default blank, so the two kinds of account do not overwrite each other.
    EXPECT_EQ(ReadDefaultValue("admin", "CodCasaImplicit_1", "Defaults.Ini"), "1");
    EXPECT_EQ(ReadDefaultValue("admin", "CodContImplicit_1", "Defaults.Ini"), "");
    // A new module has to look the default up again, which proves that the proposal below does not
    // come from the state of the old one.
    Elibereaza();

    t = Modul(conn, 29);
    t->NetAppend();
    EXPECT_EQ(t->Fields(fTREZOR_CodBanca)->AsLargeInt(), 1);
    // The account number was not set by the test. It shows that the proposal also fills the
    // columns derived from the account.
    EXPECT_EQ(t->Fields(fTREZOR_NrCont)->AsString(), "RO49AAAA1B31007593840000");
    t->NetCancel();
    Elibereaza();

    // a default that names no account any more gives none, and says nothing
    WriteDefaultValue("admin", "CodCasaImplicit_1", "987654", "Defaults.Ini");
    t = Modul(conn, 29);
    t->NetAppend();
    // Code 987654 was remembered but matches no account, so the header falls back to 0 instead of
    // keeping a dangling code.
    EXPECT_EQ(t->Fields(fTREZOR_CodBanca)->AsLargeInt(), 0);
    EXPECT_TRUE(mesaje.empty());
    t->NetCancel();
}

TEST_F(TrezorDb, ExtensionColumnsAreListedOnlyWhenThereAreSome)
{
    Modul(conn, 30);
    EXPECT_EQ(TrezorDB->Lista_Coloane_TrezorExt(), "");
    TrezorDB->Coloane_TrezorExt->Add("A");
    TrezorDB->Coloane_TrezorExt->Add("B");
    // Every column is preceded by a comma and the text ends in a space, so it can be put straight
    // after the last column of a select list. With no columns the result is empty and the select
    // list stays valid.
    EXPECT_EQ(TrezorDB->Lista_Coloane_TrezorExt(), ", X.A AS TEXT_A, X.B AS TEXT_B ");
}

TEST_F(TrezorDb, TheModuleReadsTheHeaderExtensionColumnsOnlyWhenTheFirmShowsThemInItsLists)
{
    // The columns are added before the module is created and need the rights of the schema's
    // owner, which the test session does not rely on.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.trezorext ADD COLUMN a varchar(20), ADD COLUMN b numeric");
    Modul(conn, 30);
    // The columns already exist, yet none are read: without the constant the module ignores them
    // and installs no column hook.
    EXPECT_EQ(TrezorDB->Coloane_TrezorExt->Count(), 0);
    EXPECT_FALSE(TrezorDB->ViewMare->OnAddConfigColumns);
    // The constant is written while no module is open, and the next one picks it up as it is
    // created.
    Elibereaza();
    ScrieConstanta(conn, 9970, "ViewMareTrezExt", "1");
    Modul(conn, 30);
    EXPECT_EQ(TrezorDB->Coloane_TrezorExt->CommaText().toUpper().toStdString(), "A,B");
    // These three views get the hook that adds the extension columns. V_LISTA_TREZOR, checked
    // after the loop, stays without it.
    for (TQlvDBDataViewInfo *v : {TrezorDB->ViewMare, TrezorDB->ViewMareCasa, TrezorDB->ViewJustificareAvans})
        EXPECT_TRUE(bool(v->OnAddConfigColumns)) << v->Name().toStdString();
    EXPECT_FALSE(TrezorDB->V_LISTA_TREZOR->OnAddConfigColumns);
}

TEST_F(TrezorDb, TheBrowseGridsShowTheirColumnsWithTitlesAndFlagsAsCheckMarks)
{
    Modul(conn, 29);
    // Turns a view's columns into one comparable text: field name, colon, title, and an
    // exclamation mark when the check mark colour is 0 or more. OPERAT with the title Operat and
    // such a colour becomes OPERAT:Operat!, so order, titles and flags are checked in one go.
    auto grila = [](TQlvDBDataViewInfo *v)
    {
        std::string r;
        for (const TQlvDBViewColumnDef &c : v->Columns)
            r += (r.empty() ? "" : ",") + c.FieldName.toStdString() + ":" + c.Title.toStdString() +
                 (c.CheckMarkColor >= 0 ? "!" : "");
        return r;
    };
    EXPECT_EQ(grila(TrezorDB->ViewMare),
              "FILIALA:Filiala,NUMEDOC:Document,ZIUA:Ziua,DATADOC:Data,SIMBMONEDA:Moneda,SIMBOL:Banca,NRCONT:Cont,"
              "DEN_CONT:Denumire,OPERAT:Operat!,Agent:Agent incasator,Username:Utilizator,DATACREARE:Data creare,"
              "LISTAT:Listat!");
    // Differs from the general view in two ways: SIMBOL is titled Casa instead of Banca, and
    // Username stands before OPERAT instead of after Agent.
    EXPECT_EQ(grila(TrezorDB->ViewMareCasa),
              "FILIALA:Filiala,NUMEDOC:Document,ZIUA:Ziua,DATADOC:Data,SIMBMONEDA:Moneda,SIMBOL:Casa,NRCONT:Cont,"
              "DEN_CONT:Denumire,Username:Utilizator,OPERAT:Operat!,Agent:Agent incasator,DATACREARE:Data creare,"
              "LISTAT:Listat!");
    EXPECT_EQ(grila(TrezorDB->V_LISTA_TREZOR), "CodTrezor:Filiala");
    EXPECT_EQ(grila(TrezorDB->V_OBLIGATII_STINSE), "PREFIXDOC:Doc,NRDOC:Numar Document,ZIUA:Ziua,DATADOC:Data,"
                                                   "VALOARE:Valoare,DEN_PART:Partener,DEN_SUBUNIT:Subunitatea");
    EXPECT_EQ(TrezorDB->ViewJustificareAvans->Columns.size(), 13u);
}

TEST_F(TrezorDb, TheDocumentLayerHandsTheLineToDeleteToTheOpenModuleAndTakesItBack)
{
    // This object lets code that does not know the module reach the open one. Exista tells whether
    // there is a module, and Tag gives its kind.
    TTrezorDBSesiune &s = TrezorDBSesiune();
    EXPECT_FALSE(s.Exista());
    s.SetCodTrezor1Stergere(5); // no module: nothing to hand it to
    Modul(conn, 31);
    EXPECT_TRUE(s.Exista());
    EXPECT_EQ(s.Tag(), 31);
    // The code arrives in the module's own field, and 0 is the value that takes it back.
    s.SetCodTrezor1Stergere(9101);
    EXPECT_EQ(TrezorDB->CodTrezor1Stergere, 9101);
    s.SetCodTrezor1Stergere(0);
    EXPECT_EQ(TrezorDB->CodTrezor1Stergere, 0);
}

TEST_F(TrezorDb, TheBrowseTextsOpenOnTheServerAndKeepTheirFilters)
{
    Modul(conn, 29);
    for (TQlvDBDataViewInfo *v : {TrezorDB->ViewMare, TrezorDB->ViewMareCasa, TrezorDB->ViewJustificareAvans,
                                  TrezorDB->V_LISTA_TREZOR, TrezorDB->V_OBLIGATII_STINSE})
    {
        // Some views build their text in this hook and others may have none, so it is called only
        // when set. It has to run before the text is read, because the filters are put in there.
        if (v->OnCustomizeSqlText)
            v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // The view texts contain an owner placeholder that the server does not know. It is
        // resolved here before the query opens.
        q.SetSQLText(GetSqlWithOwner(v->SQL()->Text(), false, String()));
        EXPECT_NO_THROW(q.Open()) << v->Name().toStdString();
    }
    const String casa = TrezorDB->ViewMareCasa->SQL()->Text();
    // The 2 is the subunit set by Deschide and the 29 below is the kind given to Modul, so both
    // filters follow the session and the module. The comparison is exact, down to the two spaces
    // before ORDER BY.
    EXPECT_TRUE(Pos(" AND T.SUBUNITATEA = 2", casa) > 0);
    EXPECT_TRUE(Pos(" AND TIPDOC = 29  ORDER BY CODTREZOR) a_PG ", casa) > 0);
    // With no extension columns configured, neither the columns nor the join to their table may
    // appear in the text.
    EXPECT_FALSE(Pos("TEXT_", casa) > 0);
    EXPECT_FALSE(Pos("TREZOREXT", casa) > 0);
    // The text for a single document keeps its own placeholder for the key, which is to be filled
    // in when a row is looked up.
    EXPECT_TRUE(Pos(" WHERE CODTREZOR=<pk_code>", TrezorDB->ViewMareCasa->SQLFilteredByPK()->Text()) > 0);
}

TEST_F(TrezorDb, SettledAdvancesListOnlyPartlySettledAdvancesOfTreasuryLines)
{
    conn->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, an, luna) VALUES (9001, 29, 2, 2024, 3)");
    // The four lines carry the Doc letters A to D, one for each obligation inserted below, so the
    // result can be read as a list of letters.
    conn->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, doc, nrdoc) VALUES "
                  "(9101, 9001, 1, 'A', 1), (9102, 9001, 2, 'B', 2), (9103, 9001, 3, 'C', 3), (9104, 9001, 4, 'D', 4)");
    conn->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 29, 9101), (9202, 29, 9102), "
                  "(9203, 29, 9103), (9204, 29, 9104)");
    // partly settled advance, wholly open advance, partly settled invoice payment, partly settled advance of a return
    conn->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, valoare, rest, semnificatie, tva) VALUES "
                  "(9301, 9201, 2, 100, 40, 310, 0), (9302, 9202, 2, 100, 100, 410, 0), "
                  "(9303, 9203, 2, 100, 40, 300, 0), (9304, 9204, 1, -50, -10, 430, 0)");
    Modul(conn, 29);
    // The hook is called by hand because the test reads the text directly instead of opening the
    // view.
    TrezorDB->V_OBLIGATII_STINSE->OnCustomizeSqlText(TrezorDB->V_OBLIGATII_STINSE);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(conn);
    // Wraps the view's text as a subquery, which folds the rows it lists into one sorted string.
    q.SetSQLText("SELECT string_agg(prefixdoc, ',' ORDER BY prefixdoc) FROM (" +
                 GetSqlWithOwner(TrezorDB->V_OBLIGATII_STINSE->SQL()->Text(), false, String()) + ") x");
    q.Open();
    // A stays with 40 left of 100. B drops out because its whole 100 is open, and C because 300 is
    // not an advance. D has -10 left of -50 and must stay, although -10 is the greater number, so
    // a plain test for a rest below the value would lose it.
    EXPECT_EQ(q.Fields(0)->AsString(), "A,D");
}

namespace
{
// One new header: the kind, the firm constants and modes around it, and what the header must get.
struct AntetNou
{
    // The cases fill the members by position and leave off trailing defaults, so a member inserted
    // in the middle would shift the values of the cases that follow it. The first members describe
    // the setup, those from CodBanca on the expected header.
    const char *Caz;
    int32_t Tip;
    std::vector<std::pair<const char *, const char *>> Constante;
    bool Holding = false, Blocaj = false;
    // A value other than 0 makes the new document one that settles another, in this currency. With
    // 0 the link is off.
    int32_t MonedaDocStins = 0; // with FromDocLink
    bool LunaDeAzi = false;     // the working month is today's
    // The expected account, where 0 means that the header must have none.
    int64_t CodBanca = 0;
    const char *NumeDoc = "";
    // Mesaj expects exactly one message, about the missing account. DataAzi expects today as the
    // document date, and without it the date must stay null.
    bool Mesaj = false, DataAzi = false;
    int32_t Blocat = 0;
};

// The cases lean on three accounts the test prepares: 1 in subunit 2, 2 in subunit 3, and 3 in
// subunit 2 with currency 2. With CasaImplicita 2, for example, the header gets 2, but 0 once
// Holding is on, since the session works in subunit 2 and account 2 belongs to 3. When a document
// in currency 2 is settled, account 3 is taken although BancaImplicita says 4.
const AntetNou AntetCazuri[] = {
    {"cash register from the default constant", 29, {{"CasaImplicita", "2"}}, false, false, 0, false, 2},
    {"holding: default cash register of another subunit gives none",
     29,
     {{"CasaImplicita", "2"}},
     true,
     false,
     0,
     false,
     0},
    {"holding: default cash register of the subunit stays", 29, {{"CasaImplicita", "1"}}, true, false, 0, false, 1},
    {"CasaSubunit 1 takes the subunit's cash register",
     29,
     {{"CasaImplicita", "2"}, {"CasaSubunit", "1"}},
     false,
     false,
     0,
     false,
     1},
    {"bank statement: default bank account and its name",
     30,
     {{"BancaImplicita", "3"}},
     false,
     false,
     0,
     false,
     3,
     "Extras cont"},
    {"cheques: default bank account, no name", 31, {{"BancaImplicita", "3"}}, false, false, 0, false, 3},
    {"advance settlement has no account", 33, {{"BancaImplicita", "3"}}, false, false, 0, false, 0},
    {"settling a document: the account of its currency",
     30,
     {{"BancaImplicita", "4"}},
     false,
     false,
     2,
     false,
     3,
     "Extras cont"},
    {"settling a document in a currency without an account",
     30,
     {{"BancaImplicita", "3"}},
     false,
     false,
     7,
     false,
     0,
     "Extras cont",
     true},
    {"treasury lock constant locks the new document", 31, {}, false, true, 0, false, 0, "", false, false, 1},
    {"CasaZiCurenta 1 inside the working month dates it today",
     29,
     {{"CasaImplicita", "1"}, {"CasaZiCurenta", "1"}},
     false,
     false,
     0,
     true,
     1,
     "",
     false,
     true},
    {"CasaZiCurenta 3 inside the working month dates it today",
     29,
     {{"CasaImplicita", "1"}, {"CasaZiCurenta", "3"}},
     false,
     false,
     0,
     true,
     1,
     "",
     false,
     true},
    {"CasaZiCurenta 2 leaves the date", 29, {{"CasaImplicita", "1"}, {"CasaZiCurenta", "2"}}, false, false, 0, true, 1},
    {"CasaZiCurenta 1 outside the working month leaves the date",
     29,
     {{"CasaImplicita", "1"}, {"CasaZiCurenta", "1"}},
     false,
     false,
     0,
     false,
     1},
};
} // namespace

TEST_F(TrezorDb, ANewHeaderTakesTheAccountDateAndLockItsKindAndConstantsGive)
{
    conn->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (2, 'BZ', 'Banca Z')");
    // Moves account 1 into the working subunit, so that the holding cases have one default that
    // fits and one that does not.
    conn->ExecSQL("UPDATE nbankcont SET subunitatea = 2 WHERE codbankcont = 1");
    conn->ExecSQL("INSERT INTO nbankcont (codbankcont, codbank, nrcont, codmoneda, subunitatea) VALUES "
                  "(2, 1, 'CASA3', 0, 3), (3, 2, 'RO02EUR', 2, 2)");
    // Gives the subunit its own cash register, used by the CasaSubunit case: account 1 then wins
    // over the 2 in CasaImplicita.
    conn->ExecSQL("UPDATE nsubunit SET codcasa = 1 WHERE codsubunit = 2");
    int cod = 9900;
    for (const AntetNou &c : AntetCazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Constants written by the tests here have codes from 9901 up, so these deletes remove
        // those of the previous case and leave the sandbox's own alone. The values go before the
        // rows they belong to.
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna >= 9900");
        conn->ExecSQL("DELETE FROM constluna WHERE codconstluna >= 9900");
        conn->ExecSQL("DELETE FROM const1 WHERE codconst1 >= 9900");
        // The counter runs on across the cases, so no code is used twice.
        for (const auto &[simbol, valoare] : c.Constante)
            ScrieConstanta(conn, ++cod, simbol, valoare);
        // Read once, so that the working month and the expected date come from the same day.
        const TDateTime azi = Date();
        // A case inside the working month moves the session to today's month. The others use March
        // 2024, which is outside it, so that today's date must not be proposed.
        conn->VS.AnLucru = c.LunaDeAzi ? YearOf(azi) : 2024;
        conn->VS.LunaLucru = c.LunaDeAzi ? MonthOf(azi) : 3;
        // Built anew for each case after its constants are written, so that it cannot hold values
        // of the case before.
        auto k = std::make_unique<TKConst>(nullptr, conn);
        // These two modes are set on the constant objects in memory and not through the tables,
        // while the other settings of a case are written to the database.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            const bool da = o == k->K_Holding ? c.Holding : c.Blocaj;
            o->Cod = 1;
            o->Valoare = da ? "1" : "0";
            o->Virgina = false;
        }
        // The global gets a plain pointer to an object that lives for one pass of the loop. It has
        // to be set before Modul and cleared at the end of the pass, or it would point at a
        // destroyed object.
        KConst = k.get();
        mesaje.clear();
        TQlvDBMasterTable *t = Modul(conn, c.Tip);
        // Set after the module exists and before NetAppend, because the header's account is chosen
        // during the append.
        TrezorDB->FromDocLink = c.MonedaDocStins != 0;
        TrezorDB->MonedaDocStins = c.MonedaDocStins;
        t->NetAppend();
        EXPECT_EQ(t->Fields(fTREZOR_TipDoc)->AsInteger(), c.Tip);
        EXPECT_EQ(t->Fields(fTREZOR_CodBanca)->AsLargeInt(), c.CodBanca);
        EXPECT_EQ(t->Fields(fTREZOR_NumeDoc)->AsString(), String(c.NumeDoc));
        EXPECT_EQ(t->Fields(fTREZOR_Blocat)->AsInteger(), c.Blocat);
        EXPECT_EQ(t->Fields(fTREZOR_An)->AsInteger(), conn->VS.AnLucru);
        EXPECT_EQ(t->Fields(fTREZOR_Luna)->AsInteger(), conn->VS.LunaLucru);
        if (c.DataAzi)
            EXPECT_EQ(FormatDateTime("dd.mm.yyyy", t->Fields(fTREZOR_DataDoc)->AsDateTime()),
                      FormatDateTime("dd.mm.yyyy", azi));
        else
            EXPECT_TRUE(t->Fields(fTREZOR_DataDoc)->IsNull());
        if (c.Mesaj)
        {
            // Stops the case when the count is wrong, since the next line reads the first message.
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], "Nu exista nici un cont bancar in moneda documentului pe care il stingi !");
        }
        else
            EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? "" : mesaje[0].toStdString());
        // The header is dropped unsaved, so no document and no remembered account reaches the next
        // case.
        t->NetCancel();
        Elibereaza();
        KConst = nullptr;
    }
}

TEST_F(TrezorDb, TwoSessionsNumberReceiptsFromOneBookApartAndACancelledDocumentGivesItsNumbersBack)
{
    conn->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                  "VALUES (9601, 'CHIT', 'Chitante', 'CH', 1, 100, 0, 2)");
    conn->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9601, 9601, 29)");
    // The free range 1 to 100 covers the whole book, so the first number handed out must be 1 and
    // the next 2.
    conn->ExecSQL(
        "INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9601, 1, "
        "100)");
    ScrieConstanta(conn, 9950, "CarneteChit", "1");
    conn->VS.AnLucru = 2024;
    conn->VS.LunaLucru = 3;
    conn->VS.g_UserID = 1;
    // The user and the subunit are set on the server as well as in the client session, because the
    // numbers held in doclock are recorded by user.
    conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
    conn->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    // Lists the numbers now held as user:number, in number order. 1:1,2:2 means that user 1 holds
    // 1 and user 2 holds 2, and an empty text means that none is held.
    auto tinute = [this]
    { return Rows(conn, "SELECT string_agg(userid || ':' || nrdoc, ',' ORDER BY nrdoc) FROM doclock"); };

    // session A: a receipt line numbered from the book
    TQlvDBMasterTable *t = Modul(conn, 29);
    ASSERT_NE(TrezorDB->CarnetChitante, nullptr);
    EXPECT_EQ(TrezorDB->CarnetPlati, nullptr) << "no payments book without its constant";
    t->NetAppend();
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    l->Append();
    // The number is taken between Append and Post, while the new line can still be changed. It
    // fills number, book and series together, as the checks below show.
    TrezorDB->SetNrDoc();
    l->Post();
    EXPECT_EQ(l->Fields(fTREZOR1_NrDoc)->AsLargeInt(), 1);
    EXPECT_EQ(l->Fields(fTREZOR1_CarnetDoc)->AsLargeInt(), 9601);
    EXPECT_EQ(l->Fields(fTREZOR1_SerieDoc)->AsString(), "CH");

    // session B, another user, numbers its own receipt from the same book at the same time
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_Subunitate = 2;
    b->VS.g_UserID = 2;
    b->VS.AnLucru = 2024;
    b->VS.LunaLucru = 3;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    // The global connection is switched while B's module is created and used, and switched back
    // after the block, so that A's later cancel runs with its own session.
    Qlv32_MainSQLConnection = b;
    {
        // B's module is made directly, because the global TrezorDB still holds A's, which keeps
        // its number during this block. The unique_ptr owns B's module and destroys it at the end
        // of the block.
        std::unique_ptr<TQlvDBModule> mb(TTrezorDB::Make(nullptr, b));
        auto *m = static_cast<TTrezorDB *>(mb.get());
        m->SetTag(29);
        // Declared after the module, so it is destroyed before it. That is why the view is
        // detached by hand before the block ends.
        BrowseList lb(b, "SELECT codtrezor FROM trezor ORDER BY codtrezor", "PKG_TREZOR");
        m->TrezorTable->SetConnection(b);
        m->TrezorTable->SetCurrentView(&lb);
        m->TrezorTable->Open();
        m->TrezorTable->NetAppend();
        m->Trezor1->Append();
        m->SetNrDoc();
        m->Trezor1->Post();
        // A has not saved its document, yet B gets 2: the number A holds is already hidden from
        // other sessions.
        EXPECT_EQ(m->Trezor1->Fields(fTREZOR1_NrDoc)->AsLargeInt(), 2);
        EXPECT_EQ(tinute(), "1:1,2:2");
        m->TrezorTable->NetCancel();
        m->TrezorTable->SetCurrentView(nullptr);
        m->TrezorTable->Close();
    }
    Qlv32_MainSQLConnection = conn;
    EXPECT_EQ(tinute(), "1:1") << "B's cancelled document gave its number back";
    // A's document is cancelled too, and its number is released even though the line that held it
    // had been posted into the document.
    t->NetCancel();
    EXPECT_EQ(tinute(), "");
}

TEST_F(TrezorDb, ExtensionColumnsAndTheUserFilterReachTheBrowseTextOnlyWhenTheirConstantsAskAndTheServerAcceptsIt)
{
    // the firm's user-defined columns are added by the schema's owner
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER TABLE demo.trezorext ADD COLUMN a varchar(20), ADD COLUMN b numeric");
    conn->VS.g_UserID = 1;
    // Rebuilds the view's text, checks that the server accepts it, and returns the text as it
    // stood before the owner was resolved. The checks below can therefore look for the owner
    // placeholder itself.
    auto deschide = [this](TQlvDBDataViewInfo *v)
    {
        v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(GetSqlWithOwner(v->SQL()->Text(), false, String()));
        EXPECT_NO_THROW(q.Open()) << v->Name().toStdString();
        return v->SQL()->Text();
    };
    Modul(conn, 30);
    // Two columns are listed by hand while the constant is off, to show that a filled list alone
    // does not bring them into the text.
    TrezorDB->Coloane_TrezorExt->Add("A");
    TrezorDB->Coloane_TrezorExt->Add("B");
    String s = deschide(TrezorDB->ViewMare);
    EXPECT_EQ(Pos("TEXT_A", s), 0) << "columns listed but ViewMareTrezExt is not 1";
    EXPECT_EQ(Pos("T.USERID =", s), 0);
    Elibereaza();

    // Both constants are written between two modules, so that the second one is created with them
    // in force.
    ScrieConstanta(conn, 9960, "ViewMareTrezExt", "1");
    ScrieConstanta(conn, 9961, "DocUserCurent", "1");
    Modul(conn, 30);
    TrezorDB->Coloane_TrezorExt->Add("A");
    TrezorDB->Coloane_TrezorExt->Add("B");
    for (TQlvDBDataViewInfo *v : {TrezorDB->ViewMare, TrezorDB->ViewJustificareAvans})
    {
        s = deschide(v);
        EXPECT_GT(Pos(", X.A AS TEXT_A, X.B AS TEXT_B ", s), 0) << v->Name().toStdString();
        // The added columns use the alias X, so they need this join. It is a left join, which
        // keeps documents without an extension row in the list.
        EXPECT_GT(Pos(" LEFT JOIN <OWNER>.TREZOREXT X ON X.CODTREZOR = T.CODTREZOR ", s), 0);
        // The 1 is the user set on the session above.
        EXPECT_GT(Pos(" AND T.USERID = 1", s), 0);
    }
}

TEST_F(TrezorDb, ADocumentWhoseObligationAnotherDocumentSettlesIsNotDeletedAndLosesNothing)
{
    conn->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea) VALUES (9001, 29, 2), (9002, 29, 2)");
    conn->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal) VALUES (9101, 9001, 1), (9102, 9002, 1)");
    conn->ExecSQL("INSERT INTO obligpif (codobligpif, codtrezor1, valoare, semnificatie, tva) VALUES "
                  "(9301, 9101, 100, 310, 0), (9302, 9102, 40, 300, 0)");
    // 9002 settles the advance of 9001; 9001 settles its own
    conn->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
                  "(9401, 9301, 9302, 40), (9402, 9301, 9301, 10)");
    // Refused because obligation 9301 is settled by 9302, which belongs to document 9002. The
    // settlement 9402, where 9301 settles itself, is not what blocks it, as the last deletion
    // shows.
    EXPECT_ANY_THROW(conn->ExecSQL("SELECT pkg_trezor_sp_deleterecord(9001)"));
    // The refused call must have removed nothing: the obligation and both settlements are still
    // there.
    EXPECT_EQ(Rows(conn, "SELECT count(*) FROM obligpif WHERE codobligpif = 9301"), "1");
    EXPECT_EQ(Rows(conn, "SELECT count(*) FROM stingere"), "2");
    // the settling document goes with its settlement; then the first one may go
    conn->ExecSQL("SELECT pkg_trezor_sp_deleterecord(9002)");
    // Deleting the settling document took 9401 with it, which frees 9301. 9402 stays because it
    // belongs to the first document alone.
    EXPECT_EQ(Rows(conn, "SELECT string_agg(codstingere::text, ',') FROM stingere"), "9402");
    conn->ExecSQL("SELECT pkg_trezor_sp_deleterecord(9001)");
    // Adds up what is left of the documents, obligations and settlements. As counts cannot be
    // negative, a sum of 0 means that each of the three is empty.
    EXPECT_EQ(Rows(conn, "SELECT (SELECT count(*) FROM trezor WHERE codtrezor IN (9001, 9002)) + (SELECT count(*) FROM "
                         "obligpif WHERE codobligpif IN (9301, 9302)) + (SELECT count(*) FROM stingere)"),
              "0");
}

TEST_F(TrezorDb, MissingChequeAndBillAccountsAreNamedInOrderOnlyForChequeDocuments)
{
    Modul(conn, 31);
    // Fills three of the accounts, so that the three for payments are left as the missing ones.
    // The expected list also fixes their order: cheques, bills, then remitted bills.
    TrezorDB->ContIncasariCEC = 5121;
    TrezorDB->ContEfecteIncasat = 5113;
    TrezorDB->ContEfecteRemiseIncasat = 5114;
    TrezorDB->CheckConturiTranzInCurs();
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu ai definit in constante generale  ## Cont cecuri de plata",
                                           "Nu ai definit in constante generale  ## Cont efecte de plata",
                                           "Nu ai definit in constante generale  ## Cont efecte remise (plati)"}));
    mesaje.clear();
    // The same module with the same accounts still missing says nothing once its kind is 30, so
    // the silence comes from the kind alone.
    TrezorDB->SetTag(30);
    TrezorDB->CheckConturiTranzInCurs();
    EXPECT_TRUE(mesaje.empty());
}
