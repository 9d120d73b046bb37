// The compensation window over sandbox documents: the panels of each kind, the guarded change of kind and of
// partner, the copy of one side's partner to the other, a document made through the window saved and read back;
// messages and questions are answered through the modal hook, kinds 0 and 1 compared with their pictures.
#include "accounting/notes/TaxDecl.h"
#include "accounting/payments/CompensFrm.h"
#include "accounting/payments/ListCompensDoc.h"
#include "framework/data/Permissions.h"
#include "lists/Lista.h"
#include "printing/MPrintDialog.h"
#include "accounting/payments/TipPartIncertDB.h"
#include "accounting/payments/TipPartIncertFrm.h"
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "platform/rtl/Numbers.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/obligations/CObligPIF.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "nomenclatures/NAnalizaDB.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Runs the compensation window and its data module CompensDB together against a seeded database,
// with no user present. SetUp puts in the constants, the document numbering and a handful of
// invoices. Deschide opens a new or stored document, the tests change it through datasets, buttons
// or the obligation picker, and the results are read both from the window's tables and by SQL.
// Modal forms are answered by one hook, which shares altaForma, laForma, raspunsuri and mesaje
// with the tests. Deschide closes the previous window and empties the message and answer lists, so
// answers have to be queued after it.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Fixture that owns one open window at a time. The window, the module and the browse list depend
// on each other, so they are created in Deschide and taken down in the opposite direction in
// Inchide.
class CompensFrm : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // Subunit 2 and user 1 are given twice, here to the client's variables and below to the
        // database session through pkg_globals. The rows seeded later also carry subunit 2, so the
        // three places have to change together.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.g_UserID = 1;
        // June 2024 is the work month; the documents made by Deschide are dated 12.06.2024 to fall
        // inside it, and the adjustment cases change the year for a moment and put 2024 back.
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        Exec("SELECT pkg_globals_setuserid(1)");
        Exec("SELECT pkg_globals_setsubunitate(2)");
        int cod = 98401;
        // The 22 constants take the codes 98401 to 98422, below the 985xx block used by the
        // obligations. They are all written as 0 before Constante() is called; the dispute test
        // later turns RegProviz to 1 in memory.
        for (const char *s : {"DoClasa9Prod", "SplitJurnal", "SitValuta", "GestServValidare", "ContaEgalCOMP",
                              "DocUserCurent", "IFRS", "CPlatiCEC", "CEfectePlata", "CEfecteRemisePlata",
                              "CIncasariCEC", "CEfecteIncasat", "CEfecteRemiseIncasat", "ValidareMajorari",
                              "DoarPlatiMT103", "IesAvansAll", "TipTranzInCurs", "PlatiOrdFurn", "ProiectAnaliza",
                              "ChooseAnaliza", "DenNodCompleta", "RegProviz"})
            ConstantaNoua(cod++, s, "0");
        Obligatii();
        // the subunit keeps no accounts: the save's journal has nothing to write
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva, faraconta) "
             "VALUES (902, 2, 20, 2024, 1, 0, 1)");
        // Notebook 9841 is linked to 28, the document type under which the tests look for
        // compensation lines, and its free range is 1 to 100. The number 7 given by Deschide falls
        // inside that range.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (9841, 'PV', 'Procese verbale', 'PV', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9841, 9841, 28)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9841, 1, "
             "100)");
        Constante();
        k->QuietMode = true;
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        // The flag is global to the program, so its former value is kept for TearDown.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // The hook replaces waiting for a user. The order matters: altaForma sees every form
        // first, laForma answers just the obligation picker, and whatever is left is recorded and
        // closed with the next queued answer.
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                if (altaForma && altaForma(f))
                    return;
                if (laForma)
                    if (auto *p = dynamic_cast<TEObligPIF *>(f))
                    {
                        f->SetModalResult(laForma(p));
                        return;
                    }
                auto *m = dynamic_cast<TMessageForm *>(f);
                // A form that is not a message is recorded under its class name, so an unexpected
                // window shows up as an extra entry when a test checks the size of mesaje.
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                // With no answer queued the form closes with mrOk. Each recorded form uses up one
                // answer, so a test with several questions queues them in the order they appear.
                TModalResult r = mrOk;
                if (!raspunsuri.empty())
                {
                    r = raspunsuri.front();
                    raspunsuri.pop_front();
                }
                f->SetModalResult(r);
            });
    }
    void TearDown() override
    {
        // The window is closed while the hook is still installed, so a form raised during closing
        // is answered too. The hook is removed afterwards because its lambda holds this fixture's
        // address.
        Inchide();
        platform::SetModalHook(nullptr);
        MsgDlgUnattended = oldUnattended;
        LunaLucru::TearDown();
    }
    // The window over a new document of the kind (in insert), or over the stored document Cod.
    void Deschide(int64_t Cod = 0, int32_t Tip = 0)
    {
        // Closing first lets one test walk through many documents. It also discards an unsaved
        // document and any queued answer or recorded message.
        Inchide();
        TQlvDBModule::AllocModule(CompensDB, &TCompensDB::Make, conn);
        // The list of stored codes acts as the view from which the header table takes its current
        // document. It has to outlive that link, which Inchide cuts before freeing it.
        list = std::make_unique<BrowseList>(conn, "SELECT codcompens FROM compens ORDER BY codcompens",
                                            "PKG_COMPENSARI");
        if (Cod)
        {
            // The list is positioned on the wanted code before the table is opened, so that the
            // table opens on that document.
            EXPECT_TRUE(list->Go(Cod));
        }
        TQlvDBMasterTable *t = CompensDB->CompensTable;
        // Handed to the module before the window is built, since the window's navigator options
        // are checked right after opening.
        CompensDB->FromDocLink = unDocument;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        t->Open();
        if (Cod)
            t->NetEdit();
        else
        {
            // The kind is written before the window exists, so opening a document of kind 5, for
            // example, is no change of kind and raises no question. The window then starts with
            // OldTip already equal to Tip.
            t->NetAppend();
            t->Fields(fCOMPENS_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 12));
            t->Fields(fCOMPENS_NrDoc)->SetAsLargeInt(7);
            t->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(Tip);
        }
        // the window over the header as the document layer hands it over
        f = new TFrmCompens(nullptr);
        f->Show();
        h.ProcessMessages();
        // Opening must be silent. The text after << is evaluated only when the check fails, that
        // is when the list has an element, so front() is not called on an empty list.
        EXPECT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
        // Cleared even after a failure, so that an opening message is not counted among those of
        // the action under test.
        mesaje.clear();
    }
    void Inchide()
    {
        // The window goes first because its controls and handlers work on the module's tables.
        // Setting f to null lets Inchide run again, or after a test that deleted the window
        // itself, without a second delete.
        delete f;
        f = nullptr;
        if (CompensDB)
        {
            TQlvDBMasterTable *t = CompensDB->CompensTable;
            // A document still in insert or edit is dropped, so nothing unsaved reaches the
            // database or the next case.
            if (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert)
                t->NetCancel();
            // The table lets go of the view here because the list is destroyed a few lines below.
            t->SetCurrentView(nullptr);
        }
        // Releasing is repeated until the module pointer becomes null, so further holders of the
        // module do not keep the old tables alive for the next Deschide.
        while (CompensDB)
            TQlvDBModule::ReleaseModule(CompensDB);
        list.reset();
        mesaje.clear();
        raspunsuri.clear();
    }
    TDataSet *Antet() { return CompensDB->CompensTable; }
    // A line of a side without source document (1301 / 1351) of value V, typed through the side's grid source.
    void Linie(TTipTranzCompens s, double V, int32_t Semn = 0)
    {
        // The general record is posted before the line because the line stores its CodGeneral. A
        // Semn of 0 picks the line with a partner but no source document: 1301 on debit, 1351 on
        // credit; tests pass 1302, 1303 or others to get a different sort of line.
        TQlvDBDetailTable *g = CompensDB->General;
        if (!Semn)
            Semn = s == tcDebit ? 1301 : 1351;
        g->Append();
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(Semn);
        g->Fields(fGENERAL_Moneda)->SetAsLargeInt(0);
        g->Fields(fGENERAL_Curs)->SetAsFloat(1);
        g->Post();
        // Going through the window's own data source makes its handlers react as they would to
        // typing in the grid.
        TDataSet *t = f->GetObligDataSource(s)->DataSet();
        t->Append();
        t->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
        t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(V);
        // The partner and account are fixed by the side, partner 2 on 401 for debit and partner 1
        // on 4111 for credit, whatever the header holds. A test with other partners in the header
        // still gets these on its lines.
        t->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(s == tcDebit ? 2 : 1);
        t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(s == tcDebit ? 2 : 3);
        t->Fields(fOBLIGPIF_SimbolCont)->SetAsString(s == tcDebit ? "401" : "4111");
        t->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(Semn);
        t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(0);
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
        // Currency 0 at rate 1 makes the lei amount equal to the value, so V can be compared
        // directly with the header totals.
        t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(V);
        t->Post();
    }
    int Linii(TTipTranzCompens s) { return f->GetObligCursor(s)->RecordCount(); }
    void Parteneri(int64_t D, int64_t C)
    {
        // A partner of 0 is written as an empty field and not as the number 0, which is how a side
        // without partner is set up. Debit is written before credit.
        for (auto [camp, v] : {std::pair{fCOMPENS_PartD, D}, std::pair{fCOMPENS_PartC, C}})
        {
            if (v)
                Antet()->Fields(camp)->SetAsLargeInt(v);
            else
                Antet()->Fields(camp)->Clear();
        }
    }
    // A saved document of partner 2 (debit) and 1 (credit), 100 against 100, lines without source document.
    int64_t Salvat()
    {
        // Leaves the saved document open in its window. Callers that add rows by SQL afterwards
        // call Deschide with the returned code, so that the window loads them.
        Deschide();
        Parteneri(2, 1);
        Linie(tcDebit, 100);
        Linie(tcCredit, 100);
        Antet()->Fields(fCOMPENS_ValDebit)->SetAsFloat(100);
        Antet()->Fields(fCOMPENS_ValCredit)->SetAsFloat(100);
        try
        {
            CompensDB->CompensTable->NetPost();
        }
        catch (const EAbort &)
        {
            // A refused save raises EAbort, which carries no text of use here; the reason is the
            // first message recorded by the hook. The failure is noted and the function goes on to
            // return the highest stored code.
            ADD_FAILURE() << (mesaje.empty() ? std::string("save refused") : mesaje.front().toStdString());
        }
        return StrToInt64(Scalar(conn, "SELECT max(codcompens) FROM compens"));
    }
    // Passes an expected text through the same preparation as a displayed message, so that
    // expectations can be written with their markers, such as ## or the leading double backtick,
    // and still match the caption seen by the hook.
    static String Shown(const String &Msg)
    {
        String key, shown;
        MsgClearUNIC(MsgPrepareText(Msg), key, shown);
        return shown;
    }
    // Looks for the column by field name without regard to case. The answer ? means the grid has
    // no such column, which differs from the titles the tests expect.
    String Titlu(TQlvDBGrid *g, const char *Camp)
    {
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (SameText(g->Columns()->Items(i)->FieldName(), Camp))
                return g->Columns()->Items(i)->Title()->Caption();
        return "?";
    }

    // Client 1's invoices FCT 51 (119 with VAT 19, due 01.07.2023), FCT 52 (100, due 01.05.2024), FCT 53 (50 owed
    // as a sundry debtor, account index 10) and the red FCT 54 (-50), supplier 2's NIR 41 (100); the client's accounts 4111 (client), 4118
    // (disputes) and 461 (sundry debtors) in its configuration.
    void Obligatii()
    {
        // the picker lists the obligations of the subunits the user may work in
        Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
        // The accounts come before the partner configuration that refers to them by code: 98501
        // serves as client and supplier account, 98502 as dispute account and 98503 as sundry
        // debtor account. The mirror lines of the dispute tests take 4118 and 461 from here.
        ContNou(98501, "4111");
        ContNou(98502, "4118");
        ContNou(98503, "461");
        // Run in order, parents before children: configuration, documents, general records, then
        // obligations. The tests use the obligation codes: 98561 is FCT 51, 98562 FCT 52, 98563
        // NIR 41, 98564 FCT 53 and 98565 FCT 54. FCT 54 has a value of -50 but a rest of +50, on
        // which the red invoice test depends.
        for (const char *q : {
                 "INSERT INTO iopart1 (codiopart1, codiopart, contclient, contlitigii, contfurnizor, contdebitd, anstart, "
                 "lunastart) VALUES (98511, 98510, 98501, 98502, 98501, 98503, 2020, 1)",
                 "INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (98521, 1, 98510, "
                 "2020, 1), (98522, 2, 98510, 2020, 1)",
                 "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, prefixdoc, subunitatea, an, luna, "
                 "operat, anulat, valdoc, tvadoc) VALUES (98531, 16, '51', '2023-06-01', 1, 'FCT', 2, 2023, 6, 1, 0, "
                 "119, 19), (98532, 16, '52', '2024-04-01', 1, 'FCT', 2, 2024, 4, 1, 0, 100, 0), (98533, 16, '53', "
                 "'2023-05-01', 1, 'FCT', 2, 2023, 5, 1, 0, 50, 0), (98534, 16, '54', '2024-05-01', 1, 'FCT', 2, "
                 "2024, 5, 1, 0, -50, 0)",
                 "INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
                 "luna, operat, ordonantat, valdoc, tvadoc) VALUES (98541, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, "
                 "2024, 3, 1, 0, 100, 0)",
                 "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie) VALUES (98551, "
                 "16, 98531, 0, 1, 19, 200), (98552, 16, 98532, 0, 1, 0, 200), (98553, 1, 98541, 0, 1, 0, 100), "
                 "(98554, 16, 98533, 0, 1, 0, 200), (98555, 16, 98534, 0, 1, 0, 200)",
                 "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, tva, "
                 "dincaretva, rest, resttva, termen, majorari, contbanktranzactie, coefprovizion, cursistoric) "
                 "VALUES (98561, 98551, 1, 200, 3, 119, 19, 0, 119, 0, '2023-07-01', 0, 0, 0.5, 1), "
                 "(98562, 98552, 1, 200, 3, 100, 0, 0, 100, 0, '2024-05-01', 0, 0, 0.5, 1), "
                 "(98563, 98553, 2, 100, 2, 100, 0, 0, 100, 0, NULL, 0, 0, 0, 1), "
                 "(98564, 98554, 1, 200, 10, 50, 0, 0, 50, 0, '2023-06-01', 0, 0, 0, 1), "
                 "(98565, 98555, 1, 200, 3, -50, 0, 0, 50, 0, NULL, 0, 0, 0, 1)"})
            Exec(q);
    }
    // The side's obligations taken with these amounts (obligation, amount) through the picker; answers what the
    // picker showed of each listed obligation before the change (PRELUAT, REST, CODSTINGATOR), in order.
    struct Rand
    {
        double Preluat = 0, Rest = 0;
        int64_t Stingator = 0;
        // False when the picker did not offer the obligation; the other members then keep their
        // zeros, so Listat has to be checked before they are read.
        bool Listat = false;
    };
    std::vector<Rand> Ia(TTipTranzCompens s, const std::vector<std::pair<int64_t, double>> &Sume,
                         TModalResult Raspuns = mrOk)
    {
        std::vector<Rand> vazut;
        // Runs inside the modal hook while AduObligatiiPlataIncasare is waiting for the picker. It
        // plays the user: finds each obligation, notes what is shown, types the amount, and hands
        // back the result with which the form closes.
        laForma = [&](TEObligPIF *p) -> TModalResult
        {
            TDataSet *v = p->ViewObligPIF;
            for (const auto &[oblig, val] : Sume)
            {
                Rand r;
                // An obligation that is not listed is skipped but still gets its entry in the
                // answer, so the results keep the same positions as the amounts asked for.
                r.Listat = v->Locate("CodObligPIF", Variant(static_cast<long long>(oblig)), {});
                if (r.Listat)
                {
                    // Read before the edit below, so the values show what the picker had worked
                    // out by itself and not the amount typed here.
                    r.Preluat = v->FieldByName("PRELUAT")->AsFloat();
                    r.Rest = v->FieldByName("REST")->AsFloat();
                    r.Stingator = v->FieldByName("CODSTINGATOR")->AsLargeInt();
                    // The reaction to a change of record is called by hand before the edit, so it
                    // has run for the located row.
                    p->DSObligPIFRecordChanged(p->DSObligPIF);
                    v->Edit();
                    v->FieldByName("Preluat")->SetAsFloat(val);
                    v->Post();
                }
                vazut.push_back(r);
            }
            // With mrOk the window goes on to write lines; the test that passes mrCancel checks
            // that the same typing then changes nothing.
            return Raspuns;
        };
        // The picker and the writing of lines, general records and settlements both happen inside
        // this call. The lambda holds references to locals of this function, so it is removed as
        // soon as the call returns.
        f->AduObligatiiPlataIncasare(s, false);
        laForma = nullptr;
        // an empty answer when the picker was never shown
        if (vazut.size() != Sume.size())
        {
            // The window may stop before the picker, for instance when the partner has no
            // obligations; its last message then explains the failure. The answer is still brought
            // to full length so that a caller reading r[0] finds an element.
            ADD_FAILURE() << "the picker was not shown: " << (mesaje.empty() ? "" : mesaje.back().toStdString());
            vazut.resize(Sume.size());
        }
        return vazut;
    }
    String Val(const String &Sql) { return Scalar(conn, Sql); }
    // Whether the header's totals equal the NUMERIC sums of the lines' SumaLei as the window holds them.
    String TotaluriEgale()
    {
        // A line still being edited is posted first, otherwise its amount would be missing from
        // the sum or from the header total that follows the lines.
        for (TDataSet *t : {static_cast<TDataSet *>(CompensDB->OBLIGPIF_DEBIT), static_cast<TDataSet *>(CompensDB->OBLIGPIF_CREDIT)})
            if (t->State() == dsEdit || t->State() == dsInsert)
                t->Post();
        // Builds a text such as 0 + 60.000000 + 40.250000 and leaves the adding to the server, in
        // NUMERIC, so binary rounding of a running sum cannot blur a difference of a cent. The
        // leading 0 keeps the expression valid for a side without lines. The walk moves the cursor
        // to the end of the side.
        auto suma = [](TDataSet *t)
        {
            String l = "0";
            for (t->First(); !t->Eof(); t->Next())
                l += " + " + QString::number(t->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 'f', 6);
            return l;
        };
        // Both sides have to agree after rounding to two decimals; a single side that differs
        // gives diferit.
        return Val("SELECT CASE WHEN round((" + suma(CompensDB->OBLIGPIF_DEBIT) + ")::numeric, 2) = round(" +
                   QString::number(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 'f', 6) + "::numeric, 2) AND round((" +
                   suma(CompensDB->OBLIGPIF_CREDIT) + ")::numeric, 2) = round(" +
                   QString::number(Antet()->Fields(fCOMPENS_ValCredit)->AsFloat(), 'f', 6) + "::numeric, 2) THEN 'egal' ELSE 'diferit' END");
    }

    // Set by Ia for the length of one call. While it is empty the picker is treated like any other
    // form and recorded by its class name.
    std::function<TModalResult(TEObligPIF *)> laForma;
    // answers a form itself when it returns true
    std::function<bool(TCustomForm *)> altaForma;
    platform::testing::Harness h;
    // Owned by the fixture as a plain pointer; Inchide deletes it, and a test that deletes it
    // earlier has to set it to null.
    TFrmCompens *f = nullptr;
    std::unique_ptr<BrowseList> list;
    // Captions in the order shown, since the last clear. Tests clear the list just before an
    // action when earlier messages would spoil the count.
    std::vector<String> mesaje;
    // Used from the front, one per recorded form, and emptied by each Deschide.
    std::deque<TModalResult> raspunsuri;
    bool oldUnattended = false;
    // Read by Deschide but not reset by Inchide, so once set it holds for every later document of
    // the same test.
    bool unDocument = false;
};

