// A supplier order into a document made from a template: the two queries whose column names are the tags, the
// firm's data from the session, the tag list, and the template filled through its zip and XML.
#include "sales/orders/CmdToWord.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/ShellCtrls.h"
#include "platform/vcl/StdCtrls.h"


TECmdToWord *ECmdToWord = nullptr;

// The two data sources are created first because the frame and the grid are bound to them. The
// queries are opened only near the end, by the explicit QlvDBEditFormCreate call, when the
// controls it fills exist.
TECmdToWord::TECmdToWord(int64_t aCodComanda)
    : TToWordFrm("ECmdToWord", "Comanda in Word", true), FCodComanda(aCodComanda)
{
    DSComanda = new TDataSource(this);
    DSComanda1 = new TDataSource(this);
    Cadru(DSComanda, "PanelNrDoc", "PDateContribuabil", PanelNrDoc, PDateContribuabil, PanelExport);
    Panel4 = Panou(PanelNrDoc, "Panel4", alRight, 0);
    Panel4->SetWidth(160);
    Camp(PanelNrDoc, "RSerieDoc", "SeriaDoc", 4, 6, 60);
    Eticheta(PanelNrDoc, "Numar", 70, 8);
    Camp(PanelNrDoc, "RNrDoc", "NrDoc", 120, 6, 100);
    Eticheta(PanelNrDoc, "din data", 230, 8);
    Camp(PanelNrDoc, "RDataCerere", "DataDoc", 290, 6, 100);
    Eticheta(Panel4, "Moneda:", 4, 8);
    Camp(Panel4, "RMoneda", "Moneda", 64, 6, 80);
    CampuriFirmaPartener(PDateContribuabil, false);
    PanouSablon(PanelExport, "DriveBox", "DirList", DriveBox, DirList);
    // The base class supplies BGenerare; only its click action is attached here.
    BClose = Butoane("W", 60, "BClose", "I&esire");
    BGenerare->OnClick = [this](TObject *s) { BGenerareClick(s); };
    gComanda = Grila("gComanda", DSComanda1,
                     {{"Articol", "Articol"},
                      {"CantAcceptat", "Acceptat"},
                      {"CantComandat", "Comandat"},
                      {"UM", "UM"},
                      {"CodIntern", "Cod Intern"},
                      {"CodExtern", "Cod Extern"},
                      {"Pret", "Pret"}});
    QlvDBEditFormCreate(this);
    ListeazaSabloane(ProgramFolder());
}

// The data sources let go of the datasets before these are deleted, so no bound control is left
// reading a freed one. The global pointer is cleared only if it refers to this instance.
TECmdToWord::~TECmdToWord()
{
    DSComanda->SetDataSet(nullptr);
    DSComanda1->SetDataSet(nullptr);
    delete Comanda;
    delete Comanda1;
    if (ECmdToWord == this)
        ECmdToWord = nullptr;
}

