// Partners' save questions and warnings as the user sees them: the journal documents of a changed accounting
// characterization, the missing default due term, the wrong personal code; answered through the headless driver.
#include "nomenclatures/NPartDB.h"
#include "documents/JurnDocs.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// Saves partners through the real data module against a test database and checks both the texts
// the user meets and the rows left behind. The fixture sets one user and one working month on the
// server and in the globals, then opens the module over a browse list. Each test types a card,
// registers the window it expects, and only then saves, because the save itself runs the modal
// window. Message boxes and data-layer messages land in one shared list in order of appearance.
// Settings are read through a constants object that must be rebuilt after a stored value changes.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
const TQlvDBModuleClass PartClass = &TDBPart::Make;

// A message text as the message box shows it.
String Shown(const String &Msg)
{
    // Expected texts pass through the same preparation as the recorded ones, so tests can quote
    // messages with their # and `` marks and still compare equal. The key part is dropped.
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class PartnerDialogs : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules outlive a test, so they are created only when none exist yet.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        // Message boxes must really open for the harness to answer them. The old value is kept
        // because the flag is global and TearDown has to put it back.
        oldUnattended_ = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        // User 1 is set on the connection, in the server session and in QLVDB_UserCode; the three
        // have to agree.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // Year 2024, month 3 is the same working month that g_AnLuna receives below; change both
        // together.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        // the data layer's messages (refusals, warnings) are recorded; the questions come as message boxes
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(Shown(m));
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        // Set before the three setters run; the server session already got its month from the
        // statement above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (9601, 'Brasov') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6801, 'Sediu') ON CONFLICT DO NOTHING");
        // Characterizations 101 and 102 both start in January 2020, well before the working month,
        // so a partner can be moved from one to the other in March 2024.
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (97201, 101, 2020, 1), "
             "(97202, 102, 2020, 1)");
        Constanta(97201, "IOPartPJ", "0");
        NouKConst();
        TQlvDBModule::AllocModule(DBPart, PartClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codpart FROM npart ORDER BY codpart", "PKG_NOMPART");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view is detached while the module still exists, since the list belongs to the
        // fixture and T() dereferences DBPart.
        if (DBPart)
            T()->SetCurrentView(nullptr);
        // Releases until the pointer becomes null, so a module allocated more than once is also
        // let go.
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        // The global is cleared before its object is destroyed, so it never points at freed
        // memory.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // The hook captures this fixture and must not outlive it.
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = oldUser_;
        MsgDlgUnattended = oldUnattended_;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    void NouKConst()
    {
        // Call this after each change to a stored constant, so that the code under test works with
        // an object built after the change. The global is null while the old object is replaced.
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }

    // A new legal person typed in the card: its name, a valid fiscal code, its first location.
    void Nou(const String &den)
    {
        // Only the first card of a test opens the table. The agenda row is edited rather than
        // appended, because NetAppend has already supplied it, while the fiscal code needs a row
        // of its own. Nothing is saved until Salveaza runs.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("DEN_PART")->SetAsString(den);
        DBPart->NAgenda->Edit();
        DBPart->NAgenda->FieldByName("CODLOCALIT")->SetAsInteger(9601);
        DBPart->NAgenda->Post();
        DBPart->NPartCodFisc->Append();
        DBPart->NPartCodFisc->FieldByName("CODFISCAL")->SetAsString("RO14399840");
        DBPart->NPartCodFisc->Post();
    }
    // Saves; false when the save was refused or given up.
    bool Salveaza()
    {
        // Only EAbort counts as a refusal; another exception escapes and fails the test. NetCancel
        // drops the rejected card, so a retry has to type it again with Nou.
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            T()->NetCancel();
            return false;
        }
        return true;
    }
    // Takes the highest key as the partner just saved, so call it before anything else inserts
    // partners.
    int64_t Ultimul() { return Val("SELECT max(codpart) FROM npart").toLongLong(); }
    void Deschide(int64_t p)
    {
        // The list was filled before the partner was saved, so it is reloaded before looking for
        // the key. The refresh then loads that partner, and only after it is the card put in edit.
        list->Reload();
        ASSERT_TRUE(list->Go(p));
        T()->NetRefresh();
        T()->NetEdit();
    }
    // The next message box: records its text and presses the given button.
    void Mesaj(TQlvNiceButton *TMessageForm::*Buton)
    {
        // Must be called before the save, which does not return until the box closes. The button
        // is passed as a pointer to member because the form does not exist yet. The cast to a
        // reference throws if another kind of window appears.
        h.ExpectModal(
            [this, Buton](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown.push_back(m.MsgLAbel->Caption());
                h.Click(m.*Buton);
            });
    }
    String Marcate()
    {
        // COALESCE turns an empty table into an empty string, which the tests compare with "".
        return Val("SELECT COALESCE(string_agg(coddoc::text, ',' ORDER BY coddoc), '') FROM jurnal_dirty");
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<BrowseList> list;
    // Texts from the hook and from message boxes together, so an index counts both kinds.
    std::vector<String> shown;
    Harness h;
    int64_t oldUser_ = 0;
    bool oldUnattended_ = false;
};

