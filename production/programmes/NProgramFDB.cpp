// Production programmes: the working tables of one programme, its defaults, save checks and numbering, and the
// statements of its views.
#include "production/programmes/NProgramFDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

// Keeps one production programme in cached working tables, a header with its details, and writes
// the statements its views run. The constructor builds the tables and views and hangs the handlers
// on them. Opening the header makes CarnetProgram and DocStatus, closing frees them, and a new
// record takes its book and number from CarnetProgram in between. A save goes through
// ProgramfValidatePost, which can refuse it. The views get their text when they ask for it, from
// the session's subunit and month and from DataRef, DataRef2 and CodGest, so a caller sets those
// fields first.
TProgramfDB *ProgramfDB = nullptr;

namespace
{
// Reads m->Programf, so the header table has to exist before the first view is made. The columns
// come by value, so one list can serve several views.
TQlvDBDataViewInfo *View(TProgramfDB *m, const char *Name, TQlvDBEditMode Mod,
                         std::vector<TQlvDBViewColumnDef> Coloane)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Programare fabricatie");
    v->Package = "PKG_PROGRAMF";
    v->PermissionName = "PROGRAMAREF";
    v->ViewMode = vmQuery;
    v->SetTable(m->Programf);
    v->SetEditMode(Mod);
    v->Columns = std::move(Coloane);
    return v;
}

// The link to the header is left to the constructor, because Programf1 is made before Programf
// exists.
TQlvDBDetailTable *Detaliu(TProgramfDB *m, const char *Name, const char *Tabela, const char *Cheie)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(Name);
    t->SetTableName(Tabela);
    t->UpdateOptions().KeyFields = Cheie;
    t->SetCachedUpdates(true);
    t->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    return t;
}

// Gives 0 both when KConst is not there and when the constant is not found, so a caller cannot
// tell a missing constant from one set to 0.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// The time of day is dropped: 5 March 2024 14:30 becomes TO_DATE('05.03.2024', 'DD.MM.YYYY').
String Zi(TDateTime d)
{
    return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY')";
}

// A position past the last field is skipped quietly, so a table with fewer columns still opens. A
// null Masca or Afisare leaves that property as it was.
void Format(TDataSet *d, int Pozitie, const char *Masca, const char *Afisare)
{
    if (Pozitie >= d->FieldCount())
        return;
    if (Masca)
        d->Fields(Pozitie)->SetEditMask(Masca);
    if (Afisare)
        d->Fields(Pozitie)->SetDisplayFormat(Afisare);
}

// The columns the lookups of operated programmes share.
const char *const ColoaneMic =
    "SELECT P.CODPROGRAMF, P.NRDOC, P.DATAINREG, P.VDELA, P.VPANALA, COALESCE(P.ANULAT, 0) ANULAT, "
    "COALESCE(P.OPERAT, 0) OPERAT, COALESCE(P.BLOCAT, 0) BLOCAT, NSUB.DEN_SUBUNIT SUBUNITATEA, "
    "TO_CHAR(P.VDELA, 'DD.MM.YYYY') DELADATA, TO_CHAR(P.VPANALA, 'DD.MM.YYYY') PANALADATA, "
    "TO_CHAR(P.VDELA, 'HH24:MI:SS') DELAORA, TO_CHAR(P.VPANALA, 'HH24:MI:SS') PANALAORA "
    "FROM <OWNER>.PROGRAMF P INNER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = P.SUBUNITATEA "
    "WHERE COALESCE(P.ANULAT, 0) = 0 AND P.OPERAT = 1 AND P.SUBUNITATEA = ";

// Ends after the join with a space and no condition, so whoever uses it appends the WHERE.
// ColoaneMic differs: it stops at "P.SUBUNITATEA = " and needs the subunit's number straight after
// it.
const char *const ColoaneMare =
    "SELECT P.CODPROGRAMF, P.NRDOC, P.DATAINREG, TO_CHAR(P.VDELA, 'DD.MM.YYYY HH24:MI:SS') VDELA, "
    "TO_CHAR(P.VPANALA, 'DD.MM.YYYY HH24:MI:SS') VPANALA, NSUB.DEN_SUBUNIT SUBUNITATEA "
    "FROM <OWNER>.PROGRAMF P INNER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = P.SUBUNITATEA ";
} // namespace

