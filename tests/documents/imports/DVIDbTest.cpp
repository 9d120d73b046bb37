// The customs import's data module over the sandbox: a new document's defaults by firm constant and view, the
// defaults of its rows, the local indexes, an import with every level of lines saved and read back equal by
// another session and deleted, the state the save copies into the notes, the refused deletes, the receipt numbers
// two sessions take, what follows a save, the browse and lookup texts, and the transport distribution state.
#include "documents/imports/NDVIDB.h"
#include "documents/imports/NTransportDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/BarCodeManager.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The tests drive one global module, DVIDB, through its header table: Modul() allocates it and
// opens the header, NetAppend() or DeschideDVI() brings in a document, the detail tables are
// filled under negative temporary keys, and NetPost() or NetCancel() ends the work. Between
// documents a test closes the header and releases the module, so that the next one starts from
// fresh state. Functions that take no connection work on Qlv32_MainSQLConnection, which is why
// tests of a second session point it there and then put the first connection back. Results are
// checked both in the module's tables and by plain SQL.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// A message as the box shows it: "##" and "#" break the line.
std::string Afisat(const String &Text)
{
    // The replacement works in place, so it is done on a copy and the caller's text stays as it
    // was.
    String t = Text;
    // The double mark goes first: "a ## b" becomes one break. With the single mark first, the same
    // text would give two breaks in a row and no longer equal the caption of the box.
    return t.replace("##", "\r").replace("#", "\r").toStdString();
}

// Fixture for the tests of the import module. It works in subunit 1792 with its own books of
// notes, keeps the helpers that open the module and fill rows, and gives back the global subunit
// at the end, since that global outlives each test.
class DVIDb : public DocTests
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below already run on its connection.
        DocTests::SetUp();
        SetMachete();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // The subunit is held in three places: the program's global, the variables of the
        // connection and the server's session package. They are set together so that values chosen
        // by the client and rows chosen by SQL agree on 1792.
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        // the books of receipt notes (template 41) and delivery notes (template 40)
        for (int m : {41, 40})
        {
            // Each %1 takes the template number, so template 41 gives book 1741 with symbol B41
            // and numbers 1 to 50. Tests rely on the code 1741 for receipt notes.
            Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                         "subunitatea) VALUES (17%1, 'B%1', 'Carnet %1', 'B%1', 1, 50, 0, 1792)")
                     .arg(m));
            // This row ties the book to its template; a new receipt note is later expected to
            // carry book 1741 without the test naming it.
            Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (17%1, 17%1, %1)").arg(m));
            // The whole range 1 to 50 starts out free, which is where the numbers of the notes
            // posted by the tests come from.
            Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), "
                         "17%1, 1, 50)")
                     .arg(m));
        }
        InstallQlvMultiLangDlgHooks();
    }
    void TearDown() override
    {
        // Runs until the pointer is null, so a test that stopped at a failed assertion with the
        // module still allocated leaves nothing open for the next one. The loop ends only because
        // releasing eventually clears DVIDB.
        while (DVIDB)
        {
            // The header is closed before its module goes, the same order the tests use
            // themselves.
            if (DVIDB->IntrTable->Active())
                DVIDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(DVIDB);
        }
        // The module is gone by now, so nothing of it still uses the connection when the base
        // class takes its part down.
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // The global subunit found at set-up, written back at tear-down.
    int64_t oldSub = 0;

    // The module of the connection with its header opened over the list (or the view given).
    TDVIDB *Modul(TQlvSQLConnection *c = nullptr, TQlvDBDataViewInfo *TDVIDB::*View = &TDVIDB::V_LISTA_DVI)
    {
        // Without a connection given, the module works on the fixture's own. The result lands in
        // the global DVIDB, which T(), H() and most tests read.
        TQlvDBModule::AllocModule(DVIDB, &TDVIDB::Make, c ? c : a);
        // The view comes as a pointer to member because the module, and so the view object, exists
        // only after the allocation above.
        TDataSet *lista = (DVIDB->*View)->GetView(5);
        // The list is opened before the header that is read over it, and only if it isn't open
        // already.
        if (!lista->Active())
            lista->Open();
        DVIDB->IntrTable->Open();
        // Tests cancel documents without queueing an answer for a message box, so the flag is set
        // on each header opened here.
        DVIDB->IntrTable->SkipCancelMess = true;
        return DVIDB;
    }
    // Opens a second connection with the same user, subunit and working month (January 2024) as
    // the tests expect. The client variables and the server's session package are both filled,
    // because neither is derived from the other here.
    TQlvSQLConnection *Sesiune()
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        b->VS.g_UserID = 1;
        b->VS.g_Subunitate = 1792;
        b->ExecSQL("SELECT pkg_globals_setuserid(1)");
        b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        b->ExecSQL("SELECT pkg_globals_setsubunitate(1792)");
        return b;
    }
    // Reads the global at each call, so it follows a module that was released and allocated again.
    // It must not be called while DVIDB is null.
    static TQlvDBMasterTable *T() { return DVIDB->IntrTable; }
    // Header value at a position, read as 64 bits so that document codes are not cut.
    static int64_t H(int32_t Pos) { return T()->Fields(Pos)->AsLargeInt(); }
    // The next message box: its text kept, answered with OK, Yes or No.
    void Raspunde(Mesaj &m, int Buton = mbOK)
    {
        // The handler runs later, when the box appears. It must therefore be queued before the
        // action that shows the box, and the message object, captured by reference, must still
        // exist then.
        h.ExpectModal(
            [&m, Buton, this](TCustomForm &form)
            {
                // The cast to a reference throws if another kind of window turns up, so an
                // unexpected form can't pass for the message.
                auto &f = dynamic_cast<TMessageForm &>(form);
                m.text = f.MsgLAbel->Caption();
                // Yes and No have to be asked for; whatever else is passed presses OK.
                h.Click(Buton == mbYes ? f.BtnDa : Buton == mbNo ? f.BtnNu : f.BtnOk);
            });
    }
    // A row appended to a detail table with its temporary key and the values given.
    static void Rand(TDataSet *d, int64_t Cheie, std::initializer_list<std::pair<int, Variant>> Valori)
    {
        // The appended row stays the current one after the post, and rows of a dependent table
        // added next attach to it. The order of the calls in a test therefore decides which parent
        // a child row gets.
        d->Append();
        d->Fields(0)->SetAsLargeInt(Cheie);
        // The values are written after the key and after the defaults set by the append, so they
        // override the defaults. An empty Variant leaves the field null.
        for (const auto &[pos, v] : Valori)
            d->Fields(pos)->SetValue(v);
        d->Post();
    }
    // Every row of a table, every column, as text in key order.
    static std::vector<std::string> Randuri(TQlvDBDetailTable *t, bool FaraCheie = false)
    {
        std::vector<std::string> r;
        // Detail tables show the rows of the current parent; without this the list would hold just
        // one parent's rows. The filter is not put back afterwards.
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next())
        {
            std::string s;
            // Column 0 is the key. It is left out on request, for comparing rows whose keys may
            // differ.
            for (int i = FaraCheie ? 1 : 0; i < t->FieldCount(); ++i)
                s += t->Fields(i)->AsString().toStdString() + "|";
            r.push_back(s);
        }
        // Sorting the texts makes two reads comparable whatever order the rows were stored or
        // fetched in.
        std::sort(r.begin(), r.end());
        return r;
    }
};

// The three overloads are picked by the type of the literal: 1LL, 2.0 or "=". A plain int would be
// ambiguous between the whole and the floating version, hence the LL suffixes and casts in the
// tests.
Variant V(long long v)
{
    return Variant(v);
}
Variant V(double v)
{
    return Variant(v);
}
Variant V(const char *v)
{
    return Variant(String(v));
}

// ---- new header ---------------------------------------------------------------------------------------------------