TEST_F(PartnerDialogs, ChangedAccountingCharacterizationMarksTheJournalDocumentsOfTheOldOne)
{
    Nou("Alfa SRL");
    ASSERT_TRUE(Salveaza());
    const int64_t p = Ultimul();
    // document 1 posts on the partner with the old characterization, 2 with another one, 3 on another partner
    const struct
    {
        int doc;
        int64_t part;
        int descr;
    } linii[] = {{1, p, 101}, {2, p, 105}, {3, p + 1, 101}};
    // %1 occurs twice and both places take the document number: document 2 becomes (2, ..., 'D2',
    // ...) with partner p and characterization 105.
    for (const auto &l : linii)
        Exec(QString("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, tipbazad, "
                     "codbazad, tipcontd, coddescrd, icontd, tipbazac, codbazac, tipcontc, coddescrc, icontc) VALUES "
                     "(%1, 9, DATE '2024-02-05', 'D%1', 'obs', 6801, 2024, 2, 300, %2, 400, %3, 1, 0, 0, 0, 0, 0)")
                 .arg(l.doc)
                 .arg(l.part)
                 .arg(l.descr));
    // Moves the partner from 101 to 102 and saves, answering the documents' window with save or
    // cancel. Returns whether the save went through.
    auto schimba = [&](bool salvez)
    {
        Deschide(p);
        DBPart->NPart1->Edit();
        DBPart->NPart1->Fields(2)->SetAsInteger(102);
        DBPart->NPart1->Post();
        // Stays "none" if the window never opens, which tells that failure apart from a window
        // with an empty list.
        String docs = "none";
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &w = dynamic_cast<TFormJurnDocs &>(f);
                docs.clear();
                TDataSet *d = w.DSJurn->DataSet();
                for (d->First(); !d->Eof(); d->Next())
                    docs += (docs.isEmpty() ? "" : ",") + d->FieldByName("CodDoc")->AsString();
                h.Click(salvez ? static_cast<TControl *>(w.BSalvez) : static_cast<TControl *>(w.BCancel));
            });
        const bool ok = Salveaza();
        EXPECT_EQ(h.PendingExpectations(), 0) << "the affected documents were shown";
        EXPECT_EQ(docs, "1");
        return ok;
    };
    // The cancelled run comes first: it leaves 101 stored, so the second run again has a real
    // change to make.
    EXPECT_FALSE(schimba(false)) << "cancelling the documents' window gives up the save";
    EXPECT_EQ(Val("SELECT string_agg(codiopart::text, ',') FROM npart1 WHERE codpart = " + IntToStr(p)), "101");
    EXPECT_EQ(Marcate(), "");

    EXPECT_TRUE(schimba(true));
    EXPECT_EQ(Val("SELECT string_agg(codiopart::text, ',') FROM npart1 WHERE codpart = " + IntToStr(p)), "102");
    EXPECT_EQ(Marcate(), "1");

    // an unchanged characterization asks nothing
    Exec("DELETE FROM jurnal_dirty");
    Deschide(p);
    T()->FieldByName("DEN_PART")->SetAsString("Alfa Nou SRL");
    EXPECT_TRUE(Salveaza());
    EXPECT_TRUE(h.ModalHistory().size() == 2) << "only the two windows above";
    EXPECT_EQ(Marcate(), "");
}

