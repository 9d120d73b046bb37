// The cash-register card through the headless driver: a register saved from the card and read by the receipt
// writer in another session, the layout of each model, the model fixed by the caller, the scale fields, the
// management units chosen in the search, the transfer's number book and accounting type, the payment rows, and
// the promotional text copied to other registers.
#include "tests/retail/fiscal/CaseMarcatFixture.h"
#include "tests/retail/emulation/StocheazaBon.h"

#include "retail/emulation/EmulareCMDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/NCaseMarcatFrm.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvSearchForm.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/backend/Backend.h"
#include "tools/QlvTools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace
{
// Puts a main form, user rights, the search windows and a browse view around the module, so that
// the card and its unit search open as real modal windows. Modal windows are answered by handlers
// queued in h, in the order they were queued, so each helper or handler has to be queued before
// the call that opens its window.
class CaseMarcatCard : public CaseMarcatFixture
{
protected:
    void SetUp() override
    {
        CaseMarcatFixture::SetUp();
        // The application's data path points into the temporary directory, which is removed
        // together with the test object.
        Qlv_ApplicationDataPath = dir.path() + "/";
        g_SetDefID = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        // Card windows are opened under this main form, so it has to be in place before a test
        // calls Card.
        Application->SetMainForm(main);
        // a session of the shop: its registers, and the units of the shop they serve
        a->VS.g_Subunitate = 2;
        // The subunit set on the session above lives in the session's variables only. The stored
        // registers are moved to the same subunit 2, so that the session and its registers agree.
        a->ExecSQL("UPDATE ncasemarcat SET subunitatea = 2");
        // Unit 87421 gives subunit 2 a unit that no register uses, which the units test picks as a
        // replacement.
        a->ExecSQL(
            "INSERT INTO ngest (codgest, den_gest, codsubunit, gmaster) VALUES (87421, 'Magazin - vitrina', 2, 0)");
        // The view is owned here although the module makes it. Its number 1 is the one Card passes
        // on to AddOneRecord and EditOneRecord.
        view.reset(m->ViewMare->GetView(1));
        view->Open();
    }
    void TearDown() override
    {
        // The order matters: the view goes first, while the module and session that made it still
        // stand, and the application lets go of the main form before it is deleted. The base
        // teardown comes last because it releases the module.
        view.reset();
        Application->SetMainForm(nullptr);
        delete main;
        CloseDrepturiUser();
        g_SetDefID = 0;
        CaseMarcatFixture::TearDown();
    }
    // Opens the card on register cod (0: a new register) and runs body in it.
    void Card(int64_t cod, const std::function<void(TCaseMarcatFrm *)> &body)
    {
        // The body runs inside the modal handler, so a card that did not open would skip all its
        // checks. This flag turns that case into a failure.
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                auto *c = dynamic_cast<TCaseMarcatFrm *>(&f);
                // A message box coming up where the card was expected is reported with its text
                // and answered, so that the modal loop ends and the test goes on.
                if (auto *msg = dynamic_cast<TMessageForm *>(&f))
                {
                    ADD_FAILURE() << msg->MsgLAbel->Caption().toStdString();
                    f.SetModalResult(mrOk);
                    return;
                }
                // A failed ASSERT here leaves just the handler, not the test, and the same holds
                // for the bodies given to Card.
                ASSERT_NE(c, nullptr);
                // Messages still pending from the opening are delivered first, so the body sees
                // the card with its layout settled.
                h.ProcessMessages();
                body(c);
                f.SetModalResult(mrOk);
            });
        // Both calls return once the card is closed, so after Card the values its body captured
        // are final.
        if (cod == 0)
            m->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        else
            m->ViewMare->EditOneRecord(1, nullptr, 0, cod, false, false, nullptr);
        EXPECT_TRUE(vazut);
    }
    // The management-unit search: chooses unit cod (0: leaves the search); refused when a message follows.
    void Alege(int64_t cod)
    {
        // Queues one search. Several calls in a row answer several searches in turn, for example
        // Alege(1) then Alege(0) chooses unit 1 and leaves the search that follows.
        h.ExpectModal(
            [this, cod](TCustomForm &f)
            {
                auto *s = dynamic_cast<TQlvSForm *>(&f);
                ASSERT_NE(s, nullptr) << f.ClassName().toStdString();
                // The code the search starts on is kept before anything is chosen, also for a
                // search that is left, so a test can check where each one stood.
                cautari.push_back(s->SearchInitCode());
                if (cod == 0)
                {
                    f.SetModalResult(mrCancel);
                    return;
                }
                // the user filters the units' list first: a filtered view shows nothing before
                TDataSet *v = s->_View();
                TQlvDBDataViewProps *p = GetDataViewProps(v);
                ASSERT_NE(p, nullptr);
                p->SetSQLFilterText("CodGest = " + IntToStr(cod));
                p->SetSQLFilteringEnabled(true);
                // The view is closed and opened again so that its rows are read with the filter
                // just set.
                v->Close();
                v->Open();
                // A unit missing from the filtered rows fails the test by name, and the search is
                // cancelled so that it does not stay open.
                if (!v->Locate("CodGest", Variant(static_cast<long long>(cod))))
                {
                    ADD_FAILURE() << "unit " << cod << " not offered";
                    f.SetModalResult(mrCancel);
                    return;
                }
                s->InternalOnChoose();
                // A refused choice leaves the modal result at mrNone, which would keep the search
                // open for good. It is then cancelled, while an accepted choice keeps the result
                // it set.
                if (f.ModalResult() == mrNone)
                    f.SetModalResult(mrCancel);
            });
    }
    TQlvDBMasterTable *T() { return m->CaseMarcat; }
    void Pune(const char *Camp, const Variant &v) { T()->FieldByName(Camp)->SetValue(v); }
    // Lists the register's units as code:name pairs in row order, or an empty string when there
    // are none. The walk moves the table's cursor to the end, so a caller that needs a certain row
    // has to position the table again.
    String Gestiuni()
    {
        String r;
        TDataSet *g = m->CaseMarcat1;
        for (g->First(); !g->Eof(); g->Next())
            r += (r.isEmpty() ? "" : ",") + g->FieldByName("CODGESTIUNE")->AsString() + ":" +
                 g->FieldByName("DENGESTIUNE")->AsString();
        return r;
    }

    QTemporaryDir dir;
    TForm *main = nullptr;
    std::unique_ptr<TDataSet> view;
    // The starting codes of the searches answered by Alege, in the order they were opened.
    std::vector<int64_t> cautari;
};

