/*
 * Fills the registries and hook variables through which parts of the program reach each other, and
 * reports which of those hooks are set. InstallSystemHooks runs the framework's installer, then
 * those of the system units, and registers data modules and edit forms under their class names.
 * SystemHookList installs nothing: it extends the framework's list with entries that test a hook
 * variable when they are asked. The two work on the same hook variables, so what the list reports
 * depends on whether the installation has run.
 */
#include "session/SystemHooks.h"

#include "accounting/charts/NContSDB.h"
#include "accounting/closing/NSplitCheltDB.h"
#include "accounting/closing/SplitCheltFrm.h"
#include "accounting/expertise/ExpertFrm.h"
#include "accounting/expertise/NExpertDB.h"
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/treasury/TrezorFrm.h"
#include "accounting/charts/NContTDB.h"
#include "accounting/charts/NSitFinDB.h"
#include "accounting/notes/NRegDB.h"
#include "accounting/notes/NRegOSSDB.h"
#include "documents/RegOSSFrm.h"
#include "accounting/payments/NElementeDB.h"
#include "accounting/payments/PlatiFrm.h"
#include "accounting/treasury/NPlatiDB.h"
#include "agent/Sincronizari.h"
#include "assets/ParcAutoDB.h"
#include "assets/UtilajeDB.h"
#include "crm/MarketingDB.h"
#include "crm/NDocumenteDB.h"
#include "documents/CfgTableEdit.h"
#include "sales/creditnotes/ClaseDiscFrm.h"
#include "sales/creditnotes/NClaseDiscDB.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NoteCreditFrm.h"
#include "documents/NCustomFormDB.h"
#include "documents/NavigatorDoc.h"
#include "documents/imports/DVIFrm.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrm.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/SelLookUpFrm.h"
#include "nomenclatures/NLookupViews.h"
#include "nomenclatures/NomenclatureModules.h"
#include "pricing/NDiscountDB.h"
#include "pricing/NPromoDB.h"
#include "pricing/NTaxeDB.h"
#include "pricing/NVoucherDB.h"
#include "sales/offers/OfertaFrm.h"
#include "sales/orders/ComandFrm.h"
#include "sales/contracts/NContractDB.h"
#include "sales/orders/NComandDB.h"
#include "sales/supply/GenCmdF.h"
#include "sales/supply/NPreComandaDB.h"
#include "sales/supply/PreComandaFrm.h"
#include "production/recipes/NClaseArtSDB.h"
#include "production/RaportPDB.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/emulation/EmulareCMFrm.h"
#include "retail/touchpos/VPosDB.h"
#include "retail/touchpos/VPosXFrm.h"
#include "retail/fiscal/NCaseMarcatDB.h"
#include "production/recipes/NLocMuncaDB.h"
#include "session/ConstGlobals.h"
#include "session/ConstanteFrm.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/costing/ProiectFrm.h"
#include "production/data/NLansareDB.h"
#include "production/launch/LansareFrm.h"
#include "production/recipes/NClaseIntDB.h"
#include "production/recipes/NClaseIntFrm.h"
#include "production/recipes/NClaseProdDB.h"
#include "production/recipes/ClaseProdFrm.h"
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/OperatiiFrm.h"
#include "production/recipes/TipLucrariFrm.h"
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/TarifeManFrm.h"
#include "production/scheduling/LocMuncaFrm.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/Curieri.h"