TEST_F(DVIDb, ANewHeaderTakesItsDefaultsFromTheFirmConstantsEachCaseOneConstant)
{
    // The constants start neutral, and each case below turns on one and puts it back to "0", so a
    // difference in the new header can come from that constant alone.
    Constant(95001, "ImplicitTaxInversa", "0");
    Constant(95002, "ImplicitIntracomunit", "0");
    Constant(95003, "BlocajIntrari", "0");
    Constant(95004, "ExclusPlata", "0");
    Constant(95005, "MemoZiIntrari", "0");
    Constant(95006, "CValSuplimDVI", "7711");
    Constant(95007, "CCheltVama", "6028");
    Constant(95008, "CTVAVama", "4426x");
    Holder();
    // One case: the constant to change (code 0 changes none) and the four header values expected.
    // For reverse charge the mapping is not one to one: 1 gives VAT type 2, 3 gives 4, while 2
    // falls back to 1, the same as no constant.
    struct Caz
    {
        const char *nume;
        int cod;
        const char *simbol, *valoare;
        int tipTVA, tipTranz, blocat, exclus;
    } cazuri[] = {
        {"no constant set", 0, "", "", 1, 3, 0, 0},
        {"reverse charge 1", 95001, "ImplicitTaxInversa", "1", 2, 3, 0, 0},
        {"reverse charge 3", 95001, "ImplicitTaxInversa", "3", 4, 3, 0, 0},
        {"reverse charge 2", 95001, "ImplicitTaxInversa", "2", 1, 3, 0, 0},
        {"intra-community", 95002, "ImplicitIntracomunit", "1", 1, 2, 0, 0},
        {"inputs blocked", 95003, "BlocajIntrari", "1", 1, 3, 1, 0},
        {"excluded from payment", 95004, "ExclusPlata", "1", 1, 3, 0, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (c.cod)
            SetConstant(c.cod, c.simbol, c.valoare);
        // This constant is held as an object in a member of KConst, so it is fetched again after
        // the change; otherwise the module could go on reading the object of the previous case.
        KConst->K_BlocajIntrari = KConst->GetConstObj("BlocajIntrari", true);
        Modul();
        T()->NetAppend();
        EXPECT_EQ(H(fINTRARI_TipDoc), 5);
        EXPECT_EQ(H(fINTRARI_TipTVA), c.tipTVA);
        EXPECT_EQ(H(fINTRARI_TipTranzactie), c.tipTranz);
        EXPECT_EQ(H(fINTRARI_Blocat), c.blocat);
        EXPECT_EQ(H(fINTRARI_ExclusPlata), c.exclus);
        // Three flags checked as digits of one number: 100 means Operat 1, Anulat 0, Moneda 0. A
        // new document thus starts posted, not cancelled and in currency 0.
        EXPECT_EQ(H(fINTRARI_Operat) * 100 + H(fINTRARI_Anulat) * 10 + H(fINTRARI_Moneda), 100);
        EXPECT_EQ(H(fINTRARI_Curs), 1);
        // Year and month are joined as 2024 * 100 + 1 = 202401, the working month and not today's
        // date.
        EXPECT_EQ(H(fINTRARI_An) * 100 + H(fINTRARI_Luna), 202401);
        EXPECT_EQ(H(fINTRARI_Subunitate), 1792);
        EXPECT_EQ(T()->Fields(fINTRARI_PrefixDoc)->AsString(), QlvMachete[5].Prefix);
        EXPECT_EQ(H(fINTRARI_TipFactura), 0) << "not started from the view over delivery notes";
        // exactly one customs header, with the month's customs accounts (a non-numeric one reads 0)
        ASSERT_EQ(DVIDB->DVI->RecordCount(), 1);
        // The three accounts come from the constants set at the start: 6028 and 7711 as typed, and
        // 0 for the text "4426x".
        EXPECT_EQ(DVIDB->DVI->Fields(fDVI_ContChelt)->AsLargeInt(), 6028);
        EXPECT_EQ(DVIDB->DVI->Fields(fDVI_ContTVA)->AsLargeInt(), 0);
        EXPECT_EQ(DVIDB->DVI->Fields(fDVI_ContSuplim)->AsLargeInt(), 7711);
        // Digits again: TipImport 0, TaxeIncluse 1 and FisaVama 1 give 0 * 100 + 1 * 10 + 1 = 11.
        EXPECT_EQ(DVIDB->DVI->Fields(fDVI_TipImport)->AsInteger() * 100 + DVIDB->DVI->Fields(fDVI_TaxeIncluse)->AsInteger() * 10 +
                      DVIDB->DVI->Fields(fDVI_FisaVama)->AsInteger(),
                  11);
        // Cancel, close and release, in that order, so that the next case allocates a module which
        // has not seen this case's constants.
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(DVIDB);
        if (c.cod)
            SetConstant(c.cod, c.simbol, "0");
    }
    // the date of the last document only once a document was dated in the session
    SetConstant(95005, "MemoZiIntrari", "1");
    // A zero date stands for a session in which no document was dated yet; the second value is an
    // ordinary day that must come back unchanged.
    for (double zi : {0.0, double(EncodeDate(2024, 1, 9))})
    {
        Modul();
        // Set after the module is allocated and before the append, because the append is where the
        // remembered date is used.
        DVIDB->LastDate = zi;
        T()->NetAppend();
        // Null is expected exactly when there is no remembered date, so the zero never reaches the
        // field as a real day.
        EXPECT_EQ(T()->Fields(fINTRARI_DataDoc)->IsNull(), zi == 0);
        if (zi != 0)
        {
            EXPECT_EQ(double(T()->Fields(fINTRARI_DataDoc)->AsDateTime()), zi);
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(DVIDB);
    }
}

// Both views run through the same steps, and only the view the header is told about differs. The
// flag on the module and invoice type 10 on the header must change together, since one drives the
// module and the other is what gets stored.
TEST_F(DVIDb, OnlyADocumentStartedFromTheViewOverDeliveryNotesIsACustomsDeclarationWithoutReceipts)
{
    Holder();
    for (auto view : {&TDVIDB::ViewMareFaraNIR, &TDVIDB::ViewMare})
    {
        Modul(nullptr, view);
        // Opening the list alone is not enough: the header learns which view the document starts
        // from through this call, and it must come before the append.
        T()->SetCurrentView(GetDataViewProps((DVIDB->*view)->GetView(5)));
        T()->NetAppend();
        const bool faraNir = view == &TDVIDB::ViewMareFaraNIR;
        EXPECT_EQ(DVIDB->DVIFaraNir, faraNir);
        if (faraNir)
        {
            EXPECT_EQ(H(fINTRARI_TipFactura), 10);
        }
        else
        {
            EXPECT_EQ(H(fINTRARI_TipFactura), 0);
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(DVIDB);
    }
}

// ---- rows -------------------------------------------------------------------------------------------------------------

TEST_F(DVIDb, AReceiptNoteTakesTheCustomsDayInTheWorkingMonth)
{
    // Customs day, working year and month, and the day expected for the note. The day of the month
    // is kept and moved into the working month: 15 March becomes 15 April. Day 31 does not exist
    // in April, and the result is then 1 April, not 30 April. Zero means no date and stays zero.
    const struct
    {
        const char *nume;
        TDateTime vama;
        int an, luna;
        TDateTime nir;
    } cazuri[] = {
        {"31 March in April", EncodeDate(2024, 3, 31), 2024, 4, EncodeDate(2024, 4, 1)},
        {"15 March in April", EncodeDate(2024, 3, 15), 2024, 4, EncodeDate(2024, 4, 15)},
        {"same month", EncodeDate(2024, 4, 30), 2024, 4, EncodeDate(2024, 4, 30)},
        {"no customs date", 0, 2024, 4, 0},
    };
    for (const auto &c : cazuri)
    {
        EXPECT_EQ(double(DataNirDinDVI(c.vama, c.an, c.luna)), double(c.nir)) << c.nume;
    }
    // through the module: the customs header of the open document, the working month January 2024
    Holder();
    // From here the rule is checked through the module, which takes the customs day from the
    // customs header and the month from the session.
    Modul();
    T()->NetAppend();
    TQlvDBDetailTable *nir = DVIDB->NIR;
    nir->Append();
    // With no customs date the field stays null instead of receiving the zero date.
    EXPECT_TRUE(nir->Fields(fNIR_DataNir)->IsNull()) << "no customs date yet";
    EXPECT_EQ(nir->Fields(fNIR_TipNir)->AsInteger(), 5);
    // The book of template 41 made in the set-up for this subunit, found without the test naming
    // it.
    EXPECT_EQ(nir->Fields(fNIR_CarnetNir)->AsLargeInt(), 1741);
    nir->Cancel();
    // The customs header row exists since the append of the document, so it is edited, not added.
    DVIDB->DVI->Edit();
    DVIDB->DVI->Fields(fDVI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 15));
    DVIDB->DVI->Post();
    nir->Append();
    // 15 December 2023 in working month January 2024 gives 15 January 2024; the year changes along
    // with the month.
    EXPECT_EQ(double(nir->Fields(fNIR_DataNir)->AsDateTime()), double(EncodeDate(2024, 1, 15)));
    nir->Cancel();
    T()->NetCancel();
}

// A serial row copies from the stock line that is current when it is appended: its key, its parity
// and its expiry date. The starting quantity depends on the serial type, 1 for type 1 and 0 for
// type 2.
TEST_F(DVIDb, ASerialRowStartsTypedInTheDocumentWithTheStockLinesExpiry)
{
    Holder();
    Modul();
    T()->NetAppend();
    for (int tipSerie : {1, 2})
    {
        SCOPED_TRACE(tipSerie);
        Rand(DVIDB->NirStoc, -tipSerie,
             {{fNIRSTOC_TipSerie, V((long long)tipSerie)}, {fNIRSTOC_Paritate, V(1.5)}, {fNIRSTOC_TG, Variant()}});
        // Only the first stock line gets an expiry date. The null dates expected for the second
        // therefore come from a stock line without one, not from its serial type.
        if (tipSerie == 1)
        {
            DVIDB->NirStoc->Edit();
            DVIDB->NirStoc->Fields(fNIRSTOC_TG)->SetAsDateTime(EncodeDate(2025, 6, 30));
            DVIDB->NirStoc->Post();
        }
        TQlvDBDetailTable *s = DVIDB->NirSer;
        s->Append();
        // The parent key is the current stock line's temporary key, -1 or -2; the test never
        // writes it.
        EXPECT_EQ(s->Fields(fNIRSER_CodNirStoc)->AsLargeInt(), -tipSerie);
        // Minus one marks a serial that has no stored code yet.
        EXPECT_EQ(s->Fields(fNIRSER_CodSerie)->AsInteger(), -1);
        EXPECT_EQ(s->Fields(fNIRSER_Stare)->AsInteger(), 1);
        EXPECT_EQ(s->Fields(fNIRSER_CantNir)->AsInteger(), tipSerie == 1 ? 1 : 0);
        EXPECT_EQ(s->Fields(fNIRSER_Paritate)->AsFloat(), 1.5);
        EXPECT_EQ(s->Fields(fNIRSER_TG)->IsNull(), tipSerie != 1);
        EXPECT_EQ(s->Fields(fNIRSER_TG1)->IsNull(), tipSerie != 1);
        if (tipSerie == 1)
        {
            EXPECT_EQ(double(s->Fields(fNIRSER_TG1)->AsDateTime()), double(EncodeDate(2025, 6, 30)));
        }
        s->Cancel();
    }
    T()->NetCancel();
}

// The position constants are compared with the server's catalogue, so a column added or moved in a
// working table fails here and not as a value written silently into the wrong field. Most tables
// are checked near their last column, where a shift of earlier ones shows.
TEST_F(DVIDb, TheWorkingTablesHaveTheirColumnsAtTheNamedPositions)
{
    const struct
    {
        const char *tabela;
        int pozitie;
        const char *coloana;
    } cazuri[] = {
        {"TMP_INTRARI", fINTRARI_DataDoc, "DATADOC"},      {"TMP_INTRARI", fINTRARI_ET_STATUS, "ET_STATUS"},
        {"TMP_INTRARI1", fINTRARI1_CodCentralizare, "CODCENTRALIZARE"},
        {"TMP_DVI", fDVI_ValTotala, "VALTOTALA"},          {"TMP_DVI1", fDVI1_CodIntr1, "CODINTR1"},
        {"TMP_DVI1", fDVI1_InfoSuplim, "INFOSUPLIM"},      {"TMP_DVI1", fDVI1_CodAccizeDVI, "CODACCIZEDVI"},
        {"TMP_NIR", fNIR_CodIoArtImplicit, "CODIOARTIMPLICIT"},
        {"TMP_NIRSTOC", fNIRSTOC_TipCatPretVanz, "TIPCATPRETVANZ"},
        {"TMP_NIRSER", fNIRSER_NrCertif, "NRCERTIF"},      {"TMP_LIVR", fLIVR_Exportat, "EXPORTAT"},
        {"TMP_LIVRTOT", fLIVRTOT_CustodieIntrare, "CUSTODIEINTRARE"},
        {"TMP_LIVR1", fLIVR1_SerieLot, "SERIELOT"},        {"TMP_LIVRVAL", fLIVRVAL_TVANeex, "TVANEEX"},
        {"TMP_GENERAL", fGENERAL_Subunitatea, "SUBUNITATEA"},
        {"TMP_OBLIGPIF", fOBLIGPIF_ObiectTranzStins, "OBIECTTRANZSTINS"},
        {"TMP_STINGERE", fSTINGERE_ProcStopaj, "PROCSTOPAJ"},
        {"TMP_INTRLINK", fINTRLINK_SubunitAviz, "SUBUNITAVIZ"},
        {"TMP_INTRLINK_INITIAL", fINTRLINK_SubunitAviz, "SUBUNITAVIZ"},
        {"TMP_IOPARTDOC", fIOPARTDOC_Tip, "TIP"},          {"TMP_INVOICE1EXT", fINVOICE1EXT_CodIntr1, "CODINTR1"},
        {"TMP_INVOICEEXT_INI", fINVOICEEXT_CodIntr, "CODINTR"},
    };
    // Runs before the catalogue is read: the cast to regclass below raises an error if a working
    // table does not exist in this session.
    Exec("SELECT pkg_dvi_empty_dvi_temptables()");
    for (const auto &c : cazuri)
    {
        // The constants count columns from 0 and the catalogue from 1, hence the + 1. Dropped
        // columns keep their number in the catalogue, so they are excluded by name lookup and give
        // an empty text that matches no expected name.
        const String n = Val(
            QString("SELECT upper(attname) FROM pg_attribute WHERE attrelid = 'pg_temp.%1'::regclass AND attnum = %2 "
                    "AND NOT attisdropped")
                .arg(String(c.tabela).toLower())
                .arg(c.pozitie + 1));
        EXPECT_EQ(n.toStdString(), c.coloana) << c.tabela;
    }
}

// ---- save, read back, delete --------------------------------------------------------------------------------------

TEST_F(DVIDb, AnImportWithEveryLevelOfLinesReadsBackEqualInANewSessionAndDeletes)
{
    Holder();
    Modul();
    T()->NetAppend();
    // A new document starts counting its lines from zero; the loops below rely on it when they
    // expect 1, 2 and 3.
    EXPECT_EQ(DVIDB->LastIntr1IndexLocal, 0);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(5101);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fINTRARI_ValDoc)->SetAsFloat(1234.5);
    // The apostrophe is deliberate test data: the text must survive being saved and come back the
    // same.
    T()->Fields(fINTRARI_Obs)->SetAsString("Import d'utilaje");
    DVIDB->DVI->Edit();
    DVIDB->DVI->Fields(fDVI_NrDoc)->SetAsInteger(77);
    DVIDB->DVI->Fields(fDVI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
    DVIDB->DVI->Fields(fDVI_ValSuplim)->SetAsFloat(12.5);
    DVIDB->DVI->Post();
    TQlvDBDetailTable *l = DVIDB->Intrari1;
    // Two invoice lines with keys -1 and -2 and quantities 2.5 and 5. The local index is checked
    // straight after the append, before any value is written, so it can only be a default.
    for (int i = 1; i <= 2; ++i)
    {
        l->Append();
        EXPECT_EQ(l->Fields(fINTRARI1_IndexLocal)->AsInteger(), i) << "a new document's lines count from 1";
        l->Fields(fINTRARI1_CodIntr1)->SetAsInteger(-i);
        l->Fields(fINTRARI1_TipLinie)->SetAsString("=");
        l->Fields(fINTRARI1_CodObiect)->SetAsInteger(1);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(i * 2.5);
        l->Fields(fINTRARI1_PU)->SetAsFloat(10.125);
        l->Fields(fINTRARI1_DenObiect)->SetAsString("Articol " + IntToStr(i));
        l->Post();
    }
    // A link row hangs on invoice line -1 by its temporary key. The save has to replace that key
    // together with the line's own.
    DVIDB->IntrLink->Append();
    DVIDB->IntrLink->Fields(fINTRLINK_CodIntr1)->SetAsInteger(-1);
    DVIDB->IntrLink->Fields(fINTRLINK_CodLinieAviz)->SetAsInteger(4242);
    DVIDB->IntrLink->Post();
    TQlvDBDetailTable *d1 = DVIDB->DVI1;
    // Three customs lines over two invoice lines: the first two split line -1, the third belongs
    // to line -2 and has a negative quantity, so signs are covered too.
    for (int i = 1; i <= 3; ++i)
    {
        d1->Append();
        EXPECT_EQ(d1->Fields(fDVI1_IndexLocal)->AsInteger(), i);
        EXPECT_EQ(d1->Fields(fDVI1_TipLinie)->AsString(), "=");
        d1->Fields(fDVI1_CodDVI1)->SetAsInteger(-i);
        d1->Fields(fDVI1_CodIntr1)->SetAsInteger(i == 3 ? -2 : -1);
        d1->Fields(fDVI1_Cant)->SetAsFloat(i == 3 ? -1 : 2);
        d1->Fields(fDVI1_PretImport)->SetAsFloat(11.0625);
        d1->Fields(fDVI1_InfoSuplim)->SetAsString("vama " + IntToStr(i));
        d1->Post();
    }
    // Two notes, each with one stock line and two serials. Both stock lines come from invoice line
    // -1, but each from its own customs line, -1 or -2, so a link mixed up by the save would show.
    for (int n = 1; n <= 2; ++n)
    {
        DVIDB->NIR->Append();
        DVIDB->NIR->Fields(fNIR_CodNir)->SetAsInteger(-n);
        DVIDB->NIR->Fields(fNIR_Gest)->SetAsInteger(n);
        DVIDB->NIR->Post();
        Rand(DVIDB->NirStoc, -n,
             {{fNIRSTOC_CodNir, V((long long)-n)}, {fNIRSTOC_CodIntr1, V(-1LL)}, {fNIRSTOC_CodDVI1, V((long long)-n)},
              {fNIRSTOC_CantNir, V(2.0)}, {fNIRSTOC_TipSerie, V(1LL)}, {fNIRSTOC_Pret, V(11.0625)},
              {fNIRSTOC_Denobiect, V("Articol 1")}, {fNIRSTOC_IndexMaster, V((long long)n)},
              {fNIRSTOC_CodObiect, V(1LL)}, {fNIRSTOC_Rest, V(2.0)}});
        // The serials get keys -11, -12, -21 and -22 and serial codes 9511, 9512, 9521 and 9522.
        // Their stock line is not written: it is taken from the current one, appended just above.
        for (int s = 1; s <= 2; ++s)
        {
            DVIDB->NirSer->Append();
            DVIDB->NirSer->Fields(fNIRSER_CodNirSer)->SetAsInteger(-(n * 10 + s));
            DVIDB->NirSer->Fields(fNIRSER_CodSerie)->SetAsInteger(9500 + n * 10 + s);
            DVIDB->NirSer->Post();
        }
    }
    // The delivery side is a chain, header to total to line to value, each pointing at the one
    // before by temporary key -1. The delivery line also points at invoice line -2 and customs
    // line -3, a pair the notes don't use.
    DVIDB->Livr->Append();
    DVIDB->Livr->Fields(fLIVR_CodLivr)->SetAsInteger(-1);
    DVIDB->Livr->Post();
    Rand(DVIDB->LivrTot, -1, {{fLIVRTOT_CodLivr, V(-1LL)}, {fLIVRTOT_Cant, V(1.0)}, {fLIVRTOT_CodObiect, V(1LL)}});
    Rand(DVIDB->Livr1, -1,
         {{fLIVR1_CodLivr, V(-1LL)}, {fLIVR1_CodLivrTot, V(-1LL)}, {fLIVR1_CodIntr1, V(-2LL)}, {fLIVR1_CodDVI1, V(-3LL)},
          {fLIVR1_Cant, V(1.0)}});
    Rand(DVIDB->LivrVal, -1, {{fLIVRVAL_CodLivr1, V(-1LL)}, {fLIVRVAL_PretInreg, V(9.5)}});
    // The obligation group is given its document type but no document code, since that code
    // doesn't exist before the save; the query on coddoc further down checks that it was filled
    // in.
    Rand(DVIDB->General, -1, {{fGENERAL_TipDoc, V(5LL)}, {fGENERAL_Moneda, V(0LL)}});
    // Two obligations in the same group -1, one with a due date and partner and one with neither,
    // so that null fields are compared as well.
    Rand(DVIDB->ObligPIF, -1,
         {{fOBLIGPIF_CodGeneral, V(-1LL)}, {fOBLIGPIF_Valoare, V(1234.5)}, {fOBLIGPIF_CodPart, V(1LL)},
          {fOBLIGPIF_Termen, Variant(EncodeDate(2024, 2, 11))}, {fOBLIGPIF_TVA, V(0.0)}});
    Rand(DVIDB->ObligPIF, -2, {{fOBLIGPIF_CodGeneral, V(-1LL)}, {fOBLIGPIF_Valoare, V(12.5)}, {fOBLIGPIF_TVA, V(0.0)}});
    T()->NetPost();
    // A positive code shows that the save replaced the temporary key. Without it the rest of the
    // test has nothing to read, hence the assertion that stops here.
    const int64_t cod = H(fINTRARI_CodIntr);
    ASSERT_GT(cod, 0);
    // before the save the notes took the header's state
    EXPECT_EQ(DVIDB->NIR->Fields(fNIR_Operat)->AsInteger(), 1);
    EXPECT_EQ(DVIDB->Livr->Fields(fLIVR_Operat)->AsInteger(), 1);

    // a new session: every working table as the save left it, column by column
    std::vector<TQlvDBDetailTable *TDVIDB::*> tabele = {
        &TDVIDB::Intrari1, &TDVIDB::IntrLink, &TDVIDB::DVI, &TDVIDB::DVI1, &TDVIDB::NIR, &TDVIDB::NirStoc,
        &TDVIDB::NirSer, &TDVIDB::Livr, &TDVIDB::LivrTot, &TDVIDB::Livr1, &TDVIDB::LivrVal, &TDVIDB::General,
        &TDVIDB::ObligPIF};
    // The tables are copied as text while the saving module still holds them; after the release
    // this state can't be had again.
    std::vector<std::vector<std::string>> salvat;
    for (auto t : tabele)
        salvat.push_back(Randuri(DVIDB->*t));
    std::map<int, String> antetSalvat;
    for (int i = 0; i < T()->FieldCount(); ++i)
        antetSalvat[i] = T()->Fields(i)->AsString();
    // The saving module is released first, so that what is read next comes from the database
    // through the new connection and not from tables left in memory.
    T()->Close();
    TQlvDBModule::ReleaseModule(DVIDB);
    TQlvSQLConnection *b = Sesiune();
    // DeschideDVI takes no connection, so the main one is switched to the new session before the
    // call. The false opens the document without editing.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideDVI(cod, false));
    std::map<int, String> antet;
    for (int i = 0; i < T()->FieldCount(); ++i)
        antet[i] = T()->Fields(i)->AsString();
    std::vector<std::vector<std::string>> citit;
    for (auto t : tabele)
        citit.push_back(Randuri(DVIDB->*t));
    // The header is compared column by column, and a difference is reported under the name of its
    // field.
    for (const auto &[i, v] : antetSalvat)
        EXPECT_EQ(antet[i], v) << T()->Fields(i)->FieldName().toStdString();
    for (size_t i = 0; i < tabele.size(); ++i)
        EXPECT_EQ(citit[i], salvat[i]) << (DVIDB->*tabele[i])->Name().toStdString();
    // The counts back up the comparison: two empty tables would also be equal, so the expected
    // numbers of rows are asserted on their own.
    EXPECT_EQ(Randuri(DVIDB->Intrari1).size(), 2u);
    EXPECT_EQ(Randuri(DVIDB->DVI1).size(), 3u);
    EXPECT_EQ(Randuri(DVIDB->NIR).size(), 2u);
    EXPECT_EQ(Randuri(DVIDB->NirSer).size(), 4u);
    EXPECT_EQ(Randuri(DVIDB->ObligPIF).size(), 2u);
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString(), "Import d'utilaje");
    // links follow the new codes of their lines
    EXPECT_EQ(Val(QString("SELECT count(*) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN dvi1 d ON d.coddvi1 "
                          "= s.coddvi1 JOIN intrari1 l ON l.codintr1 = s.codintr1 WHERE n.codintr = %1")
                      .arg(cod)),
              "2");
    // The joins are inner ones, so a serial whose stock line key was not replaced by the stored
    // code would drop out. All four counted means each link holds.
    EXPECT_EQ(Val(QString("SELECT count(*) FROM nirser r JOIN nirstoc s ON s.codnirstoc = r.codnirstoc JOIN nir n ON "
                          "n.codnir = s.codnir WHERE n.codintr = %1")
                      .arg(cod)),
              "4");
    // Follows the whole delivery chain up to the header and across to the customs line. A single
    // count of 1 needs every key along it to match, including the header code repeated on the
    // delivery line.
    EXPECT_EQ(Val(QString("SELECT count(*) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livrtot t ON "
                          "t.codlivrtot = l1.codlivrtot JOIN livr l ON l.codlivr = t.codlivr AND l.codlivr = l1.codlivr "
                          "JOIN dvi1 d ON d.coddvi1 = l1.coddvi1 WHERE l.codintr = %1")
                      .arg(cod)),
              "1");
    // The group has no invoice code column to join on; it is tied to the document by type 5 and
    // document code.
    EXPECT_EQ(Val(QString("SELECT count(*) FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE "
                          "g.tipdoc = 5 AND g.coddoc = %1")
                      .arg(cod)),
              "2");
    // a third session reads what the second one read: the stored document is stable
    T()->Close();
    TQlvDBModule::ReleaseModule(DVIDB);
    TQlvSQLConnection *c = Sesiune();
    Qlv32_MainSQLConnection = c;
    ASSERT_TRUE(DeschideDVI(cod, false));
    // Compared with the second session's read, not with the save, so a value that changed on being
    // read would show here.
    for (const auto &[i, v] : antet)
        EXPECT_EQ(T()->Fields(i)->AsString(), v) << T()->Fields(i)->FieldName().toStdString();
    for (size_t i = 0; i < tabele.size(); ++i)
        EXPECT_EQ(Randuri(DVIDB->*tabele[i]), citit[i]) << (DVIDB->*tabele[i])->Name().toStdString();

    // editing continues the local indexes from the stored maxima
    T()->NetEdit();
    // The counters take the highest stored index, 2 for the invoice lines and 3 for the customs
    // lines. The next invoice line then gets 3 and can't collide with one already saved.
    EXPECT_EQ(DVIDB->LastIntr1IndexLocal, 2);
    EXPECT_EQ(DVIDB->LastDVI1IndexLocal, 3);
    DVIDB->Intrari1->Append();
    EXPECT_EQ(DVIDB->Intrari1->Fields(fINTRARI1_IndexLocal)->AsInteger(), 3);
    DVIDB->Intrari1->Cancel();
    // The edit is dropped before the delete, so the document is removed from its stored state.
    T()->NetCancel();

    T()->NetDelete();
    // Each text ends with the column that ties the table to the document; groups are tied by type
    // and code and need both conditions.
    for (const char *t : {"intrari WHERE codintr", "intrari1 WHERE codintr", "dvi WHERE codintr", "nir WHERE codintr",
                          "livr WHERE codintr", "general WHERE tipdoc = 5 AND coddoc"})
        EXPECT_EQ(Val(QString("SELECT count(*) FROM %1 = %2").arg(t).arg(cod)), "0") << t;
    // Serial rows carry no document code, and after the delete a join through the notes would find
    // nothing even if some were left. They are looked up by their own codes, 9511 to 9522.
    EXPECT_EQ(Val("SELECT count(*) FROM nirser WHERE codserie BETWEEN 9511 AND 9522"), "0");
    // The main connection is shared by the whole program, so it goes back to the fixture's own.
    Qlv32_MainSQLConnection = a;
}

// A serial typed in the import and one the generator handed out are stored by the save in the article's series,
// read so by another session; the save and the cancel let the generator's reservations go.
TEST_F(DVIDb, TypedAndGeneratedSerialsAreStoredByTheSaveAndTheirReservationsGo)
{
    Holder();
    Modul();
    T()->NetAppend();
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(5102);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fINTRARI_ValDoc)->SetAsFloat(20);
    // The quantities have to agree along the chain: 2 pieces on the invoice line, the customs line
    // and the stock line, and two serials of 1 piece each.
    Rand(DVIDB->Intrari1, -1,
         {{fINTRARI1_TipLinie, V("=")}, {fINTRARI1_CodObiect, V(1LL)}, {fINTRARI1_Cant, V(2.0)},
          {fINTRARI1_PU, V(10.0)}, {fINTRARI1_DenObiect, V("Articol 1")}});
    Rand(DVIDB->DVI1, -1, {{fDVI1_CodIntr1, V(-1LL)}, {fDVI1_Cant, V(2.0)}, {fDVI1_PretImport, V(10.0)}});
    Rand(DVIDB->NIR, -1, {{fNIR_Gest, V(1LL)}});
    Rand(DVIDB->NirStoc, -1,
         {{fNIRSTOC_CodNir, V(-1LL)}, {fNIRSTOC_CodIntr1, V(-1LL)}, {fNIRSTOC_CodDVI1, V(-1LL)},
          {fNIRSTOC_CantNir, V(2.0)}, {fNIRSTOC_TipSerie, V(1LL)}, {fNIRSTOC_Pret, V(10.0)},
          {fNIRSTOC_Denobiect, V("Articol 1")}, {fNIRSTOC_CodObiect, V(1LL)}, {fNIRSTOC_Rest, V(2.0)}});
    // Takes a serial from the generator before the save. Asking for it is what leaves the
    // reservation counted below.
    TCodeManager g(0, "Serie", bctEAN13, nserii, 1, "");
    const String generata = g.GetNext();
    int64_t cheie = 0;
    // The key is decreased before use, so the typed serial gets -1 and the generated one -2.
    // Neither row is given a serial code; finding or creating it is left to the save.
    for (const String &serie : {String("IMP-TASTAT-1"), generata})
        Rand(DVIDB->NirSer, --cheie,
             {{fNIRSER_CodNirStoc, V(-1LL)}, {fNIRSER_Serie, Variant(serie)}, {fNIRSER_CantNir, V(1.0)}});
    // Reservations are counted from another session, because their use is to be visible to others
    // while the document is still open.
    TQlvSQLConnection *b = Sesiune();
    auto rezervate = [&] { return Scalar(b, "SELECT count(*) FROM serielock"); };
    // One and not two: a typed serial makes no reservation, only the generated one does.
    EXPECT_EQ(rezervate(), "1");
    ASSERT_NO_THROW(T()->NetPost());
    const int64_t cod = H(fINTRARI_CodIntr);
    // The join to the article series shows that both serials received a real code and belong to
    // article 1. In the sorted text the generated one comes first because its digits sort before
    // the letters of the typed one.
    EXPECT_EQ(Scalar(b, QString("SELECT string_agg(ns.serie || ':' || ns.codobiect, ',' ORDER BY ns.serie) FROM "
                                "nirser r JOIN nserii ns ON ns.codserie = r.codserie JOIN nirstoc s ON s.codnirstoc = "
                                "r.codnirstoc JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = %1")
                            .arg(cod)),
              generata + ":1,IMP-TASTAT-1:1");
    EXPECT_EQ(rezervate(), "0") << "the save let the reservation go";
    T()->NetEdit();
    // A new generator, so the answer can't come from what the first one remembered; it has to
    // avoid the serial through what the save stored.
    TCodeManager g2(0, "Serie", bctEAN13, nserii, 1, "");
    EXPECT_NE(g2.GetNext(), generata) << "a stored serial is not handed out again";
    EXPECT_EQ(rezervate(), "1");
    T()->NetCancel();
    // The second reservation was never used by a row, so this covers the cancel path as the check
    // after the save covers the other.
    EXPECT_EQ(rezervate(), "0") << "the cancel let it go";
}

