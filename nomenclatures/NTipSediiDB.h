#pragma once
// Partner location types: a type either sells without restriction or only the chosen article classes and
// articles; it may also allow ordering only under a contract.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TTipSediiDB : public TQlvDBModule
{
public:
    TTipSediiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTipSediiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NTipSedii = nullptr;
    // Allowed article classes (position 2 the class, 4 its symbol) and articles (3 the article, 5 its name).
    TQlvDBDetailTable *NTipSedii1 = nullptr, *NTipSedii2 = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;

    void NTipSediiValidatePost(TObject *Sender, bool &CanPost);
    void ViewCustomizeSqlText(TQlvDBDataViewInfo *View);
    // Either check box about to become Bifat: a checked box empties both restriction lists. Answers whether the
    // class list may be edited (the box unchecked).
    bool SchimbaRestrictie(bool Bifat);
    // Adds (or, with Inlocuieste, replaces on the current line) an allowed class; false with the message when
    // the type already lists it.
    bool AlegeClasa(int64_t CodClasa, const String &Simbol, bool Inlocuieste);
    // Adds an allowed article; false with the message when it is listed already.
    bool AlegeArticol(int64_t CodObiect, const String &DenObiect);
};

extern TTipSediiDB *TipSediiDB;
