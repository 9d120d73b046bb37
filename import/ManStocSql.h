#pragma once
// The one query every automatic delivery takes its stock from: the free quantity of each stock position of posted
// receipts (per serial for serial-kept articles), after locks and reservations.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TLivrariAutomate;
class TQlvSQLConnection;

// With a delivery engine the text is bound to its article, management unit and accounting type and takes its
// filters; without one it reads the articles of TMP_MANEVRA, the units of TMP_PRELAUTOMAT_CODGEST and the
// accounting types of TMP_PRELAUTOMAT_CODIOART, which the caller fills first. The integer is accepted and unused
// (callers pass their subunit; rows of every subunit are expected). The text has no order clause. Refreshes the
// session's monthly configuration first (on the engine's connection, else FConnection, else the main one), so the
// caller opens it on that connection; a failure there propagates.
String GetSqlManStoc(TLivrariAutomate *LA, int32_t, bool IndiferentDeIoArt, bool DoarCuStoc, bool ManStocGol,
                     TQlvSQLConnection *FConnection = nullptr);
