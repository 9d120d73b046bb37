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

// The text with the fill character appended until it is Len characters long; a longer text is not cut.
String FillRight(const String &Sir, int Len, QChar Car);