// The rules the cases pin down: notes copy posted and cancelled from the header, except that a
// constant can keep receipt notes unposted; the payment lock blocks the document unless it is
// excluded from payment; split delivery lines survive only in a document that is posted and not
// cancelled.
TEST_F(DVIDb, BeforeTheSaveTheNotesTakeTheHeadersStateAndAnUnpostedHeaderKeepsNoSplitDeliveries)
{
    Constant(95101, "LockAcceptatPlata", "0");
    Constant(95102, "NirIntrNeoperat", "0");
    Holder();
    // The first row of numbers is the input, header flags and then constants; the second is what
    // the handler must leave. In "payment lock", for example, lock 1 with exclus 0 gives blocat 1,
    // and the next case with exclus 1 gives 0.
    struct Caz
    {
        const char *nume;
        int operat, anulat, exclus, lock, nirNeoperat;
        int nirOperat, livrOperat, blocat, livr1;
    } cazuri[] = {
        {"posted", 1, 0, 0, 0, 0, 1, 1, 0, 1},
        {"unposted", 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"cancelled", 1, 1, 0, 0, 0, 1, 1, 0, 0},
        {"receipt notes may stay unposted", 1, 0, 0, 0, 1, 0, 1, 0, 1},
        {"payment lock", 1, 0, 0, 1, 0, 1, 1, 1, 1},
        {"payment lock, excluded from payment", 1, 0, 1, 1, 0, 1, 1, 0, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        SetConstant(95101, "LockAcceptatPlata", IntToStr(c.lock));
        // Kept off while the note is appended and turned on only just before the handler runs, so
        // the result shows what the save decides and not what the append proposed.
        SetConstant(95102, "NirIntrNeoperat", "0");
        Modul();
        T()->NetAppend();
        T()->Fields(fINTRARI_Operat)->SetAsInteger(c.operat);
        T()->Fields(fINTRARI_Anulat)->SetAsInteger(c.anulat);
        T()->Fields(fINTRARI_ExclusPlata)->SetAsInteger(c.exclus);
        // the note starts unposted; the save decides
        DVIDB->NIR->Append();
        DVIDB->NIR->Fields(fNIR_Operat)->SetAsInteger(0);
        DVIDB->NIR->Post();
        DVIDB->Livr->Append();
        // The delivery starts with the opposite of the header's state, so equality afterwards
        // proves that the handler wrote it.
        DVIDB->Livr->Fields(fLIVR_Operat)->SetAsInteger(1 - c.operat);
        DVIDB->Livr->Post();
        // A split delivery line with nothing but its key; only its survival matters here.
        Rand(DVIDB->Livr1, -5, {});
        SetConstant(95102, "NirIntrNeoperat", IntToStr(c.nirNeoperat));
        // The handler is called directly, without a save, so each case ends in a cancel and leaves
        // no stored document behind.
        DVIDB->IntrTableBeforeNetPost(nullptr);
        EXPECT_EQ(DVIDB->NIR->Fields(fNIR_Operat)->AsInteger(), c.nirOperat);
        EXPECT_EQ(DVIDB->NIR->Fields(fNIR_Anulat)->AsInteger(), c.anulat);
        EXPECT_EQ(DVIDB->Livr->Fields(fLIVR_Operat)->AsInteger(), c.livrOperat);
        EXPECT_EQ(DVIDB->Livr->Fields(fLIVR_Anulat)->AsInteger(), c.anulat);
        EXPECT_EQ(H(fINTRARI_Blocat), c.blocat);
        // The line has no delivery as parent and would be hidden by the parent filter, so the
        // filter comes off before counting.
        DVIDB->Livr1->SetFiltered(false);
        EXPECT_EQ(DVIDB->Livr1->RecordCount(), c.livr1);
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(DVIDB);
    }
}

// ---- refused deletes ------------------------------------------------------------------------------------------------

TEST_F(DVIDb, DeletesThatOtherRecordsForbidAreRefusedWithTheirMessages)
{
    // The rows are inserted by SQL and not through the module, which gives fixed codes and lets
    // the forbidding records exist without running the modules that normally make them. The same
    // numbers recur in different tables, where they are separate keys.
    Holder();
    // a stored import: a service line with deferred expenses, an article line, a line improving a fixed asset,
    // two stock lines with serials, a delivery made from one, fixed-asset descriptions from the other, and an
    // obligation group with two obligations, one settled
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, an, luna, operat, anulat, subunitate, subunitatea) VALUES "
         "(95500, 5, 1, 2024, 1, 0, 0, 1792, 1792)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, codmifix) VALUES (955001, 95500, 1, 'S', 0), "
         "(955002, 95500, 2, '=', 0), (955003, 95500, 3, '=', 7)");
    // Both the service line and the article line have a deferred expense, so the different outcome
    // further down depends on the line type alone.
    Exec("INSERT INTO cheltavans (codcheltavans, codintr1) VALUES (95501, 955001), (95502, 955002)");
    Exec("INSERT INTO imbmifixlink (codimbmifixlink, codintr1, codmifix) VALUES (95501, 955003, 7)");
    Exec("INSERT INTO dvi (coddvi, codintr) VALUES (95500, 95500)");
    Exec("INSERT INTO nir (codnir, codintr, tipnir) VALUES (95500, 95500, 5)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, tipserie, codobiect) VALUES (955001, 95500, 1, 1), "
         "(955002, 95500, 1, 1), (955003, 95500, 1, 1)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie) VALUES (955011, 955001, 1), (955021, 955002, 2), "
         "(955031, 955003, 3), (955032, 955003, 4)");
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 955001), "
         "('PKG_INTRARI_NR_LIVRARI_DIN_NIRSER', 955011)");
    Exec("INSERT INTO mifix (codmifix, tip) VALUES (95500, 'MF')");
    Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc) VALUES (95500, 95500, 955002)");
    // Two groups: 95500 holds obligations 955001 and 955002, 95501 holds only 955003. That covers
    // both a group that must stay and one that must go.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (95500, 5, 95500), (95501, 5, 95500)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare) VALUES (955001, 95500, 10), (955002, 95500, 20), "
         "(955003, 95501, 30)");
    // A settlement row on obligation 955001 is what makes it undeletable.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (95500, 955001, 0, 10)");
    Mesaj m;
    ASSERT_TRUE(DeschideDVI(95500, true)) << "opened for editing";
    // Finds a row by key in the whole table, with the parent filter off, and makes it current for
    // the delete that follows. A failed assertion inside leaves only this lambda and not the test,
    // though the failure is still recorded.
    auto la = [](TDataSet *d, int Pos, int64_t Cod)
    {
        d->SetFiltered(false);
        ASSERT_TRUE(d->Locate(d->Fields(Pos)->FieldName(), Variant(static_cast<long long>(Cod)), {}));
    };
    // a stock line delivered from, one with fixed-asset descriptions; a delivered serial
    la(DVIDB->NirStoc, fNIRSTOC_CodNirStoc, 955001);
    // One answer is queued for each refused delete, before it happens; the box text is read
    // afterwards from the same message object.
    Raspunde(m);
    EXPECT_THROW(DVIDB->NirStoc->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(), Afisat("Sunt livrari de la aceasta pozitie ## Nu poti sterge !"));
    la(DVIDB->NirStoc, fNIRSTOC_CodNirStoc, 955002);
    Raspunde(m);
    EXPECT_THROW(DVIDB->NirStoc->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(),
              Afisat("Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti sterge !"));
    la(DVIDB->NirSer, fNIRSER_CodNirSer, 955011);
    Raspunde(m);
    EXPECT_THROW(DVIDB->NirSer->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(), Afisat("Sunt livrari de la aceasta pozitie ## Nu poti sterge !"));
    // a stock line without deliveries takes its serials with it
    la(DVIDB->NirStoc, fNIRSTOC_CodNirStoc, 955003);
    DVIDB->NirStoc->Delete();
    DVIDB->NirSer->SetFiltered(false);
    EXPECT_EQ(DVIDB->NirSer->RecordCount(), 2);
    EXPECT_FALSE(DVIDB->NirSer->Locate("CODNIRSER", Variant(955031LL), {}));

    // the service line with deferred expenses asks (No keeps it); the article line never asks
    la(DVIDB->Intrari1, fINTRARI1_CodIntr1, 955001);
    Raspunde(m, mbNo);
    EXPECT_THROW(DVIDB->Intrari1->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(),
              Afisat("Articolul figureaza in evidenta cheltuielilor in avans# Stergerea acestui articol va avea ca "
                     "efect si stergerea acestor cheltuieli.# Continui stergerea ?"));
    // Declining keeps the row, so the abort must come before anything is removed.
    EXPECT_TRUE(DVIDB->Intrari1->Locate("CODINTR1", Variant(955001LL), {}));
    la(DVIDB->Intrari1, fINTRARI1_CodIntr1, 955002);
    DVIDB->Intrari1->Delete();
    // Nothing was queued for the article line, and nothing is left over from the earlier answers
    // either.
    EXPECT_EQ(h.PendingExpectations(), 0);
    // the settled improvement of a fixed asset
    la(DVIDB->Intrari1, fINTRARI1_CodIntr1, 955003);
    Raspunde(m);
    EXPECT_THROW(DVIDB->Intrari1->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(),
              Afisat("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti "
                     "sterge"));
    EXPECT_TRUE(DVIDB->ImbunatatireStinsa(955003));
    // Adding 2^32 leaves the lower 32 bits equal to 955003, so a code cut to 32 bits would answer
    // true here.
    EXPECT_FALSE(DVIDB->ImbunatatireStinsa(955003 + (int64_t(1) << 32))) << "a code above 32 bits is its own";

    // a settled obligation stays; one of two keeps the group; the group's only one takes it along
    la(DVIDB->ObligPIF, fOBLIGPIF_CodObligPIF, 955001);
    Raspunde(m);
    EXPECT_THROW(DVIDB->ObligPIF->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(),
              Afisat("Sunt tranzactii CASA/BANCA care sting aceasta obligatie de plata !## Nu o poti sterge !"));
    // The handler narrows the groups while it looks at one of them. A filter left behind after a
    // refusal would hide the other groups from the checks below and from the user.
    EXPECT_EQ(DVIDB->General->Filter().toStdString(), "") << "the group filter is always removed";
    la(DVIDB->ObligPIF, fOBLIGPIF_CodObligPIF, 955002);
    DVIDB->ObligPIF->Delete();
    // Obligation 955001 is still in group 95500, so both groups remain.
    EXPECT_EQ(DVIDB->General->RecordCount(), 2);
    la(DVIDB->ObligPIF, fOBLIGPIF_CodObligPIF, 955003);
    DVIDB->ObligPIF->Delete();
    // Obligation 955003 was the last of group 95501, so that group disappears with it.
    EXPECT_EQ(DVIDB->General->RecordCount(), 1);
    EXPECT_FALSE(DVIDB->General->Locate("CODGENERAL", Variant(95501LL), {}));
    // The deletes so far touched only the open edit. Cancelling them leaves the stored document
    // whole for the last check.
    T()->NetCancel();

    // the whole document, while descriptions exist
    Raspunde(m);
    // The refusal now concerns the whole document: one of its stock lines has fixed-asset
    // descriptions, and the header delete must stop before the server removes anything.
    EXPECT_THROW(T()->NetDelete(), EAbort);
    EXPECT_EQ(m.text.toStdString(),
              Afisat("Ai generat deja descrieri de Mijloace Fixe pornind de la acest document.## Nu-l poti sterge !"));
    EXPECT_EQ(Val("SELECT count(*) FROM intrari WHERE codintr = 95500"), "1");
}

