#pragma once
// Cost-distribution templates: one template (header and percentage lines) in its working tables, its checks
// before the save, and the lookup views of the three kinds (0 services over cost centres, 1 general expenses
// over sections, 2 default cost centres of accounts).

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <memory>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;
class TMemTable;
class TDataSet;

// Column positions of the templates' tables: their consumers read them by position.
inline constexpr int fSC_CodSplitChelt = 0, fSC_TipDoc = 1, fSC_CodObiect = 2, fSC_CodGest = 3, fSC_CodCentru = 4,
                     fSC_Obs = 5, fSC_An = 6, fSC_Luna = 7, fSC_Subunitate = 8, fSC_Activ = 11, fSC_CodCont = 12,
                     fSC_Faza = 13, fSC_CodAnaliza = 14;
inline constexpr int fSC1_CodSplitChelt1 = 0, fSC1_CodSplitChelt = 1, fSC1_IndexLocal = 2, fSC1_CodGest = 3,
                     fSC1_CodCentru = 4, fSC1_CodAuto = 5, fSC1_An = 7, fSC1_Luna = 8, fSC1_Procent = 9,
                     fSC1_CodAnalizaNod = 10, fSC1_CodFormatie = 11, fSC1_Puncte = 12;

class TSplitCheltDB : public TQlvDBModule
{
public:
    TSplitCheltDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TSplitCheltDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *SCTable = nullptr;
    TQlvDBDetailTable *SC1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMareG = nullptr, *ViewMicG = nullptr,
                       *ViewMareC = nullptr, *ViewMicC = nullptr;

    // The copy of the last line, while the lines are open.
    std::unique_ptr<TMemTable> SC1Buffer;
    // Filters of the kind-1 and kind-2 lookups, set by the caller before the view opens.
    int64_t Faza = 0, CodCentru = 0, CodGest = 0, CodCont = 0;
    int32_t LastNC1IndexLocal = 0;
    double RestProcent = 100, OldProcent = 0;

    void Make_Sql_Views(TObject *Sender);
    bool ValidareUnicGC(int64_t Cod, int64_t pCodGest, int64_t pCodFormatie, int64_t pCodCentru, int64_t pCodNod,
                        int64_t pCodAuto, int32_t pTip);
    int32_t GetLastNC1IndexLocal();
    void FillBuffer();
    // The caption of the module's kind.
    String Titlu() const;

private:
    TQlvSQLConnection *Conn() const;
    void SCTableNewRecord(TDataSet *d);
    void SCTableValidatePost(TObject *Sender, bool &CanPost);
    void SC1NewRecord(TDataSet *d);
    void SC1AfterInsert(TDataSet *d);
};

extern TSplitCheltDB *SplitCheltDB;
