// The personnel card's commands: the agent's percentages and limits, the personal number and the masked
// personal data, the user and the shift chosen, the picture and the further information.
#include "nomenclatures/PersFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/CursuriFrm.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/FrmCategPret.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/MeseriiFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/NUsersDB.h"
#include "nomenclatures/PanouLunar.h"
#include "production/recipes/NLocMuncaDB.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/DetailDate.h"
#include "tools/Validatori.h"

#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
using qlvdata::TMsgDlgKind;

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", TMsgDlgKind::Error); }

// An open interval has no end.
bool Deschis(TDataSet *t)
{
    // A zero date counts as open just like a null one, because an end date that was emptied may
    // read as 0 and would otherwise be printed as a real day in the interval questions.
    TField *e = t->FieldByName("DATAEND");
    return e->IsNull() || e->AsDateTime() == 0;
}

// Lets callers finish a row without knowing how the dialog before it ended: a null or closed
// dataset, or one that is only browsing, is left alone, and only a row in edit or insert is
// posted.
void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// The pick list of the shifts: the numbers 1 to N in bold, unsorted, the current one chosen.
class TFrmAlegeSchimb : public TQlvTitleForm
{
public:
    // Builds the whole dialog in code for shifts 1 to N. The caller reads the choice from Lista as
    // a zero-based index, so shift 3 is index 2. N must be at least 1, which AlegeSchimb checks
    // before it creates the form.
    TFrmAlegeSchimb(int32_t N, int32_t Curent) : TQlvTitleForm(nullptr)
    {
        BeginLoading();
        SetName("FrmAlegeSchimb");
        SetCaption("Alege schimb");
        SetBorderStyle(bsDialog);
        Lista = new TListBox(this);
        Lista->SetName("Lista");
        Lista->SetParent(this);
        Lista->Font()->SetStyle({fsBold});
        for (int i = 1; i <= N; ++i)
            Lista->Items()->Add(IntToStr(i));
        // A current shift outside 1 to N, such as 0 for none or a number left from a team with
        // more shifts, falls back to the first line, so OK has a line to return.
        Lista->SetItemIndex(Curent >= 1 && Curent <= N ? Curent - 1 : 0);
        // The list is one line taller than its content up to a height of four lines, then it
        // scrolls. With N = 2 and an item height of 16 it gets 3 lines, 3 * 16 + 4 = 52 pixels, so
        // the button starts at 4 + 52 + 4 = 60 and the client height is 60 + 26 + 4 = 90.
        const int linii = TFrmPers::LiniiSchimb(N);
        Lista->SetBounds(4, 4, 120, linii * Lista->ItemHeight() + 4);
        Lista->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };
        BOk = new TQlvGlassButton(this);
        BOk->SetName("BOk");
        BOk->SetParent(this);
        BOk->Kind = mkOK;
        BOk->SetCaption("OK");
        BOk->SetModalResult(mrOk);
        BOk->SetDefault(true);
        BOk->SetBounds(4, Lista->Top() + Lista->Height() + 4, 120, 26);
        SetClientSize(128, BOk->Top() + BOk->Height() + 4);
        EndLoading();
    }
    String ClassName() const override { return "TFrmAlegeSchimb"; }
    TListBox *Lista = nullptr;
    TQlvGlassButton *BOk = nullptr;
};
} // namespace

// Appends the row first and fills it step by step. The article class is required, so leaving that
// search cancels the row. The partner class is optional: without it the row goes on to the
// percentage with no partner class set. Nothing is appended when the agent has no interval, since
// the percentages belong to one.
void TFrmPers::AdaugaProcent()
{
    if (!DBPers || DBPers->NAgenti1->IsEmpty())
        return;
    TQlvDBDetailTable *p = DBPers->NAgentiProc;
    p->Append();
    Ctrl = BAddProc;
    if (!Cauta(dcClaseA, 0))
    {
        p->Cancel();
        return;
    }
    TDataSet *a = dcClaseA->DataSet();
    AlegeClasaArt(a->FieldByName("CODCLASEA")->AsLargeInt(), a->FieldByName("DEN_CLASEA")->AsString());
    if (Cauta(dcClaseP, 0))
    {
        TDataSet *c = dcClaseP->DataSet();
        AlegeClasaPart(c->FieldByName("CODCLASEP")->AsLargeInt(), c->FieldByName("DEN_CLASEP")->AsString());
    }
    // The percentage panel edits the row through DSPROC's dataset, so the row has to be in edit
    // before the panel opens. The panel's result is not examined; PostDaca then posts whatever is
    // still pending.
    TryToEdit(p);
    TQlvDataPanelFrm::Execute(this, DSProc, "PROC", "Procent maxim``", {}, (Width() - 300) / 2, Height() / 2, Name(),
                              {}, false, false, false, String(), nullptr, false);
    PostDaca(p);
}