TEST_F(CompensFrm, EachKindShowsItsPanelsAndTitlesTheValueColumn)
{
    // One row per kind: which of the two main panels is visible, then the parts inside the dispute
    // panel, then the title of the SumaLei column.
    struct Caz
    {
        int32_t Tip;
        bool Compens, Litigii, GLitigii, GSoldare, Proviz, Proc100, MemoProc, Memo100;
        const char *Titlu;
    };
    // GLitigii .. Memo100 are read only where the kind sets them
    const Caz cazuri[] = {
        {0, true, false, false, false, false, false, false, false, "Valoare"},
        {5, true, false, false, false, false, false, false, false, "Valoare"},
        {6, true, false, false, false, false, false, false, false, "TVA split"},
        {1, false, true, true, false, true, true, true, false, "Valoare"},
        {4, false, true, true, false, true, true, true, false, "Valoare"},
        {3, false, true, true, false, true, false, false, true, "Valoare"},
        {2, false, true, false, true, false, false, false, false, "Valoare"},
    };
    // Kinds 1 and 4 share one layout. Kind 3 replaces the forced percentage box with a typed
    // percentage, and kind 2 shows the write-off group with no provision part at all.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Tip);
        Deschide(0, c.Tip);
        // OldTip is what a later change of kind falls back to, so it has to match the document
        // from the start.
        EXPECT_EQ(f->OldTip, c.Tip);
        // The combo's rows are not in the order of the kinds, so the selected row is translated
        // back before it is compared.
        EXPECT_EQ(f->TipLaRand(f->BTip->ItemIndex()), c.Tip);
        EXPECT_EQ(f->PCompens->Visible(), c.Compens);
        EXPECT_EQ(f->PLitigii->Visible(), c.Litigii);
        // The inner parts are compared only when the dispute panel is the one in use; the table's
        // values for the other kinds are fillers.
        if (c.Litigii)
        {
            EXPECT_EQ(f->GLitigii->Visible(), c.GLitigii);
            EXPECT_EQ(f->GSoldare->Visible(), c.GSoldare);
            EXPECT_EQ(f->PTVAPRoviz->Visible(), c.Proviz);
            EXPECT_EQ(f->Proc100->Visible(), c.Proc100);
        }
        if (c.Proviz)
        {
            EXPECT_EQ(f->MemoProc->Visible(), c.MemoProc);
            EXPECT_EQ(f->Memo100->Visible(), c.Memo100);
            EXPECT_EQ(f->LProc100->Visible(), c.Memo100);
        }
        EXPECT_EQ(Titlu(f->GridD, "SumaLei"), c.Titlu);
        EXPECT_EQ(Titlu(f->GridC, "SumaLei"), c.Titlu);
    }
    // the combo offers the kinds in its own order
    EXPECT_EQ(f->BTip->Items()->Count(), 7);
    // Row 4 holds kind 2, which shows that ItemIndex must not be stored as the kind without going
    // through TipLaRand.
    EXPECT_EQ(f->BTip->Items()->Strings(4), "Soldare clienti incerti/debitori diversi");
    EXPECT_EQ(f->TipLaRand(4), 2);
}

