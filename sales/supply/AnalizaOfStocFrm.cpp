// The supply-source analysis of an article: the evaluation of one source row from the advantages chosen in each of
// its groups and the conditions they bring.
#include "sales/supply/AnalizaOfStocFrm.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "nomenclatures/NPartDB.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/vcl/Graphics.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
// Compares the supply sources of one article and evaluates what each would cost. GetAnaliza fills
// Analiza with promotion, contract, offer and receipt lines, and GetAvantajeConditii fills the
// advantages, their groups and their conditions. MakeInfo then marks the active advantages and
// writes discount, dates and values back on the source row, so the side tables must be loaded
// before it runs. Advantages belong to a source line through TipDoc, CodDoc and CodDoc1, and
// conditions belong to an advantage through the document and CodX. In Selectat and Vizibil, 2
// means active and 1 means present but not active. BOkClick completes the chosen row with
// location, quantity and term.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A missing field and a null both come back as 0, so 0 stands for "no code" in the tests of this
// form, such as the one for CodLocatie in BOkClick.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}

// A row already being edited or inserted is left in that state, so values typed but not yet posted
// are kept.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// The filter is off while its text changes and comes into force once, with the new text. It
// replaces the former filter, and the cursor's place afterwards is not relied on: the callers go
// on with First or Locate.
void Filtreaza(TMemTable &t, const String &Filtru)
{
    t.SetFiltered(false);
    t.SetFilter(Filtru);
    t.SetFiltered(true);
}

// The filter that ties advantages to one source line. For TipDoc 10, CodDoc 7 and CodDoc1 21 it
// gives "TipDoc = 10 AND CodDoc = 7 AND CodDoc1 = 21". It needs a table that has the three
// columns.
String Linie(TDataSet *a)
{
    return "TipDoc = " + IntToStr(Cod(a, "TipDoc")) + " AND CodDoc = " + IntToStr(Cod(a, "CodDoc")) +
           " AND CodDoc1 = " + IntToStr(Cod(a, "CodDoc1"));
}

// Conditions are stored without CodDoc1, so their filter stops at the document; callers add CodX
// when they want the conditions of a single advantage.
String Document(TDataSet *a)
{
    return "TipDoc = " + IntToStr(Cod(a, "TipDoc")) + " AND CodDoc = " + IntToStr(Cod(a, "CodDoc"));
}

// At least one decimal and at most two, with grouped thousands. This is for texts shown to the
// user; numbers for SQL go through CantitateSql.
String Numar(double v) { return FormatFloat("#,##0.0#", v); }

// "P" and four digits: demana, tippromotie, tipconditie, praguri.
bool EstePromo(const String &Cod) { return Length(Cod) == 5 && Copy(Cod, 1, 1) == "P"; }
// Positions count from 1 and the "P" takes the first, so in "P2310" position 2 gives demana 2,
// position 3 tippromotie 3, position 4 tipconditie 1 and position 5 praguri 0.
String Cifra(const String &Cod, int Pozitie) { return Copy(Cod, Pozitie, 1); }

void Camp(TMemTable &t, const char *Nume, TFieldType Tip, int Marime = 0) { t.FieldDefs().Add(Nume, Tip, Marime); }
} // namespace

TFrmAnalizaOfStoc::TFrmAnalizaOfStoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmAnalizaOfStoc");
    CreateTitleBar();
    CreeazaTabele();
    CreeazaFereastra();
}

TFrmAnalizaOfStoc::~TFrmAnalizaOfStoc()
{
    // the locations' view is the shared module's: only let go of it
    if (DsLocatii)
        DsLocatii->SetDataSet(nullptr);
    DezleagaTabele();
    Analiza.reset();
    CentrAvantaje.reset();
    Avantaje.reset();
    Conditii.reset();
}

// Creates the four tables empty, so they can be used before any search. GetAnaliza later replaces
// them with tables whose columns come from its queries, so a new column has to be added both here
// and in the SELECT lists.
void TFrmAnalizaOfStoc::CreeazaTabele()
{
    // one source line a row, its columns as the gathering writes them
    Analiza = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"NRORD", "CuCadou", "CodObjSec", "CodCadou", "TipDoc", "CodDoc", "CodDoc1", "UMSec",
                          "ZileL", "ZileC", "ZileMax", "CodPart", "CodLocatie", "Moneda", "RelatieUM1", "UM1"})
        Camp(*Analiza, c, ftLargeint);
    for (const char *c : {"Discount", "xCantMin", "ValMin", "PjMin", "PretFinal", "CantFinal", "CantFinalUM1",
                          "ValFinal", "ValConditii", "CantMinSec", "CantCadou", "Paritate", "Zecimale", "Pret",
                          "PretUM1", "CantMin", "CantOptim", "AdDim", "ProcDisc", "D1", "D2", "D3", "CantMinUM1",
                          "CantOptimUM1", "CantStoc"})
        Camp(*Analiza, c, ftFloat);
    for (const char *c : {"DataMax", "DataStart", "DataEnd", "Termen", "DataCertifI", "DataCertifF"})
        Camp(*Analiza, c, ftDateTime);
    for (const char *c : {"NrDoc", "DataDoc", "DenObjSec", "DenObjCadou", "Tip", "Partener", "Obs"})
        Camp(*Analiza, c, ftString, 200);
    Analiza->CreateDataSet();
    Avantaje = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"X", "Color", "TipDoc", "CodDoc", "CodDoc1", "CodX", "CodObiect", "Selectat"})
        Camp(*Avantaje, c, ftLargeint);
    for (const char *c : {"PRET", "DISCOUNT", "CantCadou"})
        Camp(*Avantaje, c, ftFloat);
    Camp(*Avantaje, "DENOBIECT", ftString, 200);
    Camp(*Avantaje, "XOBS", ftString, 8);
    Camp(*Avantaje, "OBS", ftString, 1001);
    Camp(*Avantaje, "OBSAvantaje", ftString, 1001);
    // Same key order as the index GetAvantajeConditii builds after loading; the two definitions
    // have to stay in step.
    Avantaje->IndexDefs().Add("Idx", "TipDoc;CodDoc;CodDoc1;CodX;XOBS");
    Avantaje->CreateDataSet();
    Avantaje->SetIndexName("Idx");
    CentrAvantaje = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"TipDoc", "CodDoc", "CodDoc1"})
        Camp(*CentrAvantaje, c, ftLargeint);
    Camp(*CentrAvantaje, "XOBS", ftString, 8);
    CentrAvantaje->IndexDefs().Add("Idx", "TipDoc;CodDoc;CodDoc1;XOBS");
    CentrAvantaje->CreateDataSet();
    CentrAvantaje->SetIndexName("Idx");
    Conditii = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"TipDoc", "CodDoc", "X", "CodX", "CodObiect", "Vizibil"})
        Camp(*Conditii, c, ftLargeint);
    for (const char *c : {"CantMin", "ValMin", "PjMin", "AdDim", "Pret"})
        Camp(*Conditii, c, ftFloat);
    Camp(*Conditii, "DataMax", ftDateTime);
    Camp(*Conditii, "DENOBIECT", ftString, 200);
    Camp(*Conditii, "XTCOND", ftString, 7);
    Camp(*Conditii, "TCOND", ftString, 1001);
    Camp(*Conditii, "OBSConditii", ftString, 1001);
    Conditii->IndexDefs().Add("Xuri", "CodX;X");
    Conditii->CreateDataSet();
    Conditii->SetIndexName("Xuri");
}

// Copies the state of an advantage to its conditions: Selectat 2 makes them count in MakeInfo, 1
// leaves them listed without effect. It must be called after each change of Selectat, otherwise
// thresholds and costs would still follow the former choice.
void TFrmAnalizaOfStoc::SetVizibilConditii(TDataSet *aAnaliza, TDataSet *aAvantaje)
{
    TMemTable co(nullptr);
    // A cursor of its own, because callers such as DoForCant hold a filter on their own conditions
    // cursor while they call this.
    co.CloneCursor(*Conditii);
    Filtreaza(co, Document(aAnaliza) + " AND CodX = " + IntToStr(Cod(aAvantaje, "CodX")));
    for (co.First(); !co.Eof(); co.Next())
    {
        co.Edit();
        co.FieldByName("Vizibil")->SetAsLargeInt(Cod(aAvantaje, "Selectat"));
        // The queries load PRET as 0, so the price is looked up on the first pass over a condition
        // and reused afterwards. A price that comes back as 0 is asked for again next time.
        // PretConditie, when set, takes the place of PretEstimat.
        if (Real(&co, "Pret") == 0)
        {
            const int64_t art = Cod(&co, "CodObiect"), part = Cod(aAnaliza, "CodPart"),
                          loc = Cod(aAnaliza, "CodLocatie");
            co.FieldByName("Pret")->SetAsFloat(PretConditie ? PretConditie(art, part, loc)
                                                             : PretEstimat(0, art, part, loc, Subunitatea, DataRef));
        }
        co.Post();
    }
}

// Picks the quantity step reached by CantFinal among the advantages of the kinds in Tipuri. With
// minimum quantities 10, 50 and 100 and CantFinal 60, bun goes from 0 to 10 to 50 and 100 is
// refused, so the row for 50 ends with Selectat 2 and the other two with 1.
void TFrmAnalizaOfStoc::DoForCant(TMemTable &Av, TMemTable &Co, TDataSet *aAnaliza, const String &Tipuri)
{
    // Tipuri may hold several kinds joined with OR; without the brackets the line's filter would
    // bind to the last of them and rows of other lines would come in.
    Filtreaza(Av, "(" + Tipuri + ") AND " + Linie(aAnaliza));
    double bun = 0;
    // -1 means that no step was reached, and then no row of these kinds stays active. As bun
    // starts from 0, a condition with an empty or zero minimum cannot win.
    int64_t rand = -1;
    const double cant = Real(aAnaliza, "CantFinal");
    for (Av.First(); !Av.Eof(); Av.Next())
    {
        Filtreaza(Co, Document(aAnaliza) + " AND CodX = " + IntToStr(Cod(&Av, "CodX")));
        Co.First();
        if (!Co.IsEmpty())
            if (const double min = Real(&Co, "CantMin"); min <= cant && min > bun)
            {
                bun = min;
                rand = Cod(&Av, "X");
            }
        // The rows are first brought down to 1, the winner included; it is raised to 2 after the
        // loop, when the largest reached minimum is known.
        Av.Edit();
        Av.FieldByName("Selectat")->SetAsInteger(1);
        Av.Post();
        SetVizibilConditii(aAnaliza, &Av);
    }
    if (rand != -1 && Av.Locate("X", Variant(qlonglong(rand)), {}))
    {
        Av.Edit();
        Av.FieldByName("Selectat")->SetAsInteger(2);
        Av.Post();
        SetVizibilConditii(aAnaliza, &Av);
    }
}

