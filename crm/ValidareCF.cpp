// Fiscal-code checks of partners.
#include "crm/ValidareCF.h"

int32_t ValideazaCFLaDataANAF(const String &, TDateTime, String &Mesaj)
{
    // Stand-in: CRM, complaints and attachments: the tax office is not asked; the answer is 0
    Mesaj = "Validarea codului fiscal la ANAF nu este disponibila";
    return 0;
}

void ValideazaCodFiscalInBazaRO(const String &, const String &)
{
    // Stand-in: CRM, complaints and attachments: the Romanian register is not checked
}
