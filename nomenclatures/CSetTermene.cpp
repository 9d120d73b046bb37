// The payment terms editor.
#include "nomenclatures/CSetTermene.h"

#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "session/cContCon.h"

#include <cmath>

// Edits the payment terms of one obligation element in a grid whose rows are the element's Termene
// dataset. While the form is shown its handlers sit on that dataset: an insert passes through
// InainteDeInserare and TermenNou, a delete through InainteDeStergere, and edits through
// SchimbareCamp, which ties date to days and amount to percent and updates the obligation.
// GenereazaRate and DoRepartizareFromLista fill rows in bulk through the same handlers, with
// FromRate set to relax the checks. PoateInchide tests the totals before the window may close, and
// closing puts the dataset's former handlers back.
TESetTermene *ESetTermene = nullptr;

// With m 0 it returns the full list, otherwise the modes whose bit is set in m plus the two fixed
// entries, as code==text. The bit is not the code: m = 5 holds bits 1 and 4 and gives the codes 0,
// 1, 3 and 6.
std::vector<String> ListaTipPlata(int m)
{
    if (m == 0)
        return {"0==..nedefinit...", "1==Numerar",      "11==CARD",       "13==Voucher CARD",
                "14==Voucher CEC",   "2==Ordin Plata",  "10==Ramburs",    "8==BO avalizat",
                "9==Avans",          "3==Cec",          "4==Bilet la Ordin ", "5==Compensare",
                "7==CEC/BO girat",   "6==Majorari",     "12==De comun acord"};
    std::vector<String> l{"0==..nedefinit..."};
    const std::pair<int, const char *> moduri[] = {{1, "1==Numerar"},       {2, "2==Ordin Plata"},
                                                   {4, "3==Cec"},           {8, "4==Bilet la Ordin"},
                                                   {16, "5==Compensare"},   {0, "6==Majorari"},
                                                   {128, "7==CEC/BO girat"}, {256, "8==BO avalizat"},
                                                   {512, "9==Avans"},       {1024, "10==Ramburs"}};
    for (const auto &[bit, text] : moduri)
        if (bit == 0 || (m & bit))
            l.push_back(text);
    return l;
}

// Gives the upper limit for the instalment prompt, ignoring the sign of the amount: 1.25 allows
// 12, and a non-zero amount under 0.1 allows none. An amount of 0 takes a fixed 100.
int MaxRate(double Suma)
{
    if (Suma == 0)
        return 100;
    // a tenth of a unit per instalment at least; the nudge keeps 0.3 / 0.1 at 3
    return int(std::trunc(std::fabs(Suma) / 0.1 + 1e-9));
}

namespace
{
TField *F(TDataSet *d, int pos) { return d->Fields(pos); }
} // namespace