// Fills and posts a new register through the card, then loads it with TEmulare over a second
// session, where nothing but stored values can be seen.
TEST_F(CaseMarcatCard, ARegisterSavedFromTheCardIsWhatTheWriterReadsInAnotherSession)
{
    int64_t cod = 0;
    Card(0,
         [&](TCaseMarcatFrm *f)
         {
             EXPECT_EQ(f->Caption(), "Descriere casa de marcat");
             ASSERT_EQ(T()->NetState(), dsNetInsert);
             Pune("DENUMIRE", Variant(String("Casa raft")));
             Pune("TIP", Variant(int(TTipCasa::Datecs)));
             EXPECT_TRUE(f->PDriverDatecs->Visible());
             Pune("NUMAR", Variant(2));
             Pune("PORT", Variant(3));
             Pune("TIPDRIVER", Variant(5));
             // The line speed is left empty on purpose, to show that the reader then falls back to
             // "2".
             T()->FieldByName("RATA")->Clear();
             Pune("TIPINFOART", Variant(4));
             EXPECT_EQ(f->cmbPort->Text(), "COM3");
             EXPECT_EQ(f->cmbDriverDatecs->Text(), "FPrint");
             TDataSet *tva = m->CaseMarcat2;
             // The rows for 19 and 9 are already laid out for a new register, so they are found
             // and edited. A second row for 19 with code 3 is then added, against which the reader
             // has to keep code 1.
             ASSERT_TRUE(tva->Locate("PROCENT_TVA", Variant(19)));
             Rand(tva, "PARAMCASA", Variant(String("1")), false);
             ASSERT_TRUE(tva->Locate("PROCENT_TVA", Variant(9)));
             Rand(tva, "PARAMCASA", Variant(String("2")), false);
             tva->Append();
             tva->FieldByName("PROCENT_TVA")->SetAsInteger(19);
             tva->FieldByName("PARAMCASA")->SetAsString("3");
             tva->Post();
             // The button opens one search after another until one is left, so the choice of unit
             // 1 needs a second, cancelled search behind it.
             Alege(1);
             Alege(0);
             h.Click(f->QlvDBButton1);
             EXPECT_EQ(Gestiuni(), "1:Magazin - raft");
             f->ArtNavigator->DoOperation(nopPost);
             EXPECT_EQ(T()->State(), dsBrowse);
             // The code is read after the post, once the record is stored, and carried out of the
             // card for the checks below.
             cod = T()->FieldByName("CODCASEMARCAT")->AsLargeInt();
         });
    // This also catches a body that stopped early: a failed ASSERT in it returns with cod still 0.
    ASSERT_GE(cod, 1000);

    TQlvSQLConnection *b = Sesiune("ana", 2);
    // The reader works over the global main connection and the global constants, so both are moved
    // to the second session before it is made.
    Qlv32_MainSQLConnection = b;
    Constante(b);
    TEmulare e(emDatecs, teLocala);
    ASSERT_TRUE(e.CitesteParametriCasa(int(cod)));
    EXPECT_EQ(e.IndexPort, 3);
    EXPECT_EQ(e.NumarCasa, 2);
    EXPECT_EQ(e.TipDriverDATECS, 5);
    EXPECT_EQ(e.RataDatecs, "2") << "an empty line speed";
    EXPECT_EQ(e.TipInfoArt, 4);
    int dep = 0;
    EXPECT_TRUE(e.GetDepArticol(19, dep));
    EXPECT_EQ(dep, 1) << "the first code of the repeated rate";
    EXPECT_TRUE(e.GetDepArticol(9, dep));
    EXPECT_EQ(dep, 2);
    int64_t subunitate = 0;
    // The model and the subunit come back together, the subunit through the second argument. It is
    // 2, the subunit of the session that saved the register.
    EXPECT_EQ(TEmulareDB::GetTipCasaDeMarcat(cod, subunitate), TTipCasa::Datecs);
    EXPECT_EQ(subunitate, 2);
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codgestiune || '=' || dengestiune, ',') FROM ncasemarcat1 WHERE "
                        "codcasemarcat = " +
                            IntToStr(cod)),
              "1=Magazin - raft");
    // The first session becomes the main connection again, as the fixture set it, before the
    // teardown.
    Qlv32_MainSQLConnection = a;
}

