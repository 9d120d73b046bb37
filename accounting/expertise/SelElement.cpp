// The element distribution dialog: the elements offered, the chosen ones as lines with amounts and percentages,
// the invoices' records placed on their accounts' elements, and the rest that must be under 0.1 for OK.
#include "accounting/expertise/SelElement.h"

#include "accounting/payments/NElementeDB.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using namespace expert;

namespace
{
} // namespace

// Finds the elements an account allows and divides a value among the chosen ones. ElementeOferite
// runs the element module's query for a symbol, and CitesteElemente loads its rows into Elem.
// Toggled elements, or the invoices' records in DinFacturi, become rows of Procente through
// LinieElement, and ElemShowSearch runs the dialog and copies those rows to the caller. Valoare is
// the amount to divide and RestValoare what is still unplaced. SkipDataCh silences the change
// handler while code, not the user, writes a row.
std::vector<TElemRec> ElementeOferite(const String &SimbolCont, int32_t TipDoc, int64_t CodAnaliza, int32_t Tip)
{
    TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, Qlv32_MainSQLConnection);
    struct Elibereaza
    {
        // Releasing in a destructor keeps the module's allocation balanced even if the query
        // throws.
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ElementeDB); }
    } elibereaza;
    ElementeDB->SimbolCont = SimbolCont;
    ElementeDB->TipMaketa = TipDoc;
    ElementeDB->CodAnaliza = CodAnaliza;
    ElementeDB->TipCont = Tip;
    // The customizing call comes after the four settings, because the SQL text read below is meant
    // to reflect them.
    ElementeDB->v_elemente_analizaCustomizeSqlText(ElementeDB->v_elemente_analiza);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The module's query is wrapped as a subquery so that each element also gets its base
    // descriptor, with 0 standing for none.
    q.SetSQLText("SELECT x.CODELEMENT, x.DEN_ELEMENT, COALESCE(e.CODDESCRIPTORBAZA, 0) CODDESCRIPTORBAZA FROM (" +
                 ElementeDB->v_elemente_analiza->SQL()->Text() +
                 ") x JOIN <OWNER>.ELEMENTE e ON e.CODELEMENT = x.CODELEMENT ORDER BY x.DEN_ELEMENT");
    q.Open();
    std::vector<TElemRec> r;
    for (q.First(); !q.Eof(); q.Next())
    {
        TElemRec e;
        e.CodElem = Cod(&q, "CODELEMENT");
        e.CodDesc = Cod(&q, "CODDESCRIPTORBAZA");
        // Cut to 100 characters, the width of the Den_Element fields that receive the name.
        e.Den = Copy(q.FieldByName("DEN_ELEMENT")->AsString(), 1, 100);
        r.push_back(e);
    }
    return r;
}