TESetTermene::TESetTermene(TObligPIFElement *Element, TComponent *AOwner) : TQlvTitleForm(AOwner), ElementOblig(Element)
{
    SetName("ESetTermene");
    SetCaption("Termene de plata / incasare");
    SetClientSize(720, 300);
    FConnection = Element && Element->FOwner ? Element->FOwner->FConnection : nullptr;
    DSTermene = new TDataSource(this);
    GridTermene = new TQlvDBGrid(this);
    GridTermene->SetName("GridTermene");
    GridTermene->SetParent(this);
    GridTermene->SetBounds(0, 0, 720, 260);
    GridTermene->SetDataSource(DSTermene);
    struct Col
    {
        const char *Field, *Title;
        int Width;
    };
    // Other methods address these columns by position: 0-4 are locked together, 3 is the amount
    // that may be hidden, 5 carries the pick list, 6 and 7 get lookups. Inserting a column in
    // between means changing those numbers.
    const Col cols[] = {{"Termen", "Termen", 90},          {"Zile", "Zile", 50},       {"Procent", "Procent", 70},
                        {"Valoare", "Valoare", 100},       {"Majorari", "Majorari", 70}, {"TipPlata", "Tip Plata", 120},
                        {"CodAnalizaNod", "Nod analiza", 100}, {"CODCENTRU", "Centru cost", 100}};
    for (const Col &c : cols)
    {
        TColumn *col = GridTermene->Columns()->Add();
        col->SetFieldName(c.Field);
        col->Title()->SetCaption(c.Title);
        col->SetWidth(c.Width);
    }
    GridTermene->Columns()->Items(6)->SetReadOnly(true);
    BPlus = new TQlvGlassButton(this);
    BPlus->SetName("BPlus");
    BPlus->SetParent(this);
    BPlus->SetCaption("+");
    BPlus->SetBounds(10, 265, 40, 30);
    BPlus->OnClick = [this](TObject *) { Adauga(); };
    BMinus = new TQlvGlassButton(this);
    BMinus->SetName("BMinus");
    BMinus->SetParent(this);
    BMinus->SetCaption("-");
    BMinus->SetBounds(55, 265, 40, 30);
    BMinus->OnClick = [this](TObject *) { Sterge(); };
    PMTermene = new TPopupMenu(this);
    MIRate = new TMenuItem(PMTermene);
    MIRate->SetCaption("Defalcare suma curenta in rate lunare");
    MIRate->OnClick = [this](TObject *)
    {
        if (!RateActive())
            return;
        const double suma = ElementOblig->Termene->FieldByName("Valoare")->AsFloat();
        int32_t n = 0;
        if (!InputIntegerValue("Rate lunare ", "Numar de rate ", n, 1, MaxRate(suma)) || n <= 0)
            return;
        GenereazaRate(n);
    };
    MIStergeTot = new TMenuItem(PMTermene);
    MIStergeTot->SetCaption("Sterge  toate liniile");
    MIStergeTot->OnClick = [this](TObject *) { StergeToate(); };
    PMTermene->Items()->Add(MIRate);
    PMTermene->Items()->Add(MIStergeTot);
    GridTermene->SetPopupMenu(PMTermene);
    // A negative document keeps its terms fixed: columns 0-4 are locked and both buttons
    // disappear, while payment type and cost centre are not locked here.
    if (ElementOblig && ElementOblig->FOwner && ElementOblig->FOwner->ValDoc < 0)
    {
        for (int i = 0; i < 5; ++i)
            GridTermene->Columns()->Items(i)->SetReadOnly(true);
        BPlus->SetVisible(false);
        BMinus->SetVisible(false);
    }
    GridTermene->Columns()->Items(5)->PickList()->Clear();
    for (const String &s : ListaTipPlata(0))
        GridTermene->Columns()->Items(5)->PickList()->Add(s);
    OnCloseQuery = [this](TObject *, bool &c) { c = PoateInchide(); };
    OnShow = [this](TObject *) { Arata(); };
    OnClose = [this](TObject *, TCloseAction &) { ResetDatasetsEvents(); };
}

// The handlers capture this form and sit on a dataset that belongs to the element, so they must
// come off before the form goes. After a normal close the call does nothing.
TESetTermene::~TESetTermene()
{
    ResetDatasetsEvents();
    if (ESetTermene == this)
        ESetTermene = nullptr;
}

