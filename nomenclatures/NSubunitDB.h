#pragma once
// Subunits: the data module with the address and the monthly settings of a subunit, its save and delete rules,
// and the facts about a subunit that documents and lists print.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;

class TDBSubunit : public TQlvDBModule
{
public:
    explicit TDBSubunit(TComponent *AOwner = nullptr, TConnection *UseSQLConnection = nullptr);
    ~TDBSubunit() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NSubunit = nullptr;
    TQlvDBDetailTable *NAgenda = nullptr, *NSubunit1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *VSateliti = nullptr, *VSubAcces = nullptr;
    std::unique_ptr<TDetailAnLuna> NSubunit1_DetailObj;
    // Called with the interval's text after a new monthly description, while the card is open.
    std::function<void(const String &)> OnIntervalNou;

    void NSubunitNewRecord(TDataSet *DataSet);
    void NSubunit1NewRecord(TDataSet *DataSet);
    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    void NSubunitValidatePost(TObject *Sender, bool &CanPost);
    void NSubunitAfterNetPost(TObject *Sender);
    void NSubunitBeforeNetDelete(TObject *Sender);
};

// Null while the module is not loaded.
extern TDBSubunit *DBSubunit;

// The subunit's name, fiscal data, address, bank account and bank on the caller's query (empty SQL text on entry);
// true when the subunit exists.
bool GetInfoSubunitate(int64_t CodSubunit, TQlvDBSQLTable *Query);
// The first management unit of the subunit marked as its master; 0 when none.
int32_t GetGMaster(int64_t CodSubunit);
