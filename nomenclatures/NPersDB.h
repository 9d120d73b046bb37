#pragma once
// The firm's personnel file: the data module of one person being edited (the person row, the monthly job records,
// the address, the curriculum, a sales agent's limits and the user's own fields), its save and deletion checks,
// the views through which documents and lists pick a person, and the small read-only facts about a person.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TDetailAnLuna;
class TDetailDate;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvSQLConnection;

class TDBPers : public TQlvDBModule
{
public:
    TDBPers(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBPers() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *PersTable = nullptr;
    TQlvDBDetailTable *NPers1 = nullptr, *NAgenda = nullptr, *NPersCvScol = nullptr, *NPersCvLocM = nullptr,
                      *NPersCvSkil = nullptr, *NPersCvPas = nullptr, *NPersCvCurs = nullptr, *NAgenti1 = nullptr,
                      *NAgentiVal = nullptr, *NAgentiProc = nullptr, *NPersExt = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMic_Delegati = nullptr,
                       *ViewMic_Agenti = nullptr, *ViewMic_Privilegiati = nullptr, *ViewMic_Mentenanta = nullptr,
                       *ViewMic_Functii = nullptr;

    // Set by callers before they use a view or open the card.
    int32_t Agent = 0;
    int32_t Delegat = 0;
    bool Activi = false;
    int64_t CodComanda1 = 0;
    // The agent interval whose limits a newly inserted interval copies; 0 none.
    int64_t CodClonare = 0;
    std::unique_ptr<TDetailAnLuna> NPers1_DetailObj;
    // The agent's validity intervals, while the person table is open.
    std::unique_ptr<TDetailDate> DetailDATEObj;
    // The open card, told when a new monthly record changes the interval label.
    std::function<void()> OnIntervalNou;

    void ShowRecord(int64_t Cod, const String &FldName) override;

    void PersTableNewRecord(TDataSet *DataSet);
    void PersTableValidatePost(TObject *Sender, bool &CanPost);
    void PersTableBeforeNetDelete(TObject *Sender);
    void PersTableBeforeNetEdit(TObject *Sender);
    void PersTableAfterNetPost(TObject *Sender);
    void NPers1NewRecord(TDataSet *DataSet);
    void NPers1AfterInsert(TDataSet *DataSet);
    void DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2);

    // ---- a sales agent's limits ----
    // Deletes every interval of the person with its values and percentages.
    void ClearDateAgenti();
    // The values and percentages of the current interval only.
    void NAgenti1AfterScroll();
    // Each interval ends the day before the next one starts; the last is open (end 0).
    void RedateazaIntervale();
    // The limits of the person's intervals: percentages below 0 with both classes, one pair per interval, values
    // not 0. False (after the message) at the first fault.
    bool ValideazaLimiteAgent();
    // "start ... end" of the current interval, "Incepand cu start" when it is open, "?" when there is none.
    String LabelInterval();
    // The start of a new interval must come after the last one's; false (and the interval removed) otherwise.
    bool AdaugaInterval(TDateTime DataStart, bool Cloneaza);
    // Whether the currency is already in the current interval, leaving out the row at the cursor when asked.
    bool MonedaInInterval(int64_t CodMoneda, bool FaraRandulCurent);
    // Copies the limits of the person to the persons listed in the session's TMP_NPERS_MANEVRA.
    void PropagaLimite();

    // Releases the registration numbers the user reserved and did not use.
    void ReleaseMarci();
    // The next registration number, reserved for the user.
    int64_t NextMarca();
    void CustomizeSql(TQlvDBDataViewInfo *View);

private:
    void CreeazaViews();
    bool PersAreTranzactii(int64_t Cod, String &Referinte);
    int64_t FCheieNoua = 0;
    int64_t CheieTemporara() { return --FCheieNoua; }
    bool FRedatare = false;
};

extern TDBPers *DBPers;

// NUME and PRENUME of the person; empty for 0 or an unknown code (no query for 0).
String GetNumePrenumePers(int64_t CodPers);
// The person linked to the session's user (an agent only, when asked); 0 when none.
int64_t GetCodPersUser(bool isAgent);
// The person's working hours per day; 0 when empty or unknown.
int32_t GetOrePeZiPers(int64_t CodPers);
// Opens into the caller's empty query every column of the person; false at once for 0 (the query untouched).
bool GetInfoPers(int64_t CodPers, TQlvDBSQLTable *InfoPers);