// Saves the four dataset handlers and puts the form's own in place. FHandlers makes a second call
// do nothing: without it the form's handlers would be saved as the originals and stay on the
// dataset after closing.
void TESetTermene::HandleDatasetsEvents()
{
    if (FHandlers)
        return;
    TMemTable *t = ElementOblig->Termene;
    DSTermene->SetDataSet(t);
    InitOnNewRecord = t->OnNewRecord;
    InitBeforeInsert = t->BeforeInsert;
    InitBeforeDelete = t->BeforeDelete;
    InitAfterScroll = t->AfterScroll;
    t->OnNewRecord = [this](TDataSet *d) { TermenNou(d); };
    t->BeforeInsert = [this](TDataSet *d) { InainteDeInserare(d); };
    t->BeforeDelete = [this](TDataSet *d) { InainteDeStergere(d); };
    t->AfterScroll = [this](TDataSet *d) { DupaMutare(d); };
    // Field handlers are replaced without being saved, and ResetDatasetsEvents sets them to null.
    // Both position lists must stay the same, or a field would keep a handler of a form that is
    // gone.
    for (int pos : {termen::Termen, termen::Valoare, termen::TipPlata, termen::Majorari, termen::Flag1, termen::Flag2,
                    termen::Poz28, termen::Procent, termen::Zile})
        t->Fields(pos)->OnChange = [this](TField *f) { SchimbareCamp(f); };
    FHandlers = true;
}

void TESetTermene::ResetDatasetsEvents()
{
    if (!FHandlers)
        return;
    TMemTable *t = ElementOblig->Termene;
    t->OnNewRecord = InitOnNewRecord;
    t->BeforeInsert = InitBeforeInsert;
    t->BeforeDelete = InitBeforeDelete;
    t->AfterScroll = InitAfterScroll;
    for (int pos : {termen::Termen, termen::Valoare, termen::TipPlata, termen::Majorari, termen::Flag1, termen::Flag2,
                    termen::Poz28, termen::Procent, termen::Zile})
        t->Fields(pos)->OnChange = nullptr;
    FHandlers = false;
}

// Covers columns 0-4, from Termen to Majorari; the payment type is left out, so a row locked for
// type 7 can still be given another type.
void TESetTermene::SeteazaReadOnlyTermen(bool ro)
{
    for (int i = 0; i < 5; ++i)
        GridTermene->Columns()->Items(i)->SetReadOnly(ro);
}

void TESetTermene::Arata()
{
    const bool editabil = ElementOblig->DocumentInEditare();
    const bool stins = ElementOblig->ObligatiiStinse(true);
    BPlus->SetEnabled(editabil && !stins);
    BMinus->SetEnabled(editabil && !stins);
    HandleDatasetsEvents();
    TStrings *pl = GridTermene->Columns()->Items(5)->PickList();
    pl->Clear();
    for (const String &s : ListaTipPlata(ElementOblig->FOwner->FModPlataPart))
        pl->Add(s);
    GridTermene->SetReadOnly(!editabil);
    // DupaMutare leaves the columns alone in this case, so the lock set here holds while moving
    // through the rows.
    if (editabil && stins)
        SeteazaReadOnlyTermen(true);
    // Only the meaning-100 element's amounts are kept from users without the right.
    if (auto *c = dynamic_cast<TQlvDBColumn *>(GridTermene->Columns()->Items(3)))
        c->SetHidden(ElementOblig->FSemnificatie == 100 && !AccesGranted("BLIND"));
    LegaLookupuri();
}

void TESetTermene::LegaLookupuri()
{
    // no lookups without a user interface, nor twice
    if (g_ServerMode || DSCentre)
        return;
    TQlvSQLConnection *c = FConnection ? FConnection : Qlv32_MainSQLConnection;
    if (!c || !c->Connected())
        return;
    // DSCentre doubles as the mark that the lookups exist. It is created after the connection
    // test, so a show without a connection leaves it null and the next show tries again.
    DSCentre = new TQlvDBDataConnection(this);
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, c);
    DSCentre->SetDataSet(CentreCostDB->ViewMic->GetView(0));
    if (auto *col = dynamic_cast<TQlvDBColumn *>(GridTermene->Columns()->Items(7)))
    {
        col->SetQlvButtonStyle(cbsLookupOnly);
        col->SetLookupField("CODCENTRU");
        col->SetLookupDisplay("SIMBOL");
        col->SetLookupSource(DSCentre);
    }
    DSNod = new TQlvDBDataConnection(this);
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, c);
    const bool completa = KConst && KConst->AsInteger("DenNodCompleta") == 1;
    DSNod->SetDataSet((completa ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod)->GetView(0));
    if (auto *col = dynamic_cast<TQlvDBColumn *>(GridTermene->Columns()->Items(6)))
    {
        col->SetQlvButtonStyle(cbsLookupOnly);
        col->SetLookupField("CODANALIZANOD");
        col->SetLookupDisplay("DENUMIRE");
        col->SetLookupSource(DSNod);
    }
}

