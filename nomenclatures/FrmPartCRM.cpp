// The partner card: commercial settings, CRM records and the masking of personal data.
#include "nomenclatures/FrmPart.h"
#include "tools/QlvTools.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/FrmPartCommon.h"
#include "framework/data/QlvServerTexts.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NomPartMici.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <map>

using namespace partcard;

namespace
{
// Gives null while the partner data module does not exist. The button handlers, DoReDate and
// DSPart1CRMRecordChanged therefore test the result, and also test that the table is open, before
// they touch it.
TDataSet *CRM() { return DBPart ? DBPart->NPart1CRM : nullptr; }

// A missing date and a date of 0 both come out as " ... ", because DoReDate writes an open end in
// either form depending on the database. A real date comes out like 31.03.2024.
String Data(TField *f)
{
    return f->IsNull() || f->AsDateTime() == 0 ? String(" ... ") : FormatDateTime("dd.mm.yyyy", f->AsDateTime());
}

// The value is already among the rows of the table (all the partner's rows, filters set aside), the row being
// replaced left out.
bool ExistaValoarea(TDataSet *t, const char *Camp, int64_t Cod, bool Inlocuire)
{
    // The search walks a clone, so the current row of the table on screen does not move.
    TMemTable c;
    c.CloneCursor(*t, true);
    // The first field serves as the row's key. INT64_MIN means that no row is left out, which is
    // the case when adding or when the table is empty.
    const int64_t eu = Inlocuire && !t->IsEmpty() ? t->Fields(0)->AsLargeInt() : INT64_MIN;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(Camp)->AsLargeInt() == Cod && c.Fields(0)->AsLargeInt() != eu)
            return true;
    return false;
}

// The chosen row into the current one (replacing) or a new one (several added in one search).
void Scrie(TDataSet *t, bool Multi, std::initializer_list<std::pair<const char *, String>> Valori)
{
    // With several picks in one search each pick needs its own row. An empty table has no row to
    // replace, so it also gets a new one.
    if (Multi || t->IsEmpty())
        t->Append();
    else
        TryToEdit(t);
    // Every value arrives as text, codes included, and the field converts it to its own type.
    for (const auto &[c, v] : Valori)
        t->FieldByName(c)->SetAsString(v);
    t->Post();
}

// The order must match BitiModPlata, since caption, check box and bit are paired by index:
// "Numerar" is 1, "CEC/BO girat" at index 5 is 128, "Ramburs" is 1024.
const char *const CaptiiModPlata[9] = {"Numerar",      "Ordin de plata", "CEC",        "Bilet la ordin", "Compensare",
                                       "CEC/BO girat", "BO avalizat",    "Avans",      "Ramburs"};
} // namespace

