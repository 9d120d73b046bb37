// The data steps of the documents that follow production through an intermediate account: the hand-over note
// of the products (an input document of type 7) with its filter row, and the consumption note of the materials
// (or, for a custody return, of the returned quantities of the open document), each with the line source the new
// document takes its lines from.
#include "documents/outputs/IesiriFrm.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <memory>

namespace
{
// Feeds the generated documents that follow a production order or a custody return. AduConsumNP
// and AduConsumBC each build a query, and DeschideManevraCons opens it into ManevraConsClone,
// which this form keeps while the document module borrows it as TablaConsum. For the hand-over
// note, GenNP prepares the input module and starts the generator, which calls GenerareDateNP to
// fill the header. GenerareDateConsum does the same for the consumption note, in the output
// module. The borrowed pointer is valid only until the next query is opened.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
}

// Looks the column up by name, for those this code does not address through a column constant.
void Pune(TDataSet *h, const char *Camp, const Variant &v)
{
    h->FieldByName(Camp)->SetValue(v);
}

// What the sums of linked outputs count: the material rows of the order's lines, by the outputs' state.
String SumaLegate(const String &Nume, int Operat, const String &Restrictie)
{
    // Builds one named subquery without the leading WITH or a trailing comma, which the caller
    // adds. Cancelled outputs are left out and a null state counts as 0. Restrictie is pasted
    // before WHERE, so it must be empty or complete joins ending in a space. With 3 linked on
    // outputs of state 0 and 5 on state 1, RZ yields 3 and PR 5; a material with no links has no
    // row and shows null after the left join.
    return Nume + " AS (SELECT PL.CODCMDPRODMAT, SUM(PL.CANT) AS CANT FROM <OWNER>.IESPRODLINK PL "
                  "JOIN <OWNER>.IESIRI1 XI1 ON XI1.CODIES1 = PL.CODIES1 JOIN <OWNER>.IESIRI XI ON XI.CODIES = XI1.CODIES " +
           Restrictie + "WHERE COALESCE(XI.OPERAT, 0) = " + IntToStr(Operat) +
           " AND COALESCE(XI.ANULAT, 0) = 0 GROUP BY PL.CODCMDPRODMAT)";
}
} // namespace

void TFrmIesiri::DeschideManevraCons(const String &Sql)
{
    // Replaces the previous table, so pointers taken earlier with get() must be fetched again
    // after this call.
    ManevraConsClone = std::make_shared<TQlvDBSQLTable>(nullptr);
    ManevraConsClone->SetConnection(Qlv32_MainSQLConnection);
    ManevraConsClone->SetSQLText(Sql);
    ManevraConsClone->Open();
}

// ---- hand-over note of the products ----

int64_t TFrmIesiri::GenNP()
{
    auto gen = std::make_unique<TAddNewDoc>(7, 0, false);
    // Undoes the preparation on every way out, exceptions included. Declared after the generator,
    // it runs while the generator still exists, and it takes the borrowed table away from the
    // input module before releasing the generator.
    struct TRevenire
    {
        std::unique_ptr<TAddNewDoc> &Gen;
        ~TRevenire()
        {
            // The module can be missing when the function is left early, hence the test.
            if (IntrariDB)
            {
                IntrariDB->FromRaportare = false;
                IntrariDB->TablaConsum = nullptr;
            }
            Gen.reset();
        }
    } revenire{gen};
    auto *c = dynamic_cast<TQlvSQLConnection *>(Qlv32_MainSQLConnection);
    // Runs before SetFiltre, since cleaning afterwards could wipe the filter row just written.
    CleanTemp(c, true, false);
    SetFiltre(c, "CODCOMANDA", IntToStr(CodCmdInt), "GENNP", String(), String(), String(), false);
    IntrariDB->FromRaportare = true;
    IntrariDB->DoarDePeComanda = CodCmdInt;
    // Flags, order and handler must all be in place before DoAdaugaDoc, because the generator
    // calls back into GenerareDateNP while it runs.
    gen->OnGenerareDocument = [this](TObject *s) { GenerareDateNP(s); };
    return gen->DoAdaugaDoc();
}

