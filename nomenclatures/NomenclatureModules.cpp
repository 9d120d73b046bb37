#include "nomenclatures/NomenclatureModules.h"

#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/data/QlvDBDataModule.h"

void RegisterNomenclatureModules()
{
    RegisterModuleClass("TDBNBanci", DBNBanci, &TDBNBanci::Make);
    RegisterModuleClass("TPostRetailDB", PostRetailDB, &TPostRetailDB::Make);
    RegisterModuleClass("TProiectSecDB", ProiectSecDB, &TProiectSecDB::Make);
    RegisterModuleClass("TDBNClasePart", DBNClasePart, &TDBNClasePart::Make);
    RegisterModuleClass("TClaseArtDB", ClaseArtDB, &TClaseArtDB::Make);
}