namespace
{
// The data modules of the folders without a registration routine of their own, by class name.
void RegisterSystemModules()
{
    // Each module goes in with its class name as text, the global pointer variable for its
    // instance and its Make function. The compiler does not compare the text with the class, so a
    // renamed class needs its text changed by hand.
    RegisterModuleClass("TDBMarketing", DBMarketing, &TDBMarketing::Make);
    RegisterModuleClass("TDBOportunitati", DBOportunitati, &TDBOportunitati::Make);
    RegisterModuleClass("TDBDocumente", DBDocumente, &TDBDocumente::Make);
    RegisterModuleClass("TParcAutoDB", ParcAutoDB, &TParcAutoDB::Make);
    RegisterModuleClass("TDBUtilaje", DBUtilaje, &TDBUtilaje::Make);
    // ConstDB is also the pointer that OpenConstEditor allocates and releases around the editing
    // of one constant.
    RegisterModuleClass("TConstDB", ConstDB, &TConstDB::Make);
    RegisterModuleClass("TDBNContS", DBNContS, &TDBNContS::Make);
    RegisterModuleClass("TDBNContT", DBNContT, &TDBNContT::Make);
    RegisterModuleClass("TSitFinDB", SitFinDB, &TSitFinDB::Make);
    RegisterModuleClass("TElementeDB", ElementeDB, &TElementeDB::Make);
    RegisterModuleClass("TRegDB", RegDB, &TRegDB::Make);
    RegisterModuleClass("TRegOSSDB", RegOSSDB, &TRegOSSDB::Make);
    // The Inregistreaza routines take no arguments here: what they register is decided in their
    // own units, so look there before adding a line for one of their classes.
    InregistreazaRegOSS();
    RegisterModuleClass("TClaseArtSDB", ClaseArtSDB, &TClaseArtSDB::Make);
    RegisterModuleClass("TClaseProdDB", ClaseProdDB, &TClaseProdDB::Make);
    // Edit forms are registered with a function that builds the form for the owner it is given.
    // The lambda captures nothing and creates no form now; one exists only after the function is
    // called.
    RegisterEditFormClass("TFrmClaseProd", [](TComponent *o) -> TComponent * { return new TFrmClaseProd(o); });
    RegisterModuleClass("TClaseIntDB", ClaseIntDB, &TClaseIntDB::Make);
    RegisterEditFormClass("TFrmClaseInt", [](TComponent *o) -> TComponent * { return new TFrmClaseInt(o); });
    RegisterModuleClass("TProdCompDB", ProdCompDB, &TProdCompDB::Make);
    InregistreazaRetete();
    InregistreazaLucrariAuto();
    InregistreazaOperatii();
    RegisterModuleClass("TTarifeManDB", TarifeManDB, &TTarifeManDB::Make);
    RegisterEditFormClass("TFrmTarifeMan", [](TComponent *o) -> TComponent * { return new TFrmTarifeMan(o); });
    RegisterModuleClass("TProiectDB", ProiectDB, &TProiectDB::Make);
    // Some units need both a module line and a routine call, as here: the line covers the data
    // module, the routine what the unit adds itself.
    InregistreazaProiecte();
    RegisterModuleClass("TLansareDB", LansareDB, &TLansareDB::Make);
    InregistreazaLansari();
    RegisterModuleClass("TLocMuncaDB", LocMuncaDB, &TLocMuncaDB::Make);
    InregistreazaLocMunca();
    RegisterModuleClass("TPromoDB", PromoDB, &TPromoDB::Make);
    RegisterModuleClass("TVoucherDB", VoucherDB, &TVoucherDB::Make);
    RegisterModuleClass("TDBTaxe", DBTaxe, &TDBTaxe::Make);
    RegisterModuleClass("TDiscountDB", DiscountDB, &TDiscountDB::Make);
    RegisterModuleClass("TCustomFormDB", CustomFormDB, &TCustomFormDB::Make);
    RegisterModuleClass("TTransfDB", TransfDB, &TTransfDB::Make);
    InregistreazaTransferuri();
    RegisterModuleClass("TTrezorDB", TrezorDB, &TTrezorDB::Make);
    RegisterModuleClass("TIntrariDB", IntrariDB, &TIntrariDB::Make);
    InregistreazaIntrari();
    RegisterEditFormClass("TFrmIntrari", [](TComponent *o) -> TComponent * { return new TFrmIntrari(o); });
    RegisterModuleClass("TDVIDB", DVIDB, &TDVIDB::Make);
    // This unit has two routines besides its module line, and both have to be called.
    InregistreazaDVI();
    InregistreazaFrmDVI();
    RegisterModuleClass("TIesiriDB", IesiriDB, &TIesiriDB::Make);
    InregistreazaIesiri();
    RegisterEditFormClass("TFrmIesiri", [](TComponent *o) -> TComponent * { return new TFrmIesiri(o); });
    RegisterModuleClass("TDBNc", DBNc, &TDBNc::Make);
    InregistreazaNC();
    RegisterModuleClass("TExpertDB", ExpertDB, &TExpertDB::Make);
    InregistreazaExpert();
    RegisterModuleClass("TSplitCheltDB", SplitCheltDB, &TSplitCheltDB::Make);
    InregistreazaFrmSplitChelt();
    RegisterModuleClass("TPlatiDB", PlatiDB, &TPlatiDB::Make);
    InregistreazaEPlati();
    RegisterModuleClass("TComandDB", ComandDB, &TComandDB::Make);
    // the edit forms and modules of the document kinds a new document opens in, by name as by type
    RegisterEditFormClass("TFrmComenzi", [](TComponent *o) -> TComponent * { return new TFrmComenzi(o); });
    // the supplier-order generator, in supplier-order mode as the pre-order form opens it
    RegisterEditFormClass("TGenComFurn", [](TComponent *o) -> TComponent * { return new TGenComFurn(o); });
    // The modules TExpertDB, TDBNc and TTrezorDB are registered further up, apart from these
    // forms, so a change to one of these areas touches two places in the list.
    RegisterEditFormClass("TFrmExpert", [](TComponent *o) -> TComponent * { return new TFrmExpert(o); });
    RegisterEditFormClass("TFrmNc", [](TComponent *o) -> TComponent * { return new TFrmNc(o); });
    RegisterEditFormClass("TFrmTrezor", [](TComponent *o) -> TComponent * { return new TFrmTrezor(o); });
    RegisterModuleClass("TDBRaportP", DBRaportP, &TDBRaportP::Make);
    RegisterEditFormClass("TFrmRaportP", [](TComponent *o) -> TComponent * { return new TFrmRaportP(o); });
    RegisterModuleClass("TEmulareDB", EmulareDB, &TEmulareDB::Make);
    RegisterEditFormClass("TEmulareFrm", [](TComponent *o) -> TComponent * { return new TEmulareFrm(o); });
    RegisterModuleClass("TVPosDB", VPosDB, &TVPosDB::Make);
    RegisterEditFormClass("TVPosXFrm", [](TComponent *o) -> TComponent * { return new TVPosXFrm(o); });
    InregistreazaVPos();
    // Two modules come first and their two forms after them, in the opposite order; check the
    // names rather than the positions when editing these four lines.
    RegisterModuleClass("TNoteCreditDB", NoteCreditDB, &TNoteCreditDB::Make);
    RegisterModuleClass("TPreComandaDB", PreComandaDB, &TPreComandaDB::Make);
    RegisterEditFormClass("TFrmPreComanda", [](TComponent *o) -> TComponent * { return new TFrmPreComanda(o); });
    RegisterEditFormClass("TFrmNoteCredit", [](TComponent *o) -> TComponent * { return new TFrmNoteCredit(o); });
    RegisterModuleClass("TClaseDiscDB", ClaseDiscDB, &TClaseDiscDB::Make);
    RegisterEditFormClass("TClaseDiscFrm", [](TComponent *o) -> TComponent * { return new TClaseDiscFrm(o); });
    InregistreazaCaseMarcat();
}
// The price take-over reads the session's constants object, when the session has one.
void InstallConstanteSesiune()
{
    // The lambda captures nothing and looks at KConst at each call. It can therefore be installed
    // before the constants holder exists, and it follows the pointer if another holder is put
    // there later.
    Tarvolin_ConstantaSesiune = [](const String &Simbol, String &Valoare)
    {
        // Without a holder Valoare is left as the caller passed it, and the false result tells the
        // caller to use its own source.
        if (!KConst)
            return false;
        // The second argument asks for silence, so a missing or empty constant raises no dialog in
        // the middle of a take-over. The true result below means that a session answered, not that
        // the constant was found.
        Valoare = KConst->GetConstObj(Simbol, true)->AsString();
        return true;
    };
}
} // namespace

