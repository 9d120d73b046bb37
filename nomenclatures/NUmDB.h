#pragma once
// Units of measure: main units with their related units, their physical kind and SAF-T unit, the save
// checks, the unit lookups of documents and articles, and the unit functions the rest of the suite reads.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;

class TDBUm : public TQlvDBModule
{
public:
    TDBUm(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBUm() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *DBMUm = nullptr, *DBMUmSec = nullptr;
    TQlvDBDetailTable *DBDUM1 = nullptr;
    TQlvDBDataViewInfo *DBVUM = nullptr, *DBVUm1 = nullptr, *ViewMicUM = nullptr, *ViewMicUMSec = nullptr,
                       *ViewMicUMAmbalare = nullptr, *ViewUmSecObiectCurent = nullptr, *ViewUMModAmbalare = nullptr,
                       *ViewUMSecToate = nullptr, *ViewUmSecPeObiect = nullptr;

    // Kept per connection: the main unit whose related units are chosen or added, the article object whose
    // units are chosen, the kind of the unit as loaded.
    int64_t UMPrincipala() const { return GetIntVar(1); }
    void SetUMPrincipala(int64_t v) { SetIntVar(1, v); }
    int64_t CodObiectCurent() const { return GetIntVar(2); }
    void SetCodObiectCurent(int64_t v) { SetIntVar(2, v); }
    int64_t OldTipUm() const { return GetIntVar(3); }
    void SetOldTipUm(int64_t v) { SetIntVar(3, v); }
    String DenUMPrincipala;
    double OldCoef = 0;

    void DBMUmNewRecord(TDataSet *DataSet);
    void DBMUmValidatePost(TObject *Sender, bool &CanPost);
    void DBDUM1NewRecord(TDataSet *DataSet);
    void DBMUmSecValidatePost(TObject *Sender, bool &CanPost);
    void DBMUmSecAfterNetAppend(TObject *Sender);
    void ViewMicUMAmbalareCustomizeSqlText(TObject *Sender);
    void ViewUmSecObiectCurentCustomizeSqlText(TObject *Sender);
};

String GetDenUmPrincipalaExt(int64_t CodUM1);
int64_t GetCodUMPrincipala(int64_t CodUM1, TQlvSQLConnection *aConnection = nullptr);
int64_t GetCodUMSec(int64_t CodUM);
void GetInfoUMSec(int64_t CodUM1, String &Den, double &Paritate);
void GetInfoUMImplicita(int64_t CodUM, int64_t &CodUM1, String &Den);
bool EsteUMPrincipala(int64_t CodUM1, String &Den);
int32_t GetZecimaleUMPrincipala(int64_t CodUM1);
int32_t GetZecimaleUMPrincipalaMasa(int64_t CodUM1);
int32_t GetTIPUMPRINC(int64_t CodUM, double &Coef);
int32_t GetTIPUMSEC(int64_t CodUM1, double &Coef, TQlvSQLConnection *aConnection = nullptr);
String GetInfoUMSaft(int64_t CodUMSaft);
// The row source of packaging units.
String V_UMAMBALARE();

extern TDBUm *DBUm;