// A register of each driver-folder model saved from the card (SuccesM, Optima 1020, Tremol, Custom), and a receipt
// stored for it through the emulation's module, printed from another session that reads the register back: its
// VAT codes give the lines' departments, the payment records add up to EMULARE.VALOARE and the non-cash ones to an
// independent sum over EMULARE2.
TEST_F(CaseMarcatCard, ARegisterSavedFromTheCardPrintsAStoredReceiptInAnotherSession)
{
    QTemporaryDir drv;
    // The driver folder is a stored constant, so it has to be changed before the second session
    // reads its constants. The check on KonstDirDriver further down shows that the new path
    // arrived.
    a->ExecSQL("UPDATE constval SET valoare = '" + drv.path() + "' WHERE codconstluna = 37402");
    // The Custom model keeps its request and answer files in these two subfolders. The other three
    // use the driver folder itself.
    QDir(drv.path()).mkpath("Bonuri");
    QDir(drv.path()).mkpath("Raspuns");
    // each model's request and answer files of user 2, its answer, its records' separator, the record codes of a
    // sale and of a payment, the fields of the department, of a payment's code and amount, and its cash code
    struct Model
    {
        TTipCasa tip;
        const char *cerere, *raspuns, *ok;
        QChar sep;
        std::initializer_list<const char *> vanzare;
        const char *plata;
        int dep, cod, suma;
        const char *numerar;
        bool sute; // the amount in hundredths, else in lei with decimals
    };
    // The field numbers count from 0, where the record code stands. SuccesM and Optima 1020 write
    // a payment's amount before its code (fields 1 and 2), while Tremol and Custom write the code
    // first.
    for (const Model &md :
         {Model{TTipCasa::SuccesM, "ONLINE_2.TXT", "ERROR_2.TXT", "0 OK\r\n", u';', {"1"}, "5", 3, 2, 1, "1", true},
          Model{TTipCasa::Optima1020, "ONLINE_2.TXT", "ERROR_2.TXT", "0 OK\r\n", u';', {"1"}, "5", 3, 2, 1, "1", true},
          Model{TTipCasa::TremolPrint, "BON_2.TXT", "ERROR_2.TXT", "0\r\n", u';', {"11"}, "12", 3, 1, 2, "0", false},
          Model{TTipCasa::CustomBigPLUS, "Bonuri/Bon_2.TXT", "Raspuns/Bon_2.txt", "BONOK=1\r\n", u'^', {"S", "VS"},
                "P", 5, 1, 2, "1", true}})
    {
        const TTipCasa model = md.tip;
        SCOPED_TRACE(int(model));
        int64_t cod = 0;
        Card(0,
             [&](TCaseMarcatFrm *f)
             {
                 Pune("DENUMIRE", Variant(String("Casa casa ") + IntToStr(int(model))));
                 Pune("TIP", Variant(int(model)));
                 Pune("NUMAR", Variant(4));
                 Pune("PORT", Variant(2));
                 TDataSet *tva = m->CaseMarcat2;
                 ASSERT_TRUE(tva->Locate("PROCENT_TVA", Variant(19)));
                 // The codes 3 for the rate 19 and 2 for the rate 9 are the departments expected
                 // in the printed records.
                 Rand(tva, "PARAMCASA", Variant(String("3")), false);
                 ASSERT_TRUE(tva->Locate("PROCENT_TVA", Variant(9)));
                 Rand(tva, "PARAMCASA", Variant(String("2")), false);
                 Alege(1);
                 Alege(0);
                 h.Click(f->QlvDBButton1);
                 f->ArtNavigator->DoOperation(nopPost);
                 EXPECT_EQ(T()->State(), dsBrowse);
                 cod = T()->FieldByName("CODCASEMARCAT")->AsLargeInt();
             });
        ASSERT_GE(cod, 1000);

        // The emulation's module is allocated and released within each pass, so no state of one
        // model's receipt reaches the next.
        TQlvDBModule::AllocModule(EmulareDB, &TEmulareDB::Make, a);
        TEmulareDB *e = EmulareDB;
        BrowseList bonuri(a, "SELECT codemulare FROM emulare ORDER BY codemulare", "PKG_EMULARE");
        e->Emulare->SetConnection(a);
        e->Emulare->SetCurrentView(&bonuri);
        e->Emulare->Open();
        e->Emulare->NetAppend();
        e->Emulare->FieldByName("CODCASAMARCAT")->SetAsInteger(int(cod));
        e->Emulare->FieldByName("TIPCASAMARCAT")->SetAsInteger(model);
        // The total agrees with both sides of the receipt: the lines give 12.45 + 24.99 - 8.30 =
        // 29.14, and the payments inserted below give 1.89 + 7.10 + 20.15 = 29.14.
        e->Emulare->FieldByName("VALOARE")->SetAsFloat(29.14);
        struct Linie
        {
            int obiect;
            double cant, pret, tva;
        };
        // The third line takes back two of the three pieces of the first, so the same article is
        // printed twice, once with a negative quantity.
        for (const Linie &l : {Linie{1, 3, 4.15, 19}, Linie{2, 1.5, 16.66, 9}, Linie{1, -2, 4.15, 19}})
        {
            e->Emulare1->Append();
            e->Emulare1->FieldByName("CODOBIECT")->SetAsInteger(l.obiect);
            e->Emulare1->FieldByName("CANT")->SetAsFloat(l.cant);
            e->Emulare1->FieldByName("PRET")->SetAsFloat(l.pret);
            e->Emulare1->FieldByName("PRETART")->SetAsFloat(l.pret);
            e->Emulare1->FieldByName("PROCTVABON")->SetAsFloat(l.tva);
            // the header's value is the sum of the lines' when it is stored
            e->Emulare1->FieldByName("VALOARE")->SetAsFloat(l.cant * l.pret);
            e->Emulare1->Post();
        }
        // No handler is queued for messages while the receipt is stored, so the dialogs run
        // unattended for this call and are set back right after it.
        MsgDlgUnattended = true;
        StocheazaBon(e);
        MsgDlgUnattended = false;
        // The register was created in this pass, so its highest receipt code is the one just
        // stored.
        const String bon = Val("SELECT max(codemulare) FROM emulare WHERE codcasamarcat = " + IntToStr(cod));
        // the payment rows the new receipt was laid out with give way to the case's own
        a->ExecSQL("DELETE FROM emulare2 WHERE codemulare = " + bon);
        // Each model gets three row codes of its own: a model numbered 10 would take 98830 to
        // 98832, and 11 would start at 98833. Mode 0 is the cash part, 1.89, and modes 1 and 2 are
        // the non-cash ones.
        a->ExecSQL("INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) SELECT 98800 + 3 * " +
                   IntToStr(int(model)) + " + x.n, " + bon +
                   ", x.n, x.v FROM (VALUES (0, 1.89), (1, 7.10), (2, 20.15)) x(n, v)");
        // The list is a local object of this pass, so the table lets go of it before the module is
        // released and the list is destroyed.
        e->Emulare->SetCurrentView(nullptr);
        TQlvDBModule::ReleaseModule(EmulareDB);

        TQlvSQLConnection *b = Sesiune("ana", 2);
        // From here on everything is read through a new session, so the printed receipt rests on
        // the stored register and receipt, not on what the first session holds in memory.
        Qlv32_MainSQLConnection = b;
        Constante(b);
        int64_t subunitate = 0;
        const int tip = TEmulareDB::GetTipCasaDeMarcat(
            Scalar(b, "SELECT codcasamarcat FROM emulare WHERE codemulare = " + bon).toLongLong(), subunitate);
        ASSERT_EQ(tip, model);
        TEmulare casa(TTipCasaEmul(tip), teLocala);
        ASSERT_TRUE(casa.CitesteParametriCasa(int(cod)));
        EXPECT_EQ(casa.NumarCasa, 4);
        EXPECT_EQ(casa.KonstDirDriver, drv.path() + "/");
        // The total is taken from the stored header rather than from the 29.14 above, so a header
        // changed by the storing would show up in the sums.
        casa.ValoareBon = b->ExecSQLScalar("SELECT valoare FROM emulare WHERE codemulare = " + bon).AsFloat();
        TQlvDBSQLTable linii(nullptr);
        linii.SetConnection(b);
        linii.SetSQLText("SELECT o.denumire, l.cant, l.pret, l.pretart, l.proctvabon FROM emulare1 l JOIN nartobj o "
                         "ON o.codobiect = l.codobiect WHERE l.codemulare = " +
                         bon + " ORDER BY l.indexlocal");
        // The lines are read in the order of their local index, and the article numbers follow
        // that order from 1.
        linii.Open();
        int art = 0;
        for (; !linii.Eof(); linii.Next())
        {
            auto *r = new TInfoArt;
            r->Art = ++art;
            r->Cant = linii.FieldByName("cant")->AsFloat();
            r->Pret = linii.FieldByName("pret")->AsFloat();
            r->PretArt = linii.FieldByName("pretart")->AsFloat();
            int dep = 0;
            // The line's VAT rate is turned into a department through the register's own codes,
            // here 19 to 3 and 9 to 2. A rate without a code stops the test.
            ASSERT_TRUE(casa.GetDepArticol(linii.FieldByName("proctvabon")->AsFloat(), dep));
            r->ProcTVA_DEP = dep;
            casa.TotalizeazaArticol(linii.FieldByName("denumire")->AsString(), r);
        }
        // Sums one payment mode of the receipt, giving 0 when it has no rows. It is asked for
        // modes 1 and 2 alone: the cash of mode 0 is not handed to the writer, yet the printed
        // payments must still reach the full total.
        auto suma = [&](int tipplata)
        {
            return b
                ->ExecSQLScalar("SELECT coalesce(sum(valoare), 0) FROM emulare2 WHERE tipplata = " +
                                IntToStr(tipplata) + " AND codemulare = " + bon)
                .AsFloat();
        };
        // Each model has its own payment type with its own field names, so ModPlata has to be
        // filled with the type that fits the model casa was made for.
        if (model == TTipCasa::SuccesM)
        {
            auto *p = new TModPlataSuccesM;
            p->Cec = suma(1);
            p->Card = suma(2);
            casa.ModPlata = p;
        }
        else if (model == TTipCasa::Optima1020)
        {
            auto *p = new TModPlataOptima1020;
            p->Mod1 = suma(1);
            p->Mod2 = suma(2);
            casa.ModPlata = p;
        }
        else if (model == TTipCasa::TremolPrint)
        {
            auto *p = new TModPlataTremolPrint;
            p->Tichete = suma(1);
            p->Card = suma(2);
            casa.ModPlata = p;
        }
        else
        {
            auto *p = new TModPlataCustom;
            p->Credit = suma(1);
            p->Card = suma(2);
            casa.ModPlata = p;
        }

        // The timer mode is remembered, because the other tests count on the one the harness had
        // set.
        const bool manual = platform::TimerService::Manual();
        platform::TimerService::SetManual(false); // the fake driver's timer runs on the real clock
        QByteArray cerere;
        TTimer driver(nullptr);
        driver.SetInterval(20);
        // Plays the cash register's driver: every 20 ms it looks for the request file, keeps its
        // contents for the checks, removes it and writes the model's answer.
        driver.OnTimer = [&](TObject *)
        {
            const String f = drv.filePath(md.cerere);
            // The request has not been written yet, so the next tick looks again.
            if (!FileExists(f))
                return;
            QFile in(f);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            cerere = in.readAll();
            in.close();
            // Without the removal the next tick would find the same request and answer it a second
            // time.
            DeleteFile(f);
            QFile out(drv.filePath(md.raspuns));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(md.ok);
        };
        driver.SetEnabled(true);
        String mesaj;
        // The answer can come only while this call runs, since the driver is switched on just
        // before it and off just after.
        const bool listat = casa.DoListBon(mesaj, nullptr);
        driver.SetEnabled(false);
        platform::TimerService::SetManual(manual);
        // The timer mode and the main connection are put back before the result is asserted, so a
        // failed print does not leave them changed.
        Qlv32_MainSQLConnection = a;
        ASSERT_TRUE(listat) << mesaj.toStdString();

        int64_t toate = 0, necash = 0;
        std::map<String, String> departamente; // article: the department of each of its records
        // The request is taken apart into records by line and into fields by the model's
        // separator. Payments are added up in hundredths, and sales are reduced to one department
        // per article.
        for (const String &r : String::fromLatin1(cerere).split("\r\n", Qt::SkipEmptyParts))
        {
            const QStringList c = r.split(md.sep);
            if (c[0] == md.plata)
            {
                // Both forms end as whole hundredths: "710" is taken as it stands, while "7.10" is
                // multiplied and rounded, because a floating product may fall just below 710.
                const int64_t v = md.sute ? c[md.suma].toLongLong() : std::llround(c[md.suma].toDouble() * 100);
                toate += v;
                if (c[md.cod] != md.numerar)
                    necash += v;
            }
            else if (std::find(md.vanzare.begin(), md.vanzare.end(), c[0]) != md.vanzare.end() &&
                     departamente.emplace(c[1], c[md.dep]).first->second != c[md.dep])
                ADD_FAILURE() << r.toStdString();
        }
        EXPECT_EQ(departamente, (std::map<String, String>{{"Lapte 1L", "2"}, {"Paine 500g", "3"}}))
            << cerere.toStdString();
        // 2914 hundredths: the cash of 1.89 has to be among the printed payments, although it was
        // not handed over with the modes.
        EXPECT_EQ(toate, Scalar(b, "SELECT (valoare * 100)::bigint FROM emulare WHERE codemulare = " + bon).toLongLong());
        // 2725 hundredths, that is 7.10 + 20.15. The sum comes from the stored rows and not from
        // the values given to the writer.
        EXPECT_EQ(necash, Scalar(b, "SELECT (sum(valoare) * 100)::bigint FROM emulare2 WHERE tipplata > 0 AND "
                                    "codemulare = " +
                                        bon)
                              .toLongLong());
    }
}

