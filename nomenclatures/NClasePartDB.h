#pragma once
// Partner classes: the class tree edited through its working table and the class lookup. One shared instance
// through DBNClasePart. A renamed class's subclasses keep their symbols.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;

class TDBNClasePart : public TQlvDBModule
{
public:
    TDBNClasePart(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNClasePart() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMClasePart = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr;

    void DBMClasePartValidatePost(TObject *Sender, bool &CanPost);
    void DBMClasePartBeforePost(TDataSet *DataSet);
    void DBMClasePartNewRecord(TDataSet *DataSet);
    void DBMClasePartBeforeNetDelete(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);

    int GetNivelClasa(int64_t CodParinte);
    String GetSimbolParinte(int64_t CodParinte);
};

// The identifier of the partner's class; empty for partner 0 or a partner without class (null connection:
// the main one).
String GetIdentClsPart(int64_t CodPart, TQlvSQLConnection *aConnection = nullptr);

extern TDBNClasePart *DBNClasePart;
