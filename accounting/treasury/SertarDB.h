#pragma once
// The cheque and promissory-note drawer (document 69): items received from clients or issued to suppliers and not
// yet cashed or paid, each with the obligations it is meant to settle and the share of its value allotted to each.
// The working tables of one item, its views (the browse list, the treasury window's picker of undeposited items and
// the list by code), the defaults of a new item and the checks before it is saved.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;

class TDBSertar : public TQlvDBModule
{
public:
    TDBSertar(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBSertar() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Sertar = nullptr;
    TQlvDBDetailTable *Sertar1 = nullptr, *Sertar1_Initial = nullptr, *NSERTAREXT = nullptr;
    TQlvDBDataViewInfo *DBVSertar = nullptr, *ViewMic = nullptr, *V_LISTA_SERTAR = nullptr;

    // picker filters: currency (-1 none), bank (0 none), every subunit
    int64_t CodMoneda = -1;
    int64_t CodBank = 0;
    bool AllSubunit = false;
    // the obligation whose link the drawer window shows highlighted; 0 none
    int64_t CodObligAnalizat = 0;
    int64_t LastSertarIdx = 0;

    // The views' SQL texts, from the module's state.
    String SqlDBVSertar() const;
    String SqlViewMic() const;
    void SertarNewRecord(TDataSet *DataSet);
    void SertarValidatePost(TObject *Sender, bool &CanPost);
    // no other item of the same partner has the same number on the same issue day
    bool CecUnic();

private:
    TQlvSQLConnection *Conn() const;
    String ConditieSubunitate() const;
    String SelectComun(const String &Coloane) const;
    void SetSqlView(TQlvDBDataViewInfo *V, const String &Sql);
};

extern TDBSertar *DBSertar;
