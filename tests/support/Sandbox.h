#pragma once
// Access to the database sandbox (scripts/sandbox.sh) from tests.
#include <ostream>
#include <string>

namespace testsupport
{

enum class Server
{
    Central,
    Retail
};

inline void PrintTo(Server s, std::ostream *os) { *os << (s == Server::Central ? "central" : "retail"); }

struct ServerInfo
{
    std::string host; // socket folder
    int port = 0;
    std::string superuser;
    std::string password;
    std::string database; // the working database, same name on both servers
    std::string templ;    // the loaded template that scratch databases copy
};

// The sandbox's settings from the environment; throws std::runtime_error with a hint when it is not running.
ServerInfo Sandbox(Server server);

// A libpq connection string for a database of the sandbox (the superuser unless a user is given).
std::string ConnInfo(Server server, const std::string &database, const std::string &user = {},
                     const std::string &password = {});

// A fresh copy of the loaded template, dropped again when the object goes. With TARVOLIN_SCRATCH_POOL set and a
// pool keeper running (RunScratchPool), the copy was made ahead and the keeper drops it.
class ScratchDatabase
{
public:
    explicit ScratchDatabase(Server server);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase &) = delete;
    ScratchDatabase &operator=(const ScratchDatabase &) = delete;

    const std::string &Name() const { return name_; }
    Server WhichServer() const { return server_; }
    std::string ConnInfo(const std::string &user = {}, const std::string &password = {}) const;

private:
    Server server_;
    std::string name_;
};

// Runs one SQL statement as the superuser on a database; throws with the server's message on failure. A statement
// refused because another session still uses its object (a database being dropped) is tried again for a while.
void ExecAsSuperuser(Server server, const std::string &database, const std::string &sql);

// Keeps Size copies of the central template ready (a quarter of that of the retail one) and drops those the tests
// handed back, until the process that started it ends.
void RunScratchPool(int Size);

// 'program Suite.Case' of the running test as an SQL literal: the comment on a scratch database, so that one
// left behind names its maker (scripts/test.sh lists them at the end of a run).
std::string MakerLiteral();

} // namespace testsupport
