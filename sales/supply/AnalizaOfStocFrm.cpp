// The supply-source analysis of an article: the evaluation of one source row from the advantages chosen in each of
// its groups and the conditions they bring.
#include "sales/supply/AnalizaOfStocFrm.h"

#include "framework/data/Rotunjiri.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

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

void Filtreaza(TMemTable &t, const String &Filtru)
{
    t.SetFiltered(false);
    t.SetFilter(Filtru);
    t.SetFiltered(true);
}

String Linie(TDataSet *a)
{
    return "TipDoc = " + IntToStr(Cod(a, "TipDoc")) + " AND CodDoc = " + IntToStr(Cod(a, "CodDoc")) +
           " AND CodDoc1 = " + IntToStr(Cod(a, "CodDoc1"));
}

String Document(TDataSet *a)
{
    return "TipDoc = " + IntToStr(Cod(a, "TipDoc")) + " AND CodDoc = " + IntToStr(Cod(a, "CodDoc"));
}

String Numar(double v) { return FormatFloat("#,##0.0#", v); }

// "P" and four digits: demana, tippromotie, tipconditie, praguri.
bool EstePromo(const String &Cod) { return Length(Cod) == 5 && Copy(Cod, 1, 1) == "P"; }
String Cifra(const String &Cod, int Pozitie) { return Copy(Cod, Pozitie, 1); }

void Camp(TMemTable &t, const char *Nume, TFieldType Tip, int Marime = 0) { t.FieldDefs().Add(Nume, Tip, Marime); }
} // namespace

TFrmAnalizaOfStoc::TFrmAnalizaOfStoc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmAnalizaOfStoc");
    CreeazaTabele();
    // Stand-in: supply-source analysis (gathering the sources, GetAnaliza): the promotion, contract, offer and
    // receipt lines are not read; the tables start empty
}

TFrmAnalizaOfStoc::~TFrmAnalizaOfStoc() = default;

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

