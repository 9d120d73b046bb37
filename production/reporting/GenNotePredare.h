#pragma once
// "Raportare realizare productie": the reporting window's entry. One window serves four modes, chosen by the
// caller's action tag and the maintenance flag; each mode has its own right and keeps its grid layouts and crash-save
// files apart by a one-letter suffix.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

namespace GenNotePredare
{
enum class TModRaportare
{
    Productie,
    Mentenanta,
    ManoperaLunara,
    Aprovizionare
};

// Tag 1 monthly labour, tag 2 supply; any other tag production, or maintenance with the flag.
TModRaportare ModDinTag(intptr_t aTag, bool aMentenantaUtilaj);
// "GENNP", "GENNPU", "GENRP", "GENTR".
String DreptMod(TModRaportare aMod);
// "", "U", "L", "A".
String SufixMod(TModRaportare aMod);
// The working month with today's day of the month, or the month's last day where that day does not exist in it.
TDateTime DataRapImplicita(TDateTime aAzi, int aAnLucru, int aLunaLucru);
// The right of the mode and a subunit other than the firm's cumulated one; each refusal says why.
bool PoateDeschide(TModRaportare aMod, int64_t aSubunitate);

// What the centralised row of a material still has to bring into the section for its real consumption: with
// "AprovizCentr" 1 what the section's stock does not cover, else all of it; never below 0.
double CantTransfer(double aRaportat, double aStoc, int aAprovizCentr);

// The session's working tables of the generator: the chosen order lines and operations, the cursors' rows, the
// filling's scratch; CurataTot empties all three in that order before a new take-over.
void CurataManevra();
void CurataCursor();
void CurataTemporare();
void CurataTot();
// The warehouses of the generated documents, from the firm constants and the report's section ("0" is none).
// Hand-over: "GenNPPeSectie" 1 the section, 2 the current article's receiving warehouse, 3 "GestIntrari".
int64_t CodGestPredare(int aForceSectieNP, int64_t aCodGest, int64_t aCodGestNirArticol, int64_t aGestIntrari);
// Consumption voucher: "GenBCPeSectie" 1 or 2 the section, 3 "GestIesiri".
int64_t CodGestConsum(int aForceSectieBC, int64_t aCodGest, int64_t aGestIesiri);
// The stock shown for a material: in supply mode the chosen section; otherwise by "GenBCPeSectie", falling back to
// the section unless consumption is centralised per warehouse ("TabCentralizareRP" 1), where 0 leaves each
// material its own warehouse.
int64_t CodGestStoc(bool aAprovizionare, int64_t aSectieAleasa, int aForceSectieBC, int aTabCentralizareRP,
                    int64_t aCodGest, int64_t aGestIesiri);

// Frees the external hand-overs the current user holds (the board's holds).
void ReleaseLockedRecPP();
} // namespace GenNotePredare
