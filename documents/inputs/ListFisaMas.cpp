// The measurement sheet of a production line.
#include "documents/inputs/ListFisaMas.h"

#include "documents/inputs/ListFactIntr.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/ListaColumns.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <initializer_list>

namespace
{
// No sort override is set for this list, unlike the self-invoice; the array gives only the column
// order, through AdaugaColoane.
const TColoanaListaDoc Coloane[] = {
    {"VALOARE", "Valoare", ftBCD, 0},      {"STARE", "Stare", ftString, 50},
    {"OBS", "Obseravtii", ftString, 50},   {"DESCRIERE", "Descriere", ftString, 200},
    {"FRECVENTA", "Frecventa", ftString, 30}, {"METODA", "Metoda", ftString, 150},
    {"DENUMIRE", "Produs", ftString, 200},
};
} // namespace

TListFisaMas::TListFisaMas(int64_t aCodFisaMas, TComponent *Sender, int32_t aID, bool aQuietMode,
                           TQlvListeDoc *aFrame)
    : CodFisaMas(aCodFisaMas)
{
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(aID, Sender);
}

void TListFisaMas::SetParamsOnServer()
{
    // Only the sheet's code goes to the server; the constructor sets it in the initialiser list,
    // before CreeazaLista runs.
    qlvtools::CallProc("PKG_LIST_BASE_FISAMAS.SETPARAMS", {CodFisaMas}, Qlv32_MainSQLConnection);
}

bool TListFisaMas::MakeStructure()
{
    Lista->IsDocument = true;
    AdaugaColoane(Lista, Coloane);
    SetParamsOnServer();
    // The old parameters go before the header ones are added, so building the list again does not
    // leave two sets. InitforDoc stays last, when the columns, the server's parameters and the
    // header are in place.
    Lista->ClearParams();
    AdaugaParametri(*Lista);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_FSM", "PKG_LIST_BASE_FISAMAS.PROCESSLIST");
}

// Builds text only and touches no connection, so either dialect can be had from any session. The
// sheet's code goes in as a formatted integer, which needs no quoting.
String TListFisaMas::SqlAntet(int64_t CodFisaMas, bool Postgres)
{
    const String text = Postgres ? "::varchar" : String();
    // For PI this gives (PI.NUME || ' ' || PI.PRENUME)::varchar on PostgreSQL and TO_CHAR(PI.NUME
    // || ' ' || PI.PRENUME) on Oracle. With no person joined, PostgreSQL returns null, while
    // Oracle, which takes null as an empty string, returns a single blank.
    auto nume = [&](const char *a)
    {
        const String x = String::fromLatin1(a);
        return Postgres ? "(" + x + ".NUME || ' ' || " + x + ".PRENUME)" + text
                        : "TO_CHAR(" + x + ".NUME || ' ' || " + x + ".PRENUME)";
    };
    // The joins go from the sheet's line to its stock serial, and through the production order to
    // the recipe, article and client order. They are all left joins, so a sheet without an order
    // or a serial still returns its row, with nulls; a line with several serials returns several
    // rows. An APROBAT that is null reads NU, since only 1 gives DA.
    return "SELECT FM.NRDOC, FM.DATADOC, " + nume("PI") + " AS INSPECTOR, " + nume("PR") +
           " AS EXECUTANT, FM.OBS, CASE WHEN FM.APROBAT = 1 THEN 'DA' ELSE 'NU' END AS APROBAT, "
           "O.DENUMIRE AS PRODUS, A.DEN_ARTICOL, PC.OBS AS RETETA, CC.NRDOC AS NRCOMCLI, CC.DATADOC AS DATACOMCLI, "
           "P.DEN_PART AS CLIENT, C.NRDOC AS NRCOMP, C.DATADOC AS DATACOMP, SR.SERIE "
           "FROM <OWNER>.FISAMAS FM "
           "LEFT JOIN <OWNER>.NPERS PI ON PI.CODPERS = FM.CODINSPECTOR "
           "LEFT JOIN <OWNER>.NPERS PR ON PR.CODPERS = FM.CODRESPONSABIL "
           "LEFT JOIN <OWNER>.INTRARI1 L ON L.CODINTR1 = FM.CODINTR1 "
           "LEFT JOIN <OWNER>.NIRSTOC NS ON NS.CODINTR1 = L.CODINTR1 "
           "LEFT JOIN <OWNER>.NIRSER NSR ON NSR.CODNIRSTOC = NS.CODNIRSTOC "
           "LEFT JOIN <OWNER>.NSERII SR ON SR.CODSERIE = NSR.CODSERIE "
           "LEFT JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L.CODCMDINT1 "
           "LEFT JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
           "LEFT JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODPRODCOMP "
           "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = PC.CODOBIECT "
           "LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
           "LEFT JOIN <OWNER>.CMDLINK CL ON CL.CODCOMANDA1 = C1.CODCOMANDA1 "
           "LEFT JOIN <OWNER>.COMANDA1 CC1 ON CC1.CODCOMANDA1 = CL.CODLINIECOMANDA "
           "LEFT JOIN <OWNER>.COMANDA CC ON CC.CODCOMANDA = CC1.CODCOMANDA "
           "LEFT JOIN <OWNER>.NPART P ON P.CODPART = CC.PARTENER "
           "WHERE FM.CODFISAMAS = " +
           IntToStr(CodFisaMas);
}

void TListFisaMas::AdaugaParametri(TQlvLista &L)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(SqlAntet(CodFisaMas, Quelvar_POSTGRES));
    q.Open();
    if (q.IsEmpty())
    {
        for (const char *p : {"NrDoc", "DataDoc", "Inspector", "Obs", "Aprobat", "Produs", "Reteta",
                              "Nr. comanda client", "Data comanda client", "Client", "Nr. comanda interna",
                              "Data comanda interna", "Serie stoc"})
            L.AddParam(p, String());
        return;
    }
    // One row is enough for the header: q is not moved after opening, so when the joins give
    // several rows the values come from the first.
    auto t = [&q](const char *c) { return q.FieldByName(c)->AsString(); };
    L.AddParam("NrDoc", t("NRDOC"));
    L.AddParam("DataDoc", t("DATADOC"));
    L.AddParam("Inspector", t("INSPECTOR"));
    L.AddParam("Executant", t("EXECUTANT"));
    L.AddParam("Obs", t("OBS"));
    L.AddParam("Aprobat", t("APROBAT"));
    L.AddParam("Produs", t("PRODUS"));
    L.AddParam("Denumire articol", t("DEN_ARTICOL"));
    L.AddParam("Reteta", t("RETETA"));
    L.AddParam("Nr. comanda client", t("NRCOMCLI"));
    L.AddParam("Data comanda client", t("DATACOMCLI"));
    L.AddParam("Client", t("CLIENT"));
    L.AddParam("Nr. comanda interna", t("NRCOMP"));
    L.AddParam("Data comanda interna", t("DATACOMP"));
    L.AddParam("Serie stoc", t("SERIE"));
}