TEST_F(CompensFrm, KindsZeroAndOneMatchTheirPictures)
{
    for (int32_t tip : {0, 1})
    {
        SCOPED_TRACE(tip);
        Deschide(0, tip);
        // Kind 0 sets partner 2 against partner 1, while kind 1 has partner 1 on both sides, as a
        // dispute stays with the same client.
        Parteneri(tip == 0 ? 2 : 1, 1);
        Linie(tcDebit, 100);
        Linie(tcCredit, 100);
        // Pending paint and layout messages are handled before the window is grabbed, so the
        // picture shows the two new lines.
        h.ProcessMessages();
        String why;
        // The stored pictures are CompensFrm0.png and CompensFrm1.png in the fixtures folder, so a
        // change of layout, titles or seeded values in these kinds shows up here.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/CompensFrm" + IntToStr(tip) + ".png", &why))
            << why.toStdString();
    }
}

TEST_F(CompensFrm, AChangeOfKindAsksBeforeDroppingLinesAndRefusesOverSettledOnes)
{
    // No keeps everything
    Deschide();
    Parteneri(2, 1);
    Linie(tcDebit, 100);
    Linie(tcCredit, 100);
    // Queued after Deschide, which would have thrown it away. Writing the field on the next line
    // is what raises the question.
    raspunsuri = {mrNo};
    Antet()->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(5);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Renunti la datele deja introduse?"));
    // A refused change has to put back both the field and the combo row; checking one alone would
    // let the screen and the document drift apart.
    EXPECT_EQ(Antet()->Fields(fCOMPENS_TipCompens)->AsLargeInt(), 0);
    EXPECT_EQ(f->TipLaRand(f->BTip->ItemIndex()), 0);
    EXPECT_EQ(Linii(tcDebit), 1);
    EXPECT_EQ(Linii(tcCredit), 1);
    // Yes drops both sides; kind 5 makes the debit partner the credit one
    raspunsuri = {mrYes};
    Antet()->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(5);
    EXPECT_EQ(Antet()->Fields(fCOMPENS_TipCompens)->AsLargeInt(), 5);
    EXPECT_TRUE(f->PCompens->Visible());
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_EQ(Linii(tcCredit), 0);
    // The debit partner was 2; under kind 5 it becomes 1, the partner of the credit side.
    EXPECT_EQ(Antet()->Fields(fCOMPENS_PartD)->AsLargeInt(), 1);

    // leaving the write-off kind with no credit line drops its debit line without asking
    Deschide(0, 2);
    // Meaning 1302 is the debit line without partner that a write-off carries, here with nothing
    // on the credit side to protect.
    Linie(tcDebit, 100, 1302);
    mesaje.clear();
    Antet()->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(0);
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_TRUE(f->PCompens->Visible());

    // a line settled by another document refuses the change
    const int64_t cod = Salvat();
    // The settlement names the credit line, chosen by meaning 1351, as both the settled and the
    // settling obligation. That spares a second document, since for this check it is enough that a
    // settlement exists for the line.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 9411, o.codobligpif, "
         "o.codobligpif, 10 FROM obligpif o JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " +
         IntToStr(cod) + " AND o.semnificatie = 1351");
    // Reopened so that the window works on the document as stored, settlement included.
    Deschide(cod);
    mesaje.clear();
    Antet()->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(1);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Exista linii deja stinse pe acest document##Nu poti schimba tipul compensarii"));
    // The refusal leaves kind 0, its panel and the credit line as they were, with no question
    // about dropping data.
    EXPECT_EQ(Antet()->Fields(fCOMPENS_TipCompens)->AsLargeInt(), 0);
    EXPECT_TRUE(f->PCompens->Visible());
    EXPECT_EQ(Linii(tcCredit), 1);
}

TEST_F(CompensFrm, APartnerChangeOverASettledLineIsRefusedAndOtherwiseClearsItsSide)
{
    const int64_t cod = Salvat();
    // Same arrangement as in the change of kind test: a settlement of 10 on the credit line and
    // none on the debit line, so the two sides can be compared within one document.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 9412, o.codobligpif, "
         "o.codobligpif, 10 FROM obligpif o JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " +
         IntToStr(cod) + " AND o.semnificatie = 1351");
    Deschide(cod);
    // the credit side's settled line keeps its partner
    f->BPartCreditClick(f->BPartCredit);
    // Choosing a partner is played in three steps: the button's click, the new value in the
    // header, then the handler for coming back. That handler serves both buttons and tells the
    // side by the button it receives.
    Antet()->Fields(fCOMPENS_PartC)->SetAsLargeInt(5);
    f->BPartDebitComeback(f->BPartCredit);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Sunt tranzactii deja stinse. Nu poti modifica partenerul !"));
    // The new partner 5 is taken back to 1, and the settled line is still there.
    EXPECT_EQ(Antet()->Fields(fCOMPENS_PartC)->AsLargeInt(), 1);
    EXPECT_EQ(Linii(tcCredit), 1);
    // the debit side has nothing settled: a new partner clears it, the credit side stays
    mesaje.clear();
    // The click is repeated for the debit button before its partner changes, in the same order as
    // on the credit side.
    f->BPartDebitClick(f->BPartDebit);
    Antet()->Fields(fCOMPENS_PartD)->SetAsLargeInt(5);
    f->BPartDebitComeback(f->BPartDebit);
    // then its obligations are looked for: partner 5 has none
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Nu gasesc documente de legatura pentru acest partener !!"));
    EXPECT_EQ(Antet()->Fields(fCOMPENS_PartD)->AsLargeInt(), 5);
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_EQ(Linii(tcCredit), 1);
    // the same partner back deletes nothing
    Linie(tcDebit, 100);
    // Click and return with no change between them: the partner is still 5, so the fresh line has
    // to survive. Its own partner is 2, which shows that the header's partner decides and not the
    // line's.
    f->BPartDebitClick(f->BPartDebit);
    f->BPartDebitComeback(f->BPartDebit);
    EXPECT_EQ(Linii(tcDebit), 1);
}

