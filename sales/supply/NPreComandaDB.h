#pragma once
// Pre-orders: planning documents of supply, a header and article lines with quantities, prices and due dates that
// supplier and internal orders later cover through links of their lines. The module holds one pre-order's working
// tables, numbers new ones from template 96's books and answers how much of a line operated orders cover.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <memory>

class TCarnetDoc;
class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDocStatus;

class TPreComandaDB : public TQlvDBModule
{
public:
    TPreComandaDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TPreComandaDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    // TMP_PRECOMANDA and its lines TMP_PRECOMANDA1
    TQlvDBMasterTable *PreComanda = nullptr;
    TQlvDBDetailTable *PreComanda1 = nullptr;
    // the browse and lookup views of the pre-orders, and their list with week and period
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *V_LISTA_PRECMD = nullptr;

    // made when the header opens, freed when it closes
    std::unique_ptr<TQlvDocStatus> DocStatus;
    std::unique_ptr<TCarnetDoc> CarnetDoc;
    // the state a new pre-order is made in (0: none)
    int64_t CodStare1 = 0;

    // What operated, not cancelled orders cover of the line (0 for a line not saved yet).
    double CantitateStinsa(int64_t CodPreComanda1);
    // The number and book of the pre-order being edited, told to the server.
    void SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc);

    void PreComandaAfterOpen(TDataSet *DataSet);
    void PreComandaAfterClose(TDataSet *DataSet);
    void PreComandaNewRecord(TDataSet *DataSet);
    void PreComandaValidatePost(TObject *Sender, bool &CanPost);
    void PreComandaBeforeNetAppend();
    void PreComandaBeforeNetEdit();
    void PreComandaBeforeNetCancel();
    void PreComanda1BeforeOpen(TDataSet *DataSet);
    void PreComanda1AfterOpen(TDataSet *DataSet);
    void PreComanda1NewRecord(TDataSet *DataSet);
    // The statement of the browse and lookup views: the session's subunit, or its dedicated ones below 2.
    void Make_Sql_View_Documente(TQlvDBDataViewInfo *V);

private:
    int32_t An = 0, Saptamana = 0;
};

extern TPreComandaDB *PreComandaDB;
