// The internal orders board: its order-line lists (the orders still to produce, or a programme's lines), their
// grid, the level colours and the show sequence.
#include "production/programmes/TablouComenziInterneFrm.h"

#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

// Builds two alternative order-line lists as SQL text, loads one of them into a table and shows it
// in a coloured grid. The constructor only creates the table and the controls; the caller then
// sets the remaining filters, and DoShow runs the query through IncarcaComenzi, numbers the levels
// and moves to the first row. FromProgram and gCodProgramf decide which list is loaded. Both
// queries share the same column and join texts and give the same column names, so one set of grid
// columns serves either. Settings are read through Constanta, where 0 stands for missing.
const TColor TFrmTabCmdInt::CuloriNivel[4] = {RGB(141, 143, 135), RGB(165, 167, 160), RGB(197, 199, 194),
                                              RGB(131, 210, 117)};

namespace
{
// Writes a date as an SQL literal with a fixed day-month-year mask on both sides, so it does not
// depend on the session's date format. The time of day is dropped, so the filters built from it
// compare against midnight.
String Zi(TDateTime d)
{
    return "to_date('" + FormatDateTime("dd.mm.yyyy", d) + "', 'dd.mm.yyyy')";
}

// The client order line of an internal line and what hangs on it: its order, location and route, client and
// launches.
const char *const JoinClient =
    " LEFT JOIN <OWNER>.CMDLINK CL ON CL.CODCOMANDA1 = C1.CODCOMANDA1"
    " LEFT JOIN <OWNER>.COMANDA1 CL1 ON CL1.CODCOMANDA1 = CL.CODLINIECOMANDA"
    " LEFT JOIN <OWNER>.COMANDA CC ON CC.CODCOMANDA = CL1.CODCOMANDA"
    " LEFT JOIN <OWNER>.NAGENDA AG ON AG.CODAGENDA = CC.CODLOCATIE"
    " LEFT JOIN <OWNER>.TRASEULIVR T ON T.CODTRASEULIVR = AG.CODTRASEU"
    " LEFT JOIN <OWNER>.NPART P ON P.CODPART = CC.PARTENER"
    " LEFT JOIN LATERAL (SELECT L.NRDOC, L.DATADOC FROM <OWNER>.LANSARE L WHERE L.CODCMD1 = CL.CODLINIECOMANDA"
    "   ORDER BY L.CODLANSARE LIMIT 1) LD ON TRUE"
    " LEFT JOIN LATERAL (SELECT L.NRDOC, L.DATADOC FROM <OWNER>.LANSARE0 Z JOIN <OWNER>.LANSARE L ON L.CODLANSARE ="
    "   Z.CODLANSARE WHERE Z.CODCMD1 = CL.CODLINIECOMANDA ORDER BY Z.CODLANSARE0 LIMIT 1) L0 ON TRUE"
    " LEFT JOIN LATERAL (SELECT O2.DENUMIRE AS DENMAT FROM <OWNER>.PRODMAT X JOIN <OWNER>.NARTOBJ O2 ON"
    "   O2.CODOBIECT = X.CODOBIECT WHERE X.CODPRODCOMP = PC.CODPRODCOMP AND X.PRINCIPAL = 1"
    "   ORDER BY X.INDEXLOCAL, X.CODPRODMAT LIMIT 1) MP ON TRUE"
    " LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = C1.UMSEC"
    " LEFT JOIN <OWNER>.FORMATII F ON F.CODFORMATIE = C.CODFORMATIE";

// Columns both lists give alike.
const char *const ColoaneComune =
    " C1.CODCOMANDA1, C.CODCOMANDA, G.SIMBOL, G.DEN_GEST, C.CODGEST, C.NRDOC, C.DATADOC, O.DENUMIRE AS DEN_OBIECT,"
    " O.CODEXTERN, O.CODINTERN, C1.CODOBIECT, CL1.TERMEN AS TERMEN, U1.DEN_UM1, 0::numeric AS DEEXEC,"
    " P.DEN_PART AS DEN_CLIENT, C1.CODRETETA, PC.DURATA AS DURATARETETA,"
    " CASE WHEN COALESCE(PC.CANT, 0) = 0 THEN 1 ELSE PC.CANT END AS CANTRETETA,"
    " -(1 + COALESCE(C1.NIVEL, 0)) AS NIVEL, C1.NIVEL AS PRIORITATE, C.CODFORMATIE, F.DEN_FORMATIE, C.SCHIMB,"
    " C1.D1, C1.D2, C1.D3, '...nedefinit...'::varchar AS DEN_ANGAJAT, 0::numeric AS CODPERS,"
    " COALESCE(L0.NRDOC || '/' || to_char(L0.DATADOC, 'dd.mm.yyyy'), LD.NRDOC || '/' || to_char(LD.DATADOC,"
    " 'dd.mm.yyyy'))::varchar AS DOCLANS, C1.OBS AS OBS, CC.NRDOC AS NRCMDCLI, CL.CODLINIECOMANDA AS CODCMDCLI1,"
    " 0::numeric AS DINPP, MP.DENMAT, T.DENTRASEU AS TRASEU, AG.POZTRASEU AS POZTRASEU,"
    " COALESCE(PC.OBS1, '') AS HTAG";

// These are inner joins, so a line without a recipe, an article, a section or a CMDPRODMAT row of
// TIP 0 is not listed at all. This text must come before JoinClient, whose search for the main
// material refers to PC, and before the class joins, which refer to A.
const char *const JoinProdus = " INNER JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA"
                               " INNER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT"
                               " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL"
                               " INNER JOIN <OWNER>.CMDPRODMAT PM0 ON PM0.CODCOMANDA1 = C1.CODCOMANDA1 AND PM0.TIP = 0"
                               " INNER JOIN <OWNER>.NGEST G ON G.CODGEST = C.CODGEST";
} // namespace

