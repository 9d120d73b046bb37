// The descriptor distribution dialog: the descriptor's values, the chosen ones as lines with amounts and
// percentages, the automatic choice from the known codes and the rest that must be under 0.1 for OK.
#include "accounting/expertise/SelDescript.h"

#include "accounting/expertise/ExpertFrm.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using namespace expert;

namespace
{
// Spreads Valoare, which must be set before DoSelectDescript1 is called, over the values of one
// descriptor. Descript1 holds the possible values with their Sel flag, Procente the chosen lines
// in memory, and RestValoare what is still undistributed. DoSelectDescript1 either fills Procente
// by itself from invoice records or known codes, or shows the dialog, where DoShow rebuilds the
// lines from Sel. Edits in the lines' grid go through ProcenteDataChange, which keeps amount and
// percentage in step, and PoateInchide decides whether OK may close the window. SkipDataCh
// silences ProcenteDataChange while code writes the lines.
const String CR = String(QChar(13));

} // namespace

TESelDescript::TESelDescript(int64_t aCodElement, int64_t aCodDescript, int64_t aCodDescript1)
    : TQlvDBEditForm(nullptr), CodDescriptor(aCodDescript), CodDescriptor1(aCodDescript1), CodElement(aCodElement)
{
    SetName("ESelDescript");
    CreateTitleBar();
    SetCaption("Descriptori pe care se repartizeaza valoarea expertizata");
    SetClientSize(720, 460);
    Descript1 = std::make_unique<TQlvDBSQLTable>(nullptr);
    Descript1->SetConnection(Qlv32_MainSQLConnection);
    // Sel is a constant 0 added to each row, so the query starts with no value selected and
    // Selecteaza flips the flag in the opened dataset.
    Descript1->SetSQLText("Select * from (SELECT V.*, D.TIP, D.DEN_DESCRIPTOR, 0 as Sel  FROM <owner>.V_DESCRIPTORI1 V "
                          "JOIN <owner>.DESCRIPTORI D ON D.CODDESCRIPTOR = V.CODDESCRIPTOR WHERE V.CODDESCRIPTOR = " +
                          IntToStr(CodDescriptor) + ") x ORDER BY VALOARE");
    Descript1->Open();
    // Sel is a computed column and Selecteaza writes to it, so the fields have to be writable.
    for (int i = 0; i < Descript1->FieldCount(); ++i)
        Descript1->Fields(i)->SetReadOnly(false);
    Procente = std::make_unique<TMemTable>(nullptr);
    Procente->FieldDefs().Add("CodDescriptor1", ftLargeint);
    Procente->FieldDefs().Add("CodAsociat", ftLargeint);
    Procente->FieldDefs().Add("Tip", ftInteger);
    Procente->FieldDefs().Add("Val_Descriptor1", ftString, 100);
    Procente->FieldDefs().Add("Procent", ftFloat);
    Procente->FieldDefs().Add("Valoare", ftFloat);
    Procente->CreateDataSet();
    // The format affects the display alone. A line of 33.3333 % shows as 33.33 but is summed with
    // its stored value.
    for (const char *c : {"Procent", "Valoare"})
        Procente->FieldByName(c)->SetDisplayFormat("#,##0.00");
    const String den = Descript1->IsEmpty() ? String() : Descript1->FieldByName("DEN_DESCRIPTOR")->AsString();

    PCont = CardPanel(this, this, "PCont", 0, 0, 720, 22);
    PCont->SetAlign(alTop);
    PElem = CardPanel(this, this, "PElem", 0, 22, 720, 22);
    PElem->SetAlign(alTop);
    auto *jos = CardPanel(this, this, "PBottom", 0, 400, 720, 60);
    jos->SetAlign(alBottom);
    auto eticheta = [this, jos](const char *Nume, int L)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(jos);
        l->SetBounds(L, 8, 110, 16);
        return l;
    };
    LValoare = eticheta("LValoare", 8);
    LabelRest = eticheta("LabelRest", 120);
    LabelRest->SetCaption("Rest de repartizat");
    LRest = eticheta("LRest", 230);
    BDelAll = CardButton(this, jos, "BDelAll", "0", 360, 4, 30, 24);
    BDelAll->SetHint("ZERO toate liniile");
    BDelAll->OnClick = [this](TObject *) { ZeroProcente(Procente.get()); };
    BDinFacturi = CardButton(this, jos, "BDinFacturi", "&Conform facturilor", 400, 4, 110, 40);
    BDinFacturi->OnClick = [this](TObject *) { DinFacturi(); };
    BDinFacturi->SetVisible(false);
    CreeazaSablon(jos);
    BClose = CardButton(this, jos, "BClose", "OK", 520, 4, 90, 40);
    BClose->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    BCancel = CardButton(this, jos, "BCancel", "&Renunt", 620, 4, 90, 40);
    BCancel->OnClick = [this](TObject *) { SetModalResult(mrCancel); };

    DSDescript1 = new TDataSource(this);
    DSDescript1->SetName("DSDescript1");
    DSDescript1->SetDataSet(Descript1.get());
    GDescript1 = CardGrid(this, this, DSDescript1, "GDescript1",
                          {{"Valoare", "Valori posibile"}, {"Sel", "Sel"}}, 0, 44, 360, 356);
    GDescript1->SetAlign(alLeft);
    GDescript1->OnEditButtonClick = [this](TObject *) { ComutaSelectia(); };
    // A double click acts as OK and still passes through OnCloseQuery. With no lines yet,
    // PoateInchide gives the clicked value the whole amount.
    GDescript1->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };
    DSProc = new TDataSource(this);
    DSProc->SetName("DSProc");
    DSProc->SetDataSet(Procente.get());
    DSProc->OnDataChange = [this](TObject *, TField *f) { ProcenteDataChange(f); };
    GProc = CardGrid(this, this, DSProc, "GProc",
                     {{"Val_Descriptor1", "Selectie"}, {"Valoare", "Valoare"}, {"Procent", "%"}}, 360,
                     44, 360, 356);
    GProc->SetAlign(alClient);
    // the value columns name the descriptor
    for (TQlvDBGrid *g : {GDescript1, GProc})
        if (TColumn *c = g->Columns()->Items(0))
            c->Title()->SetCaption(c->Title()->Caption() + " \"" + den + "\"");
    // The check applies to mrOk alone, so cancelling is possible with any amount left over.
    OnCloseQuery = [this](TObject *, bool &Poate) { Poate = ModalResult() != mrOk || PoateInchide(); };
}