// Builds the CRM page and wires its three detail lists alike. Each has one search, used by both
// "+" and the grid's edit button, and flgSelMulti tells the Choose methods which of the two
// started it.
void TFrmPart::CreeazaPagina6()
{
    bIstoric = Buton(this, Tab6, "bIstoric", "Istoric partener", 8, 4, 130);
    Eticheta(this, Tab6, "LCRM", "Interval =", 8, 34, 80);
    GCriteriiDisc1 = Grila(this, Tab6, DSPart1CRM, "GCriteriiDisc1", {{"DATASTART", "Interval ="}, {"DATAEND", ":"}}, 8,
                           54, 220, 160);
    bAddCRM = Buton(this, Tab6, "bAddCRM", "+", 232, 54, 24);
    bAddCRM->OnClick = [this](TObject *) { bAddCRMClick(); };
    bDelCRM = Buton(this, Tab6, "bDelCRM", "-", 232, 80, 24);
    bDelCRM->OnClick = [this](TObject *) { bDelCRMClick(); };
    LPerioada3 = Eticheta(this, Tab6, "LPerioada3", "?", 8, 218, 220);
    CardEdit(this, Tab6, DSPart1CRM, "edCifraAfaceri", "Cifra de afaceri", "CIFRAAFACERI", 270, 54, 120, 110);
    CardEdit(this, Tab6, DSPart1CRM, "edNrAngajati", "Nr. angajati", "NRANGAJATI", 270, 80, 60, 110);
    CardEdit(this, Tab6, DSPart1CRM, "edProfit", "Profit", "PROFIT", 270, 106, 120, 110);
    CardCheck(this, Tab6, DSPart1CRM, "cbLead", " LEAD", "LEAD", 270, 132, 100);
    for (int i = 0; i < 9; ++i)
    {
        TQlvActiveCheckBox *c =
            Bifa(this, Tab6, String("ChkModPlata") + IntToStr(i), CaptiiModPlata[i], 640, 54 + 22 * i, 150);
        // Any click rewrites the whole payment mask from all nine boxes, so the handler does not
        // need to know which box was clicked.
        c->OnClick = [this](TObject *) { SetValoareModPlata(); };
        // The position in ChkModPlata is the index into BitiModPlata, so the boxes must be added
        // in this order and only once; a tenth entry would read past the end of the bit table.
        ChkModPlata.push_back(c);
    }
    // several picked in one search with "+"; the row's edit button replaces it with one choice
    auto multi = [this](TQlvGlassButton *b, std::function<void()> Cauta)
    {
        b->OnClick = [this, Cauta](TObject *)
        {
            // The flag is up only while the search runs. The Choose methods called from inside it
            // then append rows, and after it falls the same methods replace the current row.
            flgSelMulti = true;
            Cauta();
            flgSelMulti = false;
        };
    };
    auto concurenti = [this]
    {
        CautaIn<TDBConcurenti>(
            this, DBConcurenti, &TDBConcurenti::Make, [](TDBConcurenti *m) { return m->ViewMic; },
            [this](TDataSet *d)
            {
                // True only for a successful choice in single mode. A refused value, or any pick
                // made with "+", gives false, so the search can go on to another row.
                return ChooseConcurent(d->FieldByName("CODCONCURENT")->AsLargeInt(),
                                       d->FieldByName("DENCONCURENT")->AsString()) &&
                       !flgSelMulti;
            },
            Qlv32_MainSQLConnection);
    };
    auto activitati = [this]
    {
        CautaIn<TDBActivit>(
            this, DBActivit, &TDBActivit::Make, [](TDBActivit *m) { return m->DBVActivit1; },
            [this](TDataSet *d)
            { return ChooseActivit(d->Fields(0)->AsLargeInt(), d->Fields(1)->AsString()) && !flgSelMulti; },
            Qlv32_MainSQLConnection);
    };
    auto domenii = [this]
    {
        CautaIn<TDBDomeniiAct>(
            this, DBDomeniiAct, &TDBDomeniiAct::Make, [](TDBDomeniiAct *m) { return m->ViewMic; },
            [this](TDataSet *d)
            {
                return ChooseDomAct(d->FieldByName("CODDOMENIUACT")->AsLargeInt(), d->FieldByName("DENUMIRE")->AsString(),
                                    d->FieldByName("CODCAEN")->AsString()) &&
                       !flgSelMulti;
            },
            Qlv32_MainSQLConnection);
    };
    Eticheta(this, Tab6, "LConcurenti", "Concurenti", 8, 250, 200);
    gConcurenti = Grila(this, Tab6, DSConcurenti, "gConcurenti", {{"DENCONCURENT", "Concurent"}}, 8, 270, 220, 120);
    multi(Buton(this, Tab6, "bConcurentiAdd", "+", 232, 296, 24), concurenti);
    // The search is captured by copy because the local lambda is gone once this method returns,
    // while the handler lives as long as the grid.
    gConcurenti->OnEditButtonClick = [this, concurenti](TObject *)
    {
        PostDaca(DSConcurenti->DataSet());
        concurenti();
    };
    Buton(this, Tab6, "bConcurentiDel", "-", 232, 270, 24)->OnClick = [this](TObject *)
    { Sterge(DSConcurenti->DataSet()); };
    Eticheta(this, Tab6, "LDomAct", "Domenii de activitate", 270, 250, 200);
    gPartDomAct = Grila(this, Tab6, DSPartDomAct, "gPartDomAct", {{"DENDOMENIUACT", "Domeniu"}, {"CODCAEN", "CAEN"}},
                        270, 270, 220, 120);
    multi(Buton(this, Tab6, "bAddDom", "+", 494, 296, 24), domenii);
    gPartDomAct->OnEditButtonClick = [this, domenii](TObject *)
    {
        PostDaca(DSPartDomAct->DataSet());
        domenii();
    };
    Buton(this, Tab6, "bDelDom", "-", 494, 270, 24)->OnClick = [this](TObject *) { Sterge(DSPartDomAct->DataSet()); };
    Eticheta(this, Tab6, "LActivit", "Activitati", 530, 250, 200);
    gPartActivit = Grila(this, Tab6, DSPartActivit, "gPartActivit", {{"DENACTIVIT", "Activitate"}}, 530, 270, 220, 120);
    multi(Buton(this, Tab6, "bPartActivitAdd", "+", 754, 296, 24), activitati);
    gPartActivit->OnEditButtonClick = [this, activitati](TObject *)
    {
        PostDaca(DSPartActivit->DataSet());
        activitati();
    };
    Buton(this, Tab6, "bPartActivitDel", "-", 754, 270, 24)->OnClick = [this](TObject *)
    { Sterge(DSPartActivit->DataSet()); };
    gOportunitati = Grila(this, Tab6, DSOportunitati, "gOportunitati", {{"DENUMIRE", "Oportunitati"}}, 8, 400, 500, 90);
    Buton(this, Tab6, "bOportunitatiDel", "-", 512, 400, 24)->OnClick = [this](TObject *)
    { Sterge(DSOportunitati->DataSet()); };
}

