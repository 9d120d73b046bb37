#pragma once
// Client of the outside traceability service: one object holds one login, opens a session and then sends
// customers and articles, one GET each. Nothing is shown to the user: callers build their messages from the
// result and ErrorMessage.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;

// An article as sent
struct TInsertArticol
{
    String IDulMeu, Denumire, ProductGroup, IDulLor;
};

// An article as answered
struct TLoadArticol
{
    String IDulMeu, IDulLor, Denumire, Inserted, LastUpdated, ProductGroup, CodTara, Telefon;
};

// A customer as sent
struct TInsertClient
{
    String custNR, Denumire, Titlu, CodPostal, Oras, Cartier, Strada, Numar, SimbolTara, Telefon, CustID;
};

// A customer as answered
struct TLoadClient
{
    String custID, custNR, nlID, title, custAnnotations, postCode, city, cityDistrict, street, houseNumber,
        countryCode, phone1, email, insertedDate, lastupdatedDate;
};

class TTrace_2_Intf
{
public:
    TTrace_2_Intf(const String &User, const String &Password);
    virtual ~TTrace_2_Intf() = default;

    bool StartSession();
    bool InsertArticol(const TInsertArticol &RecInsertArt);
    bool UpdateArticol(const TInsertArticol &RecInsertArt);
    bool InsertClient(const TInsertClient &RecInsertClient);
    bool UpdateClient(const TInsertClient &RecInsertClient);
    // Deletes one order line of the service (forced); false with the reason in ErrorMessage.
    bool DeleteOrder(const String &ID);

    String ErrorMessage;
    TLoadArticol RecLoadArticol;
    TLoadClient RecLoadClient;

private:
    String FUser, FPassword, FKey;
};

// Installation setting: the service's address (scheme, host and port), one value for every object
extern String Trace2ServiceUrl;

// Keeps the service's id of a record in the IDTRACE2 column of its extension table (Tabela, key Cheie from the
// sequence "SEQ_<Tabela>_<Cheie>", one row per ColMaster), adding the row when there is none; committed at once.
void MemoreazaIdTrace2(TQlvSQLConnection *c, const String &Tabela, const String &Cheie, const String &ColMaster,
                       int64_t CodMaster, const String &Id);
