// The self-invoice of an input document.
#include "documents/inputs/ListFactIntr.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/ListaColumns.h"

#include "platform/rtl/SysUtils.h"

#include <chrono>

namespace
{
// AdaugaColoane declares these from first to last, so their order here is the column order of the
// list. IDX has to stay, as MakeStructure sorts by it; text columns give a length, the numeric
// ones pass 0.
const TColoanaListaDoc Coloane[] = {
    {"IDX", "Index", ftBCD, 0},
    {"ART", "Articol", ftString, 200},
    {"UM", "UM", ftString, 100},
    {"CANT", "Cant Doc ", ftBCD, 0},
    {"PU", "Pret Unitar", ftBCD, 0},
    {"VAL", "Valoare", ftBCD, 0},
    {"TVA", "TVA", ftBCD, 0},
    {"TIPSERIE", "Tip serie", ftString, 50},
    {"SERII", "Serii - incl.cant.", ftString, 3200},
    {"SERNOCANT", "Serii - fara cant.", ftString, 3200},
    {"SERCANT", "Serii - cantitati", ftString, 3200},
    {"SERTG", "Serii - tg", ftString, 3200},
    {"TG", "Data exp.", ftString, 3200},
    {"CERTIF", "Certif.calitate", ftString, 3200},
    {"DATACERTIF", "Certif.calitate data", ftString, 3200},
    {"CODEXTERN", "Cod extern", ftString, 100},
    {"CODINTERN", "Cod intern", ftString, 100},
    {"DEN_CLASEA", "Clasa articol", ftString, 100},
    {"DEN_CLASEAS", "Clasa statistica ", ftString, 100},
};

// The step's name, the document and the milliseconds since the last mark, in the message window.
void Urma(const String &Pas, int64_t CodDoc, std::chrono::steady_clock::time_point &Reper)
{
    // A steady clock does not jump when the system time is changed, so a step cannot show a
    // negative time. Reper moves before the message is sent, which puts the cost of tracing into
    // the next step.
    const auto acum = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(acum - Reper).count();
    Reper = acum;
    qlvdata::TraceMsg(Pas + " code " + IntToStr(CodDoc), IntToStr(int64_t(ms)) + " ms");
}
} // namespace

TListAutoFact::TListAutoFact(int64_t aCodDoc, int64_t aTipDoc, int64_t aIdLista, TComponent *Sender, bool aQuietMode,
                             TQlvListeDoc *aFrame)
    : IdLista(int32_t(aIdLista))
{
    CodDoc = aCodDoc;
    TipDoc = aTipDoc;
    Id = int32_t(aIdLista);
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(IdLista, Sender);
}

void TListAutoFact::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_DOCAUTOFACT.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

bool TListAutoFact::MakeStructure()
{
    // One mark serves the whole method: Urma moves it forward by reference, so a message shows the
    // time of its own step and not the total. SetParamsOnServer comes first, so the server has the
    // document code before InitforDoc is given the procedure of the list.
    auto reper = std::chrono::steady_clock::now();
    SetParamsOnServer();
    Urma("SetParamsOnServer", CodDoc, reper);
    Lista->IsDocument = true;
    AdaugaColoane(Lista, Coloane);
    Urma("AddFields", CodDoc, reper);
    Lista->FSortColsOverride = "IDX ";
    Lista->ReadParamsFromOracle = true;
    Urma("AdaugaParametri", CodDoc, reper);
    // The result waits in ok so that the last step is traced on failure too.
    const bool ok = Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_DAF", "PKG_LIST_BASE_DOCAUTOFACT.PROCESSLIST");
    Urma("InitForDoc", CodDoc, reper);
    return ok;
}