// ---- page 2 pickers ----

bool TFrmPart::ChooseDiscount(int64_t CodCateg, int32_t Puncte, int32_t OffInvoice)
{
    TDataSet *d = DSPartDisc->DataSet();
    // Nothing is left out of the comparison, so picking the criterion of the current row again is
    // refused too.
    if (ExistaValoarea(d, "CODCATEGDISC", CodCateg, false))
    {
        qlvdata::ShowMessage("Ai mai selectat acest criteriu !!", "Eroare", qlvdata::TMsgDlgKind::Error);
        return false;
    }
    // A row already being inserted or edited is filled in place; only a table at rest gets a new
    // one.
    if (d->State() == dsBrowse)
        d->Append();
    d->FieldByName("CODCATEGDISC")->SetAsLargeInt(CodCateg);
    // Puncte equal to 1 wins over everything and stores 5. Otherwise a nonzero OffInvoice is kept
    // and 0 becomes 4: (1, 3) gives 5, (0, 3) gives 3, (0, 0) gives 4.
    d->FieldByName("OFFINVOICE")->SetAsInteger(Puncte == 1 ? 5 : OffInvoice != 0 ? OffInvoice : 4);
    d->Post();
    return true;
}

// Works like ChooseDiscount: a class already listed is refused with a message, and false tells the
// caller that nothing was written.
bool TFrmPart::ChooseClaseArt(int64_t CodClasa)
{
    TDataSet *d = DSPartLstClase->DataSet();
    if (ExistaValoarea(d, "CODCLASA", CodClasa, false))
    {
        qlvdata::ShowMessage("Ai mai selectat aceasta clasa", "Eroare", qlvdata::TMsgDlgKind::Error);
        return false;
    }
    if (d->State() == dsBrowse)
        d->Append();
    d->FieldByName("CODCLASA")->SetAsLargeInt(CodClasa);
    d->Post();
    return true;
}

// ---- CRM records ----

bool TFrmPart::ChooseConcurent(int64_t Cod, const String &Den)
{
    if (Cod < 1)
        return false;
    TDataSet *t = DSConcurenti->DataSet();
    // Choosing the value the row already has counts as success and leaves the row untouched, so no
    // needless edit is posted.
    if (!flgSelMulti && !t->IsEmpty() && t->FieldByName("CODCONCURENT")->AsLargeInt() == Cod)
        return true;
    // a competitor once per partner, whatever its interval
    if (ExistaValoarea(t, "CODCONCURENT", Cod, !flgSelMulti))
        return false;
    Scrie(t, flgSelMulti, {{"CODCONCURENT", IntToStr(Cod)}, {"DENCONCURENT", Den}});
    return true;
}

