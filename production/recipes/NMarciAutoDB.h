/*
 * Declares the data module of car makes: its constructor builds the table and both views, and
 * MarcaValidatePost can stop a save by clearing CanPost.
 */
#pragma once
// Car makes: a name, mandatory. One shared instance through DBMarciAuto.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;
class TQlvDBMasterTable;

class TDBMarciAuto : public TQlvDBModule
{
public:
    TDBMarciAuto(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBMarciAuto() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *MarcaTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;

    void MarcaValidatePost(TObject *Sender, bool &CanPost);
};

extern TDBMarciAuto *DBMarciAuto;
