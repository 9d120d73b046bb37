/*
 * Keeps the process's shared connections and a pool that lends out database sessions. A request
 * takes the first connection not marked busy, or else copies the main one, adds it to the pool and
 * sets up its session; a multi-document request also makes the result the new main connection. The
 * pool owns its connections, and closes and deletes them on release or when it is emptied. A
 * static object creates the pool and the recent lists at program start and deletes them at its
 * end. The date check stands apart and sets Qlv32_DataSincron.
 */
#include "framework/data/QlvMent32Global.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/rtl/DateTime.h"

TQlvSQLConnection *Qlv32_MainSQLConnection = nullptr;
TQlvSQLConnection *Qlv32_AuxSQLConnection = nullptr;
TQlvSQLConnection *Qlv32_TaskSQLConnection = nullptr;
bool Qlv32_AuxSQLConnection_In_USE = false;
bool Qlv32_TaskSQLConnection_In_USE = false;
TConnectionList *Qlv32_ConnectionList = nullptr;
TStringList *Qlv32_RecentAdd = nullptr;
TStringList *Qlv32_RecentEdit = nullptr;
int32_t MasterHelpContext = 10197;
bool Qlv32_DataSincron = true;
bool Qlv32_ForceLuna = false;
int32_t Qlv32_TruncSysDate = 0;

TConnectionList::TConnectionList() = default;

TConnectionList::~TConnectionList() { Emptylist(); }

TConnectionInstance *TConnectionList::GetaFreeConnection(bool IsMultiDocument)
{
    for (TConnectionInstance *c : FConnectionList)
    {
        if (c->Busy)
            continue;
        c->Busy = true;
        c->MultiDocument = IsMultiDocument;
        if (IsMultiDocument)
            Qlv32_MainSQLConnection = c;
        if (OnGetAFreeConnection)
            OnGetAFreeConnection(c);
        return c;
    }

    // A main connection must exist here, because its properties, user and password are copied. It
    // is remembered because a multi-document request replaces it below, and a failure has to put
    // it back.
    TQlvSQLConnection *const oldMain = Qlv32_MainSQLConnection;
    auto *c = new TConnectionInstance(nullptr);
    try
    {
        c->CloneProperties(Qlv32_MainSQLConnection);
        c->Params().SetValues("User_Name", Qlv32_MainSQLConnection->Params().Values("User_Name"));
        c->Params().SetValues("Password", Qlv32_MainSQLConnection->Params().Values("Password"));
        c->Busy = true;
        c->MultiDocument = IsMultiDocument;
        // All four change flags start raised, the same state that ResetAllChanged gives to a
        // pooled connection.
        c->FirmaChanged = c->LunaChanged = c->SubunitChanged = c->UserChanged = true;
        FConnectionList.push_back(c);
        c->Qlv_ConnectionIndex = int32_t(FConnectionList.size()) - 1;
        if (IsMultiDocument)
        {
            // The number grows with each new multi-document connection and is not taken back on
            // failure, so names such as QlvConn_1 and QlvConn_2 do not repeat within the pool.
            ++FIndexUnicConn;
            c->Qlv_DocNestIndex = FIndexUnicConn;
            c->TxOptions().SetAutoCommit(false);
            c->SetName("QlvConn_" + IntToStr(c->Qlv_DocNestIndex));
            Qlv32_MainSQLConnection = c;
        }
        if (OnNewConnectioAdded)
            OnNewConnectioAdded(c);
        c->SetSessionSetings();
        if (Quelvar_POSTGRES)
            c->ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + c->Admin() + ", QLVADMIN", true);
        else
            c->ExecuteDirect("ALTER SESSION SET CURRENT_SCHEMA = " + c->Admin(), false);
    }
    catch (...)
    {
        // A connection that could not be set up must not stay in the pool, busy for ever, with its session open.
        for (auto it = FConnectionList.begin(); it != FConnectionList.end(); ++it)
            if (*it == c)
            {
                FConnectionList.erase(it);
                break;
            }
        if (Qlv32_MainSQLConnection == c)
            Qlv32_MainSQLConnection = oldMain;
        try
        {
            c->Close();
        }
        catch (...)
        {
            // ignored: a connection that fails to close is gone for good
        }
        delete c;
        throw;
    }
    return c;
}

