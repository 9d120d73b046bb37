// The text a list's stored header prints with the list's parameters: every item's text followed by "|".
#pragma once

#include "lists/Lista.h"
#include "lists/ListaHeader.h"
#include "platform/rtl/Classes.h"

inline String ListHeaderText(TQlvLista &lista, const String &stored)
{
    TPaintLines p;
    p.SourceLista = &lista;
    TStringList antet;
    antet.SetText(stored);
    p.ParseStrings(hfListHeader, antet);
    String text;
    for (const auto &linie : p.Lines)
        for (const auto &aliniere : linie->Items)
            for (const auto &item : aliniere)
            {
                item->CalcText(&lista);
                text += item->Text + "|";
            }
    return text;
}
