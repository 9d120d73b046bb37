#pragma once
// The server views of partner obligations and balances as texts to put where the view's name stands: the view's
// name on Oracle, an equivalent parenthesised query on PostgreSQL (tables without schema: the search path gives
// it). The obligation texts have 22 columns (CODOBLIGPIF, DOC, NRDOC, DATADOC, VALOARE, REST, TERMEN, PRELUAT,
// RAMAS, CODSTINGATOR, SEMNIFCODSTINS, SIMBOLCONT, ICONT, CODMONEDA, SIMBOLMONEDA, CURS, TVA, CODLOCATIE, SEDIU,
// SUBUNITATEA, DEN_SUBUNIT, PROCTVAAVANS) and read the session's current partner, its currency filter and
// TMP_MANEVRA (fully settled obligations kept); the working month is read at each call.
// The balance texts give CODPART, ICONT, CODMONEDA, SOLDLEI, SOLDVALUTA for the server session's months.

#include "platform/rtl/Strings.h"

namespace PGViews
{
String V_OBLIG_FURN();
String V_OBLIG_FURN_INTRARI();
String V_OBLIG_FURN_NC();
String V_OBLIG_FURN_COMPENS();
String V_OBLIG_CLIENT();
// These three do not look at the dialect: they are read only through V_OBLIG_CLIENT.
String V_OBLIG_CLIENT_IESIRI();
String V_OBLIG_CLIENT_NC();
String V_OBLIG_CLIENT_COMPENS();
String V_AVANS_FURN_FACTURABILE();
String V_AVANS_FURN_TREZOR();
String V_INTRARI_ROSU_FURN();
String V_AVANS_CLIENT_FACTURABILE();
String V_AVANS_CLIENT_TREZOR();
String V_IESIRI_ROSU_CLIENT();
// Cheques and notes of the current partner still in the drawer; its subunit column is SUBUNITATE.
String V_SERTARCEC_CLIENT();

// Article objects with their subunit defaults, month data and default sale price; and the taxes billable with
// the session's article object in the working month (one row per tax, NR: how many of the article's excise and
// two tax codes it matched).
String V_OBJART_EXT();
String V_TAXE_FACTURABILE();

// Balance at the end of the server session's temporary month.
String V_SOLDPART();
String V_SOLDPART_TRANZACTII();
String V_SOLDPARTPREC_EXT();
String V_SOLDPART_DE_STINS();
String V_SOLDPART_STINGERI();
String V_SOLDPART_STINGERI_TREZOR();
String V_SOLDPART_STINGERI_COMPENS();
} // namespace PGViews
