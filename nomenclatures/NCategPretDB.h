#pragma once
// Price categories: the firm's named price lists with the rule their prices follow, their lookups, the save
// checks, the guard against deleting a category that has prices, and its clone under a new name.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TNCategPretDB : public TQlvDBModule
{
public:
    TNCategPretDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TNCategPretDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NCatPret = nullptr;
    TQlvDBDataViewInfo *ViewMareCatPret = nullptr, *ViewMicCatPret = nullptr, *ViewMicCatPretT = nullptr;

    void NCatPretValidatePost(TObject *Sender, bool &CanPost);
    void NCatPretNewRecord(TDataSet *DataSet);
    void NCatPretBeforeNetDelete(TObject *Sender);
    // Clones the browse view's current category; the new category's code, 0 when nothing was cloned.
    int64_t CloneazaCategorie(TObject *Sender);
};

// The text of a kind of price category ("" for an unknown kind).
String TipCategorie(int32_t Tip);
inline constexpr int NrTipuriCategorie = 11;

extern TNCategPretDB *NCategPretDB;