TProgramfDB::TProgramfDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ProgramfDB");
    SetTag(TipDoc);
    Programf1 = Detaliu(this, "Programf1", "TMP_PROGRAMF1", "CODPROGRAMF1");
    Programf = new TQlvDBMasterTable(this);
    Programf->SetName("Programf");
    Programf->SetTableName("TMP_PROGRAMF");
    Programf->UpdateOptions().KeyFields = "CODPROGRAMF";
    Programf->SetCachedUpdates(true);
    Programf->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Programf->AfterOpen = [this](TDataSet *d) { ProgramfAfterOpen(d); };
    Programf->AfterClose = [this](TDataSet *d) { ProgramfAfterClose(d); };
    Programf->OnNewRecord = [this](TDataSet *d) { ProgramfNewRecord(d); };
    Programf->OnValidatePost = [this](TObject *s, bool &c) { ProgramfValidatePost(s, c); };
    Programf->BeforeNetAppend = [this](TObject *) { SetNrDocInitial(0, 0); };
    // An edit reports the number and book the record already has, where an append reports 0 and 0.
    Programf->BeforeNetEdit = [this](TObject *)
    { SetNrDocInitial(Programf->Fields(pNrDoc)->AsLargeInt(), Programf->Fields(pCarnetDoc)->AsLargeInt()); };
    // CarnetProgram lives only while the header is open, hence the test before the cancel is
    // passed on.
    Programf->BeforeNetCancel = [this](TObject *)
    {
        if (CarnetProgram)
            CarnetProgram->OnCancelDocument();
    };

    const auto sql = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            Make_Sql_Views(v);
    };
    ViewMare = View(this, "ViewMare", {eoAdd, eoAddChild, eoView, eoEdit, eoDelete},
                    {{"NRDOC", "Nr. doc"},
                     {"DATAINREG", "Data Inregistrare"},
                     {"VDELA", "valabil de la"},
                     {"VPANALA", "pana la"},
                     {"SUBUNITATEA", "Subunitatea"}});
    // Goes with the <and_filter> mark and the statement by key that Make_Sql_Views writes for this
    // view. ViewMic and ViewMicLuna get neither and turn it off.
    ViewMare->SQLFiltered = true;
    ViewMare->OnCustomizeSqlText = sql;
    std::vector<TQlvDBViewColumnDef> mic = {{"NRDOC", "Nr. doc"},  {"DATAINREG", "Data inregistrare"},
                                            {"VDELA", "Start"},    {"VPANALA", "Stop"},
                                            {"OPERAT", "Operat"},  {"BLOCAT", "Blocat"},
                                            {"SUBUNITATEA", "Subunitatea"}};
    // 1 shows a check mark, 0 nothing
    for (auto &c : mic)
        if (c.FieldName == "OPERAT" || c.FieldName == "BLOCAT")
            c.CheckMarkColor = 0;
    // The check marks have to be set in mic before this call, since the view takes its own copy.
    // ViewMicLuna is later built from the same list.
    ViewMic = View(this, "ViewMic", {eoAdd, eoView, eoEdit}, mic);
    ViewMic->SQLFiltered = false;
    ViewMic->GetViewClosed = true;
    ViewMic->OnCustomizeSqlText = sql;

    LocMObs = Detaliu(this, "LocMObs", "TMP_LOCURIMUNCAOBS", "CODLOCURIMUNCAOBS");
    SDVGest = Detaliu(this, "SDVGest", "TMP_PF_SDV_GEST", "CODPFSDVGEST");
    LocMCmd = Detaliu(this, "LocMCmd", "TMP_PF_LOCM_CMD", "CODPFLOCMCMD");
    ProgramFMan = Detaliu(this, "ProgramFMan", "TMP_PROGRAMFMAN", "CODPROGRAMFMAN");
    ProgramFGest = Detaliu(this, "ProgramFGest", "TMP_PROGRAMFGEST", "CODPROGRAMFGEST");
    ProgramFCont = Detaliu(this, "ProgramFCont", "TMP_PROGRAMFCONT", "CODPROGRAMFCONT");
    // Programf must already be made here. A new detail table belongs in this list, or it stays
    // without a master.
    for (TQlvDBDetailTable *t : {Programf1, LocMObs, SDVGest, LocMCmd, ProgramFMan, ProgramFGest, ProgramFCont})
        t->SetMasterTable(Programf);
    // The index is cleared before each opening because Programf1AfterOpen defines it and selects
    // it again once the table is open.
    Programf1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Programf1->AfterOpen = [this](TDataSet *d) { Programf1AfterOpen(d); };
    // Writes the header's key into a new row of LocMCmd and ProgramFMan, so the header record must
    // have its key before such a row is added.
    const auto cheieAntet = [this](TDataSet *d)
    { d->FieldByName("CodProgramF")->SetAsLargeInt(Programf->Fields(pCodProgramF)->AsLargeInt()); };
    LocMCmd->OnNewRecord = cheieAntet;
    ProgramFMan->OnNewRecord = cheieAntet;
    LocMCmd->AfterOpen = [this](TDataSet *d) { LocMCmdAfterOpen(d); };

    V_LISTA_PROGRAMF = View(this, "V_LISTA_PROGRAMF", {eoAdd, eoView, eoEdit, eoDelete},
                            {{"NRDOC", "Nr. doc"},
                             {"DATAINREG", "Data Inregistrare"},
                             {"VDELA", "valabil de la"},
                             {"VPANALA", "pana la"},
                             {"SUBUNITATEA", "Subunitatea"}});
    // Has its own handler because Make_Sql_Views leaves this view untouched. The programme is the
    // one whose key the server function returns, whatever the working month or subunit.
    V_LISTA_PROGRAMF->OnCustomizeSqlText = [this](TObject *)
    {
        V_LISTA_PROGRAMF->SQL()->SetText(
            String(ColoaneMare) +
            "WHERE P.CODPROGRAMF = (SELECT X.QUELVAR_RESULT FROM <OWNER>.PKG_GLOBALS_GET_RECID_DOC_LISTARE(NULL::numeric, NULL::numeric) X)");
    };
    ViewMicLuna = View(this, "ViewMicLuna", {eoAdd, eoView, eoEdit}, mic);
    ViewMicLuna->SQLFiltered = false;
    ViewMicLuna->GetViewClosed = true;
    ViewMicLuna->OnCustomizeSqlText = sql;
}

