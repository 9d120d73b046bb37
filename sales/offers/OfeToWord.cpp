// A saved offer into a document made from a template: the two queries whose column names are the tags, the
// firm's data from the session, the tag list, and the template filled by the exports' shared filler.
#include "sales/offers/OfeToWord.h"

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

// Points to the form opened last, or is null when that one has been destroyed.
TEOfeToWord *EOfeToWord = nullptr;

// The sources and panels come first, then the controls that use them, and the data is opened last,
// so that the finished controls fill as soon as a dataset is attached.
TEOfeToWord::TEOfeToWord(int64_t aCodOfe)
    : TToWordFrm("EOfeToWord", "Completare document word din Oferta", true), FCodOfe(aCodOfe)
{
    // Created with the form as owner, so the sources are not deleted by hand. The datasets behind
    // them are deleted in the destructor.
    DSOferta = new TDataSource(this);
    DSOferta1 = new TDataSource(this);
    Cadru(DSOferta, "PTop", "PDetalii", PTop, PDetalii, PanelExport);
    // The only header field set read-only here. Changes typed into the others reach the document
    // through the tags.
    Camp(PTop, "RSerieDoc", "SeriaDoc", 4, 6, 50)->SetReadOnly(true);
    Eticheta(PTop, "Numar", 58, 8);
    Camp(PTop, "RNrDoc", "NrDoc", 100, 6, 80);
    Eticheta(PTop, "din data", 186, 8);
    Camp(PTop, "RDataCerere", "DataCerere", 236, 6, 80);
    Eticheta(PTop, "Valabila", 322, 8);
    Camp(PTop, "RDataStart", "DataStart", 376, 6, 80);
    Camp(PTop, "RDataEnd", "DataEnd", 460, 6, 80);
    Eticheta(PTop, "Moneda:", 560, 8);
    Camp(PTop, "RMoneda", "Moneda", 620, 6, 80);
    CampuriFirmaPartener(PDetalii, false);
    PanouSablon(PanelExport, "DriveBox", "DirList", DriveBox, DirList);
    BClose = Butoane("W", 60, "BClose", "I&esire");
    BGenerare->OnClick = [this](TObject *s) { BGenerareClick(s); };
    // Each pair is a column of the V_Oferta1 query and its title, so renaming an alias there
    // empties the column here.
    gOferta = Grila("gOferta", DSOferta1,
                    {{"Articol", "Articol"},
                     {"CantMin", "CantMin"},
                     {"CantOptim", "CantOptim"},
                     {"CantMax", "CantMax"},
                     {"UM", "UM"},
                     {"CodIntern", "Cod Intern"},
                     {"CodExtern", "Cod Extern"},
                     {"CodExtOfe", "Cod Oferta"},
                     {"Pret", "Pret"}});
    QlvDBEditFormCreate(this);
    ListeazaSabloane(ProgramFolder());
    // Set at the very end, so the global never points to a form whose construction failed.
    EOfeToWord = this;
}

TEOfeToWord::~TEOfeToWord()
{
    // The sources let go of the datasets before these are deleted, so that no control is left
    // looking at freed data.
    DSOferta->SetDataSet(nullptr);
    DSOferta1->SetDataSet(nullptr);
    delete Oferta;
    delete Oferta1;
    // A form opened later may have taken the global over; only the form it still points to clears
    // it.
    if (EOfeToWord == this)
        EOfeToWord = nullptr;
}