TEST_F(PartnerDialogs, MissingDefaultDueTermAsksOrRefusesByTheSetting)
{
    // With "1" a missing term is a question the user may override; the value "3" set further down
    // refuses outright.
    Constanta(97203, "ValidareScadentaV", "1");
    NouKConst();
    const String intrebare = Shown("Nu ai completat scadenta implicita la vanzare.# Continui salvarea ?");

    Nou("Beta SRL");
    Mesaj(&TMessageForm::BtnNu);
    EXPECT_FALSE(Salveaza());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], intrebare);
    EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE den_part = 'Beta SRL'"), "0");

    Nou("Beta SRL");
    Mesaj(&TMessageForm::BtnDa);
    EXPECT_TRUE(Salveaza());
    // The list is not cleared in this test, so the counts add up: 1 after No, 2 after Yes, still 2
    // for Gama, 3 after Delta.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE den_part = 'Beta SRL'"), "1");

    // a term in the current monthly record is enough
    Nou("Gama SRL");
    DBPart->NPart1->Edit();
    DBPart->NPart1->FieldByName("SCADENTAV")->SetAsInteger(30);
    DBPart->NPart1->Post();
    EXPECT_TRUE(Salveaza());
    EXPECT_EQ(shown.size(), 2u) << "no question";

    Exec("UPDATE constval SET valoare = '3' WHERE codconstluna = 97203");
    NouKConst();
    Nou("Delta SRL");
    // No box is registered here, because the refusal arrives through the message hook.
    EXPECT_FALSE(Salveaza());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], Shown("Nu ai completat scadenta implicita la vanzare !``"));
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(PartnerDialogs, NaturalPersonWithoutAValidPersonalCodeIsWarned)
{
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (97301, 'Fara cod', 1), "
         "(97302, 'Cod gresit', 1), (97303, 'Cod bun', 1), (97304, 'Firma', 0)");
    // The two personal codes differ only in the control digit. The weights 279146358279 over
    // 180010112345 give 165, and 165 mod 11 is 0, so the code ending in 0 is valid and the one
    // ending in 1 is not.
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal) VALUES (97312, 97302, '1800101123451'), "
         "(97313, 97303, '1800101123450'), (97314, 97304, 'RO14399840')");
    const struct
    {
        int64_t part;
        bool faraCnp;
        const char *mesaj; // nullptr: no warning
        bool fereastra;    // the warning comes as a message box
    } cazuri[] = {
        {97301, true, "CNP eronat!``", false},
        {97302, false, "Atentie ! CNP eronat.... ##", true},
        {97303, false, nullptr, false},
        {97304, false, nullptr, false},
    };
    for (const auto &c : cazuri)
    {
        shown.clear();
        if (c.fereastra)
            Mesaj(&TMessageForm::BtnOk);
        // The result is true only when the code is missing; a wrong code warns but returns false.
        EXPECT_EQ(PersoanaFisicaFaraCNP(c.part, true, conn), c.faraCnp) << c.part;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.part;
        EXPECT_EQ(shown, c.mesaj ? std::vector<String>{Shown(c.mesaj)} : std::vector<String>{}) << c.part;
        const size_t ferestre = h.ModalHistory().size();
        // The second call passes false and must add nothing: the list still holds the first call's
        // message, hence 1 and not 2.
        EXPECT_EQ(PersoanaFisicaFaraCNP(c.part, false, conn), c.faraCnp) << c.part;
        EXPECT_EQ(h.ModalHistory().size(), ferestre) << "silent: " << c.part;
        EXPECT_EQ(shown.size(), c.mesaj ? 1u : 0u) << "silent: " << c.part;
    }
}
TEST_F(PartnerDialogs, WrongPersonalCodeRefusesTheSaveOnlyWhenTheSettingSaysSo)
{
    Constanta(97204, "AtentionareCNP", "3");
    NouKConst();
    auto nou = [this](const String &den)
    {
        Nou(den);
        T()->FieldByName("PERSOANAFIZICA")->SetAsInteger(1);
        // Replaces the firm's code that Nou has already posted, so the card keeps a single fiscal
        // code row.
        DBPart->NPartCodFisc->First();
        DBPart->NPartCodFisc->Edit();
        DBPart->NPartCodFisc->FieldByName("CODFISCAL")->SetAsString("1800101123451");
        DBPart->NPartCodFisc->Post();
    };
    nou("Ion Pop");
    // The box offers only an acknowledgement; with the setting at "3" the save is refused after it
    // is closed.
    Mesaj(&TMessageForm::BtnOk);
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(shown, std::vector<String>{Shown("Atentie ! CNP eronat.... ##")});
    EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE den_part = 'Ion Pop'"), "0");

    // 2: personal codes are not checked at all
    Exec("UPDATE constval SET valoare = '2' WHERE codconstluna = 97204");
    NouKConst();
    shown.clear();
    const size_t ferestre = h.ModalHistory().size();
    nou("Ion Pop");
    EXPECT_TRUE(Salveaza());
    EXPECT_EQ(h.ModalHistory().size(), ferestre);
    EXPECT_EQ(Val("SELECT count(*) FROM npart WHERE den_part = 'Ion Pop'"), "1");
}
} // namespace
