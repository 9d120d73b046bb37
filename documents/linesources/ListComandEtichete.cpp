// The order's label lists (articles, an internal order's materials and labour), the rent-a-car order's state and
// the vehicle-service order: their columns and server packages; the label and state lists print as the order list.
#include "documents/linesources/ListComand.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

#include <exception>

namespace
{
// One column of a list as the tables below write it: field name, heading, one type letter and a
// width. In these tables only text columns carry a width; numbers, dates and pictures pass 0.
struct TCol
{
    const char *Nume, *Titlu;
    char Tip; // S text, N number, D date-time, B picture
    int32_t Latime;
};

// Adds the entries in the order given, after whatever the list already has, so an AdaugaColoane
// can call it several times and build one set of columns from pieces.
void Declara(TQlvLista *Lista, std::initializer_list<TCol> Coloane)
{
    for (const TCol &c : Coloane)
    {
        // A letter other than S, D or B falls through to ftBCD, so a mistyped one gives a numeric
        // column and no error. The entry DataCmdInt with 'D' and 0 becomes an ftTimeStamp of width
        // 0, An with 'S' and 2 an ftString of width 2.
        const TFieldType tip = c.Tip == 'S' ? ftString : c.Tip == 'D' ? ftTimeStamp : c.Tip == 'B' ? ftBlob : ftBCD;
        Lista->AddField(c.Nume, c.Titlu, tip, c.Latime, {ctStandard});
    }
}

// The firm's system id for the server session; a failure leaves the list to open without it.
void SetFirmaID(const String &Value)
{
    // Covers only this server call: the callers evaluate SysIDFirma before entering, so an
    // exception from there still leaves MakeStructure.
    try
    {
        qlvtools::CallProc("PKG_GLOBALS.SETFIRMA_ID", {Value}, Qlv32_MainSQLConnection);
    }
    catch (const std::exception &e)
    {
        qlvdata::TraceMsg("PKG_GLOBALS.SETFIRMA_ID: " + String::fromUtf8(e.what()), "");
    }
}

// The columns the internal-order label lists share after their first ones.
const TCol kCmdInt[] = {{"An", "An (prescurtat)", 'S', 2},       {"Formatie", "Formatie comanda interna", 'S', 30},
                        {"DataCmdInt", "Data comanda interna", 'D', 0}, {"Gest", "Simbol gestiune", 'S', 100},
                        {"Sapt", "Saptamana", 'N', 0},           {"Schimb", "Schimb", 'N', 0}};
} // namespace