TEST_F(DVIDb, AnInvoiceLineCodeAbove32BitsRemovesOnlyItsOwnLinks)
{
    Holder();
    Modul();
    T()->NetAppend();
    const int64_t mare = (int64_t(1) << 32) + 5;
    for (int64_t cod : {mare, int64_t(5)})
        Rand(DVIDB->IntrLink, cod, {{fINTRLINK_CodLinieAviz, V((long long)cod)}});
    DVIDB->StergeDinIntrLink(mare);
    EXPECT_EQ(DVIDB->IntrLink->Filter().toStdString(), "");
    ASSERT_EQ(DVIDB->IntrLink->RecordCount(), 1);
    DVIDB->IntrLink->First();
    EXPECT_EQ(DVIDB->IntrLink->Fields(fINTRLINK_CodIntr1)->AsLargeInt(), 5);
    T()->NetCancel();
}

// ---- numbers of receipt notes ---------------------------------------------------------------------------------------

TEST_F(DVIDb, TwoSessionsTakeConsecutiveReceiptNumbersAndCancelOrDeleteReleasesThem)
{
    Holder();
    // Opened before either document starts, so both sessions have their documents open at the same
    // time.
    TQlvSQLConnection *b = Sesiune();
    Modul();
    // A local module on the second connection, beside the global one. It needs the same opening
    // steps as Modul(), which serves only DVIDB.
    TDVIDB alta(nullptr, b);
    alta.V_LISTA_DVI->GetView(5)->Open();
    alta.IntrTable->Open();
    alta.IntrTable->SkipCancelMess = true;
    T()->NetAppend();
    alta.IntrTable->NetAppend();
    DVIDB->NIR->Append();
    DVIDB->NIR->Post();
    alta.NIR->Append();
    alta.NIR->Post();
    // The numbers are read after both notes are posted. They must differ although neither document
    // is saved, so the first number has to be taken in a way the second session can see.
    const int64_t n = DVIDB->NIR->Fields(fNIR_NrNir)->AsLargeInt(), n2 = alta.NIR->Fields(fNIR_NrNir)->AsLargeInt();
    EXPECT_GT(n, 0);
    EXPECT_EQ(n2, n + 1);
    // Counts the numbers held in the receipt book: one row for each note of a document not yet
    // finished.
    auto blocate = [this] { return Val("SELECT count(*) FROM doclock WHERE codcarnet = 1741"); };
    EXPECT_EQ(blocate(), "2");
    // Cancelling one document lets go of its own number only; the other session's stays held.
    T()->NetCancel();
    EXPECT_EQ(blocate(), "1");
    EXPECT_EQ(Val(QString("SELECT count(*) FROM doclock WHERE codcarnet = 1741 AND nrdoc = %1").arg(n)), "0")
        << "A's number is free again";
    // deleting B's note gives its number back
    alta.NIR->Delete();
    EXPECT_EQ(blocate(), "0");
    alta.IntrTable->NetCancel();
    alta.IntrTable->Close();
}