TEST_F(CompensFrm, TheSamePartnerButtonCopiesTheOneSetSideAndClearsLinesByKind)
{
    // The partners before and after the click, then the number of lines left on each side; a 0
    // stands for an empty partner.
    struct Caz
    {
        const char *Caz;
        int32_t Tip;
        int64_t D, C;
        int64_t DupaD, DupaC;
        int LiniiD, LiniiC;
    };
    // A copy happens only when exactly one side has a partner, and the lines dropped are those of
    // the side that receives it. In kind 0, credit 1 is copied over an empty debit and the debit
    // line goes, giving 0 and 1 lines. Kind 6 keeps both lines, and so does kind 5 when the copy
    // goes from debit to credit.
    const Caz cazuri[] = {
        {"both set", 0, 2, 1, 2, 1, 1, 1},
        {"neither set", 0, 0, 0, 0, 0, 1, 1},
        {"credit to debit, kind 0", 0, 0, 1, 1, 1, 0, 1},
        {"credit to debit, kind 5", 5, 0, 1, 1, 1, 0, 1},
        {"credit to debit, kind 6", 6, 0, 1, 1, 1, 1, 1},
        {"debit to credit, kind 0", 0, 2, 0, 2, 2, 1, 0},
        {"debit to credit, kind 5", 5, 2, 0, 2, 2, 1, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide(0, c.Tip);
        Parteneri(c.D, c.C);
        // The lines carry the fixed partners of Linie even where the header side is empty, so
        // there is always one line on each side that could be lost.
        Linie(tcDebit, 10);
        Linie(tcCredit, 10);
        f->BpartClick(f->Bpart);
        EXPECT_EQ(Antet()->Fields(fCOMPENS_PartD)->AsLargeInt(), c.DupaD);
        EXPECT_EQ(Antet()->Fields(fCOMPENS_PartC)->AsLargeInt(), c.DupaC);
        EXPECT_EQ(Linii(tcDebit), c.LiniiD);
        EXPECT_EQ(Linii(tcCredit), c.LiniiC);
    }
    // outside insert and edit it does nothing
    Deschide(0, 0);
    Parteneri(0, 1);
    // Cancelling the new document takes the header out of insert, the state in which the button is
    // allowed to write.
    CompensDB->CompensTable->NetCancel();
    f->BpartClick(f->Bpart);
    // After the cancel the table may be closed or empty; both count as 0, meaning that credit
    // partner 1 was not copied.
    EXPECT_EQ(Antet()->Active() ? Antet()->Fields(fCOMPENS_PartD)->AsLargeInt() : 0, 0);
}

TEST_F(CompensFrm, ADocumentMadeThroughTheWindowSavesAndReadsBackEqual)
{
    Deschide();
    Parteneri(2, 1);
    // Two debit lines against one credit line, 60 + 40.25 = 100.25, so the reload also has to
    // bring back the right number of lines on each side.
    Linie(tcDebit, 60);
    Linie(tcDebit, 40.25);
    Linie(tcCredit, 100.25);
    Antet()->Fields(fCOMPENS_ObsC)->SetAsString("pe loc");
    Antet()->Fields(fCOMPENS_ValDebit)->SetAsFloat(100.25);
    Antet()->Fields(fCOMPENS_ValCredit)->SetAsFloat(100.25);
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const String cod = Scalar(conn, "SELECT max(codcompens) FROM compens");
    // Joined into one string, a single comparison covers partners, remark, both totals and the
    // kind as they are stored.
    EXPECT_EQ(Scalar(conn, "SELECT partd || '/' || partc || '/' || obsc || '/' || valdebit || '/' || valcredit || "
                           "'/' || tipcompens FROM compens WHERE codcompens = " + cod),
              "2/1/pe loc/100.25/100.25/0");
    // Opens through a new module and a new window, so what follows comes from the database and not
    // from tables left in memory.
    Deschide(StrToInt64(cod));
    EXPECT_EQ(Linii(tcDebit), 2);
    EXPECT_EQ(Linii(tcCredit), 1);
    EXPECT_EQ(Antet()->Fields(fCOMPENS_ObsC)->AsString(), "pe loc");
    EXPECT_EQ(f->OldTip, 0);
    EXPECT_TRUE(f->PCompens->Visible());
    // a taller window gives both sides the same height again
    f->SetBounds(0, 0, 1200, 900);
    h.ProcessMessages();
    f->QlvDBEditFormResize(f);
    // One pixel of difference is allowed, because an odd height cannot be split evenly.
    EXPECT_LE(std::abs(f->PDebit->Height() - f->PCredit->Height()), 1);
    EXPECT_GT(f->PDebit->Height(), 300);
    EXPECT_EQ(f->PCompens->Width(), f->PTop->Width());
}
TEST_F(CompensFrm, TheHeaderEmptiesAnEmptyDateFollowsTheAnalysisAndASingleDocumentOnlyEdits)
{
    Deschide();
    EXPECT_TRUE(f->QlvDBDefNavigatorToolbar1->NavigateOptions().Contains(noInsert));
    // A date of 0 must not stay in the header as a real day; the field turns it into an empty
    // value.
    Antet()->Fields(fCOMPENS_DataDoc)->SetAsDateTime(TDateTime(0));
    EXPECT_TRUE(Antet()->Fields(fCOMPENS_DataDoc)->IsNull());
    Antet()->Fields(fCOMPENS_CodAnaliza)->SetAsLargeInt(17);
    // The analysis chosen in the header is copied into a global, which other code can read without
    // knowing this window.
    EXPECT_EQ(EXPERT_CodAnaliza, 17);
    // Saved before unDocument is set, because from then on the window is opened with inserting
    // switched off.
    const int64_t cod = Salvat();
    unDocument = true;
    Deschide(cod);
    EXPECT_TRUE(f->QlvDBDefNavigatorToolbar1->NavigateOptions().Contains(noEdit));
    // Opened as a single document, the window offers editing but neither a new document nor a move
    // to another one; the same toolbar did offer inserting at the top of the test.
    EXPECT_FALSE(f->QlvDBDefNavigatorToolbar1->NavigateOptions().Contains(noInsert));
    EXPECT_FALSE(f->QlvDBDefNavigatorToolbar1->NavigateOptions().Contains(noNavigate));
}
TEST_F(CompensFrm, ThePlusButtonAddsALineThatBalancesTheOtherSideAndTheTotalsFollowTheLines)
{
    Deschide();
    Parteneri(2, 1);
    // 100.10 + 49.90 = 150 on credit and nothing on debit, so the added debit line has to bring
    // the whole 150.
    Linie(tcCredit, 100.10);
    Linie(tcCredit, 49.90);
    Antet()->Fields(fCOMPENS_ValCredit)->SetAsFloat(150);
    f->bAddDebit->Click();
    TDataSet *d = f->GetObligCursor(tcDebit);
    ASSERT_EQ(Linii(tcDebit), 1);
    EXPECT_EQ(d->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1301);
    EXPECT_EQ(d->Fields(fOBLIGPIF_CodPart)->AsLargeInt(), 2);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 150);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
    // The line has no source document to name, so its text starts with a fixed phrase followed by
    // the currency.
    EXPECT_EQ(d->Fields(fOBLIGPIF_DenDocLegatura)->AsString().startsWith("Fara doc.legatura / "), true);
    // The header total is not typed here; it follows from the line added by the button.
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 150);
    // without partner the line goes directly on an account
    Parteneri(2, 0);
    f->bAddCredit->Click();
    TDataSet *c = f->GetObligCursor(tcCredit);
    EXPECT_EQ(c->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1352);
    EXPECT_EQ(c->Fields(fOBLIGPIF_DenDocLegatura)->AsString().startsWith("Direct pe cont / "), true);
    // balanced already: the new line stays 0
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_Valoare)->AsFloat(), 0);
    // the delete takes the line and its amount out of the side's total
    f->BDelDebit->Click();
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 0);
    // the saved totals equal the sums of the lines, to the cent
    Parteneri(2, 1);
    // Takes away the line of value 0 added above, which is still the current one, so the credit
    // side is back to its 150 with partner 1.
    f->bDelCredit->Click();
    f->bAddDebit->Click();
    Antet()->Fields(fCOMPENS_ValCredit)->SetAsFloat(150);
    // Linie fills in the account by itself; a line made by the button gets it here, before the
    // save.
    d->Edit();
    d->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(2);
    d->Fields(fOBLIGPIF_SimbolCont)->SetAsString("401");
    d->Post();
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const String cod = Scalar(conn, "SELECT max(codcompens) FROM compens");
    // Compares the stored totals with the sums of the stored lines, where meanings 1300 to 1303
    // belong to debit and 1350 to 1353 to credit. When they differ by half a cent or more, the
    // query returns the figures themselves, so the failure message shows which side is off.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(CASE WHEN abs(c.valdebit - s.d) < 0.005 AND abs(c.valcredit - s.c) < "
                           "0.005 THEN 'egal' ELSE c.valdebit || '<>' || s.d || ' ' || c.valcredit || '<>' || s.c "
                           "END, ',') FROM compens c, (SELECT sum(o.sumalei) FILTER (WHERE o.semnificatie BETWEEN "
                           "1300 AND 1303) d, sum(o.sumalei) FILTER (WHERE o.semnificatie BETWEEN 1350 AND 1353) c "
                           "FROM obligpif o JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " +
                           cod + ") s WHERE c.codcompens = " + cod),
              "egal");
}
TEST_F(CompensFrm, TheCurrentLineSetsWhichOfItsCellsMayBeEdited)
{
    // Four columns are followed for each sort of line; true means that the cell is locked.
    struct Caz
    {
        const char *Caz;
        TTipTranzCompens Latura;
        int32_t Semn;
        int64_t Moneda;
        // DenDocLegatura, Curs, Termen, TVALei read-only
        bool Doc, Curs, Termen, TVA;
    };
    const Caz cazuri[] = {
        {"linked debit lei", tcDebit, 1300, 0, true, true, true, false},
        {"linked debit currency", tcDebit, 1300, 2, true, false, true, true},
        {"partner debit", tcDebit, 1301, 0, false, true, false, true},
        {"account debit", tcDebit, 1302, 0, false, true, true, true},
        {"dispute debit", tcDebit, 1303, 2, true, true, true, true},
        {"linked credit", tcCredit, 1350, 0, true, true, true, false},
        {"partner credit currency", tcCredit, 1351, 2, false, false, false, true},
        {"a debit meaning on the credit side", tcCredit, 1300, 0, false, true, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide();
        Linie(c.Latura, 10, c.Semn);
        TDataSet *t = f->GetObligCursor(c.Latura);
        t->Edit();
        // The currency is changed after the line was posted, so the locks set at posting no longer
        // have to fit; the handler called below works them out again.
        t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(c.Moneda);
        t->Post();
        // The debit handler serves both grids and finds the side from the data source it is given.
        f->DsDebitRecordChanged(f->GetObligDataSource(c.Latura));
        TQlvDBGrid *g = c.Latura == tcDebit ? f->GridD : f->GridC;
        auto citire = [g](const char *Camp)
        {
            for (int i = 0; i < g->Columns()->Count(); ++i)
                if (SameText(g->Columns()->Items(i)->FieldName(), Camp))
                    return g->Columns()->Items(i)->ReadOnly();
            return false;
        };
        EXPECT_EQ(citire("DenDocLegatura"), c.Doc);
        EXPECT_EQ(citire("Curs"), c.Curs);
        EXPECT_EQ(citire("Termen"), c.Termen);
        EXPECT_EQ(citire("TVALei"), c.TVA);
        // A column outside the four rules stays open whatever the line, which would catch a
        // handler that locks the whole row.
        EXPECT_FALSE(citire("codcentru"));
    }
}

TEST_F(CompensFrm, TakingAnObligationWritesLineGeneralRecordAndSettlementAndRetakingEditsThemInPlace)
{
    Deschide();
    // a partner without open obligations
    Parteneri(2, 3);
    f->AduObligatiiPlataIncasare(tcCredit, false);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Nu gasesc documente de legatura pentru acest partener !!"));
    EXPECT_EQ(Linii(tcCredit), 0);
    mesaje.clear();

    Parteneri(2, 1);
    // Takes 60 of the 119 owed on FCT 51. Nothing was taken before, so the picker starts from 0.
    std::vector<Rand> r = Ia(tcCredit, {{98561, 60}});
    ASSERT_TRUE(r[0].Listat);
    EXPECT_EQ(r[0].Preluat, 0);
    TDataSet *c = f->GetObligCursor(tcCredit);
    ASSERT_EQ(Linii(tcCredit), 1);
    // The line's code is remembered to prove further down that a second visit edits this line and
    // does not replace it.
    const int64_t linie = c->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    EXPECT_EQ(c->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1350);
    // The line's own meaning is 1350, a credit line with a source document, while the meaning of
    // the obligation it settles, 200, is kept beside it.
    EXPECT_EQ(c->Fields(fOBLIGPIF_SemnifCodStins)->AsLargeInt(), 200);
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_Valoare)->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 60);
    EXPECT_TRUE(c->Fields(fOBLIGPIF_DenDocLegatura)->AsString().startsWith("FCT51/")) << c->Fields(fOBLIGPIF_DenDocLegatura)->AsString().toStdString();
    TDataSet *st = CompensDB->Stingere_Credit;
    ASSERT_EQ(st->RecordCount(), 1);
    // The settlement joins the two obligations: the invoice is the one settled and the new line is
    // the one that settles it.
    EXPECT_EQ(st->Fields(fSTINGERE_CodStinsPIF)->AsLargeInt(), 98561);
    EXPECT_EQ(st->Fields(fSTINGERE_CodStingatorPIF)->AsLargeInt(), linie);
    EXPECT_DOUBLE_EQ(st->Fields(fSTINGERE_Valoare)->AsFloat(), 60);
    // The search also moves the general records to the one belonging to this line, which is what
    // the next check reads.
    EXPECT_TRUE(CompensDB->General->Locate("CodGeneral", Variant(static_cast<long long>(c->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt())), {}));
    EXPECT_EQ(CompensDB->General->Fields(fGENERAL_Semnificatie)->AsLargeInt(), 1350);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValCredit)->AsFloat(), 60);
    EXPECT_EQ(TotaluriEgale(), "egal");
    // the taken amount is locked where another session sees it
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT valoare::numeric(15,2)::text FROM obligpiflock WHERE codobligpif = 98561"), "60.00");

    // reopened: the picker shows what the document takes; a new amount edits line and settlement in place
    r = Ia(tcCredit, {{98561, 45}});
    EXPECT_DOUBLE_EQ(r[0].Preluat, 60);
    EXPECT_EQ(r[0].Stingator, linie);
    ASSERT_EQ(Linii(tcCredit), 1);
    EXPECT_EQ(c->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt(), linie);
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_Valoare)->AsFloat(), 45);
    ASSERT_EQ(st->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(st->Fields(fSTINGERE_Valoare)->AsFloat(), 45);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValCredit)->AsFloat(), 45);
    EXPECT_EQ(Scalar(b, "SELECT valoare::numeric(15,2)::text FROM obligpiflock WHERE codobligpif = 98561"), "45.00");
    // closing the picker otherwise writes nothing
    Ia(tcCredit, {{98561, 10}}, mrCancel);
    EXPECT_DOUBLE_EQ(c->Fields(fOBLIGPIF_Valoare)->AsFloat(), 45);
    // 0 takes line, general record and settlement away
    const int generale = CompensDB->General->RecordCount();
    Ia(tcCredit, {{98561, 0}});
    EXPECT_EQ(Linii(tcCredit), 0);
    EXPECT_EQ(st->RecordCount(), 0);
    EXPECT_EQ(CompensDB->General->RecordCount(), generale - 1);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValCredit)->AsFloat(), 0);
    // the next navigator operation releases the session's locks
    f->NavigatorAfterOperation(f->QlvDBDefNavigatorToolbar1, nopEdit);
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM obligpiflock WHERE codobligpif = 98561"), "0");
}