void TESelDescript::CreeazaSablon(TWinControl *Jos)
{
    BSablon = CardButton(this, Jos, "BSablon", "&Alege sablon de repartizare pe noduri", 8, 30, 200, 26);
    BSablon->OnClick = [this](TObject *) { BSablonClick(); };
    dcSablon = CreeazaDcSablon(this);
}

// The sources are owned by the form and outlive the datasets, which are members destroyed before
// the base class frees its components. Detaching them here keeps them from pointing at destroyed
// datasets.
TESelDescript::~TESelDescript()
{
    DSProc->SetDataSet(nullptr);
    DSDescript1->SetDataSet(nullptr);
}

// Leaves Procente on the line it finds; callers then delete, read or edit that current line.
bool TESelDescript::GasesteLinie(int64_t Cod1)
{
    return !Procente->IsEmpty() && Procente->Locate("CodDescriptor1", V(Cod1));
}

void TESelDescript::Selecteaza(bool Sel)
{
    Descript1->Edit();
    Descript1->FieldByName("Sel")->SetAsInteger(Sel ? 1 : 0);
    Descript1->Post();
}

// Copies the codes and the text from the current row of Descript1, so the caller must position
// that first. The guard keeps ProcenteDataChange from recomputing one figure from the other while
// both are being written. RestValoare is not updated here.
void TESelDescript::AdaugaLinie(double Procent, double Suma)
{
    Garda g(SkipDataCh);
    Procente->Append();
    Procente->FieldByName("CodDescriptor1")->SetAsLargeInt(Cod(Descript1.get(), "CodDescriptor1"));
    Procente->FieldByName("CodAsociat")->SetAsLargeInt(Cod(Descript1.get(), "CodAsociat"));
    Procente->FieldByName("Tip")->SetAsInteger(int(Cod(Descript1.get(), "Tip")));
    Procente->FieldByName("Val_Descriptor1")->SetAsString(Descript1->FieldByName("Valoare")->AsString());
    Procente->FieldByName("Procent")->SetAsFloat(Procent);
    Procente->FieldByName("Valoare")->SetAsFloat(Suma);
    Procente->Post();
}

void TESelDescript::TotalLinii(double &Valori, double &Procente_)
{
    Valori = Procente_ = 0;
    // A line still in edit is posted first, so that the sums include what was just typed.
    if (Procente->State() == dsEdit || Procente->State() == dsInsert)
        Procente->Post();
    // The sum runs over a cloned cursor, so the current line in the grid does not move.
    TMemTable c(nullptr);
    c.CloneCursor(*Procente, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        Valori += c.FieldByName("Valoare")->AsFloat();
        Procente_ += c.FieldByName("Procent")->AsFloat();
    }
}

