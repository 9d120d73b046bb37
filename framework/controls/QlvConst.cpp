#include "framework/controls/QlvConst.h"

bool Qlv_Testare = false;
bool Qlv_TestareProc = false;
bool Qlv_WizzStarted = false;
bool Qlv_SkipListe = false;
bool BigFont = false;
int BigFontSize = 0;
bool Qlv32_NewDesign = true;
bool TouchScreenMode = false;