// The package name comes from the virtual Pachet(), so the material and labour labels reuse this
// body; for materials the call is PKG_LIST_BASE_COMETICHETEMAT.SETPARAMS. If that call throws, the
// firm id is not sent and the exception goes on to the caller.
void TListComEtichete::SetParamsOnServer()
{
    qlvtools::CallProc(Pachet() + ".SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
    SetFirmaID(SysIDFirma(Qlv32_MainSQLConnection));
}

void TListComEtichete::AdaugaColoane()
{
    Declara(Lista, {{"ART", "Articol", 'S', 200},
                    {"CODCATALOG", "Cod de catalog", 'S', 20},
                    {"NUMARCOLET", "Numar colet", 'S', 20},
                    {"CLIENT", "Client", 'S', 100},
                    {"CODCLIENT", "Cod Client", 'S', 100},
                    {"CODCOLET", "Cod Colet", 'S', 10},
                    {"IDFirma", "ID Firma", 'S', 50},
                    {"NrComanda", "Numar Comanda", 'S', 20},
                    {"SediuClient", "Sediu Client", 'S', 100},
                    {"ObsComanda", "Observatii", 'S', 500},
                    {"PozaClient", "PozaClient", 'B', 0},
                    {"NrComandaInt", "Nr. comanda interna", 'N', 0},
                    {"CodIntern", "Cod intern articol", 'S', 100}});
    // An initializer_list cannot be made from an existing array, so the shared columns are
    // declared one at a time, each as a list of one. They land between CodIntern and CodExtern.
    for (const TCol &c : kCmdInt)
        Declara(Lista, {c});
    Declara(Lista, {{"CodExtern", "Cod extern articol", 'S', 100},
                    {"Nivel", "Nivel in proiect", 'N', 0},
                    {"AdresaClient", "Adresa client (sediu social)", 'S', 700},
                    {"Adresalivrare", "Adresa sediu de livrare", 'S', 700},
                    {"DenLaClient", "Denumire la client", 'S', 200},
                    {"D1", "D1", 'N', 0},
                    {"D2", "D2", 'N', 0},
                    {"D3", "D3", 'N', 0},
                    {"Cant", "Cantitate", 'N', 0},
                    {"IndexLocal", "Index local", 'N', 0},
                    {"IdentUnic", "Identificator unic produs", 'N', 0},
                    {"Contor", "Contor", 'S', 50}});
}

// Replaces the article labels' columns instead of extending them: the client and address columns,
// among others, are not declared here. A column added to the article labels reaches this list only
// if it is added here too, or to kCmdInt, which all three label lists use.
void TListComEticheteMat::AdaugaColoane()
{
    Declara(Lista, {{"ART", "Material", 'S', 200},
                    {"CODCATALOG", "Cod de catalog", 'S', 20},
                    {"NUMARCOLET", "Numar colet", 'S', 20},
                    {"CODCOLET", "Cod Colet", 'S', 10},
                    {"IDFirma", "ID Firma", 'S', 50},
                    {"NrComanda", "Numar Comanda", 'S', 20},
                    {"ObsComanda", "Observatii", 'S', 500},
                    {"NrComandaInt", "Nr. comanda interna", 'N', 0},
                    {"CodIntern", "Cod intern material", 'S', 100}});
    for (const TCol &c : kCmdInt)
        Declara(Lista, {c});
    Declara(Lista, {{"CodExtern", "Cod extern material", 'S', 100},
                    {"D1", "D1", 'N', 0},
                    {"D2", "D2", 'N', 0},
                    {"D3", "D3", 'N', 0},
                    {"Cant", "Cantitate", 'N', 0}});
}

// Leaves out NUMARCOLET, CODCOLET, IDFirma and D1 to D3, which the other two label lists declare,
// and puts the operation, workplace, tariff and time columns after the shared ones.
void TListComEticheteMan::AdaugaColoane()
{
    Declara(Lista, {{"ART", "Material", 'S', 200},
                    {"CODCATALOG", "Cod de catalog", 'S', 20},
                    {"NrComandaInt", "Nr. comanda interna", 'N', 0},
                    {"CodIntern", "Cod intern material", 'S', 100}});
    for (const TCol &c : kCmdInt)
        Declara(Lista, {c});
    Declara(Lista, {{"CodExtern", "Cod extern material", 'S', 100},
                    {"NrOp", "Numar operatie", 'N', 0},
                    {"Cant", "Cantitate", 'N', 0},
                    {"Operatie", "Operatie", 'S', 60},
                    {"LocMunca", "Loc munca", 'S', 250},
                    {"DenTarif", "Denumire tarif", 'S', 250},
                    {"Tarif", "Tarif", 'N', 0},
                    {"TU", "Timp unitar", 'N', 0},
                    {"Valoare", "Valoare", 'N', 0},
                    {"DSV", "DSV", 'N', 0},
                    {"BPS", "BPS", 'N', 0},
                    {"TPI", "TPI", 'N', 0},
                    {"Obs", "Observatii linie comanda interna", 'S', 450},
                    {"Detalii", "Detalii", 'S', 450}});
}

// Serves all three label lists: the derived classes change only Pachet, TabelaLucru and
// AdaugaColoane, while the sequence stays here. Parameters go first, then the fixed columns, then
// the attribute columns, and the list is opened last, with its fields complete.
bool TListComEtichete::MakeStructure()
{
    SetParamsOnServer();
    Lista->IsDocument = true;
    AdaugaColoane();
    // The function is passed no order code; the order reaches the package through SETPARAMS on the
    // same connection, so the count must be asked for after that call.
    const int64_t n = qlvtools::AsInt0(qlvtools::CallFunc(Pachet() + ".get_NrAtrib", {}, Qlv32_MainSQLConnection));
    Lista->CuColDinamice = true;
    // Runs from 1 to n inclusive: n = 2 adds DenAtrib_1, ValAtrib_1 and CodAtrib_1, then the same
    // three with _2, six columns in all. A count of 0 leaves the fixed columns alone.
    for (int64_t i = 1; i <= n; ++i)
    {
        const String k = IntToStr(i);
        Lista->AddField("DenAtrib_" + k, "Den.ATRIBUT" + k, ftString, 50, {ctStandard});
        Lista->AddField("ValAtrib_" + k, "Val.ATRIBUT" + k, ftString, 50, {ctStandard});
        Lista->AddField("CodAtrib_" + k, "Cod.ATRIBUT" + k, ftString, 50, {ctStandard});
    }
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, TabelaLucru(), Pachet() + ".PROCESSLIST", String(), true);
}

