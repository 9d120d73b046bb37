// A drawer item cashed or paid through a bank document, over the sandbox: the counterpart kind of each link, the
// lines, general records, obligations and settlements the item writes into the document's working tables, the
// advance of what no obligation takes, the VAT of settled advances, and the same item refused twice.
#include "accounting/treasury/SertarDB.h"
#include "accounting/treasury/TrezorFrm.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "tests/accounting/SertarFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
// Amount in hundredths as whole-number text, so comparisons don't depend on decimals or
// separators: 100.004 becomes 10000.4 and is rounded to "10000".
String Bani(double v) { return IntToStr(int64_t(std::llround(v * 100))); }

// Runs a drawer item through a bank document. Obligatie and Item store the input rows, Document
// opens an empty document with its window, the test calls the window, and Linii, Generale,
// Obligatii and Stingeri turn the working tables into text. Inchide throws the document away, so
// one test can go through several items.
class SertarTrezor : public SertarSesiune
{
public:
    void SetUp() override
    {
        SertarSesiune::SetUp();
        // The document's bank account; Document() uses the same code and number.
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7101, 'RO49BANK', 1, 0, 2)");
        a->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (9801, 'Client Unu') ON CONFLICT DO NOTHING");
        // Both constants are set to 0 on the objects themselves, with no row written to the
        // database.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            o->Cod = 1;
            o->Valoare = "0";
            o->Virgina = false;
        }
        // Saved before being replaced: rights and user code are globals that outlive this fixture.
        oldUser = QLVDB_UserCode;
        oldRights = DrepturiAccess;
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        // The only right in the table is BLIND, at level 1.
        rights->AppendRecord({String("BLIND"), 1});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        QLVDB_UserCode = 1;
    }
    void TearDown() override
    {
        // The document is closed while the test's rights table is still in place, and the old
        // pointer comes back before the fixture destroys that table.
        Inchide();
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        SertarSesiune::TearDown();
    }
    // A new bank document in insert with the window over it.
    void Document()
    {
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
        TrezorDB->SetTag(30);
        // No document has code -1, so the list starts empty and NetAppend supplies the record.
        list = std::make_unique<BrowseList>(a, "SELECT codtrezor FROM trezor WHERE codtrezor = -1", "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        t->NetAppend();
        // The date lies in the working month, March 2024, and the account is in currency 0, the
        // one the items and obligations are stored with.
        t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(7101);
        t->Fields(fTREZOR_NrCont)->SetAsString("RO49BANK");
        t->Fields(fTREZOR_SimbolMoneda)->SetAsString("RON");
        t->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(0);
        // Created last, over a record already in insert with its header filled in.
        f = new TFrmTrezor(nullptr);
    }
    void Inchide()
    {
        // Window, then pending edit, then view, then modules, then list: each step lets go of
        // something the following one destroys.
        delete f;
        f = nullptr;
        if (TrezorDB)
        {
            if (TrezorDB->TrezorTable->NetState() == dsNetEdit || TrezorDB->TrezorTable->NetState() == dsNetInsert)
                TrezorDB->TrezorTable->NetCancel();
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        }
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        // Document() does not allocate this module; whatever the tested code left allocated is
        // released here.
        while (DBSertar)
            TQlvDBModule::ReleaseModule(DBSertar);
        list.reset();
        // The next document starts without messages from this one.
        mesaje.clear();
    }
    // An obligation of partner 9801 with its general record.
    void Obligatie(int64_t Cod, int32_t Semnif, int32_t ICont, double Valoare, double Rest, double TVA = 0)
    {
        // The general record and the obligation share one code. The record is of document type 2
        // in currency 0 at rate 1, and TVA is the VAT kept on it.
        a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva) VALUES (" +
                   IntToStr(Cod) + ", 2, " + IntToStr(Cod) + ", 0, 1, " + IntToStr(int64_t(Semnif)) + ", " +
                   FloatToStrF(TVA) + ")");
        a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES (" +
                   IntToStr(Cod) + ", " + IntToStr(Cod) + ", 9801, " + IntToStr(int64_t(Semnif)) + ", " +
                   IntToStr(int64_t(ICont)) + ", " + FloatToStrF(Valoare) + ", " + FloatToStrF(Rest) + ")");
    }
    // A drawer item of partner 9801 (Tip 1 received, 2 issued) with its links (obligation, amount).
    void Item(int64_t Cod, int32_t Tip, double Valoare, const std::vector<std::pair<int64_t, double>> &Leg)
    {
        // Partner and issuer are both 9801 and the document number is 55. The amount goes in with
        // four decimals, so a value such as 100.004 reaches the database uncut.
        a->ExecSQL("INSERT INTO nsertar (codsertar, codpartener, codemitent, tip, decont, doc, nrdoc, datadoc, valoare, "
                   "obs, subunitate, moneda) VALUES (" +
                   IntToStr(Cod) + ", 9801, 9801, " + IntToStr(int64_t(Tip)) + ", 1, 'AB', 55, '2024-03-05', " +
                   FloatToStrF(Valoare) + ", 'x', 2, 0)");
        // Link codes come from the item's code: item 981 gets 9811 and 9812. Up to nine links keep
        // clear of the next item's range.
        int64_t c = Cod * 10;
        for (const auto &[o, v] : Leg)
            a->ExecSQL("INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare, dendoclegatura) VALUES (" +
                       IntToStr(++c) + ", " + IntToStr(Cod) + ", " + IntToStr(o) + ", " + FloatToStrF(v) +
                       ", 'F " + IntToStr(o) + "')");
    }
    // Four decimals with a point, as SQL expects, whatever the locale.
    static String FloatToStrF(double v) { return String::number(v, 'f', 4); }
    // Each line as kind:counterpart:value:description; each general record as meaning:VAT; each obligation as
    // meaning:account index:value:link text; each settlement as settled:value.
    String Linii()
    {
        String r;
        TMemTable *c = TrezorDB->Trezor1->Clone();
        // Rows hidden by a filter count too, since the document would hold them as well.
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
        {
            // The description contains a carriage return; it is shown as "|" to keep the expected
            // text on one line.
            String d = c->Fields(fTREZOR1_DenTranz)->AsString();
            d.replace("\r", "|");
            r += c->Fields(fTREZOR1_TipTranz)->AsString() + ":" + c->Fields(fTREZOR1_ObiectTranz)->AsString() + ":" +
                 Bani(c->Fields(fTREZOR1_ValDoc)->AsFloat()) + ":" + d + ":" + c->Fields(fTREZOR1_Doc)->AsString() +
                 (c->Fields(fTREZOR1_CodAvans)->AsLargeInt() != 0 ? ":avans" : "") + ";";
        }
        // The lines are left in table order, unlike the other three texts, so the order in which
        // they were written is part of the comparison.
        return r;
    }
    // Sorts as text, which makes the result independent of insertion order. An empty table gives
    // an empty string.
    static String Sortat(std::vector<String> v)
    {
        std::sort(v.begin(), v.end());
        String r;
        for (const String &x : v)
            r += x + ";";
        return r;
    }
    String Generale()
    {
        std::vector<String> r;
        TMemTable *c = TrezorDB->General->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            r.push_back(c->Fields(fGENERAL_Semnificatie)->AsString() + ":" + Bani(c->Fields(fGENERAL_TVA)->AsFloat()));
        return Sortat(r);
    }
    String Obligatii()
    {
        std::vector<String> r;
        TMemTable *c = TrezorDB->OBLIGPIF->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            r.push_back(c->Fields(fOBLIGPIF_Semnificatie)->AsString() + ":" + c->Fields(fOBLIGPIF_ICont)->AsString() +
                        ":" + Bani(c->Fields(fOBLIGPIF_Valoare)->AsFloat()) + ":" +
                        c->Fields(fOBLIGPIF_DenDocLegatura)->AsString());
        return Sortat(r);
    }
    String Stingeri()
    {
        std::vector<String> r;
        TMemTable *c = TrezorDB->Stingere->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            r.push_back(c->Fields(fSTINGERE_CodStinsPIF)->AsString() + ":" + Bani(c->Fields(fSTINGERE_Valoare)->AsFloat()));
        return Sortat(r);
    }

    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TMemTable> rights;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
    TFrmTrezor *f = nullptr;
};
} // namespace