// ---- after the save -------------------------------------------------------------------------------------------------

TEST_F(DVIDb, AfterTheSaveInventoryObjectsAreRegisteredAndImportedFilesAreMarkedTaken)
{
    // Registration is turned on but the classification code is left at 0, the combination that
    // must give a message.
    Constant(95201, "AutoObInv", "1");
    Constant(95202, "CodClasifObInv", "0");
    Holder();
    // The server function is replaced by one that just records its arguments. The test therefore
    // checks when the module calls it and with what, not how the objects are registered.
    Superuser("CREATE TABLE IF NOT EXISTS public.dvi_obinv (codintr numeric, codclasif numeric); "
              "GRANT ALL ON public.dvi_obinv TO PUBLIC; "
              "CREATE OR REPLACE FUNCTION pkg_intrari_solve_obinv(pcodintr numeric, pcodclasif numeric) RETURNS void "
              "LANGUAGE sql AS $$ INSERT INTO public.dvi_obinv VALUES (pcodintr, pcodclasif) $$");
    QTemporaryDir dir;
    const String cale = String(dir.path()) + "/Import/factura.xml";
    // The folder has to exist before the file can be created in it.
    QDir().mkpath(dir.path() + "/Import");
    {
        // The inner block closes the file before the save tries to rename it.
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Opens the module and saves a minimal document, returning its new code. The module stays
    // open, so the caller closes and releases it before the next call.
    auto salveaza = [this](int NrDoc, const String &Fisier)
    {
        Modul();
        T()->NetAppend();
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(NrDoc);
        if (!Fisier.isEmpty())
            DVIDB->FisiereImportate->Add(Fisier);
        T()->NetPost();
        return H(fINTRARI_CodIntr);
    };
    // no classification code: the message, the document saved all the same
    Mesaj m;
    Raspunde(m);
    const int64_t cod = salveaza(5201, cale);
    EXPECT_EQ(m.text.toStdString(), Afisat("Rezolvare automata obiecte de inventar : Nu ai setat contanta privind "
                                           "codul de clasificare implicit"));
    EXPECT_EQ(Val(QString("SELECT count(*) FROM intrari WHERE codintr = %1").arg(cod)), "1");
    // With code 0 the function is not called at all, rather than called with a zero.
    EXPECT_EQ(Val("SELECT count(*) FROM public.dvi_obinv"), "0");
    EXPECT_FALSE(FileExists(cale));
    // The renamed file is proof that it was marked as taken; its old name is checked just before,
    // so a copy would fail.
    EXPECT_TRUE(FileExists(String(dir.path()) + "/Import/factura.XM~")) << "the folder keeps its case";
    EXPECT_EQ(DVIDB->FisiereImportate->Count(), 0);
    T()->Close();
    TQlvDBModule::ReleaseModule(DVIDB);
    // with a code the server registers the document's inventory objects
    SetConstant(95202, "CodClasifObInv", "12");
    const int64_t cod2 = salveaza(5202, String());
    // A single pair with the second document's code and classification 12: the first document
    // added nothing.
    EXPECT_EQ(Val("SELECT string_agg(codintr || '/' || codclasif, ',') FROM public.dvi_obinv").toStdString(),
              (IntToStr(cod2) + "/12").toStdString());
    // a cancel forgets the list and the file keeps its name
    T()->NetAppend();
    // No such file is created; only the list matters here, and the cancel must empty it without
    // touching the disk.
    DVIDB->FisiereImportate->Add(String(dir.path()) + "/Import/alta.XML");
    T()->NetCancel();
    EXPECT_EQ(DVIDB->FisiereImportate->Count(), 0);

    // Only a final .xml, in any case of letters, becomes .XM~, and the rest of the path keeps its
    // own case. A folder named xml.d or an .xml followed by .bak changes nothing.
    const struct
    {
        const char *cale, *nou;
    } nume[] = {
        {"/home/Ion/Import/factura.xml", "/home/Ion/Import/factura.XM~"},
        {"/home/Ion/Import/Factura.XmL", "/home/Ion/Import/Factura.XM~"},
        {"/home/Ion/xml.d/factura.txt", "/home/Ion/xml.d/factura.txt"},
        {"/home/Ion/factura.xml.bak", "/home/Ion/factura.xml.bak"},
    };
    for (const auto &c : nume)
    {
        EXPECT_EQ(NumeFisierPreluat(c.cale).toStdString(), c.nou);
    }
}

// ---- views ------------------------------------------------------------------------------------------------------------

TDataSet *Deschide(TQlvDBDataViewInfo *V)
{
    TDataSet *d = V->GetView(5);
    // An open view is closed first so that it runs its SQL again; tests change constants, the
    // filter or the subunit between two reads.
    if (d->Active())
        d->Close();
    // The cast gives null for other kinds of dataset, which are opened as they are. For direct
    // search tables the filtering is switched off before the open, so that it applies to this
    // read.
    if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(d))
        f->SetSQLFilteringEnabled(false);
    d->Open();
    return d;
}
// Gives the document codes a view lists, in numeric order and separated by spaces, so that a test
// can compare them with one text. An empty view gives an empty text.
String Coduri(TQlvDBDataViewInfo *V)
{
    TDataSet *d = Deschide(V);
    std::vector<int64_t> c;
    for (d->First(); !d->Eof(); d->Next())
        c.push_back(d->FieldByName("CODINTR")->AsLargeInt());
    std::sort(c.begin(), c.end());
    String r;
    for (int64_t x : c)
        r += IntToStr(x) + " ";
    d->Close();
    return Trim(r);
}
// One field of one document in a view. A question mark is returned when the document isn't listed,
// which tells that apart from a field that is empty.
String Camp(TQlvDBDataViewInfo *V, int64_t Cod, const char *Nume)
{
    TDataSet *d = Deschide(V);
    String r = "?";
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName("CODINTR")->AsLargeInt() == Cod)
            r = d->FieldByName(Nume)->AsString();
    d->Close();
    return r;
}