void TESetTermene::Copiaza(std::initializer_list<int> Pozitii)
{
    ElementOblig->SetObligFieldsFromTermenFields(ElementOblig->Termene, std::vector<int>(Pozitii));
}

// Completes a new term and posts it. Changes made under fSkipTermenDataChange are ignored by
// SchimbareCamp, so the values are passed to the obligation explicitly, once NewObligFromTermen
// has run. Since the row is posted here, a caller that goes on filling it after Append must call
// Edit.
void TESetTermene::TermenNou(TDataSet *d)
{
    TObligPIFElement *e = ElementOblig;
    const bool skip = e->fSkipTermenDataChange;
    e->fSkipTermenDataChange = true;
    F(d, termen::Cheie)->SetAsInteger(0);
    e->IndexTermene += 1;
    F(d, termen::NrTermen)->SetAsInteger(e->IndexTermene);
    e->NewObligFromTermen();
    const double total = e->ValoareTotala();
    const double v = e->GetRestValoare();
    d->FieldByName("Valoare")->SetAsFloat(v);
    d->FieldByName("Procent")->SetAsFloat(total != 0 ? v * 100 / total : 0);
    Copiaza({termen::Procent});
    e->ValoareObligFromProcent(0);
    d->FieldByName("TipPlata")->SetAsInteger(e->FOwner->ModPlataImplicit());
    F(d, termen::Flag1)->SetAsInteger(0);
    F(d, termen::Flag2)->SetAsInteger(0);
    d->FieldByName("Majorari")->SetAsFloat(e->FOwner->FMajorari);
    F(d, termen::Gratie)->SetAsInteger(e->FOwner->FGratie);
    Copiaza({termen::TipPlata, termen::Flag1, termen::Flag2, termen::Majorari, termen::Gratie});
    if (AreOldTermen)
    {
        // The new term follows the remembered one, but its days count from the reference date.
        // With a reference of 1 March, an old term of 10 March and 30 implicit days, the date is 9
        // April and Zile is 39.
        const TDateTime t = FOldTermen + e->ZileImplicite();
        d->FieldByName("Termen")->SetAsDateTime(t);
        d->FieldByName("Zile")->SetAsInteger(int(std::lround(std::floor(t) - std::floor(e->DataReferinta()))));
    }
    else
    {
        d->FieldByName("Termen")->SetAsDateTime(e->DataReferinta() + e->ZileImplicite());
        d->FieldByName("Zile")->SetAsInteger(e->ZileImplicite());
    }
    Copiaza({termen::Termen, termen::Zile});
    e->fSkipTermenDataChange = skip;
    d->Post();
}

// Stops a new term when no more than 0.0001 is left to distribute; Abort raises EAbort, which
// Adauga catches. Bulk filling passes through FromRate, as its amounts are set after the insert.
void TESetTermene::InainteDeInserare(TDataSet *)
{
    if (!FromRate && std::fabs(ElementOblig->GetRestValoare()) <= 0.0001)
        Abort();
}

void TESetTermene::InainteDeStergere(TDataSet *)
{
    if (ElementOblig->ObligatiiStinse(false))
        Abort();
    ElementOblig->DeleteObligFromTermen();
}

void TESetTermene::DupaMutare(TDataSet *d)
{
    if (d->IsEmpty())
        return;
    FOldTermen = d->FieldByName("Termen")->AsDateTime();
    AreOldTermen = !d->FieldByName("Termen")->IsNull();
    if (!ElementOblig->ObligatiiStinse(true) && ElementOblig->DocumentInEditare())
        SeteazaReadOnlyTermen(d->FieldByName("TipPlata")->AsInteger() == 7);
}