// Column aliases become the tags written in templates, so renaming one breaks the templates that
// use it. The lookups are left joins: an offer without partner, agent or contact still gives its
// row, with those tags empty.
String TEOfeToWord::V_Oferta()
{
    String col, join;
    // col goes right after the last column and join right after the last table, so each has to
    // bring its own separator.
    ToWordGetExt("OFERTA", col, join);
    // The hash stands for the table alias, and only the first column gets its prefix by hand. For
    // FS the list becomes FS.SECTOR, FS.STRADA and so on.
    const String adresa = "SECTOR, #.STRADA, #.NR1, #.NR2, #.BLOC, #.SCARA, #.ETAJ, #.APART, #.CODPOSTAL";
    auto adr = [&adresa](const char *a) { return SQL_GetAdresa(String(a) + "." + String(adresa).replace("#", a)); };
    // Dates leave the query as text, so the document shows them in this form whatever the regional
    // settings.
    auto data = [](const char *c) { return "TO_CHAR(" + String(c) + ", 'DD.MM.YYYY')"; };
    // a line's value with its markup and discount, a missing percent counting as none; the sums to the cent (a
    // product of percents has more decimals than a number field holds)
    const String valoare = "O1.CANTMIN * O1.PRET * (1 + COALESCE(O1.PROCADAOS, 0) / 100) * "
                           "(1 + COALESCE(O1.PROCDISCOUNT, 0) / 100)";
    // The post of user U is the one with the latest start up to the offer's month, compared as
    // year * 12 + month: 2020 and 3 give 24243, so it still holds for an offer at 24253. The MIN
    // subqueries pick a single address and a single default delegate, as more would repeat the
    // offer's row. For a natural person the name comes from that delegate, otherwise from the
    // contact. The totals are grouped apart in OTOT, which keeps the lines from multiplying the
    // header; without lines they are null.
    return "SELECT D.SERIADOC, " + SQL_Cast_AsVarchar2("D.NRDOC", "30") + " AS NRDOC, M.SIMBOL AS MONEDA, " +
           data("D.DATACERERE") + " AS DATACERERE, " + data("D.DATASTART") + " AS DATASTART, " + data("D.DATAEND") +
           " AS DATAEND, S.DEN_SUBUNIT AS DENFIRMA, S.CIF AS CIFFIRMA, FS.TELEFON AS TELFIRMA, FS.FAX AS FAXFIRMA, "
           "FS.EMAIL AS EMAILFIRMA, " +
           adr("FS") +
           " AS ADRFIRMA, U.NUME, U.PRENUME, (SELECT MAX(FU.DENUMIRE) FROM <OWNER>.NPERS1 N1 JOIN <OWNER>.FUNCTII FU "
           "ON FU.CODFUNCTIE = N1.CODFUNCTIE WHERE N1.CODPERS = U.CODPERS AND N1.ANSTART * 12 + N1.LUNASTART = "
           "(SELECT MAX(N2.ANSTART * 12 + N2.LUNASTART) FROM <OWNER>.NPERS1 N2 WHERE N2.CODPERS = U.CODPERS AND "
           "N2.ANSTART * 12 + N2.LUNASTART <= D.AN * 12 + D.LUNA)) AS FUNCTIE, P.PERSOANAFIZICA AS PFPART, "
           "P.DEN_PART AS DENPART, CODF.CODFISCAL AS CIFPART, PS.TELEFON AS TELPART, PS.FAX AS FAXPART, PS.EMAIL AS "
           "EMAILPART, " +
           adr("PS") +
           " AS ADRPART, CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN PT.DELEGAT ELSE PC.NUME END AS NUMEPART, "
           "CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE PC.PRENUME END AS PRENUMEPART, CASE WHEN "
           "COALESCE(P.PERSOANAFIZICA, 0) = 1 THEN NULL ELSE PC.FUNCTIE END AS FUNCTIEPART, PT.CNP AS CNPPART, "
           "PT.DOC AS DOCPART, PT.SERIEDOC AS SERIEDOCPART, PT.NRDOC AS NRDOCPART, " +
           data("PT.DATADOC") +
           " AS DATADOCPART, PT.ELIBERAT AS ELIBERATDOCPART, D.OBS, OTOT.VAL, OTOT.VALCUTVA, AG.NUME AS NUMEAG, "
           "AG.PRENUME AS PRENUMEAG, AGA.TELEFON AS TELEFONAG, AGA.EMAIL AS EMAILAG" +
           col +
           " FROM <OWNER>.OFERTA D LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = D.MONEDA LEFT JOIN <OWNER>.NSUBUNIT "
           "S ON S.CODSUBUNIT = D.SUBUNITATEA LEFT JOIN <OWNER>.NPERS U ON U.LOGONNAME = D.USERID LEFT JOIN "
           "<OWNER>.NAGENDA FS ON FS.CODAGENDA = (SELECT MIN(A2.CODAGENDA) FROM <OWNER>.NAGENDA A2 WHERE "
           "A2.CODSUBUNIT = D.SUBUNITATEA) LEFT JOIN <OWNER>.NPART P ON P.CODPART = D.PARTENER LEFT JOIN "
           "<OWNER>.NAGENDA PS ON PS.CODAGENDA = D.CODLOCATIE LEFT JOIN <OWNER>.NPARTCODFISC CODF ON "
           "CODF.COD_CODFISCAL = D.CODFISCAL LEFT JOIN <OWNER>.NPERSCONTACT PC ON PC.CODPART = D.PARTENER AND "
           "PC.CODPERSC = COALESCE(D.CODPERSC, 0) LEFT JOIN <OWNER>.NPARTTR PT ON COALESCE(P.PERSOANAFIZICA, 0) = 1 "
           "AND PT.CODPARTTR = (SELECT MIN(T2.CODPARTTR) FROM <OWNER>.NPARTTR T2 WHERE T2.CODPART = D.PARTENER AND "
           "T2.IMPLICIT = 1) LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = D.AGENT LEFT JOIN <OWNER>.NAGENDA AGA ON "
           "AGA.CODAGENDA = AG.CODAGENDA LEFT JOIN (SELECT O.CODOFERTA, ROUND(SUM(" +
           valoare + "), 2) AS VAL, ROUND(SUM(" + valoare + " * (1 + COALESCE(" +
           SQL_GETPROCENTTVA("NO.CODOBIECT, O.AN, O.LUNA") +
           ", 0) / 100)), 2) AS VALCUTVA FROM <OWNER>.OFERTA O JOIN <OWNER>.OFERTA1 O1 ON O1.CODOFERTA = O.CODOFERTA "
           "JOIN <OWNER>.NARTOBJ NO ON NO.CODOBIECT = O1.CODOBIECT WHERE O.CODOFERTA = " +
           IntToStr(FCodOfe) + " GROUP BY O.CODOFERTA) OTOT ON OTOT.CODOFERTA = D.CODOFERTA" + join +
           " WHERE D.CODOFERTA = " + IntToStr(FCodOfe);
}

