// A contract into a document made from a template: the two queries whose column names are the tags, the firm's data
// from the session, the tag list, and the template filled by the exports' shared filler.
#include "sales/contracts/ContrToWord.h"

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

// Builds the data behind a contract's exported document. The constructor lays out the window and
// calls QlvDBEditFormCreate, which opens one query for the header and one for the lines, binds
// them to the fields and the grid, and lists their tags. Column names are the contract with the
// templates: an alias in V_CONTRACT becomes a header tag, one in V_CONTRACT1 a tag with the line's
// number. The OK button passes the chosen template and the labels read from both open queries to
// the shared filler. Both queries depend on FCodContr, and the header's also on FTipContr, so
// these two must be set before the tables are opened.
TEContrToWord::TEContrToWord(int64_t aCodContr)
    : TToWordFrm("EContrToWord", "Completare document word din Contract", false), FCodContr(aCodContr)
{
    // A missing contract, a null kind or text that is no number all give 0. The kind has to be
    // known before QlvDBEditFormCreate runs below, because V_CONTRACT picks its extension table by
    // it.
    FTipContr = StrToInt64Def(
        Trim(Qlv32_MainSQLConnection
                 ->ExecSQLScalar("SELECT TIPDOC FROM CONTRACT WHERE CODCONTRACT = " + IntToStr(FCodContr))
                 .AsString()),
        0);
    // Created empty, ahead of Cadru and Grila, which bind the fields and the grid to them. The
    // tables are attached later, in QlvDBEditFormCreate, so the controls are already in place when
    // data arrives.
    DSContract = new TDataSource(this);
    DSContract1 = new TDataSource(this);
    TQlvPaintedPanel *nr = nullptr, *date = nullptr, *export_ = nullptr;
    Cadru(DSContract, "PanelNrDoc", "PDateContribuabil", nr, date, export_);
    Camp(nr, "RSerieDoc", "SeriaDoc", 4, 6, 60);
    Eticheta(nr, "Numar", 70, 8);
    Camp(nr, "RNrDoc", "NrDoc", 120, 6, 100);
    Eticheta(nr, "din data", 230, 8);
    Camp(nr, "RDataDoc", "DataDoc", 290, 6, 100);
    Eticheta(nr, "Moneda:", 400, 8);
    Camp(nr, "RMoneda", "Moneda", 460, 6, 80);
    CampuriFirmaPartener(date, true);
    PanouSablon(export_, "DriveComboBox1", "DirectoryListBox", DriveComboBox1, DirectoryListBox);
    BCancel = Butoane("O&K", 80, "BCancel", "&Renunt");
    BGenerare->OnClick = [this](TObject *s) { BGenerareClick(s); };
    gContracte = Grila("gContracte", DSContract1,
                       {{"Articol", "Articol"},
                        {"Cant", "Cant"},
                        {"UM", "UM"},
                        {"CodIntern", "Cod Intern"},
                        {"CodExtern", "Cod Extern"},
                        {"Pret", "Pret"},
                        {"Data_Livr", "Data livr"},
                        {"Data_Ridic", "Data ridic"}});
    // Comes after the frame and the grid, since it writes the tag list into Info and attaches the
    // tables to the two sources made above.
    QlvDBEditFormCreate(this);
    ListeazaSabloane(ProgramFolder());
}

TEContrToWord::~TEContrToWord()
{
    // The sources are owned by the window and outlive this body, so they let go of the tables
    // first. Deleting the tables while still attached would leave the sources pointing at freed
    // data.
    DSContract->SetDataSet(nullptr);
    DSContract1->SetDataSet(nullptr);
    delete Contract;
    delete Contract1;
}

void TEContrToWord::LaAfisare()
{
    gContracte->InitConfig(Name(), "34", "?");
}

