#include "printing/QlvPrintDlg.h"

int TDocPrint::DrawStrings(THFIndex, int, int, int) { return 0; } // drawn by the header/footer drawer
