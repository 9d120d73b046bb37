/*
 * Defines the process-wide session variables and fixed label tables, and builds and releases the
 * lists behind some of them. A file-local object runs the initialization during static
 * construction and the finalization at process exit, while a counter and a flag turn repeated
 * calls into no-ops. Once finalized, the lists are null and are not built again. Two lookups turn
 * codes into display text: an invoice kind through the text templates, a document through a call
 * to the server.
 */
#include "session/ConstGlobals.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "platform/rtl/Classes.h"

#include <memory>

// Names is indexed by the TTipCasa value, so its order must follow the enumeration: 4 gives
// "Datecs", while -1 and 26 are out of range and give an empty string. The array size comes from
// TTipCasaCount, so raising the count without adding a name here would leave a null pointer in the
// last slot.
String TipCasaName(int32_t Tip)
{
    static const char *const Names[TTipCasaCount] = {
        "Nedefinita",    "Sapel",      "Optima",  "Optimus",     "Datecs",      "EURO",    "Optima715",
        "RomPos2000",    "Optima38T",  "Activa",  "PosuriAnzi",  "Aclas",       "Partner", "XKube",
        "DatecsPos",     "Optima1020", "Incotex", "Partner600",  "SuccesM",     "Eltrade", "DatecsJurnalElectronic",
        "CustomBigPLUS", "PosAnziJE",  "KubeJE",  "TremolPrint", "ServerTremol"};
    if (Tip < 0 || Tip >= TTipCasaCount)
        return String();
    return String::fromLatin1(Names[Tip]);
}

const String TipOperatieMF[13] = {String(),
                                  "Intrare in firma",
                                  "Transfer intre gestiuni",
                                  "Modificare de pret",
                                  "Casare",
                                  "Vanzare",
                                  "Reevaluare - valoare MF",
                                  "Reevaluare - amortizare prec",
                                  "Marire de stoc",
                                  "Modificare gestiune",
                                  "Modificare centru de cost",
                                  "Modificare tip contabil",
                                  "Punere in functiune"};

const String TipuriPlati[8] = {String(), "...nedefinit...", "Numerar",    "Ordin Plata",
                               "Cec",    "Bilet la Ordin",  "Compensare", "Majorari"};

// Entries 5 and 7 read the same on purpose: two distinct treatments.
const String TipTVAFactIes[9] = {String(),
                                 "taxare normala",
                                 "taxare inversa",
                                 "tranzactie triunghiulara",
                                 "locul livrarii/prestarii in afara Romaniei",
                                 "intracom.,scutit",
                                 "cu drept de ded.(lit.a/d)",
                                 "intracom.,scutit",
                                 "cu drept de ded.(lit.b/c)"};

// Entries 9 and 13 are unassigned slots and keep their filler text.
const String ModeleCasaEuro[19] = {String(),
                                   "Euro 2000 M Alpha.......2400 PLUs",
                                   "Euro 2000 T Alpha........2400 PLUs",
                                   "Euro 1000 M Alpha.......1000 PLUs",
                                   "Euro 1000 T Alpha........1000 PLUs",
                                   "Euro 2000 M Alpha.......10000 PLUs",
                                   "Euro 2000 T Alpha....... 10000 PLUs",
                                   "Euro 2000 TE Alpha.......2400 PLUs",
                                   "Euro 2000 TE.................6000 PLUs",
                                   "................. nealocat ......................",
                                   "Euro 2500 T...................9000 PLUs",
                                   "Euro 500 ..................... 2100 PLUs",
                                   "Euro 500 .....................10000 PLUs",
                                   "....................................",
                                   "Euro 500 TX Handy ......1800 PLUs",
                                   "Euro 500 TX Handy ......10000 PLUs",
                                   "Euro 2100  --  catre driver pleaca 23",
                                   "Euro 100T  -- catre driver pleaca 26",
                                   "Euro 200TX -- catre driver pleaca 30"};

const TG_RGB TG_Color[7] = {{225, 6, 6},     {249, 68, 68},   {250, 75, 75},  {253, 164, 111},
                            {252, 224, 116}, {253, 233, 151}, {254, 245, 214}};

TAnLunaObj *g_AnLuna = nullptr;
bool g_ForceLuna = false;
double ZiuaDeAZI = 0;
bool g_IsMaster = false;
String g_sDenCalc;
String g_TemporaryPermission;
bool g_OperatorSpecialDeleg = false;
bool g_OperatorSpecialDisc = false;
bool g_OperatorSpecialCC = false;
bool AccesImportDate = false;
int64_t g_SubunitateDoc = 0;
int64_t g_DoarStocDinGestiunea = 0;
int64_t g_PartDocRosu = 0;
int64_t g_TipDocImportat = 0;
int64_t g_SubunitDocRosu = 0;
int64_t g_SubunitateDefault = 0;
String g_denSubunitateDefault;
int64_t g_GestPrincipala = 0;
bool g_IsFirmaQlvRetail = false;
int64_t g_PostQlvRetail = 0;
bool g_SplitTVAFirma = false;
TDataSet *InfoSubunitate = nullptr;
TStringList *ListaSubunitati = nullptr;
TStringList *ListaGestiuni = nullptr;
TStringList *ListaConturi = nullptr;
int64_t g_TipIesire = 0, g_TipMiscareInterna = 0, g_TipComanda = 0, g_TipOferta = 0, g_TipDocCasaBanca = 0;
int64_t DocATASATE_LastTipDoc = -1, DocATASATE_LastCodDoc = -1, DocATASATE_NrDocumente = 0;
int64_t EXPERTIZE_LastTipDoc = -1, EXPERTIZE_LastCodDoc = -1, EXPERTIZE_NrDocumente = 0, EXPERTIZE_Codanaliza = 0;
bool Quelvar_SkipJurnal = false, Quelvar_JurnalSlim = false, Quelvar_InInchideri = false, SafeMODE_JurnRefac = false,
     Quelvar_ListaDinDepozit = false, FreeListConfig = false;
