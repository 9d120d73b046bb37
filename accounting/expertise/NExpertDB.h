#pragma once
// The expertise of a document (type 11): a header per document and analysis project and its lines, each carrying
// a share of one journal record's debit or credit value onto an element, a descriptor value and a project node.
// The header and lines live in TMP_EXPERT and TMP_EXPERT1 and are saved by PKG_EXPERT.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TObject;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvSQLConnection;

// Column positions of the header's working table.
inline constexpr int fEX_CodExpert = 0, fEX_TipDoc = 1, fEX_CodDoc = 2, fEX_CodAnaliza = 3, fEX_An = 4, fEX_Luna = 5,
                     fEX_Subunitatea = 6, fEX_UserID = 7, fEX_DenDoc = 8;

class TExpertDB : public TQlvDBModule
{
public:
    explicit TExpertDB(TComponent *AOwner = nullptr, TConnection *UseSQLConnection = nullptr);
    ~TExpertDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Expert = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDetailTable *EXPERT1 = nullptr;
    TQlvDBDataViewInfo *V_LISTA_EXPERT = nullptr;

    // The value of the current line when its editing began.
    double OldVal = 0;
    // What a new header is written with.
    int32_t TipDocExpert = 0;
    int64_t CodDocExpert = 0;
    String DenDocExpert;
    // Started from a document (or from a template of documents).
    bool FromDocument = false;

    void ViewMareCustomizeSqlText(TObject *Sender);
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    void ExpertNewRecord(TDataSet *DataSet);
    void ExpertValidatePost(TObject *Sender, bool &CanPost);
    void EXPERT1BeforeOpen(TDataSet *DataSet);
    void EXPERT1AfterOpen(TDataSet *DataSet);
    void EXPERT1BeforeEdit(TDataSet *DataSet);

    // A new header in the working table, ready for the generator to fill (type, document, project).
    TQlvDBMasterTable *AntetNou(TQlvSQLConnection *Conn);
    // Saves the header begun by AntetNou; the new expertise's code.
    int64_t Adauga(TQlvSQLConnection *Conn);

    // The browse SQL of an expertise list for a working month, the session's subunit and user (0: any).
    static String SqlLista(int32_t An, int32_t Luna, int64_t Subunitate, int64_t UserID);
};

extern TExpertDB *ExpertDB;
// The grids of the expertise window, cleared while a new expertise is generated.
extern TObject *Expert_DocGrid_Master, *Expert_DocGrid_Slave;
// Where the lent grids stood before, so that the expertise window can put them back.
extern TObject *Expert_DocGrid_Master_Parent, *Expert_DocGrid_Slave_Parent;