String TEContrToWord::V_CONTRACT()
{
    String col, join;
    // Kind 10 takes its extra columns from CONTRACT_F, the other kinds from CONTRACT. The text in
    // col is glued on straight after DATASISTEM and join straight after the last LEFT JOIN
    // condition, so col has to bring its own leading comma.
    ToWordGetExt(FTipContr == 10 ? "CONTRACT_F" : "CONTRACT", col, join);
    // The "#" stands for a table alias. For "SA" the pattern turns into "SA.SECTOR, SA.STRADA,
    // SA.NR1 ..." and for "L" into the same list on the partner's address; the constant is copied
    // at each call so that it stays reusable.
    const String adresa = "SECTOR, #.STRADA, #.NR1, #.NR2, #.BLOC, #.SCARA, #.ETAJ, #.APART, #.CODPOSTAL";
    auto adr = [&adresa](const char *a) { return SQL_GetAdresa(String(a) + "." + String(adresa).replace("#", a)); };
    auto n = [](const String &e) { return Numar(e); };
    const String tva = SQL_GETPROCENTTVA("O.CODARTICOL, C.AN, C.LUNA");
    const String val = "(SELECT SUM(C1.PRET * C1.CANT) FROM <OWNER>.CONTRACT1 C1 WHERE C1.CODCONTRACT = C.CODCONTRACT)";
    // The tax is worked out line by line, as the rate hangs on the line's article and the
    // contract's year and month. A line of 3 at 10 with a rate of 20 adds 3 * 10 * 20 / 100 = 6.
    // The alias O is the one named inside the rate's expression, so it cannot be renamed on its
    // own.
    const String valTva = "(SELECT SUM(C1.PRET * C1.CANT * " + tva +
                          " / 100) FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT "
                          "WHERE C1.CODCONTRACT = C.CODCONTRACT)";
    String inco = "CASE COALESCE(C.TIPLIVRARE, 0)";
    const char *const termeni[] = {"EXW - Ex Works (named place of delivery)",
                                   "FCA - Free Carrier (named place of delivery)",
                                   "CPT - Carriage Paid To (named place of destination)",
                                   "CIP - Carriage and Insurance Paid to (named place of destination)",
                                   "DAT - Delivered at Terminal (named terminal at port or place of destination)",
                                   "DAP - Delivered at Place (named place of destination)",
                                   "DDP - Delivered Duty Paid (named place of destination)",
                                   "FAS - Free alongside ship (named port of shipment)",
                                   "FOB - Free on Board (named port of shipment)",
                                   "CFR - Cost and Freight (named port of destination)",
                                   "CIF - Cost, Insurance and Freight (named port of destination)"};
    // Array position i answers code i + 1: code 1 gives EXW and code 11 gives CIF. Null is read as
    // 0, and like any code without a text here it falls through to NULL. Changing the order of the
    // array changes the meaning of stored contracts.
    for (int i = 0; i < 11; ++i)
        inco += " WHEN " + IntToStr(i + 1) + " THEN '" + termeni[i] + "'";
    inco += " ELSE NULL END";
    // the partner's place: the contract's location, else its active registered office
    const String locatie = "COALESCE(NULLIF(C.CODLOCATIE, 0), (SELECT MIN(A2.CODAGENDA) FROM <OWNER>.NAGENDA A2 WHERE "
                           "A2.CODPART = C.PARTENER AND A2.SEDIUSOCIAL BETWEEN 4 AND 7 AND COALESCE(A2.INACTIV, 0) = "
                           "0))";
    const bool pg = Quelvar_POSTGRES;
    // the floors of the lines' warehouses, each once
    const String etajeLinii = "FROM <OWNER>.NAGENDA GA WHERE GA.CODGEST IN (SELECT C1.GESTACT FROM <OWNER>.CONTRACT1 C1 "
                              "WHERE C1.CODCONTRACT = C.CODCONTRACT) AND GA.ETAJ IS NOT NULL";
    // Floors 1, 2 and 1 come out as "1,2" on both servers. The Oracle form removes the repeats in
    // an inner select before joining the values; with no floor at all the result is NULL.
    const String etaj = pg ? "(SELECT string_agg(DISTINCT GA.ETAJ::varchar, ',') " + etajeLinii + ")"
                           : "(SELECT LISTAGG(E, ',') WITHIN GROUP (ORDER BY E) FROM (SELECT DISTINCT GA.ETAJ AS E " +
                                 etajeLinii + "))";
    // PostgreSQL has no MONTHS_BETWEEN, so days are divided by an average month. From 1 January to
    // 31 December 2023 there are 364 days, 364 / 30.4375 = 11.96, which rounds to 12.
    const String luni = pg ? String("ROUND(((C.DATASTOP - C.DATASTART) / 30.4375)::numeric)")
                           : String("ROUND(MONTHS_BETWEEN(C.DATASTOP, C.DATASTART))");
    // The tables are left joined, so a contract without partner, bank or agent still gives its
    // row, with nulls. Months are compared as year * 12 + month: a post started in 11.2023 (24287)
    // counts for a contract of 2.2024 (24290), and the latest start is sorted first. A natural
    // person has the trade register number blanked and the identity papers read from NPARTTR;
    // other partners are signed for by the contact person. The default bank account sorts ahead of
    // the rest, then the lowest key.
    return "SELECT C.SERIADOC, CAST(C.NRDOC AS VARCHAR(20)) AS NRDOC, M.SIMBOL AS MONEDA, "
           "TO_CHAR(C.DATADOC, 'DD.MM.YYYY') AS DATADOC, TO_CHAR(C.DATASTART, 'DD.MM.YYYY') AS DATASTART, "
           "TO_CHAR(C.DATASTOP, 'DD.MM.YYYY') AS DATASTOP, CASE WHEN COALESCE(C.TIPARTICOL, 0) = 1 THEN 'Pe clase de "
           "articole' ELSE 'Pe articole' END AS TIPCONTRACT, S.DEN_SUBUNIT AS DENFIRMA, S.CIF AS CIFFIRMA, "
           "SA.TELEFON AS TELFIRMA, SA.FAX AS FAXFIRMA, SA.EMAIL AS EMAILFIRMA, LSA.DEN_LOCALIT AS LOCFIRMA, "
           "SA.JUDET AS JUDFIRMA, " +
           adr("SA") +
           " AS ADRFIRMA, U.NUME, U.PRENUME, (SELECT FU.DENUMIRE FROM <OWNER>.NPERS1 N1 JOIN <OWNER>.FUNCTII FU ON "
           "FU.CODFUNCTIE = N1.CODFUNCTIE WHERE N1.CODPERS = U.CODPERS AND N1.ANSTART * 12 + N1.LUNASTART <= "
           "C.AN * 12 + C.LUNA ORDER BY N1.ANSTART * 12 + N1.LUNASTART DESC, N1.CODNPERS1 DESC " +
           SQL_WhereRowNum_Maxim("1") +
           ") AS FUNCTIE, P.PERSOANAFIZICA AS PFPART, P.DEN_PART AS DENPART, PCF.CODFISCAL AS CIFPART, CASE WHEN "
           "COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE P.REGCOM END AS RCPART, L.TELEFON AS TELPART, L.FAX AS "
           "FAXPART, L.EMAIL AS EMAILPART, LL.DEN_LOCALIT AS LOCPART, L.JUDET AS JUDPART, " +
           adr("L") +
           " AS ADRPART, COALESCE(TR.DELEGAT, PC.NUME) AS NUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN "
           "NULL ELSE PC.PRENUME END AS PRENUMEPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE "
           "PC.FUNCTIE END AS FUNCTIEPART, TR.CNP AS CNPPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN TR.DOC "
           "ELSE 'BI' END AS DOCPART, TR.SERIEDOC AS SERIEDOCPART, TR.NRDOC AS NRDOCPART, TO_CHAR(TR.DATADOC, "
           "'DD.MM.YYYY') AS DATADOCPART, TR.ELIBERAT AS ELIBERATDOCPART, PB.CONTBANCA AS CONTBANCAPART, PB.SUCURSALA "
           "AS SUCURSALAPART, BK.DENUMIRE AS DENBANCAPART, BK.SIMBOL AS SIMBBANCAPART, P.AUTORIZATIE, " +
           luni + " AS LUNICONTRACT, S.DEN_SUBUNIT, " + n(val) + " AS TOTAL, " + n(valTva) + " AS TOTTVA, " +
           n(val + " + " + valTva) + " AS TOTCUTVA, " + inco + " AS INCOTERMS, " + etaj +
           " AS GEST_ETAJ, C.OBS, AG.NUME AS NUME_AGENT, "
           "AG.PRENUME AS PRENUME_AGENT, TO_CHAR(" + SQL_SysDate() + ", 'DD.MM.YYYY') AS DATASISTEM" + col +
           " FROM <OWNER>.CONTRACT C LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = C.MONEDA LEFT JOIN "
           "<OWNER>.NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA LEFT JOIN <OWNER>.NAGENDA SA ON SA.CODAGENDA = "
           "(SELECT MIN(A2.CODAGENDA) FROM <OWNER>.NAGENDA A2 WHERE A2.CODSUBUNIT = C.SUBUNITATEA) LEFT JOIN "
           "<OWNER>.NPERS U ON U.LOGONNAME = C.USERID LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER LEFT JOIN "
           "<OWNER>.NPARTCODFISC PCF ON PCF.COD_CODFISCAL = C.CODFISCAL LEFT JOIN <OWNER>.NLOCALIT LSA ON "
           "LSA.CODLOCALIT = SA.CODLOCALIT LEFT JOIN <OWNER>.NAGENDA L ON L.CODAGENDA = " + locatie +
           " LEFT JOIN <OWNER>.NLOCALIT LL ON LL.CODLOCALIT = L.CODLOCALIT LEFT JOIN <OWNER>.NPARTB PB ON PB.CODPARTB = "
           "(SELECT B.CODPARTB FROM <OWNER>.NPARTB B WHERE B.CODPART = C.PARTENER ORDER BY COALESCE(B.IMPLICIT, 0) "
           "DESC, B.CODPARTB " + SQL_WhereRowNum_Maxim("1") +
           ") LEFT JOIN <OWNER>.NBANK BK ON BK.CODBANK = PB.CODBANK" +
           " LEFT JOIN <OWNER>.NPARTTR TR ON COALESCE(P.PERSOANAFIZICA, 0) = 1 AND TR.CODPARTTR = (SELECT "
           "MIN(T2.CODPARTTR) FROM <OWNER>.NPARTTR T2 WHERE T2.CODPART = C.PARTENER AND T2.IMPLICIT = 1) LEFT JOIN "
           "<OWNER>.NPERSCONTACT PC ON PC.CODPERSC = COALESCE(C.CODPERSC, 0) LEFT JOIN <OWNER>.NPERS AG ON "
           "AG.CODPERS = C.AGENT" +
           join + " WHERE C.CODCONTRACT = " + IntToStr(FCodContr);
}