// Runs the installers one after another, without a guard against a second call, so it belongs once
// at the start of the program.
void InstallSystemHooks()
{
    // The framework comes first here, as its entries do in SystemHookList.
    InstallFrameworkHooks();
    // system units add their registration routines here as they are built
    InstallLookupViewsHooks();
    InstallConstGlobalsHooks();
    // The nomenclature modules have a registration routine of their own, which is why they do not
    // appear in RegisterSystemModules.
    RegisterNomenclatureModules();
    RegisterSystemModules();
    InstallConstanteFrm();
    InstallExtensiiHooks();
    // Only sets the hook; no constant is read at this point, so neither a connection nor a holder
    // is needed yet.
    InstallConstanteSesiune();
    // From here on the document units are registered, with the document navigator installed after
    // them.
    InregistreazaComenziDoc();
    InregistreazaOferteDoc();
    InregistreazaContracteDoc();
    InregistreazaNoteCreditDoc();
    InstallNavigatorDocumente();
}

namespace
{
// Makes a test that is evaluated when called, not when built: an entry made while the hook was
// empty answers true once the hook is set. It works for whatever converts to bool, such as a
// function pointer or a std::function.
template <class F>
std::function<bool()> Set(const F& f)
{
    // The hook is captured by reference, so it must outlive the returned function. Pass global or
    // static hook variables; a temporary would leave the function reading a dead object.
    return [&f] { return bool(f); };
}

// An entry for a hook that has an installing unit: the installer is named and the waiting text
// stays empty.
TQlvHookInfo By(const char* Name, const char* Installer, std::function<bool()> IsSet)
{
    // The values are matched to the fields by position. Installer and waiting text are both
    // strings, so swapping them would still compile and would report the hook wrongly.
    return {Name, Installer, String(), std::move(IsSet)};
}

// The counterpart of By, for a hook still without an installer: the third field says what it waits
// for, and the installer stays empty.
TQlvHookInfo Waits(const char* Name, const char* Waiting, std::function<bool()> IsSet)
{
    return {Name, String(), Waiting, std::move(IsSet)};
}

} // namespace

