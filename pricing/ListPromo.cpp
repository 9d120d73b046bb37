/*
 * Builds the printable list of one promotion from a server working table. The constructor stores
 * the promotion code and creates the list; MakeStructure declares the columns, hands the code to
 * the server through SetParamsOnServer and then binds the list to the table and its processing
 * routine.
 */
#include "pricing/ListPromo.h"

#include "framework/data/QlvMent32Global.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/Lista.h"
#include "platform/db/Params.h"

// The promotion code also serves as the document code, and both are set before CreeazaLista.
TListPromo::TListPromo(int64_t aCodPromo, TComponent *Caller, int32_t aId, bool aQuiet, TQlvListeDoc *aFrame)
{
    CodPromo = aCodPromo;
    CodDoc = aCodPromo;
    QuietMode = aQuiet;
    Id = aId;
    UseFrame(aFrame);
    CreeazaLista(aId, Caller);
}

void TListPromo::SetParamsOnServer()
{
    TParams p;
    // The code travels as a double and is cast back to numeric in the query; a double holds whole
    // numbers exactly up to 2^53.
    p.CreateParam(ftFloat, "cod", ptInput).SetAsFloat(double(CodPromo));
    NVLConnection(nullptr)->ExecSQL("select pkg_list_base_promodoc_setparams(CAST(:cod AS numeric))", p);
}

bool TListPromo::MakeStructure()
{
    Lista->IsDocument = true;
    struct TCol
    {
        const char *Nume, *Titlu;
        TFieldType Tip;
        int32_t Len;
    };
    for (const TCol &c : {TCol{"ART", "Denumire", ftString, 200}, TCol{"UM", "UM", ftString, 100},
                          TCol{"CANT", "Cantitate minima", ftFloat, 0}, TCol{"PRET", "Pret unitar", ftFloat, 0},
                          TCol{"PRETAMANUNT", "Pret amanunt", ftFloat, 0}, TCol{"DISC", "%Discount", ftFloat, 0},
                          TCol{"ZileC", "Zile Credit", ftFloat, 0}, TCol{"TipLimita", "Tip limita ", ftString, 100},
                          TCol{"TG_Max", "Termen de expirare", ftString, 100},
                          TCol{"Zile_Exp", "Zile pana expira", ftFloat, 0}, TCol{"Serii", "Serii ", ftString, 400},
                          TCol{"CADOU", "Cadou", ftString, 2}, TCol{"ORDINE", "Ordine", ftFloat, 0}})
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Len, {ctStandard});
    // The code must be on the server before the list is bound to the routine that uses it.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitTabelaFixa(NVLConnection(nullptr), "TMP_LST_PDOC", "PKG_LIST_BASE_PromoDOC.PROCESSLIST", String(), true);
}