TEST_F(CompensFrm, ASavedDocumentReopenedShowsTheRestAsIfItsOwnSettlementDidNotExist)
{
    Deschide();
    Parteneri(2, 1);
    // 60 from the client's FCT 51 and 60 from the supplier's NIR 41 balance the document, so it
    // can be saved.
    Ia(tcCredit, {{98561, 60}});
    Ia(tcDebit, {{98563, 60}});
    ASSERT_EQ(Linii(tcDebit), 1);
    EXPECT_EQ(TotaluriEgale(), "egal");
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const String cod = Val("SELECT max(codcompens) FROM compens");
    EXPECT_EQ(Val("SELECT valdebit::numeric(15,2) || '/' || valcredit::numeric(15,2) FROM compens WHERE codcompens = " + cod),
              "60.00/60.00");
    // Both settlements of the saved document are listed by settled obligation, which ties each
    // amount to its invoice.
    EXPECT_EQ(Val("SELECT string_agg(s.codstinspif || ':' || s.valoare::numeric(15,2), ',' ORDER BY s.codstinspif) FROM "
                  "stingere s JOIN obligpif o ON o.codobligpif = s.codstingatorpif JOIN general g USING (codgeneral) "
                  "WHERE g.tipdoc = 28 AND g.coddoc = " + cod),
              "98561:60.00,98563:60.00");
    // another document settles 9 more: the stored rest is 119 less this document's 60 and the other's 9
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (98577, 30, 98577, 400)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES "
         "(98578, 98577, 1, 400, 9, 0)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (98579, 98561, 98578, 9)");
    // The test never writes the rest after seeding: 119 - 60 - 9 = 50 is kept up to date by the
    // database as settlements are inserted. The picker's figure further down starts from this 50.
    EXPECT_EQ(Val("SELECT rest::numeric(15,2)::text FROM obligpif WHERE codobligpif = 98561"), "50.00");
    Deschide(StrToInt64(cod));
    std::vector<Rand> r = Ia(tcCredit, {{98561, 60}});
    ASSERT_TRUE(r[0].Listat);
    EXPECT_DOUBLE_EQ(r[0].Preluat, 60);
    // what the other documents left: the stored rest plus this document's own 60
    EXPECT_DOUBLE_EQ(r[0].Rest, 110);
    EXPECT_EQ(Linii(tcCredit), 1);
}

TEST_F(CompensFrm, DisputeKindsMirrorEachTakenReceivableOnTheDebitSideAndTheWriteOffBalancesIt)
{
    // uncertain clients: receivables due more than the days before the date, each mirrored on the dispute account
    for (const char *zile : {"270", "abc"})
    {
        SCOPED_TRACE(zile);
        Deschide(0, 1);
        Parteneri(0, 1);
        f->ZileCreanta->SetText(zile);
        // FCT 51 fell due 347 days before the document's date and passes the limit of 270; FCT 52
        // fell due only 42 days before and is left out, so its amount is never typed.
        std::vector<Rand> r = Ia(tcCredit, {{98561, 119}, {98562, 100}});
        EXPECT_TRUE(r[0].Listat);
        // due 01.05.2024: not more than 270 days before 12.06.2024
        EXPECT_FALSE(r[1].Listat);
        ASSERT_EQ(Linii(tcCredit), 1);
        ASSERT_EQ(Linii(tcDebit), 1);
        TDataSet *d = f->GetObligCursor(tcDebit);
        EXPECT_EQ(d->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1303);
        // The mirror remembers the receivable it stands for, and that is how removing the
        // receivable finds the line to remove on debit.
        EXPECT_EQ(d->Fields(fOBLIGPIF_CodObligAsociat)->AsLargeInt(), 98561);
        // Index 11 and symbol 4118 come from the dispute account in the client's configuration,
        // not from the invoice, which stands on index 3.
        EXPECT_EQ(d->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 11);
        EXPECT_EQ(d->Fields(fOBLIGPIF_SimbolCont)->AsString(), "4118");
        // The debit partner was left empty and is filled in with the client of the credit side.
        EXPECT_EQ(Antet()->Fields(fCOMPENS_PartD)->AsLargeInt(), 1);
        EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 119);
        // the invoice's VAT share: 19 of 119
        EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_TVA)->AsFloat(), 19);
        EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_TVALei)->AsFloat(), 19);
        EXPECT_TRUE(d->Fields(fOBLIGPIF_DenDocLegatura)->AsString().startsWith("Litigiu FCT51/"))
            << d->Fields(fOBLIGPIF_DenDocLegatura)->AsString().toStdString();
        EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 119);
        EXPECT_EQ(TotaluriEgale(), "egal");
    }
    // unmarking the receivable takes its mirror with it
    Ia(tcCredit, {{98561, 0}});
    EXPECT_EQ(Linii(tcCredit), 0);
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 0);

    // sundry debtors: the mirror keeps the obligation's account
    Deschide(0, 4);
    Parteneri(0, 1);
    // FCT 53 stands on account index 10, and its mirror stays on 10 with symbol 461; the dispute
    // account is not used for kind 4.
    Ia(tcCredit, {{98564, 50}});
    ASSERT_EQ(Linii(tcDebit), 1);
    TDataSet *d = f->GetObligCursor(tcDebit);
    EXPECT_EQ(d->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1303);
    EXPECT_EQ(d->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 10);
    EXPECT_EQ(d->Fields(fOBLIGPIF_SimbolCont)->AsString(), "461");

    // a saved dispute written off: one line without partner equal to the credit total
    Deschide(0, 1);
    Parteneri(0, 1);
    Ia(tcCredit, {{98561, 119}});
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const String litigiu = Val("SELECT o.codobligpif FROM obligpif o JOIN general g USING (codgeneral) WHERE "
                               "g.tipdoc = 28 AND o.semnificatie = 1303");
    ASSERT_FALSE(litigiu.isEmpty());
    // Makes the saved mirror line an open obligation with its full value still to settle and a
    // provision coefficient of 0.5, so that later documents can take from it.
    Exec("UPDATE obligpif SET rest = valoare, coefprovizion = 0.5 WHERE codobligpif = " + litigiu);
    Deschide(0, 2);
    Parteneri(0, 1);
    std::vector<Rand> r = Ia(tcCredit, {{StrToInt64(litigiu), 60}});
    ASSERT_TRUE(r[0].Listat);
    ASSERT_EQ(Linii(tcCredit), 1);
    ASSERT_EQ(Linii(tcDebit), 1);
    d = f->GetObligCursor(tcDebit);
    // The balancing line is 1302, without partner on the line or in the header, since a write-off
    // goes on an account and is owed by no one.
    EXPECT_EQ(d->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1302);
    EXPECT_EQ(d->Fields(fOBLIGPIF_CodPart)->AsLargeInt(), 0);
    EXPECT_TRUE(Antet()->Fields(fCOMPENS_PartD)->IsNull());
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 60);
    // the write-off's provision at once: coefficient 0.5 x historical rate 1 x 60
    EXPECT_NEAR(f->GetObligCursor(tcCredit)->Fields(fOBLIGPIF_ValPROVIZION)->AsFloat(), 30, 1e-9);
    EXPECT_EQ(TotaluriEgale(), "egal");
    // a further adjustment mirrors the dispute again, its VAT share from the dispute's own record
    Deschide(0, 3);
    Parteneri(0, 1);
    r = Ia(tcCredit, {{StrToInt64(litigiu), 60}});
    ASSERT_TRUE(r[0].Listat);
    ASSERT_EQ(Linii(tcDebit), 1);
    d = f->GetObligCursor(tcDebit);
    EXPECT_EQ(d->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt(), 1303);
    EXPECT_EQ(d->Fields(fOBLIGPIF_ICont)->AsLargeInt(), 11);
    EXPECT_EQ(d->Fields(fOBLIGPIF_SimbolCont)->AsString(), "4118");
    // 19 / 119 x 60 is about 9.58: the VAT of the dispute line is shared out over the 60 taken
    // from its 119.
    EXPECT_NEAR(d->Fields(fOBLIGPIF_TVA)->AsFloat(), 19.0 / 119 * 60, 1e-9);
    EXPECT_NEAR(f->GetObligCursor(tcCredit)->Fields(fOBLIGPIF_ValPROVIZION)->AsFloat(), 30, 1e-9);
    Deschide(0, 2);
    Parteneri(0, 1);
    // with the firm's regularised provisions the rate is the obligation's latest regularisation's
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, curs) VALUES (98571, 46, 2024, 5, 4.9)");
    Exec("INSERT INTO reg1 (codreg1, codreg, codobligpif) VALUES (98572, 98571, " + litigiu + ")");
    k->GetConstObj("RegProviz", true)->Valoare = "1";
    // Typing 0 for an obligation the document has not taken adds nothing; the 60 after it gives
    // the one line checked below.
    Ia(tcCredit, {{StrToInt64(litigiu), 0}});
    Ia(tcCredit, {{StrToInt64(litigiu), 60}});
    ASSERT_EQ(Linii(tcCredit), 1);
    // 0.5 x 4.9 x 60 = 147, against 30 at the historical rate of 1.
    EXPECT_NEAR(f->GetObligCursor(tcCredit)->Fields(fOBLIGPIF_ValPROVIZION)->AsFloat(), 147, 1e-9);
}