void TESelDescript::ProcenteDataChange(TField *Field)
{
    if (!Field || SkipDataCh)
        return;
    const String n = UpperCase(Field->FieldName());
    if (n != "VALOARE" && n != "PROCENT")
        return;
    // Writing the paired field below raises this same event; the guard stops the recursion.
    Garda g(SkipDataCh);
    const double linie = Field->AsFloat();
    double valori = 0, procente = 0;
    Procente->Edit();
    if (n == "VALOARE")
    {
        // With Valoare 200, typing the amount 50 gives 25 %, and as the only line leaves 150, or
        // 75 %. A zero Valoare gives 0 instead of a division by zero.
        Procente->FieldByName("Procent")->SetAsFloat(Valoare != 0 ? linie * 100 / Valoare : 0);
        TotalLinii(valori, procente);
        RestValoare = Valoare - valori;
        RestProcent = Valoare != 0 ? RestValoare * 100 / Valoare : 0;
    }
    else
    {
        // Here the rest comes from the percentages, not from the amounts. With Valoare 200 and
        // three lines of 33.33, RestProcent is 0.01 and RestValoare 0.02.
        Procente->FieldByName("Valoare")->SetAsFloat(Valoare * linie / 100);
        TotalLinii(valori, procente);
        RestProcent = 100 - procente;
        RestValoare = Valoare * (100 - procente) / 100;
    }
    LRest->SetCaption(FloatToStr(RestValoare));
}

void TESelDescript::ComutaSelectia()
{
    if (Descript1->IsEmpty())
        return;
    const bool sel = Cod(Descript1.get(), "Sel") == 1;
    Selecteaza(!sel);
    const int64_t c = Cod(Descript1.get(), "CodDescriptor1");
    if (sel)
    {
        if (GasesteLinie(c))
            Procente->Delete();
    }
    else if (!GasesteLinie(c))
    {
        // Must be read before AdaugaLinie. On a Valoare of 200 the first value gets 100 % and 200;
        // a second one starts at 0 and 0 and waits for the user to divide the amount.
        const bool primul = Procente->IsEmpty();
        AdaugaLinie(primul ? 100 : 0, primul ? Valoare : 0);
    }
}

bool TESelDescript::PoateInchide()
{
    // OK without any line means the current value of Descript1 takes everything.
    if (Procente->IsEmpty() && !Descript1->IsEmpty())
    {
        AdaugaLinie(100, Valoare);
        RestValoare = 0;
    }
    // The rest is rounded to 2 decimals before the test and may have either sign: 0.094 becomes
    // 0.09 and passes, 0.096 becomes 0.10 and is refused.
    if (std::abs(QlvRound(RestValoare, 2)) < 0.1)
        return true;
    MultiLangMsgDlg(LabelRest->Caption() + CR + CR + LRest->Caption() + CR, String(), mtError, taCenter, {mbOK}, mbOK,
                    0);
    return false;
}

void TESelDescript::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Lines prepared by DoSelectDescript1 before showing the dialog are dropped here; their values
    // return below through the Sel flag.
    Procente->EmptyDataSet();
    LValoare->SetCaption(FloatToStr(Valoare));
    LRest->SetCaption(FloatToStr(Valoare));
    TipDescriptor();
    // The Locate in the condition does the work: when it finds CodDescriptor1 the cursor is
    // already in place and the branch is empty. Otherwise the value tied to CodAsociat is tried.
    if (CodDescriptor1 > 0 && Descript1->Locate("CodDescriptor1", V(CodDescriptor1)))
        ;
    else if (CodAsociat >= 1)
        Descript1->Locate("CodAsociat", V(CodAsociat));
    const int64_t curent = Cod(Descript1.get(), "CodDescriptor1");
    // the lines are rebuilt from the selection, without amounts
    TMemTable c(nullptr);
    // AdaugaLinie reads the current row of Descript1, so the walk uses a clone while Descript1
    // itself is moved to each selected value. The starting row is restored afterwards.
    c.CloneCursor(*Descript1, true);
    for (c.First(); !c.Eof(); c.Next())
        if (Cod(&c, "Sel") == 1 && Descript1->Locate("CodDescriptor1", V(Cod(&c, "CodDescriptor1"))))
            AdaugaLinie(0, 0);
    if (curent > 0)
        Descript1->Locate("CodDescriptor1", V(curent));
}

void TESelDescript::TipDescriptor()
{
    const int t = Descript1->IsEmpty() ? 0 : int(Cod(Descript1.get(), "Tip"));
    Tip = t == 70 ? 'S' : t == 86 ? 'G' : t == 87 ? 'C' : '?';
    // DoSelectDescript1 later reads this visibility to decide whether to distribute from the
    // invoice records, so ValColl must be set before this method runs.
    BDinFacturi->SetVisible(Tip != '?' && ValColl && !ValColl->Jurn.empty());
}