// Runs no query: Sectia, Formatia, Schimb and TipTranzactie are not parameters and still hold 0
// here, so the caller sets them between construction and showing.
TFrmTabCmdInt::TFrmTabCmdInt(TComponent *AOwner, int64_t aCodProgramf, TDateTime aDataStart, TDateTime aDataStop,
                             int64_t aCodComanda, bool aMentenanta, bool aFromProgram)
    : TQlvDBEditForm(AOwner), gCodProgramf(aCodProgramf), FromProgram(aFromProgram), DataStart(aDataStart),
      DataStop(aDataStop), CodComanda(aCodComanda), Mentenanta(aMentenanta)
{
    SetName("FrmTabCmdInt");
    SetCaption("Portofoliu comenzi interne");
    // Created without an owner, so the unique_ptr alone frees it; giving it the form as owner as
    // well would free it twice.
    tabCmdInt = std::make_unique<TQlvDBSQLTable>(nullptr);
    tabCmdInt->SetConnection(Qlv32_MainSQLConnection);
    CreeazaFereastra();
}

TFrmTabCmdInt::~TFrmTabCmdInt()
{
    // The table is a member and dies right after this body, while the data source belongs to the
    // form and goes later, in the base destructor. Unlinking first keeps the data source from
    // pointing at a freed table.
    dsCmdInt->SetDataSet(nullptr);
}

// Gives 0 both when the settings are not loaded and when the constant is not found, so callers
// that compare with 1 or 3 treat a missing setting as switched off.
int64_t TFrmTabCmdInt::Constanta(const char *Simbol) const
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

