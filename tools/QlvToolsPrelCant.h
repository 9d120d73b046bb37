#pragma once
// The engine of the quantity take-over windows: a grid of source rows, each with an initial, a taken and a
// remaining column. The engine keeps the taken and remaining columns consistent, bounds what may be taken against
// the value still to extinguish, keeps the running totals and walks the rows to take or give back all of them.
// The owner binds the dataset and the column positions, routes its data-source events here and frees the engine.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TField;
class TQlvDBGrid;

// The direction of a walk over the rows.
enum TDirectieParcurgere
{
    tTopBottom,
    tBottomTop
};

using TValChanged = std::function<void(double Diferenta)>;
using TCheckPreluat = std::function<void(double &Prel)>;
using TPrelCantValidare = std::function<void(bool &PreluareValida)>;
using TPrelCantValidareExt = std::function<void(bool &PreluareValida, double &CantValida)>;
using TBeforeSelect = std::function<void(TDataSet *DataSet, bool &CanSelect)>;

class TPrelCantObj : public TObject
{
public:
    // The marker of "the whole remaining quantity".
    static constexpr double TotRamas = -9999999;

    TPrelCantObj(bool aMarire, TQlvDBGrid *aGrid);

    double Factor() const { return FFactor; }
    void SetFactor(double v) { FFactor = v; }
    double ValDeStins() const { return FValDeStins; }
    void SetValDeStins(double v) { FValDeStins = v; }
    double RestDeStins() const { return FRestDeStins; }
    void SetRestDeStins(double Value);
    double TotalStins() const { return FTotalStins; }
    void SetTotalStins(double Value);
    double TotalStinsV() const { return FTotalStinsV; }
    void SetTotalStinsV(double Value);
    bool Marire() const { return FMarire; }
    void SetMarire(bool v) { FMarire = v; }
    bool LimitaDeStins() const { return FLimitaDeStins; }
    void SetLimitaDeStins(bool v) { FLimitaDeStins = v; }

    TNotifyEvent OnTotalStinsChanged, OnTotalStinsVChanged, OnRestDeStinsChanged;
    TValChanged OnPreluatChanged;
    TCheckPreluat OnCheckPreluat;
    TPrelCantValidare OnPrelCantValidare;
    TPrelCantValidareExt OnPrelCantValidareExt;
    TBeforeSelect OnCanSelect;

    int32_t DePreluat = 0;
    int32_t Preluate = 0;
    bool PreluareRapida = false;
    int32_t fld_Initial = -1, fld_Preluat = -1, fld_Ramas = -1;
    TDataSet *PrelTable = nullptr;
    bool AllowRestNegativ = false;
    bool FromInventar = false;
    double CantBlocat = 0;
    bool AllowPreluatMaiMult = false;
    bool IncasareVirament = false;
    double UltimaPreluare = 0;
    double UMPerBucata = 0;

    double DivCantPerBucata(double Cant) const;
    void PreluatChanged(TObject *Sender);
    void PreluatRecordChanged(TObject *Sender);
    void IncludeValoare(double CantValida);
    void ExcludeValoare();
    void SelectValColoana(int32_t FieldIndex, double CantValida);
    void SelectAll(TDirectieParcurgere Directie);
    void UnSelectAll(TDirectieParcurgere Directie);

private:
    double Initial() const;
    double Preluat() const;
    double Ramas() const;
    void Scrie(int32_t pos, double v);
    void InEditare();
    void Corecteaza(double Valoare, bool Avertizare);
    void LimiteazaNormal();
    void LimiteazaMarire();
    bool InSelectie() const;
    void ActualizeazaFactor();

    double FFactor = 1.0;
    double FValDeStins = 0, FRestDeStins = 0, FTotalStins = 0, FTotalStinsV = 0;
    double FOldPreluat = 0, FDeStinsInitial = 0;
    bool FromInclude = false, FromExclude = false;
    TQlvDBGrid *FGrid = nullptr;
    bool FMarire = false, FLimitaDeStins = false;
};
