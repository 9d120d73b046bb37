#pragma once
// The users chooser (the session's users and an undefined user with code 0), the employee record of a user
// for list headers, and the trades nomenclature.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TQlvSQLConnection;

class TUsersDB : public TQlvDBModule
{
public:
    TUsersDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TUsersDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMic = nullptr;
    static String SqlUtilizatori();
};

class TMeseriiDB : public TQlvDBModule
{
public:
    TMeseriiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TMeseriiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NMeserii = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    void NMeseriiValidatePost(TObject *Sender, bool &CanPost);
};

// Opens in InfoPers the employee record whose LOGONNAME holds the user's code; false for user 0 or when none.
bool GetInfoUser(int64_t CodUser, TQlvDBSQLTable *InfoPers, TQlvSQLConnection *Connection = nullptr);

extern TUsersDB *UsersDB;
extern TMeseriiDB *MeseriiDB;