void TConnectionList::Emptylist()
{
    // The list is emptied before the first Close, so code that runs while closing sees an empty
    // pool, and the loop walks a copy that such code cannot change.
    std::vector<TConnectionInstance *> all;
    all.swap(FConnectionList);
    for (TConnectionInstance *c : all)
    {
        if (Qlv32_MainSQLConnection == c)
            Qlv32_MainSQLConnection = nullptr;
        try
        {
            c->Close();
        }
        catch (...)
        {
            // ignored: a connection that fails to close is gone for good
        }
        delete c;
    }
}

void TConnectionList::ReleaseConection(TConnectionInstance *aConnection)
{
    for (auto it = FConnectionList.begin(); it != FConnectionList.end(); ++it)
    {
        // Just the addresses are compared, so a pointer that is not in the pool is not read
        // through.
        if (*it != aConnection)
            continue;
        FConnectionList.erase(it);
        if (Qlv32_MainSQLConnection == aConnection)
            Qlv32_MainSQLConnection = nullptr;
        try
        {
            aConnection->Close();
        }
        catch (...)
        {
            // ignored: a connection that fails to close is gone for good
        }
        delete aConnection;
        // The erase has invalidated the iterator, so the loop must not go on.
        return;
    }
}

void TConnectionList::ResetUserChanged()
{
    for (TConnectionInstance *c : FConnectionList)
        c->UserChanged = true;
}

void TConnectionList::ResetFirmaChanged()
{
    for (TConnectionInstance *c : FConnectionList)
        c->FirmaChanged = true;
}

void TConnectionList::ResetLunaChanged()
{
    for (TConnectionInstance *c : FConnectionList)
        c->LunaChanged = true;
}

void TConnectionList::ResetSubunitChanged()
{
    for (TConnectionInstance *c : FConnectionList)
        c->SubunitChanged = true;
}

void TConnectionList::ResetAllChanged()
{
    ResetUserChanged();
    ResetFirmaChanged();
    ResetLunaChanged();
    ResetSubunitChanged();
}

void Qlv32_TestSysDate()
{
    // Both sides are whole day numbers. Qlv32_TruncSysDate has to be filled before the call, as
    // its initial 0 counts as a different day. With 45000 from the server and 44999 here, d is 1:
    // the warning is shown, and Qlv32_DataSincron turns false if Qlv32_ForceLuna is set, otherwise
    // it is true.
    const int32_t d = Qlv32_TruncSysDate - int32_t(double(Date()));
    if (d != 0)
        qlvdata::ShowMessage(MLCtrl32 ? MLCtrl32->mlDataSistemuluiNesincronizataCuServerulDeDate->Text()
                                      : String("Data sistemului nesincronizata cu serverul de date."),
                             String(), qlvdata::TMsgDlgKind::Warning);
    Qlv32_DataSincron = d == 0 || !Qlv32_ForceLuna;
}

namespace
{
// The global pointers above have constant initialisers, so they are set before this constructor
// runs and do not overwrite what it stores.
struct TMent32Unit
{
    TMent32Unit()
    {
        Qlv32_ConnectionList = new TConnectionList();
        Qlv32_RecentAdd = new TStringList();
        Qlv32_RecentEdit = new TStringList();
    }
    ~TMent32Unit()
    {
        delete Qlv32_ConnectionList;
        Qlv32_ConnectionList = nullptr;
        delete Qlv32_RecentAdd;
        Qlv32_RecentAdd = nullptr;
        delete Qlv32_RecentEdit;
        Qlv32_RecentEdit = nullptr;
    }
};
TMent32Unit ment32Unit;
} // namespace