void TFrmTabCmdInt::CreeazaFereastra()
{
    SetBounds(0, 0, 1100, 640);
    LAll = new TLabel(this);
    LAll->SetName("LAll");
    LAll->SetParent(this);
    LAll->SetBounds(4, 4, 400, 18);
    dsCmdInt = new TDataSource(this);
    dsCmdInt->SetName("dsCmdInt");
    gCmdInt = new TQlvDBGrid(this);
    gCmdInt->SetName("gCmdInt");
    gCmdInt->SetParent(this);
    gCmdInt->SetBounds(4, 26, 1090, 420);
    gCmdInt->SetDataSource(dsCmdInt);
    // Each Camp must be a column of both queries, since the columns are created once and the list
    // behind them can be either. A field added here therefore goes into ColoaneComune or into both
    // SELECT texts. Only the shift and the taken quantity can be edited.
    const struct
    {
        const char *Camp, *Titlu;
        bool Editabil;
    } coloane[] = {{"NIVEL", "Ordine", false},        {"SIMBOL", "Simbol sectie", false},
                   {"DEN_GEST", "Sectia responsabila", false}, {"DEN_FORMATIE", "Formatia", false},
                   {"SCHIMB", "Schimb", true},         {"NRDOC", "Cmd", false},
                   {"NRCMDCLI", "Cmd.cli.", false},    {"TRASEU", "Traseu", false},
                   {"POZTRASEU", "Poz traseu", false}, {"DEN_OBIECT", "Articole comandate", false},
                   {"CODEXTERN", "Cod extern", false}, {"CODINTERN", "Cod intern", false},
                   {"DENMAT", "Material principal", false}, {"TERMEN", "Termen livr.", false},
                   {"TERMENEXEC", "Termen exec.", false}, {"DEN_CLIENT", "Client", false},
                   {"DEN_UM1", "UM", false},           {"LANSAT", "Lansat", false},
                   {"RESTEXEC", "Rest", false},        {"DEEXEC", "Preluat", true},
                   {"D1", "", false},                  {"D2", "", false},
                   {"D3", "", false},                  {"DOCLANS", "Lansare", false},
                   {"DEN_ANGAJAT", "Angajat", false},  {"DATADOC", "Data doc.", false},
                   {"UTILAJ", "Utilaj", false},        {"OBS", "Obs.", false},
                   {"RESTPREDAT", "Rest de predat", false}, {"DEN_CLASEA", "Clasa", false},
                   {"DEN_CLASEAS", "Clasif.statistica", false}, {"HTAG", "", false}};
    for (const auto &c : coloane)
    {
        TColumn *col = gCmdInt->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetReadOnly(!c.Editabil);
    }
    // the article, its rest and what was launched in the row's level colour; a marked row stands out
    gCmdInt->OnDrawColumnCell = [this](TObject *, const TRect &R, int, TColumn *Col, TGridDrawState S)
    {
        TDataSet *t = tabCmdInt.get();
        TColor c = clWhite;
        // Fields are read only from an open table with rows, because the grid also paints before
        // the first load and when the list is empty. The brush is left alone when CuloareCelula
        // returns false.
        if (t->Active() && !t->IsEmpty() &&
            CuloareCelula(Col->FieldName(), t->FieldByName("NIVEL")->AsLargeInt(), t->FieldByName("DEEXEC")->AsFloat(),
                          c))
            gCmdInt->Canvas()->Brush()->SetColor(c);
        // Comes last so that the default drawing paints the cell with the brush chosen above.
        gCmdInt->DefaultDrawColumnCell(R, 0, Col, S);
    };
}

bool TFrmTabCmdInt::CuloareCelula(const String &Camp, int64_t Nivel, double DeExec, TColor &Culoare)
{
    const String f = UpperCase(Camp);
    // Tested before the mark, so these three cells keep their level colour even on a marked row.
    if (f == "DEN_OBIECT" || f == "RESTEXEC" || f == "LANSAT")
    {
        // The clamp keeps the index inside the four colours: level -1 takes entry 0, level 2 takes
        // entry 2 and level 5 takes entry 3.
        Culoare = CuloriNivel[Nivel < 0 ? 0 : Nivel > 3 ? 3 : Nivel];
        return true;
    }
    // DEEXEC starts at 0 in both queries, so any other value means that the row has been marked.
    // On false Culoare is left unset, so the caller must test the result before using it.
    if (DeExec == 0)
        return false;
    Culoare = CuloareMarcat;
    return true;
}

String TFrmTabCmdInt::FiltruData() const
{
    // A zero date means that the bound is not set. With both set, the range includes both ends.
    if (DataStart.Value() != 0 && DataStop.Value() != 0)
        return " AND c.datadoc BETWEEN " + Zi(DataStart) + " AND " + Zi(DataStop);
    if (DataStart.Value() != 0)
        return " AND c.datadoc <= " + Zi(DataStart);
    return " AND c.datadoc <= " + Zi(DataStop);
}

