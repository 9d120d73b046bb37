#include "retail/emulation/SelArtCustodie.h"

std::function<void(TComponent *, int64_t, int32_t, int64_t, bool)> TESelArtCustodie::Executie;

void TESelArtCustodie::Execute(TComponent *Form, int64_t CodAE, int32_t TipDoc, int64_t CodDoc, bool Automat)
{
    if (Executie)
    {
        Executie(Form, CodAE, TipDoc, CodDoc, Automat);
        return;
    }
    // Stand-in: cash-register emulation and receipts takeover: the custody chooser's dialog and the custody note it
    // opens or generates are not built; a run keeps nothing in custody
}