// Chooses active advantages according to TipOperatie, then recalculates the source row. With 1 it
// makes the first choice in each group, with 0 it switches off the rivals of the advantage just
// activated, and with 2 it picks the quantity steps again for the current CantFinal. The second
// half runs in all three cases and starts from the list price, so repeated calls do not pile up
// discounts.
void TFrmAnalizaOfStoc::MakeInfo(int TipOperatie, TDataSet *aAnaliza, TDataSet *aAvantaje)
{
    TMemTable av(nullptr), co(nullptr), ce(nullptr);
    // The clones share the rows but have their own filter and position, so this work does not move
    // the cursors of the form's own tables.
    av.CloneCursor(*Avantaje, false, true);
    co.CloneCursor(*Conditii, false, true);
    ce.CloneCursor(*CentrAvantaje, false, true);
    const String linie = Linie(aAnaliza);
    if (TipOperatie == 1)
    {
        int grup = 0;
        // Leaves one row for each kind of advantage of this line; each such kind is a group with
        // its own choice and its own colour number.
        Filtreaza(ce, linie);
        for (ce.First(); !ce.Eof(); ce.Next())
        {
            Filtreaza(av, "XOBS = '" + Sir(&ce, "XOBS") + "' AND " + linie);
            ++grup;
            for (av.First(); !av.Eof(); av.Next())
            {
                av.Edit();
                av.FieldByName("Color")->SetAsInteger(grup);
                av.Post();
            }
            double bun = 0;
            int64_t rand = -1;
            bool cantitativ = false;
            for (av.First(); !av.Eof(); av.Next())
            {
                const String cod = Sir(&av, "XOBS");
                // These kinds depend on a quantity, so their winner is decided by thresholds. In a
                // promotion code it is the fourth character, tipconditie, that says so: "P1210"
                // qualifies, "P1230" does not.
                if ((EstePromo(cod) && Cifra(cod, 4) == "1") || cod == "C5" || cod == "C6" || cod == "C7")
                {
                    cantitativ = true;
                    Filtreaza(co, "TipDoc = " + IntToStr(Cod(&av, "TipDoc")) + " AND CodDoc = " +
                                      IntToStr(Cod(&av, "CodDoc")) + " AND CodX = " + IntToStr(Cod(&av, "CodX")));
                    // The threshold is read from the condition on the analysed article. An
                    // advantage whose conditions concern other articles alone cannot become the
                    // winner here.
                    if (co.Locate("CodObiect", Variant(qlonglong(CodObiect)), {}))
                        if (const double min = Real(&co, "CantMin");
                            min < Real(aAnaliza, "CantFinal") && min > bun)
                        {
                            bun = min;
                            rand = Cod(&av, "X");
                        }
                }
                av.Edit();
                av.FieldByName("Selectat")->SetAsInteger(1);
                av.Post();
                SetVizibilConditii(aAnaliza, &av);
            }
            bool ales = false;
            // A quantity group with no step reached stays without an active advantage. The other
            // groups have no threshold to compare, so their first row is taken.
            if (cantitativ)
                ales = rand != -1 && av.Locate("X", Variant(qlonglong(rand)), {});
            else
            {
                av.First();
                ales = !av.IsEmpty();
            }
            if (ales)
            {
                av.Edit();
                av.FieldByName("Selectat")->SetAsInteger(2);
                av.Post();
                SetVizibilConditii(aAnaliza, &av);
            }
        }
    }
    else if (TipOperatie == 0 && aAvantaje && Cod(aAvantaje, "Selectat") == 2)
    {
        // one active advantage per group
        Filtreaza(av, "XOBS = '" + Sir(aAvantaje, "XOBS") + "' AND " + linie + " AND X <> " +
                          IntToStr(Cod(aAvantaje, "X")));
        // The row just activated is outside the filter and keeps its 2. Its own conditions are not
        // updated in this branch, so they must already have gone through SetVizibilConditii.
        for (av.First(); !av.Eof(); av.Next())
        {
            av.Edit();
            av.FieldByName("Selectat")->SetAsInteger(1);
            av.Post();
            SetVizibilConditii(aAnaliza, &av);
        }
    }
    else if (TipOperatie == 2 && aAvantaje)
    {
        // C5 and C6 compete in one pass and C7 in another, so a quantity discount and a gift can
        // be active together. Promotion groups keep the choice they had.
        DoForCant(av, co, aAnaliza, "XOBS = 'C5' OR XOBS = 'C6'");
        DoForCant(av, co, aAnaliza, "XOBS = 'C7'");
    }

    // ---- the row from its active advantages and conditions ----
    Filtreaza(av, linie);
    // The conditions of the whole document are walked, since the explanatory texts are written for
    // them too; Vizibil decides below which ones count.
    Filtreaza(co, Document(aAnaliza));
    // The row stays in edit through the whole calculation and is posted once at the end.
    Editeaza(aAnaliza);
    aAnaliza->FieldByName("CuCadou")->SetAsInteger(0);
    TField *start = aAnaliza->FieldByName("DataStart");
    // Days are counted from the source's start when that day is not before DataRef, otherwise from
    // DataRef. With DataRef 1 March, a start on 10 March, ZileL 5 and ZileC 30, Termen becomes 15
    // March and DataMax 9 April.
    const TDateTime baza =
        !start->IsNull() && std::floor(start->AsDateTime()) >= std::floor(DataRef) ? start->AsDateTime() : DataRef;
    aAnaliza->FieldByName("Termen")->SetAsDateTime(baza + Real(aAnaliza, "ZileL"));
    aAnaliza->FieldByName("DataMax")->SetAsDateTime(baza + Real(aAnaliza, "ZileC"));
    const double pret = Real(aAnaliza, "Pret");
    // Percentages are signed and multiply each other: a reduction is negative. For a price of 100,
    // AdDim 10 and ProcDisc -20, f is 1.1 * 0.8 = 0.88 and Discount is 12.00.
    double f = (1 + Real(aAnaliza, "AdDim") / 100) * (1 + Real(aAnaliza, "ProcDisc") / 100);
    // a receipt's discount is the receipt's own
    if (Cod(aAnaliza, "NRORD") != 3)
        aAnaliza->FieldByName("Discount")->SetAsFloat(QlvRound(pret * (1 - f), 2));
    // xCantMin starts from the line's own minimum and can only grow in the conditions loop.
    double valMin = 0, xCantMin = Real(aAnaliza, "CantMin"), valCond = 0;
    bool cadou = false, suplim = false;
    for (av.First(); !av.Eof(); av.Next())
    {
        String lung, scurt;
        // The texts are written for inactive advantages as well, so this comes before the test on
        // Selectat.
        GetExplicatii_Avantaje(&av, lung, scurt);
        av.Edit();
        av.FieldByName("OBS")->SetAsString(lung);
        av.FieldByName("OBSAvantaje")->SetAsString(scurt);
        av.Post();
        if (Cod(&av, "Selectat") != 2)
            continue;
        // A further percentage applies to the price already reduced. From f = 0.88 and DISCOUNT -5
        // it becomes 0.836, and Discount is worked out again from the list price: 16.40 on 100,
        // not 12 + 5.
        f *= 1 + Real(&av, "DISCOUNT") / 100;
        aAnaliza->FieldByName("Discount")->SetAsFloat(QlvRound(pret * (1 - f), 2));
        // A gift leaves the price alone: its DISCOUNT is loaded as 0, so f does not change and the
        // row is just marked. CodObjSec above 0 says that a quantity of a secondary article is
        // tied to the gift.
        if (Sir(&av, "XOBS") == "C7")
        {
            aAnaliza->FieldByName("CuCadou")->SetAsInteger(1);
            cadou = true;
            suplim = suplim || Cod(aAnaliza, "CodObjSec") > 0;
        }
    }
    for (co.First(); !co.Eof(); co.Next())
    {
        String lung, scurt;
        // The texts are made before the thresholds of the other articles are cleared below, while
        // the loaded values are still on the row.
        GetExplicatii_Conditii(&co, lung, scurt);
        co.Edit();
        co.FieldByName("TCOND")->SetAsString(lung);
        co.FieldByName("OBSConditii")->SetAsString(scurt);
        // a promotion on a total over several articles: the analysed article's condition carries the threshold
        const String cod = Sir(&co, "XTCOND");
        // In such a promotion the same total is loaded on the row of every article that takes
        // part. It is kept on one of them, or the sum for ValConditii would count it once per
        // article.
        if (EstePromo(cod) && Cifra(cod, 2) == "2")
        {
            const bool acelasi = Cod(&co, "CodObiect") == CodObiect;
            if (Cifra(cod, 4) == "1")
            {
                // X 0 brings this condition to the front of its CodX in the "CodX;X" index, so the
                // line with the total comes before the "cumulat cu" lines.
                if (acelasi)
                    co.FieldByName("X")->SetAsInteger(0);
                else if (TipOperatie == 1)
                    co.FieldByName("CantMin")->Clear();
            }
            else if (Cifra(cod, 4) == "3")
            {
                if (acelasi)
                    co.FieldByName("X")->SetAsInteger(0);
                else
                    co.FieldByName("ValMin")->Clear();
            }
        }
        // Posted before the test on Vizibil, so the inactive conditions keep their new texts too.
        co.Post();
        if (Cod(&co, "Vizibil") != 2)
            continue;
        // Minimum values are not added up: of 500 and 800 the row keeps 800, which satisfies both.
        valMin = std::max(valMin, Real(&co, "ValMin"));
        TField *dm = co.FieldByName("DataMax");
        // The payment date can only move earlier, so the strictest active condition sets DataMax.
        if (!dm->IsNull() && dm->AsDateTime() < aAnaliza->FieldByName("DataMax")->AsDateTime())
            aAnaliza->FieldByName("DataMax")->SetAsDateTime(dm->AsDateTime());
        // Quantities of other articles do not raise the minimum of this one; they enter the cost
        // below.
        if (Cod(&co, "CodObiect") == CodObiect && Real(&co, "CantMin") > xCantMin)
            xCantMin = Real(&co, "CantMin");
        // The cost of meeting the condition: 10 pieces at 4 with AdDim -25 add 10 * 4 * 0.75 = 30.
        // An empty quantity counts as 0 and adds nothing.
        valCond += Real(&co, "CantMin") * Real(&co, "Pret") * (1 + Real(&co, "AdDim") / 100);
    }
    aAnaliza->FieldByName("ValMin")->SetAsFloat(valMin);
    aAnaliza->FieldByName("xCantMin")->SetAsFloat(xCantMin);
    // These two flags belong to the form and not to the row, so they describe the source evaluated
    // last.
    ECadouVisible = cadou;
    ESuplimVisible = suplim;
    // With a price of 100, Discount 16.40 and CantFinal 60, PretFinal is 83.60 and ValFinal 5016.
    // If the active conditions cost 30, ValConditii is 5046.
    const double pretFinal = pret - Real(aAnaliza, "Discount");
    aAnaliza->FieldByName("PretFinal")->SetAsFloat(pretFinal);
    const double valFinal = pretFinal * Real(aAnaliza, "CantFinal");
    aAnaliza->FieldByName("ValFinal")->SetAsFloat(valFinal);
    aAnaliza->FieldByName("ValConditii")->SetAsFloat(valFinal + valCond);
    Posteaza(aAnaliza);
}

