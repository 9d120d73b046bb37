#pragma once
// Uncertain-client types: the client type and the taxation type a compensation of uncertain clients names in its
// header. One shared instance through DBTipPartIncert.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBTipPartIncert : public TQlvDBModule
{
public:
    TDBTipPartIncert(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TipPartIncert = nullptr;
    // the lookup and the browse view
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;

    // A type without client type is not saved.
    void TipPartIncertValidatePost(TObject *Sender, bool &CanPost);
    // A type that compensations name is not deleted.
    void TipPartIncertBeforeNetDelete(TObject *Sender);
    // How many compensations name the type.
    int64_t ExistaReferinte(int64_t Cod);
};

extern TDBTipPartIncert *DBTipPartIncert;
