// The printout of a credit note's payment-term discounts.
#include "sales/creditnotes/ListNoteCreditT.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListUtils.h"
#include "lists/QlvSaveRestore.h"

#include "platform/db/Fields.h"

// Prepares list 474 for one credit note. The note's code is stored before CreeazaLista starts the
// list, because SetParamsOnServer reads it from CodDoc. MakeStructure declares the printed fields,
// sends the code to the server and only then initialises the list on its temporary table and
// filling procedure.
TListNoteCreditT::TListNoteCreditT(int64_t CodNCredit, TComponent *Sender, TQlvListeDoc *aFrame)
{
    CodDoc = CodNCredit;
    UseFrame(aFrame);
    CreeazaLista(474, Sender);
}

bool TListNoteCreditT::MakeStructure()
{
    Lista->IsDocument = true;
    struct Camp
    {
        const char *Nume, *Titlu;
        TFieldType Tip;
        int Lungime;
    };
    // The first text is the field's name, the second its printed title; only strings carry a
    // length. Discount and Valoare share the title Discount, so the name is what tells them apart.
    for (const Camp &c :
         {Camp{"Articol", "Articol", ftString, 250}, Camp{"Doc", "Doc", ftString, 250},
          Camp{"Moneda", "Moneda", ftString, 100}, Camp{"Termen", "Termen", ftDateTime, 0},
          Camp{"Sediu", "Sediu partener", ftString, 250}, Camp{"Curs", "Curs", ftBCD, 0},
          Camp{"ValDoc", "Valoare doc.", ftBCD, 0}, Camp{"ValLei", "Valoare doc. lei", ftBCD, 0},
          Camp{"ValPlata", "Valoare plata", ftBCD, 0}, Camp{"DocPlata", "Doc. plata", ftString, 250},
          Camp{"ZilePlata", "Zile plata", ftBCD, 0}, Camp{"Discount", "Discount", ftBCD, 0},
          Camp{"ValoareOld", "Discount vechi", ftBCD, 0}, Camp{"Valoare", "Discount", ftBCD, 0},
          Camp{"Obs", "Observatii", ftString, 250}, Camp{"Den_ClaseDisc", "Clasa discount", ftString, 50},
          Camp{"Previzionat", "Previzionat", ftBCD, 0}, Camp{"ProcTVA", "Procent TVA", ftBCD, 0}})
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    // The server must know the note before InitforDoc is given the procedure that fills the rows.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_NCT", "PKG_LIST_BASE_NOTECREDITT.PROCESSLIST",
                             String(), true);
}

void TListNoteCreditT::SetParamsOnServer()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LIST_BASE_NOTECREDITT.SETPARAMS");
    // The parameter is reached by position, so the note's code has to remain the first one of the
    // procedure.
    sp.Params()[0].SetAsBCD(TBcd(CodDoc));
    sp.ExecProc();
    // a recorded list job repeats the call
    SetVariabileLista(&sp, JOBS_Subunitatea, 0);
}
