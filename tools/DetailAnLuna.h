#pragma once
// The monthly descriptions of one master record in a detail table (columns AnStart, LunaStart, AnSfarsit,
// LunaSfarsit): which description is valid in the working month, the derived end months, who may edit, add or
// delete which row, the new description offered when an old one is changed, the values tracked between load
// and save, and the sliding panel of intervals. Works on the rows the table shows (its filter narrows them to
// one owner).

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TDataSet;
class TField;
struct TAnLuna;
class TCanvas;
class TTimer;
class TQlvPaintedPanel;

// Orders a monthly table, and its clone when it has one, by start year and month (index "AnLuna").
void IndexAnLuna(TDataSet *Tabel, TDataSet *Clona = nullptr);

// The start of a new monthly row: the firm's initial month for the first row of its master (the working month
// when the firm has none), the working month for a later one.
TAnLuna LunaRandNou(bool Primul);

class TDetailAnLuna : public TObject
{
public:
    explicit TDetailAnLuna(TDataSet *aDetaliu);
    ~TDetailAnLuna() override;

    // Start and end of the description valid in the working month; all 0 when none (end 0: open).
    int32_t AnStartCurent = 0, LunaStartCurenta = 0, AnSfarsitCurent = 0, LunaSfarsitCurenta = 0;
    bool CanEditRecord = false;      // any row may be edited without checks
    bool SkipPrelValEditata = false; // the typed value is not copied into the new description
    bool MoveUp = false;
    int32_t Salt = 10;
    int32_t LastUp = 0, LastDown = 0;

    // Prior: the newest row starting before the working month; Next: the first one after it (one row or none).
    std::function<void(TDataSet *Prior, TDataSet *Next)> OnAddNewMonthRecord;
    std::function<void(TDataSet *DataSet, bool &Afectare)> OnCheckAfectareContabilitate;
    std::function<void(TDataSet *DataSet)> OnFilterTemporaryCursor;

    virtual bool GoToCurrentMonthlyRecord();
    // "Iulie 2023...Februarie 2024", "Incepand cu Iulie 2023..." for the open one, "?" on an empty table.
    virtual String LabelInterval();
    // The edit guard, run when a field of the table changes while a row is edited.
    virtual void CheckAbortEdit(TField *ChangedField);

    // Each row's end is the next row's start less one month (none for the newest); finds the current one.
    void CompleteazaCampuriAdaugate();
    void GetAnLunaSfarsit(int32_t CurrentAn, int32_t CurrentLuna, int32_t &AnSfarsit, int32_t &LunaSfarsit);
    // Bold white / bold red for the current row, regular gray for the others.
    void GetGridSettings(TCanvas *Canvas, bool Selected);
    bool PotAdaugaDescriere();
    // A row from the working month, unless the current one already starts there; false when refused.
    bool AddNewRecord();
    // The user's delete command on the row under the cursor; true when it was deleted.
    bool DeleteRecord();

    // ---- values tracked between load and save ----
    struct TDirtyEntry
    {
        int32_t Index;
        int32_t JurnType;
        double Initial;
        double Current;
    };
    std::vector<TDirtyEntry> DirtyColl;
    String DirtyStr[4][4];
    int32_t DirtyStr_Index[4] = {0, 0, 0, 0};
    void AddDirty(std::initializer_list<int32_t> Indexes, std::initializer_list<int32_t> JurnTypes);
    void AddDirtyStr(int32_t Index1, int32_t Index2, int32_t Index3, int32_t Index4);
    void DirtyGetInitial(TDataSet *aCursor);
    void DirtyGetCurrent(TDataSet *aCursor);

    // ---- the interval panel ----
    void InitPanels(TQlvPaintedPanel *aPTitlu, TQlvPaintedPanel *aPDetalii, TQlvPaintedPanel *aPInterval);
    void ShowHideInterval();
    void HideInterval();
    void PDetailtTo(int X);
    void MoveDetalii(TObject *Sender);
    TTimer *Timer() const { return FTimer; }
    int32_t HInterval() const { return FHInterval; }

    TDataSet *Table() const { return FDetaliu; }
    const String &ChangedFieldName() const { return FChangedFieldName; }

private:
    void FOnDetaliuFieldChange(TField *Sender);
    bool MasterIsNew() const;
    bool IsCurrentRow() const;

    TDataSet *FDetaliu;
    String FChangedFieldName;
    Variant FChangedFieldValue;
    TQlvPaintedPanel *FPTitlu = nullptr, *FPDetalii = nullptr, *FPInterval = nullptr;
    int32_t FHInterval = 0;
    TTimer *FTimer = nullptr;
    int FInternal = 0; // our own writes are not guarded
};

// A new monthly row starts in L: its start fields take it, and the detail's current period becomes the new row's,
// with no end yet.
void IncepeRandLunar(TField *AnStart, TField *LunaStart, TDetailAnLuna *Detaliu, const TAnLuna &L);
