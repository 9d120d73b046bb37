#pragma once
// Accounting notes (document type 35), their IFRS adjustments (a negative tag) and their templates (tag 0): the
// working tables of one note, the browse views, the rules a note must meet before it is saved, the refusals on
// deleting a note, a line or an obligation, and the posting that ends the save.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TMemTable;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;
class TCarnetDoc;
class TQlvDocStatus;
class TToolsNC;
class TFrmNc;

class TDBNc : public TQlvDBModule
{
public:
    TDBNc(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBNc() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // its obligations and settlements stay its own beside another document open on the connection
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *NcTable = nullptr, *AltNCTable = nullptr;
    TQlvDBDetailTable *Nc1 = nullptr, *General = nullptr, *ObligPIF = nullptr, *ObligPIFInitial = nullptr;
    TQlvDBDetailTable *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr, *Pontaj = nullptr;
    TQlvDBDetailTable *NCEXT = nullptr, *NC1EXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *V_LISTA_NC = nullptr, *ViewMicSabloane = nullptr,
                       *ViewMareSabloane = nullptr, *VIFRS = nullptr, *V_OBLIGATII_STINSE = nullptr;

    // The posting object of the save in progress (and of the journal button).
    TToolsNC *JurnTool = nullptr;
    TQlvDocStatus *DocStatus = nullptr;
    // The note form, when one is open.
    TFrmNc *aEditForm = nullptr;
    int32_t LastNC1IndexLocal = 0;
    TCarnetDoc *CarnetNC = nullptr;
    // Set while the imports run; ImportDinSablon and ImportDate stop a new line repeating the last one.
    bool SkipLastZero = false, ImportDinSablon = false, ImportDate = false;
    int64_t SubunitateNC = 0;
    double LastVal = -1.0;
    // True while a new line is being completed.
    bool InsertNewLine = false;

    int32_t GetLastNC1IndexLocal();
    // A fixed-asset improvement already uses the line.
    bool ImbunatatireStinsa(int64_t CodNC1);
    // The stored line has prepaid expense or deferred income records.
    bool AreCheltAvans(int64_t CodNC1);
    // Keeps a copy of the last line in Nc1Buffer (empty when there is none).
    void FillBuffer();
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    TMemTable *Buffer() const { return Nc1Buffer.get(); }

    void NcTableNewRecord(TDataSet *DataSet);
    void Nc1NewRecord(TDataSet *DataSet);
    void Nc1AfterInsert(TDataSet *DataSet);
    void NcTableValidatePost(TObject *Sender, bool &CanPost);
    void Nc1BeforeDelete(TDataSet *DataSet);
    void ObligPIFBeforeDelete(TDataSet *DataSet);
    void NcTableBeforeNetDelete();

private:
    TQlvSQLConnection *Conn() const;
    int64_t Numara(const String &Sql);
    // Save steps.
    bool LiniiValide();
    bool ValidareCoerentaDate();
    bool ValidareImbMFStinseMaiMult();
    void RefuzaCamp(const String &Mesaj, int Camp);
    // The reasons line CodNC1 may not be deleted, asked or shown in the order of the rules; true when it may go.
    bool LiniaPoateFiStearsa(int64_t CodNC1);

    std::unique_ptr<TMemTable> Nc1Buffer;
    // Set while a line's own deletion removes its obligations: their checks ran with the line's.
    bool FStergereLinie = false;
};

extern TDBNc *DBNc;

// The obligation meaning of a partner on the debit and credit side of the current note (DBNc).
int32_t Func_tsNotaContabilaDebit();
int32_t Func_tsNotaContabilaCredit();

// Registers the notes of document type 35 with the document layer.
void InregistreazaNC();