// Keeps two pairs in step, date with days and amount with percent. Writing one field of a pair
// calls this handler again for the other, and the flg flags tell that inner call not to compute
// back. Typing 30 days with a reference of 1 March sets the date to 31 March, whose own call
// copies the date but leaves Zile alone.
void TESetTermene::SchimbareCamp(TField *f)
{
    TObligPIFElement *e = ElementOblig;
    if (!f || e->fSkipTermenDataChange)
        return;
    TDataSet *d = e->Termene;
    const int pos = f->Index();
    if (Visible())
        Modificari = true;
    const double total = e->ValoareTotala();
    switch (pos)
    {
    case termen::Termen:
        Copiaza({termen::Termen});
        if (!e->flgFromZile)
        {
            e->flgFromTermen = true;
            if (f->IsNull())
                d->FieldByName("Zile")->Clear();
            else
                d->FieldByName("Zile")->SetAsInteger(
                    int(std::lround(std::floor(f->AsDateTime()) - std::floor(e->DataReferinta()))));
            e->flgFromTermen = false;
        }
        break;
    case termen::Zile:
        Copiaza({termen::Zile});
        if (!e->flgFromTermen)
        {
            e->flgFromZile = true;
            if (e->AreDataReferinta())
                d->FieldByName("Termen")->SetAsDateTime(e->DataReferinta() + f->AsInteger());
            else
                d->FieldByName("Termen")->Clear();
            e->flgFromZile = false;
        }
        break;
    // The amount is not copied directly: setting Procent runs the Procent case, which updates the
    // obligation. With a total of 200, an amount of 50 gives 25 percent, and flgFromValoare keeps
    // the typed 50 from being recomputed.
    case termen::Valoare:
        if (!flgFromProcent)
        {
            if (!FromRate)
                e->ValideazaValoare();
            flgFromValoare = true;
            d->FieldByName("Procent")->SetAsFloat(total != 0 ? f->AsFloat() * 100 / total : 0);
            flgFromValoare = false;
        }
        break;
    case termen::Procent:
        if (!fSkipValidareProcent)
            e->ValideazaProcent();
        e->ValoareObligFromProcent(e->FOwner->ValDoc);
        Copiaza({termen::Procent});
        if (!flgFromValoare)
        {
            flgFromProcent = true;
            d->FieldByName("Valoare")->SetAsFloat(total * f->AsFloat() / 100);
            flgFromProcent = false;
        }
        break;
    default:
        Copiaza({pos});
        break;
    }
}

// The date is read before Append leaves the row, so the new term follows the row the user stands
// on, not necessarily the last one.
void TESetTermene::Adauga()
{
    TDataSet *d = ElementOblig->Termene;
    if (!d->IsEmpty())
    {
        FOldTermen = d->FieldByName("Termen")->AsDateTime();
        AreOldTermen = !d->FieldByName("Termen")->IsNull();
    }
    try
    {
        d->Append();
    }
    catch (const EAbort &)
    {
        // EAbort: the grid's own refusal, already answered
    }
}

void TESetTermene::Sterge()
{
    TDataSet *d = ElementOblig->Termene;
    if (d->IsEmpty())
        return;
    try
    {
        d->Delete();
        Modificari = true;
    }
    catch (const EAbort &)
    {
        // EAbort: the grid's own refusal, already answered
    }
}

void TESetTermene::StergeToate()
{
    TDataSet *d = ElementOblig->Termene;
    GridTermene->SetVisible(false);
    try
    {
        // A deletion makes another row current, so no Next is needed. A refused one ends the loop
        // by its exception, leaving the remaining rows.
        for (d->First(); !d->IsEmpty();)
            d->Delete();
    }
    catch (const EAbort &)
    {
        // EAbort: the grid's own refusal, already answered
    }
    GridTermene->SetVisible(true);
    Modificari = true;
}