void TFrmAnalizaOfStoc::GetExplicatii_Avantaje(TDataSet *Av, String &Lung, String &Scurt) const
{
    const String cod = Sir(Av, "XOBS"), n = Sir(Av, "DENOBIECT"), q = Numar(Real(Av, "CantCadou"));
    Lung = String();
    Scurt = String();
    if (cod == "C1")
        Lung = "% pentru volum minim vanzari " + n, Scurt = "% vol.min.vanz.art.curent";
    else if (cod == "C2")
        Lung = "% pentru volum minim vanzari articole din contract", Scurt = "% vol.min.vanz.art.contract";
    else if (cod == "C3")
        Lung = "% pentru volum minim vanzari totale", Scurt = "% vol.min.vanz.totale";
    else if (cod == "C4")
        Lung = "% pentru plata la termen individual pe fiecare plata ", Scurt = "% la fiecare plata";
    else if (cod == "C4C")
        Lung = "% pentru indeplinirea tuturor scadentelor de pe factura", Scurt = "% indeplinire toate scadentele";
    else if (cod == "C5")
        Lung = "% pentru cantitate vanduta aplicat pe diferenta fata de interval precedent",
        Scurt = "% cant.vanduta, pe intervale";
    else if (cod == "C6")
        Lung = "% pentru cantitate vanduta", Scurt = "% cant.vanduta";
    else if (cod == "C7")
        Lung = "Articol cadou: " + n + ", cantitate = " + q, Scurt = " cadou " + q + " " + n;
    else if (EstePromo(cod))
    {
        // The pieces are appended in the order tip, cond, praguri. demana does not add words by
        // itself; it tells which wording a minimum quantity gets.
        const String demana = Cifra(cod, 2), tip = Cifra(cod, 3), cond = Cifra(cod, 4), praguri = Cifra(cod, 5);
        if (tip == "1")
            Lung += " pret", Scurt += "pret";
        else if (tip == "2")
            Lung += " discount", Scurt += "%";
        else if (tip == "3")
            Lung += " articol cadou " + n + ", cantitate = " + q, Scurt += "cadou " + q + " " + n;
        else
            Lung += " ??2??";
        if (cond == "1")
        {
            if (demana == "1")
                Lung += " pentru cantitate minima din fiecare articol", Scurt += " cant.min. din fiecare art.";
            else if (demana == "2")
                Lung += " pentru cantitate minima totala indiferent de articol", Scurt += " cant.min.indiferent de art.";
        }
        else if (cond == "2")
            Lung += " pentru termen de plata", Scurt += " pt.termen plata";
        else if (cond == "3")
            Lung += " pentru valoare minima", Scurt += " pt.val.min.";
        else if (cond != "0")
            Lung += " ??3??";
        if (praguri == "0")
            Lung += " ";
        else if (praguri == "1")
            Lung += " , pe intervale", Scurt += " pe intervale";
        else
            Lung += " ??4??";
    }
    else
        Lung = cod;
}

// The counterpart of GetExplicatii_Avantaje for conditions. The codes are those of XTCOND and do
// not match XOBS one to one: a C7 gift, for instance, brings conditions coded C5 for the article
// itself and C6 for the secondary article.
void TFrmAnalizaOfStoc::GetExplicatii_Conditii(TDataSet *Co, String &Lung, String &Scurt) const
{
    const String cod = Sir(Co, "XTCOND"), n = Sir(Co, "DENOBIECT"), v = Numar(Real(Co, "ValMin")),
                 c = Numar(Real(Co, "CantMin")), u = DUM;
    TField *dm = Co->FieldByName("DataMax");
    // A condition without a date gives an empty text instead of a formatted empty date.
    const String d = dm->IsNull() ? String() : DateToStr(dm->AsDateTime());
    Lung = String();
    Scurt = String();
    if (cod == "C1")
        Lung = "Volum minim vanzari de " + n + " = " + v, Scurt = " (" + v + " " + n + ")";
    else if (cod == "C2")
        Lung = "Volum minim vanzari articole din contract = " + v, Scurt = " (Total " + v + ")";
    else if (cod == "C3")
        Lung = "Volum minim vanzari totale = " + v, Scurt = " (Total " + v + ")";
    else if (cod == "C4")
        Lung = "Termen de plata = " + d, Scurt = "(termen plata " + d + ")";
    else if (cod == "C5")
        Lung = "Cantitate minima de " + n + " = " + c + " " + u, Scurt = "(" + c + " " + n + ")";
    else if (cod == "C6")
        Lung = "Suplimentar, cantitate minima de " + n + " = " + c + " " + u,
        Scurt = "(Suplimentar min." + c + u + " " + n + ")";
    else if (EstePromo(cod))
    {
        const String demana = Cifra(cod, 2), cond = Cifra(cod, 4);
        // When a total is asked over several articles, the figure is written on the analysed
        // article and the others read "...cumulat cu", matching the row on which MakeInfo keeps
        // the threshold.
        const bool acelasi = Cod(Co, "CodObiect") == CodObiect;
        if (cond == "1")
        {
            if (demana == "0" || demana == "1")
                Lung = " cantitate minima " + n + " = " + c + " " + u, Scurt = "(" + c + " " + n + ")";
            else if (demana == "2" && acelasi)
                Lung = " total cantitate minima " + n + " = " + c + " " + u, Scurt = "(total " + c + u + ")";
            else if (demana == "2")
                Lung = " ...cumulat cu " + n, Scurt = " cumulat cu " + n;
        }
        else if (cond == "2")
            Lung = " termen maxim de plata = " + d, Scurt = " (" + d + ")";
        else if (cond == "3")
        {
            if (demana == "0" || demana == "1")
                Lung = " valoare minima " + n + " = " + v, Scurt = " (" + v + " " + n + ")";
            else if (demana == "2" && acelasi)
                Lung = " total valoare minima " + n + " = " + v, Scurt = "(total " + v + ")";
            else if (demana == "2")
                Lung = " ...cumulat cu " + n, Scurt = " cumulat cu " + n;
        }
        else if (cond != "0")
            Lung = " ??3??";
    }
    else
        Lung = cod;
}

// Opens the form with the search already done. The fields are set before GetAnaliza, which takes
// no parameters and reads them while it builds its statement.
TFrmAnalizaOfStoc::TFrmAnalizaOfStoc(TComponent *AOwner, int64_t aCodObiect, double aNecesar, TDateTime aDataRef,
                                     int64_t aSubunitatea, bool aDoarOferte, int32_t aLastInregStoc, bool aDoarStoc,
                                     bool aDoarOfPartImp)
    : TFrmAnalizaOfStoc(AOwner)
{
    CodObiect = aCodObiect;
    Necesar = aNecesar;
    DataRef = aDataRef;
    // 0 as subunit means the current one; the queries need a real code to compare with.
    Subunitatea = aSubunitatea != 0 ? aSubunitatea : g_Subunitate();
    DoarOferte = aDoarOferte;
    LastInregStoc = aLastInregStoc;
    DoarStoc = aDoarStoc;
    DoarOfPartImp = aDoarOfPartImp;
    GetAnaliza();
}

// FormatFloat writes the decimal separator of the regional settings, and a comma inside a
// statement would split the number in two. "12,5" has the comma at 3 and becomes "12" + "." + "5".
// The pattern has no thousands separator, so one replacement is enough.
String TFrmAnalizaOfStoc::CantitateSql(double Cant)
{
    // a number of the statement: at most five decimals, a point
    String s = FormatFloat("#0.0####", Cant);
    const int p = Pos(",", s);
    if (p > 0)
        s = Copy(s, 1, p - 1) + "." + Copy(s, p + 1, Length(s) - p);
    return s;
}

