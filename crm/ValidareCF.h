#pragma once
// Fiscal-code checks of partners: at the tax office on a date and against the Romanian register.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

// The tax office's answer for the fiscal code at that date (1: valid); Mesaj gets the text to show.
int32_t ValideazaCFLaDataANAF(const String &CodFiscal, TDateTime Data, String &Mesaj);
// Shows the check of the fiscal code against the Romanian register.
void ValideazaCodFiscalInBazaRO(const String &CodFiscal, const String &Denumire = String());