// Calls the static rule directly, so no session or document is needed.
TEST(SertarObiectTranz, EachRuleGivesItsKindAndTheFirstMatchWins)
{
    struct Caz
    {
        // Inputs in call order: payment (0) or collection (1), the obligation's meaning, its
        // account index and the value, of which the table varies just the sign. Obiect is the
        // expected kind.
        int32_t Tip, S, I;
        double V;
        int32_t Obiect;
    };
    // The sign can turn the answer, and the account index can turn it back: payment 1200 at index
    // 5 gives 1 for a positive value and 0 for a negative one, while index 4 gives 0 and 1. The
    // direction matters too: 310 with a positive value is 0 when paid and 1 when collected.
    const Caz cazuri[] = {
        // payments
        {0, 100, 5, -1, 0},   {0, 1201, 2, -1, 0},  {0, 1201, 5, -1, 0}, {0, 410, 0, 1, 1},
        {0, 1200, 5, 1, 1},   {0, 1200, 5, -1, 0},  {0, 1200, 4, -1, 1}, {0, 1200, 4, 1, 0},
        {0, 1201, 10, -1, 1}, {0, 1201, 10, 1, 0},  {0, 1201, 5, 1, 1},  {0, 1351, 2, 1, 0},
        {0, 1351, 3, 1, 1},   {0, 200, 0, -1, 1},   {0, 200, 0, 1, 0},   {0, 310, 0, 1, 0},
        // collections
        {1, 200, 0, -1, 0},   {1, 1200, 3, -1, 0},  {1, 1301, 10, 1, 0}, {1, 310, 0, 1, 1},
        {1, 1200, 12, 1, 1},  {1, 1200, 12, -1, 0}, {1, 1200, 8, -1, 1}, {1, 1200, 8, 1, 0},
        {1, 1201, 5, -1, 1},  {1, 1201, 5, 1, 0},   {1, 1201, 11, 1, 1}, {1, 1301, 13, 1, 1},
        {1, 1351, 13, 1, 0},  {1, 100, 0, -1, 1},   {1, 100, 0, 1, 0},   {1, 410, 0, 1, 0},
    };
    for (const Caz &c : cazuri)
    {
        // Names the failing row by its four inputs.
        SCOPED_TRACE(std::to_string(c.Tip) + "/" + std::to_string(c.S) + "/" + std::to_string(c.I) + "/" +
                     std::to_string(c.V));
        EXPECT_EQ(TFrmTrezor::IncadrareInObiectTranz(c.Tip, c.S, c.I, c.V), c.Obiect);
    }
}

