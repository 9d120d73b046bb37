/*
 * Puts a treasury window over real tables in a sandbox database and lets a test drive it without a
 * user. SetUp builds the session the window expects: period, user, subunit, bank accounts and
 * constants. Document or Deschide then opens one document in the shared TrezorDB module and
 * creates the window over it, Arata shows it, and the line and obligation helpers write through
 * the module's detail tables. Modal windows opened on the way end in one hook, which records
 * messages in mesaje and takes replies from raspunsuri or laForma. A case that opens several
 * documents calls Inchide between them, and TearDown puts the replaced process globals back.
 */
#pragma once
// The treasury window over sandbox documents: the connection, firm constants, answers to messages and the
// helpers that build documents, lines and obligations, shared by the window's test programs.
#include "accounting/treasury/TrezorFrm.h"
#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/obligations/CObligPIF.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "accounting/treasury/NPlatiDB.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
// A message as the dialog shows it.
String Shown(const String &Msg)
{
    // The key part of the split is dropped, so a case can compare the result with captions kept in
    // mesaje.
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// Much of the state touched here is global to the process (TrezorDB, KConst, g_AnLuna,
// DrepturiAccess), so only one such fixture can be live at a time.
class TrezorFrm : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // Kept so that TearDown can restore it; until then, files looked up in the program folder
        // resolve inside the temporary directory.
        fostFolder_ = ProgramFolder();
        platform::SetProgramFolder(folder_.path() + "/");
        // every message is kept; questions get the answers queued, OK otherwise
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                // While laForma is set, windows other than messages go to it and are neither
                // recorded nor given a queued answer. Messages still take the path below, so a
                // picker and a question can both be answered in one call.
                if (laForma && !dynamic_cast<TMessageForm *>(f))
                {
                    f->SetModalResult(laForma(f));
                    return;
                }
                auto *m = dynamic_cast<TMessageForm *>(f);
                // With laForma empty, a window that is not a message is recorded under its class
                // name, so an unexpected form shows up in Mesaje().
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                TModalResult r = mrOk;
                if (!raspunsuri.empty())
                {
                    // Answers are used in the order the windows open. With two queued and three
                    // dialogs shown, the third gets mrOk.
                    r = raspunsuri.front();
                    raspunsuri.pop_front();
                }
                f->SetModalResult(r);
            });
        // The working month, March 2024, is repeated in the connection's AnLucru and LunaLucru
        // below and matches the 14 March date that Document gives; change them together.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_Subunitate = 2;
        a->VS.g_FirmaCurenta = 1;
        a->VS.g_sUser = "admin";
        a->VS.g_UserID = 1;
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        // The database session is told the same user 1 and subunit 2 as the connection's VS
        // fields, so that SQL run on the server and code run in the client agree.
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        Qlv32_MainSQLConnection = a;
        // Account 7101 has currency code 0 and 7102 has code 2, the two codes Document assigns for
        // RON and for other symbols. A foreign currency case therefore passes 7102 as Cont.
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7101, 'RO49BANK', 1, 0, 2), (7102, 'RO50EUR', 1, 2, 2)");
        Constante({});
        // The global stays null while the new object is built, and is published only after the two
        // values below are in place.
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        // These two constants are not among the names Constante writes, so they are filled in
        // directly on the object.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            o->Cod = 1;
            o->Valoare = "0";
            o->Virgina = false;
        }
        KConst = k.get();
        oldUser = QLVDB_UserCode;
        oldRights = DrepturiAccess;
    }
    void TearDown() override
    {
        // The window goes first because it works on the module and the list released below.
        delete f;
        f = nullptr;
        if (TrezorDB)
        {
            // A case may end in the middle of an edit or insert. The pending record is cancelled
            // while its table still has a view and a connection.
            if (TrezorDB->TrezorTable->NetState() == dsNetEdit || TrezorDB->TrezorTable->NetState() == dsNetInsert)
                TrezorDB->TrezorTable->NetCancel();
            // The table holds a plain pointer to list, so it is detached before list is destroyed.
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        }
        // Each Document or Deschide allocates the module once more, so it is released until the
        // global pointer becomes null.
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        list.reset();
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        // The hook captures this fixture and must not outlive it.
        platform::SetModalHook(nullptr);
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        platform::SetProgramFolder(fostFolder_);
        DataFixture::TearDown();
    }
    // The firm constants the window reads: the given values, the rest 0.
    void Constante(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        // Clearing the range first lets a case call this again after SetUp with its own values.
        // Each call rewrites the whole set, so values given in an earlier call are lost.
        a->ExecSQL("DELETE FROM constval WHERE codconstluna BETWEEN 9700 AND 9799");
        a->ExecSQL("DELETE FROM constluna WHERE codconstluna BETWEEN 9700 AND 9799");
        a->ExecSQL("DELETE FROM const1 WHERE codconst1 BETWEEN 9700 AND 9799");
        int cod = 9700;
        for (const char *simbol :
             {"PlatiOrdFurn",     "ViramentChit",        "DirectContChit",      "TVAPlatiAvans",
              "TVAIncasariAvans", "TVAIncasariAvansCEC", "TVAIncasariAvansVal", "SkipAngajat",
              "DoarPlatiMT103",   "CasaZiCurenta",       "CerAgentIncasator",   "CViramenteInterne",
              "BancaCursTrezor",  "BancaCursTranzBanca", "AvertizModPlata",     "CarneteChit",
              "CarnetePlati",     "TipTranzInCurs",      "BUTONCCTREZORERIE",   "TipTVAImplicit",
              "CPlatiCEC",        "CEfectePlata",        "CEfecteRemisePlata",  "CIncasariCEC",
              "CEfecteIncasat",   "CEfecteRemiseIncasat"})
        {
            // the transfer, default VAT and in-course accounts are there unless a case takes them away
            const String sim(simbol);
            // The prefix test covers the four CEfecte names. With no overrides, CEfectePlata gets
            // 1, CViramenteInterne gets 581 and CasaZiCurenta gets 0.
            String v = sim == "CViramenteInterne"                       ? "581"
                       : sim == "TipTVAImplicit"                        ? "1"
                       : sim.startsWith("CEfecte") || sim == "CPlatiCEC" || sim == "CIncasariCEC" ? "1"
                                                                                                 : "0";
            // Passing CPlatiCEC with 0 replaces its default 1. If a name is given twice the last
            // value wins, and a name missing from the list above is ignored.
            for (const auto &[s, val] : Valori)
                if (simbol == String(s))
                    v = val;
            // The 26 names take codes 9701 to 9726, which must stay inside the range deleted
            // above.
            ScrieConstanta(a, ++cod, simbol, v);
        }
    }
    // Without the "BLIND" right (Blind false) or with it.
    void Drepturi(bool Blind)
    {
        // The fixture owns this table because DrepturiAccess is only a plain pointer to it.
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        rights->AppendRecord({String("BLIND"), Blind ? 1 : 0});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        // The same user number as g_UserID in SetUp; TearDown restores the former code and rights.
        QLVDB_UserCode = 1;
    }
    // A new document of the kind on an account (Simbol its currency), in insert, with the window over it.
    void Document(int32_t Tip, const String &Simbol = "RON", int64_t Cont = 7101)
    {
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
        TrezorDB->SetTag(Tip);
        // No document has code -1, so the table opens empty and NetAppend starts the only record.
        list = std::make_unique<BrowseList>(a, "SELECT codtrezor FROM trezor WHERE codtrezor = -1", "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        t->NetAppend();
        t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Cont);
        // The number follows the kind alone: 33 gets 542 and other kinds get RO49BANK, whatever
        // Cont is.
        t->Fields(fTREZOR_NrCont)->SetAsString(Tip == 33 ? "542" : "RO49BANK");
        t->Fields(fTREZOR_SimbolMoneda)->SetAsString(Simbol);
        t->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(Simbol == "RON" ? 0 : 2);
        // Created last, so the window finds the record already in insert with its header filled
        // in. It stays hidden until Arata.
        f = new TFrmTrezor(nullptr);
    }
    // A stored document (a bank one unless Tip says otherwise) opened in browse, with the window over it.
    void Deschide(int64_t Cod, int32_t FromBonCasa = 0, int32_t Tip = 30)
    {
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, a);
        // Kind and FromBonCasa are set before the table opens and the window is built, so both
        // find them in place.
        TrezorDB->SetTag(Tip);
        TrezorDB->FromBonCasa = FromBonCasa;
        // The list holds just this code, so the stored document must exist before the call.
        list = std::make_unique<BrowseList>(a, "SELECT codtrezor FROM trezor WHERE codtrezor = " + IntToStr(Cod),
                                            "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(a);
        t->SetCurrentView(list.get());
        t->Open();
        f = new TFrmTrezor(nullptr);
    }
    // The window and the document of one case closed, its messages and answers dropped.
    void Inchide()
    {
        // Needs a document opened by Document or Deschide, since TrezorDB is used without a null
        // check. The single release pairs with that method's single allocation.
        delete f;
        f = nullptr;
        TrezorDB->TrezorTable->NetCancel();
        TrezorDB->TrezorTable->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(TrezorDB);
        mesaje.clear();
        raspunsuri.clear();
    }
    void Arata()
    {
        f->Show();
        // Work queued by showing the window is done before the case goes on.
        h.ProcessMessages();
    }
    int64_t Linie(int32_t TipTranz, int32_t Obiect, double ValDoc, double Comision = 0, int32_t Anulat = 0)
    {
        // The new line stays current after the post, so Numar and Partener called next act on it.
        // The returned key is what Oblig takes as Linie.
        TQlvDBDetailTable *l = TrezorDB->Trezor1;
        l->Append();
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(TipTranz);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Obiect);
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(ValDoc);
        l->Fields(fTREZOR1_Comision)->SetAsFloat(Comision);
        l->Fields(fTREZOR1_Anulat)->SetAsLargeInt(Anulat);
        l->Fields(fTREZOR1_Doc)->SetAsString("OP");
        l->Post();
        return l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
    }
    void Numar(int64_t NrDoc)
    {
        TrezorDB->Trezor1->Edit();
        TrezorDB->Trezor1->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(NrDoc);
        TrezorDB->Trezor1->Post();
    }
    // The current line's counterpart code, dated with the document.
    void Partener(int64_t Cod)
    {
        TrezorDB->Trezor1->Edit();
        TrezorDB->Trezor1->Fields(fTREZOR1_CodPart)->SetAsLargeInt(Cod);
        TrezorDB->Trezor1->Fields(fTREZOR1_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
        TrezorDB->Trezor1->Post();
    }
    int64_t Oblig(int64_t Linie, int32_t Semn, double Valoare)
    {
        // An obligation hangs from a line through a general row. Each call adds its own general
        // row, so two calls for one line give two separate pairs.
        TQlvDBDetailTable *g = TrezorDB->General;
        g->Append();
        g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(Linie);
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(Semn);
        // Posted before the obligation is added, because the obligation stores this row's key.
        g->Post();
        TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
        o->Append();
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
        o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(Linie);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(Semn);
        o->Post();
        return o->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    }
    TQlvDBColumn *Col(TQlvDBGrid *g, const char *Field)
    {
        // The name is matched without regard to case. The result is null when no column has that
        // field or the column is of another class; GridTrezor1Coloana and ObligColoana use it
        // unchecked, so they need a field the grid has.
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Columns()->Items(i)->FieldName().compare(Field, Qt::CaseInsensitive) == 0)
                return dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i));
        return nullptr;
    }
    String Ascunse(TQlvDBGrid *g)
    {
        // Field names come in grid order, separated by commas, and an empty result means every
        // column is visible.
        String r;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (!g->Columns()->Items(i)->Visible())
                r += (r.isEmpty() ? "" : ",") + g->Columns()->Items(i)->FieldName();
        return r;
    }
    String Mesaje() const
    {
        // Messages come in the order shown: two captions A and B give "A | B".
        String r;
        for (const String &m : mesaje)
            r += (r.isEmpty() ? "" : " | ") + m;
        return r;
    }
    // The parameter is a field index and hides the window member of the same name.
    double H(int f) const { return TrezorDB->TrezorTable->Fields(f)->AsFloat(); }
    // Two supplier invoices of 600.10 and 300.07 for partner 2, in a subunit that keeps no accounts (the save's
    // posting has nothing to write).
    void FacturiDeSalvat()
    {
        // The subunit row starts in January 2024, so it already covers the March invoices below.
        a->ExecSQL("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
                   "(9902, 2, 2024, 1, 1)");
        // Rows are linked by key: invoice 9001 has general row 9101 and obligation 9201, and 9002
        // has 9102 and 9202. Rest equals the value in both, so the invoices are wholly unpaid,
        // 900.17 together.
        for (const char *s :
             {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, codpart, anulat, prefixdoc, subunitatea, an, "
              "luna, operat, ordonantat) VALUES (9001, 1, 41, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0), "
              "(9002, 1, 42, '2024-03-01', 2, 0, 'NIR', 2, 2024, 3, 1, 0)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
              "(9101, 1, 9001, 0, 1, 100), (9102, 1, 9002, 0, 1, 100)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, "
              "rest, resttva, termen, majorari, contbanktranzactie) VALUES (9201, 9101, 2, 100, 2, 600.10, 0, "
              "600.10, 0, NULL, 0, 0), (9202, 9102, 2, 100, 2, 300.07, 0, 300.07, 0, NULL, 0, 0)"})
            a->ExecSQL(s);
    }
    // A stored bank document 9980 with two supplier payments of 100 and 200, each with its advance row.
    void PlatiStocate()
    {
        for (const char *s :
             {"INSERT INTO trezor (codtrezor, tipdoc, codbanca, datadoc, operat, blocat, an, luna, subunitatea, "
              "codmoneda, "
              "simbolmoneda, nrcont, incasari, plati) VALUES (9980, 30, 7101, '2024-03-14', 1, 0, 2024, 3, 2, 0, "
              "'RON', "
              "'RO49BANK', 0, 300)",
              "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc, codpart, anulat, "
              "doc, nrdoc, datadoc, curs) VALUES (9981, 9980, 1, 0, 0, 100, 2, 0, 'OP', 1, '2024-03-14', 1), "
              "(9982, 9980, 2, 0, 0, 200, 2, 0, 'OP', 2, '2024-03-14', 1)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES "
              "(9983, 30, 9981, 0, 1, 310), (9984, 30, 9982, 0, 1, 310)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, semnificatie, icont, valoare, rest, "
              "valoareafisata) VALUES (9985, 9983, 9981, 2, 310, 4, 100, 100, 100), "
              "(9986, 9984, 9982, 2, 310, 4, 200, 200, 200)"})
            a->ExecSQL(s);
    }
    // The current line's open obligations brought in, the picker taking these amounts.
    void IaDinPicker(const std::vector<std::pair<int64_t, double>> &Ia)
    {
        // Ia is captured by reference, which holds because the picker runs and closes inside the
        // call below.
        laForma = [&Ia](TCustomForm *w) -> TModalResult
        {
            auto *p = dynamic_cast<TEObligPIF *>(w);
            // Any other window that is not a message is cancelled.
            if (!p)
                return mrCancel;
            for (const auto &[oblig, val] : Ia)
            {
                p->ViewObligPIF->Locate("CodObligPIF", oblig);
                // Called by hand after the move, so the picker's own handling of a newly current
                // row has run before the amount is entered.
                p->DSObligPIFRecordChanged(p->DSObligPIF);
                p->ViewObligPIF->Edit();
                // The amount is entered as a decimal, so a value such as 600.10 is not left as a
                // binary approximation in the field.
                p->ViewObligPIF->FieldByName("Preluat")->SetAsBCD(TBcd::FromDouble(val));
                p->ViewObligPIF->Post();
            }
            return TModalResult(1);
        };
        f->AduObligatiiPlataIncasare(2, nullptr);
        // Must be cleared before returning: the function refers to this call's argument, and later
        // windows should be recorded in mesaje again.
        laForma = nullptr;
    }
    // The lines grid's (or the obligations grid's) column of that field selected.
    void GridTrezor1Coloana(const char *Field)
    {
        f->GridTrezor1->SetSelectedIndex(Col(f->GridTrezor1, Field)->Index());
    }
    void ObligColoana(const char *Field) { f->GridOblig->SetSelectedIndex(Col(f->GridOblig, Field)->Index()); }

    platform::testing::Harness h;
    // Deleted with the fixture object, after TearDown has moved the program folder back.
    QTemporaryDir folder_;
    String fostFolder_;
    bool oldUnattended = false;
    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TMemTable> rights;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
    std::vector<String> mesaje;
    std::deque<TModalResult> raspunsuri;
    // answers a window other than a message (the obligations picker)
    std::function<TModalResult(TCustomForm *)> laForma;
    // Owned here: created by Document or Deschide and deleted by Inchide or TearDown, which set it
    // to null so that it is not deleted twice.
    TFrmTrezor *f = nullptr;
};

} // namespace
