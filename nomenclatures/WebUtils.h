#pragma once
// The tax office's company-data and VAT-payer lookup: a caller fills a dataset with one row per fiscal code
// and date, asks, and reads the answers from the same rows. The registered address that comes back as one
// line is split into the suite's address fields.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;

// One parsed address line
struct TAdresaRec
{
    String Localitate, Judet, Strada;
    int32_t Numar1 = 0;
    String Numar2, Bloc, Scara, Etaj, Apart;
};

// The Romanian letters with cedilla, breve, circumflex (and the capital O acute) as plain letters
String ReplaceDiacritice(const String &S);
// Splits the tax office's address line ("JUD. X, MUN. Y, STR. Z, NR.1, ...")
TAdresaRec ParseAdresa(const String &Adresa);
// Makes a faulty answer text parseable: every character outside printable ASCII, "/" and "\" as a JSON escape
String EscapeValue(const String &S);
// The API version named in a service address (the number after "V" of its first "/V<n>/" piece), 0 for none
double VerAPI(const String &Address);
// "yyyy-mm-dd" as "dd.mm.yyyy"
String YMDtoDMY(const String &S);

// The address asked: URLANAF when set and of API version 7 or later, otherwise the installation's default
String UrlServiciuAnaf(const String &UrlAnaf);

// The standard dataset of the lookup, open and empty; the caller owns it.
TDataSet *GetStructuraANAF();
// Asks about every row in state 0 (at most 10 per request); Eroare and MesajEroare tell how it ended.
void Check_is_Contribuabil(TDataSet *Clienti, bool &Eroare, String &MesajEroare);
// Whether the HTTP client can speak TLS; otherwise false with the message to show.
bool TestOpenSSL(String &MesajEroare);

// Installation settings: the service's default address and the page that explains the TLS libraries.
extern String AnafServiceUrl;
extern String AnafTlsHelpUrl;
