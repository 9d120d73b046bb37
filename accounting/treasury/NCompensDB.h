#pragma once
// Compensation documents (type 28): the header, the lines of the debit and the credit side with their general
// records and settlement links, the state at load, the journal; numbering of new documents, the checks of a save
// with the journal, the settled totals kept coherent, and the deletes that refuse what others have settled.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;
class TCarnetDoc;
class TQlvDocStatus;
class TAcceleratorObj;
class TToolsCompens;

class TCompensDB : public TQlvDBModule
{
public:
    TCompensDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCompensDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // its obligations and settlements stay its own beside another document open on the connection
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *CompensTable = nullptr;
    TQlvDBDetailTable *General = nullptr, *OBLIGPIF_DEBIT = nullptr, *Stingere_Debit = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBDetailTable *OBLIGPIF_CREDIT = nullptr, *StingereInitial = nullptr, *ObligPIFInitial = nullptr,
                      *Stingere_Credit = nullptr, *Jurnal1Doc = nullptr, *JurnalDoc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *V_LISTA_Compens = nullptr, *V_OBLIGATII_STINSE = nullptr;

    // the form's wizard; its StopWizard follows the save result
    TAcceleratorObj *Accelerator = nullptr;
    TQlvDocStatus *DocStatus = nullptr;
    TCarnetDoc *CarnetCompens = nullptr;
    // posting engine, alive only during a save
    TToolsCompens *JurnTool = nullptr;
    bool FromDocLink = false;
    int64_t CodObligAnalizat = 0;

    void CompensTableNewRecord(TDataSet *DataSet);
    void CompensTableValidatePost(TObject *Sender, bool &CanPost);
    void CompensTableBeforeNetDelete(TObject *Sender);
    void OBLIGPIF_DEBITBeforeDelete(TDataSet *DataSet);
    void Stingere_DebitBeforeDelete(TDataSet *DataSet);
    void SetNrDocInitial(double NrDoc, int32_t CarnetDoc);
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    void Make_Sql_ObligatiiStinse();
    // Whether no settled total, with the stored ones and those other users hold, exceeds its obligation (value and,
    // on classic compensations, VAT); false after one error message, the line that settles it selected.
    bool ValidareStingeriDinRestNegativ();
    // Both sides' lines settled on the server no more than their value, VAT and drawer takings allow.
    bool CoerentaStingeri();

private:
    bool DateValideLinii();
    bool ObligatiiStinse();
    void FocusLinieCompens(int64_t CodObligPIF);
    TQlvSQLConnection *Conn() const;
    String Constanta(const String &Simbol) const;
};

extern TCompensDB *CompensDB;
