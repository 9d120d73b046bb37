#pragma once
// The printed financial statement (list 139): the columns and header of the statement computed in its window,
// over the window's print copy, run by the server into the list table and shown in the print dialog.

#include "lists/QlvDocLst.h"

#include <cstdint>

class TComponent;
class TDataSet;

class TListSitFin : public TListDoc
{
public:
    // Sender's tag carries the version the user chose; without aFrame the list makes its own window.
    TListSitFin(int64_t aCodSitFin, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame);

    int64_t CodSitFin = 0;
    String TempName;
    TDataSet *Coloane = nullptr; // the window's columns, not owned
    bool FPeLuni = false;
    int32_t FAnLunaIni = 0, FAnLunaFin = 0, FAnLunaIniP = 0, FAnLunaFinP = 0;

    bool MakeStructure() override;
    void SetParamsOnServer() override;
    bool DoListare();
    bool ListareDetalii();

    // "Ianuarie 2024": the full month name, a blank and the year of a month code.
    static String LunaAn(int32_t AnLuna);
};