// Builds the one-row header query, whose column aliases become the tags. The outer joins keep the
// order's row even when its partner, contact or agent is absent. Where a subunit has several
// addresses or a partner several default delegates, MIN picks one, so the join cannot multiply the
// row. The user's job title is the latest one starting no later than the order's month; months are
// compared as year * 12 + month, so March 2024 is 24291.
String TECmdToWord::V_Cmd()
{
    String col, join;
    // Fetches extra columns and joins for this table. They are appended directly after the last
    // built-in column and the last join, so they must bring their own separators and may use the
    // aliases of this query.
    ToWordGetExt("COMANDA", col, join);
    const String adresa = "SECTOR, #.STRADA, #.NR1, #.NR2, #.BLOC, #.SCARA, #.ETAJ, #.APART, #.CODPOSTAL";
    // Puts the table alias in front of each address field: the leading one comes from the prefix,
    // the others from replacing "#". For "SA" the text begins SA.SECTOR, SA.STRADA. The copy is
    // needed because the shared text is used again for "L".
    auto adr = [&adresa](const char *a) { return SQL_GetAdresa(String(a) + "." + String(adresa).replace("#", a)); };
    // a natural person's delegate stands for the partner; otherwise the order's contact person does
    return "SELECT CF.SERIADOC, CAST(CF.NRDOC AS VARCHAR(20)) AS NRDOC, M.SIMBOL AS MONEDA, "
           "TO_CHAR(CF.DATADOC, 'DD.MM.YYYY') AS DATADOC, S.DEN_SUBUNIT AS DENFIRMA, S.CIF AS CIFFIRMA, "
           "SA.TELEFON AS TELFIRMA, SA.FAX AS FAXFIRMA, SA.EMAIL AS EMAILFIRMA, " +
           adr("SA") +
           " AS ADRFIRMA, U.NUME, U.PRENUME, (SELECT FU.DENUMIRE FROM <OWNER>.NPERS1 N1 JOIN <OWNER>.FUNCTII FU ON "
           "FU.CODFUNCTIE = N1.CODFUNCTIE WHERE N1.CODPERS = U.CODPERS AND N1.ANSTART * 12 + N1.LUNASTART <= "
           "CF.AN * 12 + CF.LUNA ORDER BY N1.ANSTART * 12 + N1.LUNASTART DESC, N1.CODNPERS1 DESC " +
           SQL_WhereRowNum_Maxim("1") +
           ") AS FUNCTIE, P.PERSOANAFIZICA AS PFPART, P.DEN_PART AS DENPART, PCF.CODFISCAL AS CIFPART, "
           "L.TELEFON AS TELPART, L.FAX AS FAXPART, L.EMAIL AS EMAILPART, " +
           adr("L") +
           " AS ADRPART, COALESCE(TR.DELEGAT, PC.NUME) AS NUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN "
           "NULL ELSE PC.PRENUME END AS PRENUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE "
           "PC.FUNCTIE END AS FUNCTIEPART, TR.CNP AS CNPPART, TR.DOC AS DOCPART, TR.SERIEDOC AS SERIEDOCPART, "
           "TR.NRDOC AS NRDOCPART, TO_CHAR(TR.DATADOC, 'DD.MM.YYYY') AS DATADOCPART, TR.ELIBERAT AS "
           "ELIBERATDOCPART, CF.OBS, (SELECT SUM(C1.CANTACCEPTAT * C1.PU) FROM <OWNER>.COMANDA1 C1 WHERE "
           "C1.CODCOMANDA = CF.CODCOMANDA) AS VAL, (SELECT SUM(C1.CANTACCEPTAT * C1.PU * (1 + " +
           SQL_GETPROCENTTVA("C1.CODOBIECT, CF.AN, CF.LUNA") +
           " / 100)) FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA = CF.CODCOMANDA) AS VALCUTVA, AG.NUME AS NUMEAG, "
           "AG.PRENUME AS PRENUMEAG, AGA.TELEFON AS TELEFONAG, AGA.EMAIL AS EMAILAG" +
           col +
           " FROM <OWNER>.COMANDA CF LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = CF.MONEDA LEFT JOIN "
           "<OWNER>.NSUBUNIT S ON S.CODSUBUNIT = CF.SUBUNITATEA LEFT JOIN <OWNER>.NAGENDA SA ON SA.CODAGENDA = "
           "(SELECT MIN(A2.CODAGENDA) FROM <OWNER>.NAGENDA A2 WHERE A2.CODSUBUNIT = CF.SUBUNITATEA) LEFT JOIN "
           "<OWNER>.NPERS U ON U.LOGONNAME = CF.USERID LEFT JOIN <OWNER>.NPART P ON P.CODPART = "
           "CF.PARTENER LEFT JOIN <OWNER>.NPARTCODFISC PCF ON PCF.COD_CODFISCAL = CF.CODFISCAL LEFT JOIN "
           "<OWNER>.NAGENDA L ON L.CODAGENDA = CF.CODLOCATIE LEFT JOIN <OWNER>.NPARTTR TR ON "
           "COALESCE(P.PERSOANAFIZICA, 0) = 1 AND TR.CODPARTTR = (SELECT MIN(T2.CODPARTTR) FROM <OWNER>.NPARTTR T2 "
           "WHERE T2.CODPART = CF.PARTENER AND T2.IMPLICIT = 1) LEFT JOIN <OWNER>.NPERSCONTACT PC ON PC.CODPERSC = "
           "COALESCE(CF.CODPERSC, 0) LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = CF.AGENT LEFT JOIN <OWNER>.NAGENDA "
           "AGA ON AGA.CODAGENDA = AG.CODAGENDA" +
           join + " WHERE CF.CODCOMANDA = " + IntToStr(FCodComanda);
}