TEST_F(CompensFrm, TheWritersSetRatesVatSharesProvisionsAndSettlementSigns)
{
    Deschide();
    Parteneri(2, 1);
    TQlvDBDetailTable *g = CompensDB->General;
    TDataSet *d = f->GetObligCursor(tcDebit);
    // a currency record of rate 0 gets 1, a lei one 1 whatever it is given
    f->ScrieInGeneral(tcDebit, 2, 0, 5);
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_Curs)->AsFloat(), 1);
    EXPECT_EQ(g->Fields(fGENERAL_Semnificatie)->AsLargeInt(), 1300);
    EXPECT_TRUE(g->Fields(fGENERAL_TVA)->IsNull()) << "the VAT comes from the line outside the write-off";
    f->ScrieInGeneral(tcCredit, 0, 4.5, 0);
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_Curs)->AsFloat(), 1);
    EXPECT_EQ(g->Fields(fGENERAL_Semnificatie)->AsLargeInt(), 1350);
    // a currency line takes the record's rate; its lei amount and the side's total follow
    f->ScrieInGeneral(tcDebit, 2, 4.9, 0);
    const int64_t general = g->Fields(fGENERAL_CodGeneral)->AsLargeInt();
    // 10 x 4.9 = 49 in lei. Obligation meaning 100 is an ordinary invoice, so the VAT of 3 passed
    // in is not stored.
    f->ScrieInOblig(tcDebit, 10, "NIR41/x", 100, 2, "401", 3, EncodeDate(2024, 3, 1), false);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 4.9);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_CursDocStins)->AsFloat(), 4.9);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 49);
    EXPECT_EQ(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt(), general);
    EXPECT_TRUE(d->Fields(fOBLIGPIF_TVA)->IsNull()) << "an invoice's line carries no VAT share";
    EXPECT_TRUE(d->Fields(fOBLIGPIF_ValPROVIZION)->IsNull()) << "kind 0 has no provision";
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 49);
    // an advance carries its VAT share, into the general record too
    f->ScrieInGeneral(tcDebit, 0, 0, 0);
    // Meaning 310 counts as an advance, so its VAT of 3.8 is kept on the line and copied to the
    // general record. In lei the 20 goes in as it is, and the total becomes 49 + 20 = 69.
    f->ScrieInOblig(tcDebit, 20, "OP/x", 310, 4, "409", 3.8, TDateTime(), false);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_TVA)->AsFloat(), 3.8);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_TVALei)->AsFloat(), 3.8);
    ASSERT_TRUE(g->Locate("CodGeneral", Variant(static_cast<long long>(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt())), {}));
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_TVA)->AsFloat(), 3.8);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 69);
    // split VAT only: the amount is VAT, the value 0
    f->ScrieInGeneral(tcDebit, 0, 1, 0);
    // With the last argument true the 7 goes to DinCareTVA and the value stays 0, yet the lei
    // amount and the total still count it: 69 + 7 = 76.
    f->ScrieInOblig(tcDebit, 7, "FCT/x", 100, -1, "", 0, TDateTime(), true);
    EXPECT_EQ(d->Fields(fOBLIGPIF_Tip)->AsString(), "T");
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_DinCareTVA)->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 7);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 76);
    EXPECT_EQ(TotaluriEgale(), "egal");

    // the share of an amount taken from an advance
    EXPECT_DOUBLE_EQ(TFrmCompens::PondereTVA(50, 19, 100), 9.5);
    EXPECT_DOUBLE_EQ(TFrmCompens::PondereTVA(50, 19, 0), 0);
    // The meanings treated as advances are listed beside nearby ones that are not; adding a new
    // advance meaning changes which lines carry a VAT share.
    for (int64_t s : {110, 210, 310, 330, 410, 430})
    {
        EXPECT_TRUE(TFrmCompens::CompensareAvans(s)) << s;
    }
    for (int64_t s : {100, 200, 1300, 320})
    {
        EXPECT_FALSE(TFrmCompens::CompensareAvans(s)) << s;
    }

    // a negative settlement keeps its sign only with the marker file, or as split VAT
    struct Caz
    {
        bool Marker, TVA;
        double Valoare, DinCareTVA;
    };
    // The same amount of -40 is written three ways: as 40 normally, as -40 when ReglareRestNegativ
    // is set, and as split VAT with value 0 and -40 in DinCareTVA whatever the flag.
    const Caz cazuri[] = {{false, false, 40, 0}, {true, false, -40, 0}, {false, true, 0, -40}};
    TDataSet *st = CompensDB->Stingere_Credit;
    for (const Caz &c : cazuri)
    {
        f->ReglareRestNegativ = c.Marker;
        f->ScrieInStingere(tcCredit, 98561, -5, -40, c.TVA);
        EXPECT_DOUBLE_EQ(st->Fields(fSTINGERE_Valoare)->AsFloat(), c.Valoare) << c.Marker << c.TVA;
        EXPECT_DOUBLE_EQ(st->Fields(fSTINGERE_DinCareTVA)->AsFloat(), c.DinCareTVA) << c.Marker << c.TVA;
        EXPECT_EQ(st->Fields(fSTINGERE_CodStinsPIF)->AsLargeInt(), 98561);
    }
}

TEST_F(CompensFrm, TheVatAlreadySettledLeavesOutTheSettlementsTheDocumentHadAtLoad)
{
    Deschide();
    // two other documents' lines settled the obligation with VAT 5 and 7; the second is this document's own
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie) VALUES (98581, 28, 1, 0, "
         "1, 5, 1350), (98582, 28, 2, 0, 1, 7, 1350)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, tva) VALUES (98583, 98581, "
         "1, 1350, 10, 0), (98584, 98582, 1, 1350, 10, 0)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (98585, 98561, 98583, 10), "
         "(98586, 98561, 98584, 10)");
    EXPECT_DOUBLE_EQ(f->TVAStins(98561), 12);
    // The connection is told which module instance is working before the temporary row is written,
    // so that the row counts as this window's starting state.
    conn->SetInstantaModul(CompensDB->Instanta(), CompensDB->GrupInstanta());
    Exec("INSERT INTO tmp_stingere_initial (codstingere, codstinspif, codstingatorpif, valoare) VALUES (98586, 98561, "
         "98584, 10)");
    // 12 - 7 = 5: the settlement listed as present at load is left out, as the document is about
    // to write it again.
    EXPECT_DOUBLE_EQ(f->TVAStins(98561), 5);
    EXPECT_DOUBLE_EQ(f->TVAStins(98562), 0) << "nothing settled counts 0";
}

TEST_F(CompensFrm, AnEditedLineCarriesItsRateCurrencyAndVatAndTheOptimalRateBalancesTheSides)
{
    Deschide();
    Parteneri(2, 1);
    Linie(tcCredit, 333.33);
    TDataSet *d = f->GetObligCursor(tcDebit);
    TQlvDBDetailTable *g = CompensDB->General;
    // Changes one field and posts at once, so the window's calculations run for each change
    // separately and the result can be checked step by step.
    auto seteaza = [d](int Camp, double V)
    {
        d->Edit();
        d->Fields(Camp)->SetAsFloat(V);
        d->Post();
    };
    // a lei line of 100 and a line of 70 in currency 2 at 4
    f->bAddDebit->Click();
    // The plus button proposes the whole credit side, 333.33, which is then lowered to 100 to
    // leave room for a currency line.
    ASSERT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 333.33);
    seteaza(fOBLIGPIF_Valoare, 100);
    // a rate typed on a lei line returns to 1
    seteaza(fOBLIGPIF_Curs, 2);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 100);
    // the common rate of a side all in lei does nothing
    f->DoCalculCurs(tcDebit);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
    f->bAddDebit->Click();
    // Kept because adding up the totals and computing the rate move the cursor, and the line has
    // to be found again by its code.
    const int64_t valuta = d->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    // Changes the currency of the current line and leaves it in edit, hence the post that follows.
    // The new currency also reaches the line's text and its general record.
    f->PreiaMoneda(tcDebit, 2);
    d->Post();
    EXPECT_EQ(d->Fields(fOBLIGPIF_DenDocLegatura)->AsString(), "Fara doc.legatura / " + GetSimbolMoneda(2));
    ASSERT_TRUE(g->Locate("CodGeneral", Variant(static_cast<long long>(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt())), {}));
    EXPECT_EQ(g->Fields(fGENERAL_Moneda)->AsLargeInt(), 2);
    seteaza(fOBLIGPIF_Valoare, 70);
    seteaza(fOBLIGPIF_Curs, 4);
    // 70 x 4 = 280, and with the 100 in lei the debit total is 380.
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 280);
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_Curs)->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 380);
    EXPECT_EQ(TotaluriEgale(), "egal");
    // the VAT in the line's currency goes to the general record
    seteaza(fOBLIGPIF_TVA, 11.5);
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_TVA)->AsFloat(), 11.5);
    // totals in a currency: "?" where no line has it
    EXPECT_EQ(f->GetTotalInMoneda(tcDebit, 5), "?");
    // The totals are in the currency asked for, so the line of 70 counts as 70 and not as its 280
    // in lei.
    EXPECT_EQ(f->GetTotalInMoneda(tcDebit, 2), FormatFloat("#,##0.00", 70));
    EXPECT_EQ(f->GetTotalInMoneda(tcDebit, 0), FormatFloat("#,##0.00", 100));

    // one rate, 7 decimals, makes the debit side in lei the credit side: (333.33 - 100) / 70
    f->DoCalculCurs(tcDebit);
    ASSERT_TRUE(d->Locate("CodObligPIF", Variant(static_cast<long long>(valuta)), {}));
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 3.3332857);
    ASSERT_TRUE(g->Locate("CodGeneral", Variant(static_cast<long long>(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt())), {}));
    EXPECT_DOUBLE_EQ(g->Fields(fGENERAL_Curs)->AsFloat(), 3.3332857);
    EXPECT_NEAR(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 333.33, 0.005);
    EXPECT_EQ(TotaluriEgale(), "egal");
    for (d->First(); !d->Eof(); d->Next())
        if (d->Fields(fOBLIGPIF_Moneda)->AsLargeInt() == 0)
        {
            EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Curs)->AsFloat(), 1);
        }
    // the line's exclusion flag follows into its general record
    f->GridDEditButtonClick(tcDebit, "FaraReg");
    d->Post();
    ASSERT_TRUE(g->Locate("CodGeneral", Variant(static_cast<long long>(d->Fields(fOBLIGPIF_CodGeneral)->AsLargeInt())), {}));
    EXPECT_EQ(d->Fields(fOBLIGPIF_FaraReg)->AsLargeInt(), 1);
    EXPECT_EQ(g->Fields(fGENERAL_FaraReg)->AsLargeInt(), 1);
    // the obligation the settling documents' window asks for is painted red
    TColor fond = 0, text = 0;
    // False means that the cell keeps its usual colours; the function answers true only when it
    // has set the background and text colours itself.
    EXPECT_FALSE(f->GridDDrawACell(d, fond, text));
    CompensDB->CodObligAnalizat = d->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    EXPECT_TRUE(f->GridDDrawACell(d, fond, text));
    EXPECT_EQ(fond, 4474105);
    EXPECT_EQ(text, clWhite);
    // Put back to 0 so that no line stays marked for the rest of the test.
    CompensDB->CodObligAnalizat = 0;
    // The lines made by the button have no account typed yet; each gets 401 before the save, with
    // a post per line because PreiaCont leaves it in edit.
    for (d->First(); !d->Eof(); d->Next())
    {
        f->PreiaCont(tcDebit, 2, "401");
        d->Post();
    }
    EXPECT_EQ(d->Fields(fOBLIGPIF_SimbolCont)->AsString(), "401");
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const String cod = Val("SELECT max(codcompens) FROM compens");
    // The computed rate has to survive storage: the lei amounts saved on the lines still add up to
    // the saved header totals within half a cent.
    EXPECT_EQ(Val("SELECT CASE WHEN abs(c.valdebit - s.d) < 0.005 AND abs(c.valcredit - s.c) < 0.005 THEN 'egal' "
                  "ELSE c.valdebit || '<>' || s.d || ' ' || c.valcredit || '<>' || s.c END FROM compens c, (SELECT "
                  "sum(o.sumalei) FILTER (WHERE o.semnificatie BETWEEN 1300 AND 1303) d, sum(o.sumalei) FILTER "
                  "(WHERE o.semnificatie BETWEEN 1350 AND 1353) c FROM obligpif o JOIN general g USING (codgeneral) "
                  "WHERE g.tipdoc = 28 AND g.coddoc = " + cod + ") s WHERE c.codcompens = " + cod),
              "egal");
}