// Runs a search from the start: builds one statement for the wanted sources, copies its rows into
// a new Analiza, loads advantages and conditions, then evaluates each row with MakeInfo.
// DezleagaTabele comes first because all four tables are replaced on the way.
void TFrmAnalizaOfStoc::GetAnaliza()
{
    const String q = CantitateSql(Necesar), ob = IntToStr(CodObiect), sub = IntToStr(Subunitatea);
    const String r = "to_date('" + FormatDateTime("dd.mm.yyyy", DataRef) + "', 'DD.MM.YYYY')";
    DezleagaTabele();
    // These texts are appended right after a literal, as in "0" + n. They give bare zeros, nulls
    // and strings a definite type, so that the branches joined by union all agree column by
    // column.
    const String d = SQL_Cast_AsDate(), n = SQL_Cast_AsNumeric(), v = SQL_Cast_AsVarchar(), azi = SQL_SysDate();
    // A document title set by the user wins over the built-in one. The index is checked against
    // NrMachete before the table is read, and QuotedStr keeps an apostrophe in the title from
    // ending the SQL text.
    const auto nume = [](int32_t Tip, const char *Implicit)
    {
        const String s = Tip < NrMachete ? QlvMachete[Tip].NumePresc : String();
        return QuotedStr(s.isEmpty() ? String(Implicit) : s);
    };
    const auto data = [](const String &Camp) { return "to_char(" + Camp + ", 'DD.MM.YYYY')"; };
    // the columns every branch gives, up to the source label
    const auto cap = [&](const char *NrOrd, const String &Discount, const String &CantUM1, const String &NrDoc,
                         const String &DataDoc, const char *CuCadou, const String &DenSec, const String &CodSec,
                         const String &CantSec, const String &DenCadou, const String &CantCadou,
                         const String &CodCadou, const String &Tip)
    {
        // union all pairs columns by position and not by name. The order here and in the tail
        // written by each branch must be the same everywhere, so a column added to one branch has
        // to be added to the others at the same place.
        return String("SELECT ") + NrOrd + " AS NRORD, " + Discount + " AS DISCOUNT, 0" + n + " AS XCANTMIN, 0" + n +
               " AS VALMIN, 0" + n + " AS PJMIN, " + azi + " AS DATAMAX, 0" + n + " AS ZILEMAX, 0" + n +
               " AS PRETFINAL, " + q + " AS CANTFINAL, " + CantUM1 + " AS CANTFINALUM1, 0" + n + " AS VALFINAL, 0" +
               n + " AS VALCONDITII, " + NrDoc + v + " AS NRDOC, " + DataDoc + " AS DATADOC, " + CuCadou +
               " AS CUCADOU, " + DenSec + " AS DENOBJSEC, " + CodSec + " AS CODOBJSEC, " + CantSec +
               " AS CANTMINSEC, " + DenCadou + " AS DENOBJCADOU, " + CantCadou + " AS CANTCADOU, " + CodCadou +
               " AS CODCADOU, " + Tip + " AS TIP, ";
    };
    // Stands in the secondary article and gift texts of the branches that have none.
    const String semn = "'?'" + v;
    // promotions
    const String pretPromo =
        "COALESCE(NULLIF(p1.pret, 0), (SELECT MIN(c1.pret * (1 + COALESCE(c1.addim, 0) / 100) * (1 + "
        "COALESCE(c1.procdisc, 0) / 100)) FROM <OWNER>.contract1 c1 INNER JOIN <OWNER>.contract c ON c.codcontract = "
        "c1.codcontract WHERE c1.codobiect = p1.codobiect AND c.partener = np.codpart AND c.tipdoc = 10 AND " +
        r + " BETWEEN c.datastart AND c.datastop), (SELECT MIN(o1.pret * (1 + COALESCE(o1.procadaos, 0) / 100) * (1 + "
            "COALESCE(o1.procdiscount, 0) / 100)) FROM <OWNER>.oferta1 o1 INNER JOIN <OWNER>.oferta o ON o.codoferta = "
            "o1.codoferta WHERE o1.codobiect = p1.codobiect AND o.partener = np.codpart AND o.tipdoc = 51 AND " +
        r + " BETWEEN o.datastart AND o.dataend AND (o.toatesubunit = 1 OR o.subunitatea = " + sub + ")))";
    // A promotion line priced 0 or null takes the partner's lowest contract price valid on
    // DataRef, and failing that the lowest offer price. Both are compared after their percentages:
    // 50 with addim 10 and procdisc -20 counts as 44. Without a price from these places PRET stays
    // null, which Real reads as 0. The end date alone is tested, so promotions that start later
    // are listed too, and MakeInfo counts their days from DataStart.
    const String promo =
        cap("0", "0" + n, "0" + n, "p.nrdoc", data("p.datastart"), "0", semn, "0" + n, "0" + n, semn, "0" + n, "0" + n,
            "'1-' || " + nume(75, "Promotie furn.") + " || COALESCE(p.nrdoc" + v + ", '') || chr(47) || " +
                data("p.datastart") + " || chr(45) || " + data("p.dataend")) +
        "p.codpromo AS CODDOC, p1.codpromo1 AS CODDOC1, p.tipdoc AS TIPDOC, p1.umsec AS UMSEC, UM1.paritate AS "
        "PARITATE, UM1.zecimale AS ZECIMALE, " +
        pretPromo + " AS PRET, 0" + n + " AS PRETUM1, p1.cant AS CANTMIN, p1.cantoptim AS CANTOPTIM, 0" + n +
        " AS ZILEL, p1.zilec AS ZILEC, np.den_part AS PARTENER, np.codpart AS CODPART, p.codlocatie AS CODLOCATIE, "
        "a.obs AS OBS, p.moneda AS MONEDA, 0" +
        n + " AS ADDIM, 0" + n + " AS PROCDISC, p.datastart AS DATASTART, p.dataend AS DATAEND, 0" + n + " AS D1, 0" +
        n + " AS D2, 0" + n + " AS D3, 0" + n + " AS RELATIEUM1, " + azi + " AS TERMEN, 0" + n + " AS CANTMINUM1, 0" +
        n + " AS CANTOPTIMUM1, 0" + n + " AS UM1, NULL" + n + " AS CANTSTOC, NULL" + d + " AS DATACERTIFI, NULL" + d +
        " AS DATACERTIFF FROM <OWNER>.promo1 p1 INNER JOIN <OWNER>.promo p ON p.codpromo = p1.codpromo LEFT OUTER "
        "JOIN <OWNER>.num1 UM1 ON UM1.codum1 = p1.umsec LEFT OUTER JOIN <OWNER>.promopart pp ON pp.codpromo = "
        "p.codpromo LEFT OUTER JOIN <OWNER>.npart np ON np.codpart = COALESCE(pp.partener, p.partener) LEFT OUTER "
        "JOIN <OWNER>.nagenda a ON a.codagenda = COALESCE(pp.codlocatie, p.codlocatie) WHERE p1.codobiect = " +
        ob + " AND COALESCE(p.anulat, 0) <> 1 AND COALESCE(p.operat, 0) = 1 AND p.tipdoc = 75 AND " + r +
        " <= p.dataend ";
    // contracts
    const String contract =
        cap("1", "0" + n, "0" + n, "c.nrdoc", data("c.datadoc"), "1",
            "'minim ' || COALESCE(c1.limitacadousec" + v + ", '') || ' ' || COALESCE(objsec.denumire, '')",
            "c1.codobiectsec", "c1.limitacadousec",
            "COALESCE(c1.cantcadou" + v + ", '') || ' ' || COALESCE(objc.denumire, '') || ' cadou'", "c1.cantcadou",
            "c1.codcadou",
            "'2-' || " + nume(10, "Contr.furn.") + " || COALESCE(c.seriadoc, '') || COALESCE(c.nrdoc" + v +
                ", '') || chr(47) || " + data("c.datastart") + " || chr(45) || " + data("c.datastop")) +
        "c.codcontract AS CODDOC, c1.codcontract1 AS CODDOC1, c.tipdoc AS TIPDOC, c1.umsec AS UMSEC, UM1.paritate AS "
        "PARITATE, UM1.zecimale AS ZECIMALE, c1.pret AS PRET, 0" +
        n + " AS PRETUM1, c1.cant AS CANTMIN, c1.cantoptim AS CANTOPTIM, c1.zilel AS ZILEL, c1.zilec AS ZILEC, "
            "p.den_part AS PARTENER, p.codpart AS CODPART, c.codlocatie AS CODLOCATIE, a.obs AS OBS, c.moneda AS "
            "MONEDA, c1.addim AS ADDIM, c1.procdisc AS PROCDISC, c.datastart AS DATASTART, c.datastop AS DATAEND, 0" +
        n + " AS D1, 0" + n + " AS D2, 0" + n + " AS D3, 0" + n + " AS RELATIEUM1, " + azi + " AS TERMEN, 0" + n +
        " AS CANTMINUM1, 0" + n + " AS CANTOPTIMUM1, 0" + n + " AS UM1, NULL" + n + " AS CANTSTOC, NULL" + d +
        " AS DATACERTIFI, NULL" + d +
        " AS DATACERTIFF FROM <OWNER>.contract1 c1 INNER JOIN <OWNER>.contract c ON c1.codcontract = c.codcontract "
        "LEFT OUTER JOIN <OWNER>.nartobj objsec ON c1.codobiectsec = objsec.codobiect LEFT OUTER JOIN <OWNER>.nartobj "
        "objc ON c1.codcadou = objc.codobiect LEFT OUTER JOIN <OWNER>.num1 UM1 ON UM1.codum1 = c1.umsec INNER JOIN "
        "<OWNER>.npart p ON p.codpart = c.partener LEFT OUTER JOIN <OWNER>.nagenda a ON c.codlocatie = a.codagenda "
        "WHERE c1.codobiect = " +
        ob + " AND c.subunitatea = " + sub +
        " AND COALESCE(c.anulat, 0) <> 1 AND COALESCE(c.operat, 0) = 1 AND COALESCE(c.activ, 0) = 1 AND c.tipdoc = 10 "
        "AND " +
        r + " <= c.datastop ";
    // offers, the quantity also in the article's first secondary unit
    const String d1 = "COALESCE(art.d1, 0)", d12 = d1 + " * COALESCE(art.d2, 0)",
                 d123 = d12 + " * COALESCE(art.d3, 0)";
    // Converts the wanted quantity with the article's factors: relations 1 to 3 and 7 to 9 divide,
    // 4 to 6 and 10 to 12 multiply. For 120 pieces, d1 6 and d2 2, relation 2 gives 120 / 12 = 10
    // and relation 5 gives 1440. The brackets around the product are needed because d12 and d123
    // are pasted in as text. A zero divisor or another relation gives null instead of an error.
    const String um1 = "ROUND(CASE WHEN art.relatieum1 IN (1, 7) AND " + d1 + " <> 0 THEN " + q + " / " + d1 +
                       " WHEN art.relatieum1 IN (2, 8) AND " + d12 + " <> 0 THEN " + q + " / (" + d12 +
                       ") WHEN art.relatieum1 IN (3, 9) AND " + d123 + " <> 0 THEN " + q + " / (" + d123 +
                       ") WHEN art.relatieum1 IN (4, 10) THEN " + q + " * " + d1 + " WHEN art.relatieum1 IN (5, 11) THEN " +
                       q + " * " + d12 + " WHEN art.relatieum1 IN (6, 12) THEN " + q + " * " + d123 + " END, 7)";
    const auto oferta = [&](const String &FiltruFurnizor)
    {
        // An offer line matches by the object itself or, when it names an article, by the article
        // the object belongs to. FiltruFurnizor is pasted into the WHERE clause, so it must be
        // empty or begin with " AND ". Offers marked for all subunits are taken along with those
        // of Subunitatea.
        return cap("2", "0" + n, um1, "o.nrdoc", data("o.dataoferta"), "0", semn, "0" + n, "0" + n, semn, "0" + n,
                   "0" + n,
                   "'3-' || " + nume(51, "Oferta furn") + " || COALESCE(o.seriadoc, '') || COALESCE(o.nrdoc" + v +
                       ", '') || chr(47) || " + data("o.datastart") + " || chr(45) || " + data("o.dataend")) +
               "o1.codoferta AS CODDOC, o1.codoferta1 AS CODDOC1, o.tipdoc AS TIPDOC, o1.umsec AS UMSEC, UM1.paritate "
               "AS PARITATE, UM1.zecimale AS ZECIMALE, o1.pret AS PRET, o1.pretum1 AS PRETUM1, o1.cantmin AS CANTMIN, "
               "o1.cantoptim AS CANTOPTIM, o1.zilel AS ZILEL, o1.zilec AS ZILEC, p.den_part AS PARTENER, p.codpart AS "
               "CODPART, o.codlocatie AS CODLOCATIE, a.obs AS OBS, o.moneda AS MONEDA, o1.procadaos AS ADDIM, "
               "o1.procdiscount AS PROCDISC, o.datastart AS DATASTART, o.dataend AS DATAEND, art.d1 AS D1, art.d2 AS "
               "D2, art.d3 AS D3, art.relatieum1 AS RELATIEUM1, " +
               azi + " AS TERMEN, o1.cantminum1 AS CANTMINUM1, o1.cantoptimum1 AS CANTOPTIMUM1, UMs.codum AS UM1, NULL" +
               n +
               " AS CANTSTOC, o1.datacertifi AS DATACERTIFI, o1.datacertiff AS DATACERTIFF FROM <OWNER>.oferta1 o1 "
               "INNER JOIN <OWNER>.oferta o ON o1.codoferta = o.codoferta INNER JOIN <OWNER>.npart p ON p.codpart = "
               "o.partener INNER JOIN <OWNER>.nartobj obj ON obj.codobiect = " +
               ob + " INNER JOIN <OWNER>.nart art ON obj.codarticol = art.codarticol LEFT OUTER JOIN <OWNER>.num1 UM1 "
                    "ON UM1.codum1 = o1.umsec LEFT OUTER JOIN <OWNER>.num UMs ON UMs.codum = art.um1 LEFT OUTER JOIN "
                    "<OWNER>.nagenda a ON o.codlocatie = a.codagenda WHERE (o1.codobiect = " +
               ob + " OR (COALESCE(o1.codarticol, 0) > 0 AND o1.codarticol = obj.codarticol))" + FiltruFurnizor +
               " AND COALESCE(o.anulat, 0) <> 1 AND o.operat = 1 AND o.tipdoc = 51 AND (o.toatesubunit = 1 OR "
               "o.subunitatea = " +
               sub + ") AND " + r + " <= o.dataend ";
    };
    // the latest receipts
    const auto receptii = [&](bool Doar)
    {
        // The receipt's coefficient is split into two added percentages: with coefdiscmaj 0.88 and
        // addim 10, PROCDISC is -12 - 10 = -22. Multiplying them as MakeInfo does would give 1.1 *
        // 0.78 = 0.858, so the discount is taken here from the coefficient, 12.00 on 100, and
        // MakeInfo leaves it alone. Doar also limits the receipts to the subunit and puts their
        // date in DATASTART.
        return cap("3", "(1 - i1.coefdiscmaj) * i1.pretorig", "0" + n, "i.nrdoc", data("i.datadoc"), "0", semn,
                   "0" + n, "0" + n, semn, "0" + n, "0" + n,
                   "'4-F' || COALESCE(i.seriadoc, '') || COALESCE(i.nrdoc" + v + ", '') || chr(47) || " +
                       data("i.datadoc")) +
               "i1.codintr AS CODDOC, i1.codintr1 AS CODDOC1, i.tipdoc AS TIPDOC, i1.umsec AS UMSEC, UM1.paritate AS "
               "PARITATE, UM1.zecimale AS ZECIMALE, i1.pretorig AS PRET, i1.pretum1 AS PRETUM1, 0" +
               n + " AS CANTMIN, 0" + n + " AS CANTOPTIM, COALESCE(oimp.durmaxaprov, obj.durmaxaprov) AS ZILEL, 0" + n +
               " AS ZILEC, p.den_part AS PARTENER, p.codpart AS CODPART, i.codlocatie AS CODLOCATIE, a.obs AS OBS, "
               "i.moneda AS MONEDA, i1.addim AS ADDIM, (i1.coefdiscmaj - 1) * 100 - i1.addim AS PROCDISC, " +
               (Doar ? String("i.datadoc") : "NULL" + d) + " AS DATASTART, NULL" + d + " AS DATAEND, 0" + n +
               " AS D1, 0" + n + " AS D2, 0" + n + " AS D3, 0" + n + " AS RELATIEUM1, " + azi + " AS TERMEN, 0" + n +
               " AS CANTMINUM1, 0" + n + " AS CANTOPTIMUM1, 0" + n + " AS UM1, i1.cant AS CANTSTOC, NULL" + d +
               " AS DATACERTIFI, NULL" + d +
               " AS DATACERTIFF FROM <OWNER>.intrari1 i1 INNER JOIN <OWNER>.intrari i ON i1.codintr = i.codintr INNER "
               "JOIN <OWNER>.nartobj obj ON i1.codobiect = obj.codobiect INNER JOIN <OWNER>.npart p ON i.partener = "
               "p.codpart LEFT OUTER JOIN <OWNER>.num1 UM1 ON UM1.codum1 = i1.umsec LEFT OUTER JOIN "
               "<OWNER>.nartobjimp oimp ON oimp.codobiect = obj.codobiect AND oimp.codsubunit = " +
               sub + " LEFT OUTER JOIN <OWNER>.nagenda a ON i.codlocatie = a.codagenda WHERE i1.codobiect = " + ob +
               (Doar ? " AND i.subunitatea = " + sub : String()) + " ";
    };
    // The limit is applied outside the sorted subquery, so the newest receipts are the ones kept.
    // In the joined statement a further layer, B_PG, holds the limit inside its own branch, away
    // from the offers and contracts.
    const String limita = SQL_WhereRowNum_Maxim(IntToStr(LastInregStoc));
    int64_t furnizor = 0;
    // The search narrows to the article's own supplier when that supplier has a current offer.
    // With no supplier or no such offer it goes on as the normal search, so the option does not
    // lead to an empty list by itself.
    bool doarFurnizor = false;
    if (DoarOfPartImp && (furnizor = GetPartImpObj(CodObiect)) != 0)
        doarFurnizor = GetOfPartImp(furnizor);
    String sql;
    // DoarStoc comes before the supplier restriction, and that before DoarOferte. The last case
    // has offers in both variants; promotions, contracts and receipts are added when DoarOferte is
    // off.
    if (DoarStoc)
        sql = "select * from ( " + receptii(true) + "order by i.datadoc desc ) A_PG " + limita;
    else if (doarFurnizor)
        sql = oferta(" AND p.codpart = " + IntToStr(furnizor));
    else
    {
        if (!DoarOferte)
            sql = promo + "union all " + contract + "union all ";
        sql += oferta(String());
        if (!DoarOferte)
            sql += "union all select * from ( select * from ( " + receptii(false) + "order by i.datadoc desc ) A_PG " +
                   limita + ") B_PG ";
    }
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Qlv32_MainSQLConnection);
    t.SetSQLText(sql);
    t.Open();
    Analiza = std::make_unique<TMemTable>(nullptr);
    // The rows are copied to memory, so the evaluation can edit them without touching the
    // database, and t can close at the end of the method.
    Analiza->CopyDataSet(t, true);
    // NRORD sorts promotions (0), contracts (1), offers (2) and receipts (3); the PRET index is
    // there for ordering by price.
    Analiza->IndexDefs().Add("NRORD", "NRORD");
    Analiza->IndexDefs().Add("PRET", "PRET");
    Analiza->SetIndexName("NRORD");
    GetAvantajeConditii(r);
    // MakeInfo edits the row it is given, so the loop walks a clone and Analiza's own cursor stays
    // out of it.
    TMemTable c(nullptr);
    c.CloneCursor(*Analiza);
    for (c.First(); !c.Eof(); c.Next())
        MakeInfo(1, &c, nullptr);
    LeagaTabele();
    Analiza->First();
}

