#pragma once
// The exchange with a register's driver program through its folder: the request records go into
// "ONLINE_<user>.TXT", and the driver's answer "ERROR_<user>.TXT" is awaited and read ("0 OK" on its first line, else
// the driver's error text on the following lines). One routine serves every model that works this way; the models
// differ only in the values of TMembruDriver.

#include "platform/rtl/Strings.h"

#include <functional>
#include <initializer_list>

class TEmulare;
class TStrings;

struct TMembruDriver
{
    const char *MesajFaraCale;  // the folder setting is empty
    const char *MesajCaleLipsa; // the folder does not exist
    int AsteptareSec;           // wait for the answer, counted after the pause that follows the request
    bool Clepsidra;             // hourglass cursor while waiting
    int PauzaPollMs;            // pause between checks for the answer
    bool CaleInCopie;           // the final delimiter goes onto a copy, not onto the writer's folder
};

// The driver members of the models.
extern const TMembruDriver kDriverXKube;
extern const TMembruDriver kDriverOptima1020;
extern const TMembruDriver kDriverSuccesM;
extern const TMembruDriver kDriverKubeJE;

// Checks the writer's driver folder, lets Inregistrari append the request's records (it returns false when there
// is nothing to send), sends them and waits for the answer; true when the driver answered "0 OK". Cerere, when
// given, is the caller's own list of records, saved and left to it. On failure MesajEroare gets the folder message
// or the driver's error text where there is one, and keeps the caller's text otherwise.
bool SchimbCuDriverul(TEmulare &Scriitor, const TMembruDriver &Membru,
                      const std::function<bool(TStrings &)> &Inregistrari, String &MesajEroare,
                      TStrings *Cerere = nullptr);

// Deletes the folder's files of these names, each found without regard to letter case, where present.
void StergeFisierele(const String &Folder, std::initializer_list<String> Nume);

// Waits, letting the application process its user-interface messages, until one of the files is in the folder
// (found without regard to letter case) or Secunde have passed; PauzaMs between checks. Whether one came.
bool AsteaptaFisierele(const String &Folder, std::initializer_list<String> Nume, int Secunde, int PauzaMs);

// Whether an answer file can be opened for reading, tried again for up to 25 seconds (the driver may still hold it).
bool PotDeschideRaspunsul(const String &Fisier);

// The user's request and answer files in a driver folder ending with the delimiter.
String FisierCerere(const String &Folder);
String FisierRaspuns(const String &Folder);