String TEContrToWord::V_CONTRACT1()
{
    String col, join;
    ToWordGetExt("CONTRACT1", col, join);
    auto n = [](const String &e) { return Numar(e); };
    // A missing or zero ratio counts as 1, which keeps the division below from failing. With 12 to
    // a unit, 24 pieces at 2 are printed as 2 units at 24; VAL is taken from the stored figures
    // and stays 48.
    const String par = "COALESCE(NULLIF(U.PARITATE, 0), 1)";
    const String tva = SQL_GETPROCENTTVA("O.CODARTICOL, C.AN, C.LUNA");
    // the article's attributes of the working month: the monthly record whose interval holds it
    int32_t an = 0, luna = 0;
    if (Qlv32_MainSQLConnection)
    {
        an = Qlv32_MainSQLConnection->VS.AnLucru;
        luna = Qlv32_MainSQLConnection->VS.LunaLucru;
    }
    // Year and month as a single number, compared with both ends of the record's interval: March
    // 2024 is 2024 * 12 + 3 = 24291. When no monthly record holds that month the line stays and
    // its OBJ1_ columns are null.
    const String lunaLucru = IntToStr(int64_t(an) * 12 + luna);
    String atribute;
    for (const char *a : {"PRETMAXIMAL",   "PROCADAOSMAXIMAL", "ADAOSLA",      "PRETREFERINTA",   "TIPPRETMAX",
                          "COMPENSAT",     "TIPCOMPENSARE",    "UPLIFT",       "CODMONEDA",       "PUNCTE",
                          "UMIDITATE",     "CORPURI_STRAINE",  "INCOLTIT",     "HECTOLITRICA",    "GLUTEN",
                          "FUZARITATE",    "CADERE",           "DEFORMARE",    "STICLOZITATE",    "SPARTURI",
                          "PUNCTESECTIE",  "TIPPRET",          "VALMAT",       "VALMAN",          "VALREGIE",
                          "D390EXCLUS",    "COST",             "CANTSERVAUTO", "PROTEINA",        "AFLATOXINA",
                          "ATAC_PLOSNITA", "CONTINUT_ULEI",    "ACIDITATE",    "SISTAVE",         "REFRACTIE",
                          "INDICE_W",      "TOXINA_DON",       "BOABE_TOXICE"})
    {
        // the compensation mark is the record's position 9, which the article card names so
        const String coloana = String(a) == "COMPENSAT" ? String("REZERVAT9") : String(a);
        atribute += ", " + n("A1." + coloana) + " AS OBJ1_" + String(a);
    }
    // the places of the line's warehouse and those its article's contracts hold there
    const String capacitate = "COALESCE(G.CANTITATE, 0)";
    const String ocupate = Quelvar_POSTGRES
                               ? String("(SELECT QUELVAR_RESULT FROM PKG_CONTRACT_GETNRCONTRGESTART(NULL, C1.CODCONTRACT1))")
                               : String("<OWNER>.PKG_CONTRACT.GETNRCONTRGESTART(C1.CODCONTRACT1)");
    // The final ORDER BY fixes which line gets which number in the tags, with the key settling
    // equal INDEXLOCAL values. A line needs its article to appear at all, while the unit, the
    // warehouse and the monthly record may be missing. LOC_LIBERE is capacity less occupied
    // places, so 10 and 4 give 6, and an unknown figure counts as 0.
    return "SELECT O.DENUMIRE AS ARTICOL, U.DEN_UM1 AS UM, " + n("C1.CANT / " + par) + " AS CANT, " +
           n("C1.PRET * " + par) + " AS PRET, " + n("C1.PRET * C1.CANT") + " AS VAL, " +
           n("C1.PRET * C1.CANT * " + tva + " / 100") + " AS TVA, " +
           n("C1.PRET * C1.CANT * (1 + " + tva + " / 100)") + " AS VALCUTVA, O.CODINTERN, O.CODEXTERN, " +
           n("G.CANTITATE") + " AS GEST_CANT, " +
           n(capacitate + " - COALESCE(" + ocupate + ", 0)") +
           " AS LOC_LIBERE, G.DEN_GEST, C1.OBS, TO_CHAR(C1.DATASTART, 'DD.MM.YYYY') AS DATA_LIVR, "
           "TO_CHAR(C1.DATASTOP, 'DD.MM.YYYY') AS DATA_RIDIC" +
           atribute + col +
           " FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = C1.CODCONTRACT JOIN "
           "<OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT LEFT JOIN <OWNER>.NUM1 U ON U.CODUM1 = C1.UMSEC "
           "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = C1.GESTACT LEFT JOIN <OWNER>.NARTOBJ1 A1 ON A1.CODOBIECT = "
           "C1.CODOBIECT AND " + lunaLucru + " BETWEEN A1.ALSTART AND A1.ALSTOP" +
           join + " WHERE C1.CODCONTRACT = " + IntToStr(FCodContr) + " ORDER BY C1.INDEXLOCAL, C1.CODCONTRACT1";
}

