#pragma once
// User-defined document types: the template of a type loaded before its module is made, and the formula
// fields of its tables.

#include "documents/CustomFormFormule.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <vector>

class TCarnetDoc;
class TDataSet;
class TField;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBTable;
class TQlvDocStatus;

// The hand-over from InitCustomVariables to the module of the type (its own namespace: the framework has a
// Qlv_CodDoc of its own).
namespace ncustomform
{
extern int64_t Qlv_CodDoc;
extern int32_t Qlv_IDDoc, Qlv_IDLista, Qlv_CuCarnet, Qlv_IsDocument;
extern String Qlv_LookupCols, Qlv_Denumire, Qlv_Caption, Qlv_FirstField, Qlv_MasterTbl, Qlv_MasterTbl1,
    Qlv_MasterTbl2, Qlv_MasterTbl3, Qlv_DetailTbl1, Qlv_DetailTbl2, Qlv_DetailTbl3;
} // namespace ncustomform

// The current firm's template of type TipDoc into the variables above, and the server told which template is
// worked on; 1 when found, 0 (variables cleared) otherwise.
int InitCustomVariables(int32_t TipDoc);
// The formula fields (TIPFILTRUAFIS 1) of a type's master and details, as the formula engine scans them.
std::vector<TFormulaCamp> CitesteFormuleCustom(int32_t IDDoc);

// The data module of every user-defined document type: the template loaded by InitCustomVariables just before
// it is made names its master and detail tables (extension tables, worked on in their "TMP_" tables), whether it
// is a document numbered from a number book, and the formula fields of its tables.
class TCustomFormDB : public TQlvDBModule
{
public:
    TCustomFormDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCustomFormDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *CustomTbl = nullptr;
    TQlvDBDetailTable *DetailTbl1 = nullptr, *DetailTbl2 = nullptr, *DetailTbl3 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    TQlvDocStatus *DocStatus = nullptr; // documents only, while the master is open
    TDateTime LastDate = 0; // DATADOC of the last document saved
    TCarnetDoc *Carnet = nullptr;
    TField *fSUBUNITATEA = nullptr, *fCARNETDOC = nullptr, *fSERIADOC = nullptr, *fNRDOC = nullptr, *fAN = nullptr,
           *fLUNA = nullptr, *fUSERID = nullptr, *fDATADOC = nullptr, *fOperat = nullptr, *fBlocat = nullptr,
           *fAnulat = nullptr, *fDATACREARE = nullptr;

    int64_t xCodDoc = 0;
    int32_t xIDDoc = 0, xIDLista = 0, xCuCarnet = 0, xIsDocument = 0;
    String xDenumire, xCaption, xFirstField, xMasterTbl, xMasterTbl1, xMasterTbl2, xMasterTbl3, xDetailTbl1,
        xDetailTbl2, xDetailTbl3;
    // The formula fields of the template's tables and their sources.
    TFormuleCustom Formule;
    String Tabele[4]; // master, details 1..3

    TQlvDBDetailTable *Detaliu(int k) const { return k == 1 ? DetailTbl1 : k == 2 ? DetailTbl2 : DetailTbl3; }
    // The table (master or detail) whose name is Nume, none otherwise.
    TQlvDBTable *TabelaNumita(const String &Nume) const;

    // Tells the server the number and book the document had before the current operation.
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);
    void SetCodCustom();

    void CustomTblAfterOpen(TDataSet *DataSet);
    void CustomTblAfterClose(TDataSet *DataSet);
    void CustomTblNewRecord(TDataSet *DataSet);
    void CustomTblValidatePost(TObject *Sender, bool &CanPost);
    void CustomTblBeforeNetEdit(TObject *Sender);
    void CustomTblAfterNetPost(TObject *Sender);
    // The number held for an abandoned new document is given back (called as the cancel starts).
    void CustomTblAfterNetCancel(TObject *Sender);
    // Stops the delete (EAbort) when the document layer refuses it; tells the server the stored number.
    void CustomTblBeforeNetDelete(TObject *Sender);
    void DetailNewRecord(TDataSet *DataSet);
    void DetailAfterScroll(TDataSet *DataSet);
    void DetailTbl1BeforeDelete(TDataSet *DataSet);
    void ViewMareCustomizeSqlText(TObject *Sender);
};

extern TCustomFormDB *CustomFormDB;