// Brings the parts of the card that are not bound to a field in line with the current person. The
// personal number is read from the table and not from edCNP, whose text may already be asterisks,
// and the masking comes last so that it has the final word over the controls.
void TFrmPers::RecordChanged()
{
    if (!DBPers)
        return;
    if (DBPers->NPers1_DetailObj)
    {
        Lunar->RecordNou();
        LPerioada->SetCaption(DBPers->NPers1_DetailObj->LabelInterval());
    }
    AfiseazaCNP(DBPers->PersTable->FieldByName("CNP")->AsString());
    ArataPaneluriAgent();
    AfiseazaSchimb();
    if (FFaraGDPR)
        MascheazaDatePersonale();
}

// Only the first character decides: 1, 3 and 5 are male, 2, 4 and 6 female. An empty number or
// another first character gives an empty string, which leaves the label blank.
String TFrmPers::SexDinCNP(const String &CNP)
{
    if (CNP.isEmpty())
        return String();
    switch (CNP[0].unicode())
    {
    case '1':
    case '3':
    case '5':
        return "barbatesc";
    case '2':
    case '4':
    case '6':
        return "femeiesc";
    default:
        return String();
    }
}

// Fewer than five characters blank both labels, so a number still being typed shows no
// half-decoded date. The sex label is set before the check of the personal-data right, which
// replaces only the birth date.
void TFrmPers::AfiseazaCNP(const String &CNP)
{
    if (CNP.length() < 5)
    {
        LDataNasterii->SetCaption(String());
        LSex->SetCaption(String());
        return;
    }
    LSex->SetCaption(SexDinCNP(CNP));
    if (FFaraGDPR)
    {
        LDataNasterii->SetCaption("***");
        return;
    }
    uint16_t an = 0, luna = 0, zi = 0;
    DecodeCNP(CNP, an, luna, zi);
    const String sep(FormatSettings().DateSeparator);
    // The parts are padded to two, two and four digits, so day 7, month 3, year 1985 with "." as
    // the separator reads 07.03.1985.
    LDataNasterii->SetCaption(QString::asprintf("%.2d", zi) + sep + QString::asprintf("%.2d", luna) + sep +
                              QString::asprintf("%.4d", an));
}

void TFrmPers::MascheazaDatePersonale()
{
    for (TQlvDBActiveEdit *e : {edCNP, edBISeria, edBINr, edBIEliberat, edLaData, edEmail, edTel1, edTel2, edIBAN})
    {
        TField *f = e->Field();
        // The text is taken before the source is detached, because afterwards the control has no
        // field to read. Its length sets the number of asterisks, so a 13-character value shows 13
        // of them.
        const String text = f ? f->Text() : e->Text();
        // Detaching comes before SetText, so the asterisks stay in the control and cannot reach
        // the person's record.
        if (e->DataSource())
            e->SetDataSource(nullptr);
        e->SetText(String(text.length(), '*'));
        e->SetEnabled(false);
    }
    // The lookups lose both the list and the bound field, and show a fixed three asterisks
    // whatever the length of the name.
    for (TQlvDBLookup *b : {bLocNastere, bTaraN})
    {
        b->SetLookupSource(nullptr);
        b->SetDataSource(nullptr);
        b->SetText("***");
        b->SetEnabled(false);
    }
    cbCetatenie->SetVisible(false);
    cbSCivila->SetVisible(false);
    LCetatenieAscuns->SetVisible(true);
    LSCivilaAscuns->SetVisible(true);
}

