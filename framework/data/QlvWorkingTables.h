#pragma once
// A session's working tables made when a statement first needs them instead of all of them at log-on.
//
// The firm's server keeps which working tables each of its objects (routine, table with triggers, view) may
// touch (qlv_temp_uz). Before a statement goes out, its words and its text parameters are looked up there: a
// working table's or an object's name, and in string literals and parameters also a table's name that "tmp_" makes
// a working table's (the server's routines build such names); the tables it needs that this session has not made
// yet are made first, in one call. A table made inside a transaction that is undone is made again
// when next needed. Should a statement sent outside a transaction still miss one, every working table is made and
// the statement sent again; inside a transaction the refusal stands and every table is made once it is over.
// QLV_WORKING_TABLES_STRICT set (the test run sets it): a miss is only raised, so that the tests find it.

#include "platform/db/Driver.h"
#include "platform/rtl/Strings.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TConnection;

class TQlvWorkingTables final : public platform::DbStatementWatcher
{
public:
    struct TMap;

    // The firm's working tables on demand for a connection bound to Schema; nullptr when its server keeps no map
    // (its working tables are then made at log-on, all of them). The map is read once per server, database and firm.
    static std::shared_ptr<TQlvWorkingTables> ForFirm(TConnection &Connection, const String &Schema);

    void Before(platform::DbConnection &Server, const QByteArray &Sql, const platform::DbParamRow *Params) override;
    bool Refused(platform::DbConnection &Server, const EDBEngineError &E) override;

    // The text names a working table of the firm (made or not yet).
    bool Names(const String &Text) const;
    // Statements of this process that needed a working table the map did not foresee.
    static int Misses();

    explicit TQlvWorkingTables(std::shared_ptr<const TMap> Map, const String &Schema);

private:
    void Collect(const char *Text, qsizetype Length, std::vector<int> &Out, bool &All) const;
    void Look(const std::string &Word, bool Literal, std::vector<int> &Out, bool &All) const;
    void Make(platform::DbConnection &Server, const std::vector<int> &Tables, bool All);
    void Undo();

    std::shared_ptr<const TMap> map_;
    QByteArray schema_;
    std::vector<char> state_;    // per working table: 0 not made, 1 made, 2 made in the open transaction
    std::vector<int> tentative_; // the tables of state 2
    bool makeAll_ = false;       // a statement missed a table: all of them at the next chance
    const platform::DbConnection *server_ = nullptr;
};