void TEContrToWord::QlvDBEditFormCreate(TObject *)
{
    // The firm's columns are replaced before the table reaches its source, so the fields show the
    // session's firm from the start. The tag list comes last because it reads the columns of both
    // open queries.
    Contract = Deschide("Contract", V_CONTRACT());
    // the firm is the session's, whatever the contract's subunit says
    PuneFirma(Contract);
    DSContract->SetDataSet(Contract);
    Contract1 = Deschide("Contract1", V_CONTRACT1());
    DSContract1->SetDataSet(Contract1);
    ListeazaEtichete(Info->Lines(), Contract, Contract1, "Etichete asociate contractului :",
                     "Etichete asociate liniilor de contract (X = Nr.linie) :");
}

std::vector<std::pair<String, String>> TEContrToWord::Etichete()
{
    return EticheteDin(Contract, Contract1);
}

void TEContrToWord::BGenerareClick(TObject *)
{
    const String sablon = Template();
    if (sablon.isEmpty())
        return;
    IOleMessageFilter::RegisterFilter();
    // The destructor revokes the filter on every way out of the method, including an exception
    // thrown while the document is being filled.
    struct TRevoca
    {
        ~TRevoca() { IOleMessageFilter::RevokeFilter(); }
    } revoca;
    Genereaza(sablon, Contract->FieldByName("NrDoc")->AsString(), Etichete());
}

// ---- the message filter

void IOleMessageFilter::RegisterFilter() {}

void IOleMessageFilter::RevokeFilter() {}

int32_t IOleMessageFilter::HandleInComingCall(int32_t, int64_t, int32_t)
{
    return 0;
}

int32_t IOleMessageFilter::RetryRejectedCall(int64_t, int32_t, int32_t dwRejectType)
{
    // In the automation protocol an answer from 0 to 99 asks for an immediate retry and -1 gives
    // the call up.
    return dwRejectType == 2 ? 99 : -1;
}

int32_t IOleMessageFilter::MessagePending(int64_t, int32_t, int32_t)
{
    return 2;
}