TESelElement::TESelElement(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ESelElement");
    CreateTitleBar();
    SetCaption("Elemente pe care se repartizeaza valoarea expertizata");
    SetClientSize(720, 460);
    Elem = std::make_unique<TMemTable>(nullptr);
    Elem->FieldDefs().Add("CodElement", ftLargeint);
    Elem->FieldDefs().Add("Den_Element", ftString, 100);
    Elem->FieldDefs().Add("CODDESCRIPTORBAZA", ftLargeint);
    Elem->FieldDefs().Add("Sel", ftInteger);
    Elem->CreateDataSet();
    Procente = std::make_unique<TMemTable>(nullptr);
    Procente->FieldDefs().Add("CodElement", ftLargeint);
    Procente->FieldDefs().Add("CodDescriptor", ftLargeint);
    Procente->FieldDefs().Add("Procent", ftFloat);
    Procente->FieldDefs().Add("Valoare", ftFloat);
    Procente->FieldDefs().Add("Den_Element", ftString, 100);
    Procente->FieldDefs().Add("CodCont", ftLargeint);
    Procente->CreateDataSet();
    for (const char *c : {"Procent", "Valoare"})
        Procente->FieldByName(c)->SetDisplayFormat("#,##0.00");

    PCont = CardPanel(this, this, "PCont", 0, 0, 720, 22);
    PCont->SetAlign(alTop);
    auto *jos = CardPanel(this, this, "PBottom", 0, 400, 720, 60);
    jos->SetAlign(alBottom);
    LValoare = new TLabel(this);
    LValoare->SetName("LValoare");
    LValoare->SetParent(jos);
    LValoare->SetBounds(8, 8, 110, 16);
    LRest = new TLabel(this);
    LRest->SetName("LRest");
    LRest->SetParent(jos);
    LRest->SetBounds(130, 8, 110, 16);
    BDinFacturi = CardButton(this, jos, "BDinFacturi", "&Conform facturilor", 250, 4, 140, 40);
    BDinFacturi->OnClick = [this](TObject *) { DinFacturi(); };
    BDelAll = CardButton(this, jos, "BDelAll", "0", 400, 4, 30, 24);
    BDelAll->SetHint("ZERO toate liniile");
    BDelAll->OnClick = [this](TObject *) { ZeroProcente(Procente.get()); };
    BClose = CardButton(this, jos, "BClose", "OK", 520, 4, 90, 40);
    BClose->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    BCancel = CardButton(this, jos, "BCancel", "&Renunt", 620, 4, 90, 40);
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrCancel); };

    DSElem = new TDataSource(this);
    DSElem->SetName("DSElem");
    DSElem->SetDataSet(Elem.get());
    GElem = CardGrid(this, this, DSElem, "GElem", {{"Den_Element", "Valori posibile"}, {"Sel", "Sel"}}, 0, 22, 360, 378);
    GElem->SetAlign(alLeft);
    GElem->OnEditButtonClick = [this](TObject *) { ComutaSelectia(); };
    // Double-clicking an element acts as OK. If no line exists yet, PoateInchide then gives that
    // element the whole value.
    GElem->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };
    DSProc = new TDataSource(this);
    DSProc->SetName("DSProc");
    DSProc->SetDataSet(Procente.get());
    DSProc->OnDataChange = [this](TObject *, TField *f) { ProcenteDataChange(f); };
    GProc = CardGrid(this, this, DSProc, "GProc", {{"Den_Element", "Selectie"}, {"Valoare", "Valoare"}, {"Procent", "%"}},
                     360, 22, 360, 378);
    GProc->SetAlign(alClient);
    // Only OK is tested against the rest. Cancelling closes the dialog whatever is left.
    OnCloseQuery = [this](TObject *, bool &Poate) { Poate = ModalResult() != mrOk || PoateInchide(); };
}

// The data sources are owned by the form and outlive the member tables, which are destroyed right
// after this body, so they are detached first.
TESelElement::~TESelElement()
{
    DSProc->SetDataSet(nullptr);
    DSElem->SetDataSet(nullptr);
}

// Replaces the contents of Elem, so earlier Sel marks are lost and must be set again by the
// caller, as DinFacturi does.
void TESelElement::CitesteElemente(const String &SimbolCont)
{
    Elem->EmptyDataSet();
    for (const TElemRec &e : ElementeOferite(SimbolCont, TipMaketa, CodAnaliza, TipCont))
    {
        Elem->Append();
        Elem->FieldByName("CodElement")->SetAsLargeInt(e.CodElem);
        Elem->FieldByName("Den_Element")->SetAsString(e.Den);
        Elem->FieldByName("CODDESCRIPTORBAZA")->SetAsLargeInt(e.CodDesc);
        Elem->FieldByName("Sel")->SetAsInteger(0);
        Elem->Post();
    }
    Elem->First();
}

// Looks the account up by its symbol, then falls back to the "?" list when nothing fits. The
// result goes to Ales, which is reset first, so CodElem 0 means that no element was found or the
// user declined. Elem is left holding the list that was searched.
void TESelElement::GetElement(int64_t CodCont, double)
{
    Ales = TElemRec();
    const String simbol = KConst ? KConst->SimbolCont(CodCont) : String();
    auto alege = [this]() -> bool
    {
        if (Elem->IsEmpty())
            return false;
        // With a single row the list is skipped and that row, already current after loading, is
        // taken.
        if (Elem->RecordCount() > 1)
        {
            // several elements fit: the user picks one
            TQlvListDlg lista(this);
            lista.SetCaption("Elementele de analiza");
            lista.SetSorted(false);
            for (Elem->First(); !Elem->Eof(); Elem->Next())
            {
                auto *i = new TQlvDBListDlgItem;
                i->Display = Elem->FieldByName("Den_Element")->AsString();
                i->Cod = Cod(Elem.get(), "CodElement");
                lista.Add(i);
            }
            const int r = lista.Execute(BDinFacturi);
            auto *i = r >= 0 ? dynamic_cast<TQlvDBListDlgItem *>(lista.GetItem(r)) : nullptr;
            // Building the list moved the cursor to the end, so the picked element has to be
            // located again before its fields are read.
            if (!i || !Elem->Locate("CodElement", V(i->Cod)))
                return false;
        }
        Ales.CodElem = Cod(Elem.get(), "CodElement");
        Ales.Den = Copy(Elem->FieldByName("Den_Element")->AsString(), 1, 100);
        Ales.CodDesc = Cod(Elem.get(), "CODDESCRIPTORBAZA");
        return true;
    };
    CitesteElemente(simbol);
    if (Elem->IsEmpty())
        CitesteElemente("?");
    alege();
    // The choice is also handed to the analysis and descriptor modules, where they exist. The
    // descriptor is passed on only for a real element, while the analysis module receives 0 as
    // well.
    if (AnalizaDB)
    {
        AnalizaDB->CodElement = Ales.CodElem;
        AnalizaDB->DenElement = Ales.Den;
    }
    if (DBDescriptori && Ales.CodElem > 0)
        DBDescriptori->CodDescriptor = Ales.CodDesc;
}