// Editing register 102 from the card: its payment rows are laid out for its model, another session cannot edit it
// meanwhile, and the save keeps the model's names.
TEST_F(CaseMarcatCard, AnEditFromTheCardHoldsTheRegisterAndLaysOutItsPayments)
{
    a->ExecSQL("INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune) VALUES (87441, 102, 1)");
    // The second user works in the same subunit 2, so the refused edit below comes from the
    // register being held and not from another shop.
    TQlvSQLConnection *b = Sesiune("ana", 2, 2);
    BrowseList listB(b, "SELECT codcasemarcat FROM ncasemarcat ORDER BY codcasemarcat", "PKG_NOMCASEMARCAT");
    Card(102,
         [&](TCaseMarcatFrm *f)
         {
             EXPECT_EQ(m->TipuriPlati->RecordCount(), 0) << "no names stored for the model yet";
             // The edit itself lays out the payment names: the table is empty before it and has
             // three rows after.
             f->ArtNavigator->DoOperation(nopEdit);
             ASSERT_EQ(T()->NetState(), dsNetEdit);
             EXPECT_EQ(m->TipuriPlati->RecordCount(), 3);
             EXPECT_FALSE(f->BMultiplicare->Enabled()) << "no propagation while editing";

             Qlv32_MainSQLConnection = b;
             // This module is made directly, without AllocModule, because the global CaseMarcatDB
             // has to stay with the card of the first session.
             auto mb = std::make_unique<TCaseMarcatDB>(nullptr, b);
             mb->CaseMarcat->SetConnection(b);
             mb->CaseMarcat->SetCurrentView(&listB);
             mb->CaseMarcat->Open();
             // The other session stands on the same register before it tries to edit, otherwise
             // the attempt would concern a different row.
             ASSERT_TRUE(listB.Go(102));
             EXPECT_ANY_THROW(mb->CaseMarcat->NetEdit());
             // The second module lets go of its list and is freed while its own session is still
             // the main connection. The card's post below then runs with the first session as the
             // main one.
             mb->CaseMarcat->SetCurrentView(nullptr);
             mb.reset();
             Qlv32_MainSQLConnection = a;

             Pune("TEXTPROMO", Variant(String("Multumim")));
             f->ArtNavigator->DoOperation(nopPost);
             EXPECT_EQ(T()->NetState(), dsNetBrowse);
         });
    // The results are read through the second session, so they count only if the card's save was
    // committed.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(tipplata || ':' || denplata, ',' ORDER BY tipplata) FROM tipuriplati "
                        "WHERE tipcasa = 4"),
              "1:CEC,2:Card,3:Tichete");
    EXPECT_EQ(Scalar(b, "SELECT textpromo FROM ncasemarcat WHERE codcasemarcat = 102"), "Multumim");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM ncasemarcat2 WHERE codcasemarcat = 102"), "4")
        << "the rates' rows written back whole";
}

