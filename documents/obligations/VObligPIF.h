#pragma once
// The open obligations a payment, collection, compensation, payment order or cheque-drawer entry may settle: each
// builder gives the SQL text of one kind of them with the 36 columns the obligations picker shows and reads by
// name (CODOBLIGPIF, DOC, NRDOC, DATADOC, VALOARE, REST, TERMEN, PRELUAT, RAMAS, CODSTINGATOR, SEMNIFCODSTINS,
// SIMBOLCONT, ICONT, CODMONEDA, SIMBOLMONEDA, CURS, TVA, CODLOCATIE, SEDIU, SUBUNITATEA, DEN_SUBUNIT, PROCTVAAVANS,
// TIPDOC, CODDOC, COEFPROVIZION, NUMEAGENT, OBS, ROSU, CODCENTRU, DENCENTRU, SERIADOC, CURSISTORIC,
// OBIECTTRANZSTINS, CodAnalizaNod, Ordonantare, Plata_MT). A builder only builds text: it opens nothing and keeps
// no state besides the alias counter of SQL_AliasUnic.
//
// The texts rely on the session's working tables: TMP_MANEVRA (the obligations the edited document settles
// already, kept even when their rest is 0), TMP_CURS_REGULARIZAT_LUNA (the month's regularised rates, filled by
// PKG_NOMPART.MAKE_CURS_GENERAL_LUNA) and TMP_OBLIGPIF_INITIAL (the credit tranches the edited document touches).

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;

// What the builders read of the obligations picker; the picker carries these fields.
struct TObligPIFFiltru
{
    // the partner whose obligations are listed
    int64_t FCodPart = 0;
    // the currency; below 0 every currency (0 is the national one)
    int64_t FCodMoneda = -1;
    // documents dated after it are left out
    TDateTime FDataReferinta;
    // only the VAT part is settled
    bool StingereTVA = false;
    // firm constant "DoarPlatiMT103" is 1: treasury documents settle only what pending payment lines hold
    bool DoarPlatiMT103 = false;
    // document type of the settling document (28 compensation, 29, 30, 31, 33 treasury, 105 payment order)
    int32_t FTipDoc = 0;
    // the account index and VAT percentage whose advances or guarantees are listed
    int32_t FIContAnalizat = 0;
    double FProcTVA = 0;
    // compensation kind (1: provisions for overdue receivables) and the days overdue it asks
    int32_t FTipCompens = 0;
    int32_t NrZileProvizion = 270;
    // the session whose working month is read; null: the main session
    TQlvSQLConnection *Conn = nullptr;
};

// "TO_DATE('dd.mm.yyyy', 'DD.MM.YYYY')" of the reference date.
String DataReferinta(const TObligPIFFiltru &P);
// The derived table Plati of pending payment-order and authorisation lines, to follow "LEFT OUTER JOIN".
String SQLPlati();

// Supplier invoices and customs obligations of input documents: two selects in parentheses.
String V_OBLIG_FURN_INTRARI(const TObligPIFFiltru &P);
// Supplier-side obligations of accounting notes: one select in parentheses.
String V_OBLIG_FURN_NC(const TObligPIFFiltru &P);
// Supplier-side obligations of compensations: one select in parentheses.
String V_OBLIG_FURN_COMPENS(const TObligPIFFiltru &P);
// The three above joined, not in parentheses.
String V_OBLIG_FURN(const TObligPIFFiltru &P);
// The list of a supplier payment order, its own 29 columns; every partner when FCodPart is 0.
String V_OBLIG_FURN_DE_PLATA(const TObligPIFFiltru &P);

// Supplier advances: the four members below joined, not in parentheses.
String V_AVANS_FURN(const TObligPIFFiltru &P);
String V_AVANS_FURN_TREZOR(const TObligPIFFiltru &P);
String V_INTRARI_ROSU_FURN(const TObligPIFFiltru &P);
String V_AVANS_FURN_NC(const TObligPIFFiltru &P);
String V_AVANS_FURN_COMPENS(const TObligPIFFiltru &P);
String V_AVANS_FURN_NC_ROSU(const TObligPIFFiltru &P);
// Advances invoiced on input documents at the picker's VAT percentage and account index; not in parentheses.
String V_AVANS_FURN_FACTURA(const TObligPIFFiltru &P);
String V_AVANS_FURN_FACTURA_PTCOMPENS(const TObligPIFFiltru &P, bool Pozitiv);
// Guarantees withheld from a supplier; not in parentheses.
String V_GARANTIE_FURN(const TObligPIFFiltru &P);
// Payments in progress of one supplier, for lines of that transaction object.
String V_OBLIG_FURN_INCURS(const TObligPIFFiltru &P, int32_t ObiectTranz);
// Payments in progress of every partner: 37 columns (CODPART after DENCENTRU), not in parentheses.
String V_OBLIG_ALL_FURN_INCURS(const TObligPIFFiltru &P);

// Client invoices of output documents: a select by name from one inner select aliased aa_pg.
String V_OBLIG_CLIENT_IESIRI(const TObligPIFFiltru &P);
// Client-side obligations of accounting notes and of compensations: one select in parentheses each.
String V_OBLIG_CLIENT_NC(const TObligPIFFiltru &P);
String V_OBLIG_CLIENT_COMPENS(const TObligPIFFiltru &P);
// The three above joined, not in parentheses.
String V_OBLIG_CLIENT(const TObligPIFFiltru &P);
// Client invoices booked on account index 10; one select in parentheses.
String V_OBLIG_CLIENT_ICONT_10(const TObligPIFFiltru &P);
// Litigation obligations with the output document at the root of their chain; in parentheses.
String V_OBLIG_CLIENT_LITIGII(const TObligPIFFiltru &P);
// Collections in progress of one client; of every partner with 38 columns (CODPART, DEN_PART after DENCENTRU).
String V_OBLIG_CLIENT_INCURS(const TObligPIFFiltru &P);
String V_OBLIG_ALL_CLIENT_INCURS(const TObligPIFFiltru &P);

// Client advances: the four members below joined, not in parentheses.
String V_AVANS_CLIENT(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_TREZOR(const TObligPIFFiltru &P);
String V_IESIRI_ROSU_CLIENT(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_NC(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_COMPENS(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_NC_ROSU(const TObligPIFFiltru &P);
// Advances invoiced on output documents; not in parentheses.
String V_AVANS_CLIENT_FACTURA(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_FACTURA_PTCOMPENS(const TObligPIFFiltru &P);
String V_AVANS_CLIENT_ROSU_FACTURA_PTCOMPENS(const TObligPIFFiltru &P);
// Guarantees withheld from a client; not in parentheses.
String V_GARANTIE_CLIENT(const TObligPIFFiltru &P);
// Advances invoiced on the output documents whose ids TMP_MANEVRA holds (the orders being invoiced).
String V_AVANS_CLIENT_PE_COMENZI(const TObligPIFFiltru &P);

// Transfers between own accounts: the server view's name on Oracle, the select on PostgreSQL; 34 columns.
String V_PLATI_VIRAM();
String V_INCASARI_VIRAM();
String V_VIRAMENT(const String &Conditie);
// Open credit tranches of the credit the bank accounts module holds; one select, not in parentheses.
String V_TRANSE_IN_CURS(const TObligPIFFiltru &P);
// Accounting-note offsets of a client on account indexes 3 and 10; one select in parentheses.
String V_OBLIG_XL5(const TObligPIFFiltru &P);
