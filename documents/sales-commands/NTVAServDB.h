#pragma once
// The OSS VAT rates of services by country: each rate of a destination country (standard or reduced) with its
// validity intervals of months, each interval with the account collecting the VAT; the browse and lookup views
// list a rate's account of the interval that holds the working month. Edited through PKG_TVASERV.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;

class TTVAServDB : public TQlvDBModule
{
public:
    TTVAServDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTVAServDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TVAServ = nullptr;
    TQlvDBDetailTable *TVAServ1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;
    // the country the lookup view is restricted to (0: every country)
    int64_t CodTara = 0;
    std::unique_ptr<TDetailAnLuna> TVA_DetailObj;
    // Whether an account may be copied into a new interval (found and active); unset: every account may.
    std::function<bool(int64_t CodCont)> ContValid;

    void TVAServNewRecord(TDataSet *DataSet);
    void TVAServBeforeNetEdit(TObject *Sender);
    void TVAServValidatePost(TObject *Sender, bool &CanPost);
    void TVAServ1AfterOpen(TDataSet *DataSet);
    void TVAServ1AfterInsert(TDataSet *DataSet);
    void TVAServ1BeforePost(TDataSet *DataSet);
    void ViewMareCustomizeSqlText(TQlvDBDataViewInfo *View);
    // A new interval takes the previous one's fields (else the next one's), the account only while valid.
    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    // The SQL text of the views for the working month (year * 12 + month) and a country (0: all).
    static String SqlVedere(int64_t AnLuna, int64_t Tara);

private:
    // set while the derived interval ends are written: those posts keep the rows' starts
    int FCapete = 0;
    void Capete();
};

extern TTVAServDB *DBTVAServ;