// Tells GetAnaliza whether the supplier has a valid offer for the article. Its conditions repeat
// those of the oferta branch and must change together with them, or the search could be narrowed
// to a supplier whose offers the main query then rejects. Joining by article may count one offer
// line several times, which does not matter for a test against 0.
bool TFrmAnalizaOfStoc::GetOfPartImp(int64_t Furnizor)
{
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Qlv32_MainSQLConnection);
    t.SetSQLText("SELECT COUNT(*) FROM <OWNER>.oferta1 o1 INNER JOIN <OWNER>.oferta o ON o1.codoferta = o.codoferta "
                 "INNER JOIN <OWNER>.npart p ON p.codpart = o.partener LEFT OUTER JOIN <OWNER>.nartobj obja ON "
                 "obja.codarticol = o1.codarticol WHERE (o1.codobiect = " +
                 IntToStr(CodObiect) + " OR (COALESCE(o1.codarticol, 0) > 0 AND obja.codobiect = " +
                 IntToStr(CodObiect) + ")) AND p.codpart = " + IntToStr(Furnizor) +
                 " AND COALESCE(o.anulat, 0) <> 1 AND o.operat = 1 AND o.tipdoc = 51 AND (o.toatesubunit = 1 OR "
                 "o.subunitatea = " +
                 IntToStr(Subunitatea) + ") AND to_date('" + FormatDateTime("dd.mm.yyyy", DataRef) +
                 "', 'DD.MM.YYYY') <= o.dataend");
    t.Open();
    return t.Fields(0)->AsInteger() > 0;
}