TEST_F(DVIDb, TheBrowsesAndLookupsListTheirImportsOnTheSandbox)
{
    Constant(95301, "ArtTransDVI", "1");
    Constant(95302, "ArtSigDVI", "2");
    Holder();
    // The temporary table belongs to the session, so it is created here and given subunit 1792,
    // and only if that row is missing.
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) SELECT 1792 WHERE NOT EXISTS (SELECT 1 FROM tmp_subunitdedicate "
         "WHERE codsubunit = 1792)");
    // Adds an import dated on the 10th of its month, numbered by the last three digits of its code
    // (95601 becomes 601), with a customs header under the same code. The extra text is an SQL
    // assignment applied afterwards, for the one thing that sets the document apart.
    auto doc = [this](int64_t Cod, int Tip, int An, int Luna, const char *Extra)
    {
        Exec(QString("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, subunitatea, subunitate, operat, "
                     "anulat, partener, moneda, curs, valdoc, userid) VALUES (%1, %2, %3, make_date(%4, %5, 10), %4, "
                     "%5, 1792, 1792, 1, 0, 1, 0, 1, 100, 1)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Cod % 1000)
                 .arg(An)
                 .arg(Luna));
        Exec(QString("INSERT INTO dvi (coddvi, codintr, nrdoc, tipimport) VALUES (%1, %1, 9, 1)").arg(Cod));
        if (*Extra)
            Exec(QString("UPDATE intrari SET %1 WHERE codintr = %2").arg(Extra).arg(Cod));
    };
    // One plain import, and then five that differ from it in a single respect: invoice type 10, an
    // earlier month, another document type, another user and another subunit. Which of them a view
    // lists shows which conditions it applies.
    doc(95601, 5, 2024, 1, "");
    doc(95602, 5, 2024, 1, "tipfactura = 10");
    doc(95603, 5, 2023, 12, "");
    doc(95604, 1, 2024, 1, "");
    doc(95605, 5, 2024, 1, "userid = 2");
    doc(95606, 5, 2024, 1, "subunitatea = 3, subunitate = 3");
    // transport at 100 x 3 in currency at 4.9; insurance on another at rate 0, and one at no rate
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, pu, cant) VALUES (956031, 95603, 1, 100, 3), "
         "(956041, 95604, 2, 100, 3), (956011, 95601, 1, 100, 3), (956012, 95601, 5, 7, 1)");
    Exec("UPDATE intrari SET curs = 4.9 WHERE codintr = 95603");
    Exec("UPDATE intrari SET curs = 0 WHERE codintr = 95604");
    Exec("UPDATE intrari SET curs = NULL WHERE codintr = 95601");
    Exec("INSERT INTO documente (coddoc, tipdoc) VALUES (95601, 5)");
    // the e-Transport declaration stored under type 100 + 5
    Exec("INSERT INTO iesiri (codies) VALUES (95601)");
    // The first declaration has type 105 and matches document 95601. The second has type 5, so
    // document 95605 must not show its text although the document code fits.
    Exec("INSERT INTO statusdecl (codstatusdecl, codies, coddoc, tipdoc, uit) VALUES (95601, 95601, 95601, 105, "
         "'UIT-5601'), (95602, 95601, 95605, 5, 'UIT-ALT')");
    Modul();
    // The browse keeps to the working month, the session's subunit and document type 5, and leaves
    // out invoice type 10, which is all that the next view lists.
    EXPECT_EQ(Coduri(DVIDB->ViewMare).toStdString(), "95601 95605");
    EXPECT_EQ(Coduri(DVIDB->ViewMareFaraNIR).toStdString(), "95602");
    EXPECT_EQ(Coduri(DVIDB->ViewMic).toStdString(), "95601 95605");
    EXPECT_EQ(Coduri(DVIDB->ViewMicSuplim).toStdString(), "95601 95602 95603 95605") << "earlier months too";
    // This lookup goes by the articles on the lines and not by document type, so 95604, of type 1,
    // is in it.
    EXPECT_EQ(Coduri(DVIDB->ViewMicServDVI).toStdString(), "95601 95603 95604");
    // 100 * 3 * 4.9 = 1470. A rate of 0 or none counts as 1, so the next two give 300; for 95601
    // the line of article 5, worth 7, is left out.
    EXPECT_EQ(Camp(DVIDB->ViewMicServDVI, 95603, "VAL").toStdString(), "1470");
    EXPECT_EQ(Camp(DVIDB->ViewMicServDVI, 95604, "VAL").toStdString(), "300");
    EXPECT_EQ(Camp(DVIDB->ViewMicServDVI, 95601, "VAL").toStdString(), "300");
    EXPECT_EQ(Camp(DVIDB->ViewMare, 95601, "ATASAMENT").toStdString(), "1");
    EXPECT_EQ(Camp(DVIDB->ViewMare, 95605, "ATASAMENT").toStdString(), "0");
    EXPECT_EQ(Camp(DVIDB->ViewMare, 95601, "TIPIMPORT").toStdString(), "DVOT");
    EXPECT_EQ(Camp(DVIDB->ViewMare, 95601, "UIT").toStdString(), "UIT-5601");
    EXPECT_EQ(Camp(DVIDB->ViewMare, 95605, "UIT").toStdString(), "") << "a declaration of another type is not its";
    // the module's filter narrows the lookups
    DVIDB->Filtru = " AND I.CODINTR <> 95605";
    EXPECT_EQ(Coduri(DVIDB->ViewMic).toStdString(), "95601");
    EXPECT_EQ(Coduri(DVIDB->ViewMare).toStdString(), "95601 95605") << "the browse takes no filter";
    DVIDB->Filtru = String();
    // own documents only
    Constant(95303, "DocUserCurent", "1");
    // This constant is created after Holder(), so its entry in KConst is reset to make the new
    // value count.
    KConst->ResetOne("DocUserCurent");
    EXPECT_EQ(Coduri(DVIDB->ViewMare).toStdString(), "95601");
    SetConstant(95303, "DocUserCurent", "0");
    // a session in subunit 3 sees that subunit's
    a->VS.g_Subunitate = 3;
    EXPECT_EQ(Coduri(DVIDB->ViewMare).toStdString(), "95606");
    a->VS.g_Subunitate = 1792;
}