double g_ProcTVADoc = -1.0;
bool flgSkipValidSerii = false;
String g_sDate_RowSetSize, g_sListe_RowSetSize, g_sDB, g_SetDefName;
TStringList *g_ListaMailuri_SMS = nullptr;
tInfoAgenda *InfoAgenda = nullptr;
TDataSet *dsServMail = nullptr;
TConexiuniRetail *ConexiuniRetail = nullptr;
TStringList *ModuriPlataCase = nullptr;

namespace
{
int StartCounter = 0;
bool Finalized = false;

struct UnitLifetime
{
    UnitLifetime() { ConstGlobalsInitialization(); }
    ~UnitLifetime() { ConstGlobalsFinalization(); }
};
// Defined after the globals above, so it is destroyed before them. Finalization can therefore
// still clear the String variables; moved above them, it would touch strings that are already
// gone.
UnitLifetime unitLifetime;
} // namespace

// Only the first call builds the lists. The counter is not a reference count: nothing lowers it,
// so the first finalization releases everything, however many starts came before.
void ConstGlobalsInitialization()
{
    if (StartCounter++ != 0)
        return;
    SetModuriPlataCase();
    ListaGestiuni = new TStringList();
    ListaSubunitati = new TStringList();
    ListaConturi = new TStringList();
    g_ListaMailuri_SMS = new TStringList();
}

// Does nothing before the first start or after an earlier finalization. The pointers are set to
// null as they are released, so code that runs later in the shutdown and tests them, as SetSubunit
// does with ListaSubunitati, doesn't reach a deleted list.
void ConstGlobalsFinalization()
{
    if (StartCounter == 0 || Finalized)
        return;
    Finalized = true;
    ElibereazaModuriPlataCase();
    delete ListaGestiuni;
    ListaGestiuni = nullptr;
    delete ListaSubunitati;
    ListaSubunitati = nullptr;
    delete ListaConturi;
    ListaConturi = nullptr;
    if (g_ListaMailuri_SMS)
    {
        // The records belong to this list, so they are deleted while the list can still hand them
        // out. The cast relies on the list holding tInfoAgenda objects and nothing else.
        for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
            delete static_cast<tInfoAgenda *>(g_ListaMailuri_SMS->Objects(i));
        delete g_ListaMailuri_SMS;
        g_ListaMailuri_SMS = nullptr;
    }
    // Only cleared: unlike the records of the list, nothing is deleted through this pointer here.
    InfoAgenda = nullptr;
    FreeServMail();
    delete ConexiuniRetail;
    ConexiuniRetail = nullptr;
    g_sDenCalc.clear();
    g_denSubunitateDefault.clear();
    g_sDate_RowSetSize.clear();
    g_sListe_RowSetSize.clear();
    g_sDB.clear();
    g_SetDefName.clear();
}

// The "~" goes in front even when a template is null, which then gives just "~". Kind 0 gives an
// empty string, and a number without a case, such as 4 or 17, gives "~?". For the kinds that read
// a template, Ml3 or Ml4 must already exist, because only the single template is tested for null.
String GetTipFactura(int32_t Tip, bool Arenda)
{
    auto t = [](TmlText *m) { return String("~") + (m ? m->Text() : String()); };
    switch (Tip)
    {
    case 0:
        return String();
    case 1:
        return t(Ml3->mlAbonament);
    case 2:
    case 3:
        return t(Ml3->mlLeasing);
    case 5:
        return t(Ml3->mlNotaCredit);
    case 7:
        return t(Ml3->mlCasaMarcat);
    case 8:
        return t(Ml3->mlCantar);
    case 9:
        return t(Ml3->mlInAsteptare);
    case 11:
        return t(Ml3->mlBcar);
    case 12:
        return t(Ml3->mlAvansComanda);
    case 13:
        return t(Ml3->mlInventar);
    case 14:
        return t(Ml3->mlCustodie);
    case 15:
        return t(Ml4->mlMajorari);
    case 16:
        return t(Ml4->mlAvansContract);
    case 18:
        return t(Ml4->mlMateriiPrimeContract);
    case 19:
        return t(Ml4->mlGarantiiContract);
    case 20:
        // The one kind that looks at Arenda. With the flag set the text is fixed and doesn't
        // follow the interface language.
        return Arenda ? String("~ARENDA") : t(Ml4->mlPlataInNatura);
    default:
        return String("~?");
    }
}

// Needs the main connection; without it the answer is "?" and the server isn't asked. The first
// argument is passed as null, and the name is read from the first output value. Errors of the call
// are not caught here, so callers must be ready for them.
String GetDenumireDocument(int64_t CodDoc, int64_t TipDoc)
{
    String result = "?";
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (!c)
        return result;
    const auto out = TQlvSQLBulk(c).CallProc("PKG_LIST_BASE_UTILS.GETDENDOC", {TQlvSQLValue::Null(), CodDoc, TipDoc});
    // An empty output list keeps "?", while a null first value becomes an empty string. The two
    // cases stay distinguishable for the caller.
    if (!out.empty())
        result = out[0] ? *out[0] : String();
    return result;
}

// cmdtools
#include "session/ConstGlobalsUM.h"
bool g_SkipCereUM1 = false;