// Loads advantages and conditions with two long unions that have no common query; what ties them
// is CodX, computed by the same formula on both sides. Contract rows add a base for each table
// they come from: code 57 gives 100000057 for a contractv row of the line and 400000057 for a
// contractc row. The codes must stay below 100000000 for the ranges not to overlap. R is the SQL
// text of the reference date, not a value.
void TFrmAnalizaOfStoc::GetAvantajeConditii(const String &R)
{
    const String ob = IntToStr(CodObiect), n = SQL_Cast_AsNumeric(), v = SQL_Cast_AsVarchar(), d = SQL_Cast_AsDate();
    const String rn = SQL_RowNum();
    // One dot plus 1000 more gives 1001 characters, the size CreeazaTabele uses for the same
    // fields. It goes in the first row of each union, so the text columns are wide enough for the
    // explanations MakeInfo writes later over the '?'.
    String umplut = ".";
    umplut += String(1000, QChar('.'));
    const String u = QuotedStr(umplut) + v;
    const String contract = " FROM <OWNER>.contract1 c1 INNER JOIN <OWNER>.contract c ON c1.codcontract = "
                            "c.codcontract INNER JOIN <OWNER>.npart p ON p.codpart = c.partener ";
    // Wider than the contract filter of GetAnaliza, which also tests subunit and state. Rows of
    // contracts absent from Analiza do no harm, as MakeInfo reaches advantages through the line it
    // evaluates.
    const String filtru = " WHERE c1.codobiect = " + ob + " AND c.tipdoc = 10 AND " + R + " <= c.datastop";
    // one advantage row: its identity, article, price, percent, kind and gift quantity
    const auto avantaj = [&](const String &CodX, const String &Obiect, const String &Pret, const String &Discount,
                             const String &Tip, const String &Cadou, const String &Din)
    {
        // Rows are loaded with Selectat 2. The first MakeInfo pass brings them down to 1 and then
        // raises the chosen one, so the loaded value is not yet a choice.
        return " union all SELECT " + rn + " AS X, 0" + n + " AS COLOR, c.tipdoc AS TIPDOC, c.codcontract AS CODDOC, "
               "c1.codcontract1 AS CODDOC1, " + CodX + " AS CODX, obj.denumire AS DENOBIECT, " + Obiect +
               " AS CODOBIECT, NULL" + v + " AS DUM, 2" + n + " AS SELECTAT, " + Pret + " AS PRET, " + Discount +
               " AS DISCOUNT, " + Tip + " AS XOBS, '?'" + v + " AS OBS, " + Cadou + " AS CANTCADOU, '?'" + v +
               " AS OBSAVANTAJE" + Din;
    };
    // A percentage other than 0 has priority; otherwise the fixed amount is added. Amounts are
    // signed: 200 with valdiscount -10 gives 190.
    const String pv = "CASE WHEN COALESCE(cv.discount, 0) <> 0 THEN c1.pret * (1 + cv.discount / 100) ELSE c1.pret + "
                      "COALESCE(cv.valdiscount, 0) END";
    // MakeInfo multiplies percentages, so a fixed amount is turned into one: -10 on 200 becomes
    // -5. A price of 0 or null gives 0 and avoids the division.
    const String dv = "CASE WHEN COALESCE(cv.discount, 0) <> 0 THEN cv.discount WHEN COALESCE(c1.pret, 0) = 0 THEN 0 "
                      "ELSE ROUND(100 * COALESCE(cv.valdiscount, 0) / c1.pret, 6) END";
    // With cumulated terms the percentage or amount comes from the contract line; otherwise from
    // the payment term, as a percentage or an amount according to tipdiscountt1.
    const String dt = "(CASE WHEN COALESCE(c1.disctcumulat, 0) <> 0 THEN COALESCE(c1.disct, 0) WHEN "
                      "COALESCE(c1.tipdiscountt1, 0) = 0 THEN COALESCE(ct.discount, 0) ELSE COALESCE(ct.valdiscount, 0) "
                      "END)";
    // Cumulated terms form a single advantage, named after the lowest term code. With terms 41, 42
    // and 43 there is one advantage with CodX 300000041, and the three conditions below take that
    // same CodX.
    const String minT = "(SELECT MIN(x.codcontractt) FROM <OWNER>.contractt x WHERE x.codcontract1 = c1.codcontract1)";
    const String obj = "INNER JOIN <OWNER>.nartobj obj ON obj.codobiect = ";
    // The opening row gives the union its column names, types and widths. Its document codes are
    // 0, so it does not belong to a source line.
    String av = "SELECT 0" + n + " AS X, 0" + n + " AS COLOR, 0" + n + " AS TIPDOC, 0" + n + " AS CODDOC, 0" + n +
                " AS CODDOC1, 0" + n + " AS CODX, '?'" + v + " AS DENOBIECT, 0" + n + " AS CODOBIECT, '?'" + v +
                " AS DUM, 0" + n + " AS SELECTAT, 0" + n + " AS PRET, 0" + n + " AS DISCOUNT, '........'" + v +
                " AS XOBS, " + u + " AS OBS, 0" + n + " AS CANTCADOU, " + u + " AS OBSAVANTAJE " + SQL_FromDual();
    // Here the volume steps hang on the contract line; the next block takes those that hang on the
    // whole contract. tiptargetv decides between them, so a contract does not give both sets.
    av += avantaj("100000000 + cv.codcontractv", "c1.codobiect", pv, dv, "'C1'", "0" + n,
                  contract + "INNER JOIN <OWNER>.contractv cv ON cv.codcontract1 = c1.codcontract1 " + obj +
                      "c1.codobiect" + filtru + " AND c.tiptargetv = 2");
    av += avantaj("200000000 + cv.codcontractv", "c1.codobiect", pv, dv,
                  "CASE WHEN c.tiptargetv = 1 THEN 'C2' ELSE 'C3' END", "0" + n,
                  contract + "INNER JOIN <OWNER>.contractv cv ON cv.codcontract = c.codcontract " + obj +
                      "c1.codobiect" + filtru + " AND COALESCE(c.tiptargetv, 0) <> 2");
    // Cumulated terms are reduced to the row of minT; without that test the same discount would
    // appear once per term.
    av += avantaj("300000000 + ct.codcontractt", "c1.codobiect",
                  "CASE WHEN COALESCE(c1.tipdiscountt1, 0) = 0 THEN c1.pret * (1 + " + dt + " / 100) ELSE c1.pret + " +
                      dt + " END",
                  "CASE WHEN COALESCE(c1.tipdiscountt1, 0) = 0 THEN " + dt +
                      " WHEN COALESCE(c1.pret, 0) = 0 THEN 0 ELSE ROUND(100 * " + dt + " / c1.pret, 6) END",
                  "CASE WHEN c1.disctcumulat = 1 THEN 'C4C' ELSE 'C4' END", "0" + n,
                  contract + "INNER JOIN <OWNER>.contractt ct ON ct.codcontract1 = c1.codcontract1 " + obj +
                      "c1.codobiect" + filtru + " AND (COALESCE(c1.disctcumulat, 0) <> 1 OR ct.codcontractt = " +
                      minT + ")");
    // tipdiscountc 1 means a fixed amount, converted to a percentage as in dv; other values use
    // the percentage directly. The value 2 also changes the kind to C5, the step-by-step variant.
    av += avantaj("400000000 + cc.codcontractc", "c1.codobiect",
                  "CASE WHEN c1.tipdiscountc = 1 THEN c1.pret + COALESCE(cc.valdiscount, 0) ELSE c1.pret * (1 + "
                  "COALESCE(cc.discount, 0) / 100) END",
                  "CASE WHEN c1.tipdiscountc = 1 THEN (CASE WHEN COALESCE(c1.pret, 0) = 0 THEN 0 ELSE ROUND(100 * "
                  "COALESCE(cc.valdiscount, 0) / c1.pret, 6) END) ELSE COALESCE(cc.discount, 0) END",
                  "CASE WHEN c1.tipdiscountc = 2 THEN 'C5' ELSE 'C6' END", "0" + n,
                  contract + "INNER JOIN <OWNER>.contractc cc ON cc.codcontract1 = c1.codcontract1 " + obj +
                      "c1.codobiect" + filtru);
    // The join on the gift's article drops lines without a gift. The name and code shown are those
    // of the gift, not of the analysed article.
    av += avantaj("500000000 + c1.codcontract1", "c1.codcadou", "0" + n, "0" + n, "'C7'", "c1.cantcadou",
                  contract + obj + "c1.codcadou" + filtru);
    // promotions: the promotion's code, its gifts and thresholds
    const String cod = "('P' || COALESCE(p.demana, 0)::integer || COALESCE(p.tippromotie, 0)::integer || "
                       "COALESCE(p.tipconditie, 0)::integer || COALESCE(p.praguri, 0)::integer)" + v;
    const String codX = "CASE WHEN COALESCE(p.demana, 0) = 0 THEN p1.codpromo1 ELSE COALESCE(-pr.codpromoprag, "
                        "-pc.codcadou, -pc1.codcadou, p1.codpromo1) END";
    // The percentage of the threshold wins over that of the promotion line.
    const String pp = "COALESCE(pr.procdisc, p1.procdisc, 0)";
    // For a promotion not yet started, replacement prices are looked up on its first day, when it
    // can first be used.
    const String dela = "GREATEST(" + R + ", p.datastart)";
    const String pretPromo =
        "COALESCE(NULLIF(p1.pret, 0), (SELECT MIN(x1.pret * (1 + COALESCE(x1.addim, 0) / 100) * (1 + "
        "COALESCE(x1.procdisc, 0) / 100)) FROM <OWNER>.contract1 x1 INNER JOIN <OWNER>.contract x ON x.codcontract = "
        "x1.codcontract WHERE x1.codobiect = p1.codobiect AND x.partener = np.codpart AND x.tipdoc = 10 AND " +
        dela + " BETWEEN x.datastart AND x.datastop), (SELECT MIN(y1.pret * (1 + COALESCE(y1.procadaos, 0) / 100) * "
               "(1 + COALESCE(y1.procdiscount, 0) / 100)) FROM <OWNER>.oferta1 y1 INNER JOIN <OWNER>.oferta y ON "
               "y.codoferta = y1.codoferta WHERE y1.codobiect = p1.codobiect AND y.partener = np.codpart AND y.tipdoc = "
               "51 AND " +
        dela + " BETWEEN y.datastart AND y.dataend AND (y.toatesubunit = 1 OR y.subunitatea = " +
        IntToStr(Subunitatea) + ")))";
    // Shared by advantages and conditions, so codX can refer to the same aliases in both. Gifts
    // are joined per line when demana is 0 and per promotion otherwise; the two joins exclude each
    // other, so a gift is not taken twice.
    const String promoDin =
        " FROM <OWNER>.promo1 p1 INNER JOIN <OWNER>.promo p ON p.codpromo = p1.codpromo LEFT OUTER JOIN "
        "<OWNER>.promopart pp ON pp.codpromo = p.codpromo LEFT OUTER JOIN <OWNER>.npart np ON np.codpart = "
        "COALESCE(pp.partener, p.partener) LEFT OUTER JOIN <OWNER>.promoprag pr ON pr.codpromo = p.codpromo LEFT OUTER "
        "JOIN <OWNER>.promo1cadou pc1 ON pc1.codpromo1 = p1.codpromo1 AND COALESCE(p.demana, 0) = 0 LEFT OUTER JOIN "
        "<OWNER>.promo1cadou pc ON pc.codpromo = p.codpromo AND COALESCE(p.demana, 0) <> 0 ";
    const String promoFiltru = " WHERE p1.codobiect = " + ob + " AND p.tipdoc = 75 AND " + R + " <= p.dataend";
    // DENOBIECT and CODOBIECT name the gift when there is one, otherwise the article itself; the
    // quantity beside them is 0 when no gift exists.
    av += " union all SELECT " + rn + " AS X, 0" + n + " AS COLOR, p.tipdoc AS TIPDOC, p.codpromo AS CODDOC, "
          "p1.codpromo1 AS CODDOC1, " + codX + " AS CODX, obj.denumire AS DENOBIECT, obj.codobiect AS CODOBIECT, NULL" +
          v + " AS DUM, 2" + n + " AS SELECTAT, " + pretPromo + " * (1 + " + pp + " / 100) AS PRET, " + pp +
          " AS DISCOUNT, " + cod + " AS XOBS, '?'" + v + " AS OBS, COALESCE(pc.cant, pc1.cant, 0) AS CANTCADOU, '?'" +
          v + " AS OBSAVANTAJE" + promoDin +
          "LEFT OUTER JOIN <OWNER>.nartobj obj ON obj.codobiect = COALESCE(pc1.codobiect, pc.codobiect, p1.codobiect)" +
          promoFiltru;
    Avantaje = Deschide(av);
    Avantaje->IndexDefs().Add("Idx", "TIPDOC;CODDOC;CODDOC1;CODX;XOBS");
    Avantaje->SetIndexName("Idx");
    // Taken from the same union as Avantaje, so the groups MakeInfo walks are exactly the kinds
    // that were loaded.
    CentrAvantaje = Deschide("select distinct TipDoc, coddoc, coddoc1, XOBS FROM (" + av + ") A_PG");
    CentrAvantaje->IndexDefs().Add("Idx", "TIPDOC;CODDOC;CODDOC1;XOBS");
    CentrAvantaje->SetIndexName("Idx");

    const auto conditie = [&](const String &CodX, const String &Den, const String &Obiect, const String &Tip,
                              const String &CantMin, const String &ValMin, const String &PjMin, const String &DataMax,
                              const String &Din)
    {
        // CodX must be the same expression the matching advantage uses, or SetVizibilConditii
        // finds no conditions for it. PRET starts at 0, which is the sign for that method to look
        // the price up.
        return " union all SELECT c.tipdoc AS TIPDOC, c.codcontract AS CODDOC, " + rn + " AS X, " + CodX +
               " AS CODX, " + Den + " AS DENOBIECT, " + Obiect + " AS CODOBIECT, 2" + n + " AS VIZIBIL, " + Tip +
               " AS XTCOND, '?'" + v + " AS TCOND, " + CantMin + " AS CANTMIN, " + ValMin + " AS VALMIN, " + PjMin +
               " AS PJMIN, 0" + n + " AS ADDIM, " + DataMax + " AS DATAMAX, '?'" + v + " AS OBSCONDITII, 0" + n +
               " AS PRET" + Din;
    };
    const String nul = "NULL" + n;
    String co = "SELECT 0" + n + " AS TIPDOC, 0" + n + " AS CODDOC, 1" + n + " AS X, 0" + n + " AS CODX, '?'" + v +
                " AS DENOBIECT, 0" + n + " AS CODOBIECT, 0" + n + " AS VIZIBIL, '.......'" + v + " AS XTCOND, " + u +
                " AS TCOND, 0" + n + " AS CANTMIN, 0" + n + " AS VALMIN, 0" + n + " AS PJMIN, 0" + n +
                " AS ADDIM, NULL" + d + " AS DATAMAX, " + u + " AS OBSCONDITII, 0" + n + " AS PRET " + SQL_FromDual();
    // The name is left null when the target covers total sales; the C3 text does not use it.
    const String denTinta = "CASE WHEN c.tiptargetv IN (1, 2) THEN obj.denumire END";
    co += conditie("100000000 + cv.codcontractv", denTinta, "c1.codobiect", "'C1'", nul, "cv.suma", nul, "NULL" + d,
                   contract + "INNER JOIN <OWNER>.contractv cv ON cv.codcontract1 = c1.codcontract1 " + obj +
                       "c1.codobiect" + filtru + " AND c.tiptargetv = 2");
    co += conditie("200000000 + cv.codcontractv", denTinta, "c1.codobiect",
                   "CASE WHEN c.tiptargetv = 1 THEN 'C2' ELSE 'C3' END", nul, "cv.suma", nul, "NULL" + d,
                   contract + "INNER JOIN <OWNER>.contractv cv ON cv.codcontract = c1.codcontract " + obj +
                       "c1.codobiect" + filtru + " AND COALESCE(c.tiptargetv, 0) <> 2");
    // The last day is the fixed term or the reference date plus the days allowed: 1 March with 30
    // days gives 31 March. MakeInfo uses it to bring DataMax forward. The share of the document's
    // value is kept for cumulated terms alone.
    co += conditie("300000000 + CASE WHEN c1.disctcumulat = 1 THEN " + minT + " ELSE ct.codcontractt END",
                   "obj.denumire", "c1.codobiect", "'C4'", nul, nul,
                   "CASE WHEN c1.disctcumulat = 1 THEN ct.procvaldoc END",
                   "CASE WHEN c1.tipdiscountt = 1 THEN ct.termenfix ELSE " + R +
                       " + COALESCE(ct.zile, 0)::integer END",
                   contract + "INNER JOIN <OWNER>.contractt ct ON ct.codcontract1 = c1.codcontract1 " + obj +
                       "c1.codobiect" + filtru);
    // cantmin is the threshold compared with CantFinal when a C5 or C6 advantage is chosen.
    co += conditie("400000000 + cc.codcontractc", "obj.denumire", "c1.codobiect", "'C5'", "cc.cantmin", nul, nul,
                   "NULL" + d,
                   contract + "INNER JOIN <OWNER>.contractc cc ON cc.codcontract1 = c1.codcontract1 " + obj +
                       "c1.codobiect" + filtru);
    // a gift's quantities: of the article itself and of the secondary article (only lines that give a gift)
    co += conditie("500000000 + c1.codcontract1", "obj.denumire", "c1.codobiect", "'C5'", "c1.limitacadou", nul, nul,
                   "NULL" + d, contract + obj + "c1.codobiect" + filtru + " AND COALESCE(c1.codcadou, 0) > 0");
    // Same CodX as the gift's condition on the analysed article, so both become active together
    // with the C7 advantage.
    co += conditie("500000000 + c1.codcontract1", "obj.denumire", "c1.codobiectsec", "'C6'", "c1.limitacadousec", nul,
                   nul, "NULL" + d, contract + obj + "c1.codobiectsec" + filtru + " AND COALESCE(c1.codcadou, 0) > 0");
    // Builds an expression that returns the first value neither null nor 0, or 0 if none is left.
    // For 0, null, 24, 10 it gives 24; a plain COALESCE would stop at the 0.
    const auto primul = [](std::initializer_list<const char *> Valori)
    {
        String s = "COALESCE(";
        for (const char *c : Valori)
            s += String("NULLIF(") + c + ", 0), ";
        return s + "0)";
    };
    // p1x brings in the other articles of the promotion when demana is not 0, and just the line
    // itself otherwise. Minimums are taken from the gift, then the threshold, the line and the
    // promotion, in that order. AdDim carries the promotion's percentage, so the cost of the
    // conditions is worked out at the reduced price.
    co += " union all SELECT p.tipdoc AS TIPDOC, p.codpromo AS CODDOC, " + rn + " AS X, " + codX +
          " AS CODX, obj.denumire AS DENOBIECT, obj.codobiect AS CODOBIECT, 2" + n + " AS VIZIBIL, " + cod +
          " AS XTCOND, '?'" + v + " AS TCOND, " +
          primul({"pc.cantmin", "pc1.cantmin", "pr.cantmin", "p1x.cant", "p.cantmin"}) + " AS CANTMIN, " +
          primul({"pc.valmin", "pc1.valmin", "pr.valmin", "p1x.valmin", "p.valmin"}) + " AS VALMIN, NULL" + n +
          " AS PJMIN, COALESCE(pr.procdisc, p1x.procdisc, 0) AS ADDIM, CASE WHEN p.tipconditie = 2 THEN " + R +
          " + COALESCE(p1.zilec, 0)::integer END AS DATAMAX, '?'" + v + " AS OBSCONDITII, 0" + n + " AS PRET" +
          promoDin + "INNER JOIN <OWNER>.promo1 p1x ON p1x.codpromo = p1.codpromo INNER JOIN <OWNER>.nartobj obj ON "
                     "obj.codobiect = p1x.codobiect" +
          promoFiltru + " AND (COALESCE(p.demana, 0) <> 0 OR p1x.codpromo1 = p1.codpromo1)";
    Conditii = Deschide(co);
    Conditii->IndexDefs().Add("Xuri", "CODX;X");
    Conditii->SetIndexName("Xuri");
}