// A search window holding only its grid.
class TCautareCuGrila : public TComponent, public IQlvDBSearchForm
{
public:
    using TComponent::TComponent;
    // The setters ignore what they get and the getters give neutral values; the view's handlers
    // need only the grid and a window that says it is visible.
    void SetView(TQlvDBDataViewProps *) override {}
    int ShowForm(TComponent *, int, int) override { return 0; }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return 0; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return true; }
    String GetTextFromGrid() override { return String(); }
    TComponent *SearchGrid() const override { return grila; }
    // Not owned here: the grid belongs to the form that creates it and must live as long as this
    // window is attached to a view.
    TQlvDBSearchGrid *grila = nullptr;
};

TEST_F(DVIDb, AUserWithoutTheBlindRightSeesNoDocumentValuesInTheBrowses)
{
    Holder();
    Modul();
    for (TQlvDBDataViewInfo *v : {DVIDB->ViewMare, DVIDB->ViewMareFaraNIR})
    {
        SCOPED_TRACE(v->Name().toStdString());
        TDataSet *d = Deschide(v);
        std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
        TCautareCuGrila cautare(nullptr);
        // The grid is owned by the form, which is declared before the search window and so
        // outlives it.
        cautare.grila = new TQlvDBSearchGrid(f.get());
        cautare.grila->SetParent(f.get());
        // One column that must be hidden and one that must not, so hiding every column would fail
        // as well.
        for (const char *n : {"VALDOC", "NRDOC"})
            static_cast<TQlvDBColumn *>(cautare.grila->Columns()->Add())->SetFieldName(n);
        // The handlers reach the grid through the view's properties, so the window is attached
        // there before they are called.
        GetDataViewProps(d)->SetSearchForm(&cautare);
        for (bool blind : {true, false})
        {
            DVIDB->KConstBlind = blind;
            // before the search form shows, then after a filter
            v->BeforeShowSearch(v, d);
            EXPECT_EQ(cautare.grila->GetColumnByFieldName("VALDOC")->Hidden(), blind);
            // The flag is turned round between the two calls. The second handler therefore has to
            // set the column itself, and can't pass on the state the first one left.
            DVIDB->KConstBlind = !blind;
            v->AfterFilterApplied(d);
            EXPECT_EQ(cautare.grila->GetColumnByFieldName("VALDOC")->Hidden(), !blind);
            EXPECT_FALSE(cautare.grila->GetColumnByFieldName("NRDOC")->Hidden());
            EXPECT_EQ(d->FieldByName("VALDOC")->DisplayFormat().toStdString(), "#,##0.00#");
        }
        // The window is a local object, so the view lets go of it before it is destroyed at the
        // end of this turn.
        GetDataViewProps(d)->SetSearchForm(nullptr);
        d->Close();
    }
}