// Can run without a data module or with the table closed; both count as not an agent and hide the
// panels. For an agent the interval details are refreshed first, then the label is taken from the
// interval that is current.
void TFrmPers::ArataPaneluriAgent()
{
    const bool agent = DBPers && DBPers->PersTable->Active() && DBPers->PersTable->FieldByName("AGENT")->AsInteger() == 1;
    PAgent->SetVisible(agent);
    PLimite->SetVisible(agent);
    if (agent && DBPers)
    {
        DBPers->NAgenti1AfterScroll();
        LInterval->SetCaption(DBPers->LabelInterval());
    }
}

// Expects AGENT to hold its new value already. The panels are hidden before the limits are
// cleared, and the clearing depends on the value 0, so setting the flag leaves the data untouched.
void TFrmPers::AgentSchimbat()
{
    ArataPaneluriAgent();
    if (DBPers && DBPers->PersTable->FieldByName("AGENT")->AsInteger() == 0)
        DBPers->ClearDateAgenti();
}

void TFrmPers::CetatenieSchimbata(TField *Field)
{
    if (!DBPers)
        return;
    TDataSet *t = DBPers->PersTable;
    SkipDataChange = true;
    // The flag marks changes made by this method while it writes the other field of the pair. The
    // destructor lowers it on the early return and also when a query throws; left raised, it would
    // go on marking later changes by the user.
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{SkipDataChange};
    if (Field->FieldName().compare("CETATENIE", Qt::CaseInsensitive) == 0)
    {
        // Romanian citizens are of Romania; another citizenship keeps a country only of its class
        if (Field->AsInteger() == -1)
            t->FieldByName("TARAN")->SetAsInteger(101);
        else if (!t->FieldByName("TARAN")->IsNull() && t->FieldByName("TARAN")->AsInteger() != 0)
        {
            // A country without a class counts as -1. The classes are compared as text: with
            // citizenship 1, a country of class 0 gives "0" against "1" and is reset to 0, while a
            // country of class 1 stays. A code with no row in NTARI gives an empty string, which
            // does not match a filled citizenship either.
            const String clasa = Scalar("SELECT COALESCE(STATCOMUNITAR, -1) FROM <OWNER>.NTARI WHERE CODTARA = " +
                                        IntToStr(t->FieldByName("TARAN")->AsLargeInt()));
            if (clasa != Field->AsString())
                t->FieldByName("TARAN")->SetAsInteger(0);
        }
        return;
    }
    // a country chosen gives the citizenship of its class
    const String clasa = Scalar("SELECT COALESCE(STATCOMUNITAR, -1) FROM <OWNER>.NTARI WHERE CODTARA = " +
                                IntToStr(Field->AsLargeInt()));
    // An empty result means the country was not found. It must be skipped, because toInt of an
    // empty string is 0 and would be written as a real citizenship.
    if (!clasa.isEmpty())
        t->FieldByName("CETATENIE")->SetAsInteger(clasa.toInt());
}