// Returns an independent copy in memory that the caller owns. The query object ends with the
// method, and later edits stay in the copy.
std::unique_ptr<TMemTable> TFrmAnalizaOfStoc::Deschide(const String &Sql)
{
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(Qlv32_MainSQLConnection);
    t.SetSQLText(Sql);
    t.Open();
    auto m = std::make_unique<TMemTable>(nullptr);
    m->CopyDataSet(t, true);
    return m;
}

// Gives background and text colour for a source row. The background follows the document type, a
// selected row gets its own shade, and a row without a price turns red with grey text. The
// certificate is checked last, so its warning colour also covers the selected shade.
void TFrmAnalizaOfStoc::CuloareSursa(TDataSet *Rand, TDateTime DataRef, bool Selectat, int32_t &Fond, int32_t &Text)
{
    const int64_t tip = Cod(Rand, "TipDoc");
    const TColor sursa = tip == 10 ? RGB(128, 208, 128) : tip == 51 ? RGB(100, 170, 208)
                         : tip == 75 ? RGB(250, 228, 165) : RGB(176, 184, 185);
    Text = clBlack;
    if (Real(Rand, "Pret") != 0)
        Fond = Selectat ? RGB(255, 128, 128) : sursa;
    else
    {
        Fond = Selectat ? RGB(255, 128, 128) : RGB(255, 0, 0);
        Text = RGB(192, 192, 192);
    }
    TField *cf = Rand->FindField("DataCertifF");
    // Whole days are compared: a certificate that ends on the reference day still counts as valid
    // that day.
    if (cf && !cf->IsNull() && std::floor(cf->AsDateTime()) < std::floor(DataRef))
        Fond = RGB(255, 98, 98);
}

