#pragma once
// Work types ("Tip lucrari"): a name, the executing section, the kind of intervention, remarks, and the persons
// qualified for it (or every employee). One shared instance through TipLucrariDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TTipLucrariDB : public TQlvDBModule
{
public:
    static constexpr int32_t TipDoc = 522;
    TTipLucrariDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTipLucrariDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TipLucrari = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    // the qualified persons of the work type
    TQlvDBDetailTable *TipLucrari1 = nullptr;
    // the persons who may do work type TipLucrare: everybody when it is open to all employees
    TQlvDBDataViewInfo *ViewMicPers = nullptr;
    // the work type being listed, for the document layer
    TQlvDBDataViewInfo *V_Lista_Lucr = nullptr;
    int64_t TipLucrare = 0;

    // The text of ViewMicPers for TipLucrare.
    String SqlPersoane() const;
    void ShowRecord(int64_t Cod, const String &FldName) override;
};

extern TTipLucrariDB *TipLucrariDB;