// Adds Suma to the element's line, creating the line when there is none, so an element has one
// line however many amounts it receives. With Valoare 1000, a first amount of 300 gives 30%, and
// another 300 raises the line to 600 and 60%. The account and descriptor of the latest call
// replace the earlier ones.
void TESelElement::LinieElement(int64_t CodE, int64_t Descriptor, const String &Den, int64_t Cont, double Suma)
{
    // Both columns are written here, so the change handler must not recalculate one from the
    // other.
    Garda g(SkipDataCh);
    if (!Procente->IsEmpty() && Procente->Locate("CodElement", V(CodE)))
        Procente->Edit();
    else
    {
        Procente->Append();
        // A new line starts from 0 because the sum below reads the field back.
        Procente->FieldByName("Valoare")->SetAsFloat(0);
    }
    Procente->FieldByName("CodElement")->SetAsLargeInt(CodE);
    Procente->FieldByName("CodDescriptor")->SetAsLargeInt(Descriptor);
    Procente->FieldByName("CodCont")->SetAsLargeInt(Cont);
    Procente->FieldByName("Den_Element")->SetAsString(Den);
    const double v = Procente->FieldByName("Valoare")->AsFloat() + Suma;
    Procente->FieldByName("Valoare")->SetAsFloat(v);
    // A zero total would divide by zero, so the percentage is then written as 0.
    Procente->FieldByName("Procent")->SetAsFloat(Valoare != 0 ? v * 100 / Valoare : 0);
    Procente->Post();
}

// Rebuilds the lines from the journal records, discarding whatever was chosen before. Without
// ValColl it stops once the lines are empty.
void TESelElement::DinFacturi()
{
    {
        Garda g(SkipDataCh);
        Procente->EmptyDataSet();
    }
    if (!ValColl)
        return;
    for (TJurnRec &r : ValColl->Jurn)
    {
        GetElement(r.ContD, r.Valoare);
        if (Ales.CodElem > 0)
            LinieElement(Ales.CodElem, Ales.CodDesc, Ales.Den, r.ContD, r.Valoare);
        // The element is stored in the caller's own record, 0 when none was found. The node dialog
        // later compares this code with its element to decide which records belong to it.
        r.Cod = Ales.CodElem;
    }
    double total = 0;
    for (Procente->First(); !Procente->Eof(); Procente->Next())
        total += Procente->FieldByName("Valoare")->AsFloat();
    RestValoare = Valoare - total;
    // GetElement reloaded Elem for each record's account, so the full list is brought back before
    // the elements that received a line are marked.
    CitesteElemente("?");
    for (Elem->First(); !Elem->Eof(); Elem->Next())
        if (!Procente->IsEmpty() && Procente->Locate("CodElement", V(Cod(Elem.get(), "CodElement"))))
        {
            Elem->Edit();
            Elem->FieldByName("Sel")->SetAsInteger(1);
            Elem->Post();
        }
}

// Toggles the current element. Deselecting deletes its line, while selecting adds one. The first
// line takes the whole value and later ones start at 0, leaving the user to divide the amount.
void TESelElement::ComutaSelectia()
{
    if (Elem->IsEmpty())
        return;
    const bool sel = Cod(Elem.get(), "Sel") == 1;
    Elem->Edit();
    Elem->FieldByName("Sel")->SetAsInteger(sel ? 0 : 1);
    Elem->Post();
    const int64_t c = Cod(Elem.get(), "CodElement");
    if (sel)
    {
        if (!Procente->IsEmpty() && Procente->Locate("CodElement", V(c)))
            Procente->Delete();
        return;
    }
    // An element that already has a line keeps its amount.
    if (!Procente->IsEmpty() && Procente->Locate("CodElement", V(c)))
        return;
    const bool primul = Procente->IsEmpty();
    LinieElement(c, Cod(Elem.get(), "CODDESCRIPTORBAZA"), Elem->FieldByName("Den_Element")->AsString(), 0,
                 primul ? Valoare : 0);
}