// Splitting needs a positive document in edit mode and the cursor on the last row, because the
// instalments are appended after it.
bool TESetTermene::RateActive() const
{
    TDataSet *d = ElementOblig->Termene;
    if (!(ElementOblig->FOwner->ValDoc > 0 && ElementOblig->DocumentInEditare()) || d->IsEmpty() ||
        ElementOblig->ObligatiiStinse(true))
        return false;
    return d->RecNo() == d->RecordCount();
}

// Turns the current term into n monthly instalments. For 100 in 3, r is 33.33; the first row takes
// it and rest is 66.67, the second leaves 33.34, and the third takes that whole, so the sum is
// 100.
void TESetTermene::GenereazaRate(int n)
{
    TDataSet *d = ElementOblig->Termene;
    if (n <= 0 || d->IsEmpty())
        return;
    GridTermene->SetVisible(false);
    // The index is taken off while dates are written, since a sorted row could move when posted,
    // and comes back at the end.
    const String index = d->IndexName();
    d->SetIndexName(String());
    // Set before the first edit: it lets the appends past InainteDeInserare and keeps
    // ValideazaValoare from running on the partial amounts.
    FromRate = true;
    const double suma = d->FieldByName("Valoare")->AsFloat();
    const double r = QlvRound(suma / n, 2);
    const TDateTime prim = d->FieldByName("Termen")->AsDateTime();
    d->Edit();
    d->FieldByName("Valoare")->SetAsFloat(r);
    d->Post();
    double rest = QlvRound(suma - r, 2);
    for (int i = 2; i <= n && rest > 0; ++i)
    {
        d->Append();
        d->Edit();
        d->FieldByName("Valoare")->SetAsFloat(i == n ? QlvRound(rest, 2) : r);
        // Months are added to the first date rather than the previous one, so a start on 31
        // January gives the end of February and then 31 March.
        d->FieldByName("Termen")->SetAsDateTime(IncMonth(prim, i - 1));
        rest = QlvRound(rest - r, 2);
        d->Post();
    }
    FromRate = false;
    d->SetIndexName(index.isEmpty() ? String("Termen") : index);
    GridTermene->SetVisible(true);
    Modificari = true;
}

