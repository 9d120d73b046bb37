#pragma once
// The session's process-wide connections, the pool of session connections with their change flags, and the
// check of the workstation's date against the server's.

#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <vector>

// A pooled connection.
class TConnectionInstance : public TQlvSQLConnection
{
public:
    explicit TConnectionInstance(TComponent *AOwner) : TQlvSQLConnection(AOwner) {}

    bool MultiDocument = false;
    bool Busy = false;
    bool FirmaChanged = false;
    bool LunaChanged = false;
    bool SubunitChanged = false;
    bool UserChanged = false;
};

class TConnectionList
{
public:
    TConnectionList();
    ~TConnectionList();
    TConnectionList(const TConnectionList &) = delete;
    TConnectionList &operator=(const TConnectionList &) = delete;

    // Hands out the first free pooled connection, or a new copy of the main connection.
    TConnectionInstance *GetaFreeConnection(bool IsMultiDocument);
    bool IsEmpty() const { return FConnectionList.empty(); }
    void Emptylist();
    // Closes, frees and removes a pooled connection; one not in the pool is left alone.
    void ReleaseConection(TConnectionInstance *aConnection);
    void ResetUserChanged();
    void ResetFirmaChanged();
    void ResetLunaChanged();
    void ResetSubunitChanged();
    void ResetAllChanged();

    int Count() const { return int(FConnectionList.size()); }
    TConnectionInstance *Connections(int Index) const { return FConnectionList.at(size_t(Index)); }

    // Sender: the connection the pool created / handed out again.
    TNotifyEvent OnNewConnectioAdded;
    TNotifyEvent OnGetAFreeConnection;

private:
    std::vector<TConnectionInstance *> FConnectionList;
    int32_t FIndexUnicConn = 0;
};

extern TQlvSQLConnection *Qlv32_MainSQLConnection;
extern TQlvSQLConnection *Qlv32_AuxSQLConnection;
extern TQlvSQLConnection *Qlv32_TaskSQLConnection;
extern bool Qlv32_AuxSQLConnection_In_USE;
extern bool Qlv32_TaskSQLConnection_In_USE;
extern TConnectionList *Qlv32_ConnectionList;
extern TStringList *Qlv32_RecentAdd;
extern TStringList *Qlv32_RecentEdit;
extern int32_t MasterHelpContext;
extern bool Qlv32_DataSincron;
extern bool Qlv32_ForceLuna;
extern int32_t Qlv32_TruncSysDate;

// Warns when the workstation's date differs from the server's; changes are then blocked for a forced month.
void Qlv32_TestSysDate();