void TFrmAnalizaOfStoc::SetVizibilConditii(TDataSet *aAnaliza, TDataSet *aAvantaje)
{
    TMemTable co(nullptr);
    co.CloneCursor(*Conditii);
    Filtreaza(co, Document(aAnaliza) + " AND CodX = " + IntToStr(Cod(aAvantaje, "CodX")));
    for (co.First(); !co.Eof(); co.Next())
    {
        co.Edit();
        co.FieldByName("Vizibil")->SetAsLargeInt(Cod(aAvantaje, "Selectat"));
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

void TFrmAnalizaOfStoc::DoForCant(TMemTable &Av, TMemTable &Co, TDataSet *aAnaliza, const String &Tipuri)
{
    Filtreaza(Av, "(" + Tipuri + ") AND " + Linie(aAnaliza));
    double bun = 0;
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

void TFrmAnalizaOfStoc::MakeInfo(int TipOperatie, TDataSet *aAnaliza, TDataSet *aAvantaje)
{
    TMemTable av(nullptr), co(nullptr), ce(nullptr);
    av.CloneCursor(*Avantaje, false, true);
    co.CloneCursor(*Conditii, false, true);
    ce.CloneCursor(*CentrAvantaje, false, true);
    const String linie = Linie(aAnaliza);
    if (TipOperatie == 1)
    {
        int grup = 0;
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
                if ((EstePromo(cod) && Cifra(cod, 4) == "1") || cod == "C5" || cod == "C6" || cod == "C7")
                {
                    cantitativ = true;
                    Filtreaza(co, "TipDoc = " + IntToStr(Cod(&av, "TipDoc")) + " AND CodDoc = " +
                                      IntToStr(Cod(&av, "CodDoc")) + " AND CodX = " + IntToStr(Cod(&av, "CodX")));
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
        DoForCant(av, co, aAnaliza, "XOBS = 'C5' OR XOBS = 'C6'");
        DoForCant(av, co, aAnaliza, "XOBS = 'C7'");
    }

    // ---- the row from its active advantages and conditions ----
    Filtreaza(av, linie);
    Filtreaza(co, Document(aAnaliza));
    Editeaza(aAnaliza);
    aAnaliza->FieldByName("CuCadou")->SetAsInteger(0);
    TField *start = aAnaliza->FieldByName("DataStart");
    const TDateTime baza =
        !start->IsNull() && std::floor(start->AsDateTime()) >= std::floor(DataRef) ? start->AsDateTime() : DataRef;
    aAnaliza->FieldByName("Termen")->SetAsDateTime(baza + Real(aAnaliza, "ZileL"));
    aAnaliza->FieldByName("DataMax")->SetAsDateTime(baza + Real(aAnaliza, "ZileC"));
    const double pret = Real(aAnaliza, "Pret");
    double f = (1 + Real(aAnaliza, "AdDim") / 100) * (1 + Real(aAnaliza, "ProcDisc") / 100);
    // a receipt's discount is the receipt's own
    if (Cod(aAnaliza, "NRORD") != 3)
        aAnaliza->FieldByName("Discount")->SetAsFloat(QlvRound(pret * (1 - f), 2));
    double valMin = 0, xCantMin = Real(aAnaliza, "CantMin"), valCond = 0;
    bool cadou = false, suplim = false;
    for (av.First(); !av.Eof(); av.Next())
    {
        String lung, scurt;
        GetExplicatii_Avantaje(&av, lung, scurt);
        av.Edit();
        av.FieldByName("OBS")->SetAsString(lung);
        av.FieldByName("OBSAvantaje")->SetAsString(scurt);
        av.Post();
        if (Cod(&av, "Selectat") != 2)
            continue;
        f *= 1 + Real(&av, "DISCOUNT") / 100;
        aAnaliza->FieldByName("Discount")->SetAsFloat(QlvRound(pret * (1 - f), 2));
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
        GetExplicatii_Conditii(&co, lung, scurt);
        co.Edit();
        co.FieldByName("TCOND")->SetAsString(lung);
        co.FieldByName("OBSConditii")->SetAsString(scurt);
        // a promotion on a total over several articles: the analysed article's condition carries the threshold
        const String cod = Sir(&co, "XTCOND");
        if (EstePromo(cod) && Cifra(cod, 2) == "2")
        {
            const bool acelasi = Cod(&co, "CodObiect") == CodObiect;
            if (Cifra(cod, 4) == "1")
            {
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
        co.Post();
        if (Cod(&co, "Vizibil") != 2)
            continue;
        valMin = std::max(valMin, Real(&co, "ValMin"));
        TField *dm = co.FieldByName("DataMax");
        if (!dm->IsNull() && dm->AsDateTime() < aAnaliza->FieldByName("DataMax")->AsDateTime())
            aAnaliza->FieldByName("DataMax")->SetAsDateTime(dm->AsDateTime());
        if (Cod(&co, "CodObiect") == CodObiect && Real(&co, "CantMin") > xCantMin)
            xCantMin = Real(&co, "CantMin");
        valCond += Real(&co, "CantMin") * Real(&co, "Pret") * (1 + Real(&co, "AdDim") / 100);
    }
    aAnaliza->FieldByName("ValMin")->SetAsFloat(valMin);
    aAnaliza->FieldByName("xCantMin")->SetAsFloat(xCantMin);
    ECadouVisible = cadou;
    ESuplimVisible = suplim;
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

void TFrmAnalizaOfStoc::GetExplicatii_Conditii(TDataSet *Co, String &Lung, String &Scurt) const
{
    const String cod = Sir(Co, "XTCOND"), n = Sir(Co, "DENOBIECT"), v = Numar(Real(Co, "ValMin")),
                 c = Numar(Real(Co, "CantMin")), u = DUM;
    TField *dm = Co->FieldByName("DataMax");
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
