/*
 * Runs the order module's view SQL as a subquery on a PostgreSQL database and turns the result
 * into one string a test can compare. SetUp opens the connection, allocates the module and
 * replaces its hooks with lambdas over the fixture's fields, then seeds the rows. The lambdas read
 * those fields when called, so a test may change a constant, a text or the strategic right after
 * SetUp. Rows and Codes both go through Text, which has the module build the SQL before it is
 * read.
 */
#pragma once
// The orders module over a scratch copy of the sandbox's firm: a session on subunit 2 in March 2024, firm constants
// and texts from maps, and client orders 9701-9709 in each state (9701 not invoiced, 9702 no lines, 9703 not
// invoiced, 9704 wholly, 9705 partly invoiced, 9706 a delivery disposition, 9707 February, 9708 subunit 5, 9709 the
// agent's) and supplier order 9710.
#include "sales/orders/NComandDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "tools/QlvTools.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <map>

namespace
{
const TQlvDBModuleClass ComandClass = &TComandDB::Make;

class OrderViews : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(ComandDB, ComandClass, conn);
        m = ComandDB;
        m->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            // A constant missing from the map reads as 0 and a missing text as an empty string, so
            // a test sets only what it needs.
            return it == constante.end() ? 0 : it->second;
        };
        m->ConstantaText = [this](const String &s)
        {
            const auto it = texte.find(s);
            return it == texte.end() ? String() : it->second;
        };
        m->AgentUtilizator = []() -> int64_t { return 77; };
        m->SeparatorListe = [this](const String &c)
        {
            // Separators are appended in call order, so the string shows which ones were asked for
            // and in what sequence.
            separatoare += c;
            if (Quelvar_POSTGRES)
                SetSeparator(c);
        };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            // March 2024 matches the month Comanda writes, which leaves 9707, moved to February,
            // outside the working month.
            an = 2024;
            luna = 3;
        };
        // Grants any right asked for except PARTSTRATEGICI, which follows the strategici field.
        m->Drept = [this](const String &c) { return c != "PARTSTRATEGICI" || strategici; };
        m->SetTag(18);
        Seed();
    }
    void TearDown() override
    {
        // Repeats until the global pointer is null, so a module allocated more than once does not
        // outlive the test.
        while (ComandDB)
            TQlvDBModule::ReleaseModule(ComandDB);
        DataFixture::TearDown();
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    // Both strings continue an SQL list, so each is empty or starts with a comma, with as many
    // values as columns: ", agent" goes with ", 77".
    void Comanda(int cod, const String &coloane, const String &valori)
    {
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid, anulat, inchisa, displivrare, "
             "datadoc" +
             coloane + ") VALUES (" + IntToStr(cod) + ", 18, 2024, 3, 2, 1, 0, 0, 0, DATE '2024-03-10'" + valori + ")");
    }
    // The term's day is cod % 9 + 1, between 1 and 9, so the fixed "0" before it gives a valid
    // date: 970301 % 9 is 2, hence 2024-04-03.
    void Linie(int cod, int cmd, int obj, double acc, double rest)
    {
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, termen) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(cmd) + ", " + IntToStr(obj) + ", " + FloatToStr(acc) + ", " +
             FloatToStr(rest) + ", DATE '2024-04-0" + IntToStr(cod % 9 + 1) + "')");
    }
    void Seed()
    {
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (97001, 'Stocabil', '0'), "
             "(97002, 'Serviciu', '1')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codintern, masa) VALUES "
             "(97011, 97001, 'Surub', 'S1', 2), (97012, 97002, 'Montaj', 'M1', NULL)");
        Comanda(9701, ", farafactura", ", 1");
        Comanda(9702, "", "");
        Comanda(9703, ", partener", ", 97100");
        Linie(970301, 9703, 97011, 5, 5);
        Comanda(9704, "", "");
        Linie(970401, 9704, 97011, 5, 0);
        Comanda(9705, "", "");
        Linie(970501, 9705, 97011, 5, 2);
        Linie(970502, 9705, 97012, 3, 0);
        Comanda(9706, "", "");
        // Columns already in Comanda's list cannot be named twice in one INSERT, so the differing
        // value is set by an UPDATE afterwards.
        Exec("UPDATE comanda SET displivrare = 1 WHERE codcomanda = 9706");
        Comanda(9707, "", "");
        Exec("UPDATE comanda SET luna = 2 WHERE codcomanda = 9707");
        Comanda(9708, "", "");
        Exec("UPDATE comanda SET subunitatea = 5 WHERE codcomanda = 9708");
        Comanda(9709, ", agent", ", 77");
        Exec("UPDATE comanda SET userid = 2 WHERE codcomanda = 9709");
        // Written out in full because Comanda fixes the type at 18.
        Exec("INSERT INTO comanda (codcomanda, tipdoc, an, luna, subunitatea, userid) VALUES (9710, 8, 2024, 3, 2, 1)");
    }
    String Text(TQlvDBDataViewInfo *v)
    {
        m->Make_Sql_Views(v);
        // The placeholders are dropped, so the view runs without an added filter and with
        // unqualified table names.
        String sql = StringReplace(v->SQL()->Text(), "<and_filter>", "", {rfReplaceAll, rfIgnoreCase});
        return StringReplace(sql, "<OWNER>.", "", {rfReplaceAll, rfIgnoreCase});
    }
    // "code:column" of every row between 9701 and 9710, by code
    std::string Rows(const String &Coloana = "STARECOMANDA", const char *View = "ViewMareC")
    {
        const String sql = Text(m->View(View));
        // A null column shows as "~", as in "9703:~". Without the inner COALESCE the concatenation
        // would be null and string_agg would drop the row. The outer one gives an empty string
        // when no row matches.
        return Scalar(conn, "SELECT COALESCE(string_agg(codcomanda::text || ':' || COALESCE(" + Coloana +
                                "::text, '~'), ',' ORDER BY codcomanda), '') FROM (" + sql +
                                ") x WHERE codcomanda BETWEEN 9701 AND 9799")
            .toStdString();
    }
    std::string Codes(const char *View = "ViewMareC")
    {
        const String sql = Text(m->View(View));
        return Scalar(conn, "SELECT COALESCE(string_agg(codcomanda::text, ',' ORDER BY codcomanda), '') FROM (" + sql +
                                ") x WHERE codcomanda BETWEEN 9701 AND 9799")
            .toStdString();
    }

    TQlvSQLConnection *conn = nullptr;
    TComandDB *m = nullptr;
    std::map<String, int64_t> constante;
    std::map<String, String> texte;
    String separatoare;
    bool strategici = false;
};
} // namespace