// The result is either empty or starts with AND, so it can be appended directly to a WHERE that
// already has conditions.
String TFrmTabCmdInt::FiltruOrganizare() const
{
    // Formatia and Schimb count only within a section; without Sectia they are ignored even when
    // set.
    if (Sectia == 0)
        return String();
    String s = " AND C.CodGest = " + IntToStr(Sectia);
    // The value compared is never 0 here, so a line without a formation, read as 0, is left out
    // once a formation is chosen. The shift works the same way.
    if (Formatia != 0)
        s += " AND COALESCE(C.CODFORMATIE, 0) = " + IntToStr(Formatia);
    if (Schimb != 0)
        s += " AND COALESCE(C.SCHIMB, 0) = " + IntToStr(Schimb);
    return s;
}

// Assembles the query in a fixed order: columns, product joins, optional plan joins, client joins,
// optional finished-lines join, then the conditions. The aliases used in the later pieces come
// from the earlier ones, so the pieces cannot be reordered freely.
String TFrmTabCmdInt::CT_SQL_COMENZI_INTERNE(bool DinGant)
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Turns the working month into a running number, so neighbouring months differ by 1 even
    // across a year end: month 12 of year 10 gives 132 and month 1 of year 11 gives 133. The
    // order's own An and Luna are compared in the same form.
    const int64_t w = int64_t(l.An) * 12 + l.Luna;
    const int64_t inchise = Constanta("PrelComInchise");
    // Values 1 and 3 of the setting also bring back lines finished lately; the planned-operations
    // list does not use them.
    const bool cuStinse = !DinGant && (inchise == 1 || inchise == 3);
    // LANSAT is the accepted quantity and RESTEXEC what other operated programmes left of it: 100
    // accepted with 30 taken elsewhere gives 70. ColoaneComune gives NIVEL as -(1 + level), so
    // level 0 comes out as -1 and level 2 as -3.
    String s = String("SELECT ") + (DinGant ? "DISTINCT " : "") + "0::numeric AS CODPROGRAMF1," + ColoaneComune +
               ", C1.CANTACCEPTAT::numeric AS LANSAT, (C1.CANTACCEPTAT - COALESCE(RX.REXEC, 0))::numeric AS RESTEXEC,"
               " COALESCE(RX.REXEC, 0)::numeric AS PRELUATALTELE, C1.TERMEN AS TERMENEXEC, UO.DENUMIRE AS UTILAJ,"
               " PM0.REST AS RESTPREDAT, CA.DEN_CLASEA, CS.DEN_CLASEAS"
               " FROM <OWNER>.COMANDA C INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA" +
               JoinProdus;
    // A line can have several operations and each can have several plan rows, so these joins can
    // repeat it; the DISTINCT above brings it back to one row.
    if (DinGant)
        s += " INNER JOIN <OWNER>.CMDPRODMAN MN ON MN.CODCOMANDA1 = C1.CODCOMANDA1"
             " INNER JOIN <OWNER>.GANTT GT ON GT.CODCMDPRODMAN = MN.CODCMDPRODMAN";
    // The lateral subqueries end in LIMIT 1, so several launches, materials or machines do not
    // multiply an order line.
    s += String(JoinClient) +
         " LEFT JOIN <OWNER>.NCLASEA CA ON CA.CODCLASEA = A.CLASA"
         " LEFT JOIN <OWNER>.NCLASEAS CS ON CS.CODCLASEAS = A.CLASAS"
         " LEFT JOIN LATERAL (SELECT UO.DENUMIRE FROM <OWNER>.UTILAJE2C U2 JOIN <OWNER>.UTILAJE UT ON UT.CODUTILAJ ="
         "   U2.CODUTILAJ JOIN <OWNER>.NARTOBJ UO ON UO.CODOBIECT = UT.CODOBIECT WHERE U2.CODCOMANDA1 = C1.CODCOMANDA1"
         "   ORDER BY U2.CODUTILAJE2C LIMIT 1) UO ON TRUE"
         // what operated programmes other than this one took of each line
         " LEFT JOIN (SELECT PF1.CODCOMANDA1, SUM(PF1.CANTPROGRAMAT) REXEC FROM <OWNER>.PROGRAMF1 PF1 INNER JOIN"
         "   <OWNER>.PROGRAMF PF ON PF.CODPROGRAMF = PF1.CODPROGRAMF WHERE PF.OPERAT = 1 AND PF.CODPROGRAMF <> " +
         IntToStr(gCodProgramf) + " GROUP BY PF1.CODCOMANDA1) RX ON RX.CODCOMANDA1 = C1.CODCOMANDA1";
    String stinse;
    // The join and the condition on STINSE are added together, because the condition names an
    // alias that exists only with this join.
    if (cuStinse)
    {
        // the month of the last receipt of a line whose product is all handed over, kept when recent
        s += " LEFT JOIN (SELECT PL.CODCOMANDA1, MAX(EXTRACT(YEAR FROM I.DATADOC) * 12 + EXTRACT(MONTH FROM "
             "I.DATADOC)) LUNA FROM <OWNER>.CMDPRODMAT PL INNER JOIN <OWNER>.INTRPRODLINK IL ON IL.CODLINIECOMANDA ="
             " PL.CODCMDPRODMAT INNER JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = IL.CODINTR1 INNER JOIN"
             " <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE PL.TIP = 0 AND PL.REST <= 0 GROUP BY"
             " PL.CODCOMANDA1) STINSE ON STINSE.CODCOMANDA1 = C1.CODCOMANDA1";
        // With a working month of 133, setting 1 accepts the months 132 and 133, and setting 3
        // also 134.
        stinse = " OR STINSE.LUNA IN (" + IntToStr(w - 1) + ", " + IntToStr(w) +
                 (inchise == 3 ? ", " + IntToStr(w + 1) : String()) + ")";
    }
    // The COALESCE defaults decide what an empty flag means: an order with no Anulat or Inchisa
    // value counts as neither cancelled nor closed, while one with no Operat value counts as not
    // operated and is left out.
    s += " WHERE C1.CodReteta > 0 AND C.TIPDOC = 53 AND COALESCE(C.Anulat, 0) <> 1 AND COALESCE(C.Operat, 0) = 1"
         " AND COALESCE(C.Inchisa, 0) = 0 AND C1.CANTACCEPTAT > 0 AND C.Subunitatea = " +
         IntToStr(g_Subunitate()) + " AND COALESCE(c.tiptranzactie, 0) = " + IntToStr(TipTranzactie);
    // A line must have both product left to hand over and quantity not yet taken by other
    // programmes. The outer brackets keep the OR of the finished lines inside this one condition;
    // without them it would bypass the earlier filters on type, subunit and state.
    const String rest = " AND ((PM0.REST > 0 AND C1.CANTACCEPTAT - COALESCE(RX.REXEC, 0) > 0)" + stinse + ")";
    // The planned list ends here, so the working month, the document dates, CodComanda and the
    // section filters do not touch it. DataStart and DataStop bound the planned start instead, and
    // both must be set.
    if (DinGant)
        return s + rest + " AND gt.dstart BETWEEN " + Zi(DataStart) + " AND " + Zi(DataStop);
    // Value 1 of the setting lifts both date limits, the working month here and the document dates
    // further down.
    const bool faraData = Constanta("RapProdDataCmd") == 1;
    if (!faraData)
        s += " AND C.An * 12 + C.Luna <= " + IntToStr(w);
    // A single requested order skips the remainder test and the date and section filters, so its
    // finished lines are listed too. The base conditions, and the month limit if in force, still
    // apply.
    if (CodComanda >= 1)
        return s + " AND c.codcomanda = " + IntToStr(CodComanda);
    s += rest;
    if (!faraData)
        s += FiltruData();
    return s + FiltruOrganizare();
}

