#pragma once
// The definition of one financial statement while it is edited: the master, its columns, lines, budgets,
// function cells and correlations, the column templates, the browse and lookup views of both families
// (ordinary and IFRS) and the numbering of new lines and columns.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TStringList;

class TSitFinDB : public TQlvDBModule
{
public:
    TSitFinDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TSitFinDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *SitFin = nullptr;
    TQlvDBDetailTable *SitFinCol = nullptr, *SitFinLin = nullptr, *CondCor1 = nullptr, *Corelat1 = nullptr,
                      *Corelat2 = nullptr, *SablCol = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;
    TQlvDBMasterTable *SitFinSec = nullptr;
    TQlvDBDataViewInfo *ViewMicLinii = nullptr, *ViewMicColoane = nullptr, *v_sitfin = nullptr, *ViewMic1 = nullptr,
                       *ViewMare1 = nullptr, *v_sitfin1 = nullptr;
    TQlvDBDetailTable *SitFinAlte = nullptr, *SitFinBuget = nullptr;
    TQlvDBDataViewInfo *ViewMicAll = nullptr;

    // The definition form, set by the form itself when it is created.
    TComponent *SitFinEditForm = nullptr;
    int32_t NextRnd = 0, NextCol = 0;

    int32_t GetNextRnd();
    int32_t GetNextCol();
    void Make_Sql_Views(TQlvDBDataViewInfo *View);

    static bool EsteOperator(QChar Txt);
    static bool EsteCont(const String &Txt);
    static bool EsteIndicator(const String &Txt);
    static String GetExpresieProcesata(const String &FExpresie);

    void SitFinNewRecord(TDataSet *DataSet);
    void SitFinColNewRecord(TDataSet *DataSet);
    void SitFinBugetNewRecord(TDataSet *DataSet);
    // Seam: the checks of a definition before it is saved belong to its validation.
    void SitFinValidatePost(TObject *Sender, bool &CanPost);

private:
    std::unique_ptr<TStringList> ListaMesaje;
    int32_t MaxPlusUnu(TQlvDBDetailTable *Tabela, const char *Camp);
};

extern TSitFinDB *SitFinDB;

// The code (CodF) of the stored statement with that id, empty when there is none.
String GetCodF(int64_t CodSitFin);
