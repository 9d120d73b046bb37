#pragma once
// The relation between an article's unit of measure and its specific unit over up to three dimensions of the
// goods: the relation kinds, the conversions between the two quantities, the check of dimensions against those
// accepted for an article (NARTDIM), and the object that keeps the two quantity fields of a document line in step.
//
// Kinds 1-6 are typed in the unit and computed in the specific unit, kinds 7-12 the other way round; kinds
// 1-3 and 7-9 divide the unit quantity by the dimensions, 4-6 and 10-12 multiply it. Any other kind relates
// nothing: conversions give 0 and labels are empty.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <memory>

class TDataSet;
class TQlvDBSQLTable;
class TQlvSQLConnection;

// The kind names, indexed by kind (0 .. 12).
extern const std::array<const char *, 13> SRelatieUM;

// Whether dimension 1, 2 or 3 takes part in the kind's relation.
bool DimensiuneActiva(int CareDimensiune, int RelatieUM1);
// The unit's coefficient to the base measure of its kind (NUM.COEF); 1 for unit 0, a missing row, null or 0.
// A secondary unit (Principala false) is first replaced by its main unit.
double GetCoefUM(int64_t UM, bool Principala, TQlvSQLConnection *aConnection = nullptr);
// The specific-unit quantity of Cant in unit UM; not rounded.
double GetSpecificCantUM1(int64_t UM, int64_t UM1, bool Principala, bool Principala1, int Rel, double D1, double D2,
                          double D3, double Cant, double Coef, TQlvSQLConnection *aConnection = nullptr);
// The unit-UM quantity of Cant1 in the specific unit UM1, rounded to the decimals of UM.
double GetSpecificCantUM(int64_t UM, int64_t UM1, bool Principala, bool Principala1, int Rel, double D1, double D2,
                         double D3, double Cant1, double Coef, TQlvSQLConnection *aConnection = nullptr);
// Whether the dimensions are accepted for the article of the object: always without NARTDIM rows; only a
// listed triple when the article has correlated rows (Tip 1); else each non-zero dimension must be listed.
bool DimensiuniValideObiect(int64_t CodObiect, double D1, double D2, double D3);

// Set by batch operations so that unit-relation dialogs confirm by themselves.
extern bool g_RelatieUMAutoConfirm;

// Keeps the unit quantity and the specific quantity of the current row of a line dataset in step. The line has
// the two quantity fields named at creation and "D1", "D2", "D3", "Paritate", "RelatieUM1" (read unless
// OnInitValues fills the working values); "CodObiect" is read when present.
class TRelatieUMSpecObj : public TObject
{
public:
    TRelatieUMSpecObj(TDataSet *aStocTbl, const String &aCantFieldName, const String &aCantUM1FieldName);
    ~TRelatieUMSpecObj() override;

    String CantFieldName, CantUM1FieldName;
    TDataSet *StocTbl = nullptr; // not owned
    TNotifyEvent FOnInitValues;
    std::unique_ptr<TQlvDBSQLTable> NUM; // the units table, read once, indexed by CODUM
    int64_t CodArt = 0, CodObiect = 0;
    double Par = 0, D1 = 0, D2 = 0, D3 = 0, Coef = 1, Cant = 0, Cant1 = 0;
    int Rel = 0, Relx = 0;
    bool Cumulat = false;
    // True while the object writes a quantity into the line: the owner's data-change handler skips it.
    bool SkipRelatieUM = false;
    int64_t CodUM = 0;
    String DenUM, DenUM1;

    // The line's relation label ("Relatie UM «-» UMSpecifica: ..." unless ShortLabel); with IniVal the kind and
    // the unit names are read from the line first.
    String PuneDimensiuni(int64_t CodUM1, bool IniVal, bool ShortLabel);
    void InitValues();
    // CodUM is the line's secondary unit (NUM1), CodUM1 its specific unit (NUM); nothing when CodUM1 <= 0.
    void CalcUMuri(int64_t CodUM, int64_t CodUM1);
    void CalcPreluatUM1(int64_t CodUM, int64_t CodUM1);
    void CalcPreluatUM(int64_t CodUM, int64_t CodUM1);

private:
    void ScrieCant1(int64_t CodUM1);
    void ScrieCant(int64_t CodUM);
    // The line parity that divides the computed unit quantity back; 0 counts as 1.
    double ParNenul() const { return Par == 0 ? 1.0 : Par; }
    String DenumireUM(int64_t Cod);
};
