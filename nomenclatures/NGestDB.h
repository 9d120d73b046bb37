#pragma once
// Management units: their data module (the unit with its address, storage locations and monthly class-9
// accounts; the browse view and the lookups through which documents choose a unit, restricted by the user's
// dedicated units, the session's subunit and the unit class) and the routines that answer one fact about a unit.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TDBGest : public TQlvDBModule
{
public:
    TDBGest(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBGest() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *GestTable = nullptr, *LocatiiTable = nullptr;
    TQlvDBDetailTable *NAgenda = nullptr, *NLocatii = nullptr, *NGest1 = nullptr;
    // The unit's extension row (user-defined fields, edited through the extension editor).
    TQlvDBDetailTable *NGESTEXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicAllGest = nullptr, *ViewMicHolding = nullptr,
                       *ViewMicConsumatori = nullptr, *ViewMicProductie = nullptr, *ViewMicProductieUser = nullptr,
                       *ViewMicLocatiiFixe = nullptr;

    String aGest;
    int64_t aUserGest = 0;
    int32_t CodFisaSup = 0;
    int32_t Tip = 0;
    int32_t LastIndexLocal = 0;
    std::unique_ptr<TDetailAnLuna> NGest_DetailObj;
    bool DoarGestSubunit = false;
    int32_t CodClasaGest = 0;
    // The accounts view of the open card (the new description keeps only active accounts found there); unset:
    // the chart's own browse data.
    TDataSet *ConturiCard = nullptr;

    void ShowRecord(int64_t Cod, const String &FldName) override;
    // Rebuilds the text of one lookup view from the module's filter fields and the session.
    void Make_Sql_View(TQlvDBDataViewInfo *View);

    void GestTableNewRecord(TDataSet *DataSet);
    void GestTableValidatePost(TObject *Sender, bool &CanPost);
    void GestTableBeforeNetDelete(TObject *Sender);
    void GestTableAfterNetPost(TObject *Sender);
    void NGest1NewRecord(TDataSet *DataSet);
    void NGESTEXTNewRecord(TDataSet *DataSet);
    void DescriereNoua(TDataSet *Prior, TDataSet *Next);

private:
    std::unique_ptr<TQlvDBSQLTable> FConturiImplicit;
    void ResetCache(int64_t Cod);
};

extern TDBGest *DBGest;

// True for code 0, for a user without dedicated units, and for one of the user's dedicated units.
bool Gest_Dedicata(int64_t CodGest);
bool GestiuneCuLocatii(int64_t CodGest);
int32_t GetTipContabilImplicitGestiune(int64_t CodGest);
int32_t GetGestTransfer(int64_t CodGest);
int32_t GetZileTermen(int64_t CodGest);
// The unit whose symbol, trimmed and in capitals, is the given one's; 0 for an empty text or no match.
int32_t GetCodGestBySymbol(const String &Simbol);
int32_t GetSubunitGest(int64_t CodGest, TQlvSQLConnection *aConnection = nullptr);
// Opens into Table the unit's NGEST row (its columns first) with ADRESA, TELEFON, DEN_LOCALIT, SIMBAUTO, DEN_JUDET
// and CODLOCALIT of its address; true when the unit exists (also without an address).
bool GetInfoGestiune(int64_t CodGest, TQlvDBSQLTable &Table, TQlvSQLConnection *aConnection = nullptr);
// The unit of the person logged on as UserId in the working month, with its team and shift; all 0 when none.
int32_t GetGestUser(int64_t UserId, int64_t &Formatie, int32_t &Schimb);