// The four items cover the ways an amount can relate to its links: fully covered, partly covered,
// without links, and covered except for a fraction below a hundredth.
TEST_F(SertarTrezor, AReceivedChequeCashesItsInvoicesAndBooksTheRestAsAnAdvance)
{
    Obligatie(98101, 200, 3, 600, 600);
    Obligatie(98102, 200, 3, 400, 400);
    // 600 + 400 takes the whole 1000, so both invoices end up on one line and no advance is left.
    Item(981, 1, 1000, {{98101, 600}, {98102, 400}});
    // The link takes 600 and the remaining 400 becomes a second line marked as advance, with an
    // obligation of meaning 410 at index 5.
    Item(982, 1, 1000, {{98101, 600}});
    // With no link the whole 1000 is an advance: there is nothing to settle, and the line has no
    // document kind.
    Item(983, 1, 1000, {});
    // 60 + 40 leaves 0.004, which must not give rise to an advance line; the line shows 100.00.
    Item(984, 1, 100.004, {{98101, 60}, {98102, 40}});
    struct Caz
    {
        int64_t Item;
        // The four expected texts, in the formats of the functions of the same names.
        const char *Linii, *Generale, *Obligatii, *Stingeri;
    };
    // records are compared as sorted texts; an advance line keeps the document kind a new
    // line takes from the one before it
    const Caz cazuri[] = {
        {981, "1:0:100000:Client :|Client Unu:CEC;", "400:0;400:0;", "400:3:40000:F 98102;400:3:60000:F 98101;",
         "98101:60000;98102:40000;"},
        {982, "1:0:60000:Client :|Client Unu:CEC;1:0:40000:Client :|Client Unu:CEC:avans;", "400:0;410:0;",
         "400:3:60000:F 98101;410:5:40000:Incasare in avans;", "98101:60000;"},
        {983, "1:0:100000:Client :|Client Unu::avans;", "410:0;", "410:5:100000:Incasare in avans;", ""},
        {984, "1:0:10000:Client :|Client Unu:CEC;", "400:0;400:0;", "400:3:4000:F 98102;400:3:6000:F 98101;",
         "98101:6000;98102:4000;"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Item);
        // A fresh document for each item, while the stored obligations are shared: 98101 is linked
        // by three of the items.
        Document();
        f->MakeLinkSertarCEC(c.Item);
        EXPECT_EQ(Linii().toStdString(), c.Linii);
        EXPECT_EQ(Generale().toStdString(), c.Generale);
        EXPECT_EQ(Obligatii().toStdString(), c.Obligatii);
        EXPECT_EQ(Stingeri().toStdString(), c.Stingeri);
        Inchide();
    }
}