// Builds a new list at each call and may be called before or after InstallSystemHooks; just the
// answers of the tests differ.
std::vector<TQlvHookInfo> SystemHookList()
{
    // Starting from the framework's list keeps its entries in front, with the five entries of this
    // unit after them.
    std::vector<TQlvHookInfo> l = FrameworkHookList();
    // units of the system library not built yet (direct calls once they are)
    const std::vector<TQlvHookInfo> own = {
        // the framework, reaching the nomenclatures
        By("TFrmSelLookUp::ConnectView", "nomenclatures/NLookupViews", Set(TFrmSelLookUp::ConnectView)),
        // the framework, reaching the session's constants
        By("QlvMacheteCod", "session/ConstGlobalsMachete", Set(QlvMacheteCod)),
        By("Tarvolin_ConstantaSesiune", "session/SystemHooks", Set(Tarvolin_ConstantaSesiune)),
        // the shared tools, reaching the couriers' web clients
        Waits("CreeazaFanCourier", "the courier integrations", Set(CreeazaFanCourier)),
        Waits("CreeazaTransilvaniaPost", "the courier integrations", Set(CreeazaTransilvaniaPost)),
    };
    // The entries are copied, tests included; the copied tests still refer to the same hook
    // variables, so they stay valid after the local list is gone.
    l.insert(l.end(), own.begin(), own.end());
    return l;
}