TEST_F(CaseMarcatCard, TheLayoutFollowsTheModel)
{
    // A stored fourth name for model 0 gives the deletion at the end of the test a row that is
    // allowed to go.
    a->ExecSQL("INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES (0, 4, 'Tichete')");
    struct Caz
    {
        int tip;
        const char *poza;
        // numar stands for three things at once: the number field is shown, the parameters' panel
        // is enabled, and the button that adds payment modes is hidden. A null titluCod means the
        // usual column title.
        bool model, driverPos, driverDatecs, lungime, numar;
        const char *titluCod;
    };
    const String titlu = "Cod departament/TVA in Casa de Marcat";
    // Model 0 comes last on purpose, because the deletion after the loop works on the payment rows
    // of the model left in the card.
    const Caz cazuri[] = {
        {TTipCasa::Datecs, "CaseMarcatDatecs.png", false, false, true, true, true, nullptr},
        {TTipCasa::DatecsPos, "CaseMarcatDatecsPos.png", false, true, false, false, true,
         "TVA in POS (A=1;B=2;C=3;D=4)"},
        {TTipCasa::EURO, "CaseMarcatEURO.png", true, false, false, false, true, nullptr},
        {TTipCasa::Nedefinita, "CaseMarcatModel0.png", false, false, false, false, false, nullptr},
    };
    Card(0,
         [&](TCaseMarcatFrm *f)
         {
             Pune("DENUMIRE", Variant(String("Casa noua")));
             for (const Caz &c : cazuri)
             {
                 Pune("TIP", Variant(c.tip));
                 // The layout follows the field through messages, so they are delivered before the
                 // controls are read and the card is drawn.
                 h.ProcessMessages();
                 EXPECT_EQ(f->pnModel->Visible(), c.model) << c.tip;
                 EXPECT_EQ(f->PDriverDatecsPos->Visible(), c.driverPos) << c.tip;
                 EXPECT_EQ(f->PDriverDatecs->Visible(), c.driverDatecs) << c.tip;
                 EXPECT_EQ(f->PLungimeText->Visible(), c.lungime) << c.tip;
                 EXPECT_EQ(f->edNumar->Visible(), c.numar) << c.tip;
                 EXPECT_EQ(f->PParametriCasa->Enabled(), c.numar) << c.tip;
                 EXPECT_EQ(f->BAddModPlata->Visible(), !c.numar) << c.tip;
                 EXPECT_EQ(f->grdTVA->Columns()->Items(1)->Title()->Caption(), c.titluCod ? String(c.titluCod) : titlu)
                     << c.tip;
                 EXPECT_EQ(f->LModplata->Caption(),
                           "Moduri de plata diferite de CASH valabile pentru " + TipCasaName(c.tip));
                 String why;
                 // The drawn card is compared with the stored picture of the model, and a mismatch
                 // is explained in why.
                 EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/" + c.poza, &why))
                     << c.poza << ": " << why.toStdString();
             }
             // model 0: CEC, Card and Bon Valoric stay, the stored modes after them can go
             TDataSet *p = m->TipuriPlati;
             ASSERT_EQ(p->RecordCount(), 4);
             // The button is pressed on row 2 and on row 4. The first press has to leave the row
             // alone, so the count goes from 4 to 3 and not to 2.
             for (int rand : {2, 4})
             {
                 ASSERT_TRUE(p->Locate("TIPPLATA", Variant(rand)));
                 h.Click(f->BDelModPlata);
             }
             EXPECT_EQ(p->RecordCount(), 3) << "only the fourth mode was deleted";
         });
}

