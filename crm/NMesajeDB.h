#pragma once
// The internal messages of the suite as other units use them: the user the messaging package works for, and
// the form of a new message.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;

namespace NMesajeDB
{
// The messaging package of the server session works for UserName.
void SetUserNameOnServer(const String &UserName, TQlvSQLConnection *Conn);
// The document that messages sent from a printout refer to; a printout sets it before it prints.
extern int64_t CodDocLink;
} // namespace NMesajeDB

// Opens the form of a new internal message, optionally with a text and an addressee.
void AddMesajOracle(TQlvSQLConnection *Conn, bool Linked, const String &Text, const String &ToUser);

// The instant-message window: a new message with a text, optionally to one user.
class TMessageFrm
{
public:
    void MesajModal(const String &Text, const String &ToUser = String());
};
extern TMessageFrm MessageFrm;