// Makes the terms match ListaTermene, whose entries pair a key
// Zile|TipPlata|CodCentru|CodAnalizaNod with a percent: percents go to 0, listed terms are found
// or appended, and unlisted rows are deleted. Amounts follow from the percents through
// SchimbareCamp, so the handlers must be attached.
void TESetTermene::DoRepartizareFromLista()
{
    TObligPIFElement *e = ElementOblig;
    TDataSet *d = e->Termene;
    for (d->Last(); !d->Bof() && !d->IsEmpty(); d->Prior())
    {
        if (e->ObligatiiStinse(true))
            return;
        if (d->RecNo() <= 1)
            break;
    }
    auto cheie = [d]()
    {
        auto v = [d](const char *n) { return String::number(d->FieldByName(n)->AsLargeInt()); };
        return v("Zile") + "|" + v("TipPlata") + "|" + v("CodCentru") + "|" + v("CodAnalizaNod");
    };
    fSkipValidareProcent = true;
    FromRate = true; // the rest may be 0 while the list still names terms
    for (d->First(); !d->Eof(); d->Next())
    {
        d->Edit();
        d->FieldByName("Procent")->SetAsFloat(0);
        d->Post();
    }
    for (const auto &[lista, procent] : ListaTermene)
    {
        const QStringList p = lista.split('|');
        // Absent or unreadable parts count as 0, so "30|2" matches the row key 30|2|0|0.
        auto part = [&p](int i) { return i < p.size() ? p[i].toLongLong() : 0LL; };
        bool gasit = false;
        for (d->First(); !d->Eof(); d->Next())
            if (cheie() == String::number(part(0)) + "|" + String::number(part(1)) + "|" + String::number(part(2)) +
                               "|" + String::number(part(3)))
            {
                gasit = true;
                break;
            }
        if (!gasit)
            d->Append();
        if (d->State() != dsInsert && d->State() != dsEdit)
            d->Edit();
        d->FieldByName("Zile")->SetAsLargeInt(part(0));
        d->FieldByName("TipPlata")->SetAsLargeInt(part(1));
        d->FieldByName("CodCentru")->SetAsLargeInt(part(2));
        d->FieldByName("CodAnalizaNod")->SetAsLargeInt(part(3));
        if (part(1) == 7)
            d->FieldByName("Majorari")->SetAsFloat(0);
        d->FieldByName("SplitTVA")->SetAsInteger(e->FOwner->FSplitTVA);
        d->FieldByName("Procent")->SetAsFloat(procent);
        d->Post();
    }
    std::vector<String> chei;
    for (const auto &l : ListaTermene)
        chei.push_back(l.first);
    for (d->First(); !d->Eof();)
    {
        bool inLista = false;
        for (const String &k : chei)
        {
            // The list key is normalised as in the search above, since the raw text "30|2" would
            // not equal the row's key and the term would be deleted.
            const QStringList p = k.split('|');
            String norm;
            for (int i = 0; i < 4; ++i)
                norm += (i ? "|" : "") + String::number(i < p.size() ? p[i].toLongLong() : 0LL);
            if (norm == cheie())
                inLista = true;
        }
        if (inLista)
            d->Next();
        else
            d->Delete();
    }
    FromRate = false;
    fSkipValidareProcent = false;
}

// Decides whether the window may close. Valid terms, a percent sum of 100 and a non-zero amount
// are demanded; a difference from the document total or settlements above the obligation can be
// accepted with Yes.
bool TESetTermene::PoateInchide()
{
    TObligPIFElement *e = ElementOblig;
    TDataSet *d = e->Termene;
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
    const bool editabil = e->DocumentInEditare();
    // Holds the user in the window where terms can still be corrected; otherwise the checks that
    // use it inform without blocking.
    auto ramane = [&]() { return editabil && !d->IsEmpty() && !e->ObligatiiStinse(false); };
    if (!e->TermeneValide() && ramane())
        return false;
    double s = 0, p = 0;
    for (d->First(); !d->Eof(); d->Next())
    {
        s += d->FieldByName("Valoare")->AsFloat();
        p += d->FieldByName("Procent")->AsFloat();
    }
    // Rounding comes before the exact comparison: 33.33 + 33.33 + 33.34 may miss 100 by a binary
    // fraction.
    p = QlvRound(p, 2);
    const double t = e->ValoareTotala();
    if (s != 0 && p != 100)
    {
        MultiLangMsgDlg("Suma procentelor trebuie sa fie 100", Caption(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        if (ramane())
            return false;
    }
    if (s == 0)
    {
        MultiLangMsgDlg("Suma valorilor introduse nu poate fi este zero !", Caption(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        if (ramane())
            return false;
    }
    // A difference up to 0.01 is accepted as rounding. The answer counts in an editable document;
    // in another one the question has no effect on closing.
    if (std::fabs(s - t) > 0.01)
    {
        const bool da = MultiLangMsgDlg("Suma valorilor introduse difera de valoarea a documentului !# Inchizi totusi "
                                        "fereastra \"Termene .. \"",
                                        Caption(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
        if (editabil)
            return da;
    }
    if (!e->Valid_Neconcord_Stingeri_Oblig())
    {
        const bool da = MultiLangMsgDlg("Valoarea stingerilor depaseste acum valoarea obligatiei de plata !!## Inchizi "
                                        "totusi fereastra \"Termene .. \"",
                                        Caption(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
        if (editabil)
            return da;
    }
    return true;
}