TEST_F(CaseMarcatCard, PaymentNamesAreEditedAsTheModelAllows)
{
    struct Caz
    {
        int tip, rand;
        bool editabil;
    };
    // The two Sapel rows mark the border within one model: mode 3 has a fixed name, mode 4 a free
    // one.
    const Caz cazuri[] = {
        {TTipCasa::Nedefinita, 3, false}, {TTipCasa::Sapel, 3, false},     {TTipCasa::Sapel, 4, true},
        {TTipCasa::Activa, 1, true},      {TTipCasa::Optima1020, 1, true}, {TTipCasa::Datecs, 3, false},
        {TTipCasa::XKube, 5, false},
    };
    Card(0,
         [&](TCaseMarcatFrm *f)
         {
             for (const Caz &c : cazuri)
             {
                 Pune("TIP", Variant(c.tip));
                 // Whether the name can be edited depends on the current payment row as well as on
                 // the model, so the row is found first and the grid is given time to follow.
                 ASSERT_TRUE(m->TipuriPlati->Locate("TIPPLATA", Variant(c.rand))) << c.tip;
                 h.ProcessMessages();
                 EXPECT_EQ(!f->GModPlata->Columns()->Items(1)->ReadOnly(), c.editabil) << c.tip << "/" << c.rand;
             }
             // the tick of a mode's hidden mark turns it over
             TField *inv = m->TipuriPlati->FieldByName("INVIZIBIL");
             // The starting mark is remembered because either value is accepted. The first press
             // must give the opposite and the second must bring back the first.
             const int inainte = inv->AsInteger();
             f->GModPlataEditButtonClick(f->GModPlata);
             EXPECT_EQ(inv->AsInteger(), inainte == 1 ? 0 : 1);
             f->GModPlataEditButtonClick(f->GModPlata);
             EXPECT_EQ(inv->AsInteger(), inainte == 1 ? 1 : 0);
         });
}

TEST_F(CaseMarcatCard, TheModelIsTheCallersWhenOpenedForOne)
{
    // The caller's model is set before the card opens, and it locks the model box. The second
    // opening, with 0, shows the box free again for the same register.
    m->TipCasa = TTipCasa::Datecs;
    Card(102,
         [&](TCaseMarcatFrm *f)
         {
             EXPECT_FALSE(f->cmbTip->Enabled());
             EXPECT_FALSE(f->POffline->Visible()) << "the emulation has no offline panel";
             EXPECT_EQ(f->LSubunit->Caption(), "Subunitate: Magazin");
         });
    m->TipCasa = 0;
    Card(102, [&](TCaseMarcatFrm *f) { EXPECT_TRUE(f->cmbTip->Enabled()); });
}

