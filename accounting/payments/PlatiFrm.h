#pragma once
// Supplier payment orders: the supplier bank data that a payment line carries and the bank file export of an
// approved order.

#include "accounting/payments/MT103.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

class TDataSet;

// "OUR", "BEN", "SHA" for the stored codes 1, 2, 3; empty for anything else.
String DecodeComision(int64_t TipComision);
// The supplier's account in the currency (split-VAT accounts for split-VAT lines), without blanks: the default
// one (the first of them) when several are found, else the first; empty with the codes 0 when none.
String GetContFurn(int64_t CodPart, int64_t CodMoneda, int32_t SplitTVA, String &CodSwift, String &CodBNR,
                   int64_t &CodBank, int64_t &TipComision);
// "street, locality, county, country" of the parts that are not blank; a locality or county named
// "NEDEFINIT" is left out, and a country so named ends the address before it.
String AdresaFurnDin(const String &Adresa, const String &Localitate, const String &Judet, const String &Tara);
// The registered office of the partner as one line; empty when it has none.
String GetAdresaFurn(int64_t CodPart);
String GetCodStatisticBNR(int64_t CodPart);

// Where the bank file of a payment order goes and which layout writes it: MT100 for the six banks that take it,
// under the dated name; MT103 into "TXT" of the folder otherwise. One trailing separator of the folder is dropped.
struct TTintaExport
{
    String Fisier;
    bool MT100 = false;
};
TTintaExport TintaExportBanca(const String &DirExport, const String &NrCont, TDateTime Data, int64_t CodMoneda);
// The bank file of an approved supplier payment order from its header and lines; false, with the message shown,
// when the export folder is not set or the order is not approved.
bool ExportaPlatiBanca(TDataSet *Antet, TDataSet *Linii, bool DeschideFisier = true);
// The treasury platform's files of an approved order, after the same checks: the supplier lines for SEPA and
// external payments; for domestic ones the supplier lines and the payments to employees, each when it has rows.
// The files written, in order.
std::vector<String> ExportaPlatiKyriba(TDataSet *Antet, TDataSet *Linii, TDataSet *PlatiPers, TTipExportKyriba Tip,
                                       bool Informeaza = true);
