#pragma once
// The currency regularisation documents of cash and bank (45), partners (46) and personnel (47): one header
// working table, one line table per kind and the journal tables; the browse views of the working month, the save
// checks (number, parameters changed since the generation, obligations locked by other operators), the posting
// and the monitoring of saves and deletes. The module's Tag is the kind being worked.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDocStatus;
class TToolsRgl;

class TRegDB : public TQlvDBModule
{
public:
    TRegDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TRegDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Reg = nullptr;
    TQlvDBDetailTable *Reg1 = nullptr, *RegTrezor1 = nullptr, *RegPers1 = nullptr, *JurnalDoc = nullptr,
                      *Jurnal1Doc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *ViewRegPart = nullptr, *ViewRegBank = nullptr, *ViewRegPers = nullptr, *v_lista_reg = nullptr,
                       *V_LISTA_REGPERS = nullptr;

    std::unique_ptr<TQlvDocStatus> DocStatus;
    TToolsRgl *JurnTool = nullptr;
    bool IsModified = false;
    bool IsInEdit = false;

    // The browse SQL of a kind in the working month.
    static String SqlBrowse(int32_t Tip);
    // The monitoring code of a kind ("" for another kind).
    static String CodMonitor(int32_t Tip);
    // "(Adaugare <month> <year>|A )" or "(Stergere ...|S )".
    static String TextMonitor(bool Adaugare);
    // True when another operator holds one of the partner lines' obligations in a cash or bank transaction.
    bool ObligatiiBlocate();

    // Shared with the OSS regularisations: the number check (message and abort), the refusal of a save after the
    // parameters changed (message, true) and the posting of the module's document (the engine alive meanwhile).
    static void VerificaNumar(TDataSet *Antet);
    static bool ParametriModificati(bool IsModified);
    static bool Posteaza(TQlvDBModule *Modul, TToolsRgl *&Motor);

    void RegAfterOpen(TDataSet *DataSet);
    void RegAfterClose(TDataSet *DataSet);
    void RegNewRecord(TDataSet *DataSet);
    void RegBeforeDelete(TDataSet *DataSet);
    void RegBeforeNetPost(TObject *Sender);
    void RegValidatePost(TObject *Sender, bool &CanPost);
    void RegAfterNetPost(TObject *Sender);
    void RegAfterNetDelete(TObject *Sender);
    void DetailAfterOpen(TDataSet *DataSet);
    void ViewBeforeShowSearch(TQlvDBDataViewInfo *View);
    void ViewAfterShowSearch(TDataSet *DataSet);
    void ViewCustomizeSqlText(TQlvDBDataViewInfo *View, int32_t Tip);
};

// A line or journal table of a regularisation module under its header (no edit modes for the journal ones).
TQlvDBDetailTable *TabelDetaliuReg(TQlvDBModule *Modul, TQlvDBMasterTable *Antet, const char *Name, const char *Table,
                                   const char *Key, bool Editabil);

extern TRegDB *RegDB;