void TFrmIesiri::AduConsumNP()
{
    const String cmd = IntToStr(CodCmdInt);
    // Default locations and accounts are kept per subunit, so the document's own subunit selects
    // them in the query.
    const String subunit = IntToStr(Antet()->Fields(fIESIRI_Subunitatea)->AsLargeInt());
    // the outputs counted are those of the order's own lines
    const String restrictie = "JOIN <OWNER>.CMDPRODMAT XM ON XM.CODCMDPRODMAT = PL.CODCMDPRODMAT "
                              "JOIN <OWNER>.COMANDA1 XC1 ON XC1.CODCOMANDA1 = XM.CODCOMANDA1 AND XC1.CODCOMANDA = " +
                              cmd + " ";
    // Takes the order's rows of TIP 2, and those of TIP 0 when the order line has consum 1.
    // Negated row numbers give the keys -1, -2, -3, apart from positive stored ones. UNITAR is the
    // quantity per accepted unit: CANT 50 for CANTACCEPTAT 20 gives 2.5. The location falls back
    // from the object's default to the article's and then to 0. CODIOARTNIR starts at 0, which
    // GenerareDateNP reads as not yet assigned.
    DeschideManevraCons(
        "WITH IOANIR AS (SELECT COALESCE(L.CODMACHETA, 0) AS CODMACHETA, IO.CODIOART, IO.DEN_IOART "
        "FROM <OWNER>.IOART IO LEFT JOIN <OWNER>.IOARTLINK L ON L.CODIOART = IO.CODIOART "
        "WHERE COALESCE(L.CODMACHETA, 0) IN (0, 7)), " +
        SumaLegate("RZ", 0, restrictie) + ", " + SumaLegate("PR", 1, restrictie) +
        " SELECT  - " + SQL_RowNum() +
        " CodIntr1, CMD.CODCOMANDA1, CMD.CODOBIECT, OBJ.DENUMIRE, OBJ.CODEXTERN, U1.CODUM1 UMSEC, CMD.CANT TOTAL, "
        "CMD.CANTUM1 TOTALUM1, 0 PROGRAMAT, ROUND(CMD.CANT/C1.CANTACCEPTAT,7) UNITAR, RZ.CANT REALIZAT, "
        "PR.CANT CONSUMAT, ART.UM1, C1.D1, C1.D2, C1.D3, cmd.rest RAPORTAT, 0 RAPORTATUM1, ART.RELATIEUM1, "
        "1 PARITATE, ART.TIPSERIE, CMD.CODCMDPRODMAT, C.CODGEST, C.CODfORMATIE, C.SCHIMB, ART.TIPARTICOL, "
        "U1.DEN_UM1, coalesce(OBJIMP.LOCATIEIMPLICITA,ARTIMP.LOCATIEIMPLICITA,0) CODLOCNIR, 0 CODIOARTNIR, "
        "OBJU.DENUMIRE utilaj, C.CODGEST CodGestNir, 1 ProdIntermed "
        "FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.CMDPRODMAT CMD ON CMD.CODCOMANDA1 = C1.CODCOMANDA1 "
        "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
        "JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = CMD.CODOBIECT JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
        "LEFT JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA "
        "LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM = ART.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 "
        "LEFT JOIN RZ ON RZ.CODCMDPRODMAT = CMD.CODCMDPRODMAT LEFT JOIN PR ON PR.CODCMDPRODMAT = CMD.CODCMDPRODMAT "
        "LEFT JOIN <OWNER>.UTILAJE2C U2C ON U2C.CODCOMANDA1 = C1.CODCOMANDA1 "
        "LEFT JOIN <OWNER>.UTILAJE U ON U.CODUTILAJ = U2C.CODUTILAJ "
        "LEFT JOIN <OWNER>.NARTOBJ OBJU ON OBJU.CODOBIECT = U.CODOBIECT "
        "LEFT JOIN <OWNER>.NARTIMPLICITE ARTIMP ON ARTIMP.CODARTICOL = ART.CODARTICOL AND ARTIMP.CODSUBUNIT = " +
        subunit + " LEFT JOIN <OWNER>.NARTOBJIMP OBJIMP ON OBJIMP.CODOBIECT = OBJ.CODOBIECT AND OBJIMP.CODSUBUNIT = " +
        subunit + " LEFT JOIN IOANIR ON IOANIR.CODIOART = ARTIMP.CONTIMPLICIT "
        "WHERE C1.CODCOMANDA = " + cmd + " AND (CMD.TIP = 2 OR (CMD.TIP = 0 AND c1.consum = 1))");
}

