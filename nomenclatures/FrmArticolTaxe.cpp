// The article card's taxes of a validity interval beside its VAT: excises (also at customs) and the two
// supplementary taxes, chosen from the taxes nomenclature.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "pricing/NTaxeDB.h"
#include "pricing/TaxeFrm.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"

void TFrmArticol::CreeazaTaxe()
{
    // the taxes module goes over the articles module's connection, as the VAT one does
    auto conexiune = [] { return ArticoleDB ? ArticoleDB->SQLConnection() : nullptr; };
    auto editare = [](TComponent *o) -> TComponent * { return new TFrmNTaxe(o); };
    auto vedere = [](TDBTaxe *t) { return t->ViewMic; };
    DCAccize = new TCardLookup<TDBTaxe>(this, "DCAccize", DBTaxe, &TDBTaxe::Make, conexiune, vedere, editare);
    DCTaxa1 = new TCardLookup<TDBTaxe>(this, "DCTaxa1", DBTaxe, &TDBTaxe::Make, conexiune, vedere, editare);
    DCTaxa2 = new TCardLookup<TDBTaxe>(this, "DCTaxa2", DBTaxe, &TDBTaxe::Make, conexiune, vedere, editare);
    bAccize = CardLookupButton(this, PTaxeVal, DSArt1, "bAccize", "Accize  :", "CODACCIZE", DCAccize, "CODTAXA",
                               "DEN_TAXA", 4, 46, 226);
    bAccizeDVI = CardLookupButton(this, PTaxeVal, DSArt1, "bAccizeDVI", "Accize DVI :", "CODACCIZEDVI", DCAccize,
                                  "CODTAXA", "DEN_TAXA", 238, 46, 226);
    bTaxa1 = CardLookupButton(this, PTaxeVal, DSArt1, "bTaxa1", "Taxa suplimentara 1 :", "CODTAXA1", DCTaxa1,
                              "CODTAXA", "DEN_TAXA", 4, 68, 226);
    bTaxa2 = CardLookupButton(this, PTaxeVal, DSArt1, "bTaxa2", "Taxa suplimentara 2 :", "CODTAXA2", DCTaxa2,
                              "CODTAXA", "DEN_TAXA", 238, 68, 226);
}