TEST_F(CompensFrm, SplitVatBalancesItsVatAmountAndSettledLinesKeepCurrencyAndAccount)
{
    Deschide(0, 6);
    Parteneri(2, 1);
    Linie(tcCredit, 150);
    // In kind 6 the proposal goes into the VAT amount and not into the value, so the line has
    // value 0 and still balances the 150 of the credit side.
    f->bAddDebit->Click();
    TDataSet *d = f->GetObligCursor(tcDebit);
    EXPECT_EQ(d->Fields(fOBLIGPIF_Tip)->AsString(), "T");
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_Valoare)->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_DinCareTVA)->AsFloat(), 150);
    EXPECT_DOUBLE_EQ(d->Fields(fOBLIGPIF_SumaLei)->AsFloat(), 150);
    EXPECT_DOUBLE_EQ(Antet()->Fields(fCOMPENS_ValDebit)->AsFloat(), 150);

    // Starts a separate document of kind 0; the split VAT one above is dropped without being
    // saved.
    const int64_t cod = Salvat();
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 9413, o.codobligpif, "
         "o.codobligpif, 10 FROM obligpif o JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " +
         IntToStr(cod) + " AND o.semnificatie = 1351");
    Deschide(cod);
    TDataSet *c = f->GetObligCursor(tcCredit);
    const String doc = c->Fields(fOBLIGPIF_DenDocLegatura)->AsString();
    // Pressing the button in the document cell would choose another currency, and in the account
    // cell another account; each has its own refusal once the line is settled.
    for (auto [camp, mesaj] : {std::pair{"DenDocLegatura", "Obligatie deja stinsa. Nu poti modifica moneda !"},
                               std::pair{"SimbolCont", "Obligatie deja stinsa. Nu poti modifica contul !"}})
    {
        mesaje.clear();
        f->GridDEditButtonClick(tcCredit, camp);
        ASSERT_EQ(mesaje.size(), 1u) << camp;
        EXPECT_EQ(mesaje[0], Shown(mesaj));
    }
    EXPECT_EQ(c->Fields(fOBLIGPIF_DenDocLegatura)->AsString(), doc);
    EXPECT_EQ(c->Fields(fOBLIGPIF_SimbolCont)->AsString(), "4111");
}

TEST_F(CompensFrm, AdjustmentsTakeTheYearsPercentageOrTheTypedOneOfTheLineWithOrWithoutItsVat)
{
    struct Caz
    {
        // In each case one dispute line gets an adjustment, by the year's percentage, by a forced
        // 100 or by the typed percentage.
        const char *Caz;
        int32_t Tip, An;
        bool Proc100;
        const char *Procent;
        bool FaraTVA;
        double Ajustare; // -1: none, refused
    };
    // a dispute line of 119 lei with VAT 19
    const Caz cazuri[] = {
        {"2003", 1, 2003, false, "100", false, 0},      {"2004", 1, 2004, false, "100", false, 23.8},
        {"2005", 4, 2005, false, "100", false, 29.75},  {"2021", 1, 2021, false, "100", false, 35.7},
        {"2022", 1, 2022, false, "100", false, 59.5},   {"forced 100", 1, 2022, true, "100", false, 119},
        {"forced 100 without VAT", 1, 2022, true, "100", true, 100},
        {"without VAT by the year", 1, 2022, false, "100", true, 50},
        {"kind 3 types it", 3, 2022, false, "50", false, 59.5},
        {"kind 3 empty", 3, 2022, false, "", false, -1},
        {"forced and not a number", 1, 2022, true, "x", false, -1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        Deschide(0, c.Tip);
        // Set after opening, so that the document itself is made in 2024, and put back right after
        // the click so that a failed check cannot carry the year into the next case.
        conn->VS.AnLucru = c.An;
        Linie(tcDebit, 119, 1303);
        TDataSet *d = f->GetObligCursor(tcDebit);
        d->Edit();
        // The VAT is typed on the line because Linie leaves it empty, and the button that leaves
        // out VAT needs it for its base.
        d->Fields(fOBLIGPIF_TVALei)->SetAsFloat(19);
        d->Post();
        f->Proc100->SetChecked(c.Proc100);
        f->Memo100->SetText(c.Procent);
        mesaje.clear();
        (c.FaraTVA ? f->BProvizVenit : f->BProvizCreanta)->Click();
        conn->VS.AnLucru = 2024;
        // An empty or unreadable percentage stops with one message; the line's adjustment stays
        // empty and the shown total stays 0.
        if (c.Ajustare < 0)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_EQ(mesaje[0], Shown("``Procent eronat"));
            EXPECT_TRUE(d->Fields(fOBLIGPIF_ValPROVIZION)->IsNull());
            EXPECT_EQ(f->LTotalProvizion->Caption(), FormatFloat("#,##0.00", 0));
            continue;
        }
        EXPECT_TRUE(mesaje.empty());
        EXPECT_NEAR(d->Fields(fOBLIGPIF_ValPROVIZION)->AsFloat(), c.Ajustare, 1e-9);
        EXPECT_EQ(f->LTotalProvizion->Caption(), FormatFloat("#,##0.00", c.Ajustare));
    }
    // the keys the percentage and the days take
    for (char16_t k : {u'0', u'9', char16_t(8)})
    {
        EXPECT_TRUE(TFrmCompens::Memo100KeyPress(k));
    }
    for (char16_t k : {u'a', u',', u'-', char16_t(9)})
    {
        EXPECT_FALSE(TFrmCompens::Memo100KeyPress(k));
    }
    EXPECT_TRUE(TFrmCompens::ZileCreantaKeyPress(char16_t(9)));
    EXPECT_TRUE(TFrmCompens::ZileCreantaKeyPress(char16_t(7)));
    EXPECT_FALSE(TFrmCompens::ZileCreantaKeyPress(u'x'));

    // an adjustment typed on a dispute line goes into the total at once
    Deschide(0, 1);
    EXPECT_EQ(f->ZileCreanta->Text(), "270");
    EXPECT_EQ(f->Memo100->Text(), "100");
    Linie(tcDebit, 119, 1303);
    TDataSet *d = f->GetObligCursor(tcDebit);
    d->Edit();
    d->Fields(fOBLIGPIF_ValPROVIZION)->SetAsFloat(12.5);
    d->Post();
    // The total on the panel follows the posting of the line, with neither of the two adjustment
    // buttons pressed.
    EXPECT_EQ(f->LTotalProvizion->Caption(), FormatFloat("#,##0.00", 12.5));

    // deleting a credit line drops its mirror's adjustment from the total
    Deschide(0, 1);
    Parteneri(0, 1);
    Ia(tcCredit, {{98561, 119}});
    // 2024 uses 50%, so the mirrored 119 gets 59.5.
    f->BProvizCreanta->Click();
    EXPECT_EQ(f->LTotalProvizion->Caption(), FormatFloat("#,##0.00", 59.5));
    // Deleting on credit removes the mirror on debit, and its 59.5 has to leave the total too; the
    // debit line is never deleted directly.
    f->bDelCredit->Click();
    EXPECT_EQ(Linii(tcDebit), 0);
    EXPECT_EQ(f->LTotalProvizion->Caption(), FormatFloat("#,##0.00", 0));
}

TEST_F(CompensFrm, UncertainClientTypesNeedAClientTypeAndAreKeptWhileTwoCompensationsUseThem)
{
    // A second module beside the compensation's own, which Inchide does not know about; this test
    // releases it itself at the end.
    TQlvDBModule::AllocModule(DBTipPartIncert, &TDBTipPartIncert::Make, conn);
    BrowseList tipuri(conn, "SELECT codtippartincert FROM tippartincert ORDER BY 1", "PKG_TIPPARTINCERT");
    TQlvDBMasterTable *t = DBTipPartIncert->TipPartIncert;
    t->SetConnection(conn);
    t->SetCurrentView(&tipuri);
    t->Open();
    auto *form = new TFrmTipPartIncert(nullptr);
    form->MainSource()->SetDataSet(t);
    EXPECT_EQ(form->Caption(), "Nomenclator tipuri de clienti incerti");
    EXPECT_EQ(form->RTipClient->DataField(), "TipClient");
    EXPECT_EQ(form->RTipImpozitare->DataField(), "TipImpozitare");
    EXPECT_EQ(DBTipPartIncert->ViewMic->PermissionName, "TIPINCERT");
    EXPECT_EQ(DBTipPartIncert->ViewMare->Caption(), "Tipuri clienti incerti");
    // Tries to add a type and answers its code, or 0 when the save is refused. The cancel after a
    // refusal takes the table out of insert, so the next call can append again.
    auto nou = [&](const char *Client) -> int64_t
    {
        mesaje.clear();
        shown.clear();
        t->NetAppend();
        t->FieldByName("TIPCLIENT")->SetAsString(Client);
        t->FieldByName("TIPIMPOZITARE")->SetAsString("micro");
        try
        {
            t->NetPost();
        }
        catch (const EAbort &)
        {
            t->NetCancel();
            return 0;
        }
        return t->FieldByName("CODTIPPARTINCERT")->AsLargeInt();
    };
    EXPECT_EQ(nou(""), 0);
    // The refusal may come through the modal hook or be collected in shown; whichever list has it
    // must hold exactly one message, and only the one from the hook has been through the message
    // preparation.
    const std::vector<String> vazute = mesaje.empty() ? shown : mesaje;
    ASSERT_EQ(vazute.size(), 1u);
    EXPECT_EQ(vazute[0], mesaje.empty() ? String("Introdu tip client") : Shown("Introdu tip client"));
    EXPECT_EQ(Val("SELECT count(*) FROM tippartincert"), "0");
    const int64_t doi = nou("litigiu"), unu = nou("incert");
    ASSERT_GT(doi, 0);
    ASSERT_GT(unu, 0);
    EXPECT_EQ(Val("SELECT tipclient || '/' || tipimpozitare FROM tippartincert WHERE codtippartincert = " +
                  IntToStr(unu)),
              "incert/micro");
    // Two compensations refer to the first type and one to the second, which sets up the two
    // outcomes below: with two references the delete is refused, with a single one it goes
    // through.
    Exec("INSERT INTO compens (codcompens, codtippartincert) VALUES (98591, " + IntToStr(doi) + "), (98592, " +
         IntToStr(doi) + "), (98593, " + IntToStr(unu) + ")");
    struct Caz
    {
        int64_t Cod;
        bool Sters;
    } const cazuri[] = {{doi, false}, {unu, true}};
    for (const Caz &c : cazuri)
    {
        mesaje.clear();
        shown.clear();
        // The list is moved to the wanted code and the table refreshed from it, so that the delete
        // acts on that record.
        ASSERT_TRUE(tipuri.Go(c.Cod));
        t->NetRefresh();
        if (c.Sters)
        {
            EXPECT_NO_THROW(t->NetDelete());
        }
        else
        {
            EXPECT_THROW(t->NetDelete(), EAbort);
            const std::vector<String> v = mesaje.empty() ? shown : mesaje;
            ASSERT_EQ(v.size(), 1u);
            EXPECT_TRUE(v[0] == "Exista referinte la aceasta inregistrare" ||
                        v[0] == Shown("Exista referinte la aceasta inregistrare"))
                << v[0].toStdString();
        }
        EXPECT_EQ(Val("SELECT count(*) FROM tippartincert WHERE codtippartincert = " + IntToStr(c.Cod)),
                  c.Sters ? "0" : "1");
    }
    // The form goes before the view is detached, and the view before the list tipuri, a local of
    // this test, is destroyed.
    delete form;
    t->SetCurrentView(nullptr);
    // the compensation's header names the type through its lookup
    Deschide(0, 1);
    Antet()->Fields(fCOMPENS_CodTipPartIncert)->SetAsLargeInt(doi);
    auto *dc = dynamic_cast<TQlvDBDataConnection *>(f->bTaraOrig->LookupSource());
    ASSERT_NE(dc, nullptr);
    // The lookup reads from its own data connection, so that is opened before the text is
    // refreshed; otherwise there would be no row from which to take the name.
    ASSERT_TRUE(dc->EnsureConnected());
    f->bTaraOrig->UpdateText();
    EXPECT_GT(Pos("litigiu", f->bTaraOrig->Text()), 0) << f->bTaraOrig->Text().toStdString();
    Inchide();
    // Released after the compensation window is closed, because that window's lookup shows names
    // of these types.
    while (DBTipPartIncert)
        TQlvDBModule::ReleaseModule(DBTipPartIncert);
}

