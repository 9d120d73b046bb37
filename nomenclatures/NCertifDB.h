#pragma once
// Quality certificates received or issued for an article object and one of its serials.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TCarnetDoc;
class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TCertifDB : public TQlvDBModule
{
public:
    TCertifDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCertifDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Certif = nullptr;
    TQlvDBDetailTable *CERTIFC = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *V_Q = nullptr;

    // Set by the opener before a new certificate.
    int64_t FCodObiect = 0, FCodSerie = 0, FCodPart = 0, FCodTara = 0;
    int FTipPart = 0;
    TDateTime FDataPrimire;
    String FProvenienta, FObs, FNrCertif;
    bool FromNotaPredare = false;
    bool FromNewRecord = false;
    // Shows only this certificate when above 0.
    int64_t DoarCertificatul = 0;
    // The number book of the certificates while the table is open and the firm numbers them from a book.
    TCarnetDoc *CarnetCertCal = nullptr;

    void CertifNewRecord(TDataSet *DataSet);
    void CertifValidatePost(TObject *Sender, bool &CanPost);
    void ViewCustomizeSqlText(TQlvDBDataViewInfo *View);
    void CertifAfterOpen(TDataSet *DataSet);
    void CertifAfterClose(TDataSet *DataSet);
    void CertifBeforeCancel(TDataSet *DataSet);

    // The certificates' document type (number books, extension records).
    static constexpr int TipDoc = 503;
};

extern TCertifDB *CertifDB;

// The country of the producer of an article object: that of an active registered-office location; 0 when none.
int64_t GetTaraProd(int64_t aCodObiect);
// The same for a partner.
int64_t GetTaraPartener(int64_t aCodPart);