// Accepts the current source and asks for what is missing: first the location, then the quantity
// if CereCant is set, then the term when orders are generated by term. The answers are written
// into the row in Analiza, from which the caller can read them. AlegeLocatie, CereCantitate,
// CereTermen and Mesaj replace the form's own dialogs when set.
void TFrmAnalizaOfStoc::BOkClick()
{
    TDataSet *r = Analiza.get();
    if (!r || r->IsEmpty())
        return;
    const bool peTermen = KConst && KConst->GetConstObj("GenCmdFPeTermen", true)->AsInteger() == 1;
    // Gives the day without the hour, and 0 for a missing or empty date; the checks below treat 0
    // as "not given".
    const auto data = [r](const char *Camp) { TField *f = r->FindField(Camp); return f && !f->IsNull() ? std::floor(f->AsDateTime()) : 0.0; };
    const double ref = std::floor(DataRef);
    if (peTermen && data("DataCertifF") != 0 && data("DataCertifF") < ref)
        return;
    const auto mesaj = [this](const String &M, bool Eroare)
    {
        if (Mesaj)
            Mesaj(M, Eroare);
        else
            qlvdata::ShowMessage(M, String(), Eroare ? qlvdata::TMsgDlgKind::Error : qlvdata::TMsgDlgKind::Warning);
    };
    if (Cod(r, "CodLocatie") == 0)
    {
        int64_t loc = 0;
        String obs;
        // Without a location the order cannot go on, so giving up here closes the form as
        // cancelled and leaves the row unchanged.
        if (!(AlegeLocatie ? AlegeLocatie(Cod(r, "CodPart"), loc, obs) : AlegeLocatieDinCautare(Cod(r, "CodPart"), loc, obs)))
        {
            SetModalResult(mrCancel);
            return;
        }
        Editeaza(r);
        r->FieldByName("CodLocatie")->SetAsLargeInt(loc);
        r->FieldByName("Obs")->SetAsString(obs);
        r->Post();
    }
    // Set before the questions that follow. Leaving the quantity or term panel therefore still
    // accepts the source; the certificate check is the one place below that takes the result back.
    SetModalResult(mrOk);
    // the data panel over the row's field
    const auto panou = [this, r](const char *Camp, const char *Text)
    {
        // A data source just for this panel, deleted as soon as the panel closes so that repeated
        // questions do not gather under the form.
        auto *ds = new TDataSource(this);
        ds->SetDataSet(r);
        const bool ok = TQlvDataPanelFrm::Execute(this, ds, Camp, Text, {}, Left() + 10, Top() + 26, Name(), nullptr,
                                                  false, false, false, String(), nullptr, false) == 1;
        delete ds;
        return ok;
    };
    if (CereCant)
    {
        // a unit relation asks the quantity in both units
        const int64_t rel = Cod(r, "RelatieUM1");
        // The same relations 1 to 12 that GetAnaliza converts; for other values the quantity is
        // asked in one unit.
        if (rel >= 1 && rel <= 12)
            GetCantFromRelatiiUM();
        else if (CereCantitate)
            CereCantitate(r);
        else
            panou("CantFinal", "Cant|");
    }
    if (!peTermen)
        return;
    const auto termen = [&] { return CereTermen ? CereTermen(r) : panou("Termen", "Termen|"); };
    // The product is 0 when either end of the interval is missing. The term is then asked once and
    // accepted as it is.
    if (double(TermenI) * double(TermenF) == 0)
    {
        termen();
        return;
    }
    // Asks for the term until it falls between TermenI and TermenF. For an interval of 10 to 16
    // March, an answer of 20 March is set to 16 March, the user is told and the panel opens again;
    // accepting 16 March ends the loop. An empty term reads as 0 and is moved to the start of the
    // interval.
    while (true)
    {
        if ((data("DataCertifI") != 0 && data("DataCertifI") > ref) || (data("DataCertifF") != 0 && data("DataCertifF") < ref))
        {
            mesaj("Data de referinta invalida fata de valabilitatea certificatului!", true);
            // mrNone keeps the form open, so another source can be chosen.
            SetModalResult(mrNone);
            return;
        }
        // Giving up the panel ends the questions with the source still accepted and the term last
        // held by the row.
        if (!termen())
            return;
        const double t = data("Termen");
        double corect = t;
        if (t < std::floor(TermenI))
            corect = std::floor(TermenI);
        else if (t > std::floor(TermenF))
            corect = std::floor(TermenF);
        if (corect == t)
            return;
        Editeaza(r);
        r->FieldByName("Termen")->SetAsDateTime(corect);
        r->Post();
        mesaj("Atentie!# Termen modificat ca sa se incadreze in saptamana de generare!", false);
    }
}

// Finds a location for the partner and returns false when the user chooses none, in which case the
// two output parameters keep their former values.
bool TFrmAnalizaOfStoc::AlegeLocatieDinCautare(int64_t CodPart, int64_t &CodLocatie, String &Obs)
{
    // the partner's locations: one is taken, among several the user chooses
    SetPartenerCurent_Locatii(CodPart);
    // Created on first use and kept for later calls; the form's destructor detaches it from the
    // shared view.
    if (!DsLocatii)
    {
        DsLocatii = new TQlvDBDataConnection(this);
        DsLocatii->SetName("DsLocatii");
    }
    if (!DsLocatii->DataSet())
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DBPart->ViewMicLocatiiPart->SetEditClass(FindEditFormClass("TFrmAgenda"));
        DsLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
    }
    TDataSet *loc = DsLocatii->DataSet();
    if (!loc)
        return false;
    // An open view would still hold the rows read for an earlier partner, so it is closed and read
    // again.
    if (loc->Active())
        loc->Close();
    loc->Open();
    // The search opens for several locations and also when there are none. After mrOk the view is
    // expected to stand on the chosen row, which is read below.
    if (loc->RecordCount() != 1)
    {
        TQlvDBDataViewProps *p = GetDataViewProps(loc);
        QChar k(13);
        if (!p || p->ShowSearch(k, this, -1, 0, -1) != mrOk)
            return false;
    }
    // The location code is read by position, so it must remain the first column of the view.
    CodLocatie = loc->Fields(0)->AsLargeInt();
    Obs = loc->FindField("Obs") ? loc->FieldByName("Obs")->AsString() : String();
    return true;
}
