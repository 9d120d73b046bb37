#pragma once
// Article attributes: each attribute with its possible values, the price mark-ups and prohibitions of a value
// for chosen articles, its translations, and the attribute lookups of articles and lists.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBAtribute : public TQlvDBModule
{
public:
    TDBAtribute(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBAtribute() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMAtrib = nullptr;
    TQlvDBDetailTable *DBDAtrib1 = nullptr, *DBNATRIB2 = nullptr, *ValAtrExceptii = nullptr, *Natrib1Trad = nullptr;
    TQlvDBDataViewInfo *DVAtrib = nullptr, *DVAtrib1 = nullptr, *DVAtribVal = nullptr, *ViewMicAtribute = nullptr,
                       *DVAtribSelList = nullptr;
    // The article whose attributes the attribute lookup shows; 0 or less for all.
    int64_t CodArticol = 0;

    void DBMAtribValidatePost(TObject *Sender, bool &CanPost);
    void DBDAtrib1AfterScroll(TDataSet *DataSet);
    void DBNATRIB2NewRecord(TDataSet *DataSet);
    void ViewMicAtributeCustomizeSqlText(TObject *Sender);
    void DVAtribSelListCustomizeSqlText(TObject *Sender);
    void DVAtribValCustomizeSqlText(TObject *Sender);

private:
    bool ValoriValide();
};

extern TDBAtribute *DBAtribute;
