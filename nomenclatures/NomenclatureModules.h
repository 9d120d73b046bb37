#pragma once
// The nomenclature modules offered by class name to the lookups of other units (the constants editor's).

void RegisterNomenclatureModules();