void TESelDescript::DinFacturi()
{
    if (!ValColl)
        return;
    for (const TJurnRec &r : ValColl->Jurn)
    {
        if (r.Cod != CodElement)
            continue;
        const int64_t asociat = Tip == 'C' ? r.CodCentru : Tip == 'G' ? r.Gest : r.CodSubunitate;
        // A record whose code matches no value of the descriptor is skipped, and its amount stays
        // in the rest computed at the end.
        if (!Descript1->Locate("CodAsociat", V(asociat)))
            continue;
        if (Cod(Descript1.get(), "Sel") == 0)
            Selecteaza(true);
        const int64_t c = Cod(Descript1.get(), "CodDescriptor1");
        double suma = r.Valoare;
        // Records on the same value are merged: the old line's amount is added and the line is
        // replaced. With Valoare 200, records of 120 and 30 give first 120 at 60 %, then one line
        // of 150 at 75 %.
        if (GasesteLinie(c))
        {
            suma += Procente->FieldByName("Valoare")->AsFloat();
            Procente->Delete();
        }
        AdaugaLinie(Valoare != 0 ? QlvRound(suma, 4) * 100 / Valoare : 0, QlvRound(suma, 4));
    }
    // AdaugaLinie bypasses ProcenteDataChange, so the rest has to be computed here from the posted
    // lines.
    double valori = 0, procente = 0;
    TotalLinii(valori, procente);
    RestValoare = Valoare - valori;
    RestProcent = Valoare != 0 ? RestValoare * 100 / Valoare : 0;
    LRest->SetCaption(FloatToStr(RestValoare));
}

// Without a descriptor there is nothing to distribute and the result is false. The dialog opens
// when Automat is off, when the descriptor has no values, or when the known codes do not lead to
// exactly one newly selected value.
bool TESelDescript::DoSelectDescript1(bool Automat, int64_t Cod1, const TValoriColl *AutoVal, int64_t aCodCont)
{
    if (CodDescriptor == 0)
        return false;
    CodCont = aCodCont;
    ValColl = AutoVal;
    const int tipDescriptor = Descript1->IsEmpty() ? 0 : int(Cod(Descript1.get(), "Tip"));
    TipDescriptor();
    if (!Automat || Descript1->IsEmpty())
        return ShowModal() == mrOk;
    if (BDinFacturi->Visible())
    {
        CodAsociat = 0;
        if (Cod1 == 0 && AutoVal)
            CodAsociat = AutoVal->Cod(IntToStr(tipDescriptor));
        if (CodDescriptor1 == 0)
            CodDescriptor1 = Cod1;
        // DinFacturi adds to the lines it finds, so old ones are cleared first.
        Procente->EmptyDataSet();
        DinFacturi();
        return true;
    }
    Procente->EmptyDataSet();
    CodAsociat = 0;
    int alese = 0;
    // Each known code selects its value and adds an empty line. The Sel test keeps a repeated code
    // from adding a second line or counting twice in alese. CodAsociat ends as the last code
    // tried, which DoShow can use to place the cursor.
    if (AutoVal)
        for (const int64_t c : AutoVal->Coduri(IntToStr(tipDescriptor)))
        {
            CodAsociat = c;
            if (Descript1->Locate("CodAsociat", V(c)) && Cod(Descript1.get(), "Sel") == 0)
            {
                Selecteaza(true);
                ++alese;
                AdaugaLinie(0, 0);
            }
        }
    bool dat = false;
    if (Cod1 > 0)
    {
        // A value given to the constructor takes precedence over Cod1.
        if (CodDescriptor1 == 0)
            CodDescriptor1 = Cod1;
        if (Descript1->Locate("CodDescriptor1", V(CodDescriptor1)))
        {
            if (Cod(Descript1.get(), "Sel") == 0)
            {
                Selecteaza(true);
                ++alese;
            }
            // If the codes above chose one value and this is the same one, alese stays 1 and its
            // line is filled. If nothing was chosen before, it becomes 1 and a line is added. If
            // this is a second value, alese is 2 and the dialog opens; DoShow makes its line from
            // Sel.
            if (alese == 1)
            {
                if (!GasesteLinie(CodDescriptor1))
                    AdaugaLinie(100, Valoare);
                else
                {
                    Procente->Edit();
                    Procente->FieldByName("Procent")->SetAsFloat(100);
                    Procente->FieldByName("Valoare")->SetAsFloat(Valoare);
                    Procente->Post();
                }
                dat = true;
            }
        }
    }
    if (alese == 1)
    {
        if (!dat)
        {
            // Without the guard, writing Procent would run ProcenteDataChange, which posts the
            // line through TotalLinii before Valoare is written.
            Garda g(SkipDataCh);
            // Procente was emptied above and one code was accepted, so the first line is the only
            // one.
            Procente->First();
            Procente->Edit();
            Procente->FieldByName("Procent")->SetAsFloat(100);
            Procente->FieldByName("Valoare")->SetAsFloat(Valoare);
            Procente->Post();
        }
        RestValoare = 0;
        return true;
    }
    // With no value or several, the user decides the split.
    return ShowModal() == mrOk;
}