// Follows the same steps as ChooseConcurent: an activity may appear once per partner, across all
// intervals and not just the one shown.
bool TFrmPart::ChooseActivit(int64_t Cod, const String &Den)
{
    if (Cod < 1)
        return false;
    TDataSet *t = DSPartActivit->DataSet();
    if (!flgSelMulti && !t->IsEmpty() && t->FieldByName("CODACTIVIT")->AsLargeInt() == Cod)
        return true;
    if (ExistaValoarea(t, "CODACTIVIT", Cod, !flgSelMulti))
        return false;
    Scrie(t, flgSelMulti, {{"CODACTIVIT", IntToStr(Cod)}, {"DENACTIVIT", Den}});
    return true;
}

// Unlike the other two CRM lists, a domain may repeat in different intervals; it is refused only
// within the interval shown, and with a message.
bool TFrmPart::ChooseDomAct(int64_t Cod, const String &Den, const String &CAEN)
{
    TDataSet *t = DSPartDomAct->DataSet();
    if (!flgSelMulti && !t->IsEmpty() && t->FieldByName("CODDOMENIUACT")->AsLargeInt() == Cod)
        return true;
    // among the current record's fields only (the filter stays)
    TMemTable c;
    // The filter kept here is the one DSPart1CRMRecordChanged sets on CodPart1CRM. Without it the
    // check would cover all the partner's intervals.
    c.CloneCursor(*t, false);
    const int64_t eu = !flgSelMulti && !t->IsEmpty() ? t->Fields(0)->AsLargeInt() : INT64_MIN;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CODDOMENIUACT")->AsLargeInt() == Cod && c.Fields(0)->AsLargeInt() != eu)
        {
            qlvdata::ShowMessage("Domeniu de activitate duplicat !``", "Eroare", qlvdata::TMsgDlgKind::Error);
            return false;
        }
    Scrie(t, flgSelMulti, {{"CODDOMENIUACT", IntToStr(Cod)}, {"DENDOMENIUACT", Den}, {"CODCAEN", CAEN}});
    return true;
}

void TFrmPart::bAddCRMClick()
{
    TDataSet *c = CRM();
    if (!c || !c->Active())
        return;
    // the start is asked in the shared data panel over a one-field row
    TMemTable data;
    // A throwaway in-memory row gives the panel something to bind to, so cancelling leaves the CRM
    // table untouched.
    data.FieldDefs().Add("DataStart", ftDate);
    data.CreateDataSet();
    data.Open();
    data.Append();
    TDataSource ds(nullptr);
    ds.SetDataSet(&data);
    SkipDataChangeCRM = true;
    const int r = TQlvDataPanelFrm::Execute(this, &ds, "DataStart", "Data Start|", {}, (Width() - 300) / 2,
                                            Height() / 2, Name(), {}, false, false, false, String(), nullptr, false);
    SkipDataChangeCRM = false;
    // The row was opened with Append, so it is posted before its value is read back.
    PostDaca(&data);
    // Cancelling and confirming with no date both become 0, which AdaugaCRM takes as "add
    // nothing".
    AdaugaCRM(r == 1 && !data.FieldByName("DataStart")->IsNull() ? data.FieldByName("DataStart")->AsDateTime()
                                                                  : TDateTime(0));
}