TProgramfDB::~TProgramfDB()
{
    // Another instance may be the one the global points to, so it is cleared only when it points
    // to this one.
    if (ProgramfDB == this)
        ProgramfDB = nullptr;
}

TQlvDBModule *TProgramfDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    // The global ProgramfDB is not set here.
    return new TProgramfDB(AOwner, UseSQLConnection);
}

void TProgramfDB::SetNrDocInitial(int64_t NrDoc, int64_t Carnet)
{
    qlvtools::CallProc("PKG_PROGRAMF.SETNRDOC_I", {NrDoc, Carnet});
}

// Rebuilds the text at each request, so a change of month, subunit or reference day shows at the
// next one. A view other than the three handled here keeps the text it has.
void TProgramfDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    const int64_t sub = g_Subunitate();
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    if (V == ViewMare)
    {
        // Builds the month test for one date column. With May 2024 as working month, a programme
        // from 29.04 to 05.05 is listed through its end, and in April through its start.
        const auto inLuna = [&l](const char *Camp)
        {
            return String("(EXTRACT(YEAR FROM P.") + Camp + ") = " + IntToStr(l.An) + " AND EXTRACT(MONTH FROM P." +
                   Camp + ") = " + IntToStr(l.Luna) + ")";
        };
        // subunit 1 sees every subunit's programmes
        const String text = String(ColoaneMare) + "WHERE (" + inLuna("VDELA") + " OR " + inLuna("VPANALA") +
                            ") AND (P.SUBUNITATEA = " + IntToStr(sub) + " OR " + IntToStr(sub) + " = 1)";
        V->SQL()->SetText(text + " <and_filter>");
        // Keeps the same month and subunit conditions, so a programme moved out of the working
        // month is no longer found by its key either.
        V->SQLFilteredByPK()->SetText(text + " AND P.CODPROGRAMF = <pk_code>");
        return;
    }
    if (V != ViewMic && V != ViewMicLuna)
        return;
    // The number completes the open comparison at the end of ColoaneMic, so it must come before
    // any other condition. Subunit 1 gets no exception here, unlike in ViewMare.
    String text = String(ColoaneMic) + IntToStr(sub);
    // ViewMic leaves out a condition whose field is 0. The other branch, for ViewMicLuna, has no
    // such test: DataRef and DataRef2 must both be set, the earlier first, as BETWEEN finds
    // nothing in a reversed range.
    if (V == ViewMic)
    {
        // Both ends are cut to whole days and count as covered: a programme from 20.05 14:30 to
        // 26.05 14:30 is found for 20.05 and for 26.05. The value 2 in PlajaPF drops the condition
        // even when a day is given.
        if (DataRef.Value() > 0 && Constanta("PlajaPF") != 2)
            text += " AND " + Zi(DataRef) + " BETWEEN DATE_TRUNC('day', P.VDELA) AND DATE_TRUNC('day', P.VPANALA)";
        // EXISTS keeps a programme to one row however many of its lines belong to orders of that
        // section, where a join would repeat it.
        if (CodGest > 0)
            text += " AND EXISTS (SELECT 1 FROM <OWNER>.PROGRAMF1 PF1 INNER JOIN <OWNER>.COMANDA1 C1 ON "
                    "C1.CODCOMANDA1 = PF1.CODCOMANDA1 INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
                    "WHERE PF1.CODPROGRAMF = P.CODPROGRAMF AND C.CODGEST = " +
                    IntToStr(CodGest) + ")";
    }
    else
        text += " AND (DATE_TRUNC('day', P.VDELA) BETWEEN " + Zi(DataRef) + " AND " + Zi(DataRef2) +
                " OR DATE_TRUNC('day', P.VPANALA) BETWEEN " + Zi(DataRef) + " AND " + Zi(DataRef2) + ")";
    V->SQL()->SetText(text);
}

