#pragma once
// The receipt writer's vocabulary: the register models it can write to, value for value those of TTipCasa.

#include "platform/rtl/Strings.h"

#include <cstdint>

enum TTipCasaEmul : uint8_t
{
    emNedefinita,
    emSapel,
    emOptima,
    emOptimus,
    emDatecs,
    emEURO,
    emOptima715,
    emRomPos2000,
    emOptima38T,
    emActiva,
    emPosuriAnzi,
    emAclas,
    emPartner,
    emXKube,
    emDatecsPos,
    emOptima1020,
    emIncotex,
    emPartner600,
    emSuccesM,
    emEltrade,
    emDatecsDude,
    emCustom,
    emPosANZIJE,
    emKubeJE,
    emTremolPrint,
    emServerTremol
};

// The text with the fill character put in front until it is Len characters long; a longer text is not cut.
String Fill(const String &Sir, int Len, QChar Car);

// The text with the fill character appended until it is Len characters long; a longer text is not cut.
String FillRight(const String &Sir, int Len, QChar Car);

class TStrings;

// The receipt writers' text helpers that other modules also split and check texts with. They differ from the
// shared tools' forms of the same names: the decimal separator is set to a comma, and an empty last piece counts.
namespace emuldrv
{
// Sets the program's decimal separator to a comma (on every call), then tells whether the text is a number.
bool IsFloat(const String &Sir);
// Appends the pieces of the line between separators, and always what follows the last one (an empty line gives
// one empty piece, a separator at the end an empty last piece).
void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data);
} // namespace emuldrv