// Adds the interval, then closes the one before it through DoReDate, then offers to copy the data
// of the row that was current. The order matters: the source is noted before Append moves to the
// new row, and the latest start is read before the new row can count in it.
void TFrmPart::AdaugaCRM(TDateTime Start)
{
    TDataSet *c = CRM();
    // Cleared first so that a source left from an earlier add cannot trigger a cloning question;
    // it is set again only when the current row has a start date.
    DBPart->CodClonareCRM = 0;
    PostDaca(c);
    SkipDataChangeCRM = true;
    // The method has several exits, so the guard lowers the flag on each of them, also when an
    // exception is thrown.
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{SkipDataChangeCRM};
    // The first interval has nothing to follow and nothing to clone, so neither the date check nor
    // the question applies.
    if (c->IsEmpty())
    {
        if (double(Start) == 0)
            return;
        c->Append();
        c->FieldByName("DATASTART")->SetAsDateTime(Start);
        c->Post();
        return;
    }
    // The source's dates are kept as text because DoReDate may change its end before the question
    // is shown. The question thus shows the interval as it was, for example "01.01.2024 -  ... ".
    String sursaStart, sursaEnd;
    if (!c->FieldByName("DATASTART")->IsNull())
    {
        sursaStart = Data(c->FieldByName("DATASTART"));
        sursaEnd = Data(c->FieldByName("DATAEND"));
        DBPart->CodClonareCRM = int32_t(c->FieldByName("CODPART1CRM")->AsLargeInt());
    }
    // the intervals in date order: the new one must start after the last
    TDateTime ultim(0);
    {
        TMemTable k;
        k.CloneCursor(*c, true);
        for (k.First(); !k.Eof(); k.Next())
            if (!k.FieldByName("DATASTART")->IsNull() && k.FieldByName("DATASTART")->AsDateTime() > ultim)
                ultim = k.FieldByName("DATASTART")->AsDateTime();
    }
    if (double(Start) == 0)
        return;
    c->Append();
    c->FieldByName("DATASTART")->SetAsDateTime(Start);
    c->Post();
    // An equal date is refused as well: with a last start of 01.03.2024, 01.03.2024 is rejected
    // and 02.03.2024 passes. The row is already posted by now, so the refusal deletes it, and it
    // must still be the current one.
    if (!(Start > ultim))
    {
        qlvdata::ShowMessage("Data start interval prea mica.", "Eroare", qlvdata::TMsgDlgKind::Error);
        c->Delete();
        return;
    }
    DoReDate();
    // rows added in the card carry keys below 0 until saved; they are cloned as well
    if (DBPart->CodClonareCRM != 0)
        CheckClonare(sursaStart, sursaEnd);
}

