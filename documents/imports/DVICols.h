#pragma once
// Column positions of the customs import's working tables. The tables it shares with the input documents keep
// their positions there (header, invoice lines, customs header, receipt notes and stock lines, serials, deliveries,
// links, supplier accounts) and the obligation tables keep the treasury's; the customs lines and the extension
// rows are the import's own.

#include "documents/inputs/IntrariCols.h"
#include "documents/obligations/TrezorCodes.h"

#include <cstdint>

// clang-format off
// TMP_DVI1
enum : int32_t
{
    fDVI1_CodDVI1 = 0, fDVI1_CodDVI = 1, fDVI1_CodIntr1 = 2, fDVI1_TipLinie = 3, fDVI1_IndexLocal = 4,
    fDVI1_PretImport = 5, fDVI1_PretValuta = 6, fDVI1_PretOriginal = 7, fDVI1_TVA = 8, fDVI1_UMSec = 9,
    fDVI1_AdDim = 10, fDVI1_CodObiect = 11, fDVI1_Cant = 12, fDVI1_ValoareTaxe = 13, fDVI1_ContDiscount = 14,
    fDVI1_PUMaximal = 15, fDVI1_TVANeded = 16, fDVI1_DenObiect = 17, fDVI1_DenUM = 18, fDVI1_Paritate = 19,
    fDVI1_ProcTVA = 20, fDVI1_Valoare = 21, fDVI1_InfoSuplim = 22, fDVI1_Masa = 23, fDVI1_Volum = 24,
    fDVI1_GestImplicita = 25, fDVI1_ContServ = 26, fDVI1_SimbolContServ = 27, fDVI1_CodTVA = 28, fDVI1_CodAccize = 29,
    fDVI1_CodTaxa1 = 30, fDVI1_CodTaxa2 = 31, fDVI1_GestAct = 32, fDVI1_CursFacturaAvans = 33,
    fDVI1_CodObligStorno = 34, fDVI1_ProcAdaos = 35, fDVI1_TG = 36, fDVI1_CodCentru = 37, fDVI1_CodAnalizaNod = 38,
    fDVI1_D1 = 39, fDVI1_D2 = 40, fDVI1_D3 = 41, fDVI1_CodIntern = 42, fDVI1_CodExtern = 43, fDVI1_CodAccizeDVI = 44,
};
// TMP_INVOICEEXT, TMP_INVOICE1EXT (and their _INI copies): the key, then the owner; the extension editor adds the rest
enum : int32_t
{
    fINVOICEEXT_CodInvoiceExt = 0, fINVOICEEXT_CodIntr = 1,
    fINVOICE1EXT_CodInvoice1Ext = 0, fINVOICE1EXT_CodIntr1 = 1,
};
// clang-format on