void TProgramfDB::ProgramfNewRecord(TDataSet *DataSet)
{
    const TDateTime azi = Date();
    DataSet->Fields(pDataInreg)->SetAsDateTime(azi);
    // the Monday to Sunday of the week a week from today
    const TDateTime peOSaptamana = TDateTime(azi.Value() + 7);
    // DayOfTheWeek counts Monday as 1 and Sunday as 7. On Wednesday 15.05.2024 the day a week on
    // is 22.05, and 22 - 3 + 1 gives Monday 20.05, with the end on 26.05. On Sunday 19.05 the
    // result is also 20.05, the very next day.
    const TDateTime luni = TDateTime(peOSaptamana.Value() - DayOfTheWeek(peOSaptamana) + 1);
    DataSet->Fields(pVDela)->SetAsDateTime(luni);
    DataSet->Fields(pVPanaLa)->SetAsDateTime(TDateTime(luni.Value() + 6));
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Now(), h, m, s, ms);
    // The parts are not padded, so 09:05:07 is written "9:5:7", a form OraValida accepts. Start
    // and end get the same hour.
    const String ora = IntToStr(h) + ":" + IntToStr(m) + ":" + IntToStr(s);
    DataSet->Fields(pDelaOra)->SetAsString(ora);
    DataSet->Fields(pPanaLaOra)->SetAsString(ora);
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    DataSet->Fields(pAn)->SetAsInteger(l.An);
    DataSet->Fields(pLuna)->SetAsInteger(l.Luna);
    DataSet->Fields(pSubunitatea)->SetAsLargeInt(GetSubunitateDoc(0, false));
    DataSet->Fields(pNou)->SetAsInteger(1);
    DataSet->Fields(pToateGest)->SetAsInteger(1);
    DataSet->Fields(pToateTipC)->SetAsInteger(1);
    // Raised just around this write, so that a change handler which tests the flag can pass over
    // the default.
    SkipChanges = true;
    DataSet->Fields(pModPreluare)->SetAsInteger(0);
    SkipChanges = false;
    // Comes last, when the dates, month and subunit are already in the record, and the book is set
    // before the number.
    if (CarnetProgram)
    {
        CarnetProgram->SetCarnetDoc();
        CarnetProgram->SetNrDoc();
    }
}

// Wants exactly three whole numbers: "9:5:7" passes, "12:30" and "24:00:00" fail, and so does a
// mask left blank, whose parts are empty after trimming. The strict delimiter keeps spaces from
// splitting the text as well.
bool TProgramfDB::OraValida(const String &Ora)
{
    TStringList parti;
    parti.SetDelimiter(':');
    parti.SetStrictDelimiter(true);
    parti.SetDelimitedText(Trim(Ora));
    if (parti.Count() != 3)
        return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!TryStrToInt(Trim(parti.Strings(i)), v[i]))
            return false;
    return v[0] >= 0 && v[0] <= 23 && v[1] >= 0 && v[1] <= 59 && v[2] >= 0 && v[2] <= 59;
}

