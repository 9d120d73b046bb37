/*
 * Defines the framework's switches, off at start except Qlv32_NewDesign, and creates the two
 * test-script lists on demand; the list pointers stay null until their accessor functions are
 * first called.
 */
#include "framework/controls/QlvConst.h"

#include "platform/rtl/Classes.h"

bool Qlv_Testare = false;
bool Qlv_TestareProc = false;
bool Qlv_WizzStarted = false;
bool Qlv_SkipListe = false;
bool BigFont = false;
int BigFontSize = 0;
bool Qlv32_NewDesign = true;
bool TouchScreenMode = false;

TStringList* Qlv_Forms = nullptr;
TStringList* Qlv_ClassNames = nullptr;
String Qlv_LastOption;
bool Qlv_SplashListe = false;

TStringList* QlvTestForms()
{
    if (!Qlv_Forms)
        Qlv_Forms = new TStringList();
    return Qlv_Forms;
}

TStringList* QlvTestClassNames()
{
    if (!Qlv_ClassNames)
        Qlv_ClassNames = new TStringList();
    return Qlv_ClassNames;
}
