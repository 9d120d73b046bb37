#pragma once

#include "documents/obligations/TrezorCodes.h"
// Column positions of the accounting notes' working tables (the server's column order).

inline constexpr int fNC_CodNC = 0, fNC_NrDoc = 1, fNC_DataDoc = 2, fNC_Part = 3, fNC_JurnalTVA = 4, fNC_TipTranz = 5,
                     fNC_TipTVA = 6, fNC_Valoare = 7, fNC_Moneda = 8, fNC_Curs = 9, fNC_Obs = 10, fNC_An = 11,
                     fNC_Luna = 12, fNC_Subunitatea = 13, fNC_Sablon = 16, fNC_CarnetDoc = 17, fNC_CodAnaliza = 18,
                     fNC_ValoareLei = 19;

inline constexpr int fNC1_CodNC1 = 0, fNC1_CodNC = 1, fNC1_ContD = 2, fNC1_ContC = 3, fNC1_Valoare = 4, fNC1_Obs = 5,
                     fNC1_CodGest = 6, fNC1_PartD = 7, fNC1_PartC = 8, fNC1_IndexLocal = 9, fNC1_An = 10,
                     fNC1_Luna = 11, fNC1_IContD = 12, fNC1_IContC = 13, fNC1_TipLinieTVA = 14, fNC1_CodCentru = 15,
                     fNC1_CodAuto = 16, fNC1_Agent = 17, fNC1_CodAnalizaNod = 18, fNC1_CodFormatie = 19,
                     fNC1_PersD = 20, fNC1_PersC = 21, fNC1_CodPart = 22, fNC1_CodMifix = 23, fNC1_CodCmdInt = 25,
                     fNC1_SimbolContD = 26, fNC1_SimbolContC = 27, fNC1_FaraReg = 28, fNC1_Termen = 29,
                     fNC1_InfoMF = 31, fNC1_CmdInt = 32;

// The general records of the note's obligations (TMP_GENERAL).
inline constexpr int fNCGEN_CodGeneral = 0, fNCGEN_TipDoc = 1, fNCGEN_CodDoc = 2, fNCGEN_Moneda = 3, fNCGEN_Curs = 4,
                     fNCGEN_Semnificatie = 6, fNCGEN_FaraReg = 9;


#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;

// The value at a position of the current row; 0 (or empty) for a null.
int64_t NcInt(TDataSet *t, int Col);
double NcFloat(TDataSet *t, int Col);
String NcStr(TDataSet *t, int Col);
// The error message of the notes' rules.
void NcEroare(const String &Mesaj);
// A Yes/No question of the notes' rules (No by default); true for Yes.
bool NcConfirmat(const String &Mesaj);
// Filters t on Text (an empty text: no filter).
void NcFiltreaza(TDataSet *t, const String &Text);
// Posts t when it is being edited or inserted.
void NcPosteaza(TDataSet *t);
// The copy of the last line of Linii into Buffer's one row, by position, when the lines are browsed and not
// empty; otherwise Buffer is left empty.
void NcCopieUltimaLinie(TDataSet *Linii, TDataSet *Buffer);

// Sets a flag for the life of the object: a change that a handler makes itself does not run the handler again.
class TNcGarda
{
public:
    explicit TNcGarda(bool &Flag) : FFlag(Flag) { FFlag = true; }
    ~TNcGarda() { FFlag = false; }
    TNcGarda(const TNcGarda &) = delete;
    TNcGarda &operator=(const TNcGarda &) = delete;

private:
    bool &FFlag;
};