void TProgramfDB::ProgramfValidatePost(TObject *, bool &CanPost)
{
    // Refuses from the start, so each early return below blocks the save and only the last line
    // allows it.
    CanPost = false;
    // A line still being edited is posted first, so its changes are not left behind when the
    // header is saved.
    if (Programf1->Active() && (Programf1->State() == dsEdit || Programf1->State() == dsInsert))
        Programf1->Post();
    TDataSet *p = Programf;
    const auto eroare = [](const char *Msg)
    {
        qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error);
        return false;
    };
    if (p->Fields(pNrDoc)->AsLargeInt() == 0)
    {
        eroare("Introdu numarul programului de fabricatie !");
        return;
    }
    // A date of 0 counts as missing, the same as null.
    for (int c : {int(pDataInreg), int(pVDela), int(pVPanaLa)})
        if (p->Fields(c)->IsNull() || p->Fields(c)->AsDateTime().Value() == 0)
        {
            eroare("Introdu data !");
            return;
        }
    for (int c : {int(pPanaLaOra), int(pDelaOra)})
        if (!OraValida(p->Fields(c)->AsString()))
        {
            eroare("Ora este eronata !");
            return;
        }
    // Compares the two date fields and not the separate hours. The start must be strictly earlier,
    // so equal values are refused.
    if (!(p->Fields(pVDela)->AsDateTime().Value() < p->Fields(pVPanaLa)->AsDateTime().Value()))
    {
        eroare("Perioada de valabilitate invalida !");
        return;
    }
    // the period has to touch the working month: its start or its end in it
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // With May 2024 as working month, 27.05 to 02.06 passes and 03.06 to 09.06 does not. The
    // latter is the default week of a programme begun on 29.05.2024, which is saved unchanged only
    // once June is the working month.
    const auto inLuna = [&l](TDateTime d)
    {
        int a = 0, m = 0, z = 0;
        DecodeDate(d, a, m, z);
        return a == l.An && m == l.Luna;
    };
    if (!inLuna(p->Fields(pVDela)->AsDateTime()) && !inLuna(p->Fields(pVPanaLa)->AsDateTime()))
    {
        eroare("Perioada in afara lunii de lucru !");
        return;
    }
    CanPost = true;
}

// Has to run before a record is added, as ProgramfNewRecord numbers it through the CarnetProgram
// made here. Each opening replaces both helpers.
void TProgramfDB::ProgramfAfterOpen(TDataSet *DataSet)
{
    CarnetProgram = std::make_unique<TCarnetDoc>(TipDoc, Programf, pCarnetDoc, pNrDoc, pSeriaDoc, -1, true, false,
                                                 false);
    for (int c : {int(pDataInreg), int(pVDela), int(pVPanaLa)})
        Format(DataSet, c, "99.99.9999", nullptr);
    Format(DataSet, pDelaOra, "99:99:99", nullptr);
    Format(DataSet, pPanaLaOra, "99:99:99", nullptr);
    Format(DataSet, pCantitate, nullptr, "#,##0.###");
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(38, Programf, nullptr);
}

// Both helpers were given Programf, so they go when it closes. Code that uses them must expect
// null from here on.
void TProgramfDB::ProgramfAfterClose(TDataSet *)
{
    DocStatus.reset();
    CarnetProgram.reset();
}

void TProgramfDB::Programf1AfterOpen(TDataSet *DataSet)
{
    if (auto *t = dynamic_cast<TMemTable *>(DataSet))
    {
        // The index has to be defined before it can be selected by name. A dataset of another
        // class is left unsorted.
        t->IndexDefs().Add("Prioritate", "Prioritate");
        t->SetIndexName("Prioritate");
    }
    // These are column positions in the working table. If its columns are reordered, the masks
    // land on other fields with no error, since Format checks only that the position exists.
    for (int c : {5, 14, 16, 35})
        Format(DataSet, c, "99.99.9999", nullptr);
    Format(DataSet, 10, nullptr, "0.000");
    Format(DataSet, 32, nullptr, "0.000");
    Format(DataSet, 19, nullptr, "0.0##");
    Format(DataSet, 6, nullptr, "#,##0.0##");
}

void TProgramfDB::LocMCmdAfterOpen(TDataSet *DataSet)
{
    // Found by name, so the order of columns does not matter here, unlike in Programf1AfterOpen.
    DataSet->FieldByName("CANTPROD")->SetDisplayFormat("#,##0.##");
    DataSet->FieldByName("NECESAR")->SetDisplayFormat("#,##0.##");
    DataSet->FieldByName("DATAPROGRAMARE")->SetEditMask("99.99.9999");
}
