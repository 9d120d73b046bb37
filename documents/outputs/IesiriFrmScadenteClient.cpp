// The sales window's client due dates as the document's save weighs them against the value to cover.
#include "documents/outputs/IesiriFrm.h"

#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/grids/QlvDBGrids.h"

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

void TFrmIesiri::ScadentePeArticole()
{
    TObligPIFElement *client = Scadente ? Scadente->GetElementScadenta(tsObligClient) : nullptr;
    if (!client)
        return;
    // the grid is not repainted while the lines are walked
    struct TAscuns
    {
        TQlvDBGrid *g;
        bool vizibil;
        ~TAscuns()
        {
            if (g)
                g->SetVisible(vizibil);
        }
    } ascuns{LArtDoc, LArtDoc && LArtDoc->Visible()};
    if (LArtDoc)
        LArtDoc->SetVisible(false);
    TListaTermene lista;
    Scadente->MakeAnalizaTermeneDoc(Modul()->Iesiri1, lista);
    if (lista.size() > 1 || Scadente->CodCentruModificat || (lista.size() == 1 && NeedRepartizare(lista[0].first)))
        client->SetTermeneFromLista(lista);
}

void TFrmIesiri::RupeLegaturiStorno(bool Garantie, int64_t CodObligStorno)
{
    if (TStornoAvans *s = Garantie ? static_cast<TStornoAvans *>(StornoGarantie) : StornoAvans)
        s->RupeLegaturiStorno(CodObligStorno);
}