// Keeps amount and percentage in step when the user edits either. With Valoare 200, typing 25 as
// the percentage gives 50, and typing 50 as the amount gives 25%. The rest is then recomputed over
// the whole table.
void TESelElement::ProcenteDataChange(TField *Field)
{
    // A null field is not an edit of a single column, and SkipDataCh marks writes made by code.
    // Both are ignored.
    if (!Field || SkipDataCh)
        return;
    const String n = UpperCase(Field->FieldName());
    if (n != "VALOARE" && n != "PROCENT")
        return;
    // Writing the other column would call this handler again, so the flag is held until it
    // returns.
    Garda g(SkipDataCh);
    const double linie = Field->AsFloat();
    Procente->Edit();
    if (n == "VALOARE")
        Procente->FieldByName("Procent")->SetAsFloat(Valoare != 0 ? linie * 100 / Valoare : 0);
    else
        Procente->FieldByName("Valoare")->SetAsFloat(Valoare * linie / 100);
    // Posted before the sum, so that the edited line counts with its new amount.
    Procente->Post();
    double valori = 0;
    TMemTable c(nullptr);
    // Summing over a clone leaves the grid's current line where the user is working.
    c.CloneCursor(*Procente, true);
    for (c.First(); !c.Eof(); c.Next())
        valori += c.FieldByName("Valoare")->AsFloat();
    RestValoare = Valoare - valori;
    RestProcent = Valoare != 0 ? RestValoare * 100 / Valoare : 0;
    LRest->SetCaption(FloatToStr(QlvRound(RestValoare, 2)));
}

// Decides whether OK may close the dialog. With no lines but some elements, the current element
// takes the whole value, so a plain OK is a full distribution. Otherwise the rounded rest decides:
// 0.09 passes in either direction, 0.11 does not.
bool TESelElement::PoateInchide()
{
    if (Procente->IsEmpty() && !Elem->IsEmpty())
    {
        LinieElement(Cod(Elem.get(), "CodElement"), Cod(Elem.get(), "CODDESCRIPTORBAZA"),
                     Elem->FieldByName("Den_Element")->AsString(), 0, Valoare);
        RestValoare = 0;
    }
    return std::abs(QlvRound(RestValoare, 2)) < 0.1;
}

// ElemColl is appended to, not cleared. Automatic mode shows no form of its own and works only
// from invoice records; without them it returns false and adds nothing. Even then GetElement can
// open a list when several elements fit an account.
bool ElemShowSearch(bool Automat, int64_t aCodAnaliza, int32_t TipMaketa, int32_t TipCont,
                    std::vector<TElemRec> &ElemColl, TValoriColl *AutoVal, const String &Caption, double Valoare)
{
    TESelElement d(nullptr);
    d.ValColl = AutoVal;
    d.CodAnaliza = aCodAnaliza;
    d.TipMaketa = TipMaketa;
    d.TipCont = TipCont;
    d.Valoare = Valoare;
    d.PCont->SetCaption(Caption);
    d.LValoare->SetCaption(FloatToStr(Valoare));
    d.LRest->SetCaption(FloatToStr(Valoare));
    // The symbol is read from the element module before CitesteElemente runs, because
    // ElementeOferite overwrites it. Without the module every element is offered.
    d.AllElements = ElementeDB && ElementeDB->SimbolCont == "?";
    d.CitesteElemente(d.AllElements ? String("?") : (ElementeDB ? ElementeDB->SimbolCont : String("?")));
    const bool facturi = AutoVal && !AutoVal->Jurn.empty();
    d.BDinFacturi->SetVisible(facturi);
    bool rezultat = false;
    if (Automat)
    {
        if (facturi)
        {
            d.DinFacturi();
            rezultat = true;
        }
    }
    else
        rezultat = d.ShowModal() == mrOk;
    // Lines at 0% are left out, such as elements that were selected but given no amount.
    if (rezultat)
        for (d.Procente->First(); !d.Procente->Eof(); d.Procente->Next())
            if (d.Procente->FieldByName("Procent")->AsFloat() != 0)
            {
                TElemRec r;
                r.CodElem = Cod(d.Procente.get(), "CodElement");
                r.CodDesc = Cod(d.Procente.get(), "CodDescriptor");
                r.CodCont = Cod(d.Procente.get(), "CodCont");
                r.Den = Copy(d.Procente->FieldByName("Den_Element")->AsString(), 1, 100);
                r.Valoare = d.Procente->FieldByName("Valoare")->AsFloat();
                ElemColl.push_back(r);
            }
    if (Application)
        Application->ProcessMessages();
    return rezultat;
}
