#pragma once
// The log-on object: what a session tells the server about where its user works.

#include "platform/rtl/Classes.h"

class TQlvSQLConnection;

class TQlvLogClass : public TObject
{
public:
    explicit TQlvLogClass(TQlvSQLConnection *aConnection) : FConnection(aConnection) {}

    // Sets the connection's session subunit on the server (aConnection null: FConnection); unless ForListe also
    // remembers it as the user's subunit for the firm and reads its master warehouse. Failures are shown, not
    // raised.
    void SetSubunitOnServer(bool ForListe, TQlvSQLConnection *aConnection = nullptr);
    // Remembers FConnection's subunit as the user's for the firm; errors propagate.
    void SetSubunitImplicita();

    TQlvSQLConnection *FConnection = nullptr;
};

// The running program's log-on object; null before log-on (a temporary one over the main connection serves then).
extern TQlvLogClass *QlvLog;
