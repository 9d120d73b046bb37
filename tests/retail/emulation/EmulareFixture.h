#pragma once
// The counter sale over a scratch copy of the firm: sessions of the demo users on subunit 2, the register
// options, the firm's constants read again on demand, a small stock of its own (registers 3, 5 and 6 with their
// management units, a stock article with lots, a service, an article without stock, a packaging marked for
// receipts) and the receipt module on a session, its header standing on a browse list of the receipts.
#include "retail/emulation/EmulareCMDB.h"
#include "tests/retail/emulation/StocheazaBon.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <memory>
#include <vector>

class EmulareFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        a = Sesiune("admin", 1);
        As(a);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
        optiuni = std::make_unique<TOptObj>();
        KOptiuni = optiuni.get();
        KOptiuni->CodCasaMarcat = 3;
        Stoc();
        Constante(a);
        urme.clear();
        serviciu.OnMessage = [this](const String &m) { urme.push_back(m); };
        ServiceMsgHolder = &serviciu;
    }
    void TearDown() override
    {
        ServiceMsgHolder = nullptr;
        for (auto &m : module)
            if (m)
            {
                m->Emulare->SetCurrentView(nullptr);
                delete m;
            }
        module.clear();
        EmulareDB = nullptr;
        liste.clear();
        KConst = nullptr;
        k.reset();
        KOptiuni = nullptr;
        optiuni.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    TQlvSQLConnection *Sesiune(const std::string &user, int id, int subunitate = 2)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", user);
        c->Open();
        c->VS.g_UserID = id;
        c->VS.g_Subunitate = subunitate;
        c->ExecSQL("SELECT pkg_globals_setuserid(" + IntToStr(int64_t(id)) + ")");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(" + IntToStr(int64_t(subunitate)) + ")");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        return c;
    }
    // The session whose turn it is: the main connection and its user.
    void As(TQlvSQLConnection *c)
    {
        Qlv32_MainSQLConnection = c;
        QLVDB_UserCode = c->VS.g_UserID;
    }
    void Constante(TQlvSQLConnection *c)
    {
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, c);
        KConst = k.get();
    }
    // A firm constant's value, read again by the next constants holder.
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        a->ExecSQL("UPDATE constval SET valoare = '" + Valoare +
                   "' WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = "
                   "l.codconst1 WHERE lower(c.simbol) = lower('" +
                   Simbol + "'))");
        Constante(Qlv32_MainSQLConnection);
    }
    // The registers and the stock the cases work on.
    void Stoc()
    {
        for (const char *sql : {
                 "INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip) VALUES (3, 'Casa 3', 2, 4), "
                 "(5, 'Casa 5', 3, 4), (6, 'Casa 6', 2, 10), (0, 'Fara casa', 2, 0) ON CONFLICT DO NOTHING",
                 "INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune) VALUES (9301, 3, 1), (9302, 3, "
                 "3), (9303, 6, 1)",
                 "INSERT INTO ioart (codioart, den_ioart) VALUES (901, 'Marfa magazin'), (902, 'Marfa en-gros')",
                 "INSERT INTO ioart1 (codioart1, codioart, difpret, mg, anstart, lunastart, alstart, alstop) VALUES "
                 "(901, 901, 1, 0, 2000, 1, 24001, 99999), (902, 902, 0, 0, 2000, 1, 24001, 99999)",
                 "INSERT INTO nart (codarticol, den_articol, tiparticol, casademarcat, codum, um1, codtva, contimplicit, "
                 "gestimplicita, contserviciu, codexternart) VALUES (9101, 'Zahar', '0', 1, 1, 1, 1, 901, 1, NULL, "
                 "'CAT-Z'), (9102, 'Montaj', '1', 1, 1, 1, 1, NULL, 1, 704, NULL), (9103, 'Faina', '0', 1, 2, 2, 2, "
                 "901, 1, NULL, NULL), (9104, 'Ulei', '0', 1, 3, 3, 1, 901, 1, NULL, NULL)",
                 "INSERT INTO nartobj (codobiect, codarticol, codextern, codintern, denumire) VALUES (91011, 9101, "
                 "'5941000000017', 'Z001', 'Zahar 1kg'), (91021, 9102, '5941000000024', 'M001', 'Montaj raft'), "
                 "(91031, 9103, '5941000000031', 'F001', 'Faina 1kg'), (91041, 9104, '2012345000000', 'U001', 'Ulei "
                 "vrac')",
                 "INSERT INTO nir (codnir, gest, datadoc) VALUES (9201, 1, DATE '2024-01-05'), (9202, 3, DATE "
                 "'2024-01-06'), (9203, 2, DATE '2024-01-07')",
                 "INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, pret, rest) VALUES (92011, "
                 "9201, 1, 91011, 901, 6.5, 3), (92012, 9202, 3, 91011, 901, 6.5, 4), (92013, 9203, 2, 91011, 901, "
                 "6.5, 9), (92014, 9201, 1, 91041, 901, 8, 10)",
                 "INSERT INTO pretm (codpretm, codobiect, codcatpret, subunitatea, lei, pret) VALUES (93011, 91011, 1, "
                 "2, 7.5, 7.5), (93021, 91021, 1, 2, 50, 50), (93031, 91031, 1, 2, 3.2, 3.2), (93041, 91041, 1, 2, 9, "
                 "9)",
             })
            a->ExecSQL(sql);
    }
    // A receipt module of the session, its header standing on the browse list of the receipts.
    TEmulareDB *Modul(TQlvSQLConnection *c, int Tag = 4)
    {
        auto *m = new TEmulareDB(nullptr, c);
        m->SetTag(Tag);
        module.push_back(m);
        liste.push_back(std::make_unique<BrowseList>(c, "SELECT codemulare FROM emulare ORDER BY codemulare",
                                                     "PKG_EMULARE"));
        m->Emulare->SetConnection(c);
        m->Emulare->SetCurrentView(liste.back().get());
        m->Emulare->Open();
        EmulareDB = m;
        return m;
    }
    // The next modal message boxes: their texts are kept and each is answered with its first button.
    void Mesaje(int n)
    {
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [this](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    mesaje.push_back(f.MsgLAbel->Caption());
                    form.SetModalResult(mrOk);
                });
    }
    static void Stocheaza(TEmulareDB *m) { StocheazaBon(m); }
    // The amount of the receipt's payment row of that type.
    static void Plata(TEmulareDB *m, int Tip, double Valoare)
    {
        TDataSet *p = m->Emulare2;
        for (p->First(); !p->Eof(); p->Next())
            if (p->Fields(fEMULARE2_TipPlata)->AsInteger() == Tip)
            {
                p->Edit();
                p->Fields(fEMULARE2_Valoare)->SetAsFloat(Valoare);
                p->Post();
                return;
            }
        ADD_FAILURE() << "no payment row of type " << Tip;
    }
    String Val(const String &sql, TQlvSQLConnection *c = nullptr) { return Scalar(c ? c : a, sql); }
    // A new connection of the admin, for reading back what a save left.
    TQlvSQLConnection *Alta() { return Sesiune("admin", 1); }

    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TOptObj> optiuni;
    std::vector<TEmulareDB *> module;
    std::vector<std::unique_ptr<BrowseList>> liste;
    platform::testing::Harness h;
    std::vector<String> mesaje, urme;
    TServiceMsgHolder serviciu;
    bool oldUnattended = false;
};