// Builds the SQL texts from fixed values and compares them with a stored file, so a change in any
// of them is noticed without an Oracle server: the texts are generated but never run.
TEST_F(DVIDb, OracleTextsOfTheBrowsesAndLookupsAreTheGoldenOnes)
{
    Holder();
    Modul();
    DVIDB->Filtru = " AND I.PARTENER = 7";
    // The context replaces what the views would read from the session and the constants. Every
    // value is fixed, so the text comes out the same on each run.
    TContextViewsDVI c;
    c.Postgres = false;
    c.An = 2024;
    c.Luna = 1;
    c.Subunitate = 3;
    c.UserID = 4;
    c.DocUserCurent = true;
    c.ArtTransDVI = 11;
    c.ArtSigDVI = 12;
    // The module keeps a pointer to this local object; it is set back to null below, before the
    // object goes out of scope.
    DVIDB->ContextImpus = &c;
    String text;
    for (TQlvDBDataViewInfo *v :
         {DVIDB->ViewMare, DVIDB->ViewMic, DVIDB->ViewMicServDVI, DVIDB->ViewMicSuplim, DVIDB->ViewMareFaraNIR})
    {
        // The event is raised by hand, because opening the view would send the Oracle text to the
        // sandbox.
        v->OnCustomizeSqlText(v);
        // Each view has two texts, the full one and the one that reads a single row by key, and
        // both go into the comparison under the view's name.
        text += "-- " + v->Name() + "\n" + v->SQL()->Text() + "\n-- by key\n" + v->SQLFilteredByPK()->Text() + "\n";
    }
    // document users: the session's table of users whose documents this user sees
    c.DocUsers = "1,2";
    // A second variant of the same browse, with a list of users and subunit 0, for the conditions
    // that the first context leaves out.
    c.Subunitate = 0;
    DVIDB->ViewMare->OnCustomizeSqlText(DVIDB->ViewMare);
    text += "-- ViewMare with document users, subunit 0\n" + DVIDB->ViewMare->SQL()->Text() + "\n";
    DVIDB->ContextImpus = nullptr;
    const QString cale = QString(TARVOLIN_TEST_SOURCE_DIR) + "/imports/DVIViewsOracle.sql";
    // With this variable set, the stored file is rewritten before it is read, so the comparison
    // below passes by itself; the new file then has to be checked by eye.
    if (qEnvironmentVariableIsSet("UPDATE_GOLDEN"))
    {
        // The inner block closes the file, which writes it out before it is opened again for
        // reading.
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << cale.toStdString();
    EXPECT_EQ(String::fromUtf8(f.readAll()).toStdString(), text.toStdString());
}

// ---- transport distribution state ------------------------------------------------------------------------------------

TEST_F(DVIDb, TheTransportDistributionStateIsKeptForTheSession)
{
    // The outputs start at 9, so the zeros expected below prove that the call wrote them.
    int32_t stare = 9, tip = 9;
    double val = 9;
    GetVarSuplimOnServer(stare, tip, val);
    // State and type are checked together: state * 100 + type is 0 for a session where nothing was
    // set.
    EXPECT_EQ(stare * 100 + tip, 0) << "nothing pending";
    EXPECT_EQ(val, 0);
    SetStareRep(-1);
    EXPECT_EQ(GetStareRep(), -1);
    Exec("SELECT pkg_transport_setvarsuplim(2, 12.345678)");
    GetVarSuplimOnServer(stare, tip, val);
    // Setting the type and the amount on the server leaves the state at -1, so the two calls can
    // come one after the other without undoing each other.
    EXPECT_EQ(stare, -1);
    EXPECT_EQ(tip, 2);
    // 12.345678 comes back as 12.3457, rounded and not cut.
    EXPECT_EQ(val, 12.3457) << "four decimals";
    SetStareRep(1);
    EXPECT_EQ(GetStareRep(), 1);
    // another session has its own state
    TQlvSQLConnection *b = Sesiune();
    // These functions take no connection either, so the second session is made the main one for
    // the call.
    Qlv32_MainSQLConnection = b;
    // The first session has just set 1, so a 0 here means that the value belongs to the session
    // and isn't stored for all.
    EXPECT_EQ(GetStareRep(), 0);
    // a server error reaches the caller
    const String schema = Val("SELECT n.nspname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE "
                              "p.proname = 'pkg_transport_getstarerep'");
    // The function is replaced in the schema where it was found, with the same signature, so the
    // call reaches this body and not another function of that name. It raises an error, which must
    // come out of GetStareRep() and not turn into a state of 0.
    Superuser("CREATE OR REPLACE FUNCTION " + schema +
              ".pkg_transport_getstarerep(pstarerep INOUT numeric) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'Stare indisponibila'; END $$");
    EXPECT_ANY_THROW(GetStareRep()) << schema.toStdString();
    Qlv32_MainSQLConnection = a;
}
} // namespace
