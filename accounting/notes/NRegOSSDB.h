#pragma once
// The OSS VAT regularisations (type 108): per calendar quarter the VAT due under the one-stop-shop scheme revalued
// in the declaration currency. One header, one line table and the journal tables; a browse view of the working
// month's quarter, editable only in the current month when it closes a quarter; the save checks and the posting.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDocStatus;
class TToolsRgl;

class TRegOSSDB : public TQlvDBModule
{
public:
    TRegOSSDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TRegOSSDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *RegOSS = nullptr;
    TQlvDBDetailTable *RegOSS1 = nullptr, *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *ViewRegOSS = nullptr, *V_LISTA_REGOSS = nullptr;

    std::unique_ptr<TQlvDocStatus> DocStatus;
    TToolsRgl *JurnTool = nullptr;
    bool IsModified = false;
    bool IsInEdit = false;

    // The working month's quarter (1 to 4).
    static int32_t getTrimestruCurent();
    static String SqlBrowse();

    void RegOSSAfterOpen(TDataSet *DataSet);
    void RegOSSAfterClose(TDataSet *DataSet);
    void RegOSSNewRecord(TDataSet *DataSet);
    void RegOSSBeforeDelete(TDataSet *DataSet);
    void RegOSSBeforeNetPost(TObject *Sender);
    void RegOSSValidatePost(TObject *Sender, bool &CanPost);
    void RegOSS1AfterOpen(TDataSet *DataSet);
    void ViewRegOSSBeforeShowSearch();
    void ViewRegOSSAfterShowSearch(TDataSet *DataSet);
    void ViewRegOSSCustomizeSqlText();
};

extern TRegOSSDB *RegOSSDB;
