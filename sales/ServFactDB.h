#pragma once
// Extra billed services (a start fee, an amount per distance, an amount per quantity): the services' list and the
// engine that appends a service's values as lines of a document.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;

class TDBServFact : public TQlvDBModule
{
public:
    TDBServFact(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // CODSERVFACT, DENUMIRE, MODCALCUL
    TQlvDBDataViewInfo *ViewMic = nullptr;
};

// The charge of one service for a document: a start amount plus the value of the tier that holds the document's
// units (distance, mass, volume, as the mode says), computed on construction and appended by Execute.
class TServFact
{
public:
    TServFact(int64_t ModCalcul, int64_t CodServFact, int64_t CodLocatie, TDataSet *Lines, int32_t TipDoc);
    ~TServFact();
    // Appends the computed rows as service lines; nothing when there is no row or the first value is 0.
    void Execute();
    int64_t ModCalcul = 0, CodServFact = 0, CodLocatie = 0;
    TDataSet *Lines = nullptr;
    int32_t TipDoc = 0;
    double FDistanta = 0, FMasa = 0, FVolum = 0;
    // the document's value with VAT and the units the tier is chosen by, as computed
    double ValoareCuTVA = 0, Unitati = 1;
    std::function<void(TDataSet *)> FAfterArtSelected, FAfterLinieImportata;
    std::function<void(TServFact *)> FBeforeImportStart, FAfterImportDone;
    TQlvDBSQLTable *ServFactTbl() const { return FServFactTbl.get(); }

private:
    void ImportaLinieServiciu();
    std::unique_ptr<TQlvDBSQLTable> FServFactTbl;
};

// Mass (kg) and volume (m3) of the goods on a line table.
void GetMasaVolumDinTMP(TDataSet *Tbl, double &M, double &V);

extern TDBServFact *DBServFact;