void TFrmIesiri::GenerareDateNP(TObject *)
{
    // Has to come before get(), because it replaces the table held in ManevraConsClone.
    AduConsumNP();
    TQlvDBSQLTable *q = ManevraConsClone.get();
    TDataSet *h = Antet();
    const int64_t intermedAntet = h->Fields(fIESIRI_Codioartintermed)->AsLargeInt();
    // Each delivery line claims the first product row with the same object and exactly the same
    // quantity whose account is still 0. The account written marks the row as taken, so equal
    // deliveries go to different rows. With two deliveries of object 7, quantity 5, own accounts
    // 12 and 0, and 30 on the header, the first row gets 12 and the second 30.
    if (ManLivrNP1)
        for (ManLivrNP1->First(); !ManLivrNP1->Eof(); ManLivrNP1->Next())
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName("TOTAL")->AsFloat() == ManLivrNP1->FieldByName("CANT")->AsFloat() &&
                    q->FieldByName("CODOBIECT")->AsLargeInt() == ManLivrNP1->FieldByName("CODOBIECT")->AsLargeInt() &&
                    q->FieldByName("CODIOARTNIR")->AsLargeInt() == 0)
                {
                    // The line's own intermediate account wins when it is at least 1; otherwise
                    // the header's is used.
                    const int64_t propriu = ManLivrNP1->FieldByName("CONTINTERMED")->AsLargeInt();
                    q->Edit();
                    q->FieldByName("CODIOARTNIR")->SetAsLargeInt(propriu >= 1 ? propriu : intermedAntet);
                    q->Post();
                    // One delivery line settles one row. Without the break it would also claim the
                    // rows meant for its twins.
                    break;
                }
    // The loops leave the cursor elsewhere, and the store written to the header below is read from
    // the current row.
    q->First();
    TDataSet *n = IntrariDB->IntrTable;
    n->Fields(fINTRARI_TipDoc)->SetAsInteger(7);
    n->Fields(fINTRARI_Anulat)->SetAsInteger(0);
    n->Fields(fINTRARI_Blocat)->SetAsInteger(0);
    n->Fields(fINTRARI_Operat)->SetAsInteger(1);
    n->Fields(fINTRARI_PrefixDoc)->SetAsString("NP");
    Pune(n, "Subunitate", h->Fields(fIESIRI_Subunitatea)->Value());
    // An order without product rows leaves the store empty instead of reading from a row that does
    // not exist.
    Pune(n, "CodGestProd", q->IsEmpty() ? Variant() : q->FieldByName("CODGEST")->Value());
    Pune(n, "Moneda", 0);
    Pune(n, "Curs", 1.0);
    Pune(n, "Obs", String("raportare automata"));
    // Date, year and month are copied from the output document, so the note falls in the same
    // period.
    Pune(n, "DataDoc", h->Fields(fIESIRI_Datadoc)->Value());
    Pune(n, "An", h->Fields(fIESIRI_An)->Value());
    Pune(n, "Luna", h->Fields(fIESIRI_Luna)->Value());
    IntrariDB->SkipVerifUnicNrDoc = false;
    // The table is lent, not handed over. GenNP's scope guard clears the pointer when the
    // generation ends.
    IntrariDB->TablaConsum = q;
}

// ---- consumption note ----