// Here LANSAT is the quantity programmed and the remainder is that minus what INTRPRODLINK already
// links to the programme line: 50 programmed with 20 linked leaves 30. No condition tests the
// remainder, so lines fully taken stay listed. Unlike in the orders list, Sectia is applied even
// when it is 0.
String TFrmTabCmdInt::CT_SQL_COMENZI_INTERNE_DINPF()
{
    return String("SELECT PF1.CODPROGRAMF1,") + ColoaneComune +
           ", PF1.CANTPROGRAMAT::numeric AS LANSAT, COALESCE(RX.PRELUAT, 0)::numeric AS PRELUATALTELE,"
           " (PF1.CANTPROGRAMAT - COALESCE(RX.PRELUAT, 0))::numeric AS RESTEXEC, PF1.TERMEN AS TERMENEXEC,"
           " ' '::varchar AS UTILAJ, (PF1.CANTPROGRAMAT - COALESCE(RX.PRELUAT, 0))::numeric AS RESTPREDAT,"
           " NULL::varchar AS DEN_CLASEA, NULL::varchar AS DEN_CLASEAS"
           " FROM <OWNER>.COMANDA C INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA"
           " INNER JOIN <OWNER>.PROGRAMF1 PF1 ON PF1.CODCOMANDA1 = C1.CODCOMANDA1" +
           JoinProdus + JoinClient +
           " LEFT JOIN (SELECT IL.CODPROGRAMF1, SUM(IL.CANT) PRELUAT FROM <OWNER>.INTRPRODLINK IL GROUP BY"
           " IL.CODPROGRAMF1) RX ON RX.CODPROGRAMF1 = PF1.CODPROGRAMF1"
           " WHERE PF1.CODPROGRAMF = " +
           IntToStr(gCodProgramf) + " AND C.CODGEST = " + IntToStr(Sectia);
}

