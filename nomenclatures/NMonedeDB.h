#pragma once
// Currencies with their exchange rates per bank and day: the nomenclature's tables, its save checks, the
// national bank's rates taken over into the central table, and the symbol lookups the rest of the suite uses.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <vector>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TFrmMonede;

class TDBMonede : public TQlvDBModule
{
public:
    TDBMonede(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBMonede() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *MonedeTable = nullptr;
    TQlvDBDetailTable *Monede1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    // The bank whose rates are shown and edited; new rate rows take it.
    int64_t CodBankCurent = 0;
    // The currencies form while it is open: the consistency test puts it on a faulty rate.
    TFrmMonede *FormaEditare = nullptr;

    bool TestUnicitateSimbol(const String &Simbol, int64_t Cod);
    bool TestConsistentaCursuri();
    void MonedeTableValidatePost(TObject *Sender, bool &CanPost);
    // The first bank|date key met twice among all the rates of the currency; empty when none.
    String TestUnicitateDateCursuri();

private:
    void StergeInregistrariGoale();
    bool RateGoale(const String &Conditie);
};

// The currency's symbol, from the server.
String GetSimbolMoneda(int64_t Cod);
bool ExistaMoneda(int64_t Cod);

// What a refresh of the central rates did: the kind the server chose, the files asked for, the progress
// steps made, and whether every download succeeded.
struct TSincronizareCurs
{
    int32_t Tip = 0;
    std::vector<String> Fisiere;
    int32_t Pasi = 0;
    bool Reusit = true;
};
// Where the national bank's files are fetched from (ends in "/"), and a PEM file of authorities trusted
// besides the system's; settings, changed by the installation (and the tests).
extern String CursBNR_AdresaBaza;
extern String CursBNR_CertificateCA;
// Refreshes QLVADMIN.CURSBNR from the national bank's files; with TotFirmele the rates go into every firm.
TSincronizareCurs SincronizareCURSBNR(bool Complet, bool TotFirmele);

extern TDBMonede *DBMonede;
