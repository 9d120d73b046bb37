#pragma once
// Process-wide switches of the framework, zero at start; the programs' start-up and options set them.

#include "platform/rtl/Strings.h"

class TStringList;

extern bool Qlv_Testare;      // test mode: captions marked, forms written to the test-script memo
extern bool Qlv_TestareProc;  // automatic test procedure mode
extern bool Qlv_WizzStarted;  // a wizard or test recording runs
extern bool Qlv_SkipListe;    // shown forms are not written to the test-script memo
extern bool BigFont;          // controls loaded with font size 8 take BigFontSize
extern int BigFontSize;
extern bool Qlv32_NewDesign;  // the new design theme is in use
// The workstation works with a touch screen and on-screen keyboards.
extern bool TouchScreenMode;

// Test-script outlines: the forms already written, the option lines of their navigator toolbars, the menu
// option being tested, and the splash-list mode that only names each shown form. The lists are created on
// first use (QlvTestForms, QlvTestClassNames) and live as long as the process.
extern TStringList* Qlv_Forms;
extern TStringList* Qlv_ClassNames;
extern String Qlv_LastOption;
extern bool Qlv_SplashListe;
TStringList* QlvTestForms();
TStringList* QlvTestClassNames();
