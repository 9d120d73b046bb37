#pragma once
// User-defined document types: the template of a type loaded before its module is made, and the formula
// fields of its tables.

#include "documents/CustomFormFormule.h"

#include <cstdint>
#include <vector>

// The hand-over from InitCustomVariables to the module of the type (its own namespace: the framework has a
// Qlv_CodDoc of its own).
namespace ncustomform
{
extern int64_t Qlv_CodDoc;
extern int32_t Qlv_IDDoc, Qlv_IDLista, Qlv_CuCarnet, Qlv_IsDocument;
extern String Qlv_LookupCols, Qlv_Denumire, Qlv_Caption, Qlv_FirstField, Qlv_MasterTbl, Qlv_MasterTbl1,
    Qlv_MasterTbl2, Qlv_MasterTbl3, Qlv_DetailTbl1, Qlv_DetailTbl2, Qlv_DetailTbl3;
} // namespace ncustomform

// The current firm's template of type TipDoc into the variables above, and the server told which template is
// worked on; 1 when found, 0 (variables cleared) otherwise.
int InitCustomVariables(int32_t TipDoc);
// The formula fields (TIPFILTRUAFIS 1) of a type's master and details, as the formula engine scans them.
std::vector<TFormulaCamp> CitesteFormuleCustom(int32_t IDDoc);
