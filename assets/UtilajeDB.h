#pragma once
// Equipment as other nomenclatures look it up: its article's name, model and serial number.

#include "framework/data/QlvDBDataModule.h"

class TQlvDBDataViewInfo;

class TDBUtilaje : public TQlvDBModule
{
public:
    TDBUtilaje(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // Key CODUTILAJ; Denumire, Model, Serief.
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

extern TDBUtilaje *DBUtilaje;

// A new equipment for the article object, its unit and the partner, made by the server (PKG_UTILAJE.GENUTILAJ on the
// main connection); a database error reaches the caller.
void GenereazaUtilajNou(int64_t CodObiect, int64_t CodUM1, int64_t CodPart);
