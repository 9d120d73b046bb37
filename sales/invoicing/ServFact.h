#pragma once
// The charge of an extra billed service for a document (a start amount plus the value of the tier that holds the
// document's units: distance, mass, volume, as the mode says), appended as service lines of the document.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TQlvDBSQLTable;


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

    // The statement of the computed rows in either dialect (V and Unitati as SQL literals).
    static String TextServFact(int64_t ModCalcul, int64_t CodServFact, const String &V, const String &Unitati,
                               bool Postgres);

private:
    void ImportaLinieServiciu();
    std::unique_ptr<TQlvDBSQLTable> FServFactTbl;
};

// Mass (kg) and volume (m3) of the goods on a line table.
void GetMasaVolumDinTMP(TDataSet *Tbl, double &M, double &V);
