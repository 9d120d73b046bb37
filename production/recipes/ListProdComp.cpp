// The compound-article sheet: its 32 columns, the recipe passed to the server and the list read back.
#include "production/recipes/ListProdComp.h"

#include "lists/Lista.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

namespace
{
// Declares the columns of a recipe's list document from a constant table, then has the server
// build the rows. MakeStructure adds the fields, sends the recipe's key through SetParamsOnServer
// and only then calls InitforDoc with the working table and the procedure. The key must be set
// before that sequence runs, because it is the only parameter sent.
struct TColoana
{
    const char *Nume, *Titlu;
    int32_t Latime; // 0: a number
};

// Fields are added in this order. The width also picks the type: UM with 100 becomes a string
// field of 100, Cant with 0 becomes a BCD number.
const TColoana kColoane[] = {
    {"DenArt", "Articol", 250}, {"UM", "UM", 100}, {"Cant", "Cant", 0}, {"Pret", "Pret", 0}, {"D1", "D1", 0},
    {"D2", "D2", 0}, {"D3", "D3", 0}, {"UM1", "UM specifica", 100}, {"CantUM1", "Cant UM specifica", 0},
    {"Atribut", "Atribut", 50}, {"IndexLocal", "Index materiale/reziduale", 0},
    {"ValMat", "Valoare materiale pe UM semifabricat", 0}, {"ValMan", "Valoare manopera pe UM semifabricat", 0},
    {"ValRegie", "Valoare regie pe UM semifabricat", 0}, {"Reteta", "Reteta asociata", 300},
    {"SectieExec", "Sectie", 300}, {"Ordine", "Index manopera", 0}, {"NrOp", "Nr operatie", 0},
    {"Operatie", "Operatie", 300}, {"LocMunca", "Loc de munca", 300}, {"DenTarif", "Denumire tarif", 300},
    {"tarif", "Tarif", 0}, {"tu", "Timp unitar", 0}, {"valoare", "Valoare", 0}, {"dsv", "DSV", 0},
    {"bps", "BPS", 0}, {"tpi", "TPI", 0}, {"obs", "Observatii", 250}, {"detalii", "Detalii", 0},
    {"tip", "Tip component", 300}, {"Proc", "Proc add/dim", 0}, {"ProcTransp", "Proc add/dim transp.", 0}};
} // namespace

TListProdComp::TListProdComp(int64_t aCodProdComp, TComponent *Sender, int32_t aId)
{
    // The key and the id are stored before CreeazaLista, so whatever that call sets off already
    // finds them.
    CodProdComp = aCodProdComp;
    CodDoc = aCodProdComp;
    Id = aId;
    UseFrame(nullptr);
    CreeazaLista(aId, Sender);
}

bool TListProdComp::MakeStructure()
{
    // Without a list nothing is declared and the server is not called.
    if (!Lista)
        return false;
    Lista->IsDocument = true;
    for (const TColoana &c : kColoane)
        Lista->AddField(c.Nume, c.Titlu, c.Latime ? ftString : ftBCD, c.Latime, {ctStandard});
    // The key goes over the same connection that InitforDoc uses below, so anything the package
    // keeps for the session is there when PROCESSLIST runs.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_ARTCOMP", "PKG_LIST_BASE_PRODCOMP.PROCESSLIST",
                             String(), true);
}

void TListProdComp::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_PRODCOMP.SETPARAMS", {CodProdComp}, Qlv32_MainSQLConnection);
}
