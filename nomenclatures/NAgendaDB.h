#pragma once
// Partner locations (and the addresses of bank accounts, management units and subunits): the location table,
// its lookups, the save checks, and three small questions that documents and forms ask about locations.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

// The kinds of location and their names (index 0: not set)
extern const char *const ctTipAgendaVal[5];
extern const char *const ctTipAgendaDen[5];

// The label of a role value (1 "L", 2 "F", ... 9 "Livrare la beneficiar")
String EticheteSediu(int32_t SediuSocial);

class TDBAgenda : public TQlvDBModule
{
public:
    TDBAgenda(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBAgenda() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *AgendaTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicLocatiiPart = nullptr, *ViewMicLocatiiTraseu = nullptr,
                       *ViewMicPersContact = nullptr, *ViewMicPersonal = nullptr, *ViewLstLocatiiPart = nullptr;

    // Filters of the lookups: comma-separated integer codes, empty for none
    String sListaZone, sListaJud, sListaLocalit;
    bool DoarCuTraseu = false;
    int64_t CodPart = 0;
    bool Activi = false;

    // The structure check of the locations' extension table, on the main connection
    void QlvDBModuleCreate();
    void AgendaTableNewRecord(TDataSet *DataSet);
    void AgendaTableValidatePost(TObject *Sender, bool &CanPost);
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMicLocatiiTraseuCustomizeSqlText(TObject *Sender);
    void ViewMicPersonalCustomizeSqlText(TObject *Sender);
    void ViewLstLocatiiPartCustomizeSqlText(TObject *Sender);
};

// The save check of one location edited on its own: partner, name, locality, roles, billing location, a single
// registered office; false after telling the user what is missing.
bool LocatieValida(TDataSet *Locatie);
// The partner has another active registered office (the user is told how many)
bool MaiExistaSediuSocial(int64_t CodPart, int64_t CodAgenda);
// The location's name, empty when there is none
String GetObsAgenda(int64_t CodAgenda);
// The partner's phones and e-mail addresses, each joined by "; "; with CodAgenda only that location's
void Get_Email_Tel(int64_t CodPart, String &email, String &tel, int64_t CodAgenda = 0);

extern TDBAgenda *DBAgenda;