// Returns the first column of the first row as text, and an empty string when there is no row. A
// null would look the same as no row, which is why the callers wrap the column in COALESCE. The
// statement is run as given, without parameters; the callers here append only integer codes.
String TFrmPers::Scalar(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// Looks for another person with the same account before writing it, and on a match names that
// person and leaves the record as it was. For 0 it returns at once and does not touch LOGONNAME,
// so clearing the field is up to the caller. The new value is left in edit and not posted here.
bool TFrmPers::AlegeUser(int64_t CodUser)
{
    if (CodUser == 0)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT NUME, PRENUME FROM <OWNER>.NPERS WHERE LOGONNAME = :u AND CODPERS <> :p");
    q.ParamByName("u").SetAsLargeInt(CodUser);
    // The current person is excluded, so choosing again the account already held is accepted.
    q.ParamByName("p").SetAsLargeInt(DBPers ? DBPers->PersTable->FieldByName("CODPERS")->AsLargeInt() : 0);
    q.Open();
    if (!q.IsEmpty())
    {
        // Without flags StringReplace changes only the first match, so the inner call fills the
        // first %s with the surname and the outer one the second with the first name.
        Eroare(StringReplace(StringReplace("Acest nume a mai fost asignat unei alte persoane #( %s %s)", "%s",
                                           q.Fields(0)->AsString(), {}),
                             "%s", q.Fields(1)->AsString(), {}));
        return false;
    }
    if (DBPers)
    {
        TryToEdit(DBPers->PersTable);
        DBPers->PersTable->FieldByName("LOGONNAME")->SetAsLargeInt(CodUser);
    }
    return true;
}

// The number comes from the warehouse of the work team in the current monthly record, not from the
// team itself. Without a monthly record, or with no number set on the warehouse, it is 0.
int32_t TFrmPers::NumarSchimburi()
{
    if (!DBPers || !DBPers->NPers1->Active() || DBPers->NPers1->IsEmpty())
        return 0;
    return int32_t(SQLNumar(NVLConnection(Qlv32_MainSQLConnection),
                            "SELECT COALESCE(G.NRSCHIMBURI, 0) FROM <OWNER>.FORMATII F JOIN <OWNER>.NGEST G ON "
                            "G.CODGEST = F.CODGEST WHERE F.CODFORMATIE = :f",
                            [](TQlvDBSQLTable &q)
                            { q.ParamByName("f").SetAsLargeInt(DBPers->NPers1->FieldByName("CODFORMATIE")->AsLargeInt()); }));
}

// Shift 0 and a missing monthly record both show as "?", so the button never has an empty caption.
void TFrmPers::AfiseazaSchimb()
{
    const int32_t s = DBPers && DBPers->NPers1->Active() && !DBPers->NPers1->IsEmpty()
                          ? int32_t(DBPers->NPers1->FieldByName("SCHIMB")->AsInteger())
                          : 0;
    bSchimb->SetCaption(s == 0 ? String("?") : IntToStr(s));
}

void TFrmPers::AlegeSchimb()
{
    if (!DBPers || !DBPers->NPers1->Active() || DBPers->NPers1->IsEmpty())
        return;
    const int32_t n = NumarSchimburi();
    // Stays 0 when there are no shifts or the dialog is cancelled, and is written in those cases
    // too, so cancelling also removes a shift chosen earlier. Index 1 in the list becomes shift 2.
    int32_t ales = 0;
    if (n > 0)
    {
        TFrmAlegeSchimb f(n, int32_t(DBPers->NPers1->FieldByName("SCHIMB")->AsInteger()));
        if (f.ShowModal() == mrOk && f.Lista->ItemIndex() >= 0)
            ales = f.Lista->ItemIndex() + 1;
    }
    TryToEdit(DBPers->NPers1);
    DBPers->NPers1->FieldByName("SCHIMB")->SetAsInteger(ales);
    PostDaca(DBPers->NPers1);
    AfiseazaSchimb();
}

// ---- a sales agent's limits ------------------------------------------------------------------------------------------

void TFrmPers::AdaugaInterval()
{
    if (!DBPers)
        return;
    TQlvDBDetailTable *t = DBPers->NAgenti1;
    // A pending edit is posted first, so that the question below quotes the stored dates of the
    // current interval and the new interval is not added over an unfinished row.
    PostDaca(t);
    bool clona = false;
    // Cloning is offered only when the current interval has a start to quote; otherwise clona
    // stays false. No is the default button.
    if (!t->IsEmpty() && !t->FieldByName("DATASTART")->IsNull())
    {
        const String sf = Deschis(t) ? String(" ... ") : FormatDateTime("dd.mm.yyyy", t->FieldByName("DATAEND")->AsDateTime());
        const String q = StringReplace(StringReplace("Clonezi intervalul %s - %s ?", "%s",
                                                     FormatDateTime("dd.mm.yyyy", t->FieldByName("DATASTART")->AsDateTime()),
                                                     {}),
                                       "%s", sf, {});
        clona = MultiLangMsgDlg(q, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
    }
    // the start is asked in the shared data panel over a one-field row
    TMemTable data;
    // The row lives in memory only, so the typed date touches no agent data until it is handed to
    // the data module. The source is declared after the table and is therefore destroyed before
    // it.
    data.FieldDefs().Add("DataStart", ftDate);
    data.CreateDataSet();
    data.Open();
    data.Append();
    TDataSource ds(nullptr);
    ds.SetDataSet(&data);
    // Raised for as long as the panel edits the temporary row, and lowered right after it closes.
    SkipDataChange = true;
    const int r = TQlvDataPanelFrm::Execute(this, &ds, "DataStart", "Data Start|", {}, (Width() - 300) / 2,
                                            Height() / 2, Name(), {}, false, false, false, String(), nullptr, false);
    SkipDataChange = false;
    PostDaca(&data);
    // Only a panel result of 1 with a date filled in gives a start. Otherwise the start is 0, and
    // the data module's AdaugaInterval receives that 0 as well.
    const TDateTime start = r == 1 && !data.FieldByName("DataStart")->IsNull() ? data.FieldByName("DataStart")->AsDateTime()
                                                                               : TDateTime(0);
    DBPers->AdaugaInterval(start, clona);
    LInterval->SetCaption(DBPers->LabelInterval());
}

// An interval with a start date is deleted only after a confirmation whose default is No; a row
// without a start goes without a question.
void TFrmPers::StergeInterval()
{
    if (!DBPers || DBPers->NAgenti1->IsEmpty())
        return;
    TQlvDBDetailTable *t = DBPers->NAgenti1;
    if (!t->FieldByName("DATASTART")->IsNull())
    {
        const String sf = Deschis(t) ? String(" ... ") : FormatDateTime("dd.mm.yyyy", t->FieldByName("DATAEND")->AsDateTime());
        const String q = StringReplace(StringReplace("Stergi intervalul %s - %s.##Esti sigur ?", "%s",
                                                     FormatDateTime("dd.mm.yyyy", t->FieldByName("DATASTART")->AsDateTime()),
                                                     {}),
                                       "%s", sf, {});
        if (MultiLangMsgDlg(q, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
            return;
    }
    t->Delete();
    // Has to follow the deletion, so that it works on the intervals that remain; the label is read
    // last, from the resulting current row.
    DBPers->RedateazaIntervale();
    LInterval->SetCaption(DBPers->LabelInterval());
}

// Adds one currency to the current interval and returns false, with nothing added, when there is
// no interval or the currency is already in it. The row is posted with the currency alone;
// AdaugaValori then reopens it for the maximum value, so the row remains even if no value is
// entered.
bool TFrmPers::AdaugaValoare(int64_t CodMoneda, const String &Simbol)
{
    if (!DBPers || DBPers->NAgenti1->IsEmpty())
        return false;
    if (DBPers->MonedaInInterval(CodMoneda, false))
    {
        Eroare("Moneda duplicat !``");
        return false;
    }
    TQlvDBDetailTable *v = DBPers->NAgentiVal;
    PostDaca(v);
    v->Append();
    v->FieldByName("CODMONEDA")->SetAsLargeInt(CodMoneda);
    v->FieldByName("SIMBOL")->SetAsString(Simbol);
    v->Post();
    return true;
}

void TFrmPers::AdaugaValori()
{
    if (!DBPers || DBPers->NAgenti1->IsEmpty() || !dcMonede)
        return;
    // The currency connection is prepared before its Props and DataSet are used, and both are
    // checked only after that.
    if (auto *c = dynamic_cast<TCardLookup<TDBMonede> *>(dcMonede))
        c->Conecteaza();
    TQlvDBDataViewProps *p = dcMonede->Props();
    if (!p || !dcMonede->DataSet())
        return;
    Ctrl = BAddVal;
    // Each choice goes through AdaugaValoare first; a refused duplicate returns to the open search
    // without asking for a value. An accepted one is put back in edit, gets VALMAX from the panel
    // and is posted, ready for the next choice.
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        // the search stays open: several currencies are added in a row
        CanChoose = false;
        if (!AdaugaValoare(d->FieldByName("CODMONEDA")->AsLargeInt(), d->FieldByName("SIMBOL")->AsString()))
            return;
        TQlvDBDetailTable *v = DBPers->NAgentiVal;
        TryToEdit(v);
        TQlvDataPanelFrm::Execute(this, DSVal, "VALMAX", "Valoare maxima``", {}, (Width() - 300) / 2, Height() / 2,
                                  Name(), {}, false, false, false, String(), nullptr, false);
        PostDaca(v);
    };
    // The handler holds a pointer to this card while the connection is kept between searches, so
    // it is removed when the method ends, also after an exception. This relies on ShowSearch
    // returning only once the search is closed.
    struct Gata
    {
        TFrmPers *f;
        TQlvDBDataViewProps *p;
        ~Gata()
        {
            p->OnChoose = nullptr;
            f->Ctrl = nullptr;
        }
    } gata{this, p};
    if (!dcMonede->DataSet()->Active())
        dcMonede->DataSet()->Open();
    QChar k(13);
    p->CreateSearch();
    p->ShowSearch(k, this, -1, 0, -1);
}

// Changes the currency of the current row and leaves its maximum value as it is. It does not check
// the data module or the row itself: the caller must have NAgentiVal open on a row, as
// GValEditButtonClick makes sure.
bool TFrmPers::InlocuiesteMoneda(int64_t CodMoneda, const String &Simbol)
{
    TQlvDBDetailTable *v = DBPers->NAgentiVal;
    if (DBPers->MonedaInInterval(CodMoneda, true))
    {
        Eroare("Moneda duplicat !``");
        return false;
    }
    TryToEdit(v);
    v->FieldByName("CODMONEDA")->SetAsLargeInt(CodMoneda);
    v->FieldByName("SIMBOL")->SetAsString(Simbol);
    v->Post();
    return true;
}

void TFrmPers::GValEditButtonClick()
{
    if (!DBPers || !DBPers->NAgentiVal->Active() || DBPers->NAgentiVal->IsEmpty() || !dcMonede)
        return;
    if (auto *c = dynamic_cast<TCardLookup<TDBMonede> *>(dcMonede))
        c->Conecteaza();
    Ctrl = GVal;
    // The row's present currency is passed as the starting code of the search. Ctrl points to the
    // grid only during the search and is reset before the result is examined, so a cancelled
    // search leaves it null too.
    const bool ales = Cauta(dcMonede, DBPers->NAgentiVal->FieldByName("CODMONEDA")->AsLargeInt());
    Ctrl = nullptr;
    if (!ales)
        return;
    TDataSet *m = dcMonede->DataSet();
    InlocuiesteMoneda(m->FieldByName("CODMONEDA")->AsLargeInt(), m->FieldByName("SIMBOL")->AsString());
}

// The clicked column selects the lookup: DENART searches the article classes from CODOBIECT,
// DENPART the partner classes from CODPART. Other columns do nothing, and a cancelled search keeps
// the row as it was. Ctrl is reset on every way out by the local guard.
void TFrmPers::GProcEditButtonClick(TColumn *Column)
{
    TQlvDBDetailTable *p = DBPers ? DBPers->NAgentiProc : nullptr;
    if (!p || !Column || !p->Active() || p->IsEmpty())
        return;
    Ctrl = GProc;
    struct Gata
    {
        TFrmPers *f;
        ~Gata() { f->Ctrl = nullptr; }
    } gata{this};
    if (Column->FieldName().compare("DENART", Qt::CaseInsensitive) == 0)
    {
        if (!Cauta(dcClaseA, p->FieldByName("CODOBIECT")->AsLargeInt()))
            return;
        TDataSet *a = dcClaseA->DataSet();
        AlegeClasaArt(a->FieldByName("CODCLASEA")->AsLargeInt(), a->FieldByName("DEN_CLASEA")->AsString());
    }
    else if (Column->FieldName().compare("DENPART", Qt::CaseInsensitive) == 0)
    {
        if (!Cauta(dcClaseP, p->FieldByName("CODPART")->AsLargeInt()))
            return;
        TDataSet *c = dcClaseP->DataSet();
        AlegeClasaPart(c->FieldByName("CODCLASEP")->AsLargeInt(), c->FieldByName("DEN_CLASEP")->AsString());
    }
}

void TFrmPers::ExportLimite()
{
    if (!DBPers)
        return;
    const int64_t pers = DBPers->PersTable->FieldByName("CODPERS")->AsLargeInt();
    // The list of chosen persons is written over the data module's own connection, the one its
    // PropagaLimite belongs to, and not over the main one.
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(DBPers->SQLConnection()));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT CODPERS, NUME || ' ' || PRENUME AS NUMEPRENUME FROM <OWNER>.NPERS WHERE CODPERS <> :p AND "
                 "CODPERS > 0 ORDER BY NUME, PRENUME");
    q.ParamByName("p").SetAsLargeInt(pers);
    q.Open();
    InitChoose("Selectie");
    std::vector<int64_t> alese;
    try
    {
        // The person's code travels with each line and comes back as Cod1, so persons with the
        // same name stay distinct. The lines start unselected.
        for (q.First(); !q.Eof(); q.Next())
            ChooseFrm->NewLine(q.Fields(1)->AsString(), false, q.Fields(0)->AsLargeInt());
        if (ExecChoose(BExport))
            for (int i = 0; i < ChooseFrm->Count(); ++i)
                if (ChooseFrm->Selectat(i))
                    alese.push_back(ChooseFrm->Optiunea(i)->Cod1);
    }
    catch (...)
    {
        // The chooser is shared, so it has to be closed on an error as well before the exception
        // goes on.
        CloseChoose();
        throw;
    }
    CloseChoose();
    // Cancelling and choosing nobody both end here, before the work table is touched.
    if (alese.empty())
        return;
    // On PostgreSQL the work table has to be created first, or the DELETE below would have nothing
    // to run on.
    if (Quelvar_POSTGRES)
        c->ExecuteDirect("CALL CREATE_QLV_TEMP('TMP_NPERS_MANEVRA')");
    // Persons left from an earlier export on this connection must go, or they would be targets
    // again along with the new choice.
    c->ExecuteDirect("DELETE FROM TMP_NPERS_MANEVRA");
    TQlvDBSQLTable ins(nullptr);
    ins.SetConnection(c);
    ins.SetSQLText("INSERT INTO TMP_NPERS_MANEVRA (CODPERS, SELECTAT) VALUES (:p, 1)");
    for (int64_t a : alese)
    {
        ins.ParamByName("p").SetAsLargeInt(a);
        ins.ExecSQL();
    }
    // Takes no arguments: the persons chosen are known to it only through the table, so the table
    // must be filled before this call.
    DBPers->PropagaLimite();
    qlvdata::ShowMessage("Gata!", "Informatie", TMsgDlgKind::Information);
}

// ---- other commands ----------------------------------------------------------------------------------------------------

bool TFrmPers::IncarcaPoza(const String &FileName)
{
    if (!DBPers)
        return false;
    TPicture p;
    try
    {
        p.LoadFromFile(FileName);
    }
    catch (const Exception &)
    {
        // A failed load is turned into an empty picture, so unreadable files and pictures of zero
        // width take the same way out through the message below, before the person's record is
        // changed.
        p.Clear();
    }
    if (!p.Graphic() || p.Width() == 0)
    {
        Eroare(StringReplace("Nu pot incarca # %s #Format necunoscut", "%s", FileName, {}));
        return false;
    }
    ImgPoza->Picture()->Assign(&p);
    TFileStream f(FileName, fmOpenRead);
    TryToEdit(DBPers->PersTable);
    // The record receives the bytes of the file as they are, in their original format, while the
    // image control shows the decoded picture. The record stays in edit; posting it is left to the
    // card.
    DBPers->PersTable->FieldByName("POZA")->SetAsBytes(f.ReadAll());
    return true;
}

void TFrmPers::InformatiiSuplimentare()
{
    TDataSet *t = DBPers ? DBPers->PersTable : nullptr;
    std::vector<TCFGObj *> obiecte;
    // Without a current person the list stays empty, as there is no code to select the NPERSEXT
    // row by.
    if (t && t->Active() && !t->IsEmpty())
        obiecte.push_back(new TCFGObj("NPERSEXT", t,
                                      "SELECT * FROM <OWNER>.NPERSEXT WHERE CODPERS = " +
                                          IntToStr(t->FieldByName("CODPERS")->AsLargeInt())));
    const String titlu =
        t ? (t->FieldByName("NUME")->AsString() + " " + t->FieldByName("PRENUME")->AsString()).trimmed() : String();
    if (!ArataInformatiiSuplimentare(titlu, 502, obiecte))
        Eroare("`` Nu ai definit fisiere cu structuri variabile pentru nomenclatorul de personal");
}
