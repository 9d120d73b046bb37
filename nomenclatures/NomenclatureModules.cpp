/*
 * Hands the nomenclature classes to the registers that are asked by class name, so a unit can
 * reach a module or a card without including its header. Data modules go in as a name, a global
 * pointer and a factory function, edit forms as a name and a small function that builds the form.
 * The factories are only passed on here, not called. The whole list must have been run before a
 * lookup asks for one of its names. The long include list follows from this: taking the address of
 * a Make or writing new needs the full class, not a forward declaration.
 */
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
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CategArtTIDB.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NCarSupArtDB.h"
#include "nomenclatures/NCarneteDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NCertifDB.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContRepDB.h"
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGrEchivDB.h"
#include "nomenclatures/NIntraStatDB.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMacheteDB.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/NTraseuDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/NUsersDB.h"
#include "nomenclatures/NomPartMici.h"
#include "nomenclatures/PartRetailDB.h"
#include "nomenclatures/PerisabilDB.h"

#include "framework/data/QlvDBDataModule.h"

// Takes nothing and answers nothing; its whole effect is in the registers behind the calls. A new
// module needs its header above and one line here; a new card opened by name needs a line in the
// form block at the end. A class left out still compiles and links, and shows up only when
// something asks for it by name.
void RegisterNomenclatureModules()
{
    // The three arguments must belong to the same class: the text others ask by, the global
    // pointer that stands for the module, and the static Make that builds it from an owner and a
    // connection. The compiler cannot compare the text with the class, so a misspelt name passes
    // the build and is simply never found.
    RegisterModuleClass("TDBNBanci", DBNBanci, &TDBNBanci::Make);
    RegisterModuleClass("TPostRetailDB", PostRetailDB, &TPostRetailDB::Make);
    RegisterModuleClass("TProiectSecDB", ProiectSecDB, &TProiectSecDB::Make);
    RegisterModuleClass("TDBNClasePart", DBNClasePart, &TDBNClasePart::Make);
    RegisterModuleClass("TClaseArtDB", ClaseArtDB, &TClaseArtDB::Make);
    // Called for its own effect, between two module lines; it takes no arguments and gives no
    // result to test.
    InstallConfigLunaForms();
    RegisterModuleClass("TDBTva", DBTva, &TDBTva::Make);
    RegisterModuleClass("TDBIOArt", DBIOArt, &TDBIOArt::Make);
    RegisterModuleClass("TDBIOPart", DBIOPart, &TDBIOPart::Make);
    // The text follows the class's own spelling, capitals included, as with the other names here
    // that do not keep to one pattern.
    RegisterModuleClass("TDBIOPERS", DBIOPERS, &TDBIOPERS::Make);
    RegisterModuleClass("TDBIOBank", DBIOBank, &TDBIOBank::Make);
    RegisterModuleClass("TDBIoFilial", DBIoFilial, &TDBIoFilial::Make);
    RegisterModuleClass("TDBNBankCont", DBNBankCont, &TDBNBankCont::Make);
    RegisterModuleClass("TFormatiiDB", FormatiiDB, &TFormatiiDB::Make);
    RegisterModuleClass("TDBZone", DBZone, &TDBZone::Make);
    RegisterModuleClass("TDBPers", DBPers, &TDBPers::Make);
    // These four take no arguments, so what they add cannot be read from this list; look in their
    // own units before adding a name that they may already cover.
    InregistreazaPersDoc();
    InregistreazaArticolDoc();
    InregistreazaPartDoc();
    InregistreazaAnalizaDoc();
    RegisterModuleClass("TDBSubunit", DBSubunit, &TDBSubunit::Make);
    // every other module of the folder, for the lookups bound by module name
    RegisterModuleClass("TAnalizaDB", AnalizaDB, &TAnalizaDB::Make);
    RegisterModuleClass("TIntraStatDB", IntraStatDB, &TIntraStatDB::Make);
    RegisterModuleClass("TDBLimba", DBLimba, &TDBLimba::Make);
    RegisterModuleClass("TFormatorDB", FormatorDB, &TFormatorDB::Make);
    RegisterModuleClass("TTemeDB", TemeDB, &TTemeDB::Make);
    RegisterModuleClass("TCursuriDB", CursuriDB, &TCursuriDB::Make);
    RegisterModuleClass("TFunctiiDB", FunctiiDB, &TFunctiiDB::Make);
    RegisterModuleClass("TDBMonede", DBMonede, &TDBMonede::Make);
    RegisterModuleClass("TDBPerisabil", DBPerisabil, &TDBPerisabil::Make);
    RegisterModuleClass("TDBDescriptori", DBDescriptori, &TDBDescriptori::Make);
    // An example of the pattern: "TDBCaenSec" is the text to ask by, DBCaenSec the global declared
    // in NomPartMici.h, and TDBCaenSec::Make takes (AOwner, UseSQLConnection) and answers the new
    // object as a TQlvDBModule pointer, the common base that lets one register hold them all.
    RegisterModuleClass("TDBCaenSec", DBCaenSec, &TDBCaenSec::Make);
    RegisterModuleClass("TCarSupArtDB", CarSupArtDB, &TCarSupArtDB::Make);
    RegisterModuleClass("TClaseGestDB", ClaseGestDB, &TClaseGestDB::Make);
    RegisterModuleClass("TDBLocatii", DBLocatii, &TDBLocatii::Make);
    RegisterModuleClass("TMascaSeriiDB", MascaSeriiDB, &TMascaSeriiDB::Make);
    RegisterModuleClass("TSeriiDB", SeriiDB, &TSeriiDB::Make);
    RegisterModuleClass("TArticoleDB", ArticoleDB, &TArticoleDB::Make);
    RegisterModuleClass("TDBUm", DBUm, &TDBUm::Make);
    RegisterModuleClass("TGrEchivDB", GrEchivDB, &TGrEchivDB::Make);
    RegisterModuleClass("TNCategPretDB", NCategPretDB, &TNCategPretDB::Make);
    RegisterModuleClass("TDBPartRetail", DBPartRetail, &TDBPartRetail::Make);
    RegisterModuleClass("TDBNCont", DBNCont, &TDBNCont::Make);
    RegisterModuleClass("TCentreCostDB", CentreCostDB, &TCentreCostDB::Make);
    RegisterModuleClass("TDBCategArtTI", DBCategArtTI, &TDBCategArtTI::Make);
    RegisterModuleClass("TUsersDB", UsersDB, &TUsersDB::Make);
    RegisterModuleClass("TMeseriiDB", MeseriiDB, &TMeseriiDB::Make);
    RegisterModuleClass("TCertifDB", CertifDB, &TCertifDB::Make);
    RegisterModuleClass("TDBLocalit", DBLocalit, &TDBLocalit::Make);
    RegisterModuleClass("TDBJudet", DBJudet, &TDBJudet::Make);
    RegisterModuleClass("TDBTari", DBTari, &TDBTari::Make);
    RegisterModuleClass("TMacheteDB", MacheteDB, &TMacheteDB::Make);
    // The global is DBContRep although the class is TContRepDB; do not derive one name from the
    // other when adding or searching for a line.
    RegisterModuleClass("TContRepDB", DBContRep, &TContRepDB::Make);
    RegisterModuleClass("TTipSediiDB", TipSediiDB, &TTipSediiDB::Make);
    RegisterModuleClass("TCarneteDB", CarneteDB, &TCarneteDB::Make);
    RegisterModuleClass("TDBAtribute", DBAtribute, &TDBAtribute::Make);
    RegisterModuleClass("TTraseeDB", TraseeDB, &TTraseeDB::Make);
    RegisterModuleClass("TDBGest", DBGest, &TDBGest::Make);
    // Forms have no global pointer here: each call of the function makes a new form, owned by the
    // component passed in as o. The lambdas capture nothing, so they stay valid after this
    // function returns, and they state TComponent * as their result so that all forms share one
    // signature.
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
    // The small f in the class name is real and is repeated in the text; changing only one of the
    // two would break the lookup by name.
    RegisterEditFormClass("TfrmZone", [](TComponent *o) -> TComponent * { return new TfrmZone(o); });
    RegisterEditFormClass("TEpostRetail", [](TComponent *o) -> TComponent * { return new TEpostRetail(o); });
}
