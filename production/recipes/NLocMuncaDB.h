#pragma once
// Work places of production: the place (manual, fixed asset or machine; a generic place stands for the set-up and
// assembly done on another one), its lines with their default hours a day and calendar, the set-up programme of a
// generic place; the checks of a save, the week hours written back to day rows, and the refusal to delete a place
// a recipe uses. One shared instance through LocMuncaDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TMemTable;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvDocStatus;

class TLocMuncaDB : public TQlvDBModule
{
public:
    TLocMuncaDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TLocMuncaDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    static constexpr int32_t TipDoc = 524;

    TQlvDBMasterTable *LocMunca = nullptr;
    TQlvDBDetailTable *LocMunca1 = nullptr, *OreLM = nullptr, *LOCMUNCA2 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *V_Lista_LM = nullptr, *ViewMic1 = nullptr,
                       *ViewMicLM = nullptr;
    // temporary keys of new lines and programme lines: -1, -2, ...
    int32_t Ind1 = 0, Ind2 = 0;
    // the week hours per line (exists while LocMunca is open): CodLoc1, Z1..Z7 (Monday..Sunday), An, Luna,
    // Saptamana, DataStart (the week's Monday)
    std::unique_ptr<TMemTable> ORETbl;
    // the non-working days from DataStart on (exists while LocMunca is open)
    std::unique_ptr<TQlvDBSQLTable> ZiNeluc;
    // the Monday of the week of the working month's first day
    TDateTime DataStart;
    // the place whose lines ViewMic1 lists
    int64_t CodLoc = 0;
    TQlvDocStatus *DocStatus() const { return FDocStatus.get(); }
    // The start of the interval the open work-centre Gantt form shows; unset: today.
    std::function<TDateTime()> StartIntervalGantt;

    // The Monday of the week holding the first day of the month of Data.
    static TDateTime LuniDinLuna(int32_t An, int32_t Luna);
    String SqlViewMare() const;

    void LocMuncaAfterOpen(TDataSet *DataSet);
    void LocMuncaBeforeClose(TDataSet *DataSet);
    void LocMuncaValidatePost(TObject *Sender, bool &CanPost);
    void LocMuncaBeforeNetDelete(TObject *Sender);
    void LocMunca1NewRecord(TDataSet *DataSet);
    void LocMunca1BeforeDelete(TDataSet *DataSet);
    void LOCMUNCA2NewRecord(TDataSet *DataSet);
    // Step 6 of the save: the week rows of ORETbl written to the day rows of OreLM.
    void ScrieOreZile();

private:
    std::unique_ptr<TQlvDocStatus> FDocStatus;
};

extern TLocMuncaDB *LocMuncaDB;
