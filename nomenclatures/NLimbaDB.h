/*
 * Holds one table of languages with two dependent translation tables and two views that edit
 * through it; one handler checks a language before it is posted, the other links a new LangTrad
 * row to the current language.
 */
#pragma once
// Languages into which article and attribute texts are translated.

#include "framework/data/QlvDBDataModule.h"

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBLimba : public TQlvDBModule
{
public:
    TDBLimba(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBLimba() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *LimbaTable = nullptr;
    TQlvDBDetailTable *LangTrad = nullptr, *NAtrTRAD = nullptr;
    TQlvDBDataViewInfo *DBVLimba = nullptr, *ViewMic = nullptr;

    void LimbaTableValidatePost(TObject *Sender, bool &CanPost);
    void LangTradNewRecord(TDataSet *DataSet);
};

extern TDBLimba *DBLimba;