// Expects the new interval to be the current row and CodClonareCRM to hold the key of the source.
// Any answer but Yes leaves the new interval without copied data.
void TFrmPart::CheckClonare(const String &Start, const String &End)
{
    TDataSet *c = CRM();
    // Each StringReplace without flags changes only the first "%s" it finds, so the inner call
    // fills the start and the outer one fills the end.
    const String q = StringReplace(StringReplace("Clonezi intervalul %s - %s ?", "%s", Start, {}), "%s", End, {});
    if (MultiLangMsgDlg(q, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    const int64_t sursa = DBPart->CodClonareCRM;
    const int64_t nou = c->FieldByName("CODPART1CRM")->AsLargeInt();
    TMemTable k;
    k.CloneCursor(*c, true);
    // The source is looked up in an unfiltered clone, which keeps the new row current in the table
    // itself. If it is not found, nothing has been changed yet.
    if (!k.Locate("CODPART1CRM", Variant(static_cast<long long>(sursa))))
        return;
    // the CRM data only: neither the key, the partner, the months, the dates nor the payment modes
    TryToEdit(c);
    // Fields are copied by position, so this list depends on the column order of the CRM table.
    // Inserting or moving a column there changes what gets cloned.
    for (int i : {4, 5, 6, 7, 8, 9, 10, 11, 14})
        if (i < c->FieldCount() && i < k.FieldCount())
            c->Fields(i)->SetValue(k.Fields(i)->Value());
    c->Post();
    for (TDataSet *d : {DBPart->NPartActivit, DBPart->NPartDomAct, DBPart->NPartConcurenti})
    {
        if (!d->Active())
            continue;
        TMemTable s;
        // The detail table may be filtered to another interval, so the clone drops the filter to
        // reach the rows of the source.
        s.CloneCursor(*d, true);
        // Rows are collected before any is added, because the clone shares its data with the table
        // and appending during the walk would change what is being walked.
        std::vector<std::map<int, String>> randuri;
        for (s.First(); !s.Eof(); s.Next())
            if (s.FieldByName("CODPART1CRM")->AsLargeInt() == sursa)
            {
                std::map<int, String> r;
                // The first two fields are skipped by position and the interval's key by name; the
                // key is then set to the new interval below. Empty values are not written, so
                // those fields stay as Append left them.
                for (int i = 2; i < s.FieldCount(); ++i)
                    if (s.Fields(i)->FieldName().compare("CODPART1CRM", Qt::CaseInsensitive) != 0)
                        r[i] = s.Fields(i)->AsString();
                randuri.push_back(r);
            }
        for (const auto &r : randuri)
        {
            d->Append();
            d->FieldByName("CODPART1CRM")->SetAsLargeInt(nou);
            for (const auto &[i, v] : r)
                if (!v.isEmpty())
                    d->Fields(i)->SetAsString(v);
            d->Post();
        }
    }
    // Filters the three detail lists to the current row, so the copied rows show at once.
    DSPart1CRMRecordChanged();
}

void TFrmPart::bDelCRMClick()
{
    TDataSet *c = CRM();
    if (!c || !c->Active() || c->IsEmpty())
        return;
    // A row without a start date is deleted without asking.
    if (!c->FieldByName("DATASTART")->IsNull())
    {
        const String q = StringReplace(StringReplace("Stergi intervalul %s - %s.##Esti sigur ?", "%s",
                                                     Data(c->FieldByName("DATASTART")), {}),
                                       "%s", Data(c->FieldByName("DATAEND")), {});
        if (MultiLangMsgDlg(q, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
            return;
    }
    c->Delete();
    // Closes the gap left behind. With intervals starting 01.01, 01.04 and 01.07, deleting the
    // middle one moves the end of the first from 31.03 to 30.06.
    DoReDate();
}

// Recomputes every DATAEND from the start dates alone, so intervals never overlap or leave gaps
// and an end set elsewhere is overwritten. With starts 01.01.2024 and 01.04.2024, the first ends
// on 31.03.2024 and the second stays open.
void TFrmPart::DoReDate()
{
    TDataSet *c = CRM();
    if (!c || !c->Active())
        return;
    // codes in start order, then each end is the next start less a day; the last stays open
    std::vector<std::pair<double, int64_t>> ordine;
    {
        TMemTable k;
        k.CloneCursor(*c, true);
        for (k.First(); !k.Eof(); k.Next())
            ordine.emplace_back(k.FieldByName("DATASTART")->IsNull() ? 0.0 : double(k.FieldByName("DATASTART")->AsDateTime()),
                                k.FieldByName("CODPART1CRM")->AsLargeInt());
    }
    // Pairs sort by date, then by code, so equal starts still get a fixed order; a row with no
    // start counts as 0 and comes first.
    std::sort(ordine.begin(), ordine.end());
    const int64_t curent = c->IsEmpty() ? 0 : c->FieldByName("CODPART1CRM")->AsLargeInt();
    // The flag's earlier value is put back at the end, because AdaugaCRM calls this with the flag
    // already up and still needs it afterwards.
    const bool skip = SkipDataChangeCRM;
    SkipDataChangeCRM = true;
    c->DisableControls();
    for (size_t i = 0; i < ordine.size(); ++i)
    {
        if (!c->Locate("CODPART1CRM", Variant(static_cast<long long>(ordine[i].second))))
            continue;
        c->Edit();
        // Dates count in days, so subtracting 1 gives the day before the next start.
        if (i + 1 < ordine.size())
            c->FieldByName("DATAEND")->SetAsDateTime(TDateTime(ordine[i + 1].first - 1));
        else if (Quelvar_POSTGRES)
            c->FieldByName("DATAEND")->Clear();
        else
            c->FieldByName("DATAEND")->SetAsDateTime(TDateTime(0));
        c->Post();
    }
    // Returns to the row the user was on, which CheckClonare relies on to find the new interval.
    // The test is for nonzero, not positive, because unsaved rows have negative keys.
    if (curent)
        c->Locate("CODPART1CRM", Variant(static_cast<long long>(curent)));
    c->EnableControls();
    SkipDataChangeCRM = skip;
}

// Brings the period caption and the three detail lists in line with the current interval. With no
// interval the caption is "?" and the lists are filtered on key 0.
void TFrmPart::DSPart1CRMRecordChanged()
{
    TDataSet *c = CRM();
    if (!c || !c->Active())
        return;
    const int64_t cod = c->IsEmpty() ? 0 : c->FieldByName("CODPART1CRM")->AsLargeInt();
    LPerioada3->SetCaption(c->IsEmpty() ? String("?")
                                        : Data(c->FieldByName("DATASTART")) + " ... " + Data(c->FieldByName("DATAEND")));
    for (TDataSet *d : {DBPart->NPartConcurenti, DBPart->NPartDomAct, DBPart->NPartActivit})
        if (d->Active())
        {
            d->SetFilter("CodPart1CRM = " + IntToStr(cod));
            d->SetFiltered(true);
        }
}

// Shows the MODPLATA mask in the boxes: 130 is 128 + 2, so "CEC/BO girat" and "Ordin de plata" are
// ticked. With no record every box is cleared.
void TFrmPart::SetInterfataModPlata()
{
    TDataSet *c = CRM();
    const int64_t v = c && c->Active() && !c->IsEmpty() ? c->FieldByName("MODPLATA")->AsLargeInt() : 0;
    // While this is up SetValoareModPlata returns at once, so filling the boxes from the record
    // does not write a half-built mask back to it.
    SkipClickModPlata = true;
    for (size_t i = 0; i < ChkModPlata.size(); ++i)
        ChkModPlata[i]->SetChecked((v & BitiModPlata[i]) != 0);
    SkipClickModPlata = false;
}

void TFrmPart::SetValoareModPlata()
{
    TDataSet *c = CRM();
    if (SkipClickModPlata || !c || !c->Active() || c->IsEmpty())
        return;
    // The bits are distinct powers of two, so adding them is the same as combining them:
    // "Numerar", "CEC" and "Ramburs" give 1 + 4 + 1024 = 1029.
    int64_t v = 0;
    for (size_t i = 0; i < ChkModPlata.size(); ++i)
        if (ChkModPlata[i]->Checked())
            v += BitiModPlata[i];
    TryToEdit(c);
    c->FieldByName("MODPLATA")->SetAsLargeInt(v);
    c->Post();
}

// ---- personal data ----

void TFrmPart::DoGDPR()
{
    // Two conditions apply below. The partner's own identity fields, locality and bank accounts
    // are hidden only when the user lacks the right and the partner is a natural person; contacts
    // and delegates are people in any case, so for them the missing right is enough.
    const bool restrans = !AccesGranted("PERSGDPR");
    const bool pf = P() && P()->Active() && P()->FieldByName("PERSOANAFIZICA")->AsInteger() == 1;
    for (TQlvDBActiveEdit *e : {edCNP, edSerieCI, edNrCI, edEliberatCI, edDataCI})
    {
        TField *f = e->Field();
        if (restrans && pf)
        {
            // The length comes from the field when there is one, so masking again gives the same
            // number of stars. Disabling the control keeps the user from typing over them.
            e->SetText(String((f ? f->Text() : e->Text()).length(), '*'));
            e->SetEnabled(false);
        }
        else
        {
            // The real text is put back from the field, since the control may still show the stars
            // of the partner displayed before.
            if (f)
                e->SetText(f->Text());
            e->SetEnabled(true);
        }
    }
    // The lookup and the label replace each other, so exactly one of them is visible.
    bLoc->SetVisible(!(restrans && pf));
    lbLoc->SetVisible(restrans && pf);
    // Columns a grid does not have are skipped, which lets one list of names serve grids with
    // different layouts.
    auto coloane = [restrans](TQlvDBGrid *g, std::initializer_list<const char *> l)
    {
        for (const char *n : l)
            if (TColumn *c = Coloana(g, n))
            {
                c->SetReadOnly(restrans);
                c->SetVisible(!restrans);
            }
    };
    for (TQlvDBGrid *g : {grdPersCont, gRPersCont})
        coloane(g, {"TELEFON", "EMAIL", "DATANASTERE", "SERIEBI", "NRBI", "ELIBERATBI", "DATABI", "CNP"});
    coloane(gRDelegat, {"TELEFON", "EMAIL", "CI_SERIE", "CI_NUMAR", "ELIBERATDE", "DATADOC", "CNP"});
    coloane(grdDelegat, {"CNP", "DOC", "CI_SERIE", "CI_NUMAR", "ELIBERATDE", "DATADOC", "TELEFON"});
    for (TQlvDBGrid *g : {grdBank, gRBank})
        if (TColumn *c = Coloana(g, "CONTBANCA"))
        {
            c->SetReadOnly(restrans && pf);
            c->SetVisible(!(restrans && pf));
        }
}
