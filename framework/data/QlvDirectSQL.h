#pragma once
// The text work of TQlvSQLConnection::ExecuteDirect, apart from the connection so it can be checked alone.

#include "platform/rtl/Strings.h"

struct TQlvDirectStatement
{
    String Text;
    // The statement commits its own work: an autonomous block, or a block whose own statements end in COMMIT.
    // It runs in a transaction of its own, never committing the caller's.
    bool OwnTransaction = false;
    // An autonomous block: its work is to be seen by other sessions at once, whatever the caller does later.
    bool Autonomous = false;
    // The text alone is "COMMIT": it ends only a transaction the connection opened for statements sent outside
    // any transaction, never one a caller started.
    bool BareCommit = false;
    // What to send while a caller's transaction is open (the block's own COMMIT dropped, so the block becomes a
    // part of the caller's work). Equal to Text on PostgreSQL, where the COMMIT is gone already.
    String InTransactionText;
};

// Marker replacement and, on PostgreSQL, block and autonomous-transaction translation.
TQlvDirectStatement QlvPrepareDirectSQL(const String &Command, const String &Admin, bool SkipTranslation, bool Postgres);

// True when the first keyword of the text (after blanks and comments) is BEGIN or DECLARE.
bool QlvIsStatementBlock(const String &Text);
// Upper-cases the text and turns "PKG_<AREA>." into "PKG_<AREA>_", both outside string literals and quoted names.
String QlvBlockToFunctionNames(const String &Text);
// Wraps a block into a PostgreSQL DO statement, with a dollar quote that the block does not contain.
String QlvWrapDoBlock(const String &Block);
// Removes the Oracle autonomous-transaction parts; true when there were any.
bool QlvRemoveAutonomousTransaction(String &Text);
// Removes the COMMIT statement that ends a block ("...; COMMIT; END;"), outside string literals; true when there
// was one.
bool QlvRemoveFinalCommit(String &Text);
// True when the text is a COMMIT statement and nothing else.
bool QlvIsBareCommit(const String &Text);

// True for a parameter or column name whose values must never reach a trace (passwords, tokens).
bool QlvIsSecretName(const String &Name);
// The statement with every string literal that is assigned to or compared with a secret name (PAROLA = '...',
// PASSWORD '...') shown as '***', and Oracle's IDENTIFIED BY word too: for traces.
String QlvMaskSecrets(const String &Sql);