void TFrmTabCmdInt::IncarcaComenzi()
{
    TQlvDBSQLTable *t = tabCmdInt.get();
    // The list can be loaded again with other filters, so the old result is closed and its index
    // dropped before the new text is set.
    if (t->Active())
        t->Close();
    t->SetIndexName(String());
    // With FromProgram the orders are listed even for an existing programme; its code then only
    // keeps the programme's own quantities out of what others took.
    t->SetSQLText(FromProgram || gCodProgramf < 1 ? CT_SQL_COMENZI_INTERNE(false) : CT_SQL_COMENZI_INTERNE_DINPF());
    t->Open();
    if (auto *m = dynamic_cast<TMemTable *>(static_cast<TDataSet *>(t)))
    {
        // Sorts by document, then level, then article. As loaded, deeper levels have smaller Nivel
        // values, so level 2 (-3) stands before level 0 (-1) of the same document.
        m->IndexDefs().Add("Ordinea", "NRDoc;Nivel;Den_Obiect");
        m->SetIndexName("Ordinea");
    }
    // Attached after opening and sorting, so on the first load the grid does not follow the table
    // through those steps.
    dsCmdInt->SetDataSet(t);
}

// The list must be loaded before the level numbering, which works on the open table.
void TFrmTabCmdInt::DoShow()
{
    TQlvDBEditForm::DoShow();
    // the order lines; the labour mode ("RapOrdMan" 1) and its list of operations are not built yet
    IncarcaComenzi();
    // the shallowest listed line of a client order line shows 1
    SolveParitateAndPrioritateNivelProductie(tabCmdInt.get(), nullptr, nullptr, nullptr, nullptr, true, false, 7);
    // The columns were all created in the constructor, so the employee column is found by its
    // field name and only hidden or shown, depending on the setting.
    for (int i = 0; i < gCmdInt->Columns()->Count(); ++i)
        if (SameText(gCmdInt->Columns()->Items(i)->FieldName(), "DEN_ANGAJAT"))
            gCmdInt->Columns()->Items(i)->SetVisible(Constanta("TipRaportP") == 1);
    sToate = "Toate inregistrarile.";
    LAll->SetCaption(sToate);
    // Makes the first row in index order current, whatever row the earlier steps left.
    tabCmdInt->First();
}