void TFrmIesiri::AduConsumBC(bool Custodie)
{
    if (Custodie)
    {
        // Takes the negative lines of the open document and turns their sign, so a returned
        // quantity of -4 becomes 4 in both TOTAL and RAPORTAT. The store and account come from the
        // receipt behind the delivery, and since those joins are inner, a line without a delivery
        // gives no row. Constants fill the columns that only an order could supply.
        DeschideManevraCons(
            "SELECT  - " + SQL_RowNum() + " CodIes1, - " + SQL_RowNum() +
            " CODCOMANDA1, I1.CODOBIECT, OBJ.DENUMIRE, OBJ.CODEXTERN, U1.CODUM1 UMSEC, -I1.CANT TOTAL, 0 TOTALUM1, "
            "0 PROGRAMAT, 1 UNITAR, 0 REALIZAT, 0 CONSUMAT, ART.UM1, 0 D1, 0 D2, 0 D3, -I1.Cant RAPORTAT, "
            "0 RAPORTATUM1, ART.RELATIEUM1, 1 PARITATE, ART.TIPSERIE, 0 CODCMDPRODMAT, NIR.GEST CODGEST, NS.CODIOART, "
            "0 CODfORMATIE, 0 SCHIMB, ART.TIPARTICOL, U1.DEN_UM1, 1 Supliment, 0 CodGestNir, 0 NrDoc "
            "FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES "
            "JOIN <OWNER>.LIVR1 L1 ON L1.CODIES1 = I1.CODIES1 JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC "
            "JOIN <OWNER>.NIR NIR ON NIR.CODNIR = NS.CODNIR JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT "
            "JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
            "LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM = ART.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 "
            "WHERE I1.CODIES = " + IntToStr(CodIesCurent) +
            " AND (I1.TIPLIVRARE = 2 OR I.CUSTODIE = 1) AND I1.Cant < 0");
        return;
    }
    // Takes the order's rows of TIP 1, and those of TIP 0 when the recipe has tipreteta 2. Without
    // a recipe that field is null, so such TIP 0 rows drop out. The sums carry no restriction of
    // their own; the left joins on the material code pick out the ones belonging to this order.
    DeschideManevraCons(
        "WITH " + SumaLegate("RZ", 0, String()) + ", " + SumaLegate("PR", 1, String()) + " SELECT  - " +
        SQL_RowNum() +
        " CodIes1, CMD.CODCOMANDA1, CMD.CODOBIECT, OBJ.DENUMIRE, OBJ.CODEXTERN, U1.CODUM1 UMSEC, CMD.CANT TOTAL, "
        "CMD.CANTUM1 TOTALUM1, 0 PROGRAMAT, ROUND(CMD.CANT/C1.CANTACCEPTAT,7) UNITAR, RZ.CANT REALIZAT, "
        "PR.CANT CONSUMAT, ART.UM1, C1.D1, C1.D2, C1.D3, cmd.rest RAPORTAT, 0 RAPORTATUM1, ART.RELATIEUM1, "
        "1 PARITATE, ART.TIPSERIE, CMD.CODCMDPRODMAT, C.CODGEST, C.CODfORMATIE, C.SCHIMB, ART.TIPARTICOL, "
        "U1.DEN_UM1, 0 Supliment, 0 CodGestNir, c1.codmifix codioartnir "
        "FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.CMDPRODMAT CMD ON CMD.CODCOMANDA1 = C1.CODCOMANDA1 "
        "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
        "JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = CMD.CODOBIECT JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL "
        "LEFT JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA "
        "LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM = ART.CODUM AND COALESCE(U1.SECUNDARA, 0) = 0 "
        "LEFT JOIN RZ ON RZ.CODCMDPRODMAT = CMD.CODCMDPRODMAT LEFT JOIN PR ON PR.CODCMDPRODMAT = CMD.CODCMDPRODMAT "
        "WHERE C1.CODCOMANDA = " + IntToStr(CodCmdInt) + " AND (CMD.TIP = 1 OR (CMD.TIP = 0 AND pc.tipreteta = 2))");
}

void TFrmIesiri::GenerareDateConsum(TObject *)
{
    // Decided once, because the line source, the store and the note's text must all follow the
    // same case.
    const bool custodie = CustodieRetur();
    AduConsumBC(custodie);
    // With nothing to consume, the header and TablaConsum are left untouched.
    if (ManevraConsClone->IsEmpty())
        return;
    TDataSet *h = IesiriDB->IesTable;
    const TAnLuna l = Lucru();
    h->Fields(fIESIRI_Subunitatea)->SetAsLargeInt(GetSubunitateDoc(-1, false));
    // In a custody return the store is not set here; each row brings its own in CODGEST.
    if (!custodie)
        h->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(CodGestProd);
    h->Fields(fIESIRI_Tipdoc)->SetAsInteger(24);
    h->Fields(fIESIRI_Anulat)->SetAsInteger(0);
    h->Fields(fIESIRI_Blocat)->SetAsInteger(0);
    h->Fields(fIESIRI_Operat)->SetAsInteger(1);
    h->Fields(fIESIRI_Prefixdoc)->SetAsString("BC");
    h->Fields(fIESIRI_Curs)->SetAsFloat(1);
    h->Fields(fIESIRI_Obs)->SetAsString(custodie ? "retur cutsodie" : "raportare automata");
    h->Fields(fIESIRI_Codioartintermed)->SetAsLargeInt(Constanta("BCCodIOArtIntermed"));
    // The date is the one prepared for the generation, while year and month come from the working
    // period.
    h->Fields(fIESIRI_Datadoc)->SetAsDateTime(DataDocGen);
    h->Fields(fIESIRI_An)->SetAsInteger(l.An);
    h->Fields(fIESIRI_Luna)->SetAsInteger(l.Luna);
    // Lent as a raw pointer, so ManevraConsClone must stay in place for as long as the module
    // reads its lines.
    IesiriDB->TablaConsum = ManevraConsClone.get();
}
