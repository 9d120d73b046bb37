#pragma once
// The custody chooser: the articles of a receipt or of a sales document that the client leaves in custody, kept on a
// custody delivery note.

#include <cstdint>
#include <functional>

class TComponent;

class TESelArtCustodie
{
public:
    // CodAE: the document's custody note (0: none yet); TipDoc: 0 for a receipt, the sales kind otherwise; CodDoc:
    // the source document; Automat: started by the program (no sender) rather than by a click.
    static void Execute(TComponent *Form, int64_t CodAE, int32_t TipDoc, int64_t CodDoc, bool Automat);
    // What a run receives (a test watches it); unset: the chooser.
    static std::function<void(TComponent *Form, int64_t CodAE, int32_t TipDoc, int64_t CodDoc, bool Automat)>
        Executie;
};