TEST_F(CompensFrm, ThePrintoutListsTheDebitAndCreditLinesSideBySideInItsColumns)
{
    // A small rights table with a single row, for printout 106, takes the place of the user's
    // rights for the length of the test.
    auto drepturi = std::make_unique<TMemTable>();
    drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    drepturi->FieldDefs().Add("ACCES", ftInteger);
    drepturi->CreateDataSet();
    drepturi->AppendRecord({String("LISTE_106"), 63});
    drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
    TMemTable *fosteDrepturi = DrepturiAccess;
    DrepturiAccess = drepturi.get();
    String tiparit;
    // Stands in for the print dialog: it notes whether the dialog would have been shown and
    // answers true, as if the user had accepted.
    TMPrintDialog::OnPrint = [&tiparit](TMPrintDialog &, bool Aratat)
    {
        tiparit += Aratat ? "dialog;" : "quiet;";
        return true;
    };
    // Restores the two globals even when an ASSERT leaves the test early. Being declared after the
    // rights table, it is destroyed first, so the global never points at a freed table.
    struct Reface
    {
        TMemTable *d;
        ~Reface()
        {
            TMPrintDialog::OnPrint = nullptr;
            DrepturiAccess = d;
        }
    } reface{fosteDrepturi};

    Deschide();
    Parteneri(2, 1);
    // 60 + 40 on credit against a single 100 on debit gives the two sides a different number of
    // lines, which is the case the layout has to handle.
    Ia(tcCredit, {{98561, 60}, {98562, 40}});
    Ia(tcDebit, {{98563, 100}});
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const int64_t cod = StrToInt64(Val("SELECT max(codcompens) FROM compens"));
    {
        // Printed directly, without the window; the last argument makes it quiet, as the entry
        // recorded by OnPrint confirms.
        TListCompensDoc l(cod, nullptr, true);
        bool listat = false;
        l.DoListare(listat);
        EXPECT_TRUE(listat);
        EXPECT_EQ(tiparit, "quiet;");
        // The document's code reaches the server as a session setting, from which the queries of
        // the printout can take it.
        EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_COMPENSDOC.CODCOMPENS')"), IntToStr(cod));
        // The printout gathers its rows in a temporary table of this session. The name is taken
        // from the list object, and the table is read before the object goes out of scope.
        const String tabela = l.Lista->Internal_FTmpTable;
        // The order of the columns counts as well as their names, hence the listing by position.
        EXPECT_EQ(Val("SELECT string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a WHERE a.attrelid = "
                      "to_regclass('pg_temp." + tabela + "') AND a.attnum BETWEEN 1 AND 22").toStdString(),
                  "nrdoc,datadoc,dencarnet,simbcarnet,sercarnet,expld,partd,contd,vald,restd,cursd,tvad,obsd,explc,"
                  "partc,contc,valc,restc,cursc,tvac,obsc,idx");
        // one debit line beside the first of two credit lines
        EXPECT_EQ(Val("SELECT string_agg(trim_scale(idx) || ':' || COALESCE(trim_scale(vald)::text, '-') || '/' || "
                      "trim_scale(valc) || '/' || nrdoc, ',' ORDER BY idx) FROM pg_temp." + tabela).toStdString(),
                  "1:100/40/7,2:-/60/7");
        EXPECT_TRUE(l.Lista->HasParam("FILTRU"));
    }
    // with two saved versions the window asks which: refused, nothing is printed; chosen, the dialog shows
    Exec("CREATE TEMP TABLE versiune106 AS SELECT * FROM qlvadmin.lists WHERE listid = 106 AND listver = 0");
    Exec("UPDATE versiune106 SET listver = 1, denumire = 'Proces verbal scurt', codlists = (SELECT max(codlists) + 1 "
         "FROM qlvadmin.lists)");
    Exec("INSERT INTO qlvadmin.lists SELECT * FROM versiune106");
    tiparit.clear();
    // The list of versions is closed with cancel, so the print dialog is never reached and tiparit
    // stays empty.
    raspunsuri = {mrCancel};
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(tiparit, "");
    // Chooses the second version by selecting its row and double-clicking. Other forms are passed
    // on by answering false, so they are recorded as usual.
    altaForma = [](TCustomForm *w)
    {
        auto *l = dynamic_cast<TQlvListDialogFrm *>(w);
        if (!l)
            return false;
        l->Grid->SetRow(1);
        l->GridDblClick(l->Grid);
        return true;
    };
    f->BPrintClick(f->BPrint);
    altaForma = nullptr;
    EXPECT_EQ(tiparit, "dialog;");
}

TEST_F(CompensFrm, TheWindowKeepsItsAcceleratorAndACrashCopyOfTheDocument)
{
    // The crash copy is written under the program folder, so that is pointed at a temporary
    // folder. Reface puts the old path back before the temporary folder is deleted, being declared
    // after it.
    QTemporaryDir folder;
    const String fost = ProgramFolder();
    platform::SetProgramFolder(folder.path() + "/");
    struct Reface
    {
        String f;
        ~Reface() { platform::SetProgramFolder(f); }
    } reface{fost};
    Deschide();
    ASSERT_NE(CompensDB->Accelerator, nullptr);
    Parteneri(2, 1);
    Linie(tcDebit, 100);
    Antet()->Fields(fCOMPENS_ObsD)->SetAsString("inainte");
    f->SalvareDateClick(f);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Salvare OK."));
    // Both the header and the lines are changed after the copy, so the restore has to bring back
    // each of them and not merely cancel one edit.
    Antet()->Fields(fCOMPENS_ObsD)->SetAsString("dupa");
    f->BDelDebit->Click();
    EXPECT_EQ(Linii(tcDebit), 0);
    mesaje.clear();
    f->RestaurareClick(f);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], Shown("Restaurare OK."));
    EXPECT_EQ(Antet()->Fields(fCOMPENS_ObsD)->AsString(), "inainte");
    EXPECT_EQ(Linii(tcDebit), 1);
    // the tools menu
    QStringList captii;
    for (int i = 0; i < f->MenuLink->Items()->Count(); ++i)
        captii << f->MenuLink->Items()->Items(i)->Caption();
    // The first two entries are the save and the restore used above; the order is compared as well
    // as the texts.
    EXPECT_EQ(captii, (QStringList{"Salvare de avarie", "Restaurare stare avarie", "-", "Constante  QUELVAR",
                                   "Mesaje instant", "Tabele Quelvar"}));
    // the accelerator goes with the window
    delete f;
    f = nullptr;
    EXPECT_EQ(CompensDB->Accelerator, nullptr);
}

TEST_F(CompensFrm, ARedInvoiceWhoseRestIsTheAmountTakenIsSettledWithTheOppositeSign)
{
    struct Caz
    {
        const char *Caz;
        const char *Rest;
        bool Marker;
        double Stingere;
    };
    // The amount taken equals the rest of 50 on an obligation of -50, which turns the sign to -1.
    // Without the flag the settlement is still stored as 50; with it, as -50. A rest of -50 does
    // not match the 50 taken, so even with the flag the result is 50.
    const Caz cazuri[] = {
        {"stored positive without the marker file", "50", false, 50},
        {"the sign kept with the marker file", "50", true, -50},
        {"a rest that is not positive keeps the sign 1", "-50", true, 50},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // The rest is changed before opening, so the picker already works with it.
        Exec(String("UPDATE obligpif SET rest = ") + c.Rest + " WHERE codobligpif = 98565");
        Deschide();
        // a red client invoice is offered on the debit side, beside the supplier obligations
        Parteneri(1, 2);
        // Set on the window directly, which spares the test from creating the file; the line
        // itself stays at 50 in all three cases.
        f->ReglareRestNegativ = c.Marker;
        std::vector<Rand> r = Ia(tcDebit, {{98565, 50}});
        ASSERT_TRUE(r[0].Listat);
        ASSERT_EQ(CompensDB->Stingere_Debit->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(CompensDB->Stingere_Debit->Fields(fSTINGERE_Valoare)->AsFloat(), c.Stingere);
        EXPECT_DOUBLE_EQ(f->GetObligCursor(tcDebit)->Fields(fOBLIGPIF_Valoare)->AsFloat(), 50);
    }
}

TEST_F(CompensFrm, AnAmountAnotherSessionHoldsOfTheObligationRefusesTheSaveUntilItIsReleased)
{
    Deschide();
    Parteneri(2, 1);
    // Takes 60 of the 100 of NIR 41 and so records a lock of 60 for this session.
    Ia(tcDebit, {{98563, 60}});
    Linie(tcCredit, 60);
    EXPECT_EQ(TotaluriEgale(), "egal");
    // another user's session takes 50 of the same 100 in its own document
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The second session presents itself as user 2, so that its lock counts as somebody else's.
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    // 60 + 50 = 110, which is more than the 100 owed, although each amount alone would fit.
    b->ExecSQL("SELECT pkg_globals_lock_valstinsa_obligpif(98563, 1, 50)");
    mesaje.clear();
    EXPECT_THROW(CompensDB->CompensTable->NetPost(), EAbort);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_TRUE(mesaje[0].startsWith(Shown("Atentie ! Valoarea stingerilor depaseste valoare obligatiei"))) << mesaje[0].toStdString();
    // The refusal leaves nothing behind in the database, not even the header.
    EXPECT_EQ(Val("SELECT count(*) FROM compens"), "0");
    // released by its next operation, the save passes
    b->ExecSQL("SELECT pkg_globals_release_all_obligpiflock()");
    mesaje.clear();
    // The same window saves on the second attempt with nothing typed again, so a refused save
    // leaves the document in insert with its lines.
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    EXPECT_EQ(Val("SELECT count(*) FROM compens"), "1");
}
} // namespace

TEST_F(CompensFrm, TheTaxDeclarationButtonOpensTheCodesOfTheCurrentCompensation)
{
    Deschide();
    Parteneri(2, 1);
    Linie(tcDebit, 10);
    Linie(tcCredit, 10);
    Antet()->Fields(fCOMPENS_ValDebit)->SetAsFloat(10);
    Antet()->Fields(fCOMPENS_ValCredit)->SetAsFloat(10);
    ASSERT_NO_THROW(CompensDB->CompensTable->NetPost()) << (mesaje.empty() ? "" : mesaje.front().toStdString());
    const int64_t cod = StrToInt64(Scalar(conn, "SELECT max(codcompens) FROM compens"));
    // Opened again from the database, so that the button works on a document that already has its
    // stored code.
    Deschide(cod);
    // The -1 values stay if the declaration window never opens, and the checks at the end then
    // fail.
    int32_t tip = -1;
    int64_t doc = -1;
    // Reads the type and code while the window exists, then closes it with cancel so that nothing
    // is written. It refers to locals of the test, so it is cleared right after the click.
    altaForma = [&](TCustomForm *w)
    {
        auto *t = dynamic_cast<TFrmTaxDecl *>(w);
        if (!t)
            return false;
        tip = t->TipDoc;
        doc = t->CodDoc;
        w->SetModalResult(mrCancel);
        return true;
    };
    f->bTaxDecl->Click();
    altaForma = nullptr;
    EXPECT_EQ(tip, 28);
    EXPECT_EQ(doc, cod);
}
