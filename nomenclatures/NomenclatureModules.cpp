#include "nomenclatures/NomenclatureModules.h"

#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/IOBankDB.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/IoFilialDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/FormatiiFrm.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "nomenclatures/NClaseGestFrm.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/PostRetailFrm.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/PersFrm.h"
#include "nomenclatures/ZoneDB.h"

#include "framework/data/QlvDBDataModule.h"

void RegisterNomenclatureModules()
{
    RegisterModuleClass("TDBNBanci", DBNBanci, &TDBNBanci::Make);
    RegisterModuleClass("TPostRetailDB", PostRetailDB, &TPostRetailDB::Make);
    RegisterModuleClass("TProiectSecDB", ProiectSecDB, &TProiectSecDB::Make);
    RegisterModuleClass("TDBNClasePart", DBNClasePart, &TDBNClasePart::Make);
    RegisterModuleClass("TClaseArtDB", ClaseArtDB, &TClaseArtDB::Make);
    InstallConfigLunaForms();
    RegisterModuleClass("TDBTva", DBTva, &TDBTva::Make);
    RegisterModuleClass("TDBIOArt", DBIOArt, &TDBIOArt::Make);
    RegisterModuleClass("TDBIOPart", DBIOPart, &TDBIOPart::Make);
    RegisterModuleClass("TDBIOPERS", DBIOPERS, &TDBIOPERS::Make);
    RegisterModuleClass("TDBIOBank", DBIOBank, &TDBIOBank::Make);
    RegisterModuleClass("TDBIoFilial", DBIoFilial, &TDBIoFilial::Make);
    RegisterModuleClass("TDBNBankCont", DBNBankCont, &TDBNBankCont::Make);
    RegisterModuleClass("TFormatiiDB", FormatiiDB, &TFormatiiDB::Make);
    RegisterModuleClass("TDBZone", DBZone, &TDBZone::Make);
    RegisterModuleClass("TDBPers", DBPers, &TDBPers::Make);
    InregistreazaPersDoc();
    InregistreazaArticolDoc();
    InregistreazaPartDoc();
    InregistreazaAnalizaDoc();
    RegisterModuleClass("TDBSubunit", DBSubunit, &TDBSubunit::Make);
    RegisterEditFormClass("TFrmSubunit", [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    RegisterEditFormClass("TFrmBankCont", [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
    RegisterEditFormClass("TFrmGest", [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    RegisterEditFormClass("TFrmLimba", [](TComponent *o) -> TComponent * { return new TFrmLimba(o); });
    RegisterEditFormClass("TFrmFormatii", [](TComponent *o) -> TComponent * { return new TFrmFormatii(o); });
    RegisterEditFormClass("TFrmClaseArt", [](TComponent *o) -> TComponent * { return new TFrmClaseArt(o); });
    RegisterEditFormClass("TFrmClaseGest", [](TComponent *o) -> TComponent * { return new TFrmClaseGest(o); });
    RegisterEditFormClass("TFrmLocalit", [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    RegisterEditFormClass("TFrmJudete", [](TComponent *o) -> TComponent * { return new TFrmJudete(o); });
    RegisterEditFormClass("TFrmTari", [](TComponent *o) -> TComponent * { return new TFrmTari(o); });
    RegisterEditFormClass("TfrmZone", [](TComponent *o) -> TComponent * { return new TfrmZone(o); });
    RegisterEditFormClass("TEpostRetail", [](TComponent *o) -> TComponent * { return new TEpostRetail(o); });
}