TEST_F(CaseMarcatCard, ScaleBarcodesEnableTheScalesPluAndClearIt)
{
    // The connection type is set before the card opens, since the offline panel is already
    // expected when the body starts.
    m->TipConectare = tconOffline;
    Card(0,
         [&](TCaseMarcatFrm *f)
         {
             EXPECT_TRUE(f->POffline->Visible());
             Pune("CODBARECANTAR", Variant(1));
             EXPECT_TRUE(f->edPLUCantar->Enabled());
             Pune("PLUMAXCANTAR", Variant(500));
             // The tick is on from the value 1 set above, so this click takes it off. The maximum
             // PLU must then be empty, not 0, and its field disabled and grey.
             h.Click(f->chkCantar);
             EXPECT_EQ(T()->FieldByName("CODBARECANTAR")->AsInteger(), 0);
             EXPECT_FALSE(f->edPLUCantar->Enabled());
             EXPECT_EQ(f->edPLUCantar->Color(), TColor(clBtnFace));
             EXPECT_TRUE(T()->FieldByName("PLUMAXCANTAR")->IsNull());
             h.Click(f->chkCantar);
             EXPECT_TRUE(f->edPLUCantar->Enabled());
             EXPECT_EQ(f->edPLUCantar->Color(), TColor(clWhite));
             EXPECT_TRUE(T()->FieldByName("PLUMAXCANTAR")->IsNull()) << "the old value is not restored";
         });
}

TEST_F(CaseMarcatCard, UnitsChosenInARowAndARepeatRefused)
{
    Card(0,
         [&](TCaseMarcatFrm *f)
         {
             // Three choices and a leave answer the four searches one press of the button opens.
             // The first starts on 0, as the new register has no unit yet.
             Alege(1);
             Alege(3);
             Alege(4);
             Alege(0);
             h.Click(f->QlvDBButton1);
             EXPECT_EQ(Gestiuni(), "1:Magazin - raft,3:Magazin - rezerva,4:Casa 2 - raft");
             EXPECT_EQ(cautari, (std::vector<int64_t>{0, 1, 3, 4})) << "each search stands on the last choice";
             // the first row changed to a unit it already has: refused, the rows stay
             m->CaseMarcat1->First();
             // The search is queued before the message because the refusal comes up while the
             // search is still open. Alege then cancels that search.
             Alege(3);
             Mesaje(1);
             f->grdGestEditButtonClick(f->grdGest);
             ASSERT_EQ(mesaje.size(), 1u);
             EXPECT_EQ(mesaje[0], Afisat("Ai mai selectat aceasta getsiune pentru acest obiect !"));
             EXPECT_EQ(Gestiuni(), "1:Magazin - raft,3:Magazin - rezerva,4:Casa 2 - raft");
             EXPECT_EQ(cautari.back(), 1) << "the change stands on the row's unit";
             // and to another unit: replaced
             m->CaseMarcat1->First();
             // Unit 87421 is not on the register yet, so the same edit now replaces the first row
             // in place and leaves the other two as they were.
             Alege(87421);
             f->grdGestEditButtonClick(f->grdGest);
             EXPECT_EQ(Gestiuni(), "87421:Magazin - vitrina,3:Magazin - rezerva,4:Casa 2 - raft");
             h.Click(f->QlvDBButton2);
             EXPECT_EQ(m->CaseMarcat1->RecordCount(), 2);
         });
}

