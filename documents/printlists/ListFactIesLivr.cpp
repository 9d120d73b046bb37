// Delivery dispositions: the stock positions each line of a document is delivered from; and the deliveries
// whose stock is not resolved yet.
#include "documents/printlists/ListFactIes.h"
#include "documents/printlists/ListFactIesComun.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListUtils.h"
#include "lists/ListeFP.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

using listfacties::AdaugaColoane;
using listfacties::TColoana;

namespace
{
// The rows marked 'G' are the acquisition and registration prices and values and the PMP columns;
// the sale price and sale value stay 'S' and show to everyone. A new column that reveals a cost
// needs 'G', or a user without "BLIND" will see it. The order here is the order in which the
// fields are added to the list.
const TColoana ColoaneLivr[] = {
    {"ART", "Articol", ftString, 200, 'S'},
    {"UM", "UM", ftString, 100, 'S'},
    {"CANTDOC", "Cant Doc ", ftBCD, 0, 'S'},
    {"CANTLIVR", "Cant", ftBCD, 0, 'S'},
    {"PACH", "Pret Achizitie", ftBCD, 0, 'G'},
    {"PINREG", "Pret Inregistrare", ftBCD, 0, 'G'},
    {"PVANZ", "Pret vanzare", ftBCD, 0, 'S'},
    {"VALACH", "Val. Achizitie", ftBCD, 0, 'G'},
    {"VALINREG", "Val. Inregistrare", ftBCD, 0, 'G'},
    {"VALVANZ", "Val. vanzare", ftBCD, 0, 'S'},
    {"GESTIUNE", "Gestiune", ftString, 100, 'S'},
    {"GESTORIG", "Gestiune origine", ftString, 100, 'S'},
    {"LOCATIE", "Locatie", ftString, 100, 'S'},
    {"NRLIVR", "Nr Doc Livr.", ftBCD, 0, 'S'},
    {"DATALIVR", "Data Doc Livr.", ftTimeStamp, 0, 'S'},
    {"DENCARNET", "Denumire Doc Livr.", ftString, 50, 'S'},
    {"SIMBCARNET", "Simbol Doc Livr.", ftString, 10, 'S'},
    {"SERCARNET", "Serie Doc Livr.", ftString, 10, 'S'},
    {"ObsLivr", "Obs doc livr", ftString, 120, 'S'},
    {"GAR", "Luni Garantie", ftBCD, 0, 'S'},
    {"DATAEXP", "Data exp.", ftString, 120, 'S'},
    {"DATAPROD", "Data prod.", ftString, 120, 'S'},
    {"CODINTERN", "Cod intern", ftString, 100, 'S'},
    {"CODEXTERN", "Cod extern", ftString, 100, 'S'},
    {"DENCLASAA", "Clasa Articole", ftString, 100, 'S'},
    {"SIMBCLASAA", "Simb Clasa Articole", ftString, 50, 'S'},
    {"MASA", "Masa", ftBCD, 0, 'S'},
    {"VOLUM", "Volum", ftBCD, 0, 'S'},
    {"PRODUCATOR", "Producator", ftString, 100, 'S'},
    {"FURNIZOR", "Furnizor", ftString, 100, 'S'},
    {"ARTFURN", "Articol la furnizor", ftString, 200, 'S'},
    {"UM1", "UM specifica", ftString, 100, 'S'},
    {"UM2", "UM alternativa", ftString, 100, 'S'},
    {"CANT1", "Cant UM specifica", ftBCD, 0, 'S'},
    {"CANT2", "Cant UM alternativa", ftBCD, 0, 'S'},
    {"TIPSERIE", "Tip serie", ftString, 50, 'S'},
    {"SERII", "Serii incl.cant.", ftString, 3200, 'S'},
    {"SER", "Serii", ftString, 3200, 'S'},
    {"SEROBS", "Serii - observatii", ftString, 3200, 'S'},
    {"SEROBSDIST", "Serii - obs.distincte", ftString, 3200, 'S'},
    {"CERTIFSER", "Certif.calitate", ftString, 3200, 'S'},
    {"CERTIFSERD", "Certif.calitate - data", ftString, 3200, 'S'},
    {"DENIOART", "Tip Contabil", ftString, 60, 'S'},
    {"SIMBCONT", "Cont", ftString, 100, 'S'},
    {"PREFIXDOC", "Prefix document", ftString, 3, 'S'},
    {"NRDOC", "Numar document", ftBCD, 0, 'S'},
    {"DATADOC", "Data document", ftTimeStamp, 0, 'S'},
    {"NRCERTIF", "Numar certificat", ftString, 3200, 'S'},
    {"PUMAXIMAL", "Pret maximal", ftBCD, 300, 'S'},
    {"D1", "D1", ftBCD, 0, 'S'},
    {"D2", "D2", ftBCD, 0, 'S'},
    {"D3", "D3", ftBCD, 0, 'S'},
    {"DENCLASEAS", "Clasificare statistica", ftString, 50, 'S'},
    {"NrCom", "Nr comanda", ftBCD, 0, 'S'},
    {"DataCom", "Data comanda", ftTimeStamp, 0, 'S'},
    {"ObsDoc", "Obs document", ftString, 200, 'S'},
    {"CUSTODIE", "Custodie", ftString, 2, 'S'},
    {"CentruCost", "Centru cost", ftString, 100, 'S'},
    {"PMP", "PMP", ftBCD, 0, 'G'},
    {"PMPVALUTA", "PMP valuta", ftBCD, 0, 'G'},
    {"PMPDOC", "PMP document", ftBCD, 0, 'G'},
    {"PMPVALUTADOC", "PMP valuta document", ftBCD, 0, 'G'},
    {"TIPLIVRARE", "Tip marfa", ftString, 100, 'S'},
    {"NIR", "NIR pozitii de intrare", ftString, 3200, 'S'},
};

// All seven columns are 'S', so nothing in this list depends on the "BLIND" right. It carries no
// price or value; adding one would mean choosing its kind with care.
const TColoana ColoaneLivrNerez[] = {
    {"SERIEFACTURA", "SERIE FACTURA", ftString, 20, 'S'},
    {"NRFACTURA", "NR.FACTURA", ftBCD, 0, 'S'},
    {"DENOBIECT", "Articol", ftString, 200, 'S'},
    {"CANT", "Cant Doc ", ftBCD, 0, 'S'},
    {"DENUM", "UM", ftString, 100, 'S'},
    {"CLIENT", "CLIENT", ftString, 200, 'S'},
    {"COMANDA", "COMANDA", ftString, 100, 'S'},
};
} // namespace

