// The sales window's client due dates as the document's save weighs them against the value to cover.
#include "documents/outputs/IesiriFrm.h"

#include "documents/obligations/Scadente.h"

double TFrmIesiri::SumaScadenteClient() const
{
    if (!Scadente || !ScadentaElemClient)
        return 0;
    // the due dates follow the journal the save has just made, as the input documents' save brings them
    bool abandon = false;
    Scadente->CheckScadente(true, abandon);
    return ScadentaElemClient->SumaValori();
}

void TFrmIesiri::AjusteazaScadentaClient(double Diferenta)
{
    // the element takes a difference off its value; the save gives what to add
    if (ScadentaElemClient)
        ScadentaElemClient->AjusteazaDiferenta(-Diferenta);
}
