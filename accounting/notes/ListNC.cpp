// The printout of an accounting note.
#include "accounting/notes/ListNC.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

// Prints one accounting note through the shared list machinery. The constructor stores the note's
// key and document type 35 before it starts the list, because the later steps read them from the
// object. MakeStructure declares the columns, sends the note's key to the server with
// SetParamsOnServer and then binds the list to TMP_LIST_NCDOC.
TListareNC::TListareNC(int64_t CodNC, TComponent *Sender, int32_t ID, bool aQuietMode, TQlvListeDoc *aFrame)
{
    CodDoc = CodNC;
    TipDoc = 35;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // Only the low 16 bits of ID are passed on as the list number: 0x10070 arrives as 0x70, which
    // is 112.
    CreeazaLista(ID & 0xFFFF, Sender);
}

bool TListareNC::MakeStructure()
{
    Lista->IsDocument = true;
    struct Camp
    {
        const char *Nume, *Titlu;
        TFieldType Tip;
        int Lungime;
    };
    for (const Camp &c : {Camp{"Observatii", "Observatii", ftString, 100}, Camp{"Moneda", "Moneda", ftString, 5},
                          Camp{"Curs", "Curs", ftBCD, 0}, Camp{"NrLinie", "Nr. linie", ftBCD, 0},
                          Camp{"TipLTva", "Tip linie TVA", ftString, 50},
                          Camp{"SimbContDebit", "Simbol cont debit", ftString, 100},
                          Camp{"SimbContCredit", "Simbol cont credit", ftString, 100},
                          Camp{"Valoare", "Valoare", ftBCD, 0}, Camp{"Gestiune", "Gestiune", ftString, 100},
                          Camp{"ObservatiiLinie", "Observatii linie", ftString, 250},
                          Camp{"DenContDebit", "Denumire cont debit", ftString, 250},
                          Camp{"DenContCredit", "Denumire cont credit", ftString, 250},
                          Camp{"CentruCost", "Centru de cost", ftString, 100}})
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    // The key has to be on the server before InitTabelaFixa is given PROCESSLIST; both use
    // Qlv32_MainSQLConnection, so they share one database session.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitTabelaFixa(Qlv32_MainSQLConnection, "TMP_LIST_NCDOC", "PKG_LIST_BASE_NCDOC.PROCESSLIST", String(),
                                 true);
}

void TListareNC::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_NCDOC.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}