// Adds the fixed table first and the AddColoaneUMAmb columns after it, so the fixed fields keep
// their places whatever that call adds.
void AddFieldsLivrDoc(TQlvLista *Lista)
{
    AdaugaColoane(Lista, ColoaneLivr);
    AddColoaneUMAmb(Lista, "Cant.");
}

// The base is built through its TFaraInit constructor, which leaves the set-up to InitFaraFactura
// in the body. That lets this class pass its own list id, taken from GetIdListaDispLivr for the
// document type. A CodGest of -1, as ListeazaLivrare passes, stands for all the warehouses on one
// list.
TListDispLivr::TListDispLivr(int64_t aCodDoc, int64_t aCodGest, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                             TQlvListeDoc *aFrame)
    : TListFactIes(TFaraInit{}), CodGest(aCodGest)
{
    InitFaraFactura(aCodDoc, aTipDoc, GetIdListaDispLivr(aTipDoc), Sender, aQuietMode, aFrame);
}

// Inputs and outputs have separate server packages, and only the output one takes the DoarInRosu
// flag, sent as a number. MakeStructureX picks its PROCESSLIST by the same EsteIntrare test; the
// two choices must stay in step, or the list would run in a package that was never given this
// document.
void TListDispLivr::SetParamsOnServer()
{
    if (EsteIntrare(TipDoc))
        qlvtools::CallProc("PKG_LIST_BASE_LIVRINTRDOC.SETPARAMS", {CodDoc, CodGest}, Conn());
    else
        qlvtools::CallProc("PKG_LIST_BASE_LIVRDOC.SETPARAMS", {CodDoc, CodGest, int64_t(BolToInt(DoarInRosu))}, Conn());
}

// Builds the list in a fixed order: server parameters, fixed columns, dynamic columns for outputs,
// header parameters, and InitforDoc last, when the structure is complete.
bool TListDispLivr::MakeStructureX()
{
    const bool intrare = EsteIntrare(TipDoc);
    Lista->IsDocument = true;
    SetParamsOnServer();
    AddFieldsLivrDoc(Lista);
    if (!intrare)
        Lista->AddFieldFromTmpDinamicCols(Qlv32_MainSQLConnection);
    // Old parameters go before new ones are added, so nothing from an earlier build stays in the
    // header.
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    // An input's code is no output's: looking it up among the outputs would print another partner's balances
    // and mail that partner's addresses.
    if (intrare)
        Lista->AddParam("FILTRU", String());
    else
        TListFactIes::AdaugaParametri(*Lista);
    // Both directions use the same TMP_LIST_LIVR table and differ in the package that processes
    // it. The result tells the caller whether the list can be printed.
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_LIVR",
                             intrare ? "PKG_LIST_BASE_LIVRINTRDOC.PROCESSLIST" : "PKG_LIST_BASE_LIVRDOC.PROCESSLIST",
                             String(), true);
}

// There is no document code here: the list covers many deliveries, and the caller chooses the list
// id. The id, quiet mode and frame are stored before CreeazaLista runs.
TListLivrNerez::TListLivrNerez(TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
{
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

// No parameters are sent to the server first, unlike in TListDispLivr, because the list is not
// tied to one document or warehouse.
bool TListLivrNerez::MakeStructure()
{
    Lista->IsDocument = true;
    AdaugaColoane(Lista, ColoaneLivrNerez);
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_LN", "PKG_LIST_BASE_LIVRNEREZ.PROCESSLIST", String(),
                             true);
}