TEST_F(CaseMarcatCard, TransferBooksAndAccountingTypesAreChecked)
{
    // books of document type 12: inactive, another subunit's, used up, and a good one
    a->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
               "VALUES (87401, 'T1', 'Inactiv', 'T', 1, 9, 1, 2), (87402, 'T2', 'Depozit', 'T', 1, 9, 0, 3), "
               "(87403, 'T3', 'Plin', 'T', 1, 9, 0, 2), (87404, 'T4', 'Bun', 'T', 1, 9, 0, 2)");
    a->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) SELECT codcarnet, codcarnet, 12 FROM "
               "doccarnete WHERE codcarnet BETWEEN 87401 AND 87404");
    // Free numbers are entered for three of the books. Book 87403 gets none, which is what makes
    // it used up although its own range is 1 to 9.
    a->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) SELECT nextval('seq_docfree'), codcarnet, "
               "1, 9 FROM doccarnete WHERE codcarnet IN (87401, 87402, 87404)");
    a->ExecSQL("INSERT INTO ioart (codioart, den_ioart) VALUES (87411, 'Fara diferente'), (87412, 'Cu diferente')");
    // The two accounting types differ in difpret alone, 0 against 1, so that field decides which
    // of them is accepted.
    a->ExecSQL("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, difpret) VALUES "
               "(87411, 87411, 0, 999999, 2020, 1, 1, 0), (87412, 87412, 0, 999999, 2020, 1, 1, 1)");
    // This table and the next take the place of the search's rows. The handlers are called
    // directly with them, each time standing on the row just added.
    TMemTable carnet(nullptr);
    carnet.FieldDefs().Add("CodCarnet", ftLargeint);
    carnet.FieldDefs().Add("Inactiv", ftInteger);
    carnet.FieldDefs().Add("Subunitatea", ftLargeint);
    carnet.CreateDataSet();
    TMemTable tip(nullptr);
    tip.FieldDefs().Add("CodIoArt", ftLargeint);
    tip.CreateDataSet();
    Card(102,
         [&](TCaseMarcatFrm *f)
         {
             struct Caz
             {
                 int64_t cod;
                 int inactiv, subunitate;
                 const char *mesaj;
             };
             const Caz cazuri[] = {
                 {87401, 1, 2, "Acest carnet este setat ca \"Inactiv\""},
                 {87402, 0, 3, "Acest carnet apartine altei subunitati. Nu ai dreptul sa-l selectezi "},
                 {87403, 0, 2, "Carnetul selectat nu mai are numere disponibile !!"},
                 {87404, 0, 2, nullptr},
             };
             // Each book fails in one respect at most, so the message names the exact check: 87401
             // is active for nobody, 87402 belongs to subunit 3, 87403 has no numbers left, and
             // 87404 passes.
             for (const Caz &c : cazuri)
             {
                 carnet.Append();
                 carnet.FieldByName("CodCarnet")->SetAsLargeInt(c.cod);
                 carnet.FieldByName("Inactiv")->SetAsInteger(c.inactiv);
                 carnet.FieldByName("Subunitatea")->SetAsLargeInt(c.subunitate);
                 carnet.Post();
                 mesaje.clear();
                 // For the good book no message handler is queued, and the list of messages has to
                 // stay empty.
                 Mesaje(c.mesaj ? 1 : 0);
                 QChar k(13);
                 // The choice starts as accepted, and the handler refuses it by turning the flag
                 // to false.
                 bool ales = true;
                 f->OnChooseCarnetTransf(k, &carnet, ales);
                 EXPECT_EQ(ales, c.mesaj == nullptr) << c.cod;
                 EXPECT_EQ(mesaje, c.mesaj ? std::vector<String>{Afisat(c.mesaj)} : std::vector<String>{}) << c.cod;
             }
             // 87411 has no price differences and is refused with a message. 87412 has them and
             // passes silently.
             for (const int64_t cod : {87411, 87412})
             {
                 tip.Append();
                 tip.FieldByName("CodIoArt")->SetAsLargeInt(cod);
                 tip.Post();
                 mesaje.clear();
                 Mesaje(cod == 87411 ? 1 : 0);
                 QChar k(13);
                 bool ales = true;
                 f->OnCodIoArtChoosen(k, &tip, ales);
                 EXPECT_EQ(ales, cod == 87412) << cod;
                 EXPECT_EQ(mesaje,
                           cod == 87411
                               ? std::vector<String>{Afisat("Trebuie sa alegi un tip contabil cu diferente de pret")}
                               : std::vector<String>{})
                     << cod;
             }
         });
}

// The current register's stored text goes to the others in the list's order; the one another session holds fails
// alone and is named.
TEST_F(CaseMarcatCard, APropagationKeepsWhatItDidBeforeAFailure)
{
    a->ExecSQL("UPDATE ncasemarcat SET textpromo = 'vechi' WHERE codcasemarcat BETWEEN 102 AND 104");
    a->ExecSQL("UPDATE ncasemarcat SET textpromo = 'Promo' WHERE codcasemarcat = 101");
    TQlvSQLConnection *c = Sesiune("ana", 2);
    // The transaction is left open so that the row lock on register 104 lasts through the whole
    // propagation. It ends with the rollback after the card is closed.
    c->StartTransaction();
    c->ExecSQL("SELECT 1 FROM ncasemarcat WHERE codcasemarcat = 104 FOR UPDATE");
    // Both sessions are driven from this test, so without a limit the update of 104 would wait for
    // a lock that cannot be released meanwhile. After 300 ms it fails instead.
    a->ExecSQL("SET lock_timeout = '300ms'");
    std::vector<String> linii;
    Card(101,
         [&](TCaseMarcatFrm *f)
         {
             // not while editing: the button follows the browse state
             EXPECT_TRUE(f->BMultiplicare->Enabled());
             // Three windows follow one press of the button: the list of registers, the question
             // answered with yes, and the message about the register that failed.
             h.ExpectModal(
                 [&](TCustomForm &l)
                 {
                     ASSERT_NE(ChooseFrm, nullptr);
                     // Each line is kept with + or - for its tick. The list leaves out the current
                     // register 101 and comes with the other three already ticked.
                     for (int i = 0; i < ChooseFrm->Count(); ++i)
                         linii.push_back(ChooseFrm->Denumirea(i) + (ChooseFrm->Selectat(i) ? "+" : "-"));
                     l.SetModalResult(mrOk);
                 });
             h.ExpectModal([](TCustomForm &q) { q.SetModalResult(mrYes); });
             Mesaje(1);
             h.Click(f->BMultiplicare);
         });
    c->Rollback();
    EXPECT_EQ(linii, (std::vector<String>{"Casa Datecs-Magazin+", "Casa DatecsPos-Magazin+", "Casa XKube-Magazin+"}));
    ASSERT_EQ(mesaje.size(), 1u);
    // The register held by the other session is the second in the list, yet the one after it gets
    // the text too, as the final check shows: one failure does not stop the rest.
    EXPECT_EQ(mesaje[0], Afisat("Eroare la actualizarea textului pentru casa ## Casa DatecsPos"));
    // A third session reads the texts, so 102 and 103 count as done only if their updates were
    // committed despite the failure on 104.
    TQlvSQLConnection *d = Sesiune("ana", 2);
    EXPECT_EQ(Scalar(d, "SELECT string_agg(codcasemarcat || '=' || textpromo, ',' ORDER BY codcasemarcat) FROM "
                        "ncasemarcat WHERE codcasemarcat BETWEEN 101 AND 104"),
              "101=Promo,102=Promo,103=Promo,104=vechi");
}
} // namespace