// One row per order line, again with aliases that serve as tags and as the grid's fields. Sorting
// by the line's key keeps the numbering of the lines the same each time the query runs.
String TECmdToWord::V_Cmd1()
{
    String col, join;
    ToWordGetExt("COMANDA1", col, join);
    // A parity that is 0 or null counts as 1, which avoids a division by zero. Quantities are
    // divided by it and the price multiplied, so the line's value stays the same: 24 pieces at 2
    // with parity 12 become 2 units at 24, and both make 48.
    const String par = "COALESCE(NULLIF(CF1.PARITATE, 0), 1)";
    return "SELECT O.DENUMIRE AS ARTICOL, U.DEN_UM1 AS UM, US.DEN_UM1 AS UMSPEC, " +
           Numar("CF1.CANTACCEPTAT / " + par) + " AS CANTACCEPTAT, " + Numar("CF1.CANTCOMANDAT / " + par) +
           " AS CANTCOMANDAT, " + Numar("CF1.PU * " + par) + " AS PRET, " + Numar("CF1.PRETUM1") + " AS PRETUMSPEC, " +
           Numar("CF1.ADDIM") + " AS ADDIM, " + Numar("CF1.PROCDISC") +
           " AS PROCDISC, O.CODINTERN, O.CODEXTERN, CF1.OBS, TO_CHAR(CF1.TERMEN, 'DD.MM.YYYY') AS TERMEN, CF1.D1, "
           "CF1.D2, CF1.D3" +
           col +
           " FROM <OWNER>.COMANDA1 CF1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = CF1.CODOBIECT LEFT JOIN <OWNER>.NART "
           "A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM1 U ON U.CODUM1 = CF1.UMSEC LEFT JOIN "
           "<OWNER>.NUM1 US ON US.CODUM1 = A.UM1" +
           join + " WHERE CF1.CODCOMANDA = " + IntToStr(FCodComanda) + " ORDER BY CF1.CODCOMANDA1";
}

// The header is opened and given the firm's data before it is bound, so the controls show the
// final values from the start. The tag list comes last because it reads both open datasets. The
// destructor frees them.
void TECmdToWord::QlvDBEditFormCreate(TObject *)
{
    Comanda = Deschide("Comanda", V_Cmd());
    // the firm is the session's, whatever the order's subunit says
    PuneFirma(Comanda);
    DSComanda->SetDataSet(Comanda);
    Comanda1 = Deschide("Comanda1", V_Cmd1());
    DSComanda1->SetDataSet(Comanda1);
    ListeazaEtichete(Info->Lines(), Comanda, Comanda1, "Etichete asociate comenzii :",
                     "Etichete asociate liniilor de Comanda (X = Nr.linie) :");
}

// Takes its pairs from the two open datasets, so it can be called only after QlvDBEditFormCreate
// has opened them.
std::vector<std::pair<String, String>> TECmdToWord::Etichete()
{
    return EticheteDin(Comanda, Comanda1);
}

// Without a chosen template nothing is generated. The order number passed along comes from the
// header query, and the tags are collected again on each click.
void TECmdToWord::BGenerareClick(TObject *)
{
    const String sablon = Template();
    if (!sablon.isEmpty())
        Genereaza(sablon, Comanda->FieldByName("NrDoc")->AsString(), Etichete());
}
