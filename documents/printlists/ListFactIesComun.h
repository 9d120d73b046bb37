#pragma once
// What the output print lists of unit ListFactIes share inside it: their column tables, the print dialog held
// in the print dialog unit's shared variable while it is in use, and the timing of a step.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class TForm;
class TMPrintDialog;

namespace listfacties
{
// A column of a print list: 'S' standard, 'G' blind to a user without "BLIND", 'Y' a system column.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
    char Fel;
};

template <size_t N> void AdaugaColoane(TQlvLista *Lista, const TColoana (&Coloane)[N])
{
    for (const TColoana &c : Coloane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime,
                        {c.Fel == 'G'   ? ctStandardOrBlind()
                         : c.Fel == 'Y' ? ctSystem
                                        : ctStandard});
}

// The print dialog owned by Owner, kept in the shared variable until it goes
struct TDialogComun
{
    std::unique_ptr<TMPrintDialog> d;
    explicit TDialogComun(TForm *Owner);
    ~TDialogComun();
};

// Times a step under Nume while the session's timing counter is set
struct TCronometru
{
    String Nume;
    explicit TCronometru(const char *aNume);
    ~TCronometru();
};
} // namespace listfacties