// Quantities are stored in base units and shown in the line's unit, so they are divided by the
// parity while the price is multiplied by it. 24 at 0.5 with a parity of 12 prints as 2 at 6, and
// the product stays 12.
String TEOfeToWord::V_Oferta1()
{
    String col, join;
    ToWordGetExt("OFERTA1", col, join);
    // A missing unit or a parity of 0 counts as 1, which also keeps the divisions below from
    // failing.
    const String par = "COALESCE(NULLIF(U1.PARITATE, 0), 1)";
    auto nr = [](const String &e) { return Numar(e); };
    // The second unit's columns, ending in UMSPEC, are printed as stored, without the parity.
    // Sorting by the line's own code keeps the order steady, which the line number in the tags
    // depends on.
    return "SELECT O.DENUMIRE AS ARTICOL, U1.DEN_UM1 AS UM, US.DEN_UM1 AS UMSPEC, " + nr("D1.CANTMIN / " + par) +
           " AS CANTMIN, " + nr("D1.CANTOPTIM / " + par) + " AS CANTOPTIM, " + nr("D1.CANTMAX / " + par) +
           " AS CANTMAX, " + nr("D1.PRET * " + par) + " AS PRET, " + nr("D1.CANTMINUM1") + " AS CANTMINUMSPEC, " +
           nr("D1.CANTOPTIMUM1") + " AS CANTOPTIMUMSPEC, " + nr("D1.PRETUM1") + " AS PRETUMSPEC, " +
           nr("D1.PROCADAOS") + " AS PROCADAOS, " + nr("D1.PROCDISCOUNT") +
           " AS PROCDISCOUNT, O.CODINTERN, O.CODEXTERN, D1.CODEXTOFE, D1.OBS, " + SQL_ToChar("D1.ZILEL") +
           " AS ZILEL, " + SQL_ToChar("D1.ZILEC") + " AS ZILEC, D1.D1, D1.D2, D1.D3" + col +
           " FROM <OWNER>.OFERTA1 D1 LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = D1.CODOBIECT LEFT JOIN "
           "<OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = D1.UMSEC LEFT "
           "JOIN <OWNER>.NUM1 US ON US.CODUM1 = A.UM1" +
           join + " WHERE D1.CODOFERTA = " + IntToStr(FCodOfe) + " ORDER BY D1.CODOFERTA1";
}

// The header is opened and gets the firm's data before its source is attached, so the controls
// show the final values. The tag list is written last, since it takes its names from both open
// datasets.
void TEOfeToWord::QlvDBEditFormCreate(TObject *)
{
    Oferta = Deschide("Oferta", V_Oferta());
    // the firm is the session's, whatever the offer's subunit says
    PuneFirma(Oferta);
    DSOferta->SetDataSet(Oferta);
    Oferta1 = Deschide("Oferta1", V_Oferta1());
    DSOferta1->SetDataSet(Oferta1);
    ListeazaEtichete(Info->Lines(), Oferta, Oferta1, "Etichete asociate ofertei :",
                     "Etichete asociate liniilor de Oferta (X = Nr.linie) :");
}

// Posting first moves the pending edits into the dataset, from which the tags are then read.
std::vector<std::pair<String, String>> TEOfeToWord::Etichete()
{
    // the header as edited here: a field being typed in counts
    if (Oferta->State() == dsEdit || Oferta->State() == dsInsert)
        Oferta->Post();
    return EticheteDin(Oferta, Oferta1);
}

void TEOfeToWord::BGenerareClick(TObject *)
{
    const String sablon = Template();
    // Without a chosen template nothing happens, and an edit in the header stays pending, because
    // Etichete, which posts it, is called only here.
    if (!sablon.isEmpty())
        Genereaza(sablon, Oferta->FieldByName("NrDoc")->AsString(), Etichete());
}
