/*
 * Seeds one article through a connection that it also installs as the global main connection, then
 * opens the articles module over those rows. SetUp stores the rows, sets the working month on the
 * server and in g_AnLuna, and hooks the message display. A test then calls Modul, which builds the
 * constants, allocates the module and opens its table. Constants a test needs must be written with
 * Constanta before Modul, because they are read there. TearDown undoes this from the module back
 * to the globals it relied on.
 */
#pragma once
// One stored article (9600, unit "buc") with two objects, their monthly descriptions and one default lei price
// each in category 9600, on the working month 2024.3; the articles module opens over it, and the messages it
// shows are recorded (answered Yes).
#include "nomenclatures/ArticoleDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

class ArticoleFixture : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru; the server session already got the same month from the
        // pkg_globals_setlunalucru call above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        Constanta(96001, "PrelImpArt", "0");
        Exec("INSERT INTO num (codum, den_um) VALUES (9600, 'buc') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9600, 'Cutie', 9600, '0')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9600, 9600, 1, 2024, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
             "(9601, 9600, 'Cutie rosie', 'Cutie rosie'), (9602, 9600, 'Cutie verde', 'Cutie verde')");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES "
             "(9601, 9601, 2024, 1), (9602, 9602, 2024, 1)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9600, 'Vanzare', 1)");
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
             "(9601, 9601, 9600, 0, 1, 2, 10, 1), (9602, 9602, 9600, 0, 1, 2, 20, 1)");
        // The lambda captures this fixture, so TearDown has to clear the hook before the fixture
        // dies. Text and title are pushed together, so the same index in mesaje and titluri
        // belongs to one message.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            titluri.push_back(t);
            return mrYes;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
        // The table holds a bare pointer to list, so it is detached while list still exists.
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        // Releasing repeats until the global pointer is null, so further references taken by a
        // test are dropped too.
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        list.reset();
        // KConst points at the object k owns and is cleared before that object is destroyed.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    void Constanta(int cod, const String &simbol, const String &valoare) { ScrieConstanta(conn, cod, simbol, valoare); }
    // The module over the stored article (not yet in edit); the constants are read when it opens.
    TArticoleDB *Modul()
    {
        const bool old = Qlv_TestViews;
        // The flag is on just while TKConst is built, then gets its earlier value back.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codarticol FROM nart WHERE codarticol = 9600",
                                            "PKG_NOM_ARTICOL");
        ArticoleDB->NArtTable->SetConnection(conn);
        ArticoleDB->NArtTable->SetCurrentView(list.get());
        ArticoleDB->NArtTable->Open();
        return ArticoleDB;
    }

    // Comes from NewConnection and is not deleted here.
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje, titluri;
};
