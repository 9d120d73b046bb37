// The printed compensation document.
#include "accounting/payments/ListCompensDoc.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/Lista.h"


namespace
{
// One printed column. Lungime counts only for the text columns; the date and the amounts carry 0.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
};
// the document's header, then a debit line beside a credit line; Idx orders the rows
const TColoana Coloane[] = {
    {"NRDOC", "Nr PV", ftString, 20},           {"DATADOC", "Data PV", ftTimeStamp, 0},
    {"DENCARNET", "Denumire Carnet", ftString, 50}, {"SIMBCARNET", "Simbol Carnet", ftString, 10},
    {"SERCARNET", "Serie Carnet", ftString, 10}, {"EXPLD", "Doc debit", ftString, 350},
    {"Partd", "Partener debit", ftString, 100}, {"CONTD", "Cont debit", ftString, 30},
    {"VALD", "Valoare debit", ftBCD, 0},        {"RESTD", "Rest debit", ftBCD, 0},
    {"CURSD", "Curs debit", ftBCD, 0},          {"TVAD", "TVA debit", ftBCD, 0},
    {"OBSD", "Obs. debit", ftString, 50},       {"EXPLC", "Doc credit", ftString, 350},
    {"PartC", "Partener credit", ftString, 100}, {"CONTC", "Cont credit", ftString, 30},
    {"VALC", "Valoare credit", ftBCD, 0},       {"RESTC", "Rest credit", ftBCD, 0},
    {"CURSC", "Curs credit", ftBCD, 0},         {"TVAC", "TVA credit", ftBCD, 0},
    {"OBSC", "Obs. credit", ftString, 50},
};
} // namespace

TListCompensDoc::TListCompensDoc(int64_t aCodDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame)
{
    // The fields are set before the list is created. Id 106 selects the list, and it is the number
    // the compensation window asks versions for; 28 is the document type.
    CodDoc = aCodDoc;
    TipDoc = 28;
    QuietMode = aQuietMode;
    Id = 106;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

// The code reaches the server by this call alone: the InitforDoc call in MakeStructure does not
// carry it.
void TListCompensDoc::SetParamsOnServer() { qlvtools::CallProc("PKG_LIST_BASE_COMPENSDOC.SETPARAMS", {CodDoc}); }

void TListCompensDoc::AdaugaParametri()
{
    // Clearing first keeps FILTRU from being added twice when the parameters are set again.
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    Lista->AddParam("FILTRU", String());
}

bool TListCompensDoc::MakeStructure()
{
    Lista->IsDocument = true;
    // The table order is the column order: 5 header columns, 8 for the debit side and 8 for the
    // credit side. Idx follows as a system column, there for sorting.
    for (const TColoana &c : Coloane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    Lista->AddField("Idx", "Idx", ftBCD, 0, {ctSystem});
    // the rows print in the server's order, whatever a saved version sorts by
    Lista->FSortColsOverride = "IDX ";
    // Fields, sort order and parameters must be in place before InitforDoc, whose answer decides
    // whether anything is printed.
    AdaugaParametri();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_CDOC", "PKG_LIST_BASE_COMPENSDOC.PROCESSLIST",
                             String(), true);
}

bool TListCompensDoc::ListareDetalii()
{
    // the document list's own dialog, named after no list
    return TListDoc::ListareDetalii(String());
}

void TListCompensDoc::DoListare(bool &Listat)
{
    // The server needs the document code before the list is processed. If the structure fails, the
    // && skips the dialog and Listat is false.
    SetParamsOnServer();
    Listat = MakeStructure() && ListareDetalii();
}
