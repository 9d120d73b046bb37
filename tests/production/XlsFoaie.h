#pragma once
// A workbook of one sheet written by the project's own spreadsheet writer: the rows from row and column 0, empty
// cells left out.

#include "lists/ListaExport.h"

#include <vector>

using FoaieXls = std::vector<std::vector<String>>;

inline void ScrieFoaie(const String &Cale, const FoaieXls &Randuri, const String &Nume = "Foaie")
{
    auto w = Cale.endsWith(".xls") ? ListaExport::NewBiff8Writer(Cale) : ListaExport::NewXlsxWriter(Cale);
    w->AddSheet(Nume);
    for (size_t r = 0; r < Randuri.size(); ++r)
        for (size_t c = 0; c < Randuri[r].size(); ++c)
            if (!Randuri[r][c].isEmpty())
                w->WriteString(0, int(c), int(r), -1, Randuri[r][c]);
    w->Save();
}