// The two links call for different counterpart kinds, 0 for the supplier's 100 and 1 for the
// client's 410, so one item has to be split into two lines: 700 and 300. Their general records get
// meanings 300 and 420.
TEST_F(SertarTrezor, AnIssuedNotePaysTheSupplierAndReturnsTheClientsAdvanceOnTwoLines)
{
    Obligatie(98201, 100, 2, 700, 700);
    Obligatie(98202, 410, 5, 300, 300);
    Item(985, 2, 1000, {{98201, 700}, {98202, 300}});
    Document();
    f->MakeLinkSertarCEC(985);
    EXPECT_EQ(Linii().toStdString(), "0:0:70000:Furnizor :|Client Unu:CEC;0:1:30000:Retur :|Client Unu:CEC;");
    EXPECT_EQ(Generale().toStdString(), "300:0;420:0;");
}

TEST_F(SertarTrezor, ASettledAdvanceCarriesItsShareOfTheVATLeft)
{
    // advances collected, VAT 95.00 each, of which another document already settled 100.00 with 19.00 of VAT: the
    // first keeps a rest of 500.00, the second none
    Obligatie(98301, 410, 5, 600, 600, 95);
    Obligatie(98302, 410, 5, 100, 100, 95);
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie, tva) VALUES "
               "(98309, 30, 1, 0, 1, 420, 19)");
    // The earlier settling obligation. It belongs to general record 98309, whose VAT of 19 is what
    // has already been used.
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest) VALUES "
               "(98309, 98309, 9801, 420, 5, 100, 0)");
    // Both advances are inserted with their full rest; storing these settlements is what brings
    // the rests down, as the check below confirms.
    a->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
               "(98309, 98301, 98309, 100), (98310, 98302, 98309, 100)");
    // 95 - 19 leaves 76 of VAT on a rest of 500, and 250 is half of that rest, so the line carries
    // 38.00.
    Item(986, 2, 250, {{98301, 250}});
    // Here the rest is 0, so there is nothing to take a share of, and the expected VAT is 0.
    Item(987, 2, 250, {{98302, 250}});
    // Checks the starting point first: 600 - 100 and 100 - 100. Without these rests the VAT
    // figures below would mean nothing.
    EXPECT_EQ(Scalar(a, "SELECT string_agg(rest::numeric(15,2)::text, ',' ORDER BY codobligpif) FROM obligpif "
                        "WHERE codobligpif IN (98301, 98302)")
                  .toStdString(),
              "500.00,0.00");
    for (const auto &[item, tva] : {std::pair{986, "3800"}, std::pair{987, "0"}})
    {
        SCOPED_TRACE(item);
        Document();
        f->MakeLinkSertarCEC(item);
        EXPECT_EQ(Generale().toStdString(), "420:" + std::string(tva) + ";");
        Inchide();
    }
}

TEST_F(SertarTrezor, TheSameItemIsRefusedTheSecondTime)
{
    Obligatie(98401, 200, 3, 600, 600);
    Item(988, 1, 600, {{98401, 600}});
    Document();
    // Stands in for the picker's chosen rows; the item's code is the one column supplied.
    TMemTable ales;
    ales.FieldDefs().Add("CODSERTAR", ftInteger);
    ales.CreateDataSet();
    ales.AppendRecord({988});
    // Character 13 is Enter, the key that confirms the choice.
    QChar key(13);
    bool alege = true;
    f->OnSelectSertar(key, &ales, alege);
    // The first choice must pass silently, so that the message checked later can come from the
    // second alone.
    EXPECT_TRUE(mesaje.empty());
    f->OnSelectSertar(key, &ales, alege);
    EXPECT_EQ(Mesaje(), SertarMesajAfisat("Ai mai selectat acest sertar de CEC-uri").toStdString());
    // Still a single line of 600.00: the refused choice added nothing.
    EXPECT_EQ(Linii().toStdString(), "1:0:60000:Client :|Client Unu:CEC;");
}
