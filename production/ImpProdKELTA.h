#pragma once
// The importer of production structures written by an outside design program: for a client order it reads the
// order's structure spreadsheet from the folder shared with that program and builds the product's recipe.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TImpProdKELTA : public TObject
{
public:
    TImpProdKELTA();
    ~TImpProdKELTA() override;

    String DirImpProd, NrCmd, Fisier;
    int64_t CodReteta = 0, CodProiect = 0, FCodObiect = 0;

    // The structure of the order numbered NrCmd; true when the recipe was built. Nothing is done for an empty
    // number.
    bool PreiaStructura();
    // The shared folder of the firm constant "XDirImpSysProd"; false, after the error, when unset or missing.
    bool CheckDirImpProd();
    // builds the structure and recipe from the file (the spreadsheet import by default)
    std::function<bool(const String &Fisier)> ImportaStructura;
};
