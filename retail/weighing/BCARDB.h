#pragma once
// The weighing-and-analysis ticket's data module (document type 67): the ticket edited through the session's
// TMP_BCAR, the quality rows of its contract line, the display formats of its weights and prices.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TMemTable;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TFrmBCAR;
class TCarnetDoc;
class TQlvDocStatus;

class TDBBCAR : public TQlvDBModule
{
public:
    TDBBCAR(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBBCAR() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    static constexpr int32_t TipDocBCAR = 67;

    TQlvDBMasterTable *BCARTable = nullptr;
    // the ticket's extension row (the firm's configurable columns), saved with the ticket
    TQlvDBDetailTable *BCAREXT = nullptr;
    // the browse view of the tickets (its text is built as it opens)
    TQlvDBDataViewInfo *DBVBCAR = nullptr;
    // the tickets as other windows list them
    TQlvDBDataViewInfo *V_LISTA_BCAR = nullptr;
    // the quality rows of the ticket's contract line (CODCONTRACTXX ... GENERARE)
    std::unique_ptr<TMemTable> ContractXX;
    // the number book of the open tickets and the state strip of the window (while BCARTable is open)
    std::unique_ptr<TCarnetDoc> CarnetBCAR;
    std::unique_ptr<TQlvDocStatus> DocStatus;
    // the ticket was taken into a document
    bool Preluat = false;
    bool AtentieExtBCAR = false;
    // the open ticket form
    TFrmBCAR *EditForm = nullptr;

    // A new state strip for the open tickets: the window that showed the old one's pictures is gone
    void ResetDocStatus();
    // Display formats of the ticket: weights with the mass decimals of the article's unit, prices
    void SetZecimale(TDataSet *DataSet);
    // The quality rows of the contract line (none for 0)
    void IncarcaContractXX(int64_t CodContract1);
    // Those of the ticket's contract line
    void UpdateContractXX();
    // The browse view's text: the session's subunits, the working month with "BCARpeLuna"
    void TextDBVBCAR();
    // The number and book of the ticket as its edit begins (0, 0 for a new one), for the server
    void SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc);

    // The ticket table's rules before and after the navigator's operations
    void BCARTableNewRecord(TDataSet *DataSet);
    void BCARTableBeforeNetAppend();
    void BCARTableAfterNetAppend();
    void BCARTableBeforeNetEdit();
    void BCARTableBeforeNetCancel();
    void BCARTableBeforeNetDelete();
    // A posted ticket is complete, of the working month, under contract where the firm wants one, with the analysis
    // values its useful-quantity formula needs and within its article's limits; refusals abort silently.
    void BCARTableValidatePost(TObject *Sender, bool &CanPost);

private:
    bool CheckDateFormula();
    bool CheckLimite();
    // The ticket form's analysis row, or null
    TDataSet *RandAnaliza();
};

extern TDBBCAR *DBBCAR;