void TListCmdRACStare::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_COMREPRACDOC.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
    SetFirmaID(SysIDFirma(Qlv32_MainSQLConnection));
}

// This class derives from TListComand directly, so the label lists' Pachet and TabelaLucru do not
// exist here and the names are written out. All the columns are text, warranty and execution
// included, so the server must deliver those two as words or marks of at most 10 characters.
bool TListCmdRACStare::MakeStructure()
{
    SetParamsOnServer();
    Lista->IsDocument = true;
    Declara(Lista, {{"operatie", "Operatie", 'S', 200},
                    {"lucrare", "Lucrare", 'S', 200},
                    {"observatii", "Observatii", 'S', 500},
                    {"platitor", "Platitor", 'S', 300},
                    {"interventie", "Interventie", 'S', 300},
                    {"garantie", "Garantie", 'S', 10},
                    {"executat", "Executat", 'S', 10}});
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_CRS", "PKG_LIST_BASE_COMREPRACDOC.PROCESSLIST",
                             String(), true);
}

// The order is kept in CodComanda and CodDoc is not assigned here, so code for this list must read
// CodComanda. Id has to be set before CreeazaLista, which receives it.
TListComandaSA::TListComandaSA(int64_t aCodComanda, int64_t aCodPart, int64_t aCodSediu, TComponent *Sender,
                               int32_t aId, bool aQuietMode, TQlvListeDoc *aFrame)
    : CodSediu(aCodSediu), CodPart(aCodPart), CodComanda(aCodComanda)
{
    QuietMode = aQuietMode;
    Id = aId;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

// The three codes are matched by position: order, partner, location. All are int64_t, so swapping
// two would still compile.
void TListComandaSA::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_ComandSADOC.SETPARAMS", {CodComanda, CodPart, CodSediu},
                       Qlv32_MainSQLConnection);
}

bool TListComandaSA::MakeStructure()
{
    Lista->IsDocument = true;
    Declara(Lista, {{"LUCRARE", "Lucrare", 'S', 50},
                    {"OPERATIE", "Operatie", 'S', 60},
                    {"OBSERVATII", "Obs.", 'S', 500},
                    {"GARANTIE", "Garantie", 'S', 2},
                    {"DESCRIERE", "Descriere", 'S', 100},
                    {"DATAFIN", "Data finalizarii", 'D', 0},
                    {"TIP", "Tip operatie", 'S', 15},
                    {"EXECUTAT", "Executat", 'S', 2},
                    {"ARTICOL", "Articol", 'S', 200},
                    {"PU", "PU", 'N', 0},
                    {"CANTITATE", "Cant.", 'N', 0},
                    {"UM", "UM", 'S', 25},
                    {"VALOARE", "Valoare", 'N', 0},
                    {"TVA", "TVA", 'N', 0},
                    {"CLART", "Clasa articol", 'S', 50},
                    {"SIMBCLART", "Simbol clasa articol", 'S', 50},
                    {"MODINCHIDERE", "Mod inchidere", 'S', 20},
                    {"CODEXTERN", "Cod Extern ", 'S', 100}});
    // Must come before InitforDoc, which is given the procedure's name but none of the three
    // codes.
    SetParamsOnServer();
    IncarcaAdreseEmailSMS(Qlv_AGENDA, Qlv_Part, Qlv_Contact, Qlv_Pers, Qlv_Subunit, Qlv_Gest);
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_ComandSADoc", "PKG_LIST_BASE_ComandSADOC.PROCESSLIST",
                             String(), true);
}

// The document name is not used; the override lets a call through TListDoc reach the same printing
// as the overload without arguments.
bool TListComandaSA::ListareDetalii(const String &)
{
    return ListareDetalii();
}

bool TListComandaSA::ListareDetalii()
{
    // The zeros mean that no source document is handed to the dialog. FormatEticheta is read at
    // this moment, so a caller wanting labels sets it before printing.
    return listcomand::Tipareste(Lista, WallPaper, QuietMode, FormatEticheta, 0, 0);
}

bool TListComandaSA::DoListare()
{
    // The && stops at a list that did not open: nothing is printed and the result is false.
    return MakeStructure() && ListareDetalii();
}
