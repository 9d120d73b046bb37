#pragma once
// The text work of TQlvSQLConnection::ExecuteDirect, apart from the connection so it can be checked alone.

#include "platform/rtl/Strings.h"

struct TQlvDirectStatement
{
    String Text;
    // The statement held an autonomous-transaction block and must run in a transaction of its own.
    bool OwnTransaction = false;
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
